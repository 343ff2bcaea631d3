#pragma once
// The editor of a list of external variables or CAN configuration variables: the list, the fields of
// one entry, and the buttons that add, delete, rename and store an entry. The options dialog shows it
// on its external-variable page; the external-variable window holds one for either list. A view over
// the project's list: every change goes through the document at once.
#include <QWidget>
#include <functional>
#include <map>
#include <memory>

#include "project/DocumentoProgetto.h"
#include "project/VariabiliEsterne.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QRadioButton;
class QStringListModel;
class QFrame;

namespace parvela::progetto::ui {

struct ListaEditore;

struct AmbienteVarEsterne {
    ListaEsterna lista = ListaEsterna::Esterne;
    bool finestra = false;  // the external-variable window's variant
    bool canOpen = false, interpretato = false;
    bool arm = false;          // the port blocks keep their times in one byte each
    int numeroPorte = 1;
    std::string serial;        // the model's port list
    std::string lineaModello;  // "Model=" and the model name
    std::string prefissoData = "DATA.";
    int ultimoIndiceData = 0;
    // The protocol chosen now for each port of the project, as the options dialog shows it.
    std::function<std::vector<std::string>()> protocolli;
};

class EditorVarEsterne : public QWidget {
    Q_OBJECT
public:
    EditorVarEsterne(DocumentoProgetto& documento, QWidget* parent = nullptr);
    ~EditorVarEsterne() override;

    // Refills the choices and shows the first entry (the window's or the page's activation).
    void Imposta(const AmbienteVarEsterne& a);
    // The change check of the entry shown: asks before its edits are dropped.
    void VerificaModifiche();
    int Corrente() const { return corrente_; }

private:
    void Costruisci();
    void Carica(bool riempi);
    void Visualizza(int id);
    void VisualizzaCampi(bool visibile);
    void Salva(int id);
    void Aggiungi();
    void Elimina();
    void Rinomina();
    CampiVariabile Leggi() const;
    int Valore015(const QString& nome) const;  // the item a 0 to 15 list holds
    void Scrivi(const CampiVariabile& f);
    ContestoVariabili Contesto() const;
    std::vector<VariabileEsterna>& ListaDi(ModelloProgetto& p) const;
    const std::vector<VariabileEsterna>& Lista() const;
    void Ricaptiona();

    DocumentoProgetto& documento_;
    AmbienteVarEsterne a_;
    CampiVariabile campi_;
    int corrente_ = 0;
    std::map<QString, QWidget*> w_;
    std::unique_ptr<ListaEditore> lista_;
    QFrame* pannello_ = nullptr;

    QWidget* W(const QString& nome) const;
    QComboBox* C(const QString& nome) const;
    QLineEdit* L(const QString& nome) const;
};

}  // namespace parvela::progetto::ui
