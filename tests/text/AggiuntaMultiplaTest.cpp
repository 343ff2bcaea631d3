// The add-many dialog adds its pages or alarms in one edit: the project it leaves is the one that as
// many single adds leave, in the model, the main window's boxes, the saved file and the compiled pages.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

#include <QComboBox>
#include <QPointer>
#include <QPushButton>

#include "common/IdComando.h"
#include "compile/CompilatoreS20.h"
#include "compile/build/Compilazione.h"
#include "platform/HiResTimer.h"
#include "platform/MessageSink.h"
#include "project/ui/DocumentoQt.h"
#include "support/BancoPrincipale.h"
#include "support/Modali.h"
#include "support/TempFolder.h"
#include "text/ui/DialoghiTesto.h"
#include "text/ui/frmGoPage.h"

namespace parvela::text::ui {
namespace {

namespace fs = std::filesystem;
namespace pg = parvela::progetto;

struct Caso {
    const char* modello;
    bool allarmi;
    int voce;  // the item chosen in the dialog's list; -1 its last
};

// What an add leaves for the user to see and keep.
struct Esito {
    int pagine = 0, allarmi = 0, paginaCorrente = 0, allarmeCorrente = 0;
    int vociPagine = 0, vociAllarmi = 0, sceltaPagine = 0, sceltaAllarmi = 0;
    bool modificato = false;
    std::vector<std::string> messaggi;
    std::string file, immagine;
};

class BancoAggiunta : public ::testing::Test {
protected:
    void SetUp() override {
        compile::ResetCompilazione();
        test::CopiaCartellaProgramma(cartella.path());
        fs::create_directories(cartella / "uno");
        fs::create_directories(cartella / "molti");
        test::PreparaStatoProgramma(cartella.path(), 10000);
        platform::InstallMessageSink(&messaggi);
        platform::HiResTimer::Instance().SetScale(50);
        ASSERT_NO_FATAL_FAILURE(test::ApriFinestraPrincipale(main, cartella.path()));
        compile::Compilazione().cartellaStrumenti = PARVELA_BIN_DIR;
    }
    void TearDown() override {
        delete VaiAAperto();
        platform::InstallMessageSink(nullptr);
        test::RipristinaStatoProgramma(main);
        platform::HiResTimer::Instance().Reset();
        compile::ResetCompilazione();
    }
    void Nuovo() {
        messaggi.risposte = {platform::Risposta::No};
        test::NuovoProgettoDelModello(*main, caso.modello, "molte");
        messaggi.messaggi.clear();
        messaggi.risposte.clear();
    }
    // The add-many dialog of the case, as the menu opens it; null when it does not come up.
    QPointer<frmGoPage> Dialogo() {
        main->Comando(caso.allarmi ? comune::CmdAggiungiAllarmi : comune::CmdAggiungiPagine);
        return VaiAAperto();
    }
    static int Allarmi() {
        const pg::Lingua& l = pg::Progetto().Lingue[1];
        return catalogo::Terminale().ConfigurazioneTerminale.Display == "GRAPHIC" ? pg::Ub(l.PagineAllarmi)
                                                                                  : pg::Ub(l.AllarmiTesto);
    }
    int Conta() const { return caso.allarmi ? Allarmi() : pg::Ub(pg::Progetto().Lingue[1].Pagine); }
    // Saved under `cartella/sotto`, then its pages compiled into pages.s20.
    Esito Leggi(const char* sotto) {
        Esito e;
        const pg::ModelloProgetto& p = pg::Progetto();
        e.pagine = pg::Ub(p.Lingue[1].Pagine);
        e.allarmi = Allarmi();
        e.paginaCorrente = p.Flag.PaginaCorrente;
        e.allarmeCorrente = p.Flag.AllarmeCorrente;
        const auto* pagine = main->findChild<QComboBox*>("cmbPagina");
        const auto* allarmi = main->findChild<QComboBox*>("cmbAllarme");
        e.vociPagine = pagine ? pagine->count() : -1;
        e.sceltaPagine = pagine ? pagine->currentIndex() : -1;
        e.vociAllarmi = allarmi ? allarmi->count() : -1;
        e.sceltaAllarmi = allarmi ? allarmi->currentIndex() : -1;
        e.modificato = main->Documento().Documento().Modificato();
        for (const auto& m : messaggi.messaggi) e.messaggi.push_back(m.testo);
        const fs::path file = cartella / sotto / "molte.vrl";
        test::AllaProssimaModale([&](QWidget* w) { test::ScegliFile(w, file); });
        main->Azione("mnuSalva")->trigger();
        e.file = test::ReadFileBytes(file);
        // The time of the save (graphic projects) is the one line two saves may differ in.
        const size_t data = e.file.find("Current_Date=");
        if (data != std::string::npos) e.file.erase(data, e.file.find('\n', data) - data);
        const fs::path immagine = cartella / "pages.s20";
        fs::remove(immagine);
        if (compile::CompilaPagine(p, compile::ContestoTerminale(catalogo::Terminale())))
            e.immagine = test::ReadFileBytes(immagine);
        else
            ADD_FAILURE() << "the pages did not compile: " << (messaggi.messaggi.empty() ? "" : messaggi.messaggi.back().testo);
        EXPECT_FALSE(e.immagine.empty());
        return e;
    }

    Caso caso{"NUE_780", true, -1};
    test::TempFolder cartella;
    platform::RecordingMessageSink messaggi;
    std::unique_ptr<shell::ui::MDIMain> main;
};

class AggiuntaMultipla : public BancoAggiunta, public ::testing::WithParamInterface<Caso> {
protected:
    void SetUp() override {
        caso = GetParam();
        BancoAggiunta::SetUp();
    }
};

double Secondi(std::chrono::steady_clock::time_point da) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - da).count();
}

