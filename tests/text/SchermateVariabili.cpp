// Pictures of the variable editor (a number, a string, a colour graph, a date) and of the page
// variable grid, into the folder given as the first argument.
#include <QApplication>
#include <QAbstractButton>
#include <QComboBox>
#include <QPixmap>

#include "common/OffsetLingua.h"
#include "project/ui/DocumentoQt.h"
#include "text/TerminaleProva.h"
#include "text/ui/frmVariabiliPagina.h"
#include "text/ui/frmVariabile.h"

using namespace parvela;

namespace {

progetto::ModelloProgetto Pagina(bool grafica) {
    progetto::ModelloProgetto p;
    progetto::Redim(p.Lingue, 2);
    // The loop visits each element of Lingue, index 0 included, so page 1 exists whichever
    // language is current.
    for (auto& l : p.Lingue) {
        progetto::Redim(l.Pagine, 1);
        // A text page gets cells up to index 160, enough for the variables placed at 45 and 90
        // below. A graphic page needs no more than index 1, since its variable is the VAR object
        // added next.
        l.Pagine[1].Celle.assign(grafica ? 2 : 161, progetto::Cella{" ", {}});
        if (!grafica) continue;
        progetto::Redim(l.Pagine[1].FunzioniGrafiche, 1);
        auto& o = l.Pagine[1].FunzioniGrafiche[1];
        o.Tipo = "VAR", o.X = "10", o.Y = "8", o.Attr = "120", o.Attr2 = "48", o.Map = "1", o.Attr3 = "D11";
    }
    p.Flag.PaginaCorrente = 1;
    return p;
}

// With adatta the window shrinks or grows to its size hint; pass false to keep a size set by the
// caller, as the 1000 by 180 grid does.
void Foto(QWidget& w, const QString& file, bool adatta = true) {
    w.show();
    if (adatta) w.adjustSize();
    QApplication::processEvents();
    w.grab().save(file);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString cartella = argc > 1 ? argv[1] : ".";
    comune::ImpostaOffsetLingua(10000);
    struct Caso { const char* file; const char* tipo; bool grafica; const char* attributo = nullptr; };
    for (const Caso& c : {Caso{"variabile_numero.png", "INT", false}, Caso{"variabile_stringa.png", "STR", false},
                          Caso{"variabile_grafico.png", "GRAPH", true}, Caso{"variabile_data.png", "DATE", false},
                          Caso{"variabile_eng.png", "INT", false, "chkENG"},
                          Caso{"variabile_scala.png", "INT", false, "chkCAL"}}) {
        // Terminal, page and form are built anew for each case, so the graphic display set for
        // GRAPH does not carry over to the cases after it.
        text::TerminaleVariabili t = text::TerminaleProva();
        if (c.grafica) t.profilo.Display = "GRAPHIC", t.profilo.DisplayColori = "YES";
        auto p = Pagina(c.grafica);
        progetto::ui::DocumentoQt d(p);
        text::ui::frmVariabile f(t, d.Documento(), {c.grafica ? 1 : 45, c.grafica ? 1 : 0, c.grafica ? c.tipo : "", true});
        auto* tipo = f.findChild<QComboBox*>("cmbTipo");
        tipo->setCurrentIndex(tipo->findText(c.tipo));
        // Qt emits activated only when a user picks an entry, not on setCurrentIndex, so it is
        // emitted by hand for the form to react as to a real choice.
        emit tipo->activated(tipo->currentIndex());
        if (c.attributo) {
            f.show();
            // A box that is not found is skipped, and click does nothing on a disabled one.
            if (auto* a = f.findChild<QAbstractButton*>(c.attributo)) a->click();
        }
        Foto(f, cartella + "/" + c.file);
    }
    // The grid over a text page with three variables.
    auto p = Pagina(false);
    text::TerminaleVariabili t = text::TerminaleProva();
    progetto::ui::DocumentoQt d(p);
    for (int cella : {1, 45, 90}) {
        // Each cell gets its own editor, and the values must be set before Salva writes them to
        // the document. Cell 45 receives DATA_05, cells 1 and 90 TIMER_02.
        text::EditorVariabile e(t, p, {cella, 0, "", true});
        e.Valori().cifre = "4";
        e.ImpostaOperando(cella == 45 ? "DATA_05" : "TIMER_02");
        e.Salva(d.Documento());
    }
    text::ContestoGriglia c;
    c.profilo = t.profilo;
    c.numeri = t.numeri;
    c.simbolo = t.simbolo;
    // The lambda copies c when it is created, so the fields of c have to be filled before this
    // line.
    text::ui::frmVariabiliPagina g(d, [c] { return c; });
    g.resize(1000, 180);
    Foto(g, cartella + "/griglia_variabili.png", false);
    return 0;
}
