#include "print/ui/ComandiStampa.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QLocale>
#include <QLayout>
#include <QMdiSubWindow>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QPointer>
#include <QPrinter>

#include "common/ui/StampanteQt.h"
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabBar>
#include <chrono>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "catalogue/ConfigurazioneTerminale.h"
#include "common/Codifica.h"
#include "common/ErroriStampa.h"
#include "common/MessaggioRisorsa.h"
#include "common/Testo.h"
#include "common/ui/Dialoghi.h"
#include "common/ui/FinestraPrincipale.h"
#include "common/ui/TestoUi.h"
#include "graphic/StrumentiGrafici.h"
#include "graphic/ui/FileImmagini.h"
#include "ladder/StatoLadder.h"
#include "ladder/ui/DialoghiLadderQt.h"
#include "ladder/ui/frmPrincipale.h"
#include "platform/EventPump.h"
#include "platform/HiResTimer.h"
#include "platform/MessageSink.h"
#include "print/StampaProgetto.h"
#include "print/ui/SuperficieQt.h"
#include "print/ui/frmPrint.h"
#include "project/ProfiloCatalogo.h"
#include "project/ui/DocumentoQt.h"
#include "text/EditorVariabile.h"
#include "text/VariabiliPagina.h"

namespace parvela::stampa::ui {

namespace {

using comune::RuoloFinestra;
using comune::ui::FinestraPrincipale;

// Sections of the project printout that an editor window must be shown for.
QWidget* Finestra(const FinestreStampa& finestre, RuoloFinestra ruolo) {
    return finestre.editor ? finestre.editor(ruolo) : nullptr;
}

// The editor of a role on screen and in front; `guasto` says which window it is when it cannot be.
QWidget* Mostrata(comune::ui::FinestreDelRuolo& main, const FinestreStampa& finestre, RuoloFinestra ruolo, int guasto) {
    const std::string nome = main.Finestra(ruolo);
    if (nome.empty()) throw ErroreStampa(guasto);
    main.MostraFinestra(nome, true);
    QWidget* w = Finestra(finestre, ruolo);
    if (!w) throw ErroreStampa(guasto);
    if (w->isMinimized()) w->showNormal();
    w->raise();
    return w;
}

void Chiama(FinestraPrincipale& main, RuoloFinestra ruolo, const char* routine, int argomento) {
    const std::string nome = main.Finestra(ruolo);
    if (nome.empty() || !main.Chiama(nome, routine, argomento)) throw ErroreStampa(comune::kMsgEditorNonCarica);
}

// The state a graphic printout changes and puts back: zoom, window states, the editors' sizes.
class StatoGrafico {
public:
    StatoGrafico(FinestraPrincipale& main, const FinestreStampa& finestre, grafico::StrumentiGrafici& strumenti,
                 bool tasti)
        : main_(main), finestre_(finestre), strumenti_(strumenti), tasti_(tasti) {}

    void Prepara() {
        // The windows as the user left them, before the zoom of the printout resizes the editors.
        std::vector<RuoloFinestra> ruoli = {RuoloFinestra::Pagine, RuoloFinestra::Allarmi, RuoloFinestra::MacroPagina,
                                            RuoloFinestra::VariabiliPagina};
        if (tasti_) ruoli.push_back(RuoloFinestra::Pulsanti);
        for (RuoloFinestra r : ruoli)
            if (QWidget* w = Finestra(finestre_, r)) stati_[w] = {w->windowState(), w->geometry()};
        // The part of the page and alarm in view: the zoom of the printout and its return scroll them home.
        for (RuoloFinestra r : {RuoloFinestra::Pagine, RuoloFinestra::Allarmi})
            if (QWidget* w = Finestra(finestre_, r))
                if (auto* v = w->findChild<QScrollArea*>())
                    viste_[v] = {v->horizontalScrollBar()->value(), v->verticalScrollBar()->value()};
        auto& strumenti = strumenti_;
        zoom_ = strumenti.FattoreZoom;
        strumenti.FattoreZoom = 1;
        strumenti.Notifica();
        // The tool palette and the property window stay where the user put them: a capture renders
        // the editor window itself, so a window standing over it is not in the picture.
        for (RuoloFinestra r : {RuoloFinestra::Pagine, RuoloFinestra::Allarmi, RuoloFinestra::VariabiliPagina,
                                RuoloFinestra::Pulsanti})
            if (QWidget* w = Finestra(finestre_, r); w && w->isMinimized() && (tasti_ || r != RuoloFinestra::Pulsanti))
                w->showNormal();
        if (QWidget* w = Finestra(finestre_, RuoloFinestra::MacroPagina); w && w->isVisible()) w->showMinimized();
        // The editors keep their size, however large: their pictures are their canvases alone.
        QApplication::processEvents();
        preparato_ = true;
    }

