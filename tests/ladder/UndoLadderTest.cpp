#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <functional>

#include "ladder/StrutturaNetwork.h"
#include "ladder/UndoLadder.h"
#include "platform/MessageSink.h"
#include "support/TempFolder.h"
#include "support/DiscoPieno.h"

namespace parvela::ladder::test {
namespace {

using parvela::test::ReadFileBytes;

// A program of two networks; "edits" change the operand of cell (0, 0) of the first.
class UndoLadderTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < 2; ++i) {
            CNetwork n;
            n.Nome = "Net_000" + std::to_string(i);
            n.Posizione = i;
            n.Dimensione_X = 3;
            n.Dimensione_Y = 1;
            n.CreaGrigliaVuota();
            p.Add(std::move(n));
        }
    }
    CNetwork& Rete() { return p.Networks[0]; }
    std::string Op() { return p.Networks[0].Componente(0, 0)->Indirizzo; }
    // One edit with its two network snapshots: cell (0, 0) becomes a contact on `op`.
    void Modifica(const std::string& op) {
        ASSERT_TRUE(undo.Salva(p, &Rete(), true));
        CComponente& c = *Rete().Componente(0, 0);
        c.Indirizzo = op;
        c.BitMap = 9;
        c.Strumento = StrContattoAperto;
        ASSERT_TRUE(undo.Salva(p, &Rete(), false));
    }
    std::string File(int n) {
        undo.Attendi();
        return ReadFileBytes(undo.File(n));
    }

    parvela::test::TempFolder cartella;
    platform::RecordingMessageSink messaggi;
    CProgetto p;
    AnelloUndo undo{cartella / "Roll-Back"};
    int32_t pos = -1;
};

TEST_F(UndoLadderTest, OneEditBackAndForth) {
    EXPECT_FALSE(undo.PuoAnnullare());
    Modifica("INP_01");
    // The folder is made on the first snapshot; the before-state has no placed cell.
    EXPECT_EQ(File(0),
              "N_Number=0\r\nN_Name=Net_0000\r\nN_X=3\r\nN_Y=1\r\nN_Title=\r\nN_Comment=\r\nN_Commentato=False\r\n"
              "N_CommLinea=\r\nN_Position=0\r\nC_Number=3\r\nFine\r\n");
    const std::string dopo = File(1);
    EXPECT_NE(dopo.find("C_Address=INP_01\r\n"), std::string::npos);
    EXPECT_EQ(dopo.substr(dopo.size() - 16), "C_Dato3=\r\nFine\r\n");
    EXPECT_TRUE(undo.PuoAnnullare());
    EXPECT_FALSE(undo.PuoRipetere());
    ASSERT_TRUE(undo.Annulla(p, pos));
    EXPECT_EQ(Op(), "");
    EXPECT_EQ(pos, 0);
    EXPECT_EQ(p.Networks.size(), 2u);
    EXPECT_TRUE(undo.PuoRipetere());
    ASSERT_TRUE(undo.Ripeti(p, pos));
    EXPECT_EQ(Op(), "INP_01");
}

TEST_F(UndoLadderTest, SixEditsWrapTheRing) {
    for (int i = 1; i <= 6; ++i) Modifica("E" + std::to_string(i));
    EXPECT_EQ(undo.Indice(), 9);
    // Files 0..9 hold edits 2..6: before-state of edit k is the after-state of edit k-1.
    for (int k = 2; k <= 6; ++k) {
        const int i = 2 * (k - 2);
        EXPECT_NE(File(i).find("C_Address=E" + std::to_string(k - 1) + "\r\n"), std::string::npos) << i;
        EXPECT_NE(File(i + 1).find("C_Address=E" + std::to_string(k) + "\r\n"), std::string::npos) << i + 1;
    }
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(undo.Annulla(p, pos)) << i;
    EXPECT_EQ(Op(), "E1");
    EXPECT_FALSE(undo.PuoAnnullare());
    EXPECT_FALSE(undo.Annulla(p, pos));
}

