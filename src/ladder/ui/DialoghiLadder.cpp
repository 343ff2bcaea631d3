/*
 * Gives every ladder dialog a default that reports itself unavailable, and holds the switch
 * between these defaults and an installed set. Each default passes its name to one shared message
 * helper, then returns the value that stands for no change. Callers reach the dialogs through
 * Dialoghi(), which picks the set at the moment of the call.
 */
#include "ladder/ui/DialoghiLadder.h"

#include "platform/MessageSink.h"

namespace parvela::ladder::ui {

void DialoghiLadder::NonDisponibile(QWidget*, const std::string& nome) {
    platform::MsgBox(nome + ": not available in this version.", platform::Stile::Information, "Ladder");
}

// The empty result has confermato false but inFondo true, so a caller must test confermato before
// reading the position.
SceltaInserimento DialoghiLadder::InserimentoRigaColonnaNetwork(QWidget* parent, ModoInserimento) {
    NonDisponibile(parent, "Insert");
    return {};
}
bool DialoghiLadder::ContattoBobina(QWidget* parent, progetto::DocumentoProgetto&, CNetwork&, CComponente&) {
    NonDisponibile(parent, "Contact / coil");
    return false;
}
// The output flag is cleared before the message, so the caller's variable has a defined value even
// though the result is false.
bool DialoghiLadder::Funzione(QWidget* parent, progetto::DocumentoProgetto&, CNetwork&, CComponente&, bool& condizionale) {
    condizionale = false;
    NonDisponibile(parent, "Function box");
    return false;
}
bool DialoghiLadder::TimerContatore(QWidget* parent, progetto::DocumentoProgetto&, CNetwork&, CComponente&) {
    NonDisponibile(parent, "Timer / counter");
    return false;
}
bool DialoghiLadder::ImpostazioniNetwork(QWidget* parent, CNetwork&) {
    NonDisponibile(parent, "Network settings");
    return false;
}
bool DialoghiLadder::GestioneNetwork(QWidget* parent, CProgetto&, FinestraLadder&) {
    NonDisponibile(parent, "Network manager");
    return false;
}
void DialoghiLadder::VaiANetwork(QWidget* parent, const CProgetto&, FinestraLadder&) {
    NonDisponibile(parent, "Go to network");
}
void DialoghiLadder::Trova(QWidget* parent, CProgetto&, FinestraLadder&) { NonDisponibile(parent, "Find"); }
void DialoghiLadder::EditorSimboli(QWidget* parent, progetto::DocumentoProgetto&, FinestraLadder&) { NonDisponibile(parent, "Symbol editor"); }
void DialoghiLadder::ListaIstruzioni(QWidget* parent, progetto::DocumentoProgetto&) {
    NonDisponibile(parent, "Instruction list");
}
bool DialoghiLadder::TabelleMovt(QWidget* parent, std::vector<TabellaMOVT>&) {
    NonDisponibile(parent, "MOVT tables");
    return false;
}
void DialoghiLadder::EsportaSubroutine(QWidget* parent, const CProgetto&) {
    NonDisponibile(parent, "Export subroutine");
}
// An empty optional is also what a cancelled dialog gives, so callers need no separate case for
// the default.
std::optional<std::string> DialoghiLadder::ScegliLadder(QWidget* parent, const std::filesystem::path&) {
    NonDisponibile(parent, "Open ladder");
    return std::nullopt;
}
bool DialoghiLadder::EsportaLadder(QWidget* parent, StatoLadder&) {
    NonDisponibile(parent, "Export ladder");
    return false;
}
bool DialoghiLadder::ImportaSubroutine(QWidget* parent, progetto::DocumentoProgetto&, int32_t) {
    NonDisponibile(parent, "Import subroutine");
    return false;
}
void DialoghiLadder::Stampa(QWidget* parent, progetto::DocumentoProgetto&) { NonDisponibile(parent, "Print"); }

namespace {
DialoghiLadder predefiniti;
// Not owned: an installed set must outlive its use here, or be replaced through ImpostaDialoghi
// before it is destroyed.
DialoghiLadder* installati = nullptr;
}  // namespace

// A reference kept from an earlier call goes on naming the old set after ImpostaDialoghi, so ask
// again for each use.
DialoghiLadder& Dialoghi() { return installati ? *installati : predefiniti; }
void ImpostaDialoghi(DialoghiLadder* dialoghi) { installati = dialoghi; }

}  // namespace parvela::ladder::ui
