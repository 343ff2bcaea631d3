// The key macro field rules and the model of one key's two macro groups under edit.
#include <gtest/gtest.h>

#include "common/OffsetLingua.h"
#include "common/StatoComune.h"
#include "project/CampiAdattati.h"
#include "project/RegoleMacro.h"
#include "support/AllaFine.h"

using namespace parvela;
using namespace parvela::progetto;

namespace {

std::vector<PortaSeriale> Porte(std::initializer_list<const char*> indPlc) {
    std::vector<PortaSeriale> r(1);
    for (const char* i : indPlc) {
        r.emplace_back();
        r.back().indPlc = i;
    }
    return r;
}

const char* const Sezione =
    "[Macro]\n"
    "MAC_NULL=NONE,0,0,0,0\n"
    "MAC_PAGE=1,0,0,1,0,Pagina,Page\n"
    "MAC_TOGFLG=1,0,0,1,1,Flag,Flag\n"
    "MAC_BSET=2,0,0,2,0,Indirizzo,Bit,Address,Bit\n"
    "MAC_WRITE=2,0,0,2,0,Indirizzo,Valore,Address,Value\n"
    "MAC_PRINT=2,0,0,2,0,Porta,Pagina,Port,Page\n"
    "MAC_CLOCK=0,0,0,0,0\n"
    "MAC_SEGMENT=2,0,0,2,0,S,V,S,V\n";

// The port constants the page compile takes a macro's port code from, as Parvela.cfg ships them.
void CostantiPorte() {
    auto& t = comune::Comune().TabellaCostanti;
    t.assign(1, {});
    for (const char* n : {"COM_0", "COM_1", "COM_2", "COM_3"}) t.push_back({n, std::to_string(n[4] - '0' + 1)});
    t.push_back({"INTERNAL", "0"});
}

ContestoMacro Contesto() {
    CostantiPorte();
    ContestoMacro c;
    c.plc = true;
    c.numeroFlag = 64;
    c.mainCom = "COM_0";
    c.porteProgetto = Porte({"7", "9"});
    c.porte = PorteMacroModello({"INTERNAL", "COM_0", "COM_1", "COM_2", "COM_5"}, true);
    c.stampanti = PorteMacroModello({"COM_1", "COM_0"}, false);
    return c;
}

GruppiMacro Gruppi(const MacroTasto& r, ContestoMacro c = Contesto()) {
    catalogo::TerminaleMacro t;
    t.modello = "Model=HOV_58";
    t.plc = true;
    return GruppiMacro(c, catalogo::LeggiVocabolarioMacro(Sezione, t, c.profilo), r);
}

}  // namespace

TEST(KeyMacroRules, LimitsOfTheTypedFields) {
    struct Caso {
        const char* macro;
        const char* indirizzo;
        const char* valore;
        const char* indirizzoAtteso;
        const char* valoreAtteso;
    } casi[] = {
        {"MAC_BSET", "65535", "15", "65535", "15"},
        {"MAC_BSET", "65536", "16", "65535", "15"},
        {"mac_bset", "1", "99", "1", "15"},
        {"MAC_BCLR", "0", "16", "0", "15"},
        {"MAC_TOGGLE", "0", "70000", "0", "15"},
        {"MAC_PULSE", "0", "16", "0", "15"},
        {"MAC_WRITE", "70000", "70000", "65535", "65535"},
        {"MAC_WRITE", "999999999", "9999999999999", "65535", "65535"},
        {"MAC_TOGFLG", "63", "0", "63", "0"},
        {"MAC_TOGFLG", "64", "0", "63", "0"},
        {"MAC_SETFLG", "100", "0", "63", "0"},
        {"MAC_RESFLG", "0", "0", "0", "0"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.macro + std::string(" ") + c.indirizzo + " " + c.valore);
        EXPECT_EQ(CorreggiCampoMacro(c.indirizzo, MassimoIndirizzoMacro(c.macro, 64)), c.indirizzoAtteso);
        EXPECT_EQ(CorreggiCampoMacro(c.valore, MassimoValoreMacro(c.macro)), c.valoreAtteso);
    }
    EXPECT_EQ(CorreggiCampoMacro("9", MassimoIndirizzoMacro("MAC_SETFLG", 0)), "0");  // no flags at all
    EXPECT_EQ(CorreggiCampoMacro("", 15), "");
    EXPECT_EQ(SoloCifre("-1a2\x16 3"), "123");
}

