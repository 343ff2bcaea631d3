#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace parvela::device {

inline constexpr char STX = 0x02;
inline constexpr char ETX = 0x03;
inline constexpr char EOT = 0x04;
inline constexpr char ACK = 0x06;
inline constexpr char NAK = 0x15;
inline constexpr char SYN = 0x16;

// Two upper-case hex digits of the byte sum modulo 256; empty for an empty text.
std::string CalcolaCheck(std::string_view testo);
// STX + text + checksum of text + ETX (text = station, command word and data).
std::string Frame(std::string_view testo);
// STX "00" command checksum ETX.
std::string FrameTerminale(std::string_view comando);
// Four bytes, most significant first; negative values in two's complement.
std::string CreaFormatoIndirizzo(int64_t indirizzo);
// Case-insensitive search, folding only a-z (the awaited texts are ASCII). Empty needle: any text.
bool Contiene(std::string_view testo, std::string_view cercato);

// ---- replies, judged whole ----
// A reply counts only as the answer its request awaits: its frame, its checksum and its content.
// An echo of our own request has the frame and a right checksum, so neither alone makes an answer.

// The text between the first STX and the first ETX after it; none while the frame is incomplete.
std::optional<std::string_view> TestoFrame(std::string_view ricevuto);
// The last two characters are the checksum (hex digits, either case) of everything before them.
bool ChecksumGiusto(std::string_view testo);

enum class Conferma { Ack, Nak, NonRisposta };
// The acknowledgement STX ACK "06" ETX, the refusal STX NAK "15" ETX, from the reply's first byte to
// its first end mark (CR or ETX); `ancheOk`: the text "OK" (any case, framed or not) acknowledges too.
Conferma GiudicaConferma(std::string_view ricevuto, bool ancheOk = false);
// The same for a frame's text alone (what TestoFrame gives): ACK "06" or NAK "15".
Conferma ConfermaDelTesto(std::string_view testo);

// The end of a flash erase in what came, no request going before it: the terminal reports it with a
// lone byte that may share its read with others. A refusal (NAK) anywhere in it is the answer, and is
// never outweighed by an ACK beside it; else an ACK anywhere is; bytes that are neither are noise.
Conferma FineCancellazione(std::string_view venuto);

// The acknowledgement of `richiesta` in what came, the request's input emptied before it: where the
// reply begins (InizioRisposta) a lone ACK, an ACK with more behind it, or a frame whose text begins
// with ACK. An ACK behind other bytes with no end mark is line noise. A refusal (NAK) anywhere in
// what came is the answer, never outweighed by an ACK beside it.
Conferma ConfermaAck(std::string_view ricevuto, std::string_view richiesta);

// A data reply's text (what TestoFrame gives): exactly `cifre` hex digits (either case) and their
// checksum; the digits, or none.
std::optional<std::string> CifreRisposta(std::string_view testo, std::size_t cifre);
// A memory read's reply text: one word or two (4 or 8 hex digits) and their checksum.
bool RispostaDati(std::string_view testo);

// ---- replies after a time-out ----
// A reply carries no mark of the request it answers: one that comes after the next request went out
// is taken for that request's answer. So a request that went unanswered in its wait is followed by
// no other on its line until its late reply has come whole, or until this long after it was sent
// (protocol milliseconds), when no terminal's reply can still be on its way.
inline constexpr int64_t kRispostaTardivaMs = 6000;
// What came for an unanswered request holds its reply whole: a frame STX, text, the text's checksum,
// ETX, or the acknowledgement or refusal frame. Noise with an end mark in it is no reply.
bool RispostaTardivaIntera(std::string_view ricevuto);

// ---- where a reply begins ----
// Where a reply from `da` on ends at a CR: on a modem link the CR LF around a result code is not a reply.
std::size_t FineRiga(std::string_view ricevuto, bool modem, std::size_t da = 0);
// Where the reply to `richiesta` may begin in what came (from `da` on): past our own request come
// back (an adapter that ties TX to RX in front of a live terminal), past noise that holds an end
// mark, CR or ETX, before any frame began (a stray CR), and at the STX of a frame begun behind other
// noise. None of these is the answer, which may still come behind them, and would otherwise be
// taken for the next request's. `eco`: set when the request came back. `ancheOk`: the text "OK"
// (any case) before its end mark is no noise but the acknowledgement GiudicaConferma takes.
std::size_t InizioRisposta(std::string_view ricevuto, std::string_view richiesta, std::size_t da = 0,
                           bool modem = false, bool* eco = nullptr, bool ancheOk = false);
// Where the reply to `frame` ends in what came (npos: not yet): its first CR or ETX past our request
// come back and noise; `inizio` is where it begins. A write's reply (not `lettura`) may be a bare OK.
std::size_t FineRisposta(std::string_view venuto, std::string_view frame, bool lettura, std::size_t& inizio);

// Nothing answered `richiesta`: what came is empty, or only the request come back, whole or a part of
// it (an adapter that ties TX to RX with no terminal behind it). Anything else, a refusal or noise
// included, came from something on the line.
bool NienteRisposto(std::string_view venuto, std::string_view richiesta);

// The reply shown in a message: printable characters as they are, the others as <hh>; cut long.
std::string TestoLeggibile(std::string_view ricevuto);

}  // namespace parvela::device
