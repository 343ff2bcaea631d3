#include "ladder/VerificaTraduzione.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "ladder/ParoleIl.h"

namespace parvela::ladder {

namespace {

constexpr int kMaxEsaustivi = 12;  // operands tried in every combination
constexpr size_t kParoleCampione = 64;  // 64 words of 64 combinations beyond that

bool Bobina(int32_t k) { return k == StrBobina || k == StrBobinaNegata; }
// What takes the condition reaching its left side: coils, and boxes, timers and counters.
bool Uscita(int32_t k) { return Bobina(k) || k == StrFunzione || k == StrTimer || k == StrContatore; }
// A compare box that passes its result on: in the diagram a contact closed when its operands are
// equal, in the lines an AND of that equality with the condition reaching it.
bool Confronto(const CComponente& c) { return c.Strumento == StrFunzione && c.Contact_Right && il::BoxConfronto(c.Indirizzo); }
// The name a compare box goes by among the contact operands, which no operand can bear.
std::string OperandoConfronto(const CComponente& c) { return "\x01" + std::to_string(c.Coord_X) + "," + std::to_string(c.Coord_Y); }

uint64_t Mescola(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// The values of operand i in word w of the combinations tried.
uint64_t Valori(size_t i, size_t w, size_t operandi) {
    static constexpr uint64_t kBassi[6] = {0xAAAAAAAAAAAAAAAAull, 0xCCCCCCCCCCCCCCCCull, 0xF0F0F0F0F0F0F0F0ull,
                                           0xFF00FF00FF00FF00ull, 0xFFFF0000FFFF0000ull, 0xFFFFFFFF00000000ull};
    if (operandi > kMaxEsaustivi) {
        // A long series is closed in few combinations of even values: the words take values mostly
        // closed or mostly open as well, by as many draws joined as their place says.
        const size_t tipo = w % 9, draws = tipo == 0 ? 1 : 2 + (tipo - 1) % 4;
        uint64_t v = Mescola((static_cast<uint64_t>(i) << 32) ^ (w << 3));
        for (size_t d = 1; d < draws; ++d) {
            const uint64_t r = Mescola((static_cast<uint64_t>(i) << 32) ^ (w << 3) ^ d);
            v = tipo <= 4 ? (v | r) : (v & r);
        }
        return v;
    }
    if (i < 6) return kBassi[i];
    return ((w >> (i - 6)) & 1) ? ~0ull : 0ull;
}

// One instruction line read back: its mnemonic and operand, or nothing to judge by.
struct Istruzione {
    enum Tipo { Carica, CaricaNegata, E, ENegata, O, ONegata, OBlocchi, EBlocchi, Uscita, UscitaNegata } tipo;
    std::string operando;
    bool confronto = false;             // a compare box's line
    size_t indice = 0;                  // of the contact operand
    const CComponente* bobina = nullptr;  // of an output
};

bool Leggi(const std::string& riga, Istruzione& i) {
    if (riga.size() < 5 || riga.compare(0, 4, "    ") != 0 || riga[4] == ' ' || riga[4] == '#') return false;
    std::string_view resto = std::string_view(riga).substr(4);
    const size_t blank = resto.find(' ');
    const std::string_view op = resto.substr(0, blank);
    std::string_view operando = blank == std::string_view::npos ? std::string_view() : resto.substr(blank);
    if (const size_t nota = operando.find(';'); nota != std::string_view::npos) operando = operando.substr(0, nota);
    while (!operando.empty() && operando.front() == ' ') operando.remove_prefix(1);
    while (!operando.empty() && operando.back() == ' ') operando.remove_suffix(1);
    static const std::pair<std::string_view, Istruzione::Tipo> kTipi[] = {
        {"LD", Istruzione::Carica},       {"@LD", Istruzione::Carica},        {"%LD", Istruzione::Carica},
        {"RISE", Istruzione::Carica},     {"FALL", Istruzione::Carica},       {"LDNOT", Istruzione::CaricaNegata},
        {"LD_NOT", Istruzione::CaricaNegata}, {"AND", Istruzione::E},         {"ANDNOT", Istruzione::ENegata},
        {"AND_NOT", Istruzione::ENegata}, {"OR", Istruzione::O},              {"ORNOT", Istruzione::ONegata},
        {"OR_NOT", Istruzione::ONegata},  {"ORLD", Istruzione::OBlocchi},     {"OR_LD", Istruzione::OBlocchi},
        {"ANDLD", Istruzione::EBlocchi},  {"AND_LD", Istruzione::EBlocchi},   {"OUT", Istruzione::Uscita},
        {"OUTNOT", Istruzione::UscitaNegata}, {"OUT_NOT", Istruzione::UscitaNegata}};
    for (const auto& [nome, tipo] : kTipi) {
        if (op != nome) continue;
        i.tipo = tipo;
        i.operando.assign(operando);
        // The combinations take no operand, every other line one.
        return (tipo == Istruzione::OBlocchi || tipo == Istruzione::EBlocchi) == operando.empty();
    }
    return false;
}

// The diagram as power sees it: the points where cells meet (the left edge of each cell and the
// right edge of the last column), those a vertical link joins taken as one and the rail's as one,
// and what leads from a point to the one on its right, column by column, so power moves through
// it in one pass. Null when the network holds anything but contacts, coils and wires, a masked or
// unconditional element, or a pair of wire flags that disagree.
struct Schema {
    struct Arco {
        size_t da, a;
        const CComponente* cella;  // a contact, or a wire (always conducts)
    };
    std::vector<size_t> punto;  // point of each cell edge
    size_t punti = 0, rotaia = 0;
    std::vector<Arco> archi;
    std::vector<const CComponente*> uscite;  // fed from their left edge, row by row
    size_t larghezza = 0;
    size_t Di(int32_t x, int32_t y) const { return punto[static_cast<size_t>(y) * larghezza + static_cast<size_t>(x)]; }
};

constexpr int64_t kMaxCelleGiudicate = 1 << 16;
// The reduction tries every pair of branches: beyond this many it would take too long.
constexpr size_t kMaxRamiStrutturali = 256;

std::optional<Schema> LeggiSchema(const CNetwork& n) {
    const int32_t w = n.Dimensione_X, h = n.Dimensione_Y;
    if (w <= 0 || h <= 0 || static_cast<int64_t>(w) * h > kMaxCelleGiudicate) return std::nullopt;
    Schema s;
    s.larghezza = static_cast<size_t>(w) + 1;
    std::vector<size_t> capo(s.larghezza * static_cast<size_t>(h));
    for (size_t i = 0; i < capo.size(); ++i) capo[i] = i;
    auto trova = [&capo](size_t i) {
        while (capo[i] != i) i = capo[i] = capo[capo[i]];
        return i;
    };
    auto bordo = [&s](int32_t x, int32_t y) { return static_cast<size_t>(y) * s.larghezza + static_cast<size_t>(x); };
    for (int32_t y = 1; y < h; ++y) capo[trova(bordo(0, y))] = trova(bordo(0, 0));
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            const CComponente* c = n.Componente(x, y);
            if (!c || c->Commentato || c->Refresh) return std::nullopt;
            if (!(Filo(c->Strumento) || Contatto(c->Strumento) || Uscita(c->Strumento))) return std::nullopt;
            // One that passes its condition on (a compare box, a timer in series) is not read.
            if (Uscita(c->Strumento) && c->Contact_Right && !Confronto(*c)) return std::nullopt;
            if (x + 1 < w && c->Contact_Right != n.Componente(x + 1, y)->Contact_Left) return std::nullopt;
            if (y + 1 < h && c->Contact_Bottom != n.Componente(x, y + 1)->Contact_Top) return std::nullopt;
            if (c->Contact_Bottom && y + 1 < h) capo[trova(bordo(x, y))] = trova(bordo(x, y + 1));
        }
    }
    // Points numbered from 0, the edges keeping theirs.
    std::vector<size_t> numero(capo.size(), SIZE_MAX);
    s.punto.resize(capo.size());
    for (size_t i = 0; i < capo.size(); ++i) {
        const size_t r = trova(i);
        if (numero[r] == SIZE_MAX) numero[r] = s.punti++;
        s.punto[i] = numero[r];
    }
    s.rotaia = s.Di(0, 0);
    for (int32_t x = 0; x < w; ++x) {
        for (int32_t y = 0; y < h; ++y) {
            const CComponente* c = n.Componente(x, y);
            const bool entra = c->Contact_Left || c->Contact_Top || c->Contact_Bottom;
            if (!entra) continue;
            if (Uscita(c->Strumento) && !Confronto(*c)) continue;
            if (c->Contact_Right) s.archi.push_back({s.Di(x, y), s.Di(x + 1, y), c});
        }
    }
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const CComponente* c = n.Componente(x, y);
            if (Uscita(c->Strumento) && !Confronto(*c) && (c->Contact_Left || c->Contact_Top || c->Contact_Bottom))
                s.uscite.push_back(c);
        }
    return s;
}

}  // namespace

