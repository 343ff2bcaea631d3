#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>

#include "../compile/Fixture.h"
#include "common/StatoComune.h"
#include "common/TabellaCostanti.h"
#include "common/Testo.h"
#include "compile/asm/PagineAseg.h"
#include "platform/MessageSink.h"
#include "support/AllaFine.h"

namespace cm = parvela::compile;
namespace pg = parvela::progetto;
using parvela::compile::TestoPageAsm;
using parvela::test::ReadFileBytes;

namespace {

using Costruttore = pg::ModelloProgetto (*)(cm::ContestoS20&);

// The PLC fixture on a terminal whose ladder is compiled (so it gets this dialect), its page
// memory at an address with a letter in it.
pg::ModelloProgetto PlcAseg(cm::ContestoS20& c) {
    auto p = fixture::ConPlc(c);
    c.terminale.Ladder_Interpretato = "NO";
    c.terminale.Page_Addr = "3A000";
    c.tipoRecord = 2;
    return p;
}

// Variables of every type group with their tables: a bit-string, an image variable, a graph, a
// string whose table holds a 0 after each text (so its rows do not line up with the texts), quotes
// inside texts and a variable that two pages list.
pg::ModelloProgetto Variabili(cm::ContestoS20& c) {
    // Strings of the class that ends each text with a 0 byte.
    for (auto& v : parvela::comune::Comune().TabellaCostanti)
        if (v.Nome == "STR") v.Valore = "216";
    c = fixture::Testo(8, 1);
    c.terminale.X_max = 47;  // a graph counts its size in 6 x 8 cells
    c.terminale.Y_max = 7;
    auto p = fixture::Progetto(1, 2);
    p.Lingue[1].Nome = "Lingua con un nome lungo";
    auto& l1 = p.Lingue[1];
    auto var = [](const std::string& id, const std::string& tipo, const std::string& dim, int cifre) {
        pg::Variabile v;
        v.idVariabile = id;
        v.tipoVar = tipo;
        v.dimVar = dim;
        v.varDim = "D11";
        v.indVarInt = "DATA";
        v.valCom = "COM_0";
        v.cifreVar = static_cast<int16_t>(cifre);
        return v;
    };
    auto metti = [](pg::Pagina& pagina, int cella, pg::Variabile v) {
        v.inizioVariabile = static_cast<int16_t>(cella);
        pagina.Celle[size_t(cella)].Var = v;
    };
    for (int n = 1; n <= 2; ++n) pg::Redim(l1.Pagine[size_t(n)].Celle, 8);
    auto& p1 = l1.Pagine[1];
    p1.Celle[1].Carattere = "'";
    p1.Celle[2].Carattere = "x";
    pg::Variabile bs = var("7", "BIT_STR", "WORD_WIDE", 3);
    bs.bitIndex = "2";
    metti(p1, 3, bs);
    pg::Variabile ob = var("8", "OBJ", "BYTE_WIDE", 0);
    ob.minimo = "0";
    ob.massimo = "1";
    metti(p1, 5, ob);
    pg::Variabile gr = var("9", "GRAPH", "WORD_WIDE", 2);
    gr.Ref1 = 4660;  // where other types point at their table
    gr.Num_Ref = 3;
    metti(p1, 7, gr);
    // Page 2 lists a string variable of the 0-terminated class, and then the graph again.
    auto& p2 = l1.Pagine[2];
    metti(p2, 1, var("12", "STR", "WORD_WIDE", 3));
    metti(p2, 6, gr);
    pg::Redim(l1.VarStringhe, 1);
    l1.VarStringhe[1].NomeVar = "STR12";
    l1.VarStringhe[1].Com = "COM_0";
    l1.VarStringhe[1].IndPlc = "0";
    l1.VarStringhe[1].Stringhe = {"", "ab", "c'd"};
    pg::Redim(l1.VarBitStringhe, 1);
    l1.VarBitStringhe[1].NomeVar = "BS7";
    l1.VarBitStringhe[1].Com = "COM_0";
    l1.VarBitStringhe[1].IndPlc = "0";
    l1.VarBitStringhe[1].Falso[3] = "OFF";
    l1.VarBitStringhe[1].Vero[3] = "ON";
    pg::Redim(l1.ObjStringhe, 1);
    l1.ObjStringhe[1].NomeVar = "OBJ8";
    l1.ObjStringhe[1].Com = "COM_0";
    l1.ObjStringhe[1].Stringhe = {"", "3", "12"};
    return p;
}

// The monochrome page in two languages, with a page that has no objects and two alarm pages: one
// with every kind of drawing, a picture and texts (one holding a quote, one empty), one empty.
pg::ModelloProgetto GraficoAllarmi(cm::ContestoS20& c) {
    using fixture::Oggetto;
    auto p = fixture::GraficoMono(c);
    pg::RedimPreserve(p.Lingue, 2);
    p.Lingue[2].Nome = "IT";
    pg::RedimPreserve(p.Lingue[1].Pagine, 2);
    p.Lingue[2].Pagine = p.Lingue[1].Pagine;
    p.Lingue[2].Pagine[1].FunzioniGrafiche[1].Car = "Ciao";
    p.Lingue[2].Pagine[1].PulsantiGrafici[2].Testi[1].Testo = "Si";
    const std::string figura = p.RegistroImmagini[1];
    auto& al = p.Lingue[1].PagineAllarmi;
    pg::RedimPreserve(al, 2);
    al[1].FunzioniGrafiche = {{},
                              Oggetto("TEXT", 13, 9, 0, 0, "DEL", "It's", {}, "D12"),
                              Oggetto("LINE", 1, 2, 30, 12),
                              Oggetto("WINKEY", 5, 6, 10, 4, "DEL"),
                              Oggetto("ROUNDRECTA", 0, 0, 47, 15),
                              Oggetto("WINKEYGRID", 12, 8, 24, 8),
                              Oggetto("CIRCLE", 10, 20, 9, 15, "DRAW_FILL"),
                              Oggetto("TEXT", 30, 0, 0, 0, "DRAW", "", {}, ""),
                              Oggetto("IMAGE", 36, 8, 0, 0, "DRAW", {}, figura, "1")};
    p.Lingue[2].PagineAllarmi = al;
    p.Lingue[2].PagineAllarmi[1].FunzioniGrafiche[1].Car = "E'";
    return p;
}

// The complete text project with a second, last alarm and a string table whose texts hold quotes
// and bytes above 127, the last cell of the last alarm one of them.
pg::ModelloProgetto TestiAlti(cm::ContestoS20& c) {
    auto p = fixture::TestoCompleto(c);
    for (int l = 1; l <= 2; ++l) {
        auto& al = p.Lingue[size_t(l)].AllarmiTesto;
        pg::RedimPreserve(al, 2);
        pg::Redim(al[2].Stringhe, 8);
        al[2].Stringhe[1] = "'";
        al[2].Stringhe[2] = l == 1 ? "\xE9" : "\xFF";
        al[2].Stringhe[8] = "\xB0";
    }
    p.Lingue[1].VarStringhe[1].Stringhe = {"", "\xC4'", "'\x80"};
    return p;
}

struct CasoAseg {
    const char* nome;
    Costruttore costruisci;
};

const CasoAseg kCasi[] = {
    {"testo_minimo", fixture::TestoMinimo},   {"testo_completo", fixture::TestoCompleto},
    {"plc", PlcAseg},                         {"variabili", Variabili},
    {"grafico_mono", fixture::GraficoMono},   {"grafico_colori", fixture::GraficoColori},
    {"grafico_allarmi", GraficoAllarmi},      {"testi_alti", TestiAlti},
};

std::filesystem::path FileGolden(const std::string& nome) {
    return std::filesystem::path(PARVELA_TEST_DATA) / "asm" / ("aseg_" + nome + ".asm");
}

// ---------------------------------------------------------------------------------------------
// A small data assembler for the checks: ORG, labels, DC.B/W/L with decimal, 0x, quoted and
// symbolic operands. A label line with an address comment is placed at that address, so each
// record is checked on its own; symbols that are not labels are firmware constants.

struct Riga {
    std::string etichetta, direttiva, operandi;
    std::optional<std::uint32_t> commento;
};

Riga Analizza(const std::string& s) {
    Riga r;
    size_t fine = s.size();
    bool virgolette = false;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\'') virgolette = !virgolette;
        if (s[i] == ';' && !virgolette) {
            fine = i;
            break;
        }
    }
    const std::string commento = fine < s.size() ? s.substr(fine) : std::string();
    if (parvela::comune::IniziaCon(commento, ";(0x")) r.commento = std::uint32_t(std::stoul(commento.substr(4), nullptr, 16));
    const std::string corpo = s.substr(0, fine);
    if (corpo.empty() || corpo[0] == '$') return r;
    size_t i = 0;
    if (corpo[0] != ' ') {
        i = corpo.find(' ');
        r.etichetta = corpo.substr(0, i);
        if (i == std::string::npos) return r;
    }
    const size_t d = corpo.find_first_not_of(' ', i);
    if (d == std::string::npos) return r;
    const size_t fd = corpo.find(' ', d);
    r.direttiva = corpo.substr(d, fd - d);
    if (fd != std::string::npos) {
        std::string o = corpo.substr(fd);
        const size_t a = o.find_first_not_of(' ');
        r.operandi = a == std::string::npos ? "" : o.substr(a);
        while (!r.operandi.empty() && r.operandi.back() == ' ') r.operandi.pop_back();
    }
    return r;
}

