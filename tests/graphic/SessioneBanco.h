#pragma once
// The graphic session the composition gave a main window, for the tests that drive its editors; a test
// that builds the windows itself owns a session and hands it to them.
#include <QObject>
#include <memory>
#include <stdexcept>

#include "graphic/SessioneGrafica.h"
#include "graphic/ui/TitolareSessione.h"

namespace parvela::test {

inline std::shared_ptr<grafico::SessioneGrafica> SessioneCondivisaDi(const QObject& main) {
    const auto* t = main.findChild<grafico::ui::TitolareSessione*>("TitolareSessione", Qt::FindDirectChildrenOnly);
    if (!t) throw std::logic_error("the main window was composed without a graphic session");
    return t->Condivisa();
}

inline grafico::SessioneGrafica& SessioneDi(const QObject& main) { return *SessioneCondivisaDi(main); }

}  // namespace parvela::test
