/*
 * Keeps the state of a colour picker with a small view of chosen palette entries and a large view
 * of the palette, and computes where swatches sit. Loading a view refills the swatch colours, then
 * searches them for the current colour. Clicks and view changes work on that table, so it must be
 * loaded first.
 */
#include "graphic/SceltaColori.h"

#include "project/Tavolozza.h"

namespace parvela::grafico {

const std::array<int, NumeroColoriBase> ColoriBase{0,   3,   5,   23,  64,  143, 12,  54,  24,  30,  138, 141,
                                                   75,  111, 119, 155, 185, 209, 72,  108, 144, 180, 194, 201,
                                                   162, 198, 200, 204, 210, 213, 245, 247, 249, 251, 253, 255};

PosizioneSwatch PosizioneColore(int i) {
    if (i < 216) {
        // Six blocks, three across and two down, one for each r; b steps right and g down. Entry
        // 100 gives r 2, g 4, b 4, so left 8040 and top 1560.
        const int r = i / 36, g = (i / 6) % 6, b = i % 6;
        const int left = 120 + 3000 * (r % 3), top = 120 + 2280 * (r / 3);
        return {left + 480 * b, top + 360 * g};
    }
    if (i < 240) {
        const int rampa = (i - 216) / 8, k = (i - 216) % 8;
        static constexpr int origini[] = {600, 3600, 6600};
        return {origini[rampa] + 480 * (k % 4), 4680 + 360 * (k / 4)};
    }
    return {720 + 480 * (i - 240), 5520};
}

LayoutColori LayoutVista(VistaColori v) {
    if (v == VistaColori::Piccola) return {3110, 3945, 2880, 735, 2880, 735, 840, 2880, 1680, 2280, 120, 2775, 906};
    return {9105, 7095, 6000, 975, 6000, 975, 1200, 6000, 7680, 6000, 2280, 5295, 907};
}

SceltaColori::SceltaColori(int32_t colore) : colore_(colore), apertura_(colore), anteprima_(colore) {
    vista_ = VistaColori::Piccola;
    Carica();
    // A miss in the small view falls back to the large one, which ends with a selection.
    if (trovato_) return;
    vista_ = VistaColori::Grande;
    Carica();
}

void SceltaColori::Carica() {
    for (int i = 0; i < NumeroSwatch; ++i) {
        const progetto::Rgb c = progetto::TavolozzaTerminale(i);
        swatch_[static_cast<size_t>(i)] = progetto::RgbValore(c.r, c.g, c.b);
    }
    // Overwrites only the leading swatches; later ones keep palette colours, so the search below
    // must stop at NumeroColoriBase.
    if (vista_ == VistaColori::Piccola)
        for (int i = 0; i < NumeroColoriBase; ++i) {
            const progetto::Rgb c = progetto::TavolozzaTerminale(ColoriBase[size_t(i)]);
            swatch_[size_t(i)] = progetto::RgbValore(c.r, c.g, c.b);
        }
    trovato_ = false;
    const int ultimo = vista_ == VistaColori::Piccola ? NumeroColoriBase : NumeroSwatch;
    for (int i = 0; i < ultimo; ++i)
        if (swatch_[size_t(i)] == colore_) {
            Evidenzia(i);
            trovato_ = true;
            return;
        }
    if (vista_ == VistaColori::Grande) {
        const int vicino = progetto::IndiceTavolozza(colore_);
        // The current colour itself changes here; apertura_ still holds the one passed in.
        colore_ = swatch_[size_t(vicino)];
        Evidenzia(vicino);
        trovato_ = true;
    }
}

void SceltaColori::Evidenzia(int swatch) {
    selezionato_ = swatch;
    anteprima_ = swatch_[size_t(swatch)];
}

void SceltaColori::Clicca(int swatch) {
    if (swatch < 0 || swatch >= NumeroSwatch || !Visibile(swatch)) return;
    colore_ = swatch_[size_t(swatch)];
    Evidenzia(swatch);
}

void SceltaColori::CambiaVista() {
    vista_ = vista_ == VistaColori::Piccola ? VistaColori::Grande : VistaColori::Piccola;
    Carica();
    // Only the small view can miss; the current colour is then replaced by the first swatch's.
    if (!trovato_) {
        colore_ = swatch_[0];
        Evidenzia(0);
    }
}

}  // namespace parvela::grafico
