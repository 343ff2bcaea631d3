#pragma once
// The tool palette's shared values: the current tool, the zoom, the text size, the swatches and the
// grid option. The palette writes them, the graphic editors read them; both listen for changes.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace parvela::grafico {

struct StrumentiGrafici {
    int StrumentoGrafico = 1;
    int FattoreZoom = 1;
    int FattoreLarghezzaTesto = 1, FattoreAltezzaTesto = 1;
    int FormaPulsante = 0;
    bool InGriglia = false;                        // chkInGriglia
    int32_t ColoreInchiostro = 0x000000;           // the normal swatch
    int32_t ColoreCarta = 0x0080FF;                // the reverse swatch
    int32_t ColoreAttivo = 0x000000;               // picActiveColor
    bool StrumentiVariabiliAbilitati = true;       // below 32 VAR objects on the page
    int X = 0, Y = 0, W = 0, H = 0;                // the coordinates shown

    // Called after a change, with what changed in words of the palette's own.
    using Ascoltatore = std::function<void()>;
    int Ascolta(Ascoltatore a) {
        ascoltatori_[prossima_] = std::move(a);
        return prossima_++;
    }
    void Smetti(int k) { ascoltatori_.erase(k); }
    // Back to the start-up values; the listeners stay.
    void Reset() {
        auto ascoltatori = std::move(ascoltatori_);
        const int prossima = prossima_;
        *this = StrumentiGrafici{};
        ascoltatori_ = std::move(ascoltatori);
        prossima_ = prossima;
    }
    void Notifica() {
        auto copia = ascoltatori_;
        for (auto& [k, a] : copia)
            if (a) a();
    }

private:
    std::map<int, Ascoltatore> ascoltatori_;
    int prossima_ = 1;
};

// What of the terminal decides which tools the page editor offers.
struct TerminalePalette {
    std::string rigaModello;   // "Model=..."
    bool tastiTouch = false;   // Keys_Macro is TOUCH
    bool colori = false;       // DisplayColori is YES
    bool canOpen = false;      // Can_Open is YES
};
// Whether the palette shows tool 1..24 for the page editor: never the pen and the polygon; the touch
// key, menu, gauges and slider only where the terminal has them.
bool StrumentoOfferto(int strumento, const TerminalePalette& t);

// A stored zoom other than 1, 2 or 4 reads as 1.
int ZoomValido(int z);

}  // namespace parvela::grafico
