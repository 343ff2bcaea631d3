#include "graphic/ui/frmToolWindow.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "catalogue/ConfigurazioneTerminale.h"
#include "common/Testo.h"
#include "graphic/EditorAllarme.h"
#include "graphic/EditorPagina.h"
#include "graphic/StrumentiGrafici.h"
#include "graphic/draw/Pittore.h"
#include "graphic/ui/EditorAttivo.h"
#include "platform/SettingsStore.h"
#include "graphic/SessioneGrafica.h"

namespace parvela::grafico::ui {

namespace {

// Tool captions (the tool tips of the English interface) and a short face for each button.
struct Voce {
    const char* faccia;
    const char* suggerimento;
};
const Voce kStrumenti[24] = {
    {"↖", "Select"},       {"⌫", "Delete"},        {"⊕", "Zoom"},          {"✎", "Pen"},
    {"A", "Text"},         {"╱", "Line"},          {"⬠", "Polygon"},        {"▭", "Rectangle"},
    {"■", "Solid Rectangle"}, {"○", "Circle"},     {"●", "Solid Circle"},   {"▢", "Rounded Rectangle"},
    {"▣", "Solid Rounded Rectangle"}, {"▤", "Frame"}, {"V", "Variable"},  {"▨", "Image"},
    {"▬", "Horizontal Histo"}, {"▮", "Vertical Histo"}, {"∿", "Graph"},   {"⊡", "Touch Button"},
    {"☰", "Menu"},         {"◔", "Tachometer"},    {"⊟", "Slide"},          {"◕", "Tachometer 2"},
};

// The twelve text sizes, width x height.
const int kDimensioni[12][2] = {{1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 2}, {3, 2},
                                {1, 3}, {2, 3}, {3, 3}, {2, 4}, {3, 4}, {4, 4}};

QString Stile(int32_t colore) {
    return QString("background-color: %1; border: 1px solid gray;")
        .arg(QColor::fromRgb(QtDaColore(static_cast<ColoreRGB>(colore))).name());
}

}  // namespace

frmToolWindow::frmToolWindow(QWidget* genitore) : QWidget(genitore) {
    setObjectName("frmToolWindow");
    auto* l = new QVBoxLayout(this);
    auto* griglia = new QGridLayout;
    strumenti_ = new QButtonGroup(this);
    strumenti_->setExclusive(true);
    for (int i = 0; i < 24; ++i) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString("Toolbar1_%1").arg(i + 1));
        b->setText(QString::fromUtf8(kStrumenti[i].faccia));
        b->setToolTip(kStrumenti[i].suggerimento);
        b->setCheckable(true);
        b->setFixedSize(30, 30);
        strumenti_->addButton(b, i + 1);
        griglia->addWidget(b, i / 4, i % 4);
    }
    l->addLayout(griglia);
    connect(strumenti_, &QButtonGroup::idClicked, this, [this](int id) {
        // A tool the terminal does not offer falls back to the selection.
        const QAbstractButton* b = strumenti_->button(id);
        SessioneEditor().strumenti.StrumentoGrafico = b && !b->isHidden() ? id : Strumento::Seleziona;
        SessioneEditor().strumenti.Notifica();
    });

    auto* riga = new QGridLayout;
    riga->addWidget(new QLabel("Zoom", this), 0, 0);
    zoom_ = new QComboBox(this);
    zoom_->setObjectName("cmbZoom");
    for (int z : {1, 2, 4}) zoom_->addItem(QString("x%1").arg(z), z);
    riga->addWidget(zoom_, 0, 1);
    connect(zoom_, &QComboBox::activated, this, [this](int i) {
        const int z = zoom_->itemData(i).toInt();
        SessioneEditor().strumenti.FattoreZoom = z;
        platform::SaveSetting("Inizializzazione", "Zoom", std::to_string(z));
        SessioneEditor().strumenti.Notifica();
    });

    riga->addWidget(new QLabel("Text", this), 1, 0);
    dimensione_ = new QComboBox(this);
    dimensione_->setObjectName("cmbDimensione");
    for (const auto& d : kDimensioni) dimensione_->addItem(QString("%1 x %2").arg(d[0]).arg(d[1]));
    riga->addWidget(dimensione_, 1, 1);
    connect(dimensione_, &QComboBox::activated, this, [](int i) {
        SessioneEditor().strumenti.FattoreLarghezzaTesto = kDimensioni[i][0];
        SessioneEditor().strumenti.FattoreAltezzaTesto = kDimensioni[i][1];
        SessioneEditor().strumenti.Notifica();
    });

    riga->addWidget(new QLabel("Key", this), 2, 0);
    forma_ = new QComboBox(this);
    forma_->setObjectName("cmbFormaPulsante");
    for (int i = 0; i < 4; ++i) forma_->addItem(QString::number(i));
    riga->addWidget(forma_, 2, 1);
    connect(forma_, &QComboBox::activated, this, [](int i) {
        SessioneEditor().strumenti.FormaPulsante = i;
        SessioneEditor().strumenti.Notifica();
    });
    l->addLayout(riga);

    auto* colori = new QGridLayout;
    auto* normale = new QPushButton(this);
    normale->setObjectName("picNormale");
    normale->setToolTip("Normal");
    auto* inverso = new QPushButton(this);
    inverso->setObjectName("picInverso");
    inverso->setToolTip("Reverse:");
    attivo_ = new QLabel(this);
    attivo_->setObjectName("picActiveColor");
    for (QWidget* w : {static_cast<QWidget*>(normale), static_cast<QWidget*>(inverso), static_cast<QWidget*>(attivo_)})
        w->setFixedSize(28, 20);
    normale->setStyleSheet(Stile(SessioneEditor().strumenti.ColoreInchiostro));
    inverso->setStyleSheet(Stile(SessioneEditor().strumenti.ColoreCarta));
    colori->addWidget(normale, 0, 0);
    colori->addWidget(inverso, 0, 1);
    colori->addWidget(attivo_, 0, 2);
    connect(normale, &QPushButton::clicked, this, [] {
        SessioneEditor().strumenti.ColoreAttivo = SessioneEditor().strumenti.ColoreInchiostro;
        SessioneEditor().strumenti.Notifica();
    });
    connect(inverso, &QPushButton::clicked, this, [] {
        SessioneEditor().strumenti.ColoreAttivo = SessioneEditor().strumenti.ColoreCarta;
        SessioneEditor().strumenti.Notifica();
    });
    l->addLayout(colori);

    griglia_ = new QCheckBox("Shifts in Grid", this);
    griglia_->setObjectName("chkInGriglia");
    l->addWidget(griglia_);
    connect(griglia_, &QCheckBox::toggled, this, [](bool v) {
        SessioneEditor().strumenti.InGriglia = v;
        SessioneEditor().strumenti.Notifica();
    });

    auto* coord = new QGridLayout;
    const char* nomi[4] = {"lblXpos", "lblYPos", "lblWPos", "lblHPos"};
    const char* etichette[4] = {"X", "Y", "W", "H"};
    for (int i = 0; i < 4; ++i) {
        coordinate_[i] = new QLabel("0", this);
        coordinate_[i]->setObjectName(nomi[i]);
        coord->addWidget(new QLabel(etichette[i], this), i / 2, (i % 2) * 2);
        coord->addWidget(coordinate_[i], i / 2, (i % 2) * 2 + 1);
    }
    l->addLayout(coord);
    l->addStretch();
    chiave_ = SessioneEditor().strumenti.Ascolta([this] { Aggiorna(); });
    Aggiorna();
}

