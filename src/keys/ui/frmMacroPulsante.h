#pragma once
// "Macro & Link": the press and release macros of one physical key of the current page, and its LED
// on that page. The dialog edits a copy of the key; OK writes it back through the document in one
// edit, Annulla leaves the project as it was. While it is open the panel and the page grid show the
// LED as the dialog holds it (LedInProva).
#include <QDialog>
#include <QPixmap>
#include <array>
#include <functional>
#include <optional>
#include <string_view>

#include "keys/MacroPulsante.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace parvela::progetto::ui {
class DocumentoQt;
class GruppoMacro;
}

namespace parvela::tasti::ui {

class frmMacroPulsante : public QDialog {
    Q_OBJECT
public:
    frmMacroPulsante(progetto::ui::DocumentoQt& documento, TastoInModifica tasto, QPixmap figuraTasto,
                     QWidget* parent = nullptr);
    ~frmMacroPulsante() override;

    const TastoInModifica& Tasto() const { return t_; }
    // Redraws the views that show the LEDs of the page (the panel, the grid); called at once.
    void ImpostaMostraLed(std::function<void()> m);

    void ChangeLangMacroText();

private:
    void CaricaPulsante();
    void MettiInProva();
    void Impostazioni(int g);
    void Conferma();

    progetto::ui::DocumentoQt& documento_;
    TastoInModifica t_;
    std::function<void()> mostraLed_;
    PianoPulsanti piano_;
    bool inCaricamento_ = false;

    std::array<progetto::ui::GruppoMacro*, 2> gruppo_{};
    QLabel* imgPulsante_ = nullptr;
    QLabel* imgLed_ = nullptr;
    QCheckBox* chkLed_ = nullptr;
    QPushButton* cmdMacro_ = nullptr;
    QPushButton* cmdAnnulla_ = nullptr;
};

// Opens the dialog on key `tasto` of the current page, modally: refused with 285/286 when the key
// may not carry macros, with a message when the project has no such key or no macro section.
// Returns true when the dialog was shown. `mostraLed` redraws the views of the page's LEDs.
bool MostraMacroPulsante(QWidget* parent, progetto::ui::DocumentoQt& documento, int tasto, QPixmap figuraTasto = {},
                         std::function<void()> mostraLed = {});

}  // namespace parvela::tasti::ui
