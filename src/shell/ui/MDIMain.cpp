#include "shell/ui/MDIMain.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "catalogue/FileConfigurazione.h"
#include "common/MultiIni.h"
#include "common/Codifica.h"
#include "common/OffsetLingua.h"
#include "common/StatoComune.h"
#include "common/TabellaCostanti.h"
#include "common/TabellaStringhe.h"
#include "platform/HiResTimer.h"
#include "platform/MessageSink.h"
#include "platform/ProgramFolder.h"
#include "project/ModelloVuoto.h"
#include "project/Progetto.h"
#include "platform/SettingsStore.h"
#include "shell/ComandoUtente.h"
#include "shell/Didascalie.h"
#include "shell/IdComando.h"
#include "shell/LogDebugger.h"
#include "shell/MenuPrincipale.h"
#include "shell/Posizionamento.h"
#include "shell/PrimoAvvio.h"
#include "shell/StatoShell.h"
#include "project/FileRecenti.h"
#include "project/ui/FinestraProgetto.h"
#include "shell/draw/IconaProgramma.h"
#include "shell/draw/SfondoMDI.h"
#include "shell/ui/FinestraEditor.h"
#include "shell/ui/SelezioneCombo.h"
#include "project/ui/DocumentoQt.h"
#include "project/DocumentoProgetto.h"
#include "common/Testo.h"
#include "device/DebugValori.h"
#include "device/Modem.h"
#include "device/OperandiDebug.h"
#include "device/ui/frmDebug.h"
#include "ladder/ElencoOperandi.h"
#include "ladder/StatoLadder.h"
#include "docs/Guida.h"
#include "docs/ui/frmGuida.h"
#include "text/ui/DialoghiTesto.h"

