// A file read with its sections spread over threads reads exactly as on one thread: the same model
// (saved byte for byte), the same refusal with its line, the same progress, sound files or damaged.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "project/FileProgetto.h"
#include "project/ProfiliTest.h"
#include "support/GiriFuzz.h"
#include "support/Mutazioni.h"
#include "support/TempFolder.h"

using namespace parvela::progetto;
using parvela::progetto::test::ProfiloFixture;

namespace {

struct LetturaFili {
    EsitoLettura esito;
    std::vector<std::string> avanzamento;
    std::string salvato;
};

LetturaFili LeggiConFili(const std::filesystem::path& file, int fili) {
    LetturaFili l;
    OpzioniLettura o;
    o.fili = fili;
    o.avanzamento = [&](int caption, const std::string& sezione) {
        l.avanzamento.push_back(std::to_string(caption) + " " + sezione);
    };
    l.esito = LeggiFileProgetto(file, ProfiloFixture, o);
    if (l.esito.ok) l.salvato = ScriviProgetto(l.esito.modello, l.esito.profilo);
    return l;
}

void StessaLettura(const LetturaFili& a, const LetturaFili& b) {
    EXPECT_EQ(a.esito.ok, b.esito.ok);
    EXPECT_EQ(a.esito.messaggio, b.esito.messaggio);
    EXPECT_EQ(a.esito.riga, b.esito.riga);
    EXPECT_EQ(a.esito.dettaglio, b.esito.dettaglio);
    EXPECT_EQ(a.avanzamento, b.avanzamento);
    EXPECT_TRUE(a.salvato == b.salvato);
    EXPECT_TRUE(a.esito.modello.Lingue == b.esito.modello.Lingue);
    EXPECT_TRUE(a.esito.modello.RegistroImmagini == b.esito.modello.RegistroImmagini);
    EXPECT_TRUE(a.esito.modello.Dati == b.esito.modello.Dati && a.esito.modello.Plc == b.esito.modello.Plc);
    EXPECT_EQ(a.esito.pagineConErrore, b.esito.pagineConErrore);
    EXPECT_EQ(a.esito.fuoriCampo, b.esito.fuoriCampo);
    EXPECT_EQ(a.esito.valoriFuoriCampo, b.esito.valoriFuoriCampo);
    EXPECT_EQ(a.esito.oggettiFuoriCampo, b.esito.oggettiFuoriCampo);
    ASSERT_EQ(a.esito.oggettiSenzaTipo.size(), b.esito.oggettiSenzaTipo.size());
    for (size_t i = 0; i < a.esito.oggettiSenzaTipo.size(); ++i) {
        const auto &x = a.esito.oggettiSenzaTipo[i], &y = b.esito.oggettiSenzaTipo[i];
        EXPECT_TRUE(x.allarme == y.allarme && x.pagina == y.pagina && x.oggetto == y.oggetto && x.riga == y.riga) << i;
    }
}

std::string CambiaUna(std::string s, const std::string& da, const std::string& a) {
    const size_t at = s.find(da);
    EXPECT_NE(at, std::string::npos) << da;
    return at == std::string::npos ? s : s.replace(at, da.size(), a);
}

// Page 2's objects: a picture page 1 has too, a new one twice, a variable object that grows the
// page's cells, an object whose Attr3 line follows its picture and one opened by its Modo line.
const char* const kOggettiPagina2 =
    "[funzPagina2]\r\nfunzioni=5\r\n"
    "0001Tipo=IMAGE\r\n0001Modo=DRAW\r\n0001Map=00002000010000FF00FF00\r\n"
    "0002Tipo=IMAGE\r\n0002Modo=DRAW\r\n0002Map=0000100001ABCDEF\r\n0002Attr3=9\r\n"
    "0003Tipo=TEXT\r\n0003Modo=DRAW\r\n0003Map=0000100001ABCDEF\r\n0003Car=0002Zwei\r\n"
    "0004Tipo=VAR\r\n0004Modo=DRAW\r\n0004Map=12\r\n"
    "0005Modo=DRAW\r\n0005X=3\r\n\r\n";

}  // namespace

