// Checks the data that ships with the program: the string table, the terminal catalogue and the model
// folders. The catalogue is read here with a strict reader of its own, so a line that any of the
// program's readers would take differently fails here first.
#include "common/MessaggioRisorsa.h"
#include "common/TabellaStringhe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <cctype>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using parvela::comune::TestoTabella;

namespace {

// Reads the shipped files as raw text and checks their form and the names they share. Cfg() parses
// Parvela.cfg once, on first use, and collects what it dislikes as a list of problems; one test
// reports that list, and the other catalogue tests read the same parsed result. The string tests
// check the .tsv files directly, then ask TestoTabella for texts, including the numbers found by
// scanning the program's sources. The model folder test recomputes the length and checksum of each
// S-record line.
const fs::path kData = PARVELA_SHIPPED_DATA;

// Binary mode keeps the CR LF pairs, which the catalogue and S-record checks look for. A file that
// cannot be opened gives an empty string, so callers have to check for that themselves.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Empty fields are kept: "a,,b" gives three fields, and text that ends with the separator gives a
// last empty one. The result has at least one element, even for an empty string.
std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : s) {
        if (c == sep) {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    out.push_back(cur);
    return out;
}

// Accepts ASCII digits only, so a sign, a blank, a 0x prefix or an empty string is refused before
// the text reaches stoi.
bool IsNumber(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Expands a range list the way the catalogue means it: "F_1..F_4,Up" gives F_1, F_2, F_3, F_4, Up.
// An empty vector means the list is malformed.
std::vector<std::string> Expand(const std::string& list) {
    std::vector<std::string> out;
    for (const std::string& item : Split(list, ',')) {
        const size_t dots = item.find("..");
        // One empty item, as in "A,,B" or an empty list, makes the whole list malformed.
        if (item.empty()) return {};
        if (dots == std::string::npos) {
            out.push_back(item);
            continue;
        }
        const std::string a = item.substr(0, dots), b = item.substr(dots + 2);
        // Finds where the trailing digits begin: in "F_12" the last non-digit is at 1, so pa is 2,
        // the prefix is "F_" and the number 12. For a bound of digits only, npos + 1 wraps to 0
        // and the prefix is empty, so "1..4" works as well.
        const size_t pa = a.find_last_not_of("0123456789") + 1, pb = b.find_last_not_of("0123456789") + 1;
        // Both bounds need the same prefix and a number: "F_1..G_4" and "F_1..F_" are malformed.
        if (a.substr(0, pa) != b.substr(0, pb) || !IsNumber(a.substr(pa)) || !IsNumber(b.substr(pb))) return {};
        const int from = std::stoi(a.substr(pa)), to = std::stoi(b.substr(pb));
        // A falling range is malformed, while equal bounds give a single item.
        if (to < from) return {};
        for (int i = from; i <= to; ++i) out.push_back(a.substr(0, pa) + std::to_string(i));
    }
    return out;
}

// The parsed catalogue. Keys stay in a vector in file order, not in a map, because the group
// headers among the constants apply to the keys that follow them, and repeated keys are kept.
struct Catalogue {
    std::vector<std::string> order;                                      // section names in file order
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> sections;
    std::vector<std::string> problems;
    // Returns the first match, or null when the section or the key is absent. The pointer refers
    // into the catalogue itself, which for Cfg() lives until the program ends.
    const std::string* Get(const std::string& sec, const std::string& key) const {
        auto it = sections.find(sec);
        if (it == sections.end()) return nullptr;
        for (const auto& [k, v] : it->second)
            if (k == key) return &v;
        return nullptr;
    }
};

const Catalogue& Cfg() {
    // The lambda runs on the first call only; later calls get the same constant object. Problems
    // are collected and not raised here, so parsing goes on and one run can report them all.
    static const Catalogue c = [] {
        Catalogue c;
        const std::string text = ReadAll(kData / "Parvela.cfg");
        size_t start = 0;
        std::string cur;
        int n = 0;
        while (start < text.size()) {
            // Only CR LF ends a line. A lone CR or LF stays inside the line and is reported below,
            // and text after the last CR LF is reported but not parsed.
            const size_t eol = text.find("\r\n", start);
            if (eol == std::string::npos) {
                c.problems.push_back("last line without CR LF");
                break;
            }
            const std::string line = text.substr(start, eol - start);
            start = eol + 2;
            ++n;
            const std::string at = "line " + std::to_string(n) + ": ";
            if (line.find_first_of("\r\n\t") != std::string::npos) c.problems.push_back(at + "stray control character");
            if (!line.empty() && line.back() == ' ') c.problems.push_back(at + "trailing blank");
            // Group headers of the constants (";name=") are comments to every other reader.
            if (line.empty() || (line[0] == ';' && cur != "Constants")) {
                // Comments are accepted only before the first section header; blank lines are
                // accepted anywhere. Inside Constants a line starting with a semicolon does not
                // come here but is stored below as a key, semicolon included.
                if (!cur.empty() && !line.empty()) c.problems.push_back(at + "comment inside a section");
                continue;
            }
            if (line[0] == '[') {
                if (line.back() != ']') c.problems.push_back(at + "header with trailing text");
                // Drops the first and last characters, so "[Model=DUX]" gives "Model=DUX".
                cur = line.substr(1, line.size() - 2);
                // A repeated section is reported, and its keys are then added to those of the
                // first one.
                if (c.sections.count(cur)) c.problems.push_back(at + "duplicate section " + cur);
                c.order.push_back(cur);
                // Creates the entry at once, so a section without keys is still found by count().
                c.sections[cur];
                continue;
            }
            // Splits at the first equals sign; any later one belongs to the value.
            const size_t eq = line.find('=');
            if (eq == std::string::npos || eq == 0) {
                c.problems.push_back(at + "no key");
                continue;
            }
            const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
            // Blanks are allowed in a key only when it is a group header, such as ";area var", the
            // group that has its own limit further down.
            if ((key.find(' ') != std::string::npos && key[0] != ';') || (!value.empty() && value[0] == ' '))
                c.problems.push_back(at + "blank around '='");
            if (line.find("0X") != std::string::npos) c.problems.push_back(at + "upper-case 0X");
            if (cur.empty()) c.problems.push_back(at + "key outside a section");
            c.sections[cur].emplace_back(key, value);
        }
        return c;
    }();
    return c;
}

// Gives the model names in file order without the six characters of the prefix: "Model=DUX"
// becomes "DUX".
std::vector<std::string> Models() {
    std::vector<std::string> out;
    for (const std::string& s : Cfg().order)
        if (s.rfind("Model=", 0) == 0) out.push_back(s.substr(6));
    return out;
}

}  // namespace

TEST(StringTable, EachNumberOnceWithFourColumns) {
    std::map<int, std::string> seen;
    for (const auto& entry : fs::directory_iterator(kData / "strings")) {
        if (entry.path().extension() != ".tsv") continue;
        // Counts comment and blank lines as well, so the number in a failure message is the real
        // line of the file.
        int n = 0;
        for (const std::string& line : Split(ReadAll(entry.path()), '\n')) {
            ++n;
            if (line.empty() || line[0] == '#') continue;
            const std::string where = entry.path().filename().string() + ":" + std::to_string(n);
            const auto cols = Split(line, '\t');
            // This has to be fatal, because the checks below index columns up to 3.
            ASSERT_EQ(cols.size(), 4u) << where;
            ASSERT_TRUE(IsNumber(cols[0])) << where;
            const int id = std::stoi(cols[0]);
            // The map covers all the .tsv files, so a number may not be repeated between files
            // either. On a repeat, emplace keeps the first entry, and seen[id] then names the
            // earlier place.
            EXPECT_TRUE(seen.emplace(id, where).second) << "number " << id << " at " << where << " and " << seen[id];
            EXPECT_FALSE(cols[1].empty()) << where << " has no Italian text";
            EXPECT_FALSE(cols[2].empty()) << where << " has no English text";
            EXPECT_FALSE(cols[3].empty()) << where << " has no Polish text";
        }
    }
    // Guards against a folder with no tables, where the loops above would check nothing.
    EXPECT_GT(seen.size(), 600u);
}

TEST(StringTable, QuotedTextsAtEachLanguageBase) {
    const std::pair<int, const char*> cases[] = {
        {165, "Parvela [Progettazione] - "}, {10165, "Parvela [Development] - "},
        {154, "Pagina "},                    {10154, "Page"},
        {20154, "Strona"},                   {20155, "Alarm"},
        {512, "File non Valido!"},           {10512, "File not found!"},
        {10946, "Error creating file \"setup.asm\"!"},
        {314, "Selezionare il tipo di Terminale dall' elenco : "},
        {10897, "Analogic"},                 {20897, "Analogowy"},
        {20699, "Zadzwoń"},                  {20318, "Anuluj"},
        // The fixed symbol names built from these stay within 13 characters in every language.
        {20378, "Zapisz"},                   {20752, "Odzysk"},
    };
    // The language is chosen by an offset on the number: 154 is the Italian text, 10154 the
    // English and 20154 the Polish. The comparison is exact, so the blank at the end of "Pagina "
    // counts.
    for (const auto& [n, text] : cases) EXPECT_EQ(TestoTabella(n), text) << n;
}

TEST(Catalogue, FileFollowsTheStrictestReader) {
    // Each problem becomes a failure of its own, so all the bad lines show up in one run.
    for (const std::string& p : Cfg().problems) ADD_FAILURE() << p;
    for (const char* s : {"VAR_ATTR", "Macro", "Constants", "Parameters"}) EXPECT_TRUE(Cfg().sections.count(s)) << s;
    ASSERT_NE(Cfg().Get("Parameters", "MAX_LANG"), nullptr);
    EXPECT_TRUE(IsNumber(*Cfg().Get("Parameters", "MAX_LANG")));
}

TEST(Catalogue, EveryModelHasEveryKeyWellFormed) {
    const auto models = Models();
    ASSERT_GE(models.size(), 70u);
    // The models whose section lists real keys. The check on Keys below works both ways: a model
    // with a key list must be in this set, and a model in this set may not have TOUCH or NONE.
    // Adding a model with a keypad therefore means adding its name here.
    const std::set<std::string> dispatched = {
        "NUE_630", "NUA_630", "WYL_31", "WYL_33", "WYL_35", "WYL_35D", "WYL_37", "WYL_41", "WYL_41R", "WYL_41S",
        "WYL_43", "QO_674D", "WYL_41DR", "WYL_41DS", "WYL_43D", "WYL_31D", "QO_716", "QO_745", "QO_711R",
        "QO_711S", "QO_711Q", "CIL_31D", "NUY_680", "NUA_680", "NUA_681", "NUA_681D", "NUO_780", "NUY_780",
        "NUE_780", "HOV_52", "NUA_780", "HOV_58", "QO_683D", "QO_683AD", "WYL_45", "QO_683M", "HO_610",
        "HOV_610", "NUI_780", "NUI_2780", "HO_52", "HOZ_620", "QO_660S", "QO_660M", "QO_660N", "QO_670",
        "QO_670M", "QO_670N", "QO_670O", "QO_671", "QO_671M", "QO_660C", "QO_671I", "QO_683P", "QO_692P",
        "QO_690R", "QO_691", "QO_692A", "QO_705", "QO_721", "QO_721R", "QO_719", "QO_722", "QO_734", "QO_735",
        "DUX"};
    const char* flags[] = {"Can_Open", "CpuARM", "Ladder_Interpretato", "Domotica", "Micro36109", "DisplayColori"};
    const char* lists[] = {"Inputs", "Outputs", "Data", "Flags", "Sys", "Timers", "Counters", "Adc", "Dac",
                           "Leds", "Ricette", "Var_Attr", "Var_Form", "Var_Dim"};
    for (const std::string& m : dispatched) EXPECT_TRUE(Cfg().sections.count("Model=" + m)) << m << " has no section";
    for (const std::string& m : models) {
        const std::string sec = "Model=" + m;
        // An absent key reads as "<absent>", which is neither a number nor YES or NO, so those
        // checks fail and print a clear value where a null pointer would have crashed the test.
        auto get = [&](const char* k) { const std::string* v = Cfg().Get(sec, k); return v ? *v : std::string("<absent>"); };
        SCOPED_TRACE(m);
        const std::string display = get("Display"), keys = get("Keys");
        EXPECT_TRUE(display == "TEXT" || display == "GRAPHIC" || display == "NONE") << display;
        for (const char* k : {"N_cols", "N_rows", "X_max", "Y_max", "Memory", "EEprom"})
            EXPECT_TRUE(IsNumber(get(k)) && std::stol(get(k)) > 0) << k << "=" << get(k);
        for (const char* k : flags) EXPECT_TRUE(get(k) == "YES" || get(k) == "NO") << k << "=" << get(k);
        for (const char* k : lists)
            EXPECT_TRUE(get(k) == "NONE" || !Expand(get(k)).empty()) << k << "=" << get(k);
        for (const char* k : {"Keys", "Keys_Macro"})
            EXPECT_TRUE(get(k) == "NONE" || get(k) == "TOUCH" || !Expand(get(k)).empty()) << k;
        // A keypad drawn for a model needs its layout; touch and keyless models need none.
        EXPECT_EQ(keys != "TOUCH" && keys != "NONE", dispatched.count(m) == 1) << "Keys=" << keys;
        const std::string serial = get("Serial");
        EXPECT_NE(serial.find("COM_0"), std::string::npos);
        for (int k = 0; k < 4; ++k) {
            // A port has a protocol list exactly when Serial names it: with COM_0 and COM_2 in
            // Serial, Proto_0 and Proto_2 must be set while Proto_1 and Proto_3 must be NONE.
            const std::string proto = get(("Proto_" + std::to_string(k)).c_str());
            const bool has = serial.find("COM_" + std::to_string(k)) != std::string::npos;
            EXPECT_EQ(proto != "NONE", has) << "Proto_" << k;
            if (!has) continue;
            int defaults = 0;
            for (std::string p : Split(proto, ',')) {
                // Parentheses mark the default protocol: "(SLAVE)" is stripped to "SLAVE" and
                // counted. The stripped name needs its own section like any other, and each list
                // must have exactly one default.
                if (p.front() == '(') p = p.substr(1, p.size() - 2), ++defaults;
                EXPECT_TRUE(Cfg().sections.count("Proto=" + p)) << p;
            }
            EXPECT_EQ(defaults, 1) << proto;
        }
        if (get("Plc") != "NONE") {
            EXPECT_EQ(get("Plc"), "YES");
            // With position 0, rfind can match only at the start, so this tests for the prefix.
            // Many checks in this file use the same form.
            for (const char* k : {"Page_Addr", "TMR_Addr", "CNT_Addr"}) EXPECT_EQ(get(k).rfind("0x", 0), 0u) << k;
            EXPECT_EQ(Expand(get("Data")).front(), "DATA_0");
        }
        // The variable editor maps port entry k to the project's serial record k + 1: COM_k at place k.
        std::vector<std::string> ports;
        for (const std::string& item : Expand(get("Var_Attr")))
            if (item.rfind("COM_", 0) == 0 || item == "INTERNAL") ports.push_back(item);
        // INTERNAL is not checked but still takes up a place: COM_0, INTERNAL, COM_2 passes, while
        // COM_0, COM_2 fails because COM_2 stands at place 1.
        for (size_t k = 0; k < ports.size(); ++k) {
            if (ports[k] != "INTERNAL") {
                EXPECT_EQ(ports[k], "COM_" + std::to_string(k)) << get("Var_Attr");
            }
        }
        for (const std::string& t : Expand(get("Var_Form")))
            EXPECT_NE(Cfg().Get("VAR_ATTR", t), nullptr) << "no VAR_ATTR for " << t;
    }
}

TEST(Catalogue, NamesTheCodeLooksUpExist) {
    // Constants by group, then by name. Later lookups use operator[], so a missing group appears
    // as an empty one and fails its check without throwing.
    std::map<std::string, std::map<std::string, long>> groups;
    std::string group;
    for (const auto& [k, v] : Cfg().sections.at("Constants")) {
        // A key with a leading semicolon opens a group, and the constants after it belong to that
        // group until the next such key. This relies on the keys being in file order.
        if (k[0] == ';') {
            group = k.substr(1);
            continue;
        }
        ASSERT_EQ(v.rfind("0x", 0), 0u) << k;
        // Skips the 0x and reads the rest as hexadecimal, so 0x1F is stored as 31.
        groups[group][k] = std::stol(v.substr(2), nullptr, 16);
    }
    for (const auto& [k, v] : Cfg().sections.at("Macro")) {
        EXPECT_TRUE(groups["macro"].count(k)) << k;
        const auto items = Split(v, ',');
        ASSERT_GE(items.size(), 5u) << k;
        // The fourth field gives the number of labels, and each label adds two fields to the five
        // fixed ones: with 2 labels the value must have 9 fields. The assertion above makes sure
        // that the fourth field exists.
        const size_t labels = std::stoul(items[3]);
        EXPECT_EQ(items.size(), 5 + 2 * labels) << k;
    }
    for (const char* m : {"MAC_NULL", "MAC_PAGE", "MAC_WP"}) EXPECT_TRUE(groups["macro"].count(m)) << m;
    for (const auto& [k, v] : Cfg().sections.at("VAR_ATTR")) EXPECT_TRUE(groups["form"].count(k)) << k;
    EXPECT_EQ(groups["domo_proto"].size(), 1u);
    // Fatal, because the next line reads the first element of the group. That single code has to
    // be 1, the value the program looks up to get the CAN protocol's name.
    ASSERT_EQ(groups["can_proto"].size(), 1u);
    EXPECT_EQ(groups["can_proto"].begin()->second, 1);
    // Codes are cut to the width they are written with (two decimal digits for most groups) or packed
    // into one byte: the type code with the size in its low three bits, the text size with the area in
    // its low four.
    const std::map<std::string, long> limit = {{"form", 256}, {"dimArea", 256}, {"wide", 8}, {"area var", 16}};
    // Groups not listed in limit stay below 100, so that 99 is the largest code two decimal digits
    // have to hold.
    for (const auto& [g, names] : groups)
        for (const auto& [n, v] : names) EXPECT_LT(v, limit.count(g) ? limit.at(g) : 100) << g << " " << n;
    // The low four bits must be free for the area: 0x20 packed with area 3 gives 0x23, and both
    // parts can be read back.
    for (const auto& [n, v] : groups["dimArea"]) EXPECT_EQ(v % 16, 0) << n;
    // Here the low three bits are kept free for the size, so codes go up in steps of 8: 0x18 with
    // size 2 gives 0x1A.
    for (const auto& [n, v] : groups["form"]) EXPECT_EQ(v % 8, 0) << n;
    for (const char* t : {"STR", "BIT_STR", "OBJ", "BIT_OBJ", "INT", "GRAPH"}) EXPECT_TRUE(groups["form"].count(t)) << t;
    for (const auto& s : Cfg().order)
        if (s.rfind("Proto=", 0) == 0) {
            EXPECT_TRUE(groups["proto"].count(s.substr(6))) << s;
            for (const char* k : {"Baud", "Parity", "Bits", "Stops", "NU_Addr", "PLC_Addr", "Var_Area"}) {
                const std::string* v = Cfg().Get(s, k);
                EXPECT_NE(v, nullptr) << s << " " << k;
                // Skips only the missing key, so the remaining keys of this protocol are still
                // checked.
                if (!v) continue;
                // An item in parentheses only names the default: it must name an entry, or the dialogs can
                // never offer that value; and the first item is an entry, which a port's change of protocol
                // gives its variables as their area.
                const auto items = Expand(*v);
                ASSERT_FALSE(items.empty()) << s << " " << k;
                EXPECT_NE(items.front().front(), '(') << s << " " << k << "=" << *v;
                for (const std::string& i : items) {
                    if (i.front() != '(') continue;
                    // "9600,19200,(19200)" passes, while "9600,(19200)" fails because the default
                    // is not also listed without parentheses. This differs from the Proto_ lists
                    // of the models, where the item in parentheses is itself the entry.
                    EXPECT_NE(std::find(items.begin(), items.end(), i.substr(1, i.size() - 2)), items.end())
                        << s << " " << k << "=" << *v;
                }
            }
        }
}

// Every S-record line of the shipped images is well formed, and each operating-system image says that it
// is a stand-in in its header record.
TEST(ModelFolders, ImagesAreValidSRecordsMarkedAsOurs) {
    int folders = 0;
    for (const auto& dir : fs::directory_iterator(kData / "models")) {
        ++folders;
        for (const char* f : {"pagequ.asm", "plc_equ.asm", "pages.lnk", "plc.lnk", "user.lnk", "trv_vers.s20",
                              "user_end.s20"})
            EXPECT_TRUE(fs::exists(dir.path() / f)) << dir.path() << " " << f;
        for (const auto& file : fs::directory_iterator(dir.path())) {
            if (file.path().extension() != ".s20") continue;
            const std::string text = ReadAll(file.path());
            ASSERT_FALSE(text.empty()) << file.path();
            for (const std::string& raw : Split(text, '\n')) {
                // Splitting at LF leaves an empty piece after the last line end. Every other piece
                // must still end with its CR.
                if (raw.empty()) continue;
                ASSERT_EQ(raw.back(), '\r') << file.path();
                const std::string line = raw.substr(0, raw.size() - 1);
                // Ten characters is the shortest record with a two-byte address: type 2, count 2,
                // address 4, checksum 2. The even length lets the loop below read whole hex pairs.
                ASSERT_TRUE(line.size() >= 10 && line[0] == 'S' && line.size() % 2 == 0) << line;
                int sum = 0;
                // Adds up the bytes after the type, checksum included. The checksum is the ones'
                // complement of the sum before it, so the low byte of the total is FF: in
                // S9030000FC, 03 + 00 + 00 + FC is FF.
                for (size_t i = 2; i < line.size(); i += 2) sum += std::stoi(line.substr(i, 2), nullptr, 16);
                EXPECT_EQ(sum & 0xFF, 0xFF) << file.path() << ": " << line;
                // The count byte covers what follows it, so twice its value plus the four
                // characters of type and count is the line length: for S9030000FC, 3 * 2 + 4 is
                // 10.
                EXPECT_EQ(std::stoul(line.substr(2, 2), nullptr, 16) * 2 + 4, line.size()) << line;
            }
        }
    }
    // Fixes the number of model folders, so adding or removing one means changing this figure.
    EXPECT_EQ(folders, 68);
    const std::string os = ReadAll(kData / "models" / "QO_719" / "QO_719.s20");
    EXPECT_EQ(os.rfind("S0", 0), 0u);
    std::string header;
    // Cuts the data out of the S0 record: it starts after the 8 characters of type, count and
    // address and ends before the 2 of the checksum. With the CR at position 30, that leaves 20
    // hex digits, or 10 characters of header text.
    const std::string first = os.substr(8, os.find('\r') - 8 - 2);
    for (size_t i = 0; i + 1 < first.size(); i += 2) header += static_cast<char>(std::stoi(first.substr(i, 2), nullptr, 16));
    EXPECT_NE(header.find("STAND-IN"), std::string::npos) << header;
}

// Every text number the program's code asks the table for has its text in all three languages.
// The calls are found by name followed by a literal number: MessaggioRisorsa(n[, title]), Testo(n) ...
std::set<int> NumbersAskedFor(const std::string& text) {
    std::set<int> out;
    // The opening parenthesis is part of each name, so a longer name that only begins the same way
    // does not match. The text is searched as it stands, comments included.
    for (const std::string name : {"MessaggioRisorsa(", "TestoTabella(", "TestoLingua(", "Testo(", "TestoUi("}) {
        for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
            // Skips a match inside a longer identifier: in "MioTesto(512)" the letter before
            // "Testo(" rules it out, while a colon, dot or blank before it does not.
            if (at > 0 && (std::isalnum(static_cast<unsigned char>(text[at - 1])) || text[at - 1] == '_')) continue;
            size_t p = at + name.size();
            // Looks at the first argument and, if that was a plain number followed by a comma, at
            // the second. "MessaggioRisorsa(512, 165)" gives 512 and 165; a first argument of any
            // other kind ends the search for that call.
            for (int arg = 0; arg < 2; ++arg) {
                while (p < text.size() && text[p] == ' ') ++p;
                size_t q = p;
                while (q < text.size() && std::isdigit(static_cast<unsigned char>(text[q]))) ++q;
                size_t r = q;
                while (r < text.size() && text[r] == ' ') ++r;
                // A number alone as the argument; "10000 + n" and the like are computed, not asked for.
                if (q - p < 3 || q - p > 5 || r >= text.size() || (text[r] != ',' && text[r] != ')')) break;
                // Removes the language offset, so 10512 and 512 are both recorded as 512.
                out.insert(std::stoi(text.substr(p, q - p)) % 10000);
                if (text[r] != ',') break;
                p = r + 1;
            }
        }
    }
    return out;
}

TEST(StringTable, EveryNumberTheCodeUsesHasEveryLanguage) {
    std::map<int, std::string> used;
    for (const char* top : {"src", "tools"}) {
        const fs::path root = fs::path(PARVELA_SOURCE_DIR) / top;
        if (!fs::exists(root)) continue;
        for (const auto& e : fs::recursive_directory_iterator(root)) {
            const auto ext = e.path().extension();
            if (ext != ".cpp" && ext != ".h") continue;
            // The first file seen with a number is the one kept, so a failure names a single file
            // even when several use that text.
            for (int id : NumbersAskedFor(ReadAll(e.path()))) used.emplace(id, e.path().filename().string());
        }
    }
    // A source tree not found is no pass: nothing would have been checked.
    ASSERT_FALSE(used.empty()) << "no source read under " << PARVELA_SOURCE_DIR;
    // Each number is tried at all three offsets: 512 is looked up as 512, 10512 and 20512,
    // whichever of them the source wrote.
    for (const auto& [id, file] : used)
        for (int base : {0, 10000, 20000})
            EXPECT_FALSE(TestoTabella(base + id).empty()) << "text " << base + id << " asked for in " << file;
}
