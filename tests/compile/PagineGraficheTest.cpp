#include <gtest/gtest.h>

#include <algorithm>

#include "Fixture.h"
#include "LettoreImmagine.h"
#include "compile/Compilatore.h"
#include "platform/MessageSink.h"

namespace cm = parvela::compile;
namespace pg = parvela::progetto;
using parvela::test::ReadFileBytes;

namespace {

class PagineGrafiche : public ::testing::Test {
protected:
    void TearDown() override {
        parvela::platform::SetProgramFolder({});
        parvela::comune::ResetComune();
    }
};

// `n` bytes of the image from `da`, as upper-case hexadecimal text.
std::string ByteDa(const lettore::Memoria& m, std::uint32_t da, std::uint32_t n) {
    std::vector<std::uint8_t> b;
    for (std::uint32_t i = 0; i < n; ++i) {
        const auto it = m.byte.find(da + i);
        b.push_back(it == m.byte.end() ? 0 : it->second);
    }
    return fixture::Hex(b, 0, b.size());
}

std::uint32_t ParolaDa(const lettore::Memoria& m, std::uint32_t da) {
    std::uint32_t v = 0;
    for (std::uint32_t i = 0; i < 4; ++i) v = v << 8 | std::uint32_t(m.byte.count(da + i) ? m.byte.at(da + i) : 0);
    return v;
}

}  // namespace

// A picture held only by an alarm page's IMAGE object (not yet in the registry) goes into the image
// block like a page's, and the alarm page points at it; a picture key and a text key on the page
// before keep their own places.
TEST_F(PagineGrafiche, PictureOnlyAnAlarmPageHoldsIsCompiledAndPointedAt) {
    struct Caso {
        bool colori;
        const char* figuraTasto;
        const char* figuraAllarme;
        const char* byteAllarme;  // the picture's bytes as the alarm page's obj_ptr finds them
    };
    const Caso casi[] = {
        // 3 x 1 on 6 x 8 cells: one column, 0 rows; rows of 3 pixels padded to 6.
        {false, "0000600008FC0000000000", "0000300001E0", "0100380000"},
        // 1 x 1, pure blue: palette entry 5.
        {true, "00002000010000FFFFFFFF", "0000100001FF0000", "0001000105"},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.colori);
        fixture::Cartella dir;
        parvela::platform::RecordingMessageSink sink;
        cm::ContestoS20 c = caso.colori ? fixture::Grafico(true, 40, 30, 320, 240) : fixture::Grafico(false, 8, 2, 48, 16);
        auto p = fixture::Progetto(1, 2);
        auto& pagina = p.Lingue[1].Pagine[1];
        pagina.FunzioniGrafiche = {{}, fixture::Oggetto("KEYS", 0, 0, 12, 8, "DRAW", {}, "1", "0"),
                                   fixture::Oggetto("KEYS", 12, 0, 12, 8, "DRAW", {}, "2", "0")};
        pg::Redim(pagina.PulsantiGrafici, 2);
        pagina.PulsantiGrafici[1].Tipo = "1";
        pagina.PulsantiGrafici[1].Immagine = "1";
        pagina.PulsantiGrafici[2].Tipo = "0";
        p.RegistroImmagini = {"", caso.figuraTasto};
        auto& al = p.Lingue[1].PagineAllarmi;
        pg::Redim(al, 1);
        al[1].FunzioniGrafiche = {{}, fixture::Oggetto("IMAGE", 0, 0, 0, 0, "DRAW", {}, caso.figuraAllarme, "0")};
        c.fileUscita = dir / "pages.s20";
        ASSERT_TRUE(cm::CompilaPagine(p, c)) << (sink.messaggi.empty() ? "" : sink.messaggi.back().testo);
        const lettore::Memoria m = lettore::CaricaS20(ReadFileBytes(c.fileUscita));
        lettore::Forma f;
        f.grafico = true;
        f.colori = caso.colori;
        const lettore::Esito e = lettore::Percorri(m, f);
        for (const auto& s : e.errori) ADD_FAILURE() << s;
        EXPECT_EQ(e.immagini, 2);
        // The alarm page: list entry 1, then its object table at a_obj; the entry's obj_ptr closes it.
        const std::uint32_t allarme = ParolaDa(m, ParolaDa(m, 0x100 + 8));
        const std::uint32_t oggetti = ParolaDa(m, allarme + 12);
        ASSERT_EQ(ByteDa(m, oggetti, 1), "01");
        const std::uint32_t figura = ParolaDa(m, oggetti + 1 + (caso.colori ? 4 : 2));
        EXPECT_EQ(ByteDa(m, figura, 5), caso.byteAllarme);
        // The images end where the alarm pages begin.
        EXPECT_EQ(figura + 5, allarme);
    }
}

// While the pictures are compiled the progress window tells the pointer pass and which picture it is
// at; no page is being written yet.
TEST_F(PagineGrafiche, PictureProgressNamesThePointerPass) {
    fixture::Cartella dir;
    parvela::platform::RecordingMessageSink sink;
    cm::ContestoS20 c;
    auto p = fixture::GraficoColori(c);
    std::vector<std::string> righe;
    c.progresso = [&](const std::string& s) { righe.push_back(s); };
    c.fileUscita = dir / "pages.s20";
    ASSERT_TRUE(cm::CompilaPagine(p, c));
    const std::string attesa = cm::interno::Tr(451) + cm::interno::Tr(394) + " : 1 / 1";
    EXPECT_NE(std::find(righe.begin(), righe.end(), attesa), righe.end()) << attesa;
    // The pages' writing is told after the pictures, never during them.
    for (const auto& r : righe) {
        if (r.find(cm::interno::Tr(394) + " : ") != std::string::npos) {
            EXPECT_EQ(r.rfind(cm::interno::Tr(451), 0), 0u) << r;
        }
    }
}
