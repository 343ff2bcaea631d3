#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QSpinBox>
#include <QToolButton>
#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QToolBar>
#include <QGridLayout>
#include <functional>
#include <tuple>

#include "common/OffsetLingua.h"
#include "common/ui/TestoUi.h"
#include "platform/MessageSink.h"
#include "project/ui/DocumentoQt.h"
#include "text/TerminaleProva.h"
#include "text/ui/frmVariabiliPagina.h"
#include "text/ui/frmVariabile.h"
#include "catalogue/ConfigurazioneTerminale.h"
#include "support/Modali.h"
#include "project/CelleVariabile.h"
#include "project/FileProgetto.h"
#include "text/frmVariabileFixture.h"

namespace parvela::text::ui {
namespace {

using comune::ui::TestoUi;

using VariableDialogTest = frmVariabileTest;

TEST_F(VariableDialogTest, LowerCaseOperandComesBackUpperCaseWithItsSymbol) {
    auto f = Apri(5);
    auto* cmb = Campo<QComboBox>(*f, "cmbAddress");
    auto* simbolo = Campo<QLineEdit>(*f, "txtSimbolico");
    cmb->setFocus();
    cmb->lineEdit()->selectAll();
    QTest::keyClicks(cmb->lineEdit(), "data_05");
    EXPECT_EQ(simbolo->text(), "PRESSIONE");  // the symbol follows while typing
    QTest::keyClick(cmb, Qt::Key_Tab);
    EXPECT_EQ(cmb->currentText(), "DATA_05");
    // And the symbol finds its operand.
    simbolo->clear();
    QTest::keyClicks(simbolo, "PRESSIONE");
    EXPECT_EQ(cmb->currentText(), "DATA_05");
    QTest::keyClick(simbolo, Qt::Key_Return);
    EXPECT_EQ(f->result(), QDialog::Accepted);
    EXPECT_EQ(Cella(1, 5).Var->idVariabile, "5");
    EXPECT_EQ(Cella(2, 5).Carattere, "+R");
}

// The symbol box finds operands and names none: a symbol no operand bears says so, and the address
// typed again shows that operand's own symbol.
TEST_F(VariableDialogTest, SymbolThatNoOperandBearsIsPointedOut) {
    auto f = Apri(5);
    auto* cmb = Campo<QComboBox>(*f, "cmbAddress");
    auto* simbolo = Campo<QLineEdit>(*f, "txtSimbolico");
    EXPECT_EQ(simbolo->toolTip().toStdString(), "The operand's symbol, looked up in the symbol table; symbols are given in the Symbol editor.");
    simbolo->setFocus();
    simbolo->selectAll();
    QTest::keyClicks(simbolo, "POMPA");
    EXPECT_EQ(cmb->currentText(), "");
    EXPECT_EQ(simbolo->text(), "POMPA");
    EXPECT_EQ(simbolo->toolTip().toStdString(), "No operand bears this symbol: give it to one in the Symbol editor.");
    EXPECT_FALSE(simbolo->styleSheet().isEmpty());
    cmb->setFocus();
    QTest::keyClicks(cmb->lineEdit(), "DATA_05");
    EXPECT_EQ(simbolo->text(), "PRESSIONE");
    EXPECT_TRUE(simbolo->styleSheet().isEmpty());
    EXPECT_EQ(simbolo->toolTip().toStdString(), "The operand's symbol, looked up in the symbol table; symbols are given in the Symbol editor.");
}

// An operand outside the model's areas is refused naming the forms the model gives that area.
TEST_F(VariableDialogTest, AnOperandOutsideItsAreaNamesTheModelsForm) {
    auto f = Apri(5);
    auto* cmb = Campo<QComboBox>(*f, "cmbAddress");
    cmb->setFocus();
    cmb->lineEdit()->selectAll();
    QTest::keyClicks(cmb->lineEdit(), "DATA.101");
    QTest::keyClick(cmb, Qt::Key_Return);
    EXPECT_TRUE(f->isVisible());
    ASSERT_EQ(messaggi.messaggi.size(), 1u);
    const std::string& t = messaggi.messaggi[0].testo;
    EXPECT_EQ(t.rfind(std::string(comune::TestoLingua(kMsgFuoriArea)), 0), 0u) << t;
    EXPECT_NE(t.find("\r\nExpected: DATA_00 .. DATA_"), std::string::npos) << t;
}

TEST_F(VariableDialogTest, MinimumAboveMaximumStoredAsEntered) {
    auto f = Apri(5);
    auto* mn = Campo<QLineEdit>(*f, "txtMinimo");
    auto* mx = Campo<QLineEdit>(*f, "txtMassimo");
    mn->setFocus();
    mn->selectAll();
    QTest::keyClicks(mn, "5x0");  // letters are dropped while typing
    EXPECT_EQ(mn->text(), "50");
    mx->selectAll();
    QTest::keyClicks(mx, "10");
    QTest::keyClick(mx, Qt::Key_Return);
    EXPECT_TRUE(messaggi.messaggi.empty());
    EXPECT_EQ(f->result(), QDialog::Accepted);
    EXPECT_EQ(Cella(1, 5).Var->minimo, "50");
    EXPECT_EQ(Cella(1, 5).Var->massimo, "10");
}

// A signed type's limit keeps a minus only in front, once its box is left or the variable stored:
// a minus typed after the digits is dropped, not refused at OK.
TEST_F(VariableDialogTest, SignedLimitsKeepOnlyALeadingMinus) {
    auto f = Apri(5);
    ASSERT_EQ(Campo<QComboBox>(*f, "cmbTipo")->currentText(), "INT");
    auto* mn = Campo<QLineEdit>(*f, "txtMinimo");
    auto* mx = Campo<QLineEdit>(*f, "txtMassimo");
    for (auto [testo, atteso] : {std::pair{"12-3", "123"}, {"-5-", "-5"}, {"5--", "5"}, {"-", "0"}, {"--", "0"}, {"-0", "-0"}}) {
        mn->setFocus();
        mn->selectAll();
        QTest::keyClicks(mn, testo);
        mx->setFocus();
        EXPECT_EQ(mn->text().toStdString(), atteso) << testo;
    }
    mn->setFocus();
    mn->selectAll();
    QTest::keyClicks(mn, "-7");
    mx->setFocus();
    mx->selectAll();
    QTest::keyClicks(mx, "5-");
    QTest::keyClick(mx, Qt::Key_Return);  // stored from the box, never left
    EXPECT_TRUE(messaggi.messaggi.empty());
    ASSERT_EQ(f->result(), QDialog::Accepted);
    EXPECT_EQ(Cella(1, 5).Var->minimo, "-7");
    EXPECT_EQ(Cella(1, 5).Var->massimo, "5");
}

// The SCALE boxes under their meaning, which an interpreted ladder swaps; the ENG lines say what A
// and B are.
TEST_F(VariableDialogTest, ScaleCaptionsByLadderKindAndEngLines) {
    for (const bool interpretato : {false, true}) {
        SCOPED_TRACE(interpretato ? "interpreted" : "compiled");
        t.interpretato = interpretato;
        auto f = Apri(5);
        auto testo = [&](const char* nome) { return Campo<QLabel>(*f, nome)->text().toStdString(); };
        EXPECT_EQ(testo("lblValore1"), interpretato ? "BIT ZERO" : "BIT REF.");
        EXPECT_EQ(testo("lblValore2"), interpretato ? "BIT REF." : "BIT ZERO");
        EXPECT_EQ(testo("lblValore3"), interpretato ? "ZERO" : "REFERENCE");
        EXPECT_EQ(testo("lblValore4"), interpretato ? "REFERENCE" : "ZERO");
        // Each caption right above its box, the minimum row above the maximum row (the frame shows
        // only in SCALE mode: its grid tells).
        auto* griglia = qobject_cast<QGridLayout*>(Campo<QWidget>(*f, "fraCAL")->layout());
        ASSERT_NE(griglia, nullptr);
        auto cella = [&](const char* nome) {
            int r = -1, c = -1, rs = 0, cs = 0;
            griglia->getItemPosition(griglia->indexOf(Campo<QWidget>(*f, nome)), &r, &c, &rs, &cs);
            return std::pair{r, c};
        };
        for (auto [etichetta, casella, riga] : {std::tuple{"lblValore3", "txtMinVal", 1}, {"lblValore1", "txtMinBit", 1},
                                                {"lblValore4", "txtMaxVal", 3}, {"lblValore2", "txtMaxBit", 3}}) {
            EXPECT_EQ(cella(casella).first, riga) << casella;
            EXPECT_EQ(cella(etichetta), (std::pair{riga - 1, cella(casella).second})) << etichetta;
        }
        EXPECT_EQ(testo("lblENG3"), "A = Value Displayed");
        EXPECT_EQ(testo("lblENG4"), "B = PLC Value");
        f->EseguiComando(0);
    }
}

// A gauge's Y divisions hold the row of its text, in pixels on a colour display; the dialog's fixed
// captions read the same under every interface language.
TEST_F(VariableDialogTest, CaptionsOfTheTypeAndTheFixedOnes) {
    t.profilo.Display = "GRAPHIC";
    t.profilo.DisplayColori = "YES";
    p.Lingue[1].Pagine[1].Celle.assign(2, progetto::Cella{});
    struct Caso {
        int offset;
        const char* tipo;
        const char* divY;
        bool pixel;
    } casi[] = {{10000, "TACHI", "Row Text", true},       {10000, "TACHI_2", "Row Text", false},
                {10000, "GRAPH", "Div. Axis Y", false},   {0, "TACHI", "Righe Testo", true},
                {0, "H_ISTO", "Div. Asse Y", false}};
    for (const Caso& k : casi) {
        SCOPED_TRACE(std::string(k.tipo) + " " + std::to_string(k.offset));
        comune::ImpostaOffsetLingua(k.offset);
        frmVariabile f(t, documento.Documento(), BersaglioEditor{1, 1, k.tipo, true});
        f.show();
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        auto testo = [&](const char* nome) { return Campo<QLabel>(f, nome)->text().toStdString(); };
        ASSERT_EQ(Campo<QComboBox>(f, "cmbTipo")->currentText().toStdString(), k.tipo);
        EXPECT_EQ(testo("lblDivY"), k.divY);
        EXPECT_EQ(Campo<QLabel>(f, "lblPixel")->isVisibleTo(&f), k.pixel);
        EXPECT_EQ(testo("lblPixel"), "Pixel");
        EXPECT_EQ(testo("lblRef0"), "Ref. 0");
        EXPECT_EQ(testo("lblRef1"), "Ref. 1");
        EXPECT_EQ(testo("lblAddrStrumento"), "Ind. Strumento:");
        EXPECT_EQ(testo("lblIndPlc"), "PLC Addr");
        for (auto [nome, didascalia] : {std::pair{"chkENA", " ENA"}, {"chkIMM", " IMM"}, {"chkREM", " REM"},
                                        {"chkBOX", " BOX"}, {"chkRFS", " RFS"}, {"chkRIC", " RIC"}, {"chkPWD", " PWD"},
                                        {"chkINIBIT", " INIBIT."}, {"chkOMR_HEX", " OMR_HEX"}, {"chkCAL", " SCALE"},
                                        {"chkINDEX", "  INDEX"}, {"chkENG", "  ENG"}})
            EXPECT_EQ(Campo<QCheckBox>(f, nome)->text().toStdString(), didascalia) << nome;
        f.EseguiComando(0);
    }
    // The Italian texts of the port address and of the key text removed on a resize.
    comune::ImpostaOffsetLingua(0);
    EXPECT_EQ(TestoUi(389).toStdString(), "Ind.PLC");
    EXPECT_EQ(TestoUi(1025).toStdString(),
              "Eliminato il seguente Testo perchè non rientra nelle nuove dimensioni del pulsante :");
}

// The external-variable button abbreviates "Variable" on its face; its tooltip spells both words out
// in the interface language's order.
TEST_F(VariableDialogTest, ExternalVariableButtonInEachLanguage) {
    p.Lingue[1].Pagine[1].Celle.assign(2, progetto::Cella{});
    struct Caso {
        int offset;
        const char* testo;
        const char* suggerimento;
    } casi[] = {{10000, "Var. External [F9]", "External Variable [F9]"},
                {0, "Var. Esterna [F9]", "Variabile Esterna [F9]"},
                {20000, "Var. Zewnętrzna [F9]", "Zmienna Zewnętrzna [F9]"}};
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.offset);
        comune::ImpostaOffsetLingua(k.offset);
        frmVariabile f(t, documento.Documento(), BersaglioEditor{1, 1, "INT", true});
        const auto* esterna = f.findChild<QAction*>("Variabile Esterna");
        ASSERT_NE(esterna, nullptr);
        EXPECT_EQ(esterna->text().toStdString(), k.testo);
        EXPECT_EQ(esterna->toolTip().toStdString(), k.suggerimento);
    }
}

