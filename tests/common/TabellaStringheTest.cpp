#include "common/TabellaStringhe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempFolder.h"

using parvela::comune::TestoTabella;

TEST(StringTable, EachLanguageAtItsBase) {
    EXPECT_EQ(TestoTabella(512), "File non Valido!");
    EXPECT_EQ(TestoTabella(10512), "File not found!");
    EXPECT_FALSE(TestoTabella(20512).empty());
    EXPECT_TRUE(TestoTabella(30512).empty());  // German has no texts
    EXPECT_TRUE(TestoTabella(-1).empty());
}

// Texts that messages quote word for word (a dangling ladder connection, a wrong loader reply).
TEST(StringTable, QuotedMessageTexts) {
    EXPECT_EQ(TestoTabella(515), " non valido ! Errore nella Riga : ");
    EXPECT_EQ(TestoTabella(10515), " isn't correct ! Error in the Row : ");
    EXPECT_EQ(TestoTabella(792), "Errore ricezione \"DATA\"!");
    EXPECT_EQ(TestoTabella(10792), "Error receiving \"DATA\"!");
    // The EEPROM transfer's reports, word for word.
    EXPECT_EQ(TestoTabella(904), "La WORD Iniziale e la WORD Finale Coincidono!");
    EXPECT_EQ(TestoTabella(916), "Scrittura NON Eseguita! Indirizzi non trovati nel file selezionato!");
    EXPECT_EQ(TestoTabella(917), "Scrittura Completata ma alcuni indirizzi non sono stati trovati all'interno del File!");
}

namespace {

// The table as its file format reads, written plainly: each line split at its tabs, each text
// unescaped, the last line that gives a number winning.
std::map<int, std::string> Attesa(const std::string& file) {
    std::map<int, std::string> t;
    std::istringstream righe(file);
    std::string riga;
    while (std::getline(righe, riga)) {
        if (!riga.empty() && riga.back() == '\r') riga.pop_back();
        if (riga.empty() || riga[0] == '#') continue;
        std::vector<std::string> campi(1);
        for (char c : riga) {
            if (c == '\t') campi.emplace_back();
            else campi.back() += c;
        }
        if (campi[0].empty() || campi[0].find_first_not_of("0123456789") != std::string::npos) continue;
        const std::string cifre = campi[0].substr(std::min(campi[0].find_first_not_of('0'), campi[0].size() - 1));
        if (cifre.size() > 4) continue;
        const int numero = std::stoi(cifre);
        for (size_t l = 1; l < campi.size() && l <= 3; ++l) {
            if (campi[l].empty()) continue;
            std::string testo;
            for (size_t i = 0; i < campi[l].size(); ++i) {
                char c = campi[l][i];
                if (c == '\\' && i + 1 < campi[l].size()) {
                    c = campi[l][++i];
                    c = c == 'n' ? '\n' : c == 't' ? '\t' : c == 'r' ? '\r' : c;
                }
                testo += c;
            }
            t[numero + int(l - 1) * 10000] = testo;
        }
    }
    return t;
}

std::map<int, std::string> Letta(const std::string& file) {
    std::deque<std::string> senzaEscape;
    std::map<int, std::string> t;
    int prima = -1;
    for (const auto& [n, testo] : parvela::comune::LeggiTabella(file, senzaEscape)) {
        EXPECT_GT(n, prima) << "ascending, each number once";
        prima = n;
        t[n] = std::string(testo);
    }
    return t;
}

}  // namespace

// The shipped table files joined as the build joins them, and lines a hand-edited file may hold.
TEST(StringTable, ReadAsTheFileFormatSays) {
    std::vector<std::filesystem::path> file;
    for (const auto& f : std::filesystem::directory_iterator(std::filesystem::path(PARVELA_SHIPPED_DATA) / "strings"))
        if (f.path().extension() == ".tsv") file.push_back(f.path());
    std::sort(file.begin(), file.end());
    std::string spedita;
    for (const auto& f : file) spedita += parvela::test::ReadFileBytes(f) + "\n";
    ASSERT_GT(spedita.size(), 10000u);
    const std::map<int, std::string> letta = Letta(spedita);
    EXPECT_EQ(letta, Attesa(spedita));
    EXPECT_EQ(letta.size(), parvela::comune::NumeriTabella().size());
    for (const auto& [n, testo] : letta) EXPECT_EQ(parvela::comune::TestoTabella(n), testo) << n;

    const char* ostili[] = {
        "5\tuno\tone\tjeden\n5\t\tdue\n",                      // given twice: the later text, an empty column keeps the earlier
        "7\ta\\nb\\tc\\\\d\\qe\\\n8\tx\r\n",                    // escapes, an unknown one and one at the end; CRLF
        "9999\tmax\n10000\ttoo big\n-1\tneg\n12x\tbad\n\tnone\n00012\tzeros\n+3\tplus\n",  // numbers outside 0..9999, not numbers, missing
        "# 1\tcomment\n\n3\n4\t\t\t\tq\textra\n6\ti\te\tp\tde",  // comment, no texts, only empty ones, a fourth language, no end of line
        "",
    };
    for (const char* t : ostili) EXPECT_EQ(Letta(t), Attesa(t)) << t;
}