std::vector<std::string> Operandi(const std::string& s) {
    std::vector<std::string> v;
    std::string cur;
    bool q = false;
    for (char ch : s) {
        if (ch == '\'') q = !q;
        if (ch == ',' && !q) {
            v.push_back(cur);
            cur.clear();
        } else {
            cur += ch;
        }
    }
    v.push_back(cur);
    return v;
}

struct AssemblatoAseg {
    std::map<std::uint32_t, std::uint8_t> byte;
    std::map<std::uint32_t, std::string> etichettaDi;  // the label each byte was written under
    std::vector<std::string> errori;
};

AssemblatoAseg AssemblaAseg(const std::string& testo) {
    std::vector<Riga> righe;
    for (const auto& s : parvela::comune::DividiRighe(testo)) righe.push_back(Analizza(s));
    std::map<std::string, std::uint32_t> simboli;
    AssemblatoAseg a;
    for (int passo = 0; passo < 2; ++passo) {
        std::uint32_t pc = 0;
        std::string sotto;
        for (const Riga& r : righe) {
            if (!r.etichetta.empty()) {
                if (r.commento) pc = *r.commento;
                simboli[r.etichetta] = pc;
                sotto = r.etichetta;
            }
            if (r.direttiva == "ORG") {
                pc = std::uint32_t(std::stoul(r.operandi.substr(2), nullptr, 16));
                sotto = "ORG " + r.operandi;
                continue;
            }
            const int n = r.direttiva == "DC.B" ? 1 : r.direttiva == "DC.W" ? 2 : r.direttiva == "DC.L" ? 4 : 0;
            if (n == 0) continue;
            if (r.operandi.empty()) a.errori.push_back("empty operand list under " + sotto);
            for (const std::string& o : Operandi(r.operandi)) {
                std::vector<std::uint64_t> valori;
                if (o.size() >= 2 && o.front() == '\'' && o.back() == '\'' && n == 1) {
                    for (size_t k = 1; k + 1 < o.size(); ++k) valori.push_back(static_cast<unsigned char>(o[k]));
                    if (o.size() == 2 || o.substr(1, o.size() - 2).find('\'') != std::string::npos)
                        a.errori.push_back("bad quoted text " + o + " under " + sotto);
                } else if (parvela::comune::IniziaCon(o, "0x")) {
                    valori.push_back(std::stoull(o.substr(2), nullptr, 16));
                } else if (!o.empty() && std::isdigit(static_cast<unsigned char>(o[0]))) {
                    valori.push_back(std::stoull(o));
                } else if (simboli.count(o)) {
                    valori.push_back(simboli[o]);
                } else {
                    const std::string c = parvela::comune::CostanteVestrel(o, 8);
                    const auto& tab = parvela::comune::Comune().TabellaCostanti;
                    const bool nota = std::any_of(tab.begin(), tab.end(), [&o](const auto& v) { return v.Nome == o; });
                    if (passo == 1 && (o.empty() || !nota))
                        a.errori.push_back("unknown symbol '" + o + "' under " + sotto);
                    valori.push_back(c.empty() ? 0 : std::stoull(c));
                }
                for (std::uint64_t v : valori) {
                    if (passo == 1 && n < 4 && v >= (std::uint64_t(1) << (8 * n)))
                        a.errori.push_back("value " + o + " does not fit " + r.direttiva + " under " + sotto);
                    for (int k = n - 1; k >= 0; --k, ++pc) {
                        // The language list is 16 characters a name in the source, 10 in the image.
                        if (passo == 0 || sotto == "lang_list") continue;
                        if (a.byte.count(pc)) a.errori.push_back("address written twice under " + sotto);
                        a.byte[pc] = static_cast<std::uint8_t>(v >> (8 * k));
                        a.etichettaDi[pc] = sotto;
                    }
                }
            }
        }
    }
    return a;
}

