#pragma once
// The terminal colour picker: the 36 base colours, or all 256 palette entries, as swatches. Every
// colour button of the program opens it with ScegliColore.
#include <QDialog>
#include <array>
#include <cstdint>

#include "graphic/SceltaColori.h"

class QFrame;
class QLabel;
class QPushButton;

namespace parvela::grafico::ui {

class frmColori : public QDialog {
    Q_OBJECT
public:
    explicit frmColori(int32_t colore, QWidget* parent = nullptr);

    // ColoreSelezionato as the picker leaves it: the opening colour after Annulla (or Esc), the
    // selected one after OK or the close box.
    int32_t Colore() const { return annullato_ ? scelta_.Annulla() : scelta_.Ok(); }
    bool Annullato() const { return annullato_; }
    const SceltaColori& Scelta() const { return scelta_; }

    void reject() override;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void Mostra();

    SceltaColori scelta_;
    std::array<QPushButton*, NumeroSwatch> swatch_{};
    QFrame* selezione_;
    QFrame* anteprima_;
    QPushButton* ok_;
    QPushButton* annulla_;
    QPushButton* altri_;
    bool annullato_ = false;
    bool chiusura_ = false;
};

// The colour swatch of the colour buttons (fore and back) and how it is painted.
QLabel* NuovoCampione(QWidget* parent, const QString& nome);
void DipingiCampione(QLabel* campione, int32_t rgb);
QColor ColoreQt(int32_t rgb);

// Shows the picker modally on `colore` and gives back the colour chosen (the same colour when cancelled).
int32_t ScegliColore(QWidget* parent, int32_t colore);

}  // namespace parvela::grafico::ui
