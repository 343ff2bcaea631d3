#pragma once
// The print command's routines on the main window: the text and the graphic printout, each after
// the printer set-up and the print selection, onto one print surface.
#include <QImage>
#include <functional>
#include <memory>

class QPrinter;
class QWidget;

namespace parvela::comune::ui {
class FinestraPrincipale;
}
namespace parvela::grafico {
struct StrumentiGrafici;
}

namespace parvela::stampa::ui {

// Registers "Stampa"/"StampaProgettoTesto" and "Stampa"/"StampaProgettoGrafico"; both answer 1
// when the printout ran to its end. The graphic printout draws at zoom 1 and gives the editors'
// palette (`strumenti`, alive as long as `main`) its zoom back afterwards.
void RegistraStampa(comune::ui::FinestraPrincipale& main, grafico::StrumentiGrafici& strumenti);

// The window of a control as the printout puts it on paper: every control black on white and
// enabled while it is copied, then as it was.
QImage CreaImmagineDaForm(QWidget* controllo);

}  // namespace parvela::stampa::ui
