#pragma once
// The tool palette's shared values: the current tool, the zoom, the text size, the swatches and the
// grid option, and the read-outs of the pointer and of a dragged outline. The palette writes its
// values, the graphic editors read them and write the read-outs; the tool windows listen for changes.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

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
    static constexpr int kSenzaMisura = -1;        // a width or height shown empty
    int X = 0, Y = 0, W = 0, H = 0;                // the coordinates shown
    // The outline of an object being dragged or resized, as the property window's fields show it:
    // display pixels, left, top, width and height (a line's two ends). Shown, never stored.
    struct Contorno {
        bool attivo = false;   // false once the drag ended (the object holds what it stored)
        bool allarme = false;  // dragged in the alarm editor
        int oggetto = 0;       // 1-based
        std::array<int, 4> campi{};
    } contorno;

    // Called after a change, with what changed in words of the palette's own.
    using Ascoltatore = std::function<void()>;
    int Ascolta(Ascoltatore a) {
        ascoltatori_[prossima_] = std::move(a);
        return prossima_++;
    }
    void Smetti(int k) { ascoltatori_.erase(k); }
    // The read-out alone follows the pointer, without the whole palette and canvases at every move.
    // The key lets a window replaced after its successor registered leave the successor's listener.
    int AscoltaCoordinate(Ascoltatore a) {
        coordinate_ = std::move(a);
        return chiaveCoordinate_ = prossima_++;
    }
    void SmettiCoordinate(int k) {
        if (k == chiaveCoordinate_) coordinate_ = nullptr;
    }
    void NotificaCoordinate() const {
        if (coordinate_) coordinate_();
    }
    // The outline's listeners, told at every step of a drag and at its end.
    int AscoltaContorno(Ascoltatore a) {
        ascoltatoriContorno_[prossima_] = std::move(a);
        return prossima_++;
    }
    void SmettiContorno(int k) { ascoltatoriContorno_.erase(k); }
    void NotificaContorno() const {
        auto copia = ascoltatoriContorno_;
        for (auto& [k, a] : copia)
            if (a) a();
    }
    // Back to the start-up values; the listeners stay.
    void Reset() {
        auto ascoltatori = std::move(ascoltatori_);
        auto contorno = std::move(ascoltatoriContorno_);
        auto coordinate = std::move(coordinate_);
        const int prossima = prossima_, chiaveCoordinate = chiaveCoordinate_;
        *this = StrumentiGrafici{};
        ascoltatori_ = std::move(ascoltatori);
        ascoltatoriContorno_ = std::move(contorno);
        coordinate_ = std::move(coordinate);
        prossima_ = prossima;
        chiaveCoordinate_ = chiaveCoordinate;
    }
    void Notifica() {
        auto copia = ascoltatori_;
        for (auto& [k, a] : copia)
            if (a) a();
    }

private:
    std::map<int, Ascoltatore> ascoltatori_, ascoltatoriContorno_;
    Ascoltatore coordinate_;
    int chiaveCoordinate_ = 0;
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

// The palette's twelve text sizes, width x height: 1x1 2x1 3x1 1x2 2x2 3x2 1x3 2x3 3x3 2x4 3x4 4x4.
constexpr int kDimensioniTesto[12][2] = {{1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 2}, {3, 2},
                                         {1, 3}, {2, 3}, {3, 3}, {2, 4}, {3, 4}, {4, 4}};
// The sizes (indexes into kDimensioniTesto) a model's terminal can show: QO_721 and QO_721R up to 2x2,
// QO_735 up to 2x3, the rest up to 3x3 and, with a PLC or on HOR_610 and HOR_620, 2x4, 3x4 and 4x4;
// of those only the codes the model's size list (Var_Dim, "D11".."D44") holds, when it has one: the
// text dialog offers no other, so a size beyond it would silently become another.
std::vector<int> DimensioniOfferte(const std::string& rigaModello, bool plc, const std::vector<std::string>& varDim = {});
// The size code of index 0..11 ("D32" for 3 x 2).
std::string CodiceDimensione(int indice);

// A stored zoom other than 1, 2 or 4 reads as 1: the palette's 8x lasts until the editors load again.
int ZoomValido(int z);
// The zoom the editors draw at: 1, 2, 4 or 8, anything else 1.
int ZoomInUso(int z);

}  // namespace parvela::grafico
