// The keypad layouts: the shipped table against the catalogue, the project's key records and the golden
// plans; the placement engine's order of reads, rounding and bad input.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "common/OffsetLingua.h"
#include "compile/TabelleS20.h"
#include "keys/LayoutTastiera.h"
#include "keys/LedPagina.h"
#include "keys/PianoJson.h"
#include "project/TastiModello.h"
#include "support/AllaFine.h"

namespace fs = std::filesystem;
using namespace parvela::tasti;

namespace {

// Reads in binary, so carriage returns reach the caller and the golden plans are compared byte for
// byte. A file that cannot be opened gives an empty string, not an error; it shows only in the
// checks made on the result.
std::string Leggi(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Parsed on the first call and shared by the tests that follow, so a test must not depend on
// changing it. References and pointers into the table stay good for the whole run.
const TabellaLayout& Spediti() {
    static const TabellaLayout t = [] {
        std::string errore;
        auto r = LeggiTabellaLayout(Leggi(fs::path(PARVELA_SHIPPED_DATA) / "keys" / "layouts.txt"), errore);
        // EXPECT and not ASSERT: the lambda returns a value, and a fatal assertion can only return
        // from a void function. After a failure the tests go on with an empty table, so the
        // message here is the one to read first.
        EXPECT_TRUE(r) << errore;
        return r.value_or(TabellaLayout{});
    }();
    return t;
}

const MisuraDi& Misure() {
    static const MisuraDi m = prova::MisureSpedite();
    return m;
}

// Every model line of the catalogue with its Keys capability.
std::map<std::string, std::string> TastiCatalogo() {
    std::map<std::string, std::string> r;
    std::istringstream in(Leggi(fs::path(PARVELA_SHIPPED_DATA) / "Parvela.cfg"));
    std::string riga, sezione;
    while (std::getline(in, riga)) {
        // getline cuts at the line feed only and the file is read in binary. With the carriage
        // return left on, "TOUCH\r" would not equal "TOUCH" and a section name would keep its
        // bracket.
        if (!riga.empty() && riga.back() == '\r') riga.pop_back();
        // Drops the first and last characters: "[Model=DUX]" has 11, so substr(1, 9) gives
        // "Model=DUX". The section holds until the next header, which is how a Keys line further
        // down finds its model; Keys lines under other sections are skipped.
        if (riga.size() > 2 && riga.front() == '[') sezione = riga.substr(1, riga.size() - 2);
        else if (riga.rfind("Keys=", 0) == 0 && sezione.rfind("Model=", 0) == 0) r[sezione] = riga.substr(5);
    }
    return r;
}


// The panels to plan for one model: two when a variant of its layout tests Domotica, so that both
// branches are covered, otherwise one with no answer. The name must come from the table's own
// model list, because the layout found is used without a null check.
std::vector<ModelloPannello> Varianti(const std::string& modello) {
    const std::string linea = "Model=" + modello;
    const Layout* l = Spediti().PerLineaModello(linea);
    for (const auto& v : l->varianti)
        if (v.prova == Variante::Prova::Domotica) return {{linea, "YES"}, {linea, "NO"}};
    return {{linea, ""}};
}

// Keys whose panel name differs from their record's on purpose: the right-arrow cap of the four-key
// terminals that sends Down, QO_711Q's Down key (its picture is the down arrow), and the menu key that
// sends F_11.
bool Eccezione(const std::string& linea, int indice, const std::string& tag) {
    static const std::set<std::string> frecce = {"Model=WYL_31", "Model=WYL_33", "Model=WYL_35", "Model=WYL_37",
                                                 "Model=WYL_41", "Model=WYL_41R", "Model=WYL_41S", "Model=WYL_43"};
    // Index and tag must both match, so a key that is moved or given another tag loses its
    // exception and is compared with its record again.
    return (frecce.count(linea) && indice == 2 && tag == "Right") ||
           (linea == "Model=QO_711Q" && indice == 4 && tag == "Right") ||
           (linea == "Model=QO_670" && indice == 11 && tag == "MENU");
}

}  // namespace

TEST(KeypadTable, DispatchesEveryModelLineExactly) {
    const auto& t = Spediti();
    // These totals change with the shipped table. A model with keys added to it also changes the
    // 66 in EveryCatalogueModelWithKeysHasALayout, which counts the catalogue's side.
    EXPECT_EQ(t.layout.size(), 40u);
    EXPECT_EQ(t.modelli.size(), 66u);
    // Holds model names and layout names together. A model's insert fails on a second row for it,
    // and the loop after this one finds the layouts that no row named.
    std::set<std::string> usati;
    for (const auto& [m, l] : t.modelli) {
        EXPECT_TRUE(usati.insert(m).second) << m << " has two rows";
        usati.insert(l);
    }
    for (const auto& l : t.layout) EXPECT_TRUE(usati.count(l.nome)) << l.nome << " is reached by no model";

    struct Caso {
        const char* linea;
        const char* layout;  // nullptr: none
        const char* domotica;
        size_t tasti, led;
    };
    // The rows without a layout are near misses: other letter case in the name or in "Model=", a
    // trailing space, an empty name, an unknown model. The line has to match exactly, with no
    // trimming or case folding.
    const Caso casi[] = {
        {"Model=NUA_681", "PulsantiNUY680", "", 14, 8},   {"Model=NUA_681D", "PulsantiNUY680", "", 14, 8},
        {"Model=HOV_52", "PulsantiNUE780", "", 20, 13},   {"Model=HOV_58", "PulsantiNUE780", "", 19, 13},
        {"Model=QO_721", "PulsantiQO_705", "", 20, 15},   {"Model=QO_721R", "PulsantiQO_705", "", 20, 16},
        {"Model=WYL_45", "PulsantiWYL45", "", 4, 0},      {"Model=QO_711Q", "PulsantiQO_711Q", "", 5, 2},
        {"Model=HOZ_620", "PulsantiHOZ620", "", 37, 22},  {"Model=HO_52", "PulsantiHO52", "", 51, 28},
        {"Model=dux", nullptr, "", 0, 0},                 {"model=DUX", nullptr, "", 0, 0},
        {"Model=DUX ", nullptr, "", 0, 0},                {"Model=qo_721r", nullptr, "", 0, 0},
        {"Model=", nullptr, "", 0, 0},                    {"Model=QO_999", nullptr, "", 0, 0},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.linea);
        const auto piano = PianoPerModello(t, {c.linea, c.domotica}, Misure());
        // Checks both directions at once, a plan where one is expected and none where the row says
        // nullptr. It must be fatal, since the lines below read through the plan.
        ASSERT_EQ(piano.has_value(), c.layout != nullptr);
        if (!piano) continue;
        EXPECT_EQ(piano->layout, c.layout);
        EXPECT_EQ(piano->tasti.size(), c.tasti);
        EXPECT_EQ(piano->led.size(), c.led);
    }
}

