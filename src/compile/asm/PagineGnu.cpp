// The frame of the GNU-dialect page source: head, parameter block, lists, page records with their
// texts, drawing functions, image objects and menus, alarms, images and the sign word. The variable
// and key sections come from their own files (PagineGnu.h).
#include "compile/asm/PagineGnu.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "catalogue/ConfigurazioneTerminale.h"
#include "project/DocumentoProgetto.h"
#include "common/MessaggioRisorsa.h"
#include "common/OffsetLingua.h"
#include "common/RagioneFile.h"
#include "common/Testo.h"
#include "compile/CompilatoreS20.h"
#include "platform/MessageSink.h"
#include "platform/ProgramFolder.h"
#include "project/CampiAdattati.h"
#include "project/Tavolozza.h"

namespace fs = std::filesystem;
namespace pf = parvela::platform;

namespace parvela::compile::gnu {

using progetto::FunzioneGrafica;
using progetto::MenuGrafico;
using progetto::Pagina;
using progetto::Ub;

namespace {

// Eight closing bytes, written after the placeholder alarm and, on graphic displays without ARM,
// once after the last real alarm.
constexpr const char* kFf = "       .byte   0xff,0xff,0xff,0xff,0xff,0xff,0xff,0xff";
// The alarm window used by the placeholder alarm, by text alarms with home automation, and by any
// model that FinestraAllarme does not list.
constexpr const char* kFinestra = "       .byte   2,1,25,9        ;WINKEY x_1, y_1, x_2, y_2";


// An operand left empty makes the assembler emit nothing for the line and shifts every later field.
std::string Op(const std::string& t) { return t.empty() ? "0" : t; }

// The whole part of a decimal text (rounded down), as the assembler needs whole numbers.
long Intero(const std::string& t) { return static_cast<long>(std::floor(comune::Val(t))); }

// A position the project holds as typed, as the whole number the page image takes from it: a
// fraction rounded half to even, and no leading zeros, which the assembler would read as octal
// ("010" is 8).
long InteroOggetto(const std::string& t) {
    // Text that still does not parse as a whole number falls through to Intero, which rounds down
    // rather than to the nearest even number.
    if (const auto v = comune::InteroDecimale(progetto::TestoInteroOggetto(t))) return static_cast<long>(*v);
    return Intero(t);
}

// n must not be negative: the cast would turn it into a huge length and the string constructor
// would throw.
std::string Punti(int n) { return std::string(static_cast<size_t>(n), ';'); }

// ";" + blanks + ";" lines and titled lines of the section banners, 74 characters wide.
std::string Vuota() { return ";" + std::string(72, ' ') + ";"; }
// Pads to 73 characters and adds the closing semicolon: ";   P A G E S" has 13, so it gets 60
// blanks. A longer title is not cut and makes the line wider.
std::string Titolo(const std::string& t) { return t + std::string(t.size() < 73 ? 73 - t.size() : 0, ' ') + ";"; }

// Two hexadecimal digits per character code.
std::string Decodifica(const std::string& esa) {
    // The loop needs a full pair, so an odd digit at the end is dropped: "414" gives the single
    // character "A".
    std::string r;
    r.reserve(esa.size() / 2);
    for (size_t i = 0; i + 1 < esa.size(); i += 2) r += static_cast<char>(ValoreHex(esa.substr(i, 2)));
    return r;
}

// Characters [da, da + n) of a text, as far as it holds them.
std::string Pezzo(const std::string& t, size_t da, size_t n) { return da < t.size() ? t.substr(da, n) : std::string(); }

// A project page or object that a compiled record names but the project lacks reads as empty.
const Pagina& PaginaDi(const std::vector<progetto::Lingua>& lingue, int lingua, bool allarme, int numero) {
    // The function returns a reference, so the empty page has to outlive the call; being static,
    // it is shared by all the calls that find nothing.
    static const Pagina vuota;
    // Languages are numbered from 1 and the number is used directly as the index, so slot 0 is not
    // a language here.
    if (lingua < 1 || lingua > Ub(lingue)) return vuota;
    const auto& pagine = allarme ? lingue[static_cast<size_t>(lingua)].PagineAllarmi : lingue[static_cast<size_t>(lingua)].Pagine;
    // Pages and alarms are numbered from 1 too. Callers that loop over the compiled records from 0
    // therefore pass i + 1.
    return numero >= 1 && numero <= Ub(pagine) ? pagine[static_cast<size_t>(numero)] : vuota;
}

// Same contract as PaginaDi: numbers from 1, and an empty object for a number out of range.
// Callers can read its fields without a test, but the text then goes out empty and the position
// comes from empty fields.
const FunzioneGrafica& OggettoDi(const Pagina& pg, int numero) {
    static const FunzioneGrafica vuoto;
    const auto& o = pg.FunzioniGrafiche;
    return numero >= 1 && numero <= Ub(o) ? o[static_cast<size_t>(numero)] : vuoto;
}

// The two filled modes. The ARM branch of Funzione uses this to replace an outline shape with its
// solid one.
bool Pieno(const std::string& modo) { return modo == "DRAW_FILL" || modo == "DEL_FILL"; }

// Writes the whole source, line by line, into the Scrittore it is given. Parametri reads the page
// and alarm counts that later sections loop over. Records are written as pointers to labels and
// the tables behind those labels follow, so a pointer and its table must be written under the same
// condition or the assembler is left with an undefined symbol. Bad values are handled in two ways:
// ErroreScrittura stops the writing at once, while Rifiuta marks the result as failed and lets it
// run on.
class Frame {
public:
    // Keeps a reference only, so the Scrittore must outlive the Frame.
    explicit Frame(Scrittore& s) : s_(s) {}

    // The order matters twice: Parametri must come before Liste, the page loop and Allarmi because
    // it sets their counts, and the fixed addresses of the first blocks must rise, since .ORG
    // cannot move back.
    void Scrivi() {
        Testa();
        Parametri();
        Liste();
        Banner("pages", ";   P A G E S");
        // Without a display the page count is 0 and the loop would write nothing, yet PAGE_LIST
        // still names page_000; the placeholder defines that label.
        if (s_.nessunDisplay) {
            PaginaVuota();
        } else {
            for (long i = 0; i < pagine_; ++i) PaginaAsm(static_cast<int>(i));
        }
        Allarmi();
        // Image data goes out for graphic displays alone; the other terminals get neither the
        // banner nor the objS_ labels.
        if (s_.displayGrafico) Immagini();
        Firma();
    }

private:
    Scrittore& s_;
    // Both stay 0 until Parametri has run, and 0 again without a display, which sends Allarmi and
    // the page section to their placeholders.
    long pagine_ = 0, allarmi_ = 0;

    void R(const std::string& riga) { s_.Riga(riga); }
    // Tells whether a page record carries the funz_, obj_, menu and Key S pointers. PaginaAsm must
    // then define funz_ and obj_ in each of these three cases, with real tables on graphic
    // displays and empty ones on the others.
    bool ConOggetti() const { return s_.displayGrafico || s_.domotica || s_.arm; }
    // A colour left empty counts as 0. The result carries no prefix: callers put 0x before it for
    // a byte or 0x00 for a word.
    std::string Colore(const std::string& c) const { return progetto::IndiceTavolozzaTesto(c.empty() ? "0" : c); }

