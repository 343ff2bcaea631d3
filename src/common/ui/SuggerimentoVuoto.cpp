/*
 * Lays a label over a view's viewport and shows it while the view has no rows. Model signals and
 * the viewport's resize and show events all lead to Aggiorna, which sets the label's place and
 * visibility anew.
 */
#include "common/ui/SuggerimentoVuoto.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QLabel>
#include <QPointer>

namespace parvela::comune::ui {
namespace {

class Suggerimento : public QLabel {
public:
    explicit Suggerimento(QAbstractItemView* vista) : QLabel(vista->viewport()), vista_(vista) {
        setObjectName("lblListaVuota");
        setAlignment(Qt::AlignCenter);
        setWordWrap(true);
        setMargin(6);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setForegroundRole(QPalette::PlaceholderText);
        vista->viewport()->installEventFilter(this);
        Segui();
    }

    // Called whenever the lines may have changed.
    void Aggiorna() {
        // The view has no signal for a change of model, so the comparison is made on each update.
        if (vista_->model() != modello_) Segui();
        setGeometry(vista_->viewport()->rect());
        // Rows are counted under the view's root index; a view without a model counts as empty.
        setVisible(!modello_ || modello_->rowCount(vista_->rootIndex()) == 0);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Resize || e->type() == QEvent::Show) Aggiorna();
        return QLabel::eventFilter(o, e);
    }

private:
    void Segui() {
        // Without this the old model would go on triggering updates. The QPointer turns null if
        // that model has been deleted.
        if (modello_) disconnect(modello_, nullptr, this, nullptr);
        modello_ = vista_->model();
        if (!modello_) return;
        connect(modello_, &QAbstractItemModel::rowsInserted, this, [this] { Aggiorna(); });
        connect(modello_, &QAbstractItemModel::rowsRemoved, this, [this] { Aggiorna(); });
        connect(modello_, &QAbstractItemModel::modelReset, this, [this] { Aggiorna(); });
        connect(modello_, &QAbstractItemModel::layoutChanged, this, [this] { Aggiorna(); });
    }

    QAbstractItemView* vista_;
    QPointer<QAbstractItemModel> modello_;
};

}  // namespace

QLabel* SuggerimentoVuoto(QAbstractItemView* vista) {
    // Found by object name, so a second call returns the same label with its text intact. The
    // viewport, as parent, owns it.
    if (auto* s = vista->viewport()->findChild<QLabel*>("lblListaVuota", Qt::FindDirectChildrenOnly)) return s;
    auto* s = new Suggerimento(vista);
    s->Aggiorna();
    return s;
}

}  // namespace parvela::comune::ui
