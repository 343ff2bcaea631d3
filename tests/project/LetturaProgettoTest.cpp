// The reader against hostile and damaged input: work bounded by the file, exact object numbering,
// and only regular files opened.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

#include "catalogue/CaricamentoModello.h"
#include "catalogue/ConfigurazioneTerminale.h"
#include "common/OffsetLingua.h"
#include "common/RagioneFile.h"
#include "common/TabellaStringhe.h"
#include "project/CelleVariabile.h"
#include "project/FileProgetto.h"
#include "project/FlussiProgetto.h"
#include "project/CasiCampi.h"
#include "platform/ProgramFolder.h"
#include "project/ProfiliTest.h"
#include "support/GiriFuzz.h"
#include "support/Mutazioni.h"
#include "support/TempFolder.h"
#include "support/TempoProcessore.h"

using namespace parvela::progetto;
using parvela::progetto::test::ProfiloFixture;

namespace {

std::string FixtureLettura(const std::string& name) {
    return parvela::test::ReadFileBytes(std::string(PARVELA_TEST_DATA) + "/project/" + name);
}

// 1-based number of the line that starts at byte `at`.
int RigaDi(const std::string& s, size_t at) {
    return 1 + static_cast<int>(std::count(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

std::string Sostituisci(std::string s, const std::string& da, const std::string& a) {
    const size_t at = s.find(da);
    EXPECT_NE(at, std::string::npos) << da;
    return at == std::string::npos ? s : s.replace(at, da.size(), a);
}

}  // namespace

// Counts that the file's own size cannot back are refused where the project is sized, before the
// model is built: a few kilobytes must not make the reader build a million pages.
TEST(ReaderLimits, CountsTheFileCannotHoldAreRefusedBeforeSizing) {
    const std::string good = FixtureLettura("txt_min.vrl");
    const int sizing = RigaDi(good, good.find("[Seriale0]"));
    struct Caso {
        const char* nome;
        std::string bytes;
    } casi[] = {
        {"99 languages, 9999 pages",
         Sostituisci(Sostituisci(Sostituisci(good, "NLingue=1", "NLingue=99"), "NPagine=1", "NPagine=9999"), "NCelle=40",
                     "NCelle=0")},
        {"9999 alarms", Sostituisci(good, "NAllarmi=1", "NAllarmi=9999")},
        {"string variables", Sostituisci(good, "NVarStringa=0", "NVarStringa=500")},
        {"serial ports", Sostituisci(good, "NSeriali=1", "NSeriali=99")},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const parvela::test::TempoProcessore a;
        EsitoLettura r = LeggiProgetto(c.bytes, ProfiloFixture);
        EXPECT_LT(a.Secondi(), 1.0);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.messaggio, 512);
        EXPECT_EQ(r.riga, sizing) << r.dettaglio;
    }
    // A section's own count is held to the rest of the file as well: each touch key is a large record
    // in every language, so a few kilobytes asking for thousands of them are refused at their count.
    const std::string tasti = Sostituisci(Sostituisci(FixtureLettura("gfx_colour_3lang.vrl"), "NLingue=3", "NLingue=20"),
                                          "TPulsa=2", "TPulsa=9999");
    EsitoLettura t = LeggiProgetto(tasti, ProfiloFixture);
    EXPECT_FALSE(t.ok);
    EXPECT_EQ(t.riga, RigaDi(tasti, tasti.find("TPulsa=9999"))) << t.dettaglio;
    // A menu's count line is a few bytes and makes a menu of nine items in every language: the menus
    // count in the records a project may hold by their weight.
    std::string menu = "[MenuPagina2]\r\n";
    for (int i = 0; i < 1000; ++i) menu += "0001NumItem=1\r\n";
    const std::string menu99 = Sostituisci(Sostituisci(FixtureLettura("gfx_colour_3lang.vrl"), "NLingue=3", "NLingue=99"),
                                           "[PulsantiPagina1]", menu + "\r\n[PulsantiPagina1]");
    const parvela::test::TempoProcessore inizio;
    EsitoLettura mn = LeggiProgetto(menu99, ProfiloFixture);
    // Refused once the menus reach the records a project may hold: a few hundred milliseconds of
    // processor time; the gigabytes it made before took far longer.
    EXPECT_LT(inizio.Secondi(), 5.0);
    EXPECT_FALSE(mn.ok);
    EXPECT_EQ(mn.messaggio, 512);
    // What the file does hold is read: the two sections a new page needs are there.
    std::string due = Sostituisci(good, "NPagine=1", "NPagine=2");
    for (const char* sez : {"[Pagina2]\r\n\r\n", "[varPagina2]\r\n\r\n", "[PulsantiPagina2]\r\n\r\n"})
        due = Sostituisci(due, "[allarmeStringa1]", std::string(sez) + "[allarmeStringa1]");
    EsitoLettura r = LeggiProgetto(due, ProfiloFixture);
    EXPECT_TRUE(r.ok) << r.riga << ": " << r.dettaglio;
}

// A large picture section is read in linear time, and a picture met later finds the first equal
// entry of the section.
TEST(ReaderLimits, PictureSectionReadsInLinearTime) {
    const std::string good = FixtureLettura("gfx_colour_3lang.vrl");
    const int n = 30000;
    std::string sez = "[Images]\r\nNUM_IMAGES=" + std::to_string(n) + "\r\n";
    for (int i = 1; i <= n; ++i) {
        char buf[64];
        // Entry 777 is the picture the page objects show.
        if (i == 777) std::snprintf(buf, sizeof buf, "IMAGE_%d=00002000010000FF00FF00\r\n", i);
        else std::snprintf(buf, sizeof buf, "IMAGE_%d=0000200001%012d\r\n", i, i);
        sez += buf;
    }
    const std::string s = Sostituisci(good, "[funzPagina1]", sez + "\r\n[funzPagina1]");
    const parvela::test::TempoProcessore a;
    EsitoLettura r = LeggiProgetto(s, ProfiloFixture);
    EXPECT_LT(a.Secondi(), 10.0);
    ASSERT_TRUE(r.ok) << r.riga << ": " << r.dettaglio;
    const auto& ogg = r.modello.Lingue[1].Pagine[1].FunzioniGrafiche;
    EXPECT_EQ(ogg[3].Attr3, "777");
    EXPECT_EQ(ogg[4].Attr3, "777");
    EXPECT_EQ(r.modello.RegistroImmagini[777], "00002000010000FF00FF00");
}

// The symbol table of an instruction-list project: an address keeps one entry, in the order first
// met, whether its symbol or its comment comes first; a large table reads in one pass.
TEST(ReaderLimits, SymbolTableKeepsOneEntryPerAddress) {
    const std::string good = FixtureLettura("txt_plc_il_2lang.vrl");
    const int n = 20000;
    std::string simboli = "Operands:\r\n", commenti = "Commenti:\r\n";
    for (int i = 0; i < n; ++i) {
        simboli += "DATA." + std::to_string(i) + "=S" + std::to_string(i) + "\r\n";
        // Every third address has a comment; the comments also name addresses with no symbol.
        if (i % 3 == 0) commenti += "DATA." + std::to_string(i) + "=c" + std::to_string(i) + "\r\n";
        if (i % 5 == 0) commenti += "M." + std::to_string(i) + "=m" + std::to_string(i) + "\r\n";
    }
    std::string s = Sostituisci(good, "M.0=AVVIO\r\nDATA.3=TEMPERATURA1\r\n", simboli.substr(11));
    s = Sostituisci(s, "M.0=pulsante di avvio\r\nINP.1=finecorsa\r\n", commenti.substr(11));
    EsitoLettura r = LeggiProgetto(s, ProfiloFixture);
    ASSERT_TRUE(r.ok) << r.riga << ": " << r.dettaglio;
    const auto& t = r.modello.Plc.TabellaSimboli;
    ASSERT_EQ(t.size(), static_cast<size_t>(n + n / 5));
    EXPECT_EQ(t[0].Indirizzo, "DATA.0");
    EXPECT_EQ(t[0].Commento, "c0");
    EXPECT_EQ(t[3].Simbolo, "S3");
    EXPECT_EQ(t[3].Commento, "c3");
    EXPECT_EQ(t[4].Commento, "");
    EXPECT_EQ(t[static_cast<size_t>(n)].Indirizzo, "M.0");
    EXPECT_EQ(t[static_cast<size_t>(n)].Simbolo, "");
    EXPECT_EQ(t[static_cast<size_t>(n)].Commento, "m0");
    EXPECT_EQ(t.back().Indirizzo, "M." + std::to_string(n - 5));
}

// Every object line names its object; a line naming another object than the one being read is
// damage (a lost or repeated Tipo line would otherwise move fields to a neighbour).
TEST(ObjectReading, NumberedKeyMustNameTheObjectBeingRead) {
    const std::string good = FixtureLettura("gfx_colour_3lang.vrl");
    const std::string mono = FixtureLettura("gfx_mono_2lang.vrl");
    struct Caso {
        const char* nome;
        std::string da, a;
        std::string rigaErrata;  // the refused line, the first of its text after the section header
        const char* sezione = "[funzPagina1]";
        const std::string* file = nullptr;  // the colour file unless given
    } casi[] = {
        {"field of the next object", "0002X=10", "0003X=10", "0003X=10"},
        {"field of the previous object", "0004X=50", "0003X=50", "0003X=50"},
        {"Tipo repeated", "0004Tipo=IMAGE\r\n", "0004Tipo=IMAGE\r\n0004Tipo=LINE\r\n", "0004Tipo=LINE"},
        {"Tipo skips an object", "0005Tipo=KEYS", "0006Tipo=KEYS", "0006Tipo=KEYS"},
        {"line skips an object", "0005Modo=DRAW", "0007Modo=DRAW", "0007Modo=DRAW"},
        {"object before the first", "0001Tipo=TEXT", "0000Tipo=TEXT", "0000Tipo=TEXT"},
        {"more objects than lines left", "funzioni=11", "funzioni=9999", "funzioni=9999"},
        {"no object number", "0002Attr=200", "00x2Attr=200", "00x2Attr=200"},
        {"Tipo key damaged", "0003Tipo=IMAGE", "0003Tpo=IMAGE", "0003Tpo=IMAGE"},
        {"Tipo key in lower case", "0006Tipo=MENU", "0006tipo=MENU", "0006tipo=MENU"},
        // Missing Tipo lines of a text and of a variable object: the refusal names the Modo line that
        // opened the object, where the Tipo line belongs.
        {"text object without Tipo", "0001Tipo=TEXT\r\n", "", "0001Modo=DRAW"},
        {"variable object without Tipo", "0002Tipo=VAR\r\n", "", "0002Modo=XOR"},
        {"alarm object", "alrGraph=2\r\n0001Tipo=TEXT", "alrGraph=2\r\n0002Tipo=TEXT", "0002Tipo=TEXT",
         "[alrmGraphPagina1]"},
        // On a monochrome display a variable with a blank placeholder, or a picture given by its
        // registry number, has only its Map to tell: too short for a picture.
        {"touch key frame without Tipo", "0005Tipo=KEYS\r\n", "", "0005Modo=DRAW"},
        {"monochrome variable without Tipo", "0004Tipo=VAR\r\n0004Modo=DRAW\r\n0004X=30\r\n0004Y=30\r\n0004Car=0001VVV.V\r\n",
         "0004Modo=DRAW\r\n0004X=30\r\n0004Y=30\r\n", "0004Modo=DRAW", "[funzPagina1]", &mono},
        {"numbered picture without Tipo", "0003Tipo=IMAGE\r\n0003Modo=OR\r\n0003X=10\r\n0003Y=10\r\n0003Attr3=1\r\n0003Map=0000800002AA55",
         "0003Modo=OR\r\n0003X=10\r\n0003Y=10\r\n0003Attr3=1\r\n0003Map=1", "0003Modo=OR", "[funzPagina1]", &mono},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const std::string s = Sostituisci(c.file ? *c.file : good, c.da, c.a);
        ASSERT_NE(s, c.file ? *c.file : good);
        EsitoLettura r = LeggiProgetto(s, ProfiloFixture);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.messaggio, 512);
        const size_t at = s.find("\n" + c.rigaErrata, s.find(c.sezione));
        ASSERT_NE(at, std::string::npos);
        EXPECT_EQ(r.riga, RigaDi(s, at + 1)) << r.dettaglio;
    }
    // An object of a blank kind written without its Tipo line keeps its own fields, as does the one
    // before it.
    EsitoLettura r = LeggiProgetto(Sostituisci(Sostituisci(good, "0005Tipo=KEYS\r\n", ""), "0005Map=1\r\n", ""), ProfiloFixture);
    ASSERT_TRUE(r.ok) << r.riga << ": " << r.dettaglio;
    const auto& ogg = r.modello.Lingue[1].Pagine[1].FunzioniGrafiche;
    EXPECT_EQ(ogg[4].X, "50");
    EXPECT_EQ(ogg[5].Tipo, "");
    EXPECT_EQ(ogg[5].X, "100");
    EXPECT_EQ(ogg[6].Tipo, "MENU");
}

// A file is read in pieces; whatever falls on a piece's edge (a CR LF cut in two, a line longer than
// a piece), the result is the one of reading its bytes whole.
TEST(FileReading, PiecewiseReadingMatchesReadingTheBytes) {
    parvela::test::TempFolder home;
    const std::string base = FixtureLettura("gfx_colour_3lang.vrl");
    const size_t at = base.find("[funzPagina1]");
    const size_t pezzo = 1 << 20;
    // Each picture holds the pixels its size states: IMAGE_1 two pixels wide, its count padded in
    // front so that its digits (up to the piece's edge) make whole rows.
    std::string s = base.substr(0, at) + "[Images]\r\nNUM_IMAGES=3\r\nIMAGE_1=0000200000";
    const size_t zeri = (pezzo - 1 - s.size()) % 12;
    s = base.substr(0, at) + "[Images]\r\nNUM_IMAGES=" + std::string(zeri, '0') + "3\r\nIMAGE_1=00002";
    char altezza[24];
    std::snprintf(altezza, sizeof altezza, "%05zu", (pezzo - 1 - s.size() - 5) / 12);
    s += altezza;
    s.append(pezzo - 1 - s.size(), 'A');  // its CR is the piece's last byte, its LF the next one's first
    s += "\r\nIMAGE_2=0051200512" + std::string(3 * pezzo / 2, 'B') + "\r\nIMAGE_3=00002000010000FF00FF00\r\n\r\n";
    s += base.substr(at);
    std::string lf, cr;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\r') lf += s[i];
        if (s[i] != '\n') cr += s[i];
    }
    // Large enough for the reader to let the heap grow in large steps.
    std::string grande = s;
    grande.insert(grande.find("BBBB"), 9u << 20, 'B');
    grande.replace(grande.find("IMAGE_2=0051200512"), 18, "IMAGE_2=0051203584");
    struct Caso {
        const char* nome;
        std::string bytes;
    } casi[] = {{"CR LF", s}, {"LF", lf}, {"CR", cr}, {"cut after the piece's CR", s.substr(0, pezzo)},
                {"cut inside the long line", s.substr(0, pezzo + 1000)}, {"large file", grande}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        parvela::test::WriteFileBytes(home / "p.vrl", c.bytes);
        const EsitoLettura a = LeggiProgetto(c.bytes, ProfiloFixture);
        const EsitoLettura b = LeggiFileProgetto(home / "p.vrl", ProfiloFixture);
        EXPECT_EQ(a.ok, b.ok);
        EXPECT_EQ(a.riga, b.riga);
        EXPECT_EQ(a.dettaglio, b.dettaglio);
        EXPECT_TRUE(a.modello.Lingue == b.modello.Lingue);
        EXPECT_TRUE(a.modello.RegistroImmagini == b.modello.RegistroImmagini);
        EXPECT_TRUE(a.modello.Dati == b.modello.Dati && a.modello.Plc == b.modello.Plc);
    }
    const EsitoLettura ok = LeggiProgetto(s, ProfiloFixture);
    ASSERT_TRUE(ok.ok) << ok.riga << ": " << ok.dettaglio;
    EXPECT_EQ(ok.modello.RegistroImmagini[1].size(), pezzo - 1 - s.find("IMAGE_1=") - 8);
    EXPECT_EQ(ok.modello.Lingue[1].Pagine[1].FunzioniGrafiche[3].Attr3, "3");
}

