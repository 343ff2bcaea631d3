// The ladder dialogs offscreen: keys seen before the focused control, Enter and Esc, the chooser.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QLocale>
#include <QMessageBox>
#include <QTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <memory>

#include "BancoDialoghi.h"
#include "ladder/ui/SupportoDialoghi.h"
#include "ladder/ui/frmFunzione.h"
#include "ladder/ui/frmGestioneNetwork.h"
#include "ladder/ui/frmInsertComp.h"
#include "ladder/ui/frmInsertNet.h"
#include "ladder/ui/frmTimCnt.h"
#include "ladder/ui/frmTrova.h"
#include "ladder/ui/frmEditSimbolico.h"
#include "ladder/ui/frmIstruzioni.h"
#include "ladder/ListaIstruzioni.h"
#include "ladder/ReteDiProva.h"
#include "ladder/Reti.h"
#include "ladder/StatoLadder.h"
#include "support/AllaFine.h"
#include "catalogue/ConfigurazioneTerminale.h"
#include "platform/ProgramFolder.h"
#include <QPointer>
#include "ladder/ui/frmSubroutine.h"
#include "ladder/ui/StampaLadder.h"
#include "project/DocumentoProgetto.h"
#include "support/TempFolder.h"
#include "common/OffsetLingua.h"
#include "common/ui/TestoUi.h"
#include <QPrinter>
#include <QProcess>
#include <QImage>
#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <QTableWidget>
#include <QComboBox>
#include "support/Modali.h"

