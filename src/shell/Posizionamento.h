#pragma once
#include <optional>
#include <string>
#include <vector>

#include "common/RuoloFinestra.h"

namespace parvela::shell {

using comune::RuoloFinestra;

// A coordinate of a default layout in twips: a fixed value, or another window's Left ('L'), Top
// ('T') or bottom edge, Top + Height ('B'), plus the value.
struct Coordinata {
    int twips = 0;
    std::optional<RuoloFinestra> rispettoA;
    char misura = 0;
};

struct RigaLayout {
    RuoloFinestra finestra = RuoloFinestra::Pagine;
    bool minimizzata = false;
    Coordinata left;
    Coordinata top;
};

// The default arrangement of the editor windows for a terminal model, rows in the order they are
// applied. The rows name the windows by role, among the editors of `display` ("TEXT" or "GRAPHIC"),
// which the model's group decides. The model line is compared exactly; a model in no group is placed
// by its display kind.
struct LayoutModello {
    std::string display;
    std::vector<RigaLayout> righe;
};
LayoutModello LayoutFinestreModello(const std::string& lineaModello, const std::string& display,
                                    const std::string& canOpen);

// The display kind whose page editor takes the focus after the default layout; empty when none does.
std::string DisplayEditorPrincipale(const std::string& lineaModello, const std::string& display);

// A tool window of the graphic editors kept reachable when the main window is resized
// (`PosizionaFinestraFiglia`): a left edge left of `limiteSinistro` comes back to it, a window whose
// right edge is past the main window's width is moved so that its right edge meets it; a top edge
// above `limiteAlto`, or at or below the main window's height, goes to `limiteAlto`, and a bottom edge
// past that height is moved up to it. Never left of or above the bounds. All in the same units.
struct PostoFinestra {
    int left = 0, top = 0;
    bool operator==(const PostoFinestra&) const = default;
};
PostoFinestra PosizionaFinestraFiglia(PostoFinestra finestra, int larghezzaFinestra, int altezzaFinestra,
                                      int larghezzaMain, int altezzaMain, int limiteSinistro, int limiteAlto);

// A window's frame in the main window's area, in pixels.
struct Riquadro {
    int x = 0, y = 0, larghezza = 0, altezza = 0;
    bool fisso = false;  // kept where it is (the tool windows); the others clear it
    bool operator==(const Riquadro&) const = default;
};

// The normal windows of a default layout once its rows are applied, in that order. The layout's places
// leave less room than the windows take: a window that would cover part of one placed before it
// moves right of that one when the layout set it beside it, below when the layout set it under it (the
// other way when that one leaves the area); every window is first brought inside the area, a larger one
// with its top-left corner in it.
std::vector<Riquadro> SenzaCoprirsi(std::vector<Riquadro> finestre, int larghezzaArea, int altezzaArea);

// An editor window in an area without scroll bars, where a window past its edge would be out of reach:
// one that wants more room than the area has (`larghezzaVoluta`, `altezzaVoluta`: its whole size) is
// made as small as the area and its own least size allow, and the frame then lies wholly inside, as
// far as it fits.
Riquadro DentroArea(Riquadro finestra, int larghezzaVoluta, int altezzaVoluta, int larghezzaMinima, int altezzaMinima,
                    int larghezzaArea, int altezzaArea);

}  // namespace parvela::shell
