/*
 * Turns a text table of panel layouts into positions, pictures and tags for a model's key and LED
 * images. LeggiTabellaLayout parses the table line by line into layouts made of variants, rules
 * and ordered steps; EseguiLayout then runs one layout's steps for a model, each step seeing the
 * positions left by those before it. PianoPerModello chooses the layout and, where a variant
 * depends on Domotica, also the numbering that fits the model's key records better.
 * PostoNelDialogo and the name functions work on the finished plan.
 */
#include "keys/LayoutTastiera.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "common/OffsetLingua.h"
#include "common/Testo.h"
#include "project/TastiModello.h"

// The layout table ships inside the program, so no install can lose it.
__asm__(".section .rodata\n"
        ".global parvela_layouts_txt\n"
        "parvela_layouts_txt:\n"
        ".incbin \"" PARVELA_LAYOUTS_TXT "\"\n"
        ".byte 0\n"
        ".previous\n");
// C linkage keeps the name equal to the assembler label above. The zero byte added after the
// file's bytes ends the text, which LayoutSpediti relies on when it passes the array as a string.
extern "C" const char parvela_layouts_txt[];

namespace parvela::tasti {

namespace {

// A layout's warnings, in the interface language: "line %1: " before each, then what is wrong.
constexpr int kRigaAvviso = 9769, kTastoOltre = 9770, kLedOltre = 9771, kTastoInesistente = 9772,
              kLedInesistente = 9773, kNessunoSfondo = 9774, kNessunaFigura = 9775, kNessunaLista = 9776;

std::string Riga(int riga) { return comune::TestoLinguaCon(kRigaAvviso, std::to_string(riga)); }

// A cursor over one line of the table. The methods skip blanks, take what they recognise and
// advance pos, so the order of calls is the grammar. Citato and Barra leave the cursor before the
// unmatched text when they fail, so another form can be tried; Intero has used up the word by
// then.
struct Lettore {
    std::string_view s;
    size_t pos = 0;

