/*
 * Builds the list of operand addresses a terminal offers and keeps the symbol table laid out in
 * the same order. ModelloSimboli gathers the terminal's sizes, options and area prefixes;
 * IndirizziOperandi lists the addresses from them and records in BasiAree where each area starts;
 * RicostruisciTabella lays out the table on that list and carries old symbols over. The searches
 * then work on the table, and AnalizzaIndirizzo also needs the bases and model that the table was
 * built with, because it computes some positions instead of searching for them.
 */
#include "ladder/TabellaSimboli.h"
#include "project/DimensioniProgetto.h"

#include <cstdio>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "common/Testo.h"

namespace parvela::ladder {

namespace {

// An address with its area separator made '.', so the two prefix forms compare equal.
std::string ChiaveIndirizzo(const std::string& a) {
    std::string k = comune::Maiuscolo(a);
    // Only the first separator is changed, and an address without one is just upper-cased:
    // "Data_05" becomes "DATA.05".
    const size_t p = k.find_first_of("._");
    if (p != std::string::npos) k[p] = '.';
    return k;
}

}  // namespace

// Pads to at least two digits and never cuts: 5 gives "05", 100 gives "100". AnalizzaIndirizzo
// counts on this minimum width.
std::string NumeroIndirizzo(int64_t n) {
    char b[24];
    std::snprintf(b, sizeof b, "%02lld", static_cast<long long>(n));
    return b;
}

ModelloSimboli ModelloSimboli::Di(const progetto::DocumentoProgetto& documento) {
    return Di(documento.Terminale(), progetto::DimensioniDi(documento));
}

ModelloSimboli ModelloSimboli::Di(const catalogo::StatoTerminale& terminale, const comune::DimensioniTerminale& dimensioni) {
    ModelloSimboli m;
    const auto& c = terminale.ConfigurazioneTerminale;
    m.dimensioni = dimensioni;
    m.lineaModello = c.LineaModello;
    // Any text but YES, in whatever case, counts as no, an empty one included.
    m.canOpen = comune::Maiuscolo(c.Can_Open) == "YES";
    m.domotica = comune::Maiuscolo(c.Domotica) == "YES";
    m.prefissi = catalogo::CalcolaPrefissiAree(catalogo::LadderInterpretato(terminale));
    return m;
}

// Compares the whole line, so QO_721 does not match a QO_721R terminal. Only the stored line is
// upper-cased, hence `nome` must be passed in capitals.
bool ModelloSimboli::Modello(const char* nome) const { return comune::Maiuscolo(lineaModello) == std::string("MODEL=") + nome; }

// The order of the numbers is the order of the KEY entries in the table, so it matters as much as
// the values. A number may occur twice: with 16 function keys on a model without the zero
// exception, 16 comes from both the function keys and the first other key.
std::vector<int> NumeriTasti(const ModelloSimboli& m) {
    const comune::DimensioniTerminale& d = m.dimensioni;
    std::vector<int> v;
    const bool sedicesimoZero = m.Modello("QO_705") || m.Modello("QO_721") || m.Modello("QO_721R");
    for (int k = 1; k <= d.NumTastiFunzione; ++k) v.push_back(k == 16 && sedicesimoZero ? 0 : k);
    // The other keys: KEY.16 on, with the model exceptions.
    static const char* const kModelliSenza21[] = {"QO_705", "QO_721",  "QO_721R", "QO_683D", "QO_683AD", "QO_734",
                                                  "QO_735", "NUA_681D", "QO_683M", "QO_692A", "QO_692P", "QO_683P"};
    bool senza21 = false;
    for (const char* n : kModelliSenza21) senza21 = senza21 || m.Modello(n);
    const bool con21 = m.Modello("QO_711R") || m.Modello("QO_711S") || m.Modello("WYL_45") || m.Modello("QO_722") ||
                       m.Modello("QO_719");
    // The plain rule gives 16, 17, 18, 19 for the first four keys. Where the fourth is moved it
    // becomes 21, and without domotica QO_722 gives 16, 18, 19, 21.
    for (int k = 1; k <= d.NumTastiSistema; ++k) {
        int n = k + 15;
        if (m.domotica) {
            if (k == 4 && !senza21) n = k + 17;
            else if (m.Modello("QO_683M") && k >= 7) n = k + 2;
        } else {
            if (k == 4 && con21) n = k + 17;
            else if (m.Modello("QO_722") && (k == 2 || k == 3)) n = k + 16;
        }
        v.push_back(n);
    }
    // A third group exists on these two models alone; its first eight keys are 24 to 31.
    if (m.Modello("QO_683D") || m.Modello("QO_683AD"))
        for (int k = 1; k <= d.NumTastiIntervallo; ++k) v.push_back(k < 9 ? k + 23 : k + 5);
    return v;
}

std::vector<int> NumeriLed(const ModelloSimboli& m) {
    std::vector<int> v;
    // Three LEDs are numbered 0, 1, 2 on QO_721R and 1, 2, 3 elsewhere. The LED and BLINK areas
    // both use this list.
    const int da = m.Modello("QO_721R") ? 0 : 1;
    for (int k = 0; k < m.dimensioni.NumLed; ++k) v.push_back(da + k);
    return v;
}

// The position in the result is the operand's index in the symbol table, so the order of the areas
// and the bases must change together. An area with no entries gets the same base as the one after
// it.
std::vector<std::string> IndirizziOperandi(const ModelloSimboli& m, BasiAree& b) {
    const comune::DimensioniTerminale& d = m.dimensioni;
    const catalogo::PrefissiAree& p = m.prefissi;
    std::vector<std::string> v;
    auto area = [&v](const std::string& prefisso, int conta, int primo) {
        for (int k = 0; k < conta; ++k) v.push_back(prefisso + NumeroIndirizzo(primo + k));
    };
    b.Data = 0;
    area(p.Data, d.NumData, 0);
    // These seven words sit right after the ordinary data words, so DATA 10000 is at position
    // NumData. AnalizzaIndirizzo repeats this layout.
    if (m.Modello("QO_735")) area(p.Data, 7, 10000);
    b.Inp = static_cast<int32_t>(v.size());
    area(p.Inp, d.NumIngressi, 0);
    // Expansion numbers start at 32 whatever the count of built-in inputs: with 16 of them, number
    // 32 is at offset 16. From here on a number is no longer an offset, which is why inputs and
    // outputs are searched by text.
    if (!m.canOpen) area(p.InpEspansione, d.NumIngressiEspansione, 32);
    b.Out = static_cast<int32_t>(v.size());
    area(p.Out, d.NumUscite, 0);
    area(p.OutEspansione, d.NumUsciteEspansione, 32);
    b.Tim = static_cast<int32_t>(v.size());
    area(p.Tim, d.NumTimer, 0);
    // Has no base of its own: a search from b.Tim passes over both timer forms, since TIM and
    // TIMER share their first three letters.
    area(p.Timer, d.NumTimer, 0);
    b.Cnt = static_cast<int32_t>(v.size());
    area(p.Cnt, d.NumContatori, 0);
    b.Counter = static_cast<int32_t>(v.size());
    area(p.Counter, d.NumContatori, 0);
    b.Flag = static_cast<int32_t>(v.size());
    area(p.Flag, d.NumFlag, 0);
    b.Sys = static_cast<int32_t>(v.size());
    area(p.Sys, d.NumSys, 0);
    b.Frz = static_cast<int32_t>(v.size());
    area(p.Frz, d.NumTimer, 0);
    b.Key = static_cast<int32_t>(v.size());
    for (int k : NumeriTasti(m)) v.push_back(p.Key + NumeroIndirizzo(k));
    b.Led = static_cast<int32_t>(v.size());
    for (int k : NumeriLed(m)) v.push_back(p.Led + NumeroIndirizzo(k));
    b.Blink = static_cast<int32_t>(v.size());
    for (int k : NumeriLed(m)) v.push_back(p.Blink + NumeroIndirizzo(k));
    b.Rtf = static_cast<int32_t>(v.size());
    area(p.Rtf, d.NumRtf, 0);
    return v;
}

// `basi` is refilled even when `azzera` leaves the symbols blank, so table and bases stay in step.
void RicostruisciTabella(std::vector<RecordSimbolo>& tabella, const ModelloSimboli& m, bool azzera, BasiAree& basi) {
    const std::vector<std::string> indirizzi = IndirizziOperandi(m, basi);
    const size_t n = indirizzi.size();
    const size_t numData = static_cast<size_t>(std::max<int>(0, m.dimensioni.NumData));
    // The old records must live until the end of the function, because perIndirizzo holds pointers
    // into them.
    std::vector<RecordSimbolo> vecchia = std::move(tabella);
    tabella.assign(n, RecordSimbolo{});
    for (size_t i = 0; i < n; ++i) tabella[i].Indirizzo = indirizzi[i];
    if (azzera) return;
    // Data words keep their symbols by position, every other operand by its address. Only an old
    // data word keeps its place: when the data area grows, the old entries now under the new data
    // words' positions are inputs and the like, whose symbols follow their addresses instead.
    // An old entry whose address the new table holds past its data words (the extra data words of
    // some models) is carried there by its address, not into a data word by its place.
    std::unordered_set<std::string> altreNuove;
    for (size_t i = numData; i < n; ++i)
        if (comune::Maiuscolo(tabella[i].Indirizzo.substr(0, 3)) == "DAT") altreNuove.insert(ChiaveIndirizzo(tabella[i].Indirizzo));
    // An address the table holds twice (a key that is both the last function key and the first other
    // one) carries each of its places to the same one of the new table; a place the old table lacked
    // takes the first's.
    std::unordered_map<std::string, std::vector<const RecordSimbolo*>> perIndirizzo;
    for (size_t j = 0; j < vecchia.size(); ++j) {
        const bool datoVecchio = comune::Maiuscolo(vecchia[j].Indirizzo.substr(0, 3)) == "DAT" &&
                                 !altreNuove.count(ChiaveIndirizzo(vecchia[j].Indirizzo));
        // If the data area grows from 100 to 200 words, old entry 100 is an input, fails
        // datoVecchio and goes into the map. If it shrinks to 100, old word 150 goes there too,
        // finds no new address and its symbol is dropped.
        if (j < numData && j < n && datoVecchio) {
            tabella[j].Simbolico = vecchia[j].Simbolico;
            tabella[j].Commento = vecchia[j].Commento;
            continue;
        }
        perIndirizzo[ChiaveIndirizzo(vecchia[j].Indirizzo)].push_back(&vecchia[j]);
    }
    std::unordered_map<std::string_view, size_t> viste;
    for (size_t i = numData; i < n; ++i) {
        auto it = perIndirizzo.find(ChiaveIndirizzo(tabella[i].Indirizzo));
        if (it == perIndirizzo.end()) continue;
        // Counts how often this address has come up so far, starting from 0. The views used as
        // keys stay valid because perIndirizzo is no longer changed.
        const size_t volta = viste[it->first]++;
        const RecordSimbolo* vecchio = it->second[volta < it->second.size() ? volta : 0];
        tabella[i].Simbolico = vecchio->Simbolico;
        tabella[i].Commento = vecchio->Commento;
    }
}

// A failed lookup clears the texts but leaves IndiceSimbolo as it was, so read it only when
// Trovato is true.
void AnalizzaIndirizzo(const std::string& indirizzo, const std::vector<RecordSimbolo>& tabella, const BasiAree& b,
                       const ModelloSimboli& m, EsitoRicercaOperando& e) {
    e.Trovato = false;
    e.SimbolicoTrovato.clear();
    e.CommentoTrovato.clear();
    if (indirizzo.empty() || indirizzo[0] == '#' || tabella.empty()) return;
    const std::string area = comune::Maiuscolo(indirizzo.substr(0, 3));
    const comune::DimensioniTerminale& d = m.dimensioni;
    int64_t indice = -1;
    // Reads the digits from offset `da`, just past the area name and its separator, and adds them
    // to the base. It wants two to six digits: "DATA.5" is not found, while "DATA.005" finds word
    // 5. The length limit also keeps stoll from overflowing.
    auto perNumero = [&](size_t da, int32_t base, int conta) {
        if (indirizzo.size() <= da) return;
        const std::string num = indirizzo.substr(da);
        if (num.size() < 2 || num.size() > 6) return;
        for (char c : num)
            if (c < '0' || c > '9') return;
        const int64_t v = std::stoll(num);
        if (area == "DAT" && m.Modello("QO_735") && v >= 10000 && v <= 10006) {
            indice = d.NumData + (v - 10000);
            return;
        }
        if (v < conta) indice = base + v;
    };
    // These four areas number their entries from 0 without gaps, apart from the extra data words,
    // so the position is computed. The others have gaps or model exceptions and are searched.
    if (area == "DAT") {
        perNumero(5, b.Data, d.NumData);
    } else if (area == "FLA") {
        perNumero(5, b.Flag, d.NumFlag);
    } else if (area == "SYS") {
        perNumero(4, b.Sys, d.NumSys);
    } else if (area == "RTF") {
        perNumero(4, b.Rtf, d.NumRtf);
    } else {
        int32_t base = -1;
        if (area == "INP") base = b.Inp;
        else if (area == "OUT") base = b.Out;
        else if (area == "TIM") base = b.Tim;
        else if (area == "CNT") base = b.Cnt;
        else if (area == "COU") base = b.Counter;
        else if (area == "KEY") base = b.Key;
        else if (area == "LED") base = b.Led;
        else if (area == "BLI") base = b.Blink;
        else if (area == "FRZ") base = b.Frz;
        if (base < 0) return;
        // Runs to the end of the table, not of the area, which is harmless to the result because
        // the whole address must match. Of two equal addresses the first wins.
        for (size_t i = static_cast<size_t>(base); i < tabella.size(); ++i) {
            if (comune::UgualiSenzaMaiuscole(tabella[i].Indirizzo, indirizzo)) {
                indice = static_cast<int64_t>(i);
                break;
            }
        }
    }
    // Guards against bases that reach past a shorter table.
    if (indice < 0 || indice >= static_cast<int64_t>(tabella.size())) return;
    const RecordSimbolo& r = tabella[static_cast<size_t>(indice)];
    e.SimbolicoTrovato = r.Simbolico;
    e.CommentoTrovato = r.Commento;
    e.IndiceSimbolo = static_cast<int32_t>(indice);
    e.Trovato = true;
}

// Returns the first match from `inizio` on, so passing IndiceSimbolo + 1 finds the next one. An
// empty result may also be a found entry with an empty comment; Trovato tells them apart. An empty
// symbol matches the first entry that has none.
std::string CercaIndirizzoSimbolico(const std::string& simbolico, int32_t inizio, bool vuoiCommento,
                                    const std::vector<RecordSimbolo>& tabella, EsitoRicercaOperando& e) {
    e.Trovato = false;
    for (size_t i = static_cast<size_t>(std::max(0, inizio)); i < tabella.size(); ++i) {
        if (SimboliUguali(tabella[i].Simbolico, simbolico)) {
            e.IndiceSimbolo = static_cast<int32_t>(i);
            e.Trovato = true;
            return vuoiCommento ? tabella[i].Commento : tabella[i].Indirizzo;
        }
    }
    return {};
}

char MaiuscolaAnsi(char c) {
    // char may be signed, and bytes from 0x80 up would then compare as negative and miss the
    // ranges below.
    const auto u = static_cast<unsigned char>(c);
    if (u >= 'a' && u <= 'z') return static_cast<char>(u - 32);
    // Windows-1252 letters: 0xE8 becomes 0xC8. 0xF7 is the division sign and has no capital; 0xFF
    // has its capital at 0x9F, outside the regular offset.
    if (u >= 0xE0 && u <= 0xFE && u != 0xF7) return static_cast<char>(u - 32);
    if (u == 0x9A || u == 0x9C || u == 0x9E) return static_cast<char>(u - 16);
    if (u == 0xFF) return static_cast<char>(0x9F);
    return c;
}

std::string MaiuscoloAnsi(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = MaiuscolaAnsi(c);
    return r;
}

// Gives the same answer as comparing two MaiuscoloAnsi results, without building them. Testing the
// lengths first is valid because the conversion maps byte to byte.
bool SimboliUguali(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (MaiuscolaAnsi(a[i]) != MaiuscolaAnsi(b[i])) return false;
    return true;
}

// Ignores case but not separator or padding; OperandoDellaTabella is the lenient form for padding.
bool EsisteOperando(const std::string& indirizzo, const std::vector<RecordSimbolo>& tabella) {
    for (const RecordSimbolo& r : tabella)
        if (comune::UgualiSenzaMaiuscole(r.Indirizzo, indirizzo)) return true;
    return false;
}

namespace {
// An address split at its last separator into area and index value; false when the index is no number.
bool AreaEIndice(const std::string& indirizzo, std::string& area, long& indice) {
    const size_t sep = indirizzo.find_last_of("_.");
    // Allows one to seven digits after the separator, so the value fits even a 32-bit long.
    if (sep == std::string::npos || sep + 1 >= indirizzo.size() || indirizzo.size() - sep > 8) return false;
    long v = 0;
    for (size_t i = sep + 1; i < indirizzo.size(); ++i) {
        if (indirizzo[i] < '0' || indirizzo[i] > '9') return false;
        v = v * 10 + (indirizzo[i] - '0');
    }
    // The separator stays in the area, so "DATA." and "DATA_" count as different areas.
    area = comune::Maiuscolo(indirizzo.substr(0, sep + 1));
    indice = v;
    return true;
}
}  // namespace

// Returns the table's own spelling. A full match is tried over the whole table first; only then
// are area and number compared, so "data.5" gives "DATA.05" when the table holds it. Empty when
// neither pass finds an entry.
std::string OperandoDellaTabella(const std::string& indirizzo, const std::vector<RecordSimbolo>& tabella) {
    if (indirizzo.empty()) return {};
    for (const RecordSimbolo& r : tabella)
        if (comune::UgualiSenzaMaiuscole(r.Indirizzo, indirizzo)) return r.Indirizzo;
    std::string area, areaVoce;
    long indice = 0, indiceVoce = 0;
    if (!AreaEIndice(indirizzo, area, indice)) return {};
    for (const RecordSimbolo& r : tabella)
        if (AreaEIndice(r.Indirizzo, areaVoce, indiceVoce) && indiceVoce == indice && areaVoce == area) return r.Indirizzo;
    return {};
}

}  // namespace parvela::ladder
