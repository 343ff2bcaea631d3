#include "compile/asm/SorgenteSetup.h"

#include "catalogue/CartelleFirmware.h"
#include "project/DocumentoProgetto.h"
#include "common/Codifica.h"
#include "common/MessaggioRisorsa.h"
#include "common/OffsetLingua.h"
#include "common/ListaIntervalli.h"
#include "common/RagioneFile.h"
#include "common/TabellaCostanti.h"
#include "common/Testo.h"
#include "compile/CompilatoreS20.h"
#include "compile/TabelleS20.h"
#include "compile/asm/OriginiGnu.h"
#include "compile/asm/PagineGnu.h"
#include "compile/build/Compilazione.h"
#include "project/CampiAdattati.h"
#include "platform/FileAtomico.h"
#include "platform/MessageSink.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;
namespace pf = parvela::platform;

namespace parvela::compile {

using progetto::ModelloProgetto;
using progetto::VariabileEsterna;

namespace {

// A value of the set-up records that its field cannot carry.
constexpr int kMsgValoreSetupFuoriCampo = 9210;
// A name of the set-up data that is also a label of the set-up source.
constexpr int kMsgNomeEtichettaSetup = 9620;
// Blocks of the set-up source that the model's capabilities place over one another.
constexpr int kMsgBlocchiSovrappostiSetup = 9576;

// The leading decimal number of a text (optional sign); 0 when there is none.
long long Numero(const std::string& t) {
    size_t i = 0;
    while (i < t.size() && t[i] == ' ') ++i;
    bool meno = false;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) meno = t[i++] == '-';
    long long v = 0;
    for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) {
        v = v * 10 + (t[i] - '0');
        if (v > 0xFFFFFFFFLL) break;
    }
    return meno ? -v : v;
}

// A fitted option as its field takes it; CreaSetupAsm refuses a project whose options do not fit,
// so the text as written is only ever shown for a caller that did not check.
std::string Opzione(const progetto::DatiProgetto& d, const char* nome) {
    const progetto::CampoAdattato& c = *progetto::CampoOpzione(nome);
    const auto v = progetto::ValoreCampo(c, c.testo(d));
    return v ? std::to_string(*v) : c.testo(d);
}


// Upper-case hex digits; a single decimal digit gets a leading zero, a single letter does not.
std::string HexF(long long v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%llX", static_cast<unsigned long long>(v) & 0xFFFFFFFFULL);
    std::string s = buf;
    if (s.size() == 1 && s[0] >= '0' && s[0] <= '9') s = "0" + s;
    return s;
}

std::string Dec(long long n, int cifre) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%0*lld", cifre, n);
    return buf;
}

bool SoloCifre(const std::string& t) {
    if (t.empty()) return false;
    for (char c : t)
        if (c < '0' || c > '9') return false;
    return true;
}

// An operand left empty would make the assembler emit nothing for the line, silently shifting
// every later field: it is written as 0. A number the user typed is decimal, and the assembler
// reads one with a leading 0 as octal ("010" is 8): it goes without its leading zeros.
std::string Op(const std::string& t) {
    if (t.empty()) return "0";
    if (!SoloCifre(t)) return t;
    const std::size_t cifra = t.find_first_not_of('0');
    return cifra == std::string::npos ? "0" : t.substr(cifra);
}

std::string Destra9(const std::string& testo) {
    const std::string t = Op(testo);
    return t.size() >= 9 ? t : std::string(9 - t.size(), ' ') + t;
}

std::string Due(const std::string& t) { return SoloCifre(t) ? Dec(Numero(t), 2) : t; }

// The number after the five-character "DATA." prefix.
long long DopoPrefisso(const std::string& t) { return t.size() > 5 ? Numero(t.substr(5)) : 0; }

struct Condizioni {
    bool arm, can, domo, m36109, testo, qo719, qo735, nonWyl45;
    explicit Condizioni(const catalogo::ConfigurazioneTerminale& t)
        : arm(comune::Maiuscolo(t.CpuARM).find("YES") != std::string::npos),
          can(comune::Maiuscolo(t.Can_Open) == "YES"),
          // WYL_45 counts as having home automation while its page source is written, and as having
          // none after it, whatever its catalogue entry says: its set-up source has the CAN layout.
          domo(comune::Maiuscolo(t.Domotica) == "YES" && t.LineaModello != "Model=WYL_45"),
          m36109(comune::Maiuscolo(t.Micro36109) == "YES"),
          testo(comune::Maiuscolo(t.Display) == "TEXT"),
          qo719(comune::Maiuscolo(t.LineaModello) == "MODEL=QO_719"),
          qo735(comune::Maiuscolo(t.LineaModello) == "MODEL=QO_735"),
          nonWyl45(t.LineaModello != "Model=WYL_45") {}
};

// First and last number of a capability range; an empty range gives last < first.
struct Intervallo {
    int f = 0, l = -1;
};
Intervallo Campo(const std::string& lista) {
    if (lista.empty()) return {};
    parvela::comune::Estremi e = comune::LeggiEstremi(lista, 5);
    return {e.inferiore, e.superiore};
}

int Elemento(const std::vector<std::int16_t>& v, int i, int assente) {
    return i >= 0 && static_cast<size_t>(i) < v.size() ? v[static_cast<size_t>(i)] : assente;
}

