#pragma once
#include <filesystem>
#include <string>

namespace parvela::test {

// A fresh folder under the system temporary folder, removed with everything in it on destruction.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// Whole file as bytes; empty when it cannot be read.
std::string ReadFileBytes(const std::filesystem::path& file);
// Writes bytes exactly as given (creating parent folders).
void WriteFileBytes(const std::filesystem::path& file, const std::string& bytes);

// The pictures folder of a program folder a test makes: a link to `pictures`, which the program only
// reads. A copy for every case made and deleted some 1,500 files, most of a windowed case's kernel
// time. A test that changes the pictures copies them instead.
void LinkPictures(const std::filesystem::path& pictures, const std::filesystem::path& programFolder);

}  // namespace parvela::test
