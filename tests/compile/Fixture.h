#pragma once
// Small projects built in code for the compile tests, and the firmware constants they are compiled
// with (tests/data/compile/Parvela.cfg, copied into a fresh program folder).
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "../support/TempFolder.h"
#include "OggettoProva.h"
#include "common/StatoComune.h"
#include "common/TabellaCostanti.h"
#include "compile/CompilatoreS20.h"
#include "platform/ProgramFolder.h"
#include "project/ProfiloTerminale.h"
#include "project/Progetto.h"

namespace fixture {

namespace pg = parvela::progetto;

// A program folder holding the test constants, loaded into the constant table.
class Cartella {
public:
    Cartella() {
        parvela::test::WriteFileBytes(dir_ / "Parvela.cfg",
                                      parvela::test::ReadFileBytes(std::filesystem::path(PARVELA_TEST_DATA) /
                                                                   "compile" / "Parvela.cfg"));
        parvela::platform::SetProgramFolder(dir_.path());
        parvela::comune::ResetComune();
        parvela::comune::CaricaValoriCostantiVestrel();
        parvela::compile::ResetCompilato();
    }
    ~Cartella() { parvela::platform::SetProgramFolder({}); }
    std::filesystem::path operator/(const std::string& n) const { return dir_ / n; }

private:
    parvela::test::TempFolder dir_;
};

// Bytes `da` .. `da + n - 1` of `b` as upper-case hexadecimal text.
inline std::string Hex(const std::vector<std::uint8_t>& b, size_t da, size_t n) {
    std::string s;
    for (size_t i = da; i < da + n && i < b.size(); ++i) {
        char x[3];
        std::snprintf(x, sizeof x, "%02X", b[i]);
        s += x;
    }
    return s;
}

// The big-endian 32-bit word at `i` of `b`, as the compiled images store their pointers.
inline std::uint32_t U32(const std::vector<std::uint8_t>& b, size_t i) {
    return std::uint32_t(b.at(i)) << 24 | std::uint32_t(b.at(i + 1)) << 16 | std::uint32_t(b.at(i + 2)) << 8 | b.at(i + 3);
}

// Element `n` of kind `t` of the latest compile, or none.
inline const parvela::compile::ElementoCompilato* Elemento(parvela::compile::TipoElemento t, int n) {
    for (const auto& e : parvela::compile::Compilato().elementi)
        if (e.tipo == t && e.numero == n) return &e;
    return nullptr;
}

inline pg::PortaSeriale Porta(const std::string& proto, const std::string& baud, const std::string& par,
                              const std::string& bits, const std::string& stops, const std::string& indPlc,
                              const std::string& indTerm, const std::string& area, const std::string& nr) {
    pg::PortaSeriale p;
    p.protocollo = proto;
    p.baud = baud;
    p.parita = par;
    p.bits = bits;
    p.stops = stops;
    p.indPlc = indPlc;
    p.indTerminale = indTerm;
    p.plcArea = area;
    p.nrPlc = nr;
    return p;
}

// A project of `lingue` languages with `pagine` empty pages each.
inline pg::ModelloProgetto Progetto(int lingue, int pagine) {
    pg::ModelloProgetto p;
    pg::Redim(p.Lingue, lingue);
    for (int l = 1; l <= lingue; ++l) pg::Redim(p.Lingue[size_t(l)].Pagine, pagine);
    p.Dati.MainCom = "COM_0";
    p.PorteSeriali.push_back(Porta("PROTO_A", "19200", "EVEN", "8", "1", "1", "NONE", "100", "1"));
    return p;
}

inline parvela::compile::ContestoS20 Testo(int cols, int rows) {
    parvela::compile::ContestoS20 c;
    c.terminale.LineaModello = "Model=NUE_780";
    c.terminale.Display = "TEXT";
    c.terminale.N_cols = cols;
    c.terminale.N_rows = rows;
    c.terminale.PlcPresente = false;
    c.terminale.Ladder_Interpretato = "NO";
    c.terminale.Memory = "65536";
    c.tipoRecord = 2;
    return c;
}

inline parvela::compile::ContestoS20 Grafico(bool colori, int cols, int rows, int larghezza, int altezza) {
    parvela::compile::ContestoS20 c = Testo(cols, rows);
    c.terminale.LineaModello = colori ? "Model=QO_705" : "Model=QO_670";
    c.terminale.Display = "GRAPHIC";
    c.terminale.DisplayColori = colori ? "YES" : "No";
    c.terminale.CpuARM = "NO";
    c.terminale.X_max = larghezza - 1;
    c.terminale.Y_max = altezza - 1;
    c.terminale.Memory = "&H100000";
    return c;
}

// The compile tests' Parvela.cfg as the decoder reads it back: the group the main port is read
// back through, the bar, graph and dial types of the shipped table, the other number, time and
// text types, and the long widths.
inline std::string CfgDecodifica(std::string cfg) {
    cfg.insert(cfg.find('\n') + 1, ";attribute=\r\nCOM_0=0x01\r\nCOM_1=0x02\r\nCOM_2=0x03\r\n");
    const std::string obj = "BIT_OBJ=0x78\n";
    cfg.insert(cfg.find(obj) + obj.size(), "H_ISTO=0x80\nV_ISTO=0x88\nGRAPH=0x90\nTACHI=0x98\nTACHI_2=0xa0\nGRAPH_XY=0xa8\nGRAPH_GAUSS=0xb0\nSLIDE=0xb8\n");
    cfg.insert(cfg.find(obj) + obj.size(),
               "HEXA=0x08\nINT_0=0x18\nBIN=0x20\nFLOAT=0x28\nASCII=0x30\nTIMER=0x38\nTIME=0x40\nDATE=0x48\nDOW=0x50\nWORD_64=0x58\n");
    const std::string largo = "WORD_WIDE=0x01\n";
    cfg.insert(cfg.find(largo) + largo.size(), "LONG_WIDE=0x02\nDOUBLE_WIDE=0x03\nFLOAT_WIDE=0x04\n");
    return cfg;
}

// The model loader of the project file for a test terminal: whatever line is asked for, that terminal.
inline pg::CaricaProfilo ProfiloDi(const parvela::catalogo::ConfigurazioneTerminale& c) {
    return [c](const std::string& linea, pg::ProfiloTerminale& t) {
        t = pg::ProfiloTerminale{};
        t.Modello = linea;
        t.Display = c.Display;
        t.DisplayColori = c.DisplayColori;
        t.Keys = "STANDARD";
        t.N_cols = c.N_cols;
        t.N_rows = c.N_rows;
        t.LarghezzaPixel = c.X_max + 1;
        t.AltezzaPixel = c.Y_max + 1;
        return true;
    };
}

// The fixtures' numeric variable: a three-digit INT on COM_0's DATA word D11.
void VariabileD11(pg::Variabile& v);

// The fixtures with hand-derived images (see tests/data/compile/README.md).
pg::ModelloProgetto TestoMinimo(parvela::compile::ContestoS20& c);
pg::ModelloProgetto TestoCompleto(parvela::compile::ContestoS20& c);
pg::ModelloProgetto ConPlc(parvela::compile::ContestoS20& c);
pg::ModelloProgetto GraficoMono(parvela::compile::ContestoS20& c);
pg::ModelloProgetto GraficoColori(parvela::compile::ContestoS20& c);

}  // namespace fixture