class ScrittoreSetup {
public:
    ScrittoreSetup(const ModelloProgetto& p, const catalogo::ConfigurazioneTerminale& t, const DatiSetup& d) : p_(p), t_(t), d_(d), c_(t) {}
    std::string Testo() {
        fuori_.clear();
        Testa();
        Porte();
        if (c_.can) RetaCan();
        Filtri();
        Modi(false);
        Modi(true);
        if (c_.domo || c_.can) RetaDomotica();
        ListaVariabili();
        if (c_.can) VariabiliCan();
        R("");
        // A name the project holds where a firmware constant goes that is also a label of this file
        // would assemble as the label's address.
        const auto etichette = gnu::EtichetteSorgente(s_);
        for (const auto& [nome, dove] : nomi_)
            if (etichette.count(nome)) etichette_.push_back(dove + " = " + nome);
        // The origins are the firmware's, chosen by the model's capabilities: a combination the
        // firmware has no layout for (CAN beside home automation or a text display) places a block
        // over the one before it, which the assembler refuses only when the batch has started.
        for (const auto& o : gnu::OriginiSovrapposte(s_)) sovrapposti_.push_back(gnu::DescriviSovrapposizione(o));
        return s_;
    }

private:
    const ModelloProgetto& p_;
    const catalogo::ConfigurazioneTerminale& t_;
    const DatiSetup& d_;
    Condizioni c_;
    std::string s_;

public:
    // The values met that their field cannot carry, each with where it is.
    std::vector<std::string> fuori_;
    // The project's names that are also labels of the file, each with where it is.
    std::vector<std::string> etichette_;
    // The blocks placed over the one before them, each with both places.
    std::vector<std::string> sovrapposti_;

private:
    // A value in a field of `cifre` hexadecimal digits. One the field cannot carry would lose its
    // high digits and reach the terminal as another value: it is noted, and the file is not written.
    std::string InCampo(long long v, int cifre, const std::string& dove) {
        Limite(v, (1LL << (4 * cifre)) - 1, dove);
        return comune::Hex(v, cifre);
    }
    // The same for a value written in decimal, which the assembler would cut with a warning only.
    std::string Decimale(long long v, long long massimo, const std::string& dove) {
        Limite(v, massimo, dove);
        return std::to_string(v);
    }
    // A word of the set-up block that the project holds as typed (a time, a factor, a delay): one past
    // the word the assembler would cut with a warning only, and a text such as "1,2" it would take for
    // two words, shifting every field after it. Either is noted, and the file is not written.
    std::string Parola(const std::string& testo, const std::string& dove) {
        const std::string t = comune::TrimSpazi(testo);
        if (t.empty()) return "0";
        const bool meno = t[0] == '-';
        if (!SoloCifre(meno ? t.substr(1) : t)) {
            fuori_.push_back(dove + " = " + t.substr(0, 40));
            return t;
        }
        const long long v = Numero(t);
        if (v < -32768 || v > 0xFFFF) fuori_.push_back(dove + " = " + t.substr(0, 40) + " (0 .. 65535)");
        return std::to_string(v);
    }
    // A byte the project holds as typed (a node address, a time of an ARM port): past the byte the
    // assembler would cut it with a warning only, and a word that is no number it would take for a
    // symbol or for more than one byte.
    std::string UnByte(const std::string& testo, const std::string& dove) {
        const std::string t = comune::TrimSpazi(testo);
        if (t.empty()) return "0";
        if (!SoloCifre(t)) {
            fuori_.push_back(dove + " = " + t.substr(0, 40));
            return t;
        }
        return Decimale(Numero(t), 255, dove);
    }
    // An operand the project holds as the name of a firmware constant or a number (a protocol, a
    // parity, a size word, a port): a project file may hold any text there, and one such as
    // "NO_PARITY,1" the assembler would take for two operands, moving every field after it. It is
    // noted, and the file is not written. So is a number in place of the name that is past the
    // field's `byte` bytes, which the assembler would cut with a warning only.
    std::string Simbolo(const std::string& testo, const std::string& dove, int byte) {
        const std::string t = Op(testo);
        if (!comune::OperandoSingolo(t)) fuori_.push_back(dove + " = " + t.substr(0, 40));
        else if (t[0] < '0' || t[0] > '9') nomi_.emplace_back(t, dove);
        else if (const long long massimo = (1LL << (8 * byte)) - 1; ValoreOperando(t) > massimo)
            fuori_.push_back(dove + " = " + t.substr(0, 40) + " (0 .. " + std::to_string(massimo) + ")");
        return t;
    }
    // The value of a number operand, decimal or 0x hexadecimal; past 2^32 it stays just above.
    static long long ValoreOperando(const std::string& t) {
        const bool hex = t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X');
        long long v = 0;
        for (size_t i = hex ? 2 : 0; i < t.size() && v <= 0xFFFFFFFFLL; ++i)
            v = v * (hex ? 16 : 10) + (t[i] <= '9' ? t[i] - '0' : (t[i] | 0x20) - 'a' + 10);
        return v;
    }
    std::vector<std::pair<std::string, std::string>> nomi_;  // the names Simbolo wrote, with where
    // The two hexadecimal digits after "0x" of a port's bits or stop bits, typed in decimal.
    std::string DueCifre(const std::string& testo, const std::string& dove) {
        const std::string t = Due(testo);
        if (!SoloCifre(t) || t.size() > 2) fuori_.push_back(dove + " = " + testo.substr(0, 40));
        return t;
    }
    // A whole number the project holds as decimal text, empty being 0: any other text ("12x") is
    // noted, where reading its leading digits would send another value without a word.
    long long Intero(const std::string& testo, const std::string& dove) {
        const std::string t = comune::TrimSpazi(testo);
        if (t.empty()) return 0;
        if (!SoloCifre(t)) {
            fuori_.push_back(dove + " = " + t.substr(0, 40));
            return 0;
        }
        return Numero(t);
    }
    void Limite(long long v, long long massimo, const std::string& dove) {
        if (v < 0 || v > massimo)
            fuori_.push_back(dove + " = " + std::to_string(v) + " (0 .. " + std::to_string(massimo) + ")");
    }

    void R(const std::string& riga) { s_ += riga + "\r\n"; }
    int NumeroVariabili() const { return static_cast<int>(p_.Plc.VariabiliEsterne.size()) - 1; }
    int NumeroPorte() const { return static_cast<int>(p_.PorteSeriali.size()) - 1; }
    int VariabiliPorta(int i) const {
        int n = 0;
        for (int v = 1; v <= NumeroVariabili(); ++v)
            if (p_.Plc.VariabiliEsterne[size_t(v)].Com == "COM_" + std::to_string(i)) ++n;
        return n;
    }

