#pragma once
// The graphic menu editor: one to eight items with their texts, macros, parameters, ports and PLC
// addresses, the size, cursor shape and position word of the menu, and on colour displays its colours
// and font. A view over EditorMenu; it opens window-modal and reports its outcome when it closes.
#include <QDialog>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/Codifica.h"
#include "graphic/EditorMenu.h"
#include "graphic/EditorPagina.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace parvela::progetto {
class DocumentoProgetto;
}

namespace parvela::grafico::ui {

class ControlliColori;
class QuadroAnteprima;

class frmMenuGraph : public QDialog {
    Q_OBJECT
public:
    // `cfg`: the text of Parvela.cfg (`cfgEsiste` false when the file is missing); `iniziale`: the
    // colours and font of the object; `esistente`: the stored menu (language 1 and the current
    // language) when an existing menu is edited, else null; (x, y): the object's position in pixels.
    frmMenuGraph(TerminaleMenu t, const std::string& cfg, bool cfgEsiste, const StatoMenu& iniziale,
                 const progetto::MenuGrafico* esistenteL1, const progetto::MenuGrafico* esistenteLingua, double x,
                 double y, QWidget* parent = nullptr);
    ~frmMenuGraph() override;

    // The controls as the editor's state.
    StatoMenu Stato() const;
    // Runs after a successful OK, before the dialog closes: the state and the fit check's numbers.
    std::function<void(const StatoMenu&, const SpazioMenu&)> Conferma;

    void Aggiorna_Anteprima();
    // A picked special character into the focused item at the insertion point.
    void InserisciCarattere(int codice);

    void accept() override;

private:
    struct Voce {
        QGroupBox* fra;
        QLineEdit* txtTesto;
        QComboBox* cmbMacro;
        QLabel* lblParamA;
        QLineEdit* txtIndirizzo;
        QLabel* lblParamB;
        QLineEdit* txtValore;
        QComboBox* cmbCom;
        QComboBox* cmbIndPlc;
        QLabel* lblAnteprima;
        QuadroAnteprima* picCirillico;
    };
    bool eventFilter(QObject* o, QEvent* e) override;
    void CostruisciTesta(QVBoxLayout* principale);
    QGroupBox* CostruisciVoce(int i);
    void CollegaVoce(int i);
    void CostruisciPiede(QVBoxLayout* principale);
    void Apri(const std::string& cfg, bool cfgEsiste, const progetto::MenuGrafico* esistenteL1,
              const progetto::MenuGrafico* esistenteLingua);
    void ViewItems();
    void ViewColor();
    void CambiaFont(int font);
    void CampiMacro(int i);
    void ApplicaStato(const StatoMenu& s);
    // The code page the item texts are shown and typed in: the terminal's Cyrillic set in a Cyrillic project.
    comune::CodePage Pagina() const { return comune::PaginaDelSet(t_.setCaratteri); }
    bool Cirillico() const;

    TerminaleMenu t_;
    StatoMenu colori_;  // ColoriOggettoCorrente
    double x_, y_;
    std::vector<MacroMenu> macro_;
    int numItem_ = 1;
    int focus_ = 0;  // the item (from 0) whose text last had the focus or changed
    int insertion_ = 0;

    QComboBox* cmbNumItem_;
    QComboBox* cmbDimMenu_;
    QComboBox* cmbCursorShape_;
    QLabel* lblAddrPosDATA_;
    QLineEdit* txtAddrPos_;
    std::unique_ptr<ControlliColori> controlli_;  // colours and font
    std::array<Voce, 8> voci_{};
    QRadioButton* optTastiera_[2];
    QPushButton* cmdSpeciali_;
};

// The menu tool: the editor opens over the object the band gives (worked out on a copy of the
// project), and only its OK creates the object and the menu through the document; Annulla leaves the
// page as it was. `fatto` gets the new object's index, 0 when nothing was created.
frmMenuGraph* CreaMenuGrafico(QWidget* padre, progetto::DocumentoProgetto& doc, int pagina, const Banda& banda,
                              const ContestoEditor& c, std::function<void(int)> fatto);
// A double click on a MENU object (`ModificaMenuEsistente`): OK stores the menu; `fatto` runs when the
// editor closed, whatever the outcome.
frmMenuGraph* ModificaMenuGrafico(QWidget* padre, progetto::DocumentoProgetto& doc, int pagina, int oggetto,
                                  std::function<void()> fatto);

}  // namespace parvela::grafico::ui
