#include "shell/ui/MDIMain.h"

#include <QAbstractSpinBox>
#include <QPointer>
#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <cstdlib>
#include <QMenu>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QToolBar>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <fstream>
#include <utility>

#include "catalogue/FileConfigurazione.h"
#include "common/FileEsterno.h"
#include "common/MessaggioRisorsa.h"
#include "common/MultiIni.h"
#include "common/OffsetLingua.h"
#include "common/RagioneFile.h"
#include "common/StatoComune.h"
#include "common/TabellaCostanti.h"
#include "common/Testo.h"
#include "common/ui/TestoUi.h"
#include "common/ui/Dialoghi.h"
#include "common/draw/ImmagineEsterna.h"
#include "device/OperandiDebug.h"
#include "docs/Guida.h"
#include "platform/EventPump.h"
#include "platform/MessageSink.h"
#include "platform/ProgramFolder.h"
#include "platform/SettingsStore.h"
#include "project/DocumentoProgetto.h"
#include "project/BarraLink.h"
#include "project/ModelloVuoto.h"
#include "project/Progetto.h"
#include "project/ui/DocumentoQt.h"
#include "shell/ComandoUtente.h"
#include "common/IdComando.h"
#include "shell/MenuPrincipale.h"
#include "shell/PrimoAvvio.h"
#include "shell/StatoShell.h"
#include "shell/draw/IconaProgramma.h"
#include "shell/draw/SfondoMDI.h"
#include "shell/draw/SuggerimentoAvvio.h"
#include "shell/ui/BarraLinkPagina.h"
#include "shell/ui/FinestraEditor.h"
#include "shell/ui/frmEditorAscii.h"
#include "text/EditorTesto.h"

namespace parvela::shell::ui {

using enum comune::IdComando;
using comune::ui::TestoUi;

namespace {

class FiltroRidisegno : public QObject {
public:
    explicit FiltroRidisegno(QWidget* area) : QObject(area), area_(area) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Hide && o->isWidgetType()) {
            const auto* w = static_cast<QWidget*>(o);
            if (w->isWindow() && w->isModal()) area_->update();
        }
        return false;
    }

private:
    QWidget* area_;
};

}  // namespace

MDIMain::MDIMain(QWidget* parent) : MDIMain(PerCaricamento{}, parent) {
    ApplicaStatoMenu();
    ChangeLangMenu();
    ChangeLangMain();
}

namespace {

// The dialogs' keyboard choice reaches the main window made last, while it lives.
struct AvvisoTastiera {
    MDIMain* main;
    void operator()() const { main->AggiornaTipoTastiera(); }
};

}  // namespace

MDIMain::MDIMain(PerCaricamento, QWidget* parent) : FinestraPrincipale(parent) {
    setObjectName("MDIMain");
    comune::AscoltatoreTipoTastiera() = AvvisoTastiera{this};
    documento_ = new progetto::ui::DocumentoQt(this);
    connect(documento_, &progetto::ui::DocumentoQt::cambiato, this, &MDIMain::DocumentoCambiato);
    // Every window of the program, sub-windows and dialogs included, shows the program's icon; it is
    // drawn when a window first needs it, not on the way to the first window.
    QApplication::setWindowIcon(comune::IconaDifferita(IconaProgramma));
    area_ = new QMdiArea(this);
    area_->setObjectName("MDIClient");
    area_->setBackground(TileMDI(LogoSfondo()));
    setCentralWidget(area_);
    CostruisciMenu();
    CostruisciBarre();
    CostruisciStato();
    statoMenu_ = StatoIniziale();
    connect(area_, &QMdiArea::subWindowActivated, this, &MDIMain::AttivazioneEditor);
    catalogo::InstallEffettiModelloUi(this);
    comune::InstallMenuImpostazioniUi(this);
    // A busy or tool pointer ends as soon as the mouse crosses the background or a toolbar.
    area_->viewport()->setMouseTracking(true);
    area_->viewport()->installEventFilter(this);
    // Editors moved, shown or hidden while a modal window or a printout held the screen were left
    // painted where they had been: the area is drawn whole again once such a window closes.
    qApp->installEventFilter(new FiltroRidisegno(area_->viewport()));
    for (QToolBar* b : barre_) {
        b->setMouseTracking(true);
        b->installEventFilter(this);
    }
    // The settings may map the ports anew while the program runs.
    if (QAction* porte = azioni_.value("mnuCOM_PC"); porte && porte->menu())
        connect(porte->menu(), &QMenu::aboutToShow, this, [this] { AggiornaVociPorte(); });
    // A share of the screen it opens on, centred, whatever that screen's size.
    if (const QScreen* schermo = QGuiApplication::primaryScreen()) {
        const QRect a = schermo->availableGeometry();
        resize(a.width() * 4 / 5, a.height() * 4 / 5);
        move(a.center() - rect().center());
    } else {
        resize(1024, 720);
    }
}

