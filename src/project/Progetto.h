#pragma once
// The in-memory project: languages with their pages, alarms and string tables, beside the image
// registry, the serial ports, the project-wide values and the project state.
//
// Every list is a std::vector used 0-based: element 0 exists and is never a user item (a blank
// template where the model says so), the user items are 1..size()-1, and the number of items of a
// list is its upper bound, Ub(list). Every language holds the same number of pages, alarms and
// string records; language 1 is the master copy of everything that is not per language.
#include <array>
#include <atomic>
#include <bit>
#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/MembriFuoriLinea.h"
#include "common/RigheConservate.h"
#include "common/StringaCompatta.h"

// The == of the larger model structs is defined once too, beside their other members (see
// common/MembriFuoriLinea.h).
#define PARVELA_VALORE_FUORI_LINEA(T) \
    PARVELA_MEMBRI_FUORI_LINEA(T);    \
    bool operator==(const T&) const

namespace parvela::progetto {

// Upper bound of a 0-based list (its number of user items); 0 for a list with element 0 only or none.
template <class V>
int Ub(const V& v) { return v.empty() ? 0 : static_cast<int>(v.size()) - 1; }

// Sets the upper bound, keeping existing elements (new ones default-constructed).
template <class V>
void RedimPreserve(V& v, int ub) { v.resize(static_cast<size_t>(ub < 0 ? 0 : ub) + 1); }

// Sets the upper bound and clears every element.
template <class V>
void Redim(V& v, int ub) { v.assign(static_cast<size_t>(ub < 0 ? 0 : ub) + 1, typename V::value_type{}); }

// A variable placed on a page. On a text page every cell the variable covers holds its own copy.
struct Variabile {
    int16_t inizioVariabile = 0;
    std::string idVariabile;
    std::string tipoVar;     // empty = no variable
    std::string dimVar;
    std::string varDim;
    std::string indVarInt;
    int16_t cifreVar = 0;
    int16_t puntoVar = 0;
    int16_t ENG = 0;
    double sMinENG = 0;
    double sMaxENG = 0;
    double tMinENG = 0;
    double tMaxENG = 0;
    int16_t ENA = 0;
    int16_t index = 0;
    std::string indIndex;
    int16_t nEleIndex = 0;
    std::string valCom;
    int16_t indPlc = 0;
    std::string minimo;
    std::string massimo;
    std::string bitIndex;
    int16_t IMM = 0;
    int16_t REMM = 0;
    int16_t BOX = 0;
    int16_t PWD = 0;       // the INIBIT check box
    int16_t PASSWORD = 0;  // the PWD check box
    int16_t RFS = 0;
    double Ref0 = 0;
    double Ref1 = 0;
    int16_t Num_Ref = 0;
    int16_t BW = 0;
    int16_t RIC = 0;
    int16_t CAL = 0;
    int16_t OMR_HEX = 0;
    int16_t Div_AsseY = 0;
    double MaxBitScale = 0;
    int16_t BlinkVariable = 0;
    int16_t DinamicColor = 0;

