/*
 * Asks for a line of text and, for graphic text, also its size, font, colours and keyboard.
 * DatiInput carries data both ways: the constructor fills the controls from it, colour and font
 * picks go into it at once, and accept adds the text and size. reject puts the opening values
 * back, and both endings pass through Chiudi, which clears the settings meant for one opening.
 * Text moves between Qt strings and bytes through the code page given by Pagina(), because set,
 * preview and character picker work on byte codes.
 */
#include "graphic/ui/frmInput.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>

#include "catalogue/ConfigurazioneTerminale.h"
#include "catalogue/FileConfigurazione.h"
#include "common/CaratteriTerminale.h"
#include "common/Codifica.h"
#include "common/ListaIntervalli.h"
#include "common/MessaggioRisorsa.h"
#include "common/StatoComune.h"
#include "common/Testo.h"
#include "common/ui/TestoUi.h"
#include "graphic/ui/frmColori.h"
#include "platform/MessageSink.h"
#include "project/DocumentoProgetto.h"
#include "project/Progetto.h"
#include "graphic/ui/ControlliColori.h"
#include "graphic/ui/QuadroAnteprima.h"
#include "graphic/ui/TastoMappato.h"
#include "graphic/ui/frmCaratteriSpeciali.h"

namespace parvela::grafico::ui {

using comune::ui::TestoUi;

namespace {

constexpr int kMsgErroreStringa = 121;
constexpr int kMsgCarattereNonAmmesso = 9684;

using comune::ui::DaByte;
using comune::ui::AByte;

}  // namespace

// The opening colours and font are saved because the controls write straight into `dati`, which
// must outlive the dialog; reject needs the copies to undo that.
frmInput::frmInput(DatiInput& dati, int setCaratteri, bool colori, std::vector<std::string> varDim, QWidget* parent)
    : QDialog(parent), dati_(dati), setCaratteri_(setCaratteri), colori_(colori), varDim_(std::move(varDim)),
      coloriIniziali_(dati.colori), fontIniziale_(dati.font) {
    setObjectName("frmInput");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(128, 128, 128));
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);
    setFixedSize(6465 / 15, 3930 / 15);
    auto* g = new QGridLayout(this);
    lblTitle_ = new QLabel(this);
    lblTitle_->setObjectName("lblTitle");
    lblTitle_->setAlignment(Qt::AlignCenter);
    lblTitle_->setStyleSheet("color: #FFFF00; background: black;");
    lblPrompt_ = new QLabel(this);
    lblPrompt_->setObjectName("lblPrompt");
    lblPrompt_->setAlignment(Qt::AlignCenter);
    g->addWidget(lblTitle_, 0, 0, 1, 4);
    g->addWidget(lblPrompt_, 1, 0, 1, 4);
    auto* tastiere = new QHBoxLayout;
    g->addLayout(tastiere, 2, 0, 1, 3);
    for (int i = 0; i < 2; ++i) {
        optTastiera_[i] = new QRadioButton(this);
        optTastiera_[i]->setObjectName(QString("optTastiera_%1").arg(i));
        tastiere->addWidget(optTastiera_[i]);
        // Uses `clicked`, which setChecked does not emit: preselecting a keyboard during opening
        // therefore does not store it as a new choice.
        connect(optTastiera_[i], &QRadioButton::clicked, this, [this] {
            Aggiorna_Anteprima();
            comune::ImpostaTipoTastiera(Cirillico() ? 1 : 0);
        });
    }
    cmdSpeciali_ = new QPushButton(this);
    cmdSpeciali_->setObjectName("cmdSpeciali");
    g->addWidget(cmdSpeciali_, 2, 3);
    connect(cmdSpeciali_, &QPushButton::clicked, this, [this] {
        // The picker is modeless and delivers characters later, so the insertion point is noted
        // before it opens.
        posizione_ = txtInput_->cursorPosition();
        grafico::ui::ApriCaratteriSpeciali(this, std::to_string(setCaratteri_), colori_, 255,
                                           [this](int codice) { InserisciCarattere(codice); });
    });
    auto* lblTesto = new QLabel(this);
    lblTesto->setObjectName("lblTesto");
    txtInput_ = new QLineEdit(this);
    txtInput_->setObjectName("txtInput");
    // Page and mapping are asked for through callbacks, not fixed here, because the user can
    // change keyboard while typing. The Cyrillic mapping applies when the set is 1, the text is
    // graphic and the second keyboard is selected.
    new FiltroTastoMappato(
        txtInput_, [this] { return Pagina(); },
        [this](int codice) { return CodiceBattuto(codice, setCaratteri_ == 1 && dati_.graficoTesto && Cirillico()); });
    g->addWidget(lblTesto, 3, 0);
    g->addWidget(txtInput_, 3, 1, 1, 3);
    lblAnteprima_ = new QLabel(this);
    lblAnteprima_->setObjectName("lblAnteprima");
    picCirillico_ = new QuadroAnteprima(this);
    g->addWidget(lblAnteprima_, 4, 0);
    g->addWidget(picCirillico_, 4, 1, 1, 3);
    lblDimensione_ = new QLabel(this);
    lblDimensione_->setObjectName("lblDimensione");
    cmbDimensione_ = new QComboBox(this);
    cmbDimensione_->setObjectName("cmbDimensione");
    controlli_ = std::make_unique<ControlliColori>(this);
    g->addWidget(lblDimensione_, 5, 0);
    g->addWidget(cmbDimensione_, 5, 1);
    g->addWidget(controlli_->lblFont(), 5, 2);
    g->addWidget(controlli_->cmbFont(), 5, 3);
    // The two colour rows stand side by side, each over two columns: row 0 from column 0, row 1
    // from column 2.
    for (int i = 0; i < 2; ++i) g->addLayout(controlli_->Riga(i), 6, i * 2, 1, 2);
    auto* ok = new QPushButton("&OK", this);
    ok->setObjectName("cmdInput_1");
    ok->setDefault(true);
    auto* annulla = new QPushButton(this);
    annulla->setObjectName("cmdInput_0");
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(ok);
    pulsanti->addWidget(annulla);
    g->addLayout(pulsanti, 7, 0, 1, 4);
    connect(ok, &QPushButton::clicked, this, &frmInput::accept);
    connect(annulla, &QPushButton::clicked, this, &frmInput::reject);
    connect(txtInput_, &QLineEdit::textChanged, this, [this] { Aggiorna_Anteprima(); });
    // The picker gives back the same colour when cancelled, so the result can be stored without a
    // test. Index 0 and 1 are the two colours of dati_.colori.
    auto colore = [this](int i) {
        dati_.colori[size_t(i)] = ScegliColore(this, dati_.colori[size_t(i)]);
        ViewColor();
    };
    connect(controlli_->Pulsante(0), &QPushButton::clicked, this, [colore] { colore(0); });
    connect(controlli_->Pulsante(1), &QPushButton::clicked, this, [colore] { colore(1); });

    // Window captions: the dialog's own texts, in the UI language.
    setWindowTitle(TestoUi(184));
    optTastiera_[0]->setText(TestoUi(185));
    optTastiera_[1]->setText(TestoUi(186));
    cmdSpeciali_->setText(TestoUi(367));
    annulla->setText(TestoUi(318));
    lblTesto->setText(TestoUi(393) + " : ");
    lblAnteprima_->setText(TestoUi(188));
    lblDimensione_->setText(TestoUi(218) + " : ");

    // Opening.
    txtInput_->setText(DaByte(dati_.testoIniziale, Pagina()));
    // 0 or less leaves the field's own limit in force. Since the text is already in, an opening
    // text longer than the limit is cut to it.
    if (dati_.lunghezzaMassima > 0) txtInput_->setMaxLength(dati_.lunghezzaMassima);
    // Sets the font before the sizes are read below, because the sizes on offer depend on it.
    ViewColor();
    // The keyboard choice appears for graphic text in set 1; the preview further down needs just a
    // set other than 0.
    const bool opzioni = dati_.graficoTesto && setCaratteri_ == 1;
    for (QRadioButton* o : optTastiera_) o->setVisible(opzioni);
    if (opzioni) {
        // A stored type other than 1 selects the first keyboard.
        optTastiera_[comune::Comune().TipoTastiera == 1 ? 1 : 0]->setChecked(true);
    }
    cmdSpeciali_->setVisible(dati_.graficoTesto);
    const bool anteprima = dati_.graficoTesto && setCaratteri_ != 0;
    lblAnteprima_->setVisible(anteprima);
    picCirillico_->setVisible(anteprima);
    lblDimensione_->setVisible(dati_.graficoTesto);
    cmbDimensione_->setVisible(dati_.graficoTesto);
    if (dati_.graficoTesto) {
        LeggiValoriVarDim();
        // When the opening size is not on offer findText gives -1 and the box stays without a
        // choice; accept then leaves the caller's size alone.
        const int i = cmbDimensione_->findText(DaByte(DimensioneIniziale(dati_.dimensione, DimensioniOfferte(varDim_, controlli_->cmbFont()->currentIndex(), colori_))));
        cmbDimensione_->setCurrentIndex(i);
    }
    connect(controlli_->cmbFont(), &QComboBox::activated, this, &frmInput::CambiaFont);
    Aggiorna_Anteprima();
    lblPrompt_->setText(QString::fromStdString(dati_.prompt));
    lblTitle_->setText(QString::fromStdString(dati_.titolo));
    // The first key typed goes into the text.
    txtInput_->setFocus();
    // The captions in the interface language can need more room than the design's size: the dialog
    // grows to them, so that none is cut.
    setFixedSize(size().expandedTo(minimumSizeHint()));
}

