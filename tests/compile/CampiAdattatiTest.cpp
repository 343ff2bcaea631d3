// Every project option the compiler fits into a field reaches the image as the value shown, or the
// compile stops naming the option, the text as written and the range.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <optional>
#include <stdexcept>

#include "Fixture.h"
#include "common/OffsetLingua.h"
#include "common/StatoComune.h"
#include "common/Testo.h"
#include "compile/TabelleS20.h"
#include "compile/asm/PagineAseg.h"
#include "platform/MessageSink.h"
#include "project/CasiCampi.h"

namespace cm = parvela::compile;
namespace pg = parvela::progetto;

namespace {

// Sets an option from its text; false when the project cannot hold that text (Espansioni is a
// number in the project, so a text that is not one never reaches the compiler).
bool Imposta(pg::DatiProgetto& d, const std::string& nome, const std::string& testo) {
    static const std::map<std::string, std::string pg::DatiProgetto::*> membri = {
        {"allScroll", &pg::DatiProgetto::allScroll},     {"ComDelay", &pg::DatiProgetto::ComDelay},
        {"pipe_0to1_0", &pg::DatiProgetto::pipe_0to1_0}, {"pipe_0to1_1", &pg::DatiProgetto::pipe_0to1_1},
        {"pipe_0to1_n", &pg::DatiProgetto::pipe_0to1_n}, {"pipe_0to1_t", &pg::DatiProgetto::pipe_0to1_t},
        {"pipe_1to0_0", &pg::DatiProgetto::pipe_1to0_0}, {"pipe_1to0_1", &pg::DatiProgetto::pipe_1to0_1},
        {"pipe_1to0_n", &pg::DatiProgetto::pipe_1to0_n}, {"pipe_1to0_t", &pg::DatiProgetto::pipe_1to0_t},
        {"iniPage", &pg::DatiProgetto::iniPage},         {"iniDelay", &pg::DatiProgetto::iniDelay},
        {"TCiclo", &pg::DatiProgetto::TCiclo},           {"LocalAlarmAddr", &pg::DatiProgetto::LocalAlarmAddr}};
    if (nome == "Espansioni") {
        const auto v = parvela::comune::InteroDecimale(testo);
        if (!v || *v < INT16_MIN || *v > INT16_MAX) return false;
        d.Espansioni = static_cast<std::int16_t>(*v);
        return true;
    }
    d.*membri.at(nome) = testo;
    return true;
}

// Where each option lies in the compiled blocks: the set-up block or the general block, offset and width.
struct Posto {
    bool generale;
    size_t offset, larghezza;
};

Posto PostoDi(const std::string& nome) {
    static const std::map<std::string, Posto> posti = {
        {"allScroll", {false, 7, 1}},    {"ComDelay", {false, 8, 1}},     {"Espansioni", {false, 9, 1}},
        {"pipe_0to1_0", {false, 10, 2}}, {"pipe_0to1_1", {false, 12, 2}}, {"pipe_0to1_n", {false, 14, 2}},
        {"pipe_0to1_t", {false, 16, 2}}, {"pipe_1to0_0", {false, 18, 2}}, {"pipe_1to0_1", {false, 20, 2}},
        {"pipe_1to0_n", {false, 22, 2}}, {"pipe_1to0_t", {false, 24, 2}}, {"iniPage", {true, 0, 2}},
        {"iniDelay", {true, 2, 2}},      {"TCiclo", {true, 10, 2}},       {"LocalAlarmAddr", {true, 12, 2}}};
    return posti.at(nome);
}

std::int64_t Leggi(const std::vector<std::uint8_t>& b, Posto p) {
    std::int64_t v = 0;
    for (size_t i = 0; i < p.larghezza; ++i) v = v * 256 + b.at(p.offset + i);
    return v;
}

}  // namespace

TEST(FittedOptions, CompileCarriesTheValueShownOrStopsNamingIt) {
    fixture::Cartella dir;
    for (const pg::CampoAdattato& campo : pg::CampiOpzioni()) {
        for (const parvela::test::CasoCampo& k : parvela::test::CasiCampo(campo)) {
            SCOPED_TRACE(std::string(campo.nome) + " = \"" + k.testo + "\"");
            cm::ContestoS20 c;
            // The cycle time reaches the image only with a PLC; the alarm address only without.
            auto p = std::string(campo.nome) == "TCiclo" ? fixture::ConPlc(c) : fixture::TestoMinimo(c);
            if (!Imposta(p.Dati, campo.nome, k.testo)) continue;
            parvela::platform::RecordingMessageSink sink;
            const bool ok = cm::CompilaPagine(p, c);
            ASSERT_EQ(ok, k.valore.has_value());
            if (!ok) {
                ASSERT_EQ(sink.messaggi.size(), 1u);
                EXPECT_EQ(sink.messaggi[0].idTesto, cm::Msg::OpzioneFuoriCampo);
                EXPECT_NE(sink.messaggi[0].testo.find(std::string(campo.nome) + " = " + k.testo + " (" +
                                                      std::to_string(campo.minimo) + " .. " +
                                                      std::to_string(campo.massimo) + ")"),
                          std::string::npos)
                    << sink.messaggi[0].testo;
                EXPECT_FALSE(cm::Compilato().riuscito);
                continue;
            }
            EXPECT_TRUE(sink.messaggi.empty());
            const Posto posto = PostoDi(campo.nome);
            const auto& blocco = posto.generale ? cm::Compilato().generali.byte : cm::Compilato().setup.byte;
            const std::int64_t atteso = std::string(campo.nome) == "TCiclo" ? cm::TempoCiclo(int(*k.valore)) : *k.valore;
            // A negative word is its two's complement, as the terminal's image is read back.
            EXPECT_EQ(Leggi(blocco, posto), atteso & ((std::int64_t(1) << (8 * posto.larghezza)) - 1));
        }
    }
}

// A PLC image has no room for the alarm address, but the page source shows it: the value checked,
// never the leftmost digits of a larger one.
TEST(FittedOptions, PageSourceOfAPlcImageShowsTheCheckedAlarmAddress) {
    fixture::Cartella dir;
    parvela::platform::RecordingMessageSink sink;
    cm::ContestoS20 c;
    auto p = fixture::ConPlc(c);
    p.Dati.LocalAlarmAddr = "65535";
    ASSERT_TRUE(cm::CompilaPagine(p, c));
    const std::string testo = parvela::compile::TestoPageAsm(p, cm::Compilato(), c.terminale, "01.01.2026");
    EXPECT_NE(testo.find("alarm_addr      DC.W    65535\r\n"), std::string::npos);
    p.Dati.LocalAlarmAddr = "70000";
    EXPECT_FALSE(cm::CompilaPagine(p, c));
}

