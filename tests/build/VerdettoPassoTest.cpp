// A step's verdict from its facts alone: no tool runs, no file is read.
#include <gtest/gtest.h>

#include "platform/VerdettoPasso.h"

namespace pl = parvela::platform;
namespace bt = parvela::platform::batch;

namespace {

using G = pl::Guasto;

// A ten-byte file. It differs from kUscitaVecchia in size alone, since the fields not named here
// keep the same defaults in both. Going from 7 bytes before the step to 10 after it therefore
// counts as rewritten, while 7 on both sides gives NonRiscritto.
const bt::StatoFile kUscitaScritta{.esiste = true, .dimensione = 10};
const bt::StatoFile kUscitaVecchia{.esiste = true, .dimensione = 7};

// A read that succeeded, with testo moved into the result. The row for an unreadable image builds
// its LetturaFile by hand instead, because it needs ok left out and an error text.
pl::LetturaFile ImmagineLetta(std::string testo) { return {.ok = true, .esiste = true, .bytes = std::move(testo)}; }

// One row of the table. Facts a row does not name keep their defaults, so each row shows just what
// its verdict depends on; designated names must follow the order in which FattiPasso declares
// them.
struct CasoVerdetto {
    const char* nome;
    bt::FattiPasso fatti;
    // Filled by position: code, fault, detail, then the stopped flag. An empty {} is the default
    // verdict, which is what a sound step must give.
    bt::VerdettoPasso atteso;
};

}  // namespace

TEST(StepVerdict, ClearestReasonFirst) {
    const std::string sana = "S1040010AB40\r\nS9030000FC\r\n";
    // The detail taken from an error file loses its line ends but keeps its blanks, as in "
    // Errors: none", and falls back to the file's name when no text is left. The merge rows reuse
    // the sound image: its last record before the end record is S1040010AB40, so expecting
    // S1040020AB30 there means the merge was cut short, although the image has no fault of its
    // own.
    const CasoVerdetto casi[] = {
        {"not started", {.avviato = false, .erroreAvvio = "no such file"}, {pl::CodiceNonTrovato, G::NonAvviato, "no such file"}},
        {"stopped while running, killed by a signal", {.fermato = true, .codice = 137, .segnale = 9}, {137, G::Nessuno, "", true}},
        {"signal", {.codice = 137, .segnale = 9}, {137, G::Segnale, "9"}},
        {"exit status before an error line", {.codice = 2, .rigaErrore = "error: x"}, {2, G::Uscita, ""}},
        {"a sound step with no output named", {}, {}},
        {"compiler without its error file", {.strumento = "tarnac"}, {1, G::NonScritto, "Tarnac.err"}},
        {"compiler whose error file cannot be read", {.strumento = "tarnac", .erroreFileErrori = "Tarnac.err: a folder"},
         {1, G::FileErrori, "Tarnac.err: a folder"}},
        {"compiler whose error file names an error, before its error line",
         {.strumento = "tarnac", .rigaErrore = "cannot open x", .fileErrori = "Error 12 line 3\r\n"},
         {1, G::FileErrori, "Error 12 line 3"}},
        {"compiler with an empty error file", {.strumento = "vorsk", .fileErrori = "\r\n"}, {1, G::FileErrori, "Vorsk.err"}},
        {"compiler that says none, any case",
         {.strumento = "vorsk", .fileErrori = "errors: NONE\r\n", .attesa = "plc.asm", .dopo = kUscitaScritta},
         {}},
        {"compiler whose none has a blank before it", {.strumento = "vorsk", .fileErrori = "\r\n Errors: none\r\n"},
         {1, G::FileErrori, " Errors: none"}},
        {"compiler whose none has a blank after it", {.strumento = "tarnac", .fileErrori = "Errors: none \t"},
         {1, G::FileErrori, "Errors: none \t"}},
        {"an error line from a tool that ended with 0", {.strumento = "h8300-ld", .rigaErrore = "undefined reference to _x"},
         {1, G::RigaErrore, "undefined reference to _x"}},
        {"page source cut before its .end",
         {.strumento = "h8300-as", .sorgente = "pages.asm", .fileSorgente = "/b/PAGES.ASM", .testoSorgente = "\t.word 1\n"},
         {1, G::SenzaFine, "pages.asm"}},
        {"the assembler's own complaint first",
         {.strumento = "h8300-as", .rigaErrore = "pages.asm:2: Error: x", .sorgente = "pages.asm",
          .fileSorgente = "/b/pages.asm", .testoSorgente = ""},
         {1, G::RigaErrore, "pages.asm:2: Error: x"}},
        {"an .end followed by a comment",
         {.strumento = "h8300-as", .sorgente = "plc.asm", .fileSorgente = "/b/plc.asm", .testoSorgente = "\t.end\n; done\n"},
         {}},
        {"the set-up source has no end of its own",
         {.strumento = "h8300-as", .sorgente = "setup.asm", .fileSorgente = "/b/setup.asm", .testoSorgente = "\t.word 1\n"},
         {}},
        {"output named in the option file, no file written", {.fileOpzioni = "obj\\plc_686.opl"},
         {1, G::NonScritto, "the output named in obj\\plc_686.opl"}},
        {"output named in the option file, a file written", {.fileOpzioni = "obj\\plc_686.opl", .scrittoFile = true}, {}},
        {"output not written", {.attesa = "pages.obj"}, {1, G::NonScritto, "pages.obj"}},
        {"output left as it was", {.attesa = "pages.obj", .prima = kUscitaVecchia, .dopo = kUscitaVecchia}, {1, G::NonRiscritto, "pages.obj"}},
        {"output written empty", {.attesa = "pages.obj", .dopo = {.esiste = true}}, {1, G::Vuoto, "pages.obj"}},
        {"image that cannot be read",
         {.attesa = "pages.s20", .dopo = kUscitaScritta, .immagine = pl::LetturaFile{.esiste = true, .errore = "too large"}},
         {1, G::NonRecordS, "pages.s20: too large"}},
        {"image with a wrong checksum",
         {.attesa = "..\\out\\pages.s20", .dopo = kUscitaScritta, .immagine = ImmagineLetta("S1040010AB41\r\nS9030000FC\r\n")},
         {1, G::NonRecordS, "..\\out\\pages.s20, line 1: checksum"}},
        {"linker image cut after a whole record",
         {.strumento = "h8300-ld", .attesa = "pages.s20", .dopo = kUscitaScritta, .immagine = ImmagineLetta("S1040010AB40\r\n\r\n")},
         {1, G::NonRecordS, "pages.s20, no end record (cut short)"}},
        {"linker image closed by its end record",
         {.strumento = "h8300-ld", .attesa = "pages.s20", .dopo = kUscitaScritta, .immagine = ImmagineLetta(sana)},
         {}},
        {"merged image cut before the second file's last record",
         {.strumento = "mellis", .attesa = "tmp.s20", .dopo = kUscitaScritta, .immagine = ImmagineLetta(sana),
          .secondoIngresso = "pages.s20", .ultimoRecordSecondo = "S1040020AB30"},
         {1, G::NonRecordS, "tmp.s20, cut short before the last record of pages.s20"}},
        {"merged image ending with the second file's last record, then its end",
         {.strumento = "mellis", .attesa = "tmp.s20", .dopo = kUscitaScritta, .immagine = ImmagineLetta(sana),
          .secondoIngresso = "pages.s20", .ultimoRecordSecondo = "S1040010AB40"},
         {}},
        {"merged image that lost the second file's end record",
         {.strumento = "mellis", .attesa = "tmp.s20", .dopo = kUscitaScritta, .immagine = ImmagineLetta(sana),
          .secondoIngresso = "user_end.s20", .fineImmagineIntera = false},
         {1, G::NonRecordS, "tmp.s20, cut short before the end of user_end.s20"}},
        {"plain merge cut before the second file's end",
         {.strumento = "mellis", .attesa = "tmp.asm", .dopo = kUscitaScritta, .secondoIngresso = "simul.asm", .codaMergeIntera = false},
         {1, G::Troncato, "tmp.asm, before the end of simul.asm"}},
        {"plain merge ending with the second file's lines",
         {.strumento = "mellis", .attesa = "tmp.asm", .dopo = kUscitaScritta, .secondoIngresso = "simul.asm", .codaMergeIntera = true},
         {}},
        {"image with no data record", {.attesa = "tmp.s20", .dopo = kUscitaScritta, .immagine = ImmagineLetta("S9030000FC\n")},
         {1, G::SenzaDati, "tmp.s20"}},
        {"sound image, rewritten", {.attesa = "USER.S20", .prima = kUscitaVecchia, .dopo = kUscitaScritta, .immagine = ImmagineLetta(sana)}, {}},
    };
    for (const CasoVerdetto& c : casi) {
        // Every row fails at the same source lines, so the row's name has to travel with the
        // message.
        SCOPED_TRACE(c.nome);
        const bt::VerdettoPasso v = bt::Verdetto(c.fatti);
        EXPECT_EQ(v.codice, c.atteso.codice);
        EXPECT_EQ(v.guasto, c.atteso.guasto);
        EXPECT_EQ(v.dettaglio, c.atteso.dettaglio);
        // The stopped row and the signal row share code 137 and signal 9; this flag and guasto are
        // what tell them apart.
        EXPECT_EQ(v.fermato, c.atteso.fermato);
    }
}

