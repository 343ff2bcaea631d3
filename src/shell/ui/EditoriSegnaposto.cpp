/*
 * Fills the editor registry with the descriptors the main window builds its editor windows from:
 * name, caption, role, displays, size, body and callable routines. Captions, sizes and bodies are
 * given as functions, so they are worked out when asked for, with the language, terminal and
 * document of that moment. MDIMain::Chiama finds a descriptor by name, opens its window and runs
 * the routine on the body; text editors use the same path to reach other windows.
 */
#include <QPainter>
#include <QWidget>
#include <algorithm>

#include "catalogue/ConfigurazioneTerminale.h"
#include "common/OffsetLingua.h"
#include "graphic/ui/FinestraGrafica.h"
#include "graphic/ui/frmAllarmiGraph.h"
#include "graphic/ui/frmProprieta.h"
#include "graphic/ui/frmToolWindow.h"
#include "project/ui/DocumentoQt.h"
#include "shell/ui/MDIMain.h"
#include "shell/ui/RegistroEditori.h"
#include "text/ui/FinestraTesto.h"
#include "text/ui/frmVariabiliPagina.h"

namespace parvela::shell::ui {
namespace {

// The length is passed along, so the text needs no terminating zero.
QString Testo(int n) { return QString::fromUtf8(TestoLingua(n).data(), TestoLingua(n).size()); }

// The body of a plain editor: the terminal's display drawn empty at its size, or a
// blank panel. The window's background colour arrives as the dynamic property "sfondo".
class CorpoSegnaposto : public QWidget {
public:
    CorpoSegnaposto(progetto::ui::DocumentoQt& documento, QSize d, bool superficie, bool testo)
        : documento_(documento), superficie_(superficie), testo_(testo) {
        if (superficie) setFixedSize(d);
        else setMinimumSize(d);
    }
    progetto::ui::DocumentoQt& Documento() { return documento_; }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!superficie_) return;
        QPainter p(this);
        const QColor sfondo = property("sfondo").value<QColor>();
        p.fillRect(rect(), sfondo.isValid() ? sfondo : testo_ ? QColor(40, 70, 40) : QColor(0, 0, 0));
        p.setPen(testo_ ? QColor(60, 110, 60) : QColor(40, 40, 40));
        const int passo = testo_ ? 8 : 16;
        for (int x = passo; x < width(); x += passo) p.drawLine(x, 0, x, height());
        for (int y = testo_ ? 12 : passo; y < height(); y += testo_ ? 12 : passo) p.drawLine(0, y, width(), y);
    }

private:
    progetto::ui::DocumentoQt& documento_;
    bool superficie_;
    bool testo_;
};

// A text editor asks another window by name through the main window it sits in; what nothing
// answers takes the main window's "not available" path.
std::optional<int> ChiamaDaCorpo(QWidget& corpo, std::string_view finestra, std::string_view routine, int argomento) {
    // window() climbs past the MDI sub-window to the top-level one. A body that stands outside a
    // main window gets an empty result, with no message.
    auto* m = qobject_cast<MDIMain*>(corpo.window());
    if (!m) return std::nullopt;
    return m->Chiama(finestra, routine, argomento);
}

// Takes 8 x 12 pixels for a character cell: 20 columns by 4 rows give 160 x 48. A terminal with no
// columns or rows set still gets one cell, never an empty size.
QSize Celle(const ConfigurazioneTerminale& c) { return {std::max(1, c.N_cols) * 8, std::max(1, c.N_rows) * 12}; }
// X_max and Y_max are the last coordinates, hence the + 1: 319 and 239 give 320 x 240. With both
// at 0 the lower limits apply and the size is 64 x 32.
QSize Pixel(const ConfigurazioneTerminale& c) { return {std::max(64, c.X_max + 1), std::max(32, c.Y_max + 1)}; }

}  // namespace

void RegistraEditoriSegnaposto(RegistroEditori& r) {
    // The body is made without a parent; FinestraEditor takes it over through setWidget.
    auto pannello = [](progetto::ui::DocumentoQt& d, QSize dim) -> QWidget* {
        return new CorpoSegnaposto(d, dim, false, false);
    };
    // The returned function outlives this call, so it must hold w and h by value; it ignores the
    // terminal.
    auto fisso = [](int w, int h) { return [w, h](const ConfigurazioneTerminale&) { return QSize(w, h); }; };
    auto display = [](const QString& lingua) { return "Display: " + lingua; };
    auto allarmi = [](const QString& lingua) { return Testo(171) + ": " + lingua; };
    // Keeps the number rather than the text, so the caption is looked up at each call and follows
    // a change of interface language. The name of the project language is not used here.
    auto titolo = [](int n) { return [n](const QString&) { return Testo(n); }; };
    const QStringList entrambi{"TEXT", "GRAPHIC"};

    // Pages and alarms share the same text factories, told apart by the flag: false for pages,
    // true for alarms. Body and routines of one entry must be given the same value, since the
    // routines run on that body.
    r.Registra({"frmDisplayText", display, RuoloEditore::Pagine, {"TEXT"}, false, Celle,
                text::ui::CorpoEditorTesto(false, ChiamaDaCorpo), text::ui::RoutineEditorTesto(false)});
    r.Registra({"frmAllarmiText", allarmi, RuoloEditore::Allarmi, {"TEXT"}, false, Celle,
                text::ui::CorpoEditorTesto(true, ChiamaDaCorpo), text::ui::RoutineEditorTesto(true)});
    r.Registra({"frmDisplayGraph", display, RuoloEditore::Pagine, {"GRAPHIC"}, true, Pixel,
                grafico::ui::CorpoEditorGrafico(), grafico::ui::RoutineEditorGrafico()});
    r.Registra({"frmAllarmiGraph", allarmi, RuoloEditore::Allarmi, {"GRAPHIC"}, true, Pixel,
                grafico::ui::CorpoEditorAllarmi(), grafico::ui::RoutineEditorAllarmi()});
    // With an empty routine table, a call to a routine of this window is reported as missing
    // before the window would be opened.
    r.Registra({"frmPulsanti", titolo(200), RuoloEditore::Pannello, entrambi, false, fisso(220, 160), pannello, {}});
    r.Registra({"frmVariabiliPagina", titolo(191), RuoloEditore::Pannello, entrambi, false, fisso(700, 175), text::ui::CorpoVariabiliPagina(), {}});
    r.Registra({"frmMacroPagina", titolo(189), RuoloEditore::Pannello, entrambi, false, fisso(300, 120), pannello, {}});
    r.Registra({"frmToolWindow", titolo(283), RuoloEditore::Pannello, {"GRAPHIC"}, false, fisso(160, 330),
                [](progetto::ui::DocumentoQt&, QSize) -> QWidget* { return new grafico::ui::frmToolWindow; }, {}});
    // Unlike the tool window above, this panel is given the document; neither of them uses the
    // size passed in.
    r.Registra({"frmProprieta", titolo(284), RuoloEditore::Pannello, {"GRAPHIC"}, false, fisso(230, 330),
                [](progetto::ui::DocumentoQt& d, QSize) -> QWidget* { return new grafico::ui::frmProprieta(d); }, {}});
}

}  // namespace parvela::shell::ui
