#pragma once
// The export dialog: which project language goes to the translation file.
#include <QDialog>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;

namespace parvela::text::ui {

class frmEsporta : public QDialog {
public:
    // `lingue`: the names of the project's languages, from language 1, as the project holds them.
    explicit frmEsporta(const std::vector<std::string>& lingue, QWidget* padre = nullptr);
    // The language chosen, from 1.
    int Lingua() const;
    void ChangeLangEsporta();

    QLabel* lblTitolo = nullptr;
    QComboBox* cmbLingue = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdAnnulla = nullptr;
};

}  // namespace parvela::text::ui
