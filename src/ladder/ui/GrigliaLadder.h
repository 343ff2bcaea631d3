#pragma once
#include <QWidget>
#include <functional>

#include "ladder/EditorLadder.h"
#include "ladder/MonitorLadder.h"
#include "ladder/StatoLadder.h"
#include "ladder/draw/DisegnoCella.h"

namespace parvela::ladder::ui {

// The grid of one network: a single widget that paints the visible cells from the editor state
// (cell numbering, origin, cursor, selection) instead of one control per cell.
class GrigliaLadder : public QWidget {
    Q_OBJECT
public:
    // Cell size and row gap in pixels (the design's 1395 x 870 twips cells, 45-twip gap).
    static constexpr int kLarghezza = draw::kLarghezzaCella, kAltezza = draw::kAltezzaCella, kSpazio = 3, kMargine = 15, kAlto = 6;
    // Room kept under the rows for the end-of-network strip.
    static constexpr int kFine = 24;

    // `documento`: the project whose ladder state's symbols and instruction table the cells show, laid
    // out by its terminal.
    GrigliaLadder(EditorLadder& editor, const progetto::DocumentoProgetto& documento, QWidget* parent = nullptr);

    // Rows and columns that fit the present size.
    int Righe() const;
    int Colonne() const;
    // Top-left corner of window cell (r, c).
    QPoint Angolo(int r, int c) const { return {kMargine + c * kLarghezza, kAlto + r * (kAltezza + kSpazio)}; }
    // The network cell under a point, false outside the shown cells.
    bool CellaInPunto(QPoint p, int32_t& x, int32_t& y) const;

    bool griglia = true;  // grid dots
    // On line: what the monitor found for the element at (x, y); none draws it for editing.
    std::function<const EsitoOnline*(int32_t x, int32_t y)> online;
    std::function<void(QKeyEvent*)> tasto;

signals:
    void dimensioniCambiate();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void resizeEvent(QResizeEvent*) override { emit dimensioniCambiate(); }
    bool focusNextPrevChild(bool) override { return false; }  // arrows and Tab stay in the grid

private:
    void DisegnaCella(QPainter& p, const CComponente& c, QRect r) const;
    EditorLadder& e_;
    const progetto::DocumentoProgetto& documento_;
    const StatoLadder& stato_;
};

}  // namespace parvela::ladder::ui
