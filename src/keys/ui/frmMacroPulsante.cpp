/*
 * Runs the modal dialog that edits one key: its press macro, its release macro and its LED.
 * MostraMacroPulsante checks that the key may carry macros, loads the macro vocabulary, reads the
 * key into a working copy and gives that to the dialog. The controls change the copy, OK writes it
 * to the document and Cancel drops it. Meanwhile the LED choice is published in the shared
 * LedInProvaCorrente for the page views to show, so it must be emptied when the dialog ends.
 */
#include "keys/ui/frmMacroPulsante.h"

#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include "common/draw/ImmagineEsterna.h"
#include "catalogue/ConfigurazioneTerminale.h"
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
#include "project/ui/GruppoMacro.h"

namespace parvela::tasti::ui {

using comune::ui::TestoUi;

namespace {

constexpr int kTastoMancante = 9800;

int PxMacroPulsante(int twip) { return ArrotondaPari(twip / static_cast<double>(TwipPerPixel)); }
// Turns a design rectangle in twips into pixels, each of the four numbers rounded on its own.
QRect Tw(int l, int t, int w, int h) { return QRect(PxMacroPulsante(l), PxMacroPulsante(t), PxMacroPulsante(w), PxMacroPulsante(h)); }

const catalogo::ConfigurazioneTerminale& Config(const progetto::ui::DocumentoQt& documento) {
    return documento.Terminale().ConfigurazioneTerminale;
}

// The file name joins state and colour: a lit LED of colour 3 is Pictures/Led/On3.png.
QPixmap FiguraLed(bool acceso, int colore) {
    const auto file = platform::FindInProgramFolder(std::string("Pictures/Led/") + (acceso ? "On" : "Off") +
                                                    std::to_string(colore) + ".png");
    return comune::FiguraEsterna(file);
}

// A LED picture that answers a click.
class ImmagineLed : public QLabel {
public:
    using QLabel::QLabel;
    // May stay empty; the press handler tests it, because calling an empty std::function throws.
    std::function<void()> click;

protected:
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && click) click();
    }
};

}  // namespace

