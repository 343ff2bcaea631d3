#include "project/ProfiloCatalogo.h"

#include "catalogue/CaricamentoModello.h"
#include "catalogue/ConfigurazioneTerminale.h"
#include "catalogue/FileConfigurazione.h"

namespace parvela::progetto {

ProfiloTerminale ProfiloDaTerminale(const catalogo::StatoTerminale& s) {
    const catalogo::ConfigurazioneTerminale& c = s.ConfigurazioneTerminale;
    ProfiloTerminale t;
    t.Modello = c.LineaModello;
    t.Display = c.Display;
    t.DisplayColori = c.DisplayColori;
    t.Can_Open = c.Can_Open;
    t.Ladder_Interpretato = c.Ladder_Interpretato;
    t.Domotica = c.Domotica;
    t.CpuARM = c.CpuARM;
    t.Plc = c.PlcPresente ? "YES" : "NONE";
    t.Keys = c.Keys;
    t.N_cols = c.N_cols;
    t.N_rows = c.N_rows;
    t.LarghezzaPixel = c.X_max + 1;
    t.AltezzaPixel = c.Y_max + 1;
    t.NumeroIngressi = s.DimFiltroIngressi;
    t.NumeroTimer = s.DimModoTimer;
    t.NumeroContatori = s.DimModoContatori;
    t.NumeroSeriali = c.NumeroPorte;
    return t;
}

bool ProfiloDaCatalogo(const std::string& lineaModello, ProfiloTerminale& out) {
    // Read into a terminal of its own: the open project's, its counts and its windows stay as they are.
    catalogo::StatoTerminale letto;
    // A file without the model's section reads as an empty section.
    const bool trovato = catalogo::LeggiSezioneModello(letto, lineaModello) && letto.TabellaSezioneModello.size() > 1;
    if (trovato) catalogo::CaricaTerminale(letto, lineaModello);
    letto.ConfigurazioneTerminale.LineaModello = lineaModello;
    out = ProfiloDaTerminale(letto);
    out.Modello = lineaModello;
    return trovato;
}

}  // namespace parvela::progetto
