// The GNU-dialect page source: golden files for each kind of terminal, checked by the real
// assembler against the shipped equates, and the writer's failures and state.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "build/Banco.h"
#include "common/Testo.h"
#include "compile/Fixture.h"
#include "compile/asm/PagineAseg.h"
#include "compile/asm/OriginiGnu.h"
#include "compile/asm/PagineGnu.h"
#include "compile/build/Compilazione.h"
#include "platform/HiResTimer.h"
#include "platform/MessageSink.h"
#include "platform/ProgramFolder.h"
#include "platform/SettingsStore.h"
#include "support/TempFolder.h"
#include "project/CasiCampi.h"

namespace fs = std::filesystem;
namespace gnu = parvela::compile::gnu;
namespace pg = parvela::progetto;
namespace cp = parvela::compile;
using parvela::catalogo::ConfigurazioneTerminale;
using parvela::test::ReadFileBytes;
using parvela::test::TempFolder;
using parvela::test::WriteFileBytes;

namespace {

const fs::path kGolden = fs::path(PARVELA_TEST_DATA) / "asm";
const fs::path kShippedData = fs::path(PARVELA_SHIPPED_DATA);

struct Caso {
    std::string nome;     // golden file
    std::string cartella; // model folder with the equates
    ConfigurazioneTerminale t;
    pg::ModelloProgetto p;
    cp::ModelloS20 m;
    size_t larghezzaLingua = 0;  // bytes of a language entry and what follows it
    size_t codaLingue = 0;       // bytes after the last entry
};

ConfigurazioneTerminale TerminaleGnu(const std::string& modello, const std::string& display, const std::string& tasti,
                                  const std::string& arm, const std::string& domotica, const std::string& colori,
                                  int colonne, int righe, int x, int y, const std::string& canOpen) {
    ConfigurazioneTerminale t;
    t.LineaModello = modello;
    t.Display = display;
    t.Keys = tasti;
    t.CpuARM = arm;
    t.Domotica = domotica;
    t.DisplayColori = colori;
    t.N_cols = colonne;
    t.N_rows = righe;
    t.X_max = x - 1;
    t.Y_max = y - 1;
    t.Can_Open = canOpen;
    t.Ladder_Interpretato = "YES";
    return t;
}

// A project whose languages have these names and `pagine` pages each (and as many alarm pages).
pg::ModelloProgetto Progetto(std::vector<std::string> lingue, int pagine, int allarmi = 0) {
    pg::ModelloProgetto p;
    pg::Redim(p.Lingue, static_cast<int>(lingue.size()));
    for (size_t l = 0; l < lingue.size(); ++l) {
        p.Lingue[l + 1].Nome = lingue[l];
        pg::Redim(p.Lingue[l + 1].Pagine, pagine);
        pg::Redim(p.Lingue[l + 1].PagineAllarmi, allarmi);
    }
    return p;
}

pg::FunzioneGrafica Oggetto(const std::string& tipo, const std::string& x, const std::string& y, const std::string& modo,
                            const std::string& attr = "", const std::string& attr2 = "", const std::string& attr3 = "",
                            const std::string& car = "", int16_t font = 0, const std::string& fore = "0",
                            const std::string& back = "0") {
    pg::FunzioneGrafica f;
    f.Tipo = tipo;
    f.X = x;
    f.Y = y;
    f.Modo = modo;
    f.Attr = attr;
    f.Attr2 = attr2;
    f.Attr3 = attr3;
    f.Car = car;
    f.Font = font;
    f.ForeColor = fore;
    f.BackColor = back;
    return f;
}

void Generali(cp::ModelloS20& m, const char* lingue, const char* pagine, const char* allarmi) {
    m.DatiGenerali = {lingue, pagine, allarmi, "0001", "000A"};
    m.SetupData.TempoScrollAllarmi = "05";
}

// Characters of a text page or alarm, two hexadecimal digits each.
std::string Esa(const std::string& testo) {
    std::string r;
    char b[3];
    for (unsigned char c : testo) {
        std::snprintf(b, sizeof b, "%02X", c);
        r += b;
    }
    return r;
}

std::string Riga(const std::string& t, size_t n = 20) { return t + std::string(n - t.size(), ' '); }

cp::S20Pagina PaginaTesto(const std::string& opzioni, const std::string& led, const std::string& testo) {
    cp::S20Pagina c;
    c.Opzioni = opzioni;
    c.Led = led;
    c.Testo = Esa(testo);
    c.NumeroVariabili = "00";
    c.MascheraTastiP = c.MascheraTastiR = "0000";
    c.MascheraTastiFP = c.MascheraTastiFR = "00000000";
    return c;
}

cp::S20Immagine Immagine(const std::string& indirizzo, const std::string& w, const std::string& h, const std::string& dati) {
    cp::S20Immagine im;
    im.Indirizzo = indirizzo;
    im.Larghezza = w;
    im.Altezza = h;
    im.Dati = dati;
    return im;
}

cp::VoceOggettoGrafico VoceImmagine(const std::string& x, const std::string& y, const std::string& puntatore) {
    cp::VoceOggettoGrafico o;
    o.X = x;
    o.Y = y;
    o.PuntatoreImmagine = puntatore;
    return o;
}

Caso NessunDisplay() {
    Caso c{"gnu_nessun_display.asm", "QO_670",
           TerminaleGnu("Model=QO_670", "NONE", "F_1..F_4,E", "NO", "", "No", 40, 4, 240, 32, "NO"),
           Progetto({"English", "Italiano lungo"}, 3), {}, 9, 0};
    Generali(c.m, "0002", "0003", "0002");
    return c;
}

// Text terminal without home automation, two languages of 4 rows by 20 columns.
Caso Testo() {
    Caso c{"gnu_testo.asm", "QO_660M",
           TerminaleGnu("Model=QO_660M", "TEXT", "F_1..F_6,E,C,U,D,L,R", "NO", "NO", "No", 20, 4, 120, 32, "NO"),
           Progetto({"English", "Deutsch"}, 1), {}, 12, 2};
    Generali(c.m, "0002", "0001", "0001");
    c.m.Pagine.push_back(PaginaTesto("0102", "00000005",
                                     Riga("Pump \"A\"") + Riga("C:\\temp") + Riga("") + Riga("Row 3") +
                                         Riga("Pumpe \"A\"") + Riga("Zeile 1") + Riga("") + Riga("Zeile 3")));
    cp::S20Allarme a;
    a.Testo = Esa(Riga("Alarm 1") + Riga("Level \"low\"") + Riga("") + Riga("") + Riga("Alarm 1 de") + Riga("") +
                  Riga("") + Riga("Ende"));
    c.m.Allarmi.push_back(a);
    return c;
}

// The home-automation model: its text pages and alarms take the window forms.
Caso Wyl45() {
    Caso c{"gnu_wyl45.asm", "WYL_45",
           TerminaleGnu("Model=WYL_45", "TEXT", "E,C,U,R", "NO", "NO", "No", 20, 4, 120, 32, "YES"),
           Progetto({"Italiano"}, 1), {}, 10, 0};
    Generali(c.m, "0001", "0001", "0001");
    c.m.Pagine.push_back(PaginaTesto("0000", "00000003", Riga("Temperatura") + Riga("") + Riga("") + Riga("Fine")));
    cp::S20Allarme a;
    a.Testo = Esa(Riga("ALLARME caldaia") + Riga("Pressione") + Riga("") + Riga("ultima"));
    c.m.Allarmi.push_back(a);
    return c;
}

Caso Qo719() {
    Caso c{"gnu_qo719.asm", "QO_719",
           TerminaleGnu("Model=QO_719", "TEXT", "D,A,B,C", "NO", "NO", "No", 20, 4, 120, 32, "NO"),
           Progetto({"Italiano1234", "En"}, 1), {}, 10, 2};
    Generali(c.m, "0002", "0001", "0000");
    c.m.Pagine.push_back(PaginaTesto("0001", "00000000", std::string(160, ' ')));
    return c;
}

Caso Qo650d() {
    Caso c{"gnu_qo650d.asm", "QO_650D",
           TerminaleGnu("Model=QO_650D", "TEXT", "F_1..F_4,E,C,U,D,L,R", "NO", "YES", "No", 20, 2, 120, 16, "NO"),
           Progetto({"Italiano", "English"}, 1), {}, 10, 2};
    Generali(c.m, "0002", "0001", "0000");
    c.m.Pagine.push_back(PaginaTesto("0000", "00000000", Riga("Uno") + Riga("Due") + Riga("One") + Riga("Two")));
    return c;
}

// Graphic page with texts, every kind of drawing, an image, a menu; a graphic alarm; images.
void PaginaGrafica(Caso& c, bool colori) {
    pg::Pagina& p1 = c.p.Lingue[1].Pagine[1];
    p1.ColoreSfondo = "16777215";
    p1.ForeScritta = "255";
    p1.FunzioniGrafiche = {{},
                           Oggetto("TEXT", "17", "16", "DRAW", "", "", "D11", "Set \"A\"", 1, "255", "0"),
                           Oggetto("RECTA", "10", "20", "DRAW_FILL", "30", "15", "", "", 0, "65280"),
                           Oggetto("TEXT", "0", "0", "DEL", "", "", "D12", "Back\\", 0, "0", "16777215"),
                           Oggetto("CIRCLE", "10", "10", "DEL", "7", "15", "", "", 0, "16711680"),
                           Oggetto("IMAGE", "12", "24", "DRAW"),
                           Oggetto("MENU", "12", "24", "DRAW", "", "", "", "", 3, "255", "16777215"),
                           Oggetto("LINE", "0", "0", "DEL", "239", "127"),
                           Oggetto("WINKEYGRID", "1", "1", "DRAW", "5", "2"),
                           Oggetto("ROUNDRECTA", "40", "40", "DEL_FILL", "20", "10"),
                           Oggetto("PIXEL", "5", "6", "DRAW"),
                           Oggetto("WINKEY", "50", "60", "DRAW", "20", "16"),
                           Oggetto("RECTA", "100", "20", "DEL_FILL", "30", "15")};
    pg::MenuGrafico menu;
    menu.NumItem = 3;
    menu.DimItem = "D11";
    menu.CursorShape = 3;
    menu.AddrPos = "DATA.123";
    menu.Voci[1] = {"Start", "MAC_PAGE", "2", 5, "1", "COM_0"};
    menu.Voci[2] = {"Stop \"now\"", "MAC_SETFLG", "7", 0, "", ""};
    menu.Voci[3] = {"Exit", "", "", 0, "", ""};
    p1.MenuGrafici.push_back(menu);
    for (size_t l = 2; l < c.p.Lingue.size(); ++l) {
        pg::Pagina& pl = c.p.Lingue[l].Pagine[1];
        pl.FunzioniGrafiche = p1.FunzioniGrafiche;
        pl.FunzioniGrafiche[1].Car = "Imposta";
        pl.FunzioniGrafiche[1].Font = 2;
        pl.FunzioniGrafiche[1].ForeColor = "65535";
        pl.FunzioniGrafiche[3].Car = "Indietro";
        pl.MenuGrafici = p1.MenuGrafici;
        pl.MenuGrafici[1].Voci[1].Text = "Avvio";
        pl.MenuGrafici[1].Voci[2].Text = "Ferma";
        pl.MenuGrafici[1].Voci[3].Text = "Esci";
    }
    cp::S20Pagina cp1 = PaginaTesto(colori ? "0105" : "0103", "00000001", "");
    for (size_t l = 1; l < c.p.Lingue.size(); ++l) cp1.ListaTesti.insert(cp1.ListaTesti.end(), {1, 3});
    for (int k : {2, 4, 7, 8, 9, 10, 11, 12}) cp1.Funzioni.push_back(p1.FunzioniGrafiche[size_t(k)]);
    if (!colori) cp1.Funzioni[3].X = cp1.Funzioni[3].Y = "0";  // cells on monochrome terminals
    cp1.Oggetti = {VoceImmagine(colori ? "000C" : "02", colori ? "0018" : "03", "00000400"),
                   VoceImmagine("00", "00", "00000999")};
    c.m.Pagine.push_back(cp1);
    // The second page is empty: no text, drawing, image or menu.
    c.m.Pagine.push_back(PaginaTesto("0000", "00000000", ""));

    pg::Pagina& a1 = c.p.Lingue[1].PagineAllarmi[1];
    a1.Attributi = "255";
    a1.ColoreSfondo = "16777215";
    a1.ForeScritta = "65280";
    a1.BackAlarm = "0";
    a1.FunzioniGrafiche = {{}, Oggetto("LINE", "1.7", "2", "DRAW", "100.9", "50"),
                           Oggetto("TEXT", "16", "8", "DRAW", "", "", "D22", "Overheat", 1, "255", "0")};
    for (size_t l = 2; l < c.p.Lingue.size(); ++l) {
        c.p.Lingue[l].PagineAllarmi[1] = a1;
        c.p.Lingue[l].PagineAllarmi[1].FunzioniGrafiche[2].Car = "Surriscaldo";
    }
    cp::S20Allarme a;
    for (size_t l = 1; l < c.p.Lingue.size(); ++l) a.Testi.push_back(2);
    a.Funzioni = {a1.FunzioniGrafiche[1], Oggetto("CIRCLE", "20", "20", "DEL_FILL", "10", "255", "", "", 0, "255")};
    a.Oggetti = {VoceImmagine(colori ? "0004" : "01", colori ? "0008" : "01", "00000400")};
    c.m.Allarmi.push_back(a);
}

Caso GraficoMono() {
    Caso c{"gnu_grafico_mono.asm", "QO_671",
           TerminaleGnu("Model=QO_671", "GRAPHIC", "F_1..F_8,E,C,U,D,L,R,ALR", "NO", "NO", "No", 40, 16, 240, 128, "YES"),
           Progetto({"English", "It\"aliano"}, 2, 1), {}, 12, 2};  // escaped after the cut
    Generali(c.m, "0002", "0002", "0001");
    PaginaGrafica(c, false);
    // A press macro on E and a release macro on F_1.
    cp::S20Pagina& pagina = c.m.Pagine[0];
    pagina.MascheraTastiP = "0001";
    pagina.ListaMacroP = {{"E", "01", "01", "01", "000C", "0002"}};
    pagina.MascheraTastiFR = "00000001";
    pagina.ListaMacroR = {{"F_1", "03", "01", "00", "0005", "0000"}};
    // 2 columns by 1 row of 8-pixel cells: 16 bytes, the last line filled with a zero item.
    c.m.Immagini = {Immagine("000400", "02", "01", "0102030405060708090A0B0C0D0E0F"),
                    Immagine("000410", "01", "01", "FF00FF00FF00FF00")};
    return c;
}

Caso GraficoColori() {
    Caso c{"gnu_grafico_colori.asm", "QO_686",
           TerminaleGnu("Model=QO_686", "GRAPHIC", "TOUCH", "NO", "NO", "Yes", 40, 30, 320, 240, "YES"),
           Progetto({"English"}, 2, 1), {}, 12, 2};
    Generali(c.m, "0001", "0002", "0001");
    PaginaGrafica(c, true);
    // A touch key with a face text.
    cp::S20PulsanteTouch k;
    k.Oggetto = 13;
    k.CodiceTasto = "01";
    k.Attributo = "05";
    k.X = "0010";
    k.Y = "0020";
    k.Larghezza = "0030";
    k.Altezza = "0018";
    k.ColoreFore = "0F";
    k.ColoreBack = "E0";
    k.CodiceMacroP = "01";
    k.ComP = "01";
    k.PlcP = "02";
    k.Par1P = "0002";
    k.Par2P = "0000";
    k.CodiceMacroR = "00";
    k.ComR = "01";
    k.PlcR = "00";
    k.Par1R = k.Par2R = "0000";
    k.PuntatoriTesti = {"00000500"};
    cp::TestoTouch f;
    f.X = "01";
    f.Y = "01";
    f.Testo = "476F";
    f.Stringa = "Go";
    f.ValoreDimensione = "00";
    f.ValoreModo = "00";
    f.Font = "00";
    f.Fore = "0F";
    f.Back = "E0";
    k.TestiTouch = {{f}};
    c.m.Pagine[0].PulsantiTouch = {k};
    c.m.Immagini = {Immagine("000400", "0003", "0002", "0A0B0C0D0E0F"), Immagine("000460", "0004", "0001", "01020304")};
    return c;
}

Caso ArmMono() {
    Caso c{"gnu_arm_mono.asm", "DUX",
           TerminaleGnu("Model=DUX", "GRAPHIC", "E,C,U,D", "YES", "NO", "No", 40, 16, 240, 128, "NO"),
           Progetto({"English", "Francais12345"}, 2, 1), {}, 11, 2};
    Generali(c.m, "0002", "0002", "0001");
    PaginaGrafica(c, false);
    c.m.Immagini = {Immagine("000400", "01", "01", "0102030405060708")};
    return c;
}

Caso ArmColori() {
    Caso c{"gnu_arm_colori.asm", "DUX",
           TerminaleGnu("Model=DUX", "GRAPHIC", "E,C,U,D", "YES", "NO", "YES", 40, 16, 240, 128, "NO"),
           Progetto({"English"}, 2, 1), {}, 11, 2};
    Generali(c.m, "0001", "0002", "0001");
    PaginaGrafica(c, true);
    c.m.Immagini = {Immagine("000400", "000A", "0001", "00010203040506070809")};
    return c;
}

std::vector<Caso> Casi() {
    return {NessunDisplay(), Testo(), Wyl45(), Qo719(), Qo650d(), GraficoMono(), GraficoColori(), ArmMono(), ArmColori()};
}

// The firmware constants of the shipped catalogue name the macros and attributes.
std::string Genera(Caso& c) {
    parvela::comune::CaricaValoriCostanti(kShippedData / "Parvela.cfg");
    return gnu::TestoPagesAsm(c.p, c.m, c.t);
}

// Assembles a page source against a model's equates: the assembler's and nm -u's output.
struct Assemblato {
    int esito = -1;
    std::string messaggi, indefiniti;
};
Assemblato Assembla(const fs::path& cartella, const std::string& modello, const std::string& testo) {
    Assemblato a;
    fs::copy_file(kShippedData / "models" / modello / "pagequ.asm", cartella / "pagequ.asm", fs::copy_options::overwrite_existing);
    WriteFileBytes(cartella / "pages.asm", testo);
    a.esito = parvela::test::Shell(cartella, "h8300-hms-as pages.asm -o pages.o", a.messaggi);
    if (a.esito == 0) parvela::test::Shell(cartella, "h8300-hms-nm -u pages.o", a.indefiniti);
    return a;
}

// Global symbols and their addresses in an assembled object.
std::map<std::string, unsigned> Simboli(const fs::path& cartella, const std::string& oggetto) {
    std::string out;
    parvela::test::Shell(cartella, "h8300-hms-nm " + oggetto, out);
    std::map<std::string, unsigned> r;
    char nome[256];
    unsigned a;
    char tipo;
    for (size_t da = 0; da < out.size();) {
        size_t fine = out.find('\n', da);
        if (fine == std::string::npos) fine = out.size();
        if (std::sscanf(out.substr(da, fine - da).c_str(), "%x %c %255s", &a, &tipo, nome) == 3) r[nome] = a;
        da = fine + 1;
    }
    return r;
}

}  // namespace

