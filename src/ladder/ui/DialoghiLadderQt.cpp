/*
 * Runs the ladder editor's dialogs and hands their outcome back as plain values. The modal ones
 * live on the stack for one call; the find window is shown without blocking and outlives it. Small
 * adapters let the network manager and the find window act on the ladder window through narrow
 * interfaces. The rest chooses the printer, and gives the symbol code callbacks bound to the main
 * window, which are withdrawn when that window is destroyed. InstallaDialoghiLadder must run
 * before the editor asks for a dialog of this set.
 */
#include "ladder/ui/DialoghiLadderQt.h"

#include "common/ErroriStampa.h"
#include "common/MessaggioRisorsa.h"
#include "common/ui/StampanteQt.h"
#include "ladder/EsportaLadder.h"
#include "ladder/GestioneNetwork.h"
#include "ladder/ui/SupportoDialoghi.h"
#include "ladder/ui/frmEditSimbolico.h"
#include "ladder/ui/frmFunzione.h"
#include "ladder/ui/frmIstruzioni.h"
#include "ladder/ui/frmTabelleMOVT.h"
#include "ladder/ui/frmSubroutine.h"
#include "common/ui/DialoghiFile.h"
#include "ladder/Reti.h"
#include "platform/SettingsStore.h"
#include <QFileDialog>
#include "ladder/ui/StampaLadder.h"
#include "ladder/ui/frmPrincipale.h"
#include "ladder/StatoLadder.h"
#include "common/ui/Dialoghi.h"
#include "common/ui/FinestraPrincipale.h"
#include "project/ui/DocumentoQt.h"
#include <QAction>
#include <QLabel>
#include <QPointer>
#include "ladder/ui/frmGestioneNetwork.h"
#include "ladder/ui/frmInsertComp.h"
#include "ladder/ui/frmInsertNet.h"
#include "ladder/ui/frmTimCnt.h"
#include "ladder/ui/frmTrova.h"
#include "project/DocumentoProgetto.h"
#include "project/Progetto.h"
#include "common/ui/TestoUi.h"
#include "platform/MessageSink.h"

