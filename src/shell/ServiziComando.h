#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "common/OperazioniAree.h"
#include "common/RegistroRoutine.h"
#include "common/RuoloFinestra.h"
#include "shell/DialoghiComando.h"

namespace parvela::shell {

using comune::RuoloFinestra;

// What the dispatcher needs to know of the open project and its terminal.
struct ProgettoPerComandi {
    std::string display;       // Display key of the model: TEXT, GRAPHIC, NONE
    bool plc = false;
    bool ladderNelProgetto = false;  // PLC programmed in ladder and kept inside the project file
    std::string percorso;      // project file path, empty for an untitled project
    bool modificato = false;
    std::string nomeLingua;    // name of the current language
    std::string lineaModello;  // "Model=" and the model name
    std::string canOpen;
    std::string domotica;
    bool modem0 = false;
    bool modem1 = false;
    bool modemGsm = false;
};

// Message box styles and answers, as the program's message boxes use them.
enum StileMessaggio : int {
    MsgOk = 0, MsgOkAnnulla = 1, MsgSiNoAnnulla = 3, MsgSiNo = 4,
    MsgErrore = 16, MsgDomanda = 32, MsgAvviso = 48, MsgInformazione = 64,
};
enum RispostaMessaggio : int { RispOk = 1, RispAnnulla = 2, RispSi = 6, RispNo = 7 };

// Everything the dispatcher calls outside itself. The areas' operations and dialogs are typed entries;
// the routine tables of the editor windows are named by window and routine, so the main window can
// route each name to the editor of the display kind that exists (built on demand).
class ServiziComando {
public:
    virtual ~ServiziComando() = default;

    virtual ProgettoPerComandi Progetto() const = 0;

    // Runs a routine of an editor window; the result is the routine's result (0 when it has none,
    // 1 / 0 for True / False), or nullopt when nothing answers it.
    // A miss is reported by the implementation, to the user too.
    [[nodiscard]] virtual comune::EsitoRoutine Chiama(std::string_view finestra, std::string_view routine,
                                                      int argomento = 0) = 0;

    // The areas' operations and dialogs. An entry left empty is a fault of the composition: the
    // command that asks for it tells the user it cannot run (ComandoMancante) and ends.
    virtual const comune::OperazioniAree& Operazioni() const = 0;
    virtual const DialoghiComando& Dialoghi() const = 0;
    virtual void ComandoMancante(std::string_view voce) = 0;

    // The main window's own: the normal pointer back, the page-link bar, the modem's panel and button.
    virtual void PuntatoreNormale() = 0;
    virtual void AggiornaBarraLink() = 0;
    virtual void AggiornaStatoModem() = 0;

    // The window that plays a role for the open project's display kind, by name; empty when none does.
    virtual std::string Finestra(RuoloFinestra ruolo) const = 0;
    // The role of the window that has the focus; nullopt for the main window itself.
    virtual std::optional<RuoloFinestra> RuoloAttivo() const = 0;

    virtual bool FinestraVisibile(std::string_view finestra) const = 0;
    virtual void MostraFinestra(std::string_view finestra, bool visibile) = 0;
    virtual void TitoloFinestra(std::string_view finestra, const std::string& titolo) = 0;
    // Pressed state of the window buttons 1..5 of the tools toolbar.
    virtual bool PulsanteFinestraPremuto(int indice) const = 0;

    // True while a build, a transfer or a printout holds the project: the user is told, once per
    // action, and the command that would change the project does nothing.
    virtual bool ProgettoFermo() = 0;

    // A message box: text and title are string numbers of the table (title 0: the program's title).
    // `aggiunta` follows the text as it stands.
    virtual int Messaggio(int testo, int stile, int titolo = 0, const std::string& aggiunta = {}) = 0;

    virtual void CreaBarraMenu() = 0;
    virtual void AggiornaMenuFinestre() = 0;

    // Exit: close every window other than the main window (each runs its own closing), then end.
    virtual void ScaricaFinestre() = 0;
    virtual void RilasciaConfigurazione() = 0;
    virtual std::string FileLavoro() const = 0;
    virtual void TerminaProgramma() = 0;
};

}  // namespace parvela::shell
