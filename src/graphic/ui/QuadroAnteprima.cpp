/*
 * Draws the glyphs last given to Imposta into an off-screen image of the widget's size, then
 * copies that image to the screen at each paint.
 */
#include "graphic/ui/QuadroAnteprima.h"

#include <QPainter>

#include "graphic/draw/AnteprimaGlifi.h"

namespace parvela::grafico::ui {

QuadroAnteprima::QuadroAnteprima(QWidget* parent) : QWidget(parent) {
    setObjectName("picCirillico");
    setFixedHeight(17);
}

void QuadroAnteprima::Imposta(std::vector<Glifo> g) {
    glifi_ = std::move(g);
    update();
}

void QuadroAnteprima::paintEvent(QPaintEvent*) {
    // At least 1 by 1, so a widget without width still has an image.
    PittoreImmagine p(std::max(1, width()), std::max(1, height()));
    DisegnaAnteprimaGlifi(p, glifi_);
    QPainter(this).drawImage(0, 0, p.Immagine());
}

}  // namespace parvela::grafico::ui
