// Variable lists and variable records of the GNU-dialect page source.
#include "compile/asm/PagineGnuVariabili.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <tuple>

#include "common/Codifica.h"
#include "common/MessaggioRisorsa.h"
#include "common/OffsetLingua.h"
#include "common/TabellaCostanti.h"
#include "common/Testo.h"
#include "platform/MessageSink.h"
#include "project/Tavolozza.h"
#include "project/TipiGrafici.h"

namespace parvela::compile::gnu {

namespace {

using progetto::Variabile;

// The group steers Record: it selects what fills the slot after y_0, whether Grafico or Altri
// writes the rest, and which size and index fields appear there.
enum class Gruppo { Grafico, Strumento, Stringa, BitStringa, Oggetti, Semplice };

// The graph test comes first, so it wins for a type that the instrument test would also accept. A
// type that no test recognises is handled as Semplice.
Gruppo GruppoDi(const std::string& tipo) {
    if (progetto::TipoGrafico(tipo)) return Gruppo::Grafico;
    if (progetto::TipoStrumento(tipo)) return Gruppo::Strumento;
    if (tipo == "STR") return Gruppo::Stringa;
    if (tipo == "BIT_STR") return Gruppo::BitStringa;
    if (tipo == "OBJ" || tipo == "BIT_OBJ") return Gruppo::Oggetti;
    return Gruppo::Semplice;
}

// A text field that names a firmware constant or holds a number: as stored, never empty.
std::string Campo(const std::string& testo) { return testo.empty() ? "0" : testo; }

// The cell variable that a page object of kind VAR shows.
const Variabile* VariabileOggetto(const progetto::Pagina& pagina, const progetto::FunzioneGrafica& f) {
    // Map holds the cell number as text. Text that is no number reads as 0 and is refused with the
    // other values below 1, since cells count from 1; VoceGrafica accepts the null result.
    const long cella = std::strtol(f.Map.c_str(), nullptr, 10);
    if (cella < 1 || static_cast<size_t>(cella) >= pagina.Celle.size()) return nullptr;
    return &*pagina.Celle[size_t(cella)].Var;
}

// The project counts languages and pages from 1 and the compiled model counts pages from 0, so
// compiled page 0 is Pagine[1] of language 1.
const progetto::Pagina* PaginaProgetto(const Scrittore& s, int pagina) {
    if (s.p.Lingue.size() < 2) return nullptr;
    const auto& pagine = s.p.Lingue[1].Pagine;
    return size_t(pagina) + 1 < pagine.size() ? &pagine[size_t(pagina) + 1] : nullptr;
}

// Writes the part of a list entry that precedes its var_ pointer, in one of three layouts: bare
// position bytes, the ARM words, or the colour layout. The caller passes a null f only for the
// first layout, which returns before f is used.
void VoceGrafica(Scrittore& s, const VoceVariabilePagina& voce, const progetto::FunzioneGrafica* f,
                 const Variabile* c) {
    const std::string x = Dec(ValoreHex(voce.X)), y = Dec(ValoreHex(voce.Y));
    if (!s.arm && !s.colori) {
        s.Riga("       .byte   " + x + "," + y);
        return;
    }
    static const progetto::FunzioneGrafica kNessuna;
    static const Variabile kNessunaVariabile;
    if (!c) c = &kNessunaVariabile;
    const progetto::FunzioneGrafica& o = f ? *f : kNessuna;
    // A blank colour is colour 0, as the project reader gives it.
    const std::string fore = progetto::IndiceTavolozzaTesto(o.ForeColor), back = progetto::IndiceTavolozzaTesto(o.BackColor),
                      third = progetto::IndiceTavolozzaTesto(o.ThirdColor), fourth = progetto::IndiceTavolozzaTesto(o.FourthColor);
    char a[8];
    // The font takes the low six bits, 64 marks dynamic colour and 128 blinking. Font 5 with
    // dynamic colour gives 69, written 45; with blinking as well it gives 197, written C5. The
    // caller checks the font against 63 so that it cannot spill into the flags.
    std::snprintf(a, sizeof a, "%02X", (o.Font + (c->DinamicColor == 1 ? 64 : 0) + (c->BlinkVariable == 1 ? 128 : 0)) & 0xFF);
    if (s.arm) {
        s.Riga("       .word   " + PosizioneArm(s, x, y));
        // Mode 2 gives only the display flags; the logic flags of the same variable go into its
        // record through mode 1. Other terminals get both sets in the single attribute word of the
        // record.
        s.Riga("       .word   " + AttributiVariabileAsm(s, 2, voce.IndiceVariabile) + "      ; Display Attribute");
        s.Riga("       .byte   " + Campo(o.Attr3) + ",0x" + a + "    ; x, y cursor position");
        if (s.colori) {
            s.Riga("       .word   0x00" + fore + ",0x00" + back);
            s.Riga("       .word   0x00" + third + ",0x00" + fourth);
        } else {
            // Without colours the same four words are still written, with fixed constants, so the
            // entry keeps its length.
            s.Riga("       .word   NORMAL,BLACK");
            s.Riga("       .word   NORMAL,0x0000       ; Box & Aux Colors");
        }
        return;
    }
    s.Riga("       .word   " + x + "," + y);
    // Both forms are five bytes long. These graph types put the fore and fourth colours where the
    // others hold Attr3 and the font byte.
    if (c->tipoVar == "GRAPH" || c->tipoVar == "GRAPH_XY" || c->tipoVar == "GRAPH_GAUSS")
        s.Riga("       .byte   0x" + fore + ",0x" + fourth + ",0x" + fore + ",0x" + back + ",0x" + third);
    else
        s.Riga("       .byte   " + Campo(o.Attr3) + ",0x" + a + ",0x" + fore + ",0x" + back + ",0x" + third);
}

// The record writer of one variable of one page.
class Record {
public:
    // Index i must be valid in both VariabiliUsate and Variabili, because references are bound to
    // both here; ScriviRecordVariabili checks this first. Index k only numbers the labels. gruppo_
    // is computed from v_, so it must stay declared after it.
    Record(Scrittore& s, int pagina, int k, int i)
        : s_(s), v_(s.m.VariabiliUsate[size_t(i)]), c_(s.m.Variabili[size_t(i)]), pagina_(pagina), k_(k), i_(i),
          nnn_(Nnn(pagina)), gruppo_(GruppoDi(v_.tipoVar)) {}

