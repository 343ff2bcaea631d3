/*
 * Runs SimMain on the command-line arguments, with standard input as the source of commands.
 */
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "ProgrammaSim.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return parvela::simterm::SimMain(args, STDIN_FILENO, std::cout, std::cerr);
}
