// The transfer window and the modem dialog offscreen, driven by the menu entries against the
// simulated terminal.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "Srec.h"
#include "catalogue/ConfigurazioneTerminale.h"
#include "common/StatoComune.h"
#include "device/ComandiTerminale.h"
#include "device/Modem.h"
#include "device/Tempo.h"
#include "device/ui/frmModem.h"
#include "device/ui/frmTrasmetti.h"
#include "platform/EventPump.h"
#include "platform/MessageSink.h"
#include "platform/ProgramFolder.h"
#include "platform/SerialLine.h"
#include "platform/SettingsStore.h"
#include "project/DocumentoProgetto.h"
#include "sim/SimTerminale.h"
#include "support/Modali.h"
#include "support/TempFolder.h"

using namespace parvela;
using namespace parvela::test;

namespace {

// Drives application transfers through the OperazioniTerminale command table: FornisciTrasmissione
// fills it for one document, and ImpostaFinestreTrasmissione supplies the serial line and window
// the transfer works with. Outcomes are read back from Trasmissione(), the window's own widgets
// and the simulator's counters. The modem tests use no line; they type or set text in the dialog
// and look at StatoModem().NumeroTelefono. The settings, catalogue and transfer state are shared
// by the whole process, so SetUp resets them before each test and TearDown takes the hooks and
// folders out again.
struct Finestre : ::testing::Test {
    TempFolder programma, conf;
    platform::RecordingMessageSink avvisi;
    void SetUp() override {
        platform::SetProgramFolder(programma.path());
        platform::SetSettingsFile(conf / "settings.ini");
        device::AzzeraTrasmissione();
        device::AzzeraStatoModem();
        catalogo::ResetTerminale();
        comune::ResetComune();
        // Device times run at a tenth of their length to keep the tests short; TearDown must put
        // back 1.0 because the scale outlives the fixture.
        device::Tempo::ImpostaScala(0.1);
        // The test body runs no Qt event loop of its own, so the pump is what lets windows handle
        // events during a transfer.
        platform::InstallEventPump([] { QApplication::processEvents(); });
    }
    void TearDown() override {
        // The tests register addresses of their own local line and window, which are already
        // destroyed when TearDown runs. The empty set keeps the next test from inheriting them.
        device::ImpostaFinestreTrasmissione({});
        platform::InstallEventPump({});
        device::Tempo::ImpostaScala(1.0);
        platform::SetProgramFolder({});
        platform::SetSettingsFile({});
        catalogo::ResetTerminale();
        comune::ResetComune();
    }
};

using DeviceWindows = Finestre;

TEST_F(DeviceWindows, SendApplicationShowsTheTransferInTheWindow) {
    sim::SimTerminale sim;
    // The image written below holds 64 data bytes, fewer than the 128 set here, hence the single
    // block expected at the end.
    sim.impostaDimBlocco(128);
    // Points COM 1 at the simulator's end, so it has to be stored before a command opens the port.
    platform::SaveSetting("Porte", "COM1", sim.percorso());
    // The folder carries the model's name, the part of LineaModello after "Model=".
    std::filesystem::create_directories(programma / "QO_670");
    WriteFileBytes(programma / "QO_670" / "plc.s20", Righe({Srec('1', 0x100, Byte(64, 1)), Srec('9', 0, {})}));
    auto& k = catalogo::Terminale().ConfigurazioneTerminale;
    k.LineaModello = "Model=QO_670";
    comune::Comune().Impostazioni.PROTO_TX = 2;  // the download-menu handshake runs first

    platform::SerialLine linea;
    device::ui::frmTrasmetti w;
    // The line and the window are passed by address and must outlive the commands called on t.
    device::ImpostaFinestreTrasmissione({&linea, &w, nullptr, nullptr, {}, {}});
    comune::OperazioniTerminale t;
    device::FornisciTrasmissione(t, progetto::DocumentoAperto());
    t.inviaApplicazione(0);
    EXPECT_TRUE(device::Trasmissione().EsitoTrasmissione);
    // The whole list is compared, so an extra message would fail the test as well as a missing
    // 105.
    EXPECT_EQ(avvisi.Numeri(), std::vector<int>{105});
    // The transfer hides the window but does not destroy it, which is why its title and labels can
    // still be read below.
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.windowTitle(), QString::fromUtf8(device::Testo(234).c_str()));
    EXPECT_EQ(w.LblInfo[0]->text(), "QO_670");
    EXPECT_EQ(w.StBarPanel[1]->text(), "COM 1  19200,N,8,1");
    // Checks that the bar can also be found by its object name.
    EXPECT_EQ(w.findChild<QProgressBar*>("PBar1"), w.PBar1);
    EXPECT_EQ(sim.blocchi(), 1);
    // The automatic update's version query goes through the same entry.
    comune::Comune().Impostazioni.PROTO_TX = 2;
    EXPECT_EQ(t.aggiornamentoAutomatico(), 7);
    // A command while another runs is refused: nothing reaches the terminal.
    const std::size_t ricevuti = sim.ricevuto().size();
    {
        // Counts as a running operation until the closing brace; within it the query returns 0
        // instead of the 7 above.
        platform::OperazioneLunga occupato;
        t.inviaDataOra();
        EXPECT_EQ(t.aggiornamentoAutomatico(), 0);
    }
    EXPECT_EQ(sim.ricevuto().size(), ricevuti);
}

