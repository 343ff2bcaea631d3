/*
 * Lets the user edit the picture list of a variable, as one strip or as a pair for the two bit
 * values. EditorListaImmagini holds the pictures, the current positions and the common size; the
 * dialog's actions change it and then call Ridisegna, which brings the fields, scroll range and
 * strips into line. The strips read the editor directly and report clicks through `premuto`. The
 * list is written into the project in RichiestaApplicaModifiche, so leaving with Annulla skips
 * that write.
 */
#include "graphic/ui/frmEditObj.h"

#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <fstream>
#include <iterator>

#include "catalogue/ConfigurazioneTerminale.h"
#include "common/MessaggioRisorsa.h"
#include "common/Testo.h"
#include "common/ui/ComboDigitata.h"
#include "common/ui/TestoUi.h"
#include "graphic/draw/ImmaginiTela.h"
#include "graphic/ui/FileImmagini.h"
#include "platform/MessageSink.h"
#include "project/ui/DocumentoQt.h"

namespace parvela::grafico::ui {

using comune::ui::TestoUi;

namespace {

// X_max and Y_max are the highest coordinates, hence the + 1: an X_max of 239 is a width of 240.
// Column and row counts below 1 are raised to 1.
DisplayLista Display(const catalogo::StatoTerminale& terminale) {
    const catalogo::ConfigurazioneTerminale& t = terminale.ConfigurazioneTerminale;
    return {t.X_max + 1, t.Y_max + 1, std::max(1, t.N_cols), std::max(1, t.N_rows), comune::UgualiSenzaMaiuscole(t.DisplayColori, "YES")};
}

// Finds an object of the current page in the first language; languages, pages and objects all
// count from 1. Gives nullptr when there is no language or when the page or the object is out of
// range. The pointer leads into the model's own array, so look it up again rather than keep it
// across changes.
progetto::FunzioneGrafica* OggettoPagina(progetto::ModelloProgetto& m, int oggetto) {
    if (progetto::Ub(m.Lingue) < 1) return nullptr;
    auto& pagine = m.Lingue[1].Pagine;
    const int p = m.Flag.PaginaCorrente;
    if (p < 1 || p > progetto::Ub(pagine) || oggetto < 1 || oggetto > progetto::Ub(pagine[size_t(p)].FunzioniGrafiche)) return nullptr;
    return &pagine[size_t(p)].FunzioniGrafiche[size_t(oggetto)];
}

void Messaggio(int testo, int stile, const std::string& dettaglio = {}) {
    comune::MessaggioRisorsa(testo, 0, stile, dettaglio);
}

}  // namespace

// One strip: the pictures side by side at the chosen size, scrolled by the shared scroll bar, with
// the frame on the current picture.
class StrisciaImmagini : public QWidget {
public:
    // The strip keeps a reference to the editor, not a copy of the pictures: an update() is enough
    // to show a changed list, but the editor must exist whenever the strip paints or is clicked.
    StrisciaImmagini(QWidget* parent, const EditorListaImmagini& e, int indice, QColor cornice)
        : QWidget(parent), e_(e), indice_(indice), cornice_(cornice) {
        setObjectName(QString("picScroll%1").arg(indice + 1));
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, Qt::white);
        setPalette(p);
    }
    // Counted in whole pictures, not pixels: at 2 the third picture stands at the left edge.
    int scorrimento = 0;
    bool attiva = false;
    // Receives the 1-based position of the picture clicked, or 0 when the strip is empty.
    std::function<void(int posizione)> premuto;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter g(this);
        const Striscia& s = e_.Strip(indice_);
        const int w = std::max(1, e_.Larghezza()), h = std::max(1, e_.Altezza());
        // Each picture as Apply captures it at the chosen size: the view's own stretching samples
        // other pixels. Only the places in sight are stretched.
        for (int i = 0; i < s.Conta(); ++i) {
            // With pictures 32 wide and a scroll of 2, index 3 lands at x = 32, while index 1
            // lands at -32 and is skipped as out of sight.
            const int x = (i - scorrimento) * w;
            if (x + w <= 0 || x >= width() || s.immagini[size_t(i)].assente) continue;
            g.drawImage(QPoint(x, 0), QImageDaPixel(Stira(s.immagini[size_t(i)].pixel, w, h)));
        }
        // `corrente` counts from 1 and 0 means no current picture. The rectangle is inset because
        // the pen is two pixels wide, and its height is held to the strip's so that the lower edge
        // stays visible for tall pictures.
        if (attiva && s.corrente > 0) {
            g.setPen(QPen(cornice_, 2, Qt::DashDotLine));
            g.drawRect((s.corrente - 1 - scorrimento) * w + 1, 1, w - 2, std::min(h, height() - 4) - 2);
        }
    }
    void mousePressEvent(QMouseEvent* ev) override {
        const Striscia& s = e_.Strip(indice_);
        int pos = 0;
        // Turns the pixel into a place in the whole list. With width 32 and scroll 2, a click at x
        // = 70 gives (70 + 64) / 32 + 1 = 5. A click beyond the last picture counts as the last
        // one.
        if (s.Conta() > 0)
            pos = std::min(s.Conta(), (qRound(ev->position().x()) + scorrimento * std::max(1, e_.Larghezza())) /
                                          std::max(1, e_.Larghezza()) + 1);
        if (premuto) premuto(pos);
    }

