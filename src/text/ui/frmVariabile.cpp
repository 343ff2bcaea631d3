/*
 * Edits one variable: its type, port, operand, limits, attributes and colours. The values live in
 * modello_, which also decides the lists, what is visible and what is enabled; Leggi copies the
 * widgets into it and Mostra paints it back. A user's choice normally runs Leggi, one call on the
 * model and Mostra, while aggiornando_ silences the signals that painting raises. campi_ ties each
 * field to its widgets, so that Mostra can show and hide them, several sharing one place. Saving
 * goes through EseguiComando, which closes on success or repaints and puts the focus on the
 * refused box. The last two functions attach the picture list and run the dialog modally.
 */
#include "text/ui/frmVariabile.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "common/Codifica.h"
#include "common/ui/TestoUi.h"
#include "common/OffsetLingua.h"
#include "common/Testo.h"
#include "graphic/ui/frmColori.h"
#include "graphic/ui/frmEditObj.h"
#include "ladder/StatoLadder.h"
#include "platform/MessageSink.h"
#include "project/ui/DocumentoQt.h"
#include "text/RegoleVariabile.h"
#include "text/TestiStringa.h"
#include "text/ui/ApriEditorVariabile.h"
#include "text/ui/frmEditStringhe.h"
#include "common/ui/SelezioneAlFuoco.h"

namespace parvela::text::ui {

namespace {

// The two tooltips of the symbol box, ordinary and for a symbol that no operand bears;
// SegnalaSimbolo switches between them.
constexpr int kSimboloCercato = 8202, kSimboloIgnoto = 8203;

// Interface texts are decoded from UTF-8, by length. Project strings are bytes of another kind and
// go through DaByte and AByte instead.
QString TVariabile(int n) {
    const auto s = comune::TestoLingua(n);
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}
using comune::ui::DaByte;
using comune::ui::AByte;

// Fills a list with entries and selects one, without raising its selection signals.
void Riempi(QComboBox* c, const std::vector<std::string>& voci, const std::string& scelta) {
    // Holds back the list's signals for the whole function, so that refilling it does not look
    // like a choice.
    const QSignalBlocker blocco(c);
    QStringList l;
    for (const auto& v : voci) l << DaByte(v);
    // The entries are replaced only when they differ, which spares an unchanged list from being
    // emptied and filled at every Mostra.
    bool uguale = c->count() == l.size();
    for (int i = 0; uguale && i < l.size(); ++i) uguale = c->itemText(i) == l[i];
    if (!uguale) {
        c->clear();
        c->addItems(l);
    }
    // The match ignores case. A value the list does not offer gives -1, so the list shows no
    // entry, and Leggi then keeps the model's value.
    const int i = c->findText(DaByte(scelta), Qt::MatchFixedString);
    c->setCurrentIndex(i);
    // An editable list still shows a text that is not among its entries.
    if (c->isEditable() && i < 0) c->setEditText(DaByte(scelta));
}
// Leaves an equal text alone, because setText would move the cursor to the end while the user is
// in the box.
void Testo(QLineEdit* e, const std::string& s) {
    const QString q = DaByte(s);
    if (e->text() != q) {
        const QSignalBlocker blocco(e);
        e->setText(q);
    }
}

// Asks for one entry of a list and returns it whole; nullopt on cancel or when the list is empty.
std::optional<std::string> ScegliDaElenco(QWidget* parent, const std::vector<std::string>& voci, const std::string& attuale) {
    QStringList l;
    int corrente = 0;
    for (const auto& v : voci) {
        // Finds the entry to start on. The separator is part of the prefix, so "D10" matches "D10
        // - Level" but not "D100 - Level". When nothing matches the first entry is offered.
        if (v.rfind(attuale + " - ", 0) == 0 || v == attuale) corrente = int(l.size());
        l << DaByte(v);
    }
    QInputDialog d(parent);
    d.setWindowTitle(TVariabile(432));
    d.setComboBoxItems(l);
    d.setComboBoxEditable(false);
    // Guards the empty list, where corrente is 0 and there is no entry to read.
    if (corrente < l.size()) d.setTextValue(l[corrente]);
    d.setCancelButtonText(TVariabile(318));  // Qt's own caption would stay English under every language
    if (d.exec() != QDialog::Accepted) return std::nullopt;
    const QString s = d.textValue();
    if (s.isEmpty()) return std::nullopt;
    return AByte(s);
}

}  // namespace

// The editor is built on the project's model before any widget, since the widgets take their first
// contents from it. The sceltaElenco, sceltaColore and apriStringhe members are replaceable
// functions read at the moment of use.
frmVariabile::frmVariabile(const TerminaleVariabili& terminale, progetto::DocumentoProgetto& documento,
                           BersaglioEditor bersaglio, QWidget* parent)
    : QDialog(parent), terminale_(terminale), documento_(documento),
      modello_(std::make_unique<EditorVariabile>(terminale, documento.Modello(), std::move(bersaglio))) {
    setObjectName("frmVariabile");
    setWindowTitle(TVariabile(432));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    sceltaElenco = [this](const std::vector<std::string>& voci, const std::string& attuale) {
        return ScegliDaElenco(this, voci, attuale);
    };
    sceltaColore = [this](int32_t c) { return std::optional<int32_t>(grafico::ui::ScegliColore(this, c)); };
    apriStringhe = [this] {
        // What has been typed goes into the model first, since the string editor works on the
        // model; Mostra afterwards brings back what changed there.
        Leggi();
        // A variable not stored yet holds its texts until it is saved.
        ApriEditStringhe(this, *modello_, documento_, modello_->Nuova() ? &rinviati_ : nullptr);
        Mostra();
    };
    Costruisci();
    // Mostra comes before DidascaliaDivY, which reads the type from the list that Mostra fills.
    Mostra();
    DidascaliaDivY();
}

void frmVariabile::DidascaliaDivY() {
    // A gauge's Y divisions hold the row of its text.
    const QString tipo = cmbTipo_->currentText().toUpper();
    lblDivY_->setText(TVariabile(tipo == "TACHI" || tipo == "TACHI_2" ? 866 : 723));
}

// The event comes for gaining and for losing activation; the caption is refreshed on the first.
void frmVariabile::changeEvent(QEvent* e) {
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) DidascaliaDivY();
    QDialog::changeEvent(e);
}

frmVariabile::~frmVariabile() {
    // Hidden while the editor still lives: hiding takes the focus from the operand box, whose
    // handlers would otherwise run on an editor already destroyed.
    aggiornando_ = true;
    // The flag set just above turns off the focus-out part of eventFilter, and the members,
    // modello_ included, are destroyed only after this body ends.
    hide();
}

// CollegaScelte comes last because it connects and filters widgets made by the builders before it.
// The order of the builders also sets the default Tab order.
void frmVariabile::Costruisci() {
    auto* principale = new QVBoxLayout(this);
    CostruisciBarra(principale);
    auto* griglia = new QGridLayout;
    principale->addLayout(griglia);
    CostruisciOperando(griglia);
    CostruisciLimiti(griglia);
    // Engineering formula, scale addresses, index and attribute boxes.
    auto* sotto = new QHBoxLayout;
    principale->addLayout(sotto);
    CostruisciFormula(sotto);
    CostruisciAttributi(sotto);
    CostruisciColori(principale);
    CostruisciLampeggio(principale);
    CollegaScelte();
}