namespace parvela::ladder::test {
namespace {

using namespace ladder::ui;

template <class T>
T* Trova(QWidget& w, const char* nome) {
    T* c = w.findChild<T*>(nome);
    EXPECT_TRUE(c) << nome;
    return c;
}

void Mostra(QWidget& w) {
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
}

// The next list box to open answers with a double click on row `riga`.
void ScegliAllaProssimaLista(int riga) {
    parvela::test::AllaProssimaModale([riga](QWidget* w) {
        auto* l = w->findChild<QListWidget*>("lstElenco");
        l->setCurrentRow(riga);
        emit l->itemDoubleClicked(l->currentItem());
    });
}

class DialoghiGui : public BancoDialoghi {};

using LadderDialogsGui = DialoghiGui;

TEST_F(LadderDialogsGui, FunctionBoxKeysReachTheRowButtons) {
    CComponente comp;
    comp.Indirizzo = "ADD";
    comp.Dato1 = "DATA.00";
    comp.Dato2 = "DATA.01";
    frmFunzione f(c, comp, "ADD");
    Mostra(f);
    QLineEdit* commento = Trova<QLineEdit>(f, "txtCommento");
    ASSERT_TRUE(commento);
    EXPECT_TRUE(Trova<QPushButton>(f, "cmdSfogliaDati_1")->isVisible());
    EXPECT_FALSE(Trova<QPushButton>(f, "cmdSfogliaDati_2")->isVisible());

    ui.scelte = {{false, "DATA.05", "SPEED"}};
    QTest::keyClick(commento, Qt::Key_F3);  // row 1, whatever control has the focus
    EXPECT_EQ(Trova<QLineEdit>(f, "txtDato_1")->text(), "DATA.05");
    EXPECT_EQ(Trova<QLineEdit>(f, "txtSimbolico_1")->text(), "SPEED");
    ui.testi = {std::string("FIRST")};
    QTest::keyClick(commento, Qt::Key_F2, Qt::ControlModifier);  // write the symbol of row 0
    EXPECT_EQ(Voce("DATA.00").Simbolico, "FIRST");
    EXPECT_EQ(Trova<QLineEdit>(f, "txtSimbolico_0")->text(), "FIRST");
    QTest::keyClick(commento, Qt::Key_F4);  // row 2 is hidden
    QTest::keyClick(commento, Qt::Key_F5, Qt::ControlModifier);
    EXPECT_EQ(ui.liste.size(), 1u);
    EXPECT_EQ(ui.richieste.size(), 1u);

    QTest::keyClicks(Trova<QLineEdit>(f, "txtDato_0"), "x");  // typing reaches the model
    QTest::keyClick(commento, Qt::Key_Return);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(comp.Dato1, "DATA.00X");
    EXPECT_EQ(comp.Dato2, "DATA.05");
    EXPECT_EQ(propagazioni, 1);
}

// A block move's count is a number for the compiler: its browse key says so and lists nothing.
TEST_F(LadderDialogsGui, FunctionBoxCountRowOffersNoDataWord) {
    Interpretato(false);
    CComponente comp;
    comp.Indirizzo = "MOVB";
    comp.Dato1 = "DATA.00", comp.Dato2 = "DATA.10", comp.Dato3 = "4";
    frmFunzione f(c, comp, "MOVB");
    Mostra(f);
    QLineEdit* commento = Trova<QLineEdit>(f, "txtCommento");
    ASSERT_TRUE(commento);
    QTest::keyClick(commento, Qt::Key_F4);  // row 2, the count
    EXPECT_EQ(messaggi.Numeri(), (std::vector<int>{763}));
    EXPECT_TRUE(ui.liste.empty());
    EXPECT_EQ(Trova<QLineEdit>(f, "txtDato_2")->text(), "4");
    QTest::keyClick(commento, Qt::Key_Return);
    EXPECT_EQ(comp.Dato3, "4");
}

TEST_F(LadderDialogsGui, FunctionBoxEscapeLeavesTheCellAndCodeBoxChooses) {
    CComponente comp;
    const CComponente prima = comp;
    frmFunzione f(c, comp, "");
    Mostra(f);
    QLineEdit* codice = Trova<QLineEdit>(f, "txtSelectFunz");
    QTest::keyClicks(codice, "0a5");  // letters do not pass
    EXPECT_EQ(codice->text(), "5");
    EXPECT_EQ(f.Modello().istruzione, 5);
    EXPECT_EQ(Trova<QListWidget>(f, "lstTipoFunzioni")->currentRow(), 0);
    EXPECT_EQ(Trova<QListWidget>(f, "lstElencoFunzioni")->currentRow(), 5);
    QTest::keyClick(codice, Qt::Key_Escape);
    EXPECT_EQ(f.result(), QDialog::Rejected);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(comp, prima);
}

TEST_F(LadderDialogsGui, ContactKeysWhateverTheModifiers) {
    CComponente comp;
    comp.Strumento = StrContattoAperto;
    frmInsertComp f(c, comp, StrContattoAperto);
    Mostra(f);
    QLineEdit* simbolo = Trova<QLineEdit>(f, "txtNomeSimb");
    QTest::keyClick(simbolo, Qt::Key_Return);  // no operand: 526 and the dialog stays
    EXPECT_TRUE(f.isVisible());
    ui.scelte = {{false, "FLAG.03", "MOTOR"}};
    QTest::keyClick(simbolo, Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(Trova<QLineEdit>(f, "txtIndirizzo")->text(), "FLAG.03");
    EXPECT_EQ(Trova<QLineEdit>(f, "txtCommento")->text(), "motor on");
    ui.testi = {std::string("PUMP")};
    QTest::keyClick(simbolo, Qt::Key_F4, Qt::AltModifier);
    EXPECT_EQ(Voce("FLAG.03").Simbolico, "PUMP");
    messaggi.risposte = {platform::Risposta::No};
    QTest::keyClick(simbolo, Qt::Key_F5, Qt::ControlModifier);
    Trova<QRadioButton>(f, "optStato_1")->click();
    Trova<QCheckBox>(f, "chkCommentato")->click();
    QTest::keyClick(simbolo, Qt::Key_Enter);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(messaggi.Numeri(), (std::vector<int>{526, 921}));
    EXPECT_EQ(comp.Indirizzo, "FLAG.03");
    EXPECT_EQ(comp.Dato1, "PUMP");
    EXPECT_EQ(comp.Stato, 1);
    EXPECT_TRUE(comp.Commentato);
    EXPECT_EQ(propagazioni, 1);
}

// The error box over the contact dialog is a window of its own: the Enter that closes it is not the
// dialog's OK pressed again.
TEST_F(LadderDialogsGui, OneOkOneErrorBox) {
    struct Scatole : platform::MessageSink {
        int mostrate = 0;
        int Mostra(const platform::Messaggio& m) override {
            if (++mostrate > 1) return platform::Risposta::Ok;  // a repeat would loop: count it and go on
            QMessageBox box(QApplication::activeWindow());
            box.setText(QString::fromStdString(m.testo));
            QTimer::singleShot(0, &box, [&box] {
                QWidget* w = QApplication::focusWidget();
                QTest::keyClick(w && w->window() == &box ? w : &box, Qt::Key_Return);
            });
            box.exec();
            return platform::Risposta::Ok;
        }
    } scatole;
    platform::InstallMessageSink(&scatole);
    CComponente comp;
    comp.Strumento = StrContattoAperto;
    frmInsertComp f(c, comp, StrContattoAperto);
    Mostra(f);
    QTest::keyClicks(Trova<QLineEdit>(f, "txtIndirizzo"), "NOPE");
    QTest::keyClick(Trova<QLineEdit>(f, "txtIndirizzo"), Qt::Key_Return);
    platform::InstallMessageSink(&messaggi);
    EXPECT_EQ(scatole.mostrate, 1);
    EXPECT_TRUE(f.isVisible());
    f.reject();
}

// An operand the model does not have is refused naming the forms it does have; a symbol that no
// operand bears says so in red, and how a symbol is given, before the address typed shows its own.
TEST_F(LadderDialogsGui, ContactOperandFormsAndASymbolNoOperandBears) {
    CComponente comp;
    comp.Strumento = StrContattoAperto;
    frmInsertComp f(c, comp, StrContattoAperto);
    Mostra(f);
    QLineEdit* indirizzo = Trova<QLineEdit>(f, "txtIndirizzo");
    QLineEdit* simbolo = Trova<QLineEdit>(f, "txtNomeSimb");
    QTest::keyClicks(indirizzo, "INP_9");
    QTest::keyClick(indirizzo, Qt::Key_Return);
    EXPECT_TRUE(f.isVisible());
    ASSERT_EQ(messaggi.Numeri(), std::vector<int>{526});
    EXPECT_EQ(messaggi.messaggi.back().testo, std::string(comune::TestoLingua(526)) + "\r\n" + std::string(comune::TestoLingua(8306)) + " INP.00 .. INP.03");

    const QString normale = comune::ui::TestoUi(8205);
    EXPECT_EQ(simbolo->toolTip(), normale);
    indirizzo->clear();
    QTest::keyClicks(simbolo, "NOSUCH");
    EXPECT_EQ(indirizzo->text(), "");
    EXPECT_EQ(simbolo->text(), "NOSUCH");
    EXPECT_EQ(simbolo->toolTip(), comune::ui::TestoUi(8206));
    EXPECT_FALSE(simbolo->styleSheet().isEmpty());
    QTest::keyClicks(indirizzo, "FLAG.03");
    EXPECT_EQ(simbolo->text(), "MOTOR");
    EXPECT_TRUE(simbolo->styleSheet().isEmpty());
    EXPECT_EQ(simbolo->toolTip(), normale);
    f.reject();
}

// A timer number the model does not have names the timers it has.
TEST_F(LadderDialogsGui, TimerNumberFormsAreNamed) {
    CComponente comp;
    comp.Strumento = StrTimer;
    frmTimCnt f(c, comp, true);
    Mostra(f);
    QLineEdit* numero = Trova<QLineEdit>(f, "txtDato_0");
    QTest::keyClicks(numero, "TIM.7");
    QTest::keyClicks(Trova<QLineEdit>(f, "txtDato_1"), "#10");
    QTest::keyClick(numero, Qt::Key_Return);
    EXPECT_TRUE(f.isVisible());
    ASSERT_EQ(messaggi.Numeri(), std::vector<int>{526});
    EXPECT_NE(messaggi.messaggi.back().testo.find("\r\n" + std::string(comune::TestoLingua(8306)) + " TIM.00 .. TIM.01"),
              std::string::npos)
        << messaggi.messaggi.back().testo;
    f.reject();
}

TEST_F(LadderDialogsGui, ContactToolbarDispatchesOnKeysAndEscapeCancels) {
    CComponente comp;
    comp.Strumento = StrBobina;
    comp.Indirizzo = "OUT.00";
    frmInsertComp f(c, comp, 1);
    Mostra(f);
    EXPECT_FALSE(Trova<QRadioButton>(f, "optStato_1")->isEnabled());
    Trova<QAction>(f, "Sfoglia...")->trigger();
    EXPECT_EQ(ui.liste.back().front(), "OUT.00");
    QTest::keyClick(Trova<QLineEdit>(f, "txtIndirizzo"), Qt::Key_Escape, Qt::ShiftModifier);
    EXPECT_EQ(f.result(), QDialog::Rejected);
    EXPECT_EQ(comp.Indirizzo, "OUT.00");
}

TEST_F(LadderDialogsGui, TimerRowsAndKeys) {
    CComponente comp;
    comp.Strumento = StrContatore;
    frmTimCnt f(c, comp, false);
    Mostra(f);
    EXPECT_TRUE(Trova<QLineEdit>(f, "txtDato_2")->isVisible());
    EXPECT_FALSE(Trova<QLineEdit>(f, "txtCommento")->isEnabled());
    QLineEdit* preset = Trova<QLineEdit>(f, "txtDato_1");
    ui.scelte = {{false, "CNT.01", ""}, {false, "INP.00", ""}};
    QTest::keyClick(preset, Qt::Key_F2);
    QTest::keyClick(preset, Qt::Key_F4);
    EXPECT_EQ(ui.liste[0].front(), "CNT.00");
    EXPECT_EQ(Trova<QLineEdit>(f, "txtDato_2")->text(), "INP.00");
    EXPECT_EQ(Trova<QLineEdit>(f, "txtSimbolico_2")->text(), "START");
    QTest::keyClicks(preset, "#12");
    QTest::keyClick(preset, Qt::Key_Return);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(comp.Indirizzo, "CNT.01");
    EXPECT_EQ(comp.Dato2, "#12");
    EXPECT_EQ(comp.Dato3, "INP.00");

    CComponente timer;
    frmTimCnt t(c, timer, true);
    Mostra(t);
    EXPECT_FALSE(Trova<QLineEdit>(t, "txtDato_2")->isVisible());
    QTest::keyClick(Trova<QLineEdit>(t, "txtDato_0"), Qt::Key_F4);  // the hidden reset row
    EXPECT_EQ(ui.liste.size(), 2u);
    QTest::keyClick(Trova<QLineEdit>(t, "txtDato_0"), Qt::Key_Escape);
    EXPECT_EQ(t.result(), QDialog::Rejected);

    // The captions are "Settings" and the kind, and the kind with " : ", in the interface language.
    parvela::comune::ImpostaOffsetLingua(10000);
    frmTimCnt ce(c, comp, false), te(c, timer, true);
    parvela::comune::ImpostaOffsetLingua(0);
    EXPECT_EQ(ce.windowTitle().toStdString(), "Settings Counter");
    EXPECT_EQ(Trova<QLabel>(ce, "lblNome")->text().toStdString(), "Counter : ");
    EXPECT_EQ(te.windowTitle().toStdString(), "Settings Timer");
    EXPECT_EQ(Trova<QLabel>(te, "lblNome")->text().toStdString(), "Timer : ");
    EXPECT_EQ(frmTimCnt(c, timer, true).windowTitle().toStdString(), "Impostazioni Timer");
}

TEST_F(LadderDialogsGui, ChooserChoosesOrKeepsThePresets) {
    InterazioneQt qt(nullptr);
    const std::vector<std::string> voci{"DATA.00", "DATA.05 - SPEED - FAST"};
    ScegliAllaProssimaLista(1);
    SceltaElenco s = qt.Scegli(voci, "OLD", "OLDSYM");
    EXPECT_FALSE(s.annullata);
    EXPECT_EQ(s.operando, "DATA.05");
    EXPECT_EQ(s.simbolo, "SPEED - FAST");

    // OK takes the highlighted row: the caller's operand when listed, else none, and OK with no row
    // chosen keeps the caller's operand and symbol; the keys move it.
    struct Caso {
        std::vector<std::string> voci;
        const char* preset;
        bool giu;
        const char* operando;
        const char* simbolo;
    };
    for (const Caso& k : {Caso{voci, "DATA.05", false, "DATA.05", "SPEED - FAST"}, Caso{voci, "OLD", false, "OLD", "OLDSYM"},
                          Caso{voci, "OLD", true, "DATA.05", "SPEED - FAST"}, Caso{{}, "OLD", false, "OLD", "OLDSYM"}}) {
        SCOPED_TRACE(std::string(k.preset) + (k.giu ? " down" : ""));
        parvela::test::AllaProssimaModale([&k](QWidget* w) {
            if (k.giu) {
                // The list takes its first row as current when it gets the focus, as it does for a user
                // before any key; on a busy machine the key could come first.
                auto* l = w->findChild<QListWidget*>("lstElenco");
                EXPECT_TRUE(QTest::qWaitFor([l] { return l->hasFocus(); }, 5000));
                QTest::keyClick(l, Qt::Key_Down);
            }
            QTest::keyClick(w, Qt::Key_Return);
        });
        s = qt.Scegli(k.voci, k.preset, "OLDSYM");
        EXPECT_FALSE(s.annullata);
        EXPECT_EQ(s.operando, k.operando);
        EXPECT_EQ(s.simbolo, k.simbolo);
    }

    parvela::test::AllaProssimaModale([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    s = qt.Scegli(voci, "OLD", "OLDSYM");
    EXPECT_TRUE(s.annullata);
    EXPECT_EQ(s.operando, "OLD");
}

TEST_F(LadderDialogsGui, InsertionPlaceAndNetworkSettings) {
    {
        frmInsRowNet f(InsRighe);
        Mostra(f);
        QTest::keyClick(&f, Qt::Key_Return);
        EXPECT_TRUE(f.Scelta().confermato);
        EXPECT_TRUE(f.Scelta().inFondo);
    }
    {
        frmInsRowNet f(InsColonne);
        Mostra(f);
        EXPECT_TRUE(Trova<QRadioButton>(f, "optInsRowNet_0")->text().endsWith("[F7]"));
        Trova<QRadioButton>(f, "optInsRowNet_0")->click();
        QTest::keyClick(&f, Qt::Key_Return);
        EXPECT_FALSE(f.Scelta().inFondo);
        frmInsRowNet g(InsNetwork);
        Mostra(g);
        QTest::keyClick(&g, Qt::Key_Escape);
        EXPECT_FALSE(g.Scelta().confermato);
    }
    CNetwork n;
    n.Nome = "Net_0007";
    n.Titolo = "Old";
    {
        frmInsertNet f(n);
        Mostra(f);
        QLineEdit* titolo = Trova<QLineEdit>(f, "txtTitolo");
        QTest::keyClicks(titolo, "typed");
        QTest::keyClick(titolo, Qt::Key_Escape);
        EXPECT_EQ(n.Titolo, "Old");
    }
    {
        frmInsertNet f(n);
        Mostra(f);
        QLineEdit* titolo = Trova<QLineEdit>(f, "txtTitolo");
        titolo->clear();
        QTest::keyClicks(titolo, QString(56, 'T'));
        Trova<QCheckBox>(f, "chkCommentato")->click();
        QTest::keyClick(titolo, Qt::Key_Return);
        EXPECT_EQ(n.Titolo, std::string(55, 'T'));
        EXPECT_TRUE(n.Commentato);
    }
    // Texts longer than the boxes take (from a file, or the network manager's label) stay whole
    // when only the mask is changed; an edited one is what the box holds.
    n.Titolo = std::string(60, 'L');
    n.Commento = std::string(80, 'C');
    {
        frmInsertNet f(n);
        Mostra(f);
        Trova<QCheckBox>(f, "chkCommentato")->click();
        QTest::keyClick(Trova<QLineEdit>(f, "txtTitolo"), Qt::Key_Return);
        EXPECT_EQ(n.Titolo, std::string(60, 'L'));
        EXPECT_EQ(n.Commento, std::string(80, 'C'));
        EXPECT_FALSE(n.Commentato);
    }
    {
        frmInsertNet f(n);
        Mostra(f);
        QLineEdit* commento = Trova<QLineEdit>(f, "txtCommento");
        commento->end(false);
        QTest::keyClick(commento, Qt::Key_Backspace);
        QTest::keyClick(commento, Qt::Key_Return);
        EXPECT_EQ(n.Titolo, std::string(60, 'L'));
        EXPECT_EQ(n.Commento, std::string(74, 'C'));
    }
}

struct EditorMinimo : EditorNetwork {
    explicit EditorMinimo(CProgetto& p) : p_(p) {}
    std::string CreaNuovoNetwork(int32_t pos) override {
        CNetwork n;
        n.Nome = "Net_0001";
        n.Posizione = pos;
        p_.Add(std::move(n));
        return "Net_0001";
    }
    bool EliminaNetwork(int32_t) override { return false; }
    void ApriNetwork(int32_t p) override { aperto = p; }
    void Ridisegna() override {}
    void RinumeraNetwork() override {}
    CNetwork* NetworkMostrato() override { return mostrato; }
    CProgetto& p_;
    CNetwork* mostrato = nullptr;
    int aperto = -1;
};

TEST_F(LadderDialogsGui, NetworkManagerTreeFollowsTheCommands) {
    CProgetto p;
    CNetwork n;
    n.Nome = "Net_0000";
    p.Add(n);
    EditorMinimo e(p);
    frmGestioneNetwork f(p, e, "Plant");
    Mostra(f);
    auto* albero = Trova<QTreeWidget>(f, "TreeNetwork");
    ASSERT_EQ(albero->topLevelItemCount(), 1);
    EXPECT_EQ(albero->topLevelItem(0)->text(0), "Plant");
    messaggi.risposte = {platform::Risposta::Yes};
    Trova<QAction>(f, "Aggiungi")->trigger();
    ASSERT_EQ(albero->topLevelItem(0)->childCount(), 2);
    EXPECT_EQ(albero->topLevelItem(0)->child(1)->text(0), "Net_0001 - ");

    albero->topLevelItem(0)->child(0)->setText(0, "Net_0000 - Edited");  // the end of an in-place edit
    EXPECT_EQ(p.Networks[0].Titolo, "Edited");
    albero->setCurrentItem(albero->topLevelItem(0)->child(1));
    Trova<QAction>(f, "Visualizza")->trigger();
    EXPECT_EQ(e.aperto, 1);
    EXPECT_FALSE(f.isVisible());
}

// Rename with no network selected re-titles the network the editor shows, and the tree shows it.
TEST_F(LadderDialogsGui, NetworkManagerRenamesTheShownNetworkWhenNoneIsSelected) {
    CProgetto p;
    for (const char* nome : {"Net_0000", "Net_0001"}) {
        CNetwork n;
        n.Nome = nome;
        n.Posizione = static_cast<int32_t>(p.Networks.size());
        p.Add(n);
    }
    EditorMinimo e(p);
    e.mostrato = &p.Networks[1];
    frmGestioneNetwork f(p, e, "Plant");
    f.Modello().modificaNetwork = [](CNetwork& n) {
        n.Titolo = "Renamed";
        return true;
    };
    Mostra(f);
    auto* albero = Trova<QTreeWidget>(f, "TreeNetwork");
    albero->setCurrentItem(albero->topLevelItem(0));  // the root
    Trova<QAction>(f, "Rinomina")->trigger();
    EXPECT_EQ(p.Networks[1].Titolo, "Renamed");
    EXPECT_EQ(p.Networks[0].Titolo, "");
    EXPECT_EQ(albero->topLevelItem(0)->child(1)->text(0), "Net_0001 - Renamed");
    EXPECT_TRUE(messaggi.messaggi.empty());
}

struct VistaRegistrata : VistaRicerca {
    std::vector<std::string> mostrati;
    void MostraRete(const CNetwork& r) override { mostrati.push_back(r.Nome); }
    void MostraElemento(const CNetwork& r, const CComponente& e) override {
        mostrati.push_back(r.Nome + " " + std::to_string(e.Coord_X));
    }
};

CProgetto DueReti() {
    CProgetto p;
    CNetwork a;
    a.Nome = "Net_0000";
    a.Titolo = "Pumps";
    a.Dimensione_X = 2;
    a.Dimensione_Y = 1;
    a.CreaGrigliaVuota();
    a.Componente(1, 0)->Indirizzo = "INP.01";
    a.Componente(1, 0)->Strumento = StrContattoAperto;
    a.Componente(1, 0)->BitMap = 2;
    CNetwork b = a;
    b.Nome = "Net_0001";
    b.Titolo = "Valves";
    b.Posizione = 1;
    p.Add(a);
    p.Add(b);
    return p;
}

TEST_F(LadderDialogsGui, FindWindowReadsTheOptionsAtEveryPress) {
    CProgetto p = DueReti();
    // The terminal's operands, which a replacement must name.
    StatoLadder& stato = LadderDi(progetto::DocumentoAperto());
    const std::vector<RecordSimbolo> simboli = stato.TabellaSimboli;
    const BasiAree aree = stato.Basi;
    const parvela::test::AllaFine ripristino([&] {
        stato.TabellaSimboli = simboli;
        stato.Basi = aree;
    });
    stato.TabellaSimboli = tabella;
    stato.Basi = basi;
    VistaRegistrata v;
    frmTrova f(p, v, progetto::DocumentoAperto());
    Mostra(f);
    EXPECT_EQ(Trova<QComboBox>(f, "cmbTrova_2")->count(), 3);
    QLineEdit* testo = Trova<QLineEdit>(f, "txtTesto");
    QTest::keyClicks(testo, "inp.01");
    QTest::keyClick(testo, Qt::Key_Return, Qt::ShiftModifier);
    Trova<QAction>(f, "Successivo")->trigger();
    EXPECT_EQ(v.mostrati, (std::vector<std::string>{"Net_0000 1", "Net_0001 1"}));

    EXPECT_FALSE(Trova<QLineEdit>(f, "txtSostituisci")->isVisible());
    Trova<QAction>(f, "Sostituisci ...")->trigger();
    EXPECT_TRUE(Trova<QLineEdit>(f, "txtSostituisci")->isVisible());
    QTest::keyClicks(Trova<QLineEdit>(f, "txtSostituisci"), "OUT.02");
    Trova<QAction>(f, "Sostituisci ...")->trigger();  // the second match, shown last
    EXPECT_EQ(p.Networks[1].Componente(1, 0)->Indirizzo, "OUT.02");

    Trova<QComboBox>(f, "cmbTrova_0")->setCurrentIndex(1);
    EXPECT_FALSE(Trova<QComboBox>(f, "cmbTrova_2")->isVisible());
    EXPECT_FALSE(Trova<QAction>(f, "Sostituisci ...")->isEnabled());
    Trova<QComboBox>(f, "cmbTrova_1")->setCurrentIndex(1);
    testo->setText("valv");
    Trova<QAction>(f, "Trova")->trigger();
    EXPECT_EQ(v.mostrati.back(), "Net_0001");
}

TEST_F(LadderDialogsGui, GoToNetworkByNameTitleOrList) {
    CProgetto p = DueReti();
    std::vector<int32_t> aperti;
    frmVaiaNet f(p, [&](int32_t pos) { aperti.push_back(pos); });
    Mostra(f);
    QLineEdit* testo = Trova<QLineEdit>(f, "txtNomeNet");
    QTest::keyClicks(testo, "Valves");
    QTest::keyClick(testo, Qt::Key_Return);  // by name: not found, the dialog stays
    EXPECT_EQ(messaggi.Numeri(), std::vector<int>{633});
    EXPECT_TRUE(f.isVisible());
    Trova<QRadioButton>(f, "optNetwork_1")->click();
    ScegliAllaProssimaLista(0);
    Trova<QPushButton>(f, "cmdSfogliaDati_0")->click();
    EXPECT_EQ(testo->text(), "Net_0000");
    EXPECT_TRUE(Trova<QRadioButton>(f, "optNetwork_0")->isChecked());
    QTest::keyClick(testo, Qt::Key_Return);
    EXPECT_EQ(aperti, std::vector<int32_t>{0});
    EXPECT_EQ(f.result(), QDialog::Accepted);
}

// Two networks of one name, as a file may hold: the one picked from the list is the one shown, not
// the first of that name; a name typed finds the first, as before.
TEST_F(LadderDialogsGui, GoToTheNetworkPickedAmongTwoOfItsName) {
    CProgetto p = DueReti();
    p.Networks[1].Nome = "Net_0000";
    std::vector<int32_t> aperti;
    frmVaiaNet f(p, [&](int32_t pos) { aperti.push_back(pos); });
    Mostra(f);
    QLineEdit* testo = Trova<QLineEdit>(f, "txtNomeNet");
    ScegliAllaProssimaLista(1);
    Trova<QPushButton>(f, "cmdSfogliaDati_0")->click();
    EXPECT_EQ(testo->text(), "Net_0000");
    QTest::keyClick(testo, Qt::Key_Return);
    EXPECT_EQ(aperti, std::vector<int32_t>{1});

    frmVaiaNet g(p, [&](int32_t pos) { aperti.push_back(pos); });
    Mostra(g);
    QTest::keyClicks(Trova<QLineEdit>(g, "txtNomeNet"), "net_0000");
    QTest::keyClick(Trova<QLineEdit>(g, "txtNomeNet"), Qt::Key_Return);
    EXPECT_EQ(aperti, (std::vector<int32_t>{1, 0}));
}

TEST_F(LadderDialogsGui, SymbolEditorSavesWithF5AndPropagatesOnceOnEsc) {
    auto* f = new frmEditSimbolico(tabella, {});
    f->setAttribute(Qt::WA_DeleteOnClose);
    EditorSimboli& m = f->Modello();
    m.propagaSimboli = [this] { ++propagazioni; };
    Mostra(*f);
    auto* griglia = Trova<QTableWidget>(*f, "MSHElenco");
    ASSERT_EQ(griglia->item(5, 0)->text(), "DATA.05");
    griglia->item(6, 1)->setText("speed");  // another operand's symbol: refused, the cell emptied
    EXPECT_EQ(griglia->item(6, 1)->text(), "");
    griglia->item(6, 1)->setText("RATE");
    Trova<QRadioButton>(*f, "optSimbolico_1")->click();
    EXPECT_EQ(griglia->item(3, 0)->text(), "FLAG.03");
    Trova<QRadioButton>(*f, "optSimbolico_0")->click();
    EXPECT_EQ(griglia->item(6, 1)->text(), "RATE");  // unsaved edits are kept across areas
    QTest::keyClick(griglia, Qt::Key_F5);
    EXPECT_EQ(Voce("DATA.06").Simbolico, "RATE");
    QPointer<frmEditSimbolico> vivo(f);
    QTest::keyClick(Trova<QLineEdit>(*f, "txtCerca"), Qt::Key_Escape);
    EXPECT_EQ(propagazioni, 1);
    QTest::qWait(0);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(vivo);
    EXPECT_EQ(messaggi.Numeri(), (std::vector<int>{577, 249}));
}

// The search box takes digits up to 65535, selects its whole text when it gets the focus and writes
// a single digit with two when it loses it, as the cross-reference window's box does.
TEST_F(LadderDialogsGui, TheSymbolSearchBoxFollowsTheNumberBoxRules) {
    const auto f = std::make_unique<frmEditSimbolico>(tabella, EditorSimboli::Terminale{});
    Mostra(*f);
    auto* casella = Trova<QLineEdit>(*f, "txtCerca");
    casella->setFocus();
    QTest::keyClicks(casella, "x7");
    EXPECT_EQ(casella->text(), "7");
    Trova<QTableWidget>(*f, "MSHElenco")->setFocus();
    EXPECT_EQ(casella->text(), "07");
    casella->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(casella->selectedText(), "07");
    QTest::keyClicks(casella, "99999");
    EXPECT_EQ(casella->text(), "65535");
}

// The symbol editor opened for a document saves into that document's table, as an edit of that
// document; the open project's table and modified flag stay as they were.
TEST_F(LadderDialogsGui, TheSymbolEditorSavesIntoTheDocumentItIsHanded) {
    struct Ripristino {
        ~Ripristino() { ResetLadder(); }
    } ripristino;
    Ladder().TabellaSimboli = tabella;
    const bool apertoModificato = progetto::DocumentoAperto().Modificato();
    progetto::ModelloProgetto modello;
    catalogo::StatoTerminale terminale = progetto::DocumentoAperto().Terminale();
    progetto::DocumentoProgetto altro(modello, terminale);
    LadderDi(altro).TabellaSimboli = tabella;
    QPointer<frmEditSimbolico> f = frmEditSimbolico::Apri(nullptr, altro);
    ASSERT_TRUE(f);
    auto* griglia = Trova<QTableWidget>(*f, "MSHElenco");
    griglia->item(7, 1)->setText("LEVEL");
    Trova<QPushButton>(*f, "cmdSalva")->click();
    f->close();
    delete f.data();
    EXPECT_EQ(LadderDi(altro).TabellaSimboli[7].Simbolico, "LEVEL");
    EXPECT_TRUE(altro.Modificato());
    EXPECT_EQ(Ladder().TabellaSimboli[7].Simbolico, tabella[7].Simbolico);
    EXPECT_EQ(progetto::DocumentoAperto().Modificato(), apertoModificato);
}

TEST_F(LadderDialogsGui, SymbolEditorShowsWhatTheTableGainedWhenMadeActiveAgain) {
    frmEditSimbolico f(tabella, {});
    Mostra(f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    auto* griglia = Trova<QTableWidget>(f, "MSHElenco");
    griglia->item(7, 1)->setText("LEVEL");
    QWidget altra;
    Mostra(altra);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&altra));
    Voce("DATA.06").Simbolico = "RATE";  // an element dialog's write-symbol button
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    EXPECT_EQ(griglia->item(6, 1)->text(), "RATE");
    EXPECT_EQ(griglia->item(7, 1)->text(), "LEVEL");  // the unsaved edit stays
    griglia->item(8, 1)->setText("rate");
    EXPECT_EQ(griglia->item(8, 1)->text(), "");
    EXPECT_EQ(messaggi.Numeri(), std::vector<int>{577});
}

// Prints to a PDF file and gives its text as pdftotext reads it back.
std::string StampaInPdf(const std::string& pdf, const DatiStampaLadder& d, const SelezioneStampaLadder& sel,
                        int& pagina) {
    {
        QPrinter stampante(QPrinter::HighResolution);
        stampante.setOutputFormat(QPrinter::PdfFormat);
        stampante.setOutputFileName(QString::fromStdString(pdf));
        StampaProgettoLadder(stampante, d, sel, pagina);
    }
    QProcess testo;
    testo.start("pdftotext", {"-layout", QString::fromStdString(pdf), "-"});
    EXPECT_TRUE(testo.waitForFinished(20000));
    return testo.readAllStandardOutput().toStdString();
}

// The first sheet of a PDF as pdftoppm renders it at 144 dpi (1000 twips are 100 pixels).
QImage PrimoFoglio(const std::string& pdf) {
    const std::string png = pdf + "-1";
    QProcess pagine;
    pagine.start("pdftoppm", {"-r", "144", "-f", "1", "-l", "1", "-png", "-singlefile", QString::fromStdString(pdf),
                              QString::fromStdString(png)});
    EXPECT_TRUE(pagine.waitForFinished(20000));
    return QImage(QString::fromStdString(png + ".png"));
}

// The editor's ink for elements (a dark blue), as the rendering leaves it.
bool Inchiostro(const QImage& img, int x, int y) {
    const QColor c = img.pixelColor(x, y);
    return c.blue() > 100 && c.red() < 90 && c.green() < 90;
}

// The box around the inked pixels of a part of the sheet.
QRect AreaInchiostro(const QImage& img, QRect dove) {
    QRect box;
    dove &= img.rect();
    for (int y = dove.top(); y <= dove.bottom(); ++y)
        for (int x = dove.left(); x <= dove.right(); ++x)
            if (Inchiostro(img, x, y)) box |= QRect(x, y, 1, 1);
    return box;
}

// The ladder window's printout is its document's: that document's program under its file's name, for
// its terminal; the open project's ladder state is neither printed nor translated.
TEST_F(LadderDialogsGui, TheWindowsPrintoutReadsTheDocumentItIsHanded) {
    parvela::test::TempFolder cartella;
    platform::SetProgramFolder(cartella.path());  // where the translation writes Plc.plc
    std::string& modelloAperto = catalogo::Terminale().ConfigurazioneTerminale.LineaModello;
    const std::string eraAperto = modelloAperto;
    modelloAperto = "Model=QO_711";
    struct Ripristino {
        std::string& m;
        std::string era;
        ~Ripristino() {
            m = era;
            platform::SetProgramFolder({});
            ResetLadder();
        }
    } ripristino{modelloAperto, eraAperto};
    NuovoProgettoLadder(progetto::DocumentoAperto(), "OpenProject", true);
    Ladder().ProgettoCorrente.Networks[0].Titolo = "OpenNetwork";
    progetto::ModelloProgetto modello;
    modello.Flag.PercorsoProgetto = "/work/other.prj";
    catalogo::StatoTerminale terminale = progetto::DocumentoAperto().Terminale();
    progetto::DocumentoProgetto altro(modello, terminale);
    LadderDi(altro).ProgettoCorrente = DueReti();
    LadderDi(altro).TabellaSimboli = tabella;
    const auto stampa = [&](const std::string& nome) {
        const std::string pdf = (cartella.path() / nome).string();
        {
            QPrinter stampante(QPrinter::HighResolution);
            stampante.setOutputFormat(QPrinter::PdfFormat);
            stampante.setOutputFileName(QString::fromStdString(pdf));
            int pagina = 0;
            StampaLadderCorrente(stampante, altro, {}, pagina);
        }
        QProcess testo;
        testo.start("pdftotext", {"-layout", QString::fromStdString(pdf), "-"});
        EXPECT_TRUE(testo.waitForFinished(20000));
        return testo.readAllStandardOutput().toStdString();
    };
    const std::string t = stampa("altro.pdf");
    EXPECT_NE(t.find("File: /work/other.prj"), std::string::npos) << t;
    EXPECT_NE(t.find("Net_0000 - Pumps"), std::string::npos) << t;
    EXPECT_EQ(t.find("OpenNetwork"), std::string::npos) << t;
    EXPECT_FALSE(LadderDi(altro).ListaIstruzioniPLC.empty());
    EXPECT_TRUE(Ladder().ListaIstruzioniPLC.empty());
    // A terminal with no model prints nothing, whatever the open project's terminal is.
    terminale.ConfigurazioneTerminale.LineaModello.clear();
    EXPECT_EQ(stampa("senza_modello.pdf").find("File:"), std::string::npos);
}

TEST_F(LadderDialogsGui, PrintoutReadBackFromPdf) {
    parvela::test::TempFolder cartella;
    CProgetto p = DueReti();
    p.Networks[0].Posizione = 1;  // program order differs from the collection's
    p.Networks[1].Posizione = 0;
    p.Networks[0].CommLinea = "0000#first row note";
    // A cell in column 11 prints its whole network at half width.
    CNetwork& largo = p.Networks[0];
    largo.Dimensione_X = 12;
    largo.CreaGrigliaVuota();
    *largo.Componente(11, 0) = *p.Networks[1].Componente(1, 0);
    largo.Componente(11, 0)->Coord_X = 11;
    const std::vector<std::string> lista{";;;;;; Net_0001 - Valves", "    LD        INP.01", ";;;;;; Net_0000 - Pumps",
                                         "    END", ""};
    DatiStampaLadder d{&p, &lista, &tabella, "/work/plant.prj", {}};
    int pagina = 0;
    const std::string pdf = (cartella.path() / "ladder.pdf").string();
    const std::string t = StampaInPdf(pdf, d, {}, pagina);
    const auto dove = [&t](const std::string& s) { return t.find(s); };
    EXPECT_NE(dove("File: /work/plant.prj"), std::string::npos) << t;
    ASSERT_NE(dove("Net_0001 - Valves"), std::string::npos) << t;
    EXPECT_LT(dove("Net_0001 - Valves"), dove("Net_0000 - Pumps"));
    EXPECT_NE(dove("INP.01"), std::string::npos);
    EXPECT_NE(dove("first row note"), std::string::npos);
    const size_t lista0 = dove(std::string(comune::TestoLingua(565)));
    ASSERT_NE(lista0, std::string::npos) << t;
    EXPECT_LT(dove("Net_0000 - Pumps"), lista0);
    EXPECT_NE(t.find("LD        INP.01", lista0), std::string::npos);
    EXPECT_NE(t.find("DATA.05 = SPEED", lista0), std::string::npos);
    EXPECT_NE(t.find("FLAG.03 = MOTOR - motor on", lista0), std::string::npos);
    EXPECT_NE(dove("Pag. 1"), std::string::npos);  // the list opens a numbered sheet
    // Dated in the system's short form.
    EXPECT_NE(dove(QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat).toStdString()), std::string::npos) << t;
    EXPECT_EQ(dove(QDate::currentDate().toString(Qt::ISODate).toStdString()), std::string::npos) << t;
    EXPECT_EQ(pagina, 2);

    // The two bars of each contact: 24 of the picture's 93 units apart, on 1000 or 500 twips.
    const QImage foglio = PrimoFoglio(pdf);
    ASSERT_FALSE(foglio.isNull());
    const QRect pieno = AreaInchiostro(foglio, QRect(0, 0, 400, foglio.height()));
    const QRect mezzo = AreaInchiostro(foglio, QRect(400, 0, foglio.width(), foglio.height()));
    EXPECT_NEAR(pieno.width(), 28, 4);
    EXPECT_NEAR(mezzo.width(), 14, 3);
    EXPECT_NEAR(pieno.height(), mezzo.height(), 2);  // both 870 twips high
}

// Row comments of rows without a drawn cell, and all of them when the diagram is not printed, go
// under their rows and onto further sheets: none is left below the sheet's end.
TEST_F(LadderDialogsGui, PrintoutKeepsEveryRowComment) {
    parvela::test::TempFolder cartella;
    CProgetto p = DueReti();
    for (CNetwork& n : p.Networks) {
        n.Dimensione_Y = 60;
        n.CreaGrigliaVuota();
        *n.Componente(1, 12) = *DueReti().Networks[0].Componente(1, 0);  // low on the first sheet
        n.Componente(1, 12)->Coord_Y = 12;
        std::vector<std::string> note;
        for (int r = 0; r < 60; ++r) note.push_back("note " + n.Nome + "-" + std::to_string(r));
        n.CommLinea = ComponiCommLinea(note);
    }
    const std::vector<std::string> lista{""};
    DatiStampaLadder d{&p, &lista, &tabella, "/work/plant.prj", {}};
    for (const bool diagramma : {true, false}) {
        SCOPED_TRACE(diagramma);
        SelezioneStampaLadder sel;
        sel.diagramma = diagramma;
        sel.lista = sel.simboli = false;
        int pagina = 0;
        const std::string t = StampaInPdf((cartella.path() / (diagramma ? "a.pdf" : "b.pdf")).string(), d, sel, pagina);
        int mancanti = 0;
        for (const CNetwork& n : p.Networks)
            for (int r = 0; r < 60; ++r)
                mancanti += t.find("note " + n.Nome + "-" + std::to_string(r) + "\n") == std::string::npos &&
                            t.find("note " + n.Nome + "-" + std::to_string(r) + " ") == std::string::npos;
        EXPECT_EQ(mancanti, 0) << t;
        EXPECT_GT(pagina, 2);
    }
}

// A heading or a row comment wider than the sheet goes on on the next line instead of off the sheet:
// the network's title as long as the network dialog takes it, and a long row comment, print whole.
TEST_F(LadderDialogsGui, PrintoutWrapsTextsWiderThanTheSheet) {
    parvela::test::TempFolder cartella;
    CProgetto p = DueReti();
    p.Networks[0].Titolo = "Pump station north: start, stop and dry-run alarm A";  // 51 characters
    std::string nota;
    for (int i = 0; i < 20; ++i) nota += "word" + std::to_string(i) + " of the row comment, ";
    p.Networks[0].CommLinea = "0000#" + nota;
    const std::vector<std::string> lista{""};
    DatiStampaLadder d{&p, &lista, &tabella, "/work/plant.prj", {}};
    SelezioneStampaLadder sel;
    sel.lista = sel.simboli = false;
    int pagina = 0;
    const std::string t = StampaInPdf((cartella.path() / "wide.pdf").string(), d, sel, pagina);
    const auto compatto = [](std::string s) {
        s.erase(std::remove_if(s.begin(), s.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); }),
                s.end());
        return s;
    };
    const std::string testo = compatto(t);
    EXPECT_NE(testo.find(compatto("**********   Net_0000 - " + p.Networks[0].Titolo + "   **********")),
              std::string::npos)
        << t;
    EXPECT_NE(testo.find(compatto(nota)), std::string::npos) << t;
}

// A network too wide for the sheet at half width (columns inserted up to 40) is drawn narrower
// still: its last column's contact is on the sheet, in its right half, and its address printed.
TEST_F(LadderDialogsGui, PrintoutOfAWideNetworkKeepsItsLastColumnOnTheSheet) {
    parvela::test::TempFolder cartella;
    CProgetto p = DueReti();
    p.Networks.resize(1);
    CNetwork& largo = p.Networks[0];
    const CComponente contatto = *largo.Componente(1, 0);
    largo.Dimensione_X = 40;
    largo.CreaGrigliaVuota();
    for (int32_t x : {0, 39}) {
        *largo.Componente(x, 0) = contatto;
        largo.Componente(x, 0)->Coord_X = x;
        largo.Componente(x, 0)->Indirizzo = "INP." + std::to_string(x);
    }
    const std::vector<std::string> lista{""};
    DatiStampaLadder d{&p, &lista, &tabella, "/work/plant.prj", {}};
    SelezioneStampaLadder sel;
    sel.lista = sel.simboli = sel.commenti = false;
    int pagina = 0;
    const std::string pdf = (cartella.path() / "largo.pdf").string();
    const std::string t = StampaInPdf(pdf, d, sel, pagina);
    EXPECT_NE(t.find("INP.39"), std::string::npos) << t;
    const QImage foglio = PrimoFoglio(pdf);
    ASSERT_FALSE(foglio.isNull());
    EXPECT_FALSE(AreaInchiostro(foglio, QRect(foglio.width() / 2, 0, foglio.width() / 2, foglio.height())).isNull());
}

// The "File: " line holds the file system's path (UTF-8), the networks the program's single-byte
// texts: a folder beyond ASCII and a title with an accent both print as written.
TEST_F(LadderDialogsGui, PrintoutPrintsThePathAndTheProgramsTextsAsWritten) {
    parvela::test::TempFolder cartella;
    CProgetto p = DueReti();
    p.Networks[0].Titolo = "Pompe di riserva \xE0 valle";  // "à", single-byte
    const std::vector<std::string> lista{""};
    DatiStampaLadder d{&p, &lista, &tabella, "/work/Zak\xC5\x82" "ad \xC5\x81\xC3\xB3" "d\xC5\xBA/linia.vrl", {}};
    SelezioneStampaLadder sel;
    sel.lista = sel.simboli = false;
    int pagina = 0;
    const std::string t = StampaInPdf((cartella.path() / "nomi.pdf").string(), d, sel, pagina);
    EXPECT_NE(t.find("File: /work/Zak\xC5\x82" "ad \xC5\x81\xC3\xB3" "d\xC5\xBA/linia.vrl"), std::string::npos) << t;
    EXPECT_NE(t.find("Pompe di riserva \xC3\xA0 valle"), std::string::npos) << t;
}

TEST_F(LadderDialogsGui, PrintoutOfOneNetworkDrawsTheEditorsPicture) {
    parvela::test::TempFolder cartella;
    CProgetto p = DueReti();
    CComponente& contatto = *p.Networks[1].Componente(1, 0);
    contatto.Contact_Left = contatto.Contact_Right = true;
    const std::vector<std::string> lista{";;;;;; Net_0000 - Pumps", "    LD        INP.01",
                                         ";;;;;; Net_0001 - Valves", "    LD        INP.02",
                                         "    ; Net_Spare",  // the chosen network's line naming another: the end
                                         "    OUT       OUT.01", ""};
    DatiStampaLadder d{&p, &lista, &tabella, "/work/plant.prj", {}};
    SelezioneStampaLadder sel;
    sel.simboli = false;
    sel.reteSola = 1;
    int pagina = 0;
    const std::string pdf = (cartella.path() / "one.pdf").string();
    const std::string t = StampaInPdf(pdf, d, sel, pagina);
    EXPECT_NE(t.find("Net_0001 - Valves"), std::string::npos) << t;
    EXPECT_EQ(t.find("Pumps"), std::string::npos) << t;
    EXPECT_NE(t.find("LD        INP.02"), std::string::npos) << t;
    EXPECT_EQ(t.find("OUT.01"), std::string::npos) << t;
    EXPECT_EQ(t.find(std::string(comune::TestoLingua(578))), std::string::npos) << t;

    // The contact as the editor draws it, in its ink, its wires across the cell's 1000 twips.
    const QImage img = PrimoFoglio(pdf);
    ASSERT_FALSE(img.isNull());
    const QRect box = AreaInchiostro(img, img.rect());
    ASSERT_FALSE(box.isNull());
    EXPECT_NEAR(box.width(), 100, 5);
    EXPECT_NEAR(box.height(), 33, 5);
    auto colonna = [&](int x) {
        int n = 0;
        for (int y = box.top(); y <= box.bottom(); ++y) n += Inchiostro(img, x, y);
        return n;
    };
    int barra = 0;  // the left bar of the contact, 12 units left of the middle
    for (int x = box.left() + 30; x <= box.left() + 42; ++x) barra = std::max(barra, colonna(x));
    EXPECT_GE(barra, 28);
    EXPECT_EQ(colonna(box.left() + 50), 0);  // nothing between the bars
}

// The one network's instruction list begins at its own heading line, not at a line of another
// network that names it (an earlier comment, a name that begins with it), and its own comment
// naming another network does not end it before its first instruction.
TEST_F(LadderDialogsGui, PrintoutOfOneNetworksListStartsAtItsOwnHeading) {
    parvela::test::TempFolder cartella;
    CProgetto p = DueReti();
    p.Networks[1].Commento = "interlocked with Net_0000";
    const std::vector<std::string> lista{";;;", ";;;;;; Net_00010 - Spare", ";;;  ", "    LD        INP.09",
                                         ";;;", ";;;;;; Net_0000 - Pumps", ";;;  feeds Net_0001", "    LD        INP.01",
                                         ";;;", ";;;;;; Net_0001 - Valves", ";;;  interlocked with Net_0000",
                                         "    LD        INP.02", "    OUT       OUT.02", ";;;", ";;;;;; Net_0002 - Fans",
                                         "    LD        INP.03", ""};
    DatiStampaLadder d{&p, &lista, &tabella, "/work/plant.prj", {}};
    SelezioneStampaLadder sel;
    sel.diagramma = sel.commenti = sel.simboli = false;
    sel.reteSola = 1;
    int pagina = 0;
    const std::string t = StampaInPdf((cartella.path() / "lista.pdf").string(), d, sel, pagina);
    for (const char* altra : {"INP.09", "INP.01", "feeds", "INP.03"}) EXPECT_EQ(t.find(altra), std::string::npos) << altra << "\n" << t;
    for (const char* sua : {"Net_0001 - Valves", "interlocked with Net_0000", "LD        INP.02", "OUT       OUT.02"})
        EXPECT_NE(t.find(sua), std::string::npos) << sua << "\n" << t;
}

// The words of a PDF as pdftotext places them: the sheet (from 1), the word and its lowest point, in points
// from the sheet's top.
struct ParolaPdf {
    int foglio = 0;
    std::string testo;
    double basso = 0;
};
std::vector<ParolaPdf> ParolePdf(const std::string& pdf) {
    QProcess p;
    p.start("pdftotext", {"-bbox", QString::fromStdString(pdf), "-"});
    EXPECT_TRUE(p.waitForFinished(20000));
    const std::string t = p.readAllStandardOutput().toStdString();
    std::vector<ParolaPdf> parole;
    int foglio = 0;
    for (size_t i = 0; (i = t.find('<', i)) != std::string::npos; ++i) {
        if (t.compare(i, 6, "<page ") == 0) ++foglio;
        if (t.compare(i, 6, "<word ") != 0) continue;
        const size_t y = t.find("yMax=\"", i), fine = t.find('>', i), chiude = t.find("</word>", i);
        if (y == std::string::npos || fine == std::string::npos || chiude == std::string::npos) break;
        parole.push_back({foglio, t.substr(fine + 1, chiude - fine - 1), std::stod(t.substr(y + 6))});
    }
    return parole;
}

// The instruction list alone begins on the job's first sheet, which holds nothing before it: no
// blank sheet comes out ahead of it. After the diagram it begins on a sheet of its own.
TEST_F(LadderDialogsGui, PrintoutOfTheListAloneLeavesNoBlankSheetBeforeIt) {
    parvela::test::TempFolder cartella;
    CProgetto p = DueReti();
    const std::vector<std::string> lista{";;;;;; Net_0000 - Pumps", "    LD        INP.01", ""};
    DatiStampaLadder d{&p, &lista, &tabella, "/work/plant.prj", {}};
    for (const bool diagramma : {false, true}) {
        SCOPED_TRACE(diagramma);
        SelezioneStampaLadder sel;
        sel.diagramma = sel.commenti = diagramma;
        sel.simboli = false;
        int pagina = 0;
        const std::string pdf = (cartella.path() / (diagramma ? "con.pdf" : "sola.pdf")).string();
        StampaInPdf(pdf, d, sel, pagina);
        int foglioLista = 0, ultimo = 0;
        for (const ParolaPdf& w : ParolePdf(pdf)) {
            if (w.testo == "INP.01") foglioLista = w.foglio;
            ultimo = std::max(ultimo, w.foglio);
        }
        EXPECT_EQ(foglioLista, diagramma ? 2 : 1);
        EXPECT_EQ(ultimo, foglioLista);
        EXPECT_EQ(pagina, diagramma ? 2 : 1);
    }
}

// However far down a sheet a text goes on, every line is on paper, never below the sheet's printable
// end: the symbol list's heading and first symbols after an instruction list that ends low on a sheet
// (the first entry of a terminal's table carries a fixed symbol), and a long row comment under a row
// low on a sheet, which goes on onto the next one with the rows after it.
TEST_F(LadderDialogsGui, PrintoutKeepsEveryLineWithinTheSheet) {
    parvela::test::TempFolder cartella;
    QPrinter misura(QPrinter::HighResolution);
    misura.setOutputFormat(QPrinter::PdfFormat);
    const double fondo = misura.pageLayout().paintRect(QPageLayout::Point).bottom();
    const auto nelFoglio = [&](const std::string& pdf, const std::string& caso) {
        const std::vector<ParolaPdf> parole = ParolePdf(pdf);
        for (const ParolaPdf& w : parole)
            EXPECT_LE(w.basso, fondo + 0.5) << caso << ": \"" << w.testo << "\" on sheet " << w.foglio;
        return parole;
    };
    const std::vector<RecordSimbolo> simboli = {{"DATA.00", "PAGE", ""}, {"DATA.01", "SPEED", "rpm"}};
    CProgetto p = DueReti();
    SelezioneStampaLadder liste;
    liste.diagramma = liste.commenti = false;
    // One sheet's worth of list lengths: the list's last line falls at every height of the sheet.
    for (int n = 60; n < 100; ++n) {
        std::vector<std::string> lista;
        for (int i = 0; i < n; ++i) lista.push_back("    LD        INP." + std::to_string(i));
        lista.push_back("");
        DatiStampaLadder d{&p, &lista, &simboli, "/work/plant.prj", {}};
        int pagina = 0;
        const std::string pdf = (cartella.path() / ("lista" + std::to_string(n) + ".pdf")).string();
        StampaInPdf(pdf, d, liste, pagina);
        EXPECT_GT(nelFoglio(pdf, std::to_string(n) + " list lines").size(), size_t(2 * n));
    }

    CProgetto alta = DueReti();
    alta.Networks.resize(1);
    CNetwork& rete = alta.Networks[0];
    rete.Dimensione_Y = 20;
    rete.CreaGrigliaVuota();
    std::vector<std::string> note(20);
    for (int r = 0; r < 20; ++r) {
        *rete.Componente(1, r) = *DueReti().Networks[0].Componente(1, 0);
        rete.Componente(1, r)->Coord_Y = r;
        rete.Componente(1, r)->Indirizzo = "INP." + std::to_string(100 + r);
    }
    for (int i = 0; i < 400; ++i) note[15] += "word" + std::to_string(i) + " ";
    rete.CommLinea = ComponiCommLinea(note);
    const std::vector<std::string> vuota{""};
    DatiStampaLadder d{&alta, &vuota, &simboli, "/work/plant.prj", {}};
    SelezioneStampaLadder diagramma;
    diagramma.lista = diagramma.simboli = false;
    int pagina = 0;
    const std::string pdf = (cartella.path() / "nota.pdf").string();
    const std::string t = StampaInPdf(pdf, d, diagramma, pagina);
    const std::vector<ParolaPdf> parole = nelFoglio(pdf, "a long row comment");
    // The comment whole, the number line of the sheet it goes on onto taken out.
    const auto compatto = [](std::string s) {
        s.erase(std::remove_if(s.begin(), s.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); }),
                s.end());
        return s;
    };
    std::string letto = compatto(t);
    const std::string numero = "Pag.1" + compatto(QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat).toStdString());
    if (const size_t n = letto.find(numero); n != std::string::npos) letto.erase(n, numero.size());
    EXPECT_NE(letto.find(compatto(note[15])), std::string::npos) << t;
    // The rows after it go on below it on its last sheet.
    int fineNota = 0, riga16 = 0;
    for (const ParolaPdf& w : parole) {
        if (w.testo.find("word") != std::string::npos) fineNota = std::max(fineNota, w.foglio);
        if (w.testo == "INP.116") riga16 = w.foglio;
    }
    EXPECT_EQ(riga16, fineNota);
    EXPECT_EQ(pagina, 2);
}

