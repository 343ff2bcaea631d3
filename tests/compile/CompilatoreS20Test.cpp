#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "Fixture.h"
#include "LettoreImmagine.h"
#include "catalogue/ConfigurazioneTerminale.h"
#include "common/OffsetLingua.h"
#include "common/Testo.h"
#include "compile/Compilatore.h"
#include "platform/MessageSink.h"
#include "project/DocumentoProgetto.h"
#include "project/FileProgetto.h"
#include "project/StringaImmagine.h"
#include "../support/GiriFuzz.h"
#include "../support/Mutazioni.h"

namespace cm = parvela::compile;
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

// The shape the image walker expects of a fixture's image.
lettore::Forma FormaDi(const CasoGolden& caso) {
    lettore::Forma f;
    f.grafico = caso.grafico;
    f.colori = caso.colori;
    f.plc = caso.plc;
    f.celle = caso.celle;
    f.origine = caso.origine;
    f.senzaDisplay = caso.plc;
    return f;
}

std::string Golden(const std::string& nome) {
    return ReadFileBytes(std::filesystem::path(PARVELA_TEST_DATA) / "compile" / "golden" / (nome + ".s20"));
}

class Golden_ : public ::testing::TestWithParam<CasoGolden> {};

// The language base, the program folder, the loaded model and the constants some cases change are
// put back here, so that a failed assertion leaks none of them into the next case.
class S20 : public ::testing::Test {
protected:
    void TearDown() override {
        parvela::comune::ImpostaOffsetLingua(0);
        parvela::platform::SetProgramFolder({});
        parvela::catalogo::ResetTerminale();
        parvela::comune::ResetComune();
    }
};

}  // namespace

using CompilerGolden = Golden_;

// Each fixture's pages.s20 is compared byte for byte with its hand-derived image, then walked by
// the independent reader and handed to srecord.
TEST_P(CompilerGolden, MatchesHandDerivedImageAndWalks) {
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
    const lettore::Esito e = lettore::Percorri(m, FormaDi(caso));
    for (const auto& s : e.errori) ADD_FAILURE() << s;
    EXPECT_EQ(e.fine, cm::Compilato().fine);
}

// A project read from its file keeps each picture once, in the registry, and its IMAGE objects only
// the number: the image is the same as with the picture held by the object.
TEST_P(CompilerGolden, PicturesHeldOnlyByTheRegistryGiveTheSameImage) {
    const CasoGolden& caso = GetParam();
    fixture::Cartella dir;
    parvela::platform::RecordingMessageSink sink;
    cm::ContestoS20 c;
    auto p = caso.costruisci(c);
    for (auto& lingua : p.Lingue)
        for (auto* pagine : {&lingua.Pagine, &lingua.PagineAllarmi})
            for (auto& pagina : *pagine)
                for (auto& o : pagina.FunzioniGrafiche)
                    if (o.Tipo == "IMAGE") {
                        const std::string figura = o.Map;
                        o.Map.clear();
                        ASSERT_EQ(pg::ImmagineOggetto(p.RegistroImmagini, o), figura);
                    }
    c.fileUscita = dir / "pages.s20";
    ASSERT_TRUE(cm::CompilaPagine(p, c)) << (sink.messaggi.empty() ? "" : sink.messaggi.back().testo);
    EXPECT_EQ(ReadFileBytes(c.fileUscita), Golden(caso.nome));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, CompilerGolden, ::testing::ValuesIn(kCasi),
                         [](const auto& info) { return std::string(info.param.nome); });

namespace {

// Runs a command, giving back its exit status and what it wrote on standard output.
int Esegui(const std::string& comando, std::string* uscita = nullptr) {
    // A folder of its own: the test programs run side by side.
    parvela::test::TempFolder dir;
    const std::string file = (dir / "out.txt").string();
    const int rc = std::system((comando + " > '" + file + "' 2>/dev/null").c_str());
    if (uscita) *uscita = ReadFileBytes(file);
    return rc;
}

std::string Intervallo(std::uint32_t da, std::uint32_t a) {
    char s[40];
    std::snprintf(s, sizeof s, "%04X - %04X", da, a);
    return s;
}

bool Compila(pg::ModelloProgetto& p, cm::ContestoS20& c) { return cm::CompilaPagine(p, c); }

// A picture variable of the port COM_0 at `cella` of a graphic page, limits and bit 0, with its object.
void VariabileFigure(pg::Pagina& pagina, int cella, const char* id, const char* tipo, std::int16_t plc = 0) {
    auto& v = pagina.Celle[size_t(cella)].Var.Modifica();
    v.idVariabile = id;
    v.tipoVar = tipo;
    v.valCom = "COM_0";
    v.indPlc = plc;
    v.minimo = v.massimo = v.bitIndex = "0";
    v.inizioVariabile = std::int16_t(cella);
    pagina.FunzioniGrafiche.push_back(fixture::Oggetto("VAR", 6 * cella, 8, 0, 0, "DRAW", {}, std::to_string(cella)));
}

}  // namespace

// srecord reads every image without complaint (checksums, counts, no byte written twice) and finds
// exactly the blocks the image is made of.
TEST_F(S20, SrecordAcceptsEveryImage) {
    for (const CasoGolden& caso : kCasi) {
        fixture::Cartella dir;
        parvela::platform::RecordingMessageSink sink;
        cm::ContestoS20 c;
        auto p = caso.costruisci(c);
        c.fileUscita = dir / "pages.s20";
        ASSERT_TRUE(Compila(p, c)) << caso.nome;
        const std::string f = c.fileUscita.string();
        EXPECT_EQ(Esegui("srec_cat '" + f + "' -redundant-bytes=error -contradictory-bytes=error -o /dev/null"), 0)
            << caso.nome;
        std::string info;
        ASSERT_EQ(Esegui("srec_info '" + f + "'", &info), 0) << caso.nome;
        const auto& m = cm::Compilato();
        std::vector<std::string> attesi;
        for (const auto& b : m.blocchiPlc) attesi.push_back(Intervallo(b.indirizzo, b.indirizzo + std::uint32_t(b.byte.size()) - 1));
        attesi.push_back(Intervallo(m.origine, m.origine + 0x19));
        attesi.push_back(Intervallo(m.origine + 0x20, m.origine + 0x2E));
        attesi.push_back(Intervallo(m.origine + 0x30, m.origine + 0x3E));
        attesi.push_back(Intervallo(m.origine + 0x60, m.origine + 0x6E));
        attesi.push_back(Intervallo(m.origine + 0x80, m.origine + (caso.plc ? 0x8B : 0x8D)));
        attesi.push_back(Intervallo(m.origine + 0x100, m.fine - 1));
        for (const auto& a : attesi) EXPECT_NE(info.find(a), std::string::npos) << caso.nome << ": " << a << "\n" << info;
    }
}

TEST_F(S20, SameBytesWhateverWasCompiledBefore) {
    fixture::Cartella dir;
    parvela::platform::RecordingMessageSink sink;
    cm::ContestoS20 c;
    auto p = fixture::TestoCompleto(c);
    ASSERT_TRUE(Compila(p, c));
    const std::string prima = cm::Compilato().righe;
    // Other projects in between, one of them with a different variable met first.
    cm::ContestoS20 c2;
    auto g = fixture::GraficoMono(c2);
    ASSERT_TRUE(Compila(g, c2));
    cm::ContestoS20 c3;
    auto altro = fixture::TestoCompleto(c3);
    altro.Lingue[1].Pagine[1].Celle[1].Var.Modifica().idVariabile = "7";
    altro.Lingue[1].Pagine[1].Celle[1].Var.Modifica().tipoVar = "INT";
    altro.Lingue[1].Pagine[1].Celle[1].Var.Modifica().inizioVariabile = 1;
    ASSERT_TRUE(Compila(altro, c3));
    EXPECT_NE(cm::Compilato().righe, prima);
    auto di_nuovo = fixture::TestoCompleto(c);
    ASSERT_TRUE(Compila(di_nuovo, c));
    EXPECT_EQ(cm::Compilato().righe, prima);
    // And the compiled project itself compiles the same again.
    ASSERT_TRUE(Compila(p, c));
    EXPECT_EQ(cm::Compilato().righe, prima);
}

