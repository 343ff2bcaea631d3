// Benchmark: a generated program of 2,000 full networks is written as .lad, read back and
// translated into Plc.plc, then compiled by tarnac, all in one run. Prints the times.
// Usage: ladder_bench [networks] [path of tarnac]
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "common/Testo.h"
#include "ladder/FileLadder.h"
#include "ladder/Traduzione.h"
#include "platform/Processo.h"

using namespace parvela::ladder;

namespace {

// The bitmap is both stored and passed to ImpostaContatti, so a cell's links and its picture come
// from one number.
CComponente Elemento(int x, int y, int kind, std::string ind, int32_t bitmap) {
    CComponente c = CComponente::Vuoto(x, y);
    c.Strumento = kind;
    c.Indirizzo = std::move(ind);
    c.BitMap = bitmap;
    ImpostaContatti(bitmap, c);
    return c;
}

// Wraps n to 0..63 and pads to two digits, so any network number gives a bounded operand: n = 70
// gives INP_06.
std::string Op(const char* area, int n) {
    char b[32];
    std::snprintf(b, sizeof b, "%s_%02d", area, n % 64);
    return b;
}

// 12 columns by 4 rows, every cell used: a series branch in parallel with another, driving a coil;
// a rung into a MOV box; a rung into a counter.
CNetwork ReteCompleta(int i) {
    CNetwork n;
    char nome[16];
    // Names repeat from network 10000 on, while Posizione keeps the full index.
    std::snprintf(nome, sizeof nome, "Net_%04d", i % 10000);
    n.Nome = nome;
    n.Dimensione_X = 12;
    n.Dimensione_Y = 4;
    n.Posizione = i;
    n.Titolo = "Generated";
    n.CreaGrigliaVuota();
    // Copies a cell to its own coordinates; the grid must already have been created at its full
    // size.
    auto metti = [&n](const CComponente& c) { *n.Componente(c.Coord_X, c.Coord_Y) = c; };
    // Columns 0 to 10 hold the contacts and column 11 is left for the outputs. The multipliers
    // vary the operands by row: network 30, column 5, row 3 gives 5 + 90 = 95, so FLAG_31.
    for (int x = 0; x < 11; ++x) {
        metti(Elemento(x, 0, x % 3 == 1 ? 3 : 2, Op("INP", x + i), x % 3 == 1 ? 9 : 2));
        metti(Elemento(x, 1, 2, Op("FLAG", x + i), 2));
        metti(Elemento(x, 2, 2, Op("INP", x + 2 * i), 2));
        metti(Elemento(x, 3, 3, Op("FLAG", x + 3 * i), 9));
    }
    metti(Elemento(11, 0, 4, Op("OUT", i), 20));  // coil with a link below (Left, Bottom)
    metti(Elemento(11, 1, 0, "", 40));            // wire up and left
    // A box keeps its mnemonic in Indirizzo and its operands in Dato1 and Dato2.
    CComponente box = Elemento(11, 2, 7, "MOV", 42);
    box.Dato1 = Op("DATA", i);
    box.Dato2 = Op("DATA", i + 1);
    metti(box);
    CComponente cnt = Elemento(11, 3, 9, Op("CNT", i), 45);
    // Dato2 is the counter's preset and Dato3 its reset input.
    cnt.Dato2 = "#100";
    cnt.Dato3 = Op("INP", i);
    metti(cnt);
    return n;
}

double Secondi(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

}  // namespace

int main(int argc, char** argv) {
    const int reti = argc > 1 ? std::stoi(argv[1]) : 2000;
    const std::string tarnac = argc > 2 ? argv[2] : std::string(PARVELA_BIN_DIR) + "/tarnac";
    const auto cartella = std::filesystem::temp_directory_path() / "ladder_bench";
    std::filesystem::create_directories(cartella);

    CProgetto p = NuovoProgramma("Bench");
    // The network that NuovoProgramma supplies closes the program, so it is placed after the
    // generated ones, which take 0 to reti - 1.
    p.Networks[0].Posizione = reti;
    for (int i = 0; i < reti; ++i) p.Add(ReteCompleta(i));
    std::vector<RecordSimbolo> simboli;

    using clock = std::chrono::steady_clock;
    auto t0 = clock::now();
    const std::string lad = TestoLad(p, simboli, DataOraCorrente());
    auto t1 = clock::now();
    parvela::platform::ScriviFileAtomico(cartella / "Bench.lad", lad);
    // Taken again after the file is written, so the write time covers both building the text and
    // storing it.
    t1 = clock::now();
    // Parses the string in memory, so this time includes no reading from disk.
    const EsitoCaricamento letto = CaricaLad(lad);
    auto t2 = clock::now();
    OpzioniTraduzione o;
    // Matches the underscore operands generated above, such as INP_05.
    o.interpretato = false;
    o.numTimer = 64;
    EsitoTraduzione esito;
    const EsitoPlc e = CompilaLadderVerticale(letto.programma, o, {}, cartella, esito);
    auto t3 = clock::now();
    // Checked after t3, so the test and its message stay out of the timings.
    if (!letto.riuscito || e != EsitoPlc::Scritto) {
        std::printf("translation failed\n");
        return 1;
    }
    parvela::platform::OpzioniProcesso op;
    // Plc.plc is passed as a relative name, so tarnac must run in the folder where the translation
    // wrote it.
    op.cartella = cartella;
    op.uscita = cartella / "tarnac.out";
    op.errori = op.uscita;
    auto t4 = clock::now();
    const auto r = parvela::platform::EseguiProcesso({tarnac, "Plc.plc"}, op, 600000);
    auto t5 = clock::now();
    // Each generated network has 12 x 4 = 48 cells, so 2000 networks count 96000 before the
    // constant is added.
    std::printf("networks %d, cells %zu, .lad %zu bytes, Plc.plc %zu lines\n", reti, static_cast<size_t>(reti) * 48 + 36,
                lad.size(), esito.righe.size());
    std::printf("write .lad      %8.3f s\n", Secondi(t1 - t0));
    std::printf("read .lad       %8.3f s\n", Secondi(t2 - t1));
    std::printf("translate+write %8.3f s\n", Secondi(t3 - t2));
    std::printf("tarnac          %8.3f s (exit %d)\n", Secondi(t5 - t4), r.codice);
    std::error_code ec;
    // Presence alone is no sign of failure, as tarnac also writes this file when it finds no
    // errors; the exit code decides the result.
    std::printf("tarnac.err: %s\n", std::filesystem::exists(cartella / "tarnac.err", ec) ? "present" : "absent");
    return r.codice == 0 ? 0 : 1;
}
