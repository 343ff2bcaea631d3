#pragma once
// What the string editor and the text table windows share: a table model over callbacks (no widget
// per row, so a list of 9,999 texts opens at once), the in-place text box, the terminal-font preview
// and the key codes of the editing rules.
#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <QWidget>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/ui/TestoUi.h"
#include "graphic/InputTesto.h"
#include "project/DocumentoProgetto.h"

class QAction;
class QKeyEvent;
class QToolBar;

namespace parvela::text::ui {

// Bytes of the project's code page to window text and back; every code 0..255 survives.
using comune::ui::AByte;
using comune::ui::DaByte;

// The key code and modifier mask the editing rules take (text/TastiStringhe.h).
int CodiceTasto(const QKeyEvent& e, comune::CodePage pagina = comune::CodePage::Windows1252);
int MascheraModificatori(Qt::KeyboardModifiers m);

// A toolbar button named by its key (kept in `pulsanti`) that runs `comando` with the key.
QAction* PulsanteComando(QToolBar* barra, std::map<std::string, QAction*>& pulsanti, const char* chiave,
                         std::function<void(const std::string&)> comando);
// The special-character picker of the string windows, titled "String Editor"; each pick goes to `consegna`.
void ApriSpecialiStringhe(QWidget* finestra, const progetto::DocumentoProgetto& documento, std::function<void(int)> consegna);

// A grid of texts: column 0 holds the labels (not editable), the others the texts.
class ModelloTesti : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Sorgente {
        std::function<int()> righe, colonne;  // without the header row; columns with the label column
        std::function<std::string(int riga, int colonna)> testo;  // 0-based row, column 0 = label
        std::function<void(int riga, int colonna, const std::string&)> imposta;
        std::function<QString(int colonna)> intestazione;
        std::function<bool(int riga)> grassetto;
        // The code page of the project's texts, as the cells show them and take them back.
        comune::CodePage pagina = comune::CodePage::Windows1252;
    };
    explicit ModelloTesti(Sorgente s, QObject* parent = nullptr) : QAbstractTableModel(parent), s_(std::move(s)) {}

    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : s_.righe(); }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : s_.colonne(); }
    QVariant data(const QModelIndex& i, int ruolo) const override;
    bool setData(const QModelIndex& i, const QVariant& v, int ruolo) override;
    QVariant headerData(int sezione, Qt::Orientation o, int ruolo) const override;
    Qt::ItemFlags flags(const QModelIndex& i) const override;
    // The source changed under the model.
    void Rinfresca() { beginResetModel(), endResetModel(); }
    void CellaCambiata(int riga, int colonna) { emit dataChanged(index(riga, colonna), index(riga, colonna)); }
    void TuttoCambiato() { emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1)); }

private:
    Sorgente s_;
};

// The in-place editor "txtGriglia": a borderless light green box over the cell. Every change reaches
// the cell at once (there is no cancel; Esc in the box does nothing).
class DelegatoTesti : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The code a key opened the editor with (0: none); used on an empty cell.
    int codiceApertura = 0;
    bool grassetto = false;
    // The code page the box shows the cell's bytes in and gives them back in.
    comune::CodePage pagina = comune::CodePage::Windows1252;
    // The code a typed character enters as (the Cyrillic keyboard's map); none: as typed.
    std::function<int(int codice)> tastiera;
    // The box's text at each change; Ctrl+X / Ctrl+C with the box's selected text.
    std::function<void(const QModelIndex&, const std::string&)> cambiato;
    std::function<void(const std::string& selezione)> tagliaCopia;
    std::function<void(bool aperto)> statoEditor;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& o, const QModelIndex& i) const override;
    void setEditorData(QWidget* editor, const QModelIndex& i) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* m, const QModelIndex& i) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& i) const override;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
};

// "picCirillico": the text of a cell in the terminal's 5 x 7 glyphs, stretched to 6 x 13, one every
// 8 pixels from x = 2; what falls beyond the right edge is clipped.
class AnteprimaStringa : public QWidget {
public:
    explicit AnteprimaStringa(QWidget* parent);
    void Imposta(std::vector<grafico::Glifo> glifi);
    const std::vector<grafico::Glifo>& Glifi() const { return glifi_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    std::vector<grafico::Glifo> glifi_;
};

}  // namespace parvela::text::ui
