// The string editor and the text table windows, offscreen: typing, the clipboard, closing stores,
// save and reopen, compile, CSV exchange and the unapplied-import question.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include "../compile/Fixture.h"
#include "../compile/LettoreImmagine.h"
#include "../support/Attesa.h"
#include "../support/Didascalie.h"
#include "../support/AllaFine.h"
#include "../support/Modali.h"
#include "common/OffsetLingua.h"
#include "common/RagioneFile.h"
#include "common/StatoComune.h"
#include "platform/MessageSink.h"
#include "platform/ProgramFolder.h"
#include "platform/SettingsStore.h"
#include "project/FileProgetto.h"
#include "project/ui/DocumentoQt.h"
#include "text/TerminaleProva.h"
#include "text/ui/GrigliaStringheUi.h"
#include "text/ui/frmEditStringhe.h"
#include "text/ui/frmTabellaStringhe.h"
#include "text/ui/frmVariabile.h"

namespace parvela::text::ui {
namespace {

namespace cm = parvela::compile;

class FinestreStringhe : public ::testing::Test {
protected:
    test::TempFolder dir;
    platform::RecordingMessageSink messaggi;
    progetto::ModelloProgetto p = fixture::Progetto(2, 1);
    TerminaleVariabili t = TerminaleProva();