namespace parvela::shell::ui {
namespace {

QString Testo(int numero) { return QString::fromUtf8(TestoLingua(numero).data(), TestoLingua(numero).size()); }

// The pictures of the toolbars and menus: the shipped picture of the button's key, else one drawn
// here so the program never shows a blank button; the hot form is a lighter shade of the same picture.
QIcon Icona(int numero, const QString& chiave) {
    // The page and alarm toolbars share their keys: each picture is read once.
    static QHash<QString, QIcon> lette;
    if (const auto i = lette.constFind(chiave); i != lette.constEnd()) return *i;
    const auto file = platform::FindInProgramFolder("Pictures/Toolbar/" + chiave.toStdString() + ".png");
    QPixmap spedita(QString::fromStdString(file.string()));
    if (!spedita.isNull()) {
        QIcon icona(spedita);
        QImage chiara = spedita.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QPainter p(&chiara);
        p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        p.fillRect(chiara.rect(), QColor(255, 255, 255, 70));
        p.end();
        icona.addPixmap(QPixmap::fromImage(chiara), QIcon::Active);
        lette.insert(chiave, icona);
        return icona;
    }
    static const QColor colori[] = {QColor(40, 90, 160), QColor(30, 130, 80), QColor(150, 90, 20),
                                    QColor(120, 40, 130), QColor(160, 40, 40), QColor(60, 60, 60)};
    QIcon icona;
    for (int hot = 0; hot < 2; ++hot) {
        QPixmap pm(20, 20);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        QColor c = colori[numero % 6];
        if (hot) c = c.lighter(140);
        p.setBrush(c);
        p.setPen(c.darker(150));
        p.drawRoundedRect(QRectF(1, 1, 18, 18), 4, 4);
        p.setPen(Qt::white);
        QFont f = p.font();
        f.setPixelSize(9);
        f.setBold(true);
        p.setFont(f);
        QString sigla = chiave.left(2);
        sigla.remove('&');
        p.drawText(QRect(0, 0, 20, 20), Qt::AlignCenter, sigla);
        p.end();
        icona.addPixmap(pm, hot ? QIcon::Active : QIcon::Normal);
    }
    return icona;
}

// A menu item's picture by number, from the shipped pictures; a drawn stand-in when one is missing.
QIcon IconaMenu(int numero) {
    const auto file = platform::FindInProgramFolder("Pictures/Menu/" + std::to_string(numero) + ".png");
    std::error_code ec;
    // Made from the file name, the picture is read when a menu first shows it, not at start.
    return std::filesystem::is_regular_file(file, ec) ? QIcon(QString::fromStdString(file.string()))
                                                       : Icona(numero, QString::number(numero));
}

}  // namespace

const QStringList& MDIMain::ComandiNonDisponibili() {
    // The items whose work is done by parts of the program that are not in this build yet.
    static const QStringList voci = {
        // Text import and export, printing, the project texts table
        "mnuImporta", "mnuEsporta", "mnuStampa",
        // Page links
        "mnuAutoLink", "mnuRimuoviLink",
        // Cross references
        "mnuRiferimenti",
    };
    return voci;
}

MDIMain::MDIMain(QWidget* parent) : QMainWindow(parent) {
    setObjectName("MDIMain");
    documento_ = new progetto::ui::DocumentoQt(progetto::Progetto(), this);
    connect(documento_, &progetto::ui::DocumentoQt::cambiato, this, &MDIMain::DocumentoCambiato);
    routine_.Registra("MDIMain", "PuntatoreNormale", [](int) {
        while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
        return 0;
    });
    routine_.Registra("frmNewPrj", "PosizionaFinestre", [this](int fuoco) {
        PosizionaFinestre(fuoco != 0);
        return 0;
    });
    text::ui::RegistraDialoghiTesto(routine_, this, *documento_, [this](auto f, auto r, int a) { return Chiama(f, r, a); });
    // Every window of the program, sub-windows and dialogs included, shows the program's icon.
    QApplication::setWindowIcon(IconaProgramma());
    area_ = new QMdiArea(this);
    area_->setObjectName("MDIClient");
    area_->setBackground(TileMDI(LogoSfondo()));
    setCentralWidget(area_);
    CostruisciMenu();
    CostruisciBarre();
    CostruisciStato();
    statoMenu_ = StatoIniziale();
    connect(area_, &QMdiArea::subWindowActivated, this, &MDIMain::AttivazioneEditor);
    InstallEffettiModelloUi(this);
    InstallMenuImpostazioniUi(this);
    // A busy or tool pointer ends as soon as the mouse crosses the background or a toolbar.
    area_->viewport()->setMouseTracking(true);
    area_->viewport()->installEventFilter(this);
    for (QToolBar* b : barre_) {
        b->setMouseTracking(true);
        b->installEventFilter(this);
    }
    ApplicaStatoMenu();
    ChangeLangMenu();
    ChangeLangMain();
    resize(1024, 720);
}

MDIMain::~MDIMain() {
    // The area announces activations while its windows go; this window is no longer there to hear.
    disconnect(area_, nullptr, this, nullptr);
    disconnect(documento_, nullptr, this, nullptr);
    InstallEffettiModelloUi(nullptr);
    InstallMenuImpostazioniUi(nullptr);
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
    if (!SalvaSettaggiProgramma(&perche) && !detto) {
        detto = true;
        platform::MsgBox(perche, platform::Stile::Exclamation);
    }
}

void MDIMain::ImpostaBaudRateOnline(int indice) {
    Comune().Impostazioni.BAUDRATE_ONLINE = static_cast<std::int16_t>(indice + 1);
    SalvaImpostazioni();
    SpuntaVoce("mnuBaudOnline", indice);
}

void MDIMain::AggiornaSfondo(int sfondo) {
    const std::string display = Maiuscolo(DatiProgetto().display);
    if (display == "NONE" || (sfondo != 1 && sfondo != 2)) return;
    const bool testo = display == "TEXT";
    // Light and dark schemes: the page and the alarm colour of each display kind.
    const QColor pagina = sfondo == 1 ? (testo ? QColor(192, 255, 192) : QColor(192, 255, 255))
                                      : (testo ? QColor(0, 128, 0) : QColor(0, 192, 192));
    const QColor allarme = sfondo == 1 ? QColor(255, 255, 192) : QColor(192, 192, 0);
    Shell().SfondoPagine = pagina.red() + 256 * pagina.green() + 65536 * pagina.blue();
    Shell().SfondoAllarmi = allarme.red() + 256 * allarme.green() + 65536 * allarme.blue();
    if (FinestraEditor* f = editor_.value(NomeEditore(RuoloEditore::Allarmi))) f->ImpostaSfondo(allarme);
    if (FinestraEditor* f = editor_.value(NomeEditore(RuoloEditore::Pagine))) f->ImpostaSfondo(pagina);
}

// The captions of the shown editor windows in the UI language, with the current language's name.
void MDIMain::CaptionEditor() {
    const QString nome = QString::fromStdString(DaSingoloByte(Progetto().nomeLingua));
    for (auto i = editor_.cbegin(); i != editor_.cend(); ++i)
        if (const DescrittoreEditore* d = editori_.Trova(i.key()); d && d->titolo) i.value()->setWindowTitle(d->titolo(nome));
}

// The modem panel: shown for a GSM modem project, connected or not.
void MDIMain::AggiornaStatoModem() {
    Pannello(11)->setVisible(progetto::Progetto().Dati.Dac_GSM == 1);
    const bool connesso = routine_.Chiama("Trasmissione", "ModemLinkState", 0).value_or(0) != 0;
    Pannello(11)->setText(Testo(connesso ? 738 : 739));
}

void MDIMain::AggiornaTipoTastiera() {
    const int tipo = Comune().TipoTastiera;
    Pannello(7)->setText(Testo(tipo == 0 ? 185 : 186));
    SpuntaVoce("mnuTipoTastiera", tipo == 0 ? 0 : 1);
}

// The option items: each ticks itself, keeps the value and saves it at once.
bool MDIMain::VoceImpostazioni(const QString& nome) {
    ImpostazioniProgramma& imp = Comune().Impostazioni;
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
        Comune().Utente.Griglia = i;
        platform::SaveSetting("Startup", "Griglia", std::to_string(i));
        return true;
    }
    if (base == "mnuTipoTastiera") {
        Comune().TipoTastiera = static_cast<std::int16_t>(i);
        AggiornaTipoTastiera();
        return true;
    }
    struct Interruttore { const char* menu; const char* chiave; bool* valore; };
    const Interruttore interruttori[] = {{"mnuAutoUpdate", "AutoUpdate", &Comune().Utente.AutoUpdate},
                                         {"mnuCavo", "Cavo", &Comune().Utente.Cavo},
                                         {"mnuBarraLink", "Link", &Comune().Utente.Link}};
    for (const Interruttore& t : interruttori) {
        if (nome != t.menu) continue;
        const bool ora = !statoMenu_.at(t.menu).selezionato;
        *t.valore = ora;
        Spunta(t.menu, ora);
        platform::SaveSetting("Startup", t.chiave, ora ? "1" : "0");
        return true;
    }
    return false;
}

void MDIMain::ComandiGrafici(bool visibili) {
    for (const char* n : {"s9", "mnuEditorImmagini", "mnuSetImageEditor", "Toolbar3:7", "mnuGriglia"})
        statoMenu_[n].visibile = visibili;
    ApplicaStatoMenu();
}

void MDIMain::MenuModello(const StatoMenuModello& m) {
    statoMenu_["mnuBaudRateHOR620"].visibile = m.mnuBaudRateHOR620;
    statoMenu_["mnuSetVersHov58"].visibile = m.mnuSetVersHov58;
    statoMenu_["mnuSetProtocollo"].visibile = m.mnuSetProtocollo;
    statoMenu_["mnuSetBaudOnline"].visibile = m.mnuSetBaudOnline;
    statoMenu_["mnuSfondo"].abilitato = m.mnuSfondo;
    statoMenu_["mnuBarraLink"].abilitato = m.mnuBarraLink;
    ApplicaStatoMenu();
}

QAction* MDIMain::Azione(const QString& nome) const { return azioni_.value(nome, nullptr); }
QToolBar* MDIMain::Barra(const QString& nome) const { return barre_.value(nome, nullptr); }
QAction* MDIMain::PulsanteBarra(const QString& barra, int indice) const {
    return pulsanti_.value(barra + ":" + QString::number(indice), nullptr);
}
QLabel* MDIMain::Pannello(int numero) const {
    return numero > 0 && numero < static_cast<int>(pannelli_.size()) ? pannelli_[numero] : nullptr;
}
FinestraEditor* MDIMain::Editor(const QString& nome) const { return editor_.value(nome, nullptr); }

