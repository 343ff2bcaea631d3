#include "graphic/Proprieta.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "common/Testo.h"
#include "graphic/Griglia.h"
#include "project/CampiAdattati.h"

namespace parvela::grafico {
namespace {

// The field's text as a number: an optional sign, digits and one decimal point, blanks around.
bool LeggiNumero(const std::string& testo, float& v) {
    size_t a = testo.find_first_not_of(' '), b = testo.find_last_not_of(' ');
    if (a == std::string::npos) return false;
    std::string_view s(testo.data() + a, b - a + 1);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::fixed);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

float Numero(const std::string& testo) {
    float v = 0;
    return LeggiNumero(testo, v) ? v : 0.0f;
}

int StrumentoDaModo(const std::string& modo, int pieno, int vuoto) {
    if (modo == "DRAW" || modo == "DEL") return pieno;
    if (modo == "DRAW_FILL" || modo == "DEL_FILL") return vuoto;
    return 0;
}

int ReverseDaModo(const std::string& modo) {
    if (modo == "DEL" || modo == "DEL_FILL") return 1;
    if (modo == "DRAW" || modo == "DRAW_FILL") return 0;
    return 2;
}

int StrumentoVariabile(const std::string& tipo) {
    if (tipo == "H_ISTO") return 17;
    if (tipo == "V_ISTO") return 18;
    if (tipo == "GRAPH" || tipo == "GRAPH_GAUSS" || tipo == "GRAPH_XY") return 19;
    if (tipo == "TACHI") return 22;
    if (tipo == "SLIDE") return 23;
    if (tipo == "TACHI_2") return 24;
    return 15;
}

}  // namespace

std::string TestoNumero(double v) {
    if (v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<float>(v));
    return std::string(buf, r.ptr);
}

GruppoProprieta GruppoDi(const std::string& tipo) {
    if (tipo == "RECTA" || tipo == "ROUNDRECTA" || tipo == "CIRCLE" || tipo == "WINKEY") return GruppoProprieta::Rettangoli;
    if (tipo == "TEXT" || tipo == "IMAGE" || tipo == "VAR" || tipo == "KEYS" || tipo == "MENU" || tipo == "WINKEYGRID" ||
        tipo == "TACHI" || tipo == "TACHI_2")
        return GruppoProprieta::Celle;
    if (tipo == "LINE") return GruppoProprieta::Linea;
    return GruppoProprieta::Altro;
}

RigaProprieta RigaPerOggetto(const progetto::FunzioneGrafica& f, const std::string& tipoVariabile) {
    RigaProprieta r;
    const std::string& t = f.Tipo;
    r.campi = {f.X, f.Y, f.Attr, f.Attr2};
    r.didascalie = {278, 279, 280, 281};
    r.conosciuto = true;
    if (t == "LINE") {
        r.didascalie = {0, 0, 0, 0};
        r.fisse = {"X1", "Y1", "X2", "Y2"};
        r.strumento = 6;
        r.reverse = ReverseDaModo(f.Modo);
        r.colori = 1;
    } else if (t == "RECTA" || t == "ROUNDRECTA") {
        r.strumento = t == "RECTA" ? StrumentoDaModo(f.Modo, 8, 9) : StrumentoDaModo(f.Modo, 12, 13);
        r.reverse = ReverseDaModo(f.Modo);
        r.colori = 1;
    } else if (t == "CIRCLE") {
        r.campi[3] = f.Attr;
        r.didascalie[2] = 282;
        r.campo3Nascosto = true;
        r.strumento = StrumentoDaModo(f.Modo, 10, 11);
        r.reverse = ReverseDaModo(f.Modo);
        r.colori = 1;
        r.spicchi = true;
    } else if (t == "TEXT") {
        r.dimensioneBloccata = true;
        r.strumento = 5;
        r.reverse = ReverseDaModo(f.Modo);
    } else if (t == "MENU") {
        r.dimensioneBloccata = true;
        r.strumento = 21;
    } else if (t == "VAR") {
        r.dimensioneBloccata = true;
        r.strumento = StrumentoVariabile(tipoVariabile);
    } else if (t == "IMAGE") {
        r.dimensioneBloccata = true;
        r.strumento = 16;
        r.colori = 0;
    } else if (t == "KEYS") {
        r.strumento = 20;
        r.operando = true;
    } else if (t == "WINKEY") {
        r.strumento = 14;
        r.reverse = ReverseDaModo(f.Modo);
    } else if (t == "TACHI" || t == "TACHI_2") {
        // Gauge kind words of older files: their place and size apply like a key's, so the fields show
        // their own values (left as they were, a typed field would store the last object's into them).
        r.strumento = t == "TACHI" ? 22 : 24;
    } else if (t == "WINKEYGRID") {
        r.dimensioneBloccata = true;
        r.strumento = 14;
        r.reverse = ReverseDaModo(f.Modo);
        r.colori = 1;
    } else {
        r = RigaProprieta{};
        r.colori = 2;
    }
    return r;
}

std::string TipoVariabilePagina(const progetto::Pagina& pagina, const progetto::FunzioneGrafica& f) {
    const long n = std::lround(comune::Val(f.Map));
    if (n < 1 || n > progetto::Ub(pagina.Celle)) return {};
    return pagina.Celle[size_t(n)].Var->tipoVar;
}

std::string VoceLista(const progetto::FunzioneGrafica& f, int indice) { return f.Tipo + "_" + std::to_string(indice); }

int IndiceDaVoce(const std::string& voce) {
    // The number is the entry's last part: a kind word can hold an underscore itself (TACHI_2_5 is
    // object 5, not 2).
    const size_t p = voce.rfind('_');
    if (p == std::string::npos) return -1;
    return static_cast<int>(std::lround(comune::Val(voce.substr(p + 1))));
}

std::string NomeOperandoTasto(const std::vector<std::string>& voci, int selezionata, const std::string& prefissoTasti) {
    int n = 0;
    for (int i = 0; i <= selezionata && i < static_cast<int>(voci.size()); ++i)
        if (voci[size_t(i)].find("KEYS") != std::string::npos) ++n;
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", n % 100);
    return prefissoTasti + buf;
}

int LinguaColore(const std::string& tipo, int linguaCorrente) { return tipo == "TEXT" ? linguaCorrente : 1; }

std::string ModoInvertito(const std::string& modo) {
    if (modo == "DRAW") return "DEL";
    if (modo == "DEL") return "DRAW";
    if (modo == "DRAW_FILL") return "DEL_FILL";
    if (modo == "DEL_FILL") return "DRAW_FILL";
    return modo;
}

int SpicchioDaPunto(int x, int y) {
    // The octant routine gives 8 for any press outside the circle; such a press is not meant
    // for the eighth sector, so it toggles nothing.
    const int dx = std::abs(20 - x), dy = std::abs(20 - y);
    if (static_cast<int>(std::sqrt(double(dx * dx + dy * dy))) >= 20) return 0;
    return TrovaOttante(static_cast<int16_t>(x), static_cast<int16_t>(y));
}

std::string CommutaSpicchio(const std::string& maschera, int spicchio) {
    const long m = std::lround(comune::Val(maschera));
    if (spicchio < 1 || spicchio > 8) return maschera;
    return std::to_string(m ^ (1L << (spicchio - 1)));
}

namespace {

// Every field stored goes into the object as typed: one its field cannot carry (a value read from a
// file, or past the word the compiler writes) is refused by name, never cut to fit. Empty when all fit.
std::string CampoFuoriLimiti(const progetto::FunzioneGrafica& f, const CampiProprieta& campi) {
    if (GruppoDi(f.Tipo) == GruppoProprieta::Altro) return {};
    comune::StringaCompatta progetto::FunzioneGrafica::* const membri[] = {&progetto::FunzioneGrafica::X, &progetto::FunzioneGrafica::Y,
                                                              &progetto::FunzioneGrafica::Attr, &progetto::FunzioneGrafica::Attr2};
    static const char* const nomi[] = {"X", "Y", "Attr", "Attr2"};
    for (size_t i = 0; i < 4; ++i) {
        if (i == 3 && f.Tipo == "CIRCLE") continue;  // its height is its width; Attr2 holds the sectors
        progetto::CampoAdattato campo{nomi[i], 0, 0xFFFF, nullptr};
        for (const progetto::CampoOggetto& c : progetto::CampiOggetto())
            if (c.membro == membri[i] && c.scritto(f.Tipo)) campo = c.campo;
        if (!progetto::ValoreOggetto(campo, campi[i])) return progetto::DescriviFuoriCampo(campo, campi[i]);
    }
    return {};
}

// The object's box as the fields give it, the fields it rewrites, and the canvas it must stay inside.
struct Riquadro {
    CampiProprieta& campi;
    int Lw = 0, Lh = 0;
    float X = 0, Y = 0, W = 0, H = 0;

