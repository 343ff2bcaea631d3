// Not a test: takes the pictures of the ladder dialogs in the folder given (docs/make-screenshots.sh).
#include <QAction>
#include <QApplication>
#include <QLineEdit>

#include "BancoDialoghi.h"
#include "ReteDiProva.h"
#include "common/OffsetLingua.h"
#include "ladder/ui/frmEditSimbolico.h"
#include "ladder/ui/frmElenco.h"
#include "ladder/ui/frmFunzione.h"
#include "ladder/ui/frmGestioneNetwork.h"
#include "ladder/ui/frmInsertComp.h"
#include "ladder/ui/frmInsertNet.h"
#include "ladder/ui/frmIstruzioni.h"
#include "ladder/ui/frmTabelleMOVT.h"
#include "ladder/ui/frmTimCnt.h"
#include "ladder/ui/frmTrova.h"
#include "project/DocumentoProgetto.h"

using namespace parvela::ladder;
using namespace parvela::ladder::ui;

namespace {

// Lets main use the gtest fixture as a plain object. TestBody is pure virtual in gtest, so it
// needs a body before the type can be created; Prepara opens up SetUp, and the using lines do the
// same for the two members the dialogs need.
struct Scena : test::BancoDialoghi {
    void TestBody() override {}
    void Prepara() { SetUp(); }
    using BancoDialoghi::c;
    using BancoDialoghi::tabella;
};

// Does nothing for each request from the network manager, and answers with an empty string or
// false, so taking the picture cannot change the project.
struct EditorFermo : EditorNetwork {
    std::string CreaNuovoNetwork(int32_t) override { return {}; }
    bool EliminaNetwork(int32_t) override { return false; }
    void ApriNetwork(int32_t) override {}
    void Ridisegna() override {}
    void RinumeraNetwork() override {}
};

struct VistaFerma : VistaRicerca {
    void MostraRete(const CNetwork&) override {}
    void MostraElemento(const CNetwork&, const CComponente&) override {}
};

// Set once in main before the first Foto, which builds each file path from it.
std::string cartella;

void Foto(QWidget& w, const char* nome) {
    w.show();
    // Lets Qt deliver the pending show and layout events first, so the grab gets the dialog at its
    // final layout.
    QApplication::processEvents();
    w.grab().save(QString::fromStdString(cartella + "/" + nome + ".png"));
    w.hide();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    cartella = argc > 1 ? argv[1] : ".";
    // Must come before the first dialog is built, so that captions read during construction
    // already use this language.
    parvela::comune::ImpostaOffsetLingua(10000);
    Scena s;
    // No gtest runner is at work here to call SetUp, so this has to run before s.c and s.tabella
    // are used.
    s.Prepara();

    frmElenco elenco;
    elenco.Riempi({"DATA.00", "DATA.01", "DATA.05 - SPEED", "FLAG.03 - MOTOR"});
    Foto(elenco, "ladder-operand-chooser");

    CComponente box;
    box.Strumento = StrFunzione;
    box.Indirizzo = "MOVIND";
    box.Dato1 = "DATA.05";
    box.Dato2 = "#1F";
    box.Dato3 = "DATA.01";
    box.Dato4 = "DATA.02";
    box.Stato = 1;
    box.Commento = "index move";
    frmFunzione funzione(s.c, box, "MOVIND");
    Foto(funzione, "ladder-function-box");

    CComponente contatto;
    contatto.Strumento = StrContattoAperto;
    contatto.Indirizzo = "FLAG.03";
    contatto.Dato1 = "MOTOR";
    contatto.Commento = "motor on";
    contatto.Stato = 1;
    frmInsertComp comp(s.c, contatto, 1);
    Foto(comp, "ladder-contact-coil");

    CComponente contatore;
    contatore.Strumento = StrContatore;
    contatore.Indirizzo = "CNT.01";
    contatore.Dato2 = "DATA.05";
    contatore.Dato3 = "INP.00";
    frmTimCnt cnt(s.c, contatore, false);
    Foto(cnt, "ladder-timer-counter");

    CProgetto p;
    p.Add(test::Rete(3, 1, {test::Cella(0, 0, StrContattoAperto, "INP.00", "R"), test::Cella(1, 0, StrBobina, "OUT.00", "L")},
                     "Net_0000"));
    p.Add(test::Rete(3, 1, {}, "Net_0005"));
    // The second network carries the title and the commented flag, and the settings dialog further
    // down opens this same one.
    p.Networks[1].Posizione = 1;
    p.Networks[1].Titolo = "Pumps";
    p.Networks[1].Commentato = true;
    EditorFermo e;
    frmGestioneNetwork gestione(p, e, "Plant");
    Foto(gestione, "ladder-network-manager");
    frmInsertNet titolo(p.Networks[1]);
    Foto(titolo, "ladder-network-settings");
    frmInsRowNet righe(InsRighe);
    Foto(righe, "ladder-insert-place");

    VistaFerma v;
    frmTrova trova(p, v, parvela::progetto::DocumentoAperto());
    // The field is found by its object name; findChild returns null when no child has it, so
    // "txtTesto" must stay in step with the dialog.
    trova.findChild<QLineEdit*>("txtTesto")->setText("INP.00");
    // Sent before Foto, so the picture shows the dialog as the command leaves it.
    trova.Comando("Sostituisci ...");
    Foto(trova, "ladder-find-replace");
    frmVaiaNet vai(p, [](int32_t) {});
    Foto(vai, "ladder-go-to-network");

    frmEditSimbolico simboli(s.tabella, {});
    Foto(simboli, "ladder-symbol-editor");
    frmIstruzioni lista;
    // Written by hand to agree with the two networks above: a contact on INP.00, a coil on OUT.00,
    // and the title Pumps.
    lista.AggiornaElencoIstruzioni({";;;;;; Net_0000 - ", "    LD        INP.00", "    OUT       OUT.00",
                                    ";;;;;; Net_0005 - Pumps", "    END", ""});
    Foto(lista, "ladder-instruction-list");
    std::vector<TabellaMOVT> tabelle{{"RAMP", {"0", "100", "250", "400"}}, {"CURVE", {"7"}}};
    frmTabelleMOVT movt(tabelle);
    Foto(movt, "ladder-movt-tables");
    return 0;
}
