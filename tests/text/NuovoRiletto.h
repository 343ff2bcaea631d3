#pragma once
// A new project of every shipped model as File > New makes it, the edits users make through the
// functions the editors call, and the roads it takes: saved and opened, compiled, read back.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "catalogue/CaricamentoModello.h"
#include "catalogue/ConfigurazioneTerminale.h"
#include "catalogue/FileConfigurazione.h"
#include "common/OffsetLingua.h"
#include "common/StatoComune.h"
#include "common/TabellaCostanti.h"
#include "common/Testo.h"
#include "compile/CompilatoreS20.h"
#include "device/DecodificaS20.h"
#include "platform/MessageSink.h"
#include "platform/ProgramFolder.h"
#include "project/CelleVariabile.h"
#include "project/DocumentoProgetto.h"
#include "project/FileProgetto.h"
#include "project/ModelloVuoto.h"
#include "project/PortaComeScritta.h"
#include "project/OpzioniProgetto.h"
#include "project/ProfiloCatalogo.h"
#include "project/PuliziaImmagini.h"
#include "project/Tavolozza.h"
#include "project/Testi.h"
#include "project/DifferenzeModello.h"
#include "support/TempFolder.h"
#include "graphic/EditorPagina.h"
#include "project/StrutturaProgetto.h"
#include "text/EditorTesto.h"

namespace parvela::text {
namespace {

namespace fs = std::filesystem;
namespace pg = progetto;

constexpr int kOffsetInglese = 10000;

struct UiMuta : pg::InterfacciaProgetto {
    bool Conferma(const std::string&, int) override { return true; }
    void Messaggio(const std::string&, int, int) override {}
    std::string ChiediTesto(int, int, int) override { return ""; }
};

// A new project as the program holds it once its dialog's OK and the options' OK have run.
struct Nuovo {
    pg::ModelloProgetto p;
    pg::ProfiloTerminale t;
    catalogo::StatoTerminale terminale;
};

// The new project as the reader holds the same project once saved: the ways in which the two differ
// that no editor, compile, drawing or later save meets, or that the reader is made to give. What each is:
void ComeRiaperto(pg::ModelloProgetto& p, const pg::ProfiloTerminale& t) {
    auto& lingua = p.Lingue[1];
    // The reader holds one alarm page at least.
    if (pg::Ub(lingua.PagineAllarmi) == 0) pg::RedimPreserve(lingua.PagineAllarmi, 1);
    // The file counts a page's variable records once, by page 1's: every page reads that many, the
    // records past its own empty.
    for (auto& pagina : lingua.Pagine)
        if (t.Grafico() && &pagina != &lingua.Pagine[0] && pagina.Celle.size() < lingua.Pagine[1].Celle.size())
            pagina.Celle.resize(lingua.Pagine[1].Celle.size(), pg::Cella{});
    // A blank cell is " " or empty alike, and so is an alarm's blank text; an alarm with no port of its
    // own reads as port 0, its editor's blank.
    for (auto& pagina : lingua.Pagine)
        for (std::size_t c = 1; c < pagina.Celle.size(); ++c)
            if (pagina.Celle[c].Carattere.empty()) pagina.Celle[c].Carattere = " ";
    for (std::size_t a = 1; a < lingua.AllarmiTesto.size() && t.Testo(); ++a) {
        auto& allarme = lingua.AllarmiTesto[a];
        if (allarme.Com.empty()) allarme.Com = "0";
        for (std::size_t x = 1; x < allarme.Stringhe.size(); ++x)
            if (allarme.Stringhe[x].empty()) allarme.Stringhe[x] = " ";
    }
    // Without a display the file keeps no page, and only a graphic display alarm pages: nothing
    // shows their names.
    if (t.SenzaDisplay()) lingua.Pagine[1].Nome.clear();
    if (!t.Grafico()) lingua.PagineAllarmi[1].Nome.clear();
    // A new alarm's frame colour is not one of the terminal's: the reader takes the palette's nearest,
    // as the compile does.
    if (t.Colori())
        for (std::size_t a = 1; a < lingua.PagineAllarmi.size(); ++a)
            for (auto* c : {&lingua.PagineAllarmi[a].ForeScritta, &lingua.PagineAllarmi[a].BackAlarm,
                            &lingua.PagineAllarmi[a].ColoreSfondo, &lingua.PagineAllarmi[a].Attributi})
                if (!c->empty()) *c = pg::ColoreTavolozza(pg::NumeroColore(*c), 1);
    // An instruction-list project's file names its list, not a ladder: the reader gives none, and no
    // road reads it while the programming kind, fixed when the project is made, is not the ladder.
    if (t.PlcPresente() && p.Dati.Programmazione == 0) p.Dati.Ladder_Dir.clear();
    // The reader sets an ARM terminal's background alarm, whatever the options held.
    if (t.Arm()) p.Dati.BackgroundAlarm = 1;
    // A page's keys: whether a key has an LED is page 1's, and a later page keeps its own mark only
    // beside a lit LED, where the file writes it; a key with no macro is "" or MAC_NULL alike, and a
    // free macro's port is the main port, which the reader gives it.
    for (std::size_t k = 2; k < lingua.Pagine.size(); ++k)
        for (auto& tasto : lingua.Pagine[k].Pulsanti) {
            if (!tasto.LedAct) tasto.Led = 0;
            for (auto* m : {&tasto.MacroP, &tasto.MacroR})
                if (*m == "MAC_NULL") m->clear();
        }
    pg::ImpostaMacroDefault(p, t, false, true);
    // No monochrome object shows its colours, which the file does not keep.
    if (!t.Colori())
        for (auto& pagina : lingua.Pagine)
            for (auto& o : pagina.FunzioniGrafiche) o.ForeColor = o.BackColor = o.ThirdColor = o.FourthColor = "";
    // The file's model line WYL_41 is read as its twin's, which is written back as WYL_41.
    if (p.Dati.Modello == "Model=WYL_41") p.Dati.Modello = "Model=WYL_41R";
    // A port member the options leave empty reads as "0", which the compile reads alike, but for the
    // bits, which the options store as "0" themselves; the second model port's first port reads as written.
    for (std::size_t k = 1; k < p.PorteSeriali.size(); ++k) {
        if (pg::PortaComeScritta(p.Dati.Modello, int(k))) continue;
        auto& s = p.PorteSeriali[k];
        for (auto* x : {&s.protocollo, &s.baud, &s.parita, &s.stops, &s.indPlc, &s.indTerminale, &s.serial, &s.plcArea, &s.nrPlc})
            if (x->empty()) *x = "0";
    }
    // The second model port: the reader fills port 2 from every port section, the last winning, and
    // keeps port 1 as its section wrote it.
    if (pg::SecondaPortaModello(p.Dati.Modello)) {
        pg::PortaSeriale ultima = p.PorteSeriali.back();
        p.PorteSeriali.resize(3);
        p.PorteSeriali[2] = ultima;
    }
}

// Every key macro of the catalogue.
const char* const kMacro[] = {"MAC_PAGE",    "MAC_SETFLG",  "MAC_RESFLG", "MAC_TOGFLG", "MAC_SETOUT", "MAC_RESOUT", "MAC_TOGOUT",
                              "MAC_PULSE",   "MAC_BSET",    "MAC_BCLR",   "MAC_BRES",   "MAC_TOGGLE", "MAC_WRITE",  "MAC_ADD",
                              "MAC_SUB",     "MAC_MOVE",    "MAC_PRINT",  "MAC_LANG",   "MAC_CLOCK",  "MAC_CONTR",  "MAC_HIS",
                              "MAC_WEEKPRG", "MAC_SEGMENT", "MAC_PIPE_0", "MAC_PIPE_1", "MAC_RECIPE"};

// A variable of the filled project, on the terminal's own memory.
pg::Variabile VariabileRiempita(const std::string& tipo, const std::string& id, int cifre, int punto) {
    pg::Variabile v;
    v.tipoVar = tipo, v.idVariabile = id, v.cifreVar = int16_t(cifre), v.puntoVar = int16_t(punto);
    v.valCom = "INTERNAL", v.indVarInt = "DATA", v.bitIndex = tipo == "BIT_STR" ? "3" : "0";
    v.dimVar = "WORD_WIDE", v.varDim = "D11", v.minimo = "-250", v.massimo = "999", v.indIndex = "0";
    return v;
}

// The graphic editor's context for the new project's display, as the page editor makes it.
grafico::ContestoEditor ContestoGrafico(const Nuovo& n) {
    const auto& c = n.terminale.ConfigurazioneTerminale;
    grafico::ContestoEditor e;
    e.display = {c.X_max, c.Y_max, n.t.N_cols, n.t.N_rows, n.t.Colori()};
    e.modello = n.p.Dati.Modello;
    e.touch = pg::Maiuscolo(n.t.Keys) == "TOUCH";
    e.plc = n.t.PlcPresente();
    return e;
}

class NuovoRiletto : public ::testing::Test {
protected:
    test::TempFolder dir;
    platform::RecordingMessageSink messaggi;
    UiMuta ui;

