/*
 * Maintains the lists of external variables, configuration variables and CAN nodes, and translates
 * their records to and from the texts their editors hold. Position 0 of each list is a filler, so
 * entries start at 1 and every add or delete keeps Id equal to the position. Adding or deleting a
 * variable also updates the symbol of its DATA word through the SimboliData callback. The Mostra
 * functions fill an editor's fields from a record and may first put defaults into it; the Salva
 * functions store the fields back. The "modified" tests run that same store on a copy and compare,
 * so the two cannot disagree about what counts as an edit.
 */
#include "project/VariabiliEsterne.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <limits>

#include "common/Testo.h"
#include "project/Testi.h"

namespace parvela::progetto {
std::string TreCifre(int n) {
    char b[16];
    std::snprintf(b, sizeof b, "%03d", n);
    return b;
}

namespace {


// Index 0 is the filler and is refused: a vector of size 3 holds entries 1 and 2. An empty vector
// has no valid index.
bool Valido(const std::vector<VariabileEsterna>& lista, int indice) { return indice >= 1 && indice < int(lista.size()); }

}  // namespace

std::string NomePredefinito(ListaEsterna l, int numero) {
    return (l == ListaEsterna::Esterne ? "EXTERNAL_" : "CONFIG_") + TreCifre(numero);
}

std::string RigaLista(ListaEsterna l, int numero, const std::string& nome) {
    return (l == ListaEsterna::Esterne ? "EXT_VAR_" : "CFG_VAR_") + TreCifre(numero) + " : " + nome;
}

VariabileEsterna NuovaVariabile(ListaEsterna l, int numero, const std::string& nome, const std::string& prefissoData) {
    VariabileEsterna v;
    v.Id = int16_t(numero);
    v.Nome = nome;
    v.Com = l == ListaEsterna::Esterne ? "COM_0" : "CAN_0";
    v.Node = "0";
    // Each new entry starts on word 600, so several entries can name the same word until they are
    // edited; EliminaVariabile allows for that sharing.
    v.Data = prefissoData + "600";
    v.Attr = l == ListaEsterna::Esterne ? "PDO" : "0";
    v.Dim = "WORD_WIDE";
    v.Read = "0";
    v.NumDataRead = "0";
    return v;
}

int NumeroData(const std::string& data) {
    // The first five characters are skipped unchecked, so "DATA.600" and "DATA_600" both give 600.
    // Text of five characters or fewer, or with no digit in sixth place, gives -1.
    if (data.size() <= 5 || !std::isdigit(static_cast<unsigned char>(data[5]))) return -1;
    // The bound on n ends the reading at six significant digits: the last step starts from at most
    // 99999 and gives at most 999999, which fits an int. Whatever follows the digits is ignored.
    long n = 0;
    for (size_t i = 5; i < data.size() && std::isdigit(static_cast<unsigned char>(data[i])) && n < 100000; ++i)
        n = n * 10 + (data[i] - '0');
    return int(n);
}

void SaveNameVarExt_Simbolic(const SimboliData& s, const std::string& nome, const std::string& nuovaData,
                             const std::string& vecchiaData) {
    // An empty std::function throws when called, so a caller with no symbol table is turned away
    // here.
    if (!s.scrivi) return;
    // A DATA word outside the model's area has no symbol entry: nothing is written or cleared there.
    auto scrivi = [&s](int n, const std::string& t) {
        // The -1 that NumeroData returns for a text without a number stops here too, and the
        // default ultimoIndice of -1 lets no number through.
        if (n >= 0 && n <= s.ultimoIndice) s.scrivi(n, t);
    };
    // Clear first, write second: when both texts name word 600, the name written last must
    // survive.
    if (!vecchiaData.empty()) scrivi(NumeroData(vecchiaData), "");
    scrivi(NumeroData(nuovaData), nome);
}

// Trailing blanks do not count, since they are dropped before storing. The length is in bytes: 12
// pass, 13 do not.
bool NomeEsternaTroppoLungo(const std::string& nome) { return ComeRiletto(nome).size() > kMaxNomeEsterna; }

EsitoLista AggiungiVariabile(std::vector<VariabileEsterna>& lista, ListaEsterna l, const std::string& scritto,
                             const std::string& prefissoData, const SimboliData& s) {
    const std::string nome = ComeRiletto(scritto);
    // Creates the filler so that the first entry lands at position 1.
    if (lista.empty()) lista.resize(1);
    // Fullness is tested before the name, so a full list answers Piena even for an empty name. The
    // filler is not counted: 255 entries make a vector of 256.
    if (int(lista.size()) - 1 >= kMaxVariabiliEsterne) return EsitoLista::Piena;
    if (nome.empty()) return EsitoLista::Annullato;
    if (NomeEsternaTroppoLungo(nome)) return EsitoLista::NomeLungo;
    // The size before the push is the new entry's position: with the filler and three entries it
    // is 4.
    lista.push_back(NuovaVariabile(l, int(lista.size()), nome, prefissoData));
    SaveNameVarExt_Simbolic(s, nome, lista.back().Data, "");
    return EsitoLista::Fatto;
}

EsitoLista RinominaVariabile(std::vector<VariabileEsterna>& lista, int indice, const std::string& scritto) {
    const std::string nome = ComeRiletto(scritto);
    if (!Valido(lista, indice)) return EsitoLista::NessunaSelezione;
    if (nome.empty()) return EsitoLista::Annullato;
    if (NomeEsternaTroppoLungo(nome)) return EsitoLista::NomeLungo;
    lista[size_t(indice)].Nome = nome;
    return EsitoLista::Fatto;
}

// Compares the whole text, not the number: "DATA.600" and "DATA_600" count as different words
// here. The filler is skipped.
bool DataNominata(const std::vector<VariabileEsterna>& lista, const std::string& data) {
    for (size_t i = 1; i < lista.size(); ++i)
        if (lista[i].Data == data) return true;
    return false;
}

EsitoLista EliminaVariabile(std::vector<VariabileEsterna>& lista, int indice, const SimboliData& s,
                            const std::vector<const std::vector<VariabileEsterna>*>& altre) {
    if (!Valido(lista, indice)) return EsitoLista::NessunaSelezione;
    // Copied before the erase, which moves the following records down and would leave a reference
    // naming another entry's word.
    const std::string data = lista[size_t(indice)].Data;
    lista.erase(lista.begin() + indice);
    // Restores Id equal to position: after entry 2 of three is removed, the former entry 3 becomes
    // 2.
    for (size_t i = 1; i < lista.size(); ++i) lista[i].Id = int16_t(i);
    // The word's symbol goes only when no remaining entry still names that word.
    bool usata = DataNominata(lista, data);
    // The entry is already gone from its list, so `altre` may include that same list without
    // finding the deleted entry itself. Null pointers are skipped.
    for (const auto* l : altre) usata = usata || (l && DataNominata(*l, data));
    // The empty new text has no DATA number, so the call only clears the old word.
    if (!usata) SaveNameVarExt_Simbolic(s, "", "", data);
    return EsitoLista::Fatto;
}

PosDiviso DividiPos(int32_t pos, int fuori) {
    PosDiviso d;
    // For example 90 splits into 5 and 10. 300 splits into 18 and 12, so only the high part is
    // flagged and shows `fuori`. Division truncates toward zero: -3 gives 0 and -3, and the low
    // part is flagged.
    const int32_t alto = pos / 16, basso = pos % 16;
    d.fuoriAlto = alto < 0 || alto > 15;
    d.fuoriBasso = basso < 0 || basso > 15;
    d.alto = d.fuoriAlto ? fuori : int(alto);
    d.basso = d.fuoriBasso ? fuori : int(basso);
    return d;
}

int32_t UnisciPos(const PosDiviso& m, int32_t originale) {
    // Parts never changed from their stand-in keep the stored value, so an untouched entry is stored
    // back as it was.
    const int32_t alto = m.fuoriAlto ? originale / 16 : m.alto;
    // Quotient and remainder of the same value always recombine exactly: 300 comes back as 18 * 16
    // + 12. A flag still set makes the stored part win over `alto` or `basso`, so code that
    // changes a part must also clear its flag.
    const int32_t basso = m.fuoriBasso ? originale % 16 : m.basso;
    return alto * 16 + basso;
}

std::string NomeNodoPredefinito(int numero) { return "NODE_CAN_" + TreCifre(numero); }

NodoCan NuovoNodo(int numero, const std::string& nome) {
    NodoCan n;
    n.Id = int16_t(numero);
    n.Abi = true;
    n.Nome = nome;
    n.Type = "0";
    n.Addr = "0";
    // The per-PDO arrays are used from index 1 to 4, and the addresses run from DATA.500 to
    // DATA.503.
    for (size_t k = 1; k <= 4; ++k) {
        n.VarPDO[k] = n.NumBytePDO[k] = n.Param[k] = "0";
        n.AddrPDO[k] = "DATA." + std::to_string(499 + k);
    }
    return n;
}

EsitoLista AggiungiNodo(std::vector<NodoCan>& nodi, const std::string& scritto) {
    const std::string nome = ComeRiletto(scritto);
    if (nodi.empty()) nodi.resize(1);
    // As with the variables, the filler is left out of the count and fullness is reported before
    // an empty name.
    if (int(nodi.size()) - 1 >= kMaxNodiCan) return EsitoLista::Piena;
    if (nome.empty()) return EsitoLista::Annullato;
    nodi.push_back(NuovoNodo(int(nodi.size()), nome));
    return EsitoLista::Fatto;
}

EsitoLista EliminaNodo(std::vector<NodoCan>& nodi, int indice) {
    if (indice < 1 || indice >= int(nodi.size())) return EsitoLista::NessunaSelezione;
    nodi.erase(nodi.begin() + indice);
    // Same renumbering as for variables; nodes have no symbol to clear.
    for (size_t i = 1; i < nodi.size(); ++i) nodi[i].Id = int16_t(i);
    return EsitoLista::Fatto;
}

std::string RigaNodo(int numero, const std::string& nome) { return "NODE_" + TreCifre(numero) + " : " + nome; }

namespace {

// Both ends are included when the step reaches them; `passo` must be positive or the loop would
// not advance.
std::vector<std::string> Numeri(int da, int a, int passo) {
    std::vector<std::string> v;
    for (int i = da; i <= a; i += passo) v.push_back(std::to_string(i));
    return v;
}

// The boxes take digits only, but show a stored value as it is: a configuration variable's 32-bit value
// from 0x80000000 up is held negative ("-1" for 0xFFFFFFFF), and must be stored back as shown.
int32_t Valore32(const std::string& testo) {
    long long v = 0;
    size_t i = 0;
    while (i < testo.size() && testo[i] == ' ') ++i;
    // A minus counts only when a digit follows directly; "-" alone reads as 0, as does any text
    // without leading digits.
    const bool meno = i + 1 < testo.size() && testo[i] == '-' && std::isdigit(static_cast<unsigned char>(testo[i + 1]));
    if (meno) ++i;
    // The limit is a magnitude, 2147483648 for negatives and 2147483647 otherwise. It is widened
    // before negation because the smallest int32_t has no positive counterpart in 32 bits.
    const long long massimo = meno ? -static_cast<long long>(std::numeric_limits<int32_t>::min())
                                   : std::numeric_limits<int32_t>::max();
    for (; i < testo.size() && std::isdigit(static_cast<unsigned char>(testo[i])); ++i) {
        v = v * 10 + (testo[i] - '0');
        // Clamps rather than wraps: "4294967295" gives 2147483647. Leaving at once also keeps v
        // from overflowing on long digit strings.
        if (v > massimo) {
            v = massimo;
            break;
        }
    }
    return int32_t(meno ? -v : v);
}

bool ContieneCan(const std::string& com) { return com.find("CAN") != std::string::npos; }

// The sign is tested before the cast, so the -1 of PortaCom never becomes a huge index.
bool Rtu(int porta, const ContestoVariabili& c) {
    return porta >= 0 && size_t(porta) < c.protocolli.size() && c.protocolli[size_t(porta)] == "RTU_MASTER_CMD";
}

std::string DopoPrefisso(const std::string& data) { return data.size() > 5 ? data.substr(5) : std::string(); }

}  // namespace

std::vector<std::string> ScelteCom(const std::string& serial, bool can) {
    std::vector<std::string> v;
    // The result follows port order, whatever order `serial` names the ports in.
    for (int n = 0; n <= 5; ++n) {
        const std::string com = "COM_" + std::to_string(n);
        if (serial.find(com) != std::string::npos) v.push_back(com);
    }
    if (can) v.push_back("CAN_0");
    return v;
}

std::vector<std::string> ScelteDimensione(bool can) {
    return {"BYTE_WIDE", "WORD_WIDE", "LONG_WIDE", can ? "DOUBLE_WIDE" : "FLOAT_WIDE"};
}

const std::vector<std::string>& ScelteNodo() {
    static const std::vector<std::string> v = Numeri(0, 127, 1);
    return v;
}

const std::vector<std::string>& ScelteNumData() {
    static const std::vector<std::string> v = Numeri(0, 32, 2);
    return v;
}

// Returns the list's own spelling, not the caller's: "word_wide" gives "WORD_WIDE".
std::string Scelta(const std::vector<std::string>& voci, const std::string& testo) {
    const std::string m = comune::Maiuscolo(testo);
    for (const std::string& v : voci)
        if (comune::Maiuscolo(v) == m) return v;
    return {};
}

// Only ports with an element in `protocolli` are tried, so the number returned is always a valid
// index there.
int PortaCom(const std::string& com, const ContestoVariabili& c) {
    for (size_t n = 0; n < c.protocolli.size(); ++n)
        if (com.find("COM_" + std::to_string(n)) != std::string::npos) return int(n);
    return -1;
}

VistaVariabile CalcolaVista(const std::string& com, const std::string& attr, const ContestoVariabili& c) {
    VistaVariabile v;
    // A configuration entry looks the same whatever its port and attribute, so this case comes
    // before they are examined.
    if (c.lista == ListaEsterna::Configurazione) {
        v.sottoIndice = v.valore = true;
        v.dataVisibile = v.modi = false;
        v.etichettaCoef = 373;
        return v;
    }
    if (ContieneCan(com)) {
        v.attributo = true;
        if (attr == "PDO") {
            v.combinate = v.comboPdo = true;
            v.etichettaCoef = 806;
        } else {
            v.sottoIndice = true;
            v.etichettaCoef = 373;
        }
        return v;
    }
    // On a port that is not CAN, only the RTU master protocol splits POS into two lists; other
    // protocols keep the default view.
    v.combinate = Rtu(PortaCom(com, c), c);
    return v;
}

CampiVariabile MostraVariabile(VariabileEsterna& v, const CampiVariabile& prima, const ContestoVariabili& c) {
    // Starting from `prima` matters for POS: only the form in use, `pos` or `dataPos`, is refilled
    // below, and neither is when the port shows nothing.
    CampiVariabile f = prima;
    f.com = Scelta(c.sceltePorta, v.Com);
    f.node = Scelta(ScelteNodo(), v.Node);
    f.numDataRead = Scelta(ScelteNumData(), v.NumDataRead);
    f.indiceData = DopoPrefisso(v.Data);
    f.coef = std::to_string(v.Coef);
    if (v.Read.empty()) v.Read = "0";
    // A mode outside 0..4 (a hand-edited file) sets no option; storing then keeps it.
    f.read = v.Read.size() == 1 && v.Read[0] >= '0' && v.Read[0] <= '4' ? v.Read[0] - '0' : -1;
    f.dim = Scelta(c.scelteDimensione, v.Dim);
    if (c.lista == ListaEsterna::Configurazione) {
        // Configuration entries use the fields differently: Pos holds the value and Attr the
        // sub-index. SalvaVariabile must keep the same pairing.
        f.valore = std::to_string(v.Pos);
        f.dataPos = v.Attr;
        return f;
    }
    f.attr = Scelta({"PDO", "SDO"}, v.Attr);
    if (f.dim.empty() && c.primaDimensione && !c.scelteDimensione.empty()) f.dim = c.scelteDimensione.front();
    if (ContieneCan(f.com)) {
        if (v.Attr != "PDO") f.dataPos = std::to_string(v.Pos);
        else f.pos = DividiPos(v.Pos, 1);
    } else if (const int n = PortaCom(f.com, c); n >= 0) {
        if (Rtu(n, c)) f.pos = DividiPos(v.Pos, 0);
        else f.dataPos = std::to_string(v.Pos);
    }
    return f;
}

std::string SalvaVariabile(VariabileEsterna& v, const CampiVariabile& f, const ContestoVariabili& c) {
    // Taken before Data is overwritten, because a caller needs the old word to clear its symbol.
    std::string prima = v.Data;
    // A stored port, node, DATA count or size the lists do not offer (a file written elsewhere, a model
    // that lists fewer) shows no entry, which nobody can choose: it stays, where storing the entry
    // emptied it.
    if (!f.com.empty()) v.Com = f.com;
    if (!f.node.empty()) v.Node = f.node;
    if (!f.numDataRead.empty()) v.NumDataRead = f.numDataRead;
    // The prefix is always the context's: "DATA_600" stored with "DATA." becomes "DATA.600".
    v.Data = c.prefissoData + f.indiceData;
    if (!f.dim.empty()) v.Dim = f.dim;
    v.Coef = Valore32(f.coef);
    if (f.read >= 0) v.Read = std::to_string(f.read);
    if (c.lista == ListaEsterna::Configurazione) {
        v.Attr = std::to_string(Valore32(f.dataPos));  // "07" is stored as "7"
        v.Pos = Valore32(f.valore);
        return prima;
    }
    v.Attr = f.attr;
    // Tests the port shown, not the stored one: with no port shown, neither branch runs and POS
    // stays.
    if (ContieneCan(f.com)) {
        v.Pos = f.attr == "PDO" ? UnisciPos(f.pos, v.Pos) : Valore32(f.dataPos);
    } else if (const int n = PortaCom(f.com, c); n >= 0 && Rtu(n, c)) {
        v.Pos = UnisciPos(f.pos, v.Pos);
    }
    // Any other COM port has no POS of its own (the terminal gets a zero byte): the stored value
    // stays rather than taking what the hidden sub-index box last held for another entry.
    return prima;
}

bool VariabileModificata(const VariabileEsterna& v, const CampiVariabile& f, const ContestoVariabili& c) {
    // An empty mode is shown as "0": that alone is no edit.
    VariabileEsterna base = v;
    if (base.Read.empty()) base.Read = "0";
    // Storing into a copy applies every keep-as-is rule, so an unlisted port that shows as empty
    // is not taken for a change.
    VariabileEsterna copia = base;
    SalvaVariabile(copia, f, c);
    return !(copia == base);
}

CampiNodo MostraNodo(NodoCan& n) {
    CampiNodo f;
    for (size_t k = 0; k < 4; ++k) {
        // The editor's arrays count from 0, the record's from 1.
        const size_t j = k + 1;
        if (n.VarPDO[j] != "0" && n.VarPDO[j] != "1") n.VarPDO[j] = "0";
        if (n.NumBytePDO[j].empty()) n.NumBytePDO[j] = "0";
        // Missing addresses become DATA.600 to DATA.603, not the 500 to 503 of a new node.
        if (n.AddrPDO[j].empty()) n.AddrPDO[j] = "DATA." + std::to_string(600 + k);
        if (n.Param[j].empty()) n.Param[j] = "0";  // as its box shows an empty one
        f.param[k] = n.Param[j];
        f.pdo[k] = n.VarPDO[j] == "1";
        f.numByte[k] = n.NumBytePDO[j];
        f.addrPdo[k] = DopoPrefisso(n.AddrPDO[j]);
    }
    const int tipo = n.Type.empty() ? -1 : int(Valore32(n.Type));
    // The text must match the number exactly: "3" selects type 3, while "03" and "3x" also read as
    // 3 but show none. An empty type shows none too.
    f.tipo = n.Type == std::to_string(tipo) && tipo >= 0 && tipo <= 4 ? tipo : -1;
    f.abi = n.Abi;
    f.addr = n.Addr;
    return f;
}

void SalvaNodo(NodoCan& n, const CampiNodo& f, const std::string& prefissoData) {
    // A stored type the list does not hold (a hand-edited file) shows no type, which nobody can
    // choose: it stays until a type is chosen.
    if (f.tipo >= 0) n.Type = std::to_string(f.tipo);
    n.Abi = f.abi;
    n.Addr = f.addr;
    for (size_t k = 0; k < 4; ++k) {
        const size_t j = k + 1;
        n.Param[j] = f.param[k];
        n.VarPDO[j] = f.pdo[k] ? "1" : "0";
        n.NumBytePDO[j] = f.numByte[k];
        n.AddrPDO[j] = prefissoData + f.addrPdo[k];
    }
}

bool NodoModificato(const NodoCan& n, const CampiNodo& f, const std::string& prefissoData) {
    // The defaults a node takes when shown are no edit.
    NodoCan base = n;
    // Called for its side effect on `base`; the returned fields are not needed.
    MostraNodo(base);
    NodoCan copia = base;
    SalvaNodo(copia, f, prefissoData);
    return !(copia == base);
}

}  // namespace parvela::progetto
