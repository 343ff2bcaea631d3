/*
 * Brings the program up and runs it: splash, main window, start-up load, then the event loop.
 * CollegaRoutine has to run before CaricaMDIMain, because the load already calls operations such
 * as the list of recent projects, and one left unset is merely logged and skipped.
 */
#include "shell/ui/Avvio.h"

#include <QScreen>
#include <QTimer>
#include <cstdio>

#include "common/OffsetLingua.h"
#include "compile/ui/ComandiCompilazione.h"
#include "device/ui/ComandiRicezione.h"
#include "device/ui/ComandiTrasmissione.h"
#include "ladder/StatoLadder.h"
#include "ladder/ui/DialoghiLadderQt.h"
#include "ladder/ui/frmPrincipale.h"
#include "platform/HiResTimer.h"
#include "project/ui/FinestraProgetto.h"
#include "shell/ui/Dialoghi.h"
#include "shell/ui/MDIMain.h"
#include "shell/ui/RegistroEditori.h"
#include "text/ui/ComandiVariabili.h"

namespace parvela::shell::ui {

void CollegaRoutine(MDIMain& main) {
    // The plain editors come first: an area's own editor registered later under a name replaces its plain one.
    RegistraEditoriSegnaposto(main.Editori());
    progetto::ui::CollegaProgetto(main);
    compile::ui::CollegaCompilazione(main);
    device::ui::CollegaTrasmissione(main);
    device::ui::CollegaRicezione(main);
    text::ui::CollegaVariabili(main);
    ladder::InstallaServiziLadder();
    ladder::ui::InstallaDialoghiLadder();
    ladder::ui::CollegaSimboli(main);
    ladder::ui::CollegaLadder(main);
}

int AvviaProgramma(QApplication& app, const std::filesystem::path& cartella, const std::string& rigaComando,
                   bool esciDopoAvvio) {
    frmPresentazione splash;
    if (QScreen* s = QGuiApplication::primaryScreen()) splash.move(s->geometry().center() - splash.rect().center());
    splash.show();
    splash.repaint();
    QApplication::processEvents();

    MDIMain main;
    CollegaRoutine(main);
    const bool ok = main.CaricaMDIMain(cartella, [&] {
        // The load calls this only from its first-start check. With esciDopoAvvio the dialog is
        // built but not run, so nothing waits for a click and Offset gives the preselected
        // English, 10000.
        frmSceltaLingua scelta(&splash);
        if (!esciDopoAvvio) scelta.exec();
        ImpostaOffsetLingua(scelta.Offset());
    });
    if (!ok) return 1;
    // Queued because TerminaProgramma emits the signal and may still close the window after it:
    // the exit is handled later, from the event loop.
    QObject::connect(&main, &MDIMain::programmaTerminato, &app, [&app] { app.exit(0); }, Qt::QueuedConnection);
    main.show();
    QApplication::processEvents();
    splash.hide();

    if (!rigaComando.empty() && main.caricaProgetto) main.caricaProgetto(rigaComando);

    if (esciDopoAvvio) {
        // A zero timer fires once the loop below runs; close then goes through the usual exit
        // command.
        QTimer::singleShot(0, &main, [&main] {
            std::printf("%s\n", main.windowTitle().toUtf8().constData());
            std::fflush(stdout);
            main.close();
        });
    }
    return app.exec();
}

}  // namespace parvela::shell::ui