    void SetUp() override {
        test::WriteFileBytes(dir / "Parvela.cfg",
                             test::ReadFileBytes(std::filesystem::path(PARVELA_TEST_DATA) / "compile" / "Parvela.cfg"));
        platform::SetProgramFolder(dir.path());
        platform::SetSettingsFile(dir / "settings.ini");
        comune::ResetComune();
        comune::CaricaValoriCostantiVestrel();
        compile::ResetCompilato();
        comune::ImpostaOffsetLingua(10000);
        for (int l = 1; l <= 2; ++l) {
            p.Lingue[size_t(l)].Nome = l == 1 ? "Italiano" : "English";
            p.Lingue[size_t(l)].Pagine[1].Celle.assign(41, progetto::Cella{" ", {}});
        }
        p.Flag.PaginaCorrente = 1;
        t.profilo.Plc = "NONE";
        t.profilo.N_cols = 20, t.profilo.N_rows = 2;
        t.varAttr = {"COM_0", "ENA", "BOX"};
        t.porte = {{"(1)", "(DATA),DATA,FLAG", "1"}};
    }
    void TearDown() override {
        frmTabellaStringhe::RispostaFile() = nullptr;
        comune::ImpostaOffsetLingua(0);
        platform::SetProgramFolder({});
        platform::SetSettingsFile({});
        comune::ResetComune();
    }
    // A new STR (or BIT_STR) variable at cell 1 with the given maximum and address 15.
    void Scegli(frmVariabile& f, const char* tipo, const char* massimo, const char* cifre = nullptr) {
        for (auto [nome, testo] : {std::pair{"cmbTipo", tipo}, {"cmbNCifre", cifre}}) {
            if (!testo) continue;
            auto* c = f.findChild<QComboBox*>(nome);
            ASSERT_GE(c->findText(testo), 0) << nome << " " << testo;
            c->setCurrentIndex(c->findText(testo));
            emit c->activated(c->currentIndex());
        }
        for (auto [nome, testo] : {std::pair{"txtMassimo", massimo}, {"txtIndVariabile", "15"}}) {
            auto* e = f.findChild<QLineEdit*>(nome);
            e->selectAll();
            QTest::keyClicks(e, testo);
        }
        f.EseguiComando(-1);  // the fields into the model, nothing stored
    }
    static void Cella(frmEditStringhe& e, int riga, int colonna) {
        auto* v = e.Vista();
        v->setCurrentIndex(v->model()->index(riga - 1, colonna));
    }
};

using StringWindows = FinestreStringhe;

// F7 while a new string variable is being created: its texts wait for the variable's Save and go
// with it; a Cancel leaves the project as it was.
TEST_F(StringWindows, NewVariableKeepsItsTextsUntilSaved) {
    for (const bool salva : {true, false}) {
        SCOPED_TRACE(salva ? "save" : "cancel");
        progetto::ModelloProgetto copia = p;
        progetto::ui::DocumentoQt documento(copia);
        frmVariabile f(t, documento.Documento(), {1, 0, "", true});
        f.show();
        QAction* editStr = f.findChild<QAction*>("EditStr");
        EXPECT_FALSE(editStr->isEnabled());  // a numeric variable has no texts
        Scegli(f, "STR", "2", "4");
        ASSERT_TRUE(editStr->isEnabled());
        for (const char* testo : {"ON!", "ON!!"}) {
            // Reopened, the editor shows what was typed before.
            test::AllaProssimaModale([testo](QWidget* w) {
                auto* e = qobject_cast<frmEditStringhe*>(w);
                ASSERT_NE(e, nullptr);
                if (std::string(testo) == "ON!!") {
                    EXPECT_EQ(e->Griglia().Testo(2, 1), "ON!");
                }
                e->Griglia().ImpostaTesto(2, 1, testo);
                e->Comando("Esci");
            });
            QTest::keyClick(f.findChild<QComboBox*>("cmbTipo"), Qt::Key_F7);
        }
        EXPECT_EQ(progetto::Ub(copia.Lingue[1].VarStringhe), 0) << "nothing stored before the variable";
        EXPECT_FALSE(documento.Documento().Modificato());
        f.EseguiComando(salva ? 1 : 0);
        if (salva) {
            ASSERT_EQ(f.result(), QDialog::Accepted) << (messaggi.messaggi.empty() ? "" : messaggi.messaggi.back().testo);
            ASSERT_EQ(progetto::Ub(copia.Lingue[1].VarStringhe), 1);
            EXPECT_EQ(copia.Lingue[1].VarStringhe[1].Stringhe, (std::vector<std::string>{"", "", "ON!!", ""}));
            EXPECT_EQ(copia.Lingue[2].VarStringhe[1].Stringhe.size(), 4u);
        } else {
            EXPECT_EQ(progetto::Ub(copia.Lingue[1].VarStringhe), 0);
            EXPECT_FALSE(documento.Documento().Modificato());
        }
    }
}

// Texts held for a new variable whose limits change before its save are stored for the limits it is
// saved with, one text per value as for a variable saved before: its table carries as many texts in
// every language as the terminal reads for it.
TEST_F(StringWindows, HeldTextsFollowTheLimitsTheVariableIsSavedWith) {
    for (const char* massimo : {"5", "1"}) {
        SCOPED_TRACE(massimo);
        progetto::ModelloProgetto copia = p;
        progetto::ui::DocumentoQt documento(copia);
        frmVariabile f(t, documento.Documento(), {1, 0, "", true});
        f.show();
        Scegli(f, "STR", "2", "4");
        test::AllaProssimaModale([](QWidget* w) {
            auto* e = qobject_cast<frmEditStringhe*>(w);
            ASSERT_NE(e, nullptr);
            for (int r = 1; r <= 3; ++r) e->Griglia().ImpostaTesto(r, 1, "it" + std::to_string(r)), e->Griglia().ImpostaTesto(r, 2, "en" + std::to_string(r));
            e->Comando("Esci");
        });
        QTest::keyClick(f.findChild<QComboBox*>("cmbTipo"), Qt::Key_F7);
        auto* e = f.findChild<QLineEdit*>("txtMassimo");
        e->selectAll();
        QTest::keyClicks(e, massimo);
        // Opened again for the new limits, the editor shows the texts held, row by row.
        test::AllaProssimaModale([](QWidget* w) {
            auto* e = qobject_cast<frmEditStringhe*>(w);
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(e->Griglia().Testo(2, 1), "it2");
            EXPECT_EQ(e->Griglia().Testo(1, 2), "en1");
            EXPECT_EQ(e->Griglia().Etichetta(1), "0");
            e->Comando("Esci");
        });
        QTest::keyClick(f.findChild<QComboBox*>("cmbTipo"), Qt::Key_F7);
        f.EseguiComando(1);
        ASSERT_EQ(f.result(), QDialog::Accepted) << (messaggi.messaggi.empty() ? "" : messaggi.messaggi.back().testo);
        ASSERT_EQ(progetto::Ub(copia.Lingue[1].VarStringhe), 1);
        const size_t testi = std::string(massimo) == "5" ? 6 : 2;
        for (int l = 1; l <= 2; ++l) {
            const auto& st = copia.Lingue[size_t(l)].VarStringhe[1].Stringhe;
            ASSERT_EQ(progetto::Ub(st), int(testi)) << "language " << l;
            EXPECT_EQ(st[1], (l == 1 ? "it1" : "en1"));
            EXPECT_EQ(st[2], (l == 1 ? "it2" : "en2"));
        }
    }
}

TEST_F(StringWindows, TypedTextsAreStoredSavedReopenedAndCompiled) {
    progetto::ui::DocumentoQt documento(p);
    {
        frmVariabile f(t, documento.Documento(), {1, 0, "", true});
        f.show();
        Scegli(f, "STR", "2", "4");
        frmEditStringhe e(f.Modello(), documento.Documento(), &f);
        e.show();
        ASSERT_EQ(e.Vista()->model()->rowCount(), 3);
        // The port list of this terminal names its PLC address in parentheses only: the address is empty.
        EXPECT_EQ(e.findChild<QLabel*>("lblVariabile")->text(), "COM_0 () DATA15");
        Cella(e, 2, 1);
        QTest::keyClick(e.Vista(), Qt::Key_O);  // typing on an empty cell opens the editor with the key
        auto* box = e.findChild<QLineEdit*>("txtGriglia");
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), "O");
        QTest::keyClicks(box, "N! ");
        EXPECT_EQ(e.Griglia().Testo(2, 1), "ON! ");  // the cell follows each keystroke
        QTest::keyClick(box, Qt::Key_Escape);       // no cancel
        QTest::keyClick(box, Qt::Key_Return);
        Cella(e, 2, 1);
        QTest::keyClick(e.Vista(), Qt::Key_C, Qt::ControlModifier);
        Cella(e, 3, 2);
        QTest::keyClick(e.Vista(), Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(e.Griglia().Testo(3, 2), "ON! ");
        QTest::keyClick(e.Vista(), Qt::Key_Escape);  // Esci: stores and closes, no question
        EXPECT_FALSE(e.isVisible());
        EXPECT_TRUE(messaggi.messaggi.empty());
        // The blank that ends the text is the terminal's padding: stored without it, as the file reads it.
        EXPECT_EQ(p.Lingue[1].VarStringhe.back().Stringhe, (std::vector<std::string>{"", "", "ON!", ""}));
        EXPECT_EQ(p.Lingue[2].VarStringhe.back().Stringhe[3], "ON!");
        EXPECT_TRUE(documento.Documento().Modificato());
        f.EseguiComando(1);
        ASSERT_EQ(f.result(), QDialog::Accepted) << (messaggi.messaggi.empty() ? "" : messaggi.messaggi.back().testo);
        EXPECT_EQ(progetto::Ub(p.Lingue[1].VarStringhe), 1);  // the save found the same entry
    }

