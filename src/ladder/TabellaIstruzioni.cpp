/*
 * Keeps the function-box instructions in one constant array and turns it into the lookup table of
 * a given terminal. Each row holds two forms of one instruction slot; CreaTabellaIstruzioni picks
 * one form for the whole table, then patches the two rows whose text depends on the terminal.
 * CercaIstruzione scans a table built that way and returns the row number. That number is the
 * position in the array, so inserting, removing or swapping rows renumbers instructions and can
 * move the patched rows away from their fixed indices.
 */
#include "ladder/TabellaIstruzioni.h"

namespace parvela::ladder {

namespace {

// Null in altro or areeAltro shares the first form's text, while an empty string is a value of its
// own: row 9 is DECNZ with one DATA operand, or RFSH_INP with no operands and an empty mask.
struct Riga {
    const char* interpretato;
    const char* altro;  // null: same as interpretato
    // No value here means "same as the other", so both counts are written out even when equal. Row
    // 8 takes 2 operands as DJNZ but 1 as C_CALL.
    int16_t ops, opsAltro;
    // Holds for both forms, like condizionale: two forms that needed different flags could not
    // share a row.
    bool refresh;
    const char* aree;
    const char* areeAltro;  // null: same as aree
    bool condizionale;
};

// Masks are area names joined by '+'. This one, used by XOR and XORNOT, has none of the three
// areas of kDtc.
constexpr const char* kInpEcc = "INP+OUT+STIM+CNT+FLAG+SYS+FRZ+KEY+LED+BLINK";
// Mask of SET, RES and TOGGLE: kInpEcc without INP, STIM, CNT, FRZ and KEY.
constexpr const char* kUscite = "OUT+FLAG+SYS+LED+BLINK";
constexpr const char* kDtc = "DATA+TIMER+COUNTER";

// Rows 0..94 in the editor's order; the index is the instruction number users see.
constexpr Riga kRighe[95] = {
    {"END", nullptr, 0, 0, false, "", nullptr, false},
    {"JMP", nullptr, 1, 1, true, "LABEL", nullptr, false},
    {"JMPNOT", "JMP_NOT", 1, 1, true, "LABEL", nullptr, false},
    {"JNZ", nullptr, 1, 1, true, "LABEL", nullptr, false},
    {"LBL", nullptr, 1, 1, true, "LABEL", nullptr, false},
    {"SBR", nullptr, 1, 1, false, "LABEL", nullptr, false},
    {"ENDSBR", nullptr, 0, 0, false, "", nullptr, false},
    {"CALL", nullptr, 1, 1, true, "LABEL", nullptr, false},
    {"DJNZ", "C_CALL", 2, 1, true, "DATA", "LABEL", false},
    {"DECNZ", "RFSH_INP", 1, 0, true, "DATA", "", false},
    {"RFSH_OUT", nullptr, 0, 0, true, "", nullptr, false},
    {"ADD", nullptr, 2, 2, true, "DATA", nullptr, false},
    {"SUB", nullptr, 2, 2, true, "DATA", nullptr, false},
    {"MUL", nullptr, 2, 2, true, "DATA", nullptr, false},
    {"DIV", nullptr, 2, 2, true, "DATA", nullptr, false},
    {"LADD", nullptr, 2, 2, true, "DATA", nullptr, false},
    {"LSUB", nullptr, 2, 2, true, "DATA", nullptr, false},
    {"LMUL", nullptr, 2, 2, true, "DATA", nullptr, false},
    {"LDIV", nullptr, 2, 2, true, "DATA", nullptr, false},
    {"EADD", nullptr, 3, 3, true, "DATA", nullptr, false},
    {"ESUB", nullptr, 3, 3, true, "DATA", nullptr, false},
    {"EMUL", nullptr, 3, 3, true, "DATA", nullptr, false},
    {"EDIV", nullptr, 3, 3, true, "DATA", nullptr, false},
    {"LEADD", nullptr, 3, 3, true, "DATA", nullptr, false},
    {"LESUB", nullptr, 3, 3, true, "DATA", nullptr, false},
    {"LEMUL", nullptr, 3, 3, true, "DATA", nullptr, false},
    {"LEDIV", nullptr, 3, 3, true, "DATA", nullptr, false},
    {"INC", nullptr, 1, 1, true, "DATA", nullptr, false},
    {"DEC", nullptr, 1, 1, true, "DATA", nullptr, false},
    {"LINC", nullptr, 1, 1, true, "DATA", nullptr, false},
    {"LDEC", nullptr, 1, 1, true, "DATA", nullptr, false},
    {"BSET", nullptr, 2, 2, true, "BIT", nullptr, false},
    {"BCLR", "BRES", 2, 2, true, "BIT", nullptr, false},
    {"BTST", nullptr, 2, 2, true, "BIT", nullptr, true},
    {"BLD", nullptr, 2, 2, true, "BIT", nullptr, true},
    {"BOUT", nullptr, 2, 2, true, "BIT", nullptr, false},
    {"BAND", nullptr, 2, 2, true, "BIT", nullptr, true},
    {"BOR", nullptr, 2, 2, true, "BIT", nullptr, true},
    {"BLDN", "BLD_NOT", 2, 2, true, "BIT", nullptr, true},
    {"BOUTN", "BOUT_NOT", 2, 2, true, "BIT", nullptr, false},
    {"BANDN", "BAND_NOT", 2, 2, true, "BIT", nullptr, true},
    {"BORN", "BOR_NOT", 2, 2, true, "BIT", nullptr, true},
    {"BXOR", nullptr, 2, 2, true, "BIT", nullptr, false},
    {"BXORN", "BXOR_NOT", 2, 2, true, "BIT", nullptr, true},
    {"BNOT", nullptr, 2, 2, true, "BIT", nullptr, true},
    {"XOR", nullptr, 1, 1, false, kInpEcc, nullptr, false},
    {"XORNOT", "XOR_NOT", 1, 1, false, kInpEcc, nullptr, false},
    {"ANDW", nullptr, 2, 2, true, "DATA", nullptr, false},
    {"ORW", nullptr, 2, 2, true, "DATA", nullptr, false},
    {"SET", nullptr, 1, 1, true, kUscite, nullptr, false},
    {"RES", nullptr, 1, 1, true, kUscite, nullptr, false},
    {"TOGGLE", nullptr, 1, 1, true, kUscite, nullptr, false},
    {"NOT", nullptr, 0, 0, false, "", nullptr, false},
    {"ANDX", nullptr, 2, 2, true, "DATA", nullptr, false},
    {"ORX", nullptr, 2, 2, true, "DATA", nullptr, false},
    {"MOV", nullptr, 2, 2, true, kDtc, nullptr, false},
    {"LMOV", nullptr, 2, 2, true, kDtc, nullptr, false},
    {"MOVB", nullptr, 3, 3, true, kDtc, nullptr, false},
    {"FILLB", nullptr, 3, 3, true, "DATA", nullptr, false},
    {"LSHIFT", nullptr, 2, 2, true, "DATA", nullptr, false},
    {"RSHIFT", nullptr, 2, 2, true, "DATA", nullptr, false},
    {"FIFO", nullptr, 2, 2, true, "DATA", nullptr, false},
    {"LLSHIFT", "LSHIFTB", 2, 2, true, "DATA", nullptr, false},
    {"LRSHIFT", "RSHIFTB", 2, 2, true, "DATA", nullptr, false},
    {"MOVIND", nullptr, 4, 4, true, kDtc, nullptr, false},
    {"INDMOV", nullptr, 4, 4, true, kDtc, nullptr, false},
    {"CMP", nullptr, 2, 2, true, kDtc, nullptr, true},
    {"LCMP", nullptr, 2, 2, true, kDtc, nullptr, true},
    {"BTW", nullptr, 3, 3, true, "DATA", nullptr, true},
    {"LBTW", "CMPZ", 3, 1, true, "DATA", kDtc, true},
    {"CMPB", "CMPF", 3, 1, true, kDtc, nullptr, true},
    {"RESFLAG", "RES_FLAG", 0, 0, true, "", nullptr, false},  // interpreted name completed below
    {"RESOUTS", "RES_OUT", 0, 0, true, "", nullptr, false},
    {"TIMRES", "TIM_RES", 1, 1, true, "NUM=", nullptr, false},  // mask completed below
    {"ATOL", "RD_ADC", 2, 2, true, "DATA", nullptr, false},
    {"WR_DAC", nullptr, 2, 2, true, "DATA", nullptr, false},
    {"ATOW", nullptr, 2, 2, true, "DATA", nullptr, false},
    {"WTOA", nullptr, 2, 2, true, "DATA", nullptr, false},
    {"WTOL", nullptr, 2, 2, true, "DATA", nullptr, false},
    {"CALLCMP", "CALL_CMP", 3, 3, true, "DATA", nullptr, false},
    {"LTOA", nullptr, 2, 2, true, "DATA", nullptr, false},
    {"MOVA", nullptr, 2, 2, true, "DATA", nullptr, false},
    {"MOVT", nullptr, 3, 3, true, "DATA", nullptr, false},
    {"LROT", nullptr, 2, 2, true, "DATA", nullptr, false},
    {"RROT", nullptr, 2, 2, true, "DATA", nullptr, false},
    {"LLROT", nullptr, 2, 2, true, "DATA", nullptr, false},
    {"LRROT", nullptr, 2, 2, true, "DATA", nullptr, false},
    {"DERI", nullptr, 2, 2, true, "DATA", nullptr, false},
    {"FLUSH", nullptr, 2, 2, true, "DATA", nullptr, false},
    {"SEND", nullptr, 3, 3, true, "DATA", nullptr, false},
    {"MOME", nullptr, 2, 2, true, "DATA", nullptr, false},
    {"SORT", nullptr, 2, 2, true, "DATA", nullptr, false},
    {"WRITEOUT", nullptr, 0, 0, true, "", nullptr, false},
    {"SCMP", nullptr, 2, 2, true, "DATA", nullptr, true},
    {"LSCMP", nullptr, 2, 2, true, "DATA", nullptr, true},
};

}  // namespace

TabellaIstruzioni CreaTabellaIstruzioni(bool interpretato, bool canOpenODomotica, int numTimer) {
    TabellaIstruzioni t{};
    // Stops at row 94, so slot 95 keeps the empty name and zero operands it got from the value
    // initialisation. The bound must follow the length of kRighe.
    for (int i = 0; i < 95; ++i) {
        const Riga& r = kRighe[i];
        IstruzioneLadder& d = t[static_cast<size_t>(i)];
        // Row 32 becomes BCLR or BRES, while row 31 has a null altro and is BSET in both forms.
        // The null test has to stay, because a std::string cannot be assigned from a null pointer.
        d.Nome = (interpretato || !r.altro) ? r.interpretato : r.altro;
        d.NumOperandi = interpretato ? r.ops : r.opsAltro;
        d.RefreshAmmesso = r.refresh;
        // Chosen apart from the name: row 70 changes from CMPB to CMPF but keeps its mask, row 69
        // changes both.
        d.AreeOperandi = (interpretato || !r.areeAltro) ? r.aree : r.areeAltro;
        d.Condizionale = r.condizionale;
    }
    // Must follow the loop, which would overwrite it. The second form keeps RES_FLAG whatever
    // canOpenODomotica says.
    if (interpretato) t[71].Nome = canOpenODomotica ? "RESFLAGS" : "RESFLAG";
    // Done for both forms; 64 timers give "NUM=64", a count where the other masks list areas.
    t[73].AreeOperandi = "NUM=" + std::to_string(numTimer);
    return t;
}

// The spelling must be that of the form the table was built with: "C_CALL" gives 8 in a table of
// the second form and 95 in an interpreted one.
int CercaIstruzione(const TabellaIstruzioni& tabella, const std::string& mnemonico) {
    for (int i = 0; i < 95; ++i)
        if (tabella[static_cast<size_t>(i)].Nome == mnemonico) return i;
    // Still a valid index of the 96 slots, so the result can be used to read a row directly;
    // compare it with 95 to detect an unknown mnemonic. An empty mnemonic ends here too, since
    // slot 95 is not scanned.
    return 95;
}

}  // namespace parvela::ladder
