#pragma once
// The tool palette of the graphic editors: the 24 tools, the zoom, the text size, the touch-key shape,
// the ink and reverse swatches, the grid option and the pointer's coordinates. It writes the shared
// palette values (StrumentiGrafici) and follows them.
#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;

namespace parvela::grafico::ui {

class frmToolWindow : public QWidget {
public:
    explicit frmToolWindow(QWidget* genitore = nullptr);
    ~frmToolWindow() override;

    // Buttons enabled and pressed as the shared values say.
    void Aggiorna();

private:
    int chiave_ = 0;
    QButtonGroup* strumenti_ = nullptr;
    QComboBox* zoom_ = nullptr;
    QComboBox* dimensione_ = nullptr;
    QComboBox* forma_ = nullptr;
    QCheckBox* griglia_ = nullptr;
    QLabel* attivo_ = nullptr;
    QLabel* coordinate_[4] = {};
};

}  // namespace parvela::grafico::ui
