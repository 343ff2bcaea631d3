#pragma once
// The page-image decoder's working parts, shared by the files that decode each kind of record: the
// decoder throws Rotta at the first field it cannot take, and DecodificaS20 turns that into the result.
#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/OffsetLingua.h"
#include "common/StringaCompatta.h"
#include "common/TabellaCostanti.h"
#include "compile/TabelleS20.h"
#include "common/Testo.h"
#include "device/DecodificaS20.h"
#include "platform/CrescitaMemoria.h"

namespace parvela::device::decodifica::interno {

namespace pg = parvela::progetto;
using pg::Ub;

// A large project is mostly fresh memory (pages, cells, objects, alarm texts: tens of megabytes), and the
// first touch of that much memory costs more than the rest of the decoding: such work is spread over
// several cores, each item built in place by one of them. The threads are started at the first step
// worth sharing and kept until the decoding ends: on a busy machine, starting them for every step
// would cost more than some steps, and waiting for them to end costs as much, so they end on their own.
class Squadra {
public:
    explicit Squadra(bool unFilo) : unFilo_(unFilo) {}
    Squadra(const Squadra&) = delete;
    Squadra& operator=(const Squadra&) = delete;
    ~Squadra();

    // Starts the threads, `fili` with this one at most (further calls add to them), unless the squad
    // keeps to one thread or `byte`, what the work ahead touches, is small: they can start while the
    // caller goes on alone.
    void Avvia(std::size_t byte, unsigned fili = ~0u);
    // Runs f(0) .. f(n - 1), on several cores unless the squad keeps to one thread or `byte`, what the
    // work touches, is small. The first failure is raised again here, once every item under way ended.
    void operator()(std::size_t n, std::size_t byte, const std::function<void(std::size_t)>& f);
    // The same in two halves: Inizia gives the items to the other threads (started up to `fili`, as
    // Avvia does) and returns, so that the caller can do other work that touches nothing f does;
    // Finisci takes part until every item is done and raises the first failure. f must live until
    // then. Abbandona, for a way out by an exception between the two, takes no more items and waits
    // for those under way.
    void Inizia(std::size_t n, std::size_t byte, const std::function<void(std::size_t)>& f, unsigned fili = ~0u);
    void Finisci();
    void Abbandona() noexcept;
    // Whether the step Inizia gave is under way on the other threads (else Finisci does it all).
    bool Condiviso() const;
    // Between Inizia and Finisci: does one item of the step here, if one is left; false when none is.
    bool Prendi();
    // Keeps every step to the calling thread from now on, its model taken from `heap`, which is told
    // after each item.
    void SuUnFilo(platform::CrescitaPopolata& heap) {
        unFilo_ = true;
        heap_ = &heap;
    }
    // Whether the squad keeps every step to the calling thread.
    bool UnFilo() const { return unFilo_; }
    // Whether every step runs on the calling thread however large: the squad keeps to it, or the
    // process may run on one processor only.
    bool Sola() const;
    // As Inizia, for a step whose items the other threads take even where the squad keeps every step
    // to the calling thread, which goes on with its own work meanwhile and takes no item before
    // Finisci; nothing is shared when no other thread runs (false). No other step may come between.
    bool Accanto(std::size_t n, std::size_t byte, const std::function<void(std::size_t)>& f);
    // Where the work runs on the calling thread: what the heap grew by is put in place before the
    // work goes on to write it.
    void Consiglia() {
        if (heap_) heap_->Consiglia();
    }

private:
    struct Passo;
    struct Stato;  // what the threads share, kept by the last of them
    static void Aiuta(const std::shared_ptr<Stato>& s);
    static bool Lavora(Stato& s, Passo& p, bool aiuto, bool uno = false);
    static void Attendi(Stato& s, Passo& p);

