#pragma once
// The texts of the string or bit-string variable open in the variable editor, in every language:
// one row per value or bit, one column (two for a bit string) per language. Every way of closing
// the window stores the texts into the project.
#include <QDialog>
#include <map>
#include <memory>
#include <string>

#include "project/DocumentoProgetto.h"
#include "text/TestiStringa.h"

class QAction;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableView;
class QToolBar;

namespace parvela::text::ui {

class AnteprimaStringa;
class DelegatoTesti;
class ModelloTesti;

class frmEditStringhe : public QDialog {
    Q_OBJECT
public:
    // Reads the variable from the editor (and corrects its maximum as the grid needs it).
    // With `rinvio` (a variable being created) the texts are held there instead of stored, and taken
    // from there again when it holds this variable's.
    frmEditStringhe(EditorVariabile& editor, progetto::DocumentoProgetto& documento, QWidget* parent = nullptr,
                    TestiRinviati* rinvio = nullptr);
    ~frmEditStringhe() override;

    // The toolbar commands by button key: Esci, Prima, Precedente, Successiva, Ultima, Taglia, Copia, Incolla.
    void Comando(const std::string& chiave);
    void SalvaValoriArrayStringa();
    // Opens the in-place editor on the current cell, as a key with `codice` would (0: none).
    void AzioneCellaGriglia(int codice);
    GrigliaStringhe& Griglia() { return *griglia_; }
    QTableView* Vista() const { return vista_; }
    int IndiceVoce() const { return indiceVoce_; }
    const AnteprimaStringa* Anteprima() const { return anteprima_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void changeEvent(QEvent* e) override;
    void done(int r) override;

private:
    void Costruisci();
    void ChangeLangEditStr();
    void RigaCambiata();
    void Aggiorna_Anteprima();
    void VaiARiga(int riga, bool inCima);
    void Blocco(int& r1, int& c1, int& r2, int& c2) const;
    bool Cirillico() const;

    EditorVariabile& editor_;
    progetto::DocumentoProgetto& documento_;
    IdentitaStringa id_;
    std::unique_ptr<GrigliaStringhe> griglia_;
    int indiceVoce_ = -1;
    int setCaratteri_ = 0;
    int rigaEvidenziata_ = -1;
    bool salvando_ = false;
    TestiRinviati* rinvio_ = nullptr;

    QToolBar* toolbar_ = nullptr;
    std::map<std::string, QAction*> pulsanti_;
    QPushButton* cmdSpeciali_ = nullptr;
    QLabel *lblVariabile_ = nullptr, *lblAnteprima_ = nullptr;
    QWidget* shapeCir_ = nullptr;
    QRadioButton* optTastiera_[2]{};
    AnteprimaStringa* anteprima_ = nullptr;
    QTableView* vista_ = nullptr;
    ModelloTesti* modello_ = nullptr;
    DelegatoTesti* delegato_ = nullptr;
};

// Shows the window modally for the variable the editor holds; the texts are stored when it closes.
void ApriEditStringhe(QWidget* parent, EditorVariabile& editor, progetto::DocumentoProgetto& documento,
                      TestiRinviati* rinvio = nullptr);

}  // namespace parvela::text::ui
