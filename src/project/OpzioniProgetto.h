#pragma once
// The project options as the options dialog edits them: which controls a terminal model offers, the
// lists of the configuration file, the rules of the numeric boxes and switches, and the values the
// dialog shows, loaded from the project and stored back into it through the document. No window here:
// the dialog is a view over a StatoOpzioni.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "project/DocumentoProgetto.h"
#include "project/ProfiloTerminale.h"
#include "project/Progetto.h"

namespace parvela::progetto {

inline constexpr int kRighePorta = 6;
inline constexpr int kCoppieTimer = 32;
inline constexpr int kRigheFiltri = 24;

// What the dialog needs to know of the terminal model and the project.
struct CapacitaOpzioni {
    ProfiloTerminale profilo;  // model line, display, capabilities, PLC presence
    std::string Serial;        // the model's port list ("COM_0,COM_1,INTERNAL")
    bool Clock = false;        // model keys Clock and Dac, YES
    bool Dac = false;
    int NumeroPorte = 1;       // one more than the highest COM_n of Serial
    int UltimoIndiceData = 0;
    std::string Inputs, Outputs, Timers, Counters;  // range lists of the model, or NONE
    int PagineLingua1 = 1;     // pages of the first language

    bool Plc() const { return profilo.PlcPresente(); }
    bool Can() const { return profilo.CanOpen(); }
    bool Arm() const { return profilo.Arm(); }
    bool Interpretato() const { return profilo.Interpretato(); }
    bool Domotica() const { return profilo.DomoticaSi(); }
    bool SenzaDisplay() const { return profilo.SenzaDisplay(); }
    const std::string& LineaModello() const { return profilo.Modello; }
};

// Reads one key of one section of the configuration file (sections and keys without regard to
// letter case); "" when absent.
using LettoreConfigurazione = std::function<std::string(const std::string& sezione, const std::string& chiave)>;

// Which controls of the dialog are shown and enabled for a model, and the dialog's frame.
struct LayoutOpzioni {
    bool schede = false;           // the tab strip (PLC projects)
    bool formaCan = false;         // tabs 2 to 4 hold the CAN frames
    int larghezzaTwip = 10050, altezzaTwip = 6900, larghezzaSchedaTwip = 1600;
    std::array<std::string, 4> titoliSchede;  // captions, in the UI language
    bool mainComAbilitato = true, localAbilitato = true;
    bool multiPortAbilitato = false;  // also Pipeline and Pipe HEX
    bool multiPlcAbilitato = true;
    bool beeperAbilitato = true;      // also Beep Alr.
    bool clockAbilitato = false, numKeyAbilitato = false, dacAbilitato = false;
    bool displayRemoto = false;       // shown and enabled
    bool modemAbilitato = false;
    bool plcVisibili = false;         // cycle time, programming kind, expansion count
    std::string programmazione;       // the ladder or the instruction-list caption, UTF-8
    int vociEspansioni = 4;           // entries "0" .. vociEspansioni-1
    bool configExpa = false, canCfgVars = false, varExternal = false;
    bool showVersion = false;
    bool backgroundAlarm = false, backgroundAlarmAbilitato = true, storicoAllarmi = false, rigaCan = false;
    bool timePid = false, timePwd = false, domotica = false, polarAd = false, ledAlarm = false;
    bool dataWrEnable = false, localAlarmAddr = false, display = true, notaTimer = true, remoto = false;
    std::string intestazionePlcArea;  // UTF-8
};
LayoutOpzioni CalcolaLayout(const CapacitaOpzioni& c, int vociMainCom, int16_t programmazione, int offsetLingua);

// A choice list: its entries and the selected one (-1: none).
struct ListaScelta {
    std::vector<std::string> voci;
    int selezione = -1;
    std::string Testo() const { return selezione >= 0 && selezione < int(voci.size()) ? voci[size_t(selezione)] : ""; }
    // Selects the first entry equal to the text, letter case ignored; none when there is none.
    void Seleziona(const std::string& testo);
};

// A protocol list item: the range list expanded, items "(x)" naming the default entry x.
ListaScelta LeggiValori(const std::string& lista, const std::string& lineaModello, const std::string& chiave);
// The entries of the first BAUD_CAN line of the configuration file's text; nullopt for an empty file,
// an empty list when no such line exists.
std::optional<std::vector<std::string>> VociBaudCan(const std::string& testoFile);
// The serial field of port n for a protocol whose section's Serial key reads `serialProtocollo`.
std::string SerialPorta(const std::string& serialProtocollo, int n);

// Modem choice entries: 0 none, 1 COM 0 analog, 2 COM 0 GSM, 3 COM 1 analog, 4 COM 1 GSM.
int VoceModem(int16_t modem0, int16_t modem1, int16_t gsm);
void ModemDaVoce(int voce, int16_t& modem0, int16_t& modem1, int16_t& gsm);
// An older project's bare port number ("2") becomes the port name ("COM_2").
std::string NormalizzaMainCom(const std::string& mainCom);

// The numeric boxes: the number the leading digits form (0 without), the bound kept on every change,
// and the defaults on leaving.
int64_t ValoreTesto(const std::string& testo);
std::string SoloCifre(const std::string& testo);
std::string LimitaTesto(const std::string& testo, int64_t limite, bool vuotoZero = false);
std::string UscitaNumero(const std::string& testo);           // "" -> "0"
std::string UscitaData(const std::string& testo);             // "" -> "00", "7" -> "07"
std::string NumeroTesto(const std::string& testo);            // "007" -> "7", "" -> "0"

// The cycle-time entries ("1.0" .. "25.0", 42 of them).
const std::vector<std::string>& VociTCiclo();

// One port row of the dialog.
struct RigaPorta {
    bool visibile = false;
    ListaScelta protocollo, baud, parita, bits, stops, indPlc, indTerminale;
    std::string plcArea = "0", nrPlc = "0";
    bool parametri = false;     // baud, parity, bits, stops shown
    bool indirizzi = false;     // PLC and terminal addresses and PLC count shown
    bool plcAreaVisibile = false;
    // The "None" entry the PLC-address list shows for a stored address it does not offer (-1: none).
    int indPlcRipiego = -1;
};

// Everything the dialog shows, as plain values.
struct StatoOpzioni {
    DatiProgetto dati;              // the values loaded; the boxes below override what they show
    ListaScelta mainCom, modem, tCiclo, setChar, paginaIniziale, allScroll, espansioni, protoCan, baudCan;
    std::array<RigaPorta, kRighePorta> porte;
    bool dac = false;
    bool multiPortRighe = false;    // the rows shown follow Multi Port
    // Timers (32 pairs: Dis. ticked = mode 1), counters (INC ticked = mode 1), filters (value 1..16, 0 none).
    std::array<bool, kCoppieTimer> timerDis{};
    std::vector<bool> contatoreInc;
    std::array<int, kRigheFiltri> filtri{};
    int primoIngresso = 0, ultimoIngresso = -1;  // filter rows shown
    // The CAN form edits the arrays at once.
    std::vector<int16_t> timers, counters, filtriCan;
    // The COM recovery time as the dialog's box started from it. The external-variable window stores
    // the same value meanwhile: the OK writes the box only when it was changed here.
    std::string comTRecoverCaricato;
};

// Fills the state from the project (the dialog's opening).
StatoOpzioni CaricaStato(const ModelloProgetto& p, const CapacitaOpzioni& c, const LettoreConfigurazione& cfg,
                         const std::string& testoConfigurazione, int offsetLingua);
// A new protocol chosen in row n: its lists from its section, and the row's visibility.
void CaricaValoriProtocollo(RigaPorta& r, const std::string& protocollo, const CapacitaOpzioni& c,
                            const LettoreConfigurazione& cfg);
// Which rows are shown: with Multi Port or Multi PLC off only the main port's row.
void VisualizzaMultiPorte(StatoOpzioni& s, const CapacitaOpzioni& c, bool multiPort);
// True when some port row uses a Modbus protocol ("WR = 06" enabled).
bool ModbusPresente(const StatoOpzioni& s);
// Presets a new project gives the dialog: switches, character set, cycle time, per-port protocol and baud.
void PresetNuovoProgetto(StatoOpzioni& s, const CapacitaOpzioni& c, const LettoreConfigurazione& cfg);

// The pair rule of the timer and counter boxes: clicking box i sets its partner to the opposite.
void RegolaCoppia(std::vector<bool>& caselle, int i);

// The first text box holding a fitted option (Ini. Delay, Com Delay, the local alarm address, the
// pipeline words, a port's PLC address and read area) whose text its field cannot carry: the box's
// name and the message's description.
// Only the boxes whose values the OK stores are asked.
struct CasellaFuoriCampo {
    std::string casella;
    std::string descrizione;
    std::string valore;  // the description without the key: the text and the range
};
std::optional<CasellaFuoriCampo> PrimaCasellaFuoriCampo(const StatoOpzioni& s, const CapacitaOpzioni& c);
// True for the times an ARM terminal keeps in one byte of a port's block: the COM recovery time and
// the poll time of a port the model has ("TimerVarExtCOM_n", n below the port count).
bool ByteDellaPorta(std::string_view chiave, int numeroPorte);

// What the OK stores; the project values that follow from them (ports, expansion sizes, arrays).
struct DimensioniEspansione {
    int16_t ingressi = 0, uscite = 0, ingressiEspansione = 0, usciteEspansione = 0;
};
void SalvaStato(const StatoOpzioni& s, const CapacitaOpzioni& c, const LettoreConfigurazione& cfg, ModelloProgetto& p,
                DimensioniEspansione* dimensioni = nullptr);
// The same through the document: one edit, the modified flag as the document keeps it.
unsigned SalvaOpzioni(DocumentoProgetto& d, const StatoOpzioni& s, const CapacitaOpzioni& c,
                      const LettoreConfigurazione& cfg, DimensioniEspansione* dimensioni = nullptr);

// The protocol of each port, port n at position n.
std::vector<std::string> ProtocolliPorte(const ModelloProgetto& p);
// After the options are confirmed: every page variable tied to a serial port whose protocol differs
// from `protocolliPrima` (the ports before the OK) takes the first data area of its new protocol, so a
// changed protocol leaves no variable in the old one's area. A port whose protocol stayed keeps its
// variables in the areas the user gave them. Text displays walk the cells (one update per variable),
// the others the pages' VAR objects.
void AggiornaAreeVariabiliProtocollo(ModelloProgetto& p, bool displayTesto,
                                     const std::vector<std::string>& protocolliPrima);

// Expansion inputs. The type list (the code of a type is its position), the number a stored code
// names (its leading digits, 0 without), and the rows of the dialog's grid: the node address each
// expansion takes on the expansion network (two for a "TRV 091G"), those from 29 on having no room.
const std::vector<std::string>& TipiEspansione();
int CodiceTipo(const std::string& codice);
struct RigaEspansione {
    std::string tipo;
    bool abilitata = true;
    int nodo = 0;
    std::string data;  // the analog DATA start, "x" where the type has none
    bool fuoriRete = false;
    bool operator==(const RigaEspansione&) const = default;
};
std::vector<RigaEspansione> RigheEspansioni(const IngressiDomotica& d, bool arm);
// The expansion count chosen: the three lists take that length at once, keeping the entries that
// remain; an entry still empty gets type "2" and DATA start "1000".
void DimensionaEspansioni(IngressiDomotica& d, int n);
// The dialog's OK: the working copy becomes the project's, an empty DATA start "1000".
void SalvaEspansioni(IngressiDomotica& progetto, IngressiDomotica lavoro);

// The loaded terminal model and the program's configuration file, as the program's dialog uses them.
CapacitaOpzioni CapacitaCorrenti(const ModelloProgetto& p, const catalogo::StatoTerminale& terminale);
LettoreConfigurazione LettoreCorrente();
std::string TestoConfigurazioneCorrente();

}  // namespace parvela::progetto
