#pragma once
#include <QDialog>

#include "compile/build/DimensioniMemoria.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace parvela::compile::ui {

// How much of the program area and the page area the built images take.
class frmDimensioni : public QDialog {
    Q_OBJECT
public:
    explicit frmDimensioni(const FigureDimensioni& figure, QWidget* parent = nullptr);

    void IniDimensioni();
    void ChangeLangDimension();

    QLabel* lblProg;
    QLabel* lblDimProg;
    QLabel* lbludm1;
    QLabel* Label1;
    QProgressBar* PBarProg;
    QLabel* lblPercProg;
    QLabel* imgAttentionProg;
    QLabel* lblPage;
    QLabel* lblDimPage;
    QLabel* lbludm2;
    QLabel* Label2;
    QProgressBar* PBarPage;
    QLabel* lblPercPage;
    QLabel* imgAttentionPage;
    QLabel* lblOltre;  // the areas past their limit, by how much; hidden when none is
    QPushButton* cmdChiudi;

protected:
    void showEvent(QShowEvent* e) override;

private:
    FigureDimensioni figure_;
};

// The memory-use check of the images built for `terminale`, with its window, modal.
bool MostraDimensioni(QWidget* parent, const catalogo::StatoTerminale& terminale);

}  // namespace parvela::compile::ui
