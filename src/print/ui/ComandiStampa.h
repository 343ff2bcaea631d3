#pragma once
// The print command's routines on the main window: the text and the graphic printout, each after
// the printer set-up and the print selection, onto one print surface.
#include <QImage>
#include <functional>
#include <memory>

#include "common/RuoloFinestra.h"
#include "print/GriglieStampa.h"
#include "catalogue/ConfigurazioneTerminale.h"
#include "ladder/StatoLadder.h"
#include "project/Progetto.h"

class QPrinter;
class QWidget;

namespace parvela::comune::ui {
class FinestraPrincipale;
}
namespace parvela::grafico {
struct StrumentiGrafici;
}

namespace parvela::stampa::ui {

// Fills the main window's print operations (stampaTesto, stampaGrafico); both answer true when the
// printout ran to its end. The graphic printout draws at zoom 1 and gives the editors'
// palette (`strumenti`, alive as long as `main`) its zoom back afterwards.
// The windows the printout captures, from the areas that own them: the open editor of a role
// (nullptr when none is open), and the project options dialog filled from the project, not shown.
struct FinestreStampa {
    std::function<QWidget*(comune::RuoloFinestra)> editor;
    std::function<QWidget*()> opzioni;
};
void RegistraStampa(comune::ui::FinestraPrincipale& main, grafico::StrumentiGrafici& strumenti, FinestreStampa finestre);

// The page variables table of the printout: the heading row and the page's variables, columns 0-12.
// `ladder`: the project's ladder state, whose symbols name the operands.
GrigliaStampa VariabiliPaginaStampa(const progetto::ModelloProgetto& p, const catalogo::StatoTerminale& terminale,
                                    const ladder::StatoLadder& ladder, int pagina);

// The window of a control as the printout puts it on paper: every control black on white and
// enabled while it is copied, then as it was.
QImage CreaImmagineDaForm(QWidget* controllo);

}  // namespace parvela::stampa::ui
