#include "ladder/UndoLadder.h"

#include <charconv>
#include <system_error>

#include "common/OffsetLingua.h"
#include "common/Testo.h"
#include "ladder/FileLadder.h"
#include "ladder/StrutturaNetwork.h"
#include "platform/MessageSink.h"

namespace parvela::ladder {

std::filesystem::path AnelloUndo::File(int n) const {
    return cartella_ / ("TmpUndo" + std::to_string(n) + ".lad");
}

std::string AnelloUndo::TestoProgramma(const CProgetto& p, const std::string& dataOra) {
    // A snapshot of a large program is hundreds of megabytes: built in one buffer, not regrown.
    size_t misura = 128 + p.Nome.size() + dataOra.size();
    for (const CNetwork& n : p.Networks) misura += MisuraNetwork(n);
    std::string out;
    out.reserve(misura);
    out += "Project_Name=" + p.Nome + "\r\nCurrent_Date=" + dataOra +
           "\r\nLadder_Version=2.3.28\r\nN_Number=" + std::to_string(p.Networks.size()) + "\r\n";
    for (const CNetwork& n : p.Networks) ScriviNetwork(out, n, false);
    out += "Fine\r\n";
    return out;
}

std::string AnelloUndo::TestoNetwork(const CNetwork& n) {
    std::string out;
    out.reserve(64 + MisuraNetwork(n));
    out += "N_Number=" + std::to_string(n.Posizione) + "\r\n";
    ScriviNetwork(out, n, false);
    out += "Fine\r\n";
    return out;
}

bool AnelloUndo::Salva(const CProgetto& programma, const CNetwork* rete, bool prima) {
    // The folder is made when missing (a program folder without it would otherwise lose undo for
    // the whole session); only a folder that cannot be made is reported.
    std::error_code ec;
    std::filesystem::create_directories(cartella_, ec);
    if (!std::filesystem::is_directory(cartella_, ec)) {
        if (!rollBackAssente_) {
            platform::Messaggio m;
            m.testo = std::string(TestoLingua(775)) + ": " + cartella_.string() + " !";
            m.titolo = "Parvela";
            m.stile = platform::Stile::Critical;
            m.idTesto = 775;
            platform::CurrentMessageSink()->Mostra(m);
        }
        rollBackAssente_ = true;
        return false;
    }
    rollBackAssente_ = false;
    int16_t i = indice_;
    if (prima && i >= kFile - 1) {
        for (int k = 2; k < kFile; ++k) std::filesystem::copy_file(File(k), File(k - 2),
                                                                   std::filesystem::copy_options::overwrite_existing, ec);
        i = kFile - 2;
    } else if (!primo_ && (!prima || i % 2 != 0)) {
        ++i;
    }
    const std::string testo = rete ? TestoNetwork(*rete) : TestoProgramma(programma, DataOraCorrente());
    // A snapshot is rewritten at the next edit and means nothing after a power cut: no disk sync.
    if (!ScriviFileAtomico(File(i), testo, nullptr, Sincronia::Nessuna)) return false;
    indice_ = ultimo_ = i;
    primo_ = false;
    return true;
}

bool AnelloUndo::Annulla(CProgetto& programma, int32_t& posizione) {
    if (!PuoAnnullare()) return false;
    const int16_t prima = indice_;
    indice_ = static_cast<int16_t>(indice_ - (indice_ % 2 == 0 ? 2 : 1));
    if (indice_ < 0 || !Carica(indice_, programma, posizione)) {
        indice_ = prima;
        return false;
    }
    return true;
}

bool AnelloUndo::Ripeti(CProgetto& programma, int32_t& posizione) {
    if (!PuoRipetere()) return false;
    const int16_t prima = indice_;
    indice_ = static_cast<int16_t>(indice_ + (indice_ % 2 == 0 ? 1 : 2));
    if (indice_ > ultimo_ || !Carica(indice_, programma, posizione)) {
        indice_ = prima;
        return false;
    }
    return true;
}

bool AnelloUndo::Carica(int16_t n, CProgetto& programma, int32_t& posizione) const {
    bool esiste = false;
    const std::string testo = LeggiFile(File(n), TipoFileEsterno::Ladder, &esiste);
    if (!esiste || testo.empty()) return false;
    LettoreLad lettore;
    const bool tutto = lettore.AnalizzaFile(testo, false);
    if (lettore.errore) return false;
    if (tutto) {
        if (!lettore.ProgettoCaricato()) return false;
        programma = std::move(*lettore.ProgettoCaricato());
        posizione = 0;
        return true;
    }
    CNetwork* letto = lettore.NetworkCaricato();
    if (!letto) return false;
    // The network of the same name; one renamed since the snapshot is found by the position the
    // snapshot recorded, so the restored network always belongs to the program.
    int i = IndiceNome(programma, letto->Nome);
    if (i < 0) {
        int32_t registrata = -1;
        const size_t uguale = testo.find('=');
        const size_t fine = testo.find_first_of("\r\n");
        if (uguale != std::string::npos && fine != std::string::npos && uguale < fine)
            std::from_chars(testo.data() + uguale + 1, testo.data() + fine, registrata);
        i = IndicePosizione(programma, registrata);
        if (i < 0) return false;
        letto->Nome = programma.Networks[static_cast<size_t>(i)].Nome;
    }
    CopiaNetwork(programma.Networks[static_cast<size_t>(i)], *letto);
    posizione = letto->Posizione;
    return true;
}

}  // namespace parvela::ladder
