/*
 * Hands the arguments after the program name to merge_main with std::cout; its result is the exit
 * code.
 */
#include "Merge.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    mellis::widen_console_pipe(1);
    mellis::remove_temporary_on_interrupt();
    std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    return mellis::merge_main(arguments, std::cout);
}
