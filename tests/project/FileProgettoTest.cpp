#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <random>

#include "common/Codifica.h"
#include "common/OffsetLingua.h"
#include "common/Testo.h"
#include "platform/ProgramFolder.h"
#include "project/FileProgetto.h"
#include "project/ProfiliTest.h"
#include "support/AllaFine.h"
#include "support/GiriFuzz.h"
#include "support/LocaleNumerico.h"
#include "support/TempFolder.h"

using namespace parvela::progetto;
using parvela::progetto::test::ProfiloFixture;

namespace {

std::string Fixture(const std::string& name) {
    return parvela::test::ReadFileBytes(std::string(PARVELA_TEST_DATA) + "/project/" + name);
}

void ModelliUguali(const ModelloProgetto& a, const ModelloProgetto& b) {
    EXPECT_TRUE(a.Lingue == b.Lingue);
    EXPECT_TRUE(a.RegistroImmagini == b.RegistroImmagini);
    EXPECT_TRUE(a.PorteSeriali == b.PorteSeriali);
    EXPECT_TRUE(a.Dati == b.Dati);
    EXPECT_TRUE(a.Plc == b.Plc);
}

const char* const kGolden[] = {"txt_min.vrl", "txt_plc_il_2lang.vrl", "gfx_colour_3lang.vrl",
                               "none_plc_ladder.vrl", "gfx_mono_2lang.vrl"};

}  // namespace

// Fixtures written by hand in their saved form: open then save gives the same bytes, and opening
// the saved bytes gives the same model.
class RoundTrip : public ::testing::TestWithParam<const char*> {};

TEST_P(RoundTrip, SaveOfOpenIsByteIdenticalAndModelSurvives) {
    const std::string file = Fixture(GetParam());
    ASSERT_FALSE(file.empty());
    EsitoLettura r = LeggiProgetto(file, ProfiloFixture);
    ASSERT_TRUE(r.ok) << "line " << r.riga << ": " << r.dettaglio;
    const std::string saved = ScriviProgetto(r.modello, r.profilo);
    if (saved != file) parvela::test::WriteFileBytes(std::string(::testing::TempDir()) + "/" + GetParam() + ".saved", saved);
    EXPECT_EQ(saved, file) << "saved form left in " << ::testing::TempDir();
    EsitoLettura r2 = LeggiProgetto(saved, ProfiloFixture);
    ASSERT_TRUE(r2.ok) << r2.dettaglio;
    ModelliUguali(r.modello, r2.modello);
    EXPECT_EQ(ScriviProgetto(r2.modello, r2.profilo), saved);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, RoundTrip, ::testing::ValuesIn(kGolden));

// A KEYS object's Map that the compile reads as its key (blanks, a sign, a whole fraction) keeps that
// key at the open: an unedited save gives the same bytes and the same key count.
TEST(ProjectFile, TouchKeysNamedByAnyMapTheCompileReadsSurviveTheOpen) {
    const std::string file = Fixture("gfx_colour_3lang.vrl");
    ASSERT_FALSE(file.empty());
    for (const char* map : {" 2", "+2", "2.0", "02"}) {
        SCOPED_TRACE(map);
        std::string f = file;
        const size_t at = f.find("0010Map=2\r\n");
        ASSERT_NE(at, std::string::npos);
        f.replace(at, 9, std::string("0010Map=") + map);
        EsitoLettura r = LeggiProgetto(f, ProfiloFixture);
        ASSERT_TRUE(r.ok) << r.dettaglio;
        EXPECT_EQ(Ub(r.modello.Lingue[3].Pagine[1].PulsantiGrafici), 2);
        EXPECT_TRUE(ScriviProgetto(r.modello, r.profilo) == f) << "the unedited save differs from what was opened";
    }
}

// A page or text-alarm cell line with an empty value holds the character with code 0, and an
// unedited save writes the line as it was read, with no zero byte in the file. An older writer's
// line holding that character itself reads the same, and a text the terminal shows keeps it.
TEST(ProjectFile, CellsOfEmptyValueKeepTheirCodeZeroAndTheirLine) {
    for (const char* dopo : {"00010001=A\r\n", "00010001=X\r\n"}) {
        std::string file = Fixture("txt_min.vrl");
        const size_t p = file.find(dopo);
        ASSERT_NE(p, std::string::npos) << dopo;
        std::string vecchio = file, nuovo = file;
        vecchio.insert(p + std::strlen(dopo), std::string("00010003=\0\r\n", 12));
        nuovo.insert(p + std::strlen(dopo), "00010003=\r\n");
        EsitoLettura r = LeggiProgetto(vecchio, ProfiloFixture);
        ASSERT_TRUE(r.ok) << r.riga << ": " << r.dettaglio;
        EXPECT_EQ(ScriviProgetto(r.modello, r.profilo), nuovo) << dopo;
        std::string dentro = file;
        dentro.replace(p, std::strlen(dopo), std::string(dopo).insert(10, std::string(1, '\0') + "z"));
        r = LeggiProgetto(dentro, ProfiloFixture);
        ASSERT_TRUE(r.ok) << r.riga << ": " << r.dettaglio;
        EXPECT_EQ(ScriviProgetto(r.modello, r.profilo), dentro) << dopo;
    }
    struct Caso {
        const char* dopo;
        bool pagina;
    };
    for (const Caso& c : {Caso{"00010001=A\r\n", true}, Caso{"00010001=X\r\n", false}}) {
        std::string file = Fixture("txt_min.vrl");
        const size_t p = file.find(c.dopo);
        ASSERT_NE(p, std::string::npos) << c.dopo;
        file.insert(p + std::string_view(c.dopo).size(), "00010003=\r\n");
        EsitoLettura r = LeggiProgetto(file, ProfiloFixture);
        ASSERT_TRUE(r.ok) << r.dettaglio;
        const Lingua& l1 = r.modello.Lingue[1];
        EXPECT_EQ(c.pagina ? std::string(l1.Pagine[1].Celle[3].Carattere) : l1.AllarmiTesto[1].Stringhe[3], std::string(1, '\0'));
        EXPECT_EQ(ScriviProgetto(r.modello, r.profilo), file) << c.dopo;
    }
}

// A file cut at any point is refused: every line boundary and inside every line.
TEST_P(RoundTrip, TruncatedFileIsRefused) {
    const std::string file = Fixture(GetParam());
    for (size_t cut = 0; cut < file.size(); ++cut) {
        if (cut > 0 && file[cut - 1] != '\n' && cut % 7 != 0) continue;
        EsitoLettura r = LeggiProgetto(std::string_view(file).substr(0, cut), ProfiloFixture);
        EXPECT_FALSE(r.ok) << "cut at byte " << cut << " of " << file.size();
        EXPECT_EQ(r.messaggio, 512);
    }
}

// Blank lines after the last one, as a text editor may leave them, change nothing: the file opens
// as it was saved and is saved back without them.
TEST_P(RoundTrip, TrailingBlankLinesAreRead) {
    const std::string file = Fixture(GetParam());
    const EsitoLettura atteso = LeggiProgetto(file, ProfiloFixture);
    ASSERT_TRUE(atteso.ok) << atteso.dettaglio;
    for (const char* coda : {"\r\n", "\r\n\r\n"}) {
        EsitoLettura r = LeggiProgetto(file + coda, ProfiloFixture);
        ASSERT_TRUE(r.ok) << "line " << r.riga << ": " << r.dettaglio;
        ModelliUguali(r.modello, atteso.modello);
        EXPECT_EQ(ScriviProgetto(r.modello, r.profilo), file);
    }
}

