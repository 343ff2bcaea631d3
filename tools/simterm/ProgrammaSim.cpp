/*
 * Runs a simulated terminal on a pseudo-terminal, driven by console lines and signals. SimMain has
 * LeggiOpzioni turn the arguments into one options object, with the image records and the model's
 * data already read, and a Sessione then refers to that object for its whole life. The Sessione
 * owns the simulator, builds a new one when the line is dropped and keeps a symlink on the current
 * pty. A single loop in SimMain waits for signals and commands, acts on them through the Sessione,
 * then has it print what the simulator received.
 */
#include "ProgrammaSim.h"

#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>
#include <fstream>
#include <memory>

#include <filesystem>

#include "catalogue/CaricamentoModello.h"
#include "catalogue/ConfigurazioneTerminale.h"
#include "catalogue/FileConfigurazione.h"
#include "common/FileEsterno.h"
#include "common/Testo.h"
#include "device/BlockImage.h"
#include "device/ComandiTerminale.h"
#include "device/Frame.h"
#include "device/Servizi.h"
#include "platform/FileRegolare.h"
#include "platform/ProgramFolder.h"
#include "platform/SerialLine.h"
#include "platform/SettingsStore.h"
#include "sim/SimTerminale.h"

namespace parvela::simterm {

namespace {

namespace fs = std::filesystem;

// Goes to the output stream for --help, and to the error stream after the message for a wrong
// command line.
constexpr const char* kUso =
    "usage: parvela-sim [--link PATH] [--model NAME [--home FOLDER]] [--family h8s|36109|fujitsu]\n"
    "                   [--version TEXT] [--image FILE.s20] [--baud N] [--arm] [--word ADDR=VALUE]...\n"
    "  --link PATH     keep PATH a symlink to the current pseudo-terminal; set [Porte] COM1=PATH in\n"
    "                  Parvela's settings ($XDG_CONFIG_HOME/Parvela/settings.ini, default ~/.config)\n"
    "  --model NAME    a terminal of the catalogue: its family, and the version text its own\n"
    "                  operating-system image holds as the reply to the version query\n"
    "  --home FOLDER   the program folder with Parvela.cfg and the model folders (default: as Parvela,\n"
    "                  PARVELA_HOME or the folder of this program)\n"
    "  --family        how downloads are received (default h8s, or the model's)\n"
    "  --version TEXT  the reply to the version query, as sent (\\xHH, \\r, \\n, \\\\ allowed); with\n"
    "                  --model, another text tries a terminal that runs another system\n"
    "  --image FILE    the page image sent for Read Pages (type \"send\" once the editor waits)\n"
    "  --baud N        pace the line at N baud, 10 bits a byte\n"
    "  --arm           memory words of an ARM terminal (a long's low word first)\n"
    "  --word A=V      a memory word at start (decimal, or hexadecimal with 0x)\n"
    "commands: drop (or SIGUSR1): the line goes away and a new one comes; send (or SIGUSR2): the image;\n"
    "          word A=V; status; times: the moments of the paced replies since the last look; quit\n";

// Reads an unsigned number, decimal or with 0x hexadecimal, and leaves v untouched when it fails.
// "0x" alone is too short for the prefix test, so it is read as decimal and stops at the x: false.
bool Numero(std::string t, uint32_t massimo, uint32_t& v) {
    int base = 10;
    if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) {
        t.erase(0, 2);
        base = 16;
    }
    uint64_t n = 0;
    const auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), n, base);
    // The whole text must be used up, so "12a" fails, as do a sign and a leading blank. The bound
    // is checked on the 64-bit value, before the cast could cut 4294967296 down to 0.
    if (ec != std::errc() || p != t.data() + t.size() || t.empty() || n > massimo) return false;
    v = static_cast<uint32_t>(n);
    return true;
}

// Adds one ADDR=VALUE pair to the map: "0x10=5" sets word 16 to 5. An address given again takes
// the later value, and a failure leaves the map as it was.
bool Parola(const std::string& t, std::map<uint16_t, uint16_t>& parole) {
    const auto uguale = t.find('=');
    uint32_t a = 0, v = 0;
    if (uguale == std::string::npos || !Numero(t.substr(0, uguale), 0xFFFF, a) || !Numero(t.substr(uguale + 1), 0xFFFF, v))
        return false;
    parole[static_cast<uint16_t>(a)] = static_cast<uint16_t>(v);
    return true;
}

