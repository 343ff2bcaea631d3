/*
 * Turns key codes and modifier masks into toolbar command names or openings of the in-place
 * editor, and terminal codes into preview glyphs. For a grid key, clipboard letters are tried
 * first, then modifiers are refused, then command and arrow keys are taken out, and what is left
 * goes to CodiceApertura. Nothing here keeps state between calls.
 */
#include "text/TastiStringhe.h"

#include "common/CaratteriTerminale.h"

namespace parvela::text {

namespace {

// A letter key comes as its capital; the codes of the small letters are function keys (118 is F7,
// 120 F9), which must not cut or paste.
bool Lettera(int tasto, char c) { return tasto == c; }

}  // namespace

AzioneGriglia TastoGrigliaEditStringhe(int tasto, int shift) {
    // Must precede the modifier test below, which would drop every Ctrl key; Ctrl+Shift+X still
    // cuts, as only the Ctrl bit is tested.
    if ((shift & Tasto::Ctrl) && (Lettera(tasto, 'X') || Lettera(tasto, 'C') || Lettera(tasto, 'V')))
        return {AzioneGriglia::Comando, EditStringheTastiSceltaRapida(tasto, shift), 0};
    if (shift & (Tasto::Shift | Tasto::Ctrl | Tasto::Alt)) return {};
    if (tasto == Tasto::Invio) return {AzioneGriglia::Apri, {}, 0};
    // Sorted out before CodiceApertura, which would take F3 (114) or End (35) for a typed code and
    // open the editor.
    switch (tasto) {
        case Tasto::Esc: case Tasto::Inizio: case Tasto::Fine: case Tasto::F3: case Tasto::F4: case Tasto::F5:
        case Tasto::F6:
            return {AzioneGriglia::Comando, EditStringheTastiSceltaRapida(tasto, shift), 0};
        case Tasto::Sinistra: case Tasto::Su: case Tasto::Destra: case Tasto::Giu:
            return {};  // the grid moves by itself
        default: break;
    }
    const int codice = CodiceApertura(tasto);
    if (codice < 0) return {};
    return {AzioneGriglia::Apri, {}, codice};
}

std::string EditStringheTastiSceltaRapida(int tasto, int shift) {
    if (shift & Tasto::Ctrl) {
        if (Lettera(tasto, 'X')) return "Taglia";
        if (Lettera(tasto, 'C')) return "Copia";
        if (Lettera(tasto, 'V')) return "Incolla";
    }
    if (shift & (Tasto::Shift | Tasto::Ctrl | Tasto::Alt)) return {};
    switch (tasto) {
        case Tasto::Esc: return "Esci";
        case Tasto::F3: case Tasto::Inizio: return "Prima";
        case Tasto::F4: return "Precedente";
        case Tasto::F5: return "Successiva";
        case Tasto::F6: case Tasto::Fine: return "Ultima";
        default: return {};
    }
}

std::string TabStringheTastiSceltaRapida(int tasto, int shift) {
    if (shift & (Tasto::Shift | Tasto::Ctrl | Tasto::Alt)) return {};
    // F3 to F6 mean other commands here than in the string editor: F5 is "Prima", there
    // "Successiva".
    switch (tasto) {
        case Tasto::Esc: return "Esci";
        case Tasto::F2: return "Applica";
        case Tasto::F3: return "Esporta";
        case Tasto::F4: return "Importa";
        case Tasto::F5: case Tasto::Inizio: return "Prima";
        case Tasto::F6: case Tasto::Fine: return "Ultima";
        default: return {};
    }
}

int CodiceApertura(int tasto) {
    if (tasto == Tasto::PagSu || tasto == Tasto::PagGiu || tasto == Tasto::Inizio) return -1;
    // Backspace (8) gives 0, 'A' (65) stays 65.
    return tasto < 32 ? 0 : tasto;
}

std::vector<grafico::Glifo> PianoAnteprima(const std::string& testo, int setCaratteri) {
    std::vector<grafico::Glifo> glifi;
    if (setCaratteri == 0) return glifi;
    // Without the cast, a code such as 200 would arrive as -56 where char is signed.
    for (char c : testo) glifi.push_back(grafico::GlifoAnteprima(static_cast<unsigned char>(c), setCaratteri, false));
    return glifi;
}

}  // namespace parvela::text
