// The EEPROM and the service commands against far ends that never answer: a line that echoes every
// byte, one that babbles, a NAK storm (a bare NAK and the NAK frame) and a terminal that answers
// after the wait. Each must end with its message, nothing reported done, the port released.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>

#include "Banco.h"
#include "common/FileEsterno.h"
#include "device/ComandoTesto.h"
#include "device/EEprom.h"
#include "device/Frame.h"
#include "device/Servizi.h"
#include "sim/Lontani.h"

namespace device = parvela::device;
using parvela::platform::SerialLine;
using parvela::sim::PariOstile;
using parvela::sim::SimTerminale;

namespace {

using parvela::sim::kLontani;
using parvela::sim::Lontano;

class Ostili : public parvela::test::Banco {
protected:
    std::unique_ptr<PariOstile> pari;
    std::filesystem::path dump = conf / "dump.txt";

    // COM1 pointed at the far end; the late one is the simulator, answering after every wait here
    // (the clock runs ten times fast: 10 s of EEPROM wait are 1 s).
    void Punta(Lontano l) {
        pari.reset();
        sim.impostaGuasti({});
        pari = parvela::sim::PariPer(l);
        if (l == Lontano::Tardo) sim.impostaGuasti({.ritardoMs = 1500});
        parvela::platform::SaveSetting("Porte", "COM1", pari ? pari->percorso() : sim.percorso());
        avvisi.messaggi.clear();
    }
    bool Rilasciata() const { return parvela::sim::PortaRilasciata(porta); }
    bool Detto(int numero) const {
        for (const auto& m : avvisi.messaggi)
            if (m.idTesto == numero) return true;
        return false;
    }
    std::string Messaggi() const {
        std::string t;
        for (const auto& m : avvisi.messaggi) t += "[" + std::to_string(m.idTesto) + "] " + m.testo + "\n";
        return t;
    }
};

TEST_F(Ostili, EEpromReadAndWriteEndWithAMessageAndNothingDone) {
    term.eeprom = "16K";
    sim.impostaEEprom(std::vector<uint8_t>(16384, 0x5A));
    const device::IntestazioneDump h{"Model=QO_670", "", "18.12.2026", "16K"};
    for (Lontano l : kLontani) {
        SCOPED_TRACE(parvela::sim::NomeLontano(l));
        Punta(l);
        EXPECT_FALSE(device::LeggiEEprom(Ctx(), device::UnitaEEprom::Byte, 0, 32, h, dump, {}));
        EXPECT_FALSE(avvisi.messaggi.empty());
        EXPECT_FALSE(Detto(249)) << Messaggi();
        EXPECT_EQ(parvela::test::ReadFileBytes(dump).find("END"), std::string::npos);
        EXPECT_TRUE(Rilasciata());
        if (l == Lontano::Eco) {
            // What came is shown: our own request, which the message names as no answer.
            ASSERT_EQ(avvisi.Numeri(), std::vector<int>{108});
            EXPECT_NE(avvisi.messaggi[0].testo.find("<02>00e000008ED<03>"), std::string::npos) << Messaggi();
        }
    }
    // A dump the simulator would take whole, written against the same far ends.
    Punta(Lontano::Eco);
    pari.reset();
    parvela::platform::SaveSetting("Porte", "COM1", sim.percorso());
    std::string testo = "MODEL=QO_670\r\n\r\nDate: 18.12.2026\r\nEEprom: 16K\r\nBYTE\r\n\r\n";
    for (int i = 0; i < 32; ++i) testo += "BYTE " + std::string(i < 10 ? "0000" : "000") + std::to_string(i) + "[dec]= 11 h\r\n";
    parvela::test::WriteFileBytes(dump, testo + "\r\nEND\r\n");
    for (Lontano l : kLontani) {
        SCOPED_TRACE(parvela::sim::NomeLontano(l));
        Punta(l);
        EXPECT_FALSE(device::ScriviEEprom(Ctx(), device::UnitaEEprom::Byte, 0, 32, dump, {}));
        EXPECT_FALSE(avvisi.messaggi.empty());
        EXPECT_FALSE(Detto(249)) << Messaggi();
        EXPECT_TRUE(Rilasciata());
    }
}

// A terminal whose read replies come in lower-case digits: the dump keeps them as they came, and
// reads back to the same bytes.
TEST_F(Ostili, EEpromDigitsGoIntoTheDumpAsTheyCame) {
    term.eeprom = "16K";
    const std::string cifre = "0a1b2c3d4e5f6a7b8c9dfeedbeefc0de";
    pari = std::make_unique<PariOstile>(PariOstile::Modo::Risposta, "\x02" + cifre + "00\x03");
    parvela::platform::SaveSetting("Porte", "COM1", pari->percorso());
    const device::IntestazioneDump h{"Model=QO_670", "", "18.12.2026", "16K"};
    ASSERT_TRUE(device::LeggiEEprom(Ctx(), device::UnitaEEprom::Word, 0, 8, h, dump, {})) << Messaggi();
    const std::string testo = parvela::test::ReadFileBytes(dump);
    EXPECT_NE(testo.find("WORD 00000[dec]= 0a1b h\r\n"), std::string::npos) << testo;
    EXPECT_NE(testo.find("WORD 00007[dec]= c0de h\r\n\r\nEND\r\n"), std::string::npos) << testo;
    const auto d = device::LeggiDump(testo, 16384, nullptr);
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->byte.at(0), 0x0A);
    EXPECT_EQ(d->byte.at(15), 0xDE);
    EXPECT_TRUE(Rilasciata());
}