// Appends the file's records to `record`, blank lines skipped. On failure some may already have
// been added; LeggiOpzioni then gives up its whole options object.
bool LeggiImmagine(const std::string& file, std::vector<std::string>& record, std::string& errore) {
    // The console says why in English, as its other messages: the platform's reader, the bound of the kind.
    const parvela::platform::LetturaFile l = parvela::platform::LeggiFileRegolare(
        file, parvela::comune::LimiteFileEsterno(parvela::comune::TipoFileEsterno::ImmagineS20));
    if (!l.ok) {
        errore = l.esiste ? l.errore
                          : "no file " + file + ": give the page image to send, such as the pages.s20 a compile writes"
                            " into Parvela's program folder";
        return false;
    }
    int n = 0;
    for (const std::string& riga : parvela::comune::DividiRighe(l.bytes)) {
        // Blank lines are counted too, so the number in a message is the line's place in the file.
        ++n;
        if (riga.empty()) continue;
        // Only the leading S and the length are looked at; digits and checksum go to the simulator
        // unchecked.
        if (riga[0] != 'S' || riga.size() > 520) {
            errore = file + ": line " + std::to_string(n) + " is not an S-record";
            return false;
        }
        record.push_back(riga);
        // Tested after the push: the millionth record is still accepted, the next one ends the
        // reading.
        if (record.size() > 1'000'000) {
            errore = file + ": too many records";
            return false;
        }
    }
    if (record.empty()) errore = file + ": no records";
    return !record.empty();
}

// A received frame as the console shows it: control bytes as <xx>.
std::string Leggibile(const std::string& s) {
    std::string r;
    static const char* h = "0123456789ABCDEF";
    // The unsigned type matters: byte 0x8A must index the digits with 8 and 10, giving <8A>, where
    // a negative char would index before the table.
    for (unsigned char c : s) {
        if (c >= 0x20 && c < 0x7F) r += static_cast<char>(c);
        else r += std::string("<") + h[c >> 4] + h[c & 15] + ">";
    }
    return r;
}

// A steady clock, so that setting the system's time cannot stretch or cut the waits in Segui. Only
// differences between two readings mean something.
int64_t OraMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// The last return stands for "h8s": LeggiOpzioni refuses other names, and DaModello writes just
// these three.
sim::SimTerminale::Famiglia Famiglia(const std::string& f) {
    if (f == "36109") return sim::SimTerminale::Famiglia::H8_36109;
    if (f == "fujitsu") return sim::SimTerminale::Famiglia::Fujitsu;
    return sim::SimTerminale::Famiglia::H8S;
}

// One simulator at a time; dropping the line replaces it, its memory and EEPROM carried over.
class Sessione {
public:
    // Keeps references only: the options and both streams must outlive the session. No simulator
    // exists until Avvia, and the other calls use it without a check, so Avvia comes first.
    Sessione(const OpzioniSim& o, std::ostream& out, std::ostream& err) : o_(o), out_(out), err_(err) {}
    // The body runs before the members are destroyed, so TogliLink can still ask the simulator for
    // its path.
    ~Sessione() { TogliLink(); }

    bool Avvia() { return Crea(o_.parole, {}); }

    // Copies memory and EEPROM out first, since the reset destroys the simulator that holds them,
    // then hands both to Crea. False means that there is no new simulator or no link to it, and
    // SimMain ends with code 1.
    bool Scollega() {
        std::map<uint16_t, uint16_t> parole;
        // The counter is wider than an address: a 16-bit one would wrap from 0xFFFF to 0 and the
        // loop would never end. Words at zero are not carried, which keeps the map small.
        for (uint32_t a = 0; a <= 0xFFFF; ++a)
            if (const uint16_t v = sim_->parola(static_cast<uint16_t>(a)); v != 0) parole[static_cast<uint16_t>(a)] = v;
        const std::vector<uint8_t> eeprom = sim_->eeprom();
        sim_.reset();  // both ends of the pty go: the editor's port sees the device vanish
        out_ << "line dropped" << std::endl;
        return Crea(parole, eeprom);
    }

