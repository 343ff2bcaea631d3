/*
 * Compiles small fixture projects and compares the text records of the compiled model with the
 * bytes laid out in `elementi`. A record names its item through `elemento`; pointers in the bytes
 * are absolute addresses, so the helpers subtract the item's own address to follow them inside it.
 * The checks run from setup and general data through pages to variables, alarms and images, with
 * `grafico` choosing the pointer offsets and `colori` the width of coordinates. Results are read
 * through `cm::Compilato()`, so `CompilaPagine` has to succeed before a checker runs. The
 * parameterised test applies the checks to whole fixtures, while further tests pin chosen fields
 * to literal values.
 */
#include <gtest/gtest.h>

#include "Fixture.h"
#include "platform/MessageSink.h"
#include "project/Tavolozza.h"

namespace cm = parvela::compile;
namespace pg = parvela::progetto;

namespace {

using Byte = std::vector<std::uint8_t>;

using fixture::Hex;
using fixture::U32;

// Upper-case hex, padded with zeros to at least `w` digits: (10, 4) gives "000A". A value needing
// more digits is not cut to `w`, so it fails the comparison instead of matching by its low digits.
std::string Cifre(std::uint32_t v, int w) {
    char s[16];
    std::snprintf(s, sizeof s, "%0*X", w, v);
    return s;
}

// `at` throws on a bad index; a negative one becomes a huge size_t and throws as well.
const cm::ElementoCompilato& Elemento(int i) { return cm::Compilato().elementi.at(size_t(i)); }

// Where a pointer held at `pos` of an item lands inside the same item.
size_t Dentro(const cm::ElementoCompilato& e, size_t pos) { return U32(e.byte, pos) - e.indirizzo; }

// Joins the fields in byte order: code, port and PLC take one byte each, the two parameters two
// bytes each. That makes the 7-byte stride used for the macro tables.
std::string Macro(const cm::S20Macro& m) { return m.CodiceMacro + m.PortaMacro + m.PlcMacro + m.Par1 + m.Par2; }

// Image ids count from 1, so id 1 reads slot 0 and id 0 throws. The "00" widens the six-digit
// address to the eight digits of a four-byte pointer.
std::string IndirizzoImmagine(int id) {
    const auto& im = cm::Compilato().s20.Immagini.at(size_t(id - 1));
    return "00" + im.Indirizzo;
}

// The image-object list at `off` of item `e` against the model's entries.
void ControllaOggetti(const cm::ElementoCompilato& e, size_t off, const std::vector<cm::VoceOggettoGrafico>& voci, size_t c) {
    // The list opens with a one-byte count. A failed ASSERT leaves this helper before any entry is
    // indexed, but the caller carries on with its own checks.
    ASSERT_EQ(e.byte.at(off), voci.size());
    for (size_t k = 0; k < voci.size(); ++k) {
        // An entry is X and Y of `c` bytes each plus a four-byte pointer: 6 bytes in monochrome, 8
        // in colour. The second monochrome entry therefore starts at off + 7.
        const size_t q = off + 1 + k * (2 * c + 4);
        EXPECT_EQ(Hex(e.byte, q, 2 * c), voci[k].X + voci[k].Y);
        EXPECT_EQ(Hex(e.byte, q + 2 * c, 4), voci[k].PuntatoreImmagine);
        // Agreement with the bytes is not enough: the pointer must also be the address of the
        // picture that the entry's id names.
        EXPECT_EQ(voci[k].PuntatoreImmagine, IndirizzoImmagine(voci[k].IdImmagine));
    }
}

// The touch keys of a graphic page item against the model's records.
void ControllaTasti(const cm::ElementoCompilato& e, const cm::S20Pagina& p, size_t c, size_t lingue) {
    // Byte 30 of a graphic page holds the pointer to the key table: a one-byte count, then one
    // four-byte pointer per key record.
    const size_t off = Dentro(e, 30);
    ASSERT_EQ(e.byte.at(off), p.PulsantiTouch.size());
    for (size_t k = 0; k < p.PulsantiTouch.size(); ++k) {
        const auto& t = p.PulsantiTouch[k];
        const size_t r = Dentro(e, off + 1 + 4 * k);
        // The record starts with key code and attribute, one byte each, then four measures of `c`
        // bytes: 6 bytes in monochrome, 10 in colour.
        EXPECT_EQ(Hex(e.byte, r, 2 + 4 * c), t.CodiceTasto + t.Attributo + t.X + t.Y + t.Larghezza + t.Altezza);
        // Skips the four-byte face pointer that sits between the measures and the macros. The 14
        // bytes after it are the press macro and the release macro, 7 bytes each.
        const size_t m = r + 2 + 4 * c + 4;
        EXPECT_EQ(Hex(e.byte, m, 14), t.CodiceMacroP + t.ComP + t.PlcP + t.Par1P + t.Par2P + t.CodiceMacroR + t.ComR + t.PlcR +
                                          t.Par1R + t.Par2R);
        // The same four bytes serve two kinds of key: the address of a picture, or that of a table
        // with one text pointer per language. An empty `PuntatoriTesti` marks the picture kind.
        const std::string faccia = Hex(e.byte, r + 2 + 4 * c, 4);
        if (t.PuntatoriTesti.empty()) {
            EXPECT_EQ(faccia, t.IndirizzoImmagine);
            EXPECT_TRUE(t.TestiTouch.empty());
            continue;
        }
        ASSERT_EQ(t.PuntatoriTesti.size(), lingue);
        ASSERT_EQ(t.TestiTouch.size(), lingue);
        // The face pointer is absolute. Subtracting the item's address gives an offset into
        // `e.byte`, which holds only when the table lies in the page's own item.
        const size_t tabella = std::stoul(faccia, nullptr, 16) - e.indirizzo;
        for (size_t l = 0; l < lingue; ++l) {
            EXPECT_EQ(Hex(e.byte, tabella + 4 * l, 4), t.PuntatoriTesti[l]);
            // Follows the language's pointer to its text list; the `q++` below steps over the
            // count byte to the first text.
            size_t q = Dentro(e, tabella + 4 * l);
            ASSERT_EQ(e.byte.at(q++), t.TestiTouch[l].size());
            for (const auto& f : t.TestiTouch[l]) {
                EXPECT_EQ(Hex(e.byte, q, 4), f.X + f.Y + f.ValoreDimensione + f.ValoreModo);
                // `Testo` holds the hex digits without the closing zero byte, while `Stringa` is
                // the readable text that supplies the length.
                EXPECT_EQ(Hex(e.byte, q + 4, f.Stringa.size() + 1), f.Testo + "00");
                // Texts vary in length, so the next one is found by walking: "OK" takes 4 + 2 + 1
                // = 7 bytes.
                q += 4 + f.Stringa.size() + 1;
            }
        }
    }
}

// Every record of the model against the laid-out bytes: each record names its item, and every value
// and pointer the bytes hold is the model's text.
void ControllaModello(bool grafico, bool colori) {
    const auto& m = cm::Compilato();
    const auto& s = m.s20;
    ASSERT_TRUE(m.riuscito);
    // Bytes per coordinate: colour pages store two-byte values, the others one-byte values.
    const size_t c = colori ? 2 : 1;
    // The model keeps numbers as hex digits, hence base 16 here and for the page count below.
    const size_t lingue = std::stoul(s.DatiGenerali.NumeroLingue, nullptr, 16);
    // Setup bytes 0-1 are the terminal type and 4-5 the project flags; the bytes between them are
    // not compared.
    EXPECT_EQ(s.SetupData.TipoTerminale + s.SetupData.FlagProgetto, Hex(m.setup.byte, 0, 2) + Hex(m.setup.byte, 4, 2));
    EXPECT_EQ(s.SetupData.TempoScrollAllarmi, Hex(m.setup.byte, 7, 1));
    const auto& g = s.DatiGenerali;
    // Five two-byte fields in this order; swapping two of them in the layout shows up here unless
    // their values are equal.
    EXPECT_EQ(Hex(m.generali.byte, 0, 10), g.PaginaIniziale + g.RitardoIniziale + g.NumeroLingue + g.NumeroPagine + g.NumeroAllarmi);
    EXPECT_EQ(s.Pagine.size(), std::stoul(g.NumeroPagine, nullptr, 16));

    for (size_t i = 0; i < s.Pagine.size(); ++i) {
        SCOPED_TRACE("page " + std::to_string(i + 1));
        const auto& p = s.Pagine[i];
        const auto& e = Elemento(p.elemento);
        ASSERT_EQ(e.tipo, cm::TipoElemento::Pagina);
        // Items are numbered from 1, the model's vector from 0.
        EXPECT_EQ(e.numero, int(i + 1));
        EXPECT_EQ(p.Indirizzo, Cifre(e.indirizzo, 6));
        EXPECT_EQ(p.Opzioni + p.Led, Hex(e.byte, 0, 6));
        if (!grafico) {
            // The page text has no length of its own here: it runs from byte 22 to the variable
            // list that the pointer at byte 10 leads to. Two languages of 8 cells give 16 bytes,
            // so that list would start at byte 38.
            EXPECT_EQ(p.Testo, Hex(e.byte, 22, Dentro(e, 10) - 22));
        }
        // Variable entries: coordinates and the pointer to the record of their variable.
        size_t v = Dentro(e, grafico ? 18 : 10);
        // Here `v` is the offset of the count byte, so the entries start at v + 1.
        EXPECT_EQ(p.NumeroVariabili, Hex(e.byte, v, 1));
        ASSERT_EQ(p.Variabili.size(), e.byte[v]);
        for (size_t k = 0; k < p.Variabili.size(); ++k) {
            const auto& x = p.Variabili[k];
            const size_t q = v + 1 + k * (2 * c + 4);
            EXPECT_EQ(Hex(e.byte, q, 2 * c + 4), x.X + x.Y + x.Puntatore);
            // The entry's index leads to the variable's record, and that record to its item. The
            // pointer is then checked against the address of that item, so a pointer to another
            // variable fails.
            const auto& rec = Elemento(s.Variabili.at(size_t(x.IndiceVariabile)).elemento);
            EXPECT_EQ(rec.tipo, cm::TipoElemento::Variabile);
            EXPECT_EQ(rec.numero, x.IndiceVariabile);
            EXPECT_EQ(x.Puntatore, Cifre(rec.indirizzo, 8));
        }
        // Key masks and macro tables.
        for (bool premuto : {true, false}) {
            // Four pointer positions: a graphic page keeps its press table at 22 and its release
            // table at 26, a text page at 14 and 18.
            const size_t t = Dentro(e, grafico ? (premuto ? 22 : 26) : (premuto ? 14 : 18));
            const auto& lista = premuto ? p.ListaMacroP : p.ListaMacroR;
            // Each table opens with a two-byte system key mask and a four-byte function key mask.
            // The macros follow from byte 6, so the second one starts at byte 13.
            EXPECT_EQ(Hex(e.byte, t, 6), premuto ? p.MascheraTastiP + p.MascheraTastiFP : p.MascheraTastiR + p.MascheraTastiFR);
            for (size_t k = 0; k < lista.size(); ++k) EXPECT_EQ(Hex(e.byte, t + 6 + 7 * k, 7), Macro(lista[k]));
        }
        if (grafico) {
            EXPECT_TRUE(p.Testo.empty());
            // The count byte in the item covers one language, whereas the model's list holds the
            // languages together: one text in two languages gives two entries.
            EXPECT_EQ(p.ListaTesti.size(), lingue * e.byte.at(Dentro(e, 34)));
            // The drawing function count takes two bytes, unlike the one-byte counts of the other
            // lists.
            EXPECT_EQ(Hex(e.byte, Dentro(e, 10), 2), Cifre(std::uint32_t(p.Funzioni.size()), 4));
            ControllaOggetti(e, Dentro(e, 14), p.Oggetti, c);
            ControllaTasti(e, p, c, lingue);
        }
    }

    ASSERT_EQ(s.Variabili.size(), s.VariabiliUsate.size());
    // Slot 0 is skipped because variables are numbered from 1; the item number therefore equals
    // the index without adding one.
    for (size_t j = 1; j < s.Variabili.size(); ++j) {
        const auto& v = s.Variabili[j];
        const auto& e = Elemento(v.elemento);
        EXPECT_EQ(e.tipo, cm::TipoElemento::Variabile);
        EXPECT_EQ(e.numero, int(j));
        EXPECT_EQ(v.Indirizzo, Cifre(e.indirizzo, 6));
        EXPECT_EQ(v.IdVar + v.DimX, Hex(e.byte, 0, 3));
        // Index mask in bytes 36-37 and the Y size in byte 38, the last byte before the picture
        // table that a two-state picture variable has at byte 39.
        EXPECT_EQ(v.MascheraIndice + v.DimY, Hex(e.byte, 36, 3));
    }

    for (size_t a = 0; a < s.Allarmi.size(); ++a) {
        const auto& al = s.Allarmi[a];
        const auto& e = Elemento(al.elemento);
        EXPECT_EQ(e.tipo, grafico ? cm::TipoElemento::AllarmeGrafico : cm::TipoElemento::Allarme);
        EXPECT_EQ(e.numero, int(a + 1));
        EXPECT_EQ(al.Indirizzo, Cifre(e.indirizzo, 6));
        EXPECT_EQ(al.Dimensione, Cifre(std::uint32_t(e.byte.size()), 8));
        // A graphic alarm keeps its picture list behind the pointer at byte 12. A text alarm has
        // no header: the whole item is its text.
        if (grafico) ControllaOggetti(e, Dentro(e, 12), al.Oggetti, c);
        else { EXPECT_EQ(al.Testo, Hex(e.byte, 0, e.byte.size())); }
    }

    for (size_t i = 0; i < s.Immagini.size(); ++i) {
        const auto& im = s.Immagini[i];
        const auto& e = Elemento(im.elemento);
        EXPECT_EQ(e.tipo, cm::TipoElemento::Immagine);
        EXPECT_EQ(e.numero, int(i + 1));
        EXPECT_EQ(im.Indirizzo, Cifre(e.indirizzo, 6));
        EXPECT_EQ(im.Larghezza.size(), 2 * c);
        // Width, height and data must fill the item exactly; a stray or lost byte at the end fails
        // the comparison.
        EXPECT_EQ(im.Larghezza + im.Altezza + im.Dati, Hex(e.byte, 0, e.byte.size()));
        EXPECT_EQ(im.Dimensione, Cifre(std::uint32_t(e.byte.size()), 8));
    }
}

// One fixture for the parameterised test. The two flags must describe what `costruisci` builds,
// since they choose the offsets and coordinate width with which the bytes are read.
struct Caso {
    const char* nome;
    pg::ModelloProgetto (*costruisci)(cm::ContestoS20&);
    bool grafico, colori;
};

// The tests use this class through the alias `S20ModelGolden`, which gives the suite its reported
// name; TEST_P and the instantiation must both use that alias to be joined.
class Modello_ : public ::testing::TestWithParam<Caso> {};

}  // namespace

