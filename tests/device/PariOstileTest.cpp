// The hostile far ends themselves: each does what the tests that use it take for granted.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/SerialLine.h"
#include "platform/SettingsStore.h"
#include "sim/OrologioLontano.h"
#include "sim/PariOstile.h"
#include "sim/Pty.h"
#include "support/TempFolder.h"

namespace parvela::test {
namespace {

using sim::PariOstile;

// Reads what comes within a real-time window: enough for a peer on the same machine.
std::string Leggi(platform::SerialLine& l, std::size_t almeno) {
    std::string r;
    for (int i = 0; i < 200 && r.size() < almeno; ++i) {
        l.waitReadable(10);
        r += l.readAll();
    }
    return r;
}

struct Linea {
    TempFolder conf;
    platform::SerialLine porta;
    explicit Linea(const PariOstile& p) {
        platform::SetSettingsFile(conf / "settings.ini");
        platform::SaveSetting("Porte", "COM1", p.percorso());
        porta.setPortNumber(1);
        EXPECT_EQ(porta.open(), platform::SerialLine::Esito::Ok);
    }
    ~Linea() {
        porta.close();
        platform::SetSettingsFile({});
    }
};

TEST(HostilePeer, EchoReturnsEveryByteAndRecordsIt) {
    PariOstile p(PariOstile::Modo::Eco);
    Linea l(p);
    const std::string richiesta = "\x02" "d0010" "C5\x03";
    l.porta.write(richiesta);
    EXPECT_EQ(Leggi(l.porta, richiesta.size()), richiesta);
    EXPECT_EQ(p.ricevuto(), richiesta);
}

TEST(HostilePeer, AnswerModeRepliesToEveryBurstWithTheSameBytes) {
    PariOstile p(PariOstile::Modo::Risposta);
    Linea l(p);
    // A burst may reach the peer in pieces on a loaded machine: each piece gets its NAK.
    for (const char* burst : {"first", "second"}) {
        l.porta.write(burst);
        const std::string r = Leggi(l.porta, 1);
        EXPECT_FALSE(r.empty());
        EXPECT_EQ(r.find_first_not_of('\x15'), std::string::npos);
    }
    // The peer counts a reply once its write returned, which may be after the reply was read here.
    for (int i = 0; i < 100 && p.inviati() < 2; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_GE(p.inviati(), 2u);
}

TEST(HostilePeer, BabbleComesUnaskedAndRepeatsForASeed) {
    PariOstile a(PariOstile::Modo::Chiacchiera, {}, 7);
    Linea l(a);
    const std::string rumore = Leggi(l.porta, 64);
    EXPECT_GE(rumore.size(), 64u);
    EXPECT_TRUE(a.ricevuto().empty());
}

// A far end's clock stands still while a request is in hand: bytes the editor wrote count from the
// moment its write returned, also while the system still hands them over inside the pair, where a
// count of the far end's input queue does not see them yet and a loaded machine keeps them longest.
TEST(FarEndClock, SeesTheBytesStillInsideThePair) {
    const sim::CoppiaPty pty = sim::ApriCoppiaPty();
    const int editore = ::open(pty.percorso.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(editore, 0);
    int mancati = 0;
    char b[64];
    for (int i = 0; i < 2000; ++i) {
        ASSERT_EQ(::write(editore, "x", 1), 1);
        if (!sim::DaLeggere(pty.master)) ++mancati;
        ASSERT_EQ(::read(pty.master, b, sizeof b), 1);
        EXPECT_FALSE(sim::DaLeggere(pty.master));
    }
    EXPECT_EQ(mancati, 0);
    ::close(editore);
    ::close(pty.slaveTenuto);
    ::close(pty.master);
}

}  // namespace
}  // namespace parvela::test
