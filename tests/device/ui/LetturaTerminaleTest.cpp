// Getting a project and the EEPROM back off the terminal through the main window: the receive under
// its progress window and the decode into the open project, and the EEPROM window, against the
// simulated terminal on a pty.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QWindow>
#include <QTimer>
#include <filesystem>
#include <memory>
#include <optional>

#include "catalogue/ConfigurazioneTerminale.h"
#include "common/OffsetLingua.h"
#include "common/StatoComune.h"
#include "common/TabellaStringhe.h"
#include "compile/CompilatoreS20.h"
#include "compile/RecordS20.h"
#include "compile/build/Compilazione.h"
#include "compile/build/LadderProgetto.h"
#include "device/Tempo.h"
#include "device/DecodificaS20.h"
#include "device/Ricezione.h"
#include "device/Trasmissione.h"
#include "device/ui/ComandiRicezione.h"
#include "device/ui/frmEEprom.h"
#include "ladder/Ladder.h"
#include "ladder/StatoLadder.h"
#include "ladder/ui/frmEditSimbolico.h"
#include "ladder/ui/GrigliaLadder.h"
#include "ladder/ui/frmPrincipale.h"
#include "platform/EventPump.h"
#include "platform/HiResTimer.h"
#include "platform/MessageSink.h"
#include "platform/ProgramFolder.h"
#include "platform/SettingsStore.h"
#include "project/FileProgetto.h"
#include "project/ProfiloCatalogo.h"
#include "project/Progetto.h"
#include "project/ui/DocumentoQt.h"
#include "support/BancoPrincipale.h"
#include "shell/StatoShell.h"
#include "app/ui/Composizione.h"
#include "common/ui/Dialoghi.h"
#include "shell/ui/FinestraEditor.h"
#include "shell/ui/MDIMain.h"
#include "sim/PariOstile.h"
#include "sim/SimTerminale.h"
#include "support/Modali.h"
#include "support/TempFolder.h"

using namespace parvela;
namespace fs = std::filesystem;
namespace pg = parvela::progetto;
using sim::SimTerminale;

namespace {

// A fresh program folder laid out from the build's, the main window over it with the two-language
// text project of tests/data/real open, and the simulated terminal on COM 1.
std::vector<std::string> Righe(const std::string& testo) {
    std::vector<std::string> r;
    for (std::size_t da = 0; da < testo.size();) {
        const std::size_t a = testo.find("\r\n", da);
        r.push_back(testo.substr(da, a - da));
        if (a == std::string::npos) break;
        da = a + 2;
    }
    return r;
}

class LetturaTerminale : public ::testing::Test {
protected:
    void SetUp() override {
        shell::ResetStatoShell();
        catalogo::ResetTerminale();
        pg::ResetProgetto();
        comune::ResetComune();
        ladder::ResetLadder();
        compile::ResetCompilazione();
        comune::ImpostaOffsetLingua(10000);
        const fs::path bin = PARVELA_BIN_DIR;
        for (const char* f : {"Parvela.cfg", "Parvela.ini", "First.txt", "Sys_Trv.zip"})
            fs::copy_file(bin / f, cartella / f);
        test::LinkPictures(bin / "Pictures", cartella.path());
        fs::create_directories(cartella / "Progetti");
        fs::copy_file(fs::path(PARVELA_TEST_DATA) / "real/text_nue780.vrl", cartella / "Progetti/text_nue780.vrl");
        platform::SetProgramFolder(cartella.path());
        platform::SetSettingsFile(cartella / "cfg/settings.ini");
        platform::InstallEventPump([] { QApplication::processEvents(); });
        device::AzzeraTrasmissione();
        // Time-outs at half their length: short enough for a test, long enough for a loaded machine.
        device::Tempo::ImpostaScala(0.5);
        main = std::make_unique<shell::ui::MDIMain>();
        app::ui::Componi(*main);
        ASSERT_TRUE(main->CaricaMDIMain(cartella.path(), {}));
        main->show();
        platform::SaveSetting("Porte", "COM1", sim.percorso());
        comune::Comune().Impostazioni.COM = 1;
        ASSERT_TRUE(main->caricaProgetto((cartella / "Progetti/text_nue780.vrl").string()));
        messaggi.messaggi.clear();
    }
    void TearDown() override {
        device::ui::ImpostaSceltaModello({});
        main.reset();
        platform::HiResTimer::Instance().SetCounterSource({});
        compile::ResetCompilazione();
        ladder::ResetLadder();
        device::Tempo::ImpostaScala(1.0);
        platform::InstallEventPump({});
        platform::SetSettingsFile({});
        platform::SetProgramFolder({});
        comune::ImpostaOffsetLingua(0);
        shell::ResetStatoShell();
        catalogo::ResetTerminale();
        pg::ResetProgetto();
        comune::ResetComune();
    }

    void Menu(const char* nome) {
        QAction* a = main->Azione(nome);
        ASSERT_NE(a, nullptr);
        ASSERT_TRUE(a->isEnabled()) << nome;
        a->trigger();
    }
    // The page image of the open project, as the page compiler writes it.
    std::string Immagine() {
        compile::ResetCompilato();
        compile::ContestoS20 c = compile::ContestoTerminale(parvela::catalogo::Terminale());
        c.fileUscita.clear();
        EXPECT_TRUE(compile::CompilaPagine(pg::Progetto(), c));
        return compile::Compilato().righe;
    }
    // The records a terminal sends of an image: its lines without the blank ones at the end and
    // without its end record, which is given in `fine`.
    static std::vector<std::string> RecordDaInviare(const std::string& immagine, std::string* fine = nullptr) {
        std::vector<std::string> righe = Righe(immagine);
        while (!righe.empty() && righe.back().empty()) righe.pop_back();
        if (fine) *fine = righe.empty() ? "" : righe.back();
        if (!righe.empty()) righe.pop_back();
        return righe;
    }
    // The terminal sends these records, only the silence after the last acknowledged one ending the
    // receive, and the user asks for the receive.
    void Ricevi(const std::vector<std::string>& righe, const SimTerminale::OpzioniMittente& o) {
        platform::HiResTimer::Instance().SetCounterSource(sim.orologioDopoAck(righe.size()));
        sim.inviaRecord(righe, o);
        Menu("mnuRicevi");
    }
    std::vector<int> Numeri() const { return messaggi.Numeri(); }
    std::string Ultimo() const { return messaggi.messaggi.empty() ? "" : messaggi.messaggi.back().testo; }

    test::TempFolder cartella;
    platform::RecordingMessageSink messaggi;
    SimTerminale sim{SimTerminale::Modo::Mittente};
    std::unique_ptr<shell::ui::MDIMain> main;
};

// Clicks the cancel button of the first visible window of this kind once it shows.
template <class Finestra>
void AnnullaQuandoVisibile(QWidget* padre, QPushButton* Finestra::*bottone, int dopoMs) {
    auto* t = new QTimer(padre);
    t->setInterval(dopoMs);
    QObject::connect(t, &QTimer::timeout, [t, padre, bottone] {
        for (Finestra* f : padre->findChildren<Finestra*>())
            if (f->isVisible()) {
                t->stop();
                t->deleteLater();
                (f->*bottone)->click();
                return;
            }
    });
    t->start();
}

}  // namespace