    // The five characters of the text sit at address 0, and the parameter block is fixed at 0x10,
    // so anything added here has to end before 16 bytes.
    void Testa() {
        R("       .h8300s");
        R("       .include    \"pagequ.asm\"");
        R("       .text");
        R("");
        R("       .ORG    0x0000");
        R("       .ASCII  \"Pages\"");
        R("");
    }

    void Parametri() {
        const auto& g = s_.m.DatiGenerali;
        // The compiled counts are hexadecimal text, so "000A" means 10 pages. They are read once
        // here and kept for the sections that follow.
        pagine_ = s_.nessunDisplay ? 0 : ValoreHex(g.NumeroPagine);
        allarmi_ = s_.nessunDisplay ? 0 : ValoreHex(g.NumeroAllarmi);
        R(s_.displayTesto ? "       .ORG    0x0010" : "       .ORG    0x000010");
        R("       .GLOBAL _PARAMETERS");
        R("_PARAMETERS:");
        R("       .long   _SIGN     ; SIGN pointer");
        // This word exists on ARM alone and comes before the counts, so the fields after it sit
        // one word further on than on the other terminals.
        if (s_.arm) R("       .word   " + Dec(s_.lingue) + "     ; MAX_LANGUAGE");
        // Without a display the count is 0 and goes out as 1, which matches the single page_000
        // entry that Liste writes. The alarm count below follows the same rule with all_000.
        R("       .word   " + Dec(pagine_ == 0 ? 1 : pagine_) + "     ; N_PAGES");
        R("       .word   " + Dec(allarmi_ == 0 ? 1 : allarmi_) + "     ; N_ALLARMS");
        R("       .word   " + Dec(ValoreHex(g.PaginaIniziale)) + "     ; INI_PAGE");
        R("       .word   " + Dec(ValoreHex(g.RitardoIniziale)) + "     ; Ini Delay");
        R("       .word   " + Dec(ValoreHex(s_.m.SetupData.TempoScrollAllarmi)) + "     ; Allarm Scroll Time");
        R("");
    }

    void Liste() {
        // Both spellings give the same address, 256. The parameter block has to end before it.
        R(s_.displayTesto ? "       .ORG    0x0100" : "       .ORG    0x000100");
        R("       .GLOBAL _PAGES_START");
        R("_PAGES_START:");
        R("       .long   0x00000000");
        R("       .long   PAGE_LIST");
        R("       .long   ALL_LIST");
        R("       .long   LANG_LIST");
        R("");

        // The width leaves out the closing zero: 8 characters and the zero make the 9 bytes named
        // in the label line. The first matching case wins, so the model test comes before ARM, and
        // ARM before noDomotica. Width and label text must be changed together.
        size_t larghezza = 8;
        const char* etichetta = "LANG_LIST:             ; elenco lingue disponibili ( 9 bytes fissi)";
        if (s_.modello == "MODEL=QO_719") {
            larghezza = 9;
            etichetta = "LANG_LIST:             ; elenco lingue disponibili (10 bytes fissi)";
        } else if (s_.arm) {
            larghezza = 10;
            etichetta = "LANG_LIST:             ; elenco lingue disponibili (11 bytes fissi)";
        } else if (s_.noDomotica) {
            larghezza = 11;
            etichetta = "LANG_LIST:             ; elenco lingue disponibili (12 bytes fissi)";
        }
        R("       .GLOBAL LANG_LIST");
        R(etichetta);
        for (int l = 1; l <= s_.lingue; ++l) {
            // The terminal may ask for more languages than the project has; the extra entries get
            // a name of blanks so that the list keeps its length.
            std::string nome = l <= Ub(s_.p.Lingue) ? s_.p.Lingue[static_cast<size_t>(l)].Nome : std::string();
            // The entries have a fixed size, so a short name is padded and a long one is cut: at
            // width 8, "Nederlands" becomes "Nederlan".
            nome.resize(larghezza, ' ');
            // Quotes are protected after the resize, not before, so that the added escape
            // characters do not use up the width.
            R("       .ASCII   \"" + ProteggiVirgolette(nome) + "\\0\"");
            // One more zero byte after the terminator: an 8-character name then takes 10 bytes in
            // the list.
            if (!s_.arm && s_.domotica) R("       .byte   0x00");
        }
        if (s_.noDomotica || s_.modello == "MODEL=QO_650D" || s_.arm) R("       .word   0x0000");
        R("");

        R("       .GLOBAL PAGE_LIST");
        R("PAGE_LIST:             ; puntatori ad elenco messaggi fissi pagine:");
        if (s_.nessunDisplay) R("       .long   page_000      ; ptr a strighe pagina 000");
        // Labels count from 0 while the project counts from 1, so page_000 is the project's page
        // 1. PaginaAsm defines each label named here, from the same count.
        for (long i = 0; i < pagine_; ++i) R("       .long   page_" + Nnn(i) + "      ; ptr a strighe pagina " + Nnn(i));
        R("");
        R("       .GLOBAL ALL_LIST");
        R("ALL_LIST:              ; puntatori allarmi");
        if (s_.nessunDisplay) R("       .long   all_000       ; ptr a strighe allarmi 000");
        for (long i = 0; i < allarmi_; ++i) R("       .long   all_" + Nnn(i) + "       ; ptr a strighe allarmi " + Nnn(i));
    }

    // A section banner: its name line and its spaced-out title, 74 characters wide.
    void Banner(const std::string& nome, const std::string& titolo) {
        // For "pages" this is 15 characters, and 59 semicolons bring the line to 74. A name long
        // enough to pass 74 would hand Punti a negative count.
        const std::string testa = ";;;;;;  " + nome + "  ";
        R(";");
        R(testa + Punti(74 - static_cast<int>(testa.size())));
        R(Vuota());
        R(Titolo(titolo));
        R(Vuota());
        R(Punti(74));
    }

    void PaginaVuota() {
        for (const char* riga :
             {";", ";;;;;;  page 000  ;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;", ";", "", "       .GLOBAL page_000",
              "page_000:", "       .word   0x0002", "       .long   0x00000000", "       .long   text_000",
              "       .long   funz_000", "       .long   obj_000", "       .long   0       ; Menu",
              "       .long   vars_000", "       .long   keyp_000", "       .long   keyr_000",
              "       .long   0       ; Key S", "", "       .global text_000", "text_000:",
              "       .long   text_000_0    ; Lingua n^1", "", "text_000_0:", "       .byte   0", "",
              "       .global funz_000", "funz_000:", "       .word   0", "", "       .global obj_000", "obj_000:",
              "       .byte   0", "", "       .global vars_000", "vars_000:", "       .byte   0", "",
              "       .global keyp_000", "keyp_000:", "       .word   0x0000", "       .long   0x00000000", "", "",
              "       .global keyr_000", "keyr_000:", "       .word   0x0000", "       .long   0x00000000", "", ";",
              ";;;;;;;  variables definitions  ;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;", ";"})
            R(riga);
    }