    void Testa() {
        const auto& dp = p_.Dati;
        R("       .h8300s");
        R("       .include    \"pagequ.asm\"");
        R("       .text");
        R("");
        R("       .ORG    0x000000");
        R("       .ASCII  \"Set_Up\"");
        R("");
        R("       .ORG    0x000010");
        R("       .GLOBAL _SET_UP");
        R("_SET_UP:");
        R("       .long   EXT_VAR_LIST");
        if (!c_.arm && c_.can) R("       .long   CAN_CFG_VAR_LIST");
        if (!c_.arm) {
            R("       .word   0x" + d_.tipo + "   ; tipo di terminale");
        } else {
            R("       .byte   " + std::to_string(Numero(d_.tipo)) + "   ; tipo di terminale");
            R("       .byte   0    ; MODE (PLC = 0 or TERMINAL = 1)");
        }
        R("       .word   0x" + d_.flag + "   ; project parameters");
        R("       .word" + Destra9(std::to_string(TempoCiclo(static_cast<int>(Numero(Opzione(dp, "TCiclo")))))) +
          "   ; PLC execution time");
        const std::string n = std::to_string(NumeroVariabili());
        if (!c_.arm) {
            if (c_.can) {
                R("       .word   " + n + "        ; N_EXT_VARS");
                for (int i = 0; i < 4; ++i)
                    R("       .word   " + Parola(dp.TimerVarExtCOM[size_t(i)], "TimerVarExtCOM_" + std::to_string(i)) + "       ; EXT_VAR Timer COM " +
                      std::to_string(i) + " (decimi)");
                R("       .word   " + Parola(dp.TimerVarExtCAN_0, "TimerVarExtCAN_0") + "       ; EXT_VAR Timer CAN 0 (decimi)");
                R("       .word   " + Parola(dp.Guard_Time, "Guard_Time") + "     ; CAN_GUARD_TIME   [msec]");
                R("       .word   " + Parola(dp.Life_Time, "Life_Time") + "        ; CAN_LIFE_TIME    [factor]");
                R("       .word   " + Parola(dp.Sync_Num, "Sync_Num") + "        ; CAN_SYNC_NUM    [factor]");
                R("       .word   " + Parola(dp.Time_Update, "Time_Update") + "     ; CAN_T_UPDATE_OUT [msec]  update CAN outputs");
                R("       .word   " + Parola(dp.Time_Monitor, "Time_Monitor") + "        ; CAN_T_MONI [decimi >= 2] node guard time");
                R("       .word   " + Parola(dp.Can_T_Recover, "Can_T_Recover") + "      ; CAN_T_RECOVER [decimi] recovery from net failure");
            } else {
                R("       .word" + Destra9(n) + "   ; N_EXT_VARS");
                R("       .word" + Destra9(Parola(dp.TimerVarExtCOM[0], "TimerVarExtCOM_0")) + "   ; EXT_VAR Timer (decimi)");
            }
            R("       .word" + Destra9(Opzione(dp, "ComDelay")) + "   ; COM DELAY");
            R("       .word" + Destra9(Parola(dp.Com_T_Recover, "Com_T_Recover")) + "   ; COM_T_RECOVER [decimi] recovery from com failure");
            R("       .word        0   ; EXT_ALR_COM");
            R("       .word        0   ; EXT_ALR_PLC_NODE");
            R("       .word   0x0000   ; EXT_ALARM_0");
            R("       .word   0x0000   ; EXT_MASK_0");
            R("       .word   0x0000   ; EXT_ALARM_1");
            R("       .word   0x0000   ; EXT_MASK_1");
            if (c_.can || c_.domo) {
                R("       .word   " + Parola(dp.RxDelay485, "RxDelay485") + "        ; RX Delay RS 485");
                R("       .word   " + Decimale(Intero(dp.IniWrDataEnable, "IniWrDataEnable"), 0xFFFF, "IniWrDataEnable") + "       ; WR INI DATA Enable [DATA]");
                R("       .word   " + Decimale(Intero(dp.FinWrDataEnable, "FinWrDataEnable"), 0xFFFF, "FinWrDataEnable") + "       ; WR FIN DATA Enable [DATA]");
            }
        } else {
            R("       .word   " + Decimale(Intero(dp.IniWrDataEnable, "IniWrDataEnable"), 0xFFFF, "IniWrDataEnable") + "       ; WR INI DATA Enable [DATA]");
            R("       .word   " + Decimale(Intero(dp.FinWrDataEnable, "FinWrDataEnable"), 0xFFFF, "FinWrDataEnable") + "       ; WR FIN DATA Enable [DATA]");
            R("       .word   " + Parola(dp.TimePWD, "TimePWD") + "       ; Time Password [sec]");
            R("       .byte   " + Simbolo(dp.MainCom, "MainCom", 1) + "    ; MODE_TERM: main PLC COM port");
            R("       .byte   1        ; MODE_TERM: main PLC node asdress");
            R("       .word   0        ; MODE_TERM: base address");
        }
        if (c_.can || c_.arm) R("       .word SIMUL_CFG  ; Simulator");
        R(";");
        R(";;;;;;  Com Port Setup  ;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;");
    }

    static std::string Protocollo(const std::string& protocollo) {
        const std::string u = comune::Maiuscolo(protocollo);
        if (u == "NO_PROTO") return "PROTO_INTERNAL";
        if (u == "SLAVE") return "PROTO_VRL_SLAVE";
        if (u == "VESTREL") return "PROTO_VRL_MASTER";
        if (u == "HL_SLAVE") return "PROTO_OMR_SLAVE";
        if (u == "OMRON") return "PROTO_OMR_MASTER";
        if (u == "RTU_MASTER_CMD") return "PROTO_RTU_MASTER";
        return "PROTO_" + u;
    }

