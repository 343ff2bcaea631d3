// Project file reader for large files. Past the section that sized the model the file is cut at its
// section headers into pieces, which worker threads read from the file and split into lines; the
// sections of objects, nearly all of a large project's bytes, they read into objects of their own.
// This thread takes the pieces in file order: it reads every header and every other section itself,
// and puts a section's objects into the model only where the model is as the worker took it to be
// and nothing in them can be refused; otherwise it reads the section's lines itself. The model, the
// refusal with its line, and the progress are thus those of reading the lines one by one.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/CrescitaMemoria.h"
#include "project/LettoreProgetto.h"

namespace parvela::progetto::lettura {

namespace {

constexpr size_t kPassoLettura = 256u << 10;
constexpr int kNuova = -2;  // a picture first met in the section being put in place
// Room for this many objects more than a page holds is left unused in a list made ahead for it.
constexpr size_t kAgio = 8;

// The first header line start in [da, a); the byte before `da` is readable and tells whether `da`
// starts a line.
size_t CercaIntestazione(const char* p, size_t da, size_t a) { return comune::RigaCheIniziaCon({p, a}, da, '['); }

// Whether a header line names a section of objects, as Linea and LetturaDi tell it.
bool SezioneOggetti(std::string_view riga) {
    char parola[5];
    size_t n = 0;
    for (char c : riga) {
        if (c == '[' || c == ']') continue;
        parola[n++] = c;
        if (n == 5) break;
    }
    return n == 5 && std::memcmp(parola, "funzP", 5) == 0;
}

}  // namespace

// Pictures the main thread numbered, told to the workers so that they, not it, compare a piece's
// pictures with the registry's; each with the count of index changes it holds for.
class NoteImmagini {
public:
    void Nota(std::string_view testo, size_t impronta, int numero, unsigned rivisto) {
        std::lock_guard<std::mutex> g(m_);
        if (rivisto != rivisto_) {
            note_.clear();
            perImpronta_.clear();
            rivisto_ = rivisto;
        }
        auto& posti = perImpronta_[impronta];
        for (size_t i : posti)
            if (note_[i].numero == numero) return;
        posti.push_back(note_.size());
        note_.push_back({std::string(testo), numero});
    }
    bool Cerca(std::string_view testo, size_t impronta, int& numero, unsigned& rivisto) const {
        std::lock_guard<std::mutex> g(m_);
        const auto it = perImpronta_.find(impronta);
        if (it == perImpronta_.end()) return false;
        for (size_t i : it->second)
            if (note_[i].testo == testo) {
                numero = note_[i].numero;
                rivisto = rivisto_;
                return true;
            }
        return false;
    }

private:
    struct Conosciuta {
        std::string testo;
        int numero;
    };
    mutable std::mutex m_;
    std::deque<Conosciuta> note_;
    std::unordered_map<size_t, std::vector<size_t>> perImpronta_;
    unsigned rivisto_ = 0;
};

class LetturaParallela {
public:
    LetturaParallela(Lettore& r, int fd, size_t da, size_t limite, int fili, platform::CrescitaGrande& heap)
        : r_(r), fd_(fd), da_(da), limite_(limite), heap_(heap), fili_(fili), modello_(r.profili_, r.o_) {
        const size_t resto = r.dimensione > da ? r.dimensione - da : 0;
        // Pieces of a megabyte keep the threads busy to the end and their buffers few; a small file
        // read so (in tests) is still cut into several.
        passo_ = std::clamp<size_t>(resto / (static_cast<size_t>(fili) * 12), 1, 1u << 20);
        blocchi_ = resto == 0 ? 1 : static_cast<long>((resto + passo_ - 1) / passo_);
        // Pieces are put in place in file order: a worker the scheduler holds up on a busy machine stops
        // this thread at its piece, and room for three pieces a worker lets the others read on meanwhile.
        anello_.resize(static_cast<size_t>(fili) * 3);
        Modello();
    }

