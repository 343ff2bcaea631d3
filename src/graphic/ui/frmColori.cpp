/*
 * Shows a modal grid of colour swatches and hands back the colour picked. The choice, the current
 * view and the preview colour live in scelta_; a click changes that state and then calls Mostra,
 * which lays out and paints the dialog from it. ScegliColore runs the dialog and reads Colore()
 * afterwards, where annullato_ decides between the opening colour and the picked one. reject and
 * closeEvent share chiusura_, so that Esc and the close box can end differently.
 */
#include "graphic/ui/frmColori.h"
#include "common/ui/Twip.h"

#include <algorithm>

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "common/ui/TestoUi.h"

namespace parvela::grafico::ui {
namespace {

using comune::ui::kTwip;
// Integer division drops the remainder, so two positions converted apart can end up a pixel away
// from their converted sum.
int P(int twip) { return twip / kTwip; }


}  // namespace

frmColori::frmColori(int32_t colore, QWidget* parent) : QDialog(parent), scelta_(colore) {
    setObjectName("frmColori");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(128, 128, 128));
    setPalette(pal);
    setWindowTitle(comune::ui::TestoUi(905));
    for (int i = 0; i < NumeroSwatch; ++i) {
        auto* b = new QPushButton(this);
        b->setObjectName(QString("lblColor_%1").arg(i));
        // Without focus a clicked swatch cannot become the dialog's default button, so Enter does
        // not press it.
        b->setFocusPolicy(Qt::NoFocus);
        // The position does not depend on the view, so it is set once here; switching view merely
        // hides or shows swatches.
        const PosizioneSwatch p = PosizioneColore(i);
        b->setGeometry(P(p.left), P(p.top), P(375), P(255));
        connect(b, &QPushButton::clicked, this, [this, i] {
            scelta_.Clicca(i);
            Mostra();
        });
        swatch_[size_t(i)] = b;
    }
    selezione_ = new QFrame(this);
    selezione_->setObjectName("shpColorSelect");
    // The frame lies over the selected swatch; clicks must pass through it to the button
    // underneath.
    selezione_->setAttribute(Qt::WA_TransparentForMouseEvents);
    selezione_->setStyleSheet("border: 3px solid rgb(255,255,0); border-radius: 4px; background: transparent;");
    anteprima_ = new QFrame(this);
    anteprima_->setObjectName("shpAnteprima");
    ok_ = new QPushButton("OK", this);
    ok_->setObjectName("cmdOK");
    ok_->setDefault(true);
    annulla_ = new QPushButton(comune::ui::TestoUi(318), this);
    annulla_->setObjectName("cmdAnnulla");
    altri_ = new QPushButton(this);
    altri_->setObjectName("cmdMoreColors");
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(annulla_, &QPushButton::clicked, this, &frmColori::reject);
    connect(altri_, &QPushButton::clicked, this, [this] {
        scelta_.CambiaVista();
        Mostra();
    });
    // Mostra touches all the widgets made above, so it can run only once they exist.
    Mostra();
}

