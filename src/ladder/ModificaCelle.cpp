/*
 * Puts a drawing tool on one cell of a ladder network and works out its picture from the wires of
 * the cells around it. ApplicaStrumento notes the kind the cell had and calls Collega, which
 * chooses the picture, sets the contacts from it and has affected neighbours redone through
 * Rivaluta. The member flags and strumentoPrecedente_ carry the mode of the running call, so the
 * order in which they are written matters. Collega leaves cells outside the visible window as they
 * are.
 */
#include "ladder/ModificaCelle.h"

namespace parvela::ladder {

namespace {

// Strumento, Stato, BitMap and Commentato are left to the caller.
void SvuotaOperandi(CComponente& c) {
    c.Commento.clear();
    c.Indirizzo.clear();
    c.Dato1.clear();
    c.Dato2.clear();
    c.Dato3.clear();
    c.Dato4.clear();
    c.Refresh = false;
}

// The wire picture carrying exactly these wires (1 when there are none).
int32_t ImmagineFilo(bool l, bool t, bool b, bool r) {
    // The wires form a four-bit index into the table: left, top and bottom give 8 + 4 + 2 = 14,
    // which is picture 41.
    const int k = (l ? 8 : 0) | (t ? 4 : 0) | (b ? 2 : 0) | (r ? 1 : 0);
    static const int32_t kImmagini[16] = {
        1,  0,  37, 32,  // -, R, B, BR
        38, 31, 44, 33,  // T, TR, TB, TBR
        0,  30, 39, 34,  // L, LR, LB, LBR
        40, 35, 41, 36,  // LT, LTR, LTB, LTBR
    };
    return kImmagini[k];
}

// The place (0 to 6) of a picture in its group of seven, or -1 for a picture of no group.
int32_t PostoNelGruppo(int32_t bitmap) {
    if (bitmap >= 2 && bitmap <= 36) return (bitmap - 2) % 7;
    if (bitmap >= 47 && bitmap <= 60) return (bitmap - 47) % 7;
    return -1;
}

// The picture of an element of kind `strumento` (2 to 5) negated: the other kind's picture at the
// place the picture holds in its group. A file may draw an element with an edge's or another kind's
// picture, which the step of seven between the groups would take out of the pictures.
int32_t ImmagineNegata(int32_t bitmap, int32_t strumento) {
    const int32_t passo = strumento == 2 || strumento == 4 ? 7 : -7;
    const int32_t base = strumento == 2 ? 9 : strumento == 3 ? 2 : strumento == 4 ? 23 : 16;
    const int32_t posto = PostoNelGruppo(bitmap);
    // Edge picture 49 on a cell of kind 3 has place 2 and becomes 2 + 2 = 4, where the plain step
    // of seven would give 42. A picture outside the groups has no place and takes the step.
    return posto < 0 ? bitmap + passo : base + posto;
}

}  // namespace

// Boxes are numbered from 1, row by row: with ten visible columns and the origin at 0, x 3 and y 2
// give 24.
int32_t FinestraCelle::Casella(int32_t x, int32_t y) const {
    const int32_t c = x - origineX, r = y - origineY;
    if (colonneVisibili <= 0 || c < 0 || r < 0 || c >= colonneVisibili || r >= righeVisibili) return -1;
    return 1 + r * colonneVisibili + c;
}

// Each state has a fixed offset from the plain picture: 52 for state 1 and 45 for state 2. The
// result is the difference, so going from 1 to 2 gives 45 - 52 = -7; an unknown state gives 0.
int32_t ModificaCelle::VariazioneFronte(int16_t s0, int16_t s1) {
    if (s0 == 0) return s1 == 1 ? 52 : s1 == 2 ? 45 : 0;
    if (s0 == 1) return s1 == 0 ? -52 : s1 == 2 ? -7 : 0;
    if (s0 == 2) return s1 == 0 ? -45 : s1 == 1 ? 7 : 0;
    return 0;
}

int32_t ModificaCelle::ImmagineFronte(int32_t bitmap, int16_t stato) {
    if (stato < 0 || stato > 2) return bitmap;
    int32_t posto = 0;
    if (bitmap >= 2 && bitmap <= 8) posto = bitmap - 2;
    else if (bitmap >= 47 && bitmap <= 53) posto = bitmap - 47;
    else if (bitmap >= 54 && bitmap <= 60) posto = bitmap - 54;
    else return bitmap;
    // Picture 49 with state 1 has place 2 and gives 54 + 2 = 56.
    return (stato == 1 ? 54 : stato == 2 ? 47 : 2) + posto;
}

CComponente* ModificaCelle::ApplicaStrumento(int32_t x, int32_t y, int16_t tool) {
    if (tool == 0) return nullptr;
    CComponente* c = n_.Componente(x, y);
    if (!c) return nullptr;
    if (tool == ToolFiloVerticale &&
        (f_.colonneVisibili <= 0 || x == f_.origineX || y == n_.Dimensione_Y - 1))
        return c;
    // Rivaluta sets these flags and does not clear them, so they are reset for each tool. Left
    // set, Collega would take a newly placed element for a neighbour and not redo the cells beside
    // it.
    rivalutazioneVicino_ = false;
    modoCancellazione_ = false;
    const int32_t precedente = c->Strumento;
    strumentoPrecedente_ = precedente;
    switch (tool) {
        case ToolSelezione:
            break;
        case ToolFiloVerticale:
            c->Strumento = StrFiloVerticale;
            Collega(x, y);
            // The old kind is put back only after Collega, since an empty cell below is redone
            // meanwhile and must see a vertical wire above it. The local copy is needed because
            // Rivaluta overwrites strumentoPrecedente_.
            if (precedente != 0 && precedente != StrFunzione && precedente != StrTimer && precedente != StrContatore)
                c->Strumento = precedente;
            break;
        case ToolNega:
            if (precedente >= StrContattoAperto && precedente <= StrBobinaNegata &&
                !(precedente == StrContattoAperto && c->Stato != 0)) {
                c->Strumento = ToolNega;
                Collega(x, y);
            }
            break;
        default:
            c->Strumento = tool;
            Collega(x, y);
            break;
    }
    return c;
}

void ModificaCelle::Rivaluta(int32_t x, int32_t y, bool cancellazione) {
    CComponente* v = n_.Componente(x, y);
    if (!v) return;
    rivalutazioneVicino_ = true;
    if (cancellazione) modoCancellazione_ = true;
    strumentoPrecedente_ = v->Strumento;
    Collega(x, y);
}

void ModificaCelle::Collega(int32_t x, int32_t y) {
    if (f_.Casella(x, y) < 1) return;
    CComponente& c = *n_.Componente(x, y);
    const int32_t w = n_.Dimensione_X, h = n_.Dimensione_Y;
    const CComponente* sinistra = x > 0 ? n_.Componente(x - 1, y) : nullptr;
    const CComponente* sopra = y > 0 ? n_.Componente(x, y - 1) : nullptr;
    const CComponente* sotto = y < h - 1 ? n_.Componente(x, y + 1) : nullptr;
    // Column 0 counts as fed from the left.
    const bool fL = x <= 0 || (sinistra && sinistra->Contact_Right);
    const bool fU = sopra && sopra->Contact_Bottom;
    const bool fD = sotto && sotto->Contact_Top;
    const bool fR = c.Contact_Right;
    auto gruppo = [](int32_t s) { return 2 + 7 * (s - 2); };
    auto fronte = [&c]() { return c.Stato == 1 ? 52 : c.Stato == 2 ? 45 : 0; };

    int32_t p = -1;
    switch (c.Strumento) {
        case StrVuoto:
            if (!rivalutazioneVicino_ || !sopra) return;
            if (sopra->Strumento == StrFiloVerticale) {
                const bool t = fU || fL || fR;
                p = ImmagineFilo(fL, t, fD, fR);
                if (p == 1 && !modoCancellazione_) p = 37;
            } else {
                p = (!fU && !fD && !fR) ? 1 : ImmagineFilo(true, fU, fD, fR);
            }
            break;
        case StrContattoAperto: case StrContattoChiuso: case StrBobina: case StrBobinaNegata: case StrFiloOrizzontale: {
            // The place in the group: left alone or no wire is 0, left with bottom is 4. An open
            // contact with state 1 then gets 2 + 4 + 52 = 58.
            const int k = (fL && fU && fD) ? 6 : (fL && fU) ? 5 : (fL && fD) ? 4 : (fU && fD) ? 3 : fD ? 2 : fU ? 1 : 0;
            p = gruppo(c.Strumento) + k;
            if (c.Strumento == StrContattoAperto) p += fronte();
            else c.Stato = 0;
            break;
        }
        case StrFunzione: {
            const int i = CercaIstruzione(tab_, c.Indirizzo);
            IstruzioneSelezionata = static_cast<int16_t>(i < 95 ? i : -1);
            IstruzioneCondizionale = i < 95 && tab_[static_cast<size_t>(i)].Condizionale;
            p = IstruzioneCondizionale ? 61 : 42;
            break;
        }
        case StrTimer:
            p = 43;
            c.Refresh = false;
            break;
        case StrContatore:
            p = 45;
            c.Refresh = false;
            break;
        case StrFiloVerticale:
            if (!sotto) return;
            if (strumentoPrecedente_ >= StrContattoAperto && strumentoPrecedente_ <= StrBobinaNegata) {
                const int k = (fL && fU) ? 6 : fL ? 4 : fU ? 3 : 2;
                p = gruppo(strumentoPrecedente_) + k + (strumentoPrecedente_ == StrContattoAperto ? fronte() : 0);
            } else {
                p = ImmagineFilo(fL, fU, true, fR);
                // While erasing, a wire with nothing below loses its downward part: left only
                // becomes 1, left and top become 40.
                if (modoCancellazione_ && !fD) {
                    if (fL && !fU && !fR) p = 1;
                    else if (fL && fU && !fR) p = 40;
                }
            }
            break;
        case ToolNega:
            negando_ = true;
            p = ImmagineNegata(c.BitMap, strumentoPrecedente_);
            c.Strumento = strumentoPrecedente_ == 2 ? 3 : strumentoPrecedente_ == 3 ? 2 : strumentoPrecedente_ == 4 ? 5 : 4;
            break;
        case ToolCancella:
            p = 1;
            break;
        default:
            return;
    }
    // Neighbours read these contacts, so they are set before the Rivaluta calls below.
    ImpostaContatti(p, c);
    c.BitMap = p;
    if (negando_) {
        negando_ = false;
        return;
    }
    if (c.Strumento == ToolCancella) {
        SvuotaOperandi(c);
        c.Commentato = false;
        c.Strumento = StrVuoto;
        c.Stato = 0;
        if (y > 0) Rivaluta(x, y - 1, true);
        if (y < h - 1) Rivaluta(x, y + 1, true);
        if (x > 0) Rivaluta(x - 1, y, true);
        if (x < w - 1) Rivaluta(x + 1, y, true);
        return;
    }
    // A redone neighbour stops here, so a change reaches the adjacent cells and does not run on
    // through the network.
    if (rivalutazioneVicino_) return;
    if (c.Strumento == StrFiloVerticale) {
        // Tested before Rivaluta, which overwrites strumentoPrecedente_.
        if (strumentoPrecedente_ == StrFunzione || strumentoPrecedente_ == StrTimer || strumentoPrecedente_ == StrContatore)
            SvuotaOperandi(c);
        if (y < h - 1) Rivaluta(x, y + 1, false);
        return;
    }
    if (c.Strumento == StrFiloOrizzontale) SvuotaOperandi(c);
    if (x < w - 1 && c.Contact_Right) Rivaluta(x + 1, y, false);
}

}  // namespace parvela::ladder
