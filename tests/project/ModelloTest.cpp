#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <deque>
#include <functional>

#include "catalogue/CaricamentoModello.h"
#include "catalogue/ConfigurazioneTerminale.h"
#include "platform/ProgramFolder.h"
#include "platform/SettingsStore.h"
#include "common/RagioneFile.h"
#include "common/TabellaStringhe.h"
#include "project/BarraLink.h"
#include "project/FileProgetto.h"
#include "project/FileRecenti.h"
#include "project/FlussiProgetto.h"
#include "project/ModelloVuoto.h"
#include "project/ProfiliTest.h"
#include "project/ProfiloCatalogo.h"
#include "project/PuliziaImmagini.h"
#include "project/SalvataggioAtomico.h"
#include "project/StrutturaProgetto.h"
#include "project/TastiModello.h"
#include "support/TempFolder.h"

using namespace parvela::progetto;
using parvela::progetto::test::ProfiloFixture;

namespace {

constexpr int kIt = 0, kEn = 10000, kPl = 20000;

ProfiloTerminale Profilo(const std::string& linea) {
    ProfiloTerminale t;
    EXPECT_TRUE(ProfiloFixture(linea, t));
    return t;
}

struct UiRegistrata : InterfacciaProgetto {
    std::deque<bool> risposte;
    std::deque<std::string> testi;
    std::deque<std::string> fileSalva;
    std::vector<int> titoliSalva;  // each save dialog's title number, in order
    std::vector<std::string> messaggi;
    std::string titolo;
    bool Conferma(const std::string& testo, int) override {
        messaggi.push_back("?" + testo);
        if (risposte.empty()) return true;
        const bool r = risposte.front();
        risposte.pop_front();
        return r;
    }
    void Messaggio(const std::string& testo, int, int) override { messaggi.push_back(testo); }
    std::string ChiediTesto(int, int, int) override {
        if (testi.empty()) return "";
        std::string t = testi.front();
        testi.pop_front();
        return t;
    }
    std::string ScegliFileSalva(int titolo, const std::string&, const std::string&, const std::string&) override {
        titoliSalva.push_back(titolo);
        if (fileSalva.empty()) return "";
        std::string t = fileSalva.front();
        fileSalva.pop_front();
        return t;
    }
    void Titolo(const std::string& t) override { titolo = t; }
};

// A new project of `pagine` default-named pages.
ModelloProgetto NuovoProgetto(const ProfiloTerminale& t, int pagine, int offset, UiRegistrata& ui) {
    ModelloProgetto p;
    SvuotaArrayDati(p, t, t.Modello, offset);
    CreaArrayDisplay(p, t, offset);
    CreaArrayZeroPagina(p);
    ContestoModifica c{p, t, ui, offset};
    for (int i = 2; i <= pagine; ++i) AggiungiPagina(c);
    return p;
}

// Saves and opens with a per-user store of their own, put back in TearDown.
class Flussi : public ::testing::Test {
protected:
    void SetUp() override { parvela::platform::SetSettingsFile(home / "settings.ini"); }
    void TearDown() override { parvela::platform::SetSettingsFile({}); }
    parvela::test::TempFolder home;
};

// The catalogue read from a program folder of its own; the folder and the loaded model are put back.
class Catalogo : public ::testing::Test {
protected:
    void SetUp() override { parvela::platform::SetProgramFolder(home.path()); }
    void TearDown() override {
        parvela::catalogo::ResetTerminale();
        parvela::platform::SetProgramFolder({});
    }
    parvela::test::TempFolder home;
};

std::vector<std::string> NomiPagine(const ModelloProgetto& p) {
    std::vector<std::string> r;
    for (int i = 1; i <= Ub(p.Lingue[1].Pagine); ++i) r.push_back(p.Lingue[1].Pagine[static_cast<size_t>(i)].Nome);
    return r;
}

}  // namespace

TEST(ProjectModel, KeyListsByModel) {
    struct Caso {
        const char* modello;
        size_t tasti;
        int led;
        const char* quarto;
    } casi[] = {{"QO_711Q", 5, 2, "D"}, {"QO_711R", 5, 5, "R"}, {"QO_660M", 12, 6, "F_4"}, {"QO_660N", 12, 5, "F_4"},
                {"QO_660C", 14, 0, "F_4"}, {"HO_610", 24, 0, "F_4"}, {"HO_52", 51, 28, "F_4"}, {"HOZ_620", 37, 22, "F_4"},
                {"NUI_2780", 40, 20, "F_4"}, {"WYL_41S", 4, 0, "C"}, {"HOV_58", 19, 13, "F_4"}};
    for (const Caso& c : casi) {
        const TastiModello* row = TrovaTastiModello(std::string("Model=") + c.modello);
        ASSERT_NE(row, nullptr) << c.modello;
        EXPECT_EQ(row->Nomi.size(), c.tasti) << c.modello;
        EXPECT_EQ(row->Led, c.led) << c.modello;
        EXPECT_EQ(row->Nomi[3], c.quarto) << c.modello;
    }
    EXPECT_EQ(TrovaTastiModello("model=QO_711Q"), nullptr);  // exact comparison
    EXPECT_EQ(TrovaTastiModello("Model=HOR_620"), nullptr);   // touch model
    // Building page 3's keys marks the LEDs on page 1.
    ModelloProgetto p;
    Redim(p.Lingue[1].Pagine, 3);
    CreaPulsantiDisplay(p, "Model=QO_711Q", 1);
    p.Lingue[1].Pagine[1].Pulsanti[2].Led = 0;
    CreaPulsantiDisplay(p, "Model=QO_711Q", 3);
    EXPECT_EQ(Ub(p.Lingue[1].Pagine[3].Pulsanti), 5);
    EXPECT_EQ(p.Lingue[1].Pagine[3].Pulsanti[1].Led, 0);
    EXPECT_EQ(p.Lingue[1].Pagine[1].Pulsanti[2].Led, -1);
    EXPECT_EQ(p.Lingue[1].Pagine[1].Pulsanti[3].Led, 0);
}

TEST(ProjectModel, NewTextProjectShape) {
    UiRegistrata ui;
    const ProfiloTerminale t = Profilo("Model=WYL_41S");
    ModelloProgetto p = NuovoProgetto(t, 1, kIt, ui);
    EXPECT_EQ(Ub(p.Lingue), 1);
    EXPECT_EQ(p.Lingue[1].Nome, "Italiano");
    EXPECT_EQ(Ub(p.Lingue[1].Pagine[1].Celle), 40);
    EXPECT_EQ(p.Lingue[1].Pagine[1].Nome, "Pagina 0");
    EXPECT_EQ(Ub(p.Lingue[1].Pagine[0].Pulsanti), 4);
    ModelloProgetto q = NuovoProgetto(t, 1, kEn, ui);
    EXPECT_EQ(q.Lingue[1].Nome, "Italian");
    EXPECT_EQ(q.Lingue[1].Pagine[1].Nome, "Page0");
    // Names are single-byte project text: the Polish "Włoski" has a letter Windows-1252 lacks, and its
    // UTF-8 bytes showed as "WÅ‚oski" in every title and box. The table's base name stands in.
    ModelloProgetto pl = NuovoProgetto(t, 1, kPl, ui);
    EXPECT_EQ(pl.Lingue[1].Nome, "Italiano");
    EXPECT_EQ(pl.Lingue[1].Pagine[1].Nome, "Strona0");
    // The reset to project defaults: one language named Italiano in every UI language.
    SvuotaArrayDati(q, Profilo("Model=HOR_620"), "Model=QO_660S", kEn);
    EXPECT_EQ(q.Lingue[1].Nome, "Italiano");
    EXPECT_EQ(q.Dati.BackgroundAlarm, 1);
    EXPECT_EQ(Ub(q.Lingue[1].Pagine[1].Pulsanti), 10);
    EXPECT_EQ(q.Lingue[1].PagineAllarmi[1].Nome, "Alarm0");
    // The remote display follows the new model, in any letter case, not the project it replaces.
    EXPECT_EQ(q.Dati.DisplayRemoto, 0);
    SvuotaArrayDati(q, t, "model=qo_716", kEn);
    EXPECT_EQ(q.Dati.DisplayRemoto, 1);
    q.Dati.Modello = "Model=QO_716";
    SvuotaArrayDati(q, t, "Model=WYL_41S", kEn);
    EXPECT_EQ(q.Dati.DisplayRemoto, 0);
}

// Language 1 takes the interface language's name from the editor that builds the display: a model
// without a display has none, and its new project keeps the reset's "Italiano" in every language.
TEST(ProjectModel, ANewProjectWithoutDisplayNamesItsLanguageItaliano) {
    const std::tuple<const char*, int, const char*> casi[] = {
        {"Model=QO_745", kEn, "Italiano"}, {"Model=QO_745", kIt, "Italiano"},
        {"Model=QO_735", kEn, "Italian"},  {"Model=WYL_41S", kEn, "Italian"},
    };
    for (const auto& [linea, offset, nome] : casi) {
        SCOPED_TRACE(std::string(linea) + " " + std::to_string(offset));
        const ProfiloTerminale t = Profilo(linea);
        parvela::catalogo::ConfigurazioneTerminale c;
        c.Display = t.Display;
        ModelloProgetto p;
        PreparaNuovoProgetto(p, t, c, linea, "x", false, "/tmp", offset);
        EXPECT_EQ(p.Lingue[1].Nome, nome);
        EXPECT_EQ(p.Lingue[1].Pagine[1].Nome, offset == kEn ? "Page0" : "Pagina 0");
    }
}

