#pragma once
// The body of the text page editor (frmDisplayText) and of the text alarm editor (frmAllarmiText):
// the character grid over the editor core and the status bar with position and size.
#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string_view>

#include "common/ui/TabellaRoutine.h"
#include "text/ui/GrigliaTesto.h"

namespace parvela::progetto::ui {
class DocumentoQt;
}

namespace parvela::text::ui {

class FinestraTesto : public QWidget {
public:
    // The document, `ambiente` and `stato` outlive the window; the profile gives the display size.
    FinestraTesto(progetto::DocumentoProgetto& documento, const AmbienteTesto& ambiente, StatoTesto& stato, bool allarmi,
                  QWidget* genitore = nullptr);

    EditorTesto& Editor() { return editor_; }
    GrigliaTesto* Griglia() const { return griglia_; }
    // The status bar panels 1..3 ("Pag: 0 Tot: 1", "Row: 0 Col: 0", "40x4").
    QString Pannello(int n) const;
    // Redraws the grid and the status bar from the model.
    void Aggiorna();
    // The routines the command dispatcher calls by name (navigation, zone, alignment, whole page or
    // alarm); nullopt for a name this editor does not have.
    std::optional<int> Chiama(std::string_view routine, int argomento = 0);
    // The page editor's and the alarm editor's tables.
    static const comune::ui::TabellaRoutine<FinestraTesto>& Routine(bool allarmi);
    // After a navigation or load: the project's current page or alarm is told to the main window.
    std::function<void()> DopoCaricamento;
    // The variable editor on a cell of the current page; empty when there is none to ask.
    std::function<void(int cella)> ModificaVariabile;
    // Opens the special-character picker for this editor, captioned with string `testo`.
    void ApriCaratteriSpeciali(int testo);
    // The right click's menu at a point of the screen, then the picker for this editor.
    void MenuCaratteri(QPoint dove);

protected:
    void changeEvent(QEvent* e) override;

private:
    static comune::ui::TabellaRoutine<FinestraTesto> Tabella(bool allarmi);
    // After a routine: the grid and the status bar redrawn; after a navigation the main window told.
    void Dopo(bool navigazione);
    // The main window's editor window holding this one was closed by the user (it only hid).
    bool Chiusa() const;

    const progetto::DocumentoProgetto& documento_;
    const progetto::ProfiloTerminale& profilo_;
    StatoTesto& stato_;
    EditorTesto editor_;
    GrigliaTesto* griglia_ = nullptr;
    QLabel* pannelli_[3] = {};
    QString formatoPosizione_;  // the position panel's caption in the interface language
    bool formatoCorto_ = false;
    // The caption, grid and font the position panel was sized for.
    struct Misura {
        QString formato;
        int righe = -1, colonne = -1;
        QFont font;
        bool operator==(const Misura&) const = default;
    };
    Misura misurata_;
    void MostraPosizione(const QString& testo);
    static constexpr int kPeriodoPosizioneMs = 30;
    QTimer periodoPosizione_;
};

// An editor body over the document's project for the terminal `profilo`; messages go to message boxes.
FinestraTesto* CreaEditorTesto(progetto::DocumentoProgetto& documento, bool allarmi,
                               const progetto::ProfiloTerminale& profilo);

// What the main window's editor registry needs: the body on the loaded terminal, and the routines
// the dispatcher calls by name. `modifica` opens the variable editor on a cell for the body.
std::function<QWidget*(progetto::ui::DocumentoQt&, QSize)> CorpoEditorTesto(bool allarmi,
                                                                            std::function<void(int cella)> modifica = {});
comune::ui::TabellaRoutineCorpo RoutineEditorTesto(bool allarmi);

}  // namespace parvela::text::ui