// A file edited by hand on several systems mixes its line ends; it reads as the same file with CR LF
// throughout, whole or in pieces, blank lines included (a lone LF after a lone CR is a line of its own).
TEST(FileReading, MixedLineEndsReadAsCrLf) {
    parvela::test::TempFolder home;
    const std::string s = FixtureLettura("gfx_colour_3lang.vrl");
    std::string misto;
    int n = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s.compare(i, 2, "\r\n") != 0) {
            misto += s[i];
            continue;
        }
        // A lone CR before an empty line's LF would join the two into one CR LF.
        const bool vuotaDopo = s.compare(i + 2, 2, "\r\n") == 0;
        switch (n++ % 4) {
            case 0: misto += "\r\n"; break;
            case 1: misto += '\n'; break;
            case 2: misto += vuotaDopo ? "\r\n" : "\r"; break;
            default: misto += vuotaDopo ? "\n" : "\r";
        }
        ++i;
    }
    ASSERT_NE(misto.find("\n\r"), std::string::npos);  // an LF-ended line before a CR-ended blank one
    parvela::test::WriteFileBytes(home / "misto.vrl", misto);
    const EsitoLettura atteso = LeggiProgetto(s, ProfiloFixture);
    ASSERT_TRUE(atteso.ok) << atteso.riga << ": " << atteso.dettaglio;
    for (const EsitoLettura& r : {LeggiProgetto(misto, ProfiloFixture), LeggiFileProgetto(home / "misto.vrl", ProfiloFixture)}) {
        ASSERT_TRUE(r.ok) << r.riga << ": " << r.dettaglio;
        EXPECT_TRUE(r.modello.Lingue == atteso.modello.Lingue);
        EXPECT_TRUE(r.modello.RegistroImmagini == atteso.modello.RegistroImmagini);
        EXPECT_TRUE(r.modello.Dati == atteso.modello.Dati && r.modello.Plc == atteso.modello.Plc);
    }
}

