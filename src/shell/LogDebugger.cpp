#include "shell/LogDebugger.h"

#include <fstream>

#include "common/TabellaStringhe.h"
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

bool ApriFileLog(const std::filesystem::path& cartella, int offsetLingua) {
    Shell().StatoFileLog = 0;
    std::ofstream out(cartella / "LogDebugger.txt", std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << IntestazioneLogDebugger(offsetLingua);
    return static_cast<bool>(out.flush());
}

}  // namespace parvela::shell