TEST(KeypadTable, EveryCatalogueModelWithKeysHasALayout) {
    int conKeys = 0;
    for (const auto& [linea, keys] : TastiCatalogo()) {
        if (keys == "TOUCH" || keys == "NONE") {
            // A touch or keyless model must be absent from the table, not merely mapped to an
            // empty layout.
            EXPECT_EQ(Spediti().PerLineaModello(linea), nullptr) << linea;
            continue;
        }
        ++conKeys;
        EXPECT_NE(Spediti().PerLineaModello(linea), nullptr) << linea;
    }
    // Keeps the loop from passing on nothing: a catalogue that could not be read gives an empty
    // map and no comparison at all.
    EXPECT_EQ(conKeys, 66);
    // The way back, from table to catalogue. The table stores names without the "Model=" that the
    // catalogue's sections carry.
    for (const auto& [m, l] : Spediti().modelli) EXPECT_EQ(TastiCatalogo().count("Model=" + m), 1u) << m;
}

// Each index placed once, every picture found, nothing reported; the tags are the names that the key
// records and the compiler's key masks give the same index.
TEST(KeypadTable, EveryModelPlacesEachKeyAndLedOnceUnderItsRecordsName) {
    for (const auto& [modello, nome] : Spediti().modelli)
        for (const auto& m : Varianti(modello)) {
            SCOPED_TRACE(m.lineaModello + " Domotica=" + m.domotica);
            const auto piano = PianoPerModello(Spediti(), m, Misure());
            ASSERT_TRUE(piano);
            // The front() in the message is evaluated only when the check fails, that is when
            // there is a warning, so it never runs on an empty list.
            EXPECT_TRUE(piano->avvisi.empty()) << piano->avvisi.front();
            const auto* record = parvela::progetto::TrovaTastiModello(m.lineaModello);
            ASSERT_NE(record, nullptr);
            // A record may name more keys than the panel has, but not fewer: the loop below looks
            // up a name for each key of the plan.
            ASSERT_GE(record->Nomi.size(), piano->tasti.size());
            // Every LED of the panel is marked on page 1, or its state is not read back from the file.
            EXPECT_EQ(record->Led, int(piano->led.size()));
            for (const auto& k : piano->tasti) {
                // Zero would mean that no step placed the key and it still has the template's
                // position; two, that a later step overrode an earlier one.
                EXPECT_EQ(k.volte, 1) << "key " << k.indice;
                EXPECT_FALSE(k.figuraMancante) << k.figura;
                // Keys count from 1 and names from 0, so key 1 has Nomi[0].
                const std::string& nomeRecord = record->Nomi[static_cast<size_t>(k.indice - 1)];
                // Leaves out the name comparison only; the placing and the picture of an excepted
                // key have been checked above.
                if (Eccezione(m.lineaModello, k.indice, k.tag)) continue;
                EXPECT_EQ(NomeDelRecord(k.tag), nomeRecord) << "key " << k.indice << " tag " << k.tag;
            }
            for (const auto& l : piano->led) EXPECT_EQ(l.volte, 1) << "LED " << l.indice;
            // Everything lies inside the frame the panel leaves.
            for (const auto& k : piano->tasti) {
                // A panel 2000 wide, for example, lets a key's right edge reach 1700; with a
                // height of 1500 the bottom edge may reach 950.
                EXPECT_LE(k.left + k.width, piano->larghezza - 300) << "key " << k.indice;
                EXPECT_LE(k.top + k.height, piano->altezza - 550) << "key " << k.indice;
            }
        }
}

