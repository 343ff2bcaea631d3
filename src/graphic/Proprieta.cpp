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
    const size_t p = voce.find('_');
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

EsitoApplica ApplicaDatiPosizione(const progetto::FunzioneGrafica& f, const CampiProprieta& campiIn, int k,
                                  const ContestoProprieta& c) {
    EsitoApplica e;
    e.oggetto = f;
    e.campi = campiIn;
    auto& campi = e.campi;
    float letto = 0;
    if (k < 0 || k > 3) return e;
    // Every field stored goes into the object as typed: one its field cannot carry (a value read from a
    // file, or past the word the compiler writes) is refused by name, never cut to fit.
    if (GruppoDi(f.Tipo) != GruppoProprieta::Altro) {
        std::string progetto::FunzioneGrafica::* const membri[] = {&progetto::FunzioneGrafica::X, &progetto::FunzioneGrafica::Y,
                                                                  &progetto::FunzioneGrafica::Attr, &progetto::FunzioneGrafica::Attr2};
        static const char* const nomi[] = {"X", "Y", "Attr", "Attr2"};
        for (size_t i = 0; i < 4; ++i) {
            if (i == 3 && f.Tipo == "CIRCLE") continue;  // its height is its width; Attr2 holds the sectors
            progetto::CampoAdattato campo{nomi[i], 0, 0xFFFF, nullptr};
            for (const progetto::CampoOggetto& c : progetto::CampiOggetto())
                if (c.membro == membri[i] && c.scritto(f.Tipo)) campo = c.campo;
            if (!progetto::ValoreOggetto(campo, campiIn[i])) {
                e.fuoriCampo = progetto::DescriviFuoriCampo(campo, campiIn[i]);
                return e;
            }
        }
    }
    if (!LeggiNumero(campi[size_t(k)], letto)) return e;
    e.applicato = true;

    const int z = std::max(1, c.zoom);
    int Lw, Lh;
    if (c.allarme) {
        Lw = c.areaRight / z;
        Lh = c.areaBottom / z;
    } else {
        Lw = (c.larghezzaDisplay * z + 1) / z;
        Lh = (c.altezzaDisplay * z + 1) / z;
    }
    const GruppoProprieta gruppo = GruppoDi(f.Tipo);
    const bool linea = gruppo == GruppoProprieta::Linea;
    float X = Numero(campi[0]), Y = Numero(campi[1]);
    if (!linea) {
        for (int i = 2; i <= 3; ++i)
            if (LeggiNumero(campi[size_t(i)], letto) && letto == 0) campi[size_t(i)] = "1";
    }
    float W = Numero(campi[2]), H = Numero(campi[3]);
    auto scrivi = [&](int i, float v) { campi[size_t(i)] = TestoNumero(v); };

    if (c.allarme) {
        const float L = float(c.areaLeft) / z, T = float(c.areaTop) / z, R = float(c.areaRight) / z,
                    B = float(c.areaBottom) / z;
        if (X < L || X > R) X = L;
        if (Y < T || Y > B) Y = T;
        if (!linea) {
            if (X + W > R) X = L;
            if (Y + H > B) Y = T;
        } else {
            if (W < L || W > R) W = L;
            if (H < T || H > B) H = T;
        }
        scrivi(0, X), scrivi(1, Y), scrivi(2, W), scrivi(3, H);
        campi[4] = campi[2];
        campi[5] = campi[3];
    }

    auto posizione = [&](int kk) {
        if (kk == 0) {
            if (X > Lw - W - 1) scrivi(0, X = float(Lw) - W - 1);
            if (X < 0) X = 0;
        } else if (kk == 1) {
            if (Y > Lh - H - 1) scrivi(1, Y = float(Lh) - H - 1);
            if (Y < 0) Y = 0;
        }
    };

    switch (gruppo) {
    case GruppoProprieta::Rettangoli: {
        const bool cerchio = f.Tipo == "CIRCLE";
        if (cerchio) scrivi(3, H = W);
        posizione(k);
        if (k == 2) {
            if (W < 1) W = 1;
            if (!cerchio) {
                if (W > Lw - X - 1) scrivi(2, W = float(Lw) - X - 1);
            } else {
                if (W > Lw - X - 1) H = W = float(Lw) - X - 1, scrivi(2, W), scrivi(3, H);
                if (W > Lh - Y - 1) H = W = float(Lh) - Y - 1, scrivi(2, W), scrivi(3, H);
            }
        } else if (k == 3) {
            if (H < 1) H = 1;
            if (H > Lh - Y - 1) scrivi(3, H = float(Lh) - Y - 1);
        }
        e.oggetto.X = TestoNumero(X);
        e.oggetto.Y = TestoNumero(Y);
        e.oggetto.Attr = TestoNumero(W);
        if (!cerchio) e.oggetto.Attr2 = TestoNumero(H);
        break;
    }
    case GruppoProprieta::Celle: {
        posizione(k);
        if (k == 2) {
            if (W < c.cellaLarghezza) W = float(c.cellaLarghezza);
            if (W > Lw - X - 1) scrivi(2, W = float(Lw) - X - 1);
        } else if (k == 3) {
            if (H < c.cellaAltezza) H = float(c.cellaAltezza);
            if (H > Lh - Y - 1) scrivi(3, H = float(Lh) - Y - 1);
        }
        if (!c.colori) {
            const long F = std::max(1, c.larghezzaDisplay / std::max(1, c.nCols));
            const long G = std::max(1, c.altezzaDisplay / std::max(1, c.nRows));
            auto n = [](float v) { return std::lrint(v); };  // halves to the even neighbour
            X = float(F * (n(X + 1) / F));
            Y = float(G * (n(Y + 1) / G));
            W = float(F * (n(W + 1) / F));
            H = float(G * (n(H + 1) / G));
            scrivi(0, X), scrivi(1, Y), scrivi(2, W), scrivi(3, H), scrivi(4, W), scrivi(5, H);
        }
        e.oggetto.X = TestoNumero(X);
        e.oggetto.Y = TestoNumero(Y);
        e.oggetto.Attr = TestoNumero(W);
        e.oggetto.Attr2 = TestoNumero(H);
        if (f.Tipo == "KEYS" && (k == 2 || k == 3)) {
            if (Numero(campi[2]) < c.cellaLarghezza) scrivi(2, float(c.cellaLarghezza));
            if (Numero(campi[3]) < c.cellaAltezza) scrivi(3, float(c.cellaAltezza));
            e.adattaTasto = true;
        }
        break;
    }
    case GruppoProprieta::Linea: {
        auto limita = [&](float& v, int i, int lim) {
            if (v < 0) v = 0;
            if (v > lim - 1) scrivi(i, v = float(lim - 1));
        };
        if (k == 0) limita(X, 0, Lw);
        else if (k == 1) limita(Y, 1, Lh);
        else if (k == 2) limita(W, 2, Lw);
        else limita(H, 3, Lh);
        e.oggetto.X = TestoNumero(X);
        e.oggetto.Y = TestoNumero(Y);
        e.oggetto.Attr = TestoNumero(W);
        e.oggetto.Attr2 = TestoNumero(H);
        break;
    }
    case GruppoProprieta::Altro:
        e.applicato = false;
        break;
    }
    return e;
}

}  // namespace parvela::grafico
