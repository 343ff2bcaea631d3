#pragma once
// The go-to and add-many dialog: jumps to a page or alarm by name, or adds pages or alarms up to a
// chosen number. Modeless; its list is filled once, when it opens, for the mode it opened in.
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
    // Captions in the UI language, by mode (every activation).
    void ChangeLangGoToPage();

    QComboBox* cmbPagine = nullptr;
    QLabel* lblInsegna[5] = {};
    QLabel* lblPagina[4] = {};
    QPushButton* cmdGoPage[2] = {};

protected:
    bool event(QEvent* e) override;

private:
    ContenutoVaiA contenuto_;
    std::function<void(const ContenutoVaiA&, const AzioneVaiA&)> esegui_;
    bool riempimentoInCorso_ = true;
};

}  // namespace parvela::text::ui
