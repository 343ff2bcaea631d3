// Not a test: pictures of the keypad panel of models of every family, into the folder given as the
// first argument, with some LEDs lit on the page shown; then the key-macro dialog, the seven-segment
// options and the page key-macro grid on one model.
#include <QApplication>
#include <QLabel>
#include <QPixmap>

#include "catalogue/ConfigurazioneTerminale.h"
#include "common/OffsetLingua.h"
#include "keys/MacroPulsante.h"
#include "keys/MacroSegment.h"
#include "keys/ui/frmMacroPagina.h"
#include "keys/ui/frmMacroPulsante.h"
#include "keys/ui/frmMacroSegment.h"
#include "keys/ui/frmPulsanti.h"
#include "platform/ProgramFolder.h"
#include "project/TastiModello.h"
#include "project/ui/DocumentoQt.h"

using namespace parvela;

// Works in two parts that share only the output folder and the global terminal: one panel picture
// for each listed model, then three windows for a single NUE_780 project. Without an argument the
// pictures go to the working directory. A named folder must already exist, because QPixmap::save
// does not create one.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString cartella = argc > 1 ? argv[1] : ".";
    comune::ImpostaOffsetLingua(10000);
    platform::SetProgramFolder(PARVELA_SHIPPED_DATA);
    const char* modelli[] = {"DUX",     "NUE_630", "QO_711Q", "NUE_780",  "HOV_610",  "HOZ_620", "NUI_2780",
                             "HO_52",   "NUY_680", "QO_683D", "QO_683AD", "QO_683M",  "QO_670",  "QO_671M",
                             "QO_692A", "QO_721R", "QO_734",  "HO_610"};
    for (const char* m : modelli) {
        // The terminal is global, so each model starts from a reset one instead of the settings of
        // the model before it.
        catalogo::ResetTerminale();
        auto& c = catalogo::Terminale().ConfigurazioneTerminale;
        c.LineaModello = std::string("Model=") + m;
        c.Keys = "F_1";
        c.Leds = "LED_1";
        progetto::ModelloProgetto p;
        // The second argument is the highest index and not a count: Lingue[1] is used right after
        // it.
        progetto::Redim(p.Lingue, 1);
        progetto::Redim(p.Lingue[1].Pagine, 1);
        progetto::CreaPulsantiDisplay(p, c.LineaModello, 1);
        // Every third LED lit, so both pictures show.
        for (size_t k = 1; k < p.Lingue[1].Pagine[1].Pulsanti.size(); k += 3) p.Lingue[1].Pagine[1].Pulsanti[k].LedAct = -1;
        p.Flag.PaginaCorrente = 1;
        // The document and the panel are declared after p, so they are destroyed before the
        // project they work on.
        progetto::ui::DocumentoQt d(p);
        tasti::ui::frmPulsanti f(d, {});
        f.setWindowTitle("Buttons");
        f.show();
        // Lets the window just shown handle its pending events before it is grabbed.
        QApplication::processEvents();
        // NUE_780, for example, is saved as keypad-nue_780.png.
        f.grab().save(cartella + "/keypad-" + QString(m).toLower() + ".png");
    }

    // The macro windows on a NUE_780 whose F_3 sets a bit and whose E changes page.
    catalogo::ResetTerminale();
    auto& c = catalogo::Terminale().ConfigurazioneTerminale;
    c.LineaModello = "Model=NUE_780";
    c.Keys = "F_1";
    c.Leds = "LED_1";
    c.PlcPresente = false;
    progetto::ModelloProgetto p;
    progetto::Redim(p.Lingue, 1);
    progetto::Redim(p.Lingue[1].Pagine, 1);
    progetto::CreaPulsantiDisplay(p, c.LineaModello, 1);
    p.Flag.PaginaCorrente = 1;
    p.Dati.MainCom = "COM_0";
    // Gives indices 0 to 2. The ports are set here because the macro context further down takes
    // them from the project.
    p.PorteSeriali.resize(3);
    p.PorteSeriali[1].indPlc = "1";
    auto& tasti = p.Lingue[1].Pagine[1].Pulsanti;
    tasti[3].MacroP = "MAC_BSET";
    tasti[3].ParametriP = {"", "120", "7", "COM_0", "1", ""};
    tasti[3].MacroR = "MAC_BCLR";
    // Same six values as ParametriP, so the press and release macros of this key name one target.
    tasti[3].ParametriR = {"", "120", "7", "COM_0", "1", ""};
    tasti[3].LedAct = -1;
    tasti[6].MacroP = "MAC_PAGE";
    tasti[6].ParametriP = {"", "2", "", "COM_0", "", ""};
    progetto::ui::DocumentoQt d(p);
    // This panel is never shown. It is built for its plan, which ApriTasto needs, and for the
    // picture of key 3.
    tasti::ui::frmPulsanti pannello(d, {});
    catalogo::TerminaleMacro t;
    // The same model line as the terminal, so that the vocabulary and the panel describe one
    // model.
    t.modello = c.LineaModello;
    t.ricette = "NONE";
    // Parvela.cfg is looked up in the program folder, so this depends on the SetProgramFolder call
    // at the start.
    const auto v = catalogo::CaricaVocabolarioMacro(platform::FindInProgramFolder("Parvela.cfg"), t, catalogo::ProfiloMacro::Fisico);
    progetto::ContestoMacro x;
    x.plc = false;
    x.mainCom = "COM_0";
    x.porteProgetto = p.PorteSeriali;
    x.porte = progetto::PorteMacroModello({"COM_0", "COM_1"}, true);
    x.stampanti = x.porte;
    // Page 1, key 3: the record given its two macros above.
    auto tasto = tasti::ApriTasto(p, 1, 3, pannello.Piano(), v, x);
    // findChild returns null when no label has that name, and the dialog then gets an empty
    // pixmap.
    const auto* figura = pannello.findChild<QLabel*>("imgPulsante_3");
    // The opened key is moved into the dialog, so tasto must not be used after this line.
    tasti::ui::frmMacroPulsante macro(d, std::move(*tasto), figura ? figura->pixmap() : QPixmap());
    macro.show();
    QApplication::processEvents();
    macro.grab().save(cartella + "/key-macro-dialog.png");

    // Built from plain values alone; the project and its document play no part in this picture.
    tasti::ui::frmMacroSegment segment(true, "1925", "5", tasti::IndirizziPeriodi("DATA_0..DATA_255", "DATA_"));
    segment.show();
    QApplication::processEvents();
    segment.grab().save(cartella + "/key-macro-segment.png");

    // Uses the same document as the panel, so page 1 still holds the macros put on keys 3 and 6.
    tasti::ui::frmMacroPagina griglia(d);
    griglia.setWindowTitle("Page Macro & Link");
    griglia.show();
    QApplication::processEvents();
    griglia.grab().save(cartella + "/key-macro-grid.png");
    return 0;
}