namespace {

std::string Esa(std::int64_t v, int cifre) {
    char s[24];
    std::snprintf(s, sizeof s, "%0*llX", cifre, static_cast<unsigned long long>(v) & ((1ULL << (4 * cifre)) - 1));
    return s;
}

const cm::S20Macro* MacroDelTasto(const std::string& tasto) {
    for (const auto& m : cm::Compilato().s20.Pagine.at(0).ListaMacroP)
        if (m.NomeTasto == tasto) return &m;
    return nullptr;
}

// The first face text of the first text-face touch key of the first page.
const cm::TestoTouch& PrimaFaccia() {
    for (const auto& t : cm::Compilato().s20.Pagine.at(0).PulsantiTouch)
        if (!t.TestiTouch.empty()) return t.TestiTouch.at(0).at(0);
    throw std::runtime_error("no text-face key");
}

}  // namespace

// The fitted values of pages, variables and key macros: the record carries the value shown, or the
// compile stops naming the page, the object, the value as written and the range.
TEST(FittedValues, VariablesAndKeyMacrosCarryTheValueShownOrStopNamingIt) {
    fixture::Cartella dir;
    using Costruttore = pg::ModelloProgetto (*)(cm::ContestoS20&);
    struct Luogo {
        const char* nome;
        const pg::CampoAdattato* campo;
        Costruttore costruisci;
        void (*imposta)(pg::ModelloProgetto&, const std::string&);
        std::string (*compilato)();
        int cifre;
    };
    const Luogo luoghi[] = {
        {"variable address", &pg::kIndirizzoVariabile, fixture::GraficoMono,
         [](pg::ModelloProgetto& p, const std::string& t) { p.Lingue[1].Pagine[1].Celle[1].Var.Modifica().idVariabile = t; },
         [] { return cm::Compilato().s20.Variabili.at(1).IdVar; }, 4},
        {"variable index", &pg::kIndiceVariabile, fixture::GraficoMono,
         [](pg::ModelloProgetto& p, const std::string& t) { p.Lingue[1].Pagine[1].Celle[1].Var.Modifica().indIndex = t; },
         [] { return cm::Compilato().s20.Variabili.at(1).MascheraIndice; }, 4},
        {"key parameter 1", &pg::kParametro1Macro, fixture::TestoCompleto,
         [](pg::ModelloProgetto& p, const std::string& t) { p.Lingue[1].Pagine[1].Pulsanti[2].ParametriP[1] = t; },
         [] { return MacroDelTasto("E")->Par1; }, 4},
        {"key parameter 2", &pg::kParametro2Macro, fixture::TestoCompleto,
         [](pg::ModelloProgetto& p, const std::string& t) { p.Lingue[1].Pagine[1].Pulsanti[2].ParametriP[2] = t; },
         [] { return MacroDelTasto("E")->Par2; }, 4},
        {"key PLC", &pg::kPlcMacro, fixture::TestoCompleto,
         [](pg::ModelloProgetto& p, const std::string& t) { p.Lingue[1].Pagine[1].Pulsanti[2].ParametriP[4] = t; },
         [] { return MacroDelTasto("E")->PlcMacro; }, 2},
        {"text page options", &pg::kAttributiPagina, fixture::TestoCompleto,
         [](pg::ModelloProgetto& p, const std::string& t) { p.Lingue[1].Pagine[1].Attributi = t; },
         [] { return cm::Compilato().s20.Pagine.at(0).Opzioni; }, 4},
        {"graphic page options", &pg::kAttributiPagina, fixture::GraficoMono,
         [](pg::ModelloProgetto& p, const std::string& t) { p.Lingue[1].Pagine[1].Attributi = t; },
         [] { return cm::Compilato().s20.Pagine.at(0).Opzioni; }, 4},
        {"touch key parameter 1", &pg::kParametro1Macro, fixture::GraficoMono,
         [](pg::ModelloProgetto& p, const std::string& t) { p.Lingue[1].Pagine[1].PulsantiGrafici[1].ParametriP[1] = t; },
         [] { return std::string(cm::Compilato().s20.Pagine.at(0).PulsantiTouch.at(0).Par1P); }, 4},
        {"touch key face x", &pg::kXTestoTasto, fixture::GraficoMono,
         [](pg::ModelloProgetto& p, const std::string& t) { p.Lingue[1].Pagine[1].PulsantiGrafici[2].Testi[1].X = t; },
         [] { return std::string(PrimaFaccia().X); }, 2},
        {"touch key face y", &pg::kYTestoTasto, fixture::GraficoColori,
         [](pg::ModelloProgetto& p, const std::string& t) { p.Lingue[1].Pagine[1].PulsantiGrafici[1].Testi[1].Y = t; },
         [] { return std::string(PrimaFaccia().Y); }, 2},
        // The font kept only its last two digits ("300" went out as 2C).
        {"touch key face font", &pg::kFontTestoTasto, fixture::GraficoColori,
         [](pg::ModelloProgetto& p, const std::string& t) { p.Lingue[1].Pagine[1].PulsantiGrafici[1].Testi[1].Font = t; },
         [] { return std::string(PrimaFaccia().Font); }, 2},
    };
    for (const Luogo& l : luoghi) {
        for (const parvela::test::CasoCampo& k : parvela::test::CasiCampo(*l.campo)) {
            SCOPED_TRACE(std::string(l.nome) + " = \"" + k.testo + "\"");
            cm::ContestoS20 c;
            auto p = l.costruisci(c);
            l.imposta(p, k.testo);
            parvela::platform::RecordingMessageSink sink;
            const bool ok = cm::CompilaPagine(p, c);
            ASSERT_EQ(ok, k.valore.has_value());
            if (!ok) {
                ASSERT_EQ(sink.messaggi.size(), 1u);
                EXPECT_EQ(sink.messaggi[0].idTesto, cm::Msg::FuoriCampo);
                const std::string& testo = sink.messaggi[0].testo;
                // After where it is: the page and the object or cell.
                EXPECT_NE(testo.find(": " + pg::DescriviFuoriCampo(*l.campo, k.testo)), std::string::npos) << testo;
                continue;
            }
            // A PLC address of 0 or none takes the port's: nothing to compare with the text.
            if (l.campo == &pg::kPlcMacro && *k.valore == 0) continue;
            EXPECT_EQ(l.compilato(), Esa(*k.valore, l.cifre));
        }
    }
}

namespace {

// Sets a number field of the project from its text; false when the field's type cannot hold it.
bool Intero16(std::int16_t& campo, const std::string& testo) {
    const auto v = parvela::comune::InteroDecimale(testo);
    if (testo.empty() || !v || *v < INT16_MIN || *v > INT16_MAX) return false;
    campo = static_cast<std::int16_t>(*v);
    return true;
}

pg::Variabile& Var1(pg::ModelloProgetto& p) { return p.Lingue[1].Pagine[1].Celle[1].Var.Modifica(); }

// Compiles the pages: nothing when they compile, else the text of the one out-of-field message.
std::optional<std::string> RifiutoCompilando(pg::ModelloProgetto& p, cm::ContestoS20& c) {
    parvela::platform::RecordingMessageSink sink;
    if (cm::CompilaPagine(p, c)) return std::nullopt;
    EXPECT_EQ(sink.messaggi.size(), 1u);
    if (sink.messaggi.empty()) return std::string();
    EXPECT_EQ(sink.messaggi[0].idTesto, cm::Msg::FuoriCampo);
    return sink.messaggi[0].testo;
}

}  // namespace