    // Starts the sending and returns; Segui notices the end and puts the simulator back in its
    // terminal mode.
    void Invia() {
        if (o_.record.empty()) {
            out_ << "no image: start with --image FILE.s20" << std::endl;
            return;
        }
        sim_->impostaModo(sim::SimTerminale::Modo::Mittente);
        sim_->inviaRecord(o_.record, {});
        invioFinito_ = -1;
        out_ << "sending " << o_.record.size() << " records" << std::endl;
    }

    void ImpostaParola(uint16_t a, uint16_t v) { sim_->impostaParola(a, v); }

    void Stato() {
        out_ << "frames " << frameVisti_ << ", memory requests " << sim_->richiesteMemoria() << ", blocks "
             << sim_->blocchi() << (sim_->fineRicevuta() ? ", end marker received" : "");
        const sim::SimTerminale::Puntualita p = sim_->puntualita();
        // The test on p.risposte also guards the division for the average.
        if (o_.baud > 0 && p.risposte > 0)
            out_ << ", replies " << p.risposte << " late by " << p.ritardoTotUs / p.risposte << " us on average, "
                 << p.ritardoMaxUs << " us at most";
        out_ << std::endl;
    }

    // Where the time of the paced exchanges since the last look went, one reply a line.
    void Momenti() {
        const std::vector<sim::SimTerminale::Momenti> v = sim_->momenti();
        out_ << "times of " << v.size() << " replies (us): read, read less its wait for a processor, counted on the"
             << " line from, due, written, write returned" << std::endl;
        // Plain line ends here and one flush after the loop, as the list can be long.
        for (const auto& m : v)
            out_ << "time " << m.lettoUs << ' ' << m.svegliaUs << ' ' << m.inizioUs << ' ' << m.dovutoUs << ' '
                 << m.scrittoUs << ' ' << m.inviatoUs << '\n';
        out_ << std::flush;
    }

    // What came since the last look, for the console.
    void Segui() {
        for (const std::string& f : sim_->frameDa(frameVisti_)) {
            // The debugger's reads and writes would flood the console: they are only counted.
            const bool memoria = f.size() >= 3 && (f[2] == 'd' || f[2] == 'D') && (f[0] == '0');
            // The size test in `memoria` comes first because the third character is read. A frame
            // starting "01d" is thus only counted, while a two-character one is printed.
            if (!memoria) out_ << "frame " << Leggibile(f) << std::endl;
        }
        const int b = sim_->blocchi();
        // At most one line each half second, and only when the count has changed. If it goes from
        // 3 to 40 within 200 ms of the last line, the next one says 40 and the steps between are
        // never shown.
        if (b != blocchi_ && OraMs() - ultimoBlocchi_ >= 500) {
            blocchi_ = b;
            ultimoBlocchi_ = OraMs();
            out_ << "blocks received " << b << std::endl;
        }
        // Said once for each simulator: fine_ stays set until Crea clears it.
        if (sim_->fineRicevuta() && !fine_) {
            fine_ = true;
            out_ << "download ended: " << sim_->blocchi() << " blocks" << std::endl;
        }
        // Works over several calls, without blocking: the first that finds all records gone notes
        // the time, and later ones wait until more than 1500 ms have passed. Noted at 10000, the
        // mode changes at the first call from 11501 on.
        if (invioFinito_ != 0 && sim_->recordInviati() >= static_cast<int>(o_.record.size())) {
            // The last record's acknowledgement comes after it: back to answering frames a moment later.
            if (invioFinito_ < 0) invioFinito_ = OraMs();
            else if (OraMs() - invioFinito_ > 1500) {
                sim_->impostaModo(sim::SimTerminale::Modo::Terminale);
                invioFinito_ = 0;
                out_ << "image sent" << std::endl;
            }
        }
    }

private:
    // Builds a simulator and gives it the options and the state passed in. The counters and marks
    // restart because they describe the simulator just replaced; an image that was going out is
    // forgotten with it, as invioFinito_ returns to 0.
    bool Crea(const std::map<uint16_t, uint16_t>& parole, const std::vector<uint8_t>& eeprom) {
        try {
            // The constructor can throw; the message goes to the console and the caller sees
            // false, with sim_ left as it was.
            sim_ = std::make_unique<sim::SimTerminale>(sim::SimTerminale::Modo::Terminale, Famiglia(o_.famiglia));
        } catch (const std::exception& e) {
            err_ << "parvela-sim: " << e.what() << std::endl;
            return false;
        }
        sim::SimTerminale::Guasti g;
        g.versione = o_.versione;
        g.baudRitmo = o_.baud;
        sim_->impostaGuasti(g);
        sim_->impostaDimBlocco(o_.dimBlocco);
        sim_->abilitaMemoria(o_.arm);
        for (const auto& [a, v] : parole) sim_->impostaParola(a, v);
        // Empty at the first start, when there is nothing to carry over: the simulator keeps the
        // EEPROM it was built with.
        if (!eeprom.empty()) sim_->impostaEEprom(eeprom);
        frameVisti_ = 0;
        blocchi_ = 0;
        fine_ = false;
        invioFinito_ = 0;
        out_ << "pty " << sim_->percorso() << std::endl;
        // Published last, so that an editor which opens the link finds the memory words and the
        // EEPROM already in place.
        return PubblicaLink();
    }

