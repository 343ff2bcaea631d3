/*
 * Paints the ground an alarm page's objects lie on: the canvas, the alarm window, its frame and
 * the counter marker, in that order because later shapes cover earlier ones. ParametriAllarme
 * gathers the geometry and colours and hands the painting on as the sottofondo callback.
 */
#include "graphic/draw/DisegnoAllarme.h"

#include "common/Testo.h"

namespace parvela::grafico {

namespace {
// An empty colour field counts as black.
ColoreRGB Colore(const std::string& s) { return static_cast<ColoreRGB>(comune::ParteIntera(comune::Val(s)) & 0xFFFFFF); }
}  // namespace

void CreaAreaDisponibile(Pittore& p, const FondoAllarme& f, const ParametriDisegno& d) {
    const int z = d.zoom;
    const ColoreRGB sfondo = d.colori ? 0x000000 : d.sfondoEditor;
    p.Pulisci(sfondo);
    const Tela t{p, z};
    const GeometriaAllarme& g = f.geometria;
    // The geometry is in zoomed pixels while Tela carries the zoom itself, so it is divided out
    // here; in doubles, 5 at zoom 2 stays 2.5.
    const double X = double(g.X) / z, Y = double(g.Y) / z, W = double(g.larghezza) / z, H = double(g.altezza) / z;
    if (d.colori) DisegnaRettangolo(t, true, X, Y, W, H, Colore(f.ColoreSfondo));
    else DisegnaRettangolo(t, false, X, Y, W, H, kColoreInchiostro);
    const int stile = StileCorniceAllarme(f.modello);
    // Only frame style 4 on a colour display takes its colour from Attributi.
    const ColoreRGB cornice = stile == 4 && d.colori ? Colore(f.Attributi) : kColoreInchiostro;
    DisegnaCornice(t, false, X, Y, W, H, cornice, double(stile));

    const MarcatoreAllarme k = MarcatoreContatore(f.modello, d.colori, d.PixelPerColonna, d.PixelPerRiga, z);
    if (k.scatola)
        DisegnaRettangolo(t, true, k.bx, k.by, k.bw, k.bh, k.scatolaForeScritta && d.colori ? Colore(f.ForeScritta) : sfondo);
    // The marker's paper: the counter's back colour on colour displays, the canvas colour otherwise,
    // where the glyphs are black (the stamp's ink keeps what lies under it).
    const ColoreRGB carta = d.colori ? Colore(f.BackAlarm) : d.sfondoEditor;
    // This ink box must come before the text, which would otherwise be covered. Three characters
    // at dx 2 and 6 pixels a column make it 36 wide.
    if (!d.colori)
        DisegnaRettangolo(t, true, double(k.x) / z, double(k.y) / z, double(k.testo.size()) * d.PixelPerColonna * k.dx,
                          double(d.PixelPerRiga) * k.dy, kColoreInchiostro);
    CreaImmagineTesto(t, k.testo, k.dx, k.dy, double(k.x) / z, double(k.y) / z, d.PixelPerColonna, d.PixelPerRiga,
                      carta, false);
}

ParametriDisegno ParametriAllarme(ParametriDisegno d, const progetto::ModelloProgetto& m, int allarme,
                                  const std::string& modello) {
    d.allarmi = true;
    FondoAllarme f;
    // X_max and Y_max are last pixel indices, so 239 means a width of 240.
    f.geometria = DimensionaFinestraDisponibile(modello, d.X_max + 1, d.Y_max + 1, d.PixelPerColonna, d.PixelPerRiga, d.zoom);
    f.modello = modello;
    if (const progetto::Pagina* a = Allarme1(m, allarme)) {
        f.ColoreSfondo = a->ColoreSfondo;
        f.Attributi = a->Attributi;
        f.ForeScritta = a->ForeScritta;
        f.BackAlarm = a->BackAlarm;
    }
    // The callback holds copies because f and d end with this call. A later change of zoom or
    // colours does not reach it: the parameters must be built again.
    d.sottofondo = [f, d](Pittore& p) { CreaAreaDisponibile(p, f, d); };
    return d;
}

}  // namespace parvela::grafico
