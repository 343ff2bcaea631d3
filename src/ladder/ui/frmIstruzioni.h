#pragma once
#include <QDialog>
#include <string>
#include <vector>

class QTableWidget;

namespace parvela::progetto {
class DocumentoProgetto;
}

namespace parvela::ladder {
struct StatoLadder;
}

namespace parvela::ladder::ui {

// The instruction list of the last translation (modeless, topmost), savable as a text file.
class frmIstruzioni : public QDialog {
    Q_OBJECT
public:
    explicit frmIstruzioni(QWidget* padre = nullptr);
    ~frmIstruzioni() override;
    void AggiornaElencoIstruzioni(const std::vector<std::string>& lista);
    // Writes the grid to a file; false (reported) when it cannot be written.
    bool Salva(const std::string& file);
    // Shows the window with the listing of `documento`'s ladder state, or raises the one already
    // open with it. It follows that state's translations only: another document's translation
    // (a build or a printout of another project) is not this listing.
    static frmIstruzioni* Apri(QWidget* padre, progetto::DocumentoProgetto& documento);

private:
    QTableWidget* griglia_;
    const StatoLadder* seguito_ = nullptr;  // the ladder state whose translations refill the grid
};

}  // namespace parvela::ladder::ui
