#pragma once
// Where the blocks of a GNU-dialect data source lie. Each `.ORG` starts a block at a fixed place the
// firmware reads; the assembler cannot move back below what it has already placed, and fails on
// the whole file when a block runs into the origin of the next.
#include <string>
#include <string_view>
#include <vector>

namespace parvela::compile::gnu {

struct OrigineSovrapposta {
    std::string blocco;      // the first label after the origin (empty when none follows)
    long long origine = 0;
    std::string precedente;  // the first label after the origin before (empty when none)
    long long fine = 0;      // one past the last byte placed before the origin
};

// Every origin below the place the lines before it have reached, in file order. The data lines count
// as the assembler places them: `.byte`, `.word`, `.long` one, two or four bytes per operand,
// `.ASCII` its text, `.ALIGN n` up to a multiple of 2^n; an origin that is no number is not judged.
std::vector<OrigineSovrapposta> OriginiSovrapposte(std::string_view testo);

// "_INPUT_FILTERS at 0x000200 is below the end of _CAN_NETWORK, which runs to 0x000C75".
std::string DescriviSovrapposizione(const OrigineSovrapposta& o);

}  // namespace parvela::compile::gnu
