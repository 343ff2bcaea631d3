#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "Fixture.h"
#include "LettoreImmagine.h"
#include "common/Testo.h"
#include "platform/MessageSink.h"

namespace cm = parvela::compila;
namespace pg = parvela::progetto;
using parvela::test::ReadFileBytes;

namespace {

using Costruttore = pg::ModelloProgetto (*)(cm::ContestoS20&);

struct CasoGolden {
    const char* nome;
    Costruttore costruisci;
    bool grafico, colori, plc;
    int celle;
    std::uint32_t origine;
};

const CasoGolden kCasi[] = {
    {"testo_minimo", fixture::TestoMinimo, false, false, false, 8, 0},
    {"testo_completo", fixture::TestoCompleto, false, false, false, 8, 0},
    {"con_plc", fixture::ConPlc, false, false, true, 0, 0x4000},
    {"grafico_mono", fixture::GraficoMono, true, false, false, 0, 0},
    {"grafico_colori", fixture::GraficoColori, true, true, false, 0, 0},
};

std::string Golden(const std::string& nome) {
    return ReadFileBytes(std::filesystem::path(PARVELA_TEST_DATA) / "compile" / "golden" / (nome + ".s20"));
}

class Golden_ : public ::testing::TestWithParam<CasoGolden> {};

}  // namespace

// Each fixture's pages.s20 is compared byte for byte with its hand-derived image, then walked by
// the independent reader and handed to srecord.
TEST_P(Golden_, MatchesHandDerivedImageAndWalks) {
    const CasoGolden& caso = GetParam();
    fixture::Cartella dir;
    parvela::platform::RecordingMessageSink sink;
    cm::ContestoS20 c;
    auto p = caso.costruisci(c);
    c.fileUscita = dir / "pages.s20";
    ASSERT_TRUE(cm::CompilaPagine(p, c)) << (sink.messaggi.empty() ? "" : sink.messaggi.back().testo);
    EXPECT_TRUE(sink.messaggi.empty());
    const std::string scritto = ReadFileBytes(c.fileUscita);
    EXPECT_EQ(scritto, Golden(caso.nome));

    lettore::Memoria m = lettore::CaricaS20(scritto);
    EXPECT_TRUE(m.errori.empty()) << m.errori.front();
    EXPECT_EQ(m.fine, !caso.plc);  // the interpreted-ladder fixture has no end record
    lettore::Forma f;
    f.grafico = caso.grafico;
    f.colori = caso.colori;
    f.plc = caso.plc;
    f.celle = caso.celle;
    f.origine = caso.origine;
    f.senzaDisplay = caso.plc;
    const lettore::Esito e = lettore::Percorri(m, f);
    for (const auto& s : e.errori) ADD_FAILURE() << s;
    EXPECT_EQ(e.fine, cm::Compilato().fine);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, Golden_, ::testing::ValuesIn(kCasi),
                         [](const auto& info) { return std::string(info.param.nome); });
