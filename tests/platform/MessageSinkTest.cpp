/*
 * Checks how message boxes are routed to a replaceable sink, so that code asking questions can run
 * without a user. A RecordingMessageSink makes itself current when built, notes each message and
 * answers from its script, and puts back the previous sink when destroyed. Recorders must
 * therefore end in the reverse order of their creation, which nested scopes ensure.
 */
#include "common/MessaggioRisorsa.h"
#include "common/OffsetLingua.h"
#include "common/TabellaStringhe.h"
#include "platform/MessageSink.h"
#include "support/AllaFine.h"

#include <gtest/gtest.h>

using namespace parvela::platform;

TEST(MessageSink, RecordsNumbersAndAnswersFromTheScript) {
    RecordingMessageSink sink;
    sink.risposte = {Risposta::No};
    EXPECT_EQ(parvela::comune::MessaggioRisorsa(512, 0, Stile::YesNo + Stile::Question), Risposta::No);
    EXPECT_EQ(parvela::comune::MessaggioRisorsa(211, 203, 17), Risposta::Ok);  // script used up: first button
    EXPECT_EQ(MsgBox("plain", Stile::YesNoCancel), Risposta::Yes);
    // Stops here on a wrong count, since the checks below index the list.
    ASSERT_EQ(sink.messaggi.size(), 3u);
    // A plain MsgBox has no table number and is recorded as 0.
    EXPECT_EQ(sink.Numeri(), (std::vector<int>{512, 211, 0}));
    EXPECT_EQ(sink.messaggi[0].titolo, "Parvela");
    EXPECT_EQ(sink.messaggi[0].testo, std::string(parvela::comune::TestoTabella(512)));
    EXPECT_EQ(sink.messaggi[1].titolo, std::string(parvela::comune::TestoTabella(203)));
    EXPECT_EQ(sink.messaggi[1].stile, 17);
    EXPECT_EQ(sink.messaggi[2].testo, "plain");
}

TEST(MessageSink, TextsFollowTheLanguageBase) {
    RecordingMessageSink sink;
    // Set up before the base changes, so the shared base returns to 0 even if the ASSERT below
    // leaves early.
    const parvela::test::AllaFine ripristino([] { parvela::comune::ImpostaOffsetLingua(0); });
    parvela::comune::ImpostaOffsetLingua(10000);
    parvela::comune::MessaggioRisorsa(512, 0, 0, " extra");
    ASSERT_EQ(sink.messaggi.size(), 1u);
    // The base is added to the number: 10000 + 512 = 10512.
    EXPECT_EQ(sink.messaggi[0].testo, std::string(parvela::comune::TestoTabella(10512)) + " extra");
}

TEST(MessageSink, RecordersNestAndPutBackTheSinkTheyReplaced) {
    MessageSink* standard = CurrentMessageSink();
    {
        RecordingMessageSink outer;
        {
            RecordingMessageSink inner;
            MsgBox("x");
            EXPECT_EQ(inner.messaggi.size(), 1u);
        }
        EXPECT_EQ(CurrentMessageSink(), &outer);
        // Only the innermost recorder receives a message; nothing is passed outward.
        EXPECT_TRUE(outer.messaggi.empty());
    }
    EXPECT_EQ(CurrentMessageSink(), standard);
}

// The button set alone decides the answer; the icon added to it makes no difference here.
TEST(MessageSink, DefaultAnswerIsTheFirstButton) {
    EXPECT_EQ(RispostaPredefinita(Stile::Ok + Stile::Critical), Risposta::Ok);
    EXPECT_EQ(RispostaPredefinita(Stile::OkCancel + Stile::Exclamation), Risposta::Ok);
    EXPECT_EQ(RispostaPredefinita(Stile::YesNoCancel + Stile::Question), Risposta::Yes);
    EXPECT_EQ(RispostaPredefinita(Stile::YesNo + Stile::Information), Risposta::Yes);
}
