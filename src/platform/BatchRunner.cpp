#include "platform/BatchRunner.h"

#include "platform/CartelleBatch.h"
#include "platform/FileRegolare.h"
#include "platform/FileAtomico.h"
#include "platform/LinguaBatch.h"
#include "platform/ProgramFolder.h"
#include "platform/Processo.h"
#include "platform/StampaStrumento.h"
#include "platform/VerdettoPasso.h"

#include <algorithm>
#include <chrono>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <csignal>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string_view>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace fs = std::filesystem;

namespace parvela::platform {

using namespace batch;

namespace {

// The signal that asked the batch to stop; 0 while none did.
volatile std::sig_atomic_t gSegnaleArresto = 0;

void RegistraArresto(int segnale) { gSegnaleArresto = segnale; }

bool Eseguibile(const fs::path& p) {
    std::error_code ec;
    return !p.empty() && fs::is_regular_file(p, ec) && ::access(p.c_str(), X_OK) == 0;
}

// Rooted tools ("\bin\m91\bin\x") are not looked for in the program folder.
fs::path Risolvi(const Strumento& s, OpzioniBatch o) {
    if (!s.relativo) o.cartellaProgramma.clear();
    return RisolviStrumento(s.nome, o);
}

class Esecutore {
public:
    Esecutore(const OpzioniBatch& o, const fs::path& cartella) : opzioni_(o), cartelle_(cartella) {}

    // False when the log cannot be opened for writing (reason in `errore`).
    bool ApriLog(std::string& errore) {
        if (opzioni_.log.empty()) return true;
        std::ofstream out(opzioni_.log, std::ios::binary | std::ios::app);
        if (out) return true;
        errore = "cannot write the log " + opzioni_.log.string() + ": " + std::strerror(errno);
        return false;
    }

    // A command of the batch that failed: logged, and kept as the step's reason.
    int Rifiuta(const std::string& perche) {
        Log("    " + perche);
        guasto_ = Guasto::Comando;
        dettaglio_ = perche;
        return 1;
    }
    int Fatto(const std::optional<std::string>& rifiuto) { return rifiuto ? Rifiuta(*rifiuto) : 0; }

    void Log(const std::string& testo) {
        if (opzioni_.log.empty()) return;
        // A tool's last line may lack its line end: our lines start on a line of their own.
        bool aCapo = true;
        {
            std::ifstream in(opzioni_.log, std::ios::binary | std::ios::ate);
            if (in && in.tellg() > 0) {
                in.seekg(-1, std::ios::end);
                aCapo = in.get() == '\n';
            }
        }
        std::ofstream out(opzioni_.log, std::ios::binary | std::ios::app);
        if (!aCapo) out << '\n';
        out << testo << '\n';
    }

    int Esegui(std::string_view riga, EsitoBatch& esito) {
        while (PrimaParolaE(riga, "if")) {
            std::optional<Condizione> se = LeggiSe(riga);
            if (!se) {
                return Rifiuta("unknown form of if");
            }
            if (codice_ < se->soglia) return codice_;
            riga = se->comando;
        }
        std::string_view resto = riga;
        std::optional<std::string> primo = ProssimaParola(resto);
        if (!primo) return codice_;
        const std::string comando = Minuscolo(*primo);
        if (comando == "rem" || comando == "echo") return codice_;
        if (comando == "pause") {
            Log("    (pause: not waiting)");
            return codice_;
        }
        if (comando == "cd") return Fatto(cartelle_.Cd(resto));
        if (comando == "set") return Set(Rifila(std::string(resto)));
        if (comando == "del") return Fatto(cartelle_.Del(Parole(resto)));
        if (comando == "copy") return Fatto(cartelle_.Copy(Parole(resto)));
        return Tool(Parole(riga), esito);
    }

    int codice_ = 0;
    // Why the step that just ran failed, when it did.
    Guasto guasto_ = Guasto::Nessuno;
    std::string dettaglio_;
    std::string strumento_;  // the program it ran
    int segnale_ = 0;
    int numero_ = 0;
    std::vector<std::string> ultimeRighe_;
    bool fermato_ = false;  // the step's tool was killed by the stop file

    void NuovoPasso() {
        fermato_ = false;
        guasto_ = Guasto::Nessuno;
        dettaglio_.clear();
        strumento_.clear();
        segnale_ = 0;
        numero_ = 0;
        ultimeRighe_.clear();
    }

