// The ladder editor window offscreen, opened from the main window over a real ladder project: edits
// through the mouse, the keys and the menus (the element dialogs answered by a fake set), undo and
// redo, and the program drawn in the editor saved, reopened and built.
#include <gtest/gtest.h>

#include <QAction>
#include <QFileDialog>
#include <QApplication>
#include <QLabel>
#include "common/ui/TestoUi.h"
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QCheckBox>
#include <QClipboard>
#include <QAbstractItemView>
#include <QComboBox>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <regex>

#include "common/OffsetLingua.h"
#include "common/StatoComune.h"
#include "compile/build/Compilazione.h"
#include "compile/build/LadderProgetto.h"
#include "device/Modem.h"
#include "device/Trasmissione.h"
#include "ladder/StatoLadder.h"
#include "common/Testo.h"
#include "ladder/EsportaLadder.h"
#include "ladder/FileLadder.h"
#include "ladder/Reti.h"
#include "ladder/UndoLadder.h"
#include "ladder/ui/DialoghiLadder.h"
#include "ladder/ui/DialoghiLadderQt.h"
#include "ladder/ui/GrigliaLadder.h"
#include "ladder/ui/frmPrincipale.h"
#include "ladder/ui/frmSubroutine.h"
#include "ladder/ui/frmTrova.h"
#include "platform/EventPump.h"
#include "platform/HiResTimer.h"
#include "platform/MessageSink.h"
#include "platform/ProgramFolder.h"
#include "platform/SettingsStore.h"
#include "docs/ui/frmGuida.h"
#include "project/Progetto.h"
#include "shell/StatoShell.h"
#include "app/ui/Composizione.h"
#include "support/Modali.h"
#include "shell/ui/MDIMain.h"
#include "project/ui/DocumentoQt.h"
#include "sim/SimTerminale.h"
#include "support/AllaFine.h"
#include "support/Attesa.h"
#include "support/TempFolder.h"
#include "support/DiscoPieno.h"
#include "shell/ui/FinestraEditor.h"

using namespace parvela;
namespace fs = std::filesystem;

namespace {

// The element dialogs: contacts take the next input, coils the next output, in the model's spelling.
struct FintiDialoghi : ladder::ui::DialoghiLadder {
    std::string sep = "_";
    int ingressi = 0, uscite = 0;
    bool ok = true;
    std::vector<std::string> aperti;
    static std::string Due(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }
    ladder::ui::SceltaInserimento InserimentoRigaColonnaNetwork(QWidget*, ladder::ui::ModoInserimento) override {
        aperti.push_back("insert");
        return {true, true};
    }
    std::function<void(progetto::DocumentoProgetto&)> durante;  // what else the dialog does (F4/F5)
    bool ContattoBobina(QWidget*, progetto::DocumentoProgetto& d, ladder::CNetwork&, ladder::CComponente& c) override {
        aperti.push_back("contact");
        if (durante) durante(d);
        if (!ok) return false;
        const bool bobina = c.Strumento == ladder::StrBobina || c.Strumento == ladder::StrBobinaNegata;
        c.Indirizzo = bobina ? "OUT" + sep + Due(++uscite % 8 + 1) : "INP" + sep + Due(++ingressi % 8 + 1);
        return true;
    }
    // A counter (or timer) with its symbol, preset and, for the counter, reset input 3.
    bool TimerContatore(QWidget*, progetto::DocumentoProgetto&, ladder::CNetwork&, ladder::CComponente& c) override {
        c.Indirizzo = (c.Strumento == ladder::StrTimer ? "TIM" : "CNT") + sep + "01";
        c.Dato1 = "PIECES";
        c.Dato2 = "100";
        if (c.Strumento == ladder::StrContatore) c.Dato3 = "INP" + sep + "03";
        return true;
    }
    // The network settings: the network masked (or unmasked) with a new end comment.
    bool ImpostazioniNetwork(QWidget*, ladder::CNetwork& n) override {
        aperti.push_back("network");
        n.Commentato = !n.Commentato;
        n.Commento = "END OF PRESS";
        return true;
    }
    // The print of the window on its own: what runs in its place.
    std::function<void()> stampa;
    void Stampa(QWidget*, progetto::DocumentoProgetto&) override {
        aperti.push_back("print");
        if (stampa) stampa();
    }
    // The real find window.
    void Trova(QWidget* padre, ladder::CProgetto& p, ladder::ui::FinestraLadder& f) override { veri.Trova(padre, p, f); }
    // The ladder file the open command takes, when a test gives one.
    std::optional<std::string> ladderScelto;
    std::optional<std::string> ScegliLadder(QWidget* padre, const fs::path& cartella) override {
        return ladderScelto ? ladderScelto : ladder::ui::DialoghiLadder::ScegliLadder(padre, cartella);
    }
    ladder::ui::DialoghiLadderQt veri;
};

class FinestraLadderTest : public ::testing::Test {
protected:
    void SetUp() override {
        shell::ResetStatoShell();
        catalogo::ResetTerminale();
        progetto::ResetProgetto();
        comune::ResetComune();
        ladder::ResetLadder();
        comune::ImpostaOffsetLingua(10000);
        const fs::path bin = PARVELA_BIN_DIR;
        for (const char* f : {"Parvela.cfg", "Parvela.ini", "First.txt", "Sys_Trv.zip"}) fs::copy_file(bin / f, cartella / f);
        test::LinkPictures(bin / "Pictures", cartella.path());
        platform::SetProgramFolder(cartella.path());
        platform::SetSettingsFile(cartella / "cfg/settings.ini");
        platform::InstallEventPump([] { QApplication::processEvents(); });
        platform::HiResTimer::Instance().SetScale(50);
        main = std::make_unique<shell::ui::MDIMain>();
        app::ui::Componi(*main);
        ladder::ui::ImpostaDialoghi(&dialoghi);  // after the program's own dialogs are installed
        ASSERT_TRUE(main->CaricaMDIMain(cartella.path(), {}));
        compile::Compilazione().cartellaStrumenti = PARVELA_BIN_DIR;
        fs::copy_file(fs::path(PARVELA_TEST_DATA) / "real/plc_ladder_hov610.vrl", file);
        ASSERT_TRUE(main->caricaProgetto(file.string()));
        dialoghi.sep = ladder::OpzioniDi(progetto::DocumentoAperto().Terminale()).interpretato ? "." : "_";
        messaggi.messaggi.clear();
    }
    void TearDown() override {
        main.reset();
        ladder::ui::ImpostaDialoghi(nullptr);
        compile::ResetCompilazione();
        ladder::ResetLadder();
        platform::HiResTimer::Instance().Reset();
        platform::InstallEventPump({});
        platform::SetSettingsFile({});
        platform::SetProgramFolder({});
        comune::ImpostaOffsetLingua(0);
    }

    ladder::ui::frmPrincipale* Apri() {
        main->Azione("mnuLadder")->trigger();
        ladder::ui::frmPrincipale* f = ladder::ui::FinestraLadderAperta();
        if (f) {
            f->resize(1100, 700);
            QApplication::processEvents();
        }
        return f;
    }
    ladder::CNetwork& Rete(ladder::ui::frmPrincipale* f) { return f->Editor().Network(); }
    void Tasto(ladder::ui::frmPrincipale* f, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(f->Griglia(), k, m);
    }
    QPoint Centro(ladder::ui::frmPrincipale* f, int x, int y) {
        auto* g = f->Griglia();
        return g->Angolo(y - f->Editor().origineY, x - f->Editor().origineX) +
               QPoint(ladder::ui::GrigliaLadder::kLarghezza / 2, ladder::ui::GrigliaLadder::kAltezza / 2);
    }
    // A network at the end: contact, negated contact and coil in series, all typed at the keys.
    void DisegnaNetwork(ladder::ui::frmPrincipale* f) {
        f->Azione("mnuInsNet")->trigger();
        Tasto(f, Qt::Key_A);
        Tasto(f, Qt::Key_Right);
        Tasto(f, Qt::Key_N);
        Tasto(f, Qt::Key_Right);
        Tasto(f, Qt::Key_U);
    }
    // The window shown and active, with its row-comment panel open; null when it does not come up.
    ladder::ui::frmPrincipale* ApriConCommenti() {
        main->show();
        ladder::ui::frmPrincipale* f = Apri();
        if (!f || !test::Attendi([f] { return QApplication::activeWindow() == f; })) return nullptr;
        if (!f->Azione("mnuShowCommenti")->isChecked()) f->Azione("mnuShowCommenti")->trigger();
        QTest::mouseClick(f->findChild<QPushButton*>("cmdShowHide"), Qt::LeftButton);
        return f;
    }
    // The window over the simulated terminal's memory, the network of DisegnaNetwork at its end,
    // input 2 set and input 3 clear.
    ladder::ui::frmPrincipale* ApriSulTerminale(sim::SimTerminale& sim) {
        sim.abilitaMemoria();
        platform::SaveSetting("Porte", "COM1", sim.percorso());
        comune::Comune().Impostazioni.COM = 1;
        comune::Comune().Impostazioni.BAUDRATE_ONLINE = 4;
        ladder::ui::frmPrincipale* f = Apri();
        if (!f) return nullptr;
        DisegnaNetwork(f);  // INP 02, negated INP 03, coil OUT 02
        sim.impostaParola(static_cast<uint16_t>(catalogo::CalcolaAreeMemoria(ladder::OpzioniDi(progetto::DocumentoAperto().Terminale()).interpretato).Ingressi), 0x0004);
        return f;
    }

    test::TempFolder cartella;
    fs::path file = cartella / "ladder.vrl";
    platform::RecordingMessageSink messaggi;
    FintiDialoghi dialoghi;
    std::unique_ptr<shell::ui::MDIMain> main;
};

using LadderWindowTest = FinestraLadderTest;

TEST_F(LadderWindowTest, InsertPlaceMaskUndoRedo) {
    EXPECT_TRUE(main->Azione("mnuLadder")->isEnabled());
    ladder::ui::frmPrincipale* f = Apri();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->Editor().Programma().Networks.size(), 3u);
    const int righe = Rete(f).Dimensione_Y;
    // F5 inserts a row at the cursor (row 0): what was row 0 is now row 1.
    const std::string primo = Rete(f).Componente(0, 0)->Indirizzo;
    Tasto(f, Qt::Key_F5);
    EXPECT_EQ(Rete(f).Dimensione_Y, righe + 1);
    EXPECT_EQ(Rete(f).Componente(0, 1)->Indirizzo, primo);
    EXPECT_EQ(Rete(f).Componente(0, 0)->BitMap, 1);
    // Contact by the tool bar and a click, coil by the key at the cursor.
    f->Azione("Toolbar2_2")->trigger();
    QTest::mouseClick(f->Griglia(), Qt::LeftButton, {}, Centro(f, 0, 0));
    EXPECT_EQ(Rete(f).Componente(0, 0)->Strumento, ladder::StrContattoAperto);
    f->ScegliStrumento(ladder::ToolSelezione);
    QTest::mouseClick(f->Griglia(), Qt::LeftButton, {}, Centro(f, 1, 0));
    Tasto(f, Qt::Key_U);
    EXPECT_EQ(Rete(f).Componente(1, 0)->Strumento, ladder::StrBobina);
    EXPECT_EQ(Rete(f).Componente(1, 0)->Indirizzo.substr(0, 3), "OUT");
    EXPECT_TRUE(Rete(f).Componente(0, 0)->Contact_Right);
    // A cancelled dialog leaves the cell as it was.
    dialoghi.ok = false;
    QTest::mouseClick(f->Griglia(), Qt::LeftButton, {}, Centro(f, 2, 0));
    Tasto(f, Qt::Key_A);
    EXPECT_EQ(Rete(f).Componente(2, 0)->BitMap, 1);
    dialoghi.ok = true;
    // Mask the contact (Shift+F5), undo and redo through the menu keys.
    QTest::mouseClick(f->Griglia(), Qt::LeftButton, {}, Centro(f, 0, 0));
    f->Azione("mnuCommenta_Istruzione")->trigger();
    EXPECT_TRUE(Rete(f).Componente(0, 0)->Commentato);
    EXPECT_TRUE(main->Documento().Documento().Modificato());
    ASSERT_TRUE(f->Azione("mnuAnnulla")->isEnabled());
    f->Azione("mnuAnnulla")->trigger();
    EXPECT_FALSE(Rete(f).Componente(0, 0)->Commentato);
    EXPECT_TRUE(f->Azione("mnuRipeti")->isEnabled());
    f->Azione("mnuAnnulla")->trigger();  // the cancelled contact's pair
    f->Azione("mnuAnnulla")->trigger();  // the coil
    EXPECT_EQ(Rete(f).Componente(1, 0)->BitMap, 1);
    EXPECT_EQ(Rete(f).Componente(0, 0)->Strumento, ladder::StrContattoAperto);
    f->Azione("mnuRipeti")->trigger();
    f->Azione("mnuRipeti")->trigger();
    f->Azione("mnuRipeti")->trigger();
    EXPECT_EQ(Rete(f).Componente(1, 0)->Strumento, ladder::StrBobina);
    EXPECT_TRUE(Rete(f).Componente(0, 0)->Commentato);
    EXPECT_FALSE(f->Azione("mnuRipeti")->isEnabled());
    // The undo ring's files are in the program folder.
    EXPECT_TRUE(fs::exists(cartella / "Roll-Back" / "TmpUndo0.lad"));
    EXPECT_TRUE(messaggi.messaggi.empty()) << messaggi.messaggi.front().testo;
}

// Closed and opened again, the window starts as loaded anew: the last opening's edits stay in the
// program but are no steps to undo, the clipboard is empty, the selection tool is in hand, and the
// next edit's pair is written from the ring's first file.
TEST_F(LadderWindowTest, AReopenedWindowHasNothingToUndo) {
    ladder::ui::frmPrincipale* f = Apri();
    ASSERT_NE(f, nullptr);
    Tasto(f, Qt::Key_F5);
    Tasto(f, Qt::Key_F5);
    f->Azione("mnuCopiaNetwork")->trigger();
    ASSERT_TRUE(f->Editor().appunti.network.has_value());
    const ladder::CNetwork fatto = Rete(f);
    f->Azione("Toolbar2_3")->trigger();
    ASSERT_TRUE(f->Azione("mnuAnnulla")->isEnabled());
    f->Azione("mnuAnnulla")->trigger();
    ASSERT_TRUE(f->Azione("mnuRipeti")->isEnabled());
    f->Azione("mnuRipeti")->trigger();
    messaggi.risposte = {platform::Risposta::Yes};
    f->close();
    ASSERT_FALSE(f->isVisible());
    ASSERT_EQ(Apri(), f);
    EXPECT_FALSE(f->Azione("mnuAnnulla")->isEnabled());
    EXPECT_FALSE(f->Azione("mnuRipeti")->isEnabled());
    EXPECT_EQ(f->Editor().strumentoSelezionato, ladder::ToolSelezione);
    EXPECT_TRUE(f->Azione("Toolbar2_1")->isChecked());
    EXPECT_FALSE(f->Editor().appunti.network.has_value());
    Tasto(f, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Rete(f).Dimensione_Y, fatto.Dimensione_Y) << "an undo reached back into the last opening";
    EXPECT_EQ(f->Editor().undo.Indice(), 0);
    EXPECT_EQ(Rete(f).Nome, fatto.Nome);
    Tasto(f, Qt::Key_F6);
    f->Editor().undo.Attendi();
    EXPECT_EQ(f->Editor().undo.Indice(), 1);
    ladder::LettoreLad prima;
    const std::string testo = comune::LeggiFile(cartella / "Roll-Back" / "TmpUndo0.lad", comune::TipoFileEsterno::Ladder);
    EXPECT_FALSE(prima.AnalizzaFile(testo, false)) << "a snapshot of the shown network";
    ASSERT_NE(prima.NetworkCaricato(), nullptr);
    EXPECT_EQ(prima.NetworkCaricato()->Dimensione_Y, fatto.Dimensione_Y);
    f->Azione("mnuAnnulla")->trigger();
    EXPECT_EQ(Rete(f).Dimensione_Y, fatto.Dimensione_Y);
    EXPECT_FALSE(f->Azione("mnuAnnulla")->isEnabled());
}

// An edit whose snapshots the full disk refused (writes past a file-size limit fail as on a full
// disk): Undo says that the step cannot be undone and why, and leaves the program as it is.
TEST_F(LadderWindowTest, UndoOfAnEditTheDiskDidNotSnapshotSaysSo) {
    ladder::ui::frmPrincipale* f = Apri();
    ASSERT_NE(f, nullptr);
    Tasto(f, Qt::Key_A);
    f->Editor().undo.Attendi();
    parvela::test::DiscoPieno pieno(8);
    ASSERT_TRUE(pieno.Attivo());
    QTest::mouseClick(f->Griglia(), Qt::LeftButton, {}, Centro(f, 1, 0));
    Tasto(f, Qt::Key_A);
    f->Editor().undo.Attendi();
    pieno.Togli();
    const std::string dopo = ladder::AnelloUndo::TestoProgramma(f->Editor().Programma(), "-");
    messaggi.messaggi.clear();
    ASSERT_TRUE(f->Azione("mnuAnnulla")->isEnabled());
    f->Azione("mnuAnnulla")->trigger();
    EXPECT_EQ(messaggi.Numeri(), (std::vector<int>{9690, 9691}));
    EXPECT_EQ(ladder::AnelloUndo::TestoProgramma(f->Editor().Programma(), "-"), dopo);
}

// Every change of the program reaches the project's document as an edit of its PLC part. A save
// clears the mark; an undo or a redo after it changes the program again and marks it again, while a
// cancelled dialog or a redo with nothing left to redo marks nothing.
TEST_F(LadderWindowTest, ProgramEditsMarkTheProjectThroughTheDocument) {
    ladder::ui::frmPrincipale* f = Apri();
    ASSERT_NE(f, nullptr);
    progetto::DocumentoProgetto& doc = main->Documento().Documento();
    ASSERT_FALSE(doc.Modificato());
    unsigned parti = 0;
    const int chiave = doc.Ascolta([&parti](unsigned q) { parti |= q; });
    auto salva = [&] {
        f->Azione("mnuSalva")->trigger();
        parti = 0;
        return !doc.Modificato();
    };
    dialoghi.ok = false;
    Tasto(f, Qt::Key_A);
    EXPECT_FALSE(doc.Modificato());
    EXPECT_EQ(parti, 0u);
    dialoghi.ok = true;
    Tasto(f, Qt::Key_A);
    EXPECT_TRUE(doc.Modificato());
    EXPECT_EQ(parti, unsigned(progetto::PartePlc | progetto::ParteModificato));
    ASSERT_TRUE(salva());
    f->Azione("mnuAnnulla")->trigger();
    EXPECT_TRUE(doc.Modificato()) << "undo after a save";
    ASSERT_TRUE(salva());
    f->Azione("mnuRipeti")->trigger();
    EXPECT_TRUE(doc.Modificato()) << "redo after a save";
    ASSERT_TRUE(salva());
    f->Editor().ComandoUtenteLadder(ladder::ComandiLadder::CmdRipeti);
    EXPECT_FALSE(doc.Modificato()) << "nothing left to redo";
    EXPECT_EQ(parti, 0u);
    doc.Smetti(chiave);
    EXPECT_TRUE(messaggi.messaggi.empty()) << messaggi.messaggi.front().testo;
}

// While a build holds the project, keys, commands and undo change nothing of the ladder and each
// says so once; a copy changes nothing and marks nothing; a placed contact marks the project and
// survives save and reopen.
TEST_F(LadderWindowTest, EditsAreRefusedUnderABuildAndMarkOnlyWhatChanged) {
    using namespace ladder::ComandiLadder;
    ladder::ui::frmPrincipale* f = Apri();
    ASSERT_NE(f, nullptr);
    progetto::DocumentoProgetto& doc = main->Documento().Documento();
    ASSERT_FALSE(doc.Modificato());
    const ladder::CProgetto prima = f->Editor().Programma();
    {
        platform::OperazioneLunga build;
        const std::vector<std::function<void()>> azioni = {
            [&] { Tasto(f, Qt::Key_A); },
            [&] { f->Azione("mnuInsNet")->trigger(); },
            [&] { EXPECT_TRUE(f->Editor().ComandoUtenteLadder(CmdInsRighe)); },
            [&] { EXPECT_TRUE(f->Editor().ComandoUtenteLadder(CmdAnnulla)); },
            [&] { EXPECT_TRUE(f->Editor().ComandoUtenteLadder(CmdCommenta)); },
        };
        for (size_t i = 0; i < azioni.size(); ++i) {
            SCOPED_TRACE(i);
            azioni[i]();
            QCoreApplication::processEvents();  // the action is over
            EXPECT_EQ(messaggi.Numeri(), std::vector<int>(i + 1, ladder::kMsgProgettoFermo));
        }
        EXPECT_TRUE(f->Editor().Programma() == prima);
        EXPECT_FALSE(doc.Modificato());
    }
    ASSERT_EQ(messaggi.messaggi.size(), 5u);
    EXPECT_EQ(messaggi.messaggi[0].titolo, "Ladder");
    messaggi.messaggi.clear();
    for (int16_t id : {CmdCopia, CmdCopiaNetwork}) f->Editor().ComandoUtenteLadder(id);
    EXPECT_FALSE(doc.Modificato());
    EXPECT_TRUE(f->Editor().Programma() == prima);
    // Nor by the menus, their keys or a copy of a selected rectangle.
    f->Azione("mnuCopia")->trigger();
    f->Azione("mnuCopiaNetwork")->trigger();
    Tasto(f, Qt::Key_C, Qt::ControlModifier);
    Tasto(f, Qt::Key_P, Qt::ControlModifier);
    f->Editor().ClicDestro(0, 0);
    f->Editor().ClicDestro(2, 1);
    ASSERT_TRUE(f->Editor().selezione.visibile);
    Tasto(f, Qt::Key_C, Qt::ControlModifier);
    EXPECT_FALSE(f->Editor().selezione.visibile);
    EXPECT_FALSE(doc.Modificato());
    EXPECT_TRUE(f->Editor().Programma() == prima);

    const auto [x, y] = f->Editor().Cursore();
    const std::string rete = Rete(f).Nome;
    Tasto(f, Qt::Key_A);
    ASSERT_TRUE(doc.Modificato());
    const ladder::CComponente posato = *Rete(f).Componente(x, y);
    ASSERT_EQ(posato.Strumento, ladder::StrContattoAperto);
    f->Azione("mnuSalva")->trigger();
    ASSERT_FALSE(doc.Modificato());
    ASSERT_TRUE(main->caricaProgetto(file.string()));
    f = Apri();
    ASSERT_NE(f, nullptr);
    const ladder::CNetwork* riaperta = nullptr;
    for (const ladder::CNetwork& n : f->Editor().Programma().Networks)
        if (n.Nome == rete) riaperta = &n;
    ASSERT_NE(riaperta, nullptr);
    ASSERT_NE(riaperta->Componente(x, y), nullptr);
    EXPECT_EQ(riaperta->Componente(x, y)->Strumento, ladder::StrContattoAperto);
    EXPECT_EQ(riaperta->Componente(x, y)->Indirizzo, posato.Indirizzo);
    EXPECT_FALSE(doc.Modificato());
    EXPECT_TRUE(messaggi.messaggi.empty()) << messaggi.messaggi.front().testo;
}

