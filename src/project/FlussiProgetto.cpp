#include "project/FlussiProgetto.h"

#include "common/Codifica.h"
#include "common/TabellaStringhe.h"
#include "common/Testo.h"
#include "project/FileRecenti.h"
#include "shell/Didascalie.h"

namespace parvela::progetto {

namespace {

constexpr int kCritico = 16;
constexpr int kFileNonValido = 512;  // "File not found!"; also the reader's class of a refused file
constexpr int kProgettoNonAperto = 9311;
constexpr int kProgettoNonSalvato = 9312;
constexpr int kRiga = 9313;

std::string T(const ContestoFile& c, int id) { return std::string(TestoTabella(id + c.offsetLingua)); }
// A message's text is single-byte, as the paths and reasons joined to it are; the table's is UTF-8.
std::string TM(const ContestoFile& c, int id) { return ASingoloByte(T(c, id)); }

// One box per failure: what failed and on which file, then why (and where, for a refused file).
void Errore(ContestoFile& c, int titolo, const std::string& percorso, const std::string& perche, int riga = 0) {
    std::string testo = TM(c, titolo) + " " + percorso + "\n" + perche;
    if (riga > 0) testo += " (" + TM(c, kRiga) + " " + std::to_string(riga) + ")";
    c.ui.Attesa(0);
    c.ui.Messaggio(testo, 146, kCritico);
}

std::string Cartella(const std::string& path) {
    const size_t i = path.find_last_of("/\\");
    return i == std::string::npos ? std::string() : path.substr(0, i);
}

void AggiornaTitolo(ContestoFile& c) {
    c.ui.Titolo(shell::TitoloMain(c.offsetLingua, c.p.Flag.PercorsoProgetto, c.t.PlcPresente(),
                                  c.p.Dati.Programmazione, c.p.Dati.PLC_Dir));
}

}  // namespace

bool SalvaProgetto(ContestoFile& c) {
    ModelloProgetto& p = c.p;
    std::string target = p.Flag.PercorsoProgetto;
    if (p.Flag.ProgettoSenzaNome) {
        if (c.t.PlcPresente() && p.Dati.Programmazione == 0) {
            const std::string il = c.ui.ScegliFileSalva(
                168, T(c, 565) + " (*.plc; *.txt)|*.plc; *.txt|" + T(c, 1000) + " (*.*)|*.*", c.pathPlc, "");
            if (!il.empty()) {
                std::error_code ec;
                if (!std::filesystem::exists(il, ec) && !p.Dati.PLC_Dir.empty())
                    std::filesystem::copy_file(p.Dati.PLC_Dir, il, ec);
                p.Dati.PLC_Dir = il;
            }
        }
        target = c.ui.ScegliFileSalva(290, T(c, 403) + " Vestrel (*.vrl)|*.vrl", c.pathProgetti, target);
        if (target.empty()) return false;
        c.pathProgetti = Cartella(target);
    }
    if (target.empty()) return false;
    if (c.t.Grafico()) c.ui.Attesa(933);
    OpzioniScrittura o;
    o.ScriviVersione = p.Flag.ProgettoSenzaNome;
    o.Versione = c.versione;
    const std::string bytes = ScriviProgetto(p, c.t, o);
    std::string errore;
    // The copy under Roll-Back is kept for the user's recovery; the project file itself is replaced
    // through its own temporary file, so a missing or read-only Roll-Back folder does not stop a save.
    if (!c.cartellaProgramma.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(c.cartellaProgramma / "Roll-Back", ec);
        (void)ScriviFileAtomico(c.cartellaProgramma / "Roll-Back" / "TmpSave.vrl", bytes);
    }
    if (!ScriviFileAtomico(target, bytes, &errore)) {
        Errore(c, kProgettoNonSalvato, target, errore);
        return false;
    }
    p.Flag.PercorsoProgetto = target;
    if (c.t.PlcPresente() && p.Dati.Programmazione != 0) p.Dati.Ladder_Dir = "None";
    AggiornaTitolo(c);
    p.Flag.ProgettoSenzaNome = false;
    p.Flag.ProgettoModificato = false;
    c.ui.AggiornaRecenti(CaricaMenuRecentFiles(target));
    c.ui.Attesa(0);
    return true;
}

bool SalvaConNome(ContestoFile& c) {
    c.p.Flag.ProgettoSenzaNome = true;
    return SalvaProgetto(c);
}

bool CaricaProgettoBis(ContestoFile& c, std::string percorso) {
    ModelloProgetto& p = c.p;
    if (p.Flag.ProgettoModificato || p.Flag.ProgettoSenzaNome) {
        const int r = c.ui.DomandaSiNoAnnulla(TM(c, 289), 288);
        if (r == 2) return false;
        if (r == 6) (void)SalvaProgetto(c);
    }
    if (percorso.empty()) {
        percorso = c.ui.ScegliFileApri(225, T(c, 403) + " Vestrel (*.vrl)|*.vrl", c.pathProgetti);
        if (percorso.empty()) return false;
        c.pathProgetti = Cartella(percorso);
    }
    if (percorso.size() >= 2 && percorso.front() == '"' && percorso.back() == '"')
        percorso = percorso.substr(1, percorso.size() - 2);
    std::string errore;
    bool esiste = false;
    const std::string bytes = LeggiFile(percorso, &esiste);
    std::error_code ec;
    if (!esiste && !std::filesystem::exists(percorso, ec)) {
        c.ui.Messaggio(TM(c, kFileNonValido) + "\n" + percorso, 0, kCritico);
        return false;
    }
    if (!esiste || bytes.empty()) {
        Errore(c, kProgettoNonAperto, percorso, esiste ? "the file is empty" : "the file cannot be read");
        return false;
    }
    OpzioniLettura o;
    o.offsetLingua = c.offsetLingua;
    o.avanzamento = [&c](int caption, const std::string&) { c.ui.Attesa(caption); };
    EsitoLettura r = LeggiProgetto(bytes, c.profili, o);
    if (!r.ok) {
        if (r.messaggio == kFileNonValido) {
            Errore(c, kProgettoNonAperto, percorso, r.dettaglio, r.riga);
        } else {
            // The other program's file: its message says it all.
            c.ui.Attesa(0);
            c.ui.Messaggio(TM(c, r.messaggio), 146, kCritico);
        }
        return false;
    }
    // The embedded ladder goes to this instance's work file; a failure there keeps the open project.
    if (!p.Flag.FileLadderLavoro.empty()) {
        std::string righe;
        for (const std::string& l : r.modello.Plc.RigheLadder) righe += l + "\r\n";
        if (!ScriviFileAtomico(p.Flag.FileLadderLavoro, righe, &errore)) {
            Errore(c, kProgettoNonAperto, percorso, errore);
            return false;
        }
    }
    const std::string lavoro = p.Flag.FileLadderLavoro;
    p = std::move(r.modello);
    c.t = r.profilo;
    p.Flag.FileLadderLavoro = lavoro;
    p.Flag.PercorsoProgetto = percorso;
    for (int pagina : r.pagineConErrore) c.ui.Messaggio(TM(c, 780) + std::to_string(pagina) + " !", 0, kCritico);
    c.ui.Attesa(311);
    AggiornaTitolo(c);
    c.ui.AggiornaListaLingue();
    c.ui.AggiornaListaPagine();
    c.ui.AggiornaListaAllarmi();
    c.ui.Attesa(169);
    c.ui.Attesa(0);
    return true;
}

}  // namespace parvela::progetto