namespace {

struct UiMinima : InterfacciaProgetto {
    std::vector<std::string> messaggi;
    std::vector<std::pair<int, int>> titoliIcone;  // of each message: the title's string number, the icon
    bool Conferma(const std::string&, int) override { return true; }
    void Messaggio(const std::string& testo, int titolo, int icona) override {
        messaggi.push_back(testo);
        titoliIcone.emplace_back(titolo, icona);
    }
    std::string ChiediTesto(int, int, int) override { return ""; }
};

// The text opened as a project file by the open flow: the model it gave and what the user was shown.
struct Aperto {
    bool ok = false;
    ModelloProgetto p;
    std::vector<std::string> messaggi;
    std::vector<std::pair<int, int>> titoliIcone;
};

Aperto ApriTesto(const std::string& testo) {
    parvela::test::TempFolder home;
    parvela::test::WriteFileBytes(home / "aperto.vrl", testo);
    UiMinima ui;
    ProfiloTerminale t;
    Aperto a;
    ContestoFile c{a.p, t, ui, ProfiloFixture, home.path(), 10000, "1.0.0", "", ""};
    a.ok = CaricaProgettoBis(c, (home / "aperto.vrl").string());
    a.messaggi = ui.messaggi;
    a.titoliIcone = ui.titoliIcone;
    return a;
}

}  // namespace

// A project whose model the catalogue gives without a size its display needs opens, the user's file
// being whole, and the user is told which model and key to mend, with the warning icon.
TEST(FileOpening, AModelWithAMissingKeyIsNamedOnOpening) {
    parvela::test::TempFolder home;
    parvela::platform::SetProgramFolder(home.path());
    struct Ripristino {
        ~Ripristino() { parvela::platform::SetProgramFolder({}); }
    } ripristino;
    parvela::test::WriteFileBytes(home / "Parvela.cfg", "[Model=WYL_41S]\r\nDisplay=TEXT\r\nN_cols=20\r\nX_max=120\r\nY_max=16\r\nPlc=NONE\r\n");
    parvela::test::WriteFileBytes(home / "aperto.vrl", FixtureLettura("txt_min.vrl"));
    UiMinima ui;
    ProfiloTerminale t;
    ModelloProgetto p;
    ContestoFile c{p, t, ui, ProfiloFixture, home.path(), 10000, "1.0.0", "", ""};
    c.terminale = [](const std::string& linea) {
        parvela::catalogo::StatoTerminale s;
        s.ConfigurazioneTerminale.LineaModello = linea;
        parvela::catalogo::CaricaTerminale(s, linea);
        return s;
    };
    ASSERT_TRUE(CaricaProgettoBis(c, (home / "aperto.vrl").string()));
    ASSERT_EQ(ui.messaggi.size(), 1u);
    EXPECT_EQ(ui.messaggi[0].find("The terminal model WYL_41S of the configuration file (Parvela.cfg) has no valid value for: "
                                  "N_rows (missing)\n"),
              0u)
        << ui.messaggi[0];
    EXPECT_EQ(ui.titoliIcone[0].second, 48);
}

// A text variable whose run leaves its page keeps the cells it reached; the load goes on and then
// names the page as the user counts it, under the error title with the stop icon.
TEST(FileOpening, AVariableRunLeavingItsPageIsReportedAndTheLoadGoesOn) {
    const std::string good = FixtureLettura("txt_plc_il_2lang.vrl");
    // INT, 3 digits and 1 decimal: six cells from the last cell of an 80-cell page.
    const Aperto a = ApriTesto(Sostituisci(good, "0001inizioVariabile=10\r\n", "0001inizioVariabile=80\r\n"));
    ASSERT_TRUE(a.ok);
    const auto& celle = a.p.Lingue[1].Pagine[1].Celle;
    ASSERT_EQ(Ub(celle), 80);
    EXPECT_EQ(celle[80].Var->tipoVar, "INT");
    EXPECT_EQ(celle[80].Var->inizioVariabile, 80);
    EXPECT_TRUE(celle[10].Var->tipoVar.empty());
    EXPECT_EQ(celle[41].Var->tipoVar, "STR");  // the next block is read
    // The fixture's other message (an option its field cannot carry) follows.
    ASSERT_GE(a.messaggi.size(), 1u);
    EXPECT_EQ(a.messaggi[0], std::string(parvela::comune::TestoTabella(10780)) + "0 !");
    EXPECT_EQ(a.titoliIcone[0], std::make_pair(9314, 16));
    EXPECT_EQ(parvela::comune::TestoTabella(19314), "Parvela Error");
}

