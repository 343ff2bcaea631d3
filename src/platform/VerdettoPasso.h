#pragma once
// A tool step judged by its facts: what the runner gathered once the tool ended goes in, the
// verdict comes out. Nothing here starts a process or reads a file, so every rule is tested on
// facts alone.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/BatchRunner.h"
#include "platform/FileRegolare.h"

namespace parvela::platform::batch {

// The fixed words of a step's detail, as the log and the end marker give them; the build's window
// puts the interface language's in their place.
namespace dettaglio {
inline constexpr std::string_view kNominatoIn = "the output named in ";
inline constexpr std::string_view kPrimaDellaFine = ", before the end of ";
inline constexpr std::string_view kNonLetto = "not read";
inline constexpr std::string_view kRiga = "line ";
inline constexpr std::string_view kChecksum = ": checksum";
inline constexpr std::string_view kSenzaTermine = ", no end record (cut short)";
inline constexpr std::string_view kPrimaDellUltimo = ", cut short before the last record of ";
inline constexpr std::string_view kPrimaDellaFineDi = ", cut short before the end of ";
}  // namespace dettaglio

// The failure in words, for the log, the console and the end marker's summary line.
std::string Spiegazione(Guasto g, const std::string& d);

// Why an S-record file is not one a send can take: a line that is not a whole record with its
// right checksum (the detail names it), or no record carrying data. Empty when it is sound.
std::optional<std::pair<Guasto, std::string>> GuastoRecordS(const std::string& testo);

// An S-record file whose last record is a termination record (S7, S8 or S9).
bool ChiusaDaTermine(const std::string& testo);

// The last whole S1, S2 or S3 record with data of an S-record file, up to its end-of-text mark as
// mellis reads it; empty when there is none.
std::string UltimoRecordDati(std::string_view testo);

// What a merge writes last from its second file, read up to its end-of-text mark without its header
// records (second character '0'): in plain mode (-n) those lines joined without line ends, else the
// last of them with its line end. Nullopt when that cannot be told: no line to keep, or a last line
// that may be a record count, which a merge drops.
std::optional<std::string> CodaMerge(std::string_view secondo, bool piano);

// The page and PLC sources close with ".end" (the PLC compiler and the page writer write it, and
// the simulator tables bring it after a compile told "noend"); one without it was cut short, and
// the assembler would take what is left for the whole. The set-up source is data merged in front
// of the program and has no end of its own.
bool ChiusaDaEnd(const std::filesystem::path& sorgente);
bool FinisceConEnd(const std::string& testo);

// The error file of a PLC compiler ("Tarnac.err"), by the tool's name; nullptr for other tools.
const char* FileErroriCompilatore(const std::string& strumento);

// The PLC compiler's verdict in its error file, one rule for the runner and the build: the file's
// first line that is not empty, as it stands (a blank around "Errors: none" is no success), and
// whether it is "Errors: none" in any letter case. Nullopt: no such line yet.
struct VerdettoErrori {
    std::string riga;
    bool successo = false;
};
std::optional<VerdettoErrori> LeggiVerdettoErrori(std::string_view testo);

// An output named with ".s20", which must hold S-records a send can take.
bool UscitaImmagine(const std::string& attesa);

struct StatoFile {
    bool esiste = false;
    std::filesystem::file_time_type quando{};
    std::uintmax_t dimensione = 0;
    bool operator==(const StatoFile&) const = default;
};

struct FattiPasso {
    std::string strumento;  // the tool's name, lower case
    bool avviato = true;
    std::string erroreAvvio;
    bool fermato = false;  // killed by the stop file
    std::uintmax_t stampaOltre = 0;  // killed for printing more than this many bytes; 0: not
    int codice = 0;        // exit status, 128 + signal for a signal
    int segnale = 0;
    std::string rigaErrore;  // the first error line of what it printed
    // The rest is gathered only for a tool that ended with 0.
    // A PLC compiler's error file; nullopt when it cannot be read.
    std::optional<std::string> fileErrori;
    std::string erroreFileErrori;  // why it could not be read, when something is in its place
    // The assembler's source as the batch names it, the file found for it and, when that is a
    // regular file, its text.
    std::string sorgente;
    std::filesystem::path fileSorgente;
    std::optional<std::string> testoSorgente;
    // The output the step is to write, as the batch names it, its state before and after the
    // step, and, for an image, what was read back.
    std::string attesa;
    StatoFile prima, dopo;
    std::optional<LetturaFile> immagine;
    // A merge into an image: its second input as the batch names it and that file's last data
    // record, the one a whole merge ends its data with (empty when it has none).
    std::string secondoIngresso;
    std::string ultimoRecordSecondo;
    // The same merge: whether its output ends with the last line it keeps of its second file (its end
    // record); nullopt when not looked at.
    std::optional<bool> fineImmagineIntera;
    // A merge into a text, or a plain one: whether its output ends with what the second file gives it
    // last (CodaMerge); nullopt when not looked at.
    std::optional<bool> codaMergeIntera;
    // A tool whose output is named in its option file: that file as the batch names it, and whether
    // the step wrote any file of the batch's folder (its log aside).
    std::string fileOpzioni;
    bool scrittoFile = false;
};

struct VerdettoPasso {
    int codice = 0;
    Guasto guasto = Guasto::Nessuno;
    std::string dettaglio;
    bool fermato = false;
    bool operator==(const VerdettoPasso&) const = default;
};

// In the order that gives the clearest reason first: start, stop, printing past the bound, signal,
// exit status, the compiler's error file, an error line, a source cut short (once the assembler has
// had its say: its own complaint about a source is the clearer), then the output: written, anew,
// non-empty, and for an image well formed with data (from the linker closed by its end record, from
// a merge ending with the second file's last record).
VerdettoPasso Verdetto(const FattiPasso& f);

}  // namespace parvela::platform::batch
