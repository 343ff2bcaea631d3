#pragma once
// The one canvas of the graphic editors (page and alarm): it shows the host's picture and draws over
// it the rubber band, the band selection's markers and the selected object's handles, and hands the
// mouse and keys to the host, in canvas pixels.
#include <QPen>
#include <QPointF>
#include <QWidget>
#include <functional>
#include <utility>
#include <vector>

#include "project/Progetto.h"

class QPainter;

namespace parvela::grafico {
class InterazioneGrafica;
struct ContestoEditor;
}  // namespace parvela::grafico

namespace parvela::grafico::ui {

// What the canvas draws over the picture; empty draws nothing.
struct SopraTela {
    int zoom = 1;
    // The rubber band of a tool (`ShBase`, `Line1`) from `inizio` to `fine`; none while inizio.x < 0.
    // A creation's band covers exactly the pixels from `inizio` up to `fine`, its border `zoom` wide
    // inside; the select tool's band covers the pixels of both corners (`RegolaDimensioneShape`).
    int strumento = 0;
    QPointF inizio{-1, -1}, fine{-1, -1};
    QPen penna;
    // The objects of the band selection: eight red markers each (`picSel`).
    std::vector<const progetto::FunzioneGrafica*> marcati;
    // The selected object's handles (`picHandle`); black where `attiva` says the handle resizes.
    const progetto::FunzioneGrafica* selezionato = nullptr;
    std::function<bool(int maniglia)> attiva;
};

// The pen of a selection band, and of every band of the alarm editor: light green on colour displays,
// black on monochrome ones, `zoom` pixels wide.
QPen PennaBanda(bool colori, int zoom, bool punteggiata);
// What the canvas shows at `zoom` with the band of `strumento` from `inizio` to `fine` (none while
// inizio.x < 0), before the markers and the handles are added.
SopraTela SopraConBanda(int zoom, int strumento, QPointF inizio, QPointF fine, const QPen& penna);

// The corners of the band under way as the canvas draws it: a creation's band as it will be created
// (`BandaCreazione`: both corners' pixels, a circle around its centre), the select band and the line
// from the press to the pointer. (-1, -1) while no band runs.
std::pair<QPointF, QPointF> AngoliBanda(const InterazioneGrafica& i, const ContestoEditor& c);

// Draws `s` with one rule for both editors: markers and handles sit where the page editor puts them.
void DisegnaSopraTela(QPainter& p, const SopraTela& s);

// The editor behind the canvas.
class OspiteTela {
public:
    virtual ~OspiteTela() = default;
    virtual void Premi(Qt::MouseButton b, QPointF pos) = 0;
    virtual void Muovi(Qt::MouseButtons b, QPointF pos) = 0;
    virtual void Rilascia(Qt::MouseButton b, QPointF pos) = 0;
    virtual void DoppioClicTela(QPointF pos) = 0;
    virtual void Tasto(int tasto) = 0;
    // The picture and what only this editor shows beside it (the HO_610 strip).
    virtual void DipingiContenuto(QPainter& p) = 0;
    virtual SopraTela Sopra() const = 0;
};

class TelaGrafica : public QWidget {
public:
    explicit TelaGrafica(OspiteTela& ospite, QWidget* genitore = nullptr);
    // The canvas `picDisplay` laid over the whole of the editor window.
    static TelaGrafica* Metti(QWidget& finestra, OspiteTela& ospite);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    OspiteTela& ospite_;
};

}  // namespace parvela::grafico::ui
