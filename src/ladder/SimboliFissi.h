#pragma once
#include <optional>
#include <string>
#include <vector>

#include "catalogue/ConfigurazioneTerminale.h"
#include "ladder/FileLadder.h"

namespace parvela::ladder {

// What the fixed names depend on: the prefix form, the model line, the key list, the family
// capabilities and the interface language (some names are string-table texts).
struct ContestoFissi {
    catalogo::PrefissiAree prefissi;
    std::string lineaModello;
    std::string keys;
    std::string cpuArm, canOpen, domotica, micro36109;
    int offsetLingua = 10000;

    static ContestoFissi Di(const catalogo::StatoTerminale& terminale);  // from `terminale` and the interface language
    bool Modello(const char* nome) const;
};

enum class FamigliaFissi { Standard, Arm, CanOpen, Domotica, Micro36109 };
// The family whose table names the fixed operands: ARM first, then CANopen, home automation, 36109.
FamigliaFissi Famiglia(const ContestoFissi& c);

// The fixed name of an address, if the table names it (and its condition holds).
std::optional<std::string> NomeTasti(const std::string& indirizzo, const ContestoFissi& c);
std::optional<std::string> NomeStandard(const std::string& indirizzo, const ContestoFissi& c);
std::optional<std::string> NomeArm(const std::string& indirizzo, const ContestoFissi& c);
std::optional<std::string> NomeCanOpen(const std::string& indirizzo, const ContestoFissi& c);
std::optional<std::string> NomeDomotica(const std::string& indirizzo, const ContestoFissi& c);
std::optional<std::string> Nome36109(const std::string& indirizzo, const ContestoFissi& c);
std::optional<std::string> NomeFamiglia(const std::string& indirizzo, const ContestoFissi& c);

// Writes the fixed names into the table: every entry, or, when the last data word is above 10000,
// entries 0..1000 and those after the data words. `ultimoData` is the last number of the model's
// Data list.
void ImpostaSimboliciFissi(std::vector<RecordSimbolo>& tabella, const ContestoFissi& c, int ultimoData);

}  // namespace parvela::ladder