// The save offered before another project opens writes the program as the editor holds it, as
// every save does.
TEST_F(LadderWindowTest, TheSaveBeforeAnOpeningKeepsTheProgramEdits) {
    ladder::ui::frmPrincipale* f = Apri();
    ASSERT_NE(f, nullptr);
    const auto [x, y] = f->Editor().Cursore();
    const std::string rete = Rete(f).Nome;
    Tasto(f, Qt::Key_A);
    ASSERT_TRUE(main->Documento().Documento().Modificato());
    const ladder::CComponente posato = *Rete(f).Componente(x, y);
    messaggi.risposte = {platform::Risposta::Yes};  // save now
    test::AllaProssimaModale([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });  // then open nothing
    main->Azione("mnuApri")->trigger();
    ASSERT_EQ(messaggi.messaggi.size(), 1u);  // the question only
    EXPECT_FALSE(main->Documento().Documento().Modificato());
    messaggi.messaggi.clear();
    ASSERT_TRUE(main->caricaProgetto(file.string()));
    const ladder::CNetwork* riaperta = nullptr;
    for (const ladder::CNetwork& n : ladder::Ladder().ProgettoCorrente.Networks)
        if (n.Nome == rete) riaperta = &n;
    ASSERT_NE(riaperta, nullptr);
    ASSERT_NE(riaperta->Componente(x, y), nullptr);
    EXPECT_EQ(riaperta->Componente(x, y)->Strumento, ladder::StrContattoAperto);
    EXPECT_EQ(riaperta->Componente(x, y)->Indirizzo, posato.Indirizzo);
    EXPECT_TRUE(messaggi.messaggi.empty()) << messaggi.messaggi.front().testo;
}

// The clipboard lives as long as the window, which another project closes: what was copied in one
// project, whose terminal may differ, is no paste in the next. A paste there changes nothing.
TEST_F(LadderWindowTest, AnotherProjectOpensWithAnEmptyClipboard) {
    using namespace ladder::ComandiLadder;
    ladder::ui::frmPrincipale* f = Apri();
    ASSERT_NE(f, nullptr);
    ASSERT_NE(Rete(f).Componente(0, 0)->BitMap, 1);
    f->Editor().ComandoUtenteLadder(CmdCopia);
    f->Editor().ComandoUtenteLadder(CmdCopiaNetwork);
    ASSERT_TRUE(f->Editor().appunti.cella && f->Editor().appunti.network);
    ASSERT_TRUE(main->caricaProgetto(file.string()));
    f = Apri();
    ASSERT_NE(f, nullptr);
    f->Editor().ComandoUtenteLadder(CmdLastNet);
    const std::string prima = ladder::AnelloUndo::TestoProgramma(f->Editor().Programma(), "-");
    f->Editor().PortaCursore(Rete(f).Dimensione_X - 1, 0);
    for (int16_t id : {CmdIncollaNetwork, CmdIncolla}) f->Editor().ComandoUtenteLadder(id);
    EXPECT_EQ(ladder::AnelloUndo::TestoProgramma(f->Editor().Programma(), "-"), prima);
    EXPECT_FALSE(f->Editor().appunti.cella || f->Editor().appunti.network || !f->Editor().appunti.celle.empty());
    EXPECT_TRUE(messaggi.messaggi.empty()) << messaggi.messaggi.front().testo;
}

// A save of the project, from the window's own menu or the main window's, names its file in the
// window's title, which stays through a change of the interface language; another project opened
// gives the plain title back.
TEST_F(LadderWindowTest, ASaveNamesTheProjectInTheTitleUntilAnotherProjectOpens) {
    ladder::ui::frmPrincipale* f = Apri();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->windowTitle(), "Ladder");
    f->Azione("mnuSalva")->trigger();
    const QString titolo = "Ladder - " + QString::fromStdString(file.string());
    EXPECT_EQ(f->windowTitle(), titolo);
    f->ChangeLangLadder();
    EXPECT_EQ(f->windowTitle(), titolo);
    const fs::path altro = cartella / "altro.vrl";
    test::AllaProssimaModale([&](QWidget* w) { test::ScegliFile(w, altro); });
    main->Azione("mnuSalvaConNome")->trigger();
    ASSERT_EQ(main->Documento().Modello().Flag.PercorsoProgetto, altro.string());
    EXPECT_EQ(f->windowTitle(), "Ladder - " + QString::fromStdString(altro.string()));
    ASSERT_TRUE(main->caricaProgetto(file.string()));
    f = Apri();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), "Ladder");
}

// A symbol written from a contact's dialog reaches the cells of other networks: the undo of that
// contact gives the whole program back as it was, and the redo as the dialog left it.
TEST_F(LadderWindowTest, ASymbolWrittenInADialogIsUndoneInEveryNetwork) {
    ladder::ui::frmPrincipale* f = Apri();
    ASSERT_NE(f, nullptr);
    ladder::StatoLadder& stato = ladder::LadderDi(main->Documento().Documento());
    // An operand of a contact of another network than the one shown, and its entry in the table.
    const ladder::CComponente* altro = nullptr;
    for (const ladder::CNetwork& n : f->Editor().Programma().Networks)
        for (const auto& c : n.Componenti())
            if (&n != &Rete(f) && !altro && c->Strumento == ladder::StrContattoAperto) altro = c.get();
    ASSERT_NE(altro, nullptr);
    const std::string operando = altro->Indirizzo;
    ladder::RecordSimbolo* voce = nullptr;
    for (ladder::RecordSimbolo& r : stato.TabellaSimboli)
        if (comune::UgualiSenzaMaiuscole(r.Indirizzo, operando)) voce = &r;
    ASSERT_NE(voce, nullptr);
    const std::string prima = ladder::AnelloUndo::TestoProgramma(f->Editor().Programma(), "-");
    dialoghi.durante = [&](progetto::DocumentoProgetto& d) {
        ladder::SalvaSimboliPrecedenti(stato);
        voce->Simbolico = "CARRIED";
        ladder::PropagaSimboli(d);
    };
    f->Editor().PortaCursore(Rete(f).Dimensione_X - 1, 0);
    Tasto(f, Qt::Key_A);
    dialoghi.durante = nullptr;
    ASSERT_EQ(altro->Dato1, "CARRIED");
    const std::string dopo = ladder::AnelloUndo::TestoProgramma(f->Editor().Programma(), "-");
    f->Azione("mnuAnnulla")->trigger();
    EXPECT_EQ(ladder::AnelloUndo::TestoProgramma(f->Editor().Programma(), "-"), prima);
    f->Azione("mnuRipeti")->trigger();
    EXPECT_EQ(ladder::AnelloUndo::TestoProgramma(f->Editor().Programma(), "-"), dopo);
    EXPECT_TRUE(messaggi.messaggi.empty()) << messaggi.messaggi.front().testo;
}

// A network copied in one program and pasted into another opened in the window brings the symbol
// its contact's operand has there: the paste marks the project, and the symbol is saved with it,
// read back when it opens and carried into the build's list.
TEST_F(LadderWindowTest, APastedNetworksSymbolIsSavedReopenedAndBuilt) {
    ladder::ui::frmPrincipale* f = Apri();
    ASSERT_NE(f, nullptr);
    progetto::DocumentoProgetto& doc = main->Documento().Documento();
    ladder::StatoLadder& stato = ladder::LadderDi(doc);
    auto voce = [&stato](const std::string& indirizzo) -> ladder::RecordSimbolo* {
        for (ladder::RecordSimbolo& r : stato.TabellaSimboli)
            if (comune::UgualiSenzaMaiuscole(r.Indirizzo, indirizzo)) return &r;
        return nullptr;
    };
    // The other program: the project's as it is, its contact's operand without a symbol.
    const std::string operando = "INP" + dialoghi.sep + FintiDialoghi::Due((dialoghi.ingressi + 1) % 8 + 1);
    ASSERT_NE(voce(operando), nullptr);
    voce(operando)->Simbolico.clear();
    voce(operando)->Commento.clear();
    const fs::path altro = cartella / "altro.lad";
    ASSERT_TRUE(ladder::SalvaProgettoLadder(stato, altro));

    // In this one it has a symbol; the network drawn with it is copied.
    *voce(operando) = {voce(operando)->Indirizzo, "PASTED", "from the copy"};
    DisegnaNetwork(f);
    ASSERT_EQ(Rete(f).Componente(0, 0)->Indirizzo, operando);
    f->Azione("mnuCopiaNetwork")->trigger();
    messaggi.risposte = {platform::Risposta::Yes};
    dialoghi.ladderScelto = altro.string();
    f->Azione("mnuApri")->trigger();
    dialoghi.ladderScelto.reset();
    ASSERT_EQ(voce(operando)->Simbolico, "");
    f->Azione("mnuInsNet")->trigger();
    const std::string rete = Rete(f).Nome;
    messaggi.messaggi.clear();
    f->Azione("mnuIncollaNetwork")->trigger();
    EXPECT_TRUE(messaggi.messaggi.empty()) << messaggi.messaggi.front().testo;
    EXPECT_EQ(voce(operando)->Simbolico, "PASTED");
    EXPECT_EQ(voce(operando)->Commento, "from the copy");
    EXPECT_EQ(Rete(f).Componente(0, 0)->Dato1, "PASTED");
    EXPECT_TRUE(doc.Modificato());

    f->Azione("mnuSalva")->trigger();
    ASSERT_TRUE(messaggi.messaggi.empty()) << messaggi.messaggi.front().testo;
    ASSERT_TRUE(main->caricaProgetto(file.string()));
    f = Apri();
    ASSERT_NE(f, nullptr);
    ASSERT_NE(voce(operando), nullptr);
    EXPECT_EQ(voce(operando)->Simbolico, "PASTED");
    EXPECT_EQ(voce(operando)->Commento, "from the copy");
    const ladder::CProgetto& p = f->Editor().Programma();
    const int i = ladder::IndiceNome(p, rete);
    ASSERT_GE(i, 0);
    EXPECT_EQ(p.Networks[size_t(i)].Componente(0, 0)->Dato1, "PASTED");
    QTest::keyClick(f->Griglia(), Qt::Key_F6, Qt::ControlModifier);
    ASSERT_EQ(messaggi.Numeri(), std::vector<int>{249}) << messaggi.messaggi.front().testo;
    const std::string plc = test::ReadFileBytes(cartella / "Plc.plc");
    EXPECT_NE(plc.find(comune::Maiuscolo(operando) + "       ;;; PASTED\r\n"), std::string::npos) << plc;
}

TEST_F(LadderWindowTest, DrawnSavedReopenedAndCompiled) {
    ladder::ui::frmPrincipale* f = Apri();
    ASSERT_NE(f, nullptr);
    for (int i = 0; i < 10; ++i) DisegnaNetwork(f);
    ASSERT_EQ(f->Editor().Programma().Networks.size(), 13u);
    f->Azione("mnuSalva")->trigger();
    ASSERT_TRUE(messaggi.messaggi.empty()) << messaggi.messaggi.front().testo;
    EXPECT_FALSE(main->Documento().Documento().Modificato());

    ASSERT_TRUE(main->caricaProgetto(file.string()));
    f = Apri();
    ASSERT_NE(f, nullptr);
    const ladder::CProgetto& p = f->Editor().Programma();
    ASSERT_EQ(p.Networks.size(), 13u);
    const ladder::CNetwork* ultimo = p.InOrdine().back();
    EXPECT_EQ(ultimo->Componente(2, 0)->Strumento, ladder::StrBobina);
    EXPECT_EQ(ultimo->Componente(1, 0)->Strumento, ladder::StrContattoChiuso);

    const fs::path plc = cartella / "Plc.plc";
    QTest::keyClick(f->Griglia(), Qt::Key_F6, Qt::ControlModifier);
    ASSERT_EQ(messaggi.Numeri(), std::vector<int>{249}) << messaggi.messaggi.front().testo;  // success is said
    messaggi.messaggi.clear();
    ASSERT_TRUE(fs::exists(plc));
    const fs::path immagine = fs::path(compile::Compilazione().CartellaModello) / "plc.s20";
    EXPECT_TRUE(fs::exists(immagine)) << test::ReadFileBytes(fs::path(compile::Compilazione().CartellaModello) / "go.log");

    // A contact whose right side leads nowhere: reported with network, row and column; no image.
    fs::remove(immagine);
    f->Azione("mnuInsNet")->trigger();
    Tasto(f, Qt::Key_Down);
    Tasto(f, Qt::Key_F6);  // a second row
    Tasto(f, Qt::Key_Up);
    Tasto(f, Qt::Key_Right);
    Tasto(f, Qt::Key_Right);
    Tasto(f, Qt::Key_A);  // at column 2 of row 0, nothing on its left
    const std::string nome = Rete(f).Nome;
    f->Azione("mnuCompila")->trigger();
    ASSERT_FALSE(messaggi.messaggi.empty());
    const std::vector<int> numeri = messaggi.Numeri();
    EXPECT_EQ(std::count(numeri.begin(), numeri.end(), 249), 0) << "a failure is no success";
    const std::string& testo = messaggi.messaggi.front().testo;
    EXPECT_NE(testo.find(nome), std::string::npos) << testo;
    EXPECT_NE(testo.find("Row : 0"), std::string::npos) << testo;
    EXPECT_NE(testo.find(": 2"), std::string::npos) << testo;
    EXPECT_FALSE(fs::exists(plc));
    EXPECT_FALSE(fs::exists(immagine));
}

// A link down copied and pasted at the keys onto a contact links it as the wire key does; the
// contact keeps its operand through the save and the reopening.
TEST_F(LadderWindowTest, APastedLinkDownKeepsTheContactItIsPastedOn) {
    ladder::ui::frmPrincipale* f = Apri();
    ASSERT_NE(f, nullptr);
    DisegnaNetwork(f);  // INP, negated INP, coil on row 0
    Tasto(f, Qt::Key_F6);  // a row to link down to
    const std::string operando = Rete(f).Componente(1, 0)->Indirizzo;
    ASSERT_FALSE(operando.empty());
    Tasto(f, Qt::Key_Right);  // column 3, beside the coil
    Tasto(f, Qt::Key_I);
    ASSERT_EQ(Rete(f).Componente(3, 0)->Strumento, ladder::StrFiloVerticale);
    f->Azione("mnuCopia")->trigger();
    for (int i = 0; i < 2; ++i) Tasto(f, Qt::Key_Left);
    f->Azione("mnuIncolla")->trigger();
    const ladder::CComponente& c = *Rete(f).Componente(1, 0);
    EXPECT_EQ(c.Strumento, ladder::StrContattoChiuso);
    EXPECT_EQ(c.Indirizzo, operando);
    EXPECT_TRUE(c.Contact_Bottom);
    f->Azione("mnuSalva")->trigger();
    ASSERT_TRUE(messaggi.messaggi.empty()) << messaggi.messaggi.front().testo;
    ASSERT_TRUE(main->caricaProgetto(file.string()));
    f = Apri();
    ASSERT_NE(f, nullptr);
    const ladder::CComponente* letto = f->Editor().Programma().InOrdine().back()->Componente(1, 0);
    ASSERT_NE(letto, nullptr);
    EXPECT_EQ(letto->Indirizzo, operando);
    EXPECT_TRUE(letto->Contact_Bottom);
}

TEST_F(LadderWindowTest, OnLineColoursWhatTheTerminalReports) {
    sim::SimTerminale sim;
    ladder::ui::frmPrincipale* f = ApriSulTerminale(sim);  // the outputs all clear
    ASSERT_NE(f, nullptr);
    auto immagine = [&](int strumento) {
        for (int x = 0; x < Rete(f).Dimensione_X; ++x)
            if (const ladder::CComponente* c = Rete(f).Componente(x, 0); c && c->Strumento == strumento) {
                const ladder::EsitoOnline* e = f->Griglia()->online(c->Coord_X, c->Coord_Y);
                return e ? e->immagine : -1;
            }
        return -2;
    };
    f->Azione("mnuOnline")->trigger();
    ASSERT_TRUE(f->Online());
    EXPECT_FALSE(f->Azione("Toolbar2_2")->isEnabled());
    ATTENDI_UGUALE(immagine(ladder::StrContattoAperto), 1);
    EXPECT_EQ(immagine(ladder::StrContattoChiuso), 1);  // a clear input closes a negated contact
    EXPECT_EQ(immagine(ladder::StrBobina), 2);
    EXPECT_EQ(f->Monitor()->TestoLink(), "ONLINE OK!");
    // Edits are refused on line.
    auto celle = [&] {
        std::vector<std::pair<int, std::string>> v;
        for (int x = 0; x < Rete(f).Dimensione_X; ++x)
            if (const ladder::CComponente* c = Rete(f).Componente(x, 0)) v.emplace_back(c->Strumento, c->Indirizzo);
        return v;
    };
    const auto prima = celle();
    Tasto(f, Qt::Key_Delete);
    Tasto(f, Qt::Key_A);
    EXPECT_EQ(celle(), prima);

    // The terminal falls silent: the link says so and the cells go back to their plain pictures.
    sim.impostaGuastiMemoria({.silenzio = true});
    // The monitor's own time-outs and retries come first: on a starved machine they take longer than
    // the usual wait.
    ASSERT_TRUE(test::Attendi(
        [&] { return f->Monitor()->TestoLink() == "ONLINE ERROR!" && immagine(ladder::StrContattoAperto) == 0; }, 30000));
    // It answers again: once the unanswered read's late reply can no longer come, the passes go on.
    sim.impostaGuastiMemoria({});
    ASSERT_TRUE(test::Attendi(
        [&] { return f->Monitor()->TestoLink() == "ONLINE OK!" && immagine(ladder::StrContattoAperto) == 1; }, 30000));

    f->Azione("mnuOnline")->trigger();
    EXPECT_FALSE(f->Online());
    EXPECT_FALSE(f->PortaLadder().isOpen());
    EXPECT_TRUE(f->Azione("Toolbar2_2")->isEnabled());
    EXPECT_EQ(immagine(ladder::StrContattoAperto), -1);
}

// A service command run beside the on-line mode finds its port in use: said to be held by the ladder
// window's on-line mode, which the user can leave, not by another program.
TEST_F(LadderWindowTest, ACommandThatFindsTheOnLinePortInUseNamesTheLadderWindow) {
    sim::SimTerminale sim;
    ladder::ui::frmPrincipale* f = ApriSulTerminale(sim);
    ASSERT_NE(f, nullptr);
    f->Azione("mnuOnline")->trigger();
    ASSERT_TRUE(f->Online());
    ASSERT_TRUE(f->PortaLadder().isOpen());
    messaggi.messaggi.clear();
    main->Operazioni().terminale.inviaDataOra();
    const auto m = std::find_if(messaggi.messaggi.begin(), messaggi.messaggi.end(),
                                [](const platform::Messaggio& x) { return x.testo.find("COM 1") != std::string::npos; });
    ASSERT_NE(m, messaggi.messaggi.end());
    EXPECT_NE(m->testo.find(comune::TestoLingua(9632)), std::string::npos) << m->testo;
    EXPECT_EQ(m->testo.find("another program"), std::string::npos) << m->testo;
    EXPECT_TRUE(f->Online());
    f->Azione("mnuOnline")->trigger();
    EXPECT_FALSE(f->Online());
}

// A translation that fails in a network whose name another network shares shows the failing one,
// not the first of that name.
TEST_F(LadderWindowTest, AFailedTranslationShowsTheFailingNetworkWhereNamesRepeat) {
    ladder::ui::frmPrincipale* f = Apri();
    ASSERT_NE(f, nullptr);
    auto& reti = ladder::Ladder().ProgettoCorrente.Networks;
    ASSERT_GE(reti.size(), 3u);
    const auto alla = [&](int32_t p) {
        return std::find_if(reti.begin(), reti.end(), [p](const ladder::CNetwork& n) { return n.Posizione == p; });
    };
    // A later network with a cell to break takes the first one's name.
    int32_t ultima = static_cast<int32_t>(reti.size()) - 1;
    ladder::CComponente* c = nullptr;
    for (; ultima > 0 && !c; --ultima)
        for (const auto& cella : alla(ultima)->Componenti())
            if (cella && cella->Strumento != ladder::StrFunzione && cella->Strumento != ladder::StrVuoto && !cella->Commentato)
                c = cella.get();
    ASSERT_NE(c, nullptr);
    ladder::CNetwork& rotta = *alla(++ultima);
    rotta.Nome = alla(0)->Nome;
    rotta.Commentato = false;
    c->Contact_Bottom = true;  // a wire down to no cell that takes it
    if (ladder::CComponente* sotto = rotta.Componente(c->Coord_X, c->Coord_Y + 1)) sotto->Contact_Top = false;
    ASSERT_TRUE(f->ApriNetworkPosizione(0));
    messaggi.messaggi.clear();
    f->Azione("mnuOnline")->trigger();
    EXPECT_FALSE(f->Online());
    ASSERT_EQ(messaggi.messaggi.size(), 1u);
    EXPECT_EQ(Rete(f).Posizione, ultima);
}

