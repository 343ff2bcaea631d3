#include "build/Banco.h"
#include "catalogue/ConfigurazioneTerminale.h"
#include "compile/build/DimensioniMemoria.h"
#include "platform/HiResTimer.h"
#include "platform/MessageSink.h"
#include "platform/ProgramFolder.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
namespace pf = parvela::platform;
using namespace parvela::compile;
using parvela::test::ImmagineS2;
using parvela::test::WriteFileBytes;

namespace {

parvela::catalogo::ConfigurazioneTerminale Terminale(const std::string& modello, const std::string& pageAddr = "0x30200") {
    parvela::catalogo::ConfigurazioneTerminale ct;
    ct.LineaModello = modello;
    ct.Page_Addr = pageAddr;
    ct.CpuARM = "NO";
    ct.Can_Open = "NO";
    ct.Micro36109 = "NO";
    ct.Display = "TEXT";
    return ct;
}

TEST(MemorySizes, MarkersAndLimitsFollowTheModel) {
    EXPECT_EQ(Marche(Terminale("Model=WYL_31")).programma, "20000");
    EXPECT_EQ(Marche(Terminale("Model=WYL_31")).pagine, "30000");
    EXPECT_EQ(Marche(Terminale("Model=NUA_630", "0x18200")).programma, "10000");
    auto can = Terminale("Model=WYL_45", "0x140200");
    can.Can_Open = "yes";
    EXPECT_EQ(Marche(can).programma, "100000");
    EXPECT_EQ(Marche(can).pagine, "140000");
    auto arm = Terminale("Model=DUX");
    arm.CpuARM = "YES_ARM7";
    EXPECT_EQ(Marche(arm).programma, "08080000");
    EXPECT_EQ(Marche(arm).pagine, "080C0000");

    EXPECT_EQ(FileImmaginiModello("Model=QO_721").secondo, "pages.s20");
    EXPECT_EQ(FileImmaginiModello("Model=WYL_31").primo, "plc.s20");
    EXPECT_EQ(FileImmaginiModello("Model=QO_686C").primo, "user.s20");
    EXPECT_EQ(FileImmaginiModello("Model=NOBODY").primo, "");

    LimitiMemoria l = LimitiModello("Model=DUX", "0x0");
    EXPECT_EQ(l.baseProgramma, 0x8080000);
    EXPECT_EQ(l.basePagine, 0x80C0000);
    EXPECT_EQ(LimitiModello("Model=QO_686", "0x140200").limitePagine, 0x3FFFFF);
    EXPECT_EQ(LimitiModello("Model=OTHER", "0x18200").basePagine, 0x18000);
}

TEST(MemorySizes, RunsEndAtNonDataRecordsAndAtTheOtherMarker) {
    const MarcheDimensioni m{"20000", "30000"};
    AnalisiDimensioni a;
    a.Analizza("S0030000FC\r\n"
               "S21402000000\r\n"  // program run opens
               "S21402001000\r\n"
               "s21402002000\n"     // lower case type still counts
               "S804000000FB\r\n"  // end record ends the run
               "S21402003000\r\n"
               "S2140300000\r"     // page run
               "S21403FFF0",
               m);
    EXPECT_EQ(a.UltimoIndirizzoProgramma, "020020");
    EXPECT_EQ(a.UltimoIndirizzoPagine, "03FFF0");

    AnalisiDimensioni nessuna;
    nessuna.Analizza(ImmagineS2(0x20010, 64), m);  // no record at the marker itself
    EXPECT_EQ(nessuna.UltimoIndirizzoProgramma, "");
}

TEST(MemorySizes, FiguresPercentagesAndWarnings) {
    const struct {
        const char* ultimo;
        std::int64_t usato;
        std::int64_t percentuale;
        bool avviso;
    } casi[] = {
        {"", 0, 0, false},
        {"01FFFF", 0, 0, false},          // below the base
        {"02E666", 0xE666, 90, false},    // 58982 of 65535: 90 %
        {"02E8F6", 0xE8F6, 91, true},     // 91 %
        {"030000", 0x10000, 100, true},   // beyond the limit: the bar is full
        {"040000", 0x20000, 200, true},
    };
    for (const auto& c : casi) {
        AnalisiDimensioni a;
        a.UltimoIndirizzoProgramma = c.ultimo;
        FigureDimensioni f = CalcolaDimensioni(Terminale("Model=WYL_31"), a);
        EXPECT_EQ(f.programma.usato, c.usato) << c.ultimo;
        EXPECT_EQ(f.programma.percentuale, c.percentuale) << c.ultimo;
        EXPECT_EQ(f.programma.avviso, c.avviso) << c.ultimo;
        EXPECT_EQ(f.programma.barra, std::min<std::int64_t>(c.usato, 65535)) << c.ultimo;
        EXPECT_EQ(f.programma.testoDimensione, std::to_string(c.usato) + " / 65535");
        EXPECT_EQ(f.programma.testoPercentuale, std::to_string(c.percentuale) + " %");
    }
    // Half rounds to even: 32767 * 0.5 % ... 1 byte of 200 is 0.5 %.
    AnalisiDimensioni ja;
    ja.UltimoIndirizzoPagine = "FFFFFF";
    auto t = Terminale("Model=JA_39");
    t.Display = "NONE";
    FigureDimensioni f = CalcolaDimensioni(t, ja);
    EXPECT_EQ(f.pagine.testoDimensione, "0 / 1");
    EXPECT_FALSE(f.mostraPagine);
}

struct CartellaModello {
    parvela::test::TempFolder dir;
    pf::RecordingMessageSink sink;
    CartellaModello(const std::string& modello, const std::string& cartella) {
        pf::SetProgramFolder(dir.path());
        parvela::catalogo::ResetTerminale();
        parvela::catalogo::Terminale().ConfigurazioneTerminale = Terminale(modello);
        fs::create_directories(dir / cartella);
        pf::HiResTimer::Instance().SetScale(100);
    }
    ~CartellaModello() {
        pf::SetProgramFolder({});
        parvela::catalogo::ResetTerminale();
        pf::HiResTimer::Instance().Reset();
    }
};

TEST(MemorySizes, TheCheckReadsBothImagesOfTheModelFolder) {
    CartellaModello c("Model=QO_721", "QO_721");
    WriteFileBytes(c.dir / "QO_721" / "plc.s20", ImmagineS2(0x20000, 0x100));
    WriteFileBytes(c.dir / "QO_721" / "PAGES.S20", ImmagineS2(0x30000, 0x40));
    FigureDimensioni visto;
    ASSERT_TRUE(ControllaDimensioneFile([&](const FigureDimensioni& f) { visto = f; }));
    EXPECT_EQ(visto.programma.usato, 0xF0);
    EXPECT_EQ(visto.pagine.usato, 0x30);
    EXPECT_TRUE(c.sink.messaggi.empty());
}

TEST(MemorySizes, TheCheckStopsOnMissingOrEmptyImages) {
    {
        CartellaModello c("Model=QO_721", "QO_721");
        bool mostrato = false;
        EXPECT_FALSE(ControllaDimensioneFile([&](const FigureDimensioni&) { mostrato = true; }));
        EXPECT_FALSE(mostrato);
        ASSERT_EQ(c.sink.Numeri(), std::vector<int>{115});
        EXPECT_NE(c.sink.messaggi[0].testo.find(" Er08: "), std::string::npos);
    }
    {
        CartellaModello c("Model=QO_721", "QO_721");
        WriteFileBytes(c.dir / "QO_721" / "plc.s20", ImmagineS2(0x20000, 16));
        EXPECT_FALSE(ControllaDimensioneFile({}));
        EXPECT_NE(c.sink.messaggi.at(0).testo.find(" Er09: "), std::string::npos);
    }
    {
        CartellaModello c("Model=WYL_31", "Wyl_31");
        WriteFileBytes(c.dir / "Wyl_31" / "plc.s20", "");
        EXPECT_FALSE(ControllaDimensioneFile({}));
        EXPECT_EQ(c.sink.Numeri(), std::vector<int>{512});
    }
}

}  // namespace
