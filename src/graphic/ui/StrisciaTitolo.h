#pragma once
// The caption strip along the left edge of the graphic tool windows (`picCaption`): the title written
// down it one letter a line, a collapse button and a close button, disabled unless the window lets it
// hide the window. A double click or the collapse button narrows the window to the strip and back;
// dragging the strip moves the window. The window's frame grows to hold what the window shows, as its
// rows and captions change with the object shown and the language.
#include <QString>
#include <QWidget>

class QToolButton;

namespace parvela::grafico::ui {

class StrisciaTitolo : public QWidget {
public:
    // `finestra`: the tool window whose left edge the strip is.
    explicit StrisciaTitolo(QWidget* finestra);

    // Clears the strip and writes the title from the top down: the first letter at (5, 30), each next
    // one a text line and one pixel lower.
    void ScriviCaptionToolbar(const QString& titolo);
    const QString& Titolo() const { return titolo_; }
    // Collapse and expand.
    void Commuta();
    // The close button enabled: it hides the window, which stays loaded. Called once.
    void ChiusuraNasconde();
    bool Ridotta() const { return larghezza_ > 0; }

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    // What is resized and moved: the tool window's own frame (its sub-window or top-level window).
    QWidget* Ospite() const;

    QWidget* finestra_;
    QString titolo_;
    int larghezza_ = 0;  // the width before collapsing; 0 while expanded
    QPoint presa_;
    bool trascina_ = false;
    QToolButton* cmdWindowAction_[2];
};

}  // namespace parvela::grafico::ui
