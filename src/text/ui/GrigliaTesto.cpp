#include "text/ui/GrigliaTesto.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <optional>
#include <string_view>

#include "common/Codifica.h"
#include "graphic/draw/GlifiTerminale.h"

namespace parvela::text::ui {

namespace {
const QColor kSegnaposto(255, 64, 64);

int CodiceTastoGrigliaTesto(int tasto) {
    switch (tasto) {
        case Qt::Key_PageUp: return 33;
        case Qt::Key_PageDown: return 34;
        case Qt::Key_End: return 35;
        case Qt::Key_Home: return 36;
        case Qt::Key_Left: return 37;
        case Qt::Key_Up: return 38;
        case Qt::Key_Right: return 39;
        case Qt::Key_Down: return 40;
        case Qt::Key_Delete: return 46;
        default: return -1;
    }
}
}  // namespace

GrigliaTesto::GrigliaTesto(EditorTesto& editor, QWidget* genitore) : QWidget(genitore), editor_(editor) {
    setObjectName("PicDisplay");
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    QFont f("Monospace");
    f.setStyleHint(QFont::TypeWriter);
    f.setPixelSize(kAltezzaCella - 6);
    setFont(f);
    lampeggio_.setInterval(500);
    connect(&lampeggio_, &QTimer::timeout, this, [this] {
        acceso_ = !acceso_;
        update(RettangoloZona().adjusted(-1, -1, 1, 1));
    });
}

void GrigliaTesto::ImpostaSfondo(const QColor& colore) {
    sfondo_ = colore;
    carattere_ = colore.lightness() > 128 ? QColor(0, 0, 0) : QColor(255, 255, 255);
    glifi_.clear();
    disegnate_.clear();
    inPari_ = false;
    update();
}

QSize GrigliaTesto::sizeHint() const {
    // 9645 x 1395 twips for 40 x 4: the cells plus the cursor's margins.
    return {editor_.Colonne() * kLarghezzaCella + 3, editor_.Righe() * kAltezzaCella + 5};
}

QRect GrigliaTesto::RettangoloCella(int cella) const {
    const int r = (cella - 1) / editor_.Colonne(), k = (cella - 1) % editor_.Colonne();
    return {k * kLarghezzaCella + 1, kMargineAlto + r * kAltezzaCella + 1, kLarghezzaCella, kAltezzaCella};
}

int GrigliaTesto::CellaIn(QPoint p) const {
    const int k = (p.x() - 1) / kLarghezzaCella, r = (p.y() - kMargineAlto - 1) / kAltezzaCella;
    if (p.x() < 1 || p.y() < kMargineAlto + 1 || k >= editor_.Colonne() || r >= editor_.Righe()) return 0;
    return r * editor_.Colonne() + k + 1;
}

QRect GrigliaTesto::RettangoloZona() const {
    const int n = std::max(1, editor_.Celle());
    const QRect a = RettangoloCella(std::clamp(editor_.AngoloZona1, 1, n));
    const QRect b = RettangoloCella(std::clamp(editor_.AngoloZona2, 1, n));
    return a.united(b).adjusted(-1, -1, 1, 1);
}

const QPixmap& GrigliaTesto::Glifo(unsigned char codice, bool segnaposto) {
    const bool cirillico = editor_.Cirillico();
    const int chiave = codice | (segnaposto ? 0x100 : 0) | (cirillico ? 0x200 : 0);
    auto it = glifi_.find(chiave);
    if (it != glifi_.end()) return *it;
    QPixmap g(kLarghezzaCella, kAltezzaCella);
    g.fill(sfondo_);  // opaque: copied without blending
    QPainter p(&g);
    const QColor colore = segnaposto ? kSegnaposto : carattere_;
    // A placeholder cell shows only the characters placeholders are made of; code 0 is a bar over
    // the top two dot rows, any other code nothing.
    if (segnaposto && codice == 0) {
        p.fillRect(0, 0, kLarghezzaCella - 1, 2 * (kAltezzaCella - 1) / 7, QColor(0, 0, 0));
    } else if (segnaposto && std::string_view("+-.5:V").find(static_cast<char>(codice)) == std::string_view::npos) {
    } else if (const auto& glifi = grafico::draw::GlifiTerminale::Programma(); glifi.Disponibili()) {
        // The terminal's 5 x 7 dots, 3 pixels each, in the cell's 15 x 21 template.
        p.drawImage(0, 0, glifi.Glifo(codice, cirillico, colore, kLarghezzaCella - 1, kAltezzaCella - 1));
    } else {
        p.setFont(font());
        p.setPen(colore);
        const char c = static_cast<char>(codice);
        p.drawText(g.rect(), Qt::AlignCenter, QString::fromStdString(comune::DaSingoloByte(std::string_view(&c, 1))));
    }
    return *glifi_.insert(chiave, g);
}

QRegion GrigliaTesto::AggiornaSchermo() {
    const int celle = editor_.Celle();
    if (schermo_.size() != size() || static_cast<int>(disegnate_.size()) != celle) {
        if (schermo_.size() != size()) schermo_ = QPixmap(size());
        schermo_.fill(sfondo_);
        disegnate_.assign(static_cast<size_t>(celle), -1);
    }
    QRegion cambiate;
    const int cirillico = editor_.Cirillico() ? 0x200 : 0;
    editor_.TestiCelle(testi_);
    // Opened at the first cell to draw: most calls find none.
    std::optional<QPainter> p;
    for (int x = 1; x <= celle; ++x) {
        const auto& t = testi_[static_cast<size_t>(x - 1)];
        const bool vuota = !t || t->empty() || *t == " ";
        const int chiave =
            vuota ? -1 : static_cast<unsigned char>((*t)[0]) | (t->size() > 1 ? 0x100 : 0) | cirillico;
        int& prima = disegnate_[static_cast<size_t>(x - 1)];
        if (prima == chiave) continue;
        prima = chiave;
        const QRect r = RettangoloCella(x);
        cambiate += r;
        const QPixmap* glifo = chiave < 0 ? nullptr : &Glifo(static_cast<unsigned char>(chiave & 0xFF), (chiave & 0x100) != 0);
        if (!p) p.emplace(&schermo_);
        if (glifo == nullptr) p->fillRect(r, sfondo_);
        else p->drawPixmap(r.topLeft(), *glifo);
    }
    return cambiate;
}

void GrigliaTesto::Aggiorna() {
    update(AggiornaSchermo() + zonaDipinta_ + RettangoloZona().adjusted(-1, -1, 1, 1));
    inPari_ = true;
}

void GrigliaTesto::paintEvent(QPaintEvent* e) {
    // The editor window sets its background as a property of the body, the grid's nearest holder of it.
    QVariant v;
    for (const QWidget* w = parentWidget(); w && !v.isValid(); w = w->parentWidget()) v = w->property("sfondo");
    if (v.isValid())
        if (const QColor c = v.value<QColor>(); c.isValid() && c != sfondo_) ImpostaSfondo(c);
    // Any other paint (expose, focus, blink, a resize) looks at the cells again.
    if (!inPari_ || schermo_.size() != size()) AggiornaSchermo();
    inPari_ = false;
    QPainter p(this);
    for (const QRect& r : e->region()) p.drawPixmap(r, schermo_, r);
    // The cursor or the zone: dashed when the grid has the focus and the blink is on, dotted otherwise.
    QPen pen(carattere_);
    pen.setStyle(hasFocus() && acceso_ ? Qt::DashLine : Qt::DotLine);
    p.setPen(pen);
    p.setBrush(hasFocus() && acceso_ ? QBrush(carattere_, Qt::BDiagPattern) : Qt::NoBrush);
    p.drawRect(RettangoloZona().adjusted(0, 0, -1, -1));
    zonaDipinta_ = RettangoloZona().adjusted(-1, -1, 1, 1);
}

void GrigliaTesto::keyPressEvent(QKeyEvent* e) {
    if (!Tasto(*e)) return QWidget::keyPressEvent(e);
    const int codice = CodiceTastoGrigliaTesto(e->key());
    DopoTasto ? DopoTasto(codice == 33 || codice == 34) : Aggiorna();
}

bool GrigliaTesto::Tasto(const QKeyEvent& e) {
    tastoInCorso_ = true;
    struct Fine {
        bool& b;
        ~Fine() { b = false; }
    } fine{tastoInCorso_};
    if (const int codice = CodiceTastoGrigliaTesto(e.key()); codice >= 0) {
        editor_.KeyDown(codice);
    } else if (e.key() == Qt::Key_Backspace) {
        editor_.KeyPress(8);
    } else if (e.key() == Qt::Key_Return || e.key() == Qt::Key_Enter) {
        editor_.KeyPress(13);
    } else if (e.key() == Qt::Key_Escape && !(e.modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        // A control code like any other: the terminal's font has a glyph for it.
        editor_.KeyPress(27);
    } else if (const auto m = e.modifiers() & (Qt::ControlModifier | Qt::AltModifier);
               !e.text().isEmpty() && (!m || (m == (Qt::ControlModifier | Qt::AltModifier) && e.text().at(0).unicode() >= 32))) {
        // Ctrl and Alt together are AltGr on Windows keyboards: "@", "#", "[" and "]" come that way;
        // without a character they are a shortcut, left to the window.
        // Characters the project's code page lacks are dropped rather than stored as something else;
        // a Cyrillic project's page is the terminal's Cyrillic set, as in the string editors.
        const QString testo = e.text();
        const comune::CodePage pagina = comune::PaginaDelSet(editor_.Cirillico() ? 1 : 0);
        for (QChar c : testo) {
            // Backspace and Enter are keys of their own, above; other control codes are stored.
            if (c.unicode() == 8 || c.unicode() == 13) continue;
            const int b = comune::ByteDaCodicePunto(c.unicode(), pagina);
            if (b >= 0) editor_.KeyPress(b, pagina == comune::CodePage::TerminaleCirillico && c.unicode() >= 0x400 && c.unicode() <= 0x45F);
        }
    } else {
        return false;
    }
    return true;
}

void GrigliaTesto::mousePressEvent(QMouseEvent* e) {
    const int cella = CellaIn(e->position().toPoint());
    // A press beside the cells selects nothing: the moves it holds must not drag from the last cell pressed.
    if (!cella && e->button() == Qt::LeftButton) inizioTrascinamento_ = 0;
    if (!cella) return;
    if (e->button() == Qt::LeftButton) {
        trascinamento_ = false;
        inizioTrascinamento_ = cella;
        editor_.Click(cella);
        if (editor_.Allarmi()) editor_.AngoloZona1 = editor_.AngoloZona2 = cella;
    } else if (e->button() == Qt::RightButton) {
        if (TastoDestro) TastoDestro(e->globalPosition().toPoint());
        else editor_.KeyPress(-1);
    }
    update();
}

void GrigliaTesto::mouseMoveEvent(QMouseEvent* e) {
    if (!(e->buttons() & Qt::LeftButton) || !inizioTrascinamento_) return;
    // A drag begins only under the left button alone; once begun it follows the mouse.
    if (!trascinamento_ && e->buttons() != Qt::LeftButton) return;
    const int cella = CellaIn(e->position().toPoint());
    if (!cella) return;  // between cells: nothing reported
    trascinamento_ = true;
    editor_.Trascina(inizioTrascinamento_, cella);
    update();
}

void GrigliaTesto::mouseDoubleClickEvent(QMouseEvent* e) {
    if (editor_.Allarmi() || e->button() != Qt::LeftButton || !CellaIn(e->position().toPoint())) return;
    if (!editor_.ControllaNumeroVariabili(kLimiteVariabili)) return;
    if (!(editor_.ApriEditorVariabile && editor_.ApriEditorVariabile()) && EditorVariabileAssente) EditorVariabileAssente();
}

void GrigliaTesto::focusInEvent(QFocusEvent*) {
    acceso_ = true;
    lampeggio_.start();
    update();
}

void GrigliaTesto::focusOutEvent(QFocusEvent*) {
    lampeggio_.stop();
    update();
}

}  // namespace parvela::text::ui
