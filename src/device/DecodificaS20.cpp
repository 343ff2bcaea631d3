#include "device/DecodificaS20.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <map>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#include "catalogue/CaricamentoModello.h"
#include "common/CaratteriTerminale.h"
#include "common/OffsetLingua.h"
#include "common/TabellaCostanti.h"
#include "common/Testo.h"
#include "graphic/Tavolozza.h"
#include "compile/ImmagineS20.h"
#include "compile/RecordS20.h"
#include "compile/TabelleS20.h"
#include "platform/MessageSink.h"
#include "project/TastiModello.h"
#include "project/TipiGrafici.h"

namespace parvela::decodifica {

namespace pg = parvela::progetto;
using pg::Ub;

namespace {

// Why the decoding stopped; caught at the edge of DecodificaS20.
struct Rotta {
    int messaggio;
    std::string dettaglio;
};

[[noreturn]] void Incompleta(const std::string& dettaglio) { throw Rotta{Msg::Upload, dettaglio}; }

// Signed number types take a cell for the sign.
bool ConSegno(const pg::Variabile& v) {
    const int codice = int(Val(CostanteVestrel(v.tipoVar, 3)));
    return codice == 16 || codice == 24;
}
// The characters a number variable takes: sign, digits, point and decimals.
int Caratteri(const pg::Variabile& v) { return v.cifreVar + v.puntoVar + (v.puntoVar > 0 ? 1 : 0) + (ConSegno(v) ? 1 : 0); }

// Blank cells for every page. They are most of a text project (tens of megabytes for a large one),
// and the first touch of that much fresh memory costs more than the rest of the decoding: the pages
// are built in place, on several cores.
void CreaCelle(const std::vector<std::vector<pg::Cella>*>& pagine, std::size_t n) {
    std::atomic<std::size_t> prossima{0};
    std::atomic<bool> esaurita{false};
    auto lavoro = [&] {
        try {
            for (std::size_t i; (i = prossima++) < pagine.size() && !esaurita;) {
                pagine[i]->clear();
                pagine[i]->resize(n);
            }
        } catch (const std::bad_alloc&) {
            esaurita = true;
        }
    };
    const std::size_t byte = pagine.size() * n * sizeof(pg::Cella);
    const unsigned fili = byte < (std::size_t(8) << 20) ? 1u : std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> aiuti;
    for (unsigned i = 1; i < fili; ++i) {
        try {
            aiuti.emplace_back(lavoro);
        } catch (const std::system_error&) {
            break;  // no more threads: the ones running and this one finish the work
        }
    }
    lavoro();
    for (auto& t : aiuti) t.join();
    if (esaurita) throw std::bad_alloc();
}

// The one reader of the image's stream (everything from 0x100): every field is read through it, so a
// pointer or a count that leads outside the image stops the decoding instead of reading past it.
class Lettore {
public:
    explicit Lettore(const std::vector<std::uint8_t>& d) : d_(d) {}

    static constexpr std::uint32_t kBase = 0x100;

    std::size_t Dimensione() const { return d_.size(); }
    // The position of an image address; the address must lie inside the stream.
    std::size_t Posizione(std::uint32_t puntatore, const char* campo) const {
        if (puntatore < kBase || puntatore - kBase >= d_.size())
            Incompleta(std::string(campo) + " -> 0x" + Esadecimale(puntatore));
        return puntatore - kBase;
    }
    void Serve(std::size_t pos, std::size_t n, const char* campo) const {
        if (pos > d_.size() || n > d_.size() - pos) Incompleta(std::string(campo) + " @ 0x" + Esadecimale(std::int64_t(pos + kBase)));
    }
    std::uint32_t Senza(std::size_t& pos, int n, const char* campo) const {
        Serve(pos, std::size_t(n), campo);
        std::uint32_t v = 0;
        for (int i = 0; i < n; ++i) v = (v << 8) | d_[pos++];
        return v;
    }
    std::uint8_t U8(std::size_t& pos, const char* campo) const { return std::uint8_t(Senza(pos, 1, campo)); }
    std::uint16_t U16(std::size_t& pos, const char* campo) const { return std::uint16_t(Senza(pos, 2, campo)); }
    std::uint32_t U32(std::size_t& pos, const char* campo) const { return Senza(pos, 4, campo); }
    std::int16_t S16(std::size_t& pos, const char* campo) const { return std::int16_t(U16(pos, campo)); }
    std::int32_t S32(std::size_t& pos, const char* campo) const { return std::int32_t(U32(pos, campo)); }
    std::string Testo(std::size_t& pos, std::size_t n, const char* campo) const {
        Serve(pos, n, campo);
        std::string s(d_.begin() + long(pos), d_.begin() + long(pos + n));
        pos += n;
        return s;
    }

private:
    const std::vector<std::uint8_t>& d_;
};

// Fixed blocks before the stream: set-up header, ports, general data.
struct Fissi {
    std::vector<std::uint8_t> setup, porta[3], generali;  // porta: 0x20, 0x60, 0x30
    bool setupLetto = false, generaliLetti = false;
    bool portaLetta[3] = {false, false, false};
};

std::uint32_t Campo(const std::vector<std::uint8_t>& b, std::size_t da, int n) {
    std::uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = (v << 8) | b[da + std::size_t(i)];
    return v;
}
std::string Dec16(std::uint32_t v) { return std::to_string(std::int16_t(std::uint16_t(v))); }

// The record text of one line: its address and data bytes, or why it is refused.
struct Record {
    std::uint32_t indirizzo = 0;
    std::vector<std::uint8_t> dati;
    bool fine = false;
};

Record LeggiRecord(std::string_view riga) {
    if (ControllaStringaCorrotta(riga)) throw Rotta{Msg::StringaCorrotta, std::string(riga)};
    Record r;
    if (riga == "S9030000FC") {
        r.fine = true;
        return r;
    }
    auto cifre = [&](std::size_t da, std::size_t n) {
        std::uint32_t v = 0;
        for (std::size_t i = da; i < da + n; ++i) {
            const int d = compila::CifraEsadecimale(riga[i]);
            if (d < 0) throw Rotta{Msg::StringaCorrotta, std::string(riga)};
            v = v * 16 + std::uint32_t(d);
        }
        return v;
    };
    // Every record is read as S2: six address digits, then 2 x count - 8 data digits.
    const std::uint32_t conta = cifre(2, 2);
    if (conta < 4 || riga.size() < 10 + 2 * std::size_t(conta) - 8 + 2) throw Rotta{Msg::StringaCorrotta, std::string(riga)};
    r.indirizzo = cifre(4, 6);
    for (std::size_t i = 0; i < 2 * std::size_t(conta) - 8; i += 2) r.dati.push_back(std::uint8_t(cifre(10 + i, 2)));
    return r;
}

class Decodificatore {
public:
    Decodificatore(const ContestoDecodifica& c, EsitoDecodifica& e) : c_(c), e_(e), p_(e.progetto), t_(e.terminale) {}

    void Righe(std::string_view testo);
    void Progetto();

private:
    const ContestoDecodifica& c_;
    EsitoDecodifica& e_;
    pg::ModelloProgetto& p_;
    ConfigurazioneTerminale& t_;
    std::vector<std::uint8_t> blocco_, dati_;
    int stato_ = 0;
    int L_ = 0, P_ = 0, A_ = 0, C_ = 0;
    bool qualcosa_ = false;
    // The constant table does not change while decoding; each value is looked up once.
    std::map<std::pair<std::int64_t, std::string>, std::string> nomi_;

    const std::string& Nome(std::int64_t valore, const char* gruppo) {
        auto [it, nuovo] = nomi_.try_emplace({valore, gruppo});
        if (nuovo) it->second = CostanteVestrelDaValore(std::to_string(valore), gruppo);
        return it->second;
    }

    // Graphic projects: cell size in pixels, coordinates in pixels (colour) or in cells, and the
    // picture addresses met, put in the registry in address order once everything is read.
    int W_ = 0, H_ = 0;
    bool colori_ = false, arm_ = false;
    bool verticale_ = false;  // pictures packed one byte per pixel column of a text row
    // Where a picture's registry number goes, found again when it is known (the lists grow meanwhile).
    struct Rinvio {
        std::function<std::string&()> campo;
        std::uint32_t indirizzo;
    };
    std::vector<Rinvio> immaginiRinviate_;
    struct VarRinviata {
        int pagina;
        int cella;
        std::uint32_t indirizzo;
        std::size_t oggetto;  // the VAR object of language 1
    };
    std::vector<VarRinviata> variabiliRinviate_;
    // String tables, read once the start of every later table, alarm and picture is known.
    struct StringheRinviate {
        int voce;
        std::uint32_t indirizzo;
        std::size_t larghezza;
        std::int64_t valori;  // the variable's values, from its minimum to its maximum
    };
    std::vector<StringheRinviate> stringheRinviate_;
    std::vector<std::uint32_t> inizi_;
    // Where the last record or table whose length is known ends (graphic projects): what lies after
    // it and before the pictures is text alarms, which nothing points at.
    std::size_t fineNota_ = 0;
    // PLC terminals number their eight user glyphs in an order of their own: the characters the
    // compiler mapped are taken back, in cells always, in tables except on the model that keeps them.
    std::array<char, 8> glifi_{};
    bool glifiCelle_ = false, glifiTabelle_ = false;
    char Glifo(std::uint8_t b, bool mappati) const { return mappati && b < 8 ? glifi_[b] : char(b); }
    std::string TestoTabella(std::string s) const {
        for (char& ch : s) ch = Glifo(std::uint8_t(ch), glifiTabelle_);
        return s;
    }
    std::vector<std::uint32_t> allarmiGrafici_;
    void RisolviStringhe(const Lettore& r);
    void AllarmiTestoGrafici(const Lettore& r);

