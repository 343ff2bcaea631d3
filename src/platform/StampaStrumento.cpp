/*
 * Turns the raw output of a tool into what a verdict needs: the first line that reports a failure
 * and the last few lines. LeggiStampa streams a log through a fixed buffer, joins lines split
 * between pieces and passes each finished line to DiceErrore until one matches. Righe does the
 * same splitting on a text already in memory, without any length bound.
 */
#include "platform/StampaStrumento.h"

#include <algorithm>
#include <fstream>
#include <string_view>

#include "platform/LinguaBatch.h"

namespace parvela::platform::batch {

Stampa LeggiStampa(const std::filesystem::path& file, std::uintmax_t da) {
    static constexpr std::size_t kRighe = 6, kLunghezza = 200, kRigaMassima = std::size_t(1) << 16;
    Stampa s;
    std::ifstream in(file, std::ios::binary);
    if (!in) return s;
    in.seekg(static_cast<std::streamoff>(da));
    auto riga = [&s](std::string_view testo) {
        std::string r = Rifila(std::string(testo));
        if (r.empty()) return;
        // Tested on the whole kept line, before the cut to 200 characters below, so a mark far
        // along a long line still counts.
        if (s.rigaErrore.empty() && DiceErrore(r)) s.rigaErrore = r;
        if (s.ultime.size() == kRighe) s.ultime.erase(s.ultime.begin());
        s.ultime.push_back(r.substr(0, kLunghezza));
    };
    std::vector<char> pezzo(std::size_t(1) << 20);
    std::string aperta;  // a line that goes on in the next piece, kept up to a bound
    auto aggiungi = [&aperta](std::string_view testo) {
        // Takes only the room left: with 65530 characters held, 6 more fit and the rest of the
        // line is dropped.
        aperta.append(testo.substr(0, kRigaMassima - std::min(aperta.size(), kRigaMassima)));
    };
    while (in) {
        // The last read usually comes up short and fails the stream, yet gcount still gives its
        // bytes, so they are handled before the loop ends.
        in.read(pezzo.data(), static_cast<std::streamsize>(pezzo.size()));
        std::string_view letto(pezzo.data(), static_cast<std::size_t>(in.gcount()));
        for (std::size_t fine; (fine = letto.find_first_of("\r\n")) != std::string_view::npos;) {
            aggiungi(letto.substr(0, fine));
            riga(aperta);
            aperta.clear();
            // One character is skipped even for CR LF: the LF then ends an empty line, which riga
            // drops, also when the pair is split between two pieces.
            letto.remove_prefix(fine + 1);
        }
        aggiungi(letto);
    }
    // A last line without a line end is still held here.
    riga(aperta);
    return s;
}

std::vector<std::string> Righe(const std::string& stampato) {
    std::vector<std::string> righe;
    std::size_t inizio = 0;
    while (inizio < stampato.size()) {
        std::size_t fine = stampato.find_first_of("\r\n", inizio);
        if (fine == std::string::npos) fine = stampato.size();
        std::string riga = Rifila(stampato.substr(inizio, fine - inizio));
        if (!riga.empty()) righe.push_back(std::move(riga));
        inizio = fine + 1;
    }
    return righe;
}

bool DiceErrore(const std::string& riga) {
    static const char* const segni[] = {"error:", "can't open", "cannot open", "cannot find", "cannot create",
                                        "cannot write", "file not found", "undefined reference"};
    const std::string m = Minuscolo(riga);
    // The assembler cuts a value too wide for its byte or word with a warning alone and ends with 0:
    // the image would then hold other bytes than its source asks.
    if (m.find("warning: value ") != std::string::npos && m.find(" truncated to ") != std::string::npos) return true;
    // Must stay between the truncation test and the marks: earlier it would hide truncations,
    // later "cannot find" in a warning would count as a failure.
    if (m.find("warning") != std::string::npos) return false;
    for (const char* segno : segni)
        if (m.find(segno) != std::string::npos) return true;
    return false;
}

}  // namespace parvela::platform::batch
