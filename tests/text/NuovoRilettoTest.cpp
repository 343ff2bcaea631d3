// A new project of every shipped model against the same project saved and opened again: the editors,
// the compiler and the writer meet the same model before the first save as after the reopen, but for
// the ways ComeRiaperto names, and both compile to the same pages.
#include "text/NuovoRiletto.h"

#include "device/ByteCambiati.h"

namespace parvela::text {
namespace {

TEST_F(NuovoRiletto, EveryModelsNewProjectIsTheOneItsSavedFileOpens) {
    const auto modelli = Modelli();
    ASSERT_FALSE(modelli.empty());
    for (const std::string& m : modelli)
        for (const bool ladder : {false, true}) {
            SCOPED_TRACE(m + (ladder ? " ladder" : ""));
            const Nuovo n = Crea(m, ladder);
            if (ladder && !n.terminale.ConfigurazioneTerminale.PlcPresente) continue;
            const pg::EsitoLettura r = Riaperto(n.p, n.t);
            ASSERT_TRUE(r.ok) << r.riga << ": " << r.dettaglio;
            Confronta(n, r.modello);
            StessoFile(n, r);
        }
}

TEST_F(NuovoRiletto, EveryModelsFirstEditsAreTheOnesItsSavedFileOpens) {
    const auto modelli = Modelli();
    ASSERT_FALSE(modelli.empty());
    for (const std::string& m : modelli) {
        SCOPED_TRACE(m);
        Nuovo n = Crea(m, false);
        PrimeModifiche(n);
        const pg::EsitoLettura r = Riaperto(n.p, n.t);
        ASSERT_TRUE(r.ok) << r.riga << ": " << r.dettaglio;
        Confronta(n, r.modello);
        StessoFile(n, r);
    }
}

// What the terminal sends back of a new project's first edits decodes into a project that compiles
// to the image it was sent, on every model.
TEST_F(NuovoRiletto, EveryModelsFirstEditsComeBackFromTheTerminalAsTheImageSent) {
    const auto modelli = Modelli();
    ASSERT_FALSE(modelli.empty());
    std::size_t riletti = 0;
    for (const std::string& m : modelli) {
        SCOPED_TRACE(m);
        Nuovo n = Crea(m, false);
        PrimeModifiche(n);
        const std::string inviata = Compila(n.p, n.terminale);
        ASSERT_EQ(inviata.rfind("failed", 0), std::string::npos) << inviata;
        const auto e = Ricevuta(n, inviata);
        if (!e.riuscito && e.messaggio == device::decodifica::Msg::SenzaPagine) continue;
        // A terminal without a display has no pages to read back, and is told so.
        if (n.t.SenzaDisplay()) {
            EXPECT_FALSE(e.riuscito);
            EXPECT_EQ(e.messaggio, device::decodifica::Msg::SenzaDisplay);
            continue;
        }
        ASSERT_TRUE(e.riuscito) << e.messaggio << " " << e.dettaglio;
        EXPECT_EQ(PrimaRigaDiversa(Compila(e.progetto, n.terminale), inviata), "");
        ++riletti;
    }
    // The terminals whose pages are built with their ladder, and those without a display, are the few.
    EXPECT_GT(2 * riletti, modelli.size()) << riletti << " of " << modelli.size();
}

// A new project of every model, sent and read back, is the new project: what the image does not hold
// comes back as a new project of the model has it (options, ports, alarm pages, the page template),
// but for the name the read-back takes and the note that the PLC program is not in the image. Saved,
// the read-back project is the file its reopening saves.
TEST_F(NuovoRiletto, EveryModelsNewProjectReadBackIsTheNewProject) {
    const auto modelli = Modelli();
    ASSERT_FALSE(modelli.empty());
    std::size_t riletti = 0;
    for (const std::string& m : modelli) {
        SCOPED_TRACE(m);
        // The read-back project of a PLC terminal is a ladder one.
        const Nuovo n = Crea(m, true);
        const std::string inviata = Compila(n.p, n.terminale);
        ASSERT_EQ(inviata.rfind("failed", 0), std::string::npos) << inviata;
        auto e = Ricevuta(n, inviata);
        if (!e.riuscito && (e.messaggio == device::decodifica::Msg::SenzaPagine || n.t.SenzaDisplay())) continue;
        ASSERT_TRUE(e.riuscito) << e.messaggio << " " << e.dettaglio;
        ++riletti;
        pg::ImpostaMacroDefault(e.progetto, n.t, false, true);
        const pg::EsitoLettura r = Riaperto(e.progetto, n.t);
        ASSERT_TRUE(r.ok) << r.riga << ": " << r.dettaglio;
        pg::ModelloProgetto salvato = e.progetto;
        if (n.t.Grafico()) pg::PuliziaImmagini(salvato, n.t);
        EXPECT_EQ(PrimaRigaDiversa(pg::ScriviProgetto(salvato, n.t), pg::ScriviProgetto(r.modello, r.profilo)), "");
        pg::ModelloProgetto atteso = n.p;
        atteso.Dati.NomeProgetto = "Read Pages";
        if (n.t.PlcPresente()) atteso.Dati.InfoNote = e.progetto.Dati.InfoNote;
        ComeRiaperto(atteso, n.t);
        const auto d = test::DifferenzeModello(atteso, r.modello);
        std::string elenco;
        for (std::size_t k = 0; k < d.size() && k < 12; ++k) elenco += "\n  " + d[k];
        EXPECT_TRUE(d.empty()) << d.size() << " fields differ:" << elenco;
    }
    EXPECT_GT(2 * riletti, modelli.size()) << riletti << " of " << modelli.size();
}

// Every model, filled with everything its family holds: what the terminal sends back decodes into a
// project that compiles to the image sent, and so does that project saved and opened.
TEST_F(NuovoRiletto, EveryModelsFullProjectComesBackFromTheTerminalAsTheImageSent) {
    const auto modelli = Modelli();
    ASSERT_FALSE(modelli.empty());
    std::size_t riletti = 0;
    for (const std::string& m : modelli) {
        SCOPED_TRACE(m);
        [&] {
            Nuovo n = Crea(m, false);
            // WYL_45 keeps its PLC's first block 0x600 bytes past where its pages start.
            Riempi(n, m == "WYL_45");
            const std::string inviata = Compila(n.p, n.terminale);
            ASSERT_EQ(inviata.rfind("failed", 0), std::string::npos) << inviata;
            auto e = Ricevuta(n, inviata);
            // The terminals whose pages are built with their ladder, and those without a display, have
            // no pages to read back, and are told so.
            if (!e.riuscito && (e.messaggio == device::decodifica::Msg::SenzaPagine || n.t.SenzaDisplay())) {
                EXPECT_EQ(e.messaggio, n.t.SenzaDisplay() ? device::decodifica::Msg::SenzaDisplay : device::decodifica::Msg::SenzaPagine);
                return;
            }
            ASSERT_TRUE(e.riuscito) << e.messaggio << " " << e.dettaglio;
            ++riletti;
            // A PLC terminal's variables on its own memory, which the image gives port 0, keep it.
            int interne = 0;
            for (const auto& pagina : e.progetto.Lingue[1].Pagine)
                for (std::size_t c = 1; c < pagina.Celle.size(); ++c) {
                    const pg::Variabile& v = *pagina.Celle[c].Var;
                    if (v.tipoVar.empty() || !n.t.PlcPresente()) continue;
                    EXPECT_FALSE(v.valCom.empty()) << c;
                    interne += v.valCom == "INTERNAL";
                }
            if (n.t.PlcPresente()) EXPECT_GT(interne, 0);
            // The image holds no character set: the project comes back with the one its model's
            // options show, Cyrillic on a colour display or an ARM processor.
            EXPECT_EQ(e.progetto.Dati.setCaratteri, n.p.Dati.setCaratteri);
            // As the receive hands it over: the free macros with no port of their own on the main one.
            pg::ImpostaMacroDefault(e.progetto, n.t, false, true);
            EXPECT_EQ(PrimaRigaDiversa(Compila(e.progetto, n.terminale), inviata), "");
            const pg::EsitoLettura r = Riaperto(e.progetto, n.t);
            ASSERT_TRUE(r.ok) << r.riga << ": " << r.dettaglio;
            EXPECT_EQ(PrimaRigaDiversa(Compila(r.modello, n.terminale), inviata), "");
            // Its first save is the file its reopening saves.
            pg::ModelloProgetto salvato = e.progetto;
            if (n.t.Grafico()) pg::PuliziaImmagini(salvato, n.t);
            EXPECT_EQ(PrimaRigaDiversa(pg::ScriviProgetto(salvato, n.t), pg::ScriviProgetto(r.modello, r.profilo)), "");
            EXPECT_EQ(r.modello.Dati.setCaratteri, n.p.Dati.setCaratteri);
            ASSERT_EQ(pg::Ub(r.modello.Lingue), 2);
            EXPECT_EQ(comune::TrimSpazi(r.modello.Lingue[2].Nome), "Fran\xE7" "ais");
            EXPECT_EQ(r.modello.Lingue[2].VarStringhe[1].Stringhe, e.progetto.Lingue[2].VarStringhe[1].Stringhe);
        }();
    }
    // The terminals whose pages are built with their ladder, and those without a display, are the few.
    EXPECT_GT(2 * riletti, modelli.size()) << riletti << " of " << modelli.size();
}

// What few users reach, on one model of each family (text, monochrome and colour graphic, keys and
// touch; H8S, 36109 and Fujitsu; with and without a PLC; three ports): what the terminal sends back
// decodes into a project that compiles to the image sent, and so does that project saved and opened.
TEST_F(NuovoRiletto, RareFeaturesComeBackFromTheTerminalAsTheImageSent) {
    struct Caso {
        const char* modello;
        int lingue;
        bool ultimoAllarme;  // text alarms to the last number, where the memory holds them
        bool stretto;        // no page past the second, where little room lies below the PLC's blocks
    };
    for (const Caso& k : {Caso{"NUE_780", 5, false, false}, Caso{"NUA_630", 5, true, false}, Caso{"QO_719", 2, false, false},
                          Caso{"WYL_45", 2, false, true}, Caso{"HO_610", 5, true, false}, Caso{"HOR_610", 5, false, false},
                          Caso{"BRE_610", 5, false, false}, Caso{"QO_721", 5, false, false}, Caso{"QO_735", 5, false, false},
                          Caso{"HOV_610", 5, false, false}, Caso{"QO_660C", 2, false, false}, Caso{"NUE_630", 5, true, false},
                          Caso{"HOR_620", 5, false, false}, Caso{"WYL_37", 2, false, false}, Caso{"QO_674D", 2, false, false}}) {
        SCOPED_TRACE(k.modello);
        [&] {
            Nuovo n = Crea(k.modello, false);
            RiempiRaro(n, k.lingue, k.ultimoAllarme, k.stretto);
            const std::string inviata = Compila(n.p, n.terminale);
            ASSERT_EQ(inviata.rfind("failed", 0), std::string::npos) << inviata;
            auto e = Ricevuta(n, inviata);
            ASSERT_TRUE(e.riuscito) << e.messaggio << " " << e.dettaglio;
            pg::ImpostaMacroDefault(e.progetto, n.t, false, true);
            EXPECT_EQ(PrimaRigaDiversa(Compila(e.progetto, n.terminale), inviata), "");
            const pg::EsitoLettura r = Riaperto(e.progetto, n.t);
            ASSERT_TRUE(r.ok) << r.riga << ": " << r.dettaglio;
            EXPECT_EQ(PrimaRigaDiversa(Compila(r.modello, n.terminale), inviata), "");
            pg::ModelloProgetto salvato = e.progetto;
            if (n.t.Grafico()) pg::PuliziaImmagini(salvato, n.t);
            EXPECT_EQ(PrimaRigaDiversa(pg::ScriviProgetto(salvato, n.t), pg::ScriviProgetto(r.modello, r.profilo)), "");
            // The list block keeps ten characters of a language's name.
            ASSERT_EQ(pg::Ub(r.modello.Lingue), k.lingue);
            EXPECT_EQ(comune::TrimSpazi(r.modello.Lingue.back().Nome), k.lingue > 2 ? "Lingua \xFF\xFE\xFD" : "Fran\xE7" "ais");
            // Every alarm, the last one's texts whole.
            const auto &prima = n.p.Lingue.back(), &letta = r.modello.Lingue.back();
            if (n.t.Testo()) {
                EXPECT_EQ(pg::Ub(letta.AllarmiTesto), pg::Ub(prima.AllarmiTesto));
                EXPECT_EQ(letta.AllarmiTesto.back().Stringhe, prima.AllarmiTesto.back().Stringhe);
            } else {
                EXPECT_EQ(pg::Ub(letta.PagineAllarmi), pg::Ub(prima.PagineAllarmi));
            }
        }();
    }
}

// One model of each family whose pages come back (text with and without a PLC, monochrome with keys
// and touch, with and without a PLC, colour), filled: every byte of the image sent changed in turn is
// refused, or comes back through the receive's hand-over as the changed image, or as the image sent
// where the compile derives the byte.
TEST_F(NuovoRiletto, EveryFamilysImageChangedByteByByteIsRefusedOrComesBack) {
    for (const char* modello : {"NUA_630", "HO_610", "HOR_610", "BRE_610", "HOV_610", "QO_721"}) {
        SCOPED_TRACE(modello);
        Nuovo n = Crea(modello, false);
        Riempi(n, false);
        const std::string inviata = Compila(n.p, n.terminale);
        ASSERT_EQ(inviata.rfind("failed", 0), std::string::npos) << inviata;
        const compile::ModelloCompilato m = compile::Compilato();
        const auto esito = test::CambiaOgniByte(inviata, m, n.terminale.ConfigurazioneTerminale, [&](const std::string& cambiata) {
            auto e = Ricevuta(n, cambiata);
            if (!e.riuscito) return std::optional<std::string>();
            pg::ImpostaMacroDefault(e.progetto, n.t, false, true);
            return std::optional<std::string>(Compila(e.progetto, n.terminale));
        });
        EXPECT_GT(esito.rifiutate, 0);
        EXPECT_GT(esito.tornate, 0);  // a decode that refused every change would check nothing
        EXPECT_TRUE(esito.diverse.empty()) << esito.Elenco();
    }
}

}  // namespace
}  // namespace parvela::text
