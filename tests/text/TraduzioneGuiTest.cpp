// The translation file from the main window's File menu: a language exported, edited by a
// translator, imported as a new language that is saved, read back and compiled; files that do not
// fit leave the project as it was.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <sys/stat.h>

#include <fstream>

#include "common/Codifica.h"
#include "compile/CompilatoreS20.h"
#include "compile/LettoreImmagine.h"
#include "compile/build/Compilazione.h"
#include "platform/EventPump.h"
#include "platform/HiResTimer.h"
#include "platform/MessageSink.h"
#include "project/ui/DocumentoQt.h"
#include "support/BancoPrincipale.h"
#include "support/Modali.h"
#include "support/TempFolder.h"
#include "text/FileTestiLingua.h"
#include "text/ui/EsportaImporta.h"

namespace parvela::text::ui {
namespace {

namespace fs = std::filesystem;
namespace pg = parvela::progetto;
namespace ps = platform::Stile;

class Traduzione_ : public ::testing::Test {
protected:
    void SetUp() override {
        compile::ResetCompilazione();
        ResetTraduzione();
        test::CopiaCartellaProgramma(cartella.path());
        fs::create_directories(cartella / "Progetti");
        fs::create_directories(cartella / "ImpExp");
        test::PreparaStatoProgramma(cartella.path(), 10000);
        platform::HiResTimer::Instance().SetScale(50);
        test::ApriFinestraPrincipale(main, cartella.path());
        compile::Compilazione().cartellaStrumenti = PARVELA_BIN_DIR;
        test::NuovoProgettoDelModello(*main, "NUE_780", "giro");  // text 40 x 8
        ASSERT_EQ(catalogo::Terminale().ConfigurazioneTerminale.N_cols, 40);
        Documento().Esegui([](pg::ModelloProgetto& m) {
            const std::string testo = "Forno 3 \xE8";
            for (size_t i = 0; i < testo.size(); ++i) m.Lingue[1].Pagine[1].Celle[42 + i].Carattere = testo.substr(i, 1);
        });
        test::AllaProssimaModale([&](QWidget* w) { test::ScegliFile(w, progetto); });
        main->Azione("mnuSalva")->trigger();
        ASSERT_FALSE(Documento().Modificato());
    }
    void TearDown() override {
        ImpostaRispostaFileTesti({});
        ResetTraduzione();
        test::RipristinaStatoProgramma(main);
        platform::HiResTimer::Instance().Reset();
        compile::ResetCompilazione();
    }
    pg::DocumentoProgetto& Documento() { return main->Documento().Documento(); }
    std::string Riga(int lingua, int pagina, int da, int quante) {
        std::string s;
        const auto& celle = pg::Progetto().Lingue[size_t(lingua)].Pagine[size_t(pagina)].Celle;
        for (int i = da; i < da + quante && i < int(celle.size()); ++i) s += celle[size_t(i)].Carattere;
        return s;
    }
    // Exports language 1 through the menu into `scelto`, answering its dialogs.
    void Esporta(const fs::path& scelto) {
        test::AllaProssimaModale([](QWidget* w) {
            ASSERT_EQ(w->objectName(), "frmEsporta");
            EXPECT_EQ(w->findChild<QComboBox*>("cmbLingue")->count(), pg::Ub(pg::Progetto().Lingue));
            w->findChild<QPushButton*>("cmdOk")->click();
        });
        test::AllaProssimaModale([&](QWidget* w) { test::ScegliFile(w, scelto); });
        messaggi.risposte = {platform::Risposta::Yes, platform::Risposta::Ok};
        main->Azione("mnuEsporta")->trigger();
    }