private:
    const EditorListaImmagini& e_;
    int indice_;
    QColor cornice_;
};

// Builds the editor first and the widgets from it, because the strips refer to it and the size
// lists come from it. The document is kept by reference and must outlive the dialog.
frmEditObj::frmEditObj(progetto::ui::DocumentoQt& documento, VariabileImmagini variabile, int oggetto, QWidget* parent)
    : QDialog(parent), documento_(documento), oggetto_(oggetto) {
    setObjectName("frmEditObj");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(TestoUi(368));
    setFixedSize(12495 / 15, 5790 / 15);
    // The cast is there because OggettoPagina takes a modifiable model; here the object is merely
    // copied into the editor. Without a valid object the editor starts from an empty one.
    const progetto::FunzioneGrafica* o = OggettoPagina(const_cast<progetto::ModelloProgetto&>(documento_.Modello()), oggetto);
    // Taken now because the next statement moves `variabile` away.
    const std::string descrizione = DescrizioneVariabile(variabile);
    editor_ = std::make_unique<EditorListaImmagini>(std::move(variabile), Display(documento_.Terminale()), o ? *o : progetto::FunzioneGrafica{});
    editor_->Carica(documento_.Modello());

    auto* radice = new QVBoxLayout(this);
    auto* barra = new QToolBar(this);
    barra->setObjectName("ToolbarObj");
    // `chiave` becomes the action's object name. The keys in the captions are plain text: no
    // shortcut is set on the actions, and keyPressEvent does that work.
    auto azione = [&](const char* chiave, QString testo, auto fn) {
        QAction* a = barra->addAction(testo);
        a->setObjectName(chiave);
        connect(a, &QAction::triggered, this, fn);
    };
    azione("Annulla", TestoUi(318) + " [ESC]", [this] { reject(); });
    azione("Applica", TestoUi(371) + " [ENTER]", [this] {
        RichiestaApplicaModifiche();
        accept();
    });
    barra->addSeparator();
    azione("Inserisci Immagine", TestoUi(369) + " " + TestoUi(394) + " [F6]", [this] { InserisciImmagine(false); });
    azione("Aggiungi Immagine", TestoUi(531) + " " + TestoUi(394) + " [F7]", [this] { InserisciImmagine(true); });
    azione("Rimuovi Immagine", TestoUi(370) + " " + TestoUi(394) + " [F8]", [this] { RimuoviImmagine(); });
    barra->addSeparator();
    azione("Estrai Immagine", TestoUi(989) + " [F9]", [this] { EstraiImmagine(); });
    radice->addWidget(barra);

    auto* corpo = new QHBoxLayout;
    auto* frame1 = new QGroupBox(TestoUi(372), this);
    frame1->setObjectName("Frame1");
    auto* g1 = new QGridLayout(frame1);
    imgSel_ = new QLabel(QString::fromUtf8("\u25B6"), frame1);
    imgSel_->setObjectName("imgSel");
    const QColor cornici[2] = {Qt::green, Qt::red};
    // Both strips are made even for a plain list, where the second is merely hidden, so the loops
    // over strisce_ need no null test. Index 0 is the strip for bit 1.
    for (int s = 0; s < 2; ++s) {
        strisce_[s] = new StrisciaImmagini(frame1, *editor_, s, cornici[s]);
        // Two strips share the height that a single one has to itself.
        strisce_[s]->setMinimumSize(7680 / 15, editor_->BitObj() ? 1860 / 15 : 3780 / 15);
        // A click on an empty strip still makes it the active one; there is just no position to
        // set.
        strisce_[s]->premuto = [this, s](int pos) {
            AttivaStriscia(s);
            if (pos > 0) editor_->ImpostaCorrente(s, pos);
            Ridisegna();
        };
        auto* bit = new QLabel(s == 0 ? "Bit = 1" : "Bit = 0", frame1);
        bit->setObjectName(QString("Label%1").arg(s + 1));
        bit->setStyleSheet("color: yellow; background: black;");
        bit->setVisible(editor_->BitObj());
        g1->addWidget(bit, s, 0);
        g1->addWidget(strisce_[s], s, 1);
        strisce_[s]->setVisible(s == 0 || editor_->BitObj());
    }
    g1->addWidget(imgSel_, 0, 2);
    imgSel_->setVisible(editor_->BitObj());
    HScroll1_ = new QScrollBar(Qt::Horizontal, frame1);
    HScroll1_->setObjectName("HScroll1");
    g1->addWidget(HScroll1_, 2, 1);
    // The one scroll bar moves both strips together, which keeps pictures with the same position
    // in line.
    connect(HScroll1_, &QScrollBar::valueChanged, this, [this](int v) {
        for (StrisciaImmagini* s : strisce_) s->scorrimento = v, s->update();
    });
    corpo->addWidget(frame1, 1);

    auto* frame2 = new QGroupBox(TestoUi(284), this);
    frame2->setObjectName("Frame2");
    auto* g2 = new QGridLayout(frame2);
    auto* lblVariabile = new QLabel(QString::fromStdString(descrizione), frame2);
    lblVariabile->setObjectName("lblVariabile");
    g2->addWidget(lblVariabile, 0, 0, 1, 2);
    auto riga = [&](int r, QString testo, QWidget* w) {
        g2->addWidget(new QLabel(testo, frame2), r, 0);
        g2->addWidget(w, r, 1);
    };
    txtTotImg_ = new QLineEdit(frame2);
    txtTotImg_->setObjectName("txtTotImg");
    txtTotImg_->setReadOnly(true);
    txtIndice_ = new QLineEdit(frame2);
    txtIndice_->setObjectName("txtIndice");
    txtIndice_->setReadOnly(true);
    cmbLarghezza_ = new QComboBox(frame2);
    cmbLarghezza_->setObjectName("cmbLarghezza");
    cmbAltezza_ = new QComboBox(frame2);
    cmbAltezza_->setObjectName("cmbAltezza");
    for (QComboBox* c : {cmbLarghezza_, cmbAltezza_}) {
        comune::ui::ComboDigitata(c);
        // Typed text that is not a whole number of pixels keeps the previous size.
        c->setValidator(new QIntValidator(1, 9999, c));
    }
    for (int w : editor_->Offerte().larghezze) cmbLarghezza_->addItem(QString::number(w));
    for (int h : editor_->Offerte().altezze) cmbAltezza_->addItem(QString::number(h));
    riga(1, TestoUi(375), txtTotImg_);
    riga(2, TestoUi(373) + " " + TestoUi(394) + " : ", txtIndice_);
    riga(3, TestoUi(280) + " : ", cmbLarghezza_);
    riga(4, TestoUi(281) + " : ", cmbAltezza_);
    g2->addWidget(new QLabel(TestoUi(374), frame2), 5, 0, 1, 2);
    g2->addWidget(new QLabel(TestoUi(758), frame2), 6, 0, 1, 2);
    g2->setRowStretch(7, 1);
    corpo->addWidget(frame2);
    radice->addLayout(corpo, 1);
    for (QComboBox* c : {cmbLarghezza_, cmbAltezza_}) {
        // `activated` covers a choice from the list, editingFinished a typed size. Ridisegna then
        // writes back the size the editor holds.
        connect(c, &QComboBox::activated, this, [this] { LeggiDimensioni(), Ridisegna(); });
        connect(c->lineEdit(), &QLineEdit::editingFinished, this, [this] { LeggiDimensioni(), Ridisegna(); });
    }
    if (editor_->BitObj()) {
        // The arrow beside the active strip blinks, changing state every 400 ms.
        connect(&Timer1_, &QTimer::timeout, this, [this] { imgSel_->setVisible(!imgSel_->isVisible()); });
        Timer1_.start(400);
    }
    // Comes after the strips and the arrow are in the grid, since it marks the one and moves the
    // other.
    AttivaStriscia(0);
    Ridisegna();
    // Wide enough for the whole toolbar in any language.
    setFixedSize(std::max(12495 / 15, barra->sizeHint().width() + 24), 5790 / 15);
}

