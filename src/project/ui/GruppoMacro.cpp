/*
 * Builds the box of controls for one macro group and ties it to `gruppi_`, which holds the data.
 * Edits go from a control's signal to a `gruppi_` call for group `g_`, and where that call can
 * change the text, the result is written back to the control. A new macro goes further: it runs
 * `Carica`, which refills the controls from `Vista`. `inCaricamento_` is raised while code fills
 * the controls, so the handlers don't take that filling for user input.
 */
#include "project/ui/GruppoMacro.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "common/Codifica.h"
#include "common/MessaggioRisorsa.h"
#include "common/Testo.h"
#include "common/ui/TestoUi.h"
#include "project/CampiAdattati.h"

namespace parvela::progetto::ui {

using comune::ui::TestoUi;

namespace {

constexpr int kMsgCampoOltreIlLimite = 9827;

// Form coordinates are twips, 15 to a pixel.
int Px(int twip) { return static_cast<int>(comune::ArrotondaPari(twip / 15.0)); }
// Each value is converted on its own: `Tw(900, 360, 1695, 345)` gives x 60, y 24, width 113,
// height 23.
QRect Tw(int l, int t, int w, int h) { return QRect(Px(l), Px(t), Px(w), Px(h)); }

using comune::ui::DaByte;
std::string BGruppoMacro(const QString& s) { return s.toStdString(); }  // digits and port names: ASCII

void RiempiGruppoMacro(QComboBox* c, const std::vector<std::string>& voci) {
    c->clear();
    for (const auto& v : voci) c->addItem(DaByte(v));
}

// A text not in the list gives index -1, which leaves a plain box with nothing selected. An
// editable box still shows it, because the edit text is set after the index: "None" is not among
// the PLC entries 0 to 255, yet it appears. Both calls can fire `editTextChanged`, so callers
// raise `inCaricamento_` first.
void Seleziona(QComboBox* c, const std::string& testo) {
    c->setCurrentIndex(c->findText(DaByte(testo), Qt::MatchFixedString | Qt::MatchCaseSensitive));
    if (c->isEditable()) c->setEditText(DaByte(testo));
}

}  // namespace

GruppoMacro::GruppoMacro(GruppiMacro& gruppi, int g, QWidget* parent) : QGroupBox(parent), gruppi_(gruppi), g_(g) {
    inCaricamento_ = true;
    auto* cifre = new QRegularExpressionValidator(QRegularExpression("[0-9]*"), this);
    auto* lblMacro = new QLabel("Macro", this);  // the same in every language
    lblMacro->setObjectName(QString("lblMacro_%1").arg(g));
    lblMacro->setGeometry(Tw(75, 360, 800, 315));
    cmbMacro_ = new QComboBox(this);
    cmbMacro_->setObjectName(QString("cmbMacro_%1").arg(g));
    cmbMacro_->setGeometry(Tw(900, 360, 1695, 345));
    // Entries keep the vocabulary's order, since the bare index is what `ScegliMacro` receives and
    // what `Vista` gives back in `macro`.
    for (const auto& d : gruppi_.Vocabolario().macro) cmbMacro_->addItem(DaByte(d.nome));
    for (int j = 0; j < 2; ++j) {
        lblParametro_[j] = new QLabel(this);
        // Two labels per group, numbered in sequence: group 0 has 0 and 1, group 1 has 2 and 3.
        lblParametro_[j]->setObjectName(QString("lblParametro_%1").arg(2 * g + j));
        lblParametro_[j]->setGeometry(Tw(75, j == 0 ? 720 : 1080, 800, 315));
    }
    txtIndirizzo_ = new QLineEdit(this);
    txtIndirizzo_->setObjectName(QString("txtIndirizzo_%1").arg(g));
    txtIndirizzo_->setGeometry(Tw(900, 720, 1695, 315));
    txtIndirizzo_->setAlignment(Qt::AlignCenter);
    txtIndirizzo_->setMaxLength(9);
    txtIndirizzo_->setValidator(cifre);
    cmbStampante_ = new QComboBox(this);
    // The printer box shares the `cmbCom_` name prefix with the port box, so it is offset by 2:
    // group 0 uses 2 here and 0 for its port. It also lies on the same rectangle as
    // `txtIndirizzo_`; `Carica` sets which of them is visible.
    cmbStampante_->setObjectName(QString("cmbCom_%1").arg(g + 2));
    cmbStampante_->setGeometry(Tw(900, 720, 1695, 315));
    RiempiGruppoMacro(cmbStampante_, gruppi_.Contesto().stampanti);
    txtValore_ = new QLineEdit(this);
    txtValore_->setObjectName(QString("txtValore_%1").arg(g));
    txtValore_->setGeometry(Tw(900, 1080, 1695, 315));
    txtValore_->setAlignment(Qt::AlignCenter);
    txtValore_->setMaxLength(13);
    txtValore_->setValidator(cifre);
    lblMultiPlc_ = new QLabel(this);
    lblMultiPlc_->setObjectName(QString("lblMultiPlc_%1").arg(g));
    lblMultiPlc_->setGeometry(Tw(75, 1440, 800, 315));
    cmbIndPlc_ = new QComboBox(this);
    cmbIndPlc_->setObjectName(QString("cmbIndPlc_%1").arg(g));
    cmbIndPlc_->setGeometry(Tw(900, 1440, 1695, 345));
    cmbIndPlc_->setEditable(true);
    cmbIndPlc_->setInsertPolicy(QComboBox::NoInsert);
    // The pattern limits only the characters, or the word None; the size of the number is checked
    // in the `editTextChanged` handler.
    cmbIndPlc_->lineEdit()->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*|None"), cmbIndPlc_));
    for (int i = 0; i < 256; ++i) cmbIndPlc_->addItem(QString::number(i));
    lblMultiPorta_ = new QLabel(this);
    lblMultiPorta_->setObjectName(QString("lblMultiPorta_%1").arg(g));
    lblMultiPorta_->setGeometry(Tw(75, 1800, 800, 315));
    cmbCom_ = new QComboBox(this);
    cmbCom_->setObjectName(QString("cmbCom_%1").arg(g));
    cmbCom_->setGeometry(Tw(900, 1800, 1695, 345));
    RiempiGruppoMacro(cmbCom_, gruppi_.Contesto().porte);
    // A stored port the list does not offer is the key's: shown as one more entry and kept.
    if (const std::string& porta = gruppi_.Record().parametri[size_t(g)][3]; gruppi_.PortaTenuta(g, porta))
        cmbCom_->addItem(DaByte(porta));
    cmdImpostazioni_ = new QPushButton(this);
    cmdImpostazioni_->setObjectName(QString("cmdImpostazioni_%1").arg(g));
    cmdImpostazioni_->setGeometry(Tw(720, 780, 1455, 555));

    // The choice can change labels, texts and visible fields, so the whole group is reloaded.
    connect(cmbMacro_, &QComboBox::activated, this, [this](int i) {
        if (inCaricamento_) return;
        gruppi_.ScegliMacro(g_, i);
        Carica();
    });
    // `textEdited` fires for typing only, so the `setText` calls made here don't start the handler
    // again.
    connect(txtIndirizzo_, &QLineEdit::textEdited, this, [this](const QString& s) {
        if (inCaricamento_) return;
        if (RifiutaOltreIlLimite(txtIndirizzo_, s, DaByte(gruppi_.Vista(g_).testoIndirizzo),
                                 progetto::LimiteIndirizzoDialogo(MacroDelGruppo(), gruppi_.Contesto()),
                                 lblParametro_[0]->text()))
            return;
        const QString t = DaByte(gruppi_.ImpostaIndirizzo(g_, BGruppoMacro(s)));
        // The box is rewritten only when the stored text differs, because `setText` moves the
        // cursor to the end even if nothing changed.
        if (t != s) txtIndirizzo_->setText(t);
    });
    connect(txtIndirizzo_, &QLineEdit::editingFinished, this, [this] {
        if (!inCaricamento_) txtIndirizzo_->setText(DaByte(gruppi_.LasciaIndirizzo(g_)));
    });
    connect(txtValore_, &QLineEdit::textEdited, this, [this](const QString& s) {
        if (inCaricamento_) return;
        if (RifiutaOltreIlLimite(txtValore_, s, DaByte(gruppi_.Vista(g_).testoValore),
                                 progetto::MassimoValoreMacro(MacroDelGruppo()), lblParametro_[1]->text()))
            return;
        const QString t = DaByte(gruppi_.ImpostaValore(g_, BGruppoMacro(s)));
        if (t != s) txtValore_->setText(t);
    });
    connect(txtValore_, &QLineEdit::editingFinished, this, [this] {
        if (!inCaricamento_) txtValore_->setText(DaByte(gruppi_.LasciaValore(g_)));
    });
    connect(cmbCom_, &QComboBox::activated, this, [this](int) {
        if (inCaricamento_) return;
        gruppi_.ImpostaPorta(g_, BGruppoMacro(cmbCom_->currentText()));
        // The PLC address shown for the port may follow it.
        inCaricamento_ = true;
        // Selecting changes the edit text, which would otherwise come back through the
        // `editTextChanged` handler as a typed address.
        Seleziona(cmbIndPlc_, gruppi_.Vista(g_).plc);
        inCaricamento_ = false;
    });
    connect(cmbStampante_, &QComboBox::activated, this, [this](int) {
        if (!inCaricamento_) gruppi_.ImpostaStampante(g_, BGruppoMacro(cmbStampante_->currentText()));
    });
    // Unlike `textEdited`, this signal also fires when code changes the text, so the flag check is
    // essential. A refusal that puts the earlier text back enters the handler again with that
    // text.
    connect(cmbIndPlc_, &QComboBox::editTextChanged, this, [this](const QString& s) {
        if (inCaricamento_) return;
        // The terminal's PLC address is one byte: a typed number past it is refused, not stored for
        // the page compile to stop on.
        if (RifiutaOltreIlLimite(cmbIndPlc_->lineEdit(), s, DaByte(gruppi_.Vista(g_).plc), progetto::kPlcMacro.massimo,
                                 lblMultiPlc_->text()))
            return;
        gruppi_.ImpostaPlc(g_, BGruppoMacro(s));
    });
    // Shared by leaving the field and by picking a list entry, so both end with the text
    // `LasciaPlc` returns.
    const auto lasciaPlc = [this] {
        if (inCaricamento_) return;
        // An emptied PLC address ends as "0", in the box as in the key.
        if (cmbIndPlc_->currentText().isEmpty()) cmbIndPlc_->setEditText("0");
        // Raised only now: the "0" set above must still reach the `editTextChanged` handler to be
        // stored.
        inCaricamento_ = true;
        Seleziona(cmbIndPlc_, gruppi_.LasciaPlc(g_));
        inCaricamento_ = false;
    };
    connect(cmbIndPlc_->lineEdit(), &QLineEdit::editingFinished, this, lasciaPlc);
    connect(cmbIndPlc_, &QComboBox::activated, this, lasciaPlc);
    connect(cmdImpostazioni_, &QPushButton::clicked, this, [this] {
        if (impostazioni) impostazioni(g_);
    });
    ChangeLang();
    Carica();
    // `Carica` restores the flag as it found it, still raised, so the handlers become active only
    // here.
    inCaricamento_ = false;
}

std::string GruppoMacro::MacroDelGruppo() const { return gruppi_.Macro(g_); }

// Returns true when the input was refused, and the caller must then store nothing. The limit
// itself is accepted: with 255, typing 255 passes and 256 is refused.
bool RifiutaOltreIlLimite(QLineEdit* box, const QString& battuto, const QString& prima, std::int64_t limite,
                          const QString& campo) {
    if (progetto::NumeroCampoMacro(BGruppoMacro(battuto)) <= limite) return false;
    // The earlier text goes back before the message appears, so if the box loses focus to it,
    // `editingFinished` finds an accepted value.
    box->setText(prima);
    // Captions may end in a colon of their own.
    QString nome = campo.trimmed();
    while (nome.endsWith(':')) nome.chop(1);
    // A second trim removes a space that stood before the colon: "Port :" becomes "Port " and then
    // "Port".
    nome = nome.trimmed();
    if (nome.isEmpty())
        comune::MessaggioRisorsa(8801, 0, platform::Stile::Exclamation, " " + std::to_string(limite));
    else
        comune::MessaggioRisorsaCon(kMsgCampoOltreIlLimite, 0, platform::Stile::Exclamation, nome.toStdString(),
                                    std::to_string(limite));
    return true;
}

// The two parameter labels are not set here; their texts come from `Vista` through `Carica`.
void GruppoMacro::ChangeLang() {
    setTitle(TestoUi(g_ == 0 ? 391 : 392));
    lblMultiPorta_->setText(TestoUi(388));
    lblMultiPlc_->setText(TestoUi(389));
    cmdImpostazioni_->setText(TestoUi(579) + " MACRO");
}

// The previous flag value is saved and restored, so a call made inside a longer loading phase
// doesn't end it early.
void GruppoMacro::Carica() {
    const bool prima = inCaricamento_;
    inCaricamento_ = true;
    const VistaGruppo& w = gruppi_.Vista(g_);
    cmbMacro_->setCurrentIndex(w.macro);
    for (int j = 0; j < 2; ++j) {
        lblParametro_[j]->setText(DaByte(w.testoEtichetta[size_t(j)]));
        lblParametro_[j]->setVisible(w.etichetta[size_t(j)]);
    }
    txtIndirizzo_->setVisible(w.indirizzo);
    txtIndirizzo_->setText(DaByte(w.testoIndirizzo));
    txtValore_->setVisible(w.valore);
    txtValore_->setText(DaByte(w.testoValore));
    cmbStampante_->setVisible(w.stampante);
    Seleziona(cmbStampante_, w.testoStampante);
    Seleziona(cmbCom_, w.porta);
    Seleziona(cmbIndPlc_, w.plc);
    // The button needs a callback as well as the view's consent. Assigning `impostazioni` later
    // doesn't show it until the next `Carica`.
    cmdImpostazioni_->setVisible(w.impostazioni && impostazioni != nullptr);
    inCaricamento_ = prima;
}

}  // namespace parvela::progetto::ui