    test::TempFolder cartella;
    fs::path progetto = cartella / "Progetti/giro.vrl";
    platform::RecordingMessageSink messaggi;
    std::unique_ptr<shell::ui::MDIMain> main;
};

using TranslationFileWindows = Traduzione_;

// The export's file dialog starts in the folder the import last chose, else ImpExp of the program
// folder (not the project's folder), and the export never changes that folder.
TEST_F(TranslationFileWindows, ExportStartsInTheImportFolderAndLeavesIt) {
    for (const bool ricordata : {false, true}) {
        SCOPED_TRACE(ricordata);
        const fs::path attesa = ricordata ? cartella / "Progetti" : cartella / "ImpExp";
        if (ricordata) platform::SaveSetting("Generale", "PathImpExp", attesa.string());
        test::AllaProssimaModale([](QWidget* w) { w->findChild<QPushButton*>("cmdOk")->click(); });
        test::AllaProssimaModale([&](QWidget* w) {
            auto* d = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(fs::path(d->directory().absolutePath().toStdString()), attesa);
            test::ScegliFile(w, cartella / "ImpExp/forno.txt");
        });
        messaggi.risposte = {platform::Risposta::Yes, platform::Risposta::Ok};
        main->Azione("mnuEsporta")->trigger();
        EXPECT_EQ(messaggi.Numeri().back(), 249);
        EXPECT_EQ(platform::GetSetting("Generale", "PathImpExp", ""), ricordata ? attesa.string() : "");
    }
}

TEST_F(TranslationFileWindows, ExportedLanguageComesBackAsANewOneThatIsSavedAndCompiled) {
    Esporta(cartella / "ImpExp/forno.doc");
    ASSERT_FALSE(messaggi.messaggi.empty());
    EXPECT_EQ(messaggi.messaggi.front().titolo, "Export");  // the question names the language and the file
    EXPECT_NE(messaggi.messaggi.front().testo.find("forno.txt"), std::string::npos);
    EXPECT_EQ(messaggi.Numeri().back(), 249);
    const fs::path file = cartella / "ImpExp/forno.txt";
    std::string testo = test::ReadFileBytes(file);
    ASSERT_NE(testo.find("Forno 3 \xE8"), std::string::npos);
    EXPECT_FALSE(Documento().Modificato());

    // The translator's work; the import dialog offers the file just written.
    testo.replace(testo.find("Forno 3 \xE8"), 9, "Ofen 3 \xFC!");
    { std::ofstream(file, std::ios::binary) << testo; }
    messaggi.messaggi.clear();
    test::AllaProssimaModale([&](QWidget* w) {
        ASSERT_EQ(w->objectName(), "frmImporta");
        EXPECT_EQ(w->findChild<QLabel*>("lblFile")->text().toStdString(), file.string());
        auto* nome = w->findChild<QLineEdit*>("txtAggiungi");
        EXPECT_TRUE(nome->isEnabled());
        EXPECT_FALSE(w->findChild<QComboBox*>("cmbLingue")->isEnabled());
        QTest::keyClicks(nome, "Deutsch");
        w->findChild<QPushButton*>("cmdOk")->click();
    });
    main->Azione("mnuImporta")->trigger();
    ASSERT_EQ(messaggi.Numeri(), std::vector<int>{249});
    ASSERT_EQ(pg::Ub(pg::Progetto().Lingue), 2);
    EXPECT_EQ(pg::Progetto().Lingue[2].Nome, "Deutsch");
    EXPECT_EQ(pg::Progetto().Flag.LinguaCorrente, 2);
    EXPECT_EQ(Riga(2, 1, 42, 9), "Ofen 3 \xFC!");
    EXPECT_EQ(Riga(1, 1, 42, 9), "Forno 3 \xE8");
    EXPECT_TRUE(Documento().Modificato());

    main->Azione("mnuSalva")->trigger();
    EXPECT_FALSE(Documento().Modificato());
    pg::Progetto().Lingue[2].Pagine[1].Celle[42].Carattere = "x";  // nothing of this survives the reopening
    ASSERT_TRUE(main->caricaProgetto(progetto.string()));
    EXPECT_EQ(Riga(2, 1, 42, 9), "Ofen 3 \xFC!");

    ASSERT_EQ(compile::GestioneCompilazione(parvela::progetto::DocumentoAperto()), -1) << (messaggi.messaggi.empty() ? "" : messaggi.messaggi.back().testo);
    const lettore::Memoria m = lettore::CaricaS20(test::ReadFileBytes(cartella / "pages.s20"));
    ASSERT_TRUE(m.errori.empty()) << m.errori.front();
    std::string immagine;
    for (const auto& [indirizzo, byte] : m.byte) immagine += char(byte);
    EXPECT_NE(immagine.find("Ofen 3 \xFC!"), std::string::npos);
    EXPECT_NE(immagine.find("Forno 3 \xE8"), std::string::npos);
}

// A translator's editor that saves UTF-8: the accents arrive as the project's own bytes.
TEST_F(TranslationFileWindows, Utf8FileComesInWithItsAccents) {
    Esporta(cartella / "ImpExp/forno.txt");
    std::string testo = comune::DaSingoloByte(test::ReadFileBytes(cartella / "ImpExp/forno.txt"));
    testo.replace(testo.find("Forno 3 \xC3\xA8"), 10, "Ofen 3 \xC3\xBC!");
    { std::ofstream(cartella / "ImpExp/forno.txt", std::ios::binary) << testo; }
    messaggi.messaggi.clear();
    test::AllaProssimaModale([&](QWidget* w) {
        QTest::keyClicks(w->findChild<QLineEdit*>("txtAggiungi"), "Deutsch");
        w->findChild<QPushButton*>("cmdOk")->click();
    });
    main->Azione("mnuImporta")->trigger();
    ASSERT_EQ(messaggi.Numeri(), std::vector<int>{249}) << messaggi.messaggi.back().testo;
    EXPECT_EQ(Riga(2, 1, 42, 9), "Ofen 3 \xFC!");
}

// While a build holds the project, an import is refused before its dialog, and the user is told why.
TEST_F(TranslationFileWindows, AnImportUnderABuildIsRefusedAndSaysSo) {
    Esporta(cartella / "ImpExp/forno.txt");
    const pg::ContenutoProgetto prima = pg::ContenutoProgetto::Da(pg::Progetto());
    messaggi.messaggi.clear();
    {
        platform::OperazioneLunga build;
        main->Azione("mnuImporta")->trigger();  // no dialog comes: a modal would block here
    }
    EXPECT_EQ(messaggi.Numeri(), std::vector<int>{pg::kMsgProgettoFermo});
    EXPECT_EQ(pg::ContenutoProgetto::Da(pg::Progetto()), prima);
    EXPECT_FALSE(Documento().Modificato());
}

// Whatever is wrong with the file, the project stays as it was and no language is added.
TEST_F(TranslationFileWindows, FilesThatDoNotFitLeaveTheProjectAsItWas) {
    Esporta(cartella / "ImpExp/buono.txt");
    const std::string buono = test::ReadFileBytes(cartella / "ImpExp/buono.txt");
    const auto scrivi = [&](const char* nome, const std::string& bytes) {
        std::ofstream(cartella / nome, std::ios::binary) << bytes;
        return (cartella / nome).string();
    };
    std::string altroModello = buono;
    altroModello.replace(altroModello.find("Model="), 6, "Model=X");
    const std::string fifo = (cartella / "fifo.txt").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    struct Caso {
        std::string file;
        int messaggio;  // 0: a message of its own naming the file
    };
    std::string paginaIgnota = buono;
    paginaIgnota.replace(paginaIgnota.find("PAG 000"), 7, "PAG 005");
    // A UTF-8 file with a letter the project's code page has no byte for.
    std::string polacco = comune::DaSingoloByte(buono);
    polacco.replace(polacco.find("Forno"), 5, "Pi\xC5\x82" "a");
    const Caso casi[] = {
        {scrivi("modello.txt", altroModello), 251},
        {scrivi("pagina.txt", paginaIgnota), 121},
        {scrivi("polacco.txt", polacco), 121},
        {scrivi("vuoto.txt", ""), 512},
        {scrivi("troncato.txt", buono.substr(0, buono.size() / 2)), 121},
        {scrivi("binario.txt", std::string("\x7F" "ELF\x02\x01\x01\0\0\0", 10) + std::string(4000, '\xFF')), 121},
        {fifo, 0},
        {"/dev/zero", 0},
        {(cartella / "manca.txt").string(), 512},
    };
    const pg::ContenutoProgetto prima = pg::ContenutoProgetto::Da(pg::Progetto());
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.file);
        messaggi.messaggi.clear();
        ImpostaRispostaFileTesti([&](bool salva) { return salva ? std::string() : c.file; });
        test::AllaProssimaModale([&](QWidget* w) {
            w->findChild<QPushButton*>("cmdSfoglia")->click();
            EXPECT_EQ(w->findChild<QLabel*>("lblFile")->text().toStdString(), c.file);
            w->findChild<QLineEdit*>("txtAggiungi")->setText("Nuova");
            w->findChild<QPushButton*>("cmdOk")->click();
        });
        main->Azione("mnuImporta")->trigger();
        ASSERT_EQ(messaggi.messaggi.size(), 1u);
        if (c.messaggio == 121) {
            // An import error naming the line, never a memory error.
            EXPECT_EQ(messaggi.messaggi[0].titolo, "Import Error");
            EXPECT_NE(messaggi.messaggi[0].testo.find("Line "), std::string::npos) << messaggi.messaggi[0].testo;
        } else if (c.messaggio) {
            EXPECT_EQ(messaggi.Numeri()[0], c.messaggio);
        } else {
            EXPECT_NE(messaggi.messaggi[0].testo.find(c.file), std::string::npos) << messaggi.messaggi[0].testo;
        }
        EXPECT_TRUE(pg::ContenutoProgetto::Da(pg::Progetto()) == prima);
        EXPECT_FALSE(Documento().Modificato());
    }
}

