/*
 * Checks how S-record memory images are measured against a terminal's program and page areas. A
 * model setting gives two hex markers, Analizza walks the image lines and keeps where the run
 * opened at each marker ends, and CalcolaDimensioni turns that into offsets, percentages, bar
 * values and texts. TrovaSovrapposizione reads the same lines for bytes written twice, with run
 * rules of its own. ControllaDimensioneFile does the whole path on files in a model folder and
 * hands the figures to a callback. Those file tests change process-wide state (program folder,
 * terminal, timer, language), so each puts it back through a destructor.
 */
#include "build/Banco.h"
#include "catalogue/ConfigurazioneTerminale.h"
#include "common/OffsetLingua.h"
#include "compile/build/DimensioniMemoria.h"
#include "platform/HiResTimer.h"
#include "platform/MessageSink.h"
#include "platform/ProgramFolder.h"
#include "project/DocumentoProgetto.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
namespace pf = parvela::platform;
using namespace parvela::compile;
using parvela::test::ImmagineS2;
using parvela::test::WriteFileBytes;

namespace {

// Starts with the option flags at "NO", so a test switches on just the one it is about. The page
// area begins 0x200 below the page address: the default 0x30200 gives the marker 30000.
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
    // Lower case on purpose: the setting counts whatever its case, and moves the program marker to
    // 100000 while the page marker still follows Page_Addr.
    can.Can_Open = "yes";
    EXPECT_EQ(Marche(can).programma, "100000");
    EXPECT_EQ(Marche(can).pagine, "140000");
    auto arm = Terminale("Model=DUX");
    // The default page address 0x30200 is still set here, yet the page marker comes out as
    // 080C0000: on this path it does not follow Page_Addr.
    arm.CpuARM = "YES_ARM7";
    EXPECT_EQ(Marche(arm).programma, "08080000");
    EXPECT_EQ(Marche(arm).pagine, "080C0000");

    EXPECT_EQ(FileImmaginiModello("Model=QO_721").secondo, "pages.s20");
    EXPECT_EQ(FileImmaginiModello("Model=WYL_31").primo, "plc.s20");
    EXPECT_EQ(FileImmaginiModello("Model=QO_686C").primo, "user.s20");
    // An unknown model gives an empty file name, not an error.
    EXPECT_EQ(FileImmaginiModello("Model=NOBODY").primo, "");

    LimitiMemoria l = LimitiModello("Model=DUX", "0x0");
    EXPECT_EQ(l.baseProgramma, 0x8080000);
    EXPECT_EQ(l.basePagine, 0x80C0000);
    EXPECT_EQ(LimitiModello("Model=QO_686", "0x140200").limitePagine, 0x3FFFFF);
    // A model without an entry of its own still takes its page base from the address: 0x18200 less
    // 0x200.
    EXPECT_EQ(LimitiModello("Model=OTHER", "0x18200").basePagine, 0x18000);
}

TEST(MemorySizes, RunsEndAtNonDataRecordsAndAtTheOtherMarker) {
    // Markers are bare hex digits, with no prefix and no leading zeros; the record addresses they
    // are matched with have six digits in S2 lines.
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
    // The record at 020030 follows the S8 line and is not at the marker, so it joins no run and
    // the program stays at 020020. The last page record counts although no line end follows it.
    EXPECT_EQ(a.UltimoIndirizzoProgramma, "020020");
    EXPECT_EQ(a.UltimoIndirizzoPagine, "03FFF0");

    AnalisiDimensioni nessuna;
    nessuna.Analizza(ImmagineS2(0x20010, 64), m);  // no record at the marker itself
    EXPECT_EQ(nessuna.UltimoIndirizzoProgramma, "");
}

