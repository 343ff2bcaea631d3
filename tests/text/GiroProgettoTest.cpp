// The text editors inside the program: what is typed in the page editor is saved, read back and
// compiled into the page image; the menus open the go-to and page options dialogs over the project.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QMenu>
#include <QTest>

#include "common/CaratteriTerminale.h"
#include "common/IdComando.h"
#include "common/StatoComune.h"
#include "compile/CompilatoreS20.h"
#include "compile/LettoreImmagine.h"
#include "compile/build/Compilazione.h"
#include "platform/HiResTimer.h"
#include "platform/MessageSink.h"
#include "project/ui/DocumentoQt.h"
#include "shell/ui/FinestraEditor.h"
#include "graphic/ui/frmCaratteriSpeciali.h"
#include "support/Attesa.h"
#include "support/BancoPrincipale.h"
#include "support/Modali.h"
#include "support/TempFolder.h"
#include "text/ui/DialoghiTesto.h"
#include "text/ui/FinestraTesto.h"
#include "text/ui/frmGoPage.h"
#include "text/ui/frmOpzioniPagina.h"
#include "text/ui/frmVariabiliPagina.h"

namespace parvela::text::ui {
namespace {

namespace fs = std::filesystem;
namespace pg = parvela::progetto;

// A WORD variable of `cifre` digits from cell `inizio` of a page, as the variable editor places it.
void VariabileParola(pg::Pagina& pagina, int inizio, int cifre) {
    for (int x = inizio; x < inizio + cifre; ++x) {
        auto& c = pagina.Celle[size_t(x)];
        c.Carattere = "VR";
        auto& v = c.Var.Modifica();
        v.inizioVariabile = inizio, v.tipoVar = "WORD", v.cifreVar = cifre, v.idVariabile = "1";
    }
}

class GiroProgetto : public ::testing::Test {
protected:
    void SetUp() override {
        compile::ResetCompilazione();
        test::CopiaCartellaProgramma(cartella.path());
        fs::create_directories(cartella / "Progetti");
        test::PreparaStatoProgramma(cartella.path(), 10000);
        platform::HiResTimer::Instance().SetScale(50);
        test::ApriFinestraPrincipale(main, cartella.path());
        compile::Compilazione().cartellaStrumenti = PARVELA_BIN_DIR;
        test::NuovoProgettoDelModello(*main, "NUE_780", "giro");  // text 40 x 8
        ASSERT_EQ(catalogo::Terminale().ConfigurazioneTerminale.N_cols, 40);
    }
    void TearDown() override {
        delete VaiAAperto();
        delete OpzioniAperte();
        StatoEditoriTesto().EditorAllarmiAttivo = 0;  // shared by the tests of this program
        test::RipristinaStatoProgramma(main);
        platform::HiResTimer::Instance().Reset();
        compile::ResetCompilazione();
    }
    FinestraTesto* Pagine() {
        main->MostraFinestra("frmDisplayText", true);
        auto* f = main->Editor("frmDisplayText");
        return f ? dynamic_cast<FinestraTesto*>(f->widget()) : nullptr;
    }
    // The picker the right button opens over cell 5 of the page editor, once its menu has closed;
    // null when it does not come up.
    QPointer<grafico::ui::frmCaratteriSpeciali> ApriPicker() {
        FinestraTesto* f = Pagine();
        if (!f) return nullptr;
        GrigliaTesto* g = f->Griglia();
        QTest::mouseClick(g, Qt::LeftButton, {}, g->RettangoloCella(5).center());
        QTest::mouseClick(g, Qt::RightButton, {}, g->RettangoloCella(5).center());
        if (!test::Attendi([] { return QApplication::activePopupWidget() != nullptr; })) return nullptr;
        QApplication::activePopupWidget()->close();
        test::Attendi([] { return grafico::ui::PickerAperto() != nullptr; });
        return grafico::ui::PickerAperto();
    }
    // Compiles the open project and reads every page's bytes back from pages.s20, by page number;
    // empty when the build fails.
    std::map<int, std::string> BytePagine() {
        if (compile::GestioneCompilazione(parvela::progetto::DocumentoAperto()) != -1) {
            ADD_FAILURE() << (messaggi.messaggi.empty() ? "" : messaggi.messaggi.back().testo);
            return {};
        }
        const lettore::Memoria m = lettore::CaricaS20(test::ReadFileBytes(cartella / "pages.s20"));
        if (!m.errori.empty()) ADD_FAILURE() << m.errori.front();
        std::map<int, std::string> pagine;
        for (const auto& e : compile::Compilato().elementi) {
            if (e.tipo != compile::TipoElemento::Pagina) continue;
            std::string& byte = pagine[e.numero];
            for (std::uint32_t a = e.indirizzo; a < e.indirizzo + e.byte.size(); ++a) {
                const auto it = m.byte.find(a);
                if (it == m.byte.end()) {
                    ADD_FAILURE() << std::hex << a;
                    return {};
                }
                byte += char(it->second);
            }
        }
        return pagine;
    }
    // The open project saved under the given name in the projects folder, through Save and its dialog.
    fs::path SalvaCome(const std::string& nome) {
        const fs::path file = cartella / "Progetti" / nome;
        test::AllaProssimaModale([&](QWidget* w) { test::ScegliFile(w, file); });
        main->Azione("mnuSalva")->trigger();
        return file;
    }
    std::string Riga(int lingua, int pagina, int da, int quante) {
        std::string s;
        const auto& celle = pg::Progetto().Lingue[size_t(lingua)].Pagine[size_t(pagina)].Celle;
        for (int i = da; i < da + quante && i < int(celle.size()); ++i) s += celle[size_t(i)].Carattere;
        return s;
    }

