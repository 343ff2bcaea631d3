#include "ladder/UndoLadder.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "common/OffsetLingua.h"
#include "common/RagioneFile.h"
#include "common/Testo.h"
#include "ladder/FileLadder.h"
#include "ladder/StrutturaNetwork.h"
#include "platform/MessageSink.h"

namespace parvela::ladder {

namespace {

std::filesystem::path FileAnello(const std::filesystem::path& cartella, int n) {
    return cartella / ("TmpUndo" + std::to_string(n) + ".lad");
}

// Snapshot text waiting for the disk beyond this makes the next snapshot wait, so memory stays
// bounded when the disk cannot keep up with many edits in a row. A network's copy that several
// whole-program snapshots share counts once, in the snapshot that made it.
constexpr size_t kMassimoInAttesa = size_t(64) << 20;

// Calls `f` on every cell of `n` whose lines a text holds (all but the empty ones), in order, while
// it returns true. The cells lie apart in memory: each is asked for a few steps before it is read.
template <class F>
bool PerOgniCellaScritta(const CNetwork& n, F f) {
    const auto& tutte = n.Componenti();
    constexpr size_t kAvanti = 8;
    for (size_t j = 0; j < tutte.size(); ++j) {
        if (j + kAvanti < tutte.size()) __builtin_prefetch(tutte[j + kAvanti].get());
        const CComponente& c = *tutte[j];
        if (c.BitMap != 1 && !f(c)) return false;
    }
    return true;
}

// What one network's lines are written from: its own fields (a copy without cells) and, in order,
// the cells its text holds (all but the empty ones). Made on the user's thread and never changed
// after; its text is made by the ring's thread, once, for the first snapshot that holds it.
class ReteScritta {
public:
    explicit ReteScritta(const CNetwork& n) {
        testa_.Nome = n.Nome;
        testa_.Dimensione_X = n.Dimensione_X;
        testa_.Dimensione_Y = n.Dimensione_Y;
        testa_.Commento = n.Commento;
        testa_.Titolo = n.Titolo;
        testa_.Commentato = n.Commentato;
        testa_.Posizione = n.Posizione;
        testa_.CommLinea = n.CommLinea;
        testa_.Conservate = n.Conservate;
        misura_ = MisuraNetwork(testa_);
        PerOgniCellaScritta(n, [this](const CComponente& c) {
            celle_.push_back(c);
            misura_ += MisuraCella(c);
            return true;
        });
    }
    // Whether `n` is written as this is: every field its lines are made from.
    bool Uguale(const CNetwork& n) const {
        if (n.Nome != testa_.Nome || n.Dimensione_X != testa_.Dimensione_X || n.Dimensione_Y != testa_.Dimensione_Y ||
            n.Titolo != testa_.Titolo || n.Commento != testa_.Commento || n.Commentato != testa_.Commentato ||
            n.CommLinea != testa_.CommLinea || n.Posizione != testa_.Posizione || n.Conservate != testa_.Conservate)
            return false;
        size_t k = 0;
        return PerOgniCellaScritta(n, [&](const CComponente& c) { return k < celle_.size() && celle_[k++] == c; }) &&
               k == celle_.size();
    }
    // At least the bytes of its text.
    size_t Misura() const { return misura_; }
    // What ScriviNetwork writes for the network; on the ring's thread only. Kept once whole: a
    // text cut short by a lack of memory is not.
    const std::string& Testo() const {
        if (!scritto_) {
            std::string t;
            t.reserve(misura_);
            ScriviTestaNetwork(t, testa_);
            for (const CComponente& c : celle_) ScriviCella(t, c, false);
            testo_ = std::move(t);
            scritto_ = true;
        }
        return testo_;
    }

private:
    CNetwork testa_;
    std::vector<CComponente> celle_;
    size_t misura_ = 0;
    mutable std::string testo_;
    mutable bool scritto_ = false;
};
using Reti = std::vector<std::shared_ptr<const ReteScritta>>;

// The lines before a whole program's networks, as its file has them.
std::string Testata(const CProgetto& p, const std::string& dataOra) {
    std::string out;
    ScriviTestata(out, p, dataOra);
    return out;
}

// Texts kept for the next whole-program snapshot beyond this are not kept: a program that large
// is written whole each time, as the memory they would hold is more than the time they save.
constexpr size_t kMassimoTestiTenuti = size_t(64) << 20;

// A file that is complete ends with its last line: one cut by a crash or a full disk is no snapshot.
bool SnapshotIntero(const std::string& testo) { return testo.ends_with("\r\nFine\r\n"); }

// A snapshot the disk refused, told once: the step it was taken for cannot be undone; and an undo or
// redo refused because its snapshot was never written.
constexpr int kMsgSnapshotNonScritto = 9690, kMsgPassoNonAnnullabile = 9691;
// Why a snapshot step could not be done when no file is to blame.
constexpr int kMemoriaEsaurita = 9764;

void Avvisa(int id, const std::string& perche) {
    platform::Messaggio m;
    m.testo = std::string(comune::TestoLingua(id)) + (perche.empty() ? "" : "\n" + perche);
    m.titolo = "Parvela";
    m.stile = platform::Stile::Exclamation;
    m.idTesto = id;
    platform::CurrentMessageSink()->Mostra(m);
}

}  // namespace

// Writes the ring's files in the order the snapshots were taken, one job at a time. On ext4
// (auto_da_alloc) a file renamed over an existing one, or truncated, is pushed to the disk at once,
// which costs tens of milliseconds while another program writes: each file here is removed before
// its new text takes the name, and the ring moves by renames onto names just left free.
class AnelloUndo::Scrittore {
public:
    explicit Scrittore(std::filesystem::path cartella) : cartella_(std::move(cartella)) {}
    ~Scrittore() {
        {
            std::lock_guard l(m_);
            fine_ = true;
        }
        lavoro_.notify_one();
        filo_.join();
    }
    Scrittore(const Scrittore&) = delete;
    Scrittore& operator=(const Scrittore&) = delete;

