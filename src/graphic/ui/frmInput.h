#pragma once
// The text input dialog: one line of text for a graphic text or a language name, with the text
// size, terminal font, colours, Cyrillic keyboard and a preview in the terminal's glyphs.
#include <QDialog>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/Codifica.h"
#include "graphic/InputTesto.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace parvela::progetto {
class DocumentoProgetto;
}

namespace parvela::grafico::ui {

class ControlliColori;
class QuadroAnteprima;

class frmInput : public QDialog {
    Q_OBJECT
public:
    // `setCaratteri`: the project's character set (1 Cyrillic); `varDim`: the model's sizes.
    frmInput(DatiInput& dati, int setCaratteri, bool colori, std::vector<std::string> varDim, QWidget* parent = nullptr);
    ~frmInput() override;

    void Aggiorna_Anteprima();
    // A picked special character goes in at the caret position `cmdSpeciali` found, which moves past it.
    void InserisciCarattere(int codice);

    void accept() override;
    void reject() override;

private:
    void ViewColor();
    void LeggiValoriVarDim();
    void CambiaFont(int font);
    bool Cirillico() const;
    // The box holds the text's own bytes: a Cyrillic project's graphic texts in its terminal codes.
    comune::CodePage Pagina() const { return comune::PaginaDelSet(dati_.graficoTesto ? setCaratteri_ : 0); }
    void Chiudi();

    DatiInput& dati_;
    int setCaratteri_;
    bool colori_;
    std::vector<std::string> varDim_;
    int posizione_ = 0;  // where the next picked character goes
    // The colours and font at opening, which Annulla gives back.
    std::array<int32_t, 4> coloriIniziali_;
    int fontIniziale_;

    QLabel* lblTitle_;
    QLabel* lblPrompt_;
    QRadioButton* optTastiera_[2];
    QPushButton* cmdSpeciali_;
    QLineEdit* txtInput_;
    QLabel* lblAnteprima_;
    QuadroAnteprima* picCirillico_;
    QLabel* lblDimensione_;
    QComboBox* cmbDimensione_;
    std::unique_ptr<ControlliColori> controlli_;  // colours and font
};

// Shows the dialog modally over the character set and the terminal of `documento`'s project.
void MostraInput(QWidget* parent, const progetto::DocumentoProgetto& documento, DatiInput& dati);

}  // namespace parvela::grafico::ui
