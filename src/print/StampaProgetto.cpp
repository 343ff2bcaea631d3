#include "print/StampaProgetto.h"

#include <algorithm>
#include <utility>

#include "common/Codifica.h"
#include "common/OffsetLingua.h"
#include "print/TestoStampa.h"

namespace parvela::stampa {

namespace {

const std::string kStelle(20, '*');

std::string Testo(int n) { return std::string(comune::TestoLingua(n)); }

// Thrown when the user stops the printout.
struct StampaInterrotta {};

class Stampa {
public:
    Stampa(SuperficieStampa& s, const DatiStampa& d, const EditoriStampa& e, AvanzamentoStampa* a)
        : f_(s), d_(d), e_(e), p_(*d.progetto), sel_(d.selezione), a_(a) {}

    void Esegui() {
        f_.y = d_.grafico ? 100 : 0;
        numeroFoglio_ = 0;
        const auto& z = sel_.Sezioni;
        const bool display = sel_.SezioniDisplay();
        if (a_) a_->Inizio(Immagini(display));
        Attendi(500);
        Passo();
        if (display) Intestazione();
        if (z[SezOpzioni]) Opzioni();
        if (display) {
            for (int l = 1; l < int(p_.Lingue.size()); ++l) Lingua(l);
            if (z[SezStringhe]) {
                if (d_.grafico) Attendi(500);
                Tabella(193, CaricaStringheGriglia(p_));
            }
            if (z[SezBitStringhe]) {
                if (d_.grafico) Attendi(500);
                Tabella(194, CaricaBitStringheGriglia(p_));
            }
        }
        if (d_.grafico) Attendi(500);
        if (sel_.SezioniLadder() && d_.ladder) {
            SceltaLadderStampa l{z[SezLadder], z[SezListaIstruzioni], z[SezSimbolici], z[SezCommenti],
                                 z[SezReteSola] ? sel_.NetworkScelto : -1, {}};
            l.passo = [this](bool rete) { rete ? Immagine() : Passo(); };
            // Its first line would pass the sheet's end there: it begins on a new sheet instead.
            if (f_.y + f_.Superficie().AltezzaRiga(kPuntiBase) > f_.altezza) f_.NuovoFoglio();
            f_.Inizia();
            f_.y = f_.Superficie().Ladder(l, f_.y, numeroFoglio_);
            Passo();
        }
        f_.Superficie().Chiudi();
    }

private:
    // The walk never passes what the project has, whatever the selection says.
    int UltimaPagina() const { return int(p_.Lingue[1].Pagine.size()) - 2; }
    int UltimoAllarme() const {
        const auto& l1 = p_.Lingue[1];
        return int(d_.grafico ? l1.PagineAllarmi.size() : l1.AllarmiTesto.size()) - 2;
    }
    // The numbers of a range the walk visits: from the lower to the higher, whichever the user chose
    // first ("3" to "1" is pages 1 to 3, not none), never past what the project has.
    static std::pair<int, int> Intervallo(int da, int a, int ultimo) {
        if (da > a) std::swap(da, a);
        return {std::max(0, da), std::min(a, ultimo)};
    }
    std::pair<int, int> Pagine() const { return Intervallo(sel_.PaginaDa, sel_.PaginaA, UltimaPagina()); }
    std::pair<int, int> Allarmi() const { return Intervallo(sel_.AllarmeDa, sel_.AllarmeA, UltimoAllarme()); }
    static int Quanti(std::pair<int, int> r) { return std::max(0, r.second - r.first + 1); }

    int Immagini(bool display) const {
        const auto& z = sel_.Sezioni;
        int n = z[SezOpzioni] ? 1 : 0;
        if (display && p_.Lingue.size() >= 2) {
            const int perLingua = (z[SezPagine] ? Quanti(Pagine()) : 0) + (z[SezAllarmi] ? Quanti(Allarmi()) : 0);
            n += perLingua * (int(p_.Lingue.size()) - 1);
        }
        if (d_.ladder && (z[SezLadder] || z[SezCommenti])) n += z[SezReteSola] ? std::min(1, d_.retiLadder) : d_.retiLadder;
        return n;
    }

    // Tells how far the job is and stops it when the user asked.
    void Passo() {
        if (!a_) return;
        a_->Avanza(immagini_, f_.Foglio());
        if (a_->Annullata()) throw StampaInterrotta{};
    }
    void Immagine() {
        ++immagini_;
        Passo();
    }