frmEditObj::~frmEditObj() = default;

// Text that does not parse as an integer is passed on as 0 for that dimension, independently of
// the other.
void frmEditObj::LeggiDimensioni() {
    bool ok1 = false, ok2 = false;
    const int w = cmbLarghezza_->currentText().toInt(&ok1), h = cmbAltezza_->currentText().toInt(&ok2);
    editor_->ImpostaDimensioni(ok1 ? w : 0, ok2 ? h : 0);
}

void frmEditObj::AttivaStriscia(int s) {
    editor_->ImpostaAttiva(s);
    // The active strip is read back from the editor instead of trusting `s`, so the frame and the
    // arrow follow what the editor holds.
    for (int i = 0; i < 2; ++i) strisce_[i]->attiva = i == editor_->Attiva();
    auto* g = static_cast<QGridLayout*>(imgSel_->parentWidget()->layout());
    // The arrow leaves its old cell before being added to the row of the active strip; row and
    // strip index are the same number.
    g->removeWidget(imgSel_);
    g->addWidget(imgSel_, editor_->Attiva(), 2);
}

// Call it after any change to the editor. It writes the size boxes too, with their signals blocked
// so that the refresh is not taken for user input.
void frmEditObj::Ridisegna() {
    const QSignalBlocker b1(cmbLarghezza_), b2(cmbAltezza_);
    cmbLarghezza_->setCurrentText(QString::number(editor_->Larghezza()));
    cmbAltezza_->setCurrentText(QString::number(editor_->Altezza()));
    const Striscia& s = editor_->Strip(editor_->Attiva());
    txtTotImg_->setText(QString::number(s.Conta()));
    // The index is shown from 0 while `corrente` counts from 1: picture 3 shows as 2. An empty
    // strip shows 0 as well.
    txtIndice_->setText(QString::number(std::max(0, s.corrente - 1)));
    // The range follows the active strip and lets its last picture reach the left edge: 5 pictures
    // give 0 to 4. If a removal shortens the range, the bar pulls its value back and the strips
    // follow through valueChanged.
    HScroll1_->setRange(0, std::max(0, s.Conta() - 1));
    for (StrisciaImmagini* st : strisce_) st->update();
}