// The formula, index and instrument boxes take digits only (the formula a sign too), hold their
// bounds while typed, and a zero divisor becomes 1 when any box of the formula is left.
TEST_F(VariableDialogTest, FormulaIndexAndInstrumentBoxesCorrectWhatIsTyped) {
    auto f = Apri(5);
    for (const char* nome : {"chkENG", "chkINDEX", "chkRIC"}) Campo<QCheckBox>(*f, nome)->click();
    QLineEdit* eng[3] = {Campo<QLineEdit>(*f, "txtENG0"), Campo<QLineEdit>(*f, "txtENG1"), Campo<QLineEdit>(*f, "txtENG2")};
    for (auto* e : eng) ASSERT_TRUE(e->isVisible());
    auto scrivi = [](QLineEdit* e, const char* testo) {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, testo);
        return e->text().toStdString();
    };
    for (auto [nome, testo, atteso] : {std::tuple{"txtENG0", "7000", "7000"}, {"txtENG0", "70000", "65535"},
                                       {"txtENG2", "-5", "-5"}, {"txtENG2", "5-", "5-"}, {"txtIndex1", "70000", "32767"},
                                       {"txtIndex0", "7a0000", "65535"}, {"txtAddrStrumento", "-70000", "65535"},
                                       // Only the upper bound is kept: a coefficient below -65535 stays.
                                       {"txtENG2", "-70000", "-70000"}, {"txtENG2", "70000-", "65535-"}})
        EXPECT_EQ(scrivi(Campo<QLineEdit>(*f, nome), testo), atteso) << nome << " " << testo;
    // Cleared and left: first "0", then the divisor rule.
    scrivi(eng[1], "");
    QTest::keyClick(eng[1], Qt::Key_Backspace);
    eng[2]->setFocus();
    EXPECT_EQ(eng[1]->text(), "1");
    // Leaving the numerator while the divisor holds 0.
    eng[1]->setText("0");
    eng[0]->setFocus();
    eng[2]->setFocus();
    EXPECT_EQ(eng[1]->text(), "1");
    EXPECT_EQ(eng[0]->text(), "65535");
    // A click into a box selects its whole text: what is typed then replaces it.
    QTest::mouseClick(eng[2], Qt::LeftButton, {}, QPoint(2, eng[2]->height() / 2));
    QCoreApplication::processEvents();
    EXPECT_EQ(eng[2]->selectedText(), eng[2]->text());
    QTest::keyClicks(eng[2], "7");
    EXPECT_EQ(eng[2]->text(), "7");
    f->EseguiComando(0);
}