TEST_F(UndoLadderTest, ANewEditAfterUndoingCutsTheRedo) {
    Modifica("A");
    Modifica("B");
    ASSERT_TRUE(undo.Annulla(p, pos));
    ASSERT_TRUE(undo.Annulla(p, pos));
    EXPECT_EQ(Op(), "");
    Modifica("C");
    EXPECT_EQ(undo.Indice(), 1);
    EXPECT_EQ(undo.Ultimo(), 1);
    EXPECT_FALSE(undo.PuoRipetere());
    EXPECT_NE(File(1).find("C_Address=C\r\n"), std::string::npos);
    EXPECT_EQ(File(0).find("C_Address="), std::string::npos);
}

// Typing a row comment is one step whose after-snapshot is taken when the typing ends, or when the
// next snapshot, undo or redo comes first: an undo of it keeps the edit before, and its redo brings
// the whole text back.
TEST_F(UndoLadderTest, AStepLeftOpenIsClosedByWhatComesNext) {
    Modifica("INP_01");
    auto scrivi = [&](const char* testo) {
        ASSERT_TRUE(undo.ApriPasso(p, Rete()));
        Rete().CommLinea = testo;
    };
    scrivi("0000#a");
    scrivi("0000#ab");  // the same step
    EXPECT_EQ(undo.Indice(), 2);
    EXPECT_TRUE(undo.PuoAnnullare());
    EXPECT_FALSE(undo.PuoRipetere());
    ASSERT_TRUE(undo.Annulla(p, pos));  // closes the step, then takes it back
    EXPECT_EQ(Rete().CommLinea, "");
    EXPECT_EQ(Op(), "INP_01");
    ASSERT_TRUE(undo.Annulla(p, pos));
    EXPECT_EQ(Op(), "");
    ASSERT_TRUE(undo.Ripeti(p, pos));
    ASSERT_TRUE(undo.Ripeti(p, pos));
    EXPECT_EQ(Rete().CommLinea, "0000#ab");
    EXPECT_EQ(Op(), "INP_01");
    EXPECT_FALSE(undo.PuoRipetere());

    // Closed by the next edit: the pairs stay whole, the step undoes on its own.
    scrivi("0000#abc");
    Modifica("INP_02");
    ASSERT_TRUE(undo.Annulla(p, pos));
    EXPECT_EQ(Op(), "INP_01");
    EXPECT_EQ(Rete().CommLinea, "0000#abc");
    ASSERT_TRUE(undo.Annulla(p, pos));
    EXPECT_EQ(Rete().CommLinea, "0000#ab");
    // Closed when the typing ends; another network's typing is a step of its own.
    scrivi("0000#x");
    undo.ChiudiPasso(p);
    EXPECT_FALSE(undo.PassoAperto());
    ASSERT_TRUE(undo.ApriPasso(p, p.Networks[1]));
    p.Networks[1].CommLinea = "0000#y";
    ASSERT_TRUE(undo.Annulla(p, pos));
    EXPECT_EQ(p.Networks[1].CommLinea, "");
    EXPECT_EQ(Rete().CommLinea, "0000#x");
}

TEST_F(UndoLadderTest, ProgramAndNetworkRestore) {
    // A network snapshot touches only its own network.
    Modifica("A");
    p.Networks[1].Titolo = "kept";
    ASSERT_TRUE(undo.Annulla(p, pos));
    EXPECT_EQ(p.Networks[1].Titolo, "kept");
    // A whole-program snapshot brings every network back and shows position 0.
    ASSERT_TRUE(undo.Salva(p, nullptr, true));
    const std::string intero = File(0);
    EXPECT_EQ(intero.rfind("Project_Name=\r\nCurrent_Date=", 0), 0u);
    EXPECT_NE(intero.find("Ladder_Version=2.3.28\r\nN_Number=2\r\nN_Name=Net_0000"), std::string::npos);
    p.Networks.pop_back();
    ASSERT_TRUE(undo.Salva(p, nullptr, false));
    ASSERT_TRUE(undo.Annulla(p, pos));
    ASSERT_EQ(p.Networks.size(), 2u);
    EXPECT_EQ(p.Networks[1].Titolo, "kept");
    EXPECT_EQ(pos, 0);
}

