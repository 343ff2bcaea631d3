#include "project/VociStringa.h"

#include "common/Testo.h"

namespace parvela::progetto {

std::string NumeroNomeVoce(std::string_view nomeVar) {
    const size_t i = nomeVar.find_first_of("0123456789");
    return i == std::string_view::npos ? std::string("0") : std::string(nomeVar.substr(i));
}

bool VoceDellaVariabile(const std::string& nomeVar, const std::string& com, const std::string& indPlc,
                        const Variabile& v) {
    return com == v.valCom && ArrotondaPari(Val(indPlc)) == v.indPlc && NumeroNomeVoce(nomeVar) == v.idVariabile;
}

}  // namespace parvela::progetto
