#include "project/ui/frmConfigInputs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "common/ui/TestoUi.h"
#include "project/OpzioniProgetto.h"
#include "project/ui/SupportoEditori.h"
#include "project/ui/frmOpzioniPrg.h"

namespace parvela::progetto::ui {

using comune::ui::TestoUi;

frmConfigInputs::frmConfigInputs(DocumentoProgetto& documento, bool arm, int ultimoIndiceData, QWidget* parent)
    : QDialog(parent), documento_(documento), arm_(arm), lavoro_(documento.Modello().Plc.Domotica) {
    setObjectName("frmConfigInputs");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* radice = new QVBoxLayout(this);
    auto etichetta = [this](const QString& nome, const QString& testo) {
        auto* l = new QLabel(testo, this);
        l->setObjectName(nome);
        return l;
    };
    auto casella = [this](const QString& nome, const QString& testo) {
        auto* k = new QCheckBox(testo, this);
        k->setObjectName(nome);
        return k;
    };
    radice->addWidget(etichetta("lblTitolo", TestoUi(873)), 0, Qt::AlignHCenter);
    auto* g = new QGridLayout;
    radice->addLayout(g);
    g->addWidget(etichetta("lblInsegna_0", TestoUi(874)), 0, 0, Qt::AlignRight);
    espa_ = new QComboBox(this);
    espa_->setObjectName("cmbExpa");
    g->addWidget(espa_, 0, 1);
    abilita_ = casella("chkEnable", TestoUi(898));
    g->addWidget(abilita_, 0, 2, 1, 2);
    g->addWidget(etichetta("lblInsegna_1", TestoUi(875)), 1, 0, Qt::AlignRight);
    tipo_ = new QComboBox(this);
    tipo_->setObjectName("cmbTypeInput");
    g->addWidget(tipo_, 1, 1, 1, 3);
    g->addWidget(etichetta("lblInsegna_2", TestoUi(1019)), 2, 0, 1, 2, Qt::AlignRight);
    g->addWidget(etichetta("lblInsegna_3", "DATA"), 2, 2);
    data_ = new CasellaNumero([ultimoIndiceData] { return int64_t(ultimoIndiceData); }, 0, CasellaNumero::Uscita::Data,
                              false, this);
    data_->setObjectName("txtData");
    data_->setText("0");
    data_->setMaximumWidth(80);
    g->addWidget(data_, 2, 3);
    griglia_ = new QTableWidget(this);
    griglia_->setObjectName("MSHFlexGrid");
    griglia_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    griglia_->setSelectionMode(QAbstractItemView::NoSelection);
    griglia_->verticalHeader()->setVisible(false);
    radice->addWidget(griglia_, 1);
    auto* basso = new QHBoxLayout;
    radice->addLayout(basso);
    auto* presenze = new QVBoxLayout;
    basso->addLayout(presenze);
    QCheckBox* display = casella("chkDisplay", "Display");
    QCheckBox* indoor = casella("chkIndoor", TestoUi(871));
    QCheckBox* outdoor = casella("chkOutdoor", TestoUi(872));
    for (QCheckBox* k : {display, indoor, outdoor}) presenze->addWidget(k);
    basso->addStretch();
    auto* annulla = new QPushButton(TestoUi(318), this);
    annulla->setObjectName("cmdAnnulla");
    connect(annulla, &QPushButton::clicked, this, &QDialog::reject);
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("cmdOk");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &frmConfigInputs::Ok);
    basso->addWidget(annulla);
    basso->addWidget(ok);
    setWindowTitle(TestoUi(873));

    connect(espa_, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] {
        if (!caricamento_) SceltaEspansione();
    });
    connect(tipo_, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { SceltaTipo(); });
    connect(abilita_, &QCheckBox::toggled, this, [this](bool si) {
        if (const int i = Selezionata()) lavoro_.Disabilitato[size_t(i)] = !si;
        AggiornaGrigliaStringhe();
    });
    // The box's text as it stands once its own bound has run: the change that held a value at the
    // bound reaches here after the one it replaced, whose text the box no longer shows.
    connect(data_, &QLineEdit::textChanged, this, [this] {
        if (const int i = Selezionata()) lavoro_.DataAnalog[size_t(i)] = AByte(data_->text());
        AggiornaGrigliaStringhe();
    });

    // Loading: the lists as the project holds them, the first expansion selected.
    caricamento_ = true;
    const int n = int(lavoro_.Tipo.size()) - 1;
    lavoro_.DataAnalog.resize(lavoro_.Tipo.size());
    lavoro_.Disabilitato.resize(lavoro_.Tipo.size(), false);
    for (int i = 1; i <= n; ++i) espa_->addItem(QString::number(i));
    abilita_->setChecked(false);
    abilita_->setEnabled(false);
    if (n > 0) {
        espa_->setCurrentIndex(0);
        const int tipi = arm_ ? 13 : 11;
        {
            // The first entry added becomes the current one: unheard, or expansion 1 would take its
            // type before its own is selected below.
            const QSignalBlocker blocco(tipo_);
            for (int k = 0; k < tipi; ++k) tipo_->addItem(DaByte(TipiEspansione()[size_t(k)]));
        }
        SceltaEspansione();
        abilita_->setEnabled(true);
    }
    display->setChecked(lavoro_.Display);
    indoor->setChecked(lavoro_.Indoor);
    outdoor->setChecked(lavoro_.Outdoor);
    AggiornaGrigliaStringhe();
    caricamento_ = false;
}

