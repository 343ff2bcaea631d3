// The cross-reference window offscreen, opened from the main window's menu over real projects: the
// lists of both tabs, the keys, the search, and the opening of each kind of use.
#include <gtest/gtest.h>
#include <QComboBox>

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "app/ui/Composizione.h"
#include "catalogue/ConfigurazioneTerminale.h"
#include "common/OffsetLingua.h"
#include "support/Didascalie.h"
#include "common/StatoComune.h"
#include "ladder/StatoLadder.h"
#include "ladder/StrutturaNetwork.h"
#include "ladder/ui/frmPrincipale.h"
#include "platform/EventPump.h"
#include "platform/MessageSink.h"
#include "platform/ProgramFolder.h"
#include "platform/SettingsStore.h"
#include "project/Progetto.h"
#include "shell/StatoShell.h"
#include "shell/ui/MDIMain.h"
#include "support/Attesa.h"
#include "support/BancoPrincipale.h"
#include "support/Modali.h"
#include "support/TempFolder.h"
#include "xref/IndiceArea.h"
#include "common/ui/TestoUi.h"
#include "xref/ui/frmRiferimenti.h"

using namespace parvela;
using xref::ui::frmRiferimenti;
namespace fs = std::filesystem;

namespace {

class CrossReferenceWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ladder::ResetLadder();
        test::CopiaCartellaProgramma(cartella.path());
        test::PreparaStatoProgramma(cartella.path(), 10000);
        test::ApriFinestraPrincipale(main, cartella.path());
        messaggi = std::make_unique<platform::RecordingMessageSink>();
    }
    void TearDown() override {
        if (frmRiferimenti* f = xref::ui::RiferimentiAperti()) delete f;
        messaggi.reset();
        test::RipristinaStatoProgramma(main);
        ladder::ResetLadder();
    }

    void Apri(const char* nome) {
        const fs::path file = cartella / nome;
        fs::copy_file(fs::path(PARVELA_TEST_DATA) / "real" / nome, file);
        ASSERT_TRUE(main->caricaProgetto(file.string()));
    }

    // The window as command 99 from the menu shows it, its first lists built.
    frmRiferimenti* Finestra() {
        QAction* voce = main->Azione("mnuRiferimenti");
        if (!voce || !voce->isEnabled()) return nullptr;
        voce->trigger();
        frmRiferimenti* f = xref::ui::RiferimentiAperti();
        if (f) {
            EXPECT_TRUE(test::Attendi([f] { return f->Costruzioni() > 0; })) << "no build on activation";
        }
        return f;
    }

    static void Tasto(frmRiferimenti* f, Qt::Key k, QWidget* dove = nullptr) {
        QTest::keyClick(dove ? dove : f->findChild<QTableView*>(f->Scheda() == 0 ? "FlexGridPagine" : "FlexGridLadder"), k);
    }
    static void Riga(frmRiferimenti* f, int r) {
        auto* v = f->findChild<QTableView*>(f->Scheda() == 0 ? "FlexGridPagine" : "FlexGridLadder");
        v->setCurrentIndex(v->model()->index(r, 0));
    }

    // Opens the use on row r with F5 and gives the name of the modal window it brought up, closed.
    static QString ApriUso(frmRiferimenti* f, int r) {
        QString aperta;
        test::AllaProssimaModale([&aperta](QWidget* w) {
            aperta = w->objectName();
            w->close();
        });
        Riga(f, r);
        Tasto(f, Qt::Key_F5);
        return aperta;
    }

    // The text of the last message, and how many were shown.
    std::string Ultimo() const { return messaggi->messaggi.empty() ? std::string() : messaggi->messaggi.back().testo; }

    test::TempFolder cartella;
    std::unique_ptr<shell::ui::MDIMain> main;
    std::unique_ptr<platform::RecordingMessageSink> messaggi;
};

