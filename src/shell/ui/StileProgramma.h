#pragma once
// The program's style, set on the application before its first window.
#include <QIcon>
#include <QProxyStyle>

namespace parvela::shell::ui {

// The desktop's style as it is, except that the arrow every bar's extension button shows (the menu bar
// and each toolbar make one) is read from the style's pictures once per direction and shared: the style
// decodes its picture files again for every bar. The pictures are the style's own, pixel for pixel.
class StileProgramma : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    QIcon standardIcon(StandardPixmap icona, const QStyleOption* opzione = nullptr,
                       const QWidget* widget = nullptr) const override;

private:
    // Horizontal and vertical, left to right and right to left.
    mutable QIcon estensioni_[2][2];
};

// Installs the program's style on the application, over the style it would have taken.
void InstallaStileProgramma();

// The style the program's style stands on (the application's own when it has none over it).
QStyle* StileDiBase();

}  // namespace parvela::shell::ui
