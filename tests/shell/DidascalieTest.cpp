// Every window and dialog a user can open, walked under each interface language: every caption it
// shows is a text of the string table in that language. Windows that stay open are walked again after
// each change of language; dialogs are opened anew under each language, checked and closed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QStatusBar>
#include <QCheckBox>
#include <QComboBox>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QTimer>
#include <functional>
#include <map>

#include "common/ui/TestoUi.h"
#include "catalogue/ui/frmNomeTerm.h"
#include "compile/build/Compilazione.h"
#include "compile/ui/frmDimensioni.h"
#include "device/ui/frmModem.h"
#include "common/Codifica.h"
#include "device/ui/frmTrasmetti.h"
#include "docs/ui/frmGuida.h"
#include "catalogue/ConfigurazioneTerminale.h"
#include "graphic/ui/frmCaratteriSpeciali.h"
#include "graphic/ui/frmColori.h"
#include "graphic/ui/frmEditObj.h"
#include "graphic/ui/frmInput.h"
#include "graphic/ui/frmMenuGraph.h"
#include "project/Tavolozza.h"
#include "project/Progetto.h"
#include "project/ui/DocumentoQt.h"
#include "keys/ui/frmAutoLink.h"
#include "keys/ui/frmMacroSegment.h"
#include "ladder/StatoLadder.h"
#include "ladder/ui/DialoghiLadderQt.h"
#include "ladder/ui/SupportoDialoghi.h"
#include "ladder/ui/frmPrincipale.h"
#include "text/TerminaleProva.h"
#include "text/ui/EsportaImporta.h"
#include "shell/ui/FinestraEditor.h"
#include "text/ui/FinestraTesto.h"
#include "text/ui/frmVariabile.h"
#include "platform/HiResTimer.h"
#include "print/SceltaStampa.h"
#include "print/ui/frmPrint.h"
#include "platform/SettingsStore.h"
#include "sim/SimTerminale.h"
#include "support/BancoPrincipale.h"
#include "support/Didascalie.h"
#include "support/TempFolder.h"

using namespace parvela;
namespace fs = std::filesystem;

namespace {

class Didascalie : public ::testing::Test {
protected:
    void SetUp() override {
        test::CopiaCartellaProgramma(cartella.path());
        test::PreparaStatoProgramma(cartella.path(), 0);
        ladder::ResetLadder();
        platform::HiResTimer::Instance().SetScale(50);
        test::ApriFinestraPrincipale(main, cartella.path());
        compile::Compilazione().cartellaStrumenti = PARVELA_BIN_DIR;
    }
    void TearDown() override {
        test::RipristinaStatoProgramma(main);
        compile::ResetCompilazione();
        ladder::ResetLadder();
        platform::HiResTimer::Instance().Reset();
    }