    void Leggi() {
        // Each worker's reader is made here, so that a failure to make it is this thread's; they
        // outlive the threads.
        std::vector<std::unique_ptr<Lettore>> lettori;
        for (int i = 0; i < fili_; ++i) lettori.push_back(std::make_unique<Lettore>(modello_));
        std::vector<std::thread> fili;
        struct Fine {
            LetturaParallela& l;
            std::vector<std::thread>& f;
            ~Fine() {
                {
                    std::lock_guard<std::mutex> g(l.mx_);
                    l.ferma_ = true;
                }
                l.lavoro_.notify_all();
                for (auto& t : f) t.join();
            }
        } fine{*this, fili};
        for (int i = 0; i < fili_; ++i) fili.emplace_back([this, w = lettori[static_cast<size_t>(i)].get()] { Lavora(*w); });
        for (long i = 0; i < blocchi_; ++i) Prendi(i);
    }

private:
    struct Pezzo {
        bool sezione = false;
        std::string_view intestazione;
        bool terminata = true;
        size_t corpo = 0, fine = 0;  // the lines after the header, as places in the piece's bytes
        std::unique_ptr<OggettiLetti> oggetti;
    };
    struct Blocco {
        std::unique_ptr<char[]> byte;
        size_t capacita = 0, n = 0;
        size_t base = 0;  // the file's offset of byte[0]
        std::vector<Pezzo> pezzi;
        // Results of earlier pieces in this place, kept for their lists' memory: the objects are moved
        // out of them into lists of the model, so that a worker seldom touches fresh memory.
        std::vector<std::unique_ptr<OggettiLetti>> riserva;
        std::vector<std::vector<FunzioneGrafica>> scorta;
        ImmaginiLocali immagini;
        std::vector<int> numeri;  // by local picture, its number in the registry when known
        unsigned rivisto = ~0u;
        std::string errore;
        int numero = 0;  // the error number behind `errore` (Danno::numero)
        bool memoria = false;
        long indice = -1;
        bool pronto = false;
    };

    // The state of the reader that a worker's sections of objects start from.
    void Modello() {
        Lettore& w = modello_;
        w.esito_.profilo = r_.esito_.profilo;
        w.m().Dati.Modello = r_.m().Dati.Modello;
        w.dimensione = r_.dimensione;
        // The model is sized by the first header, which this thread reads while the workers start: a
        // count it will refuse leaves them reading for nothing.
        try {
            w.nl_ = r_.Conteggio(r_.cLingue_, 99, "NLingue");
        } catch (const Danno&) {
            w.nl_ = 0;
        }
        Redim(w.m().Lingue, w.nl_);
        for (int l = 1; l <= w.nl_; ++l) Redim(w.L(l).Pagine, 1);
        w.generaleVisto_ = w.dimensionato_ = w.modelloCaricato_ = true;
        w.primaNonVuota_ = false;
        w.intestazioneVista_ = true;
        w.sezione_ = "funzPagina";
        w.parola_ = "funzP";
        w.lettura_ = Lettore::lOggetti;
        w.numero_ = 1;
    }

    void Lavora(Lettore& w) {
        for (;;) {
            long i = 0;
            {
                std::unique_lock<std::mutex> g(mx_);
                auto pronto = [&] { return ferma_ || (prossimo_ < blocchi_ && prossimo_ < consumati_ + Anello()); };
                // While the main thread is behind, this one puts in place the heap it is about to use.
                while (!pronto()) {
                    g.unlock();
                    const bool aiutato = heap_.Aiuta();
                    g.lock();
                    if (!aiutato) lavoro_.wait(g, pronto);
                }
                if (ferma_) return;
                i = prossimo_++;
            }
            Blocco& b = anello_[static_cast<size_t>(i) % anello_.size()];
            Prepara(b, i, w);
            {
                std::lock_guard<std::mutex> g(mx_);
                b.indice = i;
                b.pronto = true;
            }
            pronto_.notify_all();
        }
    }

    long Anello() const { return static_cast<long>(anello_.size()); }

    // Reads on into the piece's bytes up to the file's offset `fino`; false at the file's end.
    bool Aggiungi(Blocco& b, size_t fino) {
        while (b.base + b.n < fino) {
            if (b.n == b.capacita) {
                const size_t c = std::max(b.capacita * 2, passo_ + kPassoLettura);
                std::unique_ptr<char[]> piu(new char[c]);  // not cleared: every byte used is read first
                if (b.n) std::memcpy(piu.get(), b.byte.get(), b.n);
                b.byte = std::move(piu);
                b.capacita = c;
            }
            const size_t voglio = std::min(b.capacita - b.n, fino - (b.base + b.n));
            const ssize_t letti = ::pread(fd_, b.byte.get() + b.n, voglio, static_cast<off_t>(b.base + b.n));
            if (letti < 0 && errno == EINTR) continue;
            if (letti < 0) {
                b.numero = errno;
                b.errore = std::string("the file cannot be read: ") + std::strerror(b.numero);
                return false;
            }
            if (letti == 0) return false;
            b.n += static_cast<size_t>(letti);
            // A file that grows while it is read is held to the bound as well.
            if (b.base + b.n > limite_) {
                b.numero = EFBIG;
                b.errore = "the file is larger than a project may be";
                return false;
            }
        }
        return true;
    }

