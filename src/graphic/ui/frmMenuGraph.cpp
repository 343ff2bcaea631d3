/*
 * Edits a graphic menu of up to eight items in a window-modal dialog and hands the accepted state
 * to a callback that writes it into the document. The two entry points at the end take the
 * object's colours and position, open the dialog and install Conferma, which accept calls once its
 * checks pass. Most working values live in the widgets, while colours and font are kept in colori_
 * and the item count in numItem_; Stato gathers them into one StatoMenu and ApplicaStato spreads a
 * stored one over the widgets. Opening must fill the lists before the stored menu is applied,
 * because its values are looked up there.
 */
#include "graphic/ui/frmMenuGraph.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "catalogue/FileConfigurazione.h"
#include "common/Codifica.h"
#include "common/MessaggioRisorsa.h"
#include "common/StatoComune.h"
#include "common/Testo.h"
#include "common/ui/TestoUi.h"
#include "graphic/ui/ControlliColori.h"
#include "graphic/ui/QuadroAnteprima.h"
#include "graphic/ui/TastoMappato.h"
#include "graphic/ui/frmColori.h"
#include "platform/MessageSink.h"
#include "project/DocumentoProgetto.h"
#include "common/ui/Dialoghi.h"
#include "graphic/ui/frmCaratteriSpeciali.h"
#include "common/ui/SelezioneAlFuoco.h"

