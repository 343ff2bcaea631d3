#pragma once
// A list with no lines tells the user how to add one: a hint drawn over the empty view, gone as soon
// as the list has a line. Any list view of the program can take one.
class QAbstractItemView;
class QLabel;

namespace parvela::comune::ui {

// The hint of `vista` (made on the first call, named "lblListaVuota"); the caller sets its text in the
// interface language. It follows the view's model, also one set later, and lets clicks through.
QLabel* SuggerimentoVuoto(QAbstractItemView* vista);

}  // namespace parvela::comune::ui