using S20ModelGolden = Modello_;

// The builder and the compiler share one context, so the builder must run first. If the
// compilation fails, the first recorded message, when there is one, becomes the failure text.
TEST_P(S20ModelGolden, RecordsMatchTheLaidOutBytes) {
    fixture::Cartella dir;
    parvela::platform::RecordingMessageSink sink;
    cm::ContestoS20 c;
    auto p = GetParam().costruisci(c);
    ASSERT_TRUE(cm::CompilaPagine(p, c)) << (sink.messaggi.empty() ? std::string() : sink.messaggi[0].testo);
    ControllaModello(GetParam().grafico, GetParam().colori);
}

// The last argument turns `nome` into the test's name suffix, so a name must be unique in this
// list and contain no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Fixtures, S20ModelGolden,
                         ::testing::Values(Caso{"testo_minimo", fixture::TestoMinimo, false, false},
                                           Caso{"testo_completo", fixture::TestoCompleto, false, false},
                                           Caso{"con_plc", fixture::ConPlc, false, false},
                                           Caso{"grafico_mono", fixture::GraficoMono, true, false},
                                           Caso{"grafico_colori", fixture::GraficoColori, true, true}),
                         [](const auto& info) { return std::string(info.param.nome); });

// A text project: the page text of every language, the variable entries, and the key macros in the
// order of their mask bits (system keys before function keys) with the key names.
TEST(S20Model, TextPagesKeysAndSharedVariables) {
    fixture::Cartella dir;
    parvela::platform::RecordingMessageSink sink;
    cm::ContestoS20 c;
    auto p = fixture::TestoCompleto(c);
    // A second page showing the same variable and one of its own.
    for (int l = 1; l <= 2; ++l) pg::RedimPreserve(p.Lingue[size_t(l)].Pagine, 2);
    auto& p2 = p.Lingue[1].Pagine[2];
    pg::Redim(p2.Celle, 8);
    // The same variable as on page 1. Only its start cell is changed, so it must still count as
    // the same variable when the distinct ones are collected.
    p2.Celle[1].Var = p.Lingue[1].Pagine[1].Celle[5].Var;
    p2.Celle[1].Var.Modifica().inizioVariabile = 1;
    p2.Celle[3].Var = p2.Celle[1].Var;
    // The change of id must stay with this cell: if cell 1 changed too, page 2 would no longer
    // share variable 12 with page 1.
    p2.Celle[3].Var.Modifica().idVariabile = "13";
    p2.Celle[3].Var.Modifica().inizioVariabile = 3;
    ASSERT_TRUE(cm::CompilaPagine(p, c));
    ControllaModello(false, false);
    const auto& s = cm::Compilato().s20;
    ASSERT_EQ(s.Pagine.size(), 2u);
    const auto& p1 = s.Pagine[0];
    // One language after the other, 8 cells each: "HI" and "CY" in ASCII, filled up with spaces
    // (20).
    EXPECT_EQ(p1.Testo, "4849202020202020" "4359202020202020");
    EXPECT_EQ(p1.NumeroVariabili, "01");
    ASSERT_EQ(p1.Variabili.size(), 1u);
    EXPECT_EQ(p1.Variabili[0].X + p1.Variabili[0].Y, "0001");
    ASSERT_EQ(p1.ListaMacroP.size(), 2u);
    EXPECT_EQ(p1.ListaMacroP[0].NomeTasto, "E");
    // Code 2, port 1, PLC 1, first parameter 1000 (03E8), second parameter 0.
    EXPECT_EQ(Macro(p1.ListaMacroP[0]), "02" "01" "01" "03E8" "0000");
    EXPECT_EQ(p1.ListaMacroP[1].NomeTasto, "F_2");
    // F_2 sets bit 1, giving the value 2; the system key "E" has its own mask and leaves no trace
    // here.
    EXPECT_EQ(p1.MascheraTastiFP, "00000002");
    ASSERT_EQ(p1.ListaMacroR.size(), 1u);
    EXPECT_EQ(p1.ListaMacroR[0].NomeTasto, "ESC");
    EXPECT_EQ(p1.ListaMacroR[0].PortaMacro, "02");
    EXPECT_EQ(p1.ListaMacroR[0].PlcMacro, "0A");  // from the second port's PLC address
    EXPECT_NE(p1.Led, "00000000");
    // One entry per distinct variable, whichever page uses it.
    ASSERT_EQ(s.VariabiliUsate.size(), 3u);
    EXPECT_EQ(s.VariabiliUsate[1].idVariabile, "12");
    EXPECT_EQ(s.VariabiliUsate[2].idVariabile, "13");
    const auto& v2 = s.Pagine[1].Variabili;
    ASSERT_EQ(v2.size(), 2u);
    // Index 1 is the variable first met on page 1, so both pages must hold the same pointer;
    // variable 13 gets the next index.
    EXPECT_EQ(v2[0].IndiceVariabile, 1);
    EXPECT_EQ(v2[0].Puntatore, p1.Variabili[0].Puntatore);
    EXPECT_EQ(v2[1].IndiceVariabile, 2);
    EXPECT_EQ(s.Variabili[1].IdVar, "000C");
    // A variable without pictures keeps a null table pointer, written as eight zero digits and not
    // as an empty field.
    EXPECT_EQ(s.Variabili[1].PuntatoreOggetti, "00000000");
    EXPECT_TRUE(s.Variabili[1].ImmaginiOggetto.empty());
    ASSERT_EQ(s.Allarmi.size(), 1u);
    EXPECT_EQ(s.Allarmi[0].Testo.substr(0, 4), "414C");
}