    void Attendi(int ms) {
        if (e_.attendi) e_.attendi(ms);
    }

    // A window wider than the sheet (the project options) is drawn scaled down to the sheet's
    // width rather than cut at its right edge.
    ImmagineStampa Entro(ImmagineStampa i) {
        const int larghezza = f_.Superficie().LarghezzaFoglio();
        if (i.larghezza > larghezza && larghezza > 0) {
            i.altezza = int(int64_t(i.altezza) * larghezza / i.larghezza);
            i.larghezza = larghezza;
        }
        return i;
    }

    // A picture taller than the room below y (a large display on a sheet turned to landscape, a
    // tall options window) is drawn smaller to end at the sheet's end, rather than cut there.
    ImmagineStampa Sotto(ImmagineStampa i) const {
        const int spazio = f_.altezza - f_.y;
        if (i.altezza > spazio && spazio > 0) {
            i.larghezza = int(int64_t(i.larghezza) * spazio / i.altezza);
            i.altezza = spazio;
        }
        return i;
    }

    void Intestazione() {
        f_.punti = kPuntiBase;
        const int carattere = f_.Superficie().LarghezzaCarattere(kPuntiBase);
        f_.Riga(comune::RigaFile(d_.percorso, 25, "Pag. 0     " + d_.dataOra,
                         carattere > 0 ? f_.Superficie().LarghezzaFoglio() / carattere : 0));
        numeroFoglio_ = 1;
        f_.Riga(Testo(403) + ": " + U(p_.Dati.NomeProgetto));
        f_.Riga();
        f_.Riga();
    }

    void Opzioni() {
        const ImmagineStampa i = Sotto(Entro(e_.opzioni()));
        Attendi(100);
        f_.Immagine(i);
        f_.y += i.altezza + 300;
        Immagine();
    }

    std::string NomeLingua(int l) const { return size_t(l) < p_.Lingue.size() ? U(p_.Lingue[size_t(l)].Nome) : std::string(); }

    void Titolo(const std::string& t) {
        f_.punti = kPuntiTitolo;
        f_.Riga(kStelle + "   " + t);
        f_.punti = kPuntiBase;
        f_.Riga();
    }

    // Picture fit: a picture that would pass the sheet's last 1500 twips goes on a new sheet, unless
    // it already stands as high as a new sheet would put it (a picture too tall for any sheet): the
    // sheet, holding its number alone, would be left so.
    void Adatta(int h, int dopoNuovo) {
        if (f_.y + h <= f_.altezza - 1500) return;
        if (f_.y <= (dopoNuovo ? dopoNuovo : 200)) return;
        f_.NuovoFoglio();
        if (dopoNuovo) f_.y = dopoNuovo;
    }

    void Spazio(int dy) {
        f_.y += dy;
        if (f_.y > f_.altezza) f_.NuovoFoglio();
    }

    void Lingua(int l) {
        e_.lingua(l);
        f_.punti = kPuntiLingua;
        f_.Riga(kStelle + "   " + Testo(216) + " " + std::to_string(l) + "  " + NomeLingua(l));
        f_.punti = kPuntiBase;
        f_.Riga();
        if (d_.grafico) Attendi(500);
        const auto& z = sel_.Sezioni;
        for (auto [n, ultima] = Pagine(); n <= ultima; ++n) {
            if (z[SezPagine]) BloccoPagina(n + 1, l);
            else e_.visitaPagina(n + 1);
            Spazio(300);
            if (z[SezPagine]) Immagine();
            else Passo();
        }
        if (d_.grafico) Attendi(500);
        if (!z[SezAllarmi]) return;
        for (auto [n, ultimo] = Allarmi(); n <= ultimo; ++n) {
            Allarme(n + 1, l);
            Immagine();
        }
    }

    void BloccoPagina(int p, int l) {
        const ImmagineStampa i = Entro(e_.pagina(p));
        Adatta(i.altezza, 0);
        f_.y += 100;
        const auto& pagine = p_.Lingue[1].Pagine;
        Titolo((size_t(p) < pagine.size() ? U(pagine[size_t(p)].Nome) : std::string()) + "; " + NomeLingua(l));
        const ImmagineStampa intera = Sotto(i);
        f_.Immagine(intera);
        f_.y += intera.altezza + 100;
        f_.Riga();
        if (sel_.Sezioni[SezVariabiliPagina]) {
            const GrigliaStampa v = e_.variabili(p);
            if (v.size() >= 2) Righe(v, LarghezzeVariabili());
        }
        if (sel_.Sezioni[SezMacro])
            Righe(d_.tastiTouch ? CaricaMacroPaginaGraficaGriglia(p_, p) : CaricaMacroPaginaGriglia(p_, p),
                  LarghezzeMacro());
        f_.punti = kPuntiBase;
    }

