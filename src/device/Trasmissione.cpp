#include "device/Trasmissione.h"

#include "common/TabellaStringhe.h"
#include "device/Frame.h"

namespace parvela::tx {

namespace {
StatoTrasmissione g_stato;
int g_offset = 10000;
}  // namespace

StatoTrasmissione& Trasmissione() { return g_stato; }
void AzzeraTrasmissione() { g_stato = StatoTrasmissione{}; }

bool TerminaleTx::Arm() const { return Contiene(cpuArm, "YES"); }
bool TerminaleTx::LadderSi() const { return Maiuscolo(ladderInterpretato) == "YES"; }

std::string Testo(int id) { return std::string(TestoTabella(id + g_offset)); }
void ImpostaOffsetLingua(int offset) { g_offset = offset; }

bool Esclusivo(const std::function<void()>& corpo) {
    if (g_stato.InCorso) return false;
    g_stato.InCorso = true;
    struct Fine {
        ~Fine() { g_stato.InCorso = false; }
    } fine;
    corpo();
    return true;
}

}  // namespace parvela::tx