    // Points the stable path at the current pty, and is called again for each new simulator. With
    // no --link there is nothing to do, which counts as success.
    bool PubblicaLink() {
        if (o_.link.empty()) return true;
        struct stat st {};
        // lstat looks at the link itself; stat would follow it to the pty and report a device, so
        // our own link would be refused. A path that does not exist yet passes.
        if (::lstat(o_.link.c_str(), &st) == 0 && !S_ISLNK(st.st_mode)) {
            err_ << "parvela-sim: " << o_.link << " exists and is not a symlink: left alone" << std::endl;
            return false;
        }
        // A new link beside the old one, renamed over it: the path never names nothing.
        const std::string tmp = o_.link + ".tmp" + std::to_string(::getpid());
        ::unlink(tmp.c_str());
        // The temporary name carries the process id, so two simulators given the same path do not
        // disturb each other's. It lies in the same folder, as a rename works only within one file
        // system.
        if (::symlink(sim_->percorso().c_str(), tmp.c_str()) != 0 || ::rename(tmp.c_str(), o_.link.c_str()) != 0) {
            err_ << "parvela-sim: cannot link " << o_.link << ": " << std::strerror(errno) << std::endl;
            ::unlink(tmp.c_str());
            return false;
        }
        out_ << "link " << o_.link << " -> " << sim_->percorso() << std::endl;
        return true;
    }

    void TogliLink() {
        if (o_.link.empty() || !sim_) return;
        char b[4096];
        // readlink writes no terminating zero, hence the string built from the length. It fails on
        // a regular file, so one that PubblicaLink refused to replace is not deleted here either.
        const ssize_t n = ::readlink(o_.link.c_str(), b, sizeof b - 1);
        // Only our own link goes: another simulator may have taken the path since.
        if (n > 0 && std::string(b, static_cast<std::size_t>(n)) == sim_->percorso()) ::unlink(o_.link.c_str());
    }

    // The caller's object, not a copy: SimMain declares it before the session.
    const OpzioniSim& o_;
    std::ostream& out_;
    std::ostream& err_;
    // Empty before Avvia and after a failed rebuild, which is why TogliLink tests it.
    std::unique_ptr<sim::SimTerminale> sim_;
    std::size_t frameVisti_ = 0;
    int blocchi_ = 0;
    // When the last count was printed, in OraMs time.
    int64_t ultimoBlocchi_ = 0;
    bool fine_ = false;
    int64_t invioFinito_ = 0;  // 0: no image going out; -1: records still going; else when the last went
};

