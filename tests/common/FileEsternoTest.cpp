#include "common/FileEsterno.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <string>

#include <sstream>

#include "Driver.h"
#include "catalogue/ConfigurazioneTerminale.h"
#include "common/IniReader.h"
#include "common/Testo.h"
#include "compile/build/DimensioniMemoria.h"
#include "device/BlockImage.h"
#include "graphic/Bitmap.h"
#include "ladder/StatoLadder.h"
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
    std::string riga;
    while (std::getline(in, riga))
        if (riga.rfind("VmHWM:", 0) == 0) return std::stoull(riga.substr(6)) * 1024;
    return 0;
}

// A file one byte beyond the bound; sparse, so it costs no disk.
std::filesystem::path Eccessivo(const TempFolder& t, std::size_t limite) {
    const auto f = t / ("oltre" + std::to_string(limite));
    const int fd = ::open(f.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(::ftruncate(fd, static_cast<off_t>(limite + 1)), 0);
    ::close(fd);
    return f;
}

struct Lettore {
    const char* nome;
    TipoFileEsterno tipo;
    // The message the reader gives for a file it refuses; empty when it took the file.
    std::function<std::string(const std::filesystem::path&)> leggi;
};

std::string Motivo(const LetturaEsterna& l) { return l.ok ? std::string() : l.errore; }

std::vector<Lettore> Lettori() {
    std::vector<Lettore> v;
    const std::pair<const char*, TipoFileEsterno> tipi[] = {
        {"ladder", TipoFileEsterno::Ladder},       {"csv", TipoFileEsterno::TabellaCsv},
        {"bitmap", TipoFileEsterno::Bitmap},       {"eeprom", TipoFileEsterno::Eeprom},
        {"s-record", TipoFileEsterno::ImmagineS20}, {"configuration", TipoFileEsterno::Configurazione},
        {"help", TipoFileEsterno::Guida},          {"text", TipoFileEsterno::Testo}};
    for (const auto& [nome, tipo] : tipi)
        v.push_back({nome, tipo, [tipo](const auto& f) { return Motivo(LeggiFileEsterno(f, tipo)); }});
    v.push_back({"csv import", TipoFileEsterno::TabellaCsv, [](const auto& f) {
                     std::vector<std::string> righe(2);
                     const text::EsitoCsv e = text::ImportaCsvDaFile(f, false, righe);
                     return e.ok ? std::string() : e.motivo;
                 }});
    v.push_back({"bitmap import", TipoFileEsterno::Bitmap, [](const auto& f) {
                     const grafico::LetturaBitmap l = grafico::LeggiBitmapDaFile(f);
                     return l.esito == grafico::EsitoBitmap::Ok ? std::string() : l.errore;
                 }});
    v.push_back({"ladder load", TipoFileEsterno::Ladder, [](const auto& f) {
                     platform::RecordingMessageSink sink;
                     ladder::ResetLadder();
                     if (ladder::CaricaProgettoLadder(f)) return std::string();
                     return sink.messaggi.empty() ? std::string("refused without a message") : sink.messaggi[0].testo;
                 }});
    v.push_back({"s-record lines", TipoFileEsterno::ImmagineS20, [](const auto& f) {
                     std::vector<std::string> righe;
                     return tx::LeggiRighe(f.string(), righe) ? std::string() : std::string("refused");
                 }});
    v.push_back({"configuration reader", TipoFileEsterno::Configurazione, [](const auto& f) {
                     const std::string v = LeggiValoreIni(f.string(), "S", "K", "none");
                     return v == "none" ? std::string("refused") : std::string();
                 }});
    v.push_back({"settings store", TipoFileEsterno::Configurazione, [](const auto& f) {
                     // Nothing is read from it, and it is not written over.
                     const auto prima = platform::SettingsFile();
                     platform::SetSettingsFile(f);
                     const bool letto = platform::GetSetting("S", "K", "none") != "none";
                     const bool scritto = platform::SaveSetting("S", "K", "v");
                     platform::SetSettingsFile(prima);
                     return letto || scritto ? std::string() : std::string("refused");
                 }});
    v.push_back({"first-start marker", TipoFileEsterno::Configurazione, [](const auto& f) {
                     return shell::MarcatorePrimoAvvio(f) ? std::string() : std::string("refused");
                 }});
    v.push_back({"memory sizes", TipoFileEsterno::ImmagineS20, [](const auto& f) {
                     // The model folder's image is a link to the file tried.
                     test::TempFolder dir;
                     platform::RecordingMessageSink sink;
                     platform::SetProgramFolder(dir.path());
                     ResetTerminale();
                     Terminale().ConfigurazioneTerminale.LineaModello = "Model=QO_721";
                     std::filesystem::create_directories(dir / "QO_721");
                     std::filesystem::create_symlink(f, dir / "QO_721" / "plc.s20");
                     const bool ok = compile::ControllaDimensioneFile({});
                     platform::SetProgramFolder({});
                     ResetTerminale();
                     if (ok) return std::string();
                     return sink.messaggi.empty() ? std::string("refused without a message") : sink.messaggi[0].testo;
                 }});
    v.push_back({"instruction-list uses", TipoFileEsterno::Testo, [](const auto& f) {
                     xref::Liste liste;
                     const auto esito = xref::UsiListaIstruzioni(f, false, {}, liste);
                     return esito == xref::EsitoLista::Mancante ? std::string("refused") : std::string();
                 }});
    v.push_back({"tarnac source", TipoFileEsterno::Testo, [](const auto& f) {
                     test::TempFolder dir;
                     std::ostringstream console;
                     const int r = tarnac::runTarnac({"tarnac", f.string()}, console, dir.path());
                     return r == 0 ? std::string() : console.str();
                 }});
    return v;
}

// Devices, pipes, folders and oversized files are refused by every reader at once, and nothing they
// hold is taken into memory.
TEST(OutsideFileRule, EveryReaderRefusesWhatIsNotABoundedRegularFile) {
    TempFolder t;
    const auto fifo = t / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const std::size_t prima = Picco();
    for (const Lettore& l : Lettori()) {
        const std::filesystem::path casi[] = {"/dev/zero", fifo, t.path(), Eccessivo(t, LimiteFileEsterno(l.tipo))};
        for (const auto& caso : casi) {
            SCOPED_TRACE(std::string(l.nome) + " on " + caso.string());
            const auto inizio = std::chrono::steady_clock::now();
            const std::string messaggio = l.leggi(caso);
            EXPECT_FALSE(messaggio.empty());
            EXPECT_LT(std::chrono::steady_clock::now() - inizio, std::chrono::seconds(1));
        }
        std::filesystem::remove(t / ("oltre" + std::to_string(LimiteFileEsterno(l.tipo))));
    }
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
    const Caso casi[] = {{"/dev/zero", "not a regular file"},
                         {fifo, "not a regular file"},
                         {t.path(), "is a folder"},
                         {Eccessivo(t, 1000), "larger than the 1000 bytes"},
                         {t / "none", "cannot be opened"}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.file.string());
        const LetturaEsterna l = LeggiFileEsterno(c.file, 1000);
        EXPECT_FALSE(l.ok);
        EXPECT_NE(l.errore.find(c.file.string()), std::string::npos) << l.errore;
        EXPECT_NE(l.errore.find(c.dice), std::string::npos) << l.errore;
    }
    EXPECT_FALSE(LeggiFileEsterno(t / "none", 1000).esiste);
    EXPECT_TRUE(LeggiFileEsterno(t.path(), 1000).esiste);
}

TEST(OutsideFileRule, AFileUpToItsBoundIsReadWhole) {
    TempFolder t;
    std::string bytes(200000, 'x');
    bytes[0] = '\0';
    bytes.back() = '\r';
    test::WriteFileBytes(t / "f", bytes);
    const LetturaEsterna l = LeggiFileEsterno(t / "f", bytes.size());
    ASSERT_TRUE(l.ok) << l.errore;
    EXPECT_EQ(l.bytes, bytes);
    EXPECT_FALSE(LeggiFileEsterno(t / "f", bytes.size() - 1).ok);
    test::WriteFileBytes(t / "vuoto", "");
    EXPECT_TRUE(LeggiFileEsterno(t / "vuoto", 0).ok);
}

}  // namespace
}  // namespace parvela
