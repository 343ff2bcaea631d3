#pragma once
// The rules of a key macro's fields, one table for every place that meets them: the physical-key and
// touch-key dialogs as the user types, the project reader and the page compiler. Also the model of
// one key's two macro groups while a dialog edits them, on a copy of the key's record.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/VocabolarioMacro.h"
#include "project/Progetto.h"

namespace parvela::progetto {

// ---- Limits of the typed fields ----
// The highest first parameter (data address) a macro takes: the terminal's last flag for the flag
// macros (0 on a terminal without flags), else a word.
std::int64_t MassimoIndirizzoMacro(std::string_view macro, int numeroFlag);
// The highest second parameter (value): bit 15 for the bit macros, else a word.
std::int64_t MassimoValoreMacro(std::string_view macro);
// The box's text after its check: the number its leading digits form, corrected to the limit when
// above it; a text within the limit is kept as it stands.
std::string CorreggiCampoMacro(const std::string& testo, std::int64_t massimo);
// Only digits reach these boxes (and the PLC-address box); anything else a paste brings is dropped.
std::string SoloCifre(std::string_view testo);

// ---- Ports ----
// The port number of a port text: its value from the fifth character on ("COM_2" is 2); INTERNAL,
// an empty text and anything without a number there are 0.
int NumeroPorta(std::string_view porta);
// The ports a macro may name from the model's list: INTERNAL and COM_0..COM_3, in list order, whether
// the project has a record of the port or not. `conInterno` false leaves INTERNAL out.
std::vector<std::string> PorteMacroModello(const std::vector<std::string>& lista, bool conInterno);
// The PLC address of a port's record; "0" for a port the project has no record of.
std::string IndPlcPorta(std::string_view porta, const std::vector<PortaSeriale>& porte);
// The PLC address a touch-key macro without one of its own is compiled with, whatever its port: the
// first port record's when the main port is COM_0, else the second's (the first when there is no
// second); "0" when that record has none.
std::string IndPlcTouchPredefinito(std::string_view mainCom, const std::vector<PortaSeriale>& porte);
// The PLC address a touch-key macro is compiled with: its own (`plc`) on a multi-PLC line, else the
// one of IndPlcTouchPredefinito, which a single-PLC line gives every touch key whatever it holds.
std::string IndPlcTouch(std::string_view plc, bool multiPlc, std::string_view mainCom, const std::vector<PortaSeriale>& porte);
// The port code a physical-key macro is compiled with: the constant of its port, the main port's
// when that gives none (INTERNAL, an empty port).
std::string CodicePortaMacro(std::string_view porta, std::string_view mainCom);
// The PLC address a physical-key macro is compiled with: its own (`proprio`) when it is not 0, else
// that of the port record its port code names (01 to 03: records 1 to 3), 1 for any other code; 0
// when the project lacks that record.
std::int64_t IndPlcMacroFisico(std::int64_t proprio, std::string_view codicePorta, const std::vector<PortaSeriale>& porte);
// What the dialog and the grid show of a physical key's PLC address: the stored text when it names
// an address, else the one IndPlcMacroFisico compiles for the key's port.
std::string TestoPlcMacroFisico(std::string_view plc, std::string_view porta, std::string_view mainCom,
                                const std::vector<PortaSeriale>& porte);
// MAC_PRINT keeps its printer port as the port's number plus one.
std::string ParametroStampante(std::string_view porta);
// The printer port a stored first parameter stands for, when the list holds it; else the first entry
// (empty for an empty list).
std::string PortaStampante(std::string_view parametro, const std::vector<std::string>& stampanti);
// What the PLC-address box stores: "None" is "0", an empty box "0", anything else as typed.
std::string ParametroPlc(std::string_view casella);

// ---- One key's macros ----
// The macro part of a key record, the same for a physical key and a touch key.
struct MacroTasto {
    std::array<std::string, 2> macro{};  // 0 press, 1 release
    std::array<std::array<std::string, 6>, 2> parametri{};
    bool operator==(const MacroTasto&) const = default;