// What the formula boxes keep is stored as their leading numbers: a minus typed after the digits is
// not read, and a coefficient below -65535 is the record's to hold.
TEST_F(VariableDialogTest, FormulaBoxesStoreTheirLeadingNumbers) {
    auto f = Apri(5);
    Campo<QCheckBox>(*f, "chkENG")->click();
    for (auto [nome, testo] : {std::pair{"txtENG0", "-70000"}, {"txtENG1", "3"}, {"txtENG2", "5-"}}) {
        auto* e = Campo<QLineEdit>(*f, nome);
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, testo);
    }
    QTest::keyClick(Campo<QLineEdit>(*f, "txtENG2"), Qt::Key_Enter);
    ASSERT_EQ(f->result(), QDialog::Accepted);
    const auto& v = *Cella(1, 5).Var;
    EXPECT_EQ(v.ENG, 1);
    EXPECT_EQ(v.sMinENG, -70000);
    EXPECT_EQ(v.sMaxENG, 3);
    EXPECT_EQ(v.tMinENG, 5);
}

TEST_F(VariableDialogTest, EscEnterAndFunctionKeys) {
    {
        auto f = Apri(5);
        auto* ind = Campo<QComboBox>(*f, "cmbTipo");
        QTest::keyClick(ind, Qt::Key_F7);  // no string editor for this type: nothing
        QTest::keyClick(ind, Qt::Key_Return, Qt::ShiftModifier);
        EXPECT_TRUE(f->isVisible());
        QTest::keyClick(ind, Qt::Key_Escape);
        EXPECT_FALSE(f->isVisible());
        EXPECT_EQ(f->result(), QDialog::Rejected);
        EXPECT_EQ(Cella(1, 5).Var->inizioVariabile, 0);
    }
    // A port's numeric address: digits only, held at 65535.
    auto f = Apri(5);
    auto* com = Campo<QComboBox>(*f, "cmbCom");
    com->setCurrentIndex(com->findText("COM_0"));
    emit com->activated(com->currentIndex());
    auto* ind = Campo<QLineEdit>(*f, "txtIndVariabile");
    EXPECT_TRUE(ind->isVisibleTo(f.get()));
    EXPECT_FALSE(Campo<QComboBox>(*f, "cmbAddress")->isVisibleTo(f.get()));
    ind->setFocus();
    ind->selectAll();
    QTest::keyClicks(ind, "7a0-000");
    EXPECT_EQ(ind->text(), "65535");
    QTest::keyClick(ind, Qt::Key_Enter);
    EXPECT_EQ(f->result(), QDialog::Accepted);
    EXPECT_EQ(Cella(1, 5).Var->idVariabile, "65535");
    EXPECT_EQ(Cella(1, 5).Var->valCom, "COM_0");
    EXPECT_TRUE(documento.Documento().Modificato());
}

// A stored variable whose digits or decimals the port's list does not offer shows them as no entry:
// OK says so on that field and keeps the variable as it was, until the user chooses a value.
TEST_F(VariableDialogTest, DigitsTheListDoesNotOfferAreNeverStoredAsNone) {
    for (const auto& [cifre, punti, campo] : {std::tuple{7, 0, "cmbNCifre"}, std::tuple{3, 4, "cmbNPunti"}}) {
        SCOPED_TRACE(campo);
        for (int c = 5; c <= 12; ++c) {
            auto& v = p.Lingue[1].Pagine[1].Celle[size_t(c)].Var.Modifica();
            v.inizioVariabile = 5, v.tipoVar = "INT", v.idVariabile = "5", v.valCom = "INTERNAL";
            v.cifreVar = int16_t(cifre), v.puntoVar = int16_t(punti);
        }
        const auto prima = progetto::ContenutoProgetto::Da(p);
        messaggi.messaggi.clear();
        auto f = Apri(5);
        auto* cmb = Campo<QComboBox>(*f, campo);
        EXPECT_EQ(cmb->currentIndex(), -1);
        QTest::keyClick(Campo<QComboBox>(*f, "cmbTipo"), Qt::Key_Return);
        ASSERT_EQ(messaggi.messaggi.size(), 1u);
        EXPECT_EQ(messaggi.messaggi[0].testo.rfind(std::string(comune::TestoLingua(kMsgValoreNonValido)), 0), 0u)
            << messaggi.messaggi[0].testo;
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), cmb);
        EXPECT_EQ(progetto::ContenutoProgetto::Da(p), prima);
        // Chosen, the value is stored.
        cmb->setCurrentIndex(cmb->findText("2"));
        emit cmb->activated(cmb->currentIndex());
        QTest::keyClick(cmb, Qt::Key_Return);
        EXPECT_EQ(f->result(), QDialog::Accepted);
        EXPECT_EQ(std::string(campo) == "cmbNCifre" ? Cella(1, 5).Var->cifreVar : Cella(1, 5).Var->puntoVar, 2);
    }
}

