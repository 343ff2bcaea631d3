#include <gtest/gtest.h>

#include <optional>

#include "common/TabellaStringhe.h"
#include "platform/EventPump.h"
#include "platform/ProgramFolder.h"
#include "device/Modem.h"
#include "device/Trasmissione.h"
#include "shell/ComandoUtente.h"
#include "common/IdComando.h"
#include "shell/LogDebugger.h"
#include "shell/StatoShell.h"
#include "support/TempFolder.h"
#include "FakeServizi.h"

using namespace parvela;
using namespace parvela::comune;
using namespace parvela::shell;
using Log = std::vector<std::string>;

namespace {

class Dispatcher : public ::testing::Test {
protected:
    void SetUp() override {
        ResetStatoShell();
        device::AzzeraTrasmissione();
        platform::SetProgramFolder(cartella.path());
        fake.progetto.display = "TEXT";
    }
    void TearDown() override {
        device::AzzeraStatoModem();
        platform::SetProgramFolder({});
    }
    void Sporca() {
        Shell().NavigazioneDaComando = true;
        Shell().ScansioneDalPrimoOggetto = true;
    }
    bool Pulito() const { return !Shell().NavigazioneDaComando && !Shell().ScansioneDalPrimoOggetto; }

    test::TempFolder cartella;
    test::FakeServizi fake;
};

// Under a long operation a command that would change or replace the project only says so; the
// others run as ever.
TEST_F(Dispatcher, ProjectCommandsUnderALongOperationOnlySaySo) {
    fake.fermo = true;
    for (int id : {CmdInserisciPagina, CmdAggiungiPagina, CmdCancellaPagina, CmdAggiungiPagine, CmdCancellaAllarme,
                   CmdIncollaPagina, CmdTaglia, CmdRinominaLingua, CmdMacroComPrincipale, CmdNuovo, CmdApri, CmdRicevi}) {
        SCOPED_TRACE(id);
        fake.log.clear();
        Sporca();
        EXPECT_TRUE(ComandoUtente(fake, id));
        EXPECT_EQ(fake.log, Log{"fermo"});
        EXPECT_TRUE(Pulito());
    }
    struct Caso { int id; Log atteso; };
    const Caso liberi[] = {
        {CmdSalva, {"salva"}},
        {CmdVaiAPagina, {"mostra frmGoPage"}},
        {CmdPaginaSuccessiva, {"frmDisplayText.PaginaAvanti"}},
        {CmdCambioLingua, {"mostraLingua"}},
    };
    for (const Caso& c : liberi) {
        SCOPED_TRACE(c.id);
        fake.log.clear();
        ComandoUtente(fake, c.id);
        EXPECT_EQ(fake.log, c.atteso);
    }
}

// While a build, a transfer or a printout runs, letting events through, the commands that use the line
// only say so: none closes the debugger, asks its question or resets the transfer state the running one
// reads, to be refused step by step by the line it cannot have. The debugger opens.
TEST_F(Dispatcher, TerminalCommandsUnderALongOperationOnlySaySo) {
    fake.progetto.plc = true;
    fake.progetto.lineaModello = "Model=HOV_52";
    fake.progetto.modem0 = true;
    fake.visibili = {"frmDebug"};
    platform::OperazioneLunga trasmissione;
    for (int id : {CmdSistemaOperativo, CmdInviaApplicazione, CmdAggiornaBoot, CmdInviaPagine, CmdInviaPlc,
                   CmdSistemaOperativoRemoto, CmdInviaApplicazioneRemoto, CmdModem, CmdDataOra, CmdLeggiEEprom,
                   CmdScriviEEprom, CmdSetDefaultRemoto}) {
        SCOPED_TRACE(id);
        fake.log.clear();
        ComandoUtente(fake, id);
        EXPECT_EQ(fake.log, Log{"msg " + std::to_string(kMsgComandoDuranteOperazione)});
    }
    EXPECT_FALSE(Shell().DebugEraAperto);
    fake.visibili.clear();
    fake.log.clear();
    ComandoUtente(fake, CmdDebug);
    EXPECT_EQ(fake.log.back(), "mostra frmDebug");
}

TEST_F(Dispatcher, SimpleCommandsCallTheirRoutineAndClearTheFlags) {
    struct Caso { int id; std::string display; Log atteso; };
    const Caso casi[] = {
        {CmdInserisciPagina, "TEXT", {"inserisciPagina"}},
        {CmdAggiungiAllarme, "TEXT", {"aggiungiAllarme"}},
        {CmdApri, "NONE", {"apri"}},
        {CmdPaginaPrecedente, "text", {"frmDisplayText.PaginaIndietro"}},
        {CmdUltimaPagina, "GRAPHIC", {"frmDisplayGraph.PaginaUltima"}},
        {CmdPrimoAllarme, "GRAPHIC", {"frmAllarmiGraph.AllarmePrima"}},
        {CmdAllarmeSuccessivo, "NONE", {}},
        {11, "TEXT", {}},
        {-5, "TEXT", {}},
        {103, "TEXT", {}},
        {CmdInfoProgetto, "NONE", {"frmInfoProgetto.MostraModale"}},
        {CmdEditorAscii, "TEXT", {"editorAscii(1)"}},
        {CmdCambioLingua, "TEXT", {"mostraLingua"}},
        {CmdLeggiEEprom, "TEXT", {"frmEEprom.MostraModale"}},
    };
    for (const Caso& c : casi) {
        fake.log.clear();
        fake.progetto.display = c.display;
        Sporca();
        ComandoUtente(fake, c.id);
        EXPECT_EQ(fake.log, c.atteso) << "id " << c.id;
        EXPECT_TRUE(Pulito()) << "id " << c.id;
    }
}

// Each dialog command reaches its own entry; an entry the composition left out is logged and the
// command ends as if the dialog had been closed.
TEST_F(Dispatcher, DialogCommandsReachTheirEntryAndAMissingOneIsLogged) {
    struct Caso { int id; std::function<void()> shell::DialoghiComando::*voce; std::string nome, riga; };
    using D = shell::DialoghiComando;
    const Caso casi[] = {
        {CmdVaiAPagina, &D::vaiAPagina, "vaiAPagina", "mostra frmGoPage"},
        {CmdEsporta, &D::esporta, "esporta", "frmEsporta.MostraModale"},
        {CmdImporta, &D::importa, "importa", "frmImporta.MostraModale"},
        {CmdInfoProgetto, &D::infoProgetto, "infoProgetto", "frmInfoProgetto.MostraModale"},
        {CmdTabellaStringhe, &D::tabellaStringhe, "tabellaStringhe", "frmTabellaStringhe.MostraModale"},
        {CmdRiferimenti, &D::riferimenti, "riferimenti", "mostra frmRiferimenti"},
        {CmdOpzioniProgetto, &D::opzioniProgetto, "opzioniProgetto", "frmOpzioniPrg.MostraModale"},
        {CmdScriviEEprom, &D::eeprom, "eeprom", "frmEEprom.MostraModale"},
    };
    fake.progetto.display = "TEXT";
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        fake.log.clear();
        ComandoUtente(fake, c.id);
        EXPECT_EQ(fake.log, Log{c.riga});
        const std::function<void()> salvata = fake.dialoghi.*c.voce;
        fake.dialoghi.*c.voce = nullptr;
        fake.log.clear();
        Sporca();
        ComandoUtente(fake, c.id);
        EXPECT_EQ(fake.log, Log{"manca " + c.nome});
        EXPECT_TRUE(Pulito());
        fake.dialoghi.*c.voce = salvata;
    }
}

