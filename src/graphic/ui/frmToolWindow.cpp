#include "graphic/ui/frmToolWindow.h"
#include "project/DocumentoProgetto.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QEvent>
#include <QVBoxLayout>
#include <algorithm>

#include "catalogue/ConfigurazioneTerminale.h"
#include "catalogue/FileConfigurazione.h"
#include "common/ListaIntervalli.h"
#include "common/Testo.h"
#include "graphic/EditorAllarme.h"
#include "graphic/EditorPagina.h"
#include "graphic/StrumentiGrafici.h"
#include "graphic/draw/Grafico.h"
#include "graphic/draw/Pittore.h"
#include "graphic/ui/EditorAttivo.h"
#include "graphic/ui/FinestraGrafica.h"
#include "graphic/ui/OsservatoreArea.h"
#include "graphic/ui/StrisciaTitolo.h"
#include "platform/SettingsStore.h"
#include "graphic/SessioneGrafica.h"
#include "graphic/ui/frmColori.h"
#include "project/ui/DocumentoQt.h"
#include "common/ui/TestoUi.h"

namespace parvela::grafico::ui {

namespace {

using comune::ui::TestoUi;

// Each tool's face and its tooltip: a string number, or a fixed text where the number is 0.
struct Voce {
    const char* faccia;
    int suggerimento;
    const char* fisso;
};
const Voce kStrumenti[24] = {
    {"↖", 490, ""},  {"⌫", 491, ""},  {"⊕", 9880, ""}, {"✎", 9881, ""}, {"A", 393, ""},   {"╱", 9882, ""},
    {"⬠", 9883, ""}, {"▭", 9884, ""}, {"■", 9885, ""}, {"○", 9886, ""}, {"●", 9887, ""},  {"▢", 9888, ""},
    {"▣", 9889, ""}, {"▤", 9890, ""}, {"V", 507, ""},  {"▨", 394, ""},  {"▬", 9891, ""}, {"▮", 9892, ""},
    {"∿", 9893, ""}, {"⊡", 9894, ""}, {"☰", 0, "Menu"}, {"◔", 9895, ""}, {"⊟", 0, "Slide"}, {"◕", 9896, ""},
};

// A new touch key's frame style as the page draws it: the key in light grey, its frame in black, the
// key's place dotted (styles 1 and 3 draw nothing on the key itself).
QIcon FiguraFormaPulsante(int stile) {
    constexpr int kL = 40, kA = 30;
    const QRect tasto(10, 7, 18, 13);
    PittoreImmagine p(kL, kA, 0xFFFFFF);
    const Tela t{p, 1};
    DisegnaCornice(t, true, tasto.x(), tasto.y(), tasto.width(), tasto.height(), 0xC0C0C0, stile);
    DisegnaCornice(t, false, tasto.x(), tasto.y(), tasto.width(), tasto.height(), 0x000000, stile);
    QImage img = p.Immagine().copy();
    QPainter q(&img);
    q.setPen(QPen(Qt::gray, 1, Qt::DotLine));
    q.drawRect(tasto.adjusted(0, 0, -1, -1));
    return QIcon(QPixmap::fromImage(img));
}

// The palette's body: as large as what it holds while there is room, and down to a few rows of tools
// when the area is lower than that, its rows then scrolled.
class CorpoScorrevole : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    void Contiene(QWidget* corpo) {
        setWidget(corpo);
        corpo->installEventFilter(this);
    }
    // A scroll area keeps what it holds to itself: the rows and captions that change with the tools
    // offered and the language reach the palette's layout only through here.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == widget() && e->type() == QEvent::LayoutRequest) updateGeometry();
        return QScrollArea::eventFilter(o, e);
    }
    QSize sizeHint() const override {
        const QWidget* w = widget();
        return w ? w->sizeHint() + QSize(2 * frameWidth(), 2 * frameWidth()) : QScrollArea::sizeHint();
    }
    QSize minimumSizeHint() const override {
        constexpr int kAltezzaMinima = 96;
        const QWidget* w = widget();
        if (!w) return QScrollArea::minimumSizeHint();
        const QSize m = w->minimumSizeHint();
        return {m.width() + 2 * frameWidth(), std::min(m.height(), kAltezzaMinima) + 2 * frameWidth()};
    }
};

QString Stile(int32_t colore) {
    return QString("background-color: %1; border: 1px solid gray;")
        .arg(QColor::fromRgb(QtDaColore(static_cast<ColoreRGB>(colore))).name());
}

}  // namespace

