/*
 * Paints a list of texts onto a cleared canvas, each as a filled box with its characters stamped
 * over it. The drawing loop corrects and measures each object in the caller's own list first, then
 * passes position, size and colours to the single-text routine. That routine can also draw onto a
 * canvas prepared elsewhere, since it neither sizes nor clears it.
 */
#include "graphic/draw/DisegnoFaccia.h"

#include <algorithm>

#include "common/Testo.h"
#include "project/Tavolozza.h"
#include "graphic/CRect.h"
#include "graphic/draw/DisegnoPagina.h"
#include "graphic/draw/Grafico.h"

namespace parvela::grafico {

namespace {
constexpr ColoreRGB kSfondoMono = 0xFFFFC0;
ColoreRGB ColoreFaccia(const std::string& s) { return static_cast<ColoreRGB>(progetto::NumeroColore(s) & 0xFFFFFF); }
}  // namespace

void DisegnaTestoFaccia(Tela t, const std::string& testo, const std::string& dimensione, double x, double y,
                        BoxFaccia box, const StileTesto& stile, ColoreRGB inchiostro, ColoreRGB carta) {
    const auto [w, h] = CifreDimensione(dimensione);
    // The mask is in zoomed pixels, so it is divided back: at zoom 2 a 41-pixel mask widens a box
    // of 20 to 20.5.
    if (!testo.empty())
        box.larghezza = std::max(box.larghezza, double(MascheraTesto(TestoVisibile(t, testo, x, stile), w, h, t.zoom, stile).width()) / t.zoom);
    // Must come before the stamp, whose first pass keeps the colour already under the ink and
    // blackens the rest for the paper.
    DisegnaRettangolo(t, true, x, y, box.larghezza, box.altezza, inchiostro);
    CreaImmagineTesto(t, testo, w, h, x, y, stile, carta, false);
}

void DisegnaFaccia(Pittore& p, std::vector<FunzioneGrafica>& testi, const ParametriFaccia& f) {
    const ContestoEditor& c = f.contesto;
    const int z = std::max(1, c.zoom);
    if (auto* img = dynamic_cast<PittoreImmagine*>(&p))
        img->Ridimensiona(std::max(1, f.larghezza * z), std::max(1, f.altezza * z), 0xFFFFFF);
    p.Pulisci(c.Colori() ? f.sfondo : kSfondoMono);
    const Tela t{p, z};
    StileTesto stile;
    stile.colori = c.Colori();
    stile.cirillico = f.cirillico;
    // Below 1, TestoVisibile would stop cutting long texts at the canvas edge.
    stile.PixelPerColonna = std::max(1, c.PixelPerColonna);
    stile.PixelPerRiga = std::max(1, c.PixelPerRiga);
    for (FunzioneGrafica& o : testi) {
        if (comune::Val(o.X) < 0) o.X = '0';  // a character: see CorreggiPosizioneOggetto
        if (comune::Val(o.Y) < 0) o.Y = '0';
        // Runs before the draw call, which reads Attr and Attr2 as the box.
        MisuraTestoFaccia(o, c);
        stile.font = std::clamp<int>(o.Font, 0, 8);
        DisegnaTestoFaccia(t, o.Car, o.Attr3, CoordinataEntro(comune::Val(o.X)), CoordinataEntro(comune::Val(o.Y)),
                           {CoordinataEntro(comune::Val(o.Attr)), CoordinataEntro(comune::Val(o.Attr2))}, stile,
                           c.Colori() ? ColoreFaccia(o.ForeColor) : 0x000000,
                           c.Colori() ? ColoreFaccia(o.BackColor) : f.cartaMono);
    }
}

}  // namespace parvela::grafico