// A text variable takes the cells the variable editor gives it, as many as its placeholder has: a
// time kind its pattern whatever its decimals, a sign only for INT and INT_0, and its first cell
// even with no digits, so that none is lost or takes the text after it.
TEST(FileOpening, AVariableTakesTheCellsOfItsPlaceholder) {
    const std::string good = FixtureLettura("txt_plc_il_2lang.vrl");
    struct Caso {
        const char *tipo, *cifre, *punti;
        int ultima;  // the run starts at cell 10
    };
    for (const Caso& k : {Caso{"INT", "3", "1", 15}, Caso{"TIMER", "5", "1", 14}, Caso{"INTX", "3", "1", 14},
                          Caso{"WORD", "0", "0", 10}, Caso{"INT_0", "2", "0", 12}}) {
        SCOPED_TRACE(k.tipo);
        std::string f = Sostituisci(good, "0001tipoVar=INT\r\n", std::string("0001tipoVar=") + k.tipo + "\r\n");
        f = Sostituisci(f, "0001cifreVar=3\r\n", std::string("0001cifreVar=") + k.cifre + "\r\n");
        f = Sostituisci(f, "0001puntoVar=1\r\n", std::string("0001puntoVar=") + k.punti + "\r\n");
        const Aperto a = ApriTesto(f);
        ASSERT_TRUE(a.ok);
        const auto& celle = a.p.Lingue[1].Pagine[1].Celle;
        for (int c = 9; c <= 17; ++c)
            EXPECT_EQ(celle[size_t(c)].Var->inizioVariabile, c >= 10 && c <= k.ultima ? 10 : 0) << c;
        EXPECT_EQ(parvela::progetto::CelleVariabile(*celle[10].Var), k.ultima - 9);
    }
}

// Devices, pipes and folders are refused at once with the reason; reading them would never end or
// would read what is not a project.
TEST(FileOpening, OnlyRegularFilesAreOpened) {
    parvela::test::TempFolder home;
    ASSERT_EQ(::mkfifo((home / "pipe.vrl").c_str(), 0600), 0);
    std::filesystem::create_directories(home / "cartella.vrl");
    for (const std::string& percorso :
         {std::string("/dev/zero"), (home / "pipe.vrl").string(), (home / "cartella.vrl").string()}) {
        SCOPED_TRACE(percorso);
        UiMinima ui;
        ProfiloTerminale t;
        ModelloProgetto p;
        p.Flag.PercorsoProgetto = "open.vrl";
        ContestoFile c{p, t, ui, ProfiloFixture, home.path(), 10000, "1.0.0", "", ""};
        EXPECT_FALSE(CaricaProgettoBis(c, percorso));
        EXPECT_EQ(p.Flag.PercorsoProgetto, "open.vrl");
        ASSERT_EQ(ui.messaggi.size(), 1u);
        const int numero = std::filesystem::is_directory(percorso) ? EISDIR : EINVAL;
        EXPECT_NE(ui.messaggi[0].find(parvela::comune::RagioneErrno(numero)), std::string::npos) << ui.messaggi[0];
    }
}

// The box for a project that cannot be read keeps its first line and tells why in the interface
// language: an Italian or Polish user meets no English reason in it.
TEST(FileOpening, AFileThatCannotBeReadIsToldInTheInterfaceLanguage) {
    parvela::test::TempFolder home;
    std::filesystem::create_directories(home / "cartella.vrl");
    std::filesystem::copy_file(std::filesystem::path(PARVELA_TEST_DATA) / "project" / "txt_min.vrl", home / "chiuso.vrl");
    std::filesystem::permissions(home / "chiuso.vrl", std::filesystem::perms::none);
    struct Caso {
        std::string percorso;
        int numero;
    };
    std::vector<Caso> casi = {{(home / "cartella.vrl").string(), EISDIR}, {"/dev/zero", EINVAL}};
    if (::geteuid() != 0) casi.push_back({(home / "chiuso.vrl").string(), EACCES});
    struct Ripristina {
        ~Ripristina() { parvela::comune::ImpostaOffsetLingua(0); }
    } ripristina;
    for (const int lingua : {0, 10000, 20000}) {
        for (const Caso& k : casi) {
            SCOPED_TRACE(std::to_string(lingua) + " " + k.percorso);
            parvela::comune::ImpostaOffsetLingua(10000);
            const std::string inglese = parvela::comune::RagioneErrno(k.numero);
            parvela::comune::ImpostaOffsetLingua(lingua);
            UiMinima ui;
            ProfiloTerminale t;
            ModelloProgetto p;
            ContestoFile c{p, t, ui, ProfiloFixture, home.path(), lingua, "1.0.0", "", ""};
            EXPECT_FALSE(CaricaProgettoBis(c, k.percorso));
            ASSERT_EQ(ui.messaggi.size(), 1u);
            const std::string& testo = ui.messaggi[0];
            const std::string primo(parvela::comune::TestoTabella(lingua + 9311));
            EXPECT_EQ(testo.rfind(primo + " " + k.percorso + "\n", 0), 0u) << testo;
            EXPECT_NE(testo.find(parvela::comune::RagioneErrno(k.numero)), std::string::npos) << testo;
            if (lingua == 10000) continue;
            EXPECT_EQ(testo.find(inglese), std::string::npos) << testo;
            // ("folder" is a Polish word too.)
            for (const char* parola : {"cannot", "regular", "device", "denied"})
                EXPECT_EQ(testo.find(parola), std::string::npos) << testo;
        }
    }
}

// An option whose field cannot carry its value opens with the value kept as written and named with
// its range, and keeps both through save and reopen; the project flow shows them in one message.
TEST(FittedOptions, ReaderKeepsAndNamesValuesTheirFieldCannotCarry) {
    const std::string good = FixtureLettura("txt_min.vrl");
    for (const CampoAdattato& campo : CampiOpzioni()) {
        for (const parvela::test::CasoCampo& k : parvela::test::CasiCampo(campo)) {
            SCOPED_TRACE(std::string(campo.nome) + " = \"" + k.testo + "\"");
            const std::string nome = campo.nome;
            const std::string file = Sostituisci(good, "\n" + nome + "=0", "\n" + nome + "=" + k.testo);
            EsitoLettura r = LeggiProgetto(file, ProfiloFixture);
            if (nome == "Espansioni" && !k.valore && k.testo != "-1" && k.testo != "32") {
                // A number in the project: text that is not a 16-bit whole number refuses the file.
                EXPECT_FALSE(r.ok);
                continue;
            }
            ASSERT_TRUE(r.ok) << r.riga << ": " << r.dettaglio;
            // An empty port delay, cycle time, alarm address or expansion count reads as "0".
            const bool vuotoZero = k.testo.empty() && (nome == "ComDelay" || nome == "TCiclo" || nome == "LocalAlarmAddr" || nome == "Espansioni");
            EXPECT_EQ(campo.testo(r.modello.Dati), vuotoZero ? "0" : k.testo);
            if (k.valore) {
                EXPECT_TRUE(r.fuoriCampo.empty());
                continue;
            }
            const std::string atteso = nome + " = " + k.testo + " (" + std::to_string(campo.minimo) + " .. " +
                                       std::to_string(campo.massimo) + ")";
            EXPECT_EQ(r.fuoriCampo, std::vector<std::string>{atteso});
            const EsitoLettura di_nuovo = LeggiProgetto(ScriviProgetto(r.modello, r.profilo), ProfiloFixture);
            ASSERT_TRUE(di_nuovo.ok);
            EXPECT_EQ(di_nuovo.fuoriCampo, r.fuoriCampo);
        }
    }
    const Aperto a = ApriTesto(Sostituisci(Sostituisci(good, "\niniPage=0", "\niniPage=70000"), "\nTCiclo=0", "\nTCiclo=abc"));
    ASSERT_TRUE(a.ok);
    EXPECT_EQ(a.p.Dati.iniPage, "70000");
    ASSERT_EQ(a.messaggi.size(), 1u);
    EXPECT_NE(a.messaggi[0].find("iniPage = 70000 (-32768 .. 65535)\nTCiclo = abc (0 .. 41)"), std::string::npos)
        << a.messaggi[0];
}