using TerminalRead = LetturaTerminale;

// The terminal's image comes back byte for byte, becomes the open project with its model's windows,
// and compiles to the same image.
TEST_F(TerminalRead, ReceiveThenDecodeOpensTheReadProject) {
    const std::string immagine = Immagine();
    std::string fine;
    const std::vector<std::string> righe = RecordDaInviare(immagine, &fine);
    ASSERT_EQ(fine, "S9030000FC");
    platform::HiResTimer::Instance().SetCounterSource(sim.orologioDopoAck(righe.size()));
    sim.inviaRecord(righe, {.pezzo = 7});
    // Once a record has come the receive shows the hourglass; nothing of it is left afterwards.
    bool clessidra = false;
    QTimer sonda;
    QObject::connect(&sonda, &QTimer::timeout, [&] {
        for (auto* f : main->findChildren<comune::ui::frmProgress*>())
            if (f->isVisible() && f->lblInfo1[1]->text().toStdString() == comune::TestoLingua(236))
                clessidra = clessidra || (QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor);
    });
    sonda.start(5);
    Menu("mnuRicevi");
    sonda.stop();
    EXPECT_TRUE(clessidra);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(test::ReadFileBytes(cartella / "rx.s20"), immagine);
    ASSERT_EQ(Numeri(), std::vector<int>{}) << Ultimo();
    const pg::ModelloProgetto& p = pg::Progetto();
    EXPECT_EQ(p.Dati.NomeProgetto, "Read Pages");
    EXPECT_TRUE(main->Documento().Documento().Modificato());
    EXPECT_TRUE(p.Flag.ProgettoSenzaNome);
    EXPECT_EQ(main->windowHandle()->title().toStdString(), std::string(comune::TestoLingua(165)) + "*");  // not saved
    EXPECT_EQ(main->Pannello(8)->text().toStdString(), catalogo::Terminale().ConfigurazioneTerminale.LineaModello);
    auto* pagine = main->findChild<QComboBox*>("cmbPagina");
    ASSERT_NE(pagine, nullptr);
    ASSERT_EQ(pagine->count(), Ub(p.Lingue[1].Pagine));
    EXPECT_EQ(pagine->itemText(0).toStdString(), std::string(comune::TestoLingua(154)) + "0");
    auto* lingue = main->findChild<QComboBox*>("cmbLingua");
    ASSERT_NE(lingue, nullptr);
    EXPECT_EQ(lingue->count(), Ub(p.Lingue));
    EXPECT_EQ(Immagine(), immagine);
}

// The image pads the language names with blanks to ten characters: they come back as the project
// stores them, in the boxes, the editors' titles and the saved file, as its reopening saves them.
TEST_F(TerminalRead, DecodedLanguageNamesAreTheProjectsOwn) {
    const std::string immagine = Immagine();
    Ricevi(RecordDaInviare(immagine), {.pezzo = 7});
    ASSERT_EQ(Numeri(), std::vector<int>{}) << Ultimo();
    auto* lingue = main->findChild<QComboBox*>("cmbLingua");
    for (QComboBox* box : {lingue, main->findChild<QComboBox*>("cmbLinguaAlrm")}) {
        ASSERT_NE(box, nullptr);
        ASSERT_EQ(box->count(), 2);
        EXPECT_EQ(box->itemText(0).toStdString() + "|" + box->itemText(1).toStdString(), "Italiano|English");
    }
    const std::string prima = std::string(comune::TestoLingua(9943)) + ": ";
    const QWidget* display = main->Editor("frmDisplayText");
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->windowTitle().toStdString(), prima + "Italiano");
    lingue->setCurrentIndex(1);
    emit lingue->activated(1);
    EXPECT_EQ(display->windowTitle().toStdString(), prima + "English");

    const fs::path salvato = cartella / "Progetti/received.vrl";
    test::AllaProssimaModale([&](QWidget* w) { test::ScegliFile(w, salvato); });
    Menu("mnuSalva");
    const std::string nomi = "\r\nLingua1=Italiano\r\nLingua2=English\r\n";
    EXPECT_NE(test::ReadFileBytes(salvato).find(nomi), std::string::npos);
    ASSERT_TRUE(main->caricaProgetto(salvato.string()));
    fs::remove(salvato);
    Menu("mnuSalva");
    EXPECT_NE(test::ReadFileBytes(salvato).find(nomi), std::string::npos);
    EXPECT_EQ(Immagine(), immagine);
}

// Decode, New and Open replace the model and its terminal in one step: whatever a listener of the
// document is told, the terminal it reads is the one of the model it reads.
TEST_F(TerminalRead, EveryNoticeSeesTheModelWithItsOwnTerminal) {
    const std::string immagine = Immagine();
    const std::vector<std::string> righe = RecordDaInviare(immagine);
    for (const char* f : {"plc_il_wyl31.vrl", "plc_il_wyl31.plc"})
        fs::copy_file(fs::path(PARVELA_TEST_DATA) / "real" / f, cartella / "Progetti" / f);
    ASSERT_TRUE(main->caricaProgetto((cartella / "Progetti/plc_il_wyl31.vrl").string()));
    pg::DocumentoProgetto& doc = main->Documento().Documento();
    std::vector<std::string> modelli;  // the model at each notice, once per run of notices
    int avvisi = 0;
    const int chiave = doc.Ascolta([&](unsigned) {
        ++avvisi;
        const std::string& modello = doc.Modello().Dati.Modello;
        EXPECT_EQ(doc.Terminale().ConfigurazioneTerminale.LineaModello, modello) << "notice " << avvisi;
        if (modelli.empty() || modelli.back() != modello) modelli.push_back(modello);
    });

    Ricevi(righe, {.pezzo = 7});
    ASSERT_EQ(pg::Progetto().Dati.NomeProgetto, "Read Pages") << Ultimo();
    messaggi.risposte = {platform::Risposta::No};  // the received project is not saved
    test::NuovoProgettoDelModello(*main, "QO_670", "x");
    ASSERT_EQ(pg::Progetto().Dati.Modello, "Model=QO_670") << Ultimo();
    messaggi.risposte = {platform::Risposta::No};
    ASSERT_TRUE(main->caricaProgetto((cartella / "Progetti/text_nue780.vrl").string()));
    doc.Smetti(chiave);

    EXPECT_EQ(modelli, (std::vector<std::string>{"Model=NUE_780", "Model=QO_670", "Model=NUE_780"}));
    EXPECT_EQ(doc.Terminale().ConfigurazioneTerminale.LineaModello, "Model=NUE_780");
    EXPECT_EQ(Immagine(), immagine);
}

