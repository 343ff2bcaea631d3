#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/RigheConservate.h"

namespace parvela::comune {

// Operand counts per area of the loaded model.
struct DimensioniTerminale {
    std::int16_t NumData = 0;
    std::int16_t NumIngressi = 0;
    std::int16_t NumIngressiEspansione = 0;
    std::int16_t NumUscite = 0;
    std::int16_t NumUsciteEspansione = 0;
    std::int16_t NumFlag = 0;
    std::int16_t NumSys = 0;
    std::int16_t NumTimer = 0;
    std::int16_t NumContatori = 0;
    std::int16_t NumTastiFunzione = 0;
    std::int16_t NumTastiIntervallo = 0;
    std::int16_t NumTastiSistema = 0;
    std::int16_t NumLed = 0;
    std::int16_t NumRtf = 0;
};

// One constant of the firmware: name as written, value as decimal text when written 0x...
struct VoceCostante {
    std::string Nome;
    std::string Valore;
};

// The workstation's own settings, kept in Parvela.ini.
struct ImpostazioniProgramma {
    std::int16_t COM = 1;
    std::int16_t LINGUA = 1;
    std::int16_t NLINGUE = 0;
    std::int16_t SFONDO = 1;
    std::int16_t VERSHOV58 = 1;
    std::int16_t BAUDRATE_HOR620 = 2;
    std::int16_t BAUDRATE_ONLINE = 2;
    std::int32_t WAITCOMPILA = 2500;
    std::int16_t PROTO_TX = 1;
    // Lines of the file that are none of these keys (another version's, a hand's), written back after
    // the key they followed.
    RigheConservate Conservate;
};

// Settings read from the per-user store at start-up.
struct ImpostazioniUtente {
    std::string LdDirEditor;
    std::string AsciiEditorName;
    std::string LdDirEditImage;
    std::string ImageEditorName;
    std::string LdDirEditNomeFileAscii;
    int Griglia = 0;
    bool Cavo = false;
    bool Link = true;
    bool AutoUpdate = true;
};

// Program-wide state of the common services.
struct StatoComune {
    // Results of the latest EstremiIntervallo.
    std::int16_t EstremoInferiore = 0;
    std::int16_t EstremoSuperiore = 0;
    DimensioniTerminale Dimensioni;
    // Entry 0 is empty and stands for no constant.
    std::vector<VoceCostante> TabellaCostanti = std::vector<VoceCostante>(1);
    ImpostazioniProgramma Impostazioni;
    ImpostazioniUtente Utente;
    // The keyboard in use: 0 standard, 1 Cyrillic (status-bar panel text 185 or 186).
    std::int16_t TipoTastiera = 0;
    // True while the special-character or the Cyrillic picker is open.
    bool CaratteriSpecialiAperti = false;
};

StatoComune& Comune();
void ResetComune();

// A keyboard chosen in a dialog: `TipoTastiera` takes it and the main window shows it (status bar,
// keyboard menu, the text editors' typing) through the listener it leaves here.
void ImpostaTipoTastiera(int tipo);
std::function<void()>& AscoltatoreTipoTastiera();

}  // namespace parvela::comune
