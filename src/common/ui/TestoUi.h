#pragma once
// A string-table text for a window: the table is UTF-8, as Qt takes it.
#include <QString>

#include "common/OffsetLingua.h"

namespace parvela::comune::ui {

inline QString TestoUi(int numero) {
    const std::string_view t = TestoLingua(numero);
    return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
}

}  // namespace parvela::comune::ui
