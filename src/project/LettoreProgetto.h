#pragma once
// The project file reader, shared by the files that read its sections. It fills a fresh model and
// throws Danno at the first line that cannot be taken as written; LeggiProgetto and LeggiFileProgetto
// catch it at their edge.
#include <array>
#include <climits>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/OffsetLingua.h"
#include "common/ServiziProgetto.h"
#include "common/Testo.h"
#include "project/FileProgetto.h"
#include "project/StringaImmagine.h"
#include "project/Tavolozza.h"

namespace parvela::platform {
class CrescitaGrande;
}

namespace parvela::progetto::lettura {

using ListaBit = std::vector<VarBitStringa> Lingua::*;

struct Danno {
    int messaggio;
    std::string dettaglio;
    int riga = 0;  // the line of the key at fault when it is not the line being read
    int numero = 0;  // the error number when the file itself could not be read (see EsitoLettura)
    std::string motivo = {};  // the same as dettaglio in the interface language (see EsitoLettura)
};

constexpr int kMsgNonValido = 512;

// What a refusal's text has in place of %1, %2 and %3, as the file holds it.
struct Valori {
    std::string_view primo, secondo, terzo;
};
// What a value's refusal names: a key by its name, which is the file's own and the same in every
// language, or, through NellaRiga, a noun of the reader's for the log, while the interface names the
// line's key and section as the file writes them.
struct NomeValore {
    NomeValore(const char* chiave) : nome(chiave) {}
    const char* nome;
    bool nellaRiga = false;
};
inline NomeValore NellaRiga(const char* inglese) {
    NomeValore n(inglese);
    n.nellaRiga = true;
    return n;
}
// A refusal the string table words at `ragione`: in English for the log, in the interface language
// for the box, the file's own text in it read one byte a character as the box reads the log's.
Danno Rifiuto(int ragione, const Valori& valori = {}, int riga = 0);
// The same where one text of the table stands for lines of several kinds: the log keeps `inglese`,
// which names the kind, and so does an English interface, whose table text would not.
Danno Rifiuto(std::string inglese, int ragione, const Valori& valori, int riga);
// The texts of those refusals.
constexpr int kRagioneBom = 9740, kRagioneUtf16 = 9741, kRagioneNonGenerale = 9742, kRagioneSenzaGenerale = 9743,
              kRagioneVuoto = 9744, kRagioneByteZero = 9745, kRagioneMemoria = 9746, kRagioneSenzaFineRiga = 9747,
              kRagioneSenzaEnd = 9748, kRagioneSezioneIncompleta = 9749, kRagioneSezioneMancante = 9751,
              kRagioneSenzaLadder = 9752, kRagioneSenzaSimboli = 9753;
// A value's refusals, %1 the key it stands at (past the list: %1 the number, %2 the section).
constexpr int kRagioneNonIntero = 9777, kRagioneFuoriIntervallo = 9778, kRagioneNonNumero = 9779,
              kRagioneOltreLista = 9780;
// The same where the reader has a noun of its own for the value: %1 the line's key, %2 its section.
constexpr int kRagioneNonInteroIn = 9810, kRagioneFuoriIntervalloIn = 9811;
// A line's refusals.
constexpr int kRagioneTroncata = 9530, kRagioneNumeroNonValido = 9531, kRagioneNessunNumero = 9532,
              kRagioneOltreProgetto = 9533, kRagioneOltreFile = 9534, kRagioneTroppeRighe = 9535,
              kRagioneSezioneDoppia = 9536, kRagioneFuoriPosto = 9537, kRagioneNonOggetto = 9538,
              kRagioneSenzaNumeroOggetto = 9539, kRagioneChiaveCorta = 9543, kRagioneSenzaTipoRiga = 9544,
              kRagioneSenzaTipoMap = 9545, kRagioneMisuraImmagine = 9546, kRagioneLinguaAssente = 9547,
              kRagioneColoreCorto = 9548, kRagioneTestoSenzaLingua = 9549, kRagioneSenzaPwd = 9550,
              kRagioneSezioneSenzaNumero = 9551, kRagionePrimaDelDimensionamento = 9552,
              kRagioneGeneraleDoppia = 9554, kRagioneModelloDoppio = 9555, kRagioneModelloIgnoto = 9556,
              kRagioneNomeLinguaSenzaNumero = 9557, kRagioneLinguaOltre = 9558, kRagioneSenzaModello = 9559,
              kRagioneSenzaLingue = 9560, kRagioneConteggiOltreFile = 9561, kRagioneMaiDimensionato = 9562,
              kRagioneBloccoAperto = 9654, kRagioneFineNelBlocco = 9655, kRagioneTroppiRecord = 9656,
              kRagioneTroppeImmagini = 9657, kRagioneMenuSenzaNumItem = 9658, kRagioneVoceMenu = 9659,
              kRagioneTastoIgnoto = 9660, kRagioneParametroNonValido = 9666, kRagioneFacciaCorta = 9667,
              kRagioneCampoNodo = 9668, kRagioneTroppeLineeDebug = 9669, kRagioneIngressoOltre = 9670,
              kRagioneValoriSenzaGraffe = 9671, kRagioneValoriPochi = 9672;
constexpr int kMsgAltroProgramma = 892;
// A file is refused before it can ask for more records than any real terminal project holds.
constexpr long kMaxRecord = 3000000;

inline bool VeroMultilingua(std::string_view s) { return comune::IsVeroMultilingua(std::string(s)); }

// Numbered sections the file promises by its counts, checked when the file ends.
enum Sez : int {
    sSeriale, sPagina, sFunz, sVarPag, sPuls, sTPuls, sVarBit, sVarSt, sObjBit, sObjSt, sAllar, sGAll, sAlrmG,
    sVarEx, sCanCf, sNodes, sDomo, sFiltri, sTimer, sCount, sDebug, sLadder, sTabel, sNumSez
};

inline constexpr const char* kNomiSezioni[sNumSez] = {
    "Seriale",        "Pagina",      "funzPagina", "varPagina",  "PulsantiPagina", "TPulsantiPagina",
    "varBitStringa",  "varStringa",  "objBit",     "objSt",      "allarmeStringa", "gAllarme",
    "alrmGraphPagina", "VarExternal", "CanCfgVars", "Nodes",     "DomoInputs",     "Filtri",
    "Timers",         "Counters",    "Debug",      "Ladder_Project", "Tabelle_MOVT"};

// A hash of all the bytes of a text of at least kTestoLungo bytes, taken eight bytes at a time in
// four independent lanes.
constexpr size_t kTestoLungo = 64;
size_t ImprontaLunga(std::string_view s);
inline size_t ImprontaTesto(std::string_view s) {
    return s.size() < kTestoLungo ? std::hash<std::string_view>{}(s) : ImprontaLunga(s);
}
// A few words of a text of at least kTestoLungo bytes, cheap to take: it picks the one text met
// lately that a long text is compared with before it is hashed whole. It proves nothing: only the
// bytes compared equal say the texts are.
inline size_t ImprontaBreve(std::string_view s) {
    auto parola = [&](size_t at) {
        uint64_t w;
        std::memcpy(&w, s.data() + at, sizeof w);
        return w;
    };
    const uint64_t x = parola(s.size() / 3) ^ (parola(s.size() / 3 * 2) << 1) ^ (parola(s.size() - 8) << 2) ^ s.size();
    return static_cast<size_t>((x * 0x9E3779B97F4A7C15ull) >> 58);
}
constexpr size_t kRecenti = 64;  // ImprontaBreve's range
// A picture's text with its hash taken already, to look it up without hashing it again.
struct TestoConImpronta {
    std::string_view testo;
    size_t impronta;
};

// What a section of objects read on a worker thread leaves to the main thread, which puts it in the
// model in file order (LetturaParallela.cpp). Pictures are numbered by their first use in the file,
// so the worker only names them: by their place among the distinct pictures of its piece of the file.
struct OggettiLetti {
    std::vector<std::vector<FunzioneGrafica>> oggetti;  // by language, from 1
    struct Immagine {
        int oggetto;
        int locale;
        bool assegna;  // the object's Attr3 takes the picture's number (no later Attr3 line of its own)
    };
    std::vector<Immagine> immagini;
    std::vector<EsitoLettura::OggettoSenzaTipo> senzaTipo;  // lines from the section's header
    long record = 0;
    long celle = -1;  // the highest cell a variable object asked for
    bool funzioni = false;
    int righe = 0;
    int rigaConteggio = 0;  // the count line, from the section's header; 0 for none
    size_t letti = 0;
    int contatore = 0, rigaModo = 0;
    bool senzaTipoAperto = false;
    bool lineEnd = false, ultimaVuota = false, ultimaIntestazione = false, ultimaEnd = false;
    // Lists the main thread made in its own heap for the objects to be read into, so that the
    // model's objects lie where the rest of it does; `Lista` takes one for a page of `cnt` objects.
    std::vector<std::vector<FunzioneGrafica>>* scorta = nullptr;
    void Lista(std::vector<FunzioneGrafica>& lista, int cnt);
};
class NoteImmagini;
// The distinct pictures of a piece of the file, in the order of their first use there.
struct ImmaginiLocali {
    struct Voce {
        std::string_view testo;
        size_t impronta;
        // Its number in the registry as the main thread last told it, while the index had been
        // changed `rivisto` times; -1 when not told.
        int numero = -1;
        unsigned rivisto = 0;
    };
    const NoteImmagini* note = nullptr;
    std::vector<Voce> voci;
    struct Hash {
        size_t operator()(const TestoConImpronta& t) const { return t.impronta; }
    };
    struct Uguale {
        bool operator()(const TestoConImpronta& a, const TestoConImpronta& b) const { return a.testo == b.testo; }
    };
    std::unordered_map<TestoConImpronta, int, Hash, Uguale> indice;
    // By ImprontaBreve, 1 + the entry of voci a long picture last found or added was; 0 for none.
    std::array<int, kRecenti> recenti{};
    void Svuota() {
        voci.clear();
        indice.clear();
        recenti.fill(0);
    }
};
// A section a worker leaves to the main thread's own reading.
struct Rinuncia {};

class Lettore {
public:
    Lettore(const CaricaProfilo& profili, const OpzioniLettura& o) : profili_(profili), o_(o) {}