TEST(GnuPages, MatchesTheGoldenFileForEachKindOfTerminal) {
    for (Caso& c : Casi()) {
        const std::string testo = Genera(c);
        if (std::getenv("PARVELA_REGOLD")) WriteFileBytes(kGolden / c.nome, testo);
        EXPECT_EQ(testo, ReadFileBytes(kGolden / c.nome)) << c.nome;
    }
}

// Each file assembles silently against its model's equates, every symbol it names is defined, and
// the blocks the firmware finds by address sit where it looks for them.
TEST(GnuPages, AssemblesWithTheModelEquatesAtTheExpectedAddresses) {
    for (Caso& c : Casi()) {
        TempFolder dir;
        const std::string testo = Genera(c);
        // Its three origins are fixed and what stands before each is of fixed size (the "Pages" mark,
        // the parameter block of 14 or 16 bytes): no project places one block over another, which
        // the set-up source's check would name.
        EXPECT_TRUE(gnu::OriginiSovrapposte(testo).empty()) << c.nome;
        const Assemblato a = Assembla(dir.path(), c.cartella, testo);
        ASSERT_EQ(a.esito, 0) << c.nome << "\n" << a.messaggi;
        EXPECT_EQ(a.messaggi, "") << c.nome;
        EXPECT_EQ(a.indefiniti, "") << c.nome;
        const auto s = Simboli(dir.path(), "pages.o");
        EXPECT_EQ(s.at("_PARAMETERS"), 0x10u) << c.nome;
        EXPECT_EQ(s.at("_PAGES_START"), 0x100u) << c.nome;
        EXPECT_EQ(s.at("LANG_LIST"), 0x110u) << c.nome;
        EXPECT_EQ(s.at("_SIGN") % 2, 0u) << c.nome;
        const size_t lingue = std::strtoul(c.m.DatiGenerali.NumeroLingue.c_str(), nullptr, 16);
        EXPECT_EQ(s.at("PAGE_LIST") - s.at("LANG_LIST"), lingue * c.larghezzaLingua + c.codaLingue) << c.nome;
        // A colour bitmap is its 54-byte header and its padded rows.
        if (c.nome == "gnu_grafico_colori.asm") {
            EXPECT_EQ(s.at("objS_001") - s.at("objS_000"), 54u + 2 * 8);
        }
    }
}