// Sections after the general one, written in another order (by hand, by another tool), open to the
// same project, and its save is the file in its own order. The debug section and what follows it (the
// embedded ladder program or the symbol blocks, then the closing line) stay last; menu sections of one
// page keep their order, which is their menus', and so do the sections that carry pictures, which are
// numbered in the order they are read.
TEST_P(RoundTrip, SectionsInAnotherOrderGiveTheSameProject) {
    const std::string file = Fixture(GetParam());
    const EsitoLettura atteso = LeggiProgetto(file, ProfiloFixture);
    ASSERT_TRUE(atteso.ok) << atteso.dettaglio;
    struct Sezione {
        std::string nome, testo;
    };
    std::vector<Sezione> sezioni;
    size_t coda = file.find("\r\n[Debug]\r\n");
    coda = coda == std::string::npos ? file.size() : coda + 2;
    for (size_t at = file.find("\r\n[", file.find("[Generale]")); at != std::string::npos && at + 2 < coda;) {
        const size_t inizio = at + 2;
        const size_t dopo = file.find("\r\n[", inizio);
        const size_t fine = dopo == std::string::npos || dopo + 2 > coda ? coda : dopo + 2;
        sezioni.push_back({file.substr(inizio + 1, file.find(']', inizio) - inizio - 1), file.substr(inizio, fine - inizio)});
        at = fine < coda ? dopo : std::string::npos;
    }
    ASSERT_GT(sezioni.size(), 1u);
    const size_t primo = file.find(sezioni.front().testo);
    std::string rimescolato = file.substr(0, primo);
    const auto chiave = [](const Sezione& x) {
        for (const char* parola : {"funzP", "TPuls", "objBi", "objSt", "alrmG"})
            if (x.nome.rfind(parola, 0) == 0) return std::string("~");
        return x.nome;
    };
    std::stable_sort(sezioni.begin(), sezioni.end(), [&](const Sezione& a, const Sezione& b) { return chiave(a) > chiave(b); });
    for (const Sezione& x : sezioni) rimescolato += x.testo;
    rimescolato += file.substr(coda);
    ASSERT_EQ(rimescolato.size(), file.size());
    ASSERT_NE(rimescolato, file);
    EsitoLettura r = LeggiProgetto(rimescolato, ProfiloFixture);
    ASSERT_TRUE(r.ok) << "line " << r.riga << ": " << r.dettaglio;
    ModelliUguali(r.modello, atteso.modello);
    EXPECT_EQ(ScriviProgetto(r.modello, r.profilo), file);
}

TEST(ProjectFile, TextProjectValuesLandWhereTheyBelong) {
    EsitoLettura r = LeggiProgetto(Fixture("txt_plc_il_2lang.vrl"), ProfiloFixture);
    ASSERT_TRUE(r.ok) << r.dettaglio;
    const ModelloProgetto& m = r.modello;
    ASSERT_EQ(Ub(m.Lingue), 2);
    EXPECT_EQ(m.Lingue[2].Nome, "English");
    const auto& celle = m.Lingue[1].Pagine[1].Celle;
    ASSERT_EQ(Ub(celle), 80);
    // INT, 3 digits, 1 decimal, from cell 10: 3 + 2 + sign = cells 10..15.
    for (int c = 10; c <= 15; ++c) {
        EXPECT_EQ(celle[c].Var->tipoVar, "INT") << c;
        EXPECT_EQ(celle[c].Var->inizioVariabile, 10);
    }
    EXPECT_TRUE(celle[16].Var->tipoVar.empty());
    EXPECT_DOUBLE_EQ(celle[10].Var->sMaxENG, 1.5);
    EXPECT_DOUBLE_EQ(celle[10].Var->tMaxENG, 1e-5);
    EXPECT_EQ(celle[4].Carattere, "pR");
    EXPECT_EQ(m.Lingue[2].Pagine[2].Celle[80].Carattere, "Z");
    EXPECT_EQ(m.Lingue[1].Pagine[2].Celle[80].Carattere, " ");
    // Page header fields live in language 1.
    EXPECT_EQ(m.Lingue[1].Pagine[2].Nome, "Ricette");
    EXPECT_EQ(m.Lingue[2].Pagine[2].Nome, "");
    // LED lit only where page 1 has an LED; the main port fills slot 3 of free macros.
    const auto& k1 = m.Lingue[1].Pagine[1].Pulsanti;
    EXPECT_EQ(k1[1].NomeTasto, "F_1");
    EXPECT_EQ(k1[1].Led, -1);
    EXPECT_EQ(k1[1].LedAct, -1);
    EXPECT_EQ(m.Lingue[1].Pagine[2].Pulsanti[5].ParametriP[3], "COM_1");
    EXPECT_EQ(m.Lingue[1].Pagine[2].Pulsanti[5].ParametriR[3], "COM_0");
    EXPECT_EQ(m.Lingue[2].VarStringhe[1].Stringhe[2], "Run");
    EXPECT_EQ(m.Lingue[1].VarBitStringhe[1].Vero[1], "Acceso");
    EXPECT_EQ(m.Lingue[2].VarBitStringhe[1].Falso[1], "Off");
    EXPECT_EQ(m.Lingue[1].AllarmiTesto[2].NomeVar, "Temperatura");
    EXPECT_EQ(m.Lingue[1].AllarmiTesto[1].Stringhe[3], " ");
    EXPECT_EQ((std::vector<int16_t>{1, 4, 16, 1, 1, 1, 1, 2}), m.Plc.Filtri);
    EXPECT_EQ(m.Plc.TabellaDebug.NumeroLinee, 13);
    EXPECT_EQ(m.Plc.TabellaDebug.Linee[12].Operando, "M.12");
    ASSERT_EQ(m.Plc.TabellaSimboli.size(), 3u);
    EXPECT_EQ(m.Plc.TabellaSimboli[0].Commento, "pulsante di avvio");
    EXPECT_EQ(m.Dati.PLC_Dir, "C:\\Plc\\impianto.plc");
    EXPECT_EQ(m.Dati.LedAlarm, 1);
}

// An input the file has no filter line for takes a new project's filter, never 0 (no filtering on
// the terminal); the file saved again carries every line.
TEST(ProjectFile, FilterLinesMissingFromTheFileTakeTheNewProjectsFilter) {
    std::string file = Fixture("txt_plc_il_2lang.vrl");
    const size_t da = file.find("INP_05=1\r\n");
    ASSERT_NE(da, std::string::npos);
    file.erase(da, std::string("INP_05=1\r\nINP_06=1\r\nINP_07=2\r\n").size());
    EsitoLettura r = LeggiProgetto(file, ProfiloFixture);
    ASSERT_TRUE(r.ok) << r.dettaglio;
    EXPECT_EQ((std::vector<int16_t>{1, 4, 16, 1, 1, 1, 1, 1}), r.modello.Plc.Filtri);
    const std::string salvato = ScriviProgetto(r.modello, r.profilo);
    EXPECT_NE(salvato.find("INP_04=1\r\nINP_05=1\r\nINP_06=1\r\nINP_07=1\r\n"), std::string::npos);
}

// Values the file cannot take as written refuse the whole file.
// Lines before the first header belong to no section: the marker test looks at the first line
// whole, so a first line that only begins with a marker is such a line too.
TEST(ProjectFile, LinesBeforeTheFirstHeaderArePassedOver) {
    const std::string good = Fixture("txt_min.vrl");
    EsitoLettura atteso = LeggiProgetto(good, ProfiloFixture);
    ASSERT_TRUE(atteso.ok) << atteso.dettaglio;
    for (const std::string& testa : {std::string("TRV_SUITE 2\r\n"), std::string("\r\nnote=x\r\nscorvane!\r\n")}) {
        SCOPED_TRACE(testa);
        EsitoLettura r = LeggiProgetto(testa + good, ProfiloFixture);
        ASSERT_TRUE(r.ok) << r.dettaglio;
        EXPECT_EQ(ScriviProgetto(r.modello, r.profilo), ScriviProgetto(atteso.modello, atteso.profilo));
    }
    // A file whose first section is another one is still no project file.
    const EsitoLettura altro = LeggiProgetto("note\r\n[Pagina1]\r\n" + good, ProfiloFixture);
    EXPECT_FALSE(altro.ok);
    EXPECT_EQ(altro.messaggio, 512);
}