    // Triggers an action; a modal window it opens (and any it opens in turn), or a window of its own it
    // leaves open, is walked and closed.
    // `azione` runs on the modal window before it is walked; `viste` gathers the names of those walked.
    // `guide`, when given, gets the help page F1 opens on each.
    void ApriEChiudi(QAction* voce, test::ControlloDidascalie& c, const std::function<void(QWidget*)>& azione,
                     QStringList& viste, std::map<QString, std::string>* guide) {
        ASSERT_NE(voce, nullptr);
        QList<QWidget*> aperteDaPrima;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) aperteDaPrima << w;
        const auto chiudi = [&] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w || !w->isVisible()) return false;
            if (azione) azione(w);
            viste << w->objectName();
            if (guide) ProvaF1(w, *guide);
            c.Finestra(w);
            if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
            else w->close();
            if (QApplication::activeModalWidget() == w) w->hide();
            return true;
        };
        // The probe reaches dialogs run with exec(), whose own loop fires it.
        QTimer sonda;
        sonda.setInterval(10);
        QObject::connect(&sonda, &QTimer::timeout, chiudi);
        sonda.start();
        voce->trigger();
        QApplication::processEvents();
        sonda.stop();
        // A modal window merely shown (the EEPROM window) is still open when trigger() returns; the
        // probe met it only if its interval had passed by then, which depends on the machine's load.
        for (int i = 0; i < 10 && chiudi(); ++i) QApplication::processEvents();
        // A window of its own the item opened and left open (go to page, the ladder's lists) is walked
        // too, and closed.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && !qobject_cast<QMenu*>(w) && !aperteDaPrima.contains(w)) {
                QApplication::processEvents();
                if (azione) azione(w);
                viste << w->objectName();
                if (guide) ProvaF1(w, *guide);
                c.Finestra(w);
                w->close();
            }
    }

    // Under each interface language, with `aperte` open since before the change: the windows the
    // main area and the program show are walked, then each of `dialoghi` is opened, walked and closed.
    QStringList Giro(const std::function<std::vector<QWidget*>()>& aperte, const std::vector<QAction*>& dialoghi,
                     const QStringList& esenti = {}) {
        QStringList fuori;
        for (int lingua : {1, 2, 0}) {
            main->Azione(QString("mnuLingua_%1").arg(lingua))->trigger();
            // The windows as the user sees them once the new captions are laid out: a layout's request
            // reaches the window that holds it one event after another.
            for (int i = 0; i < 4; ++i) QApplication::processEvents();
            // The project's own names: its language, the network's name and comment, the cursor's place.
            test::ControlloDidascalie c(esenti + QStringList{"lblLingua", "cmdNameNet", "lblNetwork", "lblCursore"});
            for (QWidget* w : aperte())
                if (w && w->isVisible()) {
                    c.Finestra(w);
                    if (lingua == 1) ProvaF1(w, pagineGuida);
                }
            for (QAction* a : dialoghi)
                ApriEChiudi(a, c, prima.count(a) ? prima[a] : nullptr, viste, lingua == 1 ? &pagineGuida : nullptr);
            for (const QString& s : c.Fuori()) fuori << QString("mnuLingua_%1 ").arg(lingua) + s;
        }
        fuori.removeDuplicates();
        return fuori;
    }

    // F1 on a window: the help page it opens (an editor in the main window through the main window's
    // Help, as F1 there is that item's key), then the help is closed. The ladder window keeps F1 for its
    // network manager.
    void ProvaF1(QWidget* w, std::map<QString, std::string>& pagine) {
        if (w->objectName().isEmpty() || w->objectName() == "frmPrincipale" || w->objectName() == "frmGuida" ||
            qobject_cast<QMessageBox*>(w) || qobject_cast<QStatusBar*>(w))
            return;
        if (auto* s = qobject_cast<QMdiSubWindow*>(w)) {
            main->Area()->setActiveSubWindow(s);
            main->Azione("mnuHelpOnline")->trigger();
        } else {
            QTest::keyClick(w->focusWidget() ? w->focusWidget() : w, Qt::Key_F1);
        }
        std::string aperta = "(no help)";
        for (QWidget* t : QApplication::topLevelWidgets())
            if (auto* g = qobject_cast<docs::ui::frmGuida*>(t); g && g->isVisible()) {
                aperta = g->Argomento();
                g->close();
            }
        pagine[w->objectName()] = aperta;
    }
    // Each window walked under English opened the page that tells of it.
    void ControllaGuide() const {
        static const std::map<QString, std::string> attese = {
            {"frmDisplayText", "editor-windows"}, {"frmAllarmiText", "editor-windows"},
            {"frmDisplayGraph", "editor-windows"}, {"frmAllarmiGraph", "editor-windows"},
            {"frmVariabiliPagina", "editor-windows"}, {"frmToolWindow", "editor-windows"},
            {"frmProprieta", "editor-windows"}, {"frmPulsanti", "keys-and-macros"},
            {"frmMacroPagina", "keys-and-macros"}, {"frmMacroPulsante", "keys-and-macros"},
            {"frmMacroPulsanteGraph", "keys-and-macros"}, {"frmAutoLink", "keys-and-macros"},
            {"frmOpzioniPrg", "project-options"}, {"frmGoPage", "pages-and-alarms"},
            {"frmOpzioniPagina", "pages-and-alarms"}, {"frmTabellaStringhe", "texts-and-variables"},
            {"frmVariabile", "texts-and-variables"}, {"frmEsporta", "translation-files"},
            {"frmImporta", "translation-files"}, {"frmPrint", "printing"}, {"frmAbout", "index"},
            {"frmInfoProgetto", "projects"}, {"frmNewPrj", "new-project"}, {"frmDimensioni", "build"}, {"frmEEprom", "online"},
            {"frmDebug", "online"}, {"frmModem", "transfers"}, {"frmEditorAscii", "outside-editors"},
            {"frmRiferimenti", "cross-references"}, {"frmGestioneNetwork", "ladder-editor"},
            {"frmVaiaNet", "ladder-editor"}, {"frmTrova", "ladder-editor"}, {"frmTabelleMOVT", "ladder-editor"},
            {"frmIstruzioni", "ladder-editor"}, {"frmEditSimbolico", "ladder-editor"},
            {"frmInsertComp", "ladder-editor"}, {"frmFunzione", "ladder-editor"}, {"frmTimCnt", "ladder-editor"},
            {"frmElenco", "ladder-editor"}, {"InputBox", "ladder-editor"},
            {"frmInput", "pages-and-alarms"},  // as the language name box: walked from the language items
            {"dlgFile", "index"},  // the file chooser serves every window: the contents
        };
        EXPECT_FALSE(pagineGuida.empty());
        for (const auto& [finestra, pagina] : pagineGuida) {
            const auto a = attese.find(finestra);
            if (a == attese.end()) ADD_FAILURE() << finestra.toStdString() << " opens " << pagina << ", and no page is expected";
            else { EXPECT_EQ(pagina, a->second) << finestra.toStdString(); }
        }
    }

    // The variable editor `w` walked under each type it offers, the last first: what it found, by type.
    static QStringList OgniTipo(QWidget* w) {
        QStringList fuori;
        auto* tipo = w->findChild<QComboBox*>("cmbTipo");
        if (!tipo || !tipo->isEnabled()) return fuori;
        for (int i = tipo->count() - 1; i >= 0; --i) {
            tipo->setCurrentIndex(i);
            emit tipo->activated(i);
            QApplication::processEvents();
            test::ControlloDidascalie c;
            c.Finestra(w);
            for (const QString& t : c.Fuori()) fuori << QString("offset %1 %2: ").arg(comune::OffsetLingua()).arg(tipo->currentText()) + t;
        }
        return fuori;
    }

    // Windows the test made, each shown, walked once laid out, and hidden: what `c` found, by language.
    static QStringList MostraEGuarda(test::ControlloDidascalie& c, std::initializer_list<QWidget*> finestre, int lingua) {
        for (QWidget* w : finestre) {
            w->show();
            for (int i = 0; i < 4; ++i) QApplication::processEvents();
            c.Finestra(w);
            w->hide();
        }
        QStringList fuori;
        for (const QString& t : c.Fuori()) fuori << QString("mnuLingua_%1 ").arg(lingua) + t;
        return fuori;
    }

    // The print selection for the open project under each language.
    QStringList SelezioneStampa() {
        QStringList fuori;
        for (int lingua : {1, 2, 0}) {
            main->Azione(QString("mnuLingua_%1").arg(lingua))->trigger();
            QApplication::processEvents();
            const catalogo::ConfigurazioneTerminale& t = catalogo::Terminale().ConfigurazioneTerminale;
            stampa::ui::frmPrint d(stampa::OfferteDi(main->Documento().Documento().Modello(), t.Display, t.PlcPresente,
                                                     &ladder::Ladder().ProgettoCorrente),
                                   main.get());
            test::ControlloDidascalie c;
            fuori << MostraEGuarda(c, {&d}, lingua);
        }
        return fuori;
    }

    std::vector<QWidget*> Editori() const {
        std::vector<QWidget*> w;
        for (QMdiSubWindow* s : main->Area()->subWindowList()) w.push_back(s);
        return w;
    }
    std::vector<QAction*> Voci(std::initializer_list<const char*> nomi) const {
        std::vector<QAction*> v;
        for (const char* n : nomi) {
            v.push_back(main->Azione(n));
            EXPECT_NE(v.back(), nullptr) << n;
            if (!v.back()) v.pop_back();
        }
        return v;
    }
    // Every editor the registry holds for the open project's display kind, shown.
    void MostraEditori() {
        for (const auto& d : main->Editori().Tutti()) main->MostraFinestra(d.nome.toStdString(), true);
        QApplication::processEvents();
    }

    // Fails for each of `nomi` that no walk reached: a dialog that failed to open is no pass.
    void Visti(std::initializer_list<const char*> nomi) const {
        for (const char* n : nomi) EXPECT_EQ(viste.count(n), 3) << n << " walked under each language";
    }
    QStringList viste;
    std::map<QString, std::string> pagineGuida;
    // What is done on a dialog before it is walked, by the action that opens it.
    std::map<QAction*, std::function<void(QWidget*)>> prima;
    test::TempFolder cartella;
    std::unique_ptr<shell::ui::MDIMain> main;
};