// The states read for one network belong to its cells only: another network shown in their place
// is drawn plain until its own pass is in, never with the cells of the same place in the one before.
TEST_F(LadderWindowTest, OnLineStatesStayWithTheNetworkTheyWereReadFor) {
    sim::SimTerminale sim;
    ladder::ui::frmPrincipale* f = ApriSulTerminale(sim);
    ASSERT_NE(f, nullptr);
    const int32_t letta = Rete(f).Posizione;
    auto esito = [&](int x, int y) { return f->Griglia()->online(x, y); };
    f->Azione("mnuOnline")->trigger();
    ASSERT_TRUE(f->Online());
    ATTENDI_VERO(esito(0, 0) != nullptr && esito(0, 0)->immagine == 1);

    ASSERT_TRUE(f->ApriNetworkPosizione(0));
    ASSERT_NE(Rete(f).Posizione, letta);
    for (int y = 0; y < Rete(f).Dimensione_Y; ++y)
        for (int x = 0; x < Rete(f).Dimensione_X; ++x) EXPECT_EQ(esito(x, y), nullptr) << x << "," << y;
    // Its own pass colours it.
    ATTENDI_VERO(esito(0, 0) != nullptr);
    ASSERT_TRUE(f->ApriNetworkPosizione(letta));
    EXPECT_EQ(esito(0, 0), nullptr);
    ATTENDI_VERO(esito(0, 0) != nullptr && esito(0, 0)->immagine == 1);
    f->Azione("mnuOnline")->trigger();
    EXPECT_FALSE(f->Online());
}

// Left on line, or the window closed, while a read waits for the terminal: the port closes at once,
// the reply that comes after colours no cell, and the program is as it was, its file byte for byte.
TEST_F(LadderWindowTest, LeavingOnLineMidReadTakesNoLateReplyAndChangesNothing) {
    sim::SimTerminale sim;
    ladder::ui::frmPrincipale* f = ApriSulTerminale(sim);
    ASSERT_NE(f, nullptr);
    auto lavoro = [&f] {
        f->Azione("mnuSalva")->trigger();
        const std::string t = test::ReadFileBytes(progetto::Progetto().Flag.FileLadderLavoro);
        return std::regex_replace(t, std::regex("Current_Date=[^\r\n]*"), "");
    };
    auto programma = [&f] { return ladder::AnelloUndo::TestoProgramma(f->Editor().Programma(), "-"); };
    const std::string filePrima = lavoro(), programmaPrima = programma();
    ASSERT_FALSE(filePrima.empty());
    auto colorate = [&f, this] {
        int n = 0;
        for (int y = 0; y < Rete(f).Dimensione_Y; ++y)
            for (int x = 0; x < Rete(f).Dimensione_X; ++x) n += f->Griglia()->online(x, y) != nullptr;
        return n;
    };
    const uint16_t ingressi = static_cast<uint16_t>(
        catalogo::CalcolaAreeMemoria(ladder::OpzioniDi(progetto::DocumentoAperto().Terminale()).interpretato).Ingressi);
    for (const bool chiudi : {false, true}) {
        SCOPED_TRACE(chiudi ? "window closed" : "on-line mode left");
        sim.impostaParola(ingressi, 0x0004);
        f->Azione("mnuOnline")->trigger();
        ASSERT_TRUE(f->Online());
        ATTENDI_VERO(colorate() > 0);
        // The next read is answered well inside its wait, with the inputs changed meanwhile. No read
        // goes out before the events run again, so the next request is surely the slow one.
        const int n = sim.richiesteMemoria();
        sim.impostaGuastiMemoria({.tarda = n + 1, .tardaMs = 400});
        sim.impostaParola(ingressi, 0x0008);
        ATTENDI_VERO(sim.richiesteMemoria() > n);
        ASSERT_TRUE(f->Monitor() != nullptr && f->Monitor()->InCorso());
        if (chiudi) {
            messaggi.risposte = {platform::Risposta::Yes};
            ASSERT_TRUE(f->close());
        } else {
            f->Azione("mnuOnline")->trigger();
        }
        EXPECT_FALSE(f->Online());
        EXPECT_FALSE(f->PortaLadder().isOpen());
        EXPECT_EQ(f->Monitor(), nullptr);
        EXPECT_EQ(colorate(), 0);
        // The late reply has gone out on the line, and the events have run past it.
        ATTENDI_VERO(sim.uscitaVuota() && sim.richiesteMemoria() == n + 1);
        QApplication::processEvents();
        EXPECT_EQ(colorate(), 0);
        EXPECT_FALSE(f->PortaLadder().isOpen());
        sim.impostaGuastiMemoria({});
        if (chiudi) {
            f = Apri();
            ASSERT_NE(f, nullptr);
            EXPECT_FALSE(f->Online());
        }
        EXPECT_EQ(programma(), programmaPrima);
        EXPECT_EQ(lavoro(), filePrima);
    }
}

// On line through a modem link: the simulator turns modem and a GSM call is made before.
class OnLineSuModem : public FinestraLadderTest {
protected:
    void TearDown() override {
        device::AzzeraStatoModem();
        FinestraLadderTest::TearDown();
    }
};

using OnLineOverModem = OnLineSuModem;

TEST_F(OnLineOverModem, ReadsThroughTheCallKeepsItOnLeavingAndStopsWhenItDrops) {
    sim::SimTerminale sim(sim::SimTerminale::Modo::Modem);
    sim.abilitaMemoria();
    platform::SaveSetting("Porte", "COM1", sim.percorso());
    comune::Comune().Impostazioni.COM = 1;
    comune::Comune().Impostazioni.BAUDRATE_ONLINE = 4;
    {
        // The call lets its port go once connected; the modem keeps the line.
        platform::SerialLine chiamata;
        chiamata.setPortNumber(1);
        ASSERT_EQ(chiamata.open(), platform::SerialLine::Esito::Ok);
        chiamata.write("ATD0123\r");
        std::string r;
        ATTENDI_VERO((r += chiamata.readAll()).find("CONNECT 9600\r\n") != std::string::npos);
    }
    device::StatoModem().ModemGsmConnesso = device::StatoModem().DebugSuModem = true;
    ladder::ui::frmPrincipale* f = Apri();
    ASSERT_NE(f, nullptr);
    DisegnaNetwork(f);
    sim.impostaParola(static_cast<uint16_t>(catalogo::CalcolaAreeMemoria(ladder::OpzioniDi(progetto::DocumentoAperto().Terminale()).interpretato).Ingressi), 0x0004);
    auto acceso = [&] {
        const ladder::CComponente* c = Rete(f).Componente(0, 0);
        const ladder::EsitoOnline* e = c ? f->Griglia()->online(c->Coord_X, c->Coord_Y) : nullptr;
        return e != nullptr && e->immagine == 1;
    };
    f->Azione("mnuOnline")->trigger();
    EXPECT_EQ(f->PortaLadder().settings(), "9600,N,8,1");  // the call's rate, not the on-line speed
    ATTENDI_VERO(acceso());
    f->Azione("mnuOnline")->trigger();
    EXPECT_FALSE(f->PortaLadder().isOpen());
    EXPECT_TRUE(sim.chiamataInCorso());
    for (const std::string& c : sim.comandiModem()) EXPECT_TRUE(c != "+++" && c.rfind("ATH", 0) != 0) << c;

    f->Azione("mnuOnline")->trigger();
    ATTENDI_VERO(acceso());
    sim.cadeChiamata();
    ATTENDI_VERO(!f->Online());
    ASSERT_EQ(messaggi.messaggi.size(), 1u);
    EXPECT_EQ(messaggi.messaggi[0].testo, "Modem Disconnected!");
    EXPECT_FALSE(device::StatoModem().ModemGsmConnesso);
    EXPECT_FALSE(f->PortaLadder().isOpen());
    EXPECT_TRUE(f->Azione("Toolbar2_2")->isEnabled());
}

TEST_F(LadderWindowTest, OnLineWithAPortThatDoesNotOpen) {
    platform::SaveSetting("Porte", "COM7", "/nonexistent/ttyX7");
    comune::Comune().Impostazioni.COM = 7;
    ladder::ui::frmPrincipale* f = Apri();
    ASSERT_NE(f, nullptr);
    f->Azione("mnuOnline")->trigger();
    ASSERT_EQ(messaggi.messaggi.size(), 1u);
    EXPECT_EQ(messaggi.messaggi[0].testo, "Impossible to open COM Port 7 !!\r\nCOM 7 (/nonexistent/ttyX7): no such device\r\n" +
                                             device::Testo(9597));
    // Still on line with the tools locked; the same command leaves.
    EXPECT_TRUE(f->Online());
    f->Azione("mnuOnline")->trigger();
    EXPECT_FALSE(f->Online());
    EXPECT_TRUE(f->Azione("Toolbar2_2")->isEnabled());
}

// A paste of a network (Ctrl+I) and one of a cell, each undone and redone: the program and the work
// file the save writes come back byte for byte (the work file without the save's time stamp).
TEST_F(LadderWindowTest, UndoAndRedoAroundAPasteGiveTheProgramAndTheWorkFileBack) {
    ladder::ui::frmPrincipale* f = Apri();
    ASSERT_NE(f, nullptr);
    DisegnaNetwork(f);
    const int32_t disegnato = Rete(f).Posizione;
    f->Azione("mnuCopiaNetwork")->trigger();
    f->Azione("mnuFirstNet")->trigger();
    auto testo = [f] { return ladder::AnelloUndo::TestoProgramma(f->Editor().Programma(), "-"); };
    auto lavoro = [f] {
        f->Azione("mnuSalva")->trigger();
        const std::string t = test::ReadFileBytes(progetto::Progetto().Flag.FileLadderLavoro);
        return std::regex_replace(t, std::regex("Current_Date=[^\r\n]*"), "");
    };
    struct Stato {
        std::string programma, lavoro;
    };
    auto stato = [&] { return Stato{testo(), lavoro()}; };
    auto uguale = [](const Stato& a, const Stato& b) {
        EXPECT_EQ(a.programma, b.programma);
        EXPECT_EQ(a.lavoro, b.lavoro);
    };
    const Stato prima = stato();

    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    QTest::keyClick(f, Qt::Key_I, Qt::ControlModifier);
    ASSERT_EQ(Rete(f).Posizione, 0);
    ASSERT_EQ(Rete(f).Componente(0, 0)->Strumento, ladder::StrContattoAperto);
    const Stato incollata = stato();
    ASSERT_NE(incollata.programma, prima.programma);
    ASSERT_NE(incollata.lavoro, prima.lavoro);
    // The cell under the cursor pasted over the negated contact beside it.
    f->Editor().PortaCursore(0, 0);
    f->Azione("mnuCopia")->trigger();
    f->Editor().PortaCursore(1, 0);
    f->Azione("mnuIncolla")->trigger();
    ASSERT_EQ(Rete(f).Componente(1, 0)->Strumento, ladder::StrContattoAperto);
    const Stato cella = stato();
    ASSERT_NE(cella.programma, incollata.programma);

    f->Azione("mnuAnnulla")->trigger();
    uguale(stato(), incollata);
    f->Azione("mnuAnnulla")->trigger();
    uguale(stato(), prima);
    f->Azione("mnuRipeti")->trigger();
    uguale(stato(), incollata);
    f->Azione("mnuRipeti")->trigger();
    uguale(stato(), cella);
    EXPECT_FALSE(f->Azione("mnuRipeti")->isEnabled());
    // The network copied from was not touched by any of it.
    EXPECT_NE(f->Editor().Programma().Networks.size(), 0u);
    EXPECT_TRUE(f->Editor().ApriNetwork(disegnato));
    EXPECT_EQ(Rete(f).Componente(1, 0)->Strumento, ladder::StrContattoChiuso);
    EXPECT_TRUE(messaggi.messaggi.empty()) << messaggi.messaggi.front().testo;
}

// The network list after edits of titles: a paste that brings another title rewrites that entry and
// keeps the others, the selection and the list's scroll position; an undo puts it back; two titles
// changed at once give the whole list again.
TEST_F(LadderWindowTest, TheNetworkListFollowsTheTitlesEditsGive) {
    ladder::ui::frmPrincipale* f = Apri();
    ASSERT_NE(f, nullptr);
    for (int i = 0; i < 20; ++i) f->Azione("mnuInsNet")->trigger();
    auto* lista = f->findChild<QComboBox*>("cmbListNet");
    const auto voci = [this, f, lista](const char* quando) {
        SCOPED_TRACE(quando);
        const ladder::CProgetto& p = f->Editor().Programma();
        ASSERT_EQ(lista->count(), static_cast<int>(p.Networks.size()));
        for (const ladder::CNetwork* n : p.InOrdine())
            EXPECT_EQ(lista->itemText(n->Posizione).toStdString(), ladder::VoceListaNetwork(*n));
        EXPECT_EQ(lista->currentIndex(), Rete(f).Posizione);
    };
    ASSERT_GE(f->Editor().Programma().Networks.size(), 20u);
    f->ApriNetworkPosizione(15);
    f->Azione("mnuCopiaNetwork")->trigger();
    ASSERT_TRUE(f->Editor().appunti.network.has_value());
    f->Editor().appunti.network->Titolo = "Pump";
    f->ApriNetworkPosizione(12);
    const std::string titolo = Rete(f).Titolo;
    lista->view()->scrollTo(lista->model()->index(3, 0));
    const int scorrimento = lista->view()->verticalScrollBar()->value();
    f->Azione("mnuIncollaNetwork")->trigger();
    EXPECT_EQ(Rete(f).Titolo, "Pump");
    voci("after the paste");
    EXPECT_EQ(lista->view()->verticalScrollBar()->value(), scorrimento);
    f->Azione("mnuAnnulla")->trigger();
    const ladder::CProgetto& p = f->Editor().Programma();
    EXPECT_EQ(p.Networks[size_t(ladder::IndicePosizione(p, 12))].Titolo, titolo);
    voci("after its undo, which shows another network");


    ladder::CProgetto& modificabile = f->Editor().Programma();
    f->ApriNetworkPosizione(12);
    modificabile.Networks[size_t(ladder::IndicePosizione(p, 12))].Titolo = "Valve";
    modificabile.Networks[size_t(ladder::IndicePosizione(p, 2))].Titolo = "Fan";
    f->Ridisegna();
    voci("two titles changed");
}

// Replace all over the whole program is one edit: undo gives the program back, redo the replacement.
TEST_F(LadderWindowTest, ReplaceAllIsUndoneAsOneEdit) {
    ladder::ui::frmPrincipale* f = Apri();
    ASSERT_NE(f, nullptr);
    DisegnaNetwork(f);
    DisegnaNetwork(f);
    auto testo = [f] { return ladder::AnelloUndo::TestoProgramma(f->Editor().Programma(), "-"); };
    const std::string prima = testo();
    main->Documento().Documento().Salvato();
    f->Azione("mnuTrova")->trigger();
    auto* trova = f->findChild<ladder::ui::frmTrova*>("frmTrova");
    ASSERT_NE(trova, nullptr);
    trova->findChild<QLineEdit*>("txtTesto")->setText("INP");
    trova->Comando("Sostituisci ...");
    trova->findChild<QLineEdit*>("txtSostituisci")->setText("OUT");
    messaggi.risposte = {platform::Risposta::Yes};
    trova->Comando("Sostituisci Tutto");
    const std::string dopo = testo();
    EXPECT_EQ(dopo.find("C_Address=INP"), std::string::npos);
    EXPECT_NE(dopo.find("C_Address=OUT" + dialoghi.sep + "02"), std::string::npos);
    EXPECT_TRUE(main->Documento().Documento().Modificato());
    ASSERT_TRUE(f->Azione("mnuAnnulla")->isEnabled());
    f->Azione("mnuAnnulla")->trigger();
    EXPECT_EQ(testo(), prima);
    f->Azione("mnuRipeti")->trigger();
    EXPECT_EQ(testo(), dopo);
    // The edits before the replacement are still in the ring.
    f->Azione("mnuAnnulla")->trigger();
    f->Azione("mnuAnnulla")->trigger();
    EXPECT_NE(testo(), prima);
    trova->close();
}

// A box given an instruction of fewer operands by Replace keeps only that instruction's operands in
// the program its file is written from, and undo gives the box back whole.
TEST_F(LadderWindowTest, AReplacedInstructionKeepsItsOwnOperandsAndIsUndone) {
    ladder::ui::frmPrincipale* f = Apri();
    ASSERT_NE(f, nullptr);
    ladder::CComponente* box = Rete(f).Componente(0, 0);
    ASSERT_NE(box, nullptr);
    box->Strumento = ladder::StrFunzione;
    box->BitMap = 42;
    ladder::ImpostaContatti(box->BitMap, *box);
    box->Indirizzo = "MOV";
    box->Dato1 = "DATA" + dialoghi.sep + "01";
    box->Dato2 = "DATA" + dialoghi.sep + "02";
    f->Ridisegna();
    auto testo = [f] { return ladder::AnelloUndo::TestoProgramma(f->Editor().Programma(), "-"); };
    const std::string prima = testo();
    f->Azione("mnuTrova")->trigger();
    auto* trova = f->findChild<ladder::ui::frmTrova*>("frmTrova");
    ASSERT_NE(trova, nullptr);
    trova->findChild<QLineEdit*>("txtTesto")->setText("MOV");
    trova->findChild<QCheckBox*>("chkTrovaParole")->setChecked(true);
    trova->Comando("Trova");
    trova->Comando("Sostituisci ...");  // shows the replacement box
    trova->findChild<QLineEdit*>("txtSostituisci")->setText("INC");
    trova->Comando("Sostituisci ...");
    const std::string dopo = testo();
    EXPECT_NE(dopo.find("C_Address=INC\r\n"), std::string::npos);
    EXPECT_NE(dopo.find("C_Dato2=\r\n"), std::string::npos);
    EXPECT_EQ(dopo.find("C_Dato2=DATA"), std::string::npos);
    f->Azione("mnuAnnulla")->trigger();
    EXPECT_EQ(testo(), prima);
    trova->close();
}

// A match below the view comes up on the view's last row with the cursor on it, as a use opened
// from the cross references does; a match in the network shown opens no network (the cell
// selection stays).
TEST_F(LadderWindowTest, FindBringsAMatchBelowTheViewUpOnItsLastRow) {
    ladder::ui::frmPrincipale* f = Apri();
    ASSERT_NE(f, nullptr);
    ladder::CNetwork& n = Rete(f);
    for (int32_t y = n.Dimensione_Y; y < 60; ++y) n.AggiungiRigaVuota(y);
    n.Dimensione_Y = 60;
    const std::string indirizzo = "INP" + dialoghi.sep + "03";
    for (const int y : {50, 55}) {
        ladder::CComponente* c = n.Componente(0, y);
        c->Strumento = ladder::StrContattoAperto;
        c->BitMap = 2;
        c->Indirizzo = indirizzo;
    }
    f->Ridisegna();
    const int32_t righe = f->Editor().righeVisibili;
    ASSERT_GT(righe, 0);
    ASSERT_LT(righe, 50);
    f->Azione("mnuTrova")->trigger();
    auto* trova = f->findChild<ladder::ui::frmTrova*>("frmTrova");
    ASSERT_NE(trova, nullptr);
    trova->findChild<QLineEdit*>("txtTesto")->setText(QString::fromStdString(indirizzo));
    trova->Comando("Trova");
    EXPECT_EQ(f->Editor().origineY, 50 - righe + 1);
    ASSERT_NE(f->Editor().ComponenteAttivo(), nullptr);
    EXPECT_EQ(f->Editor().ComponenteAttivo()->Coord_Y, 50);
    f->Editor().selezione.Clic(0, 0);
    ASSERT_TRUE(f->Editor().selezione.visibile);
    trova->Comando("Successivo");
    EXPECT_EQ(f->Editor().origineY, 55 - righe + 1);
    EXPECT_EQ(f->Editor().ComponenteAttivo()->Coord_Y, 55);
    EXPECT_TRUE(f->Editor().selezione.visibile);
    trova->close();
}

// The text last searched comes back in the next find window while the editor stays open, and not
// after the editor was closed.
TEST_F(LadderWindowTest, FindRemembersItsTextWhileTheEditorIsOpen) {
    ladder::ui::frmPrincipale* f = Apri();
    ASSERT_NE(f, nullptr);
    const auto cerca = [&f](const QString& t) {
        f->Azione("mnuTrova")->trigger();
        QPointer<ladder::ui::frmTrova> trova = f->findChild<ladder::ui::frmTrova*>("frmTrova");
        if (!trova) return QString("(no window)");
        const QString prima = trova->findChild<QLineEdit*>("txtTesto")->text();
        if (!t.isEmpty()) {
            trova->findChild<QLineEdit*>("txtTesto")->setText(t);
            trova->Comando("Trova");
        }
        trova->close();
        EXPECT_TRUE(parvela::test::Attendi([&] { return trova.isNull(); }));
        return prima;
    };
    (void)cerca("PUMP");
    EXPECT_EQ(cerca({}), "PUMP");
    messaggi.risposte = {platform::Risposta::Yes};
    ASSERT_TRUE(f->close());
    f = Apri();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(cerca({}), "");
}

// Find asked again while its window is open brings that window to the front, with what it holds;
// once closed, Find opens a new one.
TEST_F(LadderWindowTest, FindAskedAgainBringsItsOneWindowToTheFront) {
    ladder::ui::frmPrincipale* f = Apri();
    ASSERT_NE(f, nullptr);
    auto aperte = [f] {
        QList<ladder::ui::frmTrova*> v;
        for (auto* t : f->findChildren<ladder::ui::frmTrova*>())
            if (t->isVisible()) v.push_back(t);
        return v;
    };
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    QTest::keyClick(f, Qt::Key_W, Qt::ControlModifier);
    ASSERT_EQ(aperte().size(), 1);
    QPointer<ladder::ui::frmTrova> trova = aperte().front();
    ATTENDI_VERO(QApplication::activeWindow() == trova.data());
    auto* testo = trova->findChild<QLineEdit*>("txtTesto");
    testo->clear();
    QTest::keyClicks(testo, "OUT");
    // The ladder window in front again, then Find once more.
    f->activateWindow();
    ATTENDI_VERO(QApplication::activeWindow() == f);
    QTest::keyClick(f, Qt::Key_W, Qt::ControlModifier);
    ASSERT_EQ(aperte().size(), 1);
    EXPECT_EQ(aperte().front(), trova.data());
    EXPECT_EQ(testo->text(), "OUT");
    ATTENDI_VERO(QApplication::activeWindow() == trova.data());
    trova->close();
    ATTENDI_VERO(trova.isNull());
    f->activateWindow();
    ATTENDI_VERO(QApplication::activeWindow() == f);
    QTest::keyClick(f, Qt::Key_W, Qt::ControlModifier);
    ASSERT_EQ(aperte().size(), 1);
    ATTENDI_VERO(QApplication::activeWindow() == aperte().front());
    aperte().front()->close();
}