TEST_F(CrossReferenceWindow, ListsBothTabsSwitchesAreasAndSearchesByTheKeys) {
    Apri("plc_ladder_hov610.vrl");
    // A data variable read from the terminal's memory and a key macro that sets flag 7.
    auto& pagina = progetto::Progetto().Lingue[1].Pagine[1];
    auto& v = pagina.Celle[1].Var.Modifica();
    v.valCom = "INTERNAL";
    v.idVariabile = "300";
    pagina.Pulsanti[1].MacroP = "MAC_SETFLG";
    pagina.Pulsanti[1].ParametriP[1] = "7";
    frmRiferimenti* f = Finestra();
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->Scheda(), frmRiferimenti::SchedaPagine);
    const std::string sep = catalogo::LadderInterpretato(catalogo::Terminale()) ? "." : "_";
    ASSERT_EQ(f->ListaPagine(xref::AreaData).size(), 1u);
    EXPECT_EQ(f->ListaPagine(xref::AreaData)[0][0], "DATA" + sep + "300");
    EXPECT_EQ(f->ListaPagine(xref::AreaData)[0][3], "INT");
    auto* vista = f->findChild<QTableView*>("FlexGridPagine");
    EXPECT_TRUE(vista->isVisible());
    EXPECT_EQ(vista->model()->data(vista->model()->index(0, 0)).toString().toStdString(), "DATA" + sep + "300");
    EXPECT_EQ(vista->model()->headerData(4, Qt::Horizontal).toString(), "X");  // a graphic display

    f->findChild<QRadioButton*>("optSimbolico_1")->click();
    EXPECT_EQ(f->AreaCorrente(), xref::AreaFlag);
    EXPECT_EQ(f->GrigliaMostrata(0), xref::AreaFlag);
    EXPECT_EQ(vista->model()->data(vista->model()->index(0, 3)).toString(), "MAC_SETFLG");

    // F4: the program's lists, rebuilt on the change of tab; F3 back.
    const int prima = f->Costruzioni();
    Tasto(f, Qt::Key_F4);
    EXPECT_EQ(f->Scheda(), frmRiferimenti::SchedaProgramma);
    EXPECT_EQ(f->Costruzioni(), prima + 1);
    f->ScegliArea(xref::AreaInput);
    const auto& ingressi = f->ListaLadder(xref::AreaInput);
    ASSERT_EQ(ingressi.size(), 4u);
    EXPECT_EQ(ingressi[0][0], "INP_01");
    EXPECT_EQ(ingressi[0][1], "Net_0001");

    // The search: digits only, Enter in the box runs it, every match listed.
    auto* casella = f->findChild<QLineEdit*>("txtCerca");
    casella->setFocus();
    casella->selectAll();
    QTest::keyClicks(casella, "x3");
    EXPECT_EQ(casella->text(), "3");
    QTest::keyClick(casella, Qt::Key_Enter, Qt::ShiftModifier);
    EXPECT_EQ(f->GrigliaMostrata(1), frmRiferimenti::GrigliaRicerca);
    EXPECT_TRUE(f->ListaLadder(frmRiferimenti::GrigliaRicerca).empty());  // INP_3 is not INP_03
    casella->setText("03");
    Tasto(f, Qt::Key_Return, casella);
    ASSERT_EQ(f->ListaLadder(frmRiferimenti::GrigliaRicerca).size(), 1u);
    EXPECT_EQ(f->ListaLadder(frmRiferimenti::GrigliaRicerca)[0][0], "INP_03");

    // F2 rebuilds and puts the area list back; F3 returns to the pages.
    Tasto(f, Qt::Key_F2);
    EXPECT_EQ(f->Costruzioni(), prima + 2);
    EXPECT_EQ(f->GrigliaMostrata(1), xref::AreaInput);
    Tasto(f, Qt::Key_F3);
    EXPECT_EQ(f->Scheda(), frmRiferimenti::SchedaPagine);
    EXPECT_EQ(f->GrigliaMostrata(0), xref::AreaInput);

    Tasto(f, Qt::Key_Escape);
    EXPECT_TRUE(test::Attendi([] { return xref::ui::RiferimentiAperti() == nullptr; }));
}

// The window left open while the interface language changes takes the new captions at once, as the
// editors do, not only the next time it comes to the front.
TEST_F(CrossReferenceWindow, OpenWindowFollowsTheInterfaceLanguage) {
    Apri("plc_ladder_hov610.vrl");
    frmRiferimenti* f = Finestra();
    ASSERT_TRUE(f);
    for (const char* voce : {"mnuLingua_2", "mnuLingua_0", "mnuLingua_1"}) {
        SCOPED_TRACE(voce);
        main->Azione(voce)->trigger();
        QApplication::processEvents();
        EXPECT_EQ(f->windowTitle(), comune::ui::TestoUi(961));
        EXPECT_EQ(f->findChild<QGroupBox*>("FrameCerca")->title(), comune::ui::TestoUi(542));
    }
}