TEST(ProjectModel, PageInsertAndDeleteKeepLanguagesInStep) {
    UiRegistrata ui;
    const ProfiloTerminale txt = Profilo("Model=WYL_41S");
    ModelloProgetto p = NuovoProgetto(txt, 3, kIt, ui);
    ContestoModifica c{p, txt, ui, kIt};
    ui.testi = {"English"};
    AggiungiLingua(c, "4");
    p.Lingue[2].Pagine[2].Celle[5].Carattere = "x";
    p.Lingue[1].Pagine[2].Celle[5].Var.Modifica().tipoVar = "INT";
    p.Flag.PaginaCorrente = 1;
    RichiestaInserimentoPagina(c);
    EXPECT_EQ(NomiPagine(p), (std::vector<std::string>{"Pagina 0", "Pagina 1", "Pagina 2", "Pagina 3"}));
    EXPECT_EQ(Ub(p.Lingue[2].Pagine), 4);
    EXPECT_EQ(p.Lingue[2].Pagine[3].Celle[5].Carattere, "x");
    EXPECT_EQ(p.Lingue[1].Pagine[3].Celle[5].Var->tipoVar, "INT");
    EXPECT_EQ(p.Lingue[1].Pagine[1].Celle[5].Carattere, " ");
    // Text delete renumbers default names; the start page follows the last page.
    p.Dati.iniPage = "3";
    p.Flag.PaginaCorrente = 2;
    RichiestaCancellaPagina(c);
    EXPECT_EQ(NomiPagine(p), (std::vector<std::string>{"Pagina 0", "Pagina 1", "Pagina 2"}));
    EXPECT_EQ(p.Lingue[2].Pagine[2].Celle[5].Carattere, "x");
    EXPECT_EQ(Ub(p.Lingue[2].Pagine), 3);
    EXPECT_EQ(p.Dati.iniPage, "2");
    // Graphic delete moves whole pages and does not rename.
    const ProfiloTerminale gr = Profilo("Model=QO_735");
    ModelloProgetto g = NuovoProgetto(gr, 4, kIt, ui);
    ContestoModifica cg{g, gr, ui, kIt};
    g.Flag.PaginaCorrente = 2;
    RichiestaCancellaPagina(cg);
    EXPECT_EQ(NomiPagine(g), (std::vector<std::string>{"Pagina 0", "Pagina 2", "Pagina 3"}));
    // The only page is never deleted, and No changes nothing.
    ModelloProgetto u = NuovoProgetto(txt, 1, kEn, ui);
    ContestoModifica cu{u, txt, ui, kEn};
    ui.messaggi.clear();
    RichiestaCancellaPagina(cu);
    ASSERT_EQ(ui.messaggi.size(), 2u);
    EXPECT_EQ(ui.messaggi[1], "Impossible to delete the Page!");
    EXPECT_EQ(Ub(u.Lingue[1].Pagine), 1);
}

// Lines the file held that no reader takes, filed under their page's sections, follow the page when
// pages are inserted or deleted before it, and go with a page deleted: put back by number, they
// would land in the page that took it. The same for alarms.
TEST(ProjectModel, KeptLinesFollowTheirPageOrAlarm) {
    UiRegistrata ui;
    const ProfiloTerminale txt = Profilo("Model=WYL_41S");
    ModelloProgetto p = NuovoProgetto(txt, 3, kIt, ui);
    ContestoModifica c{p, txt, ui, kIt};
    p.Conservate.Riga("Pagina2", "", "Nota=2");
    p.Conservate.Riga("Pagina3", "", "Nota=3");
    p.Conservate.Riga("PulsantiPagina3", "", "Suono=3");
    p.Conservate.Riga("MenuPagina3#1", "", "Menu=3");
    p.Conservate.Riga("Pagina30", "", "Nota=30");
    p.Conservate.Sezione("Pagina3", "Futuro", "[Futuro]");
    auto sezioni = [&] {
        std::vector<std::string> v;
        for (const auto& s : p.Conservate.Sezioni()) v.push_back(s.nome + ":" + s.righe[0].riga);
        for (const auto& s : p.Conservate.Ignote()) v.push_back(s.nome + " after " + s.dopo);
        return v;
    };
    p.Flag.PaginaCorrente = 2;
    RichiestaCancellaPagina(c);
    EXPECT_EQ(sezioni(), (std::vector<std::string>{"Pagina2:Nota=3", "PulsantiPagina2:Suono=3", "MenuPagina2#1:Menu=3",
                                                   "Pagina29:Nota=30", "Futuro after Pagina2"}));
    const std::string salvato = ScriviProgetto(p, txt);
    EXPECT_NE(salvato.find("[Pagina2]\r\nNota=3\r\n"), std::string::npos) << salvato;
    EXPECT_EQ(salvato.find("Nota=2"), std::string::npos);
    p.Flag.PaginaCorrente = 1;
    RichiestaInserimentoPagina(c);
    EXPECT_EQ(sezioni(), (std::vector<std::string>{"Pagina3:Nota=3", "PulsantiPagina3:Suono=3", "MenuPagina3#1:Menu=3",
                                                   "Pagina30:Nota=30", "Futuro after Pagina3"}));

    p.Conservate = {};
    for (int i = 0; i < 2; ++i) AggiungiAllarmeNew(c, 40);
    ASSERT_EQ(Ub(p.Lingue[1].AllarmiTesto), 2);
    p.Flag.AllarmeCorrente = 1;
    p.Conservate.Riga("allarmeStringa1", "", "Nota=1");
    p.Conservate.Riga("allarmeStringa2", "", "Nota=2");
    RichiestaCancellaAllarme(c);
    EXPECT_EQ(sezioni(), std::vector<std::string>{"allarmeStringa1:Nota=2"});
    RichiestaInserimentoAllarme(c);
    EXPECT_EQ(sezioni(), std::vector<std::string>{"allarmeStringa2:Nota=2"});
}

// Which keys have a LED is marked on page 1 alone, as a project read from file has it: deleting the
// first graphic page moves the next one up whole, with its macros and lit LEDs but not the marks.
TEST(ProjectModel, DeletingTheFirstGraphicPageKeepsWhichKeysHaveALed) {
    UiRegistrata ui;
    const ProfiloTerminale gr = Profilo("Model=QO_735");
    ModelloProgetto g = NuovoProgetto(gr, 3, kIt, ui);
    ContestoModifica c{g, gr, ui, kIt};
    auto& pagine = g.Lingue[1].Pagine;
    for (int pg = 1; pg <= Ub(pagine); ++pg)
        for (int k = 1; k <= Ub(pagine[size_t(pg)].Pulsanti); ++k) pagine[size_t(pg)].Pulsanti[size_t(k)].Led = pg == 1 && k <= 3 ? -1 : 0;
    std::vector<int16_t> marchi;
    for (const auto& k : pagine[1].Pulsanti) marchi.push_back(k.Led);
    ASSERT_EQ(marchi.size(), 5u);
    pagine[2].Pulsanti[3].LedAct = -1;
    pagine[2].Pulsanti[3].MacroP = "MAC_PAGE";
    g.Flag.PaginaCorrente = 1;
    RichiestaCancellaPagina(c);
    ASSERT_EQ(Ub(pagine), 2);
    std::vector<int16_t> dopo;
    for (const auto& k : pagine[1].Pulsanti) dopo.push_back(k.Led);
    EXPECT_EQ(dopo, marchi);
    EXPECT_EQ(pagine[1].Pulsanti[3].LedAct, -1);
    EXPECT_EQ(pagine[1].Pulsanti[3].MacroP, "MAC_PAGE");
}

// An added page takes page 1's LED marks; lit there, its LED is saved with its mark, which a reopen
// keeps: the next save of the untouched project writes the same bytes.
TEST(ProjectModel, ALedLitOnAnAddedPageKeepsItsMarkThroughASave) {
    UiRegistrata ui;
    const ProfiloTerminale t = Profilo("Model=QO_660S");
    ModelloProgetto p = NuovoProgetto(t, 2, kIt, ui);
    RedimPreserve(p.Lingue[1].AllarmiTesto, 1);  // the text alarm editor's first alarm
    p.Lingue[1].Pagine[2].Pulsanti[1].LedAct = -1;
    const std::string salvato = ScriviProgetto(p, t);
    ASSERT_NE(salvato.find("[PulsantiPagina2]\r\nLedF_1=True\r\nLedActF_1=True\r\n"), std::string::npos);
    const EsitoLettura r = LeggiProgetto(salvato, ProfiloFixture);
    ASSERT_TRUE(r.ok) << r.riga << ": " << r.dettaglio;
    EXPECT_EQ(r.modello.Lingue[1].Pagine[2].Pulsanti[1].Led, -1);
    EXPECT_EQ(ScriviProgetto(r.modello, r.profilo), salvato);
}