// The received project's keys that do nothing and its page links keep the ports the image gives, as
// a read file's do, though the image's main port is another: the received project compiles to the
// image it came from.
TEST_F(TerminalRead, ReceivedKeysKeepTheImagesPorts) {
    main->Documento().Documento().Esegui([](pg::ModelloProgetto& p) {
        p.Dati.MainCom = "COM_1";
        // A page link on the other port.
        auto& t = p.Lingue[1].Pagine[1].Pulsanti[1];
        t.MacroP = "MAC_PAGE";
        t.ParametriP[1] = "1";
        t.ParametriP[3] = "COM_0";
    });
    const std::string immagine = Immagine();
    messaggi.risposte = {platform::Risposta::No};
    Ricevi(RecordDaInviare(immagine), {.pezzo = 7});
    ASSERT_EQ(Numeri(), std::vector<int>{289}) << Ultimo();
    const pg::ModelloProgetto& p = pg::Progetto();
    ASSERT_EQ(p.Dati.NomeProgetto, "Read Pages");
    ASSERT_EQ(p.Dati.MainCom, "COM_1");
    int altrove = 0;
    for (int pg = 1; pg <= Ub(p.Lingue[1].Pagine); ++pg)
        for (int k = 1; k <= Ub(p.Lingue[1].Pagine[std::size_t(pg)].Pulsanti); ++k) {
            const auto& t = p.Lingue[1].Pagine[std::size_t(pg)].Pulsanti[std::size_t(k)];
            for (const auto& [macro, porta] : {std::pair{t.MacroP, t.ParametriP[3]}, std::pair{t.MacroR, t.ParametriR[3]}})
                if ((macro == "MAC_NULL" || macro == "MAC_PAGE") && porta == "COM_0") ++altrove;
        }
    EXPECT_GT(altrove, 0) << "no key of the image on a port other than the main one";
    EXPECT_EQ(Immagine(), immagine);
}

// A read project starts on the standard keyboard, also one whose character set offers the Cyrillic
// one (a colour display's), which stays offered.
TEST_F(TerminalRead, AReadProjectStartsOnTheStandardKeyboard) {
    const fs::path file = cartella / "Progetti/graphic_colour_qo721.vrl";
    fs::copy_file(fs::path(PARVELA_TEST_DATA) / "real/graphic_colour_qo721.vrl", file);
    ASSERT_TRUE(main->caricaProgetto(file.string()));
    messaggi.messaggi.clear();
    ASSERT_EQ(pg::Progetto().Dati.setCaratteri, "1");
    Menu("mnuTipoTastiera_1");
    ASSERT_EQ(comune::Comune().TipoTastiera, 1);
    Ricevi(RecordDaInviare(Immagine()), {.pezzo = 7});
    ASSERT_EQ(pg::Progetto().Dati.NomeProgetto, "Read Pages") << Ultimo();
    ASSERT_EQ(pg::Progetto().Dati.setCaratteri, "1");
    EXPECT_EQ(comune::Comune().TipoTastiera, 0);
    QAction* cirillica = main->Azione("mnuTipoTastiera_1");
    ASSERT_NE(cirillica, nullptr);
    EXPECT_TRUE(cirillica->isEnabled());
    EXPECT_FALSE(cirillica->isChecked());
}

// With a project for a terminal with a PLC open, Receive is offered and asks first for the edits not
// in its file: Cancel keeps the project and receives nothing, Yes saves them. The terminal's image of
// that PLC project, which lies at the model's page address, then comes back and compiles to the same
// bytes.
TEST_F(TerminalRead, PlcProjectImageComesBackWhole) {
    const fs::path file = cartella / "Progetti/plc_ladder_hov610.vrl";
    fs::copy_file(fs::path(PARVELA_TEST_DATA) / "real/plc_ladder_hov610.vrl", file);
    ASSERT_TRUE(main->caricaProgetto(file.string()));
    ASSERT_TRUE(catalogo::Terminale().ConfigurazioneTerminale.PlcPresente);
    messaggi.messaggi.clear();
    const std::string immagine = Immagine();
    const std::string nome = pg::Progetto().Dati.NomeProgetto;
    auto& doc = main->Documento().Documento();
    doc.Esegui([](pg::ModelloProgetto& p) { p.Dati.iniDelay = "7"; });
    ASSERT_TRUE(doc.Modificato());

    messaggi.risposte = {platform::Risposta::Cancel};
    Menu("mnuRicevi");
    EXPECT_EQ(Numeri(), std::vector<int>{289});
    EXPECT_TRUE(sim.ricevuto().empty());
    EXPECT_TRUE(doc.Modificato());
    EXPECT_EQ(pg::Progetto().Dati.NomeProgetto, nome);
    EXPECT_EQ(pg::Progetto().Dati.iniDelay, "7");

    std::string fine;
    const std::vector<std::string> righe = RecordDaInviare(immagine, &fine);
    ASSERT_EQ(fine, "S9030000FC");
    messaggi.messaggi.clear();
    messaggi.risposte = {platform::Risposta::Yes};
    Ricevi(righe, {.pezzo = 7});
    // The PLC program is not in the image, and the user is told so.
    ASSERT_EQ(Numeri(), (std::vector<int>{289, device::decodifica::Msg::SenzaProgrammaPlc})) << Ultimo();
    const auto salvato = pg::LeggiProgetto(test::ReadFileBytes(file), pg::ProfiloDaCatalogo);
    ASSERT_TRUE(salvato.ok);
    EXPECT_EQ(salvato.modello.Dati.iniDelay, "7");
    EXPECT_EQ(test::ReadFileBytes(cartella / "rx.s20"), immagine);
    EXPECT_EQ(pg::Progetto().Dati.NomeProgetto, "Read Pages");
    EXPECT_EQ(pg::Progetto().Dati.Modello, "Model=HOV_610");
    EXPECT_EQ(catalogo::Terminale().ConfigurazioneTerminale.LineaModello, "Model=HOV_610");
    EXPECT_TRUE(doc.Modificato());
    EXPECT_EQ(Immagine(), immagine);
}

