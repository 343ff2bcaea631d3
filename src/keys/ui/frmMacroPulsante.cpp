#include "keys/ui/frmMacroPulsante.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "catalogue/ConfigurazioneTerminale.h"
#include "common/Codifica.h"
#include "common/IniReader.h"
#include "common/MessaggioRisorsa.h"
#include "common/Testo.h"
#include "common/ui/TestoUi.h"
#include "keys/FigureTasti.h"
#include "keys/LayoutTastiera.h"
#include "keys/LedPagina.h"
#include "keys/ui/frmMacroSegment.h"
#include "platform/ProgramFolder.h"
#include "project/ui/DocumentoQt.h"

namespace parvela::tasti::ui {

using comune::ui::TestoUi;

namespace {

constexpr int kTastoMancante = 9800;

int Px(int twip) { return ArrotondaPari(twip / static_cast<double>(TwipPerPixel)); }
QRect Tw(int l, int t, int w, int h) { return QRect(Px(l), Px(t), Px(w), Px(h)); }

QString Q(const std::string& s) { return QString::fromStdString(DaSingoloByte(s)); }
std::string B(const QString& s) { return s.toStdString(); }  // the fields take digits and port names: ASCII

const ConfigurazioneTerminale& Config() { return Terminale().ConfigurazioneTerminale; }

QPixmap FiguraLed(bool acceso, int colore) {
    const auto file = platform::FindInProgramFolder(std::string("Pictures/Led/") + (acceso ? "On" : "Off") +
                                                    std::to_string(colore) + ".png");
    return QPixmap(QString::fromStdString(file.string()));
}

// A LED picture that answers a click.
class ImmagineLed : public QLabel {
public:
    using QLabel::QLabel;
    std::function<void()> click;

protected:
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && click) click();
    }
};

void Riempi(QComboBox* c, const std::vector<std::string>& voci) {
    c->clear();
    for (const auto& v : voci) c->addItem(Q(v));
}

void Seleziona(QComboBox* c, const std::string& testo) {
    const int i = c->findText(Q(testo), Qt::MatchFixedString | Qt::MatchCaseSensitive);
    c->setCurrentIndex(i);
    if (c->isEditable()) c->setEditText(Q(testo));
}

}  // namespace

