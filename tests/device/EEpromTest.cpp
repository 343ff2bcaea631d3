#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <random>

#include "Banco.h"
#include "common/FileEsterno.h"
#include "common/Testo.h"
#include "device/EEprom.h"
#include "device/Frame.h"
#include "device/ModTx.h"
#include "device/Servizi.h"
#include "sim/Lontani.h"

namespace device = parvela::device;
using device::UnitaEEprom;

namespace {

class EEprom : public parvela::test::Banco {
protected:
    void SetUp() override { FermaOrologio(); }
    std::filesystem::path dump = conf / "dump.txt";
    const device::IntestazioneDump h{"Model=QO_670", "Prova", "17.12.2026", "16K"};

    std::vector<uint8_t> Casuale() {
        std::mt19937 rng(7);
        std::vector<uint8_t> v(16384);
        for (auto& b : v) b = uint8_t(rng());
        return v;
    }
    bool Leggi(UnitaEEprom u, int64_t da, int64_t a, std::function<bool()> annullato = {}) {
        return device::LeggiEEprom(Ctx(), u, da, a, h, dump, annullato);
    }
    bool Scrivi(UnitaEEprom u, int64_t da, int64_t a) { return device::ScriviEEprom(Ctx(), u, da, a, dump, {}); }
    std::string UltimoMessaggio() { return avvisi.messaggi.empty() ? "" : avvisi.messaggi.back().testo; }
};

}  // namespace

// A whole 16 KB EEPROM read in either unit and written into a blank terminal gives the same memory.
TEST_F(EEprom, CopyThroughTheDumpInBothUnits) {
    const auto sorgente = Casuale();
    for (UnitaEEprom u : {UnitaEEprom::Byte, UnitaEEprom::Word}) {
        SCOPED_TRACE(u == UnitaEEprom::Byte ? "byte" : "word");
        const int64_t fine = u == UnitaEEprom::Byte ? 16384 : 8192;
        sim.impostaEEprom(sorgente);
        ASSERT_TRUE(Leggi(u, 0, fine)) << UltimoMessaggio();
        EXPECT_EQ(UltimoMessaggio(), device::Testo(249));
        EXPECT_FALSE(porta.isOpen());
        sim.impostaEEprom(std::vector<uint8_t>(16384, 0xFF));
        ASSERT_TRUE(Scrivi(u, 0, fine)) << UltimoMessaggio();
        EXPECT_EQ(sim.eeprom(), sorgente);
    }
}

TEST_F(EEprom, FramesAndDumpLinesAreExact) {
    std::vector<uint8_t> e(16384, 0);
    e[31] = 0xA5;
    e[30] = 0x3C;
    sim.impostaEEprom(e);
    ASSERT_TRUE(Leggi(UnitaEEprom::Byte, 0, 32));
    EXPECT_EQ(sim.frame(), (std::vector<std::string>{"00e000008ED", "00e000808F5"}));
    const std::string d = parvela::test::ReadFileBytes(dump);
    EXPECT_EQ(d.rfind("Model=QO_670\r\nProva\r\nDate: 17.12.2026\r\nEEprom: 16K\r\nBYTE\r\n\r\nBYTE 00000", 0), 0u);
    EXPECT_NE(d.find("BYTE 00031[dec]= A5 h\r\n\r\nEND\r\n"), std::string::npos);
    ASSERT_TRUE(Leggi(UnitaEEprom::Word, 8, 24));
    EXPECT_NE(parvela::test::ReadFileBytes(dump).find("WORD 00015[dec]= 3CA5 h\r\n"), std::string::npos);
    EXPECT_EQ(sim.frame().back(), "00e001008EE");
    // The counters end on the whole amount, not on the last block's start.
    EXPECT_EQ(vista.info[0], "16");
    EXPECT_EQ(vista.info[1], "16");
    EXPECT_EQ(vista.percentuale, "100%");

    const std::string intestazione = "MODEL=QO_670\r\n\r\nDate: 1.1.2027\r\nEEprom: 16K\r\nBYTE\r\n\r\n";
    std::string righe = intestazione;
    for (int i = 0; i < 16; ++i) righe += "BYTE " + std::string(i < 10 ? "0000" : "000") + std::to_string(i) + "[dec]= 00 h\r\n";
    parvela::test::WriteFileBytes(dump, righe + "\r\nEND\r\n");
    ASSERT_TRUE(Scrivi(UnitaEEprom::Byte, 0, 16));
    EXPECT_EQ(sim.frame().back(), std::string("00E0000") + std::string(32, '0') + "\x04" + "69");
    EXPECT_EQ(vista.info[1], "16");
    EXPECT_EQ(vista.percentuale, "100%");
}

