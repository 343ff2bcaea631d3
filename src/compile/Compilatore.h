#pragma once
// The page-image compiler's working parts, shared by the files that compile each kind of record:
// the compiler throws Errore at the first item it cannot compile, and Esegui turns that into the
// message and the result.
#include <charconv>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "catalogue/VocabolarioMacro.h"
#include "common/CaratteriTerminale.h"
#include "common/Codifica.h"
#include "common/OffsetLingua.h"
#include "common/StatoComune.h"
#include "common/TabellaCostanti.h"
#include "common/Testo.h"
#include "compile/CompilatoreS20.h"
#include "compile/ImmagineS20.h"
#include "compile/TabelleS20.h"
#include "project/CampiAdattati.h"
#include "project/ProfiloTerminale.h"
#include "project/Tavolozza.h"

namespace parvela::compile::interno {

using progetto::Ub;

using Byte = std::vector<std::uint8_t>;

struct Errore {
    int id;
    std::string dettaglio;
};

// A pointer to patch once addresses are known: the address of the named item plus an offset.
struct Rif {
    size_t pos;
    bool se = false;    // the item that holds the pointer
    bool fine = false;  // first address past the stream
    TipoElemento tipo = TipoElemento::Liste;
    int n = 0;
    std::int64_t off = 0;
};

struct Elem {
    TipoElemento tipo;
    int numero;
    Byte b;
    std::vector<Rif> rif;
};

// What the later steps need of a compiled variable: its text-table links, whether a page uses it and
// where it was first met.
struct Legame {
    int stringVar = 0;
    int bitStringVar = 0;
    std::uint32_t bitMask = 0;
    bool usata = false;
    std::string dove;  // where it was first met, for messages
};

void Put(Byte& b, std::uint64_t v, int n);
// A hex text kept to its leftmost `w` digits, or zero-filled on the left.
std::string Fit(const std::string& s, size_t w);
// The same keeping the rightmost digits.
std::string FitDx(const std::string& s, size_t w);
// comune::Hex by a direct path, for the fields the compile fills by the thousand: the `cifre` lowest
// hexadecimal digits of the value, zero-filled, a negative value taken as its 32-bit two's complement.
std::string HexCampo(std::int64_t valore, size_t cifre);
// A decimal text as the whole number it reads as, halves to even.
std::int64_t Num(const std::string& s);
// Val of a field, plain whole numbers read directly.
double Valore(const std::string& s);
// hex(v) of the variable rules: rounded to a signed 32-bit number, negatives as two's complement.
std::string Hex32(double v);
// The number at the start of a text (its leading digits).
std::int64_t Iniziale(const std::string& s);
bool Numerico(const std::string& s);
std::int64_t CostanteNumero(const std::string& nome, int w);
std::string Tr(int id);
// Bytes as the model holds them: two hexadecimal digits each.
std::string Cifre(const std::vector<std::uint8_t>& b, size_t da = 0, size_t n = std::string::npos);

// The picture registry as the compile sees it: the project's pictures, read in place, then those the
// compile adds for page objects whose picture the registry lacks. Entry 0 is unused, as in the project.
// A picture is found by its content through an index rather than by comparing it with every entry: a
// large project has hundreds of pictures of the same size, and objects that each hold a copy of one.
class RegistroCompilato {
public:
    explicit RegistroCompilato(const std::vector<std::string>& progetto) : progetto_(progetto) {}
    bool empty() const { return size() == 0; }
    size_t size() const { return base() + aggiunte_.size(); }
    const std::string& operator[](size_t i) const {
        static const std::string vuota;
        if (i < progetto_.size()) return progetto_[i];
        return i < base() ? vuota : aggiunte_[i - base()];
    }
    // The first entry from 1 on that holds `immagine`, or 0.
    int Cerca(std::string_view immagine) {
        if (!indicizzato_) {
            for (size_t i = 1; i < progetto_.size(); ++i) indice_.emplace(progetto_[i], int(i));
            indicizzato_ = true;
        }
        const auto it = indice_.find(immagine);
        return it == indice_.end() ? 0 : it->second;
    }
    // progetto::TrovaIdImmagine over this registry: the first entry that holds the picture, or a new
    // one at the end.
    int Trova(const std::string& immagine) {
        if (const int i = Cerca(immagine)) return i;
        aggiunte_.push_back(immagine);
        const int id = int(size()) - 1;
        indice_.emplace(aggiunte_.back(), id);
        return id;
    }

private:
    // A registry that had no entry 0 gets one before its first picture.
    size_t base() const { return progetto_.empty() && !aggiunte_.empty() ? 1 : progetto_.size(); }
    // Pictures of one size differ soon and mostly near the start: the length and a few stretches of
    // the text tell them apart without reading all of it; equal keys are then compared whole.
    struct Impronta {
        size_t operator()(std::string_view s) const {
            const size_t n = s.size(), k = std::min<size_t>(n, 48);
            const std::hash<std::string_view> h;
            size_t v = h(s.substr(0, k)) ^ (n * 0x9E3779B97F4A7C15ull);
            if (n > k) v = v * 31 + h(s.substr(n - std::min<size_t>(n - k, 48)));
            if (n > 4 * k) v = v * 31 + h(s.substr(n / 2, 48));
            return v;
        }
    };
    const std::vector<std::string>& progetto_;
    std::deque<std::string> aggiunte_;  // a deque: the index holds views of its texts
    std::unordered_map<std::string_view, int, Impronta> indice_;
    bool indicizzato_ = false;
};

class Compilatore {
public:
    Compilatore(const progetto::ModelloProgetto& p, const ContestoS20& c, bool grafico)
        : c_(c), grafico_(grafico), p_(Sorgente(p)), registro_(p_.RegistroImmagini) {}
    bool Esegui();

private:
    const ContestoS20& c_;
    const bool grafico_;
    ModelloCompilato& Uscita() const;  // where the compiled model goes (ContestoS20::uscita)
    // The project as compiled, when it needs filling out or its pictures cleaned first: the compile
    // works on this copy so it never changes the user's project behind the document.
    std::optional<progetto::ModelloProgetto> copia_;
    const progetto::ModelloProgetto& p_;
    RegistroCompilato registro_;  // the picture registry, with the pictures the compile adds
    ModelloCompilato m_;