// A text display on an ARM processor points to object tables: it gets them, empty, and its alarms
// take the graphic record, so the file still assembles with every label defined.
TEST(GnuPages, TextDisplayWithArmProcessorAssembles) {
    Caso c = Testo();
    c.t.CpuARM = "YES";
    TempFolder dir;
    const std::string testo = Genera(c);
    const Assemblato a = Assembla(dir.path(), c.cartella, testo);
    ASSERT_EQ(a.esito, 0) << a.messaggi;
    EXPECT_EQ(a.messaggi, "");
    EXPECT_EQ(a.indefiniti, "");
    EXPECT_NE(testo.find("text_000_1:\r\n       .byte   0\r\n"), std::string::npos);
    EXPECT_NE(testo.find("funz_000:\r\n       .word   0\r\n\r\n       .global obj_000\r\nobj_000:\r\n       .byte   0\r\n"),
              std::string::npos);
}

TEST(GnuPages, HomeAutomationModelLeavesTheTerminalAsItWas) {
    Caso c = Wyl45();
    const std::string testo = Genera(c);
    EXPECT_EQ(c.t.Domotica, "NO");
    EXPECT_NE(testo.find("       .byte    0,1,D11,DRAW\r\n"), std::string::npos);
}

// Language names and text alarms holding quotes, backslashes, control bytes and bytes above 127
// assemble to their own bytes: a name cut to the list width before it is escaped, a plain alarm row
// by row, a window alarm's first row of each language from its eighth character.
TEST(GnuPages, LanguageNamesAndTextAlarmsAssembleToTheirOwnBytes) {
    const std::string strano = std::string("\\\"\xE9\x01\x00\x7F", 6);
    auto memoria = [](Caso& c, std::map<std::string, unsigned>& simboli) {
        TempFolder dir;
        const Assemblato a = Assembla(dir.path(), c.cartella, Genera(c));
        EXPECT_EQ(a.esito, 0) << c.nome << "\n" << a.messaggi;
        std::string out;
        EXPECT_EQ(parvela::test::Shell(dir.path(), "h8300-hms-objcopy -O binary pages.o pages.bin", out), 0) << out;
        simboli = Simboli(dir.path(), "pages.o");
        return ReadFileBytes(dir.path() / "pages.bin");
    };
    std::map<std::string, unsigned> s;

    Caso testo = Testo();  // 11 characters a name, 20 columns by 4 rows
    testo.p.Lingue[1].Nome = "C:" + strano + "abcdefgh";
    testo.p.Lingue[2].Nome = std::string("\xC4", 1) + "\\";
    const std::string righe = Riga("A" + strano + "z") + Riga("") + Riga("") + Riga(strano) + Riga("") + Riga("") +
                              Riga("") + Riga("\"Ende\\");
    testo.m.Allarmi[0].Testo = Esa(righe);
    std::string bin = memoria(testo, s);
    ASSERT_TRUE(s.count("LANG_LIST") && s.count("all_000"));
    EXPECT_EQ(bin.substr(s.at("LANG_LIST"), 26),
              ("C:" + strano + "abc") + '\0' + std::string("\xC4\\         ", 11) + '\0' + std::string(2, '\0'));
    EXPECT_EQ(bin.substr(s.at("all_000"), righe.size()), righe);

    Caso finestra = Wyl45();  // one language of 4 rows by 20 columns
    const std::string prima = Riga("1234567" + strano + "\"x"), seconda = Riga(strano + "\\");
    finestra.m.Allarmi[0].Testo = Esa(prima + seconda + Riga("") + Riga(""));
    bin = memoria(finestra, s);
    ASSERT_TRUE(s.count("a_txt_000_0"));
    const unsigned da = s.at("a_txt_000_0");
    ASSERT_LT(da + 1 + 4 + 14 + 4 + 21, bin.size());
    EXPECT_EQ(bin[da], '\4');
    EXPECT_EQ(bin.substr(da + 1 + 4, 14), prima.substr(7) + '\0');
    EXPECT_EQ(bin.substr(da + 1 + 4 + 14 + 4, 21), seconda + '\0');
}