TEST_F(Dispatcher, DisplayKindNoneEndsGuardedCommandsEarly) {
    fake.progetto.display = "none";
    for (int id : {CmdVaiAPagina, CmdEsporta, CmdImporta, CmdVaiAAllarme, CmdRinominaLingua, CmdAutoLink,
                   CmdRimuoviLink, CmdCambioLingua, CmdAggiungiPagine, CmdAggiungiAllarmi}) {
        Sporca();
        ComandoUtente(fake, id);
        EXPECT_TRUE(fake.log.empty()) << id;
        EXPECT_TRUE(Shell().NavigazioneDaComando) << "an early end keeps the flags, id " << id;
    }
    fake.progetto.display = "TEXT";
    ComandoUtente(fake, CmdAggiungiAllarmi);
    EXPECT_EQ(Shell().ModalitaVaiA, CmdAggiungiAllarmi);
    EXPECT_EQ(fake.log, Log{"mostra frmGoPage"});
    ComandoUtente(fake, CmdRimuoviLink);
    EXPECT_FALSE(Shell().ModoCreaLink);
    ComandoUtente(fake, CmdAutoLink);
    EXPECT_TRUE(Shell().ModoCreaLink);
}

TEST_F(Dispatcher, LadderNeedsASavedProject) {
    Sporca();
    ComandoUtente(fake, CmdLadder);
    EXPECT_EQ(fake.log, Log{"msg 649"});
    EXPECT_FALSE(Pulito());
    fake.log.clear();
    fake.progetto.percorso = "/p/a.vrl";
    ComandoUtente(fake, CmdLadder);
    EXPECT_EQ(fake.log, Log{"ladder"});
}

