#pragma once
// The one reader of the [Macro] section of Parvela.cfg: which key macros a terminal offers, how many
// parameters each takes, its labels in both languages and whether it needs a PLC. Every caller (the
// touch-key dialog, the physical-key dialog, the graphic menu editor) reads through here with its
// own filter profile.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/StatoComune.h"

namespace parvela::catalogo {

// Who reads the vocabulary. The physical keys and the menu editor drop the QO_719 output and print
// macros; the touch keys keep them. The menu editor counts its labels by the number of items.
enum class ProfiloMacro { Tattile, Fisico, Menu };

struct StatoTerminale;

// What the filters read of the terminal.
struct TerminaleMacro {
    std::string modello;  // the whole model line, "Model=" and the name
    std::string ricette, canOpen, cpuArm, micro36109;
    bool plc = false;
    static TerminaleMacro Da(const StatoTerminale& terminale);
};

struct DefinizioneMacro {
    std::string nome;         // before the first "=", trimmed
    std::string definizione;  // after it, unchanged
    std::vector<std::string> voci;  // the comma items; voci[0] is item 1
    bool nessuno = false;   // item 1 is NONE: no parameter field at all
    int parametri = 0;      // 0, 1 or 2 (larger counts are cut to the two fields a key has)
    int etichette = 0;      // L, item 4
    bool richiedePlc = false;  // item 5 is 1
    bool completa = false;  // enough items for its count and labels
    // The caption of parameter j (0 or 1) in the interface language; "" when the line lacks it.
    std::string Etichetta(int j, bool italiano, ProfiloMacro p = ProfiloMacro::Fisico) const;
};

struct VocabolarioMacro {
    enum class Esito { Letto, FileMancante, SenzaSezione };
    Esito esito = Esito::SenzaSezione;
    std::vector<DefinizioneMacro> macro;  // the offered ones, in file order
    // The first offered macro of exactly this name (nullptr when not offered); its list position.
    const DefinizioneMacro* Trova(std::string_view nome) const;
    int Posizione(std::string_view nome) const;
    std::vector<std::string> Nomi() const;
};

// Cuts a definition into its items and reads the count, labels and PLC flag.
DefinizioneMacro AnalizzaDefinizione(std::string_view riga, ProfiloMacro p = ProfiloMacro::Fisico);
// True when the terminal does not offer the line to this caller.
bool MacroEsclusa(std::string_view riga, const DefinizioneMacro& d, const TerminaleMacro& t, ProfiloMacro p);

// Reads the section from the configuration text. No [Macro] line gives SenzaSezione and no macro.
VocabolarioMacro LeggiVocabolarioMacro(std::string_view testoCfg, const TerminaleMacro& t, ProfiloMacro p);
// The same from the file; a missing or empty file gives FileMancante (the caller shows string 512).
VocabolarioMacro CaricaVocabolarioMacro(const std::filesystem::path& cfg, const TerminaleMacro& t, ProfiloMacro p);

// The macro's code from the [Constants] table of the firmware; nullopt for a name it does not define.
std::optional<int> CodiceMacro(std::string_view nome, const std::vector<comune::VoceCostante>& costanti);

}  // namespace parvela::catalogo