TEST(KeypadTable, PlansEqualTheGoldenPlans) {
    const std::string atteso = Leggi(fs::path(PARVELA_SOURCE_DIR) / "tests" / "keys" / "piani.json");
    // The stored file ends with a newline that PianiJson does not write.
    const std::string ottenuto = prova::PianiJson(Spediti(), Misure()) + "\n";
    EXPECT_EQ(ottenuto, atteso) << "rewrite with build-test/tests/scrivi_piani and review the difference";
}

TEST(KeypadTable, PositionsTheLayoutsState) {
    struct Caso {
        const char* linea;
        const char* domotica;
        int tasto, left, top;
    };
    // Some rows pair models that differ in one rule: key 18 of QO_692P and QO_692A stands at the
    // same place, while key 8 is at 2290 on one and 2440 on the other. The Domotica answers come
    // in mixed case: "Yes" here gives QO_745's key 1 the top of 1010 that "YES" gives in
    // AKeyReadBeforeItsStepKeepsTheTemplate.
    const Caso casi[] = {
        {"Model=DUX", "", 2, 520, 240},       {"Model=DUX", "", 3, 520, 1025},      {"Model=DUX", "", 1, 520, 2595},
        {"Model=WYL_45", "", 1, 910, 1010},   {"Model=WYL_45", "", 3, 180, 240},    {"Model=NUE_630", "", 1, 190, 240},
        {"Model=QO_674D", "no", 1, 910, 1010}, {"Model=QO_745", "Yes", 1, 910, 1010},
        {"Model=WYL_31", "Yes", 1, 190, 240}, {"Model=WYL_41DR", "", 1, 910, 1010}, {"Model=QO_722", "", 3, 1700, 240},
        {"Model=QO_722", "", 1, 3280, 240},   {"Model=CIL_31D", "", 1, 2490, 240},  {"Model=QO_692P", "", 18, 120, 950},
        {"Model=QO_692A", "", 18, 120, 950},  {"Model=QO_692P", "", 8, 120, 2290},  {"Model=QO_692A", "", 8, 120, 2440},
        {"Model=QO_671M", "", 8, 3420, 2150}, {"Model=QO_691", "", 12, 1540, 2050}, {"Model=QO_705", "", 16, 1720, 2565},
        {"Model=QO_721R", "", 16, 120, 2565},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.linea) + " key " + std::to_string(c.tasto));
        const auto piano = PianoPerModello(Spediti(), {c.linea, c.domotica}, Misure());
        ASSERT_TRUE(piano);
        // Relies on the plan listing its keys by index, whatever the order of the steps that
        // placed them.
        EXPECT_EQ(piano->tasti[static_cast<size_t>(c.tasto - 1)].left, c.left);
        EXPECT_EQ(piano->tasti[static_cast<size_t>(c.tasto - 1)].top, c.top);
    }
    // On this model the second background is the one shown. It takes its left from key 2 and its
    // top from key 4, and LED 8 is placed from the same two keys, so moving either key moves all
    // of them.
    const auto ad = PianoPerModello(Spediti(), {"Model=QO_683AD", ""}, Misure());
    const auto& k2 = ad->tasti[1];
    const auto& k4 = ad->tasti[3];
    EXPECT_TRUE(ad->sfondi[1].visibile);
    EXPECT_FALSE(ad->sfondi[0].visibile);
    EXPECT_EQ(ad->sfondi[1].left, k2.left);
    EXPECT_EQ(ad->sfondi[1].top, k4.top);
    EXPECT_EQ(ad->led[7].left, k2.left + 830);
    EXPECT_EQ(ad->led[7].top, k4.top + 1220);
}