// Checks the limit before asking for a file, so that nobody picks one in vain. Each refusal
// returns before the editor is touched, leaving the list as it was.
void frmEditObj::InserisciImmagine(bool aggiungi) {
    if (editor_->LimiteRaggiunto()) {
        Messaggio(238, platform::Stile::Exclamation);
        return;
    }
    const std::string file = ScegliFileBmp(this, documento_.Documento());
    if (file.empty()) return;
    std::vector<uint8_t> dati;
    const LetturaBitmap l = LeggiBitmapDaFile(file, &dati);
    // Tested ahead of the general failure because its message also gives the bit depth found.
    if (l.esito == EsitoBitmap::ProfonditaNonSupportata) {
        Messaggio(9361, platform::Stile::Exclamation, " (" + std::to_string(l.bitPerPixel) + " bit)");
        return;
    }
    if (l.esito != EsitoBitmap::Ok) {
        Messaggio(9360, platform::Stile::Exclamation, l.errore.empty() ? std::string() : "\r\n" + l.errore);
        return;
    }
    const DisplayLista d = Display(documento_.Terminale());
    // A picture may fill the display but not exceed it in either direction: on a display 240 wide,
    // 240 passes and 241 is refused.
    if (l.immagine.larghezza > d.larghezza || l.immagine.altezza > d.altezza) {
        Messaggio(9362, platform::Stile::Exclamation,
                  " (" + std::to_string(l.immagine.larghezza) + " x " + std::to_string(l.immagine.altezza) + " > " +
                      std::to_string(d.larghezza) + " x " + std::to_string(d.altezza) + ")");
        return;
    }
    // The file's bytes go in along with the pixels, so EstraiImmagine can later write the same
    // file back.
    editor_->Inserisci({l.immagine, std::move(dati)}, aggiungi);
    Ridisegna();
}