TEST_F(Ostili, ClockAndRemoteResetEndWithTheirFailure) {
    for (Lontano l : kLontani) {
        SCOPED_TRACE(parvela::sim::NomeLontano(l));
        Punta(l);
        avvisi.risposte = {6};  // Yes to the question
        device::InviaDataOra(Ctx());
        EXPECT_TRUE(Detto(704)) << Messaggi();
        EXPECT_FALSE(Detto(703));
        EXPECT_TRUE(Rilasciata());

        avvisi.messaggi.clear();
        avvisi.risposte = {6};
        device::SetDefaultRemoto(Ctx());
        EXPECT_TRUE(Detto(202)) << Messaggi();
        EXPECT_FALSE(Detto(249));
        EXPECT_TRUE(Rilasciata());
    }
}

// The version query against an echo or a NAK storm: no version text, so nothing may be sent after
// it. (A babbling line answers with text of its own, which only the download's handshake refuses.)
TEST_F(Ostili, VersionQueryTakesNoEchoOrRefusalForAVersion) {
    opz.protoTx = 1;
    // An echo held up past its try comes back with the next try's own, back to back: our requests
    // are still no version, however many of them lead the reply.
    struct Caso {
        Lontano lontano;
        bool trattieni;
    };
    for (const char* interpretato : {"NO", "YES"}) {
        for (const Caso c : {Caso{Lontano::Eco, false}, Caso{Lontano::Eco, true}, Caso{Lontano::Nak, false}, Caso{Lontano::NakFrame, false}}) {
            SCOPED_TRACE(std::string(parvela::sim::NomeLontano(c.lontano)) + (c.trattieni ? " late " : " ") + interpretato);
            Punta(c.lontano);
            if (c.trattieni) pari->TrattieniPrimoEco();
            term.ladderInterpretato = interpretato;
            device::Trasmissione().EsitoTrasmissione = true;
            EXPECT_EQ(device::Aggiornamento_Automatico(Ctx()), 7);
            EXPECT_FALSE(device::Trasmissione().EsitoTrasmissione);
            EXPECT_FALSE(avvisi.messaggi.empty());
            EXPECT_TRUE(Rilasciata());
        }
    }
}

// An echo cut by its try's end, its rest come back at the start of the next try, ahead of that try's
// own: that rest holds an end mark and text, and is still no version. The query asks its six times
// and gives up, and nothing is compared or asked again.
TEST_F(Ostili, VersionQueryTakesNoCutEchoForAVersion) {
    opz.protoTx = 1;
    Punta(Lontano::Eco);
    pari->TrattieniPrimoEco(3);  // STX "00" at once, the rest in the second try
    // Each try's echo is back within that try, however long a loaded machine holds the far end back.
    pari->FermaTempoSulLavoro(10);
    term.ladderInterpretato = "YES";
    device::Trasmissione().EsitoTrasmissione = true;
    EXPECT_EQ(device::Aggiornamento_Automatico(Ctx()), 7);
    EXPECT_FALSE(device::Trasmissione().EsitoTrasmissione);
    const std::string frame = device::FrameTerminale("v"), venuto = pari->ricevuto();
    std::size_t richieste = 0;
    for (auto i = venuto.find(frame); i != std::string::npos; i = venuto.find(frame, i + 1)) ++richieste;
    EXPECT_EQ(richieste, 6u);
    EXPECT_TRUE(Rilasciata());
}

