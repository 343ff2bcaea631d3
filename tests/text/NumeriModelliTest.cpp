// A data word typed into the variable editor on every shipped model with a PLC, saved and read
// back: it opens again as the same data word with its symbol, and the cross references list it
// under DATA. Each model's timer and counter numbers must stay clear of its data words for that.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <filesystem>

#include "catalogue/CaricamentoModello.h"
#include "catalogue/ConfigurazioneTerminale.h"
#include "catalogue/FileConfigurazione.h"
#include "common/OffsetLingua.h"
#include "common/StatoComune.h"
#include "common/TabellaCostanti.h"
#include "common/Testo.h"
#include "ladder/StatoLadder.h"
#include "platform/MessageSink.h"
#include "platform/ProgramFolder.h"
#include "project/FileProgetto.h"
#include "project/ProfiloCatalogo.h"
#include "project/ui/DocumentoQt.h"
#include "support/TempFolder.h"
#include "text/ui/frmVariabile.h"
#include "xref/RiferimentiProgetto.h"
#include "xref/UsiPagine.h"

namespace parvela::text::ui {
namespace {

namespace fs = std::filesystem;

// Types one data word address into the variable editor for each catalogue model that has a PLC and
// a display, then follows it through the editor, the project writer and reader, and the cross
// references. The fixture gives every run a temporary program folder with its own copy of
// Parvela.cfg, and Progetto builds the smallest page the editor can open on. Catalogue terminal
// and ladder table are global state, so the loop resets both before loading a model. The symbol
// lives in the ladder table, the number in the project, and the later checks need the two to meet
// again.
class NumeriModelliTest : public ::testing::Test {
protected:
    test::TempFolder dir;
    platform::RecordingMessageSink messaggi;

