#include <gtest/gtest.h>

#include <cstdlib>

#include "common/ImpostazioniProgramma.h"
#include "platform/Processo.h"
#include "project/FileProgetto.h"
#include "project/ModelloVuoto.h"
#include "project/ProfiloCatalogo.h"
#include "platform/ProgramFolder.h"
#include "support/TempFolder.h"

using namespace parvela;
namespace fs = std::filesystem;

namespace {

// Starts the built program in a program folder of its own and lets it close itself after start-up.
struct Esecuzione {
    platform::EsitoProcesso esito;
    std::string uscita;
};

Esecuzione Avvia(const test::TempFolder& cartella, const std::vector<std::string>& argomenti) {
    ::setenv("PARVELA_HOME", cartella.path().c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (cartella / "cfg").c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::setenv("PARVELA_EXIT_AFTER_START", "1", 1);
    std::vector<std::string> argv = {std::string(PARVELA_BIN_DIR) + "/Parvela"};
    argv.insert(argv.end(), argomenti.begin(), argomenti.end());
    platform::OpzioniProcesso o;
    o.uscita = cartella / "uscita.txt";
    o.errori = cartella / "errori.txt";
    Esecuzione e;
    e.esito = platform::EseguiProcesso(argv, o, 60000);
    e.uscita = test::ReadFileBytes(cartella / "uscita.txt");
    ::unsetenv("PARVELA_EXIT_AFTER_START");
    ::unsetenv("PARVELA_HOME");
    return e;
}

void PreparaCartella(const test::TempFolder& cartella) {
    fs::copy_file(fs::path(PARVELA_TEST_DATA) / "shell/Parvela.cfg", cartella / "Parvela.cfg");
    test::WriteFileBytes(cartella / "QO_719/QO_719.s20", "S0030000FC\r\n");
    test::WriteFileBytes(cartella / "Parvela.ini", TestoSettaggi(ImpostazioniProgramma{}));
}

TEST(Program, StartsAndEndsCleanly) {
    test::TempFolder cartella;
    PreparaCartella(cartella);
    test::WriteFileBytes(cartella / "Temp0.lad", "left by an ended instance");
    const Esecuzione e = Avvia(cartella, {});
    ASSERT_TRUE(e.esito.avviato) << e.esito.errore;
    EXPECT_FALSE(e.esito.scaduto);
    EXPECT_EQ(e.esito.codice, 0) << test::ReadFileBytes(cartella / "errori.txt");
    EXPECT_EQ(e.uscita, "Parvela [Progettazione] - \n");
    // Its own work file is gone; the one left behind by another run stays.
    EXPECT_FALSE(fs::exists(cartella / "Temp1.lad"));
    EXPECT_TRUE(fs::exists(cartella / "Temp0.lad"));
}

// Qt's printing library is loaded by the printing module beside the program, the first time it
// prints: the program does not name it, so it is not loaded on the way to the first window.
TEST(Program, LoadsQtsPrintingOnlyThroughItsPrintingModule) {
    const fs::path cartella(PARVELA_BIN_DIR);
    EXPECT_EQ(test::ReadFileBytes(cartella / "Parvela").find("libQt6PrintSupport"), std::string::npos);
    ASSERT_TRUE(fs::exists(cartella / "libparvela-stampa.so"));
    EXPECT_NE(test::ReadFileBytes(cartella / "libparvela-stampa.so").find("libQt6PrintSupport"), std::string::npos);
}

TEST(Program, MissingCatalogueEndsWithAnError) {
    test::TempFolder cartella;
    test::WriteFileBytes(cartella / "QO_719/QO_719.s20", "x");
    const Esecuzione e = Avvia(cartella, {});
    ASSERT_TRUE(e.esito.avviato);
    EXPECT_NE(e.esito.codice, 0);
    EXPECT_FALSE(fs::exists(cartella / "Temp0.lad"));
}

// A text project of the fixture's QO_670, as the program writes it.
void ScriviProgettoTesto(const fs::path& cartella, const fs::path& file) {
    platform::SetProgramFolder(cartella);
    progetto::ProfiloTerminale t;
    ASSERT_TRUE(progetto::ProfiloDaCatalogo("Model=QO_670", t));
    progetto::ModelloProgetto p;
    progetto::InizializzazioneArray(p);
    progetto::SvuotaArrayDati(p, t, t.Modello, 10000);
    progetto::CreaArrayDisplay(p, t, 10000);
    p.Dati.NomeProgetto = "Linea 1";
    p.Dati.Programmazione = 1;
    test::WriteFileBytes(file, progetto::ScriviProgetto(p, t));
    platform::SetProgramFolder({});
}

TEST(Program, OpensTheProjectNamedOnTheCommandLine) {
    test::TempFolder cartella;
    PreparaCartella(cartella);
    const fs::path file = cartella / "miei progetti/linea 1.vrl";
    ScriviProgettoTesto(cartella.path(), file);
    // The path as a shell passes a quoted argument, and as a desktop passes it in quotes.
    for (const std::string& argomento : {file.string(), "\"" + file.string() + "\""}) {
        const Esecuzione e = Avvia(cartella, {argomento});
        ASSERT_TRUE(e.esito.avviato);
        EXPECT_EQ(e.esito.codice, 0) << test::ReadFileBytes(cartella / "errori.txt");
        EXPECT_EQ(e.uscita, "Parvela [Progettazione] - " + file.string() + "\n")
            << test::ReadFileBytes(cartella / "errori.txt");
        EXPECT_FALSE(fs::exists(cartella / "Temp0.lad"));
    }
    // Unquoted words after the program name make one path.
    const Esecuzione e = Avvia(cartella, {(cartella / "miei").string(), "progetti/linea", "1.vrl"});
    EXPECT_EQ(e.uscita, "Parvela [Progettazione] - " + file.string() + "\n");
}

TEST(Program, AMissingProjectIsReportedAndTheProgramGoesOn) {
    test::TempFolder cartella;
    PreparaCartella(cartella);
    const Esecuzione e = Avvia(cartella, {(cartella / "nessuno.vrl").string()});
    ASSERT_TRUE(e.esito.avviato);
    EXPECT_EQ(e.esito.codice, 0);
    EXPECT_EQ(e.uscita, "Parvela [Progettazione] - \n");
    EXPECT_NE(test::ReadFileBytes(cartella / "errori.txt").find("File"), std::string::npos);
}

// The per-user settings file: one written with CR line ends keeps its devices through a start, and
// one the program cannot read is named at start and left as it is.
TEST(Program, TheSettingsFileIsReadWhateverItsLineEndsOrNamedAndKept) {
    test::TempFolder cartella;
    PreparaCartella(cartella);
    const fs::path impostazioni = cartella / "cfg/Parvela/settings.ini";
    fs::create_directories(impostazioni.parent_path());
    const std::string soloCr = "; this desk\r[Porte]\rCOM1=/dev/ttyUSB0\r";
    test::WriteFileBytes(impostazioni, soloCr);
    Esecuzione e = Avvia(cartella, {});
    ASSERT_TRUE(e.esito.avviato);
    EXPECT_EQ(e.esito.codice, 0) << test::ReadFileBytes(cartella / "errori.txt");
    const std::string dopo = test::ReadFileBytes(impostazioni);
    // Read as lines, not as one comment: the start's save keeps them as they were and adds its own
    // settings after them, each on a line of its own ending as the file's do.
    EXPECT_EQ(dopo.substr(0, soloCr.size()), soloCr) << dopo;
    EXPECT_NE(dopo.find(soloCr + "\r[Inizializzazione]\rPcLang="), std::string::npos) << dopo;
    EXPECT_EQ(test::ReadFileBytes(cartella / "errori.txt").find("settings.ini"), std::string::npos);

    fs::remove(impostazioni);
    fs::create_directory(impostazioni);
    e = Avvia(cartella, {});
    ASSERT_TRUE(e.esito.avviato);
    EXPECT_EQ(e.esito.codice, 0);
    EXPECT_NE(test::ReadFileBytes(cartella / "errori.txt").find(impostazioni.string()), std::string::npos)
        << test::ReadFileBytes(cartella / "errori.txt");
    EXPECT_TRUE(fs::is_directory(impostazioni));
}

}  // namespace