// A whole-program snapshot reuses the text of the networks it finds unchanged: after every kind of
// change its file is still the program's whole text, as written out anew.
TEST_F(UndoLadderTest, AWholeProgramSnapshotIsTheWholeTextAfterEveryChange) {
    for (CNetwork& n : p.Networks) {
        CComponente& c = *n.Componente(1, 0);
        c.Strumento = StrContattoAperto;
        c.BitMap = 2;
        c.Indirizzo = "INP_01";
    }
    const CProgetto iniziale = p;
    auto contatto = [](CNetwork& n, int x, const char* op) {
        CComponente& c = *n.Componente(x, 0);
        c.Strumento = StrContattoAperto;
        c.BitMap = 2;
        c.Indirizzo = op;
    };
    struct Caso {
        const char* nome;
        std::function<void(CProgetto&)> cambia;
        bool dopoRete = false;  // as the after-snapshot of an edit of network 0 alone
    };
    const Caso casi[] = {
        {"nothing", [](CProgetto&) {}},
        {"an empty cell becomes a contact", [&](CProgetto& q) { contatto(q.Networks[1], 0, "INP_02"); }},
        {"an operand", [](CProgetto& q) { q.Networks[1].Componente(0, 0)->Indirizzo = "INP_03"; }},
        {"a field written after the operand", [](CProgetto& q) { q.Networks[1].Componente(1, 0)->Dato3 = "7"; }},
        {"a contact emptied", [](CProgetto& q) { q.Networks[0].Componente(1, 0)->BitMap = 1; }},
        {"a network's title and row comments",
         [](CProgetto& q) {
             q.Networks[1].Titolo = "T";
             q.Networks[1].CommLinea = "R";
         }},
        {"the program's name", [](CProgetto& q) { q.Nome = "P"; }},
        {"two networks change places", [](CProgetto& q) { std::swap(q.Networks[0], q.Networks[1]); }},
        {"a network removed", [](CProgetto& q) { q.Networks.pop_back(); }},
        {"a network added", [&](CProgetto& q) { q.Networks.push_back(iniziale.Networks.back()); }},
        {"the program replaced", [&](CProgetto& q) { q = iniziale; }},
        {"network 0 alone, told", [&](CProgetto& q) { contatto(q.Networks[0], 2, "INP_04"); }, true},
    };
    bool prima = true;
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        caso.cambia(p);
        ASSERT_TRUE(caso.dopoRete ? undo.SalvaDopo(p, p.Networks[0]) : undo.Salva(p, nullptr, prima));
        const std::string testo = File(undo.Indice());
        const size_t da = testo.find("Current_Date=") + 13;
        EXPECT_EQ(testo, AnelloUndo::TestoProgramma(p, testo.substr(da, testo.find('\r', da) - da)));
        prima = !prima;
    }
    // Told that only network 0 changed where the last step was no whole-program snapshot: every
    // network is looked at.
    ASSERT_TRUE(undo.Salva(p, &Rete(), true));
    contatto(p.Networks[1], 2, "INP_05");
    ASSERT_TRUE(undo.SalvaDopo(p, p.Networks[0]));
    EXPECT_NE(File(undo.Indice()).find("C_Address=INP_05"), std::string::npos);
    ASSERT_TRUE(undo.Annulla(p, pos));
    ASSERT_TRUE(undo.Ripeti(p, pos));
    contatto(p.Networks[1], 2, "INP_06");
    ASSERT_TRUE(undo.Salva(p, nullptr, true));
    ASSERT_TRUE(undo.Annulla(p, pos));
    contatto(p.Networks[1], 0, "INP_07");
    ASSERT_TRUE(undo.SalvaDopo(p, p.Networks[0]));
    EXPECT_NE(File(undo.Indice()).find("C_Address=INP_07"), std::string::npos);
    EXPECT_TRUE(messaggi.messaggi.empty());
}

