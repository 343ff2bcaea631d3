/*
 * Lets the user pick a terminal model, a project name and a programming language, and passes them
 * to the creation callback. The constructor builds the controls and fills the model box; each show
 * sets the texts again and refreshes the chosen model. A change of model updates the picture and,
 * once the dialog is visible, reads the model's section to decide whether the language choice
 * appears. Confirming checks the name first, then hides the dialog, runs the callback and accepts.
 */
#include "catalogue/ui/frmNewPrj.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <functional>
#include <map>

#include "common/draw/ImmagineEsterna.h"
#include "catalogue/ConfigurazioneTerminale.h"
#include "catalogue/FileConfigurazione.h"
#include "common/Codifica.h"
#include "common/MessaggioRisorsa.h"
#include "common/OffsetLingua.h"
#include "platform/MessageSink.h"
#include "platform/ProgramFolder.h"
#include "common/Testo.h"

namespace parvela::catalogo::ui {
namespace {

QString Testo(int n) { return QString::fromUtf8(comune::TestoLingua(n).data(), comune::TestoLingua(n).size()); }
// Sizes below are written in twips; at 15 to the pixel, 5430 by 5070 gives a dialog of 362 by 338
// pixels.
constexpr int kTwip = 15;

}  // namespace

int NumeroImmagineModello(const std::string& modello) {
    // Built once, on the first call, by turning the rows of number and names into a map from name
    // to number. The keys are upper case because the lookup converts the name; an entry with a
    // lower-case letter would never be found.
    static const std::map<std::string, int> tabella = [] {
        const std::pair<int, std::vector<const char*>> righe[] = {
            {1, {"HO_610"}}, {2, {"NUA_780", "NUE_780"}}, {3, {"NUA_630", "NUE_630"}},
            {4, {"NUA_680", "NUY_680", "NUA_681", "NUA_681D"}}, {5, {"NUO_780"}}, {6, {"NUI_780"}},
            {7, {"NUI_2780"}}, {8, {"HOR_620", "HOR_620D"}}, {9, {"HO_52"}}, {10, {"HOZ_620"}}, {11, {"HOV_52"}},
            {12, {"JA_39"}}, {13, {"JA_47"}}, {14, {"HOV_610", "PLENTARIUS"}},
            {15, {"WYL_31", "WYL_33", "WYL_35", "WYL_37", "WYL_41", "WYL_41R", "WYL_41S", "WYL_43", "WYL_41DR",
                  "WYL_41DS", "WYL_35D", "WYL_43D", "WYL_31D", "WYL_45", "QO_716"}},
            {17, {"HOR_610", "HOR_610D", "BRE_610", "BRE_620", "BRE_610D", "QO_685"}}, {18, {"HOV_58"}},
            {19, {"QO_660S"}}, {20, {"QO_660N"}}, {21, {"QO_670"}}, {22, {"CIL_31D"}}, {23, {"QO_671"}},
            {24, {"QO_660C"}}, {25, {"QO_650D", "QO_674D", "QO_745", "QO_719"}}, {26, {"QO_670M"}},
            {27, {"QO_671M"}}, {28, {"QO_683D"}}, {29, {"BRE_640", "BRE_760"}}, {30, {"QO_683M"}},
            {31, {"QO_671I"}}, {32, {"QO_683P"}}, {33, {"QO_692P"}}, {34, {"QO_690R"}}, {35, {"QO_691"}},
            {36, {"QO_692A"}}, {37, {"QO_686", "QO_686C"}}, {38, {"QO_705"}}, {39, {"QO_660M"}}, {40, {"QO_721"}},
            {42, {"QO_683AD"}}, {43, {"QO_734"}}, {44, {"QO_711Q"}}, {45, {"DUX"}}, {46, {"QO_735"}},
            {47, {"QO_670N"}}, {48, {"QO_721R"}}, {49, {"QO_711R", "QO_711S"}}, {50, {"QO_670O"}},
        };
        std::map<std::string, int> t;
        for (const auto& [numero, modelli] : righe)
            for (const char* m : modelli) t[m] = numero;
        return t;
    }();
    const auto it = tabella.find(comune::Maiuscolo(modello));
    // An unlisted name shares number 25 with the models listed under it, so 25 alone does not tell
    // whether a model is known.
    return it == tabella.end() ? 25 : it->second;
}

QPixmap ImmagineModello(const std::string& modello, QSize d) {
    const int numero = NumeroImmagineModello(modello);
    // The PNG is preferred and the BMP is tried only when it does not load. A missing or
    // unreadable file leaves a null pixmap, which moves on to the next name and finally to the
    // drawing.
    for (const char* nome : {"Pictures/Terminali/%1.png", "Pictures/Terminali/%1.bmp"}) {
        const auto percorso = platform::FindInProgramFolder(QString(nome).arg(numero).toStdString());
        QPixmap pm(QString::fromStdString(percorso.string()));
        // The proportions are kept, so the result may be narrower or lower than the size asked
        // for.
        if (!pm.isNull()) return pm.scaled(d, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    // A terminal drawn in outline: frame, display and a row of keys.
    QPixmap pm(d);
    // A new pixmap starts with undefined content, so it must be filled before anything is painted
    // on it.
    pm.fill(QColor(192, 192, 192));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(70, 75, 85));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(10, 10, d.width() - 20, d.height() - 20), 10, 10);
    p.setBrush(numero == 25 ? QColor(90, 90, 90) : QColor(60, 130, 90));
    const QRectF schermo(25, 25, d.width() - 50, d.height() * 0.5);
    p.drawRect(schermo);
    p.setBrush(QColor(200, 200, 200));
    // Five circles spread evenly between 35 pixels from the left and 35 from the right: at a width
    // of 209 the step is 139 / 4 = 34.75, and the last centre lies at 174.
    for (int i = 0; i < 5; ++i) p.drawEllipse(QPointF(35 + i * (d.width() - 70) / 4.0, d.height() * 0.78), 8, 8);
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setBold(true);
    f.setPointSize(11);
    p.setFont(f);
    // The model name is in the catalogue's single-byte form and has to be converted before Qt can
    // show it.
    p.drawText(schermo, Qt::AlignCenter, QString::fromStdString(comune::DaSingoloByte(modello)));
    return pm;
}

frmNewPrj::frmNewPrj(QWidget* parent) : QDialog(parent) {
    setObjectName("frmNewPrj");
    setFixedSize(5430 / kTwip, 5070 / kTwip);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(pal);
    setAutoFillBackground(true);

    auto etichetta = [this](int indice) {
        auto* l = new QLabel(this);
        // The object name is the only handle on these labels: ChangeLangNewPrj finds them by it,
        // so indices 0, 1 and 3 must match there.
        l->setObjectName(QString("lblInsegna_%1").arg(indice));
        QPalette lp = l->palette();
        lp.setColor(QPalette::WindowText, QColor(0, 0, 192));
        l->setPalette(lp);
        l->setAlignment(Qt::AlignCenter);
        return l;
    };
    // The background picture stretched over the whole dialog, behind every control.
    auto* sfondo = new QLabel(this);
    sfondo->setObjectName("Image1");
    sfondo->setGeometry(0, 0, 5655 / kTwip, 5055 / kTwip);
    sfondo->setScaledContents(true);
    sfondo->setPixmap(comune::FiguraEsterna(platform::FindInProgramFolder("Pictures/NuovoProgetto/Sfondo.png")));
    // The background is placed by hand outside the grid, and lowering it keeps it beneath the
    // controls.
    sfondo->lower();
    auto* g = new QGridLayout(this);
    g->addWidget(etichetta(1), 0, 0, 1, 3);
    imgTerminale = new QLabel(this);
    imgTerminale->setObjectName("imgTerminale");
    // The size is fixed here because ClickTerminale scales the picture to the label's current
    // size, already during construction.
    imgTerminale->setFixedSize(3135 / kTwip, 2415 / kTwip);
    g->addWidget(imgTerminale, 1, 0, 2, 2);
    optProgrammazione[0] = new QRadioButton(this);
    optProgrammazione[0]->setObjectName("optProgrammazione_0");
    optProgrammazione[1] = new QRadioButton("Ladder", this);
    optProgrammazione[1]->setObjectName("optProgrammazione_1");
    optProgrammazione[0]->setChecked(true);
    // Both choices stay hidden until ClickTerminale finds a model with a PLC.
    for (auto* o : optProgrammazione) o->setVisible(false);
    g->addWidget(optProgrammazione[0], 1, 2, Qt::AlignBottom);
    g->addWidget(optProgrammazione[1], 2, 2, Qt::AlignTop);
    g->addWidget(etichetta(3), 3, 0);
    cmbTerminale = new QComboBox(this);
    cmbTerminale->setObjectName("cmbTerminale");
    g->addWidget(cmbTerminale, 3, 1, 1, 2);
    g->addWidget(etichetta(0), 4, 0);
    txtProgetto = new QLineEdit(this);
    txtProgetto->setObjectName("txtProgetto");
    g->addWidget(txtProgetto, 4, 1, 1, 2);
    // Qt takes the tab order from the order of creation, and Enter follows it too: model, name,
    // cancel, then OK. Moving these constructions changes where Enter leads.
    cmdNuovoProgetto[1] = new QPushButton(this);
    cmdNuovoProgetto[1]->setObjectName("cmdNuovoProgetto_1");
    cmdNuovoProgetto[0] = new QPushButton("OK", this);
    cmdNuovoProgetto[0]->setObjectName("cmdNuovoProgetto_0");
    cmdNuovoProgetto[0]->setDefault(true);
    // The order matches the button indices: 0 confirms, 1 cancels.
    const char* figure[] = {"Ok.png", "Annulla.png"};
    for (int i = 0; i < 2; ++i) {
        cmdNuovoProgetto[i]->setMinimumHeight(855 / kTwip / 2);
        const QPixmap pm =
            comune::FiguraEsterna(platform::FindInProgramFolder(std::string("Pictures/NuovoProgetto/") + figure[i]));
        // Without a picture the button simply keeps its text.
        if (!pm.isNull()) cmdNuovoProgetto[i]->setIcon(QIcon(pm));
    }
    g->addWidget(cmdNuovoProgetto[1], 5, 0, 1, 2, Qt::AlignCenter);
    g->addWidget(cmdNuovoProgetto[0], 5, 2, Qt::AlignCenter);

    // The catalogue is single-byte text: the box shows its names and gives them back byte for byte.
    for (const std::string& m : LeggiTerminaliDisponibiliFileConfigurazione())
        cmbTerminale->addItem(QString::fromStdString(comune::DaSingoloByte(m)));
    // Connected only after the box is filled, because adding the first item already changes the
    // current index; the constructor then calls ClickTerminale once itself.
    connect(cmbTerminale, &QComboBox::currentIndexChanged, this, [this] { ClickTerminale(); });
    connect(cmdNuovoProgetto[0], &QPushButton::clicked, this, [this] { Ok(); });
    connect(cmdNuovoProgetto[1], &QPushButton::clicked, this, [this] { reject(); });
    ChangeLangNewPrj();
    ClickTerminale();
}

void frmNewPrj::ChangeLangNewPrj() {
    setWindowTitle(Testo(312));
    // The results of findChild are used unchecked, so this may run only after the constructor has
    // created all three labels.
    findChild<QLabel*>("lblInsegna_0")->setText(Testo(313));
    findChild<QLabel*>("lblInsegna_1")->setText(Testo(314));
    findChild<QLabel*>("lblInsegna_3")->setText(Testo(316));
    optProgrammazione[0]->setText(Testo(565));
    optProgrammazione[1]->setText(Testo(9954));
    cmdNuovoProgetto[1]->setText(Testo(318));
}

void frmNewPrj::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    ChangeLangNewPrj();
    // The constructor's call stopped at the visibility test. By now the dialog counts as visible,
    // so this call also reads the section and settles the programming choice.
    ClickTerminale();
    // The programming choice depends on the model: the model comes first.
    cmbTerminale->setFocus();
}