    // The text becomes file n, followed by the networks' texts and `fine`; `nuovi` is the size of
    // the networks among them copied for this snapshot. kScorri moves every file two places down,
    // dropping the oldest pair.
    static constexpr int16_t kScorri = -1;
    void Accoda(int16_t n, std::string testo, Reti reti = {}, std::string fine = {}, size_t nuovi = 0) {
        size_t misura = testo.size() + fine.size();
        for (const auto& r : reti) misura += r->Misura();
        const size_t peso = testo.size() + fine.size() + reti.size() * sizeof(Reti::value_type) + nuovi;
        std::unique_lock l(m_);
        fatto_.wait(l, [&] { return inAttesa_ == 0 || inAttesa_ + peso <= kMassimoInAttesa; });
        inAttesa_ += peso;
        coda_.push_back({n, std::move(testo), std::move(reti), std::move(fine), misura, peso});
        l.unlock();
        lavoro_.notify_one();
    }
    void Attendi() {
        std::unique_lock l(m_);
        fatto_.wait(l, [&] { return coda_.empty() && !occupato_; });
    }
    // Whether file n holds what this session last put there; false for a write that failed and for
    // a file left from another session.
    bool Valido(int16_t n) {
        std::lock_guard l(m_);
        return valido_[static_cast<size_t>(n)];
    }
    // Why the last write that failed since the last call failed; empty when none did.
    std::string FallimentoNonDetto() {
        std::lock_guard l(m_);
        return std::exchange(fallimento_, {});
    }

private:
    struct Lavoro {
        int16_t file;
        std::string testo;
        Reti reti;
        std::string fine;
        size_t misura;  // of the whole text
        size_t peso;    // what it holds beyond what it shares with the kept networks
    };

    void Ciclo() {
        std::unique_lock l(m_);
        for (;;) {
            lavoro_.wait(l, [&] { return fine_ || !coda_.empty(); });
            if (coda_.empty()) return;  // stopping, with nothing left to write
            Lavoro w = std::move(coda_.front());
            coda_.pop_front();
            occupato_ = true;
            l.unlock();
            std::string errore;
            const std::array<bool, kFile> esito = Esegui(w, errore);
            l.lock();
            if (!errore.empty()) fallimento_ = std::move(errore);
            if (w.file == kScorri) {
                for (size_t k = 2; k < kFile; ++k) valido_[k - 2] = valido_[k] && esito[k - 2];
                valido_[kFile - 2] = valido_[kFile - 1] = false;
            } else {
                valido_[static_cast<size_t>(w.file)] = esito[0];
            }
            inAttesa_ -= w.peso;
            occupato_ = false;
            fatto_.notify_all();
        }
    }