    progetto::ProfiloTerminale profilo = t.profilo;
    const std::string file = progetto::ScriviProgetto(p, profilo);
    auto letto = progetto::LeggiProgetto(file, [&profilo](const std::string&, progetto::ProfiloTerminale& out) {
        out = profilo;
        return true;
    });
    ASSERT_TRUE(letto.ok) << letto.riga << ": " << letto.dettaglio;
    // The bare model of this test reads back with an alarm page: the texts' section is compared.
    const auto stringhe = [](const std::string& f) { return f.substr(f.find("[varStringa1]")); };
    EXPECT_EQ(stringhe(progetto::ScriviProgetto(letto.modello, profilo)), stringhe(file));
    {
        progetto::ui::DocumentoQt riaperto(letto.modello);
        frmVariabile f(t, riaperto.Documento(), {1, 0, "", false});
        frmEditStringhe e(f.Modello(), riaperto.Documento(), &f);
        EXPECT_EQ(e.Griglia().Testo(2, 1), "ON!");
        EXPECT_EQ(e.Griglia().Testo(3, 2), "ON!");
    }

    cm::ContestoS20 c = fixture::Testo(20, 2);
    c.fileUscita = dir / "pages.s20";
    ASSERT_TRUE(cm::CompilaPagine(letto.modello, c)) << (messaggi.messaggi.empty() ? "" : messaggi.messaggi.back().testo);
    const auto& comp = cm::Compilato();
    const auto s = std::find_if(comp.elementi.begin(), comp.elementi.end(),
                                [](const auto& e) { return e.tipo == cm::TipoElemento::Stringhe; });
    ASSERT_NE(s, comp.elementi.end());
    const std::string tabella(s->byte.begin(), s->byte.end());
    const size_t at = tabella.find("ON! ");
    ASSERT_NE(at, std::string::npos);
    // The image file carries the table's bytes at the table's address.
    const lettore::Memoria m = lettore::CaricaS20(test::ReadFileBytes(c.fileUscita));
    ASSERT_TRUE(m.errori.empty()) << m.errori.front();
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(m.byte.at(s->indirizzo + uint32_t(at + i)), uint8_t("ON!"[i])) << i;
}

TEST_F(StringWindows, SavingAVariableCreatesItsEntryWithoutTheEditor) {
    progetto::ui::DocumentoQt documento(p);
    frmVariabile f(t, documento.Documento(), {1, 0, "", true});
    f.show();
    Scegli(f, "BIT_STR", "15");
    f.EseguiComando(1);
    ASSERT_EQ(f.result(), QDialog::Accepted) << (messaggi.messaggi.empty() ? "" : messaggi.messaggi.back().testo);
    for (int l = 1; l <= 2; ++l) ASSERT_EQ(progetto::Ub(p.Lingue[size_t(l)].VarBitStringhe), 1) << l;
    EXPECT_EQ(p.Lingue[1].VarBitStringhe[1].NomeVar, "DATA15");
    EXPECT_EQ(p.Lingue[1].VarBitStringhe[1].Com, "COM_0");
    EXPECT_EQ(p.Lingue[2].VarBitStringhe[1].NomeVar, "");
}

// As many rows as the project file numbers texts (9999), whatever the maximum typed.
TEST_F(StringWindows, TenThousandRowsOpenWithoutAWidgetPerRow) {
    progetto::ui::DocumentoQt documento(p);
    frmVariabile f(t, documento.Documento(), {1, 0, "", true});
    Scegli(f, "STR", "70000");
    frmEditStringhe e(f.Modello(), documento.Documento());
    e.show();
    EXPECT_EQ(f.Modello().Valori().massimo, "9998");
    ASSERT_EQ(e.Vista()->model()->rowCount(), 9999);
    e.Comando("Ultima");
    EXPECT_EQ(e.Vista()->currentIndex().row(), 9998);
    EXPECT_EQ(e.Vista()->model()->index(9998, 0).data().toString(), "9998");
    e.Comando("Successiva");  // on the last row: nothing
    EXPECT_EQ(e.Vista()->currentIndex().row(), 9998);
    EXPECT_LT(e.findChildren<QWidget*>().size(), 100);
}

// A double-click opens an empty cell empty, also after a key opened another cell with its character:
// nothing the user did not type goes into a text.
TEST_F(StringWindows, ADoubleClickAfterATypedKeyOpensAnEmptyCellEmpty) {
    progetto::ui::DocumentoQt documento(p);
    frmVariabile f(t, documento.Documento(), {1, 0, "", true});
    Scegli(f, "STR", "2");
    frmEditStringhe e(f.Modello(), documento.Documento());
    e.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&e));
    Cella(e, 1, 1);
    QTest::keyClick(e.Vista(), Qt::Key_O);
    ASSERT_EQ(e.Griglia().Testo(1, 1), "O");
    // Left by a click on another cell, not by Enter; that cell is then opened by a double-click.
    const QPoint dove = e.Vista()->visualRect(e.Vista()->model()->index(1, 1)).center();
    QTest::mouseClick(e.Vista()->viewport(), Qt::LeftButton, {}, dove);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the closed editor goes
    QTest::mouseDClick(e.Vista()->viewport(), Qt::LeftButton, {}, dove);
    auto* box = e.findChild<QLineEdit*>("txtGriglia");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), "");
    EXPECT_EQ(e.Griglia().Testo(2, 1), "");
    EXPECT_EQ(e.Griglia().Testo(1, 1), "O");
}

