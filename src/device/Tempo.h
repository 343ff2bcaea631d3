#pragma once
#include <cstdint>
#include <functional>

namespace parvela::tx {

// The transfer's clock. Every time in the protocols is in milliseconds of this clock; tests run it
// faster (scale < 1) so that the long time-outs take milliseconds. Waits let the installed event
// pump run and sleep in between, so no wait spins a core.
class Tempo {
public:
    static int64_t AdessoMs();
    static void Attendi(int ms);
    // Real milliseconds for a protocol time (rounded up, at least 0).
    static int MsReali(int64_t ms);
    static void ImpostaScala(double realePerProtocollo);
    static double Scala();
    static void ImpostaPompa(std::function<void()> pompa);
    static void Pompa();
};

}  // namespace parvela::tx
