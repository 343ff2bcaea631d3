#include "catalogue/CaricamentoModello.h"
#include "catalogue/ConfigurazioneTerminale.h"
#include "catalogue/FileConfigurazione.h"
#include "catalogue/VocabolarioMacro.h"
#include "common/TabellaCostanti.h"
#include "common/StatoComune.h"
#include "platform/MessageSink.h"
#include "platform/ProgramFolder.h"
#include "support/GiriFuzz.h"
#include "support/Mutazioni.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using namespace parvela;
using parvela::test::ReadFileBytes;
using parvela::test::TempFolder;
using parvela::test::WriteFileBytes;

namespace {

struct FakeUi : catalogo::EffettiModelloUi {
    std::vector<std::string> log;
    catalogo::StatoMenuModello menu;
    void ComandiGrafici(bool v) override { log.push_back(v ? "graphic shown" : "graphic hidden"); }
    void MenuModello(const catalogo::StatoMenuModello& m) override {
        menu = m;
        log.push_back("menus");
    }
    void PrefissoDataEtichette(const std::string& p) override { log.push_back("labels " + p); }
    void BuildOperandList() override {
        // The operand list is built from the whole new terminal, its prefixes included.
        log.push_back("operands " + catalogo::Terminale().PrefissiAree.Data);
    }
};

struct LoadTest : ::testing::Test {
    TempFolder home;
    FakeUi ui;
    void SetUp() override {
        platform::SetProgramFolder(home.path());
        WriteFileBytes(home / "Parvela.cfg", ReadFileBytes(std::string(PARVELA_TEST_DATA) + "/catalogue/Parvela.cfg"));
        catalogo::InstallEffettiModelloUi(&ui);
    }
    void TearDown() override {
        catalogo::InstallEffettiModelloUi(nullptr);
        platform::SetProgramFolder({});
        catalogo::ResetTerminale();
        comune::ResetComune();
    }
    catalogo::ConfigurazioneTerminale& Load(const std::string& model) {
        catalogo::Terminale().ConfigurazioneTerminale.LineaModello = "Model=" + model;
        catalogo::LeggiConfigurazioneTerminale(catalogo::Terminale(), "Model=" + model);
        return catalogo::Terminale().ConfigurazioneTerminale;
    }
};

}  // namespace

TEST_F(LoadTest, TextModelWithPlc) {
    const auto& c = Load("TXT_40");
    const auto& t = catalogo::Terminale();
    EXPECT_EQ(c.UltimoIndiceData, 1023);
    EXPECT_EQ(c.NumeroPorte, 3);
    EXPECT_EQ(c.N_cols, 40);
    EXPECT_EQ(c.X_max, 239);
    EXPECT_EQ(c.Y_max, 127);
    EXPECT_TRUE(c.PlcPresente);
    EXPECT_EQ(c.DisplayColori, "No");
    EXPECT_EQ(c.Page_Addr, "7C00");
    EXPECT_EQ(c.TMR_Addr, "256");
    EXPECT_EQ(c.CNT_Addr, "512");
    EXPECT_EQ(t.DimFiltroIngressi, 16);
    EXPECT_EQ(std::vector<std::int16_t>(t.FiltroIngressi.begin(), t.FiltroIngressi.begin() + 16),
              std::vector<std::int16_t>(16, 1));
    EXPECT_EQ(t.DimModoTimer, 8);
    EXPECT_EQ(t.DimModoContatori, 4);
    EXPECT_EQ(comune::Comune().Dimensioni.NumData, 1024);
    EXPECT_EQ(comune::Comune().Dimensioni.NumTastiFunzione, 28);
    EXPECT_EQ(comune::Comune().Dimensioni.NumTastiIntervallo, 10);
    EXPECT_EQ(comune::Comune().Dimensioni.NumTastiSistema, 2);
    EXPECT_EQ(t.AreeMemoria.Ingressi, 10000);
    EXPECT_EQ(t.AreeMemoria.ValoriContatori, 15800);
    EXPECT_EQ(t.PrefissiAree.Data, "DATA_");
    EXPECT_EQ(ui.log, (std::vector<std::string>{"graphic hidden", "operands DATA_", "menus", "labels DATA_"}));
    EXPECT_TRUE(ui.menu.mnuSetBaudOnline);
    EXPECT_TRUE(ui.menu.mnuSfondo);
    EXPECT_TRUE(ui.menu.mnuBarraLink);
    EXPECT_FALSE(ui.menu.mnuSetProtocollo);
}