frmMacroPulsante::frmMacroPulsante(progetto::ui::DocumentoQt& documento, TastoInModifica tasto, QPixmap figuraTasto,
                                   QWidget* parent)
    : QDialog(parent), documento_(documento), t_(std::move(tasto)) {
    setObjectName("frmMacroPulsante");
    setWindowTitle("Macro & Link");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(Px(5865 - 120), Px(4215 - 500));
    inCaricamento_ = true;
    const auto digits = new QRegularExpressionValidator(QRegularExpression("[0-9]*"), this);
    const auto& v = t_.gruppi.Vocabolario();
    for (int g = 0; g < 2; ++g) {
        auto* f = new QGroupBox(this);
        frame_[size_t(g)] = f;
        f->setObjectName(g == 0 ? "Frame2" : "Frame3");
        f->setGeometry(Tw(g == 0 ? 120 : 2880, 240, 2655, 2295));
        // Press texts dark blue, release texts red, as on the key-macro grid's two halves.
        f->setStyleSheet(g == 0 ? "QGroupBox, QLabel { color: #000080; }" : "QGroupBox, QLabel { color: #c00000; }");
        auto* lblMacro = new QLabel("Macro", f);
        lblMacro->setObjectName(QString("lblMacro_%1").arg(g));
        lblMacro->setGeometry(Tw(75, 360, 800, 315));
        auto* cm = new QComboBox(f);
        cmbMacro_[size_t(g)] = cm;
        cm->setObjectName(QString("cmbMacro_%1").arg(g));
        cm->setGeometry(Tw(900, 360, 1695, 345));
        for (const auto& d : v.macro) cm->addItem(Q(d.nome));
        for (int j = 0; j < 2; ++j) {
            auto* l = new QLabel(f);
            lblParametro_[size_t(2 * g + j)] = l;
            l->setObjectName(QString("lblParametro_%1").arg(2 * g + j));
            l->setGeometry(Tw(75, j == 0 ? 720 : 1080, 800, 315));
        }
        auto* ti = new QLineEdit(f);
        txtIndirizzo_[size_t(g)] = ti;
        ti->setObjectName(QString("txtIndirizzo_%1").arg(g));
        ti->setGeometry(Tw(900, 720, 1695, 315));
        ti->setAlignment(Qt::AlignCenter);
        ti->setMaxLength(9);
        ti->setValidator(digits);
        auto* stampante = new QComboBox(f);
        cmbCom_[size_t(g + 2)] = stampante;
        stampante->setObjectName(QString("cmbCom_%1").arg(g + 2));
        stampante->setGeometry(Tw(900, 720, 1695, 315));
        Riempi(stampante, t_.gruppi.Contesto().stampanti);
        auto* tv = new QLineEdit(f);
        txtValore_[size_t(g)] = tv;
        tv->setObjectName(QString("txtValore_%1").arg(g));
        tv->setGeometry(Tw(900, 1080, 1695, 315));
        tv->setAlignment(Qt::AlignCenter);
        tv->setMaxLength(13);
        tv->setValidator(digits);
        auto* lp = new QLabel(f);
        lblMultiPlc_[size_t(g)] = lp;
        lp->setObjectName(QString("lblMultiPlc_%1").arg(g));
        lp->setGeometry(Tw(75, 1440, 800, 315));
        auto* plc = new QComboBox(f);
        cmbIndPlc_[size_t(g)] = plc;
        plc->setObjectName(QString("cmbIndPlc_%1").arg(g));
        plc->setGeometry(Tw(900, 1440, 1695, 345));
        plc->setEditable(true);
        plc->setInsertPolicy(QComboBox::NoInsert);
        plc->lineEdit()->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*|None"), plc));
        for (int i = 0; i < 256; ++i) plc->addItem(QString::number(i));
        auto* lc = new QLabel(f);
        lblMultiPorta_[size_t(g)] = lc;
        lc->setObjectName(QString("lblMultiPorta_%1").arg(g));
        lc->setGeometry(Tw(75, 1800, 800, 315));
        auto* porta = new QComboBox(f);
        cmbCom_[size_t(g)] = porta;
        porta->setObjectName(QString("cmbCom_%1").arg(g));
        porta->setGeometry(Tw(900, 1800, 1695, 345));
        Riempi(porta, t_.gruppi.Contesto().porte);
        auto* imp = new QPushButton(f);
        cmdImpostazioni_[size_t(g)] = imp;
        imp->setObjectName(QString("cmdImpostazioni_%1").arg(g));
        imp->setGeometry(Tw(720, 780, 1455, 555));

        connect(cm, &QComboBox::activated, this, [this, g](int i) { ScegliMacro(g, i); });
        connect(ti, &QLineEdit::textEdited, this, [this, g, ti](const QString& s) {
            if (inCaricamento_) return;
            const QString t = Q(t_.gruppi.ImpostaIndirizzo(g, B(s)));
            if (t != s) ti->setText(t);
        });
        connect(ti, &QLineEdit::editingFinished, this, [this, g, ti] {
            if (!inCaricamento_) ti->setText(Q(t_.gruppi.LasciaIndirizzo(g)));
        });
        connect(tv, &QLineEdit::textEdited, this, [this, g, tv](const QString& s) {
            if (inCaricamento_) return;
            const QString t = Q(t_.gruppi.ImpostaValore(g, B(s)));
            if (t != s) tv->setText(t);
        });
        connect(tv, &QLineEdit::editingFinished, this, [this, g, tv] {
            if (!inCaricamento_) tv->setText(Q(t_.gruppi.LasciaValore(g)));
        });
        connect(porta, &QComboBox::activated, this, [this, g, porta](int) {
            if (!inCaricamento_) t_.gruppi.ImpostaPorta(g, B(porta->currentText()));
        });
        connect(stampante, &QComboBox::activated, this, [this, g, stampante](int) {
            if (!inCaricamento_) t_.gruppi.ImpostaStampante(g, B(stampante->currentText()));
        });
        connect(plc, &QComboBox::editTextChanged, this, [this, g](const QString& s) {
            if (!inCaricamento_) t_.gruppi.ImpostaPlc(g, B(s));
        });
        connect(plc->lineEdit(), &QLineEdit::editingFinished, this, [this, plc] {
            // An emptied PLC address ends as "0", in the box as in the key.
            if (!inCaricamento_ && plc->currentText().isEmpty()) plc->setEditText("0");
        });
        connect(imp, &QPushButton::clicked, this, [this, g] { Impostazioni(g); });
    }

    imgPulsante_ = new QLabel(this);
    imgPulsante_->setObjectName("imgPulsante");
    imgPulsante_->setGeometry(Tw(240, 2760, 570, 690));
    if (!figuraTasto.isNull()) {
        imgPulsante_->setPixmap(figuraTasto);
        imgPulsante_->resize(figuraTasto.size());
    }
    auto* led = new ImmagineLed(this);
    imgLed_ = led;
    imgLed_->setObjectName("imgLed");
    imgLed_->setScaledContents(true);
    imgLed_->setGeometry(Tw(630, 2760, 150, 150));
    chkLed_ = new QCheckBox("Led", this);
    chkLed_->setObjectName("chkLed");
    chkLed_->setGeometry(Tw(1680, 2880, 1095, 255));
    led->click = [this] { chkLed_->toggle(); };
    connect(chkLed_, &QCheckBox::toggled, this, [this](bool on) {
        if (inCaricamento_) return;
        t_.ledAcceso = on;
        CaricaLed();
    });

    cmdMacro_ = new QPushButton("OK", this);
    cmdMacro_->setObjectName("cmdMacro");
    cmdMacro_->setGeometry(Tw(3000, 2760, 1215, 945 - 300));
    cmdMacro_->setDefault(true);
    cmdAnnulla_ = new QPushButton(this);
    cmdAnnulla_->setObjectName("cmdAnnulla");
    cmdAnnulla_->setGeometry(Tw(4320, 2760, 1215, 945 - 300));
    connect(cmdMacro_, &QPushButton::clicked, this, [this] { Conferma(); });
    connect(cmdAnnulla_, &QPushButton::clicked, this, &QDialog::reject);

    ChangeLangMacroText();
    for (int g = 0; g < 2; ++g) CaricaGruppo(g);
    CaricaLed();
    inCaricamento_ = false;
}