    void Prepara(Blocco& b, long i, Lettore& w) {
        for (Pezzo& z : b.pezzi)
            if (z.oggetti) b.riserva.push_back(std::move(z.oggetti));
        b.pezzi.clear();
        b.immagini.Svuota();
        b.immagini.note = &note_;
        b.rivisto = ~0u;
        b.errore.clear();
        b.numero = 0;
        b.memoria = false;
        b.n = 0;
        const bool ultimo = i == blocchi_ - 1;
        const size_t inizio = da_ + static_cast<size_t>(i) * passo_;
        const size_t confine = ultimo ? SIZE_MAX : inizio + passo_;
        // One byte before the piece tells whether its first byte starts a line.
        b.base = inizio - 1;
        try {
            // The last piece reads on to the file's end, wherever that is by then.
            bool resta = Aggiungi(b, confine);
            while (ultimo && resta) resta = Aggiungi(b, b.base + b.n + kPassoLettura);
            if (!b.errore.empty()) return;
            // A piece holds the sections whose headers start in its share of the file; the next piece's
            // sections are its own.
            const size_t proprio = ultimo ? b.n : std::min(b.n, confine - b.base);
            size_t a = CercaIntestazione(b.byte.get(), 1, proprio);
            if (i > 0 && a == proprio) return;
            // The piece ends where the first section of the next one starts, or at the file's end.
            size_t e = b.n;
            if (!ultimo) {
                e = CercaIntestazione(b.byte.get(), std::max<size_t>(1, proprio), b.n);
                while (e == b.n && resta) {
                    const size_t cercato = std::max<size_t>(1, b.n);
                    resta = Aggiungi(b, b.base + b.n + kPassoLettura);
                    if (!b.errore.empty()) return;
                    e = CercaIntestazione(b.byte.get(), cercato, b.n);
                }
            }
            // The first piece starts with the rest of the section that sized the model.
            if (i == 0) {
                a = CercaIntestazione(b.byte.get(), 1, e);
                if (a > 1) {
                    Pezzo z;
                    z.corpo = 1;
                    z.fine = a;
                    b.pezzi.push_back(std::move(z));
                }
            }
            Sezioni(b, a, e, w);
        } catch (const std::bad_alloc&) {
            b.memoria = true;
        }
    }

    // The sections from `a`, a header's start, to `e`, in one pass over their lines: a line that
    // starts with '[' is a header, as the reader tells one, and a section of objects has its lines
    // read as they come.
    void Sezioni(Blocco& b, size_t a, size_t e, Lettore& w) {
        const char* p = b.byte.get();
        std::unique_ptr<OggettiLetti> o;
        bool letto = false;
        auto chiudi = [&](size_t fine) {
            Pezzo& z = b.pezzi.back();
            z.fine = fine;
            if (o) z.oggetti = Chiudi(b, std::move(o), letto, w);
        };
        const comune::RigheTesto righe(std::string_view(p + a, e - a));
        for (auto it = righe.begin(); it != righe.end(); ++it) {
            const std::string_view riga = *it;
            if (!riga.empty() && riga[0] == '[') {
                const auto inizio = static_cast<size_t>(riga.data() - p);
                if (!b.pezzi.empty() && b.pezzi.back().sezione) chiudi(inizio);
                Pezzo z;
                z.sezione = true;
                z.intestazione = riga;
                z.terminata = it.Terminata();
                const size_t t = inizio + riga.size();
                z.corpo = !z.terminata ? t : t + (p[t] == '\r' && t + 1 < e && p[t + 1] == '\n' ? 2 : 1);
                b.pezzi.push_back(std::move(z));
                // Without a language count there is no language to hold objects (this thread refuses
                // the file at its sizing header); the section's lines are left to it.
                letto = SezioneOggetti(riga) && w.nl_ > 0;
                if (letto) o = Apri(b, b.pezzi.back().corpo, b.pezzi.back().terminata, w);
                continue;
            }
            if (!letto) continue;
            try {
                w.Linea(riga, it.Terminata());
            } catch (...) {
                letto = false;
            }
        }
        if (!b.pezzi.empty() && b.pezzi.back().sezione) chiudi(e);
    }