using Captions = Didascalie;

TEST_F(Captions, TextProjectEditorsAndDialogs) {
    test::NuovoProgettoDelModello(*main, "QO_670", "Linea 1");
    MostraEditori();
    // The key-macro dialog, as a double click on the first key opens it.
    QAction macroTasto;
    QObject::connect(&macroTasto, &QAction::triggered, [&] { main->Operazioni().finestre.macroTasto(1); });
    std::vector<QAction*> dialoghi =
        Voci({"mnuOptProgetto", "mnuVaiPagina", "mnuOptPagina", "mnuTabStringhe", "mnuStampa", "mnuInfo",
              "mnuInfoProgetto", "mnuAggiungixPagine", "mnuEsporta", "mnuInsLingua", "mnuRinominaLingua",
              "mnuAutoLink", "mnuCavo", "mnuCheckDimensione"});
    dialoghi.push_back(&macroTasto);
    // Variables Set Up, as the text editor opens it on the cell under the cursor.
    QAction variabile;
    QObject::connect(&variabile, &QAction::triggered, [&] {
        shell::ui::FinestraEditor* pagine = main->Editor("frmDisplayText");
        auto* editor = pagine ? dynamic_cast<text::ui::FinestraTesto*>(pagine->widget()) : nullptr;
        ASSERT_TRUE(editor && editor->ModificaVariabile);
        editor->ModificaVariabile(0);
    });
    dialoghi.push_back(&variabile);
    // Each type the editor offers shows its own fields: each is walked, then the first type is walked again.
    QStringList tipi;
    prima[&variabile] = [&](QWidget* w) { tipi << OgniTipo(w); };
    // The translation import; its file chooser answered with a file.
    const std::string traduzione = (cartella.path() / "traduzione.txt").string();
    text::ui::ImpostaRispostaFileTesti([&](bool) { return traduzione; });
    dialoghi.push_back(main->Azione("mnuImporta"));
    prima[dialoghi.back()] = [](QWidget* w) {
        if (auto* b = w->findChild<QAbstractButton*>("cmdSfoglia")) b->click();
    };
    dialoghi.push_back(main->Azione("mnuNuovo"));
    // The main window as it opens on a screen of 1024 by 768, the smallest in use, where the offscreen
    // screen's 800 by 600 would leave its status bar less room than its panels' texts take.
    main->resize(1024 * 4 / 5, 768 * 4 / 5);
    QApplication::processEvents();
    const QStringList fuori = Giro(
        [&] {
            std::vector<QWidget*> w = Editori();
            w.push_back(main->statusBar());
            return w;
        },
        dialoghi, {"lblFile", "lblPagina_2"});
    text::ui::ImpostaRispostaFileTesti({});
    Visti({"frmVariabile", "frmImporta", "frmNewPrj"});
    tipi.removeDuplicates();
    EXPECT_TRUE(tipi.isEmpty()) << tipi.join("\n").toStdString();
    EXPECT_EQ(viste.count("frmGoPage"), 6) << "go to page and add pages under each language";
    ControllaGuide();
    EXPECT_TRUE(fuori.isEmpty()) << fuori.join("\n").toStdString();
}

