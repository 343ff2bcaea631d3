#include "project/OpzioniProgetto.h"

#include <algorithm>
#include <charconv>
#include <cctype>

#include "catalogue/ConfigurazioneTerminale.h"
#include "catalogue/DimensioniTerminale.h"
#include "catalogue/FileConfigurazione.h"
#include "common/ListaIntervalli.h"
#include "common/MultiIni.h"
#include "common/ServiziProgetto.h"
#include "common/TabellaStringhe.h"
#include "common/Testo.h"
#include "project/Testi.h"
#include "project/CampiAdattati.h"
#include "project/ProfiloCatalogo.h"
#include "project/PortaComeScritta.h"

namespace parvela::progetto {
namespace {

std::string T(int id, int offset) { return std::string(comune::TestoTabella(id + offset)); }
bool Contiene(const std::string& s, const std::string& parte) { return s.find(parte) != std::string::npos; }
std::string ModelloMaiuscolo(const CapacitaOpzioni& c) { return comune::Maiuscolo(c.LineaModello()); }

std::vector<std::string> Voci(const std::string& lista) {
    std::vector<std::string> v = comune::EspandiLista(lista);
    v.erase(v.begin());  // entry 0 is the reader's empty one
    return v;
}

ListaScelta Numeri(int da, int a) {
    ListaScelta l;
    for (int i = da; i <= a; ++i) l.voci.push_back(std::to_string(i));
    l.selezione = l.voci.empty() ? -1 : 0;
    return l;
}

// First and last number of the first and last items of a range list whose prefix has four characters.
std::pair<int, int> Intervallo(const std::string& lista) {
    const parvela::comune::Estremi e = comune::LeggiEstremi(lista, 5);
    return {e.inferiore, e.superiore};
}

bool Nessuno(const std::string& lista) { return lista.empty() || comune::Maiuscolo(lista) == "NONE"; }

// The set the editors draw a stored character-set text with: Cyrillic for any number but 0.
int SetCaratteriMostrato(const std::string& testo) { return comune::Val(testo) != 0 ? 1 : 0; }

}  // namespace

void ListaScelta::Seleziona(const std::string& testo) {
    selezione = -1;
    for (size_t i = 0; i < voci.size(); ++i)
        if (comune::UgualiSenzaMaiuscole(voci[i], testo)) {
            selezione = int(i);
            return;
        }
}

LayoutOpzioni CalcolaLayout(const CapacitaOpzioni& c, int vociMainCom, int16_t programmazione, int offset) {
    LayoutOpzioni l;
    const std::string m = ModelloMaiuscolo(c);
    const bool plc = c.Plc();
    l.schede = plc;
    l.formaCan = plc && c.Can();
    l.larghezzaSchedaTwip = l.formaCan ? 2200 : 1600;
    l.altezzaTwip = plc ? 7450 : 6900;
    if (l.formaCan)
        l.titoliSchede = {T(414, offset), "TIM - CNT - " + T(411, offset), T(9920, offset), T(846, offset)};
    else
        l.titoliSchede = {T(414, offset), T(9901, offset), T(645, offset), T(411, offset)};
    l.mainComAbilitato = l.localAbilitato = !((c.SenzaDisplay() && plc) || c.Interpretato());
    l.multiPortAbilitato = vociMainCom > 1 && !plc;
    l.multiPlcAbilitato = !c.Interpretato();
    l.beeperAbilitato = !Contiene(m, "WYL_");
    l.clockAbilitato = c.Clock;
    l.numKeyAbilitato = c.LineaModello() == "Model=NUE_780";
    l.displayRemoto = m == "MODEL=QO_716" || Contiene(m, "WYL_41D");
    l.dacAbilitato = c.Dac;
    l.modemAbilitato = plc;
    l.plcVisibili = plc;
    l.programmazione = T(programmazione != 0 ? 9954 : 565, offset);
    l.vociEspansioni = (c.Domotica() || c.Can()) ? 32 : 4;
    l.configExpa = plc && (c.Can() || c.Domotica());
    l.canCfgVars = plc && c.Can();
    l.varExternal = plc && !c.Can() && c.Interpretato();
    l.showVersion = plc && (c.Can() || c.Interpretato());
    l.backgroundAlarm = l.storicoAllarmi = l.rigaCan = plc && c.Can();
    l.backgroundAlarmAbilitato = !c.Arm();
    l.timePid = c.Can();
    l.timePwd = c.Arm();
    l.domotica = c.Domotica();
    l.polarAd = m == "MODEL=WYL_37";
    l.ledAlarm = Contiene(c.LineaModello(), "QO_660");
    l.dataWrEnable = c.Can() || c.Domotica();
    l.localAlarmAddr = !plc;
    l.display = !c.SenzaDisplay();
    l.notaTimer = !c.Domotica();
    l.remoto = c.Arm();
    l.intestazionePlcArea = T(c.Can() || c.Domotica() ? 9925 : 9905, offset);
    return l;
}

ListaScelta LeggiValori(const std::string& lista, const std::string& lineaModello, const std::string& chiave) {
    ListaScelta l;
    const std::string k = comune::Maiuscolo(chiave);
    if (comune::Maiuscolo(lineaModello) == "MODEL=QO_735" && (k == "BAUD" || k == "PARITY")) l.voci.push_back("0");
    std::vector<std::string> predefiniti;
    for (const std::string& v : Voci(lista)) {
        if (!v.empty() && v[0] == '(') predefiniti.push_back(v.size() >= 2 ? v.substr(1, v.size() - 2) : "");
        else l.voci.push_back(v);
    }
    l.selezione = l.voci.empty() ? -1 : 0;
    for (const std::string& d : predefiniti) {
        const auto i = std::find(l.voci.begin(), l.voci.end(), d);
        if (i != l.voci.end()) l.selezione = int(i - l.voci.begin());
    }
    return l;
}

std::optional<std::vector<std::string>> VociBaudCan(const std::string& testo) {
    if (testo.empty()) return std::nullopt;
    std::vector<std::string> voci;
    comune::PerOgniRiga(testo, [&](std::string_view riga) {
        if (riga.empty() || riga[0] == ';' || comune::Maiuscolo(riga.substr(0, 8)) != "BAUD_CAN") return true;
        std::string resto = riga.size() > 9 ? std::string(riga.substr(9)) : std::string();
        size_t virgola;
        while ((virgola = resto.find(',')) != std::string::npos) {
            voci.push_back(resto.substr(0, virgola));
            resto.erase(0, virgola + 1);
        }
        if (!resto.empty()) voci.push_back(resto);
        return false;
    });
    return voci;
}

std::string SerialPorta(const std::string& serialProtocollo, int n) {
    std::string s;
    if (Contiene(serialProtocollo, "INTERNAL")) s = "INTERNAL";
    const std::string porta = "COM_" + std::to_string(n);
    if (Contiene(serialProtocollo, porta)) s += (s.empty() ? "" : ",") + porta;
    return s;
}

int VoceModem(int16_t m0, int16_t m1, int16_t gsm) {
    if (m0 == 1) return gsm == 1 ? 2 : 1;
    if (m1 == 1) return gsm == 1 ? 4 : 3;
    return 0;
}

void ModemDaVoce(int voce, int16_t& m0, int16_t& m1, int16_t& gsm) {
    m0 = (voce == 1 || voce == 2) ? 1 : 0;
    m1 = (voce == 3 || voce == 4) ? 1 : 0;
    gsm = (voce == 2 || voce == 4) ? 1 : 0;
}

std::string NormalizzaMainCom(const std::string& mainCom) {
    if (mainCom.empty() || Contiene(mainCom, "COM") || !comune::NumeroDecimale(mainCom)) return mainCom;
    return "COM_" + mainCom;
}

int64_t ValoreTesto(const std::string& testo) {
    int64_t v = 0;
    for (char ch : testo) {
        if (!std::isdigit(static_cast<unsigned char>(ch))) break;
        v = std::min<int64_t>(v * 10 + (ch - '0'), int64_t(1) << 40);
    }
    return v;
}

std::string SoloCifre(const std::string& testo) {
    std::string s;
    for (char ch : testo)
        if (std::isdigit(static_cast<unsigned char>(ch))) s += ch;
    return s;
}

std::string LimitaTesto(const std::string& testo, int64_t limite, bool vuotoZero) {
    if (vuotoZero && testo.empty()) return "0";
    if (ValoreTesto(testo) > limite) return std::to_string(limite);
    return testo;
}

std::string UscitaNumero(const std::string& testo) { return testo.empty() ? "0" : testo; }

std::string UscitaData(const std::string& testo) {
    if (testo.empty()) return "00";
    return testo.size() == 1 ? "0" + testo : testo;
}

std::string NumeroTesto(const std::string& testo) { return std::to_string(ValoreTesto(testo)); }

const std::vector<std::string>& VociTCiclo() {
    static const std::vector<std::string> voci = [] {
        std::vector<std::string> v;
        for (int d = 10; d < 20; ++d) v.push_back(std::to_string(d / 10) + "." + std::to_string(d % 10));
        for (int d = 20; d < 100; d += 5) v.push_back(std::to_string(d / 10) + "." + std::to_string(d % 10));
        for (int u = 10; u <= 25; ++u) v.push_back(std::to_string(u) + ".0");
        return v;
    }();
    return voci;
}

void CaricaValoriProtocollo(RigaPorta& r, const std::string& protocollo, const CapacitaOpzioni& c,
                            const LettoreConfigurazione& cfg) {
    const std::string sezione = "Proto=" + protocollo;
    auto leggi = [&](const char* chiave) { return LeggiValori(cfg(sezione, chiave), c.LineaModello(), chiave); };
    r.baud = leggi("Baud");
    r.parita = leggi("Parity");
    r.bits = leggi("Bits");
    r.stops = leggi("Stops");
    r.indTerminale = leggi("NU_Addr");
    r.indPlc = leggi("PLC_Addr");
    r.indPlcRipiego = -1;
    const bool usata = sezione != "Proto=NO_PROTO";
    r.parametri = r.plcAreaVisibile = usata;
    r.indirizzi = usata && !c.Plc();
}

void VisualizzaMultiPorte(StatoOpzioni& s, const CapacitaOpzioni& c, bool multiPort) {
    // Without Multi Port only the first row; a row without protocol shows its protocol list alone.
    const int ultima = multiPort ? c.NumeroPorte - 1 : 0;
    for (int n = 0; n < kRighePorta; ++n) {
        RigaPorta& r = s.porte[size_t(n)];
        // A stored protocol the list does not offer selects none: the list still shows, for another
        // to be chosen, and the row's settings wait for that choice.
        r.visibile = n <= ultima && (r.protocollo.selezione >= 0 || !r.protocollo.voci.empty());
        const std::string p = comune::Maiuscolo(r.protocollo.Testo());
        r.parametri = r.plcAreaVisibile = r.visibile && r.protocollo.selezione >= 0 && p != "NONE" && p != "NO_PROTO";
        r.indirizzi = r.parametri && !c.Plc();
    }
    s.multiPortRighe = multiPort;
}

bool ModbusPresente(const StatoOpzioni& s) {
    for (const RigaPorta& r : s.porte) {
        const std::string p = r.protocollo.Testo();
        if (p == "MODBUS" || p == "MOD_SLAVE") return true;
    }
    return false;
}

StatoOpzioni CaricaStato(const ModelloProgetto& p, const CapacitaOpzioni& c, const LettoreConfigurazione& cfg,
                         const std::string& testoConfigurazione, int offset) {
    StatoOpzioni s;
    s.dati = p.Dati;
    s.comTRecoverCaricato = p.Dati.Com_T_Recover;
    DatiProgetto& d = s.dati;
    const bool plc = c.Plc();
    // Main port: "INTERNAL" alone on PLC projects, else the model's ports.
    s.mainCom.voci = plc ? std::vector<std::string>{"INTERNAL"} : Voci(c.Serial);
    d.MainCom = NormalizzaMainCom(d.MainCom);
    if (!d.MainCom.empty()) s.mainCom.Seleziona(d.MainCom);
    else s.mainCom.selezione = s.mainCom.voci.empty() ? -1 : 0;
    // Protocol rows: the protocols the model offers per row, the stored values selected.
    for (int n = 0; n < kRighePorta; ++n) {
        RigaPorta& r = s.porte[size_t(n)];
        // The catalogue marks the protocol a new project takes with parentheses: the name is offered
        // without them (a name in parentheses would reach the set-up as an unknown protocol).
        r.protocollo.voci = Voci(cfg(c.LineaModello(), "Proto_" + std::to_string(n)));
        for (std::string& v : r.protocollo.voci)
            if (v.size() >= 2 && v.front() == '(' && v.back() == ')') v = v.substr(1, v.size() - 2);
        r.protocollo.selezione = r.protocollo.voci.empty() ? -1 : 0;
        if (n >= c.NumeroPorte) continue;
        const size_t e = size_t(n) + 1;
        if (e >= p.PorteSeriali.size()) continue;
        const PortaSeriale& ps = p.PorteSeriali[e];
        if (ps.protocollo.empty() || ps.protocollo == "0") continue;
        // A stored protocol the row's list does not offer (a file written for another model) shows no
        // entry and is kept with its record, as a row whose list offers nothing: taking SLAVE in its
        // place, an OK that touched nothing changed what the port speaks.
        r.protocollo.Seleziona(ps.protocollo);
        CaricaValoriProtocollo(r, r.protocollo.Testo(), c, cfg);
        r.baud.Seleziona(ps.baud);
        r.bits.Seleziona(ps.bits);
        r.parita.Seleziona(ps.parita);
        r.stops.Seleziona(ps.stops);
        r.indTerminale.Seleziona(ps.indTerminale);
        // No address stands for the list's first one; row 1 keeps what it has while Multi Port hides it.
        if (ps.indTerminale == "0" && ps.protocollo != "NO_PROTO" && !(n == 1 && d.MultiPort == 0))
            r.indTerminale.selezione = r.indTerminale.voci.empty() ? -1 : 0;
        r.indPlc.Seleziona(ps.indPlc);
        if (ps.protocollo != "NO_PROTO" && ps.protocollo != "None" && ps.protocollo != "VRL_SLAVE" &&
            r.indPlc.selezione < 0) {
            r.indPlc.Seleziona("None");
            if (!ps.indPlc.empty()) r.indPlcRipiego = r.indPlc.selezione;
        }
        r.plcArea = ps.plcArea.empty() ? "0" : ps.plcArea;
        r.nrPlc = ps.nrPlc.empty() ? "0" : ps.nrPlc;
    }
    if (c.Can()) {
        // A value not chosen yet (a new project's speed "0", an empty text) takes the list's first
        // entry; a stored speed or protocol the list does not offer shows no entry and is kept, as a
        // port's are, until another is chosen.
        auto primaSeNonScelto = [](ListaScelta& l, const std::string& salvato) {
            if (l.selezione < 0 && !l.voci.empty() && (salvato.empty() || salvato == "0")) l.selezione = 0;
        };
        s.protoCan.voci = Voci(cfg(c.LineaModello(), "Proto_CAN"));
        s.protoCan.Seleziona(d.ProtoCAN);
        primaSeNonScelto(s.protoCan, d.ProtoCAN);
        if (auto voci = VociBaudCan(testoConfigurazione)) s.baudCan.voci = *voci;
        s.baudCan.Seleziona(d.BaudCAN);
        primaSeNonScelto(s.baudCan, d.BaudCAN);
    }
    // Fixed lists.
    s.allScroll = Numeri(0, 10);
    s.allScroll.Seleziona(d.allScroll);
    s.paginaIniziale = Numeri(0, std::max(1, c.PagineLingua1) - 1);
    s.paginaIniziale.Seleziona(d.iniPage);
    if (s.paginaIniziale.selezione < 0) s.paginaIniziale.selezione = 0;
    s.tCiclo.voci = VociTCiclo();
    // A stored position the list does not have ("50", "-1") shows no entry and stays: taking the
    // last or the first entry, an OK that touched nothing changed the PLC's cycle.
    if (plc) {
        const auto ciclo = ValoreCampo(*CampoOpzione("TCiclo"), d.TCiclo);
        s.tCiclo.selezione = ciclo && *ciclo < int64_t(s.tCiclo.voci.size()) ? int(*ciclo) : -1;
    } else {
        s.tCiclo.selezione = 0;
    }
    s.setChar.voci = {"Standard", "Cirillico"};
    s.setChar.selezione = (c.profilo.Colori() || c.Arm()) ? 1 : SetCaratteriMostrato(d.setCaratteri);
    s.modem.voci = {"NO MODEM", "COM 0: " + T(897, offset), "COM 0: GSM", "COM 1: " + T(897, offset), "COM 1: GSM"};
    s.modem.selezione = plc ? VoceModem(d.Modem_0, d.Modem_1, d.Dac_GSM) : 0;
    s.dac = !plc && d.Dac_GSM != 0;
    const LayoutOpzioni l = CalcolaLayout(c, int(s.mainCom.voci.size()), d.Programmazione, offset);
    s.espansioni = Numeri(0, l.vociEspansioni - 1);
    s.espansioni.selezione = d.Espansioni >= 0 && d.Espansioni < l.vociEspansioni ? d.Espansioni : -1;
    // Values the dialog normalises as it shows them.
    if (d.IniWrDataEnable.size() == 1) d.IniWrDataEnable = "0" + d.IniWrDataEnable;
    if (d.FinWrDataEnable.size() == 1) d.FinWrDataEnable = "0" + d.FinWrDataEnable;
    // A stored index past the model's last DATA word is shown as it stands (another model's project):
    // cut here, an OK that touched nothing would store another range. The box bounds the typing; OK
    // refuses one its word cannot carry.
    d.IniWrDataEnable = UscitaData(d.IniWrDataEnable);
    d.FinWrDataEnable = UscitaData(d.FinWrDataEnable);
    if (!plc) d.LocalAlarmAddr = d.LocalAlarmAddr.empty() ? "0" : d.LocalAlarmAddr;
    if (!l.displayRemoto) d.DisplayRemoto = 0;
    VisualizzaMultiPorte(s, c, d.MultiPort != 0);
    // Timers, counters, filters.
    s.timers = p.Plc.Timers;
    s.counters = p.Plc.Counters;
    s.filtriCan = p.Plc.Filtri;
    for (int t = 0; t < kCoppieTimer; ++t) s.timerDis[size_t(t)] = size_t(t) < s.timers.size() && s.timers[size_t(t)] == 1;
    s.contatoreInc.assign(s.counters.size(), false);
    for (size_t k = 0; k < s.counters.size(); ++k) s.contatoreInc[k] = s.counters[k] == 1;
    if (!Nessuno(c.Inputs)) {
        const auto [primo, ultimo] = Intervallo(c.Inputs);
        s.primoIngresso = primo;
        s.ultimoIngresso = std::min(ultimo, kRigheFiltri - 1);
        for (int i = primo; i <= s.ultimoIngresso; ++i) {
            if (i < 0 || size_t(i) >= s.filtriCan.size()) continue;
            s.filtriCan[size_t(i)] = std::min<int16_t>(s.filtriCan[size_t(i)], 16);
            s.filtri[size_t(i)] = s.filtriCan[size_t(i)];
        }
    }
    return s;
}

void PresetNuovoProgetto(StatoOpzioni& s, const CapacitaOpzioni& c, const LettoreConfigurazione& cfg) {
    s.dati.Beeper = s.dati.BeepAlarm = 1;
    s.setChar.selezione = (c.profilo.Colori() || c.Arm()) ? 1 : 0;
    s.dati.Programmazione = 0;
    if (!c.Plc()) {
        // The rows show the model's first protocol; without its lists they would show empty
        // speed and framing, which the OK stores and the terminal gets as speed 0. The PLC address
        // is left to the user: the keys' macros on the port take it, and took none before.
        for (int n = 0; n < kRighePorta; ++n) {
            RigaPorta& r = s.porte[size_t(n)];
            if (!Contiene(c.Serial, "COM_" + std::to_string(n)) || r.protocollo.selezione < 0 || !r.baud.voci.empty()) continue;
            CaricaValoriProtocollo(r, r.protocollo.Testo(), c, cfg);
            r.indPlc.selezione = -1;
        }
        return;
    }
    s.dati.MultiPort = 1;
    for (int n = 0; n < kRighePorta; ++n) {
        RigaPorta& r = s.porte[size_t(n)];
        if (!Contiene(c.Serial, "COM_" + std::to_string(n))) continue;
        if (c.Can() || c.LineaModello() != "Model=QO_719") {
            const int voce = c.Can() ? 1 : 2;
            if (voce < int(r.protocollo.voci.size())) r.protocollo.selezione = voce;
            CaricaValoriProtocollo(r, r.protocollo.Testo(), c, cfg);
        } else if (n <= 2) {
            CaricaValoriProtocollo(r, r.protocollo.Testo(), c, cfg);
        }
        if (c.Can()) {
            // The baud text is set after the protocol, whatever its list offers.
            r.baud.Seleziona("115200");
            if (r.baud.selezione < 0) {
                r.baud.voci.push_back("115200");
                r.baud.selezione = int(r.baud.voci.size()) - 1;
            }
        }
    }
}

void RegolaCoppia(std::vector<bool>& caselle, int i) {
    if (i < 0 || size_t(i) >= caselle.size()) return;
    const size_t partner = (i % 2 == 0) ? size_t(i) + 1 : size_t(i) - 1;
    if (partner < caselle.size()) caselle[partner] = !caselle[size_t(i)];
}

namespace {

struct CasellaOpzione {
    const char* casella;
    const char* campo;
    std::string DatiProgetto::*membro;
};

constexpr CasellaOpzione kCaselleOpzioni[] = {
    {"txtIniDelay", "iniDelay", &DatiProgetto::iniDelay},
    {"txtComDelay", "ComDelay", &DatiProgetto::ComDelay},
    {"txtLocalAlarmAddr", "LocalAlarmAddr", &DatiProgetto::LocalAlarmAddr},
    {"txtPipe_0", "pipe_0to1_0", &DatiProgetto::pipe_0to1_0},
    {"txtPipe_1", "pipe_0to1_1", &DatiProgetto::pipe_0to1_1},
    {"txtPipe_2", "pipe_0to1_n", &DatiProgetto::pipe_0to1_n},
    {"txtPipe_3", "pipe_0to1_t", &DatiProgetto::pipe_0to1_t},
    {"txtPipe_4", "pipe_1to0_0", &DatiProgetto::pipe_1to0_0},
    {"txtPipe_5", "pipe_1to0_1", &DatiProgetto::pipe_1to0_1},
    {"txtPipe_6", "pipe_1to0_n", &DatiProgetto::pipe_1to0_n},
    {"txtPipe_7", "pipe_1to0_t", &DatiProgetto::pipe_1to0_t},
};

// A fitted option's text as stored: the number it holds ("007" -> "7", "" -> "0"), or, when its
// field cannot carry it, the text as typed, so that nothing is stored as a value not shown.
std::string TestoOpzione(const char* campo, const std::string& testo) {
    const auto v = ValoreCampo(*CampoOpzione(campo), testo);
    return v ? std::to_string(*v) : testo;
}

// The CAN and poll times a CAN terminal's OK stores as typed, one word each of the set-up source,
// which takes their text as it stands: the box, its value's key, its text.
struct CasellaParola {
    std::string casella;
    const char* chiave;
    const std::string* testo;
};

std::vector<CasellaParola> CaselleParole(const DatiProgetto& d) {
    static const char* const timer[] = {"TimerVarExtCOM_0", "TimerVarExtCOM_1", "TimerVarExtCOM_2",
                                        "TimerVarExtCOM_3", "TimerVarExtCOM_4", "TimerVarExtCOM_5"};
    static_assert(std::size(timer) == std::tuple_size_v<decltype(d.TimerVarExtCOM)>);
    std::vector<CasellaParola> v;
    for (size_t i = 0; i < d.TimerVarExtCOM.size(); ++i)
        v.push_back({"txtTimerVarExt_" + std::to_string(i), timer[i], &d.TimerVarExtCOM[i]});
    v.push_back({"txtTimerVarExt_6", "TimerVarExtCAN_0", &d.TimerVarExtCAN_0});
    v.push_back({"txtGuardTime", "Guard_Time", &d.Guard_Time});
    v.push_back({"txtLifeTime", "Life_Time", &d.Life_Time});
    v.push_back({"txtSyncNum", "Sync_Num", &d.Sync_Num});
    v.push_back({"txtUpdateOut", "Time_Update", &d.Time_Update});
    v.push_back({"txtTMoni", "Time_Monitor", &d.Time_Monitor});
    v.push_back({"txtCanTRecover", "Can_T_Recover", &d.Can_T_Recover});
    v.push_back({"txtComTRecover", "Com_T_Recover", &d.Com_T_Recover});
    return v;
}

}  // namespace

bool ByteDellaPorta(std::string_view chiave, int numeroPorte) {
    if (chiave == "Com_T_Recover") return true;
    constexpr std::string_view timer = "TimerVarExtCOM_";
    if (chiave.substr(0, timer.size()) != timer || chiave.size() != timer.size() + 1) return false;
    const int n = chiave.back() - '0';
    return n >= 0 && n < numeroPorte;
}

namespace {

CasellaFuoriCampo Fuori(std::string casella, const CampoAdattato& c, const std::string& testo) {
    return CasellaFuoriCampo{std::move(casella), DescriviFuoriCampo(c, testo), DescriviValoreFuoriCampo(c, testo)};
}

// The write-enable DATA range, one word each of the set-up source; the dialog shows it on a CAN or
// home-automation terminal.

std::optional<CasellaFuoriCampo> DataFuoriCampo(const DatiProgetto& d) {
    const CampoAdattato inizio{"IniWrDataEnable", 0, 0xFFFF, nullptr}, fine{"FinWrDataEnable", 0, 0xFFFF, nullptr};
    if (!ValoreCampo(inizio, d.IniWrDataEnable)) return Fuori("txtIniDataEnable", inizio, d.IniWrDataEnable);
    if (!ValoreCampo(fine, d.FinWrDataEnable)) return Fuori("txtFinDataEnable", fine, d.FinWrDataEnable);
    return std::nullopt;
}

}  // namespace

std::optional<CasellaFuoriCampo> PrimaCasellaFuoriCampo(const StatoOpzioni& s, const CapacitaOpzioni& c) {
    for (const CasellaOpzione& k : kCaselleOpzioni) {
        if (k.membro == &DatiProgetto::LocalAlarmAddr && c.Plc()) continue;
        const CampoAdattato& campo = *CampoOpzione(k.campo);
        const std::string& t = s.dati.*k.membro;
        if (!ValoreCampo(campo, t)) return Fuori(k.casella, campo, t);
    }
    // A pasted "1,2" would assemble two words and shift every field after it, "0x10" another value.
    // An ARM terminal keeps the COM recovery time and the poll time of each of its ports in a byte of
    // the port's block: a larger value the build would only refuse later.
    if (c.Can())
        for (const CasellaParola& k : CaselleParole(s.dati)) {
            const CampoAdattato campo{k.chiave, 0, c.Arm() && ByteDellaPorta(k.chiave, c.NumeroPorte) ? 0xFF : 0xFFFF, nullptr};
            if (!ValoreCampo(campo, *k.testo)) return Fuori(k.casella, campo, *k.testo);
        }
    if (c.Can() || c.Domotica())
        if (auto fuori = DataFuoriCampo(s.dati)) return fuori;
    // The port rows the OK stores: the PLC count and read area are typed; the speed and the terminal
    // and PLC addresses come from lists the configuration file gives, which may hold any text.
    for (int n = 0; n < c.NumeroPorte && n < kRighePorta; ++n) {
        const RigaPorta& r = s.porte[size_t(n)];
        if (!ValoreCampo(kBaudPorta, r.baud.Testo()))
            return Fuori("cmbBaud_" + std::to_string(n), kBaudPorta, r.baud.Testo());
        const std::string nu = TestoTerminalePorta(r.indTerminale.Testo());
        if (!ValoreCampo(kTerminalePorta, nu))
            return Fuori("cmbIndirizzoTerminale_" + std::to_string(n), kTerminalePorta, nu);
        const std::string plc = comune::Maiuscolo(r.indPlc.Testo()) == "NONE" ? "" : r.indPlc.Testo();
        if (!ValoreCampo(kPlcPorta, plc))
            return Fuori("cmbIndirizzoPlc_" + std::to_string(n), kPlcPorta, plc);
        if (!ValoreCampo(kNumeroPlcPorta, r.nrPlc))
            return Fuori("TxtNrPlc_" + std::to_string(n), kNumeroPlcPorta, r.nrPlc);
        if (!ValoreCampo(kAreaPorta, r.plcArea))
            return Fuori("TxtPlcArea_" + std::to_string(n), kAreaPorta, r.plcArea);
    }
    return std::nullopt;
}

namespace {

// The port records, rebuilt whole, hidden rows included.
void SalvaPorte(const StatoOpzioni& s, const CapacitaOpzioni& c, const LettoreConfigurazione& cfg, ModelloProgetto& p) {
    const std::vector<PortaSeriale> primaPorte = p.PorteSeriali;
    p.PorteSeriali.assign(size_t(std::max(1, c.NumeroPorte)) + 1, PortaSeriale{});
    for (int n = 0; n < c.NumeroPorte && n < kRighePorta; ++n) {
        const RigaPorta& r = s.porte[size_t(n)];
        PortaSeriale& ps = p.PorteSeriali[size_t(n) + 1];
        ps.protocollo = r.protocollo.Testo();
        // A row whose protocol list offers nothing keeps its stored protocol, as the main port does, and
        // with it the rest of its record, rather than an empty one.
        if (r.protocollo.selezione < 0 && size_t(n) + 1 < primaPorte.size())
            ps.protocollo = primaPorte[size_t(n) + 1].protocollo;
        // The list selects a stored protocol without regard to letter case ("slave" shows SLAVE): that
        // is the protocol the row had, so it stays as written, with its settings and the areas of the
        // variables on the port, where the other spelling counted as a new protocol.
        if (size_t(n) + 1 < primaPorte.size() && comune::UgualiSenzaMaiuscole(primaPorte[size_t(n) + 1].protocollo, ps.protocollo))
            ps.protocollo = primaPorte[size_t(n) + 1].protocollo;
        // A stored line setting the row's list does not offer (the "0" a file gives back for an empty
        // one, a speed a later catalogue dropped) shows no entry, which nobody can choose: while the
        // row keeps its protocol, the record keeps it, so an OK that touched nothing rewrites nothing.
        const PortaSeriale* stessa =
            size_t(n) + 1 < primaPorte.size() && primaPorte[size_t(n) + 1].protocollo == ps.protocollo
                ? &primaPorte[size_t(n) + 1]
                : nullptr;
        auto testo = [stessa](const ListaScelta& l, std::string PortaSeriale::*membro, int ripiego = -1) {
            return stessa && (l.selezione < 0 || l.selezione == ripiego) ? (*stessa).*membro : l.Testo();
        };
        ps.baud = testo(r.baud, &PortaSeriale::baud);
        ps.parita = testo(r.parita, &PortaSeriale::parita);
        // A bits list that offers nothing (a protocol without line settings) gives "0" where the saved
        // file opens to it: the compile takes no bits for 8.
        ps.bits = testo(r.bits, &PortaSeriale::bits);
        if (ps.bits.empty() && !PortaComeScritta(c.LineaModello(), n + 1)) ps.bits = "0";
        ps.stops = testo(r.stops, &PortaSeriale::stops);
        ps.plcArea = r.plcArea;
        ps.nrPlc = r.nrPlc;
        // So does the "None" shown in place of a stored address its list does not offer.
        const std::string plc = testo(r.indPlc, &PortaSeriale::indPlc, r.indPlcRipiego);
        ps.indPlc = comune::Maiuscolo(plc) == "NONE" ? "" : plc;
        // "0" is no terminal address, which a list showing nothing (row 1 hidden by Multi Port) means too.
        const std::string nu = testo(r.indTerminale, &PortaSeriale::indTerminale);
        ps.indTerminale = nu.empty() || comune::Maiuscolo(nu) == "NONE" ? "0" : nu;
        // A kept protocol the list does not offer keeps the ports it serves as well.
        ps.serial = r.protocollo.selezione < 0 && stessa ? stessa->serial : SerialPorta(cfg("Proto=" + r.protocollo.Testo(), "Serial"), n);
        // A protocol serving none of the ports is written "0", which the saved file opens to: the
        // record keeps it, where an untouched OK emptied it and marked the project modified.
        if (ps.serial.empty() && stessa && stessa->serial == "0") ps.serial = stessa->serial;
    }
}

}  // namespace

void SalvaStato(const StatoOpzioni& s, const CapacitaOpzioni& c, const LettoreConfigurazione& cfg, ModelloProgetto& p,
                DimensioniEspansione* dim) {
    const DatiProgetto& v = s.dati;  // what the boxes show
    DatiProgetto& d = p.Dati;
    const bool plc = c.Plc();
    // Stored as the file gives it back: the blanks that end it are not kept.
    d.NomeProgetto = ComeRiletto(v.NomeProgetto);
    // A stored main port the list does not offer (a PLC project offers INTERNAL alone, a received or
    // older project may name a port the model lacks) shows no entry, which nobody can choose: it stays,
    // where an OK that touched nothing emptied it and the set-up sent the terminal port 0.
    d.MainCom = s.mainCom.selezione >= 0 ? s.mainCom.Testo() : v.MainCom;
    d.MultiPlc = v.MultiPlc;
    d.MultiPort = v.MultiPort;
    d.Beeper = v.Beeper;
    d.BeepAlarm = v.BeepAlarm;
    d.LocalHandShake = v.LocalHandShake;
    d.Clock = v.Clock;
    d.NumKey = v.NumKey;
    d.Pipeline = v.Pipeline;
    d.DisplayRemoto = v.DisplayRemoto;
    d.iniDelay = TestoOpzione("iniDelay", v.iniDelay);
    d.ComDelay = TestoOpzione("ComDelay", v.ComDelay);
    d.iniPage = NumeroTesto(s.paginaIniziale.Testo());
    d.IniWrDataEnable = v.IniWrDataEnable;
    d.FinWrDataEnable = v.FinWrDataEnable;
    // A stored scroll time the list does not offer ("05", a received "12") shows no entry: it stays, where
    // an untouched OK made it 0.
    if (s.allScroll.selezione >= 0 || v.allScroll.empty()) d.allScroll = NumeroTesto(s.allScroll.Testo());
    else d.allScroll = v.allScroll;
    if (c.Domotica()) {
        d.EnaMotorePasso0 = v.EnaMotorePasso0 == "1" ? "1" : "0";
        d.EnaMotorePasso1 = v.EnaMotorePasso1 == "1" ? "1" : "0";
        d.EnaPWM = v.EnaPWM == "1" ? "1" : "0";
        d.RxDelay485 = NumeroTesto(v.RxDelay485);
    }
    if (c.Arm()) d.TimePWD = NumeroTesto(v.TimePWD);
    if (plc) {
        ModemDaVoce(s.modem.selezione, d.Modem_0, d.Modem_1, d.Dac_GSM);
    } else {
        d.LocalAlarmAddr = TestoOpzione("LocalAlarmAddr", v.LocalAlarmAddr);
        d.Dac_GSM = s.dac ? 1 : 0;
        d.Modem_0 = d.Modem_1 = 0;
    }
    if (!plc) d.TCiclo = "0";
    else if (s.tCiclo.selezione >= 0) d.TCiclo = std::to_string(s.tCiclo.selezione);
    else d.TCiclo = v.TCiclo;
    d.AD7730_Polar = ModelloMaiuscolo(c) == "MODEL=WYL_37" ? v.AD7730_Polar : 0;
    d.ModBusWriteMode = ModbusPresente(s) ? v.ModBusWriteMode : 0;
    // An ARM terminal always holds the background alarm, as a new project and an opened file give it:
    // cleared here, an untouched OK would mark its project modified.
    d.BackgroundAlarm = c.Arm() ? 1 : 0;
    d.ShowVersion = d.StoricoAllarmi = d.LedAlarm = 1;
    if (c.Can()) {
        // A list that offers nothing (a configuration without BAUD_CAN, a model without Proto_CAN)
        // shows no entry, which nobody can choose: the stored speed and protocol stay, where an OK
        // that touched nothing emptied them and the set-up sent the terminal 0 for both.
        if (s.baudCan.selezione >= 0) d.BaudCAN = s.baudCan.Testo();
        if (s.protoCan.selezione >= 0) d.ProtoCAN = s.protoCan.Testo();
        d.TimerVarExtCOM = v.TimerVarExtCOM;
        d.TimerVarExtCAN_0 = v.TimerVarExtCAN_0;
        d.Guard_Time = v.Guard_Time;
        d.Life_Time = v.Life_Time;
        d.Sync_Num = v.Sync_Num;
        d.Time_Update = v.Time_Update;
        d.Time_Monitor = v.Time_Monitor;
        d.Can_T_Recover = v.Can_T_Recover;
        if (v.Com_T_Recover != s.comTRecoverCaricato) d.Com_T_Recover = v.Com_T_Recover;
        d.BackgroundAlarm = v.BackgroundAlarm;
        d.StoricoAllarmi = v.StoricoAllarmi;
        d.TimePID = v.TimePID;
    }
    if (c.Interpretato()) d.ShowVersion = v.ShowVersion;
    if (Contiene(c.LineaModello(), "QO_660")) d.LedAlarm = v.LedAlarm;
    d.PipeHex = v.PipeHex;
    for (const CasellaOpzione& k : kCaselleOpzioni)
        if (std::string_view(k.campo).substr(0, 5) == "pipe_") d.*k.membro = TestoOpzione(k.campo, v.*k.membro);
    // A stored text the list shows as it stands ("2", "-1": Cyrillic, as the editors draw it) is kept
    // until another set is chosen.
    if (s.setChar.selezione != SetCaratteriMostrato(d.setCaratteri)) d.setCaratteri = std::to_string(std::max(0, s.setChar.selezione));
    SalvaPorte(s, c, cfg, p);
    d.IP_Addr = v.IP_Addr;
    d.IP_Port = v.IP_Port;
    if (!plc) return;
    // A stored count the list does not offer shows no entry: only a count chosen replaces it.
    if (s.espansioni.selezione >= 0) d.Espansioni = int16_t(s.espansioni.selezione);
    DimensioniEspansione e;
    e.ingressi = Nessuno(c.Inputs) ? 0 : comune::ContaElementi(c.Inputs);
    e.uscite = Nessuno(c.Outputs) ? 0 : comune::ContaElementi(c.Outputs);
    if (comune::Maiuscolo(c.profilo.Can_Open) == "NO") {
        // Timers 0..31, the filter rows shown, and the counters of the model. A mode the pair cannot
        // show (not 0 or 1) stays while its pair shows what it showed, and a filter below 1 while its
        // list shows none: an untouched OK rewrites neither.
        auto modo = [](int16_t& m, bool spuntato) {
            if (spuntato != (m == 1)) m = spuntato ? 1 : 0;
        };
        for (int t = 0; t < kCoppieTimer && size_t(t) < p.Plc.Timers.size(); ++t) modo(p.Plc.Timers[size_t(t)], s.timerDis[size_t(t)]);
        for (int i = s.primoIngresso; i <= s.ultimoIngresso; ++i)
            if (i >= 0 && size_t(i) < p.Plc.Filtri.size() && !(s.filtri[size_t(i)] == 0 && p.Plc.Filtri[size_t(i)] < 0))
                p.Plc.Filtri[size_t(i)] = int16_t(s.filtri[size_t(i)]);
        for (size_t k = 0; k < p.Plc.Counters.size() && k < s.contatoreInc.size(); ++k) modo(p.Plc.Counters[k], s.contatoreInc[k]);
        if (c.Domotica()) {
            for (size_t i = 1; i < p.Plc.Domotica.Tipo.size(); ++i) {
                const int16_t n = p.Plc.Domotica.Tipo[i] == "3" ? 16 : 8;
                e.ingressiEspansione = int16_t(e.ingressiEspansione + n);
                e.usciteEspansione = int16_t(e.usciteEspansione + n);
            }
        } else {
            e.ingressiEspansione = e.usciteEspansione = int16_t(d.Espansioni * 8);
        }
    } else if (c.Can()) {
        // The CAN form changed the arrays as the user chose.
        p.Plc.Timers = s.timers;
        p.Plc.Counters = s.counters;
        p.Plc.Filtri = s.filtriCan;
    }
    if (dim) *dim = e;
}

unsigned SalvaOpzioni(DocumentoProgetto& doc, const StatoOpzioni& s, const CapacitaOpzioni& c,
                      const LettoreConfigurazione& cfg, DimensioniEspansione* dim) {
    return doc.Esegui([&](ModelloProgetto& p) { SalvaStato(s, c, cfg, p, dim); });
}

std::vector<std::string> ProtocolliPorte(const ModelloProgetto& p) {
    // Port n's record is element n + 1.
    std::vector<std::string> protocolli;
    for (size_t i = 1; i < p.PorteSeriali.size(); ++i) protocolli.push_back(p.PorteSeriali[i].protocollo);
    return protocolli;
}

void AggiornaAreeVariabiliProtocollo(ModelloProgetto& p, bool displayTesto,
                                     const std::vector<std::string>& protocolliPrima) {
    if (p.Lingue.size() < 2) return;
    const std::vector<std::string> protocolli = ProtocolliPorte(p);
    // The port number is the fifth character of the port name, as the area lookup reads it.
    auto cambiata = [&](const std::string& valCom) {
        if (valCom.size() < 5 || !std::isdigit(static_cast<unsigned char>(valCom[4]))) return false;
        const size_t n = size_t(valCom[4] - '0');
        return n < protocolli.size() && (n >= protocolliPrima.size() || protocolliPrima[n] != protocolli[n]);
    };
    for (size_t pg = 1; pg < p.Lingue[1].Pagine.size(); ++pg) {
        Pagina& pagina = p.Lingue[1].Pagine[pg];
        std::vector<comune::RifVariabile> celle;
        if (displayTesto) {
            for (size_t k = 1; k < pagina.Celle.size(); ++k) {
                const Variabile& v = *pagina.Celle[k].Var;
                if (v.inizioVariabile <= 0 || !cambiata(v.valCom)) continue;
                Variabile& m = pagina.Celle[k].Var.Modifica();
                celle.push_back({m.inizioVariabile, &m.valCom, &m.indVarInt});
            }
            comune::AggiornaAreeCelleTesto(celle, protocolli);
        } else {
            for (size_t o = 1; o < pagina.FunzioniGrafiche.size(); ++o) {
                const FunzioneGrafica& f = pagina.FunzioniGrafiche[o];
                if (f.Tipo != "VAR") continue;
                const std::string map = comune::TrimSpazi(f.Map);
                int k = 0;
                const auto [fine, errore] = std::from_chars(map.data(), map.data() + map.size(), k);
                if (errore != std::errc() || fine != map.data() + map.size() || k < 1 ||
                    size_t(k) >= pagina.Celle.size() || pagina.Celle[size_t(k)].Var->valCom.empty() ||
                    !cambiata(pagina.Celle[size_t(k)].Var->valCom))
                    continue;
                Variabile& m = pagina.Celle[size_t(k)].Var.Modifica();
                celle.push_back({m.inizioVariabile, &m.valCom, &m.indVarInt});
            }
            comune::AggiornaAreeOggettiGrafici(celle, protocolli);
        }
    }
}

CapacitaOpzioni CapacitaCorrenti(const ModelloProgetto& p, const catalogo::StatoTerminale& terminale) {
    const catalogo::ConfigurazioneTerminale& t = terminale.ConfigurazioneTerminale;
    CapacitaOpzioni c;
    c.profilo = ProfiloDaTerminale(terminale);
    c.Serial = t.Serial;
    c.Clock = comune::Maiuscolo(catalogo::TrovaChiaveModello(terminale, "Clock")) == "YES";
    c.Dac = comune::Maiuscolo(catalogo::TrovaChiaveModello(terminale, "Dac")) == "YES";
    c.NumeroPorte = std::max<int>(1, t.NumeroPorte);
    c.UltimoIndiceData = t.UltimoIndiceData;
    c.Inputs = t.Inputs;
    c.Outputs = t.Outputs;
    c.Timers = t.Timers;
    c.Counters = t.Counters;
    c.PagineLingua1 = p.Lingue.size() > 1 ? std::max(1, Ub(p.Lingue[1].Pagine)) : 1;
    return c;
}

LettoreConfigurazione LettoreCorrente() {
    return [](const std::string& sezione, const std::string& chiave) {
        comune::multiINI f;
        f.INIFile(comune::PercorsoFileConfigurazione().string());
        std::string valore;
        f.ReadINI(sezione, chiave, valore, false);
        return comune::TrimSpazi(valore);
    };
}

std::string TestoConfigurazioneCorrente() { return comune::LeggiFile(comune::PercorsoFileConfigurazione(), comune::TipoFileEsterno::Configurazione); }

const std::vector<std::string>& TipiEspansione() {
    static const std::vector<std::string> tipi = {"TRV 0515", "TRV 0519", "TRV 0917", "TRV 091G", "TRV 0190",
                                                  "TRV 5117", "Reader",   "TRV 9521", "Display",  "Tile",
                                                  "TRV 2300/SG", "DUX 5535R", "DUX 0917R"};
    return tipi;
}

int CodiceTipo(const std::string& codice) {
    int v = 0;
    for (size_t i = 0; i < codice.size() && std::isdigit(static_cast<unsigned char>(codice[i])) && v < 100000; ++i)
        v = v * 10 + (codice[i] - '0');
    return v;
}

std::vector<RigaEspansione> RigheEspansioni(const IngressiDomotica& d, bool arm) {
    std::vector<RigaEspansione> righe;
    int nodo = 1;
    for (size_t i = 1; i < d.Tipo.size(); ++i) {
        RigaEspansione r;
        const std::string& codice = d.Tipo[i];
        r.tipo = TipiEspansione()[2];
        for (size_t k = 0; k < TipiEspansione().size(); ++k)
            if (codice == std::to_string(k)) r.tipo = TipiEspansione()[k];
        r.abilitata = !(i < d.Disabilitato.size() && d.Disabilitato[i]);
        r.nodo = nodo;
        r.data = arm && codice == "11" && i < d.DataAnalog.size() ? d.DataAnalog[i] : "x";
        r.fuoriRete = nodo >= 29;
        nodo += codice == "3" ? 2 : 1;
        righe.push_back(r);
    }
    return righe;
}

void DimensionaEspansioni(IngressiDomotica& d, int n) {
    const size_t dim = size_t(std::max(0, n)) + 1;
    d.Tipo.resize(dim);
    d.DataAnalog.resize(dim);
    d.Disabilitato.resize(dim, false);
    for (size_t i = 1; i < dim; ++i) {
        if (d.Tipo[i].empty()) d.Tipo[i] = "2";
        if (d.DataAnalog[i].empty()) d.DataAnalog[i] = "1000";
    }
}

void SalvaEspansioni(IngressiDomotica& progetto, IngressiDomotica lavoro) {
    for (std::string& d : lavoro.DataAnalog)
        if (d.empty()) d = "1000";
    lavoro.DataAnalog[0].clear();
    progetto = std::move(lavoro);
}

}  // namespace parvela::progetto
