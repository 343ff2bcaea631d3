// Automatic page links from the main window: the dialog driven as a user would, the page-link bar
// following the pages, and the links saved, read back and compiled into each page's key table.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <set>

#include "catalogue/ConfigurazioneTerminale.h"
#include "common/TabellaCostanti.h"
#include "compile/CompilatoreS20.h"
#include "compile/LettoreImmagine.h"
#include "compile/build/Compilazione.h"
#include "device/DecodificaS20.h"
#include "keys/ui/frmMacroPulsante.h"
#include "platform/HiResTimer.h"
#include "platform/MessageSink.h"
#include "project/ui/DocumentoQt.h"
#include "shell/ui/BarraLinkPagina.h"
#include "support/BancoPrincipale.h"
#include "support/Modali.h"
#include "support/TempFolder.h"

namespace parvela::tasti::ui {
namespace {

namespace fs = std::filesystem;
namespace pg = parvela::progetto;

// Drives a complete main window on a temporary copy of the program folder and checks what the link
// commands leave on screen, in the saved project and in pages.s20. The fixture starts from a new
// one-page project; Esegui works the link dialog, Messaggi drains the recorded messages, and
// TabellePremuti decodes the compiled image, so a compilation has to come before it. Two
// numberings meet here: the dialog, the bar and the stored targets count pages from 0, while the
// model arrays and selezionaPagina count from 1. A handler for a modal dialog is registered before
// the action that opens it.
class AutoLinkInTheProgram : public ::testing::Test {
protected:
    // The order matters: the program folder is filled before the window opens on it, and the
    // project is created last because it needs that window.
    void SetUp() override {
        compile::ResetCompilazione();
        test::CopiaCartellaProgramma(cartella.path());
        fs::create_directories(cartella / "Progetti");
        test::PreparaStatoProgramma(cartella.path(), 10000);
        platform::HiResTimer::Instance().SetScale(50);
        test::ApriFinestraPrincipale(main, cartella.path());
        // Assigned after ResetCompilazione, since both act on the compilation state shared by the
        // whole process.
        compile::Compilazione().cartellaStrumenti = PARVELA_BIN_DIR;
        test::NuovoProgettoDelModello(*main, "NUE_780", "link");
    }
    // The timer scale and the compilation state outlive a test, so they are put back here;
    // otherwise a later test in the same process would start with them.
    void TearDown() override {
        test::RipristinaStatoProgramma(main);
        platform::HiResTimer::Instance().Reset();
        compile::ResetCompilazione();
    }
    bool Modificato() { return main->Documento().Documento().Modificato(); }
    // Returns the text numbers in the order recorded and empties the list, so a call reports just
    // what arrived since the last emptying.
    std::vector<int> Messaggi() {
        std::vector<int> r;
        for (const auto& m : messaggi.messaggi) r.push_back(m.idTesto);
        messaggi.messaggi.clear();
        return r;
    }
    // Picks the entries of the dialog, then presses Esegui.
    static void Esegui(QWidget* d, int a, int b, const char* inc, const char* dec, bool anello) {
        // Entries are chosen by their text, not by position, and a missing combo or entry is
        // reported by name. A failed ASSERT returns from this lambda alone; Esegui itself goes on.
        auto scegli = [d](const char* nome, const QString& testo) {
            auto* c = d->findChild<QComboBox*>(nome);
            ASSERT_NE(c, nullptr) << nome;
            const int i = c->findText(testo);
            ASSERT_GE(i, 0) << nome << " " << testo.toStdString();
            c->setCurrentIndex(i);
        };
        scegli("cmbPaginaIni", QString::number(a));
        scegli("cmbPaginaFin", QString::number(b));
        scegli("cmbIncPage", inc);
        scegli("cmbDecPage", dec);
        // This combo is set by position: entry 0 closes the ring, entry 1 leaves it open.
        d->findChild<QComboBox*>("cmbCloseLink")->setCurrentIndex(anello ? 0 : 1);
        // The click is delivered synchronously, so the messages it causes can be checked as soon
        // as Esegui returns.
        QTest::mouseClick(d->findChild<QPushButton*>("cmdEsegui"), Qt::LeftButton);
    }
    // The press-key table of every compiled page as pages.s20 holds it: (macro code, Par.1) pairs.
    std::vector<std::set<std::pair<int, int>>> TabellePremuti() {
        // The bytes come from the file but the page addresses from Compilato(), so both must
        // belong to the same compilation.
        const lettore::Memoria m = lettore::CaricaS20(test::ReadFileBytes(cartella / "pages.s20"));
        EXPECT_TRUE(m.errori.empty());
        // An address absent from the image is reported as a failure and read as 0, which lets the
        // decoding go on.
        auto byte = [&m](std::uint32_t a) {
            const auto it = m.byte.find(a);
            EXPECT_NE(it, m.byte.end()) << a;
            return it == m.byte.end() ? 0u : std::uint32_t(it->second);
        };
        // Joins n bytes with the most significant first: 0x01 followed by 0x02 gives 0x0102.
        auto parola = [&](std::uint32_t a, int n) {
            std::uint32_t v = 0;
            for (int i = 0; i < n; ++i) v = (v << 8) | byte(a + std::uint32_t(i));
            return v;
        };
        std::vector<std::set<std::pair<int, int>>> r;
        for (const auto& e : compile::Compilato().elementi) {
            if (e.tipo != compile::TipoElemento::Pagina) continue;
            // Attributes, LEDs, then the pointers to text, variables, pressed and released keys.
            const std::uint32_t t = parola(e.indirizzo + 14, 4);
            // The table opens with a 2-byte and a 4-byte mask, and one entry follows for each bit
            // set in them. With both masks at zero there are no entries and the page yields an
            // empty set.
            const int voci = __builtin_popcount(parola(t, 2)) + __builtin_popcount(parola(t + 2, 4));
            std::set<std::pair<int, int>> s;
            for (int i = 0; i < voci; ++i) {
                // Entries start after the 6 mask bytes and take 7 bytes each: the first is at t +
                // 6, the second at t + 13, with its Par.1 at t + 16.
                const std::uint32_t v = t + 6 + 7 * std::uint32_t(i);
                // A set drops the order of the keys and merges equal pairs, so the tests compare
                // which links exist, not which key carries them.
                s.insert({int(byte(v)), int(parola(v + 3, 2))});
            }
            r.push_back(s);
        }
        return r;
    }