frmToolWindow::frmToolWindow(const catalogo::StatoTerminale& terminale, SessioneGrafica& sessione, QWidget* genitore)
    : QWidget(genitore), sessione_(sessione), terminale_(terminale) {
    Costruisci();
}

frmToolWindow::frmToolWindow(progetto::ui::DocumentoQt& doc, SessioneGrafica& sessione, QWidget* genitore)
    : QWidget(genitore), doc_(&doc), sessione_(sessione), terminale_(doc.Terminale()) {
    Costruisci();
    // Another project, or its colours read from the file, repaint the swatches.
    connect(doc_, &progetto::ui::DocumentoQt::cambiato, this, [this](unsigned) { ImpostaColoriDisplay(); });
}

void frmToolWindow::Costruisci() {
    setObjectName("frmToolWindow");
    area_ = new OsservatoreArea(*this, [this](OsservatoreArea::Motivo m) {
        if (m != OsservatoreArea::Motivo::Dimensione) AdattaAllArea();
    });
    auto* esterno = new QHBoxLayout(this);
    esterno->setContentsMargins(0, 0, 0, 0);
    esterno->setSpacing(0);
    picCaption_ = new StrisciaTitolo(this);
    picCaption_->ChiusuraNasconde();
    esterno->addWidget(picCaption_);
    auto* scorri = new CorpoScorrevole(this);
    scorri_ = scorri;
    scorri_->setObjectName("scrStrumenti");
    scorri_->setFrameShape(QFrame::NoFrame);
    scorri_->setWidgetResizable(true);
    scorri_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    esterno->addWidget(scorri_, 1);
    auto* corpo = new QWidget(scorri_);
    auto* l = new QVBoxLayout(corpo);
    auto* griglia = new QGridLayout;
    strumenti_ = new QButtonGroup(this);
    strumenti_->setExclusive(true);
    for (int i = 0; i < 24; ++i) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString("Toolbar1_%1").arg(i + 1));
        b->setText(QString::fromUtf8(kStrumenti[i].faccia));
        b->setCheckable(true);
        b->setFixedSize(30, 30);
        strumenti_->addButton(b, i + 1);
        griglia->addWidget(b, i / 4, i % 4);
    }
    l->addLayout(griglia);
    connect(strumenti_, &QButtonGroup::idClicked, this, [this](int id) {
        // A tool the terminal does not offer falls back to the selection.
        const QAbstractButton* b = strumenti_->button(id);
        sessione_.strumenti.StrumentoGrafico = b && !b->isHidden() ? id : Strumento::Seleziona;
        sessione_.strumenti.Notifica();
    });

    auto* riga = new QGridLayout;
    lblZoom_ = new QLabel(this);
    lblZoom_->setObjectName("lblZoom");
    riga->addWidget(lblZoom_, 0, 0);
    zoom_ = new QComboBox(this);
    zoom_->setObjectName("cmbZoom");
    for (int z : {1, 2, 4, 8}) zoom_->addItem(QString("%1x").arg(z), z);
    riga->addWidget(zoom_, 0, 1);
    connect(zoom_, &QComboBox::activated, this, [this](int i) {
        const int z = zoom_->itemData(i).toInt();
        sessione_.strumenti.FattoreZoom = z;
        platform::SaveSetting("Inizializzazione", "Zoom", std::to_string(z));
        sessione_.strumenti.Notifica();
    });

    lblDimTesto_ = new QLabel(this);
    lblDimTesto_->setObjectName("lblDimTesto");
    // The longer captions stand above their lists, so that the strip leaves the palette as narrow.
    riga->addWidget(lblDimTesto_, 1, 0, 1, 2);
    dimensione_ = new QComboBox(this);
    dimensione_->setObjectName("cmbDimensione");
    riga->addWidget(dimensione_, 2, 0, 1, 2);
    connect(dimensione_, &QComboBox::activated, this, [this](int i) {
        const int d = dimensione_->itemData(i).toInt();
        sessione_.strumenti.FattoreLarghezzaTesto = kDimensioniTesto[d][0];
        sessione_.strumenti.FattoreAltezzaTesto = kDimensioniTesto[d][1];
        sessione_.strumenti.Notifica();
    });

    lblKey_ = new QLabel(this);
    lblKey_->setObjectName("lblKey");
    riga->addWidget(lblKey_, 3, 0, 1, 2);
    forma_ = new QComboBox(this);
    forma_->setObjectName("cmbFormaPulsante");
    forma_->setIconSize(QSize(40, 30));
    for (int i = 0; i < 4; ++i) forma_->addItem(FiguraFormaPulsante(i), QString());
    riga->addWidget(forma_, 4, 0, 1, 2);
    connect(forma_, &QComboBox::activated, this, [this](int i) {
        sessione_.strumenti.FormaPulsante = i;
        sessione_.strumenti.Notifica();
    });
    l->addLayout(riga);

    // fraParam: the colours of new objects (colour displays) or the ink and reverse swatches.
    auto* colori = new QGridLayout;
    lblReverse_ = new QLabel(this);
    lblReverse_->setObjectName("lblReverse");
    colori->addWidget(lblReverse_, 0, 0, 1, 3);
    const char* nomiLbl[2] = {"lblNorm", "lblReve"};
    const char* nomiCmd[2] = {"cmdForeColor", "cmdBackColor"};
    for (int i = 0; i < 2; ++i) {
        lblSwatch_[i] = new QLabel(this);
        lblSwatch_[i]->setObjectName(nomiLbl[i]);
        swatch_[i] = new QPushButton(this);
        swatch_[i]->setObjectName(QString("PicColor_%1").arg(i));
        swatch_[i]->setFixedSize(28, 20);
        colore_[i] = new QPushButton("...", this);
        colore_[i]->setObjectName(nomiCmd[i]);
        colore_[i]->setFixedSize(28, 20);
        colori->addWidget(lblSwatch_[i], i + 1, 0);
        colori->addWidget(swatch_[i], i + 1, 1);
        colori->addWidget(colore_[i], i + 1, 2);
        connect(colore_[i], &QPushButton::clicked, this, [this, i] { ScegliColoreNuovi(i); });
        connect(swatch_[i], &QPushButton::clicked, this, [this, i] { ClicSwatch(i); });
    }
    attivo_ = new QLabel(this);
    attivo_->setObjectName("picActiveColor");
    attivo_->setFixedSize(28, 20);
    colori->addWidget(attivo_, 1, 2, 2, 1);
    l->addLayout(colori);

    griglia_ = new QCheckBox(this);
    griglia_->setObjectName("chkInGriglia");
    l->addWidget(griglia_);
    connect(griglia_, &QCheckBox::toggled, this, [this](bool v) {
        sessione_.strumenti.InGriglia = v;
        sessione_.strumenti.Notifica();
    });

    lblCoordinate_ = new QLabel(this);
    lblCoordinate_->setObjectName("lblCoordinate");
    l->addWidget(lblCoordinate_);
    auto* coord = new QGridLayout;
    const char* nomi[4] = {"lblXpos", "lblYPos", "lblWPos", "lblHPos"};
    const char* nomiEtichette[4] = {"lblX", "lblY", "lblW", "lblH"};
    for (int i = 0; i < 4; ++i) {
        coordinate_[i] = new QLabel("0", this);
        coordinate_[i]->setObjectName(nomi[i]);
        etichette_[i] = new QLabel(this);
        etichette_[i]->setObjectName(nomiEtichette[i]);
        coord->addWidget(etichette_[i], i / 2, (i % 2) * 2);
        coord->addWidget(coordinate_[i], i / 2, (i % 2) * 2 + 1);
    }
    l->addLayout(coord);
    l->addStretch();
    scorri->Contiene(corpo);
    chiave_ = sessione_.strumenti.Ascolta([this] { Aggiorna(); });
    chiaveCoordinate_ = sessione_.strumenti.AscoltaCoordinate([this] { MostraCoordinate(); });
    ChangeLangTools();
    ImpostaColoriDisplay();
    Aggiorna();
}