// The write shows, before each block goes, the amount written so far and its share of the range to
// a tenth of a percent, cut: three blocks of 16 bytes are 0, 33.3 and 66.6 percent, then the whole.
TEST_F(EEprom, WriteProgressShowsTenthsOfAPercentBeforeEachBlock) {
    sim.impostaEEprom(Casuale());
    ASSERT_TRUE(Leggi(UnitaEEprom::Byte, 0, 48));
    for (UnitaEEprom u : {UnitaEEprom::Byte, UnitaEEprom::Word}) {
        SCOPED_TRACE(u == UnitaEEprom::Byte ? "byte" : "word");
        vista.percentuali.clear();
        ASSERT_TRUE(Scrivi(u, 0, u == UnitaEEprom::Byte ? 48 : 24)) << UltimoMessaggio();
        EXPECT_EQ(vista.percentuali, (std::vector<std::string>{"0 %", "33.3 %", "66.6 %", "100%"}));
        EXPECT_EQ(vista.info[1], u == UnitaEEprom::Byte ? "48" : "24");
    }
}

// A whole read whose dump cannot be written is no success: the message names the file and says why.
TEST_F(EEprom, ADumpThatCannotBeWrittenSaysWhy) {
    dump = conf / "missing" / "dump.txt";
    EXPECT_FALSE(Leggi(UnitaEEprom::Byte, 0, 32));
    ASSERT_EQ(avvisi.messaggi.size(), 1u);
    const std::string& testo = avvisi.messaggi[0].testo;
    EXPECT_NE(testo.find(dump.string()), std::string::npos) << testo;
    EXPECT_GT(testo.size(), dump.string().size() + 2) << "and why: " << testo;
    EXPECT_FALSE(porta.isOpen());
}

// A refusal, silence, a cancel, a block a digit short and a range of no address each end with their
// message and the port closed, and the dump chosen, a whole one of 80 lines, stays as it was. Only
// the silence runs the clock.
TEST_F(EEprom, AReadThatFailsLeavesTheDumpAsItWas) {
    ASSERT_TRUE(Leggi(UnitaEEprom::Byte, 0, 80));
    const std::string intero = parvela::test::ReadFileBytes(dump);
    ASSERT_NE(intero.find("BYTE 00079[dec]= FF h\r\n\r\nEND"), std::string::npos);
    const std::string intatto = device::Testo(9474) + dump.string();
    struct Caso {
        const char* nome;
        parvela::sim::SimTerminale::Guasti g;
        bool annulla;
        int64_t da, a;
        std::string messaggio;  // how it begins
        std::size_t richieste;
    };
    const Caso casi[] = {
        {"refusal of block 3", {.nakEEprom = 3}, false, 0, 80, "NAK !!\r\n" + intatto, 3},
        {"silence", {.silenzio = true}, false, 0, 80, device::Testo(108) + "\r\n" + intatto, 1},
        {"block 2 a digit short", {.eepromCorto = 2}, false, 0, 80, device::Testo(108) + "\r\n<02>", 2},
        // Block 1's reply twice: the copy was taken for block 2's, whose own reply then comes unasked.
        {"block 1 answered twice", {.eepromDoppio = 1}, false, 0, 80, device::Testo(108) + "\r\n<02>", 2},
        {"first = end", {}, false, 16, 16, device::Testo(904), 0},
        {"first = end = 0", {}, false, 0, 0, device::Testo(904), 0},
        // Last: the reply it leaves on its way holds the line's next open back until it can no longer come.
        {"cancel", {.silenzio = true}, true, 0, 80, device::Testo(264) + "\r\n" + intatto, 1},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        sim.impostaGuasti(caso.g);
        sim.azzeraContatori();
        const std::size_t prima = sim.frame().size();
        if (caso.g.silenzio && !caso.annulla) OrologioReale();
        else FermaOrologio();
        int giri = 0;
        avvisi.messaggi.clear();
        EXPECT_FALSE(Leggi(UnitaEEprom::Byte, caso.da, caso.a, [&] { return caso.annulla && ++giri > 2; }));
        ASSERT_EQ(avvisi.messaggi.size(), 1u);
        EXPECT_EQ(UltimoMessaggio().rfind(caso.messaggio, 0), 0u) << UltimoMessaggio();
        if (caso.annulla) {
            // The user's own stop: a warning under the program's title.
            EXPECT_EQ(avvisi.messaggi.back().stile, parvela::platform::Stile::Exclamation);
            EXPECT_EQ(avvisi.messaggi.back().titolo, parvela::platform::kTitoloProgramma);
        }
        if (caso.g.eepromCorto || caso.g.eepromDoppio) {
            EXPECT_NE(UltimoMessaggio().find(intatto), std::string::npos) << UltimoMessaggio();
        }
        EXPECT_EQ(sim.frame().size() - prima, caso.richieste);
        EXPECT_FALSE(porta.isOpen());
        EXPECT_EQ(parvela::test::ReadFileBytes(dump), intero);
        sim.impostaGuasti({});
    }
}

