#include <algorithm>
#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/OffsetLingua.h"
#include "device/Decodificatore.h"
#include "project/CelleVariabile.h"

// Text projects: pages, their cells and variables, and the text alarms.
namespace parvela::device::decodifica::interno {

// Every alarm holds as many cells as the project's first one, whole rows that need not fill the
// display; the alarms close the stream and lie one after the other, so the last one's length gives
// the count and the others' spacing confirms it (an image cut short fails here). The alarms' cells
// per language, or nothing when they are not whole.
std::optional<std::size_t> Decodificatore::CelleAllarme(const Lettore& r, const std::vector<std::size_t>& allarmi) const {
    const std::size_t L = std::size_t(L_);
    const std::size_t coda = r.Dimensione() - allarmi.back();
    const std::size_t cols = std::size_t(std::max(1, t_.N_cols));
    bool intere = coda % L == 0 && coda / L <= std::size_t(C_) && (coda / L == std::size_t(C_) || (coda / L) % cols == 0);
    for (std::size_t a = 1; a < allarmi.size() && intere; ++a) intere = allarmi[a] - allarmi[a - 1] == coda;
    if (!intere) return std::nullopt;
    return coda / L;
}

void Decodificatore::TestoListe(const Lettore& r) {
    std::uint32_t pAllarmi = 0;
    const std::vector<std::uint32_t> pagine = Liste(r, pAllarmi);
    // Every page lies where its pointer says and fills only its own cells and keys: pages are read on
    // several cores, each with the cells its variables cover. The variables' tables are the whole
    // project's: they are read after, in page order, and the first failure is the one met reading
    // page by page.
    const std::size_t nPagine = std::size_t(P_);
    std::vector<RaccoltaTesto> raccolte(nPagine);
    const std::vector<std::size_t> fini = FiniRecord(r, pagine);
    auto primaLingua = [&](std::size_t i) {
        try {
            TestoPagina(r, int(i) + 1, pagine[i], raccolte[i]);
        } catch (Rotta& e) {
            raccolte[i].rotta = Dove(std::move(e), Msg::Pagina, int(i) + 1);
        }
    };
    const std::size_t L = std::size_t(L_);
    std::vector<std::size_t> allarmi;
    std::size_t celleAllarme = 0;
    // The lists the alarms' texts replace, made in this thread's heap: freed here.
    std::vector<std::vector<std::string>> lasciati;
    const std::function<void(std::size_t)> allarme = [&](std::size_t i) {
        const std::size_t a = i / L, l = i % L;
        std::size_t t = allarmi[a] + l * celleAllarme;
        // Each text is made with its character, in one pass over fresh memory.
        auto& celle = p_.Lingue[l + 1].AllarmiTesto[a + 1].Stringhe;
        std::vector<std::string> nuove;
        nuove.reserve(celleAllarme + 1);
        nuove.emplace_back();
        const std::uint8_t* b = r.Byte(t, celleAllarme, "alarm text");
        for (std::size_t c = 0; c < celleAllarme; ++c) nuove.emplace_back(1, Glifo(b[c], glifiCelle_));
        celle.swap(nuove);
        if (!lasciati.empty()) lasciati[i] = std::move(nuove);
    };
    const std::size_t byteAllarmi = std::size_t(std::max(0, A_)) * L * (std::size_t(std::max(0, C_)) + 1) * sizeof(std::string);
    // While it names the squad, a way out before the alarms' thread is waited for lets it go.
    struct Attesa {
        Squadra* s = nullptr;
        void Lascia() {
            if (s) s->Abbandona();
            s = nullptr;
        }
        ~Attesa() { Lascia(); }
        explicit operator bool() const { return s != nullptr; }
    } attesaAllarmi;
    if (preparato_ && heap_ && A_ > 0 && byteAllarmi >= kPassoModello) {
        // A large model built on this thread from its heap put in place ahead: the alarms' texts, which
        // nothing else here reads or writes, are built meanwhile on the thread that read the lines, in
        // a heap of its own, where their pointers and lengths hold (else they are read after, as
        // before, and fail there).
        try {
            std::size_t q = r.Posizione(pAllarmi, "alarms");
            for (int a = 1; a <= A_; ++a) allarmi.push_back(r.Posizione(r.U32(q, "alarm"), "alarm"));
        } catch (const Rotta&) {
            allarmi.clear();
        }
        const auto n = allarmi.empty() ? std::nullopt : CelleAllarme(r, allarmi);
        if (n) {
            celleAllarme = *n;
            lasciati.resize(allarmi.size() * L);
            attesaAllarmi.s = &squadra_;
            if (!squadra_.Accanto(allarmi.size() * L, byteAllarmi, allarme)) {
                attesaAllarmi.Lascia();
                lasciati.clear();
            }
        }
    }
    if (preparato_) {
        // The frame is built, every page's keys given: the other languages' texts go into their
        // pages, then the first language's pages are read.
        const std::function<void(std::size_t)> altreLingue = [&](std::size_t i) {
            TestiAltreLingue(
                r, pagine[i], [&](std::size_t l) -> std::vector<pg::Cella>& { return p_.Lingue[l + 2].Pagine[i + 1].Celle; },
                raccolte[i]);
        };
        if (attesaAllarmi) {
            // The squad's step is the alarms': these are this thread's own.
            for (std::size_t i = 0; i < nPagine; ++i, squadra_.Consiglia()) altreLingue(i);
            for (std::size_t i = 0; i < nPagine; ++i, squadra_.Consiglia()) primaLingua(i);
        } else {
            squadra_(nPagine, 0, altreLingue);
            squadra_(nPagine, 0, primaLingua);
        }
    } else {
        TestoSenzaCornice(r, pagine, raccolte, primaLingua);
    }
    for (RaccoltaTesto& raccolta : raccolte) {
        fineNota_ = std::max(fineNota_, raccolta.fine);
        for (const auto& [v, t] : raccolta.tabelle) Tabella(r, v, t.indirizzo, t.formato);
        if (raccolta.rotta) throw std::move(*raccolta.rotta);
        recordVariabili_.insert(recordVariabili_.end(), raccolta.variabili.begin(), raccolta.variabili.end());
    }
    VariabiliContigue();
    // Once every page reads on its own: where the next page starts, the one before it ends, and the
    // last one where the variables start, else the alarms, else the image. A page whose own pointer
    // broke is the one named above, not its neighbour, which then seems to end short.
    std::uint64_t dopo = std::uint64_t(r.Base()) + r.Dimensione();
    for (const RaccoltaTesto& raccolta : raccolte) dopo = std::min<std::uint64_t>(dopo, raccolta.primaVariabile);
    if (dopo == std::uint64_t(r.Base()) + r.Dimensione() && A_ > 0) {
        std::size_t q = r.Posizione(pAllarmi, "alarms");
        dopo = r.U32(q, "alarm");
    }
    for (std::size_t i = 0; i < nPagine; ++i) {
        try {
            r.Segue(std::uint32_t(fini[i] < r.Dimensione() ? r.Base() + fini[i] : dopo), raccolte[i].chiusa, "page end");
        } catch (Rotta& e) {
            throw Dove(std::move(e), Msg::Pagina, int(i) + 1);
        }
    }
    raccolte.clear();
    if (A_ == 0) {
        RisolviStringhe(r);
        return;
    }
    std::size_t q = r.Posizione(pAllarmi, "alarms");
    const bool accanto = bool(attesaAllarmi);
    if (!accanto) allarmi.clear();
    for (int a = 1; a <= A_; ++a) {
        const std::uint32_t pa = r.U32(q, "alarm");
        const std::size_t dove = r.Posizione(pa, "alarm");
        if (!accanto) allarmi.push_back(dove);
        inizi_.push_back(pa);
    }
    RisolviStringhe(r);
    const auto n = CelleAllarme(r, allarmi);
    if (!n) Incompleta("alarm cells");
    if (accanto) {
        squadra_.Finisci();
        attesaAllarmi.Lascia();
        return;
    }
    // Every alarm's text now lies inside the image: the alarms are read on several cores.
    celleAllarme = *n;
    squadra_(allarmi.size() * L, allarmi.size() * L * (celleAllarme + 1) * sizeof(std::string), allarme);
}

// A text page's header: its options, LEDs, text, variable list and the two key tables.
Decodificatore::TestataTesto Decodificatore::Testata(const Lettore& r, std::uint32_t ptr) {
    std::size_t pos = r.Posizione(ptr, "page");
    TestataTesto h;
    h.opzioni = r.S16(pos, "page options");
    h.leds = r.U32(pos, "leds");
    h.testo = r.U32(pos, "text");
    h.variabili = r.U32(pos, "variables");
    h.premuti = r.U32(pos, "keys");
    h.rilasciati = r.U32(pos, "keys");
    return h;
}

// Each cell is made with its character, in one pass over fresh memory.
void Decodificatore::CelleTesto(const Lettore& r, std::size_t& t, std::vector<pg::Cella>& celle) {
    const std::uint8_t* b = r.Byte(t, std::size_t(C_), "page text");
    celle.resize(1);
    celle.reserve(std::size_t(C_) + 1);
    for (int c = 0; c < C_; ++c) {
        const char ch = Glifo(b[c], glifiCelle_);
        celle.emplace_back(pg::TestoCella(std::string_view(&ch, 1)));
    }
}

// The texts of the other languages follow the first's: what fails there is kept for the page, which
// raises it once its first text is read. A header that fails fails the page the same way.
void Decodificatore::TestiAltreLingue(const Lettore& r, std::uint32_t ptr, const std::function<std::vector<pg::Cella>&(std::size_t)>& altre,
                                      RaccoltaTesto& raccolta) {
    try {
        std::size_t t = r.Posizione(Testata(r, ptr).testo, "text") + std::size_t(C_);
        for (std::size_t l = 0; l + 1 < std::size_t(L_); ++l) CelleTesto(r, t, altre(l));
    } catch (Rotta& e) {
        raccolta.testi = std::move(e);
    }
}

void Decodificatore::TestoPagina(const Lettore& r, int n, std::uint32_t ptr, RaccoltaTesto& raccolta) {
    const TestataTesto h = Testata(r, ptr);
    auto& pagina1 = p_.Lingue[1].Pagine[std::size_t(n)];
    pagina1.Attributi = std::to_string(h.opzioni);
    const std::uint32_t leds = h.leds, pVar = h.variabili, pP = h.premuti, pR = h.rilasciati;
    std::size_t t = r.Posizione(h.testo, "text");
    std::size_t inizioTesti = t;
    CelleTesto(r, t, pagina1.Celle);
    if (raccolta.testi) throw *raccolta.testi;
    // The record's parts follow one another, each where the counts of the one before it led: the
    // variable list after every language's text (a display of other cells than the image's would
    // read every text shifted), the key tables after it.
    r.Segue(pVar, t + std::size_t(C_) * std::size_t(L_ - 1), "variables");
    std::size_t v = r.Posizione(pVar, "variables");
    // Every language's text, which the variables follow: a space where the compiler found a
    // variable's cell.
    const std::uint8_t* testi = r.Byte(inizioTesti, std::size_t(C_) * std::size_t(L_), "page text");
    auto vuota = [&](int c) {
        for (int l = 0; l < L_; ++l)
            if (testi[std::size_t(l) * std::size_t(C_) + std::size_t(c - 1)] != 0x20) return false;
        return true;
    };
    const int nVar = r.U8(v, "variable count");
    auto& celle = pagina1.Celle;
    int ultima = 0;  // the cell of the variable before
    for (int i = 0; i < nVar; ++i) {
        const int col = r.U8(v, "column"), riga = r.U8(v, "row");
        TabellaVariabile tabella;
        const std::uint32_t pv = r.U32(v, "variable");
        raccolta.primaVariabile = std::min(raccolta.primaVariabile, pv);
        const int s = col + t_.N_cols * riga + 1;
        pg::Variabile var;
        try {
            var = LeggiVariabile(r, pv, tabella);
        } catch (Rotta& e) {
            throw DiOggetto(std::move(e), Msg::Cella, s);
        }
        raccolta.fine = std::max(raccolta.fine, tabella.fine);
        if (tabella.indirizzo != 0) raccolta.tabelle.emplace_back(var, tabella);
        if (s < 1 || s > C_) Incompleta("cell " + std::to_string(s));
        // The compile places a variable by its first cell's column and row, each inside the display,
        // and lists the variables from the page's first cell on.
        if (col >= t_.N_cols) Danneggiato(Numerato(Msg::Cella, s), "x", Codice(col), Msg::ValoreNonScritto);
        if (s <= ultima) Danneggiato(Numerato(Msg::Cella, s), "x, y", std::to_string(col) + ", " + std::to_string(riga), Msg::ValoreNonScritto);
        ultima = s;
        raccolta.variabili.push_back({pv, tabella.lunghezza, n, Msg::Cella, s});
        var.inizioVariabile = std::int16_t(s);
        // The first cell holds the variable as read; the others, the same without its bit index, share
        // one record until one of them is written, the first cell's own where it has no bit index.
        // Past its digits, a time or date's pattern takes the cells that the compiler sent blank in
        // every language and that no variable holds, as the project reader does with their placeholder.
        const int cifre = pg::CelleCifre(var), w = pg::CelleVariabile(var);
        const std::string segnaposto = pg::SegnapostoTesto(var.tipoVar, var.cifreVar, var.puntoVar);
        const bool bit = !var.bitIndex.empty();
        for (int c = s; c < s + w && c <= C_; ++c) {
            auto& cella = celle[std::size_t(c)];
            if (c >= s + cifre && (cella.Var->inizioVariabile >= 1 || !vuota(c))) break;
            if (c == s || (c == s + 1 && bit)) cella.Var = var;
            if (c == s + 1 && bit) cella.Var.Modifica().bitIndex.clear();
            if (c > s + 1 || (c == s + 1 && !bit)) cella.Var.Condividi(celle[std::size_t(c == s + 1 ? s : s + 1)].Var);
            const std::size_t i = std::size_t(c - s);
            cella.Carattere = std::string(1, i < segnaposto.size() ? segnaposto[i] : 'V') + "R";
        }
    }
    // The compile writes a blank in every language where a variable of the page shows: any other
    // character there would be lost.
    for (int c = 1; c <= C_; ++c)
        if (celle[std::size_t(c)].Var->inizioVariabile >= 1 && !vuota(c))
            for (int l = 0; l < L_; ++l)
                if (const std::uint8_t b = testi[std::size_t(l) * std::size_t(C_) + std::size_t(c - 1)]; b != 0x20)
                    Danneggiato(Numerato(Msg::Cella, c), "Carattere", Codice(b), Msg::ValoreNonScritto);
    r.Segue(pP, v, "pressed keys");
    std::size_t k = r.Posizione(pP, "keys");
    Tasti(r, k, n, true);
    r.Segue(pR, k, "released keys");
    k = r.Posizione(pR, "keys");
    Tasti(r, k, n, false);
    raccolta.chiusa = k;
    LedSpenti(pagina1.Pulsanti, leds, 28, t_.LineaModello);
}

// Without the frame built ahead: the other languages' pages hold only their texts, and nothing but
// them: they are built on the other cores while this one gives the model's keys to the first
// language's pages. The model's keys are as many on every page as on the first: those cores first
// ready a key list of that size for each page, its memory first touched there, which this one puts
// in the page, where it is ready, before the model fills it.
void Decodificatore::TestoSenzaCornice(const Lettore& r, const std::vector<std::uint32_t>& pagine, std::vector<RaccoltaTesto>& raccolte,
                                       const std::function<void(std::size_t)>& primaLingua) {
    const std::size_t nPagine = std::size_t(P_), altre = std::size_t(L_ - 1);
    std::vector<std::optional<pg::Pagina>> pagineAltre(altre * nPagine);
    const std::size_t celle = nPagine * (std::size_t(C_) + 1) * sizeof(pg::Cella);
    const std::string nomePagina(comune::TestoLingua(154));
    auto& pagine1 = p_.Lingue[1].Pagine;
    TastiPagina(nomePagina, 1);
    const std::size_t tasti = c_.tasti ? pagine1[1].Pulsanti.size() : 0;
    std::vector<std::vector<pg::PulsantePagina>> tastiPronti(nPagine);
    std::vector<std::atomic<bool>> pronti(nPagine);
    const std::function<void(std::size_t)> lavoro = [&](std::size_t i) {
        if (i < nPagine) {
            // On one thread the model fills each page's keys where they are.
            if (i == 0 || tasti < 2 || squadra_.UnFilo()) return;
            auto& lista = tastiPronti[i];
            lista.reserve(tasti);
            lista.resize(tasti);
            lista.resize(1);
            pronti[i].store(true, std::memory_order_release);
            return;
        }
        i -= nPagine;
        for (std::size_t l = 0; l < altre; ++l) pagineAltre[l * nPagine + i].emplace();
        TestiAltreLingue(
            r, pagine[i], [&](std::size_t l) -> std::vector<pg::Cella>& { return pagineAltre[l * nPagine + i]->Celle; },
            raccolte[i]);
    };
    struct Attesa {
        Squadra& s;
        ~Attesa() { s.Abbandona(); }
    } attesa{squadra_};
    squadra_.Inizia(2 * nPagine, altre * celle + nPagine * tasti * sizeof(pg::PulsantePagina), lavoro);
    for (std::size_t k = 1; k < nPagine; ++k) {
        if (pronti[k].load(std::memory_order_acquire)) pagine1[k + 1].Pulsanti.swap(tastiPronti[k]);
        TastiPagina(nomePagina, int(k) + 1);
        squadra_.Consiglia();
    }
    squadra_.Finisci();
    squadra_(nPagine, celle, primaLingua);
    for (std::size_t l = 0; l < altre; ++l) {
        auto& lista = p_.Lingue[l + 2].Pagine;
        lista.clear();
        lista.reserve(nPagine + 1);
        lista.emplace_back();
        for (std::size_t k = 0; k < nPagine; ++k) lista.push_back(std::move(*pagineAltre[l * nPagine + k]));
    }
}

}  // namespace parvela::device::decodifica::interno
