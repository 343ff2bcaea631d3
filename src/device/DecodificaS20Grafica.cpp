// The page-image decoder: graphic pages and alarm pages, their objects, touch keys and pictures.
#include "device/Decodificatore.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <unordered_map>
#include <type_traits>
#include <cstdio>

#include "compile/ImmagineS20.h"
#include "compile/RecordS20.h"
#include "project/CelleVariabile.h"
#include "project/ModelloVuoto.h"
#include "project/Tavolozza.h"
#include "project/Testi.h"
#include "project/TipiGrafici.h"

namespace parvela::device::decodifica::interno {

namespace {
// What a graphic project's model takes for each byte of its image, about: on such a size its pages
// are worth reading on several cores.
constexpr std::size_t kModelloPerByteGrafico = 20;

// A page's objects come in several runs, each count known only once the run before it is read: a
// list grown run by run would move every object several times and touch several times the memory it
// keeps. Each page's list is made with room for as many objects as the page the thread read before
// it, which pages mostly share, and the objects are built in place there.
struct Bozze {
    std::vector<std::vector<pg::FunzioneGrafica>> liste;
    std::vector<std::size_t> ultime;  // what each language's last list held, with its room
};
Bozze& BozzeFilo(std::size_t lingue) {
    thread_local Bozze bozze;
    if (bozze.liste.size() < lingue) {
        bozze.liste.resize(lingue);
        bozze.ultime.resize(lingue);
    }
    return bozze;
}

// The multiplier digit i of a size code ("D21": width 2, height 1); a size with no name, or no digit
// there, gives 0.
int Moltiplicatore(const std::string& dim, std::size_t i) {
    return i < dim.size() && dim[i] >= '0' && dim[i] <= '9' ? dim[i] - '0' : 0;
}

}  // namespace

std::vector<std::size_t> FiniRecord(const Lettore& r, const std::vector<std::uint32_t>& inizi) {
    std::vector<std::uint32_t> ordinati(inizi);
    std::sort(ordinati.begin(), ordinati.end());
    auto posizione = [&r](std::uint32_t p) { return p >= r.Base() ? std::size_t(p - r.Base()) : std::size_t(0); };
    std::vector<std::size_t> fini;
    fini.reserve(inizi.size());
    for (const std::uint32_t p : inizi) {
        const auto [da, a] = std::equal_range(ordinati.begin(), ordinati.end(), p);
        if (a - da > 1) fini.push_back(posizione(p));
        else fini.push_back(a == ordinati.end() ? r.Dimensione() : posizione(*a));
    }
    return fini;
}

std::int64_t Decodificatore::Coordinata(const Lettore& r, std::size_t& pos, int cella, const char* campo) {
    // Colour terminals take pixels on two bytes, monochrome ones character cells on one. The compile
    // writes 0 to 65535 there: read with a sign, a place past 32767 came back negative and refused.
    if (colori_) return r.U16(pos, campo);
    return std::int64_t(r.U8(pos, campo)) * cella;
}

void Decodificatore::Grafico(const Lettore& r) {
    colori_ = comune::Maiuscolo(t_.DisplayColori) == "YES";
    arm_ = comune::Maiuscolo(t_.CpuARM).find("YES") != std::string::npos;
    const std::string modello = comune::Maiuscolo(t_.LineaModello);
    verticale_ = modello == "MODEL=QO_721" || modello == "MODEL=QO_721R";
    // A monochrome picture byte holds one cell row: the compiler takes no wider cell.
    if (W_ <= 0 || H_ <= 0 || (!colori_ && W_ > 8)) Incompleta("cell size");
    static const char* kForme[] = {"WINKEY", "ROUNDKEY", "RECTA", "ROUNDRECTA"};
    for (std::size_t f = 0; f < formeTasto_.size(); ++f)
        formeTasto_[f] = std::int64_t(comune::Val(comune::CostanteVestrel(kForme[f], 3)));
    figuraTasto_ = std::int64_t(comune::Val(comune::CostanteVestrel("IMAGE", 3)));
    const std::uint64_t n = r.Dimensione();
    const std::uint64_t L = std::uint64_t(L_), P = std::uint64_t(P_), A = std::uint64_t(A_);
    // Each page needs its header and each alarm its window and pointers: larger counts cannot be real.
    if (12 + 10 * L + (4 + 40 + 4 * L) * P + 4 * A > n) Incompleta("L=" + std::to_string(L_) + " P=" + std::to_string(P_));
    // A graphic model is mostly fresh memory: what can be built apart is built on several cores. Where
    // this thread alone builds a large one, it comes from a heap put in place as it grows, in steps
    // that cost less than a fault per page.
    if (!c_.unFilo && squadra_.Sola() && n * kModelloPerByteGrafico >= kPassoModello) HeapModello();
    pg::Redim(p_.Lingue, L_);
    // A page starts as a frame with no lists: each list is built once, on the core that reads the
    // page (or, for cells and the model's keys, where they are known), not built blank here to be
    // replaced there.
    pg::Pagina cornice;
    auto svuota = [](auto& v) { std::remove_reference_t<decltype(v)>().swap(v); };
    svuota(cornice.Celle), svuota(cornice.Pulsanti), svuota(cornice.FunzioniGrafiche);
    svuota(cornice.PulsantiGrafici), svuota(cornice.MenuGrafici);
    for (int l = 1; l <= L_; ++l) {
        auto& lg = p_.Lingue[std::size_t(l)];
        std::vector<pg::Pagina> cornici;
        cornici.reserve(std::size_t(P_) + 1);
        cornici.emplace_back();
        cornici.insert(cornici.end(), std::size_t(P_), cornice);
        lg.Pagine.swap(cornici);
        pg::Redim(lg.PagineAllarmi, A_);
    }
    pg::Redim(p_.RegistroImmagini, 0);
    std::uint32_t pAllarmi = 0;
    const std::vector<std::uint32_t> pagine = Liste(r, pAllarmi);
    TastiModello();
    // Every page's threads read the first page's keys: each page of the first language holds its
    // blank key before they start, where the model gave none.
    for (int k = 1; k <= P_; ++k)
        if (auto& tasti = p_.Lingue[1].Pagine[std::size_t(k)].Pulsanti; tasti.empty()) tasti.resize(1);
    {
        // Every page lies where its pointer says and fills only its own objects: pages are read on
        // several cores, and the first page that fails is the one reported, as read in order.
        std::vector<RaccoltaPagina> raccolte(static_cast<std::size_t>(P_));
        std::vector<std::optional<Rotta>> rotte(static_cast<std::size_t>(P_));
        const std::vector<std::size_t> fini = FiniRecord(r, pagine);
        squadra_(std::size_t(P_), n * kModelloPerByteGrafico, [&](std::size_t i) {
            try {
                PaginaGrafica(r.FinoA(fini[i]), int(i) + 1, pagine[i], false, raccolte[i]);
            } catch (Rotta& e) {
                rotte[i] = Dove(std::move(e), Msg::Pagina, int(i) + 1);
            }
        });
        for (auto& e : rotte)
            if (e) throw std::move(*e);
        // Once every page reads on its own: each ends where the next page starts, the last one where
        // the variables do (without them, what follows is not known here). Nothing else says where a
        // page's last field ends: a count of no touch keys, or of the last text key's face texts, that
        // said too few or too many would leave the rest out or take the next record's bytes for it. A
        // page whose own pointer broke is the one named above, not its neighbour, which then seems to
        // end short.
        std::uint64_t dopo = ~std::uint64_t(0);
        for (const RaccoltaPagina& c : raccolte)
            for (const VarRinviata& v : c.variabili) dopo = std::min<std::uint64_t>(dopo, v.indirizzo);
        for (std::size_t i = 0; i < raccolte.size(); ++i) {
            if (fini[i] >= n && dopo == ~std::uint64_t(0)) continue;
            try {
                r.Segue(std::uint32_t(fini[i] < n ? r.Base() + fini[i] : dopo), raccolte[i].fine, "page end");
            } catch (Rotta& e) {
                throw Dove(std::move(e), Msg::Pagina, int(i) + 1);
            }
        }
        for (auto& c : raccolte) Unisci(c);
    }
    if (A_ > 0) {
        std::size_t q = r.Posizione(pAllarmi, "alarms");
        auto& allarmi = allarmiGrafici_;
        for (int a = 1; a <= A_; ++a) allarmi.push_back(r.U32(q, "alarm"));
        inizi_.insert(inizi_.end(), allarmi.begin(), allarmi.end());
        // The image holds no alarm names: the first language's are numbered as the editor numbers
        // new ones.
        const std::string nomeAllarme(comune::TestoLingua(155));
        const std::vector<std::size_t> fini = FiniRecord(r, allarmi);
        for (int a = 1; a <= A_; ++a) {
            p_.Lingue[1].PagineAllarmi[std::size_t(a)].Nome = nomeAllarme + std::to_string(a - 1);
            RaccoltaPagina c;
            try {
                PaginaGrafica(r.FinoA(fini[std::size_t(a - 1)]), a, allarmi[std::size_t(a - 1)], true, c);
            } catch (Rotta& e) {
                throw Dove(std::move(e), Msg::AllarmeGrafico, a);
            }
            Unisci(c);
        }
    }
    // Graphic pages keep their variables in cells, one per variable object: every page of every
    // language gets as many as the fullest one.
    int celle = 0;
    for (const VarRinviata& v : variabiliRinviate_) celle = std::max(celle, v.cella);
    for (int l = 1; l <= L_; ++l)
        for (int k = 1; k <= P_; ++k) pg::Redim(p_.Lingue[std::size_t(l)].Pagine[std::size_t(k)].Celle, celle);
    // The variables of every page, now that their cells are known.
    for (const VarRinviata& v : variabiliRinviate_) {
        pg::Variabile var;
        std::size_t lunghezza = 0;
        try {
            var = Variabile(r, v.indirizzo, lunghezza);
        } catch (Rotta& e) {
            if (e.messaggio != Msg::Danneggiata) throw;
            throw Dove(DiOggetto(std::move(e), Msg::Oggetto, std::int64_t(v.oggetto)), Msg::Pagina, v.pagina);
        }
        recordVariabili_.push_back({v.indirizzo, lunghezza, v.pagina, Msg::Oggetto, int(v.oggetto)});
        var.inizioVariabile = std::int16_t(v.cella);
        auto& pagina = p_.Lingue[1].Pagine[std::size_t(v.pagina)];
        pg::FunzioneGrafica& o = pagina.FunzioniGrafiche[v.oggetto];
        // The record's address has served: the first language's object keeps the variable in its cell.
        o.Testo.clear();
        DimensionaOggetto(o, var);
        // Every language shows the variable's placeholder.
        for (int l = 2; l <= L_; ++l) {
            auto& altre = p_.Lingue[std::size_t(l)].Pagine[std::size_t(v.pagina)].FunzioniGrafiche;
            if (v.oggetto < altre.size()) altre[v.oggetto].Car = o.Car;
        }
        pagina.Celle[std::size_t(v.cella)].Var = std::move(var);
    }
    VariabiliContigue();
    AllarmiTestoGrafici(r);
    RisolviStringhe(r);
    RisolviImmagini(r);
    for (const VarRinviata& v : variabiliRinviate_) {
        auto& pagina = p_.Lingue[1].Pagine[std::size_t(v.pagina)];
        OggettoFigure(pagina.FunzioniGrafiche[v.oggetto], pagina.Celle[std::size_t(v.cella)].Var.Modifica());
    }
    // Every language holds as many objects as the first: editors and the compiler index them alike.
    // Most of the model's memory is these blank objects, each page's built whole by one core.
    std::vector<std::pair<std::vector<pg::FunzioneGrafica>*, std::size_t>> vuoti;
    for (int l = 2; l <= L_; ++l)
        for (auto* lista : {&p_.Lingue[std::size_t(l)].Pagine, &p_.Lingue[std::size_t(l)].PagineAllarmi}) {
            const auto& prime = lista == &p_.Lingue[std::size_t(l)].Pagine ? p_.Lingue[1].Pagine : p_.Lingue[1].PagineAllarmi;
            for (std::size_t k = 1; k < lista->size(); ++k)
                if ((*lista)[k].FunzioniGrafiche.size() < prime[k].FunzioniGrafiche.size())
                    vuoti.emplace_back(&(*lista)[k].FunzioniGrafiche, prime[k].FunzioniGrafiche.size());
        }
    std::size_t byte = 0;
    for (const auto& [f, n] : vuoti) byte += (n - f->size()) * sizeof(pg::FunzioneGrafica);
    squadra_(vuoti.size(), byte, [&](std::size_t i) { vuoti[i].first->resize(vuoti[i].second); });
}

// Text alarms of a graphic project: the compiler writes them after the variables' tables and before
// the pictures and the alarm pages, and nothing points at them, so their bytes are the room between
// the two. When the last string table reaches up to that room, where it ends is not in the image
// either: it keeps its variable's values in every language when the rest makes whole alarms of the
// display's cells, else the fewest texts that do, else the most texts that leave whole cells.
void Decodificatore::AllarmiTestoGrafici(const Lettore& r) {
    std::size_t fine = r.Dimensione();
    for (const Rinvio& i : immaginiRinviate_) fine = std::min<std::size_t>(fine, i.indirizzo - r.Base());
    for (const std::uint32_t a : allarmiGrafici_) fine = std::min<std::size_t>(fine, a - r.Base());
    std::size_t inizio = fineNota_;
    const StringheRinviate* ultima = nullptr;
    for (const auto& t : stringheRinviate_)
        if (t.indirizzo - r.Base() >= inizio && (!ultima || t.indirizzo > ultima->indirizzo)) ultima = &t;
    const std::size_t L = std::size_t(L_), celle = std::size_t(C_);
    auto intere = [&](std::size_t resto) { return resto == 0 || (celle > 0 && resto % (L * celle) == 0); };
    if (ultima && ultima->indirizzo - r.Base() < fine) {
        const std::size_t da = ultima->indirizzo - r.Base(), spazio = fine - da, lx = ultima->larghezza;
        std::size_t testi = 0;
        if (ultima->valori > 0 && std::uint64_t(ultima->valori) * L * lx <= spazio &&
            intere(spazio - std::size_t(ultima->valori) * L * lx))
            testi = std::size_t(ultima->valori) * L;
        for (std::size_t t = 1; testi == 0 && t * lx <= spazio; ++t)
            if (intere(spazio - t * lx)) testi = t;
        for (std::size_t t = spazio / lx; testi == 0 && t >= 1; --t)
            if ((spazio - t * lx) % L == 0) testi = t;
        if (testi == 0) Incompleta("strings @ 0x" + parvela::comune::Esadecimale(ultima->indirizzo));
        inizio = da + testi * lx;
    }
    if (inizio >= fine) return;
    inizi_.push_back(std::uint32_t(inizio + r.Base()));  // where the last string table ends
    const std::size_t byte = fine - inizio;
    std::size_t per = 0;
    // An alarm holds the display's cells, or whole rows of them, as in a text project.
    const std::size_t colonne = std::size_t(std::max(1, t_.N_cols));
    if (celle > 0 && byte % (L * celle) == 0) per = celle;
    else if (byte % L == 0 && (byte / L) % colonne == 0) per = byte / L;
    else Incompleta("text alarms @ 0x" + parvela::comune::Esadecimale(std::int64_t(inizio + r.Base())));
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
    // A picture variable is drawn once its pictures are known (OggettoFigure).
    if (k != "OBJ" && k != "BIT_OBJ") o.Modo = "DRAW";
    const bool conSegno = ClasseConSegno(Classe(k));
    // The placeholder the editors show for the variable: sign, digits, point and decimals.
    const std::string segnaposto = pg::SegnapostoGrafico(v.cifreVar, v.puntoVar, conSegno);
    if (pg::TipoGrafico(k)) {
        o.Attr = v.bitIndex;
        ScriviNumero(o.Attr2, std::int64_t(v.tMaxENG));
        o.Car = segnaposto;
        return;
    }
    if (pg::TipoStrumento(k)) {
        o.Car = segnaposto;
        const std::int64_t cx = std::int64_t(comune::Val(o.X)), cy = std::int64_t(comune::Val(o.Y));
        std::int64_t lato = std::min({cx, cy, std::int64_t(2 * std::max(W_, H_))});
        if (k == "TACHI") lato = std::min({lato, std::int64_t(t_.X_max + 1) - cx, std::int64_t(t_.Y_max + 1) - cy});
        lato = std::max<std::int64_t>(lato, 0);
        // The compiler writes the centre (TACHI) or the far corner (TACHI_2) of the object.
        ScriviNumero(o.X, cx - lato);
        ScriviNumero(o.Y, cy - lato);
        ScriviNumero(o.Attr, k == "TACHI" ? 2 * lato : lato);
        o.Attr2 = o.Attr;
        return;
    }
    if (k == "OBJ" || k == "BIT_OBJ") return;
    o.Car = segnaposto;
    if (v.varDim.size() < 3) return;
    const int c = Caratteri(v, conSegno);
    const int w = v.varDim[1] >= '0' && v.varDim[1] <= '9' ? v.varDim[1] - '0' : 0;
    const int h = v.varDim[2] >= '0' && v.varDim[2] <= '9' ? v.varDim[2] - '0' : 0;
    o.Attr3 = v.varDim;
    ScriviNumero(o.Attr, w * W_ * c);
    ScriviNumero(o.Attr2, h * H_);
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
        const std::size_t k = std::size_t(std::clamp(int(comune::Val(v.bitIndex)) + 1, 1, 16));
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
    const long n = id.empty() ? 0 : long(comune::Val(id));
    if (n < 1 || n > Ub(p_.RegistroImmagini)) return;
    const std::string& figura = p_.RegistroImmagini[std::size_t(n)];
    if (figura.size() < 10) return;
    const int larghezza = int(comune::Val(figura.substr(0, 5))), altezza = int(comune::Val(figura.substr(5, 5)));
    ScriviNumero(o.Attr, larghezza);
    ScriviNumero(o.Attr2, altezza);
    o.Attr3 = v.varDim;
    o.Modo = "DRAW";
    // Its placeholder as the editor builds it from the digits the record carries (the pictures' width
    // in cells as the editor rounded it): the whole cells the picture was compiled in, or a bit
    // picture's pair, would change what the project saves.
    o.Car = pg::SegnapostoGrafico(v.cifreVar, 0, false);
}

void Decodificatore::Unisci(RaccoltaPagina& r) {
    variabiliRinviate_.insert(variabiliRinviate_.end(), r.variabili.begin(), r.variabili.end());
    std::move(r.immagini.begin(), r.immagini.end(), std::back_inserter(immaginiRinviate_));
    fineNota_ = std::max(fineNota_, r.fine);
}

void Decodificatore::PaginaGrafica(const Lettore& r, int n, std::uint32_t ptr, bool allarme, RaccoltaPagina& raccolta) {
    std::size_t pos = r.Posizione(ptr, allarme ? "alarm" : "page");
    std::vector<pg::Pagina*> lingue;
    for (int l = 1; l <= L_; ++l) {
        auto& lg = p_.Lingue[std::size_t(l)];
        lingue.push_back(&(allarme ? lg.PagineAllarmi : lg.Pagine)[std::size_t(n)]);
    }
    pg::Pagina& pagina = *lingue[0];
    // The objects the page has (its blank one) come first, as they stood.
    Bozze& bozze = BozzeFilo(lingue.size());
    auto& oggetti = bozze.liste;
    for (std::size_t l = 0; l < lingue.size(); ++l) {
        auto& gia = lingue[l]->FunzioniGrafiche;
        oggetti[l].clear();
        oggetti[l].reserve(std::max(bozze.ultime[l], gia.size()));
        // A page frame (see Grafico) gets here the blank object, menu and key any page holds.
        if (gia.empty()) oggetti[l].emplace_back();
        std::move(gia.begin(), gia.end(), std::back_inserter(oggetti[l]));
        if (lingue[l]->MenuGrafici.empty()) lingue[l]->MenuGrafici.resize(1);
        if (lingue[l]->Pulsanti.empty()) lingue[l]->Pulsanti.resize(1);
    }
    // Every language ends with as many objects as the first: the others' lists have room for the
    // blank ones they get once every page is read. A list that came out far from its room is moved to
    // one block of its size. The lists they replace are freed by the caller.
    auto chiudi = [&] {
        const std::size_t prime = oggetti[0].size();
        for (std::size_t l = 0; l < lingue.size(); ++l) {
            auto& lista = oggetti[l];
            const std::size_t serve = std::max(prime, lista.size());
            bozze.ultime[l] = serve;
            if (lista.capacity() < serve || lista.capacity() > 2 * serve) {
                std::vector<pg::FunzioneGrafica> esatta;
                esatta.reserve(serve);
                std::move(lista.begin(), lista.end(), std::back_inserter(esatta));
                lista.swap(esatta);
            }
            lingue[l]->FunzioniGrafiche.swap(lista);
            if (lista.capacity() > 0) raccolta.oggettiLasciati.push_back(std::move(lista));
            lista = {};
        }
    };
    std::uint32_t leds = 0;
    // The record's pointers to its sections (the language table first) and to each language's texts:
    // each section must start where the counts of the one before it led.
    std::array<std::uint32_t, 7> sezioni{};
    if (allarme) {
        // The alarm window is the model's, not the project's; then three section pointers.
        r.Serve(pos, 16 + 4 * std::size_t(L_), "alarm header");
        pos += 4;
        for (std::size_t i = 0; i < 3; ++i) sezioni[i] = r.U32(pos, "section");
        // Nor does the image keep the alarm page's colours: a new alarm's, as its project file gives
        // them back (the palette's nearest); on a monochrome display the first one's frame, as a new
        // project's.
        if (colori_) {
            pg::ColoriNuovoAllarme(pagina);
            for (auto* c : {&pagina.Attributi, &pagina.ColoreSfondo, &pagina.ForeScritta, &pagina.BackAlarm})
                *c = pg::ColoreTavolozza(pg::NumeroColore(*c), 1);
        } else if (n == 1) {
            pg::DefaultPrimoAllarmeGrafico(p_, false);
        }
    } else {
        pagina.Attributi = std::to_string(r.S16(pos, "page options"));
        leds = r.U32(pos, "leds");
        r.Serve(pos, 28 + 4 * std::size_t(L_), "page pointers");
        for (auto& s : sezioni) s = r.U32(pos, "section");
    }
    r.Segue(sezioni[0], pos, "language texts");
    const std::size_t testiLingua = pos;
    pos += 4 * std::size_t(L_);
    TestiGrafici(r, pos, oggetti, testiLingua);
    r.Segue(sezioni[1], pos, "functions");
    FunzioniGrafiche(r, pos, oggetti[0]);
    r.Segue(sezioni[2], pos, "pictures");
    OggettiImmagine(r, pos, pagina, oggetti[0], raccolta);
    if (allarme) {
        // The alarm pages close the image, one after the other.
        r.Segue(std::uint32_t(r.Base() + r.Fine()), pos, "alarm end");
        chiudi();
        return;
    }
    r.Segue(sezioni[3], pos, "variables");
    const int nVar = r.U8(pos, "variable count");
    for (int v = 1; v <= nVar; ++v) {
        pg::FunzioneGrafica& o = oggetti[0].emplace_back();
        o.Tipo = "VAR";
        ScriviNumero(o.X, Coordinata(r, pos, W_, "variable x"));
        ScriviNumero(o.Y, Coordinata(r, pos, H_, "variable y"));
        const std::uint32_t pv = r.U32(pos, "variable");
        ScriviNumero(o.Map, v);
        ScriviNumero(o.Testo, pv);
        // The variable's object stands at the same index in every language, after blank objects
        // that keep the other languages level with the first one's functions and pictures.
        const std::size_t indice = oggetti[0].size() - 1;
        for (std::size_t l = 1; l < lingue.size(); ++l) {
            auto& altra = oggetti[l];
            if (altra.size() < indice) altra.resize(indice);
            altra.push_back(o);
        }
        raccolta.variabili.push_back({n, v, pv, indice});
    }
    r.Segue(sezioni[4], pos, "pressed keys");
    Tasti(r, pos, n, true);
    r.Segue(sezioni[5], pos, "released keys");
    Tasti(r, pos, n, false);
    LedSpenti(pagina.Pulsanti, leds, 27, t_.LineaModello);
    r.Segue(sezioni[6], pos, "touch keys");
    PulsantiTouch(r, pos, lingue, oggetti[0], raccolta);
    if (colori_) {
        // The image keeps no colours of these objects: colour 0, as the project file gives back a
        // colour left empty. The other languages have colours of their own in text objects alone.
        auto zero = [](pg::FunzioneGrafica& o) {
            for (auto* c : {&o.ForeColor, &o.BackColor, &o.ThirdColor, &o.FourthColor})
                if (c->empty()) *c = "0";
        };
        for (std::size_t l = 0; l < lingue.size(); ++l)
            for (std::size_t o = 1; o < oggetti[l].size(); ++o)
                if (l == 0 || oggetti[l][o].Tipo == "TEXT") zero(oggetti[l][o]);
    }
    chiudi();
    raccolta.fine = std::max(raccolta.fine, pos);
}

void Decodificatore::TestiGrafici(const Lettore& r, std::size_t& pos, Oggetti& oggetti, std::size_t lingue) {
    int conta = -1;
    // Place, size and mode are the first language's in every language's table, as the compile
    // writes them: another language's own would be lost.
    std::vector<std::array<std::uint8_t, 4>> teste;
    for (std::size_t l = 0; l < std::size_t(L_); ++l) {
        // A language's texts start where its pointer says, unless the compiler left it unset.
        std::size_t q = lingue + 4 * l;
        if (const std::uint32_t inizio = r.U32(q, "language texts"); inizio != 0) r.Segue(inizio, pos, "language texts");
        const int n = r.U8(pos, "text count");
        // Every language carries the first one's texts, in its own words.
        if (conta >= 0 && n != conta) Incompleta("text count");
        conta = n;
        for (int i = 0; i < n; ++i) {
            pg::FunzioneGrafica& o = oggetti[l].emplace_back();
            o.Tipo = "TEXT";
            const std::string dove = Numerato(Msg::Oggetto, std::int64_t(oggetti[l].size() - 1));
            std::size_t testa = pos;
            const std::array<std::uint8_t, 4> questa{r.U8(testa, "text column"), r.U8(testa, "text row"), r.U8(testa, "text size"),
                                                     r.U8(testa, "text mode")};
            if (l == 0) teste.push_back(questa);
            for (std::size_t k = 0; k < 4 && l > 0; ++k)
                if (questa[k] != teste[std::size_t(i)][k]) {
                    static const char* kCampi[] = {"X", "Y", "Attr3", "Modo"};
                    Danneggiato(Numerato(Msg::Oggetto, std::int64_t(oggetti[l].size() - 1)), kCampi[k], Codice(questa[k]), Msg::ValoreNonScritto);
                }
            const int col = r.U8(pos, "text column"), riga = r.U8(pos, "text row");
            std::string dim = NomeNoto(r.U8(pos, "text size"), "dimArea", dove, "Attr3");
            if (dim == "NORM") dim = "D11";
            o.Attr3 = dim;
            // The compile writes a text's mode as DRAW or, for DEL, REVE: any other came back as DRAW.
            const std::uint8_t modo = r.U8(pos, "text mode");
            const std::string& nomeModo = NomeNoto(modo, "mode", dove, "Modo");
            if (modo != 0 && nomeModo != "REVE" && nomeModo != "DRAW") Danneggiato(dove, "Modo", Codice(modo), Msg::ValoreNonScritto);
            o.Modo = nomeModo == "REVE" ? "DEL" : "DRAW";
            std::string testo;
            for (char ch; (ch = char(r.U8(pos, "text"))) != '\0';) testo += ch;
            ScriviNumero(o.X, col * W_);
            ScriviNumero(o.Y, riga * H_);
            const int w = Moltiplicatore(dim, 1), h = Moltiplicatore(dim, 2);
            ScriviNumero(o.Attr, w * W_ * int(testo.size()));
            ScriviNumero(o.Attr2, h * H_);
            // The text is the object's Car; its Testo stays empty, as the editor leaves it and the
            // project file gives it back.
            o.Car = std::move(testo);
        }
    }
}

void Decodificatore::FunzioniGrafiche(const Lettore& r, std::size_t& pos, std::vector<pg::FunzioneGrafica>& oggetti) {
    const int n = r.U16(pos, "function count");
    for (int i = 0; i < n; ++i) {
        pg::FunzioneGrafica& o = oggetti.emplace_back();
        o.Tipo = Nome(r.U8(pos, "function"), "graphic");
        o.Modo = NomeNoto(r.U8(pos, "function mode"), "mode", Numerato(Msg::Oggetto, std::int64_t(oggetti.size() - 1)), "Modo");
        const std::string& k = o.Tipo;
        std::int64_t x = 0, y = 0, a = 0, a2 = 0;
        // Pixels and edges are 0 to 65535, as the compile writes them (and as Coordinata reads them).
        if (k == "PIXEL") {
            x = r.U16(pos, "x");
            y = r.U16(pos, "y");
        } else if (k == "LINE") {
            x = r.U16(pos, "x");
            y = r.U16(pos, "y");
            a = r.U16(pos, "x2");
            a2 = r.U16(pos, "y2");
        } else if (k == "CIRCLE") {
            a2 = r.U8(pos, "sectors");
            const std::int64_t cx = r.U16(pos, "x"), cy = r.U16(pos, "y"), raggio = r.U16(pos, "radius");
            x = cx - raggio;
            y = cy - raggio;
            a = 2 * raggio;
        } else if (k == "RECTA" || k == "ROUNDRECTA" || k == "WINKEY" || k == "WINKEYGRID") {
            x = r.U16(pos, "x");
            y = r.U16(pos, "y");
            a = r.U16(pos, "x2") - x;
            a2 = r.U16(pos, "y2") - y;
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
        ScriviNumero(o.X, x);
        ScriviNumero(o.Y, y);
        ScriviNumero(o.Attr, a);
        ScriviNumero(o.Attr2, a2);
    }
}

void Decodificatore::OggettiImmagine(const Lettore& r, std::size_t& pos, pg::Pagina& pagina, std::vector<pg::FunzioneGrafica>& oggetti,
                                      RaccoltaPagina& raccolta) {
    const int n = r.U8(pos, "picture count");
    for (int i = 0; i < n; ++i) {
        pg::FunzioneGrafica& o = oggetti.emplace_back();
        o.Tipo = "IMAGE";
        o.Modo = "DEL";
        ScriviNumero(o.X, Coordinata(r, pos, W_, "picture x"));
        ScriviNumero(o.Y, Coordinata(r, pos, H_, "picture y"));
        const std::uint32_t ind = r.U32(pos, "picture");
        // The registry number and the size come with the registry, once every picture is known. The
        // object keeps only the number, as a project read from its file does: a copy of the picture
        // in its Map would outlive a picture the user puts in its place.
        raccolta.immagini.push_back({[this, &pagina, i = oggetti.size() - 1](const std::string& v) {
                                         pg::FunzioneGrafica& f = pagina.FunzioniGrafiche[i];
                                         const std::string_view s = p_.RegistroImmagini[std::size_t(comune::Val(v))];
                                         f.Attr3 = v;
                                         ScriviNumero(f.Attr, int(comune::Val(s.substr(0, 5))));
                                         ScriviNumero(f.Attr2, int(comune::Val(s.substr(5, 5))));
                                     },
                                     ind});
        r.Posizione(ind, "picture");
    }
}

void Decodificatore::ParametriMacro(const Lettore& r, std::size_t& pos, std::string& macro, std::array<std::string, 6>& par,
                                    const std::string& dove) {
    const std::uint8_t codice = r.U8(pos, "macro");
    const std::uint8_t porta = r.U8(pos, "macro port");
    const std::uint8_t plc = r.U8(pos, "macro plc");
    const std::uint16_t par1 = r.U16(pos, "macro parameter"), par2 = r.U16(pos, "macro parameter");
    macro = codice == 0 ? std::string() : NomeNoto(codice, "macro", dove, "macro");
    par[1] = std::to_string(par1);
    par[2] = std::to_string(par2);
    // Any code but 0 is its port's constant. 0 is the terminal itself, or a macro without a port of
    // its own, which the hand-over gives the main port: on a main port other than the terminal, that
    // would compile to the main port's code, so 0 is the terminal, as the key's dialog names it.
    par[3] = porta > 0 ? NomeNoto(porta, "COM_", dove, "Parametri(3)") : codiceMain_ == "00" ? std::string() : std::string("INTERNAL");
    // A single-PLC line gives every touch key the main port's PLC, whatever the key holds.
    if (p_.Dati.MultiPlc == 0 && plc != plcTouch_) Danneggiato(dove, "Parametri(4)", Codice(plc), Msg::ValoreNonScritto);
    par[4] = std::to_string(plc);
}

void Decodificatore::PulsantiTouch(const Lettore& r, std::size_t& pos, std::vector<pg::Pagina*>& lingue, std::vector<pg::FunzioneGrafica>& oggetti,
                                    RaccoltaPagina& raccolta) {
    const int K = r.U8(pos, "touch keys");
    r.Serve(pos, 4 * std::size_t(K), "touch key pointers");
    const std::size_t puntatori = pos;
    pos += 4 * std::size_t(K);
    const std::int64_t immagine = figuraTasto_;
    const auto& costanti = formeTasto_;
    pg::Pagina& pagina = *lingue[0];
    for (auto* pl : lingue) {
        std::vector<pg::PulsanteGrafico> tasti(std::size_t(K) + 1);
        pl->PulsantiGrafici.swap(tasti);
        if (tasti.capacity() > 0) raccolta.tastiLasciati.push_back(std::move(tasti));
    }
    for (int k = 1; k <= K; ++k) {
        std::size_t q = puntatori + 4 * std::size_t(k - 1);
        r.Segue(r.U32(q, "touch key pointers"), pos, "touch key");
        pg::FunzioneGrafica& o = oggetti.emplace_back();
        o.Tipo = "KEYS";
        // The compile numbers the keys of a page from 1, in their order.
        if (const std::uint8_t codice = r.U8(pos, "key code"); codice != k)
            Danneggiato(Numerato(Msg::TastoTouch, k), "key_code", Codice(codice), Msg::ValoreNonScritto);
        const std::uint8_t attr = r.U8(pos, "key attribute");
        int forma = -1;
        bool figura = false;
        for (int f = 0; f < 4 && forma < 0; ++f)
            for (bool conFigura : {false, true})
                if (forma < 0 && costanti[std::size_t(f)] + (conFigura ? immagine : 0) == attr) {
                    forma = f;
                    figura = conFigura;
                }
        // A value no shape constant gives was never written (taken as shape 0, it compiled to another).
        if (forma < 0) Danneggiato(Numerato(Msg::TastoTouch, k), "key_attr", Codice(attr), Msg::ValoreNonScritto);
        ScriviNumero(o.Attr3, forma);
        ScriviNumero(o.X, Coordinata(r, pos, W_, "key x"));
        ScriviNumero(o.Y, Coordinata(r, pos, H_, "key y"));
        ScriviNumero(o.Attr, Coordinata(r, pos, W_, "key width"));
        ScriviNumero(o.Attr2, Coordinata(r, pos, H_, "key height"));
        ScriviNumero(o.Map, k);
        o.Modo = "DRAW";
        // Its colours are 0 on colour displays (set with the page's others); monochrome ones keep none.
        auto& t = pagina.PulsantiGrafici[std::size_t(k)];
        t.Tipo = figura ? "1" : "0";
        const std::uint32_t faccia = r.U32(pos, "key face");
        const std::string tasto = Numerato(Msg::TastoTouch, k);
        ParametriMacro(r, pos, t.MacroP, t.ParametriP, tasto);
        ParametriMacro(r, pos, t.MacroR, t.ParametriR, tasto);
        // A text key's face pointer names its table of the languages' face pointers, which follows.
        if (!figura) AlSuoPosto(tasto, "face_ptr", faccia, std::uint64_t(r.Base()) + pos);
        if (figura) {
            raccolta.immagini.push_back({[&pagina, k](const std::string& v) { pagina.PulsantiGrafici[std::size_t(k)].Immagine = v; }, faccia});
            r.Posizione(faccia, "key picture");
            continue;
        }
        r.Serve(pos, 4 * std::size_t(L_), "face pointers");
        const std::size_t facce = pos;
        pos += 4 * std::size_t(L_);
        // Each language counts its own face texts. The compile writes the first language's count and
        // each face's place, size and mode in every language: another language's own would be lost.
        std::vector<std::array<std::uint8_t, 4>> teste;
        for (std::size_t l = 0; l < lingue.size(); ++l) {
            std::size_t q = facce + 4 * l;
            r.Segue(r.U32(q, "face pointers"), pos, "face texts");
            const int F = r.U8(pos, "face texts");
            if (l > 0 && std::size_t(F) != teste.size())
                Danneggiato(Numerato(Msg::TastoTouch, k), "face texts", std::to_string(F), Msg::ValoreNonScritto);
            auto& tl = lingue[l]->PulsantiGrafici[std::size_t(k)];
            pg::Redim(tl.Testi, F);
            for (int i = 1; i <= F; ++i) {
                auto& f = tl.Testi[std::size_t(i)];
                const std::string dove = Numerato(Msg::TastoTouch, k) + ", " + Numerato(Msg::TestoTasto, i);
                std::size_t testa = pos;
                const std::array<std::uint8_t, 4> questa{r.U8(testa, "face x"), r.U8(testa, "face y"), r.U8(testa, "face size"),
                                                         r.U8(testa, "face mode")};
                if (l == 0) teste.push_back(questa);
                for (std::size_t c = 0; c < 4 && l > 0; ++c)
                    if (questa[c] != teste[std::size_t(i - 1)][c]) {
                        static const char* kCampi[] = {"X", "Y", "Attr3", "Modo"};
                        Danneggiato(dove, kCampi[c], Codice(questa[c]), Msg::ValoreNonScritto);
                    }
                const int x = r.U8(pos, "face x"), y = r.U8(pos, "face y");
                std::string dim = NomeNoto(r.U8(pos, "face size"), "dimArea", dove, "Attr3");
                f.Attr3 = dim.empty() || dim == "NORM" ? "D11" : dim;
                f.Modo = NomeNoto(r.U8(pos, "face mode"), "mode", dove, "Modo");
                for (char ch; (ch = char(r.U8(pos, "face text"))) != '\0';) f.Testo += ch;
                f.Car = f.Testo;
                // Place and size in the widths of the project file's fields, as a reopened project
                // holds them; the size from the size code, as a text object's.
                f.X = pg::Zeri(x, 2);
                f.Y = pg::Zeri(y, 2);
                f.Attr = pg::Zeri(long(Moltiplicatore(f.Attr3, 1)) * W_ * long(f.Testo.size()), 3);
                f.Attr2 = pg::Zeri(long(Moltiplicatore(f.Attr3, 2)) * H_, 3);
                if (colori_) f.ForeColor = f.BackColor = "0";
            }
        }
    }
}

std::string Decodificatore::Immagine(const Lettore& r, std::uint32_t ptr, std::size_t& fine, std::size_t spazio,
                                      const Usata& usata) {
    std::size_t pos = r.Posizione(ptr, "picture");
    fine = pos;
    char testa[16];
    if (colori_) {
        const int w = r.U16(pos, "picture width"), h = r.U16(pos, "picture height");
        const std::size_t n = std::size_t(w) * std::size_t(h);
        // Checked whole first: a picture cut short is named by where it starts.
        r.Serve(pos, n, "picture");
        const std::uint8_t* pixel = r.Byte(pos, n, "picture");
        fine = pos;
        std::snprintf(testa, sizeof testa, "%05d%05d", w, h);
        // Six digits a pixel: each palette entry's are worked out once, not once per pixel.
        static const std::array<std::array<char, 6>, 256> kCifre = [] {
            std::array<std::array<char, 6>, 256> t{};
            for (int k = 0; k < 256; ++k) {
                const progetto::Rgb c = progetto::TavolozzaTerminale(k);
                const std::string h = progetto::ColoreHex(progetto::RgbValore(c.r, c.g, c.b));
                std::copy_n(h.begin(), 6, t[std::size_t(k)].begin());
            }
            return t;
        }();
        std::string s(10 + 6 * n, '\0');
        std::copy_n(testa, 10, s.begin());
        char* out = s.data() + 10;
        for (std::size_t i = 0; i < n; ++i, out += 6) std::copy_n(kCifre[pixel[i]].data(), 6, out);
        if (!usata(s)) return s;
        // The compile writes a picture once for all its equal strings: another record's bytes keep a
        // picture of their own by a pixel a shade off that takes the same palette entry. Each record
        // of those bytes goes on from the shade the one before it took.
        Provate& p = provate_[std::string_view(reinterpret_cast<const char*>(pixel) - 4, n + 4)];
        const std::size_t varianti = 6 * std::min<std::size_t>(n, 64);
        for (; p.cursore < varianti; ++p.cursore) {
            const std::size_t i = p.cursore / 6;
            const int k = int(p.cursore % 6);
            const progetto::Rgb c = progetto::TavolozzaTerminale(pixel[i]);
            int rgb[3] = {c.r, c.g, c.b};
            rgb[k / 2] += k % 2 ? -1 : 1;
            if (rgb[k / 2] < 0 || rgb[k / 2] > 255) continue;
            const std::string h = progetto::ColoreHex(progetto::RgbValore(rgb[0], rgb[1], rgb[2]));
            if (h.size() != 6 || progetto::IndiceTavolozza(std::int32_t(std::stol(h, nullptr, 16))) != pixel[i]) continue;
            std::string altra = s;
            std::copy_n(h.begin(), 6, altra.begin() + std::ptrdiff_t(10 + 6 * i));
            if (!usata(altra)) {
                ++p.cursore;
                return altra;
            }
        }
        return s;
    }
    std::string s = ImmagineMono(r, pos, spazio, usata);
    fine = pos;
    return s;
}

namespace {

// A monochrome bitmap's bytes as image-string digits, one cell row of W pixels a byte (the other
// models' layout), regrouped eight pixels to a byte.
std::string CifreCelle(const std::vector<std::uint8_t>& celle, int W) {
    std::string cifre;
    cifre.reserve(2 * celle.size());
    static const char* kCifre = "0123456789ABCDEF";
    for (const std::uint8_t b : celle) {
        cifre += kCifre[b >> 4];
        cifre += kCifre[b & 15];
    }
    return compile::TrovaMappaObj(cifre, W);
}

std::string TestaFigura(int larghezza, int altezza) {
    char testa[16];
    std::snprintf(testa, sizeof testa, "%05d%05d", larghezza, altezza);
    return testa;
}

}  // namespace

// The writer rounds a monochrome picture's height to whole cell rows (halves to even) in its header
// but keeps every pixel row of its bitmap: a picture whose last rows fall short of a cell row holds
// more bytes than the header's rows. They are the picture's too, up to the next record: read as the
// header alone says, the picture lost its last rows and the compile sent a shorter one, every record
// after it moved.
std::string Decodificatore::ImmagineMono(const Lettore& r, std::size_t& pos, std::size_t spazio, const Usata& usata) {
    const int colonne = r.U8(pos, "picture columns"), righe = r.U8(pos, "picture rows");
    const std::size_t perRiga = std::size_t(colonne) * std::size_t(verticale_ ? W_ : H_);
    const std::size_t n = perRiga * std::size_t(righe);
    r.Serve(pos, n, "picture");
    // The most a picture of these rows holds: the tallest height that rounds to them, and the rows
    // the string's fill bits may add. The writer cuts the bits into rows of the picture's width, fill
    // and all: up to seven fill bits, each a row of its own on a picture one pixel wide.
    int piuAlta = righe * H_;
    while (std::nearbyint(double(piuAlta + 1) / H_) == righe) ++piuAlta;
    const std::size_t pixelRighe = std::size_t(piuAlta) + 7;
    const std::size_t massimo = verticale_ ? perRiga * ((pixelRighe + std::size_t(H_) - 1) / std::size_t(H_))
                                           : std::size_t(colonne) * pixelRighe;
    std::size_t byte = n;
    if (colonne > 0 && spazio > pos && spazio - pos > n && spazio - pos <= massimo && (!verticale_ || (spazio - pos) % perRiga == 0))
        byte = spazio - pos;
    const std::size_t strisce = verticale_ && perRiga > 0 ? byte / perRiga : 0;
    const std::uint8_t* crudi = r.Byte(pos, byte, "picture");
    std::vector<std::uint8_t> celle(verticale_ ? strisce * std::size_t(colonne) * std::size_t(H_) : byte);
    if (verticale_) {
        // Bit r of a column byte is pixel row r of its text row: regrouped into one byte per cell and
        // pixel row, as the other models lay them out.
        const std::size_t larghezza = std::size_t(colonne) * std::size_t(W_);
        for (std::size_t riga = 0, i = 0; riga < strisce; ++riga)
            for (std::size_t x = 0; x < larghezza; ++x) {
                const std::uint8_t b = crudi[i++];
                for (int y = 0; y < std::min(H_, 8); ++y)
                    if ((b >> y) & 1) {
                        auto& c = celle[(riga * std::size_t(H_) + std::size_t(y)) * std::size_t(colonne) + x / std::size_t(W_)];
                        c = std::uint8_t(c | (1u << (W_ - 1 - int(x % std::size_t(W_)))));
                    }
            }
    } else {
        std::copy_n(crudi, byte, celle.begin());
    }
    const int larghezza = colonne * W_;
    const std::string comeTesta = byte == n ? TestaFigura(larghezza, righe * H_) + CifreCelle(celle, W_) : std::string();
    if (byte == n && !usata(comeTesta)) return comeTesta;
    // The size and pixels whose compile gives back these bytes, the widest and tallest first: each
    // pixel row is a cell row of W pixels a byte less the columns the writer filled, and the bits
    // after the last row the string's fill. The compile writes a picture once for all its equal
    // strings: one another picture already took is passed over while another size gives the same
    // bytes, so that two records stay two.
    std::vector<std::uint8_t> letti;
    letti.reserve(2 + byte);
    letti.push_back(std::uint8_t(colonne));
    letti.push_back(std::uint8_t(righe));
    letti.insert(letti.end(), crudi, crudi + byte);
    std::vector<bool> bit;
    bit.reserve(celle.size() * std::size_t(W_));
    for (const std::uint8_t c : celle)
        for (int k = W_ - 1; k >= 0; --k) bit.push_back((c >> k) & 1);
    compile::FormatoImmagine f;
    f.verticale = verticale_;
    f.larghezzaCella = W_;
    f.altezzaCella = H_;
    const std::size_t riga = std::size_t(larghezza);
    // A picture of no columns has no pixel rows, and no other size gives its bytes.
    const std::size_t righeTenute = riga > 0 ? bit.size() / riga : 0;
    // Bytes past the header's rows are rows of the picture: it is that tall at least. Without them
    // it may be as short as the least height that rounds to its rows.
    int piuBassa = righe * H_;
    if (byte == n)
        while (piuBassa > 1 && std::nearbyint(double(piuBassa - 1) / H_) == righe) --piuBassa;
    static const char* kCifre = "0123456789ABCDEF";
    // Each record of these bytes goes on from the size the one before it took.
    Provate& p = provate_[std::string_view(reinterpret_cast<const char*>(crudi) - 2, byte + 2)];
    std::size_t t = 0;
    for (int w = larghezza; w > larghezza - W_ && w > 0; --w)
        for (int h = int(std::min<std::size_t>(righeTenute, std::size_t(piuAlta))); h >= piuBassa; --h) {
            if (t++ < p.cursore) continue;
            const std::size_t pixel = std::size_t(w) * std::size_t(h), tutti = (pixel + 7) / 8 * 8;
            std::string cifre;
            cifre.reserve(tutti / 4);
            for (std::size_t i = 0; i < tutti; i += 4) {
                int v = 0;
                for (std::size_t j = i; j < i + 4; ++j) {
                    // Pixel j, or the fill after the last row, which follows it in the last cell row.
                    const std::size_t y = j / std::size_t(w), x = j % std::size_t(w);
                    const std::size_t q = j < pixel ? y * riga + x : std::size_t(h) * riga + (j - pixel);
                    v = v * 2 + (q < bit.size() && bit[q]);
                }
                cifre += kCifre[v];
            }
            if (compile::CompilaImmagine(compile::VistaImmagine{w, h, cifre}, f) != letti) continue;
            std::string s = TestaFigura(w, h) + cifre;
            if (p.prima.empty()) p.prima = s;
            if (!usata(s)) {
                p.cursore = t;
                return s;
            }
        }
    p.cursore = t;
    if (byte == n) return comeTesta;
    if (!p.prima.empty()) return p.prima;
    // None does: the rows the header names, as the terminal shows them.
    pos -= byte - n;
    celle.resize(verticale_ ? std::size_t(colonne) * std::size_t(righe) * std::size_t(H_) : n);
    return TestaFigura(larghezza, righe * H_) + CifreCelle(celle, W_);
}

void Decodificatore::RisolviImmagini(const Lettore& r) {
    // The compiler lays the registry's pictures out in its order: their addresses give it back.
    std::map<std::uint32_t, int> numero;
    for (const Rinvio& i : immaginiRinviate_) numero.emplace(i.indirizzo, 0);
    // Pictures read over one another would take memory without bound. A picture's room ends where
    // the next record starts: the next picture, an alarm page, or the image's end.
    std::vector<std::uint32_t> inizi(inizi_);
    inizi.insert(inizi.end(), allarmiGrafici_.begin(), allarmiGrafici_.end());
    for (const auto& [indirizzo, id] : numero) inizi.push_back(indirizzo);
    std::sort(inizi.begin(), inizi.end());
    int k = 0;
    std::size_t fine = 0;
    // The pictures read so far, each a record of its own, by their strings' hashes.
    std::unordered_multimap<std::size_t, int> lette;
    const Usata usata = [&](const std::string& s) {
        const auto [da, a] = lette.equal_range(std::hash<std::string>{}(s));
        return std::any_of(da, a, [&](const auto& x) { return p_.RegistroImmagini[std::size_t(x.second)] == s; });
    };
    // The compile writes the pictures objects show, and those alone, each where the one before it
    // ended; the last one ends where the alarm pages or the image do. One that starts elsewhere is
    // none the compiler wrote.
    auto dopo = [&](std::uint32_t indirizzo) {
        const auto d = std::upper_bound(inizi.begin(), inizi.end(), indirizzo);
        return d == inizi.end() || *d < r.Base() ? r.Dimensione() : std::size_t(*d - r.Base());
    };
    for (auto& [indirizzo, id] : numero) {
        id = ++k;
        if (k > 1 && indirizzo - r.Base() < fine)
            Incompleta("picture -> 0x" + parvela::comune::Esadecimale(std::int64_t(indirizzo)));
        if (k > 1) AlSuoPosto({}, "picture", indirizzo, std::uint64_t(r.Base()) + fine);
        pg::RedimPreserve(p_.RegistroImmagini, k);
        p_.RegistroImmagini[std::size_t(k)] = Immagine(r, indirizzo, fine, dopo(indirizzo), usata);
        lette.emplace(std::hash<std::string>{}(p_.RegistroImmagini[std::size_t(k)]), k);
    }
    if (k > 0) AlSuoPosto({}, "picture end", std::uint64_t(r.Base()) + dopo(std::uint32_t(r.Base() + fine - 1)), std::uint64_t(r.Base()) + fine);
    for (const Rinvio& i : immaginiRinviate_) {
        const int id = numero[i.indirizzo];
        i.campo(std::to_string(id));
    }
}

}  // namespace parvela::device::decodifica::interno
