#pragma once
#include <QDialog>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace parvela::shell::ui {

// Edits one path: the outside text editor (mode 1), the outside image editor (mode 2) or the
// project's instruction-list file (mode 0).
class frmEditorAscii : public QDialog {
    Q_OBJECT
public:
    // `lista`: the project's instruction-list path, which mode 0 edits (inside the project's edit
    // that asks for it).
    frmEditorAscii(int modo, std::string& lista, QWidget* parent = nullptr);
    QLabel* lblEditor;
    QLineEdit* txtEditor;
    QPushButton* cmdSfoglia;
    QPushButton* cmdDefault;
    QPushButton* cmdAnnulla;
    QPushButton* cmdOk;

protected:
    void reject() override;
    void showEvent(QShowEvent* e) override;

private:
    std::string& Percorso();
    std::string Mostrato(const std::string& percorso) const;
    void Sfoglia();
    void Default();
    void Ok();

    int modo_;
    std::string& lista_;
    std::string salvatoTesto_, salvatoImmagini_, salvatoLista_;
};

}  // namespace parvela::shell::ui