// The LED colours, the LED groups and the key dialog's places come from the table's rules; for every
// model and every key they are those the model's terminal has: coloured squares and three groups on
// HOZ_620 alone, its dialog's own key and LED places, no dialog LED on the 683D pair, and the LED 160
// above (QO_683M) or 180 below (QO_671M) the key.
TEST(KeypadTable, LedAndDialogRulesOfEveryModel) {
    // For each model with groups, the LEDs of a group and the colour the group has. A LED not
    // listed here is expected to stand alone.
    const std::map<std::string, std::vector<std::pair<std::vector<int>, int>>> gruppi = {
        {"Model=HOZ_620", {{{11, 15, 16, 17}, 3}, {{12, 18, 19, 20}, 1}, {{13, 21}, 1}}}};
    for (const auto& [modello, nome] : Spediti().modelli)
        for (const auto& m : Varianti(modello)) {
            SCOPED_TRACE(m.lineaModello + " Domotica=" + m.domotica);
            const auto piano = PianoPerModello(Spediti(), m, Misure());
            ASSERT_TRUE(piano);
            const bool quadrati = m.lineaModello == "Model=HOZ_620";
            for (const auto& e : piano->led) {
                // LED n belongs to key n, so the key's tag decides the colour.
                const std::string& tag = piano->tasti[static_cast<size_t>(e.indice - 1)].tag;
                // On the coloured panel START gives 3, STOP and ALR give 1, any other tag 2; on
                // every other model the answer is 0.
                const int colore = !quadrati ? 0 : tag == "START" ? 3 : tag == "STOP" || tag == "ALR" ? 1 : 2;
                EXPECT_EQ(Check_Index(e.indice, *piano), colore) << "LED " << e.indice;
                // Stands unless a group claims the LED: on HOZ_620 LED 14 stays {14} with colour
                // -1, while LED 16 becomes {11, 15, 16, 17} with 3. The list is compared in order,
                // so the group comes back as written and not with the asked LED first.
                GruppoLed atteso{{e.indice}, -1};
                if (gruppi.count(m.lineaModello))
                    for (const auto& [led, c] : gruppi.at(m.lineaModello))
                        if (std::find(led.begin(), led.end(), e.indice) != led.end()) atteso = {led, c};
                const GruppoLed g = Check_Pulsante(e.indice, *piano);
                EXPECT_EQ(g.led, atteso.led) << "LED " << e.indice;
                EXPECT_EQ(g.colore, atteso.colore) << "LED " << e.indice;
            }
            for (const auto& k : piano->tasti) {
                const size_t i = static_cast<size_t>(k.indice - 1);
                TastoNelDialogo atteso;
                // The dialog shows the key at 240, and the LED keeps its sideways distance from
                // the key on the panel: one 100 to the right of its key lands at 340. A key past
                // the last LED keeps the default.
                if (i < piano->led.size()) atteso.ledLeft = piano->led[i].left - k.left + 240;
                if (m.lineaModello == "Model=QO_683M") atteso.ledTop = 2760 - 160;
                if (m.lineaModello == "Model=QO_671M") atteso.ledTop = 2760 + 180;
                atteso.led = m.lineaModello != "Model=QO_683D" && m.lineaModello != "Model=QO_683AD";
                if (quadrati) {
                    const int n = k.indice;
                    // Offsets from the point 100, 2760, which replace the distance taken from the
                    // panel above. Keys 11 and 12 have their LED at 950, 2940, key 13 at 330,
                    // 2850, key 14 at 120, 2770, the rest at 630, 2770.
                    const auto [dx, dy] = n == 11 || n == 12 ? std::pair{850, 180}
                                          : n == 13          ? std::pair{230, 90}
                                          : n == 14          ? std::pair{20, 10}
                                                             : std::pair{530, 10};
                    // Keys 15 to 25 stand further right and show no LED; both ends of the range
                    // belong to it.
                    atteso.tastoLeft = n >= 15 && n <= 25 ? 440 : 100;
                    atteso.led = n < 15 || n > 25;
                    atteso.ledLeft = 100 + dx;
                    atteso.ledTop = 2760 + dy;
                }
                const TastoNelDialogo posto = PostoNelDialogo(*piano, k.indice);
                // Taking over the returned place leaves it out of the comparison; the key's own
                // place and the LED switch are still compared.
                if (!atteso.led) atteso.ledLeft = posto.ledLeft, atteso.ledTop = posto.ledTop;  // not shown
                EXPECT_EQ(posto, atteso) << "key " << k.indice;
            }
        }
}