// A program large enough for the look at its networks to be shared with the ring's helper, in
// pieces, one network holding more cells than all the others: whatever piece a change falls in,
// each snapshot is the whole text of the program then, and undo and redo give back each state.
TEST_F(UndoLadderTest, ALargeProgramIsLookedAtWholeWhereverItChanges) {
    CProgetto grande;
    grande.Nome = "Grande";
    for (int i = 0; i < 400; ++i) {
        CNetwork n;
        n.Nome = "Net_" + std::to_string(i);
        n.Posizione = i;
        n.Dimensione_X = 12;
        n.Dimensione_Y = i == 200 ? 3000 : 6;
        n.CreaGrigliaVuota();
        CComponente& c = *n.Componente(0, 1);
        c.Strumento = StrContattoAperto;
        c.BitMap = 2;
        ImpostaContatti(2, c);
        c.Indirizzo = "INP_01";
        grande.Add(std::move(n));
    }
    auto testoFile = [&] {
        const std::string testo = File(undo.Indice());
        const size_t da = testo.find("Current_Date=") + 13;
        return std::pair{testo, AnelloUndo::TestoProgramma(grande, testo.substr(da, testo.find('\r', da) - da))};
    };
    auto testo = [](const CProgetto& q) { return AnelloUndo::TestoProgramma(q, "20260101 000000"); };
    std::vector<std::pair<std::string, std::string>> passi;  // each edit's program before and after
    // First, last, the large one, its neighbours, and networks across the pieces between.
    const size_t reti[] = {0, 399, 200, 199, 201, 57, 133, 270, 350};
    int k = 0;
    for (const size_t i : reti) {
        SCOPED_TRACE(i);
        CNetwork& n = grande.Networks[i];
        // Changed with no snapshot of its own: only the look finds it.
        CComponente& filo = *n.Componente(5, n.Dimensione_Y - 1);
        filo.BitMap = 3;
        ImpostaContatti(3, filo);
        n.Componente(0, 1)->Indirizzo = "INP_" + std::to_string(++k);
        ASSERT_TRUE(undo.Salva(grande, nullptr, true));
        auto [scritto, atteso] = testoFile();
        ASSERT_EQ(scritto, atteso);
        const std::string prima = testo(grande);
        n.Titolo = "t" + std::to_string(k);
        ASSERT_TRUE(undo.SalvaDopo(grande, n));
        std::tie(scritto, atteso) = testoFile();
        ASSERT_EQ(scritto, atteso);
        passi.emplace_back(prima, testo(grande));
    }
    // The ring keeps the last five edits: back through them, then forward again.
    for (size_t j = passi.size(); j-- > passi.size() - 5;) {
        ASSERT_TRUE(undo.Annulla(grande, pos));
        EXPECT_EQ(testo(grande), passi[j].first);
    }
    EXPECT_FALSE(undo.PuoAnnullare());
    for (size_t j = passi.size() - 5; j < passi.size(); ++j) {
        ASSERT_TRUE(undo.Ripeti(grande, pos));
        EXPECT_EQ(testo(grande), passi[j].second);
    }
    EXPECT_TRUE(messaggi.messaggi.empty());
}

TEST_F(UndoLadderTest, RenamedNetworkIsFoundByPosition) {
    Modifica("A");
    Rete().Nome = "Net_0042";  // renamed since the snapshot
    ASSERT_TRUE(undo.Annulla(p, pos));
    EXPECT_EQ(Op(), "");
    EXPECT_EQ(Rete().Nome, "Net_0042");
    EXPECT_EQ(p.Networks.size(), 2u);
}

TEST_F(UndoLadderTest, MissingSnapshotLeavesTheIndex) {
    Modifica("A");
    undo.Attendi();
    std::filesystem::remove(undo.File(0));
    EXPECT_FALSE(undo.Annulla(p, pos));
    EXPECT_EQ(undo.Indice(), 1);
    EXPECT_EQ(Op(), "A");
}

