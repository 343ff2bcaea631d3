/*
 * Holds working texts for the symbol table, index for index with its entries, so that typing
 * touches nothing shared until a save. The base copy records the table as last taken: a working
 * text that differs from it counts as an unsaved edit, and the merge rests on that comparison.
 * Saving merges the table's newer changes first, then writes through the project's edit callback.
 * Closing passes the symbols from before the first save on to the propagation, but only if a save
 * went through.
 */
#include "ladder/EditorSimboli.h"

#include <optional>
#include <unordered_map>

#include "common/MessaggioRisorsa.h"
#include "common/Testo.h"
#include "ladder/ContestoDialoghi.h"
#include "platform/MessageSink.h"
#include "project/Testi.h"

namespace parvela::ladder {

// The position in this array is the area number that Visibile, Voci and Cerca take, so reordering
// it breaks the cases in Visibile. Prefixes are upper case, three letters each, run together
// without a separator.
const std::array<EditorSimboli::Area, 12>& EditorSimboli::Aree() {
    static const std::array<Area, 12> aree{{{"DATA", "DAT"},
                                            {"FLAG", "FLA"},
                                            {"SYS", "SYS"},
                                            {"KEY", "KEY"},
                                            {"LED", "LED"},
                                            {"INPUT", "INP"},
                                            {"OUTPUT", "OUT"},
                                            {"TIMER", "TIM"},
                                            {"COUNTER", "CNTCOU"},
                                            {"BLINK", "BLI"},
                                            {"FRZ", "FRZ"},
                                            {"RTF", "RTF"}}};
    return aree;
}

void EditorSimboli::CopiaDallaTabella() {
    simboli.clear();
    commenti.clear();
    for (const RecordSimbolo& r : t_) {
        simboli.push_back(r.Simbolico);
        commenti.push_back(r.Commento);
    }
    base_ = t_;
}

void EditorSimboli::Attiva() {
    CopiaDallaTabella();
    if (salvato) return;
    precedenti_.clear();
    for (const RecordSimbolo& r : t_) precedenti_.push_back(r.Simbolico);
    if (salvaPrecedenti) salvaPrecedenti();
}

bool EditorSimboli::Aggiorna() {
    // Before the first load the base is empty, so a table with entries counts as changed and gets
    // copied in.
    if (base_ == t_ && simboli.size() == t_.size()) return false;
    Fondi();
    // A symbol the table gained meanwhile (checked against the table, not this copy) may be one the
    // user has given another operand here, unsaved: that edit goes, so a save writes no symbol twice.
    std::unordered_map<std::string, int> quanti;
    // Counted in upper case, since symbols that differ only in case clash. Empty ones are left
    // out: many entries may have no symbol.
    for (const std::string& x : simboli)
        if (!x.empty()) ++quanti[MaiuscoloAnsi(x)];
    for (size_t i = 0; i < simboli.size(); ++i) {
        // After Fondi the copy has the table's size, and a text that still differs from the table
        // is an unsaved edit. Only those may be taken back.
        if (simboli[i].empty() || simboli[i] == t_[i].Simbolico) continue;
        int& n = quanti[MaiuscoloAnsi(simboli[i])];
        if (n < 2) continue;
        // With "pump" typed on entry 2 and "PUMP" now in the table on entry 5, the count is 2:
        // entry 2 returns to its table symbol and the count drops to 1. The symbol put back is
        // counted too, so a later edit that clashes with it is also undone.
        --n;
        simboli[i] = t_[i].Simbolico;
        if (!simboli[i].empty()) ++quanti[MaiuscoloAnsi(simboli[i])];
    }
    return true;
}

void EditorSimboli::Fondi() {
    // Merging by index is valid only while each position still holds the same address.
    bool stesseVoci = base_.size() == t_.size() && simboli.size() == t_.size() && commenti.size() == t_.size();
    for (size_t i = 0; stesseVoci && i < t_.size(); ++i) stesseVoci = base_[i].Indirizzo == t_[i].Indirizzo;
    if (stesseVoci) {
        for (size_t i = 0; i < t_.size(); ++i) {
            // With base "A" and table "B", a working "A" becomes "B", while a typed "C" stays.
            if (simboli[i] == base_[i].Simbolico) simboli[i] = t_[i].Simbolico;
            if (commenti[i] == base_[i].Commento) commenti[i] = t_[i].Commento;
        }
        base_ = t_;
        return;
    }
    // Another layout: the unsaved edits follow their addresses, the rest is taken from the table.
    struct Modifica {
        std::string indirizzo;
        // An absent value means not edited, an empty string means the user cleared the text, and
        // that clearing must survive the merge.
        std::optional<std::string> simbolo, commento;
    };
    std::vector<Modifica> modifiche;
    for (size_t i = 0; i < base_.size() && i < simboli.size() && i < commenti.size(); ++i) {
        Modifica m{base_[i].Indirizzo, {}, {}};
        if (simboli[i] != base_[i].Simbolico) m.simbolo = simboli[i];
        if (commenti[i] != base_[i].Commento) m.commento = commenti[i];
        if (m.simbolo || m.commento) modifiche.push_back(std::move(m));
    }
    // Must follow the collection above, because it overwrites both the working texts and the base
    // they are compared with.
    CopiaDallaTabella();
    // An edit whose address is no longer in the table finds no entry and is dropped.
    for (const Modifica& m : modifiche)
        for (size_t i = 0; i < t_.size(); ++i)
            if (t_[i].Indirizzo == m.indirizzo) {
                if (m.simbolo) simboli[i] = *m.simbolo;
                if (m.commento) commenti[i] = *m.commento;
                break;
            }
}

bool EditorSimboli::Visibile(int area) const {
    switch (area) {
        case 4:
        case 9: return term_.led;
        case 5: return term_.ingressi;
        case 6: return term_.uscite;
        case 11: return term_.canOpen;
        default: return area >= 0 && area < 12;
    }
}

std::vector<size_t> EditorSimboli::Voci(int area) const {
    std::vector<size_t> voci;
    const std::string prefissi = Aree()[static_cast<size_t>(area)].prefissi;
    // Prefixes form the outer loop, so "CNTCOU" lists the CNT entries before the COU ones,
    // wherever they stand in the table.
    for (size_t p = 0; p < prefissi.size(); p += 3)
        for (size_t i = 0; i < t_.size(); ++i)
            if (comune::Maiuscolo(t_[i].Indirizzo.substr(0, 3)) == prefissi.substr(p, 3)) voci.push_back(i);
    return voci;
}

bool EditorSimboli::ImpostaSimbolo(size_t voce, const std::string& scritto) {
    if (voce >= simboli.size() || voce >= t_.size()) return false;
    // Judged as Save stores it, cut to 12, and as the project file gives it back, without the blanks
    // that end it: two symbols alike in that form would be one symbol of two operands.
    const std::string simbolo = progetto::ComeRiletto(scritto);
    const auto Salvato = [](std::string_view s) { return s.substr(0, kMaxSimbolo); };
    if (!simbolo.empty())
        for (size_t i = 0; i < simboli.size(); ++i)
            if (SimboliUguali(Salvato(simboli[i]), Salvato(simbolo))) {
                // A match on the entry's own address is no clash, so a symbol can be typed again
                // with only its case changed.
                if (comune::UgualiSenzaMaiuscole(t_[i].Indirizzo, t_[voce].Indirizzo)) break;
                MessaggioLadder(577, platform::Stile::Exclamation);
                return false;
            }
    // Kept at full length here; Salva makes the cut.
    simboli[voce] = simbolo;
    return true;
}

void EditorSimboli::ImpostaCommento(size_t voce, const std::string& commento) {
    if (voce < commenti.size()) commenti[voce] = progetto::ComeRiletto(commento);
}

// The result counts within Voci(area), not within the table. For area INPUT and number "5" the
// text sought is "INP.05" on interpreted terminals and "INP_05" on the others; the first entry
// containing it wins.
int EditorSimboli::Cerca(int area, const std::string& numero) const {
    if (numero.empty()) return -1;
    std::string parola = Aree()[static_cast<size_t>(area)].titolo;
    if (parola == "INPUT" || parola == "OUTPUT" || parola == "TIMER") parola = parola.substr(0, 3);
    if (parola == "COUNTER") parola = "CNT";
    const std::string cercato = parola + (term_.interpretato ? "." : "_") + (numero.size() < 2 ? "0" + numero : numero);
    const std::vector<size_t> voci = Voci(area);
    for (size_t r = 0; r < voci.size(); ++r)
        if (t_[voci[r]].Indirizzo.find(cercato) != std::string::npos) return static_cast<int>(r);
    return -1;
}

void EditorSimboli::Salva() {
    // What the table gained since the copy was taken is not written back over with the old texts.
    Aggiorna();
    const bool eseguita = ApplicaModifica(modifica, [this] {
        for (size_t i = 0; i < t_.size() && i < simboli.size(); ++i) {
            if (simboli[i].size() > kMaxSimbolo) simboli[i].resize(kMaxSimbolo);
            t_[i].Simbolico = simboli[i];
            t_[i].Commento = commenti[i];
        }
        // With the base equal to the table again, the saved texts no longer count as edits.
        base_ = t_;
    });
    // A refused edit leaves the working texts as they are and shows no message.
    if (!eseguita) return;
    salvato = true;
    comune::MessaggioRisorsa(249, 530, platform::Stile::Information);
}

void EditorSimboli::Chiudi() {
    // The old symbols match the table by index, so they are put back only if its size is
    // unchanged.
    if (salvato && ripristinaPrecedenti && precedenti_.size() == t_.size()) ripristinaPrecedenti(precedenti_);
    if (salvato && propagaSimboli) propagaSimboli();
    // Makes a second close do nothing and lets the next activation record the old symbols afresh.
    salvato = false;
}

}  // namespace parvela::ladder