    // Writes the head shared by all groups, then one slot that depends on the group, then the rest
    // through Grafico or Altri. A refused value does not stop the writing: it marks the output as
    // failed and the record goes on.
    void Scrivi() {
        // The words the record writes as they stand, where it writes them.
        const bool dimensione = !s_.arm && !s_.displayTesto && gruppo_ != Gruppo::Grafico && gruppo_ != Gruppo::Strumento;
        // The flag in each tuple repeats the condition under which that word is really written, so
        // a bad word in a field this terminal ignores raises no error. Blank text passes, since a
        // default takes its place. A new line that writes one of these fields as it stands must be
        // reflected here.
        for (const auto& [campo, testo, scritto] : {std::tuple{"tipoVar", &v_.tipoVar, true}, std::tuple{"dimVar", &v_.dimVar, true},
                                                    std::tuple{"valCom", &v_.valCom, s_.arm && gruppo_ != Gruppo::Grafico},
                                                    std::tuple{"varDim", &v_.varDim, dimensione}})
            if (scritto && !testo->empty() && !comune::OperandoSingolo(*testo))
                RifiutaValore(s_, pagina_, i_, campo, *testo, kMsgOperandoNonSingolo);
            else if (scritto)
                NotaNome(s_, *testo, DoveVariabile(s_, pagina_, i_, campo));
        // The .long lines of the page's variable list refer to this name, so its form must stay
        // the same in both places.
        const std::string etichetta = "var_" + nnn_ + "_" + Dec(k_);
        s_.Riga("       .global   " + etichetta);
        s_.Riga(etichetta + ":      ;(0x" + c_.Indirizzo + ")");
        s_.Riga("       .word    " + Dec(ValoreHex(c_.IdVar)) + "      ; Var Address");
        if (s_.arm)
            s_.Riga("       .word    " + AttributiVariabileAsm(s_, 1, i_) + "      ; Logic Attribute");
        else
            s_.Riga("       .word    " + AttributiVariabileAsm(s_, 0, i_) + "      ; Attribute");
        s_.Riga("       .long    " + Intero("minimo", v_.minimo) + "      ; Minimum Value (or Min Address)");
        s_.Riga("       .long    " + Intero("massimo", v_.massimo) + "      ; Maximum Value (or Max Address)");
        s_.Riga("       .long    " + Doppio("sMinENG", v_.sMinENG) + "      ; k_n");
        s_.Riga("       .long    " + Doppio("sMaxENG", v_.sMaxENG) + "      ; k_d");
        s_.Riga("       .long    " + Doppio("tMinENG", v_.tMinENG) + "      ; y_0");
        // Table labels count from 0 and variables from 1, so variable 5 points at table 4. Altri
        // builds the pointer of a TACHI in the same way.
        const std::string iii = Nnn(i_ - 1);
        // Each case fills the same long, either with the number y_1 or with the address of a
        // table. BitStringa adds its index mask as a further word, and the object label follows
        // the record number k_ instead of the variable index.
        switch (gruppo_) {
            case Gruppo::Grafico:
            case Gruppo::Strumento:
                s_.Riga("       .long    " + Doppio("MaxBitScale", v_.MaxBitScale) + "      ; y_1");
                break;
            case Gruppo::Semplice:
                s_.Riga("       .long    " + Doppio("tMaxENG", v_.tMaxENG) + "      ; y_1");
                break;
            case Gruppo::Stringa:
                s_.Riga("       .long    s_" + nnn_ + "_" + iii + "      ; string or array pointer");
                break;
            case Gruppo::BitStringa:
                s_.Riga("       .long    bs_" + nnn_ + "_" + iii + "      ; string or array pointer");
                s_.Riga("       .word    " + Dec(ValoreHex(c_.MascheraIndice)));
                break;
            case Gruppo::Oggetti:
                s_.Riga("       .long    vObj_" + nnn_ + "_" + Nnn(k_) + "      ;(0x" + c_.PuntatoreOggetti + ")");
                break;
        }
        if (gruppo_ == Gruppo::Grafico)
            Grafico();
        else
            Altri();
    }

private:
    // Returns an operand for the assembler in each case: the accepted text, also passed to
    // NotaNome with its place, or 0 after a refusal, so that the line stays well formed.
    std::string Intero(const char* campo, const std::string& testo) {
        if (auto r = OperandoIntero(testo)) {
            NotaNome(s_, *r, DoveVariabile(s_, pagina_, i_, campo));
            return *r;
        }
        // A number written with a fraction ("2.5", or "2,5" with the decimal comma) is told apart
        // from text that is no number at all ("1-2", "1,2,3").
        std::string decimale = comune::TrimSpazi(testo);
        // This copy only selects the message: "2,5" becomes 2.5 and is reported as not whole,
        // while "1,2,3" is still no number and gets the other message. The refused text is shown
        // as it was typed.
        std::replace(decimale.begin(), decimale.end(), ',', '.');
        const bool numero = comune::NumeroDecimale(decimale).has_value();
        RifiutaValore(s_, pagina_, i_, campo, testo, numero ? kMsgValoreNonIntero : kMsgCampoNonIntero);
        return "0";
    }
    // Accepts whole values only, so 2.5 is refused and 0 written. Seventeen significant digits are
    // enough to show the stored double exactly, which makes clear why a value that looks whole was
    // refused.
    std::string Doppio(const char* campo, double valore) {
        if (auto r = OperandoDouble(valore)) return *r;
        RifiutaValore(s_, pagina_, i_, campo, comune::TestoGenerale(valore, 17));
        return "0";
    }