// The recent ladder files live in the settings store: the window reads them at opening, and every
// write of the ladder puts the project at their head.
TEST_F(LadderWindowTest, RecentLadderFilesFollowTheSaves) {
    auto scrivi = [](std::vector<std::string> v) {
        for (int i = 0; i < 4; ++i) platform::SaveSetting("FileRecentiLadder", "File" + std::to_string(i), v[i]);
    };
    auto lista = [] {
        std::vector<std::string> v;
        for (int i = 0; i < 4; ++i) v.push_back(platform::GetSetting("FileRecentiLadder", "File" + std::to_string(i)));
        return v;
    };
    scrivi({"/p/\u00c0 \u0142.vrl", "/p/B.vrl", "/p/C&\tD.vrl", "/p/D.vrl"});
    ladder::ui::frmPrincipale* f = Apri();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Azione("mnuRecenti_0")->text(), QStringLiteral("\u00c0 \u0142.vrl"));
    EXPECT_EQ(f->Azione("mnuRecenti_0")->data().toString(), QStringLiteral("/p/\u00c0 \u0142.vrl"));
    EXPECT_EQ(f->Azione("mnuRecenti_3")->data().toString(), "/p/D.vrl");
    // The caption is the file name as it is: no access-key mark, no shortcut column.
    EXPECT_EQ(f->Azione("mnuRecenti_2")->iconText(), QStringLiteral("C&\u2409D.vrl"));
    EXPECT_FALSE(f->Azione("mnuRecenti_0")->isVisible());
    EXPECT_FALSE(f->Azione("s0")->isVisible());
    EXPECT_EQ(lista(), (std::vector<std::string>{"/p/\u00c0 \u0142.vrl", "/p/B.vrl", "/p/C&\tD.vrl", "/p/D.vrl"}));

    f->Azione("mnuSalva")->trigger();
    EXPECT_EQ(lista(), (std::vector<std::string>{file.string(), "/p/\u00c0 \u0142.vrl", "/p/B.vrl", "/p/C&\tD.vrl"}));
    EXPECT_EQ(f->Azione("mnuRecenti_0")->data().toString(), QString::fromStdString(file.string()));
    // A project named relative to the folder the program started in is one entry, by its whole path.
    main->Documento().Documento().Sessione().PercorsoProgetto = fs::relative(file).string();
    ASSERT_NE(main->Documento().Documento().Sessione().PercorsoProgetto, file.string());
    f->Azione("mnuSalva")->trigger();
    EXPECT_EQ(lista(), (std::vector<std::string>{file.string(), "/p/\u00c0 \u0142.vrl", "/p/B.vrl", "/p/C&\tD.vrl"}));
    main->Documento().Documento().Sessione().PercorsoProgetto = file.string();

    // Closing writes the ladder: the project moves up from where it stands.
    scrivi({"/p/\u00c0 \u0142.vrl", "/p/B.vrl", file.string(), "/p/D.vrl"});
    messaggi.risposte = {platform::Risposta::Yes};
    EXPECT_TRUE(f->close());
    EXPECT_EQ(lista(), (std::vector<std::string>{file.string(), "/p/\u00c0 \u0142.vrl", "/p/B.vrl", "/p/D.vrl"}));
}

// The component panel follows the cursor: captions by element kind, operands with their symbols.
TEST_F(LadderWindowTest, ComponentPanelFollowsTheCurrentCell) {
    ladder::ui::frmPrincipale* f = Apri();
    ASSERT_NE(f, nullptr);
    for (ladder::RecordSimbolo& r : ladder::Ladder().TabellaSimboli)
        if (r.Indirizzo == "INP" + dialoghi.sep + "03") {
            r.Simbolico = "LEVEL";
            r.Commento = "tank";
        }
    auto testo = [f](const char* nome) { return f->findChild<QLabel*>(nome)->text().toStdString(); };
    auto visibile = [f](const char* nome) { return f->findChild<QLabel*>(nome)->isVisible(); };
    DisegnaNetwork(f);  // contact, negated contact, coil in row 0; the cursor on the coil
    EXPECT_EQ(testo("lblInd"), "Address:");
    EXPECT_EQ(testo("txtInd"), ladder::CComponente(*Rete(f).Componente(2, 0)).Indirizzo);
    EXPECT_EQ(testo("lblDato_0"), "Symbolic:");
    EXPECT_TRUE(visibile("txtDato_0"));
    EXPECT_FALSE(visibile("lblDato_1"));
    EXPECT_FALSE(visibile("txtDato_1"));
    Tasto(f, Qt::Key_Right);
    Tasto(f, Qt::Key_C);  // a counter at the cursor
    ASSERT_EQ(Rete(f).Componente(3, 0)->Strumento, ladder::StrContatore);
    EXPECT_EQ(testo("txtInd"), "CNT" + dialoghi.sep + "01");
    EXPECT_EQ(testo("lblDato_1"), "Value:");
    EXPECT_EQ(testo("txtDato_1"), "100");
    EXPECT_EQ(testo("lblDato_2"), "Reset:");
    EXPECT_EQ(testo("txtDato_2"), "INP" + dialoghi.sep + "03:LEVEL-tank");
    EXPECT_EQ(f->findChild<QLabel*>("txtDato_2")->toolTip().toStdString(), testo("txtDato_2"));
    EXPECT_EQ(f->findChild<QLabel*>("txtDato_2")->font().family(), "Arial Narrow");
    EXPECT_EQ(f->findChild<QLabel*>("txtDato_1")->font().family(), "Tahoma");
    EXPECT_FALSE(visibile("txtDato_3"));
    // Back on the first contact: one operand row again.
    for (int i = 0; i < 3; ++i) Tasto(f, Qt::Key_Left);
    EXPECT_EQ(testo("txtInd"), Rete(f).Componente(0, 0)->Indirizzo);
    EXPECT_FALSE(visibile("txtDato_2"));
}

// Every menu and item of the window has its accelerator, whether the string carries it or the
// window puts it in front.
TEST_F(LadderWindowTest, EveryMenuCaptionHasItsAccelerator) {
    ladder::ui::frmPrincipale* f = Apri();
    ASSERT_NE(f, nullptr);
    auto acceleratore = [](const QString& t) {
        for (qsizetype i = 0; i + 1 < t.size(); ++i) {
            if (t[i] != '&') continue;
            if (t[i + 1] != '&') return true;
            ++i;  // "&&" is a plain ampersand
        }
        return false;
    };
    int voci = 0;
    for (QAction* m : f->menuBar()->actions()) {
        EXPECT_TRUE(acceleratore(m->text())) << m->text().toStdString();
        for (QAction* a : m->menu()->actions()) {
            if (a->isSeparator() || a->objectName().startsWith("mnuRecenti")) continue;
            EXPECT_TRUE(acceleratore(a->text())) << a->objectName().toStdString() << " " << a->text().toStdString();
            ++voci;
        }
    }
    EXPECT_GE(voci, 45);
    // The items whose string has none get it in front.
    for (const auto& [nome, testo] : {std::pair{"mnuImportaSub", "&Import Subroutine"}, std::pair{"mnuTaglia", "&Cut"},
                                      std::pair{"mnuAnnulla", "&Undo"}, std::pair{"mnuRiferimenti", "&Cross References"}})
        EXPECT_EQ(f->Azione(nome)->text().toStdString(), testo);
}

// The menu items carry their pictures, and Help opens the ladder page of the help.
TEST_F(LadderWindowTest, MenuPicturesAndHelpPage) {
    const fs::path bin = PARVELA_BIN_DIR;
    fs::copy(bin / "Help", cartella / "Help", fs::copy_options::recursive);
    ladder::ui::frmPrincipale* f = Apri();
    ASSERT_NE(f, nullptr);
    for (const char* nome : {"mnuNuovo", "mnuTrova", "mnuAnnulla", "mnuInsRow", "mnuGestNet", "mnuOnline", "mnuHelp"}) {
        SCOPED_TRACE(nome);
        EXPECT_FALSE(f->Azione(nome)->icon().isNull());
        EXPECT_GT(f->Azione(nome)->property("immagine").toInt(), 0);
    }
    EXPECT_TRUE(f->Azione("mnuGriglia")->icon().isNull());  // check items have none
    f->Azione("mnuHelp")->trigger();
    QWidget* trovata = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "frmGuida" && w->isVisible()) trovata = w;
    ASSERT_NE(trovata, nullptr);
    auto* guida = static_cast<docs::ui::frmGuida*>(trovata);
    EXPECT_EQ(guida->Argomento(), "ladder-editor");
    guida->close();
}

}  // namespace

namespace {

TEST_F(LadderWindowTest, LadderExportAndSymbolPropagation) {
    ladder::ui::frmPrincipale* f = Apri();
    ASSERT_NE(f, nullptr);
    // The program's own export: a save dialog, then the file and "Operation Done!".
    ladder::ui::InstallaDialoghiLadder();
    // Into a folder and a file named beyond ASCII: the file is the one chosen, not another byte name.
    const fs::path scelto = cartella / fs::path("Prova \u00e8/copia \u0142");
    fs::create_directories(scelto.parent_path());
    test::AllaProssimaModale([&scelto](QWidget* w) { test::ScegliFile(w, scelto); });
    // The export, like every write of the ladder, puts the editor back on the selection tool and
    // the project at the head of the recent ladder files.
    f->ScegliStrumento(ladder::ToolContattoAperto);
    f->Azione("mnuEsportaLadder")->trigger();
    ATTENDI_VERO(fs::exists(fs::path(scelto.string() + ".lad")));
    EXPECT_EQ(messaggi.Numeri(), (std::vector<int>{249}));
    EXPECT_EQ(f->Editor().strumentoSelezionato, ladder::ToolSelezione);
    EXPECT_TRUE(f->Azione("Toolbar2_1")->isChecked());
    EXPECT_EQ(platform::GetSetting("FileRecentiLadder", "File0"), file.string());
    const ladder::EsitoCaricamento letto = ladder::CaricaLad(comune::LeggiFile(fs::path(scelto.string() + ".lad")));
    ASSERT_TRUE(letto.riuscito);
    EXPECT_EQ(letto.programma.Networks.size(), f->Editor().Programma().Networks.size());

    // A symbol moved while the window is open: the page variable follows through the project
    // document, which tells the page editors and counts as an edit.
    auto& tabella = ladder::Ladder().TabellaSimboli;
    const std::string dato = ladder::OpzioniDi(progetto::DocumentoAperto().Terminale()).interpretato ? "DATA." : "DATA_";
    // Above the timer and counter numbers, which this model starts at 0.
    auto voce = [&](int n) -> ladder::RecordSimbolo& {
        for (auto& r : tabella)
            if (r.Indirizzo == dato + std::to_string(n)) return r;
        throw std::runtime_error("no data word");
    };
    voce(105).Simbolico = "SPOSTATO";
    voce(107).Simbolico.clear();
    progetto::ModelloProgetto& p = progetto::Progetto();
    p.Lingue[1].Pagine.resize(std::max<size_t>(p.Lingue[1].Pagine.size(), 2));
    auto& celle = p.Lingue[1].Pagine[1].Celle;
    celle.resize(std::max<size_t>(celle.size(), 3));
    progetto::Variabile& v = celle[1].Var.Modifica();
    v = {};
    v.tipoVar = "NUM", v.idVariabile = "105", v.valCom = "INTERNAL", v.inizioVariabile = 1;
    main->Documento().Documento().Salvato();
    // The wait window shows while the pages change, and is gone afterwards.
    auto attesa = []() -> std::string {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "frmWait" && w->isVisible()) return w->findChild<QLabel*>("Label2")->text().toStdString();
        return "none";
    };
    unsigned parti = 0;
    std::string durante;
    const int chiave = main->Documento().Documento().Ascolta([&](unsigned q) {
        parti |= q;
        durante = attesa();
    });
    ladder::SalvaSimboliPrecedenti(ladder::Ladder());
    voce(105).Simbolico.clear();
    voce(107).Simbolico = "SPOSTATO";
    ladder::PropagaSimboli(progetto::DocumentoAperto());
    main->Documento().Documento().Smetti(chiave);
    EXPECT_EQ(v.idVariabile, "107");
    EXPECT_TRUE(parti & progetto::ParteLingue);
    EXPECT_TRUE(main->Documento().Documento().Modificato());
    EXPECT_EQ(durante, "Update Project. Waiting...");
    EXPECT_EQ(attesa(), "none");
}

// A ladder exported from one project opens in another through Open: the file chosen becomes the
// project's ladder, which a save, a reopen and a build keep. A cancelled choice and a file that does
// not load leave the program and the project as they were.
TEST_F(LadderWindowTest, OpenTakesAnExportedLadderIntoTheProject) {
    ladder::ui::frmPrincipale* f = Apri();
    ASSERT_NE(f, nullptr);
    const fs::path esportato = cartella / "scambio" / "altro.lad";
    fs::create_directories(esportato.parent_path());
    ASSERT_TRUE(ladder::EsportaLadder(ladder::Ladder(), esportato));
    const size_t reti = f->Editor().Programma().Networks.size();
    const std::string ultimaRete = f->Editor().Programma().InOrdine().back()->Nome;
    DisegnaNetwork(f);
    DisegnaNetwork(f);
    f->Azione("mnuSalva")->trigger();
    progetto::DocumentoProgetto& doc = main->Documento().Documento();
    ASSERT_FALSE(doc.Modificato());
    ASSERT_EQ(f->Editor().Programma().Networks.size(), reti + 2);
    messaggi.messaggi.clear();
    ladder::ui::InstallaDialoghiLadder();  // the program's own file dialog

    // Cancelled: no edit.
    test::AllaProssimaModale([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    f->Azione("mnuApri")->trigger();
    EXPECT_EQ(messaggi.Numeri(), std::vector<int>{653});
    EXPECT_EQ(f->Editor().Programma().Networks.size(), reti + 2);
    EXPECT_FALSE(doc.Modificato());

    // An empty file: refused, the program stays.
    const fs::path vuoto = cartella / "scambio" / "vuoto.lad";
    test::WriteFileBytes(vuoto, "");
    messaggi.messaggi.clear();
    test::AllaProssimaModale([&vuoto](QWidget* w) { test::ScegliFile(w, vuoto); });
    f->Azione("mnuApri")->trigger();
    ASSERT_EQ(messaggi.messaggi.size(), 2u);
    EXPECT_EQ(messaggi.messaggi[1].testo.rfind("File not found!", 0), 0u) << messaggi.messaggi[1].testo;
    EXPECT_EQ(f->Editor().Programma().Networks.size(), reti + 2);
    EXPECT_FALSE(doc.Modificato());

    messaggi.messaggi.clear();
    test::AllaProssimaModale([&esportato](QWidget* w) {
        auto* d = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->nameFilters().join("|").toStdString(), "Project Vestrel Ladder (*.lad)");
        test::ScegliFile(w, esportato);
    });
    f->Azione("mnuApri")->trigger();
    EXPECT_EQ(messaggi.Numeri(), std::vector<int>{653});
    ASSERT_EQ(f->Editor().Programma().Networks.size(), reti);
    EXPECT_EQ(f->Editor().Network().Posizione, 0);
    EXPECT_TRUE(doc.Modificato());
    EXPECT_EQ(platform::GetSetting("Generale", "PathPlc"), esportato.parent_path().string());
    EXPECT_EQ(comune::LeggiFile(progetto::Progetto().Flag.FileLadderLavoro), comune::LeggiFile(esportato));
    // The open is one step of the undo ring.
    f->Azione("mnuAnnulla")->trigger();
    EXPECT_EQ(f->Editor().Programma().Networks.size(), reti + 2);
    f->Azione("mnuRipeti")->trigger();
    ASSERT_EQ(f->Editor().Programma().Networks.size(), reti);

    f->Azione("mnuSalva")->trigger();
    ASSERT_FALSE(doc.Modificato());
    ASSERT_TRUE(main->caricaProgetto(file.string()));
    f = Apri();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->Editor().Programma().Networks.size(), reti);
    EXPECT_EQ(f->Editor().Programma().InOrdine().back()->Nome, ultimaRete);
    messaggi.messaggi.clear();
    QTest::keyClick(f->Griglia(), Qt::Key_F6, Qt::ControlModifier);
    EXPECT_EQ(messaggi.Numeri(), std::vector<int>{249}) << messaggi.messaggi.front().testo;
    EXPECT_TRUE(fs::exists(fs::path(compile::Compilazione().CartellaModello) / "plc.s20"));

    // Closing asks about the editor, not the program.
    messaggi.messaggi.clear();
    messaggi.risposte = {platform::Risposta::No};
    EXPECT_FALSE(f->close());
    ASSERT_EQ(messaggi.Numeri(), std::vector<int>{ladder::kMsgChiudiLadder});
    EXPECT_EQ(messaggi.messaggi[0].testo, "Close the Ladder editor. Continue?");
    EXPECT_TRUE(f->isVisible());
}

// A project whose program did not load (its header line lost) shows an empty program: what the user
// drew there went nowhere at the save, and the window's close wrote it over the file the project's
// program came from. Now the window takes no edit and names that file; the file and the project's
// embedded program keep their bytes. A new program made in the window is the project's again.
TEST_F(LadderWindowTest, AProgramThatDidNotLoadIsNeitherEditedNorWrittenOver) {
    std::string vrl = test::ReadFileBytes(file);
    const size_t at = vrl.find("\r\nProject_Name=", vrl.find("[Ladder_Project]"));
    ASSERT_NE(at, std::string::npos);
    vrl.replace(at + 2, 13, "Project_Nome=");
    test::WriteFileBytes(file, vrl);
    const std::string sezione = vrl.substr(vrl.find("[Ladder_Project]"));
    ASSERT_TRUE(main->caricaProgetto(file.string()));
    const fs::path lavoro = progetto::Progetto().Flag.FileLadderLavoro;
    const std::string danneggiato = test::ReadFileBytes(lavoro);
    ASSERT_NE(danneggiato.find("Project_Nome="), std::string::npos);
    progetto::DocumentoProgetto& doc = main->Documento().Documento();
    ladder::ui::frmPrincipale* f = Apri();
    ASSERT_NE(f, nullptr);
    const ladder::CProgetto prima = f->Editor().Programma();

    messaggi.messaggi.clear();
    DisegnaNetwork(f);
    EXPECT_FALSE(messaggi.messaggi.empty());
    for (const auto& m : messaggi.messaggi) {
        EXPECT_EQ(m.idTesto, ladder::kMsgProgrammaIlleggibile);
        EXPECT_NE(m.testo.find(lavoro.string()), std::string::npos) << m.testo;
    }
    EXPECT_TRUE(f->Editor().Programma() == prima);
    EXPECT_FALSE(doc.Modificato());
    messaggi.risposte = {platform::Risposta::Yes};
    f->Azione("mnuEsci")->trigger();  // the close writes the editor's program to the work file
    main->Azione("mnuSalva")->trigger();
    EXPECT_EQ(test::ReadFileBytes(lavoro), danneggiato);
    const std::string salvato = test::ReadFileBytes(file);
    EXPECT_EQ(salvato.substr(salvato.find("[Ladder_Project]")), sezione);

    // New, confirmed, replaces it: drawn and saved, the project opens with it.
    f = Apri();
    ASSERT_NE(f, nullptr);
    messaggi.messaggi.clear();
    messaggi.risposte = {platform::Risposta::Yes};
    f->Azione("mnuNuovo")->trigger();
    // No undo step leads back to the empty stand-in, which a save would then write over the file.
    EXPECT_FALSE(f->Azione("mnuAnnulla")->isEnabled());
    DisegnaNetwork(f);
    EXPECT_EQ(messaggi.Numeri(), std::vector<int>{652});
    const size_t reti = f->Editor().Programma().Networks.size();
    ASSERT_GE(reti, 2u);
    f->Azione("mnuSalva")->trigger();
    EXPECT_FALSE(doc.Modificato());
    messaggi.messaggi.clear();
    ASSERT_TRUE(main->caricaProgetto(file.string()));
    EXPECT_TRUE(messaggi.messaggi.empty()) << messaggi.messaggi.front().testo;
    EXPECT_EQ(ladder::Ladder().ProgettoCorrente.Networks.size(), reti);
}

// A ladder window made for another document (the open project's data beside it, with its own
// ladder state) translates for its instruction list and writes the fixed symbols into that
// document's ladder, as an edit of it; the open project's ladder is not touched.
TEST_F(LadderWindowTest, AWindowForAnotherDocumentWorksOnThatDocumentsLadder) {
    progetto::ModelloProgetto modello = progetto::Progetto();
    catalogo::StatoTerminale terminale = main->Documento().Documento().Terminale();
    progetto::DocumentoProgetto altro(modello, terminale);
    compile::NuovoLadderProgetto(altro);
    ladder::StatoLadder& suo = ladder::LadderDi(altro);
    for (ladder::RecordSimbolo& r : suo.TabellaSimboli) r.Simbolico.clear();
    const std::vector<ladder::RecordSimbolo> simboliAperti = ladder::Ladder().TabellaSimboli;
    const std::vector<std::string> listaAperta = ladder::Ladder().ListaIstruzioniPLC;
    {
        ladder::ui::frmPrincipale f(altro);
        f.ComandoUtenteLadder(ladder::ComandiLadder::CmdImpostaSimbolici);
        f.ComandoUtenteLadder(ladder::ComandiLadder::CmdListaIstruzioni);
    }
    EXPECT_TRUE(std::any_of(suo.TabellaSimboli.begin(), suo.TabellaSimboli.end(),
                            [](const ladder::RecordSimbolo& r) { return !r.Simbolico.empty(); }));
    EXPECT_TRUE(altro.Modificato());
    EXPECT_FALSE(suo.ListaIstruzioniPLC.empty());
    EXPECT_EQ(ladder::Ladder().TabellaSimboli, simboliAperti);
    EXPECT_EQ(ladder::Ladder().ListaIstruzioniPLC, listaAperta);
}