// Page, variable and port values their record cannot carry: the file opens, each is named with where it is,
// the value and the range, and it is kept as written through save and reopen; values in range say nothing.
TEST(FittedValues, ReaderNamesVariableAndPortValuesTheirFieldCannotCarry) {
    const std::string good = FixtureLettura("txt_min.vrl");
    struct Caso {
        const char* nome;
        void (*imposta)(ModelloProgetto&);
        std::string atteso;  // the description after where it is; empty when nothing is out of its field
    };
    auto var = [](ModelloProgetto& p) -> Variabile& {
        Variabile& v = p.Lingue[1].Pagine[1].Celle[3].Var.Modifica();
        if (v.tipoVar.empty()) {
            v.inizioVariabile = 3;
            v.tipoVar = "INT";
            v.idVariabile = "7";
            v.cifreVar = 4;
        }
        return v;
    };
    static Variabile& (*const Var)(ModelloProgetto&) = +var;
    const Caso casi[] = {
        {"in range", [](ModelloProgetto& p) { Var(p).indPlc = 255; Var(p).puntoVar = 7; Var(p).cifreVar = 31; }, ""},
        {"sub index", [](ModelloProgetto& p) { Var(p).indPlc = 256; }, "indPlc = 256 (0 .. 255)"},
        {"digits", [](ModelloProgetto& p) { Var(p).puntoVar = 7; Var(p).cifreVar = 33; }, "digits (puntoVar * 32 + cifreVar) = 257 (0 .. 255)"},
        {"negative decimals", [](ModelloProgetto& p) { Var(p).puntoVar = -1; Var(p).cifreVar = 40; }, "puntoVar = -1 (0 .. 7)"},
        {"index count", [](ModelloProgetto& p) { Var(p).nEleIndex = -1; }, "nEleIndex = -1 (0 .. 255)"},
        {"address", [](ModelloProgetto& p) { Var(p).idVariabile = "70000"; }, "idVariabile = 70000 (-32768 .. 65535)"},
        {"bit", [](ModelloProgetto& p) { Var(p).tipoVar = "BIT_STR"; Var(p).bitIndex = "16"; }, "bitIndex = 16 (0 .. 15)"},
        {"limits", [](ModelloProgetto& p) { Var(p).minimo = "-2147483648"; Var(p).massimo = "4294967295"; }, ""},
        {"maximum", [](ModelloProgetto& p) { Var(p).massimo = "4294967296"; }, "massimo = 4294967296 (-2147483648 .. 4294967295)"},
        {"minimum text", [](ModelloProgetto& p) { Var(p).minimo = "1e300"; }, "minimo = 1e300 (-2147483648 .. 4294967295)"},
        {"scaling in range", [](ModelloProgetto& p) { Var(p).sMinENG = -2147483648.4; Var(p).tMaxENG = 2147483647; }, ""},
        {"scaling", [](ModelloProgetto& p) { Var(p).sMinENG = 3e9; }, "sMinENG = 3000000000 (-2147483648 .. 2147483647)"},
        {"scaling too large for a number", [](ModelloProgetto& p) { Var(p).tMaxENG = 1e300; }, "tMaxENG = 1E+300 (-2147483648 .. 2147483647)"},
        {"dial count", [](ModelloProgetto& p) { Var(p).tipoVar = "TACHI"; Var(p).Num_Ref = 300; }, "Num_Ref = 300 (0 .. 255)"},
        {"dial size", [](ModelloProgetto& p) { Var(p).tipoVar = "TACHI"; Var(p).varDim = "256"; }, "size_area (varDim) = 256 (0 .. 255)"},
        {"bar digits", [](ModelloProgetto& p) { Var(p).tipoVar = "V_ISTO"; Var(p).puntoVar = 7; Var(p).cifreVar = 36; }, "digits (puntoVar * 32 + cifreVar) = 260 (0 .. 255)"},
        {"picture list at the page memory's limit", [](ModelloProgetto& p) { Var(p).tipoVar = "OBJ"; Var(p).minimo = "-1"; Var(p).massimo = "4194302"; }, ""},
        {"picture list past it", [](ModelloProgetto& p) { Var(p).tipoVar = "BIT_OBJ"; Var(p).minimo = "-4194304"; Var(p).massimo = "1"; },
         "max_value - min_value = 4194306 (0 .. 4194304)"},
        {"port terminal address", [](ModelloProgetto& p) { p.PorteSeriali[1].indTerminale = "256"; }, "nu_addr = 256 (0 .. 255)"},
        {"page options", [](ModelloProgetto& p) { p.Lingue[1].Pagine[1].Attributi = "70000"; }, "Attributi = 70000 (-32768 .. 65535)"},
        {"port PLC count", [](ModelloProgetto& p) { p.PorteSeriali[1].nrPlc = "9999"; }, "n_plc = 9999 (0 .. 255)"},
        {"port speed", [](ModelloProgetto& p) { p.PorteSeriali[1].baud = "9600 bps"; }, "baud = 9600 bps (0 .. 4294967295)"},
        {"port PLC address", [](ModelloProgetto& p) { p.PorteSeriali[1].indPlc = "300"; }, "plc_addr = 300 (0 .. 255)"},
        {"port read area", [](ModelloProgetto& p) { p.PorteSeriali[1].plcArea = "70000"; }, "rd_area = 70000 (0 .. 65535)"},
        {"port text", [](ModelloProgetto& p) { p.PorteSeriali[1].plcArea = "12x"; }, "rd_area = 12x (0 .. 65535)"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        EsitoLettura r = LeggiProgetto(good, ProfiloFixture);
        ASSERT_TRUE(r.ok);
        EXPECT_TRUE(r.valoriFuoriCampo.empty());
        c.imposta(r.modello);
        EsitoLettura letto = LeggiProgetto(ScriviProgetto(r.modello, r.profilo), ProfiloFixture);
        ASSERT_TRUE(letto.ok) << letto.riga << ": " << letto.dettaglio;
        if (c.atteso.empty()) {
            EXPECT_TRUE(letto.valoriFuoriCampo.empty()) << letto.valoriFuoriCampo.front();
            continue;
        }
        ASSERT_EQ(letto.valoriFuoriCampo.size(), 1u);
        const std::string& f = letto.valoriFuoriCampo[0];
        EXPECT_EQ(f.substr(f.find(": ") + 2), c.atteso);
        // Where: the first port, page 1, or page 1 and the variable's first cell.
        const char* dove = c.atteso.rfind("Attributi", 0) == 0 ? " 1: " : " 1, ";
        for (const char* porta : {"baud", "nu_addr", "plc_addr", "n_plc", "rd_area"})
            if (c.atteso.rfind(porta, 0) == 0) dove = "COM_0: ";
        EXPECT_NE(f.find(dove), std::string::npos) << f;
        const EsitoLettura di_nuovo = LeggiProgetto(ScriviProgetto(letto.modello, letto.profilo), ProfiloFixture);
        EXPECT_EQ(di_nuovo.valoriFuoriCampo, letto.valoriFuoriCampo);
    }
    // The open flow shows them in one message, the project opened with the value as written.
    const Aperto a = ApriTesto(Sostituisci(good, "\nplcArea=0", "\nplcArea=70000"));
    ASSERT_TRUE(a.ok);
    EXPECT_EQ(a.p.PorteSeriali[1].plcArea, "70000");
    ASSERT_EQ(a.messaggi.size(), 1u);
    EXPECT_NE(a.messaggi[0].find("COM_0: rd_area = 70000 (0 .. 65535)"), std::string::npos) << a.messaggi[0];
}

// A graphic menu's items and a touch key's face offsets that their fields cannot carry: the file opens
// with each named after its page, menu and item or key and text, the value kept as written.
TEST(FittedValues, ReaderNamesMenuAndTouchKeyValuesTheirFieldCannotCarry) {
    const std::string base = FixtureLettura("gfx_colour_3lang.vrl");
    // Menu addresses in the area's own spelling are no number: the page source would name an
    // undefined symbol. A value past a word would be cut.
    // Every language's line of a face text carries its offsets; language 1 keeps them.
    auto faccia = [](std::string s, const std::string& x) {
        for (const char* l : {"0001", "0002", "0003"})
            s = Sostituisci(s, std::string("Testo0002") + l + "0001=05,", std::string("Testo0002") + l + "0001=" + x + ",");
        return s;
    };
    EsitoLettura r = LeggiProgetto(faccia(base, "300"), ProfiloFixture);
    ASSERT_TRUE(r.ok) << r.riga << ": " << r.dettaglio;
    std::vector<std::string> dopo;
    for (const std::string& f : r.valoriFuoriCampo) {
        EXPECT_EQ(f.find(std::string(parvela::comune::TestoLingua(9107)) + " 1, "), 0u) << f;
        dopo.push_back(f.substr(f.rfind(": ") + 2));
    }
    ASSERT_EQ(dopo, (std::vector<std::string>{"Address = DATA.50 (-32768 .. 65535)", "Address = DATA.51 (-32768 .. 65535)",
                                              "Value = 69995 (-32768 .. 65535)", "X = 300 (0 .. 255)"}));
    EXPECT_EQ(r.modello.Lingue[1].Pagine[1].MenuGrafici[1].Voci[2].Value, 69995);
    EXPECT_EQ(r.modello.Lingue[1].Pagine[1].PulsantiGrafici[2].Testi[1].X, "300");
    EXPECT_NE(r.valoriFuoriCampo[2].find(", Menu 1, " + std::string(parvela::comune::TestoLingua(9871)) + " 2: "), std::string::npos);
    EXPECT_NE(r.valoriFuoriCampo[3].find(", " + std::string(parvela::comune::TestoLingua(9872)) + " 2, " + std::string(parvela::comune::TestoLingua(9873)) + " 1: "),
              std::string::npos);
    // In range, as the menu dialog writes them: nothing to say.
    std::string buono = Sostituisci(Sostituisci(base, "Address=DATA.50", "Address=50"), "Address=DATA.51", "Address=51");
    buono = Sostituisci(buono, "Value=69995", "Value=-32768");
    const EsitoLettura b = LeggiProgetto(faccia(buono, "255"), ProfiloFixture);
    ASSERT_TRUE(b.ok);
    EXPECT_TRUE(b.valoriFuoriCampo.empty()) << b.valoriFuoriCampo.front();
}

// A variable of a graphic alarm page is named with its alarm; one spread over several text cells once.
TEST(FittedValues, AlarmPageVariablesAreNamedAndASpreadVariableOnce) {
    ModelloProgetto p;
    Redim(p.Lingue[1].Pagine, 1);
    Redim(p.Lingue[1].PagineAllarmi, 2);
    Variabile v;
    v.tipoVar = "INT";
    v.indPlc = 300;
    v.inizioVariabile = 2;
    auto& celle = p.Lingue[1].Pagine[1].Celle;
    Redim(celle, 4);
    celle[2].Var = v;
    celle[3].Var = v;
    auto& allarme = p.Lingue[1].PagineAllarmi[2].Celle;
    Redim(allarme, 1);
    v.inizioVariabile = 0;
    v.nEleIndex = 256;
    v.indPlc = 0;
    allarme[1].Var = v;
    const std::vector<std::string> f = ValoriFuoriCampo(p);
    ASSERT_EQ(f.size(), 2u);
    EXPECT_NE(f[0].find(" 1, "), std::string::npos) << f[0];
    EXPECT_NE(f[0].find(" 2: indPlc = 300 (0 .. 255)"), std::string::npos) << f[0];
    EXPECT_NE(f[1].find(" 2, "), std::string::npos) << f[1];
    EXPECT_NE(f[1].find(" 1: nEleIndex = 256 (0 .. 255)"), std::string::npos) << f[1];
}

// The positions and sizes of graphic objects whose field cannot carry them: the file opens, each is
// named with its page or alarm, its object, the value and the range, kept as written through save and
// reopen; the open flow shows them in one message of their own.
TEST(FittedValues, ReaderNamesGraphicObjectValuesTheirFieldCannotCarry) {
    const std::string good = FixtureLettura("gfx_mono_2lang.vrl");
    ASSERT_TRUE(LeggiProgetto(good, ProfiloFixture).oggettiFuoriCampo.empty());
    // The key frame's four fields (object 2 of page 1), and the alarm picture's position.
    struct Luogo {
        std::string chiave, sezione, dove;
        const CampoAdattato& campo;
    };
    const auto& campi = CampiOggetto();
    // Named in the interface language, as the compiler names them.
    const auto dove = [](int id, int pagina, int oggetto) {
        return std::string(parvela::comune::TestoLingua(id)) + " " + std::to_string(pagina) + ", " +
               std::string(parvela::comune::TestoLingua(9108)) + " " + std::to_string(oggetto) + ": ";
    };
    const std::string oggetto2 = dove(9107, 1, 2);
    const Luogo luoghi[] = {
        {"0002X=", "[funzPagina1]", oggetto2, campi.at(0).campo},
        {"0002Y=", "[funzPagina1]", oggetto2, campi.at(1).campo},
        {"0002Attr=", "[funzPagina1]", oggetto2, campi.at(2).campo},
        {"0002Attr2=", "[funzPagina1]", oggetto2, campi.at(3).campo},
        {"0001X=", "[alrmGraphPagina1]", dove(9109, 1, 1), campi.at(0).campo},
    };
    for (const Luogo& l : luoghi) {
        for (const parvela::test::CasoCampo& k : parvela::test::CasiMisura(l.campo)) {
            SCOPED_TRACE(l.chiave + k.testo);
            const size_t sezione = good.find(l.sezione);
            ASSERT_NE(sezione, std::string::npos);
            const size_t da = good.find("\n" + l.chiave, sezione) + 1, a = good.find("\r\n", da);
            std::string file = good;
            file.replace(da, a - da, l.chiave + k.testo);
            EsitoLettura r = LeggiProgetto(file, ProfiloFixture);
            ASSERT_TRUE(r.ok) << r.riga << ": " << r.dettaglio;
            if (k.valore) {
                EXPECT_TRUE(r.oggettiFuoriCampo.empty()) << r.oggettiFuoriCampo.front();
                continue;
            }
            EXPECT_EQ(r.oggettiFuoriCampo, std::vector<std::string>{l.dove + DescriviFuoriCampo(l.campo, k.testo)});
            const EsitoLettura di_nuovo = LeggiProgetto(ScriviProgetto(r.modello, r.profilo), ProfiloFixture);
            ASSERT_TRUE(di_nuovo.ok);
            EXPECT_EQ(di_nuovo.oggettiFuoriCampo, r.oggettiFuoriCampo);
        }
    }
    const Aperto a = ApriTesto(Sostituisci(Sostituisci(good, "\n0002Attr=100", "\n0002Attr=70000"), "\n0004X=30", "\n0004X=3O"));
    ASSERT_TRUE(a.ok);
    EXPECT_EQ(a.p.Lingue[1].Pagine[1].FunzioniGrafiche[2].Attr, "70000");
    ASSERT_EQ(a.messaggi.size(), 1u);
    EXPECT_EQ(a.messaggi[0].rfind("Some values of graphic objects do not fit their field", 0), 0u) << a.messaggi[0];
    EXPECT_NE(a.messaggi[0].find("\n" + oggetto2 + "Attr = 70000 (0 .. 65535)\n" + dove(9107, 1, 4) + "X = 3O (0 .. 65535)"),
              std::string::npos)
        << a.messaggi[0];
}

// Every key-section line goes to the key it names: a key whose MacroP line is missing keeps its own
// release macro and parameters, and the key read before it keeps its own.
TEST(ReaderKeys, EachLineGoesToTheKeyItNames) {
    const std::string good = FixtureLettura("txt_plc_il_2lang.vrl");
    const std::string s = Sostituisci(good, "ParametriR3F_2=COM_0\r\n",
                                      "ParametriR3F_2=COM_0\r\nMacroRF_3=MAC_PAGE\r\nParametriP1F_3=99\r\n"
                                      "ParametriP2F_3=98\r\nLedActF_1=True\r\n");
    EsitoLettura r = LeggiProgetto(s, ProfiloFixture);
    ASSERT_TRUE(r.ok) << r.riga << ": " << r.dettaglio;
    const auto& k = r.modello.Lingue[1].Pagine[1].Pulsanti;
    auto tasto = [&](const std::string& nome) -> const PulsantePagina& {
        for (const auto& t : k)
            if (t.NomeTasto == nome) return t;
        ADD_FAILURE() << nome;
        return k[0];
    };
    EXPECT_EQ(tasto("F_2").MacroP, "MAC_PAGE");
    EXPECT_EQ(tasto("F_2").MacroR, "MAC_NULL");
    EXPECT_EQ(tasto("F_2").ParametriP[1], "2");
    EXPECT_EQ(tasto("F_2").ParametriP[2], "");
    EXPECT_EQ(tasto("F_3").MacroR, "MAC_PAGE");
    EXPECT_EQ(tasto("F_3").ParametriP[1], "99");
    EXPECT_EQ(tasto("F_3").ParametriP[2], "98");
    EXPECT_EQ(tasto("F_1").LedAct, tasto("F_1").Led ? -1 : 0);
    // Save keeps each line with its key.
    const std::string salvato = ScriviProgetto(r.modello, r.profilo);
    EXPECT_NE(salvato.find("MacroRF_3=MAC_PAGE\r\n"), std::string::npos);
    EXPECT_NE(salvato.find("ParametriP1F_3=99\r\n"), std::string::npos);
}

// A face-text line met twice sets the one face text it names: the key gains no blank face beside it,
// in any language, and is saved as it was.
TEST(ReaderKeys, ARepeatedFaceTextLineAddsNoFace) {
    const std::string good = FixtureLettura("gfx_colour_3lang.vrl");
    const std::string riga = "Testo000200010001=05,03,040,016,D11,DRAW,Avanti, piano,65535,255,2\r\n";
    const EsitoLettura atteso = LeggiProgetto(good, ProfiloFixture);
    const EsitoLettura r = LeggiProgetto(Sostituisci(good, riga, riga + riga), ProfiloFixture);
    ASSERT_TRUE(atteso.ok && r.ok) << r.riga << ": " << r.dettaglio;
    for (int l = 1; l <= 3; ++l)
        EXPECT_EQ(Ub(r.modello.Lingue[static_cast<size_t>(l)].Pagine[1].PulsantiGrafici[2].Testi), 1) << l;
    EXPECT_EQ(ScriviProgetto(r.modello, r.profilo), ScriviProgetto(atteso.modello, atteso.profilo));
}

// The port a file stores for a key whose macro takes none (MAC_PAGE, MAC_NULL) is read as it was
// written and saved again, as every other slot; only a free macro with no port gets the main one.
TEST(ReaderKeys, APortStoredForAFreeMacroIsKeptAsRead) {
    const std::string good = FixtureLettura("txt_plc_il_2lang.vrl");
    const std::string s = Sostituisci(Sostituisci(good, "ParametriP3F_2=COM_0\r\n", "ParametriP3F_2=COM_1\r\n"),
                                      "ParametriR3F_2=COM_0\r\n", "");
    EsitoLettura r = LeggiProgetto(s, ProfiloFixture);
    ASSERT_TRUE(r.ok) << r.riga << ": " << r.dettaglio;
    const auto& k = r.modello.Lingue[1].Pagine[1].Pulsanti;
    const PulsantePagina* f2 = nullptr;
    for (const auto& t : k)
        if (t.NomeTasto == "F_2") f2 = &t;
    ASSERT_NE(f2, nullptr);
    EXPECT_EQ(f2->ParametriP[3], "COM_1");  // MAC_PAGE: the stored port
    EXPECT_EQ(f2->ParametriR[3], "COM_0");  // MAC_NULL with none stored: the main port
    const std::string salvato = ScriviProgetto(r.modello, r.profilo);
    EXPECT_NE(salvato.find("ParametriP3F_2=COM_1\r\n"), std::string::npos);
    EsitoLettura di_nuovo = LeggiProgetto(salvato, ProfiloFixture);
    ASSERT_TRUE(di_nuovo.ok);
    EXPECT_EQ(salvato, ScriviProgetto(di_nuovo.modello, di_nuovo.profilo));
}

// A line that names no key of the terminal is refused at its own line rather than given to another key.
TEST(ReaderKeys, ALineNamingNoKeyIsRefusedAtItsLine) {
    const std::string good = FixtureLettura("txt_plc_il_2lang.vrl");
    for (const char* riga : {"MacroRF_99=MAC_PAGE", "ParametriP1NOKEY=3", "LedActZZ=True", "ParametriP=3"}) {
        SCOPED_TRACE(riga);
        const std::string s = Sostituisci(good, "ParametriR3F_2=COM_0\r\n", "ParametriR3F_2=COM_0\r\n" + std::string(riga) + "\r\n");
        EsitoLettura r = LeggiProgetto(s, ProfiloFixture);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.riga, RigaDi(s, s.find(std::string(riga) + "\r\n")));
    }
}

