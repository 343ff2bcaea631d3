// The page-image decoder's last step: the project read whole is checked by the rules the project
// reader and the compile check every project with, so that a value the image's bytes carry but no
// project compiles to (a rectangle's corners the wrong way round, expansions past the options'
// last) is named where it was read rather than met by a later compile, far from its cause.
#include <iterator>
#include <string>
#include <vector>

#include "common/Codifica.h"
#include "compile/CompilatoreS20.h"
#include "device/Decodificatore.h"
#include "project/CampiAdattati.h"

namespace parvela::device::decodifica::interno {

std::vector<std::string> ValoriDanneggiati(const pg::ModelloProgetto& p, const catalogo::ConfigurazioneTerminale& t) {
    std::vector<std::string> r;
    auto aggiungi = [&r](std::vector<std::string> v) { std::move(v.begin(), v.end(), std::back_inserter(r)); };
    // The options name their values in the project's single-byte text; the others in UTF-8 already.
    for (const std::string& f : progetto::OpzioniFuoriCampo(p.Dati)) r.push_back(comune::DaSingoloByte(f));
    aggiungi(progetto::ValoriFuoriCampo(p));
    aggiungi(progetto::MenuTastiFuoriCampo(p));
    aggiungi(progetto::OggettiFuoriCampo(p));
    // A flag past the terminal's last, as the compile counts the model's flags.
    catalogo::StatoTerminale terminale;
    terminale.ConfigurazioneTerminale = t;
    aggiungi(progetto::MacroFuoriCampo(p, compile::ContestoTerminale(terminale).numeroFlag));
    return r;
}

}  // namespace parvela::device::decodifica::interno
