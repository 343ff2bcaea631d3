// A variable of each kind typed into the editor, the project saved and read back, then compiled:
// the variable's record in pages.s20 carries what was typed.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include "../compile/Fixture.h"
#include "../compile/LettoreImmagine.h"
#include "common/OffsetLingua.h"
#include "platform/MessageSink.h"
#include "project/FileProgetto.h"
#include "project/ui/DocumentoQt.h"
#include "text/TerminaleProva.h"
#include "text/ui/frmVariabile.h"

namespace parvela::text::ui {
namespace {

namespace cm = parvela::compila;

class GiroVariabiliTest : public ::testing::Test {
protected:
    test::TempFolder dir;
    platform::RecordingMessageSink messaggi;

    void SetUp() override {
        // The compile tests' constants, with the type words used here.
        std::string cfg = test::ReadFileBytes(std::filesystem::path(PARVELA_TEST_DATA) / "compile" / "Parvela.cfg");
        const auto at = cfg.find('\n', cfg.find("[Constants]")) + 1;
        cfg.insert(at, "HEXA=0x20\r\nTIMER=0x40\r\nDATE=0x50\r\nH_ISTO=0x80\r\nLONG_WIDE=0x02\r\n");
        test::WriteFileBytes(dir / "Parvela.cfg", cfg);
        platform::SetProgramFolder(dir.path());
        ResetComune();
        CaricaValoriCostantiVestrel();
        compila::ResetCompilato();
        ImpostaOffsetLingua(10000);
    }
    void TearDown() override {
        ImpostaOffsetLingua(0);
        platform::SetProgramFolder({});
        ResetComune();
    }
};

struct Voce {
    const char* tipo;
    int cella;
    const char* cifre;
    const char* punti;
    const char* minimo;
    const char* massimo;
    const char* indirizzo;
    // Expected record bytes: digits byte, minimum and maximum as stored.
    int byteCifre;
    uint32_t min, max;
};

TEST_F(GiroVariabiliTest, DigitatoSalvatoRiapertoCompilato) {
    cm::ContestoS20 c = fixture::Testo(20, 2);
    auto p = fixture::Progetto(2, 1);
    for (int l = 1; l <= 2; ++l) {
        p.Lingue[size_t(l)].Nome = l == 1 ? "IT" : "EN";
        p.Lingue[size_t(l)].Pagine[1].Celle.assign(41, progetto::Cella{" ", {}});
        // The texts of the string variable at address 15.
        auto& vs = p.Lingue[size_t(l)].VarStringhe;
        progetto::Redim(vs, 1);
        vs[1].NomeVar = "STR15", vs[1].Com = "COM_0", vs[1].IndPlc = "1";
        vs[1].Stringhe = {"", "ON", "OFF", "AUTO", "MAN"};
    }
    p.Flag.PaginaCorrente = 1;
    TerminaleVariabili t = TerminaleProva();
    t.profilo.Plc = "NONE";
    t.profilo.N_cols = 20, t.profilo.N_rows = 2;
    t.varAttr = {"COM_0", "ENA", "RFS", "IMM", "BOX", "REM", "IND", "RIC", "ENG", "CAL"};
    t.porte = {{"(1)", "(DATA),DATA,FLAG", "1"}};
    t.varAttrTipi["HEXA"] = "NONE,WORD_WIDE,LONG_WIDE,DIG1..DIG8,ENA";
    t.varAttrTipi["TIMER"] = "VV:VV,WORD_WIDE,ENA";
    progetto::ui::DocumentoQt documento(p);

    const Voce voci[] = {
        {"INT", 1, "3", "1", "-5", "250", "11", 1 * 32 + 3, uint32_t(-5), 250},
        {"HEXA", 9, "4", "", "10", "FF", "12", 4, 16, 255},
        {"TIMER", 21, "", "", "", "", "13", 5, 0, 0},
        {"DATE", 28, "", "", "", "", "0", 8, 0, 0},  // no address for dates
        {"STR", 14, "4", "", "", "3", "15", 4, 0, 3},
    };
    for (const Voce& v : voci) {
        frmVariabile f(t, documento.Documento(), {v.cella, 0, "", true});
        f.show();
        auto scegli = [&f](const char* nome, const char* testo) {
            auto* c = f.findChild<QComboBox*>(nome);
            ASSERT_GE(c->findText(testo), 0) << nome << " " << testo;
            c->setCurrentIndex(c->findText(testo));
            emit c->activated(c->currentIndex());
        };
        scegli("cmbTipo", v.tipo);
        if (*v.cifre) scegli("cmbNCifre", v.cifre);
        if (*v.punti) scegli("cmbNPunti", v.punti);
        auto scrivi = [&f](const char* nome, const char* testo) {
            auto* e = f.findChild<QLineEdit*>(nome);
            ASSERT_TRUE(e->isVisibleTo(&f)) << nome;
            e->selectAll();
            QTest::keyClicks(e, testo);
        };
        if (*v.minimo) scrivi("txtMinimo", v.minimo);
        if (*v.massimo) scrivi("txtMassimo", v.massimo);
        if (std::string(v.tipo) != "DATE") scrivi("txtIndVariabile", v.indirizzo);
        QTest::keyClick(f.findChild<QComboBox*>("cmbTipo"), Qt::Key_Return);
        ASSERT_EQ(f.result(), QDialog::Accepted) << v.tipo << (messaggi.messaggi.empty() ? "" : messaggi.messaggi.back().testo);
    }

    // Saved and read back.
    progetto::ProfiloTerminale profilo = t.profilo;
    const std::string file = progetto::ScriviProgetto(p, profilo);
    auto letto = progetto::LeggiProgetto(file, [&profilo](const std::string&, progetto::ProfiloTerminale& out) {
        out = profilo;
        return true;
    });
    ASSERT_TRUE(letto.ok) << letto.riga << ": " << letto.dettaglio;
    EXPECT_EQ(letto.modello.Lingue[2].Pagine[1].Celle[2].Carattere, "VR");
    EXPECT_EQ(letto.modello.Lingue[1].Pagine[1].Celle[1].Var.minimo, "-5");

    c.fileUscita = dir / "pages.s20";
    ASSERT_TRUE(cm::CompilaPagine(letto.modello, c)) << (messaggi.messaggi.empty() ? "" : messaggi.messaggi.back().testo);
    const lettore::Memoria m = lettore::CaricaS20(test::ReadFileBytes(c.fileUscita));
    ASSERT_TRUE(m.errori.empty()) << m.errori.front();
    auto parola = [&m](uint32_t a, int n) {
        uint32_t v = 0;
        for (int i = 0; i < n; ++i) v = v << 8 | m.byte.at(a + uint32_t(i));
        return v;
    };
    const auto& comp = cm::Compilato();
    int trovate = 0;
    for (const auto& e : comp.elementi) {
        if (e.tipo != cm::TipoElemento::Variabile) continue;
        const uint32_t a = e.indirizzo;
        const uint32_t id = parola(a, 2);
        for (const Voce& v : voci) {
            if (std::to_string(id) != v.indirizzo) continue;
            ++trovate;
            EXPECT_EQ(parola(a + 2, 1), uint32_t(v.byteCifre)) << v.tipo;
            EXPECT_EQ(parola(a + 8, 4), v.min) << v.tipo;
            EXPECT_EQ(parola(a + 12, 4), v.max) << v.tipo;
            EXPECT_EQ(parola(a + 6, 2) & 3, 1u) << v.tipo;  // port COM_0
        }
    }
    EXPECT_EQ(trovate, 5);
}

// A bar of a graphic page: its limits, direction and the object's size reach the record.
TEST_F(GiroVariabiliTest, BarraGraficaSalvataRiapertaCompilata) {
    cm::ContestoS20 c = fixture::Grafico(false, 8, 2, 48, 16);
    auto p = fixture::Progetto(1, 1);
    p.Lingue[1].Nome = "EN";
    p.Dati.MultiPlc = 0;
    auto& pagina = p.Lingue[1].Pagine[1];
    pagina.Celle.assign(2, progetto::Cella{" ", {}});
    pagina.FunzioniGrafiche = {{}, fixture::Oggetto("VAR", 6, 0, 30, 8, "DRAW", {}, "1", "D11")};
    p.Flag.PaginaCorrente = 1;
    TerminaleVariabili t = TerminaleProva();
    t.profilo.Plc = "NONE";
    t.profilo.Display = "GRAPHIC";
    t.profilo.N_cols = 8, t.profilo.N_rows = 2, t.profilo.LarghezzaPixel = 48, t.profilo.AltezzaPixel = 16;
    t.varAttr = {"COM_0", "ENA", "RFS", "ENG"};
    t.porte = {{"(1)", "DATA,(DATA)", "1"}};
    progetto::ui::DocumentoQt documento(p);
    {
        frmVariabile f(t, documento.Documento(), {1, 1, "H_ISTO", true});
        f.show();
        EXPECT_FALSE(f.findChild<QComboBox*>("cmbTipo")->isEnabled());
        auto scrivi = [&f](const char* nome, const char* testo) {
            auto* e = f.findChild<QLineEdit*>(nome);
            e->selectAll();
            QTest::keyClicks(e, testo);
        };
        scrivi("txtMinimo", "-10");
        scrivi("txtMassimo", "90");
        scrivi("txtIndVariabile", "20");
        f.findChild<QRadioButton*>("optByte1")->setChecked(true);  // INV
        QTest::keyClick(f.findChild<QLineEdit*>("txtMassimo"), Qt::Key_Return);
        ASSERT_EQ(f.result(), QDialog::Accepted) << (messaggi.messaggi.empty() ? "" : messaggi.messaggi.back().testo);
    }
    const auto letto = progetto::LeggiProgetto(progetto::ScriviProgetto(p, t.profilo),
                                               [&t](const std::string&, progetto::ProfiloTerminale& out) {
                                                   out = t.profilo;
                                                   return true;
                                               });
    ASSERT_TRUE(letto.ok) << letto.riga << ": " << letto.dettaglio;
    const auto& v = letto.modello.Lingue[1].Pagine[1].Celle[1].Var;
    EXPECT_EQ(v.tipoVar, "H_ISTO");
    EXPECT_EQ(v.cifreVar, 1);
    EXPECT_EQ(v.bitIndex, "30");
    EXPECT_EQ(v.tMaxENG, 8);
    c.fileUscita = dir / "pages.s20";
    ASSERT_TRUE(cm::CompilaPagine(letto.modello, c)) << (messaggi.messaggi.empty() ? "" : messaggi.messaggi.back().testo);
    const lettore::Memoria m = lettore::CaricaS20(test::ReadFileBytes(c.fileUscita));
    ASSERT_TRUE(m.errori.empty()) << m.errori.front();
    int trovate = 0;
    for (const auto& e : cm::Compilato().elementi) {
        if (e.tipo != cm::TipoElemento::Variabile) continue;
        ++trovate;
        auto parola = [&m, &e](uint32_t da, int n) {
            uint32_t x = 0;
            for (int i = 0; i < n; ++i) x = x << 8 | m.byte.at(e.indirizzo + da + uint32_t(i));
            return x;
        };
        EXPECT_EQ(parola(0, 2), 20u);
        EXPECT_EQ(parola(2, 1), 1u);  // the INV direction
        EXPECT_EQ(parola(8, 4), uint32_t(-10));
        EXPECT_EQ(parola(12, 4), 90u);
    }
    EXPECT_EQ(trovate, 1);
}

}  // namespace
}  // namespace parvela::text::ui
