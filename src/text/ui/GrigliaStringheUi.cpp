/*
 * Runs an editable grid of project texts. The model reads and writes cells through callbacks,
 * converting between code page bytes and window text, while the delegate puts a text box over a
 * cell and hands each change straight to its own callback instead of going through the model's
 * setData. A box is announced as open when created, filled once, filtered key by key, and
 * announced as closed when destroyed. The rest turns key events into the integer codes the editing
 * rules take, and paints a text as terminal glyphs.
 */
#include "text/ui/GrigliaStringheUi.h"

#include <QAction>
#include <QFont>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QToolBar>

#include "catalogue/ConfigurazioneTerminale.h"
#include "common/Codifica.h"
#include "common/Testo.h"
#include "common/ui/TestoUi.h"
#include "text/TastiStringhe.h"
#include "graphic/draw/GlifiTerminale.h"
#include "graphic/ui/TastoMappato.h"
#include "graphic/ui/frmCaratteriSpeciali.h"

namespace parvela::text::ui {

namespace {

// The in-place text box keeps every key it is given: one it has no use for (a function key, Page Up)
// would pass on to the grid and the window and run their shortcuts over an open edit.
class CasellaGriglia : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void keyPressEvent(QKeyEvent* e) override {
        QLineEdit::keyPressEvent(e);
        // This has to follow the base call, which marks a key it doesn't use as ignored; accepting
        // it afterwards stops it from reaching the parent.
        e->accept();
    }
};

}  // namespace

// The key serves as caption, object name, map entry and command argument. Only the pointer is
// captured, so the characters must outlive the button. A key used twice leaves both buttons on the
// bar, but the map keeps the later one.
QAction* PulsanteComando(QToolBar* barra, std::map<std::string, QAction*>& pulsanti, const char* chiave,
                         std::function<void(const std::string&)> comando) {
    QAction* a = barra->addAction(chiave);
    a->setObjectName(chiave);
    QObject::connect(a, &QAction::triggered, barra, [comando, chiave] { comando(chiave); });
    pulsanti[chiave] = a;
    return a;
}

void ApriSpecialiStringhe(QWidget* finestra, const progetto::DocumentoProgetto& documento, std::function<void(int)> consegna) {
    const std::string& setCaratteri = documento.Modello().Dati.setCaratteri;
    const bool colori = comune::Maiuscolo(documento.Terminale().ConfigurazioneTerminale.DisplayColori) == "YES";
    grafico::ui::ApriCaratteriSpeciali(finestra, setCaratteri, colori, 376, std::move(consegna));
}

// Returns 0 for a key that has no code and doesn't produce exactly one character, such as Shift
// alone. Named keys are settled first, because several of them also carry a control character as
// text.
int CodiceTasto(const QKeyEvent& e, comune::CodePage pagina) {
    const int k = e.key();
    switch (k) {
        case Qt::Key_Return: case Qt::Key_Enter: return Tasto::Invio;
        case Qt::Key_Escape: return Tasto::Esc;
        case Qt::Key_Backspace: return 8;
        case Qt::Key_Tab: return 9;
        case Qt::Key_PageUp: return Tasto::PagSu;
        case Qt::Key_PageDown: return Tasto::PagGiu;
        case Qt::Key_End: return Tasto::Fine;
        case Qt::Key_Home: return Tasto::Inizio;
        case Qt::Key_Left: return Tasto::Sinistra;
        case Qt::Key_Up: return Tasto::Su;
        case Qt::Key_Right: return Tasto::Destra;
        case Qt::Key_Down: return Tasto::Giu;
        case Qt::Key_Insert: return 45;
        case Qt::Key_Delete: return Tasto::Canc;
        default: break;
    }
    // F1 gives 112 and F5 gives 112 + 4 = 116.
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12) return 112 + (k - Qt::Key_F1);
    // Letters as their capitals, digits and the space as themselves, as the platform's key codes go.
    if ((k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9) || k == Qt::Key_Space) return k;
    const QString t = e.text();
    // The unsigned cast keeps bytes above 127 positive: in Windows-1252 an é is 233, not -23.
    return t.size() == 1 ? static_cast<unsigned char>(AByte(t, pagina).front()) : 0;
}

int MascheraModificatori(Qt::KeyboardModifiers m) {
    return (m & Qt::ShiftModifier ? Tasto::Shift : 0) | (m & Qt::ControlModifier ? Tasto::Ctrl : 0) |
           (m & Qt::AltModifier ? Tasto::Alt : 0);
}

// Display and edit roles give the same text, so the box opens on exactly what the cell shows. Bold
// is asked for per row and affects the label column only.
QVariant ModelloTesti::data(const QModelIndex& i, int ruolo) const {
    if (!i.isValid()) return {};
    switch (ruolo) {
        case Qt::DisplayRole:
        case Qt::EditRole: return DaByte(s_.testo(i.row(), i.column()), s_.pagina);
        case Qt::TextAlignmentRole: return int(Qt::AlignCenter);
        case Qt::FontRole:
            if (i.column() == 0 && s_.grassetto && s_.grassetto(i.row())) {
                QFont f;
                f.setBold(true);
                return f;
            }
            return {};
        default: return {};
    }
}

// Labels in column 0 are refused. The view is told of the change even when the new text equals the
// old one.
bool ModelloTesti::setData(const QModelIndex& i, const QVariant& v, int ruolo) {
    if (!i.isValid() || i.column() == 0 || ruolo != Qt::EditRole) return false;
    s_.imposta(i.row(), i.column(), AByte(v.toString(), s_.pagina));
    emit dataChanged(i, i);
    return true;
}

