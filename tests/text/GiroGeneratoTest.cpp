// Projects made from a seed, on every model of the catalogue in turn, through the functions the
// editors call: saved, opened and saved again they are the same bytes, and the reopened project
// compiles to the pages the project compiled to before its save; and so does the project the
// terminal sends back of them. A failure names its seed, which PARVELA_SEME runs alone.
#include <cstdlib>
#include <random>

#include "project/TipiGrafici.h"
#include "text/NuovoRiletto.h"

namespace parvela::text {
namespace {

class GiroGenerato : public NuovoRiletto {
protected:
    using Caso = std::mt19937;

    static int Tra(Caso& r, int da, int a) { return std::uniform_int_distribution<int>(da, a)(r); }
    template <class T, std::size_t N>
    static const T& Uno(Caso& r, const T (&v)[N]) {
        return v[std::size_t(Tra(r, 0, int(N) - 1))];
    }

    // Names with blanks, leading and inner, beyond ASCII; Cyrillic letters in a Cyrillic project.
    static std::string Nome(Caso& r, const pg::ModelloProgetto& p, int n) {
        static const char* const latini[] = {"Pagina 1", " Avvio", "Fine  linea", "\xC9t\xE9 \xE0", "A"};
        static const char* const cirillici[] = {"\xCF\xF3\xF1\xEA", "\xD1\xF2\xF0 2", " \xC0\xE2\xE0\xF0\xE8\xFF", "\xE0\xE1\xE2 \xFF"};
        const std::string base = p.Dati.setCaratteri == "1" && Tra(r, 0, 1) ? Uno(r, cirillici) : Uno(r, latini);
        return base + (n > 0 ? " " + std::to_string(n) : "");
    }

    // The fields the variable dialog sets, each at one of its ends or in between, under the dialog's
    // rules: no refresh flag on a CANopen terminal, no enable, password, recipe or immediate flag on a
    // bar or graph.
    static void Estremi(Caso& r, pg::Variabile& v, const pg::ProfiloTerminale& t) {
        static const char* const limiti[] = {"0", "-1", "1", "-2147483648", "2147483647", "65535", "-32768", "255"};
        static const double scale[] = {0, -1, 1, 0.5, -12.5, 4000, 65535, -32768, 99999.9};
        v.minimo = Uno(r, limiti), v.massimo = Uno(r, limiti);
        v.ENG = int16_t(Tra(r, 0, 1));
        v.sMinENG = Uno(r, scale), v.sMaxENG = Uno(r, scale), v.tMinENG = Uno(r, scale), v.tMaxENG = Uno(r, scale);
        for (int16_t* f : {&v.ENA, &v.IMM, &v.REMM, &v.BOX, &v.PWD, &v.PASSWORD, &v.RFS, &v.BW, &v.RIC, &v.CAL, &v.OMR_HEX})
            *f = int16_t(Tra(r, 0, 1));
        if (v.index && !pg::TipoConNumRef(v.tipoVar)) v.nEleIndex = int16_t(Uno(r, {1, 2, 255}));
        if (t.CanOpen()) v.RFS = 0;
        if (pg::TipoGrafico(v.tipoVar) && v.tipoVar != "SLIDE") v.ENA = v.PWD = v.RIC = v.IMM = 0;
    }

    // What the editors leave on the project past the filling: names, the variables' fields, the
    // options' flags.
    static void Varia(Caso& r, Nuovo& n) {
        auto& p = n.p;
        for (std::size_t l = 1; l < p.Lingue.size(); ++l) {
            if (l > 1 && Tra(r, 0, 1)) p.Lingue[l].Nome = Nome(r, p, int(l));
            auto& pagine = p.Lingue[l].Pagine;
            for (std::size_t k = 1; k < pagine.size(); ++k) {
                if (l == 1 && Tra(r, 0, 2) == 0) pagine[k].Nome = Nome(r, p, int(k));
                for (std::size_t c = 1; c < pagine[k].Celle.size() && l == 1; ++c) {
                    auto& cella = pagine[k].Celle[c];
                    if (cella.Var->tipoVar.empty() || cella.Var->inizioVariabile != int16_t(c)) continue;
                    pg::Variabile v = *cella.Var;
                    Estremi(r, v, n.t);
                    // Every cell of the variable holds the same one, as the page editor puts it.
                    for (std::size_t x = c; x < pagine[k].Celle.size() && pagine[k].Celle[x].Var->inizioVariabile == int16_t(c); ++x)
                        pagine[k].Celle[x].Var = v;
                }
            }
        }
        // A project file keeps no value's trailing blanks (the reader drops them, the compile pads the
        // tables' fields again): the tables' texts are typed without them.
        auto senza = [](std::string& x) { x = std::string(comune::SenzaSpaziFinali(x)); };
        for (auto& lingua : p.Lingue) {
            for (auto& b : lingua.VarBitStringhe)
                for (std::size_t k = 0; k < b.Vero.size(); ++k) senza(b.Vero[k]), senza(b.Falso[k]);
            for (auto& t : lingua.VarStringhe)
                for (auto& x : t.Stringhe) senza(x);
        }
        // The fillings leave a touch key's face text without colours; on a colour display its dialog
        // gives it some.
        for (auto& lingua : p.Lingue)
            for (auto& pagina : lingua.Pagine)
                for (auto& tasto : pagina.PulsantiGrafici)
                    for (auto& testo : tasto.Testi)
                        for (std::string* c : {&testo.ForeColor, &testo.BackColor})
                            if (n.t.Colori() && c->empty()) *c = Uno(r, {"0", "16777215"});
        auto& d = p.Dati;
        for (std::int16_t* f : {&d.Beeper, &d.BeepAlarm, &d.Pipeline, &d.LocalHandShake, &d.Clock, &d.NumKey, &d.PipeHex})
            *f = int16_t(Tra(r, 0, 1));
        d.iniDelay = Uno(r, {"0", "1", "65535"}), d.allScroll = Uno(r, {"0", "255"}), d.ComDelay = Uno(r, {"0", "255"});
        d.InfoAzienda = Nome(r, p, 0), d.InfoNote = Tra(r, 0, 1) ? "" : Nome(r, p, 3);
        // The fillings set key macros without their port; the key editors give a macro the main one.
        pg::ImpostaMacroDefault(p, n.t, false, true);
    }