    // Deletes the images a later send would take, in the folder the batch is in now.
    void EliminaImmagini() {
        std::error_code ec;
        for (const std::string& nome : opzioni_.immaginiDaEliminare) {
            fs::path p = cartelle_.Trova(nome);
            if (cartelle_.Confinato(p) && fs::remove(p, ec)) Log("    failed: deleted " + p.filename().string());
        }
    }

    // The stop file is there, or a signal asked for the stop.
    bool ArrestoChiesto() const {
        std::error_code ec;
        return gSegnaleArresto != 0 || (!opzioni_.arresto.empty() && fs::exists(opzioni_.arresto, ec));
    }

    // True when a stop was asked for; the files the stop file names are deleted first, and on a
    // signal, which names none, the images.
    bool Arresto() {
        std::error_code ec;
        if (!ArrestoChiesto()) return false;
        if (const int segnale = gSegnaleArresto; segnale != 0) {
            EliminaImmagini();
            Log("stopped by signal " + std::to_string(segnale));
        }
        // A stop asked for in any form stops the batch; only a regular file's names are taken.
        std::istringstream in(LeggiFileRegolare(opzioni_.arresto, std::size_t(1) << 16).bytes);
        std::string nome;
        while (std::getline(in, nome)) {
            if (!nome.empty() && nome.back() == '\r') nome.pop_back();
            // Plain names only, in either separator's spelling.
            if (nome.empty() || nome.find_first_of("/\\") != std::string::npos || nome == "." || nome == "..")
                continue;
            fs::path p = cartelle_.Trova(nome);
            if (cartelle_.Confinato(p) && fs::remove(p, ec)) Log("    stopped: deleted " + p.filename().string());
        }
        Log("stopped");
        return true;
    }

private:
    int Set(std::string assegnazione) {
        // set "NAME=value" keeps what is inside the quotes.
        if (assegnazione.size() >= 2 && assegnazione.front() == '"' && assegnazione.back() == '"')
            assegnazione = assegnazione.substr(1, assegnazione.size() - 2);
        std::size_t uguale = assegnazione.find('=');
        if (uguale == std::string::npos || uguale == 0) return Rifiuta("not an assignment: " + assegnazione);
        ::setenv(assegnazione.substr(0, uguale).c_str(), assegnazione.substr(uguale + 1).c_str(), 1);
        return 0;
    }

    static StatoFile Stato(const fs::path& p) {
        StatoFile s;
        std::error_code ec;
        s.esiste = fs::is_regular_file(p, ec);
        if (s.esiste) {
            s.quando = fs::last_write_time(p, ec);
            s.dimensione = fs::file_size(p, ec);
        }
        return s;
    }

    // The state of every file under the batch's folder but the tool's own output (the log), bounded:
    // what a tool wrote that its line does not name.
    using Istantanea = std::map<fs::path, StatoFile>;
    Istantanea Fotografa(const fs::path& uscita) const {
        Istantanea foto;
        std::error_code ec;
        const fs::path esclusa = uscita.empty() ? fs::path() : fs::weakly_canonical(uscita, ec);
        auto voce = fs::recursive_directory_iterator(cartelle_.Corrente(), fs::directory_options::skip_permission_denied, ec);
        for (std::size_t n = 0; !ec && voce != fs::recursive_directory_iterator() && n < 100000; voce.increment(ec), ++n)
            if (voce->is_regular_file(ec) && voce->path() != esclusa) foto[voce->path()] = Stato(voce->path());
        return foto;
    }
    static bool ScrittoDopo(const Istantanea& prima, const Istantanea& dopo) {
        for (const auto& [p, stato] : dopo) {
            auto vecchio = prima.find(p);
            if (vecchio == prima.end() || !(vecchio->second == stato)) return true;
        }
        return false;
    }

    // A merge's output against what its second file gives it last, which it ends with when whole.
    void CodaDelMerge(const std::vector<std::string>& parole, const fs::path& fileAtteso, FattiPasso& f) const {
        constexpr std::size_t kLimite = std::size_t(256) << 20;
        const std::vector<std::string> file = FileMellis(parole);
        if (file.size() < 3) return;
        const LetturaFile secondo = LeggiFileRegolare(cartelle_.Trova(file[1]), kLimite);
        const LetturaFile uscita = f.immagine ? *f.immagine : LeggiFileRegolare(fileAtteso, kLimite);
        if (!secondo.ok || !uscita.ok) return;
        const std::optional<std::string> coda = CodaMerge(secondo.bytes, MellisPiano(parole));
        if (!coda) return;
        f.secondoIngresso = file[1];
        f.codaMergeIntera = uscita.bytes.size() >= coda->size() &&
                            uscita.bytes.compare(uscita.bytes.size() - coda->size(), coda->size(), *coda) == 0;
    }

