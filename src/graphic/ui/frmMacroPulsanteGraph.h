#pragma once
// The touch-key dialog "Macro & Link": the press and release macros of a KEYS object's key and its
// face, a picture (released and pressed) or face texts edited on a canvas of the key's size. It edits
// a copy of the key: OK stores the copy, Annulla leaves the project as it was.
#include <QDialog>
#include <QWidget>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "graphic/EditorPagina.h"
#include "graphic/FacciaTasto.h"
#include "graphic/draw/Pittore.h"
#include "project/RegoleMacro.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QToolBar;
class QGroupBox;
class QHBoxLayout;
class QVBoxLayout;

namespace parvela::progetto {
class DocumentoProgetto;
}

namespace parvela::grafico::ui {

class frmMacroPulsanteGraph;

// The face canvas `picDisplay`: draws the face and hands the mouse and keys to the dialog.
class TelaFaccia : public QWidget {
    Q_OBJECT
public:
    explicit TelaFaccia(frmMacroPulsanteGraph& dialogo, QWidget* parent);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    frmMacroPulsanteGraph& d_;
};

class frmMacroPulsanteGraph : public QDialog {
    Q_OBJECT
public:
    // `faccia` must have been opened on the key of `documento`'s project; `macro` holds its two macro
    // groups (from the touch-key vocabulary); `plc`: the project has a PLC (the three tallest text
    // sizes). The face's text dialog is that of `dialoghi` (the graphic session's, which outlive the
    // dialog) where it has one.
    frmMacroPulsanteGraph(FacciaTasto& faccia, const progetto::DocumentoProgetto& documento, progetto::GruppiMacro macro,
                          bool plc, const DialoghiCreazione& dialoghi, QWidget* parent = nullptr);
    const progetto::GruppiMacro& Macro() const { return macro_; }

    FacciaTasto& Faccia() { return f_; }
    // Redraws the face canvas (`DisegnaOggetti`).
    void DisegnaOggetti();
    const PittoreImmagine& Tela() const { return pittore_; }

    // Canvas events (canvas pixels).
    void Premi(Qt::MouseButton b, QPointF p);
    void Muovi(QPointF p);
    void Rilascia(Qt::MouseButton b, QPointF p);
    void DoppioClic();
    void Tasto(int tasto, Qt::KeyboardModifiers m);
    void DipingiSopra(QPainter& p);

    void accept() override;

protected:
    bool event(QEvent* e) override;

private:
    struct Gruppo {
        QGroupBox* fra = nullptr;
        QComboBox* cmbMacro = nullptr;
        QLabel* lblA = nullptr;
        QLabel* lblB = nullptr;
        QLineEdit* txtIndirizzo = nullptr;
        QLineEdit* txtValore = nullptr;
        QComboBox* cmbCom = nullptr;
        QComboBox* cmbIndPlc = nullptr;
        QComboBox* cmbStampante = nullptr;  // MAC_PRINT's printer port, in the address's place
    };
    QGroupBox* CostruisciGruppo(int g);
    void CollegaGruppo(int g);
    void CostruisciTela(QHBoxLayout* centro);
    void CostruisciControlli(QHBoxLayout* centro);
    void CostruisciOffset(QVBoxLayout* destra);
    void CostruisciColori(QVBoxLayout* destra);
    void CostruisciBottoni(QVBoxLayout* radice);
    void CollegaControlli();
    void Apri();
    void CaricaMacro();
    void CampiMacro(int g);
    void MacroInRecord();
    void VisualizzaTipo();
    void VisualizzaPosizioneImmagine(bool visibile);
    void MostraAnteprime();
    void CaricaImmagine();
    void CancellaImmagine();
    void Offset();
    void Strumento(int indice);
    void Copia(bool daToolbar);
    void Incolla(bool daToolbar);
    void Dimensione(int indice);
    void ColoreFore();
    void ColoreBack();
    void ViewColor();
    DatiInput Input(const std::string& testo, const std::string& dimensione, int font, int32_t fore, int32_t back);

    FacciaTasto& f_;
    const progetto::DocumentoProgetto& documento_;
    const DialoghiCreazione& dialoghi_;
    progetto::GruppiMacro macro_;
    bool plc_;
    bool caricamento_ = true;
    bool rilascio_ = false;  // a release being handled
    int dimensione_ = 0;     // the highlighted size label
    PittoreImmagine pittore_{1, 1};

    std::array<Gruppo, 2> gruppi_;
    QRadioButton* optTipo_[2];
    QWidget* frame2_;
    TelaFaccia* picDisplay_;
    QLabel* picScroll_[2];
    QToolBar* toolbar_;
    std::array<QAction*, 5> bottoni_{};
    QWidget* fraTesto_;
    QLabel* lblKey_;
    std::array<QPushButton*, 12> lblTesto_{};
    QComboBox* cmbImmagine_;
    QPushButton* cmdImmagine_;
    QPushButton* cmdDelImage_;
    QLabel* lblZoomImg_;
    QLabel* lblLeft_;
    QLabel* lblTop_;
    QLineEdit* txtLeft_;
    QLineEdit* txtTop_;
    QSpinBox* upDownLeft_;
    QSpinBox* upDownTop_;
    QLabel* lblFore_;
    QLabel* lblBack_;
    QLabel* picColor_[2];
    QPushButton* cmdForeColor_;
    QPushButton* cmdBackColor_;
};

// What the touch-key macro lists read of the terminal and the project.
progetto::ContestoMacro ContestoTattile(const progetto::ModelloProgetto& p, const catalogo::StatoTerminale& terminale);
// Opens the dialog on KEYS object `oggetto` of the page and stores its answer through the document.
// False when the object names no key, the dialog was cancelled or nothing changed.
bool ModificaPulsanteGrafico(QWidget* padre, progetto::DocumentoProgetto& doc, int pagina, int oggetto,
                             const ContestoEditor& c, const DialoghiCreazione& dialoghi);
// The same inside an edit of `doc` already running (a key just drawn): the answer goes into `p`, the
// model that edit is changing.
bool ModificaPulsanteGrafico(QWidget* padre, const progetto::DocumentoProgetto& doc, progetto::ModelloProgetto& p,
                             int pagina, int oggetto, const ContestoEditor& c, const DialoghiCreazione& dialoghi);

}  // namespace parvela::grafico::ui