    // Members are destroyed in reverse order of declaration: the window goes first, while the
    // message sink and the folder still exist.
    test::TempFolder cartella;
    platform::RecordingMessageSink messaggi;
    std::unique_ptr<shell::ui::MDIMain> main;
};

TEST_F(AutoLinkInTheProgram, LinksOverFivePagesAreShownSavedReopenedCompiledAndRemoved) {
    for (int i = 0; i < 4; ++i) main->Operazioni().progetto.aggiungiPagina();
    ASSERT_EQ(pg::Ub(pg::Progetto().Lingue[1].Pagine), 5);
    const fs::path file = cartella / "Progetti/link.vrl";
    // Registered before the trigger, because the modal dialog holds up trigger() until it is
    // closed. This first save asks for a file name; the later one in this test registers no
    // handler.
    test::AllaProssimaModale([&](QWidget* w) { test::ScegliFile(w, file); });
    main->Azione("mnuSalva")->trigger();
    ASSERT_FALSE(Modificato());
    // Position 1 is the page that the dialog and the bar call 0.
    main->Operazioni().progetto.selezionaPagina(1);

    // The bar is shown while its item is ticked (the default); page 1 has no link yet.
    shell::ui::BarraLinkPagina* bar = main->BarraLink();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(main->Azione("mnuBarraLink")->isChecked());
    // isVisibleTo asks whether the bar would show if the main window did, so the check does not
    // depend on the window being on screen.
    EXPECT_TRUE(bar->isVisibleTo(main.get()));
    main->Azione("mnuBarraLink")->trigger();
    EXPECT_FALSE(bar->isVisibleTo(main.get()));
    main->Azione("mnuBarraLink")->trigger();
    EXPECT_TRUE(bar->isVisibleTo(main.get()));
    for (QLabel* l : bar->lblLink) EXPECT_FALSE(l->isVisibleTo(bar));
    ASSERT_NE(bar->lblNessunLink, nullptr);
    EXPECT_TRUE(bar->lblNessunLink->isVisibleTo(bar)) << "an empty bar says why";

    // Equal keys are refused and change nothing; then the range is linked with the ring closed.
    test::AllaProssimaModale([&](QWidget* d) {
        ASSERT_EQ(d->objectName(), "frmAutoLink");
        EXPECT_EQ(d->windowTitle(), "Auto Link");
        // One entry per page, 0 to 4.
        EXPECT_EQ(d->findChild<QComboBox*>("cmbPaginaFin")->count(), 5);
        Esegui(d, 0, 4, "R", "R", true);
        EXPECT_EQ(Messaggi(), std::vector<int>{673});
        EXPECT_FALSE(Modificato());
        Esegui(d, 0, 4, "R", "L", true);
        EXPECT_EQ(Messaggi(), std::vector<int>{249});
        // The dialog stays open after Esegui, which is why two requests can be made in it; it has
        // to be closed for the action below to return.
        QTest::mouseClick(d->findChild<QPushButton*>("cmdChiudi"), Qt::LeftButton);
    });
    main->Azione("mnuAutoLink")->trigger();
    EXPECT_TRUE(Modificato());

    // Page 0: R leads to page 1 (slot 3), L to page 4 (slot 2); the bar follows a change of page.
    EXPECT_TRUE(bar->imgLink[2]->isVisibleTo(bar));
    EXPECT_FALSE(bar->lblNessunLink->isVisibleTo(bar));
    EXPECT_EQ(bar->lblLink[2]->text(), "4");
    EXPECT_EQ(bar->lblLink[3]->text(), "1");
    // Position 3 is page 2, so L leads to 1 and R to 3.
    main->Operazioni().progetto.selezionaPagina(3);
    EXPECT_EQ(bar->lblLink[2]->text(), "1");
    EXPECT_EQ(bar->lblLink[3]->text(), "3");

    main->Azione("mnuSalva")->trigger();
    ASSERT_FALSE(Modificato());
    pg::Progetto().Lingue[1].Pagine[2].Pulsanti.clear();  // nothing of this survives the reopening
    ASSERT_TRUE(main->caricaProgetto(file.string()));
    // Any result other than -1 stops the test here and prints the last recorded message, since the
    // tables below are read from the file this compilation writes.
    ASSERT_EQ(compile::GestioneCompilazione(parvela::progetto::DocumentoAperto()), -1) << (messaggi.messaggi.empty() ? "" : messaggi.messaggi.back().testo);
    // The constant is hexadecimal text; it is converted to a number to match the macro byte read
    // from the image.
    const int page = std::stoi(comune::CostanteVestrel("MAC_PAGE", 2), nullptr, 16);
    const auto tabelle = TabellePremuti();
    ASSERT_EQ(tabelle.size(), 5u);
    // In a closed ring of five, adding 4 modulo 5 is one step back: page 0 gives 1 and 4, page 4
    // gives 0 and 3.
    for (int p = 0; p < 5; ++p)
        EXPECT_EQ(tabelle[size_t(p)], (std::set<std::pair<int, int>>{{page, (p + 1) % 5}, {page, (p + 4) % 5}}))
            << "page " << p;

    // Removing over the same range leaves no key macro in any page's table.
    messaggi.messaggi.clear();
    // This dialog uses the same control names as the linking one, so Esegui drives both.
    test::AllaProssimaModale([&](QWidget* d) {
        EXPECT_EQ(d->windowTitle(), "Remove Link");
        Esegui(d, 0, 4, "R", "L", true);
        EXPECT_EQ(Messaggi(), std::vector<int>{249});
        QTest::mouseClick(d->findChild<QPushButton*>("cmdChiudi"), Qt::LeftButton);
    });
    main->Azione("mnuRimuoviLink")->trigger();
    EXPECT_EQ(pg::Progetto().Lingue[1].Pagine[3].Pulsanti[15].MacroP, "MAC_NULL");
    ASSERT_EQ(compile::GestioneCompilazione(parvela::progetto::DocumentoAperto()), -1) << (messaggi.messaggi.empty() ? "" : messaggi.messaggi.back().testo);
    for (const auto& t : TabellePremuti()) EXPECT_TRUE(t.empty());
    for (QLabel* l : bar->lblLink) EXPECT_FALSE(l->isVisibleTo(bar));
}

// On pages whose keys all carry macros already, the links take the press macros of the two chosen keys and
// nothing else, once the user has said yes to replacing them. A page deleted meanwhile leaves the links to it as they are: shown,
// saved, reopened and compiled as stored, and the key's dialog left untouched changes nothing.
TEST_F(AutoLinkInTheProgram, LinksOverKeysInUseAndToAPageDeletedMeanwhile) {
    for (int i = 0; i < 3; ++i) main->Operazioni().progetto.aggiungiPagina();
    ASSERT_EQ(pg::Ub(pg::Progetto().Lingue[1].Pagine), 4);
    main->Documento().Documento().Esegui([](pg::ModelloProgetto& m) {
        for (int p = 1; p <= 4; ++p) {
            auto& tasti = m.Lingue[1].Pagine[size_t(p)].Pulsanti;
            for (size_t k = 1; k < tasti.size(); ++k) {
                tasti[k].MacroP = "MAC_BSET";
                // Press parameters vary with the key and release parameters with the page, so
                // values moved to another place can show up in the comparison below.
                tasti[k].ParametriP = {"", "10", std::to_string(k % 16), "COM_0", "1", ""};
                tasti[k].MacroR = "MAC_WRITE";
                tasti[k].ParametriR = {"", "20", std::to_string(p), "COM_0", "1", ""};
            }
        }
    });
    const auto& primaPagina = pg::Progetto().Lingue[1].Pagine[1].Pulsanti;
    int r = 0, l = 0;
    // The slots are looked up by key name rather than fixed. Slot 0 is not a key, so 0 can mean
    // "not found".
    for (int k = 1; k <= pg::Ub(primaPagina); ++k) {
        if (primaPagina[size_t(k)].NomeTasto == "R") r = k;
        if (primaPagina[size_t(k)].NomeTasto == "L") l = k;
    }
    ASSERT_TRUE(r > 0 && l > 0);
    // A full copy, not a reference, so it keeps the state before linking while the document
    // changes.
    const pg::ModelloProgetto usati = pg::Progetto();
    // The links would replace macros of the user's own: asked first, and No writes nothing.
    test::AllaProssimaModale([&](QWidget* d) {
        messaggi.risposte = {platform::Risposta::No};
        Esegui(d, 0, 3, "R", "L", true);
        // Numeri leaves the record in place, unlike Messaggi, because the text of the same message
        // is read next.
        ASSERT_EQ(messaggi.Numeri(), std::vector<int>{9828});
        EXPECT_EQ(messaggi.messaggi[0].testo,
                  "The chosen keys already carry other macros on pages 0, 1, 2, 3: the links will replace them. Continue?");
        messaggi.messaggi.clear();
        EXPECT_EQ(pg::Progetto().Lingue[1].Pagine[1].Pulsanti[size_t(r)].MacroP, "MAC_BSET");
        messaggi.risposte = {platform::Risposta::Yes};
        Esegui(d, 0, 3, "R", "L", true);
        EXPECT_EQ(Messaggi(), (std::vector<int>{9828, 249}));
        // Once they are links, a second run asks nothing.
        Esegui(d, 0, 3, "R", "L", true);
        EXPECT_EQ(Messaggi(), std::vector<int>{249});
        QTest::mouseClick(d->findChild<QPushButton*>("cmdChiudi"), Qt::LeftButton);
    });
    main->Azione("mnuAutoLink")->trigger();
    for (int p = 1; p <= 4; ++p) {
        SCOPED_TRACE(p);
        const auto& tasti = pg::Progetto().Lingue[1].Pagine[size_t(p)].Pulsanti;
        const auto& prima = usati.Lingue[1].Pagine[size_t(p)].Pulsanti;
        // Equal sizes are required before the loop, which indexes both arrays with the same k.
        ASSERT_EQ(tasti.size(), prima.size());
        for (size_t k = 1; k < tasti.size(); ++k) {
            EXPECT_EQ(tasti[k].MacroR, prima[k].MacroR);
            EXPECT_EQ(tasti[k].ParametriR, prima[k].ParametriR);
            if (int(k) != r && int(k) != l) {
                EXPECT_EQ(tasti[k].MacroP, prima[k].MacroP);
                EXPECT_EQ(tasti[k].ParametriP, prima[k].ParametriP);
                continue;
            }
            EXPECT_EQ(tasti[k].MacroP, "MAC_PAGE");
            // Here p is the array position, so the page number is p - 1 and the next page is p %
            // 4. Position 1 gives R 1 and L 3; position 4 gives R 0 and L 2.
            EXPECT_EQ(tasti[k].ParametriP[1], std::to_string(int(k) == r ? p % 4 : (p + 2) % 4));
        }
    }
    // The last page goes: the links that led to it keep their number.
    main->Operazioni().progetto.selezionaPagina(4);
    // The answer is set beforehand for the question that deleting a page asks.
    messaggi.risposte = {platform::Risposta::Yes};
    main->Operazioni().progetto.cancellaPagina();
    messaggi.messaggi.clear();
    ASSERT_EQ(pg::Ub(pg::Progetto().Lingue[1].Pagine), 3);
    // Pages 0 to 2 remain, so target 3 no longer names a page of the project.
    EXPECT_EQ(pg::Progetto().Lingue[1].Pagine[1].Pulsanti[size_t(l)].ParametriP[1], "3");
    EXPECT_EQ(pg::Progetto().Lingue[1].Pagine[3].Pulsanti[size_t(r)].ParametriP[1], "3");
    // The key dialog opened below is given a key but no page, so this selection decides which page
    // it works on, as well as what the bar shows.
    main->Operazioni().progetto.selezionaPagina(1);
    EXPECT_EQ(main->BarraLink()->lblLink[2]->text(), "3");
    const fs::path file = cartella / "Progetti/link.vrl";
    test::AllaProssimaModale([&](QWidget* w) { test::ScegliFile(w, file); });
    main->Azione("mnuSalva")->trigger();
    ASSERT_FALSE(Modificato());
    const pg::ModelloProgetto salvato = pg::Progetto();
    test::AllaProssimaModale([&](QWidget* w) {
        auto* d = qobject_cast<frmMacroPulsante*>(w);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->findChild<QLineEdit*>("txtIndirizzo_0")->text(), "3");
        QTest::mouseClick(d->findChild<QPushButton*>("cmdMacro"), Qt::LeftButton);
    });
    // The dialog is confirmed with nothing edited: it must report success and still leave the
    // document unmodified.
    ASSERT_TRUE(MostraMacroPulsante(main.get(), main->Documento(), l));
    EXPECT_FALSE(Modificato());
    EXPECT_EQ(pg::Progetto().Lingue[1].Pagine[1].Pulsanti[size_t(l)].ParametriP, salvato.Lingue[1].Pagine[1].Pulsanti[size_t(l)].ParametriP);
    EXPECT_TRUE(messaggi.messaggi.empty());

