#include "app/ui/Composizione.h"

#include <QClipboard>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QSessionManager>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "catalogue/DimensioniTerminale.h"
#include "common/IdComando.h"
#include "common/FileEsterno.h"
#include "common/MessaggioRisorsa.h"
#include "common/OffsetLingua.h"
#include "common/RagioneFile.h"
#include "common/ui/DentroSchermo.h"
#include "compile/build/LadderProgetto.h"
#include "compile/ui/ComandiCompilazione.h"
#include "compile/ui/frmDimensioni.h"
#include "device/LadderOnline.h"
#include "device/ui/ComandiRicezione.h"
#include "device/ui/ComandiTrasmissione.h"
#include "device/ui/FinestraDebugger.h"
#include "docs/Guida.h"
#include "docs/ui/RegistrazioneGuida.h"
#include "graphic/EditorPagina.h"
#include "graphic/ui/RegistrazioneGrafica.h"
#include "graphic/ui/frmInput.h"
#include "keys/ui/PannelliTasti.h"
#include "ladder/ElencoOperandi.h"
#include "ladder/StatoLadder.h"
#include "ladder/ui/DialoghiLadderQt.h"
#include "ladder/ui/frmPrincipale.h"
#include "print/ui/ComandiStampa.h"
#include "project/ui/FinestraProgetto.h"
#include "project/DocumentoProgetto.h"
#include "project/DimensioniProgetto.h"
#include "project/ui/DocumentoQt.h"
#include "project/ui/SupportoEditori.h"
#include "platform/SettingsStore.h"
#include "shell/StatoShell.h"
#include "shell/ui/Dialoghi.h"
#include "shell/ui/FinestraEditor.h"
#include "shell/ui/MDIMain.h"
#include "text/EditorTesto.h"
#include "text/ui/ApriEditorVariabile.h"
#include "text/ui/DialoghiTesto.h"
#include "text/ui/RegistrazioneTesto.h"
#include "xref/ui/frmRiferimenti.h"
#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

