#pragma once
// The editor of the project's CAN fieldbus nodes on the options dialog's CAN page: the list, the
// fields of one node, and the buttons that add, delete, rename and store a node. A view over the
// project's node list: every change goes through the document at once.
#include <QWidget>
#include <map>
#include <memory>

#include "project/DocumentoProgetto.h"
#include "project/VariabiliEsterne.h"


namespace parvela::progetto::ui {

struct ListaEditore;

class EditorNodi : public QWidget {
    Q_OBJECT
public:
    EditorNodi(DocumentoProgetto& documento, QWidget* parent = nullptr);
    ~EditorNodi() override;

    // Fills the list and shows the first node. `canOpen` decides the change check.
    void Imposta(bool canOpen, const std::string& prefissoData, int ultimoIndiceData);
    void Ricaptiona();
    // The change check of the node shown.
    void VerificaModifiche();
    int Corrente() const { return corrente_; }

private:
    void Costruisci();
    void Carica(bool riempi);
    void Visualizza(int id);
    void VisualizzaCampi(bool visibile);
    void AbilitaCampiPDO(int k);
    void Salva(int id);
    void Aggiungi();
    void Elimina();
    void Rinomina();
    CampiNodo Leggi() const;
    void Scrivi(const CampiNodo& f);

    DocumentoProgetto& documento_;
    bool canOpen_ = false;
    std::string prefisso_ = "DATA.";
    int ultimoIndiceData_ = 0;
    int corrente_ = 0;
    std::map<QString, QWidget*> w_;
    std::unique_ptr<ListaEditore> lista_;
    QWidget* W(const QString& nome) const;
};

}  // namespace parvela::progetto::ui
