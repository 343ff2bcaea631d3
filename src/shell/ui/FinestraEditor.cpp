#include "shell/ui/FinestraEditor.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPainter>

#include "shell/StatoShell.h"
#include "text/ui/FinestraTesto.h"

namespace parvela::shell::ui {
namespace {

class Superficie : public QWidget {
public:
    Superficie(QSize d, bool testo) : dimensioni_(d), testo_(testo) { setFixedSize(d); }
    QColor sfondo;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), sfondo.isValid() ? sfondo : testo_ ? QColor(40, 70, 40) : QColor(0, 0, 0));
        p.setPen(testo_ ? QColor(60, 110, 60) : QColor(40, 40, 40));
        const int passo = testo_ ? 8 : 16;
        for (int x = passo; x < width(); x += passo) p.drawLine(x, 0, x, height());
        for (int y = testo_ ? 12 : passo; y < height(); y += testo_ ? 12 : passo) p.drawLine(0, y, width(), y);
    }

private:
    QSize dimensioni_;
    bool testo_;
};

}  // namespace

FinestraEditor::FinestraEditor(const QString& nome, bool grafica, QWidget* contenuto) : grafica_(grafica) {
    setObjectName(nome);
    setWidget(contenuto);
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint);
}

void FinestraEditor::closeEvent(QCloseEvent* evento) {
    StatoShell& st = Shell();
    const bool scarica = grafica_ ? st.ChiusuraEditorGrafici : st.ChiusuraEditor;
    if (scarica) {
        evento->accept();
        return;
    }
    evento->ignore();
    if (!st.OperazioneAnnullata) hide();
    st.OperazioneAnnullata = false;
    if (dopoChiusura) dopoChiusura();
}

void FinestraEditor::ImpostaSfondo(const QColor& colore) {
    if (auto* s = dynamic_cast<Superficie*>(widget())) {
        s->sfondo = colore;
        s->update();
    } else if (auto* t = dynamic_cast<text::ui::FinestraTesto*>(widget())) {
        t->Griglia()->ImpostaSfondo(colore);
    }
}

QWidget* CreaSuperficieVuota(const QString& nome, QSize dimensioni, bool testo) {
    auto* w = new Superficie(dimensioni, testo);
    w->setObjectName(nome + "_superficie");
    return w;
}

}  // namespace parvela::shell::ui