    // A section's objects are read as the reader would read them into a page none had reached yet:
    // from `corpo` on, the line after its header.
    std::unique_ptr<OggettiLetti> Apri(Blocco& b, size_t corpo, bool terminata, Lettore& w) {
        std::unique_ptr<OggettiLetti> o;
        if (b.riserva.empty()) {
            o = std::make_unique<OggettiLetti>();
        } else {
            o = std::move(b.riserva.back());
            b.riserva.pop_back();
            std::vector<std::vector<FunzioneGrafica>> liste = std::move(o->oggetti);
            std::vector<OggettiLetti::Immagine> immagini = std::move(o->immagini);
            *o = OggettiLetti{};
            o->oggetti = std::move(liste);
            o->immagini = std::move(immagini);
            o->immagini.clear();
        }
        o->oggetti.resize(static_cast<size_t>(w.nl_) + 1);
        o->scorta = &b.scorta;
        w.lavoro_ = o.get();
        w.immaginiLocali_ = &b.immagini;
        w.riga = 0;
        // Past every byte before the section: at least the count the reader keeps, so that what it
        // finds the rest of the file can hold, it can.
        w.letti_ = b.base + corpo;
        w.record_ = 0;
        w.contatoreOggetti_ = 0;
        w.rigaConteggioOggetti_ = 0;
        w.oggettoSenzaTipo_ = false;
        w.rigaModo_ = 0;
        w.esito_.oggettiSenzaTipo.clear();
        // A section with no lines after its header ends the file as the header does.
        w.lineEnd_ = terminata;
        w.ultimaVuota_ = w.ultimaEnd_ = false;
        w.vuoteInSospeso_ = 0;
        w.ultimaIntestazione_ = true;
        for (int l = 1; l <= w.nl_; ++l) {
            auto& lista = w.L(l).Pagine[1].FunzioniGrafiche;
            lista.swap(o->oggetti[static_cast<size_t>(l)]);
            lista.clear();
            lista.resize(1);
        }
        o->letti = b.base + corpo;
        return o;
    }

    // What the section's lines left, or none when the worker gave them up (`letto` false).
    std::unique_ptr<OggettiLetti> Chiudi(Blocco& b, std::unique_ptr<OggettiLetti> o, bool letto, Lettore& w) {
        w.lavoro_ = nullptr;
        for (int l = 1; l <= w.nl_; ++l) o->oggetti[static_cast<size_t>(l)].swap(w.L(l).Pagine[1].FunzioniGrafiche);
        if (!letto) {
            b.riserva.push_back(std::move(o));
            return nullptr;
        }
        o->senzaTipo = std::move(w.esito_.oggettiSenzaTipo);
        o->record = w.record_;
        o->righe = w.riga;
        o->rigaConteggio = w.rigaConteggioOggetti_;
        w.rigaConteggioOggetti_ = 0;
        o->letti = w.letti_ - o->letti;
        o->contatore = w.contatoreOggetti_;
        o->senzaTipoAperto = w.oggettoSenzaTipo_;
        o->rigaModo = w.rigaModo_;
        o->lineEnd = w.lineEnd_;
        o->ultimaVuota = w.ultimaVuota_;
        o->ultimaIntestazione = w.ultimaIntestazione_;
        o->ultimaEnd = w.ultimaEnd_;
        return o;
    }

    void Prendi(long i) {
        Blocco& b = anello_[static_cast<size_t>(i) % anello_.size()];
        {
            std::unique_lock<std::mutex> g(mx_);
            pronto_.wait(g, [&] { return b.pronto && b.indice == i; });
        }
        if (b.memoria) throw std::bad_alloc();
        if (!b.errore.empty()) throw Danno{kMsgNonValido, b.errore, 0, b.numero};
        for (Pezzo& z : b.pezzi) {
            if (z.sezione) {
                r_.Linea(z.intestazione, z.terminata);
                if (z.oggetti && Metti(b, *z.oggetti)) continue;
            }
            const comune::RigheTesto righe(std::string_view(b.byte.get() + z.corpo, z.fine - z.corpo));
            for (auto it = righe.begin(); it != righe.end(); ++it) r_.Linea(*it, it.Terminata());
        }
        size_t liste = 0;
        for (const Pezzo& z : b.pezzi)
            if (z.oggetti) liste += static_cast<size_t>(r_.nl_);
        b.pezzi.clear();
        Rifornisci(b, liste + static_cast<size_t>(r_.nl_));
        heap_.Consiglia();
        {
            std::lock_guard<std::mutex> g(mx_);
            b.pronto = false;
            consumati_ = i + 1;
        }
        lavoro_.notify_all();
    }