namespace parvela::app::ui {
namespace {

// The project commands' ladder program and plain text box, from the areas above the project.
progetto::ui::ServiziProgettoUi ServiziProgetto(progetto::DocumentoProgetto& documento) {
    progetto::ui::ServiziProgettoUi s;
    s.aggiornaLadder = [&documento] { return compile::AggiornaLadderProgetto(documento); };
    s.caricaLadder = [&documento] { compile::CaricaLadderProgetto(documento); };
    s.nuovoLadder = [&documento] { compile::NuovoProgettoCreato(documento); };
    s.simboliDopoOpzioni = [&documento] { ladder::InizializzaMemoriaLadder(documento, false); };
    s.chiediTesto = [](QWidget* padre, const std::string& titolo, const std::string& prompt, int lunghezzaMassima) {
        // The text dialog in its plain-name form: no size, keyboard, font or colours.
        grafico::DatiInput dati;
        dati.titolo = titolo;
        dati.prompt = prompt;
        dati.soloNome = true;
        dati.lunghezzaMassima = lunghezzaMassima;
        grafico::ui::frmInput d(dati, 0, false, {}, padre);
        // Here it names a language: its help is that of the languages, not of the graphic text tool.
        d.setProperty(docs::kProprietaArgomento, "pages-and-alarms");
        d.exec();
        return dati.testoRisultato;
    };
    return s;
}

// The external-variable editors name DATA words in the ladder's symbol table, which begins with the
// DATA words, one entry per DATA number.
progetto::SimboliData SimboliLadder(progetto::DocumentoProgetto& documento, int ultimoIndiceData) {
    const auto& tabella = ladder::LadderDi(std::as_const(documento)).TabellaSimboli;
    const int ultimo = std::min(ultimoIndiceData, int(tabella.size()) - 1);
    return {ultimo, [&documento](int n, const std::string& s) {
                auto& t = ladder::LadderDi(documento).TabellaSimboli;
                if (n >= 0 && size_t(n) < t.size()) t[size_t(n)].Simbolico = s;
            }};
}

}  // namespace

void Componi(shell::ui::MDIMain& main) {
    // The logic that runs on the project with no window to hand it over reads this document.
    progetto::ImpostaDocumentoAperto(&main.Documento().Documento());
    // The operand counts of every model load take the expansion modules of the project it is for.
    catalogo::ImpostaFonteEspansioni([documento = QPointer<progetto::ui::DocumentoQt>(&main.Documento())] {
        return documento ? progetto::EspansioniDi(documento->Documento().Modello()) : catalogo::EspansioniProgetto{};
    });
    QObject::connect(&main, &QObject::destroyed, [] { catalogo::ImpostaFonteEspansioni({}); });
    // An edit refused under a long operation is told once per user action: the action ends when
    // control is back in the event loop.
    progetto::ImpostaFineAzione([](std::function<void()> fine) { QTimer::singleShot(0, std::move(fine)); });
    QObject::connect(&main, &QObject::destroyed, [] { progetto::ImpostaFineAzione({}); });
    // The flags the area windows share with the dispatcher.
    comune::StatoFinestre& stato = shell::Shell();
    text::ui::RegistraTesto(main, stato);
    // The graphic windows' shared state: the main window and each window made over it keep it alive.
    auto sessioneGrafica = std::make_shared<grafico::SessioneGrafica>();
    grafico::ui::RegistraGrafica(main, stato, sessioneGrafica, text::ui::ApriEditorVariabile);
    tasti::ui::RegistraPannelliTasti(main, [] {
        const auto* f = xref::ui::RiferimentiAperti();
        return f && f->isVisible();
    });
    const progetto::DocumentoProgetto& documento = main.Documento().Documento();
    const ladder::StatoLadder& statoLadder = ladder::LadderDi(documento);
    device::ui::RegistraDebugger(main, stato, [&documento, &statoLadder](const std::string& operando) {
        return ladder::SimboloOperando(operando, ladder::ModelloSimboli::Di(documento), statoLadder.TabellaSimboli,
                                       statoLadder.Basi);
    });
    // The order a new project opens its editors in; the last shown is in front.
    using R = comune::RuoloFinestra;
    main.Editori().ImpostaLayout("TEXT", {{R::Pagine}, {R::Allarmi}, {R::Pulsanti}, {R::VariabiliPagina}, {R::Pagine}});
    main.Editori().ImpostaLayout("GRAPHIC", {{R::Pagine}, {R::Strumenti}, {R::Proprieta}, {R::Allarmi},
                                             {R::MacroPagina, false}, {R::Pagine}, {R::Pulsanti}, {R::Pagine}});
    progetto::ui::ServiziProgettoUi serviziProgetto = ServiziProgetto(main.Documento().Documento());
    // The editors' clipboards keep texts by language number: a deleted language leaves them.
    serviziProgetto.linguaTolta = [sessione = std::weak_ptr<grafico::SessioneGrafica>(sessioneGrafica)](int lingua) {
        if (const auto s = sessione.lock()) grafico::TogliLinguaAppunti(s->appunti, lingua);
        text::StatoEditoriTesto().TogliLingua(lingua);
    };
    const progetto::ui::DialoghiProgetto dialoghiProgetto = progetto::ui::CollegaProgetto(main, stato, std::move(serviziProgetto));
    progetto::ui::ImpostaFonteSimboli(SimboliLadder);
    compile::ui::CollegaCompilazione(main, stato, main.Documento().Documento());
    device::ui::CollegaTrasmissione(main, stato);
    std::function<void()> eeprom = device::ui::CollegaRicezione(main, stato);
    ladder::ui::InstallaDialoghiLadder();
    ladder::ui::CollegaSimboli(main);
    ladder::ui::CollegaLadder(main, stato, device::debug::ServiziOnlineLadder(main.Documento().Documento()));
    docs::ui::RegistraGuida(main, [&main](const QWidget* davanti) { return main.ArgomentoAttivo(davanti); });
    stampa::ui::RegistraStampa(main, sessioneGrafica->strumenti,
                               {.editor = [&main](comune::RuoloFinestra r) -> QWidget* {
                                    return main.Editor(QString::fromStdString(main.Finestra(r)));
                                },
                                .opzioni = dialoghiProgetto.opzioniCaricate});

    // The main window's own dialog the project area opens.
    main.Operazioni().finestre.sceltaEditor = [&main] { main.SceltaEditor(0); };

    // The dialogs the commands open, each from its area.
    shell::DialoghiComando& d = main.Dialoghi();
    const comune::OperazioniProgetto& progetto = main.Operazioni().progetto;
    d.vaiAPagina = [&main, &stato, &progetto] {
        text::ui::MostraVaiA(&main, main.Documento(), stato, [&main, &progetto](bool allarmi, bool aggiunta, int n) {
            using comune::ui::Operazione;
            if (aggiunta && allarmi) Operazione(main, progetto.aggiungiAllarmi, "aggiungiAllarmi", n);
            else if (aggiunta) Operazione(main, progetto.aggiungiPagine, "aggiungiPagine", n);
            else if (allarmi) Operazione(main, progetto.selezionaAllarme, "selezionaAllarme", n);
            else Operazione(main, progetto.selezionaPagina, "selezionaPagina", n);
        });
    };
    d.esporta = [&main] { text::ui::MostraEsporta(&main, main.Documento()); };
    d.importa = [&main] { text::ui::MostraImporta(&main, main.Documento()); };
    d.tabellaStringhe = [&main] { text::ui::MostraTabellaStringhe(&main, main.Documento()); };
    d.infoProgetto = dialoghiProgetto.informazioni;
    d.opzioniProgetto = dialoghiProgetto.opzioni;
    d.riferimenti = [&main, &progetto] {
        using comune::ui::Operazione;
        xref::ui::MostraRiferimenti(
            &main, {.documento = &main.Documento(),
                    .macroTasto =
                        [&main](bool touch, int n) {
                            const comune::OperazioniFinestre& f = main.Operazioni().finestre;
                            if (touch) Operazione(main, f.macroTastoTouch, "macroTastoTouch", n);
                            else Operazione(main, f.macroTasto, "macroTasto", n);
                        },
                    .selezionaPagina = [&main, &progetto](int n) { Operazione(main, progetto.selezionaPagina, "selezionaPagina", n); },
                    .editorAscii = [&main, &progetto] { Operazione(main, progetto.editorAscii, "editorAscii", true); },
                    // As the menu opens it: a project never saved is told to save first.
                    .ladder = [&main] { main.Comando(comune::CmdLadder); }});
    };
    d.controllaDimensioni = [&main] { compile::ui::MostraDimensioni(&main, main.Documento().Documento().Terminale()); };
    d.eeprom = std::move(eeprom);
    d.posizionaFinestre = [&main](bool fuoco) { main.PosizionaFinestre(fuoco); };
}

int AvviaProgramma(QApplication& app, const std::filesystem::path& cartella, const std::string& rigaComando,
                   bool esciDopoAvvio) {
    QObject finestreNelloSchermo;
    comune::ui::TieniFinestreNelloSchermo(&finestreNelloSchermo);
    shell::ui::frmPresentazione splash;
    if (QScreen* s = QGuiApplication::primaryScreen()) splash.move(s->geometry().center() - splash.rect().center());
    splash.show();
    // It must be on the screen before the long part; drawing it a second time costs start-up.
    if (!splash.Dipinta()) splash.repaint();
    QApplication::processEvents();

    shell::ui::MDIMain main{shell::ui::MDIMain::PerCaricamento{}};
    bool ok = false;
    {
        // The areas and the start-up read the same configuration one after another.
        const comune::LettureConfigurazioneUniche unaLettura;
        Componi(main);
        ok = main.CaricaMDIMain(cartella, [&] {
            shell::ui::frmSceltaLingua scelta(&splash);
            if (!esciDopoAvvio) scelta.exec();
            comune::ImpostaOffsetLingua(scelta.Offset());
        });
    }
    if (!ok) return 1;
    QObject::connect(&main, &shell::ui::MDIMain::programmaTerminato, &app, [&app] { app.exit(0); },
                     Qt::QueuedConnection);
#if QT_CONFIG(sessionmanager)
    // Logging off or shutting down closes the program as the close box does: a modified project is
    // offered for saving first, and a cancel keeps the session, with the program, going.
    QObject::connect(
        &app, &QGuiApplication::commitDataRequest, &main,
        [&main](QSessionManager& sessione) {
            if (!main.FineSessione(sessione.allowsInteraction())) sessione.cancel();
        },
        Qt::DirectConnection);
#endif
    main.show();
    QApplication::processEvents();
    splash.hide();
    // A settings file the program cannot read is kept as it is; the user learns why settings do not stick.
    if (const std::string problema = platform::SettingsProblem(); !problema.empty()) {
        const int numero = platform::SettingsProblemNumber();
        comune::MessaggioRisorsa(8900, 0, platform::Stile::Exclamation,
                                 "\n" + (numero != 0 ? comune::RagioneFile(platform::SettingsFile(), numero) : problema));
    }

    if (!rigaComando.empty() && main.caricaProgetto) main.caricaProgetto(rigaComando);

    if (esciDopoAvvio) {
        QTimer::singleShot(0, &main, [&main] {
            // The title as shown, its mark of unsaved changes filled in.
            std::printf("%s\n", main.windowHandle()->title().toUtf8().constData());
            std::fflush(stdout);
            main.close();
        });
    }
    const int esito = app.exec();
    // Taking the main window down costs about a millisecond at every end and writes nothing.
    if (FineImmediata(main, &splash)) TerminaOra(esito);
    return esito;
}

bool FineImmediata(const shell::ui::MDIMain& main, const QWidget* splash) {
    if (!main.Terminato() || QGuiApplication::clipboard()->ownsClipboard()) return false;
    if (!main.findChildren<QMdiSubWindow*>().isEmpty()) return false;
    const auto dellaBarra = [&main](const QWidget* w) {
        if (!qobject_cast<const QMenu*>(w)) return false;
        while (w && w != &main) w = w->parentWidget();
        return w == &main;
    };
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w != &main && w != splash && !dellaBarra(w)) return false;
    return true;
}

void TerminaOra(int esito) {
#ifdef __SANITIZE_ADDRESS__
    __lsan_do_leak_check();  // the check the sanitizer makes at a normal end
#endif
    std::fflush(nullptr);
    std::_Exit(esito);
}

}  // namespace parvela::app::ui
