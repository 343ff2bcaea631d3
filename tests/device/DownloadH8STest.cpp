#include <cstdlib>
#include <sstream>

#include "Banco.h"
#include "Srec.h"
#include "device/DownloadH8S.h"
#include "device/ModTx.h"
#include "support/TempFolder.h"

using namespace parvela;
using namespace parvela::test;

namespace {

class DownloadH8S : public Banco {
protected:
    DownloadH8S() {
        term.lineaModello = "Model=QO_670";  // 128-byte blocks
        opz.protoTx = 1;
        sim.impostaDimBlocco(128);
        file = (cartella / "plc.s20").string();
        // Two areas with an all-0xFF gap between them, a record crossing a block boundary.
        WriteFileBytes(file, Righe({Srec('0', 0, {'h', 'i'}), Srec('1', 0x1010, Byte(40, 1)),
                                    Srec('2', 0x00107C, Byte(16, 9)), Srec('1', 0x1400, Byte(3, 5)),
                                    Srec('9', 0, {})}));
        device::Trasmissione().FileDaTrasmettere = file;
    }
    bool Apri() { return device::ApriPortaSeriale(Ctx(), device::ParametriPorta{}); }
    std::vector<uint8_t> Memoria(uint32_t da, uint32_t a) {
        auto m = sim.memoria();
        std::vector<uint8_t> v;
        for (uint32_t x = da; x < a; ++x) v.push_back(m.count(x) ? m[x] : 0xFF);
        return v;
    }
    bool Stato(const std::string& s) {
        for (auto& x : vista.stati)
            if (x == s) return true;
        return false;
    }
    TempFolder cartella;
    std::string file;
};

TEST_F(DownloadH8S, ImageReachesTheTerminalAsSrecCatSeesIt) {
    ASSERT_TRUE(Apri());
    device::ProceduraInvioFile(Ctx(), "GOD");
    EXPECT_TRUE(device::Trasmissione().EsitoTrasmissione);
    EXPECT_TRUE(sim.fineRicevuta());
    EXPECT_EQ(sim.frame().at(0), "00GOD3A");
    // Blocks 0x1000, 0x1080 (crossing record) and 0x1400; the gap is skipped.
    EXPECT_EQ(sim.blocchi(), 3);
    // Outside check: srec_cat's binary of the same file over the image range.
    const std::string bin = (cartella / "atteso.bin").string();
    std::ostringstream cmd;
    cmd << "srec_cat " << file << " -fill 0xFF 0x1000 0x1480 -crop 0x1000 0x1480 -offset -0x1000 -o " << bin
        << " -binary 2>/dev/null";
    ASSERT_EQ(std::system(cmd.str().c_str()), 0);
    const std::string atteso = ReadFileBytes(bin);
    auto mem = Memoria(0x1000, 0x1480);
    ASSERT_EQ(atteso.size(), mem.size());
    EXPECT_TRUE(std::equal(mem.begin(), mem.end(), reinterpret_cast<const uint8_t*>(atteso.data())));
    EXPECT_EQ(vista.info[3], "1152");
    EXPECT_EQ(vista.info[4], "1152");
    EXPECT_EQ(vista.percentuale, "100 %");
    EXPECT_EQ(vista.stati.back(), device::Testo(272));
}

TEST_F(DownloadH8S, DownloadMenuRequestRunsFirstUnlessProtocolOne) {
    opz.protoTx = 2;
    device::Trasmissione().ImpostazioniPortaTx = device::ParametriPorta{};
    ASSERT_TRUE(Apri());
    device::ProceduraInvioFile(Ctx(), "SYS");
    EXPECT_TRUE(device::Trasmissione().EsitoTrasmissione);
    auto f = sim.frame();
    ASSERT_GE(f.size(), 3u);
    EXPECT_EQ(f[0], "0000MENUF5");
    EXPECT_EQ(f[1], "00menu15");
    EXPECT_EQ(f[2], "00SYS5F");
}

TEST_F(DownloadH8S, SilentTerminalGetsElevenFramesThenInterrupted) {
    sim.impostaGuasti({.silenzio = true});
    ASSERT_TRUE(Apri());
    const int64_t t0 = device::Tempo::AdessoMs();
    device::ProceduraInvioFile(Ctx(), "GOD");
    const int64_t durata = device::Tempo::AdessoMs() - t0;
    EXPECT_FALSE(device::Trasmissione().EsitoTrasmissione);
    // The simulator reads the last frame on its own thread, on a loaded machine after the flow gave up.
    sim.attendi([&] { return sim.frame().size() >= 11; }, 2000);
    EXPECT_EQ(sim.frame().size(), 11u);
    EXPECT_EQ(vista.stati.back(), device::Testo(264));
    EXPECT_TRUE(Stato(device::Testo(262) + "11 ..."));
    EXPECT_GE(durata, 12800);
    EXPECT_LT(durata, 16000);
}

TEST_F(DownloadH8S, AnswerToTheThirdFrame) {
    sim.impostaGuasti({.ignoraComandi = 2});
    ASSERT_TRUE(Apri());
    device::ProceduraInvioFile(Ctx(), "GOD");
    EXPECT_TRUE(device::Trasmissione().EsitoTrasmissione);
    EXPECT_TRUE(Stato(device::Testo(262) + "2 ..."));
    EXPECT_TRUE(Stato(device::Testo(262) + "3 ..."));
    EXPECT_FALSE(Stato(device::Testo(262) + "4 ..."));
    EXPECT_TRUE(Stato("Plc OK!"));
}

TEST_F(DownloadH8S, SynAndEraseAckInOneReadAreBothSeen) {
    sim.impostaGuasti({.synEAckInsieme = 1});
    ASSERT_TRUE(Apri());
    device::ProceduraInvioFile(Ctx(), "GOD");
    EXPECT_TRUE(device::Trasmissione().EsitoTrasmissione);
}

// A byte that waits on the line before a request goes is no answer to it: a stray ACK behind the
// menu's OK does not have a refused download request said acknowledged, nor a stray SYN behind its
// acknowledgement the terminal said erasing.
TEST_F(DownloadH8S, WhatWaitsBeforeARequestAnswersNoneOfIt) {
    device::Tempo::ImpostaScala(0.5);  // the pauses before each request outlast the stray's 30 ms
    {
        SCOPED_TRACE("a stray ACK behind the menu's OK, the download refused");
        opz.protoTx = 2;
        sim.impostaGuasti({.dopoMenu = std::string(1, '\x06'), .nakDownload = true});
        ASSERT_TRUE(Apri());
        device::ProceduraInvioFile(Ctx(), "GOD");
        EXPECT_FALSE(device::Trasmissione().EsitoTrasmissione);
        EXPECT_FALSE(Stato("Plc OK!"));
        EXPECT_FALSE(Stato(device::Testo(266)));
        EXPECT_EQ(vista.stati.back(), device::Testo(264));
        porta.close();
    }
    {
        SCOPED_TRACE("a stray SYN behind the acknowledgement, the clear request unanswered");
        opz.protoTx = 1;
        sim.reset();
        sim.impostaGuasti({.nessunSyn = true, .dopoDownload = std::string(1, '\x16')});
        vista = VistaRegistrata{};
        device::Trasmissione().Cancellato = {};
        ASSERT_TRUE(Apri());
        device::ProceduraInvioFile(Ctx(), "GOD");
        EXPECT_FALSE(device::Trasmissione().EsitoTrasmissione);
        EXPECT_TRUE(Stato("Plc OK!"));
        EXPECT_FALSE(Stato(device::Testo(267)));
        EXPECT_EQ(vista.stati.back(), device::Testo(264));
        // Nothing was erased: the failure box adds nothing of what the terminal holds.
        EXPECT_TRUE(device::Trasmissione().Cancellato.file.empty());
        porta.close();
    }
}

struct CasoGuasto {
    const char* nome;
    sim::SimTerminale::Guasti g;
    int statoFinale;
    int avviso;  // 0 = none
};

TEST_F(DownloadH8S, FailuresEndWithTheirTextAndNothingReportedSent) {
    const CasoGuasto casi[] = {
        {"no SYN", {.nessunSyn = true}, 264, 0},
        {"erase never ends", {.eraseMai = true}, 268, 0},
        {"second block not ACK", {.bloccoSbagliato = 2}, 270, 265},
        {"end marker never ACK", {.fineMai = true}, 264, 0},
        // The last block's second ACK, come before the end marker went out, is no answer to it.
        {"end marker never ACK after a repeated block ACK", {.bloccoDueAck = 3, .fineMai = true}, 264, 0},
        // A block's refusal behind the block before's second ACK: that ACK was taken for its answer,
        // the refusal comes while the next block waits.
        {"block refused behind a repeated ACK", {.bloccoDueAck = 1, .bloccoRifiutato = 2}, 270, 265},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        sim.reset();
        sim.azzeraContatori();  // block numbers count from each case's first block
        sim.impostaGuasti(c.g);
        vista = VistaRegistrata{};
        avvisi.messaggi.clear();
        device::Trasmissione().EsitoTrasmissione = true;
        ASSERT_TRUE(Apri());
        device::ProceduraInvioFile(Ctx(), "GOD");
        EXPECT_FALSE(device::Trasmissione().EsitoTrasmissione);
        EXPECT_EQ(vista.stati.back(), device::Testo(c.statoFinale));
        if (c.avviso) {
            ASSERT_EQ(avvisi.Numeri(), std::vector<int>{c.avviso});
            EXPECT_EQ(avvisi.messaggi[0].idTitolo, 264);
        } else {
            EXPECT_TRUE(avvisi.messaggi.empty());
        }
        porta.close();
    }
}

TEST_F(DownloadH8S, EmptyFileAndFileWithoutS1S2) {
    ASSERT_TRUE(Apri());
    WriteFileBytes(file, "");
    EXPECT_FALSE(device::InviaFile(Ctx()));
    EXPECT_EQ(avvisi.Numeri(), std::vector<int>{512});
    WriteFileBytes(file, Righe({Srec('0', 0, {}), Srec('3', 0x1000, {1, 2}), Srec('9', 0, {})}));
    EXPECT_THROW(device::InviaFile(Ctx()), platform::ErroreSeriale);
}

}  // namespace