TEST_F(S20, FreeMemoryReport) {
    parvela::comune::ImpostaOffsetLingua(10000);
    std::int64_t libera = 0;
    double pc = 0;
    EXPECT_EQ(cm::TestoMemoriaLibera("65536", 73, &libera, &pc), "Free Memory 65,463 (99.89%)");
    EXPECT_EQ(libera, 65463);
    EXPECT_EQ(cm::TestoMemoriaLibera("&H1000000", 0xFFFFF), "Free Memory 15,728,640 (93.75%)");
    EXPECT_EQ(cm::TestoMemoriaLibera("0", 100), "Free Memory 0 (0%)");
    EXPECT_EQ(cm::TestoMemoriaLibera("", 100), "Free Memory ?");
    EXPECT_EQ(cm::TestoMemoriaLibera("lots", 100), "Free Memory ?");
    EXPECT_EQ(cm::TestoMemoriaLibera("100", 150, &libera), "Free Memory -50 (-50.00%)");
    EXPECT_EQ(libera, -50);

    // The compile reports the memory the image needs, counted from the origin to the end of the stream.
    fixture::Cartella dir;
    parvela::platform::RecordingMessageSink sink;
    cm::ContestoS20 c;
    auto p = fixture::ConPlc(c);
    ASSERT_TRUE(Compila(p, c));
    EXPECT_EQ(cm::Compilato().testoMemoria, "Free Memory 32,408 (98.90%)");  // 32768 - 0x168
}

TEST_F(S20, RefusesAnImageThatDoesNotFit) {
    fixture::Cartella dir;
    struct Caso {
        const char* nome;
        Costruttore f;
        void (*cambia)(cm::ContestoS20&);
        int messaggio;
    };
    const Caso casi[] = {
        {"memory", fixture::TestoMinimo, [](cm::ContestoS20& c) { c.terminale.Memory = "328"; }, cm::Msg::NonEntra},
        // S1 records address 16 bits: a stream that crosses 0xFFFF would wrap onto the set-up block.
        {"S1 wrap", fixture::ConPlc, [](cm::ContestoS20& c) { c.terminale.Page_Addr = "FF00"; c.terminale.Memory = "&H100000"; },
         cm::Msg::NonEntra},
        // A class A model's input filters lie at 0x30080, which is the general data of origin 0x30000.
        {"overlap", fixture::ConPlc, [](cm::ContestoS20& c) { c.terminale.LineaModello = "Model=WYL_41"; c.terminale.Page_Addr = "30000"; c.tipoRecord = 2; c.terminale.Memory = "&H100000"; },
         cm::Msg::Sovrapposti},
        {"cycle time", fixture::ConPlc, [](cm::ContestoS20&) {}, cm::Msg::OpzioneFuoriCampo},
    };
    for (const Caso& k : casi) {
        parvela::platform::RecordingMessageSink sink;
        cm::ContestoS20 c;
        auto p = k.f(c);
        if (std::string(k.nome) == "cycle time") p.Dati.TCiclo = "42";
        k.cambia(c);
        c.fileUscita = dir / "pages.s20";
        parvela::test::WriteFileBytes(c.fileUscita, "old image");
        EXPECT_FALSE(Compila(p, c)) << k.nome;
        EXPECT_EQ(sink.Numeri(), std::vector<int>{k.messaggio}) << k.nome;
        EXPECT_FALSE(std::filesystem::exists(c.fileUscita)) << k.nome;
        EXPECT_FALSE(cm::Compilato().riuscito);
    }
    // Right at the limit it fits: the minimal image needs 0x149 bytes.
    parvela::platform::RecordingMessageSink sink;
    cm::ContestoS20 c;
    auto p = fixture::TestoMinimo(c);
    c.terminale.Memory = "329";
    EXPECT_TRUE(Compila(p, c));
}

// A text terminal whose PLC blocks lie at fixed addresses just past its page origin (under S1 the
// pages of 0x140200 start at 0x0300 and meet the input filters at 0x0800): a project of many pages is
// refused, and the message names the block and how many pages fit before it.
TEST_F(S20, PagesThatRunIntoAPlcBlockNameItAndCountThePagesThatFit) {
    fixture::Cartella dir;
    parvela::comune::ImpostaOffsetLingua(10000);
    parvela::platform::RecordingMessageSink sink;
    cm::ContestoS20 c;
    auto p = fixture::ConPlc(c);
    c.terminale.LineaModello = "Model=WYL_45";
    c.terminale.Display = "TEXT";
    c.terminale.N_cols = 20;
    c.terminale.N_rows = 4;
    c.terminale.Page_Addr = "140200";
    c.terminale.Memory = "2097152";
    pg::Redim(p.Lingue[1].Pagine, 14);
    for (int k = 1; k <= 14; ++k) pg::Redim(p.Lingue[1].Pagine[size_t(k)].Celle, 80);
    EXPECT_FALSE(Compila(p, c));
    ASSERT_EQ(sink.Numeri(), std::vector<int>{cm::Msg::Sovrapposti});
    const std::string& t = sink.messaggi[0].testo;
    EXPECT_NE(t.find("\nThe image's pages run into the block: input filters 0x800\n"), std::string::npos) << t;
    const std::string conta = "Pages that fit before the block: ";
    const size_t at = t.find(conta);
    ASSERT_NE(at, std::string::npos) << t;
    const int entrano = std::stoi(t.substr(at + conta.size()));
    EXPECT_EQ(entrano, 10);
    EXPECT_EQ(t.substr(at + conta.size()), std::to_string(entrano) + " / 14");
    // As many pages as it names fit; one more does not.
    pg::Redim(p.Lingue[1].Pagine, entrano);
    sink.messaggi.clear();
    EXPECT_TRUE(Compila(p, c)) << (sink.messaggi.empty() ? "" : sink.messaggi[0].testo);
    pg::Redim(p.Lingue[1].Pagine, entrano + 1);
    EXPECT_FALSE(Compila(p, c));
}

// A timer or counter mode other than 0 or 1 (a file edited by hand) is no mode bit: refused by name,
// as the set-up source refuses it, where the image read a 3 as 0 and that source as 1.
TEST_F(S20, RefusesAModeNoBitCarries) {
    fixture::Cartella dir;
    const struct {
        void (*cambia)(pg::ModelloProgetto&);
        const char* atteso;
    } casi[] = {
        {[](pg::ModelloProgetto& p) { p.Plc.Timers[3] = 3; }, "timer 3 mode = 3 (0 .. 1)"},
        {[](pg::ModelloProgetto& p) { p.Plc.Counters[1] = 2; }, "counter 1 mode = 2 (0 .. 1)"},
    };
    for (const auto& k : casi) {
        parvela::platform::RecordingMessageSink sink;
        cm::ContestoS20 c;
        auto p = fixture::ConPlc(c);
        k.cambia(p);
        c.fileUscita = dir / "pages.s20";
        parvela::test::WriteFileBytes(c.fileUscita, "old image");
        EXPECT_FALSE(Compila(p, c)) << k.atteso;
        ASSERT_EQ(sink.Numeri(), std::vector<int>{cm::Msg::FuoriCampo}) << k.atteso;
        EXPECT_NE(sink.messaggi[0].testo.find(k.atteso), std::string::npos) << sink.messaggi[0].testo;
        EXPECT_FALSE(std::filesystem::exists(c.fileUscita)) << k.atteso;
    }
}

