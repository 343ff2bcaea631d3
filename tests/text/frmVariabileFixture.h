#pragma once
// The variable dialog's tests share one page: a 40 x 4 text page in two languages, opened on a cell.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QTest>
#include <functional>
#include <memory>

#include "common/OffsetLingua.h"
#include "platform/MessageSink.h"
#include "project/ui/DocumentoQt.h"
#include "text/TerminaleProva.h"
#include "text/ui/frmVariabile.h"

namespace parvela::text::ui {
namespace {

class frmVariabileTest : public ::testing::Test {
protected:
    TerminaleVariabili t = TerminaleProva();
    progetto::ModelloProgetto p;
    progetto::ui::DocumentoQt documento{p};
    platform::RecordingMessageSink messaggi;

    void SetUp() override {
        comune::ImpostaOffsetLingua(10000);
        progetto::Redim(p.Lingue, 2);
        for (auto& l : p.Lingue) {
            progetto::Redim(l.Pagine, 1);
            l.Pagine[1].Celle.assign(161, progetto::Cella{" ", {}});
        }
        p.Flag.PaginaCorrente = 1;
    }
    void TearDown() override { comune::ImpostaOffsetLingua(0); }
    std::unique_ptr<frmVariabile> Apri(int cella) {
        auto f = std::make_unique<frmVariabile>(t, documento.Documento(), BersaglioEditor{cella, 0, "", false});
        f->show();
        f->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(f.get()));
        return f;
    }
    template <class W>
    W* Campo(frmVariabile& f, const char* nome) {
        W* w = f.findChild<W*>(nome);
        EXPECT_NE(w, nullptr) << nome;
        return w;
    }
    const progetto::Cella& Cella(int l, int c) { return p.Lingue[size_t(l)].Pagine[1].Celle[size_t(c)]; }
    // A colour graphic page holding one numeric-field object on record 1, in every language.
    void PaginaColori(const std::function<void(progetto::FunzioneGrafica&)>& oggetto) {
        t.profilo.Display = "GRAPHIC";
        t.profilo.DisplayColori = "YES";
        for (auto& l : p.Lingue) {
            l.Pagine[1].Celle.assign(2, progetto::Cella{" ", {}});
            progetto::Redim(l.Pagine[1].FunzioniGrafiche, 1);
            auto& o = l.Pagine[1].FunzioniGrafiche[1];
            o.Tipo = "VAR", o.X = "0", o.Map = "1";
            oggetto(o);
        }
    }
    // A graphic page whose record 1 is a graph object, its variable `v` on cell 1 of language 1.
    void PaginaGrafico(const progetto::Variabile& v) {
        t.profilo.Display = "GRAPHIC";
        for (auto& l : p.Lingue) {
            l.Pagine[1].Celle.assign(2, progetto::Cella{"R", {}});
            progetto::Redim(l.Pagine[1].FunzioniGrafiche, 1);
            auto& o = l.Pagine[1].FunzioniGrafiche[1];
            o.Tipo = "GRAPH", o.X = "0", o.Y = "0", o.Attr = "60", o.Attr2 = "30", o.Map = "1";
        }
        p.Lingue[1].Pagine[1].Celle[1].Var = v;
    }
};

}  // namespace
}  // namespace parvela::text::ui