// The project read back from a terminal with a PLC is one a user can save and build: a ladder one,
// whose save asks for the project file alone and writes it; the page image does not hold the PLC
// program, which the decode says, and the build compiles the pages, the same image, then stops
// saying the PLC program was not read back, never on a file the program named itself.
TEST_F(TerminalRead, ReceivedPlcProjectSavesAndItsBuildSaysWhatIsMissing) {
    for (const char* f : {"plc_il_wyl31.vrl", "plc_il_wyl31.plc"})
        fs::copy_file(fs::path(PARVELA_TEST_DATA) / "real" / f, cartella / "Progetti" / f);
    ASSERT_TRUE(main->caricaProgetto((cartella / "Progetti/plc_il_wyl31.vrl").string()));
    ASSERT_TRUE(catalogo::Terminale().ConfigurazioneTerminale.PlcPresente);
    ASSERT_EQ(pg::Progetto().Dati.Programmazione, 0);
    main->Documento().Documento().Esegui([](pg::ModelloProgetto& p) { p.Dati.MainCom = "INTERNAL"; });
    messaggi.messaggi.clear();
    const std::string immagine = Immagine();
    messaggi.risposte = {platform::Risposta::No};  // the main port's edit is dropped
    Ricevi(RecordDaInviare(immagine), {.pezzo = 7});
    ASSERT_EQ(Numeri(), (std::vector<int>{289, device::decodifica::Msg::SenzaProgrammaPlc})) << Ultimo();
    EXPECT_EQ(pg::Progetto().Dati.Programmazione, 1);
    EXPECT_EQ(pg::Progetto().Dati.MainCom, "INTERNAL");

    const fs::path salvato = cartella / "Progetti/received.vrl";
    test::AllaProssimaModale([&](QWidget* w) {
        auto* d = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(d->nameFilters().join(";").contains("*.vrl")) << d->nameFilters().join(";").toStdString();
        test::ScegliFile(w, salvato);
    });
    Menu("mnuSalva");
    EXPECT_FALSE(main->Documento().Documento().Modificato());
    const auto letto = pg::LeggiProgetto(test::ReadFileBytes(salvato), pg::ProfiloDaCatalogo);
    ASSERT_TRUE(letto.ok);
    EXPECT_EQ(letto.modello.Dati.Programmazione, 1);
    EXPECT_EQ(letto.modello.Dati.MainCom, "INTERNAL");
    EXPECT_EQ(letto.modello.Dati.InfoNote, comune::TestoLingua(device::decodifica::Msg::SenzaProgrammaPlc));

    messaggi.messaggi.clear();
    compile::Compilazione().cartellaStrumenti = PARVELA_BIN_DIR;
    EXPECT_EQ(compile::GestioneCompilazione(parvela::progetto::DocumentoAperto()), 0);
    EXPECT_EQ(Numeri(), std::vector<int>{8413}) << Ultimo();
    EXPECT_EQ(Ultimo().find("Er06"), std::string::npos) << Ultimo();
    EXPECT_EQ(test::ReadFileBytes(cartella / "pages.s20"), immagine);

    // Opened again, the project still says so, and so does its build.
    ASSERT_TRUE(main->caricaProgetto(salvato.string()));
    EXPECT_EQ(pg::Progetto().Dati.InfoNote, comune::TestoLingua(device::decodifica::Msg::SenzaProgrammaPlc));
    messaggi.messaggi.clear();
    EXPECT_EQ(compile::GestioneCompilazione(parvela::progetto::DocumentoAperto()), 0);
    EXPECT_EQ(Numeri(), std::vector<int>{8413}) << Ultimo();
    EXPECT_EQ(test::ReadFileBytes(cartella / "pages.s20"), immagine);
    // A contact drawn is a program of the user's: nothing stops its build for it.
    ASSERT_TRUE(compile::ProgrammaPlcNonRiletto(parvela::progetto::DocumentoAperto()));
    auto& reti = ladder::Ladder().ProgettoCorrente.Networks;
    ASSERT_FALSE(reti.empty());
    ladder::CComponente* cella = reti[0].Componente(1, 0);
    ASSERT_NE(cella, nullptr);
    cella->Strumento = ladder::StrContattoAperto;
    EXPECT_FALSE(compile::ProgrammaPlcNonRiletto(parvela::progetto::DocumentoAperto()));
}

TEST_F(TerminalRead, CancelBeforeTheFirstRecordKeepsTheOpenProject) {
    const std::string titolo = main->windowTitle().toStdString();
    const std::string nome = pg::Progetto().Dati.NomeProgetto;
    const std::string precedente = Immagine();  // an earlier receive's, kept as it was
    test::WriteFileBytes(cartella / "rx.s20", precedente);
    AnnullaQuandoVisibile<comune::ui::frmProgress>(main.get(), &comune::ui::frmProgress::cmdAnnulla, 100);
    Menu("mnuRicevi");
    EXPECT_EQ(test::ReadFileBytes(cartella / "rx.s20"), precedente);
    EXPECT_EQ(main->windowTitle().toStdString(), titolo);
    EXPECT_EQ(pg::Progetto().Dati.NomeProgetto, nome);
    EXPECT_FALSE(main->Documento().Documento().Modificato());
    EXPECT_TRUE(sim.ricevuto().empty());
    EXPECT_TRUE(Numeri().empty()) << Ultimo();
}

// Far ends that are no terminal sending its pages (a line that babbles) and a terminal too late for the silence that ends a transfer: each receive ends by itself with one
// message, no project comes of it, the open one stays as it was and the port is free again.
TEST_F(TerminalRead, HostileFarEndsEndWithAMessageAndTheProjectKept) {
    const std::string nome = pg::Progetto().Dati.NomeProgetto;
    const std::string titolo = main->windowTitle().toStdString();
    struct Caso {
        const char* nome;
        std::optional<sim::PariOstile::Modo> pari;  // none: the simulated terminal, late
        int messaggio;
    };
    const Caso casi[] = {
        {"a babbling line", sim::PariOstile::Modo::Chiacchiera, device::MsgRicezione::NonRecord},
        {"a late terminal", std::nullopt, device::decodifica::Msg::Upload},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        messaggi.messaggi.clear();
        std::unique_ptr<sim::PariOstile> pari;
        if (c.pari) {
            pari = std::make_unique<sim::PariOstile>(*c.pari);
            platform::SaveSetting("Porte", "COM1", pari->percorso());
            // Nothing that comes can end these but the receive's own limits: the clock runs fast.
            platform::HiResTimer::Instance().SetCounterSource([t = int64_t{0}]() mutable { return t += 500'000'000; });
        } else {
            platform::SaveSetting("Porte", "COM1", sim.percorso());
            platform::HiResTimer::Instance().SetCounterSource({});
            std::vector<std::string> righe = Righe(Immagine());
            righe.pop_back();
            // Every record comes three silences after the acknowledgement of the one before.
            sim.impostaGuasti({.ritardoMs = 1500});
            sim.inviaRecord(righe, {});
        }
        Menu("mnuRicevi");
        EXPECT_EQ(Numeri(), std::vector<int>{c.messaggio}) << Ultimo();
        EXPECT_EQ(fs::exists(cartella / "rx.s20"), !c.pari) << "only a whole receive leaves its file";
        if (pari) {
            EXPECT_EQ(pari->ricevuto(), "") << "something was acknowledged";
        }
        EXPECT_EQ(pg::Progetto().Dati.NomeProgetto, nome);
        EXPECT_EQ(main->windowTitle().toStdString(), titolo);
        EXPECT_FALSE(main->Documento().Documento().Modificato());
        platform::SerialLine libera;
        libera.setPortNumber(1);
        EXPECT_EQ(libera.open(), platform::SerialLine::Esito::Ok) << "the port was left open";
    }
    sim.impostaGuasti({});
}

