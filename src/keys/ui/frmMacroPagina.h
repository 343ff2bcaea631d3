#pragma once
// "Macro & Link di Pagina": the key macros of the current page in one read-only grid. It follows the
// document, so every edit of a key, a LED or the page shown refreshes it.
#include <QAbstractTableModel>
#include <QWidget>
#include <vector>

#include "keys/GrigliaMacroPagina.h"

class QTableView;

namespace parvela::progetto::ui {
class DocumentoQt;
}

namespace parvela::tasti::ui {

class ModelloMacroPagina : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    void Imposta(std::vector<RigaMacroPagina> righe);
    const std::vector<RigaMacroPagina>& Righe() const { return righe_; }
    int rowCount(const QModelIndex& = {}) const override { return int(righe_.size()); }
    int columnCount(const QModelIndex& = {}) const override { return 12; }
    QVariant data(const QModelIndex& i, int ruolo) const override;
    QVariant headerData(int sezione, Qt::Orientation o, int ruolo) const override;

private:
    std::vector<RigaMacroPagina> righe_;
};

class frmMacroPagina : public QWidget {
    Q_OBJECT
public:
    explicit frmMacroPagina(progetto::ui::DocumentoQt& documento, QWidget* parent = nullptr);
    // Refills the grid from the current page.
    void CaricaMacroPagina();
    const ModelloMacroPagina& Modello() const { return modello_; }

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void AdattaColonne();

    progetto::ui::DocumentoQt& documento_;
    ModelloMacroPagina modello_;
    QTableView* griglia_ = nullptr;
};

}  // namespace parvela::tasti::ui