    PARVELA_VALORE_FUORI_LINEA(Variabile);
};

// A cell's variable. Most cells hold none, so the variable lives apart and a blank cell costs one
// pointer: a large text project would otherwise spend most of its memory on empty variables. Reads
// go through * and -> (a blank variable when there is none); writes through Modifica() or assignment.
// Copying a cell copies its record. Only Condividi lets cells share one, until either is written: a
// write, and a reference from Modifica(), then reach a record of the cell's own, as without sharing.
class VarCella {
public:
    VarCella() = default;
    VarCella(const Variabile& v) { *this = v; }  // NOLINT: a cell takes a variable as it stands
    VarCella(const VarCella& o) : p_(o.p_ ? new Record{o.p_->v} : nullptr) {}
    VarCella(VarCella&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    VarCella& operator=(const VarCella& o) {
        if (this != &o) Sostituisci(o.p_ ? new Record{o.p_->v} : nullptr);
        return *this;
    }
    VarCella& operator=(VarCella&& o) noexcept {
        if (this != &o) {
            Record* r = o.p_;
            o.p_ = nullptr;
            Sostituisci(r);
        }
        return *this;
    }
    VarCella& operator=(const Variabile& v) {
        if (v == Vuota()) Sostituisci(nullptr);
        else if (Propria()) p_->v = v;
        else Sostituisci(new Record{v});  // made before the shared one is let go: v may be it
        return *this;
    }
    ~VarCella() { Sostituisci(nullptr); }
    const Variabile& operator*() const { return p_ ? p_->v : Vuota(); }
    const Variabile* operator->() const { return p_ ? &p_->v : &Vuota(); }
    operator const Variabile&() const { return **this; }  // NOLINT
    Variabile& Modifica() {
        if (!Propria()) Sostituisci(new Record{p_ ? p_->v : Variabile{}});
        return p_->v;
    }
    // This cell takes o's record, one for both until either is written: the cells of one variable,
    // built together, hold one record where each would hold a copy of it.
    void Condividi(const VarCella& o) {
        if (o.p_ == p_) return;
        if (o.p_) o.p_->n.fetch_add(1, std::memory_order_relaxed);
        Sostituisci(o.p_);
    }
    // Most cells have no variable: two of them are equal without comparing the empty record.
    bool operator==(const VarCella& o) const { return p_ == o.p_ || **this == *o; }
    bool operator==(const Variabile& v) const { return **this == v; }

private:
    struct Record {
        Variabile v;
        std::atomic<std::uint32_t> n{1};  // the cells that hold it
    };
    static const Variabile& Vuota() {
        static const Variabile v;
        return v;
    }
    bool Propria() const { return p_ && p_->n.load(std::memory_order_acquire) == 1; }
    void Sostituisci(Record* r) noexcept {
        Record* vecchio = p_;
        p_ = r;
        if (vecchio && (vecchio->n.load(std::memory_order_acquire) == 1 || vecchio->n.fetch_sub(1, std::memory_order_acq_rel) == 1))
            delete vecchio;
    }
    Record* p_ = nullptr;
};

// A text cell's character: " " or empty is blank, a reverse character is its text followed by "R".
// Nearly every one is a byte or two: up to seven are held in place, in eight bytes with their count,
// so that a page's cells are one small block and a blank cell is all zero; a longer text, which only a
// file can give, lives apart. Reads as a std::string_view, and takes any text as a std::string does.
class TestoCella {
public:
    TestoCella() = default;
    TestoCella(std::string_view s) { Poni(s); }     // NOLINT: a cell takes a text as it stands
    TestoCella(const char* s) { Poni(s); }          // NOLINT
    TestoCella(const std::string& s) { Poni(s); }   // NOLINT
    TestoCella(const TestoCella& o) {
        if (o.Lungo()) Poni(o.Vista());
        else v_ = o.v_;
    }
    TestoCella(TestoCella&& o) noexcept : v_(o.v_) { o.v_ = 0; }
    TestoCella& operator=(const TestoCella& o) {
        if (!o.Lungo() && !Lungo()) v_ = o.v_;
        else if (this != &o) Poni(o.Vista());
        return *this;
    }
    TestoCella& operator=(TestoCella&& o) noexcept {
        if (this != &o) {
            Libera();
            v_ = o.v_;
            o.v_ = 0;
        }
        return *this;
    }
    TestoCella& operator=(std::string_view s) { return Poni(s); }
    TestoCella& operator=(const char* s) { return Poni(s); }
    TestoCella& operator=(const std::string& s) { return Poni(s); }
    // The one character a cell mostly holds, put in place at once.
    TestoCella& operator=(char c) {
        Libera();
        v_ = kSegno | std::uint64_t(1) << 56 | static_cast<unsigned char>(c);
        return *this;
    }
    ~TestoCella() { Libera(); }

