#pragma once
// The key pictures: image lists by kind number, each a folder of numbered pictures named by keys.txt.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace parvela::tasti {

inline constexpr int TwipPerPixel = 15;

struct MisuraFigura {
    int larghezza = 0;  // pixels
    int altezza = 0;
    bool operator==(const MisuraFigura&) const = default;
};

// The folder name of the image list of a kind (0..18), empty for any other kind.
std::string ListaDelTipo(int tipo);

// The pictures of every list found under one folder (normally Pictures/Tasti of the program folder).
class FigureTasti {
public:
    FigureTasti() = default;
    explicit FigureTasti(const std::filesystem::path& cartella);

    // The picture file of a key of a kind; nullopt when the list or the key is missing.
    std::optional<std::filesystem::path> File(int tipo, const std::string& chiave) const;
    // Its size in pixels, read from the picture's header; nullopt when missing or unreadable.
    std::optional<MisuraFigura> Misura(int tipo, const std::string& chiave) const;
    // The keys of a kind's list in order.
    std::vector<std::string> Chiavi(int tipo) const;

private:
    struct Voce {
        std::filesystem::path file;
        std::optional<MisuraFigura> misura;
    };
    std::map<int, std::map<std::string, Voce>> voci_;
    std::map<int, std::vector<std::string>> ordine_;
};

// Width and height from a PNG file's header; nullopt for anything else.
std::optional<MisuraFigura> MisuraPng(const std::filesystem::path& file);

// The shipped pictures, read once from the program folder.
const FigureTasti& FigureSpedite();

}  // namespace parvela::tasti