    bool unFilo_;
    platform::CrescitaPopolata* heap_ = nullptr;
    bool esaurita_ = false;  // the system gave no more threads
    unsigned aiuti_ = 0;
    std::shared_ptr<Stato> stato_;
    std::shared_ptr<Passo> corrente_;  // given by Inizia, not yet finished
};

// The step by which a large text model's heap is put in place, two megabytes: what the last step puts
// in place and the model leaves unused is little.
inline constexpr std::size_t kPassoModello = std::size_t(2) << 20;

// A page's LED word: a key whose bits are set shows no LED. Key k takes bit k - 1 (0 to `ultimo`),
// except where the model gives it others, as the compiler writes them (all of them, for a key of
// two bits): read by number there, the LEDs of those keys went to the keys of the same number.
inline void LedSpenti(std::vector<pg::PulsantePagina>& tasti, std::uint32_t leds, int ultimo, const std::string& modello) {
    for (int k = 1; k <= Ub(tasti); ++k) {
        const std::uint32_t bit = compile::BitLed(k, modello);
        if (bit == 0 || (bit == (1u << (k - 1)) && k - 1 > ultimo) || (leds & bit) != bit) continue;
        tasti[std::size_t(k)].Led = -1;
        tasti[std::size_t(k)].LedAct = -1;
    }
    // A LED without a bit of its own is lit with the key whose bit it shows: left unlit, its group
    // would read back half lit, and drawing the page brings a group to one state.
    for (int k = 1; k <= Ub(tasti); ++k) {
        const int guida = compile::TastoDelBitLed(k, modello);
        if (guida == k || guida > Ub(tasti) || tasti[std::size_t(guida)].LedAct != -1) continue;
        tasti[std::size_t(k)].Led = -1;
        tasti[std::size_t(k)].LedAct = -1;
    }
}

// A number as std::to_string writes it, straight into an object's field: the page objects hold
// tens of thousands, and a std::string made for each and copied cost more than the digits.
inline void ScriviNumero(comune::StringaCompatta& campo, std::int64_t v) {
    char t[24];
    const char* fine = std::to_chars(t, t + sizeof t, v).ptr;
    campo.assign(std::string_view(t, std::size_t(fine - t)));
}

// Why the decoding stopped; caught at the edge of DecodificaS20.
struct Rotta {
    int messaggio;
    std::string dettaglio;
};

[[noreturn]] inline void Incompleta(const std::string& dettaglio) { throw Rotta{Msg::Upload, dettaglio}; }

// "Object 5", "Cell 12": what a caption of the string table names, numbered.
inline std::string Numerato(int didascalia, std::int64_t n) {
    std::string d(comune::TestoLingua(didascalia));
    d += ' ';
    d += std::to_string(n);
    return d;
}

// A damaged value's detail with its place before it, as the compile names one: "Page 3, Object 5:
// Attr = -1 (0 .. 65535)". Places hold no " = ", fields no ": ".
inline std::string Davanti(int didascalia, std::int64_t n, const std::string& dettaglio) {
    const bool luogo = dettaglio.find(": ") < dettaglio.find(" = ");
    return Numerato(didascalia, n) + (luogo ? ", " : ": ") + dettaglio;
}

// A failure inside page or alarm n, named so: "Page 3: page text @ 0x1234".
inline Rotta Dove(Rotta e, int didascalia, int n) {
    if (e.messaggio == Msg::Upload) e.dettaglio = Numerato(didascalia, n) + ": " + e.dettaglio;
    else if (e.messaggio == Msg::Danneggiata) e.dettaglio = Davanti(didascalia, n, e.dettaglio);
    return e;
}

// A value the compile never writes where the image holds it: `dove` names the object on the page
// (empty: the page's own field, or the set-up), `perche` is Msg::CodiceIgnoto or Msg::ValoreNonScritto.
[[noreturn]] inline void Danneggiato(const std::string& dove, const std::string& campo, const std::string& valore, int perche) {
    std::string d = dove.empty() ? std::string() : dove + ": ";
    d += campo;
    d += " = ";
    d += valore;
    d += " (";
    d += comune::TestoLingua(perche);
    d += ')';
    throw Rotta{Msg::Danneggiata, std::move(d)};
}
// A code as the image holds it: "0x77".
inline std::string Codice(std::int64_t v, std::size_t cifre = 2) { return "0x" + comune::Esadecimale(v, cifre); }
// A pointer must name where the records before it, as their counts lay them out, put what it points
// at: one that names another place points into the middle of something, or past a record the image
// holds, and what it leads to was never written so.
inline void AlSuoPosto(const std::string& dove, const std::string& campo, std::uint64_t puntatore, std::uint64_t atteso) {
    if (puntatore == atteso) return;
    std::string d = dove.empty() ? std::string() : dove + ": ";
    d += campo;
    d += " = ";
    d += Codice(std::int64_t(puntatore), 8);
    d += " (";
    d += comune::TestoLingua(Msg::FuoriPosto);
    d += ' ';
    d += Codice(std::int64_t(atteso), 8);
    d += ')';
    throw Rotta{Msg::Danneggiata, std::move(d)};
}
// A damaged value of object n of a page (a cell, a touch key): "Object 5, ...". Other failures as they were.
inline Rotta DiOggetto(Rotta e, int didascalia, std::int64_t n) {
    if (e.messaggio == Msg::Danneggiata) e.dettaglio = Davanti(didascalia, n, e.dettaglio);
    return e;
}

// The values of a decoded project that no field of the image carries, by the rules the project
// reader and the compile check them with, one a line, each named by where it is.
std::vector<std::string> ValoriDanneggiati(const pg::ModelloProgetto& p, const catalogo::ConfigurazioneTerminale& t);
// The languages past the first as the project file gives them back: an object's kind, place, size and
// mode, a touch key's face texts' place, size and mode, and the tables' names are the first
// language's, which every editor and the compile read; the picture tables too.
void AltreLingueComeLette(pg::ModelloProgetto& p);

// Signed number types take a cell for the sign: by the type's class code.
bool ClasseConSegno(int classe);
// The characters a number variable's object is wide on a graphic page: sign, digits, point and decimals.
int Caratteri(const pg::Variabile& v, bool segno);

// The one reader of the image's stream (everything from 0x100 past the origin): every field is read
// through it, so a pointer or a count that leads outside the image stops the decoding instead of
// reading past it. Pointers are terminal addresses: `base` is where the stream lies in the terminal.
class Lettore {
public:
    Lettore(const std::vector<std::uint8_t>& d, std::uint32_t base) : d_(d), base_(base), fine_(d.size()) {}
    // The same stream, its fields read no further than `fine` (a record that must end there), its
    // pointers still anywhere in it.
    Lettore FinoA(std::size_t fine) const {
        Lettore l(*this);
        l.fine_ = std::min(fine, fine_);
        return l;
    }