// The object name matters beyond styling: a few labels are not stored and are found again with
// findChild.
QLabel* frmVariabile::Etichetta(const char* nome, const QString& testo) {
    auto* l = new QLabel(testo, this);
    l->setObjectName(nome);
    return l;
}

// Lists made here send their events through eventFilter, which gives them the shortcut keys. The
// two REM lists are made without it.
QComboBox* frmVariabile::Combo(const char* nome, bool modificabile) {
    auto* c = new QComboBox(this);
    c->setObjectName(nome);
    c->setEditable(modificabile);
    c->installEventFilter(this);
    return c;
}

// Boxes made here get the treatment of eventFilter: shortcut keys, selection on entry and "0" when
// left empty, save for the exceptions it names.
QLineEdit* frmVariabile::Casella(const QString& nome) {
    auto* e = new QLineEdit(this);
    e->setObjectName(nome);
    e->installEventFilter(this);
    return e;
}

// Columns count in pairs of label and box: col 2 uses grid columns 4 and 5. Two fields may be put
// in the same cells, as row and column are with the X and Y divisions; the visibility set by
// Mostra decides which one is seen. Widgets are added to the field's list, so one field can own
// several pairs.
void frmVariabile::Metti(QGridLayout* griglia, int riga, int col, QLabel* l, QWidget* w, Campo c) {
    griglia->addWidget(l, riga, col * 2);
    griglia->addWidget(w, riga, col * 2 + 1);
    campi_[c].push_back(l);
    campi_[c].push_back(w);
}

// Close, save, strings, pictures and the external variable.
void frmVariabile::CostruisciBarra(QVBoxLayout* principale) {
    toolbar_ = new QToolBar(this);
    toolbar_->setObjectName("Toolbar1");
    toolbar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    principale->addWidget(toolbar_);
    // Indexed by toolbar position from 1. Entry 0 is unused and 3, the first separator, stays
    // null. The positions are shared with TastiSceltaRapida and with the bits of the enable mask
    // in Mostra, so a button cannot be moved here alone.
    pulsanti_.assign(8, nullptr);
    auto pulsante = [this](int pos, const QString& chiave, const QString& testo, std::function<void()> f) {
        QAction* a = toolbar_->addAction(testo);
        a->setObjectName(chiave);
        a->setToolTip(testo);
        connect(a, &QAction::triggered, this, [f] { f(); });
        pulsanti_[size_t(pos)] = a;
    };
    pulsante(1, "Chiudi", TVariabile(401) + " [ESC]", [this] { EseguiComando(0); });
    pulsante(2, "Salva modifiche", TVariabile(378) + " [ENTER]", [this] { EseguiComando(1); });
    toolbar_->addSeparator();
    pulsante(4, "EditStr", TVariabile(376) + " [F7]", [this] { if (apriStringhe) apriStringhe(); });
    pulsante(5, "Immagini", TVariabile(368) + " [F8]", [this] {
        // The picture list reads the fields as they stand and may set the maximum.
        Leggi();
        if (apriImmagini) apriImmagini();
        Mostra();
    });
    // This separator is kept, unlike the first, because it is hidden together with the
    // external-variable command.
    pulsanti_[6] = toolbar_->addSeparator();
    pulsante(7, "Variabile Esterna", "Var. " + TVariabile(794) + " [F9]", [this] { ComandoEsterna(); });
    // The tooltip spells both words out, in the order of the interface language.
    const bool inglese = comune::OffsetLingua() == 10000;
    pulsanti_[7]->setToolTip(TVariabile(inglese ? 794 : 507) + " " + TVariabile(inglese ? 507 : 794) + " [F9]");
}

// Type, port and area, the operand and its symbol, and the place of the variable on the page.
void frmVariabile::CostruisciOperando(QGridLayout* griglia) {
    // The type list is not entered in campi_, so Mostra may disable it but does not hide it.
    cmbTipo_ = Combo("cmbTipo");
    griglia->addWidget(Etichetta("lblTipo", TVariabile(219)), 0, 0);
    griglia->addWidget(cmbTipo_, 0, 1);
    Metti(griglia, 0, 1, Etichetta("lblCom", "COM"), cmbCom_ = Combo("cmbCom"), Campo::Porta);
    Metti(griglia, 0, 2, Etichetta("lblIndPlc", "PLC Addr"), cmbIndPlc_ = Combo("cmbIndPlc"), Campo::IndPlc);
    Metti(griglia, 1, 0, Etichetta("lblVarInt", TVariabile(436)), cmbVarInt_ = Combo("cmbVarInt"), Campo::Area);
    Metti(griglia, 1, 1, Etichetta("lblDimVar", TVariabile(218)), cmbDimVar_ = Combo("cmbDimVar"), Campo::Dimensione);
    {
        // A parent of their own makes the two radio buttons exclusive with each other, and lets
        // one entry in campi_ hide both.
        auto* w = new QWidget(this);
        auto* h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        for (int i : {1, 0}) {
            optByte_[i] = new QRadioButton(w);
            optByte_[i]->setObjectName(QString("optByte%1").arg(i));
            optByte_[i]->installEventFilter(this);
        }
        h->addWidget(optByte_[0]);
        h->addWidget(optByte_[1]);
        griglia->addWidget(w, 1, 5);
        campi_[Campo::Byte].push_back(w);
    }
    auto* lblIndirizzo = Etichetta("lblIndVariabile", TVariabile(158));
    griglia->addWidget(lblIndirizzo, 2, 0);
    cmbAddress_ = Combo("cmbAddress", true);
    txtIndVariabile_ = Casella("txtIndVariabile");
    cmdSfoglia_ = new QPushButton("...", this);
    cmdSfoglia_->setObjectName("cmdSfoglia");
    // Without an operand list from the terminal there is nothing to browse; SfogliaOperandi makes
    // the same test again.
    cmdSfoglia_->setEnabled(bool(terminale_.elencoOperandi));
    connect(cmdSfoglia_, &QPushButton::clicked, this, [this] { SfogliaOperandi(); });
    {
        auto* h = new QHBoxLayout;
        h->addWidget(cmbAddress_, 1);
        h->addWidget(cmdSfoglia_);
        griglia->addLayout(h, 2, 1);
    }
    // Placed in the same cell as the operand list: one serves the named operand, the other a plain
    // numeric address.
    griglia->addWidget(txtIndVariabile_, 2, 1);
    // eventFilter tells the operand box by its inner line edit, so the filter is put on that as
    // well as on the list.
    cmbAddress_->lineEdit()->installEventFilter(this);
    // This assignment replaces whatever the field held, so it must come before the Metti call
    // below that adds the symbol's label and box to the same field.
    campi_[Campo::Operando] = {cmbAddress_, cmdSfoglia_};
    campi_[Campo::IndirizzoNumerico] = {txtIndVariabile_};
    lblNCifre_ = Etichetta("lblNCifre", TVariabile(441));
    {
        // The update time's unit stands after the digit list, in the same place.
        auto* h = new QHBoxLayout;
        h->addWidget(cmbNCifre_ = Combo("cmbNCifre"), 1);
        h->addWidget(lblTime_ = Etichetta("lblTime", " 1/10 sec."));
        griglia->addWidget(lblNCifre_, 2, 2);
        griglia->addLayout(h, 2, 3);
        campi_[Campo::Cifre] = {lblNCifre_, cmbNCifre_};
    }
    campi_[Campo::TempoGrafico] = {lblTime_};
    txtRow_ = new QSpinBox(this);
    txtRow_->setObjectName("txtRow");
    txtCol_ = new QSpinBox(this);
    txtCol_->setObjectName("txtCol");
    Metti(griglia, 2, 2, Etichetta("lblRow", TVariabile(433)), txtRow_, Campo::RigaColonna);
    Metti(griglia, 3, 2, Etichetta("lblCol", TVariabile(434)), txtCol_, Campo::RigaColonna);
    Metti(griglia, 2, 2, Etichetta("lblDivX", TVariabile(722)), cmbDivX_ = Combo("cmbDivX"), Campo::DivX);
    Metti(griglia, 3, 2, lblDivY_ = Etichetta("lblDivY", TVariabile(723)), cmbDivY_ = Combo("cmbDivY"), Campo::DivY);
    {
        // The unit stands after the column or the Y divisions.
        QLabel* pixel = Etichetta("lblPixel", "Pixel");
        griglia->addWidget(pixel, 3, 6);
        campi_[Campo::Pixel] = {pixel};
    }
    Metti(griglia, 3, 0, Etichetta("lblSimbolico", TVariabile(578)), txtSimbolico_ = Casella("txtSimbolico"), Campo::Operando);
    Metti(griglia, 3, 1, Etichetta("lblNPunti", TVariabile(442)), cmbNPunti_ = Combo("cmbNPunti"), Campo::Punti);
}