    // The files the verdict judges, once the tool ended with 0: before that its exit is the reason.
    void RaccogliFile(const std::vector<std::string>& parole, const fs::path& fileAtteso, FattiPasso& f) const {
        std::error_code ec;
        if (const char* nome = FileErroriCompilatore(f.strumento)) {
            // A compiler that lists many errors writes a long file: only its first line is the verdict.
            const LetturaFile l = LeggiFileRegolare(FindIgnoringCase(cartelle_.Corrente(), nome), std::size_t(16) << 20);
            if (l.ok) f.fileErrori = l.bytes;
            else if (l.esiste) f.erroreFileErrori = l.errore;
        }
        if (f.strumento == "h8300-as") {
            f.sorgente = SorgenteAssembler(parole);
            if (!f.sorgente.empty()) {
                f.fileSorgente = cartelle_.Trova(f.sorgente);
                if (ChiusaDaEnd(f.fileSorgente) && fs::is_regular_file(f.fileSorgente, ec))
                    f.testoSorgente = LeggiFileRegolare(f.fileSorgente, std::size_t(64) << 20).bytes;
            }
        }
        if (f.attesa.empty()) return;
        f.dopo = Stato(fileAtteso);
        if (f.dopo.esiste && UscitaImmagine(f.attesa)) {
            constexpr std::size_t kLimiteImmagine = std::size_t(256) << 20;
            f.immagine = LeggiFileRegolare(fileAtteso, kLimiteImmagine);
            const std::vector<std::string> file =
                f.strumento == "mellis" ? FileMellis(parole) : std::vector<std::string>{};
            if (file.size() >= 2 && !MellisPiano(parole)) {
                f.secondoIngresso = file[1];
                const LetturaFile secondo = LeggiFileRegolare(cartelle_.Trova(file[1]), kLimiteImmagine);
                if (secondo.ok) {
                    f.ultimoRecordSecondo = UltimoRecordDati(secondo.bytes);
                    const std::optional<std::string> coda = CodaMerge(secondo.bytes, false);
                    if (coda && f.immagine->ok) f.fineImmagineIntera = f.immagine->bytes.ends_with(*coda);
                }
            }
        }
        // A merge into an image has its last data record and its end looked at; into a text, or plain, its tail.
        if (f.dopo.esiste && f.strumento == "mellis" && (MellisPiano(parole) || !UscitaImmagine(f.attesa)))
            CodaDelMerge(parole, fileAtteso, f);
    }