TEST(S20Model, SetupAndGeneralDataOfANoDisplayProject) {
    fixture::Cartella dir;
    parvela::platform::RecordingMessageSink sink;
    cm::ContestoS20 c;
    auto p = fixture::ConPlc(c);
    ASSERT_TRUE(cm::CompilaPagine(p, c));
    const auto& s = cm::Compilato().s20;
    EXPECT_EQ(s.SetupData.FlagProgetto, "0009");  // beeper, and the version shown by default
    EXPECT_EQ(s.SetupData.TipoTerminale.size(), 4u);
    EXPECT_EQ(s.SetupData.TempoScrollAllarmi, "12");  // 18 seconds
    EXPECT_EQ(s.DatiGenerali.NumeroLingue, "0001");
    EXPECT_EQ(s.DatiGenerali.NumeroPagine, "0002");
    EXPECT_EQ(s.DatiGenerali.PaginaIniziale, "0001");
    EXPECT_EQ(s.DatiGenerali.RitardoIniziale, "0005");
    ASSERT_EQ(s.Pagine.size(), 2u);
    EXPECT_EQ(s.Pagine[1].Opzioni, "0003");
    // Text that does not exist is an empty string, while counts and masks keep their full width in
    // zero digits because their bytes are still in the item.
    EXPECT_TRUE(s.Pagine[1].Testo.empty());
    EXPECT_EQ(s.Pagine[1].NumeroVariabili, "00");
    EXPECT_EQ(s.Pagine[1].MascheraTastiFP, "00000000");
}

