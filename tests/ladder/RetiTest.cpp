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
    SpostaNetworkAvanti(p, 1);
    CNetwork nuova = Rete(1, 1, {}, "Net_0009");
    nuova.Posizione = 1;
    p.Add(nuova);
    std::vector<std::string> ordine;
    for (const CNetwork* n : p.InOrdine()) ordine.push_back(n->Nome + "@" + std::to_string(n->Posizione));
    EXPECT_EQ(ordine, (std::vector<std::string>{"Net_0003@0", "Net_0009@1", "Net_0001@2", "Net_0007@3"}));

    SpostaNetworkIndietro(p, 1);
    p.Networks.pop_back();  // the network at 1 goes
    RinumeraNetwork(p);
    ordine.clear();
    for (const CNetwork* n : p.InOrdine()) ordine.push_back(n->Nome + "@" + std::to_string(n->Posizione));
    EXPECT_EQ(ordine, (std::vector<std::string>{"Net_0000@0", "Net_0001@1", "Net_0002@2"}));
    EXPECT_EQ(VoceListaNetwork(p.Networks[0]), "Net_0000 - ");
}

TEST(Networks, RowComments) {
    EXPECT_EQ(ComponiCommLinea({"Start", "", "Motor on"}), "0000#Start0001#0002#Motor on");
    EXPECT_EQ(ScomponiCommLinea("0000#Start0001#0002#Motor on", 3), (std::vector<std::string>{"Start", "", "Motor on"}));
    EXPECT_EQ(ScomponiCommLinea("", 2), (std::vector<std::string>{"", ""}));
    EXPECT_EQ(ScomponiCommLinea("0000#a", 3), (std::vector<std::string>{"a", "", ""}));
    // A comment holding another row's marker hides nothing.
    const std::string c = ComponiCommLinea({"x", "see 0003# below", "two", "three"});
    EXPECT_EQ(ScomponiCommLinea(c, 4), (std::vector<std::string>{"x", "see 0003# below", "two", "three"}));
}

TEST(Networks, ViewOptionsAndFolders) {
    parvela::test::TempFolder cartella;
    const parvela::test::AllaFine ripristino([] {
        platform::SetSettingsFile({});
        platform::SetProgramFolder({});
    });
    platform::SetSettingsFile(cartella / "settings.ini");
    platform::SetProgramFolder(cartella.path());
    EXPECT_TRUE(LeggiOpzioniVista().griglia);
    EXPECT_TRUE(LeggiOpzioniVista().commenti);
    ASSERT_TRUE(SalvaOpzioniVista({true, false}));
    EXPECT_TRUE(LeggiOpzioniVista().griglia);
    EXPECT_FALSE(LeggiOpzioniVista().commenti);
    EXPECT_EQ(CartellaPlc(), cartella / "Plc");
    platform::SaveSetting("Generale", "PathPlcImpExp", "/some/where");
    EXPECT_EQ(CartellaImpExp(), std::filesystem::path("/some/where"));
}

}  // namespace
}  // namespace parvela::ladder::test