// A program written for another model (here the project's own in the interpreted ladder's operand
// form, as a terminal of that kind exports it) names operands this terminal has not: Open refuses it,
// naming the model and the operands, and the project's program, symbols and work file stay. The
// dialog starts in the project's folder, and after an export where the export wrote.
TEST_F(LadderWindowTest, OpenRefusesAProgramOfAnotherModel) {
    ladder::ui::frmPrincipale* f = Apri();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(dialoghi.sep, "_");
    progetto::DocumentoProgetto& doc = main->Documento().Documento();
    ladder::ui::InstallaDialoghiLadder();  // the program's own file dialog
    auto apri = [&](const fs::path& scelto, const fs::path& partenza) {
        messaggi.messaggi.clear();
        test::AllaProssimaModale([scelto, partenza](QWidget* w) {
            auto* d = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(fs::path(d->directory().absolutePath().toStdString()), partenza);
            test::ScegliFile(w, scelto);
        });
        f->Azione("mnuApri")->trigger();
    };

    // Nothing opened or exported yet: the project's folder.
    platform::SaveSetting("Generale", "PathPlc", "");
    const fs::path scambio = cartella / "scambio";
    fs::create_directories(scambio);
    const fs::path proprio = scambio / "proprio.lad";
    ASSERT_TRUE(ladder::EsportaLadder(ladder::Ladder(), proprio));
    platform::SaveSetting("Generale", "PathPlc", "");
    apri(proprio, cartella.path());
    ASSERT_EQ(messaggi.Numeri(), std::vector<int>{653});

    const std::string testo = test::ReadFileBytes(proprio);
    const std::string estero = std::regex_replace(testo, std::regex(R"(\b(INP|OUT|TIM|CNT|FLAG|DATA)_([0-9]+))"), "$1.$2");
    ASSERT_NE(estero, testo);
    const fs::path altro = cartella / "altrove" / "qo670.lad";
    fs::create_directories(altro.parent_path());
    test::WriteFileBytes(altro, estero);
    // An export elsewhere: the next open starts there.
    ASSERT_TRUE(ladder::EsportaLadder(ladder::Ladder(), altro.parent_path() / "copia.lad"));
    f->Azione("mnuSalva")->trigger();
    ASSERT_FALSE(doc.Modificato());
    const size_t reti = f->Editor().Programma().Networks.size();
    const auto simboli = ladder::Ladder().TabellaSimboli;
    // The open's question saves the program first (653, answered Yes), which stamps the save's time:
    // the work file is compared without that line.
    auto senzaData = [](std::string t) { return std::regex_replace(t, std::regex("Current_Date=[^\r\n]*"), ""); };
    const std::string lavoro = senzaData(test::ReadFileBytes(progetto::Progetto().Flag.FileLadderLavoro));
    ASSERT_NE(lavoro.find("=INP_01\r\n"), std::string::npos);

    apri(altro, altro.parent_path());
    ASSERT_EQ(messaggi.messaggi.size(), 2u);
    const std::string& rifiuto = messaggi.messaggi[1].testo;
    EXPECT_EQ(rifiuto.rfind(comune::TestoLingua(ladder::kMsgOperandiEstranei), 0), 0u) << rifiuto;
    EXPECT_NE(rifiuto.find("\nHOV_610: INP.01"), std::string::npos) << rifiuto;
    EXPECT_EQ(f->Editor().Programma().Networks.size(), reti);
    EXPECT_TRUE(ladder::Ladder().TabellaSimboli == simboli);
    EXPECT_EQ(senzaData(test::ReadFileBytes(progetto::Progetto().Flag.FileLadderLavoro)), lavoro);
    EXPECT_FALSE(doc.Modificato());
}

// A subroutine exported by a terminal of another model (the project's networks in the interpreted
// ladder's operand form) is refused by the import as Open refuses such a program: the program, its
// symbols and the work file stay. The same networks in this terminal's form import.
TEST_F(LadderWindowTest, ImportRefusesASubroutineOfAnotherModel) {
    ladder::ui::frmPrincipale* f = Apri();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(dialoghi.sep, "_");
    progetto::DocumentoProgetto& doc = main->Documento().Documento();
    ladder::ui::InstallaDialoghiLadder();  // the program's own import dialog
    const size_t reti = f->Editor().Programma().Networks.size();
    const fs::path proprio = cartella / "proprio.sub", estero = cartella / "qo670.sub";
    ASSERT_TRUE(ladder::EsportaSubroutine(f->Editor().Programma(), proprio, 0, static_cast<int32_t>(reti) - 1));
    const std::string testo = test::ReadFileBytes(proprio);
    test::WriteFileBytes(estero, std::regex_replace(testo, std::regex(R"(\b(INP|OUT|TIM|CNT|FLAG|DATA)_([0-9]+))"), "$1.$2"));
    ASSERT_NE(test::ReadFileBytes(estero), testo);
    auto importa = [&](const fs::path& sub) {
        messaggi.messaggi.clear();
        messaggi.risposte = {platform::Risposta::Yes};  // 692: the program is saved first
        test::AllaProssimaModale([sub](QWidget* w) {
            auto* d = qobject_cast<ladder::ui::frmImportaSub*>(w);
            ASSERT_NE(d, nullptr);
            d->ImpostaFile(sub.string());
            d->findChild<QPushButton*>("cmdOk")->click();
        });
        f->Azione("mnuImportaSub")->trigger();
        QCoreApplication::processEvents();
    };
    f->Azione("mnuSalva")->trigger();
    ASSERT_FALSE(doc.Modificato());
    const ladder::CProgetto prima = f->Editor().Programma();
    const auto simboli = ladder::Ladder().TabellaSimboli;
    auto senzaData = [](std::string t) { return std::regex_replace(t, std::regex("Current_Date=[^\r\n]*"), ""); };
    const std::string lavoro = senzaData(test::ReadFileBytes(progetto::Progetto().Flag.FileLadderLavoro));

    importa(estero);
    ASSERT_EQ(messaggi.messaggi.size(), 2u);
    const std::string& rifiuto = messaggi.messaggi[1].testo;
    EXPECT_EQ(rifiuto.rfind(comune::TestoLingua(ladder::kMsgOperandiEstranei), 0), 0u) << rifiuto;
    EXPECT_NE(rifiuto.find("\nHOV_610: INP.01"), std::string::npos) << rifiuto;
    EXPECT_TRUE(f->Editor().Programma() == prima);
    EXPECT_TRUE(ladder::Ladder().TabellaSimboli == simboli);
    EXPECT_EQ(senzaData(test::ReadFileBytes(progetto::Progetto().Flag.FileLadderLavoro)), lavoro);
    EXPECT_FALSE(doc.Modificato());

    importa(proprio);
    EXPECT_EQ(messaggi.Numeri(), (std::vector<int>{692, 249}));
    EXPECT_EQ(f->Editor().Programma().Networks.size(), 2 * reti);
    EXPECT_TRUE(doc.Modificato());
}

// A project whose own ladder names operands its terminal has not still opens, as the user saved it,
// with one warning naming the model and the operands the build will stop at.
TEST_F(LadderWindowTest, AProjectWithAForeignLadderOpensWithOneWarning) {
    std::string vrl = test::ReadFileBytes(file);
    const size_t sezione = vrl.find("[Ladder_Project]");
    ASSERT_NE(sezione, std::string::npos);
    vrl.replace(sezione, std::string::npos,
                std::regex_replace(vrl.substr(sezione), std::regex(R"(\b(INP|OUT)_([0-9]+))"), "$1.$2"));
    const fs::path estero = cartella / "estero.vrl";
    test::WriteFileBytes(estero, vrl);
    auto avvisi = [&] {
        std::vector<std::string> r;
        for (const auto& m : messaggi.messaggi)
            if (m.testo.rfind(comune::TestoLingua(ladder::kMsgOperandiEstraneiProgetto), 0) == 0) r.push_back(m.testo);
        return r;
    };

    messaggi.messaggi.clear();
    ASSERT_TRUE(main->caricaProgetto(estero.string()));
    const std::vector<std::string> detti = avvisi();
    ASSERT_EQ(detti.size(), 1u);
    EXPECT_NE(detti[0].find("\nHOV_610: INP.01, INP.02, OUT.01"), std::string::npos) << detti[0];
    ladder::ui::frmPrincipale* f = Apri();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Editor().Programma().Networks.size(), 3u);
    bool caricato = false;  // the program as it is, its foreign operand kept
    for (const ladder::CNetwork& n : f->Editor().Programma().Networks)
        for (const auto& c : n.Componenti()) caricato = caricato || c->Indirizzo == "INP.01";
    EXPECT_TRUE(caricato);
    EXPECT_TRUE(avvisi().size() == 1u);

    // The project of this terminal opens without it.
    f->close();
    messaggi.messaggi.clear();
    ASSERT_TRUE(main->caricaProgetto(file.string()));
    EXPECT_TRUE(avvisi().empty());
}

// A project opened under the ladder window: the editor was left on the last project's network, cell,
// scroll and selection, past the end of the new program, and its undo ring brought the last
// project's program back into the new one. Now the window closes with the project it showed and
// opens on the new one's first network, with nothing to undo.
TEST_F(LadderWindowTest, AProjectOpenedUnderTheWindowStartsItAfresh) {
    const fs::path piccolo = cartella / "piccolo.vrl";  // three networks, none wider than 12 cells
    fs::copy_file(file, piccolo);
    ladder::ui::frmPrincipale* f = Apri();
    ASSERT_NE(f, nullptr);
    for (int i = 0; i < 10; ++i) DisegnaNetwork(f);
    for (int i = 0; i < 10; ++i) Tasto(f, Qt::Key_F8);  // the last network 22 cells wide
    ASSERT_EQ(f->Editor().Programma().Networks.size(), 13u);
    ASSERT_EQ(Rete(f).Posizione, 12);
    for (int i = 0; i < 20; ++i) Tasto(f, Qt::Key_Right);
    const int32_t colonna = f->Editor().Cursore().first;
    ASSERT_GT(colonna, 12);
    ASSERT_GT(f->Editor().origineX, 0);
    QTest::mouseClick(f->Griglia(), Qt::RightButton, {}, Centro(f, colonna - 2, 0));
    QTest::mouseClick(f->Griglia(), Qt::RightButton, {}, Centro(f, colonna, 0));
    ASSERT_TRUE(f->Editor().selezione.visibile);
    f->Azione("mnuSalva")->trigger();
    ASSERT_TRUE(messaggi.messaggi.empty()) << messaggi.messaggi.front().testo;

    ASSERT_TRUE(main->caricaProgetto(piccolo.string()));
    EXPECT_FALSE(f->isVisible()) << "the window stayed over another project";
    const ladder::CProgetto& p = f->Editor().Programma();
    ASSERT_EQ(p.Networks.size(), 3u);
    const auto* lista = f->findChild<QComboBox*>("cmbListNet");
    ASSERT_EQ(lista->count(), 3);
    for (const ladder::CNetwork* n : p.InOrdine())
        EXPECT_EQ(lista->itemText(n->Posizione).toStdString(), ladder::VoceListaNetwork(*n));
    EXPECT_EQ(lista->currentIndex(), 0);
    auto inizio = [&](const char* quando) {
        SCOPED_TRACE(quando);
        EXPECT_EQ(Rete(f).Posizione, 0);
        EXPECT_EQ(Rete(f).Nome, "Net_0001");
        EXPECT_EQ(f->Editor().Cursore(), std::make_pair(0, 0));
        EXPECT_EQ(f->Editor().origineX, 0);
        EXPECT_EQ(f->Editor().origineY, 0);
        EXPECT_FALSE(f->Editor().selezione.visibile);
        EXPECT_EQ(f->findChild<QScrollBar*>("HScroll")->value(), 0);
        EXPECT_EQ(f->findChild<QScrollBar*>("HScroll")->maximum(), f->Editor().MaxScrollX());
        const std::string stato = f->findChild<QLabel*>("lblCursore")->text().toStdString();
        EXPECT_NE(stato.find(" 1 / 3 "), std::string::npos) << stato;
    };
    inizio("under the closed window");
    EXPECT_TRUE(messaggi.messaggi.empty()) << messaggi.messaggi.front().testo;  // closed without a question
    f = Apri();
    ASSERT_NE(f, nullptr);
    inizio("opened again");
}

// Undo after another project was opened under the window: nothing to undo, and an undo of the new
// project's own edit gives its program back; what is saved is the new project's ladder.
TEST_F(LadderWindowTest, UndoNeverBringsBackTheLastProjectsProgram) {
    const fs::path altro = cartella / "altro.vrl";
    fs::copy_file(file, altro);
    ladder::ui::frmPrincipale* f = Apri();
    ASSERT_NE(f, nullptr);
    DisegnaNetwork(f);
    DisegnaNetwork(f);
    f->Azione("mnuInsNet")->trigger();  // the last step a snapshot of the whole program
    ASSERT_EQ(f->Editor().Programma().Networks.size(), 6u);
    ASSERT_TRUE(f->Azione("mnuAnnulla")->isEnabled());
    f->Azione("mnuSalva")->trigger();
    ASSERT_TRUE(messaggi.messaggi.empty()) << messaggi.messaggi.front().testo;

    ASSERT_TRUE(main->caricaProgetto(altro.string()));
    f = Apri();
    ASSERT_NE(f, nullptr);
    const std::string aperto = ladder::AnelloUndo::TestoProgramma(f->Editor().Programma(), "-");
    EXPECT_FALSE(f->Azione("mnuAnnulla")->isEnabled());
    EXPECT_FALSE(f->Azione("mnuRipeti")->isEnabled());
    Tasto(f, Qt::Key_Z, Qt::ControlModifier);
    f->Azione("mnuAnnulla")->trigger();
    f->Azione("mnuRipeti")->trigger();
    EXPECT_TRUE(ladder::AnelloUndo::TestoProgramma(f->Editor().Programma(), "-") == aperto) << "another program";
    EXPECT_FALSE(main->Documento().Documento().Modificato());

    // The new project's own edit and its undo.
    const auto [x, y] = f->Editor().Cursore();
    Tasto(f, Qt::Key_A);
    ASSERT_EQ(Rete(f).Componente(x, y)->Strumento, ladder::StrContattoAperto);
    ASSERT_TRUE(f->Azione("mnuAnnulla")->isEnabled());
    f->Azione("mnuAnnulla")->trigger();
    f->Azione("mnuAnnulla")->trigger();
    EXPECT_TRUE(ladder::AnelloUndo::TestoProgramma(f->Editor().Programma(), "-") == aperto) << "not the project's own program";
    EXPECT_EQ(f->Editor().Programma().Networks.size(), 3u);

    f->Azione("mnuSalva")->trigger();
    ASSERT_TRUE(messaggi.messaggi.empty()) << messaggi.messaggi.front().testo;
    ASSERT_TRUE(main->caricaProgetto(altro.string()));
    EXPECT_EQ(ladder::Ladder().ProgettoCorrente.Networks.size(), 3u);
    const std::string salvato = test::ReadFileBytes(altro);
    EXPECT_EQ(salvato.find("N_Name=Net_0003"), std::string::npos) << "the last project's network was saved into this one";
}

// One project open in its several windows: an edit in each (the ladder, the page and alarm lists, a
// page copied by the page editor, the project information) goes to the copy a save as
// writes, the first file staying as it was; a save that fails on a full disk leaves the copy whole
// and the project marked; the copy opened again holds every edit.
TEST_F(LadderWindowTest, EditsInEveryWindowReachTheSaveAsCopyAndAFailedSaveKeepsThemOpen) {
    const std::string originale = test::ReadFileBytes(file);
    ladder::ui::frmPrincipale* f = Apri();
    ASSERT_NE(f, nullptr);
    DisegnaNetwork(f);
    ASSERT_EQ(f->Editor().Programma().Networks.size(), 4u);
    main->Azione("mnuAddPage")->trigger();
    const progetto::ModelloProgetto& p = main->Documento().Modello();
    const int allarmi = progetto::Ub(p.Lingue[1].PagineAllarmi) + 1;
    main->Operazioni().progetto.aggiungiAllarme();
    ASSERT_EQ(progetto::Ub(p.Lingue[1].Pagine), 3);
    ASSERT_EQ(progetto::Ub(p.Lingue[1].PagineAllarmi), allarmi);
    // The page editor: page 1 copied whole onto the new page.
    main->MostraFinestra("frmDisplayGraph", true);
    main->Area()->setActiveSubWindow(main->Editor("frmDisplayGraph"));
    main->Documento().Documento().ImpostaPagina(1);
    const int oggetti = progetto::Ub(p.Lingue[1].Pagine[1].FunzioniGrafiche);
    ASSERT_GE(oggetti, 1);
    const std::vector<progetto::FunzioneGrafica> copiati = p.Lingue[1].Pagine[1].FunzioniGrafiche;
    main->Azione("mnuCopiaPagina")->trigger();
    main->Documento().Documento().ImpostaPagina(3);
    main->Azione("mnuIncollaPagina")->trigger();
    ASSERT_EQ(progetto::Ub(p.Lingue[1].Pagine[3].FunzioniGrafiche), oggetti);
    test::AllaProssimaModale([](QWidget* w) {
        w->findChild<QLineEdit*>("txtNote")->setText("turno B");
        w->findChild<QPushButton*>("cmdOK")->click();
    });
    main->Azione("mnuInfoProgetto")->trigger();
    ASSERT_TRUE(main->Documento().Documento().Modificato());

    const fs::path copia = cartella / "copia.vrl";
    test::AllaProssimaModale([&](QWidget* w) { test::ScegliFile(w, copia); });
    main->Azione("mnuSalvaConNome")->trigger();
    ASSERT_TRUE(messaggi.messaggi.empty()) << messaggi.messaggi.front().testo;
    EXPECT_FALSE(main->Documento().Documento().Modificato());
    EXPECT_EQ(p.Flag.PercorsoProgetto, copia.string());
    EXPECT_EQ(test::ReadFileBytes(file), originale);
    const std::string scritta = test::ReadFileBytes(copia);

    // A network more, and the disk full under the save: the copy stays whole, the edit open.
    DisegnaNetwork(f);
    {
        parvela::test::DiscoPieno pieno(scritta.size());  // the ladder work file fits, the project file not
        ASSERT_TRUE(pieno.Attivo());
        main->Azione("mnuSalva")->trigger();
    }
    ASSERT_EQ(messaggi.messaggi.size(), 1u);
    EXPECT_EQ(messaggi.messaggi[0].testo.rfind(std::string(comune::TestoLingua(9312)) + " " + copia.string() + "\n", 0), 0u)
        << messaggi.messaggi[0].testo;
    EXPECT_TRUE(main->Documento().Documento().Modificato());
    EXPECT_EQ(test::ReadFileBytes(copia), scritta);
    messaggi.messaggi.clear();
    main->Azione("mnuSalva")->trigger();
    ASSERT_TRUE(messaggi.messaggi.empty()) << messaggi.messaggi.front().testo;
    EXPECT_FALSE(main->Documento().Documento().Modificato());

    ASSERT_TRUE(main->caricaProgetto(copia.string()));
    const progetto::ModelloProgetto& q = main->Documento().Modello();
    EXPECT_EQ(ladder::Ladder().ProgettoCorrente.Networks.size(), 5u);
    EXPECT_EQ(progetto::Ub(q.Lingue[1].Pagine), 3);
    EXPECT_EQ(progetto::Ub(q.Lingue[1].PagineAllarmi), allarmi);
    EXPECT_TRUE(q.Lingue[1].Pagine[1].FunzioniGrafiche == copiati);
    ASSERT_EQ(progetto::Ub(q.Lingue[1].Pagine[3].FunzioniGrafiche), oggetti);
    for (int i = 1; i <= oggetti; ++i) {
        const progetto::FunzioneGrafica& a = q.Lingue[1].Pagine[3].FunzioniGrafiche[size_t(i)];
        const progetto::FunzioneGrafica& b = copiati[size_t(i)];
        EXPECT_EQ(a.Tipo + " " + a.X + "," + a.Y, b.Tipo + " " + b.X + "," + b.Y) << i;
        EXPECT_EQ(progetto::ImmagineOggetto(q.RegistroImmagini, a), progetto::ImmagineOggetto(q.RegistroImmagini, b)) << i;
    }
    EXPECT_EQ(q.Dati.InfoNote, "turno B");
    EXPECT_TRUE(messaggi.messaggi.empty()) << messaggi.messaggi.front().testo;
}

// A symbol moved in the symbol editor carries the ladder's elements to its new address, outside the
// ladder window's steps: an undo there afterwards never puts them back on the old address, whose
// symbol has gone, with the window's own step.
TEST_F(LadderWindowTest, UndoNeverTakesBackWhatAMovedSymbolChangedInTheProgram) {
    ladder::ui::frmPrincipale* f = Apri();
    ASSERT_NE(f, nullptr);
    Tasto(f, Qt::Key_F5);  // the window's own step: a row inserted at the cursor
    ASSERT_TRUE(f->Azione("mnuAnnulla")->isEnabled());
    const std::string s = dialoghi.sep;
    ladder::CComponente* contatto = nullptr;
    for (const auto& c : Rete(f).Componenti())
        if (c->Indirizzo == "INP" + s + "01") contatto = c.get();
    ASSERT_NE(contatto, nullptr);
    auto& tabella = ladder::Ladder().TabellaSimboli;
    auto voce = [&](const std::string& indirizzo) -> ladder::RecordSimbolo& {
        for (auto& r : tabella)
            if (r.Indirizzo == indirizzo) return r;
        throw std::runtime_error(indirizzo);
    };
    voce("INP" + s + "01").Simbolico = "MARCIA";
    contatto->Dato1 = "MARCIA";  // the element shows its operand's symbol
    ladder::SalvaSimboliPrecedenti(ladder::Ladder());
    voce("INP" + s + "01").Simbolico.clear();
    voce("INP" + s + "05").Simbolico = "MARCIA";
    ladder::PropagaSimboli(progetto::DocumentoAperto());
    ASSERT_EQ(contatto->Indirizzo, "INP" + s + "05");

    if (f->Azione("mnuAnnulla")->isEnabled()) f->Azione("mnuAnnulla")->trigger();
    for (const auto& c : Rete(f).Componenti())
        EXPECT_NE(c->Indirizzo, "INP" + s + "01") << "the undo took the element back to the address the symbol left";
    // The window's next edit is undone as before.
    const auto [x, y] = f->Editor().Cursore();
    Tasto(f, Qt::Key_A);
    ASSERT_EQ(Rete(f).Componente(x, y)->Strumento, ladder::StrContattoAperto);
    ASSERT_TRUE(f->Azione("mnuAnnulla")->isEnabled());
    f->Azione("mnuAnnulla")->trigger();
    f->Azione("mnuAnnulla")->trigger();
    EXPECT_NE(Rete(f).Componente(x, y)->Strumento, ladder::StrContattoAperto);
    bool spostato = false;
    for (const auto& c : Rete(f).Componenti()) spostato = spostato || c->Indirizzo == "INP" + s + "05";
    EXPECT_TRUE(spostato);
}