    void Porte() {
        const auto& dp = p_.Dati;
        const int ultima = c_.can ? 5 : (c_.domo || c_.qo719) ? 2 : 1;
        for (int i = 0; i <= ultima; ++i) {
            const std::string is = std::to_string(i);
            R("");
            if (c_.arm)
                R("       .ORG    0x0001" + HexF(i * 32));
            else if (c_.can || c_.domo)
                R("       .ORG    0x0001" + Dec(i * 10, 2));
            else
                R("       .ORG    0x0000" + HexF(i * 16 + 128));
            R("       .GLOBAL _COM_" + is + "_SET");
            R("_COM_" + is + "_SET:");
            const std::string timer = dp.TimerVarExtCOM[size_t(i)];
            if (i + 1 > NumeroPorte()) {
                if (c_.can) {
                    R("       .long   115200             ; Baud Rate");
                    // Without the named constant its value (1) gives the same byte.
                    std::string pr = comune::CostanteVestrelDaValore("1", c_.domo ? "domo_proto" : "can_proto");
                    if (pr.empty()) pr = "1";
                    R("       .byte   " + pr + "    ; Protocol");
                } else {
                    R("       .long   19200              ; Baud Rate");
                    R("       .byte   PROTO_VRL_SLAVE    ; Protocol");
                }
                R("       .byte   0x08               ; Bits");
                R("       .byte   NO_PARITY          ; Parity");
                R("       .byte   0x01               ; Stop Bit");
                if (c_.can || c_.domo) R("       .word   0x0000           ; Offset Read Address");
                if (c_.arm) {
                    R("       .byte   0x00             ; Master Delay");
                    R("       .byte   0x00             ; Slave  Delay");
                    R("       .byte   0x00             ; COM_T_RECOVER [decimi] recovery from com failure");
                    R("       .byte   0x00             ; EXT_VAR Timer COM " + is + " (decimi)");
                    R("       .word   0x0000           ; N_EXT_VARS_" + is);
                    R("       .word   0x00             ; KEY_ADDR_" + is);
                    R("       .byte   0x00             ; KEY_PLC_NODE_" + is);
                }
                continue;
            }
            const auto& s = p_.PorteSeriali[size_t(i + 1)];
            const std::string porta = "port COM_" + is + ", ";
            R(s.baud.empty() ? "       .long   19200            ; Baud Rate"
                             : "       .long   " + Simbolo(s.baud, porta + "baud", 4) + "            ; Baud Rate");
            const std::string protocollo = Protocollo(s.protocollo);
            // The empty protocol's bare prefix is one name still: the assembler names it undefined.
            if (protocollo != "PROTO_") Simbolo(protocollo, porta + "protocol", 1);
            R("       .byte   " + protocollo + "   ; Protocol");
            R(s.bits.empty() ? "       .byte   0x08              ; Bits"
                             : "       .byte   0x" + DueCifre(s.bits, porta + "bits") + "              ; Bits");
            R(s.parita.empty() ? "       .byte   NO_PARITY         ; Parity"
                               : "       .byte   " + Simbolo(s.parita, porta + "parity", 1) + "         ; Parity");
            R(s.stops.empty() ? "       .byte   0x01              ; Stop Bit"
                              : "       .byte   0x" + DueCifre(s.stops, porta + "stop bits") + "              ; Stop Bit");
            if (c_.can || c_.domo)
                R(s.plcArea.empty() ? "       .word   0x00              ; Offset Read Address"
                                    : "       .word   " + Simbolo(s.plcArea, porta + "PLC area", 2) + "                 ; Offset Read Address");
            if (c_.arm) {
                // On ARM both times are one byte of the port's block, where the option windows offer a
                // word: the assembler would cut a larger one with a warning only, and take "1,2" for two
                // bytes, moving every field after it.
                const std::string recupero = UnByte(dp.Com_T_Recover, "port COM_" + is + ", Com_T_Recover");
                const std::string tempo = UnByte(timer, "port COM_" + is + ", TimerVarExtCOM_" + is);
                R("       .byte   0x00              ; Master Delay");
                R("       .byte   0x00              ; Slave  Delay");
                R("       .byte" + Destra9(recupero) + "            ; COM_T_RECOVER [decimi] recovery from com failure");
                R("       .byte" + Destra9(tempo) + "            ; EXT_VAR Timer COM " + is + " (decimi)");
                R("       .word" + Destra9(std::to_string(VariabiliPorta(i))) + "            ; N_EXT_VARS_" + is);
                R("       .word   0x00              ; KEY_ADDR_" + is);
                R("       .byte   0x00              ; KEY_PLC_NODE_" + is);
            }
        }
    }

    void RetaCan() {
        const auto& dp = p_.Dati;
        R(";");
        R(";;;;;;  CAN Network Setup  ;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;");
        R("");
        R(c_.arm ? "       .ORG    0x0001C0" : "       .ORG    0x000160");
        R("       .GLOBAL _CAN_NETWORK");
        R("_CAN_NETWORK:");
        R("       .long   " + Simbolo(dp.BaudCAN, "BaudCAN", 4) + "          ; baud");
        R("       .byte   " + Simbolo(dp.ProtoCAN, "ProtoCAN", 1) + "          ; protocollo");
        R("       .byte   0x00            ; dummy to re-align");
        for (int i = 0; i < 4; ++i) R("       .long   0x00000000      ; dummy to re-align ");
        R(";              node type  oct null parameter");
        const auto& nodi = p_.Plc.Nodi;
        // A node's address is the number its digits make: "07", as the address box lets it be typed,
        // is node 7, where comparing the text left the node out of the network without a word.
        auto indirizzo = [](const std::string& t) {
            return !t.empty() && t.size() <= 9 && t.find_first_not_of("0123456789") == std::string::npos ? std::stoi(t) : -1;
        };
        for (int a = 1; a <= 128; ++a) {
            const std::string as = std::to_string(a);
            const progetto::NodoCan* nodo = nullptr;
            for (size_t k = 1; k < nodi.size() && !nodo; ++k)
                if (nodi[k].Abi && indirizzo(nodi[k].Addr) == a) nodo = &nodi[k];
            if (!nodo) {
                R("       .byte   0x00,0x00,0x00,0x00,0x00,0x00       ; Node " + Dec(a, 3));
                for (int k = 1; k <= 4; ++k) {
                    const std::string ks = std::to_string(k);
                    R("       .word   0x0000,0x0000                       ; PDO_" + ks + " | Num_" + ks + ", Addr_" + ks);
                }
                continue;
            }
            const std::string dove = "CAN node " + as + ", ";
            R("       .byte   0x" + comune::Hex(a, 2) + ",0x" + InCampo(Intero(nodo->Type, dove + "type") + 3, 2, dove + "type + 3") + ",0x" +
              InCampo(Intero(nodo->Param[1], dove + "parameter 1"), 2, dove + "parameter 1") + ",0x" + InCampo(Intero(nodo->Param[2], dove + "parameter 2"), 2, dove + "parameter 2") +
              ",0x" + InCampo(Intero(nodo->Param[3], dove + "parameter 3"), 2, dove + "parameter 3") + ",0x" + InCampo(Intero(nodo->Param[4], dove + "parameter 4"), 2, dove + "parameter 4") +
              "       ; Node " + Dec(a, 3) + " " + gnu::ProteggiCommento(nodo->Nome));
            for (int k = 0; k < 4; ++k) {
                const size_t j = size_t(k + 1);
                // An unused PDO, also one a node saved without PDO keys leaves empty, sends two zero words.
                if (nodo->VarPDO[j] == "0" || nodo->VarPDO[j].empty()) {
                    R("       .word   0x0000,0x0000                       ; PDO_x | Num_x, Addr_x");
                    continue;
                }
                const std::string& ind = nodo->AddrPDO[j];
                const std::string pdo = dove + "PDO " + std::to_string(j) + " ";
                const size_t dati = ind.find("DATA.");
                const long long d = dati != std::string::npos ? Intero(ind.substr(dati + 5), pdo + "DATA address") : 0;
                // The high byte is the PDO's own number, whatever word marks the PDO as used.
                R("       .word   0x" + InCampo(static_cast<long long>(j), 2, pdo + "number") +
                  InCampo(Intero(nodo->NumBytePDO[j], pdo + "bytes"), 2, pdo + "bytes") + ",0x" + InCampo(d, 4, pdo + "DATA address") +
                  "                       ; PDO_x | Num_x, Addr_x");
            }
        }
    }

