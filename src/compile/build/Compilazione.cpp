#include "compile/build/Compilazione.h"
#include "compile/build/DimensioniMemoria.h"

#include "catalogue/CartelleFirmware.h"
#include "catalogue/ConfigurazioneTerminale.h"
#include "common/Codifica.h"
#include "common/FileEsterno.h"
#include "common/MessaggioRisorsa.h"
#include "common/RagioneFile.h"
#include "common/Testo.h"
#include "common/OffsetLingua.h"
#include "common/ServiziProgetto.h"
#include "compile/CompilatoreS20.h"
#include "compile/build/LadderProgetto.h"
#include "compile/build/ListaIstruzioni.h"
#include "compile/build/RicettaGoBat.h"
#include "platform/BatchRunner.h"
#include "platform/EventPump.h"
#include "platform/FileAtomico.h"
#include "platform/HiResTimer.h"
#include "platform/MessageSink.h"
#include "platform/Processo.h"
#include "platform/ProgramFolder.h"
#include "platform/VerdettoPasso.h"
#include "platform/SettingsStore.h"
#include "project/DocumentoProgetto.h"
#include "project/Progetto.h"

#include <cctype>
#include <cstdlib>
#include <optional>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;
namespace pf = parvela::platform;

namespace parvela::compile {

namespace {

// The PLC build of a project read back from a terminal whose program was never drawn.
constexpr int kMsgProgrammaNonRiletto = 8413;
// "no model folder in the program folder for", before the model line.
constexpr int kNessunaCartellaModello = 9600;
// "Step running when the wait ran out:", before the batch line.
constexpr int kPassoAttesaScaduta = 9553;
// "not written", after a file the build had to make.
constexpr int kNonScritto = 9765;

bool Esiste(const fs::path& p) {
    std::error_code ec;
    return fs::exists(p, ec);
}

// Files of the model folder are found whatever their spelling: tarnac writes "tarnac.err".
fs::path InCartella(const std::string& cartella, const std::string& nome) {
    return pf::FindIgnoringCase(cartella, nome);
}

// Platform failures of the preparation end it with this box (title "ERROR").
void BoxErrorePiattaforma(const std::error_code& ec) {
    pf::MsgBox("Error " + std::to_string(ec.value()) + " : \r" + comune::RagioneCodice(ec), pf::Stile::Critical,
               std::string(comune::TestoLingua(146)));
}

bool StessoFile(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    return !a.empty() && !b.empty() && fs::equivalent(a, b, ec);
}

// Deletes every spelling of a file but the one that is `tieni`; only "absent" is tolerated.
bool Elimina(const std::string& cartella, const std::string& nome, const fs::path& tieni = {}) {
    std::error_code ec;
    for (int giro = 0; giro < 4; ++giro) {
        fs::path p = InCartella(cartella, nome);
        if (!fs::exists(p, ec) || StessoFile(p, tieni)) return true;
        if (!fs::remove(p, ec)) {
            BoxErrorePiattaforma(ec);
            return false;
        }
    }
    return true;
}

bool Copia(const fs::path& da, const fs::path& a) {
    std::error_code ec;
    fs::copy_file(da, a, fs::copy_options::overwrite_existing, ec);
    if (ec) BoxErrorePiattaforma(ec);
    return !ec;
}

// Whole or not at all: a batch or a table cut short by a full disk would run part of a recipe, and
// the one before it would be gone.
bool Scrivi(const fs::path& file, const std::string& testo) {
    std::string errore;
    if (comune::ScriviFile(file, testo, &errore, pf::Sincronia::SoloDati)) return true;
    pf::MsgBox("Error : \r" + errore, pf::Stile::Critical, std::string(comune::TestoLingua(146)));
    return false;
}

fs::path CartellaEseguibile() {
    if (!Compilazione().cartellaStrumenti.empty()) return Compilazione().cartellaStrumenti;
    std::error_code ec;
    fs::path io = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : io.parent_path();
}

fs::path TrovaRunner() {
    const fs::path& scelto = Compilazione().runner;
    if (!scelto.empty()) return scelto;
    for (const fs::path& cartella : {pf::ProgramFolder(), CartellaEseguibile()}) {
        std::error_code ec;
        if (!cartella.empty() && fs::is_regular_file(cartella / "gobat", ec)) return cartella / "gobat";
    }
    return pf::TrovaEseguibile("gobat");
}

pf::OpzioniBatch OpzioniStrumenti(const fs::path& cartellaProgramma) {
    pf::OpzioniBatch o;
    o.cartellaProgramma = cartellaProgramma;
    o.cartelleStrumenti.push_back(CartellaEseguibile());
    for (const auto& [chiave, valore] : pf::GetAllSettings(kSezioneStrumenti))
        if (!valore.empty()) o.strumenti[comune::Minuscolo(chiave)] = valore;
    return o;
}

std::string TestoTurno(int turno) {
    return comune::TestoFisso(turno / 1000.0, 1) + " sec.";
}

// The images a later send would load: a build that failed or was given up must not leave them.
// Every image a send may take from the model folder, the page image included: a failed link can
// leave one that looks complete.
const char* const kImmaginiInviate[] = {"plc.s20", "user.s20", "pages.s20"};

// Returns the ones it could not delete (a read-only folder), each with the reason; empty when none is left.
std::string EliminaImmagini(const std::string& cartella) {
    if (cartella.empty()) return {};
    std::error_code ec;
    // The batch may still be running: it deletes them too, and ends the tool it runs. Written whole,
    // so that the batch never reads the names of a stop file half made.
    std::string nomi;
    for (const char* nome : kImmaginiInviate) nomi += std::string(nome) + "\r\n";
    (void)pf::ScriviFileAtomico(fs::path(cartella) / "go.stop", nomi, nullptr, pf::Sincronia::Nessuna);
    std::string rimaste;
    for (const char* nome : kImmaginiInviate) {
        ec.clear();
        for (int giro = 0; giro < 4 && Esiste(InCartella(cartella, nome)); ++giro)
            fs::remove(InCartella(cartella, nome), ec);
        if (const fs::path p = InCartella(cartella, nome); Esiste(p))
            rimaste += "\r    " + p.string() + (ec ? " (" + comune::RagioneCodice(ec) + ")" : std::string());
    }
    return rimaste;
}

// A failed build that could not take the earlier images away says so: a send would take them.
void SegnalaImmaginiRimaste(const std::string& rimaste) {
    if (!rimaste.empty()) comune::MessaggioRisorsa(9731, 945, pf::Stile::Critical, rimaste);
}

void Servizio(const std::function<void()>& f) {
    if (f) f();
}

std::string Testo(int numero) { return std::string(comune::TestoLingua(numero)); }

// The failed step as the user reads it: the step, the tool, its exit status, why, and the last
// lines the tool printed. The runner's end marker holds them; a marker without a step (a batch
// that could not run) points to the log.
// A step's detail with the runner's fixed words (the log's and the end marker's) in the interface
// language; a tool that did not start has its reason worded from the system's error number.
std::string DettaglioInLingua(const pf::FallimentoPasso& f) {
    std::string d = f.dettaglio;
    if (f.guasto == pf::Guasto::NonAvviato) {
        if (f.numero == 0) return d;
        const std::size_t due = d.rfind(": ");
        return (due == std::string::npos ? d : d.substr(0, due)) + ": " + comune::RagioneAvvio(f.numero);
    }
    namespace dt = pf::batch::dettaglio;
    const std::pair<std::string, std::string> parole[] = {
        {std::string(dt::kNominatoIn), Testo(9718) + " "},
        {std::string(dt::kPrimaDellaFine), ", " + Testo(9719) + " "},
        {std::string(dt::kPrimaDellUltimo), ", " + Testo(9724) + " "},
        {std::string(dt::kPrimaDellaFineDi), ", " + Testo(9725) + " "},
        {std::string(dt::kSenzaTermine), ", " + Testo(9723)},
        {", " + std::string(dt::kRiga), ", " + Testo(9721) + " "},  // after the file's name
        {std::string(dt::kChecksum), ": " + Testo(9722)},
    };
    for (const auto& [parola, testo] : parole)
        if (const std::size_t a = d.find(parola); a != std::string::npos) d.replace(a, parola.size(), testo);
    // Nothing was read back: the whole detail ends with those words.
    const std::string nonLetto = ": " + std::string(dt::kNonLetto);
    if (d.ends_with(nonLetto)) d.replace(d.size() - dt::kNonLetto.size(), dt::kNonLetto.size(), Testo(9720));
    return d;
}

std::string TestoFallimento(const pf::FineBatch& fine, const std::string& cartella) {
    const pf::FallimentoPasso& f = fine.fallimento;
    if (f.riga == 0) return Testo(8616) + " " + (fs::path(cartella) / "go.log").string();
    std::string t = Testo(8600) + " [" + std::to_string(f.riga) + "] " + f.comando;
    if (!f.strumento.empty()) t += "\r" + Testo(8601) + " " + f.strumento;
    t += "\r" + Testo(8602) + " " + std::to_string(f.codice);
    using pf::Guasto;
    int perche = 0;
    switch (f.guasto) {
        case Guasto::Nessuno:
        case Guasto::Uscita: break;
        case Guasto::Segnale: perche = 8603; break;
        case Guasto::NonAvviato: perche = 8604; break;
        case Guasto::NonDisponibile: perche = 8605; break;
        case Guasto::NonScritto: perche = 8606; break;
        case Guasto::NonRiscritto: perche = 8607; break;
        case Guasto::Vuoto: perche = 8608; break;
        case Guasto::NonRecordS: perche = 8609; break;
        case Guasto::SenzaDati: perche = 8610; break;
        case Guasto::RigaErrore: perche = 8611; break;
        case Guasto::FileErrori: perche = 8612; break;
        case Guasto::SenzaFine: perche = 8613; break;
        case Guasto::Comando: perche = 8614; break;
        case Guasto::TroppaStampa: perche = 9440; break;
        case Guasto::Troncato: perche = 9730; break;
    }
    if (perche != 0) t += "\r" + Testo(perche) + " " + DettaglioInLingua(f);
    if (!f.ultimeRighe.empty()) {
        t += "\r" + Testo(8615);
        for (const std::string& riga : f.ultimeRighe) t += "\r    " + riga;
    }
    return t;
}

// The step a runner was on when it ended without its marker: the log's last "[n] line" whose
// "[n] exit" never came. Empty when the log names none (or is too large to be read here).
std::string PassoInCorso(const std::string& cartella) {
    constexpr std::size_t kLimiteLog = std::size_t(16) << 20;
    const comune::LetturaEsterna l = comune::LeggiFileEsterno(InCartella(cartella, "go.log"), kLimiteLog);
    if (!l.ok) return {};
    std::string passo, numero;
    std::size_t inizio = 0;
    while (inizio < l.bytes.size()) {
        std::size_t fine = l.bytes.find('\n', inizio);
        if (fine == std::string::npos) fine = l.bytes.size();
        std::string riga = l.bytes.substr(inizio, fine - inizio);
        inizio = fine + 1;
        if (!riga.empty() && riga.back() == '\r') riga.pop_back();
        const std::size_t chiusa = riga.find("] ");
        if (riga.empty() || riga[0] != '[' || chiusa == std::string::npos || chiusa < 2) continue;
        const std::string n = riga.substr(1, chiusa - 1);
        if (n.find_first_not_of("0123456789") != std::string::npos) continue;
        if (riga.compare(chiusa + 2, 5, "exit ") == 0) {
            if (n == numero) passo.clear();
        } else {
            passo = riga;
            numero = n;
        }
    }
    return passo;
}

// A runner that ended without writing its marker (killed, or out of memory) leaves only its log.
std::string TestoSenzaFine(const std::string& cartella) {
    const std::string passo = PassoInCorso(cartella);
    return Testo(9630) + (passo.empty() ? std::string() : "\r" + Testo(9631) + " " + passo);
}

}  // namespace

StatoCompilazione& Compilazione() {
    static StatoCompilazione stato;
    return stato;
}

void ResetCompilazione() { Compilazione() = StatoCompilazione{}; }

GiudizioErrori GiudicaFileErrori(const fs::path& cartellaModello) {
    GiudizioErrori g;
    fs::path vorsk = pf::FindIgnoringCase(cartellaModello, "Vorsk.err");
    fs::path tarnac = pf::FindIgnoringCase(cartellaModello, "Tarnac.err");
    fs::path file = Esiste(vorsk) ? vorsk : tarnac;
    if (!Esiste(file)) return g;
    g.fileTrovato = true;
    // A file the batch still holds open is simply read again on the next turn.
    const comune::LetturaEsterna l = comune::LeggiFileEsterno(file, comune::TipoFileEsterno::Testo);
    if (!l.ok) {
        // A folder, a device or a pipe in its place is no verdict of the compiler: the build fails naming it.
        if (l.esiste) {
            g.giudicato = true;
            g.riga = l.errore;
        }
        return g;
    }
    if (const auto v = pf::batch::LeggiVerdettoErrori(l.bytes)) {
        g.giudicato = true;
        g.riga = v->riga;
        g.successo = v->successo;
    }
    return g;
}

std::vector<std::string> StrumentiMancanti(const std::string& lineaModello, const fs::path& cartellaProgramma) {
    std::string testo;
    for (const std::string& riga : RigheRicetta(SceltaRicetta(lineaModello))) testo += riga + "\n";
    return pf::StrumentiMancanti(testo, OpzioniStrumenti(cartellaProgramma));
}

bool CompilaProgetto(progetto::DocumentoProgetto& documento) {
    StatoCompilazione& st = Compilazione();
    const catalogo::ConfigurazioneTerminale& ct = documento.Terminale().ConfigurazioneTerminale;
    const fs::path programma = pf::ProgramFolder();

    st.CartellaModello = catalogo::TrovaCartellaFirmware(documento.Terminale());
    bool vuota = true;
    std::error_code ec;
    if (!st.CartellaModello.empty())
        for (const auto& voce : fs::directory_iterator(st.CartellaModello, ec))
            if (voce.is_regular_file(ec)) {
                vuota = false;
                break;
            }
    if (st.CartellaModello.empty() || vuota) {
        // A catalogue model the program keeps no folder for has no path to name: the box names the
        // model, where it named nothing.
        const std::string dove = !st.CartellaModello.empty()
                                     ? st.CartellaModello
                                     : std::string(comune::TestoLingua(kNessunaCartellaModello)) + " " + ct.LineaModello;
        comune::MessaggioRisorsa(115, 203, pf::Stile::Critical, " Er01: " + dove);
        return false;
    }
    st.CartellaUltimaCompilazione = st.CartellaModello;
    const std::string& cartella = st.CartellaModello;
    const auto& dati = documento.Modello().Dati;
    // The project's instruction list may be the model folder's plc.plc itself: the build's source,
    // not a leftover of the last build.
    const fs::path lista = dati.Programmazione != 0 ? fs::path() : fs::path(dati.PLC_Dir);

    // The PLC compiler reads plc.sym beside its list, and no step of the build writes one: one left in
    // the folder would rename this project's operands. Only the list's own stays, when the list is
    // the folder's plc.plc (the compiler run on it by hand reads it too).
    if (!StessoFile(lista, InCartella(cartella, "plc.plc")) && !Elimina(cartella, "plc.sym")) return false;
    // The error files go too: the first build after start has no earlier folder to clear them
    // from, and a stale one would be judged before the batch deletes it.
    for (const char* nome : {"plc.plc", "pages.s20", "user.s20", "tmp.s20", "plc.s20", "Tarnac.err", "Vorsk.err",
                             "go.end", "go.stop", "go.log"})
        if (!Elimina(cartella, nome, lista)) return false;
    // The images the outside tool chain leaves in obj: its converter names its output in an option
    // file, so only their absence shows that it wrote none, and the merge after it would take an
    // earlier build's program for this one's.
    if (const fs::path obj = InCartella(cartella, "obj"); fs::is_directory(obj, ec))
        for (const char* nome : {"plc.s20", "setup.s20", "pages.s20", "user.s20"})
            if (!Elimina(obj.string(), nome)) return false;

    fs::path pagineProgramma = pf::FindIgnoringCase(programma, "pages.s20");
    if (!Esiste(pagineProgramma) && !Scrivi(pagineProgramma = programma / "pages.s20", "")) return false;
    if (!Copia(pagineProgramma, fs::path(cartella) / "pages.s20")) return false;

    // Whenever the recipe assembles the page source: a stale or missing one in the model folder
    // would be assembled and linked into an image that looks current. The program folder's page
    // source is in the H8/300 assembler's dialect only with an interpreted ladder; for the other
    // terminals the model folder gets that dialect written for it, or none, and the batch stops at
    // the assembler naming the missing file.
    if (comune::Maiuscolo(ct.Ladder_Interpretato) == "YES") {
        const fs::path pagine = pf::FindIgnoringCase(programma, "pages.asm");
        if (!Esiste(pagine)) {
            comune::MessaggioRisorsa(115, 203, pf::Stile::Critical, " " + (programma / "pages.asm").string());
            return false;
        }
        if (!Copia(pagine, fs::path(cartella) / "pages.asm")) return false;
    } else if (RicettaAssemblaPagine(SceltaRicetta(ct.LineaModello))) {
        if (!Elimina(cartella, "pages.asm")) return false;
        const auto& scrivi = st.servizi.creaPagineAssembler;
        if (scrivi && !scrivi(fs::path(cartella) / "pages.asm")) return false;
    }

    if (comune::Maiuscolo(ct.CpuARM).find("YES") != std::string::npos || comune::Maiuscolo(ct.Can_Open) == "YES")
        if (!Scrivi(fs::path(cartella) / "simul.asm", TestoSimulAsm())) return false;

    const fs::path goBat = fs::path(cartella) / "go.bat";
    if (!Scrivi(goBat, TestoGoBat(cartella, ct.LineaModello))) return false;

    std::string codiceGoBat;
    fs::path sorgente;
    if (dati.Programmazione != 0) {
        // Building the new program's ladder would replace the terminal's program with an empty one.
        if (ProgrammaPlcNonRiletto(documento)) {
            comune::MessaggioRisorsa(kMsgProgrammaNonRiletto, 203, pf::Stile::Critical);
            return false;
        }
        if (LadderNonCaricato(documento)) return false;
        if (comune::Maiuscolo(dati.Ladder_Dir) == "NONE") {
            codiceGoBat = " Er02: ";
        } else {
            if (dati.Ladder_Dir.empty() || !Esiste(dati.Ladder_Dir)) {
                comune::MessaggioRisorsa(115, 203, pf::Stile::Critical, " Er04: " + dati.Ladder_Dir);
                return false;
            }
            codiceGoBat = " Er03: ";
        }
        // The translation shows its own message when a network fails its check.
        if (!(st.servizi.traduciLadder ? st.servizi.traduciLadder() : TraduciLadderProgetto(documento))) return false;
        sorgente = pf::FindIgnoringCase(programma, "Plc.plc");
    } else {
        if (dati.PLC_Dir.empty() || !Esiste(dati.PLC_Dir)) {
            comune::MessaggioRisorsa(115, 203, pf::Stile::Critical, " Er06: " + dati.PLC_Dir);
            return false;
        }
        sorgente = dati.PLC_Dir;
        codiceGoBat = " Er05: ";
    }
    // The compiled program's head calls user_int and the PLC compiler adds an empty one when no
    // subroutine bears the name: a label of that name would fail only at the assembler, far from it.
    if (const comune::LetturaEsterna l = comune::LeggiFileEsterno(sorgente, comune::TipoFileEsterno::Testo); l.ok) {
        const std::string dove = EtichettaUserIntSenzaSbr(l.bytes, comune::TestoLingua(9472));
        if (!dove.empty()) {
            comune::MessaggioRisorsa(kMsgUserIntSenzaSbr, 203, pf::Stile::Critical, "\n" + comune::DaSingoloByte(dove));
            return false;
        }
    }
    const fs::path copia = fs::path(cartella) / "plc.plc";
    if (!StessoFile(sorgente, copia) && !Copia(sorgente, copia)) return false;
    if (!Esiste(goBat)) {
        pf::MsgBox(std::string(comune::TestoLingua(115)) + codiceGoBat + cartella + "Go.Bat !", pf::Stile::Critical,
                   "Parvela Memory Error");
        return false;
    }

    const fs::path runner = TrovaRunner();
    if (runner.empty()) {
        pf::MsgBox(Testo(9592) + " : \rgobat: " + Testo(9716) + "\r" + programma.string() + "\r" +
                       CartellaEseguibile().string(),
                   pf::Stile::Critical, std::string(comune::TestoLingua(146)));
        return false;
    }
    // The user's choice of outside tools reaches the runner on its command line.
    std::vector<std::string> argv{runner.string()};
    for (const auto& [nome, percorso] : OpzioniStrumenti(programma).strumenti) {
        argv.push_back("--tool");
        argv.push_back(nome + "=" + percorso);
    }
    argv.push_back(goBat.string());
    pf::OpzioniProcesso po;
    po.cartella = cartella;
    po.ingresso = "/dev/null";
    po.uscita = "/dev/null";
    po.errori = "/dev/null";
    pf::EsitoProcesso ep = pf::AvviaProcesso(argv, po);
    if (!ep.avviato) {
        pf::MsgBox(Testo(9592) + " : \r" + argv.front() + ": " + comune::RagioneAvvio(ep.numero), pf::Stile::Critical,
                   std::string(comune::TestoLingua(146)));
        return false;
    }
    st.pidRunner = ep.pid;
    return true;
}

bool Compila(progetto::DocumentoProgetto& documento) {
    StatoCompilazione& st = Compilazione();
    st.TipoRecordS20 = catalogo::LadderInterpretato(documento.Terminale()) ? 1 : 2;
    if (st.servizi.abilitaCompila) st.servizi.abilitaCompila(false);
    bool riuscito;
    if (st.servizi.compilaPagine) {
        riuscito = st.servizi.compilaPagine();
    } else {
        ContestoS20 contesto = ContestoTerminale(documento.Terminale());
        contesto.pompa = [] { pf::PumpEvents(); };
        contesto.progresso = st.servizi.progressoPagine;
        contesto.uscita = &CompilatoDi(documento);
        riuscito = CompilaPagine(documento.Modello(), contesto);
        Servizio(st.servizi.chiudiProgressoPagine);
        if (riuscito && st.servizi.memoriaLibera) st.servizi.memoriaLibera(CompilatoDi(documento).testoMemoria);
    }
    const auto& sorgente = catalogo::LadderInterpretato(documento.Terminale()) ? st.servizi.creaPagesAsm : st.servizi.creaPageAsm;
    if (riuscito && sorgente && !sorgente()) {
        comune::MessaggioRisorsa(9201, 945, pf::Stile::Critical);
        riuscito = false;
    }
    if (st.servizi.abilitaCompila) st.servizi.abilitaCompila(true);
    return riuscito;
}

namespace {

// The images of a build the batch judged a success, once it has ended; the reason when they are no build.
std::string ControllaImmagini(const std::string& cartella, const catalogo::ConfigurazioneTerminale& ct,
                              bool interpretato) {
    if (interpretato && !Esiste(InCartella(cartella, "user.s20"))) {
        // The image the terminal is sent: a build without it is no build.
        std::error_code ec;
        const fs::path user = fs::path(cartella) / "user.s20";
        if (!fs::copy_file(InCartella(cartella, "pages.s20"), user, ec) || ec)
            return user.string() + ": " + (ec ? comune::RagioneCodice(ec) : std::string(comune::TestoLingua(kNonScritto)));
    }
    // A program that ran into the pages leaves an image in which the later records overwrite the
    // earlier ones: the terminal would get a program without its tail and no one would know.
    return SovrapposizioneImmagini(cartella, ct);
}


// What a build has made of its batch: the result, the error file's judged line, and a failure that is
// not that line.
struct Verdetto {
    bool successo = false;
    bool giudicato = false;
    std::string riga;
    std::string motivo;
    std::string passo;  // the step the batch was held in when the wait ran out
};

// An outside program the recipe needs and we cannot find stops the build before anything is written,
// naming it and the setting that supplies it. True when one is missing (the box has been shown).
bool StrumentiMancantiSegnalati(const std::string& lineaModello) {
    std::vector<std::string> mancanti = StrumentiMancanti(lineaModello, pf::ProgramFolder());
    if (mancanti.empty()) return false;
    std::string testo = std::string(comune::TestoLingua(9001));
    for (const std::string& nome : mancanti) testo += " " + nome;
    testo += "\r" + std::string(comune::TestoLingua(9002));
    for (const std::string& nome : mancanti)
        testo += "\r[" + std::string(kSezioneStrumenti) + "] " + nome + " = ...  (" + pf::SettingsFile().string() +
                 ", " + std::string(comune::TestoLingua(9598)) + " " + pf::VariabileStrumento(nome) + ")";
    pf::MsgBox(testo, pf::Stile::Critical, std::string(comune::TestoLingua(945)));
    return true;
}

// The recipes that merge the set-up source in front of the PLC code need it whatever the ladder.
bool ScriviSetup(const StatoCompilazione& st, const catalogo::ConfigurazioneTerminale& ct, bool interpretato) {
    const bool setupNellaRicetta = ct.PlcPresente && RicettaUsaSetup(SceltaRicetta(ct.LineaModello));
    if ((interpretato || setupNellaRicetta) && st.servizi.creaSetupAsm && !st.servizi.creaSetupAsm()) {
        comune::MessaggioRisorsa(946, 945, pf::Stile::Critical);
        return false;
    }
    return true;
}

// A wait given up (cancelled, or run out): the images are no build. The runner ends the tool it is
// running, then the batch: a build started at once must not run beside it. A runner that does not
// answer within a few seconds is ended (a termination first, which ours takes as the stop file).
void FermaBatch(const std::string& cartella) {
    (void)EliminaImmagini(cartella);
    const double limite = pf::NowMs() + 5000;
    while (!Esiste(fs::path(cartella) / "go.end") && pf::NowMs() < limite &&
           pf::ProcessoInCorso(Compilazione().pidRunner)) {
        pf::Wait(1);
        pf::PumpEvents();
    }
    if (!Esiste(fs::path(cartella) / "go.end")) pf::FermaProcesso(Compilazione().pidRunner, 2000);
    Compilazione().pidRunner = 0;
}

void AnnullaAttesa(const StatoCompilazione& st, const std::string& cartella) {
    Servizio(st.servizi.chiudiAttesa);
    FermaBatch(cartella);
    // Looked at once the batch has ended: it deletes them too.
    SegnalaImmaginiRimaste(EliminaImmagini(cartella));
}

// How the wait for the batch ended: cancelled, or with the end marker's text once it was whole.
struct FineAttesa {
    bool annullata = false;
    bool finito = false;
    bool senzaFine = false;  // the runner ended without writing its marker
    std::string testoFine;
};

// QO_686C has no error file and was given a fixed wait; here it waits for the runner's end. Looked at
// from the first turn: the stale error files and end marker were deleted before the batch started, so
// nothing can be judged early, and a fixed first second would only make every build a second longer.
// The batch's end decides: after the compiler's verdict it still assembles, links and merges, and any
// of those steps may fail. The error file is judged on the way.
FineAttesa AttendiBatch(const StatoCompilazione& st, const std::string& cartella, bool ricettaG, Verdetto& v) {
    FineAttesa a;
    const int limite = st.turniAttesa;
    for (int i = 0; i <= limite; ++i) {
        // Asked before the marker is looked at: a runner that wrote it and ended is found with it.
        const bool andato = st.pidRunner > 0 && !pf::ProcessoInCorso(st.pidRunner);
        // The end marker counts once its first line is whole.
        if (Esiste(fs::path(cartella) / "go.end")) {
            const comune::LetturaEsterna l =
                comune::LeggiFileEsterno(fs::path(cartella) / "go.end", comune::TipoFileEsterno::Testo);
            a.finito = l.ok && l.bytes.find('\n') != std::string::npos;
            if (a.finito) a.testoFine = l.bytes;
        }
        if (!ricettaG && !v.giudicato) {
            GiudizioErrori g = GiudicaFileErrori(cartella);
            if (g.giudicato) {
                v.giudicato = true;
                v.successo = g.successo;
                v.riga = g.riga;
            }
        }
        if (a.finito) break;
        // Nothing will write the marker now: waiting out the limit would only hide the failure.
        if (andato) {
            a.senzaFine = true;
            break;
        }
        if (st.servizi.attesaAnnullata && st.servizi.attesaAnnullata()) {
            AnnullaAttesa(st, cartella);
            a.annullata = true;
            return a;
        }
        if (st.servizi.tempoAttesa) st.servizi.tempoAttesa(TestoTurno(i));
        pf::Wait(1);
        pf::PumpEvents();
    }
    return a;
}

// The verdict once the wait is over: a batch that never ended failed, and a failed step the compiler's
// line does not explain is named.
void GiudicaFine(const FineAttesa& a, bool ricettaG, const std::string& cartella, Verdetto& v) {
    if (!a.finito) {
        v.successo = false;
        if (a.senzaFine) v.motivo = TestoSenzaFine(cartella);
        else if (v.giudicato || ricettaG) v.motivo = std::string(comune::TestoLingua(9003));  // no error file to wait for
        return;
    }
    // The line read during the wait may have been cut short by a compiler still writing it: the file
    // the batch left decides.
    if (!ricettaG) {
        const GiudizioErrori g = GiudicaFileErrori(cartella);
        if (g.giudicato) {
            v.giudicato = true;
            v.successo = g.successo;
            v.riga = g.riga;
        }
    }
    const pf::FineBatch fine = pf::LeggiFineBatch(a.testoFine);
    const bool lineaCompilatore = v.giudicato && !v.successo;  // taken before QO_686C's judgement
    if (ricettaG) {
        v.giudicato = true;
        v.successo = fine.ok;
    }
    // The compiler's own error line, when it has one, stays the message: the batch stopped at its
    // verdict. A recipe without an error file has its failed step named.
    if (!fine.ok && !lineaCompilatore) {
        v.giudicato = true;
        v.successo = false;
        v.motivo = TestoFallimento(fine, cartella);
        v.riga.clear();
    }
}

// The PLC half of the build: the old error files go, the batch is prepared and started and waited
// for. Nothing when it did not start or the wait was cancelled (whatever there was to say is said).
std::optional<Verdetto> EseguiBatch(progetto::DocumentoProgetto& documento, StatoCompilazione& st, bool interpretato,
                                    bool ricettaG) {
    if (!st.CartellaModello.empty()) {
        Elimina(st.CartellaModello, "Tarnac.err");
        Elimina(st.CartellaModello, "Vorsk.err");
    }
    // A preparation that did not start the batch has shown its message: there is nothing to wait for.
    if (!CompilaProgetto(documento)) {
        SegnalaImmaginiRimaste(EliminaImmagini(st.CartellaModello));
        return std::nullopt;
    }
    const std::string cartella = st.CartellaModello;
    Servizio(st.servizi.mostraAttesa);
    Verdetto v;
    const FineAttesa a = AttendiBatch(st, cartella, ricettaG, v);
    if (a.annullata) return std::nullopt;
    // A wait that ran out on a running batch was held by the step it was on: named before the stop
    // ends that step (its log then records an exit).
    if (!a.finito && !a.senzaFine) v.passo = PassoInCorso(cartella);
    if (!a.finito) FermaBatch(cartella);
    GiudicaFine(a, ricettaG, cartella, v);
    if (v.successo && interpretato && !Esiste(InCartella(cartella, "pages.s20"))) {
        v.successo = false;
        v.motivo = std::string(comune::TestoLingua(512)) + " " + (fs::path(cartella) / "pages.s20").string();
    }
    return v;
}

// A failed build leaves no images, and says why: the judged line, the failure beside it, or the
// missing error file.
void SegnalaFallimento(const std::string& cartella, const Verdetto& v) {
    const std::string rimaste = EliminaImmagini(cartella);
    std::string testo;
    if (!v.motivo.empty())
        testo = " " + (v.riga.empty() ? v.motivo : v.riga + "\r" + v.motivo);
    else if (!v.giudicato && !GiudicaFileErrori(cartella).fileTrovato)
        testo = " File '.err' Not Found! ";
    else
        testo = " " + v.riga;
    if (!v.passo.empty()) testo += "\r" + Testo(kPassoAttesaScaduta) + " " + v.passo;
    if (!rimaste.empty()) testo += "\r" + Testo(9731) + rimaste;
    comune::MessaggioRisorsa(146, 945, pf::Stile::Critical, testo);
}

}  // namespace

int GestioneCompilazione(progetto::DocumentoProgetto& documento) {
    StatoCompilazione& st = Compilazione();
    const catalogo::ConfigurazioneTerminale& ct = documento.Terminale().ConfigurazioneTerminale;
    const bool interpretato = catalogo::LadderInterpretato(documento.Terminale());
    const bool ricettaG = comune::Maiuscolo(ct.LineaModello) == "MODEL=QO_686C";
    // Without a loaded model there is no project to build (the commands are not offered then).
    if (ct.LineaModello.empty()) return 0;
    // The wait lets events run and the compile button is on again by then: a second build started
    // from inside the first (or inside a transfer or a printout) would run its batch beside the
    // first one's, in the same model folder.
    if (pf::OperazioneLunga::InCorso()) return 0;
    pf::OperazioneLunga operazione;

    if (ct.PlcPresente && StrumentiMancantiSegnalati(ct.LineaModello)) return 0;
    // A refused page image or set-up source (each has said why) must not go on into a build that
    // would look complete, nor leave this terminal's images of the build before for a send to take.
    const auto fallita = [&ct, &documento] {
        if (ct.PlcPresente) SegnalaImmaginiRimaste(EliminaImmagini(catalogo::TrovaCartellaFirmware(documento.Terminale())));
        return 0;
    };
    if (!Compila(documento)) return fallita();
    if (!ScriviSetup(st, ct, interpretato)) return fallita();

    Verdetto v;
    if (!ct.PlcPresente) {
        pf::Wait(200);
        v.successo = true;
    } else {
        std::optional<Verdetto> batch = EseguiBatch(documento, st, interpretato, ricettaG);
        if (!batch) return 0;
        v = std::move(*batch);
    }
    Servizio(ct.PlcPresente ? st.servizi.chiudiAttesa : std::function<void()>());

    const std::string& cartella = st.CartellaModello;
    if (v.successo && ct.PlcPresente) {
        v.motivo = ControllaImmagini(cartella, ct, interpretato);
        v.successo = v.motivo.empty();
        if (!v.successo) v.riga.clear();
    }
    if (v.successo) return -1;
    SegnalaFallimento(cartella, v);
    return 0;
}

}  // namespace parvela::compile
