/*
 * Edits the project's external variables or its CAN configuration variables with the same set of
 * fields; the environment given to Imposta says which list. Visualizza fills the boxes from a
 * record, Leggi reads them back, and Salva writes the merged copy through the document and brings
 * the symbol of its DATA word up to date. campi_ is the baseline of what was last shown, which
 * Leggi needs for values the boxes cannot express, and corrente_ is the entry they belong to, 0
 * for none. The chosen port and attribute decide which fields are visible, so VisualizzaCampi must
 * follow a change of either.
 */
#include "project/ui/EditorVarEsterne.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QStringListModel>
#include <QVBoxLayout>

#include "common/Testo.h"
#include "common/ui/TestoUi.h"
#include "platform/MessageSink.h"
#include "project/ui/ListaModificabile.h"
#include "project/ui/SupportoEditori.h"
#include "project/ui/frmOpzioniPrg.h"

namespace parvela::progetto::ui {
namespace {

using comune::ui::TestoUi;


void Riempi(QComboBox* c, const std::vector<std::string>& voci) {
    // Filling a combo box changes its current index. The signal is held back so that the visible
    // fields are not recomputed while other lists are still empty or old.
    const QSignalBlocker blocco(c);
    c->clear();
    for (const std::string& v : voci) c->addItem(DaByte(v));
    c->setCurrentIndex(voci.empty() ? -1 : 0);
}

void SelezionaTesto(QComboBox* c, const std::string& testo) {
    const QSignalBlocker blocco(c);
    // The match is exact, capitals included. A text that is not among the choices gives -1 and
    // leaves nothing selected instead of a neighbouring choice.
    c->setCurrentIndex(testo.empty() ? -1 : c->findText(DaByte(testo), Qt::MatchFixedString | Qt::MatchCaseSensitive));
}

std::vector<std::string> Da0A15() {
    std::vector<std::string> v;
    for (int i = 0; i <= 15; ++i) v.push_back(std::to_string(i));
    return v;
}

}  // namespace

EditorVarEsterne::EditorVarEsterne(DocumentoProgetto& documento, QWidget* parent)
    : QWidget(parent), documento_(documento) {
    setObjectName("EditorVarEsterne");
    Costruisci();
}

EditorVarEsterne::~EditorVarEsterne() = default;

// Gives null for an unregistered name; the callers do not test for it, so new names must be
// registered in Costruisci.
QWidget* EditorVarEsterne::W(const QString& nome) const {
    auto i = w_.find(nome);
    return i == w_.end() ? nullptr : i->second;
}
// The cast gives null when the named widget is of another kind, so C() is for combo boxes and L()
// for line edits.
QComboBox* EditorVarEsterne::C(const QString& nome) const { return qobject_cast<QComboBox*>(W(nome)); }
QLineEdit* EditorVarEsterne::L(const QString& nome) const { return qobject_cast<QLineEdit*>(W(nome)); }

void EditorVarEsterne::Costruisci() {
    // Registers the widget under its name and returns it with its own type, so that creation can
    // be nested in the layout calls.
    auto crea = [this](auto* w, const QString& nome) {
        w->setObjectName(nome);
        w_[nome] = w;
        return w;
    };
    // The limit is passed as a function and not as a number, so a box can follow a setting that
    // changes after it is built.
    auto numero = [this, crea](const QString& nome, QWidget* g, std::function<int64_t()> limite, int lunghezza,
                               CasellaNumero::Uscita u, bool vuotoZero = false) {
        auto* c = crea(new CasellaNumero(std::move(limite), lunghezza, u, vuotoZero, g), nome);
        c->setMaximumWidth(110);
        return c;
    };
    auto* radice = new QHBoxLayout(this);
    // The list also receives w_, which lets Ricaptiona and VisualizzaCampi reach its title and
    // buttons by name. The handlers get entry numbers from 1.
    lista_ = std::make_unique<ListaEditore>(
        this, radice, "lblTitoloVarEx", "listVarExt", std::array<QString, 4>{"cmdAddVar", "cmdDelVar", "cmdRinominaVar", "cmdSaveVar"},
        std::array<std::function<void()>, 3>{[this] { Aggiungi(); }, [this] { Elimina(); }, [this] { Rinomina(); }},
        [this](int id) { Salva(id); }, [this](int id) { Visualizza(id); }, w_);

    pannello_ = crea(new QFrame(this), "shpVarExternal");
    pannello_->setFrameShape(QFrame::Box);
    pannello_->setAutoFillBackground(true);
    radice->addWidget(pannello_, 1);
    auto* g = new QGridLayout(pannello_);
    int r = 0;
    // Adds one label and field and moves r on, so the order of the calls is the order on the
    // panel.
    auto riga = [&](const char* etichetta, QWidget* campo, QWidget* extra = nullptr) {
        g->addWidget(crea(new QLabel(pannello_), etichetta), r, 0);
        g->addWidget(campo, r, 1);
        if (extra) g->addWidget(extra, r, 2);
        ++r;
    };
    riga("lblVarExtCom", crea(new QComboBox(pannello_), "cmbVarExtCom"));
    riga("lblNodeAddr", crea(new QComboBox(pannello_), "cmbNodeAddr"));
    {
        auto* data = new QHBoxLayout;
        data->addWidget(crea(new QLabel(pannello_), "lblDataVarExt"));
        // The last DATA index is read through a_ when the box needs it, because Imposta replaces
        // a_ after the widgets exist.
        data->addWidget(numero("txtIndVarExt", pannello_, [this] { return int64_t(a_.ultimoIndiceData); }, 0,
                               CasellaNumero::Uscita::Data));
        g->addWidget(crea(new QLabel(pannello_), "lblIndVarExt"), r, 0);
        g->addLayout(data, r++, 1);
    }
    riga("lblCoeffVar", numero("txtCoeffVar", pannello_, [] { return int64_t(65535); }, 5, CasellaNumero::Uscita::Numero));
    {
        // The attribute list, or in the configuration mode the value box, share one label.
        auto* box = new QHBoxLayout;
        box->addWidget(crea(new QComboBox(pannello_), "cmbAttribVar"));
        // An emptied value reads "0" at once, not only once the box is left.
        box->addWidget(numero("txtAttribVar", pannello_, [] { return int64_t(2147483647); }, 10,
                              CasellaNumero::Uscita::Nessuna, true));
        g->addWidget(crea(new QLabel(pannello_), "lblAttribVar"), r, 0);
        g->addLayout(box, r++, 1);
    }
    riga("lblDataPosVar", numero("txtDataPosVar", pannello_, [] { return int64_t(255); }, 5, CasellaNumero::Uscita::Numero));
    riga("lblDataPos", crea(new ListaModificabile(pannello_), "cmbPosit"));
    riga("lblNumPDO", crea(new ListaModificabile(pannello_), "cmbNumPDO"));
    riga("lblDimVarExt", crea(new QComboBox(pannello_), "cmbDimVarExt"));
    auto* modi = new QButtonGroup(this);
    auto* righeModi = new QGridLayout;
    for (int i = 0; i < 5; ++i) {
        auto* o = crea(new QRadioButton(pannello_), NomeIndice("optContinua", i));
        // The button's id is its mode number. Two buttons share a row: mode 3 goes to row 1,
        // column 1, and mode 4 starts row 2.
        modi->addButton(o, i);
        righeModi->addWidget(o, i / 2, i % 2);
    }
    g->addLayout(righeModi, r++, 0, 1, 3);
    riga("lblNumDataRead", crea(new QComboBox(pannello_), "cmbNumDataRead"));
    g->setRowStretch(r, 1);

    // Riempi and SelezionaTesto block this signal, so loading an entry does not pass through here;
    // Visualizza updates the fields itself once all the boxes are written.
    connect(C("cmbVarExtCom"), qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { VisualizzaCampi(true); });
    connect(C("cmbAttribVar"), qOverload<int>(&QComboBox::currentIndexChanged), this, [this] {
        // In the window a change of attribute leaves the visible fields as they are; in the dialog
        // they are worked out again.
        if (!a_.finestra) VisualizzaCampi(true);
    });
}

// The list to change, taken from the project that Esegui hands to its routine. Reading goes
// through Lista(), which makes the same choice on the document's constant project.
std::vector<VariabileEsterna>& EditorVarEsterne::ListaDi(ModelloProgetto& p) const {
    return a_.lista == ListaEsterna::Esterne ? p.Plc.VariabiliEsterne : p.Plc.VariabiliCan;
}

const std::vector<VariabileEsterna>& EditorVarEsterne::Lista() const {
    const DatiPlc& plc = documento_.Modello().Plc;
    return a_.lista == ListaEsterna::Esterne ? plc.VariabiliEsterne : plc.VariabiliCan;
}

// Built afresh at each call, so the protocols are those of the moment and not those at the time of
// Imposta.
ContestoVariabili EditorVarEsterne::Contesto() const {
    ContestoVariabili c;
    c.lista = a_.lista;
    c.prefissoData = a_.prefissoData;
    if (a_.protocolli) c.protocolli = a_.protocolli();
    // The configuration list always has the CAN choices. The external list has them just in the
    // dialog of a CANopen terminal, and not in the window.
    const bool can = a_.lista == ListaEsterna::Configurazione || (!a_.finestra && a_.canOpen);
    c.sceltePorta = ScelteCom(a_.serial, can);
    c.scelteDimensione = ScelteDimensione(a_.canOpen);
    c.primaDimensione = a_.finestra && a_.lista == ListaEsterna::Esterne;
    return c;
}

void EditorVarEsterne::Imposta(const AmbienteVarEsterne& a) {
    // Captions, choices and the list itself all depend on a_, so it is replaced before anything
    // else. Unsaved edits of the entry shown before are dropped without a question.
    a_ = a;
    Ricaptiona();
    Carica(true);
}

void EditorVarEsterne::Ricaptiona() {
    const bool cfg = a_.lista == ListaEsterna::Configurazione;
    const QString var = TestoUi(507);
    auto testo = [this](const char* nome, const QString& t) { W(nome)->setProperty("text", t); };
    testo("lblTitoloVarEx", TestoUi(cfg ? 864 : 803));
    testo("cmdAddVar", TestoUi(531) + " " + var);
    testo("cmdDelVar", TestoUi(491) + " " + var);
    testo("cmdRinominaVar", TestoUi(554) + " " + var);
    testo("cmdSaveVar", TestoUi(378) + " " + var);
    testo("lblVarExtCom", "COM");
    testo("lblNodeAddr", TestoUi(804));
    testo("lblIndVarExt", TestoUi(805));
    testo("lblDataVarExt", DaByte(a_.prefissoData));
    testo("lblDataPosVar", "Sub " + TestoUi(373) + " [DEC]");
    testo("lblAttribVar", cfg ? TestoUi(387) + " [DEC]" : TestoUi(802));
    testo("lblDimVarExt", TestoUi(218));
    testo("lblNumDataRead", TestoUi(1017));
    // The position in this table is the mode number: button i is the one that Leggi turns into
    // read = i.
    const int modi[5] = {918, 894, 919, 983, 1016};
    for (int i = 0; i < 5; ++i) testo(NomeIndice("optContinua", i).toUtf8().constData(), TestoUi(modi[i]));
    // The panel behind the fields tells the two lists apart.
    QPalette colori = pannello_->palette();
    colori.setColor(QPalette::Window, cfg ? QColor(192, 192, 255) : QColor(192, 255, 255));
    pannello_->setPalette(colori);
}

void EditorVarEsterne::Carica(bool riempi) {
    // A full load also rebuilds the choices and forgets the entry shown; otherwise just the rows
    // are renewed and the boxes keep their values.
    if (riempi) {
        const ContestoVariabili c = Contesto();
        Riempi(C("cmbVarExtCom"), c.sceltePorta);
        Riempi(C("cmbNodeAddr"), ScelteNodo());
        Riempi(C("cmbNumDataRead"), ScelteNumData());
        Riempi(C("cmbAttribVar"), {"PDO", "SDO"});
        Riempi(C("cmbDimVarExt"), c.scelteDimensione);
        Riempi(C("cmbPosit"), Da0A15());
        Riempi(C("cmbNumPDO"), Da0A15());
        L("txtCoeffVar")->setText("0");
        L("txtDataPosVar")->setText("0");
        L("txtAttribVar")->setText("0");
        // Leggi starts from campi_, so it is emptied first or the flags of an earlier entry would
        // pass into the new baseline.
        campi_ = CampiVariabile{};
        campi_ = Leggi();
        // With no current entry, Visualizza(1) below does not compare the freshly reset boxes with
        // a record.
        corrente_ = 0;
    }
    const auto& lista = Lista();
    QStringList righe;
    // Entry 0 is not shown. Five entries give four rows, and entry 4 stands in row 3.
    for (size_t i = 1; i < lista.size(); ++i) righe << DaByte(RigaLista(a_.lista, int(i), lista[i].Nome));
    lista_->Imposta(righe);
    if (righe.isEmpty()) {
        VisualizzaCampi(false);
        return;
    }
    if (riempi) {
        lista_->Seleziona(0);
        Visualizza(1);
        VisualizzaCampi(true);
    }
}

// The cast is unchecked: the name must be one of the two boxes built as ListaModificabile,
// cmbPosit or cmbNumPDO.
int EditorVarEsterne::Valore015(const QString& nome) const {
    // The number typed counts before the list is left: Enter takes the dialog's OK at once.
    return static_cast<ListaModificabile*>(W(nome))->Valore();
}

CampiVariabile EditorVarEsterne::Leggi() const {
    // Begins with the baseline so that what has no box of its own, such as the two out-of-range
    // flags, is carried through.
    CampiVariabile f = campi_;
    auto testo = [this](const char* nome) { return AByte(C(nome)->currentText()); };
    f.com = testo("cmbVarExtCom");
    f.node = testo("cmbNodeAddr");
    f.numDataRead = testo("cmbNumDataRead");
    f.attr = testo("cmbAttribVar");
    f.dim = testo("cmbDimVarExt");
    f.indiceData = AByte(L("txtIndVarExt")->text());
    f.coef = AByte(L("txtCoeffVar")->text());
    f.dataPos = AByte(L("txtDataPosVar")->text());
    f.valore = AByte(L("txtAttribVar")->text());
    // A part shown as its out-of-range stand-in counts as changed only once the user picks another.
    const int alto = Valore015("cmbPosit"), basso = Valore015("cmbNumPDO");
    // If the baseline shows 3 and the box still reads 3, the flag stays as it was; if it now reads
    // 5, the part becomes 5 and the flag is cleared. A negative reading is stored as 0.
    if (alto != campi_.pos.alto) f.pos.alto = std::max(0, alto), f.pos.fuoriAlto = false;
    if (basso != campi_.pos.basso) f.pos.basso = std::max(0, basso), f.pos.fuoriBasso = false;
    // Stays -1 when no mode button is checked, a state that Scrivi can produce.
    f.read = -1;
    for (int i = 0; i < 5; ++i)
        if (qobject_cast<QRadioButton*>(W(NomeIndice("optContinua", i)))->isChecked()) f.read = i;
    return f;
}

// Writes the boxes without changing which fields are visible; Visualizza does that next, as the
// combo signals are blocked here.
void EditorVarEsterne::Scrivi(const CampiVariabile& f) {
    SelezionaTesto(C("cmbVarExtCom"), f.com);
    SelezionaTesto(C("cmbNodeAddr"), f.node);
    SelezionaTesto(C("cmbNumDataRead"), f.numDataRead);
    SelezionaTesto(C("cmbAttribVar"), f.attr);
    SelezionaTesto(C("cmbDimVarExt"), f.dim);
    SelezionaTesto(C("cmbPosit"), std::to_string(f.pos.alto));
    SelezionaTesto(C("cmbNumPDO"), std::to_string(f.pos.basso));
    MostraTesto(L("txtIndVarExt"), DaByte(f.indiceData));
    MostraTesto(L("txtCoeffVar"), DaByte(f.coef));
    MostraTesto(L("txtDataPosVar"), DaByte(f.dataPos));
    MostraTesto(L("txtAttribVar"), DaByte(f.valore));
    auto* gruppo = qobject_cast<QRadioButton*>(W("optContinua_0"))->group();
    // An exclusive group does not let its checked button be cleared by itself. With the rule
    // lifted, a mode outside 0 to 4 can leave all five unchecked.
    gruppo->setExclusive(false);
    for (int i = 0; i < 5; ++i) qobject_cast<QRadioButton*>(W(NomeIndice("optContinua", i)))->setChecked(i == f.read);
    gruppo->setExclusive(true);
    // The new values must be the baseline before Leggi runs, because it compares the two position
    // parts with campi_ and would otherwise judge them against the previous entry.
    campi_ = f;
    campi_ = Leggi();  // as the boxes hold it, after their own rules
}

void EditorVarEsterne::VisualizzaCampi(bool visibile) {
    const bool cfg = a_.lista == ListaEsterna::Configurazione;
    // Worked out from the texts now in the boxes, so the port and attribute must be written before
    // this is called.
    const VistaVariabile v = CalcolaVista(AByte(C("cmbVarExtCom")->currentText()),
                                          AByte(C("cmbAttribVar")->currentText()), Contesto());
    // Capitals do not matter in the comparison. This one model line has the fifth mode and the
    // number of data to read.
    const bool qo735 = comune::Maiuscolo(a_.lineaModello) == "MODEL=QO_735";
    auto mostra = [this](std::initializer_list<const char*> nomi, bool si) {
        for (const char* n : nomi) W(n)->setVisible(si);
    };
    mostra({"shpVarExternal", "lblVarExtCom", "cmbVarExtCom", "lblNodeAddr", "cmbNodeAddr", "lblDimVarExt",
            "cmbDimVarExt", "cmdSaveVar", "lblCoeffVar", "txtCoeffVar"},
           visibile);
    // Hiding a field does not empty it: Leggi still reads it, and its value still goes to the
    // comparison and the store.
    mostra({"lblIndVarExt", "lblDataVarExt", "txtIndVarExt", "optContinua_0", "optContinua_1", "optContinua_2",
            "optContinua_3"},
           visibile && !cfg);
    mostra({"optContinua_4", "lblNumDataRead", "cmbNumDataRead"}, visibile && !cfg && qo735);
    mostra({"lblAttribVar"}, visibile && (cfg || v.attributo));
    // The list and the value box exclude each other: the first is for external variables whose
    // view has an attribute, the second for the configuration list.
    mostra({"cmbAttribVar"}, visibile && !cfg && v.attributo);
    mostra({"txtAttribVar"}, visibile && cfg);
    mostra({"lblDataPosVar", "txtDataPosVar"}, visibile && v.sottoIndice);
    mostra({"lblDataPos", "cmbPosit", "lblNumPDO", "cmbNumPDO"}, visibile && v.combinate);
    // The same two boxes serve two meanings, and the labels tell the user which one holds for the
    // present port and attribute.
    W("lblDataPos")->setProperty("text", v.comboPdo ? "Position" : "WR CMD");
    W("lblNumPDO")->setProperty("text", v.comboPdo ? "Num PDO" : "RD CMD");
    // Caption 806 stands alone; the others are followed by the note that the value is decimal.
    W("lblCoeffVar")->setProperty("text", v.etichettaCoef == 806 ? TestoUi(806) : TestoUi(v.etichettaCoef) + " [DEC]");
}

void EditorVarEsterne::Visualizza(int id) {
    if (id < 1) return;
    // Must come before the boxes are overwritten, while corrente_ still names the entry they hold.
    VerificaModifiche();
    const auto& lista = Lista();
    // A number past the end leaves the boxes untouched; Salva and VerificaModifiche skip such an
    // entry.
    if (id >= int(lista.size())) {
        corrente_ = id;
        return;
    }
    // An empty mode shows as "0"; the record takes it when the entry is stored.
    VariabileEsterna v = lista[size_t(id)];
    // v is a copy, so what showing fills in does not reach the project. Leggi runs before Scrivi
    // and passes on the boxes as the previous entry left them.
    Scrivi(MostraVariabile(v, Leggi(), Contesto()));
    VisualizzaCampi(true);
    corrente_ = id;
}

void EditorVarEsterne::Salva(int id) {
    if (id < 1 || id >= int(Lista().size())) return;
    VariabileEsterna v = Lista()[size_t(id)];
    // The merge works on the copy and returns the DATA word the entry had before, which is needed
    // below to settle its old symbol.
    const std::string prima = SalvaVariabile(v, Leggi(), Contesto());
    // An edit of the document like any other: a store that changed the entry marks the project
    // modified, or closing the program would drop it without asking to save.
    documento_.Esegui([&](ModelloProgetto& p) { ListaDi(p)[size_t(id)] = v; });
    // The word the entry left keeps its symbol while another entry still names it, as a delete leaves it.
    const DatiPlc& plc = documento_.Modello().Plc;
    // The lists are searched after the store, so the entry itself no longer counts. If it moves
    // from DATA.10 to DATA.20 while a CAN entry still names DATA.10, nominata is true and the
    // empty text passed below leaves the symbol of DATA.10 in place.
    const bool nominata = prima != v.Data && (DataNominata(plc.VariabiliEsterne, prima) || DataNominata(plc.VariabiliCan, prima));
    SaveNameVarExt_Simbolic(SimboliDi(documento_, a_.ultimoIndiceData), v.Nome, v.Data, nominata ? std::string() : prima);
    // The stored values become the new baseline, so the position parts are next compared with what
    // was just saved.
    campi_ = Leggi();
}

void EditorVarEsterne::VerificaModifiche() {
    // Without this setting no question is asked, and unsaved edits are lost when another entry is
    // shown.
    if (!a_.interpretato) return;
    const int id = corrente_;
    const auto& lista = Lista();
    if (id < 1 || id >= int(lista.size())) return;
    if (!VariabileModificata(lista[size_t(id)], Leggi(), Contesto())) return;
    const bool cfg = a_.lista == ListaEsterna::Configurazione;
    // The window names the entry by its number, the dialog by its name.
    const std::string chi = a_.finestra ? std::string(cfg ? "CFG_VAR_" : "EXT_VAR_") + TreCifre(id) : lista[size_t(id)].Nome;
    const int r = MessaggioEditore(cfg ? 860 : 814, 0, 0, platform::Stile::YesNo | platform::Stile::Question, chi + " : ");
    // Any other answer leaves the record as it was; the edits vanish when the caller refills the
    // boxes.
    if (r == platform::Risposta::Yes) Salva(id);
}

void EditorVarEsterne::Aggiungi() {
    const bool cfg = a_.lista == ListaEsterna::Configurazione;
    // Entry 0 is counted too, so there are n - 1 variables and n is the number proposed in the
    // default name.
    const int n = int(Lista().size());
    if (n - 1 >= kMaxVariabiliEsterne) {
        MessaggioEditore(cfg ? 859 : 807, 412, 0, platform::Stile::Exclamation);
        return;
    }
    const std::optional<std::string> nome =
        ChiediTestoEditore(this, 799, cfg ? 861 : 412, 0, NomePredefinito(a_.lista, n));
    if (!nome || nome->empty()) return;
    // A name over the limit is refused before the document is touched, and the message repeats it
    // so that the user can shorten it.
    if (NomeEsternaTroppoLungo(*nome)) {
        MessaggioEditore(kMsgNomeEsternaLungo, cfg ? 861 : 412, 0, platform::Stile::Exclamation, {}, "\n" + *nome);
        return;
    }
    const SimboliData simboli = SimboliDi(documento_, a_.ultimoIndiceData);
    documento_.Esegui([&](ModelloProgetto& p) { AggiungiVariabile(ListaDi(p), a_.lista, *nome, a_.prefissoData, simboli); });
    Carica(false);
    // The size is read again after the addition. With five entries the last one is number 4, in
    // row 3. Visualizza then asks about unsaved edits of the entry shown before.
    lista_->Seleziona(int(Lista().size()) - 2);
    Visualizza(int(Lista().size()) - 1);
}

void EditorVarEsterne::Elimina() {
    const bool cfg = a_.lista == ListaEsterna::Configurazione;
    // The list gives the entry number, 0 when no row is selected, so the index used below is at
    // least 1.
    const int id = lista_->Selezionata();
    if (id == 0) {
        MessaggioEditore(cfg || a_.finestra ? 862 : 869, 0, 0, platform::Stile::Exclamation);
        return;
    }
    const std::string chi = std::string(cfg ? " [CFG_VAR_" : " [EXT_VAR_") + std::to_string(id) + " : " +
                            Lista()[size_t(id)].Nome + "]";
    if (MessaggioEditore(cfg ? 863 : 800, 491, 507, platform::Stile::YesNo | platform::Stile::Question, {}, chi) !=
        platform::Risposta::Yes)
        return;
    const SimboliData simboli = SimboliDi(documento_, a_.ultimoIndiceData);
    documento_.Esegui([&](ModelloProgetto& p) {
        // The other list goes along because its entries may name the same DATA word, whose symbol
        // must then survive the delete.
        const auto& altra = cfg ? p.Plc.VariabiliEsterne : p.Plc.VariabiliCan;
        EliminaVariabile(ListaDi(p), id, simboli, {&altra});
    });
    // Unsaved edits of the entry shown go with it: no question.
    corrente_ = 0;
    // After a delete no row is selected and the fields stay hidden until the user picks an entry.
    lista_->Seleziona(-1);
    VisualizzaCampi(false);
    Carica(false);
}

void EditorVarEsterne::Rinomina() {
    const int id = lista_->Selezionata();
    if (id == 0) {
        MessaggioEditore(869, 0, 0, platform::Stile::Exclamation);
        return;
    }
    const std::optional<std::string> nome = ChiediTestoEditore(this, 799, 554, 507, Lista()[size_t(id)].Nome);
    if (!nome || nome->empty()) return;
    // The same limit as for a new name, checked before the edit so that a refusal leaves the
    // project unmodified.
    if (NomeEsternaTroppoLungo(*nome)) {
        MessaggioEditore(kMsgNomeEsternaLungo, 554, 507, platform::Stile::Exclamation, {}, "\n" + *nome);
        return;
    }
    // Marks the project modified, as a store does: the file holds the name.
    documento_.Esegui([&](ModelloProgetto& p) { RinominaVariabile(ListaDi(p), id, *nome); });
    // The row text contains the name, so the list is rebuilt. corrente_ is kept, and Visualizza
    // below has unsaved fields checked before it writes the boxes again.
    Carica(false);
    lista_->Seleziona(id - 1);
    Visualizza(id);
}

}  // namespace parvela::progetto::ui