// The size the window was closed at, within the screen it opens on; it opens at the top left.
void MDIMain::RipristinaDimensione() {
    const auto numero = [](const char* chiave) {
        return std::atoi(platform::GetSetting("Inizializzazione", chiave, "0").c_str()) / 15;
    };
    const int larghezza = numero("MDIMain.Width"), altezza = numero("MDIMain.Height");
    if (larghezza <= 0 || altezza <= 0) return;
    QSize d(larghezza, altezza);
    if (const QScreen* schermo = screen() ? screen() : QGuiApplication::primaryScreen())
        d = d.boundedTo(schermo->availableGeometry().size());
    resize(d);
    if (platform::GetSetting("Inizializzazione", "MDIMain.WindowState", "0") == "2")
        setWindowState(windowState() | Qt::WindowMaximized);
}

void MDIMain::PuntatoreNormale() {
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

void MDIMain::SceltaEditor(int tipo) {
    frmEditorAscii editor(tipo, documento_->Documento().ModelloDaModificare().Dati.PLC_Dir, this);
    editor.exec();
    CreaBarraMenu();
}

MDIMain::~MDIMain() {
    // The area announces activations while its windows go; this window is no longer there to hear.
    disconnect(area_, nullptr, this, nullptr);
    disconnect(documento_, nullptr, this, nullptr);
    catalogo::InstallEffettiModelloUi(nullptr);
    comune::InstallMenuImpostazioniUi(nullptr);
    if (const auto* a = comune::AscoltatoreTipoTastiera().target<AvvisoTastiera>(); a && a->main == this)
        comune::AscoltatoreTipoTastiera() = nullptr;
}

void MDIMain::SpuntaVoce(const std::string& menu, int voce) {
    for (int i = 0; azioni_.contains(QString::fromStdString(menu + "_" + std::to_string(i))); ++i)
        statoMenu_[menu + "_" + std::to_string(i)].selezionato = i == voce;
    ApplicaStatoMenu();
}

void MDIMain::Spunta(const std::string& menu, bool spuntato) {
    statoMenu_[menu].selezionato = spuntato;
    ApplicaStatoMenu();
}

void MDIMain::SalvaImpostazioni() {
    // A program folder that cannot be written keeps the settings for this run and says so once.
    static bool detto = false;
    std::string perche;
    if (!comune::SalvaSettaggiProgramma(&perche) && !detto) {
        detto = true;
        platform::MsgBox(perche, platform::Stile::Exclamation);
    }
}

void MDIMain::ImpostaBaudRateOnline(int indice) {
    comune::Comune().Impostazioni.BAUDRATE_ONLINE = static_cast<std::int16_t>(indice + 1);
    SalvaImpostazioni();
    SpuntaVoce("mnuBaudOnline", indice);
}

// The modem panel: shown for a GSM modem project, connected or not.
void MDIMain::AggiornaStatoModem() {
    Pannello(11)->setVisible(documento_->Modello().Dati.Dac_GSM == 1);
    // A link state nothing answers (logged) is no link to use.
    const auto& modemConnesso = operazioni_.terminale.modemConnesso;
    if (!modemConnesso) Segnala("Operazioni", "modemConnesso");
    const bool connesso = modemConnesso && modemConnesso();
    Pannello(11)->setText(TestoUi(connesso ? 738 : 739));
    // The modem button says what pressing it will do.
    for (const shell::PulsanteBarra& p : PulsantiBarre())
        if (std::string_view(p.chiave) == "Modem")
            if (QAction* a = pulsanti_.value(QString(p.barra) + ":" + QString::number(p.indice)))
                a->setToolTip(TestoUi(connesso ? 743 : 698));
}

void MDIMain::AggiornaTipoTastiera() {
    const int tipo = comune::Comune().TipoTastiera;
    // The text editors type with the keyboard ticked here.
    text::StatoEditoriTesto().TastieraCirillica = tipo != 0;
    Pannello(7)->setText(TestoUi(tipo == 0 ? 185 : 186));
    SpuntaVoce("mnuTipoTastiera", tipo == 0 ? 0 : 1);
}

// The option items: each ticks itself, keeps the value and saves it at once.
bool MDIMain::VoceImpostazioni(const QString& nome) {
    comune::ImpostazioniProgramma& imp = comune::Comune().Impostazioni;
    const int trattino = nome.lastIndexOf('_');
    const QString base = trattino > 0 ? nome.left(trattino) : nome;
    const int i = trattino > 0 ? nome.mid(trattino + 1).toInt() : 0;
    struct Voce { const char* menu; std::int16_t* valore; };
    const Voce voci[] = {{"mnuCOM", &imp.COM}, {"mnuValBaudHOR", &imp.BAUDRATE_HOR620},
                         {"mnuVersHov58", &imp.VERSHOV58}, {"mnuChiaroScuro", &imp.SFONDO},
                         {"mnuProtoTX", &imp.PROTO_TX}};
    for (const Voce& v : voci) {
        if (base != v.menu) continue;
        *v.valore = static_cast<std::int16_t>(i + 1);
        SalvaImpostazioni();
        SpuntaVoce(v.menu, i);
        if (base == "mnuChiaroScuro") AggiornaSfondo(imp.SFONDO);
        return true;
    }
    if (base == "mnuBaudOnline") {
        ImpostaBaudRateOnline(i);
        return true;
    }
    if (base == "mnuTipoGriglia") {
        SpuntaVoce("mnuTipoGriglia", i);
        comune::Comune().Utente.Griglia = i;
        platform::SaveSetting("Startup", "Griglia", std::to_string(i));
        // The open graphic editors show the new grid at once, the page editor first.
        if (comune::Maiuscolo(DatiProgetto().display) == "GRAPHIC")
            for (RuoloEditore r : {RuoloEditore::Pagine, RuoloEditore::Allarmi})
                if (const QString nome = NomeEditore(r); editor_.value(nome))
                    static_cast<void>(Chiama(nome.toStdString(), "DisegnaOggetti"));
        return true;
    }
    if (base == "mnuTipoTastiera") {
        comune::Comune().TipoTastiera = static_cast<std::int16_t>(i);
        AggiornaTipoTastiera();
        return true;
    }
    struct Interruttore { const char* menu; const char* chiave; bool* valore; };
    const Interruttore interruttori[] = {{"mnuAutoUpdate", "AutoUpdate", &comune::Comune().Utente.AutoUpdate},
                                         {"mnuCavo", "Cavo", &comune::Comune().Utente.Cavo},
                                         {"mnuBarraLink", "Link", &comune::Comune().Utente.Link}};
    for (const Interruttore& t : interruttori) {
        if (nome != t.menu) continue;
        const bool ora = !statoMenu_.at(t.menu).selezionato;
        *t.valore = ora;
        Spunta(t.menu, ora);
        platform::SaveSetting("Startup", t.chiave, ora ? "1" : "0");
        if (nome == "mnuBarraLink") AggiornaBarraLink();
        return true;
    }
    return false;
}

void MDIMain::ComandiGrafici(bool grafici) {
    for (const char* n : {"s9", "mnuEditorImmagini", "mnuGriglia"}) statoMenu_[n].visibile = grafici;
    // Choosing the image editor and the button that starts it stay in view, greyed on a text display.
    for (const char* n : {"mnuSetImageEditor", "Toolbar3:7"}) statoMenu_[n].abilitato = grafici;
    ApplicaStatoMenu();
}

void MDIMain::MenuModello(const catalogo::StatoMenuModello& m) {
    statoMenu_["mnuBaudRateHOR620"].visibile = m.mnuBaudRateHOR620;
    statoMenu_["mnuSetVersHov58"].visibile = m.mnuSetVersHov58;
    statoMenu_["mnuSetProtocollo"].visibile = m.mnuSetProtocollo;
    statoMenu_["mnuSetBaudOnline"].visibile = m.mnuSetBaudOnline;
    statoMenu_["mnuSfondo"].abilitato = m.mnuSfondo;
    statoMenu_["mnuBarraLink"].abilitato = m.mnuBarraLink;
    ApplicaStatoMenu();
}

void MDIMain::PrendiCampoInCorso() {
    // A value typed in a field of an editor of this window and not yet taken (the property window
    // takes it when the field loses the focus, as it does when a menu opens) is taken before the
    // command: a save, a build or a printout from a key or a tool button then reads what the field
    // shows, as one from the menu does.
    if (QPointer<QWidget> campo = QApplication::focusWidget();
        campo && isAncestorOf(campo) && (qobject_cast<QLineEdit*>(campo) || qobject_cast<QAbstractSpinBox*>(campo))) {
        campo->clearFocus();
        if (campo && campo->isVisible() && campo->isEnabled()) campo->setFocus(Qt::OtherFocusReason);
    }
}

void MDIMain::Esegui(int id) {
    PrendiCampoInCorso();
    if (!ComandoUtente(*this, id)) Mancante("ComandoUtente", std::to_string(id));
    // A cancelled exit from the menu must not leave the next closing of an editor refused.
    if (id == CmdEsci && !inChiusura_) Shell().OperazioneAnnullata = false;
}

ProgettoShell MDIMain::DatiProgetto() const {
    const progetto::ModelloProgetto& m = documento_->Modello();
    const catalogo::ConfigurazioneTerminale& c = documento_->Terminale().ConfigurazioneTerminale;
    ProgettoShell p;
    p.senzaNome = m.Flag.ProgettoSenzaNome;
    p.modificato = documento_->Documento().Modificato();
    p.percorso = m.Flag.PercorsoProgetto;
    p.percorsoPlc = m.Dati.PLC_Dir;
    p.nomeProgetto = m.Dati.NomeProgetto;
    p.programmazione = m.Dati.Programmazione;
    // Before any model is loaded the terminal has no PLC.
    p.plc = !c.LineaModello.empty() && c.PlcPresente;
    p.lineaModello = c.LineaModello;
    p.display = c.Display;
    p.keys = c.Keys;
    p.canOpen = c.Can_Open;
    p.domotica = c.Domotica;
    p.cpuArm = c.CpuARM;
    p.colonne = c.N_cols;
    p.righe = c.N_rows;
    p.larghezzaPixel = c.X_max + 1;
    p.altezzaPixel = c.Y_max + 1;
    for (int i = 1; i < static_cast<int>(m.Lingue.size()); ++i) p.lingue.push_back(m.Lingue[size_t(i)].Nome);
    p.linguaCorrente = m.Flag.LinguaCorrente;
    return p;
}

// The window follows the document: title, status bar, boxes and captions.
void MDIMain::DocumentoCambiato(unsigned parti) {
    using namespace progetto;
    const ModelloProgetto& m = documento_->Modello();
    if (parti & ParteFile) {
        // A new or opened project: the boxes start from its current page and alarm, not the old ones.
        for (QComboBox* box : {cmbPagina_, cmbAllarme_}) {
            const QSignalBlocker blocco(box);
            box->clear();
        }
        // The project's own model: the terminal it names is loaded only after the document has changed.
        const std::string& modello = m.Dati.Modello.empty() ? documento_->Terminale().ConfigurazioneTerminale.LineaModello : m.Dati.Modello;
        Pannello(8)->setText(QString::fromStdString(modello));
        Pannello(8)->setVisible(!modello.empty());  // made hidden until a project names its model
    }
    if (parti & (ParteFile | ParteModificato)) AggiornaTitoloMain();
    if (parti & (ParteFile | ParteLingue)) {
        if (const auto& aggiorna = operazioni_.progetto.aggiornaListe) aggiorna();
        else Segnala("Operazioni", "aggiornaListe");
    }
    if (parti & (ParteFile | ParteLingue | ParteSessione)) {
        // The boxes show the chosen page and alarm; code that follows the document clicks nothing.
        const std::pair<QComboBox*, QLineEdit*> scatole[] = {{cmbPagina_, txtPagina_}, {cmbAllarme_, txtAlrm_}};
        const int scelti[] = {m.Flag.PaginaCorrente, m.Flag.AllarmeCorrente};
        for (int i = 0; i < 2; ++i) {
            auto [box, numero] = scatole[i];
            const QSignalBlocker blocco(box);
            if (scelti[i] >= 1 && scelti[i] <= box->count()) box->setCurrentIndex(scelti[i] - 1);
            if (box->count() > 0) numero->setText(QString::number(scelti[i] - 1));
        }
        for (QComboBox* box : {cmbLingua_, cmbLinguaAlrm_}) {
            const QSignalBlocker blocco(box);
            if (m.Flag.LinguaCorrente >= 1 && m.Flag.LinguaCorrente <= box->count())
                box->setCurrentIndex(m.Flag.LinguaCorrente - 1);
        }
        CaptionEditor();
    }
    statoMenu_["mnuTipoTastiera_1"].abilitato = comune::Val(m.Dati.setCaratteri) == 1;
    CreaBarraMenu();
    // The bar follows the current page and its key macros, after the menus it names.
    if (parti & (ParteFile | ParteLingue | ParteSessione)) AggiornaBarraLink();
}

// The page-link bar under the toolbars: shown while its menu item is ticked and a project is open,
// and made the first time it is shown or asked for; it goes last, on a line of its own, either way.
void MDIMain::CostruisciBarraLink() {
    if (barraLink_) return;
    addToolBarBreak();
    barraLink_ = new QToolBar(this);
    barraLink_->setObjectName("BarraLink");
    barraLink_->setMovable(false);
    barraLink_->toggleViewAction()->setVisible(false);
    picBaseLink_ = new BarraLinkPagina(barraLink_);
    barraLink_->addWidget(picBaseLink_);
    addToolBar(Qt::TopToolBarArea, barraLink_);
    barraLink_->hide();
}

BarraLinkPagina* MDIMain::BarraLink() {
    CostruisciBarraLink();
    return picBaseLink_;
}

void MDIMain::AggiornaBarraLink() {
    using namespace progetto;
    const ModelloProgetto& m = documento_->Modello();
    const catalogo::ConfigurazioneTerminale& c = documento_->Terminale().ConfigurazioneTerminale;
    const bool mostra = statoMenu_.at("mnuBarraLink").selezionato && Ub(m.Lingue) >= 1 && !c.LineaModello.empty();
    if (!mostra) {
        if (barraLink_) barraLink_->hide();
        return;
    }
    CostruisciBarraLink();
    barraLink_->show();
    const int pagina = m.Flag.PaginaCorrente;
    // An empty bar says why, and where links are made when this model makes them.
    QString vuota = TestoUi(9626);
    if (const QAction* a = azioni_.value("mnuAutoLink"); a && a->isVisible() && a->isEnabled())
        vuota += u' ' + TestoUi(9627).arg(PercorsoVoce("mnuAutoLink"));
    picBaseLink_->Mostra(comune::Maiuscolo(c.Keys) == "TOUCH" ? LinkPaginaGrafica(m, pagina)
                                                      : LinkPagina(m, c.LineaModello, pagina), vuota);
}

// --- ServiziComando -------------------------------------------------------------------------

ProgettoPerComandi MDIMain::Progetto() const {
    const ProgettoShell pr = DatiProgetto();
    ProgettoPerComandi p;
    p.display = pr.display;
    p.plc = pr.plc;
    p.ladderNelProgetto = pr.plc && pr.programmazione != 0;
    p.percorso = pr.percorso;
    p.modificato = pr.modificato;
    p.lineaModello = pr.lineaModello;
    p.canOpen = pr.canOpen;
    p.domotica = pr.domotica;
    const int lingua = pr.linguaCorrente - 1;
    if (lingua >= 0 && lingua < static_cast<int>(pr.lingue.size())) p.nomeLingua = pr.lingue[lingua];
    return p;
}

comune::EsitoRoutine MDIMain::Chiama(std::string_view finestra, std::string_view routine, int argomento) {
    if (const DescrittoreEditore* d = editori_.Trova(finestra)) {
        // Calling a routine of an editor builds it first, as showing it would.
        const auto r = d->routine.find(routine);
        if (r != d->routine.end()) {
            FinestraEditor* f = ApriEditor(d->nome);
            if (!f) {
                Rifiutato(d->nome);
                return std::nullopt;
            }
            if (const std::optional<int> esito = r->second(*f->widget(), argomento)) return esito;
        }
        Mancante(finestra, routine);
        return std::nullopt;
    }
    Mancante(finestra, routine);
    return std::nullopt;
}

void MDIMain::Mancante(std::string_view finestra, std::string_view routine) {
    Segnala(finestra, routine);
    // A command the user gave did nothing: said, with the name a report can quote.
    Messaggio(comune::kMsgComandoMancante, MsgAvviso, 0, "\n(" + std::string(finestra) + "." + std::string(routine) + ")");
}

void MDIMain::Segnala(std::string_view finestra, std::string_view routine) {
    const QString f = QString::fromUtf8(finestra.data(), static_cast<qsizetype>(finestra.size()));
    const QString r = QString::fromUtf8(routine.data(), static_cast<qsizetype>(routine.size()));
    qWarning("No window or module answers %s.%s", qPrintable(f), qPrintable(r));
    emit routineMancante(f, r);
}

void MDIMain::ComandoMancante(std::string_view voce) { Mancante("Operazioni", voce); }

void MDIMain::BuildOperandList() { device::debug::BuildOperandList(Documento().Documento()); }

// The help topic of the window in front: a window of its own, else the current editor, else this one.
std::string MDIMain::ArgomentoAttivo(const QWidget* davanti) const {
    if (davanti && davanti != this) {
        if (const QVariant proprio = davanti->property(docs::kProprietaArgomento); proprio.isValid())
            return proprio.toString().toStdString();
        return docs::ArgomentoFinestra(davanti->objectName().toStdString());
    }
    const QMdiSubWindow* s = area_->currentSubWindow();
    return docs::ArgomentoFinestra(s && s->isVisible() ? s->objectName().toStdString() : "MDIMain");
}

int MDIMain::Messaggio(int testo, int stile, int titolo, const std::string& aggiunta) {
    return comune::MessaggioRisorsa(testo, titolo, stile, aggiunta);
}

// Said here, where the user's command enters: the document also refuses the printout's own edits,
// which must stay silent.
bool MDIMain::ProgettoFermo() {
    if (progetto::DocumentoProgetto::Modificabile()) return false;
    progetto::SegnalaProgettoFermo();
    return true;
}

void MDIMain::ScaricaFinestre() {
    for (const QString& nome : ordineCaricamento_) ScaricaEditor(nome);
}

void MDIMain::RilasciaConfigurazione() {}

std::string MDIMain::FileLavoro() const { return fileLavoro_.Percorso().string(); }

void MDIMain::TerminaProgramma() {
    // The next start opens the window at the size it had (in twips, as the editors' places are kept).
    const QRect normale = isMaximized() || isMinimized() ? normalGeometry() : geometry();
    if (normale.width() > 0 && normale.height() > 0) {
        platform::SaveSetting("Inizializzazione", "MDIMain.Width", std::to_string(normale.width() * 15));
        platform::SaveSetting("Inizializzazione", "MDIMain.Height", std::to_string(normale.height() * 15));
        platform::SaveSetting("Inizializzazione", "MDIMain.WindowState", isMaximized() ? "2" : "0");
    }
    fileLavoro_.Rilascia();
    terminato_ = true;
    emit programmaTerminato();
    if (!inChiusura_) close();
}

bool MDIMain::eventFilter(QObject* oggetto, QEvent* evento) {
    // The background as the area paints it, in bands (see RiempiABande).
    if (evento->type() == QEvent::Paint && oggetto == area_->viewport()) {
        QPainter p(area_->viewport());
        for (const QRect& r : static_cast<QPaintEvent*>(evento)->region()) RiempiABande(p, r, area_->background());
        if (!suggerimento_.Vuoto()) {
            p.setFont(area_->viewport()->font());
            DisegnaSuggerimento(p, area_->viewport()->rect(), suggerimento_);
        }
        return true;
    }
    if (evento->type() == QEvent::Resize && oggetto == area_->viewport()) {
        // The hint stays in the middle of the area.
        if (!suggerimento_.Vuoto()) area_->viewport()->update();
        PosizionaFinestreFiglie();
        // After the area has laid its icons out again for the new size.
        QTimer::singleShot(0, this, [this] { IconeInVista(); });
    }
    if (evento->type() == QEvent::MouseMove)
        while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    return QMainWindow::eventFilter(oggetto, evento);
}

namespace {

// A menu caption as plain text: "&&" is an ampersand, a lone "&" only marks the access key.
QString SenzaAcceleratore(const QString& t) {
    QString r;
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (t[i] == u'&' && ++i == t.size()) break;
        r += t[i];
    }
    return r;
}

}  // namespace