int frmConfigInputs::Selezionata() const { return espa_->currentIndex() + 1; }

void frmConfigInputs::SceltaEspansione() {
    const int i = Selezionata();
    if (i < 1) return;
    const int codice = CodiceTipo(lavoro_.Tipo[size_t(i)]);
    // A code above the list's (or an ARM type on another terminal) shows and becomes "TRV 0917".
    tipo_->setCurrentIndex(codice < tipo_->count() ? codice : 2);
    SceltaTipo();
    abilita_->setChecked(!lavoro_.Disabilitato[size_t(i)]);
    // A stored start beyond the DATA area is shown as it stands: cut here, an OK that touched nothing
    // would store another word. What is typed keeps to the area.
    if (arm_) MostraTesto(data_, DaByte(lavoro_.DataAnalog[size_t(i)]));
}

void frmConfigInputs::SceltaTipo() {
    const int i = Selezionata();
    if (i >= 1 && tipo_->currentIndex() >= 0) lavoro_.Tipo[size_t(i)] = std::to_string(tipo_->currentIndex());
    AggiornaGrigliaStringhe();
}

void frmConfigInputs::AggiornaGrigliaStringhe() {
    const std::vector<RigaEspansione> righe = RigheEspansioni(lavoro_, arm_);
    griglia_->clear();
    griglia_->setColumnCount(5);
    griglia_->setRowCount(int(righe.size()));
    griglia_->setHorizontalHeaderLabels({"Id", TestoUi(867), TestoUi(756), TestoUi(804), "DATA Ini.Var Analog"});
    const int larghezze[5] = {600, 1600, 600, 1600, 1900};
    for (int c = 0; c < 5; ++c) griglia_->setColumnWidth(c, larghezze[c] / 15);
    for (int r = 0; r < int(righe.size()); ++r) {
        const RigaEspansione& x = righe[size_t(r)];
        const QString celle[5] = {QString::number(r + 1), DaByte(x.tipo), x.abilitata ? TestoUi(674) : QString("No"),
                                  QString::number(x.nodo), DaByte(x.data)};
        for (int c = 0; c < 5; ++c) {
            auto* cella = new QTableWidgetItem(celle[c]);
            cella->setTextAlignment(Qt::AlignCenter);
            // An expansion without room on the network shows red.
            if (c >= 1 && c <= 3) cella->setBackground(x.fuoriRete ? QColor(255, 0, 0) : QColor(255, 255, 255));
            griglia_->setItem(r, c, cella);
        }
    }
    if (const int i = Selezionata()) griglia_->setCurrentCell(i - 1, 0);
    VisualizzaDataAnalogiche();
}

void frmConfigInputs::VisualizzaDataAnalogiche() {
    const bool si = arm_ && tipo_->currentText() == "DUX 5535R";
    for (const char* nome : {"lblInsegna_2", "lblInsegna_3"}) findChild<QWidget*>(nome)->setVisible(si);
    data_->setVisible(si);
}

void frmConfigInputs::Ok() {
    lavoro_.Display = findChild<QCheckBox*>("chkDisplay")->isChecked();
    lavoro_.Indoor = findChild<QCheckBox*>("chkIndoor")->isChecked();
    lavoro_.Outdoor = findChild<QCheckBox*>("chkOutdoor")->isChecked();
    // Marks the project modified only when the lists or flags changed: an OK that changed nothing
    // would otherwise ask to save a project that is as its file holds it.
    documento_.Esegui([this](ModelloProgetto& p) { SalvaEspansioni(p.Plc.Domotica, lavoro_); });
    accept();
}

}  // namespace parvela::progetto::ui
