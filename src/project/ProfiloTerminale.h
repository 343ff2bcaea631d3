#pragma once
// What the project model and its file need to know about the terminal model of a project. The
// terminal catalogue fills it from the model's section of the configuration file; tests fill it by hand.
#include <functional>
#include <string>

#include "common/MembriFuoriLinea.h"

namespace parvela::progetto {

struct ProfiloTerminale {
    std::string Modello;  // the model line, "Model=" + name
    std::string Display;  // TEXT, GRAPHIC or NONE (compared upper-cased)
    std::string DisplayColori;
    std::string Can_Open;
    std::string Ladder_Interpretato;
    std::string Domotica;
    std::string CpuARM;
    std::string Plc = "NONE";  // anything but NONE: the terminal has a PLC
    std::string Keys;          // TOUCH, NONE or the keypad
    int N_cols = 0;
    int N_rows = 0;
    int LarghezzaPixel = 0;  // display size in pixels
    int AltezzaPixel = 0;
    int NumeroIngressi = 0;  // count of inputs, timers and counters (0 when the model has none)
    int NumeroTimer = 0;
    int NumeroContatori = 0;
    int NumeroSeriali = 1;

    bool Grafico() const;
    bool Testo() const;
    bool SenzaDisplay() const;
    bool Colori() const;
    bool CanOpen() const;
    bool Interpretato() const;
    bool DomoticaSi() const;
    bool Arm() const;  // CpuARM contains YES
    bool PlcPresente() const;
    bool Touch() const;

    PARVELA_MEMBRI_FUORI_LINEA(ProfiloTerminale);
};

// Looks a model up by its model line ("Model=" + name); false when the model is unknown.
using CaricaProfilo = std::function<bool(const std::string& modelLine, ProfiloTerminale& out)>;

}  // namespace parvela::progetto