    // A whole number in a word of the record: past 16 bits the assembler would cut it with a warning
    // only, where the page image keeps it whole.
    std::string Parola(const char* campo, double valore) {
        const auto r = OperandoDouble(valore);
        // The range joins the signed and the unsigned reading of a 16-bit word: -1 and 65535 both
        // pass. 70000 is whole but too large and gets the word message, while 2.5 gets the one for
        // fractions.
        if (r && valore >= -32768 && valore <= 65535) return *r;
        RifiutaValore(s_, pagina_, i_, campo, comune::TestoGenerale(valore, 17), r ? kMsgFuoriParola : kMsgValoreNonIntero);
        return "0";
    }

    // A size in pixels in a byte of the record, which the assembler would cut with a warning only.
    std::string Byte(const char* campo, std::int64_t valore) {
        if (valore >= 0 && valore <= 0xFF) return Dec(valore);
        RifiutaValore(s_, pagina_, i_, campo, Dec(valore), kMsgFuoriByte);
        return "0";
    }

    // A graph's size in character cells, from its size in pixels: an ARM terminal reads the cells
    // times the cell size back as pixels in a word, another one the cells in a byte. Beyond that
    // the assembler would cut the size with a warning only.
    void Dimensione(const char* campo, double pixel, const std::string& testo, int cella, const char* simbolo,
                    const char* asse) {
        const std::string coda = std::string("    ; Graph : ") + asse + " Dimension";
        if (s_.arm) {
            // The pixels are made whole first and then divided, dropping the rest: 100 pixels in
            // cells of 8 give 12, written 12*X_CHAR. A cell size of 0 gives 0 instead of a
            // division by zero.
            std::int64_t q = cella > 0 ? comune::AInt64(pixel) / cella : 0;
            // The limit applies to the product because the assembler multiplies the cells back
            // into pixels before storing the word.
            if (q < 0 || q * cella > 0xFFFF) {
                RifiutaValore(s_, pagina_, i_, campo, testo, kMsgFuoriParola);
                q = 0;
            }
            s_.Riga("       .word    " + Dec(q) + "*" + simbolo + coda);
            return;
        }
        std::int64_t celle = cella > 0 ? comune::AInt64(pixel / cella) : 0;
        // The limit here is on cells, not pixels: with cells of 8, 2040 pixels are 255 cells and
        // fit, while 2048 are 256 and are refused.
        if (celle < 0 || celle > 0xFF) {
            RifiutaValore(s_, pagina_, i_, campo, testo, kMsgFuoriByte);
            celle = 0;
        }
        s_.Riga("       .byte    0x" + comune::Esadecimale(celle, 2) + coda);
    }

