#pragma once
#include <QDialog>

#include "ladder/GestioneMovt.h"

class QLabel;
class QTableWidget;
class QWidget;

namespace parvela::ladder::ui {

// The MOVT tables window (modal): tables on the left, the shown table's values on the right.
class frmTabelleMOVT : public QDialog {
    Q_OBJECT
public:
    frmTabelleMOVT(std::vector<TabellaMOVT>& tabelle, QWidget* padre = nullptr);
    GestioneMovt& Modello() { return m_; }
    bool modificato = false;

private:
    void Mostra();
    GestioneMovt m_;
    std::vector<TabellaMOVT>& t_;
    QTableWidget* tabelle_;
    QTableWidget* valori_;
    QLabel* lblTabella_;
    QLabel* lblValori_;
    QWidget* parteValori_;
    bool riempiendo_ = false;
};

}  // namespace parvela::ladder::ui
