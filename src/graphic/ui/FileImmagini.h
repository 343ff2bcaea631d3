#pragma once
// Choosing bitmap files and capturing windows. The folder of the last bitmap is remembered per user
// (Generale / PathBmp); tests answer the file choices through the hooks instead of a dialog.
#include <QImage>
#include <functional>
#include <string>

class QWidget;

namespace parvela::grafico::ui {

// The .bmp file to open, or the empty text when cancelled.
std::string ScegliFileBmp(QWidget* parent);
// The .bmp file to save to (an existing file is replaced without a question), or the empty text.
std::string ScegliFileBmpSalva(QWidget* parent);
// Tests: answers in place of the dialogs (the empty text cancels).
std::function<std::string()>& RispostaSceltaBmp();
std::function<std::string()>& RispostaSalvaBmp();

// A picture of the whole window, frame included as far as the platform lets us read it.
QImage CopiaImmagine(QWidget* finestra);

}  // namespace parvela::grafico::ui