TEST_F(LadderDialogsGui, InstructionListWindowSavesFromItsGrid) {
    parvela::test::TempFolder cartella;
    frmIstruzioni f;
    f.AggiornaElencoIstruzioni({";;;;;; Net_0000 - ", "    ld        inp.01", ""});
    auto* griglia = Trova<QTableWidget>(f, "MSHFIstruzioni");
    ASSERT_EQ(griglia->rowCount(), 2);
    EXPECT_EQ(griglia->item(1, 1)->text(), "LD");
    const auto file = cartella.path() / "lista.plc";
    ASSERT_TRUE(f.Salva(file.string()));
    std::ifstream in(file, std::ios::binary);
    std::stringstream letto;
    letto << in.rdbuf();
    EXPECT_EQ(letto.str(), ";;;;;; NET_0000 \r\n\tLD        INP.01\r\n");
    EXPECT_FALSE(f.Salva((cartella.path() / "no" / "such" / "x.plc").string()));
    EXPECT_EQ(messaggi.Numeri(), (std::vector<int>{249, 0}));
}

// The open window shows the latest translation's listing of its project, also one that a build or a
// printout ran, and keeps it when a translation fails or when another project's program is
// translated; asked for over another project, it shows that one's; once closed, translations reach
// no window.
TEST_F(LadderDialogsGui, InstructionListWindowFollowsItsProjectsTranslations) {
    parvela::test::TempFolder cartella;
    platform::SetProgramFolder(cartella.path());
    progetto::ModelloProgetto modello, modelloAltro;
    progetto::DocumentoProgetto documento(modello), altro(modelloAltro);
    NuovoProgettoLadder(documento, "Plant", true);
    NuovoProgettoLadder(altro, "Other", true);
    StatoLadder& s = LadderDi(documento);
    s.ProgettoCorrente.Networks[0].Titolo = "Pumps";
    s.ListaIstruzioniPLC = {";;; OLD", ""};
    QPointer<frmIstruzioni> f = frmIstruzioni::Apri(nullptr, documento);
    auto* griglia = Trova<QTableWidget>(*f, "MSHFIstruzioni");
    const int vecchie = griglia->rowCount();
    ASSERT_EQ(vecchie, static_cast<int>(RigheListaIstruzioni(s.ListaIstruzioniPLC).size()));
    LadderDi(altro).ProgettoCorrente.Networks[0].Titolo = "Fans";
    ASSERT_TRUE(CompilaLadderVerticale(LadderDi(altro), altro.Terminale()));
    EXPECT_EQ(griglia->rowCount(), vecchie);
    ASSERT_TRUE(CompilaLadderVerticale(s, progetto::DocumentoAperto().Terminale()));
    const auto righe = RigheListaIstruzioni(s.ListaIstruzioniPLC);
    ASSERT_EQ(griglia->rowCount(), static_cast<int>(righe.size()));
    EXPECT_EQ(griglia->item(1, 2)->text(), "PUMPS");

    CNetwork rotto = Rete(3, 3, {{1, 2, 2, "INP.01", "B"}}, "Net_0001");
    rotto.Posizione = 1;
    s.ProgettoCorrente.Add(rotto);
    EXPECT_FALSE(CompilaLadderVerticale(s, progetto::DocumentoAperto().Terminale()));
    EXPECT_EQ(griglia->rowCount(), static_cast<int>(righe.size()));

    // Asked for over another document, the window is that document's.
    QPointer<frmIstruzioni> g = frmIstruzioni::Apri(nullptr, altro);
    EXPECT_TRUE(f.isNull());
    ASSERT_TRUE(g);
    EXPECT_EQ(Trova<QTableWidget>(*g, "MSHFIstruzioni")->item(1, 2)->text(), "FANS");

    g->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(g.isNull());
    s.ProgettoCorrente.Networks.pop_back();
    EXPECT_TRUE(CompilaLadderVerticale(s, progetto::DocumentoAperto().Terminale()));
    platform::SetProgramFolder({});
}

