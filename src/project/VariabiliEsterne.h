#pragma once
// The external variables, the CAN configuration variables and the fieldbus nodes: their records,
// limits, default names and list lines, and the operations that add, rename and delete an entry
// (each list numbered from 1, ID always equal to the position), the packed POS field, and the
// names written into the symbol table by DATA number.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "project/Progetto.h"

namespace parvela::progetto {

inline constexpr int kMaxVariabiliEsterne = 255;
inline constexpr int kMaxNodiCan = 128;

enum class ListaEsterna { Esterne, Configurazione };

// "EXTERNAL_004" / "CONFIG_004" for entry 4.
std::string NomePredefinito(ListaEsterna l, int numero);
// "EXT_VAR_004 : NAME" / "CFG_VAR_004 : NAME".
std::string RigaLista(ListaEsterna l, int numero, const std::string& nome);
// A new record with the defaults of its list; `prefissoData` is "DATA." or "DATA_".
VariabileEsterna NuovaVariabile(ListaEsterna l, int numero, const std::string& nome, const std::string& prefissoData);
// The DATA number of a DATA text (the text after its five-character prefix); -1 when there is none.
int NumeroData(const std::string& data);

// The symbol table seen by DATA number: `scrivi` is called only for numbers inside the DATA area.
struct SimboliData {
    int ultimoIndice = -1;  // last DATA number with a symbol entry
    std::function<void(int numero, const std::string& simbolo)> scrivi;
};
// The name of an entry into the symbol of its DATA word; the previous DATA word's symbol is cleared.
void SaveNameVarExt_Simbolic(const SimboliData& s, const std::string& nome, const std::string& nuovaData,
                             const std::string& vecchiaData);

enum class EsitoLista { Fatto, Piena, NessunaSelezione, Annullato };
// Appends an entry named `nome` (an empty name is a cancel) and writes its symbol.
EsitoLista AggiungiVariabile(std::vector<VariabileEsterna>& lista, ListaEsterna l, const std::string& nome,
                             const std::string& prefissoData, const SimboliData& s);
EsitoLista RinominaVariabile(std::vector<VariabileEsterna>& lista, int indice, const std::string& nome);
// Removes entry `indice` and renumbers those after it. The symbol of its DATA word is cleared unless
// another entry of `altre` (both lists) still uses that word.
EsitoLista EliminaVariabile(std::vector<VariabileEsterna>& lista, int indice, const SimboliData& s,
                            const std::vector<const std::vector<VariabileEsterna>*>& altre = {});

// The packed POS field: CAN PDO position and number, or RTU write and read command (high and low
// nibble). A part outside 0..15 shows as `fuori` (1 for CAN PDO, 0 for RTU).
struct PosDiviso {
    int alto = 0, basso = 0;
    bool fuoriAlto = false, fuoriBasso = false;
};
PosDiviso DividiPos(int32_t pos, int fuori);
// Packs the parts back; a part still showing its out-of-range stand-in keeps the stored value's.
int32_t UnisciPos(const PosDiviso& mostrato, int32_t originale);

// Nodes: "NODE_CAN_001", a new node with its defaults, add (at most 128), delete with renumbering.
std::string NomeNodoPredefinito(int numero);
NodoCan NuovoNodo(int numero, const std::string& nome);
EsitoLista AggiungiNodo(std::vector<NodoCan>& nodi, const std::string& nome);
EsitoLista EliminaNodo(std::vector<NodoCan>& nodi, int indice);

}  // namespace parvela::progetto