std::map<std::uint32_t, std::uint8_t> ImmagineAseg(const cm::ModelloCompilato& m) {
    std::map<std::uint32_t, std::uint8_t> r;
    auto blocco = [&r](std::uint32_t a, const std::vector<std::uint8_t>& b) {
        for (size_t i = 0; i < b.size(); ++i) r[a + std::uint32_t(i)] = b[i];
    };
    blocco(m.setup.indirizzo, m.setup.byte);
    for (const auto& p : m.porta) blocco(p.indirizzo, p.byte);
    blocco(m.generali.indirizzo, m.generali.byte);
    for (const auto& e : m.elementi) blocco(e.indirizzo, e.byte);
    return r;
}

class AsegGolden : public ::testing::TestWithParam<CasoAseg> {};

}  // namespace

// Each fixture's page source is compared byte for byte with its golden file; then the source is
// assembled back and must give the bytes of the page image, every byte of it.
TEST_P(AsegGolden, MatchesGoldenAndAssemblesToTheImage) {
    const CasoAseg& caso = GetParam();
    fixture::Cartella dir;
    parvela::platform::RecordingMessageSink sink;
    cm::ContestoS20 c;
    auto p = caso.costruisci(c);
    ASSERT_TRUE(cm::CompilaPagine(p, c)) << (sink.messaggi.empty() ? "" : sink.messaggi.back().testo);
    const std::string testo = TestoPageAsm(p, cm::Compilato(), c.terminale, "05.03.2024");
    if (std::getenv("PARVELA_SCRIVI_GOLDEN")) parvela::test::WriteFileBytes(FileGolden(caso.nome), testo);
    EXPECT_EQ(testo, ReadFileBytes(FileGolden(caso.nome)));

    const AssemblatoAseg a = AssemblaAseg(testo);
    for (const auto& e : a.errori) ADD_FAILURE() << e;
    const auto immagine = ImmagineAseg(cm::Compilato());
    // The language list holds 16 characters a name where the image keeps 10; the image of a PLC
    // project has no alarm-address word.
    const cm::ElementoCompilato& liste = cm::Compilato().elementi.front();
    const std::uint32_t nomi = liste.indirizzo + liste.byte.size() - 10 * std::uint32_t(pg::Ub(p.Lingue));
    auto esclusa = [&](std::uint32_t ind) { return ind >= nomi && ind < liste.indirizzo + liste.byte.size(); };
    int diversi = 0;
    for (const auto& [ind, v] : a.byte) {
        auto it = immagine.find(ind);
        if (it == immagine.end()) {
            const std::uint32_t allarme = cm::Compilato().generali.indirizzo + 12;
            if (!(c.terminale.PlcPresente && ind >= allarme && ind < allarme + 2))
                ADD_FAILURE() << "byte at 0x" << std::hex << ind << " not in the image, under " << a.etichettaDi.at(ind);
            continue;
        }
        if (it->second != v && ++diversi <= 5)
            ADD_FAILURE() << "0x" << std::hex << ind << ": source " << int(v) << ", image " << int(it->second) << " under "
                          << a.etichettaDi.at(ind);
    }
    int mancanti = 0;
    for (const auto& [ind, v] : immagine)
        if (!esclusa(ind) && !a.byte.count(ind) && ++mancanti <= 5)
            ADD_FAILURE() << "image byte at 0x" << std::hex << ind << " missing from the source";
}

