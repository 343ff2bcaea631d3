#pragma once
// An editable list of the option windows (the two 0 to 15 lists of the external-variable editor):
// an item picked or its number typed. Digits only from the keyboard; a number past the last item
// takes the last at once; on leaving, the list shows one of its items.
#include <QComboBox>

namespace parvela::progetto::ui {

// A key the numeric boxes let through: control codes (editing, paste, focus) and digits.
bool TastoCifra(const QString& testo);

// The reason a typed text is given back: it names no item ("007", a pasted "3a").
inline constexpr int kMsgValoreNonInElenco = 9575;

class ListaModificabile : public QComboBox {
    Q_OBJECT
public:
    explicit ListaModificabile(QWidget* parent);
    // The item the text names now; while the text names none, the item shown before it.
    int Valore() const;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void Limita();
    void Lascia();
    int Uguale() const;  // the last item equal to the text; -1 for none
};

}  // namespace parvela::progetto::ui