namespace parvela::grafico::ui {

using comune::ui::TestoUi;
using progetto::ModelloProgetto;
using progetto::Ub;

namespace {

using comune::ui::DaByte;
using comune::ui::AByte;

// Clearing first lets the same combo be filled again without the new entries landing after the old
// ones.
void Riempi(QComboBox* c, const ListaScelta& l) {
    c->clear();
    for (const std::string& v : l.voci) c->addItem(DaByte(v));
    c->setCurrentIndex(l.scelta);
}

// The inverse of Riempi: a combo with nothing chosen gives scelta -1.
ListaScelta Lista(const QComboBox* c) {
    ListaScelta l;
    for (int i = 0; i < c->count(); ++i) l.voci.push_back(AByte(c->itemText(i)));
    l.scelta = c->currentIndex();
    return l;
}

// Selects the entry of a stored value, adding it when the list no longer offers it.
void Seleziona(QComboBox* c, const std::string& valore) {
    ListaScelta l = Lista(c);
    SelezionaOAggiungi(l, valore);
    // A size difference means the value was not listed: 3 entries come back as 4, and the last
    // must enter the combo before its index can be selected.
    if (l.voci.size() != size_t(c->count())) c->addItem(DaByte(l.voci.back()));
    c->setCurrentIndex(l.scelta);
}

// An item stored without macro or port (made with no configuration file, on a model without ports)
// shows none chosen: the list's first entry would be stored in its place on OK.
void SelezionaOVuota(QComboBox* c, const std::string& valore) {
    // Index -1 makes currentText empty, so Stato reads back the same empty value that was stored.
    if (valore.empty()) c->setCurrentIndex(-1);
    else Seleziona(c, valore);
}

// A stored value longer than the typing limit (read from a file) shows whole: cut, OK would store it cut.
void MostraIntero(QLineEdit* e, const QString& testo) {
    // The limit must rise before setText, which cuts at maxLength. It is never lowered: with a
    // limit of 20, a text of 25 raises it to 25 and one of 5 leaves it at 20.
    e->setMaxLength(std::max<int>(e->maxLength(), int(testo.size())));
    e->setText(testo);
}

QLineEdit* Casella(QWidget* padre, const QString& nome, int massimo) {
    auto* e = new QLineEdit(padre);
    // The name has a function: eventFilter tells item texts from the other boxes by the prefix
    // "txtTesto", so renaming a box can change what it does on gaining or losing focus.
    e->setObjectName(nome);
    e->setMaxLength(massimo);
    e->setAlignment(Qt::AlignCenter);
    return e;
}

}  // namespace

frmMenuGraph::frmMenuGraph(TerminaleMenu t, const std::string& cfg, bool cfgEsiste, const StatoMenu& iniziale,
                           const progetto::MenuGrafico* esistenteL1, const progetto::MenuGrafico* esistenteLingua,
                           double x, double y, QWidget* parent)
    : QDialog(parent), t_(std::move(t)), colori_(iniziale), x_(x), y_(y) {
    setObjectName("frmMenuGraph");
    // The wait window covers the opening (model sizes, macros, the stored menu); it closes with this scope.
    comune::ui::frmWait attesa(parent);
    attesa.show();
    attesa.Label2->clear();
    // Paints at once, since the constructor does not go back to the event loop before the slow
    // work below.
    attesa.repaint();
    setWindowTitle(TestoUi(kTitoloMenu));
    auto* principale = new QVBoxLayout(this);
    auto* lblTitolo = new QLabel(TestoUi(kTitoloMenu), this);
    lblTitolo->setObjectName("lblTitolo");
    lblTitolo->setAlignment(Qt::AlignCenter);
    principale->addWidget(lblTitolo);

    CostruisciTesta(principale);

    // The eight items, two to a row.
    auto* griglia = new QGridLayout;
    principale->addLayout(griglia);
    for (int i = 0; i < 8; ++i) {
        // Index 5, the sixth item, lands in row 2, column 1.
        griglia->addWidget(CostruisciVoce(i), i / 2, i % 2);
        CollegaVoce(i);
    }

    CostruisciPiede(principale);
    // Comes last because it fills and reads widgets made by all the builders above, including the
    // keyboard buttons of the foot.
    Apri(cfg, cfgEsiste, esistenteL1, esistenteLingua);
}

// The head: count, size, cursor, position word; colours and font on colour displays.
void frmMenuGraph::CostruisciTesta(QVBoxLayout* principale) {
    auto* testa = new QGridLayout;
    principale->addLayout(testa);
    auto etichetta = [this](const char* nome, const QString& testo) {
        auto* l = new QLabel(testo, this);
        l->setObjectName(nome);
        return l;
    };
    auto lista = [this](const char* nome) {
        auto* c = new QComboBox(this);
        c->setObjectName(nome);
        return c;
    };
    cmbNumItem_ = lista("cmbNumItem");
    // The count is the index plus one, a relation Apri and ApplicaStato both use: index 0 shows 1,
    // index 7 shows 8.
    for (int i = 1; i <= 8; ++i) cmbNumItem_->addItem(QString::number(i));
    cmbDimMenu_ = lista("cmbDimMenu");
    cmbCursorShape_ = lista("cmbCursorShape");
    // Here the index equals the number shown, so Stato and ApplicaStato pass it through unchanged.
    for (int i = 0; i <= 4; ++i) cmbCursorShape_->addItem(QString::number(i));
    lblAddrPosDATA_ = etichetta("lblAddrPosDATA", DaByte(t_.prefissoData));
    // 32767 is QLineEdit's own default length, so typing is restrained only by the filter
    // connected in CostruisciPiede.
    txtAddrPos_ = Casella(this, "txtAddrPos", 32767);
    testa->addWidget(etichetta("lblNumItem", TestoUi(192)), 0, 0);
    testa->addWidget(cmbNumItem_, 0, 1);
    testa->addWidget(etichetta("lblDimensione", TestoUi(218) + " : "), 0, 2);
    testa->addWidget(cmbDimMenu_, 0, 3);
    testa->addWidget(etichetta("lblCursorShape", TestoUi(849) + " : "), 1, 0);
    testa->addWidget(cmbCursorShape_, 1, 1);
    testa->addWidget(etichetta("lblAddrPos", TestoUi(850) + " : "), 1, 2);
    auto* posizione = new QHBoxLayout;
    posizione->addWidget(lblAddrPosDATA_);
    posizione->addWidget(txtAddrPos_);
    testa->addLayout(posizione, 1, 3);
    controlli_ = std::make_unique<ControlliColori>(this);
    // Each row spans two columns: row 0 takes columns 0 and 1, row 1 takes columns 2 and 3.
    for (int i = 0; i < 2; ++i) testa->addLayout(controlli_->Riga(i), 2, i * 2, 1, 2);
    testa->addWidget(controlli_->lblFont(), 3, 0);
    testa->addWidget(controlli_->cmbFont(), 3, 1);
}

// Item i: its text, macro and parameters, port and PLC, and the Cyrillic preview.
QGroupBox* frmMenuGraph::CostruisciVoce(int i) {
    Voce& v = voci_[size_t(i)];
    const QString n = QString::number(i);
    // The title counts from 1 while the object names use the index from 0, so "fraItem_0" is shown
    // as item 1.
    v.fra = new QGroupBox(" " + TestoUi(433) + " " + QString::number(i + 1) + " ", this);
    v.fra->setObjectName("fraItem_" + n);
    auto* g = new QGridLayout(v.fra);
    auto* lblTesto = new QLabel(TestoUi(393), v.fra);
    lblTesto->setObjectName("lblInsTesto_" + n);
    v.txtTesto = Casella(v.fra, "txtTesto_" + n, 20);
    v.txtTesto->setAlignment(Qt::AlignLeft);
    v.cmbMacro = new QComboBox(v.fra);
    v.cmbMacro->setObjectName("cmbMacro_" + n);
    // Both parameter labels start empty; CampiMacro gives them text and visibility according to
    // the chosen macro.
    v.lblParamA = new QLabel(v.fra);
    v.lblParamA->setObjectName("lblParamA_" + n);
    v.txtIndirizzo = Casella(v.fra, "txtIndirizzo_" + n, 9);
    v.lblParamB = new QLabel(v.fra);
    v.lblParamB->setObjectName("lblParamB_" + n);
    v.txtValore = Casella(v.fra, "txtValore_" + n, 13);
    v.cmbCom = new QComboBox(v.fra);
    v.cmbCom->setObjectName("cmbCom_" + n);
    v.cmbIndPlc = new QComboBox(v.fra);
    v.cmbIndPlc->setObjectName("cmbIndPlc_" + n);
    v.lblAnteprima = new QLabel(TestoUi(188), v.fra);
    v.lblAnteprima->setObjectName("lblAnteprima_" + n);
    v.picCirillico = new QuadroAnteprima(v.fra);
    v.picCirillico->setObjectName("picCirillico_" + n);
    // This gives 164 pixels; the 20 matches the typing limit of txtTesto above, so the two should
    // change together.
    v.picCirillico->setFixedWidth(8 * 20 + 4);
    auto* porta = new QLabel(TestoUi(388), v.fra);
    porta->setObjectName("lblMultiPorta_" + n);
    auto* plc = new QLabel(TestoUi(389), v.fra);
    plc->setObjectName("lblMultiPlc_" + n);
    g->addWidget(lblTesto, 0, 0);
    g->addWidget(v.txtTesto, 0, 1, 1, 3);
    g->addWidget(new QLabel(TestoUi(9971), v.fra), 1, 0);
    g->addWidget(v.cmbMacro, 1, 1, 1, 3);
    g->addWidget(v.lblParamA, 2, 0);
    g->addWidget(v.txtIndirizzo, 2, 1);
    g->addWidget(v.lblParamB, 2, 2);
    g->addWidget(v.txtValore, 2, 3);
    g->addWidget(porta, 3, 0);
    g->addWidget(v.cmbCom, 3, 1);
    g->addWidget(plc, 3, 2);
    g->addWidget(v.cmbIndPlc, 3, 3);
    g->addWidget(v.lblAnteprima, 4, 0);
    g->addWidget(v.picCirillico, 4, 1, 1, 3);
    return v.fra;
}

void frmMenuGraph::CollegaVoce(int i) {
    Voce& v = voci_[size_t(i)];
    for (QLineEdit* e : {v.txtTesto, v.txtIndirizzo, v.txtValore}) e->installEventFilter(this);
    // Page and keyboard are passed as functions, not values, because the keyboard choice can
    // change while the dialog is open.
    new FiltroTastoMappato(
        v.txtTesto, [this] { return Pagina(); }, [this](int codice) { return CodiceBattuto(codice, Cirillico()); });
    // textChanged fires for setText as well as for typing, so loading a stored menu and inserting
    // a special character also set focus_ and refresh the preview.
    connect(v.txtTesto, &QLineEdit::textChanged, this, [this, i] {
        focus_ = i;
        Aggiorna_Anteprima();
    });
    // textEdited fires only for the user's typing: the setText below does not call the handler
    // again, and values loaded from the project are not filtered.
    for (QLineEdit* e : {v.txtIndirizzo, v.txtValore})
        connect(e, &QLineEdit::textEdited, this, [e] {
            const QString f = DaByte(FiltraParametro(AByte(e->text())));
            // setText sends the cursor to the end, so it is called only when the filter really
            // changed something.
            if (f != e->text()) e->setText(f);
        });
    connect(v.cmbMacro, &QComboBox::currentIndexChanged, this, [this, i] { CampiMacro(i); });
}

// Keyboards, special characters, OK and Annulla.
void frmMenuGraph::CostruisciPiede(QVBoxLayout* principale) {
    auto* piede = new QHBoxLayout;
    principale->addLayout(piede);
    for (int i = 0; i < 2; ++i) {
        optTastiera_[i] = new QRadioButton(TestoUi(185 + i), this);
        optTastiera_[i]->setObjectName(QString("optTastiera_%1").arg(i));
        piede->addWidget(optTastiera_[i]);
        // clicked does not fire for the setChecked in Apri, so opening the dialog does not write
        // the shared keyboard type.
        connect(optTastiera_[i], &QRadioButton::clicked, this, [this] {
            Aggiorna_Anteprima();
            comune::ImpostaTipoTastiera(Cirillico() ? 1 : 0);
        });
    }
    cmdSpeciali_ = new QPushButton(TestoUi(367), this);
    cmdSpeciali_->setObjectName("cmdSpeciali");
    piede->addWidget(cmdSpeciali_);
    piede->addStretch();
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("cmdOk");
    ok->setDefault(true);
    auto* annulla = new QPushButton(TestoUi(318), this);
    annulla->setObjectName("cmdAnnulla");
    piede->addWidget(ok);
    piede->addWidget(annulla);
    connect(ok, &QPushButton::clicked, this, &frmMenuGraph::accept);
    connect(annulla, &QPushButton::clicked, this, &frmMenuGraph::reject);
    connect(cmdSpeciali_, &QPushButton::clicked, this, [this] {
        // Taken before the character window opens, because InserisciCarattere inserts at
        // insertion_ and not at the box's current cursor.
        insertion_ = voci_[size_t(focus_)].txtTesto->cursorPosition();
        grafico::ui::ApriCaratteriSpeciali(this, std::to_string(t_.setCaratteri), t_.colori, kTitoloMenu,
                                           [this](int codice) { InserisciCarattere(codice); });
    });
    auto colore = [this](int i) {
        // A reference into colori_, so the choice is stored at once and reaches Stato without
        // another step. Index 0 is the foreground, 1 the background.
        int32_t& c = i ? colori_.back : colori_.fore;
        c = ScegliColore(this, c);
        controlli_->Dipingi(i, c);
    };
    connect(controlli_->Pulsante(0), &QPushButton::clicked, this, [colore] { colore(0); });
    connect(controlli_->Pulsante(1), &QPushButton::clicked, this, [colore] { colore(1); });
    connect(txtAddrPos_, &QLineEdit::textEdited, this, [this] {
        const QString f = DaByte(FiltraIndirizzoPosizione(AByte(txtAddrPos_->text()), t_.ultimoData));
        if (f != txtAddrPos_->text()) txtAddrPos_->setText(f);
    });
    // Needed for the FocusOut step in eventFilter that completes the address when the box is left.
    txtAddrPos_->installEventFilter(this);
}

// Opening: sizes, keyboards, the defaults, the lists, colours, then the stored menu.
void frmMenuGraph::Apri(const std::string& cfg, bool cfgEsiste, const progetto::MenuGrafico* esistenteL1,
                        const progetto::MenuGrafico* esistenteLingua) {
    // The sizes of font 0; on colour displays ViewColor below replaces them with those of the
    // object's font.
    for (const std::string& d : DimensioniMenu(t_, 0)) cmbDimMenu_->addItem(DaByte(d));
    const bool cirillico = t_.setCaratteri == 1;
    for (QRadioButton* o : optTastiera_) o->setVisible(cirillico);
    for (Voce& v : voci_) {
        v.lblAnteprima->setVisible(cirillico);
        v.picCirillico->setVisible(cirillico);
    }
    if (cirillico) optTastiera_[comune::Comune().TipoTastiera == 1 ? 1 : 0]->setChecked(true);
    cmbDimMenu_->setCurrentIndex(cmbDimMenu_->count() ? 0 : -1);
    cmbNumItem_->setCurrentIndex(0);
    cmbCursorShape_->setCurrentIndex(0);
    txtAddrPos_->setText("1000");
    // The dialog still opens after the message, but macro_ stays empty and the macro combos have
    // no entries.
    if (!cfgEsiste || cfg.empty()) comune::MessaggioRisorsa(kMsgConfigurazioneMancante, 0, platform::Stile::Critical);
    else macro_ = CaricaMacroDisponibili(cfg, t_);
    const ListaScelta porte = PorteMenu(t_);
    for (Voce& v : voci_) {
        // Entry k of the combo must stay macro_[k], because CampiMacro finds the definition by the
        // index alone.
        for (const MacroMenu& m : macro_) v.cmbMacro->addItem(DaByte(m.nome));
        v.cmbMacro->setCurrentIndex(macro_.empty() ? -1 : 0);
        Riempi(v.cmbCom, porte);
        Riempi(v.cmbIndPlc, IndirizziPlcMenu(porte.Scelta(), t_));
        v.txtIndirizzo->setText("0");
        v.txtValore->setText("0");
    }
    // Called outright because with no macros the index stays at -1, no change signal comes, and
    // the parameter fields would stay visible.
    for (int i = 0; i < 8; ++i) CampiMacro(i);
    // Must run before ApplicaStato: it rebuilds the size list on colour displays, and that would
    // wipe a stored size which Seleziona had added.
    ViewColor();
    connect(controlli_->cmbFont(), &QComboBox::activated, this, &frmMenuGraph::CambiaFont);
    // Connected after the default choices but before ApplicaStato, so numItem_ is already right
    // when the stored texts refresh the preview.
    connect(cmbNumItem_, &QComboBox::currentIndexChanged, this, [this](int i) {
        numItem_ = i + 1;
        ViewItems();
    });
    // A new menu passes null for both and keeps the defaults set above.
    if (esistenteL1 && esistenteLingua) {
        // Starting from the current state means that whatever CaricaMenu does not set keeps its
        // default.
        StatoMenu s = Stato();
        CaricaMenu(s, *esistenteL1, *esistenteLingua);
        ApplicaStato(s);
    }
    // A stored menu of one item leaves the index at 0 and raises no signal, so the count is set
    // here as well: 0 + 1 = 1.
    numItem_ = cmbNumItem_->currentIndex() + 1;
    ViewItems();
    Aggiorna_Anteprima();
}


// Defined here, where ControlliColori is a complete type, as destroying a unique_ptr to it
// requires.
frmMenuGraph::~frmMenuGraph() = default;

// The keyboard button counts only with character set 1; with the others the buttons are hidden and
// their state is ignored.
bool frmMenuGraph::Cirillico() const { return t_.setCaratteri == 1 && optTastiera_[1]->isChecked(); }

void frmMenuGraph::ApplicaStato(const StatoMenu& s) {
    // Goes first, since its signal updates numItem_, which limits the preview refreshed by the
    // texts below. A menu of 3 items selects index 2.
    cmbNumItem_->setCurrentIndex(s.numItem - 1);
    Seleziona(cmbDimMenu_, s.dimensione);
    cmbCursorShape_->setCurrentIndex(s.cursore);
    txtAddrPos_->setText(DaByte(s.addrPos));
    // Items past the stored count keep the defaults given by Apri.
    for (int i = 0; i < s.numItem; ++i) {
        const VoceEditorMenu& e = s.voci[size_t(i)];
        Voce& v = voci_[size_t(i)];
        // The text is decoded with the page that Stato uses to encode it; the two calls must agree
        // or the text changes on OK.
        MostraIntero(v.txtTesto, DaByte(e.testo, Pagina()));
        SelezionaOVuota(v.cmbMacro, e.macro);
        MostraIntero(v.txtIndirizzo, DaByte(e.indirizzo));
        SelezionaOVuota(v.cmbCom, e.com);
        Seleziona(v.cmbIndPlc, e.indPlc);
        MostraIntero(v.txtValore, DaByte(e.valore));
    }
}

StatoMenu frmMenuGraph::Stato() const {
    // The copy brings along colours and font, which are not read from widgets here.
    StatoMenu s = colori_;
    s.numItem = numItem_;
    s.dimensione = AByte(cmbDimMenu_->currentText());
    // A stored cursor outside 0 to 4 selects nothing; its index -1 becomes 0 here.
    s.cursore = std::max(0, cmbCursorShape_->currentIndex());
    s.addrPos = AByte(txtAddrPos_->text());
    // All eight items are read, hidden ones included; numItem says how many of them belong to the
    // menu.
    for (size_t i = 0; i < 8; ++i) {
        const Voce& v = voci_[i];
        s.voci[i] = {AByte(v.txtTesto->text(), Pagina()), AByte(v.cmbMacro->currentText()), AByte(v.txtIndirizzo->text()),
                     AByte(v.txtValore->text()), AByte(v.cmbCom->currentText()), AByte(v.cmbIndPlc->currentText())};
    }
    return s;
}

void frmMenuGraph::ViewItems() {
    // Items beyond the count are hidden, not emptied: going from 5 to 3 and back to 5 shows the
    // fourth and fifth as they were.
    for (int i = 0; i < 8; ++i) voci_[size_t(i)].fra->setVisible(i < numItem_);
    Aggiorna_Anteprima();
}

void frmMenuGraph::ViewColor() {
    controlli_->Mostra(t_.colori, colori_.fore, colori_.back);
    // Without colours the font is left alone and the size list from Apri stays in use.
    if (!t_.colori) return;
    const int font = controlli_->VoceFont(colori_.font);
    controlli_->cmbFont()->setCurrentIndex(font);
    // The font combo is connected through activated, which setCurrentIndex does not raise, so the
    // sizes have to be rebuilt by hand.
    CambiaFont(font);
}

void frmMenuGraph::CambiaFont(int font) {
    colori_.font = font;
    // Read before clear() below, which would lose the size in use.
    const std::string prima = AByte(cmbDimMenu_->currentText());
    const std::vector<std::string> offerte = DimensioniMenu(t_, font);
    cmbDimMenu_->clear();
    for (const std::string& d : offerte) cmbDimMenu_->addItem(DaByte(d));
    // findText gives -1 when the resulting size is not in the new list, which leaves the size
    // empty.
    cmbDimMenu_->setCurrentIndex(cmbDimMenu_->findText(DaByte(DimensioneDopoCambioFont(prima, offerte, font))));
}

void frmMenuGraph::CampiMacro(int i) {
    Voce& v = voci_[size_t(i)];
    const int k = v.cmbMacro->currentIndex();
    // The type is qualified because this method's own name hides it. Index -1 and an entry added
    // by Seleziona have no definition: with 12 macros an added entry has index 12, fails the test
    // and gets an empty CampiMacro.
    const grafico::CampiMacro c =
        k >= 0 && k < int(macro_.size()) ? CampiParametri(macro_[size_t(k)].definizione, t_.italiano) : grafico::CampiMacro{};
    v.lblParamA->setText(DaByte(c.etichettaA));
    v.lblParamB->setText(DaByte(c.etichettaB));
    // Hiding a field does not clear it, so Stato still returns the text of a parameter the macro
    // does not use.
    v.lblParamA->setVisible(c.parametri >= 1);
    v.txtIndirizzo->setVisible(c.parametri >= 1);
    v.lblParamB->setVisible(c.parametri == 2);
    v.txtValore->setVisible(c.parametri == 2);
}

void frmMenuGraph::Aggiorna_Anteprima() {
    if (t_.setCaratteri == 0) return;
    const bool cirillico = Cirillico();
    for (int i = 0; i < numItem_; ++i) {
        std::vector<Glifo> glifi;
        // Works on the encoded bytes, one glyph for each. The cast below keeps codes above 127
        // positive: where char is signed, byte 0xC0 would otherwise arrive as -64 instead of 192.
        for (char c : AByte(voci_[size_t(i)].txtTesto->text(), Pagina()))
            glifi.push_back(GlifoAnteprima(static_cast<unsigned char>(c), t_.setCaratteri, cirillico));
        voci_[size_t(i)].picCirillico->Imposta(std::move(glifi));
    }
}

void frmMenuGraph::InserisciCarattere(int codice) {
    QLineEdit* e = voci_[size_t(focus_)].txtTesto;
    std::string t = AByte(e->text(), Pagina());
    const int dove = focus_;
    // A full box refuses the character, since setText would cut the last one off to make room. The
    // limit is the box's own, which MostraIntero may have raised above 20.
    if (static_cast<int>(t.size()) >= e->maxLength()) return;
    grafico::InserisciInTesto(t, insertion_, codice);
    e->setText(DaByte(t, Pagina()));
    // setText leaves the cursor at the end, so it is put back at the insertion point.
    e->setCursorPosition(insertion_);
    focus_ = dove;
    Aggiorna_Anteprima();
}

bool frmMenuGraph::eventFilter(QObject* o, QEvent* e) {
    // focus_ keeps the last item text entered, even when focus moves on to a button, so the
    // special characters button still knows its target.
    if (e->type() == QEvent::FocusIn) {
        for (int i = 0; i < 8; ++i)
            if (o == voci_[size_t(i)].txtTesto) focus_ = i;
        if (auto* l = qobject_cast<QLineEdit*>(o); l && !o->objectName().startsWith("txtTesto"))
            comune::ui::SelezionaAlFuoco(l);
    } else if (e->type() == QEvent::FocusOut) {
        // The position box has its own completion; the else keeps the zero rule for emptied boxes
        // away from it.
        if (o == txtAddrPos_) txtAddrPos_->setText(DaByte(CompletaIndirizzoPosizione(AByte(txtAddrPos_->text()))));
        else if (auto* l = qobject_cast<QLineEdit*>(o); l && !o->objectName().startsWith("txtTesto") && l->text().isEmpty())
            l->setText("0");
    }
    // The events are only observed: they go on to the base class and are not swallowed here.
    return QDialog::eventFilter(o, e);
}

void frmMenuGraph::accept() {
    // The state is taken once, so what the checks below examine is exactly what Conferma receives.
    // A failed check returns with the dialog open and the entries intact.
    const StatoMenu s = Stato();
    // Zero means that no item fails the check; any other value is the item passed to the message.
    if (const int voce = VoceSenzaTesto(s)) {
        platform::MsgBox(MessaggioVoceSenzaTesto(voce), platform::Stile::Critical);
        return;
    }
    // The returned string is itself the message to show, and empty means the values pass.
    if (const std::string fuori = ValoreMenuFuoriCampo(s); !fuori.empty()) {
        platform::MsgBox(fuori, platform::Stile::Critical);
        return;
    }
    // A size read from a file that is no size code, or none at all (a model that offers none), would
    // size the object from characters that are no multipliers, and go to the terminal as written.
    if (!DimensioneMenuValida(s.dimensione)) {
        platform::MsgBox(MessaggioDimensioneMenu(s.dimensione), platform::Stile::Critical);
        return;
    }
    const SpazioMenu sp = ControllaSpazioMenu(x_, y_, t_, s);
    if (!sp.Entra()) {
        platform::MsgBox(MessaggioSpazio(sp), platform::Stile::Exclamation);
        return;
    }
    // Runs before QDialog::accept, which emits finished: a caller told by that signal must find
    // the menu already saved.
    if (Conferma) Conferma(s, sp);
    QDialog::accept();
}

namespace {

std::string TestoConfigurazione(bool& esiste) { return comune::LeggiFile(comune::PercorsoFileConfigurazione(), comune::TipoFileEsterno::Configurazione, &esiste); }

// Opens the editor window-modal, deleted when closed.
frmMenuGraph* Apri(QWidget* padre, const ModelloProgetto& m, const catalogo::StatoTerminale& terminale, const StatoMenu& iniziale, const progetto::MenuGrafico* l1,
                   const progetto::MenuGrafico* lingua, double x, double y) {
    bool esiste = false;
    const std::string cfg = TestoConfigurazione(esiste);
    auto* f = new frmMenuGraph(TerminaleMenu::Corrente(m, terminale), cfg, esiste, iniziale, l1, lingua, x, y, padre);
    f->setAttribute(Qt::WA_DeleteOnClose);
    // open() returns at once, so the callers can set Conferma on the returned pointer before a
    // click is handled. The dialog deletes itself on closing, so the pointer must not be used
    // after that.
    f->open();
    return f;
}

}  // namespace

frmMenuGraph* CreaMenuGrafico(QWidget* padre, progetto::DocumentoProgetto& doc, int pagina, const Banda& banda,
                              const ContestoEditor& c, std::function<void(int)> fatto) {
    // The object the band makes, worked out on a copy: the document stays as it is until OK.
    ModelloProgetto copia = doc.Modello();
    DialoghiCreazione prova;
    // Answers for the menu dialog during the trial, so that CreaOggetto can finish on the copy
    // without opening anything.
    prova.Menu = [](ModelloProgetto&, int, int) { return true; };
    const int n = CreaOggetto(copia, pagina, 21, banda, c, prova);
    if (n <= 0) {
        if (fatto) fatto(0);
        return nullptr;
    }
    const progetto::FunzioneGrafica& o = copia.Lingue[1].Pagine[size_t(pagina)].FunzioniGrafiche[size_t(n)];
    StatoMenu iniziale;
    ColoriDaOggetto(iniziale, o);
    // Position comes from the trial object, because accept needs it to check the space before the
    // real object exists.
    frmMenuGraph* f = Apri(padre, doc.Modello(), doc.Terminale(), iniziale, nullptr, nullptr, comune::Val(o.X), comune::Val(o.Y));
    // The inner max keeps the upper bound at 1 or more, since std::clamp requires that it is not
    // below the lower one. A current language of 0 becomes 1.
    const int lingua = std::clamp(doc.Sessione().LinguaCorrente, 1, std::max(1, Ub(doc.Modello().Lingue)));
    const TerminaleMenu t = TerminaleMenu::Corrente(doc.Modello(), doc.Terminale());
    // Runs after this function has returned, so everything is captured by value except the
    // document, which must outlive the dialog.
    f->Conferma = [&doc, pagina, banda, c, lingua, t, fatto](const StatoMenu& s, const SpazioMenu& sp) {
        int nuovo = 0;
        DialoghiCreazione d;
        d.Menu = [&](ModelloProgetto& p, int pg, int m) {
            // The object's index is worked out on the model being edited and not taken from the
            // trial, as the document may have changed while the dialog was open.
            SalvaMenu(p, pg, m, Ub(p.Lingue[1].Pagine[size_t(pg)].FunzioniGrafiche), lingua, s, t, sp);
            return true;
        };
        // Repeats the creation on the real model, with object and menu made in one edit. The type
        // and band must be those of the trial, or the checked position would not apply.
        doc.Esegui([&](ModelloProgetto& p) { nuovo = CreaOggetto(p, pagina, 21, banda, c, d); });
        if (fatto) fatto(nuovo);
    };
    // Only cancelling emits rejected, and OK reports from Conferma, so fatto gets one answer
    // either way.
    QObject::connect(f, &QDialog::rejected, f, [fatto] {
        if (fatto) fatto(0);
    });
    return f;
}

frmMenuGraph* ModificaMenuGrafico(QWidget* padre, progetto::DocumentoProgetto& doc, int pagina, int oggetto,
                                  std::function<void()> fatto) {
    const ModelloProgetto& m = doc.Modello();
    const int lingua = std::clamp(doc.Sessione().LinguaCorrente, 1, std::max(1, Ub(m.Lingue)));
    const auto& pg1 = m.Lingue[1].Pagine[size_t(pagina)];
    const progetto::FunzioneGrafica& o = pg1.FunzioniGrafiche[size_t(oggetto)];
    const long menu = comune::ParteIntera(comune::Val(o.Map));
    // The menu must exist on the page both in language 1 and in the edited language, as both are
    // read below. Numbers start at 1, so an empty or zero Map ends here with fatto called and null
    // returned.
    if (menu < 1 || menu > Ub(pg1.MenuGrafici) || menu > Ub(m.Lingue[size_t(lingua)].Pagine[size_t(pagina)].MenuGrafici)) {
        if (fatto) fatto();
        return nullptr;
    }
    StatoMenu iniziale;
    ColoriDaOggetto(iniziale, o);
    frmMenuGraph* f = Apri(padre, m, doc.Terminale(), iniziale, &pg1.MenuGrafici[size_t(menu)],
                           &m.Lingue[size_t(lingua)].Pagine[size_t(pagina)].MenuGrafici[size_t(menu)], comune::Val(o.X), comune::Val(o.Y));
    const TerminaleMenu t = TerminaleMenu::Corrente(m, doc.Terminale());
    // Captures the indices and not the references o and pg1, which a change to the model could
    // leave dangling before OK.
    f->Conferma = [&doc, pagina, menu, oggetto, lingua, t](const StatoMenu& s, const SpazioMenu& sp) {
        doc.Esegui([&](ModelloProgetto& p) { SalvaMenu(p, pagina, menu, oggetto, lingua, s, t, sp); });
    };
    // finished comes after OK and after Annulla alike, so fatto runs once in both cases and is not
    // told which it was.
    QObject::connect(f, &QDialog::finished, f, [fatto] {
        if (fatto) fatto();
    });
    return f;
}

}  // namespace parvela::grafico::ui