// A new project has no text alarm, and a text display's editor adds the first when it loads; a
// project without one (a text one read back from a terminal that held none) reopens without one:
// the save writes the bytes it opened, whatever the display.
TEST(ProjectModel, ANewProjectWithoutTextAlarmsSavesTheBytesItOpens) {
    UiRegistrata ui;
    for (const char* modello : {"Model=QO_735", "Model=QO_745", "Model=QO_660S"}) {
        SCOPED_TRACE(modello);
        const ProfiloTerminale t = Profilo(modello);
        const ModelloProgetto p = NuovoProgetto(t, 1, kIt, ui);
        ASSERT_EQ(Ub(p.Lingue[1].AllarmiTesto), 0);
        const std::string salvato = ScriviProgetto(p, t);
        const EsitoLettura r = LeggiProgetto(salvato, ProfiloFixture);
        ASSERT_TRUE(r.ok) << r.riga << ": " << r.dettaglio;
        EXPECT_EQ(Ub(r.modello.Lingue[1].AllarmiTesto), 0);
        EXPECT_EQ(ScriviProgetto(r.modello, r.profilo), salvato);
    }
}

// The second model port: every section fills port 2, the last winning, and the first port comes
// back as its own section wrote it, blank members too; a file holding that one section alone, as
// the port's older files do, reads it into port 2 and gives port 1 no protocol.
TEST(ProjectModel, TheSecondModelPortKeepsItsFirstPortThroughASave) {
    UiRegistrata ui;
    const ProfiloTerminale t = Profilo("Model=QO_711R");
    ModelloProgetto p = NuovoProgetto(t, 1, kIt, ui);
    RedimPreserve(p.Lingue[1].AllarmiTesto, 1);  // the text alarm editor's first alarm
    Redim(p.PorteSeriali, 2);
    p.PorteSeriali[1] = {"MODBUS_RTU", "19200", "EVEN", "", "1", "3", "1", "COM_0", "0", "0"};
    p.PorteSeriali[2] = {"MODBUS_SLAVE", "9600", "NONE", "8", "1", "0", "2", "COM_1", "0", "0"};
    const std::string salvato = ScriviProgetto(p, t);
    const EsitoLettura r = LeggiProgetto(salvato, ProfiloFixture);
    ASSERT_TRUE(r.ok) << r.riga << ": " << r.dettaglio;
    EXPECT_TRUE(r.modello.PorteSeriali == p.PorteSeriali);
    EXPECT_EQ(ScriviProgetto(r.modello, r.profilo), salvato);

    const size_t seconda = salvato.find("[Seriale1]");
    ASSERT_NE(seconda, std::string::npos);
    std::string sola = salvato;
    sola.erase(seconda, salvato.find("\r\n\r\n", seconda) + 4 - seconda);
    sola.replace(sola.find("NSeriali=2"), 10, "NSeriali=1");
    const EsitoLettura u = LeggiProgetto(sola, ProfiloFixture);
    ASSERT_TRUE(u.ok) << u.riga << ": " << u.dettaglio;
    ASSERT_EQ(Ub(u.modello.PorteSeriali), 2);
    PortaSeriale attesa = p.PorteSeriali[1];
    attesa.bits = "0";
    EXPECT_TRUE(u.modello.PorteSeriali[2] == attesa);
    PortaSeriale senzaProtocollo;
    senzaProtocollo.protocollo = "NO_PROTO";
    EXPECT_TRUE(u.modello.PorteSeriali[1] == senzaProtocollo);
}

// An insert or a delete says that pages or alarms took new numbers; a delete answered No, or refused,
// says nothing. Deleting the last one makes the new last one current: a current page or alarm past
// the end would have an edit of it add a page to one language alone.
TEST(ProjectModel, PageAndAlarmEditsSayWhatTheyRenumbered) {
    UiRegistrata ui;
    for (const char* modello : {"Model=WYL_41S", "Model=QO_735"}) {
        SCOPED_TRACE(modello);
        const ProfiloTerminale t = Profilo(modello);
        ModelloProgetto p = NuovoProgetto(t, 3, kEn, ui);
        ContestoModifica primo{p, t, ui, kEn};
        for (int i = 0; i < 2; ++i) AggiungiAllarmeNew(primo, 40);
        auto allarmi = [&]() -> int { return t.Testo() ? Ub(p.Lingue[1].AllarmiTesto) : Ub(p.Lingue[1].PagineAllarmi); };
        struct Caso {
            const char* nome;
            void (*edit)(ContestoModifica&);
            std::deque<bool> risposte;
            bool pagine, allarmi;
        };
        for (const Caso& k : {Caso{"insert page", RichiestaInserimentoPagina, {}, true, false},
                              Caso{"delete page, No", RichiestaCancellaPagina, {false}, false, false},
                              Caso{"delete page", RichiestaCancellaPagina, {true}, true, false},
                              Caso{"insert alarm", RichiestaInserimentoAllarme, {}, false, true},
                              Caso{"delete alarm, No", RichiestaCancellaAllarme, {false}, false, false},
                              Caso{"delete alarm", RichiestaCancellaAllarme, {true}, false, true}}) {
            SCOPED_TRACE(k.nome);
            ContestoModifica c{p, t, ui, kEn};
            ui.risposte = k.risposte;
            k.edit(c);
            EXPECT_EQ(c.pagineRinumerate, k.pagine);
            EXPECT_EQ(c.allarmiRinumerati, k.allarmi);
        }
        // The last page and the last alarm deleted.
        p.Flag.PaginaCorrente = Ub(p.Lingue[1].Pagine);
        p.Flag.AllarmeCorrente = allarmi();
        ContestoModifica c{p, t, ui, kEn};
        RichiestaCancellaPagina(c);
        RichiestaCancellaAllarme(c);
        EXPECT_TRUE(c.pagineRinumerate && c.allarmiRinumerati);
        EXPECT_EQ(p.Flag.PaginaCorrente, Ub(p.Lingue[1].Pagine));
        EXPECT_EQ(p.Flag.AllarmeCorrente, allarmi());
        // The only ones are refused: nothing renumbered.
        for (int i = 0; i < 5 && Ub(p.Lingue[1].Pagine) > 1; ++i) RichiestaCancellaPagina(c);
        for (int i = 0; i < 5 && allarmi() > 1; ++i) RichiestaCancellaAllarme(c);
        ASSERT_EQ(Ub(p.Lingue[1].Pagine), 1);
        ASSERT_EQ(allarmi(), 1);
        ContestoModifica unici{p, t, ui, kEn};
        RichiestaCancellaPagina(unici);
        RichiestaCancellaAllarme(unici);
        EXPECT_FALSE(unici.pagineRinumerate || unici.allarmiRinumerati);
    }
}

TEST(ProjectModel, AlarmLimitAndDefaultNames) {
    UiRegistrata ui;
    const ProfiloTerminale txt = Profilo("Model=WYL_41S");
    ModelloProgetto p = NuovoProgetto(txt, 1, kEn, ui);
    ContestoModifica c{p, txt, ui, kEn};
    for (int i = 0; i < 3; ++i) AggiungiAllarmeNew(c, 40);
    p.Lingue[1].AllarmiTesto[2].NomeVar = "Pressure";
    p.Flag.AllarmeCorrente = 1;
    RichiestaInserimentoAllarme(c);
    std::vector<std::string> nomi;
    for (int i = 1; i <= Ub(p.Lingue[1].AllarmiTesto); ++i) nomi.push_back(p.Lingue[1].AllarmiTesto[static_cast<size_t>(i)].NomeVar);
    EXPECT_EQ(nomi, (std::vector<std::string>{"Alarm0", "Alarm1", "Pressure", "Alarm3"}));
    while (Ub(p.Lingue[1].AllarmiTesto) < 256) AggiungiAllarmeNew(c, 40);
    ui.messaggi.clear();
    AggiungiAllarmeNew(c, 40);
    RichiestaInserimentoAllarme(c);
    EXPECT_EQ(Ub(p.Lingue[1].AllarmiTesto), 256);
    ASSERT_EQ(ui.messaggi.size(), 2u);
    EXPECT_EQ(ui.messaggi[0], "Maximim allarm number = 255");
}

