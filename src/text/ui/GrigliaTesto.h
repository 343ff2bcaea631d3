#pragma once
// The character grid of the text page and text alarm editors: one painted widget over the editor
// core. Cells are 240 x 330 twips (16 x 22 pixels at 15 twips a pixel), as on the terminal's display.
#include <QHash>
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <vector>

#include "text/EditorTesto.h"

namespace parvela::text::ui {

class GrigliaTesto : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLarghezzaCella = 16, kAltezzaCella = 22, kMargineAlto = 1;

    explicit GrigliaTesto(EditorTesto& editor, QWidget* genitore = nullptr);

    // The cell under a point of the widget; 0 between or outside the cells.
    int CellaIn(QPoint punto) const;
    QRect RettangoloCella(int cella) const;
    // The zone rectangle: from 1 pixel left of and above the zone to 1 pixel right of and below it.
    QRect RettangoloZona() const;
    QSize sizeHint() const override;
    bool CursoreAcceso() const { return acceso_; }
    // The canvas colour of the editor (light or dark background setting); glyphs contrast with it.
    void ImpostaSfondo(const QColor& colore);
    // Repaints what the editor changed: the cells whose text changed, and the zone where it was
    // last painted and where it is now.
    void Aggiorna();
    // A key is being handled: the window brings itself up to date once, when the key is done.
    bool TastoInCorso() const { return tastoInCorso_; }
    // Called when a key is done (none: the grid alone is brought up to date); `caricamento`: the key
    // (Page Up, Page Down) loaded a page or alarm, which the rest of the program must follow.
    std::function<void(bool caricamento)> DopoTasto;

    // Right click, at that point of the screen: the window's menu and picker (none: nothing picked).
    std::function<void(QPoint)> TastoDestro;
    // Double click on a page cell when the variable editor is not there: the window says so.
    std::function<void()> EditorVariabileAssente;

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void focusInEvent(QFocusEvent*) override;
    void focusOutEvent(QFocusEvent*) override;

private:
    // The key to the editor; false when the grid does not take it.
    bool Tasto(const QKeyEvent& e);
    // One picture per character and kind, drawn once: painting the grid is then only copies.
    const QPixmap& Glifo(unsigned char codice, bool segnaposto);
    QHash<int, QPixmap> glifi_;
    // The cells as last drawn, so that a key press repaints only the cells it changed: the picture
    // of the whole grid and, per cell, the glyph key it holds (-1 blank, -2 not drawn yet).
    QRegion AggiornaSchermo();  // the cells it drew again
    QPixmap schermo_;
    QRect zonaDipinta_;  // the zone as the last paint drew it, with its margin
    // The picture matches the model since the last Aggiorna: the paint it asked for need not look
    // at every cell again.
    bool inPari_ = false;
    bool tastoInCorso_ = false;
    std::vector<int> disegnate_;
    std::vector<std::optional<std::string_view>> testi_;
    QColor sfondo_{0, 128, 0}, carattere_{192, 255, 192};
    EditorTesto& editor_;
    QTimer lampeggio_;
    bool acceso_ = true;
    int inizioTrascinamento_ = 0;
    bool trascinamento_ = false;
};

}  // namespace parvela::text::ui