QString MDIMain::TestoVoce(const char* nome) const {
    const QAction* a = azioni_.value(nome);
    return a ? SenzaAcceleratore(a->text()) : QString();
}

// "Menu > Item (shortcut)", as the menus show it now.
QString MDIMain::PercorsoVoce(const char* nome) const {
    QString t = TestoVoce(nome);
    for (const shell::VoceMenu& v : VociMenu())
        if (v.padre && std::string_view(v.nome) == nome) t = TestoVoce(v.padre) + QStringLiteral(" > ") + t;
    if (const QAction* a = azioni_.value(nome); a && !a->shortcut().isEmpty())
        t += QStringLiteral(" (") + a->shortcut().toString(QKeySequence::NativeText) + u')';
    return t;
}

// The empty window says how to begin, in the interface language, with the items and recent projects
// of its own menu; an open project takes it away.
void MDIMain::AggiornaSuggerimento() {
    shell::SuggerimentoAvvio s;
    const progetto::FlagProgetto& f = documento_->Modello().Flag;
    if (f.PercorsoProgetto.empty() && !f.ProgettoSenzaNome && !terminato_) {
        s.titolo = TestoUi(9621);
        s.righe << TestoUi(9622).arg(PercorsoVoce("mnuNuovo")) << TestoUi(9623).arg(PercorsoVoce("mnuApri"));
        s.intestazioneRecenti = TestoUi(9624).arg(TestoVoce("mnuFile"));
        for (int i = 0; i < 4; ++i) {
            const std::string nome = "mnuRecenti_" + std::to_string(i);
            const auto e = statoMenu_.elementi.find(nome);
            if (const QAction* a = azioni_.value(QString::fromStdString(nome));
                a && e != statoMenu_.elementi.end() && e->second.visibile && !a->text().isEmpty())
                s.recenti << SenzaAcceleratore(a->text());
        }
    }
    if (s == suggerimento_) return;
    QWidget* v = area_->viewport();
    v->update(RettangoloSuggerimento(v->rect(), v->font(), suggerimento_));
    suggerimento_ = std::move(s);
    v->update(RettangoloSuggerimento(v->rect(), v->font(), suggerimento_));
}