// One data record of `tipo` ('1'..'3') with `n` bytes, checksum right, no line end.
std::string Rec(char tipo, unsigned indirizzo, unsigned n) {
    // Address bytes by record type: S1 has 2, S2 has 3, S3 has 4.
    const unsigned byte = tipo == '1' ? 2 : tipo == '2' ? 3 : 4;
    auto hex2 = [](unsigned v) {
        static const char* d = "0123456789ABCDEF";
        return std::string{d[(v >> 4) & 15], d[v & 15]};
    };
    // The count field covers address, data and the checksum byte, and is itself part of the sum.
    // For S2 with 16 bytes it is 16 + 3 + 1 = 0x14. It is one byte wide, so n may be at most 250
    // for S3.
    unsigned somma = n + byte + 1;
    std::string r = std::string("S") + tipo + hex2(n + byte + 1);
    // High address byte first. The decrement sits in the test because k is unsigned and a k >= 0
    // test would not end.
    for (unsigned k = byte; k-- > 0;) {
        r += hex2(indirizzo >> (8 * k));
        somma += (indirizzo >> (8 * k)) & 0xFF;
    }
    for (unsigned k = 0; k < n; ++k) {
        r += hex2(0x5A);
        somma += 0x5A;
    }
    // The checksum is the ones' complement of the sum's low byte; hex2 masks off the rest. S2 at
    // 0x20000 with 16 bytes sums to 0x5B6, so the line ends in 49.
    return r + hex2(~somma);
}

// The line end goes after each entry, the last included; an empty entry therefore makes a blank
// line.
std::string Righe(std::initializer_list<std::string> righe, const char* fine = "\r\n") {
    std::string out;
    for (const auto& r : righe) out += r + fine;
    return out;
}

