#include <gtest/gtest.h>

#include <cctype>

#include "Driver.h"
#include "Tables.h"
#include "ladder/FileLadder.h"
#include "ladder/ReteDiProva.h"
#include "ladder/TabellaIstruzioni.h"
#include "ladder/Traduzione.h"
#include "platform/Processo.h"
#include "support/TempFolder.h"

namespace parvela::ladder::test {
namespace {

std::string Minuscolo(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool TarnacConosce(const std::string& mnemonico) {
    return tarnac::standardInstructionSet().findOpcode(Minuscolo(mnemonico)) != nullptr;
}

// Operands a box of this row takes, by its area mask; the channel and shift-count boxes take a
// constant first, and counts, record sizes and compared values are plain numbers.
std::vector<std::string> Operandi(const IstruzioneLadder& r) {
    std::vector<std::string> v;
    const std::string& a = r.AreeOperandi;
    const bool costantePrima = r.Nome == "RD_ADC" || r.Nome == "WR_DAC" || r.Nome == "LROT" || r.Nome == "RROT";
    auto numero = [&r](int i) {
        const std::string& m = r.Nome;
        return ((m == "MOVB" || m == "FILLB") && i == 2) || ((m == "LSHIFTB" || m == "RSHIFTB") && i == 1) ||
               ((m == "MOVIND" || m == "INDMOV") && i == 3) || (m == "CALL_CMP" && i == 1);
    };
    for (int i = 0; i < r.NumOperandi; ++i) {
        const std::string n = std::to_string(i + 1);
        if ((costantePrima || a == "BIT") && i == 0) {
            v.push_back("#3");
        } else if (numero(i)) {
            v.push_back("4");
        } else if (a == "LABEL") {
            v.push_back("LAB_" + n);
        } else if (a.rfind("INP+", 0) == 0) {
            v.push_back("INP_0" + n);
        } else if (a.rfind("OUT+", 0) == 0) {
            v.push_back("OUT_0" + n);
        } else if (a.rfind("NUM=", 0) == 0) {
            v.push_back(n);  // a timer's number, as the operand list offers them
        } else {
            v.push_back("DATA_0" + n);
        }
    }
    return v;
}

// Programs in the non-interpreted form that together use every element kind and every box of
// the instruction table that tarnac knows. Returns the boxes used.
CProgetto ProgrammiCatena(std::vector<std::string>& boxUsati) {
    CProgetto p;
    p.Nome = "Chain";
    auto aggiungi = [&p](CNetwork n) {
        n.Nome = "Net_" + std::to_string(1000 + p.Networks.size());
        n.Posizione = static_cast<int32_t>(p.Networks.size());
        p.Add(std::move(n));
    };
    Cella salita{0, 0, 2, "INP_01", "LR"};
    salita.stato = 1;
    Cella discesa{0, 1, 2, "INP_02", "LR"};
    discesa.stato = 2;
    Cella timer{1, 0, 8, "TIM_05", "LR"};
    timer.d2 = "DATA_10";
    Cella contatore{1, 1, 9, "CNT_12", "L"};
    contatore.d2 = "#10", contatore.d3 = "INP_03", contatore.stato = 1;
    aggiungi(Rete(3, 2, {salita, timer, {2, 0, 4, "OUT_02", "L"}, discesa, contatore}));
    aggiungi(Rete(3, 2, {{0, 0, 3, "INP_01", "LR"}, {1, 0, 3, "INP_06", "LR"}, {2, 0, 5, "OUT_01", "LB"},
                         {0, 1, 3, "INP_02", "LR"}, {1, 1, 6, "", "LR"}, {2, 1, 0, "", "TL"}}));
    aggiungi(Rete(4, 2, {{0, 0, 2, "INP_01", "LR"}, {1, 0, 2, "INP_02", "LRB"}, {1, 1, 2, "INP_04", "TR"},
                         {2, 0, 3, "INP_03", "LRB"}, {2, 1, 2, "INP_05", "TLR"}, {3, 0, 4, "OUT_01", "LB"},
                         {3, 1, 0, "", "TL"}}));
    aggiungi(Rete(3, 3, {{0, 0, 2, "INP_01", "LR"}, {1, 0, 2, "INP_02", "LR"}, {2, 0, 4, "OUT_01", "LB"},
                         {0, 1, 2, "INP_03", "LR"}, {1, 1, 10, "", "LR"}, {2, 1, 10, "", "TLB"},
                         {0, 2, 2, "INP_04", "LR"}, {1, 2, 2, "INP_05", "LR"}, {2, 2, 0, "", "TL"}}));
    aggiungi(Rete(2, 2, {{0, 0, 2, "FLAG_01", "LR"}, {1, 0, 4, "FLAG_02", "LB"}, {1, 1, 5, "OUT_03", "T"}}));
    // A contact over a series branch after a contact, feeding three coils hung one below another.
    aggiungi(Rete(5, 3, {{0, 0, 2, "INP_01", "LR"}, {1, 0, 2, "INP_02", "LRB"}, {2, 0, 6, "", "LR"}, {3, 0, 6, "", "LRB"},
                         {4, 0, 4, "OUT_01", "LB"}, {1, 1, 2, "INP_03", "TR"}, {2, 1, 2, "INP_04", "LR"}, {3, 1, 0, "", "TL"},
                         {4, 1, 4, "OUT_02", "TB"}, {4, 2, 5, "OUT_03", "T"}}));
    // Branches written from the diagram's series and parallel connections, an edge among them.
    Cella salitaInterna{1, 1, 2, "INP_04", "LRB"};
    salitaInterna.stato = 1;
    aggiungi(Rete(5, 3, {{0, 0, 2, "INP_05", "LR"}, {1, 0, 6, "", "LR"}, {2, 0, 6, "", "LR"}, {3, 0, 6, "", "LRB"},
                         {4, 0, 4, "OUT_01", "L"}, {0, 1, 3, "INP_02", "LR"}, salitaInterna, {2, 1, 6, "", "LRB"},
                         {3, 1, 0, "", "TL"}, {1, 2, 2, "INP_03", "TR"}, {2, 2, 0, "", "TL"}}));
    // A compare box after a parallel pair, its result joined by the contact after it.
    Cella cmp{1, 0, 7, "CMP", "LRB"};
    cmp.d1 = "DATA_01", cmp.d2 = "DATA_02";
    aggiungi(Rete(4, 2, {{0, 0, 2, "INP_01", "LR"}, {0, 1, 2, "INP_02", "LR"}, cmp, {1, 1, 0, "", "TL"},
                         {2, 0, 3, "INP_03", "LR"}, {3, 0, 4, "OUT_04", "L"}}));

    // One box per row, behind a contact.
    const TabellaIstruzioni t = CreaTabellaIstruzioni(false, false, 16);
    CNetwork boxes;
    boxes.Dimensione_X = 2;
    std::vector<Cella> celle;
    int riga = 0;
    for (int i = 0; i < 95; ++i) {
        const IstruzioneLadder& r = t[static_cast<size_t>(i)];
        if (!TarnacConosce(r.Nome) || r.Nome == "END" || r.Nome == "SBR" || r.Nome == "ENDSBR") continue;
        boxUsati.push_back(r.Nome);
        const auto ops = Operandi(r);
        Cella box{1, riga, 7, r.Nome, "L"};
        if (ops.size() > 0) box.d1 = ops[0];
        if (ops.size() > 1) box.d2 = ops[1];
        if (ops.size() > 2) box.d3 = ops[2];
        if (ops.size() > 3) box.d4 = ops[3];
        box.refresh = r.RefreshAmmesso && i % 2 == 0;
        celle.push_back(Cella{0, riga, 2, "INP_0" + std::to_string(1 + riga % 8), "LR"});
        celle.push_back(box);
        ++riga;
    }
    CNetwork grande = Rete(2, riga, {});
    for (const Cella& c : celle) {
        CNetwork uno = Rete(2, riga, {c});
        *grande.Componente(c.x, c.y) = *uno.Componente(c.x, c.y);
    }
    aggiungi(std::move(grande));
    // The end of the program and its initialising subroutine.
    CNetwork fine = NuovoProgramma("").Networks[0];
    aggiungi(std::move(fine));
    boxUsati.insert(boxUsati.end(), {"END", "SBR", "ENDSBR"});
    return p;
}

// Compiles Plc.plc of the folder with tarnac, which must report no error, then assembles its
// output when the assembler is installed.
void CompilaEAssembla(const std::filesystem::path& cartella) {
    const std::filesystem::path tarnac = std::filesystem::path(PARVELA_BIN_DIR) / "tarnac";
    ASSERT_TRUE(std::filesystem::exists(tarnac)) << tarnac;
    platform::OpzioniProcesso op;
    op.cartella = cartella;
    op.uscita = cartella / "tarnac.out";
    op.errori = op.uscita;
    const auto r = platform::EseguiProcesso({tarnac.string(), "Plc.plc"}, op, 60000);
    ASSERT_TRUE(r.avviato) << r.errore;
    EXPECT_EQ(parvela::test::ReadFileBytes(cartella / "tarnac.err"), "Errors: none")
        << parvela::test::ReadFileBytes(cartella / "tarnac.out");
    ASSERT_TRUE(std::filesystem::exists(cartella / "Plc.asm"));

    const auto as = platform::TrovaEseguibile("h8300-hms-as");
    if (as.empty()) GTEST_SKIP() << "h8300-hms-as is not installed";
    parvela::test::WriteFileBytes(cartella / "plc_equ.asm", "");
    op.uscita = cartella / "as.out";
    op.errori = op.uscita;
    const auto a = platform::EseguiProcesso({as.string(), "-o", "Plc.o", "Plc.asm"}, op, 60000);
    ASSERT_TRUE(a.avviato);
    EXPECT_EQ(a.codice, 0) << parvela::test::ReadFileBytes(cartella / "as.out");
    EXPECT_TRUE(std::filesystem::exists(cartella / "Plc.o"));
}

TEST(Chain, TranslatedProgramsCompileWithTarnacAndAssemble) {
    std::vector<std::string> usati;
    const CProgetto programma = ProgrammiCatena(usati);

    // Every box of the table that tarnac knows is used.
    const TabellaIstruzioni t = CreaTabellaIstruzioni(false, false, 16);
    for (int i = 0; i < 95; ++i) {
        if (TarnacConosce(t[static_cast<size_t>(i)].Nome)) {
            EXPECT_NE(std::find(usati.begin(), usati.end(), t[static_cast<size_t>(i)].Nome), usati.end());
        }
    }

    // Through the .lad file, as the editor would hand it over.
    std::vector<RecordSimbolo> simboli;
    const EsitoCaricamento letto = CaricaLad(TestoLad(programma, simboli, "20240101 000000"));
    ASSERT_TRUE(letto.riuscito);

    parvela::test::TempFolder cartella;
    OpzioniTraduzione o;
    o.interpretato = false;
    o.numTimer = 16;
    EsitoTraduzione esito;
    ASSERT_EQ(CompilaLadderVerticale(letto.programma, o, {}, cartella.path(), esito), EsitoPlc::Scritto) << esito.networkErrato << " " << esito.uscitaErrata;
    // The list holds every kind of line the translation makes.
    const std::string plc = parvela::test::ReadFileBytes(cartella / "Plc.plc");
    for (const char* forma : {"    RISE      ", "    FALL      ", "    LD_NOT    ", "    OR_NOT    ", "    AND_NOT   ",
                              "    OR_LD\r\n", "    AND_LD\r\n", "    OUT_NOT   ", "    TIM       5,", "    CNT       12,#16,",
                              "    OR        ", "    AND       ", "    #"})
        EXPECT_NE(plc.find(forma), std::string::npos) << forma;

    CompilaEAssembla(cartella.path());
}

// A compare box compares its operands in the order they were typed, a constant on either side:
// "DATA_01 against 100" and "100 against DATA_01" set the greater and less flags the other way
// round, so neither may be refused or turned into the other on its way to the terminal.
TEST(Chain, CompareBoxKeepsItsOperandsInTheirOrderUpToTheCode) {
    CProgetto p;
    p.Nome = "Compare";
    const std::pair<const char*, const char*> coppie[] = {{"DATA_01", "#100"}, {"#100", "DATA_01"}};
    for (const auto& [primo, secondo] : coppie) {
        Cella cmp{1, 0, 7, "CMP", "LR"};
        cmp.d1 = primo, cmp.d2 = secondo;
        CNetwork n = Rete(3, 1, {{0, 0, 2, "INP_01", "LR"}, cmp, {2, 0, 4, "OUT_01", "L"}});
        n.Nome = "Net_" + std::to_string(1000 + p.Networks.size());
        n.Posizione = static_cast<int32_t>(p.Networks.size());
        p.Add(std::move(n));
    }
    CNetwork fine = NuovoProgramma("").Networks[0];
    fine.Posizione = static_cast<int32_t>(p.Networks.size());
    p.Add(std::move(fine));

    parvela::test::TempFolder cartella;
    OpzioniTraduzione o;
    o.interpretato = false;
    o.numTimer = 16;
    EsitoTraduzione esito;
    ASSERT_EQ(CompilaLadderVerticale(p, o, {}, cartella.path(), esito), EsitoPlc::Scritto);
    const std::string plc = parvela::test::ReadFileBytes(cartella / "Plc.plc");
    EXPECT_NE(plc.find("    CMP       DATA_01,#100\r\n"), std::string::npos) << plc;
    EXPECT_NE(plc.find("    CMP       #100,DATA_01\r\n"), std::string::npos) << plc;

    CompilaEAssembla(cartella.path());
    if (::testing::Test::HasFatalFailure()) return;
    const std::string codice = parvela::test::ReadFileBytes(cartella / "Plc.asm");
    // The first operand goes to r5 and the second to r6, whichever is the constant, and the
    // result is taken from the compare of the two.
    const std::string confronto = "\tcmp.w\tr5,r6\r\n\tbst.b\t#5,@er2\r\n\tcmp.w\tr6,r5\r\n\tbst.b\t#4,@er2\r\n";
    const std::size_t dato = codice.find("\tmov.w\t@data+2,r5\r\n\tmov.w\t#100,r6\r\n" + confronto);
    const std::size_t costante = codice.find("\tmov.w\t#100,r5\r\n\tmov.w\t@data+2,r6\r\n" + confronto);
    EXPECT_NE(dato, std::string::npos) << codice;
    EXPECT_NE(costante, std::string::npos) << codice;
    EXPECT_LT(dato, costante);
}

}  // namespace
}  // namespace parvela::ladder::test
