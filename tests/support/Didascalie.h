#pragma once
// The captions a user reads on a window, checked against the string table in the interface language:
// window titles, labels, buttons, check and radio boxes, group boxes, tabs, column and row headers,
// tooltips, menu items and toolbar tips. A caption that is no text of the table in that language is
// listed with where it stands, so a failure names every offender at once. Each caption drawn in the
// window is also measured against the room it is drawn in: one drawn cut is listed with its width and
// its room.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOption>
#include <QStringList>
#include <QTabBar>
#include <QTableView>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>
#include <QtMath>
#include <algorithm>
#include <cmath>
#include <optional>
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
        "Macro|"                                 // the print selection's key macros, one word in every language
        "Par\\.\\d|sec / 100|msec\\. \\(Min=\\d+ ; Max=\\d+\\)|HEX +DEC|DEC|"  // units and their ranges
        "ONLINE OFF|"                            // the link state as the terminal's own display names it
        "Timer|Reset|"                           // the timer and its reset input: one word in every language
        "INIBIT|OMR_HEX|SCALE|INDEX|"            // variable attributes, as the project file writes them and the editor shows them
        "DATA|FLAG|INPUT|OUTPUT|TIMER|COUNTER|BLINK|SYS|ADC|"  // operand areas, as operands are written
        "RS ?232|RS ?485|RS ?422|CAN|USB|TCP/IP|ASCII|PLC|EEPROM|MOVT|CRC|HEX|BCD|ON|OFF|OK|"  // standards
        "BYTE|Byte|WORD|Baud|Bits|Stop|Com \\d+|"  // serial and memory units
        "WR = 06|DAC|ENA PWM|Polar AD|Time PID = .*|"  // terminal functions named by their codes
        "Bit = [01]|"                            // the picture list's bit states
        "Bit Index|Num\\. Ref|1/10 sec|PLC Addr|Update Time|Data Number|"  // the variable editor's fixed captions
        "ON = F\\d+ / OFF = F\\d+|"              // a segment macro's key codes
        ".|"                                     // one character: a glyph the special-character picker offers
        "Auto Link|"                             // the page-link dialog, named as its menu item
        "Display: .+|Slide|Reverse|Sx|Alto|"     // the graphic editor's caption; palette and key-face design texts
        "File|Debug|Online|Help|Info|"           // the ladder window's own menus
        "Debug \\[ CTRL \\+ D \\]|OnLine \\[ F2 \\]|"  // and the hints of its debugger and on-line buttons
        "VAR / KEY|IdC|IdF|Ladder|"              // the cross references' own column and tab names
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

// The room a caption needs and the room it is drawn in, in the widget's own font and style. Qt draws a
// text clipped to the rectangle it lays it out in, so a text larger than its room shows cut.
struct Spazio {
    QSize serve, posto;
    bool Basta() const { return serve.width() <= posto.width() && serve.height() <= posto.height(); }
};

// The room a glyph run needs along one side for its ink to be drawn whole: Qt places the text's box
// (`scatola` long) by the alignment and clips it to the room, and the ink runs from `da` to `a` within
// the box.
inline qreal EstensioneInchiostro(qreal scatola, qreal da, qreal a, bool centro, bool fine) {
    if (centro) return std::max({a - da, scatola - 2 * da, 2 * a - scatola});
    if (fine) return std::max(a - da, scatola - da);
    return a;
}