void MDIMain::CostruisciMenu() {
    QSet<QString> padri;
    for (const shell::VoceMenu& v : VociMenu())
        if (v.padre) padri.insert(v.padre);
    QMap<QString, QActionGroup*> gruppi;
    for (const shell::VoceMenu& v : VociMenu()) {
        const QString nome = v.nome;
        QMenu* contenitore = v.padre ? menu_.value(v.padre) : nullptr;
        if (padri.contains(nome)) {
            QMenu* m = contenitore ? contenitore->addMenu(QString::fromUtf8(v.caption))
                                   : menuBar()->addMenu(QString::fromUtf8(v.caption));
            m->setObjectName(nome);
            m->menuAction()->setObjectName(nome);
            menu_[nome] = m;
            azioni_[nome] = m->menuAction();
            continue;
        }
        QAction* a = std::string_view(v.caption) == "-" ? contenitore->addSeparator()
                                                        : contenitore->addAction(QString::fromUtf8(v.caption));
        a->setObjectName(nome);
        if (*v.scorciatoia) {
            a->setShortcut(QKeySequence(QString::fromLatin1(v.scorciatoia)));
            a->setShortcutContext(Qt::ApplicationShortcut);
        }
        azioni_[nome] = a;
        const int trattino = nome.lastIndexOf('_');
        const bool elemento = trattino > 0 && nome.mid(trattino + 1).toInt() >= 0 && nome.at(nome.size() - 1).isDigit() &&
                              !nome.startsWith("mnuFileConfig") && !nome.startsWith("mnuRecenti");
        if (elemento || nome == "mnuAutoUpdate" || nome == "mnuCavo" || nome == "mnuBarraLink" ||
            nome == "mnuDisplay" || nome == "mnuPulsanti" || nome == "mnuAllarmi" || nome == "mnuVarsPage" ||
            nome == "mnuMacroPage")
            a->setCheckable(true);
        if (elemento) {
            const QString base = nome.left(trattino);
            if (!gruppi.contains(base)) {
                gruppi[base] = new QActionGroup(this);
                gruppi[base]->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
            }
            gruppi[base]->addAction(a);
        }
        connect(a, &QAction::triggered, this, [this, nome] { VoceMenu(nome); });
    }
    menu_.value("mnuP")->menuAction()->setVisible(false);
    for (const shell::ImmagineMenu& i : ImmaginiMenu()) {
        QAction* a = azioni_.value(i.voce);
        a->setIcon(IconaMenu(i.immagine));
        a->setProperty("immagine", i.immagine);
    }
}

void MDIMain::CostruisciBarre() {
    for (const char* nome : {"Toolbar2", "Toolbar3", "Toolbar1", "Toolbar4"}) {
        auto* b = new QToolBar(this);
        b->setObjectName(nome);
        b->setMovable(false);
        b->setIconSize(QSize(20, 20));
        barre_[nome] = b;
        if (QString(nome) == "Toolbar1") addToolBarBreak();
        addToolBar(Qt::TopToolBarArea, b);
    }
    for (const shell::PulsanteBarra& p : PulsantiBarre()) {
        QToolBar* b = barre_.value(p.barra);
        const QString id = QString(p.barra) + ":" + QString::number(p.indice);
        QAction* a;
        if (!*p.chiave) {
            a = b->addSeparator();
        } else {
            a = b->addAction(Icona(p.immagine, p.chiave), QString::fromUtf8(p.chiave));
            a->setData(QString::fromUtf8(p.chiave));
            a->setCheckable(p.check);
            a->setProperty("indice", p.indice);
            const QString barra = p.barra;
            connect(a, &QAction::triggered, this, [this, barra, a] { PulsanteCliccato(barra, a); });
        }
        a->setObjectName(QString(p.barra) + "_" + (*p.chiave ? QString::fromUtf8(p.chiave) : QString("sep%1").arg(p.indice)));
        pulsanti_[id] = a;
    }
    // The boxes of the page and alarm toolbars.
    auto scatole = [this](QToolBar* b, const QString& etichetta, const char* lingua, const char* numero,
                          const char* lista, QComboBox*& cmbLingua, QLineEdit*& txt, QComboBox*& cmbLista,
                          int indiceEtichetta) {
        auto* contenitore = new QWidget(b);
        contenitore->setObjectName(indiceEtichetta == 0 ? "Picture2" : "Picture1");
        auto* l = new QHBoxLayout(contenitore);
        l->setContentsMargins(6, 0, 0, 0);
        cmbLingua = new QComboBox(contenitore);
        cmbLingua->setObjectName(lingua);
        cmbLingua->setMinimumWidth(110);
        auto* lbl = new QLabel(etichetta, contenitore);
        lbl->setObjectName(QString("lblPagAlr_%1").arg(indiceEtichetta));
        txt = new QLineEdit(contenitore);
        txt->setObjectName(numero);
        txt->setFixedWidth(40);
        cmbLista = new QComboBox(contenitore);
        cmbLista->setObjectName(lista);
        cmbLista->setMinimumWidth(180);
        l->addWidget(cmbLingua);
        l->addWidget(lbl);
        l->addWidget(txt);
        l->addWidget(cmbLista);
        b->addWidget(contenitore);
    };
    scatole(barre_["Toolbar1"], "Pag:", "cmbLingua", "txtPagina", "cmbPagina", cmbLingua_, txtPagina_, cmbPagina_, 0);
    scatole(barre_["Toolbar4"], "Alr:", "cmbLinguaAlrm", "txtAlrm", "cmbAllarme", cmbLinguaAlrm_, txtAlrm_,
            cmbAllarme_, 1);
    CollegaClick(cmbLingua_, [this](int) { ClickLingua(cmbLingua_); });
    CollegaClick(cmbLinguaAlrm_, [this](int) { ClickLingua(cmbLinguaAlrm_); });
    CollegaClick(cmbPagina_, [this](int i) {
        if (Shell().CaricamentoInCorso || i < 0) return;
        Chiama("MDIMain", "SelezionaPagina", i + 1);
    });
    CollegaClick(cmbAllarme_, [this](int i) {
        if (i >= 0) Chiama("MDIMain", "SelezionaAllarme", i + 1);
    });
}