// The digits of a line in lower case, its "S" kept.
std::string Minuscole(std::string s) {
    // The first character is told by its address, not its value. The cast is needed because
    // tolower is undefined for negative char values.
    for (char& c : s) c = &c == &s[0] ? c : char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Both readers of an image over the same lines: where each run ends and which bytes are written twice.
TEST(MemorySizes, BothChecksReadTheLinesOfAnImage) {
    const MarcheDimensioni s2{"20000", "30000"};
    const std::string fine = "S804000000FB";
    // Twenty characters leave 5 of the 16 data bytes, while the count still says 16. The expected
    // end 0x2001F shows that the extent comes from the count, not from the digits present.
    const std::string rotto = Rec('2', 0x20010, 16).substr(0, 20);  // cut in its data
    std::string sbagliato = Rec('2', 0x20010, 16);
    // Picks a digit sure to differ from the right one. The row expects the same results as a
    // correct line, since neither reader drops a record over its checksum.
    sbagliato.back() = sbagliato.back() == '0' ? '1' : '0';
    const struct {
        const char* nome;
        std::string immagine;
        MarcheDimensioni marche;
        // Address digits as they stand in the image, case included ("0200a0"); empty when the run
        // never opened.
        std::string ultimoProgramma, ultimoPagine;
        // First and last addresses, both inclusive; -1 stands for no run or no overlap. In
        // "program over the pages" the record at 0x2FFF8 belongs to no run, as it follows an end
        // record, yet its 16 bytes reach 0x30007 and give the overlap 0x30000 to 0x30007.
        std::int64_t programmaDa, programmaA, pagineDa, pagineA, da, a;
    } casi[] = {
        {"S2 program and pages", Righe({"S0030000FC", Rec('2', 0x20000, 16), Rec('2', 0x20010, 8), fine,
                                        Rec('2', 0x30000, 16), fine}),
         s2, "020010", "030000", 0x20000, 0x20017, 0x30000, 0x3000F, -1, -1},
        {"S1", Righe({Rec('1', 0x2000, 16), Rec('1', 0x2010, 16), "S9030000FC", Rec('1', 0x3000, 4)}),
         {"2000", "3000"}, "2010", "3000", 0x2000, 0x201F, 0x3000, 0x3003, -1, -1},
        {"S3", Righe({Rec('3', 0x08080000, 16), Rec('3', 0x08080010, 2), "S70508080000F2",
                      Rec('3', 0x080C0000, 16)}),
         {"08080000", "080C0000"}, "08080010", "080C0000", 0x8080000, 0x8080011, 0x80C0000, 0x80C000F, -1, -1},
        {"lower-case digits", Righe({Minuscole(Rec('2', 0x20000, 16)), Minuscole(Rec('2', 0x200A0, 16))}),
         s2, "0200a0", "", 0x20000, 0x200AF, -1, -1, -1, -1},
        {"lower-case s", Righe({"s" + Rec('2', 0x20000, 16).substr(1), "s" + Rec('2', 0x20010, 16).substr(1)}),
         s2, "020010", "", 0x20000, 0x2001F, -1, -1, -1, -1},
        {"wrong checksum", Righe({Rec('2', 0x20000, 16), sbagliato}), s2, "020010", "", 0x20000, 0x2001F, -1, -1,
         -1, -1},
        {"line cut in its data", Righe({Rec('2', 0x20000, 16), rotto}), s2, "020010", "", 0x20000, 0x2001F, -1, -1,
         -1, -1},
        // The memory check keeps the run and the address as it stands; the overlap check ends the run there.
        {"line cut in its address", Righe({Rec('2', 0x20000, 16), "S21402", Rec('2', 0x20020, 16)}), s2, "020020",
         "", 0x20000, 0x2000F, -1, -1, -1, -1},
        {"LF", Righe({Rec('2', 0x20000, 16), Rec('2', 0x30000, 16)}, "\n"), s2, "020000", "030000", 0x20000,
         0x3000F, -1, -1, -1, -1},
        {"CR", Righe({Rec('2', 0x20000, 16), Rec('2', 0x30000, 16)}, "\r"), s2, "020000", "030000", 0x20000,
         0x3000F, -1, -1, -1, -1},
        {"no last line end", Rec('2', 0x20000, 16) + "\r\n" + Rec('2', 0x20010, 16), s2, "020010", "", 0x20000,
         0x2001F, -1, -1, -1, -1},
        // A blank line ends the memory check's run; the overlap check passes over it.
        {"blank lines", Righe({Rec('2', 0x20000, 16), "", Rec('2', 0x20010, 16)}), s2, "020000", "", 0x20000,
         0x2001F, -1, -1, -1, -1},
        {"blank lines, LF", Righe({Rec('2', 0x20000, 16), "", "", Rec('2', 0x20010, 16)}, "\n"), s2, "020000", "",
         0x20000, 0x2001F, -1, -1, -1, -1},
        // A record with no data: the last address of the memory check's run, the end of the overlap check's.
        {"record with no data", Righe({Rec('2', 0x20000, 16), Rec('2', 0x20010, 0), Rec('2', 0x20020, 16)}), s2,
         "020020", "", 0x20000, 0x2000F, -1, -1, -1, -1},
        // A line whose count cannot be read opens no run, in either check.
        {"count not digits at the marker", Righe({"S2ZZ0200005A5A00", Rec('2', 0x20010, 16)}), s2, "", "", -1, -1,
         -1, -1, -1, -1},
        {"no record at the marker", Righe({Rec('2', 0x20010, 16), Rec('2', 0x30010, 16)}), s2, "", "", -1, -1, -1,
         -1, -1, -1},
        {"other records end the runs", Righe({Rec('2', 0x20000, 16), "S5030001FB", Rec('2', 0x20010, 16),
                                              Rec('2', 0x30000, 16), "junk", Rec('2', 0x30010, 16)}),
         s2, "020000", "030000", 0x20000, 0x2000F, 0x30000, 0x3000F, -1, -1},
        {"program over the pages", Righe({Rec('2', 0x20000, 16), fine, Rec('2', 0x30000, 16), fine,
                                          Rec('2', 0x2FFF8, 16)}),
         s2, "020000", "030000", 0x20000, 0x2000F, 0x30000, 0x3000F, 0x30000, 0x30007},
        {"program runs on into the pages", Righe({Rec('2', 0x20000, 16), Rec('2', 0x30000, 16),
                                                  Rec('2', 0x30008, 16)}),
         s2, "020000", "030008", 0x20000, 0x30017, -1, -1, 0x30008, 0x3000F},
        {"page run opens the program again", Righe({Rec('2', 0x30000, 16), Rec('2', 0x20000, 16),
                                                    Rec('2', 0x20010, 16)}),
         s2, "020010", "030000", 0x20000, 0x2001F, 0x30000, 0x3000F, -1, -1},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        AnalisiDimensioni a;
        a.Analizza(c.immagine, c.marche);
        EXPECT_EQ(a.UltimoIndirizzoProgramma, c.ultimoProgramma);
        EXPECT_EQ(a.UltimoIndirizzoPagine, c.ultimoPagine);
        // The two readers part at the page marker. Records at 0x20000 and 0x30000 with nothing
        // between are two runs for Analizza, but here the open program run goes on to 0x3000F and
        // the pages stay at -1. The program marker, in contrast, does end an open page run for
        // both.
        const Sovrapposizione s = TrovaSovrapposizione(c.immagine, c.marche);
        EXPECT_EQ(s.programmaDa, c.programmaDa);
        EXPECT_EQ(s.programmaA, c.programmaA);
        EXPECT_EQ(s.pagineDa, c.pagineDa);
        EXPECT_EQ(s.pagineA, c.pagineA);
        EXPECT_EQ(s.trovata, c.da >= 0);
        EXPECT_EQ(s.da, c.da);
        EXPECT_EQ(s.a, c.a);
    }
}

TEST(MemorySizes, FiguresPercentagesAndWarnings) {
    // Offsets count from WYL_31's program base 0x20000. The warning is still off at 90 % and on at
    // 91 %.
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
        // Set by hand, without Analizza, so there is no record length to add and the figure is
        // simply address less base: 0x2E666 - 0x20000 = 0xE666.
        a.UltimoIndirizzoProgramma = c.ultimo;
        FigureDimensioni f = CalcolaDimensioni(Terminale("Model=WYL_31"), a);
        EXPECT_EQ(f.programma.usato, c.usato) << c.ultimo;
        EXPECT_EQ(f.programma.percentuale, c.percentuale) << c.ultimo;
        EXPECT_EQ(f.programma.avviso, c.avviso) << c.ultimo;
        // Only the bar is capped; the figure and percentage go on past the limit, as in the 200 %
        // row. The explicit template type is needed because the two arguments differ in type.
        EXPECT_EQ(f.programma.barra, std::min<std::int64_t>(c.usato, 65535)) << c.ultimo;
        EXPECT_EQ(f.programma.testoDimensione, std::to_string(c.usato) + " / 65535");
        EXPECT_EQ(f.programma.testoPercentuale, std::to_string(c.percentuale) + " %");
    }
    // Half rounds to even: 32767 * 0.5 % ... 1 byte of 200 is 0.5 %.
    AnalisiDimensioni ja;
    ja.UltimoIndirizzoPagine = "FFFFFF";
    auto t = Terminale("Model=JA_39");
    t.Display = "NONE";
    // The page figure is still filled in when its row is not to be shown.
    FigureDimensioni f = CalcolaDimensioni(t, ja);
    EXPECT_EQ(f.pagine.testoDimensione, "0 / 1");
    EXPECT_FALSE(f.mostraPagine);
}

