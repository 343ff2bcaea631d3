#include "device/DecodificaS20.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <cstdlib>
#include <exception>
#include <functional>
#include <new>
#include <optional>
#include <system_error>
#include <tuple>

#include "catalogue/CaricamentoModello.h"
#include "common/CaratteriTerminale.h"
#include "common/FileEsterno.h"
#include "common/MessaggioRisorsa.h"
#include "common/ListaIntervalli.h"
#include "common/OffsetLingua.h"
#include "compile/RecordS20.h"
#include "compile/TabelleS20.h"
#include "device/Decodificatore.h"
#include "platform/MessageSink.h"
#include "platform/ProgramFolder.h"
#include "platform/RecordS.h"
#include "project/CampiAdattati.h"
#include "project/ModelloVuoto.h"
#include "project/OpzioniProgetto.h"
#include "project/TastiModello.h"

namespace parvela::device::decodifica {

namespace interno {

namespace {

std::uint32_t Campo(const std::vector<std::uint8_t>& b, std::size_t da, int n) {
    std::uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = (v << 8) | b[da + std::size_t(i)];
    return v;
}
// From this size on a text model is built on this thread alone, from a heap put in place as it grows:
// threads faulting in fresh memory side by side each pay more for a first touch than one thread does,
// and memory put in place in one call costs a third less than faulted in page by page (the step:
// kPassoModello).
constexpr std::uint64_t kModelloTestoGrande = std::uint64_t(4) << 20;

std::string Dec16(std::uint32_t v) { return std::to_string(std::int16_t(std::uint16_t(v))); }

// A port's data or stop bits: the compile writes their two decimal digits as the byte's hexadecimal
// ones, so 0x10 is "10" (read as a number it came back as 16, which compiles to 0x16), and a byte
// with a digit past 9 was never written.
std::string CifrePorta(std::uint8_t b, const std::string& porta, const progetto::CampoAdattato& campo) {
    if ((b >> 4) > 9 || (b & 15) > 9) throw Rotta{Msg::Danneggiata, porta + ": " + progetto::DescriviFuoriCampo(campo, Codice(b))};
    return std::to_string((b >> 4) * 10 + (b & 15));
}

// The model's page address, where the compiler places the image of a terminal with a PLC; 0 when
// the key is missing or not a number.
std::uint32_t IndirizzoPagine(const catalogo::ConfigurazioneTerminale& t) {
    std::string a = comune::TrimSpazi(t.Page_Addr);
    if (a.size() > 2 && a[0] == '0' && (a[1] == 'x' || a[1] == 'X')) a.erase(0, 2);
    std::uint32_t v = 0;
    const auto [fine, ec] = std::from_chars(a.data(), a.data() + a.size(), v, 16);
    return ec == std::errc{} && fine == a.data() + a.size() ? v : 0;
}

// The record text of one line: its address and data bytes, or why it is refused.
struct Record {
    // A record holds at most 251 data bytes: kept in place, one line costs no allocation.
    struct Dati {
        std::array<std::uint8_t, 256> byte;
        std::size_t n = 0;
        const std::uint8_t* begin() const { return byte.data(); }
        const std::uint8_t* end() const { return byte.data() + n; }
    };
    std::uint32_t indirizzo = 0;
    Dati dati;
    bool fine = false;
    bool s1 = false;
};

Record LeggiRecord(std::string_view riga) {
    if (ControllaStringaCorrotta(riga)) throw Rotta{Msg::StringaCorrotta, std::string(riga)};
    Record r;
    // S7, S8 and S9 end an image of 32-, 24- or 16-bit addresses: a terminal may send its own.
    if (riga[1] == '7' || riga[1] == '8' || riga[1] == '9') {
        r.fine = true;
        return r;
    }
    // S1 records, the compiler's form for a terminal with an interpreted ladder, have four address
    // digits; every other record is read as S2, with six. The checksum was judged above, on the
    // line as it stands.
    r.s1 = riga[1] == '1';
    platform::RecordS letto;
    // The last two characters judged above must be the checksum's, after the data.
    if (platform::LeggiRecordS(riga, letto, {.byteIndirizzo = r.s1 ? 2u : 3u, .intera = false}) != platform::DifettoS::Nessuno ||
        riga.size() < 4 + 2 * std::size_t(letto.conteggio))
        throw Rotta{Msg::StringaCorrotta, std::string(riga)};
    r.indirizzo = letto.indirizzo;
    r.dati.n = letto.n;
    std::copy(letto.begin(), letto.end(), r.dati.byte.begin());
    return r;
}

// A record as the decoding takes it, its data bytes where a run of lines keeps them.
struct RecordLetto {
    struct Dati {
        const std::uint8_t* byte;
        std::size_t n;
        const std::uint8_t* begin() const { return byte; }
        const std::uint8_t* end() const { return byte + n; }
    };
    std::uint32_t indirizzo;
    Dati dati;
    bool fine;
    bool s1;
};

// The records of a run of lines, read on their own: their data bytes one after the other, and the
// line that stopped the run (the ones before it are sound records).
struct RigheLette {
    struct Voce {
        std::uint32_t indirizzo;
        std::uint32_t da;
        std::uint16_t n;
        bool fine;
        bool s1;
    };
    std::vector<Voce> voci;
    std::vector<std::uint8_t> byte;
    std::optional<Rotta> rotta;