TEST(GnuPages, ValuesTheFileCannotCarryStopTheWriter) {
    Caso c = GraficoColori();
    c.m.Immagini[1].Larghezza = "10000";
    EXPECT_THROW(Genera(c), gnu::ErroreScrittura);
    Caso d = Testo();
    d.m.Pagine.clear();
    EXPECT_THROW(Genera(d), gnu::ErroreScrittura);
}

// A project text that stands for one name or number and is neither stops the writer naming where
// it is: "D11,1" would assemble into two bytes and move every field after it.
TEST(GnuPages, TextsThatStandForOneOperandAreOneOrStopTheWriter) {
    const struct {
        Caso (*caso)();
        void (*cambia)(Caso&);
        const char* atteso;
    } casi[] = {
        {GraficoMono, [](Caso& c) { c.p.Lingue[1].Pagine[1].FunzioniGrafiche[1].Attr3 = "D11,1"; }, " 1, Attr3 = D11,1"},
        {ArmColori, [](Caso& c) { c.p.Lingue[1].PagineAllarmi[1].FunzioniGrafiche[2].Attr3 = "D22 1"; }, " 2, Attr3 = D22 1"},
        {GraficoMono, [](Caso& c) { c.m.Pagine[0].Funzioni[0].Modo = "DRAW+1"; }, " 1, RECTA, Modo = DRAW+1"},
        {GraficoMono, [](Caso& c) { c.m.Allarmi[0].Funzioni[1].Modo = "DEL;x"; }, " 1, CIRCLE, Modo = DEL;x"},
        {GraficoMono, [](Caso& c) { c.p.Lingue[1].Pagine[1].MenuGrafici[1].DimItem = "D11\xC0"; }, "menu_000, DimItem = D11"},
        {GraficoColori, [](Caso& c) { c.p.Lingue[1].Pagine[1].MenuGrafici[1].Voci[2].Macro = "MAC_PAGE,2"; },
         "menu_000, 2, Macro = MAC_PAGE,2"},
        {ArmMono, [](Caso& c) { c.p.Lingue[1].Pagine[1].MenuGrafici[1].Voci[1].ValCom = "COM_0 1"; }, "menu_000, 1, ValCom = COM_0 1"},
    };
    for (const auto& caso : casi) {
        parvela::platform::RecordingMessageSink sink;
        Caso c = caso.caso();
        ASSERT_NO_THROW(Genera(c)) << caso.atteso;  // the case as it stands writes
        caso.cambia(c);
        EXPECT_THROW(Genera(c), gnu::ErroreScrittura) << caso.atteso;
        ASSERT_EQ(sink.Numeri(), std::vector<int>{gnu::kMsgOperandoNonSingolo}) << caso.atteso;
        EXPECT_NE(sink.messaggi[0].testo.find(caso.atteso), std::string::npos) << sink.messaggi[0].testo;
    }
}

// A project name written where a firmware constant goes that is also a label of the file assembled,
// silently, as that label's address: every place that writes such a name stops the writer naming
// where it is. Each case writes as it stands and stops with its name changed.
TEST(GnuPages, ProjectNamesThatAreLabelsOfTheFileStopTheWriter) {
    const struct {
        void (*scrivi)(bool ostile);
        const char* atteso;
    } casi[] = {
        {[](bool o) { Caso c = GraficoMono(); if (o) c.p.Lingue[1].Pagine[1].FunzioniGrafiche[1].Attr3 = "page_000"; Genera(c); },
         " 1, Attr3 = page_000"},
        {[](bool o) { Caso c = ArmColori(); if (o) c.p.Lingue[1].PagineAllarmi[1].FunzioniGrafiche[2].Attr3 = "all_000"; Genera(c); },
         " 2, Attr3 = all_000"},
        {[](bool o) { Caso c = GraficoMono(); if (o) c.m.Pagine[0].Funzioni[0].Modo = "objS_000"; Genera(c); },
         " 1, RECTA, Modo = objS_000"},
        {[](bool o) { Caso c = GraficoMono(); if (o) c.p.Lingue[1].Pagine[1].MenuGrafici[1].DimItem = "menu_000"; Genera(c); },
         "menu_000, DimItem = menu_000"},
        {[](bool o) { Caso c = GraficoColori(); if (o) c.p.Lingue[1].Pagine[1].MenuGrafici[1].Voci[2].Macro = "LANG_LIST"; Genera(c); },
         "menu_000, 2, Macro = LANG_LIST"},
        {[](bool o) { Caso c = ArmMono(); if (o) c.p.Lingue[1].Pagine[1].MenuGrafici[1].Voci[1].ValCom = "page_001"; Genera(c); },
         "menu_000, 1, ValCom = page_001"},
        {[](bool o) {
             // A variable's size word, through a real compile (the image takes an unknown word as 0).
             fixture::Cartella cartella;
             cp::ContestoS20 c;
             pg::ModelloProgetto p = fixture::GraficoMono(c);
             if (o) p.Lingue[1].Pagine[1].Celle[1].Var.Modifica().dimVar = "var_000_0";
             ASSERT_TRUE(cp::CompilaPagine(p, c));
             gnu::TestoPagesAsm(p, cp::Compilato().s20, c.terminale);
         },
         ": dimVar = var_000_0"},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.atteso);
        parvela::platform::RecordingMessageSink sink;
        ASSERT_NO_THROW(caso.scrivi(false));
        ASSERT_TRUE(sink.messaggi.empty()) << sink.messaggi[0].testo;
        EXPECT_THROW(caso.scrivi(true), gnu::ErroreScrittura);
        ASSERT_EQ(sink.Numeri(), std::vector<int>{gnu::kMsgNomeEtichetta});
        EXPECT_NE(sink.messaggi[0].testo.find(caso.atteso), std::string::npos) << sink.messaggi[0].testo;
    }
}

// A font goes into a byte of its own, or below the blink and dynamic-colour bits of a variable's
// display attribute: one the byte cannot carry was cut by the assembler with a warning only, or ran
// into those bits. It stops the writer naming where it is; the case as it stands writes.
TEST(GnuPages, AFontItsByteCannotCarryStopsTheWriter) {
    const struct {
        void (*scrivi)(int font);
        int massimo;
        const char* atteso;
    } casi[] = {
        {[](int font) { Caso c = GraficoColori(); c.p.Lingue[1].Pagine[1].FunzioniGrafiche[1].Font = int16_t(font); Genera(c); }, 255,
         " 1, Font = "},
        {[](int font) { Caso c = ArmColori(); c.p.Lingue[1].Pagine[1].FunzioniGrafiche[6].Font = int16_t(font); Genera(c); }, 255,
         "menu_000, Font = "},
        {[](int font) {
             // A variable of an ARM terminal: its display attribute holds the font in its low six bits.
             fixture::Cartella cartella;
             cp::ContestoS20 c;
             pg::ModelloProgetto p = fixture::GraficoMono(c);
             p.Lingue[1].Pagine[1].FunzioniGrafiche[5].Font = int16_t(font);
             ASSERT_TRUE(cp::CompilaPagine(p, c));
             c.terminale.CpuARM = "YES";
             gnu::TestoPagesAsm(p, cp::Compilato().s20, c.terminale);
         },
         63, " 5, Font = "},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.atteso);
        for (const int font : {0, caso.massimo, caso.massimo + 1, -1}) {
            parvela::platform::RecordingMessageSink sink;
            const bool entra = font >= 0 && font <= caso.massimo;
            if (entra) {
                EXPECT_NO_THROW(caso.scrivi(font)) << font;
                EXPECT_TRUE(sink.messaggi.empty()) << sink.messaggi[0].testo;
                continue;
            }
            EXPECT_THROW(caso.scrivi(font), gnu::ErroreScrittura) << font;
            ASSERT_EQ(sink.Numeri(), std::vector<int>{gnu::kMsgValoreFuoriByte});
            EXPECT_NE(sink.messaggi[0].testo.find(caso.atteso + std::to_string(font) + " (0 .. " + std::to_string(caso.massimo) + ")"),
                      std::string::npos)
                << sink.messaggi[0].testo;
        }
    }
}

