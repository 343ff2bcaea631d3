#include "compile/ui/ComandiCompilazione.h"

#include "compile/asm/PagineGnu.h"
#include "compile/asm/PagineAseg.h"
#include "compile/asm/SorgenteSetup.h"
#include "compile/build/Compilazione.h"
#include "compile/ui/frmDimensioni.h"
#include "shell/StatoShell.h"
#include "shell/ui/Dialoghi.h"
#include "shell/ui/MDIMain.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include <memory>
#include <string>

namespace parvela::compile::ui {

namespace {

// The compile button of the main toolbars is their tenth.
void PulsantiCompila(shell::ui::MDIMain& main, bool abilitati) {
    for (const char* barra : {"Toolbar1", "Toolbar4"})
        if (QAction* a = main.PulsanteBarra(barra, 10)) a->setEnabled(abilitati);
}

int EseguiCompilazione(shell::ui::MDIMain& main) {
    std::unique_ptr<shell::ui::frmWait> attesa;
    ServiziCompilazione& s = Compilazione().servizi;
    const ServiziCompilazione prima = s;
    s.abilitaCompila = [&main](bool on) { PulsantiCompila(main, on); };
    if (!s.creaSetupAsm) s.creaSetupAsm = [] { return CreaSetupAsm(); };
    if (!s.creaPagesAsm) s.creaPagesAsm = [] { return CreaPagesAsmCAN(); };
    if (!s.creaPageAsm) s.creaPageAsm = [] { return CreaPageAsm(); };
    s.mostraAttesa = [&] {
        attesa = std::make_unique<shell::ui::frmWait>(&main);
        shell::Shell().AttesaAnnullata = false;
        attesa->cmdAnnulla->setVisible(true);
        attesa->show();
    };
    s.tempoAttesa = [&](const std::string& testo) {
        if (attesa) attesa->Label2->setText(QString::fromStdString(testo));
    };
    s.attesaAnnullata = [] { return shell::Shell().AttesaAnnullata; };
    s.chiudiAttesa = [&] { attesa.reset(); };
    const int esito = GestioneCompilazione();
    attesa.reset();
    s = prima;
    return esito;
}

}  // namespace

void CollegaCompilazione(shell::ui::MDIMain& main) {
    QPointer<shell::ui::MDIMain> finestra(&main);
    main.Routine().Registra("Compilazione", "GestioneCompilazione", [finestra](int) {
        return finestra ? EseguiCompilazione(*finestra) : 0;
    });
    main.Routine().Registra("frmDimensioni", "ControllaDimensioneFile", [finestra](int) {
        if (finestra) MostraDimensioni(finestra);
        return 0;
    });
}

}  // namespace parvela::compile::ui