    TestoCella& assign(std::size_t n, char c) {
        if (n == 0 || n > kInPosto) return Poni(std::string(n, c));
        std::uint64_t v = 0;
        std::memset(&v, static_cast<unsigned char>(c), n);
        Libera();
        v_ = v | kSegno | std::uint64_t(n) << 56;
        return *this;
    }
    std::string_view Vista() const {
        if (v_ & kSegno) return {reinterpret_cast<const char*>(&v_), std::size_t(v_ >> 56 & 0x7F)};
        return v_ ? std::string_view(*Lontano()) : std::string_view();
    }
    operator std::string_view() const { return Vista(); }   // NOLINT
    operator std::string() const { return std::string(Vista()); }  // NOLINT
    std::size_t size() const { return Vista().size(); }
    bool empty() const { return v_ == 0; }
    const char* data() const { return Vista().data(); }
    char front() const { return Vista().front(); }
    char back() const { return Vista().back(); }
    char operator[](std::size_t i) const { return Vista()[i]; }
    void clear() { Libera(); }

    friend bool operator==(const TestoCella& a, const TestoCella& b) { return a.v_ == b.v_ || a.Vista() == b.Vista(); }
    friend bool operator==(const TestoCella& a, std::string_view b) { return a.Vista() == b; }
    friend bool operator==(const TestoCella& a, const std::string& b) { return a.Vista() == b; }
    friend bool operator==(const TestoCella& a, const char* b) { return a.Vista() == b; }
    friend std::string operator+(const TestoCella& a, const TestoCella& b) { return std::string(a.Vista()) += b.Vista(); }
    friend std::string operator+(const TestoCella& a, std::string_view b) { return std::string(a.Vista()) += b; }
    friend std::string operator+(const TestoCella& a, const char* b) { return std::string(a.Vista()) += b; }
    friend std::string operator+(const TestoCella& a, const std::string& b) { return std::string(a.Vista()) += b; }
    friend std::string operator+(std::string a, const TestoCella& b) { return a += b.Vista(); }
    friend std::string operator+(const char* a, const TestoCella& b) { return std::string(a) += b.Vista(); }

private:
    // The top byte of a text held in place: the mark and its count. A text held apart is a pointer,
    // whose top byte is 0 wherever a program's memory lies.
    static constexpr std::uint64_t kSegno = std::uint64_t(0x80) << 56;
    static constexpr std::size_t kInPosto = 7;
    bool Lungo() const { return v_ != 0 && (v_ & kSegno) == 0; }
    std::string* Lontano() const { return reinterpret_cast<std::string*>(static_cast<std::uintptr_t>(v_)); }
    // The empty text is all zero, as a new cell's. `s` may be this cell's own text.
    TestoCella& Poni(std::string_view s) {
        if (s.empty()) {
            Libera();
        } else if (s.size() <= kInPosto) {
            std::uint64_t v = 0;
            std::memcpy(&v, s.data(), s.size());
            Libera();
            v_ = v | kSegno | std::uint64_t(s.size()) << 56;
        } else if (Lungo()) {
            Lontano()->assign(s.data(), s.size());
        } else {
            v_ = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(new std::string(s)));
        }
        return *this;
    }
    void Libera() noexcept {
        if (Lungo()) delete Lontano();
        v_ = 0;
    }
    std::uint64_t v_ = 0;
};
static_assert(sizeof(void*) == 8 && std::endian::native == std::endian::little, "a cell's text is held in place as its bytes in memory order");

struct Cella {
    TestoCella Carattere;
    VarCella Var;
    bool operator==(const Cella&) const = default;
};

struct PulsantePagina {
    std::string NomeTasto;
    std::string MacroP;
    std::string MacroR;
    int16_t Led = 0;     // -1 the key has an LED (kept on page 1)
    int16_t LedAct = 0;  // -1 the LED is lit on this page
    std::array<std::string, 6> ParametriP{};
    std::array<std::string, 6> ParametriR{};
    bool operator==(const PulsantePagina&) const = default;
};

// A page holds tens of these in every language: their texts are compact ones, nearly all short numbers.
struct FunzioneGrafica {
    comune::StringaCompatta Tipo;
    comune::StringaCompatta X;
    comune::StringaCompatta Y;
    comune::StringaCompatta Car;
    comune::StringaCompatta Modo;
    comune::StringaCompatta Testo;
    comune::StringaCompatta Attr;
    comune::StringaCompatta Attr2;
    comune::StringaCompatta Attr3;
    comune::StringaCompatta Map;
    int16_t Font = 0;
    comune::StringaCompatta ForeColor;
    comune::StringaCompatta BackColor;
    comune::StringaCompatta ThirdColor;
    comune::StringaCompatta FourthColor;
    PARVELA_VALORE_FUORI_LINEA(FunzioneGrafica);
};

// One face text of a touch key.
struct TestoPulsante {
    std::string X;
    std::string Y;
    std::string Testo;
    std::string Car;
    std::string Attr;   // width
    std::string Attr2;  // height
    std::string Attr3;  // size code
    std::string Modo;
    std::string Font;
    std::string ForeColor;
    std::string BackColor;
    bool operator==(const TestoPulsante&) const = default;
};

struct PulsanteGrafico {
    std::string Tipo;  // "1" picture face, anything else text face
    std::string Immagine;
    std::string Img_Back;
    std::string MacroP;
    std::string MacroR;
    std::array<std::string, 6> ParametriP{};
    std::array<std::string, 6> ParametriR{};
    std::vector<TestoPulsante> Testi{1};
    PARVELA_VALORE_FUORI_LINEA(PulsanteGrafico);
};

struct VoceMenu {
    std::string Text;
    std::string Macro;
    std::string Address;
    int32_t Value = 0;
    std::string IndPlc;
    std::string ValCom;
    bool operator==(const VoceMenu&) const = default;
};

struct MenuGrafico {
    int16_t NumItem = 0;
    std::string DimItem;
    int16_t CursorShape = 0;
    std::string AddrPos;
    std::array<VoceMenu, 9> Voci{};
    PARVELA_VALORE_FUORI_LINEA(MenuGrafico);
};

// A display page or a graphic alarm page. The header fields live in language 1.
struct Pagina {
    std::string ForeScritta;
    std::string BackAlarm;
    std::string ColoreSfondo;
    std::string Attributi;
    std::string Nome;
    std::vector<Cella> Celle{1};
    std::vector<PulsantePagina> Pulsanti{1};
    std::vector<FunzioneGrafica> FunzioniGrafiche{1};
    std::vector<PulsanteGrafico> PulsantiGrafici{1};
    std::vector<MenuGrafico> MenuGrafici{1};
    PARVELA_VALORE_FUORI_LINEA(Pagina);
};

struct AllarmeTesto {
    std::string NomeVar;
    std::string Com;
    std::string IndPlc;
    std::vector<std::string> Stringhe{1};
    PARVELA_VALORE_FUORI_LINEA(AllarmeTesto);
};

struct VarStringa {
    std::string NomeVar;
    std::string Com;
    std::string IndPlc;
    int16_t Inizio = 0;
    std::vector<std::string> Stringhe{1};
    bool operator==(const VarStringa&) const = default;
};

struct VarBitStringa {
    std::string NomeVar;
    std::string Com;
    std::string IndPlc;
    std::array<std::string, 17> Vero{};
    std::array<std::string, 17> Falso{};
    PARVELA_VALORE_FUORI_LINEA(VarBitStringa);
};

struct Lingua {
    std::string Nome;
    std::vector<Pagina> Pagine{1};
    std::vector<VarBitStringa> VarBitStringhe{1};
    std::vector<VarStringa> VarStringhe{1};
    std::vector<AllarmeTesto> AllarmiTesto{1};
    std::vector<VarStringa> ObjStringhe{1};
    std::vector<VarBitStringa> ObjBitStringhe{1};
    std::vector<Pagina> PagineAllarmi{1};
    PARVELA_VALORE_FUORI_LINEA(Lingua);
};

// One serial port; an empty value reads back as "0".
struct PortaSeriale {
    std::string protocollo;
    std::string baud;
    std::string parita;
    std::string bits;
    std::string stops;
    std::string indPlc;
    std::string indTerminale;
    std::string serial;
    std::string plcArea;
    std::string nrPlc;
    bool operator==(const PortaSeriale&) const = default;
};

// External variable or CAN configuration variable.
struct VariabileEsterna {
    int16_t Id = 0;
    std::string Nome;
    std::string Com;
    std::string Node;
    std::string Data;
    int32_t Coef = 0;
    int32_t Pos = 0;
    std::string Attr;
    std::string Dim;
    std::string Read;
    std::string NumDataRead;
    PARVELA_VALORE_FUORI_LINEA(VariabileEsterna);
};

struct NodoCan {
    int16_t Id = 0;
    bool Abi = false;
    std::string Nome;
    std::string Type;
    std::string Addr;
    std::array<std::string, 5> VarPDO{};      // 1..4
    std::array<std::string, 5> NumBytePDO{};  // 1..4
    std::array<std::string, 5> AddrPDO{};     // 1..4
    std::array<std::string, 5> Param{};       // 1..4
    PARVELA_VALORE_FUORI_LINEA(NodoCan);
};

// Expansion inputs of home-automation and CAN terminals (three lists of equal length, 1-based).
struct IngressiDomotica {
    bool Display = false;
    bool Indoor = false;
    bool Outdoor = false;
    std::vector<std::string> Tipo{1};
    std::vector<std::string> DataAnalog{1};
    std::vector<bool> Disabilitato{false};
    PARVELA_VALORE_FUORI_LINEA(IngressiDomotica);
};

struct DebugLine {
    std::string Operando;
    std::string Dimensione;
    int16_t Tipo = -1;
    bool operator==(const DebugLine&) const = default;
};

struct TabellaDebugProgetto {
    int16_t Speed = 20;
    int NumeroLinee = 0;
    std::vector<DebugLine> Linee = std::vector<DebugLine>(101);  // 0..100, lines 0..99 used
    PARVELA_VALORE_FUORI_LINEA(TabellaDebugProgetto);
};

// The largest number of value tables a project holds; the tables window and the project file share it.
inline constexpr int kMaxTabelleMovt = 9999;

struct TabellaMOVT {
    std::string Nome;
    std::vector<std::string> Valori{1};
    bool operator==(const TabellaMOVT&) const = default;
};

struct RecordSimbolo {
    std::string Indirizzo;
    std::string Simbolo;  // at most 12 characters once saved
    std::string Commento;
    bool operator==(const RecordSimbolo&) const = default;
};

// The project-wide values, one member per key of the general section.
struct DatiProgetto {
    std::string Modello;  // the model line, "Model=" + model name
    std::string NomeProgetto;
    std::string InfoAzienda, InfoStabilimento, InfoProgetto, InfoVersione, InfoAutore, InfoNote;
    int16_t MultiPort = 0, MultiPlc = 0, Beeper = 0, BeepAlarm = 0, Pipeline = 0, LocalHandShake = 0,
            Clock = 0, NumKey = 0;
    std::string MainCom;
    std::string iniPage = "0", iniDelay = "0", allScroll = "0", ComDelay = "0";
    int16_t Espansioni = 0;
    std::string TCiclo = "0";
    int16_t Programmazione = 0;
    int16_t Dac_GSM = 0, ModBusWriteMode = 0, PipeHex = 0, DisplayRemoto = 0;
    std::string BaudCAN = "0", ProtoCAN = "PROTO_CAN_OPEN";
    std::array<std::string, 6> TimerVarExtCOM{"5", "5", "5", "5", "5", "5"};
    std::string TimerVarExtCAN_0 = "5";
    std::string Guard_Time = "2000", Life_Time = "1", Sync_Num = "1", Time_Update = "3000", Time_Monitor = "2",
                Can_T_Recover = "100", Com_T_Recover = "100";
    int16_t BackgroundAlarm = 0, ShowVersion = 1, StoricoAllarmi = 1;
    std::string RxDelay485 = "0", EnaMotorePasso0 = "0", EnaMotorePasso1 = "0", EnaPWM = "0";
    std::array<std::string, 4> IP_Addr{"192", "168", "1", "120"};
    std::string IP_Port = "2101", TimePWD = "300";
    int16_t LedAlarm = 1;
    std::string PLC_Dir;
    std::string Ladder_Dir;
    std::string LocalAlarmAddr = "0";
    int16_t Modem_0 = 0, Modem_1 = 0, AD7730_Polar = 0, TimePID = 0;
    std::string IniWrDataEnable = "00", FinWrDataEnable = "00";
    int32_t ForeColorSelected = 16777215, BackColorSelected = 0;
    std::string pipe_0to1_0, pipe_0to1_1, pipe_0to1_n, pipe_0to1_t, pipe_1to0_0, pipe_1to0_1, pipe_1to0_n,
        pipe_1to0_t;
    std::string setCaratteri;

