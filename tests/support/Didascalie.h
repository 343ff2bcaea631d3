#pragma once
// The captions a user reads on a window, checked against the string table in the interface language:
// window titles, labels, buttons, check and radio boxes, group boxes, tabs, column and row headers,
// tooltips, menu items and toolbar tips. A caption that is no text of the table in that language is
// listed with where it stands, so a failure names every offender at once.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QStringList>
#include <QTabBar>
#include <QToolBar>
#include <QWidget>
#include <set>

#include "common/OffsetLingua.h"
#include "common/TabellaStringhe.h"

namespace parvela::test {

// A caption as the table holds it: no accelerator mark, no trailing colon, dots or spaces.
inline QString DidascaliaPulita(QString t) {
    t.replace("&&", "\x01");
    t.remove('&');
    t.replace("\x01", "&");
    for (t = t.trimmed(); t.endsWith(':') || t.endsWith('.') || t.endsWith(QChar(0x2026)); t = t.trimmed()) t.chop(1);
    return t;
}

// Texts that read the same in every language and so need no number.
inline bool StessaInOgniLingua(const QString& t) {
    static const QRegularExpression stessi(
        "^("
        "COM \\d+|COM \\d+  \\(.*\\)|"             // port names, with the device each maps to
        "[-+]?[\\d.,]+( ?(msec|ms|s|%|byte|bytes|Kb|bps|x|px))?|"  // numbers and their units
        "[\\d\\s/:.x-]+|"                        // dates, versions, sizes
        "Standard|Vestrel|Domo|Modem|Baud Rate Online|Baud Rate HOR_620|"  // protocol and maker names
        "Model=.*|mnuP|"                         // the model name panel; the recent-file slot
        "[A-Z]{1,3}_?\\d*|"                      // operand and model short names (INP, QO_670, F1)
        "[^\\p{L}]*|"                            // marks and symbols with no letter: -| |-, <<, >>
        "Parvela.*|Parvela by Vestrel|"          // the program's own name
        "Menu|MENU|START|Led|LED|Id|Min|Max|"    // the terminal's keys and lamps; "Menu", "Id", "Min", "Max" in every language
        "Par\\.\\d|sec / 100|msec\\. \\(Min=\\d+ ; Max=\\d+\\)|HEX +DEC|DEC|"  // units and their ranges
        "ONLINE OFF|"                            // the link state as the terminal's own display names it
        "Timer|Reset|"                           // the timer and its reset input: one word in every language
        "INIBIT|OMR_HEX|SCALE|"                  // variable attributes, as the project file writes them
        "DATA|FLAG|INPUT|OUTPUT|TIMER|COUNTER|BLINK|SYS|ADC|"  // operand areas, as operands are written
        "RS ?232|RS ?485|RS ?422|CAN|USB|TCP/IP|ASCII|PLC|EEPROM|MOVT|CRC|HEX|BCD|ON|OFF|OK|"  // standards
        "BYTE|WORD|Baud|Bits|Stop|Com \\d+|"      // serial and memory units
        "WR = 06|DAC|ENA PWM|Polar AD|Time PID = .*|"  // terminal functions named by their codes
        "Var"                                    // "Var." before a table text: the variable editor's short form
        ")$");
    return stessi.match(t).hasMatch();
}

// The table's texts in the interface language now set, cleaned as captions are.
inline std::set<QString> TestiTabellaInLingua() {
    const int base = comune::OffsetLingua();
    std::set<QString> tabella;
    for (int n : comune::NumeriTabella())
        if (n >= base && n < base + 10000) {
            const std::string_view t = comune::TestoTabella(n);
            tabella.insert(DidascaliaPulita(QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()))));
        }
    return tabella;
}

class ControlloDidascalie {
public:
    // `esenti`: object names whose text is the user's data or a value, not a caption.
    explicit ControlloDidascalie(QStringList esenti = {}) : tabella_(TestiTabellaInLingua()), esenti_(std::move(esenti)) {}

    void Guarda(const QString& dove, const QString& testo) {
        if (!Accettata(DidascaliaPulita(testo))) fuori_ << dove + " \"" + testo + "\"";
    }

