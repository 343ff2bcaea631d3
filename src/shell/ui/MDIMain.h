#pragma once
#include <QMainWindow>
#include <QMap>
#include <QStringList>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/CaricamentoModello.h"
#include "common/ImpostazioniProgramma.h"
#include "shell/FileLavoro.h"
#include "shell/Posizionamento.h"
#include "common/RegistroRoutine.h"
#include "shell/ServiziComando.h"
#include "shell/StatoMenu.h"
#include "shell/draw/SuggerimentoAvvio.h"
#include "common/ui/FinestraPrincipale.h"
#include "common/ui/RegistroEditori.h"

class QAction;
class QActionGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;

namespace parvela::platform {
class SerialLine;
}
namespace parvela::progetto::ui {
class DocumentoQt;
}

namespace parvela::shell::ui {

using comune::ui::DescrittoreEditore;
using comune::ui::DescrittoreFinestra;
using comune::ui::FinestraPrincipale;
using comune::ui::PassoLayout;
using comune::ui::RegistroEditori;
using comune::ui::RuoloEditore;

class BarraLinkPagina;
class FinestraEditor;

// What the main window reads of the open project and its terminal model, taken fresh each time.
struct ProgettoShell {
    bool senzaNome = false;
    bool modificato = false;
    std::string percorso;
    std::string percorsoPlc;
    bool plc = false;
    int programmazione = 0;
    std::string lineaModello;
    std::string display;
    std::string keys;
    std::string canOpen;
    std::string domotica;
    std::string cpuArm;
    int larghezzaPixel = 0;
    int altezzaPixel = 0;
    int colonne = 0;
    int righe = 0;
    std::string nomeProgetto;
    std::vector<std::string> lingue;
    int linguaCorrente = 1;
    std::vector<std::string> pagine;
    std::vector<std::string> allarmi;

