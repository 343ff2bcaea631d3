#pragma once
#include <filesystem>

namespace parvela::shell {

// The ladder work file Temp0.lad .. Temp3.lad of this instance. Each claimed name is held with a
// lock for the life of the process, so a second instance never takes, empties or deletes the work
// file of one that is running; only names left behind by an ended instance are reused.
class FileLavoro {
public:
    FileLavoro() = default;
    ~FileLavoro();
    FileLavoro(const FileLavoro&) = delete;
    FileLavoro& operator=(const FileLavoro&) = delete;

    // Claims a name in the folder: the first one that does not exist; when all four exist, the
    // ones no running instance holds are deleted, in order, and the first of them is taken.
    // False when every name is held by a running instance.
    bool Rivendica(const std::filesystem::path& cartella);

    const std::filesystem::path& Percorso() const { return percorso_; }

    // Deletes the work file and gives up the claim (the exit does this).
    void Rilascia();

private:
    std::filesystem::path percorso_;
    int lock_ = -1;
};

}  // namespace parvela::shell
