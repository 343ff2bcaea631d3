#pragma once
// Nothing more reaches the terminal once the debugger has stopped. A request written just before the
// stop may still be on its way to the terminal's thread, so the count starts once the line has been
// quiet for a while, and must then stay where it is.
#include <gtest/gtest.h>

#include <QTest>

#include "sim/SimTerminale.h"

namespace parvela::test {

inline void NessunaAltraRichiesta(const sim::SimTerminale& sim) {
    int richieste = sim.richiesteMemoria();
    for (int quiete = 0, giri = 0; quiete < 3 && giri < 100; ++giri) {
        QTest::qWait(50);
        const int ora = sim.richiesteMemoria();
        quiete = ora == richieste ? quiete + 1 : 0;
        richieste = ora;
    }
    QTest::qWait(150);
    EXPECT_EQ(sim.richiesteMemoria(), richieste);
}

}  // namespace parvela::test
