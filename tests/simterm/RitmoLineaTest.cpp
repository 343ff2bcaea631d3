#include <gtest/gtest.h>

#include <algorithm>

#include "sim/RitmoLinea.h"

namespace parvela::sim {
namespace {

// At 115,200 baud: 13 bytes of request take 1128 us on the line, 8 bytes of reply 694 us.
constexpr int kBaud = 115200;

TEST(LinePacing, InputTakesItsTimeOnTheLineAndQueuesBehindInputStillOnIt) {
    RitmoLinea r(kBaud);
    EXPECT_EQ(r.DurataUs(13), 1128);
    EXPECT_EQ(r.Arrivati(13, 1000), 2128);
    // Read while the line was still busy with the bytes before them.
    EXPECT_EQ(r.Arrivati(13, 1500), 3256);
    EXPECT_EQ(RitmoLinea().DurataUs(100), 0);  // an unpaced line takes no time
}

TEST(LinePacing, AReplyWrittenLateIsMadeUpOnTheRequestThatAnswersIt) {
    const struct {
        const char* caso;
        int64_t dovuto, scritto, arrivo, fine;
    } casi[] = {
        {"on time: nothing to make up", 10000, 10000, 10100, 10100 + 1128},
        {"late by 300 us, answered at once", 10000, 10300, 10400, 10100 + 1128},
        {"the input was already there: never before the reply's own moment", 10000, 10300, 10050, 10000 + 1128},
        {"answered after the other end had been idle", 10000, 10300, 10300 + 5000, 10300 + 5000 + 1128},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        RitmoLinea r(kBaud);
        r.Uscita(c.dovuto, c.scritto);
        EXPECT_EQ(r.Arrivati(13, c.arrivo), c.fine);
        // Made up once: the next input is paced as it comes.
        EXPECT_EQ(r.Arrivati(13, c.fine + 100), c.fine + 100 + 1128);
    }
}

// A poll of 40 exchanges starting at a clock far from 0, each request sent 100 us after its reply
// is written, with one reply late: a 10 ms stall is made up, a 100 ms one is left; on the line no
// exchange ever takes less than the line's time.
TEST(LinePacing, AStallDoesNotAddUpOverAPollNorMakeTheLineFaster) {
    for (const int64_t stallo : {int64_t(10000), int64_t(100000)}) {
        SCOPED_TRACE(stallo);
        RitmoLinea r(kBaud);
        const int64_t scambio = r.DurataUs(13) + r.DurataUs(8), inizio = 5000000000;
        int64_t arrivo = inizio, dovutoPrima = inizio - scambio;
        for (int i = 0; i < 40; ++i) {
            const int64_t dovuto = r.Arrivati(13, arrivo) + r.DurataUs(8);
            EXPECT_GE(dovuto - dovutoPrima, scambio) << i;
            const int64_t scritto = std::max(dovuto, arrivo) + (i == 3 ? stallo : 0);
            EXPECT_GE(scritto - arrivo, i == 3 || stallo > RitmoLinea::kRecuperoMaxUs ? r.DurataUs(8) : 0) << i;
            r.Uscita(dovuto, scritto);
            arrivo = scritto + 100;
            dovutoPrima = dovuto;
        }
        const int64_t senzaStallo = inizio + 40 * (scambio + 100);
        if (stallo <= RitmoLinea::kRecuperoMaxUs) { EXPECT_LT(arrivo, senzaStallo + 2000); }
        else { EXPECT_EQ(arrivo, senzaStallo + stallo); }
    }
}

}  // namespace
}  // namespace parvela::sim