// Far ends that only answer what is sent (a line that echoes, a NAK storm) stay silent before the
// first record, as a terminal not yet on Read Pages does: the receive waits, however long, until
// Cancel, with no message, nothing sent and the open project kept.
TEST_F(TerminalRead, SilentFarEndsAreWaitedOnUntilCancel) {
    const std::string nome = pg::Progetto().Dati.NomeProgetto;
    for (const sim::PariOstile::Modo modo : {sim::PariOstile::Modo::Eco, sim::PariOstile::Modo::Risposta}) {
        SCOPED_TRACE(int(modo));
        messaggi.messaggi.clear();
        sim::PariOstile pari(modo);
        platform::SaveSetting("Porte", "COM1", pari.percorso());
        // A minute a reading: the wait runs for hours before Cancel.
        platform::HiResTimer::Instance().SetCounterSource([t = int64_t{0}]() mutable { return t += 60'000'000'000; });
        AnnullaQuandoVisibile<comune::ui::frmProgress>(main.get(), &comune::ui::frmProgress::cmdAnnulla, 1500);
        Menu("mnuRicevi");
        EXPECT_TRUE(Numeri().empty()) << Ultimo();
        EXPECT_FALSE(fs::exists(cartella / "rx.s20"));
        EXPECT_EQ(pari.ricevuto(), "");
        EXPECT_EQ(pg::Progetto().Dati.NomeProgetto, nome);
        EXPECT_FALSE(main->Documento().Documento().Modificato());
        platform::SerialLine libera;
        libera.setPortNumber(1);
        EXPECT_EQ(libera.open(), platform::SerialLine::Esito::Ok) << "the port was left open";
    }
    platform::HiResTimer::Instance().SetCounterSource({});
}

// A receive that sent nothing whole decodes nothing either: an unreadable image is refused with
// the open project kept.
TEST_F(TerminalRead, AnImageThatDoesNotDecodeKeepsTheOpenProject) {
    const std::string nome = pg::Progetto().Dati.NomeProgetto;
    std::vector<std::string> righe = Righe(Immagine());
    righe.resize(3);  // the set-up records only
    Ricevi(righe, {});
    ASSERT_TRUE(fs::exists(cartella / "rx.s20"));
    EXPECT_EQ(Numeri(), std::vector<int>{728});
    // The message names the block that did not come and its record.
    const std::string manca = std::string(comune::TestoLingua(device::decodifica::Msg::BloccoPorta)) + ": " +
                              std::string(comune::TestoLingua(device::decodifica::Msg::RecordMancante)) + " 0x60";
    EXPECT_NE(Ultimo().find(manca), std::string::npos) << Ultimo();
    EXPECT_EQ(pg::Progetto().Dati.NomeProgetto, nome);
    EXPECT_FALSE(main->Documento().Documento().Modificato());
}

// An image whose bytes hold a value no project compiles to (the first port's stop bits at 255, a
// checksum made again as the terminal sends it) is refused naming the value, the open project kept.
TEST_F(TerminalRead, AnImageWithADamagedValueKeepsTheOpenProject) {
    const std::string nome = pg::Progetto().Dati.NomeProgetto;
    std::string immagine;
    for (std::string r : Righe(Immagine())) {
        if (r.rfind("S2", 0) == 0 && r.compare(4, 6, "000020") == 0) {
            r.replace(10 + 2 * 7, 2, "FF");
            r = r.substr(0, r.size() - 2);
            r += compile::ChecksumRigaS20(r);
        }
        immagine += r + "\r\n";
    }
    test::WriteFileBytes(cartella / "rx.s20", immagine);
    EXPECT_FALSE(main->Operazioni().terminale.decodifica());
    EXPECT_EQ(Numeri(), std::vector<int>{device::decodifica::Msg::Danneggiata}) << Ultimo();
    EXPECT_NE(Ultimo().find("COM_0: stops = 0xFF (0 .. 99)"), std::string::npos) << Ultimo();
    EXPECT_EQ(pg::Progetto().Dati.NomeProgetto, nome);
    EXPECT_FALSE(main->Documento().Documento().Modificato());
}

// The read image replaces the open project through its document: not while a build holds the
// project (the open one stays, with its edits), and at once after.
TEST_F(TerminalRead, ADecodedImageReplacesTheProjectOnlyWhenNothingHoldsIt) {
    test::WriteFileBytes(cartella / "rx.s20", Immagine());
    auto& doc = main->Documento().Documento();
    doc.Esegui([](pg::ModelloProgetto& p) { p.Dati.NomeProgetto = "Edited"; });
    {
        platform::OperazioneLunga build;
        EXPECT_FALSE(main->Operazioni().terminale.decodifica());
        EXPECT_EQ(pg::Progetto().Dati.NomeProgetto, "Edited");
        EXPECT_FALSE(pg::Progetto().Flag.ProgettoSenzaNome);
    }
    EXPECT_TRUE(main->Operazioni().terminale.decodifica());
    EXPECT_EQ(pg::Progetto().Dati.NomeProgetto, "Read Pages");
    EXPECT_TRUE(pg::Progetto().Flag.ProgettoSenzaNome);
    EXPECT_TRUE(doc.Modificato());
    EXPECT_EQ(Numeri(), std::vector<int>{}) << Ultimo();
}

// A read project taking the place of one open in its windows: the ladder window and the symbol editor
// of the first are not left over its model. The ladder window shows the new program with nothing to
// undo, and a save writes the new project's program, not the first one's.
TEST_F(TerminalRead, ADecodedImageOverAProjectOpenInItsWindowsLeavesNoneOnTheOldOne) {
    const fs::path file = cartella / "Progetti/plc_ladder_hov610.vrl";
    fs::copy_file(fs::path(PARVELA_TEST_DATA) / "real/plc_ladder_hov610.vrl", file);
    ASSERT_TRUE(main->caricaProgetto(file.string()));
    test::WriteFileBytes(cartella / "rx.s20", Immagine());
    Menu("mnuLadder");
    ladder::ui::frmPrincipale* f = ladder::ui::FinestraLadderAperta();
    ASSERT_TRUE(f && f->isVisible());
    ASSERT_EQ(f->Editor().Programma().Networks.size(), 3u);
    QTest::keyClick(f->Griglia(), Qt::Key_F5);  // a step to undo
    main->Operazioni().finestre.simboli();
    QPointer<ladder::ui::frmEditSimbolico> simboli;
    for (auto* w : QApplication::topLevelWidgets())
        if (auto* e = qobject_cast<ladder::ui::frmEditSimbolico*>(w); e && e->isVisible()) simboli = e;
    ASSERT_TRUE(simboli);
    messaggi.messaggi.clear();

    ASSERT_TRUE(main->Operazioni().terminale.decodifica());
    EXPECT_EQ(pg::Progetto().Dati.NomeProgetto, "Read Pages");
    EXPECT_TRUE(!simboli || !simboli->isVisible()) << "the symbol editor of the first project is still open";
    const size_t reti = ladder::Ladder().ProgettoCorrente.Networks.size();
    EXPECT_LT(reti, 3u);
    Menu("mnuLadder");
    f = ladder::ui::FinestraLadderAperta();
    ASSERT_TRUE(f && f->isVisible());
    EXPECT_EQ(f->Editor().Programma().Networks.size(), reti);
    EXPECT_FALSE(f->Azione("mnuAnnulla")->isEnabled());

    const fs::path salvato = cartella / "Progetti/letto.vrl";
    messaggi.risposte.clear();
    test::AllaProssimaModale([&](QWidget* w) { test::ScegliFile(w, salvato); });
    Menu("mnuSalva");
    const auto letto = pg::LeggiProgetto(test::ReadFileBytes(salvato), pg::ProfiloDaCatalogo);
    ASSERT_TRUE(letto.ok);
    size_t nomi = 0;
    for (const std::string& r : letto.modello.Plc.RigheLadder) nomi += r.rfind("N_Name=", 0) == 0;
    EXPECT_EQ(nomi, reti);
    if (simboli) delete simboli.data();
}

// An image whose type code names no model asks which terminal sent it: no answer keeps the open
// project, a model decodes the image for it.
TEST_F(TerminalRead, UnknownTypeCodeAsksForTheModel) {
    const std::string modello = catalogo::Terminale().ConfigurazioneTerminale.LineaModello;
    const std::string nome = pg::Progetto().Dati.NomeProgetto;
    std::vector<std::string> righe = Righe(Immagine());
    while (!righe.empty() && (righe.back().empty() || righe.back() == "S9030000FC")) righe.pop_back();
    std::string corpo = righe[0].substr(0, righe[0].size() - 2);
    corpo.replace(10, 4, "0000");  // the type code of no model
    righe[0] = corpo + compile::ChecksumRigaS20(corpo);
    for (const std::string& risposta : {std::string(), modello}) {
        SCOPED_TRACE(risposta);
        int chiesto = 0;
        device::ui::ImpostaSceltaModello([&](QWidget*) {
            ++chiesto;
            return risposta;
        });
        messaggi.messaggi.clear();
        Ricevi(righe, {});
        EXPECT_EQ(chiesto, 1);
        if (risposta.empty()) {
            EXPECT_EQ(Numeri(), std::vector<int>{728});
            EXPECT_EQ(pg::Progetto().Dati.NomeProgetto, nome);
        } else {
            EXPECT_EQ(Numeri(), std::vector<int>{}) << Ultimo();
            EXPECT_EQ(pg::Progetto().Dati.NomeProgetto, "Read Pages");
            EXPECT_EQ(pg::Progetto().Dati.Modello, modello);
        }
    }
}

namespace {

class EEpromFinestra : public LetturaTerminale {
protected:
    void SetUp() override {
        LetturaTerminale::SetUp();
        sim.impostaModo(SimTerminale::Modo::Terminale);
    }
    // Opens the window by its menu item, the dump file answered.
    device::ui::frmEEprom* Apri(const char* voce) {
        Menu(voce);
        auto* f = main->findChild<device::ui::frmEEprom*>("frmEEprom");
        if (!f) return nullptr;
        EXPECT_TRUE(f->isVisible());
        EXPECT_TRUE(f->isModal());
        f->sceltaFile = [this](bool, const std::string&) { return Dump().string(); };
        return f;
    }
    // Leaving a list, as a click elsewhere would.
    static void Lascia(QComboBox* box) {
        QFocusEvent uscita(QEvent::FocusOut);
        QApplication::sendEvent(box->lineEdit(), &uscita);
    }
    static void Imposta(QComboBox* box, const QString& testo) {
        box->lineEdit()->setFocus();
        box->lineEdit()->selectAll();
        box->lineEdit()->insert(testo);
    }
    void Chiuso() {
        for (int i = 0; i < 50 && main->findChild<device::ui::frmEEprom*>("frmEEprom"); ++i)
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(main->findChild<device::ui::frmEEprom*>("frmEEprom"), nullptr);
    }
    fs::path Dump() const { return cartella / nomeDump; }
    std::string nomeDump = "dump.txt";
};

}  // namespace

using EEpromWindow = EEpromFinestra;

// The lists follow the model's EEPROM size in the chosen unit; typed values are held to the list
// and settle on an entry; a range backwards is refused.
TEST_F(EEpromWindow, ListsTypingAndTheRangeCheck) {
    auto* f = Apri("mnuLeggiEEprom");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle().toStdString(), device::Testo(562));
    EXPECT_EQ(f->cmbWordIni->count(), 32768 / 16 + 1);
    EXPECT_EQ(f->cmbWordFin->itemText(f->cmbWordFin->count() - 1), "32768");
    EXPECT_EQ(f->StBarEEprom->text(), "COM 1 - 19200 - N - 8 - 1");
    f->optByteWord[1]->click();
    EXPECT_EQ(f->cmbWordFin->count(), 16384 / 8 + 1);
    EXPECT_EQ(f->cmbWordIni->itemText(1), "8");
    f->optByteWord[0]->click();

    Imposta(f->cmbWordIni, "99999");
    EXPECT_EQ(f->cmbWordIni->currentText(), "32768");
    f->cmbWordIni->lineEdit()->selectAll();
    f->cmbWordIni->lineEdit()->del();
    EXPECT_EQ(f->cmbWordIni->currentText(), "0");
    f->cmbWordIni->lineEdit()->selectAll();
    QTest::keyClicks(f->cmbWordIni->lineEdit(), "4x");
    EXPECT_EQ(f->cmbWordIni->currentText(), "4");

    // Settling on leaving a list: the first takes the nearer entry (the lower on a tie), the end the
    // index rounded half to even.
    struct Caso {
        const char* scritto;
        const char* inizio;
        const char* fine;
    };
    for (const Caso& c : {Caso{"8", "0", "0"}, Caso{"9", "16", "16"}, Caso{"24", "16", "32"}, Caso{"40", "32", "32"}}) {
        SCOPED_TRACE(c.scritto);
        Imposta(f->cmbWordIni, c.scritto);
        Lascia(f->cmbWordIni);
        EXPECT_EQ(f->cmbWordIni->currentText().toStdString(), c.inizio);
        Imposta(f->cmbWordFin, c.scritto);
        Lascia(f->cmbWordFin);
        EXPECT_EQ(f->cmbWordFin->currentText().toStdString(), c.fine);
    }

    // Keys typed are taken as typed, never filled out to a longer entry ("63" is not 6304).
    for (QComboBox* box : {f->cmbWordIni, f->cmbWordFin}) {
        box->lineEdit()->setFocus();
        box->lineEdit()->selectAll();
        QTest::keyClicks(box->lineEdit(), "63");
        EXPECT_EQ(box->currentText(), "63");
        Lascia(box);
        EXPECT_EQ(box->currentText(), "64");
    }

    f->cmbWordIni->setCurrentIndex(2);
    f->cmbWordFin->setCurrentIndex(1);
    f->cmdStart->click();
    EXPECT_EQ(Numeri(), std::vector<int>{711});
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(sim.frame().empty());
    f->cmdAnnulla->click();
    Chiuso();
}

// A model whose EEPROM is no whole number of 16-byte blocks: Start says so before the dump file is
// asked for, and the window stays as it was.
TEST_F(EEpromWindow, ASizeOfNoWholeBlocksIsRefusedBeforeTheFileIsAsked) {
    std::string cfg = test::ReadFileBytes(cartella / "Parvela.cfg");
    const auto dove = cfg.find("EEprom=32768");
    ASSERT_NE(dove, std::string::npos);
    cfg.replace(dove, 12, "EEprom=32760");
    test::WriteFileBytes(cartella / "Parvela.cfg", cfg);
    ASSERT_TRUE(main->caricaProgetto((cartella / "Progetti/text_nue780.vrl").string()));
    ASSERT_EQ(main->Documento().Documento().Terminale().ConfigurazioneTerminale.EEprom, "32760");
    messaggi.messaggi.clear();
    for (const char* voce : {"mnuLeggiEEprom", "mnuScriviEEprom"}) {
        SCOPED_TRACE(voce);
        auto* f = Apri(voce);
        ASSERT_NE(f, nullptr);
        bool chiesto = false;
        f->sceltaFile = [&](bool, const std::string&) {
            chiesto = true;
            return Dump().string();
        };
        f->cmbWordFin->setCurrentIndex(2);
        f->cmdStart->click();
        EXPECT_EQ(Numeri(), std::vector<int>{device::kMsgEEpromFuoriBlocchi}) << Ultimo();
        EXPECT_FALSE(chiesto);
        EXPECT_TRUE(f->isVisible());
        EXPECT_TRUE(f->cmdStart->isEnabled());
        EXPECT_TRUE(sim.frame().empty());
        EXPECT_FALSE(fs::exists(Dump()));
        messaggi.messaggi.clear();
        f->cmdAnnulla->click();
        Chiuso();
    }
}

// A read and a write end with their message, the port closed and the window gone; a refusal,
// silence and Cancel each end with theirs. Only the silence runs the clock: a time-out must not
// decide a case the simulator answers or the user cancels, however loaded the machine.
// While a transfer runs the status reads "Attendere prego....", and "Premere START" again after it.
TEST_F(EEpromWindow, TheStatusTellsTheUserToWaitWhileATransferRuns) {
    struct Spia : platform::MessageSink {
        QLabel* titolo = nullptr;
        std::string visto;
        platform::MessageSink* dopo = nullptr;
        int Mostra(const platform::Messaggio& m) override {
            if (titolo) visto = titolo->text().toStdString();
            return dopo->Mostra(m);
        }
    } spia;
    sim.impostaGuasti({.nakEEprom = 1});
    auto* f = Apri("mnuLeggiEEprom");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->lblTitolo->text().toStdString(), device::Testo(781));
    spia.titolo = f->lblTitolo;
    spia.dopo = platform::CurrentMessageSink();
    platform::InstallMessageSink(&spia);
    f->cmbWordFin->setCurrentIndex(2);
    f->cmdStart->click();
    platform::InstallMessageSink(spia.dopo);
    sim.impostaGuasti({});
    EXPECT_EQ(Ultimo().rfind("NAK !!", 0), 0u) << Ultimo();
    EXPECT_EQ(spia.visto, device::Testo(236));
    Chiuso();
}