    void Ripristina() {
        if (!preparato_) return;
        auto& strumenti = strumenti_;
        strumenti.FattoreZoom = zoom_;
        strumenti.Notifica();
        comune::ui::Avvia(main_, main_.Finestra(RuoloFinestra::Pagine), "RidisegnaTutto", 0);
        comune::ui::Avvia(main_, main_.Finestra(RuoloFinestra::Allarmi), "RidisegnaTutto", 0);
        // Only a minimised or maximised state is put back: the active flag, set on a sub-window
        // as a state, would have it take a size of its own. A window at its normal size gets back
        // the size and place it had, which the zoom's return would make the zoom's.
        const Qt::WindowStates misura = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;
        for (auto& [w, s] : stati_) {
            if (!w) continue;
            if ((w->windowState() & misura) != (s.stato & misura))
                w->setWindowState((w->windowState() & ~misura) | (s.stato & misura));
            if (!(s.stato & misura) && w->geometry() != s.posto) w->setGeometry(s.posto);
        }
        QApplication::processEvents();
        for (auto& [v, punto] : viste_) {
            if (!v) continue;
            v->horizontalScrollBar()->setValue(punto.x());
            v->verticalScrollBar()->setValue(punto.y());
        }
    }

private:
    FinestraPrincipale& main_;
    const FinestreStampa& finestre_;
    grafico::StrumentiGrafici& strumenti_;
    bool tasti_;
    bool preparato_ = false;
    int zoom_ = 1;
    struct Stato {
        Qt::WindowStates stato;
        QRect posto;
    };
    std::map<QPointer<QWidget>, Stato> stati_;
    std::map<QPointer<QScrollArea>, QPoint> viste_;
};

// Every capture has Qt send the pending move and resize events of the whole main window first,
// walking each widget it holds, the hidden dialogs kept for their next opening (the project
// options alone hold two thousand objects) included. For the walk those dialogs stand apart, as
// windows of their own, and go back under the main window when it ends.
class DialoghiNascosti {
public:
    void Stacca(QWidget& main) {
        if (main_) return;
        for (QObject* o : main.children()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (!w || !w->isWindow() || w->isVisible() || qobject_cast<QMenu*>(w)) continue;
            staccati_.push_back({w, w->windowFlags()});
            w->setParent(nullptr, w->windowFlags());
        }
        main_ = &main;
    }
    void Riattacca() {
        for (const auto& [w, flag] : staccati_)
            if (w && main_) w->setParent(main_, flag);
        staccati_.clear();
        main_ = nullptr;
    }
    ~DialoghiNascosti() { Riattacca(); }

private:
    QPointer<QWidget> main_;
    std::vector<std::pair<QPointer<QWidget>, Qt::WindowFlags>> staccati_;
};

// Lets the events run at most twenty times a second between the captures: the window stays
// responsive (and its Cancel heard) without the editors being painted on screen for every page
// of thousands. A capture paints the window itself.
class PompaEventi {
public:
    void operator()() {
        const auto ora = std::chrono::steady_clock::now();
        if (ora - ultima_ < std::chrono::milliseconds(50)) return;
        ultima_ = ora;
        QApplication::processEvents();
    }

private:
    std::chrono::steady_clock::time_point ultima_{};
};

constexpr int kTestoFoglio = 8720;

// The shared progress window as the printout drives it: the printing caption, the sheet being
// written, a bar over the pictures and ladder networks to print, and Cancel, heard at every step
// (the ladder sections and the tables load no window that would let the events run).
class ProgressoStampa : public AvanzamentoStampa {
public:
    ProgressoStampa(QWidget* padre, std::shared_ptr<PompaEventi> pompa)
        : pompa_(std::move(pompa)), finestra_(padre, &annullata_) {
        finestra_.setObjectName("frmProgressStampa");
    }
    void Inizio(int immagini) override {
        finestra_.lblInfo1[0]->setText(comune::ui::TestoUi(459));
        finestra_.lblInfo1[2]->clear();
        finestra_.pBar1->setRange(0, std::max(1, immagini));
        finestra_.pBar1->setValue(0);
        finestra_.cmdAnnulla->show();
        Avanza(0, 1);
        finestra_.show();
        finestra_.repaint();
    }
    void Avanza(int immagini, int foglio) override {
        if (immagini != immagini_) finestra_.pBar1->setValue(std::min(immagini, finestra_.pBar1->maximum()));
        if (foglio != foglio_)
            finestra_.lblInfo1[1]->setText(comune::ui::TestoUi(kTestoFoglio).trimmed() + " " + QString::number(foglio));
        immagini_ = immagini, foglio_ = foglio;
        (*pompa_)();
    }
    bool Annullata() const override { return annullata_; }
    void Chiudi() { finestra_.hide(); }

private:
    std::shared_ptr<PompaEventi> pompa_;
    bool annullata_ = false;
    int immagini_ = -1, foglio_ = -1;
    comune::ui::frmProgress finestra_;
};

void Occupato(comune::ui::BarrePrincipali& barre, bool si) {
    if (si) QApplication::setOverrideCursor(Qt::WaitCursor);
    else QApplication::restoreOverrideCursor();
    if (QLabel* p = barre.Pannello(9)) {
        p->setText(si ? comune::ui::TestoUi(459) : QString());
        p->setVisible(si);
    }
    // The ladder editor, a window of its own, says so too while it is on screen.
    if (ladder::ui::frmPrincipale* l = ladder::ui::FinestraLadderAperta(); l && (l->isVisible() || !si))
        l->StampaInCorso(si);
    QApplication::processEvents();
}

// A graphic editor's picture is its canvas alone, at the zoom the printout set: the window around it may
// be maximised, made larger by the user or left large by a zoom, and its picture would hold the page in
// a corner.
QImage ImmagineEditore(QWidget* editor, bool grafico) {
    QWidget* tela = grafico ? editor->findChild<QWidget*>("picDisplay") : nullptr;
    if (!tela) return CreaImmagineDaForm(editor);
    return tela->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

bool StampaProgettoQt(FinestraPrincipale& main, const FinestreStampa& finestre, grafico::StrumentiGrafici& strumenti,
                      bool grafico) {
    progetto::DocumentoProgetto& doc = main.Documento().Documento();
    const catalogo::ConfigurazioneTerminale& t = doc.Terminale().ConfigurazioneTerminale;
    if (t.LineaModello.empty()) return false;
    const progetto::ModelloProgetto& p = doc.Modello();
    const progetto::FlagProgetto inizio = doc.Sessione();

    NotaStampaFatta().clear();
    const comune::ui::Stampante nuova = comune::ui::NuovaStampante();
    if (!nuova) return false;
    QPrinter& stampante = *nuova;
    if (!ladder::ui::ScegliStampante(stampante, &main)) return false;

    const bool ladder = t.PlcPresente && p.Dati.Programmazione != 0;
    const ladder::CProgetto& programma = ladder::LadderDi(std::as_const(doc)).ProgettoCorrente;
    frmPrint dialogo(OfferteDi(p, t.Display, t.PlcPresente, &programma), &main);
    dialogo.exec();
    if (!dialogo.Selezione().Confermata) return false;

    DatiStampa dati;
    dati.progetto = &p;
    dati.selezione = dialogo.Selezione();
    dati.grafico = grafico;
    // The text printout lists the physical keys whatever the terminal has.
    dati.tastiTouch = grafico && comune::Maiuscolo(t.Keys) == "TOUCH";
    dati.ladder = ladder;
    dati.retiLadder = ladder ? int(programma.Networks.size()) : 0;
    // A project without a name (read back from a terminal) is no file's, whatever path the session kept.
    dati.percorso = inizio.ProgettoSenzaNome ? std::string() : inizio.PercorsoProgetto;
    // The system's short date, as the ladder printout's sheet numbers carry it (one job, one form),
    // and its short time.
    const QLocale sistema = QLocale::system();
    const QDateTime ora = QDateTime::currentDateTime();
    dati.dataOra = (sistema.toString(ora.date(), QLocale::ShortFormat) + " " + sistema.toString(ora.time(), QLocale::ShortFormat))
                       .toStdString();

    StatoGrafico statoGrafico(main, finestre, strumenti, !dati.tastiTouch);
    const RuoloFinestra pagine = RuoloFinestra::Pagine, allarmi = RuoloFinestra::Allarmi;
    EditoriStampa e;
    // The editors draw and are captured at once (the capture paints the window itself), so a wait
    // of the printout only lets the events run: 500 ms at each of its places would be 9 s of a
    // printout of eight languages spent asleep.
    e.attendi = [](int) { platform::Wait(0); };
    e.lingua = [&main, &doc](int l) {
        if (doc.Sessione().LinguaCorrente != l) comune::ui::Operazione(main, main.Operazioni().progetto.cambiaLingua, "cambiaLingua", l);
    };
    // The walk makes each page and alarm current in the session and has only the editor that is
    // captured load and draw it, with no word to the document: the other editor, the tool, property,
    // macro and variable windows and the main window's boxes and menus are not on the sheet, and
    // follow once, when the printout puts the current page and alarm back.
    const char* ricarica = grafico ? "RidisegnaTutto" : "Ricarica";
    auto pompa = std::make_shared<PompaEventi>();
    DialoghiNascosti dialoghi;
    auto caricaPagina = [&main, &finestre, &doc, &dialoghi, ricarica, pagine, pompa](int n) {
        dialoghi.Stacca(main);
        doc.Sessione().PaginaCorrente = n;
        QWidget* w = Mostrata(main, finestre, pagine, comune::kMsgEditorPagine);
        Chiama(main, pagine, ricarica, n);
        (*pompa)();
        return w;
    };
    e.visitaPagina = [caricaPagina](int n) { caricaPagina(n); };
    // A picture is only that page's when nothing moved the editor between its loading and its capture.
    e.pagina = [caricaPagina, &doc, grafico](int n) {
        const int lingua = doc.Sessione().LinguaCorrente;
        ImmagineStampa i = ImmagineDa(ImmagineEditore(caricaPagina(n), grafico));
        if (doc.Sessione().PaginaCorrente != n || doc.Sessione().LinguaCorrente != lingua)
            throw ErroreStampa(comune::kMsgPaginaSpostata);
        return i;
    };
    e.allarme = [&main, &finestre, &doc, &dialoghi, ricarica, allarmi, pompa, grafico](int n) {
        dialoghi.Stacca(main);
        doc.Sessione().AllarmeCorrente = n;
        QWidget* w = Mostrata(main, finestre, allarmi, comune::kMsgEditorAllarmi);
        Chiama(main, allarmi, ricarica, n);
        (*pompa)();
        ImmagineStampa i = ImmagineDa(ImmagineEditore(w, grafico));
        if (doc.Sessione().AllarmeCorrente != n)
            throw ErroreStampa(comune::kMsgAllarmeSpostato);
        return i;
    };
    e.opzioni = [&finestre] {
        QWidget* w = finestre.opzioni ? finestre.opzioni() : nullptr;
        if (!w) throw ErroreStampa(comune::kMsgFinestraOpzioni);
        const QImage i = CreaImmagineDaForm(w);
        w->hide();
        QApplication::processEvents();
        return ImmagineDa(i);
    };
    e.variabili = [&p, &doc](int n) { return VariabiliPaginaStampa(p, doc.Terminale(), ladder::LadderDi(std::as_const(doc)), n); };
    e.prepara = [&main, &doc, &statoGrafico, grafico] {
        Occupato(main, true);
        if (grafico) statoGrafico.Prepara();
        // Told once, the editors let their selection go: no picture shows an object marked.
        doc.ImpostaPagina(doc.Sessione().PaginaCorrente);
    };
    e.ripristina = [&main, &doc, &statoGrafico, &dialoghi, inizio, grafico, pagine, allarmi] {
        dialoghi.Riattacca();
        // The project is held still while the printout runs; still, never put back a language
        // that is not there.
        const int lingua = std::clamp(inizio.LinguaCorrente, 1, std::max(1, progetto::Ub(doc.Modello().Lingue)));
        if (doc.Sessione().LinguaCorrente != lingua) comune::ui::Operazione(main, main.Operazioni().progetto.cambiaLingua, "cambiaLingua", lingua);
        doc.ImpostaPagina(inizio.PaginaCorrente);
        doc.ImpostaAllarme(inizio.AllarmeCorrente);
        if (!main.Finestra(pagine).empty())
            comune::ui::Avvia(main, main.Finestra(pagine), grafico ? "CaricaPaginaGrafica" : "CaricaPagina", inizio.PaginaCorrente);
        if (!main.Finestra(allarmi).empty())
            comune::ui::Avvia(main, main.Finestra(allarmi), grafico ? "CaricaPaginaGrafica" : "CaricaAllarme",
                        inizio.AllarmeCorrente);
        if (grafico) statoGrafico.Ripristina();
        Occupato(main, false);
    };

    std::string errore, reteNonTradotta;
    EsitoStampa esito = EsitoStampa::Fallita;
    ProgressoStampa progresso(&main, pompa);
    try {
        SuperficieQt superficie(stampante, doc);
        esito = StampaProgetto(superficie, dati, e, errore, &progresso);
        reteNonTradotta = superficie.ReteNonTradotta();
    } catch (const ErroreStampa& x) {
        errore = x.what();
    }
    progresso.Chiudi();
    // A printout the user stopped has left nothing behind and needs no word.
    if (esito == EsitoStampa::Annullata) return false;
    if (esito != EsitoStampa::Fatta) {
        platform::MsgBox(comune::TestoErroreStampa(errore), platform::Stile::Critical, platform::kTitoloProgramma);
        return false;
    }
    // "Printing done!" says where a PDF went, and which network the ladder sections printed without.
    const bool pdf = comune::ui::StampaPdf(stampante);
    NotaStampaFatta() = NotaStampa(pdf ? comune::ui::FileStampa(stampante).toStdString() : std::string(), reteNonTradotta);
    if (!grafico) comune::MessaggioRisorsa(124, 125, platform::Stile::Information, NotaStampaFatta());
    return true;
}

}  // namespace

GrigliaStampa VariabiliPaginaStampa(const progetto::ModelloProgetto& p, const catalogo::StatoTerminale& terminale,
                                    const ladder::StatoLadder& ladder, int pagina) {
    text::ContestoGriglia c;
    c.profilo = progetto::ProfiloDaTerminale(terminale);
    c.numeri = ladder::ConfigurazioneNumeri::Di(terminale);
    c.esterne = p.Plc.VariabiliEsterne;
    c.simbolo = text::SimboloOperandoDi(p, terminale, ladder);
    GrigliaStampa g;
    const auto testa = text::IntestazioniGriglia(c.profilo);
    g.emplace_back(testa.begin(), testa.end());
    for (const text::RigaVariabile& r : text::ElencoVariabiliPagina(p, pagina, c)) {
        RigaGriglia riga;
        // The cells are project texts (single-byte); the surface takes UTF-8 like the headings.
        for (const std::string& cella : r.celle) riga.push_back(comune::DaSingoloByte(cella));
        g.push_back(std::move(riga));
    }
    for (RigaGriglia& r : g) r.resize(std::min<size_t>(r.size(), 13));
    return g;
}

QImage CreaImmagineDaForm(QWidget* controllo) {
    // The window the control is in; an editor is its sub-window of the main window.
    QWidget* finestra = controllo;
    while (!finestra->isWindow() && !qobject_cast<QMdiSubWindow*>(finestra)) finestra = finestra->parentWidget();
    // The sheet shows the window whole even where the screen is narrower than it (placing a window
    // inside the screen cannot shrink it under its minimum): captions are never printed cut. The
    // window takes its own size back afterwards.
    const QRect posto = finestra->geometry();
    const QSize minimo = finestra->minimumSize();
    // Shown first: captions changed while it was hidden (another interface language) are laid out
    // only once it shows, and its minimum before that is the old captions'.
    finestra->show();
    if (finestra->isWindow()) {
        finestra->setMinimumSize(minimo.expandedTo(finestra->minimumSizeHint()));
        finestra->resize(finestra->size().expandedTo(finestra->minimumSize()));
    }
    finestra->raise();
    if (finestra->layout()) finestra->layout()->activate();
    struct Stato {
        QPointer<QWidget> w;
        QPalette palette;
        bool abilitato;
    };
    std::vector<Stato> stati;
    for (QWidget* c : finestra->findChildren<QWidget*>()) {
        // Buttons, scroll bars, status bars and tab strips keep their look.
        if (qobject_cast<QAbstractButton*>(c) && !qobject_cast<QAbstractButton*>(c)->isCheckable()) continue;
        if (qobject_cast<QScrollBar*>(c) || qobject_cast<QStatusBar*>(c) || qobject_cast<QTabBar*>(c)) continue;
        stati.push_back({c, c->palette(), c->isEnabled()});
        QPalette p = c->palette();
        for (auto ruolo : {QPalette::Window, QPalette::Base, QPalette::Button}) p.setColor(ruolo, Qt::white);
        for (auto ruolo : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) p.setColor(ruolo, Qt::black);
        c->setPalette(p);
        c->setEnabled(true);
    }
    const QImage immagine = grafico::ui::CopiaImmagine(finestra);
    for (const Stato& s : stati) {
        if (!s.w) continue;
        s.w->setPalette(s.palette);
        s.w->setEnabled(s.abilitato);
    }
    if (finestra->isWindow()) finestra->setMinimumSize(minimo);
    if (finestra->geometry() != posto) finestra->setGeometry(posto);
    return immagine;
}

void RegistraStampa(FinestraPrincipale& main, grafico::StrumentiGrafici& strumenti, FinestreStampa finestre) {
    QPointer<FinestraPrincipale> m(&main);
    // The printout reads the project through its waits, which let events run: like a build or a
    // transfer it holds the long-operation guard, so edits and commands that change the project
    // are refused until it ends, and a second print command does not start inside the first.
    auto viste = std::make_shared<const FinestreStampa>(std::move(finestre));
    auto stampa = [m, &strumenti, viste](bool grafico) {
        return [m, &strumenti, viste, grafico] {
            if (!m) return false;
            if (platform::OperazioneLunga::InCorso()) {
                comune::MessaggioRisorsa(platform::OperazioneLunga::StampaInCorso() ? progetto::kMsgStampaInCorso
                                                                                   : progetto::kMsgStampaNonAvviata,
                                         0, platform::Stile::Exclamation);
                return false;
            }
            platform::OperazioneLunga operazione(platform::OperazioneLunga::Genere::Stampa);
            return StampaProgettoQt(*m, *viste, strumenti, grafico);
        };
    };
    main.Operazioni().stampa.stampaTesto = stampa(false);
    main.Operazioni().stampa.stampaGrafico = stampa(true);
}

}  // namespace parvela::stampa::ui