TEST_F(Captions, GraphicProjectEditorsPaletteAndProperties) {
    test::NuovoProgettoDelModello(*main, "QO_721", "Linea 2");
    // A touch key on the first page, for its dialog.
    main->Documento().Documento().Esegui([](progetto::ModelloProgetto& m) {
        for (int l = 1; l <= progetto::Ub(m.Lingue); ++l) {
            auto& pg = m.Lingue[size_t(l)].Pagine[1];
            progetto::RedimPreserve(pg.FunzioniGrafiche, 1);
            progetto::RedimPreserve(pg.PulsantiGrafici, 1);
            auto& f = pg.FunzioniGrafiche[1];
            f.Tipo = "KEYS", f.X = "12", f.Y = "16", f.Attr = "60", f.Attr2 = "32", f.Map = "1", f.Modo = "DRAW";
        }
    });
    MostraEditori();
    std::vector<QAction*> dialoghi = Voci({"mnuOptProgetto", "mnuVaiPagina", "mnuOptPagina", "mnuEditorImmagini"});
    QAction tasto;
    QObject::connect(&tasto, &QAction::triggered, [&] { main->Operazioni().finestre.macroTastoTouch(1); });
    dialoghi.push_back(&tasto);
    const QStringList fuori = Giro([&] { return Editori(); }, dialoghi, {"lblPagina_2"});
    Visti({"frmMacroPulsanteGraph", "frmGoPage"});
    ControllaGuide();
    EXPECT_TRUE(fuori.isEmpty()) << fuori.join("\n").toStdString();
}