// The compiled model that the page compiler leaves, for the compile fixtures of each kind of display,
// gives a source that assembles silently with every label it names defined.
TEST(GnuPages, SourceOfARealCompileAssembles) {
    using Costruttore = pg::ModelloProgetto (*)(cp::ContestoS20&);
    const struct {
        const char* nome;
        Costruttore costruisci;
    } casi[] = {{"testo_completo", fixture::TestoCompleto},
                {"con_plc", fixture::ConPlc},
                {"grafico_mono", fixture::GraficoMono},
                {"grafico_colori", fixture::GraficoColori}};
    for (const auto& caso : casi) {
        fixture::Cartella cartella;
        parvela::platform::RecordingMessageSink sink;
        cp::ContestoS20 c;
        pg::ModelloProgetto p = caso.costruisci(c);
        ASSERT_TRUE(cp::CompilaPagine(p, c)) << caso.nome;
        const cp::ModelloS20& m = cp::Compilato().s20;
        ASSERT_FALSE(m.Pagine.empty()) << caso.nome;
        const std::string testo = gnu::TestoPagesAsm(p, m, c.terminale);
        EXPECT_TRUE(sink.messaggi.empty()) << caso.nome;
        TempFolder dir;
        const Assemblato a = Assembla(dir.path(), "QO_670", testo);
        ASSERT_EQ(a.esito, 0) << caso.nome << "\n" << a.messaggi;
        EXPECT_EQ(a.messaggi, "") << caso.nome;
        EXPECT_EQ(a.indefiniti, "") << caso.nome;
        // Every page and alarm the lists name has its record.
        const auto s = Simboli(dir.path(), "pages.o");
        // Without a display there is only the empty page and the empty alarm.
        const bool vuoto = c.terminale.Display == "NONE";
        const long pagine = vuoto ? 1 : std::strtol(m.DatiGenerali.NumeroPagine.c_str(), nullptr, 16);
        const long allarmi = vuoto ? 1 : std::strtol(m.DatiGenerali.NumeroAllarmi.c_str(), nullptr, 16);
        for (long i = 0; i <= pagine; ++i) EXPECT_EQ(s.count("page_" + gnu::Nnn(i)), i < pagine) << caso.nome << i;
        for (long i = 0; i <= allarmi; ++i) EXPECT_EQ(s.count("all_" + gnu::Nnn(i)), i < allarmi) << caso.nome << i;
        for (size_t i = 0; i < m.Immagini.size(); ++i) EXPECT_TRUE(s.count("objS_" + gnu::Nnn(long(i)))) << caso.nome << i;
    }
}

// A number the user typed reaches the terminal as the value the page image takes from it: the
// assembler reads a leading 0 as octal ("010" is 8, "08" does not assemble) and the image rounds a
// fraction of a position half to even. Each case compiles a fixture with one field changed,
// assembles its page source and reads the field back from the assembled memory.
TEST(GnuPages, TypedNumbersAssembleToTheImagesValues) {
    using Costruttore = pg::ModelloProgetto (*)(cp::ContestoS20&);
    const struct {
        const char* nome;
        Costruttore costruisci;
        void (*cambia)(pg::ModelloProgetto&);
        const char* simbolo;  // the record that holds the field
        unsigned scarto, byte;
        unsigned atteso;
    } casi[] = {
        {"variable minimum 010", fixture::GraficoMono,
         [](pg::ModelloProgetto& p) { p.Lingue[1].Pagine[1].Celle[1].Var.Modifica().minimo = "010"; }, "var_000_0", 4, 4, 10},
        {"variable maximum 0100", fixture::GraficoMono,
         [](pg::ModelloProgetto& p) { p.Lingue[1].Pagine[1].Celle[1].Var.Modifica().massimo = "0100"; }, "var_000_0", 8, 4, 100},
        {"variable maximum 09", fixture::GraficoMono,
         [](pg::ModelloProgetto& p) { p.Lingue[1].Pagine[1].Celle[1].Var.Modifica().massimo = "09"; }, "var_000_0", 8, 4, 9},
        // count word, the rectangle's two bytes and four words, then the circle's kind and mode
        {"circle sectors 015", fixture::GraficoMono,
         [](pg::ModelloProgetto& p) { p.Lingue[1].Pagine[1].FunzioniGrafiche[3].Attr2 = "015"; }, "funz_000", 14, 1, 15},
        // a 6-pixel cell: 17.6 is pixel 18, column 3
        {"monochrome text at X 17.6", fixture::GraficoMono,
         [](pg::ModelloProgetto& p) { p.Lingue[1].Pagine[1].FunzioniGrafiche[1].X = "17.6"; }, "text_000_0", 1, 1, 3},
        {"colour text at X 0170", fixture::GraficoColori,
         [](pg::ModelloProgetto& p) {
             for (int l = 1; l <= 2; ++l) p.Lingue[size_t(l)].Pagine[1].FunzioniGrafiche[1].X = "0170";
         },
         "text_000_0", 1, 2, 170},
        {"colour text at Y 99.5", fixture::GraficoColori,
         [](pg::ModelloProgetto& p) {
             for (int l = 1; l <= 2; ++l) p.Lingue[size_t(l)].Pagine[1].FunzioniGrafiche[1].Y = "99.5";
         },
         "text_000_0", 3, 2, 100},
    };
    for (const auto& caso : casi) {
        fixture::Cartella cartella;
        parvela::platform::RecordingMessageSink sink;
        cp::ContestoS20 c;
        pg::ModelloProgetto p = caso.costruisci(c);
        caso.cambia(p);
        ASSERT_TRUE(cp::CompilaPagine(p, c)) << caso.nome << (sink.messaggi.empty() ? "" : "\n" + sink.messaggi.back().testo);
        const std::string testo = gnu::TestoPagesAsm(p, cp::Compilato().s20, c.terminale);
        TempFolder dir;
        const Assemblato a = Assembla(dir.path(), "QO_670", testo);
        EXPECT_EQ(a.messaggi, "") << caso.nome;
        EXPECT_EQ(a.esito, 0) << caso.nome;
        if (a.esito != 0) continue;
        std::string out;
        ASSERT_EQ(parvela::test::Shell(dir.path(), "h8300-hms-objcopy -O binary pages.o pages.bin", out), 0) << out;
        const std::string memoria = ReadFileBytes(dir.path() / "pages.bin");
        const unsigned da = Simboli(dir.path(), "pages.o").at(caso.simbolo) + caso.scarto;
        ASSERT_LE(da + caso.byte, memoria.size()) << caso.nome;
        unsigned v = 0;
        for (unsigned k = 0; k < caso.byte; ++k) v = v << 8 | static_cast<unsigned char>(memoria[da + k]);
        EXPECT_EQ(v, caso.atteso) << caso.nome;
    }
}

// An ARM terminal takes an image's place in pixels. The compiled list holds it in cells on a
// monochrome display and in pixels on a colour one, so the same image at pixel 12,24 of the page
// (cells 2,3) must assemble to 12,24 on both, and the colour alarm's image at pixel 4,8 to 4,8.
TEST(GnuPages, ImagesOfAnArmTerminalAssembleAtTheirPixels) {
    const struct {
        Caso c;
        const char* simbolo;
        unsigned conta;  // bytes of the count before the first entry
        unsigned x, y;
    } casi[] = {{ArmMono(), "obj_000", 1, 12, 24},
                {ArmColori(), "obj_000", 1, 12, 24},
                {ArmMono(), "a_obj_000", 2, 6, 8},
                {ArmColori(), "a_obj_000", 2, 4, 8}};
    for (auto caso : casi) {
        SCOPED_TRACE(caso.c.nome + " " + caso.simbolo);
        TempFolder dir;
        const Assemblato a = Assembla(dir.path(), caso.c.cartella, Genera(caso.c));
        ASSERT_EQ(a.esito, 0) << a.messaggi;
        std::string out;
        ASSERT_EQ(parvela::test::Shell(dir.path(), "h8300-hms-objcopy -O binary pages.o pages.bin", out), 0) << out;
        const std::string memoria = ReadFileBytes(dir.path() / "pages.bin");
        const unsigned da = Simboli(dir.path(), "pages.o").at(caso.simbolo) + caso.conta;
        ASSERT_LE(da + 4, memoria.size());
        auto parola = [&](unsigned i) { return unsigned(static_cast<unsigned char>(memoria[i])) << 8 | static_cast<unsigned char>(memoria[i + 1]); };
        EXPECT_EQ(parola(da), caso.x);
        EXPECT_EQ(parola(da + 2), caso.y);
    }
}

