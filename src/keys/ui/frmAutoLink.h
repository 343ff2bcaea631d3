#pragma once
// The automatic page-link dialog: a range of pages, the next-page and previous-page keys and whether
// the ring closes; Esegui writes the links (or removes them) and the dialog stays open for another range.
#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "keys/CollegamentoPagina.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace parvela::tasti::ui {

class frmAutoLink : public QDialog {
    Q_OBJECT
public:
    // Applies an accepted request to the project as one edit; false when the project may not be edited now.
    using Esecuzione = std::function<bool(const RichiestaCollegamento&)>;

    // `progetto`: the open project, read for its pages and to check a request; `tasti`: the keys that
    // may carry macros; `crea`: false removes links.
    frmAutoLink(const progetto::ModelloProgetto& progetto, const std::vector<std::string>& tasti, bool crea,
                Esecuzione esegui, QWidget* padre = nullptr);

    void ChangeLangAutoLink();
    RichiestaCollegamento Richiesta() const;

    QLabel* lblTitolo = nullptr;
    QLabel* lblPaginaIni = nullptr;
    QLabel* lblPaginaFin = nullptr;
    QLabel* lblIncPage = nullptr;
    QLabel* lblDecPage = nullptr;
    QLabel* lblCloseLink = nullptr;
    QComboBox* cmbPaginaIni = nullptr;
    QComboBox* cmbPaginaFin = nullptr;
    QComboBox* cmbIncPage = nullptr;
    QComboBox* cmbDecPage = nullptr;
    QComboBox* cmbCloseLink = nullptr;
    QPushButton* cmdEsegui = nullptr;
    QPushButton* cmdChiudi = nullptr;

private:
    void Esegui();

    const progetto::ModelloProgetto& progetto_;
    std::vector<std::string> tasti_;
    bool crea_;
    Esecuzione esegui_;
};

}  // namespace parvela::tasti::ui
