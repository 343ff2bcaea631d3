/*
 * Edits the CAN nodes held in the project, one at a time, through a list and a panel of fields.
 * Costruisci builds the widgets and registers them by name, and Imposta must then supply the
 * settings before a node is shown. Visualizza copies a record into the boxes, Leggi collects them
 * again, and Salva merges them into a copy that replaces the record through the document.
 * corrente_ is the node whose values the boxes hold, 0 for none, and VerificaModifiche relies on
 * it to ask about unsaved edits before another node is shown.
 */
#include "project/ui/EditorNodi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStringListModel>
#include <QVBoxLayout>

#include "common/ui/TestoUi.h"
#include "platform/MessageSink.h"
#include "project/ui/SupportoEditori.h"
#include "project/ui/frmOpzioniPrg.h"

namespace parvela::progetto::ui {
namespace {

using comune::ui::TestoUi;


}  // namespace

EditorNodi::EditorNodi(DocumentoProgetto& documento, QWidget* parent) : QWidget(parent), documento_(documento) {
    setObjectName("EditorNodi");
    Costruisci();
}

EditorNodi::~EditorNodi() = default;

// Gives null for an unregistered name. Callers use the result without a test, so a name they pass
// must have been registered while building.
QWidget* EditorNodi::W(const QString& nome) const {
    auto i = w_.find(nome);
    return i == w_.end() ? nullptr : i->second;
}

void EditorNodi::Costruisci() {
    // Registers the widget in w_ and returns it with its own type, so that it can be created
    // inside a layout call and later found with W().
    auto crea = [this](auto* w, const QString& nome) {
        w->setObjectName(nome);
        w_[nome] = w;
        return w;
    };
    enum class Tipo { Numero, Parametro, Data };
    auto numero = [this, crea](const QString& nome, QWidget* g, Tipo t) {
        // A parameter emptied reads "0" at once; the other boxes get theirs on leaving.
        CasellaNumero* c =
            t == Tipo::Data ? new CasellaNumero([this] { return int64_t(ultimoIndiceData_); }, 0, CasellaNumero::Uscita::Data, false, g)
            : t == Tipo::Parametro ? new CasellaNumero([] { return int64_t(255); }, 3, CasellaNumero::Uscita::Nessuna, true, g)
                                   : new CasellaNumero([] { return int64_t(255); }, 3, CasellaNumero::Uscita::Numero, false, g);
        c->setMaximumWidth(70);
        return crea(c, nome);
    };
    auto* radice = new QHBoxLayout(this);
    // w_ is handed over so that the title and buttons of the list are found by W() like the fields
    // of the panel. The handlers receive node numbers, which start at 1.
    lista_ = std::make_unique<ListaEditore>(
        this, radice, "lblTitoloNodi", "listNodi", std::array<QString, 4>{"cmdAddNodo", "cmdDelNodo", "cmdRinominaNodo", "cmdSaveNodo"},
        std::array<std::function<void()>, 3>{[this] { Aggiungi(); }, [this] { Elimina(); }, [this] { Rinomina(); }},
        [this](int id) { Salva(id); }, [this](int id) { Visualizza(id); }, w_);

    auto* pannello = crea(new QFrame(this), "ShapeSetNodo");
    pannello->setFrameShape(QFrame::Box);
    radice->addWidget(pannello, 1);
    auto* g = new QGridLayout(pannello);
    g->addWidget(crea(new QCheckBox(pannello), "chkAbiNodo"), 0, 0, 1, 2);
    g->addWidget(crea(new QLabel(pannello), "lblTipo"), 1, 0);
    g->addWidget(crea(new QComboBox(pannello), "cmbTipoNodo"), 1, 1, 1, 2);
    g->addWidget(crea(new QLabel(pannello), "lblNodo"), 2, 0);
    g->addWidget(numero("txtNodo", pannello, Tipo::Numero), 2, 1);
    g->addWidget(crea(new QLabel("(0..255)", pannello), "lblRange_0"), 2, 2);
    for (int i = 0; i < 4; ++i) {
        g->addWidget(crea(new QLabel(pannello), NomeIndice("lblParam", i)), 3 + i, 0);
        g->addWidget(numero(NomeIndice("txtParam", i), pannello, Tipo::Parametro), 3 + i, 1);
        g->addWidget(crea(new QLabel("(0..255)", pannello), NomeIndice("lblRange", i + 1)), 3 + i, 2);
    }
    for (int i = 0; i < 4; ++i) {
        const int r = 7 + i;
        auto* pdo = crea(new QCheckBox("Id PDO" + QString::number(i + 1), pannello), NomeIndice("chkIdPDO", i));
        // Ticking or clearing the box enables or disables the byte count and DATA word of the same
        // PDO.
        connect(pdo, &QCheckBox::toggled, this, [this, i] { AbilitaCampiPDO(i); });
        g->addWidget(pdo, r, 0);
        g->addWidget(crea(new QLabel("N^Byte PDO" + QString::number(i + 1), pannello), NomeIndice("lblPDONum", i)), r, 1);
        g->addWidget(numero(NomeIndice("txtNumPDO", i), pannello, Tipo::Numero), r, 2);
        g->addWidget(crea(new QLabel("DataPDO" + QString::number(i + 1), pannello), NomeIndice("lblDataPDO", i)), r, 3);
        // Labels 0 to 3 are the captions; 4 to 7 stand before the address boxes and get the DATA
        // prefix from Imposta.
        g->addWidget(crea(new QLabel(pannello), NomeIndice("lblDataPDO", i + 4)), r, 4);
        g->addWidget(numero(NomeIndice("txtAddrPDO", i), pannello, Tipo::Data), r, 5);
    }
    g->addWidget(crea(new QLabel("(0..255)", pannello), "lblRange_4"), 11, 2);
    g->setRowStretch(12, 1);
    auto* tipi = qobject_cast<QComboBox*>(W("cmbTipoNodo"));
    // The five entries are created empty so that Ricaptiona can rename them in place, keeping the
    // selection. The position in this list is the type number that Leggi and Scrivi exchange.
    for (int i = 0; i < 5; ++i) tipi->addItem(QString());
}

void EditorNodi::Ricaptiona() {
    // Setting the "text" property serves labels, buttons and check boxes alike, without a cast for
    // each.
    auto testo = [this](const QString& nome, const QString& t) { W(nome)->setProperty("text", t); };
    const QString nodo = TestoUi(416);
    testo("lblTitoloNodi", TestoUi(823));
    testo("cmdAddNodo", TestoUi(531) + " " + nodo);
    testo("cmdDelNodo", TestoUi(491) + " " + nodo);
    testo("cmdRinominaNodo", TestoUi(554) + " " + nodo);
    testo("cmdSaveNodo", TestoUi(378) + " " + nodo);
    testo("lblNodo", TestoUi(804));
    testo("chkAbiNodo", TestoUi(822));
    testo("lblTipo", TestoUi(824));
    for (int i = 0; i < 4; ++i) testo(NomeIndice("lblParam", i), TestoUi(821) + " 0" + QString::number(i));
    auto* tipi = qobject_cast<QComboBox*>(W("cmbTipoNodo"));
    const QString nomi[5] = {TestoUi(878), "Inverter", TestoUi(893), "Encoder", "Valve"};
    for (int i = 0; i < 5; ++i) tipi->setItemText(i, nomi[i]);
}

// The three settings are stored first because loading the first node already uses them. Edits of
// the node shown before are dropped without a question, so a caller that wants them kept must run
// VerificaModifiche first.
void EditorNodi::Imposta(bool canOpen, const std::string& prefissoData, int ultimoIndiceData) {
    canOpen_ = canOpen;
    prefisso_ = prefissoData;
    ultimoIndiceData_ = ultimoIndiceData;
    for (int i = 4; i < 8; ++i) W(NomeIndice("lblDataPDO", i))->setProperty("text", DaByte(prefisso_));
    Ricaptiona();
    Carica(true);
}

void EditorNodi::Carica(bool riempi) {
    // With no current node, the check at the start of Visualizza returns at once and does not
    // compare old boxes with a new project.
    if (riempi) corrente_ = 0;
    const auto& nodi = documento_.Modello().Plc.Nodi;
    QStringList righe;
    // Entry 0 is not a node. Four entries give three rows, and node 3 stands in row 2, since rows
    // count from 0.
    for (size_t i = 1; i < nodi.size(); ++i) righe << DaByte(RigaNodo(int(i), nodi[i].Nome));
    lista_->Imposta(righe);
    if (righe.isEmpty()) {
        VisualizzaCampi(false);
        return;
    }
    // Without riempi just the rows are rebuilt; the caller chooses the row to select and the node
    // to show.
    if (riempi) {
        lista_->Seleziona(0);
        Visualizza(1);
    }
}

// Takes the boxes as they stand, texts included; the comparison and the merge with the record are
// left to NodoModificato and SalvaNodo.
CampiNodo EditorNodi::Leggi() const {
    CampiNodo f;
    auto testo = [this](const QString& nome) { return AByte(W(nome)->property("text").toString()); };
    f.tipo = qobject_cast<QComboBox*>(W("cmbTipoNodo"))->currentIndex();
    f.abi = qobject_cast<QCheckBox*>(W("chkAbiNodo"))->isChecked();
    f.addr = testo("txtNodo");
    for (int k = 0; k < 4; ++k) {
        f.param[size_t(k)] = testo(NomeIndice("txtParam", k));
        f.pdo[size_t(k)] = qobject_cast<QCheckBox*>(W(NomeIndice("chkIdPDO", k)))->isChecked();
        f.numByte[size_t(k)] = testo(NomeIndice("txtNumPDO", k));
        f.addrPdo[size_t(k)] = testo(NomeIndice("txtAddrPDO", k));
    }
    return f;
}

void EditorNodi::Scrivi(const CampiNodo& f) {
    qobject_cast<QComboBox*>(W("cmbTipoNodo"))->setCurrentIndex(f.tipo);
    qobject_cast<QCheckBox*>(W("chkAbiNodo"))->setChecked(f.abi);
    MostraTesto(W("txtNodo"), DaByte(f.addr));
    for (int k = 0; k < 4; ++k) {
        MostraTesto(W(NomeIndice("txtParam", k)), DaByte(f.param[size_t(k)]));
        qobject_cast<QCheckBox*>(W(NomeIndice("chkIdPDO", k)))->setChecked(f.pdo[size_t(k)]);
        MostraTesto(W(NomeIndice("txtNumPDO", k)), DaByte(f.numByte[size_t(k)]));
        MostraTesto(W(NomeIndice("txtAddrPDO", k)), DaByte(f.addrPdo[size_t(k)]));
        // The toggled signal comes only when a tick changes, so the call is made here for a box
        // that already had the right state.
        AbilitaCampiPDO(k);
    }
}

void EditorNodi::AbilitaCampiPDO(int k) {
    const bool si = qobject_cast<QCheckBox*>(W(NomeIndice("chkIdPDO", k)))->isChecked();
    W(NomeIndice("txtNumPDO", k))->setEnabled(si);
    W(NomeIndice("txtAddrPDO", k))->setEnabled(si);
}

void EditorNodi::VisualizzaCampi(bool visibile) {
    // The list and its other buttons stay; the fields and the store button follow.
    W("ShapeSetNodo")->setVisible(visibile);
    W("cmdSaveNodo")->setVisible(visibile);
}

void EditorNodi::Visualizza(int id) {
    if (id < 1) return;
    // The check runs while corrente_ and the boxes still belong to the previous node; after Scrivi
    // its edits would be gone.
    VerificaModifiche();
    const auto& nodi = documento_.Modello().Plc.Nodi;
    // A number past the end leaves the boxes alone. Salva and VerificaModifiche both ignore such a
    // current node.
    if (id >= int(nodi.size())) {
        corrente_ = id;
        return;
    }
    // The defaults of showing (a PDO use neither "0" nor "1", an empty count or DATA word) go to a copy:
    // the record takes them when it is stored, so an opening that touched nothing leaves the file as
    // it was.
    NodoCan n = nodi[size_t(id)];
    Scrivi(MostraNodo(n));
    VisualizzaCampi(true);
    corrente_ = id;
}

void EditorNodi::Salva(int id) {
    const auto& nodi = documento_.Modello().Plc.Nodi;
    if (id < 1 || id >= int(nodi.size())) return;
    NodoCan n = nodi[size_t(id)];
    // Called for its effect on the copy: the defaults of showing enter the record here, before the
    // boxes are merged into it.
    MostraNodo(n);
    SalvaNodo(n, Leggi(), prefisso_);
    // A store or a new name that changed the node marks the project modified, or closing the
    // program would drop it without asking to save.
    documento_.Esegui([&](ModelloProgetto& p) { p.Plc.Nodi[size_t(id)] = n; });
}

void EditorNodi::VerificaModifiche() {
    // Without CANopen no question is asked, and unsaved edits are lost when another node is shown.
    if (!canOpen_) return;
    const auto& nodi = documento_.Modello().Plc.Nodi;
    const int id = corrente_;
    if (id < 1 || id >= int(nodi.size()) || !NodoModificato(nodi[size_t(id)], Leggi(), prefisso_)) return;
    if (MessaggioEditore(815, 0, 0, platform::Stile::YesNo | platform::Stile::Question, "NODE_" + TreCifre(id) + " : ") ==
        platform::Risposta::Yes)
        Salva(id);
}

void EditorNodi::Aggiungi() {
    // Entry 0 is counted too, so n is also the number of the new node. With four entries there are
    // three nodes, and the new one is node 4 in row 3.
    const int n = int(documento_.Modello().Plc.Nodi.size());
    if (n - 1 >= kMaxNodiCan) {
        MessaggioEditore(808, 531, 416, platform::Stile::Exclamation);
        return;
    }
    const std::optional<std::string> nome = ChiediTestoEditore(this, 819, 818, 0, NomeNodoPredefinito(n));
    if (!nome || nome->empty()) return;
    documento_.Esegui([&](ModelloProgetto& p) { AggiungiNodo(p.Plc.Nodi, *nome); });
    // corrente_ is kept, so Visualizza still asks about unsaved edits of the node shown until now.
    Carica(false);
    lista_->Seleziona(n - 1);
    Visualizza(n);
}

void EditorNodi::Elimina() {
    // The list answers with the node number, 0 when no row is selected, whereas Seleziona takes a
    // row counted from 0.
    const int id = lista_->Selezionata();
    if (id == 0) {
        MessaggioEditore(868, 0, 0, platform::Stile::Exclamation);
        return;
    }
    if (MessaggioEditore(809, 491, 416, platform::Stile::YesNo | platform::Stile::Question, {},
                         " [NODE_" + TreCifre(id) + "]") != platform::Risposta::Yes)
        return;
    documento_.Esegui([&](ModelloProgetto& p) { EliminaNodo(p.Plc.Nodi, id); });
    // Unsaved edits of the node shown go with it: no question.
    corrente_ = 0;
    // No row is left selected and the fields stay hidden until the user picks a node.
    lista_->Seleziona(-1);
    VisualizzaCampi(false);
    Carica(false);
}

void EditorNodi::Rinomina() {
    const int id = lista_->Selezionata();
    if (id == 0) {
        MessaggioEditore(868, 0, 0, platform::Stile::Exclamation);
        return;
    }
    const std::optional<std::string> nome =
        ChiediTestoEditore(this, 819, 554, 416, documento_.Modello().Plc.Nodi[size_t(id)].Nome);
    if (!nome || nome->empty()) return;
    // Just the name is written. Unsaved fields of the node stay in the boxes, and Visualizza below
    // has them checked.
    documento_.Esegui([&](ModelloProgetto& p) { p.Plc.Nodi[size_t(id)].Nome = *nome; });
    Carica(false);
    lista_->Seleziona(id - 1);
    Visualizza(id);
}

}  // namespace parvela::progetto::ui
