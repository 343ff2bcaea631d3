#pragma once
// The tool palette of the graphic editors: the 24 tools, the zoom, the text sizes the model offers,
// the touch-key shape, the colours of new objects (colour displays) or the ink and reverse swatches
// (monochrome), the grid option and the pointer's coordinates. It writes the shared palette values
// (StrumentiGrafici) and follows them; the colours of new objects belong to the project and are
// edited through its document. In an area lower than the palette, it ends at the area's edge and
// its body scrolls, so that every tool stays within reach.
#include <QWidget>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;

namespace parvela::catalogo {
struct StatoTerminale;
}
namespace parvela::progetto::ui {
class DocumentoQt;
}
namespace parvela::grafico {
struct SessioneGrafica;
}

namespace parvela::grafico::ui {

class OsservatoreArea;
class StrisciaTitolo;

class frmToolWindow : public QWidget {
public:
    // Without a document, over a terminal alone, the colours of new objects are the defaults and cannot
    // be changed. `sessione`, shared with the graphic editors, and the terminal outlive this window.
    frmToolWindow(const catalogo::StatoTerminale& terminale, SessioneGrafica& sessione, QWidget* genitore = nullptr);
    frmToolWindow(progetto::ui::DocumentoQt& doc, SessioneGrafica& sessione, QWidget* genitore = nullptr);
    ~frmToolWindow() override;

    // Buttons enabled and pressed as the shared values say.
    void Aggiorna();
    void MostraCoordinate();
    // Captions and tooltips in the interface language.
    void ChangeLangTools();
    // The colour section for the terminal's display kind; sets the draw and erase colours.
    void ImpostaColoriDisplay();

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void Costruisci();
    bool Colori() const;
    int32_t ColoreNuovi(int i) const;
    void ScegliColoreNuovi(int i);
    void ClicSwatch(int i);
    // Its height kept within the area below its top.
    void AdattaAllArea();

    progetto::ui::DocumentoQt* doc_ = nullptr;
    SessioneGrafica& sessione_;
    const catalogo::StatoTerminale& terminale_;  // the document's, when there is one
    int chiave_ = 0;
    int chiaveCoordinate_ = 0;
    StrisciaTitolo* picCaption_ = nullptr;
    QScrollArea* scorri_ = nullptr;  // the body, scrolled when the area is lower than the palette
    OsservatoreArea* area_ = nullptr;  // the sub-window and the area it stands in
    bool accorciata_ = false;        // made lower than its body to stay within the area
    bool conBarra_ = false;          // made wider by the scroll bar for that
    QButtonGroup* strumenti_ = nullptr;
    QComboBox* zoom_ = nullptr;
    QComboBox* dimensione_ = nullptr;
    std::vector<int> dimensioni_;  // the sizes listed, as indexes of kDimensioniTesto
    // The model's size list (Var_Dim), read again when the model changes.
    std::string varDimModello_ = "\n";
    std::vector<std::string> varDim_;
    QComboBox* forma_ = nullptr;
    QCheckBox* griglia_ = nullptr;
    QLabel* attivo_ = nullptr;
    QPushButton* colore_[2] = {};  // cmdForeColor, cmdBackColor
    QPushButton* swatch_[2] = {};  // PicColor(0), PicColor(1)
    QLabel* lblSwatch_[2] = {};    // lblNorm, lblReve
    QLabel* lblReverse_ = nullptr;
    QLabel* lblDimTesto_ = nullptr;
    QLabel* lblKey_ = nullptr;
    QLabel* lblZoom_ = nullptr;
    QLabel* lblCoordinate_ = nullptr;
    QLabel* etichette_[4] = {};    // lblX, lblY, lblW, lblH
    QLabel* coordinate_[4] = {};
};

}  // namespace parvela::grafico::ui