TEST_F(Captions, DeviceWindowsAndDialogs) {
    // The debugger's title names its port once the port opens: a simulated one, never the machine's
    // own device, which another process may hold or which may not exist.
    sim::SimTerminale sim;
    platform::SaveSetting("Porte", "COM1", sim.percorso());
    test::NuovoProgettoDelModello(*main, "QO_670", "Linea 1");
    main->Azione("mnuDebug")->trigger();
    main->Azione("mnuEditorAscii")->trigger();
    QApplication::processEvents();
    const QStringList fuori = Giro(
        [&] {
            std::vector<QWidget*> w;
            for (QWidget* t : QApplication::topLevelWidgets())
                if (t != main.get() && t->isVisible() && !qobject_cast<QMenu*>(t)) w.push_back(t);
            return w;
        },
        Voci({"mnuLeggiEEprom", "mnuScriviEEprom", "mnuModem", "mnuDataOra", "mnuRicevi"}));
    EXPECT_EQ(viste.count("frmEEprom"), 6) << "the read and the write window under each language";
    ControllaGuide();
    EXPECT_TRUE(fuori.isEmpty()) << fuori.join("\n").toStdString();
}

TEST_F(Captions, LadderWindowAndItsDialogs) {
    const fs::path file = cartella / "ladder.vrl";
    fs::copy_file(fs::path(PARVELA_TEST_DATA) / "real/plc_ladder_hov610.vrl", file);
    ASSERT_TRUE(main->caricaProgetto(file.string()));
    main->Azione("mnuLadder")->trigger();
    ladder::ui::frmPrincipale* f = ladder::ui::FinestraLadderAperta();
    ASSERT_NE(f, nullptr);
    std::vector<QAction*> dialoghi;
    for (const char* n : {"mnuGestNet", "mnuGoToNet", "mnuTrova", "mnuTabelleMOVT", "mnuInformazioni", "mnuInfo",
                          "mnuListaIstruzioni", "mnuEditSimbolico", "mnuRiferimenti"})
        if (QAction* a = f->Azione(n); a && a->isVisible()) dialoghi.push_back(a);
    dialoghi.push_back(main->Azione("mnuOptProgetto"));  // a PLC project's options: cycle time, expansions
    // The element dialogs, as a double click on a cell opens them, and the operand chooser.
    ladder::ui::DialoghiLadderQt elementi;
    ladder::CNetwork rete;
    ladder::CComponente contatto, funzione, codice, timer, contatore;
    contatto.Strumento = ladder::StrContattoAperto;
    funzione.Strumento = ladder::StrFunzione;
    funzione.Indirizzo = "ADD", funzione.Dato1 = "DATA.00", funzione.Dato2 = "DATA.01";
    codice.Strumento = ladder::StrFunzione;  // no code yet: the dialog offers the list of codes
    timer.Strumento = ladder::StrTimer;
    contatore.Strumento = ladder::StrContatore;
    bool condizionale = false;
    ladder::ui::InterazioneQt scelta(f);
    const std::vector<std::function<void()>> apri{
        [&] { elementi.ContattoBobina(f, f->Documento(), rete, contatto); },
        [&] { elementi.Funzione(f, f->Documento(), rete, funzione, condizionale); },
        [&] { elementi.Funzione(f, f->Documento(), rete, codice, condizionale); },
        [&] { elementi.TimerContatore(f, f->Documento(), rete, timer); },
        [&] { elementi.TimerContatore(f, f->Documento(), rete, contatore); },
        [&] { scelta.Scegli({"DATA.00", "DATA.05 - SPEED"}, "DATA.00", ""); },
        [&] { scelta.ChiediTesto(993, 991, "SPEED", ""); },  // the input box asking an operand's symbol
    };
    std::vector<std::unique_ptr<QAction>> voci;
    for (const auto& a : apri) {
        voci.push_back(std::make_unique<QAction>());
        QObject::connect(voci.back().get(), &QAction::triggered, a);
        dialoghi.push_back(voci.back().get());
    }
    const QStringList fuori = Giro([&] { return std::vector<QWidget*>{f}; }, dialoghi);
    Visti({"frmInsertComp", "frmElenco", "InputBox", "frmTrova", "frmIstruzioni", "frmEditSimbolico", "frmRiferimenti"});
    EXPECT_EQ(viste.count("frmFunzione"), 6) << "with and without a code under each language";
    EXPECT_EQ(viste.count("frmTimCnt"), 6) << "the timer and the counter under each language";
    ControllaGuide();
    EXPECT_TRUE(fuori.isEmpty()) << fuori.join("\n").toStdString();
}