// A picture's text holds exactly the pixels its size states; a longer or shorter one is refused at
// its line before anything is built from it.
TEST(ReaderLimits, PictureTextMustMatchItsStatedSize) {
    const std::string good = FixtureLettura("gfx_colour_3lang.vrl");
    auto con = [&](const std::string& img) {
        return Sostituisci(good, "[funzPagina1]", "[Images]\r\nNUM_IMAGES=1\r\nIMAGE_1=" + img + "\r\n\r\n[funzPagina1]");
    };
    const std::string giusta = "0000199999" + std::string(6 * 99999, 'A');
    struct Caso {
        const char* nome;
        std::string immagine;
        bool ok;
    } casi[] = {
        {"exact", giusta, true},
        {"20 MB past its size", "0000199999" + std::string(20'000'000, 'F'), false},
        {"one pixel short", giusta.substr(0, giusta.size() - 6), false},
        {"no size", "FF00FF00FF00", false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const std::string s = con(c.immagine);
        const parvela::test::TempoProcessore a;
        EsitoLettura r = LeggiProgetto(s, ProfiloFixture);
        EXPECT_LT(a.Secondi(), 2.0);
        EXPECT_EQ(r.ok, c.ok) << r.dettaglio;
        if (!c.ok) {
            EXPECT_EQ(r.riga, RigaDi(s, s.find("IMAGE_1=")));
            EXPECT_NE(r.dettaglio.find("\"IMAGE_1\" in [Images]"), std::string::npos) << r.dettaglio;
        }
    }
    // A touch key's face picture with more digits than its size, named by its key and section.
    const std::string tasto = Sostituisci(good, "Immagine0001=0000100001FF0000", "Immagine0001=0000100001FF0000FF00");
    EsitoLettura r = LeggiProgetto(tasto, ProfiloFixture);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.riga, RigaDi(tasto, tasto.find("Immagine0001=")));
    EXPECT_NE(r.dettaglio.find("\"Immagine0001\" in [TPulsantiPagina1]"), std::string::npos) << r.dettaglio;
}

