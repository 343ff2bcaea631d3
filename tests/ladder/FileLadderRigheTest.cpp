#include <gtest/gtest.h>

#include "ladder/FileLadder.h"
#include "ladder/ReteDiProva.h"
#include "ladder/StrutturaNetwork.h"
#include "ladder/Subroutine.h"
#include "ladder/UndoLadder.h"
#include "support/TempFolder.h"

namespace parvela::ladder::test {
namespace {

constexpr const char* kData = "20240101 000000";

// Two networks of two cells each, as the writer writes them.
std::string BaseConservate() {
    CProgetto p;
    p.Nome = "P";
    p.Add(Rete(3, 1, {{0, 0, 2, "INP.01", "LR"}, {1, 0, 4, "OUT.01", "L"}}, "Net_0000"));
    CNetwork b = Rete(4, 1, {{0, 0, 3, "INP.02", "LR"}, {1, 0, 4, "OUT.02", "L"}}, "Net_0001");
    b.Posizione = 1;
    p.Add(std::move(b));
    std::vector<RecordSimbolo> simboli;
    return TestoLad(p, simboli, kData);
}

// Puts `riga` before (or after) the first line starting with `ancora` past the text `da`.
std::string Con(std::string t, std::string_view da, std::string_view ancora, std::string_view riga, bool dopo = false) {
    size_t at = t.find(da);
    at = t.rfind('\n', t.find(ancora, at == std::string::npos ? 0 : at));
    at = at == std::string::npos ? 0 : at + 1;
    if (dopo) at = t.find('\n', at) + 1;
    return t.insert(at, std::string(riga) + "\r\n");
}

// The text with its first `da` replaced.
std::string Cambia(std::string t, std::string_view da, std::string_view a) {
    const size_t at = t.find(da);
    EXPECT_NE(at, std::string::npos) << da;
    return at == std::string::npos ? t : t.replace(at, da.size(), a);
}

// The lines of an empty cell in the third column, with `righe` among them.
std::string VuotaCon(std::string_view righe) {
    return "C_Address=\r\nC_X=2\r\nC_Y=0\r\nC_Bitmap=1\r\n" + std::string(righe) + "\r\nC_Dato3=";
}

std::string Salvato(std::string_view testo) {
    const EsitoCaricamento e = CaricaLad(testo);
    EXPECT_TRUE(e.riuscito);
    std::vector<RecordSimbolo> simboli;
    return TestoLad(e.programma, simboli, kData);
}

// Lines with a key the reader does not take come back from an unedited save where they stood, at
// the header, a network and a cell; where the writer writes its own lines in its own form, the
// file comes back in that form with the kept lines still after the line they followed.
TEST(LadderFile, KeptLinesComeBackFromAnUneditedSave) {
    const std::string base = BaseConservate();
    std::string tutte = Con(base, "", "Project_Name=", "Made_By=hand");
    tutte = Con(tutte, "", "Project_Name=", "Future=1", true);
    tutte = Con(tutte, "", "N_Number=", "Tail=x", true);
    tutte = Con(tutte, "", "N_Name=Net_0000", "N_Colour=blue", true);
    tutte = Con(tutte, "Net_0000", "C_Address=", "N_Lock=True");
    tutte = Con(tutte, "Net_0000", "C_Address=INP.01", "C_Colour=red", true);
    tutte = Con(tutte, "Net_0000", "C_Address=OUT.01", "C_Note=a=b");
    tutte = Con(tutte, "Net_0001", "C_Address=OUT.02", "C_Note=second");
    tutte = Con(tutte, "", "Operands:", "c_lower=last");
    tutte = Con(tutte, "", "N_Name=Net_0001", "free words");
    tutte = Con(tutte, "Net_0001", "C_X=", "");
    const struct {
        const char* caso;
        std::string testo, atteso;  // atteso empty: the same bytes
    } casi[] = {
        {"header, before its first line", Con(base, "", "Project_Name=", "Made_By=hand"), ""},
        {"header, after its name", Con(base, "", "Current_Date=", "Future=1"), ""},
        {"header, after the count", Con(base, "", "N_Number=", "Tail=x", true), ""},
        {"network, after its name", Con(base, "", "N_Name=Net_0001", "N_Colour=blue", true), ""},
        {"network, before its first cell", Con(base, "Net_0000", "C_Address=", "N_Lock=True"), ""},
        {"cell, inside", Con(base, "Net_0000", "C_Address=INP.01", "COMPONENT_COLOUR=red", true), ""},
        {"cell, after its last line", Con(base, "Net_0000", "C_Address=OUT.01", "C_Note=a=b"), ""},
        {"last cell, before the symbols", Con(base, "", "Operands:", "c_lower=last"), ""},
        // Lines the writer writes only elsewhere are a network's or a cell's own where they stand.
        {"count of cells in a cell", Con(base, "Net_0000", "C_Address=OUT.01", "C_Number=9"), ""},
        {"header key in a network", Con(base, "", "N_Name=Net_0001", "Current_Date=x", true), ""},
        {"every place at once", tutte, ""},
        // The writer's own spelling and order; the kept line stays after the line it followed.
        {"long key form", Cambia(base, "\nC_Address=INP.01\r\n", "\nCOMPONENT_ADDRESS=INP.01\r\nC_Colour=red\r\n"),
         Con(base, "Net_0000", "C_Address=INP.01", "C_Colour=red", true)},
        {"network lines out of the writer's order",
         Cambia(Cambia(base, "N_Position=1\r\n", ""), "N_Name=Net_0001\r\n",
                "N_Name=Net_0001\r\nN_Position=1\r\nN_Colour=blue\r\n"),
         Cambia(base, "N_Position=1\r\n", "N_Position=1\r\nN_Colour=blue\r\n")},
        // Lines without a key, and blank lines, stand where they stood too.
        {"no key, before the header", Con(base, "", "Project_Name=", "; written by hand"), ""},
        {"blank, after the header", Con(base, "", "N_Name=Net_0000", ""), ""},
        {"no key, inside a network", Con(base, "Net_0001", "N_Title=", "title follows"), ""},
        {"no key, between two cells", Con(base, "Net_0000", "C_Address=OUT.01", "just words"), ""},
        {"no key, inside a cell", Con(base, "Net_0001", "C_Y=", "  indented words  "), ""},
        {"no key, between networks", Con(Con(base, "", "N_Name=Net_0001", "----"), "", "N_Name=Net_0001", ""), ""},
        {"no key, last before the symbols", Con(Con(base, "", "Operands:", "Fine"), "", "Operands:", "end of program"), ""},
        // Not kept: a line that reads as a subroutine file's last line, which would end an import
        // of this network's export there; one a project holding the program reads as its next
        // section's header.
        {"a subroutine file's last line", Con(Con(base, "Net_0000", "C_Address=OUT.01", "END"), "", "N_Name=Net_0001", " end"), base},
        {"a section header", Con(base, "Net_0001", "C_Y=", "[Notes]"), base},
        // A line inside the symbol sections is the symbol table reader's (below).
        {"symbol sections", Con(base, "", "End_Operands", "Stray=1"), base},
        // An empty cell is not written: its lines go to the cell written before it, or the one after.
        {"an empty cell's lines", Con(Con(base, "Net_0001", "C_Address=INP.02", VuotaCon("C_Colour=red\r\nnote")), "Net_0001",
                                      "C_Address=OUT.02", VuotaCon("C_Colour=grey")),
         Con(Con(base, "Net_0001", "C_Address=INP.02", "C_Colour=red\r\nnote", true), "Net_0001", "C_Address=OUT.02",
             "C_Colour=grey")},

    };
    for (const auto& k : casi) {
        SCOPED_TRACE(k.caso);
        const std::string& atteso = k.atteso.empty() ? k.testo : k.atteso;
        const std::string una = Salvato(k.testo);
        EXPECT_EQ(una, atteso);
        EXPECT_EQ(Salvato(una), una);
    }
}

// A network holding empty cells alone keeps their lines with its own, but for one a reader would
// take for a cell's outside any cell: it described a cell the program does not hold.
TEST(LadderFile, AnEmptyNetworkKeepsItsEmptyCellsLines) {
    CProgetto p;
    p.Nome = "P";
    p.Add(Rete(3, 1, {}, "Net_0000"));
    std::vector<RecordSimbolo> simboli;
    const std::string vuota = TestoLad(p, simboli, kData);
    const std::string testo = Con(vuota, "", "Operands:", VuotaCon("note\r\nFuture=1\r\nC_Colour=red"));
    const std::string una = Salvato(testo);
    EXPECT_EQ(una, Con(vuota, "", "Operands:", "note\r\nFuture=1"));
    EXPECT_EQ(Salvato(una), una);
    EXPECT_TRUE(CaricaLad(una).avvisi.empty());
}

// A table of four operands with symbols and comments, and the file of the two networks with it.
std::vector<RecordSimbolo> TabellaProva() {
    return {{"INP.01", "START", "start button"}, {"INP.02", "", ""}, {"OUT.01", "LAMP", ""}, {"DATA.05", "", "speed"}};
}

std::string BaseConSimboli() {
    CProgetto p = CaricaLad(BaseConservate()).programma;
    std::vector<RecordSimbolo> simboli = TabellaProva();
    return TestoLad(p, simboli, kData);
}

// An unedited save as the ladder state makes it: the program, then the symbols into the table, the
// lines neither reader takes kept beside it.
std::string SalvatoConSimboli(std::string_view testo) {
    const EsitoCaricamento e = CaricaLad(testo);
    EXPECT_TRUE(e.riuscito);
    std::vector<RecordSimbolo> simboli = TabellaProva();
    comune::RigheConservate conservate;
    CaricaSimboliLadder(testo, simboli, &conservate);
    return TestoLad(e.programma, simboli, kData, &conservate);
}

// The symbol sections' lines that give no entry its text (an address the table lacks, one out of
// the table's order, a note), the lines between the sections and after them come back where they
// stood; the entries' own lines in the writer's form.
TEST(LadderFile, SymbolSectionsKeepTheLinesNoEntryTakes) {
    const std::string base = BaseConSimboli();
    ASSERT_NE(base.find("OUT.01=LAMP\r\n"), std::string::npos);
    const struct {
        const char* caso;
        std::string testo, atteso;  // atteso empty: the same bytes
    } casi[] = {
        {"an address the table lacks, among the symbols", Con(base, "", "OUT.01=LAMP", "M.99=GONE"), ""},
        {"a note, last of the symbols", Con(base, "", "End_Operands", "a hand's note"), ""},
        {"an entry out of the table's order", Con(base, "", "End_Operands", "INP.02=LATE"), ""},
        {"a line between the sections", Con(base, "", "Commenti:", "between=1"), ""},
        {"an address the table lacks, first of the comments", Con(base, "Commenti:", "INP.01=", "X.1=old comment"), ""},
        {"lines after the sections", base + "Trailer=1\r\nfree text\r\n", ""},
        {"an entry's address in another letter case: the table's", Cambia(base, "OUT.01=LAMP", "out.01=LAMP"), base},
    };
    for (const auto& k : casi) {
        SCOPED_TRACE(k.caso);
        const std::string& atteso = k.atteso.empty() ? k.testo : k.atteso;
        const std::string una = SalvatoConSimboli(k.testo);
        EXPECT_EQ(una, atteso);
        EXPECT_EQ(SalvatoConSimboli(una), una);
    }
    // An edit of the table keeps them where they were.
    const std::string testo = Con(Con(base, "", "OUT.01=LAMP", "M.99=GONE"), "Commenti:", "DATA.05=", "X.1=old");
    const EsitoCaricamento e = CaricaLad(testo);
    std::vector<RecordSimbolo> simboli = TabellaProva();
    comune::RigheConservate conservate;
    CaricaSimboliLadder(testo, simboli, &conservate);
    simboli[1].Simbolico = "SECOND";
    EXPECT_EQ(TestoLad(e.programma, simboli, kData, &conservate),
              Con(Con(Con(base, "", "OUT.01=LAMP", "M.99=GONE"), "", "OUT.01=LAMP", "INP.02=SECOND"), "Commenti:",
                  "DATA.05=", "X.1=old"));
}

std::string TestoCella(const CComponente& c) {
    std::string t;
    ScriviCella(t, c, false);
    return t;
}

// A network's kept lines travel with it whatever the user does to others or to it; a cell's stay
// while its element does, moved or commented; a copy carries none.
TEST(LadderFile, KeptLinesStayWithWhatTheyCameWith) {
    std::string testo = Con(BaseConservate(), "", "N_Name=Net_0000", "N_Colour=blue", true);
    testo = Con(testo, "", "N_Name=Net_0001", "N_Colour=green", true);
    testo = Con(testo, "Net_0000", "C_Address=INP.01", "C_Colour=red", true);
    testo = Con(testo, "Net_0000", "C_Address=OUT.01", "C_Colour=amber", true);
    testo = Con(testo, "Net_0001", "C_Address=INP.02", "C_Colour=grey", true);
    EsitoCaricamento e = CaricaLad(testo);
    ASSERT_TRUE(e.riuscito);
    CProgetto& p = e.programma;
    CNetwork& a = p.Networks[0];
    CNetwork& b = p.Networks[1];
    std::vector<RecordSimbolo> simboli;
    const std::string bPrima = testo.substr(testo.find("N_Name=Net_0001"), testo.find("Operands:") - testo.find("N_Name=Net_0001"));

    // An edit of the first network: its own lines stay, the second's are where they were.
    a.Titolo = "edited";
    InserisciRiga(a, 0, false);  // every cell moves a row down
    a.Componente(0, 1)->Commento = "a comment is not the element";
    a.Componente(1, 1)->Indirizzo = "OUT.09";  // the element changed: what its lines said is gone
    const std::string dopo = TestoLad(p, simboli, kData);
    EXPECT_NE(dopo.find(bPrima), std::string::npos);
    EXPECT_NE(dopo.find("N_Name=Net_0000\r\nN_Colour=blue\r\n"), std::string::npos);
    EXPECT_NE(TestoCella(*a.Componente(0, 1)).find("C_Address=INP.01\r\nC_Colour=red\r\n"), std::string::npos);
    EXPECT_EQ(dopo.find("C_Colour=amber"), std::string::npos);
    EXPECT_EQ(TestoCella(*a.Componente(1, 1)).find("amber"), std::string::npos);
    // Its element as read again writes them again.
    a.Componente(1, 1)->Indirizzo = "OUT.01";
    EXPECT_NE(TestoCella(*a.Componente(1, 1)).find("C_Address=OUT.01\r\nC_Colour=amber\r\n"), std::string::npos);
    // Moved in the program order, each network writes its own.
    std::swap(a.Posizione, b.Posizione);
    const std::string spostati = TestoLad(p, simboli, kData);
    EXPECT_NE(spostati.find("N_Name=Net_0001\r\nN_Colour=green\r\n"), std::string::npos);
    EXPECT_NE(spostati.find("C_Address=INP.02\r\nC_Colour=grey\r\n"), std::string::npos);

    // A copy is a network or cells the user makes: the file said nothing of them. The network
    // pasted over keeps its own lines, as it keeps its name; its cells give way to the copy's.
    AppuntiLadder appunti;
    appunti.CopiaRete(a);
    ASSERT_TRUE(appunti.IncollaRete(b));
    ASSERT_NE(b.Conservate.Leggi(), nullptr);
    EXPECT_TRUE(b.Conservate == CaricaLad(testo).programma.Networks[1].Conservate);
    for (const auto& c : b.Componenti()) EXPECT_EQ(c->Conservate.Leggi(), nullptr);
    ASSERT_TRUE(appunti.CopiaComponente(*a.Componente(0, 1)));
    EXPECT_EQ(appunti.cella->Conservate.Leggi(), nullptr);

    // A network deleted takes its lines with it.
    p.Networks.erase(p.Networks.begin());
    EXPECT_EQ(TestoLad(p, simboli, kData).find("blue"), std::string::npos);
}

// The undo snapshots carry the kept lines: undoing an edit that dropped a cell's brings them back,
// redoing it drops them again, and a whole-program step keeps the header's. A snapshot's own last
// line is not read back as one of them, where a line like it kept from the file is.
TEST(LadderFile, UndoAndRedoCarryTheKeptLines) {
    parvela::test::TempFolder cartella;
    AnelloUndo undo{cartella / "Roll-Back"};
    std::string testo = Con(BaseConservate(), "", "N_Number=", "Tail=x", true);
    testo = Con(testo, "", "N_Name=Net_0000", "N_Colour=blue", true);
    testo = Con(testo, "Net_0000", "C_Address=INP.01", "C_Colour=red", true);
    testo = Con(testo, "Net_0000", "C_Address=OUT.01", "a note");
    testo = Con(testo, "", "N_Name=Net_0001", "Fine");
    testo = Con(testo, "", "Operands:", "Fine");
    EsitoCaricamento e = CaricaLad(testo);
    ASSERT_TRUE(e.riuscito);
    CProgetto& p = e.programma;
    std::vector<RecordSimbolo> simboli;
    int32_t pos = -1;

    ASSERT_TRUE(undo.Salva(p, &p.Networks[0], true));
    p.Networks[0].Componente(0, 0)->Indirizzo = "INP.09";
    p.Networks[0].Titolo = "edited";
    ASSERT_TRUE(undo.Salva(p, &p.Networks[0], false));
    ASSERT_TRUE(undo.Annulla(p, pos));
    EXPECT_EQ(TestoLad(p, simboli, kData), testo);
    ASSERT_TRUE(undo.Ripeti(p, pos));
    const std::string rifatto = TestoLad(p, simboli, kData);
    EXPECT_EQ(rifatto.find("C_Colour=red"), std::string::npos);
    EXPECT_NE(rifatto.find("N_Colour=blue"), std::string::npos);
    ASSERT_TRUE(undo.Annulla(p, pos));

    ASSERT_TRUE(undo.Salva(p, nullptr, true));
    p.Networks.pop_back();
    ASSERT_TRUE(undo.Salva(p, nullptr, false));
    ASSERT_TRUE(undo.Annulla(p, pos));
    EXPECT_EQ(TestoLad(p, simboli, kData), testo);
}

// A network exported to a subroutine file takes its kept lines with it, before the file's one last
// line, and an import brings them back with the network.
TEST(LadderFile, SubroutineExportAndImportCarryTheKeptLines) {
    std::string testo = Con(BaseConservate(), "Net_0001", "C_Address=OUT.02", "a note");
    testo = Con(testo, "Net_0001", "C_Address=INP.02", "C_Colour=grey", true);
    testo = Con(testo, "", "Operands:", "Fine");
    const EsitoCaricamento e = CaricaLad(testo);
    ASSERT_TRUE(e.riuscito);
    const std::string sub = TestoSub(e.programma, 1, 1);
    EXPECT_NE(sub.find("C_Address=INP.02\r\nC_Colour=grey\r\n"), std::string::npos);
    EXPECT_NE(sub.find("C_Dato3=\r\na note\r\n"), std::string::npos);
    EXPECT_TRUE(sub.ends_with("C_Dato3=\r\nFine\r\nC_Dato4=\r\nEND\r\n")) << sub;

    const EsitoFusione f = FondiSubroutine(testo, sub, e.programma, false, 0);
    ASSERT_EQ(f.esito, EsitoFusione::Fusa);
    const EsitoCaricamento fusa = CaricaLad(f.testo);
    ASSERT_TRUE(fusa.riuscito);
    ASSERT_EQ(fusa.programma.Networks.size(), 3u);
    EXPECT_EQ(TestoSub(fusa.programma, 2, 2), Cambia(Cambia(sub, "Net_0001", "Net_0002"), "N_Position=1", "N_Position=2"));
    std::vector<RecordSimbolo> simboli;
    const std::string salvato = TestoLad(fusa.programma, simboli, kData);
    EXPECT_EQ(salvato.find("END\r\n"), std::string::npos);
}

}  // namespace
}  // namespace parvela::ladder::test