    // Lists for the objects of the piece that takes this place next, as large as the last page's:
    // memory only, which the worker is the first to touch.
    void Rifornisci(Blocco& b, size_t quante) {
        if (capienza_ == 0) return;
        for (auto& v : b.scorta)
            if (v.capacity() != capienza_) {
                std::vector<FunzioneGrafica> nuova;
                nuova.reserve(capienza_);
                v.swap(nuova);
            }
        while (b.scorta.size() < quante) {
            b.scorta.emplace_back();
            b.scorta.back().reserve(capienza_);
        }
    }

    // Puts a worker's objects into the page the header just read named, when the reader would have
    // read them so from where it stands; false leaves the model untouched.
    bool Metti(Blocco& b, OggettiLetti& o) {
        Lettore& r = r_;
        if (r.lettura_ != Lettore::lOggetti || static_cast<int>(o.oggetti.size()) != r.nl_ + 1) return false;
        const auto n = static_cast<size_t>(r.numero_);
        for (int l = 1; l <= r.nl_; ++l)
            if (r.L(l).Pagine[n].FunzioniGrafiche.size() != 1) return false;
        long record = o.record;
        if (o.celle >= 0)
            for (int l = 1; l <= r.nl_; ++l) record += std::max(0L, o.celle - Ub(r.L(l).Pagine[n].Celle));
        if (b.rivisto != r.indiceRivisto_) {
            b.numeri.assign(b.immagini.voci.size(), -1);
            b.rivisto = r.indiceRivisto_;
        } else {
            b.numeri.resize(b.immagini.voci.size(), -1);
        }
        nuove_.clear();
        bool giusta = true;
        for (const OggettiLetti::Immagine& x : o.immagini) {
            int& g = b.numeri[static_cast<size_t>(x.locale)];
            if (g != -1) continue;
            const ImmaginiLocali::Voce& v = b.immagini.voci[static_cast<size_t>(x.locale)];
            // The index has only grown since the worker was told the number: it still holds.
            if (v.numero >= 0 && v.rivisto == r.indiceRivisto_) {
                g = v.numero;
                continue;
            }
            const auto it = r.indice_.find(TestoConImpronta{v.testo, v.impronta});
            if (it != r.indice_.end()) {
                g = it->second;
                note_.Nota(v.testo, v.impronta, g, r.indiceRivisto_);
            } else {
                g = kNuova;
                nuove_.push_back(x.locale);
                // Measured as the reader measures a picture it has not met yet.
                giusta = giusta && ::parvela::progetto::StringaDellaSuaMisura(v.testo, r.esito_.profilo.Colori());
            }
        }
        const auto& reg = r.m().RegistroImmagini;
        const long ub = reg.empty() ? 0 : Ub(reg);
        const auto nuove = static_cast<long>(nuove_.size());
        if (!giusta || ub + nuove > INT16_MAX || r.record_ + record + nuove > kMaxRecord) {
            for (int x : nuove_) b.numeri[static_cast<size_t>(x)] = -1;
            return false;
        }
        const int base = r.riga;
        for (int l = 1; l <= r.nl_; ++l) r.L(l).Pagine[n].FunzioniGrafiche.swap(o.oggetti[static_cast<size_t>(l)]);
        capienza_ = r.L(1).Pagine[n].FunzioniGrafiche.size();
        r.Budget(o.record);
        if (o.celle >= 0)
            for (int l = 1; l <= r.nl_; ++l) r.Cresci(r.L(l).Pagine[n].Celle, o.celle);
        auto& oggetti = r.L(1).Pagine[n].FunzioniGrafiche;
        for (const OggettiLetti::Immagine& x : o.immagini) {
            int& g = b.numeri[static_cast<size_t>(x.locale)];
            if (g == kNuova) {
                auto& registro = r.m().RegistroImmagini;
                const std::string_view testo = b.immagini.voci[static_cast<size_t>(x.locale)].testo;
                if (registro.empty()) registro.emplace_back();
                r.Budget(1);
                registro.emplace_back(testo);
                g = Ub(registro);
                r.indice_.emplace(testo, g);
                note_.Nota(testo, b.immagini.voci[static_cast<size_t>(x.locale)].impronta, g, r.indiceRivisto_);
            }
            if (x.assegna) oggetti[static_cast<size_t>(x.oggetto)].Attr3 = std::to_string(g);
        }
        for (EsitoLettura::OggettoSenzaTipo s : o.senzaTipo) {
            s.pagina = static_cast<int>(n);
            s.riga += base;
            r.esito_.oggettiSenzaTipo.push_back(s);
        }
        r.riga += o.righe;
        r.letti_ += o.letti;
        if (o.contatore > 0) {
            r.oggettoSenzaTipo_ = o.senzaTipoAperto;
            r.rigaModo_ = base + o.rigaModo;
        }
        r.contatoreOggetti_ = o.contatore;
        r.rigaConteggioOggetti_ = o.rigaConteggio > 0 ? base + o.rigaConteggio : 0;
        r.lineEnd_ = o.lineEnd;
        r.ultimaVuota_ = o.ultimaVuota;
        r.ultimaIntestazione_ = o.ultimaIntestazione;
        r.ultimaEnd_ = o.ultimaEnd;
        r.chiaveRiga_ = {};
        return true;
    }