// A block's reply that comes late, however late within its wait, is that block's: every byte of the
// dump at its own address. The clock runs ten times fast; the delays are protocol time.
TEST_F(EEprom, LateRepliesAreEachTheirOwnBlocks) {
    std::vector<uint8_t> e(16384, 0);
    for (std::size_t i = 0; i < e.size(); ++i) e[i] = uint8_t(i * 3 + 1);
    sim.impostaEEprom(e);
    OrologioReale();
    for (const int ms : {900, 1200, 1700, 2500, 5000}) {
        SCOPED_TRACE(std::to_string(ms) + " ms late");
        sim.impostaGuasti({.ritardoMs = ms / 10});
        avvisi.messaggi.clear();
        ASSERT_TRUE(Leggi(UnitaEEprom::Word, 0, 24)) << UltimoMessaggio();
        const std::string d = parvela::test::ReadFileBytes(dump);
        for (int w = 0; w < 24; ++w) {
            char riga[40];
            std::snprintf(riga, sizeof riga, "WORD %05d[dec]= %02X%02X h\r\n", w, e[std::size_t(2 * w)], e[std::size_t(2 * w + 1)]);
            EXPECT_NE(d.find(riga), std::string::npos) << riga;
        }
    }
    sim.impostaGuasti({});
}

// A stray end mark, noise ahead of the frame, or our own request come back, each alone ahead of the
// reply, is no reply and no failure: the answer behind it is taken. The copies are whole, the
// clock is set and the remote default words written.
TEST_F(EEprom, RepliesBehindNoiseOrOurEchoAreStillTheAnswers) {
    const auto sorgente = Casuale();
    struct Caso {
        const char* nome;
        parvela::sim::SimTerminale::Guasti g;
    };
    const Caso casi[] = {
        {"a stray CR", {.primaServizio = "\r"}},
        {"CR LF", {.primaServizio = "\r\n"}},
        {"garbage and an ETX", {.primaServizio = "x\x03"}},
        {"garbage with no end mark", {.primaServizio = "zz"}},
        {"our request echoed", {.ecoServizio = true}},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        sim.impostaGuasti(caso.g);
        sim.impostaEEprom(sorgente);
        avvisi.messaggi.clear();
        ASSERT_TRUE(Leggi(UnitaEEprom::Byte, 0, 48)) << UltimoMessaggio();
        const auto d = device::LeggiDump(parvela::test::ReadFileBytes(dump), 16384, nullptr);
        ASSERT_TRUE(d.has_value());
        ASSERT_EQ(d->byte.size(), 48u);
        for (const auto& [a, b] : d->byte) EXPECT_EQ(b, sorgente[std::size_t(a)]) << a;
        sim.impostaEEprom(std::vector<uint8_t>(16384, 0xFF));
        ASSERT_TRUE(Scrivi(UnitaEEprom::Byte, 0, 48)) << UltimoMessaggio();
        const auto e = sim.eeprom();
        EXPECT_TRUE(std::equal(e.begin(), e.begin() + 48, sorgente.begin()));
        avvisi.messaggi.clear();
        avvisi.risposte = {6};  // Yes to the question
        device::InviaDataOra(Ctx());
        EXPECT_EQ(avvisi.Numeri(), (std::vector<int>{705, 703})) << UltimoMessaggio();
        EXPECT_FALSE(porta.isOpen());
        avvisi.messaggi.clear();
        avvisi.risposte = {6};
        const std::size_t prima = sim.frame().size();
        device::SetDefaultRemoto(Ctx());
        EXPECT_EQ(avvisi.Numeri(), (std::vector<int>{1026, 249})) << UltimoMessaggio();
        EXPECT_EQ(sim.frame().size() - prima, 16u);  // each word once
        EXPECT_FALSE(porta.isOpen());
    }
    sim.impostaGuasti({});
}

// Block 1's reply twice, its copy read apart from block 2's reply behind it (the line paced at 19200
// baud, so each reply is read alone): the copy is taken for block 2's answer and every later reply
// comes a block late, so the last block's own is one more than was asked for. The read leaves the dump as it was and the write is no success.
TEST_F(EEprom, AReplyTwiceReadApartFromTheNextFailsTheTransfer) {
    sim.impostaEEprom(Casuale());
    ASSERT_TRUE(Leggi(UnitaEEprom::Byte, 0, 80));
    const std::string intero = parvela::test::ReadFileBytes(dump);
    for (const bool lettura : {true, false}) {
        SCOPED_TRACE(lettura ? "read" : "write");
        sim.impostaGuasti({.baudRitmo = 19200, .eepromDoppio = 1, .eepromCopiaSola = true});
        sim.azzeraContatori();
        avvisi.messaggi.clear();
        EXPECT_FALSE(lettura ? Leggi(UnitaEEprom::Byte, 0, 80) : Scrivi(UnitaEEprom::Byte, 0, 80));
        EXPECT_EQ(avvisi.Numeri(), std::vector<int>{108}) << UltimoMessaggio();
        if (lettura) { EXPECT_NE(UltimoMessaggio().find(device::Testo(9474) + dump.string()), std::string::npos); }
        EXPECT_EQ(parvela::test::ReadFileBytes(dump), intero);
        EXPECT_FALSE(porta.isOpen());
    }
    sim.impostaGuasti({});
}

