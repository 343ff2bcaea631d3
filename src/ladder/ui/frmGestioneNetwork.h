/*
 * Declares the window that lists a program's networks and passes commands on them to its model.
 */
#pragma once
#include <QDialog>

#include "ladder/GestioneNetwork.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace parvela::ladder::ui {

// The network manager window over its logic.
class frmGestioneNetwork : public QDialog {
    Q_OBJECT
public:
    frmGestioneNetwork(CProgetto& programma, EditorNetwork& editor, const std::string& nomeProgetto,
                       QWidget* padre = nullptr);
    GestioneNetwork& Modello() { return m_; }
    // Takes the untranslated key of a command, not its visible caption.
    void Comando(const QString& chiave);

private:
    void AggiornaAlbero();
    GestioneNetwork m_;
    QTreeWidget* albero_;
    // True while the tree is being rebuilt; the item signals are then ignored.
    bool aggiornando_ = false;
};

}  // namespace parvela::ladder::ui