frmToolWindow::~frmToolWindow() {
    delete area_;  // no more calls back into a window being taken apart
    sessione_.strumenti.Smetti(chiave_);
    sessione_.strumenti.SmettiCoordinate(chiaveCoordinate_);
}

bool frmToolWindow::Colori() const { return comune::Maiuscolo(terminale_.ConfigurazioneTerminale.DisplayColori) == "YES"; }

int32_t frmToolWindow::ColoreNuovi(int i) const {
    const progetto::DatiProgetto predefiniti;
    const progetto::DatiProgetto& d = doc_ ? doc_->Modello().Dati : predefiniti;
    return i == 0 ? d.ForeColorSelected : d.BackColorSelected;
}

void frmToolWindow::ScegliColoreNuovi(int i) {
    if (!doc_ || !Colori()) return;
    // The terminal's own palette, so a new object gets only colours the display can show.
    const int32_t c = ScegliColore(this, ColoreNuovi(i));
    doc_->Documento().Esegui([i, c](progetto::ModelloProgetto& m) {
        (i == 0 ? m.Dati.ForeColorSelected : m.Dati.BackColorSelected) = c;
    });
    ImpostaColoriDisplay();
}

void frmToolWindow::ClicSwatch(int i) {
    StrumentiGrafici& s = sessione_.strumenti;
    // On a colour display the buttons beside the swatches choose the colours; the swatches only show them.
    if (Colori()) return;
    // Black draws, orange erases.
    s.ColoreAttivo = i == 0 ? s.ColoreInchiostro : s.ColoreCarta;
    s.Notifica();
}

