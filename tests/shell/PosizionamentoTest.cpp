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
    // A 100-wide window in an 800 x 600 main window whose bounds are left 4, top 60.
    const Caso casi[] = {
        {"inside stays", {200, 100}, {200, 100}},
        {"left of the bound snaps to it", {-50, 100}, {4, 100}},
        {"on the left bound stays", {4, 100}, {4, 100}},
        {"at the right edge: its right edge meets it", {800, 100}, {700, 100}},
        {"past the right edge", {1500, 100}, {700, 100}},
        {"partly past the right edge stays", {750, 100}, {750, 100}},
        {"above the toolbars", {200, 10}, {200, 60}},
        {"at the bottom edge", {200, 600}, {200, 60}},
        {"below the bottom", {200, 900}, {200, 60}},
        {"both at once", {-5, 700}, {4, 60}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const PostoFinestra p = PosizionaFinestraFiglia(c.prima, 100, 800, 600, 4, 60);
        EXPECT_EQ(p.left, c.dopo.left);
        EXPECT_EQ(p.top, c.dopo.top);
    }
}

}  // namespace
}  // namespace parvela::shell