// The model's family and the reply its terminal gives the version query: the version text of the
// model's operating-system image, as the editor reads it, framed for the terminals that frame it.
bool DaModello(OpzioniSim& o, bool famigliaData, bool versioneData, std::string& errore) {
    // Must come before ProgramFolder is asked; without --home the folder is whatever that finds by
    // itself.
    if (!o.cartella.empty()) platform::SetProgramFolder(o.cartella);
    const fs::path cartella = platform::ProgramFolder();
    std::error_code ec;
    // With the error code the test does not throw: a folder that cannot be read is reported like a
    // missing catalogue.
    if (!fs::is_regular_file(cartella / "Parvela.cfg", ec)) {
        errore = "no terminal catalogue " + (cartella / "Parvela.cfg").string() + " (give the program folder with --home)";
        return false;
    }
    bool valido = false;
    std::string nome;
    // Case does not matter, and from here on the catalogue's spelling replaces the one typed, in
    // the Model= line as in the messages.
    for (const std::string& n : catalogo::LeggiTerminaliDisponibiliFileConfigurazione(&valido))
        if (comune::Maiuscolo(n) == comune::Maiuscolo(o.modello)) nome = n;
    if (nome.empty()) {
        errore = "no model " + o.modello + " in " + (cartella / "Parvela.cfg").string();
        return false;
    }
    const std::string linea = "Model=" + nome;
    catalogo::LeggiConfigurazioneTerminale(catalogo::Terminale(), linea);
    // The catalogue's terminal is one shared object: it must be filled and given its model line
    // before TerminaleDa derives the device's view from it.
    catalogo::Terminale().ConfigurazioneTerminale.LineaModello = linea;
    const device::TerminaleTx t = device::TerminaleDa(catalogo::Terminale());
    std::string testo;
    try {
        // A failure here is not fatal: the text stays empty, the reason goes into senzaVersione
        // and the simulator starts all the same.
        testo = device::FindVersion(t);
    } catch (const platform::ErroreSeriale&) {
    }
    o.modello = nome;
    o.versioneModello = testo;
    // Still that terminal: its downloads and its pages. Only the version query has no reply of its
    // own to give (a terminal without a PLC is never asked it).
    if (testo.empty())
        o.senzaVersione = "no version text in the operating-system image of " + nome + " (" +
                          (t.fileSistema.empty() ? "the model names none" : t.fileSistema) +
                          "); the model folders are there once Parvela has started in " + cartella.string();
    // The editor drops the first byte and the last three of these replies: STX, checksum, ETX.
    const bool cornice = t.domotica || t.canOpen || t.micro36109;
    // A text given with --version is sent exactly as typed, with no frame added. Otherwise "V1"
    // goes out as STX, V1, checksum, ETX where the terminal frames it, and as plain V1 elsewhere.
    if (!versioneData && !testo.empty())
        o.versione = cornice ? device::STX + testo + device::CalcolaCheck(testo) + device::ETX : testo;
    // The order decides: an ARM or CANopen terminal is "fujitsu" even if micro36109 is set too. A
    // family given on the command line wins over all of this.
    if (!famigliaData) o.famiglia = t.Arm() || t.canOpen ? "fujitsu" : t.micro36109 ? "36109" : "h8s";
    // The model can turn the ARM word order on but never off, so --arm holds with any model.
    o.arm = o.arm || t.Arm();
    // The model's terminal takes the blocks the editor sends it: 128 bytes for the models listed so.
    o.dimBlocco = device::DimensioneBlocco(linea);
    return true;
}

}  // namespace

// `out` is emptied first, and after a failure it holds what was decoded up to the broken escape. A
// lone backslash at the end is broken too.
bool DecodificaEscape(const std::string& t, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] != '\\') {
            out += t[i];
            continue;
        }
        if (++i >= t.size()) return false;
        switch (t[i]) {
        case 'r': out += '\r'; break;
        case 'n': out += '\n'; break;
        case '\\': out += '\\'; break;
        case 'x': {
            uint32_t v = 0;
            // Exactly two hexadecimal digits are needed. In \x02 the index is on the x, at 1 of 4
            // characters, so i + 2 = 3 is still inside; "02" gets the 0x that makes Numero read
            // base 16, and the index then moves past both digits.
            if (i + 2 >= t.size() || !Numero("0x" + t.substr(i + 1, 2), 0xFF, v)) return false;
            out += static_cast<char>(v);
            i += 2;
            break;
        }
        default: return false;
        }
    }
    return true;
}

