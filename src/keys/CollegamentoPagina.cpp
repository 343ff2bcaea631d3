#include "keys/CollegamentoPagina.h"

#include <algorithm>
#include <cctype>

#include "common/ListaIntervalli.h"
#include "project/RegoleMacro.h"

namespace parvela::tasti {

namespace {

using progetto::ModelloProgetto;
using progetto::PulsantePagina;
using progetto::Ub;

constexpr int kMsgPaginaAssente = 9840;
constexpr int kMsgTastoAssente = 9841;

bool UgualiSenzaCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
           });
}

int NumeroPagine(const ModelloProgetto& p) { return Ub(p.Lingue) < 1 ? 0 : Ub(p.Lingue[1].Pagine); }

// The key's index in the first page's key array, by exact name; 0 when the page has no such key.
int Slot(const ModelloProgetto& p, const std::string& nome) {
    if (NumeroPagine(p) < 1) return 0;
    const auto& tasti = p.Lingue[1].Pagine[1].Pulsanti;
    for (int k = 1; k <= Ub(tasti); ++k)
        if (tasti[size_t(k)].NomeTasto == nome) return k;
    return 0;
}

// The PLC address of the main port "COM_n": the indPlc of port record n + 1. A main port beyond the
// project's records names no PLC: the compiler takes the port's own then.
std::string PlcPortaPrincipale(const ModelloProgetto& p) {
    const std::string ind = progetto::IndPlcPorta(p.Dati.MainCom, p.PorteSeriali);
    return ind.empty() ? "0" : ind;
}

bool AltraMacro(const PulsantePagina& t) { return !t.MacroP.empty() && t.MacroP != "MAC_NULL" && t.MacroP != "MAC_PAGE"; }

// Each (page, slot, target) a request writes, in the order it writes them.
template <class F>
void PerOgniScrittura(const ModelloProgetto& p, const RichiestaCollegamento& r, F&& f) {
    const int a = r.paginaIniziale, b = r.paginaFinale;
    const int s = Slot(p, r.tastoIncremento), t = Slot(p, r.tastoDecremento);
    for (int pg = a; pg < b; ++pg) f(pg, s, r.tastoIncremento, pg + 1);
    for (int pg = a + 1; pg <= b; ++pg) f(pg, t, r.tastoDecremento, pg - 1);
    if (r.chiudiAnello) {
        f(b, s, r.tastoIncremento, a);
        f(a, t, r.tastoDecremento, b);
    }
}

void Scrivi(ModelloProgetto& p, int pagina, int slot, const std::string& nome, int bersaglio, bool crea,
            const std::string& plc) {
    PulsantePagina& t = p.Lingue[1].Pagine[size_t(pagina + 1)].Pulsanti[size_t(slot)];
    // Removing links clears page links only: another macro the user gave the key is no link to remove.
    if (!crea && AltraMacro(t)) return;
    t.NomeTasto = nome;
    t.MacroP = crea ? "MAC_PAGE" : "MAC_NULL";
    t.ParametriP[1] = crea ? std::to_string(bersaglio) : "0";
    t.ParametriP[2] = "0";
    t.ParametriP[3] = p.Dati.MainCom;
    t.ParametriP[4] = plc;
}

}  // namespace

std::vector<std::string> TastiCollegabili(const std::string& keysMacro) {
    std::vector<std::string> r = comune::EspandiLista(keysMacro);
    if (!r.empty()) r.erase(r.begin());
    return r;
}

VerificaCollegamento VerificaRichiesta(const ModelloProgetto& p, const RichiestaCollegamento& r) {
    using E = EsitoCollegamento;
    if (UgualiSenzaCase(r.tastoIncremento, r.tastoDecremento)) return {E::TastiUguali, {}};
    if (r.paginaIniziale >= r.paginaFinale) return {E::IntervalloErrato, {}};
    const int n = NumeroPagine(p);
    for (int pagina : {r.paginaIniziale, r.paginaFinale})
        if (pagina < 0 || pagina >= n) return {E::PaginaAssente, std::to_string(pagina)};
    // A key the first page does not hold would land on slot 0, which is no key of the terminal.
    for (const std::string* nome : {&r.tastoIncremento, &r.tastoDecremento}) {
        const int s = Slot(p, *nome);
        if (s == 0) return {E::TastoAssente, *nome};
        for (int pagina = r.paginaIniziale; pagina <= r.paginaFinale; ++pagina)
            if (Ub(p.Lingue[1].Pagine[size_t(pagina + 1)].Pulsanti) < s) return {E::TastoAssente, *nome};
    }
    return {};
}

std::vector<int> PagineConAltreMacro(const ModelloProgetto& p, const RichiestaCollegamento& r) {
    std::vector<int> pagine;
    if (!r.crea || VerificaRichiesta(p, r).esito != EsitoCollegamento::Fatto) return pagine;
    PerOgniScrittura(p, r, [&](int pagina, int slot, const std::string&, int) {
        if (AltraMacro(p.Lingue[1].Pagine[size_t(pagina + 1)].Pulsanti[size_t(slot)]) &&
            std::find(pagine.begin(), pagine.end(), pagina) == pagine.end())
            pagine.push_back(pagina);
    });
    std::sort(pagine.begin(), pagine.end());
    return pagine;
}

bool CollegaPagine(ModelloProgetto& p, const RichiestaCollegamento& r) {
    if (VerificaRichiesta(p, r).esito != EsitoCollegamento::Fatto) return false;
    const std::string plc = PlcPortaPrincipale(p);
    PerOgniScrittura(p, r, [&](int pagina, int slot, const std::string& nome, int bersaglio) {
        Scrivi(p, pagina, slot, nome, bersaglio, r.crea, plc);
    });
    return true;
}

int MessaggioEsito(EsitoCollegamento e) {
    switch (e) {
        case EsitoCollegamento::Fatto: return 0;
        case EsitoCollegamento::TastiUguali: return 673;
        case EsitoCollegamento::IntervalloErrato: return 672;
        case EsitoCollegamento::PaginaAssente: return kMsgPaginaAssente;
        case EsitoCollegamento::TastoAssente: return kMsgTastoAssente;
    }
    return 0;
}

}  // namespace parvela::tasti