void frmToolWindow::ImpostaColoriDisplay() {
    const bool colori = Colori();
    StrumentiGrafici& s = sessione_.strumenti;
    const int32_t prima[3] = {s.ColoreInchiostro, s.ColoreCarta, s.ColoreAttivo};
    for (int i = 0; i < 2; ++i) colore_[i]->setVisible(colori && doc_);
    attivo_->setVisible(!colori);
    griglia_->setVisible(colori);
    lblSwatch_[0]->setText((colori ? TestoUi(908) : TestoUi(567)) + ":");
    lblSwatch_[1]->setText(colori ? TestoUi(909) + ":" : QString("Reverse:"));
    if (colori) {
        s.ColoreInchiostro = ColoreNuovi(0);
        s.ColoreCarta = ColoreNuovi(1);
        // The rubber band shows the colour the new object will have.
        s.ColoreAttivo = s.ColoreInchiostro;
    } else {
        s.ColoreInchiostro = 0x000000;
        s.ColoreCarta = 0x0080FF;
        if (s.ColoreAttivo != s.ColoreCarta) s.ColoreAttivo = s.ColoreInchiostro;
    }
    swatch_[0]->setStyleSheet(Stile(s.ColoreInchiostro));
    swatch_[1]->setStyleSheet(Stile(s.ColoreCarta));
    if (prima[0] != s.ColoreInchiostro || prima[1] != s.ColoreCarta || prima[2] != s.ColoreAttivo) s.Notifica();
}

void frmToolWindow::ChangeLangTools() {
    for (int id = 1; id <= 24; ++id) {
        const Voce& v = kStrumenti[id - 1];
        if (auto* b = strumenti_->button(id)) b->setToolTip(v.suggerimento ? TestoUi(v.suggerimento) : QString(v.fisso));
    }
    lblZoom_->setText(TestoUi(9956));
    lblKey_->setText(TestoUi(706) + " :");
    lblDimTesto_->setText(TestoUi(707));
    lblCoordinate_->setText(TestoUi(787) + " :");
    lblReverse_->setText(TestoUi(788) + " :");
    griglia_->setText(TestoUi(1014));
    etichette_[0]->setText("X");
    etichette_[1]->setText("Y");
    etichette_[2]->setText(TestoUi(280) + " :");
    etichette_[3]->setText(TestoUi(281) + " :");
    colore_[0]->setToolTip(TestoUi(9897));
    colore_[1]->setToolTip(TestoUi(9898));
    swatch_[0]->setToolTip(TestoUi(9897));
    swatch_[1]->setToolTip(TestoUi(9898));
    setWindowTitle(TestoUi(283));
    picCaption_->ScriviCaptionToolbar(TestoUi(283));
}

void frmToolWindow::showEvent(QShowEvent* e) {
    ChangeLangTools();
    ImpostaColoriDisplay();
    Aggiorna();
    QWidget::showEvent(e);
    area_->Osserva();
    AdattaAllArea();
}