// Block 2 refused behind block 1's repeated acknowledgement, which was taken for its answer: the
// refusal comes unasked, and the write fails instead of the block counting as written.
TEST_F(EEprom, WriteRefusedBehindARepeatedAcknowledgementFails) {
    sim.impostaEEprom(Casuale());
    ASSERT_TRUE(Leggi(UnitaEEprom::Byte, 0, 48));
    sim.impostaEEprom(std::vector<uint8_t>(16384, 0xFF));
    sim.impostaGuasti({.nakEEprom = 2, .eepromDoppio = 1});
    sim.azzeraContatori();
    avvisi.messaggi.clear();
    EXPECT_FALSE(Scrivi(UnitaEEprom::Byte, 0, 48));
    ASSERT_EQ(avvisi.Numeri(), std::vector<int>{108});
    EXPECT_FALSE(porta.isOpen());
    sim.impostaGuasti({});
}

TEST_F(EEprom, BadDumpIsRefusedBeforeAnythingIsSent) {
    const std::string intestazione = "Model=QO_670\r\n\r\nDate: 1.1.2027\r\nEEprom: 16K\r\nBYTE\r\n\r\n";
    const struct {
        const char* nome;
        std::string testo;
    } casi[] = {
        {"no model line", "BYTE 00000[dec]= 00 h\r\n"},
        {"address past the EEPROM", intestazione + "BYTE 16384[dec]= 00 h\r\n"},
        {"value not hexadecimal", intestazione + "BYTE 00000[dec]= 0G h\r\n"},
        {"address not a number", intestazione + "WORD 0x000[dec]= 0000 h\r\n"},
        {"line cut short", intestazione + "WORD 00000[dec]= 00\r\n"},
        {"address given twice", intestazione + "BYTE 00001[dec]= 00 h\r\nBYTE 00001[dec]= 5A h\r\n"},
        {"byte inside a word line before", intestazione + "WORD 00000[dec]= 0000 h\r\nBYTE 00001[dec]= 5A h\r\n"},
        // The value column read whole: what follows it is not cut off unseen.
        {"a word's digits in a byte line", intestazione + "BYTE 00000[dec]= 0012 h\r\n"},
        {"garbage after the value", intestazione + "BYTE 00000[dec]= 00 h;x\r\n"},
        {"a line of a megabyte", intestazione + "BYTE 00000[dec]= 00 h" + std::string(1 << 20, 'x') + "\r\n"},
        {"the columns moved", intestazione + "BYTE 00000(dec)= 00 h\r\n"},
        {"cut before its END line", intestazione + "BYTE 00000[dec]= 00 h\r\n"},
        {"data after its END line", intestazione + "BYTE 00000[dec]= 00 h\r\n\r\nEND\r\nBYTE 00016[dec]= 00 h\r\n"},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        parvela::test::WriteFileBytes(dump, caso.testo);
        EXPECT_FALSE(Scrivi(UnitaEEprom::Byte, 0, 16));
        EXPECT_EQ(UltimoMessaggio().rfind(device::Testo(115), 0), 0u) << UltimoMessaggio().substr(0, 200);
        EXPECT_LT(UltimoMessaggio().size(), 400u) << "the line shown cut";
        EXPECT_TRUE(sim.frame().empty());
    }
    // The first line is named as the model line the file lacks.
    parvela::test::WriteFileBytes(dump, casi[0].testo);
    EXPECT_FALSE(Scrivi(UnitaEEprom::Byte, 0, 16));
    EXPECT_EQ(UltimoMessaggio(), device::Testo(115) + " Er10: MODEL");
    EXPECT_EQ(avvisi.messaggi.back().titolo, device::Testo(764));
    // A dump cut at a line's end reads whole line by line: only its missing END line tells. One that goes
    // on past its END is named by the line that does.
    const std::size_t nCasi = std::size(casi);
    parvela::test::WriteFileBytes(dump, casi[nCasi - 2].testo);
    EXPECT_FALSE(Scrivi(UnitaEEprom::Byte, 0, 16));
    EXPECT_EQ(UltimoMessaggio(), device::Testo(115) + " Er10: END\r\n" + device::Testo(9568));
    parvela::test::WriteFileBytes(dump, casi[nCasi - 1].testo);
    EXPECT_FALSE(Scrivi(UnitaEEprom::Byte, 0, 16));
    EXPECT_EQ(UltimoMessaggio(), device::Testo(115) + " Er10: 10: BYTE 00016[dec]= 00 h\r\n" + device::Testo(9569));
    // An END an editor left in lower case, with blanks about it, is the END line.
    parvela::test::WriteFileBytes(dump, intestazione + "BYTE 00000[dec]= 00 h\r\n\r\n \tend \r\n\r\n");
    EXPECT_TRUE(device::LeggiDump(parvela::test::ReadFileBytes(dump), 16384, nullptr).has_value());
    // An empty file: not valid, under the program's title, then the report of a write that found no address.
    parvela::test::WriteFileBytes(dump, "");
    avvisi.messaggi.clear();
    EXPECT_FALSE(Scrivi(UnitaEEprom::Byte, 0, 16));
    ASSERT_EQ(avvisi.messaggi.size(), 2u);
    EXPECT_EQ(avvisi.messaggi[0].testo, device::Testo(512));
    EXPECT_EQ(avvisi.messaggi[0].titolo, parvela::platform::kTitoloProgramma);
    EXPECT_EQ(avvisi.messaggi[1].testo, device::Testo(916));
    EXPECT_EQ(avvisi.messaggi[1].titolo, device::Testo(764));
    EXPECT_TRUE(sim.frame().empty());
    // A range of no address, under each transfer's own title.
    EXPECT_FALSE(Scrivi(UnitaEEprom::Byte, 16, 16));
    EXPECT_EQ(UltimoMessaggio(), device::Testo(904));
    EXPECT_EQ(avvisi.messaggi.back().titolo, device::Testo(764));
    EXPECT_FALSE(Leggi(UnitaEEprom::Byte, 0, 0));
    EXPECT_EQ(UltimoMessaggio(), device::Testo(904));
    EXPECT_EQ(avvisi.messaggi.back().titolo, device::Testo(562));
}