TEST_F(StringWindows, EveryByteSurvivesTheInPlaceEditor) {
    progetto::ui::DocumentoQt documento(p);
    frmVariabile f(t, documento.Documento(), {1, 0, "", true});
    Scegli(f, "STR", "1");
    frmEditStringhe e(f.Modello(), documento.Documento());
    e.show();
    std::string tutti;
    for (int b = 1; b < 256; ++b) tutti += char(b);
    tutti += '\0';
    e.Griglia().ImpostaTesto(1, 1, tutti);
    Cella(e, 1, 1);
    e.AzioneCellaGriglia(0);
    auto* box = e.findChild<QLineEdit*>("txtGriglia");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(AByte(box->text()), tutti);
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(e.Griglia().Testo(1, 1), tutti);
    EXPECT_EQ(AByte(e.Vista()->model()->index(0, 1).data().toString()), tutti);
}

TEST_F(StringWindows, CyrillicKeyboardStoresTerminalCodes) {
    p.Dati.setCaratteri = "1";
    comune::Comune().TipoTastiera = 1;
    progetto::ui::DocumentoQt documento(p);
    frmVariabile f(t, documento.Documento(), {1, 0, "", true});
    Scegli(f, "BIT_STR", "20");
    frmEditStringhe e(f.Modello(), documento.Documento());
    e.show();
    EXPECT_EQ(f.Modello().Valori().massimo, "15");
    ASSERT_EQ(e.Vista()->model()->rowCount(), 16);
    ASSERT_EQ(e.Vista()->model()->columnCount(), 5);
    Cella(e, 1, 4);
    QTest::keyClick(e.Vista(), Qt::Key_A);
    auto* box = e.findChild<QLineEdit*>("txtGriglia");
    ASSERT_NE(box, nullptr);
    // The box shows the letter the terminal draws for the code stored.
    EXPECT_EQ(box->text(), QString::fromUtf8("Б"));
    QTest::keyClicks(box, "b");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(e.Griglia().Testo(1, 4), "\xA0\xB4");
    EXPECT_EQ(e.Vista()->model()->index(0, 4).data().toString(), QString::fromUtf8("Бг"));
    const auto* a = e.Anteprima();
    ASSERT_EQ(a->Glifi().size(), 2u);
    EXPECT_EQ(a->Glifi()[0].striscia, grafico::StrisciaGlifi::Cirillica);
    e.Comando("Esci");
    EXPECT_EQ(p.Lingue[2].VarBitStringhe.back().Vero[1], "\xA0\xB4");
}

// A Cyrillic project's texts are the terminal's codes: the grid and the box show them as the letters
// the terminal draws (С, Т, О are its Latin C, T, O), what is already there is never converted again, and Cyrillic typed on the system's own
// keyboard goes in as the terminal's codes.
TEST_F(StringWindows, CyrillicTextsShowAndComeBackAsTheTerminalsCodes) {
    p.Dati.setCaratteri = "1";
    comune::Comune().TipoTastiera = 1;
    progetto::ui::DocumentoQt documento(p);
    frmVariabile f(t, documento.Documento(), {1, 0, "", true});
    Scegli(f, "STR", "1");
    frmEditStringhe e(f.Modello(), documento.Documento());
    e.show();
    const std::string stop = "CTO\xA8";  // СТОП: three letters shared with the Latin set, then П
    e.Griglia().ImpostaTesto(1, 1, stop);
    e.Vista()->model()->dataChanged(e.Vista()->model()->index(0, 1), e.Vista()->model()->index(0, 1));
    EXPECT_EQ(e.Vista()->model()->index(0, 1).data().toString(), QString::fromUtf8("CTOП"));
    Cella(e, 1, 1);
    e.AzioneCellaGriglia(0);
    auto* box = e.findChild<QLineEdit*>("txtGriglia");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), QString::fromUtf8("CTOП"));
    // Under the Cyrillic keyboard "A" adds Б and leaves С, Т, О as they were.
    box->end(false);
    QTest::keyClicks(box, "A");
    EXPECT_EQ(e.Griglia().Testo(1, 1), stop + "\xA0");
    const auto* a = e.Anteprima();
    ASSERT_EQ(a->Glifi().size(), 5u);
    EXPECT_EQ(a->Glifi()[3].x, 5 * 0xA8);
    // A Cyrillic letter from the system keyboard under the standard keyboard: Д is 224, Ж 163.
    int avvisi = 0;  // the choice is the program's: the main window is told
    comune::AscoltatoreTipoTastiera() = [&avvisi] { ++avvisi; };
    e.findChild<QRadioButton*>("optTastiera_0")->click();
    comune::AscoltatoreTipoTastiera() = nullptr;
    EXPECT_EQ(avvisi, 1);
    for (const char* lettera : {"Д", "ж"}) {
        // What a Cyrillic system keyboard sends: no Latin key code, the letter as the text.
        QKeyEvent tasto(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8(lettera));
        QApplication::sendEvent(box, &tasto);
    }
    EXPECT_EQ(e.Griglia().Testo(1, 1), stop + "\xA0\xE0\xB6");
    QTest::keyClick(box, Qt::Key_Return);
    e.Comando("Esci");
    EXPECT_EQ(p.Lingue[1].VarStringhe.back().Stringhe[1], stop + "\xA0\xE0\xB6");
}