// Damaged or oversized input is refused with a message naming the page and the object, or, for a
// string variable without its table, compiled with a warning that names it.
TEST_F(S20, BadInputNamesPageAndObject) {
    fixture::Cartella dir;
    parvela::comune::ImpostaOffsetLingua(10000);
    {
        parvela::platform::RecordingMessageSink sink;
        cm::ContestoS20 c;
        auto p = fixture::TestoCompleto(c);
        for (int l = 1; l <= 2; ++l) p.Lingue[size_t(l)].VarStringhe[1].NomeVar = "STR13";
        ASSERT_TRUE(Compila(p, c));
        ASSERT_EQ(sink.Numeri(), std::vector<int>{cm::Msg::SenzaTabella});
        EXPECT_NE(sink.messaggi[0].testo.find("Page 1, Cell 5"), std::string::npos) << sink.messaggi[0].testo;
        lettore::Memoria m = lettore::CaricaS20(cm::Compilato().righe);
        lettore::Forma f;
        f.celle = 8;
        const auto e = lettore::Percorri(m, f);
        EXPECT_TRUE(e.errori.empty()) << e.errori.front();
        EXPECT_EQ(e.stringhe, 0);
    }
    {
        parvela::platform::RecordingMessageSink sink;
        cm::ContestoS20 c;
        auto p = fixture::GraficoMono(c);
        p.Lingue[1].Pagine[1].FunzioniGrafiche[4].Map = "0000600008FC00";
        c.fileUscita = dir / "pages.s20";
        EXPECT_FALSE(Compila(p, c));
        ASSERT_EQ(sink.Numeri(), std::vector<int>{cm::Msg::ImmagineRotta});
        EXPECT_NE(sink.messaggi[0].testo.find("Page 1, Object 4"), std::string::npos) << sink.messaggi[0].testo;
        EXPECT_FALSE(std::filesystem::exists(c.fileUscita));
    }
    {
        // A registered picture cut short that only a picture key names is caught when the pictures
        // are compiled.
        parvela::platform::RecordingMessageSink sink;
        cm::ContestoS20 c;
        auto p = fixture::GraficoMono(c);
        p.RegistroImmagini.push_back("00010");
        p.Lingue[1].Pagine[1].PulsantiGrafici[1].Immagine = "2";
        EXPECT_FALSE(Compila(p, c));
        ASSERT_EQ(sink.Numeri(), std::vector<int>{cm::Msg::ImmagineRotta});
        EXPECT_NE(sink.messaggi[0].testo.find("Image 2"), std::string::npos);
    }
    struct Caso {
        const char* nome;
        void (*cambia)(pg::ModelloProgetto&);
        const char* dove;
    };
    const Caso casi[] = {
        {"column beyond a byte", [](pg::ModelloProgetto& p) { p.Lingue[1].Pagine[1].FunzioniGrafiche[2].X = "70000"; }, "Page 1, Object 2: X = 70000 (0 .. 65535)"},
        {"text cell beyond a byte", [](pg::ModelloProgetto& p) { p.Lingue[1].Pagine[1].FunzioniGrafiche[1].X = "2000"; }, "Page 1, Object 1"},
        {"VAR on a missing cell", [](pg::ModelloProgetto& p) { p.Lingue[1].Pagine[1].FunzioniGrafiche[5].Map = "99"; }, "Page 1, Object 5"},
        {"KEYS on a missing key", [](pg::ModelloProgetto& p) { p.Lingue[1].Pagine[1].FunzioniGrafiche[6].Map = "9"; }, "Page 1, Object 6"},
        {"256 objects", [](pg::ModelloProgetto& p) {
             auto& f = p.Lingue[1].Pagine[1].FunzioniGrafiche;
             for (int i = 0; i < 256; ++i) f.push_back(f[4]);
         }, "Page 1"},
        {"alarm page text", [](pg::ModelloProgetto& p) { p.Lingue[1].PagineAllarmi[1].FunzioniGrafiche[1].Y = "4000"; }, "Graphic alarm 1, Object 1"},
    };
    for (const Caso& k : casi) {
        parvela::platform::RecordingMessageSink sink;
        cm::ContestoS20 c;
        auto p = fixture::GraficoMono(c);
        k.cambia(p);
        EXPECT_FALSE(Compila(p, c)) << k.nome;
        ASSERT_EQ(sink.Numeri(), std::vector<int>{cm::Msg::FuoriCampo}) << k.nome;
        EXPECT_NE(sink.messaggi[0].testo.find(k.dove), std::string::npos) << k.nome << ": " << sink.messaggi[0].testo;
    }
    {
        // More variables on a text page than its count byte holds.
        parvela::platform::RecordingMessageSink sink;
        cm::ContestoS20 c = fixture::Testo(20, 16);
        auto p = fixture::Progetto(1, 1);
        auto& celle = p.Lingue[1].Pagine[1].Celle;
        pg::Redim(celle, 320);
        for (int i = 1; i <= 320; ++i) {
            celle[size_t(i)].Var.Modifica().tipoVar = "INT";
            celle[size_t(i)].Var.Modifica().idVariabile = std::to_string(i);
            celle[size_t(i)].Var.Modifica().inizioVariabile = static_cast<int16_t>(i);
        }
        EXPECT_FALSE(Compila(p, c));
        ASSERT_EQ(sink.Numeri(), std::vector<int>{cm::Msg::FuoriCampo});
        EXPECT_NE(sink.messaggi[0].testo.find("Page 1, Cell 256"), std::string::npos) << sink.messaggi[0].testo;
    }
}

// The general data counts pages and alarms in a word each, and the list block has one pointer per page
// and per alarm: at 65535 both go out whole, one past stops the compile naming the count, where the
// word would wrap while the lists kept every entry.
TEST_F(S20, PageAndAlarmCountsAtTheirWord) {
    const struct {
        const char* nome;
        int pagine, allarmi;
        const char* rifiuto;  // nullptr: compiles
    } casi[] = {
        {"65535 pages", 65535, 0, nullptr},
        {"65536 pages", 65536, 0, "n_pages = 65536 (0 .. 65535)"},
        {"65535 alarms", 1, 65535, nullptr},
        {"65536 alarms", 1, 65536, "n_all = 65536 (0 .. 65535)"},
    };
    for (const auto& k : casi) {
        SCOPED_TRACE(k.nome);
        parvela::platform::RecordingMessageSink sink;
        cm::ContestoS20 c = fixture::Testo(1, 1);
        c.terminale.Memory = "16777215";
        auto p = fixture::Progetto(1, k.pagine);
        pg::Redim(p.Lingue[1].AllarmiTesto, k.allarmi);
        if (k.rifiuto) {
            EXPECT_FALSE(Compila(p, c));
            ASSERT_EQ(sink.Numeri(), std::vector<int>{cm::Msg::FuoriCampo});
            EXPECT_NE(sink.messaggi[0].testo.find(k.rifiuto), std::string::npos) << sink.messaggi[0].testo;
            continue;
        }
        ASSERT_TRUE(Compila(p, c)) << (sink.messaggi.empty() ? std::string() : sink.messaggi[0].testo);
        const auto& g = cm::Compilato().s20.DatiGenerali;
        EXPECT_EQ(g.NumeroPagine, k.pagine == 65535 ? "FFFF" : "0001");
        EXPECT_EQ(g.NumeroAllarmi, k.allarmi == 65535 ? "FFFF" : "0000");
        // The list block: three pointers, the page and alarm tables (one alarm entry at least), the name.
        const auto* liste = fixture::Elemento(cm::TipoElemento::Liste, 0);
        ASSERT_NE(liste, nullptr);
        EXPECT_EQ(liste->byte.size(), size_t(12 + 4 * k.pagine + 4 * std::max(k.allarmi, 1) + 10));
    }
}

// A picture's size goes out in its header: two bytes of pixels on a colour terminal, one byte of text
// columns and one of text rows on a monochrome one. A picture past that is refused naming it, where
// its header used to keep the low byte and the terminal drew the bitmap with another width.
TEST_F(S20, PicturesPastTheirHeaderStopTheCompileNamingThem) {
    fixture::Cartella dir;
    parvela::comune::ImpostaOffsetLingua(10000);
    struct Caso {
        bool colori;
        int larghezza, altezza;
        const char* rifiuto;  // nullptr: compiles, with this header
        const char* testa;
    };
    // Monochrome cells are 6 x 8 pixels: 255 columns are 1530 pixels, and 2043 pixels round to 255 rows
    // where 2044 round half to even to 256.
    const Caso casi[] = {
        {false, 1530, 8, nullptr, "FF01"},
        {false, 1531, 8, "Image 1: width = 1531 (0 .. 1530)", nullptr},
        {false, 6, 2043, nullptr, "01FF"},
        {false, 6, 2044, "Image 1: height = 2044 (0 .. 2043)", nullptr},
        {true, 65535, 1, nullptr, "FFFF0001"},
        {true, 65536, 1, "Image 1: width = 65536 (0 .. 65535)", nullptr},
        {true, 1, 65536, "Image 1: height = 65536 (0 .. 65535)", nullptr},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(std::to_string(k.larghezza) + " x " + std::to_string(k.altezza) + (k.colori ? " colour" : " mono"));
        parvela::platform::RecordingMessageSink sink;
        cm::ContestoS20 c;
        auto p = k.colori ? fixture::GraficoColori(c) : fixture::GraficoMono(c);
        char testa[16];
        std::snprintf(testa, sizeof testa, "%05d%05d", k.larghezza, k.altezza);
        const size_t pixel = size_t(k.larghezza) * size_t(k.altezza);
        const std::string figura = testa + (k.colori ? std::string(6 * pixel, 'F') : std::string(2 * ((pixel + 7) / 8), '0'));
        // The registry's picture 1 and the picture object that holds a copy of it.
        p.RegistroImmagini[1] = figura;
        for (auto& o : p.Lingue[1].Pagine[1].FunzioniGrafiche)
            if (o.Tipo == "IMAGE") o.Map = figura;
        if (k.rifiuto) {
            EXPECT_FALSE(Compila(p, c));
            ASSERT_EQ(sink.Numeri(), std::vector<int>{cm::Msg::FuoriCampo});
            EXPECT_NE(sink.messaggi[0].testo.find(k.rifiuto), std::string::npos) << sink.messaggi[0].testo;
            continue;
        }
        ASSERT_TRUE(Compila(p, c)) << (sink.messaggi.empty() ? "" : sink.messaggi[0].testo);
        const auto* im = fixture::Elemento(cm::TipoElemento::Immagine, 1);
        ASSERT_NE(im, nullptr);
        EXPECT_EQ(fixture::Hex(im->byte, 0, k.colori ? 4 : 2), k.testa);
    }
}

namespace {

using fixture::Elemento;
using fixture::Hex;

}  // namespace

