#include "device/LadderOnline.h"
#include "project/DocumentoProgetto.h"
#include "ladder/StatoLadder.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <set>

#include "common/Testo.h"
#include "device/DebugValori.h"
#include "device/Frame.h"
#include "device/ModTx.h"
#include "device/Modem.h"
#include "device/PortaTerminale.h"
#include "common/StatoComune.h"
#include "platform/MessageSink.h"
#include "platform/SerialLine.h"

namespace parvela::device::debug {

namespace {

std::string Zeri(bool lungo) { return std::string(lungo ? 8 : 4, '0'); }

// The number written from a character position (0-based) on, at most `massimo` characters; 0
// when no digit stands there.
int32_t NumeroDa(const std::string& s, std::size_t pos, std::size_t massimo = std::string::npos) {
    int32_t n = 0;
    for (std::size_t i = pos; i < s.size() && i - pos < massimo && s[i] >= '0' && s[i] <= '9'; ++i)
        n = n * 10 + (s[i] - '0');
    return n;
}

// Bit b of a word of reply digits: 1 set, 2 clear, 0 for a bit outside the word.
int StatoBit(std::string_view cifre, int b) {
    if (b < 0 || b > 15) return 0;
    const uint32_t w = static_cast<uint32_t>(ValoreOnline(cifre)) & 0xFFFFu;
    return (w >> b) & 1u ? 1 : 2;
}

bool Lunga(const std::string& nome) {
    static const std::set<std::string> lunghe = {"LADD", "LSUB",  "LMUL",  "LDIV",  "LEADD", "LESUB",
                                                 "LEMUL", "LEDIV", "LMOV", "LINC",  "LDEC",  "LCMP"};
    return lunghe.count(nome) != 0;
}

// One pass over the elements: reads go through `leggi`, which answers with the reply digits and
// tells whether the terminal answered. Flag, RTF and system words, the key words and the LED word
// are read once per pass, as the terminal's monitor always did.
class Passata {
public:
    using Lettore = std::function<std::string(const LetturaOnline&, bool& risposto)>;
    Passata(const OpzioniOnline& o, const ladder::TabellaIstruzioni& istruzioni, Lettore leggi, bool linkOk = true)
        : o_(o), istruzioni_(istruzioni), leggi_(std::move(leggi)), ok_(linkOk) {}

    EsitoOnline Valuta(const ladder::CComponente& e) {
        EsitoOnline r;
        Inizia();
        Colora(r, e, 1, Stato(r, e, e.Strumento == 7 ? e.Dato1 : e.Indirizzo));
        if (e.Strumento == 9) {
            // The reset operand's reads are judged apart: its text is shown only when they were answered.
            Inizia();
            Colora(r, e, 2, Stato(r, e, e.Dato3));
        }
        return r;
    }

private:
    // A word read once per pass keeps whether it was answered: an element drawn from it is current
    // only if it was.
    struct Letta {
        std::string cifre;
        bool risposto = false;
    };
    void Inizia() {
        letture_ = 0;
        mancata_ = false;
    }
    // The read is one of the element's: an element is drawn as current only when all of them were
    // answered, not merely its last (a word read for an earlier element is answered whatever became
    // of this element's own reads).
    void Conta(bool risposto) {
        ++letture_;
        if (!risposto) mancata_ = true;
    }
    std::string Leggi(int32_t indirizzo, bool lungo) {
        bool risposto = false;
        std::string c = leggi_({indirizzo, lungo}, risposto);
        ok_ = risposto;
        Conta(risposto);
        if (c.size() != (lungo ? 8u : 4u)) c = Zeri(lungo);
        return c;
    }
    Letta LeggiUna(int32_t indirizzo, bool lungo) {
        const std::string c = Leggi(indirizzo, lungo);
        return {c, ok_};
    }
    std::string Cache(std::map<int32_t, Letta>& cache, int32_t indirizzo) {
        auto it = cache.find(indirizzo);
        if (it == cache.end()) return cache.emplace(indirizzo, LeggiUna(indirizzo, false)).first->second.cifre;
        Conta(it->second.risposto);
        return it->second.cifre;
    }
    // The element's own reads all answered; one that read nothing goes by the link.
    bool Corrente() const { return letture_ == 0 ? ok_ : !mancata_; }
    // A live value only when the terminal answered: zeros it never sent are no value of its.
    std::optional<std::string> Decimale(int32_t indirizzo, bool lungo) {
        const std::string c = Leggi(indirizzo, lungo);
        if (!ok_) return std::nullopt;
        return std::to_string(ValoreOnline(c));
    }
    char Separatore() const { return o_.interpretato ? '.' : '_'; }
    // The data word a "DAT..." operand names, if it names one.
    std::optional<int32_t> DatoDi(const std::string& operando) const {
        if (operando.compare(0, 3, "DAT") != 0) return std::nullopt;
        const std::size_t sep = operando.rfind(Separatore());
        if (sep == std::string::npos) return std::nullopt;
        return NumeroDa(operando, sep + 1);
    }