    const S20Pagina& Compilata(int i) const {
        // The count in the general data and the list of compiled pages are separate values. If the
        // count is larger, writing stops here instead of reading past the list; the message gives
        // the page number counted from 1.
        if (static_cast<size_t>(i) >= s_.m.Pagine.size())
            throw ErroreScrittura("page " + Nnn(i + 1) + ": " + std::string(comune::TestoLingua(9202)));
        return s_.m.Pagine[static_cast<size_t>(i)];
    }

    // A value the file cannot carry: told once, and the file is not kept.
    void Rifiuta(int messaggio, const std::string& dove) {
        // The first refused value shows a message and the later ones stay silent, so the user is
        // told once however many there are. Writing goes on, and TestoPagesAsm discards the text
        // at the end because fallito is set.
        const bool primo = !s_.fallito;
        s_.fallito = true;
        if (primo) comune::MessaggioRisorsa(messaggio, 0, pf::Stile::Critical, "\n" + dove);
    }
    // The message gives the page as the project numbers it, hence the + 1, and the LED value in
    // hexadecimal as it was compiled.
    void RifiutaLed(int pagina, const std::string& led) {
        Rifiuta(kMsgLedOltreParola, std::string(comune::TestoLingua(9107)) + " " + std::to_string(pagina + 1) + ": LED = 0x" + led);
    }

    // The menu record is written only where the header points to it.
    bool HaMenu(const Pagina& pg) const { return s_.displayGrafico && Ub(pg.MenuGrafici) >= 1; }

    // Joins two sources: the compiled record at index i, and page i + 1 of language 1 in the
    // project, which supplies the colours and the menu. The record with its pointers comes first,
    // then the tables they point at. The order of the record's fields is its layout, so a field
    // cannot be moved or left out for one kind of terminal without a matching change in whatever
    // reads it.
    void PaginaAsm(int i) {
        const S20Pagina& c = Compilata(i);
        const Pagina& pg = PaginaDi(s_.p.Lingue, 1, false, i + 1);
        const std::string n = Nnn(i);
        R(";");
        R(";;;;;;  page " + n + "  " + Punti(47));
        R(";");
        R("");
        R("       .GLOBAL page_" + n);
        R("page_" + n + ":");
        // Padded to two digits first, so that taking the last two cannot start before the text: ""
        // gives "00", "5" gives "05" and "0012" gives "12".
        const std::string opzioni = c.Opzioni.size() >= 2 ? c.Opzioni : std::string(2 - c.Opzioni.size(), '0') + c.Opzioni;
        const std::string lo = opzioni.substr(opzioni.size() - 2);
        if (s_.arm) {
            R("       .word   0x00" + lo);
            // Monochrome ARM terminals still get both colour words, filled with zero, so that the
            // fields after them keep their places.
            R("       .word   0x00" + (s_.colori ? Colore(pg.ColoreSfondo) : std::string("00")));
            R("       .word   0x00" + (s_.colori ? Colore(pg.ForeScritta) : std::string("00")));
        } else if (s_.colori) {
            R("       .word   0x00" + lo);
            R("       .byte   0x" + Colore(pg.ColoreSfondo));
            R("       .byte   0x" + Colore(pg.ForeScritta));
        } else {
            // Here the full options text goes out, not just its last two digits. Op turns an empty
            // one into 0x0, since a bare 0x would not be a number.
            R("       .word   0x" + Op(c.Opzioni));
        }
        // Text displays without home automation hold the LEDs in a word, the others in a long. The
        // check below and the directive both follow this flag.
        const bool ledParola = s_.displayTesto && !s_.domotica;
        // The record's word has no room for a LED past the sixteenth: the assembler would drop it
        // with a warning only, and the page would never light it.
        if (ledParola && ValoreHex(c.Led) > 0xFFFF) RifiutaLed(i, c.Led);
        R((ledParola ? "       .word   0x" : "       .long   0x") + Op(c.Led));
        R("       .long   text_" + n);
        if (ConOggetti()) {
            R("       .long   funz_" + n);
            R("       .long   obj_" + n);
            // The same HaMenu test decides further down whether Menu is called. With two different
            // tests the record could point at a menu_ label that nobody defines.
            R(HaMenu(pg) ? "       .long   menu_" + n : std::string("       .long   0       ; Menu"));
        }
        R("       .long   vars_" + n);
        // Touch terminals get empty P and R key pointers and use the keys_ table below; the others
        // do the reverse. Both cases write two longs, so the layout does not change.
        if (s_.touch) {
            R("       .long   0       ; Key P");
            R("       .long   0       ; Key R");
        } else {
            R("       .long   keyp_" + n);
            R("       .long   keyr_" + n);
        }
        if (ConOggetti()) R(s_.touch ? "       .long   keys_" + n : std::string("       .long   0       ; Key S"));
        R("");

        TestiPagina(i, c);
        if (s_.displayGrafico) {
            // The functions come from the compiled record, already in hand; i + 1 serves only to
            // name the page in messages.
            TabellaFunzioni("funz_" + n, c.Funzioni, false, i + 1);
            R("");
            TabellaOggetti("obj_" + n, c.Oggetti, false);
            if (HaMenu(pg)) Menu(i, pg);
        } else {
            // The record of a home-automation or ARM terminal points at funz_ and obj_ even when
            // the display is not graphic, so both labels need a definition, here with counts of
            // zero.
            if (s_.domotica || s_.arm) {
                R("");
                TabelleVuote("funz_" + n, "obj_" + n);
            }
        }
        // The record above points at vars_, keyp_, keyr_ and keys_ labels that this class does not
        // define for real pages; they are left to these section writers, which take the same page
        // index.
        ScriviListaVariabiliGrafica(s_, i);
        ScriviTastiPagina(s_, i);
        if (s_.displayTesto) ScriviListaVariabiliTesto(s_, i);
        ScriviRecordVariabili(s_, i);
    }

    void TestiPagina(int i, const S20Pagina& c) {
        const std::string n = Nnn(i);
        R("       .global text_" + n);
        R("text_" + n + ":");
        for (int l = 0; l < s_.lingue; ++l) R("       .long   text_" + n + "_" + Dec(l) + "    ; Lingua n^" + Dec(l + 1));
        const bool oggetti = s_.displayGrafico || s_.arm;
        // Terminals that draw text as objects use ListaTesti, so the character image is decoded
        // for the others alone.
        const std::string testo = oggetti ? std::string() : Decodifica(c.Testo);
        for (int l = 0; l < s_.lingue; ++l) {
            R("");
            R("text_" + n + "_" + Dec(l) + ":");
            if (oggetti) {
                TestiOggetto(c.ListaTesti, l, false, i + 1);
                continue;
            }
            // A negative column count becomes 0, and the row count below is then 0 as well, which
            // avoids a division by zero.
            const size_t colonne = static_cast<size_t>(std::max(s_.t.N_cols, 0));
            R("       .byte    " + Dec(s_.t.N_rows));
            // The decoded text holds the screens of all languages one after another. With 20
            // columns and 2 languages, 160 characters give 160 / 20 / 2 = 4 rows for each.
            const size_t righe = colonne > 0 ? testo.size() / colonne / static_cast<size_t>(s_.lingue) : 0;
            for (size_t j = 0; j < righe; ++j) {
                R("       .byte    0," + Dec(static_cast<long>(j)) + (s_.domotica ? ",D11,DRAW" : ""));
                // Skips the screens of the earlier languages, then the earlier rows. With 4 rows
                // of 20 columns, row 2 of language index 1 starts at (4 * 1 + 2) * 20 = 120. Pezzo
                // gives an empty text when that lies past the end.
                const size_t da = (static_cast<size_t>(s_.t.N_rows) * static_cast<size_t>(l) + j) * colonne;
                R("       .ASCII   \"" + ProteggiVirgolette(Pezzo(testo, da, colonne)) + "\\0\"");
            }
        }
    }

