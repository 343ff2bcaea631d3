// The cross references of the large benchmark project (400 graphic pages in 2 languages, 2,000
// networks), beside the time to open that project, and of a 100,000-network ladder with the memory
// the ladder holds and the peak above it. Each prints a digest of the rows, which a change of their
// form must leave as it was. Run by hand from a Release build:
//   build-rel/tests/test_xref --gtest_also_run_disabled_tests --gtest_filter='*Benchmark*'
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "project/DocumentoProgetto.h"
#include "catalogue/CaricamentoModello.h"
#include "catalogue/ConfigurazioneTerminale.h"
#include "catalogue/DimensioniTerminale.h"
#include "common/TabellaCostanti.h"
#include "ladder/FileLadder.h"
#include "ladder/ReteDiProva.h"
#include "ladder/StatoLadder.h"
#include "platform/ProgramFolder.h"
#include "project/FileProgetto.h"
#include "project/ProfiloCatalogo.h"
#include "project/SalvataggioAtomico.h"
#include "support/TempFolder.h"
#include "xref/RiferimentiProgetto.h"

namespace parvela::xref {
namespace {

using Clock = std::chrono::steady_clock;
// The clock is read on each call, so the same start can be measured again later.
double Ms(Clock::time_point a) { return std::chrono::duration<double, std::milli>(Clock::now() - a).count(); }

// A line of /proc/self/status in MB: VmRSS now, VmHWM the peak since the start or the last reset.
double MemoriaMb(const std::string& voce) {
    std::ifstream f("/proc/self/status");
    // The figure in the file is in kB and padded with blanks, which stoll skips before it stops at
    // the unit: "VmRSS:   20480 kB" gives 20.0.
    for (std::string riga; std::getline(f, riga);)
        if (riga.rfind(voce + ":", 0) == 0) return static_cast<double>(std::stoll(riga.substr(voce.size() + 1))) / 1024.0;
    // Reached when the entry is absent or the file can't be opened, as on a system without /proc:
    // the memory figures then print as 0 and the benchmark still runs.
    return 0;
}
// A digest of every text of every row in order, to tell two builds' lists apart.
uint64_t Impronta(const Liste& liste) {
    uint64_t h = 1469598103934665603ull;
    // Xor first, then multiply, as FNV-1a does, so the result depends on the order of the bytes.
    // The product wraps modulo 2^64, which is well defined for an unsigned type.
    const auto mescola = [&h](unsigned char c) { h = (h ^ c) * 1099511628211ull; };
    for (const Lista& l : liste)
        for (const Riga& r : l) {
            for (const std::string& c : r) {
                for (const char ch : c) mescola(static_cast<unsigned char>(ch));
                // Closes each text, so that "ab","c" and "a","bc" give different digests.
                mescola(0);
            }
            // Closes each row with a value other than the one that closes a text, so a row's end
            // isn't taken for an empty text.
            mescola(1);
        }
    return h;
}

// Starts the peak over from the memory in use now.
void AzzeraPicco() { std::ofstream("/proc/self/clear_refs") << "5"; }

// Numbers wrap at 64, so a program of any length keeps using the same 64 operands of an area:
// Op("INP", 70) gives INP_06.
std::string Op(const char* area, int n) {
    char b[32];
    std::snprintf(b, sizeof b, "%s_%02d", area, n % 64);
    return b;
}

// Two parallel rows of eleven contacts driving a coil, and a counter with its preset.
ladder::CNetwork Rete(int i) {
    using ladder::test::Cella;
    char nome[16];
    // Names repeat after 10,000 networks: number 10000 is Net_0000 again, and only its position
    // tells it from the first.
    std::snprintf(nome, sizeof nome, "Net_%04d", i % 10000);
    ladder::CNetwork n = ladder::test::Rete(13, 3, {}, nome);
    for (int x = 0; x < 11; ++x) {
        // Operand numbers shift with the network, and twice as fast on the second row: for i = 10
        // and x = 3 the cells hold INP_13 and FLAG_23.
        for (const Cella& c : {Cella(x, 0, x % 3 == 1 ? 3 : 2, Op("INP", x + i), "LR"),
                               Cella(x, 1, 2, Op("FLAG", x + 2 * i), "LR")}) {
            // The helper is given this one cell and builds a whole network for it; the component
            // is then copied by value into the same place of n, so n shares nothing with the
            // temporary.
            ladder::CNetwork una = ladder::test::Rete(13, 3, {c}, nome);
            *n.Componente(c.x, c.y) = *una.Componente(c.x, c.y);
        }
    }
    n.Componente(11, 0)->Strumento = ladder::StrBobina;
    n.Componente(11, 0)->BitMap = 20;
    n.Componente(11, 0)->Indirizzo = Op("OUT", i);
    // The counter carries two operands, its own address and the preset in Dato2, so one cell has
    // two operands to list.
    n.Componente(12, 2)->Strumento = ladder::StrContatore;
    n.Componente(12, 2)->BitMap = 30;
    n.Componente(12, 2)->Indirizzo = Op("CNT", i);
    n.Componente(12, 2)->Dato2 = Op("DATA", i);
    n.Posizione = i;
    return n;
}

// Builds the graphic pages in memory, with the same content in both languages, so the result
// depends on the page count alone. The lists sized with Redim are filled from index 1 up to the
// size given, while the page names count from 0: index 1 is "Pagina 0".
progetto::ModelloProgetto PagineBench(int pagine) {
    progetto::ModelloProgetto p;
    p.Dati.Modello = "Model=HOR_620D";
    p.Dati.MainCom = "COM_0";
    p.Dati.Programmazione = 1;
    p.Dati.Ladder_Dir = "None";
    progetto::Redim(p.PorteSeriali, 2);
    progetto::Redim(p.Lingue, 2);
    for (int l = 1; l <= 2; ++l) {
        auto& lg = p.Lingue[size_t(l)];
        lg.Nome = "Lingua " + std::to_string(l);
        progetto::Redim(lg.Pagine, pagine);
        progetto::Redim(lg.AllarmiTesto, 1);
        progetto::Redim(lg.PagineAllarmi, 1);
        for (int n = 1; n <= pagine; ++n) {
            auto& pg = lg.Pagine[size_t(n)];
            pg.Nome = "Pagina " + std::to_string(n - 1);
            progetto::Redim(pg.Celle, 20);
            progetto::Redim(pg.PulsantiGrafici, 4);
            for (int k = 1; k <= 4; ++k) {
                auto& t = pg.PulsantiGrafici[size_t(k)];
                // Odd keys move data and even keys set a flag, with parameters below 100: key 3 of
                // page 7 gets MAC_MOVE 10, 21.
                t.MacroP = k % 2 ? "MAC_MOVE" : "MAC_SETFLG";
                t.ParametriP[1] = std::to_string((n + k) % 100);
                t.ParametriP[2] = std::to_string((n * k) % 100);
                t.MacroR = "MAC_SETOUT";
                t.ParametriR[1] = std::to_string(k);
            }
            // The 60 objects come out as 20 variables (multiples of 3), 4 keys (1, 16, 31 and 46)
            // and 36 texts. Data numbers repeat every 100 pages, since 100 * 20 is the modulus, so
            // pages 1 and 101 use the same words.
            for (int o = 1; o <= 60; ++o) {
                progetto::FunzioneGrafica f;
                f.X = std::to_string(o * 3 % 240);
                f.Y = std::to_string(o * 7 % 128);
                f.Attr = "40";
                f.Attr2 = "16";
                if (o % 3 == 0 && o / 3 <= 20) {
                    f.Tipo = "VAR";
                    // Map is the link from the object to its cell: object 9 shows cell 3. It must
                    // stay within the 20 cells sized above.
                    f.Map = std::to_string(o / 3);
                    auto& v = pg.Celle[size_t(o / 3)].Var.Modifica();
                    v.inizioVariabile = static_cast<int16_t>(o / 3);
                    v.tipoVar = "INT";
                    v.dimVar = "WORD_WIDE";
                    v.valCom = "INTERNAL";
                    v.cifreVar = 5;
                    // Mostly data words, now and then a flag word.
                    v.idVariabile = o % 15 == 0 ? std::to_string(12000 + n % 32) : std::to_string((n * 20 + o) % 2000);
                } else if (o % 15 == 1 && o / 15 < 4) {
                    f.Tipo = "KEYS";
                    // Objects 1, 16, 31 and 46 point to keys 1 to 4, the four sized and filled
                    // above.
                    f.Map = std::to_string(o / 15 + 1);
                } else {
                    f.Tipo = "TEXT";
                    f.Attr3 = "D11";
                    f.Car = "Testo " + std::to_string(n) + "." + std::to_string(o);
                }
                pg.FunzioniGrafiche.push_back(f);
            }
        }
    }
    return p;
}

// The times are printed and not checked against a limit; the test fails only when the project
// can't be profiled, written or read back.
TEST(CrossReferenceBenchmark, DISABLED_LargeProjectBuildsInUnderASecond) {
    test::TempFolder dir;
    platform::SetProgramFolder(PARVELA_SHIPPED_DATA);
    comune::CaricaValoriCostantiVestrel();
    catalogo::LeggiConfigurazioneTerminale(catalogo::Terminale(), "Model=HOR_620D");
    catalogo::Terminale().ConfigurazioneTerminale.LineaModello = "Model=HOR_620D";
    catalogo::CalcolaDimensioniTerminale(catalogo::Terminale());
    ladder::InizializzaMemoriaLadder(progetto::DocumentoAperto(), true);
    // Symbols on every tenth operand, so that look-ups find something.
    auto& simboli = ladder::Ladder().TabellaSimboli;
    for (size_t i = 0; i < simboli.size(); i += 10) simboli[i].Simbolico = "S" + std::to_string(i);

    progetto::ModelloProgetto p = PagineBench(400);
    ladder::CProgetto programma = ladder::NuovoProgramma("Bench");
    // The new program already holds one network. It is given the position after the 2,000 added
    // below, which take 0 to 1999, so that no two share one.
    programma.Networks[0].Posizione = 2000;
    for (int i = 0; i < 2000; ++i) programma.Add(Rete(i));
    // The date is a fixed text, so each run writes the same ladder.
    const std::string lad = ladder::TestoLad(programma, simboli, "01/01/2026 00:00:00");
    // Cuts the text at each CRLF, which is dropped. A last line without one ends at the text's
    // end, and a then passes the size and stops the loop.
    for (size_t a = 0, b; a < lad.size(); a = b + 2) {
        b = lad.find("\r\n", a);
        if (b == std::string::npos) b = lad.size();
        p.Plc.RigheLadder.push_back(lad.substr(a, b - a));
    }
    progetto::ProfiloTerminale t;
    ASSERT_TRUE(progetto::ProfiloDaCatalogo("Model=HOR_620D", t));
    const auto file = dir.path() / "grande.vrl";
    std::string errore;
    ASSERT_TRUE(progetto::SostituisciFileProgetto(file, progetto::ScriviProgetto(p, t), errore)) << errore;

    // Opening: the project file read, then its ladder program.
    double apri = 1e18, pagine = 1e18, ladder = 1e18;
    size_t righe = 0;
    uint64_t impronta = 0;
    for (int i = 0; i < 3; ++i) {
        auto a = Clock::now();
        progetto::EsitoLettura r = progetto::LeggiFileProgetto(file, progetto::ProfiloDaCatalogo);
        ASSERT_TRUE(r.ok) << r.dettaglio;
        std::string testo;
        // Puts back the CRLF that the split above removed, as the loader takes the ladder as one
        // text. This joining counts in the opening time.
        for (const std::string& l : r.modello.Plc.RigheLadder) testo += l + "\r\n";
        ladder::EsitoCaricamento e = ladder::CaricaLad(testo);
        ASSERT_TRUE(e.riuscito) << "message " << e.messaggio;
        apri = std::min(apri, Ms(a));
        // The lists are built from the open document's shared state, so what was read must be put
        // there first. The opening time is already taken, so these moves and the copy aren't
        // counted.
        progetto::Progetto().Lingue = std::move(r.modello.Lingue);
        progetto::Progetto().Dati = r.modello.Dati;
        ladder::Ladder().ProgettoCorrente = std::move(e.programma);

        a = Clock::now();
        const Liste lp = UsiPagineCorrenti(progetto::DocumentoAperto());
        pagine = std::min(pagine, Ms(a));
        a = Clock::now();
        EsitoLista esito;
        const Liste ll = UsiProgrammaCorrenti(progetto::DocumentoAperto(), esito);
        ladder = std::min(ladder, Ms(a));
        // Counted anew on each pass, so the total printed is that of one pass and not of three.
        righe = 0;
        for (const Lista& l : lp) righe += l.size();
        for (const Lista& l : ll) righe += l.size();
        // The factor keeps the two halves apart: with a plain xor, equal digests would cancel to 0
        // and swapped ones would go unnoticed.
        impronta = Impronta(lp) ^ (Impronta(ll) * 31);
    }
    std::printf("project: 400 graphic pages x 2 languages, 2000 networks; %zu rows of uses\n", righe);
    std::printf("open the project: %.1f ms\n", apri);
    std::printf("cross references: pages %.1f ms + program %.1f ms = %.1f ms; digest %016llx\n", pagine, ladder,
                pagine + ladder, static_cast<unsigned long long>(impronta));
    // This state is shared by the whole process, so it is put back for the tests that run after
    // this one.
    progetto::ResetProgetto();
    ladder::ResetLadder();
    catalogo::ResetTerminale();
    platform::SetProgramFolder({});
}

// A ladder of 100,000 networks whose operands the symbol table has no entry for: every look-up
// misses, the costliest case for the cross references.
TEST(CrossReferenceBenchmark, DISABLED_HundredThousandNetworksWithUnknownOperands) {
    platform::SetProgramFolder(PARVELA_SHIPPED_DATA);
    comune::CaricaValoriCostantiVestrel();
    catalogo::LeggiConfigurazioneTerminale(catalogo::Terminale(), "Model=HOR_620D");
    catalogo::Terminale().ConfigurazioneTerminale.LineaModello = "Model=HOR_620D";
    catalogo::CalcolaDimensioniTerminale(catalogo::Terminale());
    ladder::InizializzaMemoriaLadder(progetto::DocumentoAperto(), true);
    // No project file is read here, so the programming kind is set by hand to the value
    // PagineBench uses.
    progetto::Progetto().Dati.Programmazione = 1;
    // Taken after the catalogue and the ladder memory are set up, so the growth up to the next
    // reading is that of the networks.
    const double inizio = MemoriaMb("VmRSS");
    ladder::CProgetto programma = ladder::NuovoProgramma("Bench");
    const int reti = 100000;
    for (int i = 0; i < reti; ++i) {
        ladder::CNetwork n = Rete(i);
        // Numbers past every area's end, so that no operand has a table entry.
        for (const auto& cella : n.Componenti()) {
            std::string& a = cella->Indirizzo;
            // Keeps the area and replaces the number, which runs from 5000 to 7999: in network 10,
            // INP_13 becomes INP_5010. A cell without an underscore in its address is left as it
            // is.
            if (const size_t u = a.find('_'); u != std::string::npos) a = a.substr(0, u + 1) + std::to_string(5000 + i % 3000);
            if (const size_t u = cella->Dato2.find('_'); u != std::string::npos)
                cella->Dato2 = cella->Dato2.substr(0, u + 1) + std::to_string(5000 + i % 3000);
        }
        // Moved, as is the whole program below, so that no second copy of the networks swells the
        // memory readings.
        programma.Add(std::move(n));
    }
    ladder::Ladder().ProgettoCorrente = std::move(programma);
    const double conLadder = MemoriaMb("VmRSS");
    // Without this the peak could be one reached while the ladder was built. It comes before the
    // clock starts, so its cost isn't timed.
    AzzeraPicco();
    const auto a = Clock::now();
    size_t righe = 0;
    uint64_t impronta = 0;
    double ms = 0, picco = 0;
    {
        EsitoLista esito;
        const Liste ll = UsiProgrammaCorrenti(progetto::DocumentoAperto(), esito);
        // Time and peak are read before the rows are counted and digested, so that neither figure
        // includes that work.
        ms = Ms(a);
        picco = MemoriaMb("VmHWM");
        for (const Lista& l : ll) righe += l.size();
        impronta = Impronta(ll);
    }
    std::printf("cross references of %d networks, no operand in the symbol table: %zu rows in %.1f ms, digest %016llx\n", reti,
                righe, ms, static_cast<unsigned long long>(impronta));
    std::printf("memory: %.0f MB at the start, %.0f MB with the ladder, peak %.0f MB during the cross references "
                "(%.0f MB above the ladder)\n", inizio, conLadder, picco, picco - conLadder);
    progetto::ResetProgetto();
    ladder::ResetLadder();
    catalogo::ResetTerminale();
    platform::SetProgramFolder({});
}

}  // namespace
}  // namespace parvela::xref
