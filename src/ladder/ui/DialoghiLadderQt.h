#pragma once
#include <functional>

#include "ladder/ui/DialoghiLadder.h"

class QPrinter;

namespace parvela::comune::ui {
class FinestraPrincipale;
}

namespace parvela::ladder::ui {

// The ladder window's editing dialogs, built on the program-wide ladder state.
class DialoghiLadderQt : public DialoghiLadder {
public:
    SceltaInserimento InserimentoRigaColonnaNetwork(QWidget* parent, ModoInserimento modo) override;
    bool ContattoBobina(QWidget* parent, progetto::DocumentoProgetto& documento, CNetwork& network, CComponente& cella) override;
    bool Funzione(QWidget* parent, progetto::DocumentoProgetto& documento, CNetwork& network, CComponente& cella,
                  bool& condizionale) override;
    bool TimerContatore(QWidget* parent, progetto::DocumentoProgetto& documento, CNetwork& network, CComponente& cella) override;
    bool ImpostazioniNetwork(QWidget* parent, CNetwork& network) override;
    bool GestioneNetwork(QWidget* parent, CProgetto& programma, FinestraLadder& finestra) override;
    void VaiANetwork(QWidget* parent, const CProgetto& programma, FinestraLadder& finestra) override;
    void Trova(QWidget* parent, CProgetto& programma, FinestraLadder& finestra) override;
    void EditorSimboli(QWidget* parent, progetto::DocumentoProgetto& documento, FinestraLadder& finestra) override;
    void ListaIstruzioni(QWidget* parent, progetto::DocumentoProgetto& documento) override;
    bool TabelleMovt(QWidget* parent, std::vector<TabellaMOVT>& tabelle) override;
    void EsportaSubroutine(QWidget* parent, const CProgetto& programma) override;
    std::optional<std::string> ScegliLadder(QWidget* parent, const std::filesystem::path& cartella) override;
    bool EsportaLadder(QWidget* parent, StatoLadder& stato) override;
    bool ImportaSubroutine(QWidget* parent, progetto::DocumentoProgetto& documento, int32_t p) override;
    void Stampa(QWidget* parent, progetto::DocumentoProgetto& documento) override;
};

// Installs the set above for the ladder window; the program calls it once at start.
void InstallaDialoghiLadder();

// How the printout's printer is chosen: the print dialog unless another choice is set (a PDF file in
// the tests); false prints nothing. An empty function restores the dialog.
using SceltaStampante = std::function<bool(QPrinter& stampante, QWidget* parent)>;
void ImpostaSceltaStampante(SceltaStampante scelta);
// The printer set-up: the injected choice, else the system's print dialog (which offers a PDF file
// when no printer is installed). False when the user cancels, which is told as the dialog's error,
// as any other printer error is.
bool ScegliStampante(QPrinter& stampante, QWidget* parent);

// The main window's symbol items: the symbol editor and the fixed names of the model.
void CollegaSimboli(comune::ui::FinestraPrincipale& main);

}  // namespace parvela::ladder::ui
