/*
 * Turns the [Macro] section of the configuration text into the list of macros a terminal offers to
 * one kind of caller. Each line is cut into items, checked for completeness and held against the
 * terminal's capabilities; what passes is kept in file order. The profile must be the same when a
 * line is read and when its captions are asked for, because it decides where the labels are looked
 * up. Loading from a path only adds the file reading and its failure result.
 */
#include "catalogue/VocabolarioMacro.h"

#include <algorithm>

#include "catalogue/ConfigurazioneTerminale.h"
#include "common/FileEsterno.h"
#include "common/ListaIntervalli.h"
#include "common/Testo.h"

namespace parvela::catalogo {

namespace {

bool Contiene(std::string_view riga, std::string_view testo) { return riga.find(testo) != std::string_view::npos; }
bool Si(const std::string& v) { return comune::Maiuscolo(v) == "YES"; }

// Empty items are kept, since positions carry the meaning: "a,,b" gives three items, a trailing
// comma adds an empty one, and an empty string gives one empty item.
std::vector<std::string> Virgole(std::string_view s) {
    std::vector<std::string> r;
    size_t inizio = 0;
    for (;;) {
        const size_t v = s.find(',', inizio);
        r.emplace_back(s.substr(inizio, v == std::string_view::npos ? std::string_view::npos : v - inizio));
        if (v == std::string_view::npos) return r;
        inizio = v + 1;
    }
}

// Hostile sections stay bounded: no terminal family has anywhere near this many macros.
constexpr size_t MassimoMacro = 4096;

}  // namespace

TerminaleMacro TerminaleMacro::Da(const StatoTerminale& terminale) {
    const auto& c = terminale.ConfigurazioneTerminale;
    TerminaleMacro t;
    t.modello = c.LineaModello;
    t.ricette = c.Ricette;
    t.canOpen = c.Can_Open;
    t.cpuArm = c.CpuARM;
    t.micro36109 = c.Micro36109;
    t.plc = c.PlcPresente;
    return t;
}

std::string DefinizioneMacro::Etichetta(int j, bool italiano, ProfiloMacro p) const {
    // A j outside the macro's own parameter count gives an empty caption, so a caller may ask for
    // both fields without checking first.
    if (j < 0 || j >= parametri) return {};
    size_t voce;  // 0-based item index
    if (p == ProfiloMacro::Menu) {
        // The menu editor counts labels by the items: 7 items one parameter, 9 items two.
        voce = italiano ? size_t(5 + j) : size_t(5 + parametri + j);
    } else {
        // Items 0 to 4 are the fixed fields, then come the Italian labels and after them the
        // others. With 3 labels the Italian ones start at index 5 and the others at 8, even if
        // only 2 parameters are used.
        voce = italiano ? size_t(5 + j) : size_t(5 + etichette + j);
    }
    return voce < voci.size() ? voci[voce] : std::string();
}

// The name is whatever precedes the first "="; later ones stay in the definition. A line without
// "=" becomes all name, with an empty definition, and fails the completeness test in either
// profile.
DefinizioneMacro AnalizzaDefinizione(std::string_view riga, ProfiloMacro p) {
    DefinizioneMacro d;
    const size_t uguale = riga.find('=');
    d.nome = comune::TrimSpazi(riga.substr(0, uguale));
    if (uguale != std::string_view::npos) d.definizione = std::string(riga.substr(uguale + 1));
    if (p == ProfiloMacro::Menu) {
        d.voci = Virgole(d.definizione);
    } else {
        d.voci = comune::EspandiLista(d.definizione);
        // The expanded list has one element ahead of item 1; removing it makes voci[0] item 1, as
        // it is in the Menu profile.
        if (!d.voci.empty()) d.voci.erase(d.voci.begin());
    }
    const auto voce = [&](size_t i) { return i < d.voci.size() ? d.voci[i] : std::string(); };
    d.nessuno = comune::Maiuscolo(voce(0)) == "NONE";
    d.richiedePlc = comune::Val(voce(4)) == 1;
    if (p == ProfiloMacro::Menu) {
        // Here the count follows from the length alone: five fixed items plus two languages times
        // one or two labels make 7 or 9. Any other length, 8 included, means no parameter, though
        // five items are enough to be complete.
        d.parametri = d.nessuno ? 0 : d.voci.size() == 7 ? 1 : d.voci.size() == 9 ? 2 : 0;
        d.etichette = d.parametri;
        d.completa = d.voci.size() >= 5;
    } else {
        const double n = d.nessuno ? 0 : comune::Val(voce(0));
        // Clamping before the cast keeps a huge number from overflowing the int: 3 becomes 2 and
        // -1 becomes 0.
        d.parametri = static_cast<int>(std::clamp(n, 0.0, 2.0));
        // L is bounded by the items the line has: a larger one cannot be complete anyway.
        d.etichette = static_cast<int>(std::clamp(comune::Val(voce(3)), 0.0, double(d.voci.size())));
        // The second language needs labels only for the parameters in use: 2 parameters with 3
        // labels require 5 + 3 + 2 = 10 items.
        d.completa = uguale != std::string_view::npos && d.voci.size() >= 5 &&
                     d.etichette >= d.parametri && d.voci.size() >= size_t(5 + d.etichette + d.parametri);
    }
    return d;
}

bool MacroEsclusa(std::string_view riga, const DefinizioneMacro& d, const TerminaleMacro& t, ProfiloMacro p) {
    // "YES" may stand anywhere in the ARM value, while the CAN and 36109 flags must be exactly
    // YES; letter case does not matter in either test.
    const bool arm = Contiene(comune::Maiuscolo(t.cpuArm), "YES");
    const bool canSenzaArm = Si(t.canOpen) && !arm;
    const bool qo719 = t.modello == "Model=QO_719";
    const bool fisico = p != ProfiloMacro::Tattile;
    struct Termine {
        const char* testo;
        bool esclusa;
    };
    // A true flag drops the lines containing that text. The search covers the whole line,
    // definition included, and is case-sensitive, so a row's text also matches longer names that
    // contain it.
    const Termine termini[] = {
        {"MAC_RECIPE", t.modello != "Model=BRE_610"},
        {"MAC_SETOUT", fisico && qo719},
        {"MAC_RESOUT", fisico && qo719},
        {"MAC_TOGOUT", fisico && qo719},
        {"MAC_PIPE_0", t.plc},
        {"MAC_PIPE_1", t.plc},
        {"MAC_PULSE", fisico && qo719},
        {"MAC_PRINT", fisico && qo719},
        {"MAC_WEEKPRG", qo719 || t.modello == "Model=QO_722" || t.modello == "Model=QO_735"},
        {"MAC_SEGMENT", t.modello != "Model=HOV_58"},
        {"MAC_LANG", !(Si(t.micro36109) || canSenzaArm)},
        {"MAC_CLOCK", !canSenzaArm},
        {"MAC_CONTR", !canSenzaArm},
        {"MAC_HIS", true},
        {"MAC_MOVE", !arm},
    };
    if (d.richiedePlc && !t.plc) return true;
    for (const Termine& r : termini)
        if (r.esclusa && Contiene(riga, r.testo)) return true;
    return false;
}

VocabolarioMacro LeggiVocabolarioMacro(std::string_view testoCfg, const TerminaleMacro& t, ProfiloMacro p) {
    VocabolarioMacro v;
    bool sezione = false;
    const bool senzaRicette = comune::Maiuscolo(t.ricette) == "NONE";
    // The callback returns true to go on and false to stop. Comment lines are skipped before the
    // header test, so a commented-out [Macro] does not open the section.
    comune::PerOgniRiga(testoCfg, [&](std::string_view riga) {
        if (!riga.empty() && riga.front() == ';') return true;
        if (!sezione) {
            sezione = Contiene(riga, "[Macro]");
            return true;
        }
        if (senzaRicette && Contiene(riga, "RIC")) return true;
        // The first line without "MAC_", even a blank one, ends the section. The recipe test
        // stands before this one, so a skipped "RIC" line does not end the reading.
        if (!Contiene(riga, "MAC_")) return false;
        DefinizioneMacro d = AnalizzaDefinizione(riga, p);
        // A line that breaks the format (no "=", too few items or labels) is left out rather than
        // offered with fields the dialog cannot caption.
        if (!d.completa || d.nome.empty() || MacroEsclusa(riga, d, t, p)) return true;
        v.macro.push_back(std::move(d));
        return v.macro.size() < MassimoMacro;
    });
    v.esito = sezione ? VocabolarioMacro::Esito::Letto : VocabolarioMacro::Esito::SenzaSezione;
    return v;
}

VocabolarioMacro CaricaVocabolarioMacro(const std::filesystem::path& cfg, const TerminaleMacro& t, ProfiloMacro p) {
    bool esiste = false;
    const std::string testo = comune::LeggiFile(cfg, comune::TipoFileEsterno::Configurazione, &esiste);
    // An empty file and an unreadable one are reported alike, which keeps them apart from a file
    // that has text but no [Macro] line.
    if (testo.empty()) {
        VocabolarioMacro v;
        v.esito = VocabolarioMacro::Esito::FileMancante;
        return v;
    }
    return LeggiVocabolarioMacro(testo, t, p);
}

const DefinizioneMacro* VocabolarioMacro::Trova(std::string_view nome) const {
    // The pointer leads into the vector, so it holds only while the list is neither changed nor
    // destroyed.
    for (const auto& d : macro)
        if (d.nome == nome) return &d;
    return nullptr;
}

int VocabolarioMacro::Posizione(std::string_view nome) const {
    for (size_t i = 0; i < macro.size(); ++i)
        if (macro[i].nome == nome) return int(i);
    return -1;
}

std::vector<std::string> VocabolarioMacro::Nomi() const {
    std::vector<std::string> r;
    for (const auto& d : macro) r.push_back(d.nome);
    return r;
}

std::optional<int> CodiceMacro(std::string_view nome, const std::vector<comune::VoceCostante>& costanti) {
    if (nome.empty()) return std::nullopt;
    for (const auto& voce : costanti) {
        if (voce.Nome != nome) continue;
        // The first constant of that name decides: if its value is not a whole number from 0 to
        // 255, the result is empty and later duplicates are not tried.
        const auto n = comune::InteroDecimale(voce.Valore);
        if (!n || *n < 0 || *n > 255) return std::nullopt;
        return static_cast<int>(*n);
    }
    return std::nullopt;
}

}  // namespace parvela::catalogo