// An export that cannot be written says so and never reports success; an unsaved project asks first.
TEST_F(TranslationFileWindows, ExportThatCannotWriteSaysSo) {
    const fs::path nessuna = cartella / "manca/testi.txt";
    ImpostaRispostaFileTesti([&](bool) { return nessuna.string(); });
    for (const bool senzaNome : {false, true}) {
        SCOPED_TRACE(senzaNome);
        pg::Progetto().Flag.ProgettoSenzaNome = senzaNome;
        messaggi.messaggi.clear();
        messaggi.risposte = {platform::Risposta::Yes};
        test::AllaProssimaModale([](QWidget* w) { w->findChild<QPushButton*>("cmdOk")->click(); });
        main->Azione("mnuEsporta")->trigger();
        ASSERT_EQ(messaggi.messaggi.size(), senzaNome ? 1u : 2u);
        if (senzaNome) {
            EXPECT_EQ(messaggi.Numeri()[0], 649);
        } else {
            EXPECT_EQ(messaggi.messaggi[1].stile & ps::MascheraIcona, ps::Critical);
            EXPECT_NE(messaggi.messaggi[1].testo.find(nessuna.string()), std::string::npos);
        }
        EXPECT_FALSE(fs::exists(nessuna));
    }
    pg::Progetto().Flag.ProgettoSenzaNome = false;
}

