#include "platform/CartelleBatch.h"

#include <system_error>

#include "platform/LinguaBatch.h"
#include "platform/ProgramFolder.h"

namespace parvela::platform::batch {

namespace fs = std::filesystem;

namespace {

fs::path Canonica(const fs::path& p) {
    std::error_code ec;
    fs::path c = fs::weakly_canonical(p, ec);
    return ec ? p.lexically_normal() : c;
}

}  // namespace

CartelleBatch::CartelleBatch(const fs::path& cartella) : cartella_(Canonica(cartella)), radice_(cartella_) {}

bool CartelleBatch::Confinato(const fs::path& p) const {
    const fs::path rel = Canonica(p).lexically_relative(radice_);
    return !rel.empty() && *rel.begin() != "..";
}

std::optional<std::string> CartelleBatch::Fuori(const fs::path& p, const std::string& come) const {
    if (Confinato(p)) return std::nullopt;
    return "outside the batch folder: " + come;
}

fs::path CartelleBatch::Dentro(const std::string& nome) const {
    fs::path p = Barre(nome);
    return (p.is_absolute() ? p : cartella_ / p).lexically_normal();
}

fs::path CartelleBatch::Trova(const std::string& nome) const {
    fs::path p = Dentro(nome);
    std::error_code ec;
    if (fs::exists(p, ec)) return p;
    return FindIgnoringCase(p.parent_path(), p.filename().string());
}

// The rest of a "cd" line is the folder, blanks and all ("cd /d" as on the batch's platform).
std::optional<std::string> CartelleBatch::Cd(std::string_view resto) {
    std::string cartella = Rifila(SenzaVirgolette(resto));
    std::error_code ec;
    // A folder at the root whose own name begins "d " is that folder, not the switch.
    if (Minuscolo(cartella.substr(0, 3)) == "/d " && !fs::is_directory(Dentro(cartella), ec))
        cartella = Rifila(cartella.substr(3));
    if (cartella.empty()) return std::nullopt;
    // The build writes its folder as it stands, and here a quote or a backslash may be a letter of a
    // folder's name: the folder the line spells letter for letter is looked for after the batch's.
    fs::path scritto = Rifila(std::string(resto));
    scritto = (scritto.is_absolute() ? scritto : cartella_ / scritto).lexically_normal();
    for (const fs::path& p : {Dentro(cartella), scritto})
        if (fs::is_directory(p, ec) && Confinato(p)) {
            cartella_ = Canonica(p);
            return std::nullopt;
        }
    const fs::path p = Dentro(cartella);
    if (auto r = Fuori(p, cartella)) return r;
    return "no such folder: " + cartella;
}

std::optional<std::string> CartelleBatch::Del(const std::vector<std::string>& nomi) const {
    for (const std::string& nome : nomi) {
        fs::path p = Dentro(nome);
        if (auto r = Fuori(p.parent_path(), nome)) return r;
        std::string modello = p.filename().string();
        std::error_code ec;
        for (const auto& voce : fs::directory_iterator(p.parent_path(), ec)) {
            if (!voce.is_regular_file(ec) || !Corrisponde(modello, voce.path().filename().string())) continue;
            if (!fs::remove(voce.path(), ec)) return "cannot delete " + voce.path().string() + ": " + ec.message();
        }
    }
    return std::nullopt;
}

std::optional<std::string> CartelleBatch::Copy(const std::vector<std::string>& nomi) const {
    if (nomi.size() != 2) return "copy takes two files";
    fs::path da = Trova(nomi[0]);
    fs::path a = Dentro(nomi[1]);
    if (auto r = Fuori(da, nomi[0])) return r;
    if (auto r = Fuori(a, nomi[1])) return r;
    std::error_code ec;
    if (!fs::is_regular_file(da, ec)) return "file not found: " + nomi[0];
    // Write beside the target, then rename: a reader never sees half a copy.
    fs::path tmp = a;
    tmp += ".copying";
    fs::copy_file(da, tmp, fs::copy_options::overwrite_existing, ec);
    if (!ec) fs::rename(tmp, a, ec);
    if (ec) {
        const std::string perche = "copy failed: " + ec.message();
        fs::remove(tmp, ec);
        return perche;
    }
    return std::nullopt;
}

}  // namespace parvela::platform::batch
