#include <gtest/gtest.h>

#include "Banco.h"
#include "common/Testo.h"
#include "compile/RecordS20.h"
#include "device/Ricezione.h"

namespace cm = parvela::compila;
using parvela::sim::SimTerminale;

namespace {

// Twenty records of an image as the terminal holds it, with their end record.
std::vector<std::string> Immagine() {
    std::vector<std::string> r;
    for (int i = 0; i < 20; ++i) {
        char corpo[64];
        std::snprintf(corpo, sizeof corpo, "S214%06X", 0x100 + 16 * i);
        std::string riga = corpo;
        for (int b = 0; b < 16; ++b) riga += parvela::Esadecimale(0x10 + (i * 7 + b) % 0xE0);
        r.push_back(riga + cm::ChecksumRigaS20(riga));
    }
    r.push_back("S9030000FC");
    return r;
}

std::string Testo(const std::vector<std::string>& righe) {
    std::string s;
    for (const auto& r : righe) s += r + "\r\n";
    return s;
}

class Ricezione : public parvela::test::Banco {
protected:
    Ricezione() : Banco(SimTerminale::Modo::Mittente) {}
    std::filesystem::path rx = conf / "rx.s20";

    parvela::tx::EsitoRicezione Ricevi(std::function<bool()> annullato = {}) {
        return parvela::tx::RiceviProgramma(Ctx(), rx, annullato);
    }
    void OrologioDopoAck(std::size_t n) { parvela::platform::HiResTimer::Instance().SetCounterSource(sim.orologioDopoAck(n)); }
    std::string Acks(std::size_t n) {
        std::string s;
        for (std::size_t i = 0; i < n; ++i) s += std::string{2, 6, 3};
        return s;
    }
};

}  // namespace

using Receive = Ricezione;

// The file equals the image sent, however the line cuts it up, and only acknowledgements go back.
TEST_F(Receive, FileEqualsTheImageSent) {
    const auto righe = Immagine();
    struct Caso {
        const char* nome;
        SimTerminale::OpzioniMittente o;
        bool conFine;
    };
    const Caso casi[] = {
        {"whole", {}, false},
        {"one byte a write, NULs and edge blanks", {.pezzo = 1, .pezzoMs = 0, .nul = true, .spazi = true}, false},
        {"noise before the first frame", {.rumore = true}, false},
        {"the terminal sends its end record too", {.pezzo = 5}, true},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        const std::size_t prima = sim.ricevuto().size();
        std::vector<std::string> inviate(righe.begin(), righe.end() - (caso.conFine ? 0 : 1));
        OrologioDopoAck(inviate.size());
        sim.inviaRecord(inviate, caso.o);
        ASSERT_EQ(Ricevi(), parvela::tx::EsitoRicezione::Completa);
        EXPECT_EQ(parvela::test::ReadFileBytes(rx), Testo(righe));
        EXPECT_EQ(sim.ricevuto().substr(prima), Acks(inviate.size()));
        EXPECT_FALSE(porta.isOpen());
        EXPECT_TRUE(avvisi.messaggi.empty());
    }
}

TEST_F(Receive, PauseAfterARecordEndsTheTransfer) {
    const auto righe = Immagine();
    // The sixth record is held back far longer than the silence that ends the transfer.
    OrologioDopoAck(5);
    sim.inviaRecord({righe.begin(), righe.end() - 1}, {.pausaPrima = 6, .pausaMs = 60000});
    ASSERT_EQ(Ricevi(), parvela::tx::EsitoRicezione::Completa);
    std::vector<std::string> attese(righe.begin(), righe.begin() + 5);
    attese.push_back("S9030000FC");
    EXPECT_EQ(parvela::test::ReadFileBytes(rx), Testo(attese));
}

TEST_F(Receive, CancelBeforeTheFirstRecordLeavesNoFile) {
    parvela::test::WriteFileBytes(rx, "S9030000FC\r\n");  // an earlier receive's
    int giri = 0;
    EXPECT_EQ(Ricevi([&] { return ++giri > 5; }), parvela::tx::EsitoRicezione::Annullata);
    EXPECT_FALSE(std::filesystem::exists(rx));
    EXPECT_TRUE(sim.ricevuto().empty());
}

TEST_F(Receive, MissingPortSaysSoAndLeavesNoFile) {
    parvela::test::WriteFileBytes(rx, "S9030000FC\r\n");
    opz.com = 2;
    EXPECT_EQ(Ricevi([] { return true; }), parvela::tx::EsitoRicezione::Errore);
    ASSERT_EQ(avvisi.messaggi.size(), 1u);
    EXPECT_EQ(avvisi.messaggi[0].testo.rfind(parvela::tx::Testo(112) + "\r\nCOM 2 (/nonexistent/tty2): ", 0), 0u) << avvisi.messaggi[0].testo;
    EXPECT_FALSE(std::filesystem::exists(rx));
}