// The one-byte and word fields of a variable record and of a port block that used to be cut to
// their leftmost digits: every value of the table either reaches the record as shown or stops the
// compile naming where it is, the value as written and the range.
TEST(FittedValues, VariableRecordAndPortFieldsCarryTheValueShownOrStopNamingIt) {
    fixture::Cartella dir;
    struct Luogo {
        const char* nome;
        const pg::CampoAdattato& campo;
        const char* tipo;  // of the variable on the page
        bool (*imposta)(pg::ModelloProgetto&, const std::string&);
        bool porta;        // in the first port block rather than the first variable record
        size_t offset, larghezza;
    };
    const pg::CampoAdattato& digits = pg::CampiAdattatiVariabile().at(1).campo;
    const pg::CampoAdattato& oggetto = pg::CampiAdattatiVariabile().at(2).campo;  // cifreVar alone
    const pg::CampoAdattato& sub = pg::CampiAdattatiVariabile().at(4).campo;
    const pg::CampoAdattato& nEle = pg::CampiAdattatiVariabile().at(6).campo;
    const pg::CampoAdattato& bit = pg::CampiAdattatiVariabile().at(7).campo;
    // The counts, divisions and sizes of graphs, bars and dials, one byte each.
    const pg::CampoAdattato conteggio{"Num_Ref", 0, 0xFF, nullptr}, divisioni{"Div_AsseY", 0, 0xFF, nullptr},
        area{"size_area (varDim)", 0, 0xFF, nullptr};
    ASSERT_EQ(std::string(sub.nome), "indPlc");
    ASSERT_EQ(std::string(nEle.nome), "nEleIndex");
    ASSERT_EQ(std::string(bit.nome), "bitIndex");
    const Luogo luoghi[] = {
        {"digits", digits, "INT",
         [](pg::ModelloProgetto& p, const std::string& t) { Var1(p).puntoVar = 0; return Intero16(Var1(p).cifreVar, t); }, false, 2, 1},
        {"object digits", oggetto, "OBJ",
         [](pg::ModelloProgetto& p, const std::string& t) { return Intero16(Var1(p).cifreVar, t); }, false, 2, 1},
        {"sub_index", sub, "INT", [](pg::ModelloProgetto& p, const std::string& t) { return Intero16(Var1(p).indPlc, t); }, false, 5, 1},
        {"n_ele_index", nEle, "INT",
         [](pg::ModelloProgetto& p, const std::string& t) { return Intero16(Var1(p).nEleIndex, t); }, false, 38, 1},
        {"bit index", bit, "BIT_STR",
         [](pg::ModelloProgetto& p, const std::string& t) { Var1(p).bitIndex = t; return true; }, false, 36, 2},
        {"bar digits", digits, "H_ISTO",
         [](pg::ModelloProgetto& p, const std::string& t) { Var1(p).puntoVar = 0; return Intero16(Var1(p).cifreVar, t); }, false, 2, 1},
        // A graph's update time is checked on its own before the sum, which its model decides.
        {"graph digits", oggetto, "GRAPH",
         [](pg::ModelloProgetto& p, const std::string& t) { Var1(p).puntoVar = 0; return Intero16(Var1(p).cifreVar, t); }, false, 2, 1},
        {"dial count", conteggio, "TACHI", [](pg::ModelloProgetto& p, const std::string& t) { return Intero16(Var1(p).Num_Ref, t); }, false, 2, 1},
        {"bar count", conteggio, "V_ISTO", [](pg::ModelloProgetto& p, const std::string& t) { return Intero16(Var1(p).Num_Ref, t); }, false, 38, 1},
        {"graph count", conteggio, "GRAPH", [](pg::ModelloProgetto& p, const std::string& t) { return Intero16(Var1(p).Num_Ref, t); }, false, 38, 1},
        {"dial divisions", divisioni, "TACHI", [](pg::ModelloProgetto& p, const std::string& t) { return Intero16(Var1(p).Div_AsseY, t); }, false, 38, 1},
        {"dial size_area", area, "TACHI", [](pg::ModelloProgetto& p, const std::string& t) {
             // A word is a size name, not a number (an empty one writes 0).
             if (!t.empty() && !std::isdigit(static_cast<unsigned char>(t[0])) && t[0] != '-') return false;
             Var1(p).varDim = t;
             return true;
         }, false, 4, 1},
        {"minimum", pg::kMinimoVariabile, "INT",
         [](pg::ModelloProgetto& p, const std::string& t) { Var1(p).minimo = t; return true; }, false, 8, 4},
        {"hexadecimal maximum", pg::kMassimoVariabile, "HEXA",
         [](pg::ModelloProgetto& p, const std::string& t) { Var1(p).massimo = t; return true; }, false, 12, 4},
        {"baud", pg::kBaudPorta, "INT",
         [](pg::ModelloProgetto& p, const std::string& t) { p.PorteSeriali[1].baud = t; return true; }, true, 1, 4},
        {"n_plc", pg::kNumeroPlcPorta, "INT",
         [](pg::ModelloProgetto& p, const std::string& t) { p.PorteSeriali[1].nrPlc = t; return true; }, true, 10, 1},
        {"nu_addr", pg::kTerminalePorta, "INT",
         [](pg::ModelloProgetto& p, const std::string& t) { p.PorteSeriali[1].indTerminale = t; return true; }, true, 8, 1},
        {"plc_addr", pg::kPlcPorta, "INT",
         [](pg::ModelloProgetto& p, const std::string& t) { p.PorteSeriali[1].indPlc = t; return true; }, true, 9, 1},
        {"rd_area", pg::kAreaPorta, "INT",
         [](pg::ModelloProgetto& p, const std::string& t) { p.PorteSeriali[1].plcArea = t; return true; }, true, 11, 2},
    };
    for (const Luogo& l : luoghi) {
        for (const parvela::test::CasoCampo& k : parvela::test::CasiCampo(l.campo)) {
            SCOPED_TRACE(std::string(l.nome) + " = \"" + k.testo + "\"");
            cm::ContestoS20 c;
            auto p = fixture::GraficoMono(c);
            Var1(p).tipoVar = l.tipo;
            if (!l.imposta(p, k.testo)) continue;
            const std::optional<std::string> rifiuto = RifiutoCompilando(p, c);
            ASSERT_EQ(!rifiuto, k.valore.has_value()) << rifiuto.value_or("");
            if (rifiuto) {
                const std::string& testo = *rifiuto;
                // Where it is first: the port, or the page and the object.
                EXPECT_NE(testo.find(l.porta ? "COM_0" : "1"), std::string::npos) << testo;
                EXPECT_NE(testo.find(": " + pg::DescriviFuoriCampo(l.campo, k.testo)), std::string::npos) << testo;
                continue;
            }
            const std::vector<std::uint8_t>& b =
                l.porta ? cm::Compilato().porta[0].byte : fixture::Elemento(cm::TipoElemento::Variabile, 1)->byte;
            const std::int64_t atteso = l.campo.nome == bit.nome ? std::int64_t(1) << *k.valore : *k.valore;
            EXPECT_EQ(fixture::Hex(b, l.offset, l.larghezza), Esa(atteso, int(2 * l.larghezza)));
        }
    }
}