// Seeded damage of every kind to each sound fixture: the reader never crashes, a refusal comes with
// its message and what is wrong, and what it accepts is written and read again.
TEST(ReaderLimits, DamagedFixturesAreRefusedWithAReasonOrReadWhole) {
    const char* const fixtures[] = {"txt_min.vrl", "txt_plc_il_2lang.vrl", "gfx_colour_3lang.vrl",
                                    "none_plc_ladder.vrl", "gfx_mono_2lang.vrl"};
    const ::parvela::test::GiriFuzz giri(16, std::chrono::seconds(20), 10);
    for (const char* f : fixtures) {
        SCOPED_TRACE(f);
        const std::string buono = FixtureLettura(f);
        parvela::test::Mutatore m(2026);
        int letti = 0;
        for (int giro = 0; giri.Ancora(giro); ++giro) {
            const std::string s = m.Muta(buono);
            const EsitoLettura r = LeggiProgetto(s, ProfiloFixture);
            if (!r.ok) {
                ASSERT_NE(r.messaggio, 0) << giro;
                ASSERT_FALSE(r.dettaglio.empty()) << giro;
                continue;
            }
            ++letti;
            const std::string scritto = ScriviProgetto(r.modello, r.profilo);
            const EsitoLettura r2 = LeggiProgetto(scritto, ProfiloFixture);
            ASSERT_TRUE(r2.ok) << giro << ": line " << r2.riga << ": " << r2.dettaglio;
            // A symbol cut to its twelve characters may end in a blank, which the next reading trims:
            // from the second writing on the file reads and writes alike.
            const std::string secondo = ScriviProgetto(r2.modello, r2.profilo);
            const EsitoLettura r3 = LeggiProgetto(secondo, ProfiloFixture);
            ASSERT_TRUE(r3.ok) << giro << ": line " << r3.riga << ": " << r3.dettaglio;
            ASSERT_EQ(ScriviProgetto(r3.modello, r3.profilo), secondo) << giro;
        }
        // Both roads were walked: a reader that refused every damaged file would pass unseen otherwise.
        EXPECT_GT(letti, 0);
    }
}