// Field rules of the variable records, one variable per case on its own cell of a text page.
TEST_F(S20, VariableRecordFields) {
    fixture::Cartella dir;
    parvela::platform::RecordingMessageSink sink;
    struct Caso {
        const char* nome;
        void (*imposta)(pg::Variabile&);
        size_t off, n;
        const char* atteso;
    };
    const Caso casi[] = {
        {"digits", [](pg::Variabile& v) { v.puntoVar = 2; v.cifreVar = 5; }, 2, 1, "45"},
        {"digits 7+20", [](pg::Variabile& v) { v.puntoVar = 7; v.cifreVar = 20; }, 2, 1, "F4"},
        {"digits at the top of the byte", [](pg::Variabile& v) { v.puntoVar = 7; v.cifreVar = 31; }, 2, 1, "FF"},
        {"bit mask", [](pg::Variabile& v) { v.tipoVar = "BIT_STR"; v.bitIndex = "3"; v.massimo = "9"; }, 12, 4, "00000000"},
        {"bit mask ind_index", [](pg::Variabile& v) { v.tipoVar = "BIT_STR"; v.bitIndex = "3"; }, 36, 2, "0008"},
        {"max at the top of its long", [](pg::Variabile& v) { v.massimo = "4294967295"; }, 12, 4, "FFFFFFFF"},
        {"min negative", [](pg::Variabile& v) { v.minimo = "-1"; }, 8, 4, "FFFFFFFF"},
        {"port 3", [](pg::Variabile& v) { v.valCom = "COM_2"; }, 6, 2, "0003"},
        {"ENA and RFS", [](pg::Variabile& v) { v.valCom = ""; v.ENA = 1; v.RFS = 1; }, 6, 2, "0024"},
        {"GRAPH_XY count in decimal", [](pg::Variabile& v) { v.tipoVar = "GRAPH_XY"; v.Num_Ref = 12; }, 38, 1, "12"},
        {"graph cells", [](pg::Variabile& v) { v.tipoVar = "GRAPH"; v.bitIndex = "120"; v.tMaxENG = 40; }, 36, 2, "1405"},
        {"scaling rounded half to even", [](pg::Variabile& v) { v.sMinENG = 2.5; v.tMaxENG = 3.5; }, 16, 4, "00000002"},
        {"form", [](pg::Variabile& v) { v.tipoVar = "INT"; v.dimVar = "WORD_WIDE"; v.varDim = "D12"; v.indVarInt = "FLAG"; }, 3, 2, "1111"},
    };
    cm::ContestoS20 c = fixture::Testo(20, 2);
    c.terminale.X_max = 119;  // 6 x 8 cells
    c.terminale.Y_max = 15;
    auto p = fixture::Progetto(1, 1);
    auto& celle = p.Lingue[1].Pagine[1].Celle;
    pg::Redim(celle, 40);
    int cella = 1;
    for (const Caso& k : casi) {
        pg::Variabile v;
        v.idVariabile = std::to_string(cella);
        v.tipoVar = "INT";
        v.valCom = "COM_0";
        k.imposta(v);
        v.inizioVariabile = static_cast<int16_t>(cella);
        celle[size_t(cella)].Var = v;
        cella += 2;
    }
    ASSERT_TRUE(cm::CompilaPagine(p, c));
    int n = 1;
    for (const Caso& k : casi) {
        const auto* e = Elemento(cm::TipoElemento::Variabile, n++);
        ASSERT_TRUE(e) << k.nome;
        EXPECT_EQ(Hex(e->byte, k.off, k.n), k.atteso) << k.nome;
    }
}

TEST_F(S20, StringAndBitStringTables) {
    fixture::Cartella dir;
    parvela::platform::RecordingMessageSink sink;
    cm::ContestoS20 c = fixture::Testo(20, 2);
    auto p = fixture::Progetto(1, 1);
    auto& l1 = p.Lingue[1];
    pg::Redim(l1.VarStringhe, 1);
    l1.VarStringhe[1].NomeVar = "S5";
    l1.VarStringhe[1].Com = "COM_0";
    l1.VarStringhe[1].IndPlc = "0";
    l1.VarStringhe[1].Stringhe = {"", "ON", "OFFLINE", "\x83"};
    pg::Redim(l1.VarBitStringhe, 1);
    l1.VarBitStringhe[1].NomeVar = "B6";
    l1.VarBitStringhe[1].Com = "COM_0";
    l1.VarBitStringhe[1].IndPlc = "0";
    l1.VarBitStringhe[1].Falso[4] = "NO";
    l1.VarBitStringhe[1].Vero[4] = "YES";
    auto& celle = l1.Pagine[1].Celle;
    pg::Redim(celle, 40);
    auto var = [&](int cella, const std::string& id, const std::string& tipo, int cifre) {
        auto& v = celle[size_t(cella)].Var.Modifica();
        v.idVariabile = id;
        v.tipoVar = tipo;
        v.valCom = "COM_0";
        v.cifreVar = static_cast<int16_t>(cifre);
        v.bitIndex = "3";
        v.inizioVariabile = static_cast<int16_t>(cella);
    };
    var(1, "5", "STR", 4);
    var(10, "6", "BIT_STR", 3);
    ASSERT_TRUE(cm::CompilaPagine(p, c));
    EXPECT_TRUE(sink.messaggi.empty());
    const auto* s = Elemento(cm::TipoElemento::Stringhe, 1);
    const auto* b = Elemento(cm::TipoElemento::BitStringhe, 2);
    ASSERT_TRUE(s && b);
    EXPECT_EQ(Hex(s->byte, 0, 99), "4F4E20204F46464CA0202020");
    EXPECT_EQ(Hex(b->byte, 0, 99), "4E4F20594553");
    // Each variable points at its table; bit-string tables follow the string tables.
    const auto* v1 = Elemento(cm::TipoElemento::Variabile, 1);
    const auto* v2 = Elemento(cm::TipoElemento::Variabile, 2);
    EXPECT_EQ(Hex(v1->byte, 32, 4), Hex({0, std::uint8_t(s->indirizzo >> 16), std::uint8_t(s->indirizzo >> 8), std::uint8_t(s->indirizzo)}, 0, 4));
    EXPECT_EQ(b->indirizzo, s->indirizzo + s->byte.size());
    EXPECT_EQ(v2->indirizzo, v1->indirizzo + 39);
    EXPECT_EQ(s->indirizzo, v2->indirizzo + 39);
    // A terminal with a PLC takes its own glyph codes; 0x83 is stored as A0 either way.
    c.terminale.PlcPresente = true;
    c.terminale.Page_Addr = "0";
    l1.VarStringhe[1].Stringhe = {"", std::string(1, '\x07'), "\x83"};
    ASSERT_TRUE(cm::CompilaPagine(p, c));
    EXPECT_EQ(Hex(Elemento(cm::TipoElemento::Stringhe, 1)->byte, 0, 8), "03202020A0202020");
    c.terminale.LineaModello = "Model=HOV_610";
    ASSERT_TRUE(cm::CompilaPagine(p, c));
    EXPECT_EQ(Hex(Elemento(cm::TipoElemento::Stringhe, 1)->byte, 0, 8), "07202020A0202020");
    // A bit-string variable whose texts are missing still gets its (blank) table, with a warning.
    l1.VarBitStringhe[1].NomeVar = "B7";
    sink.messaggi.clear();
    ASSERT_TRUE(cm::CompilaPagine(p, c));
    EXPECT_EQ(sink.Numeri(), std::vector<int>{cm::Msg::SenzaTabella});
    EXPECT_EQ(Hex(Elemento(cm::TipoElemento::BitStringhe, 2)->byte, 0, 99), "202020202020");
}