// Many adds at once make what as many single adds make, and stop at the first one refused: the
// rest would be refused alike, so the limit is told once.
TEST(ProjectModel, ManyAddsStopAtTheAlarmLimitWithOneMessage) {
    UiRegistrata ui;
    const ProfiloTerminale txt = Profilo("Model=WYL_41S");
    ModelloProgetto uno = NuovoProgetto(txt, 1, kEn, ui), molti = uno;
    ContestoModifica c1{uno, txt, ui, kEn};
    for (int i = 0; i < 253; ++i) AggiungiAllarmeNew(c1, 40);
    ContestoModifica cm{molti, txt, ui, kEn};
    AggiungiAllarmiNew(cm, 40, 253);
    EXPECT_TRUE(ContenutoProgetto::Da(molti) == ContenutoProgetto::Da(uno));
    EXPECT_EQ(molti.Flag.AllarmeCorrente, uno.Flag.AllarmeCorrente);
    ASSERT_LT(Ub(molti.Lingue[1].AllarmiTesto), 256);
    EXPECT_TRUE(ui.messaggi.empty());

    AggiungiAllarmiNew(cm, 40, 300);
    EXPECT_EQ(Ub(molti.Lingue[1].AllarmiTesto), 256);
    EXPECT_EQ(molti.Lingue[1].AllarmiTesto[256].NomeVar, "Alarm255");
    EXPECT_EQ(molti.Flag.AllarmeCorrente, 256);
    EXPECT_EQ(ui.messaggi, (std::vector<std::string>{"Maximim allarm number = 255"}));
}

TEST(ProjectModel, LanguagesAddUpToTheLimitAndDelete) {
    UiRegistrata ui;
    const ProfiloTerminale gr = Profilo("Model=QO_735");
    ModelloProgetto p = NuovoProgetto(gr, 2, kEn, ui);
    ContestoModifica c{p, gr, ui, kEn};
    ui.testi = {"Fran\xE7" "ais", "Deutsch"};
    AggiungiLingua(c, "3");
    AggiungiLingua(c, "3");
    ui.messaggi.clear();
    AggiungiLingua(c, "3");
    ASSERT_EQ(Ub(p.Lingue), 3);
    EXPECT_TRUE(p.Lingue[3].Pagine == p.Lingue[1].Pagine);  // a graphic language is a full copy
    ASSERT_EQ(ui.messaggi.size(), 1u);
    EXPECT_EQ(ui.messaggi[0],
              "Can not Add a New Language! You have reached the Maximum Number of Languages :: 3 !");
    AggiungiLingua(c, "");  // no MAX_LANG refuses every add
    EXPECT_EQ(Ub(p.Lingue), 3);
    p.Flag.LinguaCorrente = 2;
    ui.messaggi.clear();
    CancellaLingua(c);
    EXPECT_EQ(Ub(p.Lingue), 2);
    EXPECT_EQ(p.Lingue[2].Nome, "Deutsch");
    // The question shows the project's single-byte name as UTF-8, beside the table's UTF-8 text.
    ASSERT_FALSE(ui.messaggi.empty());
    EXPECT_NE(ui.messaggi[0].find("'Fran\xC3\xA7" "ais'"), std::string::npos) << ui.messaggi[0];
    EXPECT_EQ(p.Flag.LinguaCorrente, 1);
    p.Flag.LinguaCorrente = 1;
    CancellaLingua(c);  // language 1 stays
    EXPECT_EQ(Ub(p.Lingue), 2);
}

TEST(ProjectModel, PictureHousekeepingKeepsOnlyUsedPictures) {
    const ProfiloTerminale t = Profilo("Model=HOR_620");
    ModelloProgetto p;
    Redim(p.Lingue[1].Pagine, 1);
    p.RegistroImmagini = {"", "A", "B", "C", "D", "E"};
    auto& ogg = p.Lingue[1].Pagine[1].FunzioniGrafiche;
    Redim(ogg, 2);
    ogg[1].Tipo = "IMAGE";
    ogg[1].Attr3 = "2";
    ogg[2].Tipo = "VAR";
    ogg[2].Map = "1";
    auto& celle = p.Lingue[1].Pagine[1].Celle;
    Redim(celle, 1);
    celle[1].Var.Modifica().tipoVar = "OBJ";
    celle[1].Var.Modifica().idVariabile = "7";
    celle[1].Var.Modifica().valCom = "COM_0";
    Redim(p.Lingue[1].ObjStringhe, 2);
    p.Lingue[1].ObjStringhe[1] = VarStringa{"DATA9", "COM_0", "", 1, {"", "5"}};  // shown by nothing
    p.Lingue[1].ObjStringhe[2] = VarStringa{"DATA7", "COM_0", "", 1, {"", "4", "2", "4", "4", "4", "2"}};
    PuliziaImmagini(p, t);
    EXPECT_EQ(p.RegistroImmagini, (std::vector<std::string>{"", "B", "D"}));
    EXPECT_EQ(ogg[1].Attr3, "1");
    ASSERT_EQ(Ub(p.Lingue[1].ObjStringhe), 1);
    EXPECT_EQ(p.Lingue[1].ObjStringhe[1].Stringhe[1], "2");
    EXPECT_EQ(celle[1].Var->massimo, "5");
}

// A picture variable takes one value per picture of its list, counted from its minimum; a minimum
// the compile cannot read leaves the maximum as it was, for the compile to report.
TEST(ProjectModel, PictureVariableMaximumCountsFromItsMinimum) {
    const ProfiloTerminale t = Profilo("Model=HOR_620");
    struct Caso {
        const char* minimo;
        const char* massimo;
    } casi[] = {{"", "2"}, {"0", "2"}, {"1", "3"}, {"-2", "0"}, {"-5", "-3"}, {"4294967295", "1"}, {"1x", "9"}};
    for (const Caso& c : casi) {
        ModelloProgetto p;
        Redim(p.Lingue[1].Pagine, 1);
        p.RegistroImmagini = {"", "A", "B", "C"};
        auto& ogg = p.Lingue[1].Pagine[1].FunzioniGrafiche;
        Redim(ogg, 1);
        ogg[1].Tipo = "VAR";
        ogg[1].Map = "1";
        Redim(p.Lingue[1].Pagine[1].Celle, 1);
        auto& v = p.Lingue[1].Pagine[1].Celle[1].Var.Modifica();
        v.tipoVar = "OBJ";
        v.idVariabile = "7";
        v.valCom = "COM_0";
        v.minimo = c.minimo;
        v.massimo = "9";
        Redim(p.Lingue[1].ObjStringhe, 1);
        p.Lingue[1].ObjStringhe[1] = VarStringa{"DATA7", "COM_0", "", 1, {"", "1", "2", "3"}};
        EXPECT_EQ(PuliziaImmaginiCambia(p, t), std::string(c.massimo) != "9") << c.minimo;
        PuliziaImmagini(p, t);
        EXPECT_EQ(p.Lingue[1].Pagine[1].Celle[1].Var->massimo, c.massimo) << c.minimo;
        EXPECT_EQ(Ub(p.RegistroImmagini), 3) << c.minimo;
    }
}

// The read-only question must agree with what the clean-up does, whatever it finds to clean.
TEST(ProjectModel, PictureHousekeepingForeseesEveryChange) {
    const ProfiloTerminale t = Profilo("Model=HOR_620");
    ModelloProgetto base;
    Redim(base.Lingue[1].Pagine, 1);
    base.RegistroImmagini = {"", "A", "B"};
    auto& pagina = base.Lingue[1].Pagine[1];
    Redim(pagina.FunzioniGrafiche, 2);
    pagina.FunzioniGrafiche[1].Tipo = "IMAGE";
    pagina.FunzioniGrafiche[1].Attr3 = "1";
    pagina.FunzioniGrafiche[2].Tipo = "VAR";
    pagina.FunzioniGrafiche[2].Map = "1";
    Redim(pagina.PulsantiGrafici, 1);
    pagina.PulsantiGrafici[1].Tipo = "1";
    pagina.PulsantiGrafici[1].Immagine = "2";
    Redim(pagina.Celle, 1);
    auto& v = pagina.Celle[1].Var.Modifica();
    v.tipoVar = "OBJ";
    v.idVariabile = "7";
    v.valCom = "COM_0";
    v.massimo = "1";
    Redim(base.Lingue[1].ObjStringhe, 1);
    base.Lingue[1].ObjStringhe[1] = VarStringa{"DATA7", "COM_0", "", 1, {"", "1", "2"}};

    const std::vector<std::pair<const char*, std::function<void(ModelloProgetto&)>>> casi = {
        {"nothing to clean", [](ModelloProgetto&) {}},
        {"unused picture", [](ModelloProgetto& p) { p.RegistroImmagini.push_back("C"); }},
        {"picture kept twice", [](ModelloProgetto& p) { p.RegistroImmagini[2] = "A"; }},
        {"reference with a leading zero", [](ModelloProgetto& p) { p.Lingue[1].Pagine[1].PulsantiGrafici[1].Immagine = "02"; }},
        {"reference past the registry",
         [](ModelloProgetto& p) { p.Lingue[1].Pagine[1].FunzioniGrafiche[1].Attr3 = "9"; }},
        {"empty registry", [](ModelloProgetto& p) { p.RegistroImmagini.clear(); }},
        {"stale maximum", [](ModelloProgetto& p) { p.Lingue[1].Pagine[1].Celle[1].Var.Modifica().massimo = "4"; }},
        {"string list nothing shows",
         [](ModelloProgetto& p) { p.Lingue[1].ObjStringhe.insert(p.Lingue[1].ObjStringhe.begin() + 1, VarStringa{"DATA9", "COM_0", "", 1, {"", "5"}}); }},
    };
    for (const auto& [nome, cambia] : casi) {
        ModelloProgetto p = base;
        cambia(p);
        ModelloProgetto pulito = p;
        PuliziaImmagini(pulito, t);
        const bool cambiato = pulito.Lingue != p.Lingue || pulito.RegistroImmagini != p.RegistroImmagini;
        EXPECT_EQ(cambiato, std::string(nome) != "nothing to clean") << nome;
        EXPECT_EQ(PuliziaImmaginiCambia(p, t), cambiato) << nome;
    }
}

