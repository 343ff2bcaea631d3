/*
 * Finds and starts the outside text and image editors named in the user settings. A default name
 * is turned into a program installed on this desktop, while another name is started as it stands.
 * The text path first settles where the instruction list lies and stores that path, then opens it;
 * the image path goes through numbered attempts until one reports that it is done. When a start
 * fails, both end in a question whose OK puts the default name back in the settings.
 */
#include "project/ui/EditorEsterni.h"

#include <filesystem>

#include "common/MessaggioRisorsa.h"
#include "common/StatoComune.h"
#include "platform/MessageSink.h"
#include "platform/Processo.h"
#include "platform/ProgramFolder.h"
#include "platform/SettingsStore.h"
#include "project/Progetto.h"

namespace parvela::progetto::ui {
namespace fs = std::filesystem;
namespace {

// The desktop's programs standing for the default names, in the order they are tried.
const char* const kEditoriTesto[] = {"gnome-text-editor", "gedit", "kate", "mousepad", "xed", "pluma", "leafpad"};
const char* const kProgrammiPittura[] = {"pinta", "kolourpaint", "mtpaint", "gimp"};

std::string PrimoInstallato(std::initializer_list<const char*> nomi) {
    // The order of the names is the order of preference. An empty result means that none was
    // found, and callers must allow for it.
    for (const char* n : nomi)
        if (!platform::TrovaEseguibile(n).empty()) return n;
    return {};
}

bool Avvia(const std::vector<std::string>& argv) {
    // PrimoInstallato can give an empty name; that counts as a failed start, so the image attempts
    // simply move on to the next program.
    if (argv.empty() || argv.front().empty()) return false;
    return platform::AvviaProcesso(argv).avviato;
}

// The list's path as the editor's argument: the project file gives it, and a relative one could read
// as an option ("-...") or an address ("https://...") the editor would act on instead. Made whole
// against the folder the editor starts in, it names the same file.
std::string ArgomentoFile(const std::string& percorso) {
    std::error_code ec;
    const fs::path assoluto = fs::absolute(percorso, ec);
    // If the path cannot be made absolute, the "./" prefix still keeps "-x.plc" from reading as an
    // option: it becomes "./-x.plc".
    return ec ? "./" + percorso : assoluto.string();
}

}  // namespace

std::string ProgrammaEditorTesto(const std::string& nome) {
    if (nome.empty() || nome == "NotePad") {
        // VISUAL counts when it is set, not empty and found as a program; otherwise the desktop
        // list is tried.
        if (const char* v = std::getenv("VISUAL"); v && *v && !platform::TrovaEseguibile(v).empty()) return v;
        const std::string trovato = PrimoInstallato({kEditoriTesto[0], kEditoriTesto[1], kEditoriTesto[2],
                                                     kEditoriTesto[3], kEditoriTesto[4], kEditoriTesto[5],
                                                     kEditoriTesto[6]});
        return trovato.empty() ? std::string("xdg-open") : trovato;
    }
    return nome;
}

std::string ProgrammaEditorImmagini(const std::string& nome) {
    if (nome.empty() || nome == "MSPaint.exe")
        return PrimoInstallato({kProgrammiPittura[0], kProgrammiPittura[1], kProgrammiPittura[2],
                                kProgrammiPittura[3]});
    return nome;
}

void ApriEditorAscii(progetto::ModelloProgetto& p, bool apri, const std::function<void()>& sceltaFile) {
    // A reference to the project's own field: each assignment below edits the project.
    std::string& il = p.Dati.PLC_Dir;
    if (il.empty()) il = (platform::ProgramFolder() / "plc.plc").string();
    std::error_code ec;
    if (!fs::exists(il, ec)) {
        // A bare file name leaves nome empty, which skips both the search beside the project and
        // the question to the user.
        const std::string nome = fs::path(il).has_parent_path() ? fs::path(il).filename().string() : std::string();
        const std::string& progetto = p.Flag.PercorsoProgetto;
        // The final slash is kept, so "/a/b/x.prj" gives "/a/b/" and the file name can be appended
        // directly. A project path without a slash gives no folder.
        const std::string cartella = progetto.find('/') == std::string::npos
                                         ? std::string()
                                         : progetto.substr(0, progetto.find_last_of('/') + 1);
        if (!nome.empty() && !cartella.empty()) {
            if (fs::exists(cartella + nome, ec)) {
                il = cartella + nome;
            } else if (sceltaFile) {
                // il still refers to the project's field, so a path the callback puts there is the
                // one saved and opened below.
                sceltaFile();
            }
        }
    }
    // The path is remembered even when the caller asked just to locate the file.
    platform::SaveSetting("Startup", "File", il);
    if (!apri) return;
    std::string& editor = comune::Comune().Utente.AsciiEditorName;
    // The file goes as one argument, whatever blanks its path holds.
    if (!Avvia({ProgrammaEditorTesto(editor), ArgomentoFile(il)})) {
        if (comune::MessaggioRisorsa(128, 0, platform::Stile::OkCancel | platform::Stile::Question) ==
            platform::Risposta::Ok) {
            // The default name serves the next opening; this one is not tried again.
            editor = "NotePad";
            platform::SaveSetting("Inizializzazione", "AsciiEditorName", editor);
        }
    }
}

bool ApriEditorImmagini(int tentativo) {
    std::string& editor = comune::Comune().Utente.ImageEditorName;
    if (tentativo == 0) {
        // The default name is no program to start: false sends the caller on to attempts 1 to 4.
        if (editor == "MSPaint.exe") return false;
        if (editor.empty()) {
            comune::MessaggioRisorsa(784, 0, platform::Stile::Information);
            return true;
        }
        return Avvia({editor});
    }
    // Attempt 1 tries the first paint program of the list and attempt 4 the last, one program for
    // each attempt.
    if (tentativo >= 1 && tentativo <= 4) return Avvia({PrimoInstallato({kProgrammiPittura[tentativo - 1]})});
    if (comune::MessaggioRisorsa(128, 0, platform::Stile::OkCancel | platform::Stile::Question) ==
        platform::Risposta::Ok) {
        editor = "MSPaint.exe";
        platform::SaveSetting("Inizializzazione", "ImageEditorName", editor);
    }
    return true;
}

void AvviaEditorImmagini() {
    // With the default name and just the fourth program installed, attempts 0 to 3 return false
    // and attempt 4 starts it. Attempt 5 asks the user and returns true in either case.
    for (int t = 0; t <= 5; ++t)
        if (ApriEditorImmagini(t)) return;
}

}  // namespace parvela::progetto::ui