// A page cell holding a line-end code (a glyph of the terminal fonts) would cut its line of the file
// in two: the export says where, asks nothing and leaves the file chosen as it was.
TEST_F(TranslationFileWindows, ExportOfATextWithALineEndSaysWhereAndWritesNothing) {
    Documento().Esegui([](pg::ModelloProgetto& m) { m.Lingue[1].Pagine[1].Celle[50].Carattere = "\n"; });
    const fs::path scelto = cartella / "ImpExp/testi.txt";
    std::ofstream(scelto, std::ios::binary) << "earlier";
    ImpostaRispostaFileTesti([&](bool) { return scelto.string(); });
    messaggi.messaggi.clear();
    messaggi.risposte = {platform::Risposta::Ok};
    test::AllaProssimaModale([](QWidget* w) { w->findChild<QPushButton*>("cmdOk")->click(); });
    main->Azione("mnuEsporta")->trigger();
    ASSERT_EQ(messaggi.messaggi.size(), 1u);
    EXPECT_EQ(messaggi.messaggi[0].stile & ps::MascheraIcona, ps::Critical);
    EXPECT_EQ(messaggi.messaggi[0].testo,
              "A text holds a line end, which the translation file cannot carry: nothing was written.\nPAG 000 - Row 11");
    EXPECT_EQ(test::ReadFileBytes(scelto), "earlier");
}