    std::uint32_t Base() const { return base_; }
    std::size_t Dimensione() const { return d_.size(); }
    // The position of an image address; the address must lie inside the stream.
    std::size_t Posizione(std::uint32_t puntatore, const char* campo) const {
        if (puntatore < base_ || puntatore - base_ >= d_.size())
            Incompleta(CampoFuori(campo, " -> 0x", puntatore));
        return puntatore - base_;
    }
    // Where the fields may be read up to.
    std::size_t Fine() const { return fine_; }
    // A record's own pointer to what follows a run of its records (a section, the next key, the next
    // record) must name where the run's count led: a count that says fewer or more records than the
    // record holds would leave some out, or take other bytes for them.
    void Segue(std::uint32_t puntatore, std::size_t pos, const char* campo) const {
        if (std::uint64_t(puntatore) != std::uint64_t(base_) + pos) Incompleta(CampoFuori(campo, " @ 0x", std::int64_t(pos + base_)));
    }
    void Serve(std::size_t pos, std::size_t n, const char* campo) const {
        if (pos > fine_ || n > fine_ - pos) Incompleta(CampoFuori(campo, " @ 0x", std::int64_t(pos + base_)));
    }
    // The n bytes from pos, which must lie inside the stream; pos goes past them. Where they do not,
    // the failure names the first byte missing, as reading them one by one would.
    const std::uint8_t* Byte(std::size_t& pos, std::size_t n, const char* campo) const {
        if (n > 0 && (pos > fine_ || n > fine_ - pos)) {
            std::size_t primo = std::max(pos, fine_);
            U8(primo, campo);
        }
        const std::uint8_t* b = d_.data() + std::min(pos, fine_);
        pos += n;
        return b;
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
    // Appended, not joined with +: GCC 12 warns falsely on a literal joined to a temporary string.
    static std::string CampoFuori(const char* campo, const char* dove, std::int64_t indirizzo) {
        std::string m(campo);
        m += dove;
        m += parvela::comune::Esadecimale(indirizzo);
        return m;
    }
    const std::vector<std::uint8_t>& d_;
    std::uint32_t base_;
    std::size_t fine_;
};

// Where each of these records ends, at the latest: where the next one starts. The compiler writes
// every page and alarm page as a record of its own: one that reaches into the next is cut there, and
// two on one record are given no byte, so that a list naming a large record many times over does not
// read it again for each.
std::vector<std::size_t> FiniRecord(const Lettore& r, const std::vector<std::uint32_t>& inizi);

class Decodificatore {
public:
    Decodificatore(const ContestoDecodifica& c, EsitoDecodifica& e)
        : c_(c), e_(e), p_(e.progetto), t_(e.terminale), squadra_(c.unFilo) {}

