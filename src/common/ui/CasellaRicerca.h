#pragma once
// The box in which an operand's number is typed to search for it.
#include <QEvent>
#include <QLineEdit>

#include "common/NumeroRicerca.h"
#include "common/ui/SelezioneAlFuoco.h"

namespace parvela::comune::ui {

namespace dettaglio {

class FuocoCasellaRicerca : public QObject {
public:
    explicit FuocoCasellaRicerca(QLineEdit* casella) : QObject(casella), casella_(casella) {}

    bool eventFilter(QObject* o, QEvent* e) override {
        if (o != casella_) return false;
        if (e->type() == QEvent::FocusOut) {
            const QString t = QString::fromStdString(CompletaTestoRicerca(casella_->text().toStdString()));
            if (t != casella_->text()) casella_->setText(t);
        } else if (e->type() == QEvent::FocusIn) {
            SelezionaAlFuoco(casella_);
        }
        return false;
    }

private:
    QLineEdit* casella_;
};

}  // namespace dettaglio

// Gives the box its rules: centred, at most five digits up to 65535 as typed, the whole text
// selected when it gets the focus and at least two digits when it loses it.
inline void CasellaRicerca(QLineEdit* casella) {
    casella->setMaxLength(5);
    casella->setAlignment(Qt::AlignCenter);
    QObject::connect(casella, &QLineEdit::textEdited, casella, [casella](const QString& t) {
        const QString f = QString::fromStdString(FiltraTestoRicerca(t.toStdString()));
        if (f != t) casella->setText(f);
    });
    casella->installEventFilter(new dettaglio::FuocoCasellaRicerca(casella));
}

}  // namespace parvela::comune::ui