INSTANTIATE_TEST_SUITE_P(Fixtures, AsegGolden, ::testing::ValuesIn(kCasi),
                         [](const auto& i) { return std::string(i.param.nome); });

// A text's size is written by the name the page holds; one that is no single name would assemble
// into more bytes ("D11,1") or hide the mode and the text behind a comment ("D11;x"): the byte the
// image holds stands in its place, so the line still gives the image's four bytes and the text.
TEST(AsegPages, ATextSizeThatIsNoSingleNameIsWrittenAsTheImagesByte) {
    fixture::Cartella dir;
    for (const char* dimensione : {"D11,1", "D11;x", "D11 1"}) {
        SCOPED_TRACE(dimensione);
        cm::ContestoS20 c;
        auto p = fixture::GraficoMono(c);
        p.Lingue[1].Pagine[1].FunzioniGrafiche[1].Attr3 = dimensione;
        ASSERT_TRUE(cm::CompilaPagine(p, c));
        const std::string testo = TestoPageAsm(p, cm::Compilato(), c.terminale, "05.03.2024");
        EXPECT_EQ(testo.find(dimensione), std::string::npos);
        // Column 13 / 6, row 8 / 8, the size an unknown name compiles to, the mode of DEL.
        EXPECT_NE(testo.find("        DC.B    2,1,0,REVE,'Hi',0\r\n"), std::string::npos);
    }
}