// Sets up a program folder with one model folder in it and makes that model the current terminal.
// Only one may be alive at a time, because the state it sets and clears is shared by the whole
// process.
struct CartellaModello {
    parvela::test::TempFolder dir;
    pf::RecordingMessageSink sink;
    CartellaModello(const std::string& modello, const std::string& cartella) {
        pf::SetProgramFolder(dir.path());
        parvela::catalogo::ResetTerminale();
        // Two functions of one name: the qualified one is the shared catalogue entry, the plain
        // one the helper at the top of the tests.
        parvela::catalogo::Terminale().ConfigurazioneTerminale = Terminale(modello);
        fs::create_directories(dir / cartella);
        pf::HiResTimer::Instance().SetScale(100);
    }
    // Runs before the members are destroyed, so the program folder setting is cleared while the
    // temporary folder object still exists.
    ~CartellaModello() {
        pf::SetProgramFolder({});
        parvela::catalogo::ResetTerminale();
        pf::HiResTimer::Instance().Reset();
    }
};

TEST(MemorySizes, TheCheckReadsBothImagesOfTheModelFolder) {
    CartellaModello c("Model=QO_721", "QO_721");
    WriteFileBytes(c.dir / "QO_721" / "plc.s20", ImmagineS2(0x20000, 0x100));
    // Upper case on purpose: the model's table says pages.s20, and the file must be found all the
    // same.
    WriteFileBytes(c.dir / "QO_721" / "PAGES.S20", ImmagineS2(0x30000, 0x40));
    FigureDimensioni visto;
    ASSERT_TRUE(ControllaDimensioneFile(parvela::progetto::DocumentoAperto().Terminale(), [&](const FigureDimensioni& f) { visto = f; }));
    // To the last byte the images write, not to where their last record starts.
    EXPECT_EQ(visto.programma.usato, 0xFF);
    // 0x40 bytes from 0x30000 end at 0x3003F, hence offset 0x3F: the figure is a last offset, one
    // less than the byte count.
    EXPECT_EQ(visto.pagine.usato, 0x3F);
    EXPECT_TRUE(c.sink.messaggi.empty());
}

