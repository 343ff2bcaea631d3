/*
 * Asks for a telephone number and leaves the answer in the shared modem state, not in a return
 * value. The Call button stores the number and accepts; Cancel, Esc and the close box all pass
 * through reject, which empties it. Chiedi drops the dialog's result, so its caller has to look at
 * the stored number.
 */
#include "device/ui/frmModem.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "device/Modem.h"
#include "device/Trasmissione.h"
#include "platform/ProgramFolder.h"

namespace parvela::device::ui {

namespace {
QString QModem(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }
}  // namespace

frmModem::frmModem(QWidget* parent) : QDialog(parent) {
    setObjectName("frmModem");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(QFont("Segoe UI", 9));
    imgModem = new QLabel(this);
    imgModem->setObjectName("imgModem");
    imgModem->setFrameShape(QFrame::Box);
    imgModem->setFixedSize(66, 66);
    imgModem->setAlignment(Qt::AlignCenter);
    const QPixmap modem(QString::fromStdString(platform::FindInProgramFolder("Pictures/Toolbar/Modem.png").string()));
    if (!modem.isNull()) imgModem->setPixmap(modem.scaled(56, 56, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    lblNumero = new QLabel(this);
    lblNumero->setObjectName("lblNumero");
    lblNumero->setAlignment(Qt::AlignCenter);
    lblNumero->setStyleSheet("color: #00ff00; background: black;");
    txtNumero = new QLineEdit(this);
    txtNumero->setObjectName("txtNumero");
    txtNumero->setAlignment(Qt::AlignCenter);
    txtNumero->installEventFilter(this);
    cmdChiama = new QPushButton(this);
    cmdChiama->setObjectName("cmdChiama");
    cmdChiama->setDefault(true);
    cmdAnnulla = new QPushButton(this);
    cmdAnnulla->setObjectName("cmdAnnulla");
    auto* destra = new QVBoxLayout;
    destra->addWidget(lblNumero);
    destra->addWidget(txtNumero);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(cmdChiama);
    pulsanti->addWidget(cmdAnnulla);
    destra->addLayout(pulsanti);
    auto* h = new QHBoxLayout(this);
    h->addWidget(imgModem);
    h->addLayout(destra);
    // The field's text passes through NumeroComponibile before it is stored, which also covers
    // pasted text, as the key filter does not see it.
    connect(cmdChiama, &QPushButton::clicked, this, [this] {
        StatoModem().NumeroTelefono = NumeroComponibile(txtNumero->text().toStdString());
        accept();
    });
    connect(cmdAnnulla, &QPushButton::clicked, this, [this] { reject(); });
    ChangeLangModem();
    setFixedSize(276, 123);
}

void frmModem::ChangeLangModem() {
    setWindowTitle(QModem(Testo(699)));
    lblNumero->setText(QModem(Testo(700)));
    cmdChiama->setText(QModem(Testo(699)));
    cmdAnnulla->setText(QModem(Testo(318)));
}

// Swallows a key press that would type anything but a digit, by returning true before the field
// gets it.
bool frmModem::eventFilter(QObject* o, QEvent* e) {
    if (o == txtNumero && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const QString t = k->text();
        // "5" passes and "+" is stopped. Backspace and Enter carry control codes below 32, and the
        // arrows no text, so editing and the default button keep working.
        if (t.size() == 1 && t[0].unicode() >= 32 && !(t[0] >= '0' && t[0] <= '9')) return true;
    }
    return QDialog::eventFilter(o, e);
}

void frmModem::reject() {
    // Cleared before the base class closes the dialog, so the number is already gone when exec
    // returns.
    StatoModem().NumeroTelefono.clear();
    QDialog::reject();
}

void frmModem::Chiedi(QWidget* parent) {
    frmModem f(parent);
    f.exec();
}

}  // namespace parvela::device::ui
