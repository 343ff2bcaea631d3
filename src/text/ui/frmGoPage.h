#pragma once
// The go-to and add-many dialog: jumps to a page or alarm by name, or adds pages or alarms up to a
// chosen number. Modeless: its list is filled, for the mode it opened in, when it opens and again
// whenever the pages or alarms change under it.
#include <QDialog>
#include <functional>

#include "text/VaiPagina.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace parvela::text::ui {

class frmGoPage : public QDialog {
public:
    // `esegui` carries out OK's action for the list the dialog was filled with.
    frmGoPage(const ContenutoVaiA& contenuto, std::function<void(const ContenutoVaiA&, const AzioneVaiA&)> esegui,
              QWidget* genitore = nullptr);

    const ContenutoVaiA& Contenuto() const { return contenuto_; }
    // The list again, from the project as it stands now (`contenuto`, same mode). The item the user
    // chose stays chosen while it names the same page or alarm (`stessaNumerazione`: none inserted or
    // deleted since) or the same number to add up to; otherwise the current one is.
    void Ricarica(const ContenutoVaiA& contenuto, bool stessaNumerazione);
    // Captions in the UI language, by mode (every activation).
    void ChangeLangGoToPage();

    QComboBox* cmbPagine = nullptr;
    QLabel* lblInsegna[5] = {};
    QLabel* lblPagina[4] = {};
    QPushButton* cmdGoPage[2] = {};

protected:
    bool event(QEvent* e) override;

private:
    void Riempi(int scelta);

    ContenutoVaiA contenuto_;
    std::function<void(const ContenutoVaiA&, const AzioneVaiA&)> esegui_;
    bool riempimentoInCorso_ = true;
    int riempita_ = -1;  // the item a fill chooses by itself: another one shown is the user's choice
};

}  // namespace parvela::text::ui
