/*
 * Builds small ladder networks for the tests from short cell descriptions. Rete sizes an empty
 * grid and copies each described cell into its component, and Immagine finds the picture number
 * that agrees with the cell's kind and wires. The search is by trial: ImpostaContatti is asked
 * what wires each candidate picture gives, so no table of wires is repeated here.
 */
#include "ladder/ReteDiProva.h"

namespace parvela::ladder::test {

int32_t Immagine(const Cella& c) {
    // The empty range 0 to -1 stays for a kind not listed below, which therefore ends at 46.
    int da = 0, a = -1;
    switch (c.kind) {
        case 2: da = c.stato == 1 ? 54 : c.stato == 2 ? 47 : 2; a = da + 6; break;
        case 3: da = 9; a = 15; break;
        case 4: da = 16; a = 22; break;
        case 5: da = 23; a = 29; break;
        case 6: da = 30; a = 36; break;
        case 0: case 10: da = 30; a = 44; break;
        case 7: da = 42; a = 42; break;
        case 8: da = 43; a = 43; break;
        case 9: da = 45; a = 45; break;
    }
    CComponente voluto;
    voluto.Contact_Left = c.fili.find('L') != std::string::npos;
    voluto.Contact_Right = c.fili.find('R') != std::string::npos;
    voluto.Contact_Top = c.fili.find('T') != std::string::npos;
    voluto.Contact_Bottom = c.fili.find('B') != std::string::npos;
    for (int b = da; b <= a; ++b) {
        // The range 30 to 44 of kinds 0 and 10 runs over the box picture 42 and the timer picture
        // 43, so both are skipped for them.
        if (b == 42 && c.kind != 7) continue;
        if (b == 43 || b == 45) {
            if (c.kind == 8 || c.kind == 9) {}  // timer and counter pictures
            else continue;
        }
        CComponente prova = voluto;
        ImpostaContatti(b, prova);
        if (prova == voluto) return b;
    }
    // Picture 61 lies outside the box's range above and has the right wire that 42 lacks.
    if (c.kind == 7) {
        CComponente prova = voluto;
        ImpostaContatti(61, prova);
        if (prova == voluto) return 61;
    }
    return 46;
}

CNetwork Rete(int w, int h, std::initializer_list<Cella> celle, const std::string& nome) {
    CNetwork n;
    n.Nome = nome;
    n.Dimensione_X = w;
    n.Dimensione_Y = h;
    n.CreaGrigliaVuota();
    for (const Cella& c : celle) {
        // The pointer is used as it comes, so the cell must lie inside the w by h grid; a second
        // cell given for the same place overwrites the first.
        CComponente* p = n.Componente(c.x, c.y);
        p->Strumento = c.kind;
        p->Indirizzo = c.ind;
        p->Contact_Left = c.fili.find('L') != std::string::npos;
        p->Contact_Right = c.fili.find('R') != std::string::npos;
        p->Contact_Top = c.fili.find('T') != std::string::npos;
        p->Contact_Bottom = c.fili.find('B') != std::string::npos;
        p->Stato = static_cast<int16_t>(c.stato);
        p->Dato1 = c.d1;
        p->Dato2 = c.d2;
        p->Dato3 = c.d3;
        p->Dato4 = c.d4;
        p->Refresh = c.refresh;
        p->Commentato = c.mascherato;
        p->BitMap = Immagine(c);
    }
    return n;
}

}  // namespace parvela::ladder::test