    // The text objects of language index l: positions, size and mode of language 1, the text, font and
    // colours of the language itself.
    void TestiOggetto(const std::vector<int>& lista, int l, bool allarme, int numero) {
        // The list holds the object numbers of language 1, then those of language 2 and so on, in
        // equal shares: 6 entries and 2 languages give k = 3, and language index 1 reads entries 3
        // to 5.
        const size_t k = s_.lingue > 0 ? lista.size() / static_cast<size_t>(s_.lingue) : 0;
        R("       .byte   " + Dec(static_cast<long>(k)));
        const Pagina& base = PaginaDi(s_.p.Lingue, 1, allarme, numero);
        const Pagina& propria = PaginaDi(s_.p.Lingue, l + 1, allarme, numero);
        for (size_t j = 0; j < k; ++j) {
            const int indice = lista[static_cast<size_t>(l) * k + j];
            // The same object number is looked up in both languages, so an object must keep its
            // number across them. If the language lacks it, g is the empty object and its text
            // goes out empty.
            const FunzioneGrafica& f = OggettoDi(base, indice);
            const FunzioneGrafica& g = OggettoDi(propria, indice);
            const bool reve = f.Modo == "DEL";
            // Attr3 is written as it was typed, not converted like the position, so it is checked
            // before it reaches the assembler.
            VerificaOperando(s_, f.Attr3, DoveOggetto(allarme, numero, indice) + ", Attr3");
            // The language's font goes into a byte of its own on colour and ARM terminals.
            if (s_.arm || s_.colori) VerificaByte(s_, g.Font, 0xFF, DoveOggetto(allarme, numero, indice) + ", Font");
            const std::string xy = Dec(InteroOggetto(f.X)) + "," + Dec(InteroOggetto(f.Y));
            // Monochrome ARM has no palette: the font is fixed, and the mode chooses between
            // REVERSE and NORMAL. The colour case below takes the font and both colours from the
            // language's own object.
            if (s_.arm && !s_.colori) {
                R("       .word   " + xy);
                R("       .byte   " + Op(f.Attr3) + ",FNT_STD         ; Dimension , Font");
                R(std::string("       .word   ") + (reve ? "REVERSE" : "NORMAL") + ",BLACK        ; Foreground, Background");
            } else if (s_.arm) {
                R("       .word   " + xy);
                R("       .byte   " + Op(f.Attr3) + "," + Dec(g.Font));
                R("       .word   0x00" + Colore(g.ForeColor) + ",0x00" + Colore(g.BackColor));
            } else if (s_.colori) {
                R("       .word   " + xy);
                R("       .byte   " + Op(f.Attr3) + "," + Dec(g.Font) + ",0x" + Colore(g.ForeColor) + ",0x" + Colore(g.BackColor));
            } else {
                // Monochrome terminals without ARM place text by character cell. The division
                // drops the remainder: x = 50 with cells 8 wide gives column 6. A cell size of 0
                // gives 0 instead of a division by zero.
                const long x = s_.larghezzaCella > 0 ? InteroOggetto(f.X) / s_.larghezzaCella : 0;
                const long y = s_.altezzaCella > 0 ? InteroOggetto(f.Y) / s_.altezzaCella : 0;
                R("       .byte   " + Dec(x) + "," + Dec(y) + "," + Op(f.Attr3) + (reve ? ",REVE" : ",DRAW"));
            }
            R("       .ASCII  \"" + ProteggiVirgolette(g.Car) + "\\0\"");
        }
    }

    // funz_NNN or a_fnz_NNN: the label and the drawing functions, without the blank line after them.
    void TabellaFunzioni(const std::string& etichetta, const std::vector<FunzioneGrafica>& funzioni, bool allarme, int numero) {
        // Alarm callers write the blank line themselves before they get here, so only page tables
        // add one.
        if (!allarme) R("");
        R("       .global " + etichetta);
        R(etichetta + ":");
        // The count tells how many records follow, and Funzione must write exactly one for each
        // entry. Records differ in length by type, from two position words for PIXEL to four for
        // LINE.
        R("       .word   " + Dec(static_cast<long>(funzioni.size())));
        const std::string dove = std::string(comune::TestoLingua(allarme ? 9109 : 9107)) + " " + Dec(numero) + ", ";
        for (const FunzioneGrafica& f : funzioni) Funzione(f, dove + f.Tipo);
    }

    // Each function becomes two lines: its type with a colour or mode, then its coordinates. The
    // coordinate line depends on the type alone, except that ARM adds a word to CIRCLE.
    void Funzione(const FunzioneGrafica& f, const std::string& dove) {
        const std::string& tipo = f.Tipo;
        const std::string modo = Op(f.Modo);
        // Only monochrome terminals without ARM receive the mode as typed, so only there does it
        // need checking; the others get a colour in its place.
        if (!s_.arm && !s_.colori) VerificaOperando(s_, f.Modo, dove + ", Modo");
        const std::string p = Colore(f.ForeColor);
        // Two project types have another name in the assembler's vocabulary; the rest go out under
        // their own.
        std::string nome = tipo == "ROUNDRECTA" ? "ROUND_RECTA" : tipo == "WINKEYGRID" ? "WINKEY" : tipo;
        std::string coda;
        if (s_.arm) {
            // In the filled modes the shape itself changes to its solid form, because the ARM
            // record carries a colour and no mode. LINE, PIXEL and the other types keep their
            // names.
            if (Pieno(f.Modo)) nome = tipo == "RECTA" ? "BAR" : tipo == "ROUNDRECTA" ? "ROUND_BAR" : tipo == "CIRCLE" ? "DISK" : nome;
            // Without a palette, the deleting modes draw in BLACK and all others in WHITE.
            const std::string c = s_.colori ? "0x" + p : (f.Modo == "DEL" || f.Modo == "DEL_FILL") ? "BLACK" : "WHITE";
            R("       .word   " + nome + "," + c);
        } else {
            if (s_.colori && f.Modo == "DEL_FILL")
                nome = tipo == "RECTA" ? "BAR" : tipo == "ROUNDRECTA" ? "ROUND_BAR" : tipo == "CIRCLE" ? "DISK" : nome;
            // Without ARM, a circle's Attr2 travels on this first line as a byte; on ARM it is the
            // fourth word of the coordinate line.
            if (tipo == "CIRCLE") coda = "," + Dec(Intero(f.Attr2));
            R("       .byte   " + nome + "," + (s_.colori ? "0x" + p : modo) + coda);
        }
        // Fractions are rounded down here, unlike in InteroOggetto: "12.7" gives 12. Going through
        // a number also removes leading zeros, which the assembler would take as octal.
        const long x = Intero(f.X), y = Intero(f.Y), a = Intero(f.Attr), a2 = Intero(f.Attr2);
        if (tipo == "PIXEL") {
            R("       .word   " + Dec(x) + "," + Dec(y));
        } else if (tipo == "LINE") {
            // For a line, Attr and Attr2 go out unchanged as the second point; they are not added
            // to X and Y as the sizes of a rectangle are below.
            R("       .word   " + Dec(x) + "," + Dec(y) + "," + Dec(a) + "," + Dec(a2));
        } else if (tipo == "CIRCLE") {
            // The project holds a circle as the top left corner of its box and a diameter, while
            // the record wants centre and radius. X = 10, Y = 20 and Attr = 31 give r = 15 and the
            // centre 25,35; the odd pixel is lost.
            const long r = a / 2;
            R("       .word   " + Dec(x + r) + "," + Dec(y + r) + "," + Dec(r) + (s_.arm ? "," + Dec(a2) : ""));
        } else {
            // Width and height become the opposite corner: position 10,20 with size 30,40 gives
            // 10,20,40,60.
            R("       .word   " + Dec(x) + "," + Dec(y) + "," + Dec(x + a) + "," + Dec(y + a2));
        }
    }