// The graphic editors' dialogs as their tools open them on a colour terminal: the text dialog, the
// menu editor with every control, the picture list and the colour picker in both its views.
TEST_F(Captions, GraphicToolDialogs) {
    test::NuovoProgettoDelModello(*main, "QO_721", "Linea 2");
    progetto::ui::DocumentoQt& documento = main->Documento();
    QStringList fuori;
    for (int lingua : {1, 2, 0}) {
        main->Azione(QString("mnuLingua_%1").arg(lingua))->trigger();
        QApplication::processEvents();
        // The text tool's dialog: its size list, keyboards and preview, its colour rows and its own captions.
        grafico::DatiInput d;
        d.graficoTesto = true;
        d.dimensione = "D12";
        d.colori = {progetto::RgbValore(255, 255, 0), progetto::RgbValore(0, 0, 153), 0, 0};
        d.titolo = std::string(comune::TestoLingua(255));
        d.prompt = std::string(comune::TestoLingua(254));
        grafico::ui::frmInput testo(d, 1, true, {"D11", "D12", "D21", "D22"});
        grafico::TerminaleMenu tm;
        tm.colori = true, tm.plc = true, tm.setCaratteri = 1, tm.italiano = lingua == 0;
        tm.varAttr = {"INTERNAL", "COM_0"};
        tm.varDim = {"D11", "D12", "D21", "D22"};
        tm.larghezza = 320, tm.altezza = 240;
        tm.prefissoData = "DATA.";
        tm.ultimoData = 2047;
        const std::string cfg = "[Macro]\r\nMAC_NULL=NONE,0,0,0,0\r\nMAC_PAGE=1,0,0,1,0,Pagina,Page\r\n";
        grafico::StatoMenu iniziale;
        progetto::MenuGrafico voci;
        voci.NumItem = 2;
        voci.DimItem = "D12";
        voci.Voci[1] = {"START", "MAC_PAGE", "2", 0, "0", "INTERNAL"};
        voci.Voci[2] = {comune::ASingoloByte("Сброс", comune::CodePage::TerminaleCirillico), "MAC_NULL", "0", 0, "0", "COM_0"};
        grafico::ui::frmMenuGraph menu(tm, cfg, true, iniziale, &voci, &voci, 8, 8);
        grafico::VariabileImmagini v{.tipo = "BIT_OBJ", .com = "COM1", .indPlc = "1", .area = "DATA_", .indirizzo = "10"};
        grafico::ui::frmEditObj immagini(documento, v, 4);
        grafico::ui::frmColori piccolo(progetto::RgbValore(0, 0, 255)), grande(progetto::RgbValore(153, 0, 102));
        // The variable's address; the macro parameters' names, as the configuration gives them.
        test::ControlloDidascalie c({"lblVariabile", "lblParamA_0", "lblParamB_0", "lblParamA_1", "lblParamB_1"});
        fuori << MostraEGuarda(c, {&testo, &menu, &immagini, &piccolo, &grande}, lingua);
    }
    EXPECT_TRUE(fuori.isEmpty()) << fuori.join("\n").toStdString();
}

// The variable editor over a graphic object of a colour terminal, under each type it offers: the bar,
// graph and gauge fields among them.
TEST_F(Captions, GraphicVariableEditor) {
    text::TerminaleVariabili t = text::TerminaleProva();
    t.profilo.Display = "GRAPHIC", t.profilo.DisplayColori = "YES";
    progetto::ModelloProgetto p;
    progetto::Redim(p.Lingue, 2);
    for (auto& l : p.Lingue) {
        progetto::Redim(l.Pagine, 1);
        l.Pagine[1].Celle.assign(2, progetto::Cella{" ", {}});
        progetto::Redim(l.Pagine[1].FunzioniGrafiche, 1);
        auto& o = l.Pagine[1].FunzioniGrafiche[1];
        o.Tipo = "VAR", o.X = "10", o.Y = "8", o.Attr = "120", o.Attr2 = "48", o.Map = "1", o.Attr3 = "D11";
    }
    p.Flag.PaginaCorrente = 1;
    progetto::ui::DocumentoQt d(p);
    QStringList fuori;
    for (int lingua : {1, 2, 0}) {
        main->Azione(QString("mnuLingua_%1").arg(lingua))->trigger();
        QApplication::processEvents();
        text::ui::frmVariabile f(t, d.Documento(), {1, 1, "GRAPH", true});
        f.show();
        QApplication::processEvents();
        fuori << OgniTipo(&f);
    }
    fuori.removeDuplicates();
    EXPECT_TRUE(fuori.isEmpty()) << fuori.join("\n").toStdString();
}

