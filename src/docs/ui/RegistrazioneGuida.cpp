/*
 * Gives the program two ways into the help viewer, both ending in ApriGuida. The main window's
 * help operation asks the supplied function for a topic when it runs. An event filter on the whole
 * application catches plain F1 in the other windows and takes the topic from the window's property
 * or its object name.
 */
#include "docs/ui/RegistrazioneGuida.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

#include "common/ui/FinestraPrincipale.h"
#include "docs/Guida.h"
#include "docs/ui/frmGuida.h"

namespace parvela::docs::ui {
namespace {

// Looks at actions owned anywhere below the window, then at those attached to it but possibly
// owned elsewhere. A disabled action does not claim F1, so the help still answers.
bool UsaF1(const QWidget* finestra) {
    const QKeySequence f1(Qt::Key_F1);
    for (const QAction* a : finestra->findChildren<QAction*>())
        if (a->isEnabled() && a->shortcuts().contains(f1)) return true;
    for (const QAction* a : finestra->actions())
        if (a->isEnabled() && a->shortcuts().contains(f1)) return true;
    return false;
}

// The main window's F1 is its menu item's; a dialog or another window of the program would
// otherwise leave the key unanswered.
class TastoGuida : public QObject {
public:
    // As a child of the main window the filter is destroyed with it, so `main_` does not dangle
    // while the filter runs.
    explicit TastoGuida(QWidget* main) : QObject(main), main_(main) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        const auto* k = static_cast<QKeyEvent*>(e);
        // Modifiers must be absent, so Shift+F1 passes through. The widget check comes before the
        // cast below, because an application filter also sees objects that are not widgets.
        if (k->key() != Qt::Key_F1 || k->modifiers() != Qt::NoModifier || !o->isWidgetType()) return false;
        QWidget* finestra = static_cast<QWidget*>(o)->window();
        if (finestra == main_ || finestra->objectName() == "frmGuida" || UsaF1(finestra)) return false;
        const QVariant proprio = finestra->property(kProprietaArgomento);
        ApriGuida(finestra, proprio.isValid() ? proprio.toString().toStdString()
                                              : ArgomentoFinestra(finestra->objectName().toStdString()));
        // Consuming the key stops Qt from offering it to the parent widgets, where this filter
        // would see it again.
        return true;
    }

private:
    QWidget* main_;
};

}  // namespace

void RegistraGuida(comune::ui::FinestraPrincipale& main, std::function<std::string(const QWidget* davanti)> argomento) {
    QPointer<comune::ui::FinestraPrincipale> finestra(&main);
    // The stored callback may outlive the window: the QPointer then reads null and the call does
    // nothing.
    main.Operazioni().finestre.guida = [finestra, argomento = std::move(argomento)] {
        const QWidget* davanti = QApplication::activeWindow();
        if (qobject_cast<const frmGuida*>(davanti)) davanti = nullptr;
        if (finestra) ApriGuida(finestra, argomento(davanti));
    };
    qApp->installEventFilter(new TastoGuida(&main));
}

}  // namespace parvela::docs::ui