    void Grafico() {
        s_.Riga("       .word    " + Dec(v_.index) + "    ; index");
        s_.Riga("       .byte    " + Byte("cifreVar", v_.cifreVar) + "    ; update time graphic");
        // The firmware reads the two decimal digits of the count the other way round, one per nibble.
        std::string n = Dec(v_.Num_Ref);
        // Only two decimal digits fit in the two nibbles, so 0 to 99 is accepted; anything else is
        // reported and written as 0.
        if (v_.Num_Ref < 0 || n.size() > 2) {
            RifiutaValore(s_, pagina_, i_, "nEleGrafico", n);
            n = "0";
        }
        // A count of 12 is written 0x21, with the tens in the low nibble. A single digit is not
        // swapped: 5 stays 0x5.
        if (n.size() == 2) std::swap(n[0], n[1]);
        s_.Riga("       .byte    0x" + n + "    ; num of references || num curve");
        // Form and type take two bytes either way: ARM gets them apart, other terminals get their
        // sum and then a 0.
        if (s_.arm) {
            s_.Riga("       .byte    " + Campo(v_.dimVar) + "    ; form");
            s_.Riga("       .byte    " + v_.tipoVar + "    ; dimensions");
        } else {
            s_.Riga("       .byte    " + Campo(v_.dimVar) + "+" + v_.tipoVar + "    ; form");
            s_.Riga("       .byte    0      ; dimensions");
        }
        s_.Riga("       .byte    " + Dec(v_.indPlc) + "    ; sub_index");
        s_.Riga("       .byte    0      ; Var External : per ora NON usato!");
        // In a graph, bitIndex holds the width in pixels as text and tMaxENG the height. This is
        // why the head writes MaxBitScale, not tMaxENG, as y_1 for this group.
        Dimensione("bitIndex", comune::Val(v_.bitIndex), v_.bitIndex, s_.larghezzaCella, "X_CHAR", "X");
        Dimensione("tMaxENG", v_.tMaxENG, comune::TestoGenerale(v_.tMaxENG, 17), s_.altezzaCella, "Y_CHAR", "Y");
        s_.Riga("       .byte    " + Intero("varDim", v_.varDim) + "    ; Graph : X Divisions");
        s_.Riga("       .byte    " + Dec(v_.Div_AsseY) + "    ; Graph : Y Divisions");
        s_.Riga("       .word    " + Parola("riferimento1", v_.Ref0) + "    ; Graph : Reference 1");
        s_.Riga("       .word    " + Parola("riferimento2", v_.Ref1) + "    ; Graph : Reference 2");
    }