// The data and stop bits of a port go out as the digits of their text, two of them: a longer number
// stops the compile naming the port, where its last digits were dropped and the terminal set up its
// line with other bits than the project holds.
TEST(FittedValues, PortBitsGoOutAsWrittenOrStopNamingThePort) {
    fixture::Cartella dir;
    struct Caso {
        const char* bits;
        const char* stops;
        const char* atteso;  // bytes 5 (bits) and 7 (stop) of the block; null: refused
        const char* rifiuto;
    };
    const Caso casi[] = {
        {"7", "1", "0701", nullptr},
        {" 8 ", "2", "0802", nullptr},
        {"", "", "0800", nullptr},        // no data bits given: 8; no stop bits: 0
        {"seven", "1", "0801", nullptr},  // not a number: 8, as the project has always read it
        {"100", "1", nullptr, "COM_0: bits = 100 (0 .. 99)"},
        {"007", "1", nullptr, "COM_0: bits = 007 (0 .. 99)"},
        {"8", "123", nullptr, "COM_0: stops = 123 (0 .. 99)"},
        {"8", "1A", nullptr, "COM_0: stops = 1A (0 .. 99)"},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(std::string("bits \"") + k.bits + "\", stops \"" + k.stops + "\"");
        cm::ContestoS20 c;
        auto p = fixture::GraficoMono(c);
        p.PorteSeriali[1].bits = k.bits;
        p.PorteSeriali[1].stops = k.stops;
        const std::optional<std::string> rifiuto = RifiutoCompilando(p, c);
        if (!k.atteso) {
            ASSERT_TRUE(rifiuto);
            EXPECT_NE(rifiuto->find(k.rifiuto), std::string::npos) << *rifiuto;
            continue;
        }
        ASSERT_FALSE(rifiuto) << *rifiuto;
        const auto& b = cm::Compilato().porta[0].byte;
        EXPECT_EQ(fixture::Hex(b, 5, 1) + fixture::Hex(b, 7, 1), k.atteso);
    }
}

// A key macro the firmware constants do not define stops the compile naming it, for a physical key
// and a touch key alike, instead of going out as code 0 (no macro).
TEST(FittedValues, KeyMacroUnknownToTheConstantsStopsTheCompile) {
    fixture::Cartella dir;
    using Costruttore = pg::ModelloProgetto (*)(cm::ContestoS20&);
    const std::pair<Costruttore, void (*)(pg::ModelloProgetto&)> casi[] = {
        {fixture::TestoCompleto, [](pg::ModelloProgetto& p) { p.Lingue[1].Pagine[1].Pulsanti[2].MacroR = "MAC_NOWHERE"; }},
        {fixture::GraficoMono, [](pg::ModelloProgetto& p) { p.Lingue[1].Pagine[1].PulsantiGrafici[1].MacroP = "MAC_NOWHERE"; }},
    };
    for (const auto& [costruisci, imposta] : casi) {
        cm::ContestoS20 c;
        auto p = costruisci(c);
        ASSERT_TRUE(cm::CompilaPagine(p, c));
        imposta(p);
        parvela::platform::RecordingMessageSink sink;
        EXPECT_FALSE(cm::CompilaPagine(p, c));
        ASSERT_EQ(sink.messaggi.size(), 1u);
        EXPECT_EQ(sink.messaggi[0].idTesto, cm::Msg::MacroSconosciuta);
        EXPECT_NE(sink.messaggi[0].testo.find("MAC_NOWHERE"), std::string::npos) << sink.messaggi[0].testo;
    }
}

// A key macro's port that the firmware constants do not name used to go out as port 0 (a touch key) or
// as the main port (a physical key): the compile stops naming the key, the parameter and the name.
TEST(FittedValues, KeyMacroPortUnknownToTheConstantsStopsTheCompile) {
    fixture::Cartella dir;
    using Costruttore = pg::ModelloProgetto (*)(cm::ContestoS20&);
    const std::pair<Costruttore, std::string& (*)(pg::ModelloProgetto&)> casi[] = {
        {fixture::TestoCompleto, [](pg::ModelloProgetto& p) -> std::string& { return p.Lingue[1].Pagine[1].Pulsanti[2].ParametriP[3]; }},
        {fixture::GraficoMono, [](pg::ModelloProgetto& p) -> std::string& { return p.Lingue[1].Pagine[1].PulsantiGrafici[1].ParametriP[3]; }},
    };
    for (const auto& [costruisci, porta] : casi) {
        cm::ContestoS20 c;
        auto p = costruisci(c);
        for (const char* buona : {"COM_0", "INTERNAL", ""}) {
            porta(p) = buona;
            ASSERT_TRUE(cm::CompilaPagine(p, c)) << buona;
        }
        porta(p) = "COM_9";
        parvela::platform::RecordingMessageSink sink;
        EXPECT_FALSE(cm::CompilaPagine(p, c));
        ASSERT_EQ(sink.messaggi.size(), 1u);
        EXPECT_EQ(sink.messaggi[0].idTesto, cm::Msg::FuoriCampo);
        EXPECT_NE(sink.messaggi[0].testo.find(": Parametri(3) = COM_9"), std::string::npos) << sink.messaggi[0].testo;
    }
}

// The scaling longs of a variable record (k_n, k_d, y_0, y_1) used to be clamped to 32 bits: a value
// past them now stops the compile naming it, a fraction is still rounded half to even; a dial with CAL
// writes MaxBitScale into y_1, and a bar its references into y_1 and data_pointer, under the same rule.
TEST(FittedValues, VariableScalingCarriesTheValueShownOrStopsNamingIt) {
    fixture::Cartella dir;
    struct Luogo {
        const char* nome;
        double pg::Variabile::*membro;
        const char* tipo;
        size_t offset;
    };
    const Luogo luoghi[] = {
        {"sMinENG", &pg::Variabile::sMinENG, "INT", 16},
        {"sMaxENG", &pg::Variabile::sMaxENG, "INT", 20},
        {"tMinENG", &pg::Variabile::tMinENG, "INT", 24},
        {"tMaxENG", &pg::Variabile::tMaxENG, "INT", 28},
        {"MaxBitScale", &pg::Variabile::MaxBitScale, "TACHI", 28},
        {"Ref0", &pg::Variabile::Ref0, "V_ISTO", 28},
        {"Ref1", &pg::Variabile::Ref1, "V_ISTO", 32},
    };
    struct Caso {
        double valore;
        const char* atteso;  // the long in the record; null when the compile is refused
        const char* testo;   // the value as the message gives it
    };
    const Caso casi[] = {
        {2.5, "00000002", ""},
        {-2147483648.0, "80000000", ""},
        {2147483647.0, "7FFFFFFF", ""},
        {2147483647.4, "7FFFFFFF", ""},
        {-1.0, "FFFFFFFF", ""},
        {2147483648.0, nullptr, "2147483648"},
        {-2147483649.0, nullptr, "-2147483649"},
        {4294967295.0, nullptr, "4294967295"},
        {1e300, nullptr, "1E+300"},
    };
    for (const Luogo& l : luoghi) {
        for (const Caso& k : casi) {
            SCOPED_TRACE(std::string(l.nome) + " = " + std::to_string(k.valore));
            cm::ContestoS20 c;
            auto p = fixture::GraficoMono(c);
            pg::Variabile& v = Var1(p);
            v.tipoVar = l.tipo;
            if (std::string(l.tipo) == "TACHI") v.CAL = 1;
            v.*l.membro = k.valore;
            parvela::platform::RecordingMessageSink sink;
            const bool ok = cm::CompilaPagine(p, c);
            ASSERT_EQ(ok, k.atteso != nullptr) << (sink.messaggi.empty() ? "" : sink.messaggi[0].testo);
            if (!ok) {
                ASSERT_EQ(sink.messaggi.size(), 1u);
                EXPECT_EQ(sink.messaggi[0].idTesto, cm::Msg::FuoriCampo);
                EXPECT_NE(sink.messaggi[0].testo.find(std::string(": ") + l.nome + " = " + k.testo +
                                                      " (-2147483648 .. 2147483647)"),
                          std::string::npos)
                    << sink.messaggi[0].testo;
                continue;
            }
            EXPECT_EQ(fixture::Hex(fixture::Elemento(cm::TipoElemento::Variabile, 1)->byte, l.offset, 4), k.atteso);
        }
    }
}