// Opened in the Italian or the Polish interface, both lists show every column whole, its heading too.
TEST_F(CrossReferenceWindow, OpensWithEveryColumnWhole) {
    Apri("plc_ladder_hov610.vrl");
    const int prima = comune::OffsetLingua();
    for (const char* voce : {"mnuLingua_0", "mnuLingua_2"}) {
        SCOPED_TRACE(voce);
        main->Azione(voce)->trigger();
        frmRiferimenti* f = Finestra();
        ASSERT_TRUE(f);
        for (int scheda : {0, 1}) {
            f->findChild<QTabBar*>("TabStrip")->setCurrentIndex(scheda);
            QApplication::processEvents();
            auto* v = f->findChild<QTableView*>(scheda == 0 ? "FlexGridPagine" : "FlexGridLadder");
            ASSERT_TRUE(v && v->isVisible());
            const QStringList tagliate = test::ColonneTagliate(*v);
            EXPECT_TRUE(tagliate.isEmpty()) << v->objectName().toStdString() << ": " << tagliate.join("; ").toStdString();
        }
        delete f;
    }
    main->Azione(QString("mnuLingua_%1").arg(prima / 10000))->trigger();
}

TEST_F(CrossReferenceWindow, OpensALadderUseOnItsCellAndRefusesAnEmptyRow) {
    Apri("plc_ladder_hov610.vrl");
    frmRiferimenti* f = Finestra();
    ASSERT_TRUE(f);
    Tasto(f, Qt::Key_F4);
    f->ScegliArea(xref::AreaInput);
    Riga(f, 2);
    const xref::Riga uso = f->ListaLadder(xref::AreaInput)[2];
    Tasto(f, Qt::Key_F5);
    ladder::ui::frmPrincipale* l = ladder::ui::FinestraLadderAperta();
    ASSERT_TRUE(l);
    EXPECT_TRUE(l->isVisible());
    EXPECT_EQ(l->Editor().Network().Nome, uso[1]);
    EXPECT_EQ(l->Editor().Cursore(), std::make_pair(std::stoi(uso[3]), std::stoi(uso[2])));
    EXPECT_EQ(l->Editor().Network().Componente(std::stoi(uso[3]), std::stoi(uso[2]))->Indirizzo, uso[0]);

    // An area without uses: its one empty row opens nothing.
    f->ScegliArea(xref::AreaRtf);
    Tasto(f, Qt::Key_F5, f);
    EXPECT_EQ(Ultimo(), "Can not Display the selected component!");
}

// An edit made while the window was behind another one (a row inserted above a use): coming back to
// the front lists and opens the use where it now stands, not the empty cell it left.
TEST_F(CrossReferenceWindow, ALadderUseMovedWhileTheWindowWasBehindOpensWhereItNowIs) {
    Apri("plc_ladder_hov610.vrl");
    frmRiferimenti* f = Finestra();
    ASSERT_TRUE(f);
    Tasto(f, Qt::Key_F4);
    f->ScegliArea(xref::AreaInput);
    ASSERT_FALSE(f->ListaLadder(xref::AreaInput).empty());
    const xref::Riga prima = f->ListaLadder(xref::AreaInput)[0];
    ladder::CProgetto& programma = ladder::LadderDi(main->Documento().Documento()).ProgettoCorrente;
    const int rete = ladder::IndiceNome(programma, prima[1]);
    ASSERT_GE(rete, 0);
    ladder::InserisciRiga(programma.Networks[size_t(rete)], 0, false);

    main->activateWindow();
    ASSERT_TRUE(test::Attendi([&] { return QApplication::activeWindow() == main.get(); }));
    const int costruzioni = f->Costruzioni();
    f->activateWindow();
    ASSERT_TRUE(test::Attendi([&] { return f->Costruzioni() > costruzioni; })) << "no rebuild on activation";
    ASSERT_EQ(f->GrigliaMostrata(1), xref::AreaInput);
    const xref::Lista& usi = f->ListaLadder(xref::AreaInput);
    int riga = -1;
    for (size_t r = 0; r < usi.size() && riga < 0; ++r)
        if (usi[r][0] == prima[0] && usi[r][1] == prima[1] && usi[r][3] == prima[3]) riga = int(r);
    ASSERT_GE(riga, 0);
    EXPECT_EQ(usi[size_t(riga)][2], std::to_string(std::stoi(prima[2]) + 1));

    Riga(f, riga);
    Tasto(f, Qt::Key_F5);
    ladder::ui::frmPrincipale* l = ladder::ui::FinestraLadderAperta();
    ASSERT_TRUE(l && l->isVisible());
    EXPECT_EQ(l->Editor().Network().Nome, prima[1]);
    const auto [x, y] = l->Editor().Cursore();
    ASSERT_TRUE(l->Editor().Network().Componente(x, y));
    EXPECT_EQ(l->Editor().Network().Componente(x, y)->Indirizzo, prima[0]);
}

