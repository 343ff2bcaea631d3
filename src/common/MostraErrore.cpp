/*
 * Composes an error text and shows it in a warning box. The shorter overload takes the number and
 * description from the exception being handled and passes them to the full one.
 */
#include "common/MostraErrore.h"

#include <exception>
#include <system_error>

#include "common/Codifica.h"
#include "common/RagioneFile.h"
#include "platform/MessageSink.h"

namespace parvela::comune {

void MostraErrore(const std::string& routine, const std::string& rigaAggiunta, int numero,
                  const std::string& descrizione) {
    // Appended, not literals put in front of temporaries: GCC 12 at -O3 takes that copy for an overlap.
    std::string testo = "Error ";
    testo += std::to_string(numero) + " nella routine " + routine + " \r" + descrizione;
    // Only the added line is converted from single-byte text; the routine and description are
    // appended as they come.
    if (!rigaAggiunta.empty()) testo += '\r' + DaSingoloByte(rigaAggiunta);
    platform::MsgBox(testo, platform::Stile::Exclamation, "Parvela");
}

void MostraErrore(const std::string& routine, const std::string& rigaAggiunta) {
    int numero = 0;
    std::string descrizione = "Unknown error";
    try {
        // Rethrowing lets the handlers below sort the exception by type. Outside a catch block the
        // pointer is null, and number 0 with "Unknown error" stands.
        if (const std::exception_ptr e = std::current_exception()) std::rethrow_exception(e);
    } catch (const std::system_error& e) {
        // This handler must precede the one for std::exception, its base class, or the code would
        // be lost.
        numero = e.code().value();
        descrizione = RagioneCodice(e.code());
    } catch (const std::exception& e) {
        descrizione = e.what();
    } catch (...) {
    }
    MostraErrore(routine, rigaAggiunta, numero, descrizione);
}

}  // namespace parvela::comune
