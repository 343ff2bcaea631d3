// The main window's menus, toolbars, status bar and their captions, and what their items post.
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHash>
#include <QIconEngine>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStatusBar>
#include <QToolBar>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <tuple>
#include <optional>
#include <utility>

#include "common/draw/ImmagineEsterna.h"
#include "common/Codifica.h"
#include "common/OffsetLingua.h"
#include "common/StatoComune.h"
#include "common/Testo.h"
#include "platform/EventPump.h"
#include "project/DocumentoProgetto.h"
#include "platform/ProgramFolder.h"
#include "platform/SerialLine.h"
#include "platform/SettingsStore.h"
#include "shell/Didascalie.h"
#include "common/IdComando.h"
#include "shell/MenuPrincipale.h"
#include "shell/StatoShell.h"
#include "shell/ui/FinestraEditor.h"
#include "shell/ui/MDIMain.h"
#include "shell/ui/SelezioneCombo.h"
#include "shell/ui/StileProgramma.h"
#include "common/ui/Dialoghi.h"
#include "common/ui/TestoUi.h"
#include "common/ui/TraduzioniQt.h"

namespace parvela::shell::ui {

using enum comune::IdComando;
using comune::ui::TestoUi;

namespace {


QIcon Segnaposto(int numero, const QString& chiave);

// A shipped toolbar picture, read from its file the first time it is drawn or measured, and its hot
// form (a lighter shade) made only when a pointer first hovers it: a toolbar hidden at start reads
// nothing, and no start-up pays for shades nobody has pointed at.
class IconaBarra : public QIconEngine {
public:
    IconaBarra(QString file, int numero, QString chiave)
        : file_(std::move(file)), numero_(numero), chiave_(std::move(chiave)) {}
    void paint(QPainter* p, const QRect& r, QIcon::Mode m, QIcon::State s) override {
        Letta(m).paint(p, r, Qt::AlignCenter, m, s);
    }
    QPixmap pixmap(const QSize& dim, QIcon::Mode m, QIcon::State s) override { return Letta(m).pixmap(dim, m, s); }
    QSize actualSize(const QSize& dim, QIcon::Mode m, QIcon::State s) override {
        return Letta(m).actualSize(dim, m, s);
    }
    QList<QSize> availableSizes(QIcon::Mode m, QIcon::State s) override { return Letta(m).availableSizes(m, s); }
    QPixmap scaledPixmap(const QSize& dim, QIcon::Mode m, QIcon::State s, qreal scala) override {
        return Letta(m).pixmap(dim, scala, m, s);
    }
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("IconaBarra"); }
    QIconEngine* clone() const override { return new IconaBarra(*this); }

private:
    const QIcon& Letta(QIcon::Mode modo) {
        if (!letta_) {
            spedita_ = comune::FiguraEsterna(file_.toStdString());
            // A picture that does not decode shows the drawn stand-in, never a blank button.
            letta_ = spedita_.isNull() ? Segnaposto(numero_, chiave_) : QIcon(spedita_);
        }
        if (modo == QIcon::Active && !chiara_ && !spedita_.isNull()) {
            chiara_ = true;
            QImage chiara = spedita_.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
            QPainter p(&chiara);
            p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
            p.fillRect(chiara.rect(), QColor(255, 255, 255, 70));
            p.end();
            letta_->addPixmap(QPixmap::fromImage(chiara), QIcon::Active);
        }
        return *letta_;
    }
    QString file_;
    int numero_;
    QString chiave_;
    QPixmap spedita_;
    std::optional<QIcon> letta_;
    bool chiara_ = false;
};

// The pictures of the toolbars and menus: the shipped picture `figura` (under Pictures/Toolbar), else
// one drawn here, lettered with the key, so the program never shows a blank button; the hot form is a
// lighter shade of the same picture.
QIcon IconaOra(int numero, const QString& figura, const QString& chiave) {
    // The page and alarm toolbars share most pictures: each is read once.
    static QHash<QString, QIcon> lette;
    if (const auto i = lette.constFind(figura); i != lette.constEnd()) return *i;
    const auto file = platform::FindInProgramFolder("Pictures/Toolbar/" + figura.toStdString() + ".png");
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) {
        QIcon icona(new IconaBarra(QString::fromStdString(file.string()), numero, chiave));
        lette.insert(figura, icona);
        return icona;
    }
    return Segnaposto(numero, chiave);
}

