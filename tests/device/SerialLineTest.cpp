#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <filesystem>

#include "common/OffsetLingua.h"
#include "common/RagioneFile.h"
#include "device/Frame.h"
#include "device/PortaTerminale.h"
#include "device/ModTx.h"
#include "device/Tempo.h"
#include "device/Trasmissione.h"
#include "platform/EventPump.h"
#include "platform/HiResTimer.h"
#include "platform/SerialLine.h"
#include "platform/SettingsStore.h"
#include "sim/Pty.h"
#include "sim/SimTerminale.h"
#include "support/AllaFine.h"
#include "support/TempFolder.h"

using parvela::platform::SerialLine;

namespace {

struct Linea : ::testing::Test {
    parvela::sim::SimTerminale sim{parvela::sim::SimTerminale::Modo::Modem};
    parvela::test::TempFolder conf;
    void SetUp() override {
        parvela::platform::SetSettingsFile(conf / "settings.ini");
        parvela::platform::SaveSetting("Porte", "COM1", sim.percorso());
        parvela::platform::SaveSetting("Porte", "COM7", "/nonexistent/ttyX7");
    }
    void TearDown() override { parvela::platform::SetSettingsFile({}); }
};

using Line = Linea;

TEST_F(Line, OpensThePtyRawAndCarriesEveryByteValue) {
    SerialLine s;
    s.setPortNumber(1);
    ASSERT_TRUE(s.setSettings("115200,N,8,1"));
    ASSERT_EQ(s.open(), SerialLine::Esito::Ok);
    termios t{};
    int fd = ::open(s.devicePath().c_str(), O_RDONLY | O_NOCTTY);
    ASSERT_EQ(tcgetattr(fd, &t), 0);
    ::close(fd);
    EXPECT_EQ(cfgetospeed(&t), B115200);
    // The modem simulator echoes nothing before a CR; all 256 values must reach it unchanged.
    std::string tutti;
    for (int i = 0; i < 256; ++i) tutti += static_cast<char>(i);
    s.write(tutti);
    ASSERT_TRUE(sim.attendi([&] { return sim.ricevuto().size() >= 256; }, 2000));
    EXPECT_EQ(sim.ricevuto(), tutti);
    s.close();
    EXPECT_FALSE(s.isOpen());
}

TEST_F(Line, MissingAndBusyPortsHaveTheirOwnResult) {
    SerialLine a, b, c;
    c.setPortNumber(7);
    EXPECT_EQ(c.open(), SerialLine::Esito::PortaInesistente);
    EXPECT_EQ(c.lastErrorNumber(), SerialLine::ErrPortaInesistente);
    a.setPortNumber(1);
    b.setPortNumber(1);
    ASSERT_EQ(a.open(), SerialLine::Esito::Ok);
    EXPECT_EQ(b.open(), SerialLine::Esito::PortaOccupata);
    EXPECT_EQ(b.lastErrorNumber(), SerialLine::ErrPortaOccupata);
    a.close();
    EXPECT_EQ(b.open(), SerialLine::Esito::Ok);
}

// Why an open failed, as the messages tell it: the device tried and the cause.
TEST_F(Line, AFailedOpenKeepsTheDeviceAndTheCause) {
    parvela::test::TempFolder cartella;
    const std::string file = (cartella / "not-a-port").string();
    parvela::test::WriteFileBytes(file, "x");
    parvela::platform::SaveSetting("Porte", "COM4", file);
    parvela::platform::SaveSetting("Porte", "COM6", cartella.path().string());
    SerialLine tenuta;
    ASSERT_EQ(tenuta.open(), SerialLine::Esito::Ok);
    struct Caso {
        int porta;
        SerialLine::Esito esito;
        SerialLine::Causa causa;
    };
    std::vector<Caso> casi = {{7, SerialLine::Esito::PortaInesistente, SerialLine::Causa::Assente},
                              {4, SerialLine::Esito::PortaInesistente, SerialLine::Causa::NonSeriale},
                              {6, SerialLine::Esito::Errore, SerialLine::Causa::Altro},  // a folder
                              {1, SerialLine::Esito::PortaOccupata, SerialLine::Causa::Bloccata}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.porta);
        SerialLine s;
        s.setPortNumber(c.porta);
        EXPECT_EQ(s.open(), c.esito);
        EXPECT_EQ(s.lastCause(), c.causa);
        EXPECT_EQ(s.lastDevice(), parvela::platform::DispositivoPorta(c.porta));
        EXPECT_EQ(s.lastErrorText().rfind(s.lastDevice() + ": ", 0), 0u) << s.lastErrorText();
    }
    // Any other refusal is worded in the interface language, the system's number beside it: a Polish
    // user reads no English system text.
    {
        const parvela::test::AllaFine ripristina(
            [lingua = parvela::comune::OffsetLingua()] { parvela::comune::ImpostaOffsetLingua(lingua); });
        parvela::comune::ImpostaOffsetLingua(20000);
        SerialLine cartellaPorta;
        cartellaPorta.setPortNumber(6);
        ASSERT_EQ(cartellaPorta.open(), SerialLine::Esito::Errore);
        const std::string motivo = parvela::device::MotivoApertura(cartellaPorta);
        EXPECT_EQ(motivo, "COM 6 (" + cartella.path().string() + "): " + parvela::device::Testo(9712) + " " +
                              std::to_string(EISDIR) + ": " + parvela::comune::RagioneErrno(EISDIR));
        EXPECT_EQ(motivo.find(std::strerror(EISDIR)), std::string::npos) << motivo;
        EXPECT_EQ(parvela::device::Testo(9712).rfind("system nie", 0), 0u);
    }
    // A good open forgets the last failure.
    tenuta.close();
    SerialLine s;
    EXPECT_EQ(s.open(), SerialLine::Esito::Ok);
    EXPECT_EQ(s.lastCause(), SerialLine::Causa::Nessuna);
}

