#pragma once
// Who keeps a graphic session alive: the main window it was composed on and each window made over it
// carry a holder, so the session goes with the last of them, whatever order they are destroyed in
// (an unloaded editor may outlive the main window's own children).
#include <QObject>
#include <memory>

#include "graphic/SessioneGrafica.h"

namespace parvela::grafico::ui {

class TitolareSessione : public QObject {
public:
    TitolareSessione(QObject& su, std::shared_ptr<SessioneGrafica> sessione);
    SessioneGrafica& Sessione() const { return *sessione_; }
    const std::shared_ptr<SessioneGrafica>& Condivisa() const { return sessione_; }

private:
    std::shared_ptr<SessioneGrafica> sessione_;
};

// `finestra` keeps `sessione` alive until it goes.
void TieniSessione(QObject& finestra, std::shared_ptr<SessioneGrafica> sessione);

}  // namespace parvela::grafico::ui