// Both areas of a model at their edges: exactly full and one byte over both read 100 %, so the area
// past its limit is told in words, with the bytes it is over by; the one exactly full is not.
TEST(MemorySizes, AnAreaPastItsLimitIsNamedWithTheBytesOver) {
    // A program's last record reaching past its area without starting at the page marker.
    const std::string programmaOltre = Righe({Rec('2', 0x20000, 16), Rec('2', 0x2FFF8, 16)});
    const struct {
        const char* nome;
        std::string programma, pagine;
        const char* dimensioneProgramma;
        const char* dimensionePagine;
        const char* oltreProgramma;
        const char* oltrePagine;
    } casi[] = {
        {"pages one byte over", ImmagineS2(0x20000, 0x10000), ImmagineS2(0x30000, 0x10001), "65535 / 65535",
         "65536 / 65535", "", "Page area, bytes over the limit: 1"},
        {"program 8 bytes over", programmaOltre, ImmagineS2(0x30000, 0x10000), "65543 / 65535", "65535 / 65535",
         "Program area, bytes over the limit: 8", ""},
        {"both exactly full", ImmagineS2(0x20000, 0x10000), ImmagineS2(0x30000, 0x10000), "65535 / 65535",
         "65535 / 65535", "", ""},
    };
    // The expected texts are English. The destructor restores the language base even when an
    // ASSERT leaves the test early.
    struct Inglese {
        Inglese() { parvela::comune::ImpostaOffsetLingua(10000); }
        ~Inglese() { parvela::comune::ImpostaOffsetLingua(0); }
    } inglese;
    for (const auto& k : casi) {
        SCOPED_TRACE(k.nome);
        // Made anew for each row, so neither image files nor messages of the row before can be
        // seen.
        CartellaModello c("Model=QO_721", "QO_721");
        WriteFileBytes(c.dir / "QO_721" / "plc.s20", k.programma);
        WriteFileBytes(c.dir / "QO_721" / "pages.s20", k.pagine);
        FigureDimensioni f;
        ASSERT_TRUE(ControllaDimensioneFile(parvela::progetto::DocumentoAperto().Terminale(),
                                            [&](const FigureDimensioni& v) { f = v; }));
        EXPECT_EQ(f.programma.testoDimensione, k.dimensioneProgramma);
        EXPECT_EQ(f.pagine.testoDimensione, k.dimensionePagine);
        // Exactly full and a few bytes over both round to 100 %.
        EXPECT_EQ(f.programma.testoPercentuale, "100 %");
        EXPECT_EQ(f.pagine.testoPercentuale, "100 %");
        EXPECT_EQ(f.programma.barra, 0xFFFF);
        EXPECT_EQ(f.programma.testoOltre, k.oltreProgramma);
        EXPECT_EQ(f.pagine.testoOltre, k.oltrePagine);
        EXPECT_TRUE(c.sink.messaggi.empty());
    }
}

