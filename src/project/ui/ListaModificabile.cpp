#include "project/ui/ListaModificabile.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "common/ui/ComboDigitata.h"
#include "common/ui/TestoUi.h"
#include "platform/MessageSink.h"
#include "project/OpzioniProgetto.h"
#include "project/ui/SupportoEditori.h"

namespace parvela::progetto::ui {

bool TastoCifra(const QString& t) { return t.isEmpty() || t[0].unicode() < 32 || (t.size() == 1 && t[0] >= '0' && t[0] <= '9'); }

ListaModificabile::ListaModificabile(QWidget* parent) : QComboBox(parent) {
    comune::ui::ComboDigitata(this);
    connect(lineEdit(), &QLineEdit::textChanged, this, [this] { Limita(); });
}

int ListaModificabile::Uguale() const {
    const QString t = lineEdit()->text().toUpper();
    int trovato = -1;
    for (int i = 0; i < count(); ++i)
        if (itemText(i) == t) trovato = i;
    return trovato;
}

int ListaModificabile::Valore() const {
    const int i = Uguale();
    return i >= 0 ? i : currentIndex();
}

void ListaModificabile::Limita() {
    if (count() == 0 || ValoreTesto(AByte(lineEdit()->text())) < count()) return;
    setCurrentIndex(count() - 1);
    if (lineEdit()->text() != itemText(count() - 1)) lineEdit()->setText(itemText(count() - 1));
}

void ListaModificabile::Lascia() {
    if (count() == 0) return;
    const QString t = lineEdit()->text();
    if (t.isEmpty()) {
        setCurrentIndex(0);
        lineEdit()->setText(itemText(0));
        return;
    }
    if (const int i = Uguale(); i >= 0) {
        setCurrentIndex(i);
        return;
    }
    // Taking the first item would store 0 for a typed "007": the text goes back to the item shown
    // before it, and the user is told why.
    const int prima = std::max(0, currentIndex());
    setCurrentIndex(prima);
    lineEdit()->setText(itemText(prima));
    MessaggioEditore(kMsgValoreNonInElenco, 0, 0, platform::Stile::Exclamation, {},
                     " \"" + AByte(t) + "\" (" + AByte(itemText(0)) + " .. " + AByte(itemText(count() - 1)) + ")");
}

void ListaModificabile::keyPressEvent(QKeyEvent* e) {
    if (!TastoCifra(e->text())) return;
    QComboBox::keyPressEvent(e);
}

void ListaModificabile::focusOutEvent(QFocusEvent* e) {
    // Its own list opening, or another window taking the activation (a message box, another program),
    // is no leaving: the focus comes back to the list.
    if (e->reason() != Qt::PopupFocusReason && e->reason() != Qt::ActiveWindowFocusReason) Lascia();
    QComboBox::focusOutEvent(e);
}

}  // namespace parvela::progetto::ui
