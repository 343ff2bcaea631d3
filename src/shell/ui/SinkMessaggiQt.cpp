#include "shell/ui/SinkMessaggiQt.h"

#include "common/ui/DentroSchermo.h"

#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <QPushButton>

#include "common/ui/FinestraPrincipale.h"

namespace parvela::shell::ui {

namespace {

// The window a box belongs over. Without a window manager to hand out the focus (or between one
// dialog closing and the next window taking it) no window is active, and a box with no parent
// opens at the screen's corner: the modal dialog in front, else the active window, else the
// program's main window.
QWidget* FinestraDelMessaggio() {
    if (QWidget* w = QApplication::activeModalWidget(); w && w->isVisible()) return w;
    if (QWidget* w = QApplication::activeWindow(); w && w->isVisible()) return w;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && qobject_cast<comune::ui::FinestraPrincipale*>(w)) return w;
    return nullptr;
}

}  // namespace

int SinkMessaggiQt::Mostra(const platform::Messaggio& m) {
    namespace S = platform::Stile;
    namespace R = platform::Risposta;
    QMessageBox box(FinestraDelMessaggio());
    box.setObjectName("MsgBox");
    box.setWindowTitle(QString::fromStdString(m.titolo.empty() ? std::string("Parvela") : m.titolo));
    box.setText(QString::fromStdString(m.testo));
    switch (m.stile & S::MascheraIcona) {
        case S::Critical: box.setIcon(QMessageBox::Critical); break;
        case S::Question: box.setIcon(QMessageBox::Question); break;
        case S::Exclamation: box.setIcon(QMessageBox::Warning); break;
        case S::Information: box.setIcon(QMessageBox::Information); break;
        default: break;
    }
    struct Tasto { QMessageBox::StandardButton qt; int risposta; };
    std::vector<Tasto> tasti;
    switch (m.stile & S::MascheraPulsanti) {
        case S::OkCancel: tasti = {{QMessageBox::Ok, R::Ok}, {QMessageBox::Cancel, R::Cancel}}; break;
        case S::YesNoCancel:
            tasti = {{QMessageBox::Yes, R::Yes}, {QMessageBox::No, R::No}, {QMessageBox::Cancel, R::Cancel}};
            break;
        case S::YesNo: tasti = {{QMessageBox::Yes, R::Yes}, {QMessageBox::No, R::No}}; break;
        default: tasti = {{QMessageBox::Ok, R::Ok}}; break;
    }
    QMessageBox::StandardButtons insieme;
    for (const Tasto& t : tasti) insieme |= t.qt;
    box.setStandardButtons(insieme);
    box.setDefaultButton(tasti.front().qt);
    // Closing the box with Esc or its close button: Cancel where there is one, else the first button.
    box.setEscapeButton(insieme.testFlag(QMessageBox::Cancel) ? QMessageBox::Cancel : tasti.front().qt);
    // A short text makes a box narrower than its title, which the title bar then cuts.
    if (auto* griglia = qobject_cast<QGridLayout*>(box.layout()))
        griglia->addItem(new QSpacerItem(comune::ui::LarghezzaPerTitolo(box), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                         griglia->rowCount(), 0, 1, griglia->columnCount());
    box.exec();
    const auto premuto = box.standardButton(box.clickedButton());
    for (const Tasto& t : tasti)
        if (t.qt == premuto) return t.risposta;
    return platform::RispostaPredefinita(m.stile);
}

}  // namespace parvela::shell::ui
