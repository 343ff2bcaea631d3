#include "compile/CompilatoreS20.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>
#include <span>

#include "catalogue/DimensioniTerminale.h"
#include "catalogue/FinestraAllarme.h"
#include "common/Codifica.h"
#include "common/IniReader.h"
#include "common/MessaggioRisorsa.h"
#include "common/StatoComune.h"
#include "common/TabellaCostanti.h"
#include "common/Testo.h"
#include "compile/Compilatore.h"
#include "compile/RecordS20.h"
#include "compile/TabelleS20.h"
#include "platform/FileAtomico.h"
#include "platform/MessageSink.h"
#include "platform/ProgramFolder.h"
#include "project/CampiAdattati.h"
#include "project/PuliziaImmagini.h"

namespace parvela::compile {

using progetto::Ub;

ModelloCompilato& CompilatoDi(progetto::DocumentoProgetto& documento) { return documento.Aggiunto<ModelloCompilato>(); }
const ModelloCompilato& CompilatoDi(const progetto::DocumentoProgetto& documento) {
    return documento.Aggiunto<ModelloCompilato>();
}

ModelloCompilato& Compilato() { return CompilatoDi(progetto::DocumentoAperto()); }

void ResetCompilato() { Compilato() = ModelloCompilato{}; }

ContestoS20 ContestoTerminale(const catalogo::StatoTerminale& t) {
    ContestoS20 c;
    c.terminale = t.ConfigurazioneTerminale;
    c.tipoRecord = catalogo::LadderInterpretato(t) ? 1 : 2;
    c.numeroIngressi = t.DimFiltroIngressi;
    c.numeroTimer = t.DimModoTimer;
    c.numeroContatori = t.DimModoContatori;
    // The terminal's own flag count (a build for another document's terminal checks against its model,
    // not the open project's; the flag count takes no expansion module). 0 flags: the sizes are not
    // worked out (or it has none); nothing to check against.
    const int flag = catalogo::DimensioniDi(t, {}).NumFlag;
    c.numeroFlag = flag > 0 ? flag : -1;
    c.fileUscita = platform::ProgramFolder() / "pages.s20";
    // The alarm window the alarm editor draws for the model: the terminal draws each graphic alarm in
    // it, so the image carries it rather than the whole display.
    const catalogo::FinestraAllarme f = catalogo::FinestraAllarmeTerminale(t.ConfigurazioneTerminale);
    c.finestra = {f.X, f.Y, f.larghezza, f.altezza};
    c.finestraImpostata = true;
    return c;
}

namespace interno {

void Put(Byte& b, std::uint64_t v, int n) {
    for (int i = n - 1; i >= 0; --i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

std::string Fit(const std::string& s, size_t w) {
    if (s.size() >= w) return s.substr(0, w);
    return std::string(w - s.size(), '0') + s;
}
std::string FitDx(const std::string& s, size_t w) {
    if (s.size() >= w) return s.substr(s.size() - w);
    return std::string(w - s.size(), '0') + s;
}

std::string HexCampo(std::int64_t valore, size_t cifre) {
    std::uint64_t v = valore < 0 ? (static_cast<std::uint64_t>(valore) & 0xFFFFFFFFu) : static_cast<std::uint64_t>(valore);
    std::string r(cifre, '0');
    for (size_t i = cifre; i > 0 && v != 0; --i, v >>= 4) r[i - 1] = "0123456789ABCDEF"[v & 15];
    return r;
}

namespace {

// Most fields hold a plain whole number: it reads as itself, without the general reader.
std::optional<std::int64_t> InteroSemplice(const std::string& s) {
    if (s.empty() || s.size() > 15) return std::nullopt;
    std::int64_t n = 0;
    size_t i = s[0] == '-' ? 1 : 0;
    if (i == s.size()) return std::nullopt;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return std::nullopt;
        n = n * 10 + (s[i] - '0');
    }
    return s[0] == '-' ? -n : n;
}

}  // namespace

double Valore(const std::string& s) {
    if (const auto n = InteroSemplice(s)) return s[0] == '-' && *n == 0 ? -0.0 : double(*n);
    return comune::Val(s);
}

std::int64_t Num(const std::string& s) {
    if (const auto n = InteroSemplice(s)) return *n;
    const double v = comune::ArrotondaPari(comune::Val(s));
    if (v > 9.0e15) return static_cast<std::int64_t>(9.0e15);
    if (v < -9.0e15) return static_cast<std::int64_t>(-9.0e15);
    return static_cast<std::int64_t>(v);
}

std::string Hex32(double v) { return comune::Esadecimale(comune::AInt32(v)); }

std::int64_t Iniziale(const std::string& s) {
    std::int64_t n = 0;
    for (char c : s) {
        if (c < '0' || c > '9') break;
        if (n < 100000000000LL) n = n * 10 + (c - '0');
    }
    return n;
}

bool Numerico(const std::string& s) {
    const std::string t = comune::TrimSpazi(s);
    if (t.empty()) return false;
    return std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::int64_t CostanteNumero(const std::string& nome, int w) {
    const std::string v = comune::CostanteVestrel(nome, static_cast<std::int16_t>(w));
    return v.empty() ? 0 : Iniziale(v);
}

std::string Tr(int id) { return std::string(comune::TestoLingua(id)); }

std::string Cifre(const std::vector<std::uint8_t>& b, size_t da, size_t n) {
    // The two digits of every byte value: pictures go through here whole.
    static const std::array<std::array<char, 2>, 256> kCoppie = [] {
        static const char kCifre[] = "0123456789ABCDEF";
        std::array<std::array<char, 2>, 256> t{};
        for (unsigned v = 0; v < 256; ++v) t[v] = {kCifre[v >> 4], kCifre[v & 15]};
        return t;
    }();
    if (da >= b.size()) return {};
    const size_t k = std::min(n, b.size() - da);
    std::string r(2 * k, '\0');
    for (size_t i = 0; i < k; ++i) std::memcpy(r.data() + 2 * i, kCoppie[b[da + i]].data(), 2);
    return r;
}

std::int64_t Opzione(const progetto::DatiProgetto& d, const char* nome) {
    const progetto::CampoAdattato* c = progetto::CampoOpzione(nome);
    const std::string t = c->testo(d);
    const auto v = progetto::ValoreCampo(*c, t);
    // The message box takes UTF-8; the project's text is single-byte.
    if (!v) throw Errore{Msg::OpzioneFuoriCampo, comune::DaSingoloByte(progetto::DescriviFuoriCampo(*c, t))};
    return *v;
}

// ---------------------------------------------------------------------------------------------
// Set-up, PLC, port and general blocks.

std::uint32_t Compilatore::MascheraModi(const std::vector<std::int16_t>& v, int n, bool contatori) const {
    // Bit i is the mode of item i for every item the model has, up to 32; items the project does not
    // list count as 0.
    std::uint32_t m = 0;
    for (int i = 0; i < std::min(n, 32); ++i) {
        const auto bit = BitModoPlc(v, i);
        if (!bit) throw Errore{Msg::FuoriCampo, DescriviModoPlc(contatori, i, v[size_t(i)])};
        m |= std::uint32_t(*bit) << i;
    }
    return m;
}

void Compilatore::SetupData() {
    const auto& t = c_.terminale;
    const auto& d = p_.Dati;
    if (plc_) {
        const std::string pa = comune::TrimSpazi(t.Page_Addr);
        if (pa.size() > 8 || pa.find_first_not_of("0123456789ABCDEFabcdef") != std::string::npos)
            throw Errore{Msg::FuoriCampo, "Page_Addr = " + pa};
        m_.origine = pa.empty() ? 0 : static_cast<std::uint32_t>(std::stoul(pa, nullptr, 16));
        const auto ind = IndirizziBlocchiIngressi(t.LineaModello);
        if (c_.numeroIngressi > 0) {
            BloccoFisso f{ind.filtri, {}};
            for (int i = 0; i < c_.numeroIngressi; ++i) {
                const auto& fl = p_.Plc.Filtri;
                const int v = i < static_cast<int>(fl.size()) ? fl[size_t(i)] : 1;
                dove_ = "Filtri " + std::to_string(i);
                PutC(f.byte, v, 1, "filter");
            }
            dove_.clear();
            m_.blocchiPlc.push_back(f);
        }
        if (c_.numeroTimer > 0) {
            const int k = comune::Maiuscolo(t.Can_Open) == "YES" ? c_.numeroTimer : 32;
            BloccoFisso b{ind.timer, {}};
            Put(b.byte, MascheraModi(p_.Plc.Timers, std::min(k, c_.numeroTimer), false), 4);
            m_.blocchiPlc.push_back(b);
        }
        if (c_.numeroContatori > 0) {
            BloccoFisso b{ind.contatori, {}};
            Put(b.byte, MascheraModi(p_.Plc.Counters, c_.numeroContatori, true), 4);
            m_.blocchiPlc.push_back(b);
        }
    }
    Byte& b = m_.setup.byte;
    m_.setup.indirizzo = m_.origine;
    PutHex(b, CodiceTipoTerminale(t.LineaModello), "type", 2);
    Put(b, 0x7AB7, 2);
    std::uint32_t f = 0;
    auto bit = [&f](bool on, std::uint32_t v) { if (on) f |= v; };
    if (ladder_) {
        const bool can = comune::Maiuscolo(t.Can_Open) == "YES";
        const bool domo = comune::Maiuscolo(t.Domotica) == "YES";
        bit(d.Beeper == 1, 0x1);
        bit(d.BeepAlarm == 1, 0x2);
        bit(can && d.BackgroundAlarm == 1, 0x4);
        bit(d.ShowVersion == 1, 0x8);
        bit(can && d.TimePID == 1, 0x20);
        bit(comune::Maiuscolo(t.Micro36109) == "YES" && t.LineaModello.find("QO_660") != std::string::npos && d.LedAlarm == 1, 0x20);
        bit(domo && d.EnaMotorePasso0 == "1", 0x20);
        bit(domo && d.EnaMotorePasso1 == "1", 0x40);
        bit(domo && d.EnaPWM == "1", 0x80);
        bit(d.Modem_0 == 1, 0x100);
        bit(d.Modem_1 == 1, 0x200);
        bit(d.DisplayRemoto == 1, 0x800);
        bit(can && d.StoricoAllarmi == 1, 0x1000);
    } else {
        bit(d.MultiPort == 1, 0x1);
        bit(d.MultiPlc == 1, 0x2);
        bit(d.Pipeline == 1, 0x4);
        bit(d.Beeper == 1, 0x8);
        bit(d.LocalHandShake == 1, 0x10);
        bit(d.Clock == 1, 0x20);
        bit(d.NumKey == 1, 0x40);
        bit(d.BeepAlarm == 1, 0x80);
        bit(d.Dac_GSM == 1, 0x100);
        bit(d.Modem_0 == 1, 0x200);
        bit(d.Modem_1 == 1, 0x400);
        bit(d.ModBusWriteMode == 1, 0x800);
        bit(d.PipeHex == 1, 0x1000);
        bit(comune::Maiuscolo(t.LineaModello) == "MODEL=WYL_37" && d.AD7730_Polar == 1, 0x1000);
    }
    Put(b, f, 2);
    std::string mc = comune::SostituisciTutti(comune::LeggiValoreConfigurazione("Constants", MainCom(), ""), "0x", "");
    PutHex(b, FitDx(comune::TrimSpazi(mc), 2), "main_com", 1);
    const std::int64_t scroll = Opzione(d, "allScroll");
    Put(b, static_cast<std::uint64_t>(scroll), 1);
    m_.s20.SetupData = {Cifre(b, 0, 2), HexCampo(f, 4), HexCampo(scroll, 2)};
    Put(b, static_cast<std::uint64_t>(Opzione(d, "ComDelay")), 1);
    Put(b, static_cast<std::uint64_t>(Opzione(d, "Espansioni")), 1);
    for (const char* pipe : {"pipe_0to1_0", "pipe_0to1_1", "pipe_0to1_n", "pipe_0to1_t", "pipe_1to0_0", "pipe_1to0_1",
                             "pipe_1to0_n", "pipe_1to0_t"})
        Put(b, static_cast<std::uint64_t>(Opzione(d, pipe)), 2);
}

void Compilatore::Porta(int k) {
    static constexpr std::uint32_t kOffset[3] = {0x20, 0x60, 0x30};
    BloccoFisso& blocco = m_.porta[k - 1];
    blocco.indirizzo = m_.origine + kOffset[k - 1];
    Byte& b = blocco.byte;
    if (Ub(p_.PorteSeriali) < k) {
        b.assign(15, 0);
        return;
    }
    const auto& s = p_.PorteSeriali[size_t(k)];
    dove_ = "COM_" + std::to_string(k - 1);
    PutHex(b, FitDx(comune::Esadecimale(Costante(s.protocollo, 2)), 2), "proto", 1);
    Put(b, static_cast<std::uint64_t>(Adattato(progetto::kBaudPorta, s.baud)), 4);
    // The data and stop bits go out as their digits stand, two of them: a longer number would lose
    // its last digits and the terminal would set up its line otherwise than the project says.
    const std::string bits = Numerico(s.bits) ? comune::TrimSpazi(s.bits) : "8";
    if (bits.size() > 2) FuoriCampo(progetto::kBitsPorta, s.bits);
    PutHex(b, Fit(bits, 2), "bits", 1);
    PutHex(b, FitDx(comune::CostanteVestrel(s.parita, 2), 2), "par", 1);
    const std::string stop = comune::TrimSpazi(s.stops).empty() ? "0" : comune::TrimSpazi(s.stops);
    if (stop.size() > 2 || !Numerico(stop)) FuoriCampo(progetto::kStopPorta, s.stops);
    PutHex(b, Fit(stop, 2), "stop", 1);
    Put(b, static_cast<std::uint64_t>(Adattato(progetto::kTerminalePorta, progetto::TestoTerminalePorta(s.indTerminale))), 1);
    Put(b, static_cast<std::uint64_t>(Adattato(progetto::kPlcPorta, s.indPlc)), 1);
    Put(b, static_cast<std::uint64_t>(Adattato(progetto::kNumeroPlcPorta, s.nrPlc)), 1);
    Put(b, static_cast<std::uint64_t>(Adattato(progetto::kAreaPorta, s.plcArea)), 2);
    Put(b, 0, 2);
    dove_.clear();
}

void Compilatore::DatiGenerali() {
    const auto& d = p_.Dati;
    m_.generali.indirizzo = m_.origine + 0x80;
    Byte& b = m_.generali.byte;
    Put(b, static_cast<std::uint64_t>(Opzione(d, "iniPage")), 2);
    Put(b, static_cast<std::uint64_t>(Opzione(d, "iniDelay")), 2);
    PutC(b, L_, 2, "n_lang");
    PutC(b, P_, 2, "n_pages");
    const auto& l1 = p_.Lingue[1];
    const int nAll = display_ == "TEXT" ? Ub(l1.AllarmiTesto) : display_ == "GRAPHIC" ? Ub(l1.PagineAllarmi) : P_;
    PutC(b, nAll, 2, "n_all");
    m_.s20.DatiGenerali = {HexCampo(L_, 4), HexCampo(P_, 4), HexCampo(nAll, 4), Cifre(b, 0, 2), Cifre(b, 2, 2)};
    // Both are checked whatever the model, as the project reader checks them: the page source shows
    // the alarm address of a PLC image too.
    const std::int64_t ciclo = Opzione(d, "TCiclo");
    const std::int64_t allarme = Opzione(d, "LocalAlarmAddr");
    m_.allarmeLocale = static_cast<std::uint16_t>(allarme);
    if (plc_) {
        Put(b, static_cast<std::uint32_t>(TempoCiclo(static_cast<int>(ciclo))), 2);
    } else {
        Put(b, 0, 2);
        Put(b, static_cast<std::uint64_t>(allarme), 2);
    }
}

// ---------------------------------------------------------------------------------------------
// List block.

void Compilatore::Liste() {
    Elem e{TipoElemento::Liste, 0, {}, {}};
    const int a = grafico_ ? Ub(p_.Lingue[1].PagineAllarmi) : Ub(p_.Lingue[1].AllarmiTesto);
    const int a1 = std::max(a, 1);
    Ptr(e, Se(12 + 4 * P_ + 4 * a1));
    Ptr(e, Se(12));
    Ptr(e, Se(12 + 4 * P_));
    for (int n = 1; n <= P_; ++n) Ptr(e, A(TipoElemento::Pagina, n));
    for (int n = 1; n <= a1; ++n) {
        if (a == 0) Ptr(e, Fine());
        else Ptr(e, A(grafico_ ? TipoElemento::AllarmeGrafico : TipoElemento::Allarme, n));
    }
    for (int l = 1; l <= L_; ++l) {
        std::string nome = p_.Lingue[size_t(l)].Nome.substr(0, 10);
        nome.resize(10, ' ');
        for (char ch : nome) e.b.push_back(static_cast<std::uint8_t>(ch));
    }
    liste_.push_back(std::move(e));
}

// ---------------------------------------------------------------------------------------------
// Addresses, checks and the file.

void Compilatore::Disponi() {
    auto& el = m_.elementi;
    std::vector<Elem> tutti;
    const auto gruppi = {&liste_, &pagine_, &variabili_, &stringhe_, &bitStringhe_, &allarmi_, &immagini_, &allarmiGrafici_};
    size_t n = 0;
    for (auto* v : gruppi) n += v->size();
    tutti.reserve(n);
    for (auto* v : gruppi)
        for (auto& e : *v) tutti.push_back(std::move(e));
    std::uint64_t a = std::uint64_t(m_.origine) + 0x100;
    std::vector<std::uint64_t> ind;
    ind.reserve(n);
    el.reserve(n);
    indice_.reserve(n);
    for (size_t i = 0; i < tutti.size(); ++i) {
        indice_[Chiave(tutti[i].tipo, tutti[i].numero)] = i;
        ind.push_back(a);
        a += tutti[i].b.size();
    }
    if (a > 0xFFFFFFFFull) throw Errore{Msg::NonEntra, "0x" + comune::Esadecimale(std::int64_t(a))};
    m_.fine = static_cast<std::uint32_t>(a);
    for (size_t i = 0; i < tutti.size(); ++i) {
        auto& e = tutti[i];
        for (const Rif& r : e.rif) {
            std::uint64_t dest;
            if (r.se) dest = ind[i];
            else if (r.fine) dest = a;
            else {
                auto it = indice_.find(Chiave(r.tipo, r.n));
                if (it == indice_.end()) throw Errore{Msg::FuoriCampo, "internal reference"};
                dest = ind[it->second];
            }
            dest += std::uint64_t(r.off);
            for (int k = 0; k < 4; ++k) e.b[r.pos + size_t(k)] = static_cast<std::uint8_t>(dest >> (8 * (3 - k)));
        }
        el.push_back(ElementoCompilato{e.tipo, e.numero, static_cast<std::uint32_t>(ind[i]), std::move(e.b)});
    }
}

// The model's addresses and pointers, once the layout has fixed them: the same targets the bytes point
// at, or the bytes themselves where a record holds a table of pointers.
void Compilatore::PuntatoriModello() {
    auto& s = m_.s20;
    const auto& el = m_.elementi;
    auto indirizzo = [&](TipoElemento t, std::int64_t n) {
        const auto it = indice_.find(Chiave(t, int(n)));
        return HexCampo(it == indice_.end() ? 0 : el[it->second].indirizzo, 8);
    };
    auto immagini = [&](std::vector<VoceOggettoGrafico>& voci) {
        for (auto& o : voci) o.PuntatoreImmagine = indirizzo(TipoElemento::Immagine, o.IdImmagine);
    };
    for (size_t i = 0; i < el.size(); ++i) {
        const auto& e = el[i];
        const size_t n = size_t(e.numero);
        auto segna = [&](auto& r) {
            r.elemento = int(i);
            r.Indirizzo = HexCampo(e.indirizzo, 6);
        };
        switch (e.tipo) {
        case TipoElemento::Pagina: {
            auto& p = s.Pagine[n - 1];
            segna(p);
            for (auto& v : p.Variabili) v.Puntatore = indirizzo(TipoElemento::Variabile, v.IndiceVariabile);
            immagini(p.Oggetti);
            for (auto& k : p.PulsantiTouch) {
                for (auto* a : {&k.IndirizzoImmagine, &k.IndirizzoImgBack})
                    if (!a->empty()) *a = indirizzo(TipoElemento::Immagine, Num(*a));
                for (auto& t : k.PuntatoriTesti) t = HexCampo(e.indirizzo + Num(t), 8);
            }
            break;
        }
        case TipoElemento::Variabile: {
            auto& v = s.Variabili[n];
            segna(v);
            const std::string& tipo = s.VariabiliUsate[n].tipoVar;
            const bool oggetti = tipo == "OBJ" || tipo == "BIT_OBJ";
            v.PuntatoreOggetti = oggetti ? Cifre(e.byte, 32, 4) : "00000000";
            if (oggetti)
                for (size_t q = 39; q + 4 <= e.byte.size(); q += 4) v.ImmaginiOggetto.push_back(Cifre(e.byte, q, 4));
            break;
        }
        case TipoElemento::Allarme:
            if (!grafico_) segna(s.Allarmi[n - 1]);
            break;
        case TipoElemento::AllarmeGrafico:
            segna(s.Allarmi[n - 1]);
            immagini(s.Allarmi[n - 1].Oggetti);
            break;
        case TipoElemento::Immagine:
            segna(s.Immagini[n - 1]);
            break;
        default:
            break;
        }
    }
}

// Which PLC block the pages ran into, at the address the records give it (`da`), and how many of the
// first pages still fit before it with the rest of the stream after them, the stream's first byte lying
// at `inizio` in the same terms. Fewer pages also shorten the lists, so the count errs on the safe side.
std::string Compilatore::PagineContro(std::uint32_t blocco, std::uint64_t da, std::uint64_t inizio) const {
    const auto ind = IndirizziBlocchiIngressi(c_.terminale.LineaModello);
    const int nome = blocco == ind.filtri ? Msg::BloccoFiltri : blocco == ind.timer ? Msg::BloccoTimer : Msg::BloccoContatori;
    std::vector<std::uint64_t> fini;  // where each page ends, from the stream's start
    for (const auto& e : m_.elementi)
        if (e.tipo == TipoElemento::Pagina) fini.push_back(e.indirizzo - m_.origine - 0x100 + e.byte.size());
    const std::uint64_t resto = fini.empty() ? 0 : m_.fine - m_.origine - 0x100 - fini.back();
    const int pagine = int(fini.size());
    int prima = 0;
    while (prima < pagine && inizio + fini[size_t(prima)] + resto <= da) ++prima;
    return Tr(Msg::PagineNelBlocco) + " " + Tr(nome) + " 0x" + comune::Esadecimale(std::int64_t(da)) + "\n" +
           Tr(Msg::PagineCheStanno) + " " + std::to_string(prima) + " / " + std::to_string(pagine);
}

void Compilatore::Scrivi() {
    const int tipo = c_.tipoRecord;
    const bool s1 = tipo != 2;
    const std::uint64_t spazio = s1 ? 0x10000 : 0x1000000;
    const bool flusso = !(grafico_ && ladder_);
    // Every range as the records address it: S1 keeps the low 16 bits of the origin by design, so a
    // block that runs past the top of the record's address space would land on the start of it.
    struct Intervallo {
        std::uint64_t da, a;
    };
    std::vector<Intervallo> usati;
    // Blocks placed from the origin keep their distance from it; under S1 the records carry the low
    // 16 bits of the origin, so a block must not run past the top of that 64K window, where it would
    // wrap onto the start of it. No two records may share an address.
    auto aggiungi = [&](std::uint64_t da, std::uint64_t n, bool relativo) {
        std::uint64_t base = da;
        if (s1) base = relativo ? (m_.origine & 0xFFFFu) + (da - m_.origine) : (da & 0xFFFFu);
        const std::uint64_t fine = base + std::max<std::uint64_t>(n, 1);
        if (fine > spazio) throw Errore{Msg::NonEntra, "0x" + comune::Esadecimale(std::int64_t(da + n))};
        usati.push_back({base, fine});
    };
    for (const auto& b : m_.blocchiPlc) aggiungi(b.indirizzo, b.byte.size(), false);
    aggiungi(m_.setup.indirizzo, m_.setup.byte.size(), true);
    for (const auto& p : m_.porta) aggiungi(p.indirizzo, p.byte.size(), true);
    aggiungi(m_.generali.indirizzo, m_.generali.byte.size(), true);
    if (flusso) aggiungi(std::uint64_t(m_.origine) + 0x100, m_.fine - m_.origine - 0x100, true);
    for (size_t i = 0; i < usati.size(); ++i)
        for (size_t j = i + 1; j < usati.size(); ++j)
            if (usati[i].da < usati[j].a && usati[j].da < usati[i].a) {
                std::string d = "0x" + comune::Esadecimale(std::int64_t(std::max(usati[i].da, usati[j].da)));
                // The pages meeting a PLC block at its fixed address: the user can only take pages out.
                if (flusso && j + 1 == usati.size() && i < m_.blocchiPlc.size())
                    d += "\n" + PagineContro(m_.blocchiPlc[i].indirizzo, usati[i].da, usati[j].da);
                throw Errore{Msg::Sovrapposti, d};
            }
    // The page memory the model offers, counted from the origin.
    const std::int64_t usatiByte = flusso ? std::int64_t(m_.fine) - m_.origine : std::int64_t(0x80 + m_.generali.byte.size());
    bool noto = false;
    m_.memoria = LimiteMemoria(c_.terminale.Memory, &noto);
    m_.testoMemoria = TestoMemoriaLibera(c_.terminale.Memory, usatiByte, &m_.libera, &m_.percentuale);
    if (noto && m_.memoria > 0 && usatiByte > m_.memoria) throw Errore{Msg::NonEntra, m_.testoMemoria};

    ScrittoreS20 w(tipo);
    {
        // The text's final size, give or take: growing it by doubling copies it over and over.
        std::uint64_t byte = m_.setup.byte.size() + m_.generali.byte.size() + (flusso ? m_.fine - m_.origine : 0);
        size_t blocchi = m_.blocchiPlc.size() + std::size(m_.porta) + 3;
        for (const auto& b : m_.blocchiPlc) byte += b.byte.size();
        for (const auto& p : m_.porta) byte += p.byte.size();
        w.Testo().reserve(size_t(byte / 16 + blocchi) * 48);
    }
    for (const auto& b : m_.blocchiPlc) w.ScriviBlocco(b.indirizzo, b.byte);
    w.ScriviBlocco(m_.setup.indirizzo, m_.setup.byte);
    for (const auto& p : m_.porta) w.ScriviBlocco(p.indirizzo, p.byte);
    w.ScriviBlocco(m_.generali.indirizzo, m_.generali.byte);
    Progresso(454);
    if (flusso) {
        std::vector<std::span<const std::uint8_t>> parti;
        parti.reserve(m_.elementi.size());
        for (const auto& e : m_.elementi) parti.emplace_back(e.byte);
        Progresso(455);
        w.ScriviBlocchi(m_.origine + 0x100, parti);
    }
    if (!ladder_) w.ScriviRiga("S9030000FC");
    m_.NumeroRigheS20 = w.NumeroRigheS20();
    m_.UltimoIndirizzoS20 = w.UltimoIndirizzoS20();
    m_.righe = std::move(w.Testo());
}

const progetto::ModelloProgetto& Compilatore::Sorgente(const progetto::ModelloProgetto& p) {
    if (Ub(p.Lingue) < 1) return p;
    const auto& l1 = p.Lingue[1];
    bool corta = false;
    for (int l = 2; l <= Ub(p.Lingue); ++l)
        corta = corta || Ub(p.Lingue[size_t(l)].Pagine) < Ub(l1.Pagine) || Ub(p.Lingue[size_t(l)].PagineAllarmi) < Ub(l1.PagineAllarmi);
    if (!corta && !grafico_) return p;
    progetto::ProfiloTerminale profilo;
    profilo.Modello = c_.terminale.LineaModello;
    profilo.Display = c_.terminale.Display;
    profilo.DisplayColori = c_.terminale.DisplayColori;
    // Cleaning usually changes nothing, and then the project is compiled as it stands, without a copy.
    if (!corta && !progetto::PuliziaImmaginiCambia(p, profilo)) return p;
    auto& q = copia_.emplace(p);
    // Every language holds the same pages and alarms; a short one is filled out rather than read past.
    for (int l = 2; l <= Ub(q.Lingue); ++l) {
        auto& lg = q.Lingue[size_t(l)];
        if (Ub(lg.Pagine) < Ub(l1.Pagine)) progetto::RedimPreserve(lg.Pagine, Ub(l1.Pagine));
        if (Ub(lg.PagineAllarmi) < Ub(l1.PagineAllarmi)) progetto::RedimPreserve(lg.PagineAllarmi, Ub(l1.PagineAllarmi));
    }
    // Pictures nothing refers to would take room in the image that no pointer reaches.
    if (grafico_) progetto::PuliziaImmagini(q, profilo);
    return q;
}

ModelloCompilato& Compilatore::Uscita() const { return c_.uscita ? *c_.uscita : Compilato(); }

bool Compilatore::Esegui() {
    const auto& t = c_.terminale;
    modello_ = t.LineaModello;
    plc_ = t.PlcPresente;
    ladder_ = comune::Maiuscolo(t.Ladder_Interpretato) == "YES";
    colori_ = comune::Maiuscolo(t.DisplayColori) == "YES";
    arm_ = comune::Maiuscolo(t.CpuARM).find("YES") != std::string::npos;
    display_ = comune::Maiuscolo(t.Display);
    // The character cell from the display size (the model keeps the last pixel, one less than the size).
    W_ = t.N_cols > 0 ? (t.X_max + 1) / t.N_cols : 0;
    H_ = t.N_rows > 0 ? (t.Y_max + 1) / t.N_rows : 0;
    try {
        if (grafico_ && (W_ <= 0 || H_ <= 0)) throw Errore{Msg::FuoriCampo, "N_cols, N_rows, X_max, Y_max"};
        if (Ub(p_.Lingue) < 1) throw Errore{Msg::FuoriCampo, "Lingue = 0"};
        L_ = Ub(p_.Lingue);
        P_ = Ub(p_.Lingue[1].Pagine);
        if (P_ < 1) throw Errore{Msg::FuoriCampo, "Pagine = 0"};
        Progresso(444);
        SetupData();
        for (int k = 1; k <= 3; ++k) {
            Progresso(445, " (" + std::to_string(k - 1) + ")..");
            Porta(k);
        }
        Progresso(446);
        DatiGenerali();
        Progresso(447);
        Liste();
        Progresso(448);
        if (grafico_) PagineGrafiche();
        else PagineTesto();
        Progresso(449);
        Variabili();
        Tabelle();
        Progresso(450);
        AllarmiTesto();
        if (grafico_) {
            // The alarm pages first: a picture only they hold joins the registry, whose every picture
            // the image block then carries.
            Progresso(457);
            AllarmiGrafici();
            Immagini();
            // Told only once the fields' own bounds have let the pages through.
            OggettiNelDisplay();
        }
        if (!senzaPosto_.empty()) comune::MessaggioRisorsa(Msg::MacroSenzaPosto, 0, platform::Stile::Exclamation, senzaPosto_);
        Progresso(451);
        Disponi();
        Progresso(452);
        PuntatoriModello();
        if (grafico_) Progresso(458);
        Progresso(453);
        Scrivi();
        // A build output the next steps read at once: its bytes reach the disk before it replaces
        // the last one, and the folder is left to the system, as for the page source.
        if (!c_.fileUscita.empty() && !platform::ScriviFileAtomico(c_.fileUscita, m_.righe, nullptr, platform::Sincronia::SoloDati))
            throw Errore{Msg::ScritturaFallita, c_.fileUscita.string()};
    } catch (const Errore& e) {
        // A refused compile leaves no image behind that a later send could take for this project.
        if (!c_.fileUscita.empty()) {
            std::error_code ec;
            std::filesystem::remove(c_.fileUscita, ec);
        }
        comune::MessaggioRisorsa(e.id, 0, platform::Stile::Critical, "\n" + e.dettaglio);
        m_.riuscito = false;
        m_.righe.clear();
        Uscita() = std::move(m_);
        return false;
    }
    Progresso(215);
    m_.riuscito = true;
    Uscita() = std::move(m_);
    return true;
}

}  // namespace interno

using interno::Compilatore;
using interno::Tr;

std::int64_t LimiteMemoria(const std::string& memoria, bool* noto) {
    const std::string t = comune::TrimSpazi(memoria);
    bool numero = !t.empty();
    if (numero && comune::Maiuscolo(t.substr(0, 2)) == "&H")
        numero = t.size() > 2 && t.size() <= 10 && t.find_first_not_of("0123456789ABCDEFabcdef", 2) == std::string::npos;
    else if (numero)
        numero = t.size() <= 12 && t.find_first_not_of("0123456789") == std::string::npos;
    if (noto) *noto = numero;
    if (!numero) return 0;
    return std::min<std::int64_t>(static_cast<std::int64_t>(comune::Val(t)), 0xFFFFFF);
}

std::string TestoMemoriaLibera(const std::string& memoria, std::int64_t usati, std::int64_t* libera, double* percentuale) {
    const std::string prefisso = Tr(456) + " ";
    bool noto = false;
    const std::int64_t lim = LimiteMemoria(memoria, &noto);
    if (!noto) {
        if (libera) *libera = 0;
        if (percentuale) *percentuale = 0;
        return prefisso + "?";
    }
    const std::int64_t free = lim == 0 ? 0 : lim - usati;
    const double pc = lim == 0 ? 0 : 100.0 * double(free) / double(lim);
    if (libera) *libera = free;
    if (percentuale) *percentuale = pc;
    // Grouped digits and two decimals.
    std::string cifre = std::to_string(free < 0 ? -free : free);
    for (int i = static_cast<int>(cifre.size()) - 3; i > 0; i -= 3) cifre.insert(size_t(i), ",");
    if (free < 0) cifre = "-" + cifre;
    return prefisso + cifre + " (" + (lim == 0 ? std::string("0") : comune::TestoFisso(pc, 2)) + "%)";
}

bool CreaS20(const progetto::ModelloProgetto& p, const ContestoS20& c) { return Compilatore(p, c, false).Esegui(); }
bool CreaS20Grafico(const progetto::ModelloProgetto& p, const ContestoS20& c) { return Compilatore(p, c, true).Esegui(); }
bool CompilaPagine(const progetto::ModelloProgetto& p, const ContestoS20& c) {
    return comune::Maiuscolo(c.terminale.Display) == "GRAPHIC" ? CreaS20Grafico(p, c) : CreaS20(p, c);
}

}  // namespace parvela::compile