// A dump an editor turned to lower case, with blanks after its lines and their ends mixed (CR, LF,
// CR LF, LF CR), still reads: the terminal gets exactly its values, in the digits it takes.
TEST_F(EEprom, AnEditedDumpWritesExactlyItsValues) {
    const char* fini[] = {"\r", "\n", "\r\n", "\n\r"};
    std::string testo = "model=QO_670\nProva\r\ndate: 1.1.2027\rEEprom: 16K\n\rbyte\r\n\r\n";
    std::vector<uint8_t> attesi(32);
    for (int i = 0; i < 32; ++i) {
        attesi[std::size_t(i)] = uint8_t(0xA0 + 3 * i);
        char riga[40];
        std::snprintf(riga, sizeof riga, "byte %05d[dec]= %02x h%s", i, attesi[std::size_t(i)], i % 3 ? "" : "  \t");
        testo += riga;
        testo += fini[i % 4];
    }
    parvela::test::WriteFileBytes(dump, testo + "\r\nEND\r\n");
    ASSERT_TRUE(Scrivi(UnitaEEprom::Byte, 0, 32)) << UltimoMessaggio();
    const auto e = sim.eeprom();
    EXPECT_TRUE(std::equal(attesi.begin(), attesi.end(), e.begin()));
    EXPECT_EQ(e[32], 0xFF);
    ASSERT_EQ(sim.frame().size(), 2u);
    EXPECT_EQ(sim.frame()[0].substr(0, 9), "00E0000A0");
}

// What a whole dump does not hold is not written, and the report says how much of the range went:
// every block (249), some (917), or none (916, also for a part of a block: nothing went).
TEST_F(EEprom, TheReportOfAWriteSaysHowMuchOfTheRangeTheDumpHeld) {
    std::string testo = "Model=QO_670\r\n\r\nDate: 1.1.2027\r\nEEprom: 16K\r\nBYTE\r\n\r\n";
    char riga[40];
    for (int i = 32; i < 72; ++i) {  // blocks 2 and 3 whole, half of block 4
        std::snprintf(riga, sizeof riga, "BYTE %05d[dec]= %02X h\r\n", i, i);
        testo += riga;
    }
    parvela::test::WriteFileBytes(dump, testo + "\r\nEND\r\n");
    const struct {
        const char* nome;
        UnitaEEprom u;
        int64_t da, a;
        int messaggio;
        std::vector<std::string> indirizzi;  // of the blocks sent
    } casi[] = {
        {"the range held whole", UnitaEEprom::Byte, 32, 64, 249, {"0010", "0018"}},
        {"in words", UnitaEEprom::Word, 16, 32, 249, {"0010", "0018"}},
        {"the range runs past the dump", UnitaEEprom::Byte, 32, 96, 917, {"0010", "0018"}},
        {"the range starts before the dump", UnitaEEprom::Byte, 0, 48, 917, {"0010"}},
        {"only half a block", UnitaEEprom::Byte, 64, 80, 916, {}},
        {"the range above the dump", UnitaEEprom::Byte, 80, 160, 916, {}},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        sim.impostaEEprom(std::vector<uint8_t>(16384, 0xFF));
        sim.azzeraContatori();
        avvisi.messaggi.clear();
        const std::size_t prima = sim.frame().size();
        EXPECT_EQ(device::ScriviEEprom(Ctx(), caso.u, caso.da, caso.a, dump, {}), caso.messaggio == 249);
        EXPECT_EQ(avvisi.Numeri(), std::vector<int>{caso.messaggio}) << UltimoMessaggio();
        std::vector<std::string> inviati;
        for (std::size_t i = prima; i < sim.frame().size(); ++i) inviati.push_back(sim.frame()[i].substr(3, 4));
        EXPECT_EQ(inviati, caso.indirizzi);
        const auto e = sim.eeprom();
        for (int b = 0; b < 96; ++b) {
            const bool scritto = b >= 32 && b < 64 &&
                                 std::find(caso.indirizzi.begin(), caso.indirizzi.end(), parvela::comune::Hex(b / 16 * 8, 4)) != caso.indirizzi.end();
            EXPECT_EQ(e[std::size_t(b)], scritto ? b : 0xFF) << b;
        }
        EXPECT_FALSE(porta.isOpen());
    }
}