    // Pages the terminal is sent, or the message of a compile that failed: both sides the same.
    void Giro(std::uint32_t seme, const std::string& modello) {
        Caso r(seme);
        const bool ladder = Tra(r, 0, 3) == 0;
        Nuovo n = Crea(modello, ladder);
        if (ladder && !n.terminale.ConfigurazioneTerminale.PlcPresente) n = Crea(modello, false);
        const int quanto = Tra(r, 0, 2);
        if (quanto == 0) PrimeModifiche(n);
        else if (quanto == 1 || n.t.SenzaDisplay()) Riempi(n, Tra(r, 0, 1) == 1);
        else RiempiRaro(n, Tra(r, 2, 5), false, Tra(r, 0, 1) == 1);
        if (::testing::Test::HasFatalFailure()) return;
        Varia(r, n);

        const std::string inviata = Compila(n.p, n.terminale);
        SalvaERiapri(n.p, n, inviata);
        // Every other project goes to the terminal and comes back: the project the receive gives
        // saves and reopens as it came.
        if (seme % 2 || inviata.rfind("failed", 0) == 0 || n.t.SenzaDisplay()) return;
        auto e = Ricevuta(n, inviata);
        if (!e.riuscito) return;  // pages built with the ladder: nothing to read back
        SCOPED_TRACE("read back from the terminal");
        pg::ImpostaMacroDefault(e.progetto, n.t, false, true);
        SalvaERiapri(e.progetto, n, Compila(e.progetto, n.terminale));
    }

    // Saved, opened and saved again: the same bytes, and the pages `pagine` compiled again.
    void SalvaERiapri(const pg::ModelloProgetto& p, const Nuovo& n, const std::string& pagine) {
        pg::ModelloProgetto salvato = p;
        if (n.t.Grafico()) pg::PuliziaImmagini(salvato, n.t);
        const std::string primo = pg::ScriviProgetto(salvato, n.t);
        pg::OpzioniLettura o;
        o.offsetLingua = kOffsetInglese;
        const pg::EsitoLettura letto = pg::LeggiProgetto(primo, pg::ProfiloDaCatalogo, o);
        ASSERT_TRUE(letto.ok) << letto.riga << ": " << letto.dettaglio;
        EXPECT_EQ(PrimaRigaDiversa(primo, pg::ScriviProgetto(letto.modello, letto.profilo)), "");
        EXPECT_EQ(PrimaRigaDiversa(pagine, Compila(letto.modello, n.terminale)), "");
    }
};

// The image keeps no colours of a graphic alarm page: read back on a colour display, the page has a
// new alarm's, as its project file gives them back, and its first save is the file its reopening saves.
TEST_F(GiroGenerato, AColourAlarmPageReadBackHasTheColoursItsFileGivesBack) {
    Nuovo n = Crea("QO_721", false);
    ASSERT_TRUE(n.t.Colori());
    Riempi(n);
    const std::string inviata = Compila(n.p, n.terminale);
    ASSERT_EQ(inviata.rfind("failed", 0), std::string::npos) << inviata;
    auto e = Ricevuta(n, inviata);
    ASSERT_TRUE(e.riuscito) << e.messaggio << " " << e.dettaglio;
    ASSERT_GE(pg::Ub(e.progetto.Lingue[1].PagineAllarmi), 1);
    for (std::size_t a = 1; a < e.progetto.Lingue[1].PagineAllarmi.size(); ++a) {
        const auto& h = e.progetto.Lingue[1].PagineAllarmi[a];
        pg::Pagina nuovo;
        pg::ColoriNuovoAllarme(nuovo);
        std::vector<std::string> attesi;
        for (const std::string* c : {&nuovo.Attributi, &nuovo.ColoreSfondo, &nuovo.ForeScritta, &nuovo.BackAlarm})
            attesi.push_back(pg::ColoreTavolozza(pg::NumeroColore(*c), 1));
        EXPECT_EQ((std::vector<std::string>{h.Attributi, h.ColoreSfondo, h.ForeScritta, h.BackAlarm}), attesi) << a;
    }
    pg::ImpostaMacroDefault(e.progetto, n.t, false, true);
    SalvaERiapri(e.progetto, n, inviata);
}

TEST_F(GiroGenerato, ProjectsOfEveryModelSaveOpenAndCompileAsTheyWereMade) {
    const auto modelli = Modelli();
    ASSERT_FALSE(modelli.empty());
    const char* solo = std::getenv("PARVELA_SEME");
    const std::uint32_t da = solo ? std::uint32_t(std::strtoul(solo, nullptr, 10)) : 0;
    const std::uint32_t a = solo ? da + 1 : std::uint32_t(3 * modelli.size());
    for (std::uint32_t seme = da; seme < a; ++seme) {
        const std::string& m = modelli[seme % modelli.size()];
        SCOPED_TRACE("seed " + std::to_string(seme) + " (PARVELA_SEME=" + std::to_string(seme) + "), model " + m);
        Giro(seme, m);
        if (HasFailure()) break;
    }
}

}  // namespace
}  // namespace parvela::text
