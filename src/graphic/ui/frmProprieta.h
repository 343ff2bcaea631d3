#pragma once
// The property window: the objects of the graphic editor's current page or alarm, and the selected
// object's position, size, colours, draw mode and circle sectors. Edits go through the document. In an
// area narrower than its place allows, it moves left to stay whole within reach.
#include <QPointer>
#include <QWidget>
#include <array>

#include "graphic/Proprieta.h"
#include "graphic/SessioneGrafica.h"
#include "graphic/ui/OsservatoreArea.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace parvela::progetto::ui {
class DocumentoQt;
}

namespace parvela::grafico::ui {

class SelettoreSpicchi;
class StrisciaTitolo;

class frmProprieta : public QWidget {
    Q_OBJECT
public:
    // `sessione`, shared with the graphic editors, outlives this window.
    frmProprieta(progetto::ui::DocumentoQt& documento, SessioneGrafica& sessione, QWidget* parent = nullptr);
    ~frmProprieta() override;

    // The editor it serves: 0 the page editor, 1 the alarm editor, -1 none (its actions then change
    // nothing). It follows the active graphic editor by itself.
    void ImpostaEditore(int editore);
    int Editore() const { return editore_; }

    // Refills the list from the current page or alarm and selects the first entry.
    void AggiornaListaControlliProprieta();
    // Selects entry n (1-based) when the list has it.
    void SelezionaShapeDaLista(int n);
    void ViewColor();
    void ChangeLangProprieta();
    // The selected object (1-based), 0 for none.
    int Oggetto() const { return indice_; }

signals:
    // Enter and Delete in the list: the editor opens the object's dialog or deletes it after its question.
    void apriOggetto(int indice);
    void cancellaOggetto(int indice);
    // The object shown became the editor's selected object.
    void oggettoSelezionato(int indice);
    // A touch key's size was typed: its face is fitted to the new size by the key editor.
    void tastoRidimensionato(int indice);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    // Kept within the main window's area by its right edge.
    void DentroArea(OsservatoreArea::Motivo m);
    OsservatoreArea* area_ = nullptr;
    StrisciaTitolo* picCaption_ = nullptr;
    void Seleziona(int voce, bool dallaLista);
    // The active editor's selected object (the first of several); with none, the object kept through
    // the last change (`tenuto_`), else nothing.
    void MostraSelezioneEditore();
    // No object shown: the list without a choice, the fields empty, the edits with no target.
    void MostraNiente();
    // The outline of the shown object while a canvas drags it; at the end, the object again.
    void SeguiContorno();
    void ApplicaDatiPosizione(int k);
    void CambiaColore(bool sfondo);
    void InvertiModo();
    void CommutaSpicchio(int x, int y);
    const progetto::FunzioneGrafica* Record(int lingua) const;
    // Stores a changed record of an object through the document.
    void Scrivi(int lingua, const progetto::FunzioneGrafica& nuovo);
    ContestoProprieta Contesto() const;
    bool Colori() const;

    progetto::ui::DocumentoQt& documento_;
    SessioneGrafica& sessione_;
    int editore_ = 0;
    int indice_ = 0;
    bool riempimento_ = false;
    bool rifiutando_ = false;  // a refusal's box is up
    bool trascinando_ = false;  // the fields show a dragged outline, which nothing applies
    bool dopoCambio_ = false;   // a document change is still being delivered to the editors
    int tenuto_ = 0;            // the object shown before that change, where it still has its number
    QPointer<progetto::ui::DocumentoQt> vivo_;  // null once the document is gone
    int chiaveSelezione_ = 0, chiaveSelezioneAllarme_ = 0, chiaveEditore_ = 0, chiaveContorno_ = 0;

    QComboBox* cmbShape_;
    QLabel* Image1_;
    std::array<QLabel*, 5> lblInfo_{};
    QLabel* lblOpKey_;
    std::array<QLineEdit*, 6> txtDato_{};
    SelettoreSpicchi* picSpicchi_;
    QCheckBox* chkReverse_;
    QLabel* lblFore_;
    QLabel* lblBack_;
    QPushButton* cmdForeColor_;
    QPushButton* cmdBackColor_;
    std::array<QLabel*, 2> PicColor_{};
};

}  // namespace parvela::grafico::ui