// What a merge writes last, as mellis reads the second file: lines end at CR LF, a lone CR or a lone
// LF, the text at its end-of-text mark, and header records are dropped; a merge outside plain mode
// drops record counts too, so a last line that may be one is not looked at.
TEST(StepVerdict, AMergeEndsWithWhatItsSecondFileGivesLast) {
    // Plain mode expects the kept lines joined without their line ends: "a", "b" and "c" give
    // "abc", and the " d" behind the 1A mark is gone. Outside plain mode just the last kept line
    // is expected, closed by CR LF even where the second file has no line end after it, so "
    // .end" gives "  .end\r\n" and a last blank line gives "\r\n" alone.
    const struct {
        const char* secondo;
        bool piano;
        // An empty string and no value are different answers. "S0 only" in plain mode gives "", a
        // known ending with no text in it; outside plain mode it gives no value, meaning there is
        // no ending to look for.
        std::optional<std::string> coda;
    } casi[] = {
        {"S0030000FC\r\nS1040010AB40\r\nS9030000FC", true, "S1040010AB40S9030000FC"},
        {"a\rb\nS0 header\r\n\r\nc\r\n\x1A d", true, "abc"},
        {"S0 only\r\n", true, ""},
        {"  .word 1\r\n  .end", false, "  .end\r\n"},
        {"a\r\n\r\nS0 header\n", false, "\r\n"},
        {"S0 only\r\n", false, std::nullopt},
        {"S1040010AB40\r\nS5030001FB\r\n", false, std::nullopt},
    };
    // The rows have no names, so the input and the mode are printed to identify the one that
    // failed.
    for (const auto& c : casi) EXPECT_EQ(bt::CodaMerge(c.secondo, c.piano), c.coda) << c.secondo << " " << c.piano;
}