    // For a file, element 0 says whether it was written; for the move, element k whether file k
    // received its new text.
    // `errore` says why a file was not written (a move of a file that was not there is no failure).
    std::array<bool, kFile> Esegui(const Lavoro& w, std::string& errore) noexcept {
        std::array<bool, kFile> esito{};
        try {
            std::error_code ec;
            if (w.file != kScorri) {
                // The old text goes first: a write that fails leaves the file missing, never stale.
                const std::filesystem::path f = FileAnello(cartella_, w.file);
                std::filesystem::remove(f, ec);
                const bool unito = !w.reti.empty() || !w.fine.empty();
                if (unito) {
                    unito_.clear();
                    unito_.reserve(w.misura);
                    unito_ += w.testo;
                    for (const auto& r : w.reti) unito_ += r->Testo();
                    unito_ += w.fine;
                }
                esito[0] = comune::ScriviFile(f, unito ? unito_ : w.testo, &errore, platform::Sincronia::Nessuna);
                if (unito_.capacity() > kUnitoTenuto) unito_ = {};
                if (esito[0]) errore.clear();
                else if (errore.empty()) errore = f.string();
                return esito;
            }
            std::filesystem::remove(FileAnello(cartella_, 0), ec);
            std::filesystem::remove(FileAnello(cartella_, 1), ec);
            for (int k = 2; k < kFile; ++k) {
                const std::filesystem::path da = FileAnello(cartella_, k);
                std::filesystem::rename(da, FileAnello(cartella_, k - 2), ec);
                esito[static_cast<size_t>(k - 2)] = !ec;
                if (ec && std::filesystem::exists(da)) errore = da.string() + ": " + comune::RagioneCodice(ec);
                if (ec) std::filesystem::remove(da, ec);
            }
        } catch (...) {
            // Out of memory naming a file: what was not done is marked so, as after a failed write.
            errore = comune::TestoLingua(kMemoriaEsaurita);
        }
        return esito;
    }

    // A whole program's text is put together in one buffer kept from one snapshot to the next, up
    // to this size: made afresh each time, its pages would be the kernel's to find again.
    static constexpr size_t kUnitoTenuto = size_t(16) << 20;

    const std::filesystem::path cartella_;
    std::string unito_;  // the ring's thread's own
    std::mutex m_;
    std::condition_variable lavoro_;  // a job arrived, or the ring is going
    std::condition_variable fatto_;   // a job ended
    std::deque<Lavoro> coda_;
    size_t inAttesa_ = 0;  // what the jobs queued and the one being written hold (their `peso`)
    bool occupato_ = false;
    bool fine_ = false;
    std::array<bool, kFile> valido_{};
    std::string fallimento_;
    std::thread filo_{[this] { Ciclo(); }};  // last: starts once everything above is made
};

namespace {

// Threads that help the user's thread through a job split in pieces: each takes the next piece
// until none is left, so the user's thread never waits for a helper that finds no free core, only
// for the one piece each helper holds. Started once, for every job of their owner.
class Aiutante {
public:
    // At least one thread (std::system_error when none can be had), up to `quanti`.
    explicit Aiutante(unsigned quanti) {
        fili_.reserve(quanti);
        for (unsigned i = 0; i < quanti; ++i) {
            try {
                fili_.emplace_back([this] { Ciclo(); });
            } catch (const std::system_error&) {
                if (fili_.empty()) throw;
                break;
            }
        }
    }
    ~Aiutante() {
        {
            std::lock_guard l(m_);
            fine_ = true;
        }
        avvio_.notify_all();
        for (std::thread& f : fili_) f.join();
    }
    Aiutante(const Aiutante&) = delete;
    Aiutante& operator=(const Aiutante&) = delete;

    // Runs `f` on every piece 0 .. pezzi - 1, once each; returns once every piece is done.
    void Esegui(size_t pezzi, const std::function<void(size_t)>& f) {
        std::unique_lock l(m_);
        f_ = &f;
        pezzi_ = pezzi;
        prossimo_ = finiti_ = 0;
        l.unlock();
        avvio_.notify_all();
        l.lock();
        while (prossimo_ < pezzi_) {
            const size_t k = prossimo_++;
            l.unlock();
            f(k);
            l.lock();
            ++finiti_;
        }
        fatto_.wait(l, [&] { return finiti_ == pezzi_; });
        f_ = nullptr;
    }

private:
    void Ciclo() {
        std::unique_lock l(m_);
        for (;;) {
            avvio_.wait(l, [&] { return fine_ || prossimo_ < pezzi_; });
            if (fine_) return;
            const size_t k = prossimo_++;
            const std::function<void(size_t)>& f = *f_;
            l.unlock();
            f(k);
            l.lock();
            if (++finiti_ == pezzi_) fatto_.notify_one();  // only Esegui waits on it
        }
    }

