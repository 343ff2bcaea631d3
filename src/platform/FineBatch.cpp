/*
 * Turns the outcome of a batch into a small text marker and back. The first line carries the
 * verdict and the second the reason, both found by position; the lines after them are found by
 * their key, so their order is free and a line with an unknown key is skipped. Writer and reader
 * share the key constants, which keeps the two sides in step.
 */
#include "platform/BatchRunner.h"

#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>

namespace parvela::platform {

namespace {

constexpr std::string_view kPasso = "step=", kComando = "command=", kStrumento = "tool=", kCodice = "exit=",
                           kSegnale = "signal=", kGuasto = "fault=", kDettaglio = "detail=", kUscita = "output=",
                           kNumero = "errno=";

// One line of the marker: line ends inside a value would start a false entry.
std::string Voce(std::string_view chiave, std::string_view valore) {
    std::string r(chiave);
    for (char c : valore) r += (c == '\r' || c == '\n') ? ' ' : c;
    return r + "\r\n";
}

int Numero(std::string_view testo) {
    int n = 0;
    // Reads the leading digits and ignores what follows: "12x" gives 12. Empty text, text without
    // a number and a value too large for int all give 0.
    const auto r = std::from_chars(testo.data(), testo.data() + testo.size(), n);
    return r.ec == std::errc() ? n : 0;
}

}  // namespace

std::string TestoFineBatch(const FineBatch& fine) {
    std::string t = fine.ok ? "ok\r\n" : "failed\r\n";
    const FallimentoPasso& f = fine.fallimento;
    // With no failing step to describe, the verdict line is the whole marker, and the reason is
    // left out with the rest.
    if (fine.ok || f.riga == 0) return t;
    t += Voce("", fine.motivo);
    t += Voce(kPasso, std::to_string(f.riga));
    t += Voce(kComando, f.comando);
    t += Voce(kStrumento, f.strumento);
    t += Voce(kCodice, std::to_string(f.codice));
    t += Voce(kSegnale, std::to_string(f.segnale));
    t += Voce(kGuasto, std::to_string(static_cast<int>(f.guasto)));
    t += Voce(kDettaglio, f.dettaglio);
    if (f.numero != 0) t += Voce(kNumero, std::to_string(f.numero));
    for (const std::string& riga : f.ultimeRighe) t += Voce(kUscita, riga);
    return t;
}

FineBatch LeggiFineBatch(std::string_view testo) {
    FineBatch fine;
    int numero = 0;
    std::size_t inizio = 0;
    while (inizio < testo.size()) {
        std::size_t a = testo.find('\n', inizio);
        // A last line without a line end is still read; the next start then lies past the end and
        // stops the loop.
        if (a == std::string_view::npos) a = testo.size();
        std::string_view riga = testo.substr(inizio, a - inizio);
        inizio = a + 1;
        if (!riga.empty() && riga.back() == '\r') riga.remove_suffix(1);
        ++numero;
        FallimentoPasso& f = fine.fallimento;
        auto valore = [&riga](std::string_view chiave) -> std::optional<std::string_view> {
            if (riga.substr(0, chiave.size()) != chiave) return std::nullopt;
            return riga.substr(chiave.size());
        };
        if (numero == 1) {
            fine.ok = riga.substr(0, 2) == "ok";
        } else if (numero == 2) {
            // Taken before the keys are tried, so a reason that happens to begin with "step="
            // stays a reason.
            fine.motivo = std::string(riga);
        } else if (auto v = valore(kPasso)) {
            f.riga = Numero(*v);
        } else if (auto v = valore(kComando)) {
            f.comando = std::string(*v);
        } else if (auto v = valore(kStrumento)) {
            f.strumento = std::string(*v);
        } else if (auto v = valore(kCodice)) {
            f.codice = Numero(*v);
        } else if (auto v = valore(kSegnale)) {
            f.segnale = Numero(*v);
        } else if (auto v = valore(kGuasto)) {
            const int g = Numero(*v);
            // The number comes from text, so it is checked before the cast: a negative one, or one
            // above Troncato, becomes Uscita. An enumerator placed after Troncato would need this
            // bound moved.
            f.guasto = g >= 0 && g <= static_cast<int>(Guasto::Troncato) ? static_cast<Guasto>(g) : Guasto::Uscita;
        } else if (auto v = valore(kDettaglio)) {
            f.dettaglio = std::string(*v);
        } else if (auto v = valore(kNumero)) {
            f.numero = Numero(*v);
        } else if (auto v = valore(kUscita)) {
            // The one key that may repeat: each line adds an entry, in the order written.
            f.ultimeRighe.emplace_back(*v);
        }
    }
    return fine;
}

}  // namespace parvela::platform