    void SetUp() override {
        fs::copy_file(fs::path(PARVELA_SHIPPED_DATA) / "Parvela.cfg", dir / "Parvela.cfg");
        platform::SetProgramFolder(dir.path());
        comune::ResetComune();
        comune::CaricaValoriCostantiVestrel();
        comune::ImpostaOffsetLingua(kOffsetInglese);
    }
    void TearDown() override {
        compile::ResetCompilato();
        comune::ImpostaOffsetLingua(0);
        catalogo::ResetTerminale();
        comune::ResetComune();
        platform::SetProgramFolder({});
    }

    static std::vector<std::string> Modelli() {
        bool valido = false;
        auto m = catalogo::LeggiTerminaliDisponibiliFileConfigurazione(&valido);
        EXPECT_TRUE(valido);
        return m;
    }

    // The text editor (of the alarms or of the pages) over the new project, as its window holds it.
    template <class F>
    void ConEditorTesto(Nuovo& n, bool allarmi, F&& fa) {
        pg::DocumentoProgetto d(n.p);
        AmbienteTesto a{n.t, ui, kOffsetInglese};
        StatoTesto st;
        EditorTesto editor(d, a, st, allarmi);
        fa(editor);
    }

    // File > New for the model: the dialog's OK, the options confirmed as preset, the text alarm
    // editor's first alarm, the page template.
    Nuovo Crea(const std::string& modello, bool ladder) {
        Nuovo n;
        const std::string linea = "Model=" + modello;
        pg::ProfiloDaCatalogo(linea, n.t);
        n.terminale.ConfigurazioneTerminale.LineaModello = linea;
        catalogo::CaricaTerminale(n.terminale, linea);
        catalogo::Terminale() = n.terminale;
        (void)catalogo::LeggiSezioneVarAttr(catalogo::Terminale());
        catalogo::AnnunciaTerminale(catalogo::Terminale());
        const catalogo::ConfigurazioneTerminale& c = n.terminale.ConfigurazioneTerminale;
        pg::InizializzazioneArray(n.p);
        n.p.Flag.ProgettoSenzaNome = true;
        pg::PreparaNuovoProgetto(n.p, n.t, c, linea, "nuovo", ladder, platform::ProgramFolder(), kOffsetInglese);

        const pg::CapacitaOpzioni cap = pg::CapacitaCorrenti(n.p, n.terminale);
        const pg::LettoreConfigurazione cfg = pg::LettoreCorrente();
        pg::StatoOpzioni s = pg::CaricaStato(n.p, cap, cfg, pg::TestoConfigurazioneCorrente(), kOffsetInglese);
        pg::PresetNuovoProgetto(s, cap, cfg);
        pg::VisualizzaMultiPorte(s, cap, s.dati.MultiPort != 0);
        pg::SalvaStato(s, cap, cfg, n.p);
        pg::ImpostaMacroDefault(n.p, n.t, false);

        pg::ColoriNuovoProgetto(n.p, c);
        if (n.t.Testo())
            ConEditorTesto(n, true, [](EditorTesto& allarmi) {
                int primo = 1;
                allarmi.CaricaAllarme(primo);
            });
        if (!n.t.SenzaDisplay()) pg::CreaArrayZeroPagina(n.p);
        pg::AzzeraInfoProgetto(n.p.Dati);
        return n;
    }

