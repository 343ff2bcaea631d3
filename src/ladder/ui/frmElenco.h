#pragma once
#include <QDialog>
#include <string>
#include <vector>

#include "ladder/ContestoDialoghi.h"

class QListWidget;

namespace parvela::ladder::ui {

// The operand chooser: the caller fills the list and reads the choice back.
class frmElenco : public QDialog {
    Q_OBJECT
public:
    explicit frmElenco(QWidget* padre = nullptr);
    void Riempi(const std::vector<std::string>& voci);
    // Shows the window modally with the caller's operand and symbol preset.
    SceltaElenco Scegli(const std::string& operando, const std::string& simbolo);

private:
    void SceltaOperando();
    void EvidenziaVoce(const std::string& operando);
    QListWidget* lstElenco_;
    SceltaElenco scelta_;
};

}  // namespace parvela::ladder::ui