    // Writes the rest of the record for the groups other than Grafico. The fields are read by
    // position, so a line added or left out in one branch shifts all that follows.
    void Altri() {
        const std::string& tipo = v_.tipoVar;
        if (gruppo_ == Gruppo::Strumento) {
            s_.Riga("       .word    " + Dec(v_.Num_Ref));
            // A dial's size as the compile reads it (a size name stays a name).
            s_.Riga("       .byte    " + Intero("varDim", v_.varDim));
            s_.Riga("       .byte    0x" + c_.DimY + "    ; Y Dimension");
        }
        if (tipo == "BIT_OBJ") {
            // The bit as the compile reads it for the image ("03" is bit 3, blank bit 0); the mask
            // word carries bits 0 to 15.
            const auto bit = comune::TrimSpazi(v_.bitIndex).empty() ? std::optional<std::int64_t>(0)
                                                                     : comune::InteroDecimale(v_.bitIndex);
            // The mask stays 0 when the bit is unreadable or out of range, and the word is still
            // written after the report. Bit 3 gives 8 and bit 15 gives 32768.
            std::int64_t maschera = 0;
            if (bit && *bit >= 0 && *bit <= 15)
                maschera = std::int64_t(1) << *bit;
            else
                RifiutaValore(s_, pagina_, i_, "bitIndex", v_.bitIndex, kMsgFuoriParola);
            s_.Riga("       .word    " + Dec(maschera));
        } else if (gruppo_ == Gruppo::Semplice || gruppo_ == Gruppo::Stringa || gruppo_ == Gruppo::Oggetti) {
            // BitStringa gets no word here, as its index mask was already written in the head.
            s_.Riga("       .word    " + Intero("indIndex", v_.indIndex));
        }
        if (gruppo_ == Gruppo::Oggetti) {
            if (s_.arm) {
                // ARM takes the size in pixels, so a DimX of 0A with cells 8 wide gives 80. The
                // byte limits this: 32 such cells make 256 and are refused. Other terminals take
                // the cell count itself.
                s_.Riga("       .byte    " + Byte("X Dimension", ValoreHex(c_.DimX) * s_.larghezzaCella) + "    ; X Dimension");
                s_.Riga("       .byte    " + Byte("Y Dimension", ValoreHex(c_.DimY) * s_.altezzaCella) + "    ; Y Dimension");
            } else {
                s_.Riga("       .byte    0x" + c_.DimX + "    ; X Dimension");
                s_.Riga("       .byte    0x" + c_.DimY + "    ; Y Dimension");
            }
        } else if (gruppo_ != Gruppo::Strumento) {
            s_.Riga("       .byte    " + Dec(v_.cifreVar) + "    ; displayed digits");
            s_.Riga("       .byte    " + Dec(v_.puntoVar) + "    ; displayed decimals");
        }
        // A text display knows the histogram under its horizontal name.
        std::string t = s_.displayTesto && tipo == "ISTO" ? "H_ISTO" : tipo;
        if (t == "TACHI") t = "TACHI_1";
        // The default keeps the sum below from starting with a bare plus when no dimension is
        // stored.
        const std::string base = v_.dimVar.empty() ? "WORD_WIDE" : v_.dimVar;
        if (!s_.arm)
            s_.Riga("       .byte    " + base + "+" + t + "    ; form");
        else if (tipo == "TACHI")
            s_.Riga("       .byte    " + base + "      ; form");
        else
            s_.Riga("       .byte    " + base + "    ; form");
        // One byte in all three branches: the type on ARM, where the form byte above leaves it
        // out; otherwise a 0 or the stored dimension.
        if (s_.arm)
            s_.Riga("       .byte    " + t);
        else if (s_.displayTesto || gruppo_ == Gruppo::Strumento)
            s_.Riga("       .byte    0      ; Dimension NORM");
        else
            s_.Riga("       .byte    " + Campo(v_.varDim));
        s_.Riga("       .byte    " + Dec(v_.nEleIndex));
        if (s_.arm) {
            // valCom goes out as text here, and only on ARM, which is the condition Scrivi uses
            // when it checks the field.
            s_.Riga("       .byte    " + Campo(v_.valCom) + "      ; External COM");
            s_.Riga("       .word    " + TrovaSottoIndiceVariabile(s_, i_) + "      ; External Var Num");
        } else {
            s_.Riga("       .byte    0      ; Var External : per ora NON usato!");
        }
        // Only graphic displays have the graph fields at the end of the record; a variable that is
        // no graph fills them with zeros.
        if (!s_.displayGrafico) return;
        // The widths match those of Dimensione, a word on ARM and a byte elsewhere, so that the
        // fields after them keep their place.
        const char* dim = s_.arm ? "       .word    0      ; Graph : " : "       .byte    0      ; Graph : ";
        s_.Riga(std::string(dim) + "X Dimension");
        s_.Riga(std::string(dim) + "Y Dimension");
        s_.Riga("       .byte    0      ; Graph : X Divisions");
        s_.Riga("       .byte    0      ; Graph : Y Divisions");
        // The pointer of a TACHI takes the room of the two reference words, one long for two
        // 16-bit words.
        if (tipo == "TACHI") {
            s_.Riga("       .long    s_" + nnn_ + "_" + Nnn(i_ - 1) + "      ; string or array pointer");
        } else {
            s_.Riga("       .word    0      ; Graph : Reference 1");
            s_.Riga("       .word    0      ; Graph : Reference 2");
        }
    }