// Limits, text size, bits and references, the instrument address and the external variable's name.
void frmVariabile::CostruisciLimiti(QGridLayout* griglia) {
    // Both captions are left empty because Mostra takes them from the model. They serve the plain
    // limits and the REM lists alike, so they stay out of campi_ and Mostra shows them when either
    // is visible.
    lblMinimo_ = Etichetta("lblMinimo", "");
    lblMassimo_ = Etichetta("lblMassimo", "");
    griglia->addWidget(lblMinimo_, 4, 0);
    griglia->addWidget(lblMassimo_, 5, 0);
    griglia->addWidget(txtMinimo_ = Casella("txtMinimo"), 4, 1);
    griglia->addWidget(txtMassimo_ = Casella("txtMassimo"), 5, 1);
    cmbMinimoREM_ = new QComboBox(this);  // no shortcut keys on the REM lists
    cmbMinimoREM_->setObjectName("cmbMinimoREM");
    cmbMassimoREM_ = new QComboBox(this);
    cmbMassimoREM_->setObjectName("cmbMassimoREM");
    campi_[Campo::Minimo] = {txtMinimo_};
    campi_[Campo::Massimo] = {txtMassimo_};
    for (int i = 0; i < 2; ++i) {
        QComboBox* lista = i ? cmbMassimoREM_ : cmbMinimoREM_;
        cmdSfogliaREM_[i] = new QPushButton("...", this);
        cmdSfogliaREM_[i]->setObjectName(i ? "cmdSfogliaMassimoREM" : "cmdSfogliaMinimoREM");
        cmdSfogliaREM_[i]->setEnabled(bool(terminale_.elencoOperandi));
        connect(cmdSfogliaREM_[i], &QPushButton::clicked, this, [this, i] { SfogliaDatoREM(i == 1); });
        auto* h = new QHBoxLayout;
        h->addWidget(lista, 1);
        h->addWidget(cmdSfogliaREM_[i]);
        // The list and its button lie over the plain limit box of the same row: 4 for the minimum,
        // 5 for the maximum.
        griglia->addLayout(h, 4 + i, 1);
        campi_[i ? Campo::MassimoREM : Campo::MinimoREM] = {lista, cmdSfogliaREM_[i]};
    }
    Metti(griglia, 4, 1, Etichetta("lblVarDim", TVariabile(435)), cmbVarDim_ = Combo("cmbVarDim"), Campo::DimTesto);
    Metti(griglia, 4, 1, Etichetta("lblNumCurve", TVariabile(724)), cmbNumCurve_ = Combo("cmbNumCurve"), Campo::Curve);
    Metti(griglia, 5, 1, Etichetta("lblNBit", "Bit Index"), cmbNBit_ = Combo("cmbNBit"), Campo::Bit);
    Metti(griglia, 5, 1, Etichetta("lblNumRef", "Num. Ref."), cmbNumRef_ = Combo("cmbNumRef"), Campo::Riferimenti);
    Metti(griglia, 4, 2, Etichetta("lblRef0", "Ref. 0"), txtRef0_ = Casella("txtRef0"), Campo::Ref0);
    Metti(griglia, 5, 2, Etichetta("lblRef1", "Ref. 1"), txtRef1_ = Casella("txtRef1"), Campo::Ref1);
    Metti(griglia, 6, 0, Etichetta("lblAddrStrumento", "Ind. Strumento:"), txtAddrStrumento_ = Casella("txtAddrStrumento"),
          Campo::Strumento);
    lblVarExt_ = Etichetta("lblVarExt", TVariabile(507) + " " + TVariabile(794));
    // Hidden until MostraEsterna finds a linked variable and writes its name.
    lblVarExt_->setVisible(false);
    griglia->addWidget(lblVarExt_, 6, 2, 1, 4);
}

// The engineering formula and the scale addresses.
void frmVariabile::CostruisciFormula(QHBoxLayout* sotto) {
    auto* fraEng = new QGroupBox(this);
    fraEng->setObjectName("fraEng");
    auto* he = new QHBoxLayout(fraEng);
    auto* formula = new QHBoxLayout;
    // With the boxes between and after these parts the row reads A = (first / second) x B + third.
    // With 10, 4 and 5, a B of 8 gives 10 / 4 x 8 + 5 = 25. The second box is a divisor, which is
    // why eventFilter does not leave it at zero.
    const char* parti[] = {"A= (", "   /", ") x B +"};
    for (int i = 0; i < 3; ++i) {
        // The temporary behind constData() lives until the end of this statement, long enough for
        // Etichetta to copy the name.
        auto* l = Etichetta(QString("lblENG%1").arg(i).toUtf8().constData(), parti[i]);
        formula->addWidget(l);
        formula->addWidget(txtENG_[i] = Casella(QString("txtENG%1").arg(i)));
    }
    // Under the formula, what A and B stand for.
    auto* colonnaEng = new QVBoxLayout;
    he->addLayout(colonnaEng);
    colonnaEng->addLayout(formula);
    colonnaEng->addWidget(Etichetta("lblENG3", TVariabile(437)));
    colonnaEng->addWidget(Etichetta("lblENG4", TVariabile(438)));
    campi_[Campo::Eng] = {fraEng};
    sotto->addWidget(fraEng);
    auto* fraCAL = new QGroupBox(TVariabile(691), this);
    fraCAL->setObjectName("fraCAL");
    auto* hc = new QGridLayout(fraCAL);
    // Two rows, minimum above maximum, each box under the caption of what it holds there.
    const char* nomiScala[] = {"txtMinVal", "txtMaxVal", "txtMinBit", "txtMaxBit"};
    const std::array<std::string, 4> significati = DidascalieScala(terminale_.interpretato);
    // Captions count from 1 and the array from 0: box 0, txtMinVal, stands under lblValore3 and
    // takes significati[2].
    const int didascalia[] = {3, 4, 1, 2};  // lblValore over each box
    for (int i = 0; i < 4; ++i) {
        // A caption and its box take two grid rows, a prefix and its box two columns. For i = 3
        // the caption goes to row 2, column 3, and the box to row 3, column 3.
        const int riga = (i % 2) * 2, colonna = (i / 2) * 2;
        const int v = didascalia[i];
        hc->addWidget(Etichetta(QString("lblValore%1").arg(v).toUtf8().constData(), QString::fromStdString(significati[size_t(v - 1)])), riga,
                      colonna + 1);
        hc->addWidget(Etichetta(QString("lblScale%1").arg(i).toUtf8().constData(), DaByte(terminale_.numeri.prefissoData)),
                      riga + 1, colonna);
        hc->addWidget(txtScala_[i] = Casella(nomiScala[i]), riga + 1, colonna + 1);
    }
    campi_[Campo::Scala] = {fraCAL};
    sotto->addWidget(fraCAL);
}