// Touch keys no KEYS object of language 1 names (the kind in any letter case) are dropped from every
// language, and every language's KEYS objects are renumbered, as plain digits where they moved.
TEST(ProjectModel, UnusedTouchKeysGoInEveryLanguage) {
    ModelloProgetto p;
    p.Lingue.resize(3);
    for (int l = 1; l <= 2; ++l) {
        auto& pagine = p.Lingue[size_t(l)].Pagine;
        pagine.resize(3);
        for (int pg = 1; pg <= 2; ++pg) {
            Pagina& pag = pagine[size_t(pg)];
            pag.PulsantiGrafici.resize(5);
            for (int k = 1; k <= 4; ++k) pag.PulsantiGrafici[size_t(k)].MacroP = "K" + std::to_string(k);
            pag.FunzioniGrafiche.resize(1);
            for (auto [tipo, map] : {std::pair{"KEYS", "1"}, std::pair{"TEXT", "4"}, std::pair{"KEYS", "03"},
                                     std::pair{"keys", "4"}, std::pair{pg == 2 ? "KEYS" : "", "2"}}) {
                if (!*tipo) continue;
                FunzioneGrafica f;
                f.Tipo = tipo;
                f.Map = map;
                pag.FunzioniGrafiche.push_back(f);
            }
        }
    }
    const ModelloProgetto prima = p;
    PuliziaPulsantiGraph(p);
    for (int l = 1; l <= 2; ++l) {
        SCOPED_TRACE(l);
        const Pagina& pag = p.Lingue[size_t(l)].Pagine[1];
        ASSERT_EQ(Ub(pag.PulsantiGrafici), 3);
        EXPECT_EQ(pag.PulsantiGrafici[1].MacroP, "K1");
        EXPECT_EQ(pag.PulsantiGrafici[2].MacroP, "K3");
        EXPECT_EQ(pag.PulsantiGrafici[3].MacroP, "K4");
        std::vector<std::string> map;
        for (int o = 1; o <= Ub(pag.FunzioniGrafiche); ++o) map.push_back(pag.FunzioniGrafiche[size_t(o)].Map);
        EXPECT_EQ(map, (std::vector<std::string>{"1", "4", "2", "3"}));
        // Every key of page 2 is named: the page is as it was.
        EXPECT_EQ(p.Lingue[size_t(l)].Pagine[2], prima.Lingue[size_t(l)].Pagine[2]);
    }
}

TEST(ProjectModel, CellMovesAndMacroDefaults) {
    ModelloProgetto p;
    Redim(p.Lingue, 2);
    for (int l = 1; l <= 2; ++l) {
        Redim(p.Lingue[static_cast<size_t>(l)].Pagine, 1);
        Redim(p.Lingue[static_cast<size_t>(l)].Pagine[1].Celle, 20);
    }
    AppuntiCelle a;
    auto& c1 = p.Lingue[1].Pagine[1].Celle;
    c1[12].Var.Modifica().inizioVariabile = 7;
    c1[12].Carattere = "q";
    SpostaRecordCella(p, a, 1, 11, 4, 12, 1, 1);
    EXPECT_EQ(c1[11].Var->inizioVariabile, 6);
    EXPECT_EQ(c1[11].Carattere, "q");
    SpostaRecordCella(p, a, 1, 3, 0, 0, 2, 0);
    EXPECT_EQ(p.Lingue[2].Pagine[1].Celle[3].Carattere, " ");
    SpostaRecordCella(p, a, 1, 11, 5, 0, 1, 0);
    EXPECT_EQ(c1[11].Carattere, "");
    p.Lingue[2].Pagine[1].Celle[12].Carattere = "Z";
    SpostaRecordCella(p, a, 1, 12, 3, 0, 0, 2);
    EXPECT_EQ(a.CelleAppoggio[12].Carattere, "Z");
    EXPECT_EQ(a.CelleAppoggio[12].Var->inizioVariabile, 7);
    SpostaRecordCella(p, a, 1, 99, 4, 12, 1, 1);  // beyond the page: nothing happens
    SpostaRecordCella(p, a, 1, 1, 8, 12, 1, 1);

    ProfiloTerminale t = Profilo("Model=QO_660S");
    UiRegistrata ui;
    ModelloProgetto m = NuovoProgetto(t, 2, kEn, ui);
    m.Dati.MainCom = "COM_2";
    auto& k = m.Lingue[1].Pagine[2].Pulsanti;
    k[1].MacroP = "MAC_PAGE";
    k[1].MacroR = "MAC_SET";
    k[1].ParametriR[3] = "COM_1";
    k[2].MacroP = "mac_null";
    ImpostaMacroDefault(m, t, false);
    EXPECT_EQ(k[1].ParametriP[3], "COM_2");
    EXPECT_EQ(k[1].ParametriR[3], "COM_1");
    EXPECT_EQ(k[2].ParametriP[3], "");
    ImpostaMacroDefault(m, t, true);
    EXPECT_EQ(k[1].ParametriR[3], "COM_2");
    t.Keys = "none";
    k[1].ParametriR[3] = "X";
    ImpostaMacroDefault(m, t, true);
    EXPECT_EQ(k[1].ParametriR[3], "X");
}

// A cell's text reads back as it was given, whatever its length and bytes, through every copy, move
// and assignment between a short text, held in place, and a long one, held apart.
TEST(ProjectModel, CellTextsKeepEveryByte) {
    const std::string testi[] = {"", " ", "A", "AR", std::string(1, '\0'), std::string("\0R", 2), "\xff\x80",
                                 "1234567", "12345678", std::string(7, '\0'), std::string(40, 'x') + "R"};
    for (const std::string& a : testi) {
        const TestoCella ta(a);
        EXPECT_EQ(ta.Vista(), a);
        EXPECT_EQ(ta.size(), a.size());
        EXPECT_EQ(ta.empty(), a.empty());
        EXPECT_EQ(std::string(ta), a);
        for (const std::string& b : testi) {
            TestoCella t(a);
            t = TestoCella(b);
            EXPECT_EQ(t.Vista(), b);
            TestoCella u(b);
            u = t;
            t = a;
            EXPECT_EQ(u.Vista(), b);
            EXPECT_EQ(t.Vista(), a);
            EXPECT_EQ(t == u, a == b) << a << " / " << b;
            TestoCella m(std::move(u));
            EXPECT_EQ(m.Vista(), b);
            EXPECT_TRUE(u.empty());
            m = m.Vista().substr(m.size() / 2);  // a part of its own text
            EXPECT_EQ(m.Vista(), std::string_view(b).substr(b.size() / 2));
            EXPECT_EQ(ta + TestoCella(b), a + b);
        }
        TestoCella t(a);
        t = t;
        EXPECT_EQ(t.Vista(), a);
        t.assign(a.size(), 'z');
        EXPECT_EQ(t.Vista(), std::string(a.size(), 'z'));
        t = '\0';  // one character, over a text of any length
        EXPECT_EQ(t.Vista(), std::string(1, '\0'));
    }
}

