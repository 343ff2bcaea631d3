// A variable of each kind typed into the editor, the project saved and read back, then compiled:
// the variable's record in pages.s20 carries what was typed.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include "../compile/Fixture.h"
#include "../compile/LettoreImmagine.h"
#include "compile/asm/PagineGnu.h"
#include "common/OffsetLingua.h"
#include "platform/MessageSink.h"
#include "project/FileProgetto.h"
#include "project/Tavolozza.h"
#include "project/ui/DocumentoQt.h"
#include "text/TerminaleProva.h"
#include "text/ui/frmVariabile.h"

namespace parvela::text::ui {
namespace {

namespace cm = parvela::compile;

// A 20 x 2 text terminal without a PLC, its one port's variables on DATA and FLAG.
TerminaleVariabili TerminaleVentiPerDue() {
    TerminaleVariabili t = TerminaleProva();
    t.profilo.Plc = "NONE";
    t.profilo.N_cols = 20, t.profilo.N_rows = 2;
    t.varAttr = {"COM_0", "ENA", "RFS", "IMM", "BOX", "REM", "IND", "RIC", "ENG", "CAL"};
    t.porte = {{"(1)", "(DATA),DATA,FLAG", "1"}};
    return t;
}

// Fixture of the round-trip tests. SetUp gives each test its own Parvela.cfg and loads the
// constants from a fresh state; a test then drives frmVariabile on a document, writes and reads
// the project as text, compiles it and examines the resulting bytes or page source. The program
// folder, constants, language offset and compiled result are shared by the whole process, so they
// are reset around each test.
class GiroVariabiliTest : public ::testing::Test {
protected:
    // Holds the Parvela.cfg written by SetUp and the .s20 files the tests compile.
    test::TempFolder dir;
    // Failed assertions print the last message from here. They test for an empty list first,
    // because back() on an empty vector is undefined.
    platform::RecordingMessageSink messaggi;

