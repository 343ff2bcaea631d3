#include "compile/CompilatoreS20.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <utility>

#include "common/CaratteriTerminale.h"
#include "common/Codifica.h"
#include "common/IniReader.h"
#include "common/OffsetLingua.h"
#include "common/TabellaCostanti.h"
#include "common/Testo.h"
#include "compile/ImmagineS20.h"
#include "compile/RecordS20.h"
#include "compile/TabelleS20.h"
#include "graphic/StringaImmagine.h"
#include "graphic/Tavolozza.h"
#include "platform/MessageSink.h"
#include "platform/ProgramFolder.h"
#include "project/PuliziaImmagini.h"
#include "project/TipiGrafici.h"
#include "project/VociStringa.h"

namespace parvela::compila {

using progetto::Ub;

ModelloCompilato& Compilato() {
    static ModelloCompilato m;
    return m;
}

void ResetCompilato() { Compilato() = ModelloCompilato{}; }

ContestoS20 ContestoTerminaleCaricato() {
    ContestoS20 c;
    const auto& t = Terminale();
    c.terminale = t.ConfigurazioneTerminale;
    c.tipoRecord = LadderInterpretato() ? 1 : 2;
    c.numeroIngressi = t.DimFiltroIngressi;
    c.numeroTimer = t.DimModoTimer;
    c.numeroContatori = t.DimModoContatori;
    c.fileUscita = platform::ProgramFolder() / "pages.s20";
    return c;
}

namespace {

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

void Put(Byte& b, std::uint64_t v, int n) {
    for (int i = n - 1; i >= 0; --i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// A hex text kept to its leftmost `w` digits, or zero-filled on the left.
std::string Fit(const std::string& s, size_t w) {
    if (s.size() >= w) return s.substr(0, w);
    return std::string(w - s.size(), '0') + s;
}
// The same keeping the rightmost digits.
std::string FitDx(const std::string& s, size_t w) {
    if (s.size() >= w) return s.substr(s.size() - w);
    return std::string(w - s.size(), '0') + s;
}

// A decimal text as the whole number it reads as, halves to even.
std::int64_t Num(const std::string& s) {
    const double v = ArrotondaPari(Val(s));
    if (v > 9.0e15) return static_cast<std::int64_t>(9.0e15);
    if (v < -9.0e15) return static_cast<std::int64_t>(-9.0e15);
    return static_cast<std::int64_t>(v);
}

// hex(v) of the variable rules: rounded to a signed 32-bit number, negatives as two's complement.
std::string Hex32(double v) { return Esadecimale(AInt32(v)); }

// The number at the start of a text (its leading digits).
std::int64_t Iniziale(const std::string& s) {
    std::int64_t n = 0;
    for (char c : s) {
        if (c < '0' || c > '9') break;
        if (n < 100000000000LL) n = n * 10 + (c - '0');
    }
    return n;
}

bool Numerico(const std::string& s) {
    const std::string t = TrimSpazi(s);
    if (t.empty()) return false;
    return std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::int64_t CostanteNumero(const std::string& nome, int w) {
    const std::string v = CostanteVestrel(nome, static_cast<std::int16_t>(w));
    return v.empty() ? 0 : Iniziale(v);
}

std::string Tr(int id) { return std::string(TestoLingua(id)); }

// A number as the model holds it: `w` hexadecimal digits.
std::string Hex(std::int64_t v, size_t w) { return FitDx(Esadecimale(v), w); }

// Bytes as the model holds them: two hexadecimal digits each.
std::string Cifre(const std::vector<std::uint8_t>& b, size_t da = 0, size_t n = std::string::npos) {
    static const char kCifre[] = "0123456789ABCDEF";
    std::string r;
    for (size_t i = da; i < b.size() && i - da < n; ++i) {
        r += kCifre[b[i] >> 4];
        r += kCifre[b[i] & 15];
    }
    return r;
}

std::string Maiusc(const std::string& s) { return Maiuscolo(s); }

class Compilatore {
public:
    Compilatore(const progetto::ModelloProgetto& p, const ContestoS20& c, bool grafico)
        : c_(c), grafico_(grafico), p_(Sorgente(p)), registro_(p_.RegistroImmagini) {}
    bool Esegui();

private:
    const ContestoS20& c_;
    const bool grafico_;
    // The project as compiled, when it needs filling out or its pictures cleaned first: the compile
    // works on this copy so it never changes the user's project behind the document.
    std::optional<progetto::ModelloProgetto> copia_;
    const progetto::ModelloProgetto& p_;
    std::vector<std::string> registro_;  // the picture registry, with the pictures the compile adds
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

    std::vector<progetto::Variabile> lista_{1};  // the compiled variable list, 1-based
    std::vector<Legame> legami_{1};
    std::vector<Elem> liste_, pagine_, variabili_, stringhe_, bitStringhe_, allarmi_, immagini_, allarmiGrafici_;
    std::map<std::pair<int, int>, size_t> indice_;
    // The constant table does not change during a compile; each name is looked up once.
    std::map<std::pair<std::string, int>, std::int64_t> costanti_;
    // Compiled variables by a digest of their definition, for the identity search.
    std::multimap<std::size_t, size_t> perImpronta_;
    std::set<size_t> verificate_;  // registry pictures already checked

    std::int64_t Costante(const std::string& nome, int w) {
        auto [it, nuovo] = costanti_.try_emplace({nome, w}, 0);
        if (nuovo) it->second = CostanteNumero(nome, w);
        return it->second;
    }

    void Progresso(int id, const std::string& extra = {}) {
        if (c_.progresso) c_.progresso(Tr(id) + extra);
        if (c_.pompa) c_.pompa();
    }
    [[noreturn]] void FuoriCampo(const std::string& campo, std::int64_t valore) {
        throw Errore{Msg::FuoriCampo, dove_ + (dove_.empty() ? "" : ": ") + campo + " = " + std::to_string(valore)};
    }
    void PutC(Byte& b, std::int64_t v, int n, const char* campo) {
        if (v < 0 || (n < 8 && v >= (std::int64_t(1) << (8 * n)))) FuoriCampo(campo, v);
        Put(b, static_cast<std::uint64_t>(v), n);
    }
    // Hex digits already fitted to their field; anything else in them would corrupt the record.
    void PutHex(Byte& b, const std::string& h, const char* campo) {
        for (size_t i = 0; i + 1 < h.size(); i += 2) {
            const int a = CifraEsadecimale(h[i]), d = CifraEsadecimale(h[i + 1]);
            if (a < 0 || d < 0) throw Errore{Msg::FuoriCampo, dove_ + (dove_.empty() ? "" : ": ") + campo + " = " + h};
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

    // "Page 3, Object 5" or "Graphic alarm 2, Object 1" (the cell of a text page in place of the object).
    std::string DovePagina(int pagina, int oggetto, int idOggetto = Msg::Oggetto) const {
        std::string s = Tr(idOggetto == Msg::AllarmeGrafico ? Msg::AllarmeGrafico : Msg::Pagina) + " " + std::to_string(pagina);
        if (oggetto > 0) s += ", " + Tr(idOggetto == Msg::Cella ? Msg::Cella : Msg::Oggetto) + " " + std::to_string(oggetto);
        return s;
    }

    // The byte of a cell text: its first character, with the terminal's own glyph codes on a PLC terminal.
    std::uint8_t CodiceDisplay(char ch) const {
        return static_cast<std::uint8_t>(std::stoi(ConvertiCarattereDisplay(ch, ladder_), nullptr, 16));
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
    std::uint32_t MascheraModi(const std::vector<std::int16_t>& v, int n) const;

    // Lists, pages, variables.
    void Liste();
    int VerificaVariabileEsistente(const progetto::Variabile& v, bool tipiStringaGrafici);
    void PagineTesto();
    void PagineGrafiche();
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
    int IdImmagine(const std::string& stringa);
    void Variabili();
    void Tabelle();
    void AllarmiTesto();
    void Immagini();
    void AllarmiGrafici();

    // Layout and writing.
    void Disponi();
    void PuntatoriModello();
    void Scrivi();
};

// ---------------------------------------------------------------------------------------------
// Set-up, PLC, port and general blocks.

std::uint32_t Compilatore::MascheraModi(const std::vector<std::int16_t>& v, int n) const {
    // Bit i is the mode of item i for every item the model has, up to 32; items the project does not
    // list count as 0.
    std::uint32_t m = 0;
    for (int i = 0; i < std::min(n, 32); ++i)
        if (i < static_cast<int>(v.size()) && v[size_t(i)] == 1) m |= 1u << i;
    return m;
}

void Compilatore::SetupData() {
    const auto& t = c_.terminale;
    const auto& d = p_.Dati;
    if (plc_) {
        const std::string pa = TrimSpazi(t.Page_Addr);
        if (pa.size() > 8 || pa.find_first_not_of("0123456789ABCDEFabcdef") != std::string::npos)
            throw Errore{Msg::FuoriCampo, "Page_Addr = " + pa};
        m_.origine = pa.empty() ? 0 : static_cast<std::uint32_t>(std::stoul(pa, nullptr, 16));
        const auto ind = IndirizziBlocchiIngressi(t.LineaModello);
        if (c_.numeroIngressi > 0) {
            BloccoFisso f{ind.filtri, {}};
            for (int i = 0; i < c_.numeroIngressi; ++i) {
                const auto& fl = p_.Plc.Filtri;
                const int v = i < static_cast<int>(fl.size()) ? fl[size_t(i)] : 1;
                dove_ = "Filtri " + std::to_string(i);
                PutC(f.byte, v, 1, "filter");
            }
            dove_.clear();
            m_.blocchiPlc.push_back(f);
        }
        if (c_.numeroTimer > 0) {
            const int k = Maiusc(t.Can_Open) == "YES" ? c_.numeroTimer : 32;
            BloccoFisso b{ind.timer, {}};
            Put(b.byte, MascheraModi(p_.Plc.Timers, std::min(k, c_.numeroTimer)), 4);
            m_.blocchiPlc.push_back(b);
        }
        if (c_.numeroContatori > 0) {
            BloccoFisso b{ind.contatori, {}};
            Put(b.byte, MascheraModi(p_.Plc.Counters, c_.numeroContatori), 4);
            m_.blocchiPlc.push_back(b);
        }
    }
    Byte& b = m_.setup.byte;
    m_.setup.indirizzo = m_.origine;
    PutHex(b, CodiceTipoTerminale(t.LineaModello), "type");
    Put(b, 0x7AB7, 2);
    std::uint32_t f = 0;
    auto bit = [&f](bool on, std::uint32_t v) { if (on) f |= v; };
    if (ladder_) {
        const bool can = Maiusc(t.Can_Open) == "YES";
        const bool domo = Maiusc(t.Domotica) == "YES";
        bit(d.Beeper == 1, 0x1);
        bit(d.BeepAlarm == 1, 0x2);
        bit(can && d.BackgroundAlarm == 1, 0x4);
        bit(d.ShowVersion == 1, 0x8);
        bit(can && d.TimePID == 1, 0x20);
        bit(Maiusc(t.Micro36109) == "YES" && t.LineaModello.find("QO_660") != std::string::npos && d.LedAlarm == 1, 0x20);
        bit(domo && d.EnaMotorePasso0 == "1", 0x20);
        bit(domo && d.EnaMotorePasso1 == "1", 0x40);
        bit(domo && d.EnaPWM == "1", 0x80);
        bit(d.Modem_0 == 1, 0x100);
        bit(d.Modem_1 == 1, 0x200);
        bit(d.DisplayRemoto == 1, 0x800);
        bit(can && d.StoricoAllarmi == 1, 0x1000);
    } else {
        bit(d.MultiPort == 1, 0x1);
        bit(d.MultiPlc == 1, 0x2);
        bit(d.Pipeline == 1, 0x4);
        bit(d.Beeper == 1, 0x8);
        bit(d.LocalHandShake == 1, 0x10);
        bit(d.Clock == 1, 0x20);
        bit(d.NumKey == 1, 0x40);
        bit(d.BeepAlarm == 1, 0x80);
        bit(d.Dac_GSM == 1, 0x100);
        bit(d.Modem_0 == 1, 0x200);
        bit(d.Modem_1 == 1, 0x400);
        bit(d.ModBusWriteMode == 1, 0x800);
        bit(d.PipeHex == 1, 0x1000);
        bit(Maiusc(t.LineaModello) == "MODEL=WYL_37" && d.AD7730_Polar == 1, 0x1000);
    }
    Put(b, f, 2);
    std::string mc = SostituisciTutti(LeggiValoreConfigurazione("Constants", MainCom(), ""), "0x", "");
    PutHex(b, FitDx(TrimSpazi(mc), 2), "main_com");
    const std::string scroll = Fit(Hex32(Val(d.allScroll)), 2);
    PutHex(b, scroll, "all_scroll");
    m_.s20.SetupData = {Cifre(b, 0, 2), Hex(f, 4), scroll};
    PutHex(b, Fit(Hex32(Val(d.ComDelay.empty() ? "0" : d.ComDelay)), 2), "com_delay");
    PutHex(b, Fit(Esadecimale(d.Espansioni), 2), "espansioni");
    for (const std::string* s : {&d.pipe_0to1_0, &d.pipe_0to1_1, &d.pipe_0to1_n, &d.pipe_0to1_t, &d.pipe_1to0_0,
                                 &d.pipe_1to0_1, &d.pipe_1to0_n, &d.pipe_1to0_t})
        PutHex(b, Fit(Hex32(Val(*s)), 4), "pipe");
}

void Compilatore::Porta(int k) {
    static constexpr std::uint32_t kOffset[3] = {0x20, 0x60, 0x30};
    BloccoFisso& blocco = m_.porta[k - 1];
    blocco.indirizzo = m_.origine + kOffset[k - 1];
    Byte& b = blocco.byte;
    if (Ub(p_.PorteSeriali) < k) {
        b.assign(15, 0);
        return;
    }
    const auto& s = p_.PorteSeriali[size_t(k)];
    dove_ = "COM_" + std::to_string(k - 1);
    PutHex(b, FitDx(Esadecimale(Costante(s.protocollo, 2)), 2), "proto");
    PutHex(b, Fit(Esadecimale(Iniziale(s.baud)), 8), "baud");
    PutHex(b, Fit(Numerico(s.bits) ? TrimSpazi(s.bits) : "8", 2), "bits");
    PutHex(b, FitDx(CostanteVestrel(s.parita, 2), 2), "par");
    PutHex(b, Fit(TrimSpazi(s.stops).empty() ? "0" : TrimSpazi(s.stops), 2), "stop");
    std::int64_t nu = 0;
    if (Maiusc(s.indTerminale) == "NONE" || s.indTerminale.empty()) nu = 0;
    else if (Numerico(s.indTerminale)) nu = Num(s.indTerminale);
    PutHex(b, Fit(Esadecimale(nu), 2), "nu_addr");
    PutHex(b, Fit(Hex32(Val(s.indPlc)), 2), "plc_addr");
    PutHex(b, Fit(Esadecimale(Iniziale(s.nrPlc)), 2), "n_plc");
    PutHex(b, Fit(Hex32(Val(s.plcArea)), 4), "rd_area");
    Put(b, 0, 2);
    dove_.clear();
}

void Compilatore::DatiGenerali() {
    const auto& d = p_.Dati;
    m_.generali.indirizzo = m_.origine + 0x80;
    Byte& b = m_.generali.byte;
    PutHex(b, Fit(Hex32(Val(d.iniPage)), 4), "ini_page");
    PutHex(b, Fit(Hex32(Val(d.iniDelay)), 4), "ini_delay");
    PutC(b, L_, 2, "n_lang");
    PutC(b, P_, 2, "n_pages");
    const auto& l1 = p_.Lingue[1];
    const int nAll = display_ == "TEXT" ? Ub(l1.AllarmiTesto) : display_ == "GRAPHIC" ? Ub(l1.PagineAllarmi) : P_;
    PutC(b, nAll, 2, "n_all");
    m_.s20.DatiGenerali = {Hex(L_, 4), Hex(P_, 4), Hex(nAll, 4), Cifre(b, 0, 2), Cifre(b, 2, 2)};
    if (plc_) {
        const int ms = TempoCiclo(static_cast<int>(std::trunc(Val(d.TCiclo))));
        if (ms < 0) FuoriCampo("TCiclo", static_cast<std::int64_t>(Val(d.TCiclo)));
        Put(b, static_cast<std::uint32_t>(ms), 2);
    } else {
        Put(b, 0, 2);
        PutHex(b, Fit(Hex32(Val(d.LocalAlarmAddr)), 4), "alarm_addr");
    }
}

// ---------------------------------------------------------------------------------------------
// List block.

void Compilatore::Liste() {
    Elem e{TipoElemento::Liste, 0, {}, {}};
    const int a = grafico_ ? Ub(p_.Lingue[1].PagineAllarmi) : Ub(p_.Lingue[1].AllarmiTesto);
    const int a1 = std::max(a, 1);
    Ptr(e, Se(12 + 4 * P_ + 4 * a1));
    Ptr(e, Se(12));
    Ptr(e, Se(12 + 4 * P_));
    for (int n = 1; n <= P_; ++n) Ptr(e, A(TipoElemento::Pagina, n));
    for (int n = 1; n <= a1; ++n) {
        if (a == 0) Ptr(e, Fine());
        else Ptr(e, A(grafico_ ? TipoElemento::AllarmeGrafico : TipoElemento::Allarme, n));
    }
    for (int l = 1; l <= L_; ++l) {
        std::string nome = p_.Lingue[size_t(l)].Nome.substr(0, 10);
        nome.resize(10, ' ');
        for (char ch : nome) e.b.push_back(static_cast<std::uint8_t>(ch));
    }
    liste_.push_back(std::move(e));
}

// ---------------------------------------------------------------------------------------------
// Pages.

int Compilatore::VerificaVariabileEsistente(const progetto::Variabile& v, bool tipiStringaGrafici) {
    progetto::Variabile candidata = v;
    candidata.inizioVariabile = 0;  // where the variable sits is not part of what it is
    // Nor are the count and reference fields its type does not carry, which the project file drops:
    // a project compiles the same before and after it is saved.
    if (progetto::TipoConNumRef(candidata.tipoVar)) candidata.nEleIndex = 0;
    else candidata.Num_Ref = 0;
    if (progetto::TipoGrafico(candidata.tipoVar)) candidata.indIndex.clear();
    else candidata.Ref0 = candidata.Ref1 = 0;
    const std::size_t impronta = std::hash<std::string>{}(candidata.idVariabile + '\x01' + candidata.tipoVar + '\x01' +
                                                          candidata.valCom + '\x01' + std::to_string(candidata.cifreVar));
    size_t j = lista_.size();
    for (auto [it, fine] = perImpronta_.equal_range(impronta); it != fine; ++it)
        if (lista_[it->second] == candidata && it->second < j) j = it->second;
    if (j == lista_.size()) {
        perImpronta_.emplace(impronta, j);
        lista_.push_back(candidata);
        legami_.emplace_back();
        legami_.back().dove = dove_;
    }
    Legame& g = legami_[j];
    g.usata = true;
    const auto& l1 = p_.Lingue[1];
    const std::string& tipo = v.tipoVar;
    const bool stringa = tipo == "STR" || (tipiStringaGrafici && (tipo == "TACHI" || tipo == "TACHI_2"));
    if (stringa) {
        if (const size_t s = progetto::IndiceVoce(l1.VarStringhe, v)) g.stringVar = int(s);
    } else if (tipo == "BIT_STR") {
        if (const size_t s = progetto::IndiceVoce(l1.VarBitStringhe, v)) {
            g.bitStringVar = int(s);
            const std::int64_t bi = Num(v.bitIndex);
            g.bitMask = bi >= 0 && bi < 32 ? 1u << bi : 0;
        }
    }
    return static_cast<int>(j);
}

void Compilatore::MacroTasto(Byte& b, const progetto::PulsantePagina& t, bool premuto, S20Macro& m) {
    const std::string& nome = premuto ? t.MacroP : t.MacroR;
    const auto& par = premuto ? t.ParametriP : t.ParametriR;
    PutC(b, Costante(nome, 2), 1, "macro");
    m.CodiceMacro = Hex(Costante(nome, 2), 2);
    std::string com = CostanteVestrel(par[3], 2);
    if (com.empty() || com == "00") com = CostanteVestrel(MainCom(), 2);
    std::string plc = Fit(Hex32(Val(par[4])), 2);
    if (plc == "00") {
        const int porta = com == "01" ? 1 : com == "02" ? 2 : com == "03" ? 3 : 0;
        if (porta == 0) plc = "01";
        else if (Ub(p_.PorteSeriali) >= porta) plc = Fit(Hex32(Val(p_.PorteSeriali[size_t(porta)].indPlc)), 2);
    }
    if (Val(par[4]) > 255) FuoriCampo("plc", Num(par[4]));
    PutHex(b, com, "com");
    PutHex(b, plc, "plc");
    PutC(b, Num(par[1]), 2, "indirizzo");
    PutC(b, Num(par[2]), 2, "valore");
    m.PortaMacro = com;
    m.PlcMacro = plc;
    m.Par1 = Hex(Num(par[1]), 4);
    m.Par2 = Hex(Num(par[2]), 4);
}

Compilatore::TabelleTasti Compilatore::Macro(int pagina, S20Pagina& sp) {
    TabelleTasti r;
    using Voce = std::pair<Byte, S20Macro>;
    std::array<std::optional<Voce>, 16> sistemaP, sistemaR;
    std::array<std::optional<Voce>, 32> funzioneP, funzioneR;
    if (display_ != "NONE") {
        const auto& pagine = p_.Lingue[1].Pagine;
        const auto& prima = pagine[1].Pulsanti;
        const auto& tasti = pagine[size_t(pagina)].Pulsanti;
        for (int k = 1; k <= Ub(prima) && k <= Ub(tasti); ++k) {
            const auto& t = tasti[size_t(k)];
            const std::string& nome = prima[size_t(k)].NomeTasto;
            const int bs = BitTastoSistema(nome, modello_);
            const int bf = BitTastoFunzione(nome);
            for (bool premuto : {true, false}) {
                const std::string& macro = premuto ? t.MacroP : t.MacroR;
                if (macro.empty() || macro == "MAC_NULL") continue;
                // One entry per mask bit, stored by the bit the key sets: alias names keep their macro,
                // and a key without a bit gets neither a bit nor an entry.
                auto& slot = bs >= 0 ? (premuto ? sistemaP : sistemaR)[size_t(bs)]
                                     : bf >= 0 ? (premuto ? funzioneP : funzioneR)[size_t(bf)]
                                               : (premuto ? sistemaP : sistemaR)[15];
                if (bs < 0 && bf < 0) continue;
                if (slot) continue;
                dove_ = DovePagina(pagina, 0) + ", " + nome;
                Voce voce;
                voce.second.NomeTasto = nome;
                MacroTasto(voce.first, t, premuto, voce.second);
                slot = std::move(voce);
            }
            if (t.LedAct == -1) r.leds |= BitLed(k, modello_);
        }
    }
    auto tabella = [](Byte& b, const std::array<std::optional<Voce>, 16>& s, const std::array<std::optional<Voce>, 32>& f,
                      std::string& maschera, std::string& mascheraF, std::vector<S20Macro>& lista) {
        std::uint32_t ms = 0, mf = 0;
        for (size_t i = 0; i < 16; ++i) if (s[i]) ms |= 1u << i;
        for (size_t i = 0; i < 32; ++i) if (f[i]) mf |= 1u << i;
        Put(b, ms, 2);
        Put(b, mf, 4);
        maschera = Hex(ms, 4);
        mascheraF = Hex(mf, 8);
        auto voci = [&](const auto& slot) {
            for (const auto& v : slot)
                if (v) {
                    b.insert(b.end(), v->first.begin(), v->first.end());
                    lista.push_back(v->second);
                }
        };
        voci(s);
        voci(f);
    };
    tabella(r.premuti, sistemaP, funzioneP, sp.MascheraTastiP, sp.MascheraTastiFP, sp.ListaMacroP);
    tabella(r.rilasciati, sistemaR, funzioneR, sp.MascheraTastiR, sp.MascheraTastiFR, sp.ListaMacroR);
    dove_.clear();
    return r;
}

void Compilatore::PagineTesto() {
    const int cols = c_.terminale.N_cols;
    const int N = display_ == "TEXT" ? cols * c_.terminale.N_rows : 0;
    for (int pg = 1; pg <= P_; ++pg) {
        Progresso(448, " " + std::to_string(pg) + " / " + std::to_string(P_));
        Elem e{TipoElemento::Pagina, pg, {}, {}};
        Byte testo, vars;
        int nVars = 0;
        std::vector<int> indici;
        for (int l = 1; l <= L_; ++l) {
            const auto& celle = p_.Lingue[size_t(l)].Pagine[size_t(pg)].Celle;
            const auto& celle1 = p_.Lingue[1].Pagine[size_t(pg)].Celle;
            for (int c = 1; c <= N; ++c) {
                const int v = c <= Ub(celle1) ? celle1[size_t(c)].Var->inizioVariabile : 0;
                if (v > 0) {
                    if (l == 1 && v == c) {
                        dove_ = DovePagina(pg, c, Msg::Cella);
                        ++nVars;
                        if (nVars > 255) FuoriCampo("n_vars", nVars);
                        PutC(vars, (c - 1) % cols, 1, "x");
                        PutC(vars, (c - 1) / cols, 1, "y");
                        indici.push_back(VerificaVariabileEsistente(celle1[size_t(c)].Var, false));
                        dove_.clear();
                    }
                    testo.push_back(0x20);
                    continue;
                }
                // A missing or empty cell shows as a space.
                testo.push_back(CodiceCella(c <= Ub(celle) ? celle[size_t(c)].Carattere : std::string()));
            }
        }
        S20Pagina sp;
        TabelleTasti t = Macro(pg, sp);
        const std::int64_t oVars = 22 + std::int64_t(testo.size());
        const std::int64_t oKeyp = oVars + 1 + 6 * nVars;
        const std::int64_t oKeyr = oKeyp + std::int64_t(t.premuti.size());
        const auto& attr = p_.Lingue[1].Pagine[size_t(pg)].Attributi;
        dove_ = DovePagina(pg, 0);
        PutHex(e.b, Fit(Hex32(Val(attr)), 4), "attr");
        dove_.clear();
        Put(e.b, t.leds, 4);
        Ptr(e, Se(22));
        Ptr(e, Se(oVars));
        Ptr(e, Se(oKeyp));
        Ptr(e, Se(oKeyr));
        e.b.insert(e.b.end(), testo.begin(), testo.end());
        e.b.push_back(static_cast<std::uint8_t>(nVars));
        for (int i = 0; i < nVars; ++i) {
            e.b.push_back(vars[size_t(2 * i)]);
            e.b.push_back(vars[size_t(2 * i + 1)]);
            Ptr(e, A(TipoElemento::Variabile, indici[size_t(i)]));
            sp.Variabili.push_back({Cifre(vars, size_t(2 * i), 1), Cifre(vars, size_t(2 * i + 1), 1), {}, indici[size_t(i)]});
        }
        e.b.insert(e.b.end(), t.premuti.begin(), t.premuti.end());
        e.b.insert(e.b.end(), t.rilasciati.begin(), t.rilasciati.end());
        sp.Opzioni = Cifre(e.b, 0, 2);
        sp.Led = Hex(t.leds, 8);
        sp.Testo = Cifre(testo);
        sp.NumeroVariabili = Hex(nVars, 2);
        m_.s20.Pagine.push_back(std::move(sp));
        pagine_.push_back(std::move(e));
    }
}

int Compilatore::IdImmagine(const std::string& stringa) {
    // Checked before it can join the registry; a picture already checked is not read again.
    auto& reg = registro_;
    for (size_t i = 1; i < reg.size(); ++i)
        if (reg[i] == stringa && verificate_.count(i)) return static_cast<int>(i);
    if (!StringaImmagineValida(stringa, colori_)) throw Errore{Msg::ImmagineRotta, dove_};
    const int id = grafico::TrovaIdImmagine(reg, stringa);
    verificate_.insert(size_t(id));
    return id;
}

// Text tables of a graphic page or alarm page: one per language, positions in character cells.
std::vector<int> Compilatore::TestiGrafici(Elem& e, std::vector<size_t>& posLingua, int pagina, bool allarme) {
    const auto& pg1 = (allarme ? p_.Lingue[1].PagineAllarmi : p_.Lingue[1].Pagine)[size_t(pagina)];
    std::vector<int> testi;
    for (int m = 1; m <= Ub(pg1.FunzioniGrafiche); ++m)
        if (pg1.FunzioniGrafiche[size_t(m)].Tipo == "TEXT") testi.push_back(m);
    if (testi.size() > 255) FuoriCampo("texts", std::int64_t(testi.size()));
    for (int l = 1; l <= L_; ++l) {
        posLingua.push_back(e.b.size());
        const auto& pgl = (allarme ? p_.Lingue[size_t(l)].PagineAllarmi : p_.Lingue[size_t(l)].Pagine);
        e.b.push_back(static_cast<std::uint8_t>(testi.size()));
        for (int m : testi) {
            const auto& o = pg1.FunzioniGrafiche[size_t(m)];
            dove_ = DovePagina(pagina, m, allarme ? Msg::AllarmeGrafico : Msg::Oggetto);
            PutC(e.b, Num(o.X) / W_, 1, "X");
            PutC(e.b, Num(o.Y) / H_, 1, "Y");
            PutC(e.b, Costante(o.Attr3, 3), 1, "size");
            PutC(e.b, Costante(o.Modo == "DEL" ? "REVE" : "DRAW", 2), 1, "mode");
            const std::string* car = &o.Car;
            if (size_t(pagina) < pgl.size() && size_t(m) < pgl[size_t(pagina)].FunzioniGrafiche.size())
                car = &pgl[size_t(pagina)].FunzioniGrafiche[size_t(m)].Car;
            for (char ch : *car) {
                // A NUL would end the text early on the terminal.
                if (ch == '\0') FuoriCampo("Car", 0);
                e.b.push_back(static_cast<std::uint8_t>(ch));
            }
            e.b.push_back(0);
        }
    }
    dove_.clear();
    std::vector<int> lista;
    for (int l = 1; l <= L_; ++l) lista.insert(lista.end(), testi.begin(), testi.end());
    return lista;
}

void Compilatore::Funzioni(Byte& b, const progetto::Pagina& pg, std::vector<progetto::FunzioneGrafica>& copie) {
    Byte corpo;
    int n = 0;
    for (int m = 1; m <= Ub(pg.FunzioniGrafiche); ++m) {
        const auto& o = pg.FunzioniGrafiche[size_t(m)];
        const std::string& k = o.Tipo;
        if (k != "RECTA" && k != "CIRCLE" && k != "PIXEL" && k != "LINE" && k != "WINKEY" && k != "ROUNDRECTA" &&
            k != "WINKEYGRID")
            continue;
        ++n;
        std::int64_t x = Num(o.X), y = Num(o.Y), a = Num(o.Attr), a2 = Num(o.Attr2);
        copie.push_back(o);
        if (k == "WINKEYGRID" && !colori_ && !arm_) {
            x /= W_;
            a /= W_;
            y /= H_;
            a2 /= H_;
            auto& c = copie.back();
            c.X = std::to_string(x);
            c.Y = std::to_string(y);
            c.Attr = std::to_string(a);
            c.Attr2 = std::to_string(a2);
        }
        PutC(corpo, Costante(k, 2), 1, "kind");
        PutC(corpo, Costante(o.Modo, 2), 1, "mode");
        if (k == "PIXEL") {
            PutC(corpo, x, 2, "X");
            PutC(corpo, y, 2, "Y");
        } else if (k == "LINE") {
            PutC(corpo, x, 2, "X");
            PutC(corpo, y, 2, "Y");
            PutC(corpo, a, 2, "Attr");
            PutC(corpo, a2, 2, "Attr2");
        } else if (k == "CIRCLE") {
            const std::int64_t r = a / 2;
            PutC(corpo, a2, 1, "Attr2");
            PutC(corpo, x + r, 2, "X");
            PutC(corpo, y + r, 2, "Y");
            PutC(corpo, r, 2, "Attr");
        } else {
            PutC(corpo, x, 2, "X");
            PutC(corpo, y, 2, "Y");
            PutC(corpo, x + a, 2, "Attr");
            PutC(corpo, y + a2, 2, "Attr2");
        }
    }
    PutC(b, n, 2, "functions");
    b.insert(b.end(), corpo.begin(), corpo.end());
}

void Compilatore::Oggetti(Byte& b, Elem& e, const progetto::Pagina& pg, int pagina, int idOggetto,
                          std::vector<VoceOggettoGrafico>& voci) {
    std::vector<int> imm;
    for (int m = 1; m <= Ub(pg.FunzioniGrafiche); ++m)
        if (pg.FunzioniGrafiche[size_t(m)].Tipo == "IMAGE") imm.push_back(m);
    dove_ = DovePagina(pagina, 0, idOggetto);
    PutC(b, std::int64_t(imm.size()), 1, "objects");
    for (int m : imm) {
        const auto& o = pg.FunzioniGrafiche[size_t(m)];
        dove_ = DovePagina(pagina, m, idOggetto);
        const int larg = colori_ ? 2 : 1;
        const std::int64_t x = colori_ ? Num(o.X) : Num(o.X) / W_, y = colori_ ? Num(o.Y) : Num(o.Y) / H_;
        PutC(b, x, larg, "obj_x");
        PutC(b, y, larg, "obj_y");
        // A copy: registering may grow the registry the picture lives in.
        const int id = IdImmagine(std::string(progetto::ImmagineOggetto(p_.RegistroImmagini, o)));
        voci.push_back({m, Hex(x, size_t(2 * larg)), Hex(y, size_t(2 * larg)), {}, id});
        // The pointer is patched in the element that owns `b` once `b` is appended to it.
        Rif r = A(TipoElemento::Immagine, id);
        r.pos = e.b.size() + b.size();
        e.rif.push_back(r);
        Put(b, 0, 4);
    }
    dove_.clear();
}

void Compilatore::MacroTouch(Byte& b, const progetto::PulsanteGrafico& t, bool premuto, S20Macro& m) {
    const std::string& nome = premuto ? t.MacroP : t.MacroR;
    const auto& par = premuto ? t.ParametriP : t.ParametriR;
    const auto& d = p_.Dati;
    // Without its own PLC (or on a single-PLC line) the key speaks to the PLC of the main port.
    std::string plc = par[4];
    if (plc.empty() || d.MultiPlc == 0) {
        const int r = MainCom() == "COM_0" ? 1 : 2;
        if (Ub(p_.PorteSeriali) >= r) plc = p_.PorteSeriali[size_t(r)].indPlc;
        else if (Ub(p_.PorteSeriali) >= 1) plc = p_.PorteSeriali[1].indPlc;
        else plc = "0";
        if (plc.empty()) plc = "0";
    }
    const std::int64_t macro = nome.empty() ? 0 : Costante(nome, 2), com = par[3].empty() ? 0 : Costante(par[3], 2);
    PutC(b, macro, 1, "macro");
    PutC(b, com, 1, "com");
    PutC(b, Num(plc), 1, "plc");
    PutC(b, Num(par[1]), 2, "indirizzo");
    PutC(b, Num(par[2]), 2, "valore");
    m = {{}, Hex(macro, 2), Hex(com, 2), Hex(Num(plc), 2), Hex(Num(par[1]), 4), Hex(Num(par[2]), 4)};
}

void Compilatore::PagineGrafiche() {
    const int c = colori_ ? 2 : 1;
    for (int pg = 1; pg <= P_; ++pg) {
        Progresso(448, "Pagina : " + std::to_string(pg) + " / " + std::to_string(P_));
        const auto& pagina1 = p_.Lingue[1].Pagine[size_t(pg)];
        Elem e{TipoElemento::Pagina, pg, {}, {}};
        dove_ = DovePagina(pg, 0);
        PutHex(e.b, Fit(Hex32(Val(pagina1.Attributi)), 4), "attr");
        dove_.clear();
        S20Pagina sp;
        TabelleTasti tasti = Macro(pg, sp);
        Put(e.b, tasti.leds, 4);
        sp.Opzioni = Cifre(e.b, 0, 2);
        sp.Led = Hex(tasti.leds, 8);
        const size_t posPtr = e.b.size();
        for (int i = 0; i < 7; ++i) Put(e.b, 0, 4);
        const size_t posLang = e.b.size();
        for (int l = 1; l <= L_; ++l) Put(e.b, 0, 4);
        std::vector<size_t> posLingua;
        sp.ListaTesti = TestiGrafici(e, posLingua, pg, false);
        for (int l = 0; l < L_; ++l) e.rif.push_back(Rif{posLang + 4 * size_t(l), true, false, {}, 0, std::int64_t(posLingua[size_t(l)])});
        const std::int64_t oFunz = std::int64_t(e.b.size());
        dove_ = DovePagina(pg, 0);
        Funzioni(e.b, pagina1, sp.Funzioni);
        const std::int64_t oObj = std::int64_t(e.b.size());
        Byte ogg;
        Oggetti(ogg, e, pagina1, pg, Msg::Oggetto, sp.Oggetti);
        e.b.insert(e.b.end(), ogg.begin(), ogg.end());
        const std::int64_t oVars = std::int64_t(e.b.size());
        // Variables.
        std::vector<std::pair<Byte, int>> voci;
        for (int m = 1; m <= Ub(pagina1.FunzioniGrafiche); ++m) {
            const auto& o = pagina1.FunzioniGrafiche[size_t(m)];
            if (o.Tipo != "VAR") continue;
            dove_ = DovePagina(pg, m);
            const std::int64_t cella = Num(o.Map);
            if (cella < 1 || cella > Ub(pagina1.Celle)) FuoriCampo("Map", cella);
            const auto& v = *pagina1.Celle[size_t(cella)].Var;
            double x = Val(o.X), y = Val(o.Y);
            if (v.tipoVar == "TACHI") {
                x += Val(o.Attr) / 2;
                y += Val(o.Attr2) / 2;
            } else if (v.tipoVar == "TACHI_2") {
                x += Val(o.Attr);
                y += Val(o.Attr2);
            }
            std::int64_t xi = static_cast<std::int64_t>(ArrotondaPari(x)), yi = static_cast<std::int64_t>(ArrotondaPari(y));
            if (!colori_) {
                xi /= W_;
                yi /= H_;
            }
            Byte voce;
            PutC(voce, xi, c, "x");
            PutC(voce, yi, c, "y");
            voci.emplace_back(std::move(voce), VerificaVariabileEsistente(v, true));
            sp.Variabili.push_back({Cifre(voci.back().first, 0, size_t(c)), Cifre(voci.back().first, size_t(c), size_t(c)), {},
                                    voci.back().second});
        }
        if (voci.size() > 255) FuoriCampo("n_vars", std::int64_t(voci.size()));
        sp.NumeroVariabili = Hex(std::int64_t(voci.size()), 2);
        e.b.push_back(static_cast<std::uint8_t>(voci.size()));
        for (auto& [voce, idx] : voci) {
            e.b.insert(e.b.end(), voce.begin(), voce.end());
            Ptr(e, A(TipoElemento::Variabile, idx));
        }
        const std::int64_t oKeyp = std::int64_t(e.b.size());
        e.b.insert(e.b.end(), tasti.premuti.begin(), tasti.premuti.end());
        const std::int64_t oKeyr = std::int64_t(e.b.size());
        e.b.insert(e.b.end(), tasti.rilasciati.begin(), tasti.rilasciati.end());
        const std::int64_t oKeys = std::int64_t(e.b.size());
        // Touch keys.
        std::vector<int> chiavi;
        for (int m = 1; m <= Ub(pagina1.FunzioniGrafiche); ++m)
            if (pagina1.FunzioniGrafiche[size_t(m)].Tipo == "KEYS") chiavi.push_back(m);
        dove_ = DovePagina(pg, 0);
        PutC(e.b, std::int64_t(chiavi.size()), 1, "keys");
        const size_t posLista = e.b.size();
        for (size_t k = 0; k < chiavi.size(); ++k) Put(e.b, 0, 4);
        int k = 0;
        for (int m : chiavi) {
            ++k;
            const auto& o = pagina1.FunzioniGrafiche[size_t(m)];
            dove_ = DovePagina(pg, m);
            const std::int64_t idx = Num(o.Map);
            if (idx < 1 || idx > Ub(pagina1.PulsantiGrafici)) FuoriCampo("Map", idx);
            auto& t = pagina1.PulsantiGrafici[size_t(idx)];
            e.rif.push_back(Rif{posLista + 4 * size_t(k - 1), true, false, {}, 0, std::int64_t(e.b.size())});
            const bool figura = t.Tipo == "1";
            static const char* kForme[] = {"WINKEY", "ROUNDKEY", "RECTA", "ROUNDRECTA"};
            const std::string& a3 = o.Attr3;
            const char* forma = a3 == "1" ? kForme[1] : a3 == "2" ? kForme[2] : a3 == "3" ? kForme[3] : kForme[0];
            const std::int64_t attr = Costante(forma, 3) + (figura ? Costante("IMAGE", 3) : 0);
            // The terminal reads bit 7 as "no face texts follow"; a text key must keep it clear.
            if (!figura && (attr & 0x80)) FuoriCampo("key_attr", attr);
            const size_t posTasto = e.b.size();
            PutC(e.b, k, 1, "key_code");
            PutC(e.b, attr, 1, "key_attr");
            PutC(e.b, colori_ ? Num(o.X) : Num(o.X) / W_, c, "x_pos");
            PutC(e.b, colori_ ? Num(o.Y) : Num(o.Y) / H_, c, "y_pos");
            PutC(e.b, colori_ ? Num(o.Attr) : Num(o.Attr) / W_, c, "x_width");
            PutC(e.b, colori_ ? Num(o.Attr2) : Num(o.Attr2) / H_, c, "y_high");
            S20PulsanteTouch tk;
            tk.Oggetto = m;
            tk.CodiceTasto = Cifre(e.b, posTasto, 1);
            tk.Attributo = Cifre(e.b, posTasto + 1, 1);
            const size_t cc = size_t(c);
            tk.X = Cifre(e.b, posTasto + 2, cc);
            tk.Y = Cifre(e.b, posTasto + 2 + cc, cc);
            tk.Larghezza = Cifre(e.b, posTasto + 2 + 2 * cc, cc);
            tk.Altezza = Cifre(e.b, posTasto + 2 + 3 * cc, cc);
            if (colori_) {
                tk.ColoreFore = grafico::IndiceTavolozzaTesto(o.ForeColor);
                tk.ColoreBack = grafico::IndiceTavolozzaTesto(o.BackColor);
            }
            const size_t posFace = e.b.size();
            Put(e.b, 0, 4);
            S20Macro mp, mr;
            MacroTouch(e.b, t, true, mp);
            MacroTouch(e.b, t, false, mr);
            std::tie(tk.CodiceMacroP, tk.ComP, tk.PlcP, tk.Par1P, tk.Par2P) =
                std::tie(mp.CodiceMacro, mp.PortaMacro, mp.PlcMacro, mp.Par1, mp.Par2);
            std::tie(tk.CodiceMacroR, tk.ComR, tk.PlcR, tk.Par1R, tk.Par2R) =
                std::tie(mr.CodiceMacro, mr.PortaMacro, mr.PlcMacro, mr.Par1, mr.Par2);
            if (figura) {
                const std::int64_t id = Num(t.Immagine);
                if (id < 1 || id > Ub(registro_)) FuoriCampo("Immagine", id);
                Rif r = A(TipoElemento::Immagine, static_cast<int>(id));
                r.pos = posFace;
                e.rif.push_back(r);
                // Image numbers until the pointer pass puts the images' addresses in their place.
                tk.IndirizzoImmagine = std::to_string(id);
                if (colori_) tk.IndirizzoImgBack = std::to_string(Num(t.Img_Back));
                sp.PulsantiTouch.push_back(std::move(tk));
                continue;
            }
            e.rif.push_back(Rif{posFace, true, false, {}, 0, std::int64_t(e.b.size())});
            const size_t posFl = e.b.size();
            for (int l = 1; l <= L_; ++l) Put(e.b, 0, 4);
            const int F = Ub(t.Testi);
            if (F > 255) FuoriCampo("face texts", F);
            for (int l = 1; l <= L_; ++l) {
                e.rif.push_back(Rif{posFl + 4 * size_t(l - 1), true, false, {}, 0, std::int64_t(e.b.size())});
                // Offsets in the page until the pointer pass adds the page's address.
                tk.PuntatoriTesti.push_back(std::to_string(e.b.size()));
                const auto& pl = p_.Lingue[size_t(l)].Pagine;
                const progetto::PulsanteGrafico* tl = &t;
                if (size_t(pg) < pl.size() && size_t(idx) < pl[size_t(pg)].PulsantiGrafici.size())
                    tl = &pl[size_t(pg)].PulsantiGrafici[size_t(idx)];
                e.b.push_back(static_cast<std::uint8_t>(F));
                auto& facce = tk.TestiTouch.emplace_back();
                for (int i = 1; i <= F; ++i) {
                    const auto& f1 = t.Testi[size_t(i)];
                    const progetto::TestoPulsante& fl = size_t(i) < tl->Testi.size() ? tl->Testi[size_t(i)] : f1;
                    const size_t posFaccia = e.b.size();
                    PutC(e.b, Num(f1.X), 1, "face x");
                    PutC(e.b, Num(f1.Y), 1, "face y");
                    PutC(e.b, Costante(f1.Attr3, 3), 1, "face size");
                    PutC(e.b, Costante(f1.Modo, 2), 1, "face mode");
                    const std::string& testo = fl.Testo;
                    for (char ch : testo) {
                        if (ch == '\0') FuoriCampo("Testo", 0);
                        e.b.push_back(static_cast<std::uint8_t>(ch));
                    }
                    auto& ft = facce.emplace_back();
                    ft.X = Cifre(e.b, posFaccia, 1);
                    ft.Y = Cifre(e.b, posFaccia + 1, 1);
                    ft.ValoreDimensione = Cifre(e.b, posFaccia + 2, 1);
                    ft.ValoreModo = Cifre(e.b, posFaccia + 3, 1);
                    ft.Testo = Cifre(e.b, posFaccia + 4);
                    ft.Stringa = testo;
                    if (colori_) {
                        ft.Font = Hex(Num(fl.Font), 2);
                        ft.Fore = grafico::IndiceTavolozzaTesto(fl.ForeColor);
                        ft.Back = grafico::IndiceTavolozzaTesto(fl.BackColor);
                    }
                    e.b.push_back(0);
                }
            }
            sp.PulsantiTouch.push_back(std::move(tk));
        }
        dove_.clear();
        m_.s20.Pagine.push_back(std::move(sp));
        const std::int64_t offs[7] = {34, oFunz, oObj, oVars, oKeyp, oKeyr, oKeys};
        for (int i = 0; i < 7; ++i) e.rif.push_back(Rif{posPtr + 4 * size_t(i), true, false, {}, 0, offs[i]});
        pagine_.push_back(std::move(e));
    }
}

// ---------------------------------------------------------------------------------------------
// Variable records and their tables.

void Compilatore::Variabili() {
    const std::string mod = Maiusc(modello_);
    const bool hor = mod == "MODEL=HOR_610" || mod == "MODEL=HOR_620";
    m_.s20.Variabili.assign(lista_.size(), S20Variabile{});
    for (size_t j = 1; j < lista_.size(); ++j) {
        Progresso(161, std::to_string(j));
        if (!legami_[j].usata) continue;
        auto& v = lista_[j];
        dove_ = legami_[j].dove;
        const std::string& tipo = v.tipoVar;
        const bool grafico = progetto::TipoGrafico(tipo);
        const bool tachi = progetto::TipoStrumento(tipo);
        const bool bitTipo = tipo == "BIT_STR" || tipo == "BIT_OBJ";
        // Graphs, bars and dials keep their count (and graphs their references) in fields of their own.
        if (v.Num_Ref < 0) v.Num_Ref = 0;
        const std::int64_t nEle = v.Num_Ref;
        Elem e{TipoElemento::Variabile, int(j), {}, {}};
        Byte& b = e.b;
        if (v.idVariabile.empty()) v.idVariabile = "0";
        PutHex(b, Fit(Hex32(Val(v.idVariabile)), 4), "var_address");
        std::string digits;
        if (tipo == "OBJ" || tipo == "BIT_OBJ") digits = Esadecimale(v.cifreVar);
        else if (tachi) digits = Esadecimale(nEle);
        else digits = Esadecimale(std::int64_t(v.puntoVar) * 32 + v.cifreVar);
        digits = FitDx(digits, 2);
        const std::string tu = Maiusc(tipo);
        if (hor && (tu == "GRAPH" || tu == "GRAPH_GAUSS")) digits = Fit(Esadecimale(nEle) + Esadecimale(v.cifreVar), 2);
        PutHex(b, digits, "digits");
        const std::int64_t form = Costante(v.tipoVar, 3) | Costante(v.dimVar, 1);
        PutHex(b, Fit(Esadecimale(form), 2), "form");
        std::string area;
        if (tachi) {
            area = Fit(Esadecimale(v.varDim.empty() || v.varDim[0] == 'D' ? 0 : Num(v.varDim)), 2);
        } else {
            if (v.varDim.empty()) v.varDim = "D11";
            area = Fit(Esadecimale(Costante(v.varDim, 3) | Costante(v.indVarInt, 3)), 2);
        }
        if (display_ == "GRAPHIC" && (hor || plc_) && (tipo == "GRAPH" || tipo == "GRAPH_GAUSS" || tipo == "GRAPH_XY")) {
            if (!v.varDim.empty() && v.varDim[0] == 'D') v.varDim = "0";
            const std::string x = Fit(Hex32(Val(v.varDim)), 2);
            if (tipo == "GRAPH_XY" || plc_) area = std::string(1, x.back()) + Fit(Esadecimale(v.Div_AsseY), 2).back();
            else area = x;
        }
        PutHex(b, area, "size_area");
        PutHex(b, Fit(Esadecimale(v.indPlc), 2), "sub_index");
        std::uint32_t at = 0;
        const std::string porta = CostanteVestrel(v.valCom, 1);
        if (porta == "1") at |= 1;
        if (porta == "2") at |= 2;
        if (porta == "3") at |= 3;
        const std::int16_t flag[] = {v.ENA, v.IMM, v.REMM, v.RFS, v.BOX, v.index, v.PWD, v.ENG, v.BW, v.RIC, v.CAL, v.OMR_HEX};
        for (int i = 0; i < 12; ++i)
            if (flag[i] > 0) at |= 1u << (i + 2);
        Put(b, at, 2);
        if (v.minimo.empty()) v.minimo = "0";
        const std::string minHex = Fit(Hex32(Val(v.minimo)), 8);
        PutHex(b, minHex, "min_value");
        if (bitTipo || v.massimo.empty()) v.massimo = "0";
        if (Val(v.massimo) > 4294967295.0) v.massimo = "4294967295";
        const double mx = Val(v.massimo);
        const std::string maxHex =
            Fit(mx < 0 ? Esadecimale(AInt32(mx)) : Esadecimale(static_cast<std::int64_t>(ArrotondaPari(mx))), 8);
        PutHex(b, maxHex, "max_value");
        PutHex(b, Fit(Hex32(v.sMinENG), 8), "k_n");
        PutHex(b, Fit(Hex32(v.sMaxENG), 8), "k_d");
        PutHex(b, Fit(Hex32(v.tMinENG), 8), "y_0");
        const size_t posY1 = b.size();
        PutHex(b, Fit(Hex32((grafico || tachi) && v.CAL == 1 ? v.MaxBitScale : v.tMaxENG), 8), "y_1");
        const size_t posData = b.size();
        Put(b, 0, 4);
        if (v.indIndex.empty()) v.indIndex = "0";
        const size_t posInd = b.size();
        PutHex(b, Fit(Hex32(Val(v.indIndex)), 4), "ind_index");
        if (v.nEleIndex < 0) v.nEleIndex = 0;
        std::string ne;
        if (tipo == "H_ISTO" || tipo == "V_ISTO" || tipo == "SLIDE") ne = Esadecimale(nEle);
        else if (tipo == "GRAPH_XY") ne = std::to_string(nEle);
        else if (tipo == "GRAPH" || tipo == "GRAPH_GAUSS") ne = hor ? Esadecimale(v.Div_AsseY) : plc_ ? std::to_string(nEle) : Esadecimale(nEle);
        else if (tachi) ne = Esadecimale(v.Div_AsseY);
        else ne = Esadecimale(std::int64_t(v.nEleIndex));
        PutHex(b, Fit(ne, 2), "n_ele_index");
        if (bitTipo) {
            const std::int64_t bi = Num(v.bitIndex);
            if (bi < 0 || bi > 15) FuoriCampo("bitIndex", bi);
            b.resize(posInd);
            Put(b, 1u << bi, 2);
            PutHex(b, Fit(ne, 2), "n_ele_index");
        }
        if (grafico) {
            // A graph counts its size in character cells, which a model without pixel sizes cannot give.
            if (W_ <= 0 || H_ <= 0) FuoriCampo("X_max / N_cols", W_);
            const std::int64_t xc = Num(v.bitIndex) / W_, yc = static_cast<std::int64_t>(ArrotondaPari(v.tMaxENG)) / H_;
            Byte g;
            PutHex(g, Fit(Hex32(v.Ref0), 8), "y_1");
            std::copy(g.begin(), g.end(), b.begin() + long(posY1));
            g.clear();
            PutHex(g, Fit(Hex32(v.Ref1), 8), "data_pointer");
            std::copy(g.begin(), g.end(), b.begin() + long(posData));
            g.clear();
            PutHex(g, Fit(Esadecimale(xc), 2) + Fit(Esadecimale(yc), 2), "ind_index");
            std::copy(g.begin(), g.end(), b.begin() + long(posInd));
        }
        if (tipo == "OBJ" || tipo == "BIT_OBJ") {
            e.rif.push_back(Rif{posData, true, false, {}, 0, 39});
            const std::int64_t lo = static_cast<std::int32_t>(std::stoul(minHex, nullptr, 16));
            const std::int64_t hi = static_cast<std::int32_t>(std::stoul(maxHex, nullptr, 16));
            std::int64_t n = hi - lo + 1;
            if (n < 0) n = 0;
            // More entries than the page memory could hold cannot be meant.
            if (n > 0x400000) FuoriCampo("max_value - min_value", n);
            std::vector<std::string> voci(size_t(n) + 1);
            const auto& l1 = p_.Lingue[1];
            if (tipo == "BIT_OBJ") {
                for (int s = 1; s <= Ub(l1.ObjBitStringhe); ++s) {
                    const auto& o = l1.ObjBitStringhe[size_t(s)];
                    if (progetto::NumeroNomeVoce(o.NomeVar) == v.idVariabile && o.Com == v.valCom) {
                        const size_t k = size_t(std::clamp<std::int64_t>(Num(v.bitIndex) + 1, 1, 16));
                        voci.assign(3, {});
                        voci[1] = o.Falso[k];
                        voci[2] = o.Vero[k];
                        break;
                    }
                }
            } else {
                for (int s = 1; s <= Ub(l1.ObjStringhe); ++s) {
                    const auto& o = l1.ObjStringhe[size_t(s)];
                    if (progetto::NumeroNomeVoce(o.NomeVar) != v.idVariabile || o.Com != v.valCom) continue;
                    for (std::int64_t m = 1; m <= n; ++m) {
                        if (m <= Ub(o.Stringhe)) {
                            voci[size_t(m)] = o.Stringhe[size_t(m)];
                        } else {
                            std::string nome = SostituisciTutti(o.NomeVar, "None", PrefissoData());
                            platform::MessaggioRisorsa(997, 0, platform::Stile::Critical,
                                                       DaSingoloByte(nome) + " ! \n" + Tr(998) + std::to_string(m) +
                                                           " ; " + Tr(375) + std::to_string(Ub(o.Stringhe)));
                            voci[size_t(m)] = "00000000";
                        }
                    }
                    break;
                }
            }
            const std::int64_t ni = std::int64_t(voci.size()) - 1;
            for (std::int64_t s = 1; s <= ni; ++s) {
                const std::string& t = voci[size_t(s)];
                const std::string tt = TrimSpazi(t);
                const bool vuota = tt.empty() || Num(tt) == 0;
                if (!grafico_) {
                    // Text terminals take the picture number as it stands.
                    PutHex(b, Fit(std::string(8 - std::min<size_t>(8, tt.size()), '0') + tt.substr(0, 8), 8), "obj_list");
                    continue;
                }
                const std::int64_t k = vuota ? 0 : Num(tt);
                if (vuota || k > Ub(registro_) || !Numerico(tt)) {
                    platform::MessaggioRisorsa(
                        990, 0, platform::Stile::Critical,
                        "\n\n" + Tr(998) + std::to_string(s) + " ; " + Tr(375) + std::to_string(ni) + "\n" + Tr(507) +
                            " : " + std::to_string(j) + " - " + Tr(158) + " : " + Fit(Hex32(Val(v.idVariabile)), 4));
                    Put(b, 0, 4);
                    continue;
                }
                Rif r = A(TipoElemento::Immagine, static_cast<int>(k));
                r.pos = b.size();
                e.rif.push_back(r);
                Put(b, 0, 4);
            }
        }
        // The pointers (objects' table and images) are read back from the bytes by the pointer pass.
        S20Variabile& sv = m_.s20.Variabili[j];
        sv.IdVar = Cifre(b, 0, 2);
        sv.DimX = Cifre(b, 2, 1);
        sv.MascheraIndice = Cifre(b, 36, 2);
        sv.DimY = Cifre(b, 38, 1);
        variabili_.push_back(std::move(e));
    }
    dove_.clear();
    m_.s20.VariabiliUsate = lista_;
}

void Compilatore::Tabelle() {
    const bool ansi = !plc_ || modello_ == "Model=HOV_610";
    auto codice = [&](char ch) -> std::uint8_t {
        std::uint8_t v = ansi ? static_cast<std::uint8_t>(ch) : CodiceDisplay(ch);
        return v == 0x83 ? 0xA0 : v;
    };
    auto testo = [&](Byte& b, const std::string& t, int L) {
        for (int i = 0; i < L; ++i) b.push_back(i < static_cast<int>(t.size()) ? codice(t[size_t(i)]) : 0x20);
    };
    for (size_t k = 1; k < lista_.size(); ++k) {
        if (!legami_[k].usata) continue;
        const auto& v = lista_[k];
        const int classe = static_cast<int>((Costante(v.tipoVar, 3) | Costante(v.dimVar, 1)) & 0xF8);
        const int L = std::max<int>(0, v.cifreVar);
        if (classe == 96 || classe == 216 || classe == 240) {
            const int s = legami_[k].stringVar;
            if (s == 0) {
                // The terminal would show nothing for this variable: say so, naming where it stands.
                platform::MessaggioRisorsa(Msg::SenzaTabella, 0, platform::Stile::Exclamation,
                                           "\n" + legami_[k].dove + ": " + DaSingoloByte(v.tipoVar) + " " +
                                               DaSingoloByte(v.idVariabile));
                continue;
            }
            Elem e{TipoElemento::Stringhe, int(k), {}, {}};
            for (int l = 1; l <= L_; ++l) {
                const auto& vs = p_.Lingue[size_t(l)].VarStringhe;
                if (size_t(s) >= vs.size()) continue;
                const auto& st = vs[size_t(s)].Stringhe;
                for (int m = 1; m <= Ub(st); ++m) {
                    if (c_.pompa && m % 64 == 0) c_.pompa();
                    testo(e.b, st[size_t(m)], L);
                    if (classe != 96) e.b.push_back(0);
                }
            }
            if (!e.b.empty()) stringhe_.push_back(std::move(e));
        } else if (classe == 104) {
            const int bs = legami_[k].bitStringVar;
            std::uint32_t maschera = legami_[k].bitMask;
            if (bs == 0) {
                // Built from the blank entry 0 as the terminal expects a table, but the texts are missing.
                platform::MessaggioRisorsa(Msg::SenzaTabella, 0, platform::Stile::Exclamation,
                                           "\n" + legami_[k].dove + ": " + DaSingoloByte(v.tipoVar) + " " +
                                               DaSingoloByte(v.idVariabile));
                const std::int64_t bi = Num(v.bitIndex);
                maschera = bi >= 0 && bi < 32 ? 1u << bi : 0;
            }
            int bit = -1;
            for (int i = 0; i < 16 && bit < 0; ++i)
                if (maschera & (1u << i)) bit = i;
            if (bit < 0) {
                dove_ = legami_[k].dove;
                FuoriCampo("bitIndex", Num(v.bitIndex));
            }
            Elem e{TipoElemento::BitStringhe, int(k), {}, {}};
            for (int l = 1; l <= L_; ++l) {
                const auto& vb = p_.Lingue[size_t(l)].VarBitStringhe;
                const progetto::VarBitStringa vuota{};
                const auto& x = size_t(bs) < vb.size() ? vb[size_t(bs)] : vuota;
                testo(e.b, x.Falso[size_t(bit + 1)], L);
                testo(e.b, x.Vero[size_t(bit + 1)], L);
            }
            if (!e.b.empty()) bitStringhe_.push_back(std::move(e));
        }
    }
    // Point each variable at its table.
    for (auto* lista : {&stringhe_, &bitStringhe_}) {
        const TipoElemento t = lista == &stringhe_ ? TipoElemento::Stringhe : TipoElemento::BitStringhe;
        for (const auto& tab : *lista)
            for (auto& var : variabili_)
                if (var.numero == tab.numero) {
                    Rif r = A(t, tab.numero);
                    r.pos = 32;
                    var.rif.push_back(r);
                }
    }
}

void Compilatore::AllarmiTesto() {
    const auto& l1 = p_.Lingue[1];
    const int A = Ub(l1.AllarmiTesto);
    if (A == 0) return;
    const int C = Ub(l1.AllarmiTesto[1].Stringhe);
    for (int i = 1; i <= A; ++i) {
        Elem e{TipoElemento::Allarme, i, {}, {}};
        for (int l = 1; l <= L_; ++l) {
            // A language short of alarms or cells shows spaces there.
            const auto& al = p_.Lingue[size_t(l)].AllarmiTesto;
            static const std::vector<std::string> kNessuna;
            const auto& celle = i <= Ub(al) ? al[size_t(i)].Stringhe : kNessuna;
            for (int k = 1; k <= C; ++k) e.b.push_back(CodiceCella(k <= Ub(celle) ? celle[size_t(k)] : std::string()));
        }
        if (!grafico_) {
            S20Allarme sa;
            sa.Dimensione = Hex(std::int64_t(e.b.size()), 8);
            sa.Testo = Cifre(e.b);
            m_.s20.Allarmi.push_back(std::move(sa));
        }
        allarmi_.push_back(std::move(e));
    }
}

void Compilatore::Immagini() {
    FormatoImmagine f;
    f.colori = colori_;
    const std::string mod = Maiusc(modello_);
    f.verticale = mod == "MODEL=QO_721" || mod == "MODEL=QO_721R";
    f.larghezzaCella = W_;
    f.altezzaCella = H_;
    if (!colori_ && W_ > 8) FuoriCampo("cell width", W_);
    const int I = Ub(registro_);
    for (int c = 1; c <= I; ++c) {
        Progresso(454, Tr(394) + " : " + std::to_string(c) + " / " + std::to_string(I));
        auto letta = LeggiStringaImmagine(registro_[size_t(c)], colori_);
        if (!letta) throw Errore{Msg::ImmagineRotta, Tr(394) + " " + std::to_string(c)};
        immagini_.push_back(Elem{TipoElemento::Immagine, c, CompilaImmagine(*letta, f), {}});
        const Byte& b = immagini_.back().b;
        const size_t n = colori_ ? 2 : 1;  // bytes of the width and of the height
        S20Immagine si;
        si.Larghezza = Cifre(b, 0, n);
        si.Altezza = Cifre(b, n, n);
        si.Dati = Cifre(b, 2 * n);
        si.Dimensione = Hex(std::int64_t(b.size()), 8);
        m_.s20.Immagini.push_back(std::move(si));
    }
}

void Compilatore::AllarmiGrafici() {
    const auto& l1 = p_.Lingue[1];
    const int G = Ub(l1.PagineAllarmi);
    FinestraAllarmi fin = c_.finestra;
    if (!c_.finestraImpostata) fin = {0, 0, c_.terminale.X_max + 1, c_.terminale.Y_max + 1};
    const double zx = W_, zy = H_;
    for (int a = 1; a <= G; ++a) {
        auto& pg = l1.PagineAllarmi[size_t(a)];
        Elem e{TipoElemento::AllarmeGrafico, a, {}, {}};
        S20Allarme sa;
        dove_ = DovePagina(a, 0, Msg::AllarmeGrafico);
        PutC(e.b, static_cast<std::int64_t>(ArrotondaPari(fin.sinistra / zx)), 1, "x_1");
        PutC(e.b, static_cast<std::int64_t>(ArrotondaPari(fin.alto / zy)), 1, "y_1");
        PutC(e.b, static_cast<std::int64_t>(ArrotondaPari((fin.sinistra + fin.larghezza) / zx)), 1, "x_2");
        PutC(e.b, static_cast<std::int64_t>(ArrotondaPari((fin.alto + fin.altezza) / zy)), 1, "y_2");
        Ptr(e, Se(16));
        const size_t posFnz = e.b.size();
        Put(e.b, 0, 4);
        const size_t posObj = e.b.size();
        Put(e.b, 0, 4);
        const size_t posLang = e.b.size();
        for (int l = 1; l <= L_; ++l) Put(e.b, 0, 4);
        std::vector<size_t> posLingua;
        sa.Testi = TestiGrafici(e, posLingua, a, true);
        for (int l = 0; l < L_; ++l) e.rif.push_back(Rif{posLang + 4 * size_t(l), true, false, {}, 0, std::int64_t(posLingua[size_t(l)])});
        e.rif.push_back(Rif{posFnz, true, false, {}, 0, std::int64_t(e.b.size())});
        dove_ = DovePagina(a, 0, Msg::AllarmeGrafico);
        Funzioni(e.b, pg, sa.Funzioni);
        e.rif.push_back(Rif{posObj, true, false, {}, 0, std::int64_t(e.b.size())});
        Byte ogg;
        Oggetti(ogg, e, pg, a, Msg::AllarmeGrafico, sa.Oggetti);
        e.b.insert(e.b.end(), ogg.begin(), ogg.end());
        sa.Dimensione = Hex(std::int64_t(e.b.size()), 8);
        m_.s20.Allarmi.push_back(std::move(sa));
        allarmiGrafici_.push_back(std::move(e));
    }
    dove_.clear();
}

// ---------------------------------------------------------------------------------------------
// Addresses, checks and the file.

void Compilatore::Disponi() {
    auto& el = m_.elementi;
    std::vector<Elem> tutti;
    for (auto* v : {&liste_, &pagine_, &variabili_, &stringhe_, &bitStringhe_, &allarmi_, &immagini_, &allarmiGrafici_})
        for (auto& e : *v) tutti.push_back(std::move(e));
    std::uint64_t a = std::uint64_t(m_.origine) + 0x100;
    std::vector<std::uint64_t> ind;
    for (size_t i = 0; i < tutti.size(); ++i) {
        indice_[{int(tutti[i].tipo), tutti[i].numero}] = i;
        ind.push_back(a);
        a += tutti[i].b.size();
    }
    if (a > 0xFFFFFFFFull) throw Errore{Msg::NonEntra, "0x" + Esadecimale(std::int64_t(a))};
    m_.fine = static_cast<std::uint32_t>(a);
    for (size_t i = 0; i < tutti.size(); ++i) {
        auto& e = tutti[i];
        for (const Rif& r : e.rif) {
            std::uint64_t dest;
            if (r.se) dest = ind[i];
            else if (r.fine) dest = a;
            else {
                auto it = indice_.find({int(r.tipo), r.n});
                if (it == indice_.end()) throw Errore{Msg::FuoriCampo, "internal reference"};
                dest = ind[it->second];
            }
            dest += std::uint64_t(r.off);
            for (int k = 0; k < 4; ++k) e.b[r.pos + size_t(k)] = static_cast<std::uint8_t>(dest >> (8 * (3 - k)));
        }
        el.push_back(ElementoCompilato{e.tipo, e.numero, static_cast<std::uint32_t>(ind[i]), std::move(e.b)});
    }
}

// The model's addresses and pointers, once the layout has fixed them: the same targets the bytes point
// at, or the bytes themselves where a record holds a table of pointers.
void Compilatore::PuntatoriModello() {
    auto& s = m_.s20;
    const auto& el = m_.elementi;
    auto indirizzo = [&](TipoElemento t, std::int64_t n) {
        const auto it = indice_.find({int(t), int(n)});
        return Hex(it == indice_.end() ? 0 : el[it->second].indirizzo, 8);
    };
    auto immagini = [&](std::vector<VoceOggettoGrafico>& voci) {
        for (auto& o : voci) o.PuntatoreImmagine = indirizzo(TipoElemento::Immagine, o.IdImmagine);
    };
    for (size_t i = 0; i < el.size(); ++i) {
        const auto& e = el[i];
        const size_t n = size_t(e.numero);
        auto segna = [&](auto& r) {
            r.elemento = int(i);
            r.Indirizzo = Hex(e.indirizzo, 6);
        };
        switch (e.tipo) {
        case TipoElemento::Pagina: {
            auto& p = s.Pagine[n - 1];
            segna(p);
            for (auto& v : p.Variabili) v.Puntatore = indirizzo(TipoElemento::Variabile, v.IndiceVariabile);
            immagini(p.Oggetti);
            for (auto& k : p.PulsantiTouch) {
                for (auto* a : {&k.IndirizzoImmagine, &k.IndirizzoImgBack})
                    if (!a->empty()) *a = indirizzo(TipoElemento::Immagine, Num(*a));
                for (auto& t : k.PuntatoriTesti) t = Hex(e.indirizzo + Num(t), 8);
            }
            break;
        }
        case TipoElemento::Variabile: {
            auto& v = s.Variabili[n];
            segna(v);
            const std::string& tipo = s.VariabiliUsate[n].tipoVar;
            const bool oggetti = tipo == "OBJ" || tipo == "BIT_OBJ";
            v.PuntatoreOggetti = oggetti ? Cifre(e.byte, 32, 4) : "00000000";
            if (oggetti)
                for (size_t q = 39; q + 4 <= e.byte.size(); q += 4) v.ImmaginiOggetto.push_back(Cifre(e.byte, q, 4));
            break;
        }
        case TipoElemento::Allarme:
            if (!grafico_) segna(s.Allarmi[n - 1]);
            break;
        case TipoElemento::AllarmeGrafico:
            segna(s.Allarmi[n - 1]);
            immagini(s.Allarmi[n - 1].Oggetti);
            break;
        case TipoElemento::Immagine:
            segna(s.Immagini[n - 1]);
            break;
        default:
            break;
        }
    }
}

void Compilatore::Scrivi() {
    const int tipo = c_.tipoRecord;
    const bool s1 = tipo != 2;
    const std::uint64_t spazio = s1 ? 0x10000 : 0x1000000;
    const bool flusso = !(grafico_ && ladder_);
    // Every range as the records address it: S1 keeps the low 16 bits of the origin by design, so a
    // block that runs past the top of the record's address space would land on the start of it.
    struct Intervallo {
        std::uint64_t da, a;
    };
    std::vector<Intervallo> usati;
    // Blocks placed from the origin keep their distance from it; under S1 the records carry the low
    // 16 bits of the origin, so a block must not run past the top of that 64K window, where it would
    // wrap onto the start of it. No two records may share an address.
    auto aggiungi = [&](std::uint64_t da, std::uint64_t n, bool relativo) {
        std::uint64_t base = da;
        if (s1) base = relativo ? (m_.origine & 0xFFFFu) + (da - m_.origine) : (da & 0xFFFFu);
        const std::uint64_t fine = base + std::max<std::uint64_t>(n, 1);
        if (fine > spazio) throw Errore{Msg::NonEntra, "0x" + Esadecimale(std::int64_t(da + n))};
        usati.push_back({base, fine});
    };
    for (const auto& b : m_.blocchiPlc) aggiungi(b.indirizzo, b.byte.size(), false);
    aggiungi(m_.setup.indirizzo, m_.setup.byte.size(), true);
    for (const auto& p : m_.porta) aggiungi(p.indirizzo, p.byte.size(), true);
    aggiungi(m_.generali.indirizzo, m_.generali.byte.size(), true);
    if (flusso) aggiungi(std::uint64_t(m_.origine) + 0x100, m_.fine - m_.origine - 0x100, true);
    for (size_t i = 0; i < usati.size(); ++i)
        for (size_t j = i + 1; j < usati.size(); ++j)
            if (usati[i].da < usati[j].a && usati[j].da < usati[i].a)
                throw Errore{Msg::Sovrapposti, "0x" + Esadecimale(std::int64_t(std::max(usati[i].da, usati[j].da)))};
    // The page memory the model offers, counted from the origin.
    const std::int64_t usatiByte = flusso ? std::int64_t(m_.fine) - m_.origine : std::int64_t(0x80 + m_.generali.byte.size());
    bool noto = false;
    m_.memoria = LimiteMemoria(c_.terminale.Memory, &noto);
    m_.testoMemoria = TestoMemoriaLibera(c_.terminale.Memory, usatiByte, &m_.libera, &m_.percentuale);
    if (noto && m_.memoria > 0 && usatiByte > m_.memoria) throw Errore{Msg::NonEntra, m_.testoMemoria};

    ScrittoreS20 w(tipo);
    for (const auto& b : m_.blocchiPlc) w.ScriviBlocco(b.indirizzo, b.byte);
    w.ScriviBlocco(m_.setup.indirizzo, m_.setup.byte);
    for (const auto& p : m_.porta) w.ScriviBlocco(p.indirizzo, p.byte);
    w.ScriviBlocco(m_.generali.indirizzo, m_.generali.byte);
    if (flusso) {
        Byte tutto;
        tutto.reserve(m_.fine - m_.origine - 0x100);
        for (const auto& e : m_.elementi) tutto.insert(tutto.end(), e.byte.begin(), e.byte.end());
        Progresso(455);
        w.ScriviBlocco(m_.origine + 0x100, tutto);
    }
    if (!ladder_) w.ScriviRiga("S9030000FC");
    m_.NumeroRigheS20 = w.NumeroRigheS20();
    m_.UltimoIndirizzoS20 = w.UltimoIndirizzoS20();
    m_.righe = std::move(w.Testo());
}

const progetto::ModelloProgetto& Compilatore::Sorgente(const progetto::ModelloProgetto& p) {
    if (Ub(p.Lingue) < 1) return p;
    const auto& l1 = p.Lingue[1];
    bool corta = false;
    for (int l = 2; l <= Ub(p.Lingue); ++l)
        corta = corta || Ub(p.Lingue[size_t(l)].Pagine) < Ub(l1.Pagine) || Ub(p.Lingue[size_t(l)].PagineAllarmi) < Ub(l1.PagineAllarmi);
    if (!corta && !grafico_) return p;
    auto& q = copia_.emplace(p);
    // Every language holds the same pages and alarms; a short one is filled out rather than read past.
    for (int l = 2; l <= Ub(q.Lingue); ++l) {
        auto& lg = q.Lingue[size_t(l)];
        if (Ub(lg.Pagine) < Ub(l1.Pagine)) progetto::RedimPreserve(lg.Pagine, Ub(l1.Pagine));
        if (Ub(lg.PagineAllarmi) < Ub(l1.PagineAllarmi)) progetto::RedimPreserve(lg.PagineAllarmi, Ub(l1.PagineAllarmi));
    }
    if (grafico_) {
        // Pictures nothing refers to would take room in the image that no pointer reaches.
        progetto::ProfiloTerminale profilo;
        profilo.Modello = c_.terminale.LineaModello;
        profilo.Display = c_.terminale.Display;
        profilo.DisplayColori = c_.terminale.DisplayColori;
        progetto::PuliziaImmagini(q, profilo);
    }
    return q;
}

bool Compilatore::Esegui() {
    const auto& t = c_.terminale;
    modello_ = t.LineaModello;
    plc_ = t.PlcPresente;
    ladder_ = Maiusc(t.Ladder_Interpretato) == "YES";
    colori_ = Maiusc(t.DisplayColori) == "YES";
    arm_ = Maiusc(t.CpuARM).find("YES") != std::string::npos;
    display_ = Maiusc(t.Display);
    // The character cell from the display size (the model keeps the last pixel, one less than the size).
    W_ = t.N_cols > 0 ? (t.X_max + 1) / t.N_cols : 0;
    H_ = t.N_rows > 0 ? (t.Y_max + 1) / t.N_rows : 0;
    try {
        if (grafico_ && (W_ <= 0 || H_ <= 0)) throw Errore{Msg::FuoriCampo, "N_cols, N_rows, X_max, Y_max"};
        if (Ub(p_.Lingue) < 1) throw Errore{Msg::FuoriCampo, "Lingue = 0"};
        L_ = Ub(p_.Lingue);
        P_ = Ub(p_.Lingue[1].Pagine);
        if (P_ < 1) throw Errore{Msg::FuoriCampo, "Pagine = 0"};
        Progresso(444);
        SetupData();
        for (int k = 1; k <= 3; ++k) {
            Progresso(445, " (" + std::to_string(k - 1) + ")..");
            Porta(k);
        }
        Progresso(446);
        DatiGenerali();
        Progresso(447);
        Liste();
        Progresso(448);
        if (grafico_) PagineGrafiche();
        else PagineTesto();
        Progresso(449);
        Variabili();
        Tabelle();
        Progresso(450);
        AllarmiTesto();
        if (grafico_) {
            Immagini();
            Progresso(457);
            AllarmiGrafici();
        }
        Progresso(451);
        Disponi();
        PuntatoriModello();
        Progresso(453);
        Scrivi();
        if (!c_.fileUscita.empty() && !ScriviFileAtomico(c_.fileUscita, m_.righe))
            throw Errore{Msg::ScritturaFallita, c_.fileUscita.string()};
    } catch (const Errore& e) {
        // A refused compile leaves no image behind that a later send could take for this project.
        if (!c_.fileUscita.empty()) {
            std::error_code ec;
            std::filesystem::remove(c_.fileUscita, ec);
        }
        platform::MessaggioRisorsa(e.id, 0, platform::Stile::Critical, "\n" + e.dettaglio);
        m_.riuscito = false;
        m_.righe.clear();
        Compilato() = std::move(m_);
        return false;
    }
    Progresso(215);
    m_.riuscito = true;
    Compilato() = std::move(m_);
    return true;
}

}  // namespace

std::int64_t LimiteMemoria(const std::string& memoria, bool* noto) {
    const std::string t = TrimSpazi(memoria);
    bool numero = !t.empty();
    if (numero && Maiusc(t.substr(0, 2)) == "&H")
        numero = t.size() > 2 && t.size() <= 10 && t.find_first_not_of("0123456789ABCDEFabcdef", 2) == std::string::npos;
    else if (numero)
        numero = t.size() <= 12 && t.find_first_not_of("0123456789") == std::string::npos;
    if (noto) *noto = numero;
    if (!numero) return 0;
    return std::min<std::int64_t>(static_cast<std::int64_t>(Val(t)), 0xFFFFFF);
}

std::string TestoMemoriaLibera(const std::string& memoria, std::int64_t usati, std::int64_t* libera, double* percentuale) {
    const std::string prefisso = Tr(456) + " ";
    bool noto = false;
    const std::int64_t lim = LimiteMemoria(memoria, &noto);
    if (!noto) {
        if (libera) *libera = 0;
        if (percentuale) *percentuale = 0;
        return prefisso + "?";
    }
    const std::int64_t free = lim == 0 ? 0 : lim - usati;
    const double pc = lim == 0 ? 0 : 100.0 * double(free) / double(lim);
    if (libera) *libera = free;
    if (percentuale) *percentuale = pc;
    // Grouped digits and two decimals.
    std::string cifre = std::to_string(free < 0 ? -free : free);
    for (int i = static_cast<int>(cifre.size()) - 3; i > 0; i -= 3) cifre.insert(size_t(i), ",");
    if (free < 0) cifre = "-" + cifre;
    return prefisso + cifre + " (" + (lim == 0 ? std::string("0") : TestoFisso(pc, 2)) + "%)";
}

bool CreaS20(const progetto::ModelloProgetto& p, const ContestoS20& c) { return Compilatore(p, c, false).Esegui(); }
bool CreaS20Grafico(const progetto::ModelloProgetto& p, const ContestoS20& c) { return Compilatore(p, c, true).Esegui(); }
bool CompilaPagine(const progetto::ModelloProgetto& p, const ContestoS20& c) {
    return Maiuscolo(c.terminale.Display) == "GRAPHIC" ? CreaS20Grafico(p, c) : CreaS20(p, c);
}

}  // namespace parvela::compila