// Cells that share one variable record read as cells with a copy each: whatever writes one of them,
// the others keep the record as it was; a copy of a sharing cell is a cell of its own, so a reference
// from Modifica() stays the cell's while its page is copied. The cells are released in every order
// (the sanitizers catch a record freed twice or left behind).
TEST(ProjectModel, CellsSharingAVariableReadAsCopies) {
    Variabile v;
    v.tipoVar = "WORD";
    v.idVariabile = "7";
    v.bitIndex = "3";
    Variabile w = v;
    w.idVariabile = "8";
    const struct {
        const char* nome;
        std::function<void(VarCella&)> scrivi;
    } scritture[] = {
        {"Modifica", [](VarCella& c) { c.Modifica().idVariabile = "8"; }},
        {"a variable assigned", [&](VarCella& c) { c = w; }},
        {"a cell assigned", [&](VarCella& c) { c = VarCella(w); }},
        {"a cell moved in", [&](VarCella& c) {
             VarCella x(w);
             c = std::move(x);
         }},
        {"its own record again", [&](VarCella& c) { c = *c; c.Modifica().idVariabile = "8"; }},
    };
    for (const auto& s : scritture) {
        for (std::size_t scritta = 0; scritta < 3; ++scritta) {
            SCOPED_TRACE(std::string(s.nome) + ", cell " + std::to_string(scritta));
            std::vector<Cella> celle(3);
            celle[0].Var = v;
            celle[1].Var.Condividi(celle[0].Var);
            celle[2].Var.Condividi(celle[1].Var);
            s.scrivi(celle[scritta].Var);
            for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(celle[k].Var->idVariabile, k == scritta ? "8" : "7") << k;
            EXPECT_EQ(celle[scritta].Var->bitIndex, "3");
        }
    }
    // A reference from Modifica() held across a copy of the cells names the cell's record only.
    std::vector<Cella> celle(2);
    celle[0].Var = v;
    celle[1].Var.Condividi(celle[0].Var);
    Variabile& m = celle[0].Var.Modifica();
    std::vector<Cella> copia = celle;
    m.idVariabile = "9";
    EXPECT_EQ(celle[0].Var->idVariabile, "9");
    EXPECT_EQ(celle[1].Var->idVariabile, "7");
    EXPECT_EQ(copia[0].Var->idVariabile, "7");
    EXPECT_EQ(copia[1].Var->idVariabile, "7");
    copia[1].Var.Modifica().idVariabile = "6";
    EXPECT_EQ(celle[1].Var->idVariabile, "7");
    // Equal by value, shared or not; a blank variable clears a sharing cell alone.
    EXPECT_TRUE(copia[0] == celle[1]);
    celle[1].Var = Variabile{};
    EXPECT_EQ(celle[1].Var->tipoVar, "");
    EXPECT_EQ(copia[0].Var->tipoVar, "WORD");
    for (int ordine = 0; ordine < 2; ++ordine) {
        auto* a = new VarCella(v);
        auto* b = new VarCella();
        b->Condividi(*a);
        b->Condividi(*a);  // already its record
        delete (ordine ? a : b);
        EXPECT_EQ((ordine ? b : a)->operator*().idVariabile, "7");
        delete (ordine ? b : a);
    }
}

using Flows = Flussi;

// A save that cannot complete leaves the project file as it was and the project still modified; a
// damaged file leaves the open project as it was.
TEST_F(Flows, FailuresLeaveFilesAndProjectUntouched) {
    UiRegistrata ui;
    ProfiloTerminale t = Profilo("Model=WYL_41S");
    ModelloProgetto p = NuovoProgetto(t, 2, kEn, ui);
    ContestoFile c{p, t, ui, ProfiloFixture, home.path(), kEn, "1.0.0", "", ""};
    ui.fileSalva = {(home / "prova.vrl").string()};
    p.Flag.ProgettoSenzaNome = true;
    ASSERT_TRUE(SalvaProgetto(c));
    const std::string salvato = parvela::test::ReadFileBytes(home / "prova.vrl");
    EXPECT_NE(salvato.find("VersioneParvela="), std::string::npos);
    EXPECT_EQ(parvela::test::ReadFileBytes(home / "Roll-Back" / "TmpSave.vrl"), salvato);
    EXPECT_EQ(ui.titolo, "Parvela [Development] - " + (home / "prova.vrl").string());

    // A Save As that writes nothing, its dialog cancelled or its first step refused, leaves the project
    // named as it was: the next Save asks no name.
    EXPECT_FALSE(SalvaConNome(c));
    c.primaDelSalvataggio = [] { return false; };
    EXPECT_FALSE(SalvaConNome(c));
    c.primaDelSalvataggio = nullptr;
    EXPECT_FALSE(p.Flag.ProgettoSenzaNome);
    EXPECT_EQ(p.Flag.PercorsoProgetto, (home / "prova.vrl").string());

    // The target is a folder: nothing written, path unchanged.
    std::filesystem::create_directories(home / "cartella.vrl");
    p.Flag.PercorsoProgetto = (home / "cartella.vrl").string();
    EXPECT_FALSE(SalvaProgetto(c));
    // A folder we may not write: the old file stays byte for byte.
    std::filesystem::create_directories(home / "ro");
    parvela::test::WriteFileBytes(home / "ro" / "p.vrl", salvato);
    std::filesystem::permissions(home / "ro", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    p.Flag.PercorsoProgetto = (home / "ro" / "p.vrl").string();
    p.Lingue[1].Pagine[1].Nome = "changed";
    if (::geteuid() != 0) {
        EXPECT_FALSE(SalvaProgetto(c));
        EXPECT_EQ(parvela::test::ReadFileBytes(home / "ro" / "p.vrl"), salvato);
    }
    std::filesystem::permissions(home / "ro", std::filesystem::perms::owner_all);

    // Opening a damaged file keeps the open project, its path and its title.
    std::string rotto = salvato.substr(0, salvato.size() / 2);
    parvela::test::WriteFileBytes(home / "rotto.vrl", rotto);
    p.Flag.PercorsoProgetto = "open.vrl";
    const auto prima = p.Lingue;
    ui.titolo.clear();
    EXPECT_FALSE(CaricaProgettoBis(c, "\"" + (home / "rotto.vrl").string() + "\""));
    EXPECT_TRUE(p.Lingue == prima);
    EXPECT_EQ(p.Flag.PercorsoProgetto, "open.vrl");
    EXPECT_TRUE(ui.titolo.empty());
    ASSERT_FALSE(ui.messaggi.empty());
    EXPECT_NE(ui.messaggi.back().find("(line "), std::string::npos) << ui.messaggi.back();
    // A good file replaces the project and binds its path.
    EXPECT_TRUE(CaricaProgettoBis(c, (home / "prova.vrl").string()));
    EXPECT_EQ(p.Flag.PercorsoProgetto, (home / "prova.vrl").string());
    EXPECT_EQ(Ub(p.Lingue[1].Pagine), 2);
    // Only saves fill the recent list.
    EXPECT_EQ(CaricaMenuRecentFiles("")[0], (home / "prova.vrl").string());
    EXPECT_EQ(CaricaMenuRecentFiles("")[1], "");
}

// Save as of an instruction-list project asks for the instruction file, then for the project file.
// The instruction file never lands on a project file, nor the project file on the instruction file, a cancelled instruction dialog keeps the list
// the project names, a cancelled project dialog writes nothing, and an instruction file that cannot
// be written stops the save with its reason.
class SalvaConNomeIstruzioni : public ::testing::Test {
protected:
    void SetUp() override { parvela::platform::SetSettingsFile(home / "settings.ini"); }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::permissions(home / "ro", std::filesystem::perms::owner_all, ec);
        parvela::platform::SetSettingsFile({});
    }
    parvela::test::TempFolder home;
};

using SaveAsInstructionList = SalvaConNomeIstruzioni;