    void Righe(std::string_view testo);
    void Progetto();

private:
    const ContestoDecodifica& c_;
    EsitoDecodifica& e_;
    pg::ModelloProgetto& p_;
    catalogo::ConfigurazioneTerminale& t_;
    std::vector<std::uint8_t> blocco_, dati_;
    const std::optional<catalogo::ConfigurazioneTerminale>& Configurazione(const std::string& linea);
    std::optional<std::pair<std::string, std::optional<catalogo::ConfigurazioneTerminale>>> configurazioneVista_;
    // The model the user named for a type code that names none: asked once per image.
    std::optional<std::string> lineaScelta_;
    // Where the set-up header lies in the terminal: 0, or the model's page address for a terminal
    // with a PLC, whose own blocks (input filters, timer and counter modes) lie below it.
    std::uint32_t origine_ = 0;
    // The same as the image's pointers give it: all of it, where S1 records carry its low 16 bits.
    std::uint32_t basePuntatori_ = 0;
    bool origineTrovata_ = false, s1_ = false;
    bool porta2_ = false;  // the block of port 2 (0x60) read: a refusal in states 2-3 names the other
    std::map<std::uint32_t, std::uint8_t> sottoOrigine_;
    int stato_ = 0;
    int L_ = 0, P_ = 0, A_ = 0, C_ = 0;
    bool qualcosa_ = false;
    // A large text model is built on this thread, from a heap put in place as it grows; so is a large
    // graphic model where no other thread would share its pages.
    std::optional<platform::CrescitaPopolata> heap_;
    // Such a model's blank frame (languages, pages, the model's keys, alarms) needs only the counts
    // of the general block: it is built while the other threads still read the lines. Anticipa builds
    // one more piece of it, false once it is whole or cannot be built yet; `limite_` bounds the
    // stream until it is known.
    bool Anticipa();
    void LingueTesto();
    bool AnticipoPossibile(std::uint64_t byte);
    void HeapModello();
    int anticipo_ = 0;  // the next piece: 0 the lists, k page k; -1 none to build here
    bool preparato_ = false, heapProvato_ = false;
    std::uint64_t limite_ = 0;
    std::string nomePagina_;
    // Every large step of the decoding is shared among its threads.
    Squadra squadra_;
    // The constant table does not change while decoding: its index, shared with the decodes before
    // (every image asks for the same few hundred names).
    const std::shared_ptr<const comune::IndiceCostanti> costanti_ = comune::IndiceCostantiVestrel();
    // A variable type's class code (its constant), for the variables' sizes and tables: looked up
    // once per type, on the calling thread only: the code of the type's own group, as the compile
    // writes it.
    mutable std::map<std::string, int, std::less<>> classi_;
    int Classe(const std::string& tipo) const {
        if (const auto it = classi_.find(tipo); it != classi_.end()) return it->second;
        const int c = int(comune::Val(comune::CostanteVestrelDiGruppo(tipo, "form", 3)));
        classi_.emplace(tipo, c);
        return c;
    }