namespace parvela::ladder::ui {

namespace {
// The manager's view of the ladder window.
class EditorSuFinestra : public EditorNetwork {
public:
    explicit EditorSuFinestra(FinestraLadder& f) : f_(f) {}
    // The name is copied out of the new network; an empty string says that the window created
    // none.
    std::string CreaNuovoNetwork(int32_t p) override {
        CNetwork* n = f_.CreaNuovoNetwork(p);
        return n ? n->Nome : std::string();
    }
    bool EliminaNetwork(int32_t p) override { return f_.EliminaNetwork(p); }
    void ApriNetwork(int32_t p) override { f_.ApriNetworkPosizione(p); }
    void Ridisegna() override { f_.Ridisegna(); }
    void RinumeraNetwork() override { f_.ComandoUtenteLadder(49); }
    // This is the address of a reference, so it is not null here.
    CNetwork* NetworkMostrato() override { return &f_.NetworkMostrato(); }

private:
    // Held by reference: the window must outlive the adapter, which is why adapters are made per
    // dialog.
    FinestraLadder& f_;
};

// Where the find window takes the ladder window.
class VistaSuFinestra : public VistaRicerca {
public:
    explicit VistaSuFinestra(FinestraLadder& f) : f_(f) {}
    void MostraRete(const CNetwork& r) override { f_.ApriNetworkPosizione(r.Posizione); }
    void MostraElemento(const CNetwork& r, const CComponente& e) override {
        f_.MostraCella(r.Posizione, e.Coord_X, e.Coord_Y);
    }

private:
    FinestraLadder& f_;
};

// The find window owns its view of the ladder window, which it lives inside.
class frmTrovaSuFinestra : public frmTrova {
public:
    // The base class is built first, from *vista, while the parameter still owns the view; the
    // pointer then moves into vista_ and the view itself stays where it is. On destruction vista_
    // goes before the base part, so the destructor of frmTrova must not use the view.
    frmTrovaSuFinestra(CProgetto& p, std::unique_ptr<VistaSuFinestra> vista, FinestraLadder& f, QWidget* padre)
        : frmTrova(p, *vista, f.Documento(), padre), vista_(std::move(vista)) {
        // The snapshot call is passed on both times, but the window is redrawn only for the call
        // with `prima` false.
        Ricerca().istantanea = [&f](bool prima) {
            f.Istantanea(prima);
            if (!prima) f.Ridisegna();
        };
    }

private:
    std::unique_ptr<VistaSuFinestra> vista_;
};
}  // namespace

// The result of exec is not looked at: the choice is read from the dialog however it was closed,
// so a cancel has to show in Scelta() itself.
SceltaInserimento DialoghiLadderQt::InserimentoRigaColonnaNetwork(QWidget* parent, ModoInserimento modo) {
    frmInsRowNet f(modo, parent);
    f.exec();
    return f.Scelta();
}

// The interaction and the context are declared before the dialog, so they are destroyed after it.
// The dialog receives the cell itself, not a copy, and true is returned only when it was accepted.
bool DialoghiLadderQt::ContattoBobina(QWidget* parent, progetto::DocumentoProgetto& documento, CNetwork&, CComponente& cella) {
    InterazioneQt interazione(parent);
    ContestoDialoghi c = ContestoDialoghi::Di(documento, interazione);
    frmInsertComp f(c, cella, cella.Strumento, parent);
    return f.exec() == QDialog::Accepted;
}

bool DialoghiLadderQt::Funzione(QWidget* parent, progetto::DocumentoProgetto& documento, CNetwork&, CComponente& cella,
                                bool& condizionale) {
    InterazioneQt interazione(parent);
    ContestoDialoghi c = ContestoDialoghi::Di(documento, interazione);
    frmFunzione f(c, cella, cella.Indirizzo, parent);
    const bool ok = f.exec() == QDialog::Accepted;
    // Written on a cancel too, so the caller has to look at the returned value before using it.
    condizionale = f.Modello().condizionale;
    return ok;
}

bool DialoghiLadderQt::TimerContatore(QWidget* parent, progetto::DocumentoProgetto& documento, CNetwork&, CComponente& cella) {
    InterazioneQt interazione(parent);
    ContestoDialoghi c = ContestoDialoghi::Di(documento, interazione);
    // One dialog serves both kinds of box: the flag is true for a timer, and any other tool opens
    // it with false.
    frmTimCnt f(c, cella, cella.Strumento == StrTimer, parent);
    return f.exec() == QDialog::Accepted;
}

bool DialoghiLadderQt::ImpostazioniNetwork(QWidget* parent, CNetwork& network) {
    // The dialog works on the network itself, so the old values must be copied before it opens or
    // there would be nothing left to compare with.
    const CNetwork prima = network;
    // A changed mask changes the compiled program: the project must offer to save it.
    const bool ok = ApriImpostazioniNetwork(parent, network);
    // Accepting is not yet a change: OK pressed with title, comment and mask as they were gives
    // false. A title changed and then cancelled gives false as well.
    return ok && (network.Titolo != prima.Titolo || network.Commento != prima.Commento ||
                  network.Commentato != prima.Commentato);
}

// The manager acts on the ladder window through the adapter while the dialog is still open, so the
// answer comes from its model's flag and not from the way it was closed.
bool DialoghiLadderQt::GestioneNetwork(QWidget* parent, CProgetto& programma, FinestraLadder& finestra) {
    EditorSuFinestra editor(finestra);
    frmGestioneNetwork f(programma, editor, finestra.Documento().Modello().Dati.NomeProgetto, parent);
    f.exec();
    return f.Modello().modificato;
}

void DialoghiLadderQt::VaiANetwork(QWidget* parent, const CProgetto& programma, FinestraLadder& finestra) {
    // The callback keeps a reference to the window, which holds because the dialog ends within
    // this call.
    frmVaiaNet f(programma, [&finestra](int32_t p) { finestra.ApriNetworkPosizione(p); }, parent);
    f.exec();
}

void DialoghiLadderQt::Trova(QWidget* parent, CProgetto& programma, FinestraLadder& finestra) {
    // One find window: asked again, the open one comes to the front as it stands. A closed one is
    // hidden on its way out and is not taken back.
    static QPointer<frmTrova> aperta;
    // A new window is needed when the old one was destroyed (the QPointer is then null), is closed
    // but not yet deleted, or belongs to another parent. An open window that is reused keeps the
    // program and ladder window it was built with; those of this call are ignored.
    if (!aperta || !aperta->isVisible() || aperta->parentWidget() != parent) {
        aperta = new frmTrovaSuFinestra(programma, std::make_unique<VistaSuFinestra>(finestra), finestra, parent);
        // Closing deletes the window, which clears the QPointer; otherwise closed ones would pile
        // up until their parent went.
        aperta->setAttribute(Qt::WA_DeleteOnClose);
    }
    aperta->show();
    aperta->raise();
    aperta->activateWindow();
}

void DialoghiLadderQt::EditorSimboli(QWidget* parent, progetto::DocumentoProgetto& documento, FinestraLadder&) {
    frmEditSimbolico::Apri(parent, documento);
}

void DialoghiLadderQt::ListaIstruzioni(QWidget* parent, progetto::DocumentoProgetto& documento) {
    frmIstruzioni::Apri(parent, documento);
}

// The dialog is given the caller's tables, and its own flag tells whether they changed; the result
// of exec plays no part.
bool DialoghiLadderQt::TabelleMovt(QWidget* parent, std::vector<TabellaMOVT>& tabelle) {
    frmTabelleMOVT f(tabelle, parent);
    f.exec();
    return f.modificato;
}

// The export runs inside the callback, which the range dialog calls with the first and last
// network. Cancelling the file dialog returns from the callback with no setting touched and
// nothing written.
void DialoghiLadderQt::EsportaSubroutine(QWidget* parent, const CProgetto& programma) {
    frmEsportaSub f(programma, [parent, &programma](int32_t primo, int32_t ultimo) {
        auto d = comune::ui::NuovoDialogoFile(parent, comune::ui::TestoUi(378), DaPercorso(CartellaImpExp().string()),
                                              "Subroutine Ladder (*.sub)");
        d->setAcceptMode(QFileDialog::AcceptSave);
        if (d->exec() != QDialog::Accepted || d->selectedFiles().isEmpty()) return;
        // The name as NomeFileSub returns it is used from here on, so the remembered folder, the
        // remembered path and the written file agree.
        const std::filesystem::path file = ladder::NomeFileSub(APercorso(d->selectedFiles().front()));
        // Stored before the export is tried, so the folder is remembered even if the export fails:
        // for "/lavori/sub/x.sub" it is "/lavori/sub".
        platform::SaveSetting("Generale", "PathPlcImpExp", file.parent_path().string());
        PercorsoSubroutine() = file.string();
        if (ladder::EsportaSubroutine(programma, file, primo, ultimo)) comune::MessaggioRisorsa(249, 712, platform::Stile::Information);
    }, parent);
    f.exec();
}

std::optional<std::string> DialoghiLadderQt::ScegliLadder(QWidget* parent, const std::filesystem::path& cartella) {
    auto d = comune::ui::NuovoDialogoFile(parent, comune::ui::TestoUi(400), DaPercorso(cartella.string()),
                                          comune::ui::TestoUi(403) + " Vestrel Ladder (*.lad)");
    d->setAcceptMode(QFileDialog::AcceptOpen);
    d->setFileMode(QFileDialog::ExistingFile);
    // Both tests end in nullopt, so a returned path is always one that was picked in an accepted
    // dialog.
    if (d->exec() != QDialog::Accepted || d->selectedFiles().isEmpty()) return std::nullopt;
    return APercorso(d->selectedFiles().front());
}

bool DialoghiLadderQt::EsportaLadder(QWidget* parent, StatoLadder& stato) {
    auto d = comune::ui::NuovoDialogoFile(parent, comune::ui::TestoUi(168), DaPercorso(CartellaImpExp().string()),
                                          comune::ui::TestoUi(403) + " Vestrel Ladder (*.lad)");
    d->setAcceptMode(QFileDialog::AcceptSave);
    if (d->exec() != QDialog::Accepted || d->selectedFiles().isEmpty()) return false;
    // A failed export leaves before the message, so the confirmation is seen only for a file that
    // was exported.
    if (!ladder::EsportaLadder(stato, APercorso(d->selectedFiles().front()))) return false;
    comune::MessaggioRisorsa(249, 247, platform::Stile::Information);
    return true;
}

// The position given by the caller is not used: file, side and position all come from the dialog.
// The callback returns its outcome to the dialog, whose `importato` flag is the answer.
bool DialoghiLadderQt::ImportaSubroutine(QWidget* parent, progetto::DocumentoProgetto& documento, int32_t) {
    frmImportaSub f(LadderDi(documento).ProgettoCorrente, [&documento](const std::string& file, bool prima, int32_t p) {
        const bool ok = ladder::ImportaSubroutine(documento, file, prima, p);
        if (ok) comune::MessaggioRisorsa(249, 250, platform::Stile::Information);
        return ok;
    }, parent);
    f.exec();
    return f.importato;
}

namespace {
// A static inside the function is built on first use, so it does not depend on the order in which
// other files' globals are built.
SceltaStampante& Scelta() {
    static SceltaStampante scelta;
    return scelta;
}
}  // namespace

void ImpostaSceltaStampante(SceltaStampante scelta) { Scelta() = std::move(scelta); }

bool ScegliStampante(QPrinter& stampante, QWidget* parent) {
    // An empty function tests false and leads to the print dialog. A false from either way shows
    // the same message below, so callers stop without adding one.
    if (Scelta() ? Scelta()(stampante, parent) : comune::ui::DialogoStampa(stampante, parent)) return true;
    platform::MsgBox(comune::TestoErroreStampa(comune::DescrizioneErroreStampa(comune::kMsgStampanteAnnullata),
                                               comune::kNumeroStampanteAnnullata),
                     platform::Stile::Critical, platform::kTitoloProgramma);
    return false;
}

void DialoghiLadderQt::Stampa(QWidget* parent, progetto::DocumentoProgetto& documento) {
    const comune::ui::Stampante stampante = comune::ui::NuovaStampante();
    // The null test comes first because the pointer is dereferenced right after it.
    if (!stampante || !ScegliStampante(*stampante, parent)) return;
    // The printout prints this number and then counts it up; being local, it starts afresh at
    // every call.
    int pagina = 0;
    std::string dettaglio;
    // Without the main window's printout around it, the window says itself why nothing came out.
    if (const int errore = StampaLadderCorrente(*stampante, documento, {}, pagina, &dettaglio))
        platform::MsgBox(comune::TestoErroreStampa(comune::DescrizioneErroreStampa(errore, dettaglio)), platform::Stile::Critical,
                         platform::kTitoloProgramma);
}

// The callbacks are given by position, so their order must follow the members they fill. They look
// up the document and the ladder window when called, not now, and so follow whichever is current
// then.
void CollegaSimboli(comune::ui::FinestraPrincipale& main) {
    // Page variables move through the project document, so the page editors reload and the
    // project counts as modified.
    ImpostaVisteSimboli({[&main](std::function<void(progetto::ModelloProgetto&)> r) {
                             main.Documento().Documento().Esegui(std::move(r));
                         },
                         [] {
                             // False covers both no window and a hidden one, and tells the caller
                             // that nothing was redrawn here.
                             frmPrincipale* f = FinestraLadderAperta();
                             if (!f || !f->isVisible()) return false;
                             f->Ridisegna();
                             return true;
                         },
                         // Shown without waiting for it and painted once: the pass runs to its end
                         // on this thread, with nothing to cancel.
                         [&main, attesa = std::make_shared<QPointer<comune::ui::frmWait>>()](bool mostra) {
                             // The old window goes first in either case: two shows in a row leave
                             // one window, and a hide without a show deletes null, which does
                             // nothing. The QPointer also covers the main window having deleted
                             // its child already.
                             delete attesa->data();
                             *attesa = nullptr;
                             if (!mostra) return;
                             *attesa = new comune::ui::frmWait(&main);
                             (*attesa)->show();
                             (*attesa)->Label2->setText(comune::ui::TestoUi(650));
                             (*attesa)->repaint();
                         },
                         // An undo there would put the moved cells back, the symbols staying moved.
                         [] {
                             if (frmPrincipale* f = FinestraLadderAperta()) f->Editor().undo.Ricomincia();
                         }});
    // The callbacks hold `main` by reference and must not outlive it. The signal comes from the
    // QObject destructor, when the derived parts are gone, so this lambda touches nothing of the
    // window.
    QObject::connect(&main, &QObject::destroyed, [] { ImpostaVisteSimboli({}); });
    main.Operazioni().finestre.simboli = [&main] { frmEditSimbolico::Apri(&main, main.Documento().Documento()); };
    main.Operazioni().finestre.simboliDaFile = [&main] {
        // The work is passed as an action, so nothing below happens unless ConfermaSimboliciFissi
        // calls it.
        ConfermaSimboliciFissi([&main] {
            // The ladder window does it itself when open, so that it redraws the new names.
            if (frmPrincipale* f = FinestraLadderAperta()) {
                f->ComandoUtenteLadder(ComandiLadder::CmdImpostaSimbolici);
                return;
            }
            progetto::DocumentoProgetto& documento = main.Documento().Documento();
            (void)EseguiModificaLadder(documento, [&documento] {
                StatoLadder& s = LadderDi(documento);
                // The order matters: the previous symbols are saved before the fixed ones are put
                // in, and the propagation runs last, on the finished names.
                SalvaSimboliPrecedenti(s);
                ImpostaSimboliciFissi(s, documento.Terminale());
                PropagaSimboli(documento);
            });
        });
    };
}

void InstallaDialoghiLadder() {
    // Static because only its address is handed over: it must stay alive as long as dialogs can be
    // asked for. A second call installs the same object again.
    static DialoghiLadderQt dialoghi;
    ImpostaDialoghi(&dialoghi);
}

}  // namespace parvela::ladder::ui