    PARVELA_VALORE_FUORI_LINEA(DatiProgetto);
};

// The session state of the open project. Whether it has unsaved edits is kept by its document
// (DocumentoProgetto::Modificato), which alone changes it.
struct FlagProgetto {
    int32_t LinguaCorrente = 1;
    int32_t PaginaCorrente = 1;
    int32_t AllarmeCorrente = 1;
    bool CostruzioneInCorso = false;
    bool CaricamentoInCorso = false;
    bool ProgettoSenzaNome = false;
    std::string PercorsoProgetto;
    std::string FileLadderLavoro;
    // A project read back from a terminal with a PLC: its page image does not hold the PLC program,
    // and the ladder the project got is only the new program's, which a build must not take for it.
    bool ProgrammaPlcAssente = false;
    PARVELA_MEMBRI_FUORI_LINEA(FlagProgetto);
};

// The string-table id of the note such a project keeps (InfoNote), so that it says so once saved
// and opened again.
constexpr int kNotaProgrammaPlcAssente = 8412;

// The PLC part of a project: what the PLC sections of the project file carry.
struct DatiPlc {
    std::vector<VariabileEsterna> VariabiliEsterne{1};
    std::vector<VariabileEsterna> VariabiliCan{1};
    std::vector<NodoCan> Nodi{1};
    IngressiDomotica Domotica;
    std::vector<int16_t> Filtri;  // one per input of the model, from 0; 1..16
    std::vector<int16_t> Timers;  // one per timer, from 0
    std::vector<int16_t> Counters;
    TabellaDebugProgetto TabellaDebug;
    std::vector<TabellaMOVT> TabelleMOVT{1};
    std::vector<RecordSimbolo> TabellaSimboli;  // instruction-list projects: operand symbols and comments
    std::vector<std::string> RigheLadder;       // the embedded ladder program, one text line each
    PARVELA_VALORE_FUORI_LINEA(DatiPlc);
};

// Whether the project file can hold a line of the program it embeds: one opening with "[" is read
// there as the next section's header, and the program's lines after it go to that section.
inline bool RigaLadderNelProgetto(std::string_view riga) { return riga.empty() || riga.front() != '['; }

// One whole project.
struct ModelloProgetto {
    std::vector<Lingua> Lingue{2};
    std::vector<std::string> RegistroImmagini{1};
    std::vector<PortaSeriale> PorteSeriali{1};
    DatiProgetto Dati;
    DatiPlc Plc;
    FlagProgetto Flag;
    // What the file held that the reader does not take, written back by the save as it stood.
    comune::RigheConservate Conservate;
    PARVELA_MEMBRI_FUORI_LINEA(ModelloProgetto);
};

// The one shared project instance, and the reset tests call.
ModelloProgetto& Progetto();
void ResetProgetto();

// The picture an IMAGE object shows: the registry's entry that its Attr3 numbers, held once however
// many objects show it. A picture string kept in the object's own Map (objects built in code) comes
// first. Empty when neither names a picture.
std::string_view ImmagineOggetto(const std::vector<std::string>& registro, const FunzioneGrafica& f);

// True when a page or object text counts as blank (" " or empty).
inline bool Vuoto(std::string_view s) { return s.empty() || s == " "; }
// What a failed check prints of a cell's text.
std::ostream& operator<<(std::ostream& o, const TestoCella& t);

}  // namespace parvela::progetto