// The index box and the attributes, whose INDEX check stands in the index box.
void frmVariabile::CostruisciAttributi(QHBoxLayout* sotto) {
    auto* fraIndex = new QGroupBox(this);
    fraIndex->setObjectName("fraIndex");
    auto* hi = new QGridLayout(fraIndex);
    hi->addWidget(Etichetta("lblIndIndex", TVariabile(439)), 1, 0);
    hi->addWidget(txtIndex_[0] = Casella("txtIndex0"), 1, 1);
    hi->addWidget(Etichetta("lblElementi", TVariabile(440)), 2, 0);
    hi->addWidget(txtIndex_[1] = Casella("txtIndex1"), 2, 1);
    sotto->addWidget(fraIndex);
    auto* fraEna = new QGroupBox(this);
    fraEna->setObjectName("fraEna");
    auto* ha = new QGridLayout(fraEna);
    // Name and caption of each box; the captions read the same in every interface language.
    const std::map<Attributo, std::pair<const char*, const char*>> nomi{
        {Attributo::ENA, {"chkENA", " ENA"}},          {Attributo::IMM, {"chkIMM", " IMM"}},
        {Attributo::REM, {"chkREM", " REM"}},          {Attributo::RFS, {"chkRFS", " RFS"}},
        {Attributo::BOX, {"chkBOX", " BOX"}},          {Attributo::IND, {"chkINDEX", "  INDEX"}},
        {Attributo::INIBIT, {"chkINIBIT", " INIBIT."}}, {Attributo::PWD, {"chkPWD", " PWD"}},
        {Attributo::RIC, {"chkRIC", " RIC"}},          {Attributo::ENG, {"chkENG", "  ENG"}},
        {Attributo::CAL, {"chkCAL", " SCALE"}},        {Attributo::OMR_HEX, {"chkOMR_HEX", " OMR_HEX"}}};
    int k = 0;
    // The map runs in the order of the Attributo values, not in the order written above, so that
    // order decides where each box stands.
    for (auto [a, nomeTesto] : nomi) {
        const auto [nome, testo] = nomeTesto;
        auto* c = new QCheckBox(testo, this);
        c->setObjectName(nome);
        c->installEventFilter(this);
        chk_[a] = c;
        // INDEX goes to the other group and does not advance k. The rest fill rows of three: k = 4
        // is row 1, column 1.
        if (a == Attributo::IND) hi->addWidget(c, 0, 0, 1, 2);
        else ha->addWidget(c, k / 3, k % 3), ++k;
        // toggled is raised by setChecked too. Without the test of aggiornando_, Mostra would call
        // itself through here while painting.
        connect(c, &QCheckBox::toggled, this, [this, a](bool v) {
            if (aggiornando_) return;
            Leggi();
            modello_->ImpostaAttributo(a, v);
            Mostra();
        });
    }
    sotto->addWidget(fraEna);
    // The two labels are found by the names given above. A name changed in one place only would
    // put a null pointer in the list, which Mostra would then use. The INDEX check is not listed,
    // so it stays visible when its boxes are hidden.
    campi_[Campo::Index] = {txtIndex_[0], txtIndex_[1], findChild<QLabel*>("lblIndIndex"), findChild<QLabel*>("lblElementi")};
}

// The blink and dynamic colour checks, and the help picture.
void frmVariabile::CostruisciLampeggio(QBoxLayout* principale) {
    auto* colori = new QHBoxLayout;
    principale->addLayout(colori);
    chkBlink_ = new QCheckBox(TVariabile(934), this);
    chkBlink_->setObjectName("chkBlink");
    chkDinamicColor_ = new QCheckBox(TVariabile(935), this);
    chkDinamicColor_->setObjectName("chkDinamicColor");
    colori->addWidget(chkBlink_);
    colori->addWidget(chkDinamicColor_);
    picHelp_ = new QLabel(this);
    picHelp_->setObjectName("picHelp");
    picHelp_->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(24, 24));
    colori->addStretch();
    colori->addWidget(picHelp_);
    campi_[Campo::Aiuto] = {picHelp_};
    // Both checks belong to one field, so they appear and vanish together.
    campi_[Campo::Lampeggio] = {chkBlink_, chkDinamicColor_};
}

// The user's choices, and the silent corrections while typing.
void frmVariabile::CollegaScelte() {
    // Common path of a list choice. Leggi comes first because the Mostra at the end repaints every
    // box from the model: anything typed and not yet read would be lost.
    auto scelta = [this](QComboBox* c, auto f) {
        connect(c, &QComboBox::activated, this, [this, c, f](int) {
            if (aggiornando_) return;
            Leggi();
            f(AByte(c->currentText()));
            Mostra();
        });
    };
    scelta(cmbTipo_, [this](const std::string& s) { modello_->CambiaTipo(s); });
    scelta(cmbCom_, [this](const std::string& s) { modello_->CambiaPorta(s); });
    scelta(cmbDimVar_, [this](const std::string& s) { modello_->CambiaDimensione(s); });
    scelta(cmbAddress_, [this](const std::string& s) { modello_->ImpostaOperando(s); });
    // These lists need no rule of their own. The empty action still gives them the Leggi and
    // Mostra around it, so that whatever depends on the value is repainted.
    for (QComboBox* c : {cmbNumRef_, cmbNCifre_, cmbNPunti_, cmbNumCurve_, cmbVarDim_})
        scelta(c, [](const std::string&) {});
    // textEdited answers typing, not setText. Only the symbol and the marks are refreshed: a full
    // Mostra at each key would rewrite the box under the cursor.
    connect(cmbAddress_->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& s) {
        modello_->ImpostaOperando(AByte(s));
        Testo(txtSimbolico_, modello_->Valori().simbolico);
        MostraEsterna();
        SegnalaSimbolo();
    });
    // The same link in the other direction: the symbol typed looks up the operand, whose address
    // is shown with the list's signals held back.
    connect(txtSimbolico_, &QLineEdit::textEdited, this, [this](const QString& s) {
        modello_->ImpostaSimbolico(AByte(s));
        const QSignalBlocker blocco(cmbAddress_);
        cmbAddress_->setEditText(DaByte(modello_->Valori().indirizzo));
        MostraEsterna();
        SegnalaSimbolo();
    });
    // Silent corrections while typing: the characters a box takes and its bounds.
    const bool segno = true;
    // The arguments are whether a minus is accepted, whether the bound also holds for negative
    // numbers, and the bound. For the limits the minus is only allowed in principle: Filtra asks
    // the current type as well.
    Filtra(txtIndVariabile_, false, false, 65535);
    Filtra(txtMinimo_, segno, true, 2147483647);
    Filtra(txtMassimo_, segno, true, 2147483647);
    for (auto* e : txtENG_) Filtra(e, true, false, 65535);
    Filtra(txtIndex_[0], false, false, 65535);
    Filtra(txtIndex_[1], false, false, 32767);
    Filtra(txtAddrStrumento_, false, false, 65535);
    for (auto* e : txtScala_) Filtra(e, false, false, 99999);
    Filtra(txtRef0_, true, true, 2147483647);
    Filtra(txtRef1_, true, true, 2147483647);
}