    void Scrivi(int i, float v) { campi[size_t(i)] = TestoNumero(v); }
    void ScriviTutti() { Scrivi(0, X), Scrivi(1, Y), Scrivi(2, W), Scrivi(3, H); }
    // A moved box stays on the canvas.
    void Posizione(int k) {
        if (k == 0) {
            if (X > Lw - W - 1) Scrivi(0, X = float(Lw) - W - 1);
            if (X < 0) X = 0;
        } else if (k == 1) {
            if (Y > Lh - H - 1) Scrivi(1, Y = float(Lh) - H - 1);
            if (Y < 0) Y = 0;
        }
    }
    // A size lowered to the room left by its place: never below its least, when the place (from a
    // file) lies beyond the display and leaves no room.
    void Minimo(int i, float& v, float minimo) {
        if (v < minimo) Scrivi(i, v = minimo);
    }
    void InOggetto(progetto::FunzioneGrafica& o, bool conAltezza) const {
        o.X = TestoNumero(X);
        o.Y = TestoNumero(Y);
        o.Attr = TestoNumero(W);
        if (conAltezza) o.Attr2 = TestoNumero(H);
    }
};

// The box read from the fields (a zero size is one, but a line's end may be zero), on the canvas of the
// display or of the alarm window.
Riquadro LeggiRiquadro(CampiProprieta& campi, const ContestoProprieta& c, bool linea) {
    Riquadro r{campi};
    const int z = std::max(1, c.zoom);
    if (c.allarme) {
        r.Lw = c.areaRight / z;
        r.Lh = c.areaBottom / z;
    } else {
        r.Lw = (c.larghezzaDisplay * z + 1) / z;
        r.Lh = (c.altezzaDisplay * z + 1) / z;
    }
    r.X = Numero(campi[0]), r.Y = Numero(campi[1]);
    float letto = 0;
    if (!linea) {
        for (int i = 2; i <= 3; ++i)
            if (LeggiNumero(campi[size_t(i)], letto) && letto == 0) campi[size_t(i)] = "1";
    }
    r.W = Numero(campi[2]), r.H = Numero(campi[3]);
    return r;
}

// In the alarm editor the box is first brought inside the alarm window.
void DentroAllarme(Riquadro& r, const ContestoProprieta& c, bool linea) {
    const int z = std::max(1, c.zoom);
    const float L = float(c.areaLeft) / z, T = float(c.areaTop) / z, R = float(c.areaRight) / z,
                B = float(c.areaBottom) / z;
    if (r.X < L || r.X > R) r.X = L;
    if (r.Y < T || r.Y > B) r.Y = T;
    if (!linea) {
        if (r.X + r.W > R) r.X = L;
        if (r.Y + r.H > B) r.Y = T;
    } else {
        if (r.W < L || r.W > R) r.W = L;
        if (r.H < T || r.H > B) r.H = T;
    }
    r.ScriviTutti();
    r.campi[4] = r.campi[2];
    r.campi[5] = r.campi[3];
}

// Rectangles and circles: at least one pixel, inside the canvas; a circle's height is its width.
void ApplicaRettangolo(Riquadro& r, int k, const std::string& tipo, progetto::FunzioneGrafica& o) {
    const bool cerchio = tipo == "CIRCLE";
    if (cerchio) r.Scrivi(3, r.H = r.W);
    r.Posizione(k);
    if (k == 2) {
        if (r.W < 1) r.W = 1;
        if (!cerchio) {
            if (r.W > r.Lw - r.X - 1) r.Scrivi(2, r.W = float(r.Lw) - r.X - 1);
        } else {
            if (r.W > r.Lw - r.X - 1) r.H = r.W = float(r.Lw) - r.X - 1, r.Scrivi(2, r.W), r.Scrivi(3, r.H);
            if (r.W > r.Lh - r.Y - 1) r.H = r.W = float(r.Lh) - r.Y - 1, r.Scrivi(2, r.W), r.Scrivi(3, r.H);
            if (r.W < 1) r.H = r.W = 1, r.Scrivi(2, r.W), r.Scrivi(3, r.H);
        }
        r.Minimo(2, r.W, 1);
    } else if (k == 3) {
        if (r.H < 1) r.H = 1;
        if (r.H > r.Lh - r.Y - 1) r.Scrivi(3, r.H = float(r.Lh) - r.Y - 1);
        r.Minimo(3, r.H, 1);
    }
    r.InOggetto(o, !cerchio);
}

// Objects laid on the character cells: at least one cell, inside the canvas, and on a display without
// colours snapped to the cell grid. A touch key's changed size fits its face again.
void ApplicaCella(Riquadro& r, int k, const ContestoProprieta& c, const std::string& tipo, EsitoApplica& e) {
    r.Posizione(k);
    if (k == 2) {
        if (r.W < c.cellaLarghezza) r.W = float(c.cellaLarghezza);
        if (r.W > r.Lw - r.X - 1) r.Scrivi(2, r.W = float(r.Lw) - r.X - 1);
        r.Minimo(2, r.W, float(c.cellaLarghezza));
    } else if (k == 3) {
        if (r.H < c.cellaAltezza) r.H = float(c.cellaAltezza);
        if (r.H > r.Lh - r.Y - 1) r.Scrivi(3, r.H = float(r.Lh) - r.Y - 1);
        r.Minimo(3, r.H, float(c.cellaAltezza));
    }
    if (!c.colori) {
        const long F = std::max(1, c.larghezzaDisplay / std::max(1, c.nCols));
        const long G = std::max(1, c.altezzaDisplay / std::max(1, c.nRows));
        auto n = [](float v) { return std::lrint(v); };  // halves to the even neighbour
        r.X = float(F * (n(r.X + 1) / F));
        r.Y = float(G * (n(r.Y + 1) / G));
        r.W = float(F * (n(r.W + 1) / F));
        r.H = float(G * (n(r.H + 1) / G));
        r.ScriviTutti(), r.Scrivi(4, r.W), r.Scrivi(5, r.H);
    }
    r.InOggetto(e.oggetto, true);
    if (tipo == "KEYS" && (k == 2 || k == 3)) {
        if (Numero(r.campi[2]) < c.cellaLarghezza) r.Scrivi(2, float(c.cellaLarghezza));
        if (Numero(r.campi[3]) < c.cellaAltezza) r.Scrivi(3, float(c.cellaAltezza));
        e.adattaTasto = true;
    }
}

// A line's ends each stay on the canvas.
void ApplicaLinea(Riquadro& r, int k, progetto::FunzioneGrafica& o) {
    auto limita = [&](float& v, int i, int lim) {
        if (v < 0) v = 0;
        if (v > lim - 1) r.Scrivi(i, v = float(lim - 1));
    };
    if (k == 0) limita(r.X, 0, r.Lw);
    else if (k == 1) limita(r.Y, 1, r.Lh);
    else if (k == 2) limita(r.W, 2, r.Lw);
    else limita(r.H, 3, r.Lh);
    r.InOggetto(o, true);
}

}  // namespace

EsitoApplica ApplicaDatiPosizione(const progetto::FunzioneGrafica& f, const CampiProprieta& campiIn, int k,
                                  const ContestoProprieta& c) {
    EsitoApplica e;
    e.oggetto = f;
    e.campi = campiIn;
    if (k < 0 || k > 3) return e;
    e.fuoriCampo = CampoFuoriLimiti(f, campiIn);
    if (!e.fuoriCampo.empty()) return e;
    float letto = 0;
    if (!LeggiNumero(e.campi[size_t(k)], letto)) return e;
    e.applicato = true;

    const GruppoProprieta gruppo = GruppoDi(f.Tipo);
    const bool linea = gruppo == GruppoProprieta::Linea;
    Riquadro r = LeggiRiquadro(e.campi, c, linea);
    if (c.allarme) DentroAllarme(r, c, linea);
    switch (gruppo) {
    case GruppoProprieta::Rettangoli: ApplicaRettangolo(r, k, f.Tipo, e.oggetto); break;
    case GruppoProprieta::Celle: ApplicaCella(r, k, c, f.Tipo, e); break;
    case GruppoProprieta::Linea: ApplicaLinea(r, k, e.oggetto); break;
    case GruppoProprieta::Altro: e.applicato = false; break;
    }
    return e;
}

}  // namespace parvela::grafico