// The one judge of acknowledgements: the frame whole from the reply's first byte, or "OK".
TEST(ReplyCheck, AcknowledgementsAndDataReplies) {
    using device::Conferma;
    struct Caso {
        std::string risposta;
        bool ok;
        Conferma atteso;
    };
    const std::string ack{'\x02', '\x06', '0', '6', '\x03'}, nak{'\x02', '\x15', '1', '5', '\x03'};
    for (const Caso& c : {Caso{ack, false, Conferma::Ack}, Caso{ack + "\r\n", false, Conferma::Ack},
                          Caso{nak, false, Conferma::Nak}, Caso{"x" + ack, false, Conferma::NonRisposta},
                          Caso{std::string{'\x02', '\x06', '0', '7', '\x03'}, false, Conferma::NonRisposta},
                          Caso{std::string(1, '\x06'), false, Conferma::NonRisposta},
                          Caso{"A\x06" "B\x03", false, Conferma::NonRisposta},
                          Caso{device::FrameTerminale("E0000FFFF\x04"), true, Conferma::NonRisposta},  // echo
                          Caso{"OK", false, Conferma::NonRisposta}, Caso{"ok", true, Conferma::Ack},
                          Caso{"\x02OK\x03", true, Conferma::Ack}, Caso{"OKAY", true, Conferma::NonRisposta}}) {
        EXPECT_EQ(device::GiudicaConferma(c.risposta, c.ok), c.atteso) << device::TestoLeggibile(c.risposta);
    }
    EXPECT_EQ(device::CifreRisposta("1A2BE6", 4), "1A2B");
    EXPECT_EQ(device::CifreRisposta("1A2BE6", 8), std::nullopt);
    EXPECT_EQ(device::CifreRisposta("1A2BE7", 4), std::nullopt);
    EXPECT_EQ(device::CifreRisposta("00d000C01F8", 4), std::nullopt);  // our read request, checksum and all
    EXPECT_EQ(device::TestoFrame("xx\x02" "ab\x03" "cd"), "ab");
    EXPECT_EQ(device::TestoFrame("\x03\x02" "ab"), std::nullopt);
    EXPECT_EQ(device::TestoLeggibile(std::string("\x02" "A\x15", 3)), "<02>A<15>");
}

}  // namespace

namespace {

// A terminal whose replies misbehave at random (cut, late, doubled, garbage, a byte changed, a byte
// dropped or added, the line dropped, silence), a fresh one each run, reproducibly by its seed.
class Dispettoso : public parvela::test::Banco {
protected:
    std::unique_ptr<parvela::sim::SimTerminale> lontano;
    std::filesystem::path dump = conf / "dump.txt";