    bool plc_ = false;
    bool ladder_ = false;
    bool colori_ = false;
    bool arm_ = false;
    std::string display_;
    std::string modello_;
    int W_ = 0, H_ = 0;
    int L_ = 0, P_ = 0;
    std::string dove_;  // the page and object being compiled, for messages
    std::string senzaPosto_;  // keys whose macros the image has no mask bit for, one line each

    std::vector<progetto::Variabile> lista_{1};  // the compiled variable list, 1-based
    std::vector<Legame> legami_{1};
    std::vector<Elem> liste_, pagine_, variabili_, stringhe_, bitStringhe_, allarmi_, immagini_, allarmiGrafici_;
    // Items by kind and number, the index in the laid-out stream: every pointer is looked up here.
    static std::uint64_t Chiave(TipoElemento t, int n) { return std::uint64_t(unsigned(t)) << 32 | std::uint32_t(n); }
    std::unordered_map<std::uint64_t, size_t> indice_;
    // The constant table does not change during a compile; each name is looked up once, and found
    // again by a hash of the name and width, without copying the name.
    struct ChiaveCostante {
        std::string nome;
        int larghezza;
    };
    struct CercaCostante {
        std::string_view nome;
        int larghezza;
    };
    struct HashCostante {
        using is_transparent = void;
        template <class K>
        size_t operator()(const K& k) const { return std::hash<std::string_view>{}(k.nome) * 31 + size_t(k.larghezza); }
    };
    struct UgualeCostante {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return a.larghezza == b.larghezza && std::string_view(a.nome) == std::string_view(b.nome);
        }
    };
    std::unordered_map<ChiaveCostante, std::int64_t, HashCostante, UgualeCostante> costanti_;
    // Compiled variables by a digest of their definition, for the identity search.
    std::unordered_multimap<std::size_t, size_t> perImpronta_;
    progetto::Variabile candidata_;  // the variable searched for, as the list holds it
    std::set<int> verificate_;  // registry pictures already checked
    // Registry numbers of the project's registry entries that page objects name by number, by entry
    // (0: not looked up yet); the project is fixed while compiling. A picture an object holds itself
    // is met once and needs none.
    std::vector<int> perVoce_;
    std::unordered_map<const char*, size_t> voceDaTesto_;  // registry entries by their bytes