    // Pages are read on several cores, each thread keeping the names it met last in front of it, by
    // the group's literal and the value: cheaper than the index's two hashed look-ups for every
    // field. An entry counts for the decoding that made it only (its number), whose index holds what
    // it names.
    inline static std::atomic<std::uint64_t> decodifiche_{0};
    const std::uint64_t numero_ = ++decodifiche_;
    const std::string& Nome(std::int64_t valore, const char* gruppo) {
        struct Visto {
            std::uint64_t decodifica = 0;
            const char* gruppo = nullptr;
            std::int64_t valore = 0;
            const std::string* nome = nullptr;
        };
        // Two places for each key: a page's objects ask for a few names in turn, and two of them
        // that fell on one place would each take the shared cache's lock every time.
        thread_local std::array<Visto, 256> visti{};
        const std::uint64_t h = (std::uint64_t(valore) * 0x9E3779B97F4A7C15u) ^
                                (std::uint64_t(reinterpret_cast<std::uintptr_t>(gruppo)) * 0xC2B2AE3D27D4EB4Fu);
        Visto* const v = &visti[std::size_t(h >> 56) & ~std::size_t(1)];
        auto visto = [&](const Visto& x) { return x.decodifica == numero_ && x.gruppo == gruppo && x.valore == valore; };
        if (visto(v[0])) return *v[0].nome;
        if (visto(v[1])) return *v[1].nome;
        const std::string& nome = NomeCondiviso(valore, gruppo);
        // The one met last takes the first place.
        v[1] = v[0];
        v[0] = {numero_, gruppo, valore, &nome};
        return nome;
    }
    // The name of a code the compile writes from a name: an empty name goes out as 0, so a code
    // other than 0 that no constant of the group names is damage, never a name left empty.
    const std::string& NomeNoto(std::int64_t valore, const char* gruppo, const std::string& dove, const char* campo) {
        const std::string& nome = Nome(valore, gruppo);
        if (nome.empty() && valore != 0) Danneggiato(dove, campo, Codice(valore), Msg::CodiceIgnoto);
        return nome;
    }
    const std::string& NomeCondiviso(std::int64_t valore, const char* gruppo) const {
        char cifre[24];
        const auto [fine, ec] = std::to_chars(cifre, cifre + sizeof cifre, valore);
        return costanti_->DaValore(std::string_view(cifre, std::size_t(fine - cifre)), gruppo);
    }