// A graph's size in cells and its count with a PLC (decimal digits) used to be cut to their leftmost
// digits; each stops the compile naming the value and its range.
TEST(FittedValues, GraphCellsAndPlcCountStopTheCompileNamingThem) {
    fixture::Cartella dir;
    using Costruttore = pg::ModelloProgetto (*)(cm::ContestoS20&);
    struct Caso {
        const char* nome;
        Costruttore costruisci;
        void (*imposta)(pg::Variabile&);
        const char* atteso;  // null: compiles
    };
    const Costruttore conPlc = [](cm::ContestoS20& c) {
        auto p = fixture::GraficoMono(c);
        c.terminale.PlcPresente = true;
        return p;
    };
    const Caso casi[] = {
        {"cells in range", fixture::GraficoMono, [](pg::Variabile& v) { v.bitIndex = "64"; v.tMaxENG = 40; }, nullptr},
        {"X cells", fixture::GraficoMono, [](pg::Variabile& v) { v.bitIndex = "100000"; }, "X cells (bitIndex / cell width) = "},
        {"Y cells", fixture::GraficoMono, [](pg::Variabile& v) { v.tMaxENG = 1e6; }, "Y cells (tMaxENG / cell height) = "},
        {"PLC count in range", conPlc, [](pg::Variabile& v) { v.Num_Ref = 99; }, nullptr},
        {"PLC count", conPlc, [](pg::Variabile& v) { v.Num_Ref = 100; }, "Num_Ref = 100 (0 .. 99)"},
        {"PLC graph size", conPlc, [](pg::Variabile& v) { v.varDim = "16"; }, "size_area (varDim) = 16 (0 .. 15)"},
        // Texts that are no number were read by their leading digits.
        {"X size no number", fixture::GraficoMono, [](pg::Variabile& v) { v.bitIndex = "64x"; }, "bitIndex = 64x (0 .. "},
        {"PLC graph size no number", conPlc, [](pg::Variabile& v) { v.varDim = "12x"; }, "size_area (varDim) = 12x (0 .. 15)"},
        {"PLC graph size by its name", conPlc, [](pg::Variabile& v) { v.varDim = "D11"; }, nullptr},
        // The update time and the decimals share one byte: a negative time passed their sum.
        {"update time in range", fixture::GraficoMono, [](pg::Variabile& v) { v.puntoVar = 1; v.cifreVar = 31; }, nullptr},
        {"negative update time", fixture::GraficoMono, [](pg::Variabile& v) { v.puntoVar = 1; v.cifreVar = -1; },
         "cifreVar = -1 (0 .. 255)"},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        cm::ContestoS20 c;
        auto p = k.costruisci(c);
        pg::Variabile& v = Var1(p);
        v.tipoVar = "GRAPH";
        k.imposta(v);
        parvela::platform::RecordingMessageSink sink;
        const bool ok = cm::CompilaPagine(p, c);
        ASSERT_EQ(ok, k.atteso == nullptr) << (sink.messaggi.empty() ? "" : sink.messaggi[0].testo);
        if (ok) continue;
        ASSERT_EQ(sink.messaggi.size(), 1u);
        EXPECT_EQ(sink.messaggi[0].idTesto, cm::Msg::FuoriCampo);
        EXPECT_NE(sink.messaggi[0].testo.find(k.atteso), std::string::npos) << sink.messaggi[0].testo;
    }
}

// The digits byte holds the decimals times 32 plus the digits: a negative count beside a larger other,
// or more digits than their five bits beside decimals, passed their sum and went out as another
// variable's digits and decimals. The shared check (which the variable editor asks too) and the
// compile refuse each count on its own.
TEST(FittedValues, DigitsOrDecimalsPastTheirBitsStopTheEditorAndTheCompileAlike) {
    fixture::Cartella dir;
    struct Caso {
        const char* tipo;
        std::int16_t cifre, punti;
        const char* atteso;  // null: compiles, with digits 32 * punti + cifre
    };
    const Caso casi[] = {
        {"INT", 5, 2, nullptr},
        {"INT", 40, -1, "puntoVar = -1 (0 .. 7)"},
        {"INT", -1, 1, "cifreVar = -1 (0 .. 255)"},
        {"INT", -1, 8, "cifreVar = -1 (0 .. 255)"},
        {"INT", 31, 7, nullptr},
        {"INT", 40, 1, "cifreVar = 40 (0 .. 31)"},
        {"STR", 200, 0, nullptr},
        {"STR", 12, 0, nullptr},
        {"STR", -4, 1, "cifreVar = -4 (0 .. 255)"},
        {"BIT_STR", 40, -1, "puntoVar = -1 (0 .. 7)"},
        {"H_ISTO", 33, -1, "puntoVar = -1 (0 .. 7)"},
        {"GRAPH_XY", 40, -1, "puntoVar = -1 (0 .. 7)"},
        {"GRAPH", 40, -1, "puntoVar = -1 (0 .. 7)"},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(std::string(k.tipo) + " " + std::to_string(k.cifre) + "/" + std::to_string(k.punti));
        cm::ContestoS20 c;
        auto p = fixture::GraficoMono(c);
        pg::Variabile& v = Var1(p);
        v.tipoVar = k.tipo;
        v.cifreVar = k.cifre;
        v.puntoVar = k.punti;
        const std::vector<std::string> editor = pg::VariabileFuoriCampo(v);
        const std::optional<std::string> rifiuto = RifiutoCompilando(p, c);
        if (!k.atteso) {
            EXPECT_TRUE(editor.empty()) << editor.front();
            ASSERT_FALSE(rifiuto) << *rifiuto;
            EXPECT_EQ(fixture::Hex(fixture::Elemento(cm::TipoElemento::Variabile, 1)->byte, 2, 1), Esa(32 * k.punti + k.cifre, 2));
            continue;
        }
        ASSERT_TRUE(rifiuto);
        EXPECT_NE(rifiuto->find(k.atteso), std::string::npos) << *rifiuto;
        ASSERT_FALSE(editor.empty());
        EXPECT_EQ(editor[0], k.atteso);
    }
}