// The same for every list of the dialog: a stored port, station address, size, text size, bit or REM
// limit its list lacks shows as no entry, OK says so on that list and keeps the project, and what the user then
// chooses is stored. Where the list is hidden the value stays as it was.
TEST_F(VariableDialogTest, StoredValuesTheListsDoNotOfferAreNeverReplaced) {
    using Modifica = std::function<void(progetto::Variabile&)>;
    struct Caso {
        const char* campo;
        Modifica stored;
        const char* scelta;
        std::function<bool(const progetto::Variabile&)> scelto;
        int messaggio = kMsgValoreNonValido;
    };
    const std::vector<Caso> casi{
        {"cmbCom", [](auto& v) { v.valCom = "COM_9"; }, "COM_0", [](auto& v) { return v.valCom == "COM_0" && v.indPlc == 1; }},
        {"cmbIndPlc", [](auto& v) { v.indPlc = 40; }, "2", [](auto& v) { return v.indPlc == 2 && v.valCom == "INTERNAL"; }},
        {"cmbDimVar", [](auto& v) { v.dimVar = "DOUBLE_WIDE"; }, "LONG_WIDE", [](auto& v) { return v.dimVar == "LONG_WIDE"; }},
        {"cmbVarDim", [](auto& v) { v.varDim = "D44"; }, "D21", [](auto& v) { return v.varDim == "D21"; }},
        {"cmbNBit",
         [](auto& v) { v.tipoVar = "BIT_STR", v.bitIndex = "20", v.massimo = "15"; },
         "3", [](auto& v) { return v.bitIndex == "3"; }, 9541},  // beyond any bit the compile takes
        {"cmbMinimoREM", [](auto& v) { v.REMM = 1, v.minimo = "150", v.massimo = "20"; }, "DATA_03",
         [](auto& v) { return v.minimo == "3" && v.massimo == "20"; }},
        // A number naming no operand of this model (a data word of a larger one) is not the first data word.
        {"cmbAddress", [](auto& v) { v.idVariabile = "150"; }, "DATA_07", [](auto& v) { return v.idVariabile == "7"; },
         kMsgFuoriArea},
        {"cmbAddress", [](auto& v) { v.idVariabile = "abc"; }, "DATA_07", [](auto& v) { return v.idVariabile == "7"; },
         kMsgFuoriArea},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.campo);
        for (int c = 5; c <= 12; ++c) {
            auto& v = p.Lingue[1].Pagine[1].Celle[size_t(c)].Var.Modifica();
            v = progetto::Variabile{};
            v.inizioVariabile = 5, v.tipoVar = "INT", v.idVariabile = "5", v.valCom = "INTERNAL", v.cifreVar = 2;
            v.dimVar = "WORD_WIDE", v.varDim = "D11", v.indVarInt = "None";
            k.stored(v);
        }
        const auto prima = progetto::ContenutoProgetto::Da(p);
        messaggi.messaggi.clear();
        auto f = Apri(5);
        auto* cmb = Campo<QComboBox>(*f, k.campo);
        EXPECT_EQ(cmb->currentIndex(), -1);
        QTest::keyClick(Campo<QComboBox>(*f, "cmbTipo"), Qt::Key_Return);
        ASSERT_EQ(messaggi.messaggi.size(), 1u);
        EXPECT_EQ(messaggi.messaggi[0].testo.rfind(std::string(comune::TestoLingua(k.messaggio)), 0), 0u)
            << messaggi.messaggi[0].testo;
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), cmb);
        EXPECT_EQ(progetto::ContenutoProgetto::Da(p), prima);
        cmb->setCurrentIndex(cmb->findText(k.scelta));
        ASSERT_GE(cmb->currentIndex(), 0);
        emit cmb->activated(cmb->currentIndex());
        QTest::keyClick(Campo<QComboBox>(*f, "cmbTipo"), Qt::Key_Return);
        EXPECT_EQ(f->result(), QDialog::Accepted);
        EXPECT_TRUE(k.scelto(*Cella(1, 5).Var));
    }
    // Hidden lists keep what they hold: an interpreted ladder shows no port or station address.
    t.profilo.Ladder_Interpretato = "YES";
    for (int c = 5; c <= 12; ++c) {
        auto& v = p.Lingue[1].Pagine[1].Celle[size_t(c)].Var.Modifica();
        v.valCom = "COM_9", v.indPlc = 40, v.dimVar = "WORD_WIDE", v.varDim = "D11", v.tipoVar = "INT", v.bitIndex = "0";
    }
    messaggi.messaggi.clear();
    auto f = Apri(5);
    QTest::keyClick(Campo<QComboBox>(*f, "cmbTipo"), Qt::Key_Return);
    EXPECT_TRUE(messaggi.messaggi.empty());
    EXPECT_EQ(f->result(), QDialog::Accepted);
    EXPECT_EQ(Cella(1, 5).Var->valCom, "COM_9");
    EXPECT_EQ(Cella(1, 5).Var->indPlc, 40);
}

// A stored tick the type's entry leaves out (INIBIT, OMR_HEX), or PWD off a Can_Open terminal, shows
// ticked and disabled and stays through an untouched OK: it is a bit of the compiled attribute word.
// A change of type clears it.
TEST_F(VariableDialogTest, StoredFlagsTheTypeLeavesOutSurviveAnUntouchedOk) {
    for (int c = 5; c <= 7; ++c) {
        auto& v = p.Lingue[1].Pagine[1].Celle[size_t(c)].Var.Modifica();
        v.inizioVariabile = 5, v.tipoVar = "WORD", v.idVariabile = "5", v.valCom = "INTERNAL", v.cifreVar = 3;
        v.dimVar = "WORD_WIDE", v.varDim = "D11", v.PWD = 1, v.PASSWORD = 1, v.OMR_HEX = 1, v.ENA = 1;
    }
    auto f = Apri(5);
    for (const char* nome : {"chkINIBIT", "chkPWD", "chkOMR_HEX"}) {
        auto* chk = Campo<QCheckBox>(*f, nome);
        EXPECT_TRUE(chk->isChecked()) << nome;
        EXPECT_FALSE(chk->isEnabled()) << nome;
    }
    QTest::keyClick(Campo<QComboBox>(*f, "cmbTipo"), Qt::Key_Return);
    ASSERT_EQ(f->result(), QDialog::Accepted);
    const progetto::Variabile& v = *Cella(1, 5).Var;
    EXPECT_EQ(std::tuple(v.PWD, v.PASSWORD, v.OMR_HEX, v.ENA), std::tuple(1, 1, 1, 1));

    auto g = Apri(5);
    auto* tipo = Campo<QComboBox>(*g, "cmbTipo");
    for (const char* scelta : {"INT", "WORD"}) {
        tipo->setCurrentIndex(tipo->findText(scelta));
        emit tipo->activated(tipo->currentIndex());
    }
    QTest::keyClick(tipo, Qt::Key_Return);
    ASSERT_EQ(g->result(), QDialog::Accepted);
    EXPECT_EQ(std::tuple(Cella(1, 5).Var->PWD, Cella(1, 5).Var->PASSWORD, Cella(1, 5).Var->OMR_HEX, Cella(1, 5).Var->ENA),
              std::tuple(0, 0, 0, 1));
}