    // obj_NNN or a_obj_NNN: the label, the count and the image objects, each closed by a blank line.
    void TabellaOggetti(const std::string& etichetta, const std::vector<VoceOggettoGrafico>& oggetti, bool allarme) {
        R("       .global " + etichetta);
        R(etichetta + ":");
        // The count is a word for alarms on ARM and a byte everywhere else. TabelleVuote writes a
        // byte, which fits because it is not used for ARM alarms.
        R(std::string(allarme && s_.arm ? "       .word   " : "       .byte   ") + Dec(static_cast<long>(oggetti.size())));
        for (const auto& o : oggetti) {
            // Positions are hexadecimal in the compiled record and go out in decimal: "1E" becomes
            // 30.
            const std::string x = Dec(ValoreHex(o.X)), y = Dec(ValoreHex(o.Y));
            if (s_.arm) {
                R("       .word   " + PosizioneArm(s_, x, y));
                R("       .word   WHITE,BLACK");
            } else {
                R((s_.colori ? "       .word   " : "       .byte   ") + x + "," + y);
            }
            ScriviPuntatoreImmagineAsm(s_, o.PuntatoreImmagine, true);
        }
    }

    // Structure, values and position come from language 1; the other languages supply only the
    // item texts. A value out of range throws, so no part of the file is kept.
    void Menu(int i, const Pagina& pg) {
        const std::string n = Nnn(i);
        // Slot 1 is the page's menu. HaMenu must have been true before this call, or the slot does
        // not exist.
        const MenuGrafico& m = pg.MenuGrafici[1];
        // Values go out in decimal as the checks read them: the assembler takes a leading 0 as
        // octal ("08" does not assemble) and cuts what does not fit with no more than a warning.
        std::vector<std::int64_t> valori;
        // The order of ValoriMenu is kept, and the lines below pick values by position, so a bad
        // value has to stop the writing: skipping it would shift all those after it.
        for (const progetto::ValoreMenu& v : progetto::ValoriMenu(m)) {
            const auto x = progetto::ValoreCampo(*v.campo, v.testo);
            if (!x) throw ErroreScrittura("menu_" + n + ": " + progetto::DescriviFuoriCampo(*v.campo, v.testo));
            valori.push_back(*x);
        }
        // Items are numbered from 1, so a list of size 11 has room for 10: a NumItem of 15 is
        // brought down to 10, and a negative one to 0.
        const int voci = std::clamp<int>(m.NumItem, 0, static_cast<int>(m.Voci.size()) - 1);
        const std::string w = s_.arm ? "word" : "byte";
        // A menu without a MENU object among the page's objects sits at the origin, in font 0 and
        // the default colours.
        static const FunzioneGrafica nessuno{};
        const FunzioneGrafica* f = &nessuno;
        // The first MENU object found on the page decides; later ones are ignored.
        for (int k = 1; k <= Ub(pg.FunzioniGrafiche); ++k)
            if (pg.FunzioniGrafiche[static_cast<size_t>(k)].Tipo == "MENU") {
                f = &pg.FunzioniGrafiche[static_cast<size_t>(k)];
                break;
            }
        R("");
        R("       .global menu_" + n);
        R("menu_" + n + ":");
        R("       .byte   " + Dec(voci) + "       ; Number of items");
        // The MENU object's place reaches the terminal only through this file: a whole number of pixels
        // (a fraction rounded half to even, as the editor shows it) in character cells, a byte each
        // without ARM. Read by its leading digits or cut to the byte, it would go out as another place.
        const auto cella = [&](const char* nome, const std::string& testo, int larghezza) -> long {
            if (larghezza <= 0) return 0;
            // Without ARM, the highest pixel allowed is the last one whose cell number fits a
            // byte: with cells 8 wide that is 256 * 8 - 1 = 2047, and 2047 / 8 = 255. ARM allows
            // any pixel up to 65535.
            const progetto::CampoAdattato c{nome, 0, s_.arm ? 0xFFFF : 256 * std::int64_t(larghezza) - 1, nullptr};
            const auto v = progetto::ValoreOggetto(c, testo);
            if (!v) throw ErroreScrittura("menu_" + n + ": " + progetto::DescriviFuoriCampo(c, testo));
            // The remainder is dropped, so pixel 100 with cells 8 wide is cell 12.
            return static_cast<long>(*v / larghezza);
        };
        const long x = cella("X", f->X, s_.larghezzaCella), y = cella("Y", f->Y, s_.altezzaCella);
        // ARM gets the cell number as a product, such as 12*X_CHAR, which the assembler works out;
        // the other terminals get the plain cell numbers.
        if (s_.arm)
            R("       .word   " + Dec(x) + "*X_CHAR," + Dec(y) + "*Y_CHAR       ; X:Y Menu Position");
        else
            R("       .byte   " + Dec(x) + "," + Dec(y) + "       ; Menu Dimensions");
        const std::string dove = "menu_" + n;
        VerificaOperando(s_, m.DimItem, dove + ", DimItem");
        R("       .byte   " + Op(m.DimItem) + "       ; Dimension Text Menu");
        if (s_.colori || s_.arm) {
            VerificaByte(s_, f->Font, 0xFF, dove + ", Font");
            R("       .byte   " + Dec(f->Font) + "         ; Font Text Menu");
            const std::string d = s_.arm ? "       .word   " : "       .byte   ";
            // Only the width of the field differs between ARM and the others when there is a
            // palette. Without one, which here can only be ARM, two fixed names stand in for the
            // colours.
            if (s_.colori) {
                R(d + "0x" + Colore(f->ForeColor) + "      ; Fore Color Text Menu");
                R(d + "0x" + Colore(f->BackColor) + "      ; Back Color Text Menu");
            } else {
                R("       .word   NORMAL      ; Fore Color Text Menu");
                R("       .word   BLACK       ; Back Color Text Menu");
            }
        }
        // The project counts shapes from 1 and the file from 0, so 3 goes out as 2. Anything below
        // 1 is written as 0.
        if (m.CursorShape < 1)
            R("       ." + w + "   0         ; Cursor Shape");
        else
            R("       ." + w + "   " + Dec(m.CursorShape - 1) + "         ; Cursor Shape");
        const std::string posizione = progetto::TestoPosizioneMenu(m.AddrPos);
        // A blank position gets the default 2000. Otherwise the checked decimal value goes out
        // rather than the text, so that leading zeros do no harm.
        R(comune::TrimSpazi(posizione).empty() ? std::string("       .word   2000      ; Address Save Position")
                                       : "       .word   " + Dec(valori[1]) + "      ; Address Save Position");
        R("");
        // Only ARM needs this label on the item records; elsewhere they simply follow the menu's
        // head.
        if (s_.arm) {
            R("       .global mac_" + n);
            R("mac_" + n + ":");
        }
        for (int j = 1; j <= voci; ++j) {
            const progetto::VoceMenu& v = m.Voci[static_cast<size_t>(j)];
            VerificaOperando(s_, v.Macro, dove + ", " + Dec(j) + ", Macro");
            VerificaOperando(s_, v.ValCom, dove + ", " + Dec(j) + ", ValCom");
            R("       .byte   " + Op(v.Macro));
            // ValoriMenu gives the menu's two values, then IndPlc, Address and Value of each item.
            const size_t k = 2 + 3 * size_t(j - 1);
            // For the third item k is 2 + 3 * 2 = 8, so this line writes value 8 and the next two
            // write values 9 and 10.
            R("       .byte   " + Op(v.ValCom) + "," + Dec(valori[k]));
            R("       .word   " + Dec(valori[k + 1]));
            R("       .word   " + Dec(valori[k + 2]));
            R("");
        }
        // One table serves all languages: the pointers of language index l start at entry l *
        // voci, and the blank lines between them are for the reader only.
        R("       .GLOBAL items_" + n + "_0");
        R("items_" + n + "_0:");
        const int lingue = Ub(s_.p.Lingue);
        // Pointers and labels are both built here, so they cannot drift apart. The item always
        // takes two digits at least: language index 1 and item 2 on page 0 give item_000_102.
        auto etichetta = [&](int l, int j) {
            char jj[16];
            std::snprintf(jj, sizeof jj, "%02d", j);
            return "item_" + n + "_" + Dec(l) + jj;
        };
        for (int l = 0; l < lingue; ++l) {
            for (int j = 0; j < voci; ++j) R("       .long   " + etichetta(l, j));
            R("");
        }
        for (int l = 0; l < lingue; ++l) {
            const Pagina& propria = PaginaDi(s_.p.Lingue, l + 1, false, i + 1);
            // A language whose page has no menu still gets its labels, with empty texts, because
            // the pointer table above already names them.
            const MenuGrafico* mp = Ub(propria.MenuGrafici) >= 1 ? &propria.MenuGrafici[1] : nullptr;
            for (int j = 0; j < voci; ++j) {
                R(etichetta(l, j) + ":");
                // The labels count items from 0 and the project from 1, hence j + 1.
                const std::string testo = mp ? mp->Voci[static_cast<size_t>(j + 1)].Text : std::string();
                R("       .ASCII   \"" + ProteggiVirgolette(testo) + "\\0\"");
            }
            R("");
        }
    }

