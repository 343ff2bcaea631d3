// Project file reader: the PLC sections (external variables, fieldbus nodes, inputs, timers, counters,
// debugger, ladder, MOVT tables).
#include "project/LettoreProgetto.h"

#include <algorithm>
#include <climits>

#include "project/Testi.h"

namespace parvela::progetto::lettura {

namespace {

// The kind code of a home-automation input as the model holds it, from the value the file gives.
std::string CodiceIngressoDomoticaPlc(const std::string& val) {
    if (val.size() > 2) return val.substr(3);
    if (val == "7") return "4";
    if (val == "8") return "5";
    if (val == "9") return "6";
    if (val == "11") return "7";
    if (val == "6") return "8";
    if (val == "10") return "9";
    if (val == "12") return "11";
    return "2";
}

}  // namespace

void Lettore::PlcSez(std::string_view k, std::string_view v, std::string_view whole) {
    const std::string& w = parola_;
    if (w == "Ladde") m().Plc.RigheLadder.emplace_back(whole);
    else if (w == "VarEx" || w == "CanCf") PlcVariabileEsterna(k, v, w == "VarEx");
    else if (w == "Nodes") PlcNodo(k, v);
    else if (w == "DomoI") PlcDomotica(k, v);
    // In the lists a line of no known kind changes nothing, and goes back into the file as it stood.
    else if (w == "Filtr") {
        if (Contiene(k, "INP")) PlcAggiungi(filtri_, 1025, v, "filter");
        else Conserva();
    } else if (w == "Timer") {
        if (Contiene(k, "TIM")) PlcAggiungi(timer_, 257, v, "timer");
        else Conserva();
    } else if (w == "Count") {
        if (Contiene(k, "CNT")) PlcAggiungi(contatori_, 257, v, "counter");
        else Conserva();
    } else if (w == "Debug") {
        if (!PlcBloccoSimboli(k, v, whole)) PlcDebug(k, v);
    } else if (w == "Tabel") PlcTabellaMovt(k, v);
}

void Lettore::Elenco(long n) {
    elencoAtteso_ = n;
    rigaElenco_ = riga;
}

// A list section fills its entries in file order, each closed by its last line, whatever number its
// keys carry: one that ends short of its count line lost lines, and an entry that lost its last line
// took the next entry's values as its own.
void Lettore::ChiudiElenco() {
    const long attesi = elencoAtteso_;
    elencoAtteso_ = -1;
    if (attesi < 0) return;
    long letti = attesi;
    if (parola_ == "VarEx") letti = voceEst_ - 1;
    else if (parola_ == "CanCf") letti = voceCan_ - 1;
    else if (parola_ == "Nodes") letti = voceNodo_ - 1;
    else if (parola_ == "DomoI") letti = voceDomo_ - 1;
    else if (parola_ == "Tabel") letti = tabella_;
    if (letti == attesi) return;
    rigaChiave_ = rigaElenco_;
    Troncata("the file is cut short: [" + sezione_ + "] announces " + std::to_string(attesi) + " entries and holds " +
                 std::to_string(letti) + " whole",
             attesi, letti);
}

void Lettore::PlcAggiungi(std::vector<int16_t>& lista, size_t max, std::string_view v, const char* cosa) {
    if (lista.size() >= max)
        Errore(std::string("more ") + cosa + " lines than the reader holds", kRagioneTroppeRighe, sezione_);
    lista.push_back(I16(v, NellaRiga(cosa)));
}

void Lettore::PlcVariabileEsterna(std::string_view k, std::string_view v, bool est) {
    DatiPlc& plc = m().Plc;
    const std::string val(v);
    auto& lista = est ? plc.VariabiliEsterne : plc.VariabiliCan;
    long& voce = est ? voceEst_ : voceCan_;
    if (Contiene(k, est ? "NUM_EXTERNAL_VAR" : "NUM_CAN_CFG_VAR")) {
        const int n = Conteggio(v, 255, NellaRiga("variable count"));
        Budget(n);
        RedimPreserve(lista, n);
        voce = 1;
        Elenco(n);
        return;
    }
    // A line of no known kind changes nothing, and goes back into the file as it stood.
    static constexpr std::string_view kCampi[] = {"_NOME", "_ID",   "_NODE", "_NUMDATAREAD", "_COM", "_ATTR",
                                                  "_COEF", "_DATA", "_DIM",  "_READ",        "_POS"};
    if (!Contiene(k, est ? "EXT_V_" : "CFG_V_") ||
        std::none_of(std::begin(kCampi), std::end(kCampi), [&](std::string_view c) { return Contiene(k, c); }))
        return Conserva();
    VariabileEsterna& e = Elem(lista, voce < 1 ? -1 : voce, "external variable");
    if (Contiene(k, "_NOME")) e.Nome = val;
    else if (Contiene(k, "_ID")) e.Id = I16(v, "_ID");
    else if (Contiene(k, "_NODE")) e.Node = val;
    else if (Contiene(k, "_NUMDATAREAD")) {
        e.NumDataRead = val.empty() ? "0" : val;
        if (est) {
            const long n = Intero(e.NumDataRead, INT32_MIN, INT32_MAX, "_NUMDATAREAD");
            if (n > 0 && n % 2 == 1) e.NumDataRead = std::to_string(n - 1);
        }
    } else if (Contiene(k, "_COM")) e.Com = val;
    else if (Contiene(k, "_ATTR")) e.Attr = val;
    else if (Contiene(k, "_COEF")) e.Coef = I32(v, "_COEF");
    else if (Contiene(k, "_DATA")) e.Data = val;
    else if (Contiene(k, "_DIM")) e.Dim = val;
    else if (Contiene(k, "_READ")) e.Read = val;
    else if (Contiene(k, "_POS")) {
        e.Pos = I32(v, "_POS");
        ++voce;
    }
}

void Lettore::PlcNodo(std::string_view k, std::string_view v) {
    DatiPlc& plc = m().Plc;
    const std::string val(v);
    if (Contiene(k, "NUM_NODES")) {
        const int n = Conteggio(v, 128, "NUM_NODES");
        Budget(n);
        RedimPreserve(plc.Nodi, n);
        voceNodo_ = 1;
        Elenco(n);
        return;
    }
    static constexpr std::string_view kCampi[] = {"_ID",   "_NOME",   "_ABI",        "_ADDR",   "_TYPE",
                                                  "_PARAM", "_VarPDO", "_NumBytePDO", "_AddrPDO"};
    if (!Contiene(k, "NODE_") ||
        std::none_of(std::begin(kCampi), std::end(kCampi), [&](std::string_view c) { return Contiene(k, c); }))
        return Conserva();
    NodoCan& nd = Elem(plc.Nodi, voceNodo_ < 1 ? -1 : voceNodo_, "node");
    auto indice = [&](const char* parola) -> size_t {
        const size_t at = k.find(parola);
        const long i = ValoreCifre(Parte(k, at + std::char_traits<char>::length(parola)));
        if (i < 1 || i > 4) Errore(kRagioneCampoNodo, k);
        return static_cast<size_t>(i);
    };
    if (Contiene(k, "_ID")) {
        nd.Id = I16(v, "_ID");
        marcaPdo_ = false;
    } else if (Contiene(k, "_NOME")) nd.Nome = val;
    else if (Contiene(k, "_ABI")) nd.Abi = VeroMultilingua(v);
    else if (Contiene(k, "_ADDR")) nd.Addr = val;
    else if (Contiene(k, "_TYPE")) nd.Type = val;
    else if (Contiene(k, "_PARAM")) {
        const size_t i = indice("_PARAM");
        nd.Param[i] = val;
        if (i == 4 && !marcaPdo_) ++voceNodo_;
    } else if (Contiene(k, "_VarPDO")) {
        nd.VarPDO[indice("_VarPDO")] = val.empty() ? "0" : val;
        marcaPdo_ = true;
    } else if (Contiene(k, "_NumBytePDO")) nd.NumBytePDO[indice("_NumBytePDO")] = val.empty() ? "0" : val;
    else if (Contiene(k, "_AddrPDO")) {
        const size_t i = indice("_AddrPDO");
        nd.AddrPDO[i] = val.empty() ? "DATA." + std::to_string(499 + i) : val;
        if (i == 4 && marcaPdo_) ++voceNodo_;
    }
}

void Lettore::PlcDomotica(std::string_view k, std::string_view v) {
    IngressiDomotica& d = m().Plc.Domotica;
    const std::string val(v);
    if (Contiene(k, "DomoDis")) d.Display = VeroMultilingua(v);
    else if (Contiene(k, "DomoInd")) d.Indoor = VeroMultilingua(v);
    else if (Contiene(k, "DomoOut")) d.Outdoor = VeroMultilingua(v);
    else if (Contiene(k, "NUM_DOMO_INPUTS")) {
        const int n = Conteggio(v, 9999, "NUM_DOMO_INPUTS");
        Budget(3L * n);
        RedimPreserve(d.Tipo, n);
        RedimPreserve(d.DataAnalog, n);
        d.Disabilitato.resize(static_cast<size_t>(n) + 1, false);
        voceDomo_ = 1;
        Elenco(n);
    } else if (Contiene(k, "DomoConfInp")) {
        Elem(d.Tipo, voceDomo_ < 1 ? -1 : voceDomo_, "input") = CodiceIngressoDomoticaPlc(val);
    } else if (Contiene(k, "DomoDATAAnalog")) {
        Elem(d.DataAnalog, voceDomo_ < 1 ? -1 : voceDomo_, "input") = val;
    } else if (Contiene(k, "DomoAbiInp")) {
        if (voceDomo_ < 1 || voceDomo_ > Ub(d.Tipo)) Errore(kRagioneIngressoOltre);
        d.Disabilitato[static_cast<size_t>(voceDomo_)] = VeroMultilingua(v);
        ++voceDomo_;
    } else {
        Conserva();
    }
}

// The symbol blocks of an instruction-list project follow [Debug] without a header; true when the
// line belongs to them.
bool Lettore::PlcBloccoSimboli(std::string_view k, std::string_view v, std::string_view whole) {
    // A ladder project's save writes its program in their place: they come back as they stood.
    if (m().Dati.Programmazione != 0 && (blocco_ != nessuno || whole == "Operands:" || whole == "Commenti:")) {
        const bool blocco = PlcBloccoIl(k, v, whole);
        if (presa_) Conserva();
        return blocco;
    }
    return PlcBloccoIl(k, v, whole);
}

bool Lettore::PlcBloccoIl(std::string_view k, std::string_view v, std::string_view whole) {
    if (whole == "Operands:" && blocco_ == nessuno) {
        blocco_ = operandi;
        blocchiIl_ = true;
        righeBlocco_.clear();
        return true;
    }
    if (whole == "Commenti:" && blocco_ == nessuno) {
        blocco_ = commenti;
        righeBlocco_.clear();
        return true;
    }
    if (whole == "End_Operands" && blocco_ == operandi) {
        blocco_ = nessuno;
        return true;
    }
    if (whole == "End_Commenti" && blocco_ == commenti) {
        blocco_ = nessuno;
        return true;
    }
    if (blocco_ == nessuno) return false;
    if (k.empty() && v.empty()) {
        Conserva();
        return true;
    }
    DatiPlc& plc = m().Plc;
    // An address met again in the other block (its comment after its symbol) takes the entry it
    // already has; met again in the same block, it is the operand's next place in the symbol table
    // (a key that is both the last function key and the first other one), an entry of its own.
    const std::string indirizzo(k);
    std::vector<size_t>& posti = indiceSimboli_[indirizzo];
    const size_t n = righeBlocco_[indirizzo]++;
    if (n == posti.size()) {
        Budget(1);
        posti.push_back(plc.TabellaSimboli.size());
        plc.TabellaSimboli.push_back({indirizzo, "", ""});
    }
    RecordSimbolo& r = plc.TabellaSimboli[posti[n]];
    (blocco_ == operandi ? r.Simbolo : r.Commento) = std::string(v);
    // Which of the section's lines of the address this is: the save writes the symbols of its
    // entries first, then their comments.
    voltaRiga_ = n;
    if (blocco_ == commenti)
        for (size_t p : posti)
            if (!plc.TabellaSimboli[p].Simbolo.empty()) ++voltaRiga_;
    return true;
}

void Lettore::PlcDebug(std::string_view k, std::string_view v) {
    TabellaDebugProgetto& t = m().Plc.TabellaDebug;
    const std::string val(v);
    if (Contiene(k, "Speed")) {
        t = TabellaDebugProgetto{};
        t.Speed = I16(v, "Speed");
        lineaDebug_ = 0;
    } else if (Contiene(k, "VarD")) {
        if (lineaDebug_ >= 100) Errore(kRagioneTroppeLineeDebug);
        DebugLine& d = t.Linee[static_cast<size_t>(lineaDebug_)];
        d.Operando = val;
        d.Dimensione = IniziaCon(val, "L") ? "LONG_WIDE" : "WORD_WIDE";
    } else if (Contiene(k, "Dimen")) {
        if (lineaDebug_ >= 100) Errore(kRagioneTroppeLineeDebug);
        t.Linee[static_cast<size_t>(lineaDebug_)].Dimensione = val;
    } else if (Contiene(k, "TypeD")) {
        if (lineaDebug_ >= 100) Errore(kRagioneTroppeLineeDebug);
        t.Linee[static_cast<size_t>(lineaDebug_)].Tipo = I16(v, "TypeD");
        ++lineaDebug_;
        t.NumeroLinee = lineaDebug_;
    } else {
        Conserva();
    }
}

void Lettore::PlcTabellaMovt(std::string_view k, std::string_view v) {
    auto& tab = m().Plc.TabelleMOVT;
    const std::string val(v);
    if (Contiene(k, "Num_Tab") && !Contiene(k, "Num_Val_Tab")) {
        const int n = Conteggio(v, kMaxTabelleMovt, "Num_Tabelle");
        Budget(n);
        Redim(tab, n);
        tabella_ = 0;
        Elenco(n);
        return;
    }
    // Each table repeats the keys of its lines: a kept line follows the same table's.
    voltaRiga_ = static_cast<size_t>(std::max(0, tabella_ - (Contiene(k, "Nome_Tab") ? 0 : 1)));
    if (Contiene(k, "Nome_Tab")) {
        ++tabella_;
        Elem(tab, tabella_, "table").Nome = val;
    } else if (Contiene(k, "Num_Val_Tab")) {
        const double mv = comune::Val(v);
        if (mv < 0 || mv > 65535) Errore(kRagioneFuoriIntervallo, "Num_Val_Tab");
        const int mm = static_cast<int>(mv + 0.5);
        Budget(mm);
        Redim(Elem(tab, tabella_, "table").Valori, mm);
    } else if (Contiene(k, "Valori_Tab")) {
        TabellaMOVT& t = Elem(tab, tabella_, "table");
        const int mm = Ub(t.Valori);
        if (mm == 0) return;
        if (val.size() < 2 || val.front() != '{' || val.back() != '}') Errore(kRagioneValoriSenzaGraffe);
        const auto parti = Dividi(std::string_view(val).substr(1, val.size() - 2), ',');
        if (static_cast<int>(parti.size()) < mm) Errore(kRagioneValoriPochi);
        for (int i = 1; i <= mm; ++i) t.Valori[static_cast<size_t>(i)] = std::string(parti[static_cast<size_t>(i - 1)]);
    } else {
        Conserva();
    }
}

}  // namespace parvela::progetto::lettura
