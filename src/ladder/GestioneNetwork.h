#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ladder/Ladder.h"

namespace parvela::ladder {

// What the network manager uses of the ladder editor.
class EditorNetwork {
public:
    virtual ~EditorNetwork() = default;
    // A new network (lowest free name, one empty row) at position p, the later networks already
    // moved on; it is made current and shown. Empty when every name is in use (the editor has said so).
    virtual std::string CreaNuovoNetwork(int32_t p) = 0;
    // Deletes the network at p, closing the gap; refuses the only network (with its message).
    virtual bool EliminaNetwork(int32_t p) = 0;
    virtual void ApriNetwork(int32_t p) = 0;
    virtual void Ridisegna() = 0;        // header and shown network after a change
    virtual void RinumeraNetwork() = 0;  // the editor's renumber command, with its own question
    // The network the editor shows (what Rename edits when no network is selected); null for none.
    virtual CNetwork* NetworkMostrato() { return nullptr; }
};

// The network manager without its window.
class GestioneNetwork {
public:
    static constexpr const char* kRadice = "LADDER";

    struct Nodo {
        std::string chiave;
        std::string testo;
    };

    GestioneNetwork(CProgetto& programma, EditorNetwork& editor, std::string nomeProgetto)
        : p_(programma), e_(editor), nomeProgetto_(std::move(nomeProgetto)) {}

    // The root first, then one node per network in program order.
    std::vector<Nodo> Nodi() const;

    std::string selezione;   // key of the selected node, empty for none
    std::string ricordato;   // network of the node last clicked
    // Edits title, comment and mask of a network (the title dialog); true when confirmed.
    std::function<bool(CNetwork&)> modificaNetwork;

    void Click(const std::string& chiave);
    bool Visualizza();  // true when a network was opened: the window closes
    void Aggiungi();
    void Inserisci();
    void Elimina();
    void Rinomina();
    void OrdinaNumeri();
    void Sposta(int verso);  // -1 up, +1 down
    // The end of an in-place edit of a node's label.
    void RititolaDaEtichetta(const std::string& chiave, const std::string& testo);

    // The network of a node's key: its name, and for a name another network shares, which of them.
    CNetwork* Trova(const std::string& chiave);

    bool modificato = false;  // the program was changed

private:
    // The node key of each network, in collection order.
    std::vector<std::string> Chiavi() const;

    CProgetto& p_;
    EditorNetwork& e_;
    std::string nomeProgetto_;
};

// Whether any of the names Net_0000..Net_9999 is still free.
bool NomeNetworkLibero(const CProgetto& programma);

// The insertion-place dialog: caption and the two choices by kind (0 rows, 1 columns, 2 network).
struct TestiInserimento {
    std::string titolo;
    std::string qui;
    std::string inFondo;
};
TestiInserimento TestiDialogoInserimento(int tipoInserimento);

}  // namespace parvela::ladder