    void Nuovo(unsigned seme, std::vector<uint8_t> eeprom, unsigned tipi = ~0u) {
        lontano = std::make_unique<parvela::sim::SimTerminale>();
        lontano->impostaEEprom(std::move(eeprom));
        lontano->impostaGuasti(parvela::sim::Dispetti(seme, tipi));
        parvela::platform::SaveSetting("Porte", "COM1", lontano->percorso());
        avvisi.messaggi.clear();
    }
    bool Detto(int numero) const {
        for (const auto& m : avvisi.messaggi)
            if (m.idTesto == numero) return true;
        return false;
    }
    // Closed, and the line free for another owner unless it was dropped.
    bool Rilasciata() const {
        return !porta.isOpen() && (!lontano->collegato() || parvela::sim::PortaRilasciata(porta));
    }
    // A line dropped under the transfer is what the message tells, not a terminal that kept silent.
    void DettoSeCaduta() const {
        if (lontano->collegato()) return;
        ASSERT_FALSE(avvisi.messaggi.empty());
        EXPECT_EQ(avvisi.messaggi.back().testo.rfind(device::Testo(9481) + "1: ", 0), 0u) << avvisi.messaggi.back().testo;
    }
};

std::vector<uint8_t> Motivo(std::size_t n) {
    std::vector<uint8_t> v(n);
    for (std::size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(i * 37 + 11);
    return v;
}

// Done is said only of a copy that is whole and right: a dump read holds the EEPROM's bytes, else
// the file is as it was; a dump written is in the EEPROM. Whatever happened, a message and the
// port released.
TEST_F(Dispettoso, EEpromCopiesAreRightOrNotDone) {
    term.eeprom = "16K";
    const device::IntestazioneDump h{"Model=QO_670", "", "18.12.2026", "16K"};
    const std::vector<uint8_t> eeprom = Motivo(16384);
    constexpr int kByte = 64;
    std::string scritto = "MODEL=QO_670\r\n\r\nDate: 18.12.2026\r\nEEprom: 16K\r\nBYTE\r\n\r\n";
    char riga[40];
    for (int i = 0; i < kByte; ++i) {
        std::snprintf(riga, sizeof riga, "BYTE %05d[dec]= %02X h\r\n", i, eeprom[std::size_t(i)]);
        scritto += riga;
    }
    scritto += "\r\nEND\r\n";
    const std::filesystem::path daScrivere = conf / "scrivi.txt";
    parvela::test::WriteFileBytes(daScrivere, scritto);
    for (const unsigned seme : parvela::sim::Semi(12)) {
        SCOPED_TRACE("seed " + std::to_string(seme));
        // A read reply carries no checksum: a digit changed on the line cannot be told, and is left out.
        Nuovo(seme, eeprom, ~SimTerminale::Bit(SimTerminale::Dispetto::Byte));
        parvela::test::WriteFileBytes(dump, "the user's old dump");
        const bool letto = device::LeggiEEprom(Ctx(), device::UnitaEEprom::Byte, 0, kByte, h, dump, {});
        const std::string testo = parvela::test::ReadFileBytes(dump);
        if (letto) {
            const auto d = device::LeggiDump(testo, 16384, nullptr);
            ASSERT_TRUE(d.has_value());
            ASSERT_EQ(d->byte.size(), std::size_t(kByte)) << parvela::sim::Fatti(*lontano);
            for (const auto& [a, b] : d->byte) ASSERT_EQ(b, eeprom[std::size_t(a)]) << a << " " << parvela::sim::Fatti(*lontano);
            EXPECT_EQ(avvisi.Numeri(), std::vector<int>{249});
        } else {
            EXPECT_EQ(testo, "the user's old dump") << parvela::sim::Fatti(*lontano);
            EXPECT_FALSE(avvisi.messaggi.empty());
            EXPECT_FALSE(Detto(249));
        }
        EXPECT_TRUE(Rilasciata());
        DettoSeCaduta();

        Nuovo(seme + 1000, std::vector<uint8_t>(16384, 0xFF));
        const bool fatto = device::ScriviEEprom(Ctx(), device::UnitaEEprom::Byte, 0, kByte, daScrivere, {});
        if (fatto) {
            const auto e = lontano->eeprom();
            EXPECT_TRUE(std::equal(e.begin(), e.begin() + kByte, eeprom.begin())) << parvela::sim::Fatti(*lontano);
            EXPECT_EQ(avvisi.Numeri(), std::vector<int>{249});
        } else {
            EXPECT_FALSE(avvisi.messaggi.empty());
            EXPECT_FALSE(Detto(249)) << parvela::sim::Fatti(*lontano);
        }
        EXPECT_TRUE(Rilasciata());
        DettoSeCaduta();
    }
}

// The clock and the remote reset against the misbehaving terminal: each says done only of what the
// terminal was sent whole, or its failure; the port released, a dropped line told as one.
TEST_F(Dispettoso, ClockAndRemoteResetSayDoneOnlyOfWhatWentOut) {
    for (const unsigned seme : parvela::sim::Semi(6)) {
        SCOPED_TRACE("seed " + std::to_string(seme));
        Nuovo(seme, std::vector<uint8_t>(16384, 0xFF));
        avvisi.risposte = {6};
        device::InviaDataOra(Ctx());
        int orologi = 0;
        for (const auto& f : lontano->frame()) orologi += f.rfind("00O", 0) == 0;
        if (lontano->collegato()) { EXPECT_NE(Detto(703), Detto(704)) << parvela::sim::Fatti(*lontano); }
        if (Detto(703)) { EXPECT_EQ(orologi, 1); }
        EXPECT_TRUE(Rilasciata());
        DettoSeCaduta();

        Nuovo(seme + 1000, std::vector<uint8_t>(16384, 0xFF));
        avvisi.risposte = {6};
        device::SetDefaultRemoto(Ctx());
        std::set<std::string> parole;
        for (const auto& f : lontano->frame())
            if (f.rfind("00E000", 0) == 0 && f.size() > 7) parole.insert(f.substr(6, 1));
        if (Detto(249)) { EXPECT_EQ(parole.size(), 16u) << parvela::sim::Fatti(*lontano); }
        else { EXPECT_TRUE(Detto(202)) << parvela::sim::Fatti(*lontano); }
        EXPECT_TRUE(Rilasciata());
    }
}

}  // namespace