// With pictures of another size a rule that reads the key it places still sees the template.
TEST(KeypadEngine, AKeyReadBeforeItsStepKeepsTheTemplate) {
    // The size is in pixels and the plan uses 15 units to a pixel. 600 differs from the template's
    // 570 and 690, so each result below tells which of the two a rule read.
    const MisuraDi quaranta = [](int, const std::string&) { return MisuraFigura{40, 40}; };  // 600 x 600
    const auto piano = PianoPerModello(Spediti(), {"Model=NUE_630", ""}, quaranta);
    ASSERT_TRUE(piano);
    // K1's rule reads K1's width before its picture is set: 120 + 570 - 500 is 190, where the
    // picture's 600 would give 220.
    EXPECT_EQ(piano->tasti[0].left, 120 + 570 - 500);
    EXPECT_EQ(piano->tasti[1].left, 190 + 570 + 40);           // K2's own width: still the template's
    // K4 has been placed when K5 reads it, so the distance is 600 + 40. Changing the order of the
    // steps in the table can therefore change positions.
    EXPECT_EQ(piano->tasti[4].left, piano->tasti[3].left + 640);  // K4's width: its picture's
    EXPECT_EQ(piano->tasti[0].width, 600);
    const auto wyl = PianoPerModello(Spediti(), {"Model=QO_745", "YES"}, quaranta);
    // The same for a height: with the picture's 600 in place of 690 the top would be 920, not
    // 1010.
    EXPECT_EQ(wyl->tasti[0].top, 240 + 690 + 80);
}

TEST(KeypadEngine, RoundsHalvesToEven) {
    // 2.5 and 3.5 are needed together: rounding halves up would give 3 and 4, while to even gives
    // 2 and 4. The negative half tells it from rounding away from zero, which would give -3.
    EXPECT_EQ(ArrotondaPari(2.5), 2);
    EXPECT_EQ(ArrotondaPari(3.5), 4);
    EXPECT_EQ(ArrotondaPari(-2.5), -2);
    EXPECT_EQ(ArrotondaPari(1234.4), 1234);
}

