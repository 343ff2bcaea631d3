#include "device/SessioneDebug.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <utility>

#include "common/MessaggioRisorsa.h"
#include "common/OffsetLingua.h"
#include "common/RagioneFile.h"
#include "device/Frame.h"
#include "device/PortaTerminale.h"
#include "platform/MessageSink.h"
#include "platform/SerialLine.h"

namespace parvela::device::debug {

// ---- exchange ----

namespace {
constexpr std::string_view kNoCarrier = "NO CARRIER";
// "Not written: the word that holds it could not be read first:" + the operand.
constexpr int kMsgNonScrittaSenzaLettura = 9710;
// "Not read (written) as a long value: it is the last word of its area..." + the operand.
constexpr int kMsgLungoNonLetto = 9584, kMsgLungoNonScritto = 9585;
// "Perhaps not written: the acknowledgement came along with another reply..." + the operand.
constexpr int kMsgScritturaIncerta = 9566;
// "Not written: the word that holds it read differently twice running..." + the operand.
constexpr int kMsgNonScrittaLettureDiverse = 9567;

int64_t OraUs() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

bool ChiamataPersa(std::string_view ricevuto) { return ricevuto.find(kNoCarrier) != std::string_view::npos; }

void AvvisoGuastoPorta(int errore, const std::string& testo) {
    if (errore == platform::SerialLine::ErrPortaInesistente) {
        comune::MessaggioRisorsa(112, 204, platform::Stile::Information);
    } else if (errore != platform::SerialLine::ErrPortaOccupata) {
        platform::MsgBox("Error " + std::to_string(errore) + "\r\n" + MotivoLinea(testo), platform::Stile::Critical, "Parvela Memory Error");
    }
}

void ScambioMemoria::Guarda(const std::string& ricevuto) {
    if (ricevuto.empty()) return;
    coda_ += ricevuto;
    if (ChiamataPersa(coda_)) caduta_ = true;
    if (coda_.size() > kNoCarrier.size()) coda_.erase(0, coda_.size() - kNoCarrier.size());
}

void ScambioMemoria::Scarta(const std::string& ricevuto) { Guarda(ricevuto); }

namespace {
int64_t MsDa(std::chrono::steady_clock::time_point t) {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now() - t).count();
}
}  // namespace

// The two clocks run alike outside tests, where a fast clock makes the next session wait the longer.
ScambioMemoria::~ScambioMemoria() { Lascia(oraUltima_ + MsDa(realeUltima_)); }

void ScambioMemoria::Lascia(int64_t oraMs) {
    // A request that went unanswered in its wait, whose late reply may still come, or one still held
    // back for the reply the session before left, which may come as well. (One left within its
    // wait is not held against the next session: its reply, come as ever within moments, was lost
    // with the port closed, and the next session would wait for nothing.)
    if (lasciato_ || !occupato_ || errore_ != 0 || caduta_ || dispositivo_.empty()) return;
    lasciato_ = true;
    // Judged by the time it is left, not by the last look: its wait may have run out since (the
    // window's timer not yet come round). The line is not read here: what came meanwhile, a reply or a
    // modem's NO CARRIER, is the next session's to see, as it would have been.
    if (!prima_ && raccolta_ && oraMs > scadenza_) {
        auto t = std::exchange(traccia, nullptr);
        AttesaScaduta(oraMs);
        traccia = std::move(t);
    }
    if (!prima_ && (!spedita_ || !quiete_)) return;
    // What came of the reply so far counts towards it whole: the next session sees only the rest.
    RegolaIntera intera = prima_ ? RegolaIntera([r = interaPrima_, gia = tardi_](std::string_view v) { return r(gia + std::string(v)); })
                                 : RegolaIntera([gia = Atteso() + tardi_](std::string_view v) { return RispostaTardivaIntera(gia + std::string(v)); });
    LasciaRisposta(dispositivo_, (prima_ ? finePrima_ : fine_) - oraMs, std::move(intera));
}

void ScambioMemoria::Visto(int64_t oraMs) {
    oraUltima_ = oraMs;
    realeUltima_ = std::chrono::steady_clock::now();
}

bool ScambioMemoria::Avvia(Tipo tipo, const std::string& frame, int64_t oraMs, bool modem, bool ingressoLetto,
                           bool soloSeNessunaAltra) {
    if (occupato_) return false;
    soloSeNessunaAltra_ = soloSeNessunaAltra;
    tipo_ = tipo;
    modem_ = modem;
    richiesta_ = frame;
    attesa_ = tipo == Tipo::Online ? 1500 : modem ? 3000 : 800;
    buffer_.clear();
    inizio_ = 0;
    eco_ = false;
    risposta_.reset();
    risposto_ = false;
    dueRisposte_ = false;
    errore_ = 0;
    testoErrore_.clear();
    occupato_ = true;
    raccolta_ = true;
    quiete_ = false;
    tardi_.clear();
    inviata_ = oraMs;
    spedita_ = false;
    scadenza_ = oraMs + attesa_;
    prima_ = false;
    lasciato_ = false;
    Visto(oraMs);
    // A closed port sends nothing: the exchange then ends by time-out.
    if (!porta_.isOpen()) return true;
    dispositivo_ = porta_.lastDevice();
    // The session before on this line left a request whose reply may still come: this request
    // waits for it, or until it can no longer come, as it would behind its own session's.
    if (const int64_t resta = PrendiRispostaLasciata(dispositivo_, &interaPrima_); resta > 0) {
        prima_ = true;
        finePrima_ = oraMs + resta;
        Leggi(oraMs, [this](const std::string& r) { tardi_ += r; });
        return true;
    }
    Invia(oraMs, ingressoLetto);
    return true;
}

template <typename F>
void ScambioMemoria::Leggi(int64_t oraMs, F&& prendi) {
    try {
        const std::string r = porta_.readAll();
        Guarda(r);
        prendi(r);
    } catch (const platform::ErroreSeriale& e) {
        errore_ = e.numero();
        testoErrore_ = e.what();
        Chiudi(oraMs);
    }
}

void ScambioMemoria::Invia(int64_t oraMs, bool ingressoLetto) {
    try {
        // Every exchange starts from an empty input: a late reply to an earlier request is never
        // this one's answer. What is dropped is still looked at for a lost call. Straight after a
        // reply's read only what came since is asked for (a copy of that reply, sent twice).
        if (!ingressoLetto || porta_.bytesWaiting() > 0) {
            const std::string prima = porta_.readAll();
            Guarda(prima);
            // A reply where none was awaited: the one taken before it is not surely its own.
            dueRisposte_ = AltraRisposta(prima);
        }
        // A request built on the reply before goes only while nothing tells that reply astray.
        if (caduta_ || (soloSeNessunaAltra_ && dueRisposte_)) {
            Chiudi(oraMs);
            return;
        }
        const int64_t scritto = traccia ? OraUs() : 0;
        porta_.write(richiesta_);
        spedita_ = true;
        if (traccia) tempi_ = {scritto, OraUs(), 0, 0, 0};
    } catch (const platform::ErroreSeriale& e) {
        errore_ = e.numero();
        testoErrore_ = e.what();
        Chiudi(oraMs);
    }
}

// The request held back for the session before's reply goes out once that came whole or can no longer come.
bool ScambioMemoria::AvanzaPrima(int64_t oraMs) {
    if (porta_.isOpen()) Leggi(oraMs, [this](const std::string& r) { tardi_ += r; });
    if (!raccolta_ || caduta_) {
        prima_ = false;
        if (caduta_ && raccolta_) Chiudi(oraMs);
        return true;
    }
    if (oraMs < finePrima_ && !interaPrima_(tardi_)) return false;
    prima_ = false;
    tardi_.clear();
    inviata_ = oraMs;
    scadenza_ = oraMs + attesa_;
    if (porta_.isOpen()) Invia(oraMs, false);
    return true;
}

void ScambioMemoria::AttesaScaduta(int64_t oraMs) {
    // Nothing usable came in time. The next request waits until this one's late reply has come whole,
    // and is dropped, or can no longer come: a reply bears no mark of its request, and one that came
    // after the next request went out would be taken for its answer. A line that never keeps quiet
    // (noise, one held in break) ends it there too. A request that never went out (a closed port) has
    // no reply to wait for: a period. A line that gave back only our own request, as an echoing line
    // does, is left at once.
    if (eco_ && inizio_ == buffer_.size()) Chiudi(oraMs);
    else Chiudi(spedita_ ? inviata_ + std::max<int64_t>(kRispostaTardivaMs, 2 * attesa_) : oraMs + attesa_);
    quiete_ = true;
}

// Our request come back and noise ended before any frame are looked past: the answer may follow.
void ScambioMemoria::SaltaNonRisposte() {
    inizio_ = InizioRisposta(buffer_, richiesta_, inizio_, modem_, &eco_);
    // A write is answered by an acknowledgement or a refusal: a read's reply (one come late, or the
    // copy of a stray) is surely another request's, and the write's own may still come behind it.
    while (tipo_ == Tipo::Scrittura) {
        const auto etx = buffer_.find(ETX, inizio_);
        if (inizio_ >= buffer_.size() || buffer_[inizio_] != STX || etx == std::string::npos ||
            !RispostaDati(std::string_view(buffer_).substr(inizio_ + 1, etx - inizio_ - 1)))
            return;
        dueRisposte_ = true;
        inizio_ = InizioRisposta(buffer_, richiesta_, etx + 1, modem_, &eco_);
    }
}

std::string ScambioMemoria::Atteso() const { return buffer_.substr(std::min(inizio_, buffer_.size())); }

void ScambioMemoria::Chiudi(int64_t fine) {
    raccolta_ = false;
    fine_ = fine;
    if (traccia) {
        if (risposto_) tempi_.ultimoByteUs = OraUs();
        traccia(tempi_);
        tempi_ = {};
    }
}

std::string ScambioMemoria::PercheNessunaRisposta() const {
    // What came after the time-out, while the next request waited, tells of the line as well (a line
    // that babbles between its bursts may have brought nothing within the wait itself), unless it was
    // the late answer: that one did not come in time.
    const bool tardiva = RispostaTardivaIntera(buffer_ + tardi_);
    const std::string& venuto = buffer_.empty() && !tardiva ? tardi_ : buffer_;
    if (venuto.empty()) return std::string(comune::TestoLingua(8301));
    if (venuto.compare(0, richiesta_.size(), richiesta_) == 0) return std::string(comune::TestoLingua(8302));
    return std::string(comune::TestoLingua(8303)) + " " + TestoLeggibile(venuto);
}

int64_t ScambioMemoria::MsAllaScadenza(int64_t oraMs) const {
    if (!occupato_) return 0;
    const int64_t t = (prima_ ? finePrima_ : raccolta_ ? scadenza_ : fine_) - oraMs;
    return t > 0 ? t : 0;
}

bool ScambioMemoria::Avanza(int64_t oraMs) {
    if (!occupato_) return true;
    Visto(oraMs);
    if (prima_ && !AvanzaPrima(oraMs)) return false;
    if (raccolta_) {
        if (porta_.isOpen()) {
            try {
                const int64_t sveglia = traccia ? OraUs() : 0;
                // readAll also tells a hang-up of the far end from silence.
                const std::string arrivato = porta_.readAll();
                if (traccia && !arrivato.empty() && tempi_.letture++ == 0) {
                    tempi_.svegliaUs = sveglia;
                    tempi_.primoByteUs = OraUs();
                }
                buffer_ += arrivato;
                Guarda(arrivato);
            } catch (const platform::ErroreSeriale& e) {
                errore_ = e.numero();
                testoErrore_ = e.what();
                Chiudi(oraMs);
            }
        }
        SaltaNonRisposte();
        const auto cr = FineRiga(buffer_, modem_, inizio_);
        const auto etx = buffer_.find(ETX, inizio_);
        if (errore_ == 0 && caduta_) {
            Chiudi(oraMs);
        } else if (errore_ == 0 && (cr != std::string::npos || etx != std::string::npos)) {
            const auto stx = buffer_.find(STX, inizio_);
            const std::size_t s = stx == std::string::npos ? inizio_ : stx + 1;
            // Another reply begun behind this one's end: the first may be a copy of the one before's,
            // come after this request went out, and then this one's own follows. Neither is taken.
            const bool altra = etx != std::string::npos && buffer_.find(STX, etx + 1) != std::string::npos;
            dueRisposte_ = dueRisposte_ || altra;
            if (etx != std::string::npos && !altra &&
                (tipo_ == Tipo::Scrittura ? etx >= s : etx > s))
                risposta_ = buffer_.substr(s, etx - s);
            risposto_ = true;
            Chiudi(oraMs);
        } else if (errore_ == 0 && oraMs > scadenza_) {
            AttesaScaduta(oraMs);
        }
    } else if (quiete_ && errore_ == 0 && porta_.isOpen()) {
        try {
            const std::string tardi = porta_.readAll();
            Guarda(tardi);
            tardi_ += tardi;
            if (tardi_.size() > 4096) tardi_.erase(0, tardi_.size() - 4096);
            if (!tardi.empty() && RispostaTardivaIntera(Atteso() + tardi_)) fine_ = std::min(fine_, oraMs);
        } catch (const platform::ErroreSeriale& e) {
            errore_ = e.numero();
            testoErrore_ = e.what();
            fine_ = oraMs;
        }
    }
    if (raccolta_) return false;
    if (oraMs < fine_ && !caduta_) return false;
    occupato_ = false;
    return true;
}

// ---- log ----

std::string LogDebugger::Destra12(const std::string& s) {
    return s.size() >= 12 ? s : std::string(12 - s.size(), ' ') + s;
}

bool LogDebugger::Apri(const std::filesystem::path& file) {
    Chiudi();
    file_ = file;
    f_ = std::fopen(file.c_str(), "ab");
    return f_ != nullptr;
}

void LogDebugger::Chiudi() {
    if (f_ != nullptr) std::fclose(f_);
    f_ = nullptr;
}

bool LogDebugger::Record(double secondi, const LineaDebug& l, char separatoreDecimale) {
    if (f_ == nullptr) return true;
    if (secondi < 0) secondi = 0;
    const int64_t centesimi = static_cast<int64_t>(std::llround(secondi * 100.0));
    const int64_t intero = centesimi / 100;
    char t[64];
    std::snprintf(t, sizeof t, "%02lld:%02lld:%02lld%c%02lld", static_cast<long long>(intero / 3600),
                  static_cast<long long>((intero / 60) % 60), static_cast<long long>(intero % 60),
                  separatoreDecimale, static_cast<long long>(centesimi % 100));
    std::string r = t;
    r += " s ; " + Destra12(l.operando) + " ; " + Destra12(l.simbolo) + " ; ";
    if (l.valore == ValoreNessuno) r += "        ????";
    else r += Destra12(std::to_string(static_cast<int64_t>(l.valore)));
    r += "\r\n";
    const long prima = std::ftell(f_);
    errno = 0;
    if (std::fwrite(r.data(), 1, r.size(), f_) == r.size() && std::fflush(f_) == 0) return true;
    // A record cut short would run into the next one: the file keeps whole records only.
    errore_ = comune::RagioneErrno(errno != 0 ? errno : EIO);
    std::clearerr(f_);
    std::error_code ec;
    if (prima >= 0) std::filesystem::resize_file(file_, static_cast<std::uintmax_t>(prima), ec);
    std::fseek(f_, 0, SEEK_END);
    return false;
}

// ---- poll ----

PollDebugger::PollDebugger(platform::SerialLine& porta, Opzioni o, Ganci g)
    : porta_(porta), o_(o), g_(std::move(g)), scambio_(porta) {}

void PollDebugger::RichiediScrittura(int tipo, int riga) {
    writeRequest_ = tipo;
    rigaScrittura_ = riga;
    if (pollInProgress_) richiestaDuranteTick_ = true;
}

void PollDebugger::ImpostaPollLine(int linea) {
    // Only a line that holds an operand is polled.
    if (linea >= 0 && linea < static_cast<int>(linee.size()) && !linee[std::size_t(linea)].operando.empty()) {
        pollLine_ = linea;
        // Chosen while a tick is on the line: the next tick reads it, whichever line this one serves.
        if (pollInProgress_) pollLineScelta_ = true;
    }
}

void PollDebugger::LineaRimossa(int indice) {
    auto segui = [indice](int& linea) {
        if (linea == indice) linea = -1;
        else if (linea > indice) --linea;
    };
    for (std::size_t i = 0; i < passi_.size(); ++i) {
        segui(passi_[i].linea);
        if (passi_[i].linea < 0) passi_[i].rimossa = true;
    }
    // The step under way stays until its exchange ends; the others of a line taken out never go.
    if (!passi_.empty())
        passi_.erase(std::remove_if(passi_.begin() + 1, passi_.end(), [](const Passo& p) { return p.rimossa; }),
                     passi_.end());
    segui(rinviato_.linea);
    for (RecordSospeso& s : sospesi_) segui(s.linea);
    letto_.Ogni([&](Passo& p) {
        segui(p.linea);
        if (p.linea < 0) p.rimossa = true;
    });
    segui(lastPolled_);
    if (pollInProgress_) segui(lineaTick_);
    if (writeRequest_ == 2) {
        segui(rigaScrittura_);
        if (rigaScrittura_ < 0) writeRequest_ = 0;
    }
    if (pollLine_ > indice) --pollLine_;
    if (lineaLog_ > indice) --lineaLog_;
}

LineaDebug* PollDebugger::LineaDi(const Passo& p) {
    if (p.rimossa || p.linea < 0 || p.linea >= static_cast<int>(linee.size())) return nullptr;
    LineaDebug& l = linee[std::size_t(p.linea)];
    return l.operando == p.operando && l.width == p.width ? &l : nullptr;
}

bool PollDebugger::Avviabile() const {
    return !fermo_ && !inMessaggio_ && !pollInProgress_ && !scambio_.Occupato() && !linee.empty() && !(o_.modem && scambio_.ChiamataCaduta());
}

bool PollDebugger::Ciclo() {
    if (!Avviabile()) return false;
    lettureCiclo_ = static_cast<int>(linee.size());
    ProssimoTick();
    return true;
}

bool PollDebugger::ProssimoTick() {
    // Lines without an address end their tick at once: the loop moves on without waiting.
    while (lettureCiclo_ > 0 && !pollInProgress_)
        if (!Tick()) lettureCiclo_ = 0;
    return pollInProgress_;
}

bool PollDebugger::Tick() {
    if (!Avviabile()) return false;
    pollInProgress_ = true;
    richiestaDuranteTick_ = false;
    if (pollLine_ >= static_cast<int>(linee.size())) pollLine_ = 0;
    lineaTick_ = pollLine_;
    pollLineScelta_ = false;
    if (lastPolled_ >= 0 && g_.lineaNormale) g_.lineaNormale(lastPolled_);
    passi_.clear();
    presaTick_ = 0;
    tickDiScrittura_ = writeRequest_ != 0;
    auto passo = [this](int i, bool scrivi) {
        const LineaDebug& l = linee[std::size_t(i)];
        // The word is read twice: a stray copy of another word's reply, taken by the first read with
        // its own reply still to come, is then met by the second (ahead of it, or as its answer),
        // where a write would have gone out on it.
        if (scrivi && ScritturaParziale(l, o_.ladderInterpretato))
            for (int lettura = 0; lettura < 2; ++lettura) passi_.push_back({i, false, l.operando, l.width, false, true});
        passi_.push_back({i, scrivi, l.operando, l.width});
    };
    if (writeRequest_ == 1) {
        for (int i = 0; i < static_cast<int>(linee.size()); ++i)
            if (linee[std::size_t(i)].nuovo != ValoreNessuno) passo(i, true);
    } else if (writeRequest_ == 2) {
        if (rigaScrittura_ >= 0 && rigaScrittura_ < static_cast<int>(linee.size()) &&
            linee[std::size_t(rigaScrittura_)].nuovo != ValoreNessuno)
            passo(rigaScrittura_, true);
    } else {
        passo(pollLine_, false);
    }
    writeRequest_ = 0;
    if (!AvviaPasso()) FineTick();
    return true;
}

bool PollDebugger::AvviaPasso() {
    while (!passi_.empty()) {
        const Passo p = passi_.front();
        LineaDebug* trovata = LineaDi(p);
        // Its line was taken out or now watches another word: nothing goes out for it.
        if (trovata == nullptr || ((p.scrivi || p.perScrivere) && trovata->nuovo == ValoreNessuno)) {
            passi_.pop_front();
            continue;
        }
        LineaDebug& l = *trovata;
        const Indirizzo& ind = IndirizzoDi(l.operando);
        if (p.scrivi) lineaTick_ = p.linea;
        if (ind.hex.empty()) {
            // No address: nothing goes out, and a read leaves the line without value.
            if (!p.scrivi && !p.perScrivere) l.valore = ValoreNessuno;
            passi_.pop_front();
            continue;
        }
        passi_.front().lettura = WidthLettura(l.operando, l.width, ind.seguente);
        const bool lungoFuori = !ind.seguente && l.width == DebugWidth::Long && !ScritturaParziale(l, o_.ladderInterpretato);
        if (lungoFuori) {
            // Its second word is not the area's: nothing goes out, and a read leaves no value.
            if (!p.scrivi) l.valore = ValoreNessuno;
            passi_.pop_front();
            FuoriArea(p);
            if (!pollInProgress_) return false;
            continue;
        }
        const std::string frame = FrameDi(passi_.front(), l, ind);
        if (frame.empty()) {
            passi_.pop_front();
            continue;
        }
        // A bit's or a byte's write carries the rest of the word as just read, and its second read
        // the word as first read: neither goes behind another reply.
        scambio_.Avvia(p.scrivi ? ScambioMemoria::Tipo::Scrittura : ScambioMemoria::Tipo::Lettura, frame,
                       g_.oraMs(), o_.modem, dopoRisposta_, p.parola.has_value());
        corso_.Avviato();
        dopoRisposta_ = false;
        // No reply can be in yet: the port wakes the caller when it comes, so it is not looked for now.
        if (corso_.FinitoAllAvvio(g_.oraMs())) {
            FinePasso();
            continue;
        }
        return true;
    }
    return false;
}

const PollDebugger::Indirizzo& PollDebugger::IndirizzoDi(const std::string& operando) {
    auto noto = indirizzi_.find(operando);
    if (noto == indirizzi_.end()) {
        Indirizzo a;
        if (!g_.operandoNoto || g_.operandoNoto(operando)) a.hex = IndirizzoOperando(operando, o_.ladderInterpretato);
        a.seguente = !g_.parolaSeguente || g_.parolaSeguente(operando);
        noto = indirizzi_.emplace(operando, a).first;
    }
    return noto->second;
}

void PollDebugger::FuoriArea(const Passo& p) {
    if (!p.scrivi && !fuoriAreaDetti_.insert(p.operando).second) return;
    if (p.scrivi && g_.beep) g_.beep();
    const int id = p.scrivi ? kMsgLungoNonScritto : kMsgLungoNonLetto;
    MostraErrore(id, std::string(comune::TestoLingua(id)) + " " + p.operando);
}

std::string PollDebugger::FrameDi(const Passo& p, const LineaDebug& l, const Indirizzo& indirizzo) const {
    if (p.perScrivere) return RichiestaLettura(indirizzo.hex, DebugWidth::Word, o_.modem);
    if (!p.scrivi) return RichiestaLettura(indirizzo.hex, p.lettura, o_.modem);
    if (!ScritturaParziale(l, o_.ladderInterpretato)) return RichiestaScrittura(indirizzo.hex, l.width, l.nuovo, o_.cpuArm);
    // Only with the word as the terminal holds it now: the rest of it is left as it is.
    if (!p.parola) return {};
    return RichiestaScrittura(indirizzo.hex, DebugWidth::Word, ParolaDaScrivere(l, *p.parola, o_.ladderInterpretato), o_.cpuArm);
}

bool PollDebugger::Avanza() {
    if (trattenuta_) {
        // The tick was told at its time-out; the cycle goes on once the late reply can no longer come.
        if (!corso_.Avanza(g_.oraMs()).libera) return false;
        trattenuta_ = false;
        if (FineLinea()) return true;
        return !ProssimoTick();
    }
    if (!pollInProgress_) return true;
    if (inMessaggio_) return false;
    const CorsoScambio::Passo c = corso_.Avanza(g_.oraMs());
    if (!c.giudica && !c.libera) return false;
    if (!c.libera) {
        // The wait ran out: the step is judged now (no value, the beeps), while the line stays held
        // for the late reply. A tick with nothing left to send is told at once.
        FinePasso();
        if (!pollInProgress_) return true;
        if (!passi_.empty()) return false;
        FineTick();
        trattenuta_ = true;
        return false;
    }
    // Freed after its judging: what the quiet wait found of the line (a fault, a lost call) ends the poll.
    if (c.giudica) FinePasso();
    else if (FineLinea()) return true;
    // A reply taken as this request's answer was read whole a moment ago: a late answer to an earlier
    // request cannot be on its way (an unanswered exchange ends only after a quiet period). A reply
    // that was no answer (an echo, a stray end of line) leaves the input to be emptied as ever.
    dopoRisposta_ = rispostaBuona_;
    struct Azzera {
        bool& b;
        ~Azzera() { b = false; }
    } azzera{dopoRisposta_};
    if (pollInProgress_) {
        if (AvviaPasso()) return false;
        // The reply was judged whole above; the next request goes out before the line just read is
        // shown and logged, so that the line does not wait on the window.
        rinviato_ = ChiudiTick();
        const bool ancora = ProssimoTick();
        Riferisci(std::exchange(rinviato_, {}));
        return !ancora;
    }
    return !ProssimoTick();
}

bool PollDebugger::FineLinea() {
    if (o_.modem && scambio_.ChiamataCaduta()) {
        // No beeps and no values: the lines keep what they showed, and the window is told once.
        passi_.clear();
        pollInProgress_ = false;
        lettureCiclo_ = 0;
        if (g_.chiamataCaduta) g_.chiamataCaduta();
        return true;
    }
    if (scambio_.Errore() != 0) {
        passi_.clear();
        pollInProgress_ = false;
        lettureCiclo_ = 0;
        // The window stops listening first: a dead line would wake it again and again while the box is up.
        const int n = scambio_.Errore();
        if (g_.guastoPorta) g_.guastoPorta(n, scambio_.TestoErrore());
        AvvisoGuastoPorta(n, scambio_.TestoErrore());
        return true;
    }
    return false;
}

void PollDebugger::FinePasso() {
    rispostaBuona_ = false;
    const Passo p = passi_.front();
    passi_.pop_front();
    const auto& r = scambio_.Risposta();
    // A read answered with an acknowledgement or a refusal took a write's reply: the writes before it
    // that took one may have taken another's (a copy of the one before), their own come now.
    const bool conferma = !p.scrivi && r && ConfermaDelTesto(*r) != Conferma::NonRisposta;
    std::vector<LetturaPresa<Passo>::Presa> prima = letto_.DaRitirare(scambio_, conferma);
    // An acknowledgement where a value was due tells only the writes astray.
    if (!scambio_.DueRisposte())
        prima.erase(std::remove_if(prima.begin(), prima.end(), [](const auto& q) { return !q.lettura.scrivi; }), prima.end());
    if (FineLinea()) return;
    for (const auto& [numero, q] : prima) {
        if (q.scrivi) {
            // The acknowledgement taken may have been another's, this write's own answer (a refusal,
            // it may be) come after it: the write is not surely done.
            if (g_.beep) g_.beep();
            MostraErrore(kMsgScritturaIncerta, std::string(comune::TestoLingua(kMsgScritturaIncerta)) + " " + q.operando);
            continue;
        }
        // The value may have been another word's: withdrawn, the line read again next cycle.
        if (LineaDebug* l = LineaDi(q)) {
            l->valore = ValoreNessuno;
            if (g_.lineaAggiornata) g_.lineaAggiornata(q.linea);
        }
        // Its record, still waiting, says so too.
        for (RecordSospeso& s : sospesi_)
            if (s.presa == numero) s.valori.valore = ValoreNessuno;
    }
    ScriviSospesi();
    if (p.perScrivere) return FineLetturaPerScrivere(p);
    if (!p.scrivi) {
        // Read as the request asked; kept only by the line that still watches that word.
        const auto v = r ? ValoreLettura(*r, WidthLettura(p.operando, p.width), p.lettura, o_.cpuArm) : std::nullopt;
        if (!r && g_.beep) {
            g_.beep();
            g_.beep();
        }
        if (LineaDebug* l = LineaDi(p)) l->valore = v ? double(*v) : ValoreNessuno;
        rispostaBuona_ = v.has_value();
        if (v) {
            // A write astray would have left its acknowledgement to this read: the writes before took their own.
            letto_.Conferma([](const Passo& q) { return q.scrivi; });
            presaTick_ = letto_.Prendi(p, linee.size());
        }
        Conta(v.has_value());
        return;
    }
    if (p.parola && !scambio_.Spedita() && scambio_.DueRisposte()) {
        // The word it was read as may have been another word's: nothing went, and the user is told.
        if (g_.beep) g_.beep();
        MostraErrore(kMsgNonScrittaSenzaLettura, std::string(comune::TestoLingua(kMsgNonScrittaSenzaLettura)) + " " + p.operando);
        return;
    }
    const EsitoScrittura e = ValutaScrittura(r);
    if (e == EsitoScrittura::Ack) {
        rispostaBuona_ = true;
        // A read astray would have left its value ahead of this acknowledgement: the reads before took their own.
        letto_.Conferma([](const Passo& q) { return !q.scrivi; });
        letto_.Prendi(p, linee.size());
        Conta(true);
        return;
    }
    if (g_.beep) g_.beep();
    // A refusal is an answer; silence and anything that is not one count towards the end.
    if (Conta(e == EsitoScrittura::Nak) || e == EsitoScrittura::NessunaRisposta) return;
    if (e == EsitoScrittura::Nak) MostraErrore(0, "NAK");
    else MostraErrore(209, std::string(comune::TestoLingua(209)));
}

void PollDebugger::FineLetturaPerScrivere(const Passo& p) {
    const auto& r = scambio_.Risposta();
    const auto v = r ? DecodificaLettura(*r, DebugWidth::Word, o_.cpuArm) : std::nullopt;
    rispostaBuona_ = v.has_value();
    // A line taken out meanwhile has no write to go with the read (it never goes) and nothing to tell.
    if (Conta(v.has_value()) || p.rimossa) return;
    // Two reads that disagree: one of them may be another word's reply (or the word is changing).
    const bool diverse = v && p.parola && *p.parola != static_cast<uint16_t>(*v);
    auto seguente = [&] {
        return !passi_.empty() && (passi_.front().scrivi || passi_.front().perScrivere) &&
               passi_.front().linea == p.linea && !passi_.front().rimossa;
    };
    if (v && !diverse) {
        if (seguente()) passi_.front().parola = static_cast<uint16_t>(*v);
        return;
    }
    // Without the word as it surely is now, the write would put back bits or a byte nobody typed.
    while (seguente()) passi_.pop_front();
    if (g_.beep) g_.beep();
    const int id = diverse ? kMsgNonScrittaLettureDiverse : kMsgNonScrittaSenzaLettura;
    MostraErrore(id, std::string(comune::TestoLingua(id)) + " " + p.operando);
}

void PollDebugger::MostraErrore(int id, const std::string& testo) {
    platform::Messaggio m;
    m.titolo = "Debug";
    m.stile = platform::Stile::Critical;
    m.idTesto = id;
    m.testo = testo;
    // The box runs the program's events while the step is still ending: the poll is not driven from
    // under it (its timers and the port would end the step again), and goes on once it is answered.
    struct Trattieni {
        bool& b;
        explicit Trattieni(bool& x) : b(x) { b = true; }
        ~Trattieni() { b = false; }
    } trattieni{inMessaggio_};
    platform::CurrentMessageSink()->Mostra(m);
}

bool PollDebugger::Conta(bool risposta) {
    if (risposta) {
        mancate_ = 0;
        return false;
    }
    if (++mancate_ < kRisposteMancateMax) return false;
    // The line gives nothing that answers us: the poll ends, with what came, rather than go on
    // showing a table of "?????" or values no terminal sent.
    passi_.clear();
    pollInProgress_ = false;
    lettureCiclo_ = 0;
    fermo_ = true;
    platform::Messaggio m;
    m.titolo = "Debug";
    m.stile = platform::Stile::Critical;
    m.idTesto = 8300;
    m.testo = std::string(comune::TestoLingua(8300)) + "\r\n" + scambio_.PercheNessunaRisposta();
    platform::CurrentMessageSink()->Mostra(m);
    if (g_.senzaRisposta) g_.senzaRisposta();
    return true;
}

void PollDebugger::FineTick() {
    // Lines are told in the order they were read.
    Riferisci(std::exchange(rinviato_, {}));
    Riferisci(ChiudiTick());
}

PollDebugger::Resoconto PollDebugger::ChiudiTick() {
    Resoconto r;
    if (!pollInProgress_) return r;
    const int n = static_cast<int>(linee.size());
    // The line this tick read or wrote; -1 when it was taken out meanwhile (then nothing is told).
    const int servita = lineaTick_ < n ? lineaTick_ : -1;
    r.linea = servita;
    const int64_t ora = g_.oraMs();
    if (!logIniziato_) {
        logIniziato_ = true;
        logInizio_ = ora;
    }
    r.secondi = double(ora - logInizio_) / 1000.0;
    // A tick that served a write logs nothing: its line was not read again.
    if (servita >= 0 && log != nullptr && scriviLog && !tickDiScrittura_ && !richiestaDuranteTick_) {
        if (lineaLog_ >= n) lineaLog_ = 0;
        if (periodoLogMs <= 0) {
            r.registra = true;
        } else if (servita == lineaLog_ && ora >= prossimoLog_) {
            r.registra = true;
            lineaLog_ = servita + 1;
            prossimoLog_ = ora + periodoLogMs;
        }
    }
    r.presa = presaTick_;
    if (servita >= 0) lastPolled_ = servita;
    // A line chosen during the tick is read next; one taken out leaves the line that moved into its place.
    if (!pollLineScelta_ && servita >= 0) pollLine_ = servita + 1;
    if (pollLine_ >= n) pollLine_ = 0;
    pollLineScelta_ = false;
    pollInProgress_ = false;
    if (!tickDiScrittura_ && lettureCiclo_ > 0 && --lettureCiclo_ == 0) ++cicli_;
    return r;
}

void PollDebugger::Riferisci(const Resoconto& r) {
    if (r.linea < 0) return;
    if (g_.lineaAggiornata) g_.lineaAggiornata(r.linea);
    if (r.registra && log != nullptr && scriviLog && r.linea < static_cast<int>(linee.size())) {
        sospesi_.push_back(RecordSospeso{r.linea, r.secondi, linee[std::size_t(r.linea)], r.presa});
    }
    ScriviSospesi();
}

void PollDebugger::ScriviSospesi(bool tutti) {
    // In the order they were read: one still open to withdrawal holds back those after it.
    while (!sospesi_.empty() && (tutti || sospesi_.front().presa == 0 || !letto_.Incerta(sospesi_.front().presa))) {
        const RecordSospeso s = std::move(sospesi_.front());
        sospesi_.pop_front();
        // Logging unticked since keeps the records of reads made while it was ticked.
        if (log == nullptr || log->Record(s.secondi, s.valori, separatoreLog)) continue;
        // The file was cut back to the records before: logging stops, the rest with it.
        sospesi_.clear();
        scriviLog = false;
        if (g_.logNonScritto) g_.logNonScritto(log->Errore());
    }
}

void PollDebugger::ChiudiLog() { ScriviSospesi(true); }

}  // namespace parvela::device::debug