TEST_P(AggiuntaMultipla, LeavesWhatAsManySingleAddsLeave) {
    Nuovo();
    QPointer<frmGoPage> vai = Dialogo();
    ASSERT_TRUE(vai);
    const int voce = caso.voce < 0 ? vai->cmbPagine->count() - 1 : caso.voce;
    const int quante = vai->cmbPagine->itemText(voce).toInt() - Conta() + 1;
    ASSERT_GT(quante, 0);
    vai->cmdGoPage[1]->click();

    // The single add the dialog's add stands for: the menu's command, once per page or alarm.
    const int prima = Conta();
    auto t = std::chrono::steady_clock::now();
    for (int i = 0; i < quante; ++i) main->Comando(caso.allarmi ? comune::CmdAggiungiAllarme : comune::CmdAggiungiPagina);
    const double uno = Secondi(t);
    ASSERT_EQ(Conta(), prima + quante);
    const Esito atteso = Leggi("uno");

    Nuovo();
    vai = Dialogo();
    ASSERT_TRUE(vai);
    vai->cmbPagine->setCurrentIndex(voce);
    // One user action, one edit of the document: the views hear of it once.
    int modifiche = 0;
    pg::DocumentoProgetto& documento = main->Documento().Documento();
    const int chiave = documento.Ascolta([&modifiche](unsigned parti) { modifiche += (parti & pg::ParteLingue) != 0; });
    t = std::chrono::steady_clock::now();
    vai->cmdGoPage[0]->click();
    const double molti = Secondi(t);
    documento.Smetti(chiave);
    EXPECT_EQ(modifiche, 1);
    std::printf("%s, %d %s: one by one %.2f s, in one edit %.2f s\n", caso.modello, quante,
                caso.allarmi ? "alarms" : "pages", uno, molti);
    EXPECT_FALSE(vai && vai->isVisible());
    EXPECT_EQ(Conta(), prima + quante);
    const Esito e = Leggi("molti");

    EXPECT_EQ(e.pagine, atteso.pagine);
    EXPECT_EQ(e.allarmi, atteso.allarmi);
    EXPECT_EQ(e.paginaCorrente, atteso.paginaCorrente);
    EXPECT_EQ(e.allarmeCorrente, atteso.allarmeCorrente);
    EXPECT_EQ(e.vociPagine, atteso.vociPagine);
    EXPECT_EQ(e.vociAllarmi, atteso.vociAllarmi);
    EXPECT_EQ(e.sceltaPagine, atteso.sceltaPagine);
    EXPECT_EQ(e.sceltaAllarmi, atteso.sceltaAllarmi);
    EXPECT_TRUE(e.modificato);
    EXPECT_EQ(e.modificato, atteso.modificato);
    EXPECT_EQ(e.messaggi, atteso.messaggi);
    EXPECT_TRUE(e.file == atteso.file) << "the saved files differ";
    EXPECT_TRUE(e.immagine == atteso.immagine) << "the compiled pages differ";
}

// The dialog's highest counts (301 pages, alarms up to 255) and a few, on text, colour and monochrome
// graphic displays.
INSTANTIATE_TEST_SUITE_P(Displays, AggiuntaMultipla,
                         ::testing::Values(Caso{"NUE_780", false, -1}, Caso{"NUE_780", true, -1},
                                           Caso{"QO_721", false, 6}, Caso{"QO_721", true, -1},
                                           Caso{"HOR_620", false, -1}, Caso{"HOR_620", true, 4}));

// Text alarms stop at 256, numbered 0 to 255: the list ends at the last one there is room for, and
// with no room it is empty and OK changes nothing.
TEST_F(BancoAggiunta, TextAlarmsEndAtTheLimit) {
    Nuovo();
    QPointer<frmGoPage> vai = Dialogo();
    ASSERT_TRUE(vai);
    ASSERT_EQ(vai->cmbPagine->itemText(0), "1");
    vai->cmbPagine->setCurrentIndex(vai->cmbPagine->findText("249"));
    vai->cmdGoPage[0]->click();
    ASSERT_EQ(Conta(), 250);

    vai = Dialogo();
    ASSERT_TRUE(vai);
    ASSERT_EQ(vai->cmbPagine->count(), 6);
    EXPECT_EQ(vai->cmbPagine->itemText(0), "250");
    EXPECT_EQ(vai->cmbPagine->itemText(5), "255");
    vai->cmbPagine->setCurrentIndex(5);
    vai->cmdGoPage[0]->click();
    const pg::ModelloProgetto& p = pg::Progetto();
    ASSERT_EQ(Conta(), 256);
    EXPECT_EQ(p.Flag.AllarmeCorrente, 256);
    EXPECT_EQ(p.Lingue[1].AllarmiTesto[256].NomeVar, "Alarm255");
    EXPECT_EQ(p.Lingue[1].AllarmiTesto[256].Stringhe[7], "*");
    EXPECT_EQ(main->findChild<QComboBox*>("cmbAllarme")->count(), 256);
    EXPECT_TRUE(messaggi.messaggi.empty()) << messaggi.messaggi.front().testo;

    Leggi("uno");
    ASSERT_FALSE(main->Documento().Documento().Modificato());
    vai = Dialogo();
    ASSERT_TRUE(vai);
    EXPECT_EQ(vai->cmbPagine->count(), 0);
    vai->cmdGoPage[0]->click();
    EXPECT_EQ(Conta(), 256);
    EXPECT_FALSE(main->Documento().Documento().Modificato());
    EXPECT_TRUE(messaggi.messaggi.empty()) << messaggi.messaggi.front().testo;
}

}  // namespace
}  // namespace parvela::text::ui
