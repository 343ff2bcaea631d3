#pragma once
// The editor windows the main window can build. Each area's ui/ folder registers its editors at
// start-up (Avvio.cpp); the main window creates, captions, sizes and routes through this table and
// lists no editor itself. A later registration under the same name replaces the earlier one.
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace parvela {
struct ConfigurazioneTerminale;
}
namespace parvela::progetto::ui {
class DocumentoQt;
}

namespace parvela::shell::ui {

enum class RuoloEditore { Pagine, Allarmi, Pannello };

struct DescrittoreEditore {
    QString nome;  // the window's objectName, by which commands reach it
    // The caption in the UI language; `lingua` is the name of the project's current language.
    std::function<QString(const QString& lingua)> titolo;
    RuoloEditore ruolo = RuoloEditore::Pannello;
    QStringList display;   // the display kinds it serves ("TEXT", "GRAPHIC")
    bool grafico = false;  // a graphic editor (its own unload flag)
    std::function<QSize(const ConfigurazioneTerminale&)> dimensioni;
    // The body of the window, on the open project's document.
    std::function<QWidget*(progetto::ui::DocumentoQt& documento, QSize dimensioni)> crea;
    // The routines it answers, called on its body.
    std::map<std::string, std::function<int(QWidget& corpo, int argomento)>, std::less<>> routine;
};

class RegistroEditori {
public:
    void Registra(DescrittoreEditore d);
    const DescrittoreEditore* Trova(const QString& nome) const;
    const DescrittoreEditore* Trova(std::string_view nome) const {
        return Trova(QString::fromUtf8(nome.data(), static_cast<qsizetype>(nome.size())));
    }
    // The editor of a role for a display kind, or null.
    const DescrittoreEditore* PerRuolo(RuoloEditore ruolo, const QString& display) const;
    const std::vector<DescrittoreEditore>& Tutti() const { return editori_; }

private:
    std::vector<DescrittoreEditore> editori_;
};

// Plain editors for the windows no area registers: an empty surface at the terminal's size, page and
// alarm navigation on the document.
void RegistraEditoriSegnaposto(RegistroEditori& registro);

}  // namespace parvela::shell::ui