// A refusal among noise ahead of a reply answered this request or one before it: the read keeps the
// dump as it was and the write is no success, where the reply behind the noise was taken.
TEST_F(EEprom, ARefusalAmongNoiseAheadOfTheReplyFailsTheTransfer) {
    sim.impostaEEprom(Casuale());
    ASSERT_TRUE(Leggi(UnitaEEprom::Byte, 0, 32));
    const std::string intero = parvela::test::ReadFileBytes(dump);
    for (const std::string& rumore : {std::string("zz\x15"), std::string("\x15\r")}) {
        for (const bool lettura : {true, false}) {
            SCOPED_TRACE(device::TestoLeggibile(rumore) + (lettura ? " read" : " write"));
            sim.impostaGuasti({.primaServizio = rumore});
            avvisi.messaggi.clear();
            EXPECT_FALSE(lettura ? Leggi(UnitaEEprom::Byte, 0, 32) : Scrivi(UnitaEEprom::Byte, 0, 32));
            ASSERT_EQ(avvisi.messaggi.size(), 1u);
            EXPECT_EQ(UltimoMessaggio().rfind("NAK !!", 0), 0u) << UltimoMessaggio();
            EXPECT_EQ(parvela::test::ReadFileBytes(dump), intero);
            EXPECT_FALSE(porta.isOpen());
        }
    }
    sim.impostaGuasti({});
}

// A read cancelled while its request waits on a slow terminal leaves that reply on its way: the next
// read, started at once, waits for it to pass instead of taking it for its own block, and only until
// it came (a read reply carries no checksum), not for all the time a late reply may take. The
// replies come 500 ms late, on a clock at real pace: within a late reply's time, and far from its end.
TEST_F(EEprom, ACancelledRequestsReplyIsNotTakenByTheNextRead) {
    std::vector<uint8_t> e(16384);
    for (std::size_t i = 0; i < e.size(); ++i) e[i] = uint8_t(i / 16 + 1);
    sim.impostaEEprom(e);
    parvela::test::OrologioDelSimulatore orologio(sim, 1);
    sim.impostaGuasti({.ritardoMs = 500});
    const auto avvio = std::chrono::steady_clock::now();
    if (Leggi(UnitaEEprom::Byte, 32, 48, [&] { return std::chrono::steady_clock::now() - avvio > std::chrono::milliseconds(350); }))
        GTEST_SKIP() << "the machine was too slow to cancel within the wait";
    ASSERT_EQ(avvisi.Numeri(), std::vector<int>{264});
    avvisi.messaggi.clear();
    const auto dopo = std::chrono::steady_clock::now();
    ASSERT_TRUE(Leggi(UnitaEEprom::Byte, 0, 16)) << UltimoMessaggio();
    EXPECT_LT(std::chrono::steady_clock::now() - dopo, std::chrono::milliseconds(device::kRispostaTardivaMs - 1000));
    const auto d = device::LeggiDump(parvela::test::ReadFileBytes(dump), 16384, nullptr);
    ASSERT_TRUE(d.has_value());
    ASSERT_EQ(d->byte.size(), 16u);
    for (const auto& [a, b] : d->byte) EXPECT_EQ(b, e[std::size_t(a)]) << a;
    sim.impostaGuasti({});
}

// The sizes the terminal configuration names, in either of its forms; anything else is 16 KB.
TEST(EEpromSize, FromTheModelsKey) {
    const std::pair<const char*, std::int64_t> casi[] = {
        {"16KB", 16384}, {"64KB", 65536}, {"128kb", 131072}, {"64K", 65536}, {"128K", 131072},
        {"32768", 32768}, {"", 16384},    {"256KB", 16384},  {"MANY", 16384},
    };
    for (const auto& [chiave, byte] : casi) EXPECT_EQ(device::DimensioneEEprom(chiave), byte) << chiave;
    EXPECT_EQ(device::ListaIndirizzi(UnitaEEprom::Word, "64KB").fine, 32768);
}

