#include "shell/LogDebugger.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <utility>

#include "common/MessaggioRisorsa.h"
#include "common/TabellaStringhe.h"
#include "platform/MessageSink.h"
#include "shell/StatoShell.h"

namespace parvela::shell {
namespace {

// "The debugger log cannot be written: the debugger runs without it."
constexpr int kLogNonScritto = 9462;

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

bool ApriFileLog(const std::filesystem::path& cartella, int offsetLingua) {
    Shell().StatoFileLog = 0;
    const std::filesystem::path file = cartella / "LogDebugger.txt";
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (out) out << IntestazioneLogDebugger(offsetLingua);
    if (out && out.flush()) return true;
    const int errore = errno;
    // Every opening of the debugger tries again; the user hears of it once.
    if (!std::exchange(Shell().CartellaNonScrivibileDetta, true))
        comune::MessaggioRisorsa(kLogNonScritto, 0, platform::Stile::Exclamation,
                                 "\n" + file.string() + ": " + std::strerror(errore));
    return false;
}

}  // namespace parvela::shell
