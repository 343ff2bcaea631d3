#include "print/StampaProgetto.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <new>
#include <stdexcept>

#include "common/ErroriStampa.h"
#include "common/OffsetLingua.h"
#include "common/RigaFile.h"
#include "print/SuperficieRegistrata.h"
#include "print/TestoStampa.h"

namespace parvela::stampa {
namespace {

using test::SuperficieRegistrata;

// Two languages, three pages, three text alarms, one string and one bit-string variable.
progetto::ModelloProgetto Progetto() {
    progetto::ModelloProgetto p;
    p.Dati.NomeProgetto = "Linea 4";
    p.Lingue.resize(3);
    p.Lingue[1].Nome = "Italiano";
    p.Lingue[2].Nome = "English";
    for (size_t l = 1; l <= 2; ++l) {
        auto& L = p.Lingue[l];
        L.Pagine.resize(4);
        for (size_t i = 1; i <= 3; ++i) L.Pagine[i].Nome = "Pagina" + std::to_string(i) + "_" + std::to_string(l);
        L.AllarmiTesto.resize(4);
        for (size_t i = 1; i <= 3; ++i) L.AllarmiTesto[i].NomeVar = "ALL" + std::to_string(i);
        L.PagineAllarmi.resize(3);
        for (size_t i = 1; i <= 2; ++i) L.PagineAllarmi[i].Nome = "GALL" + std::to_string(i);
        L.VarStringhe.resize(2);
        L.VarStringhe[1].NomeVar = "STATO";
        L.VarStringhe[1].Com = "0";
        L.VarStringhe[1].IndPlc = "DATA_5";
        L.VarStringhe[1].Stringhe = {"", l == 1 ? "Fermo" : "Stopped", "", l == 1 ? "Marcia" : "Running"};
        L.VarBitStringhe.resize(2);
        L.VarBitStringhe[1].NomeVar = "PORTA";
        L.VarBitStringhe[1].Vero[3] = "Aperta";
    }
    auto& tasti = p.Lingue[1].Pagine[1].Pulsanti;
    tasti.resize(4);
    tasti[1] = {"F1", "MAC_PAGE", "MAC_NULL", 0, -1, {"", "3", "", "", ""}, {}};
    tasti[2] = {"F2", "MAC_NULL", "", 0, 0, {}, {}};
    tasti[3] = {"F3", "", "MAC_SET", 0, 0, {}, {"", "a", "b", "c", "d"}};
    auto& touch = p.Lingue[1].Pagine[1].PulsantiGrafici;
    touch.resize(3);
    touch[1].MacroP = "MAC_PAGE";
    touch[1].ParametriP = {"", "2", "x", "y", "z", ""};
    touch[2].MacroR = "MAC_SET";
    touch[2].ParametriR = {"", "1", "2", "3", "4", ""};
    return p;
}

struct Banco {
    progetto::ModelloProgetto progetto = Progetto();
    DatiStampa dati;
    EditoriStampa editori;
    SuperficieRegistrata s;
    std::vector<std::string> chiamate;
    int altezzaImmagine = 2000, larghezzaImmagine = 3000;
    std::string errore;