// A variable's type and size words are codes of their own groups: the same spellings earlier in
// another group (a protocol group) change no byte of pages.s20, where the number variable's form
// byte took that group's codes and the string variable lost its table. A word its group lacks is
// still found elsewhere in the table.
TEST_F(S20, TypeAndSizeWordsAreCodesOfTheirOwnGroups) {
    fixture::Cartella dir;
    parvela::platform::RecordingMessageSink sink;
    cm::ContestoS20 c = fixture::Testo(20, 2);
    c.fileUscita = dir / "pages.s20";
    auto p = fixture::Progetto(1, 1);
    auto& l1 = p.Lingue[1];
    pg::Redim(l1.VarStringhe, 1);
    l1.VarStringhe[1].NomeVar = "S5";
    l1.VarStringhe[1].Com = "COM_0";
    l1.VarStringhe[1].IndPlc = "0";
    l1.VarStringhe[1].Stringhe = {"", "ON", "OFF"};
    auto& celle = l1.Pagine[1].Celle;
    pg::Redim(celle, 40);
    auto var = [&](int cella, const std::string& id, const std::string& tipo, const std::string& dim) {
        auto& v = celle[size_t(cella)].Var.Modifica();
        v.idVariabile = id;
        v.tipoVar = tipo;
        v.dimVar = dim;
        v.valCom = "COM_0";
        v.cifreVar = 3;
        v.inizioVariabile = static_cast<int16_t>(cella);
    };
    var(1, "4", "INT", "WORD_WIDE");
    var(10, "5", "STR", "");
    ASSERT_TRUE(cm::CompilaPagine(p, c));
    ASSERT_TRUE(sink.messaggi.empty());
    EXPECT_EQ(Hex(Elemento(cm::TipoElemento::Variabile, 1)->byte, 3, 1), "11");
    EXPECT_EQ(Hex(Elemento(cm::TipoElemento::Variabile, 2)->byte, 3, 1), "60");
    ASSERT_TRUE(Elemento(cm::TipoElemento::Stringhe, 2));
    const std::string atteso = ReadFileBytes(c.fileUscita);
    const std::string cfg = ReadFileBytes(dir / "Parvela.cfg");
    const auto compila = [&](const std::string& testo) {
        parvela::test::WriteFileBytes(dir / "Parvela.cfg", testo);
        parvela::comune::CaricaValoriCostantiVestrel();
        sink.messaggi.clear();
        EXPECT_TRUE(cm::CompilaPagine(p, c));
        EXPECT_TRUE(sink.messaggi.empty()) << sink.messaggi.front().testo;
        return ReadFileBytes(c.fileUscita);
    };
    const std::string sezione = "[Constants]\n";
    std::string omonimi = cfg;
    omonimi.insert(omonimi.find(sezione) + sezione.size(), ";proto=\nINT=0x05\nSTR=0x04\nWORD_WIDE=0x06\n");
    EXPECT_EQ(compila(omonimi), atteso);
    EXPECT_EQ(parvela::comune::CostanteVestrel("INT", 3), "005");  // the whole table's first INT is the other group's
    std::string altrove = cfg;
    const std::string largo = "WORD_WIDE=0x01\n";
    altrove.erase(altrove.find(largo), largo.size());
    altrove.insert(altrove.find(sezione) + sezione.size(), ";vecchi=\n" + largo);
    EXPECT_EQ(compila(altrove), atteso);
}

// Picture-list variables on a graphic page: each entry points at its picture, a missing one is
// reported and written as zeros; the walker follows the entries.
TEST_F(S20, ObjectVariablesPointAtTheirPictures) {
    fixture::Cartella dir;
    parvela::platform::RecordingMessageSink sink;
    cm::ContestoS20 c;
    auto p = fixture::GraficoMono(c);
    auto& pagina = p.Lingue[1].Pagine[1];
    auto& v = pagina.Celle[2].Var.Modifica();
    v.idVariabile = "40";
    v.tipoVar = "OBJ";
    v.valCom = "COM_0";
    v.minimo = "0";
    v.massimo = "2";
    pagina.FunzioniGrafiche.push_back(fixture::Oggetto("VAR", 0, 8, 0, 0, "DRAW", {}, "2"));
    auto& os = p.Lingue[1].ObjStringhe;
    pg::Redim(os, 1);
    os[1].NomeVar = "OBJ40";
    os[1].Com = "COM_0";
    os[1].Stringhe = {"", "1", "", "1"};
    ASSERT_TRUE(cm::CompilaPagine(p, c));
    EXPECT_EQ(sink.Numeri(), std::vector<int>{990});  // entry 2 names no picture
    const auto* var = Elemento(cm::TipoElemento::Variabile, 2);
    const auto* img = Elemento(cm::TipoElemento::Immagine, 1);
    ASSERT_TRUE(var && img);
    EXPECT_EQ(var->byte.size(), 39u + 12u);
    const std::string a = Hex({0, std::uint8_t(img->indirizzo >> 16), std::uint8_t(img->indirizzo >> 8), std::uint8_t(img->indirizzo)}, 0, 4);
    EXPECT_EQ(Hex(var->byte, 39, 12), a + "00000000" + a);
    lettore::Forma f;
    f.grafico = true;
    const auto e = lettore::Percorri(lettore::CaricaS20(cm::Compilato().righe), f);
    for (const auto& s : e.errori) ADD_FAILURE() << s;
    EXPECT_EQ(e.variabili, 2);
}

// The same variable number on one port, read from two PLCs: each has its own picture list, as the
// page editor draws them, and the image points each at its own pictures; a list of PLC "0" serves any.
TEST_F(S20, ObjectVariablesOfTwoPlcsTakeTheirOwnPictures) {
    fixture::Cartella dir;
    parvela::platform::RecordingMessageSink sink;
    cm::ContestoS20 c;
    auto p = fixture::GraficoMono(c);
    p.RegistroImmagini.push_back("0000600008" + std::string(12, 'F'));
    p.RegistroImmagini.push_back("0000600008" + std::string(12, '0'));
    auto& pagina = p.Lingue[1].Pagine[1];
    struct Caso {
        const char* tipo;
        const char* id;
        std::int16_t plc;
        int figura;  // the registry picture its list entry must point at
    };
    const Caso casi[] = {{"OBJ", "40", 1, 1}, {"OBJ", "40", 2, 2}, {"BIT_OBJ", "41", 1, 1}, {"BIT_OBJ", "41", 2, 2},
                         {"OBJ", "42", 5, 3}};
    int cella = 1;
    for (const Caso& k : casi) VariabileFigure(pagina, ++cella, k.id, k.tipo, k.plc);
    auto& os = p.Lingue[1].ObjStringhe;
    pg::Redim(os, 3);
    for (int i = 1; i <= 3; ++i) {
        os[size_t(i)].NomeVar = i == 3 ? "DATA42" : "DATA40";
        os[size_t(i)].Com = "COM_0";
        os[size_t(i)].IndPlc = i == 3 ? "0" : std::to_string(i);
        os[size_t(i)].Stringhe = {"", std::to_string(i)};
    }
    auto& ob = p.Lingue[1].ObjBitStringhe;
    pg::Redim(ob, 2);
    for (int i = 1; i <= 2; ++i) {
        ob[size_t(i)].NomeVar = "DATA41";
        ob[size_t(i)].Com = "COM_0";
        ob[size_t(i)].IndPlc = std::to_string(i);
        ob[size_t(i)].Falso[1] = ob[size_t(i)].Vero[1] = std::to_string(i);
    }
    ASSERT_TRUE(cm::CompilaPagine(p, c)) << (sink.messaggi.empty() ? "" : sink.messaggi[0].testo);
    EXPECT_TRUE(sink.messaggi.empty()) << sink.messaggi[0].testo;
    for (size_t i = 0; i < std::size(casi); ++i) {
        SCOPED_TRACE(std::string(casi[i].tipo) + " on PLC " + std::to_string(casi[i].plc));
        const auto* var = Elemento(cm::TipoElemento::Variabile, int(i) + 2);
        const auto* img = Elemento(cm::TipoElemento::Immagine, casi[i].figura);
        ASSERT_TRUE(var && img);
        EXPECT_EQ(fixture::U32(var->byte, 39), img->indirizzo);
    }
}

// A bit object names two pictures, off and on, whatever its limits: without a list of its own it
// still has both places in its record (empty, and said so), as the terminal reads them.
TEST_F(S20, ABitObjectWithoutItsListKeepsItsTwoPictures) {
    fixture::Cartella dir;
    parvela::platform::RecordingMessageSink sink;
    cm::ContestoS20 c;
    auto p = fixture::GraficoMono(c);
    p.RegistroImmagini.push_back("0000600008" + std::string(12, 'F'));
    auto& pagina = p.Lingue[1].Pagine[1];
    VariabileFigure(pagina, 2, "41", "BIT_OBJ");
    VariabileFigure(pagina, 3, "43", "BIT_OBJ");
    auto& ob = p.Lingue[1].ObjBitStringhe;
    pg::Redim(ob, 1);
    ob[1].NomeVar = "DATA41";
    ob[1].Com = "COM_0";
    ob[1].Falso[1] = ob[1].Vero[1] = "1";
    ASSERT_TRUE(cm::CompilaPagine(p, c));
    EXPECT_EQ(sink.Numeri(), (std::vector<int>{990, 990}));  // the second names no picture, off and on
    const auto* conLista = Elemento(cm::TipoElemento::Variabile, 2);
    const auto* senza = Elemento(cm::TipoElemento::Variabile, 3);
    ASSERT_TRUE(conLista && senza);
    EXPECT_EQ(conLista->byte.size(), 39u + 8u);
    EXPECT_EQ(senza->byte.size(), 39u + 8u);
    EXPECT_EQ(Hex(senza->byte, 39, 8), std::string(16, '0'));
}

TEST_F(S20, UnusedPicturesAreDroppedFromTheImageNotFromTheProject) {
    fixture::Cartella dir;
    parvela::platform::RecordingMessageSink sink;
    cm::ContestoS20 c;
    auto p = fixture::GraficoMono(c);
    p.RegistroImmagini.push_back("0000100001FF");
    // Touch keys without a PLC address take the main port's in the image, not in the project.
    const auto prima = pg::ContenutoProgetto::Da(p);
    ASSERT_TRUE(cm::CompilaPagine(p, c));
    EXPECT_TRUE(pg::ContenutoProgetto::Da(p) == prima);
    EXPECT_EQ(cm::Compilato().righe, Golden("grafico_mono"));
}

