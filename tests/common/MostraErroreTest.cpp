/*
 * Checks the message MostraErrore builds, caught by a recording sink, both when the caller passes
 * number and description and when they come from the exception being handled.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "common/MostraErrore.h"
#include "common/RagioneFile.h"
#include "platform/MessageSink.h"

namespace parvela {
namespace {

TEST(ShowError, NumberRoutineDescriptionAndExtraLine) {
    platform::RecordingMessageSink messaggi;
    comune::MostraErrore("GetNameFile", "D:\\x\xe8.txt", 53, "File not found");
    comune::MostraErrore("Carica", "", 5, "Denied");
    ASSERT_EQ(messaggi.messaggi.size(), 2u);
    // A bare CR separates the lines. The single byte E8 in the path arrives as the UTF-8 pair C3
    // A8.
    EXPECT_EQ(messaggi.messaggi[0].testo, "Error 53 nella routine GetNameFile \rFile not found\rD:\\x\xc3\xa8.txt");
    EXPECT_EQ(messaggi.messaggi[0].titolo, "Parvela");
    EXPECT_EQ(messaggi.messaggi[0].stile, platform::Stile::Exclamation);
    // An empty extra text adds neither a line nor a closing CR.
    EXPECT_EQ(messaggi.messaggi[1].testo, "Error 5 nella routine Carica \rDenied");
}

// Inside a catch block: the error being handled gives the number and text.
TEST(ShowError, TheExceptionBeingHandled) {
    platform::RecordingMessageSink messaggi;
    try {
        throw std::filesystem::filesystem_error("copy", std::make_error_code(std::errc::no_such_file_or_directory));
    } catch (...) {
        comune::MostraErrore("Copia", "a.lad");
    }
    try {
        throw std::runtime_error("broken");
    } catch (...) {
        comune::MostraErrore("Leggi");
    }
    ASSERT_EQ(messaggi.messaggi.size(), 2u);
    // The number is the exception's error code and the description is RagioneErrno's text for it,
    // so "copy" from the exception does not appear.
    EXPECT_EQ(messaggi.messaggi[0].testo, "Error " + std::to_string(ENOENT) + " nella routine Copia \r" +
                                              comune::RagioneErrno(ENOENT) +
                                              "\ra.lad");
    // A runtime_error carries no code, so the number is 0 and what() gives the description.
    EXPECT_EQ(messaggi.messaggi[1].testo, "Error 0 nella routine Leggi \rbroken");
}

}  // namespace
}  // namespace parvela
