/*
 * Implements two dialogs that locate networks and elements in a ladder program. In the find
 * window, toolbar actions and the Return key all pass through Comando, which copies the widgets
 * into the search options and then calls the search object. LoadTrova1 keeps the lists in step
 * with the kind of thing searched for, and the replace controls appear on the first replace
 * command. The go-to dialog turns a typed or picked entry into a network and hands its position to
 * a callback.
 */
#include "ladder/ui/frmTrova.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QVBoxLayout>

#include "common/ui/TestoUi.h"
#include "ladder/ui/frmElenco.h"
#include "platform/MessageSink.h"

namespace parvela::ladder::ui {

using comune::ui::TestoUi;

// The initialisers depend on each other in this order: c_ is made from interazione_, and r_ from
// c_. Members are built in the order the class declares them, so that order must stay the same.
frmTrova::frmTrova(CProgetto& programma, VistaRicerca& vista, progetto::DocumentoProgetto& documento, QWidget* padre)
    : QDialog(padre),
      interazione_(this),
      c_(ContestoDialoghi::Di(documento, interazione_)),
      r_(programma, c_, vista),
      p_(programma) {
    setObjectName("frmTrova");
    comune::ui::Didascalia(this, 585, {}, "windowTitle");
    setModal(false);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    r_.modifica = c_.modifica;

    // The first string of each entry is the name the lines below use to find the action and the
    // key that Comando compares. A changed spelling must change in all these places.
    QToolBar* barra = BarraComandi(this, "ToolbarTrova",
                                   {{"Esci", TestoUi(377)},
                                    {nullptr, {}},
                                    {"Trova", TestoUi(585)},
                                    {"Sostituisci ...", TestoUi(675) + " ..."},
                                    {"Sostituisci Tutto", TestoUi(693)},
                                    {nullptr, {}},
                                    {"Successivo", TestoUi(810)},
                                    {"Precedente", TestoUi(380)}},
                                   [this](const QString& chiave) { Comando(chiave); });
    for (const auto& [chiave, n] : {std::pair{"Esci", 377}, {"Trova", 585}, {"Sostituisci Tutto", 693},
                                     {"Successivo", 810}, {"Precedente", 380}})
        if (QAction* a = barra->findChild<QAction*>(chiave)) comune::ui::Didascalia(a, n);
    sostituisci_ = comune::ui::Didascalia(barra->findChild<QAction*>("Sostituisci ..."), 675, " ...");
    sostituisciTutto_ = barra->findChild<QAction*>("Sostituisci Tutto");

    auto* griglia = new QGridLayout;
    griglia->addWidget(comune::ui::Didascalia(new QLabel(this), 522), 0, 0, 1, 2);
    const int etichette[3] = {9972, 542, 543};
    for (int i = 0; i < 3; ++i) {
        auto* l = comune::ui::Didascalia(new QLabel(this), etichette[i], " : ");
        cmbTrova_[i] = new QComboBox(this);
        cmbTrova_[i]->setObjectName(QString("cmbTrova_%1").arg(i));
        griglia->addWidget(l, i + 1, 0);
        griglia->addWidget(cmbTrova_[i], i + 1, 1);
        // The third label is kept because LoadTrova1 hides it together with its list.
        if (i == 2) lblTrova2_ = l;
    }
    txtTesto_ = new QLineEdit(DaByte(RicercaLadder::UltimaRicerca()), this);
    txtTesto_->setObjectName("txtTesto");
    txtSostituisci_ = new QLineEdit(this);
    txtSostituisci_->setObjectName("txtSostituisci");
    lblTrova4_ = comune::ui::Didascalia(new QLabel(this), 231, " : ");
    griglia->addWidget(comune::ui::Didascalia(new QLabel(this), 393, " : "), 4, 0);
    griglia->addWidget(txtTesto_, 4, 1);
    griglia->addWidget(lblTrova4_, 5, 0);
    griglia->addWidget(txtSostituisci_, 5, 1);
    chkTrovaParole_ = comune::ui::Didascalia(new QCheckBox(this), 761);
    chkTrovaParole_->setObjectName("chkTrovaParole");
    chkMaiuscole_ = comune::ui::Didascalia(new QCheckBox(this), 762);
    chkMaiuscole_->setObjectName("chkMaiuscole");
    auto* opzioni = new QHBoxLayout;
    opzioni->addWidget(chkTrovaParole_);
    opzioni->addWidget(chkMaiuscole_);
    auto* l = new QVBoxLayout(this);
    l->setMenuBar(barra);
    // A tool bar narrower than its size hint moves actions behind an extension button; this
    // minimum keeps them in view.
    setMinimumWidth(barra->sizeHint().width() + 24);
    l->addLayout(griglia);
    l->addLayout(opzioni);

    // Filling an empty combo box selects its first entry and emits currentIndexChanged. The
    // connections are made afterwards, so the first fill is the direct LoadTrova1 call below.
    cmbTrova_[0]->addItems({TestoUi(583), "Network"});
    connect(cmbTrova_[0], &QComboBox::currentIndexChanged, this, [this] { LoadTrova1(); });
    // An entry picked again refills the lists as well: the way to be offered a network added while
    // the window is open.
    connect(cmbTrova_[0], &QComboBox::activated, this, [this] { LoadTrova1(); });
    LoadTrova1();
    // The replacement field and its label stay hidden until the first replace command in Comando.
    txtSostituisci_->hide();
    lblTrova4_->hide();
    sostituisciTutto_->setEnabled(false);
    connect(txtTesto_, &QLineEdit::returnPressed, this, [this] { Comando("Trova"); });
}

// Refills the dependent lists for the kind chosen in the first one. Both go back to their first
// entry, so an earlier choice of field or network is lost.
void frmTrova::LoadTrova1() {
    const bool reti = cmbTrova_[0]->currentIndex() == 1;
    cmbTrova_[1]->clear();
    // The position in these arrays becomes opzioni.campo, so reordering them changes which field
    // is searched. Index 2, for example, is text 561 in both.
    static constexpr int kCampiReti[3] = {159, 560, 561};
    static constexpr int kCampiElementi[3] = {158, 578, 561};
    for (int id : reti ? kCampiReti : kCampiElementi) cmbTrova_[1]->addItem(TestoUi(id));
    cmbTrova_[2]->clear();
    cmbTrova_[2]->setVisible(!reti);
    lblTrova2_->setVisible(!reti);
    if (!reti) {
        // This entry must stay first: LeggiOpzioni takes index 0 to mean that no single network
        // was chosen.
        cmbTrova_[2]->addItem(TestoUi(511));
        for (const std::string& v : VociNetwork(p_)) cmbTrova_[2]->addItem(DaByte(v));
        cmbTrova_[2]->setCurrentIndex(0);
    }
    cmbTrova_[1]->setCurrentIndex(0);
    // Network headers hold no element fields to replace.
    if (sostituisci_) sostituisci_->setEnabled(!reti);
    // Replacing all needs both conditions: elements as the kind, and replace mode already on.
    if (sostituisciTutto_) sostituisciTutto_->setEnabled(!reti && r_.modoSostituzione);
}

void frmTrova::LeggiOpzioni() {
    OpzioniRicerca& o = r_.opzioni;
    o.reti = cmbTrova_[0]->currentIndex() == 1;
    // An empty combo box has index -1, which is raised to 0 here.
    o.campo = std::max(0, cmbTrova_[1]->currentIndex());
    // Index 0 or a search among networks gives an empty name; index 2 gives the text of the second
    // network listed.
    o.reteScelta = o.reti || cmbTrova_[2]->currentIndex() <= 0 ? std::string() : AByte(cmbTrova_[2]->currentText());
    o.testo = AByte(txtTesto_->text());
    o.sostituzione = AByte(txtSostituisci_->text());
    o.interaParola = chkTrovaParole_->isChecked();
    o.maiuscole = chkMaiuscole_->isChecked();
}

// The options are read before the key is looked at, so a command works on what the window shows
// now. An unknown key does nothing more.
void frmTrova::Comando(const QString& chiave) {
    LeggiOpzioni();
    if (chiave == "Esci") {
        close();
    } else if (chiave == "Trova") {
        r_.TrovaPrimo();
    } else if (chiave == "Successivo") {
        r_.TrovaSuccessivo();
    } else if (chiave == "Precedente") {
        r_.TrovaPrecedente();
    } else if (chiave == "Sostituisci ...") {
        // Taken before the call, since Sostituisci can change the mode. Only a call that starts
        // outside replace mode reveals the field and sets the caption again without its dots.
        const bool primo = !r_.modoSostituzione;
        r_.Sostituisci();
        if (primo) {
            comune::ui::Didascalia(sostituisci_, 675);
            sostituisciTutto_->setEnabled(true);
            txtSostituisci_->show();
            lblTrova4_->show();
        }
    } else if (chiave == "Sostituisci Tutto") {
        r_.SostituisciTutto();
    }
}

// The program is kept by reference and must outlive the dialog. The callback receives the
// Posizione of the network found.
frmVaiaNet::frmVaiaNet(const CProgetto& programma, std::function<void(int32_t)> apri, QWidget* padre)
    : QDialog(padre), p_(programma), apri_(std::move(apri)) {
    setObjectName("frmVaiaNet");
    setWindowTitle(TestoUi(629));
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint);
    auto* intro = new QLabel(TestoUi(630), this);
    intro->setObjectName("lblIntro");
    auto* perNome = new QRadioButton(TestoUi(631), this);
    perNome->setObjectName("optNetwork_0");
    perNome->setChecked(true);
    auto* perTitolo = new QRadioButton(TestoUi(560), this);
    perTitolo->setObjectName("optNetwork_1");
    auto* testo = new QLineEdit(this);
    testo->setObjectName("txtNomeNet");
    auto* sfoglia = new QPushButton(TestoUi(175), this);
    sfoglia->setObjectName("cmdSfogliaDati_0");
    // Push buttons in a dialog are auto-default; without this, Return in the text field could
    // press the browse button instead of OK.
    sfoglia->setAutoDefault(false);
    QPushButton* ok = nullptr;
    QDialogButtonBox* bottoni = OkAnnulla(this, &ok);
    auto* riga = new QHBoxLayout;
    riga->addWidget(testo);
    riga->addWidget(sfoglia);
    auto* l = new QVBoxLayout(this);
    l->addWidget(intro);
    l->addWidget(perNome);
    l->addWidget(perTitolo);
    l->addLayout(riga);
    l->addWidget(bottoni);