frmInput::~frmInput() = default;

bool frmInput::Cirillico() const { return optTastiera_[1]->isChecked(); }

// Colours and font are shown on a colour display unless just a name is asked for. When they are
// hidden it returns early, so dati_.font stays as the caller gave it.
void frmInput::ViewColor() {
    const bool mostra = colori_ && !dati_.soloNome;
    controlli_->Mostra(mostra, dati_.colori[0], dati_.colori[1]);
    if (!mostra) return;
    const int font = controlli_->VoceFont(dati_.font);
    // Setting the index in code does not emit `activated`, so CambiaFont is called by hand to
    // store the font and renew the sizes.
    if (controlli_->cmbFont()->currentIndex() != font) {
        controlli_->cmbFont()->setCurrentIndex(font);
        CambiaFont(font);
    }
}

void frmInput::LeggiValoriVarDim() {
    cmbDimensione_->clear();
    // With the font box hidden its index means nothing, so the sizes are those of font 0.
    const int font = colori_ && !dati_.soloNome ? controlli_->cmbFont()->currentIndex() : 0;
    for (const std::string& d : DimensioniOfferte(varDim_, font, colori_)) cmbDimensione_->addItem(DaByte(d));
}

// Also called from ViewColor. For text that is not graphic it stores the font and stops, as there
// are no sizes to renew.
void frmInput::CambiaFont(int font) {
    dati_.font = font;
    if (!dati_.graficoTesto) return;
    // Has to be read before LeggiValoriVarDim empties the box; the old size is what the new choice
    // is worked out from.
    const std::string prima = AByte(cmbDimensione_->currentText());
    LeggiValoriVarDim();
    const std::string dopo = DimensioneDopoCambioFont(prima, DimensioniOfferte(varDim_, font, colori_), font);
    cmbDimensione_->setCurrentIndex(cmbDimensione_->findText(DaByte(dopo)));
}