// The room a caption needs, in the widget's font. Across: its advance, as Qt lays it out; a single
// character by its ink, as its advance is mostly its bearings (a glyph of the special-character picker
// is whole in its cell). Down: a one-line text by its glyphs' ink, so an arrow or a cross in a small
// button is whole though its line's box is taller; text of several lines by its lines' boxes.
inline QSize LatiTesto(const QFont& font, QString testo, int segni, Qt::Alignment allineo) {
    const QFontMetricsF fm(font);
    const QSizeF scatola = fm.size(segni, testo);
    if (testo.contains('\n')) return {qCeil(scatola.width()), qCeil(scatola.height())};
    if (segni & Qt::TextShowMnemonic) testo.replace("&&", "\x01").remove('&').replace("\x01", "&");
    const QRectF inchiostro = fm.tightBoundingRect(testo);
    const qreal su = fm.ascent() + inchiostro.top(), giu = fm.ascent() + inchiostro.bottom();
    const qreal alto = EstensioneInchiostro(fm.height(), su, giu, (allineo & Qt::AlignVCenter) != 0,
                                            (allineo & Qt::AlignBottom) != 0);
    const qreal largo = testo.size() == 1 ? EstensioneInchiostro(fm.horizontalAdvance(testo), inchiostro.left(),
                                                                 inchiostro.right(), (allineo & Qt::AlignHCenter) != 0,
                                                                 (allineo & Qt::AlignRight) != 0)
                                          : std::ceil(scatola.width());
    // Half a pixel of an edge's shading is no cut.
    return {qRound(largo), qRound(alto)};
}

namespace misura {
// Qt's own measures, protected in their classes: a member pointer named through a derived class
// reaches them on any object of the base.
struct Pulsante : QPushButton { using QPushButton::initStyleOption; };
struct Casella : QCheckBox { using QCheckBox::initStyleOption; };
struct Radio : QRadioButton { using QRadioButton::initStyleOption; };
struct Attrezzo : QToolButton { using QToolButton::initStyleOption; };
struct Gruppo : QGroupBox { using QGroupBox::initStyleOption; };
struct Schede : QTabBar { using QTabBar::initStyleOption; };
struct Intestazione : QHeaderView { using QHeaderView::sectionSizeFromContents; };
}  // namespace misura

// A label's text in the rectangle QLabel draws it in: the contents less the margin and the indent.
// Rich text by the label's own measure of it.
inline std::optional<Spazio> SpazioEtichetta(const QLabel& l) {
    if (!l.pixmap().isNull() || l.movie() || l.text().trimmed().isEmpty()) return std::nullopt;
    if (l.textFormat() == Qt::RichText || (l.textFormat() == Qt::AutoText && Qt::mightBeRichText(l.text())))
        return Spazio{l.wordWrap() ? QSize(l.width(), l.heightForWidth(l.width())) : l.sizeHint(), l.size()};
    QRect r = l.contentsRect().adjusted(l.margin(), l.margin(), -l.margin(), -l.margin());
    const Qt::Alignment allineo = QStyle::visualAlignment(l.layoutDirection(), l.alignment());
    int rientro = l.indent();
    if (rientro < 0 && l.frameWidth() > 0) rientro = l.fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - l.margin();
    if (rientro > 0) {
        if (allineo & Qt::AlignLeft) r.setLeft(r.left() + rientro);
        if (allineo & Qt::AlignRight) r.setRight(r.right() - rientro);
        if (allineo & Qt::AlignTop) r.setTop(r.top() + rientro);
        if (allineo & Qt::AlignBottom) r.setBottom(r.bottom() - rientro);
    }
    const int segni = l.buddy() ? Qt::TextShowMnemonic : 0;
    const QSize serve =
        l.wordWrap() ? l.fontMetrics().boundingRect(QRect(0, 0, r.width(), 1 << 20), segni | Qt::TextWordWrap, l.text()).size()
                     : LatiTesto(l.font(), l.text(), segni, allineo);
    return Spazio{serve, r.size()};
}