TEST_F(S20, PicturesRenumberedByTheCompileGiveTheSameImage) {
    // An unused picture first in the registry moves every reference up by one: the compile must
    // number them back, on pages, in alarms and on picture keys alike.
    fixture::Cartella dir;
    parvela::platform::RecordingMessageSink sink;
    cm::ContestoS20 c;
    auto p = fixture::GraficoMono(c);
    p.RegistroImmagini.insert(p.RegistroImmagini.begin() + 1, "0000100001FF");
    auto avanti = [](auto& r) {
        if (!r.empty() && r.find_first_not_of("0123456789") == std::string::npos) r = std::to_string(std::stoi(r) + 1);
    };
    int spostati = 0;
    for (auto* pagine : {&p.Lingue[1].Pagine, &p.Lingue[1].PagineAllarmi})
        for (auto& pagina : *pagine) {
            for (auto& o : pagina.FunzioniGrafiche)
                if (o.Tipo == "IMAGE") avanti(o.Attr3), ++spostati;
            for (auto& t : pagina.PulsantiGrafici)
                if (t.Tipo == "1") avanti(t.Immagine), avanti(t.Img_Back), ++spostati;
        }
    ASSERT_GT(spostati, 0);
    ASSERT_TRUE(cm::CompilaPagine(p, c));
    EXPECT_EQ(cm::Compilato().righe, Golden("grafico_mono"));
}

TEST_F(S20, InterpretedLadderGraphicImageEndsAfterTheGeneralData) {
    fixture::Cartella dir;
    parvela::platform::RecordingMessageSink sink;
    cm::ContestoS20 c;
    auto p = fixture::GraficoMono(c);
    c.terminale.Ladder_Interpretato = "YES";
    c.tipoRecord = 1;
    ASSERT_TRUE(cm::CompilaPagine(p, c));
    const auto& m = cm::Compilato();
    EXPECT_EQ(m.righe.find("S9"), std::string::npos);
    EXPECT_EQ(m.righe.find("S1"), 0u);
    EXPECT_EQ(m.righe.rfind("S1110080"), m.righe.size() - 40);  // the last line is the 14-byte general data
    EXPECT_EQ(m.NumeroRigheS20, 1);
}

// The progress window names every step of the compile in its order: the two pointer passes (and a
// graphic project's alarm pointers), the writing of the fixed blocks, of the pages and the final
// cut into records, which only an image with pages after its general data has.
TEST_F(S20, ProgressNamesEveryStepInOrder) {
    fixture::Cartella dir;
    parvela::platform::RecordingMessageSink sink;
    struct Caso {
        Costruttore costruisci;
        bool ladder;
        std::vector<int> passi;  // the captions from the alarm compile on, without the per-item ones
    };
    const Caso casi[] = {
        {fixture::TestoCompleto, false, {450, 451, 452, 453, 454, 455, 215}},
        {fixture::GraficoMono, false, {450, 457, 451, 452, 458, 453, 454, 455, 215}},
        {fixture::GraficoMono, true, {450, 457, 451, 452, 458, 453, 454, 215}},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.ladder);
        cm::ContestoS20 c;
        auto p = k.costruisci(c);
        if (k.ladder) {
            c.terminale.Ladder_Interpretato = "YES";
            c.tipoRecord = 1;
        }
        std::vector<std::string> visti;
        c.progresso = [&visti](const std::string& t) { visti.push_back(t); };
        ASSERT_TRUE(cm::CompilaPagine(p, c));
        std::vector<std::string> attesi;
        for (int id : k.passi) attesi.emplace_back(parvela::comune::TestoLingua(id));
        const std::string allarmi(parvela::comune::TestoLingua(450));
        const auto da = std::find(visti.begin(), visti.end(), allarmi);
        ASSERT_NE(da, visti.end());
        std::vector<std::string> dopo;
        for (auto it = da; it != visti.end(); ++it)
            if (std::find(attesi.begin(), attesi.end(), *it) != attesi.end()) dopo.push_back(*it);
        EXPECT_EQ(dopo, attesi);
    }
}

#include "catalogue/CaricamentoModello.h"
#include "catalogue/ConfigurazioneTerminale.h"
#include "catalogue/FileConfigurazione.h"

// Every model of the shipped catalogue compiles a small project of its display kind into an image
// that srecord reads and the walker follows.
TEST_F(S20, EveryShippedModelCompiles) {
    parvela::test::TempFolder dir;
    parvela::platform::SetProgramFolder(PARVELA_SHIPPED_DATA);
    parvela::comune::ResetComune();
    parvela::comune::CaricaValoriCostantiVestrel();
    parvela::platform::RecordingMessageSink sink;
    const auto modelli = parvela::catalogo::LeggiTerminaliDisponibiliFileConfigurazione();
    ASSERT_FALSE(modelli.empty());
    for (const auto& nome : modelli) {
        parvela::catalogo::ResetTerminale();
        parvela::catalogo::LeggiConfigurazioneTerminale(parvela::catalogo::Terminale(), "Model=" + nome);
        parvela::catalogo::Terminale().ConfigurazioneTerminale.LineaModello = "Model=" + nome;
        cm::ContestoS20 c = cm::ContestoTerminale(parvela::catalogo::Terminale());
        c.fileUscita = dir / "pages.s20";
        const auto& t = c.terminale;
        const std::string display = parvela::comune::Maiuscolo(t.Display);
        auto p = fixture::Progetto(2, 2);
        for (int l = 1; l <= 2; ++l)
            for (int n = 1; n <= 2; ++n) {
                auto& pagina = p.Lingue[size_t(l)].Pagine[size_t(n)];
                if (display == "TEXT") pg::Redim(pagina.Celle, t.N_cols * t.N_rows);
                if (display == "GRAPHIC")
                    pagina.FunzioniGrafiche = {{}, fixture::Oggetto("TEXT", 24, 16, 0, 0, "DRAW", "Ciao", {}, "D11"),
                                               fixture::Oggetto("RECTA", 10, 10, 50, 20),
                                               fixture::Oggetto("IMAGE", 48, 32, 0, 0, "DRAW", {}, "0001600002FFFFFFFF")};
            }
        if (display == "GRAPHIC" && parvela::comune::Maiuscolo(t.DisplayColori) == "YES")
            for (int l = 1; l <= 2; ++l)
                for (int n = 1; n <= 2; ++n) p.Lingue[size_t(l)].Pagine[size_t(n)].FunzioniGrafiche[3].Map = "00002000010000FFFFFFFF";
        sink.messaggi.clear();
        ASSERT_TRUE(cm::CompilaPagine(p, c)) << nome << ": " << (sink.messaggi.empty() ? "" : sink.messaggi.back().testo);
        EXPECT_EQ(Esegui("srec_cat '" + c.fileUscita.string() + "' -redundant-bytes=error -contradictory-bytes=error -o /dev/null"), 0) << nome;
        if (display == "GRAPHIC" && parvela::catalogo::LadderInterpretato(parvela::catalogo::Terminale())) continue;  // no stream to walk
        lettore::Forma f;
        f.grafico = display == "GRAPHIC";
        f.colori = parvela::comune::Maiuscolo(t.DisplayColori) == "YES";
        f.celle = display == "TEXT" ? t.N_cols * t.N_rows : 0;
        f.senzaDisplay = display == "NONE";
        f.origine = cm::Compilato().origine;
        const auto e = lettore::Percorri(lettore::CaricaS20(cm::Compilato().righe), f);
        for (const auto& s : e.errori) ADD_FAILURE() << nome << ": " << s;
    }
}

// A compiled graphic alarm page opens with its terminal's alarm window in cells, the window the alarm
// editor draws for the model: the build's context takes it from the model, not the whole display.
TEST_F(S20, GraphicAlarmsCarryTheModelsAlarmWindow) {
    parvela::test::TempFolder dir;
    parvela::platform::SetProgramFolder(PARVELA_SHIPPED_DATA);
    parvela::comune::ResetComune();
    parvela::comune::CaricaValoriCostantiVestrel();
    parvela::platform::RecordingMessageSink sink;
    const struct {
        const char* modello;
        const char* finestra;  // left column, top row, right column, bottom row
    } casi[] = {
        {"HOR_610", "0203260B"},  // 240 x 128, cells of 6 x 8: (12, 24) to (228, 88)
        {"HOR_620", "02022607"},  // 320 x 240, cells of 8 x 15: (16, 30) to (304, 105)
        {"HO_52", "01012707"},    // a model the table does not name: one cell in from every edge
    };
    for (const auto& k : casi) {
        SCOPED_TRACE(k.modello);
        parvela::catalogo::ResetTerminale();
        parvela::catalogo::LeggiConfigurazioneTerminale(parvela::catalogo::Terminale(), std::string("Model=") + k.modello);
        parvela::catalogo::Terminale().ConfigurazioneTerminale.LineaModello = std::string("Model=") + k.modello;
        cm::ContestoS20 c = cm::ContestoTerminale(parvela::catalogo::Terminale());
        c.fileUscita = dir / "pages.s20";
        auto p = fixture::Progetto(1, 1);
        pg::Redim(p.Lingue[1].PagineAllarmi, 1);
        p.Lingue[1].PagineAllarmi[1].FunzioniGrafiche = {{}, fixture::Oggetto("RECTA", 24, 32, 30, 16)};
        ASSERT_TRUE(cm::CompilaPagine(p, c)) << (sink.messaggi.empty() ? "" : sink.messaggi.back().testo);
        const auto* a = Elemento(cm::TipoElemento::AllarmeGrafico, 1);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(Hex(a->byte, 0, 4), k.finestra);
    }
}

