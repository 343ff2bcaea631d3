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
    if (testo.empty() && offset != 10000) testo = TestoTabella(10000 + numero);
    if (testo.empty()) testo = TestoTabella(numero);
    return testo;
}

}  // namespace parvela::comune