TEST(ParallelReading, ReadsAsOneThreadDoesWhateverTheFileHolds) {
    parvela::test::TempFolder home;
    const std::string base = parvela::test::ReadFileBytes(std::string(PARVELA_TEST_DATA) + "/project/gfx_colour_3lang.vrl");
    const std::string pagina2 = CambiaUna(base, "[funzPagina2]\r\nfunzioni=0\r\n\r\n", kOggettiPagina2);
    auto lineeCon = [](const std::string& s, char fine) {
        std::string r;
        for (size_t i = 0; i < s.size(); ++i) {
            if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') continue;
            r += s[i] == '\n' || s[i] == '\r' ? fine : s[i];
        }
        return r;
    };
    struct Caso {
        std::string nome;
        std::string bytes;
    };
    std::vector<Caso> casi = {
        {"as saved", base},
        {"objects on a second page", pagina2},
        {"LF", lineeCon(pagina2, '\n')},
        {"CR", lineeCon(pagina2, '\r')},
        {"picture section between object sections",
         CambiaUna(pagina2, "[funzPagina2]", "[Images]\r\nNUM_IMAGES=1\r\nIMAGE_1=0000100001ABCDEF\r\n\r\n[funzPagina2]")},
        {"repeated object section", pagina2 + "[funzPagina1]\r\nfunzioni=1\r\n0001Tipo=LINE\r\n0001Modo=DRAW\r\n\r\n"},
        {"object section before its count", CambiaUna(pagina2, "funzioni=5\r\n", "")},
        {"second count line", CambiaUna(pagina2, "0005Modo=DRAW\r\n", "funzioni=5\r\n0005Modo=DRAW\r\n")},
        {"blank line before the count", CambiaUna(pagina2, "[funzPagina2]\r\n", "[funzPagina2]\r\n\r\n")},
        {"picture named by its number", CambiaUna(pagina2, "0002Map=0000100001ABCDEF", "0002Map=1")},
        {"picture number past the registry", CambiaUna(pagina2, "0002Map=0000100001ABCDEF", "0002Map=7")},
        {"picture of the wrong size", CambiaUna(pagina2, "0002Map=0000100001ABCDEF", "0002Map=0000200001ABCDEF")},
        {"bad number", CambiaUna(pagina2, "0001Font=0002;2", "0001Font=0002;x")},
        {"language beyond the project", CambiaUna(pagina2, "0003Car=0002Zwei", "0003Car=0007Zwei")},
        {"object out of place", CambiaUna(pagina2, "0004Modo=DRAW", "0005Modo=DRAW")},
        {"more objects than the file holds", CambiaUna(pagina2, "funzioni=5", "funzioni=9000")},
        {"more objects than the section holds", CambiaUna(pagina2, "funzioni=5", "funzioni=6")},
        {"page beyond the project", CambiaUna(pagina2, "[funzPagina2]", "[funzPagina7]")},
        {"NUL in an object line", CambiaUna(pagina2, "0001X=10", std::string("0001X=1\0" "0", 9))},
        {"a second Generale section", pagina2 + "[Generale]\r\nNPagine=1\r\n\r\n"},
        {"objects of an alarm page", CambiaUna(pagina2, "alrGraph=0", "alrGraph=1\r\n0001Tipo=LINE")},
    };
    // Large enough for the heap to grow in large steps, which idle readers help put in place: lines
    // before the first header are passed over.
    std::string riempito;
    for (int i = 0; i < 9000; ++i) riempito += std::string(1000, 'x') + "\r\n";
    casi.push_back({"large file", riempito + pagina2});
    // Cut anywhere: within a line, at its CR, between CR and LF, at a header.
    for (size_t at = base.find("[Seriale0]") - 3; at < pagina2.size(); at += 89)
        casi.push_back({"cut at " + std::to_string(at), pagina2.substr(0, at)});
    for (const char* segno : {"[funzPagina1]", "[funzPagina2]", "0002Map=0000100001ABCDEF", "[varPagina1]"}) {
        const size_t at = pagina2.find(segno);
        for (size_t d = 0; d < 4; ++d) casi.push_back({std::string("cut near ") + segno, pagina2.substr(0, at + d - 2)});
    }
    // The last line a header of objects without its line end: the refusal says so on every road.
    casi.push_back({"cut after an object header", pagina2.substr(0, pagina2.find("[funzPagina2]") + 13)});
    // A header before the language count leaves the model with no language: the workers, which start
    // before this thread refuses the file at that header, must not read objects into it. The first
    // piece holds the first section of objects when the file is long enough.
    std::string fontRipetuti;
    for (int i = 0; i < 10000; ++i) fontRipetuti += "0009Font=0001;0\r\n";
    casi.push_back({"header before the language count",
                    CambiaUna(CambiaUna(base, "\r\nTime_Monitor=2\r\n", "\r\n[Time_Monitor=2\r\n"), "0009Font=0001;0\r\n",
                              fontRipetuti)});
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        parvela::test::WriteFileBytes(home / "p.vrl", c.bytes);
        const LetturaFili uno = LeggiConFili(home / "p.vrl", 1);
        for (int fili : {2, 4}) {
            SCOPED_TRACE(fili);
            StessaLettura(uno, LeggiConFili(home / "p.vrl", fili));
        }
    }
    // Refused at that header, as on one thread.
    const std::string& senzaConteggio = casi.back().bytes;
    parvela::test::WriteFileBytes(home / "p.vrl", senzaConteggio);
    const LetturaFili senzaLingue = LeggiConFili(home / "p.vrl", 4);
    EXPECT_FALSE(senzaLingue.esito.ok);
    const auto prima = senzaConteggio.begin() + static_cast<std::ptrdiff_t>(senzaConteggio.find("[Time_Monitor"));
    EXPECT_EQ(senzaLingue.esito.riga, 1 + std::count(senzaConteggio.begin(), prima, '\n')) << senzaLingue.esito.dettaglio;
    // The cases read as meant: the second page's objects with their pictures, one left without a kind.
    parvela::test::WriteFileBytes(home / "p.vrl", pagina2);
    const LetturaFili l = LeggiConFili(home / "p.vrl", 4);
    ASSERT_TRUE(l.esito.ok) << l.esito.riga << ": " << l.esito.dettaglio;
    const auto& oggetti = l.esito.modello.Lingue[1].Pagine[2].FunzioniGrafiche;
    ASSERT_EQ(Ub(oggetti), 5);
    EXPECT_TRUE(oggetti[1].Attr3 == l.esito.modello.Lingue[1].Pagine[1].FunzioniGrafiche[3].Attr3);
    EXPECT_EQ(oggetti[2].Attr3, "9");
    EXPECT_EQ(l.esito.modello.RegistroImmagini[static_cast<size_t>(std::stoi(std::string(oggetti[3].Attr3)))],
              "0000100001ABCDEF");
    EXPECT_EQ(Ub(l.esito.modello.Lingue[3].Pagine[2].Celle), 12);
    ASSERT_EQ(l.esito.oggettiSenzaTipo.size(), 1u);
    EXPECT_EQ(l.esito.oggettiSenzaTipo[0].pagina, 2);
}

