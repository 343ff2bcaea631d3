/*
 * Starts outside programs through posix_spawnp and follows them with waitpid. Avvia does the
 * starting for both ways of running: EseguiProcesso polls its program to the end, while
 * AvviaProcesso notes the id in the Staccati list and returns. FermaProcesso and ProcessoInCorso
 * work on that list, and an id leaves it once its program has been waited for. The list has no
 * lock, so these calls need one thread at a time.
 */
#include "platform/Processo.h"

#include "platform/HiResTimer.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace parvela::platform {
namespace {

// Started and not yet waited for; reaped whenever another program starts or ends.
std::vector<pid_t>& Staccati() {
    static std::vector<pid_t> pids;
    return pids;
}

void RaccogliStaccati() {
    auto& pids = Staccati();
    // waitpid gives 0 while the program runs, its id once it has ended, and -1 when it is no
    // longer our child. In both latter cases the id must go, since the system may hand it out
    // again.
    std::erase_if(pids, [](pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; });
}

int Codice(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    // A program killed by SIGKILL, signal 9, reports 137.
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

// `gruppo`: the program leads a process group of its own, so that stopping it stops what it started.
EsitoProcesso Avvia(const std::vector<std::string>& argv, const OpzioniProcesso& o, pid_t& pid, bool gruppo) {
    EsitoProcesso esito;
    // Comes before the start: the new program may get an id freed here, and the list must not
    // still hold the old entry.
    RaccogliStaccati();
    if (argv.empty() || argv[0].empty()) {
        esito.errore = "no program named";
        esito.numero = ENOENT;
        return esito;
    }
    posix_spawn_file_actions_t azioni;
    posix_spawn_file_actions_init(&azioni);
    const int modo = O_WRONLY | O_CREAT | (o.accoda ? O_APPEND : O_TRUNC);
    // The actions run in the order they are added, so relative file names below are taken from the
    // new working folder.
    if (!o.cartella.empty()) posix_spawn_file_actions_addchdir_np(&azioni, o.cartella.c_str());
    if (!o.ingresso.empty()) posix_spawn_file_actions_addopen(&azioni, 0, o.ingresso.c_str(), O_RDONLY, 0);
    if (!o.uscita.empty()) posix_spawn_file_actions_addopen(&azioni, 1, o.uscita.c_str(), modo, 0644);
    if (!o.errori.empty()) {
        // Opening the same file twice would give two separate write positions that overwrite each
        // other. Duplicating descriptor 1 shares one position, and needs the output action to come
        // first.
        if (o.errori == o.uscita) posix_spawn_file_actions_adddup2(&azioni, 1, 2);
        else posix_spawn_file_actions_addopen(&azioni, 2, o.errori.c_str(), modo, 0644);
    }
    std::vector<char*> args;
    // The pointers refer to the strings in argv, which must stay unchanged until the program has
    // started.
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawnattr_t attributi;
    posix_spawnattr_init(&attributi);
    if (gruppo) {
        posix_spawnattr_setflags(&attributi, POSIX_SPAWN_SETPGROUP);
        // Group 0 means a new group whose number is the program's own id, which lets
        // EseguiProcesso signal the whole group with -pid.
        posix_spawnattr_setpgroup(&attributi, 0);
    }
    const int rc = ::posix_spawnp(&pid, args[0], &azioni, &attributi, args.data(), environ);
    posix_spawnattr_destroy(&attributi);
    posix_spawn_file_actions_destroy(&azioni);
    // The error number is the return value itself; errno is not used for it.
    if (rc != 0) {
        esito.errore = argv[0] + ": " + std::strerror(rc);
        esito.numero = rc;
        return esito;
    }
    esito.avviato = true;
    return esito;
}

}  // namespace

EsitoProcesso AvviaProcesso(const std::vector<std::string>& argv, const OpzioniProcesso& opzioni) {
    pid_t pid = 0;
    EsitoProcesso esito = Avvia(argv, opzioni, pid, false);
    if (esito.avviato) {
        Staccati().push_back(pid);
        esito.pid = pid;
    }
    return esito;
}

bool FermaProcesso(int pid, int attesaMs) {
    // waitpid and kill read 0 and negative numbers as process groups or as any child, so these
    // must not get through.
    if (pid <= 0) return false;
    int status = 0;
    // Not waited for yet and still running: only then is the id surely still our program's.
    if (::waitpid(pid, &status, WNOHANG) != 0) {
        std::erase(Staccati(), pid);
        return false;
    }
    ::kill(pid, SIGTERM);
    auto& timer = HiResTimer::Instance();
    const double inizio = timer.NowMs();
    // Ends on -1 too, as when an event handled during Wait has already reaped the program.
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        // With attesaMs at 0, a program still running on the first pass is killed at once.
        if (timer.NowMs() - inizio >= attesaMs) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            break;
        }
        timer.Wait(2);
    }
    std::erase(Staccati(), pid);
    return true;
}