    void Allarmi() {
        R("");
        Banner("allarms", ";   A L L A R M S");
        if (s_.nessunDisplay) {
            AllarmeVuoto();
            return;
        }
        for (long i = 0; i < allarmi_; ++i) {
            const std::string n = Nnn(i);
            // As in Compilata, an alarm count larger than the compiled list stops the writing
            // before a label goes out without its record.
            if (static_cast<size_t>(i) >= s_.m.Allarmi.size())
                throw ErroreScrittura("all_" + n + ": " + std::string(comune::TestoLingua(9202)));
            const S20Allarme& a = s_.m.Allarmi[static_cast<size_t>(i)];
            R(";");
            R(";;;;;;  all " + n + "  " + Punti(47));
            R(";");
            R("       .GLOBAL all_" + n);
            R("all_" + n + ":");
            // Three record forms: on text displays without ARM, a window with its tables when home
            // automation is present and bare text when it is not; for all other terminals, the
            // graphic form.
            if (s_.displayTesto && !s_.arm)
                s_.domotica ? AllarmeFinestraTesto(n, a) : AllarmeTesto(a);
            else
                AllarmeGrafico(static_cast<int>(i), a);
        }
        // The placeholder alarm ends with these bytes already and returns earlier, so they are not
        // written twice.
        if (s_.displayGrafico && !s_.arm) R(kFf);
    }

    void AllarmeVuoto() {
        for (const char* riga :
             {";", ";;;;;;  all 000  ;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;", ";", "       .GLOBAL all_000", "all_000:",
              kFinestra, "       .long   a_txt_000", "       .long   a_fnz_000", "       .long   a_obj_000", "",
              "       .global a_txt_000", "a_txt_000:", "       .long   a_txt_000_0    ; Lingua n^1", "", "a_txt_000_0:",
              "       .byte   0", "", "       .global a_fnz_000", "a_fnz_000:", "       .word   0", "",
              "       .global a_obj_000", "a_obj_000:", "       .byte   0", "", kFf})
            R(riga);
    }

    void AllarmeTesto(const S20Allarme& a) {
        const std::string testo = Decodifica(a.Testo);
        // At least 1, because the loop advances by this amount and with 0 it would never end.
        const size_t colonne = static_cast<size_t>(std::max(s_.t.N_cols, 1));
        // The lines carry no closing zero and no language labels: the record is one unbroken run
        // of characters, and the division into lines serves only readability.
        for (size_t da = 0; da < testo.size(); da += colonne)
            R("       .ASCII   \"" + ProteggiVirgolette(testo.substr(da, colonne)) + "\"");
    }

    // The window and pointers come first, then one text table per language with its rows, and last
    // the two empty tables that the pointers name.
    void AllarmeFinestraTesto(const std::string& n, const S20Allarme& a) {
        R(kFinestra);
        PuntatoriAllarme(n);
        for (int l = 0; l < s_.lingue; ++l) R("       .long   a_txt_" + n + "_" + Dec(l) + "   ");
        const std::string testo = Decodifica(a.Testo);
        const size_t colonne = static_cast<size_t>(std::max(s_.t.N_cols, 0));
        const int righe = std::max(s_.t.N_rows, 0);
        for (int l = 0; l < s_.lingue; ++l) {
            R("");
            R("a_txt_" + n + "_" + Dec(l) + ":");
            R("       .byte    " + Dec(righe));
            for (int r = 0; r < righe; ++r) {
                // Number of the row in the whole decoded text, counting the rows of earlier
                // languages: language index 1, row 2 of 4 gives row 6.
                const size_t c = static_cast<size_t>(l * righe + r);
                std::string riga;
                // The first row is placed at column 7, so the first 7 characters of its text are
                // left out: with 20 columns, 13 remain. When there are 7 columns or fewer the text
                // is empty, because the unsigned subtraction would wrap.
                if (r == 0) {
                    R("       .byte   7,0,D11,DRAW");
                    riga = colonne > 7 ? Pezzo(testo, c * colonne + 7, colonne - 7) : std::string();
                } else {
                    R("       .byte   0," + Dec(r) + ",D11,DRAW");
                    riga = Pezzo(testo, c * colonne, colonne);
                }
                // This directive adds the closing zero itself, so none is written in the text.
                R("       .asciz  \"" + ProteggiVirgolette(riga) + "\"");
            }
        }
        R("");
        TabelleVuote("a_fnz_" + n, "a_obj_" + n);
    }