    // The characters of the current size that fit on a line of the sheet from x 0.
    size_t Colonne() {
        const int carattere = f_.Superficie().LarghezzaCarattere(f_.punti);
        return carattere > 0 ? size_t(std::max(0, f_.Superficie().LarghezzaFoglio() / carattere)) : 0;
    }

    void Righe(const GrigliaStampa& g, const std::vector<int>& larghezze) {
        f_.punti = kPuntiTabella;
        for (const RigaGriglia& r : g)
            for (const std::string& riga : RigheTabella(r, larghezze, Colonne())) f_.Riga(riga);
        f_.Riga();
        Passo();
    }

    void Allarme(int a, int l) {
        const ImmagineStampa i = Entro(e_.allarme(a));
        if (d_.grafico) {
            // On a sheet that holds nothing yet the picture fit only moves y up, the printer begins no
            // sheet for it: made first, it leaves the sheet's number with the picture, not alone on a
            // sheet of its own before it.
            if (f_.Vuoto()) Adatta(i.altezza, 500);
            NumeroFoglioAllarme();
        }
        Adatta(i.altezza, d_.grafico ? 500 : 0);
        f_.y += 100;
        std::string nome;
        if (d_.grafico) {
            const auto& pa = p_.Lingue[1].PagineAllarmi;
            if (size_t(a) < pa.size()) nome = U(pa[size_t(a)].Nome);
        } else {
            const auto& at = p_.Lingue[1].AllarmiTesto;
            if (size_t(a) < at.size()) nome = U(at[size_t(a)].NomeVar);
        }
        Titolo(nome + "  " + NomeLingua(l));
        const ImmagineStampa intera = Sotto(i);
        f_.Immagine(intera);
        f_.y += intera.altezza + 100;
        f_.Riga();
        if (f_.y > f_.altezza) f_.NuovoFoglio();
    }

    // A sheet started among the graphic alarms gets its number at the top right. The number shown is
    // the sheet's own (the first sheet being "Pag. 0"), so sheets started without number before it
    // do not leave the count behind.
    void NumeroFoglioAllarme() {
        const int corrente = f_.Foglio();
        if (numeroFoglio_ == corrente) return;
        const int y = f_.y;
        f_.y = 800;
        const std::string riga = "Pag. " + std::to_string(corrente - 1) + "     " + d_.dataOra;
        // 2000 twips from the right edge, unless the line is longer: then it ends at the edge, so that
        // its date and time are never cut by the sheet.
        const int larghezza = f_.Superficie().LarghezzaFoglio();
        const int lunga = int(Caratteri(riga)) * f_.Superficie().LarghezzaCarattere(kPuntiBase);
        f_.x = std::max(0, std::min(larghezza - 2000, larghezza - lunga));
        f_.Riga(riga);
        numeroFoglio_ = corrente;
        f_.y = y;
    }

    void Tabella(int titolo, const GrigliaStampa& g) {
        f_.punti = kPuntiTitolo;
        f_.Riga(kStelle + "   " + Testo(titolo));
        f_.punti = kPuntiBase;
        if (g.size() <= 1) return;
        for (const RigaGriglia& r : g) {
            for (const std::string& riga : RigheConTab(r, Colonne())) f_.Riga(riga);
            Passo();
        }
        f_.Riga();
    }