// Options may come in any order: the loop only collects them, and what depends on several is done
// after it. A repeated option takes its last value, while each --word adds to the map. --help does
// not end the parsing, so a mistake elsewhere is still reported instead of the usage.
std::optional<OpzioniSim> LeggiOpzioni(const std::vector<std::string>& args, std::string& errore) {
    OpzioniSim o;
    // Record that the option was given, which the values cannot tell: "h8s" is also the default
    // family, and a version may be given empty.
    bool famigliaData = false, versioneData = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            o.aiuto = true;
            continue;
        }
        if (a == "--arm") {
            o.arm = true;
            continue;
        }
        if (a != "--link" && a != "--family" && a != "--version" && a != "--image" && a != "--baud" && a != "--word" &&
            a != "--model" && a != "--home") {
            errore = "unknown option " + a;
            return std::nullopt;
        }
        if (i + 1 >= args.size()) {
            errore = a + " needs a value";
            return std::nullopt;
        }
        // Moves the index onto the value, so the loop's own step goes to the next option.
        const std::string& v = args[++i];
        uint32_t n = 0;
        if (a == "--link") {
            o.link = v;
        } else if (a == "--model") {
            o.modello = v;
        } else if (a == "--home") {
            o.cartella = v;
        } else if (a == "--family") {
            famigliaData = true;
            if (v != "h8s" && v != "36109" && v != "fujitsu") {
                errore = "unknown family " + v;
                return std::nullopt;
            }
            o.famiglia = v;
        } else if (a == "--version") {
            versioneData = true;
            if (!DecodificaEscape(v, o.versione)) {
                errore = "broken escape in --version " + v;
                return std::nullopt;
            }
        } else if (a == "--image") {
            o.immagine = v;
        } else if (a == "--baud") {
            // Accepts 50 to 4000000. Zero is refused because in the options it means a line
            // without pacing.
            if (!Numero(v, 4'000'000, n) || n < 50) {
                errore = "bad baud rate " + v;
                return std::nullopt;
            }
            o.baud = static_cast<int>(n);
        } else if (a == "--word") {
            if (!Parola(v, o.parole)) {
                errore = "bad word " + v + " (ADDR=VALUE, each at most 0xFFFF)";
                return std::nullopt;
            }
        }
    }
    if (!o.immagine.empty() && !LeggiImmagine(o.immagine, o.record, errore)) return std::nullopt;
    if (!o.cartella.empty() && o.modello.empty()) {
        errore = "--home goes with --model";
        return std::nullopt;
    }
    // Comes last, when it is known whether family and version were given: the model fills in just
    // those that were not.
    if (!o.modello.empty() && !DaModello(o, famigliaData, versioneData, errore)) return std::nullopt;
    return o;
}

