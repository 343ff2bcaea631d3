#pragma once
// The external variables, the CAN configuration variables and the fieldbus nodes: their records,
// limits, default names and list lines, and the operations that add, rename and delete an entry
// (each list numbered from 1, ID always equal to the position), the packed POS field, and the
// names written into the symbol table by DATA number.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "project/Progetto.h"

namespace parvela::progetto {

inline constexpr int kMaxVariabiliEsterne = 255;
inline constexpr int kMaxNodiCan = 128;

enum class ListaEsterna { Esterne, Configurazione };

// An entry number in three digits, as the list lines and messages write it ("004").
std::string TreCifre(int n);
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

// An entry's name becomes the symbol of its DATA word, which holds at most this many characters: a
// longer one would be cut when the symbols are saved. The project file keeps a longer name whole.
inline constexpr std::size_t kMaxNomeEsterna = 12;
// The reason a longer name is refused where it is typed.
inline constexpr int kMsgNomeEsternaLungo = 9578;
bool NomeEsternaTroppoLungo(const std::string& nome);

enum class EsitoLista { Fatto, Piena, NessunaSelezione, Annullato, NomeLungo };
// Appends an entry named `nome` (an empty name is a cancel, a name longer than kMaxNomeEsterna is
// refused) and writes its symbol.
EsitoLista AggiungiVariabile(std::vector<VariabileEsterna>& lista, ListaEsterna l, const std::string& nome,
                             const std::string& prefissoData, const SimboliData& s);
EsitoLista RinominaVariabile(std::vector<VariabileEsterna>& lista, int indice, const std::string& nome);
// True when an entry of the list names the DATA word `data`.
bool DataNominata(const std::vector<VariabileEsterna>& lista, const std::string& data);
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
// "NODE_001 : NAME".
std::string RigaNodo(int numero, const std::string& nome);

// ---- The entry editors: what their controls hold, as texts ----------------------------------------

// The choices of the editors' lists.
std::vector<std::string> ScelteCom(const std::string& serial, bool can);  // "COM_n" the model names, "CAN_0"
std::vector<std::string> ScelteDimensione(bool can);
const std::vector<std::string>& ScelteNodo();      // "0" .. "127"
const std::vector<std::string>& ScelteNumData();   // "0", "2", .. "32"
// The entry of `voci` equal to `testo`, letter case ignored; "" when none (the list then shows nothing).
std::string Scelta(const std::vector<std::string>& voci, const std::string& testo);

// What the editor of one external or configuration variable shows.
struct CampiVariabile {
    std::string com, node, numDataRead, indiceData, coef = "0", attr, dataPos = "0", valore = "0", dim;
    PosDiviso pos;  // the two 0..15 lists
    int read = -1;  // the transfer option set; -1 none
    bool operator==(const CampiVariabile&) const = default;
};

struct ContestoVariabili {
    ListaEsterna lista = ListaEsterna::Esterne;
    std::string prefissoData = "DATA.";
    std::vector<std::string> protocolli;  // the protocol chosen for port n, one per port of the project
    std::vector<std::string> sceltePorta, scelteDimensione;
    bool primaDimensione = false;  // a size word not offered shows (and stores) the first one
};

// The first port n of the project that the port text names ("COM_n"); -1 for none.
int PortaCom(const std::string& com, const ContestoVariabili& c);

// Which fields the port and attribute call for, and the caption number of the coefficient label
// (158 address, 373 index, 806 coefficient; the caption adds " [DEC]" except for 806).
struct VistaVariabile {
    bool attributo = false, sottoIndice = false, valore = false;
    bool combinate = false, comboPdo = false;  // the 0..15 lists; "Position"/"Num PDO" or "WR CMD"/"RD CMD"
    bool dataVisibile = true, modi = true;
    int etichettaCoef = 158;
};
VistaVariabile CalcolaVista(const std::string& com, const std::string& attr, const ContestoVariabili& c);

// The fields for an entry; what an entry does not decide stays as `prima` held it. An empty READ
// becomes "0" in the entry.
CampiVariabile MostraVariabile(VariabileEsterna& v, const CampiVariabile& prima, const ContestoVariabili& c);
// Stores the fields into the entry; returns the DATA text it had before.
std::string SalvaVariabile(VariabileEsterna& v, const CampiVariabile& f, const ContestoVariabili& c);
// True when storing the fields would change the entry (the name is not the editor's).
bool VariabileModificata(const VariabileEsterna& v, const CampiVariabile& f, const ContestoVariabili& c);

// What the node editor shows. `tipo` is the type list's index (-1 none).
struct CampiNodo {
    int tipo = -1;
    bool abi = false;
    std::string addr;
    std::array<std::string, 4> param, numByte, addrPdo;  // addrPdo: the DATA index, after the prefix
    std::array<bool, 4> pdo{};
};
// The fields for a node; the node's empty or impossible PDO values and its empty parameters are
// first set to their defaults.
CampiNodo MostraNodo(NodoCan& n);
void SalvaNodo(NodoCan& n, const CampiNodo& f, const std::string& prefissoData);
bool NodoModificato(const NodoCan& n, const CampiNodo& f, const std::string& prefissoData);

}  // namespace parvela::progetto
