/*
 * Checks what the keys of two string windows do and which glyphs a preview draws. Pairs of key and
 * modifiers go through TastoGrigliaEditStringhe, which answers with an action type, a command name
 * and a code, while the two shortcut functions answer with a command name alone. The last test
 * converts typed codes and then looks at the strip and position PianoAnteprima picks for a text.
 */
#include <gtest/gtest.h>

#include "text/TastiStringhe.h"

namespace parvela::text {
namespace {

using grafico::StrisciaGlifi;

TEST(StringKeys, GridKeysOfTheStringEditor) {
    // A command name is expected only in the Comando rows and a nonzero code only in Apri rows;
    // elsewhere the empty value is itself checked. The rows with 118 and 120 matter because these
    // are also the ASCII codes of 'v' and 'x': matching letters in lower case would turn function
    // keys into paste and cut.
    struct Caso { int tasto, shift; AzioneGriglia::Tipo tipo; const char* comando; int codice; } casi[] = {
        {'7', 0, AzioneGriglia::Apri, "", '7'},
        {'A', 0, AzioneGriglia::Apri, "", 'A'},
        {8, 0, AzioneGriglia::Apri, "", 0},  // Backspace opens it empty
        {Tasto::Invio, 0, AzioneGriglia::Apri, "", 0},
        {Tasto::Canc, 0, AzioneGriglia::Apri, "", '.'},
        {'A', Tasto::Shift, AzioneGriglia::Niente, "", 0},
        {'A', Tasto::Alt, AzioneGriglia::Niente, "", 0},
        {Tasto::F5, Tasto::Shift, AzioneGriglia::Niente, "", 0},
        {'C', Tasto::Ctrl | Tasto::Shift, AzioneGriglia::Comando, "Copia", 0},
        {'V', Tasto::Ctrl, AzioneGriglia::Comando, "Incolla", 0},
        {118, Tasto::Ctrl, AzioneGriglia::Niente, "", 0},  // Ctrl+F7 is not Ctrl+V
        {120, Tasto::Ctrl | Tasto::Shift, AzioneGriglia::Niente, "", 0},  // Ctrl+Shift+F9 is not Ctrl+X
        {Tasto::F5, 0, AzioneGriglia::Comando, "Successiva", 0},
        {Tasto::Inizio, 0, AzioneGriglia::Comando, "Prima", 0},
        {Tasto::Fine, 0, AzioneGriglia::Comando, "Ultima", 0},
        {Tasto::Esc, 0, AzioneGriglia::Comando, "Esci", 0},
        {Tasto::Giu, 0, AzioneGriglia::Niente, "", 0},
        {Tasto::PagGiu, 0, AzioneGriglia::Niente, "", 0},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::to_string(c.tasto) + "/" + std::to_string(c.shift));
        const AzioneGriglia a = TastoGrigliaEditStringhe(c.tasto, c.shift);
        EXPECT_EQ(a.tipo, c.tipo);
        EXPECT_EQ(a.comando, c.comando);
        EXPECT_EQ(a.codice, c.codice);
    }
}

TEST(StringKeys, TheSameFunctionKeyDiffersBetweenTheWindows) {
    EXPECT_EQ(EditStringheTastiSceltaRapida(Tasto::F5, 0), "Successiva");
    EXPECT_EQ(TabStringheTastiSceltaRapida(Tasto::F5, 0), "Prima");
    EXPECT_EQ(TabStringheTastiSceltaRapida(Tasto::F2, 0), "Applica");
    EXPECT_EQ(TabStringheTastiSceltaRapida(Tasto::F4, 0), "Importa");
    // An empty string means no command: F4 imports only without Ctrl.
    EXPECT_EQ(TabStringheTastiSceltaRapida(Tasto::F4, Tasto::Ctrl), "");
    EXPECT_EQ(TabStringheTastiSceltaRapida(Tasto::F3, 0), "Esporta");
    // Alt held along with Ctrl does not cancel the cut.
    EXPECT_EQ(EditStringheTastiSceltaRapida('X', Tasto::Ctrl | Tasto::Alt), "Taglia");
}

TEST(StringKeys, CyrillicKeysAndPreviewGlyphs) {
    // Under the Cyrillic keyboard "A" enters as 160; a code outside the keys' range stays.
    EXPECT_EQ(CodiceBattuto('A', true), 160);
    // 0xA0 is 160, the code 'A' has just become, so converting a second time does not shift it
    // again.
    EXPECT_EQ(CodiceBattuto(0xA0, true), 0xA0);
    EXPECT_EQ(CodiceBattuto('A', false), 'A');
    EXPECT_TRUE(PianoAnteprima("AB", 0).empty());
    // Code 130 from the special strip at x = 10; a space from the standard strip; a terminal code
    // past 159 from the Cyrillic strip at its own place.
    auto g = PianoAnteprima("\x82 \xA0", 1);
    ASSERT_EQ(g.size(), 3u);
    EXPECT_EQ(g[0].striscia, StrisciaGlifi::Codici128_159);
    // Cells are 5 wide and this strip begins at code 128: (130 - 128) * 5 = 10. The Cyrillic strip
    // below counts from code 0 instead, so 160 lands at 800.
    EXPECT_EQ(g[0].x, 10);
    EXPECT_EQ(g[1].striscia, StrisciaGlifi::Normale);
    EXPECT_EQ(g[2].striscia, StrisciaGlifi::Cirillica);
    EXPECT_EQ(g[2].x, 5 * 160);
}

}  // namespace
}  // namespace parvela::text