// The last snapshot cut short, as a crash or a full disk leaves it: the one before still undoes,
// and the cut one is refused rather than read as a program of fewer networks or cells.
TEST_F(UndoLadderTest, CutSnapshotIsRefusedAndThePreviousOneUndoes) {
    struct Caso {
        const char* nome;
        std::function<std::string(const std::string&)> taglia;  // null: the file is removed
    };
    const Caso casi[] = {
        {"after the first network", [](const std::string& t) { return t.substr(0, t.find("N_Name=Net_0001")); }},
        {"in the middle of a line", [](const std::string& t) { return t.substr(0, t.find("N_Title=B") + 7); }},
        {"before the last line", [](const std::string& t) { return t.substr(0, t.size() - 6); }},
        {"empty", [](const std::string&) { return std::string(); }},
        {"missing", nullptr},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        AnelloUndo anello(cartella / caso.nome);
        p.Networks[1].Titolo = "";
        for (const char* titolo : {"A", "B"}) {
            ASSERT_TRUE(anello.Salva(p, nullptr, true));
            p.Networks[1].Titolo = titolo;
            ASSERT_TRUE(anello.Salva(p, nullptr, false));
        }
        anello.Attendi();
        const std::filesystem::path ultimo = anello.File(3);
        if (caso.taglia) parvela::test::WriteFileBytes(ultimo, caso.taglia(ReadFileBytes(ultimo)));
        else std::filesystem::remove(ultimo);

        ASSERT_TRUE(anello.Annulla(p, pos));
        EXPECT_EQ(p.Networks[1].Titolo, "A");
        EXPECT_EQ(anello.Indice(), 2);
        EXPECT_FALSE(anello.Ripeti(p, pos));
        EXPECT_EQ(anello.Indice(), 2);
        ASSERT_EQ(p.Networks.size(), 2u);
        EXPECT_EQ(p.Networks[1].Titolo, "A");
        // The earlier states are whole.
        ASSERT_TRUE(anello.Annulla(p, pos));
        EXPECT_EQ(p.Networks[1].Titolo, "");
        ASSERT_TRUE(anello.Ripeti(p, pos));
        EXPECT_EQ(p.Networks[1].Titolo, "A");
    }
    EXPECT_TRUE(messaggi.messaggi.empty());
}

// A file the ring could not replace still holds another session's snapshot: it is never loaded.
TEST_F(UndoLadderTest, SnapshotNotWrittenIsNeverReadFromAnEarlierSession) {
    {
        AnelloUndo prima(cartella / "Roll-Back");
        Rete().Titolo = "earlier session";
        ASSERT_TRUE(prima.Salva(p, &Rete(), true));
        ASSERT_TRUE(prima.Salva(p, &Rete(), false));
    }
    ASSERT_NE(File(1).find("N_Title=earlier session"), std::string::npos);
    // An immutable file can be neither removed nor replaced, even by the administrator.
    struct Immutabile {
        explicit Immutabile(const std::filesystem::path& f) : fd(::open(f.c_str(), O_RDONLY | O_CLOEXEC)) {
            if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flag) == 0) {
                const int nuovi = flag | FS_IMMUTABLE_FL;
                fatto = ::ioctl(fd, FS_IOC_SETFLAGS, &nuovi) == 0;
            }
        }
        ~Immutabile() {
            if (fatto) (void)::ioctl(fd, FS_IOC_SETFLAGS, &flag);
            if (fd >= 0) ::close(fd);
        }
        int fd;
        int flag = 0;
        bool fatto = false;
    } bloccato(undo.File(1));
    if (!bloccato.fatto) GTEST_SKIP() << "no immutable files here";

    Rete().Titolo = "";
    Modifica("A");
    ASSERT_TRUE(undo.Annulla(p, pos));
    EXPECT_EQ(Op(), "");
    EXPECT_FALSE(undo.Ripeti(p, pos));
    EXPECT_EQ(undo.Indice(), 0);
    EXPECT_EQ(Op(), "");
    EXPECT_EQ(Rete().Titolo, "");
    // The refused write is told, and so is the redo it stops.
    EXPECT_EQ(messaggi.Numeri(), (std::vector<int>{9690, 9691}));
}

