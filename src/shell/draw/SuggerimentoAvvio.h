#pragma once
#include <QFont>
#include <QRect>
#include <QString>
#include <QStringList>

class QPainter;

namespace parvela::shell {

// What the empty main window says to do first: a title, the ways to start and the recent projects
// under their own heading. An empty title says nothing.
struct SuggerimentoAvvio {
    QString titolo;
    QStringList righe;
    QString intestazioneRecenti;
    QStringList recenti;

    bool Vuoto() const { return titolo.isEmpty(); }
    bool operator==(const SuggerimentoAvvio&) const = default;
};

// Where the hint lies in an area of the background, centred, drawn with `base` as its font; an
// area too small for it keeps its top-left corner in view. Empty for an empty hint.
QRect RettangoloSuggerimento(const QRect& area, const QFont& base, const SuggerimentoAvvio& s);

// Draws the hint on the background with the painter's font as its base.
void DisegnaSuggerimento(QPainter& p, const QRect& area, const SuggerimentoAvvio& s);

}  // namespace parvela::shell
