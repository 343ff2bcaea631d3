/*
 * Sets up and inspects the state behind an editor window. SetUp configures the terminal, sizes the
 * project and wraps it in a document; a test then opens a window on that document and the session,
 * picks a tool with Strumento, sends mouse events and reads the outcome back from the project
 * through Ogg and Numero. SalvaERileggi and OgniOggettoNellaPagina carry that outcome on through
 * the file format and the page compiler. RispostePredefinite must follow SetUp, which empties the
 * dialog answers.
 */
#pragma once
// The graphic page editor window's bench: a project of two languages and two pages on a 240 x 128
// monochrome touch display, the window's shared state and the dialogs' usual answers.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <cstdlib>
#include <sstream>

#include "../support/Mouse.h"
#include "catalogue/ConfigurazioneTerminale.h"
#include "compile/Fixture.h"
#include "project/FileProgetto.h"
#include "graphic/SelezioneGrafica.h"
#include "graphic/StrumentiGrafici.h"
#include "graphic/draw/TestoTerminale.h"
#include "graphic/ui/FinestraGrafica.h"
#include "graphic/ui/frmToolWindow.h"
#include "platform/MessageSink.h"
#include "platform/ProgramFolder.h"
#include "support/AllaFine.h"
#include "project/DocumentoProgetto.h"
#include "project/ui/DocumentoQt.h"
#include "support/Modali.h"
#include "support/TempFolder.h"
#include "graphic/SessioneGrafica.h"
#include "ProfiloMono.h"

namespace parvela::grafico::ui {
using parvela::test::Trascina;
using progetto::FunzioneGrafica;
using progetto::Ub;

class FinestraGraficaTest : public ::testing::Test {
protected:
    // The windows' shared state, shared as the composition shares the program's.
    std::shared_ptr<grafico::SessioneGrafica> sessioneCondivisa = std::make_shared<grafico::SessioneGrafica>();
    // Bound to the object held above, so it has to stay declared after sessioneCondivisa: members
    // initialise in declaration order.
    grafico::SessioneGrafica& sessione = *sessioneCondivisa;
    test::TempFolder home;
    progetto::ModelloProgetto p;
    // Built in SetUp over p, and declared after it so that it is destroyed first.
    std::unique_ptr<progetto::DocumentoProgetto> doc;
    platform::RecordingMessageSink messaggi;

    void SetUp() override {
        setenv("XDG_CONFIG_HOME", home.path().c_str(), 1);
        auto& c = catalogo::Terminale().ConfigurazioneTerminale;
        // The maxima are last pixel indexes, not sizes: 239 over 40 columns gives cells 6 pixels
        // wide, 127 over 16 rows cells 8 high.
        c.X_max = 239, c.Y_max = 127, c.N_cols = 40, c.N_rows = 16, c.DisplayColori = "No", c.Keys = "TOUCH";
        sessione.Reset();
        // Slot 0 is a spare, as indexes run from 1: three entries hold languages 1 and 2, and the
        // bound of 2 below gives pages 1 and 2.
        p.Lingue.resize(3);
        for (auto& l : p.Lingue) progetto::RedimPreserve(l.Pagine, 2);
        doc = std::make_unique<progetto::DocumentoProgetto>(p);
        sessione.dialoghi = {};
    }
    void TearDown() override {
        // The terminal configuration outlives the fixture, so a larger display set by one test
        // would otherwise reach the next.
        catalogo::ResetTerminale();
        sessione.Reset();
        sessione.dialoghi = {};
        unsetenv("XDG_CONFIG_HOME");
    }
    // Indexes are unchecked, so assert Numero first; the reference does not survive adding or
    // removing objects.
    const FunzioneGrafica& Ogg(int i, int l = 1, int pagina = 1) {
        return p.Lingue[size_t(l)].Pagine[size_t(pagina)].FunzioniGrafiche[size_t(i)];
    }
    int Numero(int pagina = 1) { return Ub(p.Lingue[1].Pagine[size_t(pagina)].FunzioniGrafiche); }

    // The project written as the file holds it and read back, on a monochrome 240 x 128 display.
    progetto::EsitoLettura SalvaERileggi() {
        const progetto::ProfiloTerminale profilo = test::ProfiloMono240();
        return progetto::LeggiProgetto(progetto::ScriviProgetto(p, profilo), [&](const std::string&, progetto::ProfiloTerminale& t) {
            t = profilo;
            return true;
        });
    }
    // Every object of page 1 reaches pages.s20: taking any one out changes the compiled page.
    void OgniOggettoNellaPagina(const progetto::ModelloProgetto& letto) {
        fixture::Cartella dir;
        // Returns the lines by value, so the baseline stays intact while later calls compile
        // again.
        auto pagina = [&](const progetto::ModelloProgetto& m) {
            compile::ContestoS20 c = fixture::Grafico(false, 40, 16, 240, 128);
            c.fileUscita = dir / "pages.s20";
            EXPECT_TRUE(compile::CompilaPagine(m, c));
            return compile::Compilato().righe;
        };
        const auto tutto = pagina(letto);
        ASSERT_FALSE(tutto.empty());
        for (int i = 1; i <= Ub(letto.Lingue[1].Pagine[1].FunzioniGrafiche); ++i) {
            // A menu object does not reach the compiled page.
            if (letto.Lingue[1].Pagine[1].FunzioniGrafiche[size_t(i)].Tipo == "MENU") continue;
            // A fresh copy each turn keeps index i on the same object and leaves exactly one
            // missing.
            progetto::ModelloProgetto senza = letto;
            RimuoviOggetto(senza, 1, i);
            EXPECT_NE(pagina(senza), tutto) << "object " << i << " " << Ogg(i).Tipo;
        }
    }
    void Strumento(int s) {
        // Set before notifying, so that listeners find the new tool.
        sessione.strumenti.StrumentoGrafico = s;
        sessione.strumenti.Notifica();
    }
};

inline void RispostePredefinite(grafico::SessioneGrafica& sessione) {
    sessione.dialoghi.Testo = [](DatiInput& d) {
        d.testoRisultato = "AB";
        d.dimensione = "D11";
    };
    sessione.dialoghi.Variabile = [](progetto::ModelloProgetto& m, int pg, int v, const std::string& tipo) {
        auto& var = m.Lingue[1].Pagine[size_t(pg)].Celle[size_t(v)].Var.Modifica();
        // A caller that asks for no type gets INT.
        var.tipoVar = tipo.empty() ? "INT" : tipo;
        var.cifreVar = 2;
        return true;
    };
    sessione.dialoghi.Menu = [](progetto::ModelloProgetto& m, int pg, int k) {
        m.Lingue[1].Pagine[size_t(pg)].MenuGrafici[size_t(k)].NumItem = 2;
        return true;
    };
    sessione.dialoghi.Immagine = [](progetto::Pixel& img) {
        // 48 values are 6 x 8, one for each pixel.
        img = progetto::Pixel{6, 8, std::vector<int32_t>(48, 0)};
        return true;
    };
    // The touch-key dialog confirmed as it opened.
    sessione.dialoghi.Pulsante = [](progetto::ModelloProgetto&, int, int) {};
}

using GraphicWindowTest = FinestraGraficaTest;

}  // namespace parvela::grafico::ui