// A file exported and imported back unchanged over its language changes nothing: the reverse marks
// of its cells stay, the project is not modified and its file saves to the same bytes.
TEST_F(TranslationFileWindows, AnUnchangedFileImportedBackChangesNothing) {
    // A reverse mark, and glyph 2 of the terminal fonts, which the file writes as its frame byte.
    Documento().Esegui([](pg::ModelloProgetto& m) {
        m.Lingue[1].Pagine[1].Celle[42].Carattere = "FR";
        m.Lingue[1].Pagine[1].Celle[60].Carattere = "\x02";
    });
    main->Azione("mnuSalva")->trigger();
    ASSERT_FALSE(Documento().Modificato());
    const std::string salvato = test::ReadFileBytes(progetto);
    ASSERT_NE(salvato.find("FR"), std::string::npos);
    const auto prima = pg::Progetto().Lingue;
    Esporta(cartella / "ImpExp/uguale.txt");
    messaggi.messaggi.clear();
    test::AllaProssimaModale([&](QWidget* w) {
        w->findChild<QRadioButton*>("optSovrascrivi")->setChecked(true);
        w->findChild<QPushButton*>("cmdOk")->click();
    });
    main->Azione("mnuImporta")->trigger();
    EXPECT_EQ(messaggi.Numeri(), std::vector<int>{249});
    EXPECT_EQ(pg::Progetto().Lingue[1].Pagine[1].Celle[42].Carattere, "FR");
    EXPECT_TRUE(pg::Progetto().Lingue == prima);
    EXPECT_FALSE(Documento().Modificato());
    main->Azione("mnuSalva")->trigger();
    EXPECT_EQ(test::ReadFileBytes(progetto), salvato);
}

TEST_F(TranslationFileWindows, ImportDialogAsksForAFileAndANameAndOverwritesAChosenLanguage) {
    // OK without a file: the message, and the dialog goes.
    messaggi.messaggi.clear();
    test::AllaProssimaModale([](QWidget* w) { w->findChild<QPushButton*>("cmdOk")->click(); });
    main->Azione("mnuImporta")->trigger();
    EXPECT_EQ(messaggi.Numeri(), std::vector<int>{140});

    Esporta(cartella / "ImpExp/lingua1");
    const fs::path file = cartella / "ImpExp/lingua1.txt";
    ASSERT_TRUE(fs::exists(file));
    std::string testo = test::ReadFileBytes(file);
    testo.replace(testo.find("Forno 3"), 7, "Oven 3!");
    { std::ofstream(file, std::ios::binary) << testo; }
    // A cancelled file dialog keeps the file shown; a new language needs a name; then overwrite.
    messaggi.messaggi.clear();
    ImpostaRispostaFileTesti([](bool) { return std::string(); });
    test::AllaProssimaModale([&](QWidget* w) {
        w->findChild<QPushButton*>("cmdSfoglia")->click();
        EXPECT_EQ(w->findChild<QLabel*>("lblFile")->text().toStdString(), file.string());
        w->findChild<QPushButton*>("cmdOk")->click();
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(messaggi.Numeri(), std::vector<int>{9794});
        w->findChild<QRadioButton*>("optSovrascrivi")->setChecked(true);
        EXPECT_FALSE(w->findChild<QLineEdit*>("txtAggiungi")->isEnabled());
        EXPECT_TRUE(w->findChild<QComboBox*>("cmbLingue")->isEnabled());
        w->findChild<QPushButton*>("cmdOk")->click();
    });
    main->Azione("mnuImporta")->trigger();
    EXPECT_EQ(messaggi.Numeri(), (std::vector<int>{9794, 249}));
    EXPECT_EQ(pg::Ub(pg::Progetto().Lingue), 1);
    EXPECT_EQ(Riga(1, 1, 42, 7), "Oven 3!");
    EXPECT_TRUE(Documento().Modificato());
}

}  // namespace
}  // namespace parvela::text::ui
