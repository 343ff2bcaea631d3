#include "graphic/ui/TastoMappato.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "common/ui/TestoUi.h"

namespace parvela::grafico::ui {

bool InserisciTastoMappato(QLineEdit& box, const QKeyEvent& k, comune::CodePage pagina, const std::function<int(int)>& mappa) {
    const QString t = k.text();
    // Ctrl and Alt together are AltGr on Windows keyboards: "@", "#", "[" and "]" come that way and go
    // through the map as any key; Ctrl or Alt alone is a shortcut, left to the box.
    const auto m = k.modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    if (!mappa || t.size() != 1 || (m && m != (Qt::ControlModifier | Qt::AltModifier)) || t.at(0).unicode() < 32) return false;
    const std::string byte = comune::ui::AByte(t, pagina);
    if (byte.size() != 1) return false;
    const int battuto = static_cast<unsigned char>(byte.front());
    const int codice = mappa(battuto);
    if (codice == battuto) return false;
    box.insert(comune::ui::DaByte(std::string(1, static_cast<char>(codice)), pagina));
    return true;
}

FiltroTastoMappato::FiltroTastoMappato(QLineEdit* box, std::function<comune::CodePage()> pagina, std::function<int(int)> mappa)
    : QObject(box), box_(box), pagina_(std::move(pagina)), mappa_(std::move(mappa)) {
    box->installEventFilter(this);
}

bool FiltroTastoMappato::eventFilter(QObject* o, QEvent* e) {
    if (o == box_ && e->type() == QEvent::KeyPress)
        return InserisciTastoMappato(*box_, *static_cast<QKeyEvent*>(e), pagina_(), mappa_);
    return QObject::eventFilter(o, e);
}

}  // namespace parvela::grafico::ui
