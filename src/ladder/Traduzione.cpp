#include "ladder/Traduzione.h"

#include <algorithm>
#include <limits>
#include <system_error>

#include "common/Codifica.h"
#include "common/TabellaStringhe.h"
#include "common/Testo.h"
#include "ladder/ParoleIl.h"
#include "ladder/TabellaSimboli.h"
#include "ladder/VerificaTraduzione.h"

namespace parvela::ladder {

namespace {

// The instruction part of a line: up to its first ";" unless that ";" is the last character.
std::string_view ParteIstruzione(const std::string& t) {
    const size_t p = t.find(';');
    if (p != std::string::npos && p + 1 < t.size()) return std::string_view(t).substr(0, p);
    return t;
}

// Position (0-based) of a word in the instruction part, letter case ignored; npos when absent.
size_t Trova(const std::string& t, std::string_view parola) {
    const std::string_view s = ParteIstruzione(t);
    if (parola.size() > s.size()) return std::string::npos;
    for (size_t i = 0; i + parola.size() <= s.size(); ++i) {
        size_t k = 0;
        while (k < parola.size() && MaiuscolaAnsi(s[i + k]) == parola[k]) ++k;
        if (k == parola.size()) return i;
    }
    return std::string::npos;
}

bool Contiene(const std::string& t, std::string_view parola) { return Trova(t, parola) != std::string::npos; }

// Overwrites the characters from 1-based position `da` with `testo`, growing the line when short.
void Sovrascrivi(std::string& t, size_t da, std::string_view testo) {
    const size_t inizio = da - 1;
    if (t.size() < inizio + testo.size()) t.resize(inizio + testo.size(), ' ');
    t.replace(inizio, testo.size(), testo);
}

// Hexadecimal operand of a box, timer or counter in decimal.
std::string Esadecimale(const std::string& s) {
    if (s.find("DATA") != std::string::npos || s.size() <= 1) return s;
    const bool cancelletto = s[0] == '#';
    std::string v = cancelletto ? s.substr(1) : s;
    bool hex = true;
    for (char c : v)
        if (comune::CifraEsadecimale(c) < 0) hex = false;
    if (hex && !v.empty() && v.size() <= 4) {
        const auto valore = static_cast<int16_t>(static_cast<uint16_t>(std::stoul(v, nullptr, 16)));
        v = std::to_string(valore);
    }
    return cancelletto ? "#" + v : v;
}

// Leading decimal number of a text (0 when none), as the number test of timers and counters reads it.
long NumeroIniziale(std::string_view s) {
    long n = 0;
    size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9' && n < 100000000; ++i) n = n * 10 + (s[i] - '0');
    return n;
}

// The timer or counter number written in the instruction.
std::string NumeroTimer(const std::string& ind) {
    if (ind.size() == 7) return ind.substr(4);  // three characters from the 5th on
    if (ind.size() >= 2 && NumeroIniziale(std::string_view(ind).substr(ind.size() - 2)) > 9)
        return ind.substr(ind.size() - 2);
    return ind.empty() ? std::string() : ind.substr(ind.size() - 1);
}

bool BoxCaricaInAnd(const std::string& m) {
    static const char* const kBit[] = {"BTW", "BLD", "BTST", "BAND", "BOR", "BXOR", "BLD_NOT", "BXOR_NOT",
                                       "BAND_NOT", "BOR_NOT", "BLDN", "BXORN", "BANDN", "BORN"};
    for (const char* b : kBit)
        if (m == b) return true;
    return false;
}

// An operand that names a table or a function, which a hexadecimal base must leave as written.
bool OperandoNome(const std::string& m, int i) {
    return (m == "MOVT" && i == 0) || ((m == "CALLCMP" || m == "CALL_CMP") && i == 2);
}

// Blanks and commas separate the operands of a line, and ";" starts its comment.
constexpr const char* kSeparatori = " \t\r\n,;";

// An operand that a separator inside it would make two: those around it only part it from its
// neighbours. A text constant (#"...") is left to the compiler, which reads it as a whole or refuses it.
bool Spezzato(const std::string& s) {
    const size_t a = s.find_first_not_of(kSeparatori);
    if (a == std::string::npos || s.compare(a, 2, "#\"") == 0) return false;
    const size_t b = s.find_last_not_of(kSeparatori);
    return s.find_first_of(kSeparatori, a) < b;
}

struct CellaIstruzione {
    std::string Testo;
    bool Emessa = false;
    int16_t Fronte = 0;
    bool contatto = false;  // the text rewrites apply to contact lines only
    size_t indiceRiga = 0;  // where the line sits in the list once emitted
};

class Traduttore {
public:
    Traduttore(const OpzioniTraduzione& o, std::vector<std::string>& lista, std::vector<FronteIgnorato>& fronti)
        : o_(o), lista_(lista), fronti_(fronti), tab_(CreaTabellaIstruzioni(o.interpretato, o.canOpenODomotica, o.numTimer)) {}

