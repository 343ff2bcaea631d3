// The main window's editor windows: found by role in the registry, opened, laid out, captioned and
// placed where the user left them.
#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "catalogue/ConfigurazioneTerminale.h"
#include "common/Codifica.h"
#include "common/MessaggioRisorsa.h"
#include "common/OffsetLingua.h"
#include "common/Testo.h"
#include "common/ui/Twip.h"
#include "platform/ProgramFolder.h"
#include "platform/SettingsStore.h"
#include "project/Progetto.h"
#include "project/ui/DocumentoQt.h"
#include "shell/LogDebugger.h"
#include "shell/Posizionamento.h"
#include "shell/StatoShell.h"
#include "shell/ui/FinestraEditor.h"
#include "shell/ui/MDIMain.h"

#include <algorithm>
#include <cmath>

#include <optional>

#include <QTimer>

namespace parvela::shell::ui {

void MDIMain::AggiornaSfondo(int sfondo) {
    const std::string display = comune::Maiuscolo(DatiProgetto().display);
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
    const QString nome = QString::fromStdString(comune::DaSingoloByte(Progetto().nomeLingua));
    for (auto i = editor_.cbegin(); i != editor_.cend(); ++i)
        if (const DescrittoreEditore* d = editori_.Trova(i.key()); d && d->titolo) i.value()->setWindowTitle(d->titolo(nome));
}

FinestraEditor* MDIMain::Editor(const QString& nome) const { return editor_.value(nome, nullptr); }

QString MDIMain::NomeEditore(RuoloEditore ruolo) const {
    const DescrittoreEditore* d = editori_.PerRuolo(ruolo, QString::fromStdString(comune::Maiuscolo(DatiProgetto().display)));
    return d ? d->nome : QString();
}

FinestraEditor* MDIMain::EditorDelRuolo(RuoloEditore ruolo, const std::string& display) const {
    const DescrittoreEditore* d = editori_.PerRuolo(ruolo, QString::fromStdString(display));
    return d ? editor_.value(d->nome, nullptr) : nullptr;
}

// The window of a role for the open project's display kind: an editor, or a window of its own.
std::string MDIMain::Finestra(RuoloFinestra ruolo) const {
    if (const QString nome = NomeEditore(ruolo); !nome.isEmpty()) return nome.toStdString();
    if (const DescrittoreFinestra* d = editori_.FinestraPerRuolo(ruolo)) return d->nome.toStdString();
    return {};
}

std::optional<RuoloFinestra> MDIMain::RuoloAttivo() const {
    // An editor the user closed hides and may stay the area's active window: it is no longer in front,
    // and the commands of the window in front must not reach the page it holds out of sight.
    if (QMdiSubWindow* s = area_->activeSubWindow(); s && !s->isHidden())
        if (const DescrittoreEditore* d = editori_.Trova(s->objectName())) return d->ruolo;
    return std::nullopt;
}

bool MDIMain::FinestraVisibile(std::string_view finestra) const {
    if (const DescrittoreFinestra* d = editori_.TrovaFinestra(finestra)) return d->visibile && d->visibile();
    const FinestraEditor* f = editor_.value(QString::fromUtf8(finestra.data(), finestra.size()));
    return f && !f->isHidden();
}

void MDIMain::DebuggerSuChiamata(platform::SerialLine& linea) {
    std::string perche;
    if (!shell::ApriFileLog(platform::ProgramFolder(), comune::OffsetLingua(), &perche) && shell::LogNonScrittoDaDire())
        comune::MessaggioRisorsa(shell::kMsgLogNonScritto, 0, platform::Stile::Exclamation, "\n" + comune::PercorsoLeggibile(perche));
    const DescrittoreFinestra* d = editori_.FinestraPerRuolo(RuoloFinestra::Debugger);
    if (!d || !d->suChiamata) {
        Mancante("Debugger", "SuChiamata");
        return;
    }
    d->suChiamata(linea);
}

void MDIMain::MostraFinestra(std::string_view finestra, bool visibile) {
    if (const DescrittoreFinestra* d = editori_.TrovaFinestra(finestra)) {
        if (visibile) d->mostra(nullptr);
        else d->nascondi();
        return;
    }
    const QString nome = QString::fromUtf8(finestra.data(), finestra.size());
    FinestraEditor* f = editor_.value(nome);
    if (!f) {
        if (!editori_.Trova(nome)) {
            Mancante(finestra, "Show");
            return;
        }
        if (!visibile) return;
        f = ApriEditor(nome);
        if (!f) return Rifiutato(nome);
    }
    if (visibile) {
        f->show();
        f->raise();
    } else {
        f->hide();
        PassaAlProssimo(f);
    }
}

// A hidden window may stay the area's active one: the window activated before it comes in front, as
// when it is closed, so the page or alarm variant of the menu items follows the editor on show.
// With none on show the editor activated last stays the one the items follow.
void MDIMain::PassaAlProssimo(QMdiSubWindow* nascosta) {
    if (area_->activeSubWindow() != nascosta || !nascosta->isHidden()) return;
    const QList<QMdiSubWindow*> ordine = area_->subWindowList(QMdiArea::ActivationHistoryOrder);
    for (auto it = ordine.crbegin(); it != ordine.crend(); ++it)
        if (*it != nascosta && !(*it)->isHidden()) return area_->setActiveSubWindow(*it);
}

void MDIMain::TitoloFinestra(std::string_view finestra, const std::string& titolo) {
    if (FinestraEditor* f = editor_.value(QString::fromUtf8(finestra.data(), finestra.size())))
        f->setWindowTitle(QString::fromStdString(titolo));
}

bool MDIMain::PulsanteFinestraPremuto(int indice) const {
    const QAction* a = PulsanteBarra("Toolbar3", indice);
    return a && a->isChecked();
}

// --- editor windows -----------------------------------------------------------------------

// An editor serves only the display kinds it names: a graphic editor over a text project (or the
// reverse) would edit records the project does not have.
bool MDIMain::ServeDisplay(const DescrittoreEditore& d) const {
    const std::string display = comune::Maiuscolo(DatiProgetto().display);
    return d.display.isEmpty() || display.empty() || d.display.contains(QString::fromStdString(display), Qt::CaseInsensitive);
}

void MDIMain::Rifiutato(const QString& nome) {
    qWarning("%s does not serve a %s project", qPrintable(nome), DatiProgetto().display.c_str());
}

FinestraEditor* MDIMain::ApriEditor(const QString& nome) {
    if (FinestraEditor* f = editor_.value(nome)) return f;
    const DescrittoreEditore* d = editori_.Trova(nome);
    if (!d || !ServeDisplay(*d)) return nullptr;
    const QSize dim = d->dimensioni ? d->dimensioni(documento_->Terminale().ConfigurazioneTerminale) : QSize(300, 120);
    QWidget* contenuto = d->crea(*documento_, dim);
    if (contenuto->objectName().isEmpty()) contenuto->setObjectName(nome + "_superficie");
    auto* f = new FinestraEditor(nome, contenuto);
    connect(f, &FinestraEditor::nascosta, this, [this, f] {
        PassaAlProssimo(f);
        CreaBarraMenu();
    });
    area_->addSubWindow(f);
    // The palettes stay in front of the editors: an editor grown by a zoom would otherwise cover the
    // zoom list that could take it back.
    if (d->ruolo == RuoloFinestra::Strumenti || d->ruolo == RuoloFinestra::Proprieta)
        f->setWindowFlag(Qt::WindowStaysOnTopHint);
    f->setWindowTitle(nome);
    // Minimised, its icon goes to the area's corner, where the palettes may stand in front of it.
    connect(f, &QMdiSubWindow::windowStateChanged, this, [this, f](Qt::WindowStates, Qt::WindowStates nuovo) {
        if (nuovo & Qt::WindowMinimized) QTimer::singleShot(0, this, [this] { IconeInVista(); });
        else if (!(nuovo & Qt::WindowMaximized)) ConInVista(f);
    });
    // Shown again from the menus or the toolbar, it comes back inside the area it has now.
    connect(f, &FinestraEditor::mostrata, f, [f] { ConInVista(f); });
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
    // An unloaded editor hears no more of the document: until its deferred delete it would still
    // reload (and correct) pages of a project that is no longer its own.
    if (QWidget* corpo = f->widget()) {
        QObject::disconnect(documento_, nullptr, corpo, nullptr);
        for (QObject* o : corpo->findChildren<QObject*>()) QObject::disconnect(documento_, nullptr, o, nullptr);
    }
    // Still owned by the main window until the deferred delete: a main window closed first takes it
    // along, so no unloaded editor keeps listening to the graphic session. It waits apart from the
    // main window, whose unsaved mark its destructor would otherwise clear.
    f->hide();
    if (!scaricati_) {
        scaricati_ = new QWidget(this, Qt::Window);
        scaricati_->setObjectName("editoriScaricati");
    }
    f->setParent(scaricati_);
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
    // Windows of their own (the debugger) watch the project that is being replaced: they go with the
    // old editors.
    for (const DescrittoreFinestra& d : editori_.Finestre())
        if (d.nascondi) d.nascondi();
    const ProgettoShell p = DatiProgetto();
    const QString display = QString::fromStdString(comune::Maiuscolo(p.display));
    const bool touch = comune::Maiuscolo(p.keys) == "TOUCH";
    auto abilitaPagine = [this](bool si) {
        // The clipboard buttons too, and the page and alarm buttons and boxes of the second row: they
        // serve the page and alarm editors alone, as the menu items that do the same.
        for (int i : {1, 2, 3, 4, 5, 11, 12, 13}) statoMenu_["Toolbar3:" + std::to_string(i)].abilitato = si;
        for (const char* barra : {"Toolbar1:", "Toolbar4:"})
            for (int i : {1, 2, 3, 5, 6, 7, 8}) statoMenu_[barra + std::to_string(i)].abilitato = si;
        for (QWidget* w : std::initializer_list<QWidget*>{cmbLingua_, txtPagina_, cmbPagina_, cmbAllarme_, txtAlrm_,
                                                          cmbLinguaAlrm_})
            if (w) w->setEnabled(si);
        for (const char* n : {"mnuPulsanti", "mnuAllarmi", "mnuDisplay", "mnuVarsPage", "mnuMacroPage", "mnuAutoLink",
                              "mnuRimuoviLink", "mnuModifica", "mnuImporta", "mnuEsporta", "mnuVaiPagina",
                              "mnuPrimaPagina", "mnuPaginaPrecedente", "mnuPaginaSuccessiva", "mnuUltimaPagina",
                              "mnuOptPagina", "mnuTabStringhe"})
            statoMenu_[n].abilitato = si;
    };
    // A terminal without a display has no pages to edit.
    abilitaPagine(display != "NONE");
    const std::vector<PassoLayout>& passi = editori_.Layout(display);
    bool senzaTasti = false;
    for (const PassoLayout& passo : passi) {
        const DescrittoreEditore* d = editori_.PerRuolo(passo.ruolo, display);
        if (!d) continue;
        if (d->soloTasti && touch) {
            senzaTasti = true;
            continue;
        }
        FinestraEditor* f = ApriEditor(d->nome);
        if (!f) continue;
        if (!passo.mostra) {
            f->hide();
            if (QAction* b = PulsanteBarra("Toolbar3", PulsanteRuolo(passo.ruolo))) b->setChecked(false);
            continue;
        }
        f->show();
        area_->setActiveSubWindow(f);
    }
    // A touch terminal has no keypad panel and no keys to link pages with.
    if (senzaTasti) {
        statoMenu_["Toolbar3:" + std::to_string(PulsanteRuolo(RuoloFinestra::Pulsanti))].abilitato = false;
        for (const char* n : {"mnuPulsanti", "mnuAutoLink", "mnuRimuoviLink"}) statoMenu_[n].abilitato = false;
    }
    CaptionEditor();
    ApplicaStatoMenu();
}

// The icons of minimised editors stand clear of the tool palette and the property window, which
// stay in front of the editors: each icon that one of them covers moves along the area's bottom row,
// or the rows above it, to the first place clear of them and of the other icons.
void MDIMain::IconeInVista() {
    if (isMinimized()) return;
    std::vector<QRect> davanti;
    for (RuoloEditore r : {RuoloEditore::Strumenti, RuoloEditore::Proprieta})
        if (FinestraEditor* f = editor_.value(NomeEditore(r)); f && f->isVisible() && !f->isMinimized())
            davanti.push_back(f->geometry());
    if (davanti.empty()) return;
    const QSize area = area_->viewport()->size();
    std::vector<QRect> icone;
    for (QMdiSubWindow* s : area_->subWindowList())
        if (s->isMinimized() && s->isVisible()) icone.push_back(s->geometry());
    auto copre = [](const std::vector<QRect>& v, const QRect& r) {
        return std::any_of(v.begin(), v.end(), [&r](const QRect& a) { return a.intersects(r); });
    };
    std::vector<QRect> occupati = davanti;
    for (QMdiSubWindow* s : area_->subWindowList()) {
        if (!s->isMinimized() || !s->isVisible()) continue;
        const QRect g = s->geometry();
        if (!copre(davanti, g)) {
            occupati.push_back(g);
            continue;
        }
        std::optional<QPoint> posto;
        for (int fondo = area.height(); fondo >= g.height() && !posto; fondo -= g.height()) {
            for (int x = 0; x + g.width() <= area.width();) {
                const QRect prova(QPoint(x, fondo - g.height()), g.size());
                const auto sotto = std::find_if(occupati.begin(), occupati.end(), [&](const QRect& a) { return a.intersects(prova); });
                if (sotto == occupati.end()) {
                    posto = prova.topLeft();
                    break;
                }
                x = sotto->right() + 1;
            }
        }
        if (!posto) {
            occupati.push_back(g);
            continue;
        }
        s->move(*posto);
        occupati.push_back(QRect(*posto, g.size()));
    }
}

void MDIMain::PosizionaFinestreFiglie() {
    // The area begins below the toolbars and inside the frame: its left edge is the left bound, and a
    // window brought back down sits 50 twips below the toolbars.
    constexpr int kSottoLeBarre = (50 + comune::ui::kTwip / 2) / comune::ui::kTwip;
    if (isMinimized()) return;
    const QSize area = area_->viewport()->size();
    for (RuoloEditore r : {RuoloEditore::Strumenti, RuoloEditore::Proprieta}) {
        FinestraEditor* f = editor_.value(NomeEditore(r));
        if (!f || !f->isVisible()) continue;
        const PostoFinestra p = PosizionaFinestraFiglia({f->x(), f->y()}, f->width(), f->height(), area.width(),
                                                        area.height(), 0, kSottoLeBarre);
        if (p != PostoFinestra{f->x(), f->y()}) f->move(p.left, p.top);
    }
    EditoriInVista();
}

// By the window's own area: its state changes also while the main window is being taken apart.
void MDIMain::ConInVista(FinestraEditor* finestra) {
    QTimer::singleShot(0, finestra, [finestra] {
        const QMdiArea* area = finestra->mdiArea();
        if (!area || !area->isVisible() || !finestra->isVisible() || finestra->isMinimized() || finestra->isMaximized())
            return;
        InVista(*finestra, area->viewport()->size());
    });
}

void MDIMain::EditoriInVista() {
    if (!AreaPronta()) return;
    for (FinestraEditor* f : std::as_const(editor_))
        if (f->isVisible() && !f->isMinimized() && !f->isMaximized()) InVista(*f, area_->viewport()->size());
}

// The button of the tools toolbar that shows or hides the window of a role; 0 for none.
int MDIMain::PulsanteRuolo(RuoloFinestra ruolo) {
    switch (ruolo) {
        case RuoloFinestra::Pagine: return 1;
        case RuoloFinestra::Pulsanti: return 2;
        case RuoloFinestra::Allarmi: return 3;
        case RuoloFinestra::VariabiliPagina: return 4;
        case RuoloFinestra::MacroPagina: return 5;
        default: return 0;
    }
}

// The editor windows whose places are remembered for the project's model, in order.
std::vector<QString> MDIMain::FinestreRicordate() const {
    std::vector<QString> f;
    const ProgettoShell p = DatiProgetto();
    const QString display = QString::fromStdString(comune::Maiuscolo(p.display));
    const bool touch = comune::Maiuscolo(p.keys) == "TOUCH";
    for (RuoloFinestra r : {RuoloFinestra::Pagine, RuoloFinestra::Allarmi, RuoloFinestra::Proprieta,
                            RuoloFinestra::Strumenti, RuoloFinestra::Pulsanti, RuoloFinestra::VariabiliPagina}) {
        const DescrittoreEditore* d = editori_.PerRuolo(r, display);
        if (d && d->ricordaPosto && !(d->soloTasti && touch)) f.push_back(d->nome);
    }
    return f;
}

void MDIMain::SalvaPosizioniFinestre() {
    const ProgettoShell p = DatiProgetto();
    if (comune::Maiuscolo(p.display) == "NONE") return;
    modelloRicordato_ = comune::Maiuscolo(p.lineaModello);
    // One write of the whole arrangement: a save cut short never leaves the model of one arrangement
    // over the places of another, and a project save costs one flush of the store, not one per key.
    std::vector<std::pair<std::string, std::string>> valori{{"TermPosWindows", modelloRicordato_}};
    constexpr int kTwip = 15;
    for (const QString& nome : FinestreRicordate()) {
        const FinestraEditor* f = editor_.value(nome);
        const int stato = !f ? 0 : f->isMinimized() ? 1 : f->isMaximized() ? 2 : 0;
        // A minimised window's place is where it goes back to, not its icon's.
        const QPoint pos = f ? f->PostoNormale() : QPoint();
        const std::string n = nome.toStdString();
        valori.emplace_back(n + ".WindowState", std::to_string(stato));
        valori.emplace_back(n + ".Left", std::to_string(pos.x() * kTwip));
        valori.emplace_back(n + ".Top", std::to_string(pos.y() * kTwip));
    }
    platform::SaveSettings("Inizializzazione", valori);
}

void MDIMain::CaricaPosizioniFinestre() {
    modelloRicordato_ = platform::GetSetting("Inizializzazione", "TermPosWindows", "0");
    constexpr int kTwip = 15;
    auto numero = [](const std::string& chiave) {
        // Written by this program as whole twips; anything else reads as 0, a number beyond any screen
        // (or no number: "nan", "inf") too, which would otherwise send the window off the area.
        const std::string v = platform::GetSetting("Inizializzazione", chiave, "0");
        try {
            const double d = std::stod(v);
            return std::isfinite(d) && std::abs(d) < 1e7 ? static_cast<int>(d) : 0;
        } catch (...) {
            return 0;
        }
    };
    for (const QString& nome : FinestreRicordate()) {
        FinestraEditor* f = editor_.value(nome);
        if (!f) continue;
        const std::string n = nome.toStdString();
        const int stato = numero(n + ".WindowState");
        // Every window takes its remembered place first, so a minimised or maximised one goes back
        // there when restored rather than to the area's corner, over the page editor.
        if (f->isMinimized() || f->isMaximized()) f->showNormal();
        f->move(numero(n + ".Left") / kTwip, numero(n + ".Top") / kTwip);
        // Brought into view before it is minimised, so that it is restored there too.
        if (AreaPronta()) InVista(*f, area_->viewport()->size());
        if (stato == 1) f->showMinimized();
        else if (stato == 2) f->showMaximized();
    }
}

std::vector<MDIMain::PostoEditore> MDIMain::PostiEditori() const {
    std::vector<PostoEditore> posti;
    for (auto i = editor_.cbegin(); i != editor_.cend(); ++i)
        posti.push_back({i.key(), i.value()->PostoNormale(), i.value()->isMinimized(), !i.value()->isHidden()});
    return posti;
}

void MDIMain::RipristinaPostiEditori(const std::vector<PostoEditore>& posti) {
    for (const PostoEditore& p : posti) {
        FinestraEditor* f = editor_.value(p.nome);
        if (!f) continue;
        if (f->isMinimized() || f->isMaximized()) f->showNormal();
        f->move(p.posto);
        if (!p.visibile) {
            f->hide();
            PassaAlProssimo(f);
            continue;
        }
        if (p.ridotta) f->showMinimized();
        else f->show();
    }
}

// An area not laid out yet (a project opened before the window shows) has no edge to go by.
bool MDIMain::AreaPronta() const {
    return !isMinimized() && area_->isVisible() && !area_->viewport()->size().isEmpty();
}

// The area has no scroll bars: a window past its edge (a place remembered on a larger main window,
// a layout for a larger screen, a main window made smaller) would be out of reach. A window larger
// than the area is made as small as the area and its own least size allow, what it shows scrolling
// inside it, and gets its whole size back as the room comes back; then it moves wholly inside.
void MDIMain::InVista(QWidget& f, QSize area) {
    if (area.isEmpty()) return;
    constexpr const char* kIntera = "dimensioneIntera";
    const QVariant intera = f.property(kIntera);
    const QSize voluta = intera.isValid() ? intera.toSize() : f.size();
    const Riquadro r = DentroArea({f.x(), f.y(), f.width(), f.height()}, voluta.width(), voluta.height(),
                                  f.minimumWidth(), f.minimumHeight(), area.width(), area.height());
    if (QSize(r.larghezza, r.altezza) != f.size()) f.resize(r.larghezza, r.altezza);
    f.setProperty(kIntera, f.size() == voluta ? QVariant() : QVariant(voluta));
    if (QPoint(r.x, r.y) != f.pos()) f.move(r.x, r.y);
}

// The layout's places leave less room than the editors take: at them the keypad would open under a
// wide page editor. Each window clears the ones placed before it.
void MDIMain::NessunaCoperta(const LayoutModello& layout) {
    std::vector<FinestraEditor*> finestre;
    std::vector<Riquadro> posti;
    for (const RigaLayout& r : layout.righe) {
        FinestraEditor* f = EditorDelRuolo(r.finestra, layout.display);
        if (!f || r.minimizzata || f->isHidden() || f->isMinimized() || f->isMaximized()) continue;
        if (std::find(finestre.begin(), finestre.end(), f) != finestre.end()) continue;
        finestre.push_back(f);
        const QRect g = f->geometry();
        // The tool and property windows keep their own rule (PosizionaFinestraFiglia): the editors
        // clear them.
        const bool attrezzi = r.finestra == RuoloEditore::Strumenti || r.finestra == RuoloEditore::Proprieta;
        posti.push_back({g.x(), g.y(), g.width(), g.height(), attrezzi});
    }
    const QSize area = area_->viewport()->size();
    const std::vector<Riquadro> sistemati = SenzaCoprirsi(posti, area.width(), area.height());
    for (size_t i = 0; i < finestre.size(); ++i)
        if (sistemati[i] != posti[i]) finestre[i]->move(sistemati[i].x, sistemati[i].y);
}

// A window the layout minimises first gets a place clear of the windows laid out: restored, it comes
// back there, not to the area's corner under the page editor.
void MDIMain::PostiRidotte(const LayoutModello& layout) {
    std::vector<Riquadro> posti;
    for (const RigaLayout& r : layout.righe)
        if (FinestraEditor* f = EditorDelRuolo(r.finestra, layout.display); f && !r.minimizzata && f->isVisible())
            posti.push_back({f->x(), f->y(), f->width(), f->height(), true});
    const QSize area = area_->viewport()->size();
    for (const RigaLayout& r : layout.righe) {
        FinestraEditor* f = EditorDelRuolo(r.finestra, layout.display);
        if (!f || !r.minimizzata) continue;
        if (!f->isHidden()) {
            if (f->isMinimized()) f->showNormal();
            std::vector<Riquadro> con = posti;
            con.push_back({0, 0, f->width(), f->height()});
            const Riquadro posto = SenzaCoprirsi(con, area.width(), area.height()).back();
            f->move(posto.x, posto.y);
            posti.push_back({posto.x, posto.y, posto.larghezza, posto.altezza, true});
        }
        f->showMinimized();
    }
}

void MDIMain::PosizionaFinestre(bool fuoco) {
    // After a printout too, which showed and hid editors: nothing is left painted where it was.
    area_->viewport()->update();
    const ProgettoShell p = DatiProgetto();
    if (comune::Maiuscolo(p.display) == "NONE") return;
    CaricaPosizioniFinestre();
    if (comune::Maiuscolo(p.lineaModello) == modelloRicordato_) return EditoriInVista();
    const LayoutModello layout = LayoutFinestreModello(p.lineaModello, p.display, p.canOpen);
    constexpr int kTwip = 15;
    for (const RigaLayout& r : layout.righe) {
        FinestraEditor* f = EditorDelRuolo(r.finestra, layout.display);
        if (!f) continue;
        if (r.minimizzata) continue;  // once the others stand (PostiRidotte)
        if (f->isMinimized()) f->showNormal();
        auto valore = [&](const Coordinata& c) {
            int v = c.twips;
            if (c.rispettoA) {
                if (FinestraEditor* altra = EditorDelRuolo(*c.rispettoA, layout.display)) {
                    const QRect g = altra->geometry();
                    v += (c.misura == 'L' ? g.x() : c.misura == 'T' ? g.y() : g.y() + g.height()) * kTwip;
                }
            }
            return v / kTwip;
        };
        f->move(valore(r.left), valore(r.top));
    }
    NessunaCoperta(layout);
    PostiRidotte(layout);
    EditoriInVista();
    IconeInVista();
    if (fuoco) {
        const std::string principale = DisplayEditorPrincipale(p.lineaModello, p.display);
        if (FinestraEditor* f = principale.empty() ? nullptr : EditorDelRuolo(RuoloEditore::Pagine, principale))
            area_->setActiveSubWindow(f);
    }
}

}  // namespace parvela::shell::ui
