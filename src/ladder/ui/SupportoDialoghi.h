#pragma once
// What the ladder dialogs share at the window edge: text conversion, keys seen before the focused
// control, and the chooser and input box behind the logic's port.
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <initializer_list>
#include <QString>
#include <functional>
#include <string>

#include "common/ui/TestoUi.h"
#include "ladder/ContestoDialoghi.h"

class QDialogButtonBox;
class QKeyEvent;
class QToolBar;

namespace parvela::ladder::ui {

using comune::ui::AByte;
using comune::ui::APercorso;
using comune::ui::DaPercorso;
using comune::ui::DaByte;

// Sets a box's text only when it differs, so the caret stays where the user typed.
void ImpostaTesto(QLineEdit* casella, const QString& testo);

// Sends every key pressed in `finestra` or any of its controls to `tasto` first; a true result
// consumes it.
void PrevisioneTasti(QDialog* finestra, std::function<bool(QKeyEvent*)> tasto);

// The function-key number 2..5 of a key, else 0.
int TastoFunzione(int tasto);

// OK (the default button: Enter) and Annulla (Esc, which rejects) under a dialog. Without `ok`
// OK accepts; with it the caller connects OK itself.
QDialogButtonBox* OkAnnulla(QDialog* d, QPushButton** ok = nullptr);

// A command bar whose buttons are dispatched on their key texts, the same in every language; a
// null key is a separator. Each button is a QAction named by its key.
struct Comando {
    const char* chiave;
    QString testo;
};
QToolBar* BarraComandi(QWidget* padre, const char* nome, std::initializer_list<Comando> comandi,
                       std::function<void(const QString&)> esegui);

// The browse and write-symbol buttons of operand row n: F(n + 2) and Ctrl+F(n + 2).
struct BottoniRiga {
    QPushButton* sfoglia;
    QPushButton* scrivi;
};
BottoniRiga CreaBottoniRiga(QWidget* padre, int n);

// An operand row's typing and buttons go to the dialog's model; `mostra` redraws after each.
template <class Modello>
void CollegaRiga(QObject* ctx, Modello& m, int n, QLineEdit* dato, QLineEdit* simbolo, BottoniRiga b,
                 std::function<void()> mostra) {
    QObject::connect(dato, &QLineEdit::textEdited, ctx, [&m, n, mostra](const QString& t) {
        m.CambiaDato(n, AByte(t));
        mostra();
    });
    QObject::connect(simbolo, &QLineEdit::textEdited, ctx, [&m, n, mostra](const QString& t) {
        m.CambiaSimbolo(n, AByte(t));
        mostra();
    });
    QObject::connect(b.sfoglia, &QPushButton::clicked, ctx, [&m, n, mostra] {
        m.Sfoglia(n);
        mostra();
    });
    QObject::connect(b.scrivi, &QPushButton::clicked, ctx, [&m, n, mostra] {
        m.ScriviSimbolo(n);
        mostra();
    });
}

// The chooser (frmElenco) and a modal input box.
class InterazioneQt : public InterazioneDialoghi {
public:
    explicit InterazioneQt(QWidget* padre) : padre_(padre) {}
    SceltaElenco Scegli(const std::vector<std::string>& voci, const std::string& operando,
                        const std::string& simbolo) override;
    std::optional<std::string> ChiediTesto(int idPrompt, int idTitolo, const std::string& predefinito,
                                           const std::string& aggiunta) override;

private:
    QWidget* padre_;
};

}  // namespace parvela::ladder::ui
