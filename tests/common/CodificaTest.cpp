#include "common/Codifica.h"

#include <gtest/gtest.h>

using namespace parvela;

TEST(Encoding, SingleByteToUtf8AndBack) {
    const std::string bytes = "Citt\xe0 \x80 \x9c x\x81";  // à, euro, oe, an undefined code
    const std::string utf8 = comune::DaSingoloByte(bytes);
    EXPECT_EQ(utf8, "Citt\u00e0 \u20ac \u0153 x\u0081");
    EXPECT_EQ(comune::ASingoloByte(utf8), bytes);
    std::string all;
    for (int b = 0; b < 256; ++b) all.push_back(char(b));
    EXPECT_EQ(comune::ASingoloByte(comune::DaSingoloByte(all)), all);
    for (comune::CodePage pagina : {comune::CodePage::Windows1251, comune::CodePage::TerminaleCirillico})
        EXPECT_EQ(comune::ASingoloByte(DaSingoloByte(all, pagina), pagina), all);
}

TEST(Encoding, CyrillicPage) {
    EXPECT_EQ(comune::DaSingoloByte("\xc0\xff\xa8", comune::CodePage::Windows1251), "\u0410\u044f\u0401");
    EXPECT_EQ(comune::ASingoloByte("\u0416", comune::CodePage::Windows1251), "\xc6");
}

// A Cyrillic project's texts are the terminal's codes: letters shaped like Latin ones are the Latin
// codes, the others sit where the terminal's Cyrillic set draws them.
TEST(Encoding, TerminalCyrillicPage) {
    const comune::CodePage t = comune::CodePage::TerminaleCirillico;
    EXPECT_EQ(comune::ASingoloByte("СТОП", t), "CTO\xa8");        // СТОП
    EXPECT_EQ(comune::DaSingoloByte("CTO\xa8 \xa0\xe0\xb6", t), "CTOП БДж");
    EXPECT_EQ(comune::ASingoloByte("Ёёь", t), "\xa2\xb5\xc4");         // Ё ё ь
    EXPECT_EQ(comune::ASingoloByte("¨", t), "?");  // ¨ gave its code to П
    EXPECT_EQ(comune::PaginaDelSet(1), t);
    EXPECT_EQ(comune::PaginaDelSet(0), comune::CodePage::Windows1252);
}

TEST(Encoding, WhatThePageCannotHoldBecomesTheSubstitute) {
    EXPECT_EQ(comune::ASingoloByte("\u0416z"), "?z");            // Cyrillic in the Western page
    EXPECT_EQ(comune::ASingoloByte("a\xc3"), "a?");              // cut sequence
    EXPECT_EQ(comune::ASingoloByte("\xc0\xaf|\xed\xa0\x80"), "??|???");  // overlong form, a surrogate
    EXPECT_EQ(comune::ASingoloByte("\U0001F600", comune::CodePage::Windows1252, '_'), "_");
}

// What a text would lose as single-byte text, each character once, in its order; a cut sequence too.
TEST(Encoding, CharactersThePageCannotHold) {
    EXPECT_EQ(comune::CaratteriNonTenuti("Citt\u00e0 \u20ac"), "");
    EXPECT_EQ(comune::CaratteriNonTenuti("\u0141\u00f3d\u017a \u0141ask \U0001F600"), "\u0141\u017a\U0001F600");
    EXPECT_EQ(comune::CaratteriNonTenuti("\u0416\u0416a", comune::CodePage::Windows1251), "");
    EXPECT_EQ(comune::CaratteriNonTenuti("\u0416\u0416a"), "\u0416");
    EXPECT_EQ(comune::CaratteriNonTenuti("a\xc3"), "\xc3");
    // A Cyrillic project's letters shaped like Latin ones have the Latin codes: held.
    EXPECT_EQ(comune::CaratteriNonTenuti("\u0421\u0422\u041e\u041f", comune::CodePage::TerminaleCirillico), "");
}

// A path is shown by its own UTF-8; only a name that is not UTF-8 (kept by an older version as
// single-byte text) is shown by the code page, never as broken characters.
TEST(Encoding, PathsShowTheirOwnUtf8) {
    const struct {
        std::string percorso, mostrato;
    } casi[] = {
        {"/p/linea.vrl", "/p/linea.vrl"},
        {"/p/Prova \u00e8/\u0142.vrl", "/p/Prova \u00e8/\u0142.vrl"},
        {"/p/\ufffd.vrl", "/p/\ufffd.vrl"},
        {"/p/Prova \xe8.vrl", "/p/Prova \u00e8.vrl"},
        {"/p/\xc3", "/p/\u00c3"},                  // cut sequence
        {"/p/\xed\xa0\x80", "/p/\u00ed\u00a0\u20ac"},  // a surrogate is no UTF-8
    };
    for (const auto& c : casi) EXPECT_EQ(comune::PercorsoLeggibile(c.percorso), c.mostrato) << c.percorso;
}
