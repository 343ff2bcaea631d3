/*
 * Checks the rule for files that come from outside the program: whatever is not a regular file
 * within the size bound of its kind is refused quickly, without being loaded, and with a message
 * that names it. A table of readers, each wrapped to return its refusal as text, is run over a
 * device, a pipe, a folder and a file one byte too long. The later tests cover the common reading
 * function, the scope that answers repeated configuration reads from memory, and the index of
 * section headers, which is compared with a plain walk from the top.
 */
#include "common/FileEsterno.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>

#include "Driver.h"
#include "Merge.h"
#include "ProgrammaSim.h"
#include "catalogue/ConfigurazioneTerminale.h"
#include "catalogue/FileConfigurazione.h"
#include "project/DocumentoProgetto.h"
#include "common/ImpostazioniProgramma.h"
#include "common/IniReader.h"
#include "common/StatoComune.h"
#include "common/TabellaCostanti.h"
#include "common/Testo.h"
#include "common/draw/ImmagineEsterna.h"
#include "compile/build/Compilazione.h"
#include "compile/build/DimensioniMemoria.h"
#include "device/BlockImage.h"
#include "device/DecodificaS20.h"
#include "graphic/Bitmap.h"
#include "keys/FigureTasti.h"
#include "ladder/StatoLadder.h"
#include "platform/BatchRunner.h"
#include "project/FlussiProgetto.h"
#include "platform/HiResTimer.h"
#include "platform/MessageSink.h"
#include "platform/ProgramFolder.h"
#include "platform/SettingsStore.h"
#include "shell/PrimoAvvio.h"
#include "support/TempFolder.h"
#include "text/TabellaCsv.h"
#include "xref/UsiLadder.h"