// The same, looked for the first time it is drawn or measured: most buttons are on toolbars hidden at
// start, and looking for their files is start-up's work for nothing.
QIcon Icona(int numero, const QString& figura, const QString& chiave) {
    return comune::IconaDifferita([numero, figura, chiave] { return IconaOra(numero, figura, chiave); });
}

// A picture drawn here for a button whose picture is missing: a coloured tile with the key's first letters.
QIcon Segnaposto(int numero, const QString& chiave) {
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
QIcon IconaMenuOra(int numero) {
    const auto file = platform::FindInProgramFolder("Pictures/Menu/" + std::to_string(numero) + ".png");
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec) ? comune::IconaEsterna(file)
                                                       : Segnaposto(numero, QString::number(numero));
}

// The same, looked for the first time it is drawn or measured: the menus are closed at start, and
// finding seventy pictures in the program folder is start-up's work for nothing.
QIcon IconaMenu(int numero) { return comune::IconaDifferita([numero] { return IconaMenuOra(numero); }); }

// The bars' own style: the program's, except that a bar's background is drawn a strip at a time.
// Qt hands the spans of a line longer than 96 pixels to a pool of threads and waits for them all;
// the bar's edge lines would start that pool at start-up, and on a busy machine the wait costs more
// than the drawing. A strip clips the same drawing, so the pixels are those of one pass.
class StileBarra : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    void drawControl(ControlElement elemento, const QStyleOption* opzione, QPainter* p,
                     const QWidget* w) const override {
        constexpr int kStriscia = 64;
        if (elemento != CE_ToolBar || !p || opzione->rect.width() <= kStriscia) {
            QProxyStyle::drawControl(elemento, opzione, p, w);
            return;
        }
        const QRect r = opzione->rect;
        for (int x = r.left(); x <= r.right(); x += kStriscia) {
            p->save();
            p->setClipRect(QRect(x, r.top(), std::min(kStriscia, r.right() + 1 - x), r.height()), Qt::IntersectClip);
            QProxyStyle::drawControl(elemento, opzione, p, w);
            p->restore();
        }
    }
};

// One for all the bars of the program, made from the program's style and gone with the application.
QStyle* StileBarre() {
    static QPointer<QStyle> stile;
    if (!stile) {
        stile = new StileBarra(QStyleFactory::create(StileDiBase()->name()));
        stile->setParent(qApp);
    }
    return stile;
}

// A toolbar whose buttons are made the first time it is shown: at start only the file toolbar is on
// screen, and the others' forty buttons would be made for nobody. The actions exist from the start
// (the menus' state, tooltips and tests reach them); only their buttons wait.
class BarraDifferita : public QToolBar {
public:
    explicit BarraDifferita(QWidget* padre) : QToolBar(padre) { setStyle(StileBarre()); }
    void Rinvia(QAction* a) { inAttesa_.append(a); }
    // The buttons go before this one (the boxes at the bar's end).
    void PrimaDi(QAction* a) { prima_ = a; }

protected:
    void showEvent(QShowEvent* e) override {
        if (!inAttesa_.isEmpty()) insertActions(prima_, std::exchange(inAttesa_, {}));
        QToolBar::showEvent(e);
    }

private:
    QList<QAction*> inAttesa_;
    QAction* prima_ = nullptr;
};

