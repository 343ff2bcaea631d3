#include "graphic/draw/DisegnoFaccia.h"

#include <algorithm>

#include "common/Testo.h"
#include "project/Tavolozza.h"
#include "graphic/FacciaTasto.h"
#include "graphic/draw/DisegnoPagina.h"
#include "graphic/draw/Grafico.h"
#include "graphic/draw/TestoTerminale.h"

namespace parvela::grafico {

namespace {
constexpr ColoreRGB kSfondoMono = 0xFFFFC0;
ColoreRGB ColoreFaccia(const std::string& s) { return static_cast<ColoreRGB>(NumeroColore(s) & 0xFFFFFF); }
}  // namespace

void DisegnaFaccia(Pittore& p, std::vector<FunzioneGrafica>& testi, const ParametriFaccia& f) {
    const ContestoEditor& c = f.contesto;
    const int z = std::max(1, c.zoom);
    if (auto* img = dynamic_cast<PittoreImmagine*>(&p))
        img->Ridimensiona(std::max(1, f.larghezza * z), std::max(1, f.altezza * z), 0xFFFFFF);
    p.Pulisci(c.Colori() ? f.sfondo : kSfondoMono);
    const Tela t{p, z};
    const int cellaL = std::max(1, c.PixelPerColonna), cellaA = std::max(1, c.PixelPerRiga);
    for (FunzioneGrafica& o : testi) {
        if (Val(o.X) < 0) o.X = "0";
        if (Val(o.Y) < 0) o.Y = "0";
        const auto [w, h] = CifreDimensione(o.Attr3);
        MisuraTestoFaccia(o, c);
        const double X = Val(o.X), Y = Val(o.Y);
        // Each text in its own font (a monochrome display draws the Standard one); the box holds the
        // whole stamp.
        StileTesto stile;
        stile.colori = c.Colori();
        stile.font = std::clamp<int>(o.Font, 0, 8);
        stile.cirillico = f.cirillico;
        stile.PixelPerColonna = cellaL;
        stile.PixelPerRiga = cellaA;
        double larg = c.Colori() ? Val(o.Attr) : double(o.Car.size()) * cellaL * w;
        if (!o.Car.empty()) larg = std::max(larg, double(MascheraTesto(o.Car, w, h, z, stile).width()) / z);
        const double alt = Val(o.Attr2);
        DisegnaRettangolo(t, true, X, Y, larg, alt, c.Colori() ? ColoreFaccia(o.ForeColor) : 0x000000);
        CreaImmagineTesto(t, o.Car, w, h, X, Y, stile, c.Colori() ? ColoreFaccia(o.BackColor) : f.cartaMono, false);
    }
}

}  // namespace parvela::grafico
