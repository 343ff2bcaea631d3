// The variable editor's Images button and F8 open the picture list of the variable its fields name.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QTest>

#include "common/OffsetLingua.h"
#include "graphic/ui/frmEditObj.h"
#include "platform/MessageSink.h"
#include "project/ui/DocumentoQt.h"
#include "support/Modali.h"
#include "text/TerminaleProva.h"
#include "text/ui/frmVariabile.h"

namespace parvela::text::ui {
namespace {

TEST(VariablePictureList, F8OpensTheListOfTheVariable) {
    TerminaleVariabili t = TerminaleProva();
    t.profilo.Display = "GRAPHIC";
    progetto::ModelloProgetto p;
    progetto::Redim(p.Lingue, 1);
    progetto::Redim(p.Lingue[1].Pagine, 1);
    auto& pagina = p.Lingue[1].Pagine[1];
    pagina.Celle.assign(2, progetto::Cella{" ", {}});
    progetto::Redim(pagina.FunzioniGrafiche, 1);
    pagina.FunzioniGrafiche[1].Tipo = "VAR", pagina.FunzioniGrafiche[1].Map = "1";
    // A stored OBJ variable on data word 5 (a new one has no picture list yet).
    auto& var = pagina.Celle[1].Var.Modifica();
    var.tipoVar = "OBJ", var.valCom = "INTERNAL", var.idVariabile = "5", var.massimo = "3", var.inizioVariabile = 1;
    p.Flag.PaginaCorrente = 1;
    progetto::ui::DocumentoQt documento{p};
    platform::RecordingMessageSink messaggi;

    frmVariabile f(t, documento.Documento(), {1, 1, "", false});
    CollegaListaImmagini(f, documento, t, 1);
    f.show();
    auto* tipo = f.findChild<QComboBox*>("cmbTipo");
    ASSERT_EQ(tipo->currentText(), "OBJ");
    EXPECT_EQ(f.findChild<QComboBox*>("cmbAddress")->currentText(), "DATA_05");
    QString descrizione;
    test::AllaProssimaModale([&descrizione](QWidget* w) {
        ASSERT_TRUE(qobject_cast<grafico::ui::frmEditObj*>(w)) << w->objectName().toStdString();
        descrizione = w->findChild<QLabel*>("lblVariabile")->text();
        w->close();
    });
    QTest::keyClick(tipo, Qt::Key_F8);
    // The terminal's own operand is keyed by its variable number, and named by its area and number.
    EXPECT_EQ(descrizione, "INTERNAL (None 5)");
    EXPECT_TRUE(f.isVisible());
}

}  // namespace
}  // namespace parvela::text::ui
