// Benchmark: the whole build of a large PLC project through the compile command's driver: the page
// image of a generated graphic project, the translation of a generated ladder program into Plc.plc,
// and the batch (tarnac, the H8/300 assembler and linker, mellis) run by our runner. Prints the time
// of each step. Usage: build_bench [networks] [pages]
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "catalogue/CaricamentoModello.h"
#include "catalogue/ConfigurazioneTerminale.h"
#include "common/ServiziProgetto.h"
#include "common/TabellaCostanti.h"
#include "compile/CompilatoreS20.h"
#include "compile/asm/PagineAseg.h"
#include "compile/asm/PagineGnu.h"
#include "compile/build/Compilazione.h"
#include "ladder/ReteDiProva.h"
#include "ladder/Traduzione.h"
#include "platform/MessageSink.h"
#include "platform/ProgramFolder.h"
#include "project/Progetto.h"

namespace fs = std::filesystem;
namespace pg = parvela::progetto;
using namespace parvela::ladder;
using clock_ = std::chrono::steady_clock;

namespace {

// File clock differences are passed here too, at the end of main; they must convert to the steady
// clock's duration implicitly, which chrono allows only without loss of precision.
double Secondi(clock_::duration d) { return std::chrono::duration<double>(d).count(); }

// The number wraps at 64, so large programs reuse operands instead of running past two digits:
// Op("INP", 70) gives INP_06. Callers pass numbers from 0 up.
std::string Op(const char* area, int n) {
    char b[32];
    std::snprintf(b, sizeof b, "%s_%02d", area, n % 64);
    return b;
}

// Two parallel rows of eleven contacts driving a coil.
CNetwork Rete(int i) {
    // The cells are listed first and placed in the network afterwards. Each holds column, row,
    // component type, operand and the sides it connects on.
    std::vector<test::Cella> celle;
    for (int x = 0; x < 11; ++x) {
        // Columns 1, 4, 7 and 10 get type 3 and the others type 2, so the upper row mixes two
        // kinds of contact.
        celle.push_back({x, 0, x % 3 == 1 ? 3 : 2, Op("INP", x + i), "LR"});
        celle.push_back({x, 1, 2, Op("FLAG", x + 2 * i), "LR"});
    }
    // The coil closes the upper row in column 11. The cell below it has no operand: its "TL" link
    // meets the coil's "LB" and brings the lower row up to the same coil.
    celle.push_back({11, 0, 4, Op("OUT", i), "LB"});
    celle.push_back({11, 1, 0, "", "TL"});
    char nome[16];
    // Names repeat every 10000 networks (12345 gives Net_2345), which keeps them at eight
    // characters, within the buffer.
    std::snprintf(nome, sizeof nome, "Net_%04d", i % 10000);
    CNetwork n = test::Rete(12, 2, {}, nome);
    for (const test::Cella& c : celle) {
        // Each cell is made alone in a network of the same size, then its component is copied to
        // the same coordinates of the real one. The coordinates must lie inside 12 by 2, as the
        // pointers are used unchecked.
        CNetwork una = test::Rete(12, 2, {c}, nome);
        *n.Componente(c.x, c.y) = *una.Componente(c.x, c.y);
    }
    n.Posizione = i;
    return n;
}

pg::FunzioneGrafica Oggetto(const char* tipo, int x, int y, const std::string& car = {}, const std::string& map = {}) {
    pg::FunzioneGrafica f;
    f.Tipo = tipo;
    f.X = std::to_string(x);
    f.Y = std::to_string(y);
    f.Attr = "30";
    f.Attr2 = "20";
    f.Car = car;
    f.Map = map;
    f.Modo = "DRAW";
    f.Attr3 = "D11";
    return f;
}

// Languages, pages, cells and graphic objects are numbered from 1, with slot 0 left as a filler;
// Redim takes the highest index wanted, not a count.
void Pagine(pg::ModelloProgetto& p, int pagine) {
    pg::Redim(p.Lingue, 2);
    p.Dati.MainCom = "COM_0";
    for (int l = 1; l <= 2; ++l) {
        auto& lg = p.Lingue[size_t(l)];
        lg.Nome = "Lingua " + std::to_string(l);
        pg::Redim(lg.Pagine, pagine);
        for (int n = 1; n <= pagine; ++n) {
            auto& pagina = lg.Pagine[size_t(n)];
            pg::Redim(pagina.Celle, 40);
            for (int v = 1; v <= 10; ++v) {
                auto& var = pagina.Celle[size_t(v)].Var.Modifica();
                // Identifiers do not repeat between pages: page 1 takes 11 to 20, page 2 takes 21
                // to 30. Both languages use the same ones.
                var.idVariabile = std::to_string(n * 10 + v);
                var.tipoVar = "INT";
                var.dimVar = "WORD_WIDE";
                var.valCom = "INTERNAL";
                var.cifreVar = 6;
            }
            // One empty entry fills slot 0, so the thirty objects pushed below land at 1 to 30.
            pagina.FunzioniGrafiche.assign(1, {});
            for (int k = 0; k < 10; ++k) {
                pagina.FunzioniGrafiche.push_back(Oggetto("TEXT", 8 * k, 10 * k, "Pagina " + std::to_string(n) + " riga " + std::to_string(k)));
                pagina.FunzioniGrafiche.push_back(Oggetto(k % 2 ? "RECTA" : "LINE", 10 * k, 5 * k));
                // The last argument runs from 1 to 10, the same range as the cells given a
                // variable above.
                pagina.FunzioniGrafiche.push_back(Oggetto("VAR", 20 * k, 10 * k, {}, std::to_string(k + 1)));
            }
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    const int reti = argc > 1 ? std::stoi(argv[1]) : 2000;
    const int pagine = argc > 2 ? std::stoi(argv[2]) : 200;
    const fs::path cartella = fs::temp_directory_path() / "build_bench";
    // Leftovers of an earlier run would distort the sizes and the log read at the end. The path is
    // fixed, so two runs at once would share it.
    fs::remove_all(cartella);
    fs::create_directories(cartella);
    fs::copy_file(fs::path(PARVELA_SHIPPED_DATA) / "Parvela.cfg", cartella / "Parvela.cfg");
    // The build writes into the program folder and the model folder inside it, so it works on
    // copies and the shipped data stays as it was.
    fs::copy(fs::path(PARVELA_SHIPPED_DATA) / "models/Hov_610", cartella / "Hov_610", fs::copy_options::recursive);
    parvela::platform::SetProgramFolder(cartella);
    parvela::platform::RecordingMessageSink sink;
    parvela::comune::CaricaValoriCostantiVestrel();
    parvela::catalogo::LeggiConfigurazioneTerminale(parvela::catalogo::Terminale(), "Model=HOV_610");
    parvela::catalogo::Terminale().ConfigurazioneTerminale.LineaModello = "Model=HOV_610";

    // This is a reference to the open project's model, so what is filled in here is what the
    // driver builds through DocumentoAperto.
    pg::ModelloProgetto& p = pg::Progetto();
    Pagine(p, pagine);
    p.Dati.Programmazione = 1;
    p.Dati.Ladder_Dir = "None";
    CProgetto programma = NuovoProgramma("Bench");
    // The network a new program starts with moves behind the generated ones, which take positions
    // 0 to reti - 1.
    programma.Networks[0].Posizione = reti;
    for (int i = 0; i < reti; ++i) programma.Add(Rete(i));

    // The service lambdas below fill these in by reference during the build; a step that is not
    // reached leaves its zero.
    double tPagine = 0, tLadder = 0, tSorgente = 0;
    std::size_t righePlc = 0;
    parvela::compile::Compilazione().cartellaStrumenti = PARVELA_BIN_DIR;
    auto& servizi = parvela::compile::Compilazione().servizi;
    servizi.compilaPagine = [&] {
        const auto t0 = clock_::now();
        const bool ok = parvela::compile::CompilaPagine(p, parvela::compile::ContestoTerminale(parvela::catalogo::Terminale()));
        tPagine = Secondi(clock_::now() - t0);
        return ok;
    };
    servizi.creaPageAsm = [&] {
        const auto t0 = clock_::now();
        const bool ok = parvela::compile::CreaPageAsm(parvela::progetto::DocumentoAperto());
        tSorgente = Secondi(clock_::now() - t0);
        return ok;
    };
    // This translates the program generated above, held in a local variable, rather than one
    // loaded from the project's ladder file. Only a written Plc.plc counts as success.
    servizi.traduciLadder = [&] {
        const auto t0 = clock_::now();
        OpzioniTraduzione o;
        o.interpretato = false;
        o.numTimer = 64;
        EsitoTraduzione esito;
        const EsitoPlc e = CompilaLadderVerticale(programma, o, {}, cartella, esito);
        tLadder = Secondi(clock_::now() - t0);
        righePlc = esito.righe.size();
        return e == EsitoPlc::Scritto;
    };

    const auto t0 = clock_::now();
    // The end marker's time comes from the file system, so it can be compared only with file clock
    // readings; the steady clock measures the durations.
    const auto inizio = std::chrono::file_clock::now();
    const int esito = parvela::compile::GestioneCompilazione(parvela::progetto::DocumentoAperto());
    const double totale = Secondi(clock_::now() - t0);
    const auto fine = std::chrono::file_clock::now();
    std::error_code ec;
    // With the error code a missing marker does not throw; the closing line about the batch's end
    // is then left out.
    const auto marcatore = fs::last_write_time(cartella / "Hov_610/go.end", ec);

    std::printf("project: %d graphic pages x 2 languages, %d networks (%zu Plc.plc lines), model HOV_610\n", pagine,
                reti, righePlc);
    // The driver returns -1 for success. The joined string is a temporary, but it lives until
    // printf returns.
    std::printf("result %d%s\n", esito, sink.messaggi.empty() ? "" : (" : " + sink.messaggi.back().testo).c_str());
    std::printf("page image            %8.3f s (%zu bytes of pages.s20)\n", tPagine,
                static_cast<std::size_t>(fs::file_size(cartella / "pages.s20")));
    std::printf("pages.asm (ASEG)      %8.3f s (%zu bytes)\n", tSorgente,
                static_cast<std::size_t>(fs::file_size(cartella / "pages.asm")));
    {
        // The other dialect from the same compiled pages, as an interpreted-ladder terminal would get it.
        const auto t0 = clock_::now();
        // It reads the page image the build left in Compilato(), so it must come after the
        // driver's call; its time is not part of the whole build's.
        const std::string gnu = parvela::compile::gnu::TestoPagesAsm(p, parvela::compile::Compilato().s20,
                                                                     parvela::catalogo::Terminale().ConfigurazioneTerminale);
        std::printf("pages.asm (GNU text)  %8.3f s (%zu bytes)\n", Secondi(clock_::now() - t0), gnu.size());
    }
    std::printf("ladder to Plc.plc     %8.3f s\n", tLadder);
    std::ifstream log(cartella / "Hov_610/go.log");
    std::string comando;
    // The log has a line for a step's command, such as "[3] ..\tarnac plc.plc", and later "[3]
    // exit 0 (12 ms)". The command is kept until its exit line comes, and the two are printed
    // together as "exit 0 (12 ms)" after the command.
    for (std::string riga; std::getline(log, riga);) {
        if (riga.rfind("[", 0) != 0) continue;
        if (riga.find("] exit ") == std::string::npos)
            comando = riga;
        else
            std::printf("  %-66s %s\n", comando.c_str(), riga.substr(riga.find("] exit ") + 2).c_str());
    }
    std::printf("whole build           %8.3f s\n", totale);
    // What the driver adds to the build: the time from the batch's end to the driver's return.
    if (!ec)
        std::printf("batch ended at        %8.3f s, the driver returned %.3f s later\n", Secondi(marcatore - inizio),
                    Secondi(fine - marcatore));
    // The driver's -1 becomes the usual exit status 0, so a script can tell a failed build.
    return esito == -1 ? 0 : 1;
}