// The project's END box made a MOV between two words in the interpreted ladder's operand form: the
// program's only operands this terminal has not are then a function box's. Empty when there is none.
std::string MovEstranea(std::string testo) {
    const size_t fine = testo.find("C_Address=END\r\n");
    const size_t dati = fine == std::string::npos ? fine : testo.find("C_Dato1=\r\nC_Dato2=\r\n", fine);
    if (dati == std::string::npos) return {};
    testo.replace(dati, 20, "C_Dato1=DATA.01\r\nC_Dato2=DATA.02\r\n");
    testo.replace(fine, 15, "C_Address=MOV\r\n");
    return testo;
}

// A function box uses as many operands as its instruction takes: the grid draws them, the component
// panel lists them and the box's dialog opens on its instruction with their rows. The instructions
// are the terminal's, so they hold after the project is opened again, with the window closed or left
// open over it.
TEST_F(LadderWindowTest, AFunctionBoxShowsItsOperands) {
    ladder::ui::InstallaDialoghiLadder();  // the program's own function-box dialog
    ladder::ui::frmPrincipale* f = nullptr;
    auto controlla = [&] {
        f = Apri();
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(f->ApriNetworkPosizione(2));
        ladder::CComponente* sbr = Rete(f).Componente(0, 1);
        ASSERT_TRUE(sbr && sbr->Indirizzo == "SBR" && sbr->Dato1 == "INITIALIZE");
        f->Editor().PortaCursore(0, 1);
        f->Ridisegna();
        QApplication::processEvents();
        auto* riga0 = f->findChild<QLabel*>("txtDato_0");
        ASSERT_NE(riga0, nullptr);
        EXPECT_TRUE(riga0->isVisibleTo(f));
        EXPECT_EQ(riga0->text().toStdString(), "INITIALIZE");
        EXPECT_FALSE(f->findChild<QLabel*>("txtDato_1")->isVisibleTo(f));
        // The strip above the box's name is where its first operand is drawn.
        const QPoint a = f->Griglia()->Angolo(1 - f->Editor().origineY, -f->Editor().origineX);
        const QRect striscia(a.x() + 2, a.y() + 1, ladder::ui::GrigliaLadder::kLarghezza - 4, 12);
        const QImage con = f->Griglia()->grab(striscia).toImage();
        sbr->Dato1.clear();
        const QImage senza = f->Griglia()->grab(striscia).toImage();
        sbr->Dato1 = "INITIALIZE";
        EXPECT_NE(con, senza) << "the operand is not drawn";
        bool aperto = false;
        test::AllaProssimaModale([&aperto](QWidget* w) {
            aperto = w->objectName() == "frmFunzione";
            auto* elenco = w->findChild<QListWidget*>("lstElencoFunzioni");
            ASSERT_NE(elenco, nullptr);
            ASSERT_NE(elenco->currentItem(), nullptr);
            EXPECT_EQ(elenco->currentItem()->text().toStdString(), "SBR [05]");
            EXPECT_EQ(w->findChild<QLineEdit*>("txtDato_0")->text().toStdString(), "INITIALIZE");
            EXPECT_TRUE(w->findChild<QLineEdit*>("txtDato_0")->isVisibleTo(w));
            EXPECT_FALSE(w->findChild<QLineEdit*>("txtDato_1")->isVisibleTo(w));
            qobject_cast<QDialog*>(w)->reject();
        });
        Tasto(f, Qt::Key_Return);
        EXPECT_TRUE(aperto);
    };
    {
        SCOPED_TRACE("the first opening");
        controlla();
    }
    messaggi.risposte = {platform::Risposta::Yes};  // close the editor
    ASSERT_TRUE(f->close());
    ASSERT_TRUE(main->caricaProgetto(file.string()));
    {
        SCOPED_TRACE("the project opened again, the window closed");
        controlla();
    }
    ASSERT_TRUE(main->caricaProgetto(file.string()));
    {
        SCOPED_TRACE("the project opened again under the window");
        controlla();
    }
}

// A program of another model whose only foreign operands are a function box's is refused at Open,
// and a project whose own ladder has them opens with the warning naming them.
TEST_F(LadderWindowTest, ForeignOperandsInsideAFunctionBoxAreFound) {
    ladder::ui::frmPrincipale* f = Apri();
    ASSERT_NE(f, nullptr);
    ladder::ui::InstallaDialoghiLadder();  // the program's own file dialog
    const fs::path lad = cartella / "mov.lad";
    ASSERT_TRUE(ladder::EsportaLadder(ladder::Ladder(), lad));
    const std::string estero = MovEstranea(test::ReadFileBytes(lad));
    ASSERT_FALSE(estero.empty());
    test::WriteFileBytes(lad, estero);
    const ladder::CProgetto prima = f->Editor().Programma();
    messaggi.messaggi.clear();
    test::AllaProssimaModale([lad](QWidget* w) { test::ScegliFile(w, lad); });
    f->Azione("mnuApri")->trigger();
    ASSERT_FALSE(messaggi.messaggi.empty());
    const std::string& rifiuto = messaggi.messaggi.back().testo;
    EXPECT_EQ(rifiuto.rfind(comune::TestoLingua(ladder::kMsgOperandiEstranei), 0), 0u) << rifiuto;
    EXPECT_NE(rifiuto.find("\nHOV_610: DATA.01, DATA.02"), std::string::npos) << rifiuto;
    EXPECT_TRUE(f->Editor().Programma() == prima);

    messaggi.risposte = {platform::Risposta::Yes};  // close the editor
    ASSERT_TRUE(f->close());
    const fs::path vrl = cartella / "mov.vrl";
    test::WriteFileBytes(vrl, MovEstranea(test::ReadFileBytes(file)));
    messaggi.messaggi.clear();
    ASSERT_TRUE(main->caricaProgetto(vrl.string()));
    std::vector<std::string> avvisi;
    for (const auto& m : messaggi.messaggi)
        if (m.testo.rfind(comune::TestoLingua(ladder::kMsgOperandiEstraneiProgetto), 0) == 0) avvisi.push_back(m.testo);
    ASSERT_EQ(avvisi.size(), 1u);
    EXPECT_NE(avvisi[0].find("\nHOV_610: DATA.01, DATA.02"), std::string::npos) << avvisi[0];
}

// The window's own print (no main window's command) is refused inside a build or a transfer with the
// project printout's message, and while it runs the editor takes no edit and no second print.
TEST_F(LadderWindowTest, OwnPrintHoldsTheLongOperationGuard) {
    ladder::ui::frmPrincipale* f = Apri();
    ASSERT_NE(f, nullptr);
    f->comandoPrincipale = nullptr;
    progetto::DocumentoProgetto& doc = main->Documento().Documento();
    const ladder::CProgetto prima = f->Editor().Programma();
    auto stampe = [&] { return std::count(dialoghi.aperti.begin(), dialoghi.aperti.end(), "print"); };
    {
        platform::OperazioneLunga build;
        f->Azione("mnuStampa")->trigger();
    }
    EXPECT_EQ(stampe(), 0);
    EXPECT_EQ(messaggi.Numeri(), std::vector<int>{progetto::kMsgStampaNonAvviata});

    messaggi.messaggi.clear();
    bool guardia = false;
    dialoghi.stampa = [&] {
        guardia = platform::OperazioneLunga::StampaInCorso();
        Tasto(f, Qt::Key_A);
        QCoreApplication::processEvents();  // the action is over
        f->Azione("mnuStampa")->trigger();
    };
    f->Azione("mnuStampa")->trigger();
    dialoghi.stampa = nullptr;
    EXPECT_TRUE(guardia);
    EXPECT_EQ(stampe(), 1);
    EXPECT_EQ(messaggi.Numeri(), (std::vector<int>{ladder::kMsgProgettoFermo, progetto::kMsgStampaInCorso}));
    EXPECT_TRUE(f->Editor().Programma() == prima);
    EXPECT_FALSE(doc.Modificato());

    // Once it has ended the editor takes edits again.
    Tasto(f, Qt::Key_A);
    EXPECT_TRUE(doc.Modificato());
}

// The send items post the main window's commands, the application send with or without a build
// first; pages and PLC are offered as far as the terminal takes them.
TEST_F(LadderWindowTest, SendItemsPostTheMainWindowCommands) {
    ladder::ui::frmPrincipale* f = Apri();
    ASSERT_NE(f, nullptr);
    std::vector<std::pair<int, bool>> posti;
    f->comandoPrincipale = [&posti](int id) { posti.emplace_back(id, shell::Shell().CompilaPrimaDiInviare); };
    auto* barra = f->findChild<QToolBar*>("Toolbar1");
    ASSERT_NE(barra, nullptr);
    // A button's hint names the keys of its item (MAIUSC is Shift).
    struct Caso { const char* nome; const char* testo; const char* tasti; const char* suggerimento; };
    for (const Caso& c : {Caso{"mnuCompila", "&Compile", "Ctrl+F6", "&Compile [ CTRL + F6 ]"},
                          Caso{"mnuCompilaTxApplicazione", "&Compile + Send Appli.", "Shift+F7",
                               "Compile + Send Appli. [ MAIUSC + F7 ]"},
                          Caso{"mnuTxApplicazione", "&Send Application", "Ctrl+F7", nullptr},
                          Caso{"mnuTxPagine", "&Send Pages", "Ctrl+F8", "Send Pages [ CTRL + F8 ]"},
                          Caso{"mnuTxPLC", "&Send PLC", "Ctrl+F9", "Tx PLC [ CTRL + F9 ]"}}) {
        SCOPED_TRACE(c.nome);
        QAction* a = f->Azione(c.nome);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(), c.testo);
        EXPECT_EQ(a->shortcut(), QKeySequence(c.tasti));
        EXPECT_EQ(barra->widgetForAction(a) != nullptr, c.suggerimento != nullptr);
        if (c.suggerimento) {
            EXPECT_EQ(a->toolTip().toStdString(), c.suggerimento);
        }
    }
    // The fixture's terminal takes the pages alone.
    EXPECT_TRUE(f->Azione("mnuTxPagine")->isVisible());
    EXPECT_FALSE(f->Azione("mnuTxPLC")->isVisible());
    EXPECT_FALSE(f->Azione("mnuTxPLC")->isEnabled());
    catalogo::ConfigurazioneTerminale& t = catalogo::Terminale().ConfigurazioneTerminale;
    struct Modello { const char* linea; const char* canOpen; bool pagine, plc; };
    for (const Modello& m : {Modello{"Model=QO_685", "YES", false, false}, Modello{"Model=XYZ", "NO", false, false},
                             Modello{"Model=XYZ", "yes", true, true}}) {
        SCOPED_TRACE(m.linea);
        t.LineaModello = m.linea;
        t.Can_Open = m.canOpen;
        f->AggiornaTrasmissioni();
        EXPECT_EQ(f->Azione("mnuTxPagine")->isVisible(), m.pagine);
        EXPECT_EQ(f->Azione("mnuTxPagine")->isEnabled(), m.pagine);
        EXPECT_EQ(f->Azione("mnuTxPLC")->isVisible(), m.plc);
        EXPECT_EQ(f->Azione("mnuTxPLC")->isEnabled(), m.plc);
    }

    // Plain send after a compile-and-send: the flag is cleared again before the post.
    for (const char* nome : {"mnuCompilaTxApplicazione", "mnuTxApplicazione", "mnuTxPagine", "mnuTxPLC"})
        f->Azione(nome)->trigger();
    EXPECT_EQ(posti, (std::vector<std::pair<int, bool>>{{14, true}, {14, false}, {88, false}, {95, false}}));
}

}  // namespace

namespace {

// Keys pressed as a user presses them: to the widget that has the focus in the active window.
void Premi(const QKeySequence& tasti) {
    QWidget* w = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    ASSERT_NE(w, nullptr);
    const QKeyCombination k = tasti[0];
    QTest::keyClick(w, k.key(), k.keyboardModifiers());
}

// Brings `f` in front again, closing the tool windows a command opened.
void Davanti(QWidget* f, QWidget* main) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != f && w != main && w->isVisible() && !w->inherits("QMenu")) w->close();
    f->activateWindow();
    ATTENDI_VERO(QApplication::activeWindow() == f);
}

// Every key of the ladder window works while it is in front and none of them reaches the main
// window, whose items share F2, F5, F6, Ctrl+Y, Ctrl+W and Shift+F1; the main window keeps its keys.
TEST_F(LadderWindowTest, TheWindowInFrontOwnsItsKeys) {
    main->show();  // a hidden window's items take no keys
    ladder::ui::frmPrincipale* f = Apri();
    ASSERT_NE(f, nullptr);
    ASSERT_NO_FATAL_FAILURE(Davanti(f, main.get()));
    std::vector<int> principali;
    f->comandoPrincipale = [&principali](int id) { principali.push_back(id); };
    f->compilazione = [&principali] { principali.push_back(10); return 0; };
    QStringList diMain, diLadder;
    const QList<QAction*> proprie = f->findChildren<QAction*>();
    for (QAction* a : main->findChildren<QAction*>())
        if (!proprie.contains(a)) QObject::connect(a, &QAction::triggered, [&diMain, a] { diMain << a->objectName(); });
    for (QAction* a : f->findChildren<QAction*>())
        QObject::connect(a, &QAction::triggered, [&diLadder, a] { diLadder << a->objectName(); });

    // Every item with keys runs from them; the item that sends a main-window command sends it here.
    int voci = 0;
    for (QAction* a : f->findChildren<QAction*>()) {
        if (a->shortcut().isEmpty() || !a->isVisible() || !a->isEnabled()) continue;
        SCOPED_TRACE(a->objectName().toStdString() + " " + a->shortcut().toString().toStdString());
        diLadder.clear();
        principali.clear();
        messaggi.risposte = {platform::Risposta::No, platform::Risposta::No};  // exit, new, open... stay
        Premi(a->shortcut());
        ++voci;
        EXPECT_EQ(diLadder, QStringList{a->objectName()});
        if (a->objectName() == "mnuOnline") {
            EXPECT_TRUE(f->Online());
            Premi(a->shortcut());
            EXPECT_FALSE(f->Online());
        }
        ASSERT_NO_FATAL_FAILURE(Davanti(f, main.get()));
    }
    EXPECT_GE(voci, 37);

    // The keys of the grid that are no item's.
    f->ApriNetworkPosizione(1);
    f->Griglia()->setFocus();
    const int righe = Rete(f).Dimensione_Y, colonne = Rete(f).Dimensione_X;
    Premi(QKeySequence(Qt::Key_F5));
    EXPECT_EQ(Rete(f).Dimensione_Y, righe + 1);
    Premi(QKeySequence(Qt::Key_F6));
    EXPECT_EQ(Rete(f).Dimensione_Y, righe + 2);
    Premi(QKeySequence(Qt::Key_F7));
    Premi(QKeySequence(Qt::Key_F8));
    EXPECT_EQ(Rete(f).Dimensione_X, colonne + 2);
    Premi(QKeySequence(Qt::Key_A));
    EXPECT_EQ(Rete(f).Componente(0, 0)->Strumento, ladder::StrContattoAperto);
    Premi(QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_EQ(Rete(f).Componente(0, 0)->BitMap, 1);
    Premi(QKeySequence(Qt::CTRL | Qt::Key_Y));
    EXPECT_EQ(Rete(f).Componente(0, 0)->Strumento, ladder::StrContattoAperto);
    f->ScegliStrumento(ladder::ToolContatore);
    Premi(QKeySequence(Qt::Key_Escape));
    EXPECT_EQ(f->Editor().strumentoSelezionato, ladder::ToolSelezione);
    // Page Up is the next network, Page Down the previous one, also with the focus off the grid.
    const auto posizione = [f] { return f->Editor().Network().Posizione; };
    const int32_t ultima = static_cast<int32_t>(f->Editor().Programma().Networks.size()) - 1;
    struct Caso { Qt::Key tasto; int32_t dopo; };
    for (const Caso& c : {Caso{Qt::Key_PageUp, 2}, Caso{Qt::Key_PageDown, 1}, Caso{Qt::Key_End, ultima}, Caso{Qt::Key_Home, 0}}) {
        SCOPED_TRACE(c.tasto);
        Premi(QKeySequence(c.tasto));
        EXPECT_EQ(posizione(), c.dopo);
    }
    f->findChild<QPushButton*>("cmdNameNet")->setFocus();
    Premi(QKeySequence(Qt::Key_PageUp));
    EXPECT_EQ(posizione(), 1);
    EXPECT_TRUE(diMain.isEmpty()) << diMain.join(' ').toStdString();

    // The main window in front has its keys back.
    main->activateWindow();
    ATTENDI_VERO(QApplication::activeWindow() == main.get());
    const bool variabili = main->Azione("mnuVarsPage")->isChecked();
    Premi(QKeySequence(Qt::Key_F5));
    EXPECT_EQ(diMain, QStringList{"mnuVarsPage"});
    EXPECT_NE(main->Azione("mnuVarsPage")->isChecked(), variabili);
}

}  // namespace

namespace {

// Closed while its contact dialog and an error box over it were open, the window opens again from
// the main window's item, with nothing of the dialogs left over.
TEST_F(LadderWindowTest, ReopensAfterClosingOverItsDialogs) {
    main->show();
    ladder::ui::frmPrincipale* f = Apri();
    ASSERT_NE(f, nullptr);
    ladder::ui::InstallaDialoghiLadder();
    struct Scatola : platform::MessageSink {
        QPointer<QWidget> finestra;
        int mostrate = 0;
        int Mostra(const platform::Messaggio& m) override {
            ++mostrate;
            if (m.idTesto == ladder::kMsgChiudiLadder) return platform::Risposta::Yes;
            QMessageBox box(QApplication::activeWindow());
            box.setText(QString::fromStdString(m.testo));
            // The editor goes while the box and the dialog under it are up.
            QTimer::singleShot(0, &box, [this] { if (finestra) finestra->close(); });
            box.exec();
            return platform::Risposta::Ok;
        }
    } scatola;
    scatola.finestra = f;
    platform::InstallMessageSink(&scatola);
    QTimer::singleShot(0, [] {
        QWidget* d = QApplication::activeModalWidget();
        ASSERT_NE(d, nullptr);
        QTest::keyClicks(d->findChild<QLineEdit*>("txtIndirizzo"), "NOPE");
        QTest::keyClick(d->findChild<QLineEdit*>("txtIndirizzo"), Qt::Key_Return);
    });
    f->Griglia()->setFocus();
    const ladder::CComponente prima = *Rete(f).Componente(0, 0);
    QTest::keyClick(f->Griglia(), Qt::Key_A);
    platform::InstallMessageSink(&messaggi);
    EXPECT_EQ(scatola.mostrate, 2);  // the error, then the question of the closing
    EXPECT_FALSE(f->isVisible());
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->isVisible() && w != main.get()) << w->objectName().toStdString();
    EXPECT_EQ(*Rete(f).Componente(0, 0), prima) << "the dialog was cancelled";
    main->activateWindow();
    ATTENDI_VERO(QApplication::activeWindow() == main.get());
    QTest::keyClick(main.get(), Qt::Key_F11);
    ATTENDI_VERO(ladder::ui::FinestraLadderAperta() && ladder::ui::FinestraLadderAperta()->isVisible());
    f = ladder::ui::FinestraLadderAperta();
    ATTENDI_VERO(QApplication::activeWindow() == f);
    f->close();
    main->Azione("mnuLadder")->trigger();
    EXPECT_TRUE(f->isVisible());
}

}  // namespace