    bool Aperto() const { return !percorso.empty() || senzaNome; }
};

// The main window: menus, the four toolbars with their boxes, the status bar and the area of the
// editor windows. Every command goes through the dispatcher, which reaches the rest of the program
// through this window. The areas' windows see it as a FinestraPrincipale.
class MDIMain : public FinestraPrincipale,
                public ServiziComando,
                public catalogo::EffettiModelloUi,
                public comune::MenuImpostazioniUi {
    Q_OBJECT
public:
    explicit MDIMain(QWidget* parent = nullptr);
    // Made for CaricaMDIMain, which gives every menu item, bar and caption its state: the window
    // leaves them to it instead of setting them all twice on the way to the first window.
    struct PerCaricamento {};
    explicit MDIMain(PerCaricamento, QWidget* parent = nullptr);
    ~MDIMain() override;

    // The start-up sequence over the program folder. False when the program cannot run (the message
    // has been shown). `sceltaLingua` asks the UI language on the first start.
    bool CaricaMDIMain(const std::filesystem::path& cartella, const std::function<void()>& sceltaLingua);

    QAction* Azione(const QString& nome) const override;
    QToolBar* Barra(const QString& nome) const;
    QAction* PulsanteBarra(const QString& barra, int indice) const override;
    QLabel* Pannello(int numero) const override;
    QMdiArea* Area() const { return area_; }
    FinestraEditor* Editor(const QString& nome) const;
    StatoMenu& Menu() override { return statoMenu_; }
    ProgettoShell DatiProgetto() const;
    progetto::ui::DocumentoQt& Documento() override { return *documento_; }
    RegistroEditori& Editori() override { return editori_; }

    // The refreshes of the menus and captions.
    void ApplicaStatoMenu() override;
    void ChangeLangMenu();
    void AggiornaVociPorte();
    void ChangeLangMain() override;
    void ImpostaLinguaPc() override;
    // The ticks the loaded settings give the option menus.
    void SpuntaVoce(const std::string& menu, int voce) override;
    void Spunta(const std::string& menu, bool spuntato) override;
    // The on-line speed item (0..3): ticks it and saves the settings.
    void ImpostaBaudRateOnline(int indice) override;
    // The editors' background, light (1) or dark (2).
    void AggiornaSfondo(int sfondo) override;
    // The captions of the shown editor windows in the UI language.
    void CaptionEditor();
    // The modem panel of the status bar.
    void AggiornaStatoModem() override;
    // The debugger of an analog modem call: modal over the call's open line, back when it closes.
    void DebuggerSuChiamata(platform::SerialLine& linea) override;
    // Keyboard kind of text entry, shown in the status bar.
    void AggiornaTipoTastiera() override;
    void AggiornaTitoloMain();
    // Shows and fills the page-link bar for the current page, or hides it when its menu item is not ticked.
    void AggiornaBarraLink() override;
    BarraLinkPagina* BarraLink();
    void AbilitaMenuPagineAllarmi(bool pagina, bool allarme);
    // The hint on the empty background: shown while no project is open, in the interface language.
    void AggiornaSuggerimento();
    const shell::SuggerimentoAvvio& Suggerimento() const { return suggerimento_; }

    // Posts a command as a menu item would.
    void Comando(int id) override { Esegui(id); }

    // Editor windows of the project's display kind, and their places.
    void CreaLayoutTerminale() override;
    void PosizionaFinestre(bool fuoco) override;
    // The arrangement of the editor windows, remembered per user with the model it was made for.
    void SalvaPosizioniFinestre() override;
    std::vector<PostoEditore> PostiEditori() const override;
    void RipristinaPostiEditori(const std::vector<PostoEditore>& posti) override;
    void CaricaPosizioniFinestre();
    void NessunaCoperta(const LayoutModello& layout);
    void PostiRidotte(const LayoutModello& layout);
    void IconeInVista();
    bool AreaPronta() const;
    // A window is made to fit the area (smaller where it is larger, its own least size allowing) and
    // moved wholly inside it; EditoriInVista does so for every editor on show.
    static void InVista(QWidget& finestra, QSize area);
    void EditoriInVista();
    // The loaded editor of a role among those of a display kind, or null.
    FinestraEditor* EditorDelRuolo(RuoloEditore ruolo, const std::string& display) const;

    // The help topic of the window in front (F1): `davanti`, a window of the program other than the help
    // itself, or null when the help or this window is in front.
    std::string ArgomentoAttivo(const QWidget* davanti) const;

    // Menu commands that no area answers: shown, and kept disabled.
    static const QStringList& ComandiNonDisponibili();
    static const QStringList& ComandiSoloTesto();

    // ServiziComando
    ProgettoPerComandi Progetto() const override;
    [[nodiscard]] comune::EsitoRoutine Chiama(std::string_view finestra, std::string_view routine,
                                              int argomento = 0) override;
    const comune::OperazioniAree& Operazioni() const override { return operazioni_; }
    const DialoghiComando& Dialoghi() const override { return dialoghi_; }
    void ComandoMancante(std::string_view voce) override;
    void PuntatoreNormale() override;
    std::string Finestra(RuoloFinestra ruolo) const override;
    std::optional<RuoloFinestra> RuoloAttivo() const override;
    bool FinestraVisibile(std::string_view finestra) const override;
    void MostraFinestra(std::string_view finestra, bool visibile) override;
    void TitoloFinestra(std::string_view finestra, const std::string& titolo) override;
    bool PulsanteFinestraPremuto(int indice) const override;
    int Messaggio(int testo, int stile, int titolo = 0, const std::string& aggiunta = {}) override;
    bool ProgettoFermo() override;
    void CreaBarraMenu() override;
    void AggiornaMenuFinestre() override;
    void ScaricaFinestre() override;
    void RilasciaConfigurazione() override;
    std::string FileLavoro() const override;
    void TerminaProgramma() override;

    bool Terminato() const { return terminato_; }
    // The desktop session is ending: the exit's save question, when the session lets the program
    // ask. False when the session must not end.
    bool FineSessione(bool puoChiedere);

    // The areas' operations and dialogs the commands open, filled in by the composition.
    comune::OperazioniAree& Operazioni() override { return operazioni_; }
    DialoghiComando& Dialoghi() { return dialoghi_; }

    // The name of a menu item, toolbar button, command id or routine that nothing answered: logged,
    // announced, and the user told that the command cannot run.
    void Mancante(std::string_view finestra, std::string_view routine);
    // The outside editors' settings: 1 the text editor, 2 the image editor; 0 asks which.
    void SceltaEditor(int tipo);

    // What loading a terminal model changes in the menus.
    void ComandiGrafici(bool grafici) override;
    void MenuModello(const catalogo::StatoMenuModello& stato) override;
    void PrefissoDataEtichette(const std::string&) override {}
    void BuildOperandList() override;

signals:
    void programmaTerminato();
    // A routine or window was asked for that nothing answers.
    void routineMancante(const QString& finestra, const QString& routine);

protected:
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void RipristinaDimensione();
    void PrendiCampoInCorso();
    void CostruisciMenu();
    void CostruisciBarre();
    void CostruisciStato();
    void CostruisciBarraLink();
    void VoceMenu(const QString& nome);
    void PulsanteCliccato(const QString& barra, QAction* azione, int indice);
    void Esegui(int id);
    void AttivazioneEditor(QMdiSubWindow* finestra);
    void PassaAlProssimo(QMdiSubWindow* nascosta);
    void DocumentoCambiato(unsigned parti);
    // An area's operation, or the user told that the command cannot run.
    template <class F, class... A>
    auto Fai(const F& operazione, std::string_view nome, A&&... a) {
        return comune::EseguiOperazione(operazione, nome, [this](std::string_view n) { ComandoMancante(n); },
                                        std::forward<A>(a)...);
    }
    // A miss logged and announced only, where no command of the user's was refused (a refresh).
    void Segnala(std::string_view finestra, std::string_view routine);
    QString NomeEditore(RuoloEditore ruolo) const;
    static int PulsanteRuolo(RuoloFinestra ruolo);
    FinestraEditor* ApriEditor(const QString& nome);
    bool ServeDisplay(const DescrittoreEditore& d) const;
    void Rifiutato(const QString& nome);
    void ScaricaEditor(const QString& nome);
    // The graphic tool palette and property window brought back inside the area after a resize.
    void PosizionaFinestreFiglie();
    // InVista once the window's show or restore has settled.
    static void ConInVista(FinestraEditor* finestra);
    FinestreMenu FinestreCaricate() const;
    std::vector<QString> FinestreRicordate() const;
    void ClickLingua(QComboBox* box);
    bool StampaFerma();
    bool VoceImpostazioni(const QString& nome);
    void SalvaImpostazioni();
    // A menu item's caption without its access-key mark, and the same after its menu's with its shortcut.
    QString TestoVoce(const char* nome) const;
    QString PercorsoVoce(const char* nome) const;

    QMdiArea* area_ = nullptr;
    DialoghiComando dialoghi_;
    comune::OperazioniAree operazioni_;
    QMap<QString, QAction*> azioni_;
    QMap<QString, QMenu*> menu_;
    QMap<QString, QToolBar*> barre_;
    QToolBar* barraLink_ = nullptr;
    BarraLinkPagina* picBaseLink_ = nullptr;
    QMap<QString, QAction*> pulsanti_;  // "Toolbar1:14"
    std::vector<QLabel*> pannelli_;     // index = panel number, 0 unused
    QMap<QString, FinestraEditor*> editor_;
    QStringList ordineCaricamento_;
    // Where unloaded editors wait for their deferred delete: a window of its own, never shown, since a
    // sub-window's destructor clears its top-level window's modified mark.
    QWidget* scaricati_ = nullptr;
    QComboBox* cmbPagina_ = nullptr;
    QComboBox* cmbLingua_ = nullptr;
    QComboBox* cmbAllarme_ = nullptr;
    QComboBox* cmbLinguaAlrm_ = nullptr;
    QLineEdit* txtPagina_ = nullptr;
    QLineEdit* txtAlrm_ = nullptr;

    StatoMenu statoMenu_;
    progetto::ui::DocumentoQt* documento_ = nullptr;
    RegistroEditori editori_;
    shell::FileLavoro fileLavoro_;
    std::filesystem::path cartella_;
    bool terminato_ = false;
    bool inChiusura_ = false;
    // While the start-up loads settings and tables, the items take their state once, at the end.
    bool statoSospeso_ = false;
    bool statoDaApplicare_ = false;
    std::string modelloRicordato_ = "0";
    shell::SuggerimentoAvvio suggerimento_;
};

}  // namespace parvela::shell::ui