TEST(ProjectFile, DamagedOrForeignFilesAreRefused) {
    const std::string good = Fixture("txt_min.vrl");
    const std::string plc = Fixture("gfx_colour_3lang.vrl");
    const std::string il = Fixture("txt_plc_il_2lang.vrl");
    auto replace = [&](const std::string& from, const std::string& to, const std::string& base = {}) {
        std::string s = base.empty() ? good : base;
        const size_t at = s.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return s.replace(at, from.size(), to);
    };
    struct Caso {
        const char* nome;
        std::string bytes;
        int messaggio;
    } casi[] = {
        {"empty", "", 512},
        {"other program", "\r\n\r\ntrv_suite\r\n[Generale]\r\n", 892},
        {"other marker", "SCORVANE\r\n", 892},
        {"plain text", "hello world\r\nthis is not a project\r\n", 512},
        {"no model", replace("Modello=Model=WYL_41S\r\n", ""), 512},
        {"unknown model", replace("Model=WYL_41S", "Model=NOPE"), 512},
        {"non-numeric count", replace("NPagine=1", "NPagine=uno"), 512},
        {"huge count", replace("NCelle=40", "NCelle=99999999"), 512},
        {"no language", replace("NLingue=1", "NLingue=0"), 512},
        {"language beyond", replace("00010001=A", "00050001=A"), 512},
        {"page beyond", replace("[Pagina1]", "[Pagina7]"), 512},
        {"page without number", replace("[Pagina1]", "[PaginaX]"), 512},
        {"alarm cell beyond", replace("00010001=X", "00010041=X"), 512},
        {"parameter slot", replace("ParametriP1E=1", "ParametriP9E=1"), 512},
        {"integer field", replace("Beeper=1", "Beeper=70000"), 512},
        {"general twice", good + "[Generale]\r\n", 512},
        // A zero byte would end a text early where it is shown, compiled or assembled.
        {"zero byte in a name", replace("NomeProgetto=Prova", std::string("NomeProgetto=Pro") + '\0' + "va"), 512},
        {"zero byte in a key", replace("InfoNote=", std::string("Info") + '\0' + "Note="), 512},
        {"zero byte in a header", replace("[allarmeStringa1]", std::string("[allarme") + '\0' + "Stringa1]"), 512},
        {"zero byte in a cell's key", replace("00010001=A", std::string("0001") + '\0' + "0001=A"), 512},
        {"zero byte in a path", replace("PLC_Dir=C:\\Plc\\impianto.plc", std::string("PLC_Dir=C:\\Plc\\x") + '\0' + "y.plc", il), 512},
        // A list's entries are told apart by their last lines alone: one lost would merge two entries.
        {"external variable without its last line", replace("EXT_V_001_POS=70000\r\n", "", plc), 512},
        {"more external variables announced", replace("NUM_EXTERNAL_VAR=1", "NUM_EXTERNAL_VAR=2", plc), 512},
        {"more CAN variables announced", replace("NUM_CAN_CFG_VAR=1", "NUM_CAN_CFG_VAR=2", plc), 512},
        {"node without its last line", replace("NODE_001_AddrPDO4=DATA.503\r\n", "", plc), 512},
        {"more inputs announced", replace("NUM_DOMO_INPUTS=2", "NUM_DOMO_INPUTS=3", plc), 512},
        {"more value tables announced", replace("Num_Tabelle=2", "Num_Tabelle=3", plc), 512},
        // A page variable is stored at its last line: a section ending before it would drop it.
        {"page variable without its last line", replace("0002PWD=1\r\n", "", il), 512},
        // Lines that name no touch key, face or menu item of the section would land on a slot the
        // save never writes.
        {"touch key 0", replace("MacroR0001=MAC_NULL", "MacroR0000=MAC_NULL", plc), 512},
        {"touch key without a number", replace("Tipo0001=1", "TipoX001=1", plc), 512},
        {"face text 0", replace("Testo000200010001=", "Testo000200010000=1,1,8,8,D11,DRAW,x,0,0,0\r\nTesto000200010001=", plc), 512},
        {"menu item beyond its count", replace("0001NumItem=2", "0001NumItem=1", plc), 512},
        // A count larger than what follows would add blank objects or menu items the file never held.
        {"more objects announced", replace("funzioni=11", "funzioni=12", plc), 512},
        {"more alarm objects announced", replace("alrGraph=2", "alrGraph=3", plc), 512},
        {"more menu items announced", replace("0001NumItem=2", "0001NumItem=3", plc), 512},
        // A string list is saved with every text of its count: one missing would come back empty.
        {"string text of one language lost", replace("00020003=\r\n", "", il), 512},
        {"string text named twice in place of another", replace("00010003=\r\n", "00010002=Marcia\r\n", il), 512},
        {"more string object entries announced", replace("Stringhe=2\r\n0001=", "Stringhe=3\r\n0001=", plc), 512},
        // Every touch key is saved with its Tipo line: a key none names would come back blank.
        {"more touch keys announced", replace("TPulsa=2", "TPulsa=3", plc), 512},
        {"more touch keys announced without a touch screen", replace("TPulsa=1", "TPulsa=2", Fixture("gfx_mono_2lang.vrl")), 512},
        {"touch key without its Tipo line", replace("Tipo0002=0\r\n", "", plc), 512},
        // A section met twice would merge two copies of one page, field by field.
        {"objects of a page twice", replace("[funzPagina2]", "[funzPagina1]\r\nfunzioni=0\r\n\r\n[funzPagina2]", plc), 512},
        {"page twice", replace("[Pagina3]", "[Pagina2]\r\n0001Nome=Doppia\r\n\r\n[Pagina3]", il), 512},
        // So would a PLC section: its second count cuts the list of the first, its values hide the first's.
        {"input filters twice", replace("[Timers]", "[Filtri]\r\nINP.00=5\r\n\r\n[Timers]", il), 512},
        {"timers twice", replace("[Counters]", "[Timers]\r\nTIMER.00=1\r\n\r\n[Counters]", il), 512},
        {"debug lines twice", replace("[Debug]", "[Debug]\r\nSpeed=10\r\n\r\n[Debug]", il), 512},
        {"external variables twice", replace("[CanCfgVars]", "[VarExternal]\r\nNUM_EXTERNAL_VAR=0\r\n\r\n[CanCfgVars]", plc), 512},
        {"nodes twice", replace("[DomoInputs]", "[Nodes]\r\nNUM_NODES=0\r\n\r\n[DomoInputs]", plc), 512},
        {"expansion inputs twice", replace("[Filtri]", "[DomoInputs]\r\nDomoDisplay=False\r\n\r\n[Filtri]", plc), 512},
        {"ladder program twice", replace("[Tabelle_MOVT]", "[Ladder_Project]\r\nRung=3\r\n\r\n[Tabelle_MOVT]", plc), 512},
        {"value tables twice", replace("[Debug]", "[Tabelle_MOVT]\r\nNum_Tabelle=0\r\n\r\n[Debug]", plc), 512},
    };
    // The zero byte's refusal names its line.
    EXPECT_EQ(LeggiProgetto(replace("NomeProgetto=Prova", std::string("NomeProgetto=Pro") + '\0' + "va"), ProfiloFixture).riga, 2);
    for (const Caso& c : casi) {
        EsitoLettura r = LeggiProgetto(c.bytes, ProfiloFixture);
        EXPECT_FALSE(r.ok) << c.nome;
        EXPECT_EQ(r.messaggio, c.messaggio) << c.nome;
        EXPECT_FALSE(r.dettaglio.empty()) << c.nome;
    }
}

// A project saved again as two-byte Unicode text without its mark is refused with that reason, in
// either byte order, where the first header would otherwise look like another section's.
TEST(ProjectFile, TwoByteTextIsNamedAsSuch) {
    const std::string file = Fixture("txt_min.vrl");
    for (const bool primoBasso : {true, false}) {
        std::string doppio;
        for (char c : file) doppio += primoBasso ? std::string{c, '\0'} : std::string{'\0', c};
        EsitoLettura r = LeggiProgetto(doppio, ProfiloFixture);
        EXPECT_FALSE(r.ok) << primoBasso;
        EXPECT_EQ(r.messaggio, 512);
        EXPECT_NE(r.dettaglio.find("UTF-16"), std::string::npos) << r.dettaglio;
        EXPECT_EQ(r.riga, 1) << primoBasso;
    }
}