void MDIMain::CostruisciStato() {
    statusBar()->setObjectName("StatusBar1");
    pannelli_.assign(12, nullptr);
    for (int n = 1; n <= 11; ++n) {
        auto* l = new QLabel(statusBar());
        l->setObjectName(QString("StatusBar1_Panel%1").arg(n));
        l->setFrameShape(QFrame::StyledPanel);
        l->setMinimumWidth(n == 8 ? 140 : 40);
        pannelli_[n] = l;
        statusBar()->addWidget(l);
        if (n == 8 || n == 10 || n == 11) l->setVisible(false);
    }
}

void MDIMain::ApplicaStatoMenu() {
    const QStringList& nonDisponibili = ComandiNonDisponibili();
    const bool testo = Maiuscolo(DatiProgetto().display) == "TEXT";
    for (const auto& [nome, e] : statoMenu_.elementi) {
        const QString n = QString::fromStdString(nome);
        if (n.startsWith("Toolbar") && !n.contains(':')) {
            if (QToolBar* b = barre_.value(n)) b->setVisible(e.visibile);
            continue;
        }
        QAction* a = n.contains(':') ? pulsanti_.value(n) : azioni_.value(n);
        if (!a) continue;
        a->setVisible(e.visibile);
        a->setEnabled(e.abilitato && !nonDisponibili.contains(n) && (testo || !ComandiSoloTesto().contains(n)));
        if (a->isCheckable()) a->setChecked(e.selezionato);
    }
    // The zone clipboard items have no rule of their own: the display kind alone decides them.
    for (const QString& n : ComandiSoloTesto()) {
        QAction* a = n.contains(':') ? pulsanti_.value(n) : azioni_.value(n);
        if (a && (!testo || statoMenu_.elementi.count(n.toStdString()) == 0)) a->setEnabled(testo);
    }
    if (QAction* a = azioni_.value("mnuOptPagina"))
        a->setText((statoMenu_.ampOptPagina ? QString("&") : QString()) + Testo(statoMenu_.captionOptPagina));
}

const QStringList& MDIMain::ComandiSoloTesto() {
    // The items only the text editors answer: the graphic alarm clipboard and the alignment.
    static const QStringList voci = {
        "mnuTagliaAllarme", "mnuCopiaAllarme", "mnuIncollaAllarme",
        "Toolbar3:15", "Toolbar3:16", "Toolbar3:17",
    };
    return voci;
}

std::vector<std::pair<std::string, bool>> MDIMain::FinestreCaricate() const {
    std::vector<std::pair<std::string, bool>> elenco;
    for (const QString& nome : ordineCaricamento_)
        if (FinestraEditor* f = editor_.value(nome)) elenco.emplace_back(nome.toStdString(), !f->isHidden());
    return elenco;
}

static IngressiMenu IngressiDa(const ProgettoShell& p) {
    IngressiMenu in;
    in.progettoAperto = p.Aperto();
    in.plc = p.plc;
    in.programmazione = p.programmazione;
    in.lineaModello = p.lineaModello;
    in.display = p.display;
    in.canOpen = p.canOpen;
    in.domotica = p.domotica;
    in.cpuArm = p.cpuArm;
    return in;
}

void MDIMain::CreaBarraMenu() {
    shell::CreaBarraMenu(statoMenu_, IngressiDa(DatiProgetto()), FinestreCaricate());
    ApplicaStatoMenu();
}

void MDIMain::AggiornaMenuFinestre() {
    shell::AggiornaMenuFinestre(statoMenu_, FinestreCaricate());
    ApplicaStatoMenu();
}

void MDIMain::AbilitaMenuPagineAllarmi(bool pagina, bool allarme) {
    shell::AbilitaMenuPagineAllarmi(statoMenu_, pagina, allarme);
    ApplicaStatoMenu();
}

void MDIMain::ChangeLangMenu() {
    for (const shell::VoceMenu& v : VociMenu()) {
        if (!v.stringa) continue;
        if (QAction* a = azioni_.value(v.nome)) a->setText((v.amp ? QString("&") : QString()) + Testo(v.stringa));
    }
    if (QAction* a = azioni_.value("mnuOptPagina"))
        a->setText((statoMenu_.ampOptPagina ? QString("&") : QString()) + Testo(statoMenu_.captionOptPagina));
}

void MDIMain::ImpostaLinguaPc() {
    const int offset = OffsetLingua();
    for (int i = 0; i < 4; ++i) statoMenu_["mnuLingua_" + std::to_string(i)].selezionato = offset == i * 10000;
    ApplicaStatoMenu();
    ChangeLangMenu();
    platform::SaveSetting("Inizializzazione", "PcLang", std::to_string(offset));
}

void MDIMain::AggiornaTitoloMain() {
    const ProgettoShell p = DatiProgetto();
    setWindowTitle(QString::fromStdString(TitoloMain(OffsetLingua(), p.percorso, p.plc, p.programmazione, p.percorsoPlc)));
}

void MDIMain::ChangeLangMain() {
    AggiornaTitoloMain();
    for (const shell::PulsanteBarra& p : PulsantiBarre()) {
        if (!*p.chiave) continue;
        QAction* a = pulsanti_.value(QString(p.barra) + ":" + QString::number(p.indice));
        a->setToolTip(p.tooltip ? Testo(p.tooltip) : QString::fromUtf8(p.tooltipFisso));
    }
    Pannello(3)->setText(Testo(456));
    Pannello(7)->setText(Testo(Comune().TipoTastiera == 0 ? 185 : 186));
    const ProgettoShell p = DatiProgetto();
    if (Maiuscolo(p.display) == "GRAPHIC") {
        Pannello(10)->setText(QString::fromStdString(
            TestoGriglia(OffsetLingua(), p.larghezzaPixel, p.colonne, p.altezzaPixel, p.righe)));
        Pannello(10)->setVisible(true);
    } else {
        Pannello(10)->setVisible(false);
    }
}