    Banco() {
        comune::ImpostaOffsetLingua(10000);
        dati.progetto = &progetto;
        dati.percorso = "/prj/linea4.vrl";
        dati.dataOra = "17/12/2026 21:00:00";
        dati.selezione.Confermata = true;
        dati.selezione.Sezioni.fill(true);
        dati.selezione.Sezioni[SezReteSola] = false;
        dati.selezione.PaginaA = 1;
        dati.selezione.AllarmeA = 0;
        dati.ladder = true;
        auto img = [this] { return ImmagineStampa{larghezzaImmagine, altezzaImmagine, nullptr}; };
        editori.lingua = [this](int l) { chiamate.push_back("lingua " + std::to_string(l)); };
        editori.pagina = [this, img](int p) {
            chiamate.push_back("pagina " + std::to_string(p));
            return img();
        };
        editori.visitaPagina = [this](int p) { chiamate.push_back("visita " + std::to_string(p)); };
        editori.allarme = [this, img](int a) {
            chiamate.push_back("allarme " + std::to_string(a));
            return img();
        };
        editori.opzioni = [this, img] {
            chiamate.push_back("opzioni");
            return img();
        };
        editori.variabili = [](int p) {
            GrigliaStampa g = {{"Id", "Num Var", "Address"}};
            if (p == 1) g.push_back({"1", "VAR_001", "DATA_100"});
            return g;
        };
        editori.prepara = [this] { chiamate.push_back("prepara"); };
        editori.ripristina = [this] { chiamate.push_back("ripristina"); };
    }
    bool Stampa() { return StampaProgetto(s, dati, editori, errore) == EsitoStampa::Fatta; }
    // The index of the first line that begins with `inizio`, -1 when none does.
    int Riga(const std::string& inizio) const {
        const auto t = s.Testi();
        for (size_t i = 0; i < t.size(); ++i)
            if (t[i].rfind(inizio, 0) == 0) return int(i);
        return -1;
    }
    const SuperficieRegistrata::Voce* Voce(const std::string& inizio) const {
        for (const auto& v : s.voci)
            if (v.tipo == "testo" && v.testo.rfind(inizio, 0) == 0) return &v;
        return nullptr;
    }
};

const std::string kStelle(20, '*');

TEST(ProjectPrintout, PrintsTheSectionsInOrderWithTheirHeadings) {
    Banco b;
    ASSERT_TRUE(b.Stampa()) << b.errore;
    EXPECT_TRUE(b.s.chiuso);
    EXPECT_FALSE(b.s.annullato);
    const auto t = b.s.Testi();
    ASSERT_GE(t.size(), 3u);
    EXPECT_EQ(t[0], "File: /prj/linea4.vrl" + std::string(25, ' ') + "Pag. 0     17/12/2026 21:00:00");
    EXPECT_EQ(t[1], "Project: Linea 4");
    // The options picture comes right after the header and its two empty lines.
    EXPECT_EQ(b.s.voci[2].tipo, "immagine");
    EXPECT_EQ(b.s.voci[2].y, 4 * 200);

    const std::vector<std::string> ordine = {
        kStelle + "   Language 1  Italiano", kStelle + "   Pagina1_1; Italiano", "Id   Num Var",
        "1    VAR_001       DATA_100", "Button    Led       Macro P", "F1        True      MAC_PAGE      3",
        kStelle + "   Pagina2_1; Italiano", kStelle + "   ALL1  Italiano", kStelle + "   Language 2  English",
        kStelle + "   Pagina1_1; English", kStelle + "   ALL1  English", kStelle + "   String Variables",
        kStelle + "   Bit String Variables"};
    int prima = -1;
    for (const std::string& r : ordine) {
        SCOPED_TRACE(r);
        const int i = b.Riga(r);
        EXPECT_GT(i, prima);
        prima = i;
    }
    // Page 2 has no variables: no table between its picture and its key macros.
    const int p2 = b.Riga(kStelle + "   Pagina2_1; Italiano");
    EXPECT_EQ(t[size_t(p2) + 1].substr(0, 6), "Button");
    // F2's only macro is MAC_NULL: no row; F3 has a release macro only.
    EXPECT_EQ(b.Riga("F2 "), -1);
    EXPECT_EQ(b.Riga("F3        False" + std::string(59, ' ') + "MAC_SET       a         b"), b.Riga("F3"));
    // The ladder printout comes last, with the choices and without one network.
    EXPECT_EQ(b.s.voci.back().tipo, "ladder");
    EXPECT_TRUE(b.s.ladder.diagramma && b.s.ladder.lista && b.s.ladder.simboli && b.s.ladder.commenti);
    EXPECT_EQ(b.s.ladder.reteSola, -1);
    EXPECT_EQ(b.chiamate.front(), "prepara");
    EXPECT_EQ(b.chiamate.back(), "ripristina");
}

TEST(ProjectPrintout, TableLinesUseTheSevenPointFontAndHeadingsTheirOwnSizes) {
    Banco b;
    ASSERT_TRUE(b.Stampa());
    EXPECT_EQ(b.Voce("File: ")->punti, 8);
    EXPECT_EQ(b.Voce(kStelle + "   Language")->punti, 16);
    EXPECT_EQ(b.Voce(kStelle + "   Pagina1_1")->punti, 12);
    EXPECT_EQ(b.Voce("Id   Num Var")->punti, 7);
    EXPECT_EQ(b.Voce("Button")->punti, 7);
}

void Solo(Banco& b, std::initializer_list<int> sezioni) {
    b.dati.selezione.Sezioni.fill(false);
    for (int z : sezioni) b.dati.selezione.Sezioni[size_t(z)] = true;
}

TEST(ProjectPrintout, OnlyTheOptionsPutTheirPictureAtTheTopWithoutHeader) {
    Banco b;
    Solo(b, {SezOpzioni});
    b.dati.ladder = false;
    // Twice as wide as the sheet: drawn at the sheet's width, half as high.
    b.larghezzaImmagine = 22000;
    ASSERT_TRUE(b.Stampa());
    ASSERT_EQ(b.s.voci.size(), 1u);
    EXPECT_EQ(b.s.voci[0].tipo, "immagine");
    EXPECT_EQ(b.s.voci[0].y, 0);
    EXPECT_EQ(b.s.voci[0].altezza, 1000);
    EXPECT_TRUE(b.s.chiuso);
}

TEST(ProjectPrintout, OnlyTheStringsVisitPageOneWithoutPrintingIt) {
    Banco b;
    Solo(b, {SezStringhe});
    b.dati.selezione.PaginaA = 0;
    ASSERT_TRUE(b.Stampa());
    EXPECT_EQ(std::count(b.chiamate.begin(), b.chiamate.end(), "visita 1"), 2);
    EXPECT_EQ(std::count(b.chiamate.begin(), b.chiamate.end(), "pagina 1"), 0);
    EXPECT_EQ(b.Riga(kStelle + "   Pagina"), -1);
    // Header, project, two empty lines, heading, empty line, page spacing 300; then language 2.
    EXPECT_EQ(b.Voce(kStelle + "   Language 2")->y, 6 * 200 + 300);
    const auto t = b.s.Testi();
    const int s = b.Riga(kStelle + "   String Variables");
    ASSERT_GE(s, 0);
    EXPECT_EQ(t[size_t(s) + 1], "Id      Name            Language        String");
    EXPECT_EQ(t[size_t(s) + 2].substr(0, 12), "1       COM:");
    EXPECT_EQ(t[size_t(s) + 3], "                Italiano");
    EXPECT_EQ(t[size_t(s) + 4], "                1       Fermo");
    EXPECT_EQ(t[size_t(s) + 5], "                3       Marcia");
    EXPECT_EQ(t[size_t(s) + 6], "                English");
    // No ladder section was chosen.
    EXPECT_NE(b.s.voci.back().tipo, "ladder");
}

TEST(ProjectPrintout, NoLadderSectionWithoutALadderProgram) {
    Banco b;
    b.dati.ladder = false;
    ASSERT_TRUE(b.Stampa());
    for (const auto& v : b.s.voci) EXPECT_NE(v.tipo, "ladder");
}

TEST(ProjectPrintout, OneNetworkReachesTheLadderPrintout) {
    Banco b;
    Solo(b, {SezLadder, SezReteSola});
    b.dati.selezione.NetworkScelto = 2;
    ASSERT_TRUE(b.Stampa());
    ASSERT_EQ(b.s.voci.size(), 1u);
    EXPECT_TRUE(b.s.ladder.diagramma);
    EXPECT_FALSE(b.s.ladder.lista);
    EXPECT_EQ(b.s.ladder.reteSola, 2);
}

TEST(ProjectPrintout, APictureThatDoesNotFitStartsANewSheet) {
    struct Caso {
        bool grafico;
        int sezione;
        int yTitolo;
    };
    // A page heading after a picture-fit sheet stands at 300; a graphic alarm's at 600.
    for (const Caso& c : {Caso{false, SezPagine, 300}, Caso{false, SezAllarmi, 300}, Caso{true, SezAllarmi, 600}}) {
        SCOPED_TRACE(std::to_string(c.grafico) + " " + std::to_string(c.sezione));
        Banco b;
        Solo(b, {c.sezione});
        b.dati.grafico = c.grafico;
        b.altezzaImmagine = 9000;
        ASSERT_TRUE(b.Stampa());
        // Header 4 lines, heading 2: y 1200; 1200 + 100 + 9000 fits 16000 - 1500; the second does not.
        std::vector<const SuperficieRegistrata::Voce*> titoli;
        for (const auto& v : b.s.voci)
            if (v.tipo == "testo" && v.punti == 12) titoli.push_back(&v);
        ASSERT_GE(titoli.size(), 2u);
        EXPECT_EQ(titoli[0]->foglio, 1);
        EXPECT_EQ(titoli[1]->foglio, 2);
        EXPECT_EQ(titoli[1]->y, c.yTitolo);
    }
}

// A picture taller than the room a sheet has for it (a large display on a sheet turned to landscape,
// the project options window) is drawn smaller to fit, never cut at the sheet's end.
TEST(ProjectPrintout, APictureTallerThanTheSheetIsDrawnWholeOnIt) {
    struct Caso {
        bool grafico;
        int sezione;
    };
    for (const Caso& c : {Caso{false, SezOpzioni}, Caso{false, SezPagine}, Caso{false, SezAllarmi},
                          Caso{true, SezPagine}, Caso{true, SezAllarmi}}) {
        SCOPED_TRACE(std::to_string(c.grafico) + " " + std::to_string(c.sezione));
        Banco b;
        Solo(b, {c.sezione});
        b.dati.grafico = c.grafico;
        b.dati.ladder = false;
        b.altezzaImmagine = 20000;
        b.larghezzaImmagine = 8000;
        ASSERT_TRUE(b.Stampa()) << b.errore;
        int immagini = 0;
        for (const auto& v : b.s.voci) {
            if (v.tipo != "immagine") continue;
            ++immagini;
            EXPECT_LE(v.y + v.altezza, b.s.altezza);
            // Smaller only as far as it must: it reaches the sheet's end.
            EXPECT_GT(v.y + v.altezza, b.s.altezza - 50);
            // Nothing is printed over it.
            for (const auto& t : b.s.voci)
                if (t.tipo == "testo" && t.foglio == v.foglio) { EXPECT_FALSE(t.y >= v.y && t.y < v.y + v.altezza) << t.testo; }
        }
        EXPECT_GT(immagini, 0);
    }
}

TEST(ProjectPrintout, GraphicAlarmSheetsCarryTheirNumber) {
    Banco b;
    Solo(b, {SezAllarmi});
    b.dati.grafico = true;
    b.progetto.Lingue.resize(2);  // one language
    b.progetto.Lingue[1].PagineAllarmi.resize(5);
    b.dati.selezione.AllarmeA = 3;
    b.altezzaImmagine = 9000;
    ASSERT_TRUE(b.Stampa());
    std::vector<const SuperficieRegistrata::Voce*> numeri;
    for (const auto& v : b.s.voci)
        if (v.tipo == "testo" && v.testo.rfind("Pag. ", 0) == 0) numeri.push_back(&v);
    // Alarms 1 and 2 share sheet 1, then each takes a sheet: sheet 2 is numbered when the third
    // alarm comes, sheet 3 when the fourth does; the last sheet stays without number.
    ASSERT_EQ(numeri.size(), 2u);
    EXPECT_EQ(numeri[0]->testo, "Pag. 1     17/12/2026 21:00:00");
    EXPECT_EQ(numeri[0]->foglio, 2);
    // 2000 twips from the right edge where the line fits there; a longer one ends at the edge, its
    // date and time whole (30 characters of 96 twips at 8 points).
    EXPECT_EQ(numeri[0]->x, 11000 - 30 * 96);
    EXPECT_EQ(numeri[0]->y, 800);
    EXPECT_EQ(numeri[1]->testo.substr(0, 7), "Pag. 2 ");
    EXPECT_EQ(numeri[1]->foglio, 3);
    EXPECT_EQ(b.Voce("File: ")->foglio, 1);

    Banco corto;
    Solo(corto, {SezAllarmi});
    corto.dati.grafico = true;
    corto.dati.dataOra = "17/12";
    corto.progetto.Lingue.resize(2);
    corto.progetto.Lingue[1].PagineAllarmi.resize(5);
    corto.dati.selezione.AllarmeA = 3;
    corto.altezzaImmagine = 9000;
    ASSERT_TRUE(corto.Stampa());
    ASSERT_NE(corto.Voce("Pag. 1 "), nullptr);
    EXPECT_EQ(corto.Voce("Pag. 1 ")->x, 11000 - 2000);
}

TEST(ProjectPrintout, ALongCellIsPrintedWholeAndThePrintoutGoesOn) {
    Banco b;
    Solo(b, {SezPagine, SezVariabiliPagina});
    b.dati.selezione.PaginaA = 0;
    b.editori.variabili = [](int) {
        return GrigliaStampa{{"Id", "Num Var"}, {"1", "VAR_001", "FIFTEEN_CHARS_X", "S"}};
    };
    ASSERT_TRUE(b.Stampa()) << b.errore;
    EXPECT_GE(b.Riga("1    VAR_001       FIFTEEN_CHARS_X S "), 0);
}

TEST(ProjectPrintout, TextNeverRunsPastTheSheetEnd) {
    Banco b;
    Solo(b, {SezStringhe});
    auto& s = b.progetto.Lingue[1].VarStringhe[1].Stringhe;
    s.resize(300, "testo");
    ASSERT_TRUE(b.Stampa());
    EXPECT_GT(b.s.fogli, 2);
    for (const auto& v : b.s.voci) {
        if (v.tipo == "testo") {
            EXPECT_LE(v.y + b.s.riga, b.s.altezza) << v.testo;
        }
    }
    // Every text made it to paper.
    EXPECT_EQ(std::count_if(b.s.voci.begin(), b.s.voci.end(),
                            [](const auto& v) { return v.testo.find("testo") != std::string::npos; }),
              296);
}

// However the last table ends, the job ends on a sheet with something on it: an empty line at the
// sheet's end only moves down, it begins no sheet of its own.
TEST(ProjectPrintout, NoJobEndsWithABlankSheet) {
    for (int n = 60; n < 100; ++n) {
        SCOPED_TRACE(n);
        Banco b;
        Solo(b, {SezStringhe});
        b.dati.ladder = false;
        b.progetto.Lingue[1].VarStringhe[1].Stringhe.resize(size_t(n), "testo");
        ASSERT_TRUE(b.Stampa());
        ASSERT_FALSE(b.s.voci.empty());
        EXPECT_NE(b.s.voci.back().tipo, "foglio");
    }
}

// Every sheet a printout begins holds something: a picture too tall for any sheet does not leave the
// fresh sheet before it blank (nor a numbered sheet with its number alone), and a picture or the
// spacing that fills the last sheet leaves no blank sheet at the job's end.
TEST(ProjectPrintout, NoSheetIsLeftBlank) {
    struct Caso {
        bool grafico;
        int sezione;
        int altezza;
    };
    for (const Caso& c : {Caso{false, SezPagine, 15000}, Caso{true, SezPagine, 15000}, Caso{false, SezAllarmi, 15000},
                          Caso{true, SezAllarmi, 15000}, Caso{true, SezAllarmi, 14500}, Caso{false, SezPagine, 13000},
                          Caso{false, SezPagine, 6000}, Caso{true, SezAllarmi, 6500}}) {
        SCOPED_TRACE(std::to_string(c.grafico) + " " + std::to_string(c.sezione) + " " + std::to_string(c.altezza));
        Banco b;
        Solo(b, {c.sezione});
        b.dati.grafico = c.grafico;
        b.dati.ladder = false;
        b.dati.selezione.PaginaA = 2;
        b.dati.selezione.AllarmeA = 1;
        b.altezzaImmagine = c.altezza;
        ASSERT_TRUE(b.Stampa()) << b.errore;
        std::vector<int> contenuti(size_t(b.s.fogli) + 1, 0);
        for (const auto& v : b.s.voci)
            if (v.tipo == "immagine" || (v.tipo == "testo" && v.testo.rfind("Pag. ", 0) != 0 &&
                                         v.testo.find_first_not_of(' ') != std::string::npos))
                ++contenuti[size_t(v.foglio)];
        for (int f = 1; f <= b.s.fogli; ++f) EXPECT_GT(contenuti[size_t(f)], 0) << "sheet " << f << " of " << b.s.fogli;
    }
}

// The ladder printout goes on from where the project's sections end; its first line ("File: ...")
// is never placed where it would pass the sheet's end, however long the table before it.
TEST(ProjectPrintout, TheLadderSectionStartsWhereItsFirstLineFits) {
    for (int n = 60; n < 100; ++n) {
        SCOPED_TRACE(n);
        Banco b;
        Solo(b, {SezStringhe, SezLadder});
        b.dati.selezione.PaginaA = 0;
        b.progetto.Lingue[1].VarStringhe[1].Stringhe.resize(size_t(n), "testo");
        ASSERT_TRUE(b.Stampa());
        ASSERT_EQ(b.s.voci.back().tipo, "ladder");
        EXPECT_LE(b.s.voci.back().y + b.s.riga, b.s.altezza);
    }
}

TEST(ProjectPrintout, APrinterThatFailsHalfwayDropsTheJobAndRestoresTheEditors) {
    for (int guasto : {0, 5, 20}) {
        SCOPED_TRACE(guasto);
        Banco b;
        b.s.guastoAlla = guasto;
        EXPECT_FALSE(b.Stampa());
        EXPECT_EQ(b.errore, "the printer refused a new sheet");
        EXPECT_TRUE(b.s.annullato);
        EXPECT_FALSE(b.s.chiuso);
        EXPECT_EQ(b.chiamate.back(), "ripristina");
    }
}

TEST(ProjectPrintout, AnEditorThatFailsEndsThePrintoutTheSameWay) {
    Banco b;
    b.editori.allarme = [](int) -> ImmagineStampa { throw ErroreStampa(comune::kMsgEditorAllarmi); };
    EXPECT_FALSE(b.Stampa());
    EXPECT_EQ(b.errore, "the alarm editor could not be opened");
    EXPECT_TRUE(b.s.annullato);
    EXPECT_EQ(b.chiamate.back(), "ripristina");
}

// The reason the error box gives is the interface language's, whatever failed: the printout's own
// failures by their table entry, any other (a library's English text) as an internal fault.
TEST(ProjectPrintout, TheReasonOfAFailureIsInTheInterfaceLanguage) {
    struct Caso {
        int lingua;
        std::function<ImmagineStampa(int)> allarme;
        std::string errore;
    } casi[] = {
        {0, [](int) -> ImmagineStampa { throw ErroreStampa(comune::kMsgEditorAllarmi); }, "l'editor degli allarmi non si apre"},
        {20000, [](int) -> ImmagineStampa { throw ErroreStampa(comune::kMsgPdfNonScritto, "ENOSPC"); },
         "nie można zapisać pliku PDF: ENOSPC"},
        {10000, [](int) -> ImmagineStampa { throw std::runtime_error("vector::_M_range_check"); },
         "the printout stopped on an internal fault"},
        {0, [](int) -> ImmagineStampa { throw std::bad_alloc(); }, "la stampa si è fermata per un guasto interno"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.errore);
        Banco b;
        comune::ImpostaOffsetLingua(c.lingua);
        b.editori.allarme = c.allarme;
        EXPECT_FALSE(b.Stampa());
        EXPECT_EQ(b.errore, c.errore);
        EXPECT_EQ(comune::TestoErroreStampa(b.errore).rfind(c.lingua == 0 ? "Errore 482 : " : c.lingua == 20000 ? "Błąd 482 : " : "Error 482 : ", 0), 0u);
    }
    // A failure while the editors are put back after a whole job is said the same way.
    Banco b;
    comune::ImpostaOffsetLingua(0);
    b.editori.ripristina = [] { throw std::logic_error("map::at"); };
    EXPECT_FALSE(b.Stampa());
    EXPECT_EQ(b.errore, "la stampa si è fermata per un guasto interno");
    comune::ImpostaOffsetLingua(10000);
}

// What the progress window hears, and a Cancel pressed once the job reaches a chosen sheet.
struct AvanzamentoRegistrato : AvanzamentoStampa {
    int totale = -1, fermaAlFoglio = 0;
    std::vector<std::pair<int, int>> passi;  // pictures drawn, sheet
    void Inizio(int immagini) override { totale = immagini; }
    void Avanza(int immagini, int foglio) override { passi.emplace_back(immagini, foglio); }
    bool Annullata() const override { return fermaAlFoglio > 0 && !passi.empty() && passi.back().second >= fermaAlFoglio; }
};

// A range chosen backwards ("3" to "1") prints the same pages and alarms as chosen forwards, from
// the lower number up, rather than none with "Printing done!".
TEST(ProjectPrintout, ARangeChosenBackwardsPrintsItsPagesAndAlarms) {
    const auto visti = [](bool indietro) {
        Banco b;
        Solo(b, {SezPagine, SezAllarmi});
        b.dati.ladder = false;
        b.dati.selezione.PaginaDa = indietro ? 2 : 1;
        b.dati.selezione.PaginaA = indietro ? 1 : 2;
        b.dati.selezione.AllarmeDa = indietro ? 2 : 0;
        b.dati.selezione.AllarmeA = indietro ? 0 : 2;
        AvanzamentoRegistrato a;
        EXPECT_EQ(StampaProgetto(b.s, b.dati, b.editori, b.errore, &a), EsitoStampa::Fatta) << b.errore;
        EXPECT_EQ(a.totale, 2 * (2 + 3));
        return b.chiamate;
    };
    const std::vector<std::string> avanti = visti(false);
    EXPECT_EQ(std::count(avanti.begin(), avanti.end(), "pagina 2"), 2);
    EXPECT_EQ(std::count(avanti.begin(), avanti.end(), "allarme 3"), 2);
    EXPECT_EQ(visti(true), avanti);
}

// The count runs to the pictures and ladder networks announced, sheet by sheet; across many sheets
// and past the walk's end (the selection names more than the project has).
TEST(ProjectPrintout, TheProgressCountsEveryPictureAndSheet) {
    Banco b;
    b.dati.selezione.PaginaA = 40;
    b.dati.selezione.AllarmeA = 40;
    b.dati.retiLadder = b.s.retiLadder = 4;
    b.altezzaImmagine = 9000;  // about one picture a sheet
    AvanzamentoRegistrato a;
    ASSERT_EQ(StampaProgetto(b.s, b.dati, b.editori, b.errore, &a), EsitoStampa::Fatta) << b.errore;
    // The options, then 3 pages and 3 alarms in each of the two languages, then 4 networks.
    EXPECT_EQ(a.totale, 17);
    ASSERT_FALSE(a.passi.empty());
    EXPECT_EQ(a.passi.back(), std::make_pair(17, b.s.fogli));
    EXPECT_GT(b.s.fogli, 8);
    for (size_t i = 1; i < a.passi.size(); ++i) {
        EXPECT_GE(a.passi[i].first, a.passi[i - 1].first);
        EXPECT_GE(a.passi[i].second, a.passi[i - 1].second);
    }
}

// Cancel at a sheet drops the job there: nothing drawn after it, no document closed, the editors
// put back, and no error to tell.
TEST(ProjectPrintout, CancelDropsTheJobAtTheSheetItWasPressedOn) {
    for (int foglio : {1, 3, 6}) {
        SCOPED_TRACE(foglio);
        Banco b;
        b.altezzaImmagine = 9000;
        AvanzamentoRegistrato a;
        a.fermaAlFoglio = foglio;
        EXPECT_EQ(StampaProgetto(b.s, b.dati, b.editori, b.errore, &a), EsitoStampa::Annullata);
        EXPECT_EQ(b.errore, "");
        EXPECT_TRUE(b.s.annullato);
        EXPECT_FALSE(b.s.chiuso);
        EXPECT_EQ(b.s.fogli, foglio);
        // Pressed at once, nothing at all was drawn.
        if (foglio == 1) {
            EXPECT_TRUE(b.s.voci.empty());
        } else {
            ASSERT_FALSE(b.s.voci.empty());
            EXPECT_EQ(b.s.voci.back().foglio, foglio);
        }
        EXPECT_EQ(b.chiamate.back(), "ripristina");
        EXPECT_EQ(std::count(b.chiamate.begin(), b.chiamate.end(), "ripristina"), 1);
        EXPECT_EQ(b.s.ladder.diagramma, false);  // the ladder printout never started
    }
}

// A selection that names more pages and alarms than the project has (it changed since the
// selection was made) visits only what exists.
TEST(ProjectPrintout, TheWalkStopsAtTheLastPageAndAlarm) {
    Banco b;
    b.dati.selezione.PaginaA = 40;
    b.dati.selezione.AllarmeA = 40;
    ASSERT_TRUE(b.Stampa()) << b.errore;
    for (const std::string& c : b.chiamate) {
        if (c.rfind("pagina ", 0) == 0) {
            EXPECT_LE(std::stoi(c.substr(7)), 3) << c;
        }
        if (c.rfind("allarme ", 0) == 0) {
            EXPECT_LE(std::stoi(c.substr(8)), 3) << c;
        }
    }
    EXPECT_EQ(std::count(b.chiamate.begin(), b.chiamate.end(), "pagina 3"), 2);
    EXPECT_EQ(std::count(b.chiamate.begin(), b.chiamate.end(), "allarme 3"), 2);
}

// Project texts are single-byte, captions UTF-8: both reach the surface as UTF-8, and a table's
// columns are counted in characters.
TEST(ProjectPrintout, ProjectTextsAndCaptionsReachTheSheetAsUtf8) {
    Banco b;
    b.progetto.Lingue[2].Nome = "Fran\xE7" "ais";
    b.progetto.Lingue[1].VarStringhe[1].Stringhe[1] = "Caff\xE8";
    ASSERT_TRUE(b.Stampa()) << b.errore;
    EXPECT_GE(b.Riga(kStelle + "   Language 2  Fran\xC3\xA7" "ais"), 0);
    EXPECT_GE(b.Riga("                1       Caff\xC3\xA8"), 0);
    EXPECT_EQ(RigaTabella({"\xC3\xA8", "x"}, {3, 2}), "\xC3\xA8  x ");
}

// Names and texts wider than the sheet (a page, a language, the project, a variable's cell, a
// string) go on on the next lines at the same x, cut between characters: nothing is printed past
// the sheet's right edge, and every character is on paper once.
TEST(ProjectPrintout, NoLinePassesTheSheetsRightEdge) {
    Banco b;
    const auto lungo = [](const std::string& radice, int volte) {
        std::string s;
        for (int i = 0; i < volte; ++i) s += (i ? " " : "") + radice + std::to_string(i) + "\xE8";  // "è", single-byte
        return s;
    };
    b.progetto.Dati.NomeProgetto = lungo("impianto", 16);
    b.progetto.Lingue[1].Pagine[1].Nome = lungo("pagina", 12);
    b.progetto.Lingue[2].Nome = lungo("lingua", 6);
    b.progetto.Lingue[1].AllarmiTesto[1].NomeVar = lungo("allarme", 10);
    b.progetto.Lingue[1].VarStringhe[1].Stringhe[1] = lungo("testo", 20);
    const std::string cella = comune::DaSingoloByte(lungo("simbolo", 15));
    b.editori.variabili = [cella](int) { return GrigliaStampa{{"Id", "Num Var"}, {"1", "VAR_001", cella}}; };
    ASSERT_TRUE(b.Stampa()) << b.errore;
    std::string tutto;
    for (const auto& v : b.s.voci) {
        if (v.tipo != "testo") continue;
        const std::string visto = v.testo.substr(0, v.testo.find_last_not_of(' ') + 1);
        EXPECT_LE(v.x + int(Caratteri(visto)) * b.s.LarghezzaCarattere(v.punti), b.s.larghezza) << v.testo;
        tutto += v.testo;
    }
    for (const std::string& t : {b.progetto.Dati.NomeProgetto, b.progetto.Lingue[1].Pagine[1].Nome,
                                 b.progetto.Lingue[2].Nome, b.progetto.Lingue[1].AllarmiTesto[1].NomeVar,
                                 b.progetto.Lingue[1].VarStringhe[1].Stringhe[1]})
        EXPECT_NE(tutto.find(comune::DaSingoloByte(t)), std::string::npos) << t;
    EXPECT_NE(tutto.find(cella), std::string::npos);
}

// The header line keeps its layout where it fits; otherwise the path loses its start, then the
// blanks give way, and the sheet number with the date and time stays whole.
TEST(ProjectPrintout, TheFileLineFitsItsSheetKeepingTheTail) {
    const std::string coda = "Pag. 0     2026-12-19 14:05";
    struct Caso {
        std::string percorso;
        int colonne;
        std::string atteso;
    } casi[] = {
        {"/p/a.vrl", 0, "File: /p/a.vrl" + std::string(25, ' ') + coda},
        {"/p/a.vrl", 66, "File: /p/a.vrl" + std::string(25, ' ') + coda},
        {"/progetti/cliente/a.vrl", 80, "File: ...getti/cliente/a.vrl" + std::string(25, ' ') + coda},
        // Past the last 16 characters of the path the blanks shrink, to one at the least.
        {"/progetti/cliente/impianto/a.vrl", 60, "File: ...e/impianto/a.vrl" + std::string(8, ' ') + coda},
        {"/progetti/cliente/impianto/a.vrl", 40, "File: ...vrl " + coda},
        {"/p/a.vrl", 50, "File: /p/a.vrl" + std::string(9, ' ') + coda},
        // Characters, not bytes: an accented folder is cut between its letters.
        {"/\xC3\xA0\xC3\xA8\xC3\xAC\xC3\xB2\xC3\xA0\xC3\xA8\xC3\xAC\xC3\xB2\xC3\xA0\xC3\xA8\xC3\xAC\xC3\xB2/p/a.vrl", 66,
         "File: ...\xC3\xA0\xC3\xA8\xC3\xAC\xC3\xB2\xC3\xA0\xC3\xA8\xC3\xAC\xC3\xB2/p/a.vrl" + std::string(14, ' ') + coda},
        // A name an older version kept as single-byte text is printed by its letters, not as bytes
        // no font can draw.
        {"/p/Prova \xE8.vrl", 0, "File: /p/Prova \xC3\xA8.vrl" + std::string(25, ' ') + coda},
    };
    for (const Caso& c : casi) EXPECT_EQ(comune::RigaFile(c.percorso, 25, coda, c.colonne), c.atteso) << c.percorso << " " << c.colonne;
}

TEST(PrintGrids, KeyMacrosOfPhysicalAndTouchKeys) {
    comune::ImpostaOffsetLingua(10000);
    const progetto::ModelloProgetto p = Progetto();
    const GrigliaStampa fisici = CaricaMacroPaginaGriglia(p, 1);
    ASSERT_EQ(fisici.size(), 3u);
    EXPECT_EQ(fisici[0][0], "Button ");
    EXPECT_EQ(fisici[0][7], "Macro R    ");
    EXPECT_EQ(fisici[1], (RigaGriglia{"F1", "True", "MAC_PAGE", "3", "", "", "", "", "", "", "", ""}));
    EXPECT_EQ(fisici[2], (RigaGriglia{"F3", "False", "", "", "", "", "", "MAC_SET", "a", "b", "c", "d"}));
    const GrigliaStampa touch = CaricaMacroPaginaGraficaGriglia(p, 1);
    ASSERT_EQ(touch.size(), 3u);
    // A page change shows its target page alone; touch keys have no name and no LED.
    EXPECT_EQ(touch[1], (RigaGriglia{"", "", "MAC_PAGE", "2", "", "", "", "", "", "", "", ""}));
    EXPECT_EQ(touch[2], (RigaGriglia{"", "", "", "", "", "", "", "MAC_SET", "1", "2", "3", "4"}));
    // A page without keys, or past the last page, gives the heading alone.
    EXPECT_EQ(CaricaMacroPaginaGriglia(p, 2).size(), 1u);
    EXPECT_EQ(CaricaMacroPaginaGriglia(p, 99).size(), 1u);
    // The LED word is the interface language's, as the headings are.
    comune::ImpostaOffsetLingua(0);
    const GrigliaStampa italiano = CaricaMacroPaginaGriglia(p, 1);
    EXPECT_EQ(italiano[0][0], "Tasto ");
    EXPECT_EQ(italiano[1][1], "Vero");
    EXPECT_EQ(italiano[2][1], "Falso");
    comune::ImpostaOffsetLingua(10000);
}

TEST(PrintGrids, BitStringsListTheBitsThatHaveAText) {
    comune::ImpostaOffsetLingua(10000);
    const GrigliaStampa g = CaricaBitStringheGriglia(Progetto());
    ASSERT_EQ(g.size(), 6u);
    EXPECT_EQ(g[0][3], "True      ");
    EXPECT_EQ(g[1][1], "COM:  /  IND PLC:  /  VAR NAME:PORTA");
    EXPECT_EQ(g[2][2], "Italiano");
    EXPECT_EQ(g[3], (RigaGriglia{"", "", "Bit 02", "Aperta", ""}));
    EXPECT_EQ(g[4][2], "English");
    EXPECT_EQ(g[5][2], "Bit 02");
}

// A project of the Cyrillic character set holds its texts as the terminal's codes, which its editors
// show as Cyrillic letters: the tables print them so, names and descriptions staying as typed.
TEST(PrintGrids, TextsOfACyrillicProjectPrintAsItsEditorsShowThem) {
    comune::ImpostaOffsetLingua(10000);
    progetto::ModelloProgetto p = Progetto();
    p.Dati.setCaratteri = "1";
    p.Lingue[2].Nome = "Russ\xE9";
    p.Lingue[2].VarStringhe[1].Stringhe[1] = "\xA0" "ap";          // terminal codes of the word
    p.Lingue[2].VarBitStringhe[1].Vero[3] = "\xA4" "a";
    const std::string cirillico = "\xD0\x91" "ap", bit = "\xD0\x97" "a";
    const GrigliaStampa s = CaricaStringheGriglia(p);
    EXPECT_NE(std::find(s.begin(), s.end(), RigaGriglia{"", "", "1", cirillico}), s.end());
    EXPECT_NE(std::find(s.begin(), s.end(), RigaGriglia{"", "", "Russ\xC3\xA9", ""}), s.end());
    const GrigliaStampa b = CaricaBitStringheGriglia(p);
    EXPECT_NE(std::find(b.begin(), b.end(), RigaGriglia{"", "", "Bit 02", bit, ""}), b.end());
    // The Latin character set prints the same bytes as its own letters.
    p.Dati.setCaratteri = "0";
    const GrigliaStampa l = CaricaStringheGriglia(p);
    EXPECT_NE(std::find(l.begin(), l.end(), RigaGriglia{"", "", "1", "\xC2\xA0" "ap"}), l.end());
}

TEST(PrintGrids, RowsArePaddedToTheirWidths) {
    EXPECT_EQ(RigaTabella({"ab", "", "1234"}, {5, 3, 4}), "ab      1234 ");
    EXPECT_EQ(RigaTabella({"abcdef", "x"}, {5, 2}), "abcdef x ");
    // A cell that fills its column is kept apart from the next one too: a symbol of fourteen
    // characters and the row after it do not read as one longer name.
    EXPECT_EQ(RigaTabella({"1", "MOTORE_AVANTI1", "3"}, {5, 14, 5}), "1    MOTORE_AVANTI1 3    ");
}

// A row wider than the sheet goes on on the next line between two cells, never inside one; a cell
// wider than a whole line is left whole for the line to cut; a row that fits is one line.
TEST(PrintGrids, RowsTooWideForTheSheetBreakBetweenCells) {
    using Righe = std::vector<std::string>;
    const std::vector<int> larghezze{4, 4, 4};
    EXPECT_EQ(RigheTabella({"ab", "cd", "ef"}, larghezze, 12), (Righe{"ab  cd  ef  "}));
    EXPECT_EQ(RigheTabella({"abcd", "\xC5\x82\xC3\xB3" "d\xC5\xBA", "ef"}, larghezze, 11),
              (Righe{"abcd \xC5\x82\xC3\xB3" "d\xC5\xBA ", "ef  "}));  // "łódź": four characters
    EXPECT_EQ(RigheTabella({"a", "", "123456789012345"}, larghezze, 12), (Righe{"a       ", "123456789012345 "}));
    EXPECT_EQ(RigheTabella({"", "", "ef"}, larghezze, 0), (Righe{"        ef  "}));
    EXPECT_EQ(RigheConTab({"1", "", "Polski"}, 40), (Righe{"1               Polski"}));
    EXPECT_EQ(RigheConTab({"12345678", "88888888", "x"}, 20), (Righe{"12345678", "88888888        x"}));
    EXPECT_EQ(RigheConTab({"", "", "2", "MMMM"}, 0), (Righe{"                2       MMMM"}));
}

}  // namespace
}  // namespace parvela::stampa