EsitoVerifica VerificaTraduzione(const CNetwork& n, const std::vector<std::string>& righe,
                                 const std::vector<UscitaTradotta>& altre) {
    EsitoVerifica esito;
    const std::optional<Schema> schema = LeggiSchema(n);
    if (!schema) return esito;
    std::unordered_map<std::string, size_t> operandi;  // contact operand -> index
    std::unordered_map<std::string, const CComponente*> bobine;
    std::unordered_map<std::string, const CComponente*> righeUscita;  // line of a box, timer or counter
    for (const UscitaTradotta& u : altre)
        if (!righeUscita.emplace(u.testo, u.cella).second) return esito;
    std::unordered_map<const CComponente*, bool> conTesto;
    for (const UscitaTradotta& u : altre) conTesto[u.cella] = true;
    for (const auto& pc : n.Componenti()) {
        if (Contatto(pc->Strumento)) operandi.emplace(pc->Indirizzo, operandi.size());
        if (Confronto(*pc)) operandi.emplace(OperandoConfronto(*pc), operandi.size());
        if (Bobina(pc->Strumento) && !bobine.emplace(pc->Indirizzo, pc.get()).second) return esito;
        if (Uscita(pc->Strumento) && !Bobina(pc->Strumento) && !conTesto.count(pc.get())) return esito;
    }
    // A contact reads an output's value of the last scan (a latch) only until the output is written:
    // read after it, it takes the new value within the scan, which the diagram does not show.
    std::unordered_map<std::string, bool> scritti;
    std::vector<Istruzione> lista;
    for (const std::string& r : righe) {
        if (!r.empty() && r[0] == ';') continue;
        Istruzione i;
        if (const auto u = righeUscita.find(r); u != righeUscita.end() && Confronto(*u->second)) {
            i.tipo = Istruzione::E;
            i.operando = OperandoConfronto(*u->second);
            i.indice = operandi.at(i.operando);
            i.confronto = true;
            lista.push_back(std::move(i));
            continue;
        }
        if (const auto u = righeUscita.find(r); u != righeUscita.end()) {
            i.tipo = Istruzione::Uscita;
            i.operando = u->second->Indirizzo;
            i.bobina = u->second;
            scritti[i.operando] = true;
            lista.push_back(std::move(i));
            continue;
        }
        if (!Leggi(r, i)) return esito;
        if (!i.operando.empty()) {
            if (i.tipo == Istruzione::Uscita || i.tipo == Istruzione::UscitaNegata) {
                const auto b = bobine.find(i.operando);
                if (b == bobine.end()) return esito;
                i.bobina = b->second;
                scritti[i.operando] = true;
            } else {
                const auto o = operandi.find(i.operando);
                if (o == operandi.end() || scritti.count(i.operando)) return esito;
                i.indice = o->second;
            }
        }
        lista.push_back(std::move(i));
    }
    esito.giudicata = true;

    const size_t quanti = operandi.size();
    const size_t parole = quanti > kMaxEsaustivi ? kParoleCampione : (quanti <= 6 ? 1 : size_t(1) << (quanti - 6));
    std::vector<size_t> indiceArco(schema->archi.size(), SIZE_MAX);
    for (size_t k = 0; k < schema->archi.size(); ++k)
        if (Contatto(schema->archi[k].cella->Strumento)) indiceArco[k] = operandi.at(schema->archi[k].cella->Indirizzo);
        else if (Confronto(*schema->archi[k].cella)) indiceArco[k] = operandi.at(OperandoConfronto(*schema->archi[k].cella));
    std::vector<uint64_t> potenza(schema->punti), valori(quanti);
    std::unordered_map<const CComponente*, bool> scritte;
    auto sbagliata = [&esito](const std::string& uscita) {
        esito.corretta = false;
        esito.uscita = uscita;
    };
    for (size_t parola = 0; parola < parole && esito.corretta; ++parola) {
        for (size_t i = 0; i < quanti; ++i) valori[i] = Valori(i, parola, quanti);
        std::fill(potenza.begin(), potenza.end(), 0);
        potenza[schema->rotaia] = ~0ull;
        // Column by column: each point gets all its power before anything leaves it.
        for (size_t k = 0; k < schema->archi.size(); ++k) {
            const Schema::Arco& a = schema->archi[k];
            uint64_t passa = ~0ull;
            if (indiceArco[k] != SIZE_MAX) {
                passa = valori[indiceArco[k]];
                if (a.cella->Strumento == StrContattoChiuso) passa = ~passa;
            }
            potenza[a.a] |= potenza[a.da] & passa;
        }
        // The lines, a load after an output starting a new rung.
        std::vector<uint64_t> pila;
        bool dopoUscita = false;
        for (size_t k = 0; k < lista.size() && esito.corretta; ++k) {
            const Istruzione& i = lista[k];
            const bool carica = i.tipo == Istruzione::Carica || i.tipo == Istruzione::CaricaNegata;
            if (carica && dopoUscita) pila.clear();
            dopoUscita = false;
            const uint64_t v = i.operando.empty() || i.bobina ? 0 : valori[i.indice];
            if (carica) {
                pila.push_back(i.tipo == Istruzione::Carica ? v : ~v);
                continue;
            }
            const bool blocchi = i.tipo == Istruzione::OBlocchi || i.tipo == Istruzione::EBlocchi;
            const bool scrive = i.tipo == Istruzione::Uscita || i.tipo == Istruzione::UscitaNegata;
            // An output with nothing loaded before it is fed from the rail: its condition is always.
            if ((scrive || i.confronto) && pila.empty()) pila.push_back(~0ull);
            if (pila.size() < (blocchi ? 2u : 1u)) {
                // Nothing to combine or to write: the output that comes next (or any) is wrong.
                std::string uscita = bobine.empty() ? std::string() : bobine.begin()->first;
                for (size_t j = k; j < lista.size(); ++j)
                    if (lista[j].bobina) {
                        uscita = lista[j].operando;
                        break;
                    }
                sbagliata(uscita);
                break;
            }
            switch (i.tipo) {
                case Istruzione::E: pila.back() &= v; break;
                case Istruzione::ENegata: pila.back() &= ~v; break;
                case Istruzione::O: pila.back() |= v; break;
                case Istruzione::ONegata: pila.back() |= ~v; break;
                case Istruzione::OBlocchi:
                case Istruzione::EBlocchi: {
                    const uint64_t b = pila.back();
                    pila.pop_back();
                    pila.back() = i.tipo == Istruzione::OBlocchi ? (pila.back() | b) : (pila.back() & b);
                    break;
                }
                default: {
                    const CComponente& b = *i.bobina;
                    const bool alimentata = b.Contact_Left || b.Contact_Top || b.Contact_Bottom;
                    uint64_t voluta = alimentata ? potenza[schema->Di(b.Coord_X, b.Coord_Y)] : 0;
                    if (b.Strumento == StrBobinaNegata) voluta = ~voluta;
                    // A box, a timer or a counter takes the condition as it is.
                    const uint64_t data = i.tipo == Istruzione::Uscita ? pila.back() : ~pila.back();
                    if (data != voluta) sbagliata(i.operando);
                    scritte[&b] = true;
                    dopoUscita = true;
                    break;
                }
            }
        }
        // A coil that some combination powers must be written.
        for (const CComponente* b : schema->uscite) {
            if (!esito.corretta) break;
            if (!scritte.count(b) && potenza[schema->Di(b->Coord_X, b->Coord_Y)] != 0) sbagliata(b->Indirizzo);
        }
    }
    return esito;
}

}  // namespace parvela::ladder

