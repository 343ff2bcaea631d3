/*
 * Two dialogs that gather the choices for a subroutine export or import and leave the work itself
 * to a callback given by the caller. Networks are picked from combo boxes whose entry index is
 * passed on as the network's position. The export checks that its range is in order before calling
 * back. The import keeps its file path in one process-wide string, written through ImpostaFile and
 * read again when the user confirms, so a later import dialog opens with the same file.
 */
#include "ladder/ui/frmSubroutine.h"

#include <QComboBox>
#include <QFileDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/MessaggioRisorsa.h"
#include "common/ui/DialoghiFile.h"
#include "common/ui/TestoUi.h"
#include "ladder/RicercaLadder.h"
#include "ladder/Reti.h"
#include "ladder/StatoLadder.h"
#include "ladder/ui/SupportoDialoghi.h"
#include "platform/MessageSink.h"
#include "platform/SettingsStore.h"

namespace parvela::ladder::ui {

using comune::ui::TestoUi;

// The function-local static lives as long as the process, and the reference lets callers write it
// as well as read it. It is empty until a file is set.
std::string& PercorsoSubroutine() {
    static std::string percorso;
    return percorso;
}

namespace {
// Entries are added in the order VociNetwork returns them and are never sorted here. The OK
// handlers pass currentIndex() on as a position, so a sorted or filtered list would act on the
// wrong network.
QComboBox* ListaReti(QWidget* padre, const CProgetto& p, const char* nome) {
    auto* c = new QComboBox(padre);
    c->setObjectName(nome);
    for (const std::string& v : VociNetwork(p)) c->addItem(DaByte(v));
    c->setCurrentIndex(0);
    return c;
}
}  // namespace

frmEsportaSub::frmEsportaSub(const CProgetto& p, std::function<void(int32_t, int32_t)> esporta, QWidget* padre)
    : QDialog(padre) {
    setObjectName("frmEsportaSub");
    setWindowTitle(TestoUi(712));
    cmbNetIni_ = ListaReti(this, p, "cmbNetIni");
    cmbNetEnd_ = ListaReti(this, p, "cmbNetEnd");
    auto* campi = new QFormLayout;
    campi->addRow(TestoUi(714), cmbNetIni_);
    campi->addRow(TestoUi(715), cmbNetEnd_);
    // OkAnnulla fills this pointer, so the connect on it has to come after that call.
    QPushButton* ok = nullptr;
    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel(TestoUi(713), this));
    l->addLayout(campi);
    l->addWidget(OkAnnulla(this, &ok));
    connect(ok, &QPushButton::clicked, this, [this, esporta] {
        // Both ends are zero-based and included in the check: third and fifth entries give 2 and
        // 4, and the same entry twice is a valid range of one network. A reversed pair shows the
        // message and leaves the dialog open for another choice.
        const int primo = cmbNetIni_->currentIndex(), ultimo = cmbNetEnd_->currentIndex();
        if (ultimo < primo) {
            comune::MessaggioRisorsa(716, 712, platform::Stile::Critical);
            return;
        }
        // Hidden first, so the dialog is off the screen while the callback runs. accept() then
        // sets the Accepted result, which hide() alone does not.
        hide();
        esporta(primo, ultimo);
        accept();
    });
}

frmImportaSub::frmImportaSub(const CProgetto& p, std::function<bool(const std::string&, bool, int32_t)> importa,
                             QWidget* padre)
    : QDialog(padre) {
    setObjectName("frmImportaSub");
    setWindowTitle(TestoUi(717));
    // Starts from the path left by the previous import, so OK can be pressed without browsing
    // again.
    lblFile_ = new QLabel(DaPercorso(PercorsoSubroutine()), this);
    lblFile_->setObjectName("lblFile");
    lblFile_->setFrameShape(QFrame::Panel);
    lblFile_->setAlignment(Qt::AlignCenter);
    lblFile_->setEnabled(false);
    auto* sfoglia = new QPushButton(TestoUi(175), this);
    sfoglia->setObjectName("cmdSfoglia");
    sfoglia->setAutoDefault(false);
    auto* fondo = new QRadioButton(TestoUi(544), this);
    fondo->setObjectName("optFondo");
    fondo->setChecked(true);
    optPrima_ = new QRadioButton(TestoUi(720), this);
    optPrima_->setObjectName("optPrima");
    // The position list matters only when importing in front of a network. It starts disabled to
    // match the checked optFondo, and the toggled connection below keeps it in step with
    // optPrima_.
    cmbNet_ = ListaReti(this, p, "cmbNet");
    cmbNet_->setEnabled(false);
    QPushButton* ok = nullptr;
    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel(TestoUi(718), this));
    l->addWidget(lblFile_);
    l->addWidget(sfoglia, 0, Qt::AlignRight);
    l->addWidget(new QLabel(TestoUi(719), this));
    l->addWidget(fondo);
    l->addWidget(optPrima_);
    l->addWidget(cmbNet_);
    l->addWidget(OkAnnulla(this, &ok));
    connect(optPrima_, &QRadioButton::toggled, cmbNet_, &QComboBox::setEnabled);
    connect(sfoglia, &QPushButton::clicked, this, [this] {
        auto d = comune::ui::NuovoDialogoFile(this, TestoUi(225), DaPercorso(CartellaImpExp().string()),
                                              "Subroutine Ladder (*.sub)");
        d->setFileMode(QFileDialog::ExistingFile);
        // Cancelling leaves both the stored path and the remembered folder as they were.
        if (d->exec() != QDialog::Accepted || d->selectedFiles().isEmpty()) return;
        const std::string scelto = APercorso(d->selectedFiles().front());
        platform::SaveSetting("Generale", "PathPlcImpExp", std::filesystem::path(scelto).parent_path().string());
        // What is stored is the name returned by FileSubScelto, not the raw selection, while the
        // folder saved above comes from the raw selection.
        ImpostaFile(FileSubScelto(scelto));
    });
    connect(ok, &QPushButton::clicked, this, [this, importa] {
        // The label's text stands in for the path here, which holds because ImpostaFile and the
        // constructor set it from PercorsoSubroutine().
        if (lblFile_->text().isEmpty()) {
            comune::MessaggioRisorsa(140, 250, platform::Stile::Critical);
            return;
        }
        // The dialog closes as accepted whatever the callback returns, so the outcome has to be
        // read from importato. The position is passed even for an import at the end, and an empty
        // list, whose index is -1, gives 0.
        hide();
        importato = // The file's own bytes, not the name shown.
        importa(PercorsoSubroutine(), optPrima_->isChecked(), std::max(0, cmbNet_->currentIndex()));
        accept();
    });
}

// Path and label are changed together; writing PercorsoSubroutine() directly while the dialog is
// open would leave the old name on show.
void frmImportaSub::ImpostaFile(const std::string& file) {
    PercorsoSubroutine() = file;
    lblFile_->setText(DaPercorso(file));
}

}  // namespace parvela::ladder::ui
