/*
 * Checks the order of networks, the row comments packed into one string, and the stored view
 * options and folders. A network's order is its Posizione, not its place in the collection, so the
 * first test reads the networks through InOrdine. The row comment tests compose, split, read and
 * store one text format, a row number, "#" and the row's text, and check that these operations
 * agree even when a comment holds something that looks like a marker. The last test redirects
 * settings that other tests share, and so has to put them back.
 */
#include <gtest/gtest.h>

#include "ladder/ReteDiProva.h"
#include "ladder/Reti.h"
#include "platform/ProgramFolder.h"
#include "platform/SettingsStore.h"
#include "support/AllaFine.h"
#include "support/TempFolder.h"

namespace parvela::ladder::test {
namespace {

TEST(Networks, GapsAndRenumbering) {
    CProgetto p;
    for (const char* nome : {"Net_0003", "Net_0001", "Net_0007"}) {
        CNetwork n = Rete(1, 1, {}, nome);
        n.Posizione = static_cast<int32_t>(p.Networks.size());
        p.Add(n);
    }
    // Positions from 1 up move by one, so Net_0001 goes to 2 and Net_0007 to 3. Without this step
    // the network added below would share position 1 with Net_0001.
    SpostaNetworkAvanti(p, 1);
    CNetwork nuova = Rete(1, 1, {}, "Net_0009");
    nuova.Posizione = 1;
    p.Add(nuova);
    std::vector<std::string> ordine;
    for (const CNetwork* n : p.InOrdine()) ordine.push_back(n->Nome + "@" + std::to_string(n->Posizione));
    EXPECT_EQ(ordine, (std::vector<std::string>{"Net_0003@0", "Net_0009@1", "Net_0001@2", "Net_0007@3"}));

    // The added network is second in the program but last in the collection, which is why pop_back
    // removes it. RinumeraNetwork then names the networks by position, so Net_0003 at 0 becomes
    // Net_0000.
    SpostaNetworkIndietro(p, 1);
    p.Networks.pop_back();  // the network at 1 goes
    RinumeraNetwork(p);
    ordine.clear();
    for (const CNetwork* n : p.InOrdine()) ordine.push_back(n->Nome + "@" + std::to_string(n->Posizione));
    EXPECT_EQ(ordine, (std::vector<std::string>{"Net_0000@0", "Net_0001@1", "Net_0002@2"}));
    EXPECT_EQ(VoceListaNetwork(p.Networks[0]), "Net_0000 - ");
}

TEST(Networks, RowComments) {
    // An empty row still writes its marker, since the text of row 0 ends where 0001# begins.
    EXPECT_EQ(ComponiCommLinea({"Start", "", "Motor on"}), "0000#Start0001#0002#Motor on");
    EXPECT_EQ(ScomponiCommLinea("0000#Start0001#0002#Motor on", 3), (std::vector<std::string>{"Start", "", "Motor on"}));
    EXPECT_EQ(ScomponiCommLinea("", 2), (std::vector<std::string>{"", ""}));
    EXPECT_EQ(ScomponiCommLinea("0000#a", 3), (std::vector<std::string>{"a", "", ""}));
    // Markers are found anywhere: row 1 holding "0003#" still reads whole, row 2 reads empty (the
    // first marker of row 3 comes before its own) and row 3 reads from the inner marker to the end.
    const std::string c = ComponiCommLinea({"x", "see 0003# below", "two", "three"});
    EXPECT_EQ(ScomponiCommLinea(c, 4), (std::vector<std::string>{"x", "see 0003# below", "", " below0002#two0003#three"}));
    EXPECT_EQ(CommentoRiga(c, 2), "");
    EXPECT_EQ(CommentoRiga(c, 4), "");
}

// The whole network's comments read as each row reads alone, whatever digits and "#" the texts hold.
TEST(Networks, RowCommentsSplitAsEachRowReads) {
    std::vector<std::string> tanti(10003);
    // These inner markers stand before the real ones of rows 10001 and 7, so both rows read from
    // inside this text.
    tanti[3] = "see 10001# and 0007#";
    tanti[9999] = "x#";
    // The tail of 00002# looks like the marker of row 2, just as the real key 10001# ends in
    // 0001#.
    tanti[10001] = "00002#";
    // The short texts have markers that are missing, out of order, inside a comment or run
    // together with other digits, such as 12345#, whose tail reads as 2345#.
    const std::string testi[] = {
        "",
        "0000#a0001#b0002#c",
        "0002#late0000#early",
        "0000#x0001#see 0003# below0002#two0003#three",
        "0000#12345#0001#99999#0002#",
        "##0000##0001#0#0002",
        ComponiCommLinea(tanti),
    };
    for (const std::string& t : testi) {
        SCOPED_TRACE(t.substr(0, 60));
        // Only the composed text passes 1000 characters: its 10003 markers take at least five
        // each.
        const int32_t righe = t.size() > 1000 ? 10003 : 4;
        const std::vector<std::string> tutte = ScomponiCommLinea(t, righe);
        // The indexing in the loop below relies on this size.
        ASSERT_EQ(tutte.size(), static_cast<size_t>(righe));
        for (int32_t r = 0; r < righe; ++r) {
            if (r == 10 && righe > 10) r = 9990;  // each row alone reads the whole text: the rows that matter
            if (tutte[static_cast<size_t>(r)] != CommentoRiga(t, r)) {
                ADD_FAILURE() << "row " << r << ": " << tutte[static_cast<size_t>(r)] << " / " << CommentoRiga(t, r);
                break;
            }
        }
    }
}

TEST(Networks, RowCommentStoreChangesOnlyItsRow) {
    struct Caso {
        const char* nome;
        std::string prima;
        int32_t righe, riga;
        std::string testo, dopo;
    };
    // Row 1 holds 0003#, so storing a row by splitting and joining the whole text would damage it:
    // row 2 splits as empty and row 3 as " below0002#two0003#three". The results expected below
    // keep the text outside the edited row's piece character for character.
    const std::string interno = "0000#x0001#see 0003# below0002#two0003#three";
    const Caso casi[] = {
        {"an empty text gets a piece per row", "", 3, 1, "Motor", "0000#0001#Motor0002#"},
        {"a middle row", "0000#a0001#b0002#c", 3, 1, "B", "0000#a0001#B0002#c"},
        {"the last row runs to the end", "0000#a0001#b", 2, 1, "last", "0000#a0001#last"},
        {"a row added below the pieces", "0000#a0001#b", 3, 2, "new", "0000#a0001#b0002#new"},
        {"a row inside a comment that holds its marker", interno, 4, 0, "y",
         "0000#y0001#see 0003# below0002#two0003#three"},
        {"the row that holds the marker", interno, 4, 1, "plain", "0000#x0001#plain0002#two0003#three"},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        std::string c = k.prima;
        ASSERT_TRUE(ScriviCommentoRiga(c, k.righe, k.riga, k.testo));
        EXPECT_EQ(c, k.dopo);
        EXPECT_EQ(CommentoRiga(c, k.riga), k.testo);
    }
    std::string c = interno;
    // Rows count from 0, so row 4 is one past the end of four rows: the call returns false and
    // leaves the text as it was.
    EXPECT_FALSE(ScriviCommentoRiga(c, 4, 4, "past the end"));
    EXPECT_EQ(c, interno);
}

// Past row 9999 the keys have five digits: the rows there read, store and keep their own texts.
TEST(Networks, RowCommentsPastRow9999) {
    std::vector<std::string> note(10002);
    note[1000] = "thousand";
    note[9999] = "last four";
    note[10000] = "first five";
    note[10001] = "end";
    std::string c = ComponiCommLinea(note);
    // Row 9999 has to end at the whole key 10000#. Ending at the 0000# inside that key would leave
    // a stray 1 after "last four".
    EXPECT_NE(c.find("9999#last four10000#first five10001#end"), std::string::npos);
    EXPECT_EQ(ScomponiCommLinea(c, 10002), note);
    ASSERT_TRUE(ScriviCommentoRiga(c, 10002, 10000, "pump"));
    note[10000] = "pump";
    EXPECT_TRUE(c == ComponiCommLinea(note));  // not printed: some 50,000 characters
}

TEST(Networks, ViewOptionsAndFolders) {
    parvela::test::TempFolder cartella;
    // Declared after the folder, so it is destroyed before it, and created before the settings are
    // redirected, so a failed ASSERT that leaves the test early still passes through it.
    const parvela::test::AllaFine ripristino([] {
        platform::SetSettingsFile({});
        platform::SetProgramFolder({});
    });
    platform::SetSettingsFile(cartella / "settings.ini");
    platform::SetProgramFolder(cartella.path());
    EXPECT_TRUE(LeggiOpzioniVista().griglia);
    EXPECT_TRUE(LeggiOpzioniVista().commenti);
    // Only the second option differs from what was read above, so the two reads that follow would
    // show the options being swapped.
    ASSERT_TRUE(SalvaOpzioniVista({true, false}));
    EXPECT_TRUE(LeggiOpzioniVista().griglia);
    EXPECT_FALSE(LeggiOpzioniVista().commenti);
    EXPECT_EQ(CartellaPlc(), cartella / "Plc");
    platform::SaveSetting("Generale", "PathPlcImpExp", "/some/where");
    EXPECT_EQ(CartellaImpExp(), std::filesystem::path("/some/where"));
}

}  // namespace
}  // namespace parvela::ladder::test