    int Stato(EsitoOnline& r, const ladder::CComponente& e, const std::string& operando) {
        const std::string area = comune::Maiuscolo(operando.substr(0, 3));
        const catalogo::AreeMemoria& a = o_.aree;
        if (area == "INP" || area == "OUT") {
            const int32_t n = NumeroDa(operando, 4);
            const std::string l = Leggi((area == "INP" ? a.Ingressi : a.Uscite) + 2 * (n / 32), true);
            // Operands 32k..32k+15 are in the word the terminal sends first.
            const bool primo = (n % 32 < 16) != o_.cpuArm;
            return StatoBit(std::string_view(l).substr(primo ? 0 : 4, 4), n % 16);
        }
        if (area == "FLA") {
            const int32_t n = NumeroDa(operando, 5);
            return StatoBit(Cache(flag_, a.Flag + n / 16), n % 16);
        }
        if (area == "RTF") {
            const int32_t n = NumeroDa(operando, 4);
            return StatoBit(Cache(rtf_, 4000 + n / 16), n % 16);
        }
        if (area == "SYS") {
            const int32_t n = NumeroDa(operando, 4, 3);
            return StatoBit(Cache(sys_, a.Sistema + n / 16), n % 16);
        }
        // Timer and counter values live at Timer/Contatori, their status bits at ValoriTimer/ValoriContatori.
        if (area == "TIM") return TimerContatore(r, e, operando, a.ValoriTimer, a.Timer, 8);
        if (area == "CNT") return TimerContatore(r, e, operando, a.ValoriContatori, a.Contatori, 9);
        if (area == "KEY") {
            if (!tastiLetti_) {
                tastiLetti_ = true;
                const std::string l = Leggi(o_.cpuArm ? 4 : a.Tasti, true);
                tastiRisposto_ = ok_;
                const bool alta = !o_.cpuArm && o_.interpretato;
                tastoAlto_ = l.substr(alta ? 4 : 0, 4);
                tastoBasso_ = l.substr(alta ? 0 : 4, 4);
            } else {
                Conta(tastiRisposto_);
            }
            const int32_t k = NumeroDa(operando, 4, 2);
            const bool sopra = k > (o_.touch ? 16 : 15);
            const int32_t indice = k - (sopra ? 16 : o_.interpretato ? 0 : 1);
            return indice == 16 ? 2 : StatoBit(sopra ? tastoAlto_ : tastoBasso_, indice);
        }
        if (area == "LED") {
            if (led_.empty()) {
                led_ = Leggi(a.Led, false);
                ledRisposto_ = ok_;
            } else {
                Conta(ledRisposto_);
            }
            const int32_t indice = NumeroDa(operando, 4, 2) - (o_.interpretato ? 0 : 1);
            return indice == 16 ? 2 : StatoBit(led_, indice);
        }
        if (e.Strumento == 7) FunzioneBox(r, e);
        return e.BitMap == 1 ? 0 : 1;
    }

    int TimerContatore(EsitoOnline& r, const ladder::CComponente& e, const std::string& operando, int32_t baseStato,
                       int32_t baseValore, int strumento) {
        const int32_t n = NumeroDa(operando, 4);
        const std::string stato = Leggi(baseStato + 2 * (n / 32), true);
        const int32_t d = n % 32;
        const std::string parola = stato.substr(d < 16 ? 0 : 4, 4);
        (e.Strumento == strumento ? r.casella : r.simbolico) = Decimale(baseValore + n, false);
        const int s = StatoBit(parola, d % 16);
        if (const auto dato = DatoDi(e.Dato2)) r.primoDato = Decimale(*dato, false);
        return s;
    }