// A monochrome graphic page: lists in character cells, the drawing copies (a key grid in cells),
// picture and text touch keys, and the graphic alarm page.
TEST(S20Model, MonochromeGraphicPage) {
    fixture::Cartella dir;
    parvela::platform::RecordingMessageSink sink;
    cm::ContestoS20 c;
    auto p = fixture::GraficoMono(c);
    // The grid is given in pixels and must come out in 6 x 8 cells: 12/6 = 2, 16/8 = 2, 24/6 = 4
    // and 8/8 = 1, the "2,2,4,1" expected below.
    p.Lingue[1].Pagine[1].FunzioniGrafiche.push_back(fixture::Oggetto("WINKEYGRID", 12, 16, 24, 8));
    ASSERT_TRUE(cm::CompilaPagine(p, c));
    ControllaModello(true, false);
    const auto& s = cm::Compilato().s20;
    const auto& pag = s.Pagine.at(0);
    EXPECT_EQ(pag.ListaTesti, std::vector<int>{1});
    ASSERT_EQ(pag.Funzioni.size(), 3u);
    EXPECT_EQ(pag.Funzioni[0].Tipo, "RECTA");
    EXPECT_EQ(pag.Funzioni[1].Tipo, "CIRCLE");
    const auto& griglia = pag.Funzioni[2];
    EXPECT_EQ(griglia.X + "," + griglia.Y + "," + griglia.Attr + "," + griglia.Attr2, "2,2,4,1");
    ASSERT_EQ(pag.Oggetti.size(), 1u);
    EXPECT_EQ(pag.Oggetti[0].Oggetto, 4);
    EXPECT_EQ(pag.Oggetti[0].X + pag.Oggetti[0].Y, "0201");
    EXPECT_EQ(pag.Oggetti[0].IdImmagine, 1);
    EXPECT_EQ(pag.Variabili.at(0).X + pag.Variabili.at(0).Y, "0100");
    ASSERT_EQ(pag.PulsantiTouch.size(), 2u);
    const auto& figura = pag.PulsantiTouch[0];
    EXPECT_EQ(figura.Oggetto, 6);
    // The attribute is an arithmetic sum, not a bit mask: shape 8 plus 9 for a picture is 17, or
    // 11 in hex. The text key below has shape 5 alone.
    EXPECT_EQ(figura.CodiceTasto + figura.Attributo, "0111");  // ROUNDKEY plus IMAGE
    EXPECT_EQ(figura.X + figura.Y + figura.Larghezza + figura.Altezza, "04010201");
    EXPECT_EQ(figura.IndirizzoImmagine, IndirizzoImmagine(1));
    // Background picture and colours belong to colour pages; in monochrome these fields stay empty
    // and are not filled with zeros.
    EXPECT_TRUE(figura.IndirizzoImgBack.empty() && figura.ColoreFore.empty());
    EXPECT_EQ(figura.CodiceMacroP + figura.ComP + figura.PlcP + figura.Par1P, "0101010002");
    const auto& testo = pag.PulsantiTouch[1];
    EXPECT_EQ(testo.Attributo, "05");
    ASSERT_EQ(testo.TestiTouch.at(0).size(), 1u);
    const auto& f = testo.TestiTouch[0][0];
    EXPECT_EQ(f.X + f.Y + f.Testo, "01004F4B");
    EXPECT_EQ(f.Stringa, "OK");
    EXPECT_TRUE(f.Font.empty() && f.Fore.empty());
    ASSERT_EQ(s.Allarmi.size(), 1u);
    EXPECT_EQ(s.Allarmi[0].Testi, std::vector<int>{1});
    ASSERT_EQ(s.Allarmi[0].Funzioni.size(), 1u);
    EXPECT_EQ(s.Allarmi[0].Funzioni[0].Tipo, "PIXEL");
    ASSERT_EQ(s.Immagini.size(), 1u);
    EXPECT_EQ(s.Immagini[0].Larghezza + s.Immagini[0].Altezza, "0101");
}

