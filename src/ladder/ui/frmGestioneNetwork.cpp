/*
 * Shows the networks of a program as a tree and runs the commands that insert, delete, rename,
 * sort, move or open them. Toolbar actions and double clicks go through Comando, which calls the
 * model and then either closes the window or rebuilds the tree. Selecting a node or editing its
 * label goes to the model directly, with the node's key, stored in each item, telling it which one
 * is meant. The flag aggiornando_ keeps a rebuild from being taken for user input.
 */
#include "ladder/ui/frmGestioneNetwork.h"

#include <QAction>
#include <QHeaderView>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/ui/TestoUi.h"
#include "ladder/ui/SupportoDialoghi.h"
#include "ladder/ui/frmInsertNet.h"

namespace parvela::ladder::ui {

using comune::ui::TestoUi;

frmGestioneNetwork::frmGestioneNetwork(CProgetto& programma, EditorNetwork& editor, const std::string& nomeProgetto,
                                       QWidget* padre)
    : QDialog(padre), m_(programma, editor, nomeProgetto) {
    setObjectName("frmGestioneNetwork");
    setWindowTitle(TestoUi(553));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // The model opens the network settings through this callback, so it needs no knowledge of the
    // window. The result is true when the user confirmed.
    m_.modificaNetwork = [this](CNetwork& n) { return ApriImpostazioniNetwork(this, n); };

    // Button keys are the Italian captions, so the dispatch holds in every language.
    auto* barra = new QToolBar(this);
    barra->setObjectName("ToolbarNet");
    barra->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Each entry gives the dispatch key, the caption's text number and whether a separator follows
    // the button.
    const struct {
        const char* chiave;
        int testo;
        bool separa;
    } bottoni[] = {{"Chiudi", 401, true},         {"Inserisci", 369, false},     {"Aggiungi", 531, false},
                   {"Elimina", 555, true},        {"Visualizza", 556, false},    {"Rinomina", 554, false},
                   {"Ordina Numeri", 212, true},  {"Sposta Net Su", 782, false}, {"Sposta Net Giu", 783, false}};
    for (const auto& b : bottoni) {
        QAction* a = barra->addAction(TestoUi(b.testo));
        a->setObjectName(b.chiave);
        // Captured by value: b refers to a table local to the constructor, while the action fires
        // long after that has returned.
        const QString chiave = b.chiave;
        connect(a, &QAction::triggered, this, [this, chiave] { Comando(chiave); });
        if (b.separa) barra->addSeparator();
    }
    albero_ = new QTreeWidget(this);
    albero_->setObjectName("TreeNetwork");
    albero_->setHeaderHidden(true);
    // Labels are edited with the platform's edit key or by clicking a selected item. Double click
    // is left out because it opens the network.
    albero_->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    auto* l = new QVBoxLayout(this);
    l->setMenuBar(barra);
    l->addWidget(albero_);
    resize(870, 390);

    connect(albero_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* i) {
        // With no current item the model gets an empty key. Changes made during a rebuild are
        // ignored, or clearing the tree would overwrite the selection to be restored.
        if (!aggiornando_) m_.Click(i ? AByte(i->data(0, Qt::UserRole).toString()) : std::string());
    });
    connect(albero_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* i) {
        // Sets the selection first, since the command that follows takes no node of its own.
        m_.Click(AByte(i->data(0, Qt::UserRole).toString()));
        Comando("Visualizza");
    });
    connect(albero_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* i) {
        // The rebuild's own setText and setData calls can raise this signal too, and must not
        // retitle a network.
        if (aggiornando_) return;
        m_.RititolaDaEtichetta(AByte(i->data(0, Qt::UserRole).toString()), AByte(i->text(0)));
        // The edit's own editor is still open on that item: the tree is rebuilt once it has closed.
        QMetaObject::invokeMethod(this, [this] { AggiornaAlbero(); }, Qt::QueuedConnection);
    });
    AggiornaAlbero();
}

// Chiudi ends the dialog, and Visualizza does so only if the model reports success; on failure the
// window stays as it is. The other keys change the model and fall through to the rebuild, and an
// unknown key merely rebuilds.
void frmGestioneNetwork::Comando(const QString& chiave) {
    if (chiave == "Chiudi") {
        accept();
        return;
    }
    if (chiave == "Visualizza") {
        if (m_.Visualizza()) accept();
        return;
    }
    if (chiave == "Inserisci") m_.Inserisci();
    else if (chiave == "Aggiungi") m_.Aggiungi();
    else if (chiave == "Elimina") m_.Elimina();
    else if (chiave == "Rinomina") m_.Rinomina();
    else if (chiave == "Ordina Numeri") m_.OrdinaNumeri();
    else if (chiave == "Sposta Net Su") m_.Sposta(-1);
    else if (chiave == "Sposta Net Giu") m_.Sposta(+1);
    AggiornaAlbero();
}

// Rebuilds all the items from the model, so item pointers held from before are invalid afterwards.
void frmGestioneNetwork::AggiornaAlbero() {
    aggiornando_ = true;
    albero_->clear();
    QTreeWidgetItem* radice = nullptr;
    QTreeWidgetItem* ultimo = nullptr;
    QTreeWidgetItem* scelto = nullptr;
    for (const GestioneNetwork::Nodo& n : m_.Nodi()) {
        // The first node becomes the root and each later one its child: nodes A, B, C give A at
        // the top with B and C below. The model must therefore list the root first.
        auto* voce = radice ? new QTreeWidgetItem(radice) : new QTreeWidgetItem(albero_);
        voce->setText(0, DaByte(n.testo));
        voce->setData(0, Qt::UserRole, DaByte(n.chiave));
        // Only the children become editable; the root keeps the default flags, which do not allow
        // editing.
        if (radice) voce->setFlags(voce->flags() | Qt::ItemIsEditable);
        else radice = voce;
        if (n.chiave == m_.selezione) scelto = voce;
        ultimo = voce;
    }
    albero_->expandAll();
    // Brings the last node into view before the selection is restored, so that the selected row
    // has the last word on scrolling.
    if (ultimo) albero_->scrollToItem(ultimo);
    // Still under the flag, so the model is not told of a click. If no node has the selected key,
    // no item is made current.
    if (scelto) albero_->setCurrentItem(scelto);
    aggiornando_ = false;
}

}  // namespace parvela::ladder::ui