// Two string variables drawing on one entry of texts: storing the one of fewer values keeps the
// texts past its own that the other still shows; alone, it keeps only its own.
TEST_F(VariableDialogTest, StoringAStringVariableKeepsTheTextsAnotherShows) {
    for (const bool altra : {true, false}) {
        SCOPED_TRACE(altra);
        for (int c = 1; c <= 160; ++c) p.Lingue[1].Pagine[1].Celle[size_t(c)] = p.Lingue[2].Pagine[1].Celle[size_t(c)] = {" ", {}};
        for (int l = 1; l <= 2; ++l) {
            auto& vs = p.Lingue[size_t(l)].VarStringhe;
            progetto::Redim(vs, 1);
            vs[1].NomeVar = "None15", vs[1].Com = "INTERNAL", vs[1].IndPlc = "0";
            vs[1].Stringhe = {"", "A", "B", "C", "D", "E", "F"};
        }
        auto metti = [&](int da, const char* massimo) {
            for (int c = da; c < da + 4; ++c) {
                auto& v = p.Lingue[1].Pagine[1].Celle[size_t(c)].Var.Modifica();
                v.inizioVariabile = int16_t(da), v.tipoVar = "STR", v.idVariabile = "15", v.valCom = "INTERNAL", v.cifreVar = 4;
                v.dimVar = "WORD_WIDE", v.varDim = "D11", v.minimo = "0", v.massimo = massimo, v.indVarInt = "None";
                for (int l = 1; l <= 2; ++l) p.Lingue[size_t(l)].Pagine[1].Celle[size_t(c)].Carattere = "VR";
            }
        };
        metti(5, "2");
        if (altra) metti(45, "5");
        auto f = Apri(5);
        QTest::keyClick(Campo<QComboBox>(*f, "cmbTipo"), Qt::Key_Return);
        ASSERT_EQ(f->result(), QDialog::Accepted) << (messaggi.messaggi.empty() ? "" : messaggi.messaggi[0].testo);
        const std::vector<std::string> attese = altra ? std::vector<std::string>{"", "A", "B", "C", "D", "E", "F"}
                                                      : std::vector<std::string>{"", "A", "B", "C"};
        for (int l = 1; l <= 2; ++l) EXPECT_EQ(p.Lingue[size_t(l)].VarStringhe[1].Stringhe, attese) << l;
    }
}

// A stored type, or a port's area, that the list lacks is kept and shown as it is.
TEST_F(VariableDialogTest, TypeOrAreaTheListDoesNotOfferIsShownAndKept) {
    for (int c = 5; c <= 6; ++c) {
        auto& v = p.Lingue[1].Pagine[1].Celle[size_t(c)].Var.Modifica();
        v.inizioVariabile = 5, v.tipoVar = "FLOAT", v.idVariabile = "5", v.valCom = "INTERNAL", v.cifreVar = 2;
    }
    auto f = Apri(5);
    auto* tipo = Campo<QComboBox>(*f, "cmbTipo");
    EXPECT_EQ(tipo->currentText(), "FLOAT");
    EXPECT_EQ(tipo->findText("INT"), 0);
    QTest::keyClick(tipo, Qt::Key_Return);
    EXPECT_EQ(f->result(), QDialog::Accepted);
    EXPECT_EQ(Cella(1, 5).Var->tipoVar, "FLOAT");

    for (int c = 5; c <= 6; ++c) {
        auto& v = p.Lingue[1].Pagine[1].Celle[size_t(c)].Var.Modifica();
        v.tipoVar = "INT", v.valCom = "COM_0", v.indPlc = 1, v.dimVar = "WORD_WIDE", v.varDim = "D11", v.indVarInt = "HR";
    }
    auto g = Apri(5);
    auto* area = Campo<QComboBox>(*g, "cmbVarInt");
    EXPECT_EQ(area->currentText(), "HR");
    EXPECT_EQ(area->findText("DATA"), 0);
    QTest::keyClick(tipo = Campo<QComboBox>(*g, "cmbTipo"), Qt::Key_Return);
    EXPECT_EQ(g->result(), QDialog::Accepted);
    EXPECT_EQ(Cella(1, 5).Var->indVarInt, "HR");
}

// The size word NORM is the plain size: a text page whose list lacks it shows and stores D11.
TEST_F(VariableDialogTest, NormTextSizeReadsAsThePlainSize) {
    for (int c = 5; c <= 12; ++c) {
        auto& v = p.Lingue[1].Pagine[1].Celle[size_t(c)].Var.Modifica();
        v.inizioVariabile = 5, v.tipoVar = "INT", v.idVariabile = "5", v.valCom = "INTERNAL", v.cifreVar = 2;
        v.dimVar = "WORD_WIDE", v.varDim = "NORM";
    }
    auto f = Apri(5);
    EXPECT_EQ(Campo<QComboBox>(*f, "cmbVarDim")->currentText(), "D11");
    QTest::keyClick(Campo<QComboBox>(*f, "cmbTipo"), Qt::Key_Return);
    EXPECT_EQ(f->result(), QDialog::Accepted);
    EXPECT_EQ(Cella(1, 5).Var->varDim, "D11");
}