// A stored bit number is kept as its whole part, an absurd one at the limits, for the build to refuse by name.
TEST(ReaderKeys, ABitNumberIsReadAsItsWholePartWhateverItsSize) {
    const std::string good = FixtureLettura("gfx_mono_2lang.vrl");
    const size_t da = good.find("0001bitIndex=0\r\n");
    ASSERT_NE(da, std::string::npos);
    const struct {
        const char* scritto;
        const char* letto;
    } casi[] = {{"7.9", "7"}, {"-7.9", "-7"}, {"1e30", "9223372036854775807"}, {"-1e30", "-9223372036854775808"}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.scritto);
        std::string file = good;
        file.replace(da, std::strlen("0001bitIndex=0"), std::string("0001bitIndex=") + c.scritto);
        EsitoLettura r = LeggiProgetto(file, ProfiloFixture);
        ASSERT_TRUE(r.ok) << r.riga << ": " << r.dettaglio;
        EXPECT_EQ(r.modello.Lingue[1].Pagine[1].Celle[1].Var->bitIndex, c.letto);
    }
}

// Every key of a page variable lands in its own field, and a key that differs from one of them in a
// single character is passed over, the one beside another key's first, middle and last characters
// and length too.
TEST(ReaderKeys, EveryVariableKeyTakesItsOwnFieldAndNearMissesNone) {
    const std::string good = FixtureLettura("gfx_mono_2lang.vrl");
    const size_t da = good.find("0001bitIndex=0"), a = good.find("0001PWD=0\r\n");
    ASSERT_NE(da, std::string::npos);
    ASSERT_NE(a, std::string::npos);
    const char* const righe[] = {
        "bitIndex=3", "cifreVar=6", "dimVar=WORD_WIDE", "varDim=SIGN", "ENA=1", "ENG=2", "idVariabile=77",
        "index=9", "indIndex=DATA.5", "indPlc=4", "indVarInt=BIT", "inizioVariabile=1", "massimo=812",
        "minimo=-12", "nEleIndex=11", "puntoVar=2", "sMaxENG=40.5", "sMinENG=-3.25", "tipoVar=INT",
        "tMinENG=1.5", "tMaxENG=99.75", "valCom=COM_1", "REMM=1", "RFS=1", "BOX=1", "BW=1", "RIC=1",
        "CAL=1", "IMM=1", "OMR_HEX=1", "Div_AsseY=5", "MaxBitScale=2.5", "BlinkVariable=1", "DinamicColor=1",
        "PASSWORD=1",
        // Near misses: each would change a field above if it were taken.
        "BlXnkVariable=0", "inXzioVariabile=7", "sMaxEXG=1", "tMinEXG=1", "BOY=0", "box=0", "ENAA=0",
        "indexx=0", "cifreVar2=1", "Bw=0", "RFs=0", "PWX=1", "Num_Refs=3",
        "PWD=1"};
    std::string blocco;
    for (const char* r : righe) blocco += std::string("0001") + r + "\r\n";
    std::string file = good;
    file.replace(da, a + std::strlen("0001PWD=0\r\n") - da, blocco);
    EsitoLettura r = LeggiProgetto(file, ProfiloFixture);
    ASSERT_TRUE(r.ok) << r.riga << ": " << r.dettaglio;
    const Variabile& v = *r.modello.Lingue[1].Pagine[1].Celle[1].Var;
    EXPECT_EQ(v.bitIndex, "3");
    EXPECT_EQ(v.cifreVar, 6);
    EXPECT_EQ(v.dimVar, "WORD_WIDE");
    EXPECT_EQ(v.varDim, "SIGN");
    EXPECT_EQ(v.ENA, 1);
    EXPECT_EQ(v.ENG, 2);
    EXPECT_EQ(v.idVariabile, "77");
    EXPECT_EQ(v.index, 9);
    EXPECT_EQ(v.indIndex, "DATA.5");
    EXPECT_EQ(v.indPlc, 4);
    EXPECT_EQ(v.indVarInt, "BIT");
    EXPECT_EQ(v.inizioVariabile, 1);
    EXPECT_EQ(v.massimo, "812");
    EXPECT_EQ(v.minimo, "-12");
    EXPECT_EQ(v.nEleIndex, 11);
    EXPECT_EQ(v.puntoVar, 2);
    EXPECT_DOUBLE_EQ(v.sMaxENG, 40.5);
    EXPECT_DOUBLE_EQ(v.sMinENG, -3.25);
    EXPECT_EQ(v.tipoVar, "INT");
    EXPECT_DOUBLE_EQ(v.tMinENG, 1.5);
    EXPECT_DOUBLE_EQ(v.tMaxENG, 99.75);
    EXPECT_EQ(v.valCom, "COM_1");
    EXPECT_EQ(v.REMM, 1);
    EXPECT_EQ(v.RFS, 1);
    EXPECT_EQ(v.BOX, 1);
    EXPECT_EQ(v.BW, 1);
    EXPECT_EQ(v.RIC, 1);
    EXPECT_EQ(v.CAL, 1);
    EXPECT_EQ(v.IMM, 1);
    EXPECT_EQ(v.OMR_HEX, 1);
    EXPECT_EQ(v.Div_AsseY, 5);
    EXPECT_DOUBLE_EQ(v.MaxBitScale, 2.5);
    EXPECT_EQ(v.BlinkVariable, 1);
    EXPECT_EQ(v.DinamicColor, 1);
    EXPECT_EQ(v.PASSWORD, 1);
    EXPECT_EQ(v.PWD, 1);
}