    std::int64_t Costante(std::string_view nome, int w) {
        const auto it = costanti_.find(CercaCostante{nome, w});
        if (it != costanti_.end()) return it->second;
        std::string n(nome);
        const std::int64_t v = CostanteNumero(n, w);
        return costanti_.emplace(ChiaveCostante{std::move(n), w}, v).first->second;
    }

    // A constant of its own group (comune::CostanteVestrelDiGruppo), looked up once.
    std::int64_t CostanteDi(const char* gruppo, const std::string& nome, int w) {
        auto chiave = std::make_tuple(std::string(gruppo), nome, w);
        if (const auto it = costantiGruppo_.find(chiave); it != costantiGruppo_.end()) return it->second;
        const std::string v = comune::CostanteVestrelDiGruppo(nome, gruppo, static_cast<std::int16_t>(w));
        const std::int64_t n = v.empty() ? 0 : Iniziale(v);
        return costantiGruppo_.emplace(std::move(chiave), n).first->second;
    }
    std::map<std::tuple<std::string, std::string, int>, std::int64_t> costantiGruppo_;
    // A variable's form byte before it is fitted: the type code with the size code.
    std::int64_t FormaVariabile(const progetto::Variabile& v) {
        return CostanteDi("form", v.tipoVar, 3) | CostanteDi("wide", v.dimVar, 1);
    }

    // A key macro's code. A name the firmware constants lack would go out as code 0 (no macro), so the
    // key would silently do nothing: the compile stops naming the key and the macro instead.
    std::int64_t CodiceMacroTasto(const std::string& nome) {
        if (nome.empty()) return 0;
        if (!catalogo::CodiceMacro(nome, comune::Comune().TabellaCostanti))
            throw Errore{Msg::MacroSconosciuta, Qui() + comune::DaSingoloByte(nome)};
        return Costante(nome, 2);
    }

    // A key macro's port (Parametri(3)) by name. A name the firmware constants lack would go out as
    // port 0 or the main port, another port than the one written: the compile stops naming it.
    // INTERNAL is the terminal's own memory, port 0, which the constants leave out.
    void PortaMacroNota(const std::string& porta) {
        if (porta.empty() || porta == "INTERNAL" || VoceCostante(porta)) return;
        throw Errore{Msg::FuoriCampo, Qui() + "Parametri(3) = " + comune::DaSingoloByte(porta.substr(0, 40))};
    }