namespace {

std::string CompilaInCartella(const pg::ModelloProgetto& p, cm::ContestoS20 c) {
    fixture::Cartella dir;
    c.fileUscita = dir / "pages.s20";
    if (!cm::CompilaPagine(p, c)) return "refused";
    return ReadFileBytes(c.fileUscita);
}

}  // namespace

// Values the terminal reads in their effective form (old main-port spelling, empty delay, bad bit
// count, empty cells, a language short of alarms) compile as their spelled-out form, and the
// project is left exactly as it was.
TEST_F(S20, CompileLeavesTheProjectUntouched) {
    cm::ContestoS20 c;
    pg::ModelloProgetto scritto = fixture::TestoCompleto(c);
    pg::Redim(scritto.Lingue[1].AllarmiTesto, 2);
    pg::Redim(scritto.Lingue[1].AllarmiTesto[2].Stringhe, 8);
    scritto.Lingue[1].AllarmiTesto[2].Stringhe[1] = "Z";

    pg::ModelloProgetto grezzo = scritto;
    grezzo.Dati.MainCom = "0";
    grezzo.Dati.ComDelay = "";
    grezzo.PorteSeriali[1].bits = "x";
    grezzo.PorteSeriali[1].indTerminale = "none";
    pg::RedimPreserve(grezzo.Lingue[2].Pagine[1].Celle, 4);

    scritto.Dati.MainCom = "COM_0";
    scritto.Dati.ComDelay = "0";
    scritto.PorteSeriali[1].bits = "8";
    scritto.PorteSeriali[1].indTerminale = "0";
    for (int l = 1; l <= 2; ++l) {
        auto& al = scritto.Lingue[size_t(l)].AllarmiTesto;
        pg::RedimPreserve(al, 2);
        pg::RedimPreserve(al[2].Stringhe, 8);
        for (auto* celle : {&al[1].Stringhe, &al[2].Stringhe})
            for (size_t k = 1; k < celle->size(); ++k)
                if ((*celle)[k].empty()) (*celle)[k] = " ";
        for (auto& cella : scritto.Lingue[size_t(l)].Pagine[1].Celle)
            if (cella.Carattere.empty()) cella.Carattere = " ";
    }

    const std::string atteso = CompilaInCartella(scritto, c);
    ASSERT_NE(atteso, "refused");
    const pg::ModelloProgetto prima = grezzo;
    EXPECT_EQ(CompilaInCartella(grezzo, c), atteso);
    EXPECT_TRUE(pg::ContenutoProgetto::Da(grezzo) == pg::ContenutoProgetto::Da(prima));
}

// Every text alarm is a whole screen of the display in every language, as the terminal reads it: an
// alarm short of cells shows blanks there and the alarms after it keep all of theirs, where every
// alarm was cut to alarm 1's length. An alarm without cells has its whole screen in the image too. A
// project without alarms, saved and opened again, holds none, and its image none.
TEST_F(S20, TextAlarmsAreWholeScreens) {
    fixture::Cartella dir;
    parvela::platform::RecordingMessageSink sink;
    cm::ContestoS20 c;
    auto p = fixture::TestoMinimo(c);  // 4 x 2 cells, one language
    pg::Redim(p.Lingue[1].AllarmiTesto, 2);
    p.Lingue[1].AllarmiTesto[1].Stringhe = {"", "A", "B", "C"};
    p.Lingue[1].AllarmiTesto[2].Stringhe = {"", "1", "2", "3", "4", "5", "6", "7", "8"};
    ASSERT_TRUE(cm::CompilaPagine(p, c));
    EXPECT_EQ(Hex(Elemento(cm::TipoElemento::Allarme, 1)->byte, 0, 99), "4142432020202020");
    EXPECT_EQ(Hex(Elemento(cm::TipoElemento::Allarme, 2)->byte, 0, 99), "3132333435363738");

    auto senzaCelle = fixture::TestoMinimo(c);
    pg::Redim(senzaCelle.Lingue[1].AllarmiTesto, 1);
    ASSERT_TRUE(cm::CompilaPagine(senzaCelle, c));
    EXPECT_EQ(Hex(Elemento(cm::TipoElemento::Allarme, 1)->byte, 0, 99), "2020202020202020");
    lettore::Forma f;
    f.celle = 8;
    lettore::Esito e = lettore::Percorri(lettore::CaricaS20(cm::Compilato().righe), f);
    for (const auto& s : e.errori) ADD_FAILURE() << s;
    EXPECT_EQ(e.allarmi, 1);

    const pg::CaricaProfilo profilo = fixture::ProfiloDi(c.terminale);
    pg::ProfiloTerminale t;
    profilo(c.terminale.LineaModello, t);
    const pg::EsitoLettura r = pg::LeggiProgetto(pg::ScriviProgetto(fixture::TestoMinimo(c), t), profilo);
    ASSERT_TRUE(r.ok) << r.dettaglio;
    ASSERT_EQ(pg::Ub(r.modello.Lingue[1].AllarmiTesto), 0);
    ASSERT_TRUE(cm::CompilaPagine(r.modello, c));
    const std::string riaperto = cm::Compilato().righe;
    ASSERT_TRUE(cm::CompilaPagine(fixture::TestoMinimo(c), c));
    EXPECT_EQ(riaperto, cm::Compilato().righe);
    EXPECT_EQ(Elemento(cm::TipoElemento::Allarme, 1), nullptr);
    e = lettore::Percorri(lettore::CaricaS20(riaperto), f);
    for (const auto& s : e.errori) ADD_FAILURE() << s;
    EXPECT_EQ(e.allarmi, 0);
}

// Coordinates are read as decimal numbers: a plain whole number and another decimal spelling of the
// same value (blanks, decimals rounding half to even, sign, leading zeros) give the same image; the
// checked position reader refuses hexadecimal and exponent spellings rather than guess at them.
TEST_F(S20, CoordinatesSpelledOtherwiseCompileAlike) {
    struct Caso {
        Costruttore costruisci;
        int oggetto;
        parvela::comune::StringaCompatta pg::FunzioneGrafica::*campo;
        const char* scritto;
    };
    using F = pg::FunzioneGrafica;
    const Caso casi[] = {
        {fixture::GraficoColori, 2, &F::X, " 300"},      {fixture::GraficoColori, 2, &F::X, "300.4"},
        {fixture::GraficoColori, 2, &F::X, "299.5"},     {fixture::GraficoColori, 2, &F::X, "0300"},
        {fixture::GraficoColori, 2, &F::Y, "20.5"},      {fixture::GraficoColori, 2, &F::Y, "+20"},
        {fixture::GraficoColori, 1, &F::X, "170.0"},     {fixture::GraficoMono, 5, &F::X, "6.0"},
        {fixture::GraficoMono, 5, &F::Y, "-0"},          {fixture::GraficoMono, 2, &F::Attr, "10.5"},
        {fixture::GraficoMono, 2, &F::Attr2, "000000000000005"},
    };
    const Caso rifiutati[] = {
        {fixture::GraficoColori, 2, &F::X, "&H12C"}, {fixture::GraficoColori, 2, &F::X, "3E2"},
        {fixture::GraficoColori, 4, &F::X, "&HA"},   {fixture::GraficoMono, 5, &F::X, "&H6"},
    };
    auto prova = [](const Caso& k, bool accettato) {
        cm::ContestoS20 c;
        pg::ModelloProgetto p = k.costruisci(c);
        const std::string atteso = CompilaInCartella(p, c);
        ASSERT_NE(atteso, "refused");
        auto& campo = p.Lingue[1].Pagine[1].FunzioniGrafiche[size_t(k.oggetto)].*k.campo;
        const std::string semplice = campo;
        campo = k.scritto;
        EXPECT_EQ(CompilaInCartella(p, c), accettato ? atteso : "refused") << semplice << " written " << k.scritto;
    };
    for (const Caso& k : casi) prova(k, true);
    for (const Caso& k : rifiutati) prova(k, false);
}

