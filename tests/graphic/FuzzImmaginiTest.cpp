// Random damage to valid bitmaps and image strings never crashes their readers, and whatever they
// accept is a whole picture. PARVELA_FUZZ_ROUNDS sets the rounds (the suite runs a short time).
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <random>

#include "support/GiriFuzz.h"
#include "graphic/Bitmap.h"
#include "project/StringaImmagine.h"

namespace parvela::grafico {
namespace {

::parvela::test::GiriFuzz Giri() { return ::parvela::test::GiriFuzz(1500); }

progetto::Pixel Figura(int w, int h, std::mt19937& rng) {
    progetto::Pixel p;
    p.larghezza = w;
    p.altezza = h;
    for (int i = 0; i < w * h; ++i) p.rgb.push_back(static_cast<int32_t>(rng() & 0xFFFFFF));
    return p;
}

// Overwrites, cuts, inserts or repeats bytes, and now and then writes a large number into a header
// field, where a reader is most likely to trust it.
template <typename Testo>
void Danneggia(Testo& s, std::mt19937& rng) {
    const int modifiche = 1 + static_cast<int>(rng() % 4);
    for (int m = 0; m < modifiche && !s.empty(); ++m) {
        const size_t at = rng() % s.size();
        switch (rng() % 5) {
            case 0: s[at] = static_cast<typename Testo::value_type>(rng() & 0xFF); break;
            case 1: s.erase(s.begin() + static_cast<std::ptrdiff_t>(at), s.begin() + static_cast<std::ptrdiff_t>(std::min(s.size(), at + 1 + rng() % 16))); break;
            case 2: s.insert(s.begin() + static_cast<std::ptrdiff_t>(at), static_cast<typename Testo::value_type>(rng() & 0xFF)); break;
            case 3: {
                const size_t campo = rng() % std::min<size_t>(s.size(), 64);
                for (size_t i = campo; i < campo + 4 && i < s.size(); ++i) s[i] = static_cast<typename Testo::value_type>(0xFF - (rng() % 3));
                break;
            }
            default: s.resize(at);
        }
    }
}

TEST(ImageFuzz, DamagedBitmapsNeverCrashTheReader) {
    std::mt19937 rng(4242);
    std::vector<std::vector<uint8_t>> semi;
    for (const auto& [w, h] : {std::pair{1, 1}, {7, 3}, {16, 9}}) semi.push_back(ScriviBitmap(Figura(w, h, rng)));
    int accettate = 0;
    const ::parvela::test::GiriFuzz giri = Giri();
    for (int i = 0; giri.Ancora(i); ++i) {
        std::vector<uint8_t> b = semi[rng() % semi.size()];
        // Other depths and header forms: 8-bit with a palette, the old short header.
        if (rng() % 4 == 0 && b.size() > 30) b[28] = static_cast<uint8_t>(std::array{1, 4, 8, 16, 32}[rng() % 5]);
        Danneggia(b, rng);
        const LetturaBitmap l = LeggiBitmap(b);
        if (l.esito != EsitoBitmap::Ok) continue;
        ++accettate;
        ASSERT_GT(l.immagine.larghezza, 0);
        ASSERT_GT(l.immagine.altezza, 0);
        ASSERT_EQ(l.immagine.rgb.size(), size_t(l.immagine.larghezza) * size_t(l.immagine.altezza));
    }
    RecordProperty("accepted", accettate);
}

TEST(ImageFuzz, DamagedImageStringsNeverCrashTheDecoder) {
    std::mt19937 rng(777);
    const ::parvela::test::GiriFuzz giri = Giri();
    for (int i = 0; giri.Ancora(i); ++i) {
        const bool colori = rng() % 2 == 0;
        std::string s = progetto::CreaStringaImmagine(Figura(1 + int(rng() % 12), 1 + int(rng() % 6), rng), colori);
        Danneggia(s, rng);
        const int w = progetto::LarghezzaStringa(s);
        for (const progetto::PuntoImmagine& p : progetto::PuntiDaStringa(s, colori)) {
            // Rows follow one another from the top, each as wide as the string states.
            ASSERT_GE(p.x, 0);
            ASSERT_GE(p.y, 0);
            ASSERT_LT(p.x, w) << s;
        }
        const progetto::Pixel figura = grafico::PixelDaStringa(s, colori);
        ASSERT_EQ(figura.rgb.size(), size_t(figura.larghezza) * size_t(figura.altezza));
    }
}

}  // namespace
}  // namespace parvela::grafico