    std::mutex m_;
    std::condition_variable avvio_;  // a job arrived, or the helpers are going
    std::condition_variable fatto_;  // a helper ended the last piece of a job
    const std::function<void(size_t)>* f_ = nullptr;
    size_t pezzi_ = 0, prossimo_ = 0, finiti_ = 0;
    bool fine_ = false;
    std::vector<std::thread> fili_;  // started by the constructor, once everything above is made
};

}  // namespace

// Each network as the last whole-program snapshot took it. A network found equal to its entry is
// written as it was: checking costs a look at each cell's picture, far less than copying or writing
// the cells out, so a snapshot after an edit of one network copies only that one.
class AnelloUndo::TestiReti {
public:
    // The program's networks in its order, the changed ones taken anew (`nuovi` their size). With
    // `solo`, a network of `p`, the others are known unchanged since the last call: not looked at.
    Reti Testi(const CProgetto& p, const CNetwork* solo, size_t& nuovi) {
        nuovi = 0;
        if (voci_.size() > p.Networks.size()) voci_.resize(p.Networks.size());
        const std::less<const CNetwork*> prima;
        const bool tutti = !solo || voci_.size() != p.Networks.size() || prima(solo, p.Networks.data()) ||
                           !prima(solo, p.Networks.data() + p.Networks.size());
        Reti reti;
        if (tutti) {
            reti = Prendi(p);
        } else {
            reti = voci_;
            const size_t i = static_cast<size_t>(solo - p.Networks.data());
            if (!reti[i]->Uguale(*solo)) reti[i] = std::make_shared<const ReteScritta>(*solo);
        }
        size_t tenuti = 0;
        for (size_t i = 0; i < reti.size(); ++i) {
            if (i >= voci_.size() || reti[i] != voci_[i]) {
                nuovi += reti[i]->Misura();
                if (!troppi_ && i == voci_.size()) voci_.push_back(reti[i]);
                else if (!troppi_) voci_[i] = reti[i];
            }
            tenuti += reti[i]->Misura();
        }
        troppi_ = tenuti > kMassimoTestiTenuti;
        if (troppi_) voci_ = {};
        return reti;
    }
    // False when the last program's texts were too large to keep.
    bool Tenuti() const { return !troppi_; }

private:
    // Each network of `p`: its entry when it is written as that entry, a copy taken now otherwise.
    // Looking and copying are bound by the memory's answers, not by the processor: a large program
    // is shared, a piece at a time, with helper threads (the program is only read meanwhile).
    Reti Prendi(const CProgetto& p) {
        const size_t n = p.Networks.size();
        Reti reti(n);
        auto prendi = [&](size_t da, size_t a) {
            for (size_t i = da; i < a; ++i) {
                const CNetwork& rete = p.Networks[i];
                if (i < voci_.size() && voci_[i]->Uguale(rete)) reti[i] = voci_[i];
                else reti[i] = std::make_shared<const ReteScritta>(rete);
            }
        };
        size_t celle = 0;
        for (const CNetwork& rete : p.Networks) celle += rete.NumeroCelle();
        if (celle < kCelleInDue || !Aiuto()) {
            prendi(0, n);
            return reti;
        }
        // The pieces split the cells, not the networks: one network may hold most of them.
        std::vector<size_t> inizi{0};
        size_t contate = 0;
        for (size_t i = 0; i < n; ++i) {
            contate += p.Networks[i].NumeroCelle();
            if (contate >= kCellePezzo && i + 1 < n) {
                inizi.push_back(i + 1);
                contate = 0;
            }
        }
        inizi.push_back(n);
        // A copy the memory refuses on a helper's thread is thrown on this one, as it would be here.
        std::vector<std::exception_ptr> errori(inizi.size() - 1);
        aiuto_->Esegui(inizi.size() - 1, [&](size_t k) {
            try {
                prendi(inizi[k], inizi[k + 1]);
            } catch (...) {
                errori[k] = std::current_exception();
            }
        });
        for (const std::exception_ptr& e : errori)
            if (e) std::rethrow_exception(e);
        return reti;
    }
    // The helpers, made at the first look that wants them; null when no thread is to be had.
    Aiutante* Aiuto() {
        if (!aiuto_) {
            try {
                // The look streams every cell from memory: up to three more threads shorten it,
                // beyond that the memory, not the threads, sets the pace.
                aiuto_ = std::make_unique<Aiutante>(std::clamp(std::thread::hardware_concurrency(), 2u, 4u) - 1);
            } catch (const std::system_error&) {
                // No thread to be had now: one look at all.
            }
        }
        return aiuto_.get();
    }
    // Below this many cells the helpers cost more than they save; a piece holds about kCellePezzo.
    static constexpr size_t kCelleInDue = 20000;
    static constexpr size_t kCellePezzo = 4096;