    // The whole file at once, or its lines one by one and then Fine.
    void Leggi(std::string_view bytes);
    void Linea(std::string_view line, bool terminata);
    void Fine();
    size_t dimensione = 0;  // of the whole file
    EsitoLettura& Esito() { return esito_; }
    // Whether the next header is the one that sizes the model: the general section was read up to it.
    bool PrimaDelDimensionamento() const { return generaleVisto_ && !dimensionato_ && sezione_ == "Generale"; }

    int riga = 0;
    // The heap a large file's model grows in: told as the model is sized, so that what it grew by is
    // put in place ahead of this thread instead of at its first touch here.
    platform::CrescitaGrande* heap = nullptr;
    // Threads the end of the read may start beside this one for its passes over every object: a large
    // file's, whose pages a pass takes in turns.
    int filiFine = 0;

private:
    friend class LetturaParallela;
    [[noreturn]] void Errore(int ragione, std::string_view primo = {}, std::string_view secondo = {},
                             std::string_view terzo = {}) const {
        throw Rifiuto(ragione, {primo, secondo, terzo}, rigaChiave_);
    }
    [[noreturn]] void Errore(std::string inglese, int ragione, std::string_view primo = {},
                             std::string_view secondo = {}, std::string_view terzo = {}) const {
        throw Rifiuto(std::move(inglese), ragione, {primo, secondo, terzo}, rigaChiave_);
    }
    // A number no `cosa` of the current section has.
    [[noreturn]] void NumeroNonValido(const char* cosa, long n) const {
        const std::string numero = std::to_string(n);
        Errore(std::string(cosa) + " " + numero + " is not valid", kRagioneNumeroNonValido, numero, sezione_);
    }
    // A list of the current section that holds fewer than its count line announces (`inglese` says what).
    [[noreturn]] void Troncata(std::string inglese, long annunciati, long tenuti) const {
        Errore(std::move(inglese), kRagioneTroncata, sezione_, std::to_string(annunciati), std::to_string(tenuti));
    }

