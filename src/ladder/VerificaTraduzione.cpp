#include "ladder/VerificaTraduzione.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <unordered_map>

namespace parvela::ladder {

namespace {

constexpr int kMaxEsaustivi = 12;  // operands tried in every combination
constexpr size_t kParoleCampione = 64;  // 64 words of 64 combinations beyond that

bool Filo(int32_t k) { return k == StrVuoto || k == StrFiloOrizzontale || k == StrFiloVerticale; }
bool Contatto(int32_t k) { return k == StrContattoAperto || k == StrContattoChiuso; }
bool Bobina(int32_t k) { return k == StrBobina || k == StrBobinaNegata; }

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
    if (operandi > kMaxEsaustivi) return Mescola((static_cast<uint64_t>(i) << 32) ^ w);
    if (i < 6) return kBassi[i];
    return ((w >> (i - 6)) & 1) ? ~0ull : 0ull;
}

// One instruction line read back: its mnemonic and operand, or nothing to judge by.
struct Istruzione {
    enum Tipo { Carica, CaricaNegata, E, ENegata, O, ONegata, OBlocchi, EBlocchi, Uscita, UscitaNegata } tipo;
    std::string operando;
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

}  // namespace

EsitoVerifica VerificaTraduzione(const CNetwork& n, const std::vector<std::string>& righe) {
    EsitoVerifica esito;
    const int32_t w = n.Dimensione_X, h = n.Dimensione_Y;
    if (w <= 0 || h <= 0) return esito;
    auto cella = [&n](int32_t x, int32_t y) { return n.Componente(x, y); };
    // What the network holds: only contacts, coils and wires, with every pair of flags agreeing.
    std::unordered_map<std::string, size_t> operandi;  // contact operand -> index
    std::unordered_map<std::string, const CComponente*> bobine;
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            const CComponente* c = cella(x, y);
            if (!c) return esito;
            if (c->Commentato || !(Filo(c->Strumento) || Contatto(c->Strumento) || Bobina(c->Strumento))) return esito;
            if (x + 1 < w && c->Contact_Right != cella(x + 1, y)->Contact_Left) return esito;
            if (y + 1 < h && c->Contact_Bottom != cella(x, y + 1)->Contact_Top) return esito;
            if (Contatto(c->Strumento)) operandi.emplace(c->Indirizzo, operandi.size());
            if (Bobina(c->Strumento)) {
                if (c->Contact_Right || !bobine.emplace(c->Indirizzo, c).second) return esito;
            }
        }
    }
    for (const auto& [nome, c] : bobine)
        if (operandi.count(nome)) return esito;
    std::vector<Istruzione> lista;
    for (const std::string& r : righe) {
        if (!r.empty() && r[0] == ';') continue;
        Istruzione i;
        if (!Leggi(r, i)) return esito;
        const bool uscita = i.tipo == Istruzione::Uscita || i.tipo == Istruzione::UscitaNegata;
        if (!i.operando.empty() && !(uscita ? bobine.count(i.operando) : operandi.count(i.operando))) return esito;
        lista.push_back(std::move(i));
    }
    esito.giudicata = true;

    // The left edge of each cell and the right edge of the last column, row by row.
    const size_t larghezza = static_cast<size_t>(w) + 1;
    auto bordo = [larghezza](int32_t x, int32_t y) { return static_cast<size_t>(y) * larghezza + static_cast<size_t>(x); };
    const size_t quanti = operandi.size();
    const size_t parole = quanti > kMaxEsaustivi ? kParoleCampione : (quanti <= 6 ? 1 : size_t(1) << (quanti - 6));
    std::vector<uint64_t> potenza(larghezza * static_cast<size_t>(h));
    std::vector<uint64_t> valori(quanti);
    std::unordered_map<std::string, bool> scritta;
    for (size_t parola = 0; parola < parole && esito.corretta; ++parola) {
        for (size_t i = 0; i < quanti; ++i) valori[i] = Valori(i, parola, quanti);
        std::fill(potenza.begin(), potenza.end(), 0);
        for (int32_t y = 0; y < h; ++y) potenza[bordo(0, y)] = ~0ull;
        // Power moves right through what conducts and both ways along the vertical links, until
        // nothing changes; each pass can only add power, so the grid's edges bound the passes.
        for (bool cambiata = true; cambiata;) {
            cambiata = false;
            for (int32_t y = 0; y < h; ++y) {
                for (int32_t x = 0; x < w; ++x) {
                    const CComponente& c = *cella(x, y);
                    if (c.Contact_Bottom && y + 1 < h) {
                        const uint64_t u = potenza[bordo(x, y)] | potenza[bordo(x, y + 1)];
                        if (u != potenza[bordo(x, y)] || u != potenza[bordo(x, y + 1)]) {
                            potenza[bordo(x, y)] = potenza[bordo(x, y + 1)] = u;
                            cambiata = true;
                        }
                    }
                    const bool entra = c.Contact_Left || c.Contact_Top || c.Contact_Bottom;
                    if (!entra || !c.Contact_Right || Bobina(c.Strumento)) continue;
                    uint64_t passa = ~0ull;
                    if (Contatto(c.Strumento)) {
                        passa = valori[operandi.at(c.Indirizzo)];
                        if (c.Strumento == StrContattoChiuso) passa = ~passa;
                    }
                    const uint64_t v = potenza[bordo(x, y)] & passa;
                    if (v & ~potenza[bordo(x + 1, y)]) {
                        potenza[bordo(x + 1, y)] |= v;
                        cambiata = true;
                    }
                }
            }
        }
        // The lines, a load after an output starting a new rung.
        std::vector<uint64_t> pila;
        bool dopoUscita = false;
        auto sbagliata = [&esito](const std::string& uscita) {
            esito.corretta = false;
            esito.uscita = uscita;
        };
        for (const Istruzione& i : lista) {
            const bool carica = i.tipo == Istruzione::Carica || i.tipo == Istruzione::CaricaNegata;
            if (carica && dopoUscita) pila.clear();
            dopoUscita = false;
            uint64_t v = 0;
            if (!i.operando.empty() && !(i.tipo == Istruzione::Uscita || i.tipo == Istruzione::UscitaNegata))
                v = valori[operandi.at(i.operando)];
            if (carica) {
                pila.push_back(i.tipo == Istruzione::Carica ? v : ~v);
                continue;
            }
            const bool blocchi = i.tipo == Istruzione::OBlocchi || i.tipo == Istruzione::EBlocchi;
            if (pila.size() < (blocchi ? 2u : 1u)) {
                // Nothing to combine or to write: the output that comes next, or the first one, is wrong.
                const auto prossima = std::find_if(lista.begin(), lista.end(), [&](const Istruzione& u) {
                    return &u >= &i && (u.tipo == Istruzione::Uscita || u.tipo == Istruzione::UscitaNegata);
                });
                sbagliata(prossima != lista.end() ? prossima->operando : bobine.empty() ? std::string() : bobine.begin()->first);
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
                    const CComponente& b = *bobine.at(i.operando);
                    uint64_t voluta = potenza[bordo(b.Coord_X, b.Coord_Y)];
                    if (!(b.Contact_Left || b.Contact_Top || b.Contact_Bottom)) voluta = 0;
                    if (b.Strumento == StrBobinaNegata) voluta = ~voluta;
                    const uint64_t data = i.tipo == Istruzione::Uscita ? pila.back() : ~pila.back();
                    if (data != voluta) sbagliata(i.operando);
                    scritta[i.operando] = true;
                    dopoUscita = true;
                    break;
                }
            }
            if (!esito.corretta) break;
        }
        // A coil that some combination powers must be written.
        for (const auto& [nome, b] : bobine) {
            if (!esito.corretta) break;
            if (!scritta.count(nome) && potenza[bordo(b->Coord_X, b->Coord_Y)] != 0 &&
                (b->Contact_Left || b->Contact_Top || b->Contact_Bottom))
                sbagliata(nome);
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

    static std::string Nota(const CComponente& c) { return c.Dato1.empty() ? std::string() : "       ;;; " + c.Dato1; }
    static bool Fronte(const CComponente& c) { return c.Strumento == StrContattoAperto && (c.Stato == 1 || c.Stato == 2); }

    void Carica(const CComponente& c) {
        std::string t = "    ";
        if (Fronte(c))
            t += c.Stato == 1 ? (interpretato ? "@LD      " : "RISE      ") : (interpretato ? "%LD      " : "FALL      ");
        else if (c.Strumento == StrContattoAperto)
            t += "LD        ";
        else
            t += interpretato ? "LDNOT     " : "LD_NOT    ";
        righe.push_back(t + c.Indirizzo + Nota(c));
    }
    void Unisci(const CComponente& c, bool serie) {
        const bool aperto = c.Strumento == StrContattoAperto;
        const char* m = serie ? (aperto ? "AND       " : interpretato ? "ANDNOT    " : "AND_NOT   ")
                              : (aperto ? "OR        " : interpretato ? "ORNOT     " : "OR_NOT    ");
        righe.push_back(std::string("    ") + m + c.Indirizzo + Nota(c));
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
                righe.push_back(serie ? (interpretato ? "    ANDLD" : "    AND_LD") : (interpretato ? "    ORLD" : "    OR_LD"));
            }
        }
    }
};

}  // namespace

