#pragma once
// A physical key's macros while its dialog is open: what the dialog offers on this terminal, the
// key's two macro groups and its LED on a copy, and the one edit that writes them back on OK.
#include <optional>
#include <string>

#include "catalogue/VocabolarioMacro.h"
#include "keys/LayoutTastiera.h"
#include "project/DocumentoProgetto.h"
#include "project/RegoleMacro.h"

namespace parvela::tasti {

// The ports, printer ports, flags and main port a physical key's macros may use on the loaded model.
// The port lists come from the model's Serial when it has CANopen, else from Var_Attr.
progetto::ContestoMacro ContestoFisico(const progetto::ModelloProgetto& p, const catalogo::StatoTerminale& terminale);

struct TastoInModifica {
    int pagina = 0, tasto = 0;
    progetto::GruppiMacro gruppi;
    bool ledTasto = false;   // the key has a LED: OK brings the LED's group to the key's state
    bool led = false;        // the dialog shows the key's LED and may switch it
    bool ledAcceso = false;  // as the dialog shows it now
};

// The name of key record `tasto` of page `pagina` (language 1); empty when there is none.
std::string NomeTastoPagina(const progetto::ModelloProgetto& p, int pagina, int tasto);

// Why a key cannot be opened.
enum class TastoNonApribile { Nessuno, PaginaMancante, TastoMancante };

// The key `tasto` of page `pagina` (language 1) on a copy; the reason when the project has no such record.
// `piano` is the model's keypad plan: its LED groups and where its dialog shows LEDs.
std::optional<TastoInModifica> ApriTasto(const progetto::ModelloProgetto& p, int pagina, int tasto,
                                         const PianoPulsanti& piano, catalogo::VocabolarioMacro vocabolario,
                                         progetto::ContestoMacro contesto, TastoNonApribile* perche = nullptr);

// Whether the dialog shows the LED of a key: the key has one (page 1) and the layout's dialog shows it.
bool LedNelDialogo(const progetto::ModelloProgetto& p, int tasto, const PianoPulsanti& piano);

// OK: the key's macros and its LED (with the LEDs that switch with it) in one edit. The project is
// marked modified only when a record really changed. Returns the parts changed.
unsigned ScriviTasto(progetto::DocumentoProgetto& documento, const TastoInModifica& t, const PianoPulsanti& piano);

}  // namespace parvela::tasti
