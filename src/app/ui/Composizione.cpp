#include "app/ui/Composizione.h"

#include <QScreen>
#include <QTimer>
#include <cstdio>

#include "common/OffsetLingua.h"
#include "compile/ui/ComandiCompilazione.h"
#include "device/ui/ComandiRicezione.h"
#include "device/ui/ComandiTrasmissione.h"
#include "device/ui/FinestraDebugger.h"
#include "docs/ui/RegistrazioneGuida.h"
#include "graphic/ui/RegistrazioneGrafica.h"
#include "keys/ui/PannelliTasti.h"
#include "ladder/ElencoOperandi.h"
#include "ladder/StatoLadder.h"
#include "ladder/ui/DialoghiLadderQt.h"
#include "ladder/ui/frmPrincipale.h"
#include "project/ui/FinestraProgetto.h"
#include "shell/ui/Dialoghi.h"
#include "shell/ui/MDIMain.h"
#include "text/ui/RegistrazioneTesto.h"
#include "xref/ui/frmRiferimenti.h"

namespace parvela::app::ui {

void Componi(shell::ui::MDIMain& main) {
    text::ui::RegistraTesto(main);
    grafico::ui::RegistraGrafica(main);
    tasti::ui::RegistraPannelliTasti(main);
    device::ui::RegistraDebugger(main, [](const std::string& operando) {
        return ladder::SimboloOperando(operando, ladder::ModelloSimboli::Corrente(), ladder::Ladder().TabellaSimboli,
                                       ladder::Ladder().Basi);
    });
    // The order a new project opens its editors in; the last shown is in front.
    using R = shell::RuoloFinestra;
    main.Editori().ImpostaLayout("TEXT", {{R::Pagine}, {R::Allarmi}, {R::Pulsanti}, {R::VariabiliPagina}, {R::Pagine}});
    main.Editori().ImpostaLayout("GRAPHIC", {{R::Pagine}, {R::Strumenti}, {R::Proprieta}, {R::Allarmi},
                                             {R::MacroPagina, false}, {R::Pagine}, {R::Pulsanti}, {R::Pagine}});
    progetto::ui::CollegaProgetto(main);
    compile::ui::CollegaCompilazione(main);
    device::ui::CollegaTrasmissione(main);
    device::ui::CollegaRicezione(main);
    ladder::InstallaServiziLadder();
    ladder::ui::InstallaDialoghiLadder();
    ladder::ui::CollegaSimboli(main);
    ladder::ui::CollegaLadder(main);
    docs::ui::RegistraGuida(main, [&main] { return main.ArgomentoAttivo(); });
    main.Routine().Registra("frmRiferimenti", "Show", [&main](int mostra) {
        if (mostra) {
            xref::ui::MostraRiferimenti(&main, {&main.Documento(), [&main](std::string_view f, std::string_view r, int a) {
                                                    return main.Chiama(f, r, a);
                                                }});
        } else if (xref::ui::frmRiferimenti* f = xref::ui::RiferimentiAperti()) {
            f->close();
        }
        return 0;
    });
}

int AvviaProgramma(QApplication& app, const std::filesystem::path& cartella, const std::string& rigaComando,
                   bool esciDopoAvvio) {
    shell::ui::frmPresentazione splash;
    if (QScreen* s = QGuiApplication::primaryScreen()) splash.move(s->geometry().center() - splash.rect().center());
    splash.show();
    splash.repaint();
    QApplication::processEvents();

    shell::ui::MDIMain main;
    Componi(main);
    const bool ok = main.CaricaMDIMain(cartella, [&] {
        shell::ui::frmSceltaLingua scelta(&splash);
        if (!esciDopoAvvio) scelta.exec();
        ImpostaOffsetLingua(scelta.Offset());
    });
    if (!ok) return 1;
    QObject::connect(&main, &shell::ui::MDIMain::programmaTerminato, &app, [&app] { app.exit(0); },
                     Qt::QueuedConnection);
    main.show();
    QApplication::processEvents();
    splash.hide();

    if (!rigaComando.empty() && main.caricaProgetto) main.caricaProgetto(rigaComando);

    if (esciDopoAvvio) {
        QTimer::singleShot(0, &main, [&main] {
            std::printf("%s\n", main.windowTitle().toUtf8().constData());
            std::fflush(stdout);
            main.close();
        });
    }
    return app.exec();
}

}  // namespace parvela::app::ui
