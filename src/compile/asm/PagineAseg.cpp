// The ASEG-dialect page source. Every record is read back from the bytes the compile laid out, so
// the source holds what the terminal receives; the project and the compiled variable list supply
// what the bytes do not keep (language names, kinds and names of drawing objects, variable types
// and text lengths).
#include "compile/asm/PagineAseg.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

#include "common/OffsetLingua.h"
#include "project/DocumentoProgetto.h"
#include "common/RagioneFile.h"
#include "common/TabellaCostanti.h"
#include "common/Testo.h"
#include "compile/asm/PagineGnu.h"
#include "platform/MessageSink.h"
#include "platform/ProgramFolder.h"
#include "project/TipiGrafici.h"

namespace parvela::compile {

namespace {

using Byte = std::vector<std::uint8_t>;
using gnu::Nnn;

std::string Dec(std::uint64_t v) { return std::to_string(v); }

// The origin of an ORG line: six digits; when they are all decimal digits the source has always
// printed them without the leading zeros beyond four.
std::string Origine(std::uint32_t indirizzo) {
    std::string s = comune::Hex(indirizzo, 6);
    // A letter anywhere keeps all six digits: 0x000C75 gives "000C75". Without letters, leading
    // zeros go until four digits are left: 0x000200 gives "0200" and 0x010000 gives "10000". The
    // result has no 0x, so the callers put it in front.
    if (s.find_first_not_of("0123456789") != std::string::npos) return s;
    while (s.size() > 4 && s[0] == '0') s.erase(0, 1);
    return s;
}

// A text as DC.B operands: quoted runs, with the bytes that would end the quoted text or the line
// (the quote itself, CR, LF, NUL) written as numbers between them. Empty for an empty text.
std::string Virgolette(const std::uint8_t* b, size_t n) {
    // `corsa` is the quoted run still open and `r` the operands already finished. The bytes of A'B
    // come out as 'A',0x27,'B'.
    std::string r, corsa;
    // Closes the open run and adds it as one quoted operand. With no run open it does nothing, so
    // two special bytes in a row, or one at either end of the text, leave no empty quotes or stray
    // comma.
    auto chiudi = [&] {
        if (corsa.empty()) return;
        if (!r.empty()) r += ',';
        r += '\'' + corsa + '\'';
        corsa.clear();
    };
    for (size_t i = 0; i < n; ++i) {
        const std::uint8_t x = b[i];
        if (x == 0 || x == '\n' || x == '\r' || x == '\'') {
            chiudi();
            if (!r.empty()) r += ',';
            r += "0x" + comune::Esadecimale(x, 2);
        } else {
            corsa += static_cast<char>(x);
        }
    }
    // The last run has no special byte after it to close it, so it is closed here; without this
    // the tail of the text would be lost.
    chiudi();
    return r;
}
// The length is taken from the string, not from a terminator, so a 0 byte inside it is kept and
// written as a number.
std::string Virgolette(const std::string& s) {
    return Virgolette(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
}

// Reads big-endian fields of one record; past its end it reads zeros.
struct Cursore {
    // Held by reference: the record must outlive the cursor. A cursor passed by value carries its
    // own position, so a helper that reads through its copy doesn't move the caller's.
    const Byte& b;
    size_t pos = 0;
    // Reads `n` bytes, the first one highest: 01 02 read as two bytes gives 0x0102. The position
    // moves on even past the end, and a field cut short is filled with zeros below: a lone last
    // byte 12 read as a word gives 0x1200. Each call moves the position, so two reads must not
    // share one expression: C++ doesn't fix the order in which the operands of + are evaluated.
    // The callers keep to one read per expression, or store the fields in variables first.
    std::uint64_t operator()(int n) {
        std::uint64_t v = 0;
        for (int i = 0; i < n; ++i, ++pos) v = (v << 8) | (pos < b.size() ? b[pos] : 0);
        return v;
    }
    // A text up to its 0 byte (the 0 is read too).
    std::string Testo() {
        // Stops at the 0 byte or at the end of the record, whichever comes first. The position
        // then steps over the terminator, so the next read starts at the field behind the text.
        std::string s;
        while (pos < b.size() && b[pos] != 0) s += static_cast<char>(b[pos++]);
        ++pos;
        return s;
    }
};

// The kinds that have a record in the drawing table. `Funzioni` skips other kinds without reading
// a byte, so this set must match what the image holds: a kind missing here, or one too many, would
// put the records after it out of step.
bool Disegno(const std::string& k) {
    return k == "RECTA" || k == "CIRCLE" || k == "PIXEL" || k == "LINE" || k == "WINKEY" || k == "ROUNDRECTA" ||
           k == "WINKEYGRID";
}

// Turns one compiled model into the source text. The constructor sorts the elements by kind, then
// `Testo` writes the sections in order, each method appending lines to `out_` through `R`. Labels
// are numbered by the position of an element in the list of its kind, and pointers in the bytes
// are turned back into those numbers by looking their address up with `Trova`. The project and the
// model are held by reference, and the lists point into the model's elements, so both must outlive
// the object.
class Scrittore {
public:
    Scrittore(const progetto::ModelloProgetto& p, const ModelloCompilato& m, const catalogo::ConfigurazioneTerminale& t,
              const std::string& data)
        : p_(p), m_(m), data_(data) {
        const std::string d = comune::Maiuscolo(t.Display);
        // At most one of the two flags is set. A display that is neither gets no alarm section,
        // and its pages have an empty text block.
        testo_ = d == "TEXT";
        grafico_ = d == "GRAPHIC";
        colori_ = comune::Maiuscolo(t.DisplayColori) == "YES";
        cols_ = t.N_cols;
        // The highest language index; the languages count from 1, so loops over the project's
        // languages run from 1 up to and including this value.
        lingue_ = progetto::Ub(p.Lingue);
        // The elements keep their order within each list. That order gives the label numbers, and
        // `Trova` needs it to rise by address for its binary search.
        for (const auto& e : m.elementi) {
            switch (e.tipo) {
                case TipoElemento::Liste: liste_.push_back(&e); break;
                case TipoElemento::Pagina: pagine_.push_back(&e); break;
                case TipoElemento::Variabile: variabili_.push_back(&e); break;
                case TipoElemento::Stringhe: stringhe_.push_back(&e); break;
                case TipoElemento::BitStringhe: bitStringhe_.push_back(&e); break;
                case TipoElemento::Allarme: allarmi_.push_back(&e); break;
                case TipoElemento::Immagine: immagini_.push_back(&e); break;
                case TipoElemento::AllarmeGrafico: allarmiGrafici_.push_back(&e); break;
            }
        }
    }

    // Writes the whole source in the order of its sections. It is meant for one call per object:
    // the text is moved out at the end, and a second call would start from a moved-from string.
    std::string Testo() {
        Intestazione();
        Setup();
        Porte();
        Generali();
        Liste();
        for (size_t i = 0; i < pagine_.size(); ++i) Pagina(i);
        Variabili();
        Tabelle(stringhe_, ";;;;;;;  str variables definitions  ;;;;;;;;;;;;;;;;;", "s_");
        Tabelle(bitStringhe_, ";;;;;;;  bit str variables definitions  ;;;;;;;;;;;;;;;;;", "bs_");
        if (testo_) AllarmiTesto();
        else if (grafico_) AllarmiGrafici();
        Immagini();
        R("");
        R("      END");
        return std::move(out_);
    }

private:
    const progetto::ModelloProgetto& p_;
    const ModelloCompilato& m_;
    std::string data_, out_;
    bool testo_ = false, grafico_ = false, colori_ = false;
    int cols_ = 0, lingue_ = 0;
    std::vector<const ElementoCompilato*> liste_, pagine_, variabili_, stringhe_, bitStringhe_, allarmi_, immagini_,
        allarmiGrafici_;

    // Lines end in CR LF whatever the platform, as the text is built in memory and the ending is
    // written out here.
    void R(std::string_view s) {
        out_.append(s);
        out_ += "\r\n";
    }
    static std::string Commento(std::uint32_t indirizzo) { return "    ;(0x" + comune::Esadecimale(indirizzo, 6) + ")"; }
    // Position fields are words on colour displays, bytes (character cells) otherwise.
    int LarghezzaPosizione() const { return colori_ ? 2 : 1; }
    // Must stay in step with `LarghezzaPosizione`: a field read as two bytes has to be declared as
    // a word, or the assembled data would differ in length from the bytes it was read from.
    std::string DirettivaPosizione() const { return colori_ ? "        DC.W    " : "        DC.B    "; }

    // The definition of a compiled variable (tables are numbered by their variable).
    const progetto::Variabile& Definizione(int numero) const {
        // Stands in for a number that has no definition. It is static because the function returns
        // a reference, which must stay valid after the call.
        static const progetto::Variabile kNessuna{};
        const auto& v = m_.s20.VariabiliUsate;
        // Entry 0 is not a variable, so numbers start at 1; 0, a negative number or one past the
        // list gives the blank definition.
        return numero >= 1 && size_t(numero) < v.size() ? v[size_t(numero)] : kNessuna;
    }

    // The position of the item at that address in a list of one kind; -1 when none starts there.
    // Items of one kind lie in rising address order, as the stream holds them.
    static int Trova(const std::vector<const ElementoCompilato*>& v, std::uint64_t indirizzo) {
        // Finds the first item at or above the address, then asks for an exact match. With items
        // at 0x100 and 0x140, looking for 0x140 gives 1, while 0x120 also lands on the second item
        // but gives -1, as it points into the middle of the first.
        const auto it = std::lower_bound(v.begin(), v.end(), indirizzo,
                                         [](const ElementoCompilato* e, std::uint64_t a) { return e->indirizzo < a; });
        return it != v.end() && (*it)->indirizzo == indirizzo ? static_cast<int>(it - v.begin()) : -1;
    }

    // Rows of `n` bytes (the whole text in one row when n is 0); a shorter last row is written too.
    void Righe(const std::uint8_t* b, size_t totale, int n) {
        // Fifty bytes in rows of 20 give rows of 20, 20 and 10. When there are no bytes the step
        // may be 0, but the loop below then doesn't run at all, so it can't hang.
        const size_t passo = n > 0 ? size_t(n) : totale;
        for (size_t i = 0; i < totale; i += passo)
            R("        DC.B    " + Virgolette(b + i, std::min(passo, totale - i)));
    }

    // The number found is the position in `immagini_`, the same one `Immagini` uses for its objS_
    // labels. An address at which no picture starts is written as a plain number, since a label
    // for it would be defined nowhere.
    void PuntatoreImmagine(std::uint64_t ptr) {
        const int k = Trova(immagini_, ptr);
        if (k >= 0) R("        DC.L    objS_" + Nnn(k) + Commento(immagini_[size_t(k)]->indirizzo));
        else R("        DC.L    0x" + comune::Esadecimale(ptr, 8));
    }

    void Intestazione() {
        // One semicolon, 72 spaces and one semicolon: 74 characters, the width of the full rows of
        // semicolons above and below the frame.
        const std::string cornice = ";" + std::string(72, ' ') + ";";
        R(std::string(74, ';'));
        R(cornice);
        R(";         @@@@@@     @@@@@     @@@@@    @@@@@@@    @@@@@                 ;");
        R(";         @     @   @     @   @     @   @         @     @                ;");
        R(";         @     @   @     @   @         @         @                      ;");
        R(";         @@@@@@    @@@@@@@   @  @@@@   @@@@@      @@@@@                 ;");
        R(";         @         @     @   @     @   @               @                ;");
        R(";         @         @     @   @     @   @         @     @                ;");
        R(";         @         @     @    @@@@@    @@@@@@@    @@@@@                 ;");
        R(cornice);
        R(";  P A G E S   D E F I N I T I O N S   F O R   T E X T   D I S P L A Y   ;");
        R(cornice);
        R(cornice);
        R(std::string(74, ';'));
        R(";");
        R(";   date:   " + data_);
        R(";");
        R("$pagequ.asm");
        R("");
        R("    ASEG");
        R(";");
        R(";");
        R(";;;;;;  set up data  ;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;");
        R(";");
    }

    // Reads the set-up record from its first byte to its last field, so the order of these lines
    // is the layout of the record: three words, four single bytes, then eight words for the two
    // pipelines, 26 bytes in all. Moving a line would move the values of the fields after it.
    void Setup() {
        Cursore c{m_.setup.byte};
        R("        ORG     0x" + Origine(m_.setup.indirizzo));
        R("type            DC.W    0x" + comune::Esadecimale(c(2), 4) + "      ; tipo di terminale");
        R("sign            DC.W    " + Dec(c(2)) + "       ; pagine presenti");
        R("project         DC.W    0x" + comune::Esadecimale(c(2), 4) + "      ; project parameters");
        R("main_com        DC.B    0x00" + comune::Esadecimale(c(1), 2) + "      ; main COM port (di pagina)");
        R("all_scroll      DC.B    0x" + comune::Esadecimale(c(1), 2) + "        ; time scroll allarmi (sec)");
        R("com_delay       DC.B    0x" + comune::Esadecimale(c(1), 2) + "        ; ComDelay");
        R("espansioni      DC.B    0x" + comune::Esadecimale(c(1), 2) + "        ; Espansioni");
        // The four words for the direction 0 to 1 come first in the record, then the same four for
        // 1 to 0.
        for (const char* verso : {"0to1", "1to0"}) {
            const std::string v = verso;
            const std::string freccia = v == "0to1" ? "0 --> 1" : "1 --> 0";
            R(" ");
            R("pipe_" + v + "_0     DC.W    0x" + comune::Esadecimale(c(2), 4) + "      ; pipeline " + freccia + " start 0");
            R("pipe_" + v + "_1     DC.W    0x" + comune::Esadecimale(c(2), 4) + "      ; pipeline " + freccia + " start 1");
            R("pipe_" + v + "_n     DC.W    0x" + comune::Esadecimale(c(2), 4) + "      ; pipeline " + freccia + " number");
            R("pipe_" + v + "_t     DC.W    0x" + comune::Esadecimale(c(2), 4) + "      ; pipeline " + freccia + " timer");
        }
    }

    // The three ports have records of one layout, 15 bytes each: the protocol byte, a four-byte
    // speed, six single bytes and two words. The fields must be read in this order; a record that
    // ends early shows zeros for the rest.
    void Porte() {
        for (int k = 0; k < 3; ++k) {
            const std::string d = std::to_string(k);
            Cursore c{m_.porta[k].byte};
            R(" ");
            R("        ORG     0x" + Origine(m_.porta[k].indirizzo));
            R("proto_" + d + "         DC.B    " + Dec(c(1)));
            R("baud_" + d + "          DC.L    " + Dec(c(4)));
            R("bits_" + d + "          DC.B    " + Dec(c(1)));
            R("par_" + d + "           DC.B    " + Dec(c(1)));
            R("stop_" + d + "          DC.B    " + Dec(c(1)));
            R("nu_addr_" + d + "       DC.B    " + Dec(c(1)));
            R("plc_addr_" + d + "      DC.B    " + Dec(c(1)));
            R("n_plc_" + d + "         DC.B    " + Dec(c(1)));
            R("rd_area_" + d + "       DC.W    0x" + comune::Esadecimale(c(2), 4));
            R("wr_area_" + d + "       DC.W    0x" + comune::Esadecimale(c(2), 4));
        }
    }

    void Generali() {
        Cursore c{m_.generali.byte};
        R(" ");
        R("        ORG     0x" + Origine(m_.generali.indirizzo));
        R("ini_page        DC.W    " + Dec(c(2)));
        R("ini_delay       DC.W    " + Dec(c(2)));
        R("n_lang          DC.W    " + Dec(c(2)));
        R("n_pages         DC.W    " + Dec(c(2)));
        R("n_all           DC.W    " + Dec(c(2)));
        R("t_cycle         DC.W    " + Dec(c(2)));
        // The seventh word, so a record that holds it has at least 14 bytes. On a shorter one the
        // cursor gives 0 here, and the test below puts the model's value in its place.
        std::uint64_t allarme = c(2);
        if (m_.generali.byte.size() < 14) {
            // The image of a PLC project has no room for the word; the source shows the project's
            // value as the compile checked it.
            allarme = m_.allarmeLocale;
        }
        R("alarm_addr      DC.W    " + Dec(allarme));
    }

    // Writes the root table: three pointers, then the page, alarm and language lists. The numbers
    // in the comments are the addresses from the image, while the operands are labels, so the
    // assembler works the addresses out again.
    void Liste() {
        R(" ");
        R(";");
        R(";;;;;;;  array list  ;;;;;;;;;;;;;;;;;");
        R(";");
        R("    ");
        // Without a list element the section is just its heading.
        if (liste_.empty()) return;
        const ElementoCompilato& e = *liste_[0];
        Cursore c{e.byte};
        R("        ORG     0x" + Origine(e.indirizzo));
        R("    ");
        // These three reads leave the cursor at byte 12, where the page pointers begin. The pages
        // have no count here: one pointer is read for each page element.
        const std::uint64_t lingue = c(4), pagine = c(4), allarmi = c(4);
        R("        DC.L    lang_list    ;(0x" + comune::Esadecimale(lingue, 8) + ")");
        R("        DC.L    page_list    ;(0x" + comune::Esadecimale(pagine, 8) + ")");
        R("        DC.L    all_list     ;(0x" + comune::Esadecimale(allarmi, 8) + ")");
        R("    ");
        R("        PUBLIC   page_list");
        R("page_list");
        for (size_t i = 0; i < pagine_.size(); ++i) R("        DC.L    page_" + Nnn(long(i)) + "     ;(0x" + comune::Esadecimale(c(4), 8) + ")");
        R("    ");
        R("        PUBLIC   all_list");
        R("all_list");
        // The alarm table runs up to the language table (one entry even without alarms).
        const std::uint64_t inizio = e.indirizzo + c.pos;
        // The number of alarm entries is worked out from the addresses. With the record at 0x1000
        // and two pages the cursor is at 20, so the alarm table starts at 0x1014; a language table
        // at 0x1020 then leaves room for (0x1020 - 0x1014) / 4 = 3 entries.
        const std::uint64_t voci = lingue > inizio ? (lingue - inizio) / 4 : 1;
        // An entry whose alarm has no record in this file (none at all, or a display without an
        // alarm section) points past the stream: a label there would be left undefined.
        const size_t scritti = testo_ ? allarmi_.size() : grafico_ ? allarmiGrafici_.size() : 0;
        // The second condition ends the loop with the bytes of the record, so a language address
        // far too high can't fill the source with made-up entries.
        for (std::uint64_t i = 0; i < voci && c.pos < e.byte.size(); ++i) {
            const std::string voce = comune::Esadecimale(c(4), 8);
            if (i < scritti) R("        DC.L    all_" + Nnn(long(i)) + "      ;(0x" + voce + ")");
            else R("        DC.L    0x" + voce);
        }
        R("    ");
        R("        PUBLIC   lang_list");
        R("lang_list");
        for (int l = 1; l <= lingue_; ++l) {
            // The names come from the project and take exactly 16 bytes each: longer ones are cut,
            // shorter ones filled with spaces, so "ENGLISH" gets nine. The fixed width lets an
            // entry be found by its index.
            std::string nome = p_.Lingue[size_t(l)].Nome.substr(0, 16);
            nome.resize(16, ' ');
            R("        DC.B    " + Virgolette(nome));
        }
        R("");
    }

    // Writes one key table of a page, for the pressed or the released keys. The cursor must stand
    // on the first mask.
    void TabellaTasti(Cursore c) {
        // Two bit masks, one bit per key that has a macro. There is no count in the record: the
        // number of entries is the number of bits set, so masks of 0x0005 and 0x00000001 are
        // followed by 2 + 1 = 3 entries.
        const std::uint64_t sistema = c(2), funzione = c(4);
        R("        DC.W    0x" + comune::Esadecimale(sistema, 4));
        R("        DC.L    0x" + comune::Esadecimale(funzione, 8));
        // System keys first, then function keys, each by rising bit: the order of the image.
        const int n = std::popcount(sistema) + std::popcount(funzione);
        for (int k = 0; k < n; ++k) {
            // An entry is seven bytes: three single ones and two words. They are read into
            // variables in this order before being written.
            const std::uint64_t macro = c(1), com = c(1), plc = c(1), par1 = c(2), par2 = c(2);
            R("        DC.B    0x" + comune::Esadecimale(macro, 2));
            R("        DC.B    0x" + comune::Esadecimale(com, 2) + ",0x" + comune::Esadecimale(plc, 2));
            R("        DC.W    0x" + comune::Esadecimale(par1, 4));
            R("        DC.W    0x" + comune::Esadecimale(par2, 4));
            R("");
        }
    }

    // Pointers to the text tables of each language, then the tables; `pos` is where the pointers lie.
    void TestiGrafici(const ElementoCompilato& e, size_t pos, const std::string& etichetta, const progetto::Pagina* pg) {
        // The text objects of the page in their order. The records in the image carry no names, so
        // the j-th record is matched with the j-th entry here; other kinds of object must be left
        // out or the names would shift.
        std::vector<const progetto::FunzioneGrafica*> testi;
        if (pg)
            for (size_t m = 1; m < pg->FunzioniGrafiche.size(); ++m)
                if (pg->FunzioniGrafiche[m].Tipo == "TEXT") testi.push_back(&pg->FunzioniGrafiche[m]);
        // This cursor walks the language pointers, while a second one further down reads each
        // table, because the tables lie elsewhere in the record.
        Cursore c{e.byte, pos};
        std::vector<std::uint64_t> tabelle;
        // The labels count languages from 0 here, unlike those of the touch key texts, which count
        // from 1. All pointers are read and written before the first table.
        for (int l = 0; l < lingue_; ++l) {
            tabelle.push_back(c(4));
            R("        DC.L    " + etichetta + "_" + std::to_string(l) + "    ;(0x" + comune::Esadecimale(tabelle.back(), 8) + ")");
        }
        R("");
        for (int l = 0; l < lingue_; ++l) {
            const std::string nome = etichetta + "_" + std::to_string(l);
            R("        PUBLIC   " + nome);
            R(nome);
            Cursore t{e.byte, size_t(tabelle[size_t(l)] - e.indirizzo)};
            const std::uint64_t n = t(1);
            R("        DC.B    " + Dec(n));
            for (std::uint64_t j = 0; j < n; ++j) {
                // Four single bytes in front of the text. They are read even where a name is
                // written instead of the number, since the cursor must pass over them to reach the
                // text.
                const std::uint64_t colonna = t(1), riga = t(1), dimensione = t(1), modo = t(1);
                const std::string scritta = Virgolette(t.Testo());
                const progetto::FunzioneGrafica* o = j < testi.size() ? testi[j] : nullptr;
                // The size by the name the page holds; the mode by the name whose value the image holds.
                // A size that is no single name ("D11,1", "D11;") would move or hide the fields after
                // it: the byte the image holds stands in its place.
                const bool nome = o && !o->Attr3.empty() && comune::OperandoSingolo(o->Attr3);
                const std::string nomeDimensione = nome ? o->Attr3.str() : Dec(dimensione);
                // The project's DEL is written as REVE and any other mode as DRAW. Without a
                // matching object the number in the image is written.
                const std::string nomeModo = o ? (o->Modo == "DEL" ? "REVE" : "DRAW") : Dec(modo);
                // The closing 0 is the terminator that `Testo` read and dropped. For an empty text
                // the operand before it is left out as well, so the line reads like 3,5,D11,DRAW,0
                // with no double comma.
                R("        DC.B    " + Dec(colonna) + "," + Dec(riga) + "," + nomeDimensione + "," + nomeModo +
                  (scritta.empty() ? "" : "," + scritta) + ",0");
            }
            R("");
        }
    }

    // Prefers the name of the constant; when the lookup gives an empty string, the number read
    // from the image is written, so the line has an operand in either case.
    static std::string Codice(const std::string& nome, std::uint64_t valore) {
        const std::string c = comune::CostanteVestrel(nome, 2);
        return c.empty() ? Dec(valore) : c;
    }

    // Writes the drawing table of a page or of an alarm. The kind that decides how long a record
    // is comes from the project's objects, not from the type byte, so the objects must stand in
    // the same order as the records.
    void Funzioni(Cursore c, const std::string& etichetta, const progetto::Pagina* pg) {
        R("        PUBLIC   " + etichetta);
        R(etichetta);
        const std::uint64_t n = c(2);
        R("        DC.W    " + Dec(n));
        std::uint64_t scritte = 0;
        // The objects count from 1. `scritte` counts just the drawing kinds and stops the loop at
        // the number the image gives, so objects beyond it read nothing.
        for (size_t m = 1; pg && m < pg->FunzioniGrafiche.size() && scritte < n; ++m) {
            const auto& o = pg->FunzioniGrafiche[m];
            const std::string& k = o.Tipo;
            if (!Disegno(k)) continue;
            ++scritte;
            const std::uint64_t tipo = c(1), modo = c(1);
            const std::string codici = "        DC.B    " + Codice(k, tipo) + "," + Codice(o.Modo, modo);
            // The length of a record depends on its kind. A circle takes nine bytes: type, mode,
            // one more byte and three words. A pixel takes six, two bytes and two words, and the
            // other kinds ten, two bytes and four words.
            if (k == "CIRCLE") {
                const std::uint64_t settori = c(1);
                R(codici + ",0x" + comune::Esadecimale(settori, 1));
                const std::uint64_t x = c(2), y = c(2), r = c(2);
                R("        DC.W    " + Dec(x) + "," + Dec(y) + "," + Dec(r));
                continue;
            }
            R(codici);
            const std::uint64_t x = c(2), y = c(2);
            if (k == "PIXEL") {
                R("        DC.W    " + Dec(x) + "," + Dec(y));
            } else {
                const std::uint64_t a = c(2), a2 = c(2);
                R("        DC.W    " + Dec(x) + "," + Dec(y) + "," + Dec(a) + "," + Dec(a2));
            }
        }
        R("");
    }

    // Writes the table of pictures placed on a page or in an alarm window: a one-byte count, then
    // per picture a position and a pointer. An entry is six bytes with byte positions and eight
    // with word positions.
    void Oggetti(Cursore c, const std::string& etichetta) {
        R("        PUBLIC   " + etichetta);
        R(etichetta);
        const std::uint64_t n = c(1);
        R("        DC.B    " + Dec(n));
        const int w = LarghezzaPosizione();
        for (std::uint64_t i = 0; i < n; ++i) {
            const std::uint64_t x = c(w), y = c(w);
            R(DirettivaPosizione() + Dec(x) + "," + Dec(y));
            PuntatoreImmagine(c(4));
        }
    }

    void Pagina(size_t i) {
        const ElementoCompilato& e = *pagine_[i];
        // The label number is the place in the list, the one page_list uses, and not the page
        // number `e.numero`, which serves to find the page in the project.
        const std::string nnn = Nnn(long(i));
        const auto& pagine = p_.Lingue[1].Pagine;
        // Objects and their names are taken from the page of language 1, also for the texts of the
        // other languages. The pointer is null when the project has no page of that number, and
        // the helpers then fall back on what the bytes hold.
        const progetto::Pagina* pg = e.numero >= 1 && size_t(e.numero) < pagine.size() ? &pagine[size_t(e.numero)] : nullptr;
        R(";");
        R(";;;;;;;  page " + nnn + "  ;;;;;;;;;;;;;;;;;");
        R(";");
        R("");
        R("        PUBLIC   page_" + nnn);
        R("page_" + nnn + Commento(e.indirizzo));
        Cursore c{e.byte};
        R("        DC.W    0x" + comune::Esadecimale(c(2), 4));
        R("        DC.L    0x" + comune::Esadecimale(c(4), 8));
        const std::uint64_t testo = c(4);
        // A graphic page has three more pointers: drawings and pictures here, touch keys at the
        // end. The header is thus 22 bytes long on other displays and 34 on graphic ones, and
        // reading a pointer that isn't there would shift the ones that follow.
        const std::uint64_t funzioni = grafico_ ? c(4) : 0, oggetti = grafico_ ? c(4) : 0;
        const std::uint64_t variabili = c(4), premuti = c(4), rilasciati = c(4);
        const std::uint64_t tasti = grafico_ ? c(4) : 0;
        // Turns an absolute address into an offset in this record: with the page at 0x2000, 0x2016
        // gives 22. An address below the page would wrap round in the unsigned subtraction, so it
        // gives the end of the record instead, where the cursor reads zeros and a table has the
        // count 0.
        auto posizione = [&e](std::uint64_t ptr) { return ptr >= e.indirizzo ? size_t(ptr - e.indirizzo) : e.byte.size(); };
        R("        DC.L    text_" + nnn + "    ;(0x" + comune::Esadecimale(testo, 8) + ")");
        if (grafico_) {
            R("        DC.L    funz_" + nnn + "    ;(0x" + comune::Esadecimale(funzioni, 8) + ")");
            R("        DC.L    obj_" + nnn + "     ;(0x" + comune::Esadecimale(oggetti, 8) + ")");
        }
        R("        DC.L    vars_" + nnn + "    ;(0x" + comune::Esadecimale(variabili, 8) + ")");
        R("        DC.L    keyp_" + nnn + "    ;(0x" + comune::Esadecimale(premuti, 8) + ")");
        R("        DC.L    keyr_" + nnn + "    ;(0x" + comune::Esadecimale(rilasciati, 8) + ")");
        if (grafico_) R("        DC.L    keys_" + nnn + "    ;(0x" + comune::Esadecimale(tasti, 8) + ")");
        R("");
        R("        PUBLIC   text_" + nnn);
        R("text_" + nnn);
        if (testo_) {
            // The text has no length of its own: it runs from its address up to the variable
            // table. Both ends are held within the record, and the end is never below the start,
            // so the length can't wrap to a huge number.
            const size_t da = std::min(posizione(testo), e.byte.size());
            const size_t a = std::max(da, std::min(posizione(variabili), e.byte.size()));
            // The check is needed because `Righe` takes a width of 0 as "all in one row", which is
            // not wanted for a screen of text.
            if (cols_ > 0) Righe(e.byte.data() + da, a - da, cols_);
        } else if (grafico_) {
            TestiGrafici(e, posizione(testo), "text_" + nnn, pg);
            Funzioni(Cursore{e.byte, posizione(funzioni)}, "funz_" + nnn, pg);
            Oggetti(Cursore{e.byte, posizione(oggetti)}, "obj_" + nnn);
        }
        R("");
        R("        PUBLIC   vars_" + nnn);
        R("vars_" + nnn);
        Cursore v{e.byte, posizione(variabili)};
        const std::uint64_t n = v(1);
        R("        DC.B    " + Dec(n));
        // Words are used just on a graphic display with colours; a text display gives positions in
        // single bytes even if it is marked as having colours. The directive two lines down
        // follows this width.
        const int w = grafico_ ? LarghezzaPosizione() : 1;
        for (std::uint64_t k = 0; k < n; ++k) {
            const std::uint64_t x = v(w), y = v(w);
            R((w == 2 ? "        DC.W    " : "        DC.B    ") + Dec(x) + "," + Dec(y));
            const std::uint64_t ptr = v(4);
            const int h = Trova(variabili_, ptr);
            // An address at which no variable starts is written as a number, and the loop goes on
            // with the next entry. The pointer has been read by then, so the cursor is already in
            // place.
            if (h < 0) {
                R("        DC.L    0x" + comune::Esadecimale(ptr, 8));
                continue;
            }
            R("        DC.L    var_" + Nnn(h) + Commento(variabili_[size_t(h)]->indirizzo));
        }
        R("");
        R("        PUBLIC   keyp_" + nnn);
        R("keyp_" + nnn);
        TabellaTasti(Cursore{e.byte, posizione(premuti)});
        R("");
        R("        PUBLIC   keyr_" + nnn);
        R("keyr_" + nnn);
        TabellaTasti(Cursore{e.byte, posizione(rilasciati)});
        // The touch keys come last and on graphic displays only, as other pages have no pointer to
        // them in their header.
        if (grafico_) Touch(e, nnn, posizione(tasti));
    }

    // Writes the touch keys of a page: a count and a list of pointers, then the record of each key
    // with its face texts, if it has them. The labels nest the same way, from key_ with the page
    // and key number to _P for the list of languages and _P_1 for the texts of the first.
    void Touch(const ElementoCompilato& e, const std::string& nnn, size_t pos) {
        R("");
        R("        PUBLIC   keys_" + nnn);
        R("keys_" + nnn);
        Cursore c{e.byte, pos};
        const std::uint64_t n = c(1);
        R("        DC.B    " + Dec(n));
        // The addresses of the key records, kept because the whole pointer list is written before
        // the first record is opened.
        std::vector<std::uint64_t> voci;
        for (std::uint64_t k = 1; k <= n; ++k) {
            voci.push_back(c(4));
            R("        DC.L    key_" + nnn + "_" + Dec(k) + "    ;(" + comune::Esadecimale(voci.back(), 8) + ")");
        }
        const int w = LarghezzaPosizione();
        for (std::uint64_t k = 1; k <= n; ++k) {
            const std::string nome = "key_" + nnn + "_" + Dec(k);
            const std::uint64_t inizio = voci[size_t(k - 1)];
            Cursore t{e.byte, inizio >= e.indirizzo ? size_t(inizio - e.indirizzo) : e.byte.size()};
            R("");
            R("        PUBLIC   " + nome);
            R(nome);
            R("        DC.B    " + Dec(t(1)));
            R("        DC.B    0x" + comune::Esadecimale(t(1), 2));
            for (int f = 0; f < 4; ++f) R(DirettivaPosizione() + Dec(t(w)));
            const std::uint64_t faccia = t(4);
            // Two macros of seven bytes each, three single bytes and two words. They are read
            // ahead of the line for the face pointer, since the position reached after them is
            // what tells a text key from a picture key.
            std::uint64_t macro[2][5];
            for (auto& mm : macro) {
                mm[0] = t(1);
                mm[1] = t(1);
                mm[2] = t(1);
                mm[3] = t(2);
                mm[4] = t(2);
            }
            // A text key's face texts follow its macros; a picture key points at its image.
            const bool scritte = faccia == e.indirizzo + t.pos;
            // With word positions the fixed part of a key is 28 bytes: 2 + 4 * 2 + 4 + 14. A key
            // at 0x3000 is therefore a text key when its face address is 0x301C, and any other
            // address is written as a number.
            R(scritte ? "        DC.L    " + nome + "_P" : "        DC.L    0x" + comune::Esadecimale(faccia, 8));
            // Written after the face pointer, as in the bytes, although they had to be read before
            // it.
            for (const auto& mm : macro) {
                R("        DC.B    0x" + comune::Esadecimale(mm[0], 2));
                R("        DC.B    0x" + comune::Esadecimale(mm[1], 2) + ",0x" + comune::Esadecimale(mm[2], 2));
                R("        DC.W    0x" + comune::Esadecimale(mm[3], 4));
                R("        DC.W    0x" + comune::Esadecimale(mm[4], 4));
            }
            R("");
            // A picture key ends here, and so does any key when the project has no languages, as
            // there would be no texts to list.
            if (!scritte || lingue_ < 1) continue;
            R("        PUBLIC   " + nome + "_P");
            R(nome + "_P");
            std::vector<std::uint64_t> lingue;
            // The cursor still stands right behind the macros, where the list of language pointers
            // begins. All of them are read before the texts are opened with a cursor of their own.
            for (int l = 1; l <= lingue_; ++l) {
                lingue.push_back(t(4));
                R("        DC.L    " + nome + "_P_" + std::to_string(l) + "    ;(" + comune::Esadecimale(lingue.back(), 8) + ")");
            }
            R("");
            for (int l = 1; l <= lingue_; ++l) {
                const std::string etichetta = nome + "_P_" + std::to_string(l);
                R("        PUBLIC   " + etichetta);
                R(etichetta);
                const std::uint64_t a = lingue[size_t(l - 1)];
                Cursore f{e.byte, a >= e.indirizzo ? size_t(a - e.indirizzo) : e.byte.size()};
                const std::uint64_t cnt = f(1);
                R("        DC.B    " + Dec(cnt));
                // The same record as in `TestiGrafici`, but here size and mode are written as the
                // hexadecimal bytes of the image, with no names looked up in the project.
                for (std::uint64_t j = 0; j < cnt; ++j) {
                    const std::uint64_t x = f(1), y = f(1), dim = f(1), modo = f(1);
                    const std::string s = Virgolette(f.Testo());
                    R("        DC.B    " + Dec(x) + "," + Dec(y) + ",0x" + comune::Esadecimale(dim, 2) + ",0x" + comune::Esadecimale(modo, 2) +
                      (s.empty() ? "" : "," + s) + ",0");
                }
                R("");
            }
        }
    }

    // Writes the record of each variable, in list order, so that the number in var_ is the one
    // `Pagina` finds with `Trova`. The bytes are read the same way for all types; the type from
    // the variable list just decides how the data pointer and the index are written.
    void Variabili() {
        R("");
        R(";");
        R(";;;;;;;  variables definitions  ;;;;;;;;;;;;;;;;;");
        R(";");
        // Running numbers for the s_ and bs_ labels, one step per variable whose table was found.
        // `Tabelle` numbers its labels by position, so the two agree as long as the tables stand
        // in the order of their variables.
        long stringhe = 0, bitStringhe = 0;
        for (size_t h = 0; h < variabili_.size(); ++h) {
            const ElementoCompilato& e = *variabili_[h];
            const std::string nnn = Nnn(long(h));
            const std::string& tipo = Definizione(e.numero).tipoVar;
            R("        PUBLIC   var_" + nnn);
            R("var_" + nnn + Commento(e.indirizzo));
            Cursore c{e.byte};
            R("        DC.W    " + Dec(c(2)));
            for (int k = 0; k < 4; ++k) R("        DC.B    0x" + comune::Esadecimale(c(1), 2));
            R("        DC.W    0x" + comune::Esadecimale(c(2), 4));
            for (int k = 0; k < 6; ++k) R("        DC.L    " + Dec(c(4)));
            // Read before the branches, so that whichever form is chosen the cursor stands at the
            // same place for the byte after it.
            const std::uint64_t dati = c(4), indice = c(2);
            const bool grafico = progetto::TipoGrafico(tipo);
            // Writes the pointer to a text table and the index word. When no table starts at the
            // address, the number is written and the running count stays where it is.
            auto tabella = [&](const std::vector<const ElementoCompilato*>& v, const char* prefisso, long& n) {
                const int k = Trova(v, dati);
                if (k < 0) R("        DC.L    0x" + comune::Esadecimale(dati, 8));
                else R("        DC.L    " + std::string(prefisso) + Nnn(n++) + Commento(v[size_t(k)]->indirizzo));
                R("        DC.W    " + Dec(indice));
            };
            if (tipo == "STR" || tipo == "TACHI") {
                tabella(stringhe_, "s_", stringhe);
            } else if (tipo == "BIT_STR") {
                tabella(bitStringhe_, "bs_", bitStringhe);
            } else if (tipo == "OBJ" || tipo == "BIT_OBJ") {
                // The label is defined further down, in front of the picture pointers that follow
                // the fixed part of this same record.
                R("        DC.L    varObj_" + nnn + "    ;(0x" + comune::Esadecimale(dati, 8) + ")");
                R("        DC.W    " + Dec(indice));
            } else if (grafico) {
                R("        DC.L    " + Dec(dati));
                R("        DC.W    0x" + comune::Esadecimale(indice, 4));
            } else {
                R("        DC.L    0x" + comune::Esadecimale(dati, 8));
                R("        DC.W    " + Dec(indice));
            }
            R("        DC.B    " + Dec(c(1)));
            R("");
            // The fixed part is 39 bytes, so a record needs at least 43 to hold one picture
            // pointer; shorter ones have no varObj_ block. The pointers have no count: they are
            // read while four bytes are left.
            if (c.pos + 4 > e.byte.size()) continue;
            R("        PUBLIC   varObj_" + nnn);
            R("varObj_" + nnn);
            while (c.pos + 4 <= e.byte.size()) PuntatoreImmagine(c(4));
            R("");
        }
    }

    // Serves both the string and the bit string tables, which differ in heading and label prefix
    // alone.
    void Tabelle(const std::vector<const ElementoCompilato*>& v, const char* titolo, const std::string& prefisso) {
        R("");
        R(";");
        R(titolo);
        R(";");
        for (size_t i = 0; i < v.size(); ++i) {
            const ElementoCompilato& e = *v[i];
            const std::string nome = prefisso + Nnn(long(i));
            R("");
            R("        PUBLIC   " + nome);
            R(nome + Commento(e.indirizzo));
            // The width of a row is the text length of the variable the table belongs to, so a row
            // is one text: 30 bytes with a length of 10 give three rows. A length of 0 puts the
            // whole table in one row.
            Righe(e.byte.data(), e.byte.size(), Definizione(e.numero).cifreVar);
            R("");
        }
    }

    // Alarms of a text display are plain text, cut into rows as wide as the screen. The labels
    // match the first entries of all_list, which counts the same list.
    void AllarmiTesto() {
        R("");
        R(";");
        R(";;;;;;;  allarm definitions  ;;;;;;;;;;;;;;;;;");
        R(";");
        R("");
        for (size_t i = 0; i < allarmi_.size(); ++i) {
            const ElementoCompilato& e = *allarmi_[i];
            const std::string nnn = Nnn(long(i));
            R("        PUBLIC   all_" + nnn);
            R("all_" + nnn + Commento(e.indirizzo));
            if (cols_ > 0) Righe(e.byte.data(), e.byte.size(), cols_);
            R("");
        }
    }

    // An alarm of a graphic display is a small page: a window of four bytes and three pointers, 16
    // bytes in all, then texts, drawings and pictures, written by the same helpers as for pages
    // but under a_ labels.
    void AllarmiGrafici() {
        R("");
        // The alarm pages of language 1, which give the object kinds and names as the normal pages
        // do in `Pagina`.
        const auto& pagine = p_.Lingue[1].PagineAllarmi;
        for (size_t i = 0; i < allarmiGrafici_.size(); ++i) {
            const ElementoCompilato& e = *allarmiGrafici_[i];
            const progetto::Pagina* pg = e.numero >= 1 && size_t(e.numero) < pagine.size() ? &pagine[size_t(e.numero)] : nullptr;
            const std::string nnn = Nnn(long(i));
            R(";");
            R(";;;;;;;  allarm " + nnn + "  ;;;;;;;;;;;;;;;;;");
            R(";");
            R("");
            R("        PUBLIC   all_" + nnn);
            R("all_" + nnn + "    ;(0x" + comune::Esadecimale(e.indirizzo, 8) + ")");
            Cursore c{e.byte};
            std::string finestra;
            for (int k = 0; k < 4; ++k) {
                const std::string v = Dec(c(1));
                // The four window values are decimal with at least two digits: 5 is written as 05,
                // and 120 stays as it is.
                finestra += (k ? "," : "") + (v.size() < 2 ? "0" + v : v);
            }
            R("        DC.B    " + finestra);
            const std::uint64_t testi = c(4), funzioni = c(4), oggetti = c(4);
            R("        DC.L    a_txt_" + nnn + "    ;(0x" + comune::Esadecimale(testi, 8) + ")");
            R("        DC.L    a_fnz_" + nnn + "    ;(0x" + comune::Esadecimale(funzioni, 8) + ")");
            R("        DC.L    a_obj_" + nnn + "    ;(0x" + comune::Esadecimale(oggetti, 8) + ")");
            R("");
            // The same rule as in `Pagina`: an address below the alarm leads to the end of the
            // record, where the tables read as empty.
            auto posizione = [&e](std::uint64_t ptr) { return ptr >= e.indirizzo ? size_t(ptr - e.indirizzo) : e.byte.size(); };
            R("        PUBLIC   a_txt_" + nnn);
            R("a_txt_" + nnn);
            TestiGrafici(e, posizione(testi), "a_txt_" + nnn, pg);
            Funzioni(Cursore{e.byte, posizione(funzioni)}, "a_fnz_" + nnn, pg);
            Oggetti(Cursore{e.byte, posizione(oggetti)}, "a_obj_" + nnn);
        }
    }

    // Writes the pictures under the objS_ labels that `PuntatoreImmagine` refers to. A record is
    // width and height, in the size of a position field, followed by its data bytes.
    void Immagini() {
        if (immagini_.empty()) return;
        R("");
        R(";");
        R(";;;;;;;  obj definitions  ;;;;;;;;;;;;;;;;;");
        R(";");
        R("");
        const int w = LarghezzaPosizione();
        for (size_t i = 0; i < immagini_.size(); ++i) {
            const ElementoCompilato& e = *immagini_[i];
            const std::string nnn = Nnn(long(i));
            R("        PUBLIC   objS_" + nnn);
            R("objS_" + nnn + Commento(e.indirizzo));
            Cursore c{e.byte};
            const std::uint64_t larghezza = c(w), altezza = c(w);
            // Two hexadecimal digits per byte of the field: two on a display without colours, four
            // with them.
            R(DirettivaPosizione() + "0x" + comune::Esadecimale(larghezza, 2 * w) + ",0x" + comune::Esadecimale(altezza, 2 * w));
            // One line per row of the picture, a short last row filled out with zeros; a picture of no
            // width has no rows, and its bytes go sixteen to a line.
            const size_t q = larghezza > 0 ? size_t(larghezza) : 16;
            // Starts right behind width and height. A picture 10 wide with 25 data bytes gives
            // three lines of 10, the last one ending in five zeros.
            for (size_t da = c.pos; da < e.byte.size(); da += q) {
                std::string riga;
                for (size_t k = 0; k < q; ++k) {
                    // Stops at the last byte when the picture has no width, so no zeros are added
                    // there; with a width the row is filled to its end.
                    if (larghezza == 0 && da + k >= e.byte.size()) break;
                    riga += (k ? ",0x" : "0x") + comune::Esadecimale(da + k < e.byte.size() ? e.byte[da + k] : 0, 2);
                }
                R("        DC.B    " + riga);
            }
            R("");
        }
    }
};

}  // namespace

// Builds the text in memory and writes no file. `data` goes unchanged into the date line of the
// heading, so a caller that passes a fixed text gets the same output for the same model.
std::string TestoPageAsm(const progetto::ModelloProgetto& p, const ModelloCompilato& m, const catalogo::ConfigurazioneTerminale& t,
                         const std::string& data) {
    return Scrittore(p, m, t, data).Testo();
}

// Uses the local date of today as day, month and year, so the output of the same project differs
// from one day to the next in that line.
std::string TestoPageAsm(const progetto::ModelloProgetto& p, const ModelloCompilato& m, const catalogo::ConfigurazioneTerminale& t) {
    return TestoPageAsm(p, m, t, comune::DataOraLocale("%d.%m.%Y"));
}

// Writes pages.asm into the program folder from the document's compiled model. Returns true only
// when the file was written; a failed write is reported to the user here, so the caller need not
// show it again.
bool CreaPageAsm(const progetto::DocumentoProgetto& documento) {
    const ModelloCompilato& m = CompilatoDi(documento);
    const std::filesystem::path file = platform::ProgramFolder() / "pages.asm";
    // Without a compiled image there is nothing to mirror (a refused compile has said why); an
    // older file stays as it was.
    if (!m.riuscito) return false;
    // The whole text is ready before the file is touched.
    const std::string testo = TestoPageAsm(documento.Modello(), m, documento.Terminale().ConfigurazioneTerminale);
    std::string errore;
    // On failure `errore` carries the reason, which is shown under the file name in the message.
    if (!comune::ScriviFile(file, testo, &errore)) {
        platform::MsgBox(std::string(comune::TestoLingua(115)) + " " + file.string() + "\n" + errore, platform::Stile::Critical,
                         std::string(comune::TestoLingua(203)));
        return false;
    }
    return true;
}

}  // namespace parvela::compile
