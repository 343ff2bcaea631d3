// Pictures of the string editor (a string variable in three languages, the Cyrillic set with its
// preview) and of the project text table, into the folder given as the first argument.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>

#include "common/Codifica.h"
#include "common/OffsetLingua.h"
#include "platform/ProgramFolder.h"
#include "project/ui/DocumentoQt.h"
#include "text/TerminaleProva.h"
#include "text/ui/frmEditStringhe.h"
#include "text/ui/frmTabellaStringhe.h"
#include "text/ui/frmVariabile.h"

using namespace parvela;

namespace {

void Foto(QWidget& w, const QString& file) {
    w.show();
    QApplication::processEvents();
    w.grab().save(file);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString cartella = argc > 1 ? argv[1] : ".";
    comune::ImpostaOffsetLingua(10000);
    // The preview and the picker draw the terminal's glyphs from the shipped font strips.
    platform::SetProgramFolder(PARVELA_BIN_DIR);
    progetto::ModelloProgetto p;
    // Languages, pages and string variables are numbered from 1 here, so the loop below runs from
    // 1 to 3 and leaves element 0 unfilled.
    progetto::Redim(p.Lingue, 3);
    const char* nomi[] = {"", "Italiano", "English", "Russo"};
    const char* testi[4][4] = {{}, {"Fermo", "Marcia", "Allarme", "Manuale"}, {"Stop", "Run", "Alarm", "Manual"},
                               {"СТОП", "ПУСК", "ТРЕВ",
                                "РУЧН"}};
    for (int l = 1; l <= 3; ++l) {
        auto& L = p.Lingue[size_t(l)];
        L.Nome = nomi[l];
        progetto::Redim(L.Pagine, 1);
        // 161 cells give indexes 0 to 160, and the text starts at cell 1: the ten characters of
        // Line speed fill cells 1 to 10.
        L.Pagine[1].Celle.assign(161, progetto::Cella{" ", {}});
        const std::string riga = l == 2 ? "Line speed" : "Velocita linea";
        for (size_t i = 0; i < riga.size(); ++i) L.Pagine[1].Celle[i + 1].Carattere = std::string(1, riga[i]);
        progetto::Redim(L.VarStringhe, 1);
        // The list opens with an empty entry so that the four texts land at indexes 1 to 4, in
        // Italian Fermo at 1 and Manuale at 4.
        L.VarStringhe[1].Stringhe = {""};
        // The Cyrillic texts as the project holds them: the terminal's codes.
        for (const char* s : testi[l]) L.VarStringhe[1].Stringhe.push_back(l == 3 ? comune::ASingoloByte(s, comune::CodePage::TerminaleCirillico) : s);
    }
    auto& v = p.Lingue[1].VarStringhe[1];
    v.NomeVar = "DATA12", v.Com = "COM_0";
    // Cells 41 to 44 make up one variable: each carries the same data, inizioVariabile names the
    // first of them and cifreVar equals their number. The range 0 to 3 has four values, as many as
    // there are texts in a language.
    for (int c = 41; c <= 44; ++c) {
        auto& var = p.Lingue[1].Pagine[1].Celle[size_t(c)].Var.Modifica();
        var.inizioVariabile = 41, var.tipoVar = "STR", var.idVariabile = "12", var.valCom = "COM_0", var.indPlc = 1,
        var.cifreVar = 4, var.minimo = "0", var.massimo = "3";
    }
    p.Dati.setCaratteri = "1";
    p.Flag.PaginaCorrente = 1;
    p.Flag.LinguaCorrente = 2;
    progetto::ui::DocumentoQt d(p);

    text::TerminaleVariabili t = text::TerminaleProva();
    t.profilo.Plc = "NONE";
    t.varAttr = {"COM_0", "ENA", "BOX"};
    t.porte = {{"(1)", "(DATA),DATA,FLAG", "1"}};
    // This form is not shown. It opens on cell 41, the first of the variable, to supply the model
    // that the string editor takes; declared before e, it is destroyed after it.
    text::ui::frmVariabile f(t, d.Documento(), {41, 0, "", false});
    text::ui::frmEditStringhe e(f.Modello(), d.Documento());
    e.findChild<QRadioButton*>("optTastiera_1")->click();
    e.Vista()->setCurrentIndex(e.Vista()->model()->index(1, 3));
    Foto(e, cartella + "/stringhe_editor.png");

    progetto::ProfiloTerminale profilo = t.profilo;
    text::ui::frmTabellaStringhe tabella(d.Documento(), profilo);
    // Model indexes count from 0, so this selects the fifth row and the second column.
    tabella.Vista()->setCurrentIndex(tabella.Vista()->model()->index(4, 1));
    Foto(tabella, cartella + "/stringhe_tabella.png");
    return 0;
}
