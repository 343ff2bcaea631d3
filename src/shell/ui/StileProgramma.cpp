#include "shell/ui/StileProgramma.h"

#include <QApplication>
#include <QGuiApplication>
#include <QStyleFactory>
#include <QStyleOption>

namespace parvela::shell::ui {

QIcon StileProgramma::standardIcon(StandardPixmap icona, const QStyleOption* opzione, const QWidget* widget) const {
    if (icona != SP_ToolBarHorizontalExtensionButton && icona != SP_ToolBarVerticalExtensionButton)
        return QProxyStyle::standardIcon(icona, opzione, widget);
    // The direction as the styles read it: the option's, else the application's.
    const bool rtl = opzione ? opzione->direction == Qt::RightToLeft : QGuiApplication::isRightToLeft();
    QIcon& condivisa = estensioni_[icona == SP_ToolBarVerticalExtensionButton][rtl];
    if (condivisa.isNull()) condivisa = QProxyStyle::standardIcon(icona, opzione, widget);
    return condivisa;
}

void InstallaStileProgramma() {
    // The style the application would have made (the desktop's, or the one named by -style).
    QApplication::setStyle(new StileProgramma(QStyleFactory::create(QApplication::style()->name())));
}

QStyle* StileDiBase() {
    QStyle* stile = QApplication::style();
    if (auto* proxy = qobject_cast<QProxyStyle*>(stile); proxy && proxy->baseStyle()) return proxy->baseStyle();
    return stile;
}

}  // namespace parvela::shell::ui