// Long pictures that differ only where the reader does not look first keep numbers of their own, on
// one thread and on several; and a picture met before the picture list changed is numbered anew.
TEST(ParallelReading, LongPicturesAlikeAtFirstSightKeepTheirOwnNumbers) {
    parvela::test::TempFolder home;
    const std::string base = parvela::test::ReadFileBytes(std::string(PARVELA_TEST_DATA) + "/project/gfx_colour_3lang.vrl");
    std::string a = "0002000001";
    for (int i = 0; i < 20; ++i) a += "112233";
    std::string b = a;
    b[20] = 'F';  // inside the second pixel: the length and the bytes past it alike
    auto oggetti = [](std::initializer_list<const std::string*> mappe) {
        std::string s = "[funzPagina2]\r\nfunzioni=" + std::to_string(mappe.size()) + "\r\n";
        int n = 0;
        for (const std::string* m : mappe) {
            char num[12];
            std::snprintf(num, sizeof num, "%04d", ++n);
            s += std::string(num) + "Tipo=IMAGE\r\n" + num + "Modo=DRAW\r\n" + num + "Map=" + *m + "\r\n";
        }
        return s + "\r\n";
    };
    const std::string vuota = "[funzPagina2]\r\nfunzioni=0\r\n\r\n";
    const std::string alterne = CambiaUna(base, vuota, oggetti({&a, &b, &a, &b}));
    // The first picture is met on page 1, before the image section renumbers the registry.
    const std::string rinumerata =
        CambiaUna(CambiaUna(base, "funzioni=11\r\n", "funzioni=12\r\n"), "\r\n" + vuota,
                  "0012Tipo=IMAGE\r\n0012Modo=DRAW\r\n0012Map=" + a + "\r\n\r\n[Images]\r\nNUM_IMAGES=1\r\nIMAGE_1=" + b +
                      "\r\n\r\n" + oggetti({&a}));
    for (int fili : {1, 4}) {
        SCOPED_TRACE(fili);
        parvela::test::WriteFileBytes(home / "p.vrl", alterne);
        LetturaFili l = LeggiConFili(home / "p.vrl", fili);
        ASSERT_TRUE(l.esito.ok) << l.esito.riga << ": " << l.esito.dettaglio;
        const auto& reg = l.esito.modello.RegistroImmagini;
        auto immagine = [&](const FunzioneGrafica& f) { return reg.at(static_cast<size_t>(std::stoi(std::string(f.Attr3)))); };
        const auto& pag = l.esito.modello.Lingue[1].Pagine[2].FunzioniGrafiche;
        ASSERT_EQ(Ub(pag), 4);
        EXPECT_EQ(immagine(pag[1]), a);
        EXPECT_EQ(immagine(pag[2]), b);
        EXPECT_TRUE(pag[3].Attr3 == pag[1].Attr3 && pag[4].Attr3 == pag[2].Attr3);

        parvela::test::WriteFileBytes(home / "p.vrl", rinumerata);
        l = LeggiConFili(home / "p.vrl", fili);
        ASSERT_TRUE(l.esito.ok) << l.esito.riga << ": " << l.esito.dettaglio;
        const auto& dopo = l.esito.modello.Lingue[1].Pagine[2].FunzioniGrafiche;
        ASSERT_EQ(Ub(dopo), 1);
        EXPECT_EQ(l.esito.modello.RegistroImmagini.at(1), b);
        EXPECT_EQ(l.esito.modello.RegistroImmagini.at(static_cast<size_t>(std::stoi(std::string(dopo[1].Attr3)))), a);
    }
}