    // A value of `cosa` refused at `ragione` (`nellaRiga` where the interface names the line's key).
    [[noreturn]] void ValoreRifiutato(int ragione, int nellaRiga, NomeValore cosa) const {
        if (!cosa.nellaRiga) Errore(ragione, cosa.nome);
        Errore(comune::RiempiTesto(comune::TestoLinguaDi(10000, ragione), cosa.nome), nellaRiga, chiaveRiga_, sezione_);
    }
    // Conversions. An empty text reads as 0: the files leave out values that are 0.
    long Intero(std::string_view v, long min, long max, NomeValore cosa) const {
        if (v.find_first_not_of(' ') == std::string_view::npos) return 0;
        const auto r = comune::InteroDecimale(v);
        if (!r) ValoreRifiutato(kRagioneNonIntero, kRagioneNonInteroIn, cosa);
        if (*r < min || *r > max) ValoreRifiutato(kRagioneFuoriIntervallo, kRagioneFuoriIntervalloIn, cosa);
        return static_cast<long>(*r);
    }
    int16_t I16(std::string_view v, NomeValore cosa) const {
        return static_cast<int16_t>(Intero(v, INT16_MIN, INT16_MAX, cosa));
    }
    int32_t I32(std::string_view v, NomeValore cosa) const {
        return static_cast<int32_t>(Intero(v, INT32_MIN, INT32_MAX, cosa));
    }
    int Conteggio(std::string_view v, long max, NomeValore cosa) const {
        return static_cast<int>(Intero(v, 0, max, cosa));
    }
    double Reale(std::string_view v, const char* cosa) const {
        if (v.empty()) return 0;
        double d = 0;
        if (!LeggiReale(v, d)) Errore(kRagioneNonNumero, cosa);
        return d;
    }
    const std::string& Colore(std::string_view v) {
        // A project repeats few colours many times: each is looked up in the palette once, and its text
        // is handed out from there (the map's entries stay where they are). The texts met last are
        // known by their bytes, without reading the number again.
        const bool corto = v.size() < sizeof(ColoreRecente::testo);
        if (corto)
            for (const ColoreRecente& r : coloriRecenti_.voci)
                if (r.colore && r.n == v.size() && (v.empty() || std::memcmp(r.testo, v.data(), v.size()) == 0))
                    return *r.colore;
        const int32_t c = I32(v, NellaRiga("colour"));
        auto it = colori_.find(c);
        if (it == colori_.end()) it = colori_.emplace(c, progetto::ColoreTavolozza(c, 1)).first;
        if (corto) {
            ColoreRecente& r = coloriRecenti_.voci[coloriRecenti_.prossimo++ % coloriRecenti_.voci.size()];
            if (!v.empty()) std::memcpy(r.testo, v.data(), v.size());
            r.n = static_cast<uint8_t>(v.size());
            r.colore = &it->second;
        }
        return it->second;
    }
    void Budget(long n) {
        record_ += n;
        if (record_ > kMaxRecord) Errore(kRagioneTroppiRecord);
    }
    int Lingua(long l) const {
        if (l < 1 || l > nl_) Errore(kRagioneLinguaAssente, std::to_string(l));
        return static_cast<int>(l);
    }
    template <class V>
    void Cresci(V& v, long ub) {
        if (ub > Ub(v)) {
            Budget(ub - Ub(v));
            RedimPreserve(v, static_cast<int>(ub));
        }
    }
    template <class V>
    void Ridimensiona(V& v, long ub) {
        Cresci(v, ub);
        RedimPreserve(v, static_cast<int>(ub));
    }
    template <class V>
    auto& Elem(V& v, long i, const char* cosa) {
        if (i < 0 || i > Ub(v)) {
            const std::string numero = std::to_string(i);
            Errore(std::string(cosa) + " " + numero + " is beyond its list", kRagioneOltreLista, numero, sezione_);
        }
        return v[static_cast<size_t>(i)];
    }
    int Registra(std::string_view immagine) {
        if (lavoro_) return RegistraLocale(immagine);
        // A project repeats its pictures, each kilobytes long: one compared equal with the one met
        // last in its place needs no hash of its own.
        Recente* recente = nullptr;
        if (immagine.size() >= kTestoLungo) {
            recente = &recenti_[ImprontaBreve(immagine)];
            if (recente->testo && recente->rivisto == indiceRivisto_ && *recente->testo == immagine) return recente->numero;
        }
        auto it = indice_.find(immagine);
        if (it == indice_.end()) MisuraImmagine(immagine);
        if (it != indice_.end()) {
            if (recente) *recente = {&it->first, it->second, indiceRivisto_};
            return it->second;
        }
        // The index holds every registered picture, so a miss is a new one.
        auto& reg = m().RegistroImmagini;
        if (reg.empty()) reg.emplace_back();
        if (Ub(reg) >= INT16_MAX) Errore(kRagioneTroppeImmagini);
        Budget(1);
        reg.emplace_back(immagine);
        const int n = Ub(reg);
        const auto nuova = indice_.emplace(immagine, n).first;
        if (recente) *recente = {&nuova->first, n, indiceRivisto_};
        return n;
    }

