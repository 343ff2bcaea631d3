#pragma once
#include <cstdint>

namespace parvela::device {

// The transfer's view of the program clock (HiResTimer): every time in the protocols is in its
// milliseconds; tests run it faster so that the long time-outs take milliseconds. MsReali turns a
// protocol time into real time for the short blocking polls of the serial line.
class Tempo {
public:
    static int64_t AdessoMs();
    static void Attendi(int ms);
    static int MsReali(int64_t ms);
    // Real milliseconds per protocol millisecond (1 = real time).
    static void ImpostaScala(double realePerProtocollo);
    static void Pompa();
};

}  // namespace parvela::device
