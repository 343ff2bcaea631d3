/*
 * Walks two project models side by side and collects a line of text for each place where they
 * differ. The work passes back and forth between two functions: a Campi overload names the fields
 * of one structure and hands them to Confronta, which compares plain values, steps through lists,
 * or returns to the Campi overload of a nested structure. The path grows as an argument on the way
 * down, and the lines gather in one list passed by reference, in the order the fields are named.
 * The walk doesn't stop at the first difference, so one run shows them together.
 */
#pragma once
// Where two project models differ, field by field: each difference as its path from the model
// ("Lingue[1].Pagine[2].Celle[7].Var.minimo: '0' | ''"), so that a failed comparison says where
// rather than only that the models differ. Session state (Flag) is not compared.
#include <string>
#include <type_traits>
#include <vector>

#include "project/Progetto.h"

namespace parvela::test {

namespace differenze {

namespace pg = parvela::progetto;

using Elenco = std::vector<std::string>;

// Numbers come out bare and texts in single quotes, so the number 0 and the text '0' can be told
// apart in a line, and an empty text still shows as ''.
template <class T>
std::string Mostra(const T& v) {
    // The bool test must come before the arithmetic one: bool is an arithmetic type too and would
    // otherwise print as 1 or 0. Because the branches are chosen at compile time, the string_view
    // conversion is never compiled for a number. Going through string_view keeps the length of a
    // std::string, zero bytes included.
    if constexpr (std::is_same_v<T, bool>) return v ? "true" : "false";
    else if constexpr (std::is_arithmetic_v<T>) return std::to_string(v);
    else return "'" + std::string(std::string_view(v)) + "'";
}

// Declared ahead of its definition because the two sides need each other: the Campi overloads
// below call Confronta, while its body must come after them.
template <class T>
void Confronta(const std::string& dove, const T& a, const T& b, Elenco& out);

#define PARVELA_CAMPO(c) Confronta(dove + "." #c, a.c, b.c, out);

// As in every overload here, only the fields named are compared. A field added to the structure
// and not added here compiles and goes unreported.
inline void Campi(const std::string& dove, const pg::Variabile& a, const pg::Variabile& b, Elenco& out) {
    // Floating-point fields are compared exactly, with no tolerance, and shown with six decimals:
    // a Ref1 of -10.25 against -10.5 reads "-10.250000 | -10.500000".
    PARVELA_CAMPO(inizioVariabile) PARVELA_CAMPO(idVariabile) PARVELA_CAMPO(tipoVar) PARVELA_CAMPO(dimVar)
    PARVELA_CAMPO(varDim) PARVELA_CAMPO(indVarInt) PARVELA_CAMPO(cifreVar) PARVELA_CAMPO(puntoVar) PARVELA_CAMPO(ENG)
    PARVELA_CAMPO(sMinENG) PARVELA_CAMPO(sMaxENG) PARVELA_CAMPO(tMinENG) PARVELA_CAMPO(tMaxENG) PARVELA_CAMPO(ENA)
    PARVELA_CAMPO(index) PARVELA_CAMPO(indIndex) PARVELA_CAMPO(nEleIndex) PARVELA_CAMPO(valCom) PARVELA_CAMPO(indPlc)
    PARVELA_CAMPO(minimo) PARVELA_CAMPO(massimo) PARVELA_CAMPO(bitIndex) PARVELA_CAMPO(IMM) PARVELA_CAMPO(REMM)
    PARVELA_CAMPO(BOX) PARVELA_CAMPO(PWD) PARVELA_CAMPO(PASSWORD) PARVELA_CAMPO(RFS) PARVELA_CAMPO(Ref0)
    PARVELA_CAMPO(Ref1) PARVELA_CAMPO(Num_Ref) PARVELA_CAMPO(BW) PARVELA_CAMPO(RIC) PARVELA_CAMPO(CAL)
    PARVELA_CAMPO(OMR_HEX) PARVELA_CAMPO(Div_AsseY) PARVELA_CAMPO(MaxBitScale) PARVELA_CAMPO(BlinkVariable)
    PARVELA_CAMPO(DinamicColor)
}
inline void Campi(const std::string& dove, const pg::Cella& a, const pg::Cella& b, Elenco& out) {
    // Var is written out by hand because it must be dereferenced: the comparison is of the two
    // variables' fields, not of the holders that lead to them.
    PARVELA_CAMPO(Carattere) Confronta(dove + ".Var", *a.Var, *b.Var, out);
}
inline void Campi(const std::string& dove, const pg::PulsantePagina& a, const pg::PulsantePagina& b, Elenco& out) {
    PARVELA_CAMPO(NomeTasto) PARVELA_CAMPO(MacroP) PARVELA_CAMPO(MacroR) PARVELA_CAMPO(Led) PARVELA_CAMPO(LedAct)
    PARVELA_CAMPO(ParametriP) PARVELA_CAMPO(ParametriR)
}
// Tipo doesn't select which fields count: two objects are compared on the whole list whatever kind
// they are, so a changed Tipo may bring further lines with it.
inline void Campi(const std::string& dove, const pg::FunzioneGrafica& a, const pg::FunzioneGrafica& b, Elenco& out) {
    PARVELA_CAMPO(Tipo) PARVELA_CAMPO(X) PARVELA_CAMPO(Y) PARVELA_CAMPO(Car) PARVELA_CAMPO(Modo) PARVELA_CAMPO(Testo)
    PARVELA_CAMPO(Attr) PARVELA_CAMPO(Attr2) PARVELA_CAMPO(Attr3) PARVELA_CAMPO(Map) PARVELA_CAMPO(Font)
    PARVELA_CAMPO(ForeColor) PARVELA_CAMPO(BackColor) PARVELA_CAMPO(ThirdColor) PARVELA_CAMPO(FourthColor)
}
inline void Campi(const std::string& dove, const pg::TestoPulsante& a, const pg::TestoPulsante& b, Elenco& out) {
    PARVELA_CAMPO(X) PARVELA_CAMPO(Y) PARVELA_CAMPO(Testo) PARVELA_CAMPO(Car) PARVELA_CAMPO(Attr) PARVELA_CAMPO(Attr2)
    PARVELA_CAMPO(Attr3) PARVELA_CAMPO(Modo) PARVELA_CAMPO(Font) PARVELA_CAMPO(ForeColor) PARVELA_CAMPO(BackColor)
}
// Testi is a list, so its entries reach the TestoPulsante overload through Confronta, with paths
// such as "PulsantiGrafici[2].Testi[1].Testo".
inline void Campi(const std::string& dove, const pg::PulsanteGrafico& a, const pg::PulsanteGrafico& b, Elenco& out) {
    PARVELA_CAMPO(Tipo) PARVELA_CAMPO(Immagine) PARVELA_CAMPO(Img_Back) PARVELA_CAMPO(MacroP) PARVELA_CAMPO(MacroR)
    PARVELA_CAMPO(ParametriP) PARVELA_CAMPO(ParametriR) PARVELA_CAMPO(Testi)
}
inline void Campi(const std::string& dove, const pg::VoceMenu& a, const pg::VoceMenu& b, Elenco& out) {
    PARVELA_CAMPO(Text) PARVELA_CAMPO(Macro) PARVELA_CAMPO(Address) PARVELA_CAMPO(Value) PARVELA_CAMPO(IndPlc)
    PARVELA_CAMPO(ValCom)
}
// NumItem and the length of Voci are compared separately. Entries of Voci beyond NumItem are
// compared as well, so two menus with equal counts can still differ there.
inline void Campi(const std::string& dove, const pg::MenuGrafico& a, const pg::MenuGrafico& b, Elenco& out) {
    PARVELA_CAMPO(NumItem) PARVELA_CAMPO(DimItem) PARVELA_CAMPO(CursorShape) PARVELA_CAMPO(AddrPos) PARVELA_CAMPO(Voci)
}
// A list of different length ends only its own comparison: if Celle differs in size, Pulsanti and
// the fields after it are still compared.
inline void Campi(const std::string& dove, const pg::Pagina& a, const pg::Pagina& b, Elenco& out) {
    PARVELA_CAMPO(ForeScritta) PARVELA_CAMPO(BackAlarm) PARVELA_CAMPO(ColoreSfondo) PARVELA_CAMPO(Attributi)
    PARVELA_CAMPO(Nome) PARVELA_CAMPO(Celle) PARVELA_CAMPO(Pulsanti) PARVELA_CAMPO(FunzioniGrafiche)
    PARVELA_CAMPO(PulsantiGrafici) PARVELA_CAMPO(MenuGrafici)
}
inline void Campi(const std::string& dove, const pg::AllarmeTesto& a, const pg::AllarmeTesto& b, Elenco& out) {
    PARVELA_CAMPO(NomeVar) PARVELA_CAMPO(Com) PARVELA_CAMPO(IndPlc) PARVELA_CAMPO(Stringhe)
}
inline void Campi(const std::string& dove, const pg::VarStringa& a, const pg::VarStringa& b, Elenco& out) {
    PARVELA_CAMPO(NomeVar) PARVELA_CAMPO(Com) PARVELA_CAMPO(IndPlc) PARVELA_CAMPO(Inizio) PARVELA_CAMPO(Stringhe)
}
inline void Campi(const std::string& dove, const pg::VarBitStringa& a, const pg::VarBitStringa& b, Elenco& out) {
    PARVELA_CAMPO(NomeVar) PARVELA_CAMPO(Com) PARVELA_CAMPO(IndPlc) PARVELA_CAMPO(Vero) PARVELA_CAMPO(Falso)
}
inline void Campi(const std::string& dove, const pg::Lingua& a, const pg::Lingua& b, Elenco& out) {
    PARVELA_CAMPO(Nome) PARVELA_CAMPO(Pagine) PARVELA_CAMPO(VarBitStringhe) PARVELA_CAMPO(VarStringhe)
    PARVELA_CAMPO(AllarmiTesto) PARVELA_CAMPO(ObjStringhe) PARVELA_CAMPO(ObjBitStringhe) PARVELA_CAMPO(PagineAllarmi)
}
inline void Campi(const std::string& dove, const pg::PortaSeriale& a, const pg::PortaSeriale& b, Elenco& out) {
    PARVELA_CAMPO(protocollo) PARVELA_CAMPO(baud) PARVELA_CAMPO(parita) PARVELA_CAMPO(bits) PARVELA_CAMPO(stops)
    PARVELA_CAMPO(indPlc) PARVELA_CAMPO(indTerminale) PARVELA_CAMPO(serial) PARVELA_CAMPO(plcArea) PARVELA_CAMPO(nrPlc)
}
inline void Campi(const std::string& dove, const pg::VariabileEsterna& a, const pg::VariabileEsterna& b, Elenco& out) {
    PARVELA_CAMPO(Id) PARVELA_CAMPO(Nome) PARVELA_CAMPO(Com) PARVELA_CAMPO(Node) PARVELA_CAMPO(Data) PARVELA_CAMPO(Coef)
    PARVELA_CAMPO(Pos) PARVELA_CAMPO(Attr) PARVELA_CAMPO(Dim) PARVELA_CAMPO(Read) PARVELA_CAMPO(NumDataRead)
}
inline void Campi(const std::string& dove, const pg::NodoCan& a, const pg::NodoCan& b, Elenco& out) {
    PARVELA_CAMPO(Id) PARVELA_CAMPO(Abi) PARVELA_CAMPO(Nome) PARVELA_CAMPO(Type) PARVELA_CAMPO(Addr)
    PARVELA_CAMPO(VarPDO) PARVELA_CAMPO(NumBytePDO) PARVELA_CAMPO(AddrPDO) PARVELA_CAMPO(Param)
}
inline void Campi(const std::string& dove, const pg::IngressiDomotica& a, const pg::IngressiDomotica& b, Elenco& out) {
    PARVELA_CAMPO(Display) PARVELA_CAMPO(Indoor) PARVELA_CAMPO(Outdoor) PARVELA_CAMPO(Tipo) PARVELA_CAMPO(DataAnalog)
    PARVELA_CAMPO(Disabilitato)
}
inline void Campi(const std::string& dove, const pg::DebugLine& a, const pg::DebugLine& b, Elenco& out) {
    PARVELA_CAMPO(Operando) PARVELA_CAMPO(Dimensione) PARVELA_CAMPO(Tipo)
}
// NumeroLinee is a stored number, compared apart from the length of Linee, so a change in one is
// reported even when the other agrees.
inline void Campi(const std::string& dove, const pg::TabellaDebugProgetto& a, const pg::TabellaDebugProgetto& b, Elenco& out) {
    PARVELA_CAMPO(Speed) PARVELA_CAMPO(NumeroLinee) PARVELA_CAMPO(Linee)
}
inline void Campi(const std::string& dove, const pg::TabellaMOVT& a, const pg::TabellaMOVT& b, Elenco& out) {
    PARVELA_CAMPO(Nome) PARVELA_CAMPO(Valori)
}
inline void Campi(const std::string& dove, const pg::RecordSimbolo& a, const pg::RecordSimbolo& b, Elenco& out) {
    PARVELA_CAMPO(Indirizzo) PARVELA_CAMPO(Simbolo) PARVELA_CAMPO(Commento)
}
// Lists of plain values need no overload of their own: a Filtri whose entry 7 is 2 in one model
// and 1 in the other gives "Filtri[7]: 2 | 1" after the path so far.
inline void Campi(const std::string& dove, const pg::DatiPlc& a, const pg::DatiPlc& b, Elenco& out) {
    PARVELA_CAMPO(VariabiliEsterne) PARVELA_CAMPO(VariabiliCan) PARVELA_CAMPO(Nodi) PARVELA_CAMPO(Domotica)
    PARVELA_CAMPO(Filtri) PARVELA_CAMPO(Timers) PARVELA_CAMPO(Counters) PARVELA_CAMPO(TabellaDebug)
    PARVELA_CAMPO(TabelleMOVT) PARVELA_CAMPO(TabellaSimboli) PARVELA_CAMPO(RigheLadder)
}
inline void Campi(const std::string& dove, const pg::DatiProgetto& a, const pg::DatiProgetto& b, Elenco& out) {
    PARVELA_CAMPO(Modello) PARVELA_CAMPO(NomeProgetto) PARVELA_CAMPO(InfoAzienda) PARVELA_CAMPO(InfoStabilimento)
    PARVELA_CAMPO(InfoProgetto) PARVELA_CAMPO(InfoVersione) PARVELA_CAMPO(InfoAutore) PARVELA_CAMPO(InfoNote)
    PARVELA_CAMPO(MultiPort) PARVELA_CAMPO(MultiPlc) PARVELA_CAMPO(Beeper) PARVELA_CAMPO(BeepAlarm)
    PARVELA_CAMPO(Pipeline) PARVELA_CAMPO(LocalHandShake) PARVELA_CAMPO(Clock) PARVELA_CAMPO(NumKey)
    PARVELA_CAMPO(MainCom) PARVELA_CAMPO(iniPage) PARVELA_CAMPO(iniDelay) PARVELA_CAMPO(allScroll)
    PARVELA_CAMPO(ComDelay) PARVELA_CAMPO(Espansioni) PARVELA_CAMPO(TCiclo) PARVELA_CAMPO(Programmazione)
    PARVELA_CAMPO(Dac_GSM) PARVELA_CAMPO(ModBusWriteMode) PARVELA_CAMPO(PipeHex) PARVELA_CAMPO(DisplayRemoto)
    PARVELA_CAMPO(BaudCAN) PARVELA_CAMPO(ProtoCAN) PARVELA_CAMPO(TimerVarExtCOM) PARVELA_CAMPO(TimerVarExtCAN_0)
    PARVELA_CAMPO(Guard_Time) PARVELA_CAMPO(Life_Time) PARVELA_CAMPO(Sync_Num) PARVELA_CAMPO(Time_Update)
    PARVELA_CAMPO(Time_Monitor) PARVELA_CAMPO(Can_T_Recover) PARVELA_CAMPO(Com_T_Recover)
    PARVELA_CAMPO(BackgroundAlarm) PARVELA_CAMPO(ShowVersion) PARVELA_CAMPO(StoricoAllarmi)
    PARVELA_CAMPO(RxDelay485) PARVELA_CAMPO(EnaMotorePasso0) PARVELA_CAMPO(EnaMotorePasso1) PARVELA_CAMPO(EnaPWM)
    PARVELA_CAMPO(IP_Addr) PARVELA_CAMPO(IP_Port) PARVELA_CAMPO(TimePWD) PARVELA_CAMPO(LedAlarm)
    PARVELA_CAMPO(PLC_Dir) PARVELA_CAMPO(Ladder_Dir) PARVELA_CAMPO(LocalAlarmAddr) PARVELA_CAMPO(Modem_0)
    PARVELA_CAMPO(Modem_1) PARVELA_CAMPO(AD7730_Polar) PARVELA_CAMPO(TimePID) PARVELA_CAMPO(IniWrDataEnable)
    PARVELA_CAMPO(FinWrDataEnable) PARVELA_CAMPO(ForeColorSelected) PARVELA_CAMPO(BackColorSelected)
    PARVELA_CAMPO(pipe_0to1_0) PARVELA_CAMPO(pipe_0to1_1) PARVELA_CAMPO(pipe_0to1_n) PARVELA_CAMPO(pipe_0to1_t)
    PARVELA_CAMPO(pipe_1to0_0) PARVELA_CAMPO(pipe_1to0_1) PARVELA_CAMPO(pipe_1to0_n) PARVELA_CAMPO(pipe_1to0_t)
    PARVELA_CAMPO(setCaratteri)
}
inline void Campi(const std::string& dove, const pg::ModelloProgetto& a, const pg::ModelloProgetto& b, Elenco& out) {
    PARVELA_CAMPO(Lingue) PARVELA_CAMPO(RegistroImmagini) PARVELA_CAMPO(PorteSeriali) PARVELA_CAMPO(Dati)
    PARVELA_CAMPO(Plc)
}

#undef PARVELA_CAMPO

// Tells Confronta which types to walk by index. A std::string is deliberately left to the false
// case, so a text is compared and shown whole rather than character by character. Another kind of
// container needs its own specialization here.
template <class T>
struct Elenchi : std::false_type {};
template <class T, class A>
struct Elenchi<std::vector<T, A>> : std::true_type {};
template <class T, std::size_t N>
struct Elenchi<std::array<T, N>> : std::true_type {};

// The definition has to stay below the Campi overloads: the call to Campi is resolved among those
// declared above this point, as argument-dependent lookup doesn't search this namespace for the
// project's types. A new nested structure therefore needs its overload placed above; the order of
// the overloads among themselves doesn't matter.
template <class T>
void Confronta(const std::string& dove, const T& a, const T& b, Elenco& out) {
    if constexpr (Elenchi<T>::value) {
        // Lists of unequal length give a single line with the two sizes, such as "Celle.size(): 81
        // | 41", and no comparison of their entries. This also guarantees that the index below is
        // valid in both lists.
        if (a.size() != b.size()) {
            out.push_back(dove + ".size(): " + std::to_string(a.size()) + " | " + std::to_string(b.size()));
            return;
        }
        // Starts at 0, so the first entry is compared too, even in lists whose users count from 1.
        for (std::size_t i = 0; i < a.size(); ++i) {
            using E = std::decay_t<decltype(a[i])>;
            // The type is stripped of its reference and const because the tests on T, such as the
            // one for lists, match bare types only.
            Confronta<E>(dove + "[" + std::to_string(i) + "]", a[i], b[i], out);
        }
    } else if constexpr (std::is_arithmetic_v<T> || std::is_convertible_v<const T&, std::string_view>) {
        // Asks only for operator==, so a value type needs no operator!=. By the same test a NaN
        // differs from itself and would be listed.
        if (!(a == b)) out.push_back(dove + ": " + Mostra(a) + " | " + Mostra(b));
    } else {
        // What is neither a list nor a plain value must be a structure with a Campi overload; a
        // type without a matching one stops the build here instead of being passed over.
        Campi(dove, a, b, out);
    }
}

}  // namespace differenze

// Every field in which a and b differ, by its path; empty when the models hold the same project.
inline std::vector<std::string> DifferenzeModello(const progetto::ModelloProgetto& a, const progetto::ModelloProgetto& b) {
    // In each line the value from a stands left of the bar and the one from b right, so swapping
    // the arguments swaps the sides but finds the same differences.
    differenze::Elenco out;
    differenze::Campi("", a, b, out);
    return out;
}

}  // namespace parvela::test
