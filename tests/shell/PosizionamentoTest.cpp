// The graphic tool windows kept reachable inside the main window when it is resized.
#include <gtest/gtest.h>

#include "shell/Posizionamento.h"

namespace parvela::shell {
namespace {

TEST(ToolWindowPlacement, BroughtBackInsideOnResize) {
    struct Caso {
        const char* nome;
        PostoFinestra prima, dopo;
    };
    // A 100 x 200 window in an 800 x 600 main window whose bounds are left 4, top 60: it ends wholly
    // inside, never left of or above the bounds.
    const Caso casi[] = {
        {"inside stays", {200, 100}, {200, 100}},
        {"left of the bound snaps to it", {-50, 100}, {4, 100}},
        {"on the left bound stays", {4, 100}, {4, 100}},
        {"right edge on the main window's stays", {700, 100}, {700, 100}},
        {"at the right edge: its right edge meets it", {800, 100}, {700, 100}},
        {"past the right edge", {1500, 100}, {700, 100}},
        {"partly past the right edge comes in", {750, 100}, {700, 100}},
        {"above the toolbars", {200, 10}, {200, 60}},
        {"bottom edge on the main window's stays", {200, 400}, {200, 400}},
        {"partly past the bottom comes up", {200, 500}, {200, 400}},
        {"at the bottom edge", {200, 600}, {200, 60}},
        {"below the bottom", {200, 900}, {200, 60}},
        {"both at once", {-5, 700}, {4, 60}},
        {"partly past both", {780, 550}, {700, 400}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(PosizionaFinestraFiglia(c.prima, 100, 200, 800, 600, 4, 60), c.dopo);
    }
    // Larger than the main window: its top-left corner stays on the bounds.
    EXPECT_EQ(PosizionaFinestraFiglia({300, 300}, 900, 700, 800, 600, 4, 60), (PostoFinestra{4, 60}));
}

// The default layout's windows, larger than the layout's places allow for, clear one another.
TEST(DefaultLayout, WindowsClearTheOnesPlacedBefore) {
    struct Caso {
        const char* nome;
        std::vector<Riquadro> prima, dopo;
    };
    const Caso casi[] = {
        {"apart: left alone", {{6, 33, 300, 100}, {350, 33, 200, 250}}, {{6, 33, 300, 100}, {350, 33, 200, 250}}},
        // The keypad's place falls inside a wide page editor: it goes right of it.
        {"keypad beside the page", {{6, 33, 400, 100}, {350, 33, 200, 250}}, {{6, 33, 400, 100}, {410, 33, 200, 250}}},
        // The alarms editor's top falls inside a tall page editor: it goes below it.
        {"alarms below the page", {{6, 33, 300, 240}, {6, 253, 300, 100}}, {{6, 33, 300, 240}, {6, 277, 300, 100}}},
        // No room on the right: below.
        {"no room on the right", {{6, 33, 700, 100}, {350, 33, 200, 100}}, {{6, 33, 700, 100}, {350, 137, 200, 100}}},
        // A move that would cover another window placed before clears that one too.
        {"chain", {{0, 0, 400, 100}, {410, 0, 200, 300}, {350, 50, 100, 100}},
         {{0, 0, 400, 100}, {410, 0, 200, 300}, {404, 304, 100, 100}}},
        // A tool window stays where it is, even over the page; the window after it clears it.
        {"tool window kept", {{100, 30, 300, 300}, {20, 100, 160, 330, true}, {150, 200, 200, 100}},
         {{100, 30, 300, 300}, {20, 100, 160, 330, true}, {150, 434, 200, 100}}},
        // Past the area's edge: brought in.
        {"outside the area", {{900, 700, 200, 100}}, {{600, 500, 200, 100}}},
        // Larger than the area: its corner stays in it.
        {"larger than the area", {{50, 50, 1000, 700}}, {{0, 0, 1000, 700}}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(SenzaCoprirsi(c.prima, 800, 600), c.dopo);
    }
}

}  // namespace
}  // namespace parvela::shell