    // Graphic projects: cell size in pixels, coordinates in pixels (colour) or in cells, and the
    // picture addresses met, put in the registry in address order once everything is read.
    int W_ = 0, H_ = 0;
    bool colori_ = false, arm_ = false;
    bool verticale_ = false;  // pictures packed one byte per pixel column of a text row
    // A touch key's attribute is its shape's constant, plus the picture's for a picture face: looked
    // up once, not on every page.
    std::array<std::int64_t, 4> formeTasto_{};
    std::int64_t figuraTasto_ = 0;
    // Puts a picture's registry number where it goes, found again when it is known (the lists grow
    // meanwhile).
    struct Rinvio {
        std::function<void(const std::string&)> campo;
        std::uint32_t indirizzo;
    };
    std::vector<Rinvio> immaginiRinviate_;
    // The picture a list's entry names, by list (bit lists negative) and entry: the records of one
    // variable of other limits take their pictures from the one list, so an entry names one picture.
    std::map<std::pair<int, std::int64_t>, std::uint32_t> vociFigure_;
    struct VarRinviata {
        int pagina;
        int cella;
        std::uint32_t indirizzo;
        std::size_t oggetto;  // the VAR object of language 1
    };
    std::vector<VarRinviata> variabiliRinviate_;
    // What one graphic page leaves for later, gathered apart so that pages can be read on several
    // cores and put together in page order.
    struct RaccoltaPagina {
        std::vector<VarRinviata> variabili;
        std::vector<Rinvio> immagini;
        std::size_t fine = 0;
        // The lists a page replaced, mostly the blank ones the calling thread made in its heap:
        // freed there once every page is read, where each thread freeing them into that heap would
        // wait for the others and for the calling thread.
        std::vector<std::vector<pg::FunzioneGrafica>> oggettiLasciati;
        std::vector<std::vector<pg::PulsanteGrafico>> tastiLasciati;
    };
    void Unisci(RaccoltaPagina& r);
    // String tables, read once the start of every later table, alarm and picture is known.
    struct StringheRinviate {
        int voce;
        std::uint32_t indirizzo;
        std::size_t larghezza;
        std::int64_t valori;  // the variable's values, from its minimum to its maximum
    };
    std::vector<StringheRinviate> stringheRinviate_;
    // The string and bit-string tables met, by address and bytes (0: a string table, whose end is
    // where the next thing starts): the compile writes them one after the other behind the records.
    std::vector<std::pair<std::uint32_t, std::size_t>> tabelle_;
    // The table a variable record points at (0: none to read), and where the record ends.
    struct TabellaVariabile {
        std::uint32_t indirizzo = 0;
        std::uint8_t formato = 0;
        std::size_t fine = 0;
        std::size_t lunghezza = 39;  // the record's bytes, a picture variable's list with them
    };
    // A variable record as a page names it: its address and bytes, and where the page names it
    // (page, the caption of what holds it, its number).
    struct RecordVariabile {
        std::uint32_t indirizzo;
        std::size_t lunghezza;
        int pagina, didascalia, numero;
    };
    // The compile writes every variable record once, one after the other: checked once every page
    // named its own.
    std::vector<RecordVariabile> recordVariabili_;
    void VariabiliContigue();
    // What a text page, read on its own, leaves for later: its variables' tables, which the whole
    // project shares and which are read in page order, and the failure that stopped the page.
    struct RaccoltaTesto {
        std::vector<std::pair<pg::Variabile, TabellaVariabile>> tabelle;
        std::vector<RecordVariabile> variabili;
        std::size_t fine = 0;
        std::size_t chiusa = 0;  // where the page's record ends, after its released keys
        std::uint32_t primaVariabile = ~0u;  // the lowest address of its variables' records
        std::optional<Rotta> rotta;
        std::optional<Rotta> testi;  // from the other languages' texts, read apart
    };
    struct TestataTesto {
        std::int16_t opzioni = 0;
        std::uint32_t leds = 0, testo = 0, variabili = 0, premuti = 0, rilasciati = 0;
    };
    std::vector<std::uint32_t> inizi_;
    // Where the last record or table whose length is known ends (graphic projects): what lies after
    // it and before the pictures is text alarms, which nothing points at.
    std::size_t fineNota_ = 0;
    // PLC terminals number their eight user glyphs in an order of their own: the characters the
    // compiler mapped are taken back, in cells always, in tables except on the model that keeps them.
    std::array<char, 8> glifi_{};
    bool glifiCelle_ = false, glifiTabelle_ = false;
    char Glifo(std::uint8_t b, bool mappati) const { return mappati && b < 8 ? glifi_[b] : char(b); }
    // A table's text fills its field with blanks, which no project keeps: the reader drops them, and
    // the compiler writes them again.
    std::string TestoTabella(std::string s) const {
        for (char& ch : s) ch = Glifo(std::uint8_t(ch), glifiTabelle_);
        s.resize(comune::SenzaSpaziFinali(s).size());
        return s;
    }
    std::vector<std::uint32_t> allarmiGrafici_;
    // What the compile writes for a key macro that names no port or PLC of its own, from the
    // project's main port and port records: found once, before the pages are read on several cores.
    std::string codiceMain_;      // the main port's code, two digits
    // A variable's port bits 0: the terminal's own memory on a terminal with a PLC (INTERNAL, its
    // constant's value, as the variable editor offers it there), else no port. Read back empty, such a
    // variable showed no port, and the cross references and the symbols passed it over.
    std::string portaInterna_;
    std::int64_t plcTouch_ = 0;   // a touch key's PLC on a single-PLC line
    void PortePredefinite();
    // The physical key macro at `dove` read back: a port or PLC of 0 where the compile writes the
    // main port's or the port record's was never written so.
    void PortaMacroScritta(const std::string& dove, std::uint8_t porta, std::uint8_t plc) const;
    void RisolviStringhe(const Lettore& r);
    void AllarmiTestoGrafici(const Lettore& r);

