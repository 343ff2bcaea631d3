#pragma once
// Fixed tables of the page image: terminal type codes, PLC block addresses, key bits and cycle times.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace parvela::compile {

// Four-digit type code of a model line ("Model=" + name, exact); "0000" for a model not listed.
std::string CodiceTipoTerminale(const std::string& lineaModello);
// The model line of a type code read back from a terminal; empty when the code names no model, or
// names more than one that the terminal cannot tell apart (WYL_33's code; WYL_41 reads back as WYL_41R).
std::string LineaModelloDaCodice(const std::string& codice);

// Addresses of the input-filter, timer-mode and counter-mode blocks of a model line.
struct IndirizziBlocchiPlc {
    std::uint32_t filtri, timer, contatori;
};
IndirizziBlocchiPlc IndirizziBlocchiIngressi(const std::string& lineaModello);

// Bit of a key name in the system-key mask (-1: none) and in the function-key mask (-1: none).
int BitTastoSistema(const std::string& nome, const std::string& lineaModello);
int BitTastoFunzione(const std::string& nome);
// Key name of a mask value (one bit); empty when the value names no key of the model.
std::string TrovaIdPulsanteKey(double valore, const std::string& lineaModello);
std::string TrovaIdPulsanteKeyF(double valore);

// LED bits of key k (1-based) lit on a page; 0 when the key has no LED bit on that model.
std::uint32_t BitLed(int tasto, const std::string& lineaModello);
// The key whose LED bits show LED k, where LED k has none of its own and switches with that key's
// (the extra LED images of a key); k itself otherwise.
int TastoDelBitLed(int tasto, const std::string& lineaModello);

// The mode of PLC timer or counter i as its mode bit: 1 sets it, 0 or an item the project does not
// list leaves it clear. Any other value (a file edited by hand) is no mode the bit can carry: empty,
// for the build to refuse by name, so that no road reads it as 0 and another as its low bit.
std::optional<int> BitModoPlc(const std::vector<std::int16_t>& modi, int i);
// Where such a value stands: "timer 6 mode = 3 (0 .. 1)".
std::string DescriviModoPlc(bool contatore, int i, int valore);

// PLC cycle time in milliseconds for an index 0..41; -1 outside.
int TempoCiclo(int indice);

}  // namespace parvela::compile
