// Pictures of the project options dialog for each capability fixture: no PLC, PLC, interpreted
// ladder without display, PLC with CAN on an ARM terminal. Each tab the model offers is taken.
#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <iostream>

#include "common/ImpostazioniProgramma.h"
#include "platform/EventPump.h"
#include "platform/ProgramFolder.h"
#include "platform/SettingsStore.h"
#include "project/OpzioniProgetto.h"
#include "project/Progetto.h"
#include "project/ui/DocumentoQt.h"
#include "project/VariabiliEsterne.h"
#include "app/ui/Composizione.h"
#include "shell/ui/MDIMain.h"
#include "shell/ui/SinkMessaggiQt.h"
#include "support/ProssimaModale.h"
#include "support/TempFolder.h"

using namespace parvela;
using parvela::test::QuandoModale;
namespace fs = std::filesystem;

namespace {


// Waits inside a nested event loop instead of sleeping, so the open dialog goes on receiving its
// layout and paint events until the timer ends the loop. A grab taken straight afterwards shows
// the settled window.
void Attendi(int ms) {
    QEventLoop ciclo;
    QTimer::singleShot(ms, &ciclo, &QEventLoop::quit);
    ciclo.exec();
}

}  // namespace

// Prepares a temporary program folder, opens the main window on it and drives it through its menu
// actions. Each handler given to QuandoModale is registered before the trigger or click that opens
// its window, since it has to answer that window while the call is still running.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const fs::path uscita = argc > 1 ? fs::path(argv[1]) : fs::current_path();
    test::TempFolder cartella;
    fs::copy_file(fs::path(PARVELA_TEST_DATA) / "options/Parvela.cfg", cartella / "Parvela.cfg");
    fs::copy(fs::path(PARVELA_SHIPPED_DATA) / "Pictures", cartella / "Pictures", fs::copy_options::recursive);
    // Settings start from a default-constructed ImpostazioniProgramma, so the pictures do not
    // depend on what the user has configured. The folder is filled before the main window loads
    // from it.
    test::WriteFileBytes(cartella / "Parvela.ini", comune::TestoSettaggi(comune::ImpostazioniProgramma{}));
    platform::SetProgramFolder(cartella.path());
    platform::SetSettingsFile(cartella / "cfg/settings.ini");
    platform::InstallEventPump([] { QApplication::processEvents(); });
    shell::ui::SinkMessaggiQt sink;
    platform::InstallMessageSink(&sink);

    shell::ui::MDIMain main;
    app::ui::Componi(main);
    if (!main.CaricaMDIMain(cartella.path(), {})) return 1;
    main.resize(1280, 800);
    main.show();
    for (const char* modello : {"OPT_TXT", "OPT_PLC", "OPT_LAD", "OPT_CAN"}) {
        // Marks the document as unmodified before New; a question about unsaved changes would
        // otherwise be the next modal window and take the handler meant for the model choice.
        main.Documento().Documento().Salvato();
        QuandoModale([&uscita, modello](QWidget* w) {
            auto* cmb = w->findChild<QComboBox*>("cmbTerminale");
            cmb->setCurrentIndex(cmb->findText(modello));
            w->findChild<QLineEdit*>("txtProgetto")->setText("Linea");
            // Nested because the click below leads from the model choice to the options dialog.
            // Both windows have a button named cmdNuovoProgetto_0, so each lookup starts from the
            // window in hand.
            QuandoModale([&uscita, modello](QWidget* o) {
                auto* tab = o->findChild<QTabWidget*>("TabProgetto");
                for (int i = 0; i < tab->count(); ++i) {
                    // A hidden tab keeps its index, so file numbers are tab positions and may
                    // skip: index 2 gives "-3.png" even when index 1 is hidden.
                    if (!tab->isTabVisible(i)) continue;
                    tab->setCurrentIndex(i);
                    Attendi(200);
                    const fs::path file = uscita / ("options-" + std::string(modello) + "-" + std::to_string(i + 1) + ".png");
                    o->grab().save(QString::fromStdString(file.string()), "PNG");
                    std::cout << file.string() << "\n";
                }
                tab->setCurrentIndex(0);
                o->findChild<QPushButton*>("cmdNuovoProgetto_0")->click();
            });
            w->findChild<QPushButton*>("cmdNuovoProgetto_0")->click();
        });
        main.Azione("mnuNuovo")->trigger();
    }
    // The first tab again under the English interface.
    main.Azione("mnuLingua_1")->trigger();
    QuandoModale([&uscita](QWidget* o) {
        Attendi(200);
        const fs::path file = uscita / "options-OPT_CAN-1-english.png";
        o->grab().save(QString::fromStdString(file.string()), "PNG");
        std::cout << file.string() << "\n";
        o->close();
    });
    main.Azione("mnuOptProgetto")->trigger();
    main.Azione("mnuLingua_0")->trigger();
    // The CAN terminal's lists, and the windows the dialog opens, with a few entries in them.
    auto salva = [&uscita](QWidget* w, const std::string& nome) {
        Attendi(200);
        const fs::path file = uscita / (nome + ".png");
        w->grab().save(QString::fromStdString(file.string()), "PNG");
        std::cout << file.string() << "\n";
    };
    // Registers the handler first, then clicks the button. The name is captured by copy because it
    // belongs to this call, while salva lives as long as main.
    auto finestra = [&salva](QWidget* o, const char* bottone, const std::string& nome) {
        QuandoModale([&salva, nome](QWidget* f) {
            salva(f, nome);
            f->close();
        });
        o->findChild<QPushButton*>(bottone)->click();
    };
    {
        // Entries go straight into the open project's model, and the options dialog opened below
        // shows them.
        progetto::ModelloProgetto& p = progetto::Progetto();
        p.Plc.VariabiliEsterne.push_back(progetto::NuovaVariabile(progetto::ListaEsterna::Esterne, 1, "POMPA", "DATA."));
        p.Plc.VariabiliEsterne.back().Com = "CAN_0";
        // Position and PDO number packed together as position * 16 + number: 37 is position 2,
        // number 5.
        p.Plc.VariabiliEsterne.back().Pos = 37;
        p.Plc.VariabiliEsterne.push_back(progetto::NuovaVariabile(progetto::ListaEsterna::Esterne, 2, "LIVELLO", "DATA."));
        p.Plc.VariabiliCan.push_back(progetto::NuovaVariabile(progetto::ListaEsterna::Configurazione, 1, "CONFIG_001", "DATA."));
        progetto::AggiungiNodo(p.Plc.Nodi, "VALVOLE");
        progetto::AggiungiNodo(p.Plc.Nodi, "INVERTER");
        // Added nodes count from 1, as a new project already holds an entry at index 0: Nodi[1] is
        // VALVOLE, not INVERTER.
        p.Plc.Nodi[1].Type = "4";
        p.Plc.Nodi[1].Addr = "10";
        p.Plc.Nodi[1].VarPDO[1] = "1";
        // Sixteen expansions, as the count in the options says.
        p.Dati.Espansioni = 16;
        // The lists must be sized before the loop, which writes up to index 16.
        progetto::DimensionaEspansioni(p.Plc.Domotica, 16);
        // Expansion 2 alone gets type 11, for which the window also shows a DATA start address.
        for (size_t i = 1; i <= 16; ++i) p.Plc.Domotica.Tipo[i] = i == 2 ? "11" : "3";
    }
    QuandoModale([&](QWidget* o) {
        auto* tab = o->findChild<QTabWidget*>("TabProgetto");
        // On this CAN model, indexes 2 and 3 are the external variables and the nodes.
        for (int i : {2, 3}) {
            tab->setCurrentIndex(i);
            salva(o, "options-OPT_CAN-lists-" + std::to_string(i + 1));
        }
        tab->setCurrentIndex(0);
        finestra(o, "cmdCanCfgVars", "varexternal-OPT_CAN-config");
        finestra(o, "cmdConfigExpa", "configinputs-OPT_CAN");
        o->close();
    });
    main.Azione("mnuOptProgetto")->trigger();
    // The first tab under the Polish interface, whose captions are the longest; last, as the window
    // keeps the width they take.
    main.Azione("mnuLingua_2")->trigger();
    QuandoModale([&salva](QWidget* o) {
        salva(o, "options-OPT_CAN-1-polish");
        o->close();
    });
    main.Azione("mnuOptProgetto")->trigger();
    main.Azione("mnuLingua_0")->trigger();
    main.Documento().Documento().Salvato();
    QuandoModale([&](QWidget* w) {
        auto* cmb = w->findChild<QComboBox*>("cmbTerminale");
        cmb->setCurrentIndex(cmb->findText("OPT_LAD"));
        w->findChild<QLineEdit*>("txtProgetto")->setText("Linea");
        QuandoModale([&](QWidget* o) {
            // Added from inside the options handler because New has replaced the project by then;
            // an entry added earlier would have gone to the previous one.
            progetto::Progetto().Plc.VariabiliEsterne.push_back(
                progetto::NuovaVariabile(progetto::ListaEsterna::Esterne, 1, "CONTATORE", "DATA."));
            finestra(o, "cmdVarExternal", "varexternal-OPT_LAD");
            o->findChild<QPushButton*>("cmdNuovoProgetto_0")->click();
        });
        w->findChild<QPushButton*>("cmdNuovoProgetto_0")->click();
    });
    main.Azione("mnuNuovo")->trigger();
    // The sink is a local of main, so its pointer is withdrawn before it is destroyed.
    platform::InstallMessageSink(nullptr);
    platform::InstallEventPump({});
    return 0;
}
