// Pictures of the graphic tool windows for people to look at: the property window on a sample page,
// the text dialog, the menu editor, the picture list and the colour picker in both layouts. Run under a real display
// (xvfb-run); writes PNG files into the folder given.
#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QTimer>
#include <filesystem>
#include <iostream>

#include "catalogue/ConfigurazioneTerminale.h"
#include "common/Codifica.h"
#include "common/OffsetLingua.h"
#include "graphic/Bitmap.h"
#include "graphic/ui/FileImmagini.h"
#include "graphic/ui/frmColori.h"
#include "graphic/ui/frmEditObj.h"
#include "graphic/ui/frmInput.h"
#include "graphic/ui/frmMenuGraph.h"
#include "graphic/ui/frmProprieta.h"
#include "platform/ProgramFolder.h"
#include "platform/SettingsStore.h"
#include "project/Tavolozza.h"
#include "project/ui/DocumentoQt.h"
#include "support/TempFolder.h"

using namespace parvela;
using namespace parvela::grafico;
namespace fs = std::filesystem;

namespace {

void Salva(QWidget& w, const fs::path& file) {
    w.show();
    QEventLoop ciclo;
    QTimer::singleShot(300, &ciclo, &QEventLoop::quit);
    ciclo.exec();
    w.grab().save(QString::fromStdString(file.string()), "PNG");
    std::cout << file.string() << "\n";
}

progetto::FunzioneGrafica Oggetto(const char* tipo, const char* x, const char* y, const char* a, const char* a2) {
    progetto::FunzioneGrafica f;
    f.Tipo = tipo, f.X = x, f.Y = y, f.Attr = a, f.Attr2 = a2, f.Modo = "DRAW", f.ForeColor = "255", f.BackColor = "16777215";
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // One session for every window pictured, as the program shares one.
    grafico::SessioneGrafica sessione;
    const fs::path uscita = argc > 1 ? fs::path(argv[1]) : fs::current_path();
    test::TempFolder cartella;
    platform::SetSettingsFile(cartella / "settings.ini");
    // The shipped pictures: the text dialog previews the terminal's glyphs from their font strips.
    platform::SetProgramFolder(PARVELA_BIN_DIR);
    auto& t = catalogo::Terminale().ConfigurazioneTerminale;
    t.X_max = 319, t.Y_max = 239, t.N_cols = 40, t.N_rows = 15, t.DisplayColori = "YES";

    progetto::ModelloProgetto m;
    m.Lingue[1].Pagine.resize(2);
    m.Lingue[1].Pagine[1].FunzioniGrafiche = {{}, Oggetto("RECTA", "10", "10", "40", "20"), Oggetto("CIRCLE", "100", "50", "40", "91"),
                                              Oggetto("TEXT", "8", "96", "48", "16"), Oggetto("VAR", "160", "96", "64", "48")};
    m.Flag.PaginaCorrente = 1;
    progetto::ui::DocumentoQt documento(m);

    {
        ui::frmProprieta w(documento, sessione);
        w.SelezionaShapeDaLista(2);
        Salva(w, uscita / "graphic-property-window.png");
    }
    {
        DatiInput d;
        d.testoIniziale = "Pressione";
        // The editor's own title and prompt, in the window's language.
        d.titolo = std::string(comune::TestoLingua(255));
        d.prompt = std::string(comune::TestoLingua(254));
        d.graficoTesto = true;
        d.dimensione = "D12";
        d.colori = {progetto::RgbValore(255, 255, 0), progetto::RgbValore(0, 0, 153), 0, 0};
        ui::frmInput f(d, 1, true, {"D11", "D12", "D21", "D22"});
        Salva(f, uscita / "graphic-text-dialog.png");
    }
    {
        // A colour terminal with the Cyrillic set: every control of the menu editor is shown.
        TerminaleMenu tm;
        tm.colori = true;
        tm.plc = true;
        tm.setCaratteri = 1;
        // The macro fields take their labels in the window's language, as the editor reads it.
        tm.italiano = comune::OffsetLingua() == 0;
        tm.varAttr = {"INTERNAL", "COM_0"};
        tm.varDim = {"D11", "D12", "D21", "D22"};
        tm.larghezza = 320, tm.altezza = 240;
        tm.prefissoData = "DATA.";
        tm.ultimoData = 2047;
        const std::string cfg = "[Macro]\r\nMAC_NULL=NONE,0,0,0,0\r\nMAC_PAGE=1,0,0,1,0,Pagina,Page\r\n"
                                "MAC_WRITE=2,0,0,2,0,Indirizzo,Valore,Address,Value\r\n";
        StatoMenu iniziale;
        iniziale.fore = progetto::RgbValore(255, 255, 0);
        iniziale.back = progetto::RgbValore(0, 0, 153);
        progetto::MenuGrafico menu;
        menu.NumItem = 3;
        menu.DimItem = "D12";
        menu.CursorShape = 2;
        menu.AddrPos = "DATA.1200";
        menu.Voci[1] = {"START", "MAC_PAGE", "2", 0, "0", "INTERNAL"};
        menu.Voci[2] = {"STOP", "MAC_WRITE", "100", 1, "0", "INTERNAL"};
        // Its texts are the terminal's codes: "Сброс" holds letters of both strips.
        menu.Voci[3] = {comune::ASingoloByte("Сброс RESET", comune::CodePage::TerminaleCirillico), "MAC_NULL", "0", 0, "0", "COM_0"};
        ui::frmMenuGraph f(tm, cfg, true, iniziale, &menu, &menu, 8, 8);
        Salva(f, uscita / "graphic-menu-editor.png");
    }
    {
        // Three pictures of our own, drawn here.
        std::vector<std::string> file;
        for (int k = 0; k < 3; ++k) {
            progetto::Pixel p{48, 32, {}};
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 48; ++x)
                    p.rgb.push_back((x - 24) * (x - 24) + (y - 16) * (y - 16) < 100 + 120 * k ? progetto::RgbValore(40 * k, 160, 255 - 80 * k)
                                                                                            : 0xFFFFFF);
            const auto f = cartella / ("p" + std::to_string(k) + ".bmp");
            const auto dati = ScriviBitmap(p);
            test::WriteFileBytes(f, std::string(dati.begin(), dati.end()));
            file.push_back(f.string());
        }
        size_t prossimo = 0;
        ui::RispostaSceltaBmp() = [&] { return file[prossimo++ % file.size()]; };
        VariabileImmagini v{.tipo = "BIT_OBJ", .com = "COM1", .indPlc = "1", .area = "DATA_", .indirizzo = "10"};
        ui::frmEditObj f(documento, v, 4);
        for (int i = 0; i < 3; ++i) f.InserisciImmagine(true);
        Salva(f, uscita / "graphic-image-list.png");
        ui::RispostaSceltaBmp() = nullptr;
    }
    {
        ui::frmColori piccolo(progetto::RgbValore(0, 0, 255));
        Salva(piccolo, uscita / "colour-picker-basic.png");
        ui::frmColori grande(progetto::RgbValore(153, 0, 102));
        Salva(grande, uscita / "colour-picker-all.png");
    }
    platform::SetSettingsFile({});
    return 0;
}
