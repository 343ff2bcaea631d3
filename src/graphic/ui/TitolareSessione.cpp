/*
 * Hangs a holder with one shared reference under the given window, so Qt's deletion of the
 * window's children also lets the session go.
 */
#include "graphic/ui/TitolareSessione.h"

#include <utility>

namespace parvela::grafico::ui {

TitolareSessione::TitolareSessione(QObject& su, std::shared_ptr<SessioneGrafica> sessione)
    : QObject(&su), sessione_(std::move(sessione)) {
    setObjectName("TitolareSessione");
}

void TieniSessione(QObject& finestra, std::shared_ptr<SessioneGrafica> sessione) {
    new TitolareSessione(finestra, std::move(sessione));
}

}  // namespace parvela::grafico::ui