    void Progresso(int id, const std::string& extra = {}) {
        if (c_.progresso) c_.progresso(Tr(id) + extra);
        if (c_.pompa) c_.pompa();
    }
    // Where the compile stands, as the start of a message: "Page 3, Object 5: ", or nothing.
    std::string Qui() const { return dove_.empty() ? std::string() : dove_ + ": "; }
    [[noreturn]] void FuoriCampo(const progetto::CampoAdattato& c, const std::string& testo) {
        throw Errore{Msg::FuoriCampo, Qui() + comune::DaSingoloByte(progetto::DescriviFuoriCampo(c, testo))};
    }
    [[noreturn]] void FuoriCampo(const std::string& campo, std::int64_t valore) {
        throw Errore{Msg::FuoriCampo, Qui() + campo + " = " + std::to_string(valore)};
    }
    // A fitted value of a variable or key macro: the number its field carries, or the compile stops
    // naming where it is, the text as written and the range.
    std::int64_t Adattato(const progetto::CampoAdattato& c, const std::string& testo) {
        const auto v = progetto::ValoreCampo(c, testo);
        if (!v) FuoriCampo(c, testo);
        return *v;
    }
    // A key macro the terminal cannot carry out (a flag or bit past the last) stops the compile as a
    // value out of its field does.
    void LimitiMacro(const std::string& macro, const std::array<std::string, 6>& par) {
        const std::string d = progetto::LimiteMacroSuperato(macro, par[1], par[2], c_.numeroFlag);
        if (!d.empty()) throw Errore{Msg::FuoriCampo, Qui() + comune::DaSingoloByte(d)};
    }
    void PutC(Byte& b, std::int64_t v, int n, const char* campo) {
        if (v < 0 || (n < 8 && v >= (std::int64_t(1) << (8 * n))))
            throw Errore{Msg::FuoriCampo, Qui() + campo + " = " + std::to_string(v) + " (0 .. " +
                                              std::to_string(n < 8 ? (std::int64_t(1) << (8 * n)) - 1 : INT64_MAX) + ")"};
        Put(b, static_cast<std::uint64_t>(v), n);
    }
    // A position or size of a graphic object in minimo .. massimo, a fraction rounded half to even as the
    // editor shows it; anything else stops the compile naming the object, the field, the text and the range.
    std::int64_t Misura(const char* nome, const std::string& testo, std::int64_t massimo, std::int64_t minimo = 0) {
        const progetto::CampoAdattato c{nome, minimo, massimo, nullptr};
        const auto v = progetto::ValoreOggetto(c, testo);
        if (!v) FuoriCampo(c, testo);
        return *v;
    }
    // A position that goes out in `byte` bytes of pixels (colour) or one byte of character cells `cella`
    // pixels wide: the range is the user's pixels, so the message gives the value as the editor shows it.
    std::int64_t Posizione(const char* nome, const std::string& testo, int cella, int byte) {
        return Misura(nome, testo, byte >= 2 ? 0xFFFF : 256 * std::int64_t(cella) - 1) / cella;
    }
    // The value of a constant that fills a field of up to `massimo`: the whole value, never its leftmost
    // digits (the table's values are cut to the width of the constant's group). An empty name is 0,
    // and so is a name the table lacks, as the constant lookup gives it.
    std::int64_t CostanteCampo(const char* campo, std::string_view nome, std::int64_t massimo) {
        if (nome.empty()) return 0;
        const comune::VoceCostante* voce = VoceCostante(nome);
        if (!voce) return 0;
        const progetto::CampoAdattato c{campo, 0, massimo, nullptr};
        const auto v = progetto::ValoreCampo(c, voce->Valore);
        if (!v)
            throw Errore{Msg::FuoriCampo, Qui() + comune::DaSingoloByte(progetto::DescriviFuoriCampo(
                                                      c, std::string(nome) + " = " + voce->Valore))};
        return *v;
    }
    // The first entry of the firmware constants that has the name, or none: the table's index, taken
    // at the first look-up (and shared with the compiles before), in place of a walk through all of
    // it for every object.
    const comune::VoceCostante* VoceCostante(std::string_view nome) {
        if (!indiceCostanti_) indiceCostanti_ = comune::IndiceCostantiVestrel();
        return indiceCostanti_->PerNome(nome);
    }
    std::shared_ptr<const comune::IndiceCostanti> indiceCostanti_;
    // Results of the readers of a key's colour and font texts, by text: the same few texts recur on
    // thousands of keys and faces, and most go through the general number reader.
    struct HashTesto {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    struct TestiLetti {
        std::unordered_map<std::string, std::string, HashTesto, std::equal_to<>> letti;
        const std::pair<const std::string, std::string>* ultimo = nullptr;  // most often the next one too
    };
    TestiLetti foreLetti_, backLetti_, fontLetti_;
    template <class F>
    static const std::string& Letto(TestiLetti& t, std::string_view testo, F&& leggi) {
        if (t.ultimo && t.ultimo->first == testo) return t.ultimo->second;
        auto it = t.letti.find(testo);
        if (it == t.letti.end()) it = t.letti.emplace(std::string(testo), leggi(std::string(testo))).first;
        t.ultimo = &*it;
        return it->second;
    }
    // progetto::IndiceTavolozzaTesto of a foreground or background colour field.
    const std::string& IndiceTavolozzaCampo(TestiLetti& t, std::string_view colore) {
        return Letto(t, colore, [](const std::string& c) { return progetto::IndiceTavolozzaTesto(c); });
    }
    // A face's font code, two digits.
    const std::string& CodiceFont(std::string_view font) {
        return Letto(fontLetti_, font, [](const std::string& f) { return HexCampo(Num(f), 2); });
    }
    // Hex digits already fitted to their field; anything else in them would corrupt the record, and
    // so would fewer or more of them than the field's `byte` (when given): every record keeps its layout.
    void PutHex(Byte& b, const std::string& h, const char* campo, int byte = -1) {
        if (byte >= 0 && h.size() != 2 * size_t(byte)) throw Errore{Msg::FuoriCampo, Qui() + campo + " = " + h};
        for (size_t i = 0; i + 1 < h.size(); i += 2) {
            const int a = comune::CifraEsadecimale(h[i]), d = comune::CifraEsadecimale(h[i + 1]);
            if (a < 0 || d < 0) throw Errore{Msg::FuoriCampo, Qui() + campo + " = " + h};
            b.push_back(static_cast<std::uint8_t>(a * 16 + d));
        }
    }
    void Ptr(Elem& e, Rif r) {
        r.pos = e.b.size();
        e.rif.push_back(r);
        Put(e.b, 0, 4);
    }
    static Rif Se(std::int64_t off) { Rif r{}; r.se = true; r.off = off; return r; }
    static Rif A(TipoElemento t, int n, std::int64_t off = 0) { Rif r{}; r.tipo = t; r.n = n; r.off = off; return r; }
    static Rif Fine() { Rif r{}; r.fine = true; return r; }

