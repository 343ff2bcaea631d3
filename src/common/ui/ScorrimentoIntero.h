#pragma once
#include <QScrollArea>

namespace parvela::comune::ui {

// A surface of a fixed size (a canvas, a text grid) that scrolls where its window is smaller than it:
// the window still asks for the whole surface, which QScrollArea's own hint caps at a few dozen
// lines, and follows each new size of it.
class ScorrimentoIntero : public QScrollArea {
public:
    explicit ScorrimentoIntero(QWidget* genitore = nullptr);
    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
};

}  // namespace parvela::comune::ui