    // The first edits a user makes, through the functions the editors call: a page appended, an
    // alarm added, a text typed on a text page, a filled rectangle and a variable drawn on a graphic
    // one, a macro set on the first key.
    void PrimeModifiche(Nuovo& n) {
        if (n.t.SenzaDisplay()) return;
        pg::ContestoModifica m{n.p, n.t, ui, kOffsetInglese};
        pg::AggiungiPagina(m);
        pg::AggiungiAllarmeNew(m, std::max(1, n.t.N_cols * n.t.N_rows));
        auto& pagina = n.p.Lingue[1].Pagine[1];
        if (n.t.Testo()) {
            ConEditorTesto(n, false, [](EditorTesto& editor) {
                int prima = 1;
                editor.CaricaPagina(prima);
                editor.Click(1);
                for (char k : std::string("Livello")) editor.KeyPress(k);
            });
        } else {
            grafico::ContestoEditor e = ContestoGrafico(n);
            grafico::DialoghiCreazione dialoghi;
            dialoghi.Variabile = [](pg::ModelloProgetto& q, int pg, int v, const std::string&) {
                auto& var = q.Lingue[1].Pagine[size_t(pg)].Celle[size_t(v)].Var.Modifica();
                var.inizioVariabile = int16_t(v), var.tipoVar = "WORD", var.idVariabile = "10", var.cifreVar = 5;
                var.valCom = "INTERNAL", var.indVarInt = "DATA", var.bitIndex = "0";
                return true;
            };
            EXPECT_GT(grafico::CreaOggetto(n.p, 1, grafico::Strumento::RettangoloPieno, {4, 4, 40, 20, true, 255}, e, dialoghi), 0);
            EXPECT_GT(grafico::CreaOggetto(n.p, 1, grafico::Strumento::Variabile, {8, 30, 40, 10, false, 0}, e, dialoghi), 0);
        }
        if (pg::Ub(pagina.Pulsanti) >= 1) {
            pagina.Pulsanti[1].MacroP = "MAC_PAGE";
            pagina.Pulsanti[1].ParametriP[1] = "2";
        }
    }

    // Everything the family holds, past the first edits: a second language named and written beyond
    // ASCII, three pages and alarms, a signed number with decimals, a string and a bit string with their
    // tables in both languages, macros on pressed and released keys and an LED, the graphic page's
    // objects, a PLC's input filters, timer and counter modes. `stretto`: no third page nor alarms past
    // the first, for a model whose page image has little room below its PLC's blocks.
    void Riempi(Nuovo& n, bool stretto = false) {
        PrimeModifiche(n);
        if (n.t.SenzaDisplay()) return;
        struct UiNome : UiMuta {
            std::string ChiediTesto(int, int, int) override { return "Fran\xE7" "ais"; }
        } nome;
        pg::ContestoModifica m{n.p, n.t, nome, kOffsetInglese};
        pg::AggiungiLingua(m, "8");
        ASSERT_EQ(pg::Ub(n.p.Lingue), 2);
        if (!stretto) {
            pg::AggiungiPagina(m);
            for (int a = 0; a < 2; ++a) pg::AggiungiAllarmeNew(m, std::max(1, n.t.N_cols * n.t.N_rows));
        }
        const std::string voci[2][3] = {{"", "\xC9t\xE9", "Hiver \xFC"}, {"", "\xD6" "ff", "\xE0 pi\xE8"}};
        for (int l = 1; l <= 2; ++l) {
            auto& lingua = n.p.Lingue[size_t(l)];
            pg::Redim(lingua.VarStringhe, 1);
            auto& s = lingua.VarStringhe[1];
            s.NomeVar = "DATA12", s.Com = "INTERNAL", s.IndPlc = "0";
            s.Stringhe = {voci[l - 1][0], voci[l - 1][1], voci[l - 1][2]};
            pg::Redim(lingua.VarBitStringhe, 1);
            auto& b = lingua.VarBitStringhe[1];
            b.NomeVar = "DATA13", b.Com = "INTERNAL", b.IndPlc = "0";
            b.Vero[4] = l == 1 ? "S\xEC " : "Oui";
            b.Falso[4] = l == 1 ? "N\xF2 " : "Non";
            if (!n.t.Testo()) continue;
            auto& celle = lingua.Pagine[2].Celle;
            const std::string scritta = l == 1 ? "Temp\xE9rature \xB0" "C" : "\xC4nderung \xDF";
            for (std::size_t i = 0; i < scritta.size() && i + 1 < celle.size(); ++i) celle[i + 1].Carattere = std::string(1, scritta[i]);
            for (std::size_t a = 1; a < lingua.AllarmiTesto.size(); ++a)
                for (std::size_t x = 1; x < lingua.AllarmiTesto[a].Stringhe.size() && x <= 4; ++x)
                    lingua.AllarmiTesto[a].Stringhe[x] = std::string(1, char(0xC0 + a + x + 4 * l));
        }
        auto& pagina = n.p.Lingue[1].Pagine[2];
        if (n.t.Testo()) {
            const int colonne = n.t.N_cols;
            auto metti = [&](int cella, int larghezza, pg::Variabile v) {
                v.inizioVariabile = int16_t(cella);
                for (int c = cella; c < cella + larghezza && c < int(pagina.Celle.size()); ++c) pagina.Celle[size_t(c)].Var = v;
            };
            if (n.t.N_rows >= 2 && colonne >= 12) {
                metti(colonne + 1, 6, VariabileRiempita("INT", "10", 3, 1));
                metti(colonne + 8, 3, VariabileRiempita("STR", "12", 3, 0));
            }
            if (n.t.N_rows >= 3 && colonne >= 4) metti(2 * colonne + 1, 3, VariabileRiempita("BIT_STR", "13", 3, 0));
        } else {
            RiempiGrafico(n);
        }
        auto& tasti = pagina.Pulsanti;
        if (pg::Ub(tasti) >= 2) {
            tasti[1].MacroP = "MAC_PAGE";
            tasti[1].ParametriP[1] = stretto ? "1" : "3";
            tasti[2].MacroR = "MAC_PAGE";
            tasti[2].ParametriR[1] = "1";
        }
        // The last key with an LED lights it on page 2.
        const auto& primi = n.p.Lingue[1].Pagine[1].Pulsanti;
        for (std::size_t k = std::min(primi.size(), tasti.size()); k-- > 1;)
            if (primi[k].Led) {
                tasti[k].Led = tasti[k].LedAct = -1;
                break;
            }
        if (n.t.PlcPresente()) {
            const auto& c = n.terminale;
            n.p.Plc.Filtri.assign(std::size_t(std::max<int>(0, c.DimFiltroIngressi)), 1);
            if (!n.p.Plc.Filtri.empty()) n.p.Plc.Filtri.back() = 7;
            n.p.Plc.Timers.assign(std::size_t(std::max<int>(0, c.DimModoTimer)), 0);
            if (n.p.Plc.Timers.size() > 3) n.p.Plc.Timers[3] = 1;
            n.p.Plc.Counters.assign(std::size_t(std::max<int>(0, c.DimModoContatori)), 0);
            if (!n.p.Plc.Counters.empty()) n.p.Plc.Counters.back() = 1;
        }
    }

