#pragma once
// The cross-reference window: for the chosen operand area, the uses on the display pages and in the
// PLC program, the search of one address and the opening of a use.
#include <QAbstractTableModel>
#include <QDialog>
#include <array>
#include <functional>
#include <optional>
#include <string_view>

#include "xref/GriglieRiferimenti.h"

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabBar;
class QTableView;
class QTimer;

namespace parvela::catalogo {
struct StatoTerminale;
}
namespace parvela::progetto::ui {
class DocumentoQt;
}

namespace parvela::xref::ui {

// One list of uses as a table: heading texts and the rows of the list shown (an empty list shows
// one empty row, so that a selection always has a row to stand on).
class ModelloRiferimenti : public QAbstractTableModel {
    Q_OBJECT
public:
    ModelloRiferimenti(QStringList intestazioni, QObject* parent);
    void Mostra(const Lista* lista);
    void Intestazioni(QStringList intestazioni);
    const Lista* Mostrata() const { return lista_; }
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& i, int ruolo) const override;
    QVariant headerData(int sezione, Qt::Orientation o, int ruolo) const override;

private:
    QStringList intestazioni_;
    const Lista* lista_ = nullptr;
};

// What the window asks of the rest of the program: the open project's document (required), the page
// made current, the dialog of a key (keypad key or touch KEYS object n), the instruction list and the
// ladder opened.
struct ServiziRiferimenti {
    progetto::ui::DocumentoQt* documento = nullptr;
    std::function<void(bool touch, int tasto)> macroTasto;
    std::function<void(int pagina)> selezionaPagina;
    std::function<void()> editorAscii;
    std::function<void()> ladder;
};

class frmRiferimenti : public QDialog {
    Q_OBJECT
public:
    static constexpr int GrigliaRicerca = 12;
    enum Scheda { SchedaPagine = 0, SchedaProgramma = 1 };

    frmRiferimenti(ServiziRiferimenti servizi, QWidget* parent = nullptr);

    // Rebuilds the lists of one tab, as the window's activation, F2 or a change of tab do.
    void RiferimentiPagine();
    void RiferimentiLadder();
    void CercaRiferimenti();
    void ApriRiferimento();
    void Aggiorna();
    void CambiaScheda(int scheda);
    void ScegliArea(int area);

    int AreaCorrente() const { return area_; }
    int Scheda() const;
    // The grid shown on a tab: 0..11 an area list, 12 the search result, -1 none.
    int GrigliaMostrata(int scheda) const { return mostrata_[static_cast<size_t>(scheda)]; }
    const Lista& ListaPagine(int griglia) const { return pagine_[static_cast<size_t>(griglia)]; }
    const Lista& ListaLadder(int griglia) const { return ladder_[static_cast<size_t>(griglia)]; }
    // How many builds ran (the activation rebuilds: tests tell a rebuild from none by it).
    int Costruzioni() const { return costruzioni_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    // The terminal of the project the window was opened on.
    const catalogo::StatoTerminale& Terminale() const;
    // The parts of the window as it is built.
    QGroupBox* CreaAree();
    QTableView* CreaVista(const char* nome, ModelloRiferimenti*& modello);
    void CreaAttesa();
    QGroupBox* CreaRicerca();
    void CreaPulsanti();
    void Disponi(QGroupBox* frameVisualizza, QGroupBox* frameCerca);
    void ChangeLangRiferimenti();
    void NascondiGriglie();
    void MostraGrigliaArea();
    void Attiva();
    void MostraOpzioni();
    void DocumentoCambiato(unsigned parti);
    bool Tasto(QKeyEvent* e, bool nellaCasella);
    void Attesa(bool inizio);
    void Messaggio(int testo, int titolo, int stile, const std::string& aggiunta = {});
    void ApriPagina(const Riga& r);
    void ApriLadder(const Riga& r, int32_t posizioneRete);
    QTableView* Vista(int scheda) const;
    const Lista* Selezionata(int& riga) const;

    ServiziRiferimenti s_;
    int area_ = 0;
    std::array<Lista, 13> pagine_, ladder_;
    std::array<int, 2> mostrata_{-1, -1};
    int costruzioni_ = 0;
    bool costruendo_ = false;
    bool inMessaggio_ = false;
    int spinner_ = 1;
    unsigned sostituzioni_ = 0;  // the document's replacements the lists were built after

    QTabBar* tab_ = nullptr;
    std::array<QRadioButton*, NumeroAree> opzioni_{};
    QTableView* vistaPagine_ = nullptr;
    QTableView* vistaLadder_ = nullptr;
    ModelloRiferimenti* modelloPagine_ = nullptr;
    ModelloRiferimenti* modelloLadder_ = nullptr;
    QLabel* lblTitolo0_ = nullptr;
    QLabel* lblTitolo1_ = nullptr;
    QLabel* lblTitolo2_ = nullptr;
    QLineEdit* txtCerca_ = nullptr;
    QPushButton* cmdCerca_ = nullptr;
    QPushButton* cmdVisualizza_ = nullptr;
    QPushButton* cmdEsci_ = nullptr;
    QPushButton* cmdAggiorna_ = nullptr;
    QFrame* frameWait_ = nullptr;
    QLabel* labelWait_ = nullptr;
    QLabel* imgRotate_ = nullptr;
    QTimer* timerWait_ = nullptr;
};

// Shows the window, built at the first call and kept until it is closed; a later call shows it
// again and brings it in front. A project without a PLC has no cross references: a message then.
frmRiferimenti* MostraRiferimenti(QWidget* parent, const ServiziRiferimenti& servizi);
// The loaded window, or null.
frmRiferimenti* RiferimentiAperti();

}  // namespace parvela::xref::ui