namespace {

// The timer key on a cell holding a counter or a contact opens the timer dialog with every box empty
// and DEC chosen, as the counter key on a timer does: what another element held is no number, preset,
// reset, mask or radix of this one. On a cell of its own kind, and from Enter, it shows the element.
TEST_F(LadderWindowTest, TimerAndCounterDialogsOpenEmptyOnAnotherElement) {
    ladder::ui::frmPrincipale* f = Apri();
    ASSERT_NE(f, nullptr);
    f->Azione("mnuInsNet")->trigger();
    Tasto(f, Qt::Key_C);  // a counter, with the fake dialog's number, preset and reset
    f->Editor().PortaCursore(1, 0);
    Tasto(f, Qt::Key_A);
    f->Editor().PortaCursore(2, 0);
    Tasto(f, Qt::Key_T);
    ASSERT_EQ(Rete(f).Componente(0, 0)->Strumento, ladder::StrContatore);
    ASSERT_EQ(Rete(f).Componente(1, 0)->Strumento, ladder::StrContattoAperto);
    ASSERT_EQ(Rete(f).Componente(2, 0)->Strumento, ladder::StrTimer);
    Rete(f).Componente(0, 0)->Stato = 1;  // HEX
    Rete(f).Componente(0, 0)->Commentato = true;
    ladder::ui::InstallaDialoghiLadder();
    struct Visto {
        std::string numero{}, preset{}, reset{}, simbolo{};
        bool mascherato = false, hex = false;
        bool operator==(const Visto&) const = default;
    };
    auto guarda = [](Visto& v) {
        test::AllaProssimaModale([&v](QWidget* w) {
            auto testo = [w](const char* nome) { return w->findChild<QLineEdit*>(nome)->text().toStdString(); };
            const bool reset = !w->findChild<QLineEdit*>("txtDato_2")->isHidden();  // a counter's only
            v = {testo("txtDato_0"), testo("txtDato_1"), reset ? testo("txtDato_2") : "hidden", testo("txtSimbolico_0"),
                 w->findChild<QCheckBox*>("chkCommentato")->isChecked(),
                 w->findChild<QRadioButton*>("optDECHEX_1")->isChecked()};
            static_cast<QDialog*>(w)->reject();
        });
    };
    const std::string s = dialoghi.sep;
    struct Caso {
        int colonna;
        Qt::Key tasto;
        Visto atteso;
    } casi[] = {
        {0, Qt::Key_T, {"", "", "hidden"}},
        {1, Qt::Key_T, {"", "", "hidden"}},
        {1, Qt::Key_C, {}},
        {2, Qt::Key_C, {}},
        {0, Qt::Key_C, {"CNT" + s + "01", "100", "INP" + s + "03", "PIECES", true, true}},
        {0, Qt::Key_Return, {"CNT" + s + "01", "100", "INP" + s + "03", "PIECES", true, true}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::to_string(c.colonna) + " " + std::to_string(c.tasto));
        f->Editor().PortaCursore(c.colonna, 0);
        const ladder::CNetwork prima = Rete(f);
        Visto visto{"?"};
        guarda(visto);
        Tasto(f, c.tasto);
        EXPECT_EQ(visto.numero, c.atteso.numero);
        EXPECT_EQ(visto.preset, c.atteso.preset);
        EXPECT_EQ(visto.reset, c.atteso.reset);
        EXPECT_EQ(visto.simbolo, c.atteso.simbolo);
        EXPECT_EQ(visto.mascherato, c.atteso.mascherato);
        EXPECT_EQ(visto.hex, c.atteso.hex);
        EXPECT_TRUE(Rete(f) == prima) << "a cancelled dialog changes nothing";
    }
}

// A cell's edge state is a contact's and its radix a box's, timer's or counter's: a contact put over a
// timer in HEX does not open with a rising edge, nor a function box over a rising contact in HEX, nor
// with a timer's symbol and preset for operands. The element itself opens with its own.
TEST_F(LadderWindowTest, EdgeAndRadixStayWithTheirKind) {
    ladder::ui::frmPrincipale* f = Apri();
    ASSERT_NE(f, nullptr);
    f->Azione("mnuInsNet")->trigger();
    Tasto(f, Qt::Key_T);
    f->Editor().PortaCursore(1, 0);
    Tasto(f, Qt::Key_A);
    ASSERT_EQ(Rete(f).Componente(0, 0)->Strumento, ladder::StrTimer);
    ASSERT_EQ(Rete(f).Componente(1, 0)->Strumento, ladder::StrContattoAperto);
    Rete(f).Componente(0, 0)->Stato = 1;  // HEX
    Rete(f).Componente(1, 0)->Stato = 1;  // rising edge
    ladder::ui::InstallaDialoghiLadder();
    struct Caso {
        int colonna;
        Qt::Key tasto;
        const char* scelto;  // the option the dialog opens with
    } casi[] = {
        {0, Qt::Key_A, "optStato_0"},
        {1, Qt::Key_F, "optDECHEX_0"},
        {1, Qt::Key_Return, "optStato_1"},
        {0, Qt::Key_Return, "optDECHEX_1"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::to_string(c.colonna) + " " + std::to_string(c.tasto));
        f->Editor().PortaCursore(c.colonna, 0);
        std::string scelto = "none";
        test::AllaProssimaModale([&scelto](QWidget* w) {
            for (QRadioButton* b : w->findChildren<QRadioButton*>())
                if (b->isChecked() && (b->objectName().startsWith("optStato") || b->objectName().startsWith("optDECHEX")))
                    scelto = b->objectName().toStdString();
            static_cast<QDialog*>(w)->reject();
        });
        Tasto(f, c.tasto);
        EXPECT_EQ(scelto, c.scelto);
    }
    // Nor is a timer's symbol or preset a function box's operand.
    f->Editor().PortaCursore(0, 0);
    std::vector<std::string> operandi;
    test::AllaProssimaModale([&operandi](QWidget* w) {
        for (int n = 0; n < 4; ++n) operandi.push_back(w->findChild<QLineEdit*>(QString("txtDato_%1").arg(n))->text().toStdString());
        static_cast<QDialog*>(w)->reject();
    });
    Tasto(f, Qt::Key_F);
    EXPECT_EQ(operandi, std::vector<std::string>(4));
}

// The two bars as the window's design has them, their hints re-captioned in the interface language
// whenever the window comes in front, and the network buttons moving between networks.
TEST_F(LadderWindowTest, BarsAndCaptionsFollowTheLanguage) {
    main->show();
    ladder::ui::frmPrincipale* f = Apri();
    ASSERT_NE(f, nullptr);
    auto* barra1 = f->findChild<QToolBar*>("Toolbar1");
    auto* barra2 = f->findChild<QToolBar*>("Toolbar2");
    ASSERT_EQ(barra1->actions().size(), 34);
    EXPECT_EQ(barra1->actions()[0], f->Azione("mnuEsci"));
    EXPECT_TRUE(barra1->actions()[1]->isSeparator());
    EXPECT_EQ(barra1->actions()[5], f->Azione("mnuTrova"));
    EXPECT_EQ(barra1->actions()[31], f->Azione("mnuDebug"));
    ASSERT_EQ(barra2->actions().size(), 17);
    for (int i = 1; i <= 12; ++i) EXPECT_FALSE(f->Azione(QString("Toolbar2_%1").arg(i))->icon().isNull()) << i;
    struct Suggerimento { const char* nome; const char* inglese; const char* italiano; };
    const Suggerimento casi[] = {
        {"mnuEsci", "Exit [ CTRL + E ]", "Esci [ CTRL + E ]"},
        {"mnuDelRow", "Delete Row  [ MAIUSC + F2 ]", "Cancella Riga  [ MAIUSC + F2 ]"},
        {"mnuDebug", "Debug [ CTRL + D ]", "Debug [ CTRL + D ]"},
        {"mnuRipeti", "Repeat", "Ripeti"},
        {"mnuCommenta_Istruzione", "Mask Instruction [ MAIUSC + F5 ]", "Maschera Istruzione [ MAIUSC + F5 ]"},
        {"Toolbar2_2", "Open Contact [ A ]", "Contatto Aperto [ A ]"},
        {"Toolbar2_12", "Delete Object [ DEL ]", "Cancella [ DEL ]"},
        {"Toolbar2_15", "Previous Network [ PAGE DOWN ]", "Network Precedente [ PAGE DOWN ]"},
    };
    for (const Suggerimento& c : casi) EXPECT_EQ(f->Azione(c.nome)->toolTip().toStdString(), c.inglese) << c.nome;
    EXPECT_EQ(f->Azione("mnuShowCommenti")->text(), "&Window Comments");

    // Italian chosen in the main window: the ladder window shows it when it comes in front again.
    main->activateWindow();
    ATTENDI_VERO(QApplication::activeWindow() == main.get());
    comune::ImpostaOffsetLingua(0);
    f->activateWindow();
    ATTENDI_VERO(QApplication::activeWindow() == f);
    for (const Suggerimento& c : casi) EXPECT_EQ(f->Azione(c.nome)->toolTip().toStdString(), c.italiano) << c.nome;
    EXPECT_EQ(f->Azione("mnuShowCommenti")->text(), "&Finestra Commenti");
    EXPECT_EQ(f->Azione("mnuTaglia")->text(), "&Taglia");
    EXPECT_EQ(f->findChild<QMenu*>("mnuModifica")->title(), "&Modifica");
    EXPECT_EQ(f->Azione("mnuDebug")->text(), "&Debug");

    // Next, previous, last and first network.
    const auto posizione = [f] { return f->Editor().Network().Posizione; };
    const int32_t ultima = static_cast<int32_t>(f->Editor().Programma().Networks.size()) - 1;
    for (const auto& [pulsante, dopo] : {std::pair{16, 1}, std::pair{15, 0}, std::pair{17, ultima}, std::pair{14, 0}}) {
        f->Azione(QString("Toolbar2_%1").arg(pulsante))->trigger();
        EXPECT_EQ(posizione(), dopo) << pulsante;
    }
    // The status bar names the network in the language too.
    auto stato = [f] { return f->findChild<QLabel*>("lblCursore")->text().toStdString(); };
    EXPECT_EQ(stato().rfind("Network 1 / ", 0), 0u) << stato();
    // Then the cursor's row and column, each after a colon.
    const auto [x, y] = f->Editor().Cursore();
    const std::string riga = comune::ui::TestoUi(433).toStdString() + ": " + std::to_string(y) + " - " +
                             comune::ui::TestoUi(434).toStdString() + ": " + std::to_string(x);
    EXPECT_NE(stato().find(riga), std::string::npos) << stato();
    comune::ImpostaOffsetLingua(20000);
    f->Azione("Toolbar2_16")->trigger();
    EXPECT_EQ(stato().rfind("Sieć 2 / ", 0), 0u) << stato();
    // The design's own captions and hints stay in every language.
    f->ChangeLangLadder();
    EXPECT_EQ(f->windowTitle(), "Ladder");
    EXPECT_EQ(f->findChild<QMenu*>("mnuFile")->title(), "&File");
    EXPECT_EQ(f->Azione("mnuDebug")->text(), "&Debug");
    EXPECT_EQ(f->Azione("mnuDebug")->toolTip(), "Debug [ CTRL + D ]");
    EXPECT_EQ(f->Azione("mnuOnline")->text(), "&Online");
    EXPECT_EQ(f->Azione("mnuOnline")->toolTip(), "OnLine [ F2 ]");
    EXPECT_EQ(f->Azione("mnuTxPLC")->toolTip(), "Tx PLC [ CTRL + F9 ]");
    EXPECT_EQ(f->Azione("mnuHelp")->text(), "&Help");
    EXPECT_EQ(f->Azione("mnuInfo")->text(), "&Info");
}

// Set Fixed Symbols overwrites every symbol: it asks first, and says when it is done.
TEST_F(LadderWindowTest, FixedSymbolsAskFirst) {
    ladder::ui::frmPrincipale* f = Apri();
    ASSERT_NE(f, nullptr);
    auto simboli = [] {
        std::vector<std::string> v;
        for (const ladder::RecordSimbolo& r : ladder::Ladder().TabellaSimboli) v.push_back(r.Simbolico);
        return v;
    };
    for (ladder::RecordSimbolo& r : ladder::Ladder().TabellaSimboli) r.Simbolico = "MINE";
    const auto prima = simboli();
    messaggi.risposte = {platform::Risposta::No};
    f->Azione("mnuImpostaSimbolici")->trigger();
    EXPECT_EQ(simboli(), prima);
    EXPECT_EQ(messaggi.Numeri(), std::vector<int>{888});
    messaggi.messaggi.clear();
    messaggi.risposte = {platform::Risposta::Yes};
    f->Azione("mnuImpostaSimbolici")->trigger();
    EXPECT_NE(simboli(), prima);
    EXPECT_EQ(messaggi.Numeri(), (std::vector<int>{888, 249}));
}

// The Debug item leaves the port to the on-line monitor while it runs.
TEST_F(LadderWindowTest, DebugDoesNothingOnLine) {
    platform::SaveSetting("Porte", "COM7", "/nonexistent/ttyX7");
    comune::Comune().Impostazioni.COM = 7;
    ladder::ui::frmPrincipale* f = Apri();
    ASSERT_NE(f, nullptr);
    std::vector<int> posti;
    f->comandoPrincipale = [&posti](int id) { posti.push_back(id); };
    f->Azione("mnuOnline")->trigger();
    ASSERT_TRUE(f->Online());
    f->Azione("mnuDebug")->trigger();
    EXPECT_TRUE(posti.empty());
    f->Azione("mnuOnline")->trigger();
    f->Azione("mnuDebug")->trigger();
    EXPECT_EQ(posti, std::vector<int>{13});
}

}  // namespace