    enum class Caso { Domotica, Testo, Altro };
    Caso CasoBlocchi() const {
        if (c_.domo) return Caso::Domotica;
        return c_.testo && c_.nonWyl45 ? Caso::Testo : Caso::Altro;
    }

    void Filtri() {
        const Caso caso = CasoBlocchi();
        R("");
        R(";");
        R(";;;;;;  Input Filters  ;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;");
        R("");
        R(caso == Caso::Domotica ? "       .ORG    0x000200"
                                 : caso == Caso::Testo ? "       .ORG    0x000100" : "       .ORG    0x001000");
        R("       .GLOBAL _INPUT_FILTERS");
        R("_INPUT_FILTERS:");
        const Intervallo r = Campo(t_.Inputs);
        const auto& v = p_.Plc.Filtri;
        if (caso == Caso::Domotica) {
            std::vector<int> valori;
            for (int i = r.f; i <= r.l; ++i) valori.push_back(Elemento(v, i, 1));
            const int righe = std::max<int>(12, static_cast<int>((valori.size() + 15) / 16));
            for (int g = 0; g < righe; ++g) {
                std::string riga = "       .byte   ";
                for (int s = 0; s < 16; ++s) {
                    const size_t k = size_t(16 * g + s);
                    riga += (s ? "," : "") + (k < valori.size() ? Decimale(valori[k], 255, "input filter " + std::to_string(r.f + int(k)))
                                                                : std::string("1"));
                }
                R(riga + "      ; Filtri d'Ingresso " + std::to_string(16 * g) + ".." + std::to_string(16 * g + 15));
            }
            return;
        }
        for (int i = r.f; i <= r.l; ++i)
            R("       .byte   0x" + InCampo(Elemento(v, i, 1), 2, "input filter " + std::to_string(i)) + "         ; Input " + Dec(i, 4));
        if (c_.testo)
            for (int i = r.l + 1; i <= 63; ++i) R("       .byte   0x01         ; Input " + Dec(i, 4));
    }

    void Modi(bool contatori) {
        const Caso caso = CasoBlocchi();
        R(";");
        if (!contatori) {
            R(";;;;;;  Timers Mode  ;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;");
            R("");
            R(caso == Caso::Domotica ? "       .ORG    0x000300"
                                     : caso == Caso::Testo ? "       .ORG    0x000140" : "       .ORG    0x001400");
            R("       .GLOBAL _TIMERS_MODE");
            R("_TIMERS_MODE:");
        } else {
            R(";;;;;;  Counters Mode  ;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;");
            R("");
            R(caso == Caso::Domotica ? "       .ORG    0x000320"
                                     : caso == Caso::Testo ? "       .ORG    0x000160" : "       .ORG    0x001420");
            R("       .GLOBAL _COUNTERS_MODE");
            R("_COUNTERS_MODE:");
        }
        const auto& m = contatori ? p_.Plc.Counters : p_.Plc.Timers;
        const Intervallo r = Campo(contatori ? t_.Counters : t_.Timers);
        // Each mode read once: a value no mode bit can carry is noted with its item, and the file is not written.
        std::vector<bool> notato;
        auto modo = [&](int i) {
            const auto bit = BitModoPlc(m, i);
            if (bit) return *bit;
            if (notato.size() <= size_t(i)) notato.resize(size_t(i) + 1);
            if (!notato[size_t(i)]) fuori_.push_back(DescriviModoPlc(contatori, i, m[size_t(i)]));
            notato[size_t(i)] = true;
            return 0;
        };
        if (caso == Caso::Domotica) {
            const std::string coda = contatori ? "       ; Counters " : "       ; Timers ";
            for (int b = 0; b < 4; ++b) {
                int byte = 0;
                for (int s = 0; s < 8; ++s) byte |= modo(8 * b + s) << s;
                R("       .byte   0x" + comune::Hex(byte, 2) + coda + std::to_string(8 * b) + ".." + std::to_string(8 * b + 7));
            }
        } else if (caso == Caso::Testo) {
            std::uint32_t basso = 0, alto = 0;
            for (int i = r.f; i <= r.l && i <= 31; ++i) {
                if (i < 16)
                    basso |= std::uint32_t(modo(i)) << i;
                else
                    alto |= std::uint32_t(modo(i)) << (i - 16);
            }
            R("       .long   0x" + comune::Hex(alto, 4) + comune::Hex(basso, 4) + (contatori ? "         ; Counters " : "         ; Timers "));
        } else {
            const std::string coda = contatori ? "         ; Counter " : "         ; Timer ";
            for (int i = r.f; i <= r.l; i += 8) {
                int byte = 0;
                for (int s = 0; s < 8; ++s) byte |= modo(i + s) << s;
                R("       .byte   0x" + HexF(byte) + coda + Dec(i, 3) + ".." + Dec(i + 7, 3));
            }
        }
    }