void MDIMain::closeEvent(QCloseEvent* evento) {
    if (terminato_) {
        evento->accept();
        return;
    }
    inChiusura_ = true;
    Esegui(CmdEsci);
    inChiusura_ = false;
    if (terminato_) {
        evento->accept();
        return;
    }
    // Refused while a printout, a build or a transfer runs: the editors stay as they are, shown.
    if (platform::OperazioneLunga::InCorso()) {
        Shell().OperazioneAnnullata = false;
        evento->ignore();
        return;
    }
    // The exit stopped: the editor windows take the close request in turn and refuse it. Each one
    // clears the cancel as it reads it, and every one of them answers the same request.
    const bool annullata = Shell().OperazioneAnnullata;
    for (const QString& nome : ordineCaricamento_) {
        if (FinestraEditor* f = editor_.value(nome); f && !f->isHidden()) {
            Shell().OperazioneAnnullata = annullata;
            f->close();
        }
    }
    // The cancel only had to last for this request.
    Shell().OperazioneAnnullata = false;
    evento->ignore();
}

bool MDIMain::FineSessione(bool puoChiedere) {
    // Without leave to ask, nothing is decided for the user.
    if (terminato_ || !puoChiedere) return true;
    PrendiCampoInCorso();
    return shell::FineSessione(*this);
}