void frmMacroPulsante::ChangeLangMacroText() {
    for (int g = 0; g < 2; ++g) {
        lblMultiPorta_[size_t(g)]->setText(TestoUi(388));
        lblMultiPlc_[size_t(g)]->setText(TestoUi(389));
        cmdImpostazioni_[size_t(g)]->setText(TestoUi(579) + " MACRO");
    }
    frame_[0]->setTitle(TestoUi(391));
    frame_[1]->setTitle(TestoUi(392));
    cmdAnnulla_->setText(TestoUi(318));
}

void frmMacroPulsante::CaricaGruppo(int g) {
    const bool prima = inCaricamento_;
    inCaricamento_ = true;
    const progetto::VistaGruppo& w = t_.gruppi.Vista(g);
    const size_t i = size_t(g);
    cmbMacro_[i]->setCurrentIndex(w.macro);
    for (int j = 0; j < 2; ++j) {
        QLabel* l = lblParametro_[size_t(2 * g + j)];
        l->setText(Q(w.testoEtichetta[size_t(j)]));
        l->setVisible(w.etichetta[size_t(j)]);
    }
    txtIndirizzo_[i]->setVisible(w.indirizzo);
    txtIndirizzo_[i]->setText(Q(w.testoIndirizzo));
    txtValore_[i]->setVisible(w.valore);
    txtValore_[i]->setText(Q(w.testoValore));
    cmbCom_[i + 2]->setVisible(w.stampante);
    Seleziona(cmbCom_[i + 2], w.testoStampante);
    Seleziona(cmbCom_[i], w.porta);
    Seleziona(cmbIndPlc_[i], w.plc);
    cmdImpostazioni_[i]->setVisible(w.impostazioni);
    inCaricamento_ = prima;
}