// Names may repeat: the failing network is told by its position, so that the window can show that one.
TEST_F(LadderDialogsGui, AFailingNetworkIsToldByItsPositionWhereNamesRepeat) {
    parvela::test::TempFolder cartella;
    platform::SetProgramFolder(cartella.path());
    progetto::ModelloProgetto modello;
    progetto::DocumentoProgetto documento(modello);
    NuovoProgettoLadder(documento, "Plant", true);
    StatoLadder& s = LadderDi(documento);
    s.ProgettoCorrente.Networks[0].Nome = "Net_0001";
    CNetwork rotto = Rete(3, 3, {{1, 2, 2, "INP.01", "B"}}, "Net_0001");
    rotto.Posizione = 1;
    s.ProgettoCorrente.Add(rotto);
    std::string nome;
    int32_t posizione = -2;
    messaggi.messaggi.clear();
    EXPECT_FALSE(CompilaLadderVerticale(s, progetto::DocumentoAperto().Terminale(), &nome, &posizione));
    EXPECT_EQ(posizione, 1);
    EXPECT_EQ(nome, "Net_0001");
    ASSERT_EQ(messaggi.messaggi.size(), 1u);
    EXPECT_NE(messaggi.messaggi[0].testo.find("Net_0001"), std::string::npos) << messaggi.messaggi[0].testo;
    platform::SetProgramFolder({});
}