// The compile's own hexadecimal fields give what the program's general routine gives, down to the
// two's complement of a negative value and the lowest digits of one too wide for its field.
TEST(S20Fields, HexDigitsAsTheGeneralRoutine) {
    const std::int64_t valori[] = {0, 1, 9, 10, 15, 16, 255, 256, 0x7FFF, 0xFFFF, 0x10000, 0xABCDEF, 0x7FFFFFFF,
                                   0xFFFFFFFFLL, 0x100000000LL, 0x123456789ABCLL, INT64_MAX, -1, -2, -255, -65536,
                                   -0x80000000LL, -0x80000001LL, INT64_MIN};
    for (std::int64_t v : valori)
        for (size_t cifre : {0, 1, 2, 4, 6, 8, 12, 16, 18})
            EXPECT_EQ(cm::interno::HexCampo(v, cifre), parvela::comune::Hex(v, cifre)) << v << " in " << cifre;
}

// The compile's picture registry finds and adds pictures as the project's search does, entry for
// entry, on pictures that differ only where a quick look would not see it.
TEST(S20Fields, PictureRegistrySearchAsTheProjectOne) {
    const std::string lunga(400, 'A');
    auto cambia = [&](size_t i) {
        std::string s = lunga;
        s[i] = 'B';
        return s;
    };
    const std::vector<std::string> immagini = {lunga, cambia(100), cambia(300), cambia(0), cambia(399), cambia(200),
                                               lunga + "A", "", "0000000000", "00001000011", lunga};
    const std::vector<std::vector<std::string>> registri = {
        {}, {""}, {"", lunga}, {"", cambia(100), lunga, cambia(100), "0000000000"}, {"0000000000", lunga}};
    for (const auto& iniziale : registri) {
        cm::interno::RegistroCompilato registro(iniziale);
        std::vector<std::string> atteso = iniziale;
        for (int giro = 0; giro < 2; ++giro)
            for (const std::string& s : immagini) {
                const size_t prima = atteso.size();
                const int id = pg::TrovaIdImmagine(atteso, s);
                // Cerca finds what is there already and adds nothing.
                EXPECT_EQ(registro.Cerca(s), atteso.size() > prima ? 0 : id) << iniziale.size() << " " << s.size();
                EXPECT_EQ(registro.Trova(s), id) << iniziale.size() << " " << s.size();
            }
        ASSERT_EQ(registro.size(), atteso.size());
        for (size_t i = 0; i < atteso.size(); ++i) EXPECT_EQ(registro[i], atteso[i]) << i;
        EXPECT_EQ(pg::Ub(registro), pg::Ub(atteso));
    }
}

// A text or face text of another language is checked after every check of language 1's table, and
// each refusal names where it is, as when every table was worked out on its own.
TEST_F(S20, RefusalsOfLaterLanguagesNameTheirObject) {
    struct Caso {
        const char* nome;
        void (*cambia)(pg::ModelloProgetto&);
        const char* dove;
    };
    const Caso casi[] = {
        {"text of language 2", [](pg::ModelloProgetto& p) { p.Lingue[2].Pagine[1].FunzioniGrafiche[1].Car = std::string("C\0E", 3); },
         "Page 1, Object 1: Car = 0"},
        {"face of language 2", [](pg::ModelloProgetto& p) { p.Lingue[2].Pagine[1].PulsantiGrafici[1].Testi[1].Testo = std::string("O\0i", 3); },
         "Page 1, Object 4: Testo = 0"},
        {"text of language 2 before a key of language 1",
         [](pg::ModelloProgetto& p) {
             p.Lingue[2].Pagine[1].FunzioniGrafiche[1].Car = std::string("\0", 1);
             p.Lingue[1].Pagine[1].PulsantiGrafici[1].Testi[1].X = "12x";
         },
         "Page 1, Object 1: Car = 0"},
        {"face of language 1 before its text in language 2",
         [](pg::ModelloProgetto& p) {
             p.Lingue[2].Pagine[1].PulsantiGrafici[1].Testi[1].Testo = std::string("\0", 1);
             p.Lingue[1].Pagine[1].PulsantiGrafici[1].Testi[1].Y = "256";
         },
         "Page 1, Object 4, Text 1: Y = 256"},
    };
    fixture::Cartella dir;
    parvela::comune::ImpostaOffsetLingua(10000);
    for (const Caso& k : casi) {
        parvela::platform::RecordingMessageSink sink;
        cm::ContestoS20 c;
        auto p = fixture::GraficoColori(c);
        k.cambia(p);
        EXPECT_FALSE(Compila(p, c)) << k.nome;
        ASSERT_EQ(sink.Numeri(), std::vector<int>{cm::Msg::FuoriCampo}) << k.nome;
        EXPECT_NE(sink.messaggi[0].testo.find(k.dove), std::string::npos) << k.nome << ": " << sink.messaggi[0].testo;
    }
}

// A build for a terminal checks flag operands against that terminal's own count, not the open
// project's (the program-wide counts, here another model's).
TEST(S20Context, TheFlagCountIsTheTerminalsOwn) {
    auto& d = parvela::comune::Comune().Dimensioni;
    const auto prima = d;
    d.NumFlag = 512;
    parvela::catalogo::StatoTerminale altro;
    altro.ConfigurazioneTerminale.Flags = "FLAG_0..FLAG_15";
    EXPECT_EQ(cm::ContestoTerminale(altro).numeroFlag, 16);
    EXPECT_EQ(cm::ContestoTerminale(parvela::catalogo::Terminale()).numeroFlag, 512);
    d = prima;
}

// Damaged project files that the reader still takes: each compiles to a whole image that the walker
// follows, or is refused with a message and no image; and the project saved and opened again compiles
// to the same bytes, so an image does not depend on the road the project came in by.
TEST_F(S20, DamagedProjectFilesCompileWholeOrNotAtAll) {
    const ::parvela::test::GiriFuzz giri(100, std::chrono::seconds(20), 10);
    int aperti = 0;
    for (const CasoGolden& caso : kCasi) {
        SCOPED_TRACE(caso.nome);
        fixture::Cartella dir;
        cm::ContestoS20 c;
        const auto p0 = caso.costruisci(c);
        c.fileUscita = dir / "pages.s20";
        const pg::CaricaProfilo profilo = fixture::ProfiloDi(c.terminale);
        pg::ProfiloTerminale t;
        profilo(c.terminale.LineaModello, t);
        // The fixture as a file gives it: read once, so that what the reader makes of it is the start.
        const pg::EsitoLettura r0 = pg::LeggiProgetto(pg::ScriviProgetto(p0, t), profilo);
        if (!r0.ok) {
            // Only the full text fixture may not open here: it names keys of a keypad the test terminal
            // lacks. Any other fixture that does not open is a fault, not a case to pass over.
            EXPECT_STREQ(caso.nome, "testo_completo") << r0.dettaglio;
            continue;
        }
        ++aperti;
        const std::string buono = pg::ScriviProgetto(r0.modello, r0.profilo);
        parvela::test::Mutatore m(2026);
        int compilati = 0;
        for (int giro = 0; giri.Ancora(giro); ++giro) {
            SCOPED_TRACE(giro);
            const pg::EsitoLettura r = pg::LeggiProgetto(m.Muta(buono), profilo);
            if (!r.ok) continue;
            parvela::platform::RecordingMessageSink sink;
            std::filesystem::remove(c.fileUscita);
            const bool ok = cm::CompilaPagine(r.modello, c);
            if (!ok) {
                ASSERT_FALSE(sink.messaggi.empty());
                EXPECT_FALSE(std::filesystem::exists(c.fileUscita));
                continue;
            }
            ++compilati;
            const std::string scritto = ReadFileBytes(c.fileUscita);
            ASSERT_EQ(scritto, cm::Compilato().righe);
            lettore::Memoria mem = lettore::CaricaS20(scritto);
            for (const auto& s : mem.errori) ADD_FAILURE() << s;
            const lettore::Esito e = lettore::Percorri(mem, FormaDi(caso));
            for (const auto& s : e.errori) ADD_FAILURE() << s;
            // Saved and opened again.
            const pg::EsitoLettura r2 = pg::LeggiProgetto(pg::ScriviProgetto(r.modello, r.profilo), profilo);
            ASSERT_TRUE(r2.ok) << r2.dettaglio;
            parvela::platform::RecordingMessageSink sink2;
            ASSERT_TRUE(cm::CompilaPagine(r2.modello, c)) << (sink2.messaggi.empty() ? "" : sink2.messaggi.back().testo);
            ASSERT_EQ(cm::Compilato().righe, scritto);
        }
        // Both ways were walked: a reader or a compile that refused every damaged file would pass unseen.
        EXPECT_GT(compilati, 0);
    }
    EXPECT_GT(aperti, 0) << "no fixture opened: no case ran";
}