namespace {

using fixture::U32;
std::int64_t Parola(const std::vector<std::uint8_t>& b, size_t p) { return std::int64_t(b.at(p)) << 8 | b.at(p + 1); }

// Where the page's table behind pointer `slot` starts in the page element.
size_t Tabella(const cm::ElementoCompilato& e, size_t slot) { return U32(e.byte, slot) - e.indirizzo; }

pg::FunzioneGrafica& Oggetto(pg::ModelloProgetto& p, int m) { return p.Lingue[1].Pagine[1].FunzioniGrafiche[size_t(m)]; }

// "Page 1, Object 2: " in the interface language, as the compiler names where it stopped.
std::string Dove(const char* dove) {
    std::string s = dove;
    for (const auto& [parola, id] : {std::pair{"Graphic alarm", cm::Msg::AllarmeGrafico}, std::pair{"Page", cm::Msg::Pagina},
                                     std::pair{"Object", cm::Msg::Oggetto}}) {
        const size_t i = s.find(parola);
        if (i != std::string::npos && (std::string(parola) != "Page" || s.find("alarm") == std::string::npos))
            s.replace(i, std::string(parola).size(), parvela::comune::TestoLingua(id));
    }
    return s;
}

}  // namespace

// The positions and sizes of a page's graphic objects used to be read by their leading digits ("12x" as
// 12) and checked, when at all, without their range: each now reaches the page record as the value shown
// (a fraction rounded half to even), or the compile stops naming the page, the object, the field, the text
// and the range. A position in character cells on a monochrome display has its range in the user's pixels.
TEST(FittedValues, GraphicObjectFieldsCarryTheValueShownOrStopNamingThem) {
    fixture::Cartella dir;
    using Costruttore = pg::ModelloProgetto (*)(cm::ContestoS20&);
    constexpr std::int64_t kCellaMono = 6;  // GraficoMono: 48 pixels over 8 columns
    struct Luogo {
        const char* nome;
        Costruttore costruisci;
        int oggetto;
        pg::CampoAdattato campo;
        parvela::comune::StringaCompatta pg::FunzioneGrafica::*membro;
        // The value as the page record carries it, from the page element.
        std::int64_t (*leggi)(const cm::ElementoCompilato&);
        std::int64_t divisore;
    };
    const Luogo luoghi[] = {
        // The rectangle's corners: X and X + Attr (its companion set to 0), words.
        {"rectangle X", fixture::GraficoMono, 2, {"X", 0, 0xFFFF, nullptr}, &pg::FunzioneGrafica::X,
         [](const cm::ElementoCompilato& e) { return Parola(e.byte, Tabella(e, 10) + 2 + 2); }, 1},
        {"rectangle Attr", fixture::GraficoMono, 2, {"Attr", 0, 0xFFFF, nullptr}, &pg::FunzioneGrafica::Attr,
         [](const cm::ElementoCompilato& e) { return Parola(e.byte, Tabella(e, 10) + 2 + 6); }, 1},
        {"rectangle Attr2", fixture::GraficoMono, 2, {"Attr2", 0, 0xFFFF, nullptr}, &pg::FunzioneGrafica::Attr2,
         [](const cm::ElementoCompilato& e) { return Parola(e.byte, Tabella(e, 10) + 2 + 8); }, 1},
        // After the rectangle's ten bytes: the circle's kind, mode and byte of sectors.
        {"circle sectors", fixture::GraficoMono, 3, {"Attr2", 0, 0xFF, nullptr}, &pg::FunzioneGrafica::Attr2,
         [](const cm::ElementoCompilato& e) { return std::int64_t(e.byte.at(Tabella(e, 10) + 2 + 10 + 2)); }, 1},
        {"text X, monochrome", fixture::GraficoMono, 1, {"X", 0, 256 * kCellaMono - 1, nullptr}, &pg::FunzioneGrafica::X,
         [](const cm::ElementoCompilato& e) { return std::int64_t(e.byte.at(Tabella(e, 34) + 1)); }, kCellaMono},
        {"picture X, monochrome", fixture::GraficoMono, 4, {"X", 0, 256 * kCellaMono - 1, nullptr}, &pg::FunzioneGrafica::X,
         [](const cm::ElementoCompilato& e) { return std::int64_t(e.byte.at(Tabella(e, 14) + 1)); }, kCellaMono},
        {"variable X, monochrome", fixture::GraficoMono, 5, {"X", 0, 256 * kCellaMono - 1, nullptr}, &pg::FunzioneGrafica::X,
         [](const cm::ElementoCompilato& e) { return std::int64_t(e.byte.at(Tabella(e, 18) + 1)); }, kCellaMono},
        {"picture Y, colour", fixture::GraficoColori, 3, {"Y", 0, 0xFFFF, nullptr}, &pg::FunzioneGrafica::Y,
         [](const cm::ElementoCompilato& e) { return Parola(e.byte, Tabella(e, 14) + 1 + 2); }, 1},
        {"key width, colour", fixture::GraficoColori, 4, {"Attr", 0, 0xFFFF, nullptr}, &pg::FunzioneGrafica::Attr,
         [](const cm::ElementoCompilato& e) {
             const size_t tasto = U32(e.byte, Tabella(e, 30) + 1) - e.indirizzo;
             return Parola(e.byte, tasto + 2 + 4);
         }, 1},
    };
    for (const Luogo& l : luoghi) {
        for (const parvela::test::CasoCampo& k : parvela::test::CasiMisura(l.campo)) {
            SCOPED_TRACE(std::string(l.nome) + " = \"" + k.testo + "\"");
            cm::ContestoS20 c;
            auto p = l.costruisci(c);
            pg::FunzioneGrafica& o = Oggetto(p, l.oggetto);
            // A corner's companion at 0, so the sum of the two is the value tried.
            if (o.Tipo == "RECTA") o.X = o.Y = o.Attr = o.Attr2 = "0";
            o.*l.membro = k.testo;
            const std::optional<std::string> rifiuto = RifiutoCompilando(p, c);
            ASSERT_EQ(!rifiuto, k.valore.has_value()) << rifiuto.value_or("");
            if (rifiuto) {
                const std::string& testo = *rifiuto;
                EXPECT_NE(testo.find(Dove(("Page 1, Object " + std::to_string(l.oggetto) + ": ").c_str()) +
                                     pg::DescriviFuoriCampo(l.campo, k.testo)),
                          std::string::npos)
                    << testo;
                continue;
            }
            EXPECT_EQ(l.leggi(*fixture::Elemento(cm::TipoElemento::Pagina, 1)), *k.valore / l.divisore);
        }
    }
}