    // A picture's text must hold exactly the pixels its size states: a longer one would be drawn,
    // printed and compiled past it at any cost the file asks.
    void MisuraImmagine(std::string_view immagine) {
        if (!::parvela::progetto::StringaDellaSuaMisura(immagine, esito_.profilo.Colori()))
            Errore(kRagioneMisuraImmagine, chiaveRiga_, sezione_, std::to_string(immagine.size()));
    }

    int RegistraLocale(std::string_view immagine);

    ModelloProgetto& m() { return esito_.modello; }
    ::parvela::progetto::Lingua& L(int l) { return m().Lingue[static_cast<size_t>(l)]; }

    // Whether a zero byte may stand where this line has its first one.
    bool ZeroAmmesso(std::string_view line) const;
    void Intestazione(std::string_view nome);
    void Riga(std::string_view key, std::string_view value, std::string_view whole);
    void Generale(std::string_view k, std::string_view v);
    void Dimensiona();
    void Seriale(std::string_view k, std::string_view v);
    void PaginaSez(std::string_view k, std::string_view v);
    void Immagini(std::string_view k, std::string_view v);
    void Oggetto(std::string_view k, std::string_view v, bool allarme);
    void VarPagina(std::string_view k, std::string_view v);
    void CommitVariabile();
    void MenuSez(std::string_view k, std::string_view v);
    void PulsantiSez(std::string_view k, std::string_view v);
    void TPulsantiSez(std::string_view k, std::string_view v);
    void StringheSez(std::string_view k, std::string_view v);
    void AllarmiSez(std::string_view k, std::string_view v);
    void PlcSez(std::string_view k, std::string_view v, std::string_view whole);
    void PlcAggiungi(std::vector<int16_t>& lista, size_t max, std::string_view v, const char* cosa);
    void PlcVariabileEsterna(std::string_view k, std::string_view v, bool est);
    void PlcNodo(std::string_view k, std::string_view v);
    void PlcDomotica(std::string_view k, std::string_view v);
    bool PlcBloccoSimboli(std::string_view k, std::string_view v, std::string_view whole);
    bool PlcBloccoIl(std::string_view k, std::string_view v, std::string_view whole);
    void PlcDebug(std::string_view k, std::string_view v);
    void PlcTabellaMovt(std::string_view k, std::string_view v);
    void Elenco(long n);
    void ChiudiElenco();
    void ChiudiOggetti();
    void ChiudiMenu();
    void ContaVoci(long n, int lingue, const char* cosa);
    void SegnaVoce(int lingua, long n);
    void ChiudiVoci();