TEST_F(Dispatcher, WindowCommandsFollowTheToolbarButton) {
    fake.premuti = {4};
    ComandoUtente(fake, CmdVariabiliPagina);
    EXPECT_EQ(fake.log, (Log{"mostra frmVariabiliPagina", "titolo frmVariabiliPagina=" +
                                                              std::string(TestoTabella(191)),
                             "CreaBarraMenu", "AggiornaMenuFinestre"}));
    fake.log.clear();
    fake.premuti.clear();
    ComandoUtente(fake, CmdVariabiliPagina);
    EXPECT_EQ(fake.log, (Log{"nascondi frmVariabiliPagina", "AggiornaMenuFinestre"}));

    fake.log.clear();
    fake.progetto.display = "GRAPHIC";
    fake.premuti = {1};
    ComandoUtente(fake, CmdDisplay);
    EXPECT_EQ(fake.log, (Log{"mostra frmDisplayGraph", "CreaBarraMenu"}));

    // The alarm window is re-captioned even while it is hidden.
    fake.log.clear();
    fake.premuti.clear();
    fake.progetto.display = "TEXT";
    fake.progetto.nomeLingua = "Deutsch";
    ComandoUtente(fake, CmdAllarmi);
    EXPECT_EQ(fake.log, (Log{"nascondi frmAllarmiText",
                             "titolo frmAllarmiText=" + std::string(TestoTabella(171)) + ": Deutsch",
                             "AggiornaMenuFinestre"}));
}

TEST_F(Dispatcher, MacroOnMainPortAsksFirst) {
    fake.risposte = {RispNo};
    ComandoUtente(fake, CmdMacroComPrincipale);
    EXPECT_EQ(fake.log, Log{"msg 816"});
    fake.log.clear();
    fake.risposte = {RispSi};
    ComandoUtente(fake, CmdMacroComPrincipale);
    EXPECT_EQ(fake.log, (Log{"msg 816", "macroDefault(1)", "msg 249"}));
}

TEST_F(Dispatcher, PrintByDisplayKind) {
    fake.progetto.display = "GRAPHIC";
    ComandoUtente(fake, CmdStampa);  // abandoned printout: windows back in place, no message
    EXPECT_EQ(fake.log, (Log{"stampaGrafico", "PuntatoreNormale",
                             "frmNewPrj.PosizionaFinestre"}));
    fake.log.clear();
    fake.esiti["stampaGrafico"] = 1;
    ComandoUtente(fake, CmdStampa);
    EXPECT_EQ(fake.log.back(), "msg 124");
    fake.log.clear();
    fake.progetto.display = "NONE";
    ComandoUtente(fake, CmdStampa);
    EXPECT_TRUE(fake.log.empty());
    fake.progetto.plc = fake.progetto.ladderNelProgetto = true;
    ComandoUtente(fake, CmdStampa);
    EXPECT_EQ(fake.log.front(), "stampaTesto");
}

// A fresh shell whose project is or is not modified, the answer to the save question, the save's result and
// the path it leaves.
void PreparaUscita(test::FakeServizi& f, bool modificato, int risposta, int esitoSalva, const std::string& percorso) {
    ResetStatoShell();
    f.progetto.modificato = modificato;
    f.risposte = {risposta};
    f.esiti["salva"] = esitoSalva;
    f.percorsoDopoSalva = percorso;
}

