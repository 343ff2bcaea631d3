#include "project/CampiAdattati.h"
#include "project/RegoleMacro.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "common/Codifica.h"
#include "common/OffsetLingua.h"
#include "common/Testo.h"
#include "project/FileProgetto.h"
#include "project/TipiGrafici.h"

namespace parvela::progetto {

namespace {

// Longer texts are cut in messages: a damaged file may hold a line of any length.
constexpr size_t kTestoMassimo = 40;

constexpr std::int64_t kByte = 0xFF, kParola = 0xFFFF;
// A word as a terminal's image is read back: signed, so that a received project compiles to the same word.
constexpr std::int64_t kParolaMin = -0x8000;

}  // namespace

const std::vector<CampoAdattato>& CampiOpzioni() {
    // The set-up block: all_scroll and com_delay are one byte, espansioni one byte offered up to
    // 32 expansions, the pipeline words two bytes. The general block: ini_page, ini_delay and
    // alarm_addr two bytes; t_cycle is the cycle-time table's entry, so its index.
    static const std::vector<CampoAdattato> campi = {
        {"allScroll", 0, kByte, [](const DatiProgetto& d) { return d.allScroll; }},
        {"ComDelay", 0, kByte, [](const DatiProgetto& d) { return d.ComDelay; }},
        {"Espansioni", 0, 31, [](const DatiProgetto& d) { return std::to_string(d.Espansioni); }},
        {"pipe_0to1_0", kParolaMin, kParola, [](const DatiProgetto& d) { return d.pipe_0to1_0; }},
        {"pipe_0to1_1", kParolaMin, kParola, [](const DatiProgetto& d) { return d.pipe_0to1_1; }},
        {"pipe_0to1_n", kParolaMin, kParola, [](const DatiProgetto& d) { return d.pipe_0to1_n; }},
        {"pipe_0to1_t", kParolaMin, kParola, [](const DatiProgetto& d) { return d.pipe_0to1_t; }},
        {"pipe_1to0_0", kParolaMin, kParola, [](const DatiProgetto& d) { return d.pipe_1to0_0; }},
        {"pipe_1to0_1", kParolaMin, kParola, [](const DatiProgetto& d) { return d.pipe_1to0_1; }},
        {"pipe_1to0_n", kParolaMin, kParola, [](const DatiProgetto& d) { return d.pipe_1to0_n; }},
        {"pipe_1to0_t", kParolaMin, kParola, [](const DatiProgetto& d) { return d.pipe_1to0_t; }},
        {"iniPage", kParolaMin, kParola, [](const DatiProgetto& d) { return d.iniPage; }},
        {"iniDelay", kParolaMin, kParola, [](const DatiProgetto& d) { return d.iniDelay; }},
        {"TCiclo", 0, 41, [](const DatiProgetto& d) { return d.TCiclo; }},
        {"LocalAlarmAddr", kParolaMin, kParola, [](const DatiProgetto& d) { return d.LocalAlarmAddr; }},
    };
    return campi;
}

const CampoAdattato* CampoOpzione(std::string_view nome) {
    for (const CampoAdattato& c : CampiOpzioni())
        if (nome == c.nome) return &c;
    return nullptr;
}

std::optional<std::int64_t> ValoreCampo(const CampoAdattato& c, std::string_view testo) {
    if (testo.find_first_not_of(' ') == std::string_view::npos) return c.minimo <= 0 && 0 <= c.massimo ? 0 : std::optional<std::int64_t>{};
    const auto v = comune::InteroDecimale(testo);
    if (!v || *v < c.minimo || *v > c.massimo) return std::nullopt;
    return v;
}

std::string DescriviValoreFuoriCampo(const CampoAdattato& c, std::string_view testo) {
    std::string t(testo.substr(0, kTestoMassimo));
    if (testo.size() > kTestoMassimo) t += "...";
    return t + " (" + std::to_string(c.minimo) + " .. " + std::to_string(c.massimo) + ")";
}

std::string DescriviFuoriCampo(const CampoAdattato& c, std::string_view testo) {
    return std::string(c.nome) + " = " + DescriviValoreFuoriCampo(c, testo);
}

std::vector<std::string> OpzioniFuoriCampo(const DatiProgetto& d) {
    std::vector<std::string> r;
    for (const CampoAdattato& c : CampiOpzioni()) {
        const std::string t = c.testo(d);
        if (!ValoreCampo(c, t)) r.push_back(DescriviFuoriCampo(c, t));
    }
    return r;
}

namespace {

// `dove` names the page and the kind of key, in the interface language; the key's number follows.
template <class T>
void ControllaTasti(const std::vector<T>& tasti, const std::string& dove, int numeroFlag, std::vector<std::string>& r) {
    for (size_t k = 1; k < tasti.size(); ++k)
        for (const bool premuto : {true, false}) {
            // Named only when it is wrong: most keys are not.
            const auto tasto = [&] { return dove + " " + std::to_string(k) + ": "; };
            const auto& par = premuto ? tasti[k].ParametriP : tasti[k].ParametriR;
            const std::pair<const CampoAdattato*, const std::string*> campi[] = {
                {&kParametro1Macro, &par[1]}, {&kParametro2Macro, &par[2]}, {&kPlcMacro, &par[4]}};
            bool entrano = true;
            for (const auto& [c, t] : campi)
                if (!ValoreCampo(*c, *t)) {
                    entrano = false;
                    r.push_back(tasto() + comune::DaSingoloByte(DescriviFuoriCampo(*c, *t)));
                }
            if (!entrano) continue;
            const std::string oltre =
                LimiteMacroSuperato(premuto ? tasti[k].MacroP : tasti[k].MacroR, par[1], par[2], numeroFlag);
            if (!oltre.empty()) r.push_back(tasto() + comune::DaSingoloByte(oltre));
        }
}

bool TipoOggetto(const Variabile& v) { return v.tipoVar == "OBJ" || v.tipoVar == "BIT_OBJ"; }
bool TipoBit(const Variabile& v) { return v.tipoVar == "BIT_STR" || v.tipoVar == "BIT_OBJ"; }
bool Sempre(const Variabile&) { return true; }
// The types whose digits byte is the decimals times 32 plus the digits, whatever the model (a GRAPH's
// goes by the terminal model: the compiler checks it).
bool SommaCifre(const Variabile& v) {
    return !TipoOggetto(v) && !TipoStrumento(v.tipoVar) && v.tipoVar != "GRAPH" && v.tipoVar != "GRAPH_GAUSS";
}

// A scaling value as its long is written: rounded half to even, so a fraction is no fault; a value
// no whole number represents keeps its own text and is refused by the check.
std::string TestoScala(double x) {
    const double r = comune::ArrotondaPari(x);
    if (std::isfinite(r) && std::fabs(r) < 1e15) return std::to_string(static_cast<std::int64_t>(r));
    return TestoReale(x);
}
// Dials with CAL set write MaxBitScale into y_1; graphs write their first reference there instead.
bool ScalaStrumento(const Variabile& v) { return TipoStrumento(v.tipoVar) && v.CAL == 1; }

// Names of where a value sits, from the compiler's own texts.
constexpr int kTestoPagina = 9107, kTestoOggetto = 9108, kTestoAllarmeGrafico = 9109, kTestoCella = 9110;
constexpr int kTestoPorta = 9842;
constexpr int kTestoTasto = 1011, kTestoTastoTouch = 9872;

}  // namespace

std::vector<std::string> MacroFuoriCampo(const ModelloProgetto& p, int numeroFlag) {
    std::vector<std::string> r;
    if (p.Lingue.size() < 2) return r;
    const auto& pagine = p.Lingue[1].Pagine;
    for (size_t n = 1; n < pagine.size() && r.size() < 50; ++n) {
        const std::string pagina = std::string(comune::TestoLingua(kTestoPagina)) + " " + std::to_string(n) + ", ";
        ControllaTasti(pagine[n].Pulsanti, pagina + std::string(comune::TestoLingua(kTestoTasto)), numeroFlag, r);
        ControllaTasti(pagine[n].PulsantiGrafici, pagina + std::string(comune::TestoLingua(kTestoTastoTouch)), numeroFlag, r);
    }
    return r;
}

std::string LimiteMacroSuperato(std::string_view macro, std::string_view parametro1, std::string_view parametro2,
                                int numeroFlag) {
    const auto oltre = [](const char* nome, std::string_view testo, std::int64_t massimo) {
        const auto v = ValoreCampo(CampoAdattato{nome, 0, massimo, nullptr}, testo);
        if (v || testo.empty()) return std::string();
        return DescriviFuoriCampo(CampoAdattato{nome, 0, massimo, nullptr}, testo);
    };
    if (numeroFlag >= 0)
        if (const std::int64_t m = MassimoIndirizzoMacro(macro, numeroFlag); m < 0xFFFF)
            if (std::string d = oltre(kParametro1Macro.nome, parametro1, m); !d.empty()) return d;
    if (const std::int64_t m = MassimoValoreMacro(macro); m < 0xFFFF)
        if (std::string d = oltre(kParametro2Macro.nome, parametro2, m); !d.empty()) return d;
    return {};
}

const std::vector<CampoVariabile>& CampiAdattatiVariabile() {
    // digits holds the decimals in its top three bits and the digits below them (objects: the
    // digits alone); sub_index and n_ele_index are one byte each. Dials put their count into digits,
    // graphs, bars and dials theirs into n_ele_index.
    static const std::vector<CampoVariabile> campi = {
        {kIndirizzoVariabile, [](const Variabile& v) { return v.idVariabile; }, Sempre},
        {{"digits (puntoVar * 32 + cifreVar)", 0, kByte, nullptr},
         [](const Variabile& v) { return std::to_string(std::int64_t(v.puntoVar) * 32 + v.cifreVar); }, SommaCifre},
        // Each count on its own as well: a negative one would pass the sum beside a larger other ("-1"
        // decimals and 40 digits sum to 8 digits). A dial writes neither. The decimals have the sum's top
        // three bits; a GRAPH's as well where its model writes the sum.
        {{"cifreVar", 0, kByte, nullptr}, [](const Variabile& v) { return std::to_string(v.cifreVar); },
         [](const Variabile& v) { return !TipoStrumento(v.tipoVar); }},
        {{"puntoVar", 0, 7, nullptr}, [](const Variabile& v) { return std::to_string(v.puntoVar); },
         [](const Variabile& v) { return SommaCifre(v) || v.tipoVar == "GRAPH" || v.tipoVar == "GRAPH_GAUSS"; }},
        {{"indPlc", 0, kByte, nullptr}, [](const Variabile& v) { return std::to_string(v.indPlc); }, Sempre},
        {kIndiceVariabile, [](const Variabile& v) { return v.indIndex; },
         [](const Variabile& v) { return !TipoBit(v) && !TipoGrafico(v.tipoVar); }},
        {{"nEleIndex", 0, kByte, nullptr}, [](const Variabile& v) { return std::to_string(v.nEleIndex); },
         [](const Variabile& v) { return !TipoConNumRef(v.tipoVar); }},
        {{"bitIndex", 0, 15, nullptr}, [](const Variabile& v) { return v.bitIndex; }, TipoBit},
        // Four bytes each, signed for the signed types and unsigned for the hexadecimal ones; a bit
        // type's maximum is always written as 0.
        {kMinimoVariabile, [](const Variabile& v) { return v.minimo; }, Sempre},
        {kMassimoVariabile, [](const Variabile& v) { return v.massimo; }, [](const Variabile& v) { return !TipoBit(v); }},
        // The count of graphs, bars and dials: one byte of digits or n_ele_index, in decimal digits
        // for GRAPH_XY. A dial's scale divisions go into n_ele_index and a numeric size into size_area.
        // (GRAPH and GRAPH_GAUSS write it by the terminal model: the compiler checks those.)
        {{"Num_Ref", 0, kByte, nullptr}, [](const Variabile& v) { return std::to_string(v.Num_Ref); },
         [](const Variabile& v) { return TipoConNumRef(v.tipoVar) && v.tipoVar.rfind("GRAPH", 0) != 0; }},
        {{"Num_Ref", 0, 99, nullptr}, [](const Variabile& v) { return std::to_string(v.Num_Ref); },
         [](const Variabile& v) { return v.tipoVar == "GRAPH_XY"; }},
        {{"Div_AsseY", 0, kByte, nullptr}, [](const Variabile& v) { return std::to_string(v.Div_AsseY); },
         [](const Variabile& v) { return TipoStrumento(v.tipoVar); }},
        {{"size_area (varDim)", 0, kByte, nullptr}, [](const Variabile& v) { return v.varDim; },
         [](const Variabile& v) {
             // A word there (a size name such as NORM) is no number and writes 0, as it always did.
             return TipoStrumento(v.tipoVar) && !v.varDim.empty() && (std::isdigit(static_cast<unsigned char>(v.varDim[0])) || v.varDim[0] == '-');
         }},
        // k_n, k_d, y_0 and y_1: signed longs.
        {kScalaVariabile("sMinENG"), [](const Variabile& v) { return TestoScala(v.sMinENG); }, Sempre},
        {kScalaVariabile("sMaxENG"), [](const Variabile& v) { return TestoScala(v.sMaxENG); }, Sempre},
        {kScalaVariabile("tMinENG"), [](const Variabile& v) { return TestoScala(v.tMinENG); }, Sempre},
        {kScalaVariabile("tMaxENG"), [](const Variabile& v) { return TestoScala(v.tMaxENG); },
         [](const Variabile& v) { return !TipoGrafico(v.tipoVar) && !ScalaStrumento(v); }},
        {kScalaVariabile("MaxBitScale"), [](const Variabile& v) { return TestoScala(v.MaxBitScale); }, ScalaStrumento},
        // Graphs, bars and sliders write their references into y_1 and data_pointer, longs as well.
        {kScalaVariabile("Ref0"), [](const Variabile& v) { return TestoScala(v.Ref0); }, [](const Variabile& v) { return TipoGrafico(v.tipoVar); }},
        {kScalaVariabile("Ref1"), [](const Variabile& v) { return TestoScala(v.Ref1); }, [](const Variabile& v) { return TipoGrafico(v.tipoVar); }},
        // Beside decimals the digits have only the five bits under theirs: more carried into the decimals
        // within a sum that fits (40 digits and 1 decimal went out as 8 digits and 2). A sum past the byte
        // is told by its own line; a string's length without decimals takes the whole byte.
        {{"cifreVar", 0, 31, nullptr}, [](const Variabile& v) { return std::to_string(v.cifreVar); },
         [](const Variabile& v) {
             return SommaCifre(v) && v.puntoVar > 0 && std::int64_t(v.puntoVar) * 32 + v.cifreVar <= kByte;
         }},
    };
    return campi;
}

std::int64_t VociListaOggetti(std::int64_t minimo, std::int64_t massimo) {
    const auto parola = [](std::int64_t x) { return std::int64_t(std::int32_t(std::uint32_t(x))); };
    return std::max<std::int64_t>(0, parola(massimo) - parola(minimo) + 1);
}

std::vector<std::string> VariabileFuoriCampo(const Variabile& v) {
    std::vector<std::string> r;
    if (v.tipoVar.empty()) return r;
    for (const CampoVariabile& c : CampiAdattatiVariabile()) {
        if (!c.scritto(v)) continue;
        const std::string t = c.testo(v);
        if (!ValoreCampo(c.campo, t)) r.push_back(DescriviFuoriCampo(c.campo, t));
    }
    if (TipoOggetto(v)) {
        const auto minimo = ValoreCampo(kMinimoVariabile, v.minimo), massimo = ValoreCampo(kMassimoVariabile, v.massimo);
        const CampoAdattato voci{"max_value - min_value", 0, kVociOggettoMassime, nullptr};
        if (minimo && massimo)
            if (const std::int64_t n = VociListaOggetti(*minimo, *massimo); n > kVociOggettoMassime)
                r.push_back(DescriviFuoriCampo(voci, std::to_string(n)));
    }
    return r;
}

std::string TestoTerminalePorta(const std::string& indTerminale) {
    return comune::Maiuscolo(indTerminale) == "NONE" ? std::string() : indTerminale;
}

const std::vector<CampoPorta>& CampiPorta() {
    static const std::vector<CampoPorta> campi = {
        {kBaudPorta, [](const PortaSeriale& s) { return s.baud; }},
        {kTerminalePorta, [](const PortaSeriale& s) { return TestoTerminalePorta(s.indTerminale); }},
        {kPlcPorta, [](const PortaSeriale& s) { return s.indPlc; }},
        {kNumeroPlcPorta, [](const PortaSeriale& s) { return s.nrPlc; }},
        {kAreaPorta, [](const PortaSeriale& s) { return s.plcArea; }},
    };
    return campi;
}

std::vector<std::string> PortaFuoriCampo(const PortaSeriale& s) {
    std::vector<std::string> r;
    for (const CampoPorta& c : CampiPorta()) {
        const std::string t = c.testo(s);
        if (!ValoreCampo(c.campo, t)) r.push_back(DescriviFuoriCampo(c.campo, t));
    }
    return r;
}

namespace {

bool Funzione(std::string_view t) {
    return t == "RECTA" || t == "CIRCLE" || t == "PIXEL" || t == "LINE" || t == "WINKEY" || t == "ROUNDRECTA" || t == "WINKEYGRID";
}
bool Compilato(std::string_view t) { return Funzione(t) || t == "TEXT" || t == "IMAGE" || t == "VAR" || t == "KEYS"; }

}  // namespace

const std::vector<CampoOggetto>& CampiOggetto() {
    // Drawing functions write their corners (or a circle's centre and radius) as words and a circle's
    // sectors as a byte; text, picture, variable and key positions are words on colour displays and
    // bytes of character cells on monochrome ones, and a key's size the same.
    static const std::vector<CampoOggetto> campi = {
        {{"X", 0, kParola, nullptr}, &FunzioneGrafica::X, Compilato},
        {{"Y", 0, kParola, nullptr}, &FunzioneGrafica::Y, Compilato},
        {{"Attr", 0, kParola, nullptr}, &FunzioneGrafica::Attr,
         [](std::string_view t) { return (Funzione(t) && t != "PIXEL") || t == "KEYS"; }},
        {{"Attr2", 0, kParola, nullptr}, &FunzioneGrafica::Attr2,
         [](std::string_view t) { return (Funzione(t) && t != "PIXEL" && t != "CIRCLE") || t == "KEYS"; }},
        {{"Attr2", 0, kByte, nullptr}, &FunzioneGrafica::Attr2, [](std::string_view t) { return t == "CIRCLE"; }},
    };
    return campi;
}

std::string TestoInteroOggetto(std::string_view testo) {
    const size_t a = testo.find_first_not_of(' '), b = testo.find_last_not_of(' ');
    if (a == std::string_view::npos) return std::string(testo);
    const std::string_view t = testo.substr(a, b - a + 1);
    const size_t punto = t.find('.');
    if (punto == std::string_view::npos) return std::string(testo);
    size_t i = t[0] == '-' || t[0] == '+' ? 1 : 0;
    const auto cifre = [&t](size_t da, size_t fino) {
        for (size_t k = da; k < fino; ++k)
            if (t[k] < '0' || t[k] > '9') return false;
        return true;
    };
    if ((punto - i) + (t.size() - punto - 1) == 0 || !cifre(i, punto) || !cifre(punto + 1, t.size())) return std::string(testo);
    // from_chars: the decimal point whatever the locale.
    double x = 0;
    const std::string_view n = t[0] == '+' ? t.substr(1) : t;
    if (std::from_chars(n.data(), n.data() + n.size(), x, std::chars_format::fixed).ptr != n.data() + n.size())
        return std::string(testo);
    const double r = comune::ArrotondaPari(x);
    if (!std::isfinite(r) || std::fabs(r) >= 1e15) return std::string(testo);
    return std::to_string(static_cast<std::int64_t>(r));
}

std::optional<std::int64_t> ValoreOggetto(const CampoAdattato& c, std::string_view testo) {
    // Whole numbers, nearly all of them, without a copy: every object of a large project is checked as it opens.
    if (testo.find('.') == std::string_view::npos) return ValoreCampo(c, testo);
    return ValoreCampo(c, TestoInteroOggetto(testo));
}

namespace {

// The fields a kind of object writes, a bit each in the order of CampiOggetto.
unsigned CampiScritti(std::string_view tipo) {
    unsigned campi = 0;
    const std::vector<CampoOggetto>& tutti = CampiOggetto();
    for (size_t i = 0; i < tutti.size(); ++i)
        if (tutti[i].scritto(tipo)) campi |= 1u << i;
    return campi;
}

std::vector<std::string> FuoriCampo(const FunzioneGrafica& o, unsigned campi) {
    std::vector<std::string> r;
    const std::vector<CampoOggetto>& tutti = CampiOggetto();
    for (size_t i = 0; i < tutti.size(); ++i) {
        if (!(campi >> i & 1u)) continue;
        const std::string_view t = o.*tutti[i].membro;
        if (!ValoreOggetto(tutti[i].campo, t)) r.push_back(DescriviFuoriCampo(tutti[i].campo, t));
    }
    return r;
}

}  // namespace

std::vector<std::string> OggettoFuoriCampo(const FunzioneGrafica& o) { return FuoriCampo(o, CampiScritti(o.Tipo)); }

std::vector<std::string> OggettiFuoriCampo(const ModelloProgetto& p) {
    std::vector<std::string> r;
    if (Ub(p.Lingue) < 1) return r;
    const Lingua& l1 = p.Lingue[1];
    const std::string oggetto(comune::TestoLingua(kTestoOggetto));
    // A large project has a few kinds among hundreds of thousands of objects: each kind's fields are
    // told once.
    struct Tipi {
        std::vector<std::pair<std::string, unsigned>> visti;
        unsigned Di(std::string_view tipo) {
            for (const auto& [t, campi] : visti)
                if (t == tipo) return campi;
            const unsigned campi = CampiScritti(tipo);
            if (visti.size() < 16) visti.emplace_back(tipo, campi);
            return campi;
        }
    } tipi;
    for (const auto* pagine : {&l1.Pagine, &l1.PagineAllarmi}) {
        const std::string tipo(comune::TestoLingua(pagine == &l1.Pagine ? kTestoPagina : kTestoAllarmeGrafico));
        for (int pg = 1; pg <= Ub(*pagine); ++pg) {
            const auto& oggetti = (*pagine)[size_t(pg)].FunzioniGrafiche;
            for (int m = 1; m <= Ub(oggetti); ++m)
                for (const std::string& f : FuoriCampo(oggetti[size_t(m)], tipi.Di(oggetti[size_t(m)].Tipo)))
                    r.push_back(tipo + " " + std::to_string(pg) + ", " + oggetto + " " + std::to_string(m) + ": " +
                                comune::DaSingoloByte(f));
        }
    }
    return r;
}

std::vector<std::string> ValoriFuoriCampo(const ModelloProgetto& p) {
    std::vector<std::string> r;
    if (Ub(p.Lingue) >= 1) {
        // Variables live in language 1; a variable over several text cells is named at its first cell.
        const Lingua& l1 = p.Lingue[1];
        for (int pg = 1; pg <= Ub(l1.Pagine); ++pg) {
            const std::string& a = l1.Pagine[size_t(pg)].Attributi;
            if (!ValoreCampo(kAttributiPagina, a))
                r.push_back(std::string(comune::TestoLingua(kTestoPagina)) + " " + std::to_string(pg) + ": " +
                            comune::DaSingoloByte(DescriviFuoriCampo(kAttributiPagina, a)));
        }
        for (const auto* pagine : {&l1.Pagine, &l1.PagineAllarmi}) {
            const std::string tipo(comune::TestoLingua(pagine == &l1.Pagine ? kTestoPagina : kTestoAllarmeGrafico));
            for (int pg = 1; pg <= Ub(*pagine); ++pg) {
                const auto& celle = (*pagine)[size_t(pg)].Celle;
                for (int c = 1; c <= Ub(celle); ++c) {
                    const Variabile& v = *celle[size_t(c)].Var;
                    if (v.inizioVariabile != 0 && v.inizioVariabile != c) continue;
                    for (const std::string& f : VariabileFuoriCampo(v))
                        r.push_back(tipo + " " + std::to_string(pg) + ", " + std::string(comune::TestoLingua(kTestoCella)) + " " +
                                    std::to_string(c) + ": " + comune::DaSingoloByte(f));
                }
            }
        }
    }
    for (int k = 1; k <= Ub(p.PorteSeriali); ++k)
        for (const std::string& f : PortaFuoriCampo(p.PorteSeriali[size_t(k)]))
            r.push_back(std::string(comune::TestoLingua(kTestoPorta)) + " COM_" + std::to_string(k - 1) + ": " + comune::DaSingoloByte(f));
    return r;
}

// ---- Graphic menus and touch keys ----

namespace {

constexpr int kTestoMenu = 9870, kTestoVoce = 9871, kTestoFaccia = 9873;
constexpr size_t kPrefissoDati = 5;  // "DATA." before a menu's saved-position address

}  // namespace

std::string TestoPosizioneMenu(const std::string& addrPos) {
    return addrPos.size() > kPrefissoDati ? addrPos.substr(kPrefissoDati) : std::string();
}

std::vector<ValoreMenu> ValoriMenu(const MenuGrafico& m) {
    std::vector<ValoreMenu> r = {{0, &kCursoreMenu, std::to_string(m.CursorShape)},
                                 {0, &kPosizioneMenu, TestoPosizioneMenu(m.AddrPos)}};
    // The source writes as many items as NumItem names, never past the eight the record holds.
    const int voci = std::clamp<int>(m.NumItem, 0, static_cast<int>(m.Voci.size()) - 1);
    for (int i = 1; i <= voci; ++i) {
        const VoceMenu& v = m.Voci[size_t(i)];
        r.push_back({i, &kPlcVoceMenu, v.IndPlc});
        r.push_back({i, &kIndirizzoVoceMenu, v.Address});
        r.push_back({i, &kValoreVoceMenu, std::to_string(v.Value)});
    }
    return r;
}

std::vector<std::string> TastoTouchFuoriCampo(const PulsanteGrafico& t) {
    std::vector<std::string> r;
    if (t.Tipo == "1") return r;
    for (size_t i = 1; i < t.Testi.size(); ++i)
        for (const auto& [c, testo] : {std::pair{&kXTestoTasto, &t.Testi[i].X}, std::pair{&kYTestoTasto, &t.Testi[i].Y}})
            if (!ValoreCampo(*c, *testo))
                r.push_back(std::string(comune::TestoLingua(kTestoFaccia)) + " " + std::to_string(i) + ": " +
                            comune::DaSingoloByte(DescriviFuoriCampo(*c, *testo)));
    return r;
}

std::vector<std::string> MenuTastiFuoriCampo(const ModelloProgetto& p) {
    std::vector<std::string> r;
    if (Ub(p.Lingue) < 1) return r;
    // Menus and key faces compile from language 1: the other languages hold only their texts.
    const auto& pagine = p.Lingue[1].Pagine;
    for (int pg = 1; pg <= Ub(pagine); ++pg) {
        const Pagina& pagina = pagine[size_t(pg)];
        const std::string dove = std::string(comune::TestoLingua(kTestoPagina)) + " " + std::to_string(pg) + ", ";
        for (int m = 1; m <= Ub(pagina.MenuGrafici); ++m)
            for (const ValoreMenu& v : ValoriMenu(pagina.MenuGrafici[size_t(m)]))
                if (!ValoreCampo(*v.campo, v.testo))
                    r.push_back(dove + std::string(comune::TestoLingua(kTestoMenu)) + " " + std::to_string(m) +
                                (v.voce ? ", " + std::string(comune::TestoLingua(kTestoVoce)) + " " + std::to_string(v.voce) : std::string()) +
                                ": " + comune::DaSingoloByte(DescriviFuoriCampo(*v.campo, v.testo)));
        for (int k = 1; k <= Ub(pagina.PulsantiGrafici); ++k)
            for (const std::string& f : TastoTouchFuoriCampo(pagina.PulsantiGrafici[size_t(k)]))
                r.push_back(dove + std::string(comune::TestoLingua(kTestoTastoTouch)) + " " + std::to_string(k) + ", " + f);
    }
    return r;
}

}  // namespace parvela::progetto
