#pragma once
// What the ladder dialogs share at the window edge: text conversion, keys seen before the focused
// control, and the chooser and input box behind the logic's port.
#include <QDialog>
#include <QString>
#include <functional>
#include <string>

#include "ladder/ContestoDialoghi.h"

class QKeyEvent;
class QLineEdit;

namespace parvela::ladder::ui {

QString Qs(const std::string& byte);   // single-byte text to the window
std::string By(const QString& testo);  // and back

// Sets a box's text only when it differs, so the caret stays where the user typed.
void ImpostaTesto(QLineEdit* casella, const QString& testo);

// Sends every key pressed in `finestra` or any of its controls to `tasto` first; a true result
// consumes it.
void PrevisioneTasti(QDialog* finestra, std::function<bool(QKeyEvent*)> tasto);

// The function-key number 2..5 of a key, else 0.
int TastoFunzione(int tasto);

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