    // dove_ as "Page 3, Object 5" or "Graphic alarm 2, Object 1" (the cell of a text page in place of the
    // object). It is set for every object compiled: the captions are read once and the text reuses its room.
    void Dove(int pagina, int oggetto, int idOggetto = Msg::Oggetto) {
        std::string& s = dove_;
        auto didascalia = [this](int id) -> const std::string& {
            auto [it, nuova] = didascalie_.try_emplace(id);
            if (nuova) it->second = Tr(id);
            return it->second;
        };
        auto numero = [&s](int n) {
            char t[16];
            s.append(t, std::to_chars(t, t + sizeof t, n).ptr);
        };
        s.assign(didascalia(idOggetto == Msg::AllarmeGrafico ? Msg::AllarmeGrafico : Msg::Pagina));
        s += ' ';
        numero(pagina);
        if (oggetto > 0) {
            s += ", ";
            s += didascalia(idOggetto == Msg::Cella ? Msg::Cella : Msg::Oggetto);
            s += ' ';
            numero(oggetto);
        }
    }
    std::map<int, std::string> didascalie_;

    // The byte of a cell text: its first character, with the terminal's own glyph codes on a PLC terminal.
    std::uint8_t CodiceDisplay(char ch) const {
        return static_cast<std::uint8_t>(std::stoi(comune::ConvertiCarattereDisplay(ch, ladder_), nullptr, 16));
    }
    std::uint8_t CodiceCella(const std::string& t) const {
        const char ch = t.empty() ? ' ' : t[0];
        return plc_ ? CodiceDisplay(ch) : static_cast<std::uint8_t>(ch);
    }