void MDIMain::VoceMenu(const QString& nome) {
    StatoShell& st = Shell();
    const std::string n = nome.toStdString();
    // Items that post one command.
    for (const shell::VoceMenu& v : VociMenu()) {
        if (nome == v.nome && v.comando >= 0) {
            Esegui(v.comando);
            return;
        }
    }
    const bool allarmi = st.EditorAllarmiAttivo != 0;
    const bool barraAllarmi = !barre_["Toolbar4"]->isHidden();
    if (nome == "mnuInsPage") return Esegui(allarmi ? CmdInserisciAllarme : CmdInserisciPagina);
    if (nome == "mnuAddPage") return Esegui(allarmi ? CmdAggiungiAllarme : CmdAggiungiPagina);
    if (nome == "mnuAggiungixPagine") return Esegui(allarmi ? CmdAggiungiAllarmi : CmdAggiungiPagine);
    if (nome == "mnuDelPage") return Esegui(allarmi ? CmdCancellaAllarme : CmdCancellaPagina);
    if (nome == "mnuVaiPagina") return Esegui(allarmi ? CmdVaiAAllarme : CmdVaiAPagina);
    struct Nav { const char* voce; int pagina; int allarme; };
    for (const Nav& v : {Nav{"mnuPrimaPagina", CmdPrimaPagina, CmdPrimoAllarme},
                         Nav{"mnuPaginaPrecedente", CmdPaginaPrecedente, CmdAllarmePrecedente},
                         Nav{"mnuPaginaSuccessiva", CmdPaginaSuccessiva, CmdAllarmeSuccessivo},
                         Nav{"mnuUltimaPagina", CmdUltimaPagina, CmdUltimoAllarme}}) {
        if (nome == v.voce) {
            st.NavigazioneDaComando = true;
            return Esegui(barraAllarmi ? v.allarme : v.pagina);
        }
    }
    struct Fin { const char* voce; int pulsante; int comando; };
    for (const Fin& f : {Fin{"mnuDisplay", 1, CmdDisplay}, Fin{"mnuPulsanti", 2, CmdPulsanti},
                         Fin{"mnuAllarmi", 3, CmdAllarmi}, Fin{"mnuVarsPage", 4, CmdVariabiliPagina},
                         Fin{"mnuMacroPage", 5, CmdMacroPagina}}) {
        if (nome == f.voce) {
            // The check mark follows the window, not the click.
            azioni_[nome]->setChecked(statoMenu_.at(n).selezionato);
            QAction* b = PulsanteBarra("Toolbar3", f.pulsante);
            b->setChecked(!b->isChecked());
            statoMenu_["Toolbar3:" + std::to_string(f.pulsante)].selezionato = b->isChecked();
            return Esegui(f.comando);
        }
    }
    if (nome == "mnuCompilaInvia" || nome == "mnuInvia") {
        st.CompilaPrimaDiInviare = nome == "mnuCompilaInvia";
        return Esegui(CmdInviaApplicazione);
    }
    if (VoceImpostazioni(nome)) return;
    if (nome.startsWith("mnuLingua_")) {
        const int i = nome.mid(10).toInt();
        ImpostaOffsetLingua(i * 10000);
        ImpostaLinguaPc();
        ChangeLangMain();
        if (!DatiProgetto().display.empty()) CaptionEditor();
        return;
    }
    if (nome.startsWith("mnuRecenti_")) {
        Chiama("MDIMain", "ApriRecente", nome.mid(11).toInt());
        return;
    }
    if (nome == "mnuInsLingua" || nome == "mnuEliminaLingua") {
        const std::string d = Maiuscolo(DatiProgetto().display);
        if (d != "TEXT" && d != "GRAPHIC") return;
        st.RichiestaNomeLingua = nome == "mnuInsLingua";
        st.ImportazioneInCorso = false;
        Chiama("MDIMain", nome == "mnuInsLingua" ? "AggiungiLingua" : "CancellaLingua");
        st.RichiestaNomeLingua = false;
        return;
    }
    if (nome == "mnuEditorImmagini" || nome == "mnuSetEditor" || nome == "mnuSetImageEditor" ||
        nome == "mnuOptPagina" || nome == "mnuCarattere") {
        Chiama("MDIMain", nome.toStdString());
        return;
    }
    if (nome == "mnuHelpOnline") {
        docs::ui::ApriGuida(this, ArgomentoAttivo());
        return;
    }
    if (nome == "mnuInfo") {
        Chiama("MDIMain", "About");
        return;
    }
    // Check items of the settings menus keep the mark the settings give them.
    if (QAction* a = azioni_.value(nome); a && a->isCheckable()) a->setChecked(statoMenu_.at(n).selezionato);
}

void MDIMain::PulsanteCliccato(const QString& barra, QAction* azione) {
    const std::string chiave = azione->data().toString().toStdString();
    const int id = ComandoPulsante(barra.toLatin1().constData(), chiave.c_str());
    if (id < 0) return;
    const std::string k = Maiuscolo(chiave);
    StatoShell& st = Shell();
    if (k == "PRECEDENTE" || k == "SUCCESSIVA" || k == "PRIMA" || k == "ULTIMA") st.NavigazioneDaComando = true;
    if (k == "TX") st.CompilaPrimaDiInviare = true;
    if (barra == "Toolbar3" && azione->isCheckable())
        statoMenu_["Toolbar3:" + std::to_string(azione->property("indice").toInt())].selezionato = azione->isChecked();
    Esegui(id);
}

void MDIMain::ClickLingua(QComboBox* box) {
    Chiama("MDIMain", "CambiaLingua", box->currentIndex() + 1);
}

void MDIMain::Esegui(int id) {
    ComandoUtente(*this, id);
    // A cancelled exit from the menu must not leave the next closing of an editor refused.
    if (id == CmdEsci && !inChiusura_) Shell().OperazioneAnnullata = false;
}