void frmInput::Aggiorna_Anteprima() {
    if (!dati_.graficoTesto || setCaratteri_ == 0) return;
    const bool cirillico = Cirillico();
    std::vector<Glifo> glifi;
    // One glyph per byte of the converted text. The cast matters where char is signed: byte 0xC0
    // must arrive as 192, not -64.
    for (char c : AByte(txtInput_->text(), Pagina())) glifi.push_back(GlifoAnteprima(static_cast<unsigned char>(c), setCaratteri_, cirillico));
    picCirillico_->Imposta(std::move(glifi));
}

// Takes a code from the character picker. It works on the bytes of the text, since `codice` is a
// code of the set and not a Unicode character, and then converts the whole text back.
void frmInput::InserisciCarattere(int codice) {
    std::string t = AByte(txtInput_->text(), Pagina());
    // A full field ignores the pick; going on would have setText cut a character off the end.
    if (txtInput_->maxLength() <= static_cast<int>(t.size())) return;
    grafico::InserisciInTesto(t, posizione_, codice);
    txtInput_->setText(DaByte(t, Pagina()));
    // setText leaves the cursor at the end, so it is put back to the insertion point.
    txtInput_->setCursorPosition(posizione_);
    Aggiorna_Anteprima();
}

// Both checks come before anything is stored: a refusal leaves the dialog open and `dati` without
// a new text or size.
void frmInput::accept() {
    if (txtInput_->text().isEmpty()) {
        // "String Error!" under the program's title; the text field keeps the focus for the retry.
        comune::MessaggioRisorsa(kMsgErroreStringa, 0, platform::Stile::Critical);
        txtInput_->setFocus();
        return;
    }
    // A character the text's code page has no byte for would be stored as "?": refused with the
    // text kept, rather than changed behind the user's back.
    if (!comune::CaratteriNonTenuti(txtInput_->text().toStdString(), Pagina()).empty()) {
        comune::MessaggioRisorsa(kMsgCarattereNonAmmesso, 0, platform::Stile::Critical);
        txtInput_->setFocus();
        return;
    }
    dati_.testoRisultato = AByte(txtInput_->text(), Pagina());
    if (dati_.graficoTesto) {
        // An empty size would give the editors multipliers of 0: keep the caller's when none is chosen.
        const std::string scelta = AByte(cmbDimensione_->currentText());
        if (!scelta.empty()) dati_.dimensione = scelta;
    }
    // Follows the test of graficoTesto above, because Chiudi clears that flag and the size would
    // otherwise be lost.
    Chiudi();
    QDialog::accept();
}