    void FunzioneBox(EsitoOnline& r, const ladder::CComponente& e) {
        const auto it = std::find_if(istruzioni_.begin(), istruzioni_.begin() + 95,
                                     [&](const ladder::IstruzioneLadder& i) { return i.Nome == e.Indirizzo; });
        if (it == istruzioni_.begin() + 95) return;
        if (it->AreeOperandi == "LABEL" || it->NumOperandi <= 0) {
            Leggi(0, false);  // the monitor has always read word 0 here; it keeps the link state fresh
            return;
        }
        const bool lungo = Lunga(it->Nome);
        const std::string* dati[] = {&e.Dato1, &e.Dato2, &e.Dato3};
        std::optional<std::string>* campi[] = {&r.casella, &r.primoDato, &r.simbolico};
        for (int k = 0; k < std::min<int>(it->NumOperandi, 3); ++k)
            if (const auto dato = DatoDi(*dati[k])) *campi[k] = Decimale(*dato, lungo);
    }

    void Colora(EsitoOnline& r, const ladder::CComponente& e, int passo, int s) {
        if (e.Strumento == 3 || e.Strumento == 5) s = s == 1 ? 2 : s == 2 ? 1 : s;
        // The reset operand's state is a text: the picture, and whether it is current, are the counter's.
        if (e.Strumento == 9 && passo == 2) {
            if (Corrente()) r.simbolico = s == 1 ? "1" : "0";
            else r.simbolico.reset();
            return;
        }
        const bool ok = Corrente();
        r.letturaOk = ok;
        r.immagine = ok ? s : 0;
    }