ProgettoShell MDIMain::DatiProgetto() const {
    const progetto::ModelloProgetto& m = documento_->Modello();
    const ConfigurazioneTerminale& c = Terminale().ConfigurazioneTerminale;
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
        Pannello(8)->setText(QString::fromStdString(Terminale().ConfigurazioneTerminale.LineaModello));
    }
    if (parti & (ParteFile | ParteModificato)) AggiornaTitoloMain();
    if (parti & (ParteFile | ParteLingue)) {
        progetto::ui::AggiornaListaLingue(*this);
        progetto::ui::AggiornaListaPagineLingua(*this);
        progetto::ui::AggiornaListaAllarmiLingua(*this);
    }
    if (parti & (ParteFile | ParteLingue | ParteSessione)) {
        // The boxes show the chosen page and alarm; code that follows the document clicks nothing.
        const std::pair<QComboBox*, QLineEdit*> scatole[] = {{cmbPagina_, txtPagina_}, {cmbAllarme_, txtAlrm_}};
        const int scelti[] = {m.Flag.PaginaCorrente, m.Flag.AllarmeCorrente};
        for (int i = 0; i < 2; ++i) {
            auto [box, numero] = scatole[i];
            const QSignalBlocker blocco(box);
            if (scelti[i] >= 1 && scelti[i] <= box->count()) box->setCurrentIndex(scelti[i] - 1);
            if (i == 0 && box->count() > 0) numero->setText(QString::number(scelti[i] - 1));
        }
        for (QComboBox* box : {cmbLingua_, cmbLinguaAlrm_}) {
            const QSignalBlocker blocco(box);
            if (m.Flag.LinguaCorrente >= 1 && m.Flag.LinguaCorrente <= box->count())
                box->setCurrentIndex(m.Flag.LinguaCorrente - 1);
        }
        CaptionEditor();
    }
    statoMenu_["mnuTipoTastiera_1"].abilitato = m.Dati.setCaratteri == "1";
    CreaBarraMenu();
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

int MDIMain::Chiama(std::string_view finestra, std::string_view routine, int argomento) {
    if (const DescrittoreEditore* d = editori_.Trova(finestra)) {
        // Calling a routine of an editor builds it first, as showing it would.
        const auto r = d->routine.find(routine);
        if (r == d->routine.end()) {
            Mancante(finestra, routine);
            return 0;
        }
        return r->second(*ApriEditor(d->nome)->widget(), argomento);
    }
    if (const auto esito = routine_.Chiama(finestra, routine, argomento)) return *esito;
    Mancante(finestra, routine);
    return 0;
}

void MDIMain::Mancante(std::string_view finestra, std::string_view routine) {
    const QString f = QString::fromUtf8(finestra.data(), static_cast<qsizetype>(finestra.size()));
    const QString r = QString::fromUtf8(routine.data(), static_cast<qsizetype>(routine.size()));
    qWarning("No window or module answers %s.%s", qPrintable(f), qPrintable(r));
    emit routineMancante(f, r);
}

QString MDIMain::NomeEditore(RuoloEditore ruolo) const {
    const DescrittoreEditore* d = editori_.PerRuolo(ruolo, QString::fromStdString(Maiuscolo(DatiProgetto().display)));
    return d ? d->nome : QString();
}

bool MDIMain::FinestraVisibile(std::string_view finestra) const {
    if (finestra == "frmDebug") return debug_ != nullptr && debug_->isVisible();
    const FinestraEditor* f = editor_.value(QString::fromUtf8(finestra.data(), finestra.size()));
    return f && !f->isHidden();
}

void MDIMain::MostraDebugger(SerialLine* linea) {
    if (debug_ == nullptr) debug_ = new device::ui::frmDebug(this);
    const ConfigurazioneTerminale& c = Terminale().ConfigurazioneTerminale;
    device::ui::frmDebug::Ambiente a;
    a.porta = Comune().Impostazioni.COM;
    a.impostazioni = debug::ImpostazioniOnline(Comune().Impostazioni.BAUDRATE_ONLINE);
    a.modem = linea != nullptr || tx::StatoModem().DebugSuModem;
    a.linea = linea;
    a.cpuArm = Maiuscolo(c.CpuARM).find("YES") != std::string::npos;
    a.ladderInterpretato = LadderInterpretato();
    a.fileLog = platform::ProgramFolder() / "LogDebugger.txt";
    a.prefissi = Terminale().PrefissiAree;
    a.simbolo = [](const std::string& operando) {
        return ladder::SimboloOperando(operando, ladder::ModelloSimboli::Corrente(), ladder::Ladder().TabellaSimboli,
                                       ladder::Ladder().Basi);
    };
    a.tabellaModificata = [this](const progetto::TabellaDebugProgetto& t) {
        documento_->Documento().Esegui(progetto::ModificaValore<progetto::TabellaDebugProgetto>(
            [](progetto::ModelloProgetto& p) -> progetto::TabellaDebugProgetto& { return p.Plc.TabellaDebug; }, t,
            progetto::PartePlc));
    };
    debug_->show();
    debug_->raise();
    debug_->Avvia(progetto::Progetto().Plc.TabellaDebug, a);
}

void MDIMain::DebuggerSuChiamata(SerialLine& linea) {
    shell::ApriFileLog(platform::ProgramFolder(), OffsetLingua());
    MostraFinestra("frmDebug", false);
    if (debug_ == nullptr) debug_ = new device::ui::frmDebug(this);
    debug_->setWindowModality(Qt::ApplicationModal);
    MostraDebugger(&linea);
    // The call's own wait: the window runs on the program's events until the user closes it.
    while (debug_->isVisible()) platform::Wait(20);
    debug_->setWindowModality(Qt::NonModal);
}

void MDIMain::MostraFinestra(std::string_view finestra, bool visibile) {
    if (finestra == "frmDebug") {
        // Hiding the debugger closes its port, so a transfer finds the line free.
        if (!visibile) {
            if (debug_ != nullptr) debug_->close();
            return;
        }
        MostraDebugger(nullptr);
        return;
    }
    const QString nome = QString::fromUtf8(finestra.data(), finestra.size());
    FinestraEditor* f = editor_.value(nome);
    if (!f) {
        if (!editori_.Trova(nome)) {
            // A dialog of an area that registered how it is shown.
            if (routine_.Registrata(finestra, "Show")) routine_.Chiama(finestra, "Show", visibile);
            else Mancante(finestra, "Show");
            return;
        }
        if (!visibile) return;
        f = ApriEditor(nome);
    }
    if (visibile) {
        f->show();
        f->raise();
    } else {
        f->hide();
    }
}

void MDIMain::BuildOperandList() { debug::BuildOperandList(); }

void MDIMain::TitoloFinestra(std::string_view finestra, const std::string& titolo) {
    if (FinestraEditor* f = editor_.value(QString::fromUtf8(finestra.data(), finestra.size())))
        f->setWindowTitle(QString::fromStdString(titolo));
}

bool MDIMain::PulsanteFinestraPremuto(int indice) const {
    const QAction* a = PulsanteBarra("Toolbar3", indice);
    return a && a->isChecked();
}

std::string MDIMain::FinestraAttiva() const {
    if (QMdiSubWindow* s = area_->activeSubWindow()) return s->objectName().toStdString();
    return "MDIMain";
}