    // Page 2 of a graphic project: a drawing of each kind, a text, the three variables, a bar, a graph,
    // a gauge, a picture of 5 x 3 pixels and, on a touch screen, a touch key; a text and a frame on
    // every alarm page.
    void RiempiGrafico(Nuovo& n) {
        const auto& c = n.terminale.ConfigurazioneTerminale;
        grafico::ContestoEditor e = ContestoGrafico(n);
        e.PixelPerColonna = std::max(1, (c.X_max + 1) / std::max(1, n.t.N_cols));
        e.PixelPerRiga = std::max(1, (c.Y_max + 1) / std::max(1, n.t.N_rows));
        grafico::DialoghiCreazione dialoghi;
        const std::vector<pg::Variabile> daDare = {VariabileRiempita("INT", "10", 3, 1), VariabileRiempita("STR", "12", 3, 0),
                                                   VariabileRiempita("BIT_STR", "13", 3, 0)};
        std::size_t prossima = 0;
        dialoghi.Variabile = [&](pg::ModelloProgetto& q, int pagina, int v, const std::string& tipo) {
            auto& var = q.Lingue[1].Pagine[size_t(pagina)].Celle[size_t(v)].Var.Modifica();
            var = tipo.empty() ? daDare[prossima++ % daDare.size()] : VariabileRiempita(tipo, std::to_string(20 + v), 3, 0);
            if (!tipo.empty()) var.minimo = "0";
            var.inizioVariabile = int16_t(v);
            return true;
        };
        dialoghi.Testo = [](grafico::DatiInput& d) { d.testoRisultato = "\xC9t\xE9"; };
        dialoghi.Immagine = [](pg::Pixel& img) {
            img.larghezza = 5, img.altezza = 3;
            for (int i = 0; i < 15; ++i) img.rgb.push_back(i % 2 ? 0xFFFFFF : i * 0x010203);
            return true;
        };
        dialoghi.Pulsante = [](pg::ModelloProgetto& q, int pagina, int k) {
            for (int l = 1; l <= pg::Ub(q.Lingue); ++l) {
                auto& tasto = q.Lingue[size_t(l)].Pagine[size_t(pagina)].PulsantiGrafici[size_t(k)];
                tasto.MacroP = "MAC_PAGE";
                tasto.ParametriP[1] = "1";
                // The ports as the reader fills them: a free macro's is the main port.
                tasto.ParametriP[3] = tasto.ParametriR[3] = q.Dati.MainCom;
                pg::Redim(tasto.Testi, 1);
                tasto.Testi[1].Testo = l == 1 ? "Av\xE0nti" : "Su\xEFte";
                tasto.Testi[1].X = "2", tasto.Testi[1].Y = "2", tasto.Testi[1].Attr = "30", tasto.Testi[1].Attr2 = "10";
                tasto.Testi[1].Attr3 = "D11";
            }
        };
        const int w = c.X_max, h = c.Y_max;
        int fatti = 0;
        namespace st = grafico::Strumento;
        for (int s : {st::Rettangolo, st::ArrotondatoPieno, st::Cerchio, st::Cornice, st::Testo, st::Variabile, st::Variabile,
                      st::Variabile, st::IstoOrizzontale, st::Grafico, st::Tachimetro, st::Immagine, st::Pulsante}) {
            if (s == st::Pulsante && !e.touch) continue;
            const double x = (fatti * 13) % std::max(1, w / 2), y = (fatti * 7) % std::max(1, h / 2);
            ++fatti;
            EXPECT_GT(grafico::CreaOggetto(n.p, 2, s, {x, y, double(w / 4), double(h / 4), false, 0}, e, dialoghi), 0) << s;
        }
        for (auto& o : n.p.Lingue[2].Pagine[2].FunzioniGrafiche)
            if (o.Tipo == "TEXT") o.Car = "\xC7" "a";
        grafico::ContestoEditor allarmi = e;
        allarmi.pagine = &pg::Lingua::PagineAllarmi;
        for (int a = 1; a <= pg::Ub(n.p.Lingue[1].PagineAllarmi); ++a) {
            EXPECT_GT(grafico::CreaOggetto(n.p, a, st::Testo, {4, 4, double(w / 3), 10, false, 0}, allarmi, dialoghi), 0);
            EXPECT_GT(grafico::CreaOggetto(n.p, a, st::Rettangolo, {2, 2, double(w / 2), double(h / 2), false, 0}, allarmi, dialoghi), 0);
        }
    }

