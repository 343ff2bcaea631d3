#pragma once
// The batch's file commands and their confinement: cd, del and copy, and the names the stop file
// and the failed-step clean-up take, never reach outside the batch's own folder, however the line
// spells the path. Names are found without regard to case, as the batch's platform did.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace parvela::platform::batch {

class CartelleBatch {
public:
    explicit CartelleBatch(const std::filesystem::path& cartella);

    // The folder the batch is in now, after its last "cd".
    const std::filesystem::path& Corrente() const { return cartella_; }
    // Inside the batch's folder (the folder itself included), links resolved.
    bool Confinato(const std::filesystem::path& p) const;
    // A name of the batch, against the current folder.
    std::filesystem::path Dentro(const std::string& nome) const;
    // The same, found without regard to case when it is not there as spelt.
    std::filesystem::path Trova(const std::string& nome) const;

    // The commands: why one was refused, nothing when it was done.
    std::optional<std::string> Cd(std::string_view resto);
    std::optional<std::string> Del(const std::vector<std::string>& nomi) const;
    std::optional<std::string> Copy(const std::vector<std::string>& nomi) const;

private:
    std::optional<std::string> Fuori(const std::filesystem::path& p, const std::string& come) const;

    std::filesystem::path cartella_;
    std::filesystem::path radice_;
};

}  // namespace parvela::platform::batch