std::string frmNewPrj::ModelloScelto() const { return comune::ASingoloByte(cmbTerminale->currentText().toStdString()); }

void frmNewPrj::ClickTerminale() {
    const std::string modello = ModelloScelto();
    imgTerminale->setPixmap(ImmagineModello(modello, imgTerminale->size()));
    // Before the first show only the picture is set; the configuration section is not read.
    if (!isVisible()) return;
    // Browsing reads each model's section into a terminal of its own: the open project's stays as it is.
    StatoTerminale sfogliato;
    LeggiSezioneModello(sfogliato, "Model=" + modello);
    const bool plc = comune::Maiuscolo(TrovaChiaveModello(sfogliato, "Plc")) != "NONE";
    for (auto* o : optProgrammazione) o->setVisible(plc);
    // Each change of model, and each show, selects ladder again for a model with a PLC, replacing
    // an earlier choice of the user.
    if (plc) optProgrammazione[1]->setChecked(true);
}

// Enter moves on to the next control, as in every dialog of the program.
void frmNewPrj::keyPressEvent(QKeyEvent* e) {
    // Both the main Return key and the keypad Enter count. On the two buttons the key goes through
    // to QDialog, so that Enter can still press them.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && focusWidget() != cmdNuovoProgetto[0] &&
        focusWidget() != cmdNuovoProgetto[1]) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(e);
}

void frmNewPrj::Ok() {
    // Kept as typed, the name would reach the file with "?" for each of those characters: the user
    // learns which, and mends the name here.
    if (const std::string fuori = comune::CaratteriNonTenuti(txtProgetto->text().toStdString()); !fuori.empty()) {
        // The message names the characters that cannot be kept; returning here leaves the dialog
        // open with the name as typed and nothing created.
        comune::MessaggioRisorsa(comune::kMsgNomeNonTenuto, 0, platform::Stile::Exclamation, " " + fuori);
        txtProgetto->setFocus();
        return;
    }
    // The creation loads the model; a cancelled one keeps the open project's.
    const std::string linea = "Model=" + ModelloScelto();
    hide();
    // The name is kept as the project file holds text: single-byte.
    if (creazione) creazione(linea, comune::ASingoloByte(txtProgetto->text().toStdString()), !optProgrammazione[0]->isChecked());
    // Hiding alone does not mark the dialog as accepted. This does, once the callback has
    // returned, and also when no callback was set.
    accept();
}


}  // namespace parvela::catalogo::ui
