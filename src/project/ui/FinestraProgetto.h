#pragma once
#include <QDialog>
#include <array>
#include <string>

#include "project/DocumentoProgetto.h"
#include "project/ProfiloTerminale.h"

class QLineEdit;

namespace parvela::shell::ui {
class FinestraPrincipale;
}

namespace parvela::progetto::ui {

// The page and alarm boxes and the language boxes of the main window, from the open project.
void AggiornaListaPagineLingua(shell::ui::FinestraPrincipale& main);
void AggiornaListaAllarmiLingua(shell::ui::FinestraPrincipale& main);
void AggiornaListaLingue(shell::ui::FinestraPrincipale& main);

// The recent-projects entries of the File menu: the file name shown, the full path kept.
void MostraRecenti(shell::ui::FinestraPrincipale& main, const std::array<std::string, 4>& voci);

// Connects the main window's project commands: new, open, save, save as, recent projects, pages,
// alarms, languages and the project information.
void CollegaProgetto(shell::ui::FinestraPrincipale& main);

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
};

}  // namespace parvela::progetto::ui