namespace parvela::ladder {

namespace {

// A condition: a contact, or the series (AND) or parallel (OR) connection of conditions.
struct Condizione {
    enum Tipo { Contatto, Serie, Parallelo, Sempre } tipo = Sempre;
    const CComponente* contatto = nullptr;
    std::vector<Condizione> parti;
};

Condizione Unisci(Condizione a, Condizione b, Condizione::Tipo tipo) {
    // A wire in series adds nothing; a wire in parallel bridges the branch.
    if (a.tipo == Condizione::Sempre) return tipo == Condizione::Serie ? b : a;
    if (b.tipo == Condizione::Sempre) return tipo == Condizione::Serie ? a : b;
    Condizione u;
    u.tipo = tipo;
    for (Condizione* c : {&a, &b}) {
        if (c->tipo == tipo)
            for (Condizione& p : c->parti) u.parti.push_back(std::move(p));
        else
            u.parti.push_back(std::move(*c));
    }
    return u;
}

struct Scrittore {
    bool interpretato;
    std::vector<std::string>& righe;

    static bool Fronte(const CComponente& c) { return c.Strumento == StrContattoAperto && (c.Stato == 1 || c.Stato == 2); }

    void Carica(const CComponente& c) {
        std::string t = "    ";
        if (Fronte(c)) {
            // The edge's word where the load's stands, as the translation puts it there.
            t += il::Fronte(c.Stato, interpretato);
            t += "      ";
        } else {
            t += il::Contatto(il::Unione::Carica, c.Strumento == StrContattoAperto, interpretato);
        }
        righe.push_back(t + c.Indirizzo + il::NotaSimbolo(c));
    }
    void Unisci(const CComponente& c, bool serie) {
        const il::Unione u = serie ? il::Unione::Serie : il::Unione::Parallelo;
        righe.push_back("    " + std::string(il::Contatto(u, c.Strumento == StrContattoAperto, interpretato)) + c.Indirizzo +
                        il::NotaSimbolo(c));
    }
    void Scrivi(const Condizione& c) {
        if (c.tipo == Condizione::Contatto) {
            Carica(*c.contatto);
            return;
        }
        Scrivi(c.parti[0]);
        const bool serie = c.tipo == Condizione::Serie;
        for (size_t i = 1; i < c.parti.size(); ++i) {
            const Condizione& p = c.parti[i];
            if (p.tipo == Condizione::Contatto && !Fronte(*p.contatto)) {
                Unisci(*p.contatto, serie);
            } else {
                Scrivi(p);
                righe.push_back(il::Blocchi(serie, interpretato));
            }
        }
    }
};

}  // namespace

std::vector<std::string> TraduzioneStrutturale(const CNetwork& n, bool interpretato, const std::vector<UscitaTradotta>& altre) {
    const std::optional<Schema> schema = LeggiSchema(n);
    if (!schema || schema->archi.size() > kMaxRamiStrutturali) return {};
    auto testoDi = [&altre](const CComponente* c) -> const std::string* {
        for (const UscitaTradotta& u : altre)
            if (u.cella == c) return &u.testo;
        return nullptr;
    };
    struct Ramo {
        size_t da, a;
        Condizione c;
    };
    std::vector<Ramo> rami;
    for (const Schema::Arco& a : schema->archi) {
        if (Confronto(*a.cella)) return {};  // its result cannot be loaded, so it cannot start a block
        Condizione k;
        if (Contatto(a.cella->Strumento)) {
            k.tipo = Condizione::Contatto;
            k.contatto = a.cella;
        }
        rami.push_back({a.da, a.a, std::move(k)});
    }
    // The coils fed from each point, in the order of their first coil.
    std::vector<std::pair<size_t, std::vector<const CComponente*>>> punti;
    for (const CComponente* b : schema->uscite) {
        const size_t p = schema->Di(b->Coord_X, b->Coord_Y);
        auto it = std::find_if(punti.begin(), punti.end(), [p](const auto& q) { return q.first == p; });
        if (it == punti.end()) punti.push_back({p, {b}});
        else it->second.push_back(b);
    }
    std::vector<std::string> righe;
    Scrittore scrittore{interpretato, righe};
    for (const auto& [punto, suoi] : punti) {
        if (punto == schema->rotaia) return {};
        // The branches on a way from the rail to the point: the branches run column by column, so
        // one pass forwards and one backwards find them.
        std::vector<char> daRotaia(schema->punti, 0), versoPunto(schema->punti, 0);
        daRotaia[schema->rotaia] = 1;
        versoPunto[punto] = 1;
        for (const Ramo& r : rami)
            if (daRotaia[r.da]) daRotaia[r.a] = 1;
        for (auto r = rami.rbegin(); r != rami.rend(); ++r)
            if (versoPunto[r->a]) versoPunto[r->da] = 1;
        std::vector<Ramo> g;
        for (const Ramo& r : rami)
            if (daRotaia[r.da] && versoPunto[r.a] && r.da != r.a) g.push_back(r);
        if (g.empty()) continue;  // never powered: nothing to write, as for any unfed coil
        // Branches side by side become one; a point between two branches only joins them in series.
        for (bool ridotto = true; ridotto && g.size() > 1;) {
            ridotto = false;
            for (size_t i = 0; i < g.size() && !ridotto; ++i)
                for (size_t j = i + 1; j < g.size() && !ridotto; ++j)
                    if (g[i].da == g[j].da && g[i].a == g[j].a) {
                        g[i].c = Unisci(std::move(g[i].c), std::move(g[j].c), Condizione::Parallelo);
                        g.erase(g.begin() + static_cast<std::ptrdiff_t>(j));
                        ridotto = true;
                    }
            for (size_t i = 0; i < g.size() && !ridotto; ++i) {
                const size_t v = g[i].a;
                if (v == punto) continue;
                size_t entrano = 0, escono = 0, uscente = 0;
                for (size_t j = 0; j < g.size(); ++j) {
                    if (g[j].a == v) ++entrano;
                    if (g[j].da == v) ++escono, uscente = j;
                }
                if (entrano != 1 || escono != 1) continue;
                g[i].c = Unisci(std::move(g[i].c), std::move(g[uscente].c), Condizione::Serie);
                g[i].a = g[uscente].a;
                g.erase(g.begin() + static_cast<std::ptrdiff_t>(uscente));
                ridotto = true;
            }
        }
        if (g.size() != 1 || g[0].da != schema->rotaia || g[0].a != punto || g[0].c.tipo == Condizione::Sempre) return {};
        scrittore.Scrivi(g[0].c);
        for (const CComponente* b : suoi) {
            if (!Bobina(b->Strumento)) {
                const std::string* t = testoDi(b);
                if (!t) return {};
                righe.push_back(*t);
                continue;
            }
            righe.push_back("    " + std::string(il::Bobina(b->Strumento != StrBobina, interpretato)) + b->Indirizzo +
                            il::NotaSimbolo(*b));
        }
    }
    return righe;
}

}  // namespace parvela::ladder
