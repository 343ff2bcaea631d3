#include "shell/PrimoAvvio.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>
#include <system_error>

#include "common/FileEsterno.h"
#include "common/MessaggioRisorsa.h"
#include "common/RagioneFile.h"
#include "common/Testo.h"
#include "platform/MessageSink.h"
#include "platform/Processo.h"
#include "shell/StatoShell.h"

namespace parvela::shell {
namespace fs = std::filesystem;
namespace {

// "Cannot unpack the data archive:" in the string table.
constexpr int kArchivioNonScompattato = 9301;
// "The program folder cannot be written: ..." (the first start comes again, the debugger keeps no log).
constexpr int kCartellaNonScrivibile = 9461;

fs::path ImmagineRiferimento(const fs::path& cartella) { return cartella / "QO_719" / "QO_719.s20"; }

platform::OpzioniProcesso Silenzioso() {
    platform::OpzioniProcesso o;
    o.uscita = "/dev/null";
    o.errori = "/dev/null";
    return o;
}

// Moves plain files and folders of the staging folder into the destination, replacing files. The
// staging folder is made inside the destination, so a file moves by a rename (a copy only where that
// fails); the iterator's paths all begin with the origin, so the relative path is taken lexically.
bool Sposta(const fs::path& origine, const fs::path& destinazione) {
    std::error_code ec;
    bool qualcosa = false;
    for (auto it = fs::recursive_directory_iterator(origine, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const auto stato = it->symlink_status(ec);
        const fs::path dest = destinazione / it->path().lexically_relative(origine);
        if (fs::is_directory(stato)) {
            if (fs::is_symlink(fs::symlink_status(dest, ec))) fs::remove(dest, ec);
            fs::create_directories(dest, ec);
        } else if (fs::is_regular_file(stato)) {
            // Its folder was made when the walk entered it.
            if (fs::is_symlink(fs::symlink_status(dest, ec))) fs::remove(dest, ec);
            fs::rename(it->path(), dest, ec);
            if (ec) fs::copy_file(it->path(), dest, fs::copy_options::overwrite_existing, ec);
            if (!ec) qualcosa = true;
        }
        // Links and special files are left behind.
    }
    return qualcosa;
}

}  // namespace

bool MarcatorePrimoAvvio(const fs::path& marcatore) {
    // A marker that is no bounded regular file (a device, a pipe, a folder) asks for nothing.
    const comune::LetturaEsterna l = comune::LeggiFileEsterno(marcatore, comune::TipoFileEsterno::Configurazione);
    if (!l.ok) return false;
    for (std::string_view riga : comune::RigheTesto(l.bytes))
        if (riga == "PRIMO AVVIO") return true;
    return false;
}

bool ServeVerificaPrimoAvvio(const fs::path& cartella) {
    std::error_code ec;
    return fs::exists(cartella / "First.txt", ec) || !fs::exists(ImmagineRiferimento(cartella), ec);
}

bool UnZip(const fs::path& cartella) {
    std::error_code ec;
    const fs::path archivio = cartella / "Sys_Trv.zip";
    if (!fs::is_regular_file(archivio, ec)) return false;
    const fs::path appoggio = cartella / (".Sys_Trv.unpack." + std::to_string(::getpid()));
    fs::remove_all(appoggio, ec);
    if (!fs::create_directory(appoggio, ec)) return false;
    const platform::EsitoProcesso esito =
        platform::EseguiProcesso({"unzip", "-qq", "-o", archivio.string(), "-d", appoggio.string()}, Silenzioso());
    // unzip answers 1 for warnings (such as stripped "../" components): what it did unpack is good.
    const bool ok = esito.avviato && (esito.codice == 0 || esito.codice == 1) && Sposta(appoggio, cartella);
    fs::remove_all(appoggio, ec);
    return ok;
}

EsitoPrimoAvvio VerificaPrimoAvvio(const fs::path& cartella, const std::function<void()>& sceltaLingua) {
    EsitoPrimoAvvio esito;
    const fs::path marcatore = cartella / "First.txt";
    const bool trovato = MarcatorePrimoAvvio(marcatore);
    std::error_code ec;
    if (!trovato && fs::exists(ImmagineRiferimento(cartella), ec)) return esito;
    esito.eseguito = true;
    if (sceltaLingua) sceltaLingua();
    esito.scompattato = UnZip(cartella);
    // An archive that is there but could not be unpacked leaves the models unable to build or send:
    // say so, naming it. (Without an archive there is nothing to unpack, as in a development tree.)
    // No fallback batch (Extract.bat) is started instead: the program folder ships none, and the
    // unpacking is the program's own, so a second way of doing it would fail alike.
    if (!esito.scompattato && fs::is_regular_file(cartella / "Sys_Trv.zip", ec)) {
        std::string archivio(1, ' ');
        archivio += (cartella / "Sys_Trv.zip").string();
        comune::MessaggioRisorsa(kArchivioNonScompattato, 0, platform::Stile::Exclamation, archivio);
    }
    // Opening a pipe to write would wait for a reader for good: only a regular file or none is written.
    const fs::file_status stato = fs::status(marcatore, ec);
    if (fs::exists(stato) && !fs::is_regular_file(stato)) return esito;
    std::ofstream out(marcatore, std::ios::binary | std::ios::trunc);
    if (out) out << "FATTO\r\n";
    esito.marcatoreScritto = out && out.flush();
    // A program folder the user cannot write (an installation of the system's) brings these questions
    // back at every start: the user learns why, and the start goes on.
    if (!esito.marcatoreScritto) {
        const int errore = errno;
        Shell().CartellaNonScrivibileDetta = true;
        comune::MessaggioRisorsa(kCartellaNonScrivibile, 0, platform::Stile::Exclamation,
                                 "\n" + comune::RagioneFile(marcatore, errore));
    }
    return esito;
}

}  // namespace parvela::shell