    // The alarm record's three table pointers, then the head of its text table.
    void PuntatoriAllarme(const std::string& n) {
        // The order of the three pointers is part of the record. The a_txt_ label is left open at
        // the end, and the caller must go on at once with one pointer per language.
        for (const char* tabella : {"a_txt_", "a_fnz_", "a_obj_"}) R("       .long   " + std::string(tabella) + n);
        R("");
        R("       .global a_txt_" + n);
        R("a_txt_" + n + ":");
    }

    // The drawing and image tables of a record that has neither.
    void TabelleVuote(const std::string& funzioni, const std::string& oggetti) {
        // The sizes must match the count fields of the full tables: a word for the functions and a
        // byte for the images.
        R("       .global " + funzioni);
        R(funzioni + ":");
        R("       .word   0");
        R("");
        R("       .global " + oggetti);
        R(oggetti + ":");
        R("       .byte   0");
    }

    // Picks the alarm window by exact model name. A model that is not listed gets the general
    // window, so a new screen size needs a line of its own here.
    std::string FinestraAllarme() const {
        const std::string& m = s_.modello;
        auto fra = [&](std::initializer_list<const char*> nomi) {
            return std::any_of(nomi.begin(), nomi.end(), [&](const char* x) { return m == x; });
        };
        const std::string coda = "       ;WINKEY x_1, y_1, x_2, y_2";
        if (fra({"MODEL=QO_685"})) return "       .byte   2,3,37,10" + coda;
        if (fra({"MODEL=HOR_610D", "MODEL=BRE_610D", "MODEL=QO_650D"})) return "       .byte   2,3,38,11" + coda;
        if (fra({"MODEL=BRE_620"})) return "       .byte   2,3,38,19" + coda;
        if (fra({"MODEL=HOR_620D"})) return "       .byte   2,2,38,21" + coda;
        if (fra({"MODEL=BRE_640", "MODEL=QO_686C", "MODEL=QO_686", "MODEL=BRE_760"})) return "       .byte   2,2,51,16" + coda;
        if (fra({"MODEL=QO_721", "MODEL=QO_721R"})) return "       .byte   1,1,31,5 " + coda;
        if (fra({"MODEL=QO_735"})) return "       .byte   2,2,19,14" + coda;
        // This is the one window given in words, as cells multiplied by the character size.
        if (fra({"MODEL=DUX"})) return "       .word   1*X_CHAR,1*Y_CHAR,20*X_CHAR,7*Y_CHAR " + coda;
        return kFinestra;
    }

    void AllarmeGrafico(int i, const S20Allarme& a) {
        const std::string n = Nnn(i);
        const Pagina& pg = PaginaDi(s_.p.Lingue, 1, true, i + 1);
        R(FinestraAllarme());
        // The four colours belong to the alarm page of language 1 and apply to all languages. In
        // the order written they are foreground, background and the two auxiliary colours.
        const std::string f = Colore(pg.Attributi), b = Colore(pg.ColoreSfondo), a1 = Colore(pg.ForeScritta),
                          a2 = Colore(pg.BackAlarm);
        if (s_.arm && s_.colori) {
            R("       .word   0x00" + f + ",0x00" + b);
            R("       .word   0x00" + a1 + ",0x00" + a2);
        } else if (s_.arm) {
            R("       .word   WHITE,BLACK                ; WINKEY Fore & Back");
            R("       .word   0x0000,0x0000              ; Aux Colors");
        }
        if (s_.colori) R("       .byte   0x" + f + ",0x" + b + ",0x" + a1 + ",0x" + a2);
        PuntatoriAllarme(n);
        for (int l = 0; l < s_.lingue; ++l) R("       .long   a_txt_" + n + "_" + Dec(l) + "    ; Lingua n^" + Dec(l + 1));
        for (int l = 0; l < s_.lingue; ++l) {
            R("");
            R("a_txt_" + n + "_" + Dec(l) + ":");
            TestiOggetto(a.Testi, l, true, i + 1);
        }
        R("");
        TabellaFunzioni("a_fnz_" + n, a.Funzioni, true, i + 1);
        R("");
        TabellaOggetti("a_obj_" + n, a.Oggetti, true);
        R("");
    }

    // Writes one objS_ label for each compiled image, numbered from 0 in the order of the list.
    // With no images, the section is just its banner.
    void Immagini() {
        Banner("images", ";   I M A G E S");
        R(";");
        if (s_.m.Immagini.empty()) return;
        R("");
        const bool mono = comune::Maiuscolo(s_.t.DisplayColori) == "NO";
        for (size_t k = 0; k < s_.m.Immagini.size(); ++k) {
            const S20Immagine& im = s_.m.Immagini[k];
            R("       .GLOBAL objS_" + Nnn(static_cast<long>(k)));
            R("objS_" + Nnn(static_cast<long>(k)) + ":    ;(0x" + im.Indirizzo + ")");
            // The monochrome form takes the image number from 1 because it shows it in a message;
            // the colour form takes the index that is in its label.
            mono ? ImmagineMono(im, k + 1) : ScriviImmagineAsm(im, static_cast<long>(k));
            R("");
        }
    }

    // da counts hexadecimal digits and n counts bytes. Places past the end of the data read as 00:
    // "A1B2C3" with da = 0 and n = 4 gives 0xA1,0xB2,0xC3,0x00.
    static std::string Voci(const std::string& dati, size_t da, size_t n) {
        std::string r;
        for (size_t j = 0; j < n; ++j) {
            if (j) r += ',';
            const size_t at = da + 2 * j;
            r += "0x" + (at + 1 < dati.size() ? dati.substr(at, 2) : std::string("00"));
        }
        return r;
    }

