#include <gtest/gtest.h>

#include <algorithm>

#include "Banco.h"
#include "common/Testo.h"
#include "compile/RecordS20.h"
#include "device/Ricezione.h"
#include "sim/Lontani.h"

namespace cm = parvela::compile;
using parvela::sim::SimTerminale;

namespace {

// An earlier receive's file: a receive that fails or is cancelled leaves it as it was.
const std::string kPrecedente = "S2140001000102030405060708090A0B0C0D0E0F10C5\r\nS9030000FC\r\n";

// Twenty records of an image as the terminal holds it, with their end record.
std::vector<std::string> Immagine() {
    std::vector<std::string> r;
    for (int i = 0; i < 20; ++i) {
        char corpo[64];
        std::snprintf(corpo, sizeof corpo, "S214%06X", 0x100 + 16 * i);
        std::string riga = corpo;
        for (int b = 0; b < 16; ++b) riga += parvela::comune::Esadecimale(0x10 + (i * 7 + b) % 0xE0);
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

    parvela::device::EsitoRicezione Ricevi(std::function<bool()> annullato = {}) {
        return parvela::device::RiceviProgramma(Ctx(), rx, annullato);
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
        ASSERT_EQ(Ricevi(), parvela::device::EsitoRicezione::Completa);
        EXPECT_EQ(parvela::test::ReadFileBytes(rx), Testo(righe));
        EXPECT_EQ(sim.ricevuto().substr(prima), Acks(inviate.size()));
        EXPECT_FALSE(porta.isOpen());
        EXPECT_TRUE(avvisi.messaggi.empty());
    }
}

// The end record a terminal sends is the image's own, whichever address width it ends (S7, S8, S9):
// the file ends with it, and with no other after it.
TEST_F(Receive, TheTerminalsOwnEndRecordIsTheFilesOnlyOne) {
    const auto righe = Immagine();
    for (const std::string& fine : {std::string("S804000000FB"), std::string("S70500000000FA"), std::string("S9030100FB")}) {
        SCOPED_TRACE(fine);
        std::vector<std::string> inviate(righe.begin(), righe.end() - 1);
        inviate.push_back(fine);
        OrologioDopoAck(inviate.size());
        sim.inviaRecord(inviate, {});
        ASSERT_EQ(Ricevi(), parvela::device::EsitoRicezione::Completa);
        EXPECT_EQ(parvela::test::ReadFileBytes(rx), Testo(inviate));
    }
}

// A record sent again (the terminal missed our acknowledgement) is acknowledged again and written
// once: a copy would move every byte after it in the decoded blocks.
TEST_F(Receive, ARecordSentAgainIsWrittenOnce) {
    const auto righe = Immagine();
    std::vector<std::string> inviate(righe.begin(), righe.end() - 1);
    inviate.insert(inviate.begin() + 3, inviate[2]);
    inviate.insert(inviate.begin(), inviate[0]);
    OrologioDopoAck(inviate.size());
    sim.inviaRecord(inviate, {});
    ASSERT_EQ(Ricevi(), parvela::device::EsitoRicezione::Completa);
    EXPECT_EQ(parvela::test::ReadFileBytes(rx), Testo(righe));
    EXPECT_EQ(sim.ricevuto(), Acks(inviate.size()));
}

TEST_F(Receive, PauseAfterARecordEndsTheTransfer) {
    const auto righe = Immagine();
    // The sixth record is held back far longer than the silence that ends the transfer.
    OrologioDopoAck(5);
    sim.inviaRecord({righe.begin(), righe.end() - 1}, {.pausaPrima = 6, .pausaMs = 60000});
    ASSERT_EQ(Ricevi(), parvela::device::EsitoRicezione::Completa);
    std::vector<std::string> attese(righe.begin(), righe.begin() + 5);
    attese.push_back("S9030000FC");
    EXPECT_EQ(parvela::test::ReadFileBytes(rx), Testo(attese));
}

// A record that does not come whole, and is not sent again before the line falls silent, leaves the
// image without it: the receive has failed, nothing is decoded, and the earlier file stays.
TEST_F(Receive, ARecordThatNeverCameWholeFailsTheReceive) {
    const auto righe = Immagine();
    std::string corrotto = righe[5];
    corrotto[12] = corrotto[12] == '0' ? '1' : '0';
    struct Caso {
        const char* nome;
        std::vector<std::string> invio;
        SimTerminale::OpzioniMittente o;
        std::size_t presi = 5;  // records taken before it
    };
    const Caso casi[] = {
        // The terminal waits for the acknowledgement that never comes.
        {"a record with a wrong checksum", {righe[0], righe[1], righe[2], righe[3], righe[4], corrotto, righe[6]}, {}},
        {"a frame cut in the middle", {righe[0], righe[1], righe[2], righe[3], righe[4], righe[5]}, {.taglioUltimo = 17}},
        // Its end lost and another frame begun behind it (an echo of our acknowledgement).
        {"a frame cut by another's start", {righe[0], righe[1], righe[2], righe[3], righe[4], righe[5].substr(0, 17) + "\x02\x06"}, {}},
        // The line falls silent before any record: not the silence of a terminal not yet sending.
        {"the first frame cut", {righe[0]}, {.taglioUltimo = 17}, 0},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        avvisi.messaggi.clear();
        parvela::test::WriteFileBytes(rx, kPrecedente);
        OrologioDopoAck(caso.presi);
        sim.inviaRecord(caso.invio, caso.o);
        int giri = 0;
        EXPECT_EQ(Ricevi([&] { return ++giri > 3000; }), parvela::device::EsitoRicezione::Errore);
        ASSERT_EQ(avvisi.messaggi.size(), 1u);
        EXPECT_EQ(avvisi.messaggi[0].testo, parvela::device::Testo(parvela::device::MsgRicezione::RecordInterrotto));
        EXPECT_EQ(parvela::test::ReadFileBytes(rx), kPrecedente);
        EXPECT_FALSE(porta.isOpen());
    }
}

// A whole receive whose file cannot be written is no success: the message names the file and says why.
TEST_F(Receive, AFileThatCannotBeWrittenSaysWhy) {
    rx = conf / "missing" / "rx.s20";
    const auto righe = Immagine();
    OrologioDopoAck(righe.size());
    sim.inviaRecord(righe, {});
    EXPECT_EQ(Ricevi(), parvela::device::EsitoRicezione::Errore);
    ASSERT_EQ(avvisi.messaggi.size(), 1u);
    const std::string& testo = avvisi.messaggi[0].testo;
    EXPECT_NE(testo.find(rx.string()), std::string::npos) << testo;
    EXPECT_GT(testo.size(), rx.string().size() + std::string("Error\r\n").size() + 2) << "and why: " << testo;
}

TEST_F(Receive, CancelBeforeTheFirstRecordKeepsTheEarlierFile) {
    parvela::test::WriteFileBytes(rx, kPrecedente);
    int giri = 0;
    EXPECT_EQ(Ricevi([&] { return ++giri > 5; }), parvela::device::EsitoRicezione::Annullata);
    EXPECT_EQ(parvela::test::ReadFileBytes(rx), kPrecedente);
    EXPECT_TRUE(sim.ricevuto().empty());
}

TEST_F(Receive, MissingPortSaysSoAndKeepsTheEarlierFile) {
    parvela::test::WriteFileBytes(rx, kPrecedente);
    opz.com = 2;
    EXPECT_EQ(Ricevi([] { return true; }), parvela::device::EsitoRicezione::Errore);
    ASSERT_EQ(avvisi.messaggi.size(), 1u);
    EXPECT_EQ(avvisi.messaggi[0].testo.rfind(parvela::device::Testo(112) + "\r\nCOM 2 (/nonexistent/tty2): ", 0), 0u) << avvisi.messaggi[0].testo;
    EXPECT_EQ(parvela::test::ReadFileBytes(rx), kPrecedente);
}

// A far end that sends what is not a record: nothing is acknowledged, counted or written, the
// receive ends by itself with a message and the port is free again.
TEST_F(Receive, WhatIsNotARecordEndsTheReceiveWithAMessage) {
    const auto righe = Immagine();
    std::string corrotto = righe[0];
    corrotto[12] = corrotto[12] == '0' ? '1' : '0';
    std::string minuscolo = righe[0];
    for (char& ch : minuscolo) ch = char(std::tolower(static_cast<unsigned char>(ch)));
    minuscolo[0] = 'S';
    struct Caso {
        const char* nome;
        std::vector<std::string> invio;  // frame texts
        int messaggio;
    };
    const Caso casi[] = {
        {"our own acknowledgement echoed", {std::string(1, '\x06')}, parvela::device::MsgRicezione::NonRecord},
        {"a framed NAK", {std::string(1, '\x15')}, parvela::device::MsgRicezione::NonRecord},
        {"a record with a wrong checksum", {corrotto}, parvela::device::MsgRicezione::NonRecord},
        {"a record in lower-case digits", {minuscolo}, parvela::device::MsgRicezione::NonRecord},
        {"a record cut short", {righe[0].substr(0, 20)}, parvela::device::MsgRicezione::NonRecord},
        {"an empty frame", {std::string()}, parvela::device::MsgRicezione::NonRecord},
        {"a frame longer than any record", {std::string(2000, 'A')}, parvela::device::MsgRicezione::NonRecord},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        // A receive that stopped early leaves the rest of its far end's frame on the way: it is off
        // the line before the next case, which would read it as its own.
        ASSERT_TRUE(sim.attendi([&] { return sim.uscitaVuota(); }, 5000));
        {
            parvela::platform::SerialLine resto;
            resto.setPortNumber(1);
            ASSERT_EQ(resto.open(), parvela::platform::SerialLine::Esito::Ok);
            while (resto.waitReadable(20)) resto.discardInput();
        }
        avvisi.messaggi.clear();
        const std::size_t prima = sim.ricevuto().size();
        parvela::test::WriteFileBytes(rx, kPrecedente);
        // Each reading moves the clock 200 ms: the time-outs pass in a few hundred turns.
        parvela::platform::HiResTimer::Instance().SetCounterSource([t = int64_t{0}]() mutable { return t += 200'000'000; });
        sim.inviaRecord(caso.invio, {.pezzo = 64, .pezzoMs = 0, .inizioMs = 0});
        EXPECT_EQ(Ricevi(), parvela::device::EsitoRicezione::Errore);
        ASSERT_EQ(avvisi.messaggi.size(), 1u);
        EXPECT_EQ(avvisi.messaggi[0].testo, parvela::device::Testo(caso.messaggio));
        EXPECT_EQ(parvela::test::ReadFileBytes(rx), kPrecedente);
        EXPECT_EQ(sim.ricevuto().substr(prima), "");
        EXPECT_FALSE(porta.isOpen());
        parvela::platform::SerialLine prossima;
        prossima.setPortNumber(1);
        EXPECT_EQ(prossima.open(), parvela::platform::SerialLine::Esito::Ok);
    }
}

// A terminal that never answers is waited on, however long, until the user cancels: no message, the
// earlier file as it was, nothing sent.
TEST_F(Receive, ASilentLineIsWaitedOnUntilCancel) {
    parvela::test::WriteFileBytes(rx, kPrecedente);
    // Each reading moves the clock a minute: two hundred turns are over three hours.
    parvela::platform::HiResTimer::Instance().SetCounterSource([t = int64_t{0}]() mutable { return t += 60'000'000'000; });
    int giri = 0;
    EXPECT_EQ(Ricevi([&] { return ++giri > 200; }), parvela::device::EsitoRicezione::Annullata);
    EXPECT_EQ(giri, 201);
    EXPECT_TRUE(avvisi.messaggi.empty());
    EXPECT_EQ(parvela::test::ReadFileBytes(rx), kPrecedente);
    EXPECT_TRUE(sim.ricevuto().empty());
    EXPECT_FALSE(porta.isOpen());
}

// An echoing line in front of a sending terminal: the echoed acknowledgements are dropped, the
// records still come in and are acknowledged once each.
TEST_F(Receive, EchoedAcknowledgementsAmongRecordsAreDropped) {
    const auto righe = Immagine();
    const std::vector<std::string> inviate(righe.begin(), righe.end() - 1);
    // Every record is followed by an echo of the acknowledgement, as a loop would give.
    std::vector<std::string> conEco;
    for (const auto& r : inviate) conEco.push_back(r + "\x03\x02\x06");
    OrologioDopoAck(inviate.size());
    sim.inviaRecord(conEco, {});
    ASSERT_EQ(Ricevi(), parvela::device::EsitoRicezione::Completa);
    EXPECT_EQ(parvela::test::ReadFileBytes(rx), Testo(righe));
    EXPECT_EQ(sim.ricevuto(), Acks(inviate.size()));
}

// A terminal whose frames misbehave at random (cut, late, doubled, garbage, a byte changed, one
// dropped or added, the line dropped, a frame never sent), a fresh one each run, reproducibly by its
// seed: a receive said whole leaves the image's records in order, each whole and once; one that
// fails leaves the earlier file and a message. The receive ends by the silence after a record: one lost with all after it
// cannot be told from the image's end.
TEST_F(Receive, AMisbehavingTerminalGivesTheImageOrNoFile) {
    const auto righe = Immagine();
    const std::vector<std::string> inviate(righe.begin(), righe.end() - 1);
    for (const unsigned seme : parvela::sim::Semi(10)) {
        SCOPED_TRACE("seed " + std::to_string(seme));
        SimTerminale lontano(SimTerminale::Modo::Mittente);
        lontano.impostaGuasti(parvela::sim::Dispetti(seme, ~0u, 10));
        parvela::platform::SaveSetting("Porte", "COM1", lontano.percorso());
        avvisi.messaggi.clear();
        parvela::test::WriteFileBytes(rx, kPrecedente);
        // The clock moves 20 ms a reading: the silences pass in a few dozen turns. A first record
        // never sent leaves a silent line, waited on until the user gives up.
        parvela::platform::HiResTimer::Instance().SetCounterSource([t = int64_t{0}]() mutable { return t += 20'000'000; });
        lontano.inviaRecord(inviate, {.inizioMs = 0});
        int giri = 0;
        const auto esito = Ricevi([&] { return ++giri > 3000; });
        if (esito == parvela::device::EsitoRicezione::Completa) {
            const std::string testo = parvela::test::ReadFileBytes(rx);
            std::size_t dove = 0, prossima = 0;
            for (std::size_t fine; (fine = testo.find("\r\n", dove)) != std::string::npos; dove = fine + 2) {
                const std::string riga = testo.substr(dove, fine - dove);
                if (riga == righe.back()) break;
                const auto it = std::find(inviate.begin() + std::ptrdiff_t(prossima), inviate.end(), riga);
                ASSERT_NE(it, inviate.end()) << riga << " " << parvela::sim::Fatti(lontano);
                prossima = std::size_t(it - inviate.begin()) + 1;
            }
            EXPECT_TRUE(avvisi.messaggi.empty());
        } else {
            EXPECT_EQ(parvela::test::ReadFileBytes(rx), kPrecedente) << parvela::sim::Fatti(lontano);
            if (esito == parvela::device::EsitoRicezione::Errore) { EXPECT_FALSE(avvisi.messaggi.empty()); }
        }
        EXPECT_FALSE(porta.isOpen());
    }
}