    FoglioStampa f_;
    const DatiStampa& d_;
    const EditoriStampa& e_;
    const progetto::ModelloProgetto& p_;
    const SelezioneStampa& sel_;
    AvanzamentoStampa* a_;
    int numeroFoglio_ = 0;
    int immagini_ = 0;
};

}  // namespace

namespace {

// The bytes of the first `n` characters of a UTF-8 text.
size_t Byte(const std::string& t, size_t n) {
    size_t i = 0;
    for (size_t visti = 0; i < t.size(); ++i) {
        if ((static_cast<unsigned char>(t[i]) & 0xC0) == 0x80) continue;
        if (visti++ == n) break;
    }
    return i;
}

}  // namespace

void FoglioStampa::Riga(const std::string& testo) {
    const int h = s_.AltezzaRiga(punti);
    // A line wider than the sheet goes on at the same x on the next lines, cut between characters:
    // past the right edge it would not be on paper. Trailing blanks (a table's padding) print
    // nothing and never make a line of their own.
    const int carattere = s_.LarghezzaCarattere(punti);
    const size_t colonne = carattere > 0 && s_.LarghezzaFoglio() > x ? size_t((s_.LarghezzaFoglio() - x) / carattere) : 0;
    const size_t fine = testo.find_last_not_of(' ') + 1;
    const bool intera = colonne == 0 || Caratteri(std::string_view(testo).substr(0, fine)) <= colonne;
    const int x0 = x;
    size_t da = 0;
    do {
        const size_t a = intera ? testo.size() : da + Byte(testo.substr(da, fine - da), std::max<size_t>(1, colonne));
        // An empty line only moves down: a sheet begun for it alone would be blank at the job's end.
        if (y + h > altezza && fine > da) {
            const int p = punti;
            NuovoFoglio();
            punti = p;
        }
        if (a > da) {
            // Blanks alone (an empty table cell's padding) put nothing on the sheet.
            if (fine > da) {
                Inizia();
                scritto_ = true;
            }
            s_.Testo(x0, y, punti, testo.substr(da, a - da));
        }
        y += h;
        da = a;
    } while (da < (intera ? testo.size() : fine));
    x = 0;
}

void FoglioStampa::Immagine(const ImmagineStampa& i) {
    Inizia();
    scritto_ = true;
    s_.Immagine(x, y, i);
}

void FoglioStampa::Inizia() {
    if (!nuovo_) return;
    nuovo_ = false;
    s_.NuovoFoglio();
}

void FoglioStampa::NuovoFoglio() {
    if (scritto_) nuovo_ = true;
    scritto_ = false;
    x = 0;
    punti = kPuntiBase;
    y = 200;
}

std::string& NotaStampaFatta() {
    static std::string nota;
    return nota;
}

std::string NotaStampa(const std::string& filePdf, const std::string& reteNonTradotta) {
    std::string n;
    if (!filePdf.empty()) n += "\n" + Testo(8724) + " " + filePdf;
    if (!reteNonTradotta.empty()) n += "\n" + Testo(8725) + " " + reteNonTradotta;
    return n;
}

const std::vector<int>& LarghezzeVariabili() {
    static const std::vector<int> l = {5, 14, 14, 14, 5, 5, 14, 14, 5, 5, 14, 14, 14};
    return l;
}

const std::vector<int>& LarghezzeMacro() {
    static const std::vector<int> l = {10, 10, 14, 10, 10, 10, 10, 14, 10, 10, 10, 10};
    return l;
}

EsitoStampa StampaProgetto(SuperficieStampa& superficie, const DatiStampa& dati, const EditoriStampa& editori,
                           std::string& errore, AvanzamentoStampa* avanzamento) {
    errore.clear();
    bool preparata = false;
    bool ok = false, interrotta = false;
    try {
        if (editori.prepara) editori.prepara();
        preparata = true;
        Stampa(superficie, dati, editori, avanzamento).Esegui();
        ok = true;
    } catch (const StampaInterrotta&) {
        interrotta = true;
    } catch (const ErroreStampa& e) {
        errore = e.what();
    } catch (const std::exception&) {
        // Not one of the printout's own failures: its text would be the library's, in English.
        errore = comune::DescrizioneErroreStampa(comune::kMsgGuastoInterno);
    }
    if (!ok) {
        try {
            superficie.Annulla();
        } catch (const std::exception&) {
        }
    }
    // The editors come back whether the job ended or failed.
    if (editori.ripristina && (preparata || !ok)) {
        try {
            editori.ripristina();
        } catch (const std::exception& e) {
            if (ok || interrotta)
                errore = dynamic_cast<const ErroreStampa*>(&e) ? std::string(e.what())
                                                               : comune::DescrizioneErroreStampa(comune::kMsgGuastoInterno);
            ok = false;
        }
    }
    if (ok) return EsitoStampa::Fatta;
    return interrotta && errore.empty() ? EsitoStampa::Annullata : EsitoStampa::Fallita;
}

}  // namespace parvela::stampa
