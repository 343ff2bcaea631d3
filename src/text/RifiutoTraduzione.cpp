// The message of a translation file that was refused: the line, the reason and the line as written.
#include <cstdio>

#include "common/Codifica.h"
#include "common/OffsetLingua.h"
#include "common/Testo.h"
#include "text/FileTestiLingua.h"

namespace parvela::text {

namespace {
// The most of a refused line the message shows.
constexpr std::size_t kCaratteriRigaRifiutata = 200;
}  // namespace

std::string DescriviRifiuto(const RisultatoImport& r) {
    const auto t = [](int n) { return std::string(comune::TestoLingua(n)); };
    const std::string v = std::to_string(r.valore);
    std::string motivo;
    switch (r.motivo) {
        case MotivoImport::Nessuno: break;
        case MotivoImport::TestaIncompleta: motivo = t(8717); break;
        case MotivoImport::NumeroBlocco: motivo = t(8703); break;
        case MotivoImport::PaginaSconosciuta: motivo = t(8704) + " " + v; break;
        case MotivoImport::TroppePagine: motivo = t(8705) + " " + v; break;
        case MotivoImport::AllarmeSconosciuto: motivo = t(8706) + " " + v; break;
        case MotivoImport::TroppiAllarmi: motivo = t(8707) + " " + v; break;
        case MotivoImport::VariabileSconosciuta: motivo = t(8708) + " " + v; break;
        case MotivoImport::PulsanteSconosciuto: motivo = t(8709) + " " + v; break;
        case MotivoImport::TestoLungo: motivo = t(8710) + " " + v; break;
        case MotivoImport::RigaTroncata: motivo = t(8711); break;
        case MotivoImport::RigaInPiu: motivo = t(8712); break;
        case MotivoImport::Campo: motivo = t(8713); break;
        case MotivoImport::Bit: motivo = t(8714); break;
        case MotivoImport::SenzaFine: motivo = t(8715); break;
        case MotivoImport::FuoriCornice: motivo = t(9170); break;
        case MotivoImport::BloccoRipetuto: motivo = t(9171) + " " + v; break;
        case MotivoImport::CarattereRotto: motivo = t(9563); break;
        case MotivoImport::CodiceZero: motivo = t(9732); break;
        case MotivoImport::NomeCodiceZero: motivo = t(9733); break;
        case MotivoImport::Carattere: {
            char u[16];
            std::snprintf(u, sizeof u, "U+%04X", static_cast<unsigned>(r.valore));
            std::string c;
            comune::AggiungiUtf8(c, static_cast<char32_t>(r.valore));
            motivo = t(8716) + " " + u + " '" + c + "'";
            break;
        }
    }
    std::string s = t(8702) + " " + std::to_string(r.numeroRiga) + ": " + motivo;
    // Control bytes (the STX frames) would not show in a message.
    const bool utf8 = r.motivo == MotivoImport::Carattere || r.motivo == MotivoImport::CarattereRotto;
    // A line of megabytes (a file that is no translation file) is shown by its start: the message
    // box would take minutes to lay it out.
    std::string_view visibile = r.riga;
    bool tagliata = false;
    if (visibile.size() > kCaratteriRigaRifiutata) {
        std::size_t fine = kCaratteriRigaRifiutata;
        while (utf8 && fine > 0 && (static_cast<unsigned char>(visibile[fine]) & 0xC0) == 0x80) --fine;
        visibile = visibile.substr(0, fine);
        tagliata = true;
    }
    std::string riga = utf8 ? std::string(visibile) : comune::DaSingoloByte(visibile);
    for (char& c : riga)
        if (static_cast<unsigned char>(c) < 32) c = ' ';
    if (tagliata) riga += "...";
    if (!comune::TrimSpazi(riga).empty()) s += "\n`" + riga + "`";
    return s;
}

}  // namespace parvela::text