// A string's or bit-string's texts reach the terminal in the bytes the page image holds for them:
// the terminal's own glyph codes for the special characters 0 to 7 of a PLC terminal, A0 for code
// 83, and for a bit-string the texts of its bit however the bit is written.
TEST(GnuPages, StringTablesAssembleToTheImagesBytes) {
    fixture::Cartella cartella;
    parvela::platform::RecordingMessageSink sink;
    cp::ContestoS20 c;
    pg::ModelloProgetto p = fixture::TestoCompleto(c);
    c.terminale.PlcPresente = true;
    c.terminale.Ladder_Interpretato = "YES";
    c.tipoRecord = 1;
    p.Lingue[1].VarStringhe[1].Stringhe = {"", std::string("\x02\x83", 2), std::string("\x00\x07", 2)};
    pg::Variabile bit;
    bit.idVariabile = "7";
    bit.tipoVar = "BIT_STR";
    bit.dimVar = "WORD_WIDE";
    bit.varDim = "D11";
    bit.indVarInt = "DATA";
    bit.valCom = "COM_0";
    bit.cifreVar = 2;
    bit.bitIndex = "03";
    bit.inizioVariabile = 7;
    p.Lingue[1].Pagine[1].Celle[7].Var = bit;
    for (int l = 1; l <= 2; ++l) {
        pg::Redim(p.Lingue[size_t(l)].VarBitStringhe, 1);
        auto& b = p.Lingue[size_t(l)].VarBitStringhe[1];
        b.NomeVar = "BS7";
        b.Com = "COM_0";
        b.IndPlc = "0";
        b.Falso[4] = l == 1 ? std::string("\x01-", 2) : "no";
        b.Vero[4] = l == 1 ? "on" : "si";
    }
    ASSERT_TRUE(cp::CompilaPagine(p, c)) << (sink.messaggi.empty() ? "" : sink.messaggi.back().testo);
    auto tabella = [](cp::TipoElemento tipo) {
        for (const auto& e : cp::Compilato().elementi)
            if (e.tipo == tipo) return std::string(e.byte.begin(), e.byte.end());
        return std::string();
    };
    // The glyphs 2, 0 and 7 of an interpreted-ladder terminal, A0 for 83, then the second language.
    const std::string stringhe = tabella(cp::TipoElemento::Stringhe), bitStringhe = tabella(cp::TipoElemento::BitStringhe);
    ASSERT_EQ(stringhe, std::string("\x04\xA0\x02\x05SINO", 8));
    ASSERT_EQ(bitStringhe, std::string("\x01-onnosi", 8));
    const std::string testo = gnu::TestoPagesAsm(p, cp::Compilato().s20, c.terminale);
    TempFolder dir;
    const Assemblato a = Assembla(dir.path(), "QO_670", testo);
    ASSERT_EQ(a.esito, 0) << a.messaggi;
    std::string out;
    ASSERT_EQ(parvela::test::Shell(dir.path(), "h8300-hms-objcopy -O binary pages.o pages.bin", out), 0) << out;
    const std::string memoria = ReadFileBytes(dir.path() / "pages.bin");
    const auto simboli = Simboli(dir.path(), "pages.o");
    for (const auto& [etichetta, attesi] : {std::pair{"s_000_000", stringhe}, std::pair{"bs_000_001", bitStringhe}}) {
        const unsigned da = simboli.at(etichetta);
        ASSERT_LE(da + attesi.size(), memoria.size()) << etichetta;
        EXPECT_EQ(memoria.substr(da, attesi.size()), attesi) << etichetta;
    }
}

namespace {

// Sets a number the menu holds as an integer from its text; false when its type cannot hold the text.
template <class T>
bool Intero(T& campo, const std::string& testo) {
    const auto v = parvela::comune::InteroDecimale(testo);
    if (testo.empty() || !v || *v < std::numeric_limits<T>::min() || *v > std::numeric_limits<T>::max()) return false;
    campo = static_cast<T>(*v);
    return true;
}

// The menu of the first page of the monochrome graphic fixture: two items, the first with a macro.
pg::MenuGrafico MenuProva() {
    pg::MenuGrafico m;
    m.NumItem = 2;
    m.DimItem = "D11";
    m.CursorShape = 1;
    m.AddrPos = "DATA.100";
    m.Voci[1] = {"Uno", "MAC_PAGE", "2", 5, "1", "COM_0"};
    m.Voci[2] = {"Due", "", "", 0, "", ""};
    return m;
}

}  // namespace

// A graphic menu's values reach the page source as the checks read them, in decimal (the assembler
// takes "08" for a bad octal number and "010" for 8, and cuts 70000 to 4464 with a warning only),
// or the compile stops naming the page, the menu, the item and the value with its range.
TEST(GnuPages, MenuValuesGoOutAsShownOrStopTheCompile) {
    struct Luogo {
        const pg::CampoAdattato& campo;
        bool (*imposta)(pg::MenuGrafico&, const std::string&);
    };
    const Luogo luoghi[] = {
        {pg::kCursoreMenu, [](pg::MenuGrafico& m, const std::string& t) { return Intero(m.CursorShape, t); }},
        {pg::kPosizioneMenu, [](pg::MenuGrafico& m, const std::string& t) { m.AddrPos = "DATA." + t; return true; }},
        {pg::kPlcVoceMenu, [](pg::MenuGrafico& m, const std::string& t) { m.Voci[1].IndPlc = t; return true; }},
        {pg::kIndirizzoVoceMenu, [](pg::MenuGrafico& m, const std::string& t) { m.Voci[1].Address = t; return true; }},
        {pg::kValoreVoceMenu, [](pg::MenuGrafico& m, const std::string& t) { return Intero(m.Voci[1].Value, t); }},
    };
    for (const Luogo& l : luoghi) {
        for (const parvela::test::CasoCampo& k : parvela::test::CasiCampo(l.campo)) {
            SCOPED_TRACE(std::string(l.campo.nome) + " = \"" + k.testo + "\"");
            fixture::Cartella cartella;
            cp::ContestoS20 c;
            pg::ModelloProgetto p = fixture::GraficoMono(c);
            pg::MenuGrafico menu = MenuProva();
            if (!l.imposta(menu, k.testo)) continue;
            p.Lingue[1].Pagine[1].MenuGrafici.push_back(menu);
            parvela::platform::RecordingMessageSink sink;
            const bool ok = cp::CompilaPagine(p, c);
            ASSERT_EQ(ok, k.valore.has_value()) << (sink.messaggi.empty() ? "" : sink.messaggi[0].testo);
            if (!ok) {
                ASSERT_EQ(sink.messaggi.size(), 1u);
                EXPECT_EQ(sink.messaggi[0].idTesto, cp::Msg::FuoriCampo);
                EXPECT_NE(sink.messaggi[0].testo.find(": " + pg::DescriviFuoriCampo(l.campo, k.testo)), std::string::npos)
                    << sink.messaggi[0].testo;
                continue;
            }
            const std::string testo = gnu::TestoPagesAsm(p, cp::Compilato().s20, c.terminale);
            const std::string v = std::to_string(*k.valore);
            std::string atteso;
            if (&l.campo == &pg::kCursoreMenu)
                atteso = std::to_string(std::max<std::int64_t>(*k.valore - 1, 0)) + "         ; Cursor Shape\r\n";
            else if (&l.campo == &pg::kPosizioneMenu)  // none written gives the terminal's own default
                atteso = ".word   " + (k.testo.empty() ? std::string("2000") : v) + "      ; Address Save Position\r\n";
            else
                atteso = std::string(".byte   MAC_PAGE\r\n       .byte   COM_0,") + (&l.campo == &pg::kPlcVoceMenu ? v : "1") +
                         "\r\n       .word   " + (&l.campo == &pg::kIndirizzoVoceMenu ? v : "2") +
                         "\r\n       .word   " + (&l.campo == &pg::kValoreVoceMenu ? v : "5") + "\r\n";
            EXPECT_NE(testo.find(atteso), std::string::npos) << testo.substr(testo.find("menu_000:"), 600);
        }
    }
    // Leading zeros as the menu dialog writes them ("08") assemble as the decimal number shown; a value
    // that reaches the writer unchecked stops it.
    fixture::Cartella cartella;
    cp::ContestoS20 c;
    pg::ModelloProgetto p = fixture::GraficoMono(c);
    pg::MenuGrafico menu = MenuProva();
    menu.AddrPos = "DATA.08";
    menu.Voci[1].Address = "010";
    p.Lingue[1].Pagine[1].MenuGrafici.push_back(menu);
    ASSERT_TRUE(cp::CompilaPagine(p, c));
    const std::string testo = gnu::TestoPagesAsm(p, cp::Compilato().s20, c.terminale);
    EXPECT_NE(testo.find(".word   8      ; Address Save Position\r\n"), std::string::npos);
    EXPECT_NE(testo.find("COM_0,1\r\n       .word   10\r\n"), std::string::npos);
    TempFolder dir;
    const Assemblato a = Assembla(dir.path(), "QO_670", testo);
    EXPECT_EQ(a.esito, 0) << a.messaggi;
    EXPECT_EQ(a.messaggi, "");
    p.Lingue[1].Pagine[1].MenuGrafici[1].Voci[2].Value = 70000;
    EXPECT_THROW(gnu::TestoPagesAsm(p, cp::Compilato().s20, c.terminale), gnu::ErroreScrittura);
}

