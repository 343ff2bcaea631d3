#include "common/draw/ImmagineEsterna.h"

#include <QIconEngine>
#include <QPainter>

#include <optional>

#include "common/FileEsterno.h"

namespace parvela::comune {

namespace {

// A picture read from its file the first time it is drawn or measured: an icon made from a file
// name reads the file at once, and start-up would read every menu picture for menus not yet open.
class IconaDaFile : public QIconEngine {
public:
    explicit IconaDaFile(std::filesystem::path file) : file_(std::move(file)) {}
    void paint(QPainter* p, const QRect& r, QIcon::Mode m, QIcon::State s) override {
        Letta().paint(p, r, Qt::AlignCenter, m, s);
    }
    QPixmap pixmap(const QSize& dim, QIcon::Mode m, QIcon::State s) override { return Letta().pixmap(dim, m, s); }
    QSize actualSize(const QSize& dim, QIcon::Mode m, QIcon::State s) override {
        return Letta().actualSize(dim, m, s);
    }
    QList<QSize> availableSizes(QIcon::Mode m, QIcon::State s) override { return Letta().availableSizes(m, s); }
    QPixmap scaledPixmap(const QSize& dim, QIcon::Mode m, QIcon::State s, qreal scala) override {
        return Letta().pixmap(dim, scala, m, s);
    }
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("IconaDaFile"); }
    QIconEngine* clone() const override { return new IconaDaFile(*this); }

private:
    const QIcon& Letta() {
        if (!letta_) letta_ = QIcon(FiguraEsterna(file_));
        return *letta_;
    }
    std::filesystem::path file_;
    std::optional<QIcon> letta_;
};

}  // namespace

QImage ImmagineEsterna(const std::filesystem::path& file, std::string* errore) {
    const LetturaEsterna l = LeggiFileEsterno(file, TipoFileEsterno::Bitmap);
    if (!l.ok) {
        if (errore != nullptr) *errore = l.errore;
        return {};
    }
    QImage img;
    img.loadFromData(reinterpret_cast<const uchar*>(l.bytes.data()), static_cast<int>(l.bytes.size()));
    return img;
}

QPixmap FiguraEsterna(const std::filesystem::path& file) { return QPixmap::fromImage(ImmagineEsterna(file)); }

QIcon IconaEsterna(const std::filesystem::path& file) { return QIcon(new IconaDaFile(file)); }

}  // namespace parvela::comune
