/*
 * Keeps a combo box's handler in a named child of the box, where both the activated signal and
 * selections from code reach it.
 */
#include "shell/ui/SelezioneCombo.h"

namespace parvela::shell::ui {
namespace {

class GestoreClick : public QObject {
public:
    GestoreClick(QComboBox* box, std::function<void(int)> click) : QObject(box), click_(std::move(click)) {
        setObjectName("gestoreClick");
    }
    void operator()(int indice) const { click_(indice); }

private:
    std::function<void(int)> click_;
};

}  // namespace

void CollegaClick(QComboBox* box, std::function<void(int indice)> click) {
    auto* gestore = new GestoreClick(box, std::move(click));
    // setCurrentIndex does not emit activated, so a selection from code runs the handler once,
    // through the direct call in SelezionaComeClick.
    QObject::connect(box, qOverload<int>(&QComboBox::activated), gestore, [gestore](int i) { (*gestore)(i); });
}

void SelezionaComeClick(QComboBox* box, int indice) {
    box->setCurrentIndex(indice);
    // The handler is called directly, not by a signal, so blocking has to be checked here.
    if (box->signalsBlocked()) return;
    // Only CollegaClick gives a box a child of this name.
    if (auto* gestore = box->findChild<QObject*>("gestoreClick", Qt::FindDirectChildrenOnly))
        (*static_cast<GestoreClick*>(gestore))(box->currentIndex());
}

}  // namespace parvela::shell::ui