// Esc arrives here as well. The result becomes the opening text, so a caller reading
// testoRisultato finds the old text instead of nothing.
void frmInput::reject() {
    // Annulla takes back everything picked here, the colours and the font with the text.
    dati_.testoRisultato = dati_.testoIniziale;
    dati_.colori = coloriIniziali_;
    dati_.font = fontIniziale_;
    Chiudi();
    QDialog::reject();
}

// The length limit and the graphic mode hold for one opening; a caller that reuses the same
// DatiInput must set them again.
void frmInput::Chiudi() {
    dati_.lunghezzaMassima = 0;
    dati_.graficoTesto = false;
}

// Gathers what the dialog needs from the project and the terminal, then runs it modally. The
// outcome comes back in `dati` alone, as the result of exec is not passed on.
void MostraInput(QWidget* parent, const progetto::DocumentoProgetto& documento, DatiInput& dati) {
    // The set is kept as text in the project; a fraction is dropped, so 1.9 would count as set 1.
    const int setCaratteri = comune::AInt32(std::trunc(comune::Val(documento.Modello().Dati.setCaratteri)));
    const bool colori = comune::UgualiSenzaMaiuscole(documento.Terminale().ConfigurazioneTerminale.DisplayColori, "YES");
    std::vector<std::string> varDim = comune::EspandiLista(catalogo::TrovaChiaveModello(documento.Terminale(), "Var_Dim"));
    if (!varDim.empty()) varDim.erase(varDim.begin());  // entry 0 carries nothing
    frmInput f(dati, setCaratteri, colori, std::move(varDim), parent);
    f.exec();
}

}  // namespace parvela::grafico::ui
