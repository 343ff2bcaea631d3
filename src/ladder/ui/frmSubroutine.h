#pragma once
#include <QDialog>
#include <functional>
#include <string>

#include "ladder/Ladder.h"

class QComboBox;
class QLabel;
class QRadioButton;

namespace parvela::ladder::ui {

// Export of the networks between two positions as a subroutine file.
class frmEsportaSub : public QDialog {
    Q_OBJECT
public:
    // `esporta` gets the first and last position once they are in order.
    frmEsportaSub(const CProgetto& programma, std::function<void(int32_t, int32_t)> esporta, QWidget* padre = nullptr);

private:
    QComboBox* cmbNetIni_;
    QComboBox* cmbNetEnd_;
};

// Import of a subroutine file in front of a network or after the last.
class frmImportaSub : public QDialog {
    Q_OBJECT
public:
    // `importa` gets the file, in front (true) or at the end, and the position in front of which.
    frmImportaSub(const CProgetto& programma, std::function<bool(const std::string&, bool, int32_t)> importa,
                  QWidget* padre = nullptr);
    void ImpostaFile(const std::string& file);
    bool importato = false;

private:
    QLabel* lblFile_;
    QRadioButton* optPrima_;
    QComboBox* cmbNet_;
};

// The last subroutine file chosen for export or import, shown again by the next import.
std::string& PercorsoSubroutine();

}  // namespace parvela::ladder::ui