// A refusal of the file as a whole is worded for the box in the interface language, and in English
// for the log.
TEST(ProjectFile, WholeFileRefusalsAreWordedInTheInterfaceLanguage) {
    const parvela::test::AllaFine italiano([] { parvela::comune::ImpostaOffsetLingua(0); });
    parvela::comune::ImpostaOffsetLingua(20000);
    const std::string good = Fixture("txt_min.vrl");
    const struct {
        const char* nome;
        std::string bytes;
        int ragione;
        const char* sezione;  // what the text names in place of %1
    } casi[] = {
        {"plain text", "hello\r\n", 9743, ""},
        {"another section first", "note\r\n[Pagina1]\r\n", 9742, ""},
        {"byte-order mark", "\xEF\xBB\xBF" + good, 9740, ""},
        {"no line end at the end", good.substr(0, good.find_last_not_of("\r\n") + 1), 9747, ""},
        {"the general section alone", good.substr(0, good.find("[Seriale0]")), 9751, "Seriale0"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        const EsitoLettura r = LeggiProgetto(c.bytes, ProfiloFixture);
        ASSERT_FALSE(r.ok);
        EXPECT_EQ(r.messaggio, 512);
        const auto testo = [&c](int offset) {
            return parvela::comune::SostituisciTutti(std::string(parvela::comune::TestoLinguaDi(offset, c.ragione)), "%1", c.sezione);
        };
        EXPECT_EQ(r.motivo, testo(20000));
        EXPECT_EQ(r.dettaglio, testo(10000));
        EXPECT_NE(r.motivo, r.dettaglio);
        EXPECT_EQ(r.motivo.find("%1"), std::string::npos);
    }
}

// A value a key cannot hold is told in the interface language, the key named as the file writes it;
// the English stays for the log.
TEST(ProjectFile, ValueRefusalsAreWordedInTheInterfaceLanguage) {
    const parvela::test::AllaFine italiano([] { parvela::comune::ImpostaOffsetLingua(0); });
    parvela::comune::ImpostaOffsetLingua(20000);
    const std::string good = Fixture("txt_min.vrl");
    const struct {
        const char* valore;
        std::string motivo, dettaglio;
    } casi[] = {
        {"1x", "Beeper nie jest liczbą całkowitą", "Beeper is not a whole number"},
        {"99999", "Beeper jest poza zakresem", "Beeper is out of range"},
    };
    for (const auto& c : casi) {
        std::string s = good;
        s.replace(s.find("Beeper=1"), 8, std::string("Beeper=") + c.valore);
        const EsitoLettura r = LeggiProgetto(s, ProfiloFixture);
        ASSERT_FALSE(r.ok) << c.valore;
        EXPECT_EQ(r.motivo, c.motivo);
        EXPECT_EQ(r.dettaglio, c.dettaglio);
    }
}

// A line the reader refuses is told in the interface language, one text for each way a line can be
// wrong: the thing it names by its section, the file's own text read one byte a character and never
// for marks. An English interface shows the log's English as it stands.
TEST(ProjectFile, LineRefusalsAreWordedInTheInterfaceLanguage) {
    const parvela::test::AllaFine italiano([] { parvela::comune::ImpostaOffsetLingua(0); });
    const struct {
        const char* fixture;
        std::string da, a;
        std::string motivo;
        std::string dettaglio = {};  // the log's English, where the line names it by a noun of its own
    } casi[] = {
        {"txt_min.vrl", "[varPagina1]", "[Pagina1]\r\n\r\n[varPagina1]", "sekcja [Pagina1] występuje dwa razy"},
        {"txt_min.vrl", "00010001=A", "00010000=A", "numer 0 w [Pagina1] jest nieprawidłowy"},
        {"txt_min.vrl", "Stringhe=40\r\n00010001=X", "Stringhe=40\r\n00010000=X", "numer 0 w [allarmeStringa1] jest nieprawidłowy"},
        {"txt_min.vrl", "[varPagina1]", "[varPaginaX]", "sekcja [varPaginaX] nie ma prawidłowego numeru"},
        {"txt_min.vrl", "[varPagina1]", "[varPagina2]", "sekcja [varPagina2] wskazuje numer 2, ponad maksimum projektu (1)"},
        {"txt_min.vrl", "Model=WYL_41S", "Model=NOPE", "modelu terminala \"Model=NOPE\" nie ma w katalogu"},
        {"txt_min.vrl", "NomeProgetto=Prova", "NomeProgetto=Prova\r\nModello=Model=WYL_41S", "drugi wiersz Modello"},
        {"txt_min.vrl", "Lingua1=", "Lingua2=", "język 2 wykracza poza NLingue"},
        {"gfx_mono_2lang.vrl", "funzioni=4", "funzioni=5", "plik jest obcięty: [funzPagina1] zapowiada 5, a zawiera 4"},
        {"gfx_mono_2lang.vrl", "funzioni=4", "funzioni=4\r\n%1\xE8=1", "klucz obiektu \"%1è\" jest za krótki"},
        {"gfx_mono_2lang.vrl", "0002X=1", "0001X=1", "wiersz obiektu \"0001X\" jest nie na miejscu: oczekiwano obiektu 3"},
        {"gfx_mono_2lang.vrl", "0003Map=0000800002AA55", "0003Map=0000800002AA5",
         "\"0003Map\" w [funzPagina1] zawiera obraz o długości 13 znaków, niezgodnej z podanym rozmiarem"},
        {"gfx_mono_2lang.vrl", "0003Map=0000800002AA55", "0003Map=9", "numer 9 w [funzPagina1] wykracza poza swoją listę"},
        {"gfx_mono_2lang.vrl", "0001Car=0002", "0001Car=0003", "języka numer 3 nie ma w projekcie"},
        {"gfx_mono_2lang.vrl", "0001PWD=0\r\n", "",
         "plik jest obcięty: zmienna zaczynająca się od tego wiersza nie ma wiersza PWD w [varPagina1]"},
        {"gfx_mono_2lang.vrl", "TPulsa=1", "TPulsa=2", "plik jest obcięty: [TPulsantiPagina1] zapowiada 2, a zawiera 1"},
        {"gfx_mono_2lang.vrl", "MacroP0001=", "MacroP0000=", "\"MacroP0000\" nie wskazuje prawidłowego numeru"},
        // Counted in both languages together.
        {"txt_plc_il_2lang.vrl", "Stringhe=3", "Stringhe=4", "plik jest obcięty: [varStringa1] zapowiada 8, a zawiera 6"},
        {"txt_plc_il_2lang.vrl", "00010001 Falso", "00010017 Falso", "numer 17 w [varBitStringa1] jest nieprawidłowy"},
        // A value the reader names by a noun of its own: the interface names the key and its section.
        {"gfx_mono_2lang.vrl", "0001Attr3=D11", "0001Attr3=D11\r\n0001Font=x",
         "0001Font w [funzPagina1] nie jest liczbą całkowitą", "font is not a whole number"},
        {"gfx_mono_2lang.vrl", "0001Attr3=D11", "0001Attr3=D11\r\n0001ForeColor=0002;1x",
         "0001ForeColor w [funzPagina1] nie jest liczbą całkowitą", "colour is not a whole number"},
        {"gfx_colour_3lang.vrl", "0001ColoreSfondo=0", "0001ColoreSfondo=1.5",
         "0001ColoreSfondo w [Pagina1] nie jest liczbą całkowitą", "colour is not a whole number"},
        {"gfx_colour_3lang.vrl", "ForeColorSelected=16777215", "ForeColorSelected=99999999999",
         "ForeColorSelected w [Generale] jest poza zakresem", "colour is out of range"},
        {"gfx_mono_2lang.vrl", "funzioni=4", "funzioni=10000", "funzioni w [funzPagina1] jest poza zakresem",
         "object count is out of range"},
        {"gfx_mono_2lang.vrl", "0004Map=1", "0004Map=1x", "0004Map w [funzPagina1] nie jest liczbą całkowitą",
         "variable number is not a whole number"},
        {"gfx_mono_2lang.vrl", "0003Map=0000800002AA55", "0003Map=-1", "0003Map w [funzPagina1] jest poza zakresem",
         "picture number is out of range"},
        {"gfx_colour_3lang.vrl", "Stringhe=2\r\n0001=", "Stringhe=2\r\n0001x=",
         "0001x w [objSt1] nie jest liczbą całkowitą", "entry number is not a whole number"},
        {"gfx_colour_3lang.vrl", "NUM_EXTERNAL_VAR=1", "NUM_EXTERNAL_VAR=256",
         "NUM_EXTERNAL_VAR w [VarExternal] jest poza zakresem", "variable count is out of range"},
        {"txt_plc_il_2lang.vrl", "INP_00=1", "INP_00=x", "INP_00 w [Filtri] nie jest liczbą całkowitą",
         "filter is not a whole number"},
        {"txt_plc_il_2lang.vrl", "TIMER_00=1", "TIMER_00=99999", "TIMER_00 w [Timers] jest poza zakresem",
         "timer is out of range"},
        {"txt_plc_il_2lang.vrl", "CNT_00=0", "CNT_00=0,5", "CNT_00 w [Counters] nie jest liczbą całkowitą",
         "counter is not a whole number"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.motivo);
        std::string s = Fixture(c.fixture);
        const size_t dove = s.find(c.da);
        ASSERT_NE(dove, std::string::npos);
        s.replace(dove, c.da.size(), c.a);
        parvela::comune::ImpostaOffsetLingua(20000);
        const EsitoLettura r = LeggiProgetto(s, ProfiloFixture);
        ASSERT_FALSE(r.ok);
        EXPECT_EQ(r.messaggio, 512);
        EXPECT_EQ(r.motivo, c.motivo) << r.dettaglio;
        if (!c.dettaglio.empty()) {
            EXPECT_EQ(r.dettaglio, c.dettaglio);
        }
        parvela::comune::ImpostaOffsetLingua(10000);
        const EsitoLettura e = LeggiProgetto(s, ProfiloFixture);
        EXPECT_EQ(e.dettaglio, r.dettaglio);
        EXPECT_EQ(e.motivo.empty() ? parvela::comune::DaSingoloByte(e.dettaglio) : e.motivo,
                  parvela::comune::DaSingoloByte(r.dettaglio));
    }
}

TEST(ProjectFile, LegacyFormsAreRead) {
    std::string s = Fixture("txt_min.vrl");
    auto sub = [&](const std::string& from, const std::string& to) { s.replace(s.find(from), from.size(), to); };
    sub("Dac_GSM=0", "Dac=1");
    sub("ComDelay=0", "ComDelay=   ");
    sub("NPagine=1", "NPagine=0");
    // LF-only line ends are accepted too.
    std::string lf;
    for (char c : s)
        if (c != '\r') lf += c;
    EsitoLettura r = LeggiProgetto(lf, ProfiloFixture);
    ASSERT_TRUE(r.ok) << r.dettaglio;
    EXPECT_EQ(r.modello.Dati.Dac_GSM, 1);
    EXPECT_EQ(r.modello.Dati.ComDelay, "0");
    EXPECT_EQ(Ub(r.modello.Lingue[1].Pagine), 1);
}

// A graphic project has the alarm pages its file counts, none too (one read back from a terminal that
// held none): it saves the bytes it opened. A file that gives no count has one, as a text project
// counting none has its blank one, which it never writes.
TEST(ProjectFile, AlarmPagesAreAsManyAsTheFileCounts) {
    const std::string mono = Fixture("gfx_mono_2lang.vrl");
    const size_t da = mono.find("[gAllarme1]"), fine = mono.find("\r\n\r\n", mono.find("[alrmGraphPagina1]")) + 4;
    std::string senza = mono.substr(0, da) + mono.substr(fine);
    senza.replace(senza.find("NAllarmiGraph=1"), 15, "NAllarmiGraph=0");
    std::string senzaConteggio = mono;
    senzaConteggio.erase(senzaConteggio.find("NAllarmiGraph=1\r\n"), 17);
    std::string vuoto = mono;
    vuoto.replace(vuoto.find("NAllarmiGraph=1"), 15, "NAllarmiGraph=");
    std::string testo = Fixture("txt_min.vrl");
    testo.replace(testo.find("NAllarmiGraph=1"), 15, "NAllarmiGraph=0");
    struct Caso {
        const char* nome;
        const std::string& file;
        int pagine;
        std::string salvato;  // empty: the file itself
    } casi[] = {
        {"graphic, none counted", senza, 0, ""},
        {"graphic, no count line", senzaConteggio, 1, mono},
        {"graphic, a blank count", vuoto, 1, mono},
        {"text, none counted", testo, 1, Fixture("txt_min.vrl")},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        EsitoLettura r = LeggiProgetto(c.file, ProfiloFixture);
        ASSERT_TRUE(r.ok) << "line " << r.riga << ": " << r.dettaglio;
        for (int l = 1; l <= Ub(r.modello.Lingue); ++l) EXPECT_EQ(Ub(r.modello.Lingue[size_t(l)].PagineAllarmi), c.pagine);
        EXPECT_EQ(ScriviProgetto(r.modello, r.profilo), c.salvato.empty() ? c.file : c.salvato);
    }
    // A section of an alarm page the file does not count names a page the project lacks.
    std::string oltre = mono;
    oltre.replace(oltre.find("NAllarmiGraph=1"), 15, "NAllarmiGraph=0");
    EsitoLettura r = LeggiProgetto(oltre, ProfiloFixture);
    EXPECT_FALSE(r.ok);
    const auto prima = oltre.begin() + static_cast<std::ptrdiff_t>(oltre.find("[gAllarme1]"));
    EXPECT_EQ(r.riga, 1 + std::count(oltre.begin(), prima, '\n')) << r.dettaglio;
}

// The blanks that end a text the terminal draws (a text object's, a menu item's, a monochrome touch
// key's face text) are drawn over what stood there: they survive a save and an open, which saves the
// bytes it opened. Other values are read without them, as before.
TEST(ProjectFile, TextsTheTerminalDrawsKeepTheirEndingBlanks) {
    struct Caso {
        const char* fixture;
        const char* riga;  // a line of the fixture, given ending blanks
        std::function<std::string(const ModelloProgetto&)> testo;
        const char* atteso;
    } casi[] = {
        {"gfx_mono_2lang.vrl", "0001Car=0002Hello, world",
         [](const ModelloProgetto& m) { return m.Lingue[2].Pagine[1].FunzioniGrafiche[1].Car; }, "Hello, world  "},
        {"gfx_colour_3lang.vrl", "0001Car=0001Temperatura",
         [](const ModelloProgetto& m) { return m.Lingue[1].Pagine[1].FunzioniGrafiche[1].Car; }, "Temperatura  "},
        {"gfx_colour_3lang.vrl", "0001Item0002Text02=Stop, now",
         [](const ModelloProgetto& m) { return m.Lingue[2].Pagine[1].MenuGrafici[1].Voci[2].Text; }, "Stop, now  "},
        {"gfx_mono_2lang.vrl", "Testo000100020001=05,03,040,016,D11,DRAW,Start, now",
         [](const ModelloProgetto& m) { return m.Lingue[2].Pagine[1].PulsantiGrafici[1].Testi[1].Testo; }, "Start, now  "},
        {"gfx_mono_2lang.vrl", "InfoAzienda=", [](const ModelloProgetto& m) { return m.Dati.InfoAzienda; }, ""},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.riga);
        std::string file = Fixture(c.fixture);
        const size_t at = file.find(std::string(c.riga) + "\r\n");
        ASSERT_NE(at, std::string::npos);
        file.insert(at + std::strlen(c.riga), "  ");
        EsitoLettura r = LeggiProgetto(file, ProfiloFixture);
        ASSERT_TRUE(r.ok) << "line " << r.riga << ": " << r.dettaglio;
        EXPECT_EQ(c.testo(r.modello), c.atteso);
        const std::string salvato = ScriviProgetto(r.modello, r.profilo);
        if (*c.atteso) { EXPECT_EQ(salvato, file); }
        EsitoLettura r2 = LeggiProgetto(salvato, ProfiloFixture);
        ASSERT_TRUE(r2.ok) << r2.dettaglio;
        EXPECT_EQ(ScriviProgetto(r2.modello, r2.profilo), salvato);
    }
}

