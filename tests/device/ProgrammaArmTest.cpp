#include <cstdlib>
#include <sstream>

#include "Banco.h"
#include "Srec.h"
#include "device/ModTx.h"
#include "device/ProgrammaArm.h"
#include "sim/Lontani.h"
#include "support/TempFolder.h"

using namespace parvela;
using namespace parvela::test;

namespace {

class ProgrammaArm : public Banco {
protected:
    ProgrammaArm() : Banco(sim::SimTerminale::Modo::Stm32) {
        term.cpuArm = "YES";
        device::Trasmissione().ImpostazioniPortaTx = {"115200", "E", "8", "1"};
        file = (cartella / "boot.s20").string();
        device::Trasmissione().FileDaTrasmettere = file;
    }
    bool Invia() {
        bool ok = device::InviaProgrammaARM(Ctx());
        if (ok) device::ChiudiCollegamento(Ctx());
        return ok;
    }
    TempFolder cartella;
    std::string file;
};

using ArmProgram = ProgrammaArm;

// Most cases our own client runs put the chip on the program's clock (OrologioDelSimulatore): a
// loaded machine that holds the simulator back brings no time-out in place of its answer. Those
// that run the outside tool stay on real time, the tool keeping time-outs of its own, and so does
// the late acknowledgement's, whose delay is measured against the program's real waits: on the
// chip's clock that acknowledgement and the retry's own can come in one read, back in step, and
// the case then passes without the wait for the late one it is there to guard.

TEST_F(ArmProgram, OutsideToolAndOurClientLeaveTheSameFlash) {
    // stm32flash checks our boot loader simulator: write, read back and verify an image.
    const auto dati = Byte(700, 3);
    const std::string bin = (cartella / "img.bin").string();
    WriteFileBytes(bin, std::string(dati.begin(), dati.end()));
    std::ostringstream cmd;
    cmd << "timeout 60 stm32flash -b 115200 -m 8n1 -w " << bin << " -v -S 0x08000000 " << percorso
        << " >" << (cartella / "log.txt").string() << " 2>&1";
    ASSERT_EQ(std::system(cmd.str().c_str()), 0) << ReadFileBytes(cartella / "log.txt");
    EXPECT_EQ(sim.flash(sim::SimTerminale::FlashBase, 700), dati);

    // Our client programs the same bytes from S-records (S1 in the 0x08000000 window, S3 direct)
    // after a whole-flash erase; the memory must read back equal through the outside tool.
    std::vector<std::string> r = {Srec('0', 0, {'b'})};
    for (uint32_t a = 0; a < 700; a += 64) {
        std::vector<uint8_t> pezzo(dati.begin() + a, dati.begin() + std::min<uint32_t>(a + 64, 700));
        r.push_back(a < 320 ? Srec('1', a, pezzo) : Srec('3', 0x08000000 + a, pezzo));
    }
    r.push_back(Srec('7', 0x08000000, {}));
    WriteFileBytes(file, Righe(r));
    sim.reset();
    ASSERT_TRUE(Invia()) << (avvisi.messaggi.empty() ? "" : avvisi.messaggi[0].testo);
    EXPECT_FALSE(porta.isOpen());
    const std::string letto = (cartella / "letto.bin").string();
    std::ostringstream rd;
    rd << "timeout 60 stm32flash -b 115200 -m 8n1 -r " << letto << " -S 0x08000000:700 " << percorso << " >/dev/null 2>&1";
    ASSERT_EQ(std::system(rd.str().c_str()), 0);
    EXPECT_EQ(ReadFileBytes(letto), std::string(dati.begin(), dati.end()));
    EXPECT_EQ(vista.percentuale, "100%");
    // The line asked for even parity and the reset wires; the pty refused them and the transfer went on.
    bool rifiutato = false;
    for (auto& e : porta.eventi()) rifiutato |= e.rifiutato;
    EXPECT_TRUE(rifiutato);
}

TEST_F(ArmProgram, IntelHexWithExtendedLinearAddress) {
    OrologioDelSimulatore orologio(sim, 10);
    // Upper address 0x0800, offset 0x8000: unsigned, lands at 0x08008000. Start record writes nothing.
    WriteFileBytes(file, ":020000040800F2\r\n:0480000001020304F2\r\n:0400000508000000EF\r\n:00000001FF\r\n");
    ASSERT_TRUE(Invia());
    EXPECT_EQ(sim.flash(0x08008000, 5), (std::vector<uint8_t>{1, 2, 3, 4, 0xFF}));
    EXPECT_EQ(sim.flash(0x08000000, 4), (std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFF}));
    // A file without an upper address starts from 0, whatever the image sent before it named: its
    // record is no flash address of the chip, which refuses it.
    sim.reset();
    WriteFileBytes(file, ":0400100001020304E2\r\n:00000001FF\r\n");
    EXPECT_FALSE(Invia());
    EXPECT_EQ(sim.flash(0x08000010, 4), (std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(device::Arm().ErroreARM, 11);
}

TEST_F(ArmProgram, FailuresReportTheirMessageAndStepAndCloseThePort) {
    struct Caso {
        const char* nome;
        sim::SimTerminale::Guasti g;
        std::vector<std::string> righe;
        std::vector<int> avvisi;
        int passo;
    };
    OrologioDelSimulatore orologio(sim, 10);
    const Caso casi[] = {
        {"silent chip", {.silenzio = true}, {Srec('1', 0, {1})}, {101}, 0},
        {"writes refused", {.stm32Nack = true}, {Srec('1', 0, {1})}, {110}, 1},
        {"S5 line", {}, {Srec('5', 1, {})}, {108, 110}, 0},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        sim.reset();
        sim.impostaGuasti(c.g);
        vista = VistaRegistrata{};
        avvisi.messaggi.clear();
        WriteFileBytes(file, Righe(c.righe));
        EXPECT_FALSE(Invia());
        EXPECT_FALSE(porta.isOpen());
        EXPECT_EQ(avvisi.Numeri(), c.avvisi);
        EXPECT_EQ(device::Arm().ErroreARM, c.passo);
        if (c.passo) {
            EXPECT_NE(avvisi.messaggi.back().testo.find("Error Number : 1"), std::string::npos);
        }
    }
}

// The boot loader's dialogue against a chip whose replies misbehave at random, a fresh one each
// run: a transfer said done left the whole image in the flash; every other ends with its message.
// Each way out, the port closed.
TEST_F(ArmProgram, TransferAgainstAMisbehavingChipIsWholeOrFailed) {
    const auto dati = Byte(300, 5);
    std::vector<std::string> r;
    for (uint32_t a = 0; a < 300; a += 60)
        r.push_back(Srec('1', a, std::vector<uint8_t>(dati.begin() + a, dati.begin() + a + 60)));
    WriteFileBytes(file, Righe(r));
    for (const unsigned seme : sim::Semi(8)) {
        SCOPED_TRACE("seed " + std::to_string(seme));
        sim::SimTerminale chip(sim::SimTerminale::Modo::Stm32);
        OrologioDelSimulatore orologio(chip, 10);
        sim::SimTerminale::Guasti g = sim::Dispetti(seme, ~0u, 5);
        g.dispettiTardaMs = 100;
        chip.impostaGuasti(g);
        CollegaChip(chip);
        const bool ok = Invia();
        porta.setOsservatore({});
        EXPECT_FALSE(porta.isOpen());
        if (ok) { EXPECT_EQ(chip.flash(sim::SimTerminale::FlashBase, 300), dati) << sim::Fatti(chip); }
        else { EXPECT_FALSE(avvisi.messaggi.empty()) << sim::Fatti(chip); }
    }
}

// A data frame acknowledged after its wait: that acknowledgement answers no later step. The retry
// goes once it came, and the next record is judged on its own answers: refused once here, written
// at its retry. Were it taken by the retry's Write Memory, every later step would read the one
// before's answer, and the last record's refusal would go unread behind a transfer said done.
TEST_F(ArmProgram, ALateAcknowledgementAnswersNoLaterStep) {
    const auto a = Byte(16, 1), b = Byte(16, 2);
    WriteFileBytes(file, Righe({Srec('1', 0, a), Srec('1', 0x40, b), Srec('9', 0, {})}));
    // 300 ms real: past the data frame's 2 s wait on the fast clock, well before 6 s.
    sim.impostaGuasti({.bloccoRifiutato = 3, .bloccoTardivo = 1, .bloccoTardivoMs = 300});
    ASSERT_TRUE(Invia()) << (avvisi.messaggi.empty() ? "" : avvisi.messaggi[0].testo);
    EXPECT_EQ(sim.flash(0x08000000, 16), a);
    EXPECT_EQ(sim.flash(0x08000040, 16), b);
    // Each record's try that failed went again whole: the first record twice, the second twice.
    EXPECT_EQ(sim.blocchi(), 4);
    EXPECT_EQ(device::Arm().ErroreARM, 3);
}

// The address frame acknowledged twice, its data frame refused: the copy comes where the data
// frame's answer is read, the refusal behind it. That refusal is the frame's own, for the last
// record as for one that others follow: the record goes again or the transfer fails, never is it
// said written. Real time: the copy's delay is the chip's own.
TEST_F(ArmProgram, ARefusalBehindARepeatedAcknowledgementIsNoWrite) {
    const auto a = Byte(16, 1), b = Byte(16, 2);
    const std::vector<std::vector<std::string>> file_ = {{Srec('1', 0, a)}, {Srec('1', 0, a), Srec('1', 0x40, b)}};
    for (const auto& righe : file_) {
        SCOPED_TRACE(righe.size());
        sim.reset();
        sim.azzeraContatori();
        sim.impostaGuasti({.bloccoRifiutato = 1, .indirizzoDoppio = 1});
        avvisi.messaggi.clear();
        WriteFileBytes(file, Righe(righe));
        const bool ok = Invia();
        EXPECT_FALSE(porta.isOpen());
        EXPECT_EQ(device::Arm().ErroreARM, 3);
        if (ok) {
            EXPECT_EQ(sim.flash(0x08000000, 16), a);
            if (righe.size() > 1) { EXPECT_EQ(sim.flash(0x08000040, 16), b); }
        } else {
            ASSERT_FALSE(avvisi.messaggi.empty());
            EXPECT_NE(avvisi.messaggi.back().testo.find("Error Number : 3"), std::string::npos);
        }
    }
}

// The flash is erased once the chip took the erase command: a stop after it says that the earlier
// program is gone and how many records of the file the chip acknowledged; one before it, or a
// transfer done, says nothing of it. Intel HEX records are tried once, so a refused one ends it.
TEST_F(ArmProgram, AStopAfterTheEraseSaysWhatTheChipNowHolds) {
    OrologioDelSimulatore orologio(sim, 10);
    WriteFileBytes(file, ":020000040800F2\r\n:048000000102030472\r\n:048010000102030462\r\n:048020000102030452\r\n"
                         ":00000001FF\r\n");
    const struct {
        const char* nome;
        sim::SimTerminale::Guasti g;
        const char* tenuti;  // nullptr: nothing erased is spoken of
    } casi[] = {
        {"silent chip", {.silenzio = true}, nullptr},
        {"writes refused", {.stm32Nack = true}, "0 / 3"},
        {"second record refused", {.bloccoRifiutato = 2}, "1 / 3"},
        {"done", {}, nullptr},
    };
    for (const auto& k : casi) {
        SCOPED_TRACE(k.nome);
        sim.reset();
        sim.azzeraContatori();
        sim.impostaGuasti(k.g);
        avvisi.messaggi.clear();
        const bool ok = Invia();
        EXPECT_EQ(ok, k.g.silenzio + k.g.stm32Nack + k.g.bloccoRifiutato == 0);
        EXPECT_FALSE(porta.isOpen());
        EXPECT_EQ(avvisi.messaggi.size(), ok ? 0u : 1u);
        const std::string testo = avvisi.messaggi.empty() ? std::string() : avvisi.messaggi.back().testo;
        if (k.tenuti) {
            EXPECT_NE(testo.find("\r\n" + device::Testo(9692) + "\r\n" + file + ": " + k.tenuti + device::Testo(9694)),
                      std::string::npos)
                << testo;
        } else {
            EXPECT_EQ(testo.find(device::Testo(9692)), std::string::npos) << testo;
        }
        EXPECT_TRUE(device::Trasmissione().Cancellato.file.empty() || !ok);
    }
}

TEST_F(ArmProgram, Series290UsesThePlainErase) {
    OrologioDelSimulatore orologio(sim, 10);
    term.cpuArm = "yes,series_290";
    WriteFileBytes(file, Righe({Srec('1', 0x10, {9, 8})}));
    ASSERT_TRUE(Invia());
    const std::string r = sim.ricevuto();
    EXPECT_NE(r.find("\x43\xBC"), std::string::npos);
    EXPECT_EQ(r.find("\x44\xBB"), std::string::npos);
    EXPECT_EQ(sim.flash(0x08000010, 2), (std::vector<uint8_t>{9, 8}));
}

}  // namespace
