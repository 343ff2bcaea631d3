// Pictures of the cross-reference window for people to look at: its pages tab and its ladder tab
// over the real ladder project, with uses listed. Run under a real display (xvfb-run); writes PNG
// files into the folder given.
#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <filesystem>
#include <iostream>

#include "app/ui/Composizione.h"
#include "common/OffsetLingua.h"
#include "platform/EventPump.h"
#include "platform/MessageSink.h"
#include "platform/ProgramFolder.h"
#include "platform/SettingsStore.h"
#include "ladder/StatoLadder.h"
#include "project/Progetto.h"
#include "shell/ui/MDIMain.h"
#include "support/TempFolder.h"
#include "xref/IndiceArea.h"
#include "xref/ui/frmRiferimenti.h"

using namespace parvela;
namespace fs = std::filesystem;

namespace {

// Runs a nested event loop for the given milliseconds, so painting and timers go on during the
// wait, which a plain sleep would hold up.
void Attendi(int ms) {
    QEventLoop ciclo;
    QTimer::singleShot(ms, &ciclo, &QEventLoop::quit);
    ciclo.exec();
}

// Waits half a second first, so that pending layout and paint events are handled before the widget
// is rendered into the picture.
void Salva(QWidget* w, const fs::path& file) {
    Attendi(500);
    w->grab().save(QString::fromStdString(file.string()), "PNG");
    std::cout << file.string() << "\n";
}

}  // namespace

// The pictures go to the folder in the first argument, or to the current one without it. Exit code
// 1 means the main window or project did not load, or the cross-reference window did not open.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const fs::path uscita = argc > 1 ? fs::path(argv[1]) : fs::current_path();
    test::TempFolder cartella;
    const fs::path bin = PARVELA_BIN_DIR;
    // The run works on copies in a temporary folder; a missing source file throws and ends it.
    for (const char* f : {"Parvela.cfg", "Parvela.ini", "First.txt", "Sys_Trv.zip"}) fs::copy_file(bin / f, cartella / f);
    fs::copy(bin / "Pictures", cartella / "Pictures", fs::copy_options::recursive);
    platform::SetProgramFolder(cartella.path());
    platform::SetSettingsFile(cartella / "cfg/settings.ini");
    platform::InstallEventPump([] { QApplication::processEvents(); });
    platform::RecordingMessageSink messaggi;
    comune::ImpostaOffsetLingua(10000);

    shell::ui::MDIMain main;
    app::ui::Componi(main);
    if (!main.CaricaMDIMain(cartella.path(), {})) return 1;
    main.resize(1280, 800);
    main.show();
    const fs::path file = cartella / "plc_ladder_hov610.vrl";
    fs::copy_file(fs::path(PARVELA_TEST_DATA) / "real/plc_ladder_hov610.vrl", file);
    if (!main.caricaProgetto(file.string())) return 1;
    // Data words on both pages and key macros that move and add.
    auto& pagine = progetto::Progetto().Lingue[1].Pagine;
    // Element 0 is skipped, and the size checks let a shorter project through. Page 1 gets word
    // 301, page 2 word 302.
    for (int p = 1; p <= 2 && p < static_cast<int>(pagine.size()); ++p) {
        auto& v = pagine[size_t(p)].Celle[1].Var.Modifica();
        v.valCom = "INTERNAL";
        v.tipoVar = "INT";
        v.idVariabile = std::to_string(300 + p);
        auto& t = pagine[size_t(p)].Pulsanti;
        // Key 1 moves with 301 and 310, keys 2 and 3 add with 302 and 303, again with 310. Words
        // 301 and 302 are thus used both by a page's data and by keys.
        for (int k = 1; k <= 3 && k < static_cast<int>(t.size()); ++k) {
            t[size_t(k)].MacroP = k == 1 ? "MAC_MOVE" : "MAC_ADD";
            t[size_t(k)].ParametriP[1] = std::to_string(300 + k);
            t[size_t(k)].ParametriP[2] = "310";
        }
    }
    const std::pair<const char*, const char*> simboli[] = {
        {"INP_01", "START"}, {"INP_02", "STOP"}, {"INP_03", "LIV_MIN"}, {"INP_04", "LIV_MAX"}};
    // Only records already in the table are changed: INP_01 becomes START with the comment "Pump
    // START", and an address not found adds nothing.
    for (auto& r : ladder::Ladder().TabellaSimboli)
        for (const auto& [indirizzo, simbolo] : simboli)
            if (r.Indirizzo == indirizzo) {
                r.Simbolico = simbolo;
                r.Commento = std::string("Pump ") + simbolo;
            }
    // Triggered after the edits above, so the window opens on the changed project.
    main.Azione("mnuRiferimenti")->trigger();
    xref::ui::frmRiferimenti* f = xref::ui::RiferimentiAperti();
    if (!f) return 1;
    Salva(f, uscita / "cross-references-pages.png");
    f->CambiaScheda(xref::ui::frmRiferimenti::SchedaProgramma);
    f->ScegliArea(xref::AreaInput);
    Salva(f, uscita / "cross-references-ladder.png");
    f->close();
    // Unhooks the pump before the windows and the application are destroyed on return.
    platform::InstallEventPump({});
    return 0;
}