TEST_F(LoadTest, ColourModelWithoutPlcAfterATextModel) {
    Load("TXT_40");
    catalogo::Terminale().ModoTimer[3] = 7;
    ui.log.clear();
    const auto& c = Load("GR_COLOR");
    const auto& t = catalogo::Terminale();
    EXPECT_FALSE(c.PlcPresente);  // "none" in small letters
    EXPECT_EQ(c.Page_Addr, "0");
    EXPECT_EQ(c.TMR_Addr, "0");
    EXPECT_EQ(c.NumeroPorte, 0);  // names no COM_k: no ports, whatever the previous model had
    EXPECT_EQ(t.DimFiltroIngressi, 0);
    EXPECT_EQ(t.FiltroIngressi.size(), 1u);
    EXPECT_EQ(t.DimModoTimer, 0);
    EXPECT_EQ(t.ModoTimer.size(), 8u);  // NONE leaves the timer array as it was
    EXPECT_EQ(t.ModoTimer[3], 7);
    EXPECT_EQ(comune::Comune().Dimensioni.NumTastiFunzione, 24);
    EXPECT_EQ(ui.log.front(), "graphic shown");
    EXPECT_FALSE(ui.menu.mnuSfondo);  // colour display
    EXPECT_FALSE(ui.menu.mnuSetBaudOnline);
}

TEST_F(LoadTest, InterpretedLadderMovesTheAreasAndPrefixes) {
    const auto& c = Load("LADDER_I");
    const auto& t = catalogo::Terminale();
    EXPECT_EQ(c.UltimoIndiceData, 99);
    EXPECT_EQ(c.NumeroPorte, 2);
    EXPECT_EQ(c.Page_Addr, "7C00");  // written in decimal, shown in hexadecimal
    EXPECT_EQ(c.X_max, -1);  // no size keys: zero-sized display
    EXPECT_EQ(c.N_cols, 0);
    const catalogo::AreeMemoria& a = t.AreeMemoria;
    EXPECT_EQ((std::vector<int>{a.Ingressi, a.Uscite, a.Flag, a.Timer, a.Contatori, a.Sistema, a.Tasti, a.Led,
                                a.ValoriTimer, a.ValoriContatori}),
              (std::vector<int>{20000, 21000, 22000, 23000, 24000, 25000, 25200, 25400, 25600, 25800}));
    const catalogo::PrefissiAree& p = t.PrefissiAree;
    EXPECT_EQ((std::vector<std::string>{p.Timer, p.Counter, p.Tim, p.Cnt, p.Inp, p.InpEspansione, p.Out,
                                        p.OutEspansione, p.Sys, p.Flag, p.Data, p.Key, p.Led, p.Frz, p.Rtf, p.Blink,
                                        p.FronteSalita, p.FronteDiscesa}),
              (std::vector<std::string>{"TIMER.", "COUNTER.", "TIM.", "CNT.", "INP.", "INP.", "OUT.", "OUT.", "SYS.",
                                        "FLAG.", "DATA.", "KEY.", "LED.", "FRZ.", "RTF.", "BLINK.", "@LD", "%LD"}));
    EXPECT_EQ(ui.log, (std::vector<std::string>{"graphic hidden", "operands DATA.", "menus", "labels DATA."}));
    EXPECT_FALSE(ui.menu.mnuSfondo);    // no display
    EXPECT_FALSE(ui.menu.mnuBarraLink);
    EXPECT_EQ(catalogo::PrefissoData(catalogo::Terminale()), "DATA.");
}