// Seeded damage of every kind to each fixture: the file read on one thread, on four, and its bytes
// read in memory give one outcome.
TEST(ParallelReading, DamagedFilesReadAlikeByEveryRoad) {
    parvela::test::TempFolder home;
    const ::parvela::test::GiriFuzz giri(4, std::chrono::seconds(5), 2);
    for (const char* f : {"txt_min.vrl", "txt_plc_il_2lang.vrl", "gfx_colour_3lang.vrl", "none_plc_ladder.vrl",
                          "gfx_mono_2lang.vrl"}) {
        const std::string buono = parvela::test::ReadFileBytes(std::string(PARVELA_TEST_DATA) + "/project/" + f);
        parvela::test::Mutatore m(2026);
        for (int giro = 0; giri.Ancora(giro); ++giro) {
            SCOPED_TRACE(std::string(f) + " " + std::to_string(giro));
            const std::string bytes = m.Muta(buono);
            parvela::test::WriteFileBytes(home / "p.vrl", bytes);
            const LetturaFili uno = LeggiConFili(home / "p.vrl", 1);
            StessaLettura(uno, LeggiConFili(home / "p.vrl", 4));
            LetturaFili memoria;
            memoria.esito = LeggiProgetto(bytes, ProfiloFixture);
            if (memoria.esito.ok) memoria.salvato = ScriviProgetto(memoria.esito.modello, memoria.esito.profilo);
            memoria.avanzamento = uno.avanzamento;
            StessaLettura(uno, memoria);
            if (HasFailure()) return;
        }
    }
}
