#pragma once
// A key typed into a text box under the Cyrillic keyboard enters as its terminal code, once, as it is
// typed. Mapping a whole box afterwards would also turn the letters already in it: the terminal's
// look-alike Cyrillic letters (С, Т, О...) share their codes with the Latin keys.
#include <QObject>
#include <functional>

#include "common/Codifica.h"

class QKeyEvent;
class QLineEdit;

namespace parvela::grafico::ui {

// A printable key without Ctrl or Alt goes into `box` as the code `mappa` gives it, shown in `pagina`;
// true when the key was taken (a key the map leaves as it is goes on as usual).
bool InserisciTastoMappato(QLineEdit& box, const QKeyEvent& k, comune::CodePage pagina, const std::function<int(int)>& mappa);

// The same as a filter on one box, owned by the box.
class FiltroTastoMappato : public QObject {
public:
    FiltroTastoMappato(QLineEdit* box, std::function<comune::CodePage()> pagina, std::function<int(int)> mappa);
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QLineEdit* box_;
    std::function<comune::CodePage()> pagina_;
    std::function<int(int)> mappa_;
};

}  // namespace parvela::grafico::ui