TEST_F(LoadTest, UnknownModelGetsTheDefaultsAndMenusFollowTheModelLine) {
    const auto& c = Load("NOPE");
    EXPECT_TRUE(c.PlcPresente);
    EXPECT_EQ(c.DisplayColori, "No");
    EXPECT_EQ(c.Page_Addr, "0");
    EXPECT_EQ(ui.log.front(), "operands DATA_");  // an empty display word leaves the graphic commands alone
    EXPECT_TRUE(ui.menu.mnuSfondo);
    catalogo::InstallEffettiModelloUi(nullptr);  // no windows: loading still works
    WriteFileBytes(home / "Parvela.cfg", "[Model=HOR_620]\r\nDisplay=TEXT\r\n[Model=HOV_58]\r\nDomotica=YES\r\n");
    InstallEffettiModelloUi(&ui);
    Load("hor_620");
    EXPECT_EQ(catalogo::Terminale().TabellaSezioneModello.size(), 1u);  // the section is looked up exactly...
    EXPECT_TRUE(ui.menu.mnuBaudRateHOR620);                    // ...the menus compare upper-cased
    EXPECT_FALSE(ui.menu.mnuSetVersHov58);
    catalogo::Terminale().ConfigurazioneTerminale.LineaModello = "model=hov_58";
    catalogo::LeggiConfigurazioneTerminale(catalogo::Terminale(), "Model=HOV_58");
    EXPECT_TRUE(ui.menu.mnuSetVersHov58);
    EXPECT_TRUE(ui.menu.mnuSetProtocollo);
}

// The page address of a PLC terminal is where the build places the pages, the timer and counter
// bases where the variables' timers and counters begin. A 0x value with text after it (a comment)
// reads by its hexadecimal digits, as a decimal one reads by its leading digits, not as the 0 before
// its "x", which would place the pages at address 0 of the terminal; one with no such number, or too
// long for one, is kept as written for the build to refuse by name; so is a decimal one that reads
// as no number, as a negative one or as one past 32 bits.
TEST_F(LoadTest, AddressesWithTextAfterThemAreNotTakenForZero) {
    const std::pair<const char*, const char*> casi[] = {
        {"Page_Addr=0x7C00\r\n", "7C00"},
        {"Page_Addr= 31744 \r\n", "7C00"},
        {"Page_Addr=0x7C00 ; pages\r\n", "7C00"},
        {"Page_Addr=31744 ; pages\r\n", "7C00"},
        {"Page_Addr=31744 ; was 0x8000\r\n", "7C00"},
        {"Page_Addr=0x ; none\r\n", "0x ; none"},
        {"Page_Addr=0x123456789 ; long\r\n", "0x123456789 ; long"},
        {"Page_Addr=-512\r\n", "-512"},  // not FFFFFE00: the top of the memory, wrapped
        {"Page_Addr=pages\r\n", "pages"},
        {"Page_Addr=&H7C00\r\n", "7C00"},
        {"Page_Addr=99999999999999999999\r\n", "99999999999999999999"},
        {"", "0"},
    };
    for (const auto& [riga, atteso] : casi) {
        SCOPED_TRACE(riga);
        WriteFileBytes(home / "Parvela.cfg", std::string("[Model=P]\r\nPlc=H8S\r\n") + riga);
        EXPECT_EQ(Load("P").Page_Addr, atteso);
    }
    // The timer and counter bases the same way, in the decimal text the table holds.
    WriteFileBytes(home / "Parvela.cfg", "[Model=P]\r\nTMR_Addr=0x100 ; timers\r\nCNT_Addr=512 ; counters\r\n");
    const auto& c = Load("P");
    EXPECT_EQ(c.TMR_Addr, "256");
    EXPECT_EQ(c.CNT_Addr, "512 ; counters");  // no 0x: as written, which reads by its leading digits
}

// Seeded damage of every kind to the catalogue: every model still loads, with no read past a line
// and no number wrapped on the way (the suite runs under the sanitizers).
TEST_F(LoadTest, DamagedCataloguesLoadEveryModelSafely) {
    const std::string buono = ReadFileBytes(std::string(PARVELA_TEST_DATA) + "/catalogue/Parvela.cfg");
    platform::RecordingMessageSink sink;  // an emptied file is refused with a message
    parvela::test::Mutatore m(2026);
    const parvela::test::GiriFuzz giri(60, std::chrono::seconds(10), 30);
    for (int giro = 0; giri.Ancora(giro); ++giro) {
        const std::string cfg = m.Muta(buono);
        WriteFileBytes(home / "Parvela.cfg", cfg);
        for (const char* modello : {"TXT_40", "GR_COLOR", "LADDER_I"}) {
            SCOPED_TRACE(std::to_string(giro) + " " + modello);
            Load(modello);
            if (HasFatalFailure()) return;
        }
        comune::CaricaValoriCostanti(home / "Parvela.cfg");
        // Every macro the damaged section offers has its labels.
        for (const catalogo::DefinizioneMacro& d :
             catalogo::LeggiVocabolarioMacro(cfg, catalogo::TerminaleMacro::Da(catalogo::Terminale()), catalogo::ProfiloMacro::Fisico).macro)
            for (int j : {0, 1}) (void)d.Etichetta(j, j == 0);
    }
}