TEST_F(LadderDialogsGui, SubroutineDialogsCheckTheirChoices) {
    CProgetto p = DueReti();
    std::vector<std::pair<int32_t, int32_t>> esportati;
    frmEsportaSub esporta(p, [&](int32_t a, int32_t b) { esportati.emplace_back(a, b); });
    Mostra(esporta);
    Trova<QComboBox>(esporta, "cmbNetIni")->setCurrentIndex(1);
    QTest::keyClick(&esporta, Qt::Key_Return);  // last before first: 716, the dialog stays
    EXPECT_TRUE(esporta.isVisible());
    Trova<QComboBox>(esporta, "cmbNetEnd")->setCurrentIndex(1);
    QTest::keyClick(&esporta, Qt::Key_Return);
    EXPECT_EQ(esportati, (std::vector<std::pair<int32_t, int32_t>>{{1, 1}}));

    PercorsoSubroutine().clear();
    std::vector<std::tuple<std::string, bool, int32_t>> importati;
    frmImportaSub importa(p, [&](const std::string& f, bool prima, int32_t pos) {
        importati.emplace_back(f, prima, pos);
        return true;
    });
    Mostra(importa);
    EXPECT_FALSE(Trova<QComboBox>(importa, "cmbNet")->isEnabled());
    QTest::keyClick(&importa, Qt::Key_Return);  // no file: 140
    EXPECT_TRUE(importa.isVisible());
    importa.ImpostaFile("/tmp/pumps.sub");
    Trova<QRadioButton>(importa, "optPrima")->click();
    EXPECT_TRUE(Trova<QComboBox>(importa, "cmbNet")->isEnabled());
    Trova<QComboBox>(importa, "cmbNet")->setCurrentIndex(1);
    QTest::keyClick(&importa, Qt::Key_Return);
    EXPECT_EQ(importati, (std::vector<std::tuple<std::string, bool, int32_t>>{{"/tmp/pumps.sub", true, 1}}));
    EXPECT_TRUE(importa.importato);
    EXPECT_EQ(messaggi.Numeri(), (std::vector<int>{716, 140}));
}

}  // namespace
}  // namespace parvela::ladder::test