    void SetUp() override {
        // The compile tests' constants, with the type words used here.
        std::string cfg = test::ReadFileBytes(std::filesystem::path(PARVELA_TEST_DATA) / "compile" / "Parvela.cfg");
        // Start of the line after the [Constants] heading, so the new entries become the first of
        // that section. If the heading were absent, npos + 1 would wrap to 0 and they would land
        // at the top of the file.
        const auto at = cfg.find('\n', cfg.find("[Constants]")) + 1;
        cfg.insert(at, "HEXA=0x20\r\nTIMER=0x40\r\nDATE=0x50\r\nH_ISTO=0x80\r\nLONG_WIDE=0x02\r\n");
        test::WriteFileBytes(dir / "Parvela.cfg", cfg);
        platform::SetProgramFolder(dir.path());
        comune::ResetComune();
        comune::CaricaValoriCostantiVestrel();
        compile::ResetCompilato();
        comune::ImpostaOffsetLingua(10000);
    }
    // Context, project and terminal are built together so that their sizes agree. The tests take
    // references to the members, so the returned object has to stay alive for the whole test.
    struct Grafica {
        cm::ContestoS20 c;
        progetto::ModelloProgetto p;
        TerminaleVariabili t;
    };
    // One graphic page holding one VAR object at (x, y) of record 1, on a terminal without a PLC of
    // cols x rows cells and w x h pixels, with the compile context to match.
    static Grafica PaginaGrafica(bool colori, int cols, int rows, int w, int h, int x, int y) {
        Grafica g{fixture::Grafico(colori, cols, rows, w, h), fixture::Progetto(1, 1), TerminaleProva()};
        g.p.Lingue[1].Nome = "EN";
        g.p.Dati.MultiPlc = 0;
        auto& pagina = g.p.Lingue[1].Pagine[1];
        // Lists here are used from index 1: slot 0 is filler and slot 1 is the record the dialog
        // fills. The object list below likewise starts with an empty entry, which puts the VAR
        // object at index 1.
        pagina.Celle.assign(2, progetto::Cella{" ", {}});
        pagina.FunzioniGrafiche = {{}, fixture::Oggetto("VAR", x, y, 30, 8, "DRAW", {}, "1", "D11")};
        g.p.Flag.PaginaCorrente = 1;
        g.t.profilo.Plc = "NONE";
        g.t.profilo.Display = "GRAPHIC";
        g.t.profilo.DisplayColori = colori ? "YES" : "NO";
        // Both callers use cells of 6 x 8 pixels: 8 x 2 cells make 48 x 16, and 40 x 16 cells make
        // 240 x 128. Keep that ratio when adding a size.
        g.t.profilo.N_cols = cols, g.t.profilo.N_rows = rows, g.t.profilo.LarghezzaPixel = w, g.t.profilo.AltezzaPixel = h;
        g.t.porte = {{"(1)", "DATA,(DATA)", "1"}};
        return g;
    }
    // Undoes the process-wide settings so later tests do not inherit the 10000 offset or the
    // test's folder. The compiled result is not cleared here; SetUp does that before the next
    // test.
    void TearDown() override {
        comune::ImpostaOffsetLingua(0);
        platform::SetProgramFolder({});
        comune::ResetComune();
    }
};

// One variable to type and the record expected from it. An empty string means the field is left as
// the dialog shows it. The address is also the key that finds the record again, so it must differ
// between entries.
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

using VariableRoundTripTest = GiroVariabiliTest;

TEST_F(VariableRoundTripTest, TypedSavedReopenedAndCompiled) {
    cm::ContestoS20 c = fixture::Testo(20, 2);
    auto p = fixture::Progetto(2, 1);
    for (int l = 1; l <= 2; ++l) {
        p.Lingue[size_t(l)].Nome = l == 1 ? "IT" : "EN";
        // Slot 0 plus 20 x 2 cells, so cells 1 to 40 are valid and cell 21 starts the second row.
        p.Lingue[size_t(l)].Pagine[1].Celle.assign(41, progetto::Cella{" ", {}});
        // The texts of the string variable at address 15.
        auto& vs = p.Lingue[size_t(l)].VarStringhe;
        progetto::Redim(vs, 1);
        vs[1].NomeVar = "STR15", vs[1].Com = "COM_0", vs[1].IndPlc = "1";
        // Slot 0 stays empty and four texts follow; the STR entry below is limited to 0..3, which
        // is also four values.
        vs[1].Stringhe = {"", "ON", "OFF", "AUTO", "MAN"};
    }
    p.Flag.PaginaCorrente = 1;
    TerminaleVariabili t = TerminaleVentiPerDue();
    t.varAttrTipi["HEXA"] = "NONE,WORD_WIDE,LONG_WIDE,DIG1..DIG8,ENA";
    t.varAttrTipi["TIMER"] = "VV:VV,WORD_WIDE,ENA";
    // The dialogs edit p through this document, and p itself is what gets saved and compiled
    // below.
    progetto::ui::DocumentoQt documento(p);

    // INT packs its decimals above the digits: 1 * 32 + 3 = 35. Its limits are stored unscaled
    // despite the decimal, -5 becoming 0xFFFFFFFB. HEXA limits are read as hexadecimal, so "10" is
    // 16 and "FF" is 255.
    const Voce voci[] = {
        {"INT", 1, "3", "1", "-5", "250", "11", 1 * 32 + 3, uint32_t(-5), 250},
        {"HEXA", 9, "4", "", "10", "FF", "12", 4, 16, 255},
        {"TIMER", 21, "", "", "", "", "13", 5, 0, 0},
        {"DATE", 28, "", "", "", "", "0", 8, 0, 0},  // no address for dates
        {"STR", 14, "4", "", "", "3", "15", 4, 0, 3},
    };
    for (const Voce& v : voci) {
        // The first two values are the cell and the object, 0 on a text page. The last is true
        // where a test creates a variable and false where it reopens an existing one.
        frmVariabile f(t, documento.Documento(), {v.cella, 0, "", true});
        f.show();
        // setCurrentIndex does not emit activated, which Qt reserves for a user's choice, so the
        // signal is sent by hand to run whatever the dialog does on a choice. The lambda must
        // return void because it uses ASSERT_GE.
        auto scegli = [&f](const char* nome, const char* testo) {
            auto* c = f.findChild<QComboBox*>(nome);
            ASSERT_GE(c->findText(testo), 0) << nome << " " << testo;
            c->setCurrentIndex(c->findText(testo));
            emit c->activated(c->currentIndex());
        };
        scegli("cmbTipo", v.tipo);
        if (*v.cifre) scegli("cmbNCifre", v.cifre);
        if (*v.punti) scegli("cmbNPunti", v.punti);
        // Selecting the old content first makes the typed keys replace it. Real key events are
        // used rather than setText, so the field's own input handling takes part.
        auto scrivi = [&f](const char* nome, const char* testo) {
            auto* e = f.findChild<QLineEdit*>(nome);
            ASSERT_TRUE(e->isVisibleTo(&f)) << nome;
            e->selectAll();
            QTest::keyClicks(e, testo);
        };
        if (*v.minimo) scrivi("txtMinimo", v.minimo);
        if (*v.massimo) scrivi("txtMassimo", v.massimo);
        // The address of a date is not typed, yet its record is still expected to carry 0, the
        // value in the table.
        if (std::string(v.tipo) != "DATE") scrivi("txtIndVariabile", v.indirizzo);
        QTest::keyClick(f.findChild<QComboBox*>("cmbTipo"), Qt::Key_Return);
        ASSERT_EQ(f.result(), QDialog::Accepted) << v.tipo << (messaggi.messaggi.empty() ? "" : messaggi.messaggi.back().testo);
    }

    // Saved and read back.
    progetto::ProfiloTerminale profilo = t.profilo;
    const std::string file = progetto::ScriviProgetto(p, profilo);
    // The reader asks for the terminal profile through this callback. It answers with the saved
    // one whatever name is requested, so no catalogue is needed.
    auto letto = progetto::LeggiProgetto(file, [&profilo](const std::string&, progetto::ProfiloTerminale& out) {
        out = profilo;
        return true;
    });
    ASSERT_TRUE(letto.ok) << letto.riga << ": " << letto.dettaglio;
    // Language 2 is checked on purpose: the placeholder of the INT variable must be written in
    // both languages, not just the first.
    EXPECT_EQ(letto.modello.Lingue[2].Pagine[1].Celle[2].Carattere, "VR");
    EXPECT_EQ(letto.modello.Lingue[1].Pagine[1].Celle[1].Var->minimo, "-5");

    // The page's text as the editor left it compiles as the one read back: every cell of the date's
    // pattern is the variable's, not its placeholder's text.
    for (int k = 28; k <= 37; ++k) EXPECT_EQ(letto.modello.Lingue[1].Pagine[1].Celle[size_t(k)].Var->inizioVariabile, 28) << k;
    c.fileUscita = dir / "editor.s20";
    ASSERT_TRUE(cm::CompilaPagine(p, c)) << (messaggi.messaggi.empty() ? "" : messaggi.messaggi.back().testo);
    // Copied before the second compilation, because Compilato() is shared and will then describe
    // the project read back.
    const std::string testoEditor = cm::Compilato().s20.Pagine.at(0).Testo;
    c.fileUscita = dir / "pages.s20";
    ASSERT_TRUE(cm::CompilaPagine(letto.modello, c)) << (messaggi.messaggi.empty() ? "" : messaggi.messaggi.back().testo);
    EXPECT_EQ(cm::Compilato().s20.Pagine.at(0).Testo, testoEditor);
    const lettore::Memoria m = lettore::CaricaS20(test::ReadFileBytes(c.fileUscita));
    ASSERT_TRUE(m.errori.empty()) << m.errori.front();
    // Joins n bytes with the highest first, so FF FF FF FB gives 0xFFFFFFFB. At most four bytes
    // fit the result, and at() throws if the image has no byte at that address.
    auto parola = [&m](uint32_t a, int n) {
        uint32_t v = 0;
        for (int i = 0; i < n; ++i) v = v << 8 | m.byte.at(a + uint32_t(i));
        return v;
    };
    const auto& comp = cm::Compilato();
    int trovate = 0;
    for (const auto& e : comp.elementi) {
        if (e.tipo != cm::TipoElemento::Variabile) continue;
        // Offsets checked in a record: 0 the address in two bytes, 2 the digits byte, 6 a word
        // with the port in its low two bits, 8 the minimum and 12 the maximum in four bytes each.
        const uint32_t a = e.indirizzo;
        const uint32_t id = parola(a, 2);
        for (const Voce& v : voci) {
            // Records are matched by address, so their order in the compiled list does not matter.
            if (std::to_string(id) != v.indirizzo) continue;
            ++trovate;
            EXPECT_EQ(parola(a + 2, 1), uint32_t(v.byteCifre)) << v.tipo;
            EXPECT_EQ(parola(a + 8, 4), v.min) << v.tipo;
            EXPECT_EQ(parola(a + 12, 4), v.max) << v.tipo;
            EXPECT_EQ(parola(a + 6, 2) & 3, 1u) << v.tipo;  // port COM_0
        }
    }
    // Without this count, a variable that produced no record would go unnoticed, since the checks
    // above run only on a match. A duplicate record would also break it.
    EXPECT_EQ(trovate, 5);

    // The page source: each record's address, then its limits two and three lines further on.
    const std::string sorgente = compile::gnu::TestoPagesAsm(letto.modello, comp.s20, c.terminale);
    for (const Voce& v : voci) {
        // The text around the number makes the match exact: "0" cannot be found inside "10", nor
        // "11" inside "110".
        size_t at = sorgente.find(".word    " + std::string(v.indirizzo) + "      ; Var Address");
        ASSERT_NE(at, std::string::npos) << v.tipo;
        std::vector<std::string> righe;
        for (int i = 0; i < 4; ++i) {
            const size_t fine = sorgente.find("\r\n", at);
            righe.push_back(sorgente.substr(at, fine - at));
            at = fine + 2;
        }
        // The cast restores the sign, so the source is searched for -5 and not 4294967291. The
        // space after the number keeps 25 from matching 250.
        EXPECT_NE(righe[2].find(".long    " + std::to_string(int32_t(v.min)) + " "), std::string::npos) << v.tipo << righe[2];
        EXPECT_NE(righe[3].find(".long    " + std::to_string(int32_t(v.max)) + " "), std::string::npos) << v.tipo << righe[3];
    }
}

// Flags a project file holds beyond 0 and 1 compile as before once the variable is confirmed
// untouched: the image of the page is byte for byte the one compiled before the dialog opened.
TEST_F(VariableRoundTripTest, OddFlagsConfirmedUntouchedCompileAsBefore) {
    cm::ContestoS20 c = fixture::Testo(20, 2);
    auto p = fixture::Progetto(2, 1);
    progetto::Variabile v;
    v.inizioVariabile = 1, v.tipoVar = "INT", v.dimVar = "WORD_WIDE", v.cifreVar = 3, v.varDim = "D11";
    v.idVariabile = "21", v.valCom = "COM_0", v.indPlc = 1, v.indVarInt = "DATA", v.BW = 1, v.indIndex = "0";
    v.minimo = "0", v.massimo = "100", v.bitIndex = "0";
    // None of these is a plain 0 or 1, so a dialog that rewrote them from its check boxes could
    // alter the stored values.
    v.ENA = -1, v.RFS = 5, v.IMM = 2;
    for (int l = 1; l <= 2; ++l) {
        p.Lingue[size_t(l)].Nome = l == 1 ? "IT" : "EN";
        p.Lingue[size_t(l)].Pagine[1].Celle.assign(41, progetto::Cella{" ", {}});
        // Gives the cells "+R", "VR", "VR", "VR": a sign and three digits, as cifreVar = 3 asks.
        for (int i = 0; i < 4; ++i) p.Lingue[size_t(l)].Pagine[1].Celle[size_t(1 + i)].Carattere = std::string(1, "+VVV"[i]) + "R";
    }
    // Each of the four cells carries the variable, with inizioVariabile pointing back to cell 1.
    for (int i = 0; i < 4; ++i) p.Lingue[1].Pagine[1].Celle[size_t(1 + i)].Var = v;
    p.Flag.PaginaCorrente = 1;
    TerminaleVariabili t = TerminaleVentiPerDue();
    progetto::ui::DocumentoQt documento(p);
    // Compiles p as it stands at the call, so the same lambda serves before and after the dialog.
    // It returns a value, which rules out ASSERT_TRUE inside it.
    auto immagine = [&](const char* nome) {
        c.fileUscita = dir / nome;
        EXPECT_TRUE(cm::CompilaPagine(p, c)) << (messaggi.messaggi.empty() ? "" : messaggi.messaggi.back().testo);
        return test::ReadFileBytes(c.fileUscita);
    };
    const std::string prima = immagine("prima.s20");
    {
        // Opened on cell 2, inside the variable rather than at its start in cell 1.
        frmVariabile f(t, documento.Documento(), {2, 0, "", false});
        f.show();
        EXPECT_FALSE(f.findChild<QCheckBox*>("chkENA")->isChecked());  // -1 compiles as clear
        EXPECT_TRUE(f.findChild<QCheckBox*>("chkRFS")->isChecked());
        QTest::keyClick(f.findChild<QComboBox*>("cmbTipo"), Qt::Key_Return);
        ASSERT_EQ(f.result(), QDialog::Accepted) << (messaggi.messaggi.empty() ? "" : messaggi.messaggi.back().testo);
    }
    EXPECT_EQ(immagine("pages.s20"), prima);
}

// A bar of a graphic page: its limits, direction and the object's size reach the record.
TEST_F(VariableRoundTripTest, BarGraphSavedReopenedAndCompiled) {
    Grafica g = PaginaGrafica(false, 8, 2, 48, 16, 6, 0);
    auto& c = g.c;
    auto& p = g.p;
    auto& t = g.t;
    t.varAttr = {"COM_0", "ENA", "RFS", "ENG"};
    progetto::ui::DocumentoQt documento(p);
    {
        frmVariabile f(t, documento.Documento(), {1, 1, "H_ISTO", true});
        f.show();
        // The type comes from the "H_ISTO" argument and cannot be changed in the dialog.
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
    const auto& v = *letto.modello.Lingue[1].Pagine[1].Celle[1].Var;
    EXPECT_EQ(v.tipoVar, "H_ISTO");
    // For a bar this field holds the direction instead of a digit count: 1 is the INV button, and
    // it reappears as byte 2 of the record.
    EXPECT_EQ(v.cifreVar, 1);
    // The object's size, 30 x 8 as set by PaginaGrafica: the width is kept as text here and the
    // height as a number in tMaxENG.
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
        // Negative limits are stored in two's complement, so -10 reads as 0xFFFFFFF6.
        EXPECT_EQ(parola(8, 4), uint32_t(-10));
        EXPECT_EQ(parola(12, 4), 90u);
    }
    EXPECT_EQ(trovate, 1);
}

// A numeric field of a colour page: the colours, font and blink chosen in the editor reach the
// object in the project file and the variable's entry in the page source.
TEST_F(VariableRoundTripTest, ColoursAndFontInThePageSource) {
    Grafica g = PaginaGrafica(true, 40, 16, 240, 128, 12, 16);
    auto& c = g.c;
    auto& p = g.p;
    auto& t = g.t;
    t.varAttr = {"COM_0", "ENA", "RFS"};
    progetto::ui::DocumentoQt documento(p);
    auto voce = [](int k) {
        const auto x = progetto::TavolozzaTerminale(k);
        return progetto::RgbValore(x.r, x.g, x.b);
    };
    // Three different palette entries, so a mix-up between value, background and box colour would
    // show.
    const int32_t colori[3] = {voce(0x12), voce(0x34), voce(0x56)};
    {
        frmVariabile f(t, documento.Documento(), {1, 1, "", true});
        f.show();
        int32_t prossimo = 0;
        // Stands in for the colour chooser and returns whatever prossimo holds when called. The
        // loop therefore sets prossimo before each click, which is handled before mouseClick
        // returns.
        f.sceltaColore = [&prossimo](int32_t) { return std::optional<int32_t>(prossimo); };
        const char* pulsanti[] = {"cmdForeColor", "cmdBackColor", "cmdThirdColor"};
        for (int i = 0; i < 3; ++i) {
            prossimo = colori[i];
            QTest::mouseClick(f.findChild<QPushButton*>(pulsanti[i]), Qt::LeftButton);
        }
        auto* font = f.findChild<QComboBox*>("cmbFont");
        font->setCurrentIndex(font->findText("Arial"));
        emit font->activated(font->currentIndex());
        f.findChild<QCheckBox*>("chkBlink")->setChecked(true);
        auto* ind = f.findChild<QLineEdit*>("txtIndVariabile");
        ind->selectAll();
        QTest::keyClicks(ind, "21");
        QTest::keyClick(ind, Qt::Key_Return);
        ASSERT_EQ(f.result(), QDialog::Accepted) << (messaggi.messaggi.empty() ? "" : messaggi.messaggi.back().testo);
    }
    auto letto = progetto::LeggiProgetto(progetto::ScriviProgetto(p, t.profilo),
                                         [&t](const std::string&, progetto::ProfiloTerminale& out) {
                                             out = t.profilo;
                                             return true;
                                         });
    ASSERT_TRUE(letto.ok) << letto.riga << ": " << letto.dettaglio;
    const auto& o = letto.modello.Lingue[1].Pagine[1].FunzioniGrafiche[1];
    EXPECT_EQ(o.ForeColor, std::to_string(colori[0]));
    EXPECT_EQ(o.BackColor, std::to_string(colori[1]));
    EXPECT_EQ(o.ThirdColor, std::to_string(colori[2]));
    EXPECT_EQ(o.Font, 1);
    EXPECT_EQ(o.Attr3, "D22");  // the sizes with a "1" are for the standard font only
    EXPECT_EQ(letto.modello.Lingue[1].Pagine[1].Celle[1].Var->BlinkVariable, 1);

    c.fileUscita = dir / "pages.s20";
    ASSERT_TRUE(cm::CompilaPagine(letto.modello, c)) << (messaggi.messaggi.empty() ? "" : messaggi.messaggi.back().testo);
    // Must follow the compilation above, since it takes the shared compiled result as input.
    const std::string sorgente = compile::gnu::TestoPagesAsm(letto.modello, cm::Compilato().s20, c.terminale);
    // Size, font with the blink bit, then the value, background and box colours as palette entries.
    const std::string attesa = ".byte   D22,0x81,0x" + progetto::ColoreTavolozza(colori[0], 0) + ",0x" +
                               progetto::ColoreTavolozza(colori[1], 0) + ",0x" + progetto::ColoreTavolozza(colori[2], 0);
    // In 0x81 the high bit 0x80 is the blink and the remaining 1 is the font checked above. Only
    // the first 4000 characters of the source are printed on failure.
    EXPECT_NE(sorgente.find(attesa), std::string::npos) << attesa << "\n" << sorgente.substr(0, 4000);
}

}  // namespace
}  // namespace parvela::text::ui
