/*
 * Checks the byte and text helpers beneath the serial protocol by comparing each result with a
 * literal. The request framed by FrameTerminale, which depends on the checksum, is the reference
 * the reply tests build on: received text is judged against it to tell an echo from an answer.
 * Expected frames are spelled out byte by byte, so a change in framing or checksum shows up here.
 * No port is opened and the tests share no state, so their order is free.
 */
#include <gtest/gtest.h>

#include "device/Frame.h"
#include "device/ModTx.h"

using namespace parvela::device;

TEST(Frame, ChecksumsOfTheKnownFrames) {
    // The check is the low byte of the sum of the characters, as two uppercase hex digits: "00GOD"
    // adds up to 0x13A, giving "3A". Empty text gives empty text, not "00".
    const std::pair<const char*, const char*> casi[] = {
        {"00SYS", "5F"}, {"00PAG", "38"}, {"00GOD", "3A"}, {"0000MENU", "F5"}, {"00menu", "15"}, {"00v", "D6"},
        {"00CLS", "42"}, {"00boot", "14"}, {"00RESET", "E3"}, {"00CLF", "35"}, {"00clf", "95"}, {"00MENU", "95"},
        {"00O105032024090703", "A3"}, {"\x0A", "0A"}, {"", ""}};
    for (auto& [t, ck] : casi) EXPECT_EQ(CalcolaCheck(t), ck) << t;
    // The checksum covers the "00" put before the command but not the STX. The literal is split
    // because a hex escape takes in every hex digit after it.
    EXPECT_EQ(FrameTerminale("GOD"), "\x02" "00GOD3A\x03");
    EXPECT_EQ(CalcolaCheck(std::string("00E0000FFFF\x04")), "81");
    // One '0' turned into 'F' adds 0x16, so the sum goes from 0x281 to 0x297.
    EXPECT_EQ(CalcolaCheck(std::string("00E000FFFFF\x04")), "97");
}

TEST(Frame, AddressBytesAndCaseInsensitiveSearch) {
    // The address goes out high byte first. The explicit length is needed because the first byte
    // is NUL, which would end a plain literal at once.
    EXPECT_EQ(CreaFormatoIndirizzo(0x00FFE080), std::string("\x00\xFF\xE0\x80", 4));
    EXPECT_EQ(CreaFormatoIndirizzo(0), std::string(4, '\0'));
    EXPECT_EQ(CreaFormatoIndirizzo(0x12345678), "\x12\x34\x56\x78");
    EXPECT_EQ(CreaFormatoIndirizzo(-1), std::string(4, '\xFF'));
    EXPECT_TRUE(Contiene("xxokyy", "OK"));
    EXPECT_TRUE(Contiene(std::string("a\0b", 3), std::string(1, '\0')));
    // Empty text contains nothing, not even an empty search, while any other text does contain it.
    EXPECT_FALSE(Contiene("", ""));
    EXPECT_TRUE(Contiene("z", ""));
    EXPECT_FALSE(Contiene("O K", "OK"));
}

TEST(Frame, PathShortenedFolderByFolder) {
    const std::string lungo = "C:\\Documenti\\Progetti\\Impianto\\Linea3\\Versione\\Finale\\abcdefg.s20";
    ASSERT_EQ(lungo.size(), 65u);
    EXPECT_EQ(AccorciaPercorso(lungo), "C:\\..\\Progetti\\Impianto\\Linea3\\Versione\\Finale\\abcdefg.s20");
    const std::string l73 = "C:\\Documenti\\Progetti\\Impianto\\Linea3\\Versione\\Finale\\abcdefghijklmno.s20";
    ASSERT_EQ(l73.size(), 73u);
    // Folders give way from the left until the path fits: "Documenti" to ".." leaves 66
    // characters, still too long, and "Progetti" to ".." leaves 60, which is accepted.
    EXPECT_EQ(AccorciaPercorso(l73).size(), 60u);
    EXPECT_EQ(AccorciaPercorso(l73), "C:\\..\\..\\Impianto\\Linea3\\Versione\\Finale\\abcdefghijklmno.s20");
    // With no folder between drive and file name there is nothing to shorten, so the path stays
    // whole at 73 characters.
    const std::string senza = "C:\\" + std::string(70, 'x');
    EXPECT_EQ(AccorciaPercorso(senza), senza);
    EXPECT_EQ(TestoPorta(1, ParametriPorta{}), "COM 1  19200,N,8,1");
}

