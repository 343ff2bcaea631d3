// Project files whose variables hold values no dialog would write: opened in the variable dialog and
// confirmed untouched, the saved file comes back byte for byte; a refusal names the field to mend.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "project/FileProgetto.h"
#include "text/frmVariabileFixture.h"

namespace parvela::text::ui {
namespace {

class frmVariabileOstiliTest : public frmVariabileTest {
protected:
    // The project file of a WORD variable of 3 digits at cell 42 of the text page, with `righe` ("ENA=5")
    // replacing its lines, read back as the program reads it.
    bool Leggi(const std::vector<std::string>& righe) {
        progetto::Variabile v;
        v.inizioVariabile = 42, v.tipoVar = "WORD", v.dimVar = "WORD_WIDE", v.cifreVar = 3, v.varDim = "D11";
        v.idVariabile = "5", v.valCom = "INTERNAL", v.indVarInt = "None", v.RFS = 1, v.BW = 1, v.indIndex = "0";
        v.minimo = "0", v.massimo = "100", v.bitIndex = "0";
        for (size_t l = 1; l < p.Lingue.size(); ++l) p.Lingue[l].Pagine[1].Celle.assign(161, progetto::Cella{" ", {}});
        for (int i = 0; i < 3; ++i) {
            for (int l : {1, 2}) p.Lingue[size_t(l)].Pagine[1].Celle[size_t(42 + i)].Carattere = "VR";
            p.Lingue[1].Pagine[1].Celle[size_t(42 + i)].Var = v;
        }
        std::string file = progetto::ScriviProgetto(p, t.profilo);
        for (const std::string& r : righe) {
            const std::string chiave = "\r\n0001" + r.substr(0, r.find('=') + 1);
            const size_t at = file.find(chiave, file.find("[varPagina1]"));
            EXPECT_NE(at, std::string::npos) << r;
            if (at == std::string::npos) return false;
            file.replace(at + 2, file.find("\r\n", at + 2) - at - 2, "0001" + r);
        }
        auto letto = progetto::LeggiProgetto(file, [this](const std::string&, progetto::ProfiloTerminale& out) {
            out = t.profilo;
            return true;
        });
        EXPECT_TRUE(letto.ok) << letto.dettaglio;
        if (!letto.ok) return false;
        p = std::move(letto.modello);
        p.Flag.PaginaCorrente = 1;
        return true;
    }
};

using HostileVariableTest = frmVariabileOstiliTest;

TEST_F(HostileVariableTest, UntouchedOkWritesTheFileBackAsItWas) {
    const std::vector<std::vector<std::string>> casi{
        // Flags beyond 0 and 1: a tick shows what the page compiler reads (above 0), and stays as stored.
        {"ENA=5", "RFS=-1", "BOX=2", "IMM=-7"},
        // Numbers written the long way round.
        {"valCom=COM_0", "idVariabile=00321", "indPlc=1"},
        {"index=1", "indIndex=0012", "nEleIndex=3"},
        {"index=0", "indIndex=+0012"},
        {"minimo=-0000000000005", "massimo=+100"},
        // A limit, a digit count and an address out of range: refused, nothing stored.
        {"massimo=99999999999"},
        {"cifreVar=999"},
        {"valCom=COM_0", "idVariabile=70000"},
        {"bitIndex=" + std::string(300, '7')},
        {"tipoVar=WORD" + std::string(200, 'Z')},
        {"dimVar=WORD_WIDE" + std::string(200, 'Z')},
        {"varDim=D" + std::string(200, '1')},
        {"valCom=COM_0", "indVarInt=" + std::string(200, 'A')},
        {"tipoVar=BIT_STR", "bitIndex=99", "massimo=15"},
        {"tipoVar=STR", "massimo=9999"},
        {"sMinENG=1E+300", "ENG=1", "sMaxENG=3"},
        // Data words of REM limits written the long way round, or no whole number.
        {"REMM=1", "minimo=0003", "massimo=+7"},
        {"REMM=1", "minimo=abc"},
        {"REMM=1", "massimo=3.7"},
        // Hexadecimal limits no 32 bits hold, or no whole number.
        {"tipoVar=HEXA", "massimo=4294967296"},
        {"tipoVar=HEXA", "minimo=-2147483649"},
        {"tipoVar=HEXA", "minimo=abc"},
        {"tipoVar=HEXA", "minimo=12.5"},
    };
    for (const auto& righe : casi) {
        SCOPED_TRACE(righe.front());
        ASSERT_TRUE(Leggi(righe));
        const std::string prima = progetto::ScriviProgetto(p, t.profilo);
        messaggi.messaggi.clear();
        auto f = Apri(43);
        QTest::keyClick(Campo<QComboBox>(*f, "cmbTipo"), Qt::Key_Return);
        if (f->result() != QDialog::Accepted) {
            // Refused: the message names the field, and closing leaves the project as it was.
            ASSERT_FALSE(messaggi.messaggi.empty());
            f->EseguiComando(0);
        }
        EXPECT_EQ(progetto::ScriviProgetto(p, t.profilo), prima);
    }
}

// A string variable takes as many strings as the project file numbers, and the file it is saved in
// opens again with all of them; one more is refused (the case above), where the saved project was
// refused whole when opened.
TEST_F(HostileVariableTest, AsManyStringsAsTheFileHolds) {
    ASSERT_TRUE(Leggi({"tipoVar=STR", "massimo=9998"}));
    auto f = Apri(43);
    QTest::keyClick(Campo<QComboBox>(*f, "cmbTipo"), Qt::Key_Return);
    ASSERT_EQ(f->result(), QDialog::Accepted) << (messaggi.messaggi.empty() ? "" : messaggi.messaggi[0].testo);
    const auto letto = progetto::LeggiProgetto(progetto::ScriviProgetto(p, t.profilo), [this](const std::string&, progetto::ProfiloTerminale& out) {
        out = t.profilo;
        return true;
    });
    ASSERT_TRUE(letto.ok) << letto.dettaglio;
    ASSERT_EQ(progetto::Ub(letto.modello.Lingue[1].VarStringhe), 1);
    EXPECT_EQ(progetto::Ub(letto.modello.Lingue[1].VarStringhe[1].Stringhe), 9999);
}

// The same on a colour graphic page, for the blink and colour-dynamics flags the page compiler sets
// only at 1, and colours written the long way round.
TEST_F(HostileVariableTest, UntouchedOkKeepsAnObjectsColourFlags) {
    PaginaColori([](progetto::FunzioneGrafica& o) {
        o.ForeColor = "0255", o.BackColor = "+0", o.ThirdColor = o.FourthColor = "0", o.Font = 0, o.Attr3 = "D11";
    });
    for (size_t l = 1; l < p.Lingue.size(); ++l) p.Lingue[l].Pagine[1].Celle[1].Carattere = "VR";
    progetto::Variabile v;
    v.inizioVariabile = 1, v.tipoVar = "WORD", v.dimVar = "WORD_WIDE", v.cifreVar = 3, v.varDim = "D11";
    v.idVariabile = "5", v.valCom = "INTERNAL", v.indVarInt = "None", v.RFS = 1, v.BW = 1, v.indIndex = "0";
    v.minimo = "0", v.massimo = "100", v.bitIndex = "0";
    for (auto [blink, dinamico] : {std::pair{2, -1}, std::pair{1, 7}}) {
        SCOPED_TRACE(blink);
        v.BlinkVariable = int16_t(blink), v.DinamicColor = int16_t(dinamico);
        p.Lingue[1].Pagine[1].Celle[1].Var = v;
        const std::string prima = progetto::ScriviProgetto(p, t.profilo);
        messaggi.messaggi.clear();
        frmVariabile f(t, documento.Documento(), BersaglioEditor{1, 1, "", false});
        f.show();
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        EXPECT_EQ(Campo<QCheckBox>(f, "chkBlink")->isChecked(), blink == 1);
        EXPECT_EQ(Campo<QCheckBox>(f, "chkDinamicColor")->isChecked(), dinamico == 1);
        QTest::keyClick(Campo<QComboBox>(f, "cmbTipo"), Qt::Key_Return);
        EXPECT_TRUE(messaggi.messaggi.empty()) << (messaggi.messaggi.empty() ? "" : messaggi.messaggi[0].testo);
        EXPECT_EQ(f.result(), QDialog::Accepted);
        EXPECT_EQ(progetto::ScriviProgetto(p, t.profilo), prima);
    }
}

// A graph, a HEXA field and a picture variable whose counts, divisions, references and limits are out
// of every list: confirmed untouched (or refused and closed), the file stays as it was.
TEST_F(HostileVariableTest, UntouchedOkKeepsAGraphsAndALimitsOddValues) {
    using Modifica = std::function<void(progetto::Variabile&)>;
    const std::vector<std::pair<const char*, Modifica>> casi{
        {"Num_Ref 99", [](auto& v) { v.Num_Ref = 99; }},
        {"Num_Ref -3", [](auto& v) { v.Num_Ref = -3; }},
        {"Div_AsseY 300", [](auto& v) { v.Div_AsseY = 300, v.varDim = "999"; }},
        {"Ref 1e300", [](auto& v) { v.Num_Ref = 12, v.Ref0 = 1e300, v.Ref1 = -1e300; }},
        {"limits", [](auto& v) { v.minimo = "-00000000000000000007", v.massimo = "000000000000000000100"; }},
    };
    for (const auto& [nome, modifica] : casi) {
        SCOPED_TRACE(nome);
        progetto::Variabile v;
        v.inizioVariabile = 1, v.tipoVar = "GRAPH", v.dimVar = "WORD_WIDE", v.cifreVar = 10, v.idVariabile = "5";
        v.valCom = "INTERNAL", v.indVarInt = "None", v.varDim = "4", v.Div_AsseY = 3, v.BW = 1, v.indIndex = "0";
        v.minimo = "0", v.massimo = "100", v.bitIndex = "60", v.tMaxENG = 30, v.Num_Ref = 11;
        modifica(v);
        PaginaGrafico(v);
        const std::string prima = progetto::ScriviProgetto(p, t.profilo);
        messaggi.messaggi.clear();
        frmVariabile f(t, documento.Documento(), BersaglioEditor{1, 1, "GRAPH", false});
        f.show();
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        QTest::keyClick(Campo<QComboBox>(f, "cmbTipo"), Qt::Key_Return);
        if (f.result() != QDialog::Accepted) {
            EXPECT_FALSE(messaggi.messaggi.empty());
            f.EseguiComando(0);
        }
        EXPECT_EQ(progetto::ScriviProgetto(p, t.profilo), prima);
    }
}

// A picture variable of a text page, its pictures in place, keeps the cells it covers.
TEST_F(HostileVariableTest, UntouchedOkKeepsAPictureVariablesCells) {
    ASSERT_TRUE(Leggi({"tipoVar=OBJ", "massimo=1"}));
    for (auto& l : p.Lingue) {
        progetto::Redim(l.ObjStringhe, 1);
        l.ObjStringhe[1].NomeVar = "DATA_05", l.ObjStringhe[1].Com = "INTERNAL", l.ObjStringhe[1].Stringhe = {"", "a.bmp", "b.bmp"};
    }
    const std::string prima = progetto::ScriviProgetto(p, t.profilo);
    auto f = Apri(43);
    QTest::keyClick(Campo<QComboBox>(*f, "cmbTipo"), Qt::Key_Return);
    EXPECT_EQ(f->result(), QDialog::Accepted) << (messaggi.messaggi.empty() ? "" : messaggi.messaggi[0].testo);
    EXPECT_EQ(Cella(1, 44).Carattere, "VR");
    EXPECT_EQ(progetto::ScriviProgetto(p, t.profilo), prima);
}

// A refusal names the box to mend by its caption in the interface language, where it said only
// the frame, another box's name or the project file's key.
TEST_F(HostileVariableTest, ARefusalNamesItsBox) {
    const std::vector<std::pair<std::vector<std::string>, std::string>> casi{
        {{"RIC=1", "tMaxENG=70000"}, "Invalid value in the field: Ind. Strumento (0 .. 65535)"},
        {{"ENG=1", "sMinENG=70000", "sMaxENG=1"}, "Invalid value in the field: ENG, numerator"},
        {{"ENG=1", "sMinENG=1", "sMaxENG=1", "tMinENG=70000"}, "Invalid value in the field: ENG, offset"},
        {{"index=1", "nEleIndex=300"}, "Invalid value in the field: Items no: (0 .. 255)"},
        {{"CAL=1", "sMinENG=150"}, "The address is outside its area: SCALE COEFFICIENTS (ADDRESSES): REFERENCE (DATA_00 .. DATA_99)"},
        {{"CAL=1", "tMaxENG=150"}, "The address is outside its area: SCALE COEFFICIENTS (ADDRESSES): BIT ZERO (DATA_00 .. DATA_99)"},
        {{"cifreVar=40", "puntoVar=1"}, "Value not accepted: Digits: cifreVar = 40 (0 .. 31)"},
        {{"indPlc=300"}, "Value not accepted: PLC Addr: indPlc = 300 (0 .. 255)"},
        {{"tipoVar=STR", "massimo=9999"}, "Invalid value in the field: Max Strings (0 .. 9998)"},
    };
    for (const auto& [righe, atteso] : casi) {
        SCOPED_TRACE(righe.front());
        ASSERT_TRUE(Leggi(righe));
        const std::string prima = progetto::ScriviProgetto(p, t.profilo);
        messaggi.messaggi.clear();
        auto f = Apri(43);
        QTest::keyClick(Campo<QComboBox>(*f, "cmbTipo"), Qt::Key_Return);
        EXPECT_NE(f->result(), QDialog::Accepted);
        ASSERT_EQ(messaggi.messaggi.size(), 1u);
        EXPECT_EQ(messaggi.messaggi[0].testo, atteso);
        f->EseguiComando(0);
        EXPECT_EQ(progetto::ScriviProgetto(p, t.profilo), prima);
    }
}

}  // namespace
}  // namespace parvela::text::ui