    // Past the full project, what few users reach: every language the catalogue allows, a last page
    // past an empty one, a variable of every type with its attributes (bit 15, an index, a scale with a
    // divisor, signed, BCD, a fieldbus area on the second port), a string of forty characters with
    // its table's texts at full length and the top of the character set, every key macro and every
    // LED lit, and on graphic displays pictures of an odd width and of the display's size, a menu,
    // touch keys of every macro and an alarm page with a picture; text alarms to the last number.
    void RiempiRaro(Nuovo& n, int lingue, bool ultimoAllarme, bool stretto) {
        Riempi(n, stretto);
        if (n.t.SenzaDisplay()) return;
        struct UiNome : UiMuta {
            std::string ChiediTesto(int, int, int) override { return "Lingua \xFF\xFE\xFD\xFC\xFB\xFA\xF9\xF8\xF7"; }
        } nome;
        pg::ContestoModifica m{n.p, n.t, nome, kOffsetInglese};
        while (pg::Ub(n.p.Lingue) < lingue) pg::AggiungiLingua(m, "5");
        ASSERT_EQ(pg::Ub(n.p.Lingue), lingue);
        if (!stretto) {
            pg::AggiungiPagina(m);  // left empty
            pg::AggiungiPagina(m);
        }
        int ultima = pg::Ub(n.p.Lingue[1].Pagine);
        const std::string alto(40, '\xFF');
        const std::string alti = std::string("\xFE\xFD\xFC\xFB\xFA\x01\x06\x07\x03") + std::string(31, '\xFF');
        for (int l = 1; l <= pg::Ub(n.p.Lingue) && !stretto; ++l) {
            auto& lingua = n.p.Lingue[size_t(l)];
            pg::Redim(lingua.VarStringhe, 2);
            auto& s = lingua.VarStringhe[2];
            s.NomeVar = "DATA70", s.Com = "INTERNAL", s.IndPlc = "0";
            s.Stringhe = {"", alti, alto, std::string(40, 'A' + char(l))};
            if (l > 2) lingua.VarStringhe[1] = n.p.Lingue[1].VarStringhe[1], lingua.VarBitStringhe = n.p.Lingue[1].VarBitStringhe;
        }
        struct Tipo {
            const char *tipo, *largo;
            int cifre, punto;
        };
        // The ones a narrow project keeps first.
        const Tipo tipi[] = {{"STR", "BYTE_WIDE", 40, 0},  {"BIT_STR", "WORD_WIDE", 3, 0}, {"WORD", "BYTE_WIDE", 3, 0},
                             {"INT", "LONG_WIDE", 6, 2},   {"INT_0", "WORD_WIDE", 4, 0},  {"HEXA", "LONG_WIDE", 8, 0},
                             {"BIN", "WORD_WIDE", 16, 0},  {"FLOAT", "DOUBLE_WIDE", 8, 3}, {"ASCII", "WORD_WIDE", 2, 0},
                             {"WORD_64", "DOUBLE_WIDE", 12, 0}, {"TIMER", "WORD_WIDE", 4, 1}, {"TIME", "WORD_WIDE", 8, 0},
                             {"DATE", "WORD_WIDE", 8, 0},  {"DOW", "WORD_WIDE", 3, 0}};
        std::vector<pg::Variabile> vars;
        int id = 70;
        for (const Tipo& t : tipi) {
            pg::Variabile v = VariabileRiempita(t.tipo, std::to_string(t.tipo == std::string("STR") ? 70 : ++id), t.cifre, t.punto);
            v.dimVar = t.largo;
            v.ENA = v.IMM = v.REMM = v.RFS = v.BOX = v.PWD = v.PASSWORD = v.RIC = v.BW = 1;
            v.index = 1, v.indIndex = "65535", v.nEleIndex = 255;
            v.ENG = 1, v.sMinENG = 7, v.sMaxENG = 3, v.tMinENG = -12.5, v.tMaxENG = 4000;
            v.OMR_HEX = 1, v.CAL = 1;
            v.minimo = "-2147483647", v.massimo = "2147483647";
            if (t.tipo == std::string("BIT_STR")) v.bitIndex = "15", v.indVarInt = "FLAG";
            if (t.tipo == std::string("WORD")) v.valCom = "COM_1", v.indPlc = 255, v.indVarInt = "HR";
            if (t.tipo == std::string("INT_0")) v.valCom = "COM_0", v.indPlc = 31, v.indVarInt = "DM";
            // The third port, on a model that has one.
            if (t.tipo == std::string("HEXA") && pg::Ub(n.p.PorteSeriali) >= 3) v.valCom = "COM_2", v.indPlc = 7, v.indVarInt = "COIL";
            vars.push_back(v);
        }
        if (n.t.Testo()) {
            // A variable a row, from the last page on, pages added as they fill; the last row of the
            // last page holds the top of the character set. A narrow project has no room for them.
            const int righe = n.t.N_rows, celle = n.t.N_cols * righe;
            std::vector<std::pair<int, int>> posti;  // page, row
            if (stretto) {
                vars.clear();
            } else {
                while (int(vars.size()) >= righe * (pg::Ub(n.p.Lingue[1].Pagine) - ultima + 1)) pg::AggiungiPagina(m);
                for (int pagina = ultima; pagina <= pg::Ub(n.p.Lingue[1].Pagine); ++pagina)
                    for (int r = 0; r < righe; ++r) posti.emplace_back(pagina, r);
                ultima = pg::Ub(n.p.Lingue[1].Pagine);
            }
            for (std::size_t k = 0; k < vars.size(); ++k) {
                auto& c = n.p.Lingue[1].Pagine[size_t(posti[k].first)].Celle;
                const int da = 1 + posti[k].second * n.t.N_cols;
                vars[k].inizioVariabile = int16_t(da);
                for (int x = da; x < da + std::min(pg::CelleVariabile(vars[k]), n.t.N_cols); ++x) c[size_t(x)].Var = vars[k];
            }
            for (int l = 1; l <= pg::Ub(n.p.Lingue); ++l) {
                auto& c = n.p.Lingue[size_t(l)].Pagine[size_t(ultima)].Celle;
                for (int x = celle - n.t.N_cols + 1; x <= celle; ++x) c[size_t(x)].Carattere = std::string(1, char(x % 7 == 0 ? 1 + x % 6 : 0xFF - x % 5));
            }
            // Text alarms to the last number, the last one's texts at full length.
            while (ultimoAllarme && pg::Ub(n.p.Lingue[1].AllarmiTesto) < pg::kMassimoAllarmi) pg::AggiungiAllarmeNew(m, celle);
            for (int l = 1; l <= pg::Ub(n.p.Lingue); ++l) {
                auto& a = n.p.Lingue[size_t(l)].AllarmiTesto.back();
                for (std::size_t x = 1; x < a.Stringhe.size(); ++x) a.Stringhe[x] = std::string(1, char(0xFF - (x + l) % 3));
            }
        } else {
            RiempiGraficoRaro(n, ultima, vars, ultimoAllarme);
        }
        // The options at the ends of their fields, every flag set, the last page the first shown.
        auto& d = n.p.Dati;
        d.iniPage = std::to_string(ultima), d.iniDelay = "65535", d.allScroll = "255", d.ComDelay = "255", d.Espansioni = 31;
        d.pipe_0to1_0 = "-32768", d.pipe_0to1_1 = "65535", d.pipe_0to1_n = "1", d.pipe_0to1_t = "-1";
        d.pipe_1to0_0 = "32767", d.pipe_1to0_1 = "0", d.pipe_1to0_n = "255", d.pipe_1to0_t = "32768";
        for (std::int16_t* f : {&d.MultiPlc, &d.Pipeline, &d.Beeper, &d.LocalHandShake, &d.Clock, &d.NumKey, &d.BeepAlarm, &d.Dac_GSM,
                                &d.ModBusWriteMode, &d.PipeHex})
            *f = 1;
        // The modems are a PLC terminal's: the options clear them on any other, and its file keeps none.
        if (n.t.PlcPresente()) d.TCiclo = "41", d.Modem_0 = d.Modem_1 = 1;
        else d.LocalAlarmAddr = "65535";
        for (std::size_t k = 1; k < n.p.PorteSeriali.size(); ++k) {
            auto& porta = n.p.PorteSeriali[k];
            porta.baud = "115200", porta.parita = "ODD_PARITY", porta.stops = "2", porta.bits = "7";
            porta.indTerminale = "255", porta.indPlc = "255", porta.nrPlc = "255", porta.plcArea = "65535";
        }
        // Every macro on the keys of the last page, pressed and released, every LED lit.
        auto& tasti = n.p.Lingue[1].Pagine[size_t(ultima)].Pulsanti;
        const auto& primi = n.p.Lingue[1].Pagine[1].Pulsanti;
        std::size_t i = 0;
        for (std::size_t k = 1; k < tasti.size() && k < primi.size(); ++k) {
            for (auto [nome, par] : {std::pair{&tasti[k].MacroP, &tasti[k].ParametriP}, std::pair{&tasti[k].MacroR, &tasti[k].ParametriR}}) {
                *nome = kMacro[i++ % std::size(kMacro)];
                (*par)[1] = *nome == "MAC_PAGE" ? std::to_string(ultima) : "1";
                (*par)[2] = "15";
                // The ports in turn, each with the PLC of the highest address.
                (*par)[3] = i % 3 == 0 ? "INTERNAL" : "COM_" + std::to_string(i % 2);
                (*par)[4] = "255";
            }
            if (primi[k].Led) tasti[k].Led = tasti[k].LedAct = -1;
        }
    }