    void SetUp() override {
        fs::copy_file(fs::path(PARVELA_SHIPPED_DATA) / "Parvela.cfg", dir / "Parvela.cfg");
        // The catalogue reads its configuration from the program folder, so this has to precede
        // any model loading.
        platform::SetProgramFolder(dir.path());
        comune::ResetComune();
        comune::CaricaValoriCostantiVestrel();
        comune::ImpostaOffsetLingua(10000);
    }
    void TearDown() override {
        comune::ImpostaOffsetLingua(0);
        ladder::ResetLadder();
        catalogo::ResetTerminale();
        comune::ResetComune();
        platform::SetProgramFolder({});
    }
    // One page in one language: the cells of a text display, or one VAR object (record 1) on a
    // graphic one.
    static progetto::ModelloProgetto Progetto(const catalogo::ConfigurazioneTerminale& c) {
        // Arrays here are used from index 1, so Redim to 1 makes one usable language and one
        // usable page.
        progetto::ModelloProgetto p;
        progetto::Redim(p.Lingue, 1);
        p.Lingue[1].Nome = "EN";
        progetto::Redim(p.Lingue[1].Pagine, 1);
        auto& pagina = p.Lingue[1].Pagine[1];
        if (comune::Maiuscolo(c.Display) == "GRAPHIC") {
            pagina.Celle.assign(2, progetto::Cella{" ", {}});
            progetto::Redim(pagina.FunzioniGrafiche, 1);
            auto& o = pagina.FunzioniGrafiche[1];
            o.Tipo = "VAR", o.X = "8", o.Y = "8", o.Attr = "30", o.Attr2 = "8", o.Map = "1", o.Attr3 = "D11";
        } else {
            // One spare entry at index 0: a display of 20 columns by 4 rows gets 81 entries, with
            // cells 1 to 80 in use.
            pagina.Celle.assign(size_t(c.N_cols * c.N_rows + 1), progetto::Cella{" ", {}});
        }
        p.Flag.PaginaCorrente = 1;
        return p;
    }
};

using DataWordOnEveryModel = NumeriModelliTest;

TEST_F(DataWordOnEveryModel, TypedSavedReopenedAndCrossReferenced) {
    bool valido = false;
    const auto modelli = catalogo::LeggiTerminaliDisponibiliFileConfigurazione(&valido);
    ASSERT_TRUE(valido);
    int provati = 0;
    for (const std::string& m : modelli) {
        // Names the model in any failure below. An ASSERT ends the whole test at that model, while
        // a failed EXPECT lets the loop go on.
        SCOPED_TRACE(m);
        catalogo::ResetTerminale();
        catalogo::Terminale().ConfigurazioneTerminale.LineaModello = "Model=" + m;
        catalogo::LeggiConfigurazioneTerminale(catalogo::Terminale(), "Model=" + m);
        ASSERT_TRUE(catalogo::LeggiSezioneVarAttr(catalogo::Terminale()));
        const catalogo::ConfigurazioneTerminale& c = catalogo::Terminale().ConfigurazioneTerminale;
        // A variable needs a page to stand on and a PLC to number it.
        if (!c.PlcPresente || comune::Maiuscolo(c.Display) == "NONE") continue;
        ++provati;
        ladder::ResetLadder();
        ladder::InizializzaMemoriaLadder(progetto::DocumentoAperto(), true);
        // With a prefix of DATA_ this gives DATA_10. The prefix belongs to the loaded model, so it
        // is read again on each pass.
        const std::string indirizzo = catalogo::Terminale().PrefissiAree.Data + "10";
        bool nominato = false;
        // Fails the model early if its table has no row for the address, since every later symbol
        // check relies on this name.
        for (auto& r : ladder::Ladder().TabellaSimboli)
            if (r.Indirizzo == indirizzo) r.Simbolico = "LIVELLO", nominato = true;
        ASSERT_TRUE(nominato) << indirizzo;

        const bool grafico = comune::Maiuscolo(c.Display) == "GRAPHIC";
        // Graphic: record 1 through object 1. Text: cell 5 and no object. The final flag is true
        // for this new variable and false when the stored one is reopened below.
        const BersaglioEditor bersaglio{grafico ? 1 : 5, grafico ? 1 : 0, "", true};
        // Declared outside the block so that the edit can be read after the window and its
        // document are gone.
        progetto::ModelloProgetto p = Progetto(c);
        {
            progetto::ui::DocumentoQt documento(p);
            const TerminaleVariabili terminale = TerminaleVariabili::Corrente(p, catalogo::Terminale(), ladder::Ladder());
            // A symbol is looked for from the table's first operand on.
            auto& primo = ladder::Ladder().TabellaSimboli.front();
            // Set after terminale was built, so the lookup must see the table as it is now. It is
            // cleared again to leave LIVELLO as the only name given here.
            primo.Simbolico = "PRIMO";
            EXPECT_EQ(terminale.operandoDi("PRIMO"), primo.Indirizzo);
            primo.Simbolico.clear();
            frmVariabile f(terminale, documento.Documento(), bersaglio);
            f.show();
            f.activateWindow();
            // Key events and the focus change on Tab depend on the window being active.
            ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
            auto* com = f.findChild<QComboBox*>("cmbCom");
            ASSERT_EQ(com->currentText(), "INTERNAL");
            auto* cmb = f.findChild<QComboBox*>("cmbAddress");
            cmb->setFocus();
            cmb->lineEdit()->selectAll();
            // Typed in lower case, yet the field must show the table's own spelling once Tab
            // leaves it: data_10 becomes DATA_10.
            QTest::keyClicks(cmb->lineEdit(), QString::fromStdString(indirizzo).toLower());
            QTest::keyClick(cmb, Qt::Key_Tab);
            ASSERT_EQ(cmb->currentText().toStdString(), indirizzo);
            EXPECT_EQ(f.findChild<QLineEdit*>("txtSimbolico")->text(), "LIVELLO");
            QTest::keyClick(f.findChild<QComboBox*>("cmbTipo"), Qt::Key_Return);
            ASSERT_EQ(f.result(), QDialog::Accepted) << (messaggi.messaggi.empty() ? "" : messaggi.messaggi.back().testo);
        }
        // The project stores the bare number, without the area prefix.
        EXPECT_EQ(p.Lingue[1].Pagine[1].Celle[size_t(bersaglio.cella)].Var->idVariabile, "10");

        const progetto::ProfiloTerminale profilo = progetto::ProfiloDaTerminale(catalogo::Terminale());
        // The reader asks for a profile by model line; the callback hands back the one used for
        // writing, so both directions agree on the terminal.
        auto letto = progetto::LeggiProgetto(progetto::ScriviProgetto(p, profilo),
                                             [&profilo](const std::string&, progetto::ProfiloTerminale& out) {
                                                 out = profilo;
                                                 return true;
                                             });
        ASSERT_TRUE(letto.ok) << letto.riga << ": " << letto.dettaglio;
        {
            progetto::ui::DocumentoQt documento(letto.modello);
            // The ladder table was not reset since the first window, so LIVELLO can only be found
            // if the reread number leads back to the same address.
            const TerminaleVariabili terminale =
                TerminaleVariabili::Corrente(letto.modello, catalogo::Terminale(), ladder::Ladder());
            frmVariabile f(terminale, documento.Documento(), {bersaglio.cella, bersaglio.oggetto, "", false});
            f.show();
            EXPECT_EQ(f.findChild<QComboBox*>("cmbAddress")->currentText().toStdString(), indirizzo);
            EXPECT_EQ(f.findChild<QLineEdit*>("txtSimbolico")->text(), "LIVELLO");
            QTest::keyClick(f.findChild<QComboBox*>("cmbTipo"), Qt::Key_Escape);
        }

        const xref::Liste liste = xref::UsiPagine(letto.modello, xref::ContestoPagineCorrente(progetto::DocumentoAperto()));
        // Checked with ASSERT because the next lines index the first row: column 0 is the address,
        // column 6 the symbol.
        ASSERT_EQ(liste[xref::AreaData].size(), 1u);
        EXPECT_EQ(liste[xref::AreaData][0][0], indirizzo);
        EXPECT_EQ(liste[xref::AreaData][0][6], "LIVELLO");
        EXPECT_TRUE(liste[xref::AreaTimer].empty());
    }
    // Keeps the test from passing on an empty list or on a loop that skips nearly every model.
    EXPECT_GE(provati, 40);
}

}  // namespace
}  // namespace parvela::text::ui
