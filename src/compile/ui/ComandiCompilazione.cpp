#include "compile/ui/ComandiCompilazione.h"
#include "project/DocumentoProgetto.h"

#include "compile/asm/PagineGnu.h"
#include "compile/asm/PagineAseg.h"
#include "compile/asm/SorgenteSetup.h"
#include "compile/build/Compilazione.h"
#include "compile/ui/frmDimensioni.h"
#include "catalogue/ConfigurazioneTerminale.h"
#include "common/ui/TestoUi.h"
#include "common/StatoFinestre.h"
#include "common/Testo.h"
#include "platform/HiResTimer.h"
#include "common/ui/Dialoghi.h"
#include "common/ui/FinestraPrincipale.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>

#include <memory>
#include <string>

namespace parvela::compile::ui {

namespace {

// The compile button of the main toolbars is their tenth.
void PulsantiCompila(comune::ui::BarrePrincipali& barre, bool abilitati) {
    for (const char* barra : {"Toolbar1", "Toolbar4"})
        if (QAction* a = barre.PulsanteBarra(barra, 10)) a->setEnabled(abilitati);
}

using comune::ui::TestoUi;

// The page compile's progress window: the program-compile heading, one bar step per compile step.
// The bar's maximum grows when the steps outrun it; the last step ("Compile Done!") stays in view
// for a moment, as the compile's end is all the user sees of it for a project without a PLC.
class ProgressoPagine {
public:
    ProgressoPagine(QWidget* padre, bool* annullato, const catalogo::StatoTerminale& terminale)
        : padre_(padre), annullato_(annullato), terminale_(terminale) {}
    void Passo(const std::string& testo) {
        if (!finestra_) {
            finestra_ = std::make_unique<comune::ui::frmProgress>(padre_, annullato_);
            finestra_->lblInfo1[0]->setText(TestoUi(160));
            finestra_->pBar1->setRange(0, Grafico() ? 18 : 15);
            finestra_->pBar1->setValue(0);
            finestra_->show();
        }
        QProgressBar* b = finestra_->pBar1;
        if (b->value() + 1 > b->maximum()) b->setMaximum(b->value() + 1);
        b->setValue(b->value() + 1);
        finestra_->lblInfo1[1]->setText(QString::fromStdString(testo));
        finestra_->repaint();
    }
    void Chiudi() {
        if (!finestra_) return;
        if (finestra_->lblInfo1[1]->text() == TestoUi(215)) {
            finestra_->pBar1->setValue(finestra_->pBar1->maximum());
            finestra_->repaint();
            platform::Wait(Grafico() ? 200 : 1000);
        }
        finestra_.reset();
    }

private:
    bool Grafico() const { return comune::Maiuscolo(terminale_.ConfigurazioneTerminale.Display) == "GRAPHIC"; }

    QWidget* padre_;
    bool* annullato_;
    const catalogo::StatoTerminale& terminale_;
    std::unique_ptr<comune::ui::frmProgress> finestra_;
};

// The build's windows over `padre`; its button and free-memory panel on the main window's bars.
int EseguiCompilazione(QWidget& padre, comune::ui::BarrePrincipali& barre, comune::StatoFinestre& stato,
                       progetto::DocumentoProgetto& documento) {
    std::unique_ptr<comune::ui::frmWait> attesa;
    ProgressoPagine progresso(&padre, &stato.ProgressoAnnullato, documento.Terminale());
    ServiziCompilazione& s = Compilazione().servizi;
    const ServiziCompilazione prima = s;
    s.abilitaCompila = [&barre](bool on) { PulsantiCompila(barre, on); };
    if (!s.creaSetupAsm) s.creaSetupAsm = [&documento] { return CreaSetupAsm(documento); };
    if (!s.creaPagesAsm) s.creaPagesAsm = [&documento] { return CreaPagesAsmCAN(documento); };
    if (!s.creaPageAsm) s.creaPageAsm = [&documento] { return CreaPageAsm(documento); };
    if (!s.creaPagineAssembler)
        s.creaPagineAssembler = [&documento](const std::filesystem::path& f) { return CreaPagesAsmCAN(documento, f); };
    s.mostraAttesa = [&] {
        attesa = std::make_unique<comune::ui::frmWait>(&padre, &stato.AttesaAnnullata);
        stato.AttesaAnnullata = false;
        attesa->cmdAnnulla->setVisible(true);
        attesa->show();
    };
    s.tempoAttesa = [&](const std::string& testo) {
        if (attesa) attesa->Label2->setText(QString::fromStdString(testo));
    };
    s.attesaAnnullata = [&stato] { return stato.AttesaAnnullata; };
    s.chiudiAttesa = [&] { attesa.reset(); };
    if (!s.progressoPagine) s.progressoPagine = [&](const std::string& testo) { progresso.Passo(testo); };
    if (!s.chiudiProgressoPagine) s.chiudiProgressoPagine = [&] { progresso.Chiudi(); };
    // The free page memory stays in the status bar until the next compile.
    s.memoriaLibera = [&barre](const std::string& testo) { barre.Pannello(3)->setText(QString::fromStdString(testo)); };
    const int esito = GestioneCompilazione(documento);
    attesa.reset();
    s = prima;
    return esito;
}

}  // namespace

void CollegaCompilazione(comune::ui::FinestraPrincipale& main, comune::StatoFinestre& stato,
                         progetto::DocumentoProgetto& documento) {
    QPointer<comune::ui::FinestraPrincipale> finestra(&main);
    // The build gives -1 when it succeeded.
    main.Operazioni().compilazione.compila = [finestra, &stato, &documento] {
        return finestra && EseguiCompilazione(*finestra, *finestra, stato, documento) == -1;
    };
}

}  // namespace parvela::compile::ui