// The transfer window, made once as the program makes it and shown by each transfer under the
// language then set, with the longest of the states a transfer writes in its status panel.
TEST_F(Captions, TransferWindow) {
    device::ui::frmTrasmetti w;
    QStringList fuori;
    for (int lingua : {1, 2, 0}) {
        main->Azione(QString("mnuLingua_%1").arg(lingua))->trigger();
        QApplication::processEvents();
        w.Titolo(std::string(comune::TestoLingua(234)));
        w.Info(0, "QO_670");
        w.Info(1, (cartella.path() / "QO_670" / "user.s20").string());
        w.Info(3, "65536");
        w.Info(4, "0");
        w.Porta("COM 1  19200,N,8,1");
        w.Mostra(true);
        for (int stato : {148, 195, 259, 273, 310}) {
            w.Stato(std::string(comune::TestoLingua(stato)));
            QApplication::processEvents();
            // The model, the file, the counts and the port's settings are the transfer's own values.
            test::ControlloDidascalie c({"LblInfo_0", "LblInfo_1", "LblInfo_3", "LblInfo_4", "StBar_Panel2"});
            c.Finestra(&w);
            for (const QString& t : c.Fuori()) fuori << QString("mnuLingua_%1 ").arg(lingua) + t;
        }
        w.Mostra(false);
    }
    fuori.removeDuplicates();
    EXPECT_TRUE(fuori.isEmpty()) << fuori.join("\n").toStdString();
}

// Dialogs the walk's menu items cannot open here (no second page, no modem, no image built), made as
// their commands make them: the special characters (Western and Cyrillic), the key macro's segment
// fields, the page links made and removed, the modem, the terminal's name and the memory sizes.
TEST_F(Captions, DialogsOfCommandsThatNeedMore) {
    test::NuovoProgettoDelModello(*main, "QO_670", "Linea 1");
    QStringList fuori;
    for (int lingua : {1, 2, 0}) {
        main->Azione(QString("mnuLingua_%1").arg(lingua))->trigger();
        QApplication::processEvents();
        grafico::ui::frmCaratteriSpeciali occidentali(false, true, {}), cirillici(true, false, {});
        tasti::ui::frmMacroSegment segmento(true, "0", "0", {"DATA.00", "DATA.01"});
        const progetto::ModelloProgetto& m = main->Documento().Documento().Modello();
        tasti::ui::frmAutoLink crea(m, {"F1", "F2"}, true, {}), togli(m, {"F1", "F2"}, false, {});
        device::ui::frmModem modem;
        catalogo::ui::frmNomeTerm nome;
        compile::FigureDimensioni figure;
        figure.programma = {.usato = 40000, .limite = 65536, .percentuale = 61, .barra = 40000,
                            .testoDimensione = "40000 / 65536", .testoPercentuale = "61 %", .testoOltre = {}};
        figure.pagine = {.usato = 70000, .limite = 65536, .percentuale = 107, .barra = 65536, .avviso = true,
                         .testoDimensione = "70000 / 65536", .testoPercentuale = "107 %",
                         .testoOltre = std::string(comune::TestoLingua(9506)) + ": 4464"};
        compile::ui::frmDimensioni dimensioni(figure);
        test::ControlloDidascalie c;
        fuori << MostraEGuarda(c, {&occidentali, &cirillici, &segmento, &crea, &togli, &modem, &nome, &dimensioni}, lingua);
    }
    EXPECT_TRUE(fuori.isEmpty()) << fuori.join("\n").toStdString();
}

// The print selection, as the print command opens it once a printer is chosen, for a text project and
// for a graphic one.
TEST_F(Captions, PrintSelectionOfATextProject) {
    test::NuovoProgettoDelModello(*main, "QO_670", "Linea 1");
    const QStringList fuori = SelezioneStampa();
    EXPECT_TRUE(fuori.isEmpty()) << fuori.join("\n").toStdString();
}

TEST_F(Captions, PrintSelectionOfAGraphicProject) {
    test::NuovoProgettoDelModello(*main, "QO_721", "Linea 1");
    const QStringList fuori = SelezioneStampa();
    EXPECT_TRUE(fuori.isEmpty()) << fuori.join("\n").toStdString();
}