class TabellaStringhe : public FinestreStringhe {
protected:
    progetto::ProfiloTerminale profilo;
    void SetUp() override {
        FinestreStringhe::SetUp();
        profilo.Display = "TEXT", profilo.N_cols = 4, profilo.N_rows = 1;
        for (int l = 1; l <= 2; ++l) {
            auto& celle = p.Lingue[size_t(l)].Pagine[1].Celle;
            celle.assign(5, progetto::Cella{"", {}});
            celle[1].Carattere = "H", celle[2].Carattere = "i";
        }
        p.Flag.LinguaCorrente = 2;
    }
};

using StringTableWindow = TabellaStringhe;

TEST_F(StringTableWindow, ExportImportAndTheQuestionOnLeaving) {
    progetto::ui::DocumentoQt documento(p);
    auto* f = ApriTabellaStringhe(nullptr, documento.Documento(), profilo);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), "Texts Project Management : English");
    EXPECT_EQ(f->findChild<QLabel*>("lblLingua")->text(), "ENGLISH");
    ASSERT_EQ(f->Righe(), (std::vector<std::string>{std::string("Hi\0\0", 4)}));
    // Typing never opens the editor here; F5 goes to the first row.
    QTest::keyClick(f->Vista(), Qt::Key_A);
    EXPECT_EQ(f->findChild<QLineEdit*>("txtGriglia"), nullptr);
    // The keyboard chosen here is the program's: the main window is told.
    int avvisi = 0;
    comune::AscoltatoreTipoTastiera() = [&avvisi] { ++avvisi; };
    for (const char* n : {"optTastiera_1", "optTastiera_0"}) f->findChild<QRadioButton*>(n)->click();
    comune::AscoltatoreTipoTastiera() = nullptr;
    EXPECT_EQ(avvisi, 2);

    const auto csv = dir / "tabella.csv";
    frmTabellaStringhe::RispostaFile() = [&](bool) { return csv.string(); };
    f->Comando("Esporta");
    EXPECT_EQ(test::ReadFileBytes(csv), std::string("\"Hi\0\0\"\r\n", 8));
    EXPECT_EQ(messaggi.Numeri().back(), 249);
    EXPECT_FALSE(f->TabellaModificata());

    test::WriteFileBytes(csv, "\"Ok\"\n\"extra\"\n");
    QTest::keyClick(f->Vista(), Qt::Key_F4);  // the key marks the import too
    EXPECT_EQ(f->Righe()[0], "Ok");
    EXPECT_EQ(messaggi.Numeri().back(), 249);
    EXPECT_EQ(messaggi.messaggi.back().titolo, comune::TestoLingua(247));  // the export's title, "Import" unused
    EXPECT_TRUE(f->TabellaModificata());
    EXPECT_EQ(platform::GetSetting("Generale", "PathImpExp", ""), dir.path().string());
    messaggi.risposte = {platform::Risposta::No};
    f->Comando("Esci");
    EXPECT_EQ(messaggi.Numeri().back(), 287);
    ASSERT_TRUE(f->isVisible());
    EXPECT_EQ(p.Lingue[2].Pagine[1].Celle[1].Carattere, "H");  // nothing written before Apply

    // A quoted line that would lose its last character, named in the message.
    test::WriteFileBytes(csv, "\"Bad\r\n");
    f->Comando("Importa");
    EXPECT_EQ(messaggi.messaggi.back().testo,
              std::string(comune::TestoLingua(9637)) + " (" + std::string(comune::TestoLingua(9472)) + " 1)");
    EXPECT_EQ(f->Righe()[0], "Ok");
    // A row longer than the page row it would fill, named in the message.
    test::WriteFileBytes(csv, "\"Longer\"\r\n");
    f->Comando("Importa");
    const std::string& testo = messaggi.messaggi.back().testo;
    EXPECT_NE(testo.find(comune::TestoLingua(9784)), std::string::npos) << testo;
    EXPECT_NE(testo.find(std::string(comune::TestoLingua(9472)) + " 1"), std::string::npos) << testo;
    EXPECT_EQ(f->Righe()[0], "Ok");
    test::WriteFileBytes(csv, "\"Ok\"\r\n");
    f->Comando("Importa");

    messaggi.risposte = {platform::Risposta::Yes};
    f->Comando("Applica");
    EXPECT_EQ(messaggi.messaggi.back().titolo, comune::TestoLingua(288));  // "File Saving"
    EXPECT_EQ(p.Lingue[2].Pagine[1].Celle[1].Carattere, "O");
    EXPECT_EQ(p.Lingue[2].Pagine[1].Celle[3].Carattere, " ");
    EXPECT_EQ(p.Lingue[1].Pagine[1].Celle[1].Carattere, "H");
    EXPECT_TRUE(documento.Documento().Modificato());
    EXPECT_FALSE(f->TabellaModificata());
    const size_t prima = messaggi.messaggi.size();
    f->Comando("Esci");
    EXPECT_EQ(messaggi.messaggi.size(), prima);  // applied: no question
    ATTENDI_VERO(TabellaStringheAperta() == nullptr);
}