// Exit: modified or not, and the three answers, with saves that work, fail or are cancelled.
TEST_F(Dispatcher, ExitAsksToSaveAModifiedProject) {
    struct Caso {
        bool modificato; int risposta; int esitoSalva; std::string percorsoDopo;
        bool termina; bool annullata;
    };
    const Caso casi[] = {
        {false, 0, 0, "", true, false},
        {true, RispNo, 0, "", true, false},
        {true, RispSi, 1, "/p/a.vrl", true, false},
        // A cancelled file dialog or a failed save calls the exit off like Cancel: the editors stay shown.
        {true, RispSi, 1, "", false, true},          // file dialog cancelled
        {true, RispSi, 0, "/p/a.vrl", false, true},  // the save failed
        {true, RispAnnulla, 0, "", false, true},
    };
    for (const Caso& c : casi) {
        test::FakeServizi f;
        PreparaUscita(f, c.modificato, c.risposta, c.esitoSalva, c.percorsoDopo);
        const auto lavoro = cartella / "Temp0.lad";
        test::WriteFileBytes(lavoro, "");
        f.fileLavoro = lavoro.string();
        ComandoUtente(f, CmdEsci);
        EXPECT_EQ(f.terminato, c.termina) << c.risposta << "/" << c.esitoSalva;
        EXPECT_EQ(Shell().OperazioneAnnullata, c.annullata);
        EXPECT_EQ(std::filesystem::exists(lavoro), !c.termina);
        EXPECT_EQ(Shell().ChiusuraEditor, c.termina);
        if (c.termina) {
            EXPECT_EQ(f.log.back(), "TerminaProgramma");
            // The second pass from the main window's closing asks nothing and ends nothing twice.
            f.log.clear();
            ComandoUtente(f, CmdEsci);
            EXPECT_TRUE(f.log.empty());
        }
    }
}