// Sums of fields that fit one by one but not together, a variable's or key's Map outside its page, and
// the same fields of a graphic alarm: each stops the compile naming where it is, the field and the range.
TEST(FittedValues, GraphicObjectSumsMapsAndAlarmsStopTheCompileNamingThem) {
    fixture::Cartella dir;
    struct Caso {
        const char* nome;
        void (*imposta)(pg::ModelloProgetto&);
        const char* atteso;
    };
    const Caso casi[] = {
        {"rectangle right edge", [](pg::ModelloProgetto& p) { Oggetto(p, 2).X = "65000"; Oggetto(p, 2).Attr = "600"; },
         "Page 1, Object 2: X + Attr = 65600 (0 .. 65535)"},
        {"circle centre", [](pg::ModelloProgetto& p) { Oggetto(p, 3).Y = "65530"; Oggetto(p, 3).Attr = "20"; },
         "Page 1, Object 3: Y + Attr / 2 = 65540 (0 .. 65535)"},
        {"variable Map", [](pg::ModelloProgetto& p) { Oggetto(p, 5).Map = "17"; }, "Page 1, Object 5: Map = 17 (1 .. 16)"},
        {"variable Map text", [](pg::ModelloProgetto& p) { Oggetto(p, 5).Map = "1x"; }, "Page 1, Object 5: Map = 1x (1 .. 16)"},
        {"key Map", [](pg::ModelloProgetto& p) { Oggetto(p, 6).Map = "0"; }, "Page 1, Object 6: Map = 0 (1 .. 2)"},
        {"dial centre, monochrome",
         [](pg::ModelloProgetto& p) {
             p.Lingue[1].Pagine[1].Celle[1].Var.Modifica().tipoVar = "TACHI";
             Oggetto(p, 5).X = "1500";
             Oggetto(p, 5).Attr = "100";
         },
         "Page 1, Object 5: X = 1550 (0 .. 1535)"},
        {"alarm pixel", [](pg::ModelloProgetto& p) { p.Lingue[1].PagineAllarmi[1].FunzioniGrafiche[2].Y = "4y"; },
         "Graphic alarm 1, Object 2: Y = 4y (0 .. 65535)"},
        {"alarm text", [](pg::ModelloProgetto& p) { p.Lingue[1].PagineAllarmi[1].FunzioniGrafiche[1].X = "1536"; },
         "Graphic alarm 1, Object 1: X = 1536 (0 .. 1535)"},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        cm::ContestoS20 c;
        auto p = fixture::GraficoMono(c);
        k.imposta(p);
        parvela::platform::RecordingMessageSink sink;
        ASSERT_FALSE(cm::CompilaPagine(p, c));
        ASSERT_EQ(sink.messaggi.size(), 1u);
        EXPECT_EQ(sink.messaggi[0].idTesto, cm::Msg::FuoriCampo);
        EXPECT_NE(sink.messaggi[0].testo.find(Dove(k.atteso)), std::string::npos) << sink.messaggi[0].testo;
    }
}

// Objects that start past the display's last pixel column or row (48 x 16 here) still build as
// before, each field as written, and the user is told each one by where it is; an object that starts
// on the last pixel is not named, and a page with none says nothing.
TEST(FittedValues, ObjectsStartingPastTheDisplayBuildAndAreNamed) {
    fixture::Cartella dir;
    cm::ContestoS20 c;
    auto p = fixture::GraficoMono(c);
    {
        parvela::platform::RecordingMessageSink sink;
        ASSERT_TRUE(cm::CompilaPagine(p, c));
        EXPECT_TRUE(sink.messaggi.empty());
    }
    Oggetto(p, 2).X = "48";  // a rectangle
    Oggetto(p, 3).X = "47";  // a circle on the last column
    Oggetto(p, 6).Y = "16";  // a touch key
    p.Lingue[1].PagineAllarmi[1].FunzioniGrafiche[2].Y = "16";
    parvela::platform::RecordingMessageSink sink;
    ASSERT_TRUE(cm::CompilaPagine(p, c));
    ASSERT_EQ(sink.messaggi.size(), 1u);
    EXPECT_EQ(sink.messaggi[0].idTesto, cm::Msg::FuoriDisplay);
    const std::string& testo = sink.messaggi[0].testo;
    for (const char* dove : {"Page 1, Object 2: X = 48 (0 .. 47)", "Page 1, Object 6: Y = 16 (0 .. 15)",
                             "Graphic alarm 1, Object 2: Y = 16 (0 .. 15)"})
        EXPECT_NE(testo.find(Dove(dove)), std::string::npos) << testo;
    EXPECT_EQ(testo.find(Dove("Object 3")), std::string::npos) << testo;
    EXPECT_FALSE(cm::Compilato().righe.empty());
}

// A key the image has no mask bit for (the digit keys of many keypads) cannot carry a macro to the
// terminal: the image is built as before, without it, and the user is told each key and page, once
// for the whole build; keys with a bit and keys without a macro are not named.
TEST(FittedValues, MacrosOfKeysWithoutAMaskBitAreNamed) {
    fixture::Cartella dir;
    cm::ContestoS20 c;
    auto p = fixture::TestoCompleto(c);
    const std::string prima = [&] {
        parvela::platform::RecordingMessageSink sink;
        EXPECT_TRUE(cm::CompilaPagine(p, c));
        EXPECT_TRUE(sink.messaggi.empty());
        return cm::Compilato().righe;
    }();
    auto& tasto = p.Lingue[1].Pagine[1].Pulsanti[2];
    const std::string nome = tasto.NomeTasto;
    tasto.NomeTasto = "7";  // a digit key: no system or function bit
    tasto.MacroP = "MAC_SETFLG";
    tasto.ParametriP[1] = "5";
    tasto.MacroR = "MAC_NULL";
    parvela::platform::RecordingMessageSink sink;
    ASSERT_TRUE(cm::CompilaPagine(p, c));
    ASSERT_EQ(sink.messaggi.size(), 1u);
    EXPECT_EQ(sink.messaggi[0].idTesto, cm::Msg::MacroSenzaPosto);
    const std::string& testo = sink.messaggi[0].testo;
    EXPECT_NE(testo.find(Dove("Page 1: 7 (") + std::string(parvela::comune::TestoLingua(cm::Msg::Premuto)) + ")"), std::string::npos) << testo;
    EXPECT_EQ(testo.find(parvela::comune::TestoLingua(cm::Msg::Rilasciato)), std::string::npos) << testo;
    // The key's own macro had its place before the rename; without one the image lacks it.
    EXPECT_NE(cm::Compilato().righe, prima);
    tasto.NomeTasto = nome;
    parvela::platform::RecordingMessageSink again;
    ASSERT_TRUE(cm::CompilaPagine(p, c));
    EXPECT_TRUE(again.messaggi.empty());
}

