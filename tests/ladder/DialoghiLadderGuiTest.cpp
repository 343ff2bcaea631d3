// The ladder dialogs offscreen: keys seen before the focused control, Enter and Esc, the chooser.
#include <QAbstractItemView>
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

// A file may give two operands one symbol: the operand chosen in the list is the one the boxes show
// and OK writes, with its own comment, not the first operand bearing its symbol.
TEST_F(LadderDialogsGui, ContactBrowseKeepsTheChosenOperandOfASymbolTwoBear) {
    Voce("FLAG.05") = {"FLAG.05", "MOTOR", "second motor"};
    CComponente comp;
    comp.Strumento = StrBobina;
    frmInsertComp f(c, comp, StrBobina);
    Mostra(f);
    QLineEdit* simbolo = Trova<QLineEdit>(f, "txtNomeSimb");
    ui.scelte = {{false, "FLAG.05", "MOTOR"}};
    QTest::keyClick(simbolo, Qt::Key_F3);
    EXPECT_EQ(Trova<QLineEdit>(f, "txtIndirizzo")->text(), "FLAG.05");
    EXPECT_EQ(simbolo->text(), "MOTOR");
    EXPECT_EQ(Trova<QLineEdit>(f, "txtCommento")->text(), "second motor");
    QTest::keyClick(simbolo, Qt::Key_Return);
    ASSERT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(comp.Indirizzo, "FLAG.05");
    EXPECT_EQ(comp.Dato1, "MOTOR");
    EXPECT_EQ(comp.Commento, "second motor");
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

// Net_0000 and Net_0001, untitled, in that order.
CProgetto DueRetiVuote() {
    CProgetto p;
    for (const char* nome : {"Net_0000", "Net_0001"}) {
        CNetwork n;
        n.Nome = nome;
        n.Posizione = static_cast<int32_t>(p.Networks.size());
        p.Add(n);
    }
    return p;
}

// A label typed in the tree's own editor and closed with Enter re-titles its network, and the tree
// is rebuilt for it once the editor has closed (not under it, which Qt warns of).
TEST_F(LadderDialogsGui, NetworkManagerLabelEditedInPlace) {
    CProgetto p = DueRetiVuote();
    EditorMinimo e(p);
    frmGestioneNetwork f(p, e, "Plant");
    Mostra(f);
    auto* albero = Trova<QTreeWidget>(f, "TreeNetwork");
    QTreeWidgetItem* voce = albero->topLevelItem(0)->child(1);
    albero->setCurrentItem(voce);
    albero->editItem(voce);
    auto* editore = albero->findChild<QLineEdit*>();
    ASSERT_TRUE(editore);
    editore->setText("Net_0001 - Pumps");
    static std::vector<std::string> avvisi;
    avvisi.clear();
    const QtMessageHandler prima = qInstallMessageHandler([](QtMsgType tipo, const QMessageLogContext&, const QString& m) {
        if (tipo != QtDebugMsg && tipo != QtInfoMsg) avvisi.push_back(m.toStdString());
    });
    QTest::keyClick(editore, Qt::Key_Return);
    QApplication::processEvents();
    qInstallMessageHandler(prima);
    EXPECT_EQ(avvisi, std::vector<std::string>{});
    EXPECT_EQ(p.Networks[1].Titolo, "Pumps");
    EXPECT_EQ(albero->topLevelItem(0)->child(1)->text(0), "Net_0001 - Pumps");
    EXPECT_TRUE(f.Modello().modificato);
    EXPECT_TRUE(f.isVisible());
}

// Rename with no network selected re-titles the network the editor shows, and the tree shows it.
TEST_F(LadderDialogsGui, NetworkManagerRenamesTheShownNetworkWhenNoneIsSelected) {
    CProgetto p = DueRetiVuote();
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

// The networks to search in are listed as the window opens; "Component" picked again in the first
// list takes in a network added since, and a search in it finds its elements.
TEST_F(LadderDialogsGui, FindWindowListsANetworkAddedOnceComponentIsPickedAgain) {
    CProgetto p = DueReti();
    VistaRegistrata v;
    frmTrova f(p, v, progetto::DocumentoAperto());
    Mostra(f);
    QComboBox* reti = Trova<QComboBox>(f, "cmbTrova_2");
    ASSERT_EQ(reti->count(), 3);
    CNetwork nuova = p.Networks[1];
    nuova.Nome = "Net_0002";
    nuova.Titolo = "Fans";
    nuova.Posizione = 2;
    p.Add(nuova);
    QComboBox* cosa = Trova<QComboBox>(f, "cmbTrova_0");
    cosa->showPopup();
    QTest::keyClick(cosa->view(), Qt::Key_Return);  // the entry already chosen
    ASSERT_EQ(reti->count(), 4);
    EXPECT_EQ(reti->itemText(3), "Net_0002 - Fans");
    reti->setCurrentIndex(3);
    Trova<QLineEdit>(f, "txtTesto")->setText("INP.01");
    Trova<QAction>(f, "Trova")->trigger();
    EXPECT_EQ(v.mostrati, std::vector<std::string>{"Net_0002 1"});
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

// The edit box takes a symbol no longer than the table keeps it: two long symbols typed for two
// operands, alike in their first twelve characters, are one symbol, and the second is refused rather
// than both stored cut to the same text. A longer text already in a cell opens whole.
TEST_F(LadderDialogsGui, TheSymbolBoxTakesWhatTheTableKeeps) {
    Voce("DATA.08").Commento = std::string(60, 'c');
    frmEditSimbolico f(tabella, {});
    Mostra(f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    auto* griglia = Trova<QTableWidget>(f, "MSHElenco");
    const auto Scrivi = [&](int riga, int colonna, const char* testo) {
        griglia->setCurrentCell(riga, colonna);
        griglia->editItem(griglia->item(riga, colonna));
        auto* casella = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(casella, nullptr);
        casella->end(false);
        QTest::keyClicks(casella, testo);
        Trova<QLineEdit>(f, "txtCerca")->setFocus();  // the box loses the focus: the edit ends
    };
    Scrivi(6, 1, "MOTOR_SPEED_A1");
    EXPECT_EQ(griglia->item(6, 1)->text(), "MOTOR_SPEED_");
    Scrivi(7, 1, "MOTOR_SPEED_A2");
    EXPECT_EQ(griglia->item(7, 1)->text(), "");
    EXPECT_EQ(messaggi.Numeri(), std::vector<int>{577});
    Scrivi(6, 2, std::string(50, 'x').c_str());
    EXPECT_EQ(griglia->item(6, 2)->text().size(), 40);
    Scrivi(8, 2, "");
    EXPECT_EQ(griglia->item(8, 2)->text().size(), 60);
    Scrivi(9, 1, "PUMP ");
    EXPECT_EQ(griglia->item(9, 1)->text(), "PUMP");  // as kept, and as the file gives it back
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