    void ImmagineMono(const S20Immagine& im, size_t numero) {
        const long w = ValoreHex(im.Larghezza), h = ValoreHex(im.Altezza);
        const std::string& m = s_.modello;
        const bool celle = m == "MODEL=QO_721" || m == "MODEL=QO_721R";
        const bool altezzaInCelle = s_.canOpen || celle || m == "MODEL=HOR_610D" || m == "MODEL=HOR_620D" ||
                                    m == "MODEL=BRE_610D" || m == "MODEL=QO_735" || m == "MODEL=QO_650D";
        // Some terminals take the height as compiled, the rest in pixels: 3 rows with cells 8 high
        // go out as 24.
        const long altezza = altezzaInCelle ? h : h * s_.altezzaCella;
        // A height in pixels past the byte would be cut by the assembler with a warning only, and the
        // terminal would read the rows of a shorter picture.
        if (altezza > 0xFF)
            Rifiuta(kMsgValoreFuoriByte, std::string(comune::TestoLingua(394)) + " " + std::to_string(numero) +
                                             ": height = " + Dec(altezza) + " (0 .. 255)");
        R("       .byte   " + Dec(w) + "," + Dec(altezza));
        // Two models break the data by cell width, the others by image width. This is more than
        // layout, because Voci fills the last line up to the full run with zero bytes.
        long corsa = celle ? s_.larghezzaCella : w;
        // An image narrower than a cell has no run length of its own: its bytes go in lines of 16.
        if (corsa < 1) corsa = 16;
        // Two digits for each byte, since the loop below moves through hexadecimal text.
        const size_t passo = 2 * static_cast<size_t>(corsa);
        for (size_t da = 0; da < im.Dati.size(); da += passo) R("       .byte    " + Voci(im.Dati, da, static_cast<size_t>(corsa)));
    }

    // The colour bitmap: a bitmap-file header, then the pixel rows from the bottom up, each padded.
    void ScriviImmagineAsm(const S20Immagine& im, long numero) {
        const long w = ValoreHex(im.Larghezza), h = ValoreHex(im.Altezza);
        // The header has two bytes each for width and height, so larger values would lose their
        // upper part.
        if (w < 0 || w > 0xFFFF || h < 0 || h > 0xFFFF)
            throw ErroreScrittura("objS_" + Nnn(numero) + ": " + std::string(comune::TestoLingua(9203)));
        auto byte = [](long v) {
            char b[8];
            std::snprintf(b, sizeof b, "0x%02X", static_cast<unsigned>(v & 0xFF));
            return std::string(b);
        };
        // Width and height go out with the low byte first: 320, which is 0x140, becomes 0x40,0x01.
        R("       .byte    0x42,0x4d,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x36,0x04,0x00,0x00,0x00,0x00,0x00,0x00," +
          byte(w) + "," + byte(w >> 8) + ",0x00,0x00," + byte(h) + "," + byte(h >> 8) +
          ",0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00");
        // This line follows the 32 bytes above with 22 zeros, which completes the 54 bytes of a
        // bitmap's file and information headers.
        std::vector<std::string> flusso(22, "0x00");
        // Rows are padded to a multiple of 4 bytes, and a row that needed padding is taken on to a
        // multiple of 8: w = 10 gets 2, making 12, and then 4 more, making 16. With w = 13, 3 are
        // enough. A width already divisible by 4, such as 12, gets none.
        long p = w % 4 == 0 ? 0 : 4 - w % 4;
        if (p > 0 && ((w + p) / 4) % 2 == 1) p += 4;
        const long pixel = static_cast<long>(im.Dati.size() / 2);
        // A width of 0 would divide by zero in the row count, so such an image consists of its
        // header alone.
        if (w > 0) {
            // Rounded up, so that an incomplete row still counts: 25 pixels at width 10 make 3
            // rows.
            const long righe = (pixel + w - 1) / w;
            // Rows are counted from the end of the data; a place before its start reads the first row.
            for (long r = 0; r < righe; ++r) {
                // With 25 pixels and width 10 the rows start at 15, 5 and -5. In the last one, the
                // five places before the start read pixels 0 to 4, and the rest read pixels 0 to 4
                // in their proper place.
                const long inizio = pixel - (r + 1) * w;
                for (long c = 0; c < w; ++c) {
                    const long at = inizio + c >= 0 ? inizio + c : c;
                    flusso.push_back("0x" + im.Dati.substr(static_cast<size_t>(at) * 2, 2));
                }
                for (long z = 0; z < p; ++z) flusso.push_back("0x00");
            }
        }
        // Header zeros and pixels share one stream, cut into lines of 32 values without regard to
        // the rows.
        for (size_t da = 0; da < flusso.size(); da += 32) {
            std::string riga = "       .byte    ";
            for (size_t j = da; j < std::min(flusso.size(), da + 32); ++j) riga += (j > da ? "," : "") + flusso[j];
            R(riga);
        }
    }

    // Defines the _SIGN label that the first entry of the parameter block points at, and ends the
    // source, so it has to be the last section.
    void Firma() {
        Banner("sign", ";       S I G N");
        R(";");
        R("       .ALIGN  1");
        R("       .GLOBAL _SIGN");
        R("_SIGN:     .word   31415");
        R("");
        R("       .end    ");
    }
};

}  // namespace

std::string TestoPagesAsm(const progetto::ModelloProgetto& p, const ModelloS20& m, const catalogo::ConfigurazioneTerminale& t) {
    // The home-automation variants apply to this model while its file is written; the terminal
    // itself is left as it is, so nothing carries over to later steps whatever happens here.
    catalogo::ConfigurazioneTerminale terminale = t;
    // Set before the Scrittore is built, because the writer takes its view of the terminal from
    // this copy.
    if (t.LineaModello == "Model=WYL_45") terminale.Domotica = "Yes";
    // The copy is declared before the writer and so outlives it, which matters as the sections go
    // on reading the terminal through the writer.
    Scrittore s(p, m, terminale);
    Frame(s).Scrivi();
    VerificaNomi(s);
    // A section that met a value it cannot write has told the user already.
    if (s.fallito) throw ErroreScrittura("");
    // The text can be large and belongs to a local object, so it is moved out; without the move it
    // would be copied.
    return std::move(s.testo);
}

}  // namespace parvela::compile::gnu

namespace parvela::compile {

// Returns true only when the file has been written. Both kinds of failure give false, and the user
// has seen a message in each case, either here or from the section that refused a value.
bool CreaPagesAsmCAN(progetto::DocumentoProgetto& documento, const fs::path& scelto) {
    const catalogo::ConfigurazioneTerminale& t = documento.Terminale().ConfigurazioneTerminale;
    ModelloS20& m = CompilatoDi(documento).s20;
    // Must come before the text is built. It changes the document's own compile result through the
    // reference, so the zero counts remain there after this call.
    if (comune::Maiuscolo(t.Display) == "NONE") m.DatiGenerali.NumeroPagine = m.DatiGenerali.NumeroAllarmi = "0000";
    // An empty path means the usual place, pages.asm in the program folder.
    const fs::path file = scelto.empty() ? pf::ProgramFolder() / "pages.asm" : scelto;
    std::string testo, errore;
    try {
        testo = gnu::TestoPagesAsm(documento.Modello(), m, t);
    } catch (const gnu::ErroreScrittura& e) {
        // An empty message means that a section has already told the user, so no second box
        // appears.
        if (*e.what()) pf::MsgBox(file.string() + "\r" + e.what(), pf::Stile::Critical, std::string(comune::TestoLingua(945)));
        return false;
    }
    // The file is touched only once the whole text has been built, so an error in any section
    // leaves an existing file as it was.
    if (comune::ScriviFile(file, testo, &errore)) return true;
    pf::MsgBox(file.string() + "\r" + errore, pf::Stile::Critical, std::string(comune::TestoLingua(945)));
    return false;
}

}  // namespace parvela::compile
