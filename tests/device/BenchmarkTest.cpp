// Throughput of a block download on a line paced at 115,200 baud. Not part of the normal run:
//   build-test/tests/test_device --gtest_also_run_disabled_tests --gtest_filter='*Benchmark*'
#include <time.h>

#include <cstdio>

#include "Banco.h"
#include "Srec.h"
#include "device/DownloadH8S.h"
#include "device/ModTx.h"
#include "support/TempFolder.h"

using namespace parvela;
using namespace parvela::test;

namespace {

double CpuThreadS() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

double OraS() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

class Benchmark : public Banco {};

TEST_F(Benchmark, DISABLED_Download256KiBAt115200) {
    constexpr int Baud = 115200;
    constexpr uint32_t Dimensione = 256 * 1024;
    device::Tempo::ImpostaScala(1.0);  // real time: the line sets the pace
    term.lineaModello = "Model=QO_670";
    opz.protoTx = 1;
    sim.impostaDimBlocco(128);
    sim.impostaGuasti({.baudRitmo = Baud});
    TempFolder d;
    std::vector<std::string> righe;
    for (uint32_t a = 0; a < Dimensione; a += 32) {
        std::vector<uint8_t> dati(32);
        for (int i = 0; i < 32; ++i) dati[static_cast<std::size_t>(i)] = static_cast<uint8_t>((a + static_cast<uint32_t>(i)) * 13 + 7);
        righe.push_back(Srec('2', 0x100000 + a, dati));
    }
    WriteFileBytes(d / "big.s20", Righe(righe));
    device::Trasmissione().FileDaTrasmettere = (d / "big.s20").string();
    ASSERT_TRUE(device::ApriPortaSeriale(Ctx(), {"115200", "N", "8", "1"}));

    const double t0 = OraS(), c0 = CpuThreadS();
    device::ProceduraInvioFile(Ctx(), "GOD");
    const double wall = OraS() - t0, cpu = CpuThreadS() - c0;
    ASSERT_TRUE(device::Trasmissione().EsitoTrasmissione);

    // The floor: every byte on the wire at 10 bits, plus the pauses the procedure prescribes
    // (100 before the frame, 200 after its ACK, 500 after the erase, 500 after the data, 5 before
    // the end marker).
    const uint32_t dimImmagine = Dimensione + 128;  // the last record's count reaches into one more block
    const double blocchi = static_cast<double>(sim.blocchi());
    const double sulFilo = 7 + 5 + 1 + 1 + 1 + blocchi * (132 + 1) + 4 + 1;
    const double pavimento = sulFilo * 10.0 / Baud + (100 + 200 + 500 + 500 + 5) / 1000.0;
    std::printf("image %u bytes, %g blocks, %g bytes on the wire\n", dimImmagine, blocchi, sulFilo);
    std::printf("wall %.2f s, floor %.2f s (%.1f%% over), CPU %.3f s (%.1f%% of wall)\n", wall, pavimento,
                100.0 * (wall - pavimento) / pavimento, cpu, 100.0 * cpu / wall);
    EXPECT_LT(cpu, wall / 4);  // the waits sleep on the line
}

}  // namespace
