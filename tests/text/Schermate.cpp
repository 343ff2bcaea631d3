// Pictures of the text editors and their dialogs for people to look at: the page and alarm editors
// with typed text, a variable and a zone, the go-to and add-many dialog, the page options and the
// two character pickers. Run under a real display (xvfb-run); writes PNG files into the folder given.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <iostream>

#include "catalogue/ConfigurazioneTerminale.h"
#include "platform/EventPump.h"
#include "platform/ProgramFolder.h"
#include "platform/SettingsStore.h"
#include "project/Progetto.h"
#include "project/ui/DocumentoQt.h"
#include "shell/StatoShell.h"
#include "app/ui/Composizione.h"
#include "shell/ui/FinestraEditor.h"
#include "shell/ui/MDIMain.h"
#include "shell/ui/SinkMessaggiQt.h"
#include "support/BancoPrincipale.h"
#include "support/TempFolder.h"
#include "graphic/CaratteriSpeciali.h"
#include "text/ui/DialoghiTesto.h"
#include "text/ui/FinestraTesto.h"
#include "graphic/ui/frmCaratteriSpeciali.h"
#include "text/ui/frmGoPage.h"
#include "text/ui/frmOpzioniPagina.h"

using namespace parvela;
namespace fs = std::filesystem;

namespace {

void Attendi(int ms) {
    QEventLoop ciclo;
    QTimer::singleShot(ms, &ciclo, &QEventLoop::quit);
    ciclo.exec();
}

void Salva(QWidget* w, const fs::path& file) {
    if (!w) return;
    Attendi(300);
    w->grab().save(QString::fromStdString(file.string()), "PNG");
    std::cout << file.string() << "\n";
}

text::ui::FinestraTesto* Corpo(shell::ui::MDIMain& main, const char* nome) {
    main.MostraFinestra(nome, true);
    auto* f = main.Editor(nome);
    return f ? dynamic_cast<text::ui::FinestraTesto*>(f->widget()) : nullptr;
}

void Scrivi(text::ui::FinestraTesto* f, int cella, const std::string& testo) {
    text::StatoEditoriTesto().CellaCorrente = cella;
    for (unsigned char c : testo) f->Editor().KeyPress(c);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const fs::path uscita = argc > 1 ? fs::path(argv[1]) : fs::current_path();
    test::TempFolder cartella;
    const fs::path bin = PARVELA_BIN_DIR;
    for (const char* f : {"Parvela.cfg", "Parvela.ini", "First.txt", "Sys_Trv.zip"}) fs::copy_file(bin / f, cartella / f);
    fs::copy(bin / "Pictures", cartella / "Pictures", fs::copy_options::recursive);
    test::PreparaStatoProgramma(cartella.path(), 0);
    shell::ui::SinkMessaggiQt sink;
    platform::InstallMessageSink(&sink);

    shell::ui::MDIMain main;
    app::ui::Componi(main);
    if (!main.CaricaMDIMain(cartella.path(), {})) return 1;
    main.resize(1280, 800);
    main.show();
    QTimer::singleShot(200, [] {
        QWidget* w = QApplication::activeModalWidget();
        auto* cmb = w ? w->findChild<QComboBox*>("cmbTerminale") : nullptr;
        if (!cmb) return;
        cmb->setCurrentIndex(cmb->findText("NUE_780"));
        w->findChild<QLineEdit*>("txtProgetto")->setText("Forni");
        // The project options follow: confirmed as preset.
        QTimer::singleShot(300, [] {
            if (QWidget* o = QApplication::activeModalWidget(); o && o->objectName() == "frmOpzioniPrg")
                o->findChild<QPushButton*>("cmdNuovoProgetto_0")->click();
        });
        w->findChild<QPushButton*>("cmdNuovoProgetto_0")->click();
    });
    main.Azione("mnuNuovo")->trigger();

    text::ui::FinestraTesto* pagine = Corpo(main, "frmDisplayText");
    if (!pagine) return 1;
    Scrivi(pagine, 1, "Forno 3   Linea A");
    Scrivi(pagine, 41, "Temperatura:");
    Scrivi(pagine, 81, "Stato: in marcia");
    // A four-cell variable placeholder, as the variable editor leaves it, told to the windows as an edit
    // so that the editor and the page variables show it.
    main.Documento().Documento().Esegui([](progetto::ModelloProgetto& p) {
        auto& celle = p.Lingue[1].Pagine[1].Celle;
        for (int x = 54; x <= 57; ++x) {
            celle[size_t(x)].Carattere = "VR";
            celle[size_t(x)].Var.Modifica().inizioVariabile = 54;
        }
    });
    (void)main.Chiama("frmDisplayText", "Ricarica");
    pagine->Editor().AngoloZona1 = 81;
    pagine->Editor().AngoloZona2 = 126;
    pagine->Aggiorna();
    Salva(&main, uscita / "text-page-editor.png");

    text::ui::FinestraTesto* allarmi = Corpo(main, "frmAllarmiText");
    if (allarmi) {
        int a = 0;  // creates the first alarm when the project has none
        allarmi->Editor().CaricaAllarme(a);
        Scrivi(allarmi, 9, "Porta aperta");
        Scrivi(allarmi, 41, "Chiudere la porta del forno");
        allarmi->Aggiorna();
        // The alarm editor in front: the alarm toolbar takes the page toolbar's place.
        main.Area()->setActiveSubWindow(main.Editor("frmAllarmiText"));
        Salva(&main, uscita / "text-alarm-editor.png");
        main.Area()->setActiveSubWindow(main.Editor("frmDisplayText"));
    }

    shell::Shell().EditorAllarmiAttivo = 0;
    for (int i = 0; i < 3; ++i) main.Azione("mnuAddPage")->trigger();
    main.Azione("mnuVaiPagina")->trigger();
    Salva(text::ui::VaiAAperto(), uscita / "text-go-to-page.png");
    main.Azione("mnuAggiungixPagine")->trigger();
    Salva(text::ui::VaiAAperto(), uscita / "text-add-pages.png");
    if (text::ui::VaiAAperto()) text::ui::VaiAAperto()->close();
    main.Azione("mnuOptPagina")->trigger();
    Salva(text::ui::OpzioniAperte(), uscita / "text-page-options.png");
    if (text::ui::OpzioniAperte()) text::ui::OpzioniAperte()->reject();

    comune::ui::Avvia(main, "frmDisplayText", "CaratteriSpeciali", 154);
    Salva(grafico::ui::PickerAperto(), uscita / "text-special-characters.png");
    progetto::Progetto().Dati.setCaratteri = "1";
    comune::ui::Avvia(main, "frmDisplayText", "CaratteriSpeciali", 154);
    if (auto* p = grafico::ui::PickerAperto()) p->Anteprima(0xC4);
    Salva(grafico::ui::PickerAperto(), uscita / "text-cyrillic-characters.png");
    delete grafico::ui::PickerAperto();

    platform::InstallMessageSink(nullptr);
    platform::InstallEventPump({});
    return 0;
}