TEST(KeyMacroRules, PortsAndPrinterPorts) {
    const auto porte = Porte({"7", ""});  // COM_0 and COM_1 only
    // As the model lists them: no record needed, only COM_0..COM_3 and INTERNAL, exactly as spelt.
    EXPECT_EQ(PorteMacroModello({"", "COM_5", "INTERNAL", "COM_4", "COM_3", "com_2", "COM_2", "ENA"}, true),
              (std::vector<std::string>{"INTERNAL", "COM_3", "COM_2"}));
    EXPECT_EQ(PorteMacroModello({"INTERNAL", "COM_3"}, false), (std::vector<std::string>{"COM_3"}));
    EXPECT_EQ(NumeroPorta("COM_2"), 2);
    EXPECT_EQ(NumeroPorta("INTERNAL"), 0);
    EXPECT_EQ(NumeroPorta(""), 0);
    EXPECT_EQ(IndPlcPorta("COM_0", porte), "7");
    EXPECT_EQ(IndPlcPorta("INTERNAL", porte), "7");
    EXPECT_EQ(IndPlcPorta("COM_1", porte), "");
    EXPECT_EQ(IndPlcPorta("COM_3", porte), "0");  // beyond the project's records: no out-of-range read
    EXPECT_EQ(ParametroStampante("COM_0"), "1");
    EXPECT_EQ(ParametroStampante("COM_1"), "2");
    EXPECT_EQ(ParametroStampante(""), "1");
    const std::vector<std::string> stampanti = {"COM_1", "COM_2"};
    EXPECT_EQ(PortaStampante("2", stampanti), "COM_1");
    EXPECT_EQ(PortaStampante("3", stampanti), "COM_2");
    for (const char* p : {"0", "", "1", "9", "x"}) EXPECT_EQ(PortaStampante(p, stampanti), "COM_1") << p;
    EXPECT_EQ(ParametroPlc("None"), "0");
    EXPECT_EQ(ParametroPlc(""), "0");
    EXPECT_EQ(ParametroPlc("300"), "300");
}

TEST(KeyMacroRules, OpeningShowsTheStoredMacrosWithoutChangingThem) {
    MacroTasto r;
    r.macro = {"MAC_BSET", "mac_page"};
    r.parametri[0] = {"", "12", "99", "", "", ""};
    r.parametri[1] = {"", "4", "", "COM_3", "", ""};
    GruppiMacro m = Gruppi(r);
    const VistaGruppo& p = m.Vista(0);
    EXPECT_EQ(m.Vocabolario().macro[size_t(p.macro)].nome, "MAC_BSET");
    EXPECT_TRUE(p.indirizzo && p.valore && !p.stampante && !p.impostazioni);
    EXPECT_EQ(p.testoEtichetta[0], "Address");
    EXPECT_EQ(p.testoIndirizzo, "12");
    EXPECT_EQ(p.testoValore, "15");  // shown at its limit, kept as stored until edited
    EXPECT_EQ(p.porta, "COM_0");     // no port stored: the main port
    EXPECT_EQ(p.plc, "7");
    // The physical keys match names exactly: mac_page is not offered, so the first macro shows.
    EXPECT_EQ(m.Vista(1).macro, 0);
    EXPECT_EQ(m.Vista(1).porta, "COM_3");  // not in the model's list, but the key's
    m.Conferma();  // OK on groups nobody touched stores nothing
    EXPECT_EQ(m.Record(), r);

    ContestoMacro tattile = Contesto();
    tattile.profilo = catalogo::ProfiloMacro::Tattile;
    EXPECT_EQ(Gruppi(r, tattile).Vista(1).macro, 1);  // touch keys ignore the letter case
}