    static int CodiceTipo(const std::string& t) {
        static const std::pair<const char*, int> codici[] = {{"4", 7},  {"5", 8},  {"6", 9},   {"7", 11},
                                                             {"8", 6},  {"9", 10}, {"10", 11}, {"11", 12}};
        for (const auto& [testo, codice] : codici)
            if (t == testo) return codice;
        return 3;
    }

    void RetaDomotica() {
        const auto& dom = p_.Plc.Domotica;
        const int esp = p_.Dati.Espansioni;
        auto tipo = [&dom](int e) { return size_t(e) < dom.Tipo.size() ? dom.Tipo[size_t(e)] : std::string(); };
        auto spento = [&dom](int e) { return size_t(e) < dom.Disabilitato.size() && dom.Disabilitato[size_t(e)]; };
        auto analogico = [&dom](int e) {
            return size_t(e) < dom.DataAnalog.size() ? dom.DataAnalog[size_t(e)] : std::string();
        };
        R(";");
        R(";;;;;;  DOMOTICA Networks -WEX-  ;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;");
        R("");
        R(c_.domo ? "       .ORG    0x000340" : "       .ORG    0x001460");
        R("       .GLOBAL _WEX_NETWORK");
        R("WEX_NETWORK:");
        R("       .long   19200       ; Baud");
        R("       .byte   0x00        ; Protocol");
        int conta = 0;
        for (int e = 1; e <= esp; ++e) {
            if (!spento(e)) ++conta;
            if (tipo(e) == "3") ++conta;
        }
        conta += int(dom.Display) + int(dom.Indoor) + int(dom.Outdoor);
        if (conta > 31) conta = 31;
        R("       .byte   0x" + comune::Hex(conta, 2) + "        ; Number of Nodes");
        R("WEX_NODES:");
        int k = 0;
        for (int e = 0; e <= 31; ++e, ++k) {
            const std::string ks = Dec(k, 2);
            const std::string analogVuoto = "       .word   0x0000     ; DATA Analog Node " + ks;
            auto coppia = [&](const std::string& prima, const std::string& seconda) {
                R(prima);
                if (c_.arm) R(seconda);
            };
            if (k == 0) {
                coppia("       .byte   0x00,0x00  ; Node Unused", "       .word   0x0000     ; Node Unused");
            } else if (k >= 29 && k <= 31) {
                const bool on = k == 29 ? dom.Display : k == 30 ? dom.Indoor : dom.Outdoor;
                const char* nome = k == 29 ? ",0x06  ; Node " : k == 30 ? ",0x04  ; Node " : ",0x05  ; Node ";
                const char* tipoNome = k == 29 ? ", Type DISPLAY " : k == 30 ? ", Type INDOOR " : ", Type OUTDOOR";
                if (on)
                    coppia("       .byte   0x" + comune::Hex(k, 2) + nome + ks + tipoNome, analogVuoto);
                else
                    coppia("       .byte   0x00,0x00  ; Node " + ks + ", Type", analogVuoto);
            } else if (e <= esp && e >= 1 && spento(e)) {
                coppia("       .byte   0x00,0x00  ; Node " + ks + ", Type - NOT Enable", analogVuoto + " - NOT Enable");
            } else if (e <= esp && e >= 1 && tipo(e) == "3") {
                const std::string parte = ", Type - Enable : TRV_091G - ";
                coppia("       .byte   0x" + comune::Hex(k, 2) + ",0x03  ; Node " + ks + parte + "1^ Part",
                       "       .word   0x0000     ; DATA Analog Node " + ks + parte + "1^ Part");
                if (k < 28) {
                    const std::string k1 = Dec(k + 1, 2);
                    coppia("       .byte   0x" + comune::Hex(k + 1, 2) + ",0x03  ; Node " + k1 + parte + "2^ Part",
                           "       .word   0x0000     ; DATA Analog Node " + k1 + parte + "2^ Part");
                }
                ++k;
            } else if (e <= esp && e >= 1) {
                const std::string t = tipo(e);
                coppia("       .byte   0x" + comune::Hex(k, 2) + ",0x" + comune::Hex(CodiceTipo(t), 2) + "  ; Node " + ks + ", Type - Enable",
                       t == "11" ? "       .word   " + Simbolo(analogico(e), "expansion " + std::to_string(e) + ", DATA analog", 2) + "     ; DATA Analog Node " + ks + " - Enable"
                                 : analogVuoto + " - Enable");
            } else {
                coppia("       .byte   0x00,0x00  ; Node " + ks + ", Type", analogVuoto);
            }
        }
    }

    void ListaVariabili() {
        R(";");
        R(";;;;;;  External Variables  ;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;");
        R(";");
        R("       .ALIGN  2");
        R("       .GLOBAL EXT_VAR_LIST");
        R("EXT_VAR_LIST:           ; puntatori ad elenco messaggi fissi pagine");
        const int n = NumeroVariabili();
        if (!c_.arm) {
            R("       .long   0");
            for (int v = 1; v <= n; ++v) R("       .long   ext_var_" + Dec(v, 3));
            for (int v = 1; v <= n; ++v) {
                R("");
                R("ext_var_" + Dec(v, 3) + ":");
                Record(size_t(v));
            }
            return;
        }
        for (int q = 0; q < 6; ++q) R("       .long   EXT_VARS_" + std::to_string(q));
        for (int q = 0; q < 6; ++q) {
            const std::string qs = std::to_string(q);
            R(";");
            R(";;;;;;  External Variables COM " + qs + " ;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;");
            R(";");
            R("       .GLOBAL EXT_VARS_" + qs);
            R("EXT_VARS_" + qs + ":");
            std::vector<size_t> della;
            for (int v = 1; v <= n; ++v)
                if (p_.Plc.VariabiliEsterne[size_t(v)].Com == "COM_" + qs) della.push_back(size_t(v));
            if (della.empty()) continue;
            R("");
            R("       .long   0");
            for (size_t j = 1; j <= della.size(); ++j) R("       .long   ext_" + qs + "_" + Dec(long(j), 3));
            for (size_t j = 1; j <= della.size(); ++j) {
                const std::string et = "ext_" + qs + "_" + Dec(long(j), 3);
                R("");
                R("       .GLOBAL   " + et);
                R(et + ":");
                Record(della[j - 1]);
            }
        }
    }

