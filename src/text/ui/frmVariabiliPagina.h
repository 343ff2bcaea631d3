#pragma once
// The page variable grid: the variables of the current page, following every change of the
// document; Enter or a double-click opens one in the variable editor, and on graphic pages the
// two arrows move the chosen variable in the page's order.
#include <QWidget>
#include <functional>

#include "text/VariabiliPagina.h"

class QTableView;
class QToolButton;
class QAbstractTableModel;

namespace parvela::progetto::ui {
class DocumentoQt;
}

namespace parvela::text::ui {

class ModelloGriglia;

class frmVariabiliPagina : public QWidget {
    Q_OBJECT
public:
    frmVariabiliPagina(progetto::ui::DocumentoQt& documento, std::function<ContestoGriglia()> contesto,
                       QWidget* parent = nullptr);
    ~frmVariabiliPagina() override;

    // Refills the rows from the current page (CaricaListaVariabiliPagina).
    void CaricaListaVariabiliPagina();
    // Opens the variable of a row (1-based) in the editor; the editor is injected for tests.
    void ApriRiga(int riga);
    std::function<bool(int cella, int oggetto, const std::string& tipo)> apriEditor;
    const std::vector<RigaVariabile>& Righe() const;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void Sposta(bool giu);
    int RigaScelta() const;

    progetto::ui::DocumentoQt& documento_;
    std::function<ContestoGriglia()> contesto_;
    ModelloGriglia* modello_ = nullptr;
    QTableView* griglia_ = nullptr;
    QToolButton *cmdUp_ = nullptr, *cmdDown_ = nullptr;
};

// Opens a variable of the current page in the editor as the grid does (the cross references too):
// `cella` is a text page's cell, or with `oggetto` a graphic page's record, whose bar, graph, gauge or
// slider keeps its kind and whose object is refitted once stored. True when stored.
bool ApriVariabilePagina(QWidget* parent, progetto::ui::DocumentoQt& documento, int cella, int oggetto);

// The grid as the body of its tool window, on the open project's document.
std::function<QWidget*(progetto::ui::DocumentoQt&, QSize)> CorpoVariabiliPagina();

}  // namespace parvela::text::ui