TEST_F(EEpromWindow, TransfersEndWithTheirMessageAndAClosedPort) {
    std::vector<uint8_t> e(16384, 0);
    for (std::size_t i = 0; i < e.size(); ++i) e[i] = uint8_t(i * 7);
    sim.impostaEEprom(e);
    struct Caso {
        const char* nome;
        SimTerminale::Guasti g;
        bool annulla;
        std::string messaggio;
    };
    const Caso casi[] = {
        {"whole", {}, false, device::Testo(249)},
        {"refused", {.nakEEprom = 2}, false, "NAK !!"},
        {"silent", {.silenzio = true}, false, device::Testo(108)},
        {"cancelled", {.silenzio = true}, true, device::Testo(264)},
    };
    const std::function<int64_t()> fermo = [] { return int64_t{0}; };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        sim.impostaGuasti(c.g);
        sim.azzeraContatori();
        messaggi.messaggi.clear();
        const bool tace = c.g.silenzio && !c.annulla;
        platform::HiResTimer::Instance().SetCounterSource(tace ? std::function<int64_t()>{} : fermo);
        // Nothing answers a silent terminal however long it is given: its time-out may be short.
        device::Tempo::ImpostaScala(tace ? 0.02 : 0.5);
        fs::remove(Dump());
        auto* f = Apri("mnuLeggiEEprom");
        ASSERT_NE(f, nullptr);
        f->cmbWordIni->setCurrentIndex(0);
        f->cmbWordFin->setCurrentIndex(4);
        if (c.annulla) AnnullaQuandoVisibile<device::ui::frmEEprom>(main.get(), &device::ui::frmEEprom::cmdAnnulla, 200);
        f->cmdStart->click();
        EXPECT_EQ(Ultimo().rfind(c.messaggio, 0), 0u) << Ultimo();
        EXPECT_EQ(messaggi.messaggi.size(), 1u);
        EXPECT_EQ(fs::exists(Dump()), c.messaggio == device::Testo(249));
        Chiuso();
        platform::SerialLine libera;
        libera.setPortNumber(1);
        EXPECT_EQ(libera.open(), platform::SerialLine::Esito::Ok) << "the port was left open";
    }
    sim.impostaGuasti({});
    device::Tempo::ImpostaScala(0.5);
    platform::HiResTimer::Instance().SetCounterSource(fermo);

    // The whole read's dump goes back into a blank EEPROM.
    messaggi.messaggi.clear();
    auto* f = Apri("mnuLeggiEEprom");
    ASSERT_NE(f, nullptr);
    f->cmbWordFin->setCurrentIndex(4);
    f->cmdStart->click();
    ASSERT_EQ(Ultimo(), device::Testo(249));
    Chiuso();
    sim.impostaEEprom(std::vector<uint8_t>(16384, 0xFF));
    messaggi.messaggi.clear();
    f = Apri("mnuScriviEEprom");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle().toStdString(), device::Testo(764));
    // Three blocks of the dump: the bar follows the tenths of a percent shown before each.
    std::vector<int> barra;
    QObject::connect(f->PBar1, &QProgressBar::valueChanged, [&](int v) {
        if (v > 0) barra.push_back(v);
    });
    f->cmbWordFin->setCurrentIndex(3);
    f->cmdStart->click();
    EXPECT_EQ(Ultimo(), device::Testo(249));
    EXPECT_EQ(barra, (std::vector<int>{33, 66, 100}));
    Chiuso();
    const auto scritta = sim.eeprom();
    EXPECT_TRUE(std::equal(e.begin(), e.begin() + 48, scritta.begin()));
    EXPECT_EQ(scritta[48], 0xFF);
}

