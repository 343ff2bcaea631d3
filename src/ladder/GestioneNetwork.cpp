#include "ladder/GestioneNetwork.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>

#include "common/MessaggioRisorsa.h"
#include "common/OffsetLingua.h"
#include "ladder/ContestoDialoghi.h"
#include "ladder/Reti.h"
#include "platform/MessageSink.h"

namespace parvela::ladder {

namespace {
const std::string kMarcaInizio = " ***** ";
const std::string kMarcaFine = " *****";

std::string TestoNodo(const CNetwork& n) {
    std::string t = n.Nome + " - " + n.Titolo;
    if (n.Commentato) t += kMarcaInizio + std::string(comune::TestoLingua(690)) + kMarcaFine;
    return t;
}
}  // namespace

bool NomeNetworkLibero(const CProgetto& p) {
    std::set<std::string> usati;
    for (const CNetwork& n : p.Networks) usati.insert(n.Nome);
    char nome[16];
    for (int i = 0; i < 10000; ++i) {
        std::snprintf(nome, sizeof nome, "Net_%04d", i);
        if (!usati.count(nome)) return true;
    }
    return false;
}

// A file may give two networks one name: the key of each after the first of its name in the
// collection adds its place among them after a line break, which no name read from a file holds.
// A network named as the root is keyed so even when it is the first: the root stands for none.
constexpr char kSeparatoreChiave = '\n';

std::vector<std::string> GestioneNetwork::Chiavi() const {
    std::map<std::string, int> visti;
    std::vector<std::string> chiavi;
    chiavi.reserve(p_.Networks.size());
    for (const CNetwork& n : p_.Networks) {
        const int k = visti[n.Nome]++;
        chiavi.push_back(k == 0 && n.Nome != kRadice ? n.Nome : n.Nome + kSeparatoreChiave + std::to_string(k));
    }
    return chiavi;
}

std::vector<GestioneNetwork::Nodo> GestioneNetwork::Nodi() const {
    std::vector<Nodo> nodi{{kRadice, nomeProgetto_.empty() ? "Ladder" : nomeProgetto_}};
    const std::vector<std::string> chiavi = Chiavi();
    for (int32_t i = 0; i < static_cast<int32_t>(p_.Networks.size()); ++i)
        for (size_t j = 0; j < p_.Networks.size(); ++j)
            if (p_.Networks[j].Posizione == i) {
                nodi.push_back({chiavi[j], TestoNodo(p_.Networks[j])});
                break;
            }
    return nodi;
}

CNetwork* GestioneNetwork::Trova(const std::string& chiave) {
    if (chiave == kRadice) return nullptr;
    const size_t separatore = chiave.find(kSeparatoreChiave);
    const std::string nome = chiave.substr(0, separatore);
    int k = separatore == std::string::npos ? 0 : std::atoi(chiave.c_str() + separatore + 1);
    for (CNetwork& n : p_.Networks)
        if (n.Nome == nome && k-- == 0) return &n;
    return nullptr;
}

void GestioneNetwork::Click(const std::string& chiave) {
    selezione = chiave;
    if (Trova(chiave)) ricordato = chiave;
}

bool GestioneNetwork::Visualizza() {
    if (selezione.empty() || !Trova(selezione)) return false;
    e_.ApriNetwork(Trova(selezione)->Posizione);
    return true;
}

void GestioneNetwork::Aggiungi() {
    if (MessaggioLadder(535, platform::Stile::YesNo + platform::Stile::Exclamation) != platform::Risposta::Yes) return;
    if (!e_.CreaNuovoNetwork(static_cast<int32_t>(p_.Networks.size())).empty()) modificato = true;
}

void GestioneNetwork::Inserisci() {
    if (MessaggioLadder(537, platform::Stile::YesNo + platform::Stile::Exclamation) != platform::Risposta::Yes) return;
    if (selezione.empty()) return;
    const CNetwork* scelto = Trova(selezione);
    if (!scelto) {
        comune::MessaggioRisorsa(786, 0, platform::Stile::Exclamation);
        return;
    }
    const int32_t p = scelto->Posizione;
    // The positions move only once a name is known to be free: a refused creation must leave the
    // program as it was.
    if (!NomeNetworkLibero(p_)) {
        e_.CreaNuovoNetwork(static_cast<int32_t>(p_.Networks.size()));  // refuses with its message
        return;
    }
    SpostaNetworkAvanti(p_, p);
    if (!e_.CreaNuovoNetwork(p).empty()) modificato = true;
}

void GestioneNetwork::Elimina() {
    if (selezione.empty()) return;
    if (!Trova(selezione)) {
        comune::MessaggioRisorsa(785, 0, platform::Stile::Exclamation);
        return;
    }
    const std::string domanda = " '" + Trova(selezione)->Nome + "' " + std::string(comune::TestoLingua(132));
    if (MessaggioLadder(519, platform::Stile::YesNo + platform::Stile::Exclamation, domanda) != platform::Risposta::Yes)
        return;
    const std::string nome = Trova(selezione)->Nome;
    if (!e_.EliminaNetwork(Trova(selezione)->Posizione)) return;
    // The keys of that name after it now name other networks.
    if (ricordato == selezione || ricordato.substr(0, ricordato.find(kSeparatoreChiave)) == nome) ricordato.clear();
    selezione.clear();
    modificato = true;
}

void GestioneNetwork::Rinomina() {
    // With nothing or the root selected, the network shown in the editor is the one re-titled.
    CNetwork* n = Trova(selezione);
    if (!n) n = e_.NetworkMostrato();
    if (!n || !modificaNetwork) return;
    const CNetwork prima = *n;
    // A changed mask changes the compiled program: the project must offer to save it.
    if (modificaNetwork(*n) &&
        (n->Titolo != prima.Titolo || n->Commento != prima.Commento || n->Commentato != prima.Commentato))
        modificato = true;
    e_.Ridisegna();
}

void GestioneNetwork::OrdinaNumeri() {
    // The editor asks first, and a program already in order keeps its names: only new names count
    // as a change.
    std::vector<std::string> prima;
    prima.reserve(p_.Networks.size());
    for (const CNetwork& n : p_.Networks) prima.push_back(n.Nome);
    // The new names are those of other networks before: the selection and the clicked node stay
    // with the networks they stood for, not with their old names.
    const auto indice = [this](const std::string& chiave) {
        const CNetwork* n = Trova(chiave);
        return n ? static_cast<size_t>(n - p_.Networks.data()) : p_.Networks.size();
    };
    const size_t scelto = indice(selezione), cliccato = indice(ricordato);
    e_.RinumeraNetwork();
    for (size_t i = 0; i < p_.Networks.size() && !modificato; ++i)
        modificato = i >= prima.size() || p_.Networks[i].Nome != prima[i];
    const std::vector<std::string> chiavi = Chiavi();
    ricordato = cliccato < chiavi.size() ? chiavi[cliccato] : std::string();
    selezione = scelto < chiavi.size() ? chiavi[scelto] : std::string();
}

void GestioneNetwork::Sposta(int verso) {
    CNetwork* n = Trova(selezione);
    if (!n) return;
    const int32_t altra = n->Posizione + verso;
    for (CNetwork& m : p_.Networks)
        if (m.Posizione == altra && &m != n) {
            m.Posizione = n->Posizione;
            n->Posizione = altra;
            if (!ricordato.empty()) selezione = ricordato;
            modificato = true;
            return;
        }
}

void GestioneNetwork::RititolaDaEtichetta(const std::string& chiave, const std::string& testo) {
    // Only network labels retitle, and only the title part: the name prefix and the masked mark are
    // what the tree shows, not part of the title. The title is taken as typed, however long.
    CNetwork* n = Trova(chiave);
    if (!n) return;
    std::string titolo = testo;
    const std::string prefisso = n->Nome + " - ";
    if (titolo.compare(0, prefisso.size(), prefisso) == 0) titolo.erase(0, prefisso.size());
    const std::string marca = kMarcaInizio + std::string(comune::TestoLingua(690)) + kMarcaFine;
    if (titolo.size() >= marca.size() && titolo.compare(titolo.size() - marca.size(), marca.size(), marca) == 0)
        titolo.erase(titolo.size() - marca.size());
    if (titolo == n->Titolo) return;
    n->Titolo = titolo;
    modificato = true;
    e_.Ridisegna();
}

TestiInserimento TestiDialogoInserimento(int tipo) {
    const std::string inserisci(comune::TestoLingua(369));
    const std::string qui(comune::TestoLingua(563));
    switch (tipo) {
        case 0: return {inserisci + " " + std::string(comune::TestoLingua(433)), qui + " [F5]", std::string(comune::TestoLingua(564)) + " [F6]"};
        case 1: return {inserisci + " " + std::string(comune::TestoLingua(434)), qui + " [F7]", std::string(comune::TestoLingua(564)) + " [F8]"};
        default: return {inserisci + " Network", qui, std::string(comune::TestoLingua(544))};
    }
}

}  // namespace parvela::ladder