    const CaricaProfilo& profili_;
    const OpzioniLettura& o_;
    EsitoLettura esito_;
    long record_ = 0;
    // Pictures are looked up by the line's own bytes, without a copy. A picture is kilobytes long and
    // an object line may hold one: long texts are hashed by ImprontaLunga, several times faster.
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return ImprontaTesto(s); }
        size_t operator()(const TestoConImpronta& t) const { return t.impronta; }
    };
    struct Uguale {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const { return a == b; }
        bool operator()(const TestoConImpronta& a, std::string_view b) const { return a.testo == b; }
        bool operator()(std::string_view a, const TestoConImpronta& b) const { return a == b.testo; }
    };
    std::unordered_map<std::string, int, Hash, Uguale> indice_;
    // Counts the changes to the index other than a picture added: numbers looked up before one stay.
    unsigned indiceRivisto_ = 0;
    // Long pictures found or added lately, by ImprontaBreve: each holds while the index has not been
    // changed otherwise since (its entries then stay where they are, with their numbers).
    struct Recente {
        const std::string* testo = nullptr;
        int numero = 0;
        unsigned rivisto = ~0u;
    };
    std::array<Recente, kRecenti> recenti_{};
    // Set on a worker's reader: the section's results go here, not into a model.
    OggettiLetti* lavoro_ = nullptr;
    ImmaginiLocali* immaginiLocali_ = nullptr;
    std::unordered_map<int32_t, std::string> colori_;
    struct ColoreRecente {
        char testo[15];
        uint8_t n = 0;
        const std::string* colore = nullptr;  // none: the entry is free
    };
    // Entries point into this reader's own map: a copy of the reader starts with none.
    struct ColoriRecenti {
        std::array<ColoreRecente, 4> voci{};
        unsigned prossimo = 0;
        ColoriRecenti() = default;
        ColoriRecenti(const ColoriRecenti&) {}
        ColoriRecenti& operator=(const ColoriRecenti&) {
            voci = {};
            prossimo = 0;
            return *this;
        }
    } coloriRecenti_;

    std::string sezione_;
    std::string parola_;  // first five characters of the section name
    // Which reader takes the lines of the current section, told once at its header.
    enum Lettura : uint8_t {
        lNessuna, lGenerale, lSeriale, lPagina, lImmagini, lOggetti, lVarPagina, lMenu, lPulsanti, lTPulsanti,
        lStringhe, lAllarmi, lOggettiAllarme, lPlc
    } lettura_ = lNessuna;
    static Lettura LetturaDi(const std::string& sezione, const std::string& parola);
    long numero_ = 0;
    bool generaleVisto_ = false, dimensionato_ = false, modelloCaricato_ = false, ledAlarmLetto_ = false;
    // The list path a PLC_Dir line gave, and whether the kind of PLC program was read yet: an
    // instruction-list project keeps its own list path, whatever a Ladder_Dir line says.
    bool plcDirLetto_ = false, programmazioneLetta_ = false;
    std::string plcDir_;
    // Whether the save writes this key of the general section for the model and the values read so far.
    bool GeneraleScritta(std::string_view k);
    int nl_ = 0;
    // Counts of the general section, as read.
    std::string cLingue_, cPagine_, cAllarmi_, cAllarmiGraph_, cBit_, cStr_, cObj_, cBitObj_, cCelle_, cSeriali_;
    std::vector<std::string> nomiLingue_;
    std::set<long> viste_[sNumSez];
    long attese_[sNumSez] = {};
    // Section state.
    int contatoreOggetti_ = 0;
    // The line of the current object section's count, 0 when it has none (yet).
    int rigaConteggioOggetti_ = 0;
    // The current object was opened by its Modo line: a blank kind, which has no kind's own lines.
    bool oggettoSenzaTipo_ = false;
    int rigaModo_ = 0;
    int contatoreImmagini_ = 0;
    // The page section being read gave its colour lines.
    bool sfondoLetto_ = false, scrittaLetta_ = false;
    // The values of the page variable being read, by key (the keys are in LetturaPagine.cpp). Each
    // keeps the line it came from.
    struct ValoreVariabile {
        std::string testo;
        int riga = 0;
        bool presente = false;
    };
    static constexpr size_t kNumChiaviVariabile = 36;
    std::array<ValoreVariabile, kNumChiaviVariabile> variabile_;
    // The line that opened the variable being read, 0 when its PWD line closed it.
    int rigaVariabileAperta_ = 0;
    void ChiudiSezioneVariabili();
    // Values taken after their line (the general counts) keep the line they came from, so that a
    // refusal names it and not the line that made them be used.
    std::unordered_map<std::string, int> righeChiavi_;
    int rigaChiave_ = 0;
    // The key of the line being read, for refusals that name their object (valid during the line).
    std::string_view chiaveRiga_;
    // Its value with the blanks that end it, which a text shown on the terminal keeps (valid during the line).
    std::string_view valoreIntero_;
    // The line as read (valid during the line), and the key of the last line of its section the reader
    // took: a line it does not take is kept after that one (see Conserva).
    std::string_view rigaIntera_;
    std::string ultimaPresa_;
    bool presa_ = true;
    // Which of its key's lines the line taken now is, where a section repeats its keys (set by the
    // section's reader, 0 for every other line), and the same of the line taken last.
    size_t voltaRiga_ = 0, voltaPresa_ = 0;
    // Whether the lines read now belong to a section no reader takes, or that a save does not write
    // for this model, kept whole.
    bool sezioneIgnota_ = false;
    // The name the current section's kept lines are filed under: its own, or for a section that
    // repeats (a page's menus) its name and which of them it is.
    std::string nomeConservate_;
    std::unordered_map<long, int> menuLetti_;  // the menu sections read so far, by page
    // Lines of the general section before its model line: whether the save writes them is the model's.
    struct Rimandata {
        std::string dopo, riga, chiave;  // chiave: of a line taken, empty for one of no known kind
    };
    std::vector<Rimandata> rimandate_;
    void Conserva() {
        presa_ = false;
        if (lettura_ == lGenerale && !modelloCaricato_) {
            rimandate_.push_back({ultimaPresa_, std::string(rigaIntera_), {}});
            return;
        }
        m().Conservate.Riga(nomeConservate_, ultimaPresa_, rigaIntera_, voltaPresa_);
    }
    // The same for an object's line: a worker leaves its section to the main thread.
    void ConservaOggetto() {
        if (lavoro_) throw Rinuncia{};
        Conserva();
    }
    // Keeps the line taken now too when the save would not write it for this model.
    void ConservaSeNonScritta(bool scritta) {
        if (!scritta) Conserva();
    }
    int menuPagina_ = -1, menuCorrente_ = 0;
    // The current menu's NumItem line (0: none open) and the items its lines named, by bit.
    int rigaMenu_ = 0;
    unsigned vociMenu_ = 0;
    // The count line of the current string list or touch-key section (0: none open), what it counts,
    // and the entries its lines named, by language and number.
    int rigaVoci_ = 0, lingueVoci_ = 0;
    const char* cosaVoci_ = "";
    long vociAttese_ = 0, vociLette_ = 0;
    std::vector<bool> vociViste_;
    long voceEst_ = 0, voceCan_ = 0, voceNodo_ = 0, voceDomo_ = 0;
    // The entries the current list section's count line announced (-1: none yet), and that line.
    long elencoAtteso_ = -1;
    int rigaElenco_ = 0;
    bool marcaPdo_ = false;
    std::vector<int16_t> filtri_, timer_, contatori_;
    int lineaDebug_ = 0;
    // Address -> its entries in the symbol list, in order; and its lines in the block being read.
    std::unordered_map<std::string, std::vector<size_t>> indiceSimboli_;
    std::unordered_map<std::string, size_t> righeBlocco_;
    int tabella_ = 0;
    enum { nessuno, operandi, commenti } blocco_ = nessuno;
    bool blocchiIl_ = false;
    bool primaNonVuota_ = true, intestazioneVista_ = false, lineEnd_ = false, ultimaEnd_ = false;
    size_t letti_ = 0;  // bytes up to the current line's end
    bool ultimaVuota_ = false, ultimaIntestazione_ = false;
    // Blank lines of the program the project holds, taken as its own; a file of nothing else past
    // these many is not held line by line.
    static constexpr size_t kMaxVuoteLadder = 65536;
    size_t vuoteLadder_ = 0;
    void FineLadder();
    // Blank lines of a section read since its last line: kept where they stood once another line of
    // the section follows them; before a header they are the file's, whose save writes its own.
    size_t vuoteInSospeso_ = 0;
    void ConservaVuote(std::string_view line);
};

// Reads the file open on `fd` from `da`, the start of the header line that sizes the model, to its
// end and then Fine, with `fili` worker threads beside this one; as reading its lines in order
// would, whatever the file holds.
void LeggiInParallelo(Lettore& r, int fd, size_t da, size_t limite, int fili, platform::CrescitaGrande& heap);

// The fields of a value split at every `sep`.
std::vector<std::string_view> Dividi(std::string_view s, char sep);

}  // namespace parvela::progetto::lettura