// Texts a user may type, in every language of every kind of project: bytes above 127 (each code page's
// letters), the file's own marks ('=', a leading '[', quotes, commas), long texts. Saved, opened and
// saved again they give the same bytes, and each text comes back as it was.
TEST(ProjectFile, TypedTextsOfEveryKindSurviveASaveAndAnOpen) {
    const std::vector<std::string> testi = {"\xC0\xE8\xF6\xFF\x80\xA4", "a=b=c", "[Pagina1]", "\"q\", 'r';", std::string(255, 'W'),
                                            "\xC4\xE4\xCF\xEF\xD1\xF1"};
    // A text of the model, read (and written, given a value) wherever and however it is kept.
    using Campo = std::function<std::string(ModelloProgetto&, const std::string*)>;
    auto campo = [](auto dove) -> Campo {
        return [dove](ModelloProgetto& m, const std::string* valore) {
            auto& c = dove(m);
            if (valore) c = *valore;
            return std::string(std::string_view(c));
        };
    };
    for (const char* nome : kGolden) {
        SCOPED_TRACE(nome);
        EsitoLettura r0 = LeggiProgetto(Fixture(nome), ProfiloFixture);
        ASSERT_TRUE(r0.ok) << r0.dettaglio;
        const ModelloProgetto& p = r0.modello;
        std::vector<Campo> campi = {campo([](ModelloProgetto& m) -> auto& { return m.Dati.InfoNote; }),
                                    campo([](ModelloProgetto& m) -> auto& { return m.Dati.NomeProgetto; })};
        for (size_t l = 1; l < p.Lingue.size(); ++l) {
            campi.push_back(campo([l](ModelloProgetto& m) -> auto& { return m.Lingue[l].Nome; }));
            for (size_t v = 1; v < p.Lingue[l].VarStringhe.size(); ++v)
                for (size_t t = 1; t < p.Lingue[l].VarStringhe[v].Stringhe.size(); ++t)
                    campi.push_back(campo([l, v, t](ModelloProgetto& m) -> auto& { return m.Lingue[l].VarStringhe[v].Stringhe[t]; }));
            if (p.Lingue[l].Pagine.size() < 2 || r0.profilo.SenzaDisplay()) continue;
            const Pagina& pagina = p.Lingue[l].Pagine[1];
            if (l == 1) campi.push_back(campo([](ModelloProgetto& m) -> auto& { return m.Lingue[1].Pagine[1].Nome; }));
            for (size_t o = 1; o < pagina.FunzioniGrafiche.size(); ++o)
                if (p.Lingue[1].Pagine[1].FunzioniGrafiche[o].Tipo == "TEXT")
                    campi.push_back(campo([l, o](ModelloProgetto& m) -> auto& { return m.Lingue[l].Pagine[1].FunzioniGrafiche[o].Car; }));
            for (size_t c = 1; c < pagina.MenuGrafici.size(); ++c)
                for (size_t v = 1; v < pagina.MenuGrafici[c].Voci.size() && v <= size_t(p.Lingue[1].Pagine[1].MenuGrafici[c].NumItem); ++v)
                    campi.push_back(campo([l, c, v](ModelloProgetto& m) -> auto& { return m.Lingue[l].Pagine[1].MenuGrafici[c].Voci[v].Text; }));
        }
        ModelloProgetto m = p;
        for (size_t k = 0; k < campi.size(); ++k) campi[k](m, &testi[k % testi.size()]);
        const std::string salvato = ScriviProgetto(m, r0.profilo);
        EsitoLettura r = LeggiProgetto(salvato, ProfiloFixture);
        ASSERT_TRUE(r.ok) << "line " << r.riga << ": " << r.dettaglio;
        EXPECT_EQ(ScriviProgetto(r.modello, r.profilo), salvato);
        for (size_t k = 0; k < campi.size(); ++k) EXPECT_EQ(campi[k](r.modello, nullptr), testi[k % testi.size()]) << "text " << k;
    }
}

