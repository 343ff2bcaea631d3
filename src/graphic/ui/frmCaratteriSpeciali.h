#pragma once
// The special-character picker (frmSpeciali) and its Cyrillic twin (frmCirillico): a grid of every
// offered character; a click delivers the character at once and the picker stays open.
#include <QDialog>
#include <functional>
#include <map>

#include "graphic/CaratteriSpeciali.h"

class QFrame;
class QLabel;
class QPushButton;

namespace parvela::grafico::ui {

class frmCaratteriSpeciali : public QDialog {
public:
    // `consegna` receives each picked code.
    frmCaratteriSpeciali(bool cirillico, bool displayColori, std::function<void(int)> consegna,
                         QWidget* genitore = nullptr);
    ~frmCaratteriSpeciali() override;

    // The cell of a code; nullptr when the grid has none.
    QLabel* Cella(int codice) const;
    // A click on the cell of `codice`: what the picker does with a pick.
    void Scegli(int codice);
    // The preview of a cell under the mouse.
    void Anteprima(int codice);

    QFrame* frmZoom = nullptr;
    QLabel* imgZoom = nullptr;
    QLabel* lblZoom = nullptr;
    QPushButton* cmdChiudi = nullptr;
    // The opener's string number in the caption, set again with the interface language; -1 when the
    // opener gave its text.
    int testoTitolo = -1;

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool cirillico_;
    std::function<void(int)> consegna_;
    std::map<int, QLabel*> celle_;
    std::map<QObject*, CellaPicker> perCella_;
};

// Opens the picker of the project's character set (the Cyrillic one when `setCaratteri` is not 0),
// closing one already open; the caption is string 367, " - " and `testo`. Modeless; picks go to
// `consegna`. Returns the picker shown.
frmCaratteriSpeciali* ApriCaratteriSpeciali(QWidget* genitore, const std::string& setCaratteri, bool displayColori,
                                            const QString& testo, std::function<void(int)> consegna);
// The same with the opener's string number `testo`: the caption follows the interface language.
frmCaratteriSpeciali* ApriCaratteriSpeciali(QWidget* genitore, const std::string& setCaratteri, bool displayColori,
                                            int testo, std::function<void(int)> consegna);
// The picker open now, if any.
frmCaratteriSpeciali* PickerAperto();

}  // namespace parvela::grafico::ui
