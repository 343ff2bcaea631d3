#include "shell/LogDebugger.h"

#include <utility>

#include "common/RagioneFile.h"
#include "common/TabellaStringhe.h"
#include "platform/FileAtomico.h"
#include "shell/StatoShell.h"

namespace parvela::shell {
namespace {

std::string ADestra(std::string_view testo, size_t larghezza) {
    std::string out;
    if (testo.size() < larghezza) out.assign(larghezza - testo.size(), ' ');
    out += testo;
    return out;
}

}  // namespace

std::string IntestazioneLogDebugger(int offsetLingua) {
    std::string riga = "    Time      ; ";
    riga += ADestra(comune::TestoTabella(offsetLingua + 158), 12);
    riga += " ; ";
    riga += ADestra(comune::TestoTabella(offsetLingua + 578), 12);
    riga += " ; ";
    riga += comune::TestoTabella(offsetLingua + 220);
    riga += "\r\n";
    return riga;
}

bool ApriFileLog(const std::filesystem::path& cartella, int offsetLingua, std::string* perche) {
    // The last session's log is the user's until the new one has its header on disk: a full disk or
    // a file the user protected keeps it, and the new session then logs nothing rather than append
    // to it. The records follow by appending, so no sync is worth it.
    const bool scritto = comune::ScriviFile(cartella / "LogDebugger.txt", IntestazioneLogDebugger(offsetLingua), perche,
                                            platform::Sincronia::Nessuna);
    Shell().StatoFileLog = scritto ? 0 : 2;
    return scritto;
}

bool LogNonScrittoDaDire() {
    // Every opening of the debugger tries the log again; the user hears of it once a run, and not at
    // all when the start already said the program folder takes nothing.
    return !std::exchange(Shell().CartellaNonScrivibileDetta, true);
}

}  // namespace parvela::shell