    static int CodicePorta(const std::string& porta) {
        static const char* nomi[] = {"CAN_0", "CAN_1", "COM_0", "COM_1", "COM_2", "COM_3", "COM_4", "COM_5"};
        for (int i = 0; i < 8; ++i)
            if (porta == nomi[i]) return i + 1;
        return 0;
    }

    // The record of the external variable at `indice` in the project's list.
    void Record(size_t indice) {
        const VariabileEsterna& v = p_.Plc.VariabiliEsterne[indice];
        const std::string dove = "external variable " + std::to_string(indice) + ", ";
        if (c_.arm) {
            R("       .byte   " + UnByte(v.Node, dove + "node address") + "           ; Node Addr");
            R("       .byte   0x00        ; Not Used");
        } else if (c_.qo735) {
            const long long c = Numero(v.NumDataRead) / 2 * 8 + CodicePorta(v.Com);
            R("       .byte   " + Decimale(c, 255, dove + "DATA count / 2 * 8 + port") + "       ; NumDataRead (5 bit) + Com Port (3 bit)");
            R("       .byte   " + UnByte(v.Node, dove + "node address") + "           ; Node Addr");
        } else {
            R("       .byte   " + Simbolo(v.Com, dove + "port", 1) + "       ; Com Port");
            R("       .byte   " + UnByte(v.Node, dove + "node address") + "           ; Node Addr");
        }
        R("       .word   " + Decimale(DopoPrefisso(v.Data), 0xFFFF, dove + "DATA address") + "         ; DATA Destination");
        const bool can = v.Com.find("CAN") != std::string::npos;
        if (comune::Maiuscolo(p_.Dati.ProtoCAN) == "PROTO_CHLORIDE") {
            R("       .word   0x" + InCampo(v.Coef, 4, dove + "address") + "      ; Indirizzo da Leggere/Scrivere");
            R("       .byte   0x" + comune::Hex(v.Pos, 2) + "        ; Not Used");  // a byte the firmware does not read
            RigaModo(v, false, dove);
            return;
        }
        R("       .word   0x" + InCampo(v.Coef, 4, dove + "index / address") + "      ; CAN = Index , COM = Ext Addr.");
        if (can) {
            R("       .byte   0x" + InCampo(v.Pos, 2, dove + "position") + (v.Attr == "PDO" ? "        ; Data Position | PDO Number" : "        ; Sub Index"));
        } else {
            // A port without a serial-port record keeps the record's size with the "not used" byte.
            std::string comando = "       .byte   0x00        ; Not Used";
            for (int j = 1; j <= NumeroPorte(); ++j)
                if (v.Com.find("COM_" + std::to_string(j - 1)) != std::string::npos) {
                    if (p_.PorteSeriali[size_t(j)].protocollo == "RTU_MASTER_CMD")
                        comando = "       .byte   0x" + InCampo(v.Pos, 2, dove + "command") + "        ; WR CMD | RD CMD";
                    break;
                }
            R(comando);
        }
        RigaModo(v, can, dove);
    }

    void RigaModo(const VariabileEsterna& v, bool attributo, const std::string& dove) {
        std::string prefisso = "       .byte   ", senza = "       ; Dim Var", con = "       ; Attribute + Dim Var";
        if (v.Read == "1") {
            prefisso += "CNT_RD+";
            senza = "       ; Read  Continue  + Dim Var";
            con = "       ; Read  Continue  + Attribute + Dim Var";
        } else if (v.Read == "2") {
            prefisso += "CNT_WR+";
            senza = "       ; Write Continue  + Dim Var";
            con = "       ; Write Continue  + Attribute + Dim Var";
        } else if (v.Read == "3") {
            prefisso += "PAGE_RD+";
            senza = "      ; Read Page       + Dim Var";
            con = "      ; Read Page       + Attribute + Dim Var";
        } else if (v.Read == "4") {
            prefisso += "INI_RD+";
            senza = "       ; Initial Reading + Dim Var";
            con = "       ; Initial Reading + Attribute + Dim Var";
        }
        const std::string dim = Simbolo(v.Dim, dove + "size", 1);
        R(attributo ? prefisso + (v.Attr.empty() ? v.Attr : Simbolo(v.Attr, dove + "attribute", 1)) + "+" + dim + con : prefisso + dim + senza);
    }

    void VariabiliCan() {
        R(";");
        R(";;;;;;  CAN CFG Variables  ;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;");
        R(";");
        R("       .GLOBAL CAN_CFG_VAR_LIST");
        R("CAN_CFG_VAR_LIST:         ; Variabili di Configurazione del CAN");
        const auto& lista = p_.Plc.VariabiliCan;
        for (size_t c = 1; c < lista.size(); ++c) {
            const VariabileEsterna& v = lista[c];
            R("");
            const std::string dove = "CAN configuration variable " + std::to_string(c) + ", ";
            R("       .byte    " + Simbolo(v.Com, dove + "port", 1) + "       ; Com Port");
            R("       .byte    " + UnByte(v.Node, dove + "node address") + "           ; Node Addr");
            R("       .word    0x" + InCampo(v.Coef, 4, dove + "index") + "      ; Index ");
            R("       .byte    0x" + InCampo(Numero(v.Attr), 2, dove + "sub-index") + "        ; Sub Index");
            R("       .byte    " + Simbolo(v.Dim, dove + "size", 1) + "   ; Dim Var");
            R("       .word    0x0000      ; Dummy");
            R("       .long    0x" + comune::Hex(v.Pos, 8) + "  ; Value");
        }
        R("");
        R("       .byte    CAN_0       ; COM Port");
        R("       .byte    0x00        ; Node END of Variables");
        R("       .word    0x0000      ; Index");
        R("       .byte    0x00        ; Sub Index");
        R("       .byte    0x00        ; Dim Var");
        R("       .word    0x0000      ; Dummy");
        R("       .long    0x00000000  ; Value");
    }
};

}  // namespace