// The area's layout places the palette by its top: a low area, a place lower down or more tools
// shown would leave its last rows below the area's edge, out of reach.
void frmToolWindow::AdattaAllArea() {
    QMdiSubWindow* finestra = area_->Cornice();
    QWidget* vista = area_->Vista();
    if (!finestra || !vista) return;
    if (QLayout* l = layout()) l->activate();
    const int intera = finestra->sizeHint().height();
    const int minima = finestra->minimumSizeHint().height();
    const int spazio = std::max(minima, vista->height() - finestra->y());
    int altezza = finestra->height();
    if (finestra->y() + altezza > vista->height()) altezza = spazio;
    else if (accorciata_) altezza = std::min(intera, spazio);  // given back as the room comes back
    const bool accorcia = altezza < intera;
    // The scroll bar takes its width beside the rows, not from them; given back with the room.
    // A collapsed palette keeps its width, and the width it goes back to holds the bar as it did.
    int larghezza = finestra->width();
    if (!picCaption_->Ridotta() && accorcia != conBarra_) {
        const int barra = scorri_->verticalScrollBar()->sizeHint().width();
        larghezza += accorcia ? barra : -barra;
        conBarra_ = accorcia;
    }
    accorciata_ = accorcia;
    if (QSize(larghezza, altezza) != finestra->size()) finestra->resize(larghezza, altezza);
}

void frmToolWindow::changeEvent(QEvent* e) {
    // The interface language and the terminal may have changed while another window was in front.
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) {
        ChangeLangTools();
        ImpostaColoriDisplay();
    }
    if (e->type() == QEvent::LanguageChange) {
        ChangeLangTools();
        ImpostaColoriDisplay();
    }
    QWidget::changeEvent(e);
}

void frmToolWindow::Aggiorna() {
    const StrumentiGrafici& s = sessione_.strumenti;
    const auto& c = terminale_.ConfigurazioneTerminale;
    const TerminalePalette t{c.LineaModello, comune::Maiuscolo(c.Keys_Macro) == "TOUCH", comune::Maiuscolo(c.DisplayColori) == "YES",
                             comune::Maiuscolo(c.Can_Open) == "YES"};
    // While the alarm editor is active the tools a graphic alarm cannot hold are hidden, not disabled.
    const bool allarme = EditoreGraficoAttivo(sessione_) == 1;
    for (int id = 1; id <= 24; ++id)
        if (auto* b = strumenti_->button(id)) b->setHidden(!StrumentoOfferto(id, t) || (allarme && !StrumentoAllarme(id)));
    for (int id : {15, 17, 18, 19, 22, 23, 24})
        if (auto* b = strumenti_->button(id)) b->setEnabled(s.StrumentiVariabiliAbilitati);
    if (auto* b = strumenti_->button(s.StrumentoGrafico)) b->setChecked(true);
    // Over the palette too the pointer shows the tool in force.
    setCursor(CursoreStrumento(s.StrumentoGrafico));
    zoom_->setCurrentIndex(std::max(0, zoom_->findData(ZoomInUso(s.FattoreZoom))));
    // Only the sizes the model's terminal can show; a current size the model lacks stays current.
    if (varDimModello_ != c.LineaModello) {
        varDimModello_ = c.LineaModello;
        varDim_ = comune::EspandiLista(catalogo::TrovaChiaveModello(terminale_, "Var_Dim"));
        std::erase_if(varDim_, [](const std::string& v) { return v.empty(); });
    }
    const std::vector<int> offerte = DimensioniOfferte(c.LineaModello, c.PlcPresente, varDim_);
    if (offerte != dimensioni_) {
        dimensioni_ = offerte;
        dimensione_->clear();
        for (int d : dimensioni_)
            dimensione_->addItem(QString("%1 x %2").arg(kDimensioniTesto[d][0]).arg(kDimensioniTesto[d][1]), d);
    }
    dimensione_->setCurrentIndex(-1);
    for (int i = 0; i < dimensione_->count(); ++i) {
        const int d = dimensione_->itemData(i).toInt();
        if (kDimensioniTesto[d][0] == s.FattoreLarghezzaTesto && kDimensioniTesto[d][1] == s.FattoreAltezzaTesto)
            dimensione_->setCurrentIndex(i);
    }
    forma_->setCurrentIndex(std::clamp(s.FormaPulsante, 0, 3));
    griglia_->setChecked(s.InGriglia);
    attivo_->setStyleSheet(Stile(s.ColoreAttivo));
    MostraCoordinate();
}

void frmToolWindow::MostraCoordinate() {
    const StrumentiGrafici& s = sessione_.strumenti;
    const int v[4] = {s.X, s.Y, s.W, s.H};
    for (int i = 0; i < 4; ++i)
        coordinate_[i]->setText(i >= 2 && v[i] == StrumentiGrafici::kSenzaMisura ? QString() : QString::number(v[i]));
}

}  // namespace parvela::grafico::ui
