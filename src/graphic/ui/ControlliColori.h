#pragma once
// The colour and font controls of the object dialogs (text input, menu editor): the fore and back
// swatches with their buttons, and the terminal font list. Colour displays only.
#include <cstdint>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace parvela::grafico::ui {

class ControlliColori {
public:
    explicit ControlliColori(QWidget* padre);

    // Label, swatch and button of the fore (0) or back (1) colour, for the dialog to place.
    QHBoxLayout* Riga(int i) const { return righe_[i]; }
    QPushButton* Pulsante(int i) const { return cmd_[i]; }
    QLabel* lblFont() const { return lblFont_; }
    QComboBox* cmbFont() const { return cmbFont_; }

    // Shows or hides every control; shown, the captions (908, 909) and both swatches are set.
    void Mostra(bool mostra, int32_t fore, int32_t back);
    void Dipingi(int i, int32_t colore);
    // The font entry a font number selects: entry 0 when out of the list.
    int VoceFont(int font) const;

private:
    QLabel* lbl_[2];
    QLabel* pic_[2];
    QPushButton* cmd_[2];
    QHBoxLayout* righe_[2];
    QLabel* lblFont_;
    QComboBox* cmbFont_;
};

}  // namespace parvela::grafico::ui
