#pragma once
#include "shell/ServiziComando.h"

namespace parvela::shell {

// The exit refused while a build or a transfer runs.
constexpr int kMsgUscitaDuranteOperazione = 9230;
// A command that speaks to the terminal refused while a build, a transfer or a printout runs.
constexpr int kMsgComandoDuranteOperazione = 9231;

// The one dispatcher of the main window: every menu item, toolbar button, language box and the
// closing of the main window end here with a command id. False for an id that no command has.
bool ComandoUtente(ServiziComando& servizi, int idComando);

// The desktop session is ending (log-off, shutdown): the exit's save question, the program left for
// the session to end. False when the session must not end: the question cancelled, a save that did
// not happen, or a build or a transfer running.
bool FineSessione(ServiziComando& servizi);

// The debugger bracket of the downloads.
void CloseDebugger(ServiziComando& servizi);
void OpenDebugger(ServiziComando& servizi);

}  // namespace parvela::shell
