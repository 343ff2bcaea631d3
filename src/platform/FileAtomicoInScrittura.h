#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/FileAtomico.h"

namespace parvela::platform {

// An atomic replacement (as ScriviFileAtomico) for a large output written piece by piece on one
// open file: the disk starts taking the pieces while the rest is still being made, so the sync at
// the end has little left to wait for. Dropped without Conferma, the temporary file goes and the
// target stays as it was.
class FileAtomicoInScrittura {
public:
    // Creates the temporary file beside the target; Aperto() tells whether that worked, Errore() why not.
    explicit FileAtomicoInScrittura(const std::filesystem::path& file, Sincronia sincronia = Sincronia::Completa);
    ~FileAtomicoInScrittura();
    FileAtomicoInScrittura(const FileAtomicoInScrittura&) = delete;
    FileAtomicoInScrittura& operator=(const FileAtomicoInScrittura&) = delete;

    bool Aperto() const { return fd_ >= 0; }
    // Appends bytes; false once a write has failed (later pieces are not written).
    bool Scrivi(std::string_view bytes);
    // Starts the disk taking what has been written so far, without waiting for it.
    void Avvia();
    // Syncs and closes the temporary file, once; false when that failed (Conferma then says why).
    // Several files replaced together are all synced first and then renamed: a rename over an old
    // file frees its blocks, and a sync after it would wait for that too.
    bool Sincronizza();
    // Syncs (unless Sincronizza did), closes and renames over the target; false with the reason
    // when anything failed, and the temporary file then goes.
    bool Conferma();
    // Removes the temporary file, leaving the target as it was.
    void Annulla();
    const std::string& Errore() const { return errore_; }

private:
    std::filesystem::path file_;
    std::filesystem::path tmp_;
    Sincronia sincronia_;
    int fd_ = -1;
    bool sincronizzato_ = false;  // synced and closed; fd_ is then -1
    bool fallito_ = false;
    long long scritti_ = 0;  // bytes written
    long long avviati_ = 0;  // bytes handed to the disk ahead of the sync
    std::string errore_;
};

}  // namespace parvela::platform
