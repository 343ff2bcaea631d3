#include "platform/Processo.h"
#include "platform/Processori.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <sched.h>

using namespace parvela::platform;
using parvela::test::ReadFileBytes;
using parvela::test::TempFolder;

TEST(Process, ArgumentsReachTheProgramUnchanged) {
    TempFolder f;
    OpzioniProcesso o;
    o.uscita = f / "out.txt";
    const std::string tricky = "a b; rm -rf x 'q' \"d\" $(HOME) *";
    const auto esito = EseguiProcesso({"printf", "%s|", tricky, ""}, o);
    ASSERT_TRUE(esito.avviato) << esito.errore;
    EXPECT_EQ(esito.codice, 0);
    EXPECT_EQ(ReadFileBytes(f / "out.txt"), tricky + "||");
}

TEST(Process, WorkingFolderExitCodesAndErrors) {
    TempFolder f;
    OpzioniProcesso o;
    o.cartella = f.path();
    o.uscita = f / "pwd.txt";
    EXPECT_EQ(EseguiProcesso({"pwd"}, o).codice, 0);
    EXPECT_EQ(ReadFileBytes(f / "pwd.txt"), std::filesystem::canonical(f.path()).string() + "\n");
    const auto falso = EseguiProcesso({"false"});
    EXPECT_EQ(falso.codice, 1);
    EXPECT_EQ(falso.segnale, 0);
    // A program ended by a signal has failed, and says which: a build step must never take it for done.
    const auto ucciso = EseguiProcesso({"sh", "-c", "kill -9 $$"});
    EXPECT_EQ(ucciso.codice, 128 + 9);
    EXPECT_EQ(ucciso.segnale, 9);
    const auto assente = EseguiProcesso({"no-such-program-here"});
    EXPECT_FALSE(assente.avviato);
    EXPECT_FALSE(assente.errore.empty());
    EXPECT_FALSE(EseguiProcesso({}).avviato);
    EXPECT_TRUE(TrovaEseguibile("no-such-program-here").empty());
    EXPECT_FALSE(TrovaEseguibile("sh").empty());
}

TEST(Process, TimeOutKillsTheProgram) {
    const auto esito = EseguiProcesso({"sleep", "10"}, {}, 100);
    EXPECT_TRUE(esito.avviato);
    EXPECT_TRUE(esito.scaduto);
    EXPECT_EQ(esito.segnale, 9);
}

TEST(Process, DetachedStartReturnsAtOnce) {
    TempFolder f;
    OpzioniProcesso o;
    o.uscita = f / "out.txt";
    EXPECT_TRUE(AvviaProcesso({"echo", "hi"}, o).avviato);
    EXPECT_FALSE(AvviaProcesso({"no-such-program-here"}).avviato);
}

// Threads are counted against the processors the process may use, not all those the machine has:
// held to one, a reader that starts four only makes them take turns.
TEST(Process, ProcessorsAreThoseTheProcessMayRunOn) {
    cpu_set_t prima;
    ASSERT_EQ(::sched_getaffinity(0, sizeof prima, &prima), 0);
    EXPECT_EQ(Processori(), CPU_COUNT(&prima));
    int una = 0;
    while (!CPU_ISSET(una, &prima)) ++una;
    cpu_set_t solo;
    CPU_ZERO(&solo);
    CPU_SET(una, &solo);
    ASSERT_EQ(::sched_setaffinity(0, sizeof solo, &solo), 0);
    const int visti = Processori(), liberi = ProcessoriLiberi();
    ASSERT_EQ(::sched_setaffinity(0, sizeof prima, &prima), 0);
    EXPECT_EQ(visti, 1);
    EXPECT_LE(liberi, 1);
}

// The minute's average trails the machine: a burst that has ended still counts in it, while the work
// runnable now (this thread among it) says the processors are free again.
TEST(Process, FreeProcessorsAreThoseNeitherTheAverageNorTheWorkRunnableNowKeepsBusy) {
    struct Caso {
        int processori;
        double carico;
        int ora;
        int liberi;
    } casi[] = {
        {15, 14.6, 2, 14},   // a build has just ended
        {15, 16.0, 17, 0},   // busy for a minute and still
        {15, 2.0, 16, 13},   // a burst has just begun: the average, as before
        {15, 0.3, 1, 15},    // only this thread runs
        {4, 3.01, -1, 0},    // the work runnable now not known: the average alone
        {4, 0.0, 0, 4},      // a count of none read: not known
        {2, 40.0, 40, 0},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(ProcessoriLiberi(c.processori, c.carico, c.ora), c.liberi)
            << c.processori << " processors, load " << c.carico << ", " << c.ora << " runnable";
}