// A colour page: pixel coordinates, palette colours of keys and face texts per language, the
// background picture of a picture key, and one palette index per pixel of an image.
TEST(S20Model, ColourGraphicPage) {
    fixture::Cartella dir;
    parvela::platform::RecordingMessageSink sink;
    cm::ContestoS20 c;
    auto p = fixture::GraficoColori(c);
    const std::string verde = "00002000010000FF0000FF00";  // 2 x 1, two other colours
    // Both languages get the same key objects, but a different font and text colour, so that a
    // value taken from the wrong language is noticed.
    for (int l = 1; l <= 2; ++l) {
        auto& pagina = p.Lingue[size_t(l)].Pagine[1];
        pagina.FunzioniGrafiche[4].ForeColor = "255";
        pagina.FunzioniGrafiche[4].BackColor = "16777215";
        auto& f = pagina.PulsantiGrafici[1].Testi[1];
        f.Font = l == 1 ? "1" : "2";
        f.ForeColor = l == 1 ? "0" : "65280";
        pagina.FunzioniGrafiche.push_back(fixture::Oggetto("KEYS", 10, 60, 50, 30, "DRAW", {}, "2", "9"));
        // Keeps key 1 and adds slot 2, the number given as `Map` in the object above.
        pg::RedimPreserve(pagina.PulsantiGrafici, 2);
        pagina.PulsantiGrafici[2].Tipo = "1";
        pagina.PulsantiGrafici[2].Immagine = "1";
        pagina.PulsantiGrafici[2].Img_Back = "2";
    }
    p.RegistroImmagini.push_back(verde);
    ASSERT_TRUE(cm::CompilaPagine(p, c));
    ControllaModello(true, true);
    const auto& s = cm::Compilato().s20;
    const auto& pag = s.Pagine.at(0);
    EXPECT_EQ(pag.ListaTesti, (std::vector<int>{1, 1}));
    // Pixels in two bytes each: 012C is 300 and 0014 is 20.
    EXPECT_EQ(pag.Oggetti.at(0).X + pag.Oggetti.at(0).Y, "012C0014");
    ASSERT_EQ(pag.PulsantiTouch.size(), 2u);
    const auto& t = pag.PulsantiTouch[0];
    EXPECT_EQ(t.Attributo, "06");  // ROUNDRECTA
    EXPECT_EQ(t.X + t.Y + t.Larghezza + t.Altezza, "000A00140064001E");
    EXPECT_EQ(t.ColoreFore, parvela::progetto::ColoreTavolozza(255, 0));
    EXPECT_EQ(t.ColoreBack, parvela::progetto::ColoreTavolozza(16777215, 0));
    // Without this, both colours could map to one palette index, and an exchange of foreground and
    // background would pass the two checks above.
    EXPECT_NE(t.ColoreFore, t.ColoreBack);
    EXPECT_EQ(t.CodiceMacroP + t.PlcP, "0001");  // no press macro; the main port's PLC address
    EXPECT_EQ(t.CodiceMacroR + t.PlcR + t.Par1R, "02090007");
    ASSERT_EQ(t.TestiTouch.size(), 2u);
    EXPECT_EQ(t.TestiTouch[0][0].Stringa, "Ja");
    EXPECT_EQ(t.TestiTouch[1][0].Stringa, "Oui");
    EXPECT_EQ(t.TestiTouch[0][0].X + t.TestiTouch[1][0].X, "0202");  // placed by language 1
    EXPECT_EQ(t.TestiTouch[0][0].Font + t.TestiTouch[1][0].Font, "0102");
    EXPECT_EQ(t.TestiTouch[0][0].Fore, parvela::progetto::ColoreTavolozza(0, 0));
    EXPECT_EQ(t.TestiTouch[1][0].Fore, parvela::progetto::ColoreTavolozza(65280, 0));
    const auto& figura = pag.PulsantiTouch[1];
    // Shape 5 plus 9 for a picture is 14, or 0E in hex.
    EXPECT_EQ(figura.Attributo, "0E");  // WINKEY plus IMAGE
    EXPECT_EQ(figura.IndirizzoImmagine, IndirizzoImmagine(1));
    EXPECT_EQ(figura.IndirizzoImgBack, IndirizzoImmagine(2));
    EXPECT_TRUE(figura.PuntatoriTesti.empty());
    ASSERT_EQ(s.Immagini.size(), 2u);
    EXPECT_EQ(s.Immagini[0].Larghezza + s.Immagini[0].Altezza, "00020001");
    EXPECT_EQ(s.Immagini[0].Dati.size(), 4u);  // two pixels, one palette index each
}