// Two names of one terminal key (C and ESC set the same mask bit) both with a press macro: the page has
// one place for that key, which the first in the key list takes; the other is named, not lost unsaid.
TEST(FittedValues, AMacroOnASecondNameOfOneKeyIsNamed) {
    fixture::Cartella dir;
    cm::ContestoS20 c;
    auto p = fixture::TestoCompleto(c);
    auto& tasti = p.Lingue[1].Pagine[1].Pulsanti;
    tasti[2].NomeTasto = "C";
    tasti[3].MacroP = "MAC_SETFLG";
    tasti[3].ParametriP[1] = "7";
    parvela::platform::RecordingMessageSink sink;
    ASSERT_TRUE(cm::CompilaPagine(p, c));
    ASSERT_EQ(sink.Numeri(), std::vector<int>{cm::Msg::MacroSenzaPosto});
    const std::string& testo = sink.messaggi[0].testo;
    EXPECT_NE(testo.find(Dove("Page 1: ESC (") + std::string(parvela::comune::TestoLingua(cm::Msg::Premuto)) + "), " +
                         std::string(parvela::comune::TestoLingua(cm::Msg::StessoTasto)) + " C"),
              std::string::npos)
        << testo;
    // The release macro of ESC has the key's released place to itself: not named.
    EXPECT_EQ(testo.find(parvela::comune::TestoLingua(cm::Msg::Rilasciato)), std::string::npos) << testo;
    // The page's pressed-key table holds C's entry on bit 1, once, with its own parameter (1000 = 03E8).
    const auto& pagina = cm::Compilato().s20.Pagine.at(0);
    EXPECT_EQ(pagina.MascheraTastiP, "0002");
    ASSERT_EQ(pagina.ListaMacroP.size(), 2u);
    EXPECT_EQ(pagina.ListaMacroP[0].NomeTasto, "C");
    EXPECT_EQ(pagina.ListaMacroP[0].Par1, "03E8");
}

// A size taken from the constants table (a text's size, a variable's size_area) used to keep the
// leftmost three digits of the constant's value: a value past the byte stops the compile naming it.
TEST(FittedValues, ConstantsPastTheirByteStopTheCompile) {
    fixture::Cartella dir;
    auto& tabella = parvela::comune::Comune().TabellaCostanti;
    tabella.push_back({"D_BIG", "4096"});
    tabella.push_back({"D_TOP", "255"});
    struct Caso {
        const char* nome;
        void (*imposta)(pg::ModelloProgetto&, const std::string&);
        const char* valore;
        const char* atteso;  // null: compiles
        int byte = 255;      // the size byte a text compiles to
    };
    const Caso casi[] = {
        // A name the constants lack is 0, the normal size, as the firmware constants have always been read.
        {"text size unknown to the constants", [](pg::ModelloProgetto& p, const std::string& n) { Oggetto(p, 1).Attr3 = n; }, "1e20",
         nullptr, 0},
        {"text size in range", [](pg::ModelloProgetto& p, const std::string& n) { Oggetto(p, 1).Attr3 = n; }, "D_TOP", nullptr},
        {"text size", [](pg::ModelloProgetto& p, const std::string& n) { Oggetto(p, 1).Attr3 = n; }, "D_BIG",
         "Page 1, Object 1: size (Attr3) = D_BIG = 4096 (0 .. 255)"},
        {"variable size_area in range", [](pg::ModelloProgetto& p, const std::string& n) { Var1(p).varDim = n; }, "D_TOP", nullptr},
        {"variable size_area", [](pg::ModelloProgetto& p, const std::string& n) { Var1(p).varDim = n; }, "D_BIG",
         "size_area (varDim) = D_BIG = 4096 (0 .. 255)"},
        {"variable area", [](pg::ModelloProgetto& p, const std::string& n) { Var1(p).indVarInt = n; }, "D_BIG",
         "size_area (indVarInt) = D_BIG = 4096 (0 .. 255)"},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        cm::ContestoS20 c;
        auto p = fixture::GraficoMono(c);
        k.imposta(p, k.valore);
        parvela::platform::RecordingMessageSink sink;
        const bool ok = cm::CompilaPagine(p, c);
        ASSERT_EQ(ok, k.atteso == nullptr) << (sink.messaggi.empty() ? "" : sink.messaggi[0].testo);
        if (ok) {
            // The whole value, where the leftmost digits of a wider one went before.
            if (std::string(k.nome).find("text") != std::string::npos)
                EXPECT_EQ(fixture::Elemento(cm::TipoElemento::Pagina, 1)->byte.at(
                              Tabella(*fixture::Elemento(cm::TipoElemento::Pagina, 1), 34) + 3), k.byte);
            else
                EXPECT_EQ(fixture::Hex(fixture::Elemento(cm::TipoElemento::Variabile, 1)->byte, 4, 1), "FF");
            continue;
        }
        ASSERT_EQ(sink.messaggi.size(), 1u);
        EXPECT_EQ(sink.messaggi[0].idTesto, cm::Msg::FuoriCampo);
        EXPECT_NE(sink.messaggi[0].testo.find(Dove(k.atteso)), std::string::npos) << sink.messaggi[0].testo;
    }
}

// What a field would carry but the terminal cannot do stops the compile as the key dialog refuses it:
// a bit past 15, a flag past the terminal's last (when the terminal's flags are known).
TEST(KeyMacroLimits, ABitOrFlagPastTheLastStopsTheCompile) {
    fixture::Cartella dir;
    struct Caso {
        const char* macro;
        const char* p1;
        const char* p2;
        int flag;
        const char* rifiuto;  // nullptr: compiles
    } casi[] = {
        {"MAC_BSET", "10", "15", -1, nullptr},
        {"MAC_BSET", "10", "16", -1, "Parametri(2) = 16 (0 .. 15)"},
        {"MAC_TOGGLE", "10", "99", -1, "Parametri(2) = 99 (0 .. 15)"},
        {"MAC_SETFLG", "1000", "0", 1001, nullptr},
        {"MAC_SETFLG", "1000", "0", 1000, "Parametri(1) = 1000 (0 .. 999)"},
        {"MAC_SETFLG", "1000", "0", -1, nullptr},
        {"MAC_PAGE", "7", "0", 10, nullptr},  // a link to a page deleted since is kept
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(std::string(k.macro) + " " + k.p1 + " " + k.p2 + " flags " + std::to_string(k.flag));
        cm::ContestoS20 c;
        auto p = fixture::TestoCompleto(c);
        c.numeroFlag = k.flag;
        auto& t = p.Lingue[1].Pagine[1].Pulsanti[2];
        t.MacroP = k.macro;
        t.ParametriP[1] = k.p1;
        t.ParametriP[2] = k.p2;
        parvela::platform::RecordingMessageSink sink;
        const bool ok = cm::CompilaPagine(p, c);
        EXPECT_EQ(ok, k.rifiuto == nullptr) << (sink.messaggi.empty() ? std::string() : sink.messaggi[0].testo);
        if (!ok && k.rifiuto) {
            ASSERT_EQ(sink.messaggi.size(), 1u);
            EXPECT_EQ(sink.messaggi[0].idTesto, cm::Msg::FuoriCampo);
            EXPECT_NE(sink.messaggi[0].testo.find(k.rifiuto), std::string::npos) << sink.messaggi[0].testo;
        }
        // The project reader lists the same, flags only where it knows them.
        const auto letti = pg::MacroFuoriCampo(p, k.flag);
        EXPECT_EQ(letti.size(), k.rifiuto ? 1u : 0u);
    }
}
