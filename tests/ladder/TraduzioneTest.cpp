#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <sstream>

#include "ladder/ReteDiProva.h"
#include "ladder/Traduzione.h"
#include "ladder/VerificaTraduzione.h"
#include "platform/FileAtomico.h"
#include "support/GiriFuzz.h"
#include "support/TempFolder.h"

namespace parvela::ladder::test {
namespace {

using Righe = std::vector<std::string>;

OpzioniTraduzione Forma(bool interpretato) {
    OpzioniTraduzione o;
    o.interpretato = interpretato;
    o.numTimer = 16;
    return o;
}

// The instruction lines of one network (the three header lines dropped).
Righe Istruzioni(const CNetwork& n, bool interpretato = true) {
    CProgetto p;
    p.Add(n);
    EsitoTraduzione e = GeneraListaIstruzioni(p, Forma(interpretato));
    EXPECT_TRUE(e.riuscita) << "wiring check failed at row " << e.controllo.riga << " column " << e.controllo.colonna;
    if (e.righe.size() < 3) return {};
    return Righe(e.righe.begin() + 3, e.righe.end());
}

struct Esempio {
    const char* nome;
    CNetwork rete;
    Righe interpretato;
    Righe altro;  // empty: the same lines as the interpreted form
};

const std::string LD = "    LD        ", AND = "    AND       ", OR = "    OR        ", OUT = "    OUT       ";
const std::string ORLD = "    ORLD", ANDLD = "    ANDLD";

std::vector<Esempio> Esempi() {
    std::vector<Esempio> v;
    v.push_back({"series",
                 Rete(3, 1, {{0, 0, 2, "INP.01", "LR"}, {1, 0, 3, "INP.02", "LR"}, {2, 0, 4, "OUT.01", "L"}}),
                 {LD + "INP.01", "    ANDNOT    INP.02", OUT + "OUT.01"},
                 {LD + "INP.01", "    AND_NOT   INP.02", OUT + "OUT.01"}});
    v.push_back({"two contacts in parallel",
                 Rete(2, 2, {{0, 0, 2, "INP.01", "LR"}, {0, 1, 2, "INP.02", "LR"}, {1, 0, 4, "OUT.01", "LB"}, {1, 1, 0, "", "TL"}}),
                 {LD + "INP.01", OR + "INP.02", OUT + "OUT.01"}, {}});
    v.push_back({"closed contacts in parallel, negated coil",
                 Rete(2, 2, {{0, 0, 3, "INP.01", "LR"}, {0, 1, 3, "INP.02", "LR"}, {1, 0, 5, "OUT.01", "LB"}, {1, 1, 0, "", "TL"}}),
                 {"    LDNOT     INP.01", "    ORNOT     INP.02", "    OUTNOT   OUT.01"},
                 {"    LD_NOT    INP.01", "    OR_NOT    INP.02", "    OUT_NOT   OUT.01"}});
    v.push_back({"links drawn at the rail too",
                 Rete(2, 2, {{0, 0, 2, "INP.01", "LRB"}, {0, 1, 2, "INP.02", "TLR"}, {1, 0, 4, "OUT.01", "LB"}, {1, 1, 0, "", "TL"}}),
                 {LD + "INP.01", OR + "INP.02", OUT + "OUT.01"}, {}});
    v.push_back({"series branch in parallel with a contact",
                 Rete(3, 2, {{0, 0, 2, "INP.01", "LR"}, {1, 0, 2, "INP.02", "LR"}, {2, 0, 4, "OUT.01", "LB"},
                             {0, 1, 2, "INP.03", "LR"}, {1, 1, 6, "", "LR"}, {2, 1, 0, "", "TL"}}),
                 {LD + "INP.01", AND + "INP.02", OR + "INP.03", OUT + "OUT.01"}, {}});
    v.push_back({"contact in parallel with a series branch",
                 Rete(3, 2, {{0, 0, 2, "INP.01", "LR"}, {1, 0, 6, "", "LR"}, {2, 0, 4, "OUT.01", "LB"},
                             {0, 1, 2, "INP.02", "LR"}, {1, 1, 2, "INP.03", "LR"}, {2, 1, 0, "", "TL"}}),
                 {LD + "INP.01", LD + "INP.02", AND + "INP.03", ORLD, OUT + "OUT.01"},
                 {LD + "INP.01", LD + "INP.02", AND + "INP.03", "    OR_LD", OUT + "OUT.01"}});
    v.push_back({"longer series branch",
                 Rete(4, 2, {{0, 0, 2, "INP.01", "LR"}, {1, 0, 6, "", "LR"}, {2, 0, 6, "", "LR"}, {3, 0, 4, "OUT.01", "LB"},
                             {0, 1, 2, "INP.02", "LR"}, {1, 1, 2, "INP.03", "LR"}, {2, 1, 2, "INP.04", "LR"},
                             {3, 1, 0, "", "TL"}}),
                 {LD + "INP.01", LD + "INP.02", AND + "INP.03", AND + "INP.04", ORLD, OUT + "OUT.01"}, {}});
    v.push_back({"parallel block after a contact",
                 Rete(3, 2, {{0, 0, 2, "INP.01", "LR"}, {1, 0, 2, "INP.02", "LRB"}, {1, 1, 2, "INP.03", "TR"},
                             {2, 0, 4, "OUT.01", "LB"}, {2, 1, 0, "", "TL"}}),
                 {LD + "INP.01", LD + "INP.02", OR + "INP.03", ANDLD, OUT + "OUT.01"},
                 {LD + "INP.01", LD + "INP.02", OR + "INP.03", "    AND_LD", OUT + "OUT.01"}});
    v.push_back({"two parallel blocks in series",
                 Rete(4, 2, {{0, 0, 2, "INP.01", "LR"}, {1, 0, 2, "INP.02", "LRB"}, {1, 1, 2, "INP.04", "TR"},
                             {2, 0, 2, "INP.03", "LRB"}, {2, 1, 2, "INP.05", "TLR"}, {3, 0, 4, "OUT.01", "LB"},
                             {3, 1, 0, "", "TL"}}),
                 {LD + "INP.01", LD + "INP.02", OR + "INP.04", ANDLD, LD + "INP.03", OR + "INP.05", ANDLD, OUT + "OUT.01"},
                 {}});
    // A contact over a series branch, after a series: the contact must stay a load for ORLD to
    // join it with the branch and ANDLD to join both with what came before.
    v.push_back({"contact over a series branch, after a contact and before another",
                 Rete(5, 2, {{0, 0, 2, "INP.01", "LR"}, {1, 0, 2, "INP.02", "LRB"}, {2, 0, 6, "", "LR"}, {3, 0, 2, "INP.05", "LRB"},
                             {4, 0, 4, "OUT.01", "L"}, {1, 1, 2, "INP.03", "TR"}, {2, 1, 2, "INP.04", "LR"}, {3, 1, 0, "", "TL"}}),
                 {LD + "INP.01", LD + "INP.02", LD + "INP.03", AND + "INP.04", ORLD, ANDLD, AND + "INP.05", OUT + "OUT.01"},
                 {}});
    v.push_back({"contact over a series branch, after a parallel pair",
                 Rete(5, 2, {{0, 0, 2, "INP.01", "LR"}, {0, 1, 2, "INP.02", "LR"}, {1, 0, 6, "", "LRB"}, {1, 1, 0, "", "TL"},
                             {2, 0, 2, "INP.03", "LRB"}, {2, 1, 2, "INP.04", "TR"}, {3, 0, 6, "", "LR"}, {3, 1, 2, "INP.05", "LR"},
                             {4, 0, 4, "OUT.01", "LB"}, {4, 1, 0, "", "TL"}}),
                 {LD + "INP.01", OR + "INP.02", LD + "INP.03", LD + "INP.04", AND + "INP.05", ORLD, ANDLD, OUT + "OUT.01"},
                 {}});
    // Branches the rewriting rules bring into another condition are written from the diagram's
    // series and parallel connections: here a parallel pair inside the lower branch at the rail.
    v.push_back({"parallel pair inside the lower branch of a parallel at the rail",
                 Rete(5, 3, {{0, 0, 2, "INP.05", "LR"}, {1, 0, 6, "", "LR"}, {2, 0, 6, "", "LR"}, {3, 0, 6, "", "LRB"},
                             {4, 0, 4, "OUT.01", "L"}, {0, 1, 2, "INP.04", "LR"}, {1, 1, 6, "", "LRB"}, {2, 1, 3, "INP.02", "LR"},
                             {3, 1, 0, "", "TL"}, {0, 2, 2, "INP.03", "LR"}, {1, 2, 0, "", "TL"}}),
                 {LD + "INP.05", LD + "INP.04", OR + "INP.03", "    ANDNOT    INP.02", ORLD, OUT + "OUT.01"},
                 {LD + "INP.05", LD + "INP.04", OR + "INP.03", "    AND_NOT   INP.02", "    OR_LD", OUT + "OUT.01"}});
    {
        Cella cnt{4, 0, 9, "CNT.02", "L"};
        cnt.d2 = "#10", cnt.d3 = "INP.09";
        v.push_back({"the same branches into a counter",
                     Rete(5, 3, {{0, 0, 2, "INP.05", "LR"}, {1, 0, 6, "", "LR"}, {2, 0, 6, "", "LR"}, {3, 0, 6, "", "LRB"}, cnt,
                                 {0, 1, 2, "INP.04", "LR"}, {1, 1, 6, "", "LRB"}, {2, 1, 3, "INP.02", "LR"}, {3, 1, 0, "", "TL"},
                                 {0, 2, 2, "INP.03", "LR"}, {1, 2, 0, "", "TL"}}),
                     {LD + "INP.05", LD + "INP.04", OR + "INP.03", "    ANDNOT    INP.02", ORLD, "    CNT       2,#10,INP.09"},
                     {LD + "INP.05", LD + "INP.04", OR + "INP.03", "    AND_NOT   INP.02", "    OR_LD", "    CNT       2,#10,INP.09"}});
    }
    {
        // An edge is kept there, each edge contact a load of its own.
        Cella salita{1, 1, 2, "INP.04", "LRB"};
        salita.stato = 1;
        v.push_back({"edge inside the lower branch of a parallel at the rail",
                     Rete(5, 3, {{0, 0, 2, "INP.05", "LR"}, {1, 0, 6, "", "LR"}, {2, 0, 6, "", "LR"}, {3, 0, 6, "", "LRB"},
                                 {4, 0, 4, "OUT.01", "L"}, {0, 1, 3, "INP.02", "LR"}, salita, {2, 1, 6, "", "LRB"},
                                 {3, 1, 0, "", "TL"}, {1, 2, 2, "INP.03", "TR"}, {2, 2, 0, "", "TL"}}),
                     {LD + "INP.05", "    LDNOT     INP.02", "    @LD      INP.04", OR + "INP.03", ANDLD, ORLD,
                      OUT + "OUT.01"},
                     {LD + "INP.05", "    LD_NOT    INP.02", "    RISE      INP.04", OR + "INP.03", "    AND_LD",
                      "    OR_LD", OUT + "OUT.01"}});
    }
    v.push_back({"parallel pair followed by a contact",
                 Rete(3, 2, {{0, 0, 2, "INP.01", "LR"}, {0, 1, 2, "INP.02", "LR"}, {1, 0, 2, "INP.03", "LRB"},
                             {1, 1, 0, "", "TL"}, {2, 0, 4, "OUT.01", "L"}}),
                 {LD + "INP.01", OR + "INP.02", AND + "INP.03", OUT + "OUT.01"}, {}});
    v.push_back({"three rows",
                 Rete(3, 3, {{0, 0, 2, "INP.01", "LR"}, {1, 0, 2, "INP.02", "LR"}, {2, 0, 4, "OUT.01", "LB"},
                             {0, 1, 2, "INP.03", "LR"}, {1, 1, 6, "", "LR"}, {2, 1, 0, "", "TLB"},
                             {0, 2, 2, "INP.04", "LR"}, {1, 2, 2, "INP.05", "LR"}, {2, 2, 0, "", "TL"}}),
                 {LD + "INP.01", AND + "INP.02", OR + "INP.03", LD + "INP.04", AND + "INP.05", ORLD, OUT + "OUT.01"},
                 {}});
    v.push_back({"three single contacts in parallel",
                 Rete(2, 3, {{0, 0, 2, "INP.01", "LR"}, {0, 1, 2, "INP.02", "LR"}, {0, 2, 2, "INP.03", "LR"},
                             {1, 0, 4, "OUT.01", "LB"}, {1, 1, 0, "", "TLB"}, {1, 2, 0, "", "TL"}}),
                 {LD + "INP.01", OR + "INP.02", OR + "INP.03", OUT + "OUT.01"}, {}});
    v.push_back({"two outputs",
                 Rete(2, 2, {{0, 0, 2, "INP.01", "LR"}, {1, 0, 4, "OUT.01", "LB"}, {1, 1, 5, "OUT.02", "T"}}),
                 {LD + "INP.01", OUT + "OUT.01", "    OUTNOT   OUT.02"},
                 {LD + "INP.01", OUT + "OUT.01", "    OUT_NOT   OUT.02"}});
    // Each coil between the first and the last both waits and hangs below a waiting one.
    v.push_back({"four outputs one below another",
                 Rete(2, 4, {{0, 0, 2, "INP.01", "LR"}, {1, 0, 4, "OUT.01", "LB"}, {1, 1, 4, "OUT.02", "TB"},
                             {1, 2, 5, "OUT.03", "TB"}, {1, 3, 4, "OUT.04", "T"}}),
                 {LD + "INP.01", OUT + "OUT.01", OUT + "OUT.02", "    OUTNOT   OUT.03", OUT + "OUT.04"},
                 {LD + "INP.01", OUT + "OUT.01", OUT + "OUT.02", "    OUT_NOT   OUT.03", OUT + "OUT.04"}});
    v.push_back({"three outputs after a parallel pair",
                 Rete(3, 3, {{0, 0, 2, "INP.01", "LR"}, {0, 1, 2, "INP.02", "LR"}, {1, 0, 6, "", "LRB"}, {1, 1, 0, "", "TL"},
                             {2, 0, 4, "OUT.01", "LB"}, {2, 1, 4, "OUT.02", "TB"}, {2, 2, 4, "OUT.03", "T"}}),
                 {LD + "INP.01", OR + "INP.02", OUT + "OUT.01", OUT + "OUT.02", OUT + "OUT.03"}, {}});
    v.push_back({"two rungs without links and an empty row",
                 Rete(2, 3, {{0, 0, 2, "INP.01", "LR"}, {1, 0, 4, "OUT.01", "L"}, {0, 1, 3, "INP.02", "LR"},
                             {1, 1, 5, "OUT.02", "L"}}),
                 {LD + "INP.01", OUT + "OUT.01", "    LDNOT     INP.02", "    OUTNOT   OUT.02"},
                 {LD + "INP.01", OUT + "OUT.01", "    LD_NOT    INP.02", "    OUT_NOT   OUT.02"}});
    {
        Cella mascherato{1, 0, 2, "INP.02", "LR"};
        mascherato.mascherato = true;
        v.push_back({"masked element",
                     Rete(3, 1, {{0, 0, 2, "INP.01", "LR"}, mascherato, {2, 0, 4, "OUT.01", "L"}}),
                     {";; X1 - Y0  Masked", LD + "INP.01", OUT + "OUT.01"}, {}});
    }
    {
        // A masked element gives no line, but the links it carries still join the rung: the
        // coils and boxes beside it keep their condition.
        Cella sotto{1, 1, 4, "OUT.02", "T"};
        sotto.mascherato = true;
        Cella primo{0, 0, 2, "INP.01", "LR"};
        primo.mascherato = true;
        v.push_back({"first contact of a rung masked", Rete(3, 1, {primo, {1, 0, 3, "INP.02", "LR"}, {2, 0, 4, "OUT.01", "L"}}),
                     {";; X0 - Y0  Masked", "    LDNOT     INP.02", OUT + "OUT.01"},
                     {";; X0 - Y0  Masked", "    LD_NOT    INP.02", OUT + "OUT.01"}});
        Cella sopraAlla{0, 0, 2, "INP.01", "LR"};
        sopraAlla.mascherato = true;
        v.push_back({"upper of two contacts in parallel masked",
                     Rete(2, 2, {sopraAlla, {0, 1, 2, "INP.02", "LR"}, {1, 0, 4, "OUT.01", "LB"}, {1, 1, 0, "", "TL"}}),
                     {";; X0 - Y0  Masked", LD + "INP.02", OUT + "OUT.01"}, {}});
        Cella sopraBlocco{1, 0, 2, "INP.02", "LRB"};
        sopraBlocco.mascherato = true;
        v.push_back({"upper contact of a parallel block masked",
                     Rete(3, 2, {{0, 0, 2, "INP.01", "LR"}, sopraBlocco, {1, 1, 2, "INP.03", "TR"}, {2, 0, 4, "OUT.01", "LB"},
                                 {2, 1, 0, "", "TL"}}),
                     {";; X1 - Y0  Masked", LD + "INP.01", LD + "INP.03", ANDLD, OUT + "OUT.01"}, {}});
        Cella sottoBlocco{1, 1, 2, "INP.03", "TR"};
        sottoBlocco.mascherato = true;
        v.push_back({"lower contact of a parallel block masked",
                     Rete(3, 2, {{0, 0, 2, "INP.01", "LR"}, {1, 0, 2, "INP.02", "LRB"}, sottoBlocco, {2, 0, 4, "OUT.01", "LB"},
                                 {2, 1, 0, "", "TL"}}),
                     {LD + "INP.01", ";; X1 - Y1  Masked", LD + "INP.02", ";;", ANDLD, OUT + "OUT.01"}, {}});
        v.push_back({"last of two coils masked", Rete(2, 2, {{0, 0, 2, "INP.01", "LR"}, {1, 0, 4, "OUT.01", "LB"}, sotto}),
                     {LD + "INP.01", ";; X1 - Y1  Masked", OUT + "OUT.01"}, {}});
        Cella sopra{1, 0, 5, "OUT.01", "LB"};
        sopra.mascherato = true;
        v.push_back({"upper of two coils masked", Rete(2, 2, {{0, 0, 2, "INP.01", "LR"}, sopra, {1, 1, 4, "OUT.02", "T"}}),
                     {";; X1 - Y0  Masked", LD + "INP.01", OUT + "OUT.02"}, {}});
        Cella box{1, 0, 7, "MOV", "LB"};
        box.d1 = "DATA.01", box.d2 = "DATA.02", box.mascherato = true;
        Cella tim{1, 1, 8, "TIM.05", "T"};
        tim.d2 = "DATA.10";
        v.push_back({"masked box over a timer", Rete(2, 2, {{0, 0, 2, "INP.01", "LR"}, box, tim}),
                     {";; X1 - Y0  Masked", LD + "INP.01", "    TIM       5,DATA.10"}, {}});
        Cella giunto{1, 0, 2, "INP.03", "LRB"};
        giunto.mascherato = true;
        v.push_back({"masked contact where a parallel pair joins",
                     Rete(3, 2, {{0, 0, 2, "INP.01", "LR"}, {0, 1, 2, "INP.02", "LR"}, giunto, {1, 1, 0, "", "TL"},
                                 {2, 0, 4, "OUT.01", "L"}}),
                     {";; X1 - Y0  Masked", LD + "INP.01", OR + "INP.02", OUT + "OUT.01"}, {}});
    }
    {
        Cella start{0, 0, 2, "INP.01", "LR"};
        start.d1 = "START";
        Cella lamp{1, 0, 4, "OUT.01", "L"};
        lamp.d1 = "LAMP";
        v.push_back({"symbol notes", Rete(2, 1, {start, lamp}),
                     {LD + "INP.01       ;;; START", OUT + "OUT.01       ;;; LAMP"}, {}});
    }
    {
        Cella salita{0, 0, 2, "INP.01", "LR"};
        salita.stato = 1;
        Cella discesa{1, 0, 2, "INP.02", "LR"};
        discesa.stato = 2;
        v.push_back({"edges", Rete(3, 1, {salita, discesa, {2, 0, 4, "OUT.01", "L"}}),
                     {"    @LD      INP.01", AND + "INP.02", OUT + "OUT.01"},
                     {"    RISE      INP.01", AND + "INP.02", OUT + "OUT.01"}});
        Cella discesaSola{0, 0, 2, "INP.03", "LR"};
        discesaSola.stato = 2;
        // Only an open contact has an edge: a closed one read from a file with one stays a plain
        // closed contact, not a load whose word the edge's overwrote.
        Cella chiuso{0, 0, 3, "INP.04", "LR"};
        chiuso.stato = 1;
        Cella chiusoDopo{1, 0, 3, "INP.05", "LR"};
        chiusoDopo.stato = 2;
        v.push_back({"closed contacts holding an edge", Rete(3, 1, {chiuso, chiusoDopo, {2, 0, 4, "OUT.01", "L"}}),
                     {"    LDNOT     INP.04", "    ANDNOT    INP.05", OUT + "OUT.01"},
                     {"    LD_NOT    INP.04", "    AND_NOT   INP.05", OUT + "OUT.01"}});
        v.push_back({"falling edge", Rete(2, 1, {discesaSola, {1, 0, 4, "OUT.01", "L"}}),
                     {"    %LD      INP.03", OUT + "OUT.01"}, {"    FALL      INP.03", OUT + "OUT.01"}});
    }
    {
        Cella mov{1, 0, 7, "MOV", "L"};
        mov.d1 = "DATA.01";
        mov.d2 = "DATA.02";
        mov.refresh = true;
        v.push_back({"unconditional box", Rete(2, 1, {{0, 0, 2, "INP.01", "LR"}, mov}),
                     {LD + "INP.01", "    #MOV      DATA.01,DATA.02"}, {}});
    }
    {
        // Three operands need EADD: ADD takes two (the table decides the operand count).
        Cella eadd{0, 0, 7, "EADD", "L"};
        eadd.d1 = "DATA.01", eadd.d2 = "#FFFF", eadd.d3 = "DATA.03", eadd.stato = 1;
        Cella add{0, 1, 7, "ADD", "L"};
        add.d1 = "DATA.01", add.d2 = "#FFFF", add.d3 = "DATA.03", add.stato = 1;
        Cella mov{0, 2, 7, "MOV", "L"};
        mov.d1 = "#1A", mov.d2 = "DATA.02", mov.stato = 1;
        Cella jmp{0, 3, 7, "JMP", "L"};
        jmp.d1 = "1A", jmp.stato = 1;
        Cella dieci{0, 4, 7, "ANDW", "L"};
        dieci.d1 = "10", dieci.d2 = "#12345", dieci.stato = 1;
        v.push_back({"hexadecimal operands", Rete(1, 5, {eadd, add, mov, jmp, dieci}),
                     {"    EADD      DATA.01,#-1,DATA.03", "    ADD       DATA.01,#-1", "    MOV       #26,DATA.02",
                      "    JMP       1A", "    ANDW      16,#12345"},
                     {}});
    }
    {
        Cella cmp{1, 0, 7, "CMP", "LR"};
        cmp.d1 = "DATA.01", cmp.d2 = "#100";
        v.push_back({"compare box in series", Rete(3, 1, {{0, 0, 2, "INP.01", "LR"}, cmp, {2, 0, 4, "OUT.01", "L"}}),
                     {LD + "INP.01", "    CMP       DATA.01,#100", OUT + "OUT.01"}, {}});
    }
    {
        // A box joined by a link at its left to a branch below takes the branches' join, as a
        // coil does: the lower branch's OR comes before it, not after.
        Cella cmp{1, 0, 7, "CMP", "LRB"};
        cmp.d1 = "DATA.01", cmp.d2 = "#100";
        v.push_back({"parallel pair into a compare box",
                     Rete(3, 2, {{0, 0, 2, "INP.01", "LR"}, {0, 1, 2, "INP.02", "LR"}, cmp, {1, 1, 0, "", "TL"},
                                 {2, 0, 4, "OUT.01", "L"}}),
                     {LD + "INP.01", OR + "INP.02", "    CMP       DATA.01,#100", OUT + "OUT.01"}, {}});
        Cella btst{2, 0, 7, "BTST", "LB"};
        btst.d1 = "#3", btst.d2 = "DATA.01";
        v.push_back({"series branch in parallel with a contact into a bit test",
                     Rete(3, 2, {{0, 0, 2, "INP.01", "LR"}, {1, 0, 2, "INP.02", "LR"}, btst, {0, 1, 2, "INP.03", "LR"},
                                 {1, 1, 6, "", "LR"}, {2, 1, 0, "", "TL"}}),
                     {LD + "INP.01", AND + "INP.02", OR + "INP.03", "    BTST      #3,DATA.01"}, {}});
    }
    {
        // A compare box's result is the condition of what follows it in its row: a contact after
        // it joins that result, where a load would have dropped it.
        Cella cmp{1, 0, 7, "CMP", "LR"};
        cmp.d1 = "DATA.01", cmp.d2 = "#100";
        v.push_back({"contact after a compare box",
                     Rete(4, 1, {{0, 0, 2, "INP.01", "LR"}, cmp, {2, 0, 3, "INP.02", "LR"}, {3, 0, 4, "OUT.01", "L"}}),
                     {LD + "INP.01", "    CMP       DATA.01,#100", "    ANDNOT    INP.02", OUT + "OUT.01"},
                     {LD + "INP.01", "    CMP       DATA.01,#100", "    AND_NOT   INP.02", OUT + "OUT.01"}});
    }
    v.push_back({"box without operands", Rete(12, 1, {{0, 0, 7, "END", "L"}}), {"    END"}, {}});
    {
        Cella tim{1, 0, 8, "TIM.05", "LR"};
        tim.d2 = "DATA.10";
        v.push_back({"timer", Rete(3, 1, {{0, 0, 2, "INP.01", "LR"}, tim, {2, 0, 4, "OUT.02", "L"}}),
                     {LD + "INP.01", "    TIM       5,DATA.10", OUT + "OUT.02"}, {}});
        Cella cnt{1, 0, 9, "CNT.12", "L"};
        cnt.d2 = "#10", cnt.d3 = "INP.03", cnt.stato = 1;
        v.push_back({"counter", Rete(2, 1, {{0, 0, 2, "INP.01", "LR"}, cnt}),
                     {LD + "INP.01", "    CNT       12,#16,INP.03"}, {}});
        Cella tim10{0, 0, 8, "TIM.10", "L"};
        tim10.d2 = "#FF", tim10.stato = 1;
        Cella cnt123{0, 1, 9, "CNT.123", "L"};
        cnt123.d2 = "DATA.01", cnt123.d3 = "INP.01";
        v.push_back({"timer and counter numbers", Rete(1, 2, {tim10, cnt123}),
                     {"    TIM       10,#255", "    CNT       123,DATA.01,INP.01"}, {}});
    }
    return v;
}

TEST(LadderTranslation, WorkedExamplesInBothForms) {
    for (const Esempio& e : Esempi()) {
        EXPECT_EQ(Istruzioni(e.rete, true), e.interpretato) << e.nome << " (interpreted)";
        Righe altro = e.altro;
        if (altro.empty()) {
            // Where not given, the other form differs only in the branch combinations.
            for (std::string r : e.interpretato)
                altro.push_back(r == ORLD ? "    OR_LD" : r == ANDLD ? "    AND_LD" : r);
        }
        EXPECT_EQ(Istruzioni(e.rete, false), altro) << e.nome << " (other)";
    }
}

TEST(LadderTranslation, SameProgramSameLinesWhateverCameBefore) {
    // Every example translated alone, then all of them in one program in several orders: each
    // network's lines must not depend on what was translated before it.
    const auto esempi = Esempi();
    std::vector<Righe> soli;
    for (const Esempio& e : esempi) soli.push_back(Istruzioni(e.rete));
    for (int giro = 0; giro < 2; ++giro) {
        CProgetto p;
        for (size_t i = 0; i < esempi.size(); ++i) {
            CNetwork n = esempi[i].rete;
            n.Nome = "Net_" + std::to_string(1000 + i);
            n.Posizione = static_cast<int32_t>(giro == 0 ? i : esempi.size() - 1 - i);
            p.Add(std::move(n));
        }
        EsitoTraduzione e = GeneraListaIstruzioni(p, Forma(true));
        ASSERT_TRUE(e.riuscita);
        // Split the list on the network headers and compare each network's lines with its lines alone.
        size_t k = 0;
        for (size_t pos = 0; pos < esempi.size(); ++pos) {
            const size_t i = giro == 0 ? pos : esempi.size() - 1 - pos;
            ASSERT_EQ(e.righe[k + 1], ";;;;;; Net_" + std::to_string(1000 + i) + " - ");
            k += 3;
            Righe proprie;
            while (k < e.righe.size() && e.righe[k] != ";;;") proprie.push_back(e.righe[k++]);
            EXPECT_EQ(proprie, soli[i]) << esempi[i].nome << " in round " << giro;
        }
    }
    // And a repeated translation of one program gives the same list.
    CProgetto p;
    for (const Esempio& e : esempi) p.Add(e.rete);
    for (size_t i = 0; i < p.Networks.size(); ++i) p.Networks[i].Posizione = static_cast<int32_t>(i);
    EXPECT_EQ(GeneraListaIstruzioni(p, Forma(false)).righe, GeneraListaIstruzioni(p, Forma(false)).righe);
}

TEST(LadderTranslation, CoilWaitingOverACellDrawnEmptyGoesOut) {
    // A file can hold a link whose lower end is drawn as an empty cell: the coil over it, which
    // waits for the outputs below, still goes out when the block ends.
    // (After a compare box, so that no read-back of the lines stands in for the translation.)
    Cella cmp{1, 0, 7, "CMP", "LR"};
    cmp.d1 = "DATA.01", cmp.d2 = "#100";
    CNetwork n = Rete(3, 2, {{0, 0, 2, "INP.01", "LR"}, cmp, {2, 0, 4, "OUT.01", "LB"}, {2, 1, 0, "", "T"}});
    n.Componente(2, 1)->BitMap = 1;
    EXPECT_EQ(Istruzioni(n), (Righe{LD + "INP.01", "    CMP       DATA.01,#100", OUT + "OUT.01"}));
}

TEST(LadderTranslation, ABoxAfterALinkTakesTheWholeRungAsACoilDoes) {
    // A link's lower branch whose right end is a wire drawn up into nothing (a file can hold one,
    // and the wiring check passes wires): the scan of the link leaves the contact after it a load.
    // A coil joins it to the rung; a box must too, or it would run on that contact alone and leave
    // the rung's load unused.
    Cella inc{2, 0, 7, "INC", "L"};
    inc.d1 = "DATA.01";
    Cella mov{2, 0, 7, "MOV", "L"};
    mov.d1 = "DATA.01", mov.d2 = "DATA.02";
    const struct {
        Cella uscita;
        std::string riga;
    } casi[] = {{{2, 0, 4, "OUT.01", "L"}, OUT + "OUT.01"},
                {inc, "    INC       DATA.01"},
                {mov, "    MOV       DATA.01,DATA.02"}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.riga);
        const CNetwork n = Rete(3, 2, {{0, 0, 2, "INP.01", "LR"}, {1, 0, 2, "INP.02", "LRB"}, {1, 1, 2, "INP.03", "TR"},
                                       c.uscita, {2, 1, 0, "", "TL"}});
        EXPECT_EQ(Istruzioni(n), (Righe{LD + "INP.01", AND + "INP.02", c.riga}));
        EXPECT_EQ(Istruzioni(n, false), (Righe{LD + "INP.01", AND + "INP.02", c.riga}));
    }
}

TEST(LadderTranslation, HexadecimalBaseLeavesNamesAsWritten) {
    // A table or a function is named, not counted: with the box's constants in hexadecimal, the
    // table "10" and the function ADD must stay themselves, where the numbers beside them convert.
    Cella movt{0, 0, 7, "MOVT", "L"};
    movt.d1 = "#10", movt.d2 = "#1A", movt.d3 = "DATA.02", movt.stato = 1;
    EXPECT_EQ(Istruzioni(Rete(1, 1, {movt})), (Righe{"    MOVT      #10,#26,DATA.02"}));
    for (const bool interpretato : {true, false}) {
        Cella chiama{0, 0, 7, interpretato ? "CALLCMP" : "CALL_CMP", "L"};
        chiama.d1 = "DATA.01", chiama.d2 = "1F", chiama.d3 = "ADD", chiama.stato = 1;
        EXPECT_EQ(Istruzioni(Rete(1, 1, {chiama}), interpretato),
                  (Righe{std::string(interpretato ? "    CALLCMP   " : "    CALL_CMP  ") + "DATA.01,31,ADD"}));
    }
}

TEST(LadderTranslation, BoxesWhoseNamesHoldLoadWordsAreNotRewritten) {
    // A box after a parallel pair keeps its mnemonic: only contact lines become AND or OR.
    Cella ldiv{1, 0, 7, "LDIV", "LB"};
    ldiv.d1 = "DATA.01", ldiv.d2 = "DATA.02";
    const Righe r = Istruzioni(Rete(2, 2, {{0, 0, 2, "INP.01", "LR"}, {0, 1, 2, "INP.02", "LR"}, ldiv, {1, 1, 0, "", "TL"}}));
    // Where the rewrite rules would turn a load into AND, LDIV must stay LDIV (not ANDV).
    EXPECT_NE(std::find(r.begin(), r.end(), "    LDIV      DATA.01,DATA.02"), r.end());
    EXPECT_NE(std::find(r.begin(), r.end(), OR + "INP.02"), r.end());
    Cella bld{1, 0, 7, "BLD", "L"};
    bld.d1 = "#3", bld.d2 = "DATA.01";
    EXPECT_EQ(Istruzioni(Rete(2, 1, {{0, 0, 2, "INP.01", "LR"}, bld})),
              (Righe{LD + "INP.01", "    BLD       #3,DATA.01"}));
}

TEST(LadderTranslation, EdgesThatCannotBeWrittenAreReported) {
    Cella salita{0, 0, 2, "INP.01", "LR"};
    salita.stato = 1;
    Cella discesa{1, 0, 2, "INP.02", "LR"};
    discesa.stato = 2;
    CProgetto p;
    p.Add(Rete(3, 1, {salita, discesa, {2, 0, 4, "OUT.01", "L"}}, "Net_0004"));
    const EsitoTraduzione e = GeneraListaIstruzioni(p, Forma(true));
    EXPECT_EQ(e.frontiIgnorati, (std::vector<FronteIgnorato>{{"Net_0004", 0, 1}}));
    // A closed contact has no edge to lose.
    Cella chiuso{1, 0, 3, "INP.02", "LR"};
    chiuso.stato = 2;
    CProgetto q;
    q.Add(Rete(3, 1, {{0, 0, 2, "INP.01", "LR"}, chiuso, {2, 0, 4, "OUT.01", "L"}}));
    EXPECT_TRUE(GeneraListaIstruzioni(q, Forma(true)).frontiIgnorati.empty());
}

TEST(LadderTranslation, WholeFileLayout) {
    CProgetto p;
    CNetwork n = Rete(2, 1, {{0, 0, 2, "INP.01", "LR"}, {1, 0, 4, "OUT.01", "L"}});
    n.Titolo = "Start";
    n.Commento = "motor";
    p.Add(n);
    EsitoTraduzione e = GeneraListaIstruzioni(p, Forma(true));
    ASSERT_TRUE(e.riuscita);
    EXPECT_EQ(e.righe[1], ";;;;;; Net_0000 - Start");  // the list keeps the case, the file does not
    EXPECT_EQ(TestoPlc(e.righe),
              ";;;\r\n;;;;;; NET_0000 - START\r\n;;;  MOTOR\r\n    LD        INP.01\r\n    OUT       OUT.01\r\n\r\n");

    // A masked network gives five lines however it is wired; positions decide the order.
    CNetwork mascherato = Rete(2, 1, {{0, 0, 2, "INP.09", "LR"}}, "Net_0009");
    mascherato.Titolo = "Spare";
    mascherato.Commento = "not used";
    mascherato.Commentato = true;
    mascherato.Posizione = 0;
    p.Networks[0].Posizione = 1;
    p.Add(mascherato);
    e = GeneraListaIstruzioni(p, Forma(true));
    ASSERT_TRUE(e.riuscita);
    EXPECT_EQ(TestoPlc(e.righe).rfind(
                  ";;;\r\n;;;;;; NET_0009 - SPARE\r\n;;;  NOT USED\r\n;;;  MASKED NETWORK\r\n;;;\r\n;;;\r\n;;;;;; NET_0000", 0),
              0u);

    // No networks, no tables: one empty line in either form.
    EXPECT_EQ(TestoPlc(GeneraListaIstruzioni(CProgetto{}, Forma(false)).righe), "\r\n");
    EXPECT_EQ(TestoPlc(GeneraListaIstruzioni(CProgetto{}, Forma(true)).righe), "\r\n");
}

TEST(LadderTranslation, MovtTablesFollowTheNetworksOnInterpretedTerminals) {
    const std::vector<TabellaMOVT> tabelle = {{"Tab1", {"10", "20"}}, {"Tab2", {}}};
    EXPECT_EQ(TestoPlc(GeneraListaIstruzioni(CProgetto{}, Forma(true), tabelle).righe),
              ";;;\r\n;;; TAB1\r\n;;;\r\n    LBL         TAB1\r\n    WORD        10\r\n    WORD        20\r\n"
              ";;;\r\n;;; TAB2\r\n;;;\r\n    LBL         TAB2\r\n\r\n");
    EXPECT_EQ(TestoPlc(GeneraListaIstruzioni(CProgetto{}, Forma(false), tabelle).righe), "\r\n");
}

TEST(LadderTranslation, BrokenWiringStopsAndLeavesNoStalePlc) {
    parvela::test::TempFolder cartella;
    CProgetto p;
    p.Add(Rete(2, 1, {{0, 0, 2, "INP.01", "LR"}, {1, 0, 4, "OUT.01", "L"}}));
    EsitoTraduzione e;
    ASSERT_EQ(CompilaLadderVerticale(p, Forma(true), {}, cartella.path(), e), EsitoPlc::Scritto);
    const std::string buono = parvela::test::ReadFileBytes(cartella / "Plc.plc");
    EXPECT_EQ(buono, TestoPlc(e.righe));

    CNetwork rotto = Rete(3, 2, {{0, 0, 2, "INP.01", "LR"}, {1, 0, 2, "INP.02", "LR"}}, "Net_0003");
    rotto.Posizione = 1;
    p.Add(rotto);
    ASSERT_EQ(CompilaLadderVerticale(p, Forma(true), {}, cartella.path(), e), EsitoPlc::ReteNonValida);
    EXPECT_FALSE(std::filesystem::exists(cartella / "Plc.plc"));
    
    // The list keeps the first network and the failing network's header.
    ASSERT_EQ(e.righe.size(), 5u + 3u);
    EXPECT_EQ(e.righe[6], ";;;;;; Net_0003 - ");
    EXPECT_EQ(e.networkErrato, "Net_0003");
    EXPECT_EQ(e.posizioneErrata, 1);
    EXPECT_EQ(e.controllo.riga, 0);
    EXPECT_EQ(e.controllo.colonna, 1);
}

// The lines of a network read back against its diagram: a wrong, short or unbalanced list is
// found; a network of other elements, or whose coil a contact reads back, is not judged.
TEST(LadderTranslation, LinesAreCheckedAgainstTheDiagram) {
    const CNetwork parallelo =
        Rete(2, 2, {{0, 0, 2, "INP.01", "LR"}, {0, 1, 3, "INP.02", "LR"}, {1, 0, 4, "OUT.01", "LB"}, {1, 1, 0, "", "TL"}});
    const CNetwork tre = Rete(2, 3, {{0, 0, 2, "INP.01", "LR"}, {1, 0, 4, "OUT.01", "LB"}, {1, 1, 4, "OUT.02", "TB"},
                                     {1, 2, 5, "OUT.03", "T"}});
    Cella mov{1, 0, 7, "MOV", "L"};
    const CNetwork box = Rete(2, 1, {{0, 0, 2, "INP.01", "LR"}, mov});
    const CNetwork ritenuta = Rete(2, 2, {{0, 0, 2, "INP.01", "LR"}, {0, 1, 2, "OUT.01", "LR"}, {1, 0, 4, "OUT.01", "LB"},
                                          {1, 1, 0, "", "TL"}});
    Cella tim{1, 0, 8, "TIM.01", "L"};
    tim.d2 = "#10";
    const CNetwork timer = Rete(2, 1, {{0, 0, 2, "INP.01", "LR"}, tim});
    const std::vector<UscitaTradotta> lineaTimer = {{timer.Componente(1, 0), "    TIM       1,#10"}};
    struct Caso {
        const char* nome;
        const CNetwork& rete;
        Righe righe;
        bool giudicata, corretta;
        std::vector<UscitaTradotta> altre = {};
    };
    const Caso casi[] = {
        {"right", parallelo, {LD + "INP.01", "    ORNOT     INP.02", OUT + "OUT.01"}, true, true},
        {"right, other form, symbol notes", parallelo,
         {LD + "INP.01       ;;; START", "    OR_NOT    INP.02", OUT + "OUT.01"}, true, true},
        {"AND for OR", parallelo, {LD + "INP.01", "    ANDNOT    INP.02", OUT + "OUT.01"}, true, false},
        {"ORLD with one load", parallelo, {LD + "INP.01", "    ORNOT     INP.02", ORLD, OUT + "OUT.01"}, true, false},
        {"coil never written", parallelo, {LD + "INP.01", "    ORNOT     INP.02"}, true, false},
        {"first of three coils dropped", tre, {LD + "INP.01", OUT + "OUT.02", "    OUTNOT   OUT.03"}, true, false},
        {"three coils", tre, {LD + "INP.01", OUT + "OUT.01", OUT + "OUT.02", "    OUTNOT   OUT.03"}, true, true},
        {"a box", box, {LD + "INP.01", "    MOV"}, false, true},
        // A latch reads its coil's value of the last scan, until the coil is written.
        {"a latch", ritenuta, {LD + "INP.01", OR + "OUT.01", OUT + "OUT.01"}, true, true},
        {"a latch that forgets itself", ritenuta, {LD + "INP.01", OUT + "OUT.01"}, true, false},
        {"a coil read back after it is written", ritenuta, {LD + "INP.01", OUT + "OUT.01", OR + "OUT.01", OUT + "OUT.01"},
         false, true},
        {"an operand the network has not", parallelo, {LD + "INP.09", OUT + "OUT.01"}, false, true},
        // A timer takes the condition reaching it as a coil does, once its line is known.
        {"a timer", timer, {LD + "INP.01", "    TIM       1,#10"}, true, true, lineaTimer},
        {"a timer fed by the negated contact", timer, {"    LDNOT     INP.01", "    TIM       1,#10"}, true, false, lineaTimer},
        {"a timer whose line is not known", timer, {LD + "INP.01", "    TIM       1,#10"}, false, true},
    };
    for (const Caso& c : casi) {
        const EsitoVerifica v = VerificaTraduzione(c.rete, c.righe, c.altre);
        EXPECT_EQ(v.giudicata, c.giudicata) << c.nome;
        EXPECT_EQ(v.corretta, c.corretta) << c.nome;
    }
    EXPECT_EQ(VerificaTraduzione(tre, {LD + "INP.01", OUT + "OUT.02", "    OUTNOT   OUT.03"}).uscita, "OUT.01");
}

// A refused program leaves no Plc.plc, not even the one before it.
EsitoTraduzione RifiutataSenzaPlc(const CProgetto& p) {
    parvela::test::TempFolder cartella;
    const std::filesystem::path plc = cartella / "Plc.plc";
    EXPECT_TRUE(platform::ScriviFileAtomico(plc, "old"));
    EsitoTraduzione esito;
    EXPECT_EQ(CompilaLadderVerticale(p, Forma(true), {}, cartella.path(), esito), EsitoPlc::ReteNonValida);
    EXPECT_FALSE(std::filesystem::exists(plc));
    return esito;
}

// A network whose branches are no series and parallel connections (a bridge: INP.05 joins the
// middle of two branches) is refused like a broken one when its lines are wrong, naming the
// output, and no list is left for the build.
TEST(LadderTranslation, NetworkTranslatedIntoAnotherConditionIsRefused) {
    CProgetto p;
    p.Add(Rete(5, 3, {{0, 0, 2, "INP.01", "LR"}, {1, 0, 2, "INP.03", "LRB"}, {2, 0, 6, "", "LR"}, {3, 0, 6, "", "LR"},
                      {4, 0, 4, "OUT.01", "LB"}, {1, 1, 2, "INP.05", "TR"}, {2, 1, 0, "", "LB"}, {4, 1, 0, "", "TB"},
                      {0, 2, 2, "INP.02", "LR"}, {1, 2, 2, "INP.04", "LR"}, {2, 2, 2, "INP.06", "TLR"}, {3, 2, 6, "", "LR"},
                      {4, 2, 0, "", "TL"}},
                   "Net_0006"));
    const EsitoTraduzione e = GeneraListaIstruzioni(p, Forma(true));
    EXPECT_FALSE(e.riuscita);
    EXPECT_EQ(e.networkErrato, "Net_0006");
    EXPECT_EQ(e.uscitaErrata, "OUT.01");
    EXPECT_EQ(e.righe.size(), 3u);  // the header only, as after a failed check
    EXPECT_EQ(MessaggioTraduzioneErrata(p.Networks[0], e.uscitaErrata, 10000).rfind(
                  "Network : Net_0006 cannot be translated as drawn: its instructions would give another condition "
                  "to the output OUT.01 !\n",
                  0),
              0u);
    RifiutataSenzaPlc(p);
}

// The compiler reads a blank or a comma as the end of an operand: "MOV DATA.01 DATA.02,DATA.03" moves
// DATA.01 into DATA.02 and drops DATA.03. An element whose operand holds one is refused, naming it,
// and no list is left for the build; blanks around an operand and a text constant pass.
TEST(LadderTranslation, AnOperandSplitByABlankOrACommaIsRefused) {
    auto box = [](const char* m, std::initializer_list<const char*> dati, int stato = 0) {
        Cella c{1, 0, 7, m, "L"};
        std::string* campi[] = {&c.d1, &c.d2, &c.d3, &c.d4};
        size_t i = 0;
        for (const char* d : dati) *campi[i++] = d;
        c.stato = stato;
        return c;
    };
    Cella tim{1, 0, 8, "TIM.05", "L"};
    tim.d2 = "DATA.10 DATA.11";
    Cella cnt{1, 0, 9, "CNT.12", "L"};
    cnt.d2 = "#10";
    cnt.d3 = "INP.03,INP.04";
    cnt.stato = 1;
    struct Caso {
        const char* nome;
        Cella cella;
        std::optional<OperandoSpezzato> atteso;
    };
    const Caso casi[] = {
        {"blank in the first operand", box("MOV", {"DATA.01 DATA.02", "DATA.03"}), OperandoSpezzato{"MOV", "DATA.01 DATA.02", 0, 1}},
        {"comma in the last operand", box("ADD", {"DATA.01", "DATA.02,DATA.03"}), OperandoSpezzato{"ADD", "DATA.02,DATA.03", 0, 1}},
        {"the only operand", box("INC", {"DATA.01 DATA.02"}), OperandoSpezzato{"INC", "DATA.01 DATA.02", 0, 1}},
        {"a label", box("JMP", {"MY LABEL"}), OperandoSpezzato{"JMP", "MY LABEL", 0, 1}},
        {"a hexadecimal constant", box("MOV", {"#1 A", "DATA.02"}, 1), OperandoSpezzato{"MOV", "#1 A", 0, 1}},
        {"a timer's preset", tim, OperandoSpezzato{"TIM.05", "DATA.10 DATA.11", 0, 1}},
        {"a counter's operand", cnt, OperandoSpezzato{"CNT.12", "INP.03,INP.04", 0, 1}},
        {"blanks around operands", box("MOV", {" DATA.01 ", "DATA.02 "}), std::nullopt},
        {"a text constant", box("MOV", {"#\"A B\"", "DATA.02"}), std::nullopt},
        {"an unused operand field", box("INC", {"DATA.01", "DATA.02 DATA.03"}), std::nullopt},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        CProgetto p;
        p.Add(Rete(2, 1, {{0, 0, 2, "INP.01", "LR"}, {1, 0, 4, "OUT.01", "L"}}, "Net_0000"));
        p.Add(Rete(2, 1, {{0, 0, 2, "INP.01", "LR"}, c.cella}, "Net_0001"));
        p.Networks[1].Posizione = 1;
        const EsitoTraduzione e = GeneraListaIstruzioni(p, Forma(true));
        EXPECT_EQ(e.operandoSpezzato, c.atteso);
        EXPECT_EQ(e.riuscita, !c.atteso) << e.networkErrato << " " << e.uscitaErrata;
        if (!c.atteso) continue;
        EXPECT_EQ(e.networkErrato, "Net_0001");
        EXPECT_EQ(e.righe.size(), 5u + 3u);  // the first network, then the second one's header only
    }

    CProgetto p;
    p.Add(Rete(2, 1, {{0, 0, 2, "INP.01", "LR"}, box("MOV", {"DATA.01 DATA.02", "DATA.03"})}, "Net_0004"));
    const EsitoTraduzione esito = RifiutataSenzaPlc(p);
    ASSERT_TRUE(esito.operandoSpezzato);
    EXPECT_EQ(MessaggioOperandoSpezzato(p.Networks[0], *esito.operandoSpezzato, 10000),
              "Network : Net_0004 cannot be translated: a blank or a comma splits in two an operand of MOV (Row : 0 - "
              "Column : 1) : \"DATA.01 DATA.02\" !\nNo program was written: write each operand as one word.");
}

// The wiring check never reports a box, and the scan of a block ends at its first empty column: a
// box with nothing to its left, or a rung drawn away from the rail, would get no line: a program other
// than the drawing. Such a network is refused, naming the element; a box drawn at the rail still gets
// its line.
TEST(LadderTranslation, AnElementWithNothingToItsLeftIsRefused) {
    auto box = [](int x, int y, const char* m, const char* fili, bool incondizionato = false) {
        Cella c{x, y, 7, m, fili};
        if (std::string(m) == "MOV") {
            c.d1 = "DATA.01";
            c.d2 = "DATA.02";
        }
        c.refresh = incondizionato;
        return c;
    };
    struct Caso {
        const char* nome;
        CNetwork rete;
        std::optional<ElementoScollegato> atteso;
    };
    const Caso casi[] = {
        {"a box alone in the middle of its row", Rete(5, 1, {box(3, 0, "MOV", "L")}), ElementoScollegato{"MOV", 0, 3}},
        {"the program's end away from the rail", Rete(5, 1, {box(3, 0, "END", "L")}), ElementoScollegato{"END", 0, 3}},
        {"a rung whose first column is empty", Rete(3, 1, {{1, 0, 2, "INP.01", "R"}, {2, 0, 4, "OUT.01", "L"}}),
         ElementoScollegato{"INP.01", 0, 1}},
        {"an unconditional box", Rete(5, 1, {box(2, 0, "MOV", "LR", true)}), ElementoScollegato{"MOV", 0, 2}},
        {"a box under a rung of its own", Rete(5, 2, {{0, 0, 2, "INP.01", "LR"}, {1, 0, 4, "OUT.01", "L"}, box(2, 1, "MOV", "L")}),
         ElementoScollegato{"MOV", 1, 2}},
        {"a box at the rail", Rete(5, 1, {box(0, 0, "END", "L")}), std::nullopt},
        {"a box fed by a contact", Rete(5, 1, {{0, 0, 2, "INP.01", "LR"}, box(1, 0, "MOV", "L")}), std::nullopt},
        {"a masked box away from the rail", Rete(5, 1, {[&] {
                                                     Cella c = box(3, 0, "MOV", "L");
                                                     c.mascherato = true;
                                                     return c;
                                                 }()}),
         std::nullopt},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        CProgetto p;
        p.Add(Rete(2, 1, {{0, 0, 2, "INP.01", "LR"}, {1, 0, 4, "OUT.01", "L"}}, "Net_0000"));
        CNetwork n = c.rete;
        n.Nome = "Net_0001";
        n.Posizione = 1;
        p.Add(std::move(n));
        const EsitoTraduzione e = GeneraListaIstruzioni(p, Forma(true));
        EXPECT_EQ(e.elementoScollegato, c.atteso);
        EXPECT_EQ(e.riuscita, !c.atteso) << e.networkErrato << " " << e.uscitaErrata;
        if (!c.atteso) continue;
        EXPECT_EQ(e.networkErrato, "Net_0001");
        EXPECT_EQ(e.posizioneErrata, 1);
        EXPECT_EQ(e.righe.size(), 5u + 3u);  // the first network, then the second one's header only
    }

    CProgetto p;
    p.Add(Rete(5, 1, {box(3, 0, "MOV", "L")}, "Net_0007"));
    const EsitoTraduzione esito = RifiutataSenzaPlc(p);
    ASSERT_TRUE(esito.elementoScollegato);
    EXPECT_EQ(MessaggioElementoScollegato(p.Networks[0], *esito.elementoScollegato, 10000),
              "Network : Net_0007 - Row : 0 - Column : 3 - MOV : nothing to its left joins this element to the rail, "
              "so it would have no instruction.\nNo program was written: join it to the left rail through contacts or "
              "wires, or delete it.");
}

// A compare box's result is the condition it was given and the equality of its operands; the list
// can join it only with contacts that follow it, since it is no load that a later block could join.
// Compare boxes in parallel with other branches that the list cannot so write are refused, naming
// the output, where their lines joined the branches in another way (an AND for the OR drawn).
TEST(LadderTranslation, CompareBoxesInParallelComeOutAsDrawnOrAreRefused) {
    auto box = [](int32_t x, int32_t y, const char* m, const char* fili) {
        Cella c{x, y, 7, m, fili};
        c.d1 = "DATA.01", c.d2 = "#100";
        return c;
    };
    const Cella uscita{2, 0, 4, "OUT.01", "LB"}, giunto{2, 1, 0, "", "TL"};
    struct Caso {
        const char* nome;
        CNetwork rete;
        Righe righe;  // empty: refused
    };
    const Caso casi[] = {
        {"two compares in parallel",
         Rete(3, 2, {{0, 0, 2, "INP.01", "LR"}, box(1, 0, "CMP", "LRB"), box(1, 1, "LCMP", "TR"), uscita, giunto}), {}},
        {"compare over a contact",
         Rete(3, 2, {{0, 0, 2, "INP.01", "LR"}, box(1, 0, "CMP", "LRB"), {1, 1, 2, "INP.02", "TR"}, uscita, giunto}), {}},
        {"contact over a compare",
         Rete(3, 2, {{0, 0, 2, "INP.01", "LR"}, {1, 0, 2, "INP.02", "LRB"}, box(1, 1, "CMP", "TR"), uscita, giunto}), {}},
        {"contact over a compare at the rail",
         Rete(2, 2, {{0, 0, 2, "INP.02", "LR"}, box(0, 1, "CMP", "LR"), {1, 0, 4, "OUT.01", "LB"}, {1, 1, 0, "", "TL"}}), {}},
        // the branch's load comes before the compare, and the contact below joins what it leaves
        {"series branch with a compare over a contact",
         Rete(3, 2, {{0, 0, 2, "INP.01", "LR"}, box(1, 0, "CMP", "LR"), {0, 1, 2, "INP.02", "LR"}, {1, 1, 6, "", "LR"},
                     uscita, giunto}),
         {LD + "INP.01", "    CMP       DATA.01,#100", OR + "INP.02", OUT + "OUT.01"}},
        // the compare's line goes out after the pair's join, and the contact after it still joins it
        {"parallel pair into a compare box and a contact",
         Rete(4, 2, {{0, 0, 2, "INP.01", "LR"}, {0, 1, 2, "INP.02", "LR"}, box(1, 0, "CMP", "LRB"), {1, 1, 0, "", "TL"},
                     {2, 0, 3, "INP.03", "LR"}, {3, 0, 4, "OUT.01", "L"}}),
         {LD + "INP.01", OR + "INP.02", "    CMP       DATA.01,#100", "    ANDNOT    INP.03", OUT + "OUT.01"}},
    };
    for (const Caso& c : casi) {
        CProgetto p;
        p.Add(c.rete);
        const EsitoTraduzione e = GeneraListaIstruzioni(p, Forma(true));
        if (c.righe.empty()) {
            EXPECT_FALSE(e.riuscita) << c.nome;
            EXPECT_EQ(e.networkErrato, "Net_0000") << c.nome;
            EXPECT_EQ(e.uscitaErrata, "OUT.01") << c.nome;
            EXPECT_EQ(e.righe.size(), 3u) << c.nome;
        } else {
            ASSERT_TRUE(e.riuscita) << c.nome;
            EXPECT_EQ(Righe(e.righe.begin() + 3, e.righe.end()), c.righe) << c.nome;
        }
    }
}

// A condition of contacts in series and in parallel, drawn as the editor lets a user draw it:
// series side by side, parallel branches one below the other, padded with wire to one join column
// linked down the left and the right of the block (no link at the rail).
struct Ramo {
    int tipo = 0;  // 0 contact, 1 series, 2 parallel
    int ingresso = 0;
    bool negato = false;
    std::vector<std::unique_ptr<Ramo>> parti;