    Reti voci_;
    bool troppi_ = false;  // the last program's texts were too large to keep
    std::unique_ptr<Aiutante> aiuto_;
};

AnelloUndo::AnelloUndo(std::filesystem::path cartella) : cartella_(std::move(cartella)) {}

AnelloUndo::~AnelloUndo() = default;

std::filesystem::path AnelloUndo::File(int n) const { return FileAnello(cartella_, n); }

void AnelloUndo::Attendi() const {
    if (scrittore_) scrittore_->Attendi();
}

void AnelloUndo::Ricomincia() {
    passoAperto_.clear();  // a step of the last program
    Attendi();
    indice_ = ultimo_ = 0;
    primo_ = true;
    testiCorrenti_ = false;
    testi_.reset();  // its texts stand for the last program's networks
    rollBackAssente_ = false;  // a folder still missing is told again at the next snapshot
}

std::string AnelloUndo::TestoProgramma(const CProgetto& p, const std::string& dataOra) {
    // A snapshot of a large program is hundreds of megabytes: built in one buffer, not regrown.
    size_t misura = 128 + p.Nome.size() + dataOra.size();
    for (const CNetwork& n : p.Networks) misura += MisuraNetwork(n);
    std::string out;
    out.reserve(misura);
    ScriviTestata(out, p, dataOra);
    for (const CNetwork& n : p.Networks) ScriviNetwork(out, n, false);
    out += "Fine\r\n";
    return out;
}

std::string AnelloUndo::TestoNetwork(const CNetwork& n) {
    std::string out;
    out.reserve(64 + MisuraNetwork(n));
    out += "N_Number=" + std::to_string(n.Posizione) + "\r\n";
    ScriviNetwork(out, n, false);
    out += "Fine\r\n";
    return out;
}

bool AnelloUndo::Salva(const CProgetto& programma, const CNetwork* rete, bool prima) {
    ChiudiPasso(programma);
    return Scatta(programma, rete, prima, nullptr);
}

bool AnelloUndo::SalvaDopo(const CProgetto& programma, const CNetwork& cambiata) {
    if (PassoAperto()) {
        // The open step's after-snapshot comes between: the program's texts kept are not this edit's.
        ChiudiPasso(programma);
        return Scatta(programma, nullptr, false, nullptr);
    }
    return Scatta(programma, nullptr, false, &cambiata);
}

bool AnelloUndo::ApriPasso(const CProgetto& programma, const CNetwork& rete) {
    if (passoAperto_ == rete.Nome && posizionePasso_ == rete.Posizione && !rete.Nome.empty()) return true;
    ChiudiPasso(programma);
    if (!Scatta(programma, &rete, true, nullptr)) return false;
    passoAperto_ = rete.Nome;
    posizionePasso_ = rete.Posizione;
    return true;
}

void AnelloUndo::ChiudiPasso(const CProgetto& programma) {
    if (!PassoAperto()) return;
    const std::string nome = std::exchange(passoAperto_, {});
    const int i = IndiceNome(programma, nome, posizionePasso_);
    // A network gone meanwhile: the whole program stands for the state after the step.
    (void)Scatta(programma, i < 0 ? nullptr : &programma.Networks[static_cast<size_t>(i)], false, nullptr);
}

bool AnelloUndo::Scatta(const CProgetto& programma, const CNetwork* rete, bool prima, const CNetwork* cambiata) {
    // The kept texts stand for the program only right after the snapshot that made them.
    if (!std::exchange(testiCorrenti_, false)) cambiata = nullptr;
    // The folder is made when missing (a program folder without it would otherwise lose undo for
    // the whole session); only a folder that cannot be made is reported.
    std::error_code ec;
    std::filesystem::create_directories(cartella_, ec);
    if (!std::filesystem::is_directory(cartella_, ec)) {
        if (!rollBackAssente_) {
            platform::Messaggio m;
            m.testo = std::string(comune::TestoLingua(775)) + ": " + cartella_.string() + " !";
            m.titolo = "Parvela";
            m.stile = platform::Stile::Critical;
            m.idTesto = 775;
            platform::CurrentMessageSink()->Mostra(m);
        }
        rollBackAssente_ = true;
        return false;
    }
    rollBackAssente_ = false;
    DiFallimenti();
    if (!scrittore_) scrittore_ = std::make_unique<Scrittore>(cartella_);
    int16_t i = indice_;
    if (prima && i >= kFile - 1) {
        scrittore_->Accoda(Scrittore::kScorri, {});
        i = kFile - 2;
    } else if (!primo_ && (!prima || i % 2 != 0)) {
        ++i;
    }
    // A snapshot is rewritten at the next edit and means nothing after a power cut: no disk sync.
    // A whole program's networks are written out by the ring's thread, from copies: what the file
    // holds is what TestoProgramma makes of the program now.
    if (rete) {
        scrittore_->Accoda(i, TestoNetwork(*rete));
    } else {
        if (!testi_) testi_ = std::make_unique<TestiReti>();
        size_t nuovi = 0;
        Reti reti = testi_->Testi(programma, cambiata, nuovi);
        testiCorrenti_ = testi_->Tenuti();
        scrittore_->Accoda(i, Testata(programma, DataOraCorrente()), std::move(reti), "Fine\r\n", nuovi);
    }
    indice_ = ultimo_ = i;
    primo_ = false;
    return true;
}

void AnelloUndo::DiFallimenti() {
    if (!scrittore_) return;
    if (std::string perche = scrittore_->FallimentoNonDetto(); !perche.empty()) Avvisa(kMsgSnapshotNonScritto, perche);
}

bool AnelloUndo::Annulla(CProgetto& programma, int32_t& posizione) {
    ChiudiPasso(programma);
    testiCorrenti_ = false;
    if (!PuoAnnullare()) return false;
    const int16_t prima = indice_;
    indice_ = static_cast<int16_t>(indice_ - (indice_ % 2 == 0 ? 2 : 1));
    if (indice_ < 0 || !Carica(indice_, programma, posizione)) {
        Rifiutato(indice_);
        indice_ = prima;
        return false;
    }
    return true;
}

bool AnelloUndo::Ripeti(CProgetto& programma, int32_t& posizione) {
    ChiudiPasso(programma);
    testiCorrenti_ = false;
    if (!PuoRipetere()) return false;
    const int16_t prima = indice_;
    indice_ = static_cast<int16_t>(indice_ + (indice_ % 2 == 0 ? 1 : 2));
    if (indice_ > ultimo_ || !Carica(indice_, programma, posizione)) {
        Rifiutato(indice_);
        indice_ = prima;
        return false;
    }
    return true;
}

void AnelloUndo::Rifiutato(int16_t n) {
    // A write the disk refused is told first, then that this step is not taken back because of it.
    DiFallimenti();
    if (scrittore_ && n >= 0 && n < kFile && !scrittore_->Valido(n)) Avvisa(kMsgPassoNonAnnullabile, File(n).string());
}

bool AnelloUndo::Carica(int16_t n, CProgetto& programma, int32_t& posizione) const {
    if (!scrittore_) return false;
    scrittore_->Attendi();
    if (!scrittore_->Valido(n)) return false;
    bool esiste = false;
    const std::string testo = comune::LeggiFile(File(n), comune::TipoFileEsterno::Ladder, &esiste);
    if (!esiste || !SnapshotIntero(testo)) return false;
    LettoreLad lettore;
    const bool tutto = lettore.AnalizzaFile(testo, false);
    if (lettore.errore) return false;
    if (tutto) {
        if (!lettore.ProgettoCaricato()) return false;
        programma = std::move(*lettore.ProgettoCaricato());
        posizione = 0;
        return true;
    }
    CNetwork* letto = lettore.NetworkCaricato();
    if (!letto) return false;
    // The network of the same name; one renamed since the snapshot is found by the position the
    // snapshot recorded, so the restored network always belongs to the program.
    int i = IndiceNome(programma, letto->Nome, letto->Posizione);
    if (i < 0) {
        int32_t registrata = -1;
        const size_t uguale = testo.find('=');
        const size_t fine = testo.find_first_of("\r\n");
        if (uguale != std::string::npos && fine != std::string::npos && uguale < fine)
            std::from_chars(testo.data() + uguale + 1, testo.data() + fine, registrata);
        i = IndicePosizione(programma, registrata);
        if (i < 0) return false;
        letto->Nome = programma.Networks[static_cast<size_t>(i)].Nome;
    }
    CopiaNetwork(programma.Networks[static_cast<size_t>(i)], *letto);
    posizione = letto->Posizione;
    return true;
}

}  // namespace parvela::ladder