// Colour swatches with their buttons, and the font list (colour displays).
void frmVariabile::CostruisciColori(QBoxLayout* principale) {
    auto* g = new QGridLayout;
    principale->addLayout(g);
    const char* nomi[4][3] = {{"lblFore", "cmdForeColor", "PicColor0"},
                              {"lblBack", "cmdBackColor", "PicColor1"},
                              {"lblThird", "cmdThirdColor", "PicColor2"},
                              {"lblCurva2", "cmdCurva2", "PicColor3"}};
    // Two colours to a row, three grid columns each: i = 3 goes to row 1, columns 3 to 5.
    for (int i = 0; i < 4; ++i) {
        lblColore_[i] = new QLabel(this);
        lblColore_[i]->setObjectName(nomi[i][0]);
        cmdColore_[i] = new QPushButton("...", this);
        cmdColore_[i]->setObjectName(nomi[i][1]);
        picColor_[i] = grafico::ui::NuovoCampione(this, nomi[i][2]);
        g->addWidget(lblColore_[i], i / 2, (i % 2) * 3);
        g->addWidget(picColor_[i], i / 2, (i % 2) * 3 + 1);
        g->addWidget(cmdColore_[i], i / 2, (i % 2) * 3 + 2);
        // The first three colours gather under one field, so the widgets are appended rather than
        // assigned. The fourth has a field of its own and can be hidden alone.
        campi_[i == 3 ? Campo::Curva2 : Campo::Colori].insert(campi_[i == 3 ? Campo::Curva2 : Campo::Colori].end(),
                                                              {lblColore_[i], cmdColore_[i], picColor_[i]});
        connect(cmdColore_[i], &QPushButton::clicked, this, [this, i] {
            // Picks the model's colour by index. The order must match the names above and the
            // array in MostraColori, or a button would change another swatch.
            int32_t ColoriVariabileGrafica::*membri[4] = {&ColoriVariabileGrafica::ForeColor, &ColoriVariabileGrafica::BackColor,
                                                          &ColoriVariabileGrafica::ThirdColor, &ColoriVariabileGrafica::FourthColor};
            // A reference into the model: the chosen colour is stored at once, and no Leggi or
            // full Mostra is needed. When nothing is chosen the old colour stays.
            int32_t& c = modello_->Valori().colori.*membri[i];
            if (!sceltaColore) return;
            if (const auto scelto = sceltaColore(c)) c = *scelto;
            MostraColori();
        });
    }
    auto* lblFont = new QLabel("Font : ", this);
    lblFont->setObjectName("lblFont");
    cmbFont_ = new QComboBox(this);
    cmbFont_->setObjectName("cmbFont");
    cmbFont_->installEventFilter(this);
    // The list is filled once; the position in it is the font number the model keeps.
    for (const auto& f : NomiFontVariabile()) cmbFont_->addItem(DaByte(f));
    g->addWidget(lblFont, 2, 0);
    g->addWidget(cmbFont_, 2, 1, 1, 2);
    campi_[Campo::Font] = {lblFont, cmbFont_};
    connect(cmbFont_, &QComboBox::activated, this, [this](int i) {
        if (aggiornando_) return;
        Leggi();
        modello_->CambiaFont(i);
        Mostra();
    });
}

void frmVariabile::MostraColori() {
    const auto& c = modello_->Valori().colori;
    const int32_t valori[4] = {c.ForeColor, c.BackColor, c.ThirdColor, c.FourthColor};
    for (int i = 0; i < 4; ++i) grafico::ui::DipingiCampione(picColor_[i], valori[i]);
    // When the second curve is shown the first colour is captioned as curve 1, to pair with it;
    // otherwise it has its ordinary caption.
    const bool curve = modello_->Visibile(Campo::Curva2);
    lblColore_[0]->setText(curve ? TVariabile(940) + " 1 : " : TVariabile(908) + " : ");
    lblColore_[1]->setText(TVariabile(909) + " : ");
    lblColore_[2]->setText(TVariabile(911) + " : ");
    lblColore_[3]->setText(TVariabile(940) + " 2 : ");
    const QSignalBlocker blocco(cmbFont_);
    // A stored font outside the list shows no entry. Leggi does not read this list, so the stored
    // number survives.
    cmbFont_->setCurrentIndex(c.Font >= 0 && c.Font < cmbFont_->count() ? c.Font : -1);
}

// A null pointer from the model means that no external variable is linked, and hides the label.
void frmVariabile::MostraEsterna() {
    const auto* e = modello_->EsternaCollegata();
    lblVarExt_->setVisible(e != nullptr);
    if (e) lblVarExt_->setText(TVariabile(507) + " " + TVariabile(794) + ": " + DaByte(e->Nome));
}

void frmVariabile::ComandoEsterna() {
    QAction* a = pulsanti_[7];
    // F9 arrives through TastiSceltaRapida, which looks only at whether the action is enabled, so
    // visibility is tested here.
    if (!a->isEnabled() || !a->isVisible() || !sceltaElenco) return;
    Leggi();
    // No current entry is given, so the choice starts at the top of the list.
    const auto scelta = sceltaElenco(modello_->VociEsterne(), std::string());
    if (!scelta) return;
    modello_->ScegliEsterna(*scelta);
    Mostra();
}

void frmVariabile::SfogliaOperandi() {
    if (!terminale_.elencoOperandi || !sceltaElenco) return;
    // Brings the operand as typed into the model, so that the list can open on it.
    Leggi();
    const auto scelta = sceltaElenco(terminale_.elencoOperandi("DATA+TIMER+COUNTER+ALL_IN+ALL_OU+FLG_16"),
                                     modello_->Valori().indirizzo);
    if (!scelta) return;
    modello_->ScegliOperando(*scelta);
    Mostra();
}

// The same steps for a REM limit, restricted to DATA operands. massimo tells which of the two
// lists gives the starting entry and receives the choice.
void frmVariabile::SfogliaDatoREM(bool massimo) {
    if (!terminale_.elencoOperandi || !sceltaElenco) return;
    Leggi();
    const auto scelta = sceltaElenco(terminale_.elencoOperandi("DATA"), AByte((massimo ? cmbMassimoREM_ : cmbMinimoREM_)->currentText()));
    if (!scelta) return;
    modello_->ScegliDatoREM(massimo, *scelta);
    Mostra();
}

