#include <QApplication>
#include <QClipboard>
#include <QTimer>
#include <clocale>
#include <string>

#include "platform/EventPump.h"
#include "platform/MessageSink.h"
#include "platform/ProgramFolder.h"
#include "app/ui/Composizione.h"
#include "shell/ui/SinkMessaggiQt.h"
#include "shell/ui/StileProgramma.h"

// Parvela [project file]
//   The whole command line after the program name names the project to open; one pair of enclosing
//   double quotes is removed.
// PARVELA_HOME          the program folder (default: the folder of this program)
// PARVELA_EXIT_AFTER_START=1
//   closes the main window as soon as start-up (and the command-line project) is done, printing the
//   window title on standard output first; messages go to standard error with their first answer and
//   a first start takes English. For checks of the installed program.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // QApplication installs the user's LC_NUMERIC; the files write numbers with a point whatever it is.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName("Parvela");
    // Before the first window: every widget takes the application's style when it is made.
    parvela::shell::ui::InstallaStileProgramma();
    const bool esciDopoAvvio = qEnvironmentVariable("PARVELA_EXIT_AFTER_START") == "1";
    // Unattended runs report on standard error and take every box's first answer.
    parvela::shell::ui::SinkMessaggiQt sink;
    if (!esciDopoAvvio) parvela::platform::InstallMessageSink(&sink);
    parvela::platform::InstallEventPump([] { QApplication::processEvents(); });

    std::string riga;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) riga += ' ';
        riga += argv[i];
    }
    const int esito = parvela::app::ui::AvviaProgramma(app, parvela::platform::ProgramFolder(), riga, esciDopoAvvio);
    parvela::platform::InstallEventPump({});
    parvela::platform::InstallMessageSink(nullptr);
    // The exit command has deleted the work file and closed the ports, and the main window has taken
    // every area's windows with it: what is left is the toolkit's and the libraries' teardown, which
    // writes nothing and costs the end of every run. A window still there may still have work to
    // write, and the toolkit's teardown hands a clipboard the program holds to the desktop: then the
    // program ends the long way.
    if (QApplication::topLevelWidgets().isEmpty() && !QGuiApplication::clipboard()->ownsClipboard())
        parvela::app::ui::TerminaOra(esito);
    return esito;
}
