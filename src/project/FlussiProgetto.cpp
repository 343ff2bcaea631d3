#include "project/FlussiProgetto.h"
#include "project/PuliziaImmagini.h"

#include "catalogue/CaricamentoModello.h"
#include "common/Codifica.h"
#include "common/RagioneFile.h"
#include "common/TabellaStringhe.h"
#include "common/Testo.h"
#include "project/FileRecenti.h"
#include "project/TitoloMain.h"

namespace parvela::progetto {

namespace {

namespace fs = std::filesystem;

constexpr int kCritico = 16;
constexpr int kIstruzioniSuProgetto = 9420;
constexpr int kIstruzioniNonScritte = 9421;
constexpr int kProgettoSuIstruzioni = 9430;
constexpr int kFileNonValido = 512;  // "File not found!"; also the reader's class of a refused file
constexpr int kProgettoNonAperto = 9311;
constexpr int kProgettoNonSalvato = 9312;
constexpr int kRiga = 9313;
constexpr int kErroreCaricamento = 9314;  // "Parvela Error"
constexpr int kAttenzione = 48;
constexpr int kOpzioniFuoriCampo = 9540;
constexpr int kProgettoConModelloDifettoso = 9524;
constexpr int kValoriFuoriCampo = 9843;
constexpr int kOggettiFuoriCampo = 9844;
constexpr int kOggettiSenzaTipo = 9862;
// A damaged file may hold any number of such values: the box names the first ones.
constexpr size_t kValoriNominati = 20;

std::string T(const ContestoFile& c, int id) { return std::string(comune::TestoTabella(id + c.offsetLingua)); }

// One box per failure: what failed and on which file, then why (and where, for a refused file).
// `perche` is shown as it is given: the reader's reason quotes the file's single-byte text, a
// write's names the path in the file system's bytes.
void Errore(ContestoFile& c, int titolo, const std::string& percorso, const std::string& perche, int riga = 0) {
    std::string testo = T(c, titolo) + " " + comune::PercorsoLeggibile(percorso) + "\n" + perche;
    if (riga > 0) testo += " (" + T(c, kRiga) + " " + std::to_string(riga) + ")";
    c.ui.Attesa(0);
    c.ui.Messaggio(testo, 146, kCritico);
}

std::string Cartella(const std::string& path) {
    const size_t i = path.find_last_of("/\\");
    return i == std::string::npos ? std::string() : path.substr(0, i);
}

void AggiornaTitolo(ContestoFile& c) {
    c.ui.Titolo(progetto::TitoloMain(c.offsetLingua, c.p.Flag.PercorsoProgetto, c.t.PlcPresente(),
                                  c.p.Dati.Programmazione, c.p.Dati.PLC_Dir));
}

bool StessoFile(const fs::path& a, const fs::path& b) {
    if (a.empty() || b.empty()) return false;
    std::error_code ec;
    if (fs::equivalent(a, b, ec)) return true;
    return fs::absolute(a, ec).lexically_normal() == fs::absolute(b, ec).lexically_normal();
}

// The instruction-list file chosen in a save as: never a project file (the compiler would read the
// project as the PLC program), and a copy of the current list when it is new. False stops the save.
bool PrendiFileIstruzioni(ContestoFile& c, const std::string& lista, const std::string& progetto) {
    ModelloProgetto& p = c.p;
    if (comune::Maiuscolo(fs::path(lista).extension().string()) == ".VRL" || StessoFile(lista, progetto) ||
        StessoFile(lista, p.Flag.PercorsoProgetto)) {
        c.ui.Messaggio(T(c, kIstruzioniSuProgetto), 168, kCritico);
        return false;
    }
    std::error_code ec;
    // A file named here that does not exist yet is made, from the list the project had or empty:
    // the project then names a file that is there, and the build finds it.
    if (!fs::exists(lista, ec)) {
        bool esiste = false;
        const std::string corrente = p.Dati.PLC_Dir.empty() ? std::string() : comune::LeggiFile(p.Dati.PLC_Dir, &esiste);
        std::string errore;
        if (!comune::ScriviFile(lista, esiste ? corrente : std::string(), &errore)) {
            c.ui.Messaggio(T(c, kIstruzioniNonScritte) + "\n" + comune::PercorsoLeggibile(lista) + "\n" + comune::PercorsoLeggibile(errore), 168, kCritico);
            return false;
        }
    }
    p.Dati.PLC_Dir = lista;
    return true;
}

}  // namespace

bool SalvaProgetto(ContestoFile& c) {
    ModelloProgetto& p = c.p;
    c.salvataggioFallito = false;
    if (c.primaDelSalvataggio && !c.primaDelSalvataggio()) {
        c.salvataggioFallito = true;
        return false;
    }
    std::string target = p.Flag.PercorsoProgetto;
    const std::string listaPrima = p.Dati.PLC_Dir;
    if (p.Flag.ProgettoSenzaNome) {
        // The instruction-list file first, then the project file. A cancelled instruction-list dialog
        // keeps the list the project names and the save goes on; a cancelled project dialog writes
        // nothing, and the list chosen before it is not taken either.
        std::string lista;
        if (c.t.PlcPresente() && p.Dati.Programmazione == 0)
            lista = c.ui.ScegliFileSalva(
                168, T(c, 565) + " (*.plc; *.txt)|*.plc; *.txt|" + T(c, 1000) + " (*.*)|*.*", c.pathPlc, "");
        target = c.ui.ScegliFileSalva(290, T(c, 403) + " Vestrel (*.vrl)|*.vrl", c.pathProgetti, target);
        if (target.empty()) return false;
        if (!lista.empty() && !PrendiFileIstruzioni(c, lista, target)) {
            c.salvataggioFallito = true;
            return false;
        }
        c.pathProgetti = Cartella(target);
    }
    if (target.empty()) return false;
    // An instruction-list program lives only in its own file: a project written over it would destroy
    // the program and leave the project naming itself as its list.
    if (c.t.PlcPresente() && p.Dati.Programmazione == 0 && StessoFile(target, p.Dati.PLC_Dir)) {
        p.Dati.PLC_Dir = listaPrima;
        c.ui.Messaggio(T(c, kProgettoSuIstruzioni) + "\n" + comune::PercorsoLeggibile(target), 290, kCritico);
        c.salvataggioFallito = true;
        return false;
    }
    if (c.t.Grafico()) c.ui.Attesa(933);
    OpzioniScrittura o;
    // Every save writes the same header, so a plain save after a save as keeps the version line.
    o.ScriviVersione = true;
    o.Versione = c.versione;
    // The pictures nothing uses leave the project with its save, as they leave its file.
    if (c.t.Grafico()) PuliziaImmagini(p, c.t);
    const std::string bytes = ScriviProgetto(p, c.t, o);
    std::string errore;
    // The copy under Roll-Back is kept for the user's recovery; the project file itself is replaced
    // through its own temporary file, so a missing or read-only Roll-Back folder does not stop a save.
    if (!c.cartellaProgramma.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(c.cartellaProgramma / "Roll-Back", ec);
        (void)platform::ScriviFileAtomico(c.cartellaProgramma / "Roll-Back" / "TmpSave.vrl", bytes);
    }
    if (!comune::ScriviFile(target, bytes, &errore)) {
        p.Dati.PLC_Dir = listaPrima;
        Errore(c, kProgettoNonSalvato, target, comune::PercorsoLeggibile(errore));
        c.salvataggioFallito = true;
        return false;
    }
    p.Flag.PercorsoProgetto = target;
    if (c.t.PlcPresente() && p.Dati.Programmazione != 0) p.Dati.Ladder_Dir = "None";
    AggiornaTitolo(c);
    p.Flag.ProgettoSenzaNome = false;
    c.ui.AggiornaRecenti(CaricaMenuRecentFiles(VoceRecente(target)));
    if (c.dopoIlSalvataggio) c.dopoIlSalvataggio();
    c.ui.Attesa(0);
    return true;
}

bool SalvaConNome(ContestoFile& c) {
    // Nothing written, the project keeps its name: a later Save would ask for one again.
    const bool senzaNome = c.p.Flag.ProgettoSenzaNome;
    c.p.Flag.ProgettoSenzaNome = true;
    if (SalvaProgetto(c)) return true;
    c.p.Flag.ProgettoSenzaNome = senzaNome;
    return false;
}

bool CaricaProgettoBis(ContestoFile& c, std::string percorso) {
    ModelloProgetto& p = c.p;
    if (c.modificato || p.Flag.ProgettoSenzaNome) {
        const int r = c.ui.DomandaSiNoAnnulla(T(c, 289), 288);
        if (r == 2) return false;
        if (r == 6) {
            // A cancelled save dialog drops the edits and goes on; a save that failed keeps them open.
            if (SalvaProgetto(c)) c.modificato = false;
            else if (c.salvataggioFallito) return false;
        }
    }
    if (percorso.empty()) {
        percorso = c.ui.ScegliFileApri(225, T(c, 403) + " Vestrel (*.vrl)|*.vrl", c.pathProgetti);
        if (percorso.empty()) return false;
        c.pathProgetti = Cartella(percorso);
    }
    if (percorso.size() >= 2 && percorso.front() == '"' && percorso.back() == '"')
        percorso = percorso.substr(1, percorso.size() - 2);
    std::string errore;
    std::error_code ec;
    const auto stato = std::filesystem::status(percorso, ec);
    if (!std::filesystem::exists(stato)) {
        c.ui.Messaggio(T(c, kFileNonValido) + "\n" + comune::PercorsoLeggibile(percorso), 0, kCritico);
        return false;
    }
    // Asked before reading: a device or a pipe is never read here (the reader refuses it with its reason).
    if (std::filesystem::is_regular_file(stato) && std::filesystem::file_size(percorso, ec) == 0 && !ec) {
        c.ui.Attesa(0);
        c.ui.Messaggio(T(c, kFileNonValido), 0, kCritico);
        return false;
    }
    OpzioniLettura o;
    o.offsetLingua = c.offsetLingua;
    o.avanzamento = [&c](int caption, const std::string&) { c.ui.Attesa(caption); };
    EsitoLettura r = LeggiFileProgetto(percorso, c.profili, o);
    if (!r.ok) {
        if (r.messaggio == kFileNonValido) {
            // A file that could not be read is told why in the interface language; damage inside it by
            // the reader's own words, which may quote the file's single-byte text.
            const std::size_t limite = comune::LimiteFileEsterno(comune::TipoFileEsterno::Progetto);
            const std::string perche = r.numero != 0      ? comune::RagioneErrno(r.numero, limite)
                                       : !r.motivo.empty() ? r.motivo
                                                           : comune::DaSingoloByte(r.dettaglio);
            Errore(c, kProgettoNonAperto, percorso, perche, r.riga);
        } else {
            // The other program's file: its message says it all.
            c.ui.Attesa(0);
            c.ui.Messaggio(T(c, r.messaggio), 146, kCritico);
        }
        return false;
    }
    // The embedded ladder goes to this instance's work file; a failure there keeps the open project.
    if (!p.Flag.FileLadderLavoro.empty()) {
        std::string righe;
        for (const std::string& l : r.modello.Plc.RigheLadder) righe += l + "\r\n";
        if (!comune::ScriviFile(p.Flag.FileLadderLavoro, righe, &errore)) {
            Errore(c, kProgettoNonAperto, percorso, comune::PercorsoLeggibile(errore));
            return false;
        }
    }
    r.modello.Flag.PercorsoProgetto = percorso;
    std::string difettiModello;
    DocumentoProgetto sciolto(p);
    DocumentoProgetto& documento = c.documento ? *c.documento : sciolto;
    if (c.terminale) {
        catalogo::StatoTerminale terminale = c.terminale(r.modello.Dati.Modello);
        // Told once the project is open: the user's file is whole, the catalogue is what to mend.
        difettiModello = catalogo::MessaggioChiaviDifettose(terminale, r.modello.Dati.Modello, c.offsetLingua);
        if (!documento.Sostituisci(std::move(r.modello), std::move(terminale))) return false;
    } else if (!documento.Sostituisci(std::move(r.modello))) {
        return false;
    }
    c.t = r.profilo;
    if (!difettiModello.empty()) c.ui.Messaggio(difettiModello + "\n" + T(c, kProgettoConModelloDifettoso), 0, kAttenzione);
    for (int pagina : r.pagineConErrore) c.ui.Messaggio(T(c, 780) + std::to_string(pagina) + " !", kErroreCaricamento, kCritico);
    if (!r.fuoriCampo.empty()) {
        std::string testo = T(c, kOpzioniFuoriCampo);
        for (const std::string& f : r.fuoriCampo) testo += "\n" + f;
        c.ui.Messaggio(testo, 0, kAttenzione);
    }
    for (const auto& [id, valori] : {std::pair{kValoriFuoriCampo, &r.valoriFuoriCampo}, std::pair{kOggettiFuoriCampo, &r.oggettiFuoriCampo}}) {
        if (valori->empty()) continue;
        std::string testo = T(c, id);
        for (size_t i = 0; i < valori->size() && i < kValoriNominati; ++i) testo += "\n" + (*valori)[i];
        if (valori->size() > kValoriNominati) testo += "\n... (" + std::to_string(valori->size()) + ")";
        c.ui.Messaggio(testo, 0, kAttenzione);
    }
    if (!r.oggettiSenzaTipo.empty()) {
        std::string testo = T(c, kOggettiSenzaTipo);
        for (size_t i = 0; i < r.oggettiSenzaTipo.size() && i < kValoriNominati; ++i) {
            const EsitoLettura::OggettoSenzaTipo& o = r.oggettiSenzaTipo[i];
            testo += "\n" + T(c, o.allarme ? 9109 : 9107) + " " + std::to_string(o.pagina) + ", " + T(c, 9108) + " " +
                     std::to_string(o.oggetto) + " (" + T(c, 9313) + " " + std::to_string(o.riga) + ")";
        }
        if (r.oggettiSenzaTipo.size() > kValoriNominati) testo += "\n... (" + std::to_string(r.oggettiSenzaTipo.size()) + ")";
        c.ui.Messaggio(testo, 0, kAttenzione);
    }
    c.ui.Attesa(311);
    AggiornaTitolo(c);
    // The recent list names the projects saved last: an open leaves it as it is.
    c.ui.AggiornaListaLingue();
    c.ui.AggiornaListaPagine();
    c.ui.AggiornaListaAllarmi();
    c.ui.Attesa(169);
    c.ui.Attesa(0);
    return true;
}

}  // namespace parvela::progetto
