/*
 * Edits a list of MOVT tables in place, through a reference to the caller's vector, which must
 * therefore outlive the object. Mostra picks the table the value methods work on; while none is
 * shown (-1) they change nothing. Adding or deleting a table calls Mostra only after the vector
 * has changed, because its range check reads the new size. An edit that goes through ends in
 * Modificato; a refused or cancelled one returns before it.
 */
#include "ladder/GestioneMovt.h"

#include <algorithm>

#include "common/MessaggioRisorsa.h"
#include "platform/MessageSink.h"
#include "project/Progetto.h"
#include "project/Testi.h"

namespace parvela::ladder {

namespace {
constexpr int kTitolo = 836;
}

void GestioneMovt::Modificato() {
    // The tables are compiled into the program: a change must be offered for saving.
    if (segnaModificato) segnaModificato();
}

void GestioneMovt::Mostra(int tabella) {
    // A table with an empty name counts as not showable, just like an index out of range.
    mostrata = tabella >= 0 && tabella < static_cast<int>(t_.size()) && !t_[static_cast<size_t>(tabella)].Nome.empty()
                   ? tabella
                   : -1;
}

void GestioneMovt::AggiungiTabella() {
    // Past the bound the project would save a table count its reopening refuses.
    if (t_.size() >= static_cast<size_t>(progetto::kMaxTabelleMovt)) {
        comune::MessaggioRisorsa(9590, kTitolo, platform::Stile::Critical);
        return;
    }
    // A name as the project file gives it back, without the blanks that end it: a MOVT box names its
    // table by it.
    const std::string nome =
        progetto::ComeRiletto(chiediNome ? chiediNome("NAME_" + std::to_string(t_.size() + 1)).value_or("") : "");
    if (nome.empty()) return;
    // A table starts with one value, in keeping with EliminaValore, which refuses to remove the
    // last one.
    t_.push_back({nome, {"0"}});
    Mostra(static_cast<int>(t_.size()) - 1);
    Modificato();
}

void GestioneMovt::EliminaTabella(int tabella) {
    if (tabella < 0 || tabella >= static_cast<int>(t_.size())) {
        comune::MessaggioRisorsa(837, kTitolo, platform::Stile::Exclamation);
        return;
    }
    const std::string domanda = " [ " + t_[static_cast<size_t>(tabella)].Nome + " ]";
    if (comune::MessaggioRisorsa(838, kTitolo, platform::Stile::YesNo + platform::Stile::Question, domanda) !=
        platform::Risposta::Yes)
        return;
    t_.erase(t_.begin() + tabella);
    // The table that moved into the freed place is shown, or the new last one: deleting 2 of 0..2
    // gives min(2, 1) = 1, and deleting the only table gives -1.
    Mostra(std::min(tabella, static_cast<int>(t_.size()) - 1));
    Modificato();
}

void GestioneMovt::Rinomina(int tabella, const std::string& nome) {
    // Cut first, then trimmed, so a blank that the cut leaves at the end goes too.
    const std::string letto = progetto::ComeRiletto(std::string_view(nome).substr(0, 12));
    if (letto.empty() || tabella < 0 || tabella >= static_cast<int>(t_.size())) return;
    t_[static_cast<size_t>(tabella)].Nome = letto;
    Modificato();
}

// Indexes with `mostrata` unchecked, so callers must test it for -1 first.
bool GestioneMovt::Pieno() {
    if (t_[static_cast<size_t>(mostrata)].Valori.size() < kMaxValoriMovt) return false;
    comune::MessaggioRisorsa(839, kTitolo, platform::Stile::Critical, " : " + t_[static_cast<size_t>(mostrata)].Nome);
    return true;
}

void GestioneMovt::AggiungiValore() {
    if (mostrata < 0 || Pieno()) return;
    t_[static_cast<size_t>(mostrata)].Valori.push_back("0");
    Modificato();
}

void GestioneMovt::InserisciValore(int riga) {
    if (mostrata < 0 || Pieno()) return;
    auto& v = t_[static_cast<size_t>(mostrata)].Valori;
    // A row equal to the size appends; one beyond either end is brought to that end.
    v.insert(v.begin() + std::clamp(riga, 0, static_cast<int>(v.size())), "0");
    Modificato();
}

void GestioneMovt::EliminaValore(int riga) {
    if (mostrata < 0) return;
    auto& v = t_[static_cast<size_t>(mostrata)].Valori;
    if (v.size() <= 1) {
        comune::MessaggioRisorsa(841, kTitolo, platform::Stile::Exclamation);
        return;
    }
    if (riga < 0 || riga >= static_cast<int>(v.size())) return;
    if (comune::MessaggioRisorsa(842, kTitolo, platform::Stile::YesNo + platform::Stile::Question) !=
        platform::Risposta::Yes)
        return;
    v.erase(v.begin() + riga);
    Modificato();
}

bool GestioneMovt::ImpostaValore(int riga, const std::string& testo) {
    // Nine digits at most keep std::stol within even a 32-bit long, and an empty text would make
    // it throw.
    if (mostrata < 0 || testo.empty() || testo.size() > 9) return false;
    for (char ch : testo)
        if (ch < '0' || ch > '9') return false;
    auto& v = t_[static_cast<size_t>(mostrata)].Valori;
    if (riga < 0 || riga >= static_cast<int>(v.size())) return false;
    // Text within the limit is stored as typed, leading zeros included: "007" stays "007", "70000"
    // becomes "65535".
    v[static_cast<size_t>(riga)] = std::stol(testo) > 65535 ? std::string("65535") : testo;
    Modificato();
    return true;
}

}  // namespace parvela::ladder