// Opened in the Italian or the Polish interface, the table shows both columns whole, headings too.
TEST_F(StringTableWindow, OpensWithEveryColumnWhole) {
    progetto::ui::DocumentoQt documento(p);
    for (int lingua : {0, 20000}) {
        comune::ImpostaOffsetLingua(lingua);
        auto* f = ApriTabellaStringhe(nullptr, documento.Documento(), profilo);
        ASSERT_NE(f, nullptr);
        QApplication::processEvents();
        const QStringList tagliate = test::ColonneTagliate(*f->Vista());
        EXPECT_TRUE(tagliate.isEmpty()) << lingua << ": " << tagliate.join("; ").toStdString();
        f->Comando("Esci");
        ATTENDI_VERO(TabellaStringheAperta() == nullptr);
    }
}

// Apply with no edit, and a CSV exported and imported again unchanged, write back nothing: the reverse
// mark of a cell stays and the project is not modified.
TEST_F(StringTableWindow, WhatWasNotEditedIsWrittenBackUnchanged) {
    p.Lingue[2].Pagine[1].Celle[1].Carattere = "HR";
    const auto prima = p.Lingue;
    progetto::ui::DocumentoQt documento(p);
    auto* f = ApriTabellaStringhe(nullptr, documento.Documento(), profilo);
    ASSERT_NE(f, nullptr);
    messaggi.risposte = {platform::Risposta::Yes};
    f->Comando("Applica");
    EXPECT_EQ(p.Lingue, prima);
    EXPECT_FALSE(documento.Documento().Modificato());

    const auto csv = dir / "tabella.csv";
    frmTabellaStringhe::RispostaFile() = [&](bool) { return csv.string(); };
    f->Comando("Esporta");
    f->Comando("Importa");
    messaggi.risposte = {platform::Risposta::Yes};
    f->Comando("Applica");
    EXPECT_EQ(p.Lingue, prima);
    EXPECT_FALSE(documento.Documento().Modificato());
    f->Comando("Esci");
    ATTENDI_VERO(TabellaStringheAperta() == nullptr);
}

// A row typed in place is held to what its object can show, as a row read from a CSV file is: one
// longer than its page row is not applied (its characters past the row would be lost without a
// word), the message names it, and no text changes until it fits.
TEST_F(StringTableWindow, ARowTypedLongerThanItsObjectIsNotApplied) {
    progetto::ui::DocumentoQt documento(p);
    auto* f = ApriTabellaStringhe(nullptr, documento.Documento(), profilo);
    ASSERT_NE(f, nullptr);
    const auto scrivi = [f](const QString& testo) {
        f->Vista()->edit(f->Vista()->model()->index(0, 1));
        auto* box = f->findChild<QLineEdit*>("txtGriglia");
        ASSERT_NE(box, nullptr);
        box->setText(testo);
        QTest::keyClick(box, Qt::Key_Return);
        QApplication::processEvents();
    };
    scrivi("Longer");
    ASSERT_EQ(f->Righe()[0], "Longer");
    const auto prima = p.Lingue;
    messaggi.risposte = {platform::Risposta::Yes};
    f->Comando("Applica");
    const std::string& testo = messaggi.messaggi.back().testo;
    EXPECT_NE(testo.find(comune::TestoLingua(9172)), std::string::npos) << testo;
    EXPECT_NE(testo.find(std::string(comune::TestoLingua(9472)) + " 1"), std::string::npos) << testo;
    EXPECT_TRUE(p.Lingue == prima);
    EXPECT_FALSE(documento.Documento().Modificato());
    EXPECT_EQ(f->Righe()[0], "Longer");  // the edit stays, to be put right

    scrivi("Long");
    messaggi.risposte = {platform::Risposta::Yes};
    f->Comando("Applica");
    EXPECT_EQ(p.Lingue[2].Pagine[1].Celle[4].Carattere, "g");
    EXPECT_TRUE(documento.Documento().Modificato());
    f->Comando("Esci");
    ATTENDI_VERO(TabellaStringheAperta() == nullptr);
}

// Both file dialogs carry the title "File Saving".
TEST_F(StringTableWindow, FileDialogsCarryTheSavingTitle) {
    progetto::ui::DocumentoQt documento(p);
    auto* f = ApriTabellaStringhe(nullptr, documento.Documento(), profilo);
    ASSERT_NE(f, nullptr);
    for (const auto& [comando, titolo] : {std::pair{"Importa", 288}, std::pair{"Esporta", 288}}) {
        SCOPED_TRACE(comando);
        QString visto;
        test::AllaProssimaModale([&visto](QWidget* w) {
            visto = w->windowTitle();
            static_cast<QDialog*>(w)->reject();
        });
        f->Comando(comando);
        EXPECT_EQ(visto.toStdString(), comune::TestoLingua(titolo));
    }
    messaggi.risposte = {platform::Risposta::Yes};
    f->close();
    ATTENDI_VERO(TabellaStringheAperta() == nullptr);
}

// The window opens on its texts: the grid's keys work at once, and Enter or Space does not open the
// special-character picker of the button that came first.
TEST_F(StringTableWindow, OpensWithTheFocusOnTheTexts) {
    progetto::ui::DocumentoQt documento(p);
    auto* f = ApriTabellaStringhe(nullptr, documento.Documento(), profilo);
    ASSERT_NE(f, nullptr);
    QApplication::processEvents();
    EXPECT_EQ(f->focusWidget(), f->Vista()) << (f->focusWidget() ? f->focusWidget()->objectName().toStdString() : "none");
    messaggi.risposte = {platform::Risposta::Yes};
    f->close();
    ATTENDI_VERO(TabellaStringheAperta() == nullptr);
}

