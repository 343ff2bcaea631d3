// Not a test: writes every model's plan as JSON to the file named on the command line.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "keys/PianoJson.h"

int main(int argc, char** argv) {
    using namespace parvela::tasti;
    if (argc != 2) {
        std::cerr << "usage: scrivi_piani OUT.json\n";
        return 2;
    }
    std::ifstream in(std::filesystem::path(PARVELA_SHIPPED_DATA) / "keys" / "layouts.txt");
    std::ostringstream s;
    s << in.rdbuf();
    std::string errore;
    const auto tabella = LeggiTabellaLayout(s.str(), errore);
    if (!tabella) {
        std::cerr << errore << "\n";
        return 1;
    }
    std::ofstream(argv[1]) << prova::PianiJson(*tabella, prova::MisureSpedite()) << "\n";
    return 0;
}
