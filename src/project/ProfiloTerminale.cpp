/*
 * Turns the profile's texts into yes-or-no answers by upper-casing a field and testing it against
 * a fixed word, so letter case never matters and an empty field answers false to every question,
 * even SenzaDisplay.
 */
#include "project/ProfiloTerminale.h"

#include "project/Testi.h"

namespace parvela::progetto {

PARVELA_MEMBRI_PREDEFINITI(ProfiloTerminale);

bool ProfiloTerminale::Grafico() const { return Maiuscolo(Display) == "GRAPHIC"; }
bool ProfiloTerminale::Testo() const { return Maiuscolo(Display) == "TEXT"; }
bool ProfiloTerminale::SenzaDisplay() const { return Maiuscolo(Display) == "NONE"; }
bool ProfiloTerminale::Colori() const { return Maiuscolo(DisplayColori) == "YES"; }
bool ProfiloTerminale::CanOpen() const { return Maiuscolo(Can_Open) == "YES"; }
bool ProfiloTerminale::Interpretato() const { return Maiuscolo(Ladder_Interpretato) == "YES"; }
bool ProfiloTerminale::DomoticaSi() const { return Maiuscolo(Domotica) == "YES"; }
bool ProfiloTerminale::Arm() const { return Maiuscolo(CpuARM).find("YES") != std::string::npos; }
// Empty counts like NONE here, while even "NO" would mean a PLC.
bool ProfiloTerminale::PlcPresente() const { return !Plc.empty() && Maiuscolo(Plc) != "NONE"; }
bool ProfiloTerminale::Touch() const { return Maiuscolo(Keys) == "TOUCH"; }

}  // namespace parvela::progetto