    const progetto::ModelloProgetto& Sorgente(const progetto::ModelloProgetto& p);
    // The main port as the terminal reads it: "0" is the old spelling of COM_0.
    std::string MainCom() const { return p_.Dati.MainCom == "0" ? "COM_0" : p_.Dati.MainCom; }

    // Fixed blocks.
    void SetupData();
    void Porta(int k);
    void DatiGenerali();
    std::uint32_t MascheraModi(const std::vector<std::int16_t>& v, int n, bool contatori) const;

    // Lists, pages, variables.
    void Liste();
    int VerificaVariabileEsistente(const progetto::Variabile& v, bool tipiStringaGrafici);
    void PagineTesto();
    void PagineGrafiche();
    void PaginaGrafica(int pg);
    void VariabiliPagina(Elem& e, const progetto::Pagina& pagina1, int pg, S20Pagina& sp);
    void PosizioneVariabile(Byte& voce, const progetto::FunzioneGrafica& o, const progetto::Variabile& v);
    void TastiTouch(Elem& e, const progetto::Pagina& pagina1, int pg, S20Pagina& sp);
    S20PulsanteTouch TastoTouch(Elem& e, const progetto::Pagina& pagina1, int pg, int m, int k);
    void FacceTasto(Elem& e, const progetto::PulsanteGrafico& t, int pg, std::int64_t idx, S20PulsanteTouch& tk);
    std::vector<size_t> iniziFacce_;  // FacceTasto's, kept for its room
    void TestaFaccia(Byte& b, const progetto::TestoPulsante& f1, int i, TestoTouch& ft);
    void TestoFaccia(Byte& b, const progetto::TestoPulsante& fl, TestoTouch& ft);
    void MenuAdattati(int pagina, const progetto::Pagina& p);
    struct TabelleTasti {
        std::uint32_t leds = 0;
        Byte premuti, rilasciati;
    };
    TabelleTasti Macro(int pagina, S20Pagina& sp);
    void MacroTasto(Byte& b, const progetto::PulsantePagina& t, bool premuto, S20Macro& m);
    void MacroTouch(Byte& b, const progetto::PulsanteGrafico& t, bool premuto, S20Macro& m);
    std::vector<int> TestiGrafici(Elem& e, std::vector<size_t>& posLingua, int pagina, bool allarme);
    void Funzioni(Byte& b, const progetto::Pagina& pg, std::vector<progetto::FunzioneGrafica>& copie);
    void Oggetti(Byte& b, Elem& e, const progetto::Pagina& pg, int pagina, int idOggetto,
                 std::vector<VoceOggettoGrafico>& voci);
    int IdImmagine(std::string_view stringa);
    void Variabili();
    void RecordVariabile(size_t j, bool hor);
    std::string CifreVariabile(const progetto::Variabile& v, bool hor, bool tachi) const;
    std::string AreaVariabile(progetto::Variabile& v, bool tachi, bool graficoPixel);
    std::uint32_t ParolaAttributi(const progetto::Variabile& v) const;
    std::string ElementiIndice(const progetto::Variabile& v, bool hor, bool tachi, std::int64_t nEle) const;
    void GraficoInCelle(Byte& b, const progetto::Variabile& v, size_t posY1, size_t posData, size_t posInd);
    void ListaOggetti(Elem& e, const progetto::Variabile& v, size_t j, const std::string& minHex,
                      const std::string& maxHex);
    std::vector<std::string> VociOggetto(const progetto::Variabile& v, std::int64_t n);
    void ControllaGrafico(const progetto::Variabile& v, bool hor);
    void ControllaAreaGrafico(const progetto::Variabile& v, bool nibble);
    void Tabelle();
    void AllarmiTesto();
    void Immagini();
    void AllarmiGrafici();
    void OggettiNelDisplay();

    // Layout and writing.
    void Disponi();
    void PuntatoriModello();
    void Scrivi();
    std::string PagineContro(std::uint32_t blocco, std::uint64_t da, std::uint64_t inizio) const;
};

}  // namespace parvela::compile::interno