std::vector<std::string> TraduzioneStrutturale(const CNetwork& n, bool interpretato) {
    const int32_t w = n.Dimensione_X, h = n.Dimensione_Y;
    if (w <= 0 || h <= 0) return {};
    // Points of the diagram: the left edge of each cell and the right edge of the last column, those
    // joined by a vertical link taken as one, the rail's as one.
    const size_t larghezza = static_cast<size_t>(w) + 1;
    std::vector<size_t> capo(larghezza * static_cast<size_t>(h));
    for (size_t i = 0; i < capo.size(); ++i) capo[i] = i;
    auto trova = [&capo](size_t i) {
        while (capo[i] != i) i = capo[i] = capo[capo[i]];
        return i;
    };
    auto bordo = [larghezza](int32_t x, int32_t y) { return static_cast<size_t>(y) * larghezza + static_cast<size_t>(x); };
    auto unisci = [&](size_t a, size_t b) { capo[trova(a)] = trova(b); };
    for (int32_t y = 1; y < h; ++y) unisci(bordo(0, y), bordo(0, 0));
    struct Ramo {
        size_t da, a;
        Condizione c;
    };
    std::vector<Ramo> rami;
    std::vector<const CComponente*> bobine;
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            const CComponente* c = n.Componente(x, y);
            if (!c || c->Commentato || c->Refresh) return {};
            if (!(Filo(c->Strumento) || Contatto(c->Strumento) || Bobina(c->Strumento))) return {};
            if (x + 1 < w && c->Contact_Right != n.Componente(x + 1, y)->Contact_Left) return {};
            if (y + 1 < h && c->Contact_Bottom != n.Componente(x, y + 1)->Contact_Top) return {};
            if (c->Contact_Bottom && y + 1 < h) unisci(bordo(x, y), bordo(x, y + 1));
            const bool entra = c->Contact_Left || c->Contact_Top || c->Contact_Bottom;
            if (Bobina(c->Strumento)) {
                if (c->Contact_Right) return {};
                if (entra) bobine.push_back(c);
                continue;
            }
            if (!entra || !c->Contact_Right) continue;
            Condizione k;
            if (Contatto(c->Strumento)) {
                k.tipo = Condizione::Contatto;
                k.contatto = c;
            }
            rami.push_back({bordo(x, y), bordo(x + 1, y), std::move(k)});
        }
    }
    for (Ramo& r : rami) r.da = trova(r.da), r.a = trova(r.a);
    const size_t rotaia = trova(bordo(0, 0));
    // The coils fed from each point, in the order of their first coil.
    std::vector<std::pair<size_t, std::vector<const CComponente*>>> punti;
    for (const CComponente* b : bobine) {
        const size_t p = trova(bordo(b->Coord_X, b->Coord_Y));
        auto it = std::find_if(punti.begin(), punti.end(), [p](const auto& q) { return q.first == p; });
        if (it == punti.end()) punti.push_back({p, {b}});
        else it->second.push_back(b);
    }
    std::vector<std::string> righe;
    Scrittore scrittore{interpretato, righe};
    for (const auto& [punto, suoi] : punti) {
        if (punto == rotaia) return {};
        // The branches on a way from the rail to the point, power only moving to the right.
        std::vector<char> daRotaia(capo.size(), 0), versoPunto(capo.size(), 0);
        daRotaia[rotaia] = 1;
        versoPunto[punto] = 1;
        for (bool cambiato = true; cambiato;) {
            cambiato = false;
            for (const Ramo& r : rami) {
                if (daRotaia[r.da] && !daRotaia[r.a]) daRotaia[r.a] = 1, cambiato = true;
                if (versoPunto[r.a] && !versoPunto[r.da]) versoPunto[r.da] = 1, cambiato = true;
            }
        }
        std::vector<Ramo> g;
        for (const Ramo& r : rami)
            if (daRotaia[r.da] && versoPunto[r.a] && r.da != r.a) g.push_back(r);
        if (g.empty()) continue;  // never powered: nothing to write, as for any unfed coil
        // Branches side by side become one, a point between two branches only joins them in series.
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
        if (g.size() != 1 || g[0].da != rotaia || g[0].a != punto || g[0].c.tipo == Condizione::Sempre) return {};
        scrittore.Scrivi(g[0].c);
        for (const CComponente* b : suoi) {
            std::string t = b->Strumento == StrBobina ? "    OUT       " : (interpretato ? "    OUTNOT   " : "    OUT_NOT   ");
            righe.push_back(t + b->Indirizzo + Scrittore::Nota(*b));
        }
    }
    return righe;
}

}  // namespace parvela::ladder