void frmMacroPulsante::CaricaLed() {
    imgLed_->setVisible(t_.led);
    chkLed_->setVisible(t_.led);
    if (!t_.led) return;
    const bool prima = inCaricamento_;
    inCaricamento_ = true;
    chkLed_->setChecked(t_.ledAcceso);
    inCaricamento_ = prima;
    const std::string& modello = Config().LineaModello;
    // The colour of the LED as the panel shows it; the panel's layout gives the LED's offset from its key.
    const PianoPulsanti piano = PianoPerModello(LayoutSpediti(), {modello, Config().Domotica},
                                                [](int t, const std::string& k) { return FigureSpedite().Misura(t, k); })
                                    .value_or(PianoPulsanti{});
    const int colore = Check_Index(t_.tasto, modello, piano);
    imgLed_->setPixmap(FiguraLed(t_.ledAcceso, colore));
    int left = 630, top = 2760;
    const size_t k = size_t(t_.tasto);
    if (k >= 1 && k <= piano.led.size() && k <= piano.tasti.size())
        left = piano.led[k - 1].left - piano.tasti[k - 1].left + 240;
    if (modello == "Model=QO_683M") top = 2760 - 160;
    if (Maiuscolo(modello) == "MODEL=QO_671M") top = 2760 + 180;
    imgLed_->move(Px(left), Px(top));
}

void frmMacroPulsante::ScegliMacro(int g, int posizione) {
    if (inCaricamento_) return;
    t_.gruppi.ScegliMacro(g, posizione);
    CaricaGruppo(g);
}

void frmMacroPulsante::Impostazioni(int g) {
    const auto& r = t_.gruppi.Record();
    std::string p1 = r.parametri[size_t(g)][1], p2 = r.parametri[size_t(g)][2];
    const bool fatto = apriSegment_ ? apriSegment_(this, g == 0, p1, p2) : MostraMacroSegment(this, g == 0, p1, p2);
    if (fatto) t_.gruppi.ImpostaParametri(g, p1, p2);
}

void frmMacroPulsante::Conferma() {
    t_.gruppi.Conferma();
    ScriviTasto(documento_.Documento(), t_, Config().LineaModello);
    accept();
}

bool MostraMacroPulsante(QWidget* parent, progetto::ui::DocumentoQt& documento, int tasto, QPixmap figuraTasto) {
    const auto& p = documento.Modello();
    if (!MacroPulsanteAttiva(p, tasto, Config().Keys_Macro)) {
        platform::MessaggioRisorsa(285, 286, platform::Stile::Information);
        return false;
    }
    const VocabolarioMacro v =
        CaricaVocabolarioMacro(PercorsoFileConfigurazione(), TerminaleMacro::Corrente(), ProfiloMacro::Fisico);
    if (v.esito == VocabolarioMacro::Esito::FileMancante) {
        platform::MessaggioRisorsa(512, 0, platform::Stile::Critical);
        return false;
    }
    TastoNonApribile perche = TastoNonApribile::Nessuno;
    auto t = ApriTasto(p, p.Flag.PaginaCorrente, tasto, Config().LineaModello, v, ContestoFisico(p), &perche);
    if (!t) {
        platform::MessaggioRisorsa(kTastoMancante, 286, platform::Stile::Exclamation,
                                   " " + std::to_string(tasto) + " (" + std::to_string(p.Flag.PaginaCorrente) + ")");
        return false;
    }
    frmMacroPulsante f(documento, std::move(*t), figuraTasto, parent);
    f.exec();
    return true;
}

}  // namespace parvela::tasti::ui
