// Touch keys and key macro tables of the GNU-dialect page source.
#include <cstdlib>

#include "common/Testo.h"
#include "compile/asm/PagineGnuVariabili.h"

namespace parvela::compile::gnu {

namespace {

// The port byte names the external variable that the macro's first parameter addresses on terminals
// that exchange data by external variables; the others name the port constant.
bool FormaVariabileTouch(const Scrittore& s) { return s.canOpen || s.domotica; }
// TabellaMacro asks this wider test, while MacroTouch asks FormaVariabileTouch alone. A terminal
// that qualifies by model only therefore gets the variable form in its key tables and the port
// form in its touch keys.
bool FormaVariabileMacro(const Scrittore& s) { return s.modello == "MODEL=QO_719" || FormaVariabileTouch(s); }

// TastiTouch calls this twice per key, pressed macro first and released macro second; premuto
// changes only the trailing comment, so the order of the calls is what tells the two apart in the
// data. The fields are hexadecimal digits placed straight behind 0x, with no conversion.
void MacroTouch(Scrittore& s, const CifreCampo& codice, const CifreCampo& com, const CifreCampo& plc,
                const CifreCampo& par1, const CifreCampo& par2, bool premuto) {
    s.Riga("       .byte   0x" + codice + (premuto ? "         ; Key Pressed Macro" : "         ; Key Released Macro"));
    // par1 serves twice in the variable form: here as a number to look up, and below as the value
    // word. With par1 "0064", which is 100, and DATA.0100 at index 3 of the external variables,
    // the port byte is 3; with no match it is 0.
    if (FormaVariabileTouch(s))
        s.Riga("       .byte   " + Dec(TrovaIndiceDaNumero(s, ValoreHex(par1))) + ",0x" + plc + "    ; Id Var Ext,PLC");
    else
        s.Riga("       .byte   0x" + com + ",0x" + plc + "      ; COM,PLC");
    s.Riga("       .word   0x" + par1 + "       ; Valore");
    s.Riga("       .word   0x" + par2 + "       ; Indirizzo");
}

// Writes two levels: a table with one pointer per language, then one block of texts per language.
// The kptr label is built from the same page and key number as in the key record of TastiTouch,
// and both must change together.
void TestiTasto(Scrittore& s, const std::string& nnn, size_t j, const S20PulsanteTouch& t) {
    const std::string kptr = "kptr_" + nnn + "_" + std::to_string(j);
    s.Riga("       .global " + kptr);
    s.Riga(kptr + ":      ; Text  Pointer");
    for (int l = 0; l < s.lingue; ++l) s.Riga("       .long " + kptr + "_" + std::to_string(l));
    // The first language fixes how many texts each block holds. With no language stored the list
    // is an empty temporary, kept alive by the reference, and each block then reports 0 texts.
    const auto& prima = t.TestiTouch.empty() ? std::vector<TestoTouch>{} : t.TestiTouch[0];
    for (int l = 0; l < s.lingue; ++l) {
        const std::string etichetta = kptr + "_" + std::to_string(l);
        s.Riga("");
        s.Riga("       .global " + etichetta);
        s.Riga(etichetta + ":");
        s.Riga("       .byte   " + std::to_string(prima.size()) + "       ; Number of Text");
        // A language without a stored list gives null, and a list shorter than the first is filled
        // from it. If the first language has 4 texts and this one 2, texts 2 and 3 repeat the
        // first language's.
        const auto* lingua = size_t(l) < t.TestiTouch.size() ? &t.TestiTouch[size_t(l)] : nullptr;
        for (size_t n = 0; n < prima.size(); ++n) {
            const TestoTouch& uno = prima[n];
            const TestoTouch& questa = lingua && n < lingua->size() ? (*lingua)[n] : uno;
            // Position, size and mode come from the first language for all the blocks; only the
            // string, and on colour terminals the font and colours, follow the language being
            // written.
            std::string dim = NomeCostante(ValoreHex(uno.ValoreDimensione), "dimArea");
            if (dim == "NORM") dim = "D11";
            if (s.colori) {
                s.Riga("       .word   0x" + uno.X + ",0x" + uno.Y);
                s.Riga("       .byte   " + dim + ",0x" + questa.Font + ",0x" + questa.Fore + ",0x" + questa.Back);
            } else {
                s.Riga("       .byte   0x" + uno.X + ",0x" + uno.Y + "," + dim + "," +
                       NomeCostante(ValoreHex(uno.ValoreModo), "mode"));
            }
            s.Riga("       .asciz   \"" + ProteggiVirgolette(questa.Stringa) + "\"");
        }
    }
}

// The page starts with a count byte and a table of pointers, then come the key records. A page
// without keys still gets its label and a count of 0.
void TastiTouch(Scrittore& s, int pagina, const S20Pagina& pg) {
    const std::string nnn = Nnn(pagina);
    const auto& tasti = pg.PulsantiTouch;
    s.Riga("       .global keys_" + nnn);
    s.Riga("keys_" + nnn + ":");
    s.Riga("       .byte   " + std::to_string(tasti.size()));
    for (size_t j = 0; j < tasti.size(); ++j) s.Riga("       .long   key_" + nnn + "_" + std::to_string(j));
    s.Riga("");
    const char* pos = s.colori ? "       .word   0x" : "       .byte   0x";
    for (size_t j = 0; j < tasti.size(); ++j) {
        const auto& t = tasti[j];
        // This one flag decides both that the record points at a kptr label and that TestiTasto
        // defines it. If the two decisions differed, the label would be undefined or the texts
        // unreachable.
        const bool testi = !t.PuntatoriTesti.empty();
        s.Riga("key_" + nnn + "_" + std::to_string(j) + ":");
        s.Riga("       .byte   0x" + t.CodiceTasto + "         ; Key Code");
        s.Riga("       .byte   0x" + t.Attributo + "         ; Attribute");
        s.Riga(pos + t.X + "         ; X Position");
        s.Riga(pos + t.Y + "         ; Y Position");
        s.Riga(pos + t.Larghezza + "         ; X Width");
        s.Riga(pos + t.Altezza + "         ; Y High");
        if (s.colori) s.Riga("       .byte   0x" + t.ColoreFore + "         ; Fore Color");
        if (testi) {
            s.Riga("       .long   kptr_" + nnn + "_" + std::to_string(j) + "   ; Text  Pointer");
            if (s.colori) s.Riga("       .long   0x" + t.ColoreBack + "         ; Back Color");
        } else {
            ScriviPuntatoreImmagineAsm(s, t.IndirizzoImmagine, false);
            if (s.colori) ScriviPuntatoreImmagineAsm(s, t.IndirizzoImgBack, false);
        }
        MacroTouch(s, t.CodiceMacroP, t.ComP, t.PlcP, t.Par1P, t.Par2P, true);
        MacroTouch(s, t.CodiceMacroR, t.ComR, t.PlcR, t.Par1R, t.Par2R, false);
        s.Riga("");
        // The texts may stand between two key records because each key is reached through the
        // pointer table above, not by its distance from the previous one.
        if (testi) TestiTasto(s, nnn, j, t);
    }
}

// One macro table: the masks, then the records of the system keys and then those of the function
// keys. The compiled list holds one record per mask bit in the order the masks give, which is the
// order the terminal reads them in, so every record is written and none is moved.
void TabellaMacro(Scrittore& s, const std::string& etichetta, const std::string& maschera,
                  const std::string& mascheraF, const std::vector<S20Macro>& lista, bool ultima) {
    s.Riga("       .global " + etichetta);
    s.Riga(etichetta + ":");
    // A blank mask is written as zeros so that both mask fields are present and the records begin
    // at the same place.
    s.Riga("       .word   0x" + (maschera.empty() ? std::string("0000") : maschera));
    s.Riga("       .long   0x" + (mascheraF.empty() ? std::string("00000000") : mascheraF));
    s.Riga("");
    // The first pass takes the names that do not begin with F_, the second those that do; each
    // pass keeps the order of the list.
    for (bool funzione : {false, true}) {
        for (const auto& m : lista) {
            if (comune::IniziaCon(m.NomeTasto, "F_") != funzione) continue;
            std::string macro = NomeCostante(ValoreHex(m.CodiceMacro), "macro");
            if (macro == "MAC_WEEKPRG") macro = "MAC_WP";
            s.Riga("       .byte   " + macro);
            // In the port form PortaMacro is decimal text, unlike the hexadecimal Par1 and Par2.
            // Blank text reads as 0 and so gives the constant of value 0.
            const std::string porta =
                FormaVariabileMacro(s) ? Dec(TrovaIndiceDaNumero(s, ValoreHex(m.Par1)))
                                       : NomeCostante(std::strtol(m.PortaMacro.c_str(), nullptr, 10), "attribute");
            s.Riga("       .byte   " + porta + ",0x" + (m.PlcMacro.empty() ? std::string("00") : m.PlcMacro) + "    ; " +
                   m.NomeTasto);
            s.Riga("       .word   " + Dec(ValoreHex(m.Par1)));
            s.Riga("       .word   " + Dec(ValoreHex(m.Par2)));
            s.Riga("");
        }
    }
    if (!ultima) s.Riga("");
}

}  // namespace

// Indices count from 1, which leaves 0 free to mean that no variable has this number. If several
// carry the same number, the first one is returned.
int TrovaIndiceDaNumero(const Scrittore& s, std::int64_t numero) {
    const auto& esterne = s.p.Plc.VariabiliEsterne;
    for (size_t i = 1; i < esterne.size(); ++i) {
        const std::string& data = esterne[i].Data;
        // By number, as the set-up source places the variable: "DATA.0100" is DATA 100.
        if (data.size() > 5 && comune::InteroDecimale(std::string_view(data).substr(5)) == numero) return static_cast<int>(i);
    }
    return 0;
}

void ScriviTastiPagina(Scrittore& s, int pagina) {
    // The cast turns a negative page into a huge index, so this test refuses it too, and nothing
    // is written.
    if (size_t(pagina) >= s.m.Pagine.size()) return;
    const auto& pg = s.m.Pagine[size_t(pagina)];
    if (s.touch) {
        TastiTouch(s, pagina, pg);
        return;
    }
    const std::string nnn = Nnn(pagina);
    TabellaMacro(s, "keyp_" + nnn, pg.MascheraTastiP, pg.MascheraTastiFP, pg.ListaMacroP, false);
    TabellaMacro(s, "keyr_" + nnn, pg.MascheraTastiR, pg.MascheraTastiFR, pg.ListaMacroR, true);
}

}  // namespace parvela::compile::gnu
