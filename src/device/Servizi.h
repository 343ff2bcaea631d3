#pragma once
#include <ctime>
#include <string>

#include "device/Trasmissione.h"

namespace parvela::device {

// The 15 characters of the clock command: weekday (Monday 0 .. Sunday 6), DD MM YYYY hh mm ss.
std::string DatiOrologio(const std::tm& t);
// Sets the terminal's clock (asks first). `ora` is the PC's clock (now when null).
void InviaDataOra(const ContestoTx& c, const std::tm* ora = nullptr);
// Asks the terminal's version and compares it with the image: 6 when they differ, else 7. A
// terminal that gives no answer in six tries (silence, a part of a reply, a refusal, our own request
// echoed, a framed reply too short to reduce, or a port that fails) is reported, the port closed, and EsitoTrasmissione cleared so that nothing is sent after
// it; 7 then.
int Aggiornamento_Automatico(const ContestoTx& c);
// Sets the sixteen remote EEPROM words to FFFF (asks first). A reply no word awaits, before a word
// goes out, behind a reply's end mark or after the last word, fails the run: the replies no longer
// say which words were written.
void SetDefaultRemoto(const ContestoTx& c);
// The version text inside the model's operating-system image (empty when none). Raises
// ErroreSeriale when the image is missing or a record is cut short.
std::string FindVersion(const TerminaleTx& t);

}  // namespace parvela::device
