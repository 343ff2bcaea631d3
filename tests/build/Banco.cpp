/*
 * Gives build tests their shell commands, executable scripts, process checks and S-record images.
 * The functions share no state and meet only through files: a script written here can be run
 * through the shell, and a process id it leaves on disk can then be polled until that process
 * ends.
 */
#include "build/Banco.h"

#include <array>
#include <chrono>
#include <thread>
#include <cstdio>
#include <filesystem>

namespace parvela::test {

bool ProcessoFinito(const std::filesystem::path& filePid) {
    // A missing id counts as not ended, so false can also mean that nothing was written.
    const std::string pid = ReadFileBytes(filePid);
    if (pid.empty()) return false;
    const std::filesystem::path stato = "/proc/" + pid.substr(0, pid.find('\n')) + "/stat";
    for (int i = 0; i < 400; ++i) {
        std::error_code ec;
        const std::string st = std::filesystem::exists(stato, ec) ? ReadFileBytes(stato) : std::string();
        // The command name sits in parentheses and may itself hold spaces or ')', so the state
        // letter is found from the last one.
        const auto chiusa = st.rfind(')');
        if (st.empty() || (chiusa != std::string::npos && st.compare(chiusa + 2, 1, "Z") == 0)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

int Shell(const std::filesystem::path& folder, const std::string& command, std::string& output) {
    output.clear();
    // The folder as one word, whatever quotes its name holds.
    std::string cartella;
    // A quote closes the quoted word, adds an escaped quote and reopens it.
    for (char c : folder.string()) cartella += c == '\'' ? std::string("'\\''") : std::string(1, c);
    const std::string line = "cd '" + cartella + "' && " + command + " 2>&1";
    FILE* p = popen(line.c_str(), "r");
    if (!p) return -1;
    std::array<char, 4096> buf;
    std::size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) output.append(buf.data(), n);
    int status = pclose(p);
    // A shell ended by a signal has no exit code and gives -1, as a failed popen does.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void WriteScript(const std::filesystem::path& file, const std::string& body) {
    WriteFileBytes(file, "#!/bin/sh\n" + body + "\n");
    std::filesystem::permissions(file, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
}

static std::string Hex2(unsigned v) {
    char b[3];
    std::snprintf(b, sizeof b, "%02X", v & 0xFF);
    return b;
}

std::string ImmagineS2(unsigned address, unsigned bytes, unsigned char fill) {
    std::string out;
    for (unsigned off = 0; off < bytes; off += 16) {
        unsigned n = std::min(16u, bytes - off), a = address + off;
        // The count covers three address bytes, the data and the checksum. Carries in the sum
        // don't matter, as Hex2 keeps the low byte: 16 bytes of 5A at 0x30000 sum to B7 there, so
        // the record ends in 48.
        unsigned count = n + 4, sum = count + (a >> 16) + (a >> 8) + a;
        std::string r = "S2" + Hex2(count) + Hex2(a >> 16) + Hex2(a >> 8) + Hex2(a);
        for (unsigned i = 0; i < n; ++i) {
            r += Hex2(fill);
            sum += fill;
        }
        out += r + Hex2(~sum) + "\r\n";
    }
    return out + "S804000000FB\r\n";
}

}  // namespace parvela::test
