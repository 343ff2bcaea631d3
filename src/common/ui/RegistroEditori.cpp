/*
 * Keeps editors and separate windows in two lists, searched from the front by name or role, and
 * the layouts in a map by display kind. The look-ups hand out pointers into the lists, so a
 * pointer kept across a later Registra of the same kind may dangle.
 */
#include "common/ui/RegistroEditori.h"

#include <algorithm>

namespace parvela::comune::ui {

void RegistroEditori::Registra(DescrittoreEditore d) {
    // A descriptor registered again takes the slot of the old one, so its rank in the look-ups by
    // role stays the same.
    auto it = std::find_if(editori_.begin(), editori_.end(), [&](const auto& e) { return e.nome == d.nome; });
    if (it != editori_.end()) *it = std::move(d);
    else editori_.push_back(std::move(d));
}

void RegistroEditori::Registra(DescrittoreFinestra d) {
    auto it = std::find_if(finestre_.begin(), finestre_.end(), [&](const auto& e) { return e.nome == d.nome; });
    if (it != finestre_.end()) *it = std::move(d);
    else finestre_.push_back(std::move(d));
}

const DescrittoreEditore* RegistroEditori::Trova(const QString& nome) const {
    for (const DescrittoreEditore& d : editori_)
        if (d.nome == nome) return &d;
    return nullptr;
}

const DescrittoreFinestra* RegistroEditori::TrovaFinestra(std::string_view nome) const {
    const QString n = QString::fromUtf8(nome.data(), static_cast<qsizetype>(nome.size()));
    for (const DescrittoreFinestra& d : finestre_)
        if (d.nome == n) return &d;
    return nullptr;
}

const DescrittoreEditore* RegistroEditori::PerRuolo(RuoloEditore ruolo, const QString& display) const {
    // The first match in order of registration wins. The kind must equal a whole entry apart from
    // case: "text" finds "TEXT", "TEX" finds nothing.
    for (const DescrittoreEditore& d : editori_)
        if (d.ruolo == ruolo && d.display.contains(display, Qt::CaseInsensitive)) return &d;
    return nullptr;
}

const DescrittoreFinestra* RegistroEditori::FinestraPerRuolo(RuoloEditore ruolo) const {
    for (const DescrittoreFinestra& d : finestre_)
        if (d.ruolo == ruolo) return &d;
    return nullptr;
}

void RegistroEditori::ImpostaLayout(const QString& display, std::vector<PassoLayout> passi) {
    layout_[display.toUpper()] = std::move(passi);
}

const std::vector<PassoLayout>& RegistroEditori::Layout(const QString& display) const {
    // An unknown kind gives this shared empty list, static because the caller receives a
    // reference.
    static const std::vector<PassoLayout> nessuno;
    const auto it = layout_.find(display.toUpper());
    return it == layout_.end() ? nessuno : it->second;
}

}  // namespace parvela::comune::ui