    // A table text; a name the same in every language; a table text followed by its key in brackets
    // ("Save [F5]") or by a base or unit in parentheses ("Min. (DEC)"); or a caption built of such
    // parts and values ("Display: Linea 1", "BYTE - Read"),
    // led by a table text or by a name the same in every language; or two table texts side by side
    // ("External Variable"), the first of them may be a name the same in every language ("Var. External").
    bool Accettata(const QString& t) const {
        if (t.isEmpty() || tabella_.count(t) || StessaInOgniLingua(t)) return true;
        static const QRegularExpression tasto("^(.*\\S)\\s*\\[[^\\]]*\\]$");
        if (const auto m = tasto.match(t); m.hasMatch()) return Accettata(DidascaliaPulita(m.captured(1)));
        static const QRegularExpression base("^(.*\\S)\\s*\\(([^)]*)\\)$");
        if (const auto m = base.match(t); m.hasMatch() && StessaInOgniLingua(m.captured(2)))
            return Accettata(DidascaliaPulita(m.captured(1)));
        if (const int i = t.lastIndexOf(' '); i > 0 && StessaInOgniLingua(t.mid(i + 1)) &&
                                               tabella_.count(DidascaliaPulita(t.left(i))))
            return true;
        for (int i = t.indexOf(' '); i > 0; i = t.indexOf(' ', i + 1)) {
            const QString sinistra = DidascaliaPulita(t.left(i)), destra = DidascaliaPulita(t.mid(i + 1));
            if ((tabella_.count(sinistra) || StessaInOgniLingua(sinistra)) && tabella_.count(destra)) return true;
        }
        for (const QString& sep : {QStringLiteral(": "), QStringLiteral(" - ")})
            if (const int i = t.indexOf(sep); i > 0) {
                const QString sinistra = DidascaliaPulita(t.left(i));
                if (tabella_.count(sinistra)) return true;
                if (StessaInOgniLingua(sinistra)) return Accettata(DidascaliaPulita(t.mid(i + sep.size())));
            }
        return false;
    }

    void Azioni(const QString& dove, const QList<QAction*>& azioni, bool tip) {
        for (QAction* a : azioni) {
            if (a->isSeparator() || !a->isVisible()) continue;
            const QString nome = dove + "/" + (a->objectName().isEmpty() ? a->text() : a->objectName());
            Guarda(nome, a->text());
            if (tip && a->toolTip() != a->text() && DidascaliaPulita(a->toolTip()) != DidascaliaPulita(a->text()))
                Guarda(nome + " tip", a->toolTip());
            if (a->menu()) Azioni(nome, a->menu()->actions(), false);
        }
    }

    // Every caption of a window and of the widgets it shows.
    void Finestra(QWidget* w) {
        // Qt's stock dialogs are captioned by Qt's own translations.
        for (const char* stock : {"QPrintDialog", "QFileDialog", "QColorDialog", "QFontDialog", "QPageSetupDialog"})
            if (w->inherits(stock)) return;
        const QString chi = w->objectName().isEmpty() ? QString(w->metaObject()->className()) : w->objectName();
        Guarda(chi + " title", w->windowTitle());
        Figli(chi, w);
    }

    QStringList Fuori() const { return fuori_; }

private:
    bool Esente(const QObject* o) const { return !o->objectName().isEmpty() && esenti_.contains(o->objectName()); }

    void Figli(const QString& chi, QWidget* radice) {
        for (QWidget* c : radice->findChildren<QWidget*>()) {
            if (!c->isVisibleTo(radice) && !qobject_cast<QMenu*>(c)) continue;
            if (Esente(c) || (c->parentWidget() && Esente(c->parentWidget()))) continue;
            const QString dove = chi + "/" + (c->objectName().isEmpty() ? c->metaObject()->className() : c->objectName());
            if (!c->toolTip().isEmpty()) Guarda(dove + " tip", c->toolTip());
            if (auto* l = qobject_cast<QLabel*>(c)) {
                if (l->pixmap().isNull()) Guarda(dove, l->text());
            } else if (auto* b = qobject_cast<QAbstractButton*>(c)) {
                Guarda(dove, b->text());
            } else if (auto* g = qobject_cast<QGroupBox*>(c)) {
                Guarda(dove, g->title());
            } else if (auto* t = qobject_cast<QTabBar*>(c)) {
                for (int i = 0; i < t->count(); ++i) Guarda(dove + " tab", t->tabText(i));
            } else if (auto* h = qobject_cast<QHeaderView*>(c)) {
                if (h->model())
                    for (int i = 0; i < h->count() && i < 64; ++i)
                        if (!h->isSectionHidden(i))
                            Guarda(dove + " header", h->model()->headerData(i, h->orientation()).toString());
            } else if (auto* m = qobject_cast<QMenuBar*>(c)) {
                Azioni(dove, m->actions(), false);
            } else if (auto* m = qobject_cast<QMenu*>(c)) {
                // An editor frame's system menu (Restore, Move, Size...) is Qt's own.
                if (qobject_cast<QMdiSubWindow*>(m->parentWidget())) continue;
                if (!m->parentWidget() || (!qobject_cast<QMenu*>(m->parentWidget()) && !qobject_cast<QMenuBar*>(m->parentWidget())))
                    Azioni(dove, m->actions(), false);
            } else if (auto* b = qobject_cast<QToolBar*>(c)) {
                Azioni(dove, b->actions(), true);
            }
        }
    }

    std::set<QString> tabella_;
    QStringList esenti_;
    QStringList fuori_;
};

}  // namespace parvela::test
