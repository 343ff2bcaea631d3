/*
 * Maps a terminal model's "Model=" line to its ordered key names and LED count, and writes them
 * into a project page. The table is built once from compact rows, in which small helpers generate
 * the runs of function keys and digits and join them with the named keys. Lookups return a pointer
 * into that table, and the page builder copies names from it by position. Order within a row is
 * therefore data: it decides both a key's number and, since LEDs are a count from the first key,
 * which keys carry one.
 */
#include "project/TastiModello.h"

#include <map>

namespace parvela::progetto {

namespace {

// Both ends are included, so F(1, 3) gives F_1, F_2, F_3; a start above the end gives an empty
// list.
std::vector<std::string> F(int from, int to) {
    std::vector<std::string> r;
    for (int i = from; i <= to; ++i) r.push_back("F_" + std::to_string(i));
    return r;
}
std::vector<std::string> D(int from, int to) {
    std::vector<std::string> r;
    for (int i = from; i <= to; ++i) r.push_back(std::to_string(i));
    return r;
}
// Joins the parts in the order given, without sorting or dropping duplicates, so key numbers
// follow directly from the argument order.
std::vector<std::string> Cat(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> r;
    for (const auto& p : parts) r.insert(r.end(), p.begin(), p.end());
    return r;
}
using V = std::vector<std::string>;

// Built on the first call and kept until the program ends, never changed afterwards, which is why
// pointers to its rows can be handed out.
const std::map<std::string, TastiModello>& Tabella() {
    static const std::map<std::string, TastiModello> t = [] {
        std::map<std::string, TastiModello> m;
        auto add = [&m](std::initializer_list<const char*> models, std::vector<std::string> keys, int leds) {
            // Each model gets its own copy of the row under the full "Model=" key. A model listed
            // again in a later row would silently replace the earlier one.
            for (const char* model : models) m[std::string("Model=") + model] = TastiModello{keys, leds};
        };
        add({"NUY_680", "NUA_680", "NUA_681"}, Cat({F(1, 8), V{"C", "U", "E", "L", "D", "R"}}), 8);
        add({"NUE_630", "NUA_630"}, Cat({F(1, 5), V{"ALR", "L", "R", "U", "D", "C", "E"}}), 6);
        // Same F_1 to F_5 and ALR start as the row above, but with 5 LEDs instead of 6, so here
        // ALR has none.
        add({"QO_691"}, Cat({F(1, 5), V{"ALR", "E", "C", "U", "D", "L", "R"}}), 5);
        add({"WYL_31", "WYL_33", "WYL_35", "WYL_37", "WYL_41", "WYL_41R", "WYL_41S", "WYL_43"}, V{"U", "D", "E", "C"}, 0);
        add({"QO_711R", "QO_711S"}, V{"E", "C", "U", "R", "ALR"}, 5);
        add({"QO_711Q"}, V{"E", "C", "U", "D", "ALR"}, 2);
        add({"WYL_41DR", "WYL_41DS", "WYL_35D", "CIL_31D", "QO_674D", "WYL_43D", "WYL_31D", "QO_716", "QO_745"},
            V{"E", "C", "U", "R"}, 0);
        add({"QO_735", "DUX"}, V{"E", "C", "U", "D"}, 0);
        add({"QO_719"}, V{"D", "A", "B", "C"}, 0);
        add({"QO_722"}, V{"E", "U", "D", "L", "R"}, 0);
        add({"WYL_45"}, V{"E", "C", "U", "R"}, 0);
        // The alarm key's LED (13) is one of the panel's LEDs too: its state must be read back from the file.
        add({"NUE_780", "HOV_52", "NUA_780"}, Cat({F(1, 12), V{"ALR", "L", "R", "U", "D", "INF", "C", "E"}}), 13);
        add({"HOV_58"}, Cat({F(1, 12), V{"ALR", "E", "C", "U", "D", "L", "R"}}), 13);
        add({"HO_610"},
            Cat({F(1, 6), V{"+-", "U", "C", "L", "D", "R", "7", "8", "9", "4", "5", "6", "1", "2", "3", "0", ".", "E"}}),
            0);
        // As above, the alarm key's LED (9) is one of the panel's LEDs.
        add({"HOV_610"}, Cat({F(1, 8), V{"ALR", "U", "+-", "C", "L", "D", "R", "E"}, D(1, 9), V{"0"}}), 9);
        add({"NUO_780", "NUY_780"},
            Cat({F(1, 5), V{"K", "PRG", "C", "U", "E", "+-", ".", "L", "D", "R"}, D(1, 9), V{"0"}}), 5);
        add({"NUI_780"}, Cat({F(1, 10), V{"K", "PRG", "C", "U", "E", "+-", ".", "L", "D", "R"}, D(1, 9), V{"0"}}), 10);
        // The digits are split in two runs because five other keys sit between 5 and 6; merging
        // them would renumber the keys after 5.
        add({"NUI_2780"},
            Cat({F(1, 20), D(1, 5), V{"PRG", "K", "C", "U", "E"}, D(6, 9), V{"0", ".", "+-", "L", "D", "R"}}), 20);
        add({"HO_52"}, Cat({F(1, 28), D(1, 5), V{".", "ALR", "FLU", "U", "FRD", "PRG", "C"}, D(6, 9),
                            V{"0", "+-", "INF", "L", "D", "R", "E"}}),
            28);
        // The 22 LEDs go past the ten function keys: F_1 to F_10 are keys 1 to 10, START is 11,
        // and the last LED falls on SAVE, key 22.
        add({"HOZ_620"}, Cat({F(1, 10),
                              V{"START", "STOP", "ALR", "SHIFT", "E", "C", "U", "D", "L", "R", "EDIT", "SAVE", "SETUP",
                                "MAN", "MODE"},
                              D(0, 9), V{"+-", "."}}),
            22);
        add({"QO_660S", "QO_683P", "QO_734"}, Cat({F(1, 4), V{"E", "C", "U", "D", "L", "R"}}), 4);
        add({"QO_660M"}, Cat({F(1, 6), V{"E", "C", "U", "D", "L", "R"}}), 6);
        add({"QO_660N"}, Cat({F(1, 6), V{"E", "C", "U", "D", "L", "R"}}), 5);
        add({"QO_660C"}, Cat({F(1, 8), V{"E", "C", "U", "D", "L", "R"}}), 0);
        add({"NUA_681D"}, Cat({F(1, 8), V{"E", "C", "U", "D", "L", "R"}}), 8);
        add({"QO_683D", "QO_683AD"}, Cat({F(1, 3), V{"E", "C", "U", "D", "L", "R"}, D(0, 9), V{"+-"}}), 8);
        add({"QO_683M"}, Cat({F(1, 8), V{"0", "9", "E", "C", "U", "D", "L", "R"}}), 8);
        add({"QO_670"}, Cat({F(1, 11), V{"E", "C", "U", "D", "ALR"}}), 10);
        add({"QO_670M"}, Cat({F(1, 8), V{"E", "C", "U", "D", "L", "R"}}), 7);
        add({"QO_670N"}, Cat({F(1, 9), V{"E", "C", "U", "D", "L", "R"}}), 9);
        add({"QO_670O"}, Cat({F(1, 11), V{"E", "C", "U", "D", "L", "R"}}), 11);
        add({"QO_671", "QO_671I", "QO_690R"}, Cat({F(1, 8), V{"E", "C", "U", "D", "L", "R", "ALR"}}), 8);
        add({"QO_671M"}, Cat({F(1, 9), V{"E", "C", "U", "D", "L", "R", "ALR"}}), 8);
        add({"QO_692P", "QO_692A"}, Cat({F(1, 13), V{"E", "C", "U", "D", "L", "R", "ALR"}}), 13);
        add({"QO_705", "QO_721"}, Cat({F(1, 16), V{"E", "C", "U", "D"}}), 15);
        // The twin's panel has an LED on its sixteenth function key as well.
        add({"QO_721R"}, Cat({F(1, 16), V{"E", "C", "U", "D"}}), 16);
        return m;
    }();
    return t;
}

}  // namespace

// The match is case-sensitive and needs the "Model=" prefix, so a bare model name finds nothing.
const TastiModello* TrovaTastiModello(const std::string& modelLine) {
    auto it = Tabella().find(modelLine);
    return it == Tabella().end() ? nullptr : &it->second;
}

void CreaPulsantiDisplay(ModelloProgetto& p, const std::string& modelLine, int pagina) {
    const TastiModello* row = TrovaTastiModello(modelLine);
    if (!row || Ub(p.Lingue) < 1) return;
    auto& pagine = p.Lingue[1].Pagine;
    // Once this passes, the list holds at least one page, so taking page 1 below is valid whatever
    // page was asked for.
    if (pagina < 1 || pagina > Ub(pagine)) return;
    auto& tasti = pagine[pagina].Pulsanti;
    Redim(tasti, static_cast<int>(row->Nomi.size()));
    // Names count from 0 but keys from 1, hence the shift: the first name goes to key 1.
    for (size_t k = 0; k < row->Nomi.size(); ++k) tasti[k + 1].NomeTasto = row->Nomi[k];
    auto& primi = pagine[1].Pulsanti;
    // Page 1 may hold fewer keys than the model has LEDs when another page is being built, so the
    // loop also stops at its last key. When page 1 itself is built, this is the list just resized
    // and named.
    for (int k = 1; k <= row->Led && k <= Ub(primi); ++k) primi[k].Led = -1;
}

}  // namespace parvela::progetto
