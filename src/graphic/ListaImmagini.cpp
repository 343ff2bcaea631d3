#include "graphic/ListaImmagini.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "common/Testo.h"
#include "project/VociStringa.h"

namespace parvela::grafico {
namespace {

int InteroVicino(const std::string& s) { return static_cast<int>(std::lround(comune::Val(s))); }

progetto::Pixel Bianca(int w, int h) {
    progetto::Pixel p;
    p.larghezza = std::max(0, w);
    p.altezza = std::max(0, h);
    p.rgb.assign(size_t(p.larghezza) * size_t(p.altezza), 0xFFFFFF);
    return p;
}

// The registry's picture an element names, null when it names none or one without pixels: such a
// picture shows nothing and has no size to give the others, which would all be captured empty.
const std::string* FiguraDi(const progetto::ModelloProgetto& p, const std::string& numero) {
    const int n = InteroVicino(numero);
    if (numero.empty() || n < 1 || n > progetto::Ub(p.RegistroImmagini)) return nullptr;
    const std::string& s = p.RegistroImmagini[size_t(n)];
    return progetto::LarghezzaStringa(s) > 0 && progetto::AltezzaStringa(s) > 0 ? &s : nullptr;
}

ImmagineLista DaRegistro(const progetto::ModelloProgetto& p, const std::string& numero, bool colori) {
    const std::string* s = FiguraDi(p, numero);
    if (!s) return {{}, {}, true, numero};
    return {grafico::PixelDaStringa(*s, colori), {}};
}

}  // namespace

std::string DescrizioneVariabile(const VariabileImmagini& v) {
    if (v.operando) return v.com + " (" + v.area + " " + v.indirizzo + ")";
    return v.com + "(" + v.indPlc + ") " + v.area + v.indirizzo;
}

std::string CodaNomeVar(const std::string& nomeVar) { return progetto::NumeroNomeVoce(nomeVar); }

bool StessaChiave(const std::string& nomeVar, const std::string& com, const std::string& indPlc, const VariabileImmagini& v) {
    // The page's rule, which the page editor draws and the compiler writes by: the list edited here is
    // the one the variable shows.
    progetto::Variabile pagina;
    pagina.idVariabile = v.indirizzo;
    pagina.valCom = v.com;
    pagina.indPlc = static_cast<int16_t>(InteroVicino(v.indPlc));
    return progetto::VoceImmaginiDellaVariabile(nomeVar, com, indPlc, pagina);
}

int TrovaRecordImmagini(const progetto::ModelloProgetto& p, const VariabileImmagini& v) {
    if (progetto::Ub(p.Lingue) < 1) return -1;
    const progetto::Lingua& l = p.Lingue[1];
    if (v.tipo == "OBJ") {
        for (int i = 1; i <= progetto::Ub(l.ObjStringhe); ++i) {
            const auto& r = l.ObjStringhe[size_t(i)];
            if (StessaChiave(r.NomeVar, r.Com, r.IndPlc, v)) return i;
        }
    } else if (v.tipo == "BIT_OBJ") {
        for (int i = 1; i <= progetto::Ub(l.ObjBitStringhe); ++i) {
            const auto& r = l.ObjBitStringhe[size_t(i)];
            if (StessaChiave(r.NomeVar, r.Com, r.IndPlc, v)) return i;
        }
    }
    return -1;
}

SceltaDimensioni OffriDimensioni(const DisplayLista& d, const progetto::FunzioneGrafica& o) {
    SceltaDimensioni r;
    const int cw = std::max(1, d.larghezza / std::max(1, d.nCols)), ch = std::max(1, d.altezza / std::max(1, d.nRows));
    const int maxW = d.larghezza - 1 - InteroVicino(o.X), maxH = d.altezza - 1 - InteroVicino(o.Y);
    auto riempi = [&](std::vector<int>& v, int& scelto, int cella, int massimo, int attuale) {
        const int passo = d.colori ? 1 : cella;
        bool preso = false;
        for (int x = cella; x <= massimo; x += passo) {
            v.push_back(x);
            if (!preso && x >= attuale) scelto = x, preso = true;
        }
        // An object with less than a cell of room still needs a size to draw and capture with.
        if (v.empty()) v.push_back(cella);
        if (!preso) scelto = v.front();
    };
    riempi(r.larghezze, r.larghezza, cw, maxW, InteroVicino(o.Attr));
    riempi(r.altezze, r.altezza, ch, maxH, InteroVicino(o.Attr2));
    return r;
}

int VoceVicina(const std::vector<int>& voci, int valore) {
    if (voci.empty()) return 0;
    int migliore = voci.front(), distanza = 9999;
    for (int v : voci)
        if (std::abs(v - valore) < distanza) distanza = std::abs(v - valore), migliore = v;
    return migliore;
}

EditorListaImmagini::EditorListaImmagini(VariabileImmagini v, DisplayLista d, const progetto::FunzioneGrafica& oggetto)
    : v_(std::move(v)), d_(d), offerte_(OffriDimensioni(d, oggetto)) {
    larghezza_ = offerte_.larghezza;
    altezza_ = offerte_.altezza;
}

void EditorListaImmagini::Carica(const progetto::ModelloProgetto& p) {
    strisce_[0] = {};
    strisce_[1] = {};
    record_ = TrovaRecordImmagini(p, v_);
    if (record_ < 0) return;
    const progetto::Lingua& l = p.Lingue[1];
    // The boxes end showing the size of the last picture loaded.
    auto misura = [&](const std::string& numero) {
        if (const std::string* s = FiguraDi(p, numero)) {
            larghezza_ = progetto::LarghezzaStringa(*s);
            altezza_ = progetto::AltezzaStringa(*s);
        }
    };
    if (!BitObj()) {
        const auto& r = l.ObjStringhe[size_t(record_)];
        for (int i = 1; i <= progetto::Ub(r.Stringhe); ++i) {
            strisce_[0].immagini.push_back(DaRegistro(p, r.Stringhe[size_t(i)], d_.colori));
            misura(r.Stringhe[size_t(i)]);
        }
    } else {
        const auto& r = l.ObjBitStringhe[size_t(record_)];
        // Element i is the pair of bit i - 1: each picture is loaded at its own place, both strips up
        // to the last place either holds, so that no picture moves to another bit or drops out.
        const int posizioni = std::clamp(v_.massimo - v_.minimo + 1, 0, MassimoImmaginiBit);
        int ultima = 0;
        for (int i = 1; i <= posizioni; ++i)
            if (!r.Vero[size_t(i)].empty() || !r.Falso[size_t(i)].empty()) ultima = i;
        for (int i = 1; i <= ultima; ++i) {
            strisce_[0].immagini.push_back(DaRegistro(p, r.Vero[size_t(i)], d_.colori));
            misura(r.Vero[size_t(i)]);
        }
        for (int i = 1; i <= ultima; ++i) {
            strisce_[1].immagini.push_back(DaRegistro(p, r.Falso[size_t(i)], d_.colori));
            misura(r.Falso[size_t(i)]);
        }
    }
    for (Striscia& s : strisce_) s.corrente = s.Conta() > 0 ? 1 : 0;
}

void EditorListaImmagini::ImpostaCorrente(int s, int posizione) {
    Striscia& st = strisce_[s == 1 ? 1 : 0];
    if (st.Conta() == 0) return;
    st.corrente = std::clamp(posizione, 1, st.Conta());
}

void EditorListaImmagini::ImpostaDimensioni(int w, int h) {
    // A new size stops at the room to the display's edge, the last size offered; the size a stored
    // list came with is kept, whatever the room.
    auto imposta = [](int& attuale, int v, const std::vector<int>& offerte) {
        if (v <= 0 || v == attuale) return;
        attuale = offerte.empty() ? v : std::min(v, offerte.back());
    };
    imposta(larghezza_, w, offerte_.larghezze);
    imposta(altezza_, h, offerte_.altezze);
}

bool EditorListaImmagini::LimiteRaggiunto() const {
    if (!BitObj()) return strisce_[0].Conta() >= MassimoImmaginiObj;
    return strisce_[attiva_].Conta() >= MassimoImmaginiBit;
}

bool EditorListaImmagini::Inserisci(ImmagineLista immagine, bool aggiungi) {
    if (LimiteRaggiunto()) return false;
    Striscia& s = strisce_[attiva_];
    const bool primo = s.Conta() == 0;
    const int posizione = aggiungi ? s.Conta() + 1 : std::max(1, s.corrente);
    const int w = immagine.pixel.larghezza, h = immagine.pixel.altezza;
    s.immagini.insert(s.immagini.begin() + (posizione - 1), std::move(immagine));
    // The first picture of an empty list chooses the sizes nearest to its own.
    if (s.Conta() == 1) {
        larghezza_ = VoceVicina(offerte_.larghezze, w);
        altezza_ = VoceVicina(offerte_.altezze, h);
    }
    s.corrente = aggiungi ? s.Conta() : primo ? 1 : s.corrente + 1;
    return true;
}

void EditorListaImmagini::Rimuovi() {
    Striscia& s = strisce_[attiva_];
    if (s.Conta() == 0) return;
    const int posizione = std::max(1, s.corrente);
    s.immagini.erase(s.immagini.begin() + (posizione - 1));
    s.corrente = std::min(posizione, s.Conta());
}

const ImmagineLista* EditorListaImmagini::DaEstrarre() const {
    const Striscia& s = strisce_[attiva_];
    if (s.Conta() == 0) return nullptr;
    const ImmagineLista& i = s.immagini[size_t(std::max(1, s.corrente) - 1)];
    return i.assente ? nullptr : &i;
}

std::vector<std::string> EditorListaImmagini::Cattura(const Striscia& s, progetto::ModelloProgetto& p) const {
    std::vector<std::string> numeri{std::string()};
    for (const ImmagineLista& i : s.immagini)
        numeri.push_back(i.assente ? i.riferimento
                                   : std::to_string(progetto::TrovaIdImmagine(
                                         p.RegistroImmagini, progetto::CreaStringaImmagine(grafico::Stira(i.pixel, larghezza_, altezza_), d_.colori))));
    return numeri;
}

std::optional<Pareggio> EditorListaImmagini::Applica(progetto::ModelloProgetto& p, progetto::FunzioneGrafica* oggetto) {
    std::optional<Pareggio> pareggio;
    if (progetto::Ub(p.Lingue) < 1) return pareggio;
    // A record written by another editor since loading is found again rather than duplicated.
    if (record_ < 0) record_ = TrovaRecordImmagini(p, v_);
    progetto::Lingua& l = p.Lingue[1];
    const std::string nome = v_.area + v_.indirizzo;
    if (BitObj()) {
        Striscia& su = strisce_[0];
        Striscia& giu = strisce_[1];
        if (su.Conta() != giu.Conta()) {
            Striscia& corta = su.Conta() > giu.Conta() ? giu : su;
            const int differenza = std::abs(su.Conta() - giu.Conta());
            pareggio = Pareggio{differenza, &corta == &giu ? 0 : 1};
            for (int i = 0; i < differenza; ++i) corta.immagini.push_back({Bianca(larghezza_, altezza_), {}});
            if (corta.corrente == 0) corta.corrente = 1;
        }
        numeri_[0] = Cattura(su, p);
        numeri_[1] = Cattura(giu, p);
        auto& lista = l.ObjBitStringhe;
        if (record_ < 0) {
            lista.emplace_back();
            record_ = progetto::Ub(lista);
            // A list found keeps its key, as an OBJ list does: one of PLC "0" serves the variables of
            // every PLC, and another key would take it from them.
            lista[size_t(record_)].Com = v_.com;
            lista[size_t(record_)].IndPlc = v_.indPlc;
            lista[size_t(record_)].NomeVar = nome;
        }
        auto& r = lista[size_t(record_)];
        for (int i = 1; i <= 16; ++i) {
            const bool c = i < static_cast<int>(numeri_[0].size());
            r.Vero[size_t(i)] = c ? numeri_[0][size_t(i)] : std::string();
            r.Falso[size_t(i)] = c ? numeri_[1][size_t(i)] : std::string();
        }
    } else {
        numeri_[0] = Cattura(strisce_[0], p);
        numeri_[1] = {std::string()};
        if (record_ < 0) {
            l.ObjStringhe.emplace_back();
            record_ = progetto::Ub(l.ObjStringhe);
            auto& r = l.ObjStringhe[size_t(record_)];
            r.Com = v_.com;
            r.IndPlc = v_.indPlc;
            r.NomeVar = nome;
        }
        auto& r = l.ObjStringhe[size_t(record_)];
        const int n = static_cast<int>(numeri_[0].size()) - 1;
        progetto::Redim(r.Stringhe, n);
        for (int i = 1; i <= n; ++i) r.Stringhe[size_t(i)] = numeri_[0][size_t(i)];
        r.Inizio = 1;
        // The field shows one past the maximum, which the variable editor stores less one.
        massimo_ = std::to_string(progetto::MassimoImmagini(v_.minimo, n) + 1);
    }
    if (oggetto) {
        oggetto->Attr = std::to_string(larghezza_);
        oggetto->Attr2 = std::to_string(altezza_);
    }
    return pareggio;
}

}  // namespace parvela::grafico