// A device the user may not open: the cause and the group that would give access. Root opens
// anything, so as root the open is tried by a child that has become nobody.
TEST_F(Line, ARefusedAccessNamesTheDevicesGroup) {
    namespace fs = std::filesystem;
    parvela::test::TempFolder cartella;
    const std::string chiuso = (cartella / "no-access").string();
    parvela::test::WriteFileBytes(chiuso, "x");
    fs::permissions(chiuso, fs::perms::owner_read);
    fs::permissions(cartella.path(), fs::perms::all);
    fs::permissions(conf.path(), fs::perms::all);
    parvela::platform::SaveSetting("Porte", "COM5", chiuso);
    fs::permissions(conf / "settings.ini", fs::perms::all);
    auto prova = [] {
        SerialLine s;
        s.setPortNumber(5);
        return s.open() == SerialLine::Esito::Errore && s.lastCause() == SerialLine::Causa::Permesso &&
               !s.deviceGroup().empty() && s.lastDevice().find("no-access") != std::string::npos;
    };
    if (::geteuid() != 0) {
        EXPECT_TRUE(prova());
        return;
    }
    const pid_t figlio = ::fork();
    ASSERT_GE(figlio, 0);
    if (figlio == 0) {
        const bool utente = ::setgid(65534) == 0 && ::setuid(65534) == 0;
        ::_exit(utente && prova() ? 0 : 1);
    }
    int stato = 0;
    ASSERT_EQ(::waitpid(figlio, &stato, 0), figlio);
    EXPECT_TRUE(WIFEXITED(stato) && WEXITSTATUS(stato) == 0);
}

TEST_F(Line, PtyRefusalsOfModemLinesAndParityAreRecordedAndTheLineGoesOn) {
    SerialLine s;
    ASSERT_EQ(s.open(), SerialLine::Esito::Ok);
    s.setDtr(true);
    s.setRts(true);
    s.setSettings("115200,E,8,1");
    ASSERT_TRUE(s.isOpen());
    int rifiuti = 0;
    for (const auto& e : s.eventi()) rifiuti += e.rifiutato;
    EXPECT_GE(rifiuti, 2);  // DTR and RTS at least; even parity too on kernels that drop it
    EXPECT_TRUE(s.dtr());
    s.write("AT\r");
    EXPECT_EQ(parvela::device::RiceviRisposta(s, 2000, "OK"), "\r\nOK\r\n");
}

