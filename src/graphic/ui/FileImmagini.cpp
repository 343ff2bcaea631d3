#include "graphic/ui/FileImmagini.h"

#include <QFileDialog>
#include <algorithm>
#include <QMdiSubWindow>
#include <QWidget>

#include "common/ui/DialoghiFile.h"
#include "common/ui/TestoUi.h"
#include "platform/ProgramFolder.h"
#include "project/DocumentoProgetto.h"
#include "project/Progetto.h"
#include "platform/SettingsStore.h"

namespace parvela::grafico::ui {
namespace {

QString CartellaBmp(const progetto::DocumentoProgetto& documento) {
    const progetto::FlagProgetto& f = documento.Sessione();
    return QString::fromStdString(comune::ui::CartellaIniziale("PathBmp", platform::ProgramFolder() / "Progetti",
                                                               f.ProgettoSenzaNome ? std::string() : f.PercorsoProgetto));
}

std::string Ricorda(const QString& file) {
    if (file.isEmpty()) return {};
    const std::string percorso = file.toStdString();
    const size_t p = percorso.find_last_of('/');
    if (p != std::string::npos) platform::SaveSetting("Generale", "PathBmp", percorso.substr(0, p));
    return percorso;
}

std::string Scegli(QWidget* parent, const progetto::DocumentoProgetto& documento, int titolo, bool salva) {
    const QString filtro = comune::ui::TestoUi(988) + " (*.bmp)";
    const auto d = comune::ui::NuovoDialogoFile(parent, comune::ui::TestoUi(titolo), CartellaBmp(documento), filtro);
    if (salva) {
        d->setAcceptMode(QFileDialog::AcceptSave);
        d->setDefaultSuffix("bmp");
        d->setOption(QFileDialog::DontConfirmOverwrite);
    } else {
        d->setFileMode(QFileDialog::ExistingFile);
    }
    if (d->exec() != QDialog::Accepted || d->selectedFiles().isEmpty()) return {};
    return Ricorda(d->selectedFiles().front());
}

}  // namespace

std::function<std::string()>& RispostaSceltaBmp() {
    static std::function<std::string()> f;
    return f;
}
std::function<std::string()>& RispostaSalvaBmp() {
    static std::function<std::string()> f;
    return f;
}

std::string ScegliFileBmp(QWidget* parent, const progetto::DocumentoProgetto& documento) {
    if (RispostaSceltaBmp()) return Ricorda(QString::fromStdString(RispostaSceltaBmp()()));
    return Scegli(parent, documento, 225, false);
}

std::string ScegliFileBmpSalva(QWidget* parent, const progetto::DocumentoProgetto& documento) {
    if (RispostaSalvaBmp()) return Ricorda(QString::fromStdString(RispostaSalvaBmp()()));
    return Scegli(parent, documento, 987, true);
}

QImage CopiaImmagine(QWidget* finestra) {
    // The window the control sits in: an editor inside the main window is its sub-window, title
    // bar included, not the whole main window.
    QWidget* w = finestra;
    while (!w->isWindow() && !qobject_cast<QMdiSubWindow*>(w)) w = w->parentWidget();
    // 60 twips (4 pixels) wider and taller than the window, the rest left white. On a screen of more
    // pixels to a point the window's picture has as many more: the copy holds them all, at the
    // screen's scale, so that the whole window is in it.
    QImage contenuto = w->grab().toImage();
    const qreal scala = contenuto.devicePixelRatio();
    QImage img(qRound((w->frameGeometry().width() + 4) * scala), qRound((w->frameGeometry().height() + 4) * scala),
               QImage::Format_RGB32);
    img.setDevicePixelRatio(scala);
    img.fill(Qt::white);
    // Copied row by row: a printout copies thousands of windows. Each pixel as its colour, opaque.
    if (contenuto.format() != QImage::Format_RGB32 && contenuto.format() != QImage::Format_ARGB32_Premultiplied)
        contenuto = contenuto.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int larghezza = std::min(contenuto.width(), img.width());
    for (int y = 0; y < contenuto.height() && y < img.height(); ++y) {
        const auto* da = reinterpret_cast<const QRgb*>(contenuto.constScanLine(y));
        auto* a = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < larghezza; ++x) a[x] = (qAlpha(da[x]) == 255 ? da[x] : qUnpremultiply(da[x])) | 0xFF000000u;
    }
    return img;
}

}  // namespace parvela::grafico::ui