frmMacroPulsante::frmMacroPulsante(progetto::ui::DocumentoQt& documento, TastoInModifica tasto, QPixmap figuraTasto,
                                   QWidget* parent)
    : QDialog(parent), documento_(documento), t_(std::move(tasto)) {
    setObjectName("frmMacroPulsante");
    // A model without a known layout gets an empty plan, so the dialog can still be built.
    piano_ = PianoSpedito({Config(documento_).LineaModello, Config(documento_).Domotica}).value_or(PianoPulsanti{});
    // The same caption in every language, never re-captioned.
    setWindowTitle(comune::ui::TestoUi(9973));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Leaves 5745 by 3715 twips for the contents, without the window frame.
    setFixedSize(PxMacroPulsante(5865 - 120), PxMacroPulsante(4215 - 500));
    // Held until the end of the constructor, so that filling the controls is not taken for a
    // choice of the user's.
    inCaricamento_ = true;
    // Group 0 is the press macro on the left, group 1 the release macro. The left frame ends at
    // 120 + 2655 = 2775, 105 twips short of the right one at 2880.
    for (int g = 0; g < 2; ++g) {
        auto* f = new progetto::ui::GruppoMacro(t_.gruppi, g, this);
        gruppo_[size_t(g)] = f;
        f->setObjectName(g == 0 ? "Frame2" : "Frame3");
        f->setGeometry(Tw(g == 0 ? 120 : 2880, 240, 2655, 2295));
        // Press texts dark blue, release texts red.
        f->setStyleSheet(g == 0 ? "QGroupBox, QLabel { color: #000080; }" : "QGroupBox, QLabel { color: #c00000; }");
        f->impostazioni = [this](int gruppo) { Impostazioni(gruppo); };
        f->Carica();
    }

    imgPulsante_ = new QLabel(this);
    imgPulsante_->setObjectName("imgPulsante");
    imgPulsante_->setGeometry(Tw(240, 2760, 570, 690));
    if (!figuraTasto.isNull()) {
        imgPulsante_->setPixmap(figuraTasto);
        // The label takes the size of the picture in place of the design size set above.
        imgPulsante_->resize(figuraTasto.size());
    }
    // Kept in a variable of its own type because imgLed_ is a plain QLabel pointer, through which
    // click could not be set.
    auto* led = new ImmagineLed(this);
    imgLed_ = led;
    imgLed_->setObjectName("imgLed");
    imgLed_->setScaledContents(true);
    imgLed_->setGeometry(Tw(630, 2760, 150, 150));
    chkLed_ = new QCheckBox("Led", this);
    chkLed_->setObjectName("chkLed");
    chkLed_->setGeometry(Tw(1680, 2880, 1095, 255));
    // A click on the picture goes through the check box, so both ways of switching run the same
    // handler.
    led->click = [this] { chkLed_->toggle(); };
    connect(chkLed_, &QCheckBox::toggled, this, [this](bool on) {
        // CaricaPulsante also sets the box from the stored state, and that must not start a trial.
        if (inCaricamento_) return;
        t_.ledAcceso = on;
        // The dialog's own picture changes first, then the trial state is published and the page
        // views are redrawn.
        CaricaPulsante();
        MettiInProva();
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
    CaricaPulsante();
    inCaricamento_ = false;
    // A key of a LED group brings its group to its own state: the panel shows so from the opening.
    if (t_.ledTasto) LedInProvaCorrente() = LedInProva{t_.pagina, Check_Pulsante(t_.tasto, piano_).led, t_.ledAcceso};
}

frmMacroPulsante::~frmMacroPulsante() {
    // Serves every way of closing. After OK the trial state is already gone and no redraw is
    // needed; after Cancel it is still set, and it must be dropped before the callback runs so
    // that the views draw the stored state again.
    const bool inProva = LedInProvaCorrente().has_value();
    LedInProvaCorrente().reset();
    if (inProva && mostraLed_) mostraLed_();
}

void frmMacroPulsante::ImpostaMostraLed(std::function<void()> m) {
    mostraLed_ = std::move(m);
    // The constructor may already have set a trial state, when there was no callback yet to show
    // it; this call makes up for that.
    if (mostraLed_) mostraLed_();
}

void frmMacroPulsante::MettiInProva() {
    // Replaces the whole trial state, made of the page, the LED group and the lit flag, before the
    // views are asked to draw it.
    LedInProvaCorrente() = LedInProva{t_.pagina, Check_Pulsante(t_.tasto, piano_).led, t_.ledAcceso};
    if (mostraLed_) mostraLed_();
}

void frmMacroPulsante::ChangeLangMacroText() {
    for (auto* g : gruppo_) g->ChangeLang();
    cmdAnnulla_->setText(TestoUi(318));
}

// The key's picture and LED where the layout puts them in this dialog, the LED in its group's colour.
void frmMacroPulsante::CaricaPulsante() {
    const TastoNelDialogo posto = PostoNelDialogo(piano_, t_.tasto);
    imgPulsante_->move(PxMacroPulsante(posto.tastoLeft), PxMacroPulsante(posto.tastoTop));
    imgLed_->setVisible(t_.led);
    chkLed_->setVisible(t_.led);
    // A key without an LED has had its picture placed and its LED controls hidden, and needs
    // nothing more.
    if (!t_.led) return;
    // The earlier value is restored rather than false, because the constructor calls this while
    // its own loading is still under way.
    const bool prima = inCaricamento_;
    inCaricamento_ = true;
    chkLed_->setChecked(t_.ledAcceso);
    inCaricamento_ = prima;
    const GruppoLed gruppo = Check_Pulsante(t_.tasto, piano_);
    // A group colour of 0 or more is used as it is; a negative one falls back on the index
    // Check_Index gives for the key.
    const int colore = gruppo.colore >= 0 ? gruppo.colore : Check_Index(t_.tasto, piano_);
    imgLed_->setPixmap(FiguraLed(t_.ledAcceso, colore));
    imgLed_->move(PxMacroPulsante(posto.ledLeft), PxMacroPulsante(posto.ledTop));
}

// The settings dialog works on copies of the group's parameters 1 and 2, so leaving it without OK
// changes nothing in the key.
void frmMacroPulsante::Impostazioni(int g) {
    const auto& r = t_.gruppi.Record();
    std::string p1 = r.parametri[size_t(g)][1], p2 = r.parametri[size_t(g)][2];
    const bool fatto = MostraMacroSegment(this, documento_.Terminale(), g == 0, p1, p2);
    // Only an edit touches the group: an untouched OK leaves the key's ports and addresses as stored.
    if (fatto && (p1 != r.parametri[size_t(g)][1] || p2 != r.parametri[size_t(g)][2])) t_.gruppi.ImpostaParametri(g, p1, p2);
}

void frmMacroPulsante::Conferma() {
    // While a build or a transfer holds the project the key would close unwritten: the dialog says so
    // and stays open with what was chosen.
    if (!progetto::DocumentoProgetto::Modificabile()) return progetto::SegnalaProgettoFermo();
    // Has to precede ScriviTasto, which writes t_ as it stands at that moment.
    t_.gruppi.Conferma();
    // From here the views show the records themselves.
    LedInProvaCorrente().reset();
    ScriviTasto(documento_.Documento(), t_, piano_);
    accept();
}

// Returns true once the dialog has been shown, even if it was cancelled, and false when the key
// was refused with a message. The caller cannot tell from it whether anything was written.
bool MostraMacroPulsante(QWidget* parent, progetto::ui::DocumentoQt& documento, int tasto, QPixmap figuraTasto,
                         std::function<void()> mostraLed) {
    const auto& p = documento.Modello();
    if (!MacroPulsanteAttiva(p, tasto, Config(documento).Keys_Macro)) {
        comune::MessaggioRisorsa(285, 286, platform::Stile::Information);
        return false;
    }
    const catalogo::VocabolarioMacro v =
        catalogo::CaricaVocabolarioMacro(comune::PercorsoFileConfigurazione(), catalogo::TerminaleMacro::Da(documento.Terminale()), catalogo::ProfiloMacro::Fisico);
    // Told, then the dialog opens with empty lists: the key's LED and the macros it keeps stay editable.
    if (v.esito == catalogo::VocabolarioMacro::Esito::FileMancante) comune::MessaggioRisorsa(512, 0, platform::Stile::Critical);
    TastoNonApribile perche = TastoNonApribile::Nessuno;
    const PianoPulsanti piano = PianoSpedito({Config(documento).LineaModello, Config(documento).Domotica}).value_or(PianoPulsanti{});
    auto t = ApriTasto(p, p.Flag.PaginaCorrente, tasto, piano, v, ContestoFisico(p, documento.Terminale()), &perche);
    if (!t) {
        // The text after the message names the key and then the page: key 12 on page 3 adds " 12
        // (3)".
        comune::MessaggioRisorsa(kTastoMancante, 286, platform::Stile::Exclamation,
                                 " " + std::to_string(tasto) + " (" + std::to_string(p.Flag.PaginaCorrente) + ")");
        return false;
    }
    frmMacroPulsante f(documento, std::move(*t), figuraTasto, parent);
    // Must come before exec, so that the views show the opening LED state while the dialog is up.
    f.ImpostaMostraLed(std::move(mostraLed));
    f.exec();
    // The dialog object is destroyed on return, so a trial state left by Cancel is cleared and the
    // views are redrawn before the caller goes on.
    return true;
}

}  // namespace parvela::tasti::ui