    Scrittore& s_;
    const Variabile& v_;
    const S20Variabile& c_;
    int pagina_, k_, i_;
    std::string nnn_;
    Gruppo gruppo_;
};

}  // namespace

// A value without a constant in the group is written as its decimal number, so the result is not
// empty.
std::string NomeCostante(std::int64_t valore, const std::string& gruppo) {
    const std::string nome = comune::CostanteVestrelDaValore(std::to_string(valore), gruppo);
    return nome.empty() ? std::to_string(valore) : nome;
}

// Turns a field into one operand for the assembler, or returns nothing to refuse it; the caller
// reports the refusal. Blank counts as 0. A comma is refused at once because it separates operands
// in a directive, so "1,2" would store two values.
std::optional<std::string> OperandoIntero(std::string_view testo) {
    if (testo.empty()) return std::string("0");
    if (testo.find(',') != std::string_view::npos) return std::nullopt;
    // A number typed with leading zeros is decimal, as the compile reads it; the assembler would
    // read it as octal ("010" is 8, "09" does not assemble).
    if (const auto v = comune::InteroDecimale(testo)) return std::to_string(*v);
    const std::string t = comune::TrimSpazi(testo);
    double d = 0;
    // std::from_chars does not accept a leading plus, so it is stepped over. The text counts as a
    // number only if the parse reaches its end: "0x10" stops at the x and is refused further down
    // for starting with a digit.
    const char* inizio = t.data() + (!t.empty() && t[0] == '+' ? 1 : 0);
    const auto r = std::from_chars(inizio, t.data() + t.size(), d);
    const bool numero = r.ec == std::errc() && r.ptr == t.data() + t.size();
    // A whole number with a point or exponent ("2.0") is not an integer to the assembler either.
    if (numero && t.find_first_of(".eE") != std::string::npos) return OperandoDouble(d);
    if (numero) return std::string(testo);
    // Otherwise one name the equates give a value: an expression ("D11+1") or a number in another
    // base would assemble to a value the page image does not hold.
    if (t.empty() || (t[0] >= '0' && t[0] <= '9') || !comune::OperandoSingolo(t)) return std::nullopt;
    return t;
}

std::optional<std::string> OperandoDouble(double valore) {
    // The bound lies just under the largest 64-bit integer, about 9.223e18, so the cast below
    // cannot overflow. Infinities and NaN are refused before the other comparisons.
    if (!std::isfinite(valore) || valore != std::floor(valore) || std::fabs(valore) >= 9.2e18) return std::nullopt;
    return std::to_string(static_cast<std::int64_t>(valore));
}

void RifiutaValore(Scrittore& s, int pagina, int indice, const std::string& campo, const std::string& valore, int messaggio) {
    // Only the first failure shows a message; once fallito is set, by this or another check, later
    // refusals stay silent. The flag is not cleared here, and callers go on writing with a 0.
    const bool primo = !s.fallito;
    s.fallito = true;
    if (!primo) return;
    comune::MessaggioRisorsa(messaggio, 0, platform::Stile::Critical,
                             comune::DaSingoloByte("\n" + DoveVariabile(s, pagina, indice, campo) + " = " + valore));
}

// Pages are shown counting from 1, so page 0 appears as 1. The index is used unchecked and must be
// valid in VariabiliUsate.
std::string DoveVariabile(const Scrittore& s, int pagina, int indice, const std::string& campo) {
    const auto& v = s.m.VariabiliUsate[size_t(indice)];
    return std::string(comune::TestoLingua(9107)) + " " + std::to_string(pagina + 1) + ", " + v.tipoVar + " " + v.idVariabile +
           (v.valCom.empty() ? "" : " " + v.valCom) + ": " + campo;
}

// Builds a sum of flag names such as RFS+ENG. Mode 0 gives all flags in one word, mode 1 the logic
// flags and mode 2 the display flags. An index out of range gives the same text as a variable with
// no flags set.
std::string AttributiVariabileAsm(const Scrittore& s, int modo, int indice) {
    if (indice < 1 || size_t(indice) >= s.m.VariabiliUsate.size()) return modo == 2 ? "0x0000" : "RFS";
    const Variabile& v = s.m.VariabiliUsate[size_t(indice)];
    // The member PWD stands for the inhibit, written ENA_INIB where the terminal has that flag and
    // PWD elsewhere. The member PASSWORD is written PWD in each mode that includes it.
    const char* inibit = s.canOpen || s.arm ? "ENA_INIB" : "PWD";
    struct Voce {
        std::int16_t Variabile::*campo;
        const char* nome;
    };
    std::vector<Voce> voci;
    if (modo == 2) {
        voci = {{&Variabile::ENA, "ENA"}, {&Variabile::BOX, "BOX"}, {&Variabile::PASSWORD, "PWD"}};
    } else {
        if (modo == 0) voci = {{&Variabile::ENA, "ENA"}, {&Variabile::BOX, "BOX"}};
        voci.insert(voci.end(), {{&Variabile::RFS, "RFS"}, {&Variabile::REMM, "REM"}, {&Variabile::RIC, "RIC"},
                                 {&Variabile::CAL, "SCAL"}, {&Variabile::ENG, "ENG"}, {&Variabile::IMM, "IMM"},
                                 {&Variabile::index, "IND"}, {&Variabile::PWD, inibit}});
        if (modo == 0) voci.push_back({&Variabile::PASSWORD, "PWD"});
    }
    std::string r;
    std::vector<std::string_view> scritti;
    for (const auto& voce : voci) {
        // A flag counts as set only when its field is exactly 1; other values are left out.
        if (v.*voce.campo != 1) continue;
        // The names are added up: one written twice (the inhibit and the password flag are both PWD
        // where the terminal has no inhibit of its own) would be twice the flag, the bit above it.
        if (std::find(scritti.begin(), scritti.end(), voce.nome) != scritti.end()) continue;
        scritti.push_back(voce.nome);
        if (!r.empty()) r += "+";
        r += voce.nome;
    }
    // The directive needs an operand, so a variable without flags gets a neutral word in mode 2
    // and RFS in the other two modes.
    if (r.empty()) r = modo == 2 ? "0x0000" : "RFS";
    return r;
}

// Numbers a variable among those with the same valCom, counting from 1 up to and including itself.
// With ports A, B, A the third variable gets 2. The result depends on the order of VariabiliUsate,
// whose entry 0 is not counted.
std::string TrovaSottoIndiceVariabile(const Scrittore& s, int indice) {
    const auto& usate = s.m.VariabiliUsate;
    if (indice < 1 || size_t(indice) >= usate.size()) return "0";
    int n = 0;
    for (int j = 1; j <= indice; ++j)
        if (usate[size_t(j)].valCom == usate[size_t(indice)].valCom) ++n;
    return std::to_string(n);
}

namespace {

// The head of a page's variable list; returns how many of its entries there are to write.
size_t TestaLista(Scrittore& s, const S20Pagina& pg, const std::string& nnn) {
    s.Riga("");
    s.Riga("       .global vars_" + nnn);
    s.Riga("vars_" + nnn + ":");
    s.Riga("       .byte   " + std::to_string(ValoreHex(pg.NumeroVariabili)));
    // The smaller of the declared and the stored number is returned, so the callers' loops stay
    // inside pg.Variabili.
    return std::min<size_t>(size_t(ValoreHex(pg.NumeroVariabili)), pg.Variabili.size());
}

}  // namespace

// On ARM and colour terminals the entries need fonts and colours that come from the project page;
// on the rest the compiled position is enough. A text display gets only the blank line.
void ScriviListaVariabiliGrafica(Scrittore& s, int pagina) {
    if (s.displayGrafico && size_t(pagina) < s.m.Pagine.size()) {
        const auto& pg = s.m.Pagine[size_t(pagina)];
        const std::string nnn = Nnn(pagina);
        const size_t n = TestaLista(s, pg, nnn);
        const progetto::Pagina* pp = PaginaProgetto(s, pagina);
        // The compiled entries carry no link to their object, so the two are paired by order: the
        // VAR object found as number k goes with pg.Variabili[k]. Without a project page no entry
        // is written.
        if (n > 0 && (s.arm || s.colori)) {
            // The list follows the page's VAR objects; other objects take no number.
            size_t k = 0;
            for (size_t o = 1; pp && o < pp->FunzioniGrafiche.size() && k < n; ++o) {
                const auto& f = pp->FunzioniGrafiche[o];
                if (f.Tipo != "VAR") continue;
                // VoceGrafica writes Attr3 as it stands, so it is checked here, where the object's
                // number is known for the message.
                VerificaOperando(s, f.Attr3, DoveOggetto(false, pagina + 1, static_cast<int>(o)) + ", Attr3");
                // The display attribute holds the font below its blink and dynamic-colour bits.
                VerificaByte(s, f.Font, 63, DoveOggetto(false, pagina + 1, static_cast<int>(o)) + ", Font");
                VoceGrafica(s, pg.Variabili[k], &f, VariabileOggetto(*pp, f));
                s.Riga("       .long   var_" + nnn + "_" + std::to_string(k));
                ++k;
            }
        } else {
            for (size_t k = 0; k < n; ++k) {
                VoceGrafica(s, pg.Variabili[k], nullptr, nullptr);
                s.Riga("       .long   var_" + nnn + "_" + std::to_string(k));
            }
        }
    }
    s.Riga("");
}

// A text display needs only the position and the pointer, so the project page is not consulted.
// The coordinates are stored as hexadecimal text and written in decimal.
void ScriviListaVariabiliTesto(Scrittore& s, int pagina) {
    if (size_t(pagina) >= s.m.Pagine.size()) return;
    const auto& pg = s.m.Pagine[size_t(pagina)];
    const std::string nnn = Nnn(pagina);
    const size_t n = TestaLista(s, pg, nnn);
    for (size_t j = 0; j < n; ++j) {
        s.Riga("       .byte   " + Dec(ValoreHex(pg.Variabili[j].X)) + "," + Dec(ValoreHex(pg.Variabili[j].Y)));
        s.Riga("       .long   var_" + nnn + "_" + std::to_string(j));
    }
}

void ScriviRecordVariabili(Scrittore& s, int pagina) {
    s.Riga(";");
    s.Riga(";;;;;;;  variables definitions  " + std::string(50, ';'));
    s.Riga(";");
    if (size_t(pagina) >= s.m.Pagine.size()) return;
    // k counts the records really written, so a skipped variable uses up no number; i is the
    // variable's index in the model.
    int k = 0;
    for (const auto& voce : s.m.Pagine[size_t(pagina)].Variabili) {
        const int i = voce.IndiceVariabile;
        // Record binds references at this index in both lists, so each must contain it. Index 0 is
        // no variable.
        if (i < 1 || size_t(i) >= s.m.VariabiliUsate.size() || size_t(i) >= s.m.Variabili.size()) continue;
        if (!ControllaUsoVariabile(s.m, i)) continue;
        Record(s, pagina, k, i).Scrivi();
        // The string and image tables follow the record of their variable, with the same page and
        // variable index that the record used for its labels.
        ScriviTabellaStringhe(s, pagina, i);
        s.Riga("");
        ScriviTabellaImmagini(s, pagina, k, i);
        ++k;
    }
}

}  // namespace parvela::compile::gnu
