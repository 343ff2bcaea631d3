/*
 * Turns files into Qt images, pixmaps and icons by decoding the bytes LeggiFileEsterno returns, so
 * Qt is handed data and not a path. Images and pixmaps are read during the call. Icons wrap a
 * function in an engine that runs it at the first paint or measurement and keeps the result, so a
 * later change to the file does not show in them.
 */
#include "common/draw/ImmagineEsterna.h"

#include <QIconEngine>
#include <QPainter>

#include <functional>
#include <optional>

#include "common/FileEsterno.h"

namespace parvela::comune {

namespace {

// An icon made the first time it is drawn or measured: an icon made from a file name reads the file
// at once, and start-up would read or look for every menu picture for menus not yet open.
class IconaDifferitaMotore : public QIconEngine {
public:
    explicit IconaDifferitaMotore(std::function<QIcon()> fai) : fai_(std::move(fai)) {}
    void paint(QPainter* p, const QRect& r, QIcon::Mode m, QIcon::State s) override {
        Fatta().paint(p, r, Qt::AlignCenter, m, s);
    }
    QPixmap pixmap(const QSize& dim, QIcon::Mode m, QIcon::State s) override { return Fatta().pixmap(dim, m, s); }
    QSize actualSize(const QSize& dim, QIcon::Mode m, QIcon::State s) override {
        return Fatta().actualSize(dim, m, s);
    }
    QList<QSize> availableSizes(QIcon::Mode m, QIcon::State s) override { return Fatta().availableSizes(m, s); }
    QPixmap scaledPixmap(const QSize& dim, QIcon::Mode m, QIcon::State s, qreal scala) override {
        return Fatta().pixmap(dim, scala, m, s);
    }
    // Answers without making the icon, so a test for null reads no file; the picture may still
    // turn out empty when drawn.
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("IconaDifferita"); }
    // A copy taken before the first drawing runs the function again for itself; one taken later
    // carries the finished icon.
    QIconEngine* clone() const override { return new IconaDifferitaMotore(*this); }

private:
    const QIcon& Fatta() {
        if (!fatta_) fatta_ = fai_();
        return *fatta_;
    }
    std::function<QIcon()> fai_;
    std::optional<QIcon> fatta_;
};

}  // namespace

QImage ImmagineEsterna(const std::filesystem::path& file, std::string* errore) {
    const LetturaEsterna l = LeggiFileEsterno(file, TipoFileEsterno::Bitmap);
    if (!l.ok) {
        if (errore != nullptr) *errore = l.errore;
        return {};
    }
    QImage img;
    // A failed decode leaves `img` null, and `errore` is not written on this path.
    img.loadFromData(reinterpret_cast<const uchar*>(l.bytes.data()), static_cast<int>(l.bytes.size()));
    return img;
}

QPixmap FiguraEsterna(const std::filesystem::path& file) { return QPixmap::fromImage(ImmagineEsterna(file)); }

QIcon IconaDifferita(std::function<QIcon()> fai) { return QIcon(new IconaDifferitaMotore(std::move(fai))); }

QIcon IconaEsterna(const std::filesystem::path& file) {
    // The path is captured by value because the icon outlives this call.
    return IconaDifferita([file] { return QIcon(FiguraEsterna(file)); });
}

}  // namespace parvela::comune