// --- start-up -------------------------------------------------------------------------------

bool MDIMain::CaricaMDIMain(const std::filesystem::path& cartella, const std::function<void()>& sceltaLingua) {
    // Settings, tables and captions each change the items' state: the window is not shown yet, so the
    // items take it once, on every way out, instead of at each step.
    struct StatoAllaFine {
        MDIMain& m;
        explicit StatoAllaFine(MDIMain& main) : m(main) { m.statoSospeso_ = true; }
        ~StatoAllaFine() {
            m.statoSospeso_ = false;
            if (std::exchange(m.statoDaApplicare_, false)) m.ApplicaStatoMenu();
        }
    } statoAllaFine(*this);
    cartella_ = cartella;
    // Found as every reader of the catalogue finds it, whatever the case its name was copied in.
    const std::filesystem::path configurazione = platform::FindIgnoringCase(cartella, "Parvela.cfg");
    comune::IniCondiviso().INIFile(configurazione.string());
    statoMenu_["mnuLoadFileConfig"].visibile = false;
    if (!fileLavoro_.Rivendica(cartella)) {
        platform::MsgBox("Temp0.lad .. Temp3.lad: " + comune::RagioneErrno(EBUSY), platform::Stile::Critical);
        return false;
    }
    {
        std::ofstream crea(fileLavoro_.Percorso(), std::ios::binary | std::ios::app);
        if (!crea) {
            platform::MsgBox(comune::RagioneFile(fileLavoro_.Percorso(), errno), platform::Stile::Critical);
            return false;
        }
    }
    if (ServeVerificaPrimoAvvio(cartella)) {
        const EsitoPrimoAvvio primo = VerificaPrimoAvvio(cartella, [&] {
            if (sceltaLingua) sceltaLingua();
            ImpostaLinguaPc();
            ChangeLangMain();
        });
        // A first start may have put new configuration files in place.
        if (primo.eseguito) comune::LettureConfigurazioneUniche::Dimentica();
    }
    {
        std::ofstream svuota(fileLavoro_.Percorso(), std::ios::binary | std::ios::trunc);
    }
    comune::CaricaSettaggiProgramma();
    // The terminal catalogue is the program's own data: without it nothing can be built.
    if (!std::filesystem::exists(platform::FindIgnoringCase(cartella, "Parvela.cfg"))) {
        platform::MsgBox(comune::RagioneFile(configurazione, ENOENT), platform::Stile::Critical);
        fileLavoro_.Rilascia();
        return false;
    }
    comune::CaricaValoriCostantiVestrel();
    progetto::DocumentoProgetto& doc = documento_->Documento();
    catalogo::StatoTerminale terminale = doc.Terminale();
    catalogo::LeggiSezioneVarAttr(terminale);
    (void)doc.SostituisciTerminale(std::move(terminale));
    CreaBarraMenu();
    ChangeLangMain();
    progetto::ModelloProgetto iniziale = doc.Modello();
    progetto::InizializzazioneArray(iniziale);
    iniziale.Flag.FileLadderLavoro = fileLavoro_.Percorso().string();
    (void)doc.Sostituisci(std::move(iniziale));
    if (const auto& recenti = operazioni_.progetto.mostraRecenti) recenti();
    else Segnala("Operazioni", "mostraRecenti");
    const int pixel = style()->pixelMetric(QStyle::PM_TitleBarHeight);
    Shell().AltezzaTitolo = pixel * 15;
    Shell().SpessoreBordo = style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth) * 15;
    move(0, 0);
    RipristinaDimensione();
    return true;
}

}  // namespace parvela::shell::ui