// An EEPROM size that is no whole number of 16-byte blocks keeps its top bytes out of every block:
// a read and a write of it are refused, naming the key, before the line or the dump is touched. A
// size of whole blocks that is no power of two reads to its end.
TEST_F(EEprom, ASizeOfNoWholeBlocksIsRefusedBeforeTheLine) {
    sim.impostaEEprom(Casuale());
    ASSERT_TRUE(Leggi(UnitaEEprom::Byte, 0, 32));
    const std::string intero = parvela::test::ReadFileBytes(dump);
    const std::size_t richieste = sim.frame().size();
    for (const char* chiave : {"1000", "16376"}) {
        term.eeprom = chiave;
        for (const bool lettura : {true, false}) {
            for (const UnitaEEprom u : {UnitaEEprom::Byte, UnitaEEprom::Word}) {
                SCOPED_TRACE(std::string(chiave) + (lettura ? " read" : " write") + (u == UnitaEEprom::Byte ? " byte" : " word"));
                avvisi.messaggi.clear();
                EXPECT_FALSE(lettura ? Leggi(u, 0, 16) : Scrivi(u, 0, 16));
                ASSERT_EQ(avvisi.Numeri(), std::vector<int>{device::kMsgEEpromFuoriBlocchi});
                EXPECT_NE(UltimoMessaggio().find(std::string("EEprom=") + chiave), std::string::npos) << UltimoMessaggio();
                EXPECT_EQ(avvisi.messaggi.back().titolo, device::Testo(lettura ? 562 : 764));
                EXPECT_EQ(sim.frame().size(), richieste);
                EXPECT_EQ(parvela::test::ReadFileBytes(dump), intero);
                EXPECT_TRUE(parvela::sim::PortaRilasciata(porta));
            }
        }
    }
    term.eeprom = "1008";
    EXPECT_EQ(device::ListaIndirizzi(UnitaEEprom::Byte, term.eeprom).fine, 1008);
    ASSERT_TRUE(Leggi(UnitaEEprom::Byte, 992, 1008)) << UltimoMessaggio();
    EXPECT_NE(parvela::test::ReadFileBytes(dump).find("BYTE 01007[dec]="), std::string::npos);
}

// The project's name on line 2 is no data line, whatever it begins with.
TEST_F(EEprom, AProjectNamedLikeADataLineReadsBack) {
    std::vector<uint8_t> e(16384, 0);
    for (std::size_t i = 0; i < 32; ++i) e[i] = uint8_t(0x40 + i);
    sim.impostaEEprom(e);
    const device::IntestazioneDump nominato{"Model=QO_670", "Bytes of the press", "17.12.2026", "16K"};
    ASSERT_TRUE(device::LeggiEEprom(Ctx(), UnitaEEprom::Byte, 0, 32, nominato, dump, {})) << UltimoMessaggio();
    sim.impostaEEprom(std::vector<uint8_t>(16384, 0xFF));
    ASSERT_TRUE(Scrivi(UnitaEEprom::Byte, 0, 32)) << UltimoMessaggio();
    EXPECT_TRUE(std::equal(e.begin(), e.begin() + 32, sim.eeprom().begin()));
}

// A 128 KB EEPROM in bytes: addresses past 99999 are written with a sixth digit, and such a dump
// is read back at its own addresses.
TEST_F(EEprom, ByteDumpPast99999ReadsBack) {
    term.eeprom = "128K";
    std::vector<uint8_t> e(131072, 0);
    e[99999] = 0x11;
    e[100000] = 0xA5;
    e[100015] = 0x5A;
    sim.impostaEEprom(e);
    ASSERT_TRUE(Leggi(UnitaEEprom::Byte, 99984, 100016)) << UltimoMessaggio();
    const std::string d = parvela::test::ReadFileBytes(dump);
    EXPECT_NE(d.find("BYTE 99999[dec]= 11 h\r\nBYTE 100000[dec]= A5 h\r\n"), std::string::npos);
    sim.impostaEEprom(std::vector<uint8_t>(131072, 0xFF));
    ASSERT_TRUE(Scrivi(UnitaEEprom::Byte, 99984, 100016)) << UltimoMessaggio();
    for (size_t a = 99984; a < 100016; ++a) EXPECT_EQ(sim.eeprom()[a], e[a]) << a;
    EXPECT_EQ(sim.eeprom()[10000], 0xFF);  // not the address cut to five digits
}