// Owns the signal mask while it runs and restores it before returning, except on the two early
// returns, which come before it is changed.
int SimMain(const std::vector<std::string>& args, int comandi, std::ostream& out, std::ostream& err) {
    std::string errore;
    const std::optional<OpzioniSim> o = LeggiOpzioni(args, errore);
    if (!o) {
        err << "parvela-sim: " << errore << "\n" << kUso;
        return 2;
    }
    if (o->aiuto) {
        out << kUso;
        return 0;
    }
    // The signals come through a descriptor; blocked before the simulator's thread starts, so that
    // it inherits the mask and never takes one itself.
    sigset_t segnali;
    sigemptyset(&segnali);
    for (int s : {SIGUSR1, SIGUSR2, SIGINT, SIGTERM, SIGHUP}) sigaddset(&segnali, s);
    sigset_t prima;
    ::pthread_sigmask(SIG_BLOCK, &segnali, &prima);
    // Not blocking, so that the loop below can read until nothing is left without hanging on the
    // last read.
    const int sfd = ::signalfd(-1, &segnali, SFD_CLOEXEC | SFD_NONBLOCK);
    int esito = 0;
    {
        // The session lives in its own block: link and simulator are gone before the mask is
        // restored. A second SIGTERM during that cleanup stays pending instead of ending the
        // process with the link still there.
        Sessione s(*o, out, err);
        if (sfd < 0 || !s.Avvia()) {
            esito = 1;
        } else {
            if (!o->link.empty())
                out << "set [Porte] COM1=" << o->link << " in " << platform::SettingsFile().string() << std::endl;
            if (!o->modello.empty() && !o->senzaVersione.empty())
                out << "model " << o->modello << " (" << o->famiglia << "): " << o->senzaVersione
                    << "; the version query gets " << Leggibile(o->versione) << std::endl;
            else if (!o->modello.empty())
                out << "model " << o->modello << " (" << o->famiglia << "): the version text it expects is \""
                    << o->versioneModello << "\"; the version query gets " << Leggibile(o->versione) << std::endl;
            std::string righe;
            bool fine = false;
            while (!fine) {
                // The 100 ms limit on the wait lets Segui run about ten times a second even when
                // no signal or command comes. Without a console only the first entry is passed,
                // and the second keeps its zero revents.
                pollfd p[2] = {{sfd, POLLIN, 0}, {comandi, POLLIN, 0}};
                ::poll(p, comandi >= 0 ? 2 : 1, 100);
                signalfd_siginfo si{};
                // Takes the pending signals one by one. Equal signals that arrive before a read
                // merge, so two quick SIGUSR1 may drop the line once. SIGINT, SIGTERM and SIGHUP
                // end the run with code 0.
                while (::read(sfd, &si, sizeof si) == static_cast<ssize_t>(sizeof si)) {
                    if (si.ssi_signo == SIGUSR1) {
                        if (!s.Scollega()) fine = true, esito = 1;
                    } else if (si.ssi_signo == SIGUSR2) {
                        s.Invia();
                    } else {
                        fine = true;
                    }
                }
                // A hang-up or an error is read as well: the read then returns 0 or fails, and
                // that is what retires the console.
                if (comandi >= 0 && (p[1].revents & (POLLIN | POLLHUP | POLLERR))) {
                    char b[512];
                    const ssize_t n = ::read(comandi, b, sizeof b);
                    if (n <= 0) comandi = -1;  // no console: signals still drive it
                    else righe.append(b, static_cast<std::size_t>(n));
                    // Bounds what input without a line end can pile up.
                    if (righe.size() > 4096) righe.clear();
                }
                // One read may bring several commands or part of one: whole lines are carried out
                // in order, and the rest waits in `righe` for the next read. After "quit" the
                // remaining lines are not run.
                for (std::size_t nl; !fine && (nl = righe.find('\n')) != std::string::npos;) {
                    std::string c = righe.substr(0, nl);
                    righe.erase(0, nl + 1);
                    while (!c.empty() && (c.back() == '\r' || c.back() == ' ')) c.pop_back();
                    // Made anew for each command, so after a successful Parola it holds one pair
                    // and begin() is that pair.
                    std::map<uint16_t, uint16_t> w;
                    if (c.empty()) continue;
                    if (c == "quit" || c == "exit") fine = true;
                    else if (c == "drop") {
                        if (!s.Scollega()) fine = true, esito = 1;
                    } else if (c == "send") s.Invia();
                    else if (c == "status") s.Stato();
                    else if (c == "times") s.Momenti();
                    else if (c.rfind("word ", 0) == 0) {
                        // Trailing blanks are already gone, so "word" with nothing after it does
                        // not match the prefix and is answered as an unknown command.
                        if (Parola(c.substr(5), w)) s.ImpostaParola(w.begin()->first, w.begin()->second);
                        else out << "bad word " << c.substr(5) << " (ADDR=VALUE, each at most 0xFFFF)" << std::endl;
                    } else {
                        out << "unknown command \"" << c << "\"; commands: drop, send, word ADDR=VALUE, status, times, quit"
                            << std::endl;
                    }
                }
                // Skipped once the run is ending, as a failed drop may have left no simulator to
                // ask.
                if (!fine) s.Segui();
            }
        }
    }
    if (sfd >= 0) ::close(sfd);
    ::pthread_sigmask(SIG_SETMASK, &prima, nullptr);
    return esito;
}

}  // namespace parvela::simterm
