#pragma once
// The shell's own start-up windows.
#include <QDialog>
#include <QWidget>

class QPushButton;
class QRadioButton;

namespace parvela::shell::ui {

// The first-start choice of the UI language; English is chosen when it opens.
class frmSceltaLingua : public QDialog {
    Q_OBJECT
public:
    explicit frmSceltaLingua(QWidget* parent = nullptr);
    QRadioButton* optLingua[3];
    QPushButton* cmdOK;
    // 0, 10000 or 20000 for the chosen button.
    int Offset() const;

protected:
    void reject() override {}  // the choice must be made
    void showEvent(QShowEvent* e) override;
};

// The splash window shown while the main window loads.
class frmPresentazione : public QWidget {
    Q_OBJECT
public:
    frmPresentazione();
    // True once it has been drawn: showing it may already have painted it.
    bool Dipinta() const { return dipinta_; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    bool dipinta_ = false;
};

}  // namespace parvela::shell::ui
