/*
 * Builds the frames sent to the terminal (STX, text, two checksum digits, ETX) and interprets what
 * comes back. Received text may hold echoes of the request, noise and unfinished replies;
 * InizioRisposta steps over the first two, and FineRisposta and ConfermaAck build on it. Other
 * functions judge acknowledgements or verify the checksum of data replies. Nothing is kept between
 * calls, and a returned view points into the caller's buffer, which must outlive it.
 */
#include "device/Frame.h"

#include <algorithm>

#include "common/Testo.h"
#include "platform/Esadecimale.h"

namespace parvela::device {

// The byte sum modulo 256 as two upper-case hex digits: "00e" is 30+30+65 = C5 in hex, so "C5".
// Empty text gives no digits at all, not "00". Summing as unsigned char keeps bytes above 7F from
// counting as negative.
std::string CalcolaCheck(std::string_view testo) {
    if (testo.empty()) return {};
    unsigned somma = 0;
    for (unsigned char c : testo) somma += c;
    static const char* cifre = "0123456789ABCDEF";
    return {cifre[(somma >> 4) & 0xF], cifre[somma & 0xF]};
}

std::string Frame(std::string_view testo) {
    std::string f(1, STX);
    f += testo;
    f += CalcolaCheck(testo);
    f += ETX;
    return f;
}

std::string FrameTerminale(std::string_view comando) { return Frame(std::string("00") + std::string(comando)); }

// Four raw bytes, highest first: 0x12345 becomes 00 01 23 45. Bits above the 32nd are dropped.
std::string CreaFormatoIndirizzo(int64_t indirizzo) {
    auto v = static_cast<uint32_t>(indirizzo);
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

static char Piega(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

bool Contiene(std::string_view testo, std::string_view cercato) {
    // Unlike a plain find, an empty search text matches only when there is some text to search.
    if (cercato.empty()) return !testo.empty();
    if (cercato.size() > testo.size()) return false;
    for (std::size_t i = 0; i + cercato.size() <= testo.size(); ++i) {
        std::size_t k = 0;
        while (k < cercato.size() && Piega(testo[i + k]) == Piega(cercato[k])) ++k;
        if (k == cercato.size()) return true;
    }
    return false;
}

std::optional<std::string_view> TestoFrame(std::string_view ricevuto) {
    const auto stx = ricevuto.find(STX);
    if (stx == std::string_view::npos) return std::nullopt;
    const auto etx = ricevuto.find(ETX, stx + 1);
    if (etx == std::string_view::npos) return std::nullopt;
    return ricevuto.substr(stx + 1, etx - stx - 1);
}

// The last two characters are the checksum of those before them. The text "00" passes, being the
// right sum of nothing.
bool ChecksumGiusto(std::string_view testo) {
    if (testo.size() < 2) return false;
    const int atteso = platform::ByteEsadecimale(testo[testo.size() - 2], testo.back());
    if (atteso < 0) return false;
    unsigned somma = 0;
    for (unsigned char c : testo.substr(0, testo.size() - 2)) somma += c;
    return unsigned(atteso) == somma % 256;
}

Conferma ConfermaDelTesto(std::string_view testo) {
    // The mark followed by its own checksum, and nothing else. The literal is split because a hex
    // escape would otherwise swallow the digits after it.
    if (testo == std::string_view("\x06" "06")) return Conferma::Ack;
    if (testo == std::string_view("\x15" "15")) return Conferma::Nak;
    return Conferma::NonRisposta;
}

Conferma GiudicaConferma(std::string_view ricevuto, bool ancheOk) {
    // The reply ends at its first end mark; what follows it belongs to whatever comes next.
    const auto fine = ricevuto.find_first_of("\r\x03");
    const bool frame = !ricevuto.empty() && ricevuto.front() == STX && fine != std::string_view::npos &&
                       ricevuto[fine] == ETX;
    if (frame) {
        const Conferma c = ConfermaDelTesto(ricevuto.substr(1, fine - 1));
        if (c != Conferma::NonRisposta) return c;
    }
    if (!ancheOk) return Conferma::NonRisposta;
    // Without an end mark `fine` is npos and the whole text is compared, so a bare "ok" counts, as
    // does "OK" between STX and ETX.
    std::string_view testo = ricevuto.substr(0, fine);
    if (!testo.empty() && testo.front() == STX) testo.remove_prefix(1);
    return comune::Maiuscolo(testo) == "OK" ? Conferma::Ack : Conferma::NonRisposta;
}

Conferma FineCancellazione(std::string_view venuto) {
    // A refusal outranks an acknowledgement wherever it stands: ACK followed by NAK is Nak.
    if (venuto.find(NAK) != std::string_view::npos) return Conferma::Nak;
    if (venuto.find(ACK) != std::string_view::npos) return Conferma::Ack;
    return Conferma::NonRisposta;
}

Conferma ConfermaAck(std::string_view ricevuto, std::string_view richiesta) {
    if (ricevuto.find(NAK) != std::string_view::npos) return Conferma::Nak;
    const auto ack = [](std::string_view r) { return r.starts_with(ACK) || r.starts_with(std::string_view("\x02\x06", 2)); };
    // Right behind our request come back: an ACK with an end mark behind it is no noise to pass over.
    std::size_t eco = 0;
    while (!richiesta.empty() && ricevuto.substr(eco).starts_with(richiesta)) eco += richiesta.size();
    if (ack(ricevuto.substr(eco))) return Conferma::Ack;
    return ack(ricevuto.substr(std::min(InizioRisposta(ricevuto, richiesta), ricevuto.size()))) ? Conferma::Ack
                                                                                              : Conferma::NonRisposta;
}

std::optional<std::string> CifreRisposta(std::string_view testo, std::size_t cifre) {
    if (cifre == 0 || testo.size() != cifre + 2 || !ChecksumGiusto(testo)) return std::nullopt;
    for (char c : testo.substr(0, cifre))
        if (platform::CifraEsadecimale(c) < 0) return std::nullopt;
    return std::string(testo.substr(0, cifre));
}

bool RispostaDati(std::string_view testo) { return CifreRisposta(testo, 4) || CifreRisposta(testo, 8); }

bool RispostaTardivaIntera(std::string_view ricevuto) {
    // Tries each STX in turn, since a stray one may precede the real frame. In STX x STX 1234CA
    // ETX the first try fails its checksum and the second passes. Once no ETX follows an STX, none
    // follows the later ones either.
    for (std::size_t stx = ricevuto.find(STX); stx != std::string_view::npos; stx = ricevuto.find(STX, stx + 1)) {
        const auto testo = TestoFrame(ricevuto.substr(stx));
        if (!testo) return false;
        if (ChecksumGiusto(*testo)) return true;
    }
    return false;
}

// Returns the index of the reply's end mark, npos while it is still incomplete, and sets `inizio`
// to its start. For a write, a plain "OK" line is a reply too.
std::size_t FineRisposta(std::string_view venuto, std::string_view frame, bool lettura, std::size_t& inizio) {
    inizio = InizioRisposta(venuto, frame, 0, false, nullptr, !lettura);
    return venuto.find_first_of("\r\x03", inizio);
}

std::size_t FineRiga(std::string_view ricevuto, bool modem, std::size_t da) {
    if (!modem) return ricevuto.find('\r', da);
    // A modem puts line ends before its text as well: in CR LF OK CR the line ends at index 4, not
    // at 0.
    const std::size_t testo = ricevuto.find_first_not_of("\r\n", da);
    return testo == std::string_view::npos ? std::string_view::npos : ricevuto.find('\r', testo);
}

std::size_t InizioRisposta(std::string_view ricevuto, std::string_view richiesta, std::size_t da, bool modem, bool* eco,
                           bool ancheOk) {
    // Each pass skips an echo or one finished line of noise, so `da` grows until a reply is found.
    // With "xy", CR and then STX, the line ends at 2, `da` becomes 3 and the STX there is
    // returned.
    for (;;) {
        if (!richiesta.empty() && ricevuto.substr(std::min(da, ricevuto.size())).starts_with(richiesta)) {
            da += richiesta.size();
            if (eco) *eco = true;
            continue;
        }
        // npos is the largest value, so the minimum is whichever end mark exists. If neither does,
        // a started frame is still returned by its STX, and other text by `da`, since it may still
        // be arriving.
        const auto fine = std::min(FineRiga(ricevuto, modem, da), ricevuto.find(ETX, da));
        const auto stx = ricevuto.find(STX, da);
        if (stx != std::string_view::npos && stx < fine) return stx;
        if (fine == std::string_view::npos) return da;
        if (ancheOk && comune::Maiuscolo(ricevuto.substr(da, fine - da)) == "OK") return da;
        da = fine + 1;
    }
}

bool NienteRisposto(std::string_view venuto, std::string_view richiesta) {
    if (richiesta.empty()) return venuto.empty();
    while (venuto.starts_with(richiesta)) venuto.remove_prefix(richiesta.size());
    // What is left after the whole echoes may be the beginning of another one: for the request
    // "abc", "abcab" still counts as nothing answered.
    return richiesta.starts_with(venuto);
}

std::string TestoLeggibile(std::string_view ricevuto) {
    constexpr std::size_t kMassimo = 48;
    static const char* cifre = "0123456789ABCDEF";
    std::string out;
    // The limit counts received bytes, not characters written: a control byte such as 06 becomes
    // the four characters <06>.
    for (std::size_t i = 0; i < ricevuto.size() && i < kMassimo; ++i) {
        const auto c = static_cast<unsigned char>(ricevuto[i]);
        if (c >= 0x20 && c < 0x7F) out += char(c);
        else out += std::string{'<', cifre[c >> 4], cifre[c & 15], '>'};
    }
    if (ricevuto.size() > kMassimo) out += "...";
    return out;
}

}  // namespace parvela::device
