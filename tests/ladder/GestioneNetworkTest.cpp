/*
 * Drives GestioneNetwork over small in-memory programs and checks the program order, titles,
 * selection, messages and modified flag that result. A command goes through the manager, whose
 * questions reach the recording message sink, and then through the EditorNetwork interface;
 * EditorFinto answers that interface by changing the same CProgetto the manager works on. A
 * typical test therefore selects a node with Click, queues the answers, runs the command and reads
 * the program back. Program order comes from Posizione, and several fixtures make it differ from
 * the order of the collection so that code confusing the two fails.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <unordered_set>

#include "common/MessaggioRisorsa.h"
#include "common/OffsetLingua.h"
#include "ladder/GestioneNetwork.h"
#include "ladder/Reti.h"
#include "platform/MessageSink.h"

namespace parvela::ladder::test {
namespace {

using platform::Risposta::No;
using platform::Risposta::Yes;

// The editor's side over a program: creation at the lowest free name, deletion closing the gap.
struct EditorFinto : EditorNetwork {
    explicit EditorFinto(CProgetto& p) : p_(p) {}
    // Gives the new network position pos but moves no other network itself, so the caller has to
    // make room there. With Net_0000, Net_0002 and Net_0005 taken, the loop stops at i = 1 and
    // returns Net_0001. When all 10,000 names are taken it shows message 517, returns an empty
    // string and adds nothing.
    std::string CreaNuovoNetwork(int32_t pos) override {
        // The names taken, gathered once: a full program's 10,000 names, each looked for among all
        // 10,000 networks, cost its case four seconds under the sanitizers.
        std::unordered_set<std::string> usati;
        for (const CNetwork& n : p_.Networks) usati.insert(n.Nome);
        for (int i = 0; i < 10000; ++i) {
            char nome[16];
            std::snprintf(nome, sizeof nome, "Net_%04d", i);
            if (usati.count(nome)) continue;
            CNetwork n;
            n.Nome = nome;
            n.Posizione = pos;
            p_.Add(std::move(n));
            return nome;
        }
        comune::MessaggioRisorsa(517, 146, platform::Stile::Critical);
        return {};
    }
    // Looks the network up by Posizione, not by index or name. A program with a single network is
    // refused with message 518 before any lookup, so deletion through here cannot empty a program;
    // an unknown position returns false without a message.
    bool EliminaNetwork(int32_t pos) override {
        if (p_.Networks.size() == 1) {
            comune::MessaggioRisorsa(518, 146, platform::Stile::Critical);
            return false;
        }
        for (size_t i = 0; i < p_.Networks.size(); ++i)
            if (p_.Networks[i].Posizione == pos) {
                // The index i was found before the positions are shifted and the erase relies on
                // it, so it does not matter that Posizione values have changed by then. Returning
                // straight after the erase also keeps the loop from going on over a collection
                // that has just shrunk.
                SpostaNetworkIndietro(p_, pos);
                p_.Networks.erase(p_.Networks.begin() + static_cast<long>(i));
                aperto = 0;
                return true;
            }
        return false;
    }
    void ApriNetwork(int32_t pos) override { aperto = pos; }
    void Ridisegna() override { ++ridisegni; }
    // A false rinumera plays the user declining: the call returns normally with the program
    // untouched, so the manager has to find out for itself whether a name changed.
    void RinumeraNetwork() override {
        if (rinumera) RinumeraNetwork(p_);
    }
    CNetwork* NetworkMostrato() override { return mostrato; }
    // The namespace qualification is needed: inside the class an unqualified RinumeraNetwork(p)
    // would find this member and call itself without end.
    static void RinumeraNetwork(CProgetto& p) { ladder::RinumeraNetwork(p); }

    CProgetto& p_;
    // Not owned. Tests point it at an element of the program's own collection after the networks
    // have been added, because adding more could move the elements.
    CNetwork* mostrato = nullptr;
    // Stays -1 until something is opened, then holds the last position passed to ApriNetwork, or 0
    // after a deletion. Tests use -1 to prove that a command opened nothing.
    int aperto = -1;
    int ridisegni = 0;
    bool rinumera = true;  // the answer to the editor's own question
};

CNetwork ReteNominata(const char* nome, int32_t pos, const char* titolo = "", bool mascherato = false) {
    CNetwork n;
    n.Nome = nome;
    n.Posizione = pos;
    n.Titolo = titolo;
    n.Commentato = mascherato;
    return n;
}

class GestioneNetworkTest : public ::testing::Test {
protected:
    // The collection holds Net_0000, Net_0002, Net_0005 at positions 0, 2, 1, so program order is
    // Net_0000, Net_0005, Net_0002. Collection order, name order and program order can thus be
    // told apart, and the gaps in the names make Net_0001 the lowest free one.
    void SetUp() override {
        p.Add(ReteNominata("Net_0000", 0));
        p.Add(ReteNominata("Net_0002", 2, "B", true));
        p.Add(ReteNominata("Net_0005", 1));
    }
    std::vector<std::string> Ordine() {
        std::vector<std::string> v;
        for (const CNetwork* n : p.InOrdine()) v.push_back(n->Nome);
        return v;
    }
    CProgetto p;
    // Members are constructed in declaration order: e binds to p and g takes both, so p has to
    // stay first. SetUp fills p only after g exists, so the manager must read the program when a
    // command runs.
    EditorFinto e{p};
    GestioneNetwork g{p, e, ""};
    // Questions take their answers from risposte in order, and Numeri gives the numbers of the
    // messages shown so far. Assigning risposte afresh drops an answer that an earlier command
    // left unused.
    platform::RecordingMessageSink messaggi;
    using V = std::vector<std::string>;
};

using NetworkManagerTest = GestioneNetworkTest;

TEST_F(NetworkManagerTest, TreeShowsProgramOrderAndTheMask) {
    const auto nodi = g.Nodi();
    // One root node plus one node per network, so the node of the network at position i has index
    // i + 1.
    ASSERT_EQ(nodi.size(), 4u);
    EXPECT_EQ(nodi[0].chiave, "LADDER");
    EXPECT_EQ(nodi[0].testo, "Ladder");
    EXPECT_EQ(nodi[1].testo, "Net_0000 - ");
    EXPECT_EQ(nodi[2].testo, "Net_0005 - ");
    EXPECT_EQ(nodi[3].testo, "Net_0002 - B ***** " + std::string(comune::TestoLingua(690)) + " *****");
    EXPECT_EQ(GestioneNetwork(p, e, "Plant").Nodi()[0].testo, "Plant");
}

// Walks one program through the commands, so each step depends on the one before. The message list
// checked at the end reads in the same order: 535 twice for adding (declined, accepted), 537 for
// the insertion, 537 and 786 for inserting at the root, 785 for deleting the root, then 519 twice
// for deleting (declined, accepted).
TEST_F(NetworkManagerTest, AddInsertAndDelete) {
    messaggi.risposte = {No, Yes};
    g.Aggiungi();
    EXPECT_EQ(p.Networks.size(), 3u);
    g.Aggiungi();
    EXPECT_EQ(Ordine(), (V{"Net_0000", "Net_0005", "Net_0002", "Net_0001"}));

    g.Click("Net_0005");
    messaggi.risposte = {Yes};
    g.Inserisci();
    // Insertion goes before the selected network: Net_0005 moves from position 1 to 2. The new
    // name is Net_0003 because 0000, 0001, 0002 and 0005 are taken by now.
    EXPECT_EQ(Ordine(), (V{"Net_0000", "Net_0003", "Net_0005", "Net_0002", "Net_0001"}));

    g.Click("LADDER");
    messaggi.risposte = {Yes};
    // With the root selected the question still comes first, and 786 follows the Yes; deletion
    // instead answers 785 at once with no question. Neither changes the program.
    g.Inserisci();
    g.Elimina();
    g.Click("Net_0005");
    messaggi.risposte = {No, Yes};
    g.Elimina();
    EXPECT_EQ(p.Networks.size(), 5u);
    g.Elimina();
    EXPECT_EQ(Ordine(), (V{"Net_0000", "Net_0003", "Net_0002", "Net_0001"}));
    EXPECT_EQ(e.aperto, 0);
    EXPECT_EQ(messaggi.Numeri(), (std::vector<int>{535, 535, 537, 537, 786, 785, 519, 519}));
    // Index 6 is the first 519, the deletion question, which has to name the network about to go.
    EXPECT_NE(messaggi.messaggi[6].testo.find(" 'Net_0005' "), std::string::npos);
    EXPECT_TRUE(g.modificato);
}

// Renumbering declined, or of a program already in order, leaves nothing to save.
TEST_F(NetworkManagerTest, RenumberMarksTheProjectOnlyWhenANameChanged) {
    e.rinumera = false;
    g.OrdinaNumeri();
    EXPECT_FALSE(g.modificato);
    e.rinumera = true;
    g.OrdinaNumeri();
    // Names are handed out by position: Net_0005 at position 1 becomes Net_0001, while Net_0000
    // and Net_0002 already fit theirs. A second run finds nothing to rename, so the flag cleared
    // below stays false.
    EXPECT_EQ(Ordine(), (V{"Net_0000", "Net_0001", "Net_0002"}));
    EXPECT_TRUE(g.modificato);
    g.modificato = false;
    g.OrdinaNumeri();
    EXPECT_FALSE(g.modificato);
}

// Renumbering gives the selected and the clicked network the name another one bore: the commands
// after it still act on the network the user chose.
TEST_F(NetworkManagerTest, RenumberingKeepsTheChosenNetworkSelected) {
    // Positions 0 and 1 bear each other's names, so renumbering swaps them. A selection kept as
    // the old text Net_0000 would now mean "first" instead of "second"; titles are compared
    // because, unlike names, they stay with their network.
    CProgetto q;
    q.Add(ReteNominata("Net_0001", 0, "first"));
    q.Add(ReteNominata("Net_0000", 1, "second"));
    q.Add(ReteNominata("Net_0007", 2, "third"));
    EditorFinto eq(q);
    GestioneNetwork gq(q, eq, "");
    gq.Click("Net_0000");
    gq.OrdinaNumeri();
    ASSERT_EQ(q.Networks[1].Nome, "Net_0001");
    EXPECT_EQ(gq.selezione, "Net_0001");
    gq.Sposta(+1);
    std::vector<std::string> titoli;
    for (const CNetwork* n : q.InOrdine()) titoli.push_back(n->Titolo);
    EXPECT_EQ(titoli, (V{"first", "third", "second"}));
    // Moving changes Posizione and not the name, so the selection text is the same after the move
    // and the deletion below still hits "second".
    EXPECT_EQ(gq.selezione, "Net_0001");
    messaggi.risposte = {Yes};
    gq.Elimina();
    titoli.clear();
    for (const CNetwork* n : q.InOrdine()) titoli.push_back(n->Titolo);
    EXPECT_EQ(titoli, (V{"first", "third"}));
}

TEST_F(NetworkManagerTest, OnlyNetworkAndFullProgramChangeNothing) {
    CProgetto uno;
    uno.Add(ReteNominata("Net_0000", 0));
    EditorFinto e1(uno);
    GestioneNetwork g1(uno, e1, "");
    g1.Click("Net_0000");
    messaggi.risposte = {Yes};
    g1.Elimina();
    // The user said Yes to 519, but the editor refused with 518. The manager has to go by the
    // editor's result, not by the answer, before it sets modificato.
    EXPECT_EQ(uno.Networks.size(), 1u);
    EXPECT_FALSE(g1.modificato);

    CProgetto pieno;
    char nome[16];
    for (int i = 0; i < 10000; ++i) {
        std::snprintf(nome, sizeof nome, "Net_%04d", i);
        // Each index equals its position here, so a shift begun at position 5 would show at both
        // indexes checked below: 5 and 9999.
        pieno.Networks.push_back(ReteNominata(nome, i));
    }
    EditorFinto e2(pieno);
    GestioneNetwork g2(pieno, e2, "");
    g2.Click("Net_0005");
    messaggi.risposte = {Yes};
    g2.Inserisci();
    EXPECT_EQ(pieno.Networks[5].Posizione, 5);  // no gap opened for a network that cannot be made
    EXPECT_EQ(pieno.Networks[9999].Posizione, 9999);
    EXPECT_FALSE(g2.modificato);
    EXPECT_EQ(messaggi.Numeri(), (std::vector<int>{519, 518, 537, 517}));
}

TEST_F(NetworkManagerTest, MovesAndRetitling) {
    g.Click("Net_0000");
    // Moving the first network up, or the last one down, is a no-op that leaves the project
    // unmarked; there is no wrapping round.
    g.Sposta(-1);
    EXPECT_EQ(Ordine(), (V{"Net_0000", "Net_0005", "Net_0002"}));
    EXPECT_FALSE(g.modificato);
    g.Sposta(+1);
    EXPECT_EQ(Ordine(), (V{"Net_0005", "Net_0000", "Net_0002"}));
    EXPECT_EQ(g.selezione, "Net_0000");
    g.Click("Net_0002");
    g.Sposta(+1);
    EXPECT_EQ(Ordine(), (V{"Net_0005", "Net_0000", "Net_0002"}));

    g.RititolaDaEtichetta("Net_0000", "Net_0000 - New");
    EXPECT_EQ(g.Trova("Net_0000")->Titolo, "New");
    // The label of a masked network is fed back unchanged, as when an edit is ended without
    // typing: "Net_0002 - B ***** ... *****" has to give "B" again.
    g.RititolaDaEtichetta("Net_0002", g.Nodi()[3].testo);  // the mark is not taken into the title
    EXPECT_EQ(g.Trova("Net_0002")->Titolo, "B");
    g.RititolaDaEtichetta("Net_0005", "Net_0005 - " + std::string(60, 'x'));
    EXPECT_EQ(g.Trova("Net_0005")->Titolo, std::string(60, 'x'));  // not cut to the dialog's 55
    const std::string prima = g.Trova("Net_0000")->Titolo;
    // The key decides which network is retitled, not the name inside the label, so the root's key
    // changes nothing even with a label that starts with Net_0000.
    g.RititolaDaEtichetta("LADDER", "Net_0000 - Root");
    EXPECT_EQ(g.Trova("Net_0000")->Titolo, prima);

    g.Click("LADDER");
    EXPECT_FALSE(g.Visualizza());
    g.Click("Net_0002");
    EXPECT_TRUE(g.Visualizza());
    // The editor is given a position, and Net_0002 is still at 2 after the moves above.
    EXPECT_EQ(e.aperto, 2);
}

TEST_F(NetworkManagerTest, RenameMarksTheProjectOnlyWhenSomethingChanged) {
    // A true result from the callback means the edit was accepted, not that it changed something,
    // so the manager cannot set modificato from the result alone.
    g.modificaNetwork = [](CNetwork&) { return true; };
    g.Click("Net_0005");
    g.Rinomina();
    EXPECT_FALSE(g.modificato);
    g.modificaNetwork = [](CNetwork& n) {
        n.Commentato = true;
        return true;
    };
    g.Rinomina();
    EXPECT_TRUE(g.Trova("Net_0005")->Commentato);
    EXPECT_TRUE(g.modificato);
}

// Nothing or the root selected: Rename edits the network the editor shows, with no message.
TEST_F(NetworkManagerTest, RenameWithoutANetworkSelectedEditsTheShownOne) {
    // Each run appends the name and numbers the title, so T2 proves that both the run with no
    // selection and the run with the root selected reached Net_0002.
    std::vector<std::string> modificati;
    g.modificaNetwork = [&](CNetwork& n) {
        modificati.push_back(n.Nome);
        n.Titolo = "T" + std::to_string(modificati.size());
        return true;
    };
    e.mostrato = g.Trova("Net_0002");
    g.Rinomina();
    g.Click(GestioneNetwork::kRadice);
    g.Rinomina();
    EXPECT_EQ(modificati, (std::vector<std::string>{"Net_0002", "Net_0002"}));
    EXPECT_EQ(g.Trova("Net_0002")->Titolo, "T2");
    EXPECT_TRUE(messaggi.messaggi.empty());
    // An editor with nothing shown: nothing to edit.
    e.mostrato = nullptr;
    g.Rinomina();
    EXPECT_EQ(modificati.size(), 2u);
}

// A program read from a file may hold two networks of one name: every node of the tree stands for
// its own network, and each command acts on the network of the node chosen, never on the first of
// that name.
TEST_F(NetworkManagerTest, EachNodeOfANameAnotherSharesActsOnItsOwnNetwork) {
    // In the collection "late" comes before "early", but by position the order is Net_0000,
    // "early", "late". A lookup by name alone would find "late", so an action on the "early" node
    // shows the mistake in the titles or the opened position.
    CProgetto doppi;
    doppi.Add(ReteNominata("Net_0001", 2, "late"));
    doppi.Add(ReteNominata("Net_0000", 0));
    doppi.Add(ReteNominata("Net_0001", 1, "early"));
    const struct {
        const char* nome;
        std::function<void(GestioneNetwork&, const std::string&)> azione;
        std::vector<std::string> titoli;  // in program order afterwards
        int aperto;
    } casi[] = {
        {"rename", [](GestioneNetwork& g, const std::string&) { g.Rinomina(); }, {"", "edited", "late"}, -1},
        {"label", [](GestioneNetwork& g, const std::string& k) { g.RititolaDaEtichetta(k, "Net_0001 - edited"); },
         {"", "edited", "late"}, -1},
        {"delete", [](GestioneNetwork& g, const std::string&) { g.Elimina(); }, {"", "late"}, 0},
        {"move up", [](GestioneNetwork& g, const std::string&) { g.Sposta(-1); }, {"early", "", "late"}, -1},
        {"show", [](GestioneNetwork& g, const std::string&) { EXPECT_TRUE(g.Visualizza()); }, {"", "early", "late"}, 1},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        // Each case works on its own copy, so a deletion or move does not carry over into the next
        // one.
        CProgetto q = doppi;
        EditorFinto eq(q);
        GestioneNetwork gq(q, eq, "");
        gq.modificaNetwork = [](CNetwork& n) {
            n.Titolo = "edited";
            return true;
        };
        const auto nodi = gq.Nodi();
        ASSERT_EQ(nodi.size(), 4u);
        ASSERT_NE(nodi[2].chiave, nodi[3].chiave);
        // The second of the name in the program's own list, which the first-found would pass over.
        EXPECT_EQ(nodi[2].testo, "Net_0001 - early");
        gq.Click(nodi[2].chiave);
        // Needed by the deletion question; the assignment also replaces an answer the previous
        // case did not use.
        messaggi.risposte = {Yes};
        c.azione(gq, nodi[2].chiave);
        std::vector<std::string> titoli;
        for (const CNetwork* n : q.InOrdine()) titoli.push_back(n->Titolo);
        EXPECT_EQ(titoli, c.titoli);
        EXPECT_EQ(eq.aperto, c.aperto);
    }
}

// A file may name a network as the tree's root is keyed: the root still stands for no network (delete
// and insert say so, show opens nothing, rename edits the shown network), and that network's own node
// acts on it.
TEST_F(NetworkManagerTest, ANetworkNamedAsTheRootIsNotTheRoot) {
    CProgetto q;
    q.Add(ReteNominata("Net_0000", 0));
    q.Add(ReteNominata(GestioneNetwork::kRadice, 1, "own"));
    EditorFinto eq(q);
    eq.mostrato = &q.Networks[0];
    GestioneNetwork gq(q, eq, "");
    gq.modificaNetwork = [](CNetwork& n) {
        n.Titolo = "edited";
        return true;
    };
    const auto nodi = gq.Nodi();
    ASSERT_EQ(nodi.size(), 3u);
    EXPECT_NE(nodi[2].chiave, nodi[0].chiave);
    gq.Click(nodi[0].chiave);
    // Only the insertion asks a question here, so one Yes remains: deleting the root reports 785
    // without asking.
    messaggi.risposte = {Yes, Yes};
    gq.Elimina();
    gq.Inserisci();
    EXPECT_FALSE(gq.Visualizza());
    gq.Rinomina();
    EXPECT_EQ(q.Networks.size(), 2u);
    EXPECT_EQ(messaggi.Numeri(), (std::vector<int>{785, 537, 786}));
    EXPECT_EQ(eq.aperto, -1);
    // Rename with the root selected falls back to mostrato, which is Networks[0]. Had the root's
    // key been matched against names, "own" would have been edited instead.
    EXPECT_EQ(q.Networks[0].Titolo, "edited");
    EXPECT_EQ(q.Networks[1].Titolo, "own");

    gq.Click(nodi[2].chiave);
    EXPECT_TRUE(gq.Visualizza());
    EXPECT_EQ(eq.aperto, 1);
    messaggi.risposte = {Yes};
    gq.Elimina();
    ASSERT_EQ(q.Networks.size(), 1u);
    EXPECT_EQ(q.Networks[0].Nome, "Net_0000");
}

// Each caption is built from language table entries, with the function key added in brackets where
// there is one. Kind 2 differs from the others: its title ends in the fixed word Network and its
// bottom caption carries no key.
TEST(InsertionDialog, CaptionsByKind) {
    const auto righe = TestiDialogoInserimento(0);
    EXPECT_EQ(righe.titolo, std::string(comune::TestoLingua(369)) + " " + std::string(comune::TestoLingua(433)));
    EXPECT_EQ(righe.qui, std::string(comune::TestoLingua(563)) + " [F5]");
    EXPECT_EQ(TestiDialogoInserimento(1).inFondo, std::string(comune::TestoLingua(564)) + " [F8]");
    EXPECT_EQ(TestiDialogoInserimento(2).titolo, std::string(comune::TestoLingua(369)) + " Network");
    EXPECT_EQ(TestiDialogoInserimento(2).inFondo, std::string(comune::TestoLingua(544)));
}

}  // namespace
}  // namespace parvela::ladder::test
