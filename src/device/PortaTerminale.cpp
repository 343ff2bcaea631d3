#include "device/PortaTerminale.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <optional>
#include <utility>

#include "common/OffsetLingua.h"
#include "common/RagioneFile.h"
#include "device/BlockImage.h"
#include "device/Frame.h"
#include "device/ModTx.h"
#include "device/Tempo.h"
#include "platform/MessageSink.h"

namespace parvela::device {

namespace {

// Texts composed around the port number.
constexpr int kLineaPersa = 9481;        // "Error on the line of COM "
constexpr int kLineaCaduta = 9761, kTimeoutScrittura = 9762, kErroreLineaSistema = 9763;
constexpr int kNonRisponde = 9482;       // "The terminal on COM "
constexpr int kNonRispondeCoda = 9483;   // " does not answer."
constexpr int kControllaTerminale = 9596; // "Check that the terminal is switched on and connected ..."
constexpr int kControllaPorta = 9597;     // "Plug in the serial cable or adapter, or choose its port ..."
// Why a port did not open.
constexpr int kAssente = 8510;      // "no such device"
constexpr int kNonSeriale = 8511;   // "not a serial port"
constexpr int kOccupata = 8512;     // "busy: ..."
constexpr int kBloccata = 8513;     // "locked: ..."
constexpr int kPermesso = 8514;     // "permission denied: ... group " + the group
constexpr int kImpostazioni = 8515; // "the device refused the settings"
constexpr int kAltroErrore = 9712;  // "the system did not open the device, error" + the number

// The reason of a port found in use when one of our own windows holds its device.
std::optional<std::string> TenutaDaNoi(const platform::SerialLine& linea) {
    if (const int id = platform::TitolareDi(linea); id != 0) return Testo(id);
    return std::nullopt;
}

enum class Forma {
    Risorsa,        // the string-table text, then " n !!"
    InUso,          // "COM n" + 153 + " !!"
    Errore,         // "Error N : text"
    ErroreACapo,    // "Error N\r\ntext"
};

struct Avviso {
    Forma forma;
    int testo = 0;
    int titolo = 0;
    int stile = platform::Stile::Critical;
};

struct RigaFlusso {
    FlussoPorta flusso;
    Avviso inesistente, occupata, errore;
    bool cavoSuOccupata;  // with the cable prompt on, a port in use shows the disconnect prompt
};

// One row per flow: what a port that does not exist, a port in use and any other failure say.
const RigaFlusso kTabella[] = {
    {FlussoPorta::Trasferimento,
     {Forma::Risorsa, 152, 0},
     {Forma::InUso},
     {Forma::Errore},
     false},
    {FlussoPorta::Boot,
     {Forma::Risorsa, 112, 204, platform::Stile::Information},
     {Forma::ErroreACapo},
     {Forma::ErroreACapo},
     true},
    {FlussoPorta::Ricezione,
     {Forma::Risorsa, 112, 204, platform::Stile::Information},
     {Forma::InUso},
     {Forma::ErroreACapo},
     true},
};

const RigaFlusso& Riga(FlussoPorta f) {
    for (const RigaFlusso& r : kTabella)
        if (r.flusso == f) return r;
    return kTabella[0];
}

// `consiglio`, when given, says on a line of its own what the user can do about it.
void Mostra(const Avviso& a, const platform::SerialLine& linea, const std::string& consiglio = {}) {
    const std::string n = std::to_string(linea.portNumber());
    const std::string motivo = MotivoApertura(linea) + (consiglio.empty() ? std::string() : "\r\n" + consiglio);
    switch (a.forma) {
    case Forma::Risorsa: {
        // The open text ends with "COM" (in some languages with its space) and takes the number; the
        // others are whole sentences. The device and the reason follow on a line of their own.
        std::string coda = "\r\n" + motivo;
        if (a.testo == 152) coda = (Testo(152).ends_with(' ') ? "" : " ") + n + " !!" + coda;
        Messaggio(a.testo, a.titolo, a.stile, coda);
        return;
    }
    case Forma::InUso:
        MessaggioTesto("COM " + n + Testo(153) + " !!\r\n" + motivo, a.titolo, a.stile);
        return;
    case Forma::Errore:
        MessaggioTesto("Error " + std::to_string(linea.lastErrorNumber()) + " : " + motivo, a.titolo, a.stile);
        return;
    case Forma::ErroreACapo:
        MessaggioTesto("Error " + std::to_string(linea.lastErrorNumber()) + "\r\n" + motivo, a.titolo, a.stile);
        return;
    }
}

}  // namespace

std::string MotivoApertura(const platform::SerialLine& linea) {
    using C = platform::SerialLine::Causa;
    std::string perche;
    switch (linea.lastCause()) {
    case C::Assente: perche = Testo(kAssente); break;
    case C::NonSeriale: perche = Testo(kNonSeriale); break;
    case C::Occupata: perche = TenutaDaNoi(linea).value_or(Testo(kOccupata)); break;
    case C::Bloccata: perche = TenutaDaNoi(linea).value_or(Testo(kBloccata)); break;
    case C::Permesso: perche = Testo(kPermesso) + (linea.deviceGroup().empty() ? "dialout" : linea.deviceGroup()); break;
    case C::Impostazioni: perche = Testo(kImpostazioni); break;
    case C::Altro:
        // The system's error number with its reason in the interface language, not its own words.
        perche = Testo(kAltroErrore) + " " + std::to_string(linea.lastErrorNumber()) + ": " +
                 comune::RagioneErrno(linea.lastErrorNumber());
        break;
    case C::Nessuna: {
        // The system's own words, without the path the line puts in front.
        const std::string& t = linea.lastErrorText();
        const std::string davanti = linea.lastDevice() + ": ";
        perche = t.rfind(davanti, 0) == 0 ? t.substr(davanti.size()) : t;
        break;
    }
    }
    const std::string dispositivo = linea.lastDevice().empty() ? linea.devicePath() : linea.lastDevice();
    return "COM " + std::to_string(linea.portNumber()) + " (" + dispositivo + "): " + perche;
}

void AvvisoApertura(FlussoPorta flusso, platform::SerialLine::Esito esito, const platform::SerialLine& linea, bool cavo) {
    const RigaFlusso& r = Riga(flusso);
    switch (esito) {
    case platform::SerialLine::Esito::Ok:
        return;
    case platform::SerialLine::Esito::PortaInesistente:
        return Mostra(r.inesistente, linea, Testo(kControllaPorta));
    case platform::SerialLine::Esito::PortaOccupata:
        if (cavo && r.cavoSuOccupata) {
            Messaggio(260, 261, platform::Stile::Information);
            return;
        }
        return Mostra(r.occupata, linea);
    case platform::SerialLine::Esito::Errore:
        return Mostra(r.errore, linea);
    }
}

bool ApriSessioneConAvviso(platform::SerialLine& linea, FlussoPorta flusso, bool cavo) {
    if (linea.isOpen()) linea.close();
    const platform::SerialLine::Esito e = linea.open();
    AvvisoApertura(flusso, e, linea, cavo);
    return e == platform::SerialLine::Esito::Ok;
}

bool ApriConAvviso(platform::SerialLine& linea, FlussoPorta flusso, bool cavo) {
    if (!ApriSessioneConAvviso(linea, flusso, cavo)) return false;
    try {
        AttendiRispostaLasciata(linea);
    } catch (const platform::ErroreSeriale& e) {
        linea.close();
        AvvisoLineaPersa(linea, e);
        return false;
    }
    return true;
}

void AvvisoLineaPersa(const platform::SerialLine& linea, const platform::ErroreSeriale& e, int titolo,
                      const std::string& aggiunta) {
    if (e.numero() != platform::SerialLine::ErrLinea && e.numero() != platform::SerialLine::ErrPortaChiusa) {
        // Not the line: a file the flow could not read or a record it could not take.
        MessaggioTesto("Error " + std::to_string(e.numero()) + " : " + e.what() + aggiunta, titolo ? titolo : 203,
                       platform::Stile::Critical);
        return;
    }
    MessaggioTesto(TestoLineaPersa(linea.portNumber(), e.what()) + aggiunta, titolo ? titolo : 204, platform::Stile::Critical);
}

std::string MotivoLinea(const std::string& inglese) {
    using L = platform::SerialLine;
    if (inglese == L::TestoLineaPersa) return Testo(kLineaCaduta);
    if (inglese == L::TestoTimeoutScrittura) return Testo(kTimeoutScrittura);
    const std::string_view prefisso = L::TestoErroreLinea;
    if (inglese.starts_with(prefisso)) return comune::TestoLinguaCon(kErroreLineaSistema, inglese.substr(prefisso.size()));
    return inglese;
}

std::string TestoLineaPersa(int com, const std::string& motivo) {
    return Testo(kLineaPersa) + std::to_string(com) + ": " + MotivoLinea(motivo);
}

std::string TestoNessunaRisposta(int com) {
    return Testo(kNonRisponde) + std::to_string(com) + Testo(kNonRispondeCoda) + "\r\n" + Testo(kControllaTerminale);
}

void AvvisoNessunaRisposta(int com) {
    MessaggioTesto(TestoNessunaRisposta(com), 203, platform::Stile::Critical);
}

PortaTerminale::PortaTerminale(platform::SerialLine& linea, FlussoPorta flusso, bool cavo)
    : linea_(linea), flusso_(flusso), cavo_(cavo) {}

PortaTerminale::~PortaTerminale() { Chiudi(); }

bool PortaTerminale::Apri(int com, const std::string& impostazioni) {
    if (linea_.isOpen()) linea_.close();
    linea_.setPortNumber(com);
    linea_.setSettings(impostazioni);
    linea_.setDtr(false);
    linea_.setRts(false);
    return ApriConAvviso(linea_, flusso_, cavo_);
}

void PortaTerminale::Chiudi() {
    if (linea_.isOpen()) linea_.close();
}

namespace {

struct Lasciata {
    int64_t restaMs = 0;
    std::chrono::steady_clock::time_point quando;
    RegolaIntera intera;
};

// By device, so that the next exchange on that line, in any window, waits as a later request of the
// same session would.
std::map<std::string, Lasciata>& Lasciate() {
    static std::map<std::string, Lasciata> m;
    return m;
}

}  // namespace

void LasciaRisposta(const std::string& dispositivo, int64_t restaMs, RegolaIntera intera) {
    if (dispositivo.empty() || restaMs <= 0) return;
    Lasciate()[dispositivo] = {restaMs, std::chrono::steady_clock::now(), std::move(intera)};
}

int64_t PrendiRispostaLasciata(const std::string& dispositivo, RegolaIntera* intera) {
    using namespace std::chrono;
    if (intera) *intera = [](std::string_view v) { return RispostaTardivaIntera(v); };
    const auto l = Lasciate().find(dispositivo);
    if (l == Lasciate().end()) return 0;
    const int64_t resta = l->second.restaMs - duration_cast<milliseconds>(steady_clock::now() - l->second.quando).count();
    if (intera && l->second.intera) *intera = std::move(l->second.intera);
    Lasciate().erase(l);
    return resta > 0 ? resta : 0;
}

void AttendiRispostaLasciata(platform::SerialLine& linea) {
    if (!linea.isOpen()) return;
    RegolaIntera intera;
    const int64_t resta = PrendiRispostaLasciata(linea.lastDevice(), &intera);
    if (resta == 0) return;
    std::string venuto;
    AttendiRispostaIntera(linea, venuto, Tempo::AdessoMs() + resta, intera);
    // What may follow the reply in the same read (noise, a copy) is no answer either.
    linea.readAll();
}

void AttendiRispostaIntera(platform::SerialLine& linea, std::string& venuto, std::string_view richiesta, int64_t fineMs) {
    AttendiRispostaIntera(linea, venuto, fineMs, [richiesta](std::string_view v) {
        const std::size_t inizio = richiesta.empty() ? 0 : InizioRisposta(v, richiesta);
        return RispostaTardivaIntera(v.substr(std::min(inizio, v.size())));
    });
}

void AttendiRispostaIntera(platform::SerialLine& linea, std::string& venuto, int64_t fineMs,
                           const std::function<bool(std::string_view)>& intera) {
    // Bounded in real time as well: a clock held still (as tests hold it) never ends the wait.
    const auto limite = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max<int64_t>(0, fineMs - Tempo::AdessoMs()));
    while (Tempo::AdessoMs() < fineMs && std::chrono::steady_clock::now() < limite && !intera(venuto))
        Sonda(linea, venuto, fineMs);
}

bool AltraRisposta(std::string_view venuto) {
    constexpr char inizi[] = {STX, NAK};
    return venuto.find_first_of(std::string_view(inizi, 2)) != std::string_view::npos;
}

std::optional<std::string> RispostaInPiu(platform::SerialLine& linea, int64_t piuLentaMs) {
    const int64_t attesa = std::clamp<int64_t>(2 * piuLentaMs, 200, kRispostaTardivaMs);
    std::string venuto;
    AttendiRispostaIntera(linea, venuto, {}, Tempo::AdessoMs() + attesa);
    if (AltraRisposta(venuto)) return venuto;
    return std::nullopt;
}

}  // namespace parvela::device
