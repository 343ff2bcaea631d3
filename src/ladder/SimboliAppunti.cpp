#include "ladder/SimboliAppunti.h"

#include <unordered_set>

#include "common/Codifica.h"
#include "common/TabellaStringhe.h"
#include "common/Testo.h"

namespace parvela::ladder {

namespace {

// The operands a cell names: a box's operands, a timer's or counter's number, preset and reset, the
// operand of a contact or coil. Which texts are operands the table says.
std::vector<const std::string*> Operandi(const CComponente& c) {
    if (c.BitMap == 1) return {};
    if (c.Strumento == StrFunzione) return {&c.Dato1, &c.Dato2, &c.Dato3, &c.Dato4};
    if (c.Strumento == StrTimer || c.Strumento == StrContatore) return {&c.Indirizzo, &c.Dato2, &c.Dato3};
    if (c.Indirizzo.empty()) return {};
    return {&c.Indirizzo};
}

// The MOVT table a box reads: its first operand without the "#".
std::string TabellaLetta(const CComponente& c) {
    if (c.BitMap == 1 || c.Strumento != StrFunzione || !comune::UgualiSenzaMaiuscole(comune::TrimSpazi(c.Indirizzo), "MOVT"))
        return {};
    const std::string op = comune::TrimSpazi(c.Dato1);
    return op.size() > 1 && op[0] == '#' ? op.substr(1) : std::string();
}

const TabellaMOVT* TrovaTabella(const std::vector<TabellaMOVT>& tabelle, const std::string& nome) {
    // The translation writes a table's label upper-cased: two names in other letter case are one.
    for (const TabellaMOVT& t : tabelle)
        if (SimboliUguali(t.Nome, nome)) return &t;
    return nullptr;
}

std::string Voce(const std::string& indirizzo, const std::string& simbolo) { return indirizzo + " = " + simbolo; }

std::string Valori(const TabellaMOVT& t) {
    std::string v;
    for (size_t i = 0; i < t.Valori.size(); ++i) v += (i ? "," : "") + t.Valori[i];
    constexpr size_t kMostrati = 40;
    if (v.size() > kMostrati) v = v.substr(0, kMostrati) + "...";
    return "#" + t.Nome + " = {" + v + "}";
}

template <class Celle, class Prendi>
SimboliCopiati Raccogli(const Celle& celle, const TabelleProgramma& t, Prendi prendi) {
    SimboliCopiati s;
    if (!t.simboli || !t.basi) return s;
    std::unordered_set<int32_t> visti;
    // A large network names few operands many times: each text is looked up once.
    std::unordered_set<std::string> cercati, tabelle;
    for (const auto& x : celle) {
        const CComponente& c = prendi(x);
        for (const std::string* op : Operandi(c)) {
            if (op->empty() || !cercati.insert(*op).second) continue;
            EsitoRicercaOperando e;
            AnalizzaIndirizzo(comune::TrimSpazi(*op), *t.simboli, *t.basi, t.modello, e);
            if (!e.Trovato || !visti.insert(e.IndiceSimbolo).second) continue;
            const RecordSimbolo& r = (*t.simboli)[static_cast<size_t>(e.IndiceSimbolo)];
            if (!r.Simbolico.empty() || !r.Commento.empty()) s.operandi.push_back(r);
        }
        const std::string nome = TabellaLetta(c);
        if (nome.empty() || !t.movt || !tabelle.insert(MaiuscoloAnsi(nome)).second) continue;
        if (const TabellaMOVT* tab = TrovaTabella(*t.movt, nome)) s.tabelle.push_back(*tab);
    }
    return s;
}

}  // namespace

SimboliCopiati RaccogliSimboli(const std::vector<const CComponente*>& celle, const TabelleProgramma& t) {
    return Raccogli(celle, t, [](const CComponente* c) -> const CComponente& { return *c; });
}

SimboliCopiati RaccogliSimboli(const std::vector<CComponente>& celle, const TabelleProgramma& t) {
    return Raccogli(celle, t, [](const CComponente& c) -> const CComponente& { return c; });
}

std::vector<std::string> UnisciSimboli(const SimboliCopiati& s, const TabelleProgramma& t) {
    std::vector<std::string> conflitti;
    if (t.simboli && t.basi) {
        std::vector<RecordSimbolo>& tabella = *t.simboli;
        for (const RecordSimbolo& copiato : s.operandi) {
            EsitoRicercaOperando e;
            AnalizzaIndirizzo(copiato.Indirizzo, tabella, *t.basi, t.modello, e);
            // An operand the program's terminal lacks: the paste's own cells say so on the build.
            if (!e.Trovato) continue;
            RecordSimbolo& r = tabella[static_cast<size_t>(e.IndiceSimbolo)];
            bool suo = copiato.Simbolico.empty() || SimboliUguali(comune::TrimSpazi(r.Simbolico), comune::TrimSpazi(copiato.Simbolico));
            if (!suo && !r.Simbolico.empty()) {
                conflitti.push_back(Voce(copiato.Indirizzo, copiato.Simbolico) + "  (" + Voce(r.Indirizzo, r.Simbolico) + ")");
            } else if (!suo) {
                EsitoRicercaOperando altro;
                const std::string portatore = CercaIndirizzoSimbolico(comune::TrimSpazi(copiato.Simbolico), 0, false, tabella, altro);
                if (altro.Trovato) {
                    // Two operands of one name: every look-up by the name would find the first.
                    conflitti.push_back(Voce(copiato.Indirizzo, copiato.Simbolico) + "  (" +
                                        Voce(portatore, tabella[static_cast<size_t>(altro.IndiceSimbolo)].Simbolico) + ")");
                } else {
                    r.Simbolico = copiato.Simbolico.substr(0, kMaxSimbolo);
                    suo = true;
                }
            }
            // The comment goes with the name: an operand the program calls otherwise keeps its own.
            if (suo && r.Commento.empty()) r.Commento = copiato.Commento;
        }
    }
    if (t.movt) {
        for (const TabellaMOVT& copiata : s.tabelle) {
            const TabellaMOVT* presente = TrovaTabella(*t.movt, copiata.Nome);
            if (!presente) t.movt->push_back(copiata);
            else if (presente->Valori != copiata.Valori) conflitti.push_back(Valori(copiata) + "  (" + Valori(*presente) + ")");
        }
    }
    return conflitti;
}

void AllineaSimboliCella(CComponente& c, const TabelleProgramma& t) {
    if (!t.simboli || !t.basi || c.BitMap == 1 || c.Strumento == StrFunzione || c.Indirizzo.empty()) return;
    EsitoRicercaOperando e;
    AnalizzaIndirizzo(comune::TrimSpazi(c.Indirizzo), *t.simboli, *t.basi, t.modello, e);
    if (!e.Trovato) return;
    c.Dato1 = e.SimbolicoTrovato;
    c.Commento = e.CommentoTrovato;
}

std::string MessaggioSimboliTenuti(const std::vector<std::string>& conflitti, int offsetLingua) {
    std::string m(comune::TestoTabella(offsetLingua + kMsgSimboliTenuti));
    constexpr size_t kRighe = 20;
    for (size_t i = 0; i < conflitti.size() && i < kRighe; ++i) m += "\n" + comune::DaSingoloByte(conflitti[i]);
    if (conflitti.size() > kRighe) m += "\n...";
    return m;
}

}  // namespace parvela::ladder