// The transfers send for the project they are handed, never for the open one beside it: here the
// open project's model has no image, the handed one's has.
TEST_F(DeviceWindows, TransfersSendForTheTerminalOfTheDocumentTheyAreHanded) {
    sim::SimTerminale sim;
    sim.impostaDimBlocco(128);
    platform::SaveSetting("Porte", "COM1", sim.percorso());
    std::filesystem::create_directories(programma / "QO_670");
    WriteFileBytes(programma / "QO_670" / "plc.s20", Righe({Srec('1', 0x100, Byte(64, 1)), Srec('9', 0, {})}));
    // Only a QO_670 folder exists, so a transfer that looked at the open project would find no
    // image.
    catalogo::Terminale().ConfigurazioneTerminale.LineaModello = "Model=QO_721";
    progetto::ModelloProgetto modello;
    catalogo::StatoTerminale terminale;
    terminale.ConfigurazioneTerminale.LineaModello = "Model=QO_670";
    progetto::DocumentoProgetto consegnato(modello, terminale);
    comune::Comune().Impostazioni.PROTO_TX = 2;

    platform::SerialLine linea;
    device::ui::frmTrasmetti w;
    device::ImpostaFinestreTrasmissione({&linea, &w, nullptr, nullptr, {}, {}});
    comune::OperazioniTerminale t;
    device::FornisciTrasmissione(t, consegnato);
    t.inviaApplicazione(0);
    EXPECT_TRUE(device::Trasmissione().EsitoTrasmissione);
    EXPECT_EQ(w.LblInfo[0]->text(), "QO_670");
    EXPECT_EQ(sim.blocchi(), 1);
    // The open project's terminal must also come through the transfer unchanged.
    EXPECT_EQ(catalogo::Terminale().ConfigurazioneTerminale.LineaModello, "Model=QO_721");
}

TEST_F(DeviceWindows, ModemDialogShowsTheModemPicture) {
    {
        device::ui::frmModem senza;  // a program folder without pictures leaves the frame empty
        EXPECT_TRUE(senza.imgModem->pixmap().isNull());
    }
    std::filesystem::create_directories(programma / "Pictures/Toolbar");
    // Without options copy_file throws if the target exists; it cannot here, as each test has its
    // own program folder.
    std::filesystem::copy_file(std::filesystem::path(PARVELA_SHIPPED_DATA) / "Pictures/Toolbar/Modem.png",
                               programma / "Pictures/Toolbar/Modem.png");
    device::ui::frmModem d;
    EXPECT_FALSE(d.imgModem->pixmap().isNull());
}

TEST_F(DeviceWindows, ModemDialogFiltersKeysTrimsAndCancels) {
    device::ui::frmModem d;
    d.show();
    // Simulated key presses pass the field's key filter one by one: a, +, the blank, * and # are
    // dropped and 0, 1, 2, 3 remain.
    QTest::keyClicks(d.txtNumero, "0a1+2 *3#");
    EXPECT_EQ(d.txtNumero->text(), "0123");
    // Pasted text: blanks and separators go; anything that could reach the modem as a command of its
    // own empties the number, so nothing is dialled.
    for (const auto& [incollato, numero] : std::vector<std::pair<QString, std::string>>{
             {"  555 ", "555"}, {"+39 (02) 123-45", "+390212345"}, {"*31#,0", "*31#,0"},
             {"555\rATH0", ""}, {"555;", ""}, {"12A", ""}}) {
        // setText sends no key events, so the key filter is bypassed and the cleaning has to show
        // in the number stored by the click. That is how + and * can survive here though typing
        // them is refused.
        d.txtNumero->setText(incollato);
        d.cmdChiama->click();
        EXPECT_EQ(device::StatoModem().NumeroTelefono, numero) << incollato.toStdString();
    }
    device::ui::frmModem e;
    e.show();
    QTest::keyClicks(e.txtNumero, "42");
    QTest::keyClick(e.txtNumero, Qt::Key_Escape);
    // The last pasted case already left the number empty, so this shows that Escape did not store
    // the typed 42.
    EXPECT_EQ(device::StatoModem().NumeroTelefono, "");
    // The connect command opens it modally: Enter calls.
    test::AllaProssimaModale([](QWidget* w) {
        auto* f = qobject_cast<device::ui::frmModem*>(w);
        // A failed ASSERT leaves only this lambda, not the test.
        ASSERT_NE(f, nullptr);
        QTest::keyClicks(f->txtNumero, "77");
        QTest::keyClick(f->txtNumero, Qt::Key_Return);
    });
    // Blocks until the dialog closes, so the handler that types into it has to be registered
    // first.
    device::ui::frmModem::Chiedi();
    EXPECT_EQ(device::StatoModem().NumeroTelefono, "77");
}

}  // namespace