frmToolWindow::~frmToolWindow() { SessioneEditor().strumenti.Smetti(chiave_); }

void frmToolWindow::Aggiorna() {
    const StrumentiGrafici& s = SessioneEditor().strumenti;
    const auto& c = Terminale().ConfigurazioneTerminale;
    const TerminalePalette t{c.LineaModello, Maiuscolo(c.Keys_Macro) == "TOUCH", Maiuscolo(c.DisplayColori) == "YES",
                             Maiuscolo(c.Can_Open) == "YES"};
    // While the alarm editor is active the tools a graphic alarm cannot hold are hidden, not disabled.
    const bool allarme = EditoreGraficoAttivo() == 1;
    for (int id = 1; id <= 24; ++id)
        if (auto* b = strumenti_->button(id)) b->setHidden(!StrumentoOfferto(id, t) || (allarme && !StrumentoAllarme(id)));
    for (int id : {15, 17, 18, 19, 22, 23, 24})
        if (auto* b = strumenti_->button(id)) b->setEnabled(s.StrumentiVariabiliAbilitati);
    if (auto* b = strumenti_->button(s.StrumentoGrafico)) b->setChecked(true);
    zoom_->setCurrentIndex(std::max(0, zoom_->findData(ZoomValido(s.FattoreZoom))));
    for (int i = 0; i < 12; ++i)
        if (kDimensioni[i][0] == s.FattoreLarghezzaTesto && kDimensioni[i][1] == s.FattoreAltezzaTesto)
            dimensione_->setCurrentIndex(i);
    forma_->setCurrentIndex(std::clamp(s.FormaPulsante, 0, 3));
    griglia_->setChecked(s.InGriglia);
    attivo_->setStyleSheet(Stile(s.ColoreAttivo));
    const int v[4] = {s.X, s.Y, s.W, s.H};
    for (int i = 0; i < 4; ++i) coordinate_[i]->setText(QString::number(v[i]));
}

}  // namespace parvela::grafico::ui
