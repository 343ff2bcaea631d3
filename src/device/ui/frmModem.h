#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace parvela::device::ui {

// The telephone number dialog of the modem link: digits only (typed), trimmed on Call.
class frmModem : public QDialog {
    Q_OBJECT
public:
    explicit frmModem(QWidget* parent = nullptr);
    QLabel* imgModem;
    QLabel* lblNumero;
    QLineEdit* txtNumero;
    QPushButton* cmdChiama;
    QPushButton* cmdAnnulla;
    void ChangeLangModem();

    // Shows the dialog modally and stores the number in the modem link state.
    static void Chiedi(QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    // The close box counts as Discard: a stale number from an earlier call must not be dialled.
    void reject() override;
};

}  // namespace parvela::device::ui