// F9 and the browse button fill the address from a list; cancelling changes nothing.
TEST_F(VariableDialogTest, ExternalVariableAndBrowse) {
    t.profilo.Ladder_Interpretato = "YES";
    progetto::Redim(p.Plc.VariabiliEsterne, 1);
    p.Plc.VariabiliEsterne[1].Nome = "EXTERNAL_001", p.Plc.VariabiliEsterne[1].Data = "DATA_07";
    std::vector<std::string> aree;
    t.elencoOperandi = [&aree](const std::string& a) {
        aree.push_back(a);
        return std::vector<std::string>{"DATA_05 - PRESSIONE", "TIMER_01"};
    };
    auto f = Apri(5);
    std::vector<std::vector<std::string>> mostrate;
    std::optional<std::string> risposta;
    f->sceltaElenco = [&](const std::vector<std::string>& voci, const std::string&) {
        mostrate.push_back(voci);
        return risposta;
    };
    auto* tipo = Campo<QComboBox>(*f, "cmbTipo");
    auto* cmb = Campo<QComboBox>(*f, "cmbAddress");
    auto* lbl = Campo<QLabel>(*f, "lblVarExt");
    auto* comando = f->findChild<QAction*>("Variabile Esterna");
    ASSERT_NE(comando, nullptr);
    EXPECT_TRUE(comando->isVisible());
    EXPECT_TRUE(comando->isEnabled());
    const QString prima = cmb->currentText();
    QTest::keyClick(tipo, Qt::Key_F9);  // cancelled
    ASSERT_EQ(mostrate.size(), 1u);
    EXPECT_EQ(mostrate[0], std::vector<std::string>{"DATA_07 - EXTERNAL_001"});
    EXPECT_EQ(cmb->currentText(), prima);
    EXPECT_FALSE(lbl->isVisibleTo(f.get()));
    QTest::keyClick(tipo, Qt::Key_F9, Qt::ShiftModifier);
    EXPECT_EQ(mostrate.size(), 1u);
    risposta = "DATA_07 - EXTERNAL_001";
    QTest::keyClick(tipo, Qt::Key_F9);
    EXPECT_EQ(cmb->currentText(), "DATA_07");
    EXPECT_TRUE(lbl->isVisibleTo(f.get()));
    EXPECT_EQ(lbl->text(), "Variable External: EXTERNAL_001");
    cmb->lineEdit()->selectAll();
    QTest::keyClicks(cmb->lineEdit(), "DATA_08");
    EXPECT_FALSE(lbl->isVisibleTo(f.get()));
    // The browse button: the address and then the symbol's operand.
    risposta = "DATA_05 - PRESSIONE";
    QTest::mouseClick(Campo<QPushButton>(*f, "cmdSfoglia"), Qt::LeftButton);
    EXPECT_EQ(cmb->currentText(), "DATA_05");
    EXPECT_EQ(Campo<QLineEdit>(*f, "txtSimbolico")->text(), "PRESSIONE");
    risposta = std::nullopt;
    QTest::mouseClick(Campo<QPushButton>(*f, "cmdSfoglia"), Qt::LeftButton);
    EXPECT_EQ(cmb->currentText(), "DATA_05");
    EXPECT_EQ(aree, std::vector<std::string>(2, "DATA+TIMER+COUNTER+ALL_IN+ALL_OU+FLG_16"));
    // REM limits: the chooser of data words picks the list's entry; cancelling keeps it.
    Campo<QCheckBox>(*f, "chkREM")->setChecked(true);
    auto* remMax = Campo<QComboBox>(*f, "cmbMassimoREM");
    ASSERT_TRUE(remMax->isVisibleTo(f.get()));
    risposta = "DATA_05 - PRESSIONE";
    QTest::mouseClick(Campo<QPushButton>(*f, "cmdSfogliaMassimoREM"), Qt::LeftButton);
    EXPECT_EQ(aree.back(), "DATA");
    EXPECT_EQ(remMax->currentText(), "DATA_05");
    risposta = std::nullopt;
    QTest::mouseClick(Campo<QPushButton>(*f, "cmdSfogliaMassimoREM"), Qt::LeftButton);
    EXPECT_EQ(remMax->currentText(), "DATA_05");
    Campo<QCheckBox>(*f, "chkREM")->setChecked(false);
    QTest::keyClick(tipo, Qt::Key_Return);
    EXPECT_EQ(f->result(), QDialog::Accepted);
    EXPECT_EQ(Cella(1, 5).Var->idVariabile, "5");

    // Other terminals: no command, and F9 does nothing.
    t.profilo.Ladder_Interpretato = "NO";
    auto g = Apri(9);
    g->sceltaElenco = f->sceltaElenco;
    EXPECT_FALSE(g->findChild<QAction*>("Variabile Esterna")->isVisible());
    QTest::keyClick(Campo<QComboBox>(*g, "cmbTipo"), Qt::Key_F9);
    EXPECT_EQ(mostrate.size(), 6u);
}

// Colour swatches and the font on a colour display, stored into the object.
TEST_F(VariableDialogTest, ObjectColoursAndFont) {
    PaginaColori([](progetto::FunzioneGrafica& o) { o.ForeColor = "65280", o.BackColor = "0"; });
    frmVariabile f(t, documento.Documento(), {1, 1, "", true});
    f.show();
    std::optional<int32_t> risposta;
    f.sceltaColore = [&risposta](int32_t) { return risposta; };
    auto* tipo = Campo<QComboBox>(f, "cmbTipo");
    tipo->setCurrentIndex(tipo->findText("STR"));
    emit tipo->activated(tipo->currentIndex());
    auto* pic = Campo<QLabel>(f, "PicColor0");
    EXPECT_EQ(pic->palette().color(QPalette::Window), QColor(0, 255, 0));
    EXPECT_EQ(Campo<QLabel>(f, "lblFore")->text(), "Color : ");
    EXPECT_FALSE(Campo<QLabel>(f, "PicColor3")->isVisibleTo(&f));
    EXPECT_TRUE(Campo<QCheckBox>(f, "chkBlink")->isVisibleTo(&f));
    QTest::mouseClick(Campo<QPushButton>(f, "cmdForeColor"), Qt::LeftButton);  // cancelled
    EXPECT_EQ(pic->palette().color(QPalette::Window), QColor(0, 255, 0));
    risposta = 255;
    QTest::mouseClick(Campo<QPushButton>(f, "cmdForeColor"), Qt::LeftButton);
    EXPECT_EQ(pic->palette().color(QPalette::Window), QColor(255, 0, 0));
    auto* font = Campo<QComboBox>(f, "cmbFont");
    auto* box = Campo<QCheckBox>(f, "chkBOX");
    EXPECT_TRUE(box->isEnabled());
    font->setCurrentIndex(font->findText("Arial"));
    emit font->activated(font->currentIndex());
    EXPECT_FALSE(box->isEnabled());
    EXPECT_EQ(Campo<QComboBox>(f, "cmbVarDim")->findText("D11"), -1);
    QTest::keyClick(tipo, Qt::Key_Return);
    ASSERT_EQ(f.result(), QDialog::Accepted) << (messaggi.messaggi.empty() ? "" : messaggi.messaggi.back().testo);
    const auto& o = p.Lingue[2].Pagine[1].FunzioniGrafiche[1];
    EXPECT_EQ(o.ForeColor, "255");
    EXPECT_EQ(o.BackColor, "0");
    EXPECT_EQ(o.Font, 1);
}

// An object's font the terminal does not have shows as no font, and OK asks for one.
TEST_F(VariableDialogTest, FontTheListDoesNotOfferIsNeverShownAsStandard) {
    PaginaColori([](progetto::FunzioneGrafica& o) { o.Font = 12; });
    auto& v = p.Lingue[1].Pagine[1].Celle[1].Var.Modifica();
    v.inizioVariabile = 1, v.tipoVar = "INT", v.idVariabile = "5", v.valCom = "INTERNAL", v.cifreVar = 2;
    v.dimVar = "WORD_WIDE", v.varDim = "D22";
    const auto prima = progetto::ContenutoProgetto::Da(p);
    frmVariabile f(t, documento.Documento(), {1, 1, "", false});
    f.show();
    auto* font = Campo<QComboBox>(f, "cmbFont");
    EXPECT_EQ(font->currentIndex(), -1);
    QTest::keyClick(Campo<QComboBox>(f, "cmbTipo"), Qt::Key_Return);
    ASSERT_EQ(messaggi.messaggi.size(), 1u);
    EXPECT_EQ(messaggi.messaggi[0].testo, std::string(comune::TestoLingua(kMsgValoreNonValido)) + ": Font");
    EXPECT_EQ(progetto::ContenutoProgetto::Da(p), prima);
    font->setCurrentIndex(font->findText("Arial"));
    emit font->activated(font->currentIndex());
    QTest::keyClick(Campo<QComboBox>(f, "cmbTipo"), Qt::Key_Return);
    ASSERT_EQ(f.result(), QDialog::Accepted) << messaggi.messaggi.back().testo;
    EXPECT_EQ(p.Lingue[2].Pagine[1].FunzioniGrafiche[1].Font, 1);
}