// The window closed while a read waits on a silent terminal, by the window system or by Esc, stops
// the read as Cancel does: its message, the dump as it was, the window gone and the port free.
TEST_F(EEpromWindow, ClosingTheWindowMidReadStopsItAndFreesThePort) {
    platform::HiResTimer::Instance().SetCounterSource([] { return int64_t{0}; });
    sim.impostaGuasti({.silenzio = true});
    test::WriteFileBytes(Dump(), "the user's old dump");
    const std::pair<const char*, std::function<void(device::ui::frmEEprom*)>> modi[] = {
        {"closed", [](device::ui::frmEEprom* f) { f->close(); }},
        {"Esc", [](device::ui::frmEEprom* f) { QTest::keyClick(f, Qt::Key_Escape); }},
    };
    for (const auto& [nome, chiudi] : modi) {
        SCOPED_TRACE(nome);
        messaggi.messaggi.clear();
        messaggi.risposte = {platform::Risposta::Yes};  // the old dump may be replaced
        auto* f = Apri("mnuLeggiEEprom");
        ASSERT_NE(f, nullptr);
        f->cmbWordFin->setCurrentIndex(4);
        auto* t = new QTimer(f);
        t->setInterval(100);
        QObject::connect(t, &QTimer::timeout, f, [f, t, &chiudi] {
            if (!f->InCorso()) return;
            t->stop();
            chiudi(f);
            // Still there until the read has stopped and said so.
            EXPECT_TRUE(f->isVisible());
        });
        t->start();
        f->cmdStart->click();
        EXPECT_EQ(Numeri(), (std::vector<int>{9473, 264}));
        EXPECT_EQ(test::ReadFileBytes(Dump()), "the user's old dump");
        Chiuso();
        platform::SerialLine libera;
        libera.setPortNumber(1);
        EXPECT_EQ(libera.open(), platform::SerialLine::Esito::Ok) << "the port was left open";
    }
    sim.impostaGuasti({});
}

