/*
 * Registers the online debugger with the main window's editor registry as a set of callbacks that
 * show, hide, query and run one frmDebug. The callbacks share one state object, which builds the
 * window on first use and reuses it afterwards. Each showing gathers the serial, model, log and
 * symbol settings into an Ambiente and passes it to the window with the project's debug table.
 * Table edits come back through a callback that runs them on the document. During a modem call the
 * same window runs modally on the call's line until it closes.
 */
#include "device/ui/FinestraDebugger.h"

#include <QPointer>

#include "catalogue/ConfigurazioneTerminale.h"
#include "common/StatoComune.h"
#include "common/StatoFinestre.h"
#include "common/Testo.h"
#include "device/DebugValori.h"
#include "device/Modem.h"
#include "device/ui/frmDebug.h"
#include "platform/HiResTimer.h"
#include "platform/ProgramFolder.h"
#include "project/DocumentoProgetto.h"
#include "project/Progetto.h"
#include "project/ui/DocumentoQt.h"
#include "common/ui/FinestraPrincipale.h"
#include "common/ui/RegistroEditori.h"

namespace parvela::device::ui {

void RegistraDebugger(comune::ui::FinestraPrincipale& main, comune::StatoFinestre& condiviso,
                      std::function<std::string(const std::string&)> simbolo) {
    // The guarded pointers turn null when their windows are destroyed, so a callback that fires
    // late finds nothing to act on. The plain pointer to the shared window state has no such
    // guard: that state must outlive the registration.
    struct Stato {
        QPointer<comune::ui::FinestraPrincipale> main;
        QPointer<frmDebug> finestra;
        comune::StatoFinestre* condiviso;
        std::function<std::string(const std::string&)> simbolo;

        frmDebug* Finestra() {
            if (!finestra && main) {
                finestra = new frmDebug(main);
                // Symbols edited, or an edit undone, while the window shows: it shows them as they are.
                QObject::connect(&main->Documento(), &progetto::ui::DocumentoQt::cambiato, finestra,
                                 [f = finestra.data()](unsigned parti) {
                                     // The window is the connection's context object, so the
                                     // connection ends with it and the captured pointer cannot
                                     // dangle.
                                     if ((parti & progetto::PartePlc) != 0 && f->isVisible()) f->SimboliCambiati();
                                 });
            }
            return finestra;
        }
        // A null line makes the window open its own port; otherwise it polls the call's line and
        // leaves it open on closing. Calling this on an open window restarts its session.
        void Mostra(platform::SerialLine* linea) {
            frmDebug* d = Finestra();
            if (!d) return;
            const catalogo::StatoTerminale& terminale = main->Documento().Terminale();
            const catalogo::ConfigurazioneTerminale& c = terminale.ConfigurazioneTerminale;
            frmDebug::Ambiente a;
            a.porta = comune::Comune().Impostazioni.COM;
            a.impostazioni = debug::ImpostazioniOnline(comune::Comune().Impostazioni.BAUDRATE_ONLINE);
            a.modem = linea != nullptr || StatoModem().DebugSuModem;
            a.linea = linea;
            a.cpuArm = comune::Maiuscolo(c.CpuARM).find("YES") != std::string::npos;
            a.ladderInterpretato = catalogo::LadderInterpretato(terminale);
            a.fileLog = platform::ProgramFolder() / "LogDebugger.txt";
            // The header the opening wrote belongs to this session alone.
            a.logIntestato = condiviso->StatoFileLog == 0;
            // With a status of 0 this opening gets the log and sets 1; another opening that still
            // finds 1 gets none.
            if (a.logIntestato) condiviso->StatoFileLog = 1;
            a.prefissi = terminale.PrefissiAree;
            a.documento = &main->Documento().Documento();
            a.simbolo = simbolo;
            QPointer<comune::ui::FinestraPrincipale> m = main;
            a.tabellaModificata = [m](const progetto::TabellaDebugProgetto& t) {
                if (!m) return;
                m->Documento().Documento().Esegui(progetto::ModificaValore<progetto::TabellaDebugProgetto>(
                    [](progetto::ModelloProgetto& p) -> progetto::TabellaDebugProgetto& { return p.Plc.TabellaDebug; }, t,
                    progetto::PartePlc));
            };
            d->show();
            d->raise();
            // The window reads the table between its edits, which reach the document above.
            d->Avvia(main->Documento().Documento().ModelloDaModificare().Plc.TabellaDebug, a);
        }
        // Hiding the debugger closes its port, so a transfer finds the line free.
        void Nascondi() {
            if (finestra) finestra->close();
        }
    };
    auto stato = std::make_shared<Stato>(Stato{&main, nullptr, &condiviso, std::move(simbolo)});
    comune::ui::DescrittoreFinestra d;
    d.nome = "frmDebug";
    d.ruolo = comune::RuoloFinestra::Debugger;
    d.mostra = [stato](platform::SerialLine* linea) { stato->Mostra(linea); };
    d.nascondi = [stato] { stato->Nascondi(); };
    d.visibile = [stato] { return stato->finestra && stato->finestra->isVisible(); };
    // The call's own wait: the window runs on the program's events until the user closes it.
    d.suChiamata = [stato](platform::SerialLine& linea) {
        // Hiding comes first because Qt applies a changed modality only at the next show.
        stato->Nascondi();
        frmDebug* f = stato->Finestra();
        if (!f) return;
        f->setWindowModality(Qt::ApplicationModal);
        stato->Mostra(&linea);
        while (stato->finestra && stato->finestra->isVisible()) platform::Wait(20);
        // Without this, the next ordinary opening would block the main window.
        if (stato->finestra) stato->finestra->setWindowModality(Qt::NonModal);
    };
    main.Editori().Registra(std::move(d));
}

}  // namespace parvela::device::ui
