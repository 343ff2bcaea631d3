#pragma once
#include <functional>
#include <string_view>
#include <vector>

namespace parvela::shell {

// The dialogs the commands open, each the function of the area that owns it, handed over at
// composition: the dispatcher knows what it asks for, not which window class answers.
struct DialoghiComando {
    std::function<void()> vaiAPagina;           // go to, or add, pages or alarms (the mode is the shell's)
    std::function<void()> esporta;              // the texts of a language out to a translation file
    std::function<void()> importa;              // a translation file in
    std::function<void()> infoProgetto;
    std::function<void()> tabellaStringhe;
    std::function<void()> riferimenti;          // the cross references
    std::function<void()> opzioniProgetto;      // loaded from the project, shown, applied
    std::function<void()> controllaDimensioni;  // the built images against the terminal's memory
    std::function<void()> eeprom;               // read or write, as the shell's state says
    std::function<void(bool fuoco)> posizionaFinestre;  // the editors back in their places

    // The entries nothing filled in; a composition leaves none.
    std::vector<std::string_view> Mancanti() const {
        std::vector<std::string_view> m;
        const auto manca = [&m](bool pieno, std::string_view nome) {
            if (!pieno) m.push_back(nome);
        };
        manca(bool(vaiAPagina), "vaiAPagina");
        manca(bool(esporta), "esporta");
        manca(bool(importa), "importa");
        manca(bool(infoProgetto), "infoProgetto");
        manca(bool(tabellaStringhe), "tabellaStringhe");
        manca(bool(riferimenti), "riferimenti");
        manca(bool(opzioniProgetto), "opzioniProgetto");
        manca(bool(controllaDimensioni), "controllaDimensioni");
        manca(bool(eeprom), "eeprom");
        manca(bool(posizionaFinestre), "posizionaFinestre");
        return m;
    }
};

}  // namespace parvela::shell