bool ProcessoInCorso(int pid) {
    if (pid <= 0) return false;
    // Reaped already, here or when another program started: it has ended.
    if (std::find(Staccati().begin(), Staccati().end(), pid) == Staccati().end()) return false;
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) == 0) return true;
    std::erase(Staccati(), pid);
    return false;
}

EsitoProcesso EseguiProcesso(const std::vector<std::string>& argv, const OpzioniProcesso& opzioni, int timeoutMs,
                             const std::function<bool()>& ferma) {
    pid_t pid = 0;
    EsitoProcesso esito = Avvia(argv, opzioni, pid, true);
    if (!esito.avviato) return esito;
    auto& timer = HiResTimer::Instance();
    const double inizio = timer.NowMs();
    for (;;) {
        int status = 0;
        const pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == pid) {
            esito.codice = Codice(status);
            esito.segnale = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
            break;
        }
        // The program can no longer be waited for, so its exit status is unknown and the code
        // stays -1.
        if (r < 0 && errno != EINTR) {
            esito.codice = -1;
            break;
        }
        // A negative time-out never expires. Once time is up ferma is not asked, so scaduto and
        // fermato are never both set.
        const bool scaduto = timeoutMs >= 0 && timer.NowMs() - inizio >= timeoutMs;
        if (scaduto || (ferma && ferma())) {
            // A script's own programs go with it: left running, they would go on writing into a
            // folder whose batch has ended.
            ::kill(-pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            esito.scaduto = scaduto;
            esito.fermato = !scaduto;
            // Normally 137 after the kill. A program that ended just before it still reports its
            // own exit status, although scaduto or fermato is set.
            esito.codice = Codice(status);
            esito.segnale = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
            break;
        }
        timer.Wait(2);
    }
    RaccogliStaccati();
    return esito;
}

std::filesystem::path TrovaEseguibile(const std::string& nome) {
    if (nome.empty()) return {};
    auto eseguibile = [](const std::filesystem::path& p) {
        struct stat st {};
        // Folders usually carry the execute bit as well, so the regular-file test is what keeps
        // them out.
        return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(p.c_str(), X_OK) == 0;
    };
    if (nome.find('/') != std::string::npos) return eseguibile(nome) ? std::filesystem::path(nome) : std::filesystem::path();
    const char* path = std::getenv("PATH");
    std::string elenco = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
    std::size_t pos = 0;
    // The bound includes the size so that a trailing ':' still yields its empty last entry: for
    // "/bin:" the second pass starts at 5, the length, and looks in ".".
    while (pos <= elenco.size()) {
        const auto fine = elenco.find(':', pos);
        std::string cartella = elenco.substr(pos, fine == std::string::npos ? std::string::npos : fine - pos);
        if (cartella.empty()) cartella = ".";
        const auto candidato = std::filesystem::path(cartella) / nome;
        if (eseguibile(candidato)) return candidato;
        if (fine == std::string::npos) break;
        pos = fine + 1;
    }
    return {};
}

}  // namespace parvela::platform