// A file the import cannot take changes no row and says why: one in Unicode or with a quote left open
// with its own message, one that cannot be read with the platform's number for the reason given (a
// folder, a file past the bound); an empty file changes nothing and is done.
TEST_F(StringTableWindow, HostileFilesChangeNoRowAndSayWhy) {
    progetto::ui::DocumentoQt documento(p);
    auto* f = ApriTabellaStringhe(nullptr, documento.Documento(), profilo);
    ASSERT_NE(f, nullptr);
    const auto enorme = dir / "enorme.csv";
    test::WriteFileBytes(enorme, "\"Ok\"\r\n");
    std::filesystem::resize_file(enorme, (std::uintmax_t(32) << 20) + 1);
    const auto errore = [](int n) { return ">>>  Error " + std::to_string(n) + "  <<<"; };
    struct Caso {
        std::string nome, bytes, inizio;
    } casi[] = {
        {"utf8.csv", "\xEF\xBB\xBF\"Ok\"\r\n", std::string(comune::TestoLingua(9579))},
        {"utf16.csv", std::string("\xFF\xFE\"\0O\0k\0\"\0\r\0\n\0", 14), std::string(comune::TestoLingua(9579))},
        {"aperta.csv", "\"Ok\r\n", std::string(comune::TestoLingua(9637))},
        {"enorme.csv", "", errore(EFBIG)},
        {"cartella", "", errore(EISDIR)},
        {"assente.csv", "", errore(ENOENT)},
        {"vuota.csv", "", std::string(comune::TestoLingua(249))},
        // A line of 10 MB; two quoted columns, one text to the import, longer than the row's cells.
        {"lunga.csv", "\"" + std::string(10 << 20, 'x') + "\"\r\n", std::string(comune::TestoLingua(9784))},
        {"colonne.csv", "\"1\";\"Hi\"\r\n", std::string(comune::TestoLingua(9784))},
    };
    std::filesystem::create_directory(dir / "cartella");
    test::WriteFileBytes(dir / "vuota.csv", "");
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        if (!c.bytes.empty()) test::WriteFileBytes(dir / c.nome, c.bytes);
        frmTabellaStringhe::RispostaFile() = [&](bool) { return (dir / c.nome).string(); };
        f->Comando("Importa");
        ASSERT_FALSE(messaggi.messaggi.empty());
        EXPECT_EQ(messaggi.messaggi.back().testo.rfind(c.inizio, 0), 0u) << messaggi.messaggi.back().testo;
        EXPECT_EQ(f->Righe(), (std::vector<std::string>{std::string("Hi\0\0", 4)}));
    }
    messaggi.risposte = {platform::Risposta::Yes};
    f->Comando("Esci");
    ATTENDI_VERO(TabellaStringheAperta() == nullptr);
    EXPECT_FALSE(documento.Documento().Modificato());
}

// The box for a file the import cannot open keeps its first line and says why in the interface
// language: an Italian or Polish user meets no English reason in it (a folder stands for a file that
// cannot be read, and so does one without read permission where the test is not run as root).
TEST_F(StringTableWindow, AFileThatCannotBeReadIsToldInTheInterfaceLanguage) {
    const test::AllaFine italiano([] { comune::ImpostaOffsetLingua(0); });
    std::filesystem::create_directory(dir / "cartella.csv");
    test::WriteFileBytes(dir / "chiuso.csv", "\"Ok\"\r\n");
    std::filesystem::permissions(dir / "chiuso.csv", std::filesystem::perms::none);
    struct Caso {
        const char* nome;
        int numero;
    };
    std::vector<Caso> casi = {{"assente.csv", ENOENT}, {"cartella.csv", EISDIR}};
    if (::geteuid() != 0) casi.push_back({"chiuso.csv", EACCES});
    for (const int lingua : {0, 10000, 20000}) {
        comune::ImpostaOffsetLingua(lingua);
        progetto::ui::DocumentoQt documento(p);
        auto* f = ApriTabellaStringhe(nullptr, documento.Documento(), profilo);
        ASSERT_NE(f, nullptr);
        for (const Caso& c : casi) {
            SCOPED_TRACE(std::to_string(lingua) + " " + c.nome);
            const std::filesystem::path file = dir / c.nome;
            frmTabellaStringhe::RispostaFile() = [&](bool) { return file.string(); };
            messaggi.messaggi.clear();
            f->Comando("Importa");
            ASSERT_EQ(messaggi.messaggi.size(), 1u);
            const std::string& testo = messaggi.messaggi[0].testo;
            EXPECT_EQ(testo, ">>>  Error " + std::to_string(c.numero) + "  <<<\r\n" + comune::RagioneFile(file, c.numero) + "!");
            EXPECT_EQ(messaggi.messaggi[0].stile, static_cast<int>(platform::Stile::Critical));
            if (lingua == 10000) continue;
            comune::ImpostaOffsetLingua(10000);
            const std::string inglese = comune::RagioneErrno(c.numero);
            comune::ImpostaOffsetLingua(lingua);
            EXPECT_EQ(testo.find(inglese), std::string::npos) << testo;
            EXPECT_EQ(testo.find(std::strerror(c.numero)), std::string::npos) << testo;
            EXPECT_EQ(testo.find("cannot be"), std::string::npos) << testo;
        }
        EXPECT_EQ(f->Righe(), (std::vector<std::string>{std::string("Hi\0\0", 4)}));
        messaggi.risposte = {platform::Risposta::Yes};
        f->Comando("Esci");
        ATTENDI_VERO(TabellaStringheAperta() == nullptr);
    }
}