TEST_F(VariableDialogTest, TypeChangeShowsTheFieldsOfTheType) {
    auto f = Apri(5);
    auto* tipo = Campo<QComboBox>(*f, "cmbTipo");
    tipo->setCurrentIndex(tipo->findText("DATE"));
    emit tipo->activated(tipo->currentIndex());
    EXPECT_FALSE(Campo<QComboBox>(*f, "cmbAddress")->isVisibleTo(f.get()));
    EXPECT_FALSE(Campo<QLineEdit>(*f, "txtMinimo")->isVisibleTo(f.get()));
    tipo->setCurrentIndex(tipo->findText("HEXA"));
    emit tipo->activated(tipo->currentIndex());
    EXPECT_EQ(f->findChild<QLabel*>("lblMinimo")->text(), "Min. (HEX)");
    auto* mx = Campo<QLineEdit>(*f, "txtMassimo");
    mx->selectAll();
    QTest::keyClicks(mx, "fg-F");
    EXPECT_EQ(mx->text(), "fF");
    QTest::keyClick(mx, Qt::Key_Return);
    EXPECT_EQ(Cella(1, 5).Var->massimo, "255");
}

// Hexadecimal limits carried to a decimal type come out whole, however long their decimal text.
TEST_F(VariableDialogTest, HexadecimalLimitsCarriedWholeToADecimalType) {
    auto f = Apri(5);
    auto* tipo = Campo<QComboBox>(*f, "cmbTipo");
    auto scegli = [&](const char* t) {
        tipo->setCurrentIndex(tipo->findText(t));
        emit tipo->activated(tipo->currentIndex());
    };
    scegli("HEXA");
    auto* mn = Campo<QLineEdit>(*f, "txtMinimo");
    auto* mx = Campo<QLineEdit>(*f, "txtMassimo");
    mn->selectAll();
    QTest::keyClicks(mn, "80000001");
    mx->selectAll();
    QTest::keyClicks(mx, "7FFFFFFF");
    scegli("INT");
    EXPECT_EQ(mn->text(), "-2147483647");
    EXPECT_EQ(mx->text(), "2147483647");
    QTest::keyClick(mx, Qt::Key_Return);
    EXPECT_EQ(Cella(1, 5).Var->minimo, "-2147483647");
    EXPECT_EQ(Cella(1, 5).Var->massimo, "2147483647");
}

// A stored variable with SCALE and REM limits: a data word typed with one digit is that word, and a
// change of type keeps the REM data words chosen.
TEST_F(VariableDialogTest, ScaleWordsAndRemLimitsStoredAsChosen) {
    for (int c = 5; c <= 8; ++c) {
        auto& v = p.Lingue[1].Pagine[1].Celle[size_t(c)].Var.Modifica();
        v.inizioVariabile = 5, v.tipoVar = "INT", v.idVariabile = "5", v.valCom = "INTERNAL", v.dimVar = "WORD_WIDE";
        v.cifreVar = 3, v.CAL = 1, v.REMM = 1, v.minimo = "3", v.massimo = "7";
        v.sMinENG = 10, v.sMaxENG = 11, v.tMinENG = 12, v.tMaxENG = 13;
    }
    auto f = Apri(5);
    EXPECT_EQ(Campo<QComboBox>(*f, "cmbMinimoREM")->currentText().toStdString(), "DATA_03");
    EXPECT_EQ(Campo<QComboBox>(*f, "cmbMassimoREM")->currentText().toStdString(), "DATA_07");
    auto* zero = Campo<QLineEdit>(*f, "txtMinVal");
    zero->setFocus();
    zero->selectAll();
    QTest::keyClicks(zero, "5");
    auto* tipo = Campo<QComboBox>(*f, "cmbTipo");
    tipo->setFocus();
    tipo->setCurrentIndex(tipo->findText("INT_0"));
    emit tipo->activated(tipo->currentIndex());
    EXPECT_EQ(Campo<QComboBox>(*f, "cmbMinimoREM")->currentText().toStdString(), "DATA_03");
    QTest::keyClick(tipo, Qt::Key_Return);
    ASSERT_EQ(f->result(), QDialog::Accepted);
    const progetto::Variabile& v = Cella(1, 5).Var;
    EXPECT_EQ(v.tipoVar, "INT_0");
    EXPECT_EQ(v.sMinENG, 5);
    EXPECT_EQ(v.sMaxENG, 11);
    EXPECT_EQ(v.tMaxENG, 13);
    EXPECT_EQ(v.minimo, "3");
    EXPECT_EQ(v.massimo, "7");
}

// More digits than the row has room for after the variable's place are refused there: the variable
// is not moved left to make room.
TEST_F(VariableDialogTest, LongerFieldAtTheRowsEndIsRefusedNotMoved) {
    for (int c = 37; c <= 39; ++c) {  // +VV at row 0, column 36
        auto& v = p.Lingue[1].Pagine[1].Celle[size_t(c)].Var.Modifica();
        v.inizioVariabile = 37, v.tipoVar = "INT", v.idVariabile = "5", v.valCom = "INTERNAL", v.cifreVar = 2;
        v.dimVar = "WORD_WIDE", v.varDim = "D11", v.indVarInt = "None";
        for (int l : {1, 2}) p.Lingue[size_t(l)].Pagine[1].Celle[size_t(c)].Carattere = c == 37 ? "+R" : "VR";
    }
    const auto prima = progetto::ContenutoProgetto::Da(p);
    auto f = Apri(38);
    auto* cifre = Campo<QComboBox>(*f, "cmbNCifre");
    cifre->setCurrentIndex(cifre->findText("5"));
    emit cifre->activated(cifre->currentIndex());
    EXPECT_EQ(Campo<QSpinBox>(*f, "txtCol")->value(), 36);
    QTest::keyClick(cifre, Qt::Key_Return);
    ASSERT_EQ(messaggi.messaggi.size(), 1u);
    EXPECT_NE(messaggi.messaggi[0].testo.find(": 4 characters"), std::string::npos) << messaggi.messaggi[0].testo;
    EXPECT_EQ(progetto::ContenutoProgetto::Da(p), prima);
}

