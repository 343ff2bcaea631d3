#pragma once
// Which graphic editor has the user (`EditorAttivo`: 0 the page editor, 1 the alarm editor), kept in
// the flags the session shares with the dispatcher. The palette, the property window and the other editor
// follow its changes: they listen here.
#include <functional>

class QWidget;

#include "graphic/SessioneGrafica.h"

namespace parvela::grafico::ui {

int EditoreGraficoAttivo(SessioneGrafica& s);
// `Attiva_DisplayGraph` (0) and `Attiva_AllarmiGraph` (1): makes `editore` the active editor, puts the
// select tool in force and tells the listeners; nothing when it already is. True when it changed.
bool AttivaEditoreGrafico(SessioneGrafica& s, int editore);

int AscoltaEditoreAttivo(SessioneGrafica& s, std::function<void()> a);
void SmettiEditoreAttivo(SessioneGrafica& s, int chiave);

// After a zoom: the editor window holding `corpo` takes the size its canvas needs, within the main
// window's area (moved back inside where it would pass its edge); `attivo`: it is the active
// editor, brought to the front.
void SeguiZoom(QWidget& corpo, bool attivo);

using grafico::AzioniEditore;
// Each editor (0 the page, 1 the alarm editor) registers its own while it exists and takes them away
// when it goes, unless another has registered since.
void RegistraAzioniEditore(SessioneGrafica& s, int editore, AzioniEditore a);
void TogliAzioniEditore(SessioneGrafica& s, int editore, const void* di);
// The actions of editor 0 or 1; empty functions when it has none.
const AzioniEditore& AzioniDi(const SessioneGrafica& s, int editore);

}  // namespace parvela::grafico::ui