// A Cyrillic language's table exported and imported again unedited writes back nothing, though code
// page 1251 gives neither the question mark nor the Cyrillic keyboard's digits back: the saved project
// stays byte for byte what it was.
TEST_F(StringTableWindow, CyrillicTableExportedAndImportedSavesTheSameProject) {
    p.Lingue[2].Nome = "Russo";
    auto& celle = p.Lingue[2].Pagine[1].Celle;
    celle[1].Carattere = "?", celle[2].Carattere = "\xEF", celle[3].Carattere = "A";
    const std::string salvato = progetto::ScriviProgetto(p, profilo);
    progetto::ui::DocumentoQt documento(p);
    auto* f = ApriTabellaStringhe(nullptr, documento.Documento(), profilo);
    ASSERT_NE(f, nullptr);
    const auto csv = dir / "russo.csv";
    frmTabellaStringhe::RispostaFile() = [&](bool) { return csv.string(); };
    f->Comando("Esporta");
    EXPECT_EQ(test::ReadFileBytes(csv).substr(0, 2), "\"?");
    f->Comando("Importa");
    EXPECT_EQ(f->Righe(), (std::vector<std::string>{std::string("?\xEF" "A\0", 4)}));
    messaggi.risposte = {platform::Risposta::Yes};
    f->Comando("Applica");
    EXPECT_FALSE(documento.Documento().Modificato());
    EXPECT_EQ(progetto::ScriviProgetto(p, profilo), salvato);
    f->Comando("Esci");
    ATTENDI_VERO(TabellaStringheAperta() == nullptr);
}

TEST_F(StringTableWindow, CancelledImportStillAsksAndTheCloseBoxAsksToo) {
    progetto::ui::DocumentoQt documento(p);
    auto* f = ApriTabellaStringhe(nullptr, documento.Documento(), profilo);
    frmTabellaStringhe::RispostaFile() = [](bool) { return std::string(); };
    f->Comando("Importa");
    EXPECT_TRUE(messaggi.messaggi.empty());
    EXPECT_TRUE(f->TabellaModificata());
    messaggi.risposte = {platform::Risposta::No};
    f->close();
    EXPECT_TRUE(f->isVisible());
    messaggi.risposte = {platform::Risposta::Yes};
    f->close();
    ATTENDI_VERO(TabellaStringheAperta() == nullptr);
}


// Keys typed into the open in-place editor are its own: the function keys that move the rows, export,
// import or apply from the grid run nothing while a cell is being edited, and the edit goes on.
TEST_F(StringWindows, TheOpenEditorKeepsTheWindowsKeys) {
    progetto::ui::DocumentoQt documento(p);
    frmVariabile f(t, documento.Documento(), {1, 0, "", true});
    Scegli(f, "STR", "3");
    frmEditStringhe e(f.Modello(), documento.Documento());
    e.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&e));
    Cella(e, 2, 1);
    QTest::keyClick(e.Vista(), Qt::Key_O);
    auto* box = e.findChild<QLineEdit*>("txtGriglia");
    ASSERT_NE(box, nullptr);
    for (const Qt::Key k : {Qt::Key_F3, Qt::Key_F4, Qt::Key_F5, Qt::Key_F6, Qt::Key_PageUp, Qt::Key_PageDown}) {
        QTest::keyClick(box, k);
        EXPECT_EQ(e.Vista()->currentIndex().row(), 1) << k;
    }
    QTest::keyClicks(box, "k");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(e.Griglia().Testo(2, 1), "Ok");
    EXPECT_EQ(e.Vista()->currentIndex().row(), 1);
    EXPECT_TRUE(e.isVisible());
}

TEST_F(StringTableWindow, TheOpenEditorKeepsTheWindowsKeys) {
    progetto::ui::DocumentoQt documento(p);
    auto* f = ApriTabellaStringhe(nullptr, documento.Documento(), profilo);
    ASSERT_NE(f, nullptr);
    f->Vista()->edit(f->Vista()->model()->index(0, 1));
    auto* box = f->findChild<QLineEdit*>("txtGriglia");
    ASSERT_NE(box, nullptr);
    int dialoghi = 0;
    frmTabellaStringhe::RispostaFile() = [&](bool) {
        ++dialoghi;
        return std::string();
    };
    for (const Qt::Key k : {Qt::Key_F2, Qt::Key_F3, Qt::Key_F4, Qt::Key_F5, Qt::Key_F6}) QTest::keyClick(box, k);
    EXPECT_EQ(dialoghi, 0);
    EXPECT_TRUE(messaggi.messaggi.empty()) << messaggi.messaggi.front().testo;
    EXPECT_FALSE(f->TabellaModificata());
    EXPECT_TRUE(box->isVisible());
    // Closed, the same key runs its command again.
    QTest::keyClick(box, Qt::Key_Return);
    QApplication::processEvents();
    QTest::keyClick(f->Vista(), Qt::Key_F4);
    EXPECT_EQ(dialoghi, 1);
    messaggi.risposte = {platform::Risposta::Yes};
    f->Comando("Esci");
    ATTENDI_VERO(TabellaStringheAperta() == nullptr);
}

}  // namespace
}  // namespace parvela::text::ui
