#pragma once
#include <string>

namespace parvela::comune {

// Reports an error a routine has caught: "Error <number> nella routine <routine> ", a carriage return
// and the description, then a carriage return and `rigaAggiunta` when that is not empty; warning
// icon, title "Parvela". `rigaAggiunta` is single-byte text (a path, most often).
void MostraErrore(const std::string& routine, const std::string& rigaAggiunta, int numero,
                  const std::string& descrizione);

// The same for the exception being handled (called inside a catch block): a system error gives its
// code and the system's text for it, any other exception number 0 and its own text.
void MostraErrore(const std::string& routine, const std::string& rigaAggiunta = {});

}  // namespace parvela::comune
