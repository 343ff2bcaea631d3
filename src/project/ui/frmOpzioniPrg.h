#pragma once
// The project options dialog: a view over the options' state (project/OpzioniProgetto.h). Its OK
// stores the state through the document; its close box is the cancel. It is made once and hidden
// when closed, so a later opening refills the same window.
#include <QDialog>
#include <QLineEdit>
#include <functional>
#include <map>

#include "project/OpzioniProgetto.h"
#include "project/VariabiliEsterne.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QTabWidget;
class QPushButton;
class QGroupBox;
class QVBoxLayout;

namespace parvela::progetto::ui {

class EditorNodi;
class EditorVarEsterne;
struct AmbienteVarEsterne;

// A numeric box of the option windows: digits only from the keyboard, the bound kept on every change,
// a default when left empty.
class CasellaNumero : public QLineEdit {
    Q_OBJECT
public:
    enum class Uscita { Nessuna, Numero, Data };
    CasellaNumero(std::function<int64_t()> limite, int lunghezza, Uscita uscita, bool vuotoZero, QWidget* parent);
    // The window shows a stored text: whole and unbounded, also where it is longer or larger than the
    // box lets the user type, so that an OK that touched nothing stores it as it was.
    void Mostra(const QString& testo);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void Limita();
    std::function<int64_t()> limite_;
    Uscita uscita_;
    bool vuotoZero_;
    int lunghezza_;
    bool mostra_ = false;  // a stored text is being shown
};

// A stored text into a box: a number box shows it whole (CasellaNumero::Mostra), any other takes it as its text.
void MostraTesto(QWidget* casella, const QString& testo);

class frmOpzioniPrg : public QDialog {
    Q_OBJECT
public:
    frmOpzioniPrg(DocumentoProgetto& documento, QWidget* parent = nullptr);

    // Fills the dialog from the project and the terminal model.
    void ImpostaDatiOpzioniPrg(const CapacitaOpzioni& c, LettoreConfigurazione cfg, const std::string& testoCfg);
    // The settings a new project starts with, shown for the user to confirm.
    void PresetNuovoProgetto();
    bool OpzioniConfermate() const { return confermate_; }
    void AzzeraConferma() { confermate_ = false; }
    // The closing that really destroys it (program exit, editor windows re-created).
    bool chiusuraConsentita = false;
    // Runs after OK has stored the options: the main window's follow-up, told the ports' protocols
    // as they were before.
    std::function<void(const DimensioniEspansione&, const std::vector<std::string>& protocolliPrima,
                       const std::string& mainComPrima)>
        dopoOk;

    const StatoOpzioni& Stato() const { return stato_; }
    const LayoutOpzioni& Layout() const { return layout_; }

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    void Costruisci();
    void CostruisciGenerale(QWidget* g);
    void CostruisciPorte(QVBoxLayout* v, QWidget* g);
    void CostruisciInterruttori(QVBoxLayout* v, QWidget* g);
    void CostruisciValori(QVBoxLayout* v, QWidget* g);
    void CostruisciTimer(QWidget* g);
    void CollegaSceltaCan(const char* nome, std::vector<int16_t> StatoOpzioni::*lista, int delta);
    void CostruisciContatori(QWidget* g);
    void CostruisciFiltri(QWidget* g);
    // The dialog's fields, each named and listed in w_.
    CasellaNumero* CreaNumero(const QString& nome, QWidget* g, int64_t limite, int lunghezza,
                              CasellaNumero::Uscita u = CasellaNumero::Uscita::Numero, bool vuotoZero = false);
    CasellaNumero* CreaData(const QString& nome, QWidget* g);
    QLabel* CreaEtichetta(const QString& nome, const QString& testo, QWidget* g);
    QCheckBox* CreaCasella(const QString& nome, const QString& testo, QWidget* g);
    QPushButton* CreaOk(int i, QWidget* g);
    void Mostra();  // state -> controls
    void Leggi();   // controls -> state
    void MostraRiga(int n);
    void ApplicaLayout();
    // Enter is the OK of the page shown, never a button that opens another window.
    void OkDellaScheda();
    void Ok();
    // The caption that names a box in a refusal, as the dialog shows it in the interface language.
    QString NomeCasella(const QString& nome) const;
    // Closing without OK: the expansion lists the count resized are given back as they were.
    void RipristinaEspansioni();
    void CambioProtocollo(int n);
    void RiempiCombo(QComboBox* c, const ListaScelta& l);
    void RiempiValoriProtocollo(int n, const RigaPorta& r);
    // Captions in the user-interface language, set at each opening.
    void ChangeLangOpzioniPrg();
    // The external-variable window for a list, and the expansion-input dialog, modal over this one.
    void ApriVarExternal(ListaEsterna lista);
    void ApriConfigInputs();
    AmbienteVarEsterne Ambiente(ListaEsterna lista, bool finestra) const;
    // The protocol each port row shows now, one per port of the model.
    std::vector<std::string> Protocolli() const;
    template <class W>
    W* Crea(const QString& nome, QWidget* genitore);

    DocumentoProgetto& documento_;
    CapacitaOpzioni cap_;
    LettoreConfigurazione cfg_;
    StatoOpzioni stato_;
    LayoutOpzioni layout_;
    bool confermate_ = false;
    bool caricamento_ = false;
    // The expansion lists as the opening (or the expansion window's last OK) left them, and whether
    // the count has resized them since.
    IngressiDomotica espansioniPrima_;
    bool espansioniCambiate_ = false;
    std::map<QString, QWidget*> w_;
    QTabWidget* tab_ = nullptr;
    QString chiaveSchede_;  // the tabs the style sheet was last set for
    EditorVarEsterne* editorVar_ = nullptr;
    EditorNodi* editorNodi_ = nullptr;

    QWidget* W(const QString& nome) const;
    QComboBox* C(const QString& nome) const;
    QCheckBox* K(const QString& nome) const;
    QLineEdit* L(const QString& nome) const;
};

}  // namespace parvela::progetto::ui