// A physical key without a PLC address of its own (nothing, or 0) is compiled with its port's record:
// INTERNAL and an empty port take the main port's, COM_3 and any port past COM_2 the address 1, a
// record the project lacks 0. The dialog shows that one, follows a port chosen anew, and an edit of
// the group's other fields leaves the key's stored address as it was.
TEST(KeyMacroRules, PhysicalKeysWithoutAPlcAddressShowTheOneTheyAreCompiledWith) {
    CostantiPorte();
    struct Caso {
        const char* plc;
        const char* porta;
        const char* mainCom;
        std::vector<PortaSeriale> porte;
        const char* atteso;
    } casi[] = {
        {"", "INTERNAL", "COM_1", Porte({"7", "9"}), "9"}, {"0", "INTERNAL", "COM_0", Porte({"7", "9"}), "7"},
        {"", "", "COM_1", Porte({"7", "9"}), "9"},         {"0", "COM_1", "COM_0", Porte({"7", "9"}), "9"},
        {"None", "COM_0", "COM_1", Porte({"7", "9"}), "7"}, {"", "COM_3", "COM_0", Porte({"7", "9"}), "1"},
        {"", "COM_1", "COM_0", Porte({"7", ""}), "0"},      {"", "COM_2", "COM_0", Porte({"7", "9"}), "0"},
        {"", "COM_0", "COM_0", Porte({"300"}), "18"},       {"5", "INTERNAL", "COM_0", Porte({"7"}), "5"},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(TestoPlcMacroFisico(c.plc, c.porta, c.mainCom, c.porte), c.atteso) << c.plc << " " << c.porta;

    ContestoMacro c = Contesto();
    c.mainCom = "COM_1";
    MacroTasto r;
    r.macro = {"MAC_BSET", "MAC_BSET"};
    r.parametri[0] = {"", "12", "3", "INTERNAL", "", ""};
    r.parametri[1] = {"", "12", "3", "INTERNAL", "5", ""};
    GruppiMacro m = Gruppi(r, c);
    EXPECT_EQ(m.Vista(0).plc, "9");  // the main port COM_1's
    EXPECT_EQ(m.Vista(1).plc, "5");  // an address of the key's own stays
    m.ImpostaPorta(0, "COM_0");
    EXPECT_EQ(m.Vista(0).plc, "7");
    m.ImpostaPorta(1, "COM_0");
    EXPECT_EQ(m.Vista(1).plc, "5");
    m.ImpostaValore(0, "4");
    m.Conferma();
    EXPECT_EQ(m.Record().parametri[0], (std::array<std::string, 6>{"", "12", "4", "COM_0", "", ""}));
    EXPECT_EQ(m.Record().parametri[1][4], "5");
    // A typed address is the key's from then on; a typed 0 compiles as none, so once the box is
    // left it shows the port's and follows the port again.
    m.ImpostaPlc(0, "8");
    m.ImpostaPorta(0, "COM_1");
    EXPECT_EQ(m.LasciaPlc(0), "8");
    EXPECT_EQ(m.Vista(0).plc, "8");
    for (const char* zero : {"0", "", "None", "00"}) {
        m.ImpostaPorta(0, "COM_0");
        m.ImpostaPlc(0, zero);
        EXPECT_EQ(m.LasciaPlc(0), "7") << zero;
        m.ImpostaPorta(0, "COM_1");
        EXPECT_EQ(m.Vista(0).plc, "9") << zero;
        m.Conferma();
        EXPECT_EQ(m.Record().parametri[0][4], zero == std::string("00") ? "00" : "0") << zero;
    }
}

// The touch keys show a stored port the list does not offer as the key's, and keep it through an
// edit of the group's other fields; a port chosen from the list replaces it.
TEST(KeyMacroRules, TouchKeysKeepAStoredPortTheListDoesNotOffer) {
    ContestoMacro tattile = Contesto();
    tattile.profilo = catalogo::ProfiloMacro::Tattile;
    MacroTasto r;
    r.macro = {"MAC_WRITE", "MAC_WRITE"};
    r.parametri[0] = {"", "1", "2", "COM_3", "", ""};
    r.parametri[1] = {"", "1", "2", "COM_3", "", ""};
    GruppiMacro m = Gruppi(r, tattile);
    EXPECT_EQ(m.Vista(0).porta, "COM_3");
    m.ImpostaIndirizzo(0, "5");
    m.ImpostaPorta(1, "COM_9");  // neither offered nor stored: refused
    m.ImpostaIndirizzo(1, "5");
    m.Conferma();
    EXPECT_EQ(m.Record().parametri[0][3], "COM_3");
    EXPECT_EQ(m.Record().parametri[1][3], "COM_3");
    m.ImpostaPorta(0, "COM_1");
    m.ImpostaPorta(0, "COM_3");  // the stored one can be taken back
    m.ImpostaPorta(1, "COM_1");
    m.Conferma();
    EXPECT_EQ(m.Record().parametri[0][3], "COM_3");
    EXPECT_EQ(m.Record().parametri[1][3], "COM_1");
}

// Both kinds of key keep a stored port the list does not offer through an edit of the group's
// other fields: the physical keys' compile takes that port as the touch keys' does.
TEST(KeyMacroRules, PhysicalKeysKeepAStoredPortTheListDoesNotOffer) {
    MacroTasto r;
    r.macro = {"MAC_WRITE", "MAC_WRITE"};
    r.parametri[0] = {"", "1", "2", "COM_3", "4", ""};
    GruppiMacro m = Gruppi(r);
    EXPECT_TRUE(m.PortaTenuta(0, "COM_3"));
    EXPECT_FALSE(m.PortaTenuta(1, "COM_3"));  // not this group's
    m.ImpostaIndirizzo(0, "5");
    m.Conferma();
    EXPECT_EQ(m.Record().parametri[0], (std::array<std::string, 6>{"", "5", "2", "COM_3", "4", ""}));
}

// A touch key without a PLC address of its own is compiled with the main port's record (the first
// for COM_0, else the second), not its port's: the dialog shows and, on an edit, stores that one.
TEST(KeyMacroRules, TouchKeysWithoutAPlcAddressShowTheOneTheyAreCompiledWith) {
    struct Caso {
        const char* mainCom;
        std::vector<PortaSeriale> porte;
        const char* atteso;
    } casi[] = {
        {"COM_0", Porte({"7", "9"}), "7"}, {"0", Porte({"7", "9"}), "7"},   {"COM_1", Porte({"7", "9"}), "9"},
        {"COM_3", Porte({"7", "9"}), "9"}, {"COM_1", Porte({"7"}), "7"},    {"COM_1", Porte({}), "0"},
        {"COM_1", Porte({"7", ""}), "0"},  {"", Porte({"7", "9"}), "9"},
    };
    for (const Caso& c : casi) EXPECT_EQ(IndPlcTouchPredefinito(c.mainCom, c.porte), c.atteso) << c.mainCom;

    ContestoMacro tattile = Contesto();
    tattile.profilo = catalogo::ProfiloMacro::Tattile;
    tattile.mainCom = "COM_1";
    MacroTasto r;
    r.macro = {"MAC_WRITE", "MAC_WRITE"};
    r.parametri[0] = {"", "1", "2", "COM_0", "", ""};
    r.parametri[1] = {"", "1", "2", "COM_0", "4", ""};
    GruppiMacro m = Gruppi(r, tattile);
    EXPECT_EQ(m.Vista(0).plc, "9");  // the main port COM_1's, not COM_0's 7
    EXPECT_EQ(m.Vista(1).plc, "4");  // its own
    m.ImpostaValore(0, "3");
    m.Conferma();
    EXPECT_EQ(m.Record().parametri[0][4], "9");
    // The physical keys' compile takes the record of the key's own port.
    EXPECT_EQ(Gruppi(r).Vista(0).plc, "7");
    // On the terminal's own memory there is no PLC: 0, stored by an edit, and the 0 a typed address
    // leaves stays 0 (a touch key's 0 compiles as 0); on a single-PLC line the main port's still.
    r.parametri[0] = {"", "1", "2", "INTERNAL", "", ""};
    r.parametri[1] = {"", "1", "2", "INTERNAL", "4", ""};
    GruppiMacro interno = Gruppi(r, tattile);
    EXPECT_EQ(interno.Vista(0).plc, "0");
    EXPECT_EQ(interno.Vista(1).plc, "4");
    interno.ImpostaValore(0, "3");
    interno.Conferma();
    EXPECT_EQ(interno.Record().parametri[0][4], "0");
    interno.ImpostaPlc(1, "0");
    EXPECT_EQ(interno.LasciaPlc(1), "0");
    tattile.multiPlc = false;
    EXPECT_EQ(Gruppi(r, tattile).Vista(0).plc, "9");
}

// On a single-PLC line every touch key is compiled with the main port's PLC address, whatever it
// holds: the dialog shows that one and takes no other; an edit of the group keeps an address of the
// key's own (the one a multi-PLC line gives it) and fills in an empty one. The physical keys keep their own.
TEST(KeyMacroRules, TouchKeysOnASinglePlcLineShowTheMainPortsPlc) {
    EXPECT_EQ(IndPlcTouch("4", true, "COM_1", Porte({"7", "9"})), "4");
    EXPECT_EQ(IndPlcTouch("4", false, "COM_1", Porte({"7", "9"})), "9");
    EXPECT_EQ(IndPlcTouch("", true, "COM_0", Porte({"7", "9"})), "7");

    ContestoMacro tattile = Contesto();
    tattile.profilo = catalogo::ProfiloMacro::Tattile;
    tattile.multiPlc = false;
    MacroTasto r;
    r.macro = {"MAC_WRITE", "MAC_WRITE"};
    r.parametri[0] = {"", "1", "2", "COM_1", "4", ""};
    r.parametri[1] = {"", "1", "2", "COM_1", "", ""};
    GruppiMacro m = Gruppi(r, tattile);
    for (int g : {0, 1}) {
        EXPECT_EQ(m.Vista(g).plc, "7") << g;  // COM_0's record, not the stored 4
        EXPECT_TRUE(m.Vista(g).plcFisso) << g;
    }
    m.ImpostaPlc(0, "12");
    EXPECT_EQ(m.Vista(0).plc, "7");
    m.ImpostaValore(0, "3");
    m.ImpostaValore(1, "3");
    m.Conferma();
    EXPECT_EQ(m.Record().parametri[0][4], "4");
    EXPECT_EQ(m.Record().parametri[1][4], "7");

    ContestoMacro fisico = Contesto();
    fisico.multiPlc = false;
    GruppiMacro f = Gruppi(r, fisico);
    EXPECT_EQ(f.Vista(0).plc, "4");
    EXPECT_FALSE(f.Vista(0).plcFisso);
}

TEST(KeyMacroRules, EditingAGroupStoresIntoTheCopyOnly) {
    MacroTasto r;
    r.macro = {"MAC_NULL", "MAC_WRITE"};
    r.parametri[1] = {"", "300", "400", "COM_1", "5", ""};
    GruppiMacro m = Gruppi(r);
    m.ScegliMacro(0, m.Vocabolario().Posizione("MAC_BSET"));
    EXPECT_EQ(m.Record().macro, (std::array<std::string, 2>{"MAC_BSET", "MAC_WRITE"}));
    EXPECT_EQ(m.Record().parametri[0][1], "0");
    EXPECT_EQ(m.Record().parametri[0][2], "0");
    EXPECT_EQ(m.Record().parametri[1][1], "300");  // the other group keeps its values
    EXPECT_EQ(m.ImpostaValore(0, "16"), "15");
    EXPECT_EQ(m.ImpostaIndirizzo(0, "70000"), "65535");
    EXPECT_EQ(m.ImpostaIndirizzo(0, ""), "");
    EXPECT_EQ(m.LasciaIndirizzo(0), "00");
    m.ImpostaPorta(0, "COM_9");  // not offered: refused
    EXPECT_EQ(m.Vista(0).porta, "COM_0");
    m.ImpostaPorta(0, "COM_1");
    m.ImpostaPlc(0, "");
    EXPECT_EQ(m.Vista(0).plc, "0");
    m.Conferma();
    EXPECT_EQ(m.Record().parametri[0], (std::array<std::string, 6>{"", "00", "15", "COM_1", "0", ""}));
    EXPECT_EQ(m.Record().parametri[1], (std::array<std::string, 6>{"", "300", "400", "COM_1", "5", ""}));
    EXPECT_EQ(m.Originale(), r);
}

TEST(KeyMacroRules, PrintAndSegmentGroups) {
    MacroTasto r;
    r.macro = {"MAC_PRINT", "MAC_SEGMENT"};
    r.parametri[0] = {"", "2", "3", "COM_0", "7", ""};
    GruppiMacro m = Gruppi(r);
    EXPECT_TRUE(m.Vista(0).stampante);
    EXPECT_FALSE(m.Vista(0).indirizzo);
    EXPECT_EQ(m.Vista(0).testoStampante, "COM_1");
    EXPECT_TRUE(m.Vista(1).impostazioni);
    EXPECT_FALSE(m.Vista(1).indirizzo || m.Vista(1).valore || m.Vista(1).etichetta[0]);
    // A print macro chosen anew stores the printer port the list shows on OK.
    m.ScegliMacro(0, m.Vocabolario().Posizione("MAC_PRINT"));
    m.Conferma();
    EXPECT_EQ(m.Record().parametri[0][1], "2");
    m.ImpostaStampante(0, "COM_0");
    EXPECT_EQ(m.Record().parametri[0][1], "1");

    ContestoMacro senzaPlc = Contesto();
    senzaPlc.plc = false;
    const GruppiMacro n = Gruppi(r, senzaPlc);
    EXPECT_FALSE(n.Vista(0).stampante || n.Vista(0).indirizzo || n.Vista(0).etichetta[0]);
    EXPECT_TRUE(n.Vista(0).valore);
}

TEST(KeyMacroRules, NothingOfferedLeavesTheRecordAlone) {
    MacroTasto r;
    r.macro = {"MAC_PAGE", "MAC_NULL"};
    ContestoMacro c = Contesto();
    GruppiMacro m(c, catalogo::VocabolarioMacro{}, r);
    EXPECT_EQ(m.Vista(0).macro, -1);
    m.ScegliMacro(0, 0);
    m.ImpostaIndirizzo(0, "5");
    EXPECT_EQ(m.Record().macro, r.macro);
}

// Named by page and key in the interface language, a touch key apart from a physical one; the
// file's single-byte text comes out in UTF-8, as the message box shows it.
TEST(KeyMacroRules, ReaderNamesMacroValuesTheirFieldsCannotCarry) {
    const parvela::test::AllaFine italiano([] { comune::ImpostaOffsetLingua(0); });
    ModelloProgetto p;
    p.Lingue[1].Pagine.resize(3);
    p.Lingue[1].Pagine[2].Pulsanti.resize(6);
    p.Lingue[1].Pagine[2].Pulsanti[5].ParametriR = {"", "70000", "-1", "COM_0", "256", ""};
    p.Lingue[1].Pagine[2].Pulsanti[4].ParametriP = {"", "65535", "-32768", "", "255", ""};
    p.Lingue[1].Pagine[2].PulsantiGrafici.resize(2);
    p.Lingue[1].Pagine[2].PulsantiGrafici[1].ParametriP = {"", "1", "7\xE9", "", "", ""};
    const struct {
        int offset;
        const char *tasto, *touch;
    } lingue[] = {{0, "Pagina 2, Tasto 5: ", "Pagina 2, Tasto touch 1: "},
                  {10000, "Page 2, Key 5: ", "Page 2, Touch key 1: "},
                  {20000, "Strona 2, Przycisk 5: ", "Strona 2, Przycisk dotykowy 1: "}};
    for (const auto& l : lingue) {
        SCOPED_TRACE(l.offset);
        comune::ImpostaOffsetLingua(l.offset);
        const auto f = MacroFuoriCampo(p);
        ASSERT_EQ(f.size(), 3u);
        EXPECT_EQ(f[0], std::string(l.tasto) + "Parametri(1) = 70000 (-32768 .. 65535)");
        EXPECT_EQ(f[1], std::string(l.tasto) + "Parametri(4) = 256 (0 .. 255)");
        EXPECT_EQ(f[2], std::string(l.touch) + "Parametri(2) = 7\u00e9 (-32768 .. 65535)");
    }
}
