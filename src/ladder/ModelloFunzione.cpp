/*
 * Turns a category, a list entry or a typed two-digit code into one row of the instruction table,
 * and edits up to four operands for it. A category fills the entry list; an entry sets the row
 * index, the visible operands and the number base; a code goes through both steps. Operand and
 * symbol boxes fill each other by lookup. Carica copies a component into the fields, and Ok checks
 * them before writing, so a refused dialog leaves the component as it was.
 */
#include "ladder/ModelloFunzione.h"

#include "common/Testo.h"
#include "ladder/ElencoOperandi.h"
#include "ladder/OperandiEstranei.h"
#include "platform/MessageSink.h"

namespace parvela::ladder {

namespace {
void Intervallo(std::vector<int>& v, int da, int a) {
    for (int i = da; i <= a; ++i) v.push_back(i);
}
// Two digits keep the " [07]" suffix of a list entry at five characters, the length that Carica
// and ClickVoce cut off to get the name back.
std::string DueCifre(int n) { return n < 10 ? "0" + std::to_string(n) : std::to_string(n); }
}  // namespace

const std::array<int, 7>& ModelloFunzione::TestiCategorie() {
    static const std::array<int, 7> testi{570, 571, 572, 573, 575, 576, 644};
    return testi;
}

// The order here is the list order, so SelezioneDaCodice must change together with it. Rows 10 and
// 33 are left out when `interp` is set, and rows 81 to 94 appear only then, after the category's
// other rows. An unknown category gives an empty list.
std::vector<int> ModelloFunzione::IndiciCategoria(int categoria, bool interp) {
    std::vector<int> v;
    switch (categoria) {
        case 0: Intervallo(v, 0, interp ? 9 : 10); break;
        case 1: Intervallo(v, 11, 30); break;
        case 2:
            Intervallo(v, 31, 32);
            if (!interp) v.push_back(33);
            Intervallo(v, 34, 44);
            break;
        case 3: Intervallo(v, 45, 54); break;
        case 4:
            Intervallo(v, 55, 65);
            if (interp) Intervallo(v, 81, 86);
            break;
        case 5:
            Intervallo(v, 66, 70);
            if (interp) Intervallo(v, 93, 94);
            break;
        case 6:
            Intervallo(v, 71, 80);
            if (interp) Intervallo(v, 87, 92);
            break;
        default: break;
    }
    return v;
}

// Each subtraction undoes the layout of IndiciCategoria. With `interp` row 33 is not listed, so
// code 40 is at 40 - 32 = 8 instead of 9; code 81 follows the eleven rows 55 to 65 and lands at 81
// - 70 = 11.
std::optional<std::pair<int, int>> ModelloFunzione::SelezioneDaCodice(int k, bool interp) {
    if (k < 0 || k > 94) return std::nullopt;
    if (k <= 10) return std::pair{0, (k == 10 && interp) ? 0 : k};
    if (k <= 30) return std::pair{1, k - 11};
    if (k <= 44) return std::pair{2, (k >= 33 && interp) ? k - 32 : k - 31};
    if (k <= 54) return std::pair{3, k - 45};
    if (k <= 65) return std::pair{4, k - 55};
    if (k <= 70) return std::pair{5, k - 66};
    if (k <= 80) return std::pair{6, k - 71};
    if (!interp) return std::nullopt;
    if (k <= 86) return std::pair{4, k - 70};
    if (k <= 92) return std::pair{6, k - 77};
    return std::pair{5, k - 88};
}

void ModelloFunzione::Carica(const CComponente& comp, const std::string& etichetta) {
    caricamento_ = true;
    if (c_.salvaPrecedenti) c_.salvaPrecedenti();
    simboliModificati = false;
    if (!etichetta.empty()) {
        bool trovato = false;
        for (int cat = 0; cat < 7 && !trovato; ++cat) {
            // caricamento_ keeps ClickCategoria from choosing its first entry, so the entries are
            // tried one by one here. A match ends the search with that entry still clicked, which
            // leaves its category, visible rows and `istruzione` in place.
            ClickCategoria(cat);
            for (int i = 0; i < static_cast<int>(voci.size()) && !trovato; ++i) {
                ClickVoce(i);
                trovato = voci[static_cast<size_t>(i)].substr(0, voci[static_cast<size_t>(i)].size() - 5) == etichetta;
            }
        }
    }
    AggiornaFunzione();
    // Set after the search, because each ClickVoce above clears it.
    refresh = comp.Refresh;
    commentato = comp.Commentato;
    mnemonico.clear();
    hexAbilitato = true;
    // Only DEC and HEX exist; any other stored radix opens as DEC.
    hex = comp.Stato == 1;
    const int k = CercaIstruzione(*c_.istruzioni, comp.Indirizzo);
    if (!comp.Indirizzo.empty() && k < 95) {
        mnemonico = comp.Indirizzo;
        RegolaBase((*c_.istruzioni)[static_cast<size_t>(k)].NumOperandi);
    }
    const std::array<const std::string*, 4> dati{&comp.Dato1, &comp.Dato2, &comp.Dato3, &comp.Dato4};
    for (int n = 0; n < 4; ++n) {
        // The rows must have their visibility by now, as CambiaDato gives the hexadecimal mark
        // only to a visible row.
        CambiaDato(n, *dati[static_cast<size_t>(n)]);
        righe[static_cast<size_t>(n)].simbolo = CercaOperando(c_, *dati[static_cast<size_t>(n)]).simbolo;
    }
    commento = comp.Commento;
    caricamento_ = false;
}

void ModelloFunzione::ClickCategoria(int cat) {
    voci.clear();
    voce = -1;
    categoria = cat;
    for (int k : IndiciCategoria(cat, c_.interpretato))
        voci.push_back((*c_.istruzioni)[static_cast<size_t>(k)].Nome + " [" + DueCifre(k) + "]");
    // Outside loading the first entry is chosen at once, so that the operand rows match the new
    // category.
    if (!voci.empty() && !caricamento_) ClickVoce(0);
}

void ModelloFunzione::ClickVoce(int i) {
    if (i < 0 || i >= static_cast<int>(voci.size())) return;
    voce = i;
    for (RigaOperando& r : righe) r.visibile = false;
    refresh = false;
    istruzione = -1;
    const std::string& testo = voci[static_cast<size_t>(i)];
    const int k = CercaIstruzione(*c_.istruzioni, testo.substr(0, testo.size() - 5));
    int numOperandi = 0;
    if (k < 95) {
        numOperandi = (*c_.istruzioni)[static_cast<size_t>(k)].NumOperandi;
        for (int n = 0; n < numOperandi && n < 4; ++n) righe[static_cast<size_t>(n)].visibile = true;
        istruzione = k;
        // No leading zero here: row 7 gives "7", which CambiaCodice would ignore as unfinished if
        // it came back as a change of the box.
        codice = std::to_string(k);
    }
    RegolaBase(numOperandi);
    AggiornaFunzione();
}

// Category 2 and instructions with fewer than two operands have DEC only. Elsewhere the choice is
// opened and the current base kept. The marks are worked out again in both cases, since visibility
// or base may have changed.
void ModelloFunzione::RegolaBase(int numOperandi) {
    if (categoria == 2 || numOperandi < 2) {
        hex = false;
        hexAbilitato = false;
    } else {
        hexAbilitato = true;
    }
    for (RigaOperando& r : righe) r.hex = r.visibile && MarcaHex(r.dato, hex);
}

void ModelloFunzione::AggiornaFunzione() {
    if (istruzione < 0) {
        mnemonico.clear();
        refreshAbilitato = false;
        condizionale = false;
        return;
    }
    const IstruzioneLadder& is = (*c_.istruzioni)[static_cast<size_t>(istruzione)];
    mnemonico = is.Nome;
    refreshAbilitato = is.RefreshAmmesso;
    condizionale = is.Condizionale;
}

void ModelloFunzione::CambiaCodice(const std::string& testo) {
    codice = testo;
    if (testo.size() != 2) return;  // the box holds two characters; one digit waits for the second
    for (char ch : testo)
        if (ch < '0' || ch > '9') return;
    const auto sel = SelezioneDaCodice(std::stoi(testo), c_.interpretato);
    if (!sel) return;
    // The category comes first because the position counts within `voci`. For "12" the pair is 1
    // and 1: ClickCategoria(1) chooses entry 0, then ClickVoce(1) moves on to row 12.
    ClickCategoria(sel->first);
    ClickVoce(sel->second);
}

void ModelloFunzione::ScegliBase(bool esadecimale) {
    if (esadecimale && !hexAbilitato) return;
    hex = esadecimale;
    for (RigaOperando& r : righe) r.hex = r.visibile && MarcaHex(r.dato, hex);
}

void ModelloFunzione::CambiaDato(int n, const std::string& testo) {
    RigaOperando& r = righe[static_cast<size_t>(n)];
    r.dato = testo;
    r.hex = false;
    if (testo.empty()) {
        r.simbolo.clear();
        return;
    }
    r.hex = r.visibile && MarcaHex(testo, hex);
    r.simbolo = CercaOperando(c_, testo).simbolo;
}

void ModelloFunzione::EsciDato(int n) {
    const std::string su = comune::Maiuscolo(righe[static_cast<size_t>(n)].dato);
    // CambiaDato runs only when the case really changes, because it looks the symbol up again and
    // would replace one typed in the symbol box.
    if (su != righe[static_cast<size_t>(n)].dato) CambiaDato(n, su);
}

void ModelloFunzione::CambiaSimbolo(int n, const std::string& testo) {
    RigaOperando& r = righe[static_cast<size_t>(n)];
    r.simbolo = testo;
    if (testo.empty()) return;
    // Written straight into the row: CambiaDato would overwrite the symbol being typed with the
    // result of its lookup. An emptied symbol returns earlier and keeps the operand.
    r.dato = IndirizzoDiSimbolo(c_, testo);
    r.hex = r.visibile && MarcaHex(r.dato, hex);
}

void ModelloFunzione::Sfoglia(int n) {
    RigaOperando& r = righe[static_cast<size_t>(n)];
    if (!r.visibile || istruzione < 0) return;
    const IstruzioneLadder& is = (*c_.istruzioni)[static_cast<size_t>(istruzione)];
    if (is.Nome == "CALL_CMP" && n == 1) {
        MessaggioLadder(763, platform::Stile::Information);
        return;
    }
    if (is.Nome == "CALL_CMP" && n == 2) {
        // A prompt that returns no text empties the operand, unlike a cancelled chooser, which
        // leaves the row alone. The symbol is cleared since CambiaDato has just looked one up for
        // this free text.
        CambiaDato(n, c_.interazione->ChiediTesto(470, 527, {}).value_or(std::string()));
        r.simbolo.clear();
        return;
    }
    if ((is.Nome == "RSHIFTB" || is.Nome == "LSHIFTB") && n == 1) {
        MessaggioLadder(763, platform::Stile::Information);
        return;
    }
    // The block count and the record size are numbers the PLC compiler takes as written: a data word
    // offered there would only stop the build.
    if (!c_.interpretato && (((is.Nome == "MOVB" || is.Nome == "FILLB") && n == 2) ||
                             ((is.Nome == "MOVIND" || is.Nome == "INDMOV") && n == 3))) {
        MessaggioLadder(763, platform::Stile::Information);
        return;
    }
    if (is.Nome == "MOVT" && n == 0) {
        // Without a table list the chooser opens empty. Unnamed tables are skipped, and the others
        // are offered with a leading "#".
        std::vector<std::string> tabelle;
        if (c_.movt)
            for (const TabellaMOVT& t : *c_.movt)
                if (!t.Nome.empty()) tabelle.push_back("#" + t.Nome);
        const SceltaElenco s = c_.interazione->Scegli(tabelle, r.dato, r.simbolo);
        if (!s.annullata) CambiaDato(n, s.operando);
        return;
    }
    if (comune::Maiuscolo(is.AreeOperandi) == "LABEL") {
        CambiaDato(n, c_.interazione->ChiediTesto(528, 527, {}, ": ").value_or(std::string()));
        r.simbolo.clear();
        return;
    }
    const auto voci = CaricaElencoOperandi(is.AreeOperandi, n, c_.modello, c_.modello.canOpen, *c_.tabella, *c_.basi);
    const SceltaElenco s = c_.interazione->Scegli(voci, r.dato, r.simbolo);
    if (s.annullata) return;
    CambiaDato(n, s.operando);
    r.simbolo = s.simbolo;
}

void ModelloFunzione::ScriviSimbolo(int n) {
    RigaOperando& r = righe[static_cast<size_t>(n)];
    if (!r.visibile) return;
    if (ScriviSimboloOperando(c_, r.dato, simboliModificati)) r.simbolo = CercaOperando(c_, r.dato).simbolo;
}

bool ModelloFunzione::Ok(CComponente& comp) {
    if (mnemonico.empty()) {
        MessaggioLadder(759, platform::Stile::Exclamation);
        return false;
    }
    for (const RigaOperando& r : righe)
        if (r.visibile && r.dato.empty()) {
            MessaggioLadder(760, platform::Stile::Exclamation);
            return false;
        }
    // Constants, labels and names pass as typed; an operand the terminal lacks (DATA.99 with twenty
    // data words, another model's area) would make a program that no longer opens or compiles.
    for (const RigaOperando& r : righe)
        if (r.visibile && OperandoEstraneo(comune::Maiuscolo(r.dato), *c_.tabella, *c_.basi, c_.modello)) {
            OperandoInesistente(r.dato, *c_.tabella);
            return false;
        }
    comp.Indirizzo = mnemonico;
    const std::array<std::string*, 4> dati{&comp.Dato1, &comp.Dato2, &comp.Dato3, &comp.Dato4};
    // Hidden rows are written as empty text, so operands left from a previously chosen instruction
    // do not reach the component.
    for (size_t n = 0; n < 4; ++n) *dati[n] = righe[n].visibile ? comune::Maiuscolo(righe[n].dato) : std::string();
    comp.Commento = commento;
    comp.Refresh = refresh;
    comp.Commentato = commentato;
    comp.Stato = hex ? 1 : 0;
    PropagaSeModificati(c_, simboliModificati);
    return true;
}

void ModelloFunzione::Annulla() { PropagaSeModificati(c_, simboliModificati); }


}  // namespace parvela::ladder