TEST_F(SaveAsInstructionList, KeepsTheInstructionFileApartFromTheProject) {
    const std::string lista = "    ld inp_1\r\n    out out_1\r\n    end\r\n";
    parvela::test::WriteFileBytes(home / "Plc.plc", lista);
    std::filesystem::create_directories(home / "ro");
    std::filesystem::permissions(home / "ro", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const bool radice = ::geteuid() == 0;  // root writes anywhere: the unwritable case cannot happen
    const std::string progetto = (home / "linea.vrl").string();
    struct Caso {
        const char* nome;
        std::deque<std::string> scelte;  // instruction file, then project file
        bool salvato;
        std::vector<int> dialoghi;
        int messaggio;  // 0: none
    } casi[] = {
        {"instruction dialog cancelled: the list stays and the save goes on", {"", progetto}, true, {168, 290}, 0},
        {"project dialog cancelled", {(home / "linea.plc").string(), ""}, false, {168, 290}, 0},
        {"instruction file named as the project", {progetto, progetto}, false, {168, 290}, 9420},
        {"instruction file with the project extension", {(home / "altro.vrl").string(), progetto}, false, {168, 290}, 9420},
        // The list lives only in its own file: a project written over it would leave the program nowhere.
        {"project file named as the instruction file it keeps", {"", (home / "Plc.plc").string()}, false, {168, 290}, 9430},
        {"instruction file not writable", {(home / "ro" / "l.plc").string(), progetto}, radice, {168, 290}, radice ? 0 : 9421},
        {"new instruction file", {(home / "linea.plc").string(), progetto}, true, {168, 290}, 0},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        UiRegistrata ui;
        ProfiloTerminale t = Profilo("Model=QO_660S");
        ModelloProgetto p = NuovoProgetto(t, 1, kEn, ui);
        p.Dati.PLC_Dir = (home / "Plc.plc").string();
        ContestoFile c{p, t, ui, ProfiloFixture, home.path(), kEn, "1.0.0", "", ""};
        ui.fileSalva = k.scelte;
        std::filesystem::remove(progetto);
        std::filesystem::remove(home / "linea.plc");
        EXPECT_EQ(SalvaConNome(c), k.salvato);
        EXPECT_EQ(ui.titoliSalva, k.dialoghi);
        EXPECT_EQ(std::filesystem::exists(progetto), k.salvato);
        if (k.messaggio) {
            ASSERT_EQ(ui.messaggi.size(), 1u);
            EXPECT_EQ(ui.messaggi[0].rfind(std::string(parvela::comune::TestoTabella(kEn + k.messaggio)), 0), 0u) << ui.messaggi[0];
        } else {
            EXPECT_TRUE(ui.messaggi.empty()) << ui.messaggi.front();
        }
        if (!k.salvato) {
            EXPECT_EQ(p.Dati.PLC_Dir, (home / "Plc.plc").string());
            EXPECT_EQ(parvela::test::ReadFileBytes(home / "Plc.plc"), lista);
            EXPECT_FALSE(std::filesystem::exists(home / "linea.plc"));
        } else {
            const std::string scelta = k.scelte[0].empty() ? (home / "Plc.plc").string() : k.scelte[0];
            EXPECT_EQ(p.Dati.PLC_Dir, scelta);
            EXPECT_EQ(parvela::test::ReadFileBytes(scelta), lista);
            EXPECT_EQ(ui.titolo, "Parvela [Development] - " + progetto + " ; [PLC] - " + scelta);
            EXPECT_NE(parvela::test::ReadFileBytes(progetto).find("[Generale]"), std::string::npos);
        }
    }
}

// An instruction file named where the project had none (or its file has gone) is made, empty, so that
// the project never names a file that is not there.
TEST_F(SaveAsInstructionList, ANewInstructionFileIsWrittenWhenThereWasNoList) {
    for (const std::string& prima : {std::string(), (home / "sparita.plc").string()}) {
        SCOPED_TRACE(prima);
        UiRegistrata ui;
        ProfiloTerminale t = Profilo("Model=QO_660S");
        ModelloProgetto p = NuovoProgetto(t, 1, kEn, ui);
        p.Dati.PLC_Dir = prima;
        ContestoFile c{p, t, ui, ProfiloFixture, home.path(), kEn, "1.0.0", "", ""};
        const std::string lista = (home / "nuova.plc").string(), progetto = (home / "nuova.vrl").string();
        std::filesystem::remove(lista);
        ui.fileSalva = {lista, progetto};
        ASSERT_TRUE(SalvaConNome(c));
        EXPECT_EQ(p.Dati.PLC_Dir, lista);
        ASSERT_TRUE(std::filesystem::is_regular_file(lista));
        EXPECT_EQ(parvela::test::ReadFileBytes(lista), "");
    }
}

// A project opened through a link is saved into the file the link leads to; a read-only project
// file is refused with a message that names it, and stays as it was.
// A save only reads the project: a value the file must not hold empty is written in the file's form
// (a delay, a pipe, an alarm port as "0", a filter 0 as 1, a symbol with its first 12 characters) and the
// project keeps what the user left; the file reads back in that form.
TEST_F(Flows, ASaveWritesTheFilesFormOfEmptyValuesAndLeavesTheProjectAsItWas) {
    UiRegistrata ui;
    ProfiloTerminale t = Profilo("Model=QO_660S");
    ASSERT_TRUE(t.PlcPresente());
    ModelloProgetto p = NuovoProgetto(t, 1, kEn, ui);
    p.Dati.Programmazione = 0;
    p.Dati.PLC_Dir = (home / "vuoti.plc").string();
    p.Plc.TabellaSimboli.resize(2);
    p.Plc.TabellaSimboli[1].Indirizzo = "INP_01";
    p.Dati.ComDelay.clear();
    p.Dati.TCiclo.clear();
    p.Dati.pipe_0to1_0.clear();
    if (Ub(p.Lingue[1].AllarmiTesto) < 1) RedimPreserve(p.Lingue[1].AllarmiTesto, 1);
    p.Lingue[1].AllarmiTesto[1].Com.clear();
    p.Plc.Filtri.assign(1, 0);
    ASSERT_GE(p.Plc.TabellaSimboli.size(), 2u);
    p.Plc.TabellaSimboli[1].Simbolo = "ABCDEFGHIJKLMNOP";
    const std::string indirizzo = p.Plc.TabellaSimboli[1].Indirizzo;
    const std::string file = (home / "vuoti.vrl").string();
    p.Flag.ProgettoSenzaNome = false;
    p.Flag.PercorsoProgetto = file;
    const ModelloProgetto prima = p;
    ContestoFile c{p, t, ui, ProfiloFixture, home.path(), kEn, "1.0.0", "", ""};
    ASSERT_TRUE(SalvaProgetto(c)) << (ui.messaggi.empty() ? "" : ui.messaggi.back());
    EXPECT_TRUE(p.Dati == prima.Dati);
    EXPECT_TRUE(p.Lingue == prima.Lingue);
    EXPECT_TRUE(p.Plc == prima.Plc);
    const std::string salvato = parvela::test::ReadFileBytes(file);
    const std::vector<std::string> righe = {"\r\nComDelay=0\r\n", "\r\nTCiclo=0\r\n", "\r\npipe_0to1_0=0\r\n",
                                            "[allarmeStringa1]\r\nCom=0\r\n", "\r\nINP_00=1\r\n",
                                            "\r\n" + indirizzo + "=ABCDEFGHIJKL\r\n"};
    for (const std::string& riga : righe)
        EXPECT_NE(salvato.find(riga), std::string::npos) << riga;
    EsitoLettura r = LeggiProgetto(salvato, ProfiloFixture);
    ASSERT_TRUE(r.ok) << r.riga << ": " << r.dettaglio;
    EXPECT_EQ(r.modello.Dati.ComDelay, "0");
    EXPECT_EQ(r.modello.Dati.pipe_0to1_0, "0");
    EXPECT_EQ(r.modello.Lingue[1].AllarmiTesto[1].Com, "0");
}

TEST_F(Flows, SavesFollowLinksAndRespectReadOnlyFiles) {
    namespace fs = std::filesystem;
    UiRegistrata ui;
    ProfiloTerminale t = Profilo("Model=WYL_41S");
    ModelloProgetto p = NuovoProgetto(t, 1, kEn, ui);
    ContestoFile c{p, t, ui, ProfiloFixture, home.path(), kEn, "1.0.0", "", ""};
    fs::create_directories(home / "real");
    parvela::test::WriteFileBytes(home / "real" / "p.vrl", "old");
    fs::create_symlink("real/p.vrl", home / "link.vrl");
    p.Flag.ProgettoSenzaNome = false;
    p.Flag.PercorsoProgetto = (home / "link.vrl").string();
    ASSERT_TRUE(SalvaProgetto(c)) << (ui.messaggi.empty() ? "" : ui.messaggi.back());
    EXPECT_TRUE(fs::is_symlink(home / "link.vrl"));
    const std::string salvato = parvela::test::ReadFileBytes(home / "real" / "p.vrl");
    EXPECT_NE(salvato.find("[Generale]"), std::string::npos);
    EXPECT_EQ(p.Flag.PercorsoProgetto, (home / "link.vrl").string());

    fs::permissions(home / "real" / "p.vrl", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    p.Lingue[1].Pagine[1].Nome = "changed";
    ui.messaggi.clear();
    EXPECT_FALSE(SalvaProgetto(c));
    EXPECT_EQ(parvela::test::ReadFileBytes(home / "real" / "p.vrl"), salvato);
    ASSERT_EQ(ui.messaggi.size(), 1u);
    EXPECT_NE(ui.messaggi[0].find(parvela::comune::RagioneFile(home / "link.vrl", EACCES)), std::string::npos)
        << ui.messaggi[0];

    // A name that is a pipe (or a device) is not a file to replace: the save says so and it stays.
    ASSERT_EQ(::mkfifo((home / "pipe.vrl").c_str(), 0600), 0);
    p.Flag.PercorsoProgetto = (home / "pipe.vrl").string();
    ui.messaggi.clear();
    EXPECT_FALSE(SalvaProgetto(c));
    EXPECT_TRUE(fs::is_fifo(home / "pipe.vrl"));
    ASSERT_EQ(ui.messaggi.size(), 1u);
    EXPECT_NE(ui.messaggi[0].find(parvela::comune::RagioneFile(home / "pipe.vrl", EINVAL)), std::string::npos)
        << ui.messaggi[0];
}

TEST_F(Flows, RecentProjectsMoveToTheFront) {
    for (const char* f : {"a", "b", "c", "d", "e"}) CaricaMenuRecentFiles(f);
    EXPECT_EQ(CaricaMenuRecentFiles(""), (std::array<std::string, 4>{"e", "d", "c", "b"}));
    EXPECT_EQ(CaricaMenuRecentFiles("c"), (std::array<std::string, 4>{"c", "e", "d", "b"}));
    EXPECT_EQ(CaricaMenuRecentFiles("C"), (std::array<std::string, 4>{"C", "c", "e", "d"}));
    EXPECT_EQ(TrovaNomeFileRoot("C:\\Progetti\\linea.vrl"), "linea.vrl");
    EXPECT_EQ(TrovaNomeFileRoot("/home/u/linea.vrl"), "linea.vrl");
    EXPECT_EQ(TrovaNomeFileRoot("linea.vrl"), "linea.vrl");
}

// The list is stored whole: a disk that fills up while it is written (a file-size limit here) leaves
// the list as it was, never the new front entry beside a repeated one and without the old front.
TEST_F(Flows, RecentListIsStoredWhole) {
    const std::string lungo(200, 'a'), nuovo(200, 'z');
    for (const std::string& f : {std::string("d"), std::string("c"), std::string("b"), lungo}) CaricaMenuRecentFiles(f);
    const std::array<std::string, 4> prima{lungo, "b", "c", "d"};
    ASSERT_EQ(CaricaMenuRecentFiles(""), prima);
    const auto dimensione = std::filesystem::file_size(home / "settings.ini");
    const pid_t pid = fork();
    if (pid == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit lim{dimensione, dimensione};
        setrlimit(RLIMIT_FSIZE, &lim);
        CaricaMenuRecentFiles(nuovo);
        _exit(0);
    }
    int st = 0;
    waitpid(pid, &st, 0);
    ASSERT_TRUE(WIFEXITED(st));
    EXPECT_EQ(CaricaMenuRecentFiles(""), prima);
}

TEST(ProjectModel, PageLinkBar) {
    ModelloProgetto p;
    Redim(p.Lingue[1].Pagine, 1);
    CreaPulsantiDisplay(p, "Model=HOV_58", 1);  // F_1..F_12, ALR, E, C, U, D, L, R
    auto& k = p.Lingue[1].Pagine[1].Pulsanti;
    k[1].MacroP = "MAC_PAGE";
    k[1].ParametriP[1] = "3";
    k[2].MacroR = "MAC_PAGE";
    k[2].MacroP = "MAC_SET";
    k[2].ParametriR[1] = "4";
    k[16].MacroP = "MAC_PAGE";  // U
    k[16].ParametriP[1] = "1";
    const auto v = LinkPagina(p, "Model=HOV_58", 1);
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[0].left, 40);
    EXPECT_EQ(v[0].didascalia, "F1");
    EXPECT_EQ(v[1].left, 1190);
    EXPECT_EQ(v[1].pagina, "4");
    EXPECT_FALSE(v[2].etichetta);
    EXPECT_EQ(v[2].slot, 0);
    EXPECT_EQ(v[2].left, 3110);
    // Touch keys are numbered by their order on the bar.
    Redim(p.Lingue[1].Pagine[1].PulsantiGrafici, 7);
    p.Lingue[1].Pagine[1].PulsantiGrafici[3].MacroP = "MAC_PAGE";
    p.Lingue[1].Pagine[1].PulsantiGrafici[7].MacroR = "MAC_PAGE";
    const auto g = LinkPaginaGrafica(p, 1);
    ASSERT_EQ(g.size(), 2u);
    EXPECT_EQ(g[1].didascalia, "K2");
    EXPECT_EQ(g[1].pagina, "");
}

// A disk that fills up during the write (a file-size limit here) leaves the old file whole.
TEST_F(Flows, FullDiskDuringSaveKeepsTheOldFile) {
    const auto target = home / "p.vrl";
    parvela::test::WriteFileBytes(target, "old contents\r\n");
    const pid_t pid = fork();
    if (pid == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit lim{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &lim);
        std::string errore;
        const bool ok = SostituisciFileProgetto(target, std::string(100000, 'x'), errore);
        _exit(ok ? 1 : 0);
    }
    int st = 0;
    waitpid(pid, &st, 0);
    EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0);
    EXPECT_EQ(parvela::test::ReadFileBytes(target), "old contents\r\n");
    // No temporary file is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home.path()), std::filesystem::directory_iterator{}), 1);
}

