/*
 * Works out how the panel's LEDs look on the current page and carries out the edits that switch
 * them. The lit state comes from LedAct in language 1's key records, while groups and colours come
 * from the plan. AggiornaLedPagina lets a state held by the open key dialog override the records.
 * AllineaGruppiLed and ClickLed settle the new state first, then write it in a single document
 * edit.
 */
#include "keys/LedPagina.h"

#include <algorithm>

#include "common/ListaIntervalli.h"
#include "common/Testo.h"

namespace parvela::tasti {

namespace {

// The key records of a page of language 1, or null when the page does not exist.
const std::vector<progetto::PulsantePagina>* Record(const progetto::ModelloProgetto& p, int pagina) {
    // Languages, pages and keys count from 1 here and element 0 is never used, so two languages
    // are the least that will do, and with 5 stored pages the last valid one is 4.
    if (p.Lingue.size() < 2) return nullptr;
    const auto& pagine = p.Lingue[1].Pagine;
    if (pagina < 1 || static_cast<size_t>(pagina) >= pagine.size()) return nullptr;
    return &pagine[static_cast<size_t>(pagina)].Pulsanti;
}

bool Acceso(const std::vector<progetto::PulsantePagina>* record, int n) {
    return record && n >= 1 && static_cast<size_t>(n) < record->size() && (*record)[static_cast<size_t>(n)].LedAct != 0;
}

// The LED whose state a group shows: its highest-numbered one the panel has.
int GuidaDelGruppo(const GruppoLed& g, int n, size_t ledPannello) {
    // The group must not be empty, since the maximum is dereferenced. With 8 LEDs on the panel,
    // group {3, 9} has its highest LED off the panel, so the state is taken from n instead.
    const int ultimo = *std::max_element(g.led.begin(), g.led.end());
    return ultimo <= static_cast<int>(ledPannello) ? ultimo : n;
}

}  // namespace

int& TastoCorrente() {
    static int tasto = 0;
    return tasto;
}

int Check_Index(int indice, const PianoPulsanti& piano) {
    // An index outside the plan's keys gives an empty tag rather than an error.
    const std::string tag = indice >= 1 && static_cast<size_t>(indice) <= piano.tasti.size()
                                ? piano.tasti[static_cast<size_t>(indice - 1)].tag
                                : std::string();
    // Two passes, so that a listed tag wins even when the entry for all other tags stands before
    // it in the table.
    for (const auto& c : piano.coloriLed)
        if (!c.altri && c.tag == tag) return c.colore;
    for (const auto& c : piano.coloriLed)
        if (c.altri) return c.colore;
    return 0;
}

GruppoLed Check_Pulsante(int indice, const PianoPulsanti& piano) {
    for (const auto& g : piano.gruppiLed)
        if (std::find(g.led.begin(), g.led.end(), indice) != g.led.end()) return {g.led, g.colore};
    return {{indice}, -1};
}

std::optional<LedInProva>& LedInProvaCorrente() {
    static std::optional<LedInProva> prova;
    return prova;
}

std::optional<bool> StatoInProva(int pagina, int n) {
    const auto& prova = LedInProvaCorrente();
    // Both the page and the LED must match, so a LED held for page 3 leaves page 4 showing its
    // records.
    if (!prova || prova->pagina != pagina || std::find(prova->led.begin(), prova->led.end(), n) == prova->led.end())
        return std::nullopt;
    return prova->acceso;
}

std::vector<StatoLed> AggiornaLedPagina(const progetto::ModelloProgetto& p, const PianoPulsanti& piano,
                                        const std::string& leds) {
    std::vector<StatoLed> r(piano.led.size());
    // NONE, in any letter case, leaves every LED unlit and black, even one the dialog holds.
    if (comune::Maiuscolo(leds) == "NONE") return r;
    const int pagina = p.Flag.PaginaCorrente;
    const auto* record = Record(p, pagina);
    // Only the panel's own LEDs are read: a stored mark beyond them names no LED image.
    for (size_t i = 0; i < r.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        const GruppoLed g = Check_Pulsante(n, piano);
        const auto prova = StatoInProva(pagina, n);
        // The optional is tested before its value: a LED held as off must also override a lit
        // record.
        r[i].acceso = prova ? *prova : Acceso(record, GuidaDelGruppo(g, n, r.size()));
        r[i].colore = g.colore >= 0 ? g.colore : Check_Index(n, piano);
    }
    return r;
}

unsigned AllineaGruppiLed(progetto::DocumentoProgetto& documento, const PianoPulsanti& piano, const std::string& leds) {
    if (comune::Maiuscolo(leds) == "NONE") return 0;
    const auto& p = documento.Modello();
    const int pagina = p.Flag.PaginaCorrente;
    const auto* record = Record(p, pagina);
    // Whether a key has a LED is marked on page 1 alone; whether it is lit is read from the
    // current page.
    const auto* primo = Record(p, 1);
    if (!record || !primo) return 0;
    // The records each group is brought to: (record, state). Only groups with a LED the page marks.
    std::vector<std::pair<size_t, bool>> scritture;
    for (const auto& gruppo : piano.gruppiLed) {
        const GruppoLed g{gruppo.led, gruppo.colore};
        bool marcato = false;
        for (int n : g.led)
            marcato = marcato || (static_cast<size_t>(n) < primo->size() && (*primo)[static_cast<size_t>(n)].Led != 0);
        // An empty group is never marked and stops here, so front() and the maximum below have an
        // element to read.
        if (!marcato) continue;
        const bool stato = Acceso(record, GuidaDelGruppo(g, g.led.front(), piano.led.size()));
        // Only disagreeing records are collected. In group {2, 5} with 5 lit and 2 off, just (2,
        // true) is queued.
        for (int n : g.led)
            if (n >= 1 && static_cast<size_t>(n) < record->size() && static_cast<size_t>(n) <= piano.led.size() &&
                Acceso(record, n) != stato)
                scritture.emplace_back(static_cast<size_t>(n), stato);
    }
    // Most pages agree: no edit, and no copy of the project, for them.
    if (scritture.empty()) return 0;
    // The edit indexes without checks: Record has vouched for the page and the loop above for each
    // key index.
    return documento.Allinea([&](progetto::ModelloProgetto& m) {
        auto& pulsanti = m.Lingue[1].Pagine[static_cast<size_t>(pagina)].Pulsanti;
        // Lit is written as -1, but any value other than 0 reads as lit.
        for (const auto& [n, stato] : scritture) pulsanti[n].LedAct = stato ? -1 : 0;
    });
}

unsigned ClickLed(progetto::DocumentoProgetto& documento, int indice, const PianoPulsanti& piano) {
    if (indice < 1 || static_cast<size_t>(indice) > piano.led.size()) return 0;
    const auto& p = documento.Modello();
    const int pagina = p.Flag.PaginaCorrente;
    const auto* record = Record(p, pagina);
    if (!record || static_cast<size_t>(indice) >= record->size()) return 0;
    // The clicked LED's own record decides, not the group's highest LED: clicking an unlit 2 while
    // 5 is lit turns both on.
    const bool accendi = !Acceso(record, indice);
    const GruppoLed g = Check_Pulsante(indice, piano);
    return documento.Esegui([&](progetto::ModelloProgetto& m) {
        auto& pulsanti = m.Lingue[1].Pagine[static_cast<size_t>(pagina)].Pulsanti;
        for (int n : g.led)
            if (n >= 1 && static_cast<size_t>(n) < pulsanti.size() && static_cast<size_t>(n) <= piano.led.size())
                pulsanti[static_cast<size_t>(n)].LedAct = accendi ? -1 : 0;
    });
}

bool MacroPulsanteAttiva(const progetto::ModelloProgetto& p, int tasto, const std::string& keysMacro) {
    const auto* record = Record(p, 1);
    if (!record || tasto < 1 || static_cast<size_t>(tasto) >= record->size()) return false;
    const std::string& nome = (*record)[static_cast<size_t>(tasto)].NomeTasto;
    const auto voci = comune::EspandiLista(keysMacro);
    // Element 0 of the expanded list is not an item, so the search starts at 1; an empty list
    // starts at its end instead of past it.
    return std::find(voci.begin() + (voci.empty() ? 0 : 1), voci.end(), nome) != voci.end();
}

}  // namespace parvela::tasti
