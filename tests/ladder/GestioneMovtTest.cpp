#include <gtest/gtest.h>

#include "ladder/GestioneMovt.h"
#include "platform/MessageSink.h"
#include "project/Progetto.h"

namespace parvela::ladder::test {
namespace {

using V = std::vector<std::string>;

TEST(MovtTables, TablesAndValuesWithTheirRefusals) {
    platform::RecordingMessageSink messaggi;
    std::vector<TabellaMOVT> t;
    GestioneMovt g(t);
    std::vector<std::string> proposti;
    std::vector<std::optional<std::string>> risposte{std::nullopt, std::string(""), std::string("RAMP"),
                                                     std::string("CURVE ")};  // its blank is not read back
    g.chiediNome = [&](const std::string& p) {
        proposti.push_back(p);
        auto r = risposte.front();
        risposte.erase(risposte.begin());
        return r;
    };
    int modifiche = 0;
    g.segnaModificato = [&] { ++modifiche; };

    g.EliminaTabella(-1);  // no table
    g.AggiungiTabella();   // cancelled
    g.AggiungiTabella();   // empty name
    EXPECT_TRUE(t.empty());
    g.AggiungiTabella();
    g.AggiungiTabella();
    EXPECT_EQ(proposti, (V{"NAME_1", "NAME_1", "NAME_1", "NAME_2"}));
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[1].Valori, V{"0"});
    EXPECT_EQ(g.mostrata, 1);

    g.EliminaValore(0);  // the only value
    g.AggiungiValore();
    EXPECT_TRUE(g.ImpostaValore(1, "70000"));
    EXPECT_TRUE(g.ImpostaValore(0, "007"));
    EXPECT_FALSE(g.ImpostaValore(0, "1a"));
    EXPECT_FALSE(g.ImpostaValore(0, ""));
    g.InserisciValore(0);
    EXPECT_EQ(t[1].Valori, (V{"0", "007", "65535"}));
    messaggi.risposte = {platform::Risposta::No, platform::Risposta::Yes};
    g.EliminaValore(1);
    g.EliminaValore(1);
    EXPECT_EQ(t[1].Valori, (V{"0", "65535"}));

    t[1].Valori.resize(kMaxValoriMovt, "1");
    g.AggiungiValore();
    g.InserisciValore(0);
    EXPECT_EQ(t[1].Valori.size(), kMaxValoriMovt);

    g.Rinomina(0, "");
    g.Rinomina(0, "   ");  // no name once the file drops its blanks
    EXPECT_EQ(t[0].Nome, "RAMP");
    g.Rinomina(0, "A_VERY_LONG_NAME");
    EXPECT_EQ(t[0].Nome, "A_VERY_LONG_");
    g.Rinomina(0, "SHORT  ");  // the name the file gives back, which the boxes name
    EXPECT_EQ(t[0].Nome, "SHORT");
    messaggi.risposte = {platform::Risposta::Yes};
    g.EliminaTabella(0);
    EXPECT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].Nome, "CURVE");
    EXPECT_EQ(g.mostrata, 0);
    EXPECT_EQ(messaggi.Numeri(), (std::vector<int>{837, 841, 842, 842, 839, 839, 838}));
    EXPECT_NE(messaggi.messaggi[4].testo.find(" : CURVE"), std::string::npos);
    EXPECT_GT(modifiche, 0);
}

// A project holds as many tables as its file reads back: the add past them is refused before the
// name is asked, and the last one it admits is added.
TEST(MovtTables, AddingPastTheProjectsBoundIsRefused) {
    platform::RecordingMessageSink messaggi;
    std::vector<TabellaMOVT> t(progetto::kMaxTabelleMovt - 1, TabellaMOVT{"T", {"0"}});
    GestioneMovt g(t);
    int chieste = 0;
    g.chiediNome = [&](const std::string&) {
        ++chieste;
        return std::optional<std::string>("LAST");
    };
    g.AggiungiTabella();
    g.AggiungiTabella();
    EXPECT_EQ(t.size(), static_cast<size_t>(progetto::kMaxTabelleMovt));
    EXPECT_EQ(t.back().Nome, "LAST");
    EXPECT_EQ(chieste, 1);
    EXPECT_EQ(messaggi.Numeri(), std::vector<int>{9590});
}

}  // namespace
}  // namespace parvela::ladder::test
