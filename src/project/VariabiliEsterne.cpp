#include "project/VariabiliEsterne.h"

#include <cctype>
#include <cstdio>

namespace parvela::progetto {
namespace {

std::string Tre(int n) {
    char b[16];
    std::snprintf(b, sizeof b, "%03d", n);
    return b;
}

bool Valido(const std::vector<VariabileEsterna>& lista, int indice) { return indice >= 1 && indice < int(lista.size()); }

}  // namespace

std::string NomePredefinito(ListaEsterna l, int numero) {
    return (l == ListaEsterna::Esterne ? "EXTERNAL_" : "CONFIG_") + Tre(numero);
}

std::string RigaLista(ListaEsterna l, int numero, const std::string& nome) {
    return (l == ListaEsterna::Esterne ? "EXT_VAR_" : "CFG_VAR_") + Tre(numero) + " : " + nome;
}

VariabileEsterna NuovaVariabile(ListaEsterna l, int numero, const std::string& nome, const std::string& prefissoData) {
    VariabileEsterna v;
    v.Id = int16_t(numero);
    v.Nome = nome;
    v.Com = l == ListaEsterna::Esterne ? "COM_0" : "CAN_0";
    v.Node = "0";
    v.Data = prefissoData + "600";
    v.Attr = l == ListaEsterna::Esterne ? "PDO" : "0";
    v.Dim = "WORD_WIDE";
    v.Read = "0";
    v.NumDataRead = "0";
    return v;
}

int NumeroData(const std::string& data) {
    if (data.size() <= 5 || !std::isdigit(static_cast<unsigned char>(data[5]))) return -1;
    long n = 0;
    for (size_t i = 5; i < data.size() && std::isdigit(static_cast<unsigned char>(data[i])) && n < 100000; ++i)
        n = n * 10 + (data[i] - '0');
    return int(n);
}

void SaveNameVarExt_Simbolic(const SimboliData& s, const std::string& nome, const std::string& nuovaData,
                             const std::string& vecchiaData) {
    if (!s.scrivi) return;
    // A DATA word outside the model's area has no symbol entry: nothing is written or cleared there.
    auto scrivi = [&s](int n, const std::string& t) {
        if (n >= 0 && n <= s.ultimoIndice) s.scrivi(n, t);
    };
    if (!vecchiaData.empty()) scrivi(NumeroData(vecchiaData), "");
    scrivi(NumeroData(nuovaData), nome);
}

EsitoLista AggiungiVariabile(std::vector<VariabileEsterna>& lista, ListaEsterna l, const std::string& nome,
                             const std::string& prefissoData, const SimboliData& s) {
    if (lista.empty()) lista.resize(1);
    if (int(lista.size()) - 1 >= kMaxVariabiliEsterne) return EsitoLista::Piena;
    if (nome.empty()) return EsitoLista::Annullato;
    lista.push_back(NuovaVariabile(l, int(lista.size()), nome, prefissoData));
    SaveNameVarExt_Simbolic(s, nome, lista.back().Data, "");
    return EsitoLista::Fatto;
}

EsitoLista RinominaVariabile(std::vector<VariabileEsterna>& lista, int indice, const std::string& nome) {
    if (!Valido(lista, indice)) return EsitoLista::NessunaSelezione;
    if (nome.empty()) return EsitoLista::Annullato;
    lista[size_t(indice)].Nome = nome;
    return EsitoLista::Fatto;
}

EsitoLista EliminaVariabile(std::vector<VariabileEsterna>& lista, int indice, const SimboliData& s,
                            const std::vector<const std::vector<VariabileEsterna>*>& altre) {
    if (!Valido(lista, indice)) return EsitoLista::NessunaSelezione;
    const std::string data = lista[size_t(indice)].Data;
    lista.erase(lista.begin() + indice);
    for (size_t i = 1; i < lista.size(); ++i) lista[i].Id = int16_t(i);
    // The word's symbol goes only when no remaining entry still names that word.
    bool usata = false;
    for (const auto* l : altre)
        for (size_t i = 1; l && i < l->size(); ++i) usata = usata || (*l)[i].Data == data;
    for (size_t i = 1; i < lista.size(); ++i) usata = usata || lista[i].Data == data;
    if (!usata) SaveNameVarExt_Simbolic(s, "", "", data);
    return EsitoLista::Fatto;
}

PosDiviso DividiPos(int32_t pos, int fuori) {
    PosDiviso d;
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
    const int32_t basso = m.fuoriBasso ? originale % 16 : m.basso;
    return alto * 16 + basso;
}

std::string NomeNodoPredefinito(int numero) { return "NODE_CAN_" + Tre(numero); }

NodoCan NuovoNodo(int numero, const std::string& nome) {
    NodoCan n;
    n.Id = int16_t(numero);
    n.Abi = true;
    n.Nome = nome;
    n.Type = "0";
    n.Addr = "0";
    for (size_t k = 1; k <= 4; ++k) {
        n.VarPDO[k] = n.NumBytePDO[k] = n.Param[k] = "0";
        n.AddrPDO[k] = "DATA." + std::to_string(499 + k);
    }
    return n;
}

EsitoLista AggiungiNodo(std::vector<NodoCan>& nodi, const std::string& nome) {
    if (nodi.empty()) nodi.resize(1);
    if (int(nodi.size()) - 1 >= kMaxNodiCan) return EsitoLista::Piena;
    if (nome.empty()) return EsitoLista::Annullato;
    nodi.push_back(NuovoNodo(int(nodi.size()), nome));
    return EsitoLista::Fatto;
}

EsitoLista EliminaNodo(std::vector<NodoCan>& nodi, int indice) {
    if (indice < 1 || indice >= int(nodi.size())) return EsitoLista::NessunaSelezione;
    nodi.erase(nodi.begin() + indice);
    for (size_t i = 1; i < nodi.size(); ++i) nodi[i].Id = int16_t(i);
    return EsitoLista::Fatto;
}

}  // namespace parvela::progetto
