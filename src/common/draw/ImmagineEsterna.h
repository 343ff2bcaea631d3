#pragma once
// Pictures from files go through the outside-file rule too: Qt's own loaders would open a pipe and
// wait for its writer, or read a device until memory runs out.
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <filesystem>
#include <functional>
#include <string>

namespace parvela::comune {

// The picture in the file; a null image when the file is refused (then `errore` names it and says
// why) or holds no picture Qt can decode (then `errore` is left empty).
QImage ImmagineEsterna(const std::filesystem::path& file, std::string* errore = nullptr);
QPixmap FiguraEsterna(const std::filesystem::path& file);
// An icon whose picture is read by the rule the first time it is drawn or measured.
QIcon IconaEsterna(const std::filesystem::path& file);
// An icon that `fai` makes the first time it is drawn or measured.
QIcon IconaDifferita(std::function<QIcon()> fai);

}  // namespace parvela::comune
