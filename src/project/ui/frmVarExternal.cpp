#include "project/ui/frmVarExternal.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/Codifica.h"
#include "common/MessaggioRisorsa.h"
#include "common/ui/TestoUi.h"
#include "project/CampiAdattati.h"
#include "project/OpzioniProgetto.h"
#include "project/ui/SupportoEditori.h"
#include "project/ui/frmOpzioniPrg.h"

namespace parvela::progetto::ui {

using comune::ui::TestoUi;

frmVarExternal::frmVarExternal(DocumentoProgetto& documento, const AmbienteVarEsterne& a, bool domotica, QWidget* parent)
    : QDialog(parent), documento_(documento), domotica_(domotica), arm_(a.arm),
      configurazione_(a.lista == ListaEsterna::Configurazione), numeroPorte_(a.numeroPorte) {
    setObjectName("frmVarExternal");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    const bool cfg = a.lista == ListaEsterna::Configurazione;
    const DatiProgetto& d = documento_.Modello().Dati;
    auto* radice = new QVBoxLayout(this);
    editor_ = new EditorVarEsterne(documento_, this);
    radice->addWidget(editor_);
    auto* basso = new QGridLayout;
    radice->addLayout(basso);
    auto etichetta = [this](const QString& nome, const QString& testo) {
        auto* l = new QLabel(testo, this);
        l->setObjectName(nome);
        return l;
    };
    auto numero = [this](const QString& nome, const std::string& valore) {
        // The COM recovery time takes the dialog's bound: the terminal reads a word (an ARM one a
        // byte, which the OK holds it to).
        auto* c = new CasellaNumero([] { return int64_t(65535); }, 5, CasellaNumero::Uscita::Numero, false, this);
        c->setObjectName(nome);
        c->setMaximumWidth(80);
        // Shown whole, as the options dialog shows it: an untouched OK stores it as it was.
        c->Mostra(DaByte(valore));
        return c;
    };
    QWidget* timer[] = {etichetta("lblTimerVarExt_0", TestoUi(833) + ":"), numero("txtTimerVarExt", d.TimerVarExtCOM[0]),
                        etichetta("lblTimerVarExt_1", "x 0,1 s")};
    QWidget* recupero[] = {etichetta("lblComTRecover_0", "COM Time Recovery"), numero("txtComTRecover", d.Com_T_Recover),
                           etichetta("lblComTRecover_1", "decimi")};
    for (int i = 0; i < 3; ++i) {
        basso->addWidget(timer[i], 0, i);
        timer[i]->setVisible(!cfg);
        basso->addWidget(recupero[i], 1, i);
        recupero[i]->setVisible(domotica_);
    }
    auto* bottoni = new QHBoxLayout;
    radice->addLayout(bottoni);
    bottoni->addStretch();
    auto* annulla = new QPushButton(TestoUi(318), this);
    annulla->setObjectName("cmdAnnulla");
    connect(annulla, &QPushButton::clicked, this, &QDialog::reject);
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("cmdOk");
    // Enter is OK, not the list's Add button that the focus chain would reach first.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &frmVarExternal::Ok);
    bottoni->addWidget(annulla);
    bottoni->addWidget(ok);
    setWindowTitle(cfg ? TestoUi(858) : "Var." + TestoUi(834));
    editor_->Imposta(a);
}

void frmVarExternal::Ok() {
    const std::string timer = AByte(findChild<QLineEdit*>("txtTimerVarExt")->text());
    const std::string recupero = AByte(findChild<QLineEdit*>("txtComTRecover")->text());
    // Both go into the set-up source as they stand, one word each (one byte of each port's block on
    // an ARM terminal): a pasted text that is no whole number of the word ("1,2" would assemble two),
    // or a value past the byte, is refused, as the options dialog refuses it.
    const std::pair<const char*, const std::string*> parole[] = {{"TimerVarExtCOM_0", &timer}, {"Com_T_Recover", &recupero}};
    for (const auto& [chiave, testo] : parole) {
        if (chiave == std::string("Com_T_Recover") && !domotica_) continue;
        // The configuration mode hides the poll period and stores back the project's own value.
        if (chiave == std::string("TimerVarExtCOM_0") && configurazione_) continue;
        const CampoAdattato campo{chiave, 0, arm_ && ByteDellaPorta(chiave, numeroPorte_) ? 0xFF : 0xFFFF, nullptr};
        if (ValoreCampo(campo, *testo)) continue;
        QLineEdit* casella = findChild<QLineEdit*>(testo == &timer ? "txtTimerVarExt" : "txtComTRecover");
        const QString nome = DidascaliaAccanto(casella);
        RifiutaValore(casella, nome.isEmpty() ? QString(chiave) : nome, DescriviValoreFuoriCampo(campo, *testo));
        return;
    }
    documento_.Esegui([&](ModelloProgetto& p) {
        p.Dati.TimerVarExtCOM[0] = timer;
        if (domotica_) p.Dati.Com_T_Recover = recupero;
    });
    editor_->VerificaModifiche();
    accept();
}

}  // namespace parvela::progetto::ui
