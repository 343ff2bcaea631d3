#pragma once
// The import dialog: the translation file, and whether it becomes a new language (named here) or
// overwrites one of the project's languages.
#include <QDialog>
#include <functional>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace parvela::text::ui {

class frmImporta : public QDialog {
public:
    // `lingue`: the project's language names from language 1; `percorso`: the file chosen last
    // (empty: none), in the file system's encoding; `sfoglia` asks for a file and gives its path,
    // empty when cancelled.
    frmImporta(const std::vector<std::string>& lingue, const std::string& percorso,
               std::function<std::string()> sfoglia, QWidget* padre = nullptr);

    std::string Percorso() const { return percorso_; }
    bool Sovrascrivi() const;
    int Lingua() const;            // the language overwritten, from 1
    std::string NomeNuova() const; // the new language's name, as the project holds texts
    void ChangeLangImporta();

    QLabel* lblTitolo2 = nullptr;
    QLabel* lblFile = nullptr;
    QPushButton* cmdSfoglia = nullptr;
    QLabel* lblTitolo = nullptr;
    QRadioButton* optAggiungi = nullptr;
    QLineEdit* txtAggiungi = nullptr;
    QRadioButton* optSovrascrivi = nullptr;
    QComboBox* cmbLingue = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdAnnulla = nullptr;

private:
    void Ok();
    void Opzione();
    std::string percorso_;
    std::function<std::string()> sfoglia_;
};

}  // namespace parvela::text::ui