// The general section's keys may come in any order: an information text written before the company
// line, or the alarm LED's line before the model's, keeps its value, and the file is saved in the
// usual order.
TEST(ProjectFile, GeneralKeysOutOfOrderKeepTheirValues) {
    std::string file = Fixture("txt_plc_il_2lang.vrl");
    file.replace(file.find("LedAlarm=1"), 10, "LedAlarm=0");
    std::string s = file;
    const std::string azienda = "InfoAzienda=Officina\r\n", linea = "InfoStabilimento=Linea 2\r\n",
                      versione = "InfoVersione=1.3\r\n", led = "LedAlarm=0\r\n";
    for (const std::string* r : {&linea, &versione, &led}) s.erase(s.find(*r), r->size());
    s.insert(s.find(azienda), versione + linea);
    s.insert(s.find("Modello="), led);
    EsitoLettura r = LeggiProgetto(s, ProfiloFixture);
    ASSERT_TRUE(r.ok) << r.dettaglio;
    EXPECT_EQ(r.modello.Dati.InfoAzienda, "Officina");
    EXPECT_EQ(r.modello.Dati.InfoStabilimento, "Linea 2");
    EXPECT_EQ(r.modello.Dati.InfoVersione, "1.3");
    EXPECT_EQ(r.modello.Dati.LedAlarm, 0);
    EXPECT_EQ(ScriviProgetto(r.modello, r.profilo), file);
}

// A page's colour lines written before its name line keep their colours: the name line gives the
// defaults only to the colours its section has not given.
TEST(ProjectFile, PageColoursBeforeTheNameKeepTheirValues) {
    std::string file = Fixture("gfx_colour_3lang.vrl");
    const std::string pagina2 = "[Pagina2]\r\n";
    const size_t inizio = file.find(pagina2);
    ASSERT_NE(inizio, std::string::npos);
    for (const char* l : {"0001", "0002", "0003"}) {
        const std::string da = std::string(l) + "ColoreSfondo=0\r\n";
        file.replace(file.find(da, inizio), da.size(), std::string(l) + "ColoreSfondo=255\r\n");
    }
    const std::string nome = "0003Nome=Sinottico\r\n0003Attributi=2\r\n";
    const std::string colori = "0003ColoreSfondo=255\r\n0003ForeScritta=16777215\r\n";
    std::string s = file;
    s.replace(s.find(nome + colori, inizio), nome.size() + colori.size(), colori + nome);
    EsitoLettura r = LeggiProgetto(s, ProfiloFixture);
    ASSERT_TRUE(r.ok) << r.dettaglio;
    EXPECT_EQ(r.modello.Lingue[1].Pagine[2].ColoreSfondo, "255");
    EXPECT_EQ(ScriviProgetto(r.modello, r.profilo), file);
}

// A bit-string record without a name still serves the variable at address 0, so its texts are saved
// with it; a record holding nothing stays its header alone.
TEST(ProjectFile, UnnamedBitStringsAreSavedAsRead) {
    const std::string file = Fixture("txt_plc_il_2lang.vrl");
    auto sub = [](std::string s, const std::string& from, const std::string& to) { return s.replace(s.find(from), from.size(), to); };
    const std::string senzaNome = sub(file, "NomeVar=M100\r\n", "NomeVar=\r\n");
    const std::string vuota = sub(sub(file, "NBitStringa=1", "NBitStringa=2"), "[varStringa1]", "[varBitStringa2]\r\n[varStringa1]");
    for (const std::string* s : {&senzaNome, &vuota}) {
        EsitoLettura r = LeggiProgetto(*s, ProfiloFixture);
        ASSERT_TRUE(r.ok) << r.dettaglio;
        EXPECT_EQ(ScriviProgetto(r.modello, r.profilo), *s);
    }
    EsitoLettura r = LeggiProgetto(senzaNome, ProfiloFixture);
    EXPECT_EQ(r.modello.Lingue[2].VarBitStringhe[1].Vero[1], "On");
}

// Variables lying over each other on a text page (a file that holds them so): one inside another,
// whose outer one is cut in two runs, and one covering the first cells of another. Each is saved once,
// in the order that opens to the same cells, and the next save writes the same bytes.
TEST(ProjectFile, OverlappingTextVariablesSurviveSaveAndReopen) {
    struct Posto {
        int da, cifre;
        const char* id;
    };
    const struct {
        Posto primo, secondo;
        const char* ordine;  // the ids in the order the section holds them
    } casi[] = {{{1, 8, "10"}, {3, 2, "20"}, "10 20"}, {{5, 8, "10"}, {3, 4, "20"}, "10 20"}, {{3, 4, "20"}, {5, 8, "10"}, "20 10"}};
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.ordine);
        EsitoLettura r = LeggiProgetto(Fixture("txt_min.vrl"), ProfiloFixture);
        ASSERT_TRUE(r.ok) << r.dettaglio;
        auto& celle = r.modello.Lingue[1].Pagine[1].Celle;
        for (const Posto& x : {caso.primo, caso.secondo}) {
            Variabile v;
            v.tipoVar = "WORD", v.idVariabile = x.id, v.cifreVar = int16_t(x.cifre), v.inizioVariabile = int16_t(x.da);
            v.varDim = "NORM", v.indVarInt = "DATA", v.bitIndex = "0";
            for (int c = x.da; c < x.da + x.cifre; ++c) celle[size_t(c)].Var = v;
        }
        const std::string salvato = ScriviProgetto(r.modello, r.profilo);
        std::string ordine;
        for (size_t at = 0; (at = salvato.find("idVariabile=", at)) != std::string::npos; at += 12)
            ordine += (ordine.empty() ? "" : " ") + salvato.substr(at + 12, 2);
        EXPECT_EQ(ordine, caso.ordine);
        EsitoLettura r2 = LeggiProgetto(salvato, ProfiloFixture);
        ASSERT_TRUE(r2.ok) << r2.dettaglio;
        EXPECT_TRUE(r2.modello.Lingue[1].Pagine[1].Celle == celle);
        EXPECT_EQ(ScriviProgetto(r2.modello, r2.profilo), salvato);
    }
}

