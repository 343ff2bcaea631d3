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

void AltreLingueComeLette(pg::ModelloProgetto& p) {
    for (std::size_t l = 2; l < p.Lingue.size(); ++l) {
        auto& lingua = p.Lingue[l];
        for (auto* lista : {&lingua.Pagine, &lingua.PagineAllarmi})
            for (std::size_t k = 1; k < lista->size(); ++k) {
                for (auto& o : (*lista)[k].FunzioniGrafiche)
                    for (auto* c : {&o.Tipo, &o.X, &o.Y, &o.Modo, &o.Attr, &o.Attr2, &o.Attr3, &o.Map, &o.Testo}) c->clear();
                for (auto& tasto : (*lista)[k].PulsantiGrafici)
                    for (auto& t : tasto.Testi)
                        for (auto* c : {&t.X, &t.Y, &t.Attr, &t.Attr2, &t.Attr3, &t.Modo}) c->clear();
            }
        for (auto& v : lingua.VarStringhe) v.NomeVar.clear(), v.Com.clear(), v.IndPlc.clear();
        for (auto& v : lingua.VarBitStringhe) v.NomeVar.clear(), v.Com.clear(), v.IndPlc.clear();
        lingua.ObjStringhe.assign(p.Lingue[1].ObjStringhe.size(), {});
        lingua.ObjBitStringhe = p.Lingue[1].ObjBitStringhe;
        for (auto& v : lingua.ObjBitStringhe) v.NomeVar.clear(), v.Com.clear(), v.IndPlc.clear();
    }
}

}  // namespace parvela::device::decodifica::interno
