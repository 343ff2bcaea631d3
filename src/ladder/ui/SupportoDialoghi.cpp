#include "ladder/ui/SupportoDialoghi.h"

#include <QEvent>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>

#include "common/Codifica.h"
#include "common/ui/TestoUi.h"
#include "ladder/ui/frmElenco.h"

namespace parvela::ladder::ui {

using comune::ui::TestoUi;

QString Qs(const std::string& byte) { return QString::fromStdString(DaSingoloByte(byte)); }
std::string By(const QString& testo) { return ASingoloByte(testo.toStdString()); }

void ImpostaTesto(QLineEdit* casella, const QString& testo) {
    if (casella->text() != testo) casella->setText(testo);
}

namespace {
class FiltroTasti : public QObject {
public:
    FiltroTasti(QObject* padre, std::function<bool(QKeyEvent*)> tasto) : QObject(padre), tasto_(std::move(tasto)) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) return tasto_(static_cast<QKeyEvent*>(e));
        if (e->type() == QEvent::ChildAdded)
            if (auto* c = static_cast<QChildEvent*>(e)->child(); c && c->isWidgetType()) Segui(c);
        return false;
    }
    void Segui(QObject* o) {
        o->installEventFilter(this);
        for (QObject* c : o->children())
            if (c->isWidgetType()) Segui(c);
    }

private:
    std::function<bool(QKeyEvent*)> tasto_;
};
}  // namespace

void PrevisioneTasti(QDialog* finestra, std::function<bool(QKeyEvent*)> tasto) {
    auto* f = new FiltroTasti(finestra, std::move(tasto));
    f->Segui(finestra);
}

int TastoFunzione(int tasto) {
    switch (tasto) {
        case Qt::Key_F2: return 2;
        case Qt::Key_F3: return 3;
        case Qt::Key_F4: return 4;
        case Qt::Key_F5: return 5;
        default: return 0;
    }
}

SceltaElenco InterazioneQt::Scegli(const std::vector<std::string>& voci, const std::string& operando,
                                   const std::string& simbolo) {
    frmElenco f(padre_);
    f.Riempi(voci);
    return f.Scegli(operando, simbolo);
}

std::optional<std::string> InterazioneQt::ChiediTesto(int idPrompt, int idTitolo, const std::string& predefinito,
                                                      const std::string& aggiunta) {
    QInputDialog d(padre_);
    d.setObjectName("InputBox");
    d.setWindowTitle(TestoUi(idTitolo));
    d.setLabelText(TestoUi(idPrompt) + QString::fromStdString(aggiunta));
    d.setTextValue(Qs(predefinito));
    if (d.exec() != QDialog::Accepted) return std::nullopt;
    return By(d.textValue());
}

}  // namespace parvela::ladder::ui