    // Starts the tool, gathers the facts of its step and gives the verdict on them.
    int Tool(const std::vector<std::string>& parole, EsitoBatch& esito) {
        Strumento s = NomeStrumento(parole[0]);
        OpzioniBatch o = opzioni_;
        if (o.cartellaProgramma.empty()) o.cartellaProgramma = cartelle_.Corrente().parent_path();
        fs::path eseguibile = Risolvi(s, o);
        if (eseguibile.empty()) {
            Log("    not available: " + s.nome + " (give its path in the setting " + VariabileStrumento(s.nome) + ")");
            if (std::find(esito.mancanti.begin(), esito.mancanti.end(), s.nome) == esito.mancanti.end())
                esito.mancanti.push_back(s.nome);
            guasto_ = Guasto::NonDisponibile;
            dettaglio_ = s.nome;
            return CodiceNonTrovato;
        }
        strumento_ = eseguibile.string();
        std::vector<std::string> argv{eseguibile.string()};
        std::string mostrato = eseguibile.string();
        for (std::size_t i = 1; i < parole.size(); ++i) {
            argv.push_back(Barre(parole[i]));
            mostrato += " " + argv.back();
        }
        Log("    " + mostrato);
        OpzioniProcesso po;
        po.cartella = cartelle_.Corrente();
        // Without a log the output still goes to a file of its own, so that it can be judged.
        fs::path uscita = opzioni_.log;
        if (uscita.empty()) {
            char modello[] = "/tmp/parvela-tool-XXXXXX";
            const int fd = ::mkstemp(modello);
            if (fd >= 0) {
                ::close(fd);
                uscita = modello;
            }
        }
        po.uscita = uscita.empty() ? fs::path("/dev/null") : uscita;
        po.errori = po.uscita;
        po.accoda = true;
        po.ingresso = "/dev/null";  // a tool that asks for a key gets end of input, never a hang
        std::error_code ec;
        const std::uintmax_t prima = uscita.empty() ? 0 : fs::file_size(uscita, ec);
        FattiPasso f;
        f.strumento = s.nome;
        f.attesa = UscitaAttesa(s, parole);
        const fs::path fileAtteso = f.attesa.empty() ? fs::path() : cartelle_.Dentro(f.attesa);
        if (!f.attesa.empty()) f.prima = Stato(fileAtteso);
        f.fileOpzioni = f.attesa.empty() ? FileOpzioniSenzaUscita(parole) : std::string();
        const Istantanea primaDelPasso = f.fileOpzioni.empty() ? Istantanea() : Fotografa(uscita);
        // The bound on what the tool prints is looked at as often as the stop file.
        bool troppa = false;
        const std::uintmax_t limite = uscita.empty() ? 0 : opzioni_.limiteStampa;
        EsitoProcesso ep = EseguiProcesso(argv, po, -1, [&] {
            if (ArrestoChiesto()) return true;
            std::error_code e;
            const std::uintmax_t n = limite == 0 ? 0 : fs::file_size(uscita, e);
            troppa = !e && n > prima && n - prima > limite;
            return troppa;
        });
        const Stampa stampa = uscita.empty() ? Stampa{} : LeggiStampa(uscita, ec ? 0 : prima);
        if (opzioni_.log.empty() && !uscita.empty()) fs::remove(uscita, ec);
        ultimeRighe_ = stampa.ultime;
        f.avviato = ep.avviato;
        f.erroreAvvio = ep.errore;
        numero_ = ep.avviato ? 0 : ep.numero;
        f.fermato = ep.fermato && !troppa;
        if (troppa) f.stampaOltre = limite;
        f.codice = ep.codice;
        f.segnale = ep.segnale;
        f.rigaErrore = stampa.rigaErrore;
        if (f.avviato && !f.fermato && f.segnale == 0 && f.codice == 0) {
            RaccogliFile(parole, fileAtteso, f);
            if (!f.fileOpzioni.empty()) f.scrittoFile = ScrittoDopo(primaDelPasso, Fotografa(uscita));
        }
        const VerdettoPasso v = Verdetto(f);
        guasto_ = v.guasto;
        dettaglio_ = v.dettaglio;
        fermato_ = v.fermato;
        if (v.guasto == Guasto::Segnale) segnale_ = f.segnale;
        if (v.fermato) Log("    stopped while running");
        else if (v.guasto == Guasto::NonAvviato || v.guasto == Guasto::Segnale) Log("    " + Spiegazione(v.guasto, v.dettaglio));
        else if (v.guasto != Guasto::Nessuno && v.guasto != Guasto::Uscita) Log("    failed: " + Spiegazione(v.guasto, v.dettaglio));
        return v.codice;
    }

