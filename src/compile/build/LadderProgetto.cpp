#include "compile/build/LadderProgetto.h"

#include "common/Testo.h"
#include "ladder/StatoLadder.h"
#include "project/Progetto.h"

#include <sstream>

namespace parvela::compile {

bool CaricaLadderProgetto() {
    const auto& p = progetto::Progetto();
    if (p.Dati.Programmazione == 0) return false;
    const std::string sorgente =
        Maiuscolo(p.Dati.Ladder_Dir) == "NONE" ? p.Flag.FileLadderLavoro : p.Dati.Ladder_Dir;
    if (sorgente.empty()) return false;
    return ladder::CaricaProgettoLadder(sorgente);
}

bool AggiornaLadderProgetto() {
    auto& p = progetto::Progetto();
    if (p.Dati.Programmazione == 0 || p.Flag.FileLadderLavoro.empty()) return true;
    if (!ladder::SalvaProgettoLadder(p.Flag.FileLadderLavoro)) return false;
    std::vector<std::string> righe;
    std::istringstream testo(LeggiFile(p.Flag.FileLadderLavoro));
    for (std::string r; std::getline(testo, r);) {
        if (!r.empty() && r.back() == '\r') r.pop_back();
        if (!r.empty()) righe.push_back(std::move(r));
    }
    p.Plc.RigheLadder = std::move(righe);
    return true;
}

void NuovoLadderProgetto() {
    const auto& p = progetto::Progetto();
    if (p.Dati.Programmazione != 0) ladder::NuovoProgettoLadder(p.Dati.NomeProgetto, true);
}

void PassaTabelleMovt() {
    const auto& tabelle = progetto::Progetto().Plc.TabelleMOVT;
    std::vector<ladder::TabellaMOVT> l;
    for (size_t i = 1; i < tabelle.size(); ++i) {
        const auto& v = tabelle[i].Valori;
        l.push_back({tabelle[i].Nome, v.size() > 1 ? std::vector<std::string>(v.begin() + 1, v.end())
                                                   : std::vector<std::string>{}});
    }
    ladder::Ladder().TabelleMOVT = std::move(l);
}

}  // namespace parvela::compile