// The end of the desktop session asks the exit's question and ends nothing itself: the session ends the
// program. It must not end while the question is cancelled, the save did not happen or a transfer runs;
// what was answered is not taken for the exit, which asks again.
TEST_F(Dispatcher, SessionEndAsksTheExitsQuestionAndEndsNothing) {
    struct Caso {
        bool modificato; bool lunga; int risposta; int esitoSalva; std::string percorsoDopo;
        bool finisce; Log atteso;
    };
    const Caso casi[] = {
        {false, false, 0, 0, "", true, {}},
        {true, false, RispNo, 0, "", true, {"msg 119"}},
        {true, false, RispSi, 1, "/p/a.vrl", true, {"msg 119", "salva"}},
        {true, false, RispSi, 1, "", false, {"msg 119", "salva"}},          // file dialog cancelled
        {true, false, RispSi, 0, "/p/a.vrl", false, {"msg 119", "salva"}},  // the save failed
        {true, false, RispAnnulla, 0, "", false, {"msg 119"}},
        {false, true, 0, 0, "", false, {"msg " + std::to_string(kMsgUscitaDuranteOperazione)}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(testing::Message() << c.risposta << "/" << c.esitoSalva << "/" << c.lunga);
        test::FakeServizi f;
        PreparaUscita(f, c.modificato, c.risposta, c.esitoSalva, c.percorsoDopo);
        std::optional<platform::OperazioneLunga> lunga;
        if (c.lunga) lunga.emplace();
        EXPECT_EQ(FineSessione(f), c.finisce);
        EXPECT_EQ(f.log, c.atteso);
        EXPECT_FALSE(f.terminato);
        EXPECT_FALSE(Shell().UscitaConfermata);
        EXPECT_FALSE(Shell().OperazioneAnnullata);
        EXPECT_FALSE(Shell().ChiusuraEditor);
    }
}

// An operation nothing filled in tells the user the command cannot run, and counts as failed where its
// result decides: no exit without a save, no send without a build or without its images counted, no
// "done" for macros not set, no decode of what was not received; an id no command has is reported.
TEST_F(Dispatcher, OperationsNothingFilledInSaySoAndCountAsFailed) {
    using O = comune::OperazioniAree;
    struct Caso {
        const char* voce;
        std::function<void(O&)> svuota;
        int id;
        std::function<void(test::FakeServizi&)> prepara;
        Log atteso;
    };
    const auto plc = [](test::FakeServizi& f) { f.progetto.plc = true; };
    const Caso casi[] = {
        {"salva", [](O& o) { o.progetto.salva = nullptr; }, CmdEsci,
         [](test::FakeServizi& f) {
             f.progetto.modificato = true;
             f.risposte = {RispSi};
         },
         {"msg 119", "manca salva"}},
        {"compila", [](O& o) { o.compilazione.compila = nullptr; }, CmdInviaApplicazione,
         [](test::FakeServizi&) { Shell().CompilaPrimaDiInviare = true; }, {"manca compila"}},
        {"compila", [](O& o) { o.compilazione.compila = nullptr; }, CmdControllaDimensione, plc, {"manca compila"}},
        {"immaginiMancanti", [](O& o) { o.terminale.immaginiMancanti = nullptr; }, CmdInviaApplicazione, plc,
         {"manca immaginiMancanti"}},
        {"immaginiMancanti", [](O& o) { o.terminale.immaginiMancanti = nullptr; }, CmdInviaPagine,
         [](test::FakeServizi& f) {
             f.progetto.plc = true;
             f.progetto.canOpen = "YES";
         },
         {"manca immaginiMancanti"}},
        {"macroDefault", [](O& o) { o.progetto.macroDefault = nullptr; }, CmdMacroComPrincipale,
         [](test::FakeServizi& f) { f.risposte = {RispSi}; }, {"msg 816", "manca macroDefault"}},
        {"ricevi", [](O& o) { o.terminale.ricevi = nullptr; }, CmdRicevi, {}, {"manca ricevi"}},
        {"inserisciPagina", [](O& o) { o.progetto.inserisciPagina = nullptr; }, CmdInserisciPagina, {},
         {"manca inserisciPagina"}},
        {"inviaDataOra", [](O& o) { o.terminale.inviaDataOra = nullptr; }, CmdDataOra, {}, {"manca inviaDataOra"}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.voce + std::string(" ") + std::to_string(c.id));
        ResetStatoShell();
        test::FakeServizi f;
        f.progetto.display = "TEXT";
        f.fileLavoro = (cartella / "Temp0.lad").string();
        c.svuota(f.operazioni);
        if (c.prepara) c.prepara(f);
        EXPECT_TRUE(ComandoUtente(f, c.id));
        EXPECT_EQ(f.log, c.atteso);
        EXPECT_FALSE(f.terminato);
    }
    // A build that ran and failed, a receive that was cancelled: what would follow does not run.
    fake.progetto.plc = true;
    ComandoUtente(fake, CmdControllaDimensione);
    EXPECT_EQ(fake.log, Log{"compila"});
    fake.log.clear();
    fake.esiti["compila"] = 1;
    ComandoUtente(fake, CmdControllaDimensione);
    EXPECT_EQ(fake.log, (Log{"compila", "frmDimensioni.ControllaDimensioneFile"}));
    fake.log.clear();
    ComandoUtente(fake, CmdRicevi);
    EXPECT_EQ(fake.log, Log{"ricevi"});
    fake.log.clear();
    fake.esiti["ricevi"] = 1;
    ComandoUtente(fake, CmdRicevi);
    EXPECT_EQ(fake.log, (Log{"ricevi", "decodifica", "PuntatoreNormale"}));
    EXPECT_FALSE(ComandoUtente(fake, 11));
    EXPECT_FALSE(ComandoUtente(fake, 9999));
}

TEST_F(Dispatcher, ClipboardCommandsFollowTheActiveWindow) {
    struct Caso { std::string attiva; int editoreAllarmi; int id; std::string display; Log atteso; };
    const Caso casi[] = {
        {"MDIMain", 0, CmdCopiaPagina, "TEXT", {"frmDisplayText.CopiaPaginaText", "AggiornaBarraLink"}},
        {"frmPulsanti", 0, CmdCopiaPagina, "GRAPHIC", {"frmDisplayGraph.CopiaPaginaGraph", "AggiornaBarraLink"}},
        {"frmProprieta", 1, CmdTagliaPagina, "GRAPHIC", {"AggiornaBarraLink"}},
        {"frmToolWindow", 1, CmdIncollaAllarme, "GRAPHIC", {"frmAllarmiGraph.IncollaAllarmeGraph"}},
        {"frmAllarmiText", 0, CmdTagliaAllarme, "TEXT", {"frmAllarmiText.TagliaAllarmeText"}},
        {"frmDebug", 0, CmdCopiaAllarme, "TEXT", {}},
        {"MDIMain", 0, CmdCopia, "TEXT", {}},
        {"frmDisplayText", 0, CmdCopia, "TEXT", {"frmDisplayText.CopiaZonaSelezionata"}},
        {"frmAllarmiText", 0, CmdTaglia, "TEXT", {"frmAllarmiText.TagliaZonaSelezionata"}},
        {"frmProprieta", 1, CmdTaglia, "GRAPHIC", {"frmAllarmiGraph.TagliaZonaSelezionata"}},
        {"frmDisplayText", 0, CmdCentra, "TEXT", {"frmDisplayText.AllineaCentro"}},
        {"frmDisplayGraph", 0, CmdAllineaDestra, "GRAPHIC", {}},
    };
    for (const Caso& c : casi) {
        fake.log.clear();
        fake.attiva = c.attiva;
        fake.progetto.display = c.display;
        Shell().EditorAllarmiAttivo = c.editoreAllarmi;
        ComandoUtente(fake, c.id);
        EXPECT_EQ(fake.log, c.atteso) << c.attiva << " " << c.id;
    }
    // The macro grid is refreshed after a page command when it is on show.
    fake.log.clear();
    fake.attiva = "MDIMain";
    fake.progetto.display = "TEXT";
    fake.visibili = {"frmMacroPagina"};
    ComandoUtente(fake, CmdIncollaPagina);
    EXPECT_EQ(fake.log, (Log{"frmDisplayText.IncollaPaginaText", "frmMacroPagina.CaricaMacroPagina",
                             "AggiornaBarraLink"}));
}

TEST_F(Dispatcher, GraphicObjectsPasteOnlyWhereTheyCameFrom) {
    fake.progetto.display = "GRAPHIC";
    fake.attiva = "frmDisplayGraph";
    ComandoUtente(fake, CmdIncolla);  // nothing copied yet
    EXPECT_TRUE(fake.log.empty());
    ComandoUtente(fake, CmdCopia);
    EXPECT_EQ(Shell().StatoAppuntiOggetti, 1);
    fake.log.clear();
    fake.attiva = "frmAllarmiGraph";
    ComandoUtente(fake, CmdIncolla);
    EXPECT_TRUE(fake.log.empty());
    fake.attiva = "frmDisplayGraph";
    ComandoUtente(fake, CmdIncolla);
    EXPECT_EQ(fake.log, Log{"frmDisplayGraph.IncollaZonaCopiata"});
    Shell().StatoAppuntiOggetti = 4;
    fake.log.clear();
    fake.attiva = "frmToolWindow";
    Shell().EditorAllarmiAttivo = 1;
    ComandoUtente(fake, CmdIncolla);
    EXPECT_EQ(fake.log, Log{"frmAllarmiGraph.IncollaZonaTagliata"});
}

// The transfer window reports a failed operating-system download through the transfer state; the
// application download notes which parts it was asked for.
class TrasferimentoFake : public test::FakeServizi {
public:
    bool osFallisce = false;
    std::string parti;  // pages, PLC, pages enabled, set-up enabled, as 0/1 when inviaApplicazione(0) ran
    int Voce(const std::string& r, int a) override {
        const int v = FakeServizi::Voce(r, a);
        const device::StatoTrasmissione& t = device::Trasmissione();
        if (r == "inviaApplicazione" && a == 1 && osFallisce) device::Trasmissione().EsitoTrasmissione = false;
        if (r == "inviaApplicazione" && a == 0)
            for (bool b : {t.InviaSezionePagine, t.InviaSezioneProgramma, t.AbilitaInvioPagine, t.AbilitaInvioSetUp})
                parti += b ? '1' : '0';
        return v;
    }
};

TEST_F(Dispatcher, SendApplicationSequence) {
    struct Caso {
        bool plc; bool compila; int esitoBuild; int versione; bool osFallisce; std::string modello;
        Log atteso;
        bool immagineMancante = false;
    };
    const Caso casi[] = {
        // versions equal: no OS download; the application goes out; the three-model question, OK
        {true, false, 1, 7, false, "Model=HOV_52",
         {"nascondi frmDebug", "immaginiMancanti(3)", "aggiornamentoAutomatico",
          "inviaApplicazione", "msg 232", "inviaProgetto"}},
        // other model line: no question
        {true, false, 1, 7, false, "model=HOV_52",
         {"nascondi frmDebug", "immaginiMancanti(3)", "aggiornamentoAutomatico",
          "inviaApplicazione"}},
        // versions differ and the OS download fails: nothing else goes out
        {true, false, 1, 6, true, "Model=HOV_52",
         {"nascondi frmDebug", "immaginiMancanti(3)", "aggiornamentoAutomatico",
          "inviaApplicazione(1)"}},
        // an image the send needs is missing: not even the version query goes out
        {true, false, 1, 6, false, "Model=HOV_52", {"nascondi frmDebug", "immaginiMancanti(3)"}, true},
        // no PLC: the page image line by line, no check, no question
        {false, false, 1, 6, false, "Model=HOV_52", {"nascondi frmDebug", "inviaProgetto"}},
        // the build fails: nothing is sent
        {true, true, 0, 7, false, "Model=X", {"nascondi frmDebug", "compila"}},
    };
    for (const Caso& c : casi) {
        ResetStatoShell();
        device::AzzeraTrasmissione();
        TrasferimentoFake f;
        f.progetto.plc = c.plc;
        f.progetto.lineaModello = c.modello;
        f.visibili = {"frmDebug"};
        f.osFallisce = c.osFallisce;
        Shell().CompilaPrimaDiInviare = c.compila;
        Shell().NavigazioneDaComando = true;
        f.esiti["compila"] = c.esitoBuild;
        f.esiti["aggiornamentoAutomatico"] = c.versione;
        f.esiti["immaginiMancanti"] = c.immagineMancante ? 1 : 0;
        ComandoUtente(f, CmdInviaApplicazione);
        if (c.compila && c.esitoBuild == 0) {
            // A failed build ends the command at once: the debugger stays closed, the flags as they were.
            EXPECT_EQ(f.log, c.atteso);
            EXPECT_TRUE(Shell().DebugEraAperto);
            EXPECT_TRUE(Shell().NavigazioneDaComando);
            continue;
        }
        ASSERT_GE(f.log.size(), 2u);
        const Log senzaRiapertura(f.log.begin(), f.log.end() - 2);
        EXPECT_EQ(senzaRiapertura, c.atteso) << c.modello << " " << c.versione;
        // The debugger the user had open comes back after the transfer.
        EXPECT_EQ(f.log.back(), "mostra frmDebug");
        EXPECT_FALSE(Shell().NavigazioneDaComando);
    }
}

TEST_F(Dispatcher, PagesOnlySendsByTerminalKind) {
    fake.progetto.plc = true;
    fake.progetto.canOpen = "yes";
    fake.esiti["aggiornamentoAutomatico"] = 7;
    ComandoUtente(fake, CmdInviaPagine);
    EXPECT_EQ(fake.log, (Log{"immaginiMancanti(1)", "aggiornamentoAutomatico",
                             "inviaApplicazione"}));
    const device::StatoTrasmissione& t = device::Trasmissione();
    EXPECT_TRUE(t.InviaSezionePagine && t.InviaSezioneProgramma && t.AbilitaInvioPagine && t.AbilitaInvioSetUp);
    EXPECT_FALSE(t.AggiornamentoInCorso);
    fake.log.clear();
    fake.progetto.canOpen = "NO";
    fake.progetto.lineaModello = "Model=QO_999";
    ComandoUtente(fake, CmdInviaPlc);
    EXPECT_EQ(fake.log, Log{"aggiornamentoAutomatico"});
}

// While one part goes out, the other part and its enable flag are held back; afterwards both are set.
TEST_F(Dispatcher, OnePartOfACanOrHomeTerminal) {
    struct Caso { int comando; const char* canOpen; const char* domotica; const char* parti; };
    for (const Caso& c : {Caso{CmdInviaPagine, "YES", "NO", "1010"}, Caso{CmdInviaPlc, "NO", "yes", "0101"},
                          Caso{CmdInviaApplicazione, "YES", "", "1111"}}) {
        device::AzzeraTrasmissione();
        TrasferimentoFake f;
        f.progetto.plc = true;
        f.progetto.canOpen = c.canOpen;
        f.progetto.domotica = c.domotica;
        f.esiti["aggiornamentoAutomatico"] = 7;
        ComandoUtente(f, c.comando);
        EXPECT_EQ(f.parti, c.parti) << c.comando;
        const device::StatoTrasmissione& t = device::Trasmissione();
        EXPECT_TRUE(t.InviaSezionePagine && t.InviaSezioneProgramma && t.AbilitaInvioPagine && t.AbilitaInvioSetUp);
    }
}

TEST_F(Dispatcher, ModemNeedsAModem) {
    Sporca();
    ComandoUtente(fake, CmdModem);
    EXPECT_EQ(fake.log, Log{"msg 740"});
    EXPECT_FALSE(Pulito());
}

TEST_F(Dispatcher, DebuggerStartsANewLogEveryTime) {
    test::WriteFileBytes(cartella / "LogDebugger.txt", "old lines\r\n");
    ComandoUtente(fake, CmdDebug);
    EXPECT_EQ(test::ReadFileBytes(cartella / "LogDebugger.txt"), IntestazioneLogDebugger(0));
    EXPECT_EQ(Shell().StatoFileLog, 0);
    EXPECT_EQ(fake.log.back(), "mostra frmDebug");
    // Closing when it is not open leaves the memory of an earlier close alone.
    Shell().DebugEraAperto = true;
    fake.visibili.clear();
    CloseDebugger(fake);
    EXPECT_TRUE(Shell().DebugEraAperto);
}

// A log that cannot be made (here a folder stands where it goes) is told before the debugger opens
// without it: the window's log box would otherwise promise a file that is never written.
TEST_F(Dispatcher, ALogThatCannotBeMadeIsToldAndTheDebuggerStillOpens) {
    std::filesystem::create_directory(cartella / "LogDebugger.txt");
    ComandoUtente(fake, CmdDebug);
    ASSERT_GE(fake.log.size(), 2u);
    EXPECT_EQ(fake.log[fake.log.size() - 2], "msg 9431");
    EXPECT_EQ(fake.log.back(), "mostra frmDebug");
    EXPECT_TRUE(std::filesystem::is_directory(cartella / "LogDebugger.txt"));
}

// The last session's log stays whole when the new one cannot replace it: here the user took the
// file's write permission away (which stops root too); the debugger still opens, without a log.
TEST_F(Dispatcher, ALogThatCannotBeReplacedKeepsTheLastSession) {
    const std::filesystem::path log = cartella / "LogDebugger.txt";
    test::WriteFileBytes(log, "last session\r\n");
    std::filesystem::permissions(log, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                          std::filesystem::perms::others_read);
    ComandoUtente(fake, CmdDebug);
    ASSERT_GE(fake.log.size(), 2u);
    EXPECT_EQ(fake.log[fake.log.size() - 2], "msg 9431");
    EXPECT_EQ(fake.log.back(), "mostra frmDebug");
    EXPECT_EQ(test::ReadFileBytes(log), "last session\r\n");
    // No session owns that log's header: the debugger writes nothing under it.
    EXPECT_EQ(Shell().StatoFileLog, 2);
    std::filesystem::permissions(log, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
}

// The opener decides the one modem flag that the debugger, the ladder monitor and the modem
// routines share, from the link state alone: a flag left over from before does not count.
TEST_F(Dispatcher, DebuggerOverTheModemOnlyWithTheLinkUp) {
    for (const int link : {0, 1}) {
        device::StatoModem().DebugSuModem = !link;
        fake.esiti["modemConnesso"] = link;
        ComandoUtente(fake, CmdDebug);
        EXPECT_EQ(device::StatoModem().DebugSuModem, link == 1);
    }
}

TEST(LogDebugger, HeaderColumnsInTheUiLanguage) {
    if (TestoTabella(10158).empty()) GTEST_SKIP() << "string table without the debugger texts";
    EXPECT_EQ(IntestazioneLogDebugger(10000),
              "    Time      ;      Address ;     Symbolic ; Current Value (DEC):\r\n");
    EXPECT_EQ(IntestazioneLogDebugger(0),
              "    Time      ;    Indirizzo ;    Simbolico ; Valore Attuale (DEC):\r\n");
}

}  // namespace
