#pragma once
// Lines of a key=value file that its reader does not take (keys of a newer program, a hand's notes,
// whole sections it does not know), kept with what was read so that a save writes them back where
// they stood instead of losing them.
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace parvela::comune {

class RigheConservate {
public:
    // A line of section `sezione` that the reader passed over; `dopo` is the key of the last line it
    // took in that section, "" when none yet. The line is kept whole, as read. A reader meets each
    // section once, with its lines together. Where a section repeats its keys (one set of them for
    // each entry of a list), `volta` tells which of the key's lines it followed, from 0.
    void Riga(std::string_view sezione, std::string_view dopo, std::string_view riga, std::size_t volta = 0);
    // A whole section the reader does not know, opened by `intestazione` (the header line as read,
    // `nome` the name inside its brackets), met after the section named `dopo`.
    void Sezione(std::string_view dopo, std::string_view nome, std::string_view intestazione);
    // A line of the unknown section opened last, blank lines included.
    void RigaSezione(std::string_view riga);
    // Takes away the last unknown section's last line when it is `riga` (a closing line the writer
    // writes itself), with the blank lines after it.
    void TogliUltima(std::string_view riga);
    // The same for the last line kept of a known section, when that section was the last kept.
    void TogliUltimaDi(std::string_view sezione, std::string_view riga);
    // Gives each known section the name `nome` returns for it, "" dropping it with its lines; the
    // unknown sections that followed a renamed one follow it under its new name.
    template <class F>
    void RinominaSezioni(F&& nome) {
        std::vector<SezioneNota> restano;
        for (SezioneNota& s : sezioni_) {
            std::string nuovo = nome(std::string_view(s.nome));
            if (nuovo.empty()) continue;
            s.nome = std::move(nuovo);
            restano.push_back(std::move(s));
        }
        sezioni_ = std::move(restano);
        for (SezioneIgnota& s : ignote_)
            if (std::string nuovo = nome(std::string_view(s.dopo)); !nuovo.empty()) s.dopo = std::move(nuovo);
    }
    bool Vuote() const { return sezioni_.empty() && ignote_.empty(); }
    bool operator==(const RigheConservate&) const = default;

    struct RigaNota {
        std::string dopo, riga;
        std::size_t volta = 0;
        bool operator==(const RigaNota&) const = default;
    };
    struct SezioneNota {
        std::string nome;
        std::vector<RigaNota> righe;
        bool operator==(const SezioneNota&) const = default;
    };
    struct SezioneIgnota {
        std::string dopo, nome;
        std::vector<std::string> righe;  // from the header on
        bool operator==(const SezioneIgnota&) const = default;
    };
    const std::vector<SezioneNota>& Sezioni() const { return sezioni_; }
    const std::vector<SezioneIgnota>& Ignote() const { return ignote_; }

private:
    std::vector<SezioneNota> sezioni_;
    std::vector<SezioneIgnota> ignote_;
};

// Puts kept lines back into a file being written: the writer tells it each section before its header
// (Sezione), each key line once written (Chiave, "" right after the header), where a section's lines
// end (FineSezione) and where the file ends (Fine). A line goes after the key it followed (after the
// same one of its lines, where the key repeats); one whose key is not written any more goes at the
// end of its section, and an unknown section after the section it followed, or at the end of the file.
class RipristinoRighe {
public:
    RipristinoRighe(const RigheConservate& c, std::string& out, std::string_view fineRiga = "\r\n");
    void Sezione(std::string_view nome);
    void Chiave(std::string_view chiave) {
        if (corrente_ != nullptr) Emetti(chiave);
    }
    // Whether the section being written has kept lines.
    bool Aperta() const { return corrente_ != nullptr; }
    void FineSezione();
    void Fine();

private:
    void Emetti(std::string_view chiave);
    void IgnoteDopo(std::string_view nome);
    void Scrivi(std::string_view riga);
    // The next one not written yet of a list of lines or sections, which are written in their order.
    struct Coda {
        std::vector<std::size_t> voci;
        std::size_t prossima = 0;
        std::size_t scritte = 0;  // the key's lines written so far in the section
    };

    const RigheConservate& c_;
    std::string& out_;
    std::string fineRiga_;
    // Every kept section by name, and the unknown sections by the section they followed: a file of
    // many is written back in one pass, not one search of all of them for each line written.
    std::unordered_map<std::string_view, const RigheConservate::SezioneNota*> sezioni_;
    std::unordered_map<std::string_view, Coda> ignoteDopo_;
    std::vector<bool> ignoteEmesse_;
    const RigheConservate::SezioneNota* corrente_ = nullptr;
    std::unordered_map<std::string_view, Coda> perChiave_;  // the current section's lines by key
    std::vector<bool> emesse_;
    std::string ultima_;  // the section opened last
};

}  // namespace parvela::comune