TEST(KeypadEngine, BadStepsAreReportedAndTheRestIsPlaced) {
    std::string errore;
    const auto t = LeggiTabellaLayout(R"(
layout PulsantiProva keys 3 leds 1 panel 2000 1500
K1 "A" 5 "Enter" | K0.Left | K0.Top
K5 "X" 5 "Enter" | K1.Left + 700 | K0.Top
K2 "B" 5 "Nessuna" | K1.Left + 700 | K0.Top
K3 "C" 42 "Enter" | K2.Left + 700 | K9.Top
L2 | K1.Left | K1.Top
model PROVA PulsantiProva
)",
                                      errore);
    ASSERT_TRUE(t) << errore;
    const auto piano = PianoPerModello(*t, {"Model=PROVA", ""}, Misure());
    ASSERT_TRUE(piano);
    EXPECT_EQ(piano->avvisi.size(), 5u);  // K5, the missing picture, kind 42, K9 read, L2
    EXPECT_EQ(piano->tasti[0].width, 675);
    // K5's step before it was dropped and K2's own picture is missing, yet K2 still gets its
    // position from K1: 120 + 700.
    EXPECT_EQ(piano->tasti[1].left, 120 + 700);
    EXPECT_TRUE(piano->tasti[1].figuraMancante);
    EXPECT_EQ(piano->tasti[1].width, K0Width);
    EXPECT_EQ(piano->tasti[2].top, K0Top);  // K9 does not exist: the template
    EXPECT_EQ(piano->tasti[2].tag, "C");
    // The only LED step names LED 2, so LED 1 is never placed and keeps the template's position.
    EXPECT_EQ(piano->led[0].volte, 0);
    EXPECT_EQ(piano->led[0].left, L0Left);
    EXPECT_EQ(piano->larghezza, 2000);
    // The warnings in the interface language, a picture's own name shown as it stands.
    const parvela::test::AllaFine italiano([] { parvela::comune::ImpostaOffsetLingua(0); });
    // The guard above is set up before the language changes, so a fatal check further down still
    // leaves offset 0 for the next test.
    parvela::comune::ImpostaOffsetLingua(20000);
    // The table was parsed before the switch and is not read again: the warnings take the language
    // in force when the plan is made.
    const auto polacco = PianoPerModello(*t, {"Model=PROVA", ""}, Misure());
    ASSERT_TRUE(polacco);
    EXPECT_EQ(polacco->avvisi, (std::vector<std::string>{
                                   "wiersz 4: klawisz 5 wykracza poza 3 klawiszy",
                                   "wiersz 5: brak obrazu \"Nessuna\" rodzaju 5",
                                   "wiersz 6: klawisz 9 nie istnieje",
                                   "wiersz 6: brak listy obrazów rodzaju 42",
                                   "wiersz 7: dioda LED 2 wykracza poza 1 diod LED",
                               }));
}

TEST(KeypadEngine, BadTablesNameTheirLine) {
    // Unlike the bad steps above, these refuse the whole table. Only the refusal and the start of
    // the message are checked, not which rule spoke, so a new case should break one rule alone.
    const char* casi[] = {
        "K1 \"A\" 5 \"E\" | K0.Left | K0.Top\n",
        "layout P keys 1 leds 0 panel 10\n",
        "layout P keys 1 leds 0 panel 10 10\nK1 \"A\" 5 \"E\" | K0.Left +| K0.Top\n",
        "layout P keys 1 leds 0 panel 10 10\nK1 \"A\" 5 \"E\" | K0.Wide | K0.Top\n",
        "layout P keys 1 leds 0 panel 10 10\nK1 \"A\" 5 \"E\" | K0.Left K0.Top\n",
        "layout P keys 1 leds 0 panel 10 10\n[x] K1 \"A\" 5 \"E\" | K0.Left | K0.Top\n",
        "layout P keys 1 leds 0 panel 10 10\nvariant x colour \"A\"\n",
        "layout P keys 1 leds 0 panel 10 10\nmodel A Q\n",
        "layout P keys 1 leds 0 panel 10 10\nlayout P keys 1 leds 0 panel 10 10\n",
        "layout P keys 1 leds 0 panel 10 10\nledcolour \"A\" 4\n",
        "layout P keys 1 leds 0 panel 10 10\nledcolour 2\n",
        "layout P keys 1 leds 0 panel 10 10\nledgroup 1 | 3\n",
        "layout P keys 1 leds 0 panel 10 10\nledgroup 1 | 3 4\nledgroup 2 | 4 5\n",
        "layout P keys 1 leds 0 panel 10 10\nledgroup 1 3 4\n",
        "layout P keys 1 leds 0 panel 10 10\ndialog K3-K1 noled\n",
        "layout P keys 1 leds 0 panel 10 10\ndialog L1 noled\n",
        "layout P keys 1 leds 0 panel 10 10\ndialog * led 5\n",
        "layout P keys 1 leds 0 panel 10 10\ndialog * wide 5\n",
    };
    for (const char* c : casi) {
        std::string errore;
        EXPECT_FALSE(LeggiTabellaLayout(c, errore)) << c;
        // Searching backwards from position 0 can match only at the start, so this tests a prefix.
        // An error may name its model instead of a line.
        EXPECT_EQ(errore.rfind("line ", 0) == 0 || errore.rfind("model ", 0) == 0, true) << errore;
    }
}
