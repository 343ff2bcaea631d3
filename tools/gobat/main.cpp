// gobat <batch>: runs a build batch in the batch's folder, logging to go.log beside it and writing
// go.end when the last line has run. Exit code: 0 when every step ended with 0, else 1.
#include "platform/BatchRunner.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    if (argc != 2) {
        std::fprintf(stderr, "usage: gobat <batch file>\n");
        return 2;
    }
    std::error_code ec;
    fs::path batch = fs::absolute(argv[1], ec);
    parvela::platform::OpzioniBatch opzioni;
    opzioni.log = batch.parent_path() / "go.log";
    opzioni.marker = batch.parent_path() / "go.end";
    opzioni.arresto = batch.parent_path() / "go.stop";
    fs::path io = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) opzioni.cartelleStrumenti.push_back(io.parent_path());
    fs::remove(opzioni.log, ec);
    fs::remove(opzioni.marker, ec);
    fs::current_path(batch.parent_path(), ec);
    parvela::platform::EsitoBatch esito = parvela::platform::EseguiBatch(batch, opzioni);
    return esito.fallito ? 1 : 0;
}
