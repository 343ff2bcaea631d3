/*
 * Runs the driver on the command line; its result becomes the exit status.
 */
#include <iostream>
#include <string>
#include <vector>

#include "Driver.h"

int main(int argc, char** argv) {
    // Must precede any standard stream output.
    std::ios::sync_with_stdio(false);
    std::vector<std::string> args(argv, argv + argc);
    int code = tarnac::runTarnac(args, std::cout);
    std::cout.flush();
    return code;
}
