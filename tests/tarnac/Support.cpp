/*
 * Turns compiled assembly into a list of lines that tests can compare, and holds a table of source
 * snippets with the lines expected of them. Source text goes through compileText; bodyLines then
 * keeps what stands between a fixed head text and a fixed tail text, less comments and blank
 * lines, while resultOf passes on just the result code. The table is written in that stripped
 * form, so a change to what bodyLines removes also changes how the entries must look. The table is
 * the one thing kept between calls.
 */
#include "Support.h"

#include "Driver.h"

namespace tarnac::test {

// Finds the body by searching for literal marker texts, so these must stay equal to what the
// compiler writes. A missing head marker is not reported: everything from the start of the text
// then counts as body, and head lines turn up in the result. Leading tabs survive, which is how an
// instruction ("\tbset.b\t#3,@er1") stays distinct from a label ("skip_0000:").
std::vector<std::string> bodyLines(const std::string& assembly) {
    std::string a;
    // Carriage returns have to go first. The markers below hold bare newlines and would not match
    // CR LF text, and the trimming further down takes off blanks and tabs only.
    for (char c : assembly)
        if (c != '\r') a += c;
    // The newline is part of the marker, so the body starts at the first character of the next
    // line and not in the rest of this one.
    const std::string headEnd = "er2 = sys flag pointer\n";
    std::size_t start = a.find(headEnd);
    start = start == std::string::npos ? 0 : start + headEnd.size();
    // Searched from the back, so the last occurrence counts and the same text earlier in the body
    // does not end it early.
    std::size_t end = a.rfind("\n\nuser_int:\n\trts");
    // A match that lies before start belongs to the head and is no use as an end, so the .end
    // directive is tried instead. If that one lies before start as well, the loop does not run and
    // the list is empty.
    if (end == std::string::npos || end < start) end = a.rfind("\n\n\t.end");
    std::vector<std::string> lines;
    std::size_t pos = start;
    while (pos < end) {
        // Both tail markers begin with the newline that closes the last body line. With a marker
        // found, nl therefore lands on end for that line, pos becomes end + 1 and the loop stops
        // with the line taken whole.
        std::size_t nl = a.find('\n', pos);
        if (nl == std::string::npos || nl > end) nl = end;
        std::string line = a.substr(pos, nl - pos);
        pos = nl + 1;
        // A comment counts only where a tab stands right before the semicolon, and the cut takes
        // that tab too: "\trts\t; back" becomes "\trts". A semicolon after anything else stays in
        // the line.
        if (std::size_t c = line.find("\t;"); c != std::string::npos) line.resize(c);
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.pop_back();
        // Tested after the cut and the trimming, so a line that held just a comment after a tab
        // disappears like a blank one. Expected lists thus need no entries for spacing.
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

// The result code is dropped here; a test that cares whether the source was accepted has to ask
// resultOf, which compiles the text again.
std::vector<std::string> codeOf(const std::string& source) { return bodyLines(compileText(source).assembly); }

int resultOf(const std::string& source) { return compileText(source).result; }

// Each entry pairs a source text, which may hold several lines, with its expected lines as
// bodyLines would give them. In the cmp entries the carry is stored after each compare: set in bit
// 5 if r6 is below r5, in bit 4 if r5 is below r6. Equality comes from subtracting 1 from the
// difference, which borrows only at zero: 5 and 5 give 0, then a carry into bit 3 and r0l. The btw
// entry includes the lower bound but not the upper: with #10 and 20 in data_2, 10 passes and 20
// does not.
const std::vector<CodeCase>& codeCases() {
    // The strings b, q and l frame code that runs only while bit 0 of r0l is set: btst sets the
    // zero flag when the bit is 0, and beq then jumps to the label behind the code. Entries whose
    // instruction is written with a leading # expect no such frame. The blanks before that #
    // matter, as a line like "#a=b" with it in the first column is not a code line.
    const std::string b = "\tbtst.b\t#0,r0l";
    const std::string q = "\tbeq\tskip_0000:16";
    // The number is 0000 throughout because each entry is compiled by itself and needs at most one
    // frame. An entry with a second framed instruction could not reuse these strings for it.
    const std::string l = "skip_0000:";
    // Offsets are worked out by hand. Bit operands split by eight: inp_10 is byte 10 / 8 = 1, bit
    // 10 % 8 = 2. Words take two bytes, high byte first, so bit 9 of data_10 is bit 1 of byte 20.
    // data_20000 to data_20127 name single bytes of rx_buf_0, while data_20128 is an ordinary word
    // again, at 2 * 20128 = 40256. The movind entry scales an index: with 5 in data_3, 5 * 4 = 20
    // words, doubled to 40 bytes, plus 2 for data_1, reads data+42, which is data_21.
    static const std::vector<CodeCase> cases = {
        // bit logic: the address line drops "+0"; bit 2047 is byte 255 bit 7
        {"    ld inp_10", {"\tmov.l\t#inputs+1,er1", "\tbld.b\t#2,@er1", "\tbst.b\t#0,r0l"}},
        {"LD INP_10", {"\tmov.l\t#inputs+1,er1", "\tbld.b\t#2,@er1", "\tbst.b\t#0,r0l"}},
        {"ld inp_0", {"\tmov.l\t#inputs,er1", "\tbld.b\t#0,@er1", "\tbst.b\t#0,r0l"}},
        {"ld inp_2047", {"\tmov.l\t#inputs+255,er1", "\tbld.b\t#7,@er1", "\tbst.b\t#0,r0l"}},
        {"    #ld_not key_9", {"\tmov.l\t#keys+1,er1", "\tbild.b\t#1,@er1", "\tbst.b\t#0,r0l"}},
        {"and frs_3", {"\tmov.l\t#frs,er1", "\tbld.b\t#3,@er1", "\tbst.b\t#0,r0h", "\tand.b\tr0h,r0l"}},
        {"xor_not blink_17", {"\tmov.l\t#blink+2,er1", "\tbild.b\t#1,@er1", "\tbst.b\t#0,r0h", "\txor.b\tr0h,r0l"}},
        {"out_not flag_8", {"\tmov.l\t#flags+1,er1", "\tbld.b\t#0,r0l", "\tbist.b\t#0,@er1"}},
        {"rise inp_10", {"\tmov.l\t#inputs_r+1,er1", "\tbld.b\t#2,@er1", "\tbst.b\t#0,r0l"}},
        {"fall key_1", {"\tmov.l\t#keys_f,er1", "\tbld.b\t#1,@er1", "\tbst.b\t#0,r0l"}},
        {"set out_3", {b, q, "\tmov.l\t#outputs,er1", "\tbset.b\t#3,@er1", l}},
        {"    #toggle led_12", {"\tmov.l\t#leds+1,er1", "\tbnot.b\t#4,@er1"}},
        // bits of words: bits 0-7 live in the byte at 2n+1
        {"bset 3 data_10", {b, q, "\tbset.b\t#3,@data+21", l}},
        {"bset 15 data_0", {b, q, "\tbset.b\t#7,@data+0", l}},
        {"bset 0 data_0", {b, q, "\tbset.b\t#0,@data+1", l}},
        {"band 9 data_10", {b, q, "\tsub.b\tr0h,r0h", "\tbld.b\t#1,@data+20", "\tbst.b\t#0,r0h", "\tand.b\tr0h,r0l", l}},
        {"    #bout_not 2 allarm_1", {"\tbld.b\t#0,r0l", "\tbist.b\t#2,@allarm+3"}},
        // word moves, serial buffers, indirection, immediates
        {"mov data_1 data_2", {b, q, "\tmov.w\t@data+2,r6", "\tmov.w\tr6,@data+4", l}},
        {"    #mov timer_3 counter_1", {"\tmov.w\t@tim_tims+6,r6", "\tmov.w\tr6,@cnt_counts+2"}},
        {"mov data_20005 data_1", {b, q, "\tmov.b\t@rx_buf_0+5,r6l", "\textu.w\tr6", "\tmov.w\tr6,@data+2", l}},
        {"    #mov data_22001 *data_1", {"\tmov.b\t@rx_buf_1+1,r6l", "\textu.w\tr6", "\tmov.w\t@data+2,r5", "\tjsr\t@ind_write"}},
        {"mov data_1 data_21003", {b, q, "\tmov.w\t@data+2,r6", "\tmov.b\tr6l,@tx_buf_0+3", l}},
        {"    #mov data_25127 data_24000", {"\tmov.b\t@tx_buf_2+127,r6l", "\tmov.b\tr6l,@rx_buf_2+0"}},
        {"    #mov data_20128 data_1", {"\tmov.w\t@data+40256,r6", "\tmov.w\tr6,@data+2"}},
        {"mov *data_1 *data_2", {b, q, "\tmov.w\t@data+2,r6", "\tjsr\t@ind_read", "\tmov.w\t@data+4,r5", "\tjsr\t@ind_write", l}},
        // a text goes where its destination says, as a word would
        {"    #mov #\"ok\" data_21000", {"\tmov.b\t#0x6f,r6l", "\tmov.b\tr6l,@tx_buf_0+0", "\tmov.b\t#0x6b,r6l",
                                     "\tmov.b\tr6l,@tx_buf_0+1", "\tmov.b\t#0x00,r6l", "\tmov.b\tr6l,@tx_buf_0+2"}},
        {"    #mov #\"a\" data_20126", {"\tmov.b\t#0x61,r6l", "\tmov.b\tr6l,@rx_buf_0+126", "\tmov.b\t#0x00,r6l", "\tmov.b\tr6l,@rx_buf_0+127"}},
        {"    #mov #\"a\" timer_3", {"\tmov.b\t#0x61,r6l", "\tmov.b\tr6l,@tim_tims+6", "\tmov.b\t#0x00,r6l", "\tmov.b\tr6l,@tim_tims+7"}},
        {"    #mov #1x2 data_3", {"\tmov.w\t#12,r6", "\tmov.w\tr6,@data+6"}},
        {"lmov #5 data_1", {b, q, "\tmov.l\t#5,er6", "\tmov.l\ter6,@data+2", l}},
        // immediates exactly as written, up to the most the loaded register holds
        {"    #lmov #4000000000 data_1", {"\tmov.l\t#4000000000,er6", "\tmov.l\ter6,@data+2"}},
        {"    #mov #65535 data_1", {"\tmov.w\t#65535,r6", "\tmov.w\tr6,@data+2"}},
        {"    #mov #255 data_21003", {"\tmov.w\t#255,r6", "\tmov.b\tr6l,@tx_buf_0+3"}},
        {"    #andw data_1 data_2", {"\tmov.w\t@data+2,r5", "\tmov.w\t@data+4,r6", "\tand.w\tr5,r6", "\tmov.w\tr6,@data+4"}},
        {"orw #255 data_2", {b, q, "\tmov.w\t#255,r5", "\tmov.w\t@data+4,r6", "\tor.w\tr5,r6", "\tmov.w\tr6,@data+4", l}},
        {"andx data_1 data_2", {b, q, "\tsub.b\tr0l,r0l", "\tmov.w\t@data+2,r5", "\tmov.w\t@data+4,r6", "\tand.w\tr5,r6",
                                "\tbeq\tandx_0000:16", "\tinc.b\tr0l", "andx_0000:", l}},
        // arithmetic: the carry goes to bit 6 of the system flags
        {"add data_1 data_2", {b, q, "\tmov.w\t@data+2,r5", "\tmov.w\t@data+4,r6", "\tadd.w\tr5,r6", "\tbst.b\t#6,@er2", "\tmov.w\tr6,@data+4", l}},
        {"    #add data_1 data_2", {"\tmov.w\t@data+2,r5", "\tmov.w\t@data+4,r6", "\tadd.w\tr5,r6", "\tbst.b\t#6,@er2", "\tmov.w\tr6,@data+4"}},
        {"    #div data_1 data_2", {"\tmov.w\t@data+2,r5", "\tmov.w\t@data+4,r6", "\textu.l\ter6", "\tdivxu.w\tr5,er6", "\tbst.b\t#6,@er2", "\tmov.w\tr6,@data+4"}},
        {"    #eadd #7 data_1 data_2", {"\tmov.w\t#7,r5", "\tmov.w\t@data+2,r6", "\tadd.w\tr5,r6", "\tbst.b\t#6,@er2", "\tmov.w\tr6,@data+4"}},
        {"    #lediv data_1 data_2 data_3", {"\tmov.l\t@data+2,er5", "\tmov.l\t@data+4,er6", "\tjsr\t@div_32_32", "\tbst.b\t#6,@er2", "\tmov.l\ter6,@data+6"}},
        // shifts
        {"lshift #3 data_5", {b, q, "\tmov.w\t@data+10,r6", "\tshll.w\tr6", "\tshll.w\tr6", "\tshll.w\tr6", "\tmov.w\tr6,@data+10", l}},
        {"    #llshift #1 data_5", {"\tmov.l\t@data+10,er6", "\tshll.l\ter6", "\tmov.l\ter6,@data+10"}},
        {"    #rshift data_3 data_5", {"\tmov.w\t@data+10,r6", "\tmov.w\t@data+6,r5", "\tjsr\t@rshiftn", "\tmov.w\tr6,@data+10"}},
        {"    #lshiftb data_3 4", {"\tmov.w\t#6,r5", "\tmov.w\t#4,r6", "\tjsr\t@lshiftb"}},
        {"    #rshiftb data_3 #4", {"\tmov.w\t#6,r5", "\tmov.w\t#4,r6", "\tjsr\t@rshiftb"}},
        {"    #lshiftb data_32767 1", {"\tmov.w\t#65534,r5", "\tmov.w\t#1,r6", "\tjsr\t@lshiftb"}},
        // blocks
        {"    #movb data_1 data_2 10", {"\tmov.w\t#1,r4", "\tmov.w\t#2,r5", "\tmov.w\t#10,r6", "\tjsr\t@movb"}},
        {"    #fillb data_1 #255 4", {"\tmov.w\t#1,r4", "\tmov.w\t#255,r5", "\tmov.w\t#4,r6", "\tjsr\t@fillb"}},
        {"    #fillb *data_1 data_2 4", {"\tmov.w\t@data+2,r6", "\tmov.w\tr6,r4", "\tmov.w\t@data+4,r5", "\tmov.w\t#4,r6", "\tjsr\t@fillb"}},
        {"    #movind data_1 data_2 data_3 4", {"\tmov.w\t@data+6,r5", "\tmov.w\t#4,r6", "\tmulxu.w\tr5,er6", "\tshal.w\tr6", "\tadd.w\t#2,r6",
                                            "\tmov.l\t#data,er5", "\tadd.w\tr6,r5", "\tmov.w\t@er5,r6", "\tmov.w\tr6,@data+4"}},
        {"    #indmov data_1 data_2 data_3 4", {"\tmov.w\t@data+6,r5", "\tmov.w\t@data+4,r4", "\tmov.w\t#4,r6", "\tmulxu.w\tr5,er6", "\tshal.w\tr6",
                                            "\tadd.w\t#2,r6", "\tmov.l\t#data,er1", "\tadd.w\tr6,r1", "\tmov.w\tr4,@er1"}},
        {"    #inc data_3", {"\tmov.w\t@data+6,r6", "\tinc.w\t#1,r6", "\tmov.w\tr6,@data+6"}},
        {"    #inc data_8388607", {"\tmov.w\t@data+16777214,r6", "\tinc.w\t#1,r6", "\tmov.w\tr6,@data+16777214"}},
        {"    #ldec data_3", {"\tmov.l\t@data+6,er6", "\tdec.l\t#1,er6", "\tmov.l\ter6,@data+6"}},
        // timers and counters
        {"tim 5 #100", {"\tmov.w\t#100,r5", "\tmov.w\t#5,r6", "\tmov.b\tr0l,r6h", "\tjsr\t@plc_timer"}},
        {"tim 255 #65535", {"\tmov.w\t#65535,r5", "\tmov.w\t#255,r6", "\tmov.b\tr0l,r6h", "\tjsr\t@plc_timer"}},
        {"tim 2 data_4", {"\tmov.w\t@data+8,r5", "\tmov.w\t#2,r6", "\tmov.b\tr0l,r6h", "\tjsr\t@plc_timer"}},
        {"tim 2 enco_4", {"\tmov.w\t@enco+8,r5", "\tmov.w\t#2,r6", "\tmov.b\tr0l,r6h", "\tjsr\t@plc_timer"}},
        {"cnt 3 #50 inp_7", {"\tsub.b\tr6l,r6l", "\tmov.l\t#inputs,er1", "\tbld.b\t#7,@er1", "\tbst.b\t#0,r6l", "\tpush.w\tr6",
                             "\tmov.w\t#50,r5", "\tmov.b\t#3,r6l", "\tmov.b\tr0l,r6h", "\tjsr\t@plc_counter", "\tadds.l\t#2,er7"}},
        {"tim_res 4", {b, q, "\tmov.w\t#4,r6", "\tjsr\t@timer_res", l}},
        // compares
        {"    #cmp #5 data_1", {"\tsub.b\tr0l,r0l", "\tmov.w\t#5,r5", "\tmov.w\t@data+2,r6", "\tcmp.w\tr5,r6", "\tbst.b\t#5,@er2",
                            "\tcmp.w\tr6,r5", "\tbst.b\t#4,@er2", "\tsub.w\tr5,r6", "\tsub.w\t#1,r6", "\tbst.b\t#3,@er2", "\tbst.b\t#0,r0l"}},
        // a constant compared second stays second, so the flags keep the sense the line was written in
        {"    #cmp data_1 #5", {"\tsub.b\tr0l,r0l", "\tmov.w\t@data+2,r5", "\tmov.w\t#5,r6", "\tcmp.w\tr5,r6", "\tbst.b\t#5,@er2",
                            "\tcmp.w\tr6,r5", "\tbst.b\t#4,@er2", "\tsub.w\tr5,r6", "\tsub.w\t#1,r6", "\tbst.b\t#3,@er2", "\tbst.b\t#0,r0l"}},
        {"    #lcmp data_1 #70000", {"\tsub.b\tr0l,r0l", "\tmov.l\t@data+2,er5", "\tmov.l\t#70000,er6", "\tcmp.l\ter5,er6", "\tbst.b\t#5,@er2",
                                 "\tcmp.l\ter6,er5", "\tbst.b\t#4,@er2", "\tsub.l\ter5,er6", "\tsub.l\t#1,er6", "\tbst.b\t#3,@er2", "\tbst.b\t#0,r0l"}},
        {"    #cmpf data_1", {"\tsub.b\tr0l,r0l", "\tmov.w\t#0xffff,r5", "\tmov.w\t@data+2,r6", "\tcmp.w\tr5,r6", "\tbst.b\t#5,@er2",
                          "\tcmp.w\tr6,r5", "\tbst.b\t#4,@er2", "\tsub.w\tr5,r6", "\tsub.w\t#1,r6", "\tbst.b\t#3,@er2", "\tbst.b\t#0,r0l"}},
        {"btw #10 data_2 data_3", {b, q, "\tmov.w\t@data+6,r6", "\tmov.w\t#10,r5", "\tcmp.w\tr6,r5", "\tbst.b\t#0,r0l",
                                   "\tmov.w\t@data+4,r5", "\tcmp.w\tr5,r6", "\tbst.b\t#0,r0h", "\tand.b\tr0h,r0l",
                                   "\tmov.w\t#10,r5", "\tcmp.w\tr6,r5", "\tbne\tbtw_0000", "\tor.b\t#1,r0l", "btw_0000:", l}},
        // library calls
        {"    #fifo data_1 data_2", {"\tmov.l\t#data+4,er5", "\tmov.l\t#data+2,er6", "\tjsr\t@data_fifo"}},
        {"    #fifo *data_1 data_2", {"\tmov.l\t#data+4,er5", "\tmov.l\t#data+2,er6", "\tjsr\t@ind_src_fifo"}},
        {"    #rd_adc #3 data_1", {"\tmov.w\t#3,r6", "\tjsr\t@adc_10", "\tmov.w\tr6,@data+2"}},
        {"    #wr_dac #2 data_1", {"\tmov.w\t@data+2,r6", "\tmov.w\tr6,@dac_addr+2"}},
        {"    #wtoa data_1 data_20003", {"\tmov.w\t#10,r6", "\tpush.w\tr6", "\tmov.l\t#rx_buf_0+3,er5", "\tmov.w\t@data+2,r6",
                                     "\tmov.w\t#0x00,e6", "\tjsr\t@l_to_a", "\tadds.l\t#2,er7"}},
        {"    #ltoa #9 data_4", {"\tmov.w\t#10,r6", "\tpush.w\tr6", "\tmov.l\t#data+8,er5", "\tmov.l\t#9,er6", "\tjsr\t@l_to_a", "\tadds.l\t#2,er7"}},
        {"    #atol data_1 data_2", {"\tmov.b\t#10,r5l", "\tmov.l\t#data+2,er6", "\tjsr\t@a_to_l", "\tmov.l\ter6,@data+4"}},
        // program flow
        {"call motor", {b, q, "\tjsr\t@motor", l}},
        {"    #call motor", {"\tjsr\t@motor:16"}},
        {"    #jmp away", {"\tjmp\t@away:16"}},
        {"jmp_not away", {"\txor.b\t#0x01,r0l", b, q, "\tjmp\t@away", l}},
        {"jnz there", {b, q, "\tbne\tthere:16", l}},
        {"    #jnz there", {"\tbne\tthere:16"}},
        {"c_call _cfunc", {b, q, "\tmov.w\tr0,r6", "\tjsr\t@_cfunc", l}},
        {"call_cmp data_4 3 motor", {b, q, "\tmov.w\t@data+8,r6", "\tcmp.w\t#3,r6", "\tbne\tcall_0000", "\tjsr\t@motor", "call_0000:", l}},
        {"lbl loop", {"loop:"}},
        {"not", {"\txor.b\t#0x01,r0l"}},
        {"rfsh_out", {b, q, "\tjsr\t@write_outs", l}},
        {"    #res_flag", {"\tjsr\t@clear_flags"}},
        {"sbr initialize\nendsbr",
         {"initialize:", "\tpush.l\ter0", "\tpush.l\ter1", "\tpush.l\ter2", "\tpush.l\ter5", "\tpush.l\ter6",
          "\tsub.w\tr0,r0", "\tmov.l\t#sys_flags,er2", "\tpop.l\ter6", "\tpop.l\ter5", "\tpop.l\ter2", "\tpop.l\ter1",
          "\tpop.l\ter0", "\trts"}},
    };
    // The vector is static, so it is filled on the first call and later calls return the same one;
    // the reference stays valid until static objects are destroyed at exit. The entries hold
    // copies of b, q and l, which are locals and gone after the return.
    return cases;
}

}  // namespace tarnac::test