// The MENU object's place reaches the terminal only through the page source, in character cells (a
// byte each without ARM): its leading digits ("12x") or a cell past the byte went out as another place.
// A fraction is rounded half to even as the editor shows it; what the byte cannot carry stops the writer.
TEST(GnuPages, TheMenuPlaceGoesOutAsShownOrStopsTheWriter) {
    const struct {
        const char* x;
        const char* atteso;  // the position line; null: the writer stops
    } casi[] = {
        {"17.6", "       .byte   3,2       ; Menu Dimensions\r\n"},  // pixel 18 of 6-pixel cells
        {"1535", "       .byte   255,2       ; Menu Dimensions\r\n"},
        {"1536", nullptr},
        {"12x", nullptr},
        {"-6", nullptr},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.x);
        fixture::Cartella cartella;
        cp::ContestoS20 c;
        pg::ModelloProgetto p = fixture::GraficoMono(c);
        p.Lingue[1].Pagine[1].MenuGrafici.push_back(MenuProva());
        for (size_t l = 1; l < p.Lingue.size(); ++l)
            p.Lingue[l].Pagine[1].FunzioniGrafiche.push_back(fixture::Oggetto("MENU", 0, 16, 0, 0, "DRAW", {}, {}, "D11"));
        p.Lingue[1].Pagine[1].FunzioniGrafiche.back().X = caso.x;
        ASSERT_TRUE(cp::CompilaPagine(p, c));
        if (!caso.atteso) {
            try {
                gnu::TestoPagesAsm(p, cp::Compilato().s20, c.terminale);
                ADD_FAILURE() << "written";
            } catch (const gnu::ErroreScrittura& e) {
                EXPECT_NE(std::string(e.what()).find("menu_000: X = " + std::string(caso.x) + " (0 .. 1535)"), std::string::npos) << e.what();
            }
            continue;
        }
        const std::string testo = gnu::TestoPagesAsm(p, cp::Compilato().s20, c.terminale);
        EXPECT_NE(testo.find(caso.atteso), std::string::npos) << testo.substr(testo.find("menu_000:"), 200);
    }
}

namespace {

// A program folder with the test constants, the loaded WYL_45 terminal (interpreted ladder, text
// display) and a compile fixture's project; the build's page source writer installed.
struct BancoBuild {
    fixture::Cartella programma;
    parvela::platform::RecordingMessageSink sink;
    fs::path dir, cartella;

    BancoBuild() {
        namespace cb = parvela::compile;
        dir = (programma / "x").parent_path();
        parvela::catalogo::ResetTerminale();
        cb::ResetCompilazione();
        pg::ResetProgetto();
        parvela::platform::SetSettingsFile(dir / "settings.ini");
        parvela::platform::HiResTimer::Instance().SetScale(50);
        cp::ContestoS20 c;
        pg::Progetto() = fixture::TestoCompleto(c);
        auto& ct = parvela::catalogo::Terminale().ConfigurazioneTerminale;
        ct = c.terminale;
        ct.LineaModello = "Model=WYL_45";
        ct.Ladder_Interpretato = "YES";
        ct.Can_Open = "YES";
        ct.Domotica = "NO";
        ct.PlcPresente = true;
        cartella = dir / "WYL_45";
        fs::create_directories(cartella);
        WriteFileBytes(cartella / "plc.lnk", "");
        auto& dati = pg::Progetto().Dati;
        dati.Programmazione = 0;
        dati.PLC_Dir = (dir / "progetto.plc").string();
        WriteFileBytes(dati.PLC_Dir, "    ld inp_1\r\n    out out_1\r\n    end\r\n    sbr initialize\r\n    endsbr\r\n");
        parvela::test::WriteScript(dir / "vorsk", "true");
        auto& st = cb::Compilazione();
        st.turniAttesa = 20000;
        st.cartellaStrumenti = PARVELA_BIN_DIR;
        st.servizi.creaPagesAsm = [] { return cb::CreaPagesAsmCAN(parvela::progetto::DocumentoAperto()); };
        st.servizi.creaSetupAsm = [] { return true; };
    }
    ~BancoBuild() {
        parvela::platform::SetSettingsFile({});
        parvela::platform::HiResTimer::Instance().Reset();
        parvela::compile::ResetCompilazione();
        parvela::catalogo::ResetTerminale();
        pg::ResetProgetto();
    }
};

}  // namespace

// The build writes pages.asm right after the page image; the model folder's batch assembles the
// copy that the preparation puts there.
TEST(GnuPages, TheBuildOfAnInterpretedLadderModelWritesThePageSource) {
    namespace cb = parvela::compile;
    BancoBuild b;
    parvela::test::WriteScript(b.dir / "runner",
                               "cp pages.asm seen.asm; h8300-hms-as -o pages.o pages.asm > as.log 2>&1; "
                               "printf 'Errors: none' > tarnac.err; echo ok > go.end");
    cb::Compilazione().runner = b.dir / "runner";
    fs::copy_file(kShippedData / "models" / "WYL_45" / "pagequ.asm", b.cartella / "pagequ.asm");
    ASSERT_EQ(cb::GestioneCompilazione(parvela::progetto::DocumentoAperto()), -1) << (b.sink.messaggi.empty() ? "" : b.sink.messaggi.back().testo);
    const std::string scritto = ReadFileBytes(b.dir / "pages.asm");
    EXPECT_EQ(scritto, gnu::TestoPagesAsm(pg::Progetto(), cp::Compilato().s20, parvela::catalogo::Terminale().ConfigurazioneTerminale));
    EXPECT_NE(scritto.find("       .byte    0,0,D11,DRAW\r\n"), std::string::npos);  // the model's home automation
    EXPECT_EQ(ReadFileBytes(b.cartella / "seen.asm"), scritto);
    EXPECT_TRUE(fs::exists(b.cartella / "pages.o"));
    EXPECT_EQ(ReadFileBytes(b.cartella / "as.log"), "");
    EXPECT_EQ(parvela::catalogo::Terminale().ConfigurazioneTerminale.Domotica, "NO");
}

