#include <gtest/gtest.h>

#include "platform/EventPump.h"
#include "project/DocumentoProgetto.h"

using namespace parvela;
using namespace parvela::progetto;

namespace {

std::string& Azienda(ModelloProgetto& p) { return p.Dati.InfoAzienda; }

struct Documento : ::testing::Test {
    ModelloProgetto p;
    DocumentoProgetto doc{p};
    std::vector<unsigned> notizie;
    void SetUp() override {
        doc.Ascolta([this](unsigned parti) { notizie.push_back(parti); });
    }
};

using Document = Documento;

TEST_F(Document, AValueEditKeepsOldAndNewAndMarksTheProject) {
    p.Dati.InfoAzienda = "prima";
    ModificaValore<std::string> m(Azienda, "dopo");
    EXPECT_EQ(doc.Esegui(m), unsigned(ParteDati | ParteModificato));
    EXPECT_EQ(m.Vecchio(), "prima");
    EXPECT_EQ(m.Nuovo(), "dopo");
    EXPECT_EQ(p.Dati.InfoAzienda, "dopo");
    EXPECT_TRUE(doc.Modificato());
    ASSERT_EQ(notizie.size(), 1u);
    EXPECT_EQ(notizie[0], unsigned(ParteDati | ParteModificato));
    // Once modified, a further edit tells only what it changed.
    EXPECT_EQ(doc.Esegui(ModificaValore<std::string>(Azienda, "ancora")), unsigned(ParteDati));
    // The same value again is no edit: nothing told, and a saved project stays saved.
    doc.Salvato();
    notizie.clear();
    EXPECT_EQ(doc.Esegui(ModificaValore<std::string>(Azienda, "ancora")), 0u);
    EXPECT_FALSE(doc.Modificato());
    EXPECT_TRUE(notizie.empty());
}

TEST_F(Document, ARoutineEditIsJudgedByWhatItChanged) {
    // Session state is not an edit.
    EXPECT_EQ(doc.Esegui([](ModelloProgetto& m) { m.Flag.PaginaCorrente = 4; }), 0u);
    EXPECT_FALSE(doc.Modificato());
    ModificaRoutine r([](ModelloProgetto& m) {
        m.Lingue[1].Pagine.emplace_back();
        m.RegistroImmagini.push_back("a.bmp");
    });
    EXPECT_EQ(doc.Esegui(r), unsigned(ParteLingue | ParteImmagini | ParteModificato));
    EXPECT_EQ(r.Vecchio().Lingue[1].Pagine.size() + 1, r.Nuovo().Lingue[1].Pagine.size());
    EXPECT_TRUE(doc.Modificato());
}

TEST_F(Document, EditsAreRefusedWhileALongOperationRuns) {
    {
        platform::OperazioneLunga build;
        EXPECT_FALSE(DocumentoProgetto::Modificabile());
        bool eseguita = false;
        EXPECT_EQ(doc.Esegui([&](ModelloProgetto& m) {
                      eseguita = true;
                      m.Lingue[1].Pagine.clear();
                  }),
                  0u);
        EXPECT_FALSE(eseguita);
        EXPECT_EQ(doc.Esegui(ModificaValore<std::string>(Azienda, "x")), 0u);
        EXPECT_EQ(p.Dati.InfoAzienda, "");
    }
    EXPECT_NE(doc.Esegui(ModificaValore<std::string>(Azienda, "x")), 0u);
}

// Only the flows that replace or write the project change the flag: a model replaced wholesale
// (as a reader or the receive flow does) keeps it until the flow tells the document.
TEST_F(Document, TheFlagOutlivesAReplacedModel) {
    doc.Esegui(ModificaValore<std::string>(Azienda, "y"));
    p = ModelloProgetto{};
    EXPECT_TRUE(doc.Modificato());
    doc.Caricato();
    EXPECT_FALSE(doc.Modificato());
    p = ModelloProgetto{};
    EXPECT_FALSE(doc.Modificato());
}

// New, Open, Receive and the first start replace the whole project in one operation: the
// instance's ladder work file stays unless the new project names one, and a long operation holding
// the project refuses it with the project untouched.
TEST_F(Document, TheWholeProjectIsReplacedInOneOperationNotUnderALongOne) {
    p.Flag.FileLadderLavoro = "/tmp/lavoro.lad";
    p.Dati.NomeProgetto = "aperto";
    ModelloProgetto letto;
    letto.Dati.NomeProgetto = "letto";
    {
        platform::OperazioneLunga build;
        EXPECT_FALSE(doc.Sostituisci(letto));
        EXPECT_EQ(p.Dati.NomeProgetto, "aperto");
    }
    ASSERT_TRUE(doc.Sostituisci(letto));
    EXPECT_EQ(p.Dati.NomeProgetto, "letto");
    EXPECT_EQ(p.Flag.FileLadderLavoro, "/tmp/lavoro.lad");
    letto.Flag.FileLadderLavoro = "/tmp/altro.lad";
    ASSERT_TRUE(doc.Sostituisci(letto));
    EXPECT_EQ(p.Flag.FileLadderLavoro, "/tmp/altro.lad");
}

// A project put back in place of one given up (a cancelled new project) is the one the windows left
// over it know; a project that replaces it later is never taken for it, and what names pages by number
// is told that they may have moved each time.
TEST_F(Document, AProjectPutBackKeepsItsNameAndNoLaterProjectTakesIt) {
    ASSERT_TRUE(doc.Sostituisci(ModelloProgetto{}));
    const unsigned aperto = doc.Sostituzioni();
    const unsigned numerazione = doc.Numerazione(DocumentoProgetto::Elenco::Pagine);
    const ModelloProgetto vecchio = p;
    const DocumentoProgetto::CopiaAggiunte parti = doc.Aggiunte();
    ASSERT_TRUE(doc.Sostituisci(ModelloProgetto{}));
    const unsigned provvisorio = doc.Sostituzioni();
    EXPECT_NE(provvisorio, aperto);
    ASSERT_TRUE(doc.Sostituisci(vecchio));
    doc.RipristinaAggiunte(parti);
    EXPECT_EQ(doc.Sostituzioni(), aperto);
    const unsigned dopo = doc.Numerazione(DocumentoProgetto::Elenco::Pagine);
    EXPECT_NE(dopo, numerazione);
    ASSERT_TRUE(doc.Sostituisci(ModelloProgetto{}));
    EXPECT_NE(doc.Sostituzioni(), aperto);
    EXPECT_NE(doc.Sostituzioni(), provvisorio);
    EXPECT_NE(doc.Numerazione(DocumentoProgetto::Elenco::Pagine), dopo);
}

TEST_F(Document, FlowsSetTheFlagAndAListenerMayLeaveWhileTold) {
    doc.Nuovo();
    EXPECT_TRUE(doc.Modificato());
    doc.Salvato();
    EXPECT_FALSE(doc.Modificato());
    doc.Esegui(ModificaValore<std::string>(Azienda, "y"));
    doc.Caricato();
    EXPECT_FALSE(doc.Modificato());
    EXPECT_EQ(notizie.back() & ParteFile, unsigned(ParteFile));
    int chiave = 0, volte = 0;
    chiave = doc.Ascolta([&](unsigned) {
        ++volte;
        doc.Smetti(chiave);
    });
    doc.ImpostaPagina(2);
    doc.ImpostaPagina(3);
    EXPECT_EQ(volte, 1);
    EXPECT_EQ(p.Flag.PaginaCorrente, 3);
    EXPECT_EQ(notizie.back(), unsigned(ParteSessione));
}

}  // namespace
