#pragma once
// The graphic alarm editor (frmAllarmiGraph): the current graphic alarm drawn by the page pass over
// the terminal's alarm window, the mouse and keys over the alarm logic, the handles and the band
// selection's markers. Every edit goes through the project document.
#include <QWidget>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "graphic/EditorAllarme.h"
#include "graphic/draw/DisegnoPagina.h"
#include "graphic/draw/Pittore.h"

namespace parvela::progetto {
class DocumentoProgetto;
}
namespace parvela::progetto::ui {
class DocumentoQt;
}

namespace parvela::grafico::ui {

class TelaAllarmi;

class frmAllarmiGraph : public QWidget {
public:
    frmAllarmiGraph(progetto::DocumentoProgetto& documento, QWidget* genitore = nullptr, bool ascolta = true);
    ~frmAllarmiGraph() override;

    void DocumentoCambiato(unsigned parti);
    // `DisegnaOggetti`: the current alarm from the model.
    void Ridisegna();
    // The routines the main window calls by name; false for a name this editor lacks.
    bool Chiama(std::string_view routine, int argomento = 0);
    // `Attiva_AllarmiGraph`: the palette's tools for alarms, once per change of the active editor.
    void Attiva();

    QWidget* Tela() const;
    const PittoreImmagine& Immagine() const { return pittore_; }
    int OggettoSelezionato() const { return selezionato_; }
    const std::vector<std::pair<int, int>>& SelezioneMultipla() const { return multipla_; }
    int Allarme() const;
    ContestoEditor Contesto() const;  // with the alarm area
    ParametriDisegno Parametri() const;

    // Mouse and keys of the canvas, in canvas pixels.
    void Premi(Qt::MouseButton b, QPointF pos);
    void Muovi(Qt::MouseButtons b, QPointF pos);
    void Rilascia(Qt::MouseButton b, QPointF pos);
    void Tasto(int tasto);
    void DoppioClic();

private:
    friend class TelaAllarmi;
    void Seleziona(int indice);
    void Elimina(int indice, bool chiedi);
    void Esito(const EsitoIncolla& e);
    void Xor();
    QRect RettangoloBanda() const;

    progetto::DocumentoProgetto& doc_;
    int chiaveStrumenti_ = 0, chiaveDocumento_ = 0;
    TelaAllarmi* tela_ = nullptr;
    PittoreImmagine pittore_{1, 1};
    int selezionato_ = -1;
    std::vector<std::pair<int, int>> multipla_;  // (alarm, object) of the band or the last click
    bool ricercaCrescente_ = false;
    Trascinamento trascina_;
    bool contornoDisegnato_ = false;
    QPointF inizio_{-1, -1}, fine_{-1, -1};
    Qt::MouseButton bottoneBanda_ = Qt::NoButton;
    int strumentoBanda_ = 0;
};

class TelaAllarmi : public QWidget {
public:
    explicit TelaAllarmi(frmAllarmiGraph& f);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    frmAllarmiGraph& f_;
};

// What the main window's editor registry needs for frmAllarmiGraph.
std::function<QWidget*(progetto::ui::DocumentoQt&, QSize)> CorpoEditorAllarmi();
std::map<std::string, std::function<int(QWidget&, int)>, std::less<>> RoutineEditorAllarmi();

}  // namespace parvela::grafico::ui