// The help topic of the window in front: a window of its own, else the current editor, else this one.
std::string MDIMain::ArgomentoAttivo() const {
    const QWidget* davanti = QApplication::activeWindow();
    if (davanti && davanti != this && davanti->objectName() != "frmGuida")
        return docs::ArgomentoFinestra(davanti->objectName().toStdString());
    const QMdiSubWindow* s = area_->currentSubWindow();
    return docs::ArgomentoFinestra(s && s->isVisible() ? s->objectName().toStdString() : "MDIMain");
}

int MDIMain::Messaggio(int testo, int stile, int titolo) { return platform::MessaggioRisorsa(testo, titolo, stile); }

void MDIMain::ScaricaFinestre() {
    for (const QString& nome : ordineCaricamento_) ScaricaEditor(nome);
}

void MDIMain::RilasciaConfigurazione() {}

std::string MDIMain::FileLavoro() const { return fileLavoro_.Percorso().string(); }

void MDIMain::TerminaProgramma() {
    fileLavoro_.Rilascia();
    terminato_ = true;
    emit programmaTerminato();
    if (!inChiusura_) close();
}

bool MDIMain::eventFilter(QObject* oggetto, QEvent* evento) {
    if (evento->type() == QEvent::MouseMove)
        while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    return QMainWindow::eventFilter(oggetto, evento);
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
    // The exit stopped: the editor windows take the close request in turn and refuse it.
    for (const QString& nome : ordineCaricamento_) {
        if (FinestraEditor* f = editor_.value(nome); f && !f->isHidden()) f->close();
    }
    // The cancel only had to last for this request.
    Shell().OperazioneAnnullata = false;
    evento->ignore();
}

// --- editor windows -----------------------------------------------------------------------

FinestraEditor* MDIMain::ApriEditor(const QString& nome) {
    if (FinestraEditor* f = editor_.value(nome)) return f;
    const DescrittoreEditore* d = editori_.Trova(nome);
    if (!d) return nullptr;
    const QSize dim = d->dimensioni ? d->dimensioni(Terminale().ConfigurazioneTerminale) : QSize(300, 120);
    QWidget* contenuto = d->crea(*documento_, dim);
    if (contenuto->objectName().isEmpty()) contenuto->setObjectName(nome + "_superficie");
    auto* f = new FinestraEditor(nome, contenuto);
    connect(f, &FinestraEditor::nascosta, this, [this] { CreaBarraMenu(); });
    area_->addSubWindow(f);
    f->setWindowTitle(nome);
    editor_[nome] = f;
    ordineCaricamento_.removeAll(nome);
    ordineCaricamento_.append(nome);
    return f;
}

void MDIMain::ScaricaEditor(const QString& nome) {
    FinestraEditor* f = editor_.take(nome);
    ordineCaricamento_.removeAll(nome);
    if (!f) return;
    area_->removeSubWindow(f);
    f->deleteLater();
}

void MDIMain::AttivazioneEditor(QMdiSubWindow* finestra) {
    if (!finestra) return;
    const DescrittoreEditore* d = editori_.Trova(finestra->objectName());
    if (!d) return;
    // A graphic editor hands the palette and the property window over to itself.
    if (const auto r = d->routine.find("Attiva"); r != d->routine.end() && finestra->widget()) r->second(*finestra->widget(), 0);
    StatoShell& st = Shell();
    if (d->ruolo == RuoloEditore::Pagine) {
        st.EditorAllarmiAttivo = 0;
        AbilitaMenuPagineAllarmi(true, false);
    } else if (d->ruolo == RuoloEditore::Allarmi) {
        st.EditorAllarmiAttivo = 1;
        AbilitaMenuPagineAllarmi(false, true);
    }
}

void MDIMain::CreaLayoutTerminale() {
    for (const DescrittoreEditore& d : editori_.Tutti()) ScaricaEditor(d.nome);
    // The debugger watches the project that is being replaced: it goes with the old editors.
    if (debug_ != nullptr) debug_->close();
    const ProgettoShell p = DatiProgetto();
    const std::string display = Maiuscolo(p.display);
    const bool touch = Maiuscolo(p.keys) == "TOUCH";
    auto abilitaPagine = [this](bool si) {
        for (int i = 1; i <= 5; ++i) statoMenu_["Toolbar3:" + std::to_string(i)].abilitato = si;
        for (const char* n : {"mnuPulsanti", "mnuAllarmi", "mnuDisplay", "mnuVarsPage", "mnuMacroPage", "mnuAutoLink",
                              "mnuRimuoviLink", "mnuModifica", "mnuImporta", "mnuEsporta", "mnuVaiPagina",
                              "mnuPrimaPagina", "mnuPaginaPrecedente", "mnuPaginaSuccessiva", "mnuUltimaPagina",
                              "mnuOptPagina", "mnuTabStringhe"})
            statoMenu_[n].abilitato = si;
    };
    abilitaPagine(true);
    auto apri = [this](const QString& nome) {
        FinestraEditor* f = ApriEditor(nome);
        f->show();
        area_->setActiveSubWindow(f);
    };
    if (display == "TEXT") {
        for (const char* n : {"frmDisplayText", "frmAllarmiText", "frmPulsanti", "frmVariabiliPagina", "frmDisplayText"})
            apri(n);
    } else if (display == "GRAPHIC") {
        apri("frmDisplayGraph");
        apri("frmToolWindow");
        apri("frmProprieta");
        apri("frmAllarmiGraph");
        ApriEditor("frmMacroPagina")->hide();
        apri("frmDisplayGraph");
        PulsanteBarra("Toolbar3", 5)->setChecked(false);
        if (touch) {
            statoMenu_["Toolbar3:2"].abilitato = false;
            for (const char* n : {"mnuPulsanti", "mnuAutoLink", "mnuRimuoviLink"}) statoMenu_[n].abilitato = false;
        } else {
            apri("frmPulsanti");
            apri("frmDisplayGraph");
        }
    } else if (display == "NONE") {
        abilitaPagine(false);
    }
    CaptionEditor();
    ApplicaStatoMenu();
}

