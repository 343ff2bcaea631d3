// Not a test: pictures of the keypad panel of models of every family, into the folder given as the
// first argument, with some LEDs lit on the page shown.
#include <QApplication>
#include <QPixmap>

#include "catalogue/ConfigurazioneTerminale.h"
#include "common/OffsetLingua.h"
#include "keys/ui/frmPulsanti.h"
#include "platform/ProgramFolder.h"
#include "project/TastiModello.h"
#include "project/ui/DocumentoQt.h"

using namespace parvela;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString cartella = argc > 1 ? argv[1] : ".";
    ImpostaOffsetLingua(10000);
    platform::SetProgramFolder(PARVELA_SHIPPED_DATA);
    const char* modelli[] = {"DUX",     "NUE_630", "QO_711Q", "NUE_780",  "HOV_610",  "HOZ_620", "NUI_2780",
                             "HO_52",   "NUY_680", "QO_683D", "QO_683AD", "QO_683M",  "QO_670",  "QO_671M",
                             "QO_692A", "QO_721R", "QO_734",  "HO_610"};
    for (const char* m : modelli) {
        ResetTerminale();
        auto& c = Terminale().ConfigurazioneTerminale;
        c.LineaModello = std::string("Model=") + m;
        c.Keys = "F_1";
        c.Leds = "LED_1";
        progetto::ModelloProgetto p;
        progetto::Redim(p.Lingue, 1);
        progetto::Redim(p.Lingue[1].Pagine, 1);
        progetto::CreaPulsantiDisplay(p, c.LineaModello, 1);
        // Every third LED lit, so both pictures show.
        for (size_t k = 1; k < p.Lingue[1].Pagine[1].Pulsanti.size(); k += 3) p.Lingue[1].Pagine[1].Pulsanti[k].LedAct = -1;
        p.Flag.PaginaCorrente = 1;
        progetto::ui::DocumentoQt d(p);
        tasti::ui::frmPulsanti f(d, {});
        f.setWindowTitle("Buttons");
        f.show();
        QApplication::processEvents();
        f.grab().save(cartella + "/keypad-" + QString(m).toLower() + ".png");
    }
    return 0;
}
