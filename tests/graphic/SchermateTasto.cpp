// Pictures of the touch-key dialog for people to look at: a colour key with a text face being edited
// and the same key with a picture face. Run under a real display (xvfb-run); writes PNG files into the
// folder given.
#include <QApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "catalogue/ConfigurazioneTerminale.h"
#include "catalogue/VocabolarioMacro.h"
#include "graphic/Bitmap.h"
#include "graphic/FacciaTasto.h"
#include "graphic/ui/FileImmagini.h"
#include "graphic/SessioneGrafica.h"
#include "graphic/ui/FinestraGrafica.h"
#include "graphic/ui/frmMacroPulsanteGraph.h"
#include "platform/ProgramFolder.h"
#include "support/TempFolder.h"

using namespace parvela;
namespace fs = std::filesystem;

namespace {

// Builds a one-page project in memory, sets up the global terminal description, then drives the
// real dialog twice, once per face kind. Each pass opens the key into its own editing state, reads
// the macros from that state's record and hands both to a new dialog. The project, the terminal
// and the session are shared by the two passes, so they are filled in before the loop starts.
// Widgets are found by object name and operated from code, with no user input.
const char kMacro[] =
    "[Macro]\r\nMAC_NULL=NONE,0,0,0,0\r\nMAC_PAGE=1,0,0,1,0,Pagina,Page\r\n"
    "MAC_WRITE=2,0,0,2,0,Indirizzo,Valore,Address,Value\r\n\r\n";

// Runs a nested event loop until the timer quits it, so pending layout and paint events are
// handled during the wait; a plain sleep would hold them back.
void Attendi(int ms) {
    QEventLoop ciclo;
    QTimer::singleShot(ms, &ciclo, &QEventLoop::quit);
    ciclo.exec();
}

void Salva(QWidget& w, const fs::path& file) {
    w.show();
    Attendi(200);
    w.grab().save(QString::fromStdString(file.string()), "PNG");
    std::cout << file.string() << "\n";
}

progetto::ModelloProgetto Progetto() {
    progetto::ModelloProgetto p;
    // Lists here count from 1 and slot 0 is filler: size 2 gives language 1, just as an upper
    // bound of 1 below gives page 1.
    p.Lingue.resize(2);
    progetto::RedimPreserve(p.Lingue[1].Pagine, 1);
    auto& pg = p.Lingue[1].Pagine[1];
    progetto::RedimPreserve(pg.FunzioniGrafiche, 1);
    progetto::RedimPreserve(pg.PulsantiGrafici, 1);
    auto& f = pg.FunzioniGrafiche[1];
    f.Tipo = "KEYS", f.X = "20", f.Y = "20", f.Attr = "120", f.Attr2 = "60", f.Map = "1";
    f.ForeColor = "0", f.BackColor = std::to_string(0xC08040), f.ThirdColor = "0", f.FourthColor = std::to_string(0x404040);
    auto& k = pg.PulsantiGrafici[1];
    k.MacroP = "MAC_PAGE", k.ParametriP[1] = "2", k.MacroR = "MAC_NULL", k.Tipo = "0";
    k.Testi.resize(3);
    k.Testi[1] = {"8", "6", "START", "START", "", "", "D21", "DRAW", "1", std::to_string(0xFFFFFF), std::to_string(0x800000)};
    k.Testi[2] = {"20", "34", "PUMP 2", "PUMP 2", "", "", "D11", "DRAW", "0", "0", std::to_string(0x00FFFF)};
    p.PorteSeriali.resize(2);
    p.Dati.MainCom = "COM_0";
    return p;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // One session for every window pictured, as the program shares one.
    grafico::SessioneGrafica sessione;
    // Checked after QApplication is built, because Qt removes its own options from argc:
    // "-platform offscreen out" arrives as 4 and leaves 2.
    if (argc < 2) {
        std::cerr << "usage: schermate_tasto FOLDER\n";
        return 2;
    }
    const fs::path cartella = argv[1];
    test::TempFolder home;
    setenv("XDG_CONFIG_HOME", home.path().c_str(), 1);
    // The terminal's glyph pictures, which the face texts are stamped with.
    platform::SetProgramFolder(PARVELA_SHIPPED_DATA);
    auto& c = catalogo::Terminale().ConfigurazioneTerminale;
    // The maxima are the last coordinates, not sizes: 320 by 240 pixels over 40 by 30 cells makes
    // each cell 8 by 8.
    c.X_max = 319, c.Y_max = 239, c.N_cols = 40, c.N_rows = 30, c.Keys = "TOUCH", c.DisplayColori = "YES";
    catalogo::Terminale().TabellaSezioneModello.push_back({"Var_Attr", "ENA,COM_0,INTERNAL"});
    sessione.strumenti.FattoreZoom = 2;
    progetto::ModelloProgetto p = Progetto();
    const progetto::DocumentoProgetto documento(p);
    for (bool immagine : {false, true}) {
        grafico::FacciaTasto f;
        if (!f.Apri(p, 1, 1, grafico::ui::ContestoTerminale(catalogo::Terminale(), sessione.strumenti), grafico::ColoriOggetto(p.Lingue[1].Pagine[1].FunzioniGrafiche[1])))
            return 1;
        // Must follow Apri, which fills the record the key's macros are taken from.
        progetto::GruppiMacro macro(grafico::ui::ContestoTattile(p, catalogo::Terminale()),
                                    catalogo::LeggiVocabolarioMacro(kMacro, catalogo::TerminaleMacro::Da(catalogo::Terminale()), catalogo::ProfiloMacro::Tattile),
                                    progetto::MacroTasto::Da(f.record));
        // The dialog works on f itself, so f is declared first and outlives it.
        grafico::ui::frmMacroPulsanteGraph d(f, documento, std::move(macro), true, sessione.dialoghi);
        if (immagine) {
            // A picture of our own: a diagonal band on the key's background, offset a little.
            progetto::Pixel img{90, 40, {}};
            // Rows run in the outer loop because pixels are stored row by row. On row 10 the band
            // covers x from 9 to 31.
            for (int y = 0; y < 40; ++y)
                for (int x = 0; x < 90; ++x) img.rgb.push_back(std::abs(x - 2 * y) < 12 ? 0xC00000 : 0xE0E0E0);
            const fs::path bmp = home.path() / "faccia.bmp";
            const std::vector<uint8_t> byte = grafico::ScriviBitmap(img);
            // The unnamed stream closes at the end of this statement, so the file is complete
            // before the click below loads it.
            std::ofstream(bmp, std::ios::binary).write(reinterpret_cast<const char*>(byte.data()), std::streamsize(byte.size()));
            d.findChild<QRadioButton*>("optTipo_0")->setChecked(true);
            // Answers the file choice in place of a person. The path is captured by value because
            // the hook stays set after this block ends.
            grafico::ui::RispostaSceltaBmp() = [bmp] { return bmp.string(); };
            d.findChild<QPushButton*>("cmdImmagine")->click();
            d.findChild<QLineEdit*>("txtLeft")->setText("15");
            d.findChild<QLineEdit*>("txtTop")->setText("10");
        } else {
            // The first text selected, its eight marks shown.
            f.corrente = 0;
            f.maniglie = true;
            // The fields above were changed directly on f, so the dialog has to be told to draw
            // them.
            d.DisegnaOggetti();
        }
        Salva(d, cartella / (immagine ? "touch-key-picture-face.png" : "touch-key-text-face.png"));
    }
    return 0;
}
