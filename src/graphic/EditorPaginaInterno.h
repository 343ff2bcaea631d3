#pragma once
// Helpers shared by the page editor's routines (objects, creation, drag, clipboard): not an interface
// of the editor.
#include <set>
#include <string>

#include "graphic/EditorPagina.h"

namespace parvela::grafico::interno {

std::string Num(long v);
long Intero(const std::string& s);
int32_t Arrotonda(double v);
// The page of a language in the list, grown to hold `pagina` where the language lacks it.
Pagina& PaginaDi(progetto::Lingua& l, int pagina, ListaPagine lp);
template <class F>
void OgniLingua(ModelloProgetto& p, int pagina, ListaPagine lp, F f) {
    for (int l = 1; l <= progetto::Ub(p.Lingue); ++l) f(l, PaginaDi(p.Lingue[static_cast<size_t>(l)], pagina, lp));
}
const Pagina* Pagina1(const ModelloProgetto& p, int pagina, ListaPagine lp);
bool TipoIsto(const std::string& t);
bool SeiTestuali(const std::string& t);
// Width of a text in display pixels: a proportional font's own widths on colour displays, cells otherwise.
int LarghezzaTesto(const std::string& testo, int font, int moltiplicatore, const ContestoEditor& c);
// One language's record `f` of an object whose language-1 record is `f1`: the text sizing rule. True
// when the text lost characters at the right edge.
bool MisuraTesto(FunzioneGrafica& f, const FunzioneGrafica& f1, const std::string& testo, int cifraL, int cifraA,
                 const ContestoEditor& c);
// The width and height of a TEXT record as this display draws its text (its cells, or its font on
// colour displays), nothing cut or moved: a text cut on a display of other cells or family keeps the
// size it had there, which is not the one it is drawn and compiled at here.
void MisuraTestoIncollato(FunzioneGrafica& f, const std::string& dimensione, const ContestoEditor& c);
// A picture into an IMAGE record: cut to the display, its size rounded up to whole text cells, its image
// in the registry, moved in where it would pass the display's (or the alarm area's) far edges.
void ImmagineInOggetto(FunzioneGrafica& f1, progetto::Pixel img, std::vector<std::string>& registro, const ContestoEditor& c,
                       const DialoghiCreazione* d = nullptr);
FunzioneGrafica* Oggetto(ModelloProgetto& p, int pagina, int oggetto, int lingua, ListaPagine lp);
// Tells the user that a text lost its end at the right edge (`tenuto`: what is left; empty when no
// character fits and the text is not placed).
void AvvisaTestoTagliato(const std::string& tenuto);
// The colours of a new object.
void Colori(FunzioneGrafica& f, const ContestoEditor& c);
std::string ModoBanda(const Banda& b);
// Snaps a display point through the canvas grid (not forced) and back to display pixels.
void AllineaPunto(FunzioneGrafica& f, const ContestoEditor& c);
int AggiungiVariabile(ModelloProgetto& p, int pagina, ListaPagine lp);
int ContaVar(const Pagina& pg);
// The page-variable numbers the objects 1..u of the page use (VAR and the gauge and slider words).
std::set<long> NumeriUsati(const Pagina& pg, int u);
// The smallest number above `dopo` that none of the page's earlier objects use.
long NumeroLibero(const std::set<long>& usati, long dopo);

// Where objects must lie, display pixels, edges included: the display, or on an alarm the window's
// area the editor holds every object to.
struct Recinto {
    int32_t sinistra = 0, alto = 0, destra = 0, basso = 0;
    bool display = true;  // the display, where a circle's diameter ends on its last pixel
};
Recinto RecintoDi(const ContestoEditor& c);
// How far an object's right and bottom may reach. A line's ends are pixels, the second one down to
// one past the last row, as the editor leaves it; a box's right and bottom lie one past its last
// pixel; a circle's diameter ends on the display's last pixel, where a store would cut it.
std::pair<int32_t, int32_t> Fino(const FunzioneGrafica& f, const Recinto& d);
// An object past the far edges (from a project with a larger display, a page's object pasted into an
// alarm, a larger picture in a picture's place), where the editor cannot show it and the terminal
// cannot draw it, moves in just enough to fit, never past the left or top edge. An object that fits
// stays where it was. Says what moved, or "".
std::string NelRecinto(FunzioneGrafica& f, const Recinto& d);

}  // namespace parvela::grafico::interno
