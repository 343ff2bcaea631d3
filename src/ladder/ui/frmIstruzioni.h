#pragma once
#include <QDialog>
#include <string>
#include <vector>

class QTableWidget;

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
    // Shows the window with `lista`, or raises the one already open with it.
    static frmIstruzioni* Apri(QWidget* padre, const std::vector<std::string>& lista);

private:
    QTableWidget* griglia_;
};

}  // namespace parvela::ladder::ui