void frmColori::Mostra() {
    const LayoutColori l = LayoutVista(scelta_.Vista());
    altri_->setText(comune::ui::TestoUi(l.didascaliaAltri));
    // The view button's caption can be wider than its place (Italian and Polish are): the preview
    // beside it gives way first, and only then does the dialog widen, so the caption is never cut.
    const int bordo = 6;  // the button's frame on both sides
    const int serve = altri_->fontMetrics().horizontalAdvance(altri_->text()) + bordo;
    // What the caption needs beyond the button's standard width; 0 when it fits.
    int oltre = std::max(0, serve - P(1215));
    int anteprima = P(l.anteprimaWidth);
    const bool accanto = l.anteprimaTop == l.altriTop;
    if (accanto) {
        // Example: a caption 30 pixels too wide beside a preview with 20 to spare takes those 20
        // from the preview, and the 10 left in `oltre` widen the dialog.
        const int cede = std::min(oltre, std::max(0, anteprima - P(1215)));
        anteprima -= cede;
        oltre -= cede;
    }
    setFixedSize(P(l.larghezza) + oltre, P(l.altezza));
    // OK and Annulla hold their captions too; on one line Annulla keeps clear of OK, which the twips of the
    // small view would have it overlap by a pixel.
    const auto serveA = [bordo](const QPushButton* b, int posto) {
        return std::max(posto, b->fontMetrics().horizontalAdvance(b->text()) + bordo);
    };
    ok_->setGeometry(P(120), P(l.okTop), serveA(ok_, P(l.okWidth)), P(495));
    const int sinistraAnnulla =
        l.annullaTop == l.okTop ? std::max(P(l.annullaLeft), ok_->x() + ok_->width() + 2) : P(l.annullaLeft);
    annulla_->setGeometry(sinistraAnnulla, P(l.annullaTop), serveA(annulla_, P(l.annullaWidth)), P(495));
    const int larghezzaAltri = P(1215) + std::max(0, serve - P(1215));
    // Beside the preview the button keeps its right edge, moved by the dialog's growth, and
    // extends leftwards: in the example above it starts 20 pixels further left. Elsewhere it keeps
    // its left edge and grows to the right.
    const int sinistraAltri = accanto ? P(l.altriLeft) + P(1215) + oltre - larghezzaAltri : P(l.altriLeft);
    altri_->setGeometry(sinistraAltri, P(l.altriTop), larghezzaAltri, P(495));
    anteprima_->setGeometry(P(l.anteprimaLeft), P(l.anteprimaTop), anteprima, P(495));
    anteprima_->setStyleSheet(QString("background: %1; border: 1px solid black;").arg(ColoreQt(scelta_.Anteprima()).name()));
    for (int i = 0; i < NumeroSwatch; ++i) {
        QPushButton* b = swatch_[size_t(i)];
        b->setVisible(scelta_.Visibile(i));
        b->setStyleSheet(QString("background: %1; border: 1px solid black;").arg(ColoreQt(scelta_.ColoreSwatch(i)).name()));
    }
    const int s = scelta_.Selezionato();
    // A negative index means that there is no swatch to frame, and the frame must not stay where
    // it last was.
    selezione_->setVisible(s >= 0);
    if (s >= 0) {
        const PosizioneSwatch p = PosizioneColore(s);
        selezione_->setGeometry(P(p.left) - 2, P(p.top) - 2, P(375) + 4, P(255) + 4);
        selezione_->raise();
    }
}

void frmColori::reject() {
    // QDialog::closeEvent calls this too, for a visible dialog; chiusura_ tells that call from
    // Annulla or Esc. annullato_ is not cleared again, so an instance serves for one choice.
    if (!chiusura_) annullato_ = true;
    QDialog::reject();
}

void frmColori::closeEvent(QCloseEvent* e) {
    // The close box keeps the colour selected, as OK does.
    chiusura_ = true;
    QDialog::closeEvent(e);
    chiusura_ = false;
}

// Red is the lowest byte, then green, then blue; higher bits are ignored. 0xFF8000 gives red 0,
// green 128, blue 255.
QColor ColoreQt(int32_t rgb) { return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF); }

QLabel* NuovoCampione(QWidget* parent, const QString& nome) {
    auto* s = new QLabel(parent);
    s->setObjectName(nome);
    s->setFixedSize(40, 18);
    s->setFrameShape(QFrame::Box);
    s->setAutoFillBackground(true);
    return s;
}

// The colour goes into the Window role, which shows because NuovoCampione turned on the automatic
// background fill.
void DipingiCampione(QLabel* campione, int32_t rgb) {
    QPalette p = campione->palette();
    p.setColor(QPalette::Window, ColoreQt(rgb));
    campione->setPalette(p);
}

int32_t ScegliColore(QWidget* parent, int32_t colore) {
    frmColori f(colore, parent);
    // The result of exec is not used: the close box ends as a rejection yet keeps the picked
    // colour, so Colore() has to decide.
    f.exec();
    return f.Colore();
}

}  // namespace parvela::grafico::ui
