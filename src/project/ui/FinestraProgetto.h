#pragma once
#include <QDialog>
#include <QString>
#include <array>
#include <functional>
#include <string>

#include "project/DocumentoProgetto.h"
#include "project/ProfiloTerminale.h"

class QLineEdit;

namespace parvela::comune {
struct StatoFinestre;
}
namespace parvela::comune::ui {
class BarrePrincipali;
class FinestraPrincipale;
}

namespace parvela::progetto::ui {

// The page and alarm boxes and the language boxes of the main window, from the open project.
void AggiornaListaPagineLingua(comune::ui::FinestraPrincipale& main);
void AggiornaListaAllarmiLingua(comune::ui::FinestraPrincipale& main);
void AggiornaListaLingue(comune::ui::FinestraPrincipale& main);

// The recent-projects entries of the File menu: the file name shown, the full path kept.
void MostraRecenti(comune::ui::BarrePrincipali& barre, const std::array<std::string, 4>& voci);

// What the project commands ask of the areas above the project: the ladder program that travels
// with a PLC project, and the plain text box. The composition root fills them in; an empty one does
// nothing (an empty `aggiornaLadder` lets the save go on, an empty `chiediTesto` answers "").
struct ServiziProgettoUi {
    std::function<bool()> aggiornaLadder;     // before a save: false (reported) stops it
    std::function<void()> caricaLadder;       // after a PLC project opened
    std::function<void()> nuovoLadder;        // after a new project's options were confirmed
    std::function<void()> simboliDopoOpzioni; // after the options of a PLC project, keeping the symbols typed
    std::function<std::string(QWidget* padre, const std::string& titolo, const std::string& prompt,
                              int lunghezzaMassima)>
        chiediTesto;
    std::function<void(int lingua)> linguaTolta;  // after a language was deleted
};

// The project's own dialogs, for the command dispatcher.
struct DialoghiProgetto {
    std::function<void()> opzioni;       // loaded from the project, shown, applied
    std::function<void()> informazioni;
    std::function<QWidget*()> opzioniCaricate;  // filled from the project, not shown (for the printout)
};

// Connects the main window's project commands: new, open, save, save as, recent projects, pages,
// alarms and languages, and returns the options and information dialogs. `stato` says when a project
// is being built or the editors are closing.
DialoghiProgetto CollegaProgetto(comune::ui::FinestraPrincipale& main, comune::StatoFinestre& stato,
                                 ServiziProgettoUi servizi);

// The project information dialog: six texts of the project (edits of the document) and the
// compile wait (a program setting).
class frmInfoProgetto : public QDialog {
    Q_OBJECT
public:
    explicit frmInfoProgetto(DocumentoProgetto& documento, QWidget* parent = nullptr);
    QLineEdit* txt[6];
    QLineEdit* txtAttesaComp;
    void CaricaInformazioniProgetto();

protected:
    void accept() override;

private:
    DocumentoProgetto& documento_;
    // What each box showed when loaded: a box left so keeps the stored text, which may be longer
    // than the box takes.
    QString mostrati_[6];
};

}  // namespace parvela::progetto::ui
