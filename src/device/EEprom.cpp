#include "device/EEprom.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

#include "common/RagioneFile.h"
#include "common/Testo.h"
#include "device/BlockImage.h"
#include "device/Frame.h"
#include "device/ModTx.h"
#include "device/PortaTerminale.h"
#include "device/Tempo.h"
#include "platform/MessageSink.h"
#include "platform/SerialLine.h"

namespace parvela::device {

namespace {

constexpr int kBlocco = 16;  // bytes of one frame
// A block's wait outlasts any late reply, and a time-out ends the transfer: no reply is ever taken
// for a later block's.
static_assert(kTimeoutEEpromMs >= kRispostaTardivaMs);
// "Blocks written before the write stopped:" n / m; "The block under way ... may have been written too."
constexpr int kMsgEEpromScrittaInParte = 9564, kMsgEEpromBloccoIncerto = 9565;
// "The file ends before its END line ..." / "Data lines follow the END line ..."
constexpr int kMsgDumpSenzaFine = 9568, kMsgDumpOltreFine = 9569;

bool ApriPortaEEprom(const ContestoTx& c, PortaTerminale& proprietario) {
    return proprietario.Apri(c.opzioni.com, c.terminale.canOpen ? "115200,N,8,1" : "19200,N,8,1");
}

enum class Risposta { Ok, Rifiuto, NonRisposta, Silenzio, Annullata };

// A line as an editor may leave it: blanks and tabs at either end.
std::string SenzaBianchi(std::string_view s) {
    const auto primo = s.find_first_not_of(" \t");
    if (primo == std::string_view::npos) return {};
    return std::string(s.substr(primo, s.find_last_not_of(" \t") + 1 - primo));
}

bool Esadecimali(const std::string& s) {
    for (char ch : s)
        if (comune::CifraEsadecimale(ch) < 0) return false;
    return true;
}

// A read reply: STX, the block's 32 digits, the two characters of the terminal's checksum slot
// (which it does not keep), the end mark. Nothing else is a block: a reply a digit short or long
// would put every byte after it at the wrong address. Our own request echoed has neither the digits
// nor the length.
bool BloccoLetto(const std::string& r) {
    return r.size() == 36 && r[0] == STX && Esadecimali(r.substr(1, 32));
}

// Sends a request and judges its reply, collected up to the first CR or ETX: a refusal, the answer
// the request awaits (`lettura`: a block of data, else the acknowledgement), or no answer at all.
// No mark ties a reply to its request: a second copy of the block before's reply, come after this
// request went out, is taken for its answer, this one's own following. So another reply met before
// the request (`primo`: none was sent yet) or behind the reply's end mark is no answer: the replies
// no longer tell which block each answers.
// A refusal met ahead of the reply, among noise, answered this request or one before it: either way
// the reply behind it is not surely this request's, and a write's block is not surely written.
// A request given up by Cancel leaves its reply on the way: the line's next exchange, this window's
// next Start among them, waits for it rather than take it for its own answer.
// `piuLentaMs`: the longest an answered exchange took so far, made longer by this one's.
Risposta Scambia(const ContestoTx& c, const std::string& frame, bool lettura, bool primo, std::string& risposta,
                 const std::function<bool()>& annullato, int64_t& piuLentaMs) {
    if (!c.porta.isOpen()) return Risposta::Silenzio;
    if (!primo && c.porta.bytesWaiting() > 0) {
        risposta = c.porta.readAll();
        if (AltraRisposta(risposta)) return Risposta::NonRisposta;
    }
    device::InviaDati(c.porta, frame);
    std::string venuto;  // all that came since the request, shown when it holds no answer
    risposta.clear();
    const int64_t inviata = Tempo::AdessoMs(), scadenza = inviata + kTimeoutEEpromMs;
    std::size_t inizio = 0;
    for (;;) {
        device::Sonda(c.porta, venuto, scadenza);
        const auto fine = FineRisposta(venuto, frame, lettura, inizio);
        if (fine != std::string::npos) {
            risposta = venuto.substr(inizio, fine + 1 - inizio);
            if (AltraRisposta(venuto.substr(fine + 1))) {
                risposta = venuto;
                return Risposta::NonRisposta;
            }
            piuLentaMs = std::max(piuLentaMs, Tempo::AdessoMs() - inviata);
            break;
        }
        if (annullato && annullato()) {
            // Known whole as this exchange would know it: a read reply's checksum slot holds no checksum.
            LasciaRisposta(c.porta.lastDevice(), inviata + kRispostaTardivaMs - Tempo::AdessoMs(),
                           [frame, lettura, venuto](std::string_view v) {
                               std::size_t i = 0;
                               return FineRisposta(venuto + std::string(v), frame, lettura, i) != std::string::npos;
                           });
            return Risposta::Annullata;
        }
        if (Tempo::AdessoMs() > scadenza) {
            risposta = venuto;
            return venuto.empty() ? Risposta::Silenzio : Risposta::NonRisposta;
        }
    }
    if (venuto.find(NAK) < inizio) {
        risposta = venuto;
        return Risposta::Rifiuto;
    }
    if (GiudicaConferma(risposta) == Conferma::Nak ||
        (risposta.size() <= 7 && risposta.find("15") != std::string::npos))
        return Risposta::Rifiuto;
    const bool risposto = lettura ? BloccoLetto(risposta) : GiudicaConferma(risposta, true) == Conferma::Ack;
    return risposto ? Risposta::Ok : Risposta::NonRisposta;
}

// The end of a transfer that did not succeed: its message (and `nota` after it), the port closed.
bool Fallita(const ContestoTx& c, Risposta r, int titolo, const std::string& risposta = {},
             const std::string& nota = {}) {
    c.porta.close();
    switch (r) {
    case Risposta::Rifiuto: MessaggioTesto("NAK !!" + nota, titolo, platform::Stile::Critical); break;
    // The user stopped it: a warning under the program's title, not an error of the transfer.
    case Risposta::Annullata: Messaggio(264, 0, platform::Stile::Exclamation, nota); break;
    case Risposta::NonRisposta:
        Messaggio(108, titolo, platform::Stile::Critical, "\r\n" + TestoLeggibile(risposta) + nota);
        break;
    default: Messaggio(108, titolo, platform::Stile::Critical, nota); break;
    }
    return false;
}

}  // namespace

std::int64_t DimensioneEEprom(const std::string& chiave) {
    const std::string k = comune::Maiuscolo(comune::TrimSpazi(chiave));
    if (k == "64KB" || k == "64K") return 65536;
    if (k == "128KB" || k == "128K") return 131072;
    if (k == "16KB" || k == "16K" || k.empty()) return 16384;
    const auto n = comune::InteroDecimale(k);
    return n && *n > 0 && *n <= 131072 ? *n : 16384;
}

ListaEEprom ListaIndirizzi(UnitaEEprom u, const std::string& chiave) {
    const std::int64_t byte = DimensioneEEprom(chiave);
    return u == UnitaEEprom::Byte ? ListaEEprom{kBlocco, byte} : ListaEEprom{kBlocco / 2, byte / 2};
}

bool EEpromInBlocchi(const TerminaleTx& t, int titolo) {
    if (DimensioneEEprom(t.eeprom) % kBlocco == 0) return true;
    Messaggio(kMsgEEpromFuoriBlocchi, titolo, platform::Stile::Critical, "\r\n" + t.lineaModello + " - EEprom=" + t.eeprom);
    return false;
}

std::string LimitaIndirizzo(const std::string& testo, const ListaEEprom& l) {
    if (testo.empty()) return "0";
    const auto n = comune::InteroDecimale(testo);
    // Only digits reach here; a number too long to read is above the last entry as well.
    return !n || *n > l.fine ? std::to_string(l.fine) : testo;
}

std::int64_t AllineaInizio(std::int64_t valore, const ListaEEprom& l) {
    const std::int64_t k = (std::max<std::int64_t>(valore, 0) + l.passo / 2 - 1) / l.passo;
    return std::min(k, l.fine / l.passo) * l.passo;
}

std::int64_t AllineaFine(std::int64_t valore, const ListaEEprom& l) {
    const auto k = static_cast<std::int64_t>(comune::ArrotondaPari(static_cast<double>(std::max<std::int64_t>(valore, 0)) / l.passo));
    return std::min(k, l.fine / l.passo) * l.passo;
}

std::optional<DumpEEprom> LeggiDump(const std::string& testo, std::int64_t dimensione, std::string* errore) {
    const auto righe = comune::DividiRighe(testo);
    auto rifiuta = [&](std::size_t n, const std::string& perche) -> std::optional<DumpEEprom> {
        // The line as a box can show it: a line of a megabyte is cut.
        if (errore) *errore = std::to_string(n) + ": " + TestoLeggibile(perche);
        return std::nullopt;
    };
    if (righe.empty() || comune::Maiuscolo(righe[0].substr(0, 5)) != "MODEL") return rifiuta(1, "MODEL");
    DumpEEprom d;
    bool unitaVista = false;
    // The read writes END only once its last block is in: a dump without it was cut (a copy that
    // stopped, a read of old that ended early), and data behind it are another dump run on.
    std::size_t fine = 0;
    // Line 2 is the project's name, free text that may begin like a data line: the data follow the header.
    for (std::size_t i = 2; i < righe.size(); ++i) {
        const std::string& r = righe[i];
        if (fine == 0 && comune::Maiuscolo(SenzaBianchi(r)) == "END") {
            fine = i + 1;
            continue;
        }
        const std::string testa = comune::Maiuscolo(r.substr(0, 4));
        const bool parola = testa == "WORD";
        if (r.size() <= 4 || !(parola || testa == "BYTE" || testa == "ADDR")) continue;
        if (fine != 0) {
            if (errore) *errore = std::to_string(i + 1) + ": " + TestoLeggibile(r) + "\r\n" + Testo(kMsgDumpOltreFine);
            return std::nullopt;
        }
        if (!unitaVista) d.unita = parola ? UnitaEEprom::Word : UnitaEEprom::Byte;
        unitaVista = true;
        // "BYTE 00031[dec]= A5 h" / "WORD 00015[dec]= A5C3 h". Byte addresses past 99999 (a
        // 128 KB EEPROM) are written with a sixth digit, which moves the value one column on.
        const std::size_t cifre = parola ? 4 : 2;
        const std::size_t sesta = r.size() > 10 && r[10] >= '0' && r[10] <= '9' ? 1 : 0;
        if (r.size() < 17 + sesta + cifre) return rifiuta(i + 1, r);
        const auto a = comune::InteroDecimale(r.substr(5, 5 + sesta));
        const std::string v = r.substr(17 + sesta, cifre);
        // The line is read whole: a word's digits in a byte line, or anything else after the value,
        // would otherwise be cut off unseen and the rest sent as if it were the value.
        std::string coda = r.substr(17 + sesta + cifre);
        while (!coda.empty() && (coda.back() == ' ' || coda.back() == '\t')) coda.pop_back();
        if (!a || !Esadecimali(v) || comune::Maiuscolo(r.substr(10 + sesta, 7)) != "[DEC]= " || comune::Maiuscolo(coda) != " H")
            return rifiuta(i + 1, r);
        const std::int64_t b = parola ? 2 * *a : *a;
        if (b < 0 || b + std::int64_t(cifre / 2) > dimensione) return rifiuta(i + 1, r);
        // An address given twice (two dumps run together, a line copied by hand) leaves no telling
        // which value is the EEPROM's.
        for (std::size_t k = 0; k < cifre / 2; ++k)
            if (!d.byte.emplace(b + std::int64_t(k), std::uint8_t(comune::CifraEsadecimale(v[2 * k]) * 16 + comune::CifraEsadecimale(v[2 * k + 1]))).second)
                return rifiuta(i + 1, r);
    }
    if (fine == 0) {
        if (errore) *errore = "END\r\n" + Testo(kMsgDumpSenzaFine);
        return std::nullopt;
    }
    return d;
}

bool LeggiEEprom(const ContestoTx& c, UnitaEEprom u, std::int64_t inizio, std::int64_t fine,
                 const IntestazioneDump& h, const std::filesystem::path& file,
                 const std::function<bool()>& annullato) {
    constexpr int titolo = 562;
    if (!EEpromInBlocchi(c.terminale, titolo)) return false;
    // The end address is not read: a range whose end is its first address holds nothing, and a read
    // of nothing replaces no dump (the write refuses the same range).
    if (fine <= inizio) {
        Messaggio(904, titolo, platform::Stile::Critical);
        return false;
    }
    const bool byte = u == UnitaEEprom::Byte;
    const int passo = byte ? kBlocco : kBlocco / 2;
    std::string testo = h.modello + "\r\n" + h.progetto + "\r\nDate: " + h.data + "\r\nEEprom: " + h.eeprom + "\r\n" +
                        (byte ? "BYTE" : "WORD") + "\r\n\r\n";
    const std::int64_t k0 = inizio / passo, k1 = fine / passo;
    c.vista.Info(0, std::to_string(fine - inizio));
    // The dump is written only once every block came whole: a read that ends early leaves the chosen
    // file as it was, and says so.
    const std::string intatto = "\r\n" + Testo(9474) + file.string();
    PortaTerminale proprietario(c.porta);
    if (!ApriPortaEEprom(c, proprietario)) return false;
    int64_t piuLenta = 0;
    try {
        for (std::int64_t k = k0; k < k1; ++k) {
            c.vista.Info(1, std::to_string((k - k0) * passo));
            c.vista.Percentuale(std::to_string(k * 100 / k1) + " %");
            std::string r;
            const Risposta esito = Scambia(c, Frame("00e" + comune::Hex(8 * k, 4) + "08"), true, k == k0, r, annullato, piuLenta);
            if (esito != Risposta::Ok) return Fallita(c, esito, titolo, r, intatto);
            // The digits as the terminal sent them.
            const std::string dati = r.substr(1, 32);
            char riga[40];
            for (int i = 0; i < passo; ++i) {
                if (byte) std::snprintf(riga, sizeof riga, "BYTE %05lld[dec]= %s h", static_cast<long long>(k * passo + i), dati.substr(2 * std::size_t(i), 2).c_str());
                else std::snprintf(riga, sizeof riga, "WORD %05lld[dec]= %s h", static_cast<long long>(k * passo + i), dati.substr(4 * std::size_t(i), 4).c_str());
                testo += riga;
                testo += "\r\n";
            }
        }
        if (const auto altra = RispostaInPiu(c.porta, piuLenta)) return Fallita(c, Risposta::NonRisposta, titolo, *altra, intatto);
    } catch (const platform::ErroreSeriale& e) {
        proprietario.Chiudi();
        AvvisoLineaPersa(c.porta, e);
        return false;
    }
    testo += "\r\nEND\r\n";
    proprietario.Chiudi();
    // The counters end on the whole amount: the last block's own count is shown before it goes.
    c.vista.Info(1, std::to_string(fine - inizio));
    c.vista.Percentuale("100%");
    std::string perche;
    if (!comune::ScriviFile(file, testo, &perche)) {
        MessaggioTesto(perche, titolo, platform::Stile::Critical);
        return false;
    }
    Messaggio(249, titolo, platform::Stile::Information);
    return true;
}

bool ScriviEEprom(const ContestoTx& c, UnitaEEprom u, std::int64_t inizio, std::int64_t fine,
                  const std::filesystem::path& file, const std::function<bool()>& annullato) {
    constexpr int titolo = 764;
    if (!EEpromInBlocchi(c.terminale, titolo)) return false;
    if (fine <= inizio) {
        Messaggio(904, titolo, platform::Stile::Critical);
        return false;
    }
    const comune::LetturaEsterna letto = comune::LeggiFileEsterno(file, comune::TipoFileEsterno::Eeprom);
    if (!letto.ok || letto.bytes.empty()) {
        Messaggio(512, 0, platform::Stile::Critical, letto.ok ? std::string() : "\r\n" + letto.errore);
        // An empty dump holds no address: the report of a write that found none follows.
        if (letto.ok) Messaggio(916, titolo, platform::Stile::Exclamation);
        return false;
    }
    const std::string& testo = letto.bytes;
    std::string errore;
    const auto dump = LeggiDump(testo, DimensioneEEprom(c.terminale.eeprom), &errore);
    if (!dump) {
        // A first line that is no model line is named as such; a data line that does not read is named by
        // its number and text.
        Messaggio(115, titolo, platform::Stile::Critical, " Er10: " + (errore.rfind("1: ", 0) == 0 ? errore.substr(3) : errore));
        return false;
    }
    const bool byte = u == UnitaEEprom::Byte;
    const std::int64_t da = byte ? inizio : 2 * inizio, a = byte ? fine : 2 * fine;  // bytes
    // The blocks the dump holds whole, worked out first: a write stopped part-way names how many of them went.
    std::vector<std::pair<std::int64_t, std::string>> blocchi;
    int mancanti = 0;
    for (std::int64_t b = da - da % kBlocco; b < a; b += kBlocco) {
        std::string dati;
        for (int i = 0; i < kBlocco; ++i) {
            const auto it = dump->byte.find(b + i);
            if (it == dump->byte.end()) break;
            char h[3];
            std::snprintf(h, sizeof h, "%02X", it->second);
            dati += h;
        }
        if (dati.size() != 2 * kBlocco) ++mancanti;
        else blocchi.emplace_back(b, std::move(dati));
    }
    int inviati = 0;
    // A write stopped once a block went leaves the EEPROM part new, part as it was: the user is told how
    // much went. A refused block was not written; one given no answer may have been.
    const auto parziale = [&](Risposta r) {
        if (inviati == 0 && r == Risposta::Rifiuto) return std::string();
        std::string n = "\r\n" + Testo(kMsgEEpromScrittaInParte) + " " + std::to_string(inviati) + " / " + std::to_string(blocchi.size());
        if (r != Risposta::Rifiuto) n += "\r\n" + Testo(kMsgEEpromBloccoIncerto);
        return n;
    };
    c.vista.Info(0, std::to_string(fine - inizio));
    PortaTerminale proprietario(c.porta);
    bool aperta = false;
    int64_t piuLenta = 0;
    try {
        for (const auto& [b, dati] : blocchi) {
            if (!aperta && !(aperta = ApriPortaEEprom(c, proprietario))) return false;
            // The state before the block goes, in the window's unit, to a tenth of a percent (cut, not
            // rounded, so that 100 is only said once the last block is in).
            const std::int64_t fatto = std::max<std::int64_t>(0, (b - da) / (byte ? 1 : 2));
            c.vista.Info(1, std::to_string(fatto));
            c.vista.Percentuale(comune::TestoGenerale(double(fatto * 1000 / (fine - inizio)) / 10, 15) + " %");
            std::string r;
            const Risposta esito = Scambia(c, Frame("00E" + comune::Hex(b / 2, 4) + dati + EOT), false, inviati == 0, r, annullato, piuLenta);
            if (esito != Risposta::Ok) return Fallita(c, esito, titolo, r, parziale(esito));
            ++inviati;
        }
        // A reply more: the acknowledgements no longer tell which block each answered, so the block
        // told last may have gone unanswered as well.
        if (const auto altra = inviati > 0 ? RispostaInPiu(c.porta, piuLenta) : std::nullopt)
            return Fallita(c, Risposta::NonRisposta, titolo, *altra, parziale(Risposta::NonRisposta));
    } catch (const platform::ErroreSeriale& e) {
        proprietario.Chiudi();
        AvvisoLineaPersa(c.porta, e, 0, parziale(Risposta::NonRisposta));
        return false;
    }
    proprietario.Chiudi();
    if (inviati == 0) {
        Messaggio(916, titolo, platform::Stile::Exclamation);
        return false;
    }
    if (mancanti > 0) {
        Messaggio(917, titolo, platform::Stile::Exclamation);
        return false;
    }
    c.vista.Info(1, std::to_string(fine - inizio));
    c.vista.Percentuale("100%");
    Messaggio(249, titolo, platform::Stile::Information);
    return true;
}

}  // namespace parvela::device