    const OpzioniOnline& o_;
    const ladder::TabellaIstruzioni& istruzioni_;
    Lettore leggi_;
    bool ok_ = true;
    int letture_ = 0;       // reads of the element under evaluation
    bool mancata_ = false;  // one of them went unanswered
    std::map<int32_t, Letta> flag_, rtf_, sys_;
    bool tastiLetti_ = false, tastiRisposto_ = false, ledRisposto_ = false;
    std::string tastoAlto_, tastoBasso_, led_;
};

}  // namespace

std::optional<std::string> RichiestaOnline(std::string_view indirizzoHex, bool lungo) {
    if (indirizzoHex.size() > 4) return std::nullopt;
    const std::string comando =
        "00d" + std::string(4 - indirizzoHex.size(), '0') + std::string(indirizzoHex) + (lungo ? "02" : "01");
    return std::string(1, STX) + comando + CalcCheckSumDebug(comando) + std::string(1, ETX);
}

std::optional<std::string> DecodificaOnline(std::string_view risposta, bool lungo, bool cpuArm) {
    const auto testo = TestoFrame(risposta);
    if (!testo) return std::nullopt;
    return DecodificaTestoOnline(*testo, lungo, cpuArm);
}

std::optional<std::string> DecodificaTestoOnline(std::string_view testo, bool lungo, bool cpuArm) {
    auto r = CifreRisposta(testo, lungo ? 8 : 4);
    if (!r) return std::nullopt;
    *r = comune::Maiuscolo(*r);
    if (lungo && cpuArm) *r = r->substr(4) + r->substr(0, 4);
    return r;
}

int32_t ValoreOnline(std::string_view cifre) {
    uint32_t v = 0;
    for (char c : cifre) v = v * 16 + static_cast<uint32_t>(std::max(comune::CifraEsadecimale(c), 0));
    if (cifre.size() <= 4) return static_cast<int16_t>(static_cast<uint16_t>(v));
    return static_cast<int32_t>(v);
}

std::vector<LetturaOnline> LettureNecessarie(const std::vector<ladder::CComponente>& elementi, const OpzioniOnline& o,
                                             const ladder::TabellaIstruzioni& istruzioni) {
    std::vector<LetturaOnline> v;
    Passata p(o, istruzioni, [&v](const LetturaOnline& l, bool& risposto) {
        if (std::find(v.begin(), v.end(), l) == v.end()) v.push_back(l);
        risposto = true;
        return std::string();
    });
    for (const auto& e : elementi) p.Valuta(e);
    return v;
}

std::vector<EsitoOnline> ValutaElementi(const std::vector<ladder::CComponente>& elementi, const OpzioniOnline& o,
                                        const ladder::TabellaIstruzioni& istruzioni, const RisposteOnline& risposte,
                                        bool linkOk) {
    Passata p(
        o, istruzioni,
        [&risposte](const LetturaOnline& l, bool& risposto) {
            const auto it = risposte.find(l);
            risposto = it != risposte.end() && !it->second.empty();
            return risposto ? it->second : std::string();
        },
        linkOk);
    std::vector<EsitoOnline> r;
    r.reserve(elementi.size());
    for (const auto& e : elementi) r.push_back(p.Valuta(e));
    return r;
}

MonitorOnline::MonitorOnline(platform::SerialLine& porta, OpzioniOnline o, const ladder::TabellaIstruzioni& istruzioni,
                             std::function<int64_t()> oraMs)
    : porta_(porta), o_(o), istruzioni_(istruzioni), ora_(std::move(oraMs)), scambio_(porta) {}

MonitorOnline::~MonitorOnline() { scambio_.Lascia(ora_()); }

bool MonitorOnline::AvviaPassata(std::vector<ladder::CComponente> elementi) {
    // A read judged unanswered may still hold the line for its late reply: the pass then sends its
    // first read once the line is free.
    if (inCorso_ || ChiamataCaduta()) return false;
    elementi_ = std::move(elementi);
    // The states go with the elements they were read for: until this pass ends, there are none.
    esiti_.clear();
    letture_ = LettureNecessarie(elementi_, o_, istruzioni_);
    prossima_ = 0;
    risposte_.clear();
    inCorso_ = true;
    interrotta_ = false;
    okInizio_ = ok_;
    // A stray taken by the pass before's last read was shown for that pass only: this one reads it afresh.
    letto_.Dimentica();
    if (!corso_.InVolo() && !Prossima()) Concludi();
    return true;
}

// Sends the next read; false when none is left. A closed port or an address too long to send
// answer at once.
bool MonitorOnline::Prossima() {
    while (prossima_ < letture_.size()) {
        const LetturaOnline& l = letture_[prossima_];
        char hex[16];
        std::snprintf(hex, sizeof hex, "%X", static_cast<unsigned>(l.indirizzo));
        const auto frame = RichiestaOnline(hex, l.lungo);
        if (!porta_.isOpen()) {
            // Nothing is sent and the link keeps its state.
            risposte_[l] = std::string();
            ++prossima_;
            continue;
        }
        if (!frame) {
            ok_ = false;
            testoLink_ = "ONLINE ERROR!";
            risposte_[l] = std::string();
            ++prossima_;
            continue;
        }
        scambio_.Avvia(ScambioMemoria::Tipo::Online, *frame, ora_(), o_.modem);
        corso_.Avviato();
        return true;
    }
    return false;
}

void MonitorOnline::FineLettura() {
    if (interrotta_) return;
    const LetturaOnline& l = letture_[prossima_++];
    const auto ritirate = letto_.DaRitirare(scambio_);
    if (ChiamataCaduta()) {
        ok_ = false;
        testoLink_ = "ONLINE ERROR!";
        interrotta_ = true;
        return;
    }
    if (scambio_.Errore() != 0) {
        // The line itself failed (the cable pulled, the adapter gone): no later read can be answered,
        // and the user is told of the line, not of a terminal that kept silent.
        ok_ = false;
        testoLink_ = "ONLINE ERROR!";
        risposte_[l] = std::string();
        prossima_ = letture_.size();
        fine_->lineaPersa = TestoLineaPersa(porta_.portNumber(), scambio_.TestoErrore());
        interrotta_ = true;
        return;
    }
    // The reply as the exchange found it, past our own request come back and noise ahead of it;
    // none when another reply came behind it (one of the two answers an earlier read).
    const auto& r = scambio_.Risposta();
    const auto cifre = scambio_.Risposto() && r ? DecodificaTestoOnline(*r, l.lungo, o_.cpuArm) : std::nullopt;
    // Only an answer marks the link good: bytes that came are not one by coming.
    ok_ = cifre.has_value();
    testoLink_ = ok_ ? "ONLINE OK!" : "ONLINE ERROR!";
    risposte_[l] = cifre.value_or(std::string());
    // The reads before may have taken other words' replies: withdrawn, and the pass ends as at an
    // unanswered read, though this one's answer, which the terminal did give, counts none missed.
    for (const auto& q : ritirate) risposte_[q.lettura] = std::string();
    if (ok_) {
        mancate_ = 0;
        if (ritirate.empty()) {
            letto_.Prendi(l, letture_.size());
            return;
        }
        ok_ = false;
        testoLink_ = "ONLINE ERROR!";
        prossima_ = letture_.size();
        return;
    }
    // The pass is lost with its first unanswered read: its elements are drawn plain at once, and
    // the rest of its reads never go out to a line that does not answer.
    prossima_ = letture_.size();
    if (++mancate_ < kLettureMancateMax) return;
    // The line answers nothing that is a reply: the mode ends, and the window is told why.
    fine_->perche = scambio_.PercheNessunaRisposta();
    interrotta_ = true;
}

bool MonitorOnline::Avanza() {
    if (corso_.InVolo()) {
        const CorsoScambio::Passo c = corso_.Avanza(ora_());
        if (c.giudica) {
            // The reply is in, or its wait has run out: the read is judged now. One that went
            // unanswered ends its pass at once, drawn plain and the link marked down, though the line
            // stays held until its late reply has come or can no longer come.
            FineLettura();
            if (!c.libera && inCorso_ && (interrotta_ || prossima_ >= letture_.size())) {
                Concludi();
                return true;
            }
        }
        // Held: a pass begun since waits for the line.
        if (!c.libera) return !inCorso_;
    }
    if (!inCorso_) return true;
    if (!interrotta_ && Prossima()) return false;
    Concludi();
    return true;
}

void MonitorOnline::Concludi() {
    // A pass cut short still gives a state for each of its own elements: those whose reads never came
    // are drawn plain.
    esiti_ = ValutaElementi(elementi_, o_, istruzioni_, risposte_, okInizio_);
    inCorso_ = false;
}

void MonitorOnline::Interrompi() {
    if (inCorso_) interrotta_ = true;
    // A pass waiting behind a read already judged has none of its own under way.
    if (inCorso_ && (!corso_.InVolo() || corso_.Giudicato())) Concludi();
}

bool MonitorOnline::ChiamataCaduta() const { return (o_.modem && scambio_.ChiamataCaduta()) || fine_->Finito(); }

void MonitorOnline::Azzera() {
    Interrompi();
    ok_ = false;
    testoLink_ = "ONLINE OFF";
}

namespace {
std::unique_ptr<MonitorOnline> AvviaMonitor(platform::SerialLine& porta, const catalogo::StatoTerminale& terminale,
                                            const ladder::TabellaIstruzioni& istruzioni) {
    const catalogo::ConfigurazioneTerminale& c = terminale.ConfigurazioneTerminale;
    OpzioniOnline o;
    o.interpretato = catalogo::LadderInterpretato(terminale);
    o.cpuArm = comune::Maiuscolo(c.CpuARM).find("YES") != std::string::npos;
    o.touch = comune::Maiuscolo(comune::TrimSpazi(c.Keys)) == "TOUCH";
    o.aree = catalogo::CalcolaAreeMemoria(o.interpretato);
    // Through a modem link the port keeps the modem's line: its rate is the one the call was made at.
    o.modem = StatoModem().DebugSuModem;
    auto monitor = std::make_unique<MonitorOnline>(porta, o, istruzioni, [] {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    });
    porta.close();
    const int numero = comune::Comune().Impostazioni.COM;
    porta.setPortNumber(numero);
    if (o.modem) ImpostaLineaModem(porta, numero);
    else porta.setSettings(ImpostazioniOnline(comune::Comune().Impostazioni.BAUDRATE_ONLINE));
    if (!ApriPortaConAvviso(porta, numero)) return monitor;
    try {
        porta.discardInput();
    } catch (const platform::ErroreSeriale& e) {
        // The line went as it opened: told as a port that does not open is, and every read then
        // finds the port closed.
        porta.close();
        AvvisoLineaPersa(porta, e);
    }
    return monitor;
}
}  // namespace

ladder::ServiziOnline ServiziOnlineLadder(const progetto::DocumentoProgetto& documento) {
    // Why the running on-line mode's link ended, kept past its monitor: the window drops the
    // monitor before it asks for the message.
    auto fine = std::make_shared<std::shared_ptr<const MonitorOnline::FineLink>>();
    ladder::ServiziOnline s;
    s.avvia = [&documento, fine](platform::SerialLine& porta) {
        auto m = AvviaMonitor(porta, documento.Terminale(), ladder::LadderDi(documento).Istruzioni);
        *fine = m->Fine();
        return std::unique_ptr<ladder::MonitorLadder>(std::move(m));
    };
    s.chiamataCaduta = [fine] {
        const MonitorOnline::FineLink f = *fine ? **fine : MonitorOnline::FineLink{};
        if (!f.lineaPersa.empty()) MessaggioTesto(f.lineaPersa, 204, platform::Stile::Critical);
        else if (f.perche.empty()) device::ChiamataCaduta();
        else Messaggio(8304, 0, 16, "\r\n" + f.perche);
    };
    s.modemConnesso = [] { return StatoModem().ModemGsmConnesso; };
    return s;
}

}  // namespace parvela::device::debug