    test::TempFolder cartella;
    platform::RecordingMessageSink messaggi;
    std::unique_ptr<shell::ui::MDIMain> main;
};

using ProjectRoundTrip = GiroProgetto;

TEST_F(ProjectRoundTrip, TypedTextIsSavedReadBackAndCompiledIntoThePage) {
    FinestraTesto* f = Pagine();
    ASSERT_NE(f, nullptr);
    const fs::path file = SalvaCome("giro.vrl");
    ASSERT_FALSE(main->Documento().Documento().Modificato());

    f->Griglia()->setFocus();
    StatoEditoriTesto().CellaCorrente = 42;  // row 1, column 1
    QTest::keyClicks(f->Griglia(), "Forno 3");
    EXPECT_TRUE(main->Documento().Documento().Modificato());
    main->Azione("mnuSalva")->trigger();
    EXPECT_FALSE(main->Documento().Documento().Modificato());

    pg::Progetto().Lingue[1].Pagine[1].Celle[42].Carattere = "x";  // nothing of this survives the reopening
    ASSERT_TRUE(main->caricaProgetto(file.string()));
    EXPECT_EQ(Riga(1, 1, 42, 7), "Forno 3");

    const std::string byte = BytePagine()[1];
    ASSERT_FALSE(byte.empty());
    // The page's 320 cells, row by row, as the terminal shows them.
    const size_t at = byte.find("Forno 3");
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(byte.find("Forno 3", at + 1), std::string::npos);
    EXPECT_EQ(byte.substr(at - 41, 41), std::string(41, ' '));
}

// Names and texts typed with blanks at their end, in the dialogs that store them, are kept as the
// file gives them back: the save after the reopen is the save before it, and the model holds it.
TEST_F(ProjectRoundTrip, TypedNamesEndingInBlanksSaveAsTheyReadBack) {
    ASSERT_NE(Pagine(), nullptr);
    auto& documento = main->Documento().Documento();
    const char* info[] = {"txtAzienda", "txtStabilimento", "txtProgetto", "txtVersione", "txtAutore", "txtNote"};
    test::AllaProssimaModale([&](QWidget* w) {
        for (const char* n : info) w->findChild<QLineEdit*>(n)->setText(QString(" ") + (n + 3) + "  ");
        w->findChild<QPushButton*>("cmdOK")->click();
    });
    main->Azione("mnuInfoProgetto")->trigger();
    const auto casella = [](const char* testo) {
        test::AllaProssimaModale([testo](QWidget* w) {
            w->findChild<QLineEdit*>("txtInput")->setText(testo);
            qobject_cast<QDialog*>(w)->accept();
        });
    };
    casella("Polski ");
    main->Azione("mnuInsLingua")->trigger();
    ASSERT_EQ(pg::Ub(pg::Progetto().Lingue), 2);
    EXPECT_EQ(pg::Progetto().Lingue[2].Nome, "Polski");
    documento.ImpostaLingua(1);
    casella("Italiano   ");
    main->Azione("mnuRinominaLingua")->trigger();
    // Blanks only are no name: the language keeps its own.
    casella("   ");
    main->Azione("mnuRinominaLingua")->trigger();
    EXPECT_EQ(pg::Progetto().Lingue[1].Nome, "Italiano");

    const auto opzioni = [&](const char* nome) {
        main->Azione("mnuOptPagina")->trigger();
        QPointer<frmOpzioniPagina> o = OpzioniAperte();
        ASSERT_TRUE(o);
        o->txtPagina->setText(nome);
        o->cmdOpzioni[0]->click();
        ATTENDI_VERO(!OpzioniAperte());  // closed, it goes at the next turn of the loop
    };
    opzioni("Ricette ");
    main->MostraFinestra("frmAllarmiText", true);
    main->findChild<QMdiArea*>()->setActiveSubWindow(main->Editor("frmAllarmiText"));
    ASSERT_EQ(StatoEditoriTesto().EditorAllarmiAttivo, 1);
    opzioni(" Caldaia  ");
    const auto& l1 = pg::Progetto().Lingue[1];
    EXPECT_EQ(l1.Pagine[1].Nome, "Ricette");
    EXPECT_EQ(l1.AllarmiTesto[1].NomeVar, " Caldaia");  // the blanks that open a value stay in the file
    EXPECT_EQ(main->findChild<QComboBox*>("cmbAllarme")->itemText(0), " Caldaia");

    const fs::path file = SalvaCome("nomi.vrl");
    ASSERT_FALSE(documento.Modificato());
    const std::string primo = test::ReadFileBytes(file);
    ASSERT_TRUE(main->caricaProgetto(file.string()));
    const auto& letto = pg::Progetto().Lingue;
    EXPECT_EQ(letto[1].Nome, "Italiano");
    EXPECT_EQ(letto[2].Nome, "Polski");
    EXPECT_EQ(letto[1].Pagine[1].Nome, "Ricette");
    EXPECT_EQ(letto[1].AllarmiTesto[1].NomeVar, " Caldaia");
    const pg::DatiProgetto& d = pg::Progetto().Dati;
    const std::string* testi[] = {&d.InfoAzienda, &d.InfoStabilimento, &d.InfoProgetto, &d.InfoVersione, &d.InfoAutore, &d.InfoNote};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(*testi[i], std::string(" ") + (info[i] + 3)) << info[i];
    fs::remove(file);
    main->Azione("mnuSalva")->trigger();
    EXPECT_EQ(test::ReadFileBytes(file), primo);
}

// A whole page copied before a language is deleted pastes each remaining language's own texts, not
// those of the language that had its number.
TEST_F(ProjectRoundTrip, ACopiedPageLeavesTheTextsOfADeletedLanguageBehind) {
    ASSERT_NE(Pagine(), nullptr);
    auto& documento = main->Documento().Documento();
    for (const char* nome : {"Due", "Tre"}) {
        test::AllaProssimaModale([nome](QWidget* w) {
            w->findChild<QLineEdit*>("txtInput")->setText(nome);
            qobject_cast<QDialog*>(w)->accept();
        });
        main->Azione("mnuInsLingua")->trigger();
    }
    ASSERT_EQ(pg::Ub(pg::Progetto().Lingue), 3);
    documento.Esegui([](pg::ModelloProgetto& p) {
        for (int l = 1; l <= 3; ++l) p.Lingue[size_t(l)].Pagine[1].Celle[42].Carattere = std::string(1, char('0' + l));
    });
    documento.ImpostaLingua(1);
    documento.ImpostaPagina(1);
    main->Azione("mnuCopiaPagina")->trigger();
    main->Azione("mnuAddPage")->trigger();
    documento.ImpostaLingua(2);
    messaggi.risposte = {platform::Risposta::Yes};
    main->Azione("mnuEliminaLingua")->trigger();
    ASSERT_EQ(pg::Ub(pg::Progetto().Lingue), 2);
    documento.ImpostaPagina(2);
    main->Azione("mnuIncollaPagina")->trigger();
    EXPECT_EQ(Riga(1, 2, 42, 1), "1");
    EXPECT_EQ(Riga(2, 2, 42, 1), "3");
}

// A whole page copied over another, or cut and pasted back, is the same page to the terminal: its
// texts in every language, its variable, its key macros and lit LEDs compile to the original's bytes.
TEST_F(ProjectRoundTrip, APastedPageCompilesToTheBytesOfTheCopiedOne) {
    ASSERT_NE(Pagine(), nullptr);
    test::AllaProssimaModale([](QWidget* w) {
        w->findChild<QLineEdit*>("txtInput")->setText("Due");
        qobject_cast<QDialog*>(w)->accept();
    });
    main->Azione("mnuInsLingua")->trigger();
    ASSERT_EQ(pg::Ub(pg::Progetto().Lingue), 2);
    main->Azione("mnuAddPage")->trigger();
    ASSERT_EQ(pg::Ub(pg::Progetto().Lingue[1].Pagine), 2);
    auto& documento = main->Documento().Documento();
    int conLed = 0;
    documento.Esegui([&conLed](pg::ModelloProgetto& p) {
        for (int l = 1; l <= 2; ++l) {
            auto& pagina = p.Lingue[size_t(l)].Pagine[1];
            const std::string testo = l == 1 ? "Forno" : "Oven";
            for (size_t i = 0; i < testo.size(); ++i) pagina.Celle[42 + i].Carattere = std::string(1, testo[i]);
            VariabileParola(pagina, 90, 4);
        }
        auto& tasti = p.Lingue[1].Pagine[1].Pulsanti;
        for (int k = 1; k <= pg::Ub(tasti) && !conLed; ++k)
            if (tasti[size_t(k)].Led) conLed = k;
        auto& t = tasti[size_t(std::max(1, conLed))];
        t.MacroP = "MAC_PAGE", t.ParametriP[1] = "1", t.ParametriP[3] = t.ParametriR[3] = p.Dati.MainCom;
        t.LedAct = -1;
        p.Lingue[1].Pagine[2].Attributi = p.Lingue[1].Pagine[1].Attributi;
    });
    ASSERT_GT(conLed, 0) << "the model has no key with a LED";

    documento.ImpostaPagina(1);
    main->Azione("mnuCopiaPagina")->trigger();
    documento.ImpostaPagina(2);
    main->Azione("mnuIncollaPagina")->trigger();
    const std::map<int, std::string> pagine = BytePagine();
    ASSERT_EQ(pagine.size(), 2u);
    const std::string& originale = pagine.at(1);
    const std::string& copia = pagine.at(2);
    ASSERT_EQ(copia.size(), originale.size());
    ASSERT_GT(originale.size(), 22u);
    // The header's pointers lead into each page's own place; the rest is the same.
    EXPECT_EQ(copia.substr(0, 6), originale.substr(0, 6));  // option bits and LEDs
    EXPECT_EQ(copia.substr(22), originale.substr(22));

    documento.ImpostaPagina(1);
    main->Azione("mnuTagliaPagina")->trigger();
    ASSERT_EQ(Riga(2, 1, 42, 4), "    ");
    main->Azione("mnuIncollaPagina")->trigger();
    EXPECT_EQ(BytePagine(), pagine);
    EXPECT_TRUE(messaggi.messaggi.empty()) << messaggi.messaggi.front().testo;
}

// The add-many dialog stays open beside the main window: what it adds ends at the number chosen, also
// when pages were added or deleted after its list was filled.
TEST_F(ProjectRoundTrip, AddManyEndsAtTheChosenNumber) {
    ASSERT_NE(Pagine(), nullptr);
    main->Azione("mnuAggiungixPagine")->trigger();
    QPointer<frmGoPage> vai = VaiAAperto();
    ASSERT_TRUE(vai);
    ASSERT_EQ(vai->cmbPagine->itemText(4), "5");
    vai->cmbPagine->setCurrentIndex(4);
    for (int i = 0; i < 2; ++i) main->Azione("mnuAddPage")->trigger();
    ASSERT_TRUE(vai);
    ASSERT_EQ(pg::Ub(pg::Progetto().Lingue[1].Pagine), 3);
    vai->cmdGoPage[0]->click();
    EXPECT_EQ(pg::Ub(pg::Progetto().Lingue[1].Pagine), 6);  // pages 0 to 5
    EXPECT_EQ(main->findChild<QComboBox*>("cmbPagina")->count(), 6);
}

// The go-to dialog stays open beside the editors: pages renamed, inserted or deleted meanwhile show in
// its list, and OK goes to a page the list shows, never to the one that took the chosen page's number.
TEST_F(ProjectRoundTrip, TheGoToDialogFollowsThePagesChangedBesideIt) {
    ASSERT_NE(Pagine(), nullptr);
    auto& doc = main->Documento().Documento();
    for (int i = 0; i < 2; ++i) main->Azione("mnuAddPage")->trigger();
    doc.Esegui([](pg::ModelloProgetto& p) {
        for (int i = 1; i <= 3; ++i) p.Lingue[1].Pagine[size_t(i)].Nome = std::string(1, char('A' + i - 1));
    });
    const std::vector<pg::Lingua> base = doc.Modello().Lingue;
    struct Caso {
        const char* nome;
        bool sceglie;  // the user picked page 3 in the list before the change
        std::function<void()> cambia;
        int vaA;  // the page OK shows: the one chosen where it still is, else the current one
    };
    const Caso casi[] = {
        {"renamed by another window", true,
         [&] { doc.Esegui([](pg::ModelloProgetto& p) { p.Lingue[1].Pagine[3].Nome = "Z"; }); }, 3},
        {"page inserted before it", true, [&] { main->Azione("mnuInsPage")->trigger(); }, 1},
        {"page deleted before it", true,
         [&] {
             messaggi.risposte = {platform::Risposta::Yes};
             main->Azione("mnuDelPage")->trigger();
         },
         1},
        {"another page shown", false, [&] { doc.ImpostaPagina(2); }, 2},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        doc.Esegui([&](pg::ModelloProgetto& p) { p.Lingue = base; });
        doc.ImpostaPagina(1);
        main->Azione("mnuVaiPagina")->trigger();
        QPointer<frmGoPage> vai = VaiAAperto();
        ASSERT_TRUE(vai);
        if (c.sceglie) {
            vai->cmbPagine->setCurrentIndex(2);
            emit vai->cmbPagine->activated(2);
        }
        c.cambia();
        ASSERT_TRUE(vai);
        const auto& pagine = doc.Modello().Lingue[1].Pagine;
        QStringList attese, mostrate;
        for (int i = 1; i <= pg::Ub(pagine); ++i) attese << QString::fromStdString(pagine[size_t(i)].Nome);
        for (int i = 0; i < vai->cmbPagine->count(); ++i) mostrate << vai->cmbPagine->itemText(i);
        EXPECT_EQ(mostrate, attese);
        EXPECT_EQ(vai->findChild<QLabel*>("lblPagina_1")->text(), QString::number(pg::Ub(pagine)));
        vai->cmdGoPage[0]->click();
        EXPECT_EQ(doc.Modello().Flag.PaginaCorrente, c.vaA);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The go-to dialog lists the pages or alarms of the project open when it opened: opening another
// project closes it, so its choice is never applied to a project it did not list.
TEST_F(ProjectRoundTrip, OpeningAnotherProjectClosesTheGoToDialog) {
    ASSERT_NE(Pagine(), nullptr);
    const fs::path file = SalvaCome("una.vrl");
    for (int i = 0; i < 2; ++i) main->Azione("mnuAddPage")->trigger();
    ASSERT_EQ(pg::Ub(pg::Progetto().Lingue[1].Pagine), 3);
    main->Azione("mnuAggiungixPagine")->trigger();
    ASSERT_NE(VaiAAperto(), nullptr);
    VaiAAperto()->cmbPagine->setCurrentIndex(2);  // up to page 5 of this project

    messaggi.risposte = {platform::Risposta::No};  // the three pages are not saved
    ASSERT_TRUE(main->caricaProgetto(file.string()));
    ASSERT_EQ(pg::Ub(pg::Progetto().Lingue[1].Pagine), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QPointer<frmGoPage> vai = VaiAAperto();
    EXPECT_FALSE(vai);
    if (vai) vai->cmdGoPage[0]->click();
    EXPECT_EQ(pg::Ub(pg::Progetto().Lingue[1].Pagine), 1);
    EXPECT_FALSE(main->Documento().Documento().Modificato());

    // Saving keeps it open: the project is the same.
    main->Azione("mnuAggiungixPagine")->trigger();
    ASSERT_NE(VaiAAperto(), nullptr);
    main->Azione("mnuAddPage")->trigger();
    main->Azione("mnuSalva")->trigger();
    EXPECT_NE(VaiAAperto(), nullptr);
}

// A text editor the user closed is hidden, not gone: the zone and alignment commands, which go to the
// editor in front, leave the page it holds alone until it is shown again.
TEST_F(ProjectRoundTrip, ZoneCommandsLeaveAClosedEditorsPageAlone) {
    FinestraTesto* f = Pagine();
    ASSERT_NE(f, nullptr);
    const auto bianche = [this](int da) { return Riga(1, 1, da, 3).find_first_not_of(' ') == std::string::npos; };
    main->findChild<QMdiArea*>()->setActiveSubWindow(main->Editor("frmDisplayText"));
    f->Griglia()->setFocus();
    StatoEditoriTesto().CellaCorrente = 2;
    QTest::keyClicks(f->Griglia(), "ABC");
    f->Editor().Trascina(2, 4);
    main->Azione("mnuCopia")->trigger();
    f->Editor().Click(41);
    main->Editor("frmDisplayText")->close();
    ASSERT_TRUE(main->Editor("frmDisplayText")->isHidden());
    main->Azione("mnuIncolla")->trigger();
    EXPECT_TRUE(bianche(41));
    f->Editor().Trascina(2, 4);
    main->Azione("mnuTaglia")->trigger();
    main->Comando(comune::CmdAllineaDestra);
    EXPECT_EQ(Riga(1, 1, 2, 3), "ABC");

    ASSERT_EQ(Pagine(), f);
    main->findChild<QMdiArea*>()->setActiveSubWindow(main->Editor("frmDisplayText"));
    main->Azione("mnuTaglia")->trigger();
    EXPECT_TRUE(bianche(2));
}

// Closing the alarm editor, or hiding it by its window command, brings the page editor on show in front: the
// items that add, insert or delete act on pages again, as the page toolbar now on show says.
TEST_F(ProjectRoundTrip, HidingTheAlarmEditorHandsTheItemsBackToThePages) {
    ASSERT_NE(Pagine(), nullptr);
    auto* area = main->findChild<QMdiArea*>();
    const std::function<void()> nascondi[] = {[this] { main->Editor("frmAllarmiText")->close(); },
                                              [this] { main->MostraFinestra("frmAllarmiText", false); }};
    int pagine = 1;
    for (const auto& n : nascondi) {
        main->MostraFinestra("frmAllarmiText", true);
        area->setActiveSubWindow(main->Editor("frmAllarmiText"));
        ASSERT_EQ(StatoEditoriTesto().EditorAllarmiAttivo, 1);
        n();
        ASSERT_TRUE(main->Editor("frmAllarmiText")->isHidden());
        EXPECT_EQ(area->activeSubWindow(), main->Editor("frmDisplayText"));
        main->Azione("mnuAddPage")->trigger();
        EXPECT_EQ(pg::Ub(pg::Progetto().Lingue[1].Pagine), ++pagine);
        EXPECT_EQ(pg::Ub(pg::Progetto().Lingue[1].AllarmiTesto), 1);
    }
}

// The character picker stays open beside the editor that opened it: its picks type into that editor
// while it is on show, and into nothing once the user has closed it.
TEST_F(ProjectRoundTrip, APickerTypesOnlyIntoItsEditorOnShow) {
    QPointer<grafico::ui::frmCaratteriSpeciali> picker = ApriPicker();
    ASSERT_TRUE(picker);
    QTest::mouseClick(picker->findChild<QLabel*>("lblSpeciale_0"), Qt::LeftButton);  // A
    EXPECT_EQ(Riga(1, 1, 5, 1), "A");
    main->Editor("frmDisplayText")->close();
    ASSERT_TRUE(picker);
    QTest::mouseClick(picker->findChild<QLabel*>("lblSpeciale_1"), Qt::LeftButton);  // B
    EXPECT_NE(Riga(1, 1, 6, 1), "B");
    EXPECT_EQ(StatoEditoriTesto().CellaCorrente, 6);
    delete picker.data();
}

// The right button pops up the main window's one-item character menu at the mouse; once it closes,
// chosen or not, the picker opens captioned for the editor, the cursor where it was.
TEST_F(ProjectRoundTrip, TheRightButtonShowsTheCharacterMenuThenThePicker) {
    FinestraTesto* f = Pagine();
    ASSERT_NE(f, nullptr);
    GrigliaTesto* g = f->Griglia();
    for (bool scelta : {false, true}) {
        SCOPED_TRACE(scelta);
        QTest::mouseClick(g, Qt::LeftButton, {}, g->RettangoloCella(3).center());
        QTest::mouseClick(g, Qt::RightButton, {}, g->RettangoloCella(9).center());
        ATTENDI_VERO(QApplication::activePopupWidget());
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->objectName(), "mnuP");
        ASSERT_EQ(menu->actions().size(), 1);
        EXPECT_EQ(menu->actions()[0]->text(), "Special Characters");
        EXPECT_EQ(grafico::ui::PickerAperto(), nullptr);
        if (scelta) menu->actions()[0]->trigger();
        menu->close();
        ATTENDI_VERO(grafico::ui::PickerAperto());
        ATTENDI_UGUALE(grafico::ui::PickerAperto()->windowTitle(), "Special Characters - Page");
        EXPECT_EQ(StatoEditoriTesto().CellaCorrente, 3);
        QTest::mouseClick(grafico::ui::PickerAperto()->findChild<QLabel*>("lblSpeciale_2"), Qt::LeftButton);  // C
        EXPECT_EQ(Riga(1, 1, 3, 1), "C");
        delete grafico::ui::PickerAperto();
    }
}

// In the main window too Esc reaches the grid, which stores it: no window key takes it first.
TEST_F(ProjectRoundTrip, EscapeInThePageEditorIsStored) {
    FinestraTesto* f = Pagine();
    ASSERT_NE(f, nullptr);
    GrigliaTesto* g = f->Griglia();
    QTest::mouseClick(g, Qt::LeftButton, {}, g->RettangoloCella(7).center());
    QTest::keyClick(g, Qt::Key_Escape);
    EXPECT_EQ(Riga(1, 1, 7, 1), "\x1b");
    EXPECT_EQ(StatoEditoriTesto().CellaCorrente, 8);
}

// The picker is filled for the project it was opened over (its character set, its colours): another
// project taking that one's place ends it, so that none of its picks types into the new project.
TEST_F(ProjectRoundTrip, AnotherProjectClosesThePickerOfTheFirst) {
    QPointer<grafico::ui::frmCaratteriSpeciali> picker = ApriPicker();
    ASSERT_TRUE(picker);
    messaggi.risposte = {platform::Risposta::No};
    test::NuovoProgettoDelModello(*main, "NUE_780", "secondo");
    ASSERT_EQ(pg::Progetto().Dati.NomeProgetto, "secondo");
    ASSERT_NE(Pagine(), nullptr);
    StatoEditoriTesto().CellaCorrente = 6;
    const std::string prima = Riga(1, 1, 0, 40);
    if (picker && picker->isVisible()) {
        QTest::mouseClick(picker->findChild<QLabel*>("lblSpeciale_0"), Qt::LeftButton);
        ADD_FAILURE() << "the picker of the first project stayed open";
    }
    EXPECT_EQ(Riga(1, 1, 0, 40), prima);
    delete picker.data();
}

TEST_F(ProjectRoundTrip, MenusOpenTheGoToAndOptionsDialogsOverTheProject) {
    FinestraTesto* f = Pagine();
    ASSERT_NE(f, nullptr);
    for (int i = 0; i < 2; ++i) main->Azione("mnuAddPage")->trigger();
    ASSERT_EQ(pg::Ub(pg::Progetto().Lingue[1].Pagine), 3);
    ASSERT_TRUE(main->Azione("mnuVaiPagina")->isEnabled());

    main->Azione("mnuVaiPagina")->trigger();
    frmGoPage* vai = VaiAAperto();
    ASSERT_NE(vai, nullptr);
    vai->cmbPagine->setCurrentIndex(1);
    StatoEditoriTesto().CellaCorrente = 17;
    vai->cmdGoPage[0]->click();
    EXPECT_EQ(pg::Progetto().Flag.PaginaCorrente, 2);
    EXPECT_EQ(f->Editor().Caricato(), 2);
    EXPECT_EQ(StatoEditoriTesto().CellaCorrente, 1);
    EXPECT_EQ(f->Pannello(1), "Pag: 1 Tot: 3");

    main->Azione("mnuAggiungixPagine")->trigger();
    vai = VaiAAperto();
    ASSERT_NE(vai, nullptr);
    EXPECT_EQ(vai->cmbPagine->itemText(0), "3");
    vai->cmbPagine->setCurrentIndex(2);  // up to page 5: three more
    vai->cmdGoPage[0]->click();
    EXPECT_EQ(pg::Ub(pg::Progetto().Lingue[1].Pagine), 6);
    EXPECT_EQ(main->findChild<QComboBox*>("cmbPagina")->count(), 6);

    main->Azione("mnuOptPagina")->trigger();
    frmOpzioniPagina* opzioni = OpzioniAperte();
    ASSERT_NE(opzioni, nullptr);
    EXPECT_TRUE(opzioni->isModal());
    opzioni->txtPagina->setText("Ricette");
    opzioni->chkOpzioni[0]->setChecked(true);
    opzioni->cmdOpzioni[0]->click();
    const int n = pg::Progetto().Flag.PaginaCorrente;
    EXPECT_EQ(pg::Progetto().Lingue[1].Pagine[size_t(n)].Nome, "Ricette");
    EXPECT_EQ(pg::Progetto().Lingue[1].Pagine[size_t(n)].Attributi, "3");  // the new page's LED forcing stays
    EXPECT_EQ(main->findChild<QComboBox*>("cmbPagina")->itemText(n - 1), "Ricette");
    EXPECT_TRUE(main->Documento().Documento().Modificato());
    EXPECT_TRUE(messaggi.messaggi.empty()) << messaggi.messaggi.front().testo;
}

// The options confirmed untouched on a page whose file left its option word out: the file saves as it
// was and the page compiles to the same bytes; a box ticked then reaches both.
TEST_F(ProjectRoundTrip, PageOptionsConfirmedUntouchedKeepTheFileAsItWas) {
    ASSERT_NE(Pagine(), nullptr);
    auto& documento = main->Documento().Documento();
    documento.Esegui([](pg::ModelloProgetto& p) { p.Lingue[1].Pagine[1].Attributi = ""; });
    const fs::path file = SalvaCome("opzioni.vrl");
    const std::string scritto = test::ReadFileBytes(file);
    const std::string prima = BytePagine()[1];
    ASSERT_FALSE(prima.empty());

    main->Azione("mnuOptPagina")->trigger();
    QPointer<frmOpzioniPagina> opzioni = OpzioniAperte();
    ASSERT_TRUE(opzioni);
    opzioni->cmdOpzioni[0]->click();
    EXPECT_EQ(pg::Progetto().Lingue[1].Pagine[1].Attributi, "");
    main->Azione("mnuSalva")->trigger();
    EXPECT_EQ(test::ReadFileBytes(file), scritto);
    EXPECT_EQ(BytePagine()[1], prima);

    main->Azione("mnuOptPagina")->trigger();
    opzioni = OpzioniAperte();
    ASSERT_TRUE(opzioni);
    opzioni->chkOpzioni[0]->setChecked(true);  // password protection
    opzioni->cmdOpzioni[0]->click();
    main->Azione("mnuSalva")->trigger();
    EXPECT_NE(test::ReadFileBytes(file).find("Attributi=1\r\n"), std::string::npos);
    EXPECT_NE(BytePagine()[1], prima);
}

// With the alarm editor in front the options are the current alarm's: Annulla stores nothing, OK its
// name only, which the alarm box then shows.
TEST_F(ProjectRoundTrip, AlarmOptionsNameTheAlarmInTheAlarmBox) {
    ASSERT_NE(Pagine(), nullptr);
    main->Azione("mnuAddPage")->trigger();
    main->MostraFinestra("frmAllarmiText", true);
    main->findChild<QMdiArea*>()->setActiveSubWindow(main->Editor("frmAllarmiText"));
    ASSERT_EQ(StatoEditoriTesto().EditorAllarmiAttivo, 1);
    main->Azione("mnuAddPage")->trigger();  // an alarm, with the alarm editor in front
    ASSERT_EQ(pg::Ub(pg::Progetto().Lingue[1].AllarmiTesto), 2);
    const fs::path file = SalvaCome("allarmi.vrl");
    ASSERT_FALSE(main->Documento().Documento().Modificato());
    const auto prima = pg::Progetto().Lingue;

    main->Azione("mnuOptPagina")->trigger();
    QPointer<frmOpzioniPagina> opzioni = OpzioniAperte();
    ASSERT_TRUE(opzioni);
    EXPECT_FALSE(opzioni->chkOpzioni[0]->isEnabled());
    opzioni->txtPagina->setText("Caldaia");
    opzioni->cmdOpzioni[1]->click();
    EXPECT_TRUE(pg::Progetto().Lingue == prima);
    EXPECT_FALSE(main->Documento().Documento().Modificato());

    main->Azione("mnuOptPagina")->trigger();
    opzioni = OpzioniAperte();
    ASSERT_TRUE(opzioni);
    opzioni->txtPagina->setText("Caldaia");
    opzioni->chkOpzioni[0]->setChecked(true);
    opzioni->cmdOpzioni[0]->click();
    const auto& dopo = pg::Progetto().Lingue;
    EXPECT_EQ(dopo[1].AllarmiTesto[2].NomeVar, "Caldaia");
    EXPECT_EQ(dopo[1].Pagine[2].Attributi, prima[1].Pagine[2].Attributi);
    EXPECT_EQ(dopo[1].Pagine[2].Nome, prima[1].Pagine[2].Nome);
    EXPECT_EQ(main->findChild<QComboBox*>("cmbAllarme")->itemText(1), "Caldaia");
    EXPECT_TRUE(main->Documento().Documento().Modificato());
}

// Page Up and Page Down in the grids load as the menu's next and previous do: the main window's boxes
// and the page variable window follow the page or alarm shown, so nothing is edited on another one.
TEST_F(ProjectRoundTrip, PageKeysOfTheGridsMoveTheBoxesAndThePageWindows) {
    FinestraTesto* f = Pagine();
    ASSERT_NE(f, nullptr);
    main->Azione("mnuAddPage")->trigger();
    auto& documento = main->Documento().Documento();
    documento.Esegui([](pg::ModelloProgetto& p) {
        auto& al = p.Lingue[1].AllarmiTesto;
        al.push_back(pg::AllarmeTesto(al[1]));
        VariabileParola(p.Lingue[1].Pagine[2], 5, 2);
    });
    documento.ImpostaPagina(1);
    documento.ImpostaAllarme(1);
    main->MostraFinestra("frmVariabiliPagina", true);
    auto* variabili = main->findChild<frmVariabiliPagina*>();
    ASSERT_NE(variabili, nullptr);
    ASSERT_TRUE(variabili->Righe().empty());
    auto* pagine = main->findChild<QComboBox*>("cmbPagina");
    auto* allarmi = main->findChild<QComboBox*>("cmbAllarme");

    f->Griglia()->setFocus();
    QTest::keyClick(f->Griglia(), Qt::Key_PageUp);
    ASSERT_EQ(f->Editor().Caricato(), 2);
    EXPECT_EQ(pagine->currentIndex(), 1);
    EXPECT_EQ(main->findChild<QLineEdit*>("txtPagina")->text(), "1");
    EXPECT_EQ(variabili->Righe().size(), 1u);
    QTest::keyClick(f->Griglia(), Qt::Key_PageDown);
    EXPECT_EQ(pagine->currentIndex(), 0);
    EXPECT_TRUE(variabili->Righe().empty());

    main->MostraFinestra("frmAllarmiText", true);
    auto* a = dynamic_cast<FinestraTesto*>(main->Editor("frmAllarmiText")->widget());
    ASSERT_NE(a, nullptr);
    a->Griglia()->setFocus();
    QTest::keyClick(a->Griglia(), Qt::Key_PageUp);
    ASSERT_EQ(a->Editor().Caricato(), 2);
    EXPECT_EQ(allarmi->currentIndex(), 1);
}

// The cursor cell is shared by the two editors: the alarm editor turning its alarm (by key, on the last
// alarm too) leaves it where the alarm editor put it, though a variable of the page covers that cell.
TEST_F(ProjectRoundTrip, TurningTheAlarmLeavesTheSharedCursorWhereTheAlarmEditorPutIt) {
    ASSERT_NE(Pagine(), nullptr);
    auto& documento = main->Documento().Documento();
    documento.Esegui([](pg::ModelloProgetto& p) {
        for (int l = 1; l <= pg::Ub(p.Lingue); ++l) {
            auto& al = p.Lingue[size_t(l)].AllarmiTesto;
            al.push_back(pg::AllarmeTesto(al[1]));
        }
        VariabileParola(p.Lingue[1].Pagine[1], 8, 5);
    });
    documento.ImpostaPagina(1);
    documento.ImpostaAllarme(1);
    main->MostraFinestra("frmAllarmiText", true);
    main->findChild<QMdiArea*>()->setActiveSubWindow(main->Editor("frmAllarmiText"));
    auto* a = dynamic_cast<FinestraTesto*>(main->Editor("frmAllarmiText")->widget());
    ASSERT_NE(a, nullptr);
    GrigliaTesto* g = a->Griglia();
    g->setFocus();
    QTest::mouseClick(g, Qt::LeftButton, {}, g->RettangoloCella(10).center());
    QTest::keyClick(g, Qt::Key_PageUp);
    ASSERT_EQ(a->Editor().Caricato(), 2);
    EXPECT_EQ(StatoEditoriTesto().CellaCorrente, 10);
    QTest::keyClicks(g, "Q");
    const auto& celle = pg::Progetto().Lingue[1].AllarmiTesto[2].Stringhe;
    EXPECT_EQ(celle[10], "Q");
    EXPECT_NE(celle[8], "Q");
    QTest::keyClick(g, Qt::Key_PageUp);  // the last alarm: loaded again
    EXPECT_EQ(StatoEditoriTesto().CellaCorrente, 11);
    QTest::mouseClick(g, Qt::LeftButton, {}, g->RettangoloCella(9).center());
    documento.ImpostaLingua(1);  // the alarm toolbar's language box
    EXPECT_EQ(StatoEditoriTesto().CellaCorrente, 9);
}

// Turning the page in the page editor leaves the zone the alarm editor selected as it was.
TEST_F(ProjectRoundTrip, TurningThePageLeavesTheAlarmZone) {
    FinestraTesto* f = Pagine();
    ASSERT_NE(f, nullptr);
    main->Azione("mnuAddPage")->trigger();
    main->Documento().Documento().ImpostaPagina(1);
    main->MostraFinestra("frmAllarmiText", true);
    auto* a = dynamic_cast<FinestraTesto*>(main->Editor("frmAllarmiText")->widget());
    ASSERT_NE(a, nullptr);
    a->Editor().Trascina(50, 12);
    f->Griglia()->setFocus();
    QTest::keyClick(f->Griglia(), Qt::Key_PageUp);
    ASSERT_EQ(f->Editor().Caricato(), 2);
    EXPECT_EQ(StatoEditoriTesto().CellaCorrente, 1);
    EXPECT_EQ(a->Editor().AngoloZona1, 12);
    EXPECT_EQ(a->Editor().AngoloZona2, 50);
}

// A file holding what the editors never write (cells past the display, control and high bytes, texts
// of several characters outside a variable, alarm marks replaced) is shown, browsed with the cursor
// and saved as it was read; the terminal gets only the display's cells.
TEST_F(ProjectRoundTrip, AnUntouchedProjectWithOddCellsSavesAsItWasRead) {
    ASSERT_NE(Pagine(), nullptr);
    auto& documento = main->Documento().Documento();
    const std::string strani[] = {"\x01", "\x7F", "\xFF", "\x85", "=", "\"", "AB", "ABC", ";"};
    documento.Esegui([&](pg::ModelloProgetto& p) {
        auto& celle = p.Lingue[1].Pagine[1].Celle;
        celle.resize(401);
        for (size_t i = 0; i < std::size(strani); ++i) celle[3 + i].Carattere = strani[i];
        celle[330].Carattere = "Z";
        celle[400].Carattere = "\xFE";
        VariabileParola(p.Lingue[1].Pagine[1], 350, 4);  // wholly past the display
        for (size_t x = 350; x <= 353; ++x) {
            auto& v = celle[x].Var.Modifica();
            v.varDim = "NORM", v.indVarInt = "DATA";  // as the file reads them back
        }
        auto& allarme = p.Lingue[1].AllarmiTesto[1].Stringhe;
        allarme.resize(401);
        allarme[2] = "x";
        allarme[9] = "\x02";
        allarme[390] = "Q";
    });
    const fs::path file = SalvaCome("strano.vrl");
    const std::string scritto = test::ReadFileBytes(file);
    ASSERT_NE(scritto.find("Z"), std::string::npos);

    ASSERT_TRUE(main->caricaProgetto(file.string()));
    ASSERT_EQ(pg::Progetto().Lingue[1].Pagine[1].Celle[330].Carattere, "Z");
    FinestraTesto* f = Pagine();
    ASSERT_NE(f, nullptr);
    main->MostraFinestra("frmAllarmiText", true);
    for (const char* nome : {"frmAllarmiText", "frmDisplayText"}) {
        main->findChild<QMdiArea*>()->setActiveSubWindow(main->Editor(nome));
        auto* g = dynamic_cast<FinestraTesto*>(main->Editor(nome)->widget())->Griglia();
        g->setFocus();
        for (Qt::Key k : {Qt::Key_End, Qt::Key_Home, Qt::Key_Right, Qt::Key_Down, Qt::Key_Left, Qt::Key_Up})
            QTest::keyClick(g, k);
        QTest::mouseClick(g, Qt::LeftButton, {}, g->RettangoloCella(5).center());
        g->repaint();
    }
    EXPECT_FALSE(documento.Modificato());
    fs::remove(file);
    main->Azione("mnuSalva")->trigger();
    EXPECT_EQ(test::ReadFileBytes(file), scritto);

    const std::string byte = BytePagine()[1];
    ASSERT_FALSE(byte.empty());
    EXPECT_EQ(byte.find('Z'), std::string::npos);  // cell 330 lies past the 320 the display has
    EXPECT_EQ(byte.find('\xFE'), std::string::npos);
    ASSERT_GT(byte.size(), 22u + 320u);
    EXPECT_EQ(byte[22 + 320], 0) << "the variable past the display is none of the page's";
    EXPECT_NE(byte.find("\x01\x7F\xFF\x85"), std::string::npos) << "the odd bytes reach the page as stored";
}

// In a Cyrillic project with the Cyrillic keyboard, what is typed and picked reaches the file and the
// terminal as the terminal's own codes: a Latin key mapped, a Cyrillic letter as the terminal draws it,
// a picked glyph as picked.
TEST_F(ProjectRoundTrip, CyrillicTypingAndPicksAreSavedAndCompiledAsTheTerminalsCodes) {
    FinestraTesto* f = Pagine();
    ASSERT_NE(f, nullptr);
    main->Documento().Documento().Esegui([](pg::ModelloProgetto& p) { p.Dati.setCaratteri = "1"; });
    QAction* cirillica = main->Azione("mnuTipoTastiera_1");
    ASSERT_TRUE(cirillica && cirillica->isEnabled());
    cirillica->trigger();
    ASSERT_TRUE(StatoEditoriTesto().TastieraCirillica);

    main->findChild<QMdiArea*>()->setActiveSubWindow(main->Editor("frmDisplayText"));
    GrigliaTesto* g = f->Griglia();
    g->setFocus();
    StatoEditoriTesto().CellaCorrente = 81;  // row 2, column 0
    QTest::keyClicks(g, "A ");
    QKeyEvent lettera(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8("\u0414"));
    QCoreApplication::sendEvent(g, &lettera);
    QPointer<grafico::ui::frmCaratteriSpeciali> picker = ApriPicker();  // over cell 5
    ASSERT_TRUE(picker);
    StatoEditoriTesto().CellaCorrente = 84;
    QTest::mouseClick(picker->findChild<QLabel*>("imgSpeciale_0"), Qt::LeftButton);  // code 160
    QTest::mouseClick(picker->findChild<QLabel*>("lblSpeciale_1"), Qt::LeftButton);  // "B", as if typed
    delete picker.data();
    const std::string atteso = {char(160), ' ', char(comune::ConvertiCirillico(0x414)), char(160),
                                char(comune::ConvertiCarattereSpeciale('B'))};
    EXPECT_EQ(Riga(1, 1, 81, 5), atteso);

    const fs::path file = SalvaCome("cirillico.vrl");
    ASSERT_TRUE(main->caricaProgetto(file.string()));
    EXPECT_EQ(Riga(1, 1, 81, 5), atteso);
    const std::string byte = BytePagine()[1];
    ASSERT_GT(byte.size(), 22u + 85u);
    EXPECT_EQ(byte.substr(22 + 80, 5), atteso);
}

// The Cyrillic set is a number wherever it is read: a file that writes it otherwise keeps the Cyrillic
// keyboard on opening, as the menu offers it; a standard set takes it away.
TEST_F(ProjectRoundTrip, TheKeyboardOnOpeningFollowsTheSetReadAsANumber) {
    auto& documento = main->Documento().Documento();
    QAction* cirillica = main->Azione("mnuTipoTastiera_1");
    ASSERT_NE(cirillica, nullptr);
    for (const char* set : {"01", "0"}) {
        SCOPED_TRACE(set);
        documento.Esegui([](pg::ModelloProgetto& p) { p.Dati.setCaratteri = "1"; });
        ASSERT_TRUE(cirillica->isEnabled());
        cirillica->trigger();
        ASSERT_EQ(comune::Comune().TipoTastiera, 1);
        documento.Esegui([&](pg::ModelloProgetto& p) { p.Dati.setCaratteri = set; });
        const fs::path file = cartella / "Progetti/tastiera.vrl";
        // Saved under a name the first time; the reopened project saves to it.
        if (std::string(set) == "01") test::AllaProssimaModale([&](QWidget* w) { test::ScegliFile(w, file); });
        main->Azione("mnuSalva")->trigger();
        ASSERT_TRUE(main->caricaProgetto(file.string()));
        EXPECT_EQ(pg::Progetto().Dati.setCaratteri, set);
        const bool cirillico = std::string(set) == "01";
        EXPECT_EQ(comune::Comune().TipoTastiera, cirillico ? 1 : 0);
        EXPECT_EQ(cirillica->isEnabled(), cirillico);
    }
}

// Pages stored shorter than the display (a file written for a smaller one) are read, not sized: turning
// the pages and copying a zone leave the project unmodified and its file as it was, in every language.
TEST_F(ProjectRoundTrip, BrowsingPagesStoredShorterThanTheDisplayChangesNothing) {
    ASSERT_NE(Pagine(), nullptr);
    auto& documento = main->Documento().Documento();
    test::AllaProssimaModale([](QWidget* w) {
        w->findChild<QLineEdit*>("txtInput")->setText("Due");
        qobject_cast<QDialog*>(w)->accept();
    });
    main->Azione("mnuInsLingua")->trigger();
    ASSERT_EQ(pg::Ub(pg::Progetto().Lingue), 2);
    main->Azione("mnuAddPage")->trigger();
    documento.Esegui([&](pg::ModelloProgetto& p) {
        for (int l = 1; l <= 2; ++l)
            for (auto& pag : p.Lingue[size_t(l)].Pagine) pag.Celle.resize(51);
        p.Lingue[1].Pagine[1].Celle[7].Carattere = "k";
        p.Lingue[2].Pagine[2].Celle.resize(31);  // shorter in one language than in the other
    });
    const fs::path file = SalvaCome("corto.vrl");
    const std::string scritto = test::ReadFileBytes(file);
    ASSERT_NE(scritto.find("NCelle=50"), std::string::npos);

    ASSERT_TRUE(main->caricaProgetto(file.string()));
    FinestraTesto* f = Pagine();
    ASSERT_NE(f, nullptr);
    main->findChild<QMdiArea*>()->setActiveSubWindow(main->Editor("frmDisplayText"));
    f->Griglia()->setFocus();
    for (int lingua = 2; lingua >= 1; --lingua) {
        documento.ImpostaLingua(lingua);
        for (Qt::Key k : {Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_End, Qt::Key_Home}) QTest::keyClick(f->Griglia(), k);
    }
    StatoEditoriTesto().CellaCorrente = 7;
    main->Azione("mnuCopia")->trigger();
    EXPECT_EQ(Riga(1, 1, 7, 1), "k");
    EXPECT_FALSE(documento.Modificato());
    fs::remove(file);
    main->Azione("mnuSalva")->trigger();
    EXPECT_EQ(test::ReadFileBytes(file), scritto);
}

}  // namespace
}  // namespace parvela::text::ui