// Two networks of one name, as a file may hold: a use in the later one opens that network, not the
// first of its name (an engineer editing there would change the other network).
TEST_F(CrossReferenceWindow, ALadderUseOpensItsOwnNetworkAmongTwoOfItsName) {
    Apri("plc_ladder_hov610.vrl");
    ladder::CProgetto& programma = ladder::LadderDi(main->Documento().Documento()).ProgettoCorrente;
    ASSERT_GE(programma.Networks.size(), 2u);
    // A network after the first holding an input where the first holds none takes the first's name.
    const auto ingresso = [](const ladder::CNetwork& n, int32_t x, int32_t y) {
        const ladder::CComponente* c = n.Componente(x, y);
        return c && c->BitMap != 1 && c->Indirizzo.rfind("INP", 0) == 0;
    };
    size_t seconda = 0;
    int32_t x = -1, y = -1;
    for (size_t i = 1; i < programma.Networks.size() && !seconda; ++i)
        for (const auto& c : programma.Networks[i].Componenti())
            if (ingresso(programma.Networks[i], c->Coord_X, c->Coord_Y) && !ingresso(programma.Networks[0], c->Coord_X, c->Coord_Y)) {
                seconda = i, x = c->Coord_X, y = c->Coord_Y;
                break;
            }
    ASSERT_GT(seconda, 0u);
    programma.Networks[seconda].Nome = programma.Networks[0].Nome;
    const int32_t posizione = programma.Networks[seconda].Posizione;
    ASSERT_NE(posizione, programma.Networks[0].Posizione);
    frmRiferimenti* f = Finestra();
    ASSERT_TRUE(f);
    Tasto(f, Qt::Key_F4);
    f->ScegliArea(xref::AreaInput);
    // The row of the use: the shared name at the cell the first network leaves without an input.
    const auto RigaUso = [&](const xref::Lista& l) {
        for (size_t i = 0; i < l.size(); ++i)
            if (l[i][1] == programma.Networks[0].Nome && l[i][2] == std::to_string(y) && l[i][3] == std::to_string(x))
                return static_cast<int>(i);
        return -1;
    };
    const xref::Lista& usi = f->ListaLadder(xref::AreaInput);
    const int riga = RigaUso(usi);
    ASSERT_GE(riga, 0);
    // From the list and from a search result alike.
    for (const bool ricerca : {false, true}) {
        SCOPED_TRACE(ricerca ? "search" : "list");
        int r = riga;
        if (ricerca) {
            const std::string a = usi[size_t(riga)][0];
            f->findChild<QLineEdit*>("txtCerca")->setText(QString::fromStdString(a.substr(4)));
            f->CercaRiferimenti();
            r = RigaUso(f->ListaLadder(frmRiferimenti::GrigliaRicerca));
            ASSERT_GE(r, 0);
        }
        if (ladder::ui::frmPrincipale* l = ladder::ui::FinestraLadderAperta()) l->Editor().ApriNetwork(programma.Networks[0].Posizione);
        Riga(f, r);
        Tasto(f, Qt::Key_F5);
        ladder::ui::frmPrincipale* l = ladder::ui::FinestraLadderAperta();
        ASSERT_TRUE(l && l->isVisible());
        EXPECT_EQ(l->Editor().Network().Posizione, posizione);
        EXPECT_EQ(l->Editor().Cursore(), std::make_pair(x, y));
    }
}

// A project with no file yet (never saved, or read back from a terminal): the ladder use asks for
// the save first, as the menu's ladder command does, and no editor comes up.
TEST_F(CrossReferenceWindow, ALadderUseOfAProjectNeverSavedAsksForTheSaveFirst) {
    Apri("plc_ladder_hov610.vrl");
    main->Documento().Documento().Sessione().PercorsoProgetto.clear();
    frmRiferimenti* f = Finestra();
    ASSERT_TRUE(f);
    Tasto(f, Qt::Key_F4);
    f->ScegliArea(xref::AreaInput);
    Riga(f, 2);
    Tasto(f, Qt::Key_F5);
    ASSERT_EQ(messaggi->messaggi.size(), 1u);
    EXPECT_EQ(messaggi->messaggi[0].idTesto, 649);
    const ladder::ui::frmPrincipale* l = ladder::ui::FinestraLadderAperta();
    EXPECT_FALSE(l && l->isVisible());
}