// A button's caption (and icon) in the style's room for them: inside a push or tool button's frame,
// beside a check or radio box's indicator.
inline std::optional<Spazio> SpazioPulsante(const QAbstractButton& b) {
    if (b.text().isEmpty()) return std::nullopt;
    // A check or radio box's caption starts beside its indicator; a button's is centred.
    const bool casella = qobject_cast<const QCheckBox*>(&b) || qobject_cast<const QRadioButton*>(&b);
    QSize serve = LatiTesto(b.font(), b.text(), Qt::TextShowMnemonic, casella ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    const auto conIcona = [&serve](const QIcon& icona, QSize lato) {
        if (!icona.isNull()) serve = QSize(serve.width() + lato.width() + 4, std::max(serve.height(), lato.height()));
    };
    const QStyle* s = b.style();
    if (const auto* p = qobject_cast<const QPushButton*>(&b)) {
        QStyleOptionButton o;
        (p->*(&misura::Pulsante::initStyleOption))(&o);
        conIcona(o.icon, o.iconSize);
        QRect r = s->subElementRect(QStyle::SE_PushButtonContents, &o, p);
        if (o.features & QStyleOptionButton::HasMenu) r.setWidth(r.width() - s->pixelMetric(QStyle::PM_MenuButtonIndicator, &o, p));
        return Spazio{serve, r.size()};
    }
    if (const auto* c = qobject_cast<const QCheckBox*>(&b)) {
        QStyleOptionButton o;
        (c->*(&misura::Casella::initStyleOption))(&o);
        conIcona(o.icon, o.iconSize);
        return Spazio{serve, s->subElementRect(QStyle::SE_CheckBoxContents, &o, c).size()};
    }
    if (const auto* r = qobject_cast<const QRadioButton*>(&b)) {
        QStyleOptionButton o;
        (r->*(&misura::Radio::initStyleOption))(&o);
        conIcona(o.icon, o.iconSize);
        return Spazio{serve, s->subElementRect(QStyle::SE_RadioButtonContents, &o, r).size()};
    }
    if (const auto* t = qobject_cast<const QToolButton*>(&b)) {
        QStyleOptionToolButton o;
        (t->*(&misura::Attrezzo::initStyleOption))(&o);
        const bool soloTesto = o.toolButtonStyle == Qt::ToolButtonTextOnly || (o.icon.isNull() && o.arrowType == Qt::NoArrow);
        if (!soloTesto && o.toolButtonStyle == Qt::ToolButtonIconOnly) return std::nullopt;
        if (!soloTesto && o.toolButtonStyle == Qt::ToolButtonTextUnderIcon)
            serve = QSize(std::max(serve.width(), o.iconSize.width()), serve.height() + o.iconSize.height() + 4);
        else if (!soloTesto)
            serve = QSize(serve.width() + o.iconSize.width() + 4, std::max(serve.height(), o.iconSize.height()));
        const int cornice = s->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, t);
        const QRect r = s->subControlRect(QStyle::CC_ToolButton, &o, QStyle::SC_ToolButton, t)
                            .adjusted(cornice, cornice, -cornice, -cornice);
        return Spazio{serve, r.size()};
    }
    return std::nullopt;
}

// A group box's title as the style places it, within the box.
inline std::optional<Spazio> SpazioGruppo(const QGroupBox& g) {
    if (g.title().isEmpty()) return std::nullopt;
    QStyleOptionGroupBox o;
    (g.*(&misura::Gruppo::initStyleOption))(&o);
    const QRect titolo = g.style()->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxLabel, &g);
    return Spazio{QSize(titolo.x() + titolo.width(), titolo.height()), g.size()};
}

// A tab's text in the style's room for it on its tab (the bar elides or clips what does not fit).
inline Spazio SpazioScheda(const QTabBar& t, int i) {
    QStyleOptionTab o;
    (t.*(&misura::Schede::initStyleOption))(&o, i);
    QSize posto = t.style()->subElementRect(QStyle::SE_TabBarTabText, &o, &t).size();
    if (o.shape == QTabBar::RoundedWest || o.shape == QTabBar::RoundedEast || o.shape == QTabBar::TriangularWest ||
        o.shape == QTabBar::TriangularEast)
        posto.transpose();
    return Spazio{LatiTesto(t.font(), t.tabText(i), Qt::TextShowMnemonic, Qt::AlignCenter), posto};
}

// A header section's width against its text, icon and the style's margins, as the header measures a
// heading (in its bold form, which a table gives the current cell's column); a row header is as wide
// as the header.
inline Spazio SpazioSezione(const QHeaderView& h, int i) {
    const int serve = (h.*(&misura::Intestazione::sectionSizeFromContents))(i).width();
    return Spazio{QSize(serve, 0), QSize(h.orientation() == Qt::Horizontal ? h.sectionSize(i) : h.width(), 0)};
}

