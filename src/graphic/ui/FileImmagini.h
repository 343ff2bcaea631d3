#pragma once
// Choosing bitmap files and capturing windows. The folder of the last bitmap is remembered per user
// (Generale / PathBmp); tests answer the file choices through the hooks instead of a dialog.
#include <QImage>
#include <functional>
#include <string>

class QWidget;

namespace parvela::progetto {
class DocumentoProgetto;
}

namespace parvela::grafico::ui {

// The .bmp file to open, or the empty text when cancelled. Until a bitmap folder is remembered the
// dialog starts in the folder of `documento`'s project.
std::string ScegliFileBmp(QWidget* parent, const progetto::DocumentoProgetto& documento);
// The .bmp file to save to (an existing file is replaced without a question), or the empty text.
std::string ScegliFileBmpSalva(QWidget* parent, const progetto::DocumentoProgetto& documento);
// Tests: answers in place of the dialogs (the empty text cancels).
std::function<std::string()>& RispostaSceltaBmp();
std::function<std::string()>& RispostaSalvaBmp();

// A picture of the whole window, frame included as far as the platform lets us read it.
QImage CopiaImmagine(QWidget* finestra);

}  // namespace parvela::grafico::ui