    // The graphic part of RiempiRaro, on the last page.
    void RiempiGraficoRaro(Nuovo& n, int ultima, const std::vector<pg::Variabile>& vars, bool ultimoAllarme) {
        const auto& c = n.terminale.ConfigurazioneTerminale;
        grafico::ContestoEditor e = ContestoGrafico(n);
        e.PixelPerColonna = std::max(1, (c.X_max + 1) / std::max(1, n.t.N_cols));
        e.PixelPerRiga = std::max(1, (c.Y_max + 1) / std::max(1, n.t.N_rows));
        const int w = c.X_max + 1, h = c.Y_max + 1;
        grafico::DialoghiCreazione dialoghi;
        std::size_t prossima = 0;
        int grafico = 0;
        dialoghi.Variabile = [&](pg::ModelloProgetto& q, int pagina, int v, const std::string& tipo) {
            auto& var = q.Lingue[1].Pagine[size_t(pagina)].Celle[size_t(v)].Var.Modifica();
            if (tipo.empty()) {
                var = vars[prossima++ % vars.size()];
            } else {
                // Graphs of each kind in turn; bars and graphs with their references, a dial on its
                // data words' scale.
                static const char* grafici[] = {"GRAPH", "GRAPH_XY", "GRAPH_GAUSS"};
                const std::string t = tipo == "GRAPH" ? grafici[grafico++ % 3] : tipo;
                var = VariabileRiempita(t, std::to_string(90 + v), 4, 0);
                var.minimo = "-100", var.massimo = "30000", var.Num_Ref = 3, var.Div_AsseY = 5;
                var.ENG = 1, var.sMinENG = 2, var.sMaxENG = 9, var.tMinENG = -7;
                var.Ref0 = 11, var.Ref1 = 1200, var.CAL = 1, var.MaxBitScale = 250;
            }
            var.inizioVariabile = int16_t(v);
            return true;
        };
        int figura = 0;
        dialoghi.Immagine = [&](pg::Pixel& img) {
            // Odd widths, then the whole display.
            const int lati[][2] = {{13, 7}, {1, 9}, {w, h}};
            img.larghezza = lati[figura][0], img.altezza = lati[figura][1];
            ++figura;
            for (int y = 0; y < img.altezza; ++y)
                for (int x = 0; x < img.larghezza; ++x) img.rgb.push_back((x * 7 + y * 3) % 5 < 2 ? 0 : 0xFFFFFF - x * 0x010101 % 0x808080);
            return true;
        };
        dialoghi.Menu = [](pg::ModelloProgetto& q, int pagina, int k) {
            for (int l = 1; l <= pg::Ub(q.Lingue); ++l) {
                auto& menu = q.Lingue[size_t(l)].Pagine[size_t(pagina)].MenuGrafici[size_t(k)];
                menu.NumItem = 8, menu.DimItem = "D11", menu.CursorShape = 1, menu.AddrPos = "DATA80";
                for (int v = 1; v <= 8; ++v) {
                    auto& voce = menu.Voci[size_t(v)];
                    voce.Text = std::string(v, '\xFF') + std::to_string(l);
                    voce.Macro = v % 2 ? "MAC_PAGE" : "MAC_WRITE";
                    voce.Address = std::to_string(v), voce.Value = 65535 - v, voce.IndPlc = "0", voce.ValCom = q.Dati.MainCom;
                }
            }
            return true;
        };
        std::size_t mac = 0;
        dialoghi.Pulsante = [&](pg::ModelloProgetto& q, int pagina, int k) {
            const std::string p = kMacro[mac++ % std::size(kMacro)], r = kMacro[mac++ % std::size(kMacro)];
            for (int l = 1; l <= pg::Ub(q.Lingue); ++l) {
                auto& tasto = q.Lingue[size_t(l)].Pagine[size_t(pagina)].PulsantiGrafici[size_t(k)];
                tasto.MacroP = p, tasto.MacroR = r;
                // Every other key shows a picture.
                if (mac % 4 == 0) tasto.Tipo = "1", tasto.Immagine = std::to_string(pg::Ub(q.RegistroImmagini));
                for (auto* par : {&tasto.ParametriP, &tasto.ParametriR}) (*par)[1] = "1", (*par)[2] = "15", (*par)[3] = mac % 3 ? "COM_0" : "COM_1", (*par)[4] = "255";
                pg::Redim(tasto.Testi, 1);
                tasto.Testi[1].Testo = std::string(8, '\xFE');
                tasto.Testi[1].X = "1", tasto.Testi[1].Y = "1", tasto.Testi[1].Attr = "40", tasto.Testi[1].Attr2 = "12";
                tasto.Testi[1].Attr3 = "D11";
            }
        };
        namespace st = grafico::Strumento;
        int fatti = 0;
        auto crea = [&](int s) {
            const double x = (fatti * 11) % std::max(1, w / 2), y = (fatti * 5) % std::max(1, h / 2);
            ++fatti;
            EXPECT_GT(grafico::CreaOggetto(n.p, ultima, s, {x, y, double(w / 4), double(h / 4), false, 0}, e, dialoghi), 0) << s;
        };
        for (std::size_t k = 0; k < vars.size(); ++k) crea(st::Variabile);
        for (int s : {st::IstoVerticale, st::Slide, st::Tachimetro2, st::Grafico, st::Grafico, st::Grafico, st::Immagine, st::Immagine,
                      st::Immagine, st::Menu})
            crea(s);
        // Picture values: a picture variable over the three pictures and a bit picture variable, with
        // their tables.
        auto& lingua = n.p.Lingue[1];
        const int figure = pg::Ub(n.p.RegistroImmagini);
        for (const char* tipo : {"OBJ", "BIT_OBJ"}) {
            pg::Variabile v = VariabileRiempita(tipo, tipo == std::string("OBJ") ? "85" : "86", 1, 0);
            v.minimo = "0", v.massimo = "2", v.bitIndex = tipo == std::string("OBJ") ? "0" : "15";
            dialoghi.Variabile = [v](pg::ModelloProgetto& q, int pagina, int m, const std::string&) {
                auto& x = q.Lingue[1].Pagine[size_t(pagina)].Celle[size_t(m)].Var.Modifica();
                x = v;
                x.inizioVariabile = int16_t(m);
                return true;
            };
            crea(st::Variabile);
        }
        pg::Redim(lingua.ObjStringhe, 1);
        lingua.ObjStringhe[1].NomeVar = "DATA85", lingua.ObjStringhe[1].Com = "INTERNAL", lingua.ObjStringhe[1].IndPlc = "0";
        lingua.ObjStringhe[1].Stringhe = {"", std::to_string(figure), std::to_string(figure - 1), std::to_string(figure - 2)};
        pg::Redim(lingua.ObjBitStringhe, 1);
        lingua.ObjBitStringhe[1].NomeVar = "DATA86", lingua.ObjBitStringhe[1].Com = "INTERNAL", lingua.ObjBitStringhe[1].IndPlc = "0";
        lingua.ObjBitStringhe[1].Falso[16] = std::to_string(figure - 1);
        lingua.ObjBitStringhe[1].Vero[16] = std::to_string(figure);
        if (e.touch)
            for (std::size_t k = 0; k < std::size(kMacro) / 2; ++k) crea(st::Pulsante);
        grafico::ContestoEditor allarmi = e;
        allarmi.pagine = &pg::Lingua::PagineAllarmi;
        figura = 0;
        pg::ContestoModifica m{n.p, n.t, ui, kOffsetInglese};
        while (ultimoAllarme && pg::Ub(n.p.Lingue[1].PagineAllarmi) < pg::kMassimoAllarmi) pg::AggiungiAllarmeNew(m, 1);
        const int a = pg::Ub(n.p.Lingue[1].PagineAllarmi);
        EXPECT_GT(grafico::CreaOggetto(n.p, a, st::Immagine, {1, 1, 10, 10, false, 0}, allarmi, dialoghi), 0);
        // A text of the display's width at the top of the character set.
        dialoghi.Testo = [w](grafico::DatiInput& t) { t.testoRisultato = std::string(std::size_t(std::max(1, w / 6)), '\xFF'); };
        EXPECT_GT(grafico::CreaOggetto(n.p, a, st::Testo, {0, 20, double(w - 1), 10, false, 0}, allarmi, dialoghi), 0);
        EXPECT_GT(grafico::CreaOggetto(n.p, ultima, st::Testo, {0, 0, double(w - 1), 10, false, 0}, e, dialoghi), 0);
    }