    void Spazi() {
        while (pos < s.size() && (s[pos] == ' ' || s[pos] == '\t')) ++pos;
    }
    bool Fine() {
        Spazi();
        return pos >= s.size();
    }
    // Stops before a bar without taking it, so "K1|" and "K1 |" read alike. At a bar or at the end
    // of the line the result is empty, which callers treat as a missing word.
    std::string Parola() {
        Spazi();
        const size_t i = pos;
        while (pos < s.size() && s[pos] != ' ' && s[pos] != '\t' && s[pos] != '|') ++pos;
        return std::string(s.substr(i, pos - i));
    }
    // Whatever stands between the quotes is taken as it is, blanks and bars included; there is no
    // escape for a quote. A pair of quotes with nothing inside gives an empty string, not nullopt.
    std::optional<std::string> Citato() {
        Spazi();
        if (pos >= s.size() || s[pos] != '"') return std::nullopt;
        const size_t chiusa = s.find('"', pos + 1);
        if (chiusa == std::string_view::npos) return std::nullopt;
        std::string r(s.substr(pos + 1, chiusa - pos - 1));
        pos = chiusa + 1;
        return r;
    }
    std::optional<int> Intero() {
        const std::string p = Parola();
        int v = 0;
        const auto [fine, ec] = std::from_chars(p.data(), p.data() + p.size(), v);
        // The whole word has to be a number that fits an int: "12a" and an empty word are both
        // refused.
        if (p.empty() || ec != std::errc() || fine != p.data() + p.size()) return std::nullopt;
        return v;
    }
    bool Barra() {
        Spazi();
        if (pos >= s.size() || s[pos] != '|') return false;
        ++pos;
        return true;
    }
    // The text up to the next bar or the end.
    std::string Campo() {
        // Without a further bar find gives npos, and the minimum turns that into the end of the
        // line.
        const size_t fine = std::min(s.find('|', pos), s.size());
        std::string r(s.substr(pos, fine - pos));
        pos = fine;
        return r;
    }
};

// "Kn" or "Ln" with n >= 1 (0 for rules); nullopt otherwise.
std::optional<std::pair<char, int>> Elemento(std::string_view p) {
    if (p.size() < 2 || (p[0] != 'K' && p[0] != 'L')) return std::nullopt;
    int n = 0;
    const auto [fine, ec] = std::from_chars(p.data() + 1, p.data() + p.size(), n);
    // Zero passes here because position rules may refer to K0 or L0; steps and dialog key lists
    // ask for at least 1 themselves.
    if (ec != std::errc() || fine != p.data() + p.size() || n < 0) return std::nullopt;
    return std::pair{p[0], n};
}

// Reads a sum such as "K1.Left + K1.Width - 30" from left to right: numbers gather in the
// constant, here -30, and references become signed terms, here two with sign +1. Words are split
// at blanks, so an operator needs a blank on both sides.
std::optional<Regola> LeggiRegola(std::string_view testo) {
    Regola r;
    std::istringstream in{std::string(testo)};
    std::string tok;
    int segno = 1;
    // Terms and operators must alternate; this flag tells which of the two the next word has to
    // be.
    bool attesoTermine = true;
    while (in >> tok) {
        if (!attesoTermine) {
            if (tok == "+") segno = 1;
            else if (tok == "-") segno = -1;
            else return std::nullopt;
            attesoTermine = true;
            continue;
        }
        int v = 0;
        const auto [fine, ec] = std::from_chars(tok.data(), tok.data() + tok.size(), v);
        if (ec == std::errc() && fine == tok.data() + tok.size()) {
            r.costante += segno * v;
        } else {
            const size_t punto = tok.find('.');
            if (punto == std::string::npos) return std::nullopt;
            // The part before the dot names the key or LED, the part after it the field, spelled
            // exactly as in the map below.
            const auto el = Elemento(std::string_view(tok).substr(0, punto));
            if (!el) return std::nullopt;
            static const std::map<std::string, Campo> campi = {
                {"Left", Campo::Left}, {"Top", Campo::Top}, {"Width", Campo::Width}, {"Height", Campo::Height}};
            const auto c = campi.find(tok.substr(punto + 1));
            if (c == campi.end()) return std::nullopt;
            r.termini.push_back({el->first == 'L', el->second, c->second, segno});
        }
        attesoTermine = false;
    }
    // Still waiting for a term means that the rule was empty or ended in an operator.
    if (attesoTermine) return std::nullopt;
    return r;
}

constexpr int kColoriLed = 4;  // the LED pictures On0..On3, Off0..Off3

// "*" or "K3,K5-K9": the keys a dialog rule is for (empty: every key).
std::optional<std::vector<std::pair<int, int>>> LeggiTastiDialogo(const std::string& testo) {
    std::vector<std::pair<int, int>> r;
    if (testo == "*") return r;
    size_t da = 0;
    // The limit is inclusive so that a trailing comma yields one more, empty entry, which is then
    // refused.
    while (da <= testo.size()) {
        const size_t virgola = std::min(testo.find(',', da), testo.size());
        const std::string voce = testo.substr(da, virgola - da);
        const size_t trattino = voce.find('-');
        const auto primo = Elemento(voce.substr(0, trattino));
        const auto ultimo = trattino == std::string::npos ? primo : Elemento(voce.substr(trattino + 1));
        if (!primo || !ultimo || primo->first != 'K' || ultimo->first != 'K' || primo->second < 1 ||
            ultimo->second < primo->second)
            return std::nullopt;
        // Ranges include both ends, and a single key is a range of one: "K3,K5-K9" gives (3,3) and
        // (5,9).
        r.emplace_back(primo->second, ultimo->second);
        da = virgola + 1;
    }
    return r;
}

// The LED and dialog rules of a layout; false on a bad line.
bool LeggiRegolaLed(const std::string& parola, Lettore& l, Layout& corrente, std::string& perche) {
    if (parola == "ledcolour") {
        ColoreLedTag c;
        // A quoted tag is tried first; when there is none the cursor has not passed the word, so
        // it can still be read as "*".
        if (const auto tag = l.Citato()) c.tag = *tag;
        else c.altri = l.Parola() == "*";
        const auto colore = l.Intero();
        if ((!c.altri && c.tag.empty()) || !colore || *colore < 0 || *colore >= kColoriLed || !l.Fine()) {
            perche = "bad ledcolour rule";
            return false;
        }
        c.colore = *colore;
        corrente.coloriLed.push_back(std::move(c));
        return true;
    }
    if (parola == "ledgroup") {
        GruppoLedLayout g;
        const auto colore = l.Intero();
        if (!colore || *colore < 0 || *colore >= kColoriLed || !l.Barra()) {
            perche = "bad ledgroup rule";
            return false;
        }
        g.colore = *colore;
        // The rest of the line must be LED numbers from 1 up. A stray bar reads as an empty number
        // and ends the loop with an error.
        while (!l.Fine()) {
            const auto n = l.Intero();
            if (!n || *n < 1) {
                perche = "bad LED in ledgroup";
                return false;
            }
            g.led.push_back(*n);
        }
        if (g.led.size() < 2) {
            perche = "a ledgroup needs two LEDs";
            return false;
        }
        // Keeps a LED from belonging to two groups of the same layout, by comparing with the
        // groups already stored.
        for (const auto& altro : corrente.gruppiLed)
            for (int n : g.led)
                if (std::find(altro.led.begin(), altro.led.end(), n) != altro.led.end()) {
                    perche = "LED " + std::to_string(n) + " is in two groups";
                    return false;
                }
        corrente.gruppiLed.push_back(std::move(g));
        return true;
    }
    // dialog KEYS option...
    RegolaDialogo d;
    const auto tasti = LeggiTastiDialogo(l.Parola());
    if (!tasti) {
        perche = "bad keys in dialog rule";
        return false;
    }
    d.tasti = *tasti;
    while (!l.Fine()) {
        const std::string opzione = l.Parola();
        std::optional<int> a, b;
        // The option's name is tested before its numbers are read, so numbers are taken only by
        // the option they belong to. A missing number makes the test fail and ends in the error
        // below.
        if (opzione == "key" && (a = l.Intero())) d.tastoLeft = a;
        else if (opzione == "led" && (a = l.Intero()) && (b = l.Intero())) d.led = std::pair{*a, *b};
        else if (opzione == "ledtop" && (a = l.Intero())) d.ledTop = a;
        else if (opzione == "noled") d.senzaLed = true;
        else {
            perche = "bad dialog option " + opzione;
            return false;
        }
    }
    corrente.dialogo.push_back(std::move(d));
    return true;
}

// Reads "| left rule | top rule". Campo stops in front of the second bar, so that bar has to be
// taken before the top rule. The step is changed only after both rules have parsed.
bool LeggiPosizione(Lettore& l, Passo& p) {
    if (!l.Barra()) return false;
    const auto left = LeggiRegola(l.Campo());
    if (!left || !l.Barra()) return false;
    const auto top = LeggiRegola(l.Campo());
    if (!top) return false;
    p.left = *left;
    p.top = *top;
    return true;
}

}  // namespace

// With the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int ArrotondaPari(double valore) { return static_cast<int>(std::nearbyint(valore)); }

// The pointer leads into the layout vector, so it is good only while the table lives and no layout
// is added to it.
const Layout* TabellaLayout::Trova(std::string_view nome) const {
    for (const auto& l : layout)
        if (l.nome == nome) return &l;
    return nullptr;
}

const Layout* TabellaLayout::PerLineaModello(std::string_view lineaModello) const {
    // The whole line must match, "Model=" included and letter case respected; the first entry that
    // fits decides.
    for (const auto& [modello, nome] : modelli)
        if (lineaModello == "Model=" + modello) return Trova(nome);
    return nullptr;
}

// The first bad line ends the parse: guasto stores the line number and the reason in errore, and
// its nullopt becomes the result. No partly read table is returned.
std::optional<TabellaLayout> LeggiTabellaLayout(std::string_view testo, std::string& errore) {
    TabellaLayout t;
    int numero = 0;
    auto guasto = [&](const std::string& perche) {
        errore = "line " + std::to_string(numero) + ": " + perche;
        return std::nullopt;
    };
    size_t inizio = 0;
    // Inclusive, so a last line without a newline is read as well. A text ending in a newline only
    // adds an empty line, which is skipped.
    while (inizio <= testo.size()) {
        size_t fine = testo.find('\n', inizio);
        if (fine == std::string_view::npos) fine = testo.size();
        std::string_view riga = testo.substr(inizio, fine - inizio);
        inizio = fine + 1;
        ++numero;
        // Drops the carriage return of a Windows line ending, which would otherwise stick to the
        // last word.
        if (!riga.empty() && riga.back() == '\r') riga.remove_suffix(1);
        Lettore l{riga};
        // Fine has moved the cursor past leading blanks, so an indented # also starts a comment
        // line.
        if (l.Fine() || riga[l.pos] == '#') continue;
        // The line's start is kept because a step may open with a variant mark, which Parola would
        // not split off; the step code goes back here and reads again.
        const size_t primo = l.pos;
        const std::string parola = l.Parola();
        if (parola == "layout") {
            Layout nuovo;
            nuovo.nome = l.Parola();
            // The && chain reads the words in their written order and stops at the first wrong
            // one. A missing number becomes -1, which fails the range test beside it.
            const bool ok = l.Parola() == "keys" && (nuovo.tasti = l.Intero().value_or(-1)) >= 0 &&
                            l.Parola() == "leds" && (nuovo.led = l.Intero().value_or(-1)) >= 0 &&
                            l.Parola() == "panel" && (nuovo.larghezza = l.Intero().value_or(-1)) > 0 &&
                            (nuovo.altezza = l.Intero().value_or(-1)) > 0 && l.Fine();
            if (!ok || nuovo.nome.empty()) return guasto("bad layout header");
            if (t.Trova(nuovo.nome)) return guasto("layout " + nuovo.nome + " given twice");
            t.layout.push_back(std::move(nuovo));
            continue;
        }
        if (parola == "model") {
            std::string modello = l.Parola(), nome = l.Parola();
            if (modello.empty() || nome.empty() || !l.Fine()) return guasto("bad model line");
            // The layout's name is not looked up yet, so a model line may come before the layout
            // it names.
            t.modelli.emplace_back(std::move(modello), std::move(nome));
            continue;
        }
        if (t.layout.empty()) return guasto("step before any layout");
        // Rules, variants and steps belong to the layout header last read. The reference is taken
        // anew for each line, since adding a layout can move the others.
        Layout& corrente = t.layout.back();
        if (parola == "ledcolour" || parola == "ledgroup" || parola == "dialog") {
            std::string perche;
            if (!LeggiRegolaLed(parola, l, corrente, perche)) return guasto(perche);
            continue;
        }
        if (parola == "variant") {
            // A variant is a name, a test, a quoted value and optional key and LED counts that
            // replace the layout's own when the test holds.
            Variante v;
            v.nome = l.Parola();
            const std::string prova = l.Parola();
            if (prova == "model") v.prova = Variante::Prova::Modello;
            else if (prova == "upper") v.prova = Variante::Prova::ModelloMaiuscolo;
            else if (prova == "Domotica") v.prova = Variante::Prova::Domotica;
            else return guasto("unknown variant test " + prova);
            const auto valore = l.Citato();
            if (!valore) return guasto("variant without a value");
            v.valore = *valore;
            while (!l.Fine()) {
                const std::string chi = l.Parola();
                const auto n = l.Intero();
                if (!n || *n < 0) return guasto("bad variant count");
                if (chi == "keys") v.tasti = n;
                else if (chi == "leds") v.led = n;
                else return guasto("unknown variant count " + chi);
            }
            corrente.varianti.push_back(std::move(v));
            continue;
        }
        Passo p;
        p.riga = numero;
        l.pos = primo;
        // "[name]" limits a step to models where the variant holds, "[!name]" to those where it
        // does not.
        if (riga[l.pos] == '[') {
            const size_t chiusa = riga.find(']', l.pos);
            if (chiusa == std::string_view::npos) return guasto("unclosed variant mark");
            std::string nome(riga.substr(l.pos + 1, chiusa - l.pos - 1));
            if (!nome.empty() && nome[0] == '!') {
                p.negata = true;
                nome.erase(0, 1);
            }
            // The variant has to be declared above the step that uses it, in the same layout, so a
            // misspelt mark is an error and not a step silently left out.
            bool nota = false;
            for (const auto& v : corrente.varianti) nota = nota || v.nome == nome;
            if (!nota) return guasto("unknown variant " + nome);
            p.variante = nome;
            l.pos = chiusa + 1;
        }
        const std::string cosa = l.Parola();
        if (cosa == "show") {
            p.tipo = Passo::Tipo::MostraSfondo;
            p.figura = l.Parola();
            if (p.figura.empty() || !l.Fine()) return guasto("bad show step");
        } else if (cosa == "BG") {
            p.tipo = Passo::Tipo::Sfondo;
            p.figura = l.Parola();
            if (p.figura.empty() || !LeggiPosizione(l, p)) return guasto("bad background step");
        } else if (const auto el = Elemento(cosa); el && el->second >= 1) {
            p.indice = el->second;
            if (el->first == 'K') {
                p.tipo = Passo::Tipo::Tasto;
                // The order is fixed: quoted tag, picture kind, quoted picture name, then the
                // position. A kind outside the known lists is accepted here and gets its warning
                // when the layout is run.
                const auto tag = l.Citato();
                const auto tipo = l.Intero();
                const auto figura = l.Citato();
                if (!tag || !tipo || !figura) return guasto("bad key step");
                p.tag = *tag;
                p.tipoFigura = *tipo;
                p.figura = *figura;
            } else {
                p.tipo = Passo::Tipo::Led;
            }
            if (!LeggiPosizione(l, p)) return guasto("bad position in " + cosa);
        } else {
            return guasto("unknown step " + cosa);
        }
        corrente.passi.push_back(std::move(p));
    }
    // Checked once all layouts are known, so each model line of an accepted table leads to a
    // layout.
    for (const auto& [modello, nome] : t.modelli)
        if (!t.Trova(nome)) {
            errore = "model " + modello + " names no layout " + nome;
            return std::nullopt;
        }
    return t;
}

const TabellaLayout& LayoutSpediti() {
    // Parsed on first use and kept. If the text did not parse, the table is empty and no model
    // finds a layout in it.
    static const TabellaLayout t = [] {
        std::string errore;
        return LeggiTabellaLayout(parvela_layouts_txt, errore).value_or(TabellaLayout{});
    }();
    return t;
}

// Variants are settled first, because they decide how many keys and LEDs exist; then the steps run
// in order. Problems found on the way become entries in avvisi and do not stop the plan.
PianoPulsanti EseguiLayout(const Layout& layout, const ModelloPannello& modello, const MisuraDi& misura) {
    PianoPulsanti piano;
    piano.layout = layout.nome;
    std::map<std::string, bool> vale;
    int tasti = layout.tasti, led = layout.led;
    for (const auto& v : layout.varianti) {
        bool si = false;
        switch (v.prova) {
            case Variante::Prova::Modello: si = modello.lineaModello == v.valore; break;
            case Variante::Prova::ModelloMaiuscolo: si = comune::Maiuscolo(modello.lineaModello) == v.valore; break;
            case Variante::Prova::Domotica:
                si = comune::Maiuscolo(modello.domotica) == v.valore;
                // Records which way the capability test went; PianoPerModello reads this to try
                // the opposite one.
                piano.chiaveVariante = "Domotica=" + std::string(si ? "YES" : "NO");
                break;
        }
        vale[v.nome] = si;
        // Where several matching variants give a count, the last one stands.
        if (si && v.tasti) tasti = *v.tasti;
        if (si && v.led) led = *v.led;
    }
    // Elements are numbered from 1 in the table and stored from 0, so key n is at n - 1.
    piano.tasti.resize(static_cast<size_t>(tasti));
    for (int i = 0; i < tasti; ++i) piano.tasti[static_cast<size_t>(i)].indice = i + 1;
    piano.led.resize(static_cast<size_t>(led));
    for (int i = 0; i < led; ++i) piano.led[static_cast<size_t>(i)].indice = i + 1;
    // These are the two backgrounds steps can show or move; a step naming another one leaves a
    // warning.
    piano.sfondi = {{"picSfondo", false, 1800, 840}, {"picSfondo_683AD", false, 3240, 480}};
    auto sfondo = [&piano](const std::string& nome) -> SfondoPiano* {
        for (auto& s : piano.sfondi)
            if (s.nome == nome) return &s;
        return nullptr;
    };

    // Gives a term its value at this moment, so a rule sees where earlier steps have put a key,
    // not where later ones will. Index 0 yields the default origin, and an index beyond the count
    // yields the same values plus a warning.
    auto valore = [&](const Termine& t, int riga) -> double {
        if (t.led) {
            int l = L0Left, tp = L0Top;
            if (t.indice > led) {
                piano.avvisi.push_back(Riga(riga) + comune::TestoLinguaCon(kLedInesistente, std::to_string(t.indice)));
            } else if (t.indice > 0) {
                l = piano.led[static_cast<size_t>(t.indice - 1)].left;
                tp = piano.led[static_cast<size_t>(t.indice - 1)].top;
            }
            switch (t.campo) {
                case Campo::Left: return l;
                case Campo::Top: return tp;
                default: return LedLato;
            }
        }
        // A fresh key stands in for index 0 and for keys that do not exist.
        TastoPiano k;
        if (t.indice > tasti)
            piano.avvisi.push_back(Riga(riga) + comune::TestoLinguaCon(kTastoInesistente, std::to_string(t.indice)));
        else if (t.indice > 0)
            k = piano.tasti[static_cast<size_t>(t.indice - 1)];
        switch (t.campo) {
            case Campo::Left: return k.left;
            case Campo::Top: return k.top;
            case Campo::Width: return k.width;
            case Campo::Height: return k.height;
        }
        return 0;
    };
    // Single precision, as the positions were always computed.
    auto calcola = [&](const Regola& r, int riga) {
        // With K1 at left 600 and a picture 40 pixels wide, its width is 40 * 15 = 600, so
        // "K1.Left + K1.Width + 30" gives 1230.
        float somma = static_cast<float>(r.costante);
        for (const auto& t : r.termini) somma += static_cast<float>(t.segno * valore(t, riga));
        return ArrotondaPari(somma);
    };

    for (const auto& p : layout.passi) {
        // Skips the step when the variant's result equals the negation flag: a plain mark needs
        // true, a "!" mark needs false.
        if (!p.variante.empty() && vale[p.variante] == p.negata) continue;
        const std::string dove = Riga(p.riga);
        switch (p.tipo) {
            case Passo::Tipo::MostraSfondo:
                if (auto* s = sfondo(p.figura)) s->visibile = true;
                else piano.avvisi.push_back(dove + comune::TestoLinguaCon(kNessunoSfondo, p.figura));
                break;
            case Passo::Tipo::Sfondo: {
                const int l = calcola(p.left, p.riga), t = calcola(p.top, p.riga);
                if (auto* s = sfondo(p.figura)) {
                    s->left = l;
                    s->top = t;
                } else {
                    piano.avvisi.push_back(dove + comune::TestoLinguaCon(kNessunoSfondo, p.figura));
                }
                break;
            }
            case Passo::Tipo::Tasto: {
                // A variant may have lowered the count below what the steps place; such a key is
                // reported and left out.
                if (p.indice > tasti) {
                    piano.avvisi.push_back(dove + comune::TestoLinguaCon(kTastoOltre, std::to_string(p.indice),
                                                                        std::to_string(tasti)));
                    break;
                }
                // The picture first: its size is the key's from now on, and the rules were read before.
                const int l = calcola(p.left, p.riga), t = calcola(p.top, p.riga);
                TastoPiano& k = piano.tasti[static_cast<size_t>(p.indice - 1)];
                // An unknown kind leaves the key's earlier picture and size as they were. The
                // position and tag below are still set.
                if (!ListaDelTipo(p.tipoFigura).empty()) {
                    const auto m = misura ? misura(p.tipoFigura, p.figura) : std::nullopt;
                    k.tipo = p.tipoFigura;
                    k.figura = p.figura;
                    if (m) {
                        k.width = m->larghezza * TwipPerPixel;
                        k.height = m->altezza * TwipPerPixel;
                        k.figuraMancante = false;
                    } else {
                        // Without a measured picture the key keeps its previous size, which later
                        // rules will then use.
                        k.figuraMancante = true;
                        piano.avvisi.push_back(dove + comune::TestoLinguaCon(kNessunaFigura, p.figura,
                                                                            std::to_string(p.tipoFigura)));
                    }
                } else {
                    piano.avvisi.push_back(dove + comune::TestoLinguaCon(kNessunaLista, std::to_string(p.tipoFigura)));
                }
                k.left = l;
                k.top = t;
                k.tag = p.tag;
                // Counts how many steps placed this key; the last one decides its position and
                // tag.
                ++k.volte;
                break;
            }
            case Passo::Tipo::Led: {
                if (p.indice > led) {
                    piano.avvisi.push_back(dove + comune::TestoLinguaCon(kLedOltre, std::to_string(p.indice),
                                                                        std::to_string(led)));
                    break;
                }
                // LEDs have no picture of their own here, so only the position is set.
                const int l = calcola(p.left, p.riga), t = calcola(p.top, p.riga);
                LedPiano& e = piano.led[static_cast<size_t>(p.indice - 1)];
                e.left = l;
                e.top = t;
                ++e.volte;
                break;
            }
        }
    }
    piano.larghezza = layout.larghezza;
    piano.altezza = layout.altezza;
    piano.coloriLed = layout.coloriLed;
    piano.gruppiLed = layout.gruppiLed;
    piano.dialogo = layout.dialogo;
    return piano;
}

std::optional<PianoPulsanti> PianoSpedito(const ModelloPannello& modello) {
    // Pictures are looked up at the time of the call, so the shipped set is loaded when the first
    // measure is asked for.
    return PianoPerModello(LayoutSpediti(), modello,
                           [](int tipo, const std::string& chiave) { return FigureSpedite().Misura(tipo, chiave); });
}

// Applies the dialog rules that cover the key, in table order: for each value the last rule wins,
// while noled cannot be undone by a later rule. LED values are held back until the loop ends
// because they are relative to the key's final place.
TastoNelDialogo PostoNelDialogo(const PianoPulsanti& piano, int tasto) {
    TastoNelDialogo d;
    std::optional<std::pair<int, int>> led;
    std::optional<int> ledTop;
    for (const auto& r : piano.dialogo) {
        bool vale = r.tasti.empty();
        for (const auto& [primo, ultimo] : r.tasti) vale = vale || (tasto >= primo && tasto <= ultimo);
        if (!vale) continue;
        if (r.tastoLeft) d.tastoLeft = *r.tastoLeft;
        if (r.led) led = r.led;
        if (r.ledTop) ledTop = r.ledTop;
        if (r.senzaLed) d.led = false;
    }
    // The LED keeps the offset from its key that it has on the panel.
    const size_t i = static_cast<size_t>(tasto - 1);
    // A LED at 1300 beside its key at 1000 is 300 to the right; with the dialog key at 200 it goes
    // to 500. The test for at least 1 comes first because a smaller number would wrap around in
    // the unsigned index.
    if (tasto >= 1 && i < piano.led.size() && i < piano.tasti.size())
        d.ledLeft = piano.led[i].left - piano.tasti[i].left + d.tastoLeft;
    if (ledTop) d.ledTop = d.tastoTop + *ledTop;
    // Applied last, so a led offset overrides ledtop and the panel offset whatever the order of
    // the rules.
    if (led) {
        d.ledLeft = d.tastoLeft + led->first;
        d.ledTop = d.tastoTop + led->second;
    }
    return d;
}

// Shows the tag only where it adds something: record "E" with tag "Enter" stays "E", while record
// "F1" with tag "F2" becomes "F1 (F2)".
std::string NomeMostrato(const std::string& nomeRecord, const std::string& tag) {
    if (nomeRecord.empty()) return tag;
    if (tag.empty() || NomeDelRecord(tag) == nomeRecord) return nomeRecord;
    return nomeRecord + " (" + tag + ")";
}

int TagDiversiDaiRecord(const PianoPulsanti& piano, const std::string& lineaModello) {
    const auto* record = progetto::TrovaTastiModello(lineaModello);
    // Without records there is nothing to compare, and 0 on both sides makes PianoPerModello keep
    // its first plan.
    if (!record) return 0;
    int diversi = 0;
    for (const auto& k : piano.tasti) {
        const size_t i = static_cast<size_t>(k.indice - 1);
        // A key beyond the end of the records counts as different too.
        if (i >= record->Nomi.size() || NomeDelRecord(k.tag) != record->Nomi[i]) ++diversi;
    }
    return diversi;
}

std::optional<PianoPulsanti> PianoPerModello(const TabellaLayout& tabella, const ModelloPannello& modello,
                                             const MisuraDi& misura) {
    const Layout* l = tabella.PerLineaModello(modello.lineaModello);
    if (!l) return std::nullopt;
    PianoPulsanti piano = EseguiLayout(*l, modello, misura);
    // Key image n edits key record n. A numbering chosen by a capability that puts other keys under the
    // model's records would have the user give one key's macros to another; the other numbering wins then.
    bool capacita = false;
    for (const auto& v : l->varianti) capacita = capacita || v.prova == Variante::Prova::Domotica;
    if (capacita) {
        ModelloPannello altro = modello;
        altro.domotica = piano.chiaveVariante == "Domotica=YES" ? "NO" : "YES";
        PianoPulsanti alternativo = EseguiLayout(*l, altro, misura);
        // Strictly fewer mismatches are needed, so a tie keeps the numbering the model's own
        // capability asks for. With 4 mismatches against 0 the alternative is returned, carrying
        // its own chiaveVariante.
        if (TagDiversiDaiRecord(alternativo, modello.lineaModello) < TagDiversiDaiRecord(piano, modello.lineaModello))
            return alternativo;
    }
    return piano;
}

// Translates a layout tag into the spelling of the key records, so the two can be compared. Tags
// outside the map, including those in other letter case, come back unchanged.
std::string NomeDelRecord(const std::string& tag) {
    static const std::map<std::string, std::string> nomi = {
        {"Enter", "E"}, {"Clear", "C"},  {"Up", "U"},   {"Down", "D"},  {"Left", "L"},
        {"Right", "R"}, {"Alr", "ALR"}, {"Info", "INF"}, {"Prg", "PRG"}, {"FU2", "FLU"}, {"FU1", "FRD"}};
    const auto it = nomi.find(tag);
    return it == nomi.end() ? tag : it->second;
}

}  // namespace parvela::tasti
