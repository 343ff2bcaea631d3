// The steps of the system, boot and 36109 transfers where a far end's reply is easiest misread: the
// erase's end sharing its read with other bytes or refused, the last record's refusal behind a
// repeated acknowledgement, the loader's answer in the last echo's read, a line lost while the boot
// program goes out.
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <limits>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Banco.h"
#include "Srec.h"
#include "device/BootH8.h"
#include "device/Download.h"
#include "device/FirmwareFujitsu.h"
#include "platform/SerialLine.h"
#include "sim/OrologioLontano.h"
#include "sim/Pty.h"
#include "support/TempFolder.h"

using namespace parvela;
using namespace parvela::test;
using Modo = sim::SimTerminale::Modo;
using Famiglia = sim::SimTerminale::Famiglia;

namespace {

class FineTrasferimento : public Banco {
protected:
    explicit FineTrasferimento(Modo m, Famiglia f = Famiglia::H8S) : Banco(m, f) {
        modello = cartella / "QO_670";
        std::filesystem::create_directories(modello);
        term.cartellaModello = modello.string();
        term.lineaModello = "Model=QO_670";
        term.fileSistema = (modello / "os.s20").string();
        opz.cartellaProgramma = cartella.path().string();
    }
    void Scrivi(const std::string& nome, const std::vector<std::string>& righe) {
        WriteFileBytes(modello / nome, Righe(righe));
    }
    TempFolder cartella;
    std::filesystem::path modello;
};

class FineSistemaArm : public FineTrasferimento {
protected:
    FineSistemaArm() : FineTrasferimento(Modo::Terminale, Famiglia::Fujitsu) { term.cpuArm = "YES"; }
};

// The record before the last is acknowledged twice, the second time once the last one went; the
// last one's refusal follows, behind the end record: the operating system is not said to be loaded.
TEST_F(FineSistemaArm, LastRecordRefusedBehindARepeatedAckFailsTheDownload) {
    // The far end's clock at about the protocol's pace: the refusal comes inside the pause after the
    // end record, however loaded the machine.
    OrologioDelSimulatore orologio(sim, 2);
    Scrivi("os.s20", {Srec('3', 0x08004000, {5}), Srec('3', 0x08004010, {6}), Srec('3', 0x08004020, {7}),
                      Srec('7', 0x08004000, {})});
    sim.impostaGuasti({.rigaDueAck = 2, .rigaRifiutata = 3});
    device::Tx_Applicazione_SYS(Ctx(), 1);
    EXPECT_FALSE(device::Trasmissione().EsitoTrasmissione);
    EXPECT_EQ(avvisi.Numeri(), (std::vector<int>{141, 108, 109}));
    EXPECT_FALSE(porta.isOpen());
}

// The end of the erase is one byte that may share its read with others: an ACK among them is still
// the end, a refusal among them or beside an ACK fails the download at once, and bytes with neither
// are no end at all (50 clock seconds, then the erase is given up).
TEST_F(FineSistemaArm, EraseEndIsJudgedByTheBytesThatCame) {
    OrologioDelSimulatore orologio(sim, 20);
    Scrivi("os.s20", {Srec('3', 0x08004000, {5}), Srec('7', 0x08004000, {})});
    struct Caso {
        const char* nome;
        std::string fine;
        std::vector<int> avvisi;
    };
    const Caso casi[] = {
        {"ACK behind noise", "\x7F" "A\x06", {141, 105}},
        {"ACK ahead of noise", "\x06" "F0", {141, 105}},
        {"NAK behind noise", "\x7F" "A\x15", {141, 114}},
        {"NAK beside ACK", "\x06\x15", {141, 114}},
        {"noise alone", "\x7F" "A\r", {141, 114}},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        NuovoCaso({.fineErase = caso.fine});
        const std::size_t prima = sim.righe().size();
        device::Tx_Applicazione_SYS(Ctx(), 1);
        EXPECT_EQ(device::Trasmissione().EsitoTrasmissione, caso.avvisi.back() == 105);
        EXPECT_EQ(avvisi.Numeri(), caso.avvisi);
        // Nothing follows a failed erase: no boot command, no record.
        EXPECT_EQ(sim.righe().size() - prima, caso.avvisi.back() == 105 ? 2u : 0u);
        EXPECT_FALSE(porta.isOpen());
    }
}

// The clear request, the boot command and the records answered behind an adapter that echoes what we
// send, and with the acknowledgement in the forms a reply holds it: each is the terminal's answer.
// An ACK behind bytes with no end mark is line noise, and a refusal beside an ACK stays a refusal.
TEST_F(FineSistemaArm, AnswersBehindAnEchoAndInEveryFormOfTheAcknowledgementCount) {
    OrologioDelSimulatore orologio(sim, 20);
    const std::vector<std::string> righe = {Srec('3', 0x08004000, {5}), Srec('7', 0x08004000, {})};
    Scrivi("os.s20", righe);
    struct Caso {
        const char* nome;
        sim::SimTerminale::Guasti g;
        int esito;
    };
    const Caso casi[] = {
        {"an echoing adapter", {.ecoLinea = true}, 105},
        {"the short ACK frame", {.ackRecord = "\x02\x06\x03"}, 105},
        {"ACK and a CR", {.ackRecord = "\x06\r"}, 105},
        {"a stray CR, then ACK", {.ackRecord = "\r\x06"}, 105},
        {"ACK behind noise", {.ackRecord = "x\x06"}, 103},
        {"a refusal beside ACK", {.ackRecord = "\x06\x15"}, 103},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        NuovoCaso(caso.g);
        const std::size_t prima = sim.righe().size();
        device::Tx_Applicazione_SYS(Ctx(), 1);
        EXPECT_EQ(device::Trasmissione().EsitoTrasmissione, caso.esito == 105);
        EXPECT_EQ(avvisi.Numeri(), (std::vector<int>{141, caso.esito}));
        std::vector<std::string> avute = sim.righe();
        avute.erase(avute.begin(), avute.begin() + std::ptrdiff_t(prima));
        EXPECT_EQ(avute, caso.esito == 105 ? righe : std::vector<std::string>{});
        EXPECT_FALSE(porta.isOpen());
    }
}

class Cancellazione36109 : public FineTrasferimento {
protected:
    Cancellazione36109() : FineTrasferimento(Modo::Terminale, Famiglia::H8_36109) { term.micro36109 = true; }
};

// The 36109's erase refused: the download ends at the refusal with the flash fault, not after ten
// seconds of waiting for an ACK with the erase's time-out; an ACK among other bytes is the end, and
// bytes with neither are none.
TEST_F(Cancellazione36109, RefusedEraseEndsAtTheRefusal) {
    OrologioDelSimulatore orologio(sim, 10);
    Scrivi("plc.s20", {Srec('2', 0x018000, {'P', 'a', 'g', 'e', 's'}), Srec('2', 0x018080, Byte(16, 7)), Srec('8', 0, {})});
    struct Caso {
        const char* nome;
        std::string fine;
        std::vector<int> avvisi;
    };
    const Caso casi[] = {
        {"NAK", "\x15", {114, 104}},
        {"NAK behind noise", "\x7F" "A\x15", {114, 104}},
        {"ACK behind noise", "\x7F" "A\x06", {105}},
        {"noise alone", "\x7F" "A", {149, 104}},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        NuovoCaso({.fineErase = caso.fine});
        device::Tx_Applicazione_SYS(Ctx(), 0);
        EXPECT_EQ(device::Trasmissione().EsitoTrasmissione, caso.avvisi == std::vector<int>{105});
        EXPECT_EQ(avvisi.Numeri(), caso.avvisi);
        // The marker's block and the data's.
        EXPECT_EQ(sim.blocchi(), caso.avvisi == std::vector<int>{105} ? 2 : 0);
        EXPECT_FALSE(porta.isOpen());
    }
}

class FineFirmwareFujitsu : public FineTrasferimento {
protected:
    FineFirmwareFujitsu() : FineTrasferimento(Modo::BootFujitsu) {
        term.canOpen = true;
        std::string loader;
        for (int i = 0; i < 615; ++i) loader += std::string(40, 'a') + "\r\n";
        WriteFileBytes(modello / device::FileLoaderRam, loader);
    }
};

// The RAM loader acknowledges a record twice, the copy once the next record went, and refuses that
// next one: in the middle of the image (its refusal then comes beside the following record's
// acknowledgement) and as the image's last record.
TEST_F(FineFirmwareFujitsu, RecordRefusedBehindARepeatedAckFailsTheUpdate) {
    OrologioDelSimulatore orologio(sim, 10);
    struct Caso {
        const char* nome;
        int record;
    };
    for (const Caso& caso : {Caso{"middle record", 4}, Caso{"last record", 3}}) {
        SCOPED_TRACE(caso.nome);
        std::vector<std::string> righe;
        for (int i = 0; i < caso.record; ++i) righe.push_back(Srec('2', 0x1000 + 0x10 * uint32_t(i), Byte(16, uint8_t(i))));
        righe.push_back(Srec('8', 0, {}));
        Scrivi("os.s20", righe);
        NuovoCaso({.bloccoSbagliato = 3, .bloccoDueAck = 2});
        device::Tx_Applicazione_SYS(Ctx(), 1);
        EXPECT_FALSE(device::Trasmissione().EsitoTrasmissione);
        EXPECT_EQ(avvisi.Numeri(), (std::vector<int>{141, 108, 104}));
        EXPECT_FALSE(porta.isOpen());
    }
}

// Once the loader was told to erase the flash, a stop says in the update's failure box that the
// terminal's system is gone and how many of the file's records the loader acknowledged (at most what
// it holds: a refusal may be the record before's); one before the erase, or an update done, says
// nothing of it. A file gone since its check fails the update, where nothing was sent and the update
// said done.
TEST_F(FineFirmwareFujitsu, AStopAfterTheEraseSaysWhatTheTerminalNowHolds) {
    OrologioDelSimulatore orologio(sim, 10);
    std::vector<std::string> righe;
    for (uint32_t i = 0; i < 4; ++i) righe.push_back(Srec('2', 0x1000 + 0x10 * i, Byte(16, uint8_t(i))));
    righe.push_back(Srec('8', 0, {}));
    struct Caso {
        const char* nome;
        sim::SimTerminale::Guasti g;
        bool fileTolto;
        std::vector<int> avvisi;
        const char* tenuti;  // nullptr: nothing erased is spoken of
    };
    const Caso casi[] = {
        {"silent chip", {.silenzio = true}, false, {141, 101}, nullptr},
        {"erase never ends", {.eraseMai = true}, false, {141, 114}, "0"},
        {"first record refused", {.bloccoSbagliato = 1}, false, {141, 108, 104}, "0 / 4"},
        {"third record refused", {.bloccoSbagliato = 3}, false, {141, 108, 104}, "2 / 4"},
        {"file gone after the erase", {}, true, {141, 104}, "0"},
        {"done", {}, false, {141, 105}, nullptr},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        Scrivi("os.s20", righe);
        NuovoCaso(k.g);
        vista.alloStato = [&](const std::string& s) {
            if (k.fileTolto && s == device::Testo(148)) std::filesystem::remove(modello / "os.s20");
        };
        device::Tx_Applicazione_SYS(Ctx(), 1);
        vista.alloStato = nullptr;
        EXPECT_EQ(device::Trasmissione().EsitoTrasmissione, k.tenuti == nullptr && !k.g.silenzio);
        EXPECT_FALSE(porta.isOpen());
        std::vector<int> numeri = avvisi.Numeri();
        // The lost file is told as a fault of the line's own, ahead of the step's box.
        if (k.fileTolto && numeri.size() == 3) numeri.erase(numeri.begin() + 1);
        EXPECT_EQ(numeri, k.avvisi);
        ASSERT_FALSE(avvisi.messaggi.empty());
        const std::string& testo = avvisi.messaggi.back().testo;
        for (std::size_t i = 0; i + 1 < avvisi.messaggi.size(); ++i)
            EXPECT_EQ(avvisi.messaggi[i].testo.find(device::Testo(9692)), std::string::npos) << avvisi.messaggi[i].testo;
        if (k.tenuti) {
            EXPECT_NE(testo.find("\r\n" + device::Testo(9692) + "\r\n" + device::Trasmissione().FileDaTrasmettere + ": " +
                                 k.tenuti + device::Testo(9694)),
                      std::string::npos)
                << testo;
        } else {
            EXPECT_EQ(testo.find(device::Testo(9692)), std::string::npos) << testo;
        }
    }
}

// The line goes during the RAM loader's upload and during the records: the box after the line's own
// names the step that failed.
TEST_F(FineFirmwareFujitsu, LineLostFailsTheStepUnderWay) {
    std::vector<std::string> righe;
    for (uint32_t i = 0; i < 6; ++i) righe.push_back(Srec('2', 0x1000 + 0x10 * i, Byte(16, uint8_t(i))));
    righe.push_back(Srec('8', 0, {}));
    Scrivi("os.s20", righe);
    struct Caso {
        const char* nome;
        int byte, messaggio;
    };
    // Before the records: the sync "V", frames 1 to 3, the 11,008 loader bytes, frames 4 to 7 and the
    // loader dialogue, 11,084 bytes; each record is 23.
    for (const Caso& caso : {Caso{"loader upload", 3000, 103}, Caso{"records", 11130, 104}}) {
        SCOPED_TRACE(caso.nome);
        sim::SimTerminale lontano(Modo::BootFujitsu);
        lontano.impostaGuasti({.tagliaDopoByte = caso.byte});
        CollegaChip(lontano);
        device::AzzeraTrasmissione();
        device::Tx_Applicazione_SYS(Ctx(), 1);
        porta.setOsservatore({});
        EXPECT_FALSE(device::Trasmissione().EsitoTrasmissione);
        EXPECT_FALSE(porta.isOpen());
        ASSERT_EQ(avvisi.messaggi.size(), 3u) << ::testing::PrintToString(avvisi.Numeri());
        EXPECT_EQ(avvisi.messaggi[1].testo.rfind(device::Testo(9481) + "1: ", 0), 0u) << avvisi.messaggi[1].testo;
        EXPECT_EQ(avvisi.messaggi[2].idTesto, caso.messaggio);
    }
}

class FineBootH8 : public FineTrasferimento {
protected:
    // QO_670 is a 36109: its loader at 9600, its boot program at 19200 in blocks of 128 bytes.
    FineBootH8() : FineTrasferimento(Modo::BootH8) {
        sim.impostaDimBlocco(128);
        Scrivi(device::FileLoaderBoot, {Srec('2', 0xFFE080, Byte(16, 0x40)), Srec('2', 0xFFE090, Byte(16, 0x50)),
                                        Srec('2', 0xFFE0A0, Byte(4, 0x60)), "S9030000FC"});
        Scrivi("Boot_670.s20", {Srec('1', 0x0010, Byte(32, 1)), Srec('9', 0, {})});
    }
};

// The line goes while the boot program's first block is on it: the loader went whole, so the box
// after the line's own is the boot program's failure, not the loader's.
TEST_F(FineBootH8, LineLostDuringTheBootProgramFailsThatStep) {
    // A few sync bytes, 55, the length and the 36 loader bytes, then into the 132 of the block.
    sim.impostaGuasti({.tagliaDopoByte = 100});
    device::AggiornaBoot(Ctx());
    EXPECT_FALSE(porta.isOpen());
    ASSERT_EQ(avvisi.messaggi.size(), 3u) << ::testing::PrintToString(avvisi.Numeri());
    EXPECT_EQ(avvisi.messaggi[0].idTesto, 306);
    EXPECT_EQ(avvisi.messaggi[1].testo.rfind(device::Testo(9481) + "1: ", 0), 0u) << avvisi.messaggi[1].testo;
    EXPECT_EQ(avvisi.messaggi[2].idTesto, 104);
    // The chip had the whole loader and erased its flash: none of the new program was acknowledged.
    EXPECT_NE(avvisi.messaggi[2].testo.find(device::Testo(9692)), std::string::npos) << avvisi.messaggi[2].testo;
    EXPECT_NE(avvisi.messaggi[2].testo.find(": 0 / 128" + device::Testo(9693)), std::string::npos) << avvisi.messaggi[2].testo;
}

// The chip's transfer end and the loader's ACK come in one read with the last loader byte's echo:
// they are its answer, and the boot program follows.
TEST_F(FineBootH8, TheLoadersAnswerReadWithTheLastEchoCounts) {
    sim.impostaGuasti({.fineLoaderConEco = true});
    device::AggiornaBoot(Ctx());
    EXPECT_EQ(avvisi.Numeri(), (std::vector<int>{306, 105}));
    EXPECT_EQ(MemoriaTerminale(sim, 0x10, 0x30), Byte(32, 1));
    EXPECT_FALSE(porta.isOpen());
}

// A chip that echoes every byte of the loader and is gone once the last echo was read: the adapter
// pulled while the chip starts the loader, before its answer. The loader's wait tells the lost line,
// with its port, where it stood waiting for input that can no longer come until its time ran out.
// The program's clock stands still while the chip has work in hand (bytes to echo, the line to pull):
// a thread held back by a loaded machine must not run out the program's waits for it.
TEST_F(FineBootH8, LineLostBeforeTheLoadersAnswerIsALostLine) {
    const std::vector<std::string> loader = {Srec('2', 0xFFE080, Byte(16, 0x40)), "S9030000FC"};
    sim::CoppiaPty chip = sim::ApriCoppiaPty();
    std::mutex m;
    std::atomic<bool> inMano{false}, daChiudere{false};
    bool chiusa = false;
    sim::OrologioLontano orologio(
        [&](int64_t) {
            std::lock_guard<std::mutex> l(m);
            if (chiusa) return false;
            return inMano || sim::DaLeggere(chip.master) || (daChiudere && !sim::InIngresso(chip.slaveTenuto));
        },
        [] { return std::numeric_limits<int64_t>::max(); }, 10);
    std::thread filo([&] {
        // The two length bytes and the sixteen of the loader.
        std::size_t visti = 0;
        char b[256];
        while (visti < 18) {
            pollfd p{chip.master, POLLIN, 0};
            if (::poll(&p, 1, 10000) <= 0) break;
            inMano = true;
            const ssize_t n = ::read(chip.master, b, sizeof b);
            if (n > 0 && ::write(chip.master, b, static_cast<std::size_t>(n)) != n) break;
            if (n > 0) visti += static_cast<std::size_t>(n);
            sim::AttendiConsegna(chip.slaveTenuto);
            daChiudere = visti >= 18;
            inMano = false;
        }
        for (int i = 0; i < 10000 && sim::InIngresso(chip.slaveTenuto); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::lock_guard<std::mutex> l(m);
        chiusa = true;
        ::close(chip.master);
        ::close(chip.slaveTenuto);
    });
    platform::SaveSetting("Porte", "COM1", chip.percorso);
    porta.setPortNumber(1);
    ASSERT_TRUE(porta.setSettings("9600,N,8,1"));
    ASSERT_EQ(porta.open(), platform::SerialLine::Esito::Ok);
    bool perso = false;
    try {
        device::InviaBootLoader(Ctx(), loader);
    } catch (const platform::ErroreSeriale& e) {
        perso = e.numero() == platform::SerialLine::ErrLinea;
    }
    filo.join();
    porta.close();
    EXPECT_TRUE(perso);
    EXPECT_TRUE(avvisi.messaggi.empty()) << ::testing::PrintToString(avvisi.Numeri());
}

}  // namespace