    std::optional<std::pair<std::uint32_t, std::uint32_t>> Origine(std::string_view testo);
    std::string LineaDaCodice(const std::string& codice);
    void BlocchiPlc();
    std::string Mancante(int blocco, std::uint32_t indirizzo) const;
    std::string BloccoMancante(bool fine) const;
    void Setup();
    void AttributiLadder(std::uint32_t f);
    void Porta(int k, const char* seriale);
    void Grafico(const Lettore& r);
    void PaginaGrafica(const Lettore& r, int n, std::uint32_t ptr, bool allarme, RaccoltaPagina& raccolta);
    // A page's objects are read into `oggetti`, one list per language, and put in the page in one
    // block each once the page is read (see PaginaGrafica).
    using Oggetti = std::vector<std::vector<pg::FunzioneGrafica>>;
    // `lingue`: where the record's pointers to each language's texts lie.
    void TestiGrafici(const Lettore& r, std::size_t& pos, Oggetti& oggetti, std::size_t lingue);
    void FunzioniGrafiche(const Lettore& r, std::size_t& pos, std::vector<pg::FunzioneGrafica>& oggetti);
    void OggettiImmagine(const Lettore& r, std::size_t& pos, pg::Pagina& pagina, std::vector<pg::FunzioneGrafica>& oggetti,
                         RaccoltaPagina& raccolta);
    void PulsantiTouch(const Lettore& r, std::size_t& pos, std::vector<pg::Pagina*>& lingue, std::vector<pg::FunzioneGrafica>& oggetti,
                       RaccoltaPagina& raccolta);
    std::int64_t Coordinata(const Lettore& r, std::size_t& pos, int cella, const char* campo);
    // The picture at ptr; `fine` gets where its bytes end.
    // `spazio`: where the picture's room ends, the next record's start (the image's end for the last).
    // `usata`: whether a picture string is one read before, which another record's bytes are read
    // apart from.
    using Usata = std::function<bool(const std::string&)>;
    // Pictures whose bytes another record held before, by those bytes in the stream: how many of
    // the sizes or shades that give them back were gone through, and the first of them.
    struct Provate {
        std::size_t cursore = 0;
        std::string prima;
    };
    std::unordered_map<std::string_view, Provate> provate_;
    std::string Immagine(const Lettore& r, std::uint32_t ptr, std::size_t& fine, std::size_t spazio, const Usata& usata);
    std::string ImmagineMono(const Lettore& r, std::size_t& pos, std::size_t spazio, const Usata& usata);
    void RisolviImmagini(const Lettore& r);
    void ParametriMacro(const Lettore& r, std::size_t& pos, std::string& macro, std::array<std::string, 6>& par,
                        const std::string& dove);
    void Generali();
    std::vector<std::uint32_t> Liste(const Lettore& r, std::uint32_t& pAllarmi);
    // Default page names and the model's keys on every page of the first language.
    void TastiModello();
    void TastiPagina(const std::string& nomePagina, int k);
    void TestoListe(const Lettore& r);
    std::optional<std::size_t> CelleAllarme(const Lettore& r, const std::vector<std::size_t>& allarmi) const;
    void TestoSenzaCornice(const Lettore& r, const std::vector<std::uint32_t>& pagine, std::vector<RaccoltaTesto>& raccolte,
                           const std::function<void(std::size_t)>& primaLingua);
    TestataTesto Testata(const Lettore& r, std::uint32_t ptr);
    void CelleTesto(const Lettore& r, std::size_t& t, std::vector<pg::Cella>& celle);
    void TestiAltreLingue(const Lettore& r, std::uint32_t ptr, const std::function<std::vector<pg::Cella>&(std::size_t)>& altre,
                          RaccoltaTesto& raccolta);
    void TestoPagina(const Lettore& r, int n, std::uint32_t ptr, RaccoltaTesto& raccolta);
    // A variable record with its table, read at once.
    pg::Variabile Variabile(const Lettore& r, std::uint32_t ptr, std::size_t& lunghezza);
    // The record alone, which changes nothing the other pages share.
    pg::Variabile LeggiVariabile(const Lettore& r, std::uint32_t ptr, TabellaVariabile& t);
    void Tabella(const Lettore& r, const pg::Variabile& v, std::uint32_t ptr, std::uint8_t formato);
    void Tasti(const Lettore& r, std::size_t& pos, int pagina, bool premuto);
    void DimensionaOggetto(pg::FunzioneGrafica& o, const pg::Variabile& v) const;
    void OggettoFigure(pg::FunzioneGrafica& o, pg::Variabile& v) const;
};

}  // namespace parvela::device::decodifica::interno
