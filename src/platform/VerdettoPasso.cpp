#include "platform/VerdettoPasso.h"

#include <algorithm>
#include <string_view>

#include "platform/LinguaBatch.h"
#include "platform/RecordS.h"
#include "platform/StampaStrumento.h"

namespace parvela::platform::batch {

namespace fs = std::filesystem;

std::string Spiegazione(Guasto g, const std::string& d) {
    switch (g) {
        case Guasto::Nessuno: return {};
        case Guasto::Uscita: return {};
        case Guasto::Segnale: return "ended by signal " + d;
        case Guasto::NonAvviato: return "cannot start: " + d;
        case Guasto::NonDisponibile: return "not available: " + d;
        case Guasto::NonScritto: return d + " was not written";
        case Guasto::NonRiscritto: return d + " was not written anew";
        case Guasto::Vuoto: return d + " is empty";
        case Guasto::NonRecordS: return "not well-formed S-records: " + d;
        case Guasto::SenzaDati: return d + " holds no data record";
        case Guasto::RigaErrore: return d;
        case Guasto::FileErrori: return "the compiler's error file says: " + d;
        case Guasto::SenzaFine: return d + " ends before its .end (cut short)";
        case Guasto::Comando: return d;
        case Guasto::TroppaStampa: return "stopped: it printed more than " + d + " bytes";
        case Guasto::Troncato: return "cut short: " + d;
    }
    return {};
}

std::optional<std::pair<Guasto, std::string>> GuastoRecordS(const std::string& testo) {
    bool dati = false;
    int numero = 0;
    std::size_t inizio = 0;
    while (inizio < testo.size()) {
        std::size_t fine = testo.find('\n', inizio);
        if (fine == std::string::npos) fine = testo.size();
        std::string_view riga(testo.data() + inizio, fine - inizio);
        inizio = fine + 1;
        ++numero;
        if (!riga.empty() && riga.back() == '\r') riga.remove_suffix(1);
        if (riga.empty()) continue;
        const std::string dove = std::string(dettaglio::kRiga) + std::to_string(numero);
        RecordS rec;
        const DifettoS difetto = LeggiRecordS(riga, rec);
        if (difetto == DifettoS::Checksum) return std::pair{Guasto::NonRecordS, dove + std::string(dettaglio::kChecksum)};
        if (difetto != DifettoS::Nessuno) return std::pair{Guasto::NonRecordS, dove};
        if (rec.tipo >= '1' && rec.tipo <= '3' && rec.n > 0) dati = true;
    }
    if (!dati) return std::pair{Guasto::SenzaDati, std::string()};
    return std::nullopt;
}

bool ChiusaDaTermine(const std::string& testo) {
    const std::vector<std::string> righe = Righe(testo);
    RecordS rec;
    return !righe.empty() && LeggiRecordS(righe.back(), rec) == DifettoS::Nessuno && rec.tipo >= '7' && rec.tipo <= '9';
}

std::string UltimoRecordDati(std::string_view testo) {
    testo = testo.substr(0, testo.find('\x1A'));
    std::string_view ultimo;
    RecordS rec;
    while (!testo.empty()) {
        const std::size_t fine = std::min(testo.find('\n'), testo.size());
        std::string_view riga = testo.substr(0, fine);
        testo.remove_prefix(std::min(fine + 1, testo.size()));
        if (!riga.empty() && riga.back() == '\r') riga.remove_suffix(1);
        if (LeggiRecordS(riga, rec) == DifettoS::Nessuno && rec.tipo >= '1' && rec.tipo <= '3' && rec.n > 0)
            ultimo = riga;
    }
    return std::string(ultimo);
}

std::optional<std::string> CodaMerge(std::string_view secondo, bool piano) {
    secondo = secondo.substr(0, secondo.find('\x1A'));
    std::string coda;
    std::optional<std::string_view> ultima;
    while (!secondo.empty()) {
        const std::size_t fine = std::min(secondo.find_first_of("\r\n"), secondo.size());
        const std::string_view riga = secondo.substr(0, fine);
        std::size_t dopo = std::min(fine + 1, secondo.size());
        if (fine < secondo.size() && secondo[fine] == '\r' && dopo < secondo.size() && secondo[dopo] == '\n') ++dopo;
        secondo.remove_prefix(dopo);
        if (riga.size() >= 2 && riga[1] == '0') continue;
        coda += riga;
        ultima = riga;
    }
    if (piano) return coda;
    if (!ultima || (ultima->size() >= 2 && (*ultima)[0] == 'S' && ((*ultima)[1] == '5' || (*ultima)[1] == '6')))
        return std::nullopt;
    return std::string(*ultima) + "\r\n";
}

bool ChiusaDaEnd(const fs::path& sorgente) {
    const std::string nome = Minuscolo(sorgente.filename().string());
    return nome == "pages.asm" || nome == "plc.asm";
}

bool FinisceConEnd(const std::string& testo) {
    const std::vector<std::string> righe = Righe(testo);
    for (auto riga = righe.rbegin(); riga != righe.rend(); ++riga) {
        if ((*riga)[0] == ';') continue;  // a comment after the end
        std::string_view resto = *riga;
        std::optional<std::string> primo = ProssimaParola(resto);
        return primo && Minuscolo(*primo) == ".end";
    }
    return false;
}

const char* FileErroriCompilatore(const std::string& strumento) {
    return strumento == "tarnac" ? "Tarnac.err" : strumento == "vorsk" ? "Vorsk.err" : nullptr;
}

bool UscitaImmagine(const std::string& attesa) {
    return Minuscolo(fs::path(Barre(attesa)).extension().string()) == ".s20";
}

std::optional<VerdettoErrori> LeggiVerdettoErrori(std::string_view testo) {
    for (std::size_t inizio = 0; inizio < testo.size();) {
        const std::size_t fine = std::min(testo.find_first_of("\r\n", inizio), testo.size());
        if (fine > inizio) {
            VerdettoErrori v{std::string(testo.substr(inizio, fine - inizio))};
            v.successo = Minuscolo(v.riga) == "errors: none";
            return v;
        }
        inizio = fine + 1;
    }
    return std::nullopt;
}

namespace {

// The PLC compilers end with 0 whatever the source holds: their error file is their verdict.
std::optional<std::pair<Guasto, std::string>> GuastoCompilatore(const FattiPasso& f) {
    const char* nome = FileErroriCompilatore(f.strumento);
    if (!nome) return std::nullopt;
    if (!f.fileErrori && !f.erroreFileErrori.empty()) return std::pair{Guasto::FileErrori, f.erroreFileErrori};
    if (!f.fileErrori) return std::pair{Guasto::NonScritto, std::string(nome)};
    // By the build's own rule, so the batch never goes on from a verdict the build refuses.
    const auto v = LeggiVerdettoErrori(*f.fileErrori);
    if (!v) return std::pair{Guasto::FileErrori, std::string(nome)};
    if (v->successo) return std::nullopt;
    return std::pair{Guasto::FileErrori, v->riga};
}

}  // namespace

VerdettoPasso Verdetto(const FattiPasso& f) {
    if (!f.avviato) return {CodiceNonTrovato, Guasto::NonAvviato, f.erroreAvvio};
    if (f.fermato) return {f.codice, Guasto::Nessuno, {}, true};
    if (f.stampaOltre != 0) return {f.codice != 0 ? f.codice : 1, Guasto::TroppaStampa, std::to_string(f.stampaOltre)};
    if (f.segnale != 0) return {f.codice, Guasto::Segnale, std::to_string(f.segnale)};
    if (f.codice != 0) return {f.codice, Guasto::Uscita, {}};
    // A tool that ended with 0 still failed when its compiler verdict or its own output says so,
    // or when it left its output unwritten, empty or not the S-records a send can take.
    if (auto g = GuastoCompilatore(f)) return {1, g->first, g->second};
    if (!f.rigaErrore.empty()) return {1, Guasto::RigaErrore, f.rigaErrore};
    if (f.strumento == "h8300-as" && !f.sorgente.empty() && ChiusaDaEnd(f.fileSorgente) && f.testoSorgente &&
        !FinisceConEnd(*f.testoSorgente))
        return {1, Guasto::SenzaFine, f.sorgente};
    // Its output's name is in the option file: only a file written by the step shows that it wrote
    // one, and the converter after it would take an earlier build's for this one's.
    if (f.attesa.empty() && !f.fileOpzioni.empty() && !f.scrittoFile)
        return {1, Guasto::NonScritto, std::string(dettaglio::kNominatoIn) + f.fileOpzioni};
    if (f.attesa.empty()) return {};
    if (!f.dopo.esiste) return {1, Guasto::NonScritto, f.attesa};
    if (f.prima.esiste && f.dopo == f.prima) return {1, Guasto::NonRiscritto, f.attesa};
    if (f.dopo.dimensione == 0) return {1, Guasto::Vuoto, f.attesa};
    // A merge ends with what its second file gives it last: an output cut anywhere before lacks it.
    if (f.codaMergeIntera == false) return {1, Guasto::Troncato, f.attesa + std::string(dettaglio::kPrimaDellaFine) + f.secondoIngresso};
    if (UscitaImmagine(f.attesa)) {
        if (!f.immagine || !f.immagine->ok)
            return {1, Guasto::NonRecordS, f.attesa + ": " + (f.immagine ? f.immagine->errore : std::string(dettaglio::kNonLetto))};
        if (auto g = GuastoRecordS(f.immagine->bytes))
            return {1, g->first, g->second.empty() ? f.attesa : f.attesa + ", " + g->second};
        // The linker closes every image with its end record: one cut after a whole record reads
        // as sound up to there, and the records after the cut would never reach the terminal.
        if (f.strumento == "h8300-ld" && !ChiusaDaTermine(f.immagine->bytes))
            return {1, Guasto::NonRecordS, f.attesa + std::string(dettaglio::kSenzaTermine)};
        // A merge copies its second file last: a merged image cut after a whole record has lost
        // that file's last data record, and every record after the cut with it.
        if (!f.ultimoRecordSecondo.empty() && UltimoRecordDati(f.immagine->bytes) != f.ultimoRecordSecondo)
            return {1, Guasto::NonRecordS, f.attesa + std::string(dettaglio::kPrimaDellUltimo) + f.secondoIngresso};
        // ... and then with the rest of that file, its end record: a merge cut after that data record
        // leaves an image without one, which a send refuses.
        if (f.fineImmagineIntera == false)
            return {1, Guasto::NonRecordS, f.attesa + std::string(dettaglio::kPrimaDellaFineDi) + f.secondoIngresso};
    }
    return {};
}

}  // namespace parvela::platform::batch
