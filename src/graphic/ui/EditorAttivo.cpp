#include "graphic/ui/EditorAttivo.h"

#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>


namespace parvela::grafico::ui {

int EditoreGraficoAttivo(SessioneGrafica& s) { return s.Finestre().EditorAllarmiAttivo; }

bool AttivaEditoreGrafico(SessioneGrafica& s, int editore) {
    comune::StatoFinestre& st = s.Finestre();
    if (st.EditorAllarmiAttivo == editore) return false;
    st.EditorAllarmiAttivo = editore;
    // The listeners see the new editor before the palette redraws its buttons.
    const auto copia = s.ascoltatoriEditore;
    for (const auto& [k, a] : copia)
        if (a) a();
    s.strumenti.StrumentoGrafico = Strumento::Seleziona;
    s.strumenti.Notifica();
    return true;
}

void SeguiZoom(QWidget& corpo, bool attivo) {
    auto* finestra = qobject_cast<QMdiSubWindow*>(corpo.parentWidget());
    QMdiArea* area = finestra ? finestra->mdiArea() : nullptr;
    if (!area) return;
    if (finestra->isMinimized()) {
        // Sized when it comes back, for the zoom then in use: a minimised window resized now would
        // come back at its icon's size. The waiting object belongs to the editor, so a window that
        // never comes back takes it along.
        const char* nome = "zoomInSospeso";
        if (corpo.findChild<QObject*>(nome, Qt::FindDirectChildrenOnly)) return;
        auto* attesa = new QObject(&corpo);
        attesa->setObjectName(nome);
        QObject::connect(finestra, &QMdiSubWindow::windowStateChanged, attesa,
                         [finestra, attesa, &corpo, attivo](Qt::WindowStates, Qt::WindowStates ora) {
                             if (ora & Qt::WindowMinimized) return;
                             QObject::disconnect(finestra, nullptr, attesa, nullptr);
                             attesa->setObjectName(QString());
                             attesa->deleteLater();
                             SeguiZoom(corpo, attivo);
                         });
        return;
    }
    const QSize spazio = area->viewport()->size();
    // The hints are read after the canvas took its new size: a smaller zoom shrinks the window back.
    for (QWidget* w = &corpo; w; w = w == finestra ? nullptr : w->parentWidget())
        if (QLayout* l = w->layout()) l->invalidate(), l->activate();
    const QSize voluta = finestra->sizeHint().boundedTo(spazio);
    if (finestra->size() != voluta) finestra->resize(voluta);
    QPoint pos = finestra->pos();
    pos.setX(std::clamp(pos.x(), 0, std::max(0, spazio.width() - voluta.width())));
    pos.setY(std::clamp(pos.y(), 0, std::max(0, spazio.height() - voluta.height())));
    if (pos != finestra->pos()) finestra->move(pos);
    if (attivo && finestra->isVisible()) {
        finestra->raise();
        // A plain raise goes over every sibling, the palettes too.
        for (QMdiSubWindow* w : area->subWindowList())
            if (w->isVisible() && (w->windowFlags() & Qt::WindowStaysOnTopHint)) w->raise();
    }
}

int AscoltaEditoreAttivo(SessioneGrafica& s, std::function<void()> a) {
    s.ascoltatoriEditore[s.prossimaChiaveEditore] = std::move(a);
    return s.prossimaChiaveEditore++;
}

void SmettiEditoreAttivo(SessioneGrafica& s, int chiave) { s.ascoltatoriEditore.erase(chiave); }

void RegistraAzioniEditore(SessioneGrafica& s, int editore, AzioniEditore a) {
    if (editore == 0 || editore == 1) s.azioni[editore] = std::move(a);
}

void TogliAzioniEditore(SessioneGrafica& s, int editore, const void* di) {
    auto& azioni = s.azioni;
    if ((editore == 0 || editore == 1) && azioni[editore].di == di) azioni[editore] = {};
}

const AzioniEditore& AzioniDi(const SessioneGrafica& s, int editore) {
    static const AzioniEditore nessuna;
    return editore == 0 || editore == 1 ? s.azioni[editore] : nessuna;
}

}  // namespace parvela::grafico::ui