    void Setup();
    void Porta(int k, const char* seriale);
    void Grafico(const Lettore& r);
    void PaginaGrafica(const Lettore& r, int n, std::uint32_t ptr, bool allarme);
    void TestiGrafici(const Lettore& r, std::size_t& pos, std::vector<pg::Pagina*>& lingue);
    void FunzioniGrafiche(const Lettore& r, std::size_t& pos, pg::Pagina& pagina);
    void OggettiImmagine(const Lettore& r, std::size_t& pos, pg::Pagina& pagina);
    void PulsantiTouch(const Lettore& r, std::size_t& pos, std::vector<pg::Pagina*>& lingue);
    std::int64_t Coordinata(const Lettore& r, std::size_t& pos, int cella, const char* campo);
    std::string Immagine(const Lettore& r, std::uint32_t ptr);
    void RisolviImmagini(const Lettore& r);
    void ParametriMacro(const Lettore& r, std::size_t& pos, std::string& macro, std::array<std::string, 6>& par);
    void Generali();
    std::vector<std::uint32_t> Liste(const Lettore& r, bool senzaSpazi, std::uint32_t& pAllarmi);
    void TestoListe(const Lettore& r);
    void TestoPagina(const Lettore& r, int n, std::uint32_t ptr);
    pg::Variabile Variabile(const Lettore& r, std::uint32_t ptr);
    void Tabella(const Lettore& r, const pg::Variabile& v, std::uint32_t ptr, std::uint8_t formato);
    void Tasti(const Lettore& r, std::size_t& pos, int pagina, bool premuto);
    void DimensionaOggetto(pg::FunzioneGrafica& o, const pg::Variabile& v) const;
    void OggettoFigure(pg::FunzioneGrafica& o, pg::Variabile& v) const;
};

void Decodificatore::Righe(std::string_view testo) {
    bool fine = false;
    PerOgniRiga(testo, [&](std::string_view riga) {
        qualcosa_ = true;
        const Record rec = LeggiRecord(riga);
        const std::uint32_t a = rec.indirizzo;
        switch (stato_) {
        case 0:
            blocco_.insert(blocco_.end(), rec.dati.begin(), rec.dati.end());
            if (rec.fine || a != 0x10) break;
            stato_ = 1;
            Setup();
            break;
        case 1:
            if (rec.fine) break;
            if (a >= 0x20) blocco_.insert(blocco_.end(), rec.dati.begin(), rec.dati.end());
            if (a != 0x20) break;
            stato_ = 2;
            Porta(1, "INTERNAL,COM_0");
            break;
        case 2:
        case 3:
            if (rec.fine) break;
            if (Maiuscolo(t_.Serial).find("COM_2") != std::string::npos) {
                if (a >= 0x30) blocco_.insert(blocco_.end(), rec.dati.begin(), rec.dati.end());
                if (a == 0x30) {
                    ++stato_;
                    Porta(3, "INTERNAL,COM_2");
                }
            } else if (stato_ == 2) {
                stato_ = 3;
            }
            if (a >= 0x60) blocco_.insert(blocco_.end(), rec.dati.begin(), rec.dati.end());
            if (a != 0x60) break;
            ++stato_;
            Porta(2, "INTERNAL,COM_1");
            break;
        case 4:
            if (rec.fine) break;
            if (a >= 0x80) blocco_.insert(blocco_.end(), rec.dati.begin(), rec.dati.end());
            if (a != 0x80) break;
            stato_ = 5;
            Generali();
            break;
        case 5:
            if (!rec.fine) {
                if (a >= 0x100) dati_.insert(dati_.end(), rec.dati.begin(), rec.dati.end());
                break;
            }
            fine = true;
            if (Maiuscolo(t_.Display) == "TEXT") stato_ = 400;
            else if (Maiuscolo(t_.Display) == "GRAPHIC") stato_ = 500;
            break;
        default:
            break;
        }
        return true;
    });
    if (!qualcosa_) throw Rotta{Msg::FileNonValido, {}};
    if (!fine || (stato_ != 400 && stato_ != 500)) Incompleta("state " + std::to_string(stato_));
}

void Decodificatore::Setup() {
    const auto& b = blocco_;
    if (b.size() < 26) Incompleta("set-up");
    const std::string codice = Esadecimale(Campo(b, 0, 2));
    std::string linea = compila::LineaModelloDaCodice(std::string(4 - std::min<std::size_t>(4, codice.size()), '0') + codice);
    if (linea.empty() && c_.sceltaModello) linea = c_.sceltaModello();
    if (linea.empty()) Incompleta("type " + codice);
    auto cfg = c_.configurazione ? c_.configurazione(linea) : std::nullopt;
    if (!cfg) Incompleta(linea);
    t_ = *cfg;
    t_.LineaModello = linea;
    auto& d = p_.Dati;
    d.Modello = linea;
    const std::uint32_t f = Campo(b, 4, 2);
    d.DisplayRemoto = 0;
    std::int16_t* flag[] = {&d.MultiPort, &d.MultiPlc, &d.Pipeline, &d.Beeper,   &d.LocalHandShake, &d.Clock,   &d.NumKey,
                            &d.BeepAlarm, &d.Dac_GSM,  &d.Modem_0,  &d.Modem_1, &d.ModBusWriteMode, &d.PipeHex};
    for (int i = 0; i < 13; ++i) *flag[i] = (f >> i) & 1 ? 1 : 0;
    d.NomeProgetto = "Read Pages";
    d.setCaratteri = "0";
    d.MainCom = Nome(b[6], "attribute");
    d.allScroll = std::to_string(b[7]);
    d.ComDelay = std::to_string(b[8]);
    d.Espansioni = b[9];
    std::string* pipe[] = {&d.pipe_0to1_0, &d.pipe_0to1_1, &d.pipe_0to1_n, &d.pipe_0to1_t,
                           &d.pipe_1to0_0, &d.pipe_1to0_1, &d.pipe_1to0_n, &d.pipe_1to0_t};
    for (int i = 0; i < 8; ++i) *pipe[i] = Dec16(Campo(b, 10 + 2 * std::size_t(i), 2));
    blocco_.clear();
}

void Decodificatore::Porta(int k, const char* seriale) {
    const auto& b = blocco_;
    if (b.size() < 13) Incompleta(seriale);
    if (Ub(p_.PorteSeriali) < k) pg::RedimPreserve(p_.PorteSeriali, k);
    auto& s = p_.PorteSeriali[std::size_t(k)];
    s.protocollo = Nome(b[0], "proto");
    s.baud = std::to_string(Campo(b, 1, 4));
    s.bits = std::to_string(b[5]);
    s.parita = Nome(b[6], "parita");
    s.stops = std::to_string(b[7]);
    s.indTerminale = std::to_string(b[8]);
    s.indPlc = std::to_string(b[9]);
    s.nrPlc = std::to_string(b[10]);
    s.plcArea = std::to_string(Campo(b, 11, 2));
    s.serial = seriale;
    blocco_.clear();
}

void Decodificatore::Generali() {
    const auto& b = blocco_;
    // A terminal with a PLC has its cycle time there and no alarm address.
    if (b.size() < (t_.PlcPresente ? 12u : 14u)) Incompleta("general");
    auto& d = p_.Dati;
    d.iniPage = Dec16(Campo(b, 0, 2));
    d.iniDelay = Dec16(Campo(b, 2, 2));
    L_ = std::int16_t(Campo(b, 4, 2));
    P_ = std::int16_t(Campo(b, 6, 2));
    A_ = std::int16_t(Campo(b, 8, 2));
    const int ms = int(Campo(b, 10, 2));
    d.TCiclo = "0";
    for (int i = 0; ms != 0 && i <= 41; ++i)
        if (compila::TempoCiclo(i) == ms) d.TCiclo = std::to_string(i);
    if (!t_.PlcPresente) d.LocalAlarmAddr = Dec16(Campo(b, 12, 2));
    if (L_ < 1 || P_ < 1 || A_ < 0) Incompleta("L=" + std::to_string(L_) + " P=" + std::to_string(P_) + " A=" + std::to_string(A_));
    blocco_.clear();
}

void Decodificatore::Progetto() {
    const Lettore r(dati_);
    C_ = std::max(0, t_.N_cols) * std::max(0, t_.N_rows);
    glifiCelle_ = t_.PlcPresente;
    glifiTabelle_ = t_.PlcPresente && t_.LineaModello != "Model=HOV_610";
    const bool ladder = Maiuscolo(t_.Ladder_Interpretato) == "YES";
    for (int b = 0; b < 8; ++b) glifi_[std::size_t(b)] = char(b);
    // Two glyphs may share a code: the lower one comes back.
    for (int i = 7; i >= 0; --i) {
        const std::string codice = ConvertiCarattereDisplay(char(i), ladder);
        const int b = codice.size() == 1 ? CifraEsadecimale(codice[0]) : -1;
        if (b >= 0 && b < 8) glifi_[std::size_t(b)] = char(i);
    }
    p_.Flag.ProgettoSenzaNome = true;
    if (stato_ == 500) {
        Grafico(r);
        return;
    }
    // Every page and alarm needs its pointer and its text in the image: larger counts cannot be real,
    // and sizing the project by them first would take memory the image never justified.
    const std::uint64_t n = r.Dimensione();
    const std::uint64_t L = std::uint64_t(L_), P = std::uint64_t(P_), A = std::uint64_t(A_), C = std::uint64_t(C_);
    if (12 + 10 * L + (22 + L * C) * P + 4 * A > n) Incompleta("L=" + std::to_string(L_) + " P=" + std::to_string(P_));
    pg::Redim(p_.Lingue, L_);
    std::vector<std::vector<pg::Cella>*> celle;
    for (int l = 1; l <= L_; ++l) {
        auto& lg = p_.Lingue[std::size_t(l)];
        pg::Redim(lg.Pagine, P_);
        for (int k = 1; k <= P_; ++k) celle.push_back(&lg.Pagine[std::size_t(k)].Celle);
        pg::Redim(lg.AllarmiTesto, A_);
    }
    CreaCelle(celle, std::size_t(C_) + 1);
    TestoListe(r);
}

// The list block: language names (graphic projects trim their blanks), default page names, the
// model's keys on every page; gives the page addresses and where the alarm list is.
std::vector<std::uint32_t> Decodificatore::Liste(const Lettore& r, bool senzaSpazi, std::uint32_t& pAllarmi) {
    std::size_t pos = 0;
    const std::uint32_t pLingue = r.U32(pos, "languages"), pPagine = r.U32(pos, "pages");
    pAllarmi = r.U32(pos, "alarms");
    std::size_t q = r.Posizione(pLingue, "languages");
    for (int l = 1; l <= L_; ++l) {
        std::string nome = r.Testo(q, 10, "language name");
        if (senzaSpazi) nome.erase(nome.find_last_not_of(' ') + 1);
        p_.Lingue[std::size_t(l)].Nome = std::move(nome);
    }
    const std::string nomePagina(TestoLingua(154));
    q = r.Posizione(pPagine, "pages");
    std::vector<std::uint32_t> pagine;
    for (int k = 1; k <= P_; ++k) pagine.push_back(r.U32(q, "page"));
    for (int k = 1; k <= P_; ++k) {
        p_.Lingue[1].Pagine[std::size_t(k)].Nome = nomePagina + std::to_string(k - 1);
        if (c_.tasti) c_.tasti(p_, t_.LineaModello, k);
    }
    return pagine;
}

void Decodificatore::TestoListe(const Lettore& r) {
    std::uint32_t pAllarmi = 0;
    const std::vector<std::uint32_t> pagine = Liste(r, false, pAllarmi);
    for (int k = 1; k <= P_; ++k) TestoPagina(r, k, pagine[std::size_t(k - 1)]);
    if (A_ == 0) {
        RisolviStringhe(r);
        return;
    }
    std::size_t q = r.Posizione(pAllarmi, "alarms");
    std::vector<std::size_t> allarmi;
    for (int a = 1; a <= A_; ++a) {
        const std::uint32_t pa = r.U32(q, "alarm");
        allarmi.push_back(r.Posizione(pa, "alarm"));
        inizi_.push_back(pa);
    }
    RisolviStringhe(r);
    // Every alarm holds as many cells as the project's first one, whole rows that need not fill the
    // display; the alarms close the stream and lie one after the other, so the last one's length
    // gives the count and the others' spacing confirms it (an image cut short fails here).
    const std::size_t coda = r.Dimensione() - allarmi.back();
    const std::size_t L = std::size_t(L_), cols = std::size_t(std::max(1, t_.N_cols));
    bool intere = coda % L == 0 && coda / L <= std::size_t(C_) && (coda / L == std::size_t(C_) || (coda / L) % cols == 0);
    for (std::size_t a = 1; a < allarmi.size() && intere; ++a) intere = allarmi[a] - allarmi[a - 1] == coda;
    if (!intere) Incompleta("alarm cells");
    const int celleAllarme = int(coda / L);
    for (int a = 1; a <= A_; ++a) {
        std::size_t t = allarmi[std::size_t(a - 1)];
        for (int l = 1; l <= L_; ++l) {
            auto& celle = p_.Lingue[std::size_t(l)].AllarmiTesto[std::size_t(a)].Stringhe;
            pg::Redim(celle, celleAllarme);
            for (int c = 1; c <= celleAllarme; ++c)
                celle[std::size_t(c)] = std::string(1, Glifo(r.U8(t, "alarm text"), glifiCelle_));
        }
    }
}

void Decodificatore::TestoPagina(const Lettore& r, int n, std::uint32_t ptr) {
    std::size_t pos = r.Posizione(ptr, "page");
    auto& pagina1 = p_.Lingue[1].Pagine[std::size_t(n)];
    pagina1.Attributi = std::to_string(r.S16(pos, "page options"));
    const std::uint32_t leds = r.U32(pos, "leds");
    const std::uint32_t pTesto = r.U32(pos, "text"), pVar = r.U32(pos, "variables"), pP = r.U32(pos, "keys"),
                        pR = r.U32(pos, "keys");
    std::size_t t = r.Posizione(pTesto, "text");
    for (int l = 1; l <= L_; ++l) {
        auto& celle = p_.Lingue[std::size_t(l)].Pagine[std::size_t(n)].Celle;
        for (int c = 1; c <= C_; ++c)
            celle[std::size_t(c)].Carattere = std::string(1, Glifo(r.U8(t, "page text"), glifiCelle_));
    }
    std::size_t v = r.Posizione(pVar, "variables");
    const int nVar = r.U8(v, "variable count");
    for (int i = 0; i < nVar; ++i) {
        const int col = r.U8(v, "column"), riga = r.U8(v, "row");
        const std::uint32_t pv = r.U32(v, "variable");
        pg::Variabile var = Variabile(r, pv);
        const int s = col + t_.N_cols * riga + 1;
        if (s < 1 || s > C_) Incompleta("cell " + std::to_string(s));
        var.inizioVariabile = std::int16_t(s);
        const bool segno = ConSegno(var);
        const int w = Caratteri(var);
        auto& celle = pagina1.Celle;
        for (int c = s; c < s + std::max(w, 1) && c <= C_; ++c) {
            auto& cella = celle[std::size_t(c)];
            cella.Var = var;
            if (c != s) cella.Var.Modifica().bitIndex.clear();
            const bool punto = var.puntoVar > 0 && c == s + var.cifreVar + (segno ? 1 : 0);
            cella.Carattere = segno && c == s ? "+R" : punto ? ".R" : "VR";
        }
    }
    std::size_t k = r.Posizione(pP, "keys");
    Tasti(r, k, n, true);
    k = r.Posizione(pR, "keys");
    Tasti(r, k, n, false);
    auto& tasti = pagina1.Pulsanti;
    for (int b = 0; b <= 28; ++b)
        if ((leds >> b) & 1 && b + 1 <= Ub(tasti)) {
            tasti[std::size_t(b + 1)].Led = -1;
            tasti[std::size_t(b + 1)].LedAct = -1;
        }
}

pg::Variabile Decodificatore::Variabile(const Lettore& r, std::uint32_t ptr) {
    std::size_t pos = r.Posizione(ptr, "variable");
    r.Serve(pos, 39, "variable");
    fineNota_ = std::max(fineNota_, pos + 39);
    pg::Variabile v;
    v.idVariabile = std::to_string(r.S16(pos, "id"));
    const std::uint8_t formato = r.U8(pos, "format");
    const std::uint8_t tipo = r.U8(pos, "type");
    const int classe = tipo & 0xF8;
    v.tipoVar = Nome(classe, "form");
    v.dimVar = Nome(tipo & 7, "wide");
    // Bars, sliders and graphs (sized by their object) and dials: the compiler moves some of their
    // fields to other places of the record; each is read back from where it was written.
    const std::string& k = v.tipoVar;
    const bool grafico = pg::TipoGrafico(k);
    const bool tachi = pg::TipoStrumento(k);
    const bool curve = k == "GRAPH" || k == "GRAPH_GAUSS" || k == "GRAPH_XY";
    const std::string modello = Maiuscolo(t_.LineaModello);
    const bool hor = modello == "MODEL=HOR_610" || modello == "MODEL=HOR_620";
    const bool plc = t_.PlcPresente;
    if (classe == 112 || classe == 120) {
        v.cifreVar = formato;
    } else if (tachi) {
        v.Num_Ref = formato;
    } else if (hor && (k == "GRAPH" || k == "GRAPH_GAUSS")) {
        v.Num_Ref = std::int16_t(formato >> 4);
        v.cifreVar = std::int16_t(formato & 15);
    } else {
        v.puntoVar = std::int16_t(formato >> 5);
        v.cifreVar = std::int16_t(formato & 31);
    }
    const std::uint8_t area = r.U8(pos, "area");
    if (tachi) {
        // A dial keeps its axis divisions there, nothing for a text size.
        v.varDim = area == 0 ? "D11" : std::to_string(area);
        v.indVarInt = Nome(0, "area var");
    } else if (curve && stato_ == 500 && (hor || plc)) {
        if (k == "GRAPH_XY" || plc) {
            v.varDim = std::to_string(area >> 4);
            v.Div_AsseY = std::int16_t(area & 15);
        } else {
            v.varDim = std::to_string(area);
        }
        v.indVarInt = Nome(0, "area var");
    } else {
        v.varDim = Nome(area & 0xF0, "dimArea");
        v.indVarInt = Nome(area & 0x0F, "area var");
    }
    v.indPlc = r.U8(pos, "plc");
    const std::uint16_t at = r.U16(pos, "attributes");
    if (at & 3) v.valCom = Nome(at & 3, "COM_");
    std::int16_t* flag[] = {&v.ENA, &v.IMM, &v.REMM, &v.RFS, &v.BOX, &v.index, &v.PWD, &v.ENG, &v.BW, &v.RIC, &v.CAL, &v.OMR_HEX};
    for (int i = 0; i < 12; ++i) *flag[i] = (at >> (i + 2)) & 1 ? 1 : 0;
    v.minimo = std::to_string(r.S32(pos, "minimum"));
    v.massimo = std::to_string(r.S32(pos, "maximum"));
    v.sMinENG = r.S32(pos, "scale");
    v.sMaxENG = r.S32(pos, "scale");
    v.tMinENG = r.S32(pos, "scale");
    const std::int32_t y1 = r.S32(pos, "scale");
    const std::uint32_t tabella = r.U32(pos, "table");
    const std::uint16_t indice = r.U16(pos, "index");
    const std::uint8_t elementi = r.U8(pos, "elements");
    // Graphs, bars and dials count in Num_Ref (below), as the project file keeps them.
    if (!grafico && !tachi) v.nEleIndex = elementi;
    if (classe == 104 || classe == 120) {
        // Bit types hold the mask of their bit where the others hold an index.
        int bit = 0;
        while (bit < 15 && !((indice >> bit) & 1)) ++bit;
        v.bitIndex = std::to_string(bit);
        v.indIndex = "0";
    } else if (grafico) {
        // The first reference, the second (where others point at a table), and the object's size in
        // cells; the project keeps the size in pixels.
        v.Ref0 = y1;
        v.Ref1 = std::int32_t(tabella);
        v.bitIndex = std::to_string((indice >> 8) * W_);
        v.tMaxENG = (indice & 0xFF) * H_;
    } else {
        v.indIndex = std::to_string(std::int16_t(indice));
    }
    if (!grafico) (tachi && v.CAL == 1 ? v.MaxBitScale : v.tMaxENG) = y1;
    // The element count: decimal digits written as hexadecimal ones for some graphs; a dial's and a
    // bar-model graph's byte is its Y axis divisions.
    const std::int16_t decimale = std::int16_t((elementi >> 4) * 10 + (elementi & 15));
    if (tachi || (hor && (k == "GRAPH" || k == "GRAPH_GAUSS"))) {
        v.Div_AsseY = elementi;
    } else if (k == "GRAPH_XY" || (curve && plc)) {
        v.Num_Ref = decimale;
    } else if (grafico) {
        v.Num_Ref = elementi;
    }
    if (tabella != 0 && !grafico && !tachi) Tabella(r, v, tabella, formato);
    return v;
}

void Decodificatore::Tabella(const Lettore& r, const pg::Variabile& v, std::uint32_t ptr, std::uint8_t formato) {
    const int classe = int(Val(CostanteVestrel(v.tipoVar, 3)));
    const std::string nome = v.indVarInt + v.idVariabile;
    const std::string plc = std::to_string(v.indPlc);
    std::size_t pos = r.Posizione(ptr, "table");
    const std::size_t L = formato;
    if (classe == 96) {
        if (L == 0) Incompleta("strings of " + nome);
        r.Posizione(ptr, "strings");
        auto& vs1 = p_.Lingue[1].VarStringhe;
        int s = 1;
        while (s <= Ub(vs1) && !(vs1[std::size_t(s)].NomeVar == nome && vs1[std::size_t(s)].Com == v.valCom &&
                                 vs1[std::size_t(s)].IndPlc == plc))
            ++s;
        if (s <= Ub(vs1)) return;  // the same texts met again: the first table gives them
        for (int l = 1; l <= L_; ++l) {
            auto& vs = p_.Lingue[std::size_t(l)].VarStringhe;
            if (Ub(vs) < s) pg::RedimPreserve(vs, s);
            vs[std::size_t(s)].NomeVar = nome;
            vs[std::size_t(s)].Com = v.valCom;
            vs[std::size_t(s)].IndPlc = plc;
        }
        // The compiler writes every text the variable has, whatever its limits: how many is known
        // once the table's end is, that is where the next table, alarm or picture starts.
        stringheRinviate_.push_back({s, ptr, L, std::int64_t(Val(v.massimo)) - std::int64_t(Val(v.minimo)) + 1});
    } else if (classe == 104) {
        inizi_.push_back(ptr);
        const int bit = int(Val(v.bitIndex));
        for (int l = 1; l <= L_; ++l) {
            auto& vb = p_.Lingue[std::size_t(l)].VarBitStringhe;
            int s = 1;
            while (s <= Ub(vb) && !(vb[std::size_t(s)].NomeVar == nome && vb[std::size_t(s)].Com == v.valCom &&
                                    vb[std::size_t(s)].IndPlc == plc))
                ++s;
            if (s > Ub(vb)) {
                pg::RedimPreserve(vb, s);
                vb[std::size_t(s)].NomeVar = nome;
                vb[std::size_t(s)].Com = v.valCom;
                vb[std::size_t(s)].IndPlc = plc;
            }
            // The compiler writes the clear text before the set one.
            vb[std::size_t(s)].Falso[std::size_t(bit + 1)] = TestoTabella(r.Testo(pos, L, "bit string"));
            vb[std::size_t(s)].Vero[std::size_t(bit + 1)] = TestoTabella(r.Testo(pos, L, "bit string"));
        }
        fineNota_ = std::max(fineNota_, pos);
    } else if (classe == 112 || classe == 120) {
        // Picture tables: one entry per value from the minimum to the maximum, or the clear and the
        // set picture of the bit. Graphic terminals take a picture's address, text terminals the
        // number of one of their own pictures, written in hexadecimal digits as it stands.
        auto& l1 = p_.Lingue[1];
        const bool bit = classe == 120;
        const std::int64_t n = bit ? 2 : std::int64_t(Val(v.massimo)) - std::int64_t(Val(v.minimo)) + 1;
        if (n < 1 || std::uint64_t(n) * 4 > r.Dimensione()) Incompleta("pictures of " + nome);
        std::vector<std::uint32_t> indirizzi;
        for (std::int64_t m = 0; m < n; ++m) indirizzi.push_back(r.U32(pos, "picture"));
        fineNota_ = std::max(fineNota_, pos);
        const bool testo = stato_ == 400;
        auto figura = [&](std::function<std::string&()> campo, std::uint32_t valore) {
            if (testo) campo() = Esadecimale(std::int64_t(valore));
            else if (valore != 0) immaginiRinviate_.push_back({std::move(campo), valore});  // 0: no picture
        };
        if (bit) {
            const std::size_t k = std::size_t(std::clamp(int(Val(v.bitIndex)) + 1, 1, 16));
            int s = 1;
            while (s <= Ub(l1.ObjBitStringhe) && !(l1.ObjBitStringhe[std::size_t(s)].NomeVar == nome &&
                                                  l1.ObjBitStringhe[std::size_t(s)].Com == v.valCom))
                ++s;
            if (s > Ub(l1.ObjBitStringhe)) {
                pg::RedimPreserve(l1.ObjBitStringhe, s);
                l1.ObjBitStringhe[std::size_t(s)].NomeVar = nome;
                l1.ObjBitStringhe[std::size_t(s)].Com = v.valCom;
                l1.ObjBitStringhe[std::size_t(s)].IndPlc = plc;
            }
            const std::size_t i = std::size_t(s);
            figura([&l1, i, k]() -> std::string& { return l1.ObjBitStringhe[i].Falso[k]; }, indirizzi[0]);
            figura([&l1, i, k]() -> std::string& { return l1.ObjBitStringhe[i].Vero[k]; }, indirizzi[1]);
            return;
        }
        int s = 1;
        while (s <= Ub(l1.ObjStringhe) &&
               !(l1.ObjStringhe[std::size_t(s)].NomeVar == nome && l1.ObjStringhe[std::size_t(s)].Com == v.valCom))
            ++s;
        if (s <= Ub(l1.ObjStringhe)) return;  // the same variable met again: its table is read
        pg::RedimPreserve(l1.ObjStringhe, s);
        auto& o = l1.ObjStringhe[std::size_t(s)];
        o.NomeVar = nome;
        o.Com = v.valCom;
        o.IndPlc = plc;
        // The compiler takes the maximum from the table's length (as if the minimum were 0) and
        // writes the pictures from the minimum to it: the table gets the entries that give the
        // maximum back, the pictures written in the first ones (all of them, for a negative minimum).
        const std::int64_t voci = std::max(std::int64_t(Val(v.massimo)) + 1, n);
        if (voci > 65536) Incompleta("pictures of " + nome);
        pg::Redim(o.Stringhe, int(voci));
        for (std::int64_t m = 1; m <= n; ++m)
            figura([&l1, si = std::size_t(s), mi = std::size_t(m)]() -> std::string& { return l1.ObjStringhe[si].Stringhe[mi]; },
                   indirizzi[std::size_t(m - 1)]);
    }
}

void Decodificatore::RisolviStringhe(const Lettore& r) {
    std::vector<std::uint32_t> inizi = inizi_;
    for (const auto& t : stringheRinviate_) inizi.push_back(t.indirizzo);
    for (const auto& i : immaginiRinviate_) inizi.push_back(i.indirizzo);
    inizi.push_back(std::uint32_t(r.Dimensione() + Lettore::kBase));
    std::sort(inizi.begin(), inizi.end());
    for (const auto& t : stringheRinviate_) {
        const std::size_t byte = *std::upper_bound(inizi.begin(), inizi.end(), t.indirizzo) - t.indirizzo;
        // The table holds every language's texts one after the other, but not how many each has:
        // each language takes an equal share, the first ones any text over.
        const std::size_t testi = byte / t.larghezza, L = std::size_t(L_);
        if (testi < 1 || testi / L > 65536) Incompleta("strings @ 0x" + Esadecimale(t.indirizzo));
        const std::size_t quota = (testi + L - 1) / L;
        std::size_t restanti = testi;
        std::size_t pos = r.Posizione(t.indirizzo, "strings");
        for (int l = 1; l <= L_; ++l) {
            const std::size_t z = std::min(quota, restanti);
            restanti -= z;
            auto& st = p_.Lingue[std::size_t(l)].VarStringhe[std::size_t(t.voce)].Stringhe;
            pg::Redim(st, int(z));
            for (std::size_t m = 1; m <= z; ++m) st[m] = TestoTabella(r.Testo(pos, t.larghezza, "string"));
        }
    }
}

void Decodificatore::Tasti(const Lettore& r, std::size_t& pos, int pagina, bool premuto) {
    const std::uint16_t sistema = r.U16(pos, "key mask");
    const std::uint32_t funzioni = r.U32(pos, "key mask");
    const auto& prima = p_.Lingue[1].Pagine[1].Pulsanti;
    auto& tasti = p_.Lingue[1].Pagine[std::size_t(pagina)].Pulsanti;
    auto record = [&](const std::string& nome) {
        const std::uint8_t macro = r.U8(pos, "macro");
        const std::uint8_t porta = r.U8(pos, "macro port");
        const std::uint8_t plc = r.U8(pos, "macro plc");
        const std::uint16_t par1 = r.U16(pos, "macro parameter"), par2 = r.U16(pos, "macro parameter");
        int k = 1;
        while (k <= Ub(prima) && prima[std::size_t(k)].NomeTasto != nome) ++k;
        // A bit without a key of that name on this model loses its macro.
        if (nome.empty() || k > Ub(prima) || k > Ub(tasti)) return;
        auto& t = tasti[std::size_t(k)];
        (premuto ? t.MacroP : t.MacroR) = Nome(macro, "macro");
        auto& par = premuto ? t.ParametriP : t.ParametriR;
        // Unsigned as the compiler writes them: it takes no negative parameter.
        par[1] = std::to_string(par1);
        par[2] = std::to_string(par2);
        par[3] = porta > 0 ? "COM_" + std::to_string(porta - 1) : std::string();
        par[4] = std::to_string(plc);
    };
    for (int b = 0; b < 16; ++b)
        if ((sistema >> b) & 1) record(compila::TrovaIdPulsanteKey(double(1u << b), t_.LineaModello));
    for (int b = 0; b < 32; ++b)
        if ((funzioni >> b) & 1) record(compila::TrovaIdPulsanteKeyF(double(1u << b)));
}


// ---- Graphic projects ----

std::int64_t Decodificatore::Coordinata(const Lettore& r, std::size_t& pos, int cella, const char* campo) {
    // Colour terminals take pixels on two bytes, monochrome ones character cells on one.
    if (colori_) return r.S16(pos, campo);
    return std::int64_t(r.U8(pos, campo)) * cella;
}

void Decodificatore::Grafico(const Lettore& r) {
    colori_ = Maiuscolo(t_.DisplayColori) == "YES";
    arm_ = Maiuscolo(t_.CpuARM).find("YES") != std::string::npos;
    const std::string modello = Maiuscolo(t_.LineaModello);
    verticale_ = modello == "MODEL=QO_721" || modello == "MODEL=QO_721R";
    W_ = t_.N_cols > 0 ? (t_.X_max + 1) / t_.N_cols : 0;
    H_ = t_.N_rows > 0 ? (t_.Y_max + 1) / t_.N_rows : 0;
    // A monochrome picture byte holds one cell row: the compiler takes no wider cell.
    if (W_ <= 0 || H_ <= 0 || (!colori_ && W_ > 8)) Incompleta("cell size");
    const std::uint64_t n = r.Dimensione();
    const std::uint64_t L = std::uint64_t(L_), P = std::uint64_t(P_), A = std::uint64_t(A_);
    // Each page needs its header and each alarm its window and pointers: larger counts cannot be real.
    if (12 + 10 * L + (4 + 40 + 4 * L) * P + 4 * A > n) Incompleta("L=" + std::to_string(L_) + " P=" + std::to_string(P_));
    pg::Redim(p_.Lingue, L_);
    for (int l = 1; l <= L_; ++l) {
        auto& lg = p_.Lingue[std::size_t(l)];
        pg::Redim(lg.Pagine, P_);
        pg::Redim(lg.PagineAllarmi, A_);
    }
    pg::Redim(p_.RegistroImmagini, 0);
    std::uint32_t pAllarmi = 0;
    const std::vector<std::uint32_t> pagine = Liste(r, true, pAllarmi);
    for (int k = 1; k <= P_; ++k) PaginaGrafica(r, k, pagine[std::size_t(k - 1)], false);
    if (A_ > 0) {
        std::size_t q = r.Posizione(pAllarmi, "alarms");
        auto& allarmi = allarmiGrafici_;
        for (int a = 1; a <= A_; ++a) allarmi.push_back(r.U32(q, "alarm"));
        inizi_.insert(inizi_.end(), allarmi.begin(), allarmi.end());
        for (int a = 1; a <= A_; ++a) PaginaGrafica(r, a, allarmi[std::size_t(a - 1)], true);
    }
    // Graphic pages keep their variables in cells, one per variable object: every page of every
    // language gets as many as the fullest one.
    int celle = 0;
    for (const VarRinviata& v : variabiliRinviate_) celle = std::max(celle, v.cella);
    for (int l = 1; l <= L_; ++l)
        for (int k = 1; k <= P_; ++k) pg::Redim(p_.Lingue[std::size_t(l)].Pagine[std::size_t(k)].Celle, celle);
    // The variables of every page, now that their cells are known.
    for (const VarRinviata& v : variabiliRinviate_) {
        pg::Variabile var = Variabile(r, v.indirizzo);
        var.inizioVariabile = std::int16_t(v.cella);
        auto& pagina = p_.Lingue[1].Pagine[std::size_t(v.pagina)];
        DimensionaOggetto(pagina.FunzioniGrafiche[v.oggetto], var);
        pagina.Celle[std::size_t(v.cella)].Var = std::move(var);
    }
    AllarmiTestoGrafici(r);
    RisolviStringhe(r);
    RisolviImmagini(r);
    for (const VarRinviata& v : variabiliRinviate_) {
        auto& pagina = p_.Lingue[1].Pagine[std::size_t(v.pagina)];
        OggettoFigure(pagina.FunzioniGrafiche[v.oggetto], pagina.Celle[std::size_t(v.cella)].Var.Modifica());
    }
    // Every language holds as many objects as the first: editors and the compiler index them alike.
    for (int l = 2; l <= L_; ++l)
        for (auto* lista : {&p_.Lingue[std::size_t(l)].Pagine, &p_.Lingue[std::size_t(l)].PagineAllarmi})
            for (std::size_t k = 1; k < lista->size(); ++k) {
                const auto& prima = (lista == &p_.Lingue[std::size_t(l)].Pagine ? p_.Lingue[1].Pagine : p_.Lingue[1].PagineAllarmi)[k];
                auto& f = (*lista)[k].FunzioniGrafiche;
                if (f.size() < prima.FunzioniGrafiche.size()) f.resize(prima.FunzioniGrafiche.size());
            }
}

// Text alarms of a graphic project: the compiler writes them after the variables' tables and before
// the pictures and the alarm pages, and nothing points at them, so their bytes are the room between
// the two. When the last string table reaches up to that room, where it ends is not in the image
// either: it keeps its variable's values in every language when the rest makes whole alarms of the
// display's cells, else the fewest texts that do, else the most texts that leave whole cells.
void Decodificatore::AllarmiTestoGrafici(const Lettore& r) {
    std::size_t fine = r.Dimensione();
    for (const Rinvio& i : immaginiRinviate_) fine = std::min<std::size_t>(fine, i.indirizzo - Lettore::kBase);
    for (const std::uint32_t a : allarmiGrafici_) fine = std::min<std::size_t>(fine, a - Lettore::kBase);
    std::size_t inizio = fineNota_;
    const StringheRinviate* ultima = nullptr;
    for (const auto& t : stringheRinviate_)
        if (t.indirizzo - Lettore::kBase >= inizio && (!ultima || t.indirizzo > ultima->indirizzo)) ultima = &t;
    const std::size_t L = std::size_t(L_), celle = std::size_t(C_);
    auto intere = [&](std::size_t resto) { return resto == 0 || (celle > 0 && resto % (L * celle) == 0); };
    if (ultima && ultima->indirizzo - Lettore::kBase < fine) {
        const std::size_t da = ultima->indirizzo - Lettore::kBase, spazio = fine - da, lx = ultima->larghezza;
        std::size_t testi = 0;
        if (ultima->valori > 0 && std::uint64_t(ultima->valori) * L * lx <= spazio &&
            intere(spazio - std::size_t(ultima->valori) * L * lx))
            testi = std::size_t(ultima->valori) * L;
        for (std::size_t t = 1; testi == 0 && t * lx <= spazio; ++t)
            if (intere(spazio - t * lx)) testi = t;
        for (std::size_t t = spazio / lx; testi == 0 && t >= 1; --t)
            if ((spazio - t * lx) % L == 0) testi = t;
        if (testi == 0) Incompleta("strings @ 0x" + Esadecimale(ultima->indirizzo));
        inizio = da + testi * lx;
    }
    if (inizio >= fine) return;
    inizi_.push_back(std::uint32_t(inizio + Lettore::kBase));  // where the last string table ends
    const std::size_t byte = fine - inizio;
    std::size_t per = 0;
    if (celle > 0 && byte % (L * celle) == 0) per = celle;
    else if (byte % L == 0) per = byte / L;
    else Incompleta("text alarms @ 0x" + Esadecimale(std::int64_t(inizio + Lettore::kBase)));
    const int A = int(byte / (L * per));
    std::size_t pos = inizio;
    for (int l = 1; l <= L_; ++l) pg::Redim(p_.Lingue[std::size_t(l)].AllarmiTesto, A);
    for (int a = 1; a <= A; ++a)
        for (int l = 1; l <= L_; ++l) {
            auto& st = p_.Lingue[std::size_t(l)].AllarmiTesto[std::size_t(a)].Stringhe;
            pg::Redim(st, int(per));
            for (std::size_t c = 1; c <= per; ++c) st[c] = std::string(1, Glifo(r.U8(pos, "alarm text"), glifiCelle_));
        }
}

// The size of a variable's object. Bars and graphs keep it in the variable; a dial's record holds
// only its centre (its size is not in the image), so it gets a square around that centre that stays
// on the display; other kinds are sized by their characters.
void Decodificatore::DimensionaOggetto(pg::FunzioneGrafica& o, const pg::Variabile& v) const {
    const std::string& k = v.tipoVar;
    if (pg::TipoGrafico(k)) {
        o.Attr = v.bitIndex;
        o.Attr2 = std::to_string(std::int64_t(v.tMaxENG));
        return;
    }
    if (pg::TipoStrumento(k)) {
        const std::int64_t cx = std::int64_t(Val(o.X)), cy = std::int64_t(Val(o.Y));
        std::int64_t lato = std::min({cx, cy, std::int64_t(2 * std::max(W_, H_))});
        if (k == "TACHI") lato = std::min({lato, std::int64_t(t_.X_max + 1) - cx, std::int64_t(t_.Y_max + 1) - cy});
        lato = std::max<std::int64_t>(lato, 0);
        // The compiler writes the centre (TACHI) or the far corner (TACHI_2) of the object.
        o.X = std::to_string(cx - lato);
        o.Y = std::to_string(cy - lato);
        o.Attr = o.Attr2 = std::to_string(k == "TACHI" ? 2 * lato : lato);
        return;
    }
    if (k == "OBJ" || k == "BIT_OBJ" || v.varDim.size() < 3) return;
    const int segno = ConSegno(v) ? 1 : 0;
    const int c = Caratteri(v);
    const int w = v.varDim[1] >= '0' && v.varDim[1] <= '9' ? v.varDim[1] - '0' : 0;
    const int h = v.varDim[2] >= '0' && v.varDim[2] <= '9' ? v.varDim[2] - '0' : 0;
    o.Attr3 = v.varDim;
    o.Attr = std::to_string(w * W_ * c);
    o.Attr2 = std::to_string(h * H_);
    o.Car = std::string(std::size_t(segno), '+') + std::string(std::size_t(std::max<int>(0, v.cifreVar)), 'V') +
            (v.puntoVar > 0 ? "." + std::string(std::size_t(v.puntoVar), 'V') : std::string());
}

// A picture variable's object takes the size of its last picture, once the registry holds them.
void Decodificatore::OggettoFigure(pg::FunzioneGrafica& o, pg::Variabile& v) const {
    const bool bit = v.tipoVar == "BIT_OBJ";
    if (!bit && v.tipoVar != "OBJ") return;
    const std::string nome = v.indVarInt + v.idVariabile;
    const auto& l1 = p_.Lingue[1];
    std::string id;
    if (bit) {
        // Its two pictures: the variable counts them from 0.
        v.massimo = "1";
        const std::size_t k = std::size_t(std::clamp(int(Val(v.bitIndex)) + 1, 1, 16));
        for (int s = 1; s <= Ub(l1.ObjBitStringhe) && id.empty(); ++s) {
            const auto& t = l1.ObjBitStringhe[std::size_t(s)];
            if (t.NomeVar == nome && t.Com == v.valCom) id = t.Vero[k].empty() ? t.Falso[k] : t.Vero[k];
        }
    } else {
        for (int s = 1; s <= Ub(l1.ObjStringhe) && id.empty(); ++s) {
            const auto& t = l1.ObjStringhe[std::size_t(s)];
            if (t.NomeVar != nome || t.Com != v.valCom) continue;
            for (std::size_t m = t.Stringhe.size(); m-- > 1 && id.empty();) id = t.Stringhe[m];
        }
    }
    const long n = id.empty() ? 0 : long(Val(id));
    if (n < 1 || n > Ub(p_.RegistroImmagini)) return;
    const std::string& figura = p_.RegistroImmagini[std::size_t(n)];
    if (figura.size() < 10) return;
    const int larghezza = int(Val(figura.substr(0, 5))), altezza = int(Val(figura.substr(5, 5)));
    o.Attr = std::to_string(larghezza);
    o.Attr2 = std::to_string(altezza);
    o.Attr3 = v.varDim;
    o.Modo = "DRAW";
    o.Car = std::string(bit ? 2 : std::size_t(std::max(1, larghezza / std::max(1, W_))), 'V');
}

void Decodificatore::PaginaGrafica(const Lettore& r, int n, std::uint32_t ptr, bool allarme) {
    std::size_t pos = r.Posizione(ptr, allarme ? "alarm" : "page");
    std::vector<pg::Pagina*> lingue;
    for (int l = 1; l <= L_; ++l) {
        auto& lg = p_.Lingue[std::size_t(l)];
        lingue.push_back(&(allarme ? lg.PagineAllarmi : lg.Pagine)[std::size_t(n)]);
    }
    pg::Pagina& pagina = *lingue[0];
    std::uint32_t leds = 0;
    if (allarme) {
        // The alarm window is the model's, not the project's; then three section pointers.
        r.Serve(pos, 16 + 4 * std::size_t(L_), "alarm header");
        pos += 16 + 4 * std::size_t(L_);
    } else {
        pagina.Attributi = std::to_string(r.S16(pos, "page options"));
        leds = r.U32(pos, "leds");
        r.Serve(pos, 28 + 4 * std::size_t(L_), "page pointers");
        pos += 28 + 4 * std::size_t(L_);
    }
    TestiGrafici(r, pos, lingue);
    FunzioniGrafiche(r, pos, pagina);
    OggettiImmagine(r, pos, pagina);
    if (allarme) return;
    const int nVar = r.U8(pos, "variable count");
    for (int v = 1; v <= nVar; ++v) {
        pg::FunzioneGrafica o;
        o.Tipo = "VAR";
        o.X = std::to_string(Coordinata(r, pos, W_, "variable x"));
        o.Y = std::to_string(Coordinata(r, pos, H_, "variable y"));
        const std::uint32_t pv = r.U32(pos, "variable");
        o.Map = std::to_string(v);
        o.Testo = std::to_string(pv);
        o.Modo = "DRAW";
        pagina.FunzioniGrafiche.push_back(std::move(o));
        variabiliRinviate_.push_back({n, v, pv, pagina.FunzioniGrafiche.size() - 1});
    }
    Tasti(r, pos, n, true);
    Tasti(r, pos, n, false);
    auto& tasti = pagina.Pulsanti;
    for (int b = 0; b <= 27; ++b)
        if ((leds >> b) & 1 && b + 1 <= Ub(tasti)) {
            tasti[std::size_t(b + 1)].Led = -1;
            tasti[std::size_t(b + 1)].LedAct = -1;
        }
    PulsantiTouch(r, pos, lingue);
    fineNota_ = std::max(fineNota_, pos);
}

void Decodificatore::TestiGrafici(const Lettore& r, std::size_t& pos, std::vector<pg::Pagina*>& lingue) {
    int conta = -1;
    for (std::size_t l = 0; l < lingue.size(); ++l) {
        const int n = r.U8(pos, "text count");
        // Every language carries the first one's texts, in its own words.
        if (conta >= 0 && n != conta) Incompleta("text count");
        conta = n;
        for (int i = 0; i < n; ++i) {
            pg::FunzioneGrafica o;
            o.Tipo = "TEXT";
            const int col = r.U8(pos, "text column"), riga = r.U8(pos, "text row");
            std::string dim = Nome(r.U8(pos, "text size"), "dimArea");
            if (dim.empty() || dim == "NORM") dim = "D11";
            o.Attr3 = dim;
            o.Modo = Nome(r.U8(pos, "text mode"), "mode") == "REVE" ? "DEL" : "DRAW";
            std::string testo;
            for (char ch; (ch = char(r.U8(pos, "text"))) != '\0';) testo += ch;
            o.X = std::to_string(col * W_);
            o.Y = std::to_string(riga * H_);
            const int w = dim.size() >= 3 ? dim[1] - '0' : 1, h = dim.size() >= 3 ? dim[2] - '0' : 1;
            o.Attr = std::to_string(w * W_ * int(testo.size()));
            o.Attr2 = std::to_string(h * H_);
            o.Car = o.Testo = testo;
            lingue[l]->FunzioniGrafiche.push_back(std::move(o));
        }
    }
}

void Decodificatore::FunzioniGrafiche(const Lettore& r, std::size_t& pos, pg::Pagina& pagina) {
    const int n = r.U16(pos, "function count");
    for (int i = 0; i < n; ++i) {
        pg::FunzioneGrafica o;
        o.Tipo = Nome(r.U8(pos, "function"), "graphic");
        o.Modo = Nome(r.U8(pos, "function mode"), "mode");
        const std::string& k = o.Tipo;
        std::int64_t x = 0, y = 0, a = 0, a2 = 0;
        if (k == "PIXEL") {
            x = r.S16(pos, "x");
            y = r.S16(pos, "y");
        } else if (k == "LINE") {
            x = r.S16(pos, "x");
            y = r.S16(pos, "y");
            a = r.S16(pos, "x2");
            a2 = r.S16(pos, "y2");
        } else if (k == "CIRCLE") {
            a2 = r.U8(pos, "sectors");
            const std::int64_t cx = r.S16(pos, "x"), cy = r.S16(pos, "y"), raggio = r.S16(pos, "radius");
            x = cx - raggio;
            y = cy - raggio;
            a = 2 * raggio;
        } else if (k == "RECTA" || k == "ROUNDRECTA" || k == "WINKEY" || k == "WINKEYGRID") {
            x = r.S16(pos, "x");
            y = r.S16(pos, "y");
            a = r.S16(pos, "x2") - x;
            a2 = r.S16(pos, "y2") - y;
            // Monochrome terminals without an ARM processor take this frame in character cells.
            if (k == "WINKEYGRID" && !colori_ && !arm_) {
                x *= W_;
                a *= W_;
                y *= H_;
                a2 *= H_;
            }
        } else {
            // Its length is unknown, so nothing after it can be placed.
            Incompleta("function kind " + k);
        }
        o.X = std::to_string(x);
        o.Y = std::to_string(y);
        o.Attr = std::to_string(a);
        o.Attr2 = std::to_string(a2);
        pagina.FunzioniGrafiche.push_back(std::move(o));
    }
}

void Decodificatore::OggettiImmagine(const Lettore& r, std::size_t& pos, pg::Pagina& pagina) {
    const int n = r.U8(pos, "picture count");
    for (int i = 0; i < n; ++i) {
        pg::FunzioneGrafica o;
        o.Tipo = "IMAGE";
        o.Modo = "DEL";
        o.X = std::to_string(Coordinata(r, pos, W_, "picture x"));
        o.Y = std::to_string(Coordinata(r, pos, H_, "picture y"));
        const std::uint32_t ind = r.U32(pos, "picture");
        pagina.FunzioniGrafiche.push_back(std::move(o));
        // The string and its registry number come with the registry, once every picture is known.
        immaginiRinviate_.push_back({[&pagina, i = pagina.FunzioniGrafiche.size() - 1]() -> std::string& { return pagina.FunzioniGrafiche[i].Map; }, ind});
        r.Posizione(ind, "picture");
    }
}

void Decodificatore::ParametriMacro(const Lettore& r, std::size_t& pos, std::string& macro, std::array<std::string, 6>& par) {
    const std::uint8_t codice = r.U8(pos, "macro");
    const std::uint8_t porta = r.U8(pos, "macro port");
    const std::uint8_t plc = r.U8(pos, "macro plc");
    const std::uint16_t par1 = r.U16(pos, "macro parameter"), par2 = r.U16(pos, "macro parameter");
    macro = codice == 0 ? std::string() : Nome(codice, "macro");
    par[1] = std::to_string(par1);
    par[2] = std::to_string(par2);
    // Code 0 is a macro without a port of its own.
    par[3] = porta > 0 ? "COM_" + std::to_string(porta - 1) : std::string();
    par[4] = std::to_string(plc);
}

void Decodificatore::PulsantiTouch(const Lettore& r, std::size_t& pos, std::vector<pg::Pagina*>& lingue) {
    const int K = r.U8(pos, "touch keys");
    r.Serve(pos, 4 * std::size_t(K), "touch key pointers");
    pos += 4 * std::size_t(K);
    // The attribute is the shape's constant, plus the picture's for a picture face.
    static const char* kForme[] = {"WINKEY", "ROUNDKEY", "RECTA", "ROUNDRECTA"};
    const std::int64_t immagine = std::int64_t(Val(CostanteVestrel("IMAGE", 3)));
    pg::Pagina& pagina = *lingue[0];
    for (auto* pl : lingue) pg::Redim(pl->PulsantiGrafici, K);
    for (int k = 1; k <= K; ++k) {
        pg::FunzioneGrafica o;
        o.Tipo = "KEYS";
        r.U8(pos, "key code");
        const std::uint8_t attr = r.U8(pos, "key attribute");
        int forma = -1;
        bool figura = false;
        for (int f = 0; f < 4 && forma < 0; ++f)
            for (bool conFigura : {false, true})
                if (forma < 0 && std::int64_t(Val(CostanteVestrel(kForme[f], 3))) + (conFigura ? immagine : 0) == attr) {
                    forma = f;
                    figura = conFigura;
                }
        if (forma < 0) Incompleta("key attribute " + std::to_string(attr));
        o.Attr3 = std::to_string(forma);
        o.X = std::to_string(Coordinata(r, pos, W_, "key x"));
        o.Y = std::to_string(Coordinata(r, pos, H_, "key y"));
        o.Attr = std::to_string(Coordinata(r, pos, W_, "key width"));
        o.Attr2 = std::to_string(Coordinata(r, pos, H_, "key height"));
        o.Map = std::to_string(k);
        o.Modo = "DRAW";
        o.ForeColor = o.BackColor = "0";
        pagina.FunzioniGrafiche.push_back(std::move(o));
        auto& t = pagina.PulsantiGrafici[std::size_t(k)];
        t.Tipo = figura ? "1" : "0";
        const std::uint32_t faccia = r.U32(pos, "key face");
        ParametriMacro(r, pos, t.MacroP, t.ParametriP);
        ParametriMacro(r, pos, t.MacroR, t.ParametriR);
        if (figura) {
            immaginiRinviate_.push_back({[&pagina, k]() -> std::string& { return pagina.PulsantiGrafici[std::size_t(k)].Immagine; }, faccia});
            r.Posizione(faccia, "key picture");
            continue;
        }
        r.Serve(pos, 4 * std::size_t(L_), "face pointers");
        pos += 4 * std::size_t(L_);
        int conta = -1;
        for (std::size_t l = 0; l < lingue.size(); ++l) {
            const int F = r.U8(pos, "face texts");
            if (conta >= 0 && F != conta) Incompleta("face texts");
            conta = F;
            auto& tl = lingue[l]->PulsantiGrafici[std::size_t(k)];
            pg::Redim(tl.Testi, F);
            for (int i = 1; i <= F; ++i) {
                auto& f = tl.Testi[std::size_t(i)];
                f.X = std::to_string(r.U8(pos, "face x"));
                f.Y = std::to_string(r.U8(pos, "face y"));
                std::string dim = Nome(r.U8(pos, "face size"), "dimArea");
                f.Attr3 = dim.empty() || dim == "NORM" ? "D11" : dim;
                f.Modo = Nome(r.U8(pos, "face mode"), "mode");
                for (char ch; (ch = char(r.U8(pos, "face text"))) != '\0';) f.Testo += ch;
                f.Car = f.Testo;
            }
        }
    }
}

std::string Decodificatore::Immagine(const Lettore& r, std::uint32_t ptr) {
    std::size_t pos = r.Posizione(ptr, "picture");
    char testa[16];
    if (colori_) {
        const int w = r.U16(pos, "picture width"), h = r.U16(pos, "picture height");
        r.Serve(pos, std::size_t(w) * std::size_t(h), "picture");
        std::snprintf(testa, sizeof testa, "%05d%05d", w, h);
        std::string s = testa;
        s.reserve(s.size() + 6 * std::size_t(w) * std::size_t(h));
        for (long i = 0; i < long(w) * h; ++i) {
            const grafico::Rgb c = grafico::TavolozzaTerminale(r.U8(pos, "pixel"));
            s += grafico::ColoreHex(grafico::RgbValore(c.r, c.g, c.b));
        }
        return s;
    }
    const int colonne = r.U8(pos, "picture columns"), righe = r.U8(pos, "picture rows");
    const std::size_t n = std::size_t(colonne) * std::size_t(righe) * std::size_t(verticale_ ? W_ : H_);
    r.Serve(pos, n, "picture");
    std::vector<std::uint8_t> celle(std::size_t(colonne) * std::size_t(righe) * std::size_t(H_));
    if (verticale_) {
        // Bit r of a column byte is pixel row r of its text row: regrouped into one byte per cell and
        // pixel row, as the other models lay them out.
        const std::size_t larghezza = std::size_t(colonne) * std::size_t(W_);
        for (std::size_t riga = 0; riga < std::size_t(righe); ++riga)
            for (std::size_t x = 0; x < larghezza; ++x) {
                const std::uint8_t b = r.U8(pos, "pixels");
                for (int y = 0; y < std::min(H_, 8); ++y)
                    if ((b >> y) & 1) {
                        auto& c = celle[(riga * std::size_t(H_) + std::size_t(y)) * std::size_t(colonne) + x / std::size_t(W_)];
                        c = std::uint8_t(c | (1u << (W_ - 1 - int(x % std::size_t(W_)))));
                    }
            }
    } else {
        for (auto& c : celle) c = r.U8(pos, "pixels");
    }
    std::string cifre;
    cifre.reserve(2 * celle.size());
    static const char* kCifre = "0123456789ABCDEF";
    for (const std::uint8_t b : celle) {
        cifre += kCifre[b >> 4];
        cifre += kCifre[b & 15];
    }
    std::snprintf(testa, sizeof testa, "%05d%05d", colonne * W_, righe * H_);
    return testa + compila::TrovaMappaObj(cifre, W_);
}

void Decodificatore::RisolviImmagini(const Lettore& r) {
    // The compiler lays the registry's pictures out in its order: their addresses give it back.
    std::map<std::uint32_t, int> numero;
    for (const Rinvio& i : immaginiRinviate_) numero.emplace(i.indirizzo, 0);
    int k = 0;
    for (auto& [indirizzo, id] : numero) {
        id = ++k;
        pg::RedimPreserve(p_.RegistroImmagini, k);
        p_.RegistroImmagini[std::size_t(k)] = Immagine(r, indirizzo);
    }
    for (const Rinvio& i : immaginiRinviate_) {
        const int id = numero[i.indirizzo];
        i.campo() = std::to_string(id);
    }
    // Picture objects carry their string and registry number.
    for (auto* lista : {&p_.Lingue[1].Pagine, &p_.Lingue[1].PagineAllarmi})
        for (std::size_t n = 1; n < lista->size(); ++n)
            for (auto& o : (*lista)[n].FunzioniGrafiche)
                if (o.Tipo == "IMAGE" && !o.Map.empty()) {
                    const int id = int(Val(o.Map));
                    o.Attr3 = o.Map;
                    o.Map = p_.RegistroImmagini[std::size_t(id)];
                    const std::string& s = o.Map;
                    o.Attr = std::to_string(int(Val(s.substr(0, 5))));
                    o.Attr2 = std::to_string(int(Val(s.substr(5, 5))));
                }
}

}  // namespace

bool ControllaStringaCorrotta(std::string_view riga) {
    if (riga.size() < 10 || riga[0] != 'S') return true;
    return riga.substr(riga.size() - 2) != compila::ChecksumRigaS20(riga.substr(0, riga.size() - 2));
}

EsitoDecodifica DecodificaS20(std::string_view testo, const ContestoDecodifica& c) {
    EsitoDecodifica e;
    try {
        Decodificatore d(c, e);
        d.Righe(testo);
        d.Progetto();
        e.riuscito = true;
    } catch (const Rotta& r) {
        const ConfigurazioneTerminale t = e.terminale;
        e = EsitoDecodifica{};
        e.terminale = t;
        e.messaggio = r.messaggio;
        e.titolo = r.messaggio == Msg::StringaCorrotta ? Msg::TitoloCorrotta : 0;
        e.dettaglio = r.dettaglio;
    }
    return e;
}

void MostraErrore(const EsitoDecodifica& e) {
    if (e.messaggio == Msg::Upload)
        platform::MessaggioRisorsa(e.messaggio, 0, platform::Stile::Critical, "\n" + e.dettaglio);
    else
        platform::MessaggioRisorsa(e.messaggio, e.titolo, platform::Stile::Critical);
}

bool DecompilaS20(const std::filesystem::path& file, const ContestoDecodifica& c, pg::ModelloProgetto& progetto) {
    bool esiste = false;
    const std::string testo = LeggiFile(file, &esiste);
    if (!esiste) return false;
    EsitoDecodifica e = DecodificaS20(testo, c);
    if (!e.riuscito) {
        MostraErrore(e);
        return false;
    }
    progetto = std::move(e.progetto);
    LeggiConfigurazioneTerminale(e.terminale.LineaModello);
    return true;
}

ContestoDecodifica ContestoProgramma() {
    ContestoDecodifica c;
    c.configurazione = [](const std::string& linea) -> std::optional<ConfigurazioneTerminale> {
        // Loading a model changes the program's terminal state and the windows' menus; the decoder
        // only looks, the caller loads the model for good once the project is taken.
        const StatoTerminale prima = Terminale();
        EffettiModelloUi* ui = EffettiModelloUiInstallati();
        InstallEffettiModelloUi(nullptr);
        LeggiConfigurazioneTerminale(linea);
        InstallEffettiModelloUi(ui);
        ConfigurazioneTerminale t = Terminale().ConfigurazioneTerminale;
        Terminale() = prima;
        if (Maiuscolo(t.Display).empty()) return std::nullopt;
        return t;
    };
    c.tasti = [](pg::ModelloProgetto& p, const std::string& linea, int pagina) { pg::CreaPulsantiDisplay(p, linea, pagina); };
    return c;
}

}  // namespace parvela::decodifica