// A use below the editor's view comes up on the view's last row; one right of it at the view's left
// edge, or with the view at the network's right end when it lies in the last columns.
TEST_F(CrossReferenceWindow, ALadderUseOutsideTheViewIsScrolledIntoIt) {
    Apri("plc_ladder_hov610.vrl");
    main->Azione("mnuLadder")->trigger();
    ladder::ui::frmPrincipale* l = ladder::ui::FinestraLadderAperta();
    ASSERT_TRUE(l);
    l->resize(100, 100);  // as small as it goes
    QApplication::processEvents();
    const int32_t righe = l->Editor().righeVisibili, colonne = l->Editor().colonneVisibili;
    ASSERT_GT(righe, 1);
    // The first network made 30 rows and 40 columns tall and wide, an input used at three far cells.
    ladder::CNetwork& n = l->Editor().Network();
    ASSERT_LT(colonne + 2, 40 - colonne);
    for (int32_t x = n.Dimensione_X; x < 40; ++x) ladder::CreaColonnaVuotaComponenti(n, x);
    n.Dimensione_X = 40;
    for (int32_t y = n.Dimensione_Y; y < 30; ++y) n.AggiungiRigaVuota(y);
    n.Dimensione_Y = 30;
    const ladder::CComponente* contatto = nullptr;
    for (const auto& c : n.Componenti())
        if (c->Indirizzo.rfind("INP", 0) == 0) contatto = c.get();
    ASSERT_TRUE(contatto);
    const ladder::CComponente modello = *contatto;
    struct Caso { int32_t x, y, origineX, origineY; };
    const Caso casi[] = {{0, 25, 0, 25 - righe + 1}, {colonne + 2, 3, colonne + 2, 3 < righe ? 0 : 3 - righe + 1},
                         {38, 29, 40 - colonne, 29 - righe + 1}};
    for (const Caso& k : casi) {
        ladder::CComponente& c = *n.Componente(k.x, k.y);
        c = modello;
        c.Coord_X = k.x;
        c.Coord_Y = k.y;
    }
    frmRiferimenti* f = Finestra();
    ASSERT_TRUE(f);
    Tasto(f, Qt::Key_F4);
    f->ScegliArea(xref::AreaInput);
    const xref::Lista& usi = f->ListaLadder(xref::AreaInput);
    for (const Caso& k : casi) {
        SCOPED_TRACE(std::to_string(k.x) + "," + std::to_string(k.y));
        int riga = -1;
        for (size_t i = 0; i < usi.size(); ++i)
            if (usi[i][0] == modello.Indirizzo && usi[i][2] == std::to_string(k.y) && usi[i][3] == std::to_string(k.x))
                riga = static_cast<int>(i);
        ASSERT_GE(riga, 0);
        l->Editor().Scorri(0, 0);
        Riga(f, riga);
        Tasto(f, Qt::Key_F5);
        EXPECT_EQ(l->Editor().origineY, k.origineY);
        EXPECT_EQ(l->Editor().origineX, k.origineX);
        EXPECT_EQ(l->Editor().Cursore(), std::make_pair(k.x, k.y));
        EXPECT_EQ(l->findChild<QScrollBar*>("VScroll")->value(), k.origineY);
    }
}