std::string FlagConFiltri(const std::string& flag, const ModelloProgetto& p, const catalogo::ConfigurazioneTerminale& t) {
    const Condizioni c(t);
    const auto& f = p.Plc.Filtri;
    if (!(c.m36109 || c.domo)) return flag;
    // Every input counts, the last one too (the array holds exactly one entry per input).
    for (size_t i = 0; i < f.size(); ++i)
        if (f[i] != 1) return comune::Hex(std::stoll("0" + flag, nullptr, 16) | 4, 4);
    return flag;
}

std::string TestoSetupAsm(const ModelloProgetto& p, const catalogo::ConfigurazioneTerminale& t, const DatiSetup& d,
                         std::vector<std::string>* fuoriCampo, std::vector<std::string>* etichette,
                         std::vector<std::string>* sovrapposti) {
    ScrittoreSetup scrittore(p, t, d);
    std::string testo = scrittore.Testo();
    if (fuoriCampo) *fuoriCampo = std::move(scrittore.fuori_);
    if (etichette) *etichette = std::move(scrittore.etichette_);
    if (sovrapposti) *sovrapposti = std::move(scrittore.sovrapposti_);
    return testo;
}

std::vector<std::string> VariabiliEsterneSenzaLista(const ModelloProgetto& p, const catalogo::ConfigurazioneTerminale& t) {
    std::vector<std::string> senza;
    if (!Condizioni(t).arm) return senza;
    const auto& v = p.Plc.VariabiliEsterne;
    for (size_t i = 1; i < v.size(); ++i) {
        bool inLista = false;
        for (int q = 0; q < 6 && !inLista; ++q) inLista = v[i].Com == "COM_" + std::to_string(q);
        if (!inLista) senza.push_back("external variable " + std::to_string(i) + " " + v[i].Nome.substr(0, 40) + " (" + v[i].Com.substr(0, 40) + ")");
    }
    return senza;
}

bool CreaSetupAsm(progetto::DocumentoProgetto& documento) {
    StatoCompilazione& st = Compilazione();
    st.CartellaModello = catalogo::TrovaCartellaFirmware(documento.Terminale());
    const std::string cartella = st.CartellaModello;
    bool popolata = false;
    std::error_code ec;
    if (!cartella.empty())
        for (fs::directory_iterator it(cartella, ec), fine; !ec && it != fine; it.increment(ec))
            if (it->is_regular_file(ec)) {
                popolata = true;
                break;
            }
    if (!popolata) {
        comune::MessaggioRisorsa(115, 203, pf::Stile::Critical, " Er07: " + cartella);
        return false;
    }
    const catalogo::ConfigurazioneTerminale& t = documento.Terminale().ConfigurazioneTerminale;
    const ModelloProgetto& p = documento.Modello();
    const std::vector<std::string> fuori = progetto::OpzioniFuoriCampo(p.Dati);
    if (!fuori.empty()) {
        std::string righe;
        for (const std::string& f : fuori) righe += "\n" + comune::DaSingoloByte(f);
        comune::MessaggioRisorsa(Msg::OpzioneFuoriCampo, 203, pf::Stile::Critical, righe);
        return false;
    }
    ModelloCompilato& m = CompilatoDi(documento);
    DatiSetup d;
    d.tipo = CodiceTipoTerminale(t.LineaModello);
    if (m.setup.byte.size() >= 6) d.flag = comune::Hex((m.setup.byte[4] << 8) | m.setup.byte[5], 4);
    d.flag = FlagConFiltri(d.flag, p, t);
    if (m.setup.byte.size() >= 6) {
        const long long f = std::stoll(d.flag, nullptr, 16);
        m.setup.byte[4] = static_cast<std::uint8_t>(f >> 8);
        m.setup.byte[5] = static_cast<std::uint8_t>(f);
    }
    std::vector<std::string> fuoriCampo, etichette, sovrapposti;
    const std::string testo = TestoSetupAsm(p, t, d, &fuoriCampo, &etichette, &sovrapposti);
    for (const auto& [elenco, messaggio] : {std::pair{&sovrapposti, kMsgBlocchiSovrappostiSetup}, std::pair{&fuoriCampo, kMsgValoreSetupFuoriCampo},
                                            std::pair{&etichette, kMsgNomeEtichettaSetup}}) {
        if (elenco->empty()) continue;
        std::string righe;
        for (const std::string& f : *elenco) righe += "\n" + comune::DaSingoloByte(f);
        comune::MessaggioRisorsa(messaggio, 203, pf::Stile::Critical, righe);
        return false;
    }
    const fs::path file = fs::path(cartella) / "setup.asm";
    // Replaced whole or not at all: a full disk must not leave a cut source for the batch to assemble.
    std::string perche;
    if (!comune::ScriviFile(file, testo, &perche, platform::Sincronia::SoloDati)) {
        pf::MsgBox(std::string(comune::TestoLingua(115)) + " " + file.string() + "\n" + perche, pf::Stile::Critical,
                   std::string(comune::TestoLingua(203)));
        return false;
    }
    // Told, not refused: the file is whole and the rest of the project works; only these variables do nothing.
    if (const std::vector<std::string> senza = VariabiliEsterneSenzaLista(p, t); !senza.empty()) {
        std::string righe;
        for (const std::string& f : senza) righe += "\n" + comune::DaSingoloByte(f);
        comune::MessaggioRisorsa(kMsgVariabiliSenzaLista, 0, pf::Stile::Exclamation, righe);
    }
    return true;
}

}  // namespace parvela::compile
