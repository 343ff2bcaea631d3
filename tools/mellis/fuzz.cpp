// libFuzzer harness over the merge of two S-record inputs (built by fuzz.sh, not by CMake).
// Input: an options byte, then the first input, a 0x01 byte, and the second.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "Merge.h"
#include "Record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    mellis::merge_options o;
    o.termination_filter = data[0] & 1;
    o.append_fill = data[0] & 2;
    o.plain = data[0] & 4;
    static const int kLunghezze[] = {0, 0, 1, 16, 20, 250, 255, 3};
    o.record_length = kLunghezze[(data[0] >> 3) & 7];
    std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string second;
    if (const std::size_t split = input.find('\x01'); split != std::string::npos) {
        second = input.substr(split + 1);
        input.erase(split);
    }
    std::ostringstream console_stream;
    mellis::MergeOutput out;
    {
        mellis::MergeConsole console(console_stream);
        mellis::merge_texts(input, second, o, console, out);
    }
    // Every line of a well-formed record stays well formed when resized.
    for (std::size_t p = 0, e; p < input.size(); p = e + 1) {
        e = std::min(input.find_first_of("\r\n", p), input.size());
        const std::string_view line = std::string_view(input).substr(p, e - p);
        if (o.record_length > 0 && mellis::is_well_formed_record(line) &&
            !mellis::is_well_formed_record(mellis::resize_record(line, o.record_length)))
            std::abort();
    }
    return 0;
}