// A reply in the line by the deadline is read, however long the window's pass kept the wait from it:
// the pass during which the reply comes (in the line before the pass ends) outlasts the wait.
struct PassoLungo : Linea {
    parvela::sim::CoppiaPty coppia = parvela::sim::ApriCoppiaPty();
    SerialLine s;
    std::atomic<std::int64_t> ns{0};
    void Apri(const char* risposta) {
        parvela::platform::SaveSetting("Porte", "COM2", coppia.percorso);
        s.setPortNumber(2);
        ASSERT_TRUE(s.setSettings("115200,N,8,1"));
        ASSERT_EQ(s.open(), SerialLine::Esito::Ok);
        parvela::platform::HiResTimer::Instance().SetCounterSource([this] { return ns.load(); });
        parvela::platform::InstallEventPump([this, risposta] {
            if (ns.load() != 0) return;
            const auto n = static_cast<ssize_t>(std::char_traits<char>::length(risposta));
            ASSERT_EQ(::write(coppia.master, risposta, static_cast<std::size_t>(n)), n);
            s.waitReadable(2000);
            ns = 5'000'000'000;
        });
    }
    void TearDown() override {
        parvela::platform::InstallEventPump({});
        parvela::platform::HiResTimer::Instance().Reset();
        s.close();
        ::close(coppia.master);
        ::close(coppia.slaveTenuto);
        Linea::TearDown();
    }
};

TEST_F(PassoLungo, AReplyComeByTheDeadlineIsRead) {
    Apri("OK");
    EXPECT_EQ(parvela::device::RiceviRisposta(s, 1000, "OK"), "OK");
}

TEST_F(PassoLungo, AnEraseEndComeByTheDeadlineIsRead) {
    Apri("\x06");
    std::string venuto;
    EXPECT_EQ(parvela::device::AttendiFineCancellazione(s, venuto, 1000), parvela::device::Conferma::Ack);
}

// The menu reads every port's device at once: the same answer as asking port by port.
TEST_F(Line, AllPortsAtOnceMatchOneByOne) {
    parvela::platform::SaveSetting("Porte", "com3", "/dev/ttyUSB3");  // keys ignore case
    parvela::platform::SaveSetting("Porte", "COM4", "");              // an empty value is no mapping
    const std::vector<std::string> tutte = parvela::platform::DispositiviPorte(8);
    ASSERT_EQ(tutte.size(), 8u);
    for (int porta = 1; porta <= 8; ++porta) EXPECT_EQ(tutte[size_t(porta - 1)], parvela::platform::DispositivoPorta(porta)) << porta;
    EXPECT_EQ(tutte[2], "/dev/ttyUSB3");
    EXPECT_EQ(tutte[3], "/dev/ttyS3");
    EXPECT_EQ(tutte[6], "/nonexistent/ttyX7");
}

TEST(SerialSettings, InvalidTextsAreRefused) {
    SerialLine s;
    for (const char* t : {"", "19200", "19201,N,8,1", "19200,X,8,1", "19200,N,9,1", "19200,N,8,3", "abc,N,8,1"})
        EXPECT_FALSE(s.setSettings(t)) << t;
    EXPECT_TRUE(s.setSettings("9600,n,8,1"));
    EXPECT_EQ(s.settings(), "9600,n,8,1");
}

TEST(SerialClosed, WriteRaisesAndReadReturnsNothing) {
    SerialLine s;
    EXPECT_THROW(s.write("x"), parvela::platform::ErroreSeriale);
    EXPECT_EQ(s.readAll(), "");
    EXPECT_EQ(parvela::device::RiceviRisposta(s, 1000, ""), "");
}

}  // namespace

// A line fault is told in the interface language, the system's own reason kept as it comes; a text
// the serial layer did not give passes unchanged.
TEST(LineFault, IsToldInTheInterfaceLanguage) {
    const parvela::test::AllaFine italiano([] { parvela::comune::ImpostaOffsetLingua(0); });
    parvela::comune::ImpostaOffsetLingua(20000);
    const struct {
        std::string inglese, atteso;
    } casi[] = {
        {SerialLine::TestoLineaPersa, "Utracono połączenie szeregowe"},
        {SerialLine::TestoTimeoutScrittura, "Przekroczono czas zapisu na linii szeregowej"},
        {std::string(SerialLine::TestoErroreLinea) + "I/O %1 error", "Błąd linii szeregowej: I/O %1 error"},
        {"gone", "gone"},
    };
    for (const auto& c : casi) {
        EXPECT_EQ(parvela::device::TestoLineaPersa(3, c.inglese), "Błąd na linii portu COM 3: " + c.atteso) << c.inglese;
    }
}