namespace {

// A comment box stores what it is given at once: a pasted text with line breaks ends as one line,
// and the network keys move between networks from the box as from the grid.
TEST_F(LadderWindowTest, CommentBoxPastesOneLineAndMovesBetweenNetworks) {
    ladder::ui::frmPrincipale* f = ApriConCommenti();
    ASSERT_NE(f, nullptr);
    auto* casella = f->findChild<QLineEdit*>("txtCommLinea_0");
    ASSERT_NE(casella, nullptr);
    ASSERT_TRUE(casella->isVisible());
    casella->setFocus();
    casella->clear();
    QApplication::clipboard()->setText("one\r\ntwo\r\nthree\nfour");
    QTest::keyClick(casella, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(casella->text(), "onetwothreefour");
    const ladder::CNetwork& rete = Rete(f);
    EXPECT_EQ(ladder::ScomponiCommLinea(rete.CommLinea, rete.Dimensione_Y)[0], "onetwothreefour");
    const auto posizione = [f] { return f->Editor().Network().Posizione; };
    QTest::keyClick(casella, Qt::Key_PageUp, Qt::ShiftModifier);
    EXPECT_EQ(posizione(), 0);
    QTest::keyClick(casella, Qt::Key_PageUp);
    EXPECT_EQ(posizione(), 1);
    EXPECT_EQ(ladder::ScomponiCommLinea(f->Editor().Programma().InOrdine()[0]->CommLinea, 1)[0], "onetwothreefour");
}

// A box keeps the focus while the window under it moves (the network keys from the box, the wheel
// over the grid): it then shows the row it faces now, so the next key does not write the text of the
// row it faced before over that row's comment.
TEST_F(LadderWindowTest, AFocusedCommentBoxFollowsTheRowItFaces) {
    ladder::ui::frmPrincipale* f = ApriConCommenti();
    ASSERT_NE(f, nullptr);
    const auto reti = f->Editor().Programma().InOrdine();
    ASSERT_GE(reti.size(), 2u);
    const_cast<ladder::CNetwork*>(reti[1])->CommLinea = "0000#beta";
    auto* casella = f->findChild<QLineEdit*>("txtCommLinea_0");
    ASSERT_TRUE(casella && casella->isVisible());
    casella->setFocus();
    casella->clear();
    QTest::keyClicks(casella, "alpha");
    QTest::keyClick(casella, Qt::Key_PageUp);  // the next network, from the box
    ASSERT_EQ(f->Editor().Network().Posizione, 1);
    EXPECT_EQ(casella->text(), "beta");
    casella->setFocus();
    casella->end(false);
    QTest::keyClicks(casella, "y");
    EXPECT_EQ(ladder::CommentoRiga(reti[1]->CommLinea, 0), "betay");
    EXPECT_EQ(ladder::CommentoRiga(reti[0]->CommLinea, 0), "alpha");

    // Scrolled with the box focused.
    ladder::CNetwork& n = Rete(f);
    for (int32_t y = n.Dimensione_Y; y < 40; ++y) n.AggiungiRigaVuota(y);
    n.Dimensione_Y = std::max(n.Dimensione_Y, 40);
    n.CommLinea = ladder::ComponiCommLinea(std::vector<std::string>(40, ""));
    ASSERT_TRUE(ladder::ScriviCommentoRiga(n.CommLinea, 40, 5, "five"));
    f->Ridisegna();
    casella->setFocus();
    f->Editor().Scorri(0, 5);
    f->Ridisegna();
    EXPECT_EQ(casella->text(), "five");
}

// A box facing a row past 9999 stores what is typed there under that row's five-digit key, and the
// rows around it keep their texts.
TEST_F(LadderWindowTest, CommentBoxPastRow9999StoresItsRow) {
    ladder::ui::frmPrincipale* f = ApriConCommenti();
    ASSERT_NE(f, nullptr);
    ladder::CNetwork& n = Rete(f);
    const int32_t righe = 10050;
    for (int32_t y = n.Dimensione_Y; y < righe; ++y) n.AggiungiRigaVuota(y);
    n.Dimensione_Y = righe;
    std::vector<std::string> note(static_cast<size_t>(righe));
    note[9999] = "before";
    note[10001] = "after";
    n.CommLinea = ladder::ComponiCommLinea(note);
    f->Editor().Scorri(0, 9999);
    f->Ridisegna();
    ASSERT_EQ(f->Editor().origineY, 9999);
    auto* casella = f->findChild<QLineEdit*>("txtCommLinea_1");
    ASSERT_TRUE(casella && casella->isVisible());
    EXPECT_EQ(f->findChild<QLineEdit*>("txtCommLinea_0")->text(), "before");
    casella->setFocus();
    QTest::keyClicks(casella, "pump");
    note[10000] = "pump";
    EXPECT_TRUE(Rete(f).CommLinea == ladder::ComponiCommLinea(note));  // not printed: 50,000 characters
    f->Editor().Scorri(0, 0);
    f->Ridisegna();
    f->Editor().Scorri(0, 9999);
    f->Ridisegna();
    EXPECT_EQ(casella->text(), "pump");
}

// What is typed in a comment box is an undo step of its own: undoing it keeps the edit before,
// and undoing that edit and redoing both brings the typed text back.
TEST_F(LadderWindowTest, TypedRowCommentIsAnUndoStep) {
    ladder::ui::frmPrincipale* f = ApriConCommenti();
    ASSERT_NE(f, nullptr);
    f->Editor().casellaAttiva = 1;
    f->ComandoUtenteLadder(ladder::ComandiLadder::CmdCommenta);  // masks the END box
    ASSERT_TRUE(Rete(f).Componente(0, 0)->Commentato);
    auto* casella = f->findChild<QLineEdit*>("txtCommLinea_0");
    ASSERT_TRUE(casella && casella->isVisible());
    casella->setFocus();
    casella->clear();
    QTest::keyClicks(casella, "pump");
    const auto commento = [this, f] { return ladder::CommentoRiga(Rete(f).CommLinea, 0); };
    ASSERT_EQ(commento(), "pump");
    QAction* annulla = f->Azione("mnuAnnulla");
    QAction* ripeti = f->Azione("mnuRipeti");
    ASSERT_TRUE(annulla->isEnabled());
    annulla->trigger();
    EXPECT_EQ(commento(), "");
    EXPECT_TRUE(Rete(f).Componente(0, 0)->Commentato);
    annulla->trigger();
    EXPECT_FALSE(Rete(f).Componente(0, 0)->Commentato);
    ASSERT_TRUE(ripeti->isEnabled());
    ripeti->trigger();
    ripeti->trigger();
    EXPECT_TRUE(Rete(f).Componente(0, 0)->Commentato);
    EXPECT_EQ(commento(), "pump");
    EXPECT_FALSE(ripeti->isEnabled());
}

}  // namespace

namespace {

QColor Sfondo(const QWidget* w) { return w->palette().color(QPalette::Window); }

// The end-of-network button sits under the network's last row and opens the network's settings;
// a masked network's header says so in words and in colour.
TEST_F(LadderWindowTest, EndButtonOpensTheSettingsAndTheHeaderShowsAMaskedNetwork) {
    main->show();
    ladder::ui::frmPrincipale* f = Apri();
    ASSERT_NE(f, nullptr);
    auto* intestazione = f->findChild<QLabel*>("lblNetwork");
    auto* fine = f->findChild<QPushButton*>("cmdEndProg");
    ASSERT_NE(fine, nullptr);
    const ladder::CNetwork& n = Rete(f);
    ASSERT_FALSE(n.Commentato);
    EXPECT_EQ(intestazione->text().toStdString(), n.Titolo);
    EXPECT_EQ(Sfondo(intestazione), QColor(255, 255, 192));
    EXPECT_EQ(fine->text(), "End Network");
    ASSERT_TRUE(fine->isVisible());
    // Right under the last row of a network that fits the window.
    ASSERT_LT(n.Dimensione_Y, f->Editor().righeVisibili);
    const int sottoUltima = f->Griglia()->Angolo(n.Dimensione_Y, 0).y();
    const int cima = fine->mapTo(f->Griglia(), QPoint(0, 0)).y();
    EXPECT_GE(cima, sottoUltima);
    EXPECT_LT(cima, sottoUltima + ladder::ui::GrigliaLadder::kFine);

    QTest::mouseClick(fine, Qt::LeftButton);
    EXPECT_EQ(dialoghi.aperti, std::vector<std::string>{"network"});
    ASSERT_TRUE(n.Commentato);
    EXPECT_EQ(intestazione->text().toStdString(), n.Titolo + "   *** Masked ***");
    EXPECT_EQ(intestazione->toolTip(), intestazione->text());
    EXPECT_EQ(f->findChild<QLabel*>("lblEndProg")->text(), "END OF PRESS");
    EXPECT_TRUE(main->Documento().Documento().Modificato());
    // The colour is what is drawn: a pixel at the label's far end, where no text reaches.
    for (const char* nome : {"lblNetwork", "lblEndProg"}) {
        auto* l = f->findChild<QLabel*>(nome);
        const QImage img = l->grab().toImage();
        EXPECT_EQ(QColor(img.pixel(img.width() - 3, img.height() / 2)), QColor(128, 255, 255)) << nome;
    }
    // Unmasked again, in the other language's words.
    comune::ImpostaOffsetLingua(0);
    QTest::mouseClick(fine, Qt::LeftButton);
    EXPECT_EQ(intestazione->text().toStdString(), n.Titolo);
    EXPECT_EQ(Sfondo(intestazione), QColor(255, 255, 192));
    f->Editor().Network().Commentato = true;
    f->Ridisegna();
    EXPECT_EQ(intestazione->text().toStdString(), n.Titolo + "   *** Mascherato ***");
    // Each change of the settings was an undo step of its own.
    f->Editor().Network().Commentato = false;
    ASSERT_TRUE(f->Azione("mnuAnnulla")->isEnabled());
    f->Azione("mnuAnnulla")->trigger();
    EXPECT_TRUE(Rete(f).Commentato);
    f->Azione("mnuAnnulla")->trigger();
    EXPECT_FALSE(Rete(f).Commentato);
    EXPECT_FALSE(f->Azione("mnuAnnulla")->isEnabled());
}

// The status bar names the model and, for a graphic display only, the pixel size of a character.
TEST_F(LadderWindowTest, StatusBarShowsTheModelAndTheGraphicGrid) {
    main->show();
    ladder::ui::frmPrincipale* f = Apri();
    ASSERT_NE(f, nullptr);
    auto* modello = f->findChild<QLabel*>("StatusBar_8");
    auto* griglia = f->findChild<QLabel*>("StatusBar_10");
    ASSERT_NE(modello, nullptr);
    ASSERT_NE(griglia, nullptr);
    catalogo::ConfigurazioneTerminale& c = catalogo::Terminale().ConfigurazioneTerminale;
    EXPECT_FALSE(c.LineaModello.empty());
    EXPECT_EQ(modello->text().toStdString(), c.LineaModello);
    struct Caso { const char* display; bool vista; };
    for (const Caso& k : {Caso{"graphic", true}, Caso{"TEXT", false}}) {
        c.Display = k.display;
        c.X_max = 239;
        c.Y_max = 127;
        c.N_cols = 40;
        c.N_rows = 16;
        main->activateWindow();
        ATTENDI_VERO(QApplication::activeWindow() == main.get());
        f->activateWindow();
        ATTENDI_VERO(QApplication::activeWindow() == f);
        EXPECT_EQ(griglia->isVisibleTo(f), k.vista) << k.display;
        if (k.vista) {
            EXPECT_EQ(griglia->text(), "Grid: 6 x 8");
        }
    }
}

// Over the cells the pointer shows the tool in hand; the selection tool and Esc bring the plain one back.
TEST_F(LadderWindowTest, EachToolHasItsPointer) {
    ladder::ui::frmPrincipale* f = Apri();
    ASSERT_NE(f, nullptr);
    QWidget* g = f->Griglia();
    EXPECT_EQ(g->cursor().shape(), Qt::ArrowCursor);
    f->Azione("Toolbar2_2")->trigger();
    ASSERT_EQ(g->cursor().shape(), Qt::BitmapCursor);
    const QImage contatto = g->cursor().pixmap().toImage();
    f->Azione("Toolbar2_4")->trigger();
    ASSERT_EQ(g->cursor().shape(), Qt::BitmapCursor);
    EXPECT_NE(g->cursor().pixmap().toImage(), contatto);
    EXPECT_EQ(g->cursor().hotSpot(), QPoint(0, 0));
    Tasto(f, Qt::Key_Escape);
    EXPECT_EQ(f->Editor().strumentoSelezionato, ladder::ToolSelezione);
    EXPECT_EQ(g->cursor().shape(), Qt::ArrowCursor);
    f->Azione("Toolbar2_12")->trigger();
    f->Azione("Toolbar2_1")->trigger();
    EXPECT_EQ(g->cursor().shape(), Qt::ArrowCursor);
}

// The comment panel opens collapsed, its button expands and collapses it, and a new opening of the
// window starts collapsed again.
TEST_F(LadderWindowTest, CommentPanelExpandsAndCollapses) {
    platform::SaveSetting("Inizializzazione", "Commenti", "1");
    main->show();
    ladder::ui::frmPrincipale* f = Apri();
    ASSERT_NE(f, nullptr);
    auto* pannello = f->findChild<QWidget*>("fraCommenti");
    auto* pulsante = f->findChild<QPushButton*>("cmdShowHide");
    auto* titolo = f->findChild<QLabel*>("lblCommenti");
    auto* casella = f->findChild<QLineEdit*>("txtCommLinea_0");
    ASSERT_TRUE(pannello && pulsante && titolo && casella);
    const auto chiuso = [&] {
        EXPECT_TRUE(pannello->isVisible());
        EXPECT_EQ(pulsante->text(), "<");
        EXPECT_TRUE(titolo->text().isEmpty());
        EXPECT_FALSE(casella->isVisible());
    };
    chiuso();
    const int colonneChiuso = f->Editor().colonneVisibili;
    QTest::mouseClick(pulsante, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(pulsante->text(), ">");
    EXPECT_EQ(titolo->text(), "        Commentaries");
    EXPECT_TRUE(casella->isVisible());
    EXPECT_GT(pannello->width(), 300);
    EXPECT_LT(f->Editor().colonneVisibili, colonneChiuso);  // the grid gives the room
    // The menu item hides and shows the panel and keeps it expanded.
    f->Azione("mnuShowCommenti")->trigger();
    EXPECT_FALSE(pannello->isVisible());
    f->Azione("mnuShowCommenti")->trigger();
    EXPECT_TRUE(casella->isVisible());
    QTest::mouseClick(pulsante, Qt::LeftButton);
    chiuso();
    QTest::mouseClick(pulsante, Qt::LeftButton);
    // Closed (Yes to the question) and opened again.
    messaggi.risposte = {platform::Risposta::Yes};
    f->close();
    ASSERT_FALSE(f->isVisible());
    ASSERT_EQ(Apri(), f);
    chiuso();
}

}  // namespace


namespace {

// Renumbering asks first; done, every network is named after its position and the user is told.
TEST_F(LadderWindowTest, RenumberingAsksAndSaysWhenItIsDone) {
    ladder::ui::frmPrincipale* f = Apri();
    ASSERT_NE(f, nullptr);
    const auto nomi = [f] {
        std::vector<std::string> v;
        for (const ladder::CNetwork* n : f->Editor().Programma().InOrdine()) v.push_back(n->Nome);
        return v;
    };
    const std::vector<std::string> prima = nomi();
    ASSERT_GE(prima.size(), 2u);
    ASSERT_NE(prima[0], "Net_0000");
    messaggi.risposte = {platform::Risposta::No};
    f->Azione("mnuNumeriNet")->trigger();
    EXPECT_EQ(messaggi.Numeri(), std::vector<int>{663});
    EXPECT_EQ(nomi(), prima);
    messaggi.messaggi.clear();
    messaggi.risposte = {platform::Risposta::Yes};
    f->Azione("mnuNumeriNet")->trigger();
    EXPECT_EQ(messaggi.Numeri(), (std::vector<int>{663, 249}));
    ASSERT_EQ(messaggi.messaggi.size(), 2u);
    EXPECT_EQ(messaggi.messaggi[1].testo, "Operation Done!");
    EXPECT_EQ(messaggi.messaggi[1].stile & 0x70, platform::Stile::Information);
    EXPECT_EQ(messaggi.messaggi[1].titolo, "Parvela");
    const std::vector<std::string> dopo = nomi();
    for (size_t i = 0; i < dopo.size(); ++i) EXPECT_EQ(dopo[i], "Net_000" + std::to_string(i));
    EXPECT_TRUE(f->findChild<QComboBox*>("cmbListNet")->itemText(0).startsWith("Net_0000 - "));
}

// The network manager over the window: its inserts, moves, titles, deletions and renumbering are one
// step that undo takes back whole and redo brings again, and what it left is what the ladder file holds.
TEST_F(LadderWindowTest, NetworkManagerEditsAreOneStepAndReachTheFile) {
    ladder::ui::frmPrincipale* f = Apri();
    ASSERT_NE(f, nullptr);
    ladder::ui::InstallaDialoghiLadder();
    const ladder::CProgetto prima = f->Editor().Programma();
    ASSERT_GE(prima.Networks.size(), 3u);
    const auto ordine = [&f] {
        std::vector<std::string> v;
        for (const ladder::CNetwork* n : f->Editor().Programma().InOrdine()) v.push_back(n->Nome + "|" + n->Titolo);
        return v;
    };
    const std::vector<std::string> prima_ = ordine();
    messaggi.risposte = {platform::Risposta::Yes, platform::Risposta::Yes, platform::Risposta::Yes};
    test::AllaProssimaModale([](QWidget* w) {
        auto* albero = w->findChild<QTreeWidget*>("TreeNetwork");
        auto comando = [w](const char* chiave) { w->findChild<QAction*>(chiave)->trigger(); };
        albero->setCurrentItem(albero->topLevelItem(0)->child(1));
        comando("Inserisci");  // a new network at place 1
        albero->setCurrentItem(albero->topLevelItem(0)->child(2));
        comando("Sposta Net Giu");  // the former second network to place 3
        QTreeWidgetItem* voce = albero->topLevelItem(0)->child(0);
        voce->setText(0, voce->text(0).section(" - ", 0, 0) + " - Head");
        albero->setCurrentItem(albero->topLevelItem(0)->child(2));
        comando("Elimina");
        comando("Ordina Numeri");
        comando("Chiudi");
    });
    f->Azione("mnuGestNet")->trigger();
    const std::vector<std::string> dopo = ordine();
    ASSERT_EQ(dopo.size(), prima_.size());
    EXPECT_EQ(dopo[0], "Net_0000|Head");
    EXPECT_EQ(dopo[1], "Net_0001|");
    EXPECT_EQ(dopo[2], "Net_0002" + prima_[1].substr(prima_[1].find('|')));
    const ladder::CProgetto fatto = f->Editor().Programma();
    auto* lista = f->findChild<QComboBox*>("cmbListNet");
    ASSERT_EQ(lista->count(), static_cast<int>(dopo.size()));
    EXPECT_EQ(lista->itemText(0).toStdString(), "Net_0000 - Head");

    f->Azione("mnuAnnulla")->trigger();
    EXPECT_TRUE(f->Editor().Programma() == prima);
    f->Azione("mnuRipeti")->trigger();
    EXPECT_TRUE(f->Editor().Programma() == fatto);
    f->Azione("mnuSalva")->trigger();
    EXPECT_EQ(messaggi.Numeri(), (std::vector<int>{537, 519, 663, 249}));
    ASSERT_TRUE(main->caricaProgetto(file.string()));
    f = Apri();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(ordine(), dopo);
}

// Panel 9 says a printout is running; panel 11, for a project that calls through a GSM modem,
// whether its link is up.
TEST_F(LadderWindowTest, StatusBarPanelsForThePrintoutAndTheGsmModem) {
    main->show();
    ladder::ui::frmPrincipale* f = Apri();
    ASSERT_NE(f, nullptr);
    auto* stampa = f->findChild<QLabel*>("StatusBar_9");
    auto* modem = f->findChild<QLabel*>("StatusBar_11");
    ASSERT_TRUE(stampa && modem);
    EXPECT_FALSE(stampa->isVisibleTo(f));
    f->StampaInCorso(true);
    EXPECT_TRUE(stampa->isVisibleTo(f));
    EXPECT_EQ(stampa->text(), "PRINTING! WAIT PLEASE...");
    f->StampaInCorso(false);
    EXPECT_FALSE(stampa->isVisibleTo(f));

    const test::AllaFine ripristino([] { device::AzzeraStatoModem(); });
    struct Caso { int gsm; bool connesso; bool vista; const char* testo; };
    for (const Caso& k : {Caso{1, false, true, "Modem Disconnected!"}, Caso{1, true, true, "Modem Connected!"},
                          Caso{0, true, false, ""}}) {
        SCOPED_TRACE(k.testo);
        progetto::Progetto().Dati.Dac_GSM = static_cast<int16_t>(k.gsm);
        device::StatoModem().ModemGsmConnesso = k.connesso;
        main->activateWindow();
        ATTENDI_VERO(QApplication::activeWindow() == main.get());
        f->activateWindow();
        ATTENDI_VERO(QApplication::activeWindow() == f);
        EXPECT_EQ(modem->isVisibleTo(f), k.vista);
        if (k.vista) {
            EXPECT_EQ(modem->text(), k.testo);
        }
    }
}

// The window shrinks no further than 7000 x 6000 twips.
TEST_F(LadderWindowTest, KeepsItsMinimumSize) {
    main->show();
    ladder::ui::frmPrincipale* f = Apri();
    ASSERT_NE(f, nullptr);
    f->resize(100, 100);
    QApplication::processEvents();
    EXPECT_GE(f->width(), 7000 / 15);
    EXPECT_GE(f->height(), 6000 / 15);
    EXPECT_GE(f->Editor().righeVisibili, 2);
}

// A row comment that holds another row's marker: row 1 reads whole, row 2 empty, row 3 from the
// inner marker on; typing in a box changes that row's text alone.
TEST_F(LadderWindowTest, RowCommentsHoldingAMarkerReadAndStoreByTheirMarkers) {
    platform::SaveSetting("Inizializzazione", "Commenti", "1");
    main->show();
    ladder::ui::frmPrincipale* f = Apri();
    ASSERT_NE(f, nullptr);
    ladder::CNetwork& n = Rete(f);
    for (int32_t y = n.Dimensione_Y; y < 4; ++y) n.AggiungiRigaVuota(y);
    n.Dimensione_Y = std::max(n.Dimensione_Y, 4);
    n.CommLinea = "0000#x0001#see 0003# below0002#two0003#three";
    f->Ridisegna();
    QTest::mouseClick(f->findChild<QPushButton*>("cmdShowHide"), Qt::LeftButton);
    ASSERT_GE(f->Editor().righeVisibili, 4);
    const auto casella = [f](int i) { return f->findChild<QLineEdit*>(QString("txtCommLinea_%1").arg(i)); };
    const char* attesi[] = {"x", "see 0003# below", "", " below0002#two0003#three"};
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(casella(i) && casella(i)->isVisible());
        EXPECT_EQ(casella(i)->text().toStdString(), attesi[i]) << i;
    }
    casella(0)->setFocus();
    casella(0)->end(false);
    QTest::keyClicks(casella(0), "y");
    EXPECT_EQ(n.CommLinea, "0000#xy0001#see 0003# below0002#two0003#three");
}

}  // namespace

namespace {

// A button other than the left or right one moves the cursor onto the cell: the status bar and the
// component panel follow it, no element changes and a marked rectangle stays.
TEST_F(LadderWindowTest, TheMiddleButtonMovesTheCursorAndItsReadouts) {
    ladder::ui::frmPrincipale* f = Apri();
    ASSERT_NE(f, nullptr);
    DisegnaNetwork(f);  // the cursor on the coil at column 2
    auto testo = [f](const char* nome) { return f->findChild<QLabel*>(nome)->text().toStdString(); };
    ASSERT_EQ(testo("txtInd"), Rete(f).Componente(2, 0)->Indirizzo);
    f->Editor().ClicDestro(1, 0);
    f->Editor().ClicDestro(2, 0);
    ASSERT_TRUE(f->Editor().selezione.visibile);
    const auto programma = [f] { return ladder::AnelloUndo::TestoProgramma(f->Editor().Programma(), "-"); };
    const std::string prima = programma();
    const std::string stato = testo("lblCursore");
    QTest::mouseClick(f->Griglia(), Qt::MiddleButton, {}, Centro(f, 0, 0));
    EXPECT_EQ(f->Editor().Cursore(), (std::pair<int32_t, int32_t>{0, 0}));
    EXPECT_EQ(testo("txtInd"), Rete(f).Componente(0, 0)->Indirizzo);
    EXPECT_NE(testo("lblCursore"), stato);
    EXPECT_TRUE(f->Editor().selezione.visibile);
    EXPECT_EQ(programma(), prima);
}

// Each edit by a key, a menu item or a header button writes the ladder work file anew; its undo
// gives that file back byte for byte and its redo the edited one. A rectangle pasted where it has no
// room lands only where the network has cells.
TEST_F(LadderWindowTest, EveryEditIsUndoneToTheSameFile) {
    ladder::ui::frmPrincipale* f = Apri();
    ASSERT_NE(f, nullptr);
    DisegnaNetwork(f);
    Tasto(f, Qt::Key_F6);
    Tasto(f, Qt::Key_F6);
    const auto lavoro = [f] {
        f->Azione("mnuSalva")->trigger();
        const std::string t = test::ReadFileBytes(progetto::Progetto().Flag.FileLadderLavoro);
        return std::regex_replace(t, std::regex("Current_Date=[^\r\n]*"), "");
    };
    const auto vai = [f](int32_t x, int32_t y) { f->Editor().PortaCursore(x, y); };
    const auto si = [this] { messaggi.risposte = {platform::Risposta::Yes}; };
    struct Passo {
        const char* nome;
        std::function<void()> fai;
    };
    // After F5 at the cursor the drawn row is row 1; the steps change cells that hold something then.
    const std::vector<Passo> passi = {
        {"F5", [&] { vai(0, 0); Tasto(f, Qt::Key_F5); }},
        {"F6", [&] { Tasto(f, Qt::Key_F6); }},
        {"F7", [&] { vai(1, 1); Tasto(f, Qt::Key_F7); }},
        {"F8", [&] { Tasto(f, Qt::Key_F8); }},
        {"Ins", [&] { vai(0, 1); Tasto(f, Qt::Key_Insert); }},
        {"Del", [&] { vai(1, 1); Tasto(f, Qt::Key_Delete); }},
        {"A", [&] { vai(3, 2); Tasto(f, Qt::Key_A); }},
        {"minus", [&] { vai(4, 2); Tasto(f, Qt::Key_Minus); }},
        {"I", [&] { vai(3, 2); Tasto(f, Qt::Key_I); }},
        {"slash of the pad", [&] { vai(3, 2); Tasto(f, Qt::Key_Slash, Qt::KeypadModifier); }},
        {"T", [&] { vai(5, 3); Tasto(f, Qt::Key_T); }},
        {"C", [&] { vai(6, 3); Tasto(f, Qt::Key_C); }},
        {"mask", [&] { vai(3, 2); f->Azione("mnuCommenta_Istruzione")->trigger(); }},
        {"cut", [&] { vai(3, 2); Tasto(f, Qt::Key_X, Qt::ControlModifier); }},
        {"paste a cell", [&] { vai(7, 1); f->Azione("mnuIncolla")->trigger(); }},
        {"paste a rectangle at the last column", [&] {
             vai(5, 3);
             Tasto(f, Qt::Key_Q, Qt::ControlModifier);
             Tasto(f, Qt::Key_Right);
             Tasto(f, Qt::Key_Q, Qt::ControlModifier);
             ASSERT_TRUE(f->Editor().selezione.visibile);
             f->Azione("mnuCopia")->trigger();
             ladder::CNetwork& n = Rete(f);
             const int32_t ultima = n.Dimensione_X - 1;
             const ladder::CComponente accanto = *n.Componente(ultima - 1, 0);
             vai(ultima, 0);
             Tasto(f, Qt::Key_V, Qt::ControlModifier);
             EXPECT_EQ(n.Componente(ultima, 0)->Strumento, ladder::StrTimer);
             EXPECT_TRUE(*n.Componente(ultima - 1, 0) == accanto);
         }},
        {"delete a row", [&] { si(); vai(0, 1); f->Azione("mnuDelRow")->trigger(); }},
        {"delete a column", [&] { si(); vai(2, 0); f->Azione("mnuDelCol")->trigger(); }},
        {"insert a network", [&] { f->Azione("mnuInsNet")->trigger(); }},
        {"paste a network", [&] {
             f->Azione("mnuFirstNet")->trigger();
             f->Azione("mnuCopiaNetwork")->trigger();
             f->Azione("mnuLastNet")->trigger();
             f->Azione("mnuIncollaNetwork")->trigger();
         }},
        {"delete a network", [&] { si(); f->Azione("mnuDelNet")->trigger(); }},
        {"network settings", [&] { QTest::mouseClick(f->findChild<QPushButton*>("cmdNameNet"), Qt::LeftButton); }},
        {"Enter on a contact", [&] {
             f->Azione("mnuFirstNet")->trigger();
             const auto& c = Rete(f).Componenti();
             const auto e = std::find_if(c.begin(), c.end(), [](const auto& k) { return k->Strumento == ladder::StrContattoAperto; });
             ASSERT_NE(e, c.end());
             vai((*e)->Coord_X, (*e)->Coord_Y);
             Tasto(f, Qt::Key_Return);
         }},
    };
    for (const Passo& p : passi) {
        SCOPED_TRACE(p.nome);
        const std::string prima = lavoro();
        messaggi.messaggi.clear();
        p.fai();
        const std::string dopo = lavoro();
        EXPECT_NE(dopo, prima) << "the step changed nothing";
        ASSERT_TRUE(f->Azione("mnuAnnulla")->isEnabled());
        f->Azione("mnuAnnulla")->trigger();
        EXPECT_EQ(lavoro(), prima);
        ASSERT_TRUE(f->Azione("mnuRipeti")->isEnabled());
        f->Azione("mnuRipeti")->trigger();
        EXPECT_EQ(lavoro(), dopo);
        for (const auto& m : messaggi.messaggi)
            EXPECT_TRUE(m.stile & platform::Stile::YesNo) << m.testo;  // only the questions of the deletes
    }
}

// The find window: an empty text is refused by every search, Enter included, and changes nothing; a
// replacement that gives an operand the terminal lacks is refused naming the element and the
// operand, by Replace and Replace all alike; and the keys typed in the window stay there.
TEST_F(LadderWindowTest, FindRefusesAnEmptyTextAndAReplacementTheTerminalLacks) {
    main->show();
    ladder::ui::frmPrincipale* f = Apri();
    ASSERT_NE(f, nullptr);
    ASSERT_NO_FATAL_FAILURE(Davanti(f, main.get()));
    DisegnaNetwork(f);
    const ladder::CNetwork& rete = Rete(f);
    const auto programma = [f] { return ladder::AnelloUndo::TestoProgramma(f->Editor().Programma(), "-"); };
    const std::string prima = programma();
    f->Editor().undo.Attendi();
    const int16_t passo = f->Editor().undo.Indice();
    f->Azione("mnuTrova")->trigger();
    auto* trova = f->findChild<ladder::ui::frmTrova*>("frmTrova");
    ASSERT_NE(trova, nullptr);
    ATTENDI_VERO(QApplication::activeWindow() == trova);
    auto* testo = trova->findChild<QLineEdit*>("txtTesto");
    testo->clear();
    messaggi.messaggi.clear();
    for (const char* chiave : {"Trova", "Successivo", "Precedente"}) trova->Comando(chiave);
    testo->setFocus();
    QTest::keyClick(testo, Qt::Key_Return);
    EXPECT_EQ(messaggi.Numeri(), (std::vector<int>{559, 559, 559, 559}));

    // Keys typed in the find window: none is the ladder window's.
    QStringList diLadder;
    for (QAction* a : f->findChildren<QAction*>())
        QObject::connect(a, &QAction::triggered, [&diLadder, a] { diLadder << a->objectName(); });
    testo->setText("INP");
    for (const QKeySequence& k : {QKeySequence(Qt::CTRL | Qt::Key_V), QKeySequence(Qt::CTRL | Qt::Key_X),
                                  QKeySequence(Qt::CTRL | Qt::Key_Z), QKeySequence(Qt::Key_Delete), QKeySequence(Qt::Key_F6),
                                  QKeySequence(Qt::SHIFT | Qt::Key_Delete), QKeySequence(Qt::CTRL | Qt::Key_I),
                                  QKeySequence(Qt::Key_F1), QKeySequence(Qt::Key_PageUp)}) {
        ASSERT_EQ(QApplication::activeWindow(), trova);
        Premi(k);
    }
    EXPECT_TRUE(diLadder.isEmpty()) << diLadder.join(' ').toStdString();
    EXPECT_EQ(programma(), prima);

    // The contact at (0, 0) of the drawn network is the first INP of the program, the only one there.
    testo->setText("INP" + QString::fromStdString(dialoghi.sep));
    trova->Comando("Sostituisci ...");
    trova->findChild<QLineEdit*>("txtSostituisci")->setText("QQQ" + QString::fromStdString(dialoghi.sep));
    trova->findChild<QComboBox*>("cmbTrova_2")->setCurrentIndex(rete.Posizione + 1);
    trova->Comando("Trova");
    ASSERT_EQ(f->Editor().Cursore(), (std::pair<int32_t, int32_t>{0, 0}));
    const std::string dove = comune::TestoLinguaCon(ladder::kMsgDoveSostituito, rete.Nome, "0", "0") + "QQQ" +
                             rete.Componente(0, 0)->Indirizzo.substr(3);
    messaggi.messaggi.clear();
    trova->Comando("Sostituisci ...");
    messaggi.risposte = {platform::Risposta::Yes};
    trova->Comando("Sostituisci Tutto");
    ASSERT_EQ(messaggi.Numeri(), (std::vector<int>{526, 693, 526}));
    for (const size_t i : {size_t{0}, size_t{2}})
        EXPECT_NE(messaggi.messaggi[i].testo.find(dove), std::string::npos) << messaggi.messaggi[i].testo;
    EXPECT_EQ(programma(), prima);
    f->Editor().undo.Attendi();
    EXPECT_EQ(f->Editor().undo.Indice(), passo);
    trova->close();
}

}  // namespace
