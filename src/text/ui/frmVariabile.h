#pragma once
// The variable editor: a view over EditorVariabile. Every control carries the name the tests and the
// other windows look it up by; the rules live in the model.
#include <QDialog>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "text/EditorVariabile.h"
#include "text/TestiStringa.h"

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QToolBar;
class QVBoxLayout;
class QAction;

namespace parvela::progetto::ui {
class DocumentoQt;
}

namespace parvela::text::ui {

class frmVariabile : public QDialog {
    Q_OBJECT
public:
    frmVariabile(const TerminaleVariabili& terminale, progetto::DocumentoProgetto& documento, BersaglioEditor bersaglio,
                 QWidget* parent = nullptr);
    // The window keeps the terminal by reference: a temporary would be gone before its first key.
    frmVariabile(TerminaleVariabili&&, progetto::DocumentoProgetto&, BersaglioEditor, QWidget* = nullptr) = delete;
    ~frmVariabile() override;

    EditorVariabile& Modello() { return *modello_; }
    // Toolbar commands: 0 close without storing, 1 store and close.
    void EseguiComando(int comando);
    // The string-list and image-list editors, when the program has them (F7, F8).
    std::function<void()> apriStringhe, apriImmagini;
    // The list dialog: the chosen entry, or nothing when cancelled or confirmed without a choice.
    std::function<std::optional<std::string>(const std::vector<std::string>& voci, const std::string& attuale)> sceltaElenco;
    // The terminal colour picker: the chosen colour, or nothing when cancelled.
    std::function<std::optional<int32_t>(int32_t colore)> sceltaColore;
    // F9: the external-variable list; the browse button beside the address: the operand list.
    void ComandoEsterna();
    void SfogliaOperandi();
    void SfogliaDatoREM(bool massimo);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void changeEvent(QEvent* e) override;
    void reject() override;

private:
    bool TastiSceltaRapida(int tasto, Qt::KeyboardModifiers mod);
    void Costruisci();
    QLabel* Etichetta(const char* nome, const QString& testo);
    // A list and a box that take the window's shortcut keys.
    QComboBox* Combo(const char* nome, bool modificabile = false);
    QLineEdit* Casella(const QString& nome);
    // A field's caption and control side by side in column pair `col`, filed under `c`.
    void Metti(QGridLayout* griglia, int riga, int col, QLabel* l, QWidget* w, Campo c);
    void CostruisciBarra(QVBoxLayout* principale);
    void CostruisciOperando(QGridLayout* griglia);
    void CostruisciLimiti(QGridLayout* griglia);
    void CostruisciFormula(QHBoxLayout* sotto);
    void CostruisciAttributi(QHBoxLayout* sotto);
    void CostruisciLampeggio(QBoxLayout* principale);
    void CollegaScelte();
    void Mostra();          // the model into the controls
    void Leggi();           // the controls' texts into the model
    // `simmetrico`: the bound holds below zero too (-massimo); else only the upper bound is kept.
    void Filtra(QLineEdit* box, bool segno, bool simmetrico, long long massimo);
    QWidget* Controllo(Campo c) const;
    void CostruisciColori(QBoxLayout* principale);
    void MostraColori();
    void MostraEsterna();  // the label naming the linked external variable
    void SegnalaSimbolo();  // the symbol box's hint, and its colour when no operand bears the symbol
    void DidascaliaDivY();  // by the type shown when the dialog is activated, not by later choices

    const TerminaleVariabili& terminale_;
    progetto::DocumentoProgetto& documento_;
    std::unique_ptr<EditorVariabile> modello_;
    // The string editor's texts of a variable being created, stored with it on Save.
    TestiRinviati rinviati_;
    bool aggiornando_ = false;

    QToolBar* toolbar_ = nullptr;
    std::vector<QAction*> pulsanti_;  // by position 1..7 (index 0 unused, separators null)
    QComboBox *cmbTipo_{}, *cmbCom_{}, *cmbIndPlc_{}, *cmbVarInt_{}, *cmbDimVar_{}, *cmbAddress_{}, *cmbNCifre_{},
        *cmbNPunti_{}, *cmbVarDim_{}, *cmbNBit_{}, *cmbNumRef_{}, *cmbNumCurve_{}, *cmbDivX_{}, *cmbDivY_{},
        *cmbMinimoREM_{}, *cmbMassimoREM_{};
    QLineEdit *txtSimbolico_{}, *txtIndVariabile_{}, *txtMinimo_{}, *txtMassimo_{}, *txtRef0_{}, *txtRef1_{},
        *txtAddrStrumento_{};
    QLineEdit* txtENG_[3]{};
    QLineEdit* txtIndex_[2]{};
    QLineEdit* txtScala_[4]{};
    QSpinBox *txtRow_{}, *txtCol_{};
    bool rangeRigaColonna_ = false;  // set once per opening
    QRadioButton* optByte_[2]{};
    QLabel *lblMinimo_{}, *lblMassimo_{}, *lblNCifre_{}, *lblTime_{}, *picHelp_{}, *lblDivY_{};
    std::map<Attributo, QCheckBox*> chk_;
    QCheckBox *chkBlink_{}, *chkDinamicColor_{};
    QLabel* lblVarExt_{};
    QPushButton *cmdSfoglia_{}, *cmdSfogliaREM_[2]{};
    QLabel* lblColore_[4]{};
    QPushButton* cmdColore_[4]{};
    QLabel* picColor_[4]{};
    QComboBox* cmbFont_{};
    std::map<Campo, std::vector<QWidget*>> campi_;
};

// The Images button and F8: the picture list of the variable as the fields give it, modal over the
// editor; an apply of an OBJ list sets the maximum.
void CollegaListaImmagini(frmVariabile& f, progetto::ui::DocumentoQt& documento, const TerminaleVariabili& t, int oggetto);

}  // namespace parvela::text::ui