// F1 in a dialog opens its help page; the help window is walked over the dialog.
TEST_F(Captions, HelpPageOpenedFromADialog) {
    test::NuovoProgettoDelModello(*main, "QO_670", "Linea 1");
    int guide = 0;
    QAction* opzioni = main->Azione("mnuOptProgetto");
    prima[opzioni] = [&](QWidget* w) {
        QTest::keyClick(w->focusWidget() ? w->focusWidget() : w, Qt::Key_F1);
        QWidget* guida = nullptr;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->objectName() == "frmGuida" && t->isVisible()) guida = t;
        if (!guida) return;
        ++guide;
        test::ControlloDidascalie c;
        c.Finestra(guida);
        for (const QString& s : c.Fuori()) ADD_FAILURE() << s.toStdString();
        guida->close();
    };
    const QStringList fuori = Giro([] { return std::vector<QWidget*>{}; }, {opzioni});
    EXPECT_EQ(guide, 3) << "one help window under each language";
    EXPECT_TRUE(fuori.isEmpty()) << fuori.join("\n").toStdString();
}

// Two table texts side by side are a caption in their language; a word of another language is not.
TEST(CaptionCheck, TwoTableTextsSideBySide) {
    struct Caso {
        int offset;
        const char* testo;
        bool accettata;
    } casi[] = {{10000, "External Variable [F9]", true}, {10000, "Var. External [F9]", true},
                {10000, "Variable Esterna", false},     {10000, "Var. Esterna", false},
                {0, "Variabile Esterna", true},         {20000, "Zmienna Zewnętrzna", true},
                {20000, "Zmienna External", false}};
    for (const Caso& k : casi) {
        SCOPED_TRACE(std::to_string(k.offset) + " " + k.testo);
        comune::ImpostaOffsetLingua(k.offset);
        test::ControlloDidascalie c;
        c.Guarda("prova", QString::fromUtf8(k.testo));
        EXPECT_EQ(c.Fuori().isEmpty(), k.accettata);
    }
    comune::ImpostaOffsetLingua(0);
}

}  // namespace

// The measure of a caption's room, pinned at the edge: a label with margins at its size hint is whole
// and a pixel narrower is cut; a text whose descender the label's height clips is cut, while a
// symbol whose glyph fits a button lower than its line is whole; a check box and a heading show
// their texts at their size hints and not in less.
TEST(CaptionCheck, CaptionsMeasuredAgainstTheirRoom) {
    comune::ImpostaOffsetLingua(0);
    const QString scritta = comune::ui::TestoUi(936);  // "Colore Scritta"
    const QString nome = comune::ui::TestoUi(771);     // "Nome Op."
    const auto tagliate = [](QWidget& w) {
        test::ControlloDidascalie c;
        c.Finestra(&w);
        return c.Fuori();
    };
    struct Caso {
        const char* cosa;
        int piu;  // pixels across beyond the room the text just fits, or the height's difference
        bool tagliata;
    };
    for (const Caso& k : {Caso{"label", 0, false}, Caso{"label", -1, true}, Caso{"label low", -4, true},
                          Caso{"cross", 0, false}, Caso{"check box", 0, false}, Caso{"check box", -20, true},
                          Caso{"heading", 0, false}, Caso{"heading", -1, true}}) {
        SCOPED_TRACE(std::string(k.cosa) + " " + std::to_string(k.piu));
        QWidget w;
        w.setObjectName("prova");
        w.resize(400, 200);
        const QFontMetrics fm(w.font());
        if (std::string_view(k.cosa) == "label") {
            auto* l = new QLabel(scritta, &w);
            l->setMargin(3);
            l->resize(l->sizeHint() + QSize(k.piu, 0));
        } else if (std::string_view(k.cosa) == "label low") {
            auto* l = new QLabel(nome, &w);
            l->setGeometry(0, 0, 200, fm.height() + k.piu);
        } else if (std::string_view(k.cosa) == "cross") {
            auto* b = new QToolButton(&w);
            b->setText(QString::fromUtf8("\u2715"));
            b->setAutoRaise(true);
            b->setGeometry(0, 0, 14, 13);
        } else if (std::string_view(k.cosa) == "check box") {
            auto* c = new QCheckBox(scritta, &w);
            c->resize(c->sizeHint() + QSize(k.piu, 0));
        } else {
            auto* t = new QTableWidget(1, 2, &w);
            t->setHorizontalHeaderLabels({scritta, nome});
            t->setGeometry(0, 0, 400, 200);
            t->horizontalHeader()->resizeSection(0, t->horizontalHeader()->sectionSizeHint(0) + k.piu);
        }
        const QStringList fuori = tagliate(w);
        EXPECT_EQ(!fuori.isEmpty(), k.tagliata) << fuori.join("\n").toStdString();
    }
}