// A variable of a type without bit positions has no bit index, as the variable editor leaves it; the
// reader takes none for bit 0, so the file says 0 and its reopening saves the same bytes.
TEST(ProjectFile, AnEmptyBitIndexIsSavedAsTheBitItReadsAs) {
    EsitoLettura r = LeggiProgetto(Fixture("txt_min.vrl"), ProfiloFixture);
    ASSERT_TRUE(r.ok) << r.dettaglio;
    Variabile v;
    v.tipoVar = "WORD", v.idVariabile = "10", v.cifreVar = 2, v.inizioVariabile = 1;
    v.varDim = "NORM", v.indVarInt = "DATA";
    auto& celle = r.modello.Lingue[1].Pagine[1].Celle;
    for (int c = 1; c <= 2; ++c) celle[size_t(c)].Var = v;
    const std::string salvato = ScriviProgetto(r.modello, r.profilo);
    EXPECT_NE(salvato.find("\r\n0001bitIndex=0\r\n"), std::string::npos);
    EsitoLettura r2 = LeggiProgetto(salvato, ProfiloFixture);
    ASSERT_TRUE(r2.ok) << r2.dettaglio;
    EXPECT_EQ(r2.modello.Lingue[1].Pagine[1].Celle[1].Var->bitIndex, "0");
    EXPECT_EQ(ScriviProgetto(r2.modello, r2.profilo), salvato);
}

class NumeriDelProgetto : public parvela::test::SottoLocale {};

using ProjectNumbers = NumeriDelProgetto;

TEST_P(ProjectNumbers, DoNotDependOnTheLocale) {
    EXPECT_EQ(TestoReale(0.5), "0.5");
    EXPECT_EQ(TestoReale(-10.25), "-10.25");
    EXPECT_EQ(TestoReale(1e-5), "1E-05");
    EXPECT_EQ(TestoReale(1e15), "1E+15");
    EXPECT_EQ(TestoReale(0.1 + 0.2), "0.3");
    EXPECT_EQ(TestoReale(-0.0), "0");
    const std::pair<const char*, std::optional<double>> casi[] = {
        {"1,5", 1.5}, {"1.5", 1.5}, {"+2.5", 2.5}, {"-.5", -0.5}, {"3.", 3.0}, {"1E-05", 1e-5}, {"1e+15", 1e15},
        {"1.5kg", std::nullopt}, {"", std::nullopt}, {"+-1", std::nullopt}, {"1e", std::nullopt},
        {"1.2.3", std::nullopt}, {"1e999", std::nullopt}};
    for (const auto& [testo, atteso] : casi) {
        double d = -1;
        EXPECT_EQ(LeggiReale(testo, d), atteso.has_value()) << testo;
        if (atteso) {
            EXPECT_DOUBLE_EQ(d, *atteso) << testo;
        }
    }
    const std::string file = Fixture("txt_plc_il_2lang.vrl");
    EsitoLettura r = LeggiProgetto(file, ProfiloFixture);
    ASSERT_TRUE(r.ok) << "line " << r.riga << ": " << r.dettaglio;
    EXPECT_EQ(ScriviProgetto(r.modello, r.profilo), file);
}

INSTANTIATE_TEST_SUITE_P(CommaLocales, ProjectNumbers, ::testing::ValuesIn(parvela::test::kLocaliVirgola));

// Random damage to the fixtures never crashes the reader; whatever it accepts, the writer writes
// and the reader reads again.
TEST(ProjectFile, FuzzedInputNeverCrashes) {
    const ::parvela::test::GiriFuzz giri(1500);
    std::mt19937 rng(12345);
    std::vector<std::string> seeds;
    for (const char* f : kGolden) seeds.push_back(Fixture(f));
    const std::string tokens[] = {"=", "[", "]", "\r\n", "0", "9", "99999", "-1", ";", ",", "0001", "[Pagina2]",
                                  "Tipo=", "PWD=1", "Stringhe=3", "NumItem=9", "TPulsa=2"};
    int accepted = 0;
    for (int i = 0; giri.Ancora(i); ++i) {
        std::string s = seeds[rng() % seeds.size()];
        const int edits = 1 + static_cast<int>(rng() % 4);
        for (int e = 0; e < edits && !s.empty(); ++e) {
            const size_t at = rng() % s.size();
            switch (rng() % 5) {
                case 0: s[at] = static_cast<char>(rng() & 0xFF); break;
                case 1: s.erase(at, 1 + rng() % 20); break;
                case 2: s.insert(at, tokens[rng() % std::size(tokens)]); break;
                case 3: {  // duplicate a line
                    const size_t b = s.rfind('\n', at), en = s.find('\n', at);
                    if (b != std::string::npos && en != std::string::npos) s.insert(en + 1, s.substr(b + 1, en - b));
                    break;
                }
                default: if (at + 1 < s.size()) std::swap(s[at], s[at + 1]);
            }
        }
        EsitoLettura r = LeggiProgetto(s, ProfiloFixture);
        if (!r.ok) continue;
        ++accepted;
        const std::string out = ScriviProgetto(r.modello, r.profilo);
        EsitoLettura r2 = LeggiProgetto(out, ProfiloFixture);
        ASSERT_TRUE(r2.ok) << "saved form of an accepted file refused: " << r2.dettaglio;
        EXPECT_EQ(ScriviProgetto(r2.modello, r2.profilo), out);
    }
    RecordProperty("accepted", accepted);
}

// The instruction list's path is kept as the file system's bytes, read and written as they stand: a
// name beyond ASCII survives save and reopen, and a file an older version wrote with a single-byte
// name opens and is written back byte for byte.
TEST(ProjectFile, TheInstructionListPathKeepsItsBytes) {
    const std::string originale = Fixture("txt_plc_il_2lang.vrl");
    const std::string riga = "PLC_Dir=C:\\Plc\\impianto.plc";
    ASSERT_NE(originale.find(riga), std::string::npos);
    for (const std::string& lista : {std::string("/home/pawe\u0142/Prova \u00e8/lista.plc"), std::string("/prj/Prova \xe8.plc")}) {
        SCOPED_TRACE(lista);
        std::string file = originale;
        file.replace(file.find(riga), riga.size(), "PLC_Dir=" + lista);
        EsitoLettura r = LeggiProgetto(file, ProfiloFixture);
        ASSERT_TRUE(r.ok) << r.dettaglio;
        EXPECT_EQ(r.modello.Dati.PLC_Dir, lista);
        EXPECT_EQ(ScriviProgetto(r.modello, r.profilo), file);
    }
}

// A model with both CANopen and home automation keeps the home-automation values its set-up sends
// (RS 485 delay, stepper motors, PWM) through a save, as each capability alone does.
TEST(ProjectFile, CanAndHomeAutomationValuesSurviveTogether) {
    auto conDomotica = [](const std::string& linea, ProfiloTerminale& t) {
        if (!ProfiloFixture(linea, t)) return false;
        t.Domotica = "YES";
        return true;
    };
    EsitoLettura r = LeggiProgetto(Fixture("gfx_colour_3lang.vrl"), conDomotica);
    ASSERT_TRUE(r.ok) << r.dettaglio;
    ASSERT_TRUE(r.profilo.CanOpen());
    DatiProgetto& d = r.modello.Dati;
    d.RxDelay485 = "250";
    d.EnaMotorePasso0 = d.EnaPWM = "1";
    d.Com_T_Recover = "70";
    EsitoLettura letto = LeggiProgetto(ScriviProgetto(r.modello, r.profilo), conDomotica);
    ASSERT_TRUE(letto.ok) << letto.dettaglio;
    EXPECT_EQ(letto.modello.Dati.RxDelay485, "250");
    EXPECT_EQ(letto.modello.Dati.EnaMotorePasso0, "1");
    EXPECT_EQ(letto.modello.Dati.EnaPWM, "1");
    EXPECT_EQ(letto.modello.Dati.Com_T_Recover, "70");
}

