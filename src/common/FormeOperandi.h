#pragma once
// The names a model gives its operands, told to a user whose operand was refused.
#include <string>
#include <string_view>
#include <vector>

namespace parvela::comune {

// The forms of the list's operands for a text it does not hold: "INP.00 .. INP.23" for each area
// whose letters the text's letters begin (TIM_0 -> TIMER_00 .. TIMER_63), else every area's.
std::string FormeOperandi(std::string_view testo, const std::vector<std::string>& lista);

// The line that tells them: "Expected: " and those forms, in the interface language.
std::string FormeAttese(std::string_view testo, const std::vector<std::string>& lista);

}  // namespace parvela::comune