// An untouched OK in the dialog, opened on a cell inside the run, stores every kind as it was: what
// the boxes and lists show reads back to the same record.
TEST_F(VariableDialogTest, UntouchedOkStoresTheVariableAsItWas) {
    using Modifica = std::function<void(progetto::Variabile&)>;
    const std::vector<std::pair<const char*, Modifica>> casi{
        {"INT ENG", [](auto& v) { v.tipoVar = "INT", v.cifreVar = 3, v.puntoVar = 1, v.ENG = 1, v.sMinENG = 5, v.sMaxENG = 2, v.tMinENG = -3, v.minimo = "-50", v.massimo = "900"; }},
        {"WORD CAL", [](auto& v) { v.tipoVar = "WORD", v.cifreVar = 4, v.CAL = 1, v.sMinENG = 10, v.sMaxENG = 11, v.tMinENG = 12, v.tMaxENG = 13, v.massimo = "100"; }},
        {"WORD REM", [](auto& v) { v.tipoVar = "WORD", v.cifreVar = 2, v.REMM = 1, v.minimo = "3", v.massimo = "7"; }},
        {"INT_0 IND RIC", [](auto& v) { v.tipoVar = "INT_0", v.cifreVar = 2, v.index = 1, v.indIndex = "12", v.nEleIndex = 4, v.RIC = 1, v.tMaxENG = 9, v.minimo = "1", v.massimo = "2"; }},
        {"HEXA", [](auto& v) { v.tipoVar = "HEXA", v.cifreVar = 4, v.minimo = "-1", v.massimo = "255"; }},
        {"TIMER", [](auto& v) { v.tipoVar = "TIMER", v.cifreVar = 5; }},
        {"COM_0", [](auto& v) { v.tipoVar = "WORD", v.cifreVar = 3, v.valCom = "COM_0", v.indPlc = 1, v.idVariabile = "321"; }},
        // A bit index on a type without bit positions (the project file reads an empty one as "0").
        {"WORD bit", [](auto& v) { v.tipoVar = "WORD", v.cifreVar = 3, v.bitIndex = "3"; }},
        {"INT bit 0", [](auto& v) { v.tipoVar = "INT", v.cifreVar = 2, v.bitIndex = "0"; }},
    };
    for (const auto& [nome, stored] : casi) {
        SCOPED_TRACE(nome);
        progetto::Variabile v;
        v.inizioVariabile = 42, v.idVariabile = "5", v.valCom = "INTERNAL", v.dimVar = "WORD_WIDE";
        v.varDim = "D11", v.indVarInt = "None", v.ENA = 1, v.BW = 1, v.indIndex = "0", v.minimo = v.massimo = "0";
        stored(v);
        for (auto& l : p.Lingue) l.Pagine[1].Celle.assign(161, progetto::Cella{" ", {}});
        const std::string s = progetto::SegnapostoTesto(v.tipoVar, v.cifreVar, v.puntoVar);
        for (int i = 0; i < int(s.size()); ++i) {
            for (int l : {1, 2}) p.Lingue[size_t(l)].Pagine[1].Celle[size_t(42 + i)].Carattere = s.substr(size_t(i), 1) + "R";
            p.Lingue[1].Pagine[1].Celle[size_t(42 + i)].Var = v;
        }
        const auto prima = progetto::ContenutoProgetto::Da(p);
        const std::string file = progetto::ScriviProgetto(p, t.profilo);
        messaggi.messaggi.clear();
        auto f = Apri(43);
        QTest::keyClick(Campo<QComboBox>(*f, "cmbTipo"), Qt::Key_Return);
        EXPECT_TRUE(messaggi.messaggi.empty()) << (messaggi.messaggi.empty() ? "" : messaggi.messaggi[0].testo);
        EXPECT_EQ(f->result(), QDialog::Accepted);
        EXPECT_TRUE(*Cella(1, 42).Var == v);
        EXPECT_TRUE(progetto::ContenutoProgetto::Da(p) == prima);
        EXPECT_EQ(progetto::ScriviProgetto(p, t.profilo), file);
    }
}

// A graph stores both reference values whatever its count of references: an untouched OK keeps the
// ones its count leaves unused, in the record and in the saved file.
TEST_F(VariableDialogTest, UntouchedOkKeepsAGraphsUnusedReferences) {
    for (auto [numRef, ref0, ref1] : {std::tuple{11, 5.0, 37.0}, std::tuple{10, 4.0, 9.0}, std::tuple{12, 6.0, 8.0}}) {
        SCOPED_TRACE(numRef);
        progetto::Variabile v;
        v.inizioVariabile = 1, v.tipoVar = "GRAPH", v.dimVar = "WORD_WIDE", v.cifreVar = 10, v.idVariabile = "5";
        v.valCom = "INTERNAL", v.indVarInt = "None", v.varDim = "4", v.Div_AsseY = 3, v.BW = 1, v.indIndex = "0";
        v.minimo = "0", v.massimo = "100", v.bitIndex = "60", v.tMaxENG = 30;
        v.Num_Ref = int16_t(numRef), v.Ref0 = ref0, v.Ref1 = ref1;
        PaginaGrafico(v);
        const auto prima = progetto::ContenutoProgetto::Da(p);
        const std::string file = progetto::ScriviProgetto(p, t.profilo);
        messaggi.messaggi.clear();
        frmVariabile f(t, documento.Documento(), BersaglioEditor{1, 1, "GRAPH", false});
        f.show();
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        QTest::keyClick(Campo<QComboBox>(f, "cmbTipo"), Qt::Key_Return);
        EXPECT_TRUE(messaggi.messaggi.empty()) << (messaggi.messaggi.empty() ? "" : messaggi.messaggi[0].testo);
        EXPECT_EQ(f.result(), QDialog::Accepted);
        EXPECT_EQ(Cella(1, 1).Var->Ref0, ref0);
        EXPECT_EQ(Cella(1, 1).Var->Ref1, ref1);
        EXPECT_TRUE(*Cella(1, 1).Var == v);
        EXPECT_TRUE(progetto::ContenutoProgetto::Da(p) == prima);
        EXPECT_EQ(progetto::ScriviProgetto(p, t.profilo), file);
    }
}

// A graph's reference keeps a minus only in front once its box is left, whatever the type.
TEST_F(VariableDialogTest, ReferenceBoxKeepsOnlyALeadingMinus) {
    progetto::Variabile v;
    v.inizioVariabile = 1, v.tipoVar = "GRAPH", v.dimVar = "WORD_WIDE", v.valCom = "INTERNAL", v.Num_Ref = 12;
    PaginaGrafico(v);
    frmVariabile f(t, documento.Documento(), BersaglioEditor{1, 1, "GRAPH", false});
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    auto* ref0 = Campo<QLineEdit>(f, "txtRef0");
    ASSERT_TRUE(ref0->isVisible());
    for (auto [testo, atteso] : {std::pair{"5-3", "53"}, {"-", "0"}, {"-4-", "-4"}}) {
        ref0->setFocus();
        ref0->selectAll();
        QTest::keyClicks(ref0, testo);
        Campo<QLineEdit>(f, "txtRef1")->setFocus();
        EXPECT_EQ(ref0->text().toStdString(), atteso) << testo;
    }
    f.EseguiComando(0);
}
}  // namespace
}  // namespace parvela::text::ui
