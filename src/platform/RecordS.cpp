/*
 * Reads one S-record line into a RecordS and computes its checksum. LeggiRecordS settles type,
 * count and length first, then walks the hex pairs once, storing bytes and adding them to the sum.
 * ChecksumRigaS sums a line that has no checksum yet, taking the count from its length.
 */
#include "platform/RecordS.h"

namespace parvela::platform {

std::uint8_t ChecksumRigaS(std::string_view riga) {
    const std::string_view resto = riga.size() > 4 ? riga.substr(4) : std::string_view{};
    // The count also covers the checksum still to come, hence the + 1: "S1030000" leaves "0000",
    // so 4 / 2 + 1 = 3 and the result is FC.
    unsigned somma = SommaS(0, unsigned(resto.size() / 2 + 1));
    for (std::size_t i = 0; i + 1 < resto.size(); i += 2) {
        const int b = ByteEsadecimale(resto[i], resto[i + 1]);
        if (b >= 0) somma = SommaS(somma, unsigned(b));
    }
    return ChecksumS(somma);
}

unsigned ByteIndirizzoS(char tipo) {
    static constexpr unsigned byte[10] = {2, 2, 3, 4, 0, 2, 3, 4, 3, 2};
    return tipo >= '0' && tipo <= '9' ? byte[tipo - '0'] : 0;
}

DifettoS LeggiRecordS(std::string_view r, RecordS& out, const RegoleS& regole) {
    if (r.size() < 2 || (r[0] != 'S' && !(regole.sMinuscola && r[0] == 's'))) return DifettoS::NonRecord;
    const unsigned indirizzo = regole.byteIndirizzo ? regole.byteIndirizzo : ByteIndirizzoS(r[1]);
    if (indirizzo == 0) return DifettoS::TipoIgnoto;
    auto byte = [&](std::size_t i) { return ByteEsadecimale(r[i], r[i + 1], regole.soloMaiuscole); };
    if (regole.intera) {
        if (r.size() < 4 || r.size() % 2 != 0) return DifettoS::NonEsadecimale;
        // Checking each pair here reports a bad digit ahead of a wrong count, and means the
        // checksum pair read at the end cannot be negative.
        for (std::size_t i = 2; i < r.size(); i += 2)
            if (byte(i) < 0) return DifettoS::NonEsadecimale;
    } else if (r.size() < 4) {
        return DifettoS::NonEsadecimale;
    }
    const int conta = byte(2);
    if (conta < 0) return DifettoS::NonEsadecimale;
    const std::size_t lunghezza = 4 + 2 * std::size_t(conta);
    if (regole.intera && r.size() != lunghezza) return DifettoS::Conteggio;
    // Keeps the subtraction that gives out.n from wrapping below zero.
    if (unsigned(conta) < indirizzo + 1) return DifettoS::TroppoCorto;
    const bool intestazione = regole.soloIntestazione && !regole.intera;
    // The - 2 lets the checksum be missing: an S1 with count 3 needs 8 characters, not 10.
    if (r.size() < (intestazione ? 4 + 2 * std::size_t(indirizzo) : lunghezza - 2)) return DifettoS::Conteggio;
    out.tipo = r[1];
    out.conteggio = std::uint8_t(conta);
    unsigned somma = SommaS(0, unsigned(conta));
    std::uint32_t a = 0;
    std::size_t i = 4;
    for (unsigned k = 0; k < indirizzo; ++k, i += 2) {
        const int b = byte(i);
        if (b < 0) return DifettoS::NonEsadecimale;
        a = (a << 8) | std::uint32_t(b);
        somma = SommaS(somma, unsigned(b));
    }
    out.indirizzo = a;
    out.n = std::size_t(conta) - indirizzo - 1;
    // dati and atteso keep what the caller's record already held.
    if (intestazione) return DifettoS::Nessuno;
    for (std::size_t k = 0; k < out.n; ++k, i += 2) {
        const int b = byte(i);
        if (b < 0) return DifettoS::NonEsadecimale;
        out.dati[k] = std::uint8_t(b);
        somma = SommaS(somma, unsigned(b));
    }
    out.atteso = ChecksumS(somma);
    if (!regole.intera) return DifettoS::Nessuno;
    // i has moved past the data and stands on the checksum pair.
    out.checksum = std::uint8_t(byte(i));
    return out.checksum == out.atteso ? DifettoS::Nessuno : DifettoS::Checksum;
}

}  // namespace parvela::platform