namespace {

// The dump is the file the user chose, under its own name; one already there is replaced only when
// the user says so and by a whole dump; a range of no address reads nothing and replaces nothing.
TEST_F(EEpromWindow, TheDumpChosenIsTheFileWrittenAndReplacedOnlyWhenAskedAndWhole) {
    std::vector<uint8_t> e(16384, 0);
    for (std::size_t i = 0; i < e.size(); ++i) e[i] = uint8_t(i * 5);
    sim.impostaEEprom(e);
    platform::HiResTimer::Instance().SetCounterSource([] { return int64_t{0}; });
    device::Tempo::ImpostaScala(0.5);
    nomeDump = "backup.dat";
    auto leggi = [&](int inizio, int fine) {
        auto* f = Apri("mnuLeggiEEprom");
        ASSERT_NE(f, nullptr);
        f->cmbWordIni->setCurrentIndex(inizio);
        f->cmbWordFin->setCurrentIndex(fine);
        f->cmdStart->click();
    };
    ASSERT_NO_FATAL_FAILURE(leggi(0, 5));
    EXPECT_EQ(Numeri(), std::vector<int>{249});
    Chiuso();
    EXPECT_FALSE(fs::exists(cartella / "backup.txt"));
    const std::string intero = test::ReadFileBytes(Dump());
    EXPECT_NE(intero.find("BYTE 00079[dec]= 8B h\r\n\r\nEND"), std::string::npos);

    struct Caso {
        const char* nome;
        int inizio, fine;
        std::deque<int> risposte;
        std::vector<int> numeri;
        std::size_t richieste;
    };
    const Caso casi[] = {
        {"the question declined", 0, 2, {platform::Risposta::No}, {9473}, 0},
        {"first = end", 1, 1, {}, {904}, 0},
        {"first = end = 0", 0, 0, {}, {904}, 0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        messaggi.messaggi.clear();
        messaggi.risposte = c.risposte;
        const std::size_t prima = sim.frame().size();
        ASSERT_NO_FATAL_FAILURE(leggi(c.inizio, c.fine));
        EXPECT_EQ(Numeri(), c.numeri);
        EXPECT_EQ(sim.frame().size() - prima, c.richieste);
        EXPECT_EQ(test::ReadFileBytes(Dump()), intero);
        auto* f = main->findChild<device::ui::frmEEprom*>("frmEEprom");
        if (f && f->isVisible()) f->cmdAnnulla->click();
        Chiuso();
    }

    // Agreed to: the new dump replaces the old one whole.
    messaggi.messaggi.clear();
    messaggi.risposte = {platform::Risposta::Yes};
    ASSERT_NO_FATAL_FAILURE(leggi(1, 2));
    EXPECT_EQ(Numeri(), (std::vector<int>{9473, 249}));
    Chiuso();
    const std::string nuovo = test::ReadFileBytes(Dump());
    EXPECT_EQ(nuovo.find("BYTE 00000"), std::string::npos);
    EXPECT_NE(nuovo.find("BYTE 00031[dec]= 9B h\r\n\r\nEND"), std::string::npos);

    // The write reads the file chosen, not one named after it.
    sim.impostaEEprom(std::vector<uint8_t>(16384, 0xFF));
    messaggi.messaggi.clear();
    auto* f = Apri("mnuScriviEEprom");
    ASSERT_NE(f, nullptr);
    f->cmbWordIni->setCurrentIndex(1);
    f->cmbWordFin->setCurrentIndex(2);
    f->cmdStart->click();
    EXPECT_EQ(Numeri(), std::vector<int>{249});
    Chiuso();
    EXPECT_TRUE(std::equal(e.begin() + 16, e.begin() + 32, sim.eeprom().begin() + 16));
}

}  // namespace

// The dump dialog opens in the folder of the last dump (or import and export file), while it is
// there; else in the project's folder, never in the program folder.
TEST_F(EEpromWindow, TheDumpDialogStartsInTheLastFolderElseTheProjects) {
    sim.impostaEEprom(std::vector<uint8_t>(16384, 0));
    platform::HiResTimer::Instance().SetCounterSource([] { return int64_t{0}; });
    fs::create_directories(cartella / "Dump");
    nomeDump = "Dump/eeprom.txt";
    auto inizio = [&](const char* voce) {
        std::string visto;
        auto* f = Apri(voce);
        if (!f) return visto;
        f->sceltaFile = [&](bool, const std::string& c) {
            visto = c;
            return std::string();  // Cancel
        };
        f->cmdStart->click();
        f->cmdAnnulla->click();
        Chiuso();
        return visto;
    };
    // No ImpExp folder in the program folder: the project's.
    EXPECT_EQ(fs::path(inizio("mnuLeggiEEprom")), cartella / "Progetti");
    // A dump read into a folder of one's own: the next dialog, read or write, opens there.
    auto* f = Apri("mnuLeggiEEprom");
    ASSERT_NE(f, nullptr);
    f->cmbWordIni->setCurrentIndex(0);
    f->cmbWordFin->setCurrentIndex(1);
    f->cmdStart->click();
    Chiuso();
    ASSERT_TRUE(fs::exists(Dump()));
    EXPECT_EQ(fs::path(inizio("mnuScriviEEprom")), cartella / "Dump");
    // That folder gone: the project's again.
    fs::remove_all(cartella / "Dump");
    EXPECT_EQ(fs::path(inizio("mnuLeggiEEprom")), cartella / "Progetti");
}