// Drops the characters a number box does not take and holds the value within its bound.
void frmVariabile::Filtra(QLineEdit* box, bool segno, bool simmetrico, long long massimo) {
    connect(box, &QLineEdit::textEdited, this, [this, box, segno, simmetrico, massimo](const QString& s) {
        // Asked at each key, not once: hexadecimal form depends on the variable's current state,
        // and only the two limit boxes can have it.
        const bool hex = (box == txtMinimo_ || box == txtMassimo_) && modello_->LimitiEsadecimali();
        // A minus needs a box that allows it and a decimal form. The limit boxes also need one of
        // the types listed below; the other signed boxes take it under any type.
        const bool meno = segno && !hex && (box != txtMinimo_ && box != txtMassimo_ ? true : [&] {
            const std::string& t = modello_->Valori().tipo;
            return t == "INT" || t == "INT_0" || t.find("GRAPH") != std::string::npos || t == "H_ISTO" || t == "V_ISTO" || t == "SLIDE";
        }());
        QString f;
        for (QChar c : s) {
            if (c.isDigit() || (meno && c == '-') || (hex && QString("abcdefABCDEF").contains(c))) f += c;
        }
        // Eight hexadecimal digits are 32 bits; the numeric bound below is for decimal text alone.
        if (hex) f = f.left(8);
        if (!hex) {
            // The leading number, a sign and digits: a minus typed after them stays and is not read.
            const qsizetype da = f.startsWith('-') ? 1 : 0;
            // Finds where the leading digits end: "12-3" is read as 12, and a lone "-" as 0, so
            // that a number can be started with its sign.
            qsizetype a = da;
            while (a < f.size() && f[a].isDigit()) ++a;
            // Twelve digits fit a long long with room to spare and can exceed every bound used
            // here, so a very long entry is still caught without overflowing.
            const long long v = a > da ? f.mid(da, std::min<qsizetype>(a - da, 12)).toLongLong() : 0;
            // With a bound of 65535, "70000" becomes "65535". A negative number is held only when
            // the bound is symmetric: "-2147483648" then becomes "-2147483647".
            if (v > massimo && (da == 0 || simmetrico)) f = (da ? "-" : "") + QString::number(massimo);
        }
        // The text is rewritten only if something was dropped, and the cursor goes back by as many
        // characters: a letter typed after "12" in "123" leaves it after the 2. setText does not
        // raise textEdited, so this does not run again.
        if (f != s) {
            const int pos = box->cursorPosition() - int(s.size() - f.size());
            box->setText(f);
            box->setCursorPosition(std::max(0, pos));
        }
    });
}

// Names the box that gets the focus when a save is refused for this field. Where a field has
// several boxes one stands for all, as the divisor does for the formula. A field without an entry
// gives nullptr, and EseguiComando then leaves the focus alone.
QWidget* frmVariabile::Controllo(Campo c) const {
    switch (c) {
        case Campo::Minimo: return txtMinimo_;
        case Campo::Massimo: return txtMassimo_;
        case Campo::Operando: return cmbAddress_;
        case Campo::IndirizzoNumerico: return txtIndVariabile_;
        case Campo::RigaColonna: return txtRow_;
        case Campo::Cifre: return cmbNCifre_;
        case Campo::Punti: return cmbNPunti_;
        case Campo::Porta: return cmbCom_;
        case Campo::IndPlc: return cmbIndPlc_;
        case Campo::Dimensione: return cmbDimVar_;
        case Campo::DimTesto: return cmbVarDim_;
        case Campo::Bit: return cmbNBit_;
        case Campo::Font: return cmbFont_;
        case Campo::MinimoREM: return cmbMinimoREM_;
        case Campo::MassimoREM: return cmbMassimoREM_;
        case Campo::Eng: return txtENG_[1];
        case Campo::Index: return txtIndex_[0];
        case Campo::Strumento: return txtAddrStrumento_;
        case Campo::Scala: return txtScala_[0];
        case Campo::Ref0: return txtRef0_;
        case Campo::Ref1: return txtRef1_;
        default: return nullptr;
    }
}

// Copies the widgets into the model. Type, size, font and colours are missing on purpose: they
// reach the model through their own calls, which run its rules. Hidden boxes are read too; they
// hold what the last Mostra put there.
void frmVariabile::Leggi() {
    ValoriEditor& v = modello_->Valori();
    // A list showing no entry leaves the value the model holds: a stored value the list does not offer
    // stays as it is, for the checks to refuse, and never turns into the empty text.
    auto scelta = [](QComboBox* c, std::string& valore) {
        if (c->currentIndex() >= 0) valore = AByte(c->currentText());
    };
    scelta(cmbCom_, v.com);
    scelta(cmbIndPlc_, v.indPlc);
    scelta(cmbVarInt_, v.varInt);
    scelta(cmbNCifre_, v.cifre);
    scelta(cmbNPunti_, v.punti);
    scelta(cmbVarDim_, v.varDim);
    scelta(cmbNBit_, v.bit);
    scelta(cmbDivX_, v.divX);
    scelta(cmbDivY_, v.divY);
    // These two are kept as list positions; a list with no selection (-1) counts as 0.
    v.numRef = std::max(0, cmbNumRef_->currentIndex());
    v.numCurve = std::max(0, cmbNumCurve_->currentIndex());
    // A stored position that the list could not show is kept, as for the texts above.
    if (cmbMinimoREM_->currentIndex() >= 0) v.minimoREM = cmbMinimoREM_->currentIndex();
    if (cmbMassimoREM_->currentIndex() >= 0) v.massimoREM = cmbMassimoREM_->currentIndex();
    v.indirizzo = AByte(cmbAddress_->currentText());
    v.simbolico = AByte(txtSimbolico_->text());
    v.indVariabile = AByte(txtIndVariabile_->text());
    v.minimo = AByte(txtMinimo_->text());
    v.massimo = AByte(txtMassimo_->text());
    v.ref0 = AByte(txtRef0_->text());
    v.ref1 = AByte(txtRef1_->text());
    v.strumento = AByte(txtAddrStrumento_->text());
    for (int i = 0; i < 3; ++i) v.eng[size_t(i)] = AByte(txtENG_[i]->text());
    for (int i = 0; i < 2; ++i) v.index[size_t(i)] = AByte(txtIndex_[i]->text());
    for (int i = 0; i < 4; ++i) v.scala[size_t(i)] = AByte(txtScala_[i]->text());
    v.riga = txtRow_->value();
    v.colonna = txtCol_->value();
    v.opzioneByte = optByte_[1]->isChecked() ? 1 : 0;
    for (auto [a, c] : chk_) v.Attr(a) = c->isChecked();
    v.blink = chkBlink_->isChecked();
    v.coloreDinamico = chkDinamicColor_->isChecked();
}

