#include "device/Tempo.h"

#include <chrono>
#include <cmath>
#include <thread>

namespace parvela::tx {

namespace {
double g_scala = 1.0;
std::function<void()> g_pompa;

int64_t RealeUs() {
    using namespace std::chrono;
    static const auto inizio = steady_clock::now();
    return duration_cast<microseconds>(steady_clock::now() - inizio).count();
}
}  // namespace

int64_t Tempo::AdessoMs() { return static_cast<int64_t>(static_cast<double>(RealeUs()) / 1000.0 / g_scala); }

int Tempo::MsReali(int64_t ms) {
    if (ms <= 0) return 0;
    return static_cast<int>(std::ceil(static_cast<double>(ms) * g_scala));
}

void Tempo::Attendi(int ms) {
    const int64_t fine = AdessoMs() + ms;
    for (;;) {
        Pompa();
        int64_t resta = fine - AdessoMs();
        if (resta <= 0) return;
        // Short naps keep the window responsive without burning the processor.
        int64_t us = static_cast<int64_t>(static_cast<double>(resta) * g_scala * 1000.0);
        std::this_thread::sleep_for(std::chrono::microseconds(us < 5000 ? us : 5000));
    }
}

void Tempo::ImpostaScala(double s) { g_scala = s > 0 ? s : 1.0; }
double Tempo::Scala() { return g_scala; }
void Tempo::ImpostaPompa(std::function<void()> pompa) { g_pompa = std::move(pompa); }
void Tempo::Pompa() {
    if (g_pompa) g_pompa();
}

}  // namespace parvela::tx
