#pragma once
#include "platform/MessageSink.h"

namespace parvela::shell::ui {

// Shows the logic's messages as message boxes over the active window.
class SinkMessaggiQt : public platform::MessageSink {
public:
    int Mostra(const platform::Messaggio& messaggio) override;
};

}  // namespace parvela::shell::ui
