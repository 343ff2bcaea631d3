#include "shell/PrimoAvvio.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

extern char** environ;

namespace parvela::shell {
namespace fs = std::filesystem;
namespace {

fs::path ImmagineRiferimento(const fs::path& cartella) { return cartella / "QO_719" / "QO_719.s20"; }

// Runs a program by argument vector (never through a shell) and waits for it; its exit status.
int Esegui(const std::vector<std::string>& argomenti) {
    std::vector<char*> argv;
    for (const auto& a : argomenti) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t azioni;
    posix_spawn_file_actions_init(&azioni);
    posix_spawn_file_actions_addopen(&azioni, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&azioni, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], &azioni, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&azioni);
    if (rc != 0) return -1;
    int stato = 0;
    while (waitpid(pid, &stato, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return WIFEXITED(stato) ? WEXITSTATUS(stato) : -1;
}

// Moves plain files and folders of the staging folder into the destination, replacing files.
bool Sposta(const fs::path& origine, const fs::path& destinazione) {
    std::error_code ec;
    bool qualcosa = false;
    for (auto it = fs::recursive_directory_iterator(origine, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const auto stato = it->symlink_status(ec);
        const fs::path rel = fs::relative(it->path(), origine, ec);
        const fs::path dest = destinazione / rel;
        if (fs::is_directory(stato)) {
            if (fs::is_symlink(fs::symlink_status(dest, ec))) fs::remove(dest, ec);
            fs::create_directories(dest, ec);
        } else if (fs::is_regular_file(stato)) {
            if (fs::is_symlink(fs::symlink_status(dest, ec))) fs::remove(dest, ec);
            fs::create_directories(dest.parent_path(), ec);
            fs::copy_file(it->path(), dest, fs::copy_options::overwrite_existing, ec);
            if (!ec) qualcosa = true;
        }
        // Links and special files are left behind.
    }
    return qualcosa;
}

}  // namespace

bool MarcatorePrimoAvvio(const fs::path& marcatore) {
    std::ifstream in(marcatore, std::ios::binary);
    std::string riga;
    while (std::getline(in, riga)) {
        if (!riga.empty() && riga.back() == '\r') riga.pop_back();
        if (riga == "PRIMO AVVIO") return true;
    }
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
    const int rc = Esegui({"unzip", "-qq", "-o", archivio.string(), "-d", appoggio.string()});
    // unzip answers 1 for warnings (such as stripped "../" components): what it did unpack is good.
    bool ok = (rc == 0 || rc == 1) && Sposta(appoggio, cartella);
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
    std::ofstream out(marcatore, std::ios::binary | std::ios::trunc);
    out << "FATTO\r\n";
    esito.marcatoreScritto = static_cast<bool>(out.flush());
    return esito;
}

}  // namespace parvela::shell
