#pragma once
// The windows the main window can build, found by role. Each area offers a function in its own ui/
// folder that registers its windows; the program's composition root calls them. The main window
// creates, captions, sizes, lays out and routes through this table and names no window itself.
// A later registration under the same name replaces the earlier one.
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/ui/TabellaRoutine.h"
#include "common/RuoloFinestra.h"

class QWidget;

namespace parvela::catalogo {
struct ConfigurazioneTerminale;
}
namespace parvela::platform {
class SerialLine;
}
namespace parvela::progetto::ui {
class DocumentoQt;
}

namespace parvela::comune::ui {

using RuoloEditore = comune::RuoloFinestra;

struct DescrittoreEditore {
    QString nome;  // the window's objectName, by which commands reach it
    // The caption in the UI language; `lingua` is the name of the project's current language.
    std::function<QString(const QString& lingua)> titolo;
    RuoloEditore ruolo = RuoloEditore::Pulsanti;
    QStringList display;   // the display kinds it serves ("TEXT", "GRAPHIC")
    std::function<QSize(const catalogo::ConfigurazioneTerminale&)> dimensioni;
    // The body of the window, on the open project's document; the body is the class `routine` names.
    std::function<QWidget*(progetto::ui::DocumentoQt& documento, QSize dimensioni)> crea;
    // The routines it answers, called on its body.
    TabellaRoutineCorpo routine;
    // Shown only for terminals with physical keys.
    bool soloTasti = false;
    // Its place is remembered per user with the model it was made for.
    bool ricordaPosto = false;
};

// A window of its own beside the main window (the debugger): shown, hidden and asked by role.
struct DescrittoreFinestra {
    QString nome;
    RuoloEditore ruolo = RuoloEditore::Debugger;
    // Shows the window; over the given line when not null (a modem call's line).
    std::function<void(platform::SerialLine* linea)> mostra;
    std::function<void()> nascondi;
    std::function<bool()> visibile;
    // Shows it over a call's line and returns when the user closes it.
    std::function<void(platform::SerialLine& linea)> suChiamata;
};

// One step of the editors' layout for a display kind: the window opened, shown or left hidden.
struct PassoLayout {
    RuoloEditore ruolo;
    bool mostra = true;
};

class RegistroEditori {
public:
    void Registra(DescrittoreEditore d);
    void Registra(DescrittoreFinestra d);
    const DescrittoreEditore* Trova(const QString& nome) const;
    const DescrittoreEditore* Trova(std::string_view nome) const {
        return Trova(QString::fromUtf8(nome.data(), static_cast<qsizetype>(nome.size())));
    }
    const DescrittoreFinestra* TrovaFinestra(std::string_view nome) const;
    // The editor of a role for a display kind, or null.
    const DescrittoreEditore* PerRuolo(RuoloEditore ruolo, const QString& display) const;
    const DescrittoreFinestra* FinestraPerRuolo(RuoloEditore ruolo) const;
    const std::vector<DescrittoreEditore>& Tutti() const { return editori_; }
    const std::vector<DescrittoreFinestra>& Finestre() const { return finestre_; }

    // The order in which a new project of a display kind opens its editors; the last step shown is
    // the one in front.
    void ImpostaLayout(const QString& display, std::vector<PassoLayout> passi);
    const std::vector<PassoLayout>& Layout(const QString& display) const;

private:
    std::vector<DescrittoreEditore> editori_;
    std::vector<DescrittoreFinestra> finestre_;
    std::map<QString, std::vector<PassoLayout>> layout_;
};

}  // namespace parvela::comune::ui
