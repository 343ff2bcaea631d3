#pragma once
// Which graphic editor has the user (`EditorAttivo`: 0 the page editor, 1 the alarm editor), kept in
// the shell state that the dispatcher reads. The palette, the property window and the other editor
// follow its changes: they listen here.
#include <functional>

namespace parvela::grafico::ui {

int EditoreGraficoAttivo();
// `Attiva_DisplayGraph` (0) and `Attiva_AllarmiGraph` (1): makes `editore` the active editor, puts the
// select tool in force and tells the listeners; nothing when it already is. True when it changed.
bool AttivaEditoreGrafico(int editore);

int AscoltaEditoreAttivo(std::function<void()> a);
void SmettiEditoreAttivo(int chiave);

}  // namespace parvela::grafico::ui
