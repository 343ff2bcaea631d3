#pragma once
// The main window as the areas' windows reach it: the document, the routines by name, the terminal's
// editor layout and the serial side. The main window itself lives in the shell.
#include <QMainWindow>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/OperazioniAree.h"
#include "common/RegistroRoutine.h"
#include "common/RuoloFinestra.h"
#include "common/ElementiMenu.h"
#include "common/OffsetLingua.h"

class QAction;
class QLabel;

namespace parvela::platform {
class SerialLine;
}
namespace parvela::progetto::ui {
class DocumentoQt;
}

namespace parvela::comune::ui {

class RegistroEditori;

// The windows by role and the bars: code that needs only one of these takes its small interface.

// The windows of the main window's area by role, shown and hidden by name (the ladder, the printout).
class FinestreDelRuolo {
public:
    virtual ~FinestreDelRuolo() = default;
    // The window that plays a role for the open project, by name; empty when none does.
    virtual std::string Finestra(RuoloFinestra ruolo) const = 0;
    virtual bool FinestraVisibile(std::string_view finestra) const = 0;
    virtual void MostraFinestra(std::string_view finestra, bool visibile) = 0;
};

// The menus, toolbars and status panels and their state (the project's lists, the build's button
// and panels, the printout's panel).
class BarrePrincipali {
public:
    virtual ~BarrePrincipali() = default;
    virtual QAction* Azione(const QString& nome) const = 0;
    virtual QAction* PulsanteBarra(const QString& barra, int indice) const = 0;
    virtual QLabel* Pannello(int numero) const = 0;
    virtual comune::StatoMenu& Menu() = 0;
    virtual void ApplicaStatoMenu() = 0;
    virtual void CreaBarraMenu() = 0;
    virtual void ChangeLangMain() = 0;
};

class FinestraPrincipale : public QMainWindow, public FinestreDelRuolo, public BarrePrincipali {
    Q_OBJECT
public:
    using QMainWindow::QMainWindow;

    // The open project: every edit from a window goes through it.
    virtual progetto::ui::DocumentoQt& Documento() = 0;
    // What the areas do for the commands and for one another, filled in at composition.
    virtual comune::OperazioniAree& Operazioni() = 0;
    // Tells the user that a command cannot run: the entry that would do it was never filled in.
    virtual void ComandoMancante(std::string_view voce) = 0;
    // The editor windows the main window builds, each with its routines by name.
    virtual RegistroEditori& Editori() = 0;
    // An editor's routine's result, or nullopt when nothing answers it (the main window reports the
    // miss, to the user too).
    [[nodiscard]] virtual comune::EsitoRoutine Chiama(std::string_view finestra, std::string_view routine,
                                                      int argomento = 0) = 0;
    // Posts a command as a menu item would.
    virtual void Comando(int id) = 0;
    // The title of a project not yet saved (new or received): its text, then the place where the
    // mark of unsaved changes shows.
    void TitoloSenzaNome() {
        const std::string_view t = TestoLingua(165);
        setWindowTitle(QString::fromUtf8(t.data(), static_cast<int>(t.size())) + "[*]");
    }
    // The program instance's ladder work file.
    virtual std::string FileLavoro() const = 0;

    // The editor windows of the open project's terminal: made for its display kind, placed,
    // remembered, unloaded, and the look the terminal's settings give them (New, Open, Receive).
    virtual void CreaLayoutTerminale() = 0;
    virtual void PosizionaFinestre(bool fuoco) = 0;
    virtual void SalvaPosizioniFinestre() = 0;
    virtual void ScaricaFinestre() = 0;
    // Where each editor window stands now (its normal place, minimised or not, hidden or not), and
    // the same put back on the windows of the same project made again (a new project given up).
    struct PostoEditore {
        QString nome;
        QPoint posto;
        bool ridotta = false, visibile = true;
    };
    virtual std::vector<PostoEditore> PostiEditori() const { return {}; }
    virtual void RipristinaPostiEditori(const std::vector<PostoEditore>&) {}
    virtual void AggiornaSfondo(int sfondo) = 0;
    virtual void AggiornaTipoTastiera() = 0;
    // The page-link bar for the current page (a key may have gained or lost a link).
    virtual void AggiornaBarraLink() = 0;

    // The serial side the main window shows and hosts: the modem's state, the on-line speed, and
    // the debugger of an analog modem call (modal over the call's open line, back when it closes).
    virtual void AggiornaStatoModem() = 0;
    virtual void DebuggerSuChiamata(platform::SerialLine& linea) = 0;
    virtual void ImpostaBaudRateOnline(int indice) = 0;

    // Opens a project file; the path may come in one pair of double quotes. An empty path asks for it.
    std::function<bool(const std::string& percorso)> caricaProgetto;
};

// An area's operation asked for from a window: an entry left empty tells the user that the command
// cannot run, and gives false (no value for an operation with a result).
template <class F, class... A>
auto Operazione(FinestraPrincipale& main, const F& operazione, std::string_view nome, A&&... a) {
    return comune::EseguiOperazione(operazione, nome, [&main](std::string_view voce) { main.ComandoMancante(voce); },
                                    std::forward<A>(a)...);
}

// A routine of an editor window run for what it does, where its result decides nothing; a miss is
// still reported, to the user too.
inline void Avvia(FinestraPrincipale& main, std::string_view finestra, std::string_view routine, int argomento = 0) {
    static_cast<void>(main.Chiama(finestra, routine, argomento));
}

}  // namespace parvela::comune::ui