// The figure is the offset of the last byte the run writes against the area's last offset: an image
// whose last record starts inside the area but runs past it is over, one that ends on the edge is not.
TEST(MemorySizes, TheFigureReachesTheLastByteOfTheRun) {
    const MarcheDimensioni m{"20000", "30000"};
    const struct {
        const char* nome;
        std::string immagine;
        // Offset of the highest byte written: 20 bytes at 0x2FFF0 end at 0x30003, so 0x10003.
        std::int64_t usato;
        bool oltre;  // more than the limit
    } casi[] = {
        {"exactly full", Righe({Rec('2', 0x20000, 16), Rec('2', 0x2FFE0, 32)}), 0xFFFF, false},
        {"a few bytes over", Righe({Rec('2', 0x20000, 16), Rec('2', 0x2FFF0, 20)}), 0x10003, true},
        {"one byte short", Righe({Rec('2', 0x20000, 16), Rec('2', 0x2FFF0, 15)}), 0xFFFE, false},
        // Records out of order within the run: the highest byte counts.
        {"out of order", Righe({Rec('2', 0x20000, 16), Rec('2', 0x2FFF0, 32), Rec('2', 0x20010, 16)}), 0x1000F,
         true},
        // A later run at the marker starts the count again.
        {"run opened again", Righe({Rec('2', 0x20000, 16), Rec('2', 0x2FFF0, 32), "S804000000FB",
                                    Rec('2', 0x20000, 16)}),
         0xF, false},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        AnalisiDimensioni a;
        a.Analizza(c.immagine, m);
        // The model must match the markers in m, since the base subtracted here comes from the
        // terminal and not from the analysis.
        const FigureDimensioni f = CalcolaDimensioni(Terminale("Model=WYL_31"), a);
        EXPECT_EQ(f.programma.usato, c.usato);
        // Strictly greater: an exactly full area has its last offset equal to the limit 0xFFFF and
        // is not over.
        EXPECT_EQ(f.programma.usato > f.programma.limite, c.oltre);
        EXPECT_EQ(f.programma.barra, std::min<std::int64_t>(c.usato, 0xFFFF));
    }
}

// Each block ends its CartellaModello before the next begins, as the destructor would otherwise
// reset the state the next one had just set.
TEST(MemorySizes, TheCheckStopsOnMissingOrEmptyImages) {
    {
        CartellaModello c("Model=QO_721", "QO_721");
        bool mostrato = false;
        EXPECT_FALSE(ControllaDimensioneFile(parvela::progetto::DocumentoAperto().Terminale(), [&](const FigureDimensioni&) { mostrato = true; }));
        EXPECT_FALSE(mostrato);
        // ASSERT, because the next line indexes the first message.
        ASSERT_EQ(c.sink.Numeri(), std::vector<int>{115});
        EXPECT_NE(c.sink.messaggi[0].testo.find(" Er08: "), std::string::npos);
    }
    {
        CartellaModello c("Model=QO_721", "QO_721");
        // With the program image present the check gets as far as the missing page image, and the
        // message carries Er09 in place of Er08.
        WriteFileBytes(c.dir / "QO_721" / "plc.s20", ImmagineS2(0x20000, 16));
        EXPECT_FALSE(ControllaDimensioneFile(parvela::progetto::DocumentoAperto().Terminale(), {}));
        EXPECT_NE(c.sink.messaggi.at(0).testo.find(" Er09: "), std::string::npos);
    }
    {
        CartellaModello c("Model=WYL_31", "Wyl_31");
        // The file exists but has no bytes, which is told with a message of its own, 512, rather
        // than the 115 of a missing file.
        WriteFileBytes(c.dir / "Wyl_31" / "plc.s20", "");
        EXPECT_FALSE(ControllaDimensioneFile(parvela::progetto::DocumentoAperto().Terminale(), {}));
        EXPECT_EQ(c.sink.Numeri(), std::vector<int>{512});
    }
}

}  // namespace