// Where a reply may begin: past our own request come back and past noise ended before any frame, at
// the STX of a frame behind other noise; nothing passed while a piece has no end yet.
TEST(Frame, WhereTheReplyMayBegin) {
    const std::string req = FrameTerminale("e000008"), ack = "\x02\x06" "06\x03";
    struct Caso {
        const char* nome;
        std::string ricevuto;
        // Offset into the received text; 0 also stands for noise or a partial echo that may still
        // be growing.
        std::size_t atteso;
        bool ancheOk = false, eco = false;
    };
    const Caso casi[] = {
        {"nothing yet", "", 0},
        {"the reply at once", ack, 0},
        {"a stray CR", "\r" + ack, 1},
        {"CR LF, then the frame", "\r\n" + ack, 2},
        {"garbage ended by ETX", "x\x03" + ack, 2},
        {"garbage with no end mark", "zz" + ack, 2},
        {"our request, then noise, then the frame", req + "\r" + ack, req.size() + 1, false, true},
        {"our request only", req, req.size(), false, true},
        {"a part of our request", req.substr(0, 4), 0},
        {"noise not ended yet", "zz", 0},
        {"OK is the text acknowledgement", "ok\r", 0, true},
        {"OK is noise where no text acknowledges", "OK\r" + ack, 3},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        // Cleared for each case, so an echo found in one cannot pass for the next.
        bool eco = false;
        EXPECT_EQ(InizioRisposta(c.ricevuto, req, 0, false, &eco, c.ancheOk), c.atteso);
        EXPECT_EQ(eco, c.eco);
    }
}

// An acknowledgement where the reply begins, in any form that holds it; a refusal anywhere wins.
TEST(Frame, AcknowledgementWhereTheReplyBegins) {
    const std::string req = FrameTerminale("boot"), ack = "\x02\x06" "06\x03";
    // A bare ACK counts after a CR, which ends the noise, but not straight after "x", where only
    // an STX could mark a new start.
    const std::pair<std::string, Conferma> casi[] = {
        {"\x06", Conferma::Ack},
        {ack, Conferma::Ack},
        {"\x02\x06\x03", Conferma::Ack},
        {"\x06\r", Conferma::Ack},
        {req + "\x06", Conferma::Ack},
        {req + ack, Conferma::Ack},
        {"zz" + ack, Conferma::Ack},
        {"\r\x06", Conferma::Ack},
        {"", Conferma::NonRisposta},
        {req, Conferma::NonRisposta},
        {"x\x06", Conferma::NonRisposta},
        {"\x06\x15", Conferma::Nak},
        {"\x15\r\x06", Conferma::Nak},
        {ack + "\x02\x15" "15\x03", Conferma::Nak},
    };
    for (const auto& [venuto, atteso] : casi) EXPECT_EQ(ConfermaAck(venuto, req), atteso) << TestoLeggibile(venuto);
}

// Nothing answered: nothing came, or only our request come back (an adapter that ties TX to RX);
// a refusal or noise came from something on the line.
TEST(Frame, NothingAnsweredIsNothingOrOurRequestBack) {
    const std::string req = FrameTerminale("MENU"), nak = "\x02\x15" "15\x03";
    // Repeated echoes and a cut last one still count as silence, but the match must start at the
    // request's first byte.
    const std::pair<std::string, bool> casi[] = {
        {"", true},
        {req, true},
        {req + req + req.substr(0, 3), true},
        {req.substr(0, 5), true},
        {nak, false},
        {req + nak, false},
        {"\r", false},
        {req.substr(1), false},
    };
    for (const auto& [venuto, niente] : casi) EXPECT_EQ(NienteRisposto(venuto, req), niente) << TestoLeggibile(venuto);
    EXPECT_TRUE(NienteRisposto("\x7F", "\x7F"));
    EXPECT_FALSE(NienteRisposto("\x79", "\x7F"));
}