// A dump that is a device, a pipe, a folder or over its bound is refused before the port is used,
// with a message naming it.
TEST_F(EEprom, DumpThatIsNotABoundedRegularFileIsRefusedAndNamed) {
    ASSERT_EQ(::mkfifo((conf / "pipe").c_str(), 0644), 0);
    std::filesystem::create_directories(conf / "folder");
    const auto oltre = conf / "oltre.txt";
    parvela::test::WriteFileBytes(oltre, "");
    std::filesystem::resize_file(oltre, parvela::comune::LimiteFileEsterno(parvela::comune::TipoFileEsterno::Eeprom) + 1);
    for (const std::filesystem::path& caso : {std::filesystem::path("/dev/zero"), conf / "pipe", conf / "folder", oltre}) {
        SCOPED_TRACE(caso.string());
        EXPECT_FALSE(device::ScriviEEprom(Ctx(), UnitaEEprom::Byte, 0, 16, caso, {}));
        EXPECT_NE(UltimoMessaggio().find(caso.string()), std::string::npos) << UltimoMessaggio();
        EXPECT_TRUE(sim.frame().empty());
    }
}

// The simulated terminal takes only the digits of a request: one whose address or data are no hex
// digits, though its checksum is right, is refused with the NAK frame, and the next request is
// answered as ever.
TEST_F(EEprom, SimulatorRefusesRequestsWhoseDigitsAreNoNumber) {
    std::vector<uint8_t> e(16384, 0);
    e[0] = 0x5A;
    sim.impostaEEprom(e);
    porta.setPortNumber(1);
    ASSERT_EQ(porta.open(), parvela::platform::SerialLine::Esito::Ok);
    const std::string nak{device::STX, device::NAK, '1', '5', device::ETX};
    const std::string dati(32, '1');
    for (const std::string& richiesta : {std::string("eZZZZ08"), std::string("e-00108"), std::string("e 00108"),
                                         std::string("e+00108"), "E-001" + dati + device::EOT,
                                         "E0000" + std::string(30, '1') + "G1" + device::EOT,
                                         "E0000" + std::string(30, '1') + "-1" + device::EOT}) {
        SCOPED_TRACE(device::TestoLeggibile(richiesta));
        device::InviaDati(porta, device::FrameTerminale(richiesta));
        EXPECT_EQ(device::RiceviRisposta(porta, 5000, std::string(1, device::ETX)), nak);
    }
    device::InviaDati(porta, device::FrameTerminale("e000008"));
    EXPECT_EQ(device::RiceviRisposta(porta, 5000, std::string(1, device::ETX)), "\x02" "5A" + std::string(30, '0') + "00\x03");
    EXPECT_EQ(sim.eeprom(), e);
}

// A write stopped part-way leaves the terminal's EEPROM a mix of the dump and what it held: the
// message says how many of the blocks went, and that the one under way may have gone too, unless the
// terminal refused it. A refusal of the first block wrote nothing, and says only that. The line lost
// goes last: the simulator is gone after it.
TEST_F(EEprom, AWriteStoppedPartWaySaysHowManyBlocksWent) {
    std::string testo = "Model=QO_670\r\n\r\nDate: 1.1.2027\r\nEEprom: 16K\r\nBYTE\r\n\r\n";
    char riga[40];
    for (int i = 0; i < 80; ++i) {
        std::snprintf(riga, sizeof riga, "BYTE %05d[dec]= %02X h\r\n", i, (i * 7) & 0xFF);
        testo += riga;
    }
    parvela::test::WriteFileBytes(dump, testo + "\r\nEND\r\n");
    // Every write frame: STX, 00E, the address, 32 digits, EOT, the checksum, ETX.
    constexpr int kFrameScrittura = 44;
    const std::string parte = device::Testo(9564) + " ";
    const std::string incerto = "\r\n" + device::Testo(9565);
    struct Caso {
        const char* nome;
        parvela::sim::SimTerminale::Guasti g;
        bool annulla;
        std::string attesa;  // what the message ends with ("": no count at all)
    };
    const Caso casi[] = {
        {"block 3 refused", {.nakEEprom = 3}, false, parte + "2 / 5"},
        {"block 1 refused", {.nakEEprom = 1}, false, ""},
        {"cancelled at block 3", {.ritardoMs = 100}, true, parte + "2 / 5" + incerto},
        {"line lost at block 3", {}, false, parte + "2 / 5" + incerto},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        auto g = caso.g;
        if (std::string(caso.nome).starts_with("line lost")) g.tagliaDopoByte = int(sim.frameTotali() + 2) * kFrameScrittura + 20;
        sim.impostaGuasti(g);
        sim.azzeraContatori();
        avvisi.messaggi.clear();
        vista.percentuali.clear();
        // Cancelled once block 3's request is out, its reply 100 ms away.
        const auto annullato = [&] { return caso.annulla && vista.percentuali.size() >= 3; };
        EXPECT_FALSE(device::ScriviEEprom(Ctx(), UnitaEEprom::Byte, 0, 80, dump, annullato));
        ASSERT_EQ(avvisi.messaggi.size(), 1u);
        const std::string m = UltimoMessaggio();
        if (caso.attesa.empty()) {
            EXPECT_EQ(m.find(parte), std::string::npos) << m;
        } else {
            EXPECT_TRUE(m.ends_with("\r\n" + caso.attesa)) << m;
        }
        EXPECT_FALSE(porta.isOpen());
    }
    sim.impostaGuasti({});
}