// A two-state picture variable: the table pointer follows the record, then the picture of the off
// state and the picture of the on state.
TEST(S20Model, BitObjectVariableImages) {
    fixture::Cartella dir;
    parvela::platform::RecordingMessageSink sink;
    cm::ContestoS20 c;
    auto p = fixture::GraficoMono(c);
    auto& pagina = p.Lingue[1].Pagine[1];
    pagina.FunzioniGrafiche.push_back(fixture::Oggetto("VAR", 0, 8, 0, 0, "DRAW", {}, "2"));
    auto& v = pagina.Celle[2].Var.Modifica();
    // Starts from a full copy of cell 1's variable; the lines after it must follow, or the copy
    // would overwrite the new id, type and bit.
    v = pagina.Celle[1].Var;
    v.idVariabile = "41";
    v.tipoVar = "BIT_OBJ";
    // Bit 2 becomes the mask 1 << 2, the "0004" expected below.
    v.bitIndex = "2";
    p.RegistroImmagini.push_back("00006000080C0000000000");
    auto& ob = p.Lingue[1].ObjBitStringhe;
    pg::Redim(ob, 1);
    ob[1].NomeVar = "BOBJ41";
    ob[1].Com = v.valCom;
    // The off state shows picture 2 and the on state picture 1, so a table written in picture
    // order would not match the expected 2, 1.
    ob[1].Falso[3] = "2";
    ob[1].Vero[3] = "1";
    ASSERT_TRUE(cm::CompilaPagine(p, c));
    ControllaModello(true, false);
    const auto& s = cm::Compilato().s20;
    ASSERT_EQ(s.Variabili.size(), 3u);
    const auto& o = s.Variabili[2];
    // The record proper fills bytes 0 to 38 of the item, so the table starts at its address plus
    // 39, inside the same item.
    EXPECT_EQ(o.PuntatoreOggetti, Cifre(Elemento(o.elemento).indirizzo + 39, 8));
    EXPECT_EQ(o.MascheraIndice, "0004");
    EXPECT_EQ(o.ImmaginiOggetto, (std::vector<std::string>{IndirizzoImmagine(2), IndirizzoImmagine(1)}));
    EXPECT_TRUE(s.Variabili[1].ImmaginiOggetto.empty());
}

// A field of digits reads and joins as the text it holds, and refuses a text longer than its room
// rather than cutting it.
TEST(S20Model, DigitFieldsJoinAsTextAndRefuseWhatDoesNotFit) {
    cm::CifreCampo a, b;
    a = "0F";
    b = std::string("E0");
    EXPECT_EQ("0x" + a + ",0x" + b, "0x0F,0xE0");
    // Joining two fields and a literal must give text; the result is four digits from the fields
    // plus "00".
    EXPECT_EQ(a + b + "00", "0FE000");
    EXPECT_EQ(std::string("0F"), a);
    b = "1234567";
    // Seven characters fit and eight throw. The refused assignment must leave the old value whole,
    // which the next line checks.
    EXPECT_THROW(b = "12345678", std::length_error);
    EXPECT_EQ(b, "1234567");
    // Assigning an empty text clears the field, so `empty()` can tell a value that is not there
    // from one made of zeros.
    b = "";
    EXPECT_TRUE(b.empty());
}