namespace parvela {
namespace {

using test::TempFolder;

// The peak resident memory of the process so far, in bytes.
std::size_t Picco() {
    std::ifstream in("/proc/self/status");
    // VmHWM is given in kB, hence the factor 1024. It is a high-water mark that does not fall when
    // memory is released, so a difference between two calls shows only growth beyond the earlier
    // peak. The result is 0 when the system gives no such line.
    std::string riga;
    while (std::getline(in, riga))
        if (riga.rfind("VmHWM:", 0) == 0) return std::stoull(riga.substr(6)) * 1024;
    return 0;
}

// A file one byte beyond the bound; sparse, so it costs no disk.
std::filesystem::path Eccessivo(const TempFolder& t, std::size_t limite) {
    // The bound is part of the name, so files made for different bounds can stand side by side in
    // one folder.
    const auto f = t / ("oltre" + std::to_string(limite));
    const int fd = ::open(f.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    EXPECT_GE(fd, 0);
    // Lengthens the empty file without writing data. For a bound of 1000 it gets 1001 bytes, the
    // smallest size that must be refused.
    EXPECT_EQ(::ftruncate(fd, static_cast<off_t>(limite + 1)), 0);
    ::close(fd);
    return f;
}

// One way for an outside file into the program. The fields after leggi have defaults, so an entry
// in the table may stop there.
struct Lettore {
    const char* nome;
    std::size_t limite;
    // The message the reader gives for a file it refuses; empty when it took the file.
    std::function<std::string(const std::filesystem::path&)> leggi;
    // The message names the file; readers that refuse quietly (marks, the instruction-list uses)
    // only say "refused".
    bool nomina = true;
    // The name the message gives when the reader finds the file under a name of its own.
    const char* comeLetto = nullptr;
};

std::string Motivo(const comune::LetturaEsterna& l) { return l.ok ? std::string() : l.errore; }

// The first message a reader gave, or why it gave none.
std::string Primo(const platform::RecordingMessageSink& sink) {
    // The empty string would mean that the file was taken, so a refusal without a message gets a
    // text of its own. That text lacks the file's name and fails the name check.
    return sink.messaggi.empty() ? std::string("refused without a message") : sink.messaggi[0].testo;
}

// Stands in for the user: it confirms whatever is asked, gives an empty text when one is
// requested, and keeps the messages in order. Loading a project therefore does not wait for an
// answer.
struct UiRegistrata : progetto::InterfacciaProgetto {
    std::vector<std::string> messaggi;
    bool Conferma(const std::string&, int) override { return true; }
    void Messaggio(const std::string& testo, int, int) override { messaggi.push_back(testo); }
    std::string ChiediTesto(int, int, int) override { return ""; }
};

// Puts the file tried where a reader looks for it under a fixed name.
void Collega(const std::filesystem::path& caso, const std::filesystem::path& dove) {
    // A link rather than a copy, because a device or a pipe has no content that could be copied.
    // dove must not exist yet, or create_symlink throws, and caso should be absolute, since a
    // relative target is resolved from the link's own folder.
    std::filesystem::create_directories(dove.parent_path());
    std::filesystem::create_symlink(caso, dove);
}

// Builds the table: first one entry for each kind of file, which calls the common reading function
// directly, then the program's own readers, each with the bound that its file must exceed. The
// entries run one after another in one process, so the resets and restores inside the lambdas keep
// one entry's state from reaching the next.
std::vector<Lettore> Lettori() {
    std::vector<Lettore> v;
    const std::pair<const char*, comune::TipoFileEsterno> tipi[] = {
        {"project", comune::TipoFileEsterno::Progetto},     {"ladder", comune::TipoFileEsterno::Ladder},
        {"csv", comune::TipoFileEsterno::TabellaCsv},       {"translation", comune::TipoFileEsterno::Traduzione},
        {"bitmap", comune::TipoFileEsterno::Bitmap},        {"eeprom", comune::TipoFileEsterno::Eeprom},
        {"s-record", comune::TipoFileEsterno::ImmagineS20}, {"configuration", comune::TipoFileEsterno::Configurazione},
        {"help", comune::TipoFileEsterno::Guida},           {"text", comune::TipoFileEsterno::Testo}};
    // tipo is captured by value because the lambdas are called by the test, long after this loop
    // has ended.
    for (const auto& [nome, tipo] : tipi)
        v.push_back({nome, comune::LimiteFileEsterno(tipo), [tipo](const auto& f) { return Motivo(LeggiFileEsterno(f, tipo)); }});
    const std::size_t progetto = comune::LimiteFileEsterno(comune::TipoFileEsterno::Progetto);
    const std::size_t ladder = comune::LimiteFileEsterno(comune::TipoFileEsterno::Ladder);
    const std::size_t csv = LimiteFileEsterno(comune::TipoFileEsterno::TabellaCsv);
    const std::size_t bitmap = LimiteFileEsterno(comune::TipoFileEsterno::Bitmap);
    const std::size_t s20 = LimiteFileEsterno(comune::TipoFileEsterno::ImmagineS20);
    const std::size_t config = LimiteFileEsterno(comune::TipoFileEsterno::Configurazione);
    const std::size_t testo = LimiteFileEsterno(comune::TipoFileEsterno::Testo);
    v.push_back({"project open", progetto, [](const auto& f) {
                     test::TempFolder home;
                     UiRegistrata ui;
                     progetto::ProfiloTerminale t;
                     progetto::ModelloProgetto p;
                     progetto::ContestoFile c{p, t, ui, [](const std::string&, progetto::ProfiloTerminale&) { return false; },
                                              home.path(), 10000, "1.0.0", "", ""};
                     if (progetto::CaricaProgettoBis(c, f.string())) return std::string();
                     // The first message is the one judged, so it must already name the file.
                     return ui.messaggi.empty() ? std::string("refused without a message") : ui.messaggi[0];
                 }});
    v.push_back({"csv import", csv, [](const auto& f) {
                     std::vector<std::string> righe(2);
                     const text::EsitoCsv e = text::ImportaCsvDaFile(f, false, righe);
                     return e.ok ? std::string() : e.motivo;
                 }});
    v.push_back({"bitmap import", bitmap, [](const auto& f) {
                     const grafico::LetturaBitmap l = grafico::LeggiBitmapDaFile(f);
                     return l.esito == grafico::EsitoBitmap::Ok ? std::string() : l.errore;
                 }});
    v.push_back({"picture", bitmap, [](const auto& f) {
                     std::string errore;
                     // Three outcomes: an image that was taken leaves errore empty, a refusal
                     // returns its reason, and a null image without a reason becomes "not named",
                     // which then fails the name check.
                     return comune::ImmagineEsterna(f, &errore).isNull() && errore.empty() ? std::string("not named")
                                                                                           : errore;
                 }});
    v.push_back({"key pictures", bitmap, [](const auto& f) {
                     return tasti::MisuraPng(f) ? std::string() : std::string("refused");
                 }, false});
    v.push_back({"key list", config, [](const auto& f) {
                     test::TempFolder dir;
                     // FigureTasti is given only a folder and finds the list by its fixed name in
                     // the folder of type 0. The sign of a refusal is that no keys come back.
                     Collega(f, dir / tasti::ListaDelTipo(0) / "keys.txt");
                     return tasti::FigureTasti(dir.path()).Chiavi(0).empty() ? std::string("refused") : std::string();
                 }, false});
    v.push_back({"ladder load", ladder, [](const auto& f) {
                     // The sink is not handed to the reader: it records messages while it exists,
                     // so it must be declared before the call.
                     platform::RecordingMessageSink sink;
                     // The load works on ladder state that outlives this call; the reset removes
                     // what an earlier entry left there.
                     ladder::ResetLadder();
                     return ladder::CaricaProgettoLadder(progetto::DocumentoAperto(), f) ? std::string() : Primo(sink);
                 }});
    v.push_back({"subroutine import", ladder, [](const auto& f) {
                     platform::RecordingMessageSink sink;
                     ladder::ResetLadder();
                     return ladder::ImportaSubroutine(progetto::DocumentoAperto(), f, false, 0) ? std::string() : Primo(sink);
                 }});
    v.push_back({"s-record lines", s20, [](const auto& f) {
                     std::vector<std::string> righe;
                     return device::LeggiRighe(f.string(), righe) ? std::string() : std::string("refused");
                 }, false});
    v.push_back({"received image", s20, [](const auto& f) {
                     platform::RecordingMessageSink sink;
                     progetto::ModelloProgetto p;
                     catalogo::StatoTerminale t;
                     progetto::DocumentoProgetto d(p, t);
                     return device::decodifica::DecompilaS20(f, {}, d) ? std::string() : Primo(sink);
                 }});
    v.push_back({"memory sizes", s20, [](const auto& f) {
                     // The model folder's image is a link to the file tried.
                     test::TempFolder dir;
                     platform::RecordingMessageSink sink;
                     // The image is found through the program folder and the model line:
                     // Model=QO_721 leads to QO_721/plc.s20. Both must be set before the check.
                     platform::SetProgramFolder(dir.path());
                     ::parvela::catalogo::ResetTerminale();
                     ::parvela::catalogo::Terminale().ConfigurazioneTerminale.LineaModello = "Model=QO_721";
                     // The message is expected to name this link and not the file it leads to, so
                     // the entry ends with the link's name for the comparison.
                     Collega(f, dir / "QO_721" / "plc.s20");
                     // Kept in a variable because the program folder and the terminal must be put
                     // back before the lambda returns and dir is deleted.
                     const bool ok = compile::ControllaDimensioneFile(parvela::progetto::DocumentoAperto().Terminale(), {});
                     platform::SetProgramFolder({});
                     catalogo::ResetTerminale();
                     return ok ? std::string() : Primo(sink);
                 }, true, "QO_721/plc.s20"});
    v.push_back({"simulator image", s20, [](const auto& f) {
                     std::string errore;
                     // The options are refused as a whole when the image is, and errore then
                     // carries the reason.
                     return simterm::LeggiOpzioni({"--image", f.string()}, errore) ? std::string() : errore;
                 }});
    v.push_back({"mellis input", std::size_t(mellis::max_input_size), [](const auto& f) {
                     test::TempFolder dir;
                     // The second input is a small well-formed S-record file with correct
                     // checksums, so a failure of the merge can only come from the first.
                     test::WriteFileBytes(dir / "b.s20", "S00600004844521B\r\nS9030000FC\r\n");
                     std::ostringstream console;
                     const int r = mellis::merge_main({f.string(), (dir / "b.s20").string(), (dir / "o.s20").string()}, console);
                     return r == 0 ? std::string() : console.str();
                 }});
    v.push_back({"configuration reader", config, [](const auto& f) {
                     // This reader gives no message; getting the default back is its only sign of
                     // a refusal.
                     const std::string v = comune::LeggiValoreIni(f.string(), "S", "K", "none");
                     return v == "none" ? std::string("refused") : std::string();
                 }, false});
    v.push_back({"catalogue section", config, [](const auto& f) {
                     platform::RecordingMessageSink sink;
                     std::vector<catalogo::VoceSezione> tabella;
                     return catalogo::LeggiSezione(f, "S", tabella) == catalogo::EsitoLettura::Letta ? std::string() : Primo(sink);
                 }});
    v.push_back({"firmware constants", config, [](const auto& f) {
                     platform::RecordingMessageSink sink;
                     comune::CaricaValoriCostanti(f);
                     comune::ResetComune();
                     // The load's own result is not looked at, so the message is the only evidence
                     // of a refusal. Without one, Primo's text does not hold the file's name and
                     // the check fails.
                     return Primo(sink);
                 }});
    v.push_back({"program settings", config, [](const auto& f) {
                     // Parvela.ini in the program folder is a link to the file tried.
                     test::TempFolder dir;
                     platform::RecordingMessageSink sink;
                     platform::SetProgramFolder(dir.path());
                     Collega(f, dir / "Parvela.ini");
                     comune::CaricaSettaggiProgramma();
                     // Undone before dir is deleted at the end of the lambda, so later entries do
                     // not look for their files in a folder that is gone.
                     platform::SetProgramFolder({});
                     comune::ResetComune();
                     return Primo(sink);
                 }, true, "Parvela.ini"});
    v.push_back({"settings store", config, [](const auto& f) {
                     // Nothing is read from it, it is not written over, and the start names it.
                     const auto prima = platform::SettingsFile();
                     platform::SetSettingsFile(f);
                     const bool letto = platform::GetSetting("S", "K", "none") != "none";
                     const bool scritto = platform::SaveSetting("S", "K", "v");
                     // Asked while the file tried is still the settings file; after the next line
                     // the answer would be about the earlier one.
                     const std::string problema = platform::SettingsProblem();
                     platform::SetSettingsFile(prima);
                     // Either success breaks the rule: a value read from the file, or a write that
                     // went over it. Both return the empty string, which the test counts as a
                     // failure.
                     if (letto || scritto) return std::string();
                     return problema.empty() ? std::string("no problem named") : problema;
                 }});
    v.push_back({"first-start marker", config, [](const auto& f) {
                     return shell::MarcatorePrimoAvvio(f) ? std::string() : std::string("refused");
                 }, false});
    // The bound is written out as 1 MiB and not taken from one of the kinds. If the reader's own
    // bound grows, this must grow with it, or the file made here would be within the bound.
    v.push_back({"build batch", std::size_t(1) << 20, [](const auto& f) {
                     const platform::EsitoBatch e = platform::EseguiBatch(f, {});
                     return e.letto ? std::string() : e.errore;
                 }});
    v.push_back({"compiler error file", testo, [](const auto& f) {
                     test::TempFolder dir;
                     Collega(f, dir / "Vorsk.err");
                     const compile::GiudizioErrori g = compile::GiudicaFileErrori(dir.path());
                     // Only a file that was judged and found successful counts as taken; otherwise
                     // riga must hold the reason with the file's name.
                     return g.giudicato && g.successo ? std::string() : g.riga;
                 }, true, "Vorsk.err"});
    v.push_back({"instruction-list uses", testo, [](const auto& f) {
                     xref::Liste liste;
                     const auto esito = xref::UsiListaIstruzioni(f, false, {}, liste);
                     return esito == xref::EsitoLista::Mancante ? std::string("refused") : std::string();
                 }, false});
    v.push_back({"tarnac source", testo, [](const auto& f) {
                     test::TempFolder dir;
                     std::ostringstream console;
                     // The arguments are a whole command line with the program's name first,
                     // unlike those of merge_main above, which begin with the first input.
                     const int r = tarnac::runTarnac({"tarnac", f.string()}, console, dir.path());
                     return r == 0 ? std::string() : console.str();
                 }});
    return v;
}

// Fails the run at once, rather than letting it hang until the suite's timeout, when a reader
// does not come back.
class Guardia {
public:
    // Starts a thread that waits for the destructor's signal and ends the process if it does not
    // come within limite. The object must therefore live just as long as the call it watches.
    Guardia(std::string caso, std::chrono::seconds limite)
        : caso_(std::move(caso)), filo_([this, limite] {
              std::unique_lock<std::mutex> l(m_);
              // The condition is checked before sleeping and after each wake-up, so a signal sent
              // before the wait began is not missed and a spurious wake-up does no harm. The
              // result is false only when the time ran out with fatto_ still false.
              if (!cv_.wait_for(l, limite, [this] { return fatto_; })) {
                  std::fprintf(stderr, "%s did not answer within %lld s\n", caso_.c_str(),
                               static_cast<long long>(limite.count()));
                  // _Exit runs no destructors and no exit handlers, which matters because the main
                  // thread is still inside the reader that does not return.
                  std::_Exit(1);
              }
          }) {}
    ~Guardia() {
        {
            // Setting fatto_ under the lock keeps it from falling between the thread's check and
            // its sleep. The signal would then be lost and join would wait until the limit had
            // passed.
            const std::lock_guard<std::mutex> l(m_);
            fatto_ = true;
        }
        cv_.notify_one();
        filo_.join();
    }

private:
    std::string caso_;
    std::mutex m_;
    std::condition_variable cv_;
    bool fatto_ = false;
    // Must stay the last member. Members are initialised in the order of declaration, and the
    // thread uses the mutex, the condition variable, the flag and the name as soon as it starts.
    std::thread filo_;
};

// Devices, pipes, folders and files one byte over the bound are refused by every reader at once,
// with a message naming the file, and nothing they hold is taken into memory: an unbounded read of
// the largest sparse file or of /dev/zero would pass the memory bound many times over.
TEST(OutsideFileRule, EveryReaderRefusesWhatIsNotABoundedRegularFile) {
    TempFolder t;
    // Nobody opens this pipe for writing, so a plain blocking open for reading would wait for
    // ever. This is the case that needs Guardia.
    const auto fifo = t / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    ASSERT_EQ(::mkdir((t / "folder").c_str(), 0755), 0);
    // Taken before the first reader runs, so what earlier tests used is already in the figure and
    // only growth caused by the readers counts.
    const std::size_t prima = Picco();
    for (const Lettore& l : Lettori()) {
        // Made anew for each reader, as the bounds differ by kind, and removed at the end of the
        // pass.
        const auto oltre = Eccessivo(t, l.limite);
        const std::filesystem::path casi[] = {"/dev/zero", fifo, t / "folder", oltre};
        for (const auto& caso : casi) {
            const std::string nome = std::string(l.nome) + " on " + caso.string();
            SCOPED_TRACE(nome);
            const auto inizio = std::chrono::steady_clock::now();
            std::string messaggio;
            {
                // The block destroys the guard as soon as the reader is back, so the guard covers
                // the reader alone. Its five seconds end the whole process; the one second checked
                // below fails only this case, and the run goes on.
                const Guardia guardia(nome, std::chrono::seconds(5));
                messaggio = l.leggi(caso);
            }
            EXPECT_LT(std::chrono::steady_clock::now() - inizio, std::chrono::seconds(1));
            EXPECT_FALSE(messaggio.empty());
            if (l.nomina) {
                // Looks for the reader's own name for the file where it has one, and otherwise for
                // the full path of the case.
                EXPECT_NE(messaggio.find(l.comeLetto ? std::string(l.comeLetto) : caso.string()), std::string::npos)
                    << messaggio;
            }
        }
        std::filesystem::remove(oltre);
    }
    // One allowance of 32 MiB for all readers together. The peak is the whole process's, so this
    // shows that some reader loaded too much but not which one. The subtraction cannot wrap,
    // because the peak does not fall.
    EXPECT_LT(Picco() - prima, std::size_t(32) << 20);
}

TEST(OutsideFileRule, MessagesNameTheFileAndTheReason) {
    TempFolder t;
    const auto fifo = t / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    struct Caso {
        std::filesystem::path file;
        const char* dice;
    };
    // In the interface language (Italian unless a test says otherwise), not the platform's English.
    const Caso casi[] = {{"/dev/zero", "non un file regolare (un dispositivo o una pipe)"},
                         {fifo, "non un file regolare"},
                         {t.path(), ": una cartella, non un file"},
                         {Eccessivo(t, 1000), "di questo tipo (1000 B)"},
                         {t / "none", "il file non esiste"}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.file.string());
        const comune::LetturaEsterna l = comune::LeggiFileEsterno(c.file, 1000);
        EXPECT_FALSE(l.ok);
        EXPECT_NE(l.errore.find(c.file.string()), std::string::npos) << l.errore;
        EXPECT_NE(l.errore.find(c.dice), std::string::npos) << l.errore;
    }
    // esiste tells an absent file from one that is there but refused: the folder exists and yet
    // cannot be read as a file.
    EXPECT_FALSE(comune::LeggiFileEsterno(t / "none", 1000).esiste);
    EXPECT_TRUE(comune::LeggiFileEsterno(t.path(), 1000).esiste);
}

TEST(OutsideFileRule, AFileUpToItsBoundIsReadWhole) {
    TempFolder t;
    std::string bytes(200000, 'x');
    // A NUL at the start and a CR at the end would be lost by a reader that treated the bytes as C
    // text or as lines.
    bytes[0] = '\0';
    bytes.back() = '\r';
    test::WriteFileBytes(t / "f", bytes);
    const comune::LetturaEsterna l = comune::LeggiFileEsterno(t / "f", bytes.size());
    ASSERT_TRUE(l.ok) << l.errore;
    EXPECT_EQ(l.bytes, bytes);
    // The bound itself is allowed: 200000 bytes pass with a bound of 200000 and are refused with
    // 199999.
    EXPECT_FALSE(comune::LeggiFileEsterno(t / "f", bytes.size() - 1).ok);
    test::WriteFileBytes(t / "vuoto", "");
    // An empty file is a successful reading, even with a bound of 0; it is not treated as missing.
    EXPECT_TRUE(comune::LeggiFileEsterno(t / "vuoto", 0).ok);
    // A file that holds more than its size says (the system's own files say 0) is read to its end.
    std::ifstream in("/proc/self/auxv", std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string atteso((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Without this the comparison below could pass with two empty texts.
    ASSERT_FALSE(atteso.empty());
    const comune::LetturaEsterna proc = comune::LeggiFileEsterno("/proc/self/auxv", 1 << 20);
    ASSERT_TRUE(proc.ok) << proc.errore;
    EXPECT_EQ(proc.bytes, atteso);
}

// Start-up reads Parvela.cfg several times in a row: inside the scope a file with the same identity
// is answered from memory, any change to it is read again, and nothing outlives the scope.
TEST(OutsideFileRule, ConfigurationReadOnceWithinTheScopeUntilItChanges) {
    TempFolder t;
    const auto cfg = t / "Parvela.cfg";
    test::WriteFileBytes(cfg, "[A]\r\n");
    struct stat prima {};
    // riscriviUguale reads these times through a reference, so filling prima again later changes
    // what it restores.
    ASSERT_EQ(::stat(cfg.c_str(), &prima), 0);
    // Same size and modification time on the same inode: only the memory can give the old text.
    auto riscriviUguale = [&](const std::string& testo) {
        test::WriteFileBytes(cfg, testo);
        const struct timespec tempi[2] = {prima.st_atim, prima.st_mtim};
        // Restores both times to the nanosecond. The inode's change time cannot be set back this
        // way and moves on, so the expectations below hold only if a file's identity leaves it
        // out.
        ASSERT_EQ(::utimensat(AT_FDCWD, cfg.c_str(), tempi, 0), 0);
    };
    const auto leggi = [&] { return comune::LeggiFileEsterno(cfg, comune::TipoFileEsterno::Configurazione).bytes; };
    {
        // Not used by name: its lifetime is the scope. Removing it as an unused variable would
        // send each reading to the disk.
        const comune::LettureConfigurazioneUniche ambito;
        EXPECT_EQ(leggi(), "[A]\r\n");
        // The new text must be as long as the old one, five bytes both, or the size would give the
        // change away.
        riscriviUguale("[B]\r\n");
        EXPECT_EQ(leggi(), "[A]\r\n");
        // Other kinds always read the disk.
        EXPECT_EQ(comune::LeggiFileEsterno(cfg, comune::TipoFileEsterno::Testo).bytes, "[B]\r\n");
        test::WriteFileBytes(cfg, "[Longer]\r\n");
        EXPECT_EQ(leggi(), "[Longer]\r\n");
        riscriviUguale("[C]\r\n");
        comune::LettureConfigurazioneUniche::Dimentica();
        EXPECT_EQ(leggi(), "[C]\r\n");
        // A file gone is refused, not answered from memory.
        std::filesystem::remove(cfg);
        EXPECT_FALSE(comune::LeggiFileEsterno(cfg, comune::TipoFileEsterno::Configurazione).ok);
        test::WriteFileBytes(cfg, "[A]\r\n");
        // The file was deleted and written again, so its times are taken anew; the rewrite after
        // the scope must restore these and not those of the file that is gone.
        prima = {};
        ASSERT_EQ(::stat(cfg.c_str(), &prima), 0);
    }
    riscriviUguale("[D]\r\n");
    EXPECT_EQ(leggi(), "[D]\r\n");
}

// Texts that try the index's idea of a line and of a header, every line-break kind among them.
const char* const kTestiSezioni[] = {
    "[Constants]\r\nA=1\r\n[VAR_ATTR]\r\nB=2\r\n",
    "x=[Constants]\n[Constants]\nA=1\n[Constants]\nA=2\n",     // a "[" inside a line, a header twice
    "[Constants]",                                              // a header closing the text
    "\r[Constants]\rA=1\r\r[X]\rB=2",                           // lone CRs
    "a\r\n[Constants]\r\n\n[VAR_ATTR] \n[VAR_ATTR]]\n[]\n[VAR_ATTR]\n",  // a space after, one more "]", no name
    " [Constants]\n;[Constants]\n[Constants\n[[Constants]]\n",  // never a header for the name
    "[Constants]\r\r\n[A]\n\r[B]\r\n\r\n[C]",                   // CR CR LF, LF CR
    "",
};

// Where a reader walking from the top meets the first line that is the header.
std::string_view DaCimaFinoA(std::string_view testo, std::string_view sezione) {
    // A line counts only when it equals the header exactly: a blank before or after it, or a
    // second "]", makes it another line.
    const std::string intestazione = "[" + std::string(sezione) + "]";
    for (const std::string_view riga : comune::RigheTesto(testo))
        if (riga == intestazione) return testo.substr(std::size_t(riga.data() - testo.data()));
    // An empty view at the end of testo, not a default one, so that the address can be compared
    // for an absent section too.
    return testo.substr(testo.size());
}

TEST(ConfigurationIndex, EachSectionStartsAtTheHeaderAWalkFromTheTopMeetsFirst) {
    // The odd names have their places in the texts: the empty one looks for the line "[]", and
    // "Constants]" would be found inside "[[Constants]]" by a search that did not ask for whole
    // lines.
    const char* const sezioni[] = {"Constants", "VAR_ATTR", "A", "B", "C", "X", "", "Missing", "Constants]"};
    for (const char* testo : kTestiSezioni) {
        const comune::ConfigurazioneLetta indicizzata({true, true, testo, {}}, true);
        const comune::ConfigurazioneLetta semplice({true, true, testo, {}}, false);
        for (const char* sezione : sezioni) {
            SCOPED_TRACE(testing::Message() << "text \"" << testo << "\", section \"" << sezione << "\"");
            // The walk goes over the reading's own bytes and not over testo, because the addresses
            // compared below must lie in the same buffer.
            const std::string_view atteso = DaCimaFinoA(indicizzata.Lettura().bytes, sezione);
            const std::string_view trovato = indicizzata.DallaSezione(sezione);
            EXPECT_EQ(trovato, atteso);
            // Equal addresses show that the section is a view into the reading and not a copy, so
            // it must not be used after the reading is gone.
            EXPECT_EQ(trovato.data(), atteso.data()) << "not the first header";
            EXPECT_EQ(semplice.DallaSezione(sezione), semplice.Lettura().bytes) << "without an index, the whole text";
        }
    }
}

// The section readers give what they gave reading the whole file, whether the start-up's one shared
// reading with its index answers them or the disk does.
TEST(ConfigurationIndex, SectionReadersReadTheSameFromTheSharedReading) {
    TempFolder t;
    const std::filesystem::path cfg = t / "Parvela.cfg";
    // Turns everything the section readers give into lines of text, so that one comparison covers
    // the constants, the outcomes and the tables, and a difference can be read in the output.
    const auto Letture = [&] {
        std::vector<std::string> righe;
        // Fills the shared table read on the next line. The runs compare equal only if a load
        // replaces that table instead of adding to it.
        comune::CaricaValoriCostanti(cfg);
        for (const auto& v : comune::Comune().TabellaCostanti) righe.push_back("constant " + v.Nome + "=" + v.Valore);
        for (const char* sezione : {"VAR_ATTR", "Constants", "X", "Missing"}) {
            std::vector<catalogo::VoceSezione> tabella;
            const auto esito = catalogo::LeggiSezione(cfg, sezione, tabella);
            // Whatever is not Letta is written as "empty", so the comparison does not tell an
            // absent section from a refused file.
            righe.push_back(std::string(sezione) + (esito == catalogo::EsitoLettura::Letta ? " read" : " empty"));
            for (const auto& v : tabella) righe.push_back("  " + v.Chiave + "=" + v.Valore);
        }
        return righe;
    };
    for (const char* testo : kTestiSezioni) {
        SCOPED_TRACE(testing::Message() << "text \"" << testo << "\"");
        test::WriteFileBytes(cfg, testo);
        // Taken before the scope on the next line exists, so it comes from the disk. The scope
        // ends with each pass, and the next text starts with nothing remembered.
        const auto dalDisco = Letture();
        const comune::LettureConfigurazioneUniche ambito;
        EXPECT_EQ(Letture(), dalDisco) << "first reading, which makes the index";
        EXPECT_EQ(Letture(), dalDisco) << "answered from the shared reading";
    }
    // The constants were loaded into state that outlives the test, so they are cleared for the
    // tests that follow.
    comune::ResetComune();
}

}  // namespace
}  // namespace parvela
