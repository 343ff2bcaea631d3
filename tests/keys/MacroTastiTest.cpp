// A physical key's macros without the windows: the seven-segment parameters, the page's macro grid,
// and the one edit OK makes.
#include <gtest/gtest.h>

#include "catalogue/ConfigurazioneTerminale.h"
#include "common/StatoComune.h"
#include "keys/GrigliaMacroPagina.h"
#include "keys/MacroPulsante.h"
#include "keys/MacroSegment.h"
#include "project/ModelloVuoto.h"

namespace parvela::tasti {
namespace {

namespace pg = parvela::progetto;

TEST(SegmentMacro, ParametersReadAndWritten) {
    const std::vector<std::string> voci = IndirizziPeriodi("DATA_0..DATA_9", "DATA_");
    ASSERT_EQ(voci.size(), 10u);
    // A key just given the macro: nothing ticked, F09/F12, not consecutive, period LEDs off.
    for (const char* p1 : {"", "0"}) EXPECT_EQ(LeggiParametriSegment(p1, "", 10), ParametriSegment{}) << p1;

    ParametriSegment s;
    s.segmenti[0] = s.segmenti[2] = s.segmenti[7] = true;
    s.f10f11 = s.consecutivi = s.ledPeriodi = true;
    s.posizione = 5;
    EXPECT_EQ(ScriviParametriSegment(s, 10), (std::pair<std::string, std::string>{"1925", "5"}));
    EXPECT_EQ(LeggiParametriSegment("1925", "5", 10), s);
    s.ledPeriodi = false;  // period LEDs off: bit 10 clear and parameter 2 "0", whatever the list shows
    EXPECT_EQ(ScriviParametriSegment(s, 10), (std::pair<std::string, std::string>{"901", "0"}));

    // Bits above 10 are dropped, also from a number beyond a word; a negative or absurd one reads as none.
    for (const auto& [p1, atteso] : std::vector<std::pair<const char*, const char*>>{
             {"5120", "1024"}, {"70000", "368"}, {"4294967296", "0"}, {"-1", "0"}, {"1e300", "0"}, {"abc", "0"}})
        EXPECT_EQ(ScriviParametriSegment(LeggiParametriSegment(p1, "0", 10), 10).first, atteso) << p1;
    EXPECT_TRUE(LeggiParametriSegment("2.6", "", 10).segmenti[1] && LeggiParametriSegment("2.6", "", 10).segmenti[0]);
    EXPECT_EQ(LeggiParametriSegment("1024", "99", 10).posizione, 0);  // beyond the list: the first entry
    // No DATA word: the period LEDs cannot be on, and nothing outside the list is stored.
    EXPECT_FALSE(LeggiParametriSegment("1024", "3", 0).ledPeriodi);
    s.ledPeriodi = true;
    EXPECT_EQ(ScriviParametriSegment(s, 0), (std::pair<std::string, std::string>{"901", "0"}));
}

TEST(SegmentMacro, PeriodAddressList) {
    EXPECT_EQ(IndirizziPeriodi("DATA_8..DATA_10", "DATA_"), (std::vector<std::string>{"DATA_08", "DATA_09", "DATA_10"}));
    EXPECT_EQ(IndirizziPeriodi("DATA_100..DATA_101", "DATA."), (std::vector<std::string>{"DATA.100", "DATA.101"}));
    EXPECT_TRUE(IndirizziPeriodi("none", "DATA_").empty());
    const std::vector<std::string> voci = {"DATA_100", "DATA_101"};
    EXPECT_EQ(CercaIndirizzoPeriodi(voci, "data_101"), 1);
    EXPECT_EQ(CercaIndirizzoPeriodi(voci, "DATA_7"), 0);
    EXPECT_EQ(CercaIndirizzoPeriodi(voci, ""), 0);
}

pg::ModelloProgetto ProgettoConTasti(int tasti) {
    pg::ModelloProgetto p;
    p.Lingue[1].Pagine.resize(3);
    for (auto& pagina : p.Lingue[1].Pagine) pagina.Pulsanti.resize(size_t(tasti) + 1);
    for (int k = 1; k <= tasti; ++k) p.Lingue[1].Pagine[1].Pulsanti[size_t(k)].NomeTasto = "F_" + std::to_string(k);
    p.PorteSeriali.resize(3);
    p.PorteSeriali[1].indPlc = "4";
    p.PorteSeriali[2].indPlc = "9";
    p.Dati.MainCom = "COM_0";
    return p;
}

TEST(KeyMacroGrid, RowsShowWhatTheTerminalGets) {
    // The port constants the compile takes a macro's port code from, as Parvela.cfg ships them.
    auto& costanti = comune::Comune().TabellaCostanti;
    costanti.assign(1, {});
    for (const char* n : {"COM_0", "COM_1", "COM_2", "COM_3"}) costanti.push_back({n, std::to_string(n[4] - '0' + 1)});
    pg::ModelloProgetto p = ProgettoConTasti(2);
    auto& t = p.Lingue[1].Pagine[2].Pulsanti;
    t[1].MacroR = "MAC_PAGE";
    t[1].ParametriR = {"", "3", "", "COM_1", "", ""};
    t[2].LedAct = -1;
    t[2].MacroP = "MAC_BSET";
    t[2].ParametriP = {"", "10", "2", "", "7", ""};
    auto righe = RigheMacroPagina(p, 2, false);
    ASSERT_EQ(righe.size(), 2u);
    // A key without a PLC address of its own shows the one its port is compiled with (COM_1's 9).
    EXPECT_EQ(righe[0], (RigaMacroPagina{"F_1", "False", "MAC_NULL", "", "", "COM_0", "4", "MAC_PAGE", "3", "", "COM_0", "9"}));
    EXPECT_EQ(righe[1], (RigaMacroPagina{"F_2", "True", "MAC_BSET", "10", "2", "COM_0", "7", "MAC_NULL", "", "", "COM_0", "4"}));
    p.Dati.MultiPort = 1;  // the key's own port shows
    righe = RigheMacroPagina(p, 2, false);
    EXPECT_EQ(righe[0][10], "COM_1");
    EXPECT_EQ(righe[0][11], "9");

    pg::ModelloProgetto touch = ProgettoConTasti(0);
    EXPECT_EQ(RigheMacroPagina(touch, 1, true), std::vector<RigaMacroPagina>(1));
    touch.Lingue[1].Pagine[1].PulsantiGrafici.resize(2);
    EXPECT_EQ(RigheMacroPagina(touch, 1, true)[0][0], "1");
    EXPECT_EQ(RigheMacroPagina(touch, 1, true)[0][1], "None");
    EXPECT_TRUE(RigheMacroPagina(touch, 7, true).empty());
    // A touch key shows the PLC address it is compiled with: its own on a multi-PLC line, else the
    // main port's (the second record for any main port but COM_0).
    auto& k = touch.Lingue[1].Pagine[1].PulsantiGrafici[1];
    k.ParametriP[4] = "6";
    touch.Dati.MainCom = "COM_2";
    touch.Dati.MultiPlc = 1;
    EXPECT_EQ(RigheMacroPagina(touch, 1, true)[0][6], "6");
    EXPECT_EQ(RigheMacroPagina(touch, 1, true)[0][11], "9");
    touch.Dati.MultiPlc = 0;
    EXPECT_EQ(RigheMacroPagina(touch, 1, true)[0][6], "9");
}

catalogo::VocabolarioMacro Vocabolario() {
    catalogo::TerminaleMacro t;
    return catalogo::LeggiVocabolarioMacro("[Macro]\nMAC_NULL=NONE,0,0,0,0\nMAC_BSET=2,0,0,2,0,I,B,A,B\n", t, catalogo::ProfiloMacro::Fisico);
}

pg::ContestoMacro Contesto(const pg::ModelloProgetto& p) {
    pg::ContestoMacro c;
    c.mainCom = "COM_0";
    c.porteProgetto = p.PorteSeriali;
    c.porte = pg::PorteMacroModello({"COM_0", "COM_1"}, true);
    return c;
}

// The shipped plan of a model; the rules used here do not depend on the pictures.
PianoPulsanti PianoDi(const std::string& linea) {
    return PianoPerModello(LayoutSpediti(), {linea, ""}, {}).value_or(PianoPulsanti{});
}

TEST(KeyMacroEdit, OkMarksTheProjectModifiedOnlyWhenTheKeyChanged) {
    pg::ModelloProgetto p = ProgettoConTasti(3);
    p.Flag.PaginaCorrente = 2;
    auto& k = p.Lingue[1].Pagine[2].Pulsanti[2];
    k.MacroP = "MAC_BSET";
    k.ParametriP = {"", "5", "3", "COM_0", "4", ""};
    k.MacroR = "MAC_NULL";
    k.ParametriR = {"", "", "", "COM_0", "4", ""};
    pg::DocumentoProgetto d(p);

    auto t = ApriTasto(p, 2, 2, PianoDi("Model=NUE_780"), Vocabolario(), Contesto(p));
    ASSERT_TRUE(t);
    t->gruppi.Conferma();
    EXPECT_EQ(ScriviTasto(d, *t, PianoDi("Model=NUE_780")), 0u);
    EXPECT_FALSE(d.Modificato());

    // An edit that is not a choice of macro still marks the project modified.
    t->gruppi.ImpostaValore(0, "9");
    t->gruppi.Conferma();
    EXPECT_NE(ScriviTasto(d, *t, PianoDi("Model=NUE_780")), 0u);
    EXPECT_TRUE(d.Modificato());
    EXPECT_EQ(p.Lingue[1].Pagine[2].Pulsanti[2].ParametriP[2], "9");
    EXPECT_EQ(p.Lingue[1].Pagine[1].Pulsanti[2].ParametriP[2], "");  // other pages untouched
}

TEST(KeyMacroEdit, LedOfAGroupedKeySwitchesItsGroup) {
    pg::ModelloProgetto p = ProgettoConTasti(25);
    p.Lingue[1].Pagine[1].Pulsanti[11].Led = -1;
    pg::DocumentoProgetto d(p);
    auto t = ApriTasto(p, 2, 11, PianoDi("Model=HOZ_620"), Vocabolario(), Contesto(p));
    ASSERT_TRUE(t);
    ASSERT_TRUE(t->led);
    t->ledAcceso = true;
    ScriviTasto(d, *t, PianoDi("Model=HOZ_620"));
    for (int n : {11, 15, 16, 17}) EXPECT_EQ(p.Lingue[1].Pagine[2].Pulsanti[size_t(n)].LedAct, -1) << n;
    EXPECT_EQ(p.Lingue[1].Pagine[2].Pulsanti[12].LedAct, 0);
    // Keys 15 to 25 of that model show no LED in the dialog; nor do the 683D models.
    p.Lingue[1].Pagine[1].Pulsanti[16].Led = -1;
    EXPECT_FALSE(LedNelDialogo(p, 16, PianoDi("Model=HOZ_620")));
    EXPECT_FALSE(LedNelDialogo(p, 11, PianoDi("Model=QO_683AD")));
    EXPECT_FALSE(LedNelDialogo(p, 12, PianoDi("Model=NUE_780")));  // no LED on this key
}

// A page pasted over page 1 brings its keys' macros and lit LEDs, not whether each key has a LED:
// that mark is the model's, kept on page 1 for every page, and the key dialog would lose its switch.
TEST(KeyMacroEdit, APagePastedOverPageOneKeepsTheKeysLeds) {
    pg::ModelloProgetto p = ProgettoConTasti(3);
    for (int k = 1; k <= 3; ++k) p.Lingue[1].Pagine[2].Pulsanti[size_t(k)].NomeTasto = "F_" + std::to_string(k);
    p.Lingue[1].Pagine[1].Pulsanti[2].Led = -1;
    auto& sorgente = p.Lingue[1].Pagine[2].Pulsanti[2];
    sorgente.MacroP = "MAC_BSET";
    sorgente.ParametriP[1] = "7";
    sorgente.LedAct = -1;
    pg::RipristinaMacroTasti(p, 1, pg::SalvaMacroTasti(p, 2));
    const auto& k = p.Lingue[1].Pagine[1].Pulsanti[2];
    EXPECT_EQ(k.MacroP, "MAC_BSET");
    EXPECT_EQ(k.ParametriP[1], "7");
    EXPECT_EQ(k.LedAct, -1);
    EXPECT_EQ(k.Led, -1);
    EXPECT_TRUE(LedNelDialogo(p, 2, PianoDi("Model=NUE_780")));
    // And the other way: page 1's keys pasted on page 2 leave page 2 without marks of its own.
    pg::RipristinaMacroTasti(p, 2, pg::SalvaMacroTasti(p, 1));
    EXPECT_EQ(p.Lingue[1].Pagine[2].Pulsanti[2].Led, 0);
    EXPECT_EQ(p.Lingue[1].Pagine[2].Pulsanti[2].LedAct, -1);
}

// The page clipboard outlives the project: a page copied on another model, whose keys are other keys
// or the same in another order, gives each key the macros of the key of its name and leaves every
// key its model's name (the file names keys by page 1's names; the page image finds their bits so).
TEST(KeyMacroEdit, APageFromAnotherModelGivesEachKeyTheMacrosOfItsName) {
    pg::ModelloProgetto altro = ProgettoConTasti(3);
    altro.Lingue[1].Pagine[1].Pulsanti[3].NomeTasto = "E";  // F_1, F_2, E; its page 2 keeps no names
    auto& f2 = altro.Lingue[1].Pagine[2].Pulsanti[2];
    f2.MacroP = "MAC_BSET";
    f2.ParametriP[1] = "7";
    f2.LedAct = -1;  // lit on that model, a key without a LED on this one
    auto& e = altro.Lingue[1].Pagine[2].Pulsanti[3];
    e.MacroP = "MAC_PAGE";
    e.ParametriP[1] = "1";
    e.LedAct = -1;
    const auto copia = pg::SalvaMacroTasti(altro, 2);

    pg::ModelloProgetto p = ProgettoConTasti(4);
    const std::vector<std::string> nomi = {"E", "F_1", "F_2", "U"};
    for (int pagina = 1; pagina <= 2; ++pagina)
        for (int k = 1; k <= 4; ++k) p.Lingue[1].Pagine[size_t(pagina)].Pulsanti[size_t(k)].NomeTasto = nomi[size_t(k - 1)];
    p.Lingue[1].Pagine[1].Pulsanti[1].Led = -1;
    p.Lingue[1].Pagine[1].Pulsanti[4].MacroP = "MAC_TOGGLE";  // a key the copy does not have
    for (int pagina : {1, 2}) {
        SCOPED_TRACE(pagina);
        pg::RipristinaMacroTasti(p, pagina, copia);
        const auto& t = p.Lingue[1].Pagine[size_t(pagina)].Pulsanti;
        for (int k = 1; k <= 4; ++k) EXPECT_EQ(t[size_t(k)].NomeTasto, nomi[size_t(k - 1)]) << k;
        EXPECT_EQ(t[1].MacroP, "MAC_PAGE");
        EXPECT_EQ(t[1].ParametriP[1], "1");
        EXPECT_EQ(t[1].LedAct, -1);
        EXPECT_EQ(t[2].MacroP, "");
        EXPECT_EQ(t[3].MacroP, "MAC_BSET");
        EXPECT_EQ(t[3].ParametriP[1], "7");
        // A key this model gives no LED keeps none lit: the page image would light it and the file,
        // which reads LED states only for the model's LEDs, would not give it back.
        EXPECT_EQ(t[3].LedAct, 0);
        EXPECT_EQ(t[4].MacroP, pagina == 1 ? "MAC_TOGGLE" : "");
    }
    EXPECT_EQ(p.Lingue[1].Pagine[1].Pulsanti[1].Led, -1);
    // The grid names the keys as the terminal has them.
    const auto righe = RigheMacroPagina(p, 2, false);
    ASSERT_EQ(righe.size(), 4u);
    EXPECT_EQ(righe[0][0], "E");
    EXPECT_EQ(righe[0][2], "MAC_PAGE");
}

TEST(KeyMacroEdit, KeysAndPagesTheProjectLacksAreNotOpened) {
    const pg::ModelloProgetto p = ProgettoConTasti(3);
    TastoNonApribile perche = TastoNonApribile::Nessuno;
    EXPECT_FALSE(ApriTasto(p, 2, 4, PianoDi(""), Vocabolario(), Contesto(p), &perche));
    EXPECT_EQ(perche, TastoNonApribile::TastoMancante);
    EXPECT_FALSE(ApriTasto(p, 9, 1, PianoDi(""), Vocabolario(), Contesto(p), &perche));
    EXPECT_EQ(perche, TastoNonApribile::PaginaMancante);
    EXPECT_FALSE(ApriTasto(p, 2, 0, PianoDi(""), Vocabolario(), Contesto(p)));
}

// The highest number the key dialogs take in the address box, by macro: the last page (from 0), the
// last flag, else a word; the name's case does not matter.
TEST(KeyMacroEdit, DialogAddressLimitsByMacro) {
    pg::ContestoMacro c;
    c.numeroPagine = 3;
    c.numeroFlag = 512;
    const std::pair<const char*, std::int64_t> casi[] = {
        {"MAC_PAGE", 2}, {"mac_page", 2}, {"MAC_SETFLG", 511}, {"MAC_RESFLG", 511}, {"MAC_TOGFLG", 511},
        {"MAC_WRITE", 65535}, {"MAC_BSET", 65535},
    };
    for (const auto& [macro, limite] : casi) EXPECT_EQ(pg::LimiteIndirizzoDialogo(macro, c), limite) << macro;
    c.numeroPagine = 0;
    EXPECT_EQ(pg::LimiteIndirizzoDialogo("MAC_PAGE", c), 0);
    EXPECT_EQ(pg::NumeroCampoMacro("600"), 600);
    EXPECT_GT(pg::NumeroCampoMacro("99999999999999999999"), 65535);
}

// The flag bound is the model's the document is for: another model's document took the open
// project's count. The open project keeps the program-wide one.
TEST(KeyMacroEdit, FlagLimitIsTheDocumentTerminalsOwn) {
    comune::Comune().Dimensioni.NumFlag = 512;
    catalogo::StatoTerminale altro;
    altro.ConfigurazioneTerminale.Flags = "FLG_0..FLG_15";
    const pg::ModelloProgetto p;
    EXPECT_EQ(ContestoFisico(p, altro).numeroFlag, 16);
    EXPECT_EQ(ContestoFisico(p, catalogo::Terminale()).numeroFlag, 512);
    comune::ResetComune();
}

}  // namespace
}  // namespace parvela::tasti