    // The lines the compiler writes, S1 or S2 records in upper-case digits whose count is their
    // length, are read in one pass: digits, count and checksum as the general reading judges them,
    // which any other line still takes, refusal and all.
    bool Semplice(std::string_view riga) {
        const std::size_t n = riga.size();
        if (n < 10 || n % 2 != 0 || riga[0] != 'S' || (riga[1] != '1' && riga[1] != '2')) return false;
        const unsigned indirizzo = riga[1] == '1' ? 2 : 3;
        const int conta = platform::ByteEsadecimale(riga[2], riga[3], true);
        if (conta < 0 || std::size_t(conta) != (n - 4) / 2 || unsigned(conta) < indirizzo + 1) return false;
        const std::size_t da = byte.size();
        byte.resize(da + std::size_t(conta) - indirizzo - 1);
        std::uint8_t* dati = byte.data() + da;
        unsigned somma = unsigned(conta);
        std::uint32_t a = 0;
        std::size_t i = 4;
        for (unsigned k = 0; k < indirizzo; ++k, i += 2) {
            const int b = platform::ByteEsadecimale(riga[i], riga[i + 1], true);
            if (b < 0) return Annulla(da);
            a = (a << 8) | std::uint32_t(b);
            somma += unsigned(b);
        }
        for (; i + 2 < n; i += 2) {
            const int b = platform::ByteEsadecimale(riga[i], riga[i + 1], true);
            if (b < 0) return Annulla(da);
            *dati++ = std::uint8_t(b);
            somma += unsigned(b);
        }
        const int c = platform::ByteEsadecimale(riga[i], riga[i + 1], true);
        if (c < 0 || unsigned(c) != platform::ChecksumS(somma)) return Annulla(da);
        voci.push_back({a, std::uint32_t(da), std::uint16_t(byte.size() - da), false, indirizzo == 2});
        return true;
    }
    bool Annulla(std::size_t da) {
        byte.resize(da);
        return false;
    }

    // Reads a line as any record: false, with the refusal kept, once one is none.
    bool Generale(std::string_view riga) {
        try {
            const Record rec = LeggiRecord(riga);
            voci.push_back({rec.indirizzo, std::uint32_t(byte.size()), std::uint16_t(rec.dati.n), rec.fine, rec.s1});
            byte.insert(byte.end(), rec.dati.begin(), rec.dati.end());
            return true;
        } catch (Rotta& e) {
            rotta = std::move(e);
            return false;
        }
    }