    template <class R>
    static MacroTasto Da(const R& r) {
        return {{r.MacroP, r.MacroR}, {r.ParametriP, r.ParametriR}};
    }
    template <class R>
    void Scrivi(R& r) const {
        r.MacroP = macro[0];
        r.MacroR = macro[1];
        r.ParametriP = parametri[0];
        r.ParametriR = parametri[1];
    }
};

// What a macro dialog knows of the terminal and the project.
struct ContestoMacro {
    catalogo::ProfiloMacro profilo = catalogo::ProfiloMacro::Fisico;
    bool plc = true;
    bool italiano = false;
    int numeroFlag = 0;
    std::string mainCom;
    std::vector<std::string> porte;      // the port lists of both groups
    std::vector<std::string> stampanti;  // the printer-port lists of MAC_PRINT
    std::vector<PortaSeriale> porteProgetto{1};
    bool multiPlc = true;  // false: the touch keys all speak to the main port's PLC
    int numeroPagine = 0;  // pages of language 1: MAC_PAGE's target is one of them, numbered from 0
};
// The highest number a dialog takes in a macro's address box: the last flag for the flag macros,
// the last page (from 0) for MAC_PAGE, else a word. A number above it is refused with a message that
// names it, where the reader and the compiler correct a stored one to MassimoIndirizzoMacro.
std::int64_t LimiteIndirizzoDialogo(std::string_view macro, const ContestoMacro& c);
// The number a box's leading digits form (saturating far above any limit).
std::int64_t NumeroCampoMacro(std::string_view testo);
// The context of a key's macros in the terminal in use: its PLC, flags, language, the main port and the
// port and printer lists the model offers. A physical key's come from Serial (Var_Attr without CANopen)
// among the project's records; a touch key's ports from Var_Attr and its printer ports from Serial, as
// the model lists them.
ContestoMacro ContestoMacroTerminale(const ModelloProgetto& p, const catalogo::StatoTerminale& t, catalogo::ProfiloMacro profilo);

// The fields one group shows for its macro, and their texts.
struct VistaGruppo {
    int macro = -1;  // position in the vocabulary; -1 when nothing is offered
    std::array<bool, 2> etichetta{};
    std::array<std::string, 2> testoEtichetta{};
    bool indirizzo = false, valore = false, stampante = false, impostazioni = false;
    bool plcFisso = false;  // the PLC address shown is the one the terminal gets whatever is typed
    std::string testoIndirizzo, testoValore, porta, plc, testoStampante;
};

// A key's two macro groups while a dialog is open. Every change goes into the copy of the record;
// the dialog writes it back on OK, so the project changes once, and only when something did.
class GruppiMacro {
public:
    GruppiMacro(ContestoMacro contesto, catalogo::VocabolarioMacro vocabolario, const MacroTasto& record);

    const ContestoMacro& Contesto() const { return c_; }
    const catalogo::VocabolarioMacro& Vocabolario() const { return v_; }
    const MacroTasto& Record() const { return r_; }
    const MacroTasto& Originale() const { return originale_; }
    const VistaGruppo& Vista(int g) const { return vista_[size_t(g)]; }
    // The vocabulary's name of the group's macro; empty when nothing is offered.
    std::string Macro(int g) const;

    // The user picks a macro: both names are stored (but a name the touch-key dialog keeps as it is),
    // and the group's address and value restart at 0.
    void ScegliMacro(int g, int posizione);
    // The typed fields, checked against the group's macro; return the text the box now shows.
    std::string ImpostaIndirizzo(int g, const std::string& testo);
    std::string ImpostaValore(int g, const std::string& testo);
    // Leaving an empty box puts "00" (address) or "0" (value) into it.
    std::string LasciaIndirizzo(int g);
    std::string LasciaValore(int g);
    void ImpostaPorta(int g, const std::string& porta);
    // A stored port the list does not offer: shown and kept as it stands.
    bool PortaTenuta(int g, const std::string& porta) const;
    void ImpostaStampante(int g, const std::string& porta);
    void ImpostaPlc(int g, const std::string& testo);
    // Leaving the PLC-address box (or picking from its list): returns the text the box now shows.
    std::string LasciaPlc(int g);
    // OK: each group the user edited stores its port, and a touch key its PLC address as shown; a
    // physical key's PLC address changes only by an edit of its box. An untouched group stays as
    // stored, so OK on a key nobody changed is no edit.
    void Conferma();
    // Direct writes of other dialogs (the seven-segment options).
    void ImpostaParametri(int g, const std::string& p1, const std::string& p2);

private:
    void Disponi(int g);
    std::string PlcFisico(int g) const;
    std::string PlcTattile(int g) const;

    ContestoMacro c_;
    catalogo::VocabolarioMacro v_;
    MacroTasto r_, originale_;
    std::array<VistaGruppo, 2> vista_{};
    std::array<bool, 2> toccato_{};
    std::array<bool, 2> plcBattuto_{};  // the PLC-address box was edited
    std::array<bool, 2> tenuto_{};  // a stored name the list does not offer, shown and kept as it is
};

}  // namespace parvela::progetto
