#pragma once
// The terminal models the project fixtures use, as the catalogue would describe them.
#include "project/ProfiloTerminale.h"

namespace parvela::progetto::test {

inline bool ProfiloFixture(const std::string& linea, ProfiloTerminale& t) {
    t = ProfiloTerminale{};
    t.Modello = linea;
    if (linea == "Model=WYL_41S") {  // 20x2 text, no PLC
        t.Display = "TEXT"; t.N_cols = 20; t.N_rows = 2; t.Keys = "STANDARD";
    } else if (linea == "Model=QO_660S") {  // 20x4 text with a PLC
        t.Display = "TEXT"; t.N_cols = 20; t.N_rows = 4; t.Keys = "STANDARD"; t.Plc = "H8S";
        t.NumeroIngressi = 8; t.NumeroTimer = 2; t.NumeroContatori = 2;
    } else if (linea == "Model=QO_711R") {  // 20x4 text on the second model port, its PLC left out
        t.Display = "TEXT"; t.N_cols = 20; t.N_rows = 4; t.Keys = "STANDARD";
    } else if (linea == "Model=HOR_620") {  // colour graphic, interpreted ladder, CAN, touch
        t.Display = "GRAPHIC"; t.DisplayColori = "YES"; t.N_cols = 40; t.N_rows = 16; t.LarghezzaPixel = 320;
        t.AltezzaPixel = 240; t.Keys = "TOUCH"; t.Plc = "ARM"; t.Ladder_Interpretato = "YES"; t.Can_Open = "YES";
        t.CpuARM = "YES"; t.NumeroIngressi = 4; t.NumeroTimer = 1; t.NumeroContatori = 0; t.NumeroSeriali = 2;
    } else if (linea == "Model=QO_735") {  // monochrome graphic with keys, no PLC
        t.Display = "GRAPHIC"; t.N_cols = 21; t.N_rows = 8; t.LarghezzaPixel = 128; t.AltezzaPixel = 64;
        t.Keys = "STANDARD";
    } else if (linea == "Model=QO_745") {  // no display, PLC with the ladder in the project
        t.Display = "NONE"; t.Keys = "NONE"; t.Plc = "H8S"; t.Domotica = "YES"; t.NumeroIngressi = 2;
    } else {
        return false;
    }
    return true;
}

}  // namespace parvela::progetto::test