    // Saved as File > Save writes it, and opened as File > Open reads it.
    pg::EsitoLettura Riaperto(pg::ModelloProgetto p, const pg::ProfiloTerminale& t) {
        if (t.Grafico()) pg::PuliziaImmagini(p, t);
        pg::OpzioniLettura o;
        o.offsetLingua = kOffsetInglese;
        pg::EsitoLettura r = pg::LeggiProgetto(pg::ScriviProgetto(p, t), pg::ProfiloDaCatalogo, o);
        // The file an open saves is opened and saved untouched again: the same bytes.
        if (r.ok) {
            const std::string riscritto = pg::ScriviProgetto(r.modello, r.profilo);
            const pg::EsitoLettura r2 = pg::LeggiProgetto(riscritto, pg::ProfiloDaCatalogo, o);
            EXPECT_TRUE(r2.ok) << r2.riga << ": " << r2.dettaglio;
            if (r2.ok) {
                EXPECT_EQ(PrimaRigaDiversa(pg::ScriviProgetto(r2.modello, r2.profilo), riscritto), "");
            }
        }
        return r;
    }

    // The pages' image, or the message of a compile that failed.
    std::string Compila(const pg::ModelloProgetto& p, const catalogo::StatoTerminale& terminale) {
        compile::ResetCompilato();
        messaggi.messaggi.clear();
        compile::ContestoS20 c = compile::ContestoTerminale(terminale);
        c.fileUscita.clear();
        if (!compile::CompilaPagine(p, c))
            return "failed: " + (messaggi.messaggi.empty() ? std::string() : messaggi.messaggi.back().testo);
        return compile::Compilato().righe;
    }

