// Pictures of the graphic page editor for people to look at: a busy page at zoom 1 and 4, monochrome
// and colour, the alarm editor with a band selection and with a selected object, and the tool palette
// for pages and for alarms. Run under a real display (xvfb-run); writes PNG files into the
// folder given.
#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <iostream>

#include "PaginaAffollata.h"
#include "catalogue/ConfigurazioneTerminale.h"
#include "graphic/StrumentiGrafici.h"
#include "graphic/ui/EditorAttivo.h"
#include "graphic/ui/FinestraGrafica.h"
#include "graphic/ui/frmAllarmiGraph.h"
#include "graphic/ui/frmToolWindow.h"
#include "project/DocumentoProgetto.h"
#include "platform/ProgramFolder.h"
#include "project/ui/DocumentoQt.h"
#include "support/TempFolder.h"
#include "graphic/SessioneGrafica.h"

using namespace parvela;
namespace fs = std::filesystem;

namespace {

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

// A tool window as large as its whole body, once shown and laid out: a lower one scrolls.
void Intera(QWidget& w) {
    w.show();
    QApplication::processEvents();
    w.resize(w.sizeHint());
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // One session for every window pictured, as the program shares one.
    grafico::SessioneGrafica sessione;
    if (argc < 2) {
        std::cerr << "usage: schermate_grafica FOLDER\n";
        return 2;
    }
    const fs::path cartella = argv[1];
    test::TempFolder home;
    setenv("XDG_CONFIG_HOME", home.path().c_str(), 1);
    // The terminal's glyphs as the program ships them.
    platform::SetProgramFolder(PARVELA_SHIPPED_DATA);
    auto& c = catalogo::Terminale().ConfigurazioneTerminale;
    c.X_max = 239, c.Y_max = 127, c.N_cols = 40, c.N_rows = 16, c.Keys = "TOUCH";
    for (bool colori : {false, true}) {
        c.DisplayColori = colori ? "YES" : "No";
        c.LineaModello = colori ? "Model=QO_721" : "Model=QO_670";
        for (int zoom : {1, 4}) {
            progetto::ModelloProgetto p = grafico::prova::PaginaAffollata(colori);
            progetto::DocumentoProgetto doc(p);
            sessione.strumenti.FattoreZoom = zoom;
            grafico::ui::FinestraGrafica f(doc, sessione);
            f.Chiama("PaginaPrima");
            Salva(f, cartella / ("graphic-editor-" + std::string(colori ? "colour" : "mono") + "-zoom" +
                                 std::to_string(zoom) + ".png"));
        }
    }
    // A graphic alarm in its window, monochrome and colour.
    for (bool colori : {false, true}) {
        c.DisplayColori = colori ? "YES" : "No";
        c.LineaModello = "Model=HOV_610";
        progetto::ModelloProgetto p;
        p.Lingue.resize(2);
        progetto::RedimPreserve(p.Lingue[1].PagineAllarmi, 1);
        auto& a = p.Lingue[1].PagineAllarmi[1];
        a.ForeScritta = "65535", a.BackAlarm = "255", a.ColoreSfondo = "16711680", a.Attributi = colori ? "16777088" : "2";
        auto metti = [&](const char* tipo, int x, int y, int w, int h, const char* modo, const char* testo = "") {
            progetto::FunzioneGrafica f;
            f.Tipo = tipo, f.X = std::to_string(x), f.Y = std::to_string(y), f.Attr = std::to_string(w);
            f.Attr2 = std::to_string(h), f.Modo = modo, f.Car = testo, f.Attr3 = "D11";
            f.ForeColor = "16777215", f.BackColor = "0", f.ThirdColor = "0";
            a.FunzioniGrafiche.push_back(f);
        };
        metti("TEXT", 24, 40, 72, 8, "DRAW", "OIL PRESSURE");
        if (colori) a.FunzioniGrafiche.back().Font = 2;
        metti("RECTA", 20, 52, 100, 16, "DRAW");
        metti("CIRCLE", 160, 40, 24, 255, "DRAW_FILL");
        metti("LINE", 24, 72, 200, 72, "DRAW");
        progetto::DocumentoProgetto doc(p);
        sessione.strumenti.FattoreZoom = 2;
        grafico::ui::frmAllarmiGraph f(doc, sessione);
        f.show();
        // Monochrome: a band selection with its markers; colour: the selected rectangle with its handles.
        QWidget* tela = f.Tela();
        if (colori) {
            QTest::mouseClick(tela, Qt::LeftButton, Qt::NoModifier, {41, 105});
        } else {
            QTest::mousePress(tela, Qt::RightButton, Qt::NoModifier, {40, 70});
            QMouseEvent m(QEvent::MouseMove, QPointF(400, 160), tela->mapToGlobal(QPointF(400, 160)), Qt::NoButton,
                          Qt::RightButton, Qt::NoModifier);
            QCoreApplication::sendEvent(tela, &m);
            QTest::mouseRelease(tela, Qt::RightButton, Qt::NoModifier, {400, 160});
        }
        Salva(f, cartella / ("graphic-alarm-editor-" + std::string(colori ? "colour" : "mono") + ".png"));
        if (colori) {
            // The palette while the alarm editor is active: only the tools an alarm can hold.
            grafico::ui::frmToolWindow palette(catalogo::Terminale(), sessione);
            Intera(palette);
            Salva(palette, cartella / "graphic-tool-palette-alarm.png");
        }
        grafico::ui::AttivaEditoreGrafico(sessione, 0);
    }
    // The page palette of a colour terminal, with the colours of new objects.
    c.LineaModello = "Model=QO_721";
    progetto::ModelloProgetto p = grafico::prova::PaginaAffollata(true);
    p.Dati.ForeColorSelected = 65535, p.Dati.BackColorSelected = 8388608;
    progetto::ui::DocumentoQt doc(p);
    grafico::ui::frmToolWindow palette(doc, sessione);
    Intera(palette);
    Salva(palette, cartella / "graphic-tool-palette.png");
    return 0;
}
