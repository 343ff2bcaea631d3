// gobat [--tool name=path]... <batch>: runs a build batch in the batch's folder, logging to go.log
// beside it and writing go.end when the last line has run. The first step that fails ends the
// batch, is named on the error output and in go.end, and takes the images with it (plc.s20,
// user.s20, pages.s20): a later send must not take them for this build's. A stop file (go.stop)
// ends the batch and the tool it is running, and so does an interrupt, a hang-up or a termination
// of gobat itself. Exit code: 0 when every step did what it is there
// for, 2 for a wrong command line, else 1.
#include "platform/BatchRunner.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    parvela::platform::OpzioniBatch opzioni;
    std::string file;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--tool" && i + 1 < argc) {
            const std::string scelta = argv[++i];
            const std::size_t uguale = scelta.find('=');
            if (uguale == std::string::npos) continue;
            std::string nome = scelta.substr(0, uguale);
            for (char& c : nome) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            opzioni.strumenti[nome] = scelta.substr(uguale + 1);
        } else if (file.empty()) {
            file = a;
        } else {
            file.clear();
            break;
        }
    }
    if (file.empty()) {
        std::fprintf(stderr, "usage: gobat [--tool name=path]... <batch file>\n");
        return 2;
    }
    std::error_code ec;
    fs::path batch = fs::absolute(file, ec);
    opzioni.log = batch.parent_path() / "go.log";
    opzioni.marker = batch.parent_path() / "go.end";
    opzioni.arresto = batch.parent_path() / "go.stop";
    opzioni.immaginiDaEliminare = {"plc.s20", "user.s20", "pages.s20"};
    fs::path io = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) opzioni.cartelleStrumenti.push_back(io.parent_path());
    fs::remove(opzioni.log, ec);
    fs::remove(opzioni.marker, ec);
    fs::current_path(batch.parent_path(), ec);
    parvela::platform::ArrestoAiSegnali();
    parvela::platform::EsitoBatch esito = parvela::platform::EseguiBatch(batch, opzioni);
    if (!esito.errore.empty()) std::fprintf(stderr, "gobat: %s\n", esito.errore.c_str());
    if (esito.arrestato && esito.segnaleArresto != 0) std::fprintf(stderr, "gobat: stopped by signal %d\n", esito.segnaleArresto);
    else if (esito.arrestato) std::fprintf(stderr, "gobat: stopped by %s\n", opzioni.arresto.string().c_str());
    if (esito.fallimento.riga != 0) {
        std::fprintf(stderr, "gobat: failed at %s\n", esito.motivo.c_str());
        for (const std::string& riga : esito.fallimento.ultimeRighe) std::fprintf(stderr, "    %s\n", riga.c_str());
    }
    return esito.fallito || !esito.errore.empty() ? 1 : 0;
}