// A page source that cannot be written stops the build before the batch, naming the file, and
// leaves the earlier file whole.
TEST(GnuPages, AFailedPageSourceStopsTheBuild) {
    namespace cb = parvela::compile;
    BancoBuild b;
    parvela::test::WriteScript(b.dir / "runner", "echo started > started.txt");
    cb::Compilazione().runner = b.dir / "runner";
    fs::create_directories(b.dir / "pages.asm" / "occupied");  // a folder where the file should go
    EXPECT_EQ(cb::GestioneCompilazione(parvela::progetto::DocumentoAperto()), 0);
    ASSERT_EQ(b.sink.Numeri().size(), 2u);
    EXPECT_NE(b.sink.messaggi[0].testo.find("pages.asm"), std::string::npos) << b.sink.messaggi[0].testo;
    EXPECT_EQ(b.sink.Numeri()[1], 9201);
    EXPECT_FALSE(fs::exists(b.cartella / "started.txt"));
    EXPECT_FALSE(fs::exists(b.cartella / "go.bat"));

    // Without an interpreted ladder the other dialect is written in its place, and its failure
    // stops the build the same way.
    fs::remove_all(b.dir / "pages.asm");
    parvela::catalogo::Terminale().ConfigurazioneTerminale.Ladder_Interpretato = "NO";
    bool chiamato = false;
    cb::Compilazione().servizi.creaPagesAsm = [&] { return chiamato = true; };
    cb::Compilazione().servizi.creaPageAsm = [] { return cb::CreaPageAsm(parvela::progetto::DocumentoAperto()); };
    EXPECT_TRUE(cb::Compila(parvela::progetto::DocumentoAperto()));
    EXPECT_FALSE(chiamato);
    EXPECT_NE(ReadFileBytes(b.dir / "pages.asm").find("\r\n    ASEG\r\n"), std::string::npos);
    b.sink.messaggi.clear();
    cb::Compilazione().servizi.creaPageAsm = [] { return false; };
    EXPECT_FALSE(cb::Compila(parvela::progetto::DocumentoAperto()));
    ASSERT_FALSE(b.sink.Numeri().empty());
    EXPECT_EQ(b.sink.Numeri().back(), 9201);
}

// A build handed a document that is not the open one takes that document's project, instruction
// list and terminal (its model folder), and leaves its compiled model in that document alone.
TEST(GnuPages, ABuildActsOnTheDocumentItIsHandedAlone) {
    namespace cb = parvela::compile;
    BancoBuild b;
    pg::ModelloProgetto progetto = pg::Progetto();
    progetto.Dati.PLC_Dir = (b.dir / "altro.plc").string();
    WriteFileBytes(progetto.Dati.PLC_Dir, "    ld inp_2\r\n    out out_2\r\n    end\r\n    sbr initialize\r\n    endsbr\r\n");
    parvela::catalogo::StatoTerminale terminale = parvela::catalogo::Terminale();
    terminale.ConfigurazioneTerminale.LineaModello = "Model=QO_690B";
    const fs::path cartella = b.dir / "QO_690B";
    fs::create_directories(cartella);
    WriteFileBytes(cartella / "plc.lnk", "");
    pg::DocumentoProgetto documento(progetto, terminale);
    // The open project has no pages: a build that read it would write another page source.
    pg::Progetto().Lingue.clear();
    cb::Compilazione().servizi.creaPagesAsm = [&documento] { return cb::CreaPagesAsmCAN(documento); };
    parvela::test::WriteScript(b.dir / "runner", "cp pages.asm seen.asm; printf 'Errors: none' > tarnac.err; echo ok > go.end");
    cb::Compilazione().runner = b.dir / "runner";

    ASSERT_EQ(cb::GestioneCompilazione(documento), -1) << (b.sink.messaggi.empty() ? "" : b.sink.messaggi.back().testo);
    const cp::ModelloCompilato& compilato = cp::CompilatoDi(std::as_const(documento));
    EXPECT_TRUE(compilato.riuscito);
    EXPECT_FALSE(cp::Compilato().riuscito);
    EXPECT_TRUE(cp::Compilato().righe.empty());
    EXPECT_EQ(cb::Compilazione().CartellaModello, cartella.string() + "/");
    EXPECT_EQ(ReadFileBytes(cartella / "plc.plc"), ReadFileBytes(progetto.Dati.PLC_Dir));
    const std::string pagine = gnu::TestoPagesAsm(progetto, compilato.s20, terminale.ConfigurazioneTerminale);
    EXPECT_EQ(ReadFileBytes(b.dir / "pages.asm"), pagine);
    EXPECT_EQ(ReadFileBytes(cartella / "seen.asm"), pagine);
    EXPECT_FALSE(fs::exists(b.cartella / "go.bat"));
    EXPECT_FALSE(fs::exists(b.cartella / "plc.plc"));
}

// What only the page source carries, at its limits: a menu of the most items in two languages with
// long texts that need escaping, and a blinking variable with dynamic colours in the last font. The
// source assembles silently on a colour terminal with and without an ARM processor, and the
// assembled bytes hold every item's text and the variable's display attribute (font + 64 + 128).
TEST(GnuPages, APageAtItsLimitsAssemblesToItsMenuAndBlinkingVariable) {
    for (bool arm : {false, true}) {
        SCOPED_TRACE(arm ? "ARM" : "other processor");
        fixture::Cartella cartella;
        parvela::platform::RecordingMessageSink sink;
        cp::ContestoS20 c;
        pg::ModelloProgetto p = fixture::GraficoColori(c);
        c.terminale.CpuARM = arm ? "YES" : "NO";
        auto testo = [](int l, int j) {
            return "\"L" + std::to_string(l) + "\" C:\\voce " + std::to_string(j) + " " + std::string(60, char('a' + j));
        };
        for (int l = 1; l <= 2; ++l) {
            auto& pagina = p.Lingue[size_t(l)].Pagine[1];
            pg::Redim(pagina.Celle, 2);
            auto& v = pagina.Celle[1].Var.Modifica();
            fixture::VariabileD11(v);
            v.BlinkVariable = 1;
            v.DinamicColor = 1;
            pg::FunzioneGrafica var = fixture::Oggetto("VAR", 40, 48, 0, 0, "DRAW", {}, "1", "D11");
            var.Font = 8;
            pagina.FunzioniGrafiche.push_back(var);
            pagina.FunzioniGrafiche.push_back(fixture::Oggetto("MENU", 160, 120, 0, 0, "DRAW", {}, {}, "D11"));
            pg::MenuGrafico m;
            m.NumItem = 8;
            m.DimItem = "D11";
            m.CursorShape = 2;
            m.AddrPos = "DATA.65535";
            for (int j = 1; j <= 8; ++j) m.Voci[size_t(j)] = {testo(l, j), "MAC_PAGE", "65535", 32767, "255", "COM_0"};
            pagina.MenuGrafici.push_back(m);
        }
        ASSERT_TRUE(cp::CompilaPagine(p, c)) << (sink.messaggi.empty() ? "" : sink.messaggi.back().testo);
        const std::string sorgente = gnu::TestoPagesAsm(p, cp::Compilato().s20, c.terminale);
        TempFolder dir;
        const Assemblato a = Assembla(dir.path(), arm ? "DUX" : "QO_670", sorgente);
        ASSERT_EQ(a.esito, 0) << a.messaggi;
        EXPECT_EQ(a.messaggi, "");
        EXPECT_EQ(a.indefiniti, "");
        std::string out;
        ASSERT_EQ(parvela::test::Shell(dir.path(), "h8300-hms-objcopy -O binary pages.o pages.bin", out), 0) << out;
        const std::string memoria = ReadFileBytes(dir.path() / "pages.bin");
        const auto simboli = Simboli(dir.path(), "pages.o");
        ASSERT_LT(simboli.at("menu_000"), memoria.size());
        EXPECT_EQ(static_cast<unsigned char>(memoria[simboli.at("menu_000")]), 8u);
        for (int l = 0; l < 2; ++l)
            for (int j = 0; j < 8; ++j) {
                const std::string etichetta = "item_000_" + std::to_string(l) + "0" + std::to_string(j);
                ASSERT_TRUE(simboli.count(etichetta)) << etichetta;
                const std::string atteso = testo(l + 1, j + 1);
                EXPECT_EQ(memoria.substr(simboli.at(etichetta), atteso.size() + 1), atteso + '\0') << etichetta;
            }
        // The list entry: count, position, then on an ARM terminal the display attribute word, then
        // the text size and the attribute byte.
        const unsigned attributo = simboli.at("vars_000") + (arm ? 8 : 6);
        ASSERT_LT(attributo, memoria.size());
        EXPECT_EQ(static_cast<unsigned char>(memoria[attributo]), 8u + 64 + 128);
    }
}