    // The image sent, as the receive decodes what the terminal sends back of it: a model the type
    // codes do not name (0000, and WYL_33's 0026) is asked for, and the user names it; the receive
    // ends what it got with the end record, which an interpreted ladder's image lacks.
    static device::decodifica::EsitoDecodifica Ricevuta(const Nuovo& n, const std::string& inviata) {
        device::decodifica::ContestoDecodifica c = device::decodifica::ContestoProgramma();
        c.sceltaModello = [&n] { return n.p.Dati.Modello; };
        const bool fine = inviata.find("S9030000FC") != std::string::npos;
        return device::decodifica::DecodificaS20(fine ? inviata : inviata + "S9030000FC\r\n", c);
    }

    // The first line in which two images differ, both ways: a whole image says little.
    static std::string PrimaRigaDiversa(const std::string& a, const std::string& b) {
        std::size_t i = 0;
        while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
        if (i == a.size() && i == b.size()) return "";
        const std::size_t riga = a.rfind('\n', i == 0 ? 0 : i - 1);
        const std::size_t da = riga == std::string::npos ? 0 : riga + 1;
        return a.substr(da, a.find('\n', i) - da) + " | " + b.substr(da, b.find('\n', i) - da);
    }

    // The first save of the project is the file every later save writes: reopened and saved
    // untouched, the same bytes.
    static void StessoFile(const Nuovo& n, const pg::EsitoLettura& r) {
        pg::ModelloProgetto p = n.p;
        if (n.t.Grafico()) pg::PuliziaImmagini(p, n.t);
        EXPECT_EQ(PrimaRigaDiversa(pg::ScriviProgetto(p, n.t), pg::ScriviProgetto(r.modello, r.profilo)), "");
    }

    void Confronta(const Nuovo& n, const pg::ModelloProgetto& riaperto) {
        pg::ModelloProgetto atteso = n.p;
        ComeRiaperto(atteso, n.t);
        // Both roads send the terminal the same pages.
        EXPECT_EQ(PrimaRigaDiversa(Compila(riaperto, n.terminale), Compila(n.p, n.terminale)), "");
        const auto d = test::DifferenzeModello(atteso, riaperto);
        std::string elenco;
        for (std::size_t k = 0; k < d.size() && k < 12; ++k) elenco += "\n  " + d[k];
        EXPECT_TRUE(d.empty()) << d.size() << " fields differ:" << elenco;
        EXPECT_EQ(pg::ContenutoProgetto::Da(atteso) == pg::ContenutoProgetto::Da(riaperto), d.empty());
    }
};

}  // namespace
}  // namespace parvela::text
