#pragma once
// The graphic alarm editor (frmAllarmiGraph): the current graphic alarm drawn by the page pass over
// the terminal's alarm window, the mouse and keys over the alarm logic, the handles and the band
// selection's markers. Every edit goes through the project document.
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/ui/TabellaRoutine.h"
#include "graphic/EditorAllarme.h"
#include "graphic/InterazioneGrafica.h"
#include "graphic/SessioneGrafica.h"
#include "graphic/draw/DisegnoPagina.h"
#include "graphic/draw/Pittore.h"
#include "graphic/ui/TelaGrafica.h"

namespace parvela::progetto {
class DocumentoProgetto;
}
namespace parvela::progetto::ui {
class DocumentoQt;
}

namespace parvela::grafico::ui {

// The editor values with the alarm area, for the project's terminal and the palette's values `s`.
ContestoEditor ContestoAllarme(const catalogo::StatoTerminale& terminale, const StrumentiGrafici& s);

class frmAllarmiGraph : public QWidget, public OspiteTela, public OspiteInterazione {
public:
    // `sessione`, shared with the other graphic windows, outlives this one.
    frmAllarmiGraph(progetto::DocumentoProgetto& documento, SessioneGrafica& sessione, QWidget* genitore = nullptr,
                    bool ascolta = true);
    ~frmAllarmiGraph() override;

    void DocumentoCambiato(unsigned parti);
    // `DisegnaOggetti`: the current alarm from the model.
    void Ridisegna() override;
    // The routines the main window calls by name; nullopt for a name this editor lacks.
    std::optional<int> Chiama(std::string_view routine, int argomento = 0);
    static const comune::ui::TabellaRoutine<frmAllarmiGraph>& Routine();
    // `Attiva_AllarmiGraph`: the palette's tools and the property window for alarms, once per change of
    // the active editor.
    void Attiva() override;

    QWidget* Tela() const;
    const PittoreImmagine& Immagine() const { return pittore_; }
    int OggettoSelezionato() const { return interazione_.Selezionato(); }
    const std::vector<std::pair<int, int>>& SelezioneMultipla() const { return multipla_; }
    int Allarme() const;
    ContestoEditor Contesto() const override;  // with the alarm area
    ParametriDisegno Parametri() const;

    // Mouse and keys of the canvas, in canvas pixels.
    void Premi(Qt::MouseButton b, QPointF pos) override;
    void Muovi(Qt::MouseButtons b, QPointF pos) override;
    void Rilascia(Qt::MouseButton b, QPointF pos) override;
    void Tasto(int tasto) override;
    void DoppioClic();
    void DoppioClicTela(QPointF) override { DoppioClic(); }
    void DipingiContenuto(QPainter& p) override;
    SopraTela Sopra() const override;

private:
    void Vai(MossaAllarme mossa);
    // A paste of the zone (copied or cut) or of the whole alarm.
    void Incolla(int statoAppunti, bool intero);
    void Seleziona(int indice);
    void Esito(const EsitoIncolla& e);
    // An edit that draws or pastes into the current alarm.
    void SulPrimoAllarme(const std::function<void(ModelloProgetto&)>& modifica);

    // What the canvas interaction asks of this view.
    int PaginaCorrente() const override { return Allarme(); }
    void Aggiorna() override;
    void ContornoXor(const CRect& r) override;
    void Penna(double x, double y, bool inchiostro) override;
    void Selezionato(int indice) override;
    void BandaScelta(const std::vector<int>& oggetti) override;
    void Elimina(int indice, bool chiedi) override;
    int Crea(int strumento, PuntoTela inizio, PuntoTela fine) override;
    int Rifiuto(int) override { return 0; }
    void Messaggio(int id) override;
    void Sfoglia(Sfoglio verso) override;
    void ApriVariabileSelezionata() override {}

    progetto::DocumentoProgetto& doc_;
    SessioneGrafica& sessione_;
    int chiaveStrumenti_ = 0, chiaveDocumento_ = 0, chiaveEditore_ = 0, chiaveSelezione_ = 0;
    TelaGrafica* tela_ = nullptr;
    PittoreImmagine pittore_{1, 1};
    std::vector<std::pair<int, int>> multipla_;  // (alarm, object) of the band or the last click
    unsigned numerazione_ = 0;  // the document's alarm numbering the selection was made in
    InterazioneGrafica interazione_;
};

// What the main window's editor registry needs for frmAllarmiGraph.
// Each editor made keeps `sessione` alive while it exists.
std::function<QWidget*(progetto::ui::DocumentoQt&, QSize)> CorpoEditorAllarmi(std::shared_ptr<SessioneGrafica> sessione);
comune::ui::TabellaRoutineCorpo RoutineEditorAllarmi();

}  // namespace parvela::grafico::ui