    void Traduci(const CNetwork& n);
    // The lines built for the last network's boxes, timers and counters that take its condition.
    const std::vector<UscitaTradotta>& Uscite() const { return uscite_; }
    // The last network's first split operand, in the order its cells were built.
    const std::optional<OperandoSpezzato>& Spezzatura() const { return spezzato_; }
    // The last network's first element, row by row, that the scan of its block never reached: an
    // empty column to its left ended the block, so it has no line although the diagram shows it.
    std::optional<ElementoScollegato> Scollegato() const;

private:
    const CComponente& Cella(int32_t x, int32_t y) const {
        const CComponente* c = n_->Componente(x, y);
        return c ? *c : vuota_;
    }
    CellaIstruzione& CI(int32_t x, int32_t y) {
        return celle_[static_cast<size_t>(y) * static_cast<size_t>(w_ + 1) + static_cast<size_t>(x)];
    }
    char& Avviata(int32_t r) { return rigaAvviata_[static_cast<size_t>(r)]; }

    void Aggiungi(std::string riga) { lista_.push_back(std::move(riga)); }
    void AggiungiAndLd() { Aggiungi(il::Blocchi(true, o_.interpretato)); }
    void AzzeraStatoBlocco();
    void GeneraTestoCella(int32_t x, int32_t y, const CComponente& c);
    // The output at (x, y), whose left side a link joins to the row below, waits for that row.
    void Attendi(int32_t x, int32_t y);
    // A box, timer or counter goes out now, or waits as a coil does when a link leaves its left side.
    void ChiudiBox(int32_t x, int32_t y, const CComponente& c) {
        if (c.Contact_Bottom)
            Attendi(x, y);
        else
            EmettiFinoAColonna(x, y, true);
    }
    // A masked element: no line of its own, but an output's place in its rung is kept.
    void ElementoMascherato(int32_t x, int32_t y, const CComponente& c);
    bool EmettiCella(int32_t x, int32_t y);
    // Whether a line left of column x on row y is in the list.
    bool RigaCaricata(int32_t x, int32_t y) const { return primaEmessa_[static_cast<size_t>(y)] < x; }
    int AnalizzaRamo(int32_t col, int32_t row, bool impostaLimite);
    // The elements the backward scan of the row from `col` would count, without its effects.
    int ElementiRamo(int32_t col, int32_t row) const;
    void EmettiFinoAColonna(int32_t px, int32_t py, bool chiude);
    static std::string NotaSimbolo(const CComponente& c) { return il::NotaSimbolo(c); }
    void ControllaOperando(int32_t x, int32_t y, const CComponente& c, const std::string& operando) {
        if (!spezzato_ && Spezzato(operando)) spezzato_ = OperandoSpezzato{c.Indirizzo, operando, y, x};
    }

    const OpzioniTraduzione& o_;
    std::vector<std::string>& lista_;
    std::vector<FronteIgnorato>& fronti_;
    const TabellaIstruzioni tab_;
    const CNetwork* n_ = nullptr;
    CComponente vuota_ = CComponente::Vuoto(-1, -1);
    int32_t w_ = 0, h_ = 0;

    // Working state of one network.
    std::vector<CellaIstruzione> celle_;
    std::vector<int32_t> limiteRiga_;
    std::vector<char> rigaAvviata_, rigaAvviataSalvata_;
    std::vector<int32_t> primaEmessa_;  // per row, the leftmost column whose line is in the list
    std::vector<char> visitate_;        // per cell, reached by the scan of its block
    int32_t inizioBlocco_ = 0, fineBlocco_ = 0;

    // Block state.
    bool caricaInAnd_ = false, primoRamo_ = true, spazzataFatta_ = false, andLdInAttesa_ = false;
    bool uscitaInAttesa_ = false, alternanzaAndLd_ = false, boxIncontrato_ = false;
    int32_t ramiMultipli_ = 0, colonnaRamoOr_ = 0, colonnaConfronto_ = 0, colonnaConfrontoPrec_ = 0;
    bool bloccoCaricato_ = false;  // an instruction line of this block is in the list