// The fixed blocks straight from a hand-made image: decimal and stored-hex fields, origins with
// and without letters, and the date line.
TEST(AsegPages, FixedBlocksFromTheirBytes) {
    cm::ModelloCompilato m;
    m.setup = {0x30000, {0x00, 0x25, 0x7A, 0xB7, 0x08, 0x01, 0x01, 0x12, 0x00, 0x02, 0x00, 0x01, 0x00, 0x02,
                         0x00, 0x03, 0x00, 0x04, 0x00, 0x05, 0x00, 0x06, 0x00, 0x07, 0x00, 0x08}};
    m.porta[0] = {0x30020, {3, 0x00, 0x00, 0x4B, 0x00, 8, 1, 1, 0, 1, 1, 0x0A, 0xBC, 0x00, 0x00}};
    m.porta[1] = {0x30060, std::vector<std::uint8_t>(15, 0)};
    m.porta[2] = {0x3A030, std::vector<std::uint8_t>(15, 0)};
    m.generali = {0x80, {0, 1, 0, 0, 0, 2, 0, 5, 0, 3, 0, 0, 0x80, 0x00}};
    pg::ModelloProgetto p;
    parvela::catalogo::ConfigurazioneTerminale t;
    t.Display = "NONE";
    const std::string s = TestoPageAsm(p, m, t, "05.03.2024");
    for (const char* riga : {";   date:   05.03.2024\r\n",
                             "        ORG     0x30000\r\ntype            DC.W    0x0025      ; tipo di terminale\r\n"
                             "sign            DC.W    31415       ; pagine presenti\r\n"
                             "project         DC.W    0x0801      ; project parameters\r\n"
                             "main_com        DC.B    0x0001      ; main COM port (di pagina)\r\n",
                             "pipe_0to1_n     DC.W    0x0003      ; pipeline 0 --> 1 number\r\n",
                             "pipe_1to0_t     DC.W    0x0008      ; pipeline 1 --> 0 timer\r\n",
                             "        ORG     0x30020\r\nproto_0         DC.B    3\r\nbaud_0          DC.L    19200\r\n",
                             "rd_area_0       DC.W    0x0ABC\r\n", "        ORG     0x30060\r\n", "        ORG     0x03A030\r\n",
                             "        ORG     0x0080\r\nini_page        DC.W    1\r\n", "alarm_addr      DC.W    32768\r\n"})
        EXPECT_NE(s.find(riga), std::string::npos) << riga;
}

// The file lands in the program folder; without a compiled image nothing is written and an older
// file stays as it was; a failed write is reported.
TEST(AsegPages, CreaPageAsmWritesIntoTheProgramFolder) {
    fixture::Cartella dir;
    const parvela::test::AllaFine ripristino([] {
        pg::ResetProgetto();
        parvela::catalogo::ResetTerminale();
    });
    parvela::platform::RecordingMessageSink sink;
    cm::ContestoS20 c;
    pg::Progetto() = fixture::TestoMinimo(c);
    parvela::catalogo::Terminale().ConfigurazioneTerminale = c.terminale;
    parvela::test::WriteFileBytes(dir / "pages.asm", "old");
    EXPECT_FALSE(parvela::compile::CreaPageAsm(parvela::progetto::DocumentoAperto()));
    EXPECT_EQ(ReadFileBytes(dir / "pages.asm"), "old");
    ASSERT_TRUE(cm::CompilaPagine(pg::Progetto(), c));
    ASSERT_TRUE(parvela::compile::CreaPageAsm(parvela::progetto::DocumentoAperto()));
    const std::string scritto = ReadFileBytes(dir / "pages.asm");
    EXPECT_EQ(scritto.substr(0, 200), ReadFileBytes(FileGolden("testo_minimo")).substr(0, 200));
    EXPECT_NE(scritto.find("      END\r\n"), std::string::npos);
    EXPECT_TRUE(sink.messaggi.empty());
    // A file that cannot be replaced is reported.
    std::filesystem::remove(dir / "pages.asm");
    std::filesystem::create_directory(dir / "pages.asm");
    EXPECT_FALSE(parvela::compile::CreaPageAsm(parvela::progetto::DocumentoAperto()));
    EXPECT_EQ(sink.messaggi.size(), 1u);
}
