#include "support/TempFolder.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <unistd.h>

namespace parvela::test {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "parvela-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::string ReadFileBytes(const std::filesystem::path& file) {
    // A block at a time: a character at a time, through the unoptimised and checked stream iterator,
    // reading the program's own executable back took a test five seconds of processor time.
    std::ifstream in(file, std::ios::binary);
    std::string bytes;
    char block[1 << 16];
    while (in.read(block, sizeof block) || in.gcount() > 0) bytes.append(block, static_cast<size_t>(in.gcount()));
    return bytes;
}

void WriteFileBytes(const std::filesystem::path& file, const std::string& bytes) {
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

void LinkPictures(const std::filesystem::path& pictures, const std::filesystem::path& programFolder) {
    std::filesystem::create_directory_symlink(pictures, programFolder / "Pictures");
}

}  // namespace parvela::test