    const OpzioniBatch& opzioni_;
    CartelleBatch cartelle_;
};

}  // namespace

void ArrestoAiSegnali() {
    for (int segnale : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction prima {};
        if (::sigaction(segnale, nullptr, &prima) == 0 && prima.sa_handler == SIG_IGN) continue;
        struct sigaction azione {};
        azione.sa_handler = RegistraArresto;
        sigemptyset(&azione.sa_mask);
        ::sigaction(segnale, &azione, nullptr);
    }
}

std::string VariabileStrumento(const std::string& nome) {
    std::string v = "PARVELA_TOOL_";
    for (char c : nome) v += c == '-' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return v;
}

fs::path RisolviStrumento(const std::string& nome, const OpzioniBatch& opzioni) {
    const std::string n = Minuscolo(nome);
    auto scelto = opzioni.strumenti.find(n);
    if (scelto != opzioni.strumenti.end() && !scelto->second.empty())
        return Eseguibile(scelto->second) ? fs::path(scelto->second) : fs::path();
    if (const char* env = std::getenv(VariabileStrumento(n).c_str()); env && *env)
        return Eseguibile(env) ? fs::path(env) : fs::path();
    if (!opzioni.cartellaProgramma.empty()) {
        fs::path p = FindIgnoringCase(opzioni.cartellaProgramma, n);
        if (Eseguibile(p)) return p;
    }
    if (n == "h8300-as") return TrovaEseguibile("h8300-hms-as");
    if (n == "h8300-ld") return TrovaEseguibile("h8300-hms-ld");
    if (n == "tarnac" || n == "mellis") {
        for (const auto& cartella : opzioni.cartelleStrumenti)
            if (Eseguibile(cartella / n)) return cartella / n;
        return TrovaEseguibile(n);
    }
    return {};
}

std::vector<std::string> StrumentiBatch(const std::string& testoBatch) {
    std::vector<std::string> nomi;
    for (const Strumento& s : ParoleStrumenti(testoBatch)) nomi.push_back(s.nome);
    return nomi;
}

std::vector<std::string> StrumentiMancanti(const std::string& testoBatch, const OpzioniBatch& opzioni) {
    std::vector<std::string> nomi;
    for (const Strumento& s : ParoleStrumenti(testoBatch))
        if (Risolvi(s, opzioni).empty()) nomi.push_back(s.nome);
    return nomi;
}

EsitoBatch EseguiBatch(const fs::path& batch, const OpzioniBatch& opzioni) {
    EsitoBatch esito;
    // Until its "cd" line the batch works in its own folder.
    Esecutore esecutore(opzioni, fs::absolute(batch).parent_path());
    // By the rule for outside files: a recipe is a few lines, and a device or a pipe in its place is not run.
    constexpr std::size_t kLimiteBatch = std::size_t(1) << 20;
    const LetturaFile letto = LeggiFileRegolare(batch, kLimiteBatch);
    std::istringstream in(letto.bytes);
    if (!letto.ok) {
        esito.errore = letto.esiste ? "cannot read the batch: " + letto.errore
                                    : "cannot read the batch " + batch.string() + ": no such file";
    } else if (esecutore.ApriLog(esito.errore)) {
        esito.letto = true;
        esecutore.Log("batch " + batch.string());
        std::string riga;
        int numero = 0;
        while (std::getline(in, riga)) {
            ++numero;
            if (!riga.empty() && riga.back() == '\r') riga.pop_back();
            if (Rifila(riga).empty()) continue;
            if (esecutore.Arresto()) {
                esito.arrestato = true;
                esito.fallito = true;
                break;
            }
            esecutore.Log(Passo(numero) + riga);
            const auto inizio = std::chrono::steady_clock::now();
            esecutore.NuovoPasso();
            int codice = esecutore.Esegui(riga, esito);
            const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - inizio);
            esecutore.codice_ = codice;
            esecutore.Log(Passo(numero) + "exit " + std::to_string(codice) + " (" + std::to_string(ms.count()) + " ms)");
            esito.passi.push_back({numero, riga, codice});
            // A tool killed by the stop file: the batch stops as it would before a line, and the
            // images go even when the stop file has gone meanwhile.
            if (esecutore.fermato_) {
                (void)esecutore.Arresto();
                esecutore.EliminaImmagini();
                esito.arrestato = true;
                esito.fallito = true;
                break;
            }
            if (codice == 0) continue;
            // The first failure ends the batch: what follows would build on its missing or stale output.
            FallimentoPasso& f = esito.fallimento;
            f.riga = numero;
            f.comando = Rifila(riga);
            f.strumento = esecutore.strumento_;
            f.codice = codice;
            f.segnale = esecutore.segnale_;
            f.guasto = esecutore.guasto_ == Guasto::Nessuno ? Guasto::Uscita : esecutore.guasto_;
            f.dettaglio = esecutore.dettaglio_;
            f.numero = esecutore.numero_;
            f.ultimeRighe = esecutore.ultimeRighe_;
            const std::string perche = Spiegazione(f.guasto, f.dettaglio);
            esito.motivo = Passo(numero) + f.comando + ": " + (perche.empty() ? "exit " + std::to_string(codice) : perche);
            esito.fallito = true;
            esito.interrotto = true;
            esecutore.EliminaImmagini();
            break;
        }
        esito.ultimoCodice = esecutore.codice_;
        if (esito.arrestato) esito.segnaleArresto = gSegnaleArresto;
        // A stop that came as the last step ended has taken the images: that batch built nothing.
        if (!esito.arrestato && esecutore.Arresto()) esito.arrestato = esito.fallito = true;
        esecutore.Log("end of batch");
    }
    if (!esito.letto) {
        esecutore.Log(esito.errore);
        esito.fallito = true;
        esito.ultimoCodice = 1;
    }
    if (!opzioni.marker.empty()) {
        // A batch stopped by a failed step names it, for the message of whoever waits for the build.
        // Whole or not at all: the one waiting reads it as soon as it appears.
        std::string perche;
        if (!ScriviFileAtomico(opzioni.marker, TestoFineBatch({!esito.fallito, esito.motivo, esito.fallimento}), &perche,
                               Sincronia::Nessuna)) {
            if (!esito.errore.empty()) esito.errore += "; ";
            esito.errore += "cannot write the end marker " + opzioni.marker.string() + ": " + perche;
        }
    }
    return esito;
}

}  // namespace parvela::platform