// A model section without a size its display needs, or with one no terminal has, or a PLC model
// without a page address, is named with those keys in the interface language; every model of the
// shipped catalogue, and the other models of a damaged one, load with none.
TEST_F(LoadTest, AModelWithMissingOrHostileKeysIsNamedWithThem) {
    const std::string sano = "Display=TEXT\r\nN_cols=20\r\nN_rows=4\r\nX_max=120\r\nY_max=32\r\nPage_Addr=0x7C00\r\n";
    auto senza = [&](const std::string& riga) {
        std::string s = sano;
        s.erase(s.find(riga), riga.size());
        return s;
    };
    const struct {
        std::string sezione;
        std::vector<catalogo::ChiaveDifettosa> attese;
    } casi[] = {
        {sano, {}},
        {"Display=NONE\r\nPlc=NONE\r\n", {}},
        {senza("N_cols=20\r\n"), {{"N_cols", "", false}}},
        {senza("Page_Addr=0x7C00\r\n"), {{"Page_Addr", "", false}}},
        {senza("Page_Addr=0x7C00\r\n") + "Plc=NONE\r\n", {}},
        {senza("Display=TEXT\r\n") + "Display=Grafico\r\n", {{"Display", "Grafico", true}}},
        {senza("X_max=120\r\n") + "X_max=-240\r\n", {{"X_max", "-240", true}}},
        {senza("Y_max=32\r\n") + "Y_max=99999999999999999999999\r\n", {{"Y_max", "99999999999999999999999", true}}},
        {senza("N_rows=4\r\n") + "N_rows=4 righe\r\n", {{"N_rows", "4 righe", true}}},
        {senza("N_cols=20\r\nN_rows=4\r\n") + "N_cols=300\r\nN_rows=300\r\n",
         {{"N_cols", "300", true}, {"N_rows", "300", true}}},
        {senza("Page_Addr=0x7C00\r\n") + "Page_Addr=pages\r\n", {{"Page_Addr", "pages", true}}},
        {sano + "Inputs=INP_0..INP_2000\r\nTimers=TIMER_0..TIMER_63\r\n", {{"Inputs", "INP_0..INP_2000", true}}},
    };
    for (const auto& k : casi) {
        SCOPED_TRACE(k.sezione);
        WriteFileBytes(home / "Parvela.cfg", "[Model=A]\r\nDisplay=TEXT\r\n\r\n[Model=P]\r\n" + k.sezione + "[Model=Z]\r\n");
        catalogo::StatoTerminale t;
        catalogo::CaricaTerminale(t, "Model=P");
        EXPECT_EQ(catalogo::ChiaviDifettose(t), k.attese);
    }
    // Named in the interface language, the model by its name and each key as the file writes it.
    WriteFileBytes(home / "Parvela.cfg", "[Model=P]\r\n" + senza("N_rows=4\r\nX_max=120\r\n") + "X_max=abc\r\n");
    catalogo::StatoTerminale t;
    catalogo::CaricaTerminale(t, "Model=P");
    EXPECT_EQ(catalogo::MessaggioChiaviDifettose(t, "Model=P", 10000),
              "The terminal model P of the configuration file (Parvela.cfg) has no valid value for: N_rows (missing), X_max=abc");
    EXPECT_EQ(catalogo::MessaggioChiaviDifettose(t, "Model=P", 0).find("Il modello P "), 0u);
    catalogo::CaricaTerminale(t, "Model=NOT_THERE");
    EXPECT_EQ(catalogo::MessaggioChiaviDifettose(t, "Model=NOT_THERE", 10000), "");

    WriteFileBytes(home / "Parvela.cfg", ReadFileBytes(std::string(PARVELA_SHIPPED_DATA) + "/Parvela.cfg"));
    for (const std::string& modello : catalogo::LeggiTerminaliDisponibiliFileConfigurazione()) {
        SCOPED_TRACE(modello);
        catalogo::CaricaTerminale(t, "Model=" + modello);
        EXPECT_EQ(catalogo::ChiaviDifettose(t), std::vector<catalogo::ChiaveDifettosa>{});
    }
}