    Lettore& r_;
    const int fd_;
    const size_t da_, limite_;
    platform::CrescitaGrande& heap_;
    const int fili_;
    Lettore modello_;
    size_t passo_ = 0;
    long blocchi_ = 0;
    std::vector<Blocco> anello_;
    std::vector<int> nuove_;
    size_t capienza_ = 0;
    NoteImmagini note_;
    std::mutex mx_;
    std::condition_variable lavoro_, pronto_;
    long prossimo_ = 0, consumati_ = 0;
    bool ferma_ = false;
};

void OggettiLetti::Lista(std::vector<FunzioneGrafica>& lista, int cnt) {
    const size_t serve = static_cast<size_t>(std::max(cnt, 0)) + 1;
    auto adatta = [&](const std::vector<FunzioneGrafica>& v) { return v.capacity() >= serve && v.capacity() - serve <= kAgio; };
    if (adatta(lista) || !scorta || scorta->empty() || !adatta(scorta->back())) return;
    std::vector<FunzioneGrafica>& v = scorta->back();
    v.clear();
    for (FunzioneGrafica& f : lista) v.push_back(std::move(f));
    lista.swap(v);
    scorta->pop_back();
}

int Lettore::RegistraLocale(std::string_view immagine) {
    ImmaginiLocali& t = *immaginiLocali_;
    int* recente = immagine.size() >= kTestoLungo ? &t.recenti[ImprontaBreve(immagine)] : nullptr;
    int voce = recente && *recente > 0 && t.voci[static_cast<size_t>(*recente - 1)].testo == immagine ? *recente - 1 : -1;
    if (voce < 0) {
        const TestoConImpronta chiave{immagine, ImprontaTesto(immagine)};
        auto it = t.indice.find(chiave);
        if (it == t.indice.end()) {
            t.voci.push_back({immagine, chiave.impronta});
            if (t.note) t.note->Cerca(immagine, chiave.impronta, t.voci.back().numero, t.voci.back().rivisto);
            it = t.indice.emplace(chiave, static_cast<int>(t.voci.size()) - 1).first;
        }
        voce = it->second;
        if (recente) *recente = voce + 1;
    }
    lavoro_->immagini.push_back({contatoreOggetti_, voce, true});
    return 0;
}

void LeggiInParallelo(Lettore& r, int fd, size_t da, size_t limite, int fili, platform::CrescitaGrande& heap) {
    auto lettura = std::make_unique<LetturaParallela>(r, fd, da, limite, fili, heap);
    lettura->Leggi();
    // The pieces' buffers and the workers' readers go on a thread of their own while the end of the
    // read goes on here: the model holds nothing of theirs by now.
    auto via = std::async(std::launch::async, [l = std::move(lettura)]() mutable { l.reset(); });
    r.filiFine = fili;
    r.Fine();
    via.get();
}

}  // namespace parvela::progetto::lettura