// The main window's keys act while it is the window in front. Qt lends a window's keys to a tool
// window it owns (the special-character picker): a key typed there would compile, send or exit.
class TastiDellaFinestra : public QObject {
public:
    explicit TastiDellaFinestra(QWidget* finestra) : QObject(finestra), finestra_(finestra) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Shortcut) {
            const QWidget* attiva = QApplication::activeWindow();
            if (attiva && attiva != finestra_) return true;
        }
        return QObject::eventFilter(o, e);
    }

private:
    QWidget* finestra_;
};

}  // namespace

const QStringList& MDIMain::ComandiNonDisponibili() {
    // Items that no area answers: they stay disabled on every project, so nothing offered goes unanswered.
    static const QStringList voci = {
    };
    return voci;
}

QAction* MDIMain::Azione(const QString& nome) const { return azioni_.value(nome, nullptr); }
QToolBar* MDIMain::Barra(const QString& nome) const { return barre_.value(nome, nullptr); }
QAction* MDIMain::PulsanteBarra(const QString& barra, int indice) const {
    return pulsanti_.value(barra + ":" + QString::number(indice), nullptr);
}
QLabel* MDIMain::Pannello(int numero) const {
    return numero > 0 && numero < static_cast<int>(pannelli_.size()) ? pannelli_[numero] : nullptr;
}

void MDIMain::CostruisciMenu() {
    auto* tasti = new TastiDellaFinestra(this);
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
            // The table writes the keys in Qt's portable form: read as such, without a lookup of each
            // key name among the translations.
            a->setShortcut(QKeySequence(QString::fromLatin1(v.scorciatoia), QKeySequence::PortableText));
            // The window in front owns its keys: the ladder editor and the debugger reuse F2, F5, F6...
            a->setShortcutContext(Qt::WindowShortcut);
            a->installEventFilter(tasti);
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
    }
    // One connection for every item: the bar hears each item of its menus and their submenus,
    // clicked, reached by its key or triggered in code; a submenu's own item only opens it.
    connect(menuBar(), &QMenuBar::triggered, this, [this](QAction* a) {
        if (!a->menu()) VoceMenu(a->objectName());
    });
    menu_.value("mnuP")->menuAction()->setVisible(false);
    for (const shell::ImmagineMenu& i : ImmaginiMenu()) {
        QAction* a = azioni_.value(i.voce);
        a->setIcon(IconaMenu(i.immagine));
        a->setProperty("immagine", i.immagine);
    }
}

