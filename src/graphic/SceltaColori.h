#pragma once
// The terminal colour picker without its window: which swatch shows which palette colour, where it
// sits, which layout is showing and which colour is selected. The colour passes in and out as one
// desktop RGB value (red in the low byte).
#include <array>
#include <cstddef>
#include <cstdint>

namespace parvela::grafico {

enum class VistaColori { Piccola, Grande };

constexpr int NumeroSwatch = 256;
constexpr int NumeroColoriBase = 36;
// Palette entries of the 36 base colours, six a row.
extern const std::array<int, NumeroColoriBase> ColoriBase;

// Left and top of swatch i in twips; every swatch is 375 by 255.
struct PosizioneSwatch {
    int left = 0, top = 0;
};
PosizioneSwatch PosizioneColore(int i);

// The sizes and places (twips) and the More button's caption of a layout.
struct LayoutColori {
    int larghezza, altezza;
    int okTop, okWidth;
    int annullaTop, annullaWidth, annullaLeft;
    int altriTop, altriLeft;
    int anteprimaTop, anteprimaLeft, anteprimaWidth;
    int didascaliaAltri;  // string number of the More button
};
LayoutColori LayoutVista(VistaColori v);

class SceltaColori {
public:
    // The opening: the small layout when the colour is a base colour, else the large one with the
    // nearest palette colour selected.
    explicit SceltaColori(int32_t colore);

    VistaColori Vista() const { return vista_; }
    bool Visibile(int swatch) const { return vista_ == VistaColori::Grande || swatch < NumeroColoriBase; }
    int32_t ColoreSwatch(int swatch) const { return swatch_[static_cast<size_t>(swatch)]; }
    int Selezionato() const { return selezionato_; }  // -1: none framed
    int32_t Anteprima() const { return anteprima_; }
    // ColoreSelezionato as it stands now.
    int32_t Colore() const { return colore_; }

    void Clicca(int swatch);
    void CambiaVista();
    // What the caller reads after each way of closing.
    int32_t Ok() const { return colore_; }
    int32_t Annulla() const { return apertura_; }

private:
    void Carica();
    void Evidenzia(int swatch);

    std::array<int32_t, NumeroSwatch> swatch_{};
    VistaColori vista_ = VistaColori::Piccola;
    bool trovato_ = false;
    int selezionato_ = -1;
    int32_t colore_;
    int32_t apertura_;
    int32_t anteprima_;
};

}  // namespace parvela::grafico
