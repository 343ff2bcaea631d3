// Automatic page links over a range of pages: which keys get which page, the ring, removal, and the
// requests refused with nothing written.
#include <gtest/gtest.h>

#include "keys/CollegamentoPagina.h"

using namespace parvela::tasti;
namespace pg = parvela::progetto;

namespace {

// `pagine` pages whose key arrays hold U, D, K1, K2, with a release macro on every key; ports COM_0..COM_2
// with PLC addresses 11, 12, 13.
pg::ModelloProgetto Progetto(int pagine, const std::string& mainCom = "COM_2") {
    pg::ModelloProgetto p;
    p.Lingue[1].Pagine.resize(size_t(pagine + 1));
    for (int n = 1; n <= pagine; ++n) {
        auto& tasti = p.Lingue[1].Pagine[size_t(n)].Pulsanti;
        tasti.resize(5);
        const char* nomi[] = {"", "U", "D", "K1", "K2"};
        for (int k = 1; k <= 4; ++k) {
            tasti[size_t(k)].NomeTasto = nomi[k];
            tasti[size_t(k)].MacroP = "MAC_NULL";
            tasti[size_t(k)].MacroR = "MAC_SETFLG";
            tasti[size_t(k)].ParametriR[1] = "7";
        }
    }
    p.PorteSeriali.resize(4);
    for (int r = 1; r <= 3; ++r) p.PorteSeriali[size_t(r)].indPlc = std::to_string(10 + r);
    p.Dati.MainCom = mainCom;
    return p;
}

const pg::PulsantePagina& Tasto(const pg::ModelloProgetto& p, int pagina0, int slot) {
    return p.Lingue[1].Pagine[size_t(pagina0 + 1)].Pulsanti[size_t(slot)];
}

// The target of a key's MAC_PAGE; "null:" and Par.1 for MAC_NULL ("null:" alone for a key never written).
std::string Bersaglio(const pg::ModelloProgetto& p, int pagina0, int slot) {
    const auto& t = Tasto(p, pagina0, slot);
    return t.MacroP == "MAC_PAGE" ? t.ParametriP[1] : "null:" + t.ParametriP[1];
}

struct Caso {
    const char* nome;
    int a, b;
    bool anello;
    // Targets of K1 (slot 3) and K2 (slot 4) of pages 0..4.
    std::vector<std::string> k1, k2;
};

TEST(PageLinks, WriteTheNeighbourPagesOverTheRange) {
    const std::string u = "null:";  // untouched
    const Caso casi[] = {
        {"ring closed", 0, 3, true, {"1", "2", "3", "0", u}, {"3", "0", "1", "2", u}},
        {"ring open", 0, 3, false, {"1", "2", "3", u, u}, {u, "0", "1", "2", u}},
        {"two pages with the ring", 0, 1, true, {"1", "0", u, u, u}, {"1", "0", u, u, u}},
        {"inner range", 2, 4, true, {u, u, "3", "4", "2"}, {u, u, "4", "2", "3"}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        pg::ModelloProgetto p = Progetto(5);
        ASSERT_TRUE(CollegaPagine(p, {c.a, c.b, "K1", "K2", c.anello, true}));
        for (int pagina = 0; pagina < 5; ++pagina) {
            EXPECT_EQ(Bersaglio(p, pagina, 3), c.k1[size_t(pagina)]) << "page " << pagina;
            EXPECT_EQ(Bersaglio(p, pagina, 4), c.k2[size_t(pagina)]) << "page " << pagina;
            // Untouched keys keep their empty parameters; release macros are never written.
            for (int k = 1; k <= 4; ++k) {
                EXPECT_EQ(Tasto(p, pagina, k).MacroR, "MAC_SETFLG");
                EXPECT_EQ(Tasto(p, pagina, k).ParametriR[1], "7");
            }
            EXPECT_EQ(Tasto(p, pagina, 1).MacroP, "MAC_NULL");
            EXPECT_EQ(Tasto(p, pagina, 2).MacroP, "MAC_NULL");
        }
    }
}

TEST(PageLinks, AWrittenLinkCarriesTheMainPortAndItsPlcAddress) {
    pg::ModelloProgetto p = Progetto(4, "COM_2");
    ASSERT_TRUE(CollegaPagine(p, {0, 3, "K1", "K2", true, true}));
    const auto& t = Tasto(p, 1, 3);
    EXPECT_EQ(t.ParametriP[2], "0");
    EXPECT_EQ(t.ParametriP[3], "COM_2");
    EXPECT_EQ(t.ParametriP[4], "13");  // record 3 is COM_2
    EXPECT_EQ(t.ParametriP[0], "");    // elements 0 and 5 are left as they were
    EXPECT_EQ(t.ParametriP[5], "");

    // A main port beyond the project's records names no PLC address rather than reading past them.
    pg::ModelloProgetto q = Progetto(4, "COM_9");
    ASSERT_TRUE(CollegaPagine(q, {0, 3, "K1", "K2", true, true}));
    EXPECT_EQ(Tasto(q, 0, 3).ParametriP[4], "0");
}

TEST(PageLinks, RemoveModeWritesMacNullIntoTheSameKeys) {
    pg::ModelloProgetto p = Progetto(5);
    ASSERT_TRUE(CollegaPagine(p, {0, 3, "K1", "K2", true, true}));
    ASSERT_TRUE(CollegaPagine(p, {0, 3, "K1", "K2", true, false}));
    for (int pagina = 0; pagina <= 3; ++pagina)
        for (int slot : {3, 4}) {
            const auto& t = Tasto(p, pagina, slot);
            EXPECT_EQ(t.MacroP, "MAC_NULL");
            EXPECT_EQ(t.ParametriP[1], "0");
            EXPECT_EQ(t.ParametriP[3], "COM_2");
            EXPECT_EQ(t.ParametriP[4], "13");
        }

    // Only page links are removed: a key of the range holding another press macro keeps it whole.
    pg::ModelloProgetto q = Progetto(5);
    ASSERT_TRUE(CollegaPagine(q, {0, 3, "K1", "K2", true, true}));
    pg::PulsantePagina& altra = q.Lingue[1].Pagine[3].Pulsanti[4];
    altra.MacroP = "MAC_SETFLG";
    altra.ParametriP = {"", "12", "1", "COM_1", "5", ""};
    const pg::PulsantePagina tenuta = altra;
    ASSERT_TRUE(CollegaPagine(q, {0, 3, "K1", "K2", true, false}));
    EXPECT_EQ(Tasto(q, 2, 4).MacroP, tenuta.MacroP);
    EXPECT_EQ(Tasto(q, 2, 4).ParametriP, tenuta.ParametriP);
    EXPECT_EQ(Tasto(q, 2, 3).MacroP, "MAC_NULL");  // the link beside it is removed
    EXPECT_EQ(Tasto(q, 1, 4).MacroP, "MAC_NULL");
}

// The pages where a link would replace a macro of the user's own: only the keys the request writes count,
// empty, MAC_NULL and MAC_PAGE are no macro to lose, and a removal replaces nothing.
TEST(PageLinks, ThePagesWhereALinkWouldReplaceAnotherMacro) {
    pg::ModelloProgetto p = Progetto(5);
    p.Lingue[1].Pagine[4].Pulsanti[3].MacroP = "MAC_BSET";  // K1 of page 3
    p.Lingue[1].Pagine[1].Pulsanti[4].MacroP = "MAC_WRITE";  // K2 of page 0
    p.Lingue[1].Pagine[2].Pulsanti[1].MacroP = "MAC_WRITE";  // U of page 1: not a chosen key
    p.Lingue[1].Pagine[3].Pulsanti[3].MacroP = "";           // K1 of page 2
    p.Lingue[1].Pagine[3].Pulsanti[4].MacroP = "MAC_PAGE";   // K2 of page 2
    EXPECT_EQ(PagineConAltreMacro(p, {0, 3, "K1", "K2", true, true}), (std::vector<int>{0, 3}));
    // Without the ring K1 of the last page and K2 of the first are not written.
    EXPECT_EQ(PagineConAltreMacro(p, {0, 3, "K1", "K2", false, true}), std::vector<int>{});
    EXPECT_EQ(PagineConAltreMacro(p, {0, 4, "K1", "K2", false, true}), std::vector<int>{3});
    EXPECT_EQ(PagineConAltreMacro(p, {0, 3, "K1", "K2", true, false}), std::vector<int>{});
    EXPECT_EQ(PagineConAltreMacro(p, {0, 3, "K1", "k1", true, true}), std::vector<int>{}) << "a refused request";
}

TEST(PageLinks, RefusedRequestsWriteNothing) {
    const struct {
        const char* nome;
        RichiestaCollegamento r;
        EsitoCollegamento esito;
        int messaggio;
    } casi[] = {
        {"keys equal but for case", {0, 3, "K1", "k1", true, true}, EsitoCollegamento::TastiUguali, 673},
        {"same first and last page", {2, 2, "K1", "K2", true, true}, EsitoCollegamento::IntervalloErrato, 672},
        {"reversed range", {3, 1, "K1", "K2", true, true}, EsitoCollegamento::IntervalloErrato, 672},
        {"last page beyond the project", {0, 5, "K1", "K2", true, true}, EsitoCollegamento::PaginaAssente, 9840},
        {"first page below 0", {-1, 2, "K1", "K2", true, true}, EsitoCollegamento::PaginaAssente, 9840},
        // Located by exact name: "k2" is no key of the page.
        {"key named in another case", {0, 3, "K1", "k2", true, true}, EsitoCollegamento::TastoAssente, 9841},
        {"key the pages do not hold", {0, 3, "F_1", "K2", true, true}, EsitoCollegamento::TastoAssente, 9841},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        pg::ModelloProgetto p = Progetto(5);
        const pg::ModelloProgetto prima = p;
        EXPECT_EQ(VerificaRichiesta(p, c.r).esito, c.esito);
        EXPECT_EQ(MessaggioEsito(c.esito), c.messaggio);
        EXPECT_FALSE(CollegaPagine(p, c.r));
        EXPECT_TRUE(p.Lingue == prima.Lingue);
    }
    // A page whose key array is shorter than the first page's is refused, not written past its end.
    pg::ModelloProgetto p = Progetto(5);
    p.Lingue[1].Pagine[3].Pulsanti.resize(4);
    EXPECT_EQ(VerificaRichiesta(p, {0, 3, "K1", "K2", true, true}).esito, EsitoCollegamento::TastoAssente);
    EXPECT_EQ(VerificaRichiesta(p, {3, 4, "U", "D", true, true}).esito, EsitoCollegamento::Fatto);
}

TEST(PageLinks, TheKeyListsExpandTheModelsRanges) {
    EXPECT_EQ(TastiCollegabili("F_1..F_3,ALR,U"), (std::vector<std::string>{"F_1", "F_2", "F_3", "ALR", "U"}));
    EXPECT_TRUE(TastiCollegabili("").empty());
}

}  // namespace
