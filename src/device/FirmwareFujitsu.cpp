/*
 * Replaces the terminal's flash over the serial line in one fixed sequence. It resets the CPU
 * through RTS and DTR, synchronises with "V" and "F" at 9600 baud, uploads the RAM loader, then
 * goes to 115200 baud to have that loader erase the flash and take the image record by record.
 * AggiornaFirmwareFujitsu drives the steps; the helpers report failure by returning false or by
 * throwing ErroreSeriale, and both ways end in its `fallisci`. The state shared through
 * Trasmissione() holds the normal port settings, the outcome and, in Cancellato, how far an erased
 * flash has been rewritten.
 */
#include "device/FirmwareFujitsu.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <filesystem>

#include "common/OffsetLingua.h"
#include "common/RagioneFile.h"
#include "common/Testo.h"
#include "device/BlockImage.h"
#include "device/DownloadArm.h"
#include "device/Frame.h"
#include "device/ModTx.h"
#include "device/PortaTerminale.h"
#include "device/Tempo.h"
#include "platform/ProgramFolder.h"
#include "platform/SerialLine.h"

namespace parvela::device {

namespace {

void ScriviByte(platform::SerialLine& p, const std::string& byte) {
    for (char b : byte) p.write(std::string(1, b));
}

// The lengths are given because the frames hold zero bytes: built from the literal alone, this
// string would stop at the first zero and keep 4 of its 9 bytes. A changed frame needs its count
// changed too.
const std::string Frame1("\x01\x03\xF4\xBF\x00\x00\x01\x00\xFF", 9);
const std::string Frame2("\x01\x02\xF4\xBF\x00\x00\x04\x00", 8);
const std::string Frame3("\x01\x03\x00\x00\x03\x00\x00\x2B", 8);
const std::string Frame4("\x01\x03\x80\x06\x00\x00\x01\x00\x00", 9);
const std::string Frame5("\x01\x03\x81\x06\x00\x00\x01\x00\xFF", 9);
const std::string Frame6("\x01\x03\xFE\xFF\x02\x00\x02\x00\x00\xD0", 10);
const std::string Frame7("\x01\x04\x00\x00\x03\x00", 6);

// False after the port's box.
bool ResetCpuFujitsu(const ContestoTx& c) {
    platform::SerialLine& p = c.porta;
    c.vista.Barra(0, 100, 0);
    if (p.isOpen()) p.close();
    p.setSettings("9600,n,8,1");
    c.vista.Porta("COM " + std::to_string(c.opzioni.com) + "  9600,N,8,1");
    p.setPortNumber(c.opzioni.com);
    if (!ApriConAvviso(p)) return false;
    p.setRts(true);
    p.setDtr(false);
    // RTS is held for 100 ms instead of 500 only when both hold: versHov58 is 2 and the model
    // line, whatever its case, is MODEL=HOV_58.
    const bool hov58 = c.opzioni.versHov58 == 2 && comune::Maiuscolo(c.terminale.lineaModello) == "MODEL=HOV_58";
    Tempo::Attendi(hov58 ? 100 : 500);
    p.setRts(false);
    // The three cases differ in when DTR rises after RTS drops: 2 waits 300 ms first, whatever the
    // model line; 1 raises it at once and then waits 100 ms; any other value raises it with no
    // wait.
    if (c.opzioni.versHov58 == 2) {
        Tempo::Attendi(300);
        p.setDtr(true);
    } else if (c.opzioni.versHov58 == 1) {
        p.setDtr(true);
        Tempo::Attendi(100);
    } else {
        p.setDtr(true);
    }
    return true;
}

// Nothing answered in the ten attempts is told as SenzaRisposta.
bool SincronizzaFujitsu(const ContestoTx& c) {
    try {
        // `udito` becomes true once anything but silence or echoes of our own "V" has come in, so
        // noise without an "F" still counts as a sign of life.
        bool udito = false;
        for (int t = 1; t <= 10; ++t) {
            c.porta.write("V");
            c.vista.Stato(Testo(275) + " " + std::to_string(t) + " sec.");
            const int64_t scadenza = Tempo::AdessoMs() + 1000;
            // A reply without "F" does not end the attempt: listening goes on until its second is
            // over, or until the port closes.
            do {
                const std::string r = RiceviRisposta(c.porta, 1000, "F");
                if (r.find('F') != std::string::npos) return true;
                udito |= !NienteRisposto(r, "V");
            } while (Tempo::AdessoMs() < scadenza && c.porta.isOpen());
            Tempo::Attendi(110);
        }
        Trasmissione().SenzaRisposta = !udito && c.porta.isOpen();
    } catch (const platform::ErroreSeriale& e) {
        c.porta.close();
        AvvisoLineaPersa(c.porta, e);
    }
    return false;
}

bool AttendiRispostaLoader(const ContestoTx& c, const std::string& atteso) {
    if (RiceviRisposta(c.porta, 2000, atteso).find(atteso) != std::string::npos) return true;
    Messaggio(792, 203, 16);
    return false;
}

// The same test picks the records to count and the records to send, so `totale` and `fatti` speak
// of the same lines. A line shorter than two characters is simply not a record.
bool RecordS2(const std::string& r) { return comune::Maiuscolo(r.substr(0, 2)) == "S2"; }

// Sends one S2 record at a time and waits up to a second for its ACK before the next. Other lines
// move the progress display and nothing else. A refusal gives false after its message, while a
// missing file or a malformed record throws.
bool InviaRecordS2(const ContestoTx& c) {
    VistaTrasferimento& v = c.vista;
    std::vector<std::string> righe;
    // The flash is erased by now: a file gone since its check is a failure, never an update of nothing.
    if (!LeggiRighe(Trasmissione().FileDaTrasmettere, righe))
        throw platform::ErroreSeriale(53, comune::RagioneFile(Trasmissione().FileDaTrasmettere, ENOENT));
    StatoTrasmissione::InParte& cancellato = Trasmissione().Cancellato;
    cancellato.totale = static_cast<uint64_t>(std::count_if(righe.begin(), righe.end(), RecordS2));
    const int n = static_cast<int>(righe.size());
    v.Info(3, std::to_string(n));
    v.Info(4, "0");
    v.Barra(0, n, 0);
    v.Percentuale("0%");
    // `prima`: the refusal may be the record before's, which was counted on an acknowledgement not its own.
    auto rifiutato = [&cancellato](bool prima) {
        if (prima && cancellato.fatti) --cancellato.fatti;
        Messaggio(108, 203, 16, " " + Testo(110) + " [Err.4]");
        return false;
    };
    // No mark ties an acknowledgement to its record: a second one of the record before can be taken
    // for this one's, its refusal coming after. From the first record's answer on, a refusal met
    // answered one of the records, the last one's included.
    bool inviato = false;
    for (int j = 1; j <= n; ++j) {
        const std::string& r = righe[static_cast<std::size_t>(j - 1)];
        v.Barra(0, n, j);
        v.Percentuale(std::to_string(j * 100 / n) + "%");
        v.Info(4, std::to_string(j));
        if (RecordS2(r)) {
            if (inviato && !NessunRifiutoInAttesa(c.porta)) return rifiutato(true);
            inviato = true;
            c.porta.write(BinaryS2Record(r));
            const std::string risposta = RiceviRisposta(c.porta, 1000, std::string(1, ACK));
            const bool ack = risposta.find(ACK) != std::string::npos;
            // A missing ACK leaves the count alone, while an ACK with a NAK in the same reply
            // takes one off. With 4 records counted, ACK plus NAK on the fifth leaves 3, since the
            // fourth is the one in doubt.
            if (!ack || risposta.find(NAK) != std::string::npos) return rifiutato(ack);
            ++cancellato.fatti;
        }
        Tempo::Pompa();
    }
    v.Barra(0, n, n);
    v.Percentuale("100%");
    // Gives a late refusal of the last record time to arrive. Without this pause the check below
    // could run too early and report success.
    Tempo::Attendi(1250);
    if (inviato && !NessunRifiutoInAttesa(c.porta)) return rifiutato(true);
    return true;
}

}  // namespace

bool ScriveRecordS2(const std::vector<std::string>& righe) {
    return std::any_of(righe.begin(), righe.end(), RecordS2);
}

// Keeps "S2" as text and turns the count and the pairs it covers into bytes: "S204100000EB"
// becomes 7 bytes, the two letters, 04, 10 00 00 and EB. A count below 4 could not hold the three
// address bytes and the checksum, so it throws, as does a pair that is not hex. Characters past
// the counted pairs are ignored.
std::string BinaryS2Record(const std::string& r) {
    uint32_t n = 0;
    if (!Esadecimale(r, 2, 2, n) || n < 4) throw platform::ErroreSeriale(13, comune::TestoLinguaCon(kRecordNonValido, r));
    std::string out = "S2";
    out += static_cast<char>(n);
    for (uint32_t k = 0; k < n; ++k) {
        uint32_t b = 0;
        if (!Esadecimale(r, 4 + 2 * k, 2, b)) throw platform::ErroreSeriale(13, comune::TestoLinguaCon(kRecordNonValido, r));
        out += static_cast<char>(b);
    }
    return out;
}

void AggiornaFirmwareFujitsu(const ContestoTx& c) {
    VistaTrasferimento& v = c.vista;
    platform::SerialLine& p = c.porta;
    StatoTrasmissione& st = Trasmissione();
    // Shared ending of success and failure: it puts back the normal port settings, which the reset
    // and the loader dialogue replaced, and empties the progress display.
    auto fine = [&] {
        p.setSettings(st.ImpostazioniPortaTx.Testo());
        v.Porta(TestoPorta(c.opzioni.com, st.ImpostazioniPortaTx));
        v.Barra(0, 100, 0);
        v.Percentuale("0%");
        v.Stato("");
        v.Info(3, "");
        v.Info(4, "");
    };
    auto fallisci = [&](int id, const std::string& aggiunta = {}) {
        ChiudiCollegamento(c);
        // The message must come before Cancellato is cleared, because TestoCancellatoInParte()
        // adds what is known of a flash left partly written.
        Messaggio(id, 203, 48, aggiunta + TestoCancellatoInParte());
        AggiornaInfoTrasmissione(c);
        st.EsitoTrasmissione = false;
        st.Cancellato = {};
        fine();
    };
    // Cleared at the start too, so that a failure before the erase does not report the remains of
    // an earlier run.
    st.Cancellato = {};
    if (p.isOpen()) p.close();
    // The RAM loader ships as data in the model folder; without it the update cannot start.
    const std::filesystem::path f = platform::FindIgnoringCase(c.terminale.cartellaModello, FileLoaderRam);
    std::vector<std::string> righe;
    std::string loader;
    if (!c.terminale.cartellaModello.empty() && LeggiRighe(f.string(), righe))
        for (const std::string& r : righe) loader += r;
    // The lines are joined first, so a hex pair may straddle two of them. The update needs 2 x
    // 11008 = 22016 digits; longer text is cut at that point, and a file that could not be read
    // leaves `loader` empty and fails here as well.
    if (loader.size() < 2 * ByteLoaderRam) return fallisci(115, " " + f.string());
    // Checked before the reset, while nothing has yet been sent to the terminal.
    if (!VerificaFileDaInviare(c)) return fallisci(115, " Er11: " + st.FileDaTrasmettere);
    // The message of the step under way: a line lost in it fails that step.
    int passo = 104;
    try {
        v.Stato("Reset CPU...");
        if (!ResetCpuFujitsu(c)) return fallisci(104);
        v.Stato(Testo(275));
        if (!SincronizzaFujitsu(c)) return fallisci(101, ConsiglioSenzaRisposta(c));
        v.Stato(Testo(259));
        passo = 103;
        // From here to the change of speed no reply is read: the frames and the loader go out with
        // fixed pauses, and a failed upload shows up only when the dialogue below gets no answer.
        ScriviByte(p, Frame1);
        Tempo::Attendi(110);
        ScriviByte(p, Frame2);
        Tempo::Attendi(110);
        v.Stato(Testo(274));
        v.Info(3, std::to_string(ByteLoaderRam));
        v.Info(4, "");
        ScriviByte(p, Frame3);
        Tempo::Attendi(110);
        // Byte by byte, each shown as it goes: the upload takes a dozen seconds of line time.
        for (std::size_t i = 0; i < ByteLoaderRam; ++i) {
            uint32_t b = 0;
            // A bad digit is found only when the upload reaches it, but still before the erase
            // command.
            if (!Esadecimale(loader, 2 * i, 2, b)) return fallisci(103);
            v.Barra(0, static_cast<int>(ByteLoaderRam), static_cast<int>(i));
            v.Info(4, std::to_string(i));
            v.Percentuale(std::to_string(static_cast<long>(std::nearbyint(double(i) * 100 / ByteLoaderRam))) + "%");
            Tempo::Pompa();
            p.write(std::string(1, static_cast<char>(b)));
        }
        v.Barra(0, static_cast<int>(ByteLoaderRam), static_cast<int>(ByteLoaderRam));
        v.Percentuale("100%");
        Tempo::Attendi(110);
        v.Info(4, std::to_string(ByteLoaderRam));
        ScriviByte(p, Frame4);
        Tempo::Attendi(110);
        ScriviByte(p, Frame5);
        Tempo::Attendi(110);
        ScriviByte(p, Frame6);
        ScriviByte(p, Frame7);
        Tempo::Attendi(110);
        // A copy, so that ImpostazioniPortaTx keeps the speed `fine` restores. Parity and the
        // other settings come from there too, not from the reset's "9600,n,8,1". The pause just
        // before lets the last frame leave at the old speed.
        ParametriPorta veloce = st.ImpostazioniPortaTx;
        veloce.velocita = "115200";
        p.setSettings(veloce.Testo());
        v.Porta(TestoPorta(c.opzioni.com, veloce));
        // Command and awaited text, in order. One missing answer stops the update while the flash
        // is still untouched.
        const std::pair<const char*, const char*> dialogo[] = {
            {"V", "F"}, {"V", "F"}, {"R\r", ">"}, {"i\r", ">"}, {"b", "check"}};
        for (auto& [cmd, atteso] : dialogo) {
            device::InviaDati(p, cmd);
            Tempo::Attendi(110);
            if (!AttendiRispostaLoader(c, atteso)) return fallisci(103);
        }
        v.Stato(Testo(148));
        passo = 114;
        Tempo::Attendi(1000);
        p.write("c");
        // The loader erases the flash on it: from here a stop leaves the terminal without its system.
        IniziaCancellato(st.FileDaTrasmettere, 0, true);
        int64_t secondo = Tempo::AdessoMs() / 1000;
        bool cancellata = false;
        // `s` counts changes of the clock's whole second, not replies, so replies that come early
        // do not use up the limit of about 50 seconds.
        for (int s = 0; s < 50 && !cancellata;) {
            cancellata = RiceviRisposta(p, 1000, "OK").find("OK") != std::string::npos;
            v.Stato(Testo(148) + " " + std::to_string(s) + " sec.");
            if (Tempo::AdessoMs() / 1000 != secondo) {
                secondo = Tempo::AdessoMs() / 1000;
                ++s;
            }
            if (!p.isOpen()) break;
        }
        if (!cancellata) return fallisci(114);
        passo = 792;
        device::InviaDati(p, "n");
        Tempo::Attendi(110);
        if (RiceviRisposta(p, 2000, "data").find("data") == std::string::npos) return fallisci(792);
        passo = 793;
        InviaDati(p, "HEXDWL\r");
        Tempo::Attendi(110);
        // The loader's go-ahead is the command word itself coming back.
        if (RiceviRisposta(p, 2000, "HEXDWL").find("HEXDWL") == std::string::npos) return fallisci(793);
        v.Stato(Testo(276));
        passo = 104;
        if (!InviaRecordS2(c)) return fallisci(104);
    } catch (const platform::ErroreSeriale& e) {
        // Not only a lost line lands here: InviaRecordS2 throws the same type for a vanished file,
        // and BinaryS2Record for a malformed record. `passo` then selects the message.
        p.close();
        AvvisoLineaPersa(p, e);
        return fallisci(passo);
    }
    st.Cancellato = {};
    v.Stato(Testo(272));
    ChiudiCollegamento(c);
    AggiornaInfoTrasmissione(c);
    // No success box while AggiornamentoInCorso is set; the outcome is still recorded below.
    if (!st.AggiornamentoInCorso) Messaggio(105, 203, 64);
    st.EsitoTrasmissione = true;
    fine();
}

}  // namespace parvela::device