    ASSERT_TRUE(main->caricaProgetto(file.string()));
    EXPECT_EQ(pg::Progetto().Lingue[1].Pagine[1].Pulsanti[size_t(l)].ParametriP[1], "3");
    ASSERT_EQ(compile::GestioneCompilazione(parvela::progetto::DocumentoAperto()), -1) << (messaggi.messaggi.empty() ? "" : messaggi.messaggi.back().testo);
    const int page = std::stoi(comune::CostanteVestrel("MAC_PAGE", 2), nullptr, 16);
    const auto tabelle = TabellePremuti();
    ASSERT_EQ(tabelle.size(), 3u);
    // The other keys still carry their own macros in these tables, so the test looks for the two
    // links instead of comparing whole sets. Index 2 is page 2: R leads to 3, L to 1.
    EXPECT_TRUE(tabelle[0].count({page, 1}) && tabelle[0].count({page, 3}));
    EXPECT_TRUE(tabelle[2].count({page, 3}) && tabelle[2].count({page, 1}));

    // Read back from the image, the link to the page gone is the same link, and compiles to the same image.
    const std::string righe = compile::Compilato().righe;
    const auto e = device::decodifica::DecodificaS20(righe, device::decodifica::ContestoProgramma());
    ASSERT_TRUE(e.riuscito) << e.messaggio << " " << e.dettaglio;
    EXPECT_EQ(e.progetto.Lingue[1].Pagine[1].Pulsanti[size_t(l)].MacroP, "MAC_PAGE");
    EXPECT_EQ(e.progetto.Lingue[1].Pagine[1].Pulsanti[size_t(l)].ParametriP[1], "3");
    compile::ContestoS20 c = compile::ContestoTerminale(catalogo::Terminale());
    c.fileUscita.clear();
    // The earlier result is cleared so that the final comparison cannot succeed on lines left from
    // the first compilation; righe is a copy and survives this.
    compile::ResetCompilato();
    ASSERT_TRUE(compile::CompilaPagine(e.progetto, c));
    EXPECT_EQ(compile::Compilato().righe, righe);
}

// A new project has a single page, so there is nothing to link: the command answers with one
// message. No modal handler is registered, as no dialog is expected.
TEST_F(AutoLinkInTheProgram, ASinglePageProjectOpensNoDialog) {
    main->Azione("mnuAutoLink")->trigger();
    EXPECT_EQ(Messaggi(), std::vector<int>{667});
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
}  // namespace parvela::tasti::ui