TEST(ProjectFile, EmbeddedLadderAndPlcSections) {
    parvela::test::TempFolder cartella;
    parvela::platform::SetProgramFolder(cartella.path());
    EsitoLettura r = LeggiProgetto(Fixture("none_plc_ladder.vrl"), ProfiloFixture);
    parvela::platform::SetProgramFolder({});
    ASSERT_TRUE(r.ok) << r.dettaglio;
    // A ladder kept in the project names the list its translation writes in the program folder.
    EXPECT_EQ(r.modello.Dati.Ladder_Dir, "None");
    EXPECT_EQ(r.modello.Dati.PLC_Dir, (cartella.path() / "Plc.plc").string());
    // Without an interpreted ladder the closing End follows the ladder lines; it is not a ladder line.
    EXPECT_EQ(r.modello.Plc.RigheLadder,
              (std::vector<std::string>{"LADDER 2", "NET=1", "CONTACT=INP_0", "COIL=OUT_0", "END_NET"}));
    EXPECT_EQ(r.modello.Plc.Domotica.Tipo[1], "2");
    EsitoLettura g = LeggiProgetto(Fixture("gfx_colour_3lang.vrl"), ProfiloFixture);
    ASSERT_TRUE(g.ok) << g.dettaglio;
    const DatiPlc& plc = g.modello.Plc;
    EXPECT_EQ(plc.VariabiliEsterne[1].NumDataRead, "4");
    EXPECT_EQ(plc.VariabiliCan[1].NumDataRead, "5");
    EXPECT_EQ(plc.Nodi[1].AddrPDO[2], "DATA.501");
    EXPECT_EQ((std::vector<std::string>{"", "10", "20", "30"}), plc.TabelleMOVT[2].Valori);
    EXPECT_EQ(Ub(plc.TabelleMOVT[1].Valori), 0);
    const auto& pag = g.modello.Lingue[1].Pagine[1];
    EXPECT_EQ(pag.FunzioniGrafiche[7].Tipo, "WINKEYGRID");
    EXPECT_EQ(pag.FunzioniGrafiche[3].Attr3, pag.FunzioniGrafiche[4].Attr3);  // one picture, one number
    EXPECT_EQ(Ub(g.modello.RegistroImmagini), 5);
    EXPECT_DOUBLE_EQ(pag.Celle[1].Var->Ref0, 0.5);
    EXPECT_DOUBLE_EQ(pag.Celle[1].Var->Ref1, -10.25);
    EXPECT_EQ(pag.Celle[1].Var->Num_Ref, 4);
    EXPECT_EQ(g.modello.Lingue[2].Pagine[1].PulsantiGrafici[2].Testi[1].Testo, "Forward, slow");
    EXPECT_EQ(g.modello.Lingue[3].Pagine[1].MenuGrafici[1].Voci[2].Text, "Halt");
    EXPECT_EQ(g.modello.Lingue[2].PagineAllarmi[1].Celle[1].Carattere, "B");
    // A frame colour off the palette snaps to the nearest palette colour.
    std::string s = Fixture("gfx_colour_3lang.vrl");
    s.replace(s.find("0001Attributi=16777113"), 22, "0001Attributi=16777088");
    EsitoLettura n = LeggiProgetto(s, ProfiloFixture);
    ASSERT_TRUE(n.ok);
    EXPECT_EQ(n.modello.Lingue[1].PagineAllarmi[1].Attributi, "16777113");
    // A model whose colours lie off the palette (a new alarm's frame) saves the file its reopen saves:
    // every colour of the fixture's, a step of red away, saves the fixture's bytes.
    ModelloProgetto m = g.modello;
    m.Lingue[1].PagineAllarmi[1].Attributi = "16777088";
    int scostati = 0;
    auto scosta = [&scostati](auto& campo) {
        std::string c = campo;
        if (c.empty() || c.find_first_not_of("0123456789") != std::string::npos) return;
        campo = std::to_string(std::stol(c) ^ 1);
        ++scostati;
    };
    for (Lingua& l : m.Lingue)
        for (auto* pagine : {&l.Pagine, &l.PagineAllarmi})
            for (Pagina& p : *pagine) {
                scosta(p.ColoreSfondo), scosta(p.ForeScritta), scosta(p.BackAlarm);
                for (FunzioneGrafica& f : p.FunzioniGrafiche) scosta(f.ForeColor), scosta(f.BackColor), scosta(f.ThirdColor), scosta(f.FourthColor);
                for (PulsanteGrafico& k : p.PulsantiGrafici)
                    for (TestoPulsante& t : k.Testi) scosta(t.ForeColor), scosta(t.BackColor);
            }
    ASSERT_GT(scostati, 20);
    EXPECT_EQ(ScriviProgetto(m, g.profilo), Fixture("gfx_colour_3lang.vrl"));
}

// A grid frame is stored as "WINKEY" on the models whose reader turns it back; on any other model
// (its project's model changed, or read back from a terminal) it keeps its own word and reopens as a
// grid frame, so its reopening compiles the frame the terminal was sent. A plain frame stays plain.
TEST(ProjectFile, AGridFrameReopensAsAGridFrameOnEveryModel) {
    const std::string altro = "Model=QO_705";  // colour graphic, not a grid-frame model
    const CaricaProfilo profili = [&altro](const std::string& linea, ProfiloTerminale& t) {
        if (linea != altro) return ProfiloFixture(linea, t);
        ProfiloFixture("Model=HOR_620", t);
        t.Modello = linea;
        return true;
    };
    EsitoLettura g = LeggiProgetto(Fixture("gfx_colour_3lang.vrl"), profili);
    ASSERT_TRUE(g.ok) << g.dettaglio;
    auto& oggetti = g.modello.Lingue[1].Pagine[1].FunzioniGrafiche;
    ASSERT_EQ(oggetti[7].Tipo, "WINKEYGRID");
    oggetti.push_back(oggetti[7]);
    oggetti.back().Tipo = "WINKEY";
    const int n = Ub(oggetti);
    const std::string griglia = "0007Tipo=", semplice = (n < 10 ? "000" : "00") + std::to_string(n) + "Tipo=";
    for (const std::string& modello : {std::string("Model=HOR_620"), altro}) {
        SCOPED_TRACE(modello);
        ModelloProgetto m = g.modello;
        m.Dati.Modello = modello;
        const std::string file = ScriviProgetto(m, g.profilo);
        auto tipo = [&file](const std::string& chiave) {
            const size_t a = file.find("\r\n" + chiave);
            return a == std::string::npos ? std::string("?") : file.substr(a + 2 + chiave.size(), file.find("\r\n", a + 2) - a - 2 - chiave.size());
        };
        EXPECT_EQ(tipo(griglia), modello == altro ? "WINKEYGRID" : "WINKEY");
        EXPECT_EQ(tipo(semplice), "WINKEY");
        EsitoLettura r = LeggiProgetto(file, profili);
        ASSERT_TRUE(r.ok) << r.dettaglio;
        const auto& letti = r.modello.Lingue[1].Pagine[1].FunzioniGrafiche;
        EXPECT_EQ(letti[7].Tipo, "WINKEYGRID");
        // On a grid-frame model every stored "WINKEY" is a grid frame.
        EXPECT_EQ(letti[size_t(n)].Tipo, modello == altro ? "WINKEY" : "WINKEYGRID");
        EXPECT_EQ(ScriviProgetto(r.modello, r.profilo), file);
    }
}

// The tables window admits value tables up to the shared bound: a project holding that many, each
// named, reopens with all of them.
TEST(ProjectFile, ValueTablesUpToTheBoundReopen) {
    EsitoLettura g = LeggiProgetto(Fixture("gfx_colour_3lang.vrl"), ProfiloFixture);
    ASSERT_TRUE(g.ok) << g.dettaglio;
    ModelloProgetto m = g.modello;
    Redim(m.Plc.TabelleMOVT, kMaxTabelleMovt);
    for (int i = 1; i <= kMaxTabelleMovt; ++i) {
        m.Plc.TabelleMOVT[static_cast<size_t>(i)].Nome = "T" + std::to_string(i);
        m.Plc.TabelleMOVT[static_cast<size_t>(i)].Valori = {"", "65535"};
    }
    const std::string file = ScriviProgetto(m, g.profilo);
    EsitoLettura r = LeggiProgetto(file, ProfiloFixture);
    ASSERT_TRUE(r.ok) << "line " << r.riga << ": " << r.dettaglio;
    EXPECT_TRUE(r.modello.Plc.TabelleMOVT == m.Plc.TabelleMOVT);
}