using CatalogueProfile = Catalogo;

// The catalogue answers for the project file without leaving the probed model loaded.
TEST_F(CatalogueProfile, ProfileFromTheCatalogue) {
    parvela::test::WriteFileBytes(home / "Parvela.cfg",
                                  "[Model=TXT_40]\r\nDisplay=text\r\nInputs=INP_0..INP_15\r\nTimers=TIM_0..TIM_7\r\n"
                                  "Serial=COM_0,COM_2\r\nN_cols=40\r\nN_rows=4\r\n"
                                  "[Model=GR_COLOR]\r\nDisplay=GRAPHIC\r\nDisplayColori=YES\r\nPlc=none\r\n"
                                  "Keys=TOUCH\r\nX_max=320\r\nY_max=240\r\n");
    parvela::catalogo::Terminale().ConfigurazioneTerminale.LineaModello = "Model=GR_COLOR";
    parvela::catalogo::LeggiConfigurazioneTerminale(parvela::catalogo::Terminale(), "Model=GR_COLOR");
    ProfiloTerminale t;
    ASSERT_TRUE(ProfiloDaCatalogo("Model=TXT_40", t));
    EXPECT_TRUE(t.Testo());
    EXPECT_TRUE(t.PlcPresente());
    EXPECT_EQ(t.N_cols, 40);
    EXPECT_EQ(t.NumeroIngressi, 16);
    EXPECT_EQ(t.NumeroTimer, 8);
    EXPECT_EQ(t.NumeroSeriali, 3);
    EXPECT_EQ(parvela::catalogo::Terminale().ConfigurazioneTerminale.LineaModello, "Model=GR_COLOR");
    EXPECT_EQ(parvela::catalogo::Terminale().ConfigurazioneTerminale.Display, "GRAPHIC");
    EXPECT_FALSE(ProfiloDaCatalogo("Model=NOPE", t));
    ASSERT_TRUE(ProfiloDaCatalogo("Model=GR_COLOR", t));
    EXPECT_TRUE(t.Grafico() && t.Colori() && t.Touch() && !t.PlcPresente());
    EXPECT_EQ(t.LarghezzaPixel, 320);
}

// A text model's size sizes its pages: a size past what a page's cells can be numbered in, or a
// negative one, reads as none, and the new project is made, with no cells, as for a model without
// one; a product past the integers sized the page at random or ran out of memory.
TEST_F(CatalogueProfile, NewTextProjectOfAnImpossibleSizeHasNoCells) {
    const std::tuple<const char*, int, int> casi[] = {
        {"N_cols=40\r\nN_rows=4\r\n", 40, 4},
        {"N_cols=256\r\nN_rows=127\r\n", 256, 127},  // 32512 cells: the most a page can number
        {"N_cols=70000\r\nN_rows=70000\r\n", 0, 0},
        {"N_cols=256\r\nN_rows=128\r\n", 0, 0},
        {"N_cols=2147483647\r\nN_rows=2\r\n", 0, 0},
        {"N_cols=-40\r\nN_rows=-4\r\n", 0, 0},
        {"N_cols=40\r\nN_rows=-4\r\n", 0, 0},
        {"N_cols=forty\r\nN_rows=4\r\n", 0, 4},
    };
    for (const auto& [righe, colonne, righeAttese] : casi) {
        SCOPED_TRACE(righe);
        parvela::test::WriteFileBytes(home / "Parvela.cfg",
                                      std::string("[Model=T]\r\nDisplay=TEXT\r\nKeys=NONE\r\nPlc=NONE\r\n") + righe);
        ProfiloTerminale t;
        ASSERT_TRUE(ProfiloDaCatalogo("Model=T", t));
        EXPECT_EQ(t.N_cols, colonne);
        EXPECT_EQ(t.N_rows, righeAttese);
        parvela::catalogo::StatoTerminale terminale;
        parvela::catalogo::CaricaTerminale(terminale, "Model=T");
        ModelloProgetto p;
        PreparaNuovoProgetto(p, t, terminale.ConfigurazioneTerminale, "Model=T", "x", false, home.path(), kIt);
        EXPECT_EQ(Ub(p.Lingue[1].Pagine[1].Celle), colonne * righeAttese);
    }
}

// A pixel size the page image cannot place objects in (coordinates are 16-bit), or none, reads as a
// missing one: the profile's width, and the canvases sized from it, stay within the integers.
TEST_F(CatalogueProfile, PixelSizesPastTheImagesCoordinatesReadAsMissing) {
    const std::tuple<const char*, int, int> casi[] = {
        {"X_max=240\r\nY_max=128\r\n", 240, 128},
        {"X_max=65536\r\nY_max=1\r\n", 65536, 1},
        {"X_max=99999999999\r\nY_max=-3000000000\r\n", 0, 0},
        {"X_max=65537\r\nY_max=-128\r\n", 0, 0},
        {"X_max=0\r\nY_max=wide\r\n", 0, 0},
    };
    for (const auto& [righe, larghezza, altezza] : casi) {
        SCOPED_TRACE(righe);
        parvela::test::WriteFileBytes(home / "Parvela.cfg", std::string("[Model=G]\r\nDisplay=GRAPHIC\r\n") + righe);
        ProfiloTerminale t;
        ASSERT_TRUE(ProfiloDaCatalogo("Model=G", t));
        EXPECT_EQ(t.LarghezzaPixel, larghezza);
        EXPECT_EQ(t.AltezzaPixel, altezza);
    }
}
