#pragma once
// The windows every area shows: please wait, progress, and the about box.
#include <QDialog>
#include <QColor>
#include <QImage>
#include <QStringList>
#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

namespace parvela::comune::ui {

// The grey of the shared small windows, white text.
void SfondoGrigio(QWidget* w);

// The shared please-wait window. Its cancel button (hidden until the caller shows it) sets
// `*annullata`, the flag the waiting loop polls.
class frmWait : public QDialog {
    Q_OBJECT
public:
    explicit frmWait(QWidget* parent = nullptr, bool* annullata = nullptr);
    QLabel* Label1;
    QLabel* Label2;
    QPushButton* cmdAnnulla;
    void ChangeLangWait();

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    void reject() override {}  // no close box: only the operation closes it
};

// The shared progress window; its cancel button sets `*annullata`.
class frmProgress : public QDialog {
    Q_OBJECT
public:
    explicit frmProgress(QWidget* parent = nullptr, bool* annullata = nullptr);
    QLabel* lblInfo1[3];
    QProgressBar* pBar1;
    QPushButton* cmdAnnulla;

protected:
    void showEvent(QShowEvent* e) override;
    void reject() override;
};

// The about box with its rising credit lines.
// The colour of a credit line of the about box whose baseline is at y in its scroll panel: white
// low in the panel, darkening as it rises, black near the top.
QColor ColoreCredito(int y);

// The about box's scroll panel. Each frame (every 30 ms) draws the credit block at its offset into a
// buffer, shows the buffer and moves the block up one pixel; once its last line has left the top,
// the block starts again from the bottom in a frame that leaves the panel as it was.
class PannelloCrediti : public QWidget {
public:
    explicit PannelloCrediti(QWidget* parent = nullptr);
    void Fotogramma();
    int Scorrimento() const { return y0_; }
    // The block's seven lines, in the interface language.
    static QStringList Righe();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QImage buffer_, mostrato_;
    int y0_;
};

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);
    static QString Versione();
};

}  // namespace parvela::comune::ui