void frmEditObj::RimuoviImmagine() {
    editor_->Rimuovi();
    Ridisegna();
}

void frmEditObj::EstraiImmagine() {
    const ImmagineLista* i = editor_->DaEstrarre();
    if (!i) {
        Messaggio(990, platform::Stile::Exclamation);
        return;
    }
    const std::string file = ScegliFileBmpSalva(this, documento_.Documento());
    if (file.empty()) return;
    // A picture that still has its file bytes is written out unchanged; one without them is
    // encoded from its pixels.
    const std::vector<uint8_t> dati = i->file.empty() ? ScriviBitmap(i->pixel) : i->file;
    const std::string testo(dati.begin(), dati.end());
    if (!platform::ScriviFileAtomico(file, testo)) Messaggio(9363, platform::Stile::Exclamation, " " + file);
}

void frmEditObj::RichiestaApplicaModifiche() {
    setCursor(Qt::WaitCursor);
    // A typed size may not have reached the editor yet, as pressing a toolbar button need not take
    // the focus from the box.
    LeggiDimensioni();
    std::optional<Pareggio> pareggio;
    const int oggetto = oggetto_;
    // The object is looked up again in the model handed to the change, not remembered from the
    // constructor; it can be null, and Applica is then called without one. `pareggio` is filled by
    // reference and read just below, so the change has to run before Esegui returns.
    documento_.Documento().Esegui([this, &pareggio, oggetto](progetto::ModelloProgetto& m) {
        pareggio = editor_->Applica(m, OggettoPagina(m, oggetto));
    });
    unsetCursor();
    // Has a value when the apply reports pictures added to even out the two strips; the message
    // gives how many and for which bit.
    if (pareggio)
        platform::MsgBox(std::string(comune::TestoLingua(947)) + std::to_string(pareggio->aggiunte) + std::string(comune::TestoLingua(948)) +
                             std::to_string(pareggio->bit) + std::string(comune::TestoLingua(949)),
                         platform::Stile::Information, std::string(comune::TestoLingua(368)));
    Ridisegna();
}

// Handles the keys itself without passing them to QDialog, so Enter applies the list instead of
// pressing a default button. Combinations with Shift, Ctrl or Alt do nothing. The keypad's Enter
// works, since its own modifier is not among those tested.
void frmEditObj::keyPressEvent(QKeyEvent* e) {
    if (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) return;
    switch (e->key()) {
    case Qt::Key_Escape: reject(); break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        RichiestaApplicaModifiche();
        accept();
        break;
    case Qt::Key_F6: InserisciImmagine(false); break;
    case Qt::Key_F7: InserisciImmagine(true); break;
    case Qt::Key_F8: RimuoviImmagine(); break;
    case Qt::Key_F9: EstraiImmagine(); break;
    default: break;
    }
}

}  // namespace parvela::grafico::ui