// A page use closes the ladder editor first, as its confirmed exit does but with no question: the
// ladder is written.
TEST_F(CrossReferenceWindow, OpeningAPageUseWritesAndClosesTheLadderEditor) {
    Apri("plc_ladder_hov610.vrl");
    auto& v = progetto::Progetto().Lingue[1].Pagine[1].Celle[1].Var.Modifica();
    v.valCom = "INTERNAL";
    v.idVariabile = "300";
    main->Azione("mnuLadder")->trigger();
    ladder::ui::frmPrincipale* l = ladder::ui::FinestraLadderAperta();
    ASSERT_TRUE(l);
    ASSERT_TRUE(l->isVisible());
    l->Editor().Network().Titolo = "WRITTEN ON LEAVING";
    const fs::path lavoro = progetto::Progetto().Flag.FileLadderLavoro;
    ASSERT_FALSE(lavoro.empty());
    frmRiferimenti* f = Finestra();
    ASSERT_TRUE(f);
    ASSERT_EQ(f->ListaPagine(xref::AreaData).size(), 1u);
    EXPECT_EQ(ApriUso(f, 0), "frmVariabile");
    EXPECT_FALSE(l->isVisible());
    EXPECT_TRUE(messaggi->messaggi.empty()) << Ultimo();
    std::ifstream in(lavoro, std::ios::binary);
    const std::string scritto((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(scritto.find("WRITTEN ON LEAVING"), std::string::npos);
    EXPECT_TRUE(test::Attendi([f] { return f->isVisible(); }));
}

// A touch key's macro opens the touch-key dialog on the key's object of its page.
TEST_F(CrossReferenceWindow, OpensATouchKeyUseInItsDialog) {
    Apri("touch_hor610.vrl");
    ASSERT_EQ(catalogo::Terminale().ConfigurazioneTerminale.Keys, "TOUCH");
    int pagina = 0, oggetto = 0;
    auto& pagine = progetto::Progetto().Lingue[1].Pagine;
    for (size_t pg = 1; pg < pagine.size() && !oggetto; ++pg)
        for (size_t o = 1; o < pagine[pg].FunzioniGrafiche.size(); ++o)
            if (pagine[pg].FunzioniGrafiche[o].Tipo == "KEYS") {
                pagina = static_cast<int>(pg);
                oggetto = static_cast<int>(o);
                auto& k = pagine[pg].PulsantiGrafici[static_cast<size_t>(std::stoi(pagine[pg].FunzioniGrafiche[o].Map))];
                k.MacroR = "MAC_SETFLG";
                k.ParametriR[1] = "5";
                break;
            }
    ASSERT_GT(oggetto, 0);
    // The window as on a touch terminal with a PLC (the fixture's model has none).
    catalogo::Terminale().ConfigurazioneTerminale.PlcPresente = true;
    main->Dialoghi().riferimenti();
    frmRiferimenti* f = xref::ui::RiferimentiAperti();
    ASSERT_TRUE(f);
    ASSERT_TRUE(test::Attendi([f] { return f->Costruzioni() > 0; }));
    f->ScegliArea(xref::AreaFlag);
    ASSERT_EQ(f->ListaPagine(xref::AreaFlag).size(), 1u);
    EXPECT_EQ(f->ListaPagine(xref::AreaFlag)[0][3], "MAC_SETFLG");
    EXPECT_EQ(ApriUso(f, 0), "frmMacroPulsanteGraph");
    EXPECT_EQ(Ultimo(), "");
    EXPECT_EQ(progetto::Progetto().Flag.PaginaCorrente, pagina);
    EXPECT_TRUE(test::Attendi([f] { return f->isVisible(); }));
}

TEST_F(CrossReferenceWindow, OpensAPageVariableInItsEditorAndAKeyMacroInItsDialog) {
    Apri("plc_ladder_hov610.vrl");
    auto& pagina = progetto::Progetto().Lingue[1].Pagine[2];
    pagina.Pulsanti[1].MacroR = "MAC_MOVE";
    pagina.Pulsanti[1].ParametriR[1] = "4";
    pagina.Pulsanti[1].ParametriR[2] = "5";
    auto& v = progetto::Progetto().Lingue[1].Pagine[1].Celle[1].Var.Modifica();
    v.valCom = "INTERNAL";
    v.idVariabile = "300";
    frmRiferimenti* f = Finestra();
    ASSERT_TRUE(f);
    const auto& dati = f->ListaPagine(xref::AreaData);
    ASSERT_EQ(dati.size(), 3u);  // DATA_04 and DATA_05 on page 1, DATA_300 on page 0
    ASSERT_EQ(dati[0][2], "Key");
    ASSERT_EQ(dati[2][2], "Variable");

    QString editor;
    test::AllaProssimaModale([&editor](QWidget* w) {
        editor = w->objectName();
        w->close();
    });
    Riga(f, 2);
    Tasto(f, Qt::Key_F5);
    EXPECT_EQ(editor, "frmVariabile");
    EXPECT_EQ(progetto::Progetto().Flag.PaginaCorrente, 1);
    EXPECT_TRUE(test::Attendi([f] { return f->isVisible(); }));

    // A key macro opens the key's macro dialog on its page.
    test::AllaProssimaModale([&editor](QWidget* w) {
        editor = w->objectName();
        w->close();
    });
    Riga(f, 0);
    Tasto(f, Qt::Key_F5);
    EXPECT_EQ(editor, "frmMacroPulsante");
    EXPECT_EQ(Ultimo(), "");
    EXPECT_EQ(progetto::Progetto().Flag.PaginaCorrente, 2);
    EXPECT_TRUE(test::Attendi([f] { return f->isVisible(); }));
}

// Uses added or removed above the selected one while the window was behind (another window's edits
// of the document) move it: activated again, the selection stays on that use, so F5 opens it.
TEST_F(CrossReferenceWindow, TheSelectedUseStaysSelectedWhenUsesAboveItChange) {
    Apri("plc_ladder_hov610.vrl");
    auto& doc = main->Documento().Documento();
    // Key `tasto` of page 1 moving DATA `da` to DATA `a`; no macro with `da` empty.
    auto macro = [&doc](int tasto, const std::string& da, const std::string& a) {
        doc.Esegui([&](progetto::ModelloProgetto& p) {
            auto& t = p.Lingue[1].Pagine[2].Pulsanti[size_t(tasto)];
            t.MacroR = da.empty() ? "" : "MAC_MOVE";
            t.ParametriR[1] = da;
            t.ParametriR[2] = a;
        });
    };
    macro(1, "4", "5");
    macro(3, "300", "301");  // uses below the one chosen, which stay
    frmRiferimenti* f = Finestra();
    ASSERT_TRUE(f);
    f->ScegliArea(xref::AreaData);
    auto* vista = f->findChild<QTableView*>("FlexGridPagine");
    const auto& usi = f->ListaPagine(xref::AreaData);
    struct Caso {
        const char* nome;
        const char *da, *a;  // key 2's macro
    };
    for (const Caso& c : {Caso{"a use added above it", "4", "6"}, Caso{"a use removed above it", "", ""}}) {
        SCOPED_TRACE(c.nome);
        int riga = -1;
        for (size_t r = 0; r < usi.size(); ++r)
            if (usi[r][0] == "DATA_05" && usi[r][4] == "F_1") riga = int(r);
        ASSERT_GE(riga, 0);
        Riga(f, riga);
        const xref::Riga scelta = usi[size_t(riga)];
        const size_t prima = usi.size();
        main->activateWindow();
        ASSERT_TRUE(test::Attendi([&] { return QApplication::activeWindow() == main.get(); }));
        macro(2, c.da, c.a);
        const int costruzioni = f->Costruzioni();
        f->activateWindow();
        ASSERT_TRUE(test::Attendi([&] { return f->Costruzioni() > costruzioni; })) << "no rebuild on activation";
        ASSERT_NE(usi.size(), prima);
        EXPECT_EQ(usi[size_t(vista->currentIndex().row())], scelta);
    }
}

// A graphic page's variable opened from its use goes the page variable grid's way: a bar keeps its
// kind, and a numeric field's object takes the stored field's placeholder in every language.
TEST_F(CrossReferenceWindow, AGraphicPageVariableOpensAsTheGridOpensIt) {
    Apri("plc_ladder_hov610.vrl");
    auto& lingue = progetto::Progetto().Lingue;
    size_t oggetto = 0;
    for (size_t o = 1; o < lingue[1].Pagine[1].FunzioniGrafiche.size() && !oggetto; ++o)
        if (lingue[1].Pagine[1].FunzioniGrafiche[o].Tipo == "VAR" && lingue[1].Pagine[1].FunzioniGrafiche[o].Map == "1") oggetto = o;
    ASSERT_GT(oggetto, 0u);
    auto& v = lingue[1].Pagine[1].Celle[1].Var.Modifica();
    v.valCom = "INTERNAL", v.idVariabile = "300", v.tipoVar = "INT", v.cifreVar = 2, v.puntoVar = 0;
    frmRiferimenti* f = Finestra();
    ASSERT_TRUE(f);
    ASSERT_EQ(f->ListaPagine(xref::AreaData).size(), 1u);
    test::AllaProssimaModale([](QWidget* w) {
        auto* cifre = w->findChild<QComboBox*>("cmbNCifre");
        ASSERT_TRUE(cifre);
        cifre->setCurrentIndex(cifre->findText("4"));
        emit cifre->activated(cifre->currentIndex());
        QTest::keyClick(cifre, Qt::Key_Return);
    });
    Riga(f, 0);
    Tasto(f, Qt::Key_F5);
    EXPECT_EQ(Ultimo(), "");
    ASSERT_EQ(lingue[1].Pagine[1].Celle[1].Var->cifreVar, 4);
    for (size_t l = 1; l < lingue.size(); ++l) EXPECT_EQ(std::string(lingue[l].Pagine[1].FunzioniGrafiche[oggetto].Car), "+VVVV") << l;
    EXPECT_TRUE(test::Attendi([f] { return f->isVisible(); }));

    lingue[1].Pagine[1].Celle[1].Var.Modifica().tipoVar = "H_ISTO";
    bool tipoAbilitato = true;
    test::AllaProssimaModale([&tipoAbilitato](QWidget* w) {
        if (auto* tipo = w->findChild<QComboBox*>("cmbTipo")) tipoAbilitato = tipo->isEnabled();
        w->close();
    });
    Riga(f, 0);
    Tasto(f, Qt::Key_F5);
    EXPECT_FALSE(tipoAbilitato);
}

TEST_F(CrossReferenceWindow, AnInstructionListProjectScansItsFileAndOpensItOutside) {
    Apri("plc_il_wyl31.vrl");
    const fs::path lista = cartella / "plc_il_wyl31.plc";
    std::ofstream(lista, std::ios::binary) << "; pump\r\n\r\n    LD      INP_01\r\n    OUT     OUT_01\r\n";
    // The outside editor: a script that notes what it was given.
    const fs::path segno = cartella / "aperto.txt";
    const fs::path script = cartella / "editor.sh";
    std::ofstream(script) << "#!/bin/sh\necho \"$1\" > '" << segno.string() << "'\n";
    fs::permissions(script, fs::perms::owner_all);
    comune::Comune().Utente.AsciiEditorName = script.string();
    frmRiferimenti* f = Finestra();
    ASSERT_TRUE(f);
    Tasto(f, Qt::Key_F4);
    ASSERT_EQ(f->ListaLadder(xref::AreaInput).size(), 1u);
    EXPECT_EQ(f->ListaLadder(xref::AreaInput)[0], (xref::Riga{"INP_01", "x", "3", "x", "x", "", ""}));
    f->ScegliArea(xref::AreaRtf);
    Tasto(f, Qt::Key_F5);  // on an instruction list, whatever row
    ASSERT_TRUE(test::Attendi([&] { return fs::exists(segno); }));

    // The file gone: the message names it and the lists are empty.
    fs::remove(lista);
    Tasto(f, Qt::Key_F2);
    EXPECT_EQ(Ultimo(), "Impossible to find the path File PLC : " + lista.string());
    EXPECT_TRUE(f->ListaLadder(xref::AreaInput).empty());
}

// Another project opened while the window stays open over it, not activated again: the window lists
// and opens the new project's uses under its captions, none of the old one's.
TEST_F(CrossReferenceWindow, AnotherProjectOpenedUnderTheWindowReplacesItsLists) {
    Apri("plc_ladder_hov610.vrl");
    auto& vecchia = progetto::Progetto().Lingue[1].Pagine[1].Celle[1].Var.Modifica();
    vecchia.valCom = "INTERNAL";
    vecchia.idVariabile = "300";
    frmRiferimenti* f = Finestra();
    ASSERT_TRUE(f);
    ASSERT_EQ(f->ListaPagine(xref::AreaData).size(), 1u);

    std::ofstream(cartella / "plc_il_wyl31.plc", std::ios::binary) << "    LD      INP_01\r\n";
    Apri("plc_il_wyl31.vrl");
    auto* schede = f->findChild<QTabBar*>("TabStrip");
    EXPECT_TRUE(test::Attendi([schede] { return schede->tabText(1) == comune::ui::TestoUi(565) + " [F4]"; }));
    auto* vista = f->findChild<QTableView*>("FlexGridPagine");
    EXPECT_EQ(vista->model()->headerData(4, Qt::Horizontal).toString(), "R");  // a text display now
    for (const xref::Riga& r : f->ListaPagine(xref::AreaData)) EXPECT_EQ(r[0].find("300"), std::string::npos) << r[0];

    // A variable of the new project's first page opens there.
    auto& nuova = progetto::Progetto().Lingue[1].Pagine[1].Celle[1].Var.Modifica();
    nuova.valCom = "INTERNAL";
    nuova.idVariabile = "7";
    nuova.inizioVariabile = 1;
    Tasto(f, Qt::Key_F2);
    const auto& dati = f->ListaPagine(xref::AreaData);
    int riga = -1;
    for (size_t r = 0; r < dati.size(); ++r)
        if (dati.Cella(r, 0).substr(4) == "_07" || dati.Cella(r, 0).substr(4) == ".07") riga = static_cast<int>(r);
    ASSERT_GE(riga, 0);
    EXPECT_EQ(dati.Cella(static_cast<size_t>(riga), 1), "0");
    EXPECT_EQ(ApriUso(f, riga), "frmVariabile");
    EXPECT_EQ(progetto::Progetto().Flag.PaginaCorrente, 1);

    // A project without a PLC has none: the window goes, without a message about a program file.
    Tasto(f, Qt::Key_F4);
    messaggi->messaggi.clear();
    Apri("text_nue780.vrl");
    EXPECT_TRUE(test::Attendi([] { return xref::ui::RiferimentiAperti() == nullptr; }));
    EXPECT_EQ(Ultimo(), "");
}

TEST_F(CrossReferenceWindow, AProjectWithoutAPlcHasTheItemDisabled) {
    Apri("text_nue780.vrl");
    EXPECT_FALSE(main->Azione("mnuRiferimenti")->isEnabled());
    main->Dialoghi().riferimenti();
    EXPECT_EQ(Ultimo(), "The project has no PLC: there are no cross references.");
    EXPECT_EQ(xref::ui::RiferimentiAperti(), nullptr);
}

}  // namespace