// The editor windows whose places are remembered for the project's model, in order.
std::vector<QString> MDIMain::FinestreRicordate() const {
    std::vector<QString> f;
    const ProgettoShell p = DatiProgetto();
    const std::string display = Maiuscolo(p.display);
    if (display == "GRAPHIC") f = {"frmDisplayGraph", "frmAllarmiGraph", "frmProprieta", "frmToolWindow"};
    if (display == "TEXT") f = {"frmDisplayText", "frmAllarmiText"};
    if (Maiuscolo(p.keys) != "TOUCH") f.push_back("frmPulsanti");
    f.push_back("frmVariabiliPagina");
    return f;
}

void MDIMain::SalvaPosizioniFinestre() {
    const ProgettoShell p = DatiProgetto();
    if (Maiuscolo(p.display) == "NONE") return;
    modelloRicordato_ = Maiuscolo(p.lineaModello);
    platform::SaveSetting("Inizializzazione", "TermPosWindows", modelloRicordato_);
    constexpr int kTwip = 15;
    for (const QString& nome : FinestreRicordate()) {
        const FinestraEditor* f = editor_.value(nome);
        const int stato = !f ? 0 : f->isMinimized() ? 1 : f->isMaximized() ? 2 : 0;
        const QPoint pos = f ? f->pos() : QPoint();
        const std::string n = nome.toStdString();
        platform::SaveSetting("Inizializzazione", n + ".WindowState", std::to_string(stato));
        platform::SaveSetting("Inizializzazione", n + ".Left", std::to_string(pos.x() * kTwip));
        platform::SaveSetting("Inizializzazione", n + ".Top", std::to_string(pos.y() * kTwip));
    }
}

void MDIMain::CaricaPosizioniFinestre() {
    modelloRicordato_ = platform::GetSetting("Inizializzazione", "TermPosWindows", "0");
    constexpr int kTwip = 15;
    auto numero = [](const std::string& chiave) {
        // Written by this program as whole twips; anything else reads as 0.
        const std::string v = platform::GetSetting("Inizializzazione", chiave, "0");
        try {
            return static_cast<int>(std::stod(v));
        } catch (...) {
            return 0;
        }
    };
    for (const QString& nome : FinestreRicordate()) {
        FinestraEditor* f = editor_.value(nome);
        if (!f) continue;
        const std::string n = nome.toStdString();
        const int stato = numero(n + ".WindowState");
        if (stato == 1) {
            f->showMinimized();
        } else if (stato == 2) {
            f->showMaximized();
        } else {
            if (f->isMinimized() || f->isMaximized()) f->showNormal();
            f->move(numero(n + ".Left") / kTwip, numero(n + ".Top") / kTwip);
        }
    }
}

void MDIMain::PosizionaFinestre(bool fuoco) {
    const ProgettoShell p = DatiProgetto();
    if (Maiuscolo(p.display) == "NONE") return;
    CaricaPosizioniFinestre();
    if (Maiuscolo(p.lineaModello) == modelloRicordato_) return;
    const auto righe = LayoutFinestreModello(p.lineaModello, p.display, p.canOpen);
    constexpr int kTwip = 15;
    for (const RigaLayout& r : righe) {
        FinestraEditor* f = editor_.value(QString::fromStdString(r.finestra));
        if (!f) continue;
        if (r.minimizzata) {
            f->showMinimized();
            continue;
        }
        if (f->isMinimized()) f->showNormal();
        auto valore = [this](const Coordinata& c) {
            int v = c.twips;
            if (!c.rispettoA.empty()) {
                if (FinestraEditor* altra = editor_.value(QString::fromStdString(c.rispettoA))) {
                    const QRect g = altra->geometry();
                    v += (c.misura == 'L' ? g.x() : c.misura == 'T' ? g.y() : g.y() + g.height()) * kTwip;
                }
            }
            return v / kTwip;
        };
        f->move(valore(r.left), valore(r.top));
    }
    if (fuoco) {
        const std::string principale = EditorPrincipale(p.lineaModello, p.display);
        if (FinestraEditor* f = editor_.value(QString::fromStdString(principale))) area_->setActiveSubWindow(f);
    }
}

// --- start-up -------------------------------------------------------------------------------

bool MDIMain::CaricaMDIMain(const std::filesystem::path& cartella, const std::function<void()>& sceltaLingua) {
    cartella_ = cartella;
    IniCondiviso().INIFile((cartella / "Parvela.cfg").string());
    statoMenu_["mnuLoadFileConfig"].visibile = false;
    if (!fileLavoro_.Rivendica(cartella)) {
        platform::MsgBox("Temp0.lad .. Temp3.lad: " + std::string(std::strerror(EBUSY)), platform::Stile::Critical);
        return false;
    }
    {
        std::ofstream crea(fileLavoro_.Percorso(), std::ios::binary | std::ios::app);
        if (!crea) {
            platform::MsgBox(fileLavoro_.Percorso().string() + ": " + std::strerror(errno), platform::Stile::Critical);
            return false;
        }
    }
    if (ServeVerificaPrimoAvvio(cartella)) {
        VerificaPrimoAvvio(cartella, [&] {
            if (sceltaLingua) sceltaLingua();
            ImpostaLinguaPc();
            ChangeLangMain();
        });
    }
    {
        std::ofstream svuota(fileLavoro_.Percorso(), std::ios::binary | std::ios::trunc);
    }
    CaricaSettaggiProgramma();
    // The terminal catalogue is the program's own data: without it nothing can be built.
    if (!std::filesystem::exists(cartella / "Parvela.cfg")) {
        platform::MsgBox((cartella / "Parvela.cfg").string() + ": " + std::strerror(ENOENT), platform::Stile::Critical);
        fileLavoro_.Rilascia();
        return false;
    }
    CaricaValoriCostantiVestrel();
    LeggiSezioneVarAttr();
    CreaBarraMenu();
    ChangeLangMain();
    progetto::InizializzazioneArray(progetto::Progetto());
    progetto::Progetto().Flag.FileLadderLavoro = fileLavoro_.Percorso().string();
    progetto::ui::MostraRecenti(*this, progetto::CaricaMenuRecentFiles(""));
    const int pixel = style()->pixelMetric(QStyle::PM_TitleBarHeight);
    Shell().AltezzaTitolo = pixel * 15;
    Shell().SpessoreBordo = style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth) * 15;
    move(0, 0);
    return true;
}

}  // namespace parvela::shell::ui
