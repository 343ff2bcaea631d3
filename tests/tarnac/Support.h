#pragma once
#include <string>
#include <vector>

namespace tarnac::test {

// The lines of the instruction groups of an output, without blank lines, CRs and source comments.
std::vector<std::string> bodyLines(const std::string& assembly);
// bodyLines of compiling the source.
std::vector<std::string> codeOf(const std::string& source);
int resultOf(const std::string& source);

// A compiled instruction and the exact lines of its group.
struct CodeCase {
    std::string source;
    std::vector<std::string> lines;
};
const std::vector<CodeCase>& codeCases();

}  // namespace tarnac::test
