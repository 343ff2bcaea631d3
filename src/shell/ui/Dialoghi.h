#pragma once
#include <QDialog>
#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTimer;

namespace parvela::shell::ui {

// The shared please-wait window. Its cancel button (hidden until the caller shows it) sets
// AttesaAnnullata.
class frmWait : public QDialog {
    Q_OBJECT
public:
    explicit frmWait(QWidget* parent = nullptr);
    QLabel* Label1;
    QLabel* Label2;
    QPushButton* cmdAnnulla;
    void ChangeLangWait();

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    void reject() override {}  // no close box: only the operation closes it
};

// The shared progress window; its cancel button sets ProgressoAnnullato.
class frmProgress : public QDialog {
    Q_OBJECT
public:
    explicit frmProgress(QWidget* parent = nullptr);
    QLabel* lblInfo1[3];
    QProgressBar* pBar1;
    QPushButton* cmdAnnulla;

protected:
    void showEvent(QShowEvent* e) override;
    void reject() override;
};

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
};

// The about box with its rising credit lines.
class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);
    static QString Versione();
};

// The splash window shown while the main window loads.
class frmPresentazione : public QWidget {
    Q_OBJECT
public:
    frmPresentazione();

protected:
    void paintEvent(QPaintEvent* e) override;
};

}  // namespace parvela::shell::ui

class QComboBox;

namespace parvela::shell::ui {

// Picks the terminal model of a received image whose type code is unknown; OK writes the model line.
class frmNomeTerm : public QDialog {
    Q_OBJECT
public:
    explicit frmNomeTerm(QWidget* parent = nullptr);
    QComboBox* cmbNomeTerm;
    QPushButton* cmdOK;

protected:
    void showEvent(QShowEvent* e) override;
};

}  // namespace parvela::shell::ui