    // Lines are cut as comune::RigheTesto cuts them (at CR, LF or CR LF). A line the compiler wrote
    // ends where its count says, so it is not searched for its end.
    void Leggi(std::string_view testo) {
        byte.reserve(testo.size() / 2);
        const std::size_t n = testo.size();
        for (std::size_t da = 0; da < n;) {
            std::size_t fine = std::string_view::npos;
            if (n - da >= 4) {
                const int conta = platform::ByteEsadecimale(testo[da + 2], testo[da + 3], true);
                const std::size_t a = da + 4 + 2 * std::size_t(conta < 0 ? 0 : conta);
                if (conta >= 0 && a <= n && (a == n || testo[a] == '\r' || testo[a] == '\n')) fine = a;
            }
            if (fine == std::string_view::npos || !Semplice(testo.substr(da, fine - da))) {
                fine = std::min(n, testo.find_first_of("\r\n", da));
                if (!Generale(testo.substr(da, fine - da))) return;
            }
            da = fine;
            if (da < n) da += testo[da] == '\r' && da + 1 < n && testo[da + 1] == '\n' ? 2 : 1;
        }
    }
    RecordLetto operator[](const Voce& v) const { return {v.indirizzo, {byte.data() + v.da, v.n}, v.fine, v.s1}; }
};

// Runs of whole lines of some tens of kilobytes, each cut after a line break (a CR LF kept whole): a
// run gives the lines the text gives there.
std::vector<std::string_view> Tratti(std::string_view testo) {
    constexpr std::size_t kTratto = 16u << 10;
    std::vector<std::string_view> tratti;
    for (std::size_t da = 0; da < testo.size();) {
        std::size_t a = std::min(testo.size(), da + kTratto);
        while (a < testo.size() && testo[a - 1] != '\n' && testo[a - 1] != '\r') ++a;
        if (a < testo.size() && testo[a - 1] == '\r' && testo[a] == '\n') ++a;
        tratti.push_back(testo.substr(da, a - da));
        da = a;
    }
    return tratti;
}

}  // namespace

// The image's origin. The page compiler places the image of a terminal with a PLC at the model's page
// address, after the PLC's own blocks: the set-up header is the record, followed by the next one 0x10
// on, whose type code names a model with a PLC placed just there (S1 records carry the low 16 bits of
// that address). Gives the origin as the records address it and as pointers do; nothing for an image
// at 0, or one where no record is such a header, which is read from 0 and fails there as it is. A
// header whose code names no model is taken only when no other is, at the page address of the model
// the user names for it.
std::optional<std::pair<std::uint32_t, std::uint32_t>> Decodificatore::Origine(std::string_view testo) {
    constexpr int kRighe = 64;  // the PLC blocks and the header are the first few records
    int n = 0;
    std::optional<Record> prima;
    std::optional<std::pair<std::uint32_t, std::uint32_t>> trovata;
    struct Ignota {
        std::string codice;
        std::uint32_t indirizzo;
        bool s1;
    };
    std::vector<Ignota> ignote;
    bool daZero = false;  // an image at 0 begins there; only one at a page address has PLC blocks before it
    comune::PerOgniRiga(testo, [&](std::string_view riga) {
        if (++n > kRighe) return false;
        Record rec;
        try {
            rec = LeggiRecord(riga);
        } catch (const Rotta&) {
            return false;  // the reading proper reports it
        }
        if (rec.fine) return false;
        if (n == 1) daZero = rec.indirizzo == 0;
        const bool candidata = prima && (prima->indirizzo & 0xFF) == 0 && prima->dati.n >= 2 &&
                               rec.indirizzo == prima->indirizzo + 0x10;
        if (candidata) {
            const std::uint32_t a = prima->indirizzo;
            if (a == 0) return false;
            const std::string codice = parvela::comune::Esadecimale(Campo({prima->dati.byte[0], prima->dati.byte[1]}, 0, 2));
            const std::string linea = compile::LineaModelloDaCodice(std::string(4 - std::min<std::size_t>(4, codice.size()), '0') + codice);
            if (linea.empty()) ignote.push_back({codice, a, prima->s1});
            const auto cfg = linea.empty() || !c_.configurazione ? std::nullopt : Configurazione(linea);
            const std::uint32_t pagine = cfg ? IndirizzoPagine(*cfg) : 0;
            if (cfg && cfg->PlcPresente && (prima->s1 ? pagine & 0xFFFFu : pagine) == a) {
                trovata = std::pair<std::uint32_t, std::uint32_t>{a, pagine};
                return false;
            }
        }
        prima = rec;
        return true;
    });
    if (trovata || daZero || ignote.empty() || !c_.configurazione || !c_.sceltaModello) return trovata;
    for (const Ignota& h : ignote) {
        const std::string linea = LineaDaCodice(h.codice);
        const auto cfg = linea.empty() ? std::nullopt : Configurazione(linea);
        if (!cfg || !cfg->PlcPresente) break;
        const std::uint32_t pagine = IndirizzoPagine(*cfg);
        if ((h.s1 ? pagine & 0xFFFFu : pagine) == h.indirizzo) return std::pair<std::uint32_t, std::uint32_t>{h.indirizzo, pagine};
    }
    return trovata;
}

// The caller's configuration of a model line, asked once per line: the header's model is looked up
// where the header is found and again once the set-up block is read (a model's configuration is
// read from the configuration file, thousands of lines).
const std::optional<catalogo::ConfigurazioneTerminale>& Decodificatore::Configurazione(const std::string& linea) {
    if (!configurazioneVista_ || configurazioneVista_->first != linea) configurazioneVista_.emplace(linea, c_.configurazione(linea));
    return configurazioneVista_->second;
}

// The model line of a type code; one the table does not name is the user's answer, asked once.
std::string Decodificatore::LineaDaCodice(const std::string& codice) {
    std::string linea = compile::LineaModelloDaCodice(std::string(4 - std::min<std::size_t>(4, codice.size()), '0') + codice);
    if (!linea.empty()) return linea;
    if (!lineaScelta_) lineaScelta_ = c_.sceltaModello ? c_.sceltaModello() : std::string();
    return *lineaScelta_;
}

// The input filters, timer modes and counter modes of a terminal with a PLC, from the blocks the
// compiler writes below the origin: they are the project's, so compiling it again writes them back.
void Decodificatore::BlocchiPlc() {
    if (!t_.PlcPresente || !origineTrovata_) return;
    auto numero = [](const std::string& lista) {
        if (comune::TrimSpazi(lista).empty() || comune::Maiuscolo(comune::TrimSpazi(lista)) == "NONE") return 0;
        return std::max(0, comune::LeggiEstremi(lista, 5).superiore + 1);
    };
    // The compiler writes every block the model has, and compiling again writes the project's values
    // back: a block that did not come whole would come back at its defaults, so the image is refused.
    auto blocco = [&](std::uint32_t da, std::size_t n, std::vector<std::uint8_t>& b, int nome) {
        b.clear();
        for (std::size_t i = 0; i < n; ++i) {
            const auto it = sottoOrigine_.find(da + std::uint32_t(i));
            if (it == sottoOrigine_.end()) Incompleta(Mancante(nome, da + std::uint32_t(i)));
            b.push_back(it->second);
        }
    };
    auto ind = compile::IndirizziBlocchiIngressi(t_.LineaModello);
    if (s1_) {
        ind.filtri &= 0xFFFFu;
        ind.timer &= 0xFFFFu;
        ind.contatori &= 0xFFFFu;
    }
    auto& plc = p_.Plc;
    std::vector<std::uint8_t> b;
    const int ingressi = numero(t_.Inputs), timer = numero(t_.Timers), contatori = numero(t_.Counters);
    plc.Filtri.assign(std::size_t(ingressi), 1);
    if (ingressi > 0) {
        blocco(ind.filtri, std::size_t(ingressi), b, Msg::BloccoFiltri);
        for (int i = 0; i < ingressi; ++i) plc.Filtri[std::size_t(i)] = b[std::size_t(i)];
    }
    auto modi = [&](std::uint32_t da, int n, std::vector<std::int16_t>& v, int nome) {
        v.assign(std::size_t(n), 0);
        if (n <= 0) return;
        blocco(da, 4, b, nome);
        const std::uint32_t m = Campo(b, 0, 4);
        for (int i = 0; i < std::min(n, 32); ++i) v[std::size_t(i)] = (m >> i) & 1 ? 1 : 0;
    };
    modi(ind.timer, timer, plc.Timers, Msg::BloccoTimer);
    modi(ind.contatori, contatori, plc.Counters, Msg::BloccoContatori);
}

void Decodificatore::Righe(std::string_view testo) {
    bool fine = false, intestazione = false;
    const auto origine = Origine(testo);
    origineTrovata_ = origine.has_value();
    std::tie(origine_, basePuntatori_) = origine.value_or(std::pair<std::uint32_t, std::uint32_t>{0, 0});
    // Every data byte takes two digits of the text: the stream fits in half of it, so it is never
    // copied as it grows (and what is reserved but not written costs no memory).
    dati_.reserve(testo.size() / 2);
    // A model many times that size is built from it: the threads that share the work start meanwhile.
    // One at first: a large text model is built on this thread while one other reads the lines; the
    // others start once the set-up block names a model whose pages they share.
    squadra_.Avvia(testo.size() / 2, 2);
    bool squadraIntera = false;
    limite_ = testo.size() / 2;
    // The lines are read on several cores, each run of them into records of its own; the records are
    // taken in order as their runs are read, and a line that is no record stops the decoding where it
    // is met.
    const std::vector<std::string_view> tratti = Tratti(testo);
    std::vector<RigheLette> lette(tratti.size());
    std::vector<std::atomic<bool>> letti(tratti.size());
    std::vector<std::exception_ptr> errori(tratti.size());
    // Whatever stops a run is kept for the run: every run is marked read, so none is waited for in vain.
    const std::function<void(std::size_t)> leggi = [&](std::size_t i) {
        try {
            lette[i].Leggi(tratti[i]);
        } catch (...) {
            errori[i] = std::current_exception();
        }
        letti[i].store(true, std::memory_order_release);
        letti[i].notify_one();
    };
    struct Attesa {
        Squadra& s;
        ~Attesa() { s.Abbandona(); }
    } attesa{squadra_};
    squadra_.Inizia(tratti.size(), testo.size(), leggi, 2);
    const bool condiviso = squadra_.Condiviso();
    if (!condiviso) squadra_.Finisci();
    auto record = [&](RecordLetto rec) {
        // The PLC's blocks come before the header and lie outside the page memory (under S1 some lie
        // above the origin): kept aside and read once the model is known.
        if (!rec.fine && origineTrovata_ && (rec.indirizzo < origine_ || (!intestazione && rec.indirizzo != origine_))) {
            if (sottoOrigine_.size() < 0x1000)
                for (std::size_t i = 0; i < rec.dati.n; ++i) sottoOrigine_[rec.indirizzo + std::uint32_t(i)] = rec.dati.byte[i];
            return;
        }
        intestazione = true;
        if (!rec.fine) rec.indirizzo -= origine_;
        const std::uint32_t a = rec.indirizzo;
        switch (stato_) {
        case 0:
            blocco_.insert(blocco_.end(), rec.dati.begin(), rec.dati.end());
            if (rec.fine || a != 0x10) break;
            stato_ = 1;
            s1_ = rec.s1;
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
            if (comune::Maiuscolo(t_.Serial).find("COM_2") != std::string::npos) {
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
            porta2_ = true;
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
                if (a < 0x100) break;
                // The pages are one run of records from 0x100, and every pointer counts on it. A record
                // the line lost, swapped or moved would shift all that follows it; one that came again
                // holds what is already in its place and adds nothing.
                const std::size_t dove = a - 0x100;
                if (dove == dati_.size()) {
                    dati_.insert(dati_.end(), rec.dati.begin(), rec.dati.end());
                } else if (dove > dati_.size()) {
                    // The first address no record brought.
                    Incompleta(Mancante(Msg::BloccoPagine, std::uint32_t(0x100 + dati_.size()) + origine_));
                } else if (rec.dati.n > dati_.size() - dove ||
                           !std::equal(rec.dati.begin(), rec.dati.end(), dati_.begin() + std::ptrdiff_t(dove))) {
                    Incompleta("record 0x" + parvela::comune::Esadecimale(std::int64_t(rec.indirizzo + origine_)));
                }
                break;
            }
            fine = true;
            // A graphic terminal with an interpreted ladder has its pages built with the ladder: its
            // page image ends after the general block and holds none to read back.
            if (dati_.empty() && s1_ && comune::Maiuscolo(t_.Display) == "GRAPHIC") throw Rotta{Msg::SenzaPagine, t_.LineaModello};
            if (comune::Maiuscolo(t_.Display) == "NONE") throw Rotta{Msg::SenzaDisplay, t_.LineaModello};
            if (comune::Maiuscolo(t_.Display) == "TEXT") stato_ = 400;
            else if (comune::Maiuscolo(t_.Display) == "GRAPHIC") stato_ = 500;
            break;
        default:
            break;
        }
    };
    for (std::size_t k = 0; k < lette.size(); ++k) {
        // While the run is read, this thread builds what it can of the model, or reads a run itself.
        while (!letti[k].load(std::memory_order_acquire))
            if (!Anticipa() && !squadra_.Prendi()) letti[k].wait(false, std::memory_order_acquire);
        if (errori[k]) std::rethrow_exception(errori[k]);
        const RigheLette& l = lette[k];
        for (const RigheLette::Voce& v : l.voci) {
            qualcosa_ = true;
            record(l[v]);
        }
        if (l.rotta) throw *l.rotta;
        if (!squadraIntera && stato_ >= 1) {
            squadraIntera = true;
            if (comune::Maiuscolo(t_.Display) != "TEXT") squadra_.Avvia(testo.size() / 2);
        }
    }
    if (condiviso) squadra_.Finisci();
    if (!qualcosa_) throw Rotta{Msg::FileNonValido, {}};
    if (!fine || (stato_ != 400 && stato_ != 500)) Incompleta(BloccoMancante(fine));
    BlocchiPlc();
}

// What a refusal names: the block, and the first record address the image lacks.
std::string Decodificatore::Mancante(int blocco, std::uint32_t indirizzo) const {
    std::string m(comune::TestoLingua(blocco));
    m += ": ";
    m += comune::TestoLingua(Msg::RecordMancante);
    m += " 0x";
    m += parvela::comune::Esadecimale(std::int64_t(indirizzo));
    return m;
}

// The block the image stopped before, from the state the records left: each state waits for the
// record of its block.
std::string Decodificatore::BloccoMancante(bool fine) const {
    switch (stato_) {
    case 0: return Mancante(Msg::BloccoSetup, origine_ + 0x10);
    case 1: return Mancante(Msg::BloccoPorta, origine_ + 0x20);
    case 2:
    case 3: return Mancante(Msg::BloccoPorta, origine_ + (porta2_ ? 0x30 : 0x60));
    case 4: return Mancante(Msg::BloccoGenerali, origine_ + 0x80);
    default: break;
    }
    if (!fine) return std::string(comune::TestoLingua(Msg::RecordFineMancante));
    return t_.LineaModello + " Display=" + t_.Display;
}

void Decodificatore::Setup() {
    const auto& b = blocco_;
    if (b.size() < 26) Incompleta(Mancante(Msg::BloccoSetup, origine_));
    const std::string codice = parvela::comune::Esadecimale(Campo(b, 0, 2));
    const std::string linea = LineaDaCodice(codice);
    if (linea.empty()) Incompleta("type " + codice);
    auto cfg = c_.configurazione ? Configurazione(linea) : std::nullopt;
    if (!cfg) Incompleta(linea);
    t_ = *cfg;
    t_.LineaModello = linea;
    auto& d = p_.Dati;
    d.Modello = linea;
    const std::uint32_t f = Campo(b, 4, 2);
    // The compiler writes S1 records for a terminal with an interpreted ladder and S2 for any other:
    // an image in the other form is not this model's.
    const bool ladder = comune::Maiuscolo(t_.Ladder_Interpretato) == "YES";
    if (ladder != s1_) Incompleta(std::string(s1_ ? "S1" : "S2") + " " + linea);
    // The image carries the remote display only in a ladder's word: elsewhere a new project's.
    d.DisplayRemoto = ladder ? 0 : progetto::DisplayRemotoModello(linea);
    std::int16_t* flag[] = {&d.MultiPort, &d.MultiPlc, &d.Pipeline, &d.Beeper,   &d.LocalHandShake, &d.Clock,   &d.NumKey,
                            &d.BeepAlarm, &d.Dac_GSM,  &d.Modem_0,  &d.Modem_1, &d.ModBusWriteMode, &d.PipeHex};
    for (int i = 0; i < 13; ++i) *flag[i] = !ladder && (f >> i) & 1 ? 1 : 0;
    if (ladder) AttributiLadder(f);
    d.NomeProgetto = "Read Pages";
    if (comune::Maiuscolo(t_.Can_Open) == "YES" && c_.velocitaCan) d.BaudCAN = c_.velocitaCan();
    // The image does not hold the character set: the model's own, which its options show.
    d.setCaratteri = progetto::SetCaratteriModello(t_);
    // The main port's own group names the serial ports; the ports' group also names INTERNAL, the
    // terminal's own memory, which the compiler writes from it.
    d.MainCom = Nome(b[6], "attribute");
    if (d.MainCom.empty()) d.MainCom = NomeNoto(b[6], "COM_", {}, "MainCom");
    d.allScroll = std::to_string(b[7]);
    d.ComDelay = std::to_string(b[8]);
    d.Espansioni = b[9];
    std::string* pipe[] = {&d.pipe_0to1_0, &d.pipe_0to1_1, &d.pipe_0to1_n, &d.pipe_0to1_t,
                           &d.pipe_1to0_0, &d.pipe_1to0_1, &d.pipe_1to0_n, &d.pipe_1to0_t};
    // The pipelines' values, the initial delay and the alarm address are 0 to 65535, as the options
    // take them: read signed, one from 32768 on came back negative.
    for (int i = 0; i < 8; ++i) *pipe[i] = std::to_string(Campo(b, 10 + 2 * std::size_t(i), 2));
    blocco_.clear();
}

// The attribute word of a terminal with an interpreted ladder: its bits name other flags, some by
// the model's abilities, as the compiler sets them.
void Decodificatore::AttributiLadder(std::uint32_t f) {
    auto& d = p_.Dati;
    auto bit = [f](std::uint32_t v) { return (f & v) != 0; };
    const bool can = comune::Maiuscolo(t_.Can_Open) == "YES";
    const bool domo = comune::Maiuscolo(t_.Domotica) == "YES";
    const bool led = comune::Maiuscolo(t_.Micro36109) == "YES" && t_.LineaModello.find("QO_660") != std::string::npos;
    // The word does not carry Multi Port: a PLC terminal's new project has it, and without it the
    // options show the first port alone.
    d.MultiPort = 1;
    d.Beeper = bit(0x1);
    d.BeepAlarm = bit(0x2);
    if (can) d.BackgroundAlarm = bit(0x4);
    d.ShowVersion = bit(0x8);
    if (can) d.TimePID = bit(0x20);
    if (led) d.LedAlarm = bit(0x20);
    if (domo) {
        d.EnaMotorePasso0 = bit(0x20) ? "1" : "0";
        d.EnaMotorePasso1 = bit(0x40) ? "1" : "0";
        d.EnaPWM = bit(0x80) ? "1" : "0";
    }
    d.Modem_0 = bit(0x100);
    d.Modem_1 = bit(0x200);
    d.DisplayRemoto = bit(0x800);
    if (can) d.StoricoAllarmi = bit(0x1000);
}

void Decodificatore::Porta(int k, const char* seriale) {
    const auto& b = blocco_;
    if (b.size() < 13) Incompleta(seriale);
    // A port the model lacks, which the project held no record of either: the compile writes its
    // block as zeros. It is left out, as a new project of the model has none.
    const std::string com = "COM_" + std::to_string(k - 1);
    if (comune::Maiuscolo(t_.Serial).find(com) == std::string::npos && Ub(p_.PorteSeriali) < k &&
        std::all_of(b.begin(), b.begin() + std::ptrdiff_t(std::min<std::size_t>(b.size(), 15)), [](std::uint8_t x) { return x == 0; })) {
        blocco_.clear();
        return;
    }
    if (Ub(p_.PorteSeriali) < k) pg::RedimPreserve(p_.PorteSeriali, k);
    auto& s = p_.PorteSeriali[std::size_t(k)];
    const std::string porta = std::string(comune::TestoLingua(Msg::Porta)) + " " + com;
    s.protocollo = NomeNoto(b[0], "proto", porta, "protocollo");
    s.baud = std::to_string(Campo(b, 1, 4));
    s.bits = CifrePorta(b[5], porta, progetto::kBitsPorta);
    s.parita = NomeNoto(b[6], "parita", porta, "parita");
    s.stops = CifrePorta(b[7], porta, progetto::kStopPorta);
    s.indTerminale = std::to_string(b[8]);
    s.indPlc = std::to_string(b[9]);
    s.nrPlc = std::to_string(b[10]);
    s.plcArea = std::to_string(Campo(b, 11, 2));
    s.serial = seriale;
    if (c_.serialePorta && !s.protocollo.empty()) s.serial = c_.serialePorta(s.protocollo, k);
    blocco_.clear();
}

void Decodificatore::Generali() {
    const auto& b = blocco_;
    // A terminal with a PLC has its cycle time there and no alarm address.
    if (b.size() < (t_.PlcPresente ? 12u : 14u)) Incompleta("general");
    auto& d = p_.Dati;
    d.iniPage = Dec16(Campo(b, 0, 2));
    d.iniDelay = std::to_string(Campo(b, 2, 2));  // unsigned, as the pipelines
    L_ = std::int16_t(Campo(b, 4, 2));
    P_ = std::int16_t(Campo(b, 6, 2));
    A_ = std::int16_t(Campo(b, 8, 2));
    const int ms = int(Campo(b, 10, 2));
    d.TCiclo = "0";
    bool ciclo = ms == 0;
    for (int i = 0; ms != 0 && i <= 41; ++i)
        if (compile::TempoCiclo(i) == ms) {
            d.TCiclo = std::to_string(i);
            ciclo = true;
        }
    // The compile writes one of the selectable cycle times: another would come back as the first.
    if (!ciclo && t_.PlcPresente) Danneggiato({}, "TCiclo", std::to_string(ms) + " ms", Msg::ValoreNonScritto);
    if (!t_.PlcPresente) d.LocalAlarmAddr = std::to_string(Campo(b, 12, 2));
    if (L_ < 1 || P_ < 1 || A_ < 0) Incompleta("L=" + std::to_string(L_) + " P=" + std::to_string(P_) + " A=" + std::to_string(A_));
    blocco_.clear();
}

void Decodificatore::Progetto() {
    const Lettore r(dati_, basePuntatori_ + 0x100);
    C_ = std::max(0, t_.N_cols) * std::max(0, t_.N_rows);
    // The cell in pixels, as the compile works it out for every model: a text one may give none.
    W_ = t_.N_cols > 0 ? (t_.X_max + 1) / t_.N_cols : 0;
    H_ = t_.N_rows > 0 ? (t_.Y_max + 1) / t_.N_rows : 0;
    glifiCelle_ = t_.PlcPresente;
    portaInterna_ = t_.PlcPresente ? Nome(0, "COM_") : std::string();
    glifiTabelle_ = t_.PlcPresente && t_.LineaModello != "Model=HOV_610";
    const bool ladder = comune::Maiuscolo(t_.Ladder_Interpretato) == "YES";
    for (int b = 0; b < 8; ++b) glifi_[std::size_t(b)] = char(b);
    // Two glyphs may share a code: the lower one comes back.
    for (int i = 7; i >= 0; --i) {
        const std::string codice = comune::ConvertiCarattereDisplay(char(i), ladder);
        const int b = codice.size() == 1 ? comune::CifraEsadecimale(codice[0]) : -1;
        if (b >= 0 && b < 8) glifi_[std::size_t(b)] = char(i);
    }
    p_.Flag.ProgettoSenzaNome = true;
    if (t_.PlcPresente) {
        // The image holds no PLC program: the project is a ladder one, as a new project of the model
        // is, with the new program's ladder, so that it saves and builds without an outside file.
        p_.Dati.Programmazione = 1;
        p_.Dati.Ladder_Dir = "None";
        // The list the ladder's translation writes, in the program folder, as a new project and an
        // opened one name it.
        p_.Dati.PLC_Dir = platform::ProgramFolder().append("Plc.plc").string();
        p_.Flag.ProgrammaPlcAssente = true;
        // The project's own note keeps saying so once it is saved and opened again.
        p_.Dati.InfoNote = comune::TestoLingua(Msg::SenzaProgrammaPlc);
    }
    if (stato_ == 500) {
        Grafico(r);
        return;
    }
    // Every page and alarm needs its pointer and its text in the image: larger counts cannot be real,
    // and sizing the project by them first would take memory the image never justified.
    const std::uint64_t n = r.Dimensione();
    const std::uint64_t L = std::uint64_t(L_), P = std::uint64_t(P_), A = std::uint64_t(A_), C = std::uint64_t(C_);
    if (12 + 10 * L + (22 + L * C) * P + 4 * A > n) Incompleta("L=" + std::to_string(L_) + " P=" + std::to_string(P_));
    // A large model on this thread where its heap can be put in place as it grows (see
    // kModelloTestoGrande); elsewhere every page's cells are built and filled by the core that reads
    // the page, so the first touch of their fresh memory, most of what a large project costs, is
    // spread too.
    const bool qui = AnticipoPossibile(n);
    if (qui && !c_.unFilo) HeapModello();
    if (qui && (c_.unFilo || heap_)) {
        // Its frame, or what the reading of the lines left of it.
        while (Anticipa()) {
        }
        TestoListe(r);
        return;
    }
    // The first language's pages come first, for their names and keys; the others' are built with
    // their cells.
    LingueTesto();
    TestoListe(r);
}

// A text project's languages, its first language's pages and every language's text alarms. Each
// language holds the one blank graphic alarm page a new project and an opened one hold, which its
// file counts though it never writes the page.
void Decodificatore::LingueTesto() {
    pg::Redim(p_.Lingue, L_);
    pg::Redim(p_.Lingue[1].Pagine, P_);
    for (int l = 1; l <= L_; ++l) {
        pg::Redim(p_.Lingue[std::size_t(l)].AllarmiTesto, A_);
        pg::Redim(p_.Lingue[std::size_t(l)].PagineAllarmi, 1);
    }
    // The image holds no alarm names: the first language's alarms are numbered as the editor numbers
    // new ones, for its alarm list.
    const std::string nomeAllarme(comune::TestoLingua(155));
    for (int a = 1; a <= A_; ++a) p_.Lingue[1].AllarmiTesto[std::size_t(a)].NomeVar = nomeAllarme + std::to_string(a - 1);
}

// Whether a text model of the image's counts is built on this thread, its frame first (where asked
// to, or a large one: see kModelloTestoGrande), and a stream of `byte` bytes can hold it: every page
// and alarm needs its pointer and its text.
bool Decodificatore::AnticipoPossibile(std::uint64_t byte) {
    if (c_.piuFili || L_ < 1 || P_ < 1 || A_ < 0) return false;
    const std::uint64_t L = std::uint64_t(L_), P = std::uint64_t(P_), A = std::uint64_t(A_);
    const std::uint64_t C = std::uint64_t(std::max(0, t_.N_cols) * std::max(0, t_.N_rows));
    if (12 + 10 * L + (22 + L * C) * P + 4 * A > byte) return false;
    return c_.unFilo || L * P * ((C + 1) * sizeof(pg::Cella) + sizeof(pg::Pagina)) >= kModelloTestoGrande;
}

// Asked once: where the system cannot put memory in place on request, the threads build the model.
void Decodificatore::HeapModello() {
    if (heapProvato_) return;
    heapProvato_ = true;
    heap_.emplace(kPassoModello);
    if (heap_->Attiva()) squadra_.SuUnFilo(*heap_);
    else heap_.reset();
}

bool Decodificatore::Anticipa() {
    if (preparato_ || anticipo_ < 0) return false;
    if (anticipo_ == 0) {
        // The set-up block names the model, the general block its counts: a text model to build here.
        if (stato_ == 0) return false;
        if (comune::Maiuscolo(t_.Display) != "TEXT") anticipo_ = -1;
        if (anticipo_ < 0 || (stato_ != 5 && stato_ != 400)) return false;
        if (!AnticipoPossibile(limite_)) {
            anticipo_ = -1;
            return false;
        }
        if (!c_.unFilo) HeapModello();
        if (!c_.unFilo && !heap_) {
            anticipo_ = -1;
            return false;
        }
        // The first language's pages come first, for their names and keys; the other languages'
        // pages then one by one beside them.
        LingueTesto();
        for (int l = 2; l <= L_; ++l) {
            auto& lista = p_.Lingue[std::size_t(l)].Pagine;
            lista.clear();
            lista.reserve(std::size_t(P_) + 1);
            lista.emplace_back();
        }
        nomePagina_ = comune::TestoLingua(154);
    } else {
        TastiPagina(nomePagina_, anticipo_);
        for (int l = 2; l <= L_; ++l) p_.Lingue[std::size_t(l)].Pagine.emplace_back();
    }
    squadra_.Consiglia();
    preparato_ = ++anticipo_ > P_;
    return true;
}

// The list block: language names, as the project stores them (the blanks that fill their fixed
// field are the compiler's, which writes them again); gives the page addresses and where the alarm
// list is.
std::vector<std::uint32_t> Decodificatore::Liste(const Lettore& r, std::uint32_t& pAllarmi) {
    PortePredefinite();
    std::size_t pos = 0;
    const std::uint32_t pLingue = r.U32(pos, "languages"), pPagine = r.U32(pos, "pages");
    pAllarmi = r.U32(pos, "alarms");
    // The three tables follow the pointers, pages, alarms (one entry at least) and names, and the
    // first page follows the names: a pointer elsewhere would read other bytes for them.
    const std::uint64_t base = r.Base();
    AlSuoPosto({}, "page_list", pPagine, base + 12);
    AlSuoPosto({}, "all_list", pAllarmi, base + 12 + 4 * std::uint64_t(P_));
    AlSuoPosto({}, "lang_list", pLingue, base + 12 + 4 * std::uint64_t(P_) + 4 * std::uint64_t(std::max(A_, 1)));
    std::size_t q = r.Posizione(pLingue, "languages");
    for (int l = 1; l <= L_; ++l) {
        p_.Lingue[std::size_t(l)].Nome = std::string(comune::SenzaSpaziFinali(r.Testo(q, 10, "language name")));
    }
    q = r.Posizione(pPagine, "pages");
    std::vector<std::uint32_t> pagine;
    for (int k = 1; k <= P_; ++k) pagine.push_back(r.U32(q, "page"));
    if (P_ > 0) AlSuoPosto(Numerato(Msg::Pagina, 1), "page_list", pagine[0], std::uint64_t(pLingue) + 10 * std::uint64_t(L_));
    // Without alarms the list holds one pointer, to the image's end: one to anything else is an
    // alarm the count lost, whose bytes would be read as something else.
    if (A_ == 0) {
        std::size_t a = r.Posizione(pAllarmi, "alarms");
        r.Segue(r.U32(a, "alarm"), r.Dimensione(), "alarms");
    }
    return pagine;
}

void Decodificatore::TastiPagina(const std::string& nomePagina, int k) {
    auto& pagina = p_.Lingue[1].Pagine[std::size_t(k)];
    pagina.Nome = nomePagina + std::to_string(k - 1);
    // The image holds no page colours: a new page's, which the project file's reader gives a page too.
    pagina.ColoreSfondo = "0";
    pagina.ForeScritta = "16777215";
    if (c_.tasti) c_.tasti(p_, t_.LineaModello, k);
}

void Decodificatore::TastiModello() {
    const std::string nomePagina(comune::TestoLingua(154));
    auto& pagine1 = p_.Lingue[1].Pagine;
    for (int k = 1; k <= P_; ++k) {
        TastiPagina(nomePagina, k);
        if (k > 1 || P_ < 2 || c_.unFilo || !c_.tasti) continue;
        // The model's keys are as many on every page as on the first: the other pages' key lists get
        // their memory first touched on several cores, and stay as they are until the model fills them.
        const std::size_t n = pagine1[1].Pulsanti.size();
        squadra_(std::size_t(P_ - 1), std::size_t(P_ - 1) * n * sizeof(pg::PulsantePagina), [&](std::size_t i) {
            auto& tasti = pagine1[i + 2].Pulsanti;
            if (tasti.capacity() >= n) return;
            const std::size_t prima = tasti.size();
            tasti.resize(n);
            tasti.resize(prima);
        });
    }
}

}  // namespace interno

using interno::Decodificatore;
using interno::Rotta;

namespace pg = parvela::progetto;

bool ControllaStringaCorrotta(std::string_view riga) {
    if (riga.size() < 10 || riga[0] != 'S') return true;
    const std::uint8_t atteso = platform::ChecksumRigaS(riga.substr(0, riga.size() - 2));
    return riga[riga.size() - 2] != platform::CifraDi(atteso >> 4) || riga.back() != platform::CifraDi(atteso);
}

EsitoDecodifica DecodificaS20(std::string_view testo, const ContestoDecodifica& c) {
    EsitoDecodifica e;
    try {
        Decodificatore d(c, e);
        d.Righe(testo);
        d.Progetto();
        // The template an inserted page copies, as a new project and an opened one hold it.
        pg::CreaArrayZeroPagina(e.progetto);
        interno::AltreLingueComeLette(e.progetto);
        // Every value read must be one a project compiles to: the first ones that are not, named.
        const std::vector<std::string> danni = interno::ValoriDanneggiati(e.progetto, e.terminale);
        if (!danni.empty()) {
            constexpr std::size_t kNominati = 20;
            std::string elenco;
            for (std::size_t i = 0; i < danni.size() && i < kNominati; ++i) elenco += (i ? "\n" : "") + danni[i];
            if (danni.size() > kNominati) elenco += "\n... (" + std::to_string(danni.size()) + ")";
            throw Rotta{Msg::Danneggiata, elenco};
        }
        e.riuscito = true;
    } catch (const Rotta& r) {
        const catalogo::ConfigurazioneTerminale t = e.terminale;
        e = EsitoDecodifica{};
        e.terminale = t;
        e.messaggio = r.messaggio;
        e.titolo = r.messaggio == Msg::StringaCorrotta ? Msg::TitoloCorrotta : 0;
        e.dettaglio = r.dettaglio;
    }
    return e;
}

void MostraErrore(const EsitoDecodifica& e) {
    if (e.messaggio == Msg::Upload || e.messaggio == Msg::Danneggiata)
        comune::MessaggioRisorsa(e.messaggio, 0, platform::Stile::Critical, "\n" + e.dettaglio);
    else
        comune::MessaggioRisorsa(e.messaggio, e.titolo, platform::Stile::Critical);
}

catalogo::StatoTerminale TerminaleDecodificato(const EsitoDecodifica& e, catalogo::StatoTerminale base) {
    base.ConfigurazioneTerminale.LineaModello = e.terminale.LineaModello;
    catalogo::CaricaTerminale(base, e.terminale.LineaModello);
    return base;
}

bool DecompilaS20(const std::filesystem::path& file, const ContestoDecodifica& c, pg::DocumentoProgetto& documento) {
    const comune::LetturaEsterna l = comune::LeggiFileEsterno(file, comune::TipoFileEsterno::ImmagineS20);
    if (!l.ok) {
        if (l.esiste) platform::MsgBox(l.errore, platform::Stile::Critical);
        return false;
    }
    EsitoDecodifica e = DecodificaS20(l.bytes, c);
    if (!e.riuscito) {
        MostraErrore(e);
        return false;
    }
    // The decoded project comes with its model's terminal, in one step.
    catalogo::StatoTerminale terminale = TerminaleDecodificato(e, documento.Terminale());
    if (!documento.Sostituisci(std::move(e.progetto), std::move(terminale))) return false;
    catalogo::AnnunciaTerminale(documento.Terminale());
    return true;
}

ContestoDecodifica ContestoProgramma() {
    ContestoDecodifica c;
    c.configurazione = [](const std::string& linea) -> std::optional<catalogo::ConfigurazioneTerminale> {
        // The decoder only looks: the model is read into a terminal of its own, and the caller hands
        // the project's terminal to the document with the project.
        catalogo::StatoTerminale letto;
        catalogo::CaricaTerminale(letto, linea);
        if (comune::Maiuscolo(letto.ConfigurazioneTerminale.Display).empty()) return std::nullopt;
        return letto.ConfigurazioneTerminale;
    };
    c.tasti = [](pg::ModelloProgetto& p, const std::string& linea, int pagina) { pg::CreaPulsantiDisplay(p, linea, pagina); };
    c.serialePorta = [](const std::string& protocollo, int porta) {
        return pg::SerialPorta(pg::LettoreCorrente()("Proto=" + protocollo, "Serial"), porta - 1);
    };
    // The options give a speed not chosen yet the list's first.
    c.velocitaCan = []() -> std::string {
        const auto voci = pg::VociBaudCan(pg::TestoConfigurazioneCorrente());
        return voci && !voci->empty() ? voci->front() : "0";
    };
    return c;
}

}  // namespace parvela::device::decodifica
