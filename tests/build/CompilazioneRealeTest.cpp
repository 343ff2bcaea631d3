// Real builds: our runner, tarnac and mellis with the H8/300 assembler and linker.
#include "build/BancoCompilazione.h"
#include "project/DocumentoProgetto.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
namespace pf = parvela::platform;
using namespace parvela::compile;
using parvela::test::ImmagineS2;
using parvela::test::ReadFileBytes;
using parvela::test::WriteFileBytes;
using parvela::test::WriteScript;
using parvela::test::costruzione::BancoReale;

namespace {

TEST(RealBuild, RecipeBBuildsThePlcImage) {
    BancoReale b("Model=WYL_31", "Wyl_31");
    ASSERT_EQ(GestioneCompilazione(parvela::progetto::DocumentoAperto()), -1) << b.Testo() << ReadFileBytes(b.cartella / "go.log");
    EXPECT_EQ(ReadFileBytes(b.cartella / "tarnac.err"), "Errors: none");
    const std::string log = ReadFileBytes(b.cartella / "go.log");
    for (int riga = 1; riga <= 9; ++riga)
        EXPECT_NE(log.find("[" + std::to_string(riga) + "] exit 0"), std::string::npos) << riga << log;
    // PLC code at the linker's origin, then the version block, then the pages.
    const std::string info = b.Info("plc.s20");
    EXPECT_NE(info.find("Data:   020000 - 0200"), std::string::npos) << info;
    EXPECT_NE(info.find("02FFF0 - 03002F"), std::string::npos) << info;  // version block, pages right after it
    EXPECT_EQ(info.find("checksum"), std::string::npos) << info;
    std::string out;
    EXPECT_EQ(parvela::test::Shell(b.cartella, "srec_cat plc.s20 -crop 0x30000 0x30030 -offset -0x30000 -o - -binary 2>/dev/null | od -An -tx1 -v | sort -u", out), 0);
    EXPECT_EQ(out, " 5a 5a 5a 5a 5a 5a 5a 5a 5a 5a 5a 5a 5a 5a 5a 5a\n");
}

// A program folder and an instruction list named beyond ASCII, blanks among them, or with quotes and a
// backslash, letters of a name here, or with what a shell would run (";", "$(...)", back quotes, a
// leading "-" a tool would take for an option): the work folder is found, the batch runs in it, the
// image is made from the list the project names and nothing the names spell is run.
TEST(RealBuild, FoldersAndListNamedBeyondAsciiBuild) {
    for (const char* programma : {"Prova \u00e8/\u0141\u00f3d\u017a", "Prova \"1\" d'a\\b",
                                  "-o x; touch ran1 & $(touch ran2) `touch ran3` | >ran4"}) {
        SCOPED_TRACE(programma);
        BancoReale b("Model=WYL_31", "Wyl_31", fs::path(programma), "-lista; $(touch ran5) \u0142.plc");
        ASSERT_EQ(GestioneCompilazione(parvela::progetto::DocumentoAperto()), -1) << b.Testo() << ReadFileBytes(b.cartella / "go.log");
        EXPECT_EQ(ReadFileBytes(b.cartella / "plc.plc"), ReadFileBytes(parvela::progetto::Progetto().Dati.PLC_Dir));
        EXPECT_NE(b.Info("plc.s20").find("Data:   020000 - 0200"), std::string::npos);
        for (const auto& e : fs::recursive_directory_iterator(b.dir.path())) {
            const std::string nome = e.path().filename().string();
            EXPECT_TRUE(nome.rfind("ran", 0) != 0 && nome != "x") << e.path();
        }
        for (const char* f : {"ran1", "ran2", "ran3", "ran4", "ran5", "x"}) EXPECT_FALSE(fs::exists(f)) << f;
    }
}

TEST(RealBuild, DefaultRecipePutsTheVersionBlockBeforeThePages) {
    BancoReale b("Model=HOV_52", "Hov_52");
    ASSERT_EQ(GestioneCompilazione(parvela::progetto::DocumentoAperto()), -1) << b.Testo() << ReadFileBytes(b.cartella / "go.log");
    const std::string pagine = b.Info("pages.s20");
    EXPECT_NE(pagine.find("017FF0 - 017FFF"), std::string::npos) << pagine;
    EXPECT_NE(pagine.find("030000 - 03002F"), std::string::npos) << pagine;
    const std::string plc = b.Info("plc.s20");
    EXPECT_NE(plc.find("010000 - 01"), std::string::npos) << plc;
    EXPECT_EQ(plc.find("030000"), std::string::npos) << plc;
}

TEST(RealBuild, ACompileErrorIsReportedWithItsLineAndLeavesNoImage) {
    BancoReale b("Model=WYL_31", "Wyl_31");
    WriteFileBytes(parvela::progetto::Progetto().Dati.PLC_Dir, "    ld inp_1\r\n    out out_1\r\n    bad_op inp_2\r\n    end\r\n");
    EXPECT_EQ(GestioneCompilazione(parvela::progetto::DocumentoAperto()), 0);
    EXPECT_EQ(b.Testo(), "ERROR line:    3 --> Fatal Error:  Invalid OP_CODE");
    EXPECT_FALSE(fs::exists(b.cartella / "plc.s20"));
    EXPECT_FALSE(fs::exists(b.cartella / "user.s20"));
}

// Recipe A assembles the page source in the model folder and links it over pages.s20; the stand-in
// PLC compiler always says "Errors: none". Whatever else fails must fail the build and leave no
// image that a later send would take for current.
TEST(RealCompilation, RecipeAFailuresAreReportedWhateverThePlcCompilerSays) {
    struct Caso {
        const char* nome;
        bool sorgentePagine;   // pages.asm in the program folder
        const char* assembler; // a stand-in for the assembler; nullptr: the real one
        const char* atteso;    // in the message
    } casi[] = {
        {"missing page source", false, nullptr, "pages.asm"},
        {"assembler that cannot open its input and says so with exit 0", true,
         "echo \"Assembler messages:\"; echo \"Can't open pages.asm for reading\"; exit 0", "Can't open pages.asm"},
        {"assembler that ends with 0 and writes nothing", true, "exit 0", "Output not written: pages.obj"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        BancoReale b("Model=QO_721", "QO_721");
        // A page image from an earlier build must not survive as if it were this one's.
        WriteFileBytes(b.cartella / "pages.asm", "stale");
        if (c.sorgentePagine)
            WriteFileBytes(b.dir / "pages.asm", "       .h8300s\r\n       .text\r\n_PAGES:\r\n       .word   0x1111\r\n");
        WriteScript(b.dir / "stand-in-vorsk",
                    "printf '_PLC_CODE:\\r\\n       .word   0x3333\\r\\n' > plc.asm\n"
                    "printf 'Errors: none\\r\\n' > Vorsk.err");
        ASSERT_TRUE(pf::SaveSetting(kSezioneStrumenti, "vorsk", (b.dir / "stand-in-vorsk").string()));
        if (c.assembler) {
            WriteScript(b.dir / "stand-in-as", c.assembler);
            ASSERT_TRUE(pf::SaveSetting(kSezioneStrumenti, "h8300-as", (b.dir / "stand-in-as").string()));
        }
        EXPECT_EQ(GestioneCompilazione(parvela::progetto::DocumentoAperto()), 0) << ReadFileBytes(b.cartella / "go.log");
        EXPECT_NE(b.Testo().find(c.atteso), std::string::npos) << b.Testo();
        for (const char* immagine : {"pages.s20", "user.s20", "plc.s20", "tmp.s20"})
            EXPECT_FALSE(fs::exists(b.cartella / immagine)) << immagine;
    }
}

// The program folder's page source of a terminal without an interpreted ladder is in a dialect the
// H8/300 assembler does not read: the model folder gets the assembler's own, and the set-up source
// the recipe merges, and the recipe builds with them.
TEST(RealCompilation, RecipeAAssemblesThePageSourceInTheAssemblersDialect) {
    BancoReale b("Model=QO_721", "QO_721");
    WriteFileBytes(b.cartella / "pages.asm", "stale");
    WriteFileBytes(b.dir / "pages.asm", "$pagequ.asm\r\n    ASEG\r\n    END\r\n");
    const std::string gnu = "       .h8300s\r\n       .text\r\n_PAGES:\r\n       .word   0x1111\r\n       .end    \r\n";
    Compilazione().servizi.creaPagineAssembler = [&](const fs::path& file) {
        WriteFileBytes(file, gnu);
        return true;
    };
    Compilazione().servizi.creaSetupAsm = [&] {
        WriteFileBytes(b.cartella / "setup.asm", "       .h8300s\r\n       .text\r\n_SET_UP:\r\n       .word   0x2222\r\n");
        return true;
    };
    WriteScript(b.dir / "stand-in-vorsk",
                "printf '_PLC_CODE:\\r\\n       .word   0x3333\\r\\n       .end\\r\\n' > plc.asm\n"
                "printf 'Errors: none\\r\\n' > Vorsk.err");
    ASSERT_TRUE(pf::SaveSetting(kSezioneStrumenti, "vorsk", (b.dir / "stand-in-vorsk").string()));
    ASSERT_EQ(GestioneCompilazione(parvela::progetto::DocumentoAperto()), -1) << b.Testo() << ReadFileBytes(b.cartella / "go.log");
    EXPECT_EQ(ReadFileBytes(b.cartella / "pages.asm"), gnu);
    const std::string info = b.Info("pages.s20");
    EXPECT_NE(info.find("030000 - 030001"), std::string::npos) << info;  // by pages.lnk
    EXPECT_EQ(ReadFileBytes(b.cartella / "plc.s20"), ReadFileBytes(b.cartella / "user.s20"));
    EXPECT_NE(b.Info("plc.s20").find("020000 - 020003"), std::string::npos);  // set-up, then the PLC code

    // Without a writer for that dialect nothing stale is assembled: the batch stops at the
    // assembler, naming the missing file.
    Compilazione().servizi.creaPagineAssembler = nullptr;
    WriteFileBytes(b.cartella / "pages.asm", gnu);
    EXPECT_EQ(GestioneCompilazione(parvela::progetto::DocumentoAperto()), 0);
    EXPECT_NE(b.Testo().find("[3] ..\\h8300-as pages.asm -o pages.obj"), std::string::npos) << b.Testo();
    EXPECT_FALSE(fs::exists(b.cartella / "pages.asm"));
    EXPECT_FALSE(fs::exists(b.cartella / "user.s20"));
}

}  // namespace

namespace {

// A recipe of the outside PLC compiler, with a stand-in for it: the rest of the chain (the text
// merges of the set-up source, the PLC source and the simulator tables, the assembler, the linker
// and the image merges) runs for real.
TEST(RealBuild, RecipeCWithAStandInCompiler) {
    BancoReale b("Model=QO_686", "QO_686");
    auto& ct = parvela::catalogo::Terminale().ConfigurazioneTerminale;
    ct.Ladder_Interpretato = "YES";
    ct.Can_Open = "YES";
    WriteFileBytes(b.dir / "pages.asm",
                   "       .h8300s\r\n       .include    \"pagequ.asm\"\r\n       .text\r\n"
                   "       .ORG    0x000010\r\n_PARAMETERS:\r\n       .word   0x1111\r\n       .end    \r\n");
    Compilazione().servizi.creaSetupAsm = [&] {
        WriteFileBytes(b.cartella / "setup.asm",
                       "       .h8300s\r\n       .include    \"pagequ.asm\"\r\n       .text\r\n"
                       "       .ORG    0x000010\r\n_SET_UP:\r\n       .word   0x2222\r\n");
        return true;
    };
    WriteScript(b.dir / "stand-in-vorsk",
                "[ \"$*\" = \"plc.plc 0x2000 0 noend\" ] || exit 5\n"
                "printf '_PLC_CODE:\\r\\n       .word   0x3333\\r\\n' > plc.asm\n"
                "printf 'Errors: none\\r\\n' > Vorsk.err");
    ASSERT_TRUE(pf::SaveSetting(kSezioneStrumenti, "vorsk", (b.dir / "stand-in-vorsk").string()));
    ASSERT_EQ(GestioneCompilazione(parvela::progetto::DocumentoAperto()), -1) << b.Testo() << ReadFileBytes(b.cartella / "go.log");
    const std::string log = ReadFileBytes(b.cartella / "go.log");
    for (int riga = 1; riga <= 19; ++riga)
        EXPECT_NE(log.find("[" + std::to_string(riga) + "] exit 0"), std::string::npos) << riga << log;
    // Pages assembled at the page origin, then set-up, PLC code and simulator tables at the PLC origin.
    const std::string info = b.Info("user.s20");
    EXPECT_NE(info.find("140000 - 140011"), std::string::npos) << info;  // .ORG 0x10 pads from the origin
    EXPECT_NE(info.find("100000 - 100033"), std::string::npos) << info;  // 0x10 + 2 + 2 + 32 bytes
    EXPECT_EQ(ReadFileBytes(b.cartella / "pages.s20"), ReadFileBytes(b.cartella / "user.s20"));
}

}  // namespace

namespace {

// The outside tool chain of QO_686C names its outputs in its option files, not on the batch's lines:
// an earlier build's Fujitsu program left in obj, linked or converted, must not be merged as this
// build's when the chain writes none.
TEST(RealBuild, RecipeGMergesOnlyTheProgramItsChainWrote) {
    const struct {
        const char* nome;
        const char* flnk911s;  // the stand-in linker and converter
        const char* f2ms;
        int atteso;
        const char* passo;  // named in the failure
    } casi[] = {
        {"the chain writes the program", "cp ../fujitsu.s20 obj/plc.abs", "cp obj/plc.abs obj/plc.s20", -1, ""},
        {"the converter ends with 0 and writes nothing", "cp ../fujitsu.s20 obj/plc.abs", "true", 0, "the output named in obj\\plc_686.opv"},
        {"the linker ends with 0 and writes nothing", "true", "cp obj/plc.abs obj/plc.s20", 0,
         "the output named in obj\\plc_686.opl"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        BancoReale b("Model=QO_686C", "QO_686C");
        parvela::catalogo::Terminale().ConfigurazioneTerminale.Ladder_Interpretato = "YES";
        WriteFileBytes(b.dir / "pages.asm", "       .h8300s\r\n       .text\r\n_PAGES:\r\n       .word   0x1111\r\n       .end\r\n");
        Compilazione().servizi.creaSetupAsm = [&] {
            WriteFileBytes(b.cartella / "setup.asm", "       .h8300s\r\n       .text\r\n_SET_UP:\r\n       .word   0x2222\r\n");
            return true;
        };
        // This build's program, as the chain makes it, and the earlier build's, left in obj.
        WriteFileBytes(b.dir / "fujitsu.s20", ImmagineS2(0x20000, 4, 0x01));
        WriteFileBytes(b.cartella / "obj" / "plc.s20", ImmagineS2(0x20000, 16, 0x77));
        WriteFileBytes(b.cartella / "obj" / "plc.abs", ImmagineS2(0x20000, 16, 0x77));
        const std::pair<const char*, const char*> catena[] = {
            {"fasm911s", "printf obj > \"$3\""}, {"fcc911s", "printf obj > \"$3\""}, {"flnk911s", c.flnk911s}, {"f2ms", c.f2ms}};
        for (const auto& [nome, corpo] : catena) {
            WriteScript(b.dir / nome, corpo);
            ASSERT_TRUE(pf::SaveSetting(kSezioneStrumenti, nome, (b.dir / nome).string()));
        }
        EXPECT_EQ(GestioneCompilazione(parvela::progetto::DocumentoAperto()), c.atteso) << b.Testo() << ReadFileBytes(b.cartella / "go.log");
        if (c.atteso == -1) {
            EXPECT_NE(b.Info("user.s20").find("020000 - 020003"), std::string::npos) << b.Info("user.s20");
        } else {
            EXPECT_NE(b.Testo().find(c.passo), std::string::npos) << b.Testo();
            EXPECT_FALSE(fs::exists(b.cartella / "user.s20"));
        }
        EXPECT_EQ(ReadFileBytes(b.cartella / "user.s20").find("7777"), std::string::npos);
    }
}

}  // namespace
