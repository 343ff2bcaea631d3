#pragma once
// The preview picture of the text dialogs (`picCirillico`): the glyphs of a text as the terminal draws
// them, through the editors' painter.
#include <QWidget>
#include <vector>

#include "graphic/InputTesto.h"

namespace parvela::grafico::ui {

class QuadroAnteprima : public QWidget {
public:
    explicit QuadroAnteprima(QWidget* parent);
    void Imposta(std::vector<Glifo> g);
    const std::vector<Glifo>& Glifi() const { return glifi_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    std::vector<Glifo> glifi_;
};

}  // namespace parvela::grafico::ui