// Paints the whole dialog from the model. aggiornando_ is up from the first line to the last: a
// return added in between would leave the handlers deaf for good.
void frmVariabile::Mostra() {
    aggiornando_ = true;
    const EditorVariabile& m = *modello_;
    const ValoriEditor& v = m.Valori();
    const ListeEditor& l = m.Liste();
    Riempi(cmbTipo_, l.tipi, v.tipo);
    cmbTipo_->setEnabled(m.TipoModificabile());
    Riempi(cmbCom_, l.porte, v.com);
    Riempi(cmbIndPlc_, l.indPlc, v.indPlc);
    Riempi(cmbVarInt_, l.aree, v.varInt);
    Riempi(cmbDimVar_, l.dimensioni, v.dimVar);
    Riempi(cmbAddress_, l.operandi, v.indirizzo);
    Riempi(cmbNCifre_, l.cifre, v.cifre);
    Riempi(cmbNPunti_, l.punti, v.punti);
    Riempi(cmbVarDim_, l.dimTesto, v.varDim);
    Riempi(cmbNBit_, l.bit, v.bit);
    // The clamp keeps a stored number within 0 to 2, which relies on the model supplying at least
    // three entries here.
    Riempi(cmbNumRef_, l.numRef, l.numRef[size_t(std::clamp(v.numRef, 0, 2))]);
    // The empty list is handled apart, since the upper bound of the clamp would be -1 and below
    // the lower one.
    Riempi(cmbNumCurve_, l.curve, l.curve.empty() ? "" : l.curve[size_t(std::clamp(v.numCurve, 0, int(l.curve.size()) - 1))]);
    Riempi(cmbDivX_, l.divX, v.divX);
    Riempi(cmbDivY_, l.divY, v.divY);
    // The model holds a position in the list. One outside it becomes the empty text, normally
    // leaving the list without a selection, and Leggi then keeps the position.
    auto datoREM = [&l](int i) { return i >= 0 && i < int(l.datiREM.size()) ? l.datiREM[size_t(i)] : std::string(); };
    Riempi(cmbMinimoREM_, l.datiREM, datoREM(v.minimoREM));
    Riempi(cmbMassimoREM_, l.datiREM, datoREM(v.massimoREM));
    Testo(txtSimbolico_, v.simbolico);
    Testo(txtIndVariabile_, v.indVariabile);
    // The length first: a box cuts a text longer than its length, and a limit carried from the
    // hexadecimal form to the decimal one is longer, as is one a project file wrote the long way
    // ("-0000000000005"): shown whole, it is stored whole.
    const int cifreLimite = m.LimitiEsadecimali() ? 8 : 11;
    // Eleven characters hold "-2147483647"; the 14 characters of the long form above raise the
    // length to 14.
    txtMinimo_->setMaxLength(std::max(cifreLimite, int(v.minimo.size())));
    txtMassimo_->setMaxLength(std::max(cifreLimite, int(v.massimo.size())));
    Testo(txtMinimo_, v.minimo);
    Testo(txtMassimo_, v.massimo);
    txtMinimo_->setEnabled(m.MinimoModificabile());
    txtMassimo_->setEnabled(m.MassimoModificabile());
    lblMinimo_->setText(QString::fromStdString(m.DidascaliaMinimo()));
    lblMassimo_->setText(QString::fromStdString(m.DidascaliaMassimo()));
    lblNCifre_->setText(QString::fromStdString(m.DidascaliaCifre()));
    Testo(txtRef0_, v.ref0);
    Testo(txtRef1_, v.ref1);
    Testo(txtAddrStrumento_, v.strumento);
    for (int i = 0; i < 3; ++i) Testo(txtENG_[i], v.eng[size_t(i)]);
    for (int i = 0; i < 2; ++i) Testo(txtIndex_[i], v.index[size_t(i)]);
    for (int i = 0; i < 4; ++i) Testo(txtScala_[i], v.scala[size_t(i)]);
    // The ranges are those of the field as opened: a longer field chosen later is refused where it
    // stands for want of room, never moved left by the column's new range.
    if (!rangeRigaColonna_) {
        txtRow_->setRange(0, std::max(0, terminale_.profilo.N_rows - 1));
        // The last column leaves room for the whole placeholder: 20 columns and 5 characters allow
        // 0 to 15. The stored column is part of the maximum, or the spin box would move a field
        // that already stands further right.
        txtCol_->setRange(0, std::max({0, v.colonna, terminale_.profilo.N_cols - int(m.Segnaposto().size())}));
        rangeRigaColonna_ = true;
    }
    txtRow_->setValue(v.riga);
    txtCol_->setValue(v.colonna);
    const bool barra = v.tipo == "H_ISTO" || v.tipo == "V_ISTO";
    // The same two buttons serve two meanings: the direction of a bar for the histogram types, the
    // byte for the others. The stored option is 0 or 1 in both cases.
    optByte_[0]->setText(barra ? "NORM" : "LSB");
    optByte_[1]->setText(barra ? "INV" : "MSB");
    optByte_[v.opzioneByte ? 1 : 0]->setChecked(true);
    for (auto [a, c] : chk_) {
        c->setEnabled(m.Abilitato(a));
        c->setChecked(v.Attr(a));
    }
    chkBlink_->setChecked(v.blink);
    chkDinamicColor_->setChecked(v.coloreDinamico);
    const bool str = v.tipo == "STR" || v.tipo == "BIT_STR";
    picHelp_->setToolTip(TVariabile(str ? 996 : 995));
    // Hide first, then show: places shared by two fields keep the one the rules want.
    for (auto& [c, ws] : campi_)
        if (!m.Visibile(c))
            for (auto* w : ws) w->setVisible(false);
    // A second pass, after all the hiding: in a single one, a widget listed under two fields could
    // be hidden again by the later one.
    for (auto& [c, ws] : campi_)
        if (m.Visibile(c))
            for (auto* w : ws) w->setVisible(true);
    // This caption stands before either form of address, so it follows both fields instead of
    // being listed under one.
    if (auto* lbl = findChild<QLabel*>("lblIndVariabile"))
        lbl->setVisible(m.Visibile(Campo::Operando) || m.Visibile(Campo::IndirizzoNumerico));
    lblMinimo_->setVisible(m.Visibile(Campo::Minimo) || m.Visibile(Campo::MinimoREM));
    lblMassimo_->setVisible(m.Visibile(Campo::Massimo) || m.Visibile(Campo::MassimoREM));
    // Bit i - 1 of the mask enables position i: a mask of binary 11 enables close and save. The
    // null entry of the first separator is skipped.
    for (int i = 1; i < int(pulsanti_.size()); ++i)
        if (pulsanti_[size_t(i)]) pulsanti_[size_t(i)]->setEnabled((m.MascheraPulsanti() >> (i - 1)) & 1);
    // No enable mask has the external-variable command: only this enables it.
    const bool esterna = m.Visibile(Campo::Esterna);
    pulsanti_[6]->setVisible(esterna);
    pulsanti_[7]->setVisible(esterna);
    // Comes after the loop above, which has just written the same action from the mask.
    if (esterna) pulsanti_[7]->setEnabled(m.EsternaAbilitata());
    MostraColori();
    MostraEsterna();
    SegnalaSimbolo();
    aggiornando_ = false;
}