    // Values that live across blocks and networks of one translation run.
    int32_t colonnaUscita_ = 0, rigaUscita_ = 0, colonnaTrovata_ = 0, rigaTrovata_ = 0, colonnaOr_ = 0;
    bool testInParallelo_ = false, paralleloEmesso_ = false;
    std::string operandi_[4];
    std::vector<UscitaTradotta> uscite_;
    std::optional<OperandoSpezzato> spezzato_;
};

void Traduttore::AzzeraStatoBlocco() {
    caricaInAnd_ = false;
    primoRamo_ = true;
    spazzataFatta_ = false;
    andLdInAttesa_ = false;
    uscitaInAttesa_ = false;
    alternanzaAndLd_ = false;
    boxIncontrato_ = false;
    ramiMultipli_ = 0;
    colonnaRamoOr_ = 0;
    colonnaConfronto_ = 0;
    colonnaConfrontoPrec_ = 0;
    bloccoCaricato_ = false;
}

void Traduttore::Traduci(const CNetwork& n) {
    n_ = &n;
    uscite_.clear();
    spezzato_.reset();
    w_ = std::max(0, n.Dimensione_X);
    h_ = std::max(0, n.Dimensione_Y);
    celle_.assign(static_cast<size_t>(w_ + 1) * static_cast<size_t>(h_ + 1), CellaIstruzione{});
    limiteRiga_.assign(static_cast<size_t>(h_ + 1), 0);
    rigaAvviata_.assign(static_cast<size_t>(h_ + 1), false);
    rigaAvviataSalvata_.assign(static_cast<size_t>(h_ + 1), false);
    primaEmessa_.assign(static_cast<size_t>(h_ + 1), std::numeric_limits<int32_t>::max());
    visitate_.assign(static_cast<size_t>(w_) * static_cast<size_t>(h_), 0);
    inizioBlocco_ = fineBlocco_ = 0;
    AzzeraStatoBlocco();

    int32_t s = 0;
    for (int32_t giro = 0; giro < h_; ++giro) {
        int32_t r = s;
        for (; r < h_; ++r) {
            bool link = false;
            for (int32_t x = 0; x < w_ && !link; ++x) link = Cella(x, r).Contact_Bottom;
            if (!link) break;
        }
        s = r + 1;
        if (s > h_) return;
        AzzeraStatoBlocco();
        inizioBlocco_ = fineBlocco_;
        fineBlocco_ = r + 1;
        const int32_t righeBlocco = fineBlocco_ - inizioBlocco_;
        for (int32_t x = 0; x < w_; ++x) {
            int32_t vuote = 0;
            for (int32_t y = inizioBlocco_; y < fineBlocco_; ++y) {
                const CComponente& c = Cella(x, y);
                visitate_[static_cast<size_t>(y) * static_cast<size_t>(w_) + static_cast<size_t>(x)] = 1;
                if (c.BitMap == 1) ++vuote;
                if (c.Commentato)
                    Aggiungi(";; X" + std::to_string(c.Coord_X) + " - Y" + std::to_string(c.Coord_Y) + "  " +
                             o_.testoElementoMascherato);
                if (c.BitMap == 1) continue;
                if (c.Contact_Bottom) {
                    const int g = AnalizzaRamo(x, y, true);
                    if (g == 1) {
                        // Over a lower branch of several elements, which comes as a load of its own
                        // and an ORLD, the element stays a load (an OR before it included): as an
                        // AND it would join the series before it and leave the block's ANDLD
                        // nothing to join.
                        if (ElementiRamo(x, y + 1) > 1) {
                            if (colonnaOr_ != 0 && colonnaTrovata_ >= colonnaOr_) colonnaOr_ = 0;
                        } else if (colonnaTrovata_ > 0 && !testInParallelo_) {
                            caricaInAnd_ = true;
                        }
                        EmettiCella(colonnaTrovata_, y);
                    }
                    const int hh = AnalizzaRamo(x, y + 1, false);
                    if (g > 0 || hh > 0) {
                        EmettiFinoAColonna(x, y, false);
                        if (testInParallelo_) {
                            const CComponente& p = Cella(x, y + 1);
                            const CComponente& q = Cella(colonnaConfronto_ < 0 ? 0 : colonnaConfronto_, y + 1);
                            if (!(p.Contact_Bottom && q.Contact_Bottom)) {
                                if (!alternanzaAndLd_) {
                                    AggiungiAndLd();
                                    alternanzaAndLd_ = true;
                                } else {
                                    alternanzaAndLd_ = false;
                                }
                            }
                        }
                        if (andLdInAttesa_)
                            for (int32_t m = 0; m <= y; ++m) Avviata(m) = rigaAvviataSalvata_[static_cast<size_t>(m)];
                    }
                } else if (c.Contact_Top) {
                    if (!primoRamo_) {
                        const int g = AnalizzaRamo(x, y, true);
                        if (g == 1) EmettiCella(colonnaTrovata_, y);
                        if (g > 0 && colonnaTrovata_ > 0) {
                            if (andLdInAttesa_) {
                                AggiungiAndLd();
                                andLdInAttesa_ = false;
                            }
                            caricaInAnd_ = g == 1;
                        }
                    }
                    primoRamo_ = true;
                    if (uscitaInAttesa_) EmettiFinoAColonna(colonnaUscita_, rigaUscita_, true);
                }
                // A masked element still carries its links, so the branches it joins are joined.
                if (c.Commentato)
                    ElementoMascherato(x, y, c);
                else
                    GeneraTestoCella(x, y, c);
            }
            if (vuote == righeBlocco) break;
        }
        // An output still waiting for the one below it (that one masked or left out) goes out now.
        if (uscitaInAttesa_ && !CI(colonnaUscita_, rigaUscita_).Testo.empty() && !CI(colonnaUscita_, rigaUscita_).Emessa)
            EmettiFinoAColonna(colonnaUscita_, rigaUscita_, true);
    }
}

std::optional<ElementoScollegato> Traduttore::Scollegato() const {
    for (int32_t y = 0; y < h_; ++y)
        for (int32_t x = 0; x < w_; ++x) {
            const CComponente* c = n_->Componente(x, y);
            if (!c || c->BitMap == 1 || c->Commentato || Filo(c->Strumento)) continue;
            if (!visitate_[static_cast<size_t>(y) * static_cast<size_t>(w_) + static_cast<size_t>(x)])
                return ElementoScollegato{c->Indirizzo, y, x};
        }
    return std::nullopt;
}

void Traduttore::Attendi(int32_t x, int32_t y) {
    // Only one output can wait: one already waiting above this one goes out first, or a third
    // coil hung below the first two would drop the first from the list.
    if (uscitaInAttesa_ && !CI(colonnaUscita_, rigaUscita_).Emessa) EmettiFinoAColonna(colonnaUscita_, rigaUscita_, true);
    colonnaUscita_ = x;
    rigaUscita_ = y;
    uscitaInAttesa_ = true;
}

void Traduttore::ElementoMascherato(int32_t x, int32_t y, const CComponente& c) {
    // Only a link below matters: the outputs hung there take the condition through it.
    if (!c.Contact_Bottom) return;
    // It waits in the output's place, with no line of its own.
    if (c.Strumento == StrBobina || c.Strumento == StrBobinaNegata || c.Strumento == StrFunzione ||
        c.Strumento == StrTimer || c.Strumento == StrContatore)
        Attendi(x, y);
}

void Traduttore::GeneraTestoCella(int32_t x, int32_t y, const CComponente& c) {
    const int32_t k = c.Strumento;
    if (k < StrContattoAperto || k > StrContatore || k == StrFiloOrizzontale) return;
    CellaIstruzione& ci = CI(x, y);
    std::string t = c.Refresh ? "    #" : "    ";
    ci.contatto = Contatto(k);
    switch (k) {
        case StrContattoAperto:
        case StrContattoChiuso: {
            const bool aperto = k == StrContattoAperto;
            t += il::Contatto(Avviata(y) ? il::Unione::Serie : il::Unione::Carica, aperto, o_.interpretato);
            Avviata(y) = true;
            t += c.Indirizzo + NotaSimbolo(c);
            ci.Testo = std::move(t);
            // The edge is an open contact's only: a closed one holding an edge (a file can) stays closed.
            ci.Fronte = aperto ? c.Stato : int16_t{0};
            return;
        }
        case StrBobina:
        case StrBobinaNegata:
            t += il::Bobina(k != StrBobina, o_.interpretato);
            ci.Testo = t + c.Indirizzo + NotaSimbolo(c);
            if (c.Contact_Bottom) {
                Attendi(x, y);
            } else {
                if (!boxIncontrato_) caricaInAnd_ = true;
                EmettiFinoAColonna(x, y, true);
            }
            return;
        case StrFunzione: {
            const IstruzioneLadder& riga = tab_[static_cast<size_t>(CercaIstruzione(tab_, c.Indirizzo))];
            const int n = riga.NumOperandi;
            t += c.Indirizzo;
            const std::string* dati[4] = {&c.Dato1, &c.Dato2, &c.Dato3, &c.Dato4};
            for (int i = 0; i < 4; ++i)
                operandi_[i] = (c.Stato == 1 && n > 1 && !OperandoNome(c.Indirizzo, i)) ? Esadecimale(*dati[i]) : *dati[i];
            if (n >= 1 && n <= 4) {
                if (t.size() < 14) t.resize(14, ' ');
                t += operandi_[0];
                for (int i = 1; i < n; ++i) t += "," + operandi_[i];
                for (int i = 0; i < n; ++i) ControllaOperando(x, y, c, operandi_[i]);
            }
            ci.Testo = std::move(t);
            // A box that only acts on the condition reaching it; a test or a bit load makes one.
            if (!riga.Nome.empty() && !riga.Condizionale && !BoxCaricaInAnd(c.Indirizzo)) uscite_.push_back({&c, ci.Testo});
            // A compare that passes its result on is checked as a contact of its own.
            if (il::BoxConfronto(c.Indirizzo) && c.Contact_Right) uscite_.push_back({&c, ci.Testo});
            // As for a coil: a contact the scan of a link left as a load joins the rung before it,
            // or the box would take that contact alone and leave the rung's load unused.
            if (BoxCaricaInAnd(c.Indirizzo) || !boxIncontrato_) caricaInAnd_ = true;
            boxIncontrato_ = true;
            ChiudiBox(x, y, c);
            if (il::BoxConfronto(c.Indirizzo)) {
                colonnaConfronto_ = -1;
                // Its result carries the row on: the next contact joins it, as a load would drop it.
                if (c.Contact_Right) Avviata(y) = true;
            }
            return;
        }
        default: {  // timer and counter
            const std::string numero = NumeroTimer(c.Indirizzo);
            t += c.Indirizzo.substr(0, 3) + "       " + numero + ",";
            if (k == StrTimer) {
                if (c.Dato2.find("DAT") != std::string::npos) {
                    t += c.Dato2;
                    ControllaOperando(x, y, c, c.Dato2);
                } else {
                    operandi_[1] = c.Stato == 1 ? Esadecimale(c.Dato2) : c.Dato2;
                    t += operandi_[1];
                    ControllaOperando(x, y, c, operandi_[1]);
                }
            } else {
                operandi_[1] = c.Stato == 1 ? Esadecimale(c.Dato2) : c.Dato2;
                operandi_[2] = c.Stato == 1 ? Esadecimale(c.Dato3) : c.Dato3;
                t += operandi_[1] + "," + operandi_[2];
                ControllaOperando(x, y, c, operandi_[1]);
                ControllaOperando(x, y, c, operandi_[2]);
            }
            ci.Testo = std::move(t);
            uscite_.push_back({&c, ci.Testo});
            if (!boxIncontrato_) caricaInAnd_ = true;
            ChiudiBox(x, y, c);
            return;
        }
    }
}

bool Traduttore::EmettiCella(int32_t x, int32_t y) {
    CellaIstruzione& r = CI(x, y);
    if (r.Emessa) return false;
    bool esito = false;
    if (!r.Testo.empty()) {
        if (colonnaOr_ != 0 && x >= colonnaOr_) {
            caricaInAnd_ = true;
            colonnaOr_ = 0;
        }
        if (x > 0 && caricaInAnd_) {
            // Only a load with a line before it on its row joins that line: after masked
            // elements alone it still starts the rung.
            if (r.contatto && Contiene(r.Testo, "LD") && RigaCaricata(x, y)) {
                if (!Contiene(r.Testo, "NOT"))
                    Sovrascrivi(r.Testo, 5, "AND");
                else
                    Sovrascrivi(r.Testo, 5, o_.interpretato ? "ANDNOT " : "AND_NOT");
            }
            caricaInAnd_ = false;
        }
        const size_t p = r.contatto ? Trova(r.Testo, "LD") : std::string::npos;
        if (r.contatto && p == std::string::npos && (r.Fronte == 1 || r.Fronte == 2))
            fronti_.push_back({n_->Nome, y, x});
        if (p != std::string::npos && (r.Fronte == 1 || r.Fronte == 2)) {
            const std::string fronte = il::Fronte(r.Fronte, o_.interpretato);
            r.Testo = r.Testo.substr(0, p) + fronte + (r.Testo.size() > 8 ? r.Testo.substr(8) : std::string());
        }
        r.indiceRiga = lista_.size();
        Aggiungi(r.Testo);
        bloccoCaricato_ = true;
        primaEmessa_[static_cast<size_t>(y)] = std::min(primaEmessa_[static_cast<size_t>(y)], x);
        r.Emessa = true;
        esito = true;
    }
    // A compare's result carries its row on whenever its line goes out: the contact after it joins it.
    const CComponente& c = Cella(x, y);
    const bool confronto = c.Strumento == StrFunzione && c.Contact_Right && il::BoxConfronto(c.Indirizzo);
    if (primoRamo_ && !(esito && confronto)) Avviata(y) = false;
    return esito;
}

int Traduttore::ElementiRamo(int32_t col, int32_t row) const {
    if (row >= h_) return 0;
    int count = 0;
    for (int32_t c = col - 1; c >= std::max(0, limiteRiga_[static_cast<size_t>(row)]); --c) {
        const CComponente& l = Cella(c, row);
        if (!Filo(l.Strumento)) ++count;
        if (l.Contact_Bottom || l.Contact_Top) break;
    }
    return count;
}

int Traduttore::AnalizzaRamo(int32_t col, int32_t row, bool impostaLimite) {
    int count = 0;
    const int32_t lim = std::max(0, limiteRiga_[static_cast<size_t>(row)]);
    for (int32_t c = col - 1; c >= lim; --c) {
        const CComponente& l = Cella(c, row);
        if (!Filo(l.Strumento)) {
            if (count == 0) {
                colonnaTrovata_ = c;
                rigaTrovata_ = row;
            }
            ++count;
        }
        if (l.Contact_Bottom || l.Contact_Top) break;
    }
    if (impostaLimite) limiteRiga_[static_cast<size_t>(row)] = col - 1;
    if (count == 0) return 0;
    if (count > 1) {
        ++ramiMultipli_;
        return count;
    }
    CellaIstruzione& f = CI(colonnaTrovata_, rigaTrovata_);
    if (f.Emessa) return 1;
    const bool nega = Contiene(f.Testo, "NOT");
    for (int32_t r = rigaTrovata_; r < h_; ++r) {
        rigaAvviataSalvata_[static_cast<size_t>(r)] = Avviata(r);
        Avviata(r) = false;
        if (!Cella(colonnaTrovata_, r).Contact_Bottom) break;
    }
    if (primoRamo_) {
        primoRamo_ = false;
        caricaInAnd_ = false;
        return 1;
    }
    if (rigaTrovata_ > 0) {
        CellaIstruzione& u = CI(colonnaTrovata_, rigaTrovata_ - 1);
        if (u.contatto && Contiene(u.Testo, "AND")) {
            if (!Contiene(u.Testo, "NOT"))
                Sovrascrivi(u.Testo, 5, "LD ");
            else
                Sovrascrivi(u.Testo, 5, o_.interpretato ? "LDNOT  " : "LD_NOT ");
            if (u.Emessa) {
                // Take U's own line back; it is emitted again later in its new form.
                lista_.erase(lista_.begin() + static_cast<std::ptrdiff_t>(u.indiceRiga));
                for (auto& altra : celle_)
                    if (altra.Emessa && altra.indiceRiga > u.indiceRiga) --altra.indiceRiga;
                u.Emessa = false;
            }
        }
    }
    if (f.Testo.empty() || f.Testo == ";;") {
        f.Testo = ";;";
    } else if (f.contatto && bloccoCaricato_ && !(rigaTrovata_ > 0 && Cella(colonnaTrovata_, rigaTrovata_ - 1).Commentato)) {
        // An OR needs the line of the element over it: under masked elements alone, or under a
        // masked one, the branch is a load of its own.
        Sovrascrivi(f.Testo, 5, nega ? (o_.interpretato ? "ORNOT  " : "OR_NOT ") : "OR ");
    }
    colonnaOr_ = colonnaTrovata_ + 1;
    if (colonnaTrovata_ > 0) caricaInAnd_ = false;
    return 1;
}

void Traduttore::EmettiFinoAColonna(int32_t px, int32_t py, bool chiude) {
    if (colonnaRamoOr_ != px && colonnaRamoOr_ != 0 && spazzataFatta_ && andLdInAttesa_ && paralleloEmesso_) {
        AggiungiAndLd();
        spazzataFatta_ = false;
        andLdInAttesa_ = false;
    }
    paralleloEmesso_ = false;
    testInParallelo_ = false;
    for (int32_t c = 0; c < px; ++c) EmettiCella(c, py);
    if (chiude) {
        EmettiCella(px, py);
        return;
    }
    int32_t row = py;
    const int32_t k = ramiMultipli_;
    for (int32_t giro = 0; giro < k; ++giro) {
        if (row + 1 > h_) break;
        int m = 0;
        for (int32_t c = 0; c < px; ++c)
            if (!Filo(Cella(c, row + 1).Strumento)) ++m;
        if (m > 1) {
            for (int32_t c = 0; c < px; ++c)
                if (EmettiCella(c, row + 1)) paralleloEmesso_ = true;
            if (px > 1 && paralleloEmesso_) {
                Aggiungi(il::Blocchi(false, o_.interpretato));
                colonnaOr_ = px;
                if (colonnaRamoOr_ == 0) {
                    for (int32_t r = 0; r <= row + 1 && r <= h_; ++r) Avviata(r) = true;
                    caricaInAnd_ = false;
                    testInParallelo_ = colonnaConfronto_ != px && colonnaConfronto_ != 0;
                    andLdInAttesa_ = false;
                    ramiMultipli_ = 0;
                    return;
                }
            }
            Avviata(row) = true;
        } else if (m == 1) {
            for (int32_t c = 0; c < px; ++c) {
                CellaIstruzione& ci = CI(c, row + 1);
                if (ci.contatto && Contiene(ci.Testo, "LD")) {
                    ci.Testo = "    OR" + (ci.Testo.size() > 6 ? ci.Testo.substr(6) : std::string());
                    colonnaOr_ = c + 1;
                }
                if (EmettiCella(c, row + 1)) paralleloEmesso_ = true;
            }
        }
        ++row;
        if (row >= h_ - 1) break;
    }
    spazzataFatta_ = true;
    if (paralleloEmesso_) colonnaRamoOr_ = px;
    if (colonnaConfronto_ == -1) {
        colonnaConfrontoPrec_ = 0;
        colonnaConfronto_ = 0;
    } else {
        colonnaConfrontoPrec_ = colonnaConfronto_;
        colonnaConfronto_ = px;
    }
    if (colonnaConfronto_ != 0 && colonnaConfrontoPrec_ != 0 && colonnaConfronto_ != colonnaConfrontoPrec_)
        andLdInAttesa_ = true;
    ramiMultipli_ = 0;
}

}  // namespace

OpzioniTraduzione OpzioniTraduzione::Da(bool interpretato, bool canOpenODomotica, int numTimer, int offsetLingua) {
    OpzioniTraduzione o;
    o.interpretato = interpretato;
    o.canOpenODomotica = canOpenODomotica;
    o.numTimer = numTimer;
    // The list is single-byte text like the rest of the files.
    o.testoNetworkMascherato = comune::ASingoloByte(comune::TestoTabella(offsetLingua + 548));
    o.testoElementoMascherato = comune::ASingoloByte(comune::TestoTabella(offsetLingua + 690));
    return o;
}

EsitoTraduzione GeneraListaIstruzioni(const CProgetto& programma, const OpzioniTraduzione& opzioni,
                                      const std::vector<TabellaMOVT>& tabelleMovt) {
    EsitoTraduzione esito;
    auto& lista = esito.righe;
    Traduttore traduttore(opzioni, lista, esito.frontiIgnorati);
    for (const CNetwork* n : programma.InOrdine()) {
        lista.push_back(";;;");
        lista.push_back(";;;;;; " + n->Nome + " - " + n->Titolo);
        lista.push_back(";;;  " + n->Commento);
        if (n->Commentato) {
            lista.push_back(";;;  " + opzioni.testoNetworkMascherato);
            lista.push_back(";;;");
            continue;
        }
        esito.controllo = ControllaNetwork(*n);
        if (!esito.controllo.valido) {
            esito.networkErrato = n->Nome;
            esito.posizioneErrata = n->Posizione;
            return esito;
        }
        const size_t prima = lista.size(), frontiPrima = esito.frontiIgnorati.size();
        traduttore.Traduci(*n);
        if (traduttore.Spezzatura()) {
            lista.resize(prima);
            esito.networkErrato = n->Nome;
            esito.posizioneErrata = n->Posizione;
            esito.operandoSpezzato = traduttore.Spezzatura();
            return esito;
        }
        // The wiring check never reports a box, so one with nothing to its left reaches this far.
        if (std::optional<ElementoScollegato> isolato = traduttore.Scollegato()) {
            lista.resize(prima);
            esito.networkErrato = n->Nome;
            esito.posizioneErrata = n->Posizione;
            esito.elementoScollegato = std::move(isolato);
            return esito;
        }
        // A list that computes another condition than the diagram must not reach the terminal: the
        // network's branches are then taken as series and parallel connections, and only a list
        // that so gives every output its condition takes the place of the first.
        const EsitoVerifica v = VerificaTraduzione(
            *n, std::vector<std::string>(lista.begin() + static_cast<std::ptrdiff_t>(prima), lista.end()), traduttore.Uscite());
        if (!v.corretta) {
            std::vector<std::string> strutturale = TraduzioneStrutturale(*n, opzioni.interpretato, traduttore.Uscite());
            const EsitoVerifica s = VerificaTraduzione(*n, strutturale, traduttore.Uscite());
            if (strutturale.empty() || !s.giudicata || !s.corretta) {
                // As after a failed check, the list ends with the network's header.
                lista.resize(prima);
                esito.networkErrato = n->Nome;
                esito.posizioneErrata = n->Posizione;
                esito.uscitaErrata = v.uscita;
                return esito;
            }
            lista.resize(prima);
            lista.insert(lista.end(), std::make_move_iterator(strutturale.begin()), std::make_move_iterator(strutturale.end()));
            esito.frontiIgnorati.resize(frontiPrima);  // every edge is a load of its own there
        }
    }
    if (opzioni.interpretato) {
        for (const TabellaMOVT& t : tabelleMovt) {
            lista.push_back(";;;");
            lista.push_back(";;; " + t.Nome);
            lista.push_back(";;;");
            std::string nome = t.Nome;
            for (char& c : nome) c = MaiuscolaAnsi(c);
            lista.push_back("    LBL         " + nome);
            for (const std::string& v : t.Valori) lista.push_back("    WORD        " + v);
        }
    }
    esito.riuscita = true;
    return esito;
}

std::string MessaggioTraduzioneErrata(const CNetwork& n, const std::string& uscita, int offsetLingua) {
    std::string m = "Network : " + comune::DaSingoloByte(n.Nome);
    m += comune::TestoTabella(offsetLingua + 9240);
    m += comune::DaSingoloByte(uscita) + " !\n";
    m += comune::TestoTabella(offsetLingua + 9241);
    return m;
}

std::string MessaggioOperandoSpezzato(const CNetwork& n, const OperandoSpezzato& o, int offsetLingua) {
    std::string m = "Network : " + comune::DaSingoloByte(n.Nome);
    m += comune::TestoTabella(offsetLingua + 9582);
    m += comune::DaSingoloByte(o.elemento) + " (" + std::string(comune::TestoTabella(offsetLingua + 433)) + " : " +
         std::to_string(o.riga) + " - " + std::string(comune::TestoTabella(offsetLingua + 434)) + " : " + std::to_string(o.colonna) +
         ") : \"" + comune::DaSingoloByte(o.operando) + "\" !\n";
    m += comune::TestoTabella(offsetLingua + 9583);
    return m;
}

std::string MessaggioElementoScollegato(const CNetwork& n, const ElementoScollegato& e, int offsetLingua) {
    return "Network : " + comune::DaSingoloByte(n.Nome) + " - " + std::string(comune::TestoTabella(offsetLingua + 433)) +
           " : " + std::to_string(e.riga) + " - " + std::string(comune::TestoTabella(offsetLingua + 434)) + " : " +
           std::to_string(e.colonna) + " - " + comune::DaSingoloByte(e.elemento) +
           std::string(comune::TestoTabella(offsetLingua + 9588));
}

std::string TestoPlc(const std::vector<std::string>& righe) {
    std::string s;
    size_t n = 2;
    for (const auto& r : righe) n += r.size() + 2;
    s.reserve(n);
    for (const auto& r : righe) {
        // A line break in a title or comment would make the rest of it a line the compiler reads.
        for (char c : r) s.push_back(c == '\r' || c == '\n' ? ' ' : MaiuscolaAnsi(c));
        s += "\r\n";
    }
    s += "\r\n";
    return s;
}

EsitoPlc CompilaLadderVerticale(const CProgetto& programma, const OpzioniTraduzione& opzioni,
                                const std::vector<TabellaMOVT>& tabelleMovt,
                                const std::filesystem::path& cartella, EsitoTraduzione& esito) {
    namespace fs = std::filesystem;
    const fs::path plc = cartella / "Plc.plc";
    std::error_code ec;
    esito = GeneraListaIstruzioni(programma, opzioni, tabelleMovt);
    if (!esito.riuscita) {
        fs::remove(plc, ec);
        return EsitoPlc::ReteNonValida;
    }
    if (!platform::ScriviFileAtomico(plc, TestoPlc(esito.righe))) {
        fs::remove(plc, ec);
        return EsitoPlc::ErroreScrittura;
    }
    return EsitoPlc::Scritto;
}

}  // namespace parvela::ladder