void MDIMain::CostruisciBarre() {
    for (const char* nome : {"Toolbar2", "Toolbar3", "Toolbar1", "Toolbar4"}) {
        auto* b = new BarraDifferita(this);
        b->setObjectName(nome);
        b->setMovable(false);
        b->setIconSize(QSize(20, 20));
        barre_[nome] = b;
        if (QString(nome) == "Toolbar1") addToolBarBreak();
        addToolBar(Qt::TopToolBarArea, b);
    }
    for (const shell::PulsanteBarra& p : PulsantiBarre()) {
        auto* b = static_cast<BarraDifferita*>(barre_.value(p.barra));
        const QString id = QString(p.barra) + ":" + QString::number(p.indice);
        auto* a = new QAction(b);
        b->Rinvia(a);
        if (!*p.chiave) {
            a->setSeparator(true);
        } else {
            a->setIcon(Icona(p.immagine, QString::fromStdString(FiguraPulsante(p)), QString::fromUtf8(p.chiave)));
            a->setText(QString::fromUtf8(p.chiave));
            a->setData(QString::fromUtf8(p.chiave));
            a->setCheckable(p.check);
            const QString barra = p.barra;
            connect(a, &QAction::triggered, this,
                    [this, barra, a, indice = p.indice] { PulsanteCliccato(barra, a, indice); });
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
        // The bar's spare width goes to the lists: the caption stays beside the number it names.
        lbl->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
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
        static_cast<BarraDifferita*>(b)->PrimaDi(b->addWidget(contenitore));
    };
    scatole(barre_["Toolbar1"], "Pag:", "cmbLingua", "txtPagina", "cmbPagina", cmbLingua_, txtPagina_, cmbPagina_, 0);
    scatole(barre_["Toolbar4"], "Alr:", "cmbLinguaAlrm", "txtAlrm", "cmbAllarme", cmbLinguaAlrm_, txtAlrm_,
            cmbAllarme_, 1);
    CollegaClick(cmbLingua_, [this](int) { ClickLingua(cmbLingua_); });
    CollegaClick(cmbLinguaAlrm_, [this](int) { ClickLingua(cmbLinguaAlrm_); });
    CollegaClick(cmbPagina_, [this](int i) {
        if (Shell().CaricamentoInCorso || i < 0 || StampaFerma()) return;
        Fai(operazioni_.progetto.selezionaPagina, "selezionaPagina", i + 1);
        // The text page editor starts again at the page's first cell, as the number box and the page
        // commands have it: typing goes there, not into the cell the page before had the cursor on.
        if (comune::Maiuscolo(DatiProgetto().display) == "TEXT")
            static_cast<void>(Chiama(Finestra(RuoloFinestra::Pagine), "AggiornaPosizioneVisualizzatoreCella", 1));
    });
    CollegaClick(cmbAllarme_, [this](int i) {
        if (i >= 0 && !StampaFerma()) Fai(operazioni_.progetto.selezionaAllarme, "selezionaAllarme", i + 1);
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
    if (statoSospeso_) {
        statoDaApplicare_ = true;
        return;
    }
    const QStringList& nonDisponibili = ComandiNonDisponibili();
    const bool testo = comune::Maiuscolo(DatiProgetto().display) == "TEXT";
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
    // The alignment buttons have no rule of their own: the display kind alone decides them.
    for (const QString& n : ComandiSoloTesto()) {
        QAction* a = n.contains(':') ? pulsanti_.value(n) : azioni_.value(n);
        if (a && (!testo || statoMenu_.elementi.count(n.toStdString()) == 0)) a->setEnabled(testo);
    }
    if (QAction* a = azioni_.value("mnuOptPagina"))
        a->setText((statoMenu_.ampOptPagina ? QString("&") : QString()) + TestoUi(statoMenu_.captionOptPagina));
    AggiornaVociPorte();
    AggiornaSuggerimento();
}

// Each PC port item names the device it opens, as the settings map it now.
void MDIMain::AggiornaVociPorte() {
    // One reading of the settings for all the items: every change of the menus' state comes here.
    std::vector<std::pair<const shell::VoceMenu*, int>> voci;
    int ultima = 0;
    for (const shell::VoceMenu& v : VociMenu()) {
        if (std::strcmp(v.padre ? v.padre : "", "mnuCOM_PC") != 0) continue;
        const int porta = std::atoi(v.nome + std::strlen("mnuCOM_")) + 1;
        voci.emplace_back(&v, porta);
        ultima = std::max(ultima, porta);
    }
    const std::vector<std::string> dispositivi = platform::DispositiviPorte(ultima);
    for (const auto& [v, porta] : voci) {
        if (porta < 1) continue;
        if (QAction* a = azioni_.value(v->nome))
            a->setText(QString::fromLatin1(v->caption) + "  (" +
                       QString::fromStdString(dispositivi[size_t(porta - 1)]) + ")");
    }
}

const QStringList& MDIMain::ComandiSoloTesto() {
    // The items only the text editors answer: the alignment (the graphic alarm editor has a whole-alarm
    // clipboard of its own, reached by the same items as the text one's).
    static const QStringList voci = {
        "Toolbar3:15", "Toolbar3:16", "Toolbar3:17",
    };
    return voci;
}

FinestreMenu MDIMain::FinestreCaricate() const {
    FinestreMenu elenco;
    for (const QString& nome : ordineCaricamento_)
        if (FinestraEditor* f = editor_.value(nome); f && editori_.Trova(nome))
            elenco.emplace_back(editori_.Trova(nome)->ruolo, !f->isHidden());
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
        if (QAction* a = azioni_.value(v.nome)) a->setText((v.amp ? QString("&") : QString()) + TestoUi(v.stringa));
    }
    if (QAction* a = azioni_.value("mnuOptPagina"))
        a->setText((statoMenu_.ampOptPagina ? QString("&") : QString()) + TestoUi(statoMenu_.captionOptPagina));
    AggiornaSuggerimento();
}

void MDIMain::ImpostaLinguaPc() {
    const int offset = comune::OffsetLingua();
    for (int i = 0; i < 4; ++i) statoMenu_["mnuLingua_" + std::to_string(i)].selezionato = offset == i * 10000;
    ApplicaStatoMenu();
    ChangeLangMenu();
    // Without the catalogue (qt6-translations-l10n) Qt's own dialogs stay English; nothing else is lost.
    if (!comune::ui::CaricaTraduzioniQt(offset)) qWarning("Qt's translations for %d not found", offset);
    platform::SaveSetting("Inizializzazione", "PcLang", std::to_string(offset));
}

void MDIMain::AggiornaTitoloMain() {
    const ProgettoShell p = DatiProgetto();
    const int lingua = comune::OffsetLingua();
    // Unsaved changes show as "*" after the project's name (before the PLC file's); saved, the title is
    // the text alone. A "[*]" of a path's own is doubled, so it is shown as it stands.
    const auto senzaSegno = [](const std::string& t) { return QString::fromStdString(t).replace("[*]", "[*][*]"); };
    QString titolo = senzaSegno(progetto::TitoloMain(lingua, p.percorso, p.plc, p.programmazione, p.percorsoPlc));
    titolo.insert(senzaSegno(progetto::TitoloMain(lingua, p.percorso, false, 0, {})).size(), "[*]");
    setWindowTitle(titolo);
    setWindowModified(p.modificato);
}

void MDIMain::ChangeLangMain() {
    AggiornaTitoloMain();
    for (const shell::PulsanteBarra& p : PulsantiBarre()) {
        if (!*p.chiave) continue;
        QAction* a = pulsanti_.value(QString(p.barra) + ":" + QString::number(p.indice));
        a->setToolTip(p.tooltip ? TestoUi(p.tooltip) : QString::fromUtf8(p.tooltipFisso));
    }
    Pannello(3)->setText(TestoUi(456));
    AggiornaBarraLink();
    Pannello(7)->setText(TestoUi(comune::Comune().TipoTastiera == 0 ? 185 : 186));
    AggiornaStatoModem();
    const ProgettoShell p = DatiProgetto();
    if (comune::Maiuscolo(p.display) == "GRAPHIC") {
        Pannello(10)->setText(QString::fromStdString(
            TestoGriglia(comune::OffsetLingua(), p.larghezzaPixel, p.colonne, p.altezzaPixel, p.righe)));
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
        comune::ImpostaOffsetLingua(i * 10000);
        ImpostaLinguaPc();
        ChangeLangMain();
        if (!DatiProgetto().display.empty()) CaptionEditor();
        // Every window open re-captions itself on Qt's language-change event, children included;
        // the captions tagged with their string number are set again here.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            comune::ui::RiDidascalie(w);
            QEvent cambio(QEvent::LanguageChange);
            QCoreApplication::sendEvent(w, &cambio);
        }
        return;
    }
    if (nome.startsWith("mnuRecenti_")) {
        if (ProgettoFermo()) return;
        Fai(operazioni_.progetto.apriRecente, "apriRecente", nome.mid(11).toInt());
        return;
    }
    if (nome == "mnuInsLingua" || nome == "mnuEliminaLingua") {
        const std::string d = comune::Maiuscolo(DatiProgetto().display);
        if (d != "TEXT" && d != "GRAPHIC") return;
        if (ProgettoFermo()) return;
        st.RichiestaNomeLingua = nome == "mnuInsLingua";
        st.ImportazioneInCorso = false;
        if (nome == "mnuInsLingua") Fai(operazioni_.progetto.aggiungiLingua, "aggiungiLingua");
        else Fai(operazioni_.progetto.cancellaLingua, "cancellaLingua");
        st.RichiestaNomeLingua = false;
        return;
    }
    if (nome == "mnuEditorImmagini") {
        Fai(operazioni_.progetto.editorImmagini, "editorImmagini");
        return;
    }
    if (nome == "mnuSetEditor" || nome == "mnuSetImageEditor") return SceltaEditor(nome == "mnuSetEditor" ? 1 : 2);
    // The items whose window another area opens: the entry and the name a missing one is told by.
    using Voce = std::function<void()> comune::OperazioniFinestre::*;
    static const std::array<std::tuple<const char*, Voce, const char*>, 5> finestre{{
        {"mnuOptPagina", &comune::OperazioniFinestre::opzioniPagina, "opzioniPagina"},
        {"mnuCarattere", &comune::OperazioniFinestre::caratteriSpeciali, "caratteriSpeciali"},
        {"mnuEditSimbolico", &comune::OperazioniFinestre::simboli, "simboli"},
        {"mnuImpostaSimbolici", &comune::OperazioniFinestre::simboliDaFile, "simboliDaFile"},
        {"mnuHelpOnline", &comune::OperazioniFinestre::guida, "guida"},
    }};
    for (const auto& [voce, entrata, nomeEntrata] : finestre)
        if (nome == QLatin1String(voce)) {
            Fai(operazioni_.finestre.*entrata, nomeEntrata);
            return;
        }
    if (nome == "mnuInfo") {
        comune::ui::frmAbout about(this);
        about.exec();
        CreaBarraMenu();
        return;
    }
    // Check items of the settings menus keep the mark the settings give them; any other item has
    // nothing that answers it: the user is told the command cannot run.
    if (QAction* a = azioni_.value(nome); a && a->isCheckable() && statoMenu_.elementi.count(n)) {
        a->setChecked(statoMenu_.at(n).selezionato);
        return;
    }
    Mancante("MDIMain", n);
}

void MDIMain::PulsanteCliccato(const QString& barra, QAction* azione, int indice) {
    const std::string chiave = azione->data().toString().toStdString();
    const int id = ComandoPulsante(barra.toLatin1().constData(), chiave.c_str());
    if (id < 0) {
        Mancante(barra.toStdString(), chiave);
        return;
    }
    const std::string k = comune::Maiuscolo(chiave);
    StatoShell& st = Shell();
    if (k == "PRECEDENTE" || k == "SUCCESSIVA" || k == "PRIMA" || k == "ULTIMA") st.NavigazioneDaComando = true;
    if (k == "TX") st.CompilaPrimaDiInviare = true;
    if (barra == "Toolbar3" && azione->isCheckable())
        statoMenu_["Toolbar3:" + std::to_string(indice)].selezionato = azione->isChecked();
    Esegui(id);
}

// The boxes move the editors as the page commands do: refused alike while a printout captures them.
bool MDIMain::StampaFerma() {
    if (!platform::OperazioneLunga::StampaInCorso()) return false;
    Messaggio(progetto::kMsgStampaInCorso, MsgAvviso, 0);
    return true;
}

void MDIMain::ClickLingua(QComboBox* box) {
    if (StampaFerma()) return;
    Fai(operazioni_.progetto.cambiaLingua, "cambiaLingua", box->currentIndex() + 1);
    // The focus goes back to the editor the box serves, when it is on show: the next keys are typed there,
    // not into the box, where a letter would pick another language. A translation import choosing its
    // language leaves it where it is.
    if (Shell().ImportazioneInCorso) return;
    const RuoloFinestra ruolo = box == cmbLinguaAlrm_ ? RuoloFinestra::Allarmi : RuoloFinestra::Pagine;
    if (FinestraEditor* f = editor_.value(QString::fromStdString(Finestra(ruolo))); f && f->isVisible()) f->setFocus();
}

}  // namespace parvela::shell::ui