// The columns of a table not shown whole at its present size: a heading wider than its column, or a
// column reaching past the visible part of the view (cut, or behind a scroll bar).
inline QStringList ColonneTagliate(const QTableView& v) {
    QStringList fuori;
    const QHeaderView& h = *v.horizontalHeader();
    for (int i = 0; i < h.count(); ++i) {
        if (h.isSectionHidden(i)) continue;
        const QString testo = h.model()->headerData(i, Qt::Horizontal).toString();
        const Spazio s = SpazioSezione(h, i);
        if (!s.Basta()) fuori << QString("\"%1\" needs %2 px, has %3").arg(testo).arg(s.serve.width()).arg(s.posto.width());
        if (h.sectionViewportPosition(i) + h.sectionSize(i) > v.viewport()->width())
            fuori << QString("\"%1\" ends at %2 px, the view at %3").arg(testo).arg(h.sectionViewportPosition(i) + h.sectionSize(i)).arg(v.viewport()->width());
    }
    return fuori;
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

    // Captions that are no text of the table, then captions drawn cut.
    QStringList Fuori() const { return fuori_ + tagliate_; }

    void Misura(const QString& dove, const QString& testo, const std::optional<Spazio>& spazio) {
        if (!spazio || spazio->Basta()) return;
        // A header section is measured across only.
        const auto lato = [](QSize s) { return s.height() ? QString("%1x%2").arg(s.width()).arg(s.height()) : QString::number(s.width()); };
        tagliate_ << dove + " \"" + testo + "\" drawn cut: needs " + lato(spazio->serve) + " px, has " + lato(spazio->posto);
    }

private:
    bool Esente(const QObject* o) const { return !o->objectName().isEmpty() && esenti_.contains(o->objectName()); }

    void Figli(const QString& chi, QWidget* radice) {
        for (QWidget* c : radice->findChildren<QWidget*>()) {
            if (!c->isVisibleTo(radice) && !qobject_cast<QMenu*>(c)) continue;
            if (Esente(c) || (c->parentWidget() && Esente(c->parentWidget()))) continue;
            QString dove = chi + "/" + (c->objectName().isEmpty() ? c->metaObject()->className() : c->objectName());
            // A header is named by its view.
            if (qobject_cast<QHeaderView*>(c) && c->objectName().isEmpty() && c->parentWidget())
                dove = chi + "/" + c->parentWidget()->objectName() + "/" + (qobject_cast<QHeaderView*>(c)->orientation() == Qt::Horizontal ? "columns" : "rows");
            if (!c->toolTip().isEmpty()) Guarda(dove + " tip", c->toolTip());
            if (auto* l = qobject_cast<QLabel*>(c)) {
                if (l->pixmap().isNull()) Guarda(dove, l->text());
                Misura(dove, l->text(), SpazioEtichetta(*l));
            } else if (auto* b = qobject_cast<QAbstractButton*>(c)) {
                Guarda(dove, b->text());
                Misura(dove, b->text(), SpazioPulsante(*b));
            } else if (auto* g = qobject_cast<QGroupBox*>(c)) {
                Guarda(dove, g->title());
                Misura(dove, g->title(), SpazioGruppo(*g));
            } else if (auto* t = qobject_cast<QTabBar*>(c)) {
                for (int i = 0; i < t->count(); ++i)
                    if (t->isTabVisible(i)) {
                        Guarda(dove + " tab", t->tabText(i));
                        Misura(dove + " tab", t->tabText(i), SpazioScheda(*t, i));
                    }
            } else if (auto* h = qobject_cast<QHeaderView*>(c)) {
                if (h->model())
                    for (int i = 0; i < h->count() && i < 64; ++i)
                        if (!h->isSectionHidden(i)) {
                            const QString testo = h->model()->headerData(i, h->orientation()).toString();
                            Guarda(dove + " header", testo);
                            if (!testo.isEmpty()) Misura(dove + " header", testo, SpazioSezione(*h, i));
                        }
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
    QStringList tagliate_;
};

}  // namespace parvela::test