// A snapshot the full disk refused (writes past a file-size limit fail as on a full disk) is told at
// the next step, and the undo it would have served says why it does nothing.
TEST_F(UndoLadderTest, ASnapshotTheDiskRefusedIsToldAndSoIsTheUndoItStops) {
    Modifica("A");
    undo.Attendi();
    // The before-snapshot of the next edit meets the full disk.
    parvela::test::DiscoPieno pieno(8);
    ASSERT_TRUE(pieno.Attivo());
    const bool preso = undo.Salva(p, &Rete(), true);
    undo.Attendi();
    pieno.Togli();
    ASSERT_TRUE(preso);
    Rete().Componente(0, 0)->Indirizzo = "B";
    ASSERT_TRUE(undo.Salva(p, &Rete(), false));
    ASSERT_EQ(messaggi.Numeri(), std::vector<int>{9690});
    EXPECT_NE(messaggi.messaggi[0].testo.find("TmpUndo2"), std::string::npos) << messaggi.messaggi[0].testo;
    EXPECT_FALSE(undo.Annulla(p, pos));
    EXPECT_EQ(Op(), "B");
    EXPECT_EQ(messaggi.Numeri(), (std::vector<int>{9690, 9691}));
}

// The same for the whole program, as a network paste takes it: the text the ring's thread could
// not write is told, its undo refused, and the next snapshot is still the program's whole text.
TEST_F(UndoLadderTest, AWholeProgramSnapshotTheDiskRefusedIsToldAndSoIsTheUndoItStops) {
    ASSERT_TRUE(undo.Salva(p, nullptr, true));
    Rete().Titolo = "A";
    ASSERT_TRUE(undo.SalvaDopo(p, Rete()));
    undo.Attendi();
    parvela::test::DiscoPieno pieno(8);
    ASSERT_TRUE(pieno.Attivo());
    const bool preso = undo.Salva(p, nullptr, true);
    undo.Attendi();
    pieno.Togli();
    ASSERT_TRUE(preso);
    Rete().Titolo = "B";
    ASSERT_TRUE(undo.SalvaDopo(p, Rete()));
    ASSERT_EQ(messaggi.Numeri(), std::vector<int>{9690});
    EXPECT_NE(messaggi.messaggi[0].testo.find("TmpUndo2"), std::string::npos) << messaggi.messaggi[0].testo;
    const std::string dopo = File(3);
    const size_t da = dopo.find("Current_Date=") + 13;
    EXPECT_EQ(dopo, AnelloUndo::TestoProgramma(p, dopo.substr(da, dopo.find('\r', da) - da)));
    EXPECT_FALSE(undo.Annulla(p, pos));
    EXPECT_EQ(Rete().Titolo, "B");
    EXPECT_EQ(messaggi.Numeri(), (std::vector<int>{9690, 9691}));
}

TEST_F(UndoLadderTest, ImpossibleFolderIsToldOnceEachTimeTheRingStarts) {
    parvela::test::WriteFileBytes(cartella / "blocco", "x");
    AnelloUndo bloccato(cartella / "blocco" / "Roll-Back");
    EXPECT_FALSE(bloccato.Salva(p, &Rete(), true));
    EXPECT_FALSE(bloccato.Salva(p, &Rete(), false));
    EXPECT_EQ(messaggi.Numeri(), std::vector<int>{775});
    EXPECT_FALSE(bloccato.PuoAnnullare());
    // Started afresh (the editor opened again, another project), the ring tells it again, once.
    bloccato.Ricomincia();
    EXPECT_FALSE(bloccato.Salva(p, &Rete(), true));
    EXPECT_FALSE(bloccato.Salva(p, &Rete(), false));
    EXPECT_EQ(messaggi.Numeri(), (std::vector<int>{775, 775}));
}

}  // namespace
}  // namespace parvela::ladder::test