    connect(ok, &QPushButton::clicked, this, [this, perTitolo, testo] {
        const std::string cercato = AByte(testo->text());
        // The remembered pick counts only while searching by name and while the text still equals
        // the picked name. If two networks are called A and the second was picked, its title
        // selects the second; once the text is edited, the plain search below decides.
        const CNetwork* n = !perTitolo->isChecked() && !sceltoNome_.empty() && cercato == sceltoNome_
                                ? TrovaVoceNetwork(p_, sceltoNome_, sceltoTitolo_)
                                : nullptr;
        if (!n) n = TrovaNetwork(p_, cercato, perTitolo->isChecked());
        // When nothing is found the dialog stays open, so the text can be corrected.
        if (!n) {
            MessaggioLadder(633, platform::Stile::Critical);
            return;
        }
        // The callback runs while the dialog is still open; accept closes it afterwards.
        apri_(n->Posizione);
        accept();
    });
    connect(sfoglia, &QPushButton::clicked, this, [this, perNome, testo] {
        frmElenco elenco(this);
        elenco.Riempi(VociNetwork(p_));
        const SceltaElenco s = elenco.Scegli(AByte(testo->text()), {});
        // This happens even if the list is cancelled: the search goes back to names, while the
        // text and the remembered pick stay as they were.
        perNome->setChecked(true);
        if (s.annullata) return;
        testo->setText(DaByte(s.operando));
        sceltoNome_ = s.operando;
        sceltoTitolo_ = s.simbolo;
    });
}

}  // namespace parvela::ladder::ui