// Command 0 closes without saving, 1 saves; other numbers only bring the boxes into the model.
void frmVariabile::EseguiComando(int comando) {
    Leggi();
    modello_->CorreggiSegni();
    if (comando == 0) {
        done(QDialog::Rejected);
        return;
    }
    if (comando != 1) return;
    // A typed operand becomes its list entry; a text that names none is refused by the checks.
    const auto esito = modello_->Salva(documento_);
    if (esito.ok) {
        // A string or bit-string variable owns its texts' entry from its first save on.
        SalvaTestiVariabile(documento_, *modello_, rinviati_);
        done(QDialog::Accepted);
        return;
    }
    // Repainted before the message, so that the user reads it with the values as the checks saw
    // them.
    Mostra();
    platform::MsgBox(esito.messaggio, platform::Stile::Exclamation);
    // A hidden box cannot take the focus, so it is left alone. The text is selected so that the
    // correction can be typed straight over it.
    if (QWidget* w = Controllo(esito.campo); w && w->isVisible()) {
        w->setFocus();
        if (auto* e = qobject_cast<QLineEdit*>(w)) e->selectAll();
    }
}

// Routes a dialog rejection through the close command. EseguiComando ends with done(), not
// reject(), so this does not call itself.
void frmVariabile::reject() { EseguiComando(0); }

// Esc closes, Enter stores, F7 and F8 open the string and image editors; never with a modifier.
bool frmVariabile::TastiSceltaRapida(int tasto, Qt::KeyboardModifiers mod) {
    // With Shift, Ctrl or Alt the key is not taken and goes on to the box or the dialog.
    if (mod & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) return false;
    int pos = 0;
    switch (tasto) {
        case Qt::Key_Escape: pos = 1; break;
        case Qt::Key_Return:
        case Qt::Key_Enter: pos = 2; break;
        case Qt::Key_F7: pos = 4; break;
        case Qt::Key_F8: pos = 5; break;
        case Qt::Key_F9: pos = 7; break;
        default: return false;
    }
    // The numbers above are the toolbar positions given in CostruisciBarra.
    QAction* a = pulsanti_[size_t(pos)];
    // The key counts as handled even when its button is disabled, so a blocked Enter does not pass
    // on to the dialog's own handling.
    if (a && a->isEnabled()) a->trigger();
    return true;
}

void frmVariabile::SegnalaSimbolo() {
    // The symbol box finds operands by their symbols and names none: a symbol that no operand bears
    // left the address empty, which the box says rather than dropping the text without a word.
    const bool ignoto = !txtSimbolico_->text().isEmpty() && modello_->Valori().indirizzo.empty();
    txtSimbolico_->setToolTip(TVariabile(ignoto ? kSimboloIgnoto : kSimboloCercato));
    // The empty style sheet takes the red away again.
    txtSimbolico_->setStyleSheet(ignoto ? "QLineEdit { color: #c00000; }" : "");
}

// Sees the events of the filtered boxes before they do. Shortcut keys are consumed; focus changes
// are only used to tidy the text and then passed on.
bool frmVariabile::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (TastiSceltaRapida(k->key(), k->modifiers())) return true;
    }
    // A number box is selected on entry, so typing replaces its value. The symbol and operand
    // boxes are left out.
    if (e->type() == QEvent::FocusIn)
        if (auto* box = qobject_cast<QLineEdit*>(o); box && box != txtSimbolico_ && o != cmbAddress_->lineEdit())
            comune::ui::SelezionaAlFuoco(box);
    // Mostra may hide the box that has the focus, which raises this event in the middle of
    // painting; the flag keeps the corrections out of it.
    if (e->type() == QEvent::FocusOut && !aggiornando_) {
        // An empty number box reads 0 once left; the operand box takes its list entry.
        if (auto* box = qobject_cast<QLineEdit*>(o); box && box != txtSimbolico_ && o != cmbAddress_->lineEdit() && box->text().isEmpty()) box->setText("0");
        // A minus counts only in front: in the references always, in the limits where the type says.
        const bool limite = (o == txtMinimo_ || o == txtMassimo_) && regole::SegnoInTesta(comune::Maiuscolo(modello_->Valori().tipo));
        // The correction is made on leaving the box because Filtra lets a minus stand after the
        // digits while typing.
        if (limite || o == txtRef0_ || o == txtRef1_) {
            auto* box = static_cast<QLineEdit*>(o);
            const QString corretto = DaByte(regole::SegnoCorretto(AByte(box->text())));
            if (corretto != box->text()) box->setText(corretto);
        }
        // Leaving any box of the formula turns a zero divisor into 1.
        if (std::find(std::begin(txtENG_), std::end(txtENG_), o) != std::end(txtENG_) &&
            comune::Val(AByte(txtENG_[1]->text())) == 0)
            txtENG_[1]->setText("1");
        // Leaving the operand box confirms what was typed. The comparison ignores case, so "d10"
        // is accepted for an entry "D10".
        if (o == cmbAddress_->lineEdit()) {
            const std::string testo = AByte(cmbAddress_->currentText());
            const auto& op = modello_->Liste().operandi;
            const bool trovato = std::any_of(op.begin(), op.end(), [&](const std::string& s) {
                return QString::fromStdString(s).compare(QString::fromStdString(testo), Qt::CaseInsensitive) == 0;
            });
            // A text that matches no entry stays as typed and is left for the checks on saving. An
            // empty one is passed on, which clears the operand.
            if (trovato || testo.empty()) {
                modello_->ImpostaOperando(testo);
                modello_->ConfermaOperando();
                const QSignalBlocker blocco(cmbAddress_);
                // Shows the operand as the model now holds it, in the list's own spelling.
                Riempi(cmbAddress_, op, modello_->Valori().indirizzo);
                Testo(txtSimbolico_, modello_->Valori().simbolico);
                MostraEsterna();
                SegnalaSimbolo();
            }
        }
    }
    return QDialog::eventFilter(o, e);
}

// For keys that come from widgets without the filter, such as the row and column boxes.
void frmVariabile::keyPressEvent(QKeyEvent* e) {
    if (!TastiSceltaRapida(e->key(), e->modifiers())) QDialog::keyPressEvent(e);
}

// The editor's own terminal keys the list (`ChiaveImmagini`), as its save looks the list up.
void CollegaListaImmagini(frmVariabile& f, progetto::ui::DocumentoQt& documento, const TerminaleVariabili&, int oggetto) {
    // The closure is stored in f itself and refers to f and documento, so documento must outlive
    // the dialog. The button that runs it calls Leggi before and Mostra after, which brings the
    // new maximum into its box.
    f.apriImmagini = [&f, &documento, oggetto] {
        ValoriEditor& v = f.Modello().Valori();
        grafico::ui::frmEditObj lista(documento, f.Modello().ChiaveImmagini(), oggetto, &f);
        lista.exec();
        // An empty result leaves the maximum as it was.
        if (!lista.Massimo().empty()) v.massimo = lista.Massimo();
    };
}

bool ApriEditorVariabile(QWidget* parent, progetto::ui::DocumentoQt& documento, const BersaglioVariabile& b) {
    // Declared before the dialog that is built on it, so it is destroyed after it.
    const TerminaleVariabili t = TerminaleVariabili::Corrente(documento.Modello(), documento.Terminale(),
                                                              ladder::LadderDi(std::as_const(documento.Documento())));
    frmVariabile f(t, documento.Documento(), {b.cella, b.oggetto, b.tipoOggetto, b.nuovo, b.dimensioneTesto}, parent);
    CollegaListaImmagini(f, documento, t, b.oggetto);
    // True only after a successful save, the one path that ends with Accepted.
    return f.exec() == QDialog::Accepted;
}

}  // namespace parvela::text::ui
