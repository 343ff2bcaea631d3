/*
 * Texts are looked up by adding a process-wide language base to a string number, and their marks
 * are filled from the caller's strings. The base is 0 until set; a change affects later lookups
 * only.
 */
#include "common/OffsetLingua.h"

#include "common/TabellaStringhe.h"

namespace parvela::comune {
namespace {

int& Offset() {
    static int offset = 0;
    return offset;
}

}  // namespace

int OffsetLingua() { return Offset(); }
void ImpostaOffsetLingua(int offset) { Offset() = offset; }

std::string_view TestoLingua(int numero) { return TestoLinguaDi(OffsetLingua(), numero); }

std::string_view TestoLinguaDi(int offset, int numero) {
    std::string_view testo = TestoTabella(offset + numero);
    // With base 20000 and number 12, entries 20012, 10012 and 12 are tried in turn.
    if (testo.empty() && offset != 10000) testo = TestoTabella(10000 + numero);
    if (testo.empty()) testo = TestoTabella(numero);
    return testo;
}

std::string TestoLinguaCon(int numero, const std::string& primo, const std::string& secondo, const std::string& terzo) {
    return RiempiTesto(TestoLingua(numero), primo, secondo, terzo);
}

std::string RiempiTesto(std::string_view t, std::string_view primo, std::string_view secondo, std::string_view terzo) {
    const std::string_view valori[] = {primo, secondo, terzo};
    std::string r;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] == '%' && i + 1 < t.size() && t[i + 1] >= '1' && t[i + 1] <= '3') {
            // Steps onto the digit, so "%2" takes valori[1]; a "%" before anything else is copied
            // as it stands.
            r += valori[t[++i] - '1'];
            continue;
        }
        r += t[i];
    }
    return r;
}

}  // namespace parvela::comune