QVariant ModelloTesti::headerData(int sezione, Qt::Orientation o, int ruolo) const {
    if (ruolo != Qt::DisplayRole) return {};
    if (o == Qt::Horizontal) return s_.intestazione(sezione);
    return {};
}

Qt::ItemFlags ModelloTesti::flags(const QModelIndex& i) const {
    if (!i.isValid()) return Qt::NoItemFlags;
    if (i.column() == 0) return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

QWidget* DelegatoTesti::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& i) const {
    auto* box = new CasellaGriglia(parent);
    box->setObjectName("txtGriglia");
    box->setFrame(false);
    box->setAlignment(Qt::AlignCenter);
    box->setStyleSheet("QLineEdit { background: rgb(192, 255, 192); }");
    if (grassetto) {
        QFont f = box->font();
        f.setBold(true);
        box->setFont(f);
    }
    // A persistent index follows its row if rows move and turns invalid on a model reset, so late
    // typing is dropped rather than written to the wrong cell.
    QPersistentModelIndex cella(i);
    connect(box, &QLineEdit::textChanged, this, [this, cella](const QString& t) {
        if (cambiato && cella.isValid()) cambiato(cella, AByte(t, pagina));
    });
    // The view fills the box only after this function returns, so the open state is reported
    // before the first text change arrives.
    if (statoEditor) statoEditor(true);
    return box;
}

void DelegatoTesti::setEditorData(QWidget* editor, const QModelIndex& i) const {
    auto* box = static_cast<QLineEdit*>(editor);
    if (box->property("caricato").toBool()) return;  // once: later refreshes of the cell must not retype it
    // Set before the text: setText fires the change callback, and a cell refresh caused by it
    // would come back into this function.
    box->setProperty("caricato", true);
    const QString testo = i.data(Qt::EditRole).toString();
    if (!testo.isEmpty()) {
        box->setText(testo);
        // With everything selected, the first character typed replaces the old text.
        box->selectAll();
    } else if (codiceApertura > 0) {
        // The key that opened the box went to the grid and so missed the mapping in eventFilter;
        // it is applied here. Setting the text also stores the character in the cell at once.
        const int codice = tastiera ? tastiera(codiceApertura) : codiceApertura;
        box->setText(DaByte(std::string(1, static_cast<char>(codice)), pagina));
        box->setCursorPosition(1);
    }
}

// Typing has already delivered this text, so the commit usually repeats the last change; the
// callback must accept the same text twice.
void DelegatoTesti::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& i) const {
    if (cambiato && i.isValid()) cambiato(i, AByte(static_cast<QLineEdit*>(editor)->text(), pagina));
}

void DelegatoTesti::destroyEditor(QWidget* editor, const QModelIndex& i) const {
    if (statoEditor) statoEditor(false);
    QStyledItemDelegate::destroyEditor(editor, i);
}

// Sees each key before the box does; returning true consumes it. Escape is caught first because
// the base class would close the box on it.
bool DelegatoTesti::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // No cancel: the cell already holds what was typed.
        if (k->key() == Qt::Key_Escape) return true;
        // Runs before the box handles the key, while the text to be cut is still selected. The key
        // isn't consumed here, and an empty selection is passed on as an empty string.
        if (tagliaCopia && (k->modifiers() & Qt::ControlModifier) && (k->key() == Qt::Key_X || k->key() == Qt::Key_C))
            if (auto* box = qobject_cast<QLineEdit*>(o)) tagliaCopia(AByte(box->selectedText(), pagina));
        // Each key goes in as the code the keyboard gives it, so the box shows what the cell holds.
        if (auto* box = qobject_cast<QLineEdit*>(o); box && grafico::ui::InserisciTastoMappato(*box, *k, pagina, tastiera))
            return true;
    }
    // What is left goes to the base class, which commits and closes on keys such as Enter and Tab.
    return QStyledItemDelegate::eventFilter(o, e);
}

AnteprimaStringa::AnteprimaStringa(QWidget* parent) : QWidget(parent) {
    setObjectName("picCirillico");
    // For glyphs 13 pixels high this gives 19: they start at y = 1, which leaves 5 free below.
    setFixedHeight(kAnteprimaAltezza + 6);
}

void AnteprimaStringa::Imposta(std::vector<grafico::Glifo> glifi) {
    glifi_ = std::move(glifi);
    update();
}

void AnteprimaStringa::paintEvent(QPaintEvent*) {
    using grafico::draw::GlifiTerminale;
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    for (std::size_t i = 0; i < glifi_.size(); ++i) {
        const int x = kAnteprimaX0 + kAnteprimaPasso * static_cast<int>(i);
        // Glyph i starts at 2 + 8 * i. In a widget 100 wide, glyph 12 at x = 98 is still drawn,
        // clipped, and glyph 13 at 106 ends the loop.
        if (x >= width()) break;
        const auto& g = glifi_[i];
        // The glyph's x is a pixel offset into a strip of cells 5 wide: 35 means cell 7, which is
        // code 7, or 128 + 7 = 135 on the strip that starts at 128.
        const int codice = g.striscia == grafico::StrisciaGlifi::Codici128_159 ? 128 + g.x / 5 : g.x / 5;
        const QImage img = grafico::draw::GlifiTerminale::Programma().Glifo(static_cast<unsigned char>(codice),
                                                                            g.striscia == grafico::StrisciaGlifi::Cirillica, Qt::black,
                                                                            grafico::draw::GlifiTerminale::kLarghezza, grafico::draw::GlifiTerminale::kAltezza);
        // The image is made at the terminal's own glyph size, and the target rectangle stretches
        // it.
        p.drawImage(QRect(x, 1, kAnteprimaLarghezza, kAnteprimaAltezza), img);
    }
}

}  // namespace parvela::text::ui