    static std::unique_ptr<Ramo> Casuale(std::mt19937& r, int profondita, int& contatti) {
        auto n = std::make_unique<Ramo>();
        if (profondita == 0 || contatti >= 7 || r() % 3 == 0) {
            n->ingresso = 1 + static_cast<int>(r() % 5);
            n->negato = r() % 4 == 0;
            ++contatti;
            return n;
        }
        n->tipo = 1 + static_cast<int>(r() % 2);
        for (int i = 0, k = 2 + (r() % 3 == 0); i < k; ++i) {
            auto p = Casuale(r, profondita - 1, contatti);
            if (p->tipo == n->tipo)
                for (auto& q : p->parti) n->parti.push_back(std::move(q));
            else
                n->parti.push_back(std::move(p));
        }
        return n;
    }
    bool Vale(unsigned ingressi) const {
        if (tipo == 0) return (((ingressi >> (ingresso - 1)) & 1) != 0) != negato;
        bool v = tipo == 1;
        for (const auto& p : parti) v = tipo == 1 ? (v && p->Vale(ingressi)) : (v || p->Vale(ingressi));
        return v;
    }
    std::pair<int, int> Misura() const {
        if (tipo == 0) return {1, 1};
        int w = 0, h = 0;
        for (const auto& p : parti) {
            const auto m = p->Misura();
            if (tipo == 1) w += m.first, h = std::max(h, m.second);
            else w = std::max(w, m.first), h += m.second;
        }
        return {tipo == 2 ? w + 1 : w, h};
    }
    void Disegna(std::map<std::pair<int, int>, Cella>& g, int x, int y) const {
        auto at = [&g](int cx, int cy) -> Cella& { return g.try_emplace({cx, cy}, cx, cy, 0).first->second; };
        auto filo = [](Cella& c, const char* f) {
            for (; *f; ++f)
                if (c.fili.find(*f) == std::string::npos) c.fili += *f;
        };
        if (tipo == 0) {
            Cella& c = at(x, y);
            c.kind = negato ? 3 : 2;
            c.ind = "INP.0" + std::to_string(ingresso);
            filo(c, "LR");
        } else if (tipo == 1) {
            for (const auto& p : parti) p->Disegna(g, x, y), x += p->Misura().first;
        } else {
            const int giunto = x + Misura().first - 1;
            int cy = y, ultima = y;
            for (const auto& p : parti) {
                p->Disegna(g, x, cy);
                for (int c = x + p->Misura().first; c < giunto; ++c) {
                    Cella& w = at(c, cy);
                    if (w.kind == 0) w.kind = 6;
                    filo(w, "LR");
                }
                if (cy > y) {
                    filo(at(giunto, cy), "L");
                    if (x > 0) at(x, cy).fili.erase(at(x, cy).fili.find('L'), 1);
                }
                ultima = cy;
                cy += p->Misura().second;
            }
            for (int r = y; r < ultima; ++r) {
                if (x > 0) filo(at(x, r), "B"), filo(at(x, r + 1), "T");
                filo(at(giunto, r), "B"), filo(at(giunto, r + 1), "T");
            }
            Cella& alto = at(giunto, y);
            if (alto.kind == 0) alto.kind = 6;
            filo(alto, "LR");
        }
    }
};

// The lines of a list computed as the PLC does, on one set of inputs: the value each output
// line (OUT, a timer, a counter) takes; a line with nothing to combine gives nothing.
std::optional<bool> Esegui(const Righe& righe, unsigned ingressi) {
    std::vector<bool> pila;
    std::optional<bool> uscita;
    bool dopoUscita = false;
    for (const std::string& r : righe) {
        std::istringstream l(r);
        std::string op, arg;
        l >> op >> arg;
        const bool v = arg.rfind("INP.0", 0) == 0 && ((ingressi >> (arg[5] - '1')) & 1) != 0;
        if (op == "LD" || op == "LDNOT") {
            if (dopoUscita) pila.clear();
            pila.push_back(op == "LD" ? v : !v);
        } else if (op == "AND" || op == "ANDNOT" || op == "OR" || op == "ORNOT") {
            if (pila.empty()) return std::nullopt;
            const bool x = op.size() > 3 ? !v : v;
            pila.back() = op[0] == 'A' ? pila.back() && x : pila.back() || x;
        } else if (op == "ORLD" || op == "ANDLD") {
            if (pila.size() < 2) return std::nullopt;
            const bool b = pila.back();
            pila.pop_back();
            pila.back() = op == "ORLD" ? pila.back() || b : pila.back() && b;
        } else {
            if (pila.empty()) return std::nullopt;
            uscita = pila.back();
        }
        dopoUscita = op != "LD" && op != "LDNOT" && op != "AND" && op != "ANDNOT" && op != "OR" && op != "ORNOT" &&
                     op != "ORLD" && op != "ANDLD";
    }
    return uscita;
}

// Conditions of every shape, into a coil, a timer or a counter: the list gives the output the
// condition drawn for every set of inputs.
TEST(LadderTranslation, EverySeriesParallelConditionComesOutAsDrawn) {
    std::mt19937 r(7);
    const ::parvela::test::GiriFuzz giri(500);
    int giro = 0, provati = 0;
    for (; giri.Ancora(giro); ++giro) {
        int contatti = 0;
        const auto condizione = Ramo::Casuale(r, 3, contatti);
        const auto [w, h] = condizione->Misura();
        if (w > 11) continue;  // wider than the grid
        ++provati;
        std::map<std::pair<int, int>, Cella> g;
        condizione->Disegna(g, 0, 0);
        static const char* const kUscite[] = {"OUT.01", "TIM.01", "CNT.02"};
        static const int kTipi[] = {4, 8, 9};
        Cella& uscita = g.try_emplace({w, 0}, w, 0, 0).first->second;
        uscita.kind = kTipi[giro % 3];
        uscita.ind = kUscite[giro % 3];
        uscita.d2 = "#10";
        uscita.d3 = "INP.09";
        uscita.fili = "L";
        CNetwork n = Rete(w + 1, h, {});
        for (const auto& [dove, c] : g) {
            CComponente* k = n.Componente(dove.first, dove.second);
            k->Strumento = c.kind;
            k->Indirizzo = c.ind;
            k->Dato2 = c.d2;
            k->Dato3 = c.d3;
            k->Contact_Left = c.fili.find('L') != std::string::npos;
            k->Contact_Right = c.fili.find('R') != std::string::npos;
            k->Contact_Top = c.fili.find('T') != std::string::npos;
            k->Contact_Bottom = c.fili.find('B') != std::string::npos;
            k->BitMap = Immagine(c);
        }
        const Righe righe = Istruzioni(n);
        for (unsigned ingressi = 0; ingressi < 32; ++ingressi) {
            const std::optional<bool> data = Esegui(righe, ingressi);
            ASSERT_TRUE(data.has_value()) << "round " << giro;
            ASSERT_EQ(*data, condizione->Vale(ingressi)) << "round " << giro << ", inputs " << ingressi;
        }
    }
    // The drawings too wide for the grid are the few: most rounds translate one.
    EXPECT_GE(2 * provati, giro);
}

TEST(LadderTranslation, UnwritableFolderIsReported) {
    parvela::test::TempFolder cartella;
    CProgetto p;
    EsitoTraduzione e;
    EXPECT_EQ(CompilaLadderVerticale(p, Forma(true), {}, cartella / "missing", e), EsitoPlc::ErroreScrittura);
}

}  // namespace
}  // namespace parvela::ladder::test
