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
    const catalogo::StatoTerminale salvato = catalogo::Terminale();
    // A file without the model's section reads as an empty section.
    const bool trovato = catalogo::LeggiSezioneModello(lineaModello) && catalogo::Terminale().TabellaSezioneModello.size() > 1;
    if (trovato) catalogo::LeggiConfigurazioneTerminale(lineaModello);
    catalogo::Terminale().ConfigurazioneTerminale.LineaModello = lineaModello;
    out = ProfiloDaTerminale(catalogo::Terminale());
    out.Modello = lineaModello;
    catalogo::Terminale() = salvato;
    return trovato;
}

}  // namespace parvela::progetto
