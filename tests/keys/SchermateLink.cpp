// Not a test: pictures of the automatic page-link dialog in both modes and of the page-link bar, into
// the folder given as the first argument.
#include <QApplication>
#include <QComboBox>
#include <QPixmap>

#include "common/OffsetLingua.h"
#include "keys/CollegamentoPagina.h"
#include "keys/ui/frmAutoLink.h"
#include "platform/ProgramFolder.h"
#include "project/BarraLink.h"
#include "shell/ui/BarraLinkPagina.h"

using namespace parvela;

// One project serves all three pictures: the dialog is grabbed in both modes first, and only then
// are links written to the pages for the bar.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString cartella = argc > 1 ? argv[1] : ".";
    comune::ImpostaOffsetLingua(10000);
    platform::SetProgramFolder(PARVELA_SHIPPED_DATA);

    progetto::ModelloProgetto p;
    // Six slots make indices 1 to 5 usable as pages; slot 0 is not filled.
    p.Lingue[1].Pagine.resize(6);
    const std::vector<std::string> tasti = tasti::TastiCollegabili("F_1..F_12,ALR,L,R,U,D,INF,C,E");
    for (int pg = 1; pg <= 5; ++pg) {
        auto& k = p.Lingue[1].Pagine[size_t(pg)].Pulsanti;
        // Records count from 1, hence the extra slot: tasti[0] names k[1].
        k.resize(tasti.size() + 1);
        for (size_t i = 0; i < tasti.size(); ++i) k[i + 1].NomeTasto = tasti[i];
    }
    p.PorteSeriali.resize(2);
    p.Dati.MainCom = "COM_0";
    for (bool crea : {true, false}) {
        // The callback accepts the request without linking anything; the links come from the
        // direct CollegaPagine call below.
        tasti::ui::frmAutoLink d(p, tasti, crea, [](const tasti::RichiestaCollegamento&) { return true; });
        d.cmbPaginaFin->setCurrentIndex(4);
        // findText gives -1 for a missing entry, which would leave the box with no selection, so R
        // and L must be among the keys.
        d.cmbIncPage->setCurrentIndex(d.cmbIncPage->findText("R"));
        d.cmbDecPage->setCurrentIndex(d.cmbDecPage->findText("L"));
        d.show();
        QApplication::processEvents();
        d.grab().save(cartella + (crea ? "/auto-link.png" : "/remove-link.png"));
    }

    // Page 1 of a keypad terminal with links on F_1, F_2, U, L and R.
    tasti::CollegaPagine(p, {0, 4, "R", "L", true, true});
    auto& k = p.Lingue[1].Pagine[1].Pulsanti;
    for (const char* n : {"F_1", "F_2", "U"}) {
        for (auto& t : k)
            if (t.NomeTasto == n) {
                t.MacroP = "MAC_PAGE";
                // F_1 gets page 2, F_2 page 3 and U page 4. Testing for U first matters, since
                // that name has no third character to read.
                t.ParametriP[1] = n[0] == 'U' ? "4" : n[2] == '1' ? "2" : "3";
            }
    }
    shell::ui::BarraLinkPagina bar;
    // Read after the links are in place, as the bar is given the links of page 1 at this moment.
    bar.Mostra(progetto::LinkPagina(p, "Model=NUE_780", 1));
    bar.resize(420, bar.height());
    // Has Qt paint the palette's background behind the bar, which is grabbed here without a parent
    // window.
    bar.setAutoFillBackground(true);
    bar.show();
    QApplication::processEvents();
    bar.grab().save(cartella + "/page-link-bar.png");
    return 0;
}
