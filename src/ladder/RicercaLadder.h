#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ladder/ContestoDialoghi.h"
#include "ladder/Ladder.h"

namespace parvela::ladder {

// Follows message 526 when a replace-all is refused for an operand the terminal lacks.
constexpr int kMsgNienteSostituito = 9673;
// A box's name replaced by one the instruction table does not hold; the name follows.
constexpr int kMsgIstruzioneIgnota = 9625;
// Where a refused replacement stands: the network, the row and the column, then what it would give.
constexpr int kMsgDoveSostituito = 9802;

// Where the find window takes the editor.
class VistaRicerca {
public:
    virtual ~VistaRicerca() = default;
    virtual void MostraRete(const CNetwork& rete) = 0;
    virtual void MostraElemento(const CNetwork& rete, const CComponente& elemento) = 0;
};

// The options of the find window as they stand when a button is pressed.
struct OpzioniRicerca {
    bool reti = false;        // network headers instead of elements
    int campo = 0;            // elements: 0 address, 1 symbol, 2 comment; networks: 0 name, 1 title, 2 comment
    std::string reteScelta;   // elements in one network: its list entry ("Net_0003 - title"); empty for all
    std::string testo;
    std::string sostituzione;
    bool interaParola = false;
    bool maiuscole = false;
};

// Find and replace over the ladder program: every search walks from the first network and shows
// match number `indice`.
class RicercaLadder {
public:
    RicercaLadder(CProgetto& programma, const ContestoDialoghi& contesto, VistaRicerca& vista)
        : p_(programma), c_(contesto), vista_(vista) {}

    OpzioniRicerca opzioni;
    int32_t indice = 0;
    int32_t daSaltare = 0;
    bool trovato = false;
    bool modoSostituzione = false;
    // Called before (true) and after (false) replacements, for the editor's undo ring.
    std::function<void(bool prima)> istantanea;
    EseguiModifica modifica;  // the replacements, as edits of the project

    bool Corrisponde(const std::string& t) const;
    std::string CreaTestoSostituito(const std::string& sostituzione, const std::string& vecchio) const;

    void TrovaPrimo();
    void TrovaSuccessivo();
    void TrovaPrecedente();
    void Sostituisci();
    void SostituisciTutto();

    // The search text remembered between openings of the window.
    static std::string& UltimaRicerca();

private:
    std::string Confronto() const;
    std::vector<std::string> TestiElemento(const CComponente& e) const;
    bool ElementoCorrisponde(const CComponente& e) const;
    std::vector<CNetwork*> RetiCercate();
    bool CercaElemento(bool avvisa);
    bool SostituisciIn(CComponente& e);
    // An operand refused: as the replacement gives it, and the operand whose forms are expected; or,
    // with another message than 526, the one a timer's or counter's dialog gives for that field.
    struct Rifiuto {
        std::string operando, forme;
        int messaggio = 526;
    };
    Rifiuto OperandoRifiutato(const CComponente& prima, const CComponente& dopo) const;
    bool Rifiutata(const CNetwork& rete, const CComponente& prima, const CComponente& dopo, const std::string& coda) const;
    CNetwork* ReteCorrente();  // the network of the match last shown
    CComponente* Corrente();

    CProgetto& p_;
    const ContestoDialoghi& c_;
    VistaRicerca& vista_;
    std::string reteCorrente_;  // the element last shown: network name and cell
    // Which of the networks of that name, in collection order: a file may give two one name.
    size_t reteOccorrenza_ = 0;
    void RicordaRete(const CNetwork& n);
    int32_t x_ = -1, y_ = -1;
};

// The networks in program order as list entries: name, " - ", title.
std::vector<std::string> VociNetwork(const CProgetto& programma);

// Go to network: the first network (collection order) whose name, or title, equals the text with
// case ignored; an empty title finds nothing.
const CNetwork* TrovaNetwork(const CProgetto& programma, const std::string& testo, bool perTitolo);
// The network of a list entry picked (its name and title as the entry splits them), or null.
const CNetwork* TrovaVoceNetwork(const CProgetto& programma, const std::string& nome, const std::string& titolo);

}  // namespace parvela::ladder
