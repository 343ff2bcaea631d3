// The whole-image check that runs before any download opens the port.
#include <filesystem>
#include <functional>

#include "Banco.h"
#include "Srec.h"
#include "device/BootH8.h"
#include "device/Download.h"
#include "device/ModTx.h"
#include "device/PaginePerRiga.h"
#include "device/VerificaImmagine.h"
#include "support/TempFolder.h"

using namespace parvela;
using namespace parvela::test;

namespace {

// A record with one data digit changed: the checksum no longer holds.
std::string Guasto(std::string r) {
    // Index 9 is the low digit of the first data byte only with a four-digit address: S, type, two
    // count digits, four address digits, then data. Byte(16, 1) starts with 01, which becomes 00
    // while the old checksum stays. Choosing between '0' and '1' guarantees a change whatever
    // digit was there.
    r[9] = r[9] == '0' ? '1' : '0';
    return r;
}

const std::string S0 = Srec('0', 0, {'h', 'i'});
const std::string S9 = Srec('9', 0, {});

// Lines are numbered from 1, which leaves 0 free for a sound image. motivo is a fragment to look
// for in the reported reason; an empty one would match any text.
struct Caso {
    const char* nome;
    std::vector<std::string> righe;
    std::size_t riga;  // 0 = sound
    const char* motivo = "";
    device::FormatoImmagine formato = device::FormatoImmagine::S20;
};

TEST(ImageCheck, GoodAndBadImages) {
    const std::string d1 = Srec('1', 0x1000, Byte(16, 1)), d2 = Srec('2', 0x012000, Byte(8, 2));
    const Caso casi[] = {
        {"plain image", {S0, d1, d2, S9}, 0},
        {"joined image: sections closed by their own termination", {S0, d1, S9, d2, Srec('8', 0, {})}, 0},
        {"lower-case digits, as the merger writes them", {"S1040010ab40", S9}, 0},
        {"empty lines after the end", {d1, S9, "", ""}, 0},
        {"record counts per section", {S0, d1, d1, Srec('5', 2, {}), S9, d2, Srec('5', 1, {}), S9}, 0},
        {"S3 data closed by S7", {Srec('3', 0x08004000, {1, 2}), Srec('7', 0x08004000, {})}, 0},
        {"Intel HEX for the ARM boot program", {":0400000001020304F2", ":00000001FF"}, 0, "",
         device::FormatoImmagine::S20ConIntelHex},

        {"one data byte flipped", {S0, Guasto(d1), S9}, 2, "checksum"},
        {"junk after the termination", {S0, d1, S9, "garbage"}, 4, "after the termination"},
        {"record after the termination, then junk", {d1, S9, d2, std::string(5000, 'x')}, 4, "not a record"},
        {"no termination (cut short)", {S0, d1, d2}, 3, "no termination"},
        {"count longer than the line", {"S1070010AB3F", S9}, 1, "count"},
        {"odd number of digits", {"S1040010AB3", S9}, 1, "hexadecimal"},
        {"not hexadecimal", {"S1040010AG3F", S9}, 1, "hexadecimal"},
        {"record type 4", {"S4030000FC", S9}, 1, "type"},
        {"trailing blank", {d1 + " ", S9}, 1, "hexadecimal"},
        {"empty line inside", {d1, "", S9}, 2, "empty line"},
        {"count shorter than the address", {"S2030000FC", S9}, 1, "address"},
        {"record count that disagrees", {d1, Srec('5', 2, {}), S9}, 2, "record count 2, but 1"},
        {"data in a termination record", {d1, Srec('9', 0, {1})}, 2, "termination"},
        {"Intel HEX where S-records are expected", {":0400000001020304F2", ":00000001FF"}, 1, "not a record"},
        {"Intel HEX with a bad checksum", {":0400000001020304F3", ":00000001FF"}, 1, "checksum",
         device::FormatoImmagine::S20ConIntelHex},
        {"empty file", {}, 1, "no records"},
        {"only empty lines", {"", ""}, 1, "no records"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const auto d = device::VerificaRigheImmagine(c.righe, c.formato);
        if (c.riga == 0) {
            // The message is built only when the expectation fails, that is when d holds a defect,
            // so d is not read while empty.
            EXPECT_FALSE(d) << d->riga << ": " << d->motivo;
            continue;
        }
        // ASSERT because the next lines read through d; a bad image that is accepted therefore
        // ends the test and skips the remaining rows.
        ASSERT_TRUE(d);
        EXPECT_EQ(d->riga, c.riga);
        EXPECT_NE(d->motivo.find(c.motivo), std::string::npos) << d->motivo;
    }
}

// Every download path against the simulated terminal: a bad image is refused before the port is
// opened, with a box that names the file and the line.
class Rifiuto : public Banco {
protected:
    // Runs anew for each TEST_F, after Banco's constructor, so term and opz can be filled here.
    // SoundImageStillGoesOut relies on this state as it stands.
    Rifiuto() {
        modello = cartella / "QO_670";
        std::filesystem::create_directories(modello);
        term.cartellaModello = modello.string();
        term.lineaModello = "Model=QO_670";
        opz.protoTx = 1;
        opz.cartellaProgramma = cartella.path().string();
        buona = {S0, Srec('1', 0x2000, Byte(32, 1)), S9};
        cattiva = {S0, Srec('1', 0x2000, Byte(32, 1)), Guasto(Srec('1', 0x2020, Byte(32, 2))), S9};
    }
    void Scrivi(const std::string& nome, const std::vector<std::string>& righe) {
        WriteFileBytes(modello / nome, Righe(righe));
    }
    bool PortaAperta() const {
        for (const auto& e : porta.eventi())
            if (e.tipo == platform::SerialLine::EventoLinea::Tipo::Apertura) return true;
        return false;
    }
    // One send refused before the port opens: the terminal and the model folder made afresh, `righe`
    // written as `file`, the send started. Nothing goes out, nothing counts as sent, the messages are
    // `attesi` and the refusal (`rifiuto`) names the file. Its text, for the caller's own checks.
    std::string InvioRifiutato(const std::function<void()>& prepara, const std::string& file,
                               const std::vector<std::string>& righe, const std::function<void()>& avvia,
                               const std::vector<int>& attesi, int rifiuto) {
        // Preparations set flags such as cpuArm or canOpen that would carry over to the next row.
        // A fresh object drops them, and with them the folder and model line, which have to be set
        // again.
        term = device::TerminaleTx{};
        term.cartellaModello = modello.string();
        term.lineaModello = "Model=QO_670";
        // Comes before prepara(), because a preparation may set flags in Trasmissione() for its
        // own send, as the home automation row does.
        device::AzzeraTrasmissione();
        // Leaves only what this row writes, so a file from an earlier row cannot decide the
        // result.
        for (const auto& f : std::filesystem::directory_iterator(modello)) std::filesystem::remove(f.path());
        prepara();
        Scrivi(file, righe);
        // Cleared after the setup and right before the start, so the checks see the port events
        // and messages of this send alone.
        porta.clearEventi();
        avvisi.messaggi.clear();
        avvia();
        EXPECT_FALSE(PortaAperta());
        EXPECT_TRUE(sim.ricevuto().empty());
        EXPECT_FALSE(device::Trasmissione().EsitoTrasmissione);
        EXPECT_EQ(avvisi.Numeri(), attesi);
        // With the wrong number of messages the index below could run past the end; EXPECT_EQ has
        // already reported the mismatch, so an empty text is enough.
        if (avvisi.messaggi.size() != attesi.size() || attesi.empty()) return {};
        // The refusal has to be the first or second entry of attesi: {9471, 104} picks index 0,
        // {141, 9471, 104} picks index 1.
        const std::string testo = avvisi.messaggi[attesi[0] == rifiuto ? 0 : 1].testo;
        EXPECT_NE(testo.find((modello / file).string()), std::string::npos) << testo;
        return testo;
    }
    TempFolder cartella;
    std::filesystem::path modello;
    std::vector<std::string> buona, cattiva;
};

using Refusal = Rifiuto;

TEST_F(Refusal, BadImageNeverOpensThePortOnAnyPath) {
    struct Invio {
        const char* nome;
        std::function<void()> prepara;  // terminal and files; the bad one is named below
        std::string file;
        std::function<void()> avvia;
        std::vector<int> avvisi;
    };
    const auto nulla = [] {};
    const auto app = [this] { device::Tx_Applicazione_SYS(Ctx(), 0); };
    const auto sistema = [this] { device::Tx_Applicazione_SYS(Ctx(), 1); };
    const auto boot = [this] { device::AggiornaBoot(Ctx()); };
    // Has to run as part of prepara: InvioRifiutato replaces term first, so a path set earlier
    // would be lost.
    const auto fileSistema = [this] { term.fileSistema = (modello / "os.s20").string(); };
    // avvisi lists the message numbers in the order they must appear: 141 or 306 may come before
    // the refusal, 104 after it. The two boot rows swap which of the two files is bad, so a sound
    // partner must not let the send begin.
    const Invio invii[] = {
        {"H8S application", nulla, "plc.s20", app, {9471, 104}},
        {"H8S operating system", fileSistema, "os.s20", sistema, {141, 9471, 104}},
        {"H8/36109 application", [this] { term.micro36109 = true; }, "plc.s20", app, {9471, 104}},
        {"home automation, program part",
         [this] {
             term.domotica = true;
             term.ladderInterpretato = "YES";
             // Both parts are requested and pages.s20 is sound, yet the bad user.s20 must hold
             // back the whole send, pages included.
             device::Trasmissione().InviaSezionePagine = device::Trasmissione().InviaSezioneProgramma = true;
             Scrivi("pages.s20", buona);
         },
         "user.s20", app, {9471, 104}},
        {"ARM remote application", [this] { term.cpuArm = "YES"; }, "plc.s20",
         [this] { device::Tx_Applicazione_SYS(Ctx(), 2); }, {9471}},
        {"CANopen application", [this] { term.canOpen = true; }, "plc.s20", app, {9471}},
        {"Fujitsu firmware",
         [&] {
             term.canOpen = true;
             fileSistema();
         },
         "os.s20", sistema, {141, 9471}},
        {"boot image", [this] { Scrivi(device::FileLoaderBoot, buona); }, "Boot_670.s20", boot, {306, 9471}},
        {"boot loader", [this] { Scrivi("Boot_670.s20", buona); }, device::FileLoaderBoot, boot, {306, 9471}},
        {"line-by-line pages", nulla, "pages.s20",
         [this] { EXPECT_FALSE(device::Invia_Progetto(Ctx(), (modello / "pages.s20").string(), 4)); }, {9471}},
    };
    for (const Invio& i : invii) {
        SCOPED_TRACE(i.nome);
        const std::string testo = InvioRifiutato(i.prepara, i.file, cattiva, i.avvia, i.avvisi, 9471);
        EXPECT_NE(testo.find(device::Testo(9472) + " 3: checksum"), std::string::npos) << testo;
    }
}

// The paths that erase the terminal before their first record: a sound image with no record they
// write is refused before the port opens, and nothing is reported done.
TEST_F(Refusal, ImageWithNothingToWriteNeverOpensThePort) {
    struct Invio {
        const char* nome;
        std::function<void()> prepara;
        std::string file;
        std::vector<std::string> righe;
        std::function<void()> avvia;
        std::vector<int> avvisi;
    };
    const auto sistema = [this] { device::Tx_Applicazione_SYS(Ctx(), 1); };
    const auto arm = [this] {
        term.cpuArm = "YES";
        term.fileSistema = (modello / "os.s20").string();
    };
    const auto fujitsu = [this] {
        term.canOpen = true;
        term.fileSistema = (modello / "os.s20").string();
    };
    // What leaves nothing to write differs by row: only S1 data, a record at 0x08003FF0 just below
    // 0x08004000, data that stands behind a first S7, S2 data with no marker, or no data records
    // at all. The expected number is 9140, not 9471, since the format itself is in order.
    const Invio invii[] = {
        {"Fujitsu firmware without S2 records", fujitsu, "os.s20", {S0, Srec('1', 0x2000, Byte(8, 1)), S9}, sistema,
         {141, 9140}},
        {"ARM system with records only in the boot area", arm, "os.s20",
         {Srec('3', 0x08003FF0, {1}), Srec('7', 0x08004000, {})}, sistema, {141, 9140}},
        {"ARM system with its records after the termination", arm, "os.s20",
         {Srec('7', 0x08004000, {}), Srec('3', 0x08004000, {1}), Srec('7', 0x08004000, {})}, sistema, {141, 9140}},
        {"H8/36109 application without a section marker", [this] { term.micro36109 = true; }, "plc.s20",
         {S0, Srec('2', 0x010100, Byte(8, 1)), S9}, [this] { device::Tx_Applicazione_SYS(Ctx(), 0); }, {9140, 104}},
        {"ARM boot program of header and termination only", [this] { term.cpuArm = "YES"; }, "Boot_670.s20", {S0, S9},
         [this] { device::AggiornaBoot(Ctx()); }, {306, 9140}},
    };
    for (const Invio& i : invii) {
        SCOPED_TRACE(i.nome);
        // The returned text is dropped: there is no bad line to look for, and the file name has
        // been checked inside.
        InvioRifiutato(i.prepara, i.file, i.righe, i.avvia, i.avvisi, 9140);
    }
}

// Counterpart to the refusals: same file name and call as the H8S application row, with buona in
// place of cattiva. It shows that the fixture can complete a send, so an unopened port in the
// other tests is not just a bench that cannot transmit.
TEST_F(Refusal, SoundImageStillGoesOut) {
    FermaOrologio();  // the simulator answers every block: no time-out may decide it
    sim.impostaDimBlocco(128);
    Scrivi("plc.s20", buona);
    device::Tx_Applicazione_SYS(Ctx(), 0);
    EXPECT_TRUE(device::Trasmissione().EsitoTrasmissione);
    EXPECT_EQ(avvisi.Numeri(), std::vector<int>{105});
}

}  // namespace
