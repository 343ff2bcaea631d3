/*
 * Builds the ladder window's menu bar and two toolbars from static tables, then keeps captions,
 * hints and item visibility in step with the interface language and the terminal. The menu comes
 * first: it creates the named actions, which the command bar then reuses, so an action's shortcut,
 * visibility and enabled state are shared by item and button. Items with a command id go to the
 * editor, others to the main window, and the rest are wired by name afterwards. String numbers
 * stored on the actions as properties let a language change rewrite the captions without
 * rebuilding anything.
 */
#include "ladder/ui/frmPrincipale.h"

// The window's menus, its two toolbars and their captions in the interface language.
#include <QAction>
#include <QCursor>
#include <QPushButton>
#include <QActionGroup>
#include <QIcon>
#include <QMenuBar>
#include <QPainter>
#include <QToolBar>
#include <filesystem>

#include "common/draw/ImmagineEsterna.h"
#include "catalogue/TrasmissioniModello.h"
#include "common/IdComando.h"
#include "common/StatoComune.h"
#include "common/ui/Dialoghi.h"
#include "common/ui/TestoUi.h"
#include "docs/Guida.h"
#include "docs/ui/frmGuida.h"
#include "common/MessaggioRisorsa.h"
#include "ladder/ContestoDialoghi.h"
#include "ladder/Reti.h"
#include "ladder/StatoLadder.h"
#include "ladder/draw/DisegnoCella.h"
#include "ladder/ui/GrigliaLadder.h"
#include "platform/MessageSink.h"
#include "platform/ProgramFolder.h"

namespace parvela::ladder::ui {

namespace {

using comune::ui::TestoUi;
using namespace ComandiLadder;

// One menu item: name, caption (string number or literal), shortcut, command id (0: own handler).
struct Voce {
    const char* nome;
    // Read only when letterale is null. The number is also stored on the action, so
    // ChangeLangLadder can fetch the caption again; an item with a literal caption stores none and
    // keeps its text.
    int testo;
    const char* letterale;
    const char* scorciatoia;
    // When not 0 the item runs ComandoUtenteLadder with this id and principale is not looked at.
    // An item with 0 in both fields does nothing until CostruisciMenu connects it by name further
    // down, as it does for mnuDebug or mnuCompila.
    int16_t comando;
    int principale = 0;  // a command of the main window
    // Has no effect on a literal caption, which carries its own accelerator mark.
    bool ampersand = false;  // "&" in front of the string
};

// The pictures of the menu items by item, not by position: the items shown change with the terminal.
const std::vector<std::pair<const char*, int>>& ImmaginiMenuLadder() {
    // Built once, on the first call, and shared by reference afterwards. One picture may serve
    // several items: 11 stands beside both mnuCopia and mnuCopiaNetwork. The two checkable items,
    // mnuGriglia and mnuShowCommenti, are not listed and so get no picture.
    static const std::vector<std::pair<const char*, int>> immagini = {
        {"mnuNuovo", 1}, {"mnuApri", 2}, {"mnuSalva", 3}, {"mnuSalvaconNome", 42}, {"mnuStampa", 9},
        {"mnuEsportaLadder", 81}, {"mnuImportaSub", 5}, {"mnuEsportaSub", 26}, {"mnuEsci", 19},
        {"mnuTaglia", 10}, {"mnuCopia", 11}, {"mnuIncolla", 12}, {"mnuAnnulla", 15}, {"mnuRipeti", 16},
        {"mnuCopiaNetwork", 11}, {"mnuIncollaNetwork", 74}, {"mnuInsRow", 52}, {"mnuDelRow", 55},
        {"mnuInsCol", 50}, {"mnuDelCol", 53}, {"mnuTrova", 4}, {"mnuCommenta_Istruzione", 70},
        {"mnuNumeriNet", 64}, {"mnuImpostaSimbolici", 76}, {"mnuTabelleMOVT", 75},
        {"mnuGoToNet", 43}, {"mnuFirstNet", 30}, {"mnuPrevNet", 31}, {"mnuNextNet", 32}, {"mnuLastNet", 33},
        {"mnuDebug", 73}, {"mnuListaIstruzioni", 69},
        {"mnuGestNet", 60}, {"mnuOnline", 80}, {"mnuEditSimbolico", 56}, {"mnuRiferimenti", 71},
        {"mnuCompila", 34}, {"mnuCompilaTxApplicazione", 34}, {"mnuTxApplicazione", 25}, {"mnuTxPagine", 61},
        {"mnuTxPLC", 62}, {"mnuInsNet", 51}, {"mnuDelNet", 54}, {"mnuCheckNet", 79},
        {"mnuHelp", 13}, {"mnuInfo", 14},
    };
    return immagini;
}

// The keys of an item as the toolbar hints spell them: " [ MAIUSC + F7 ]".
QString TastiSuggerimento(const QKeySequence& tasti) {
    // The portable form keeps the English key names whatever the system language, which the
    // replacements below rely on. The plus signs are spaced out last: "Ctrl+Shift+F1" becomes " [
    // CTRL + MAIUSC + F1 ]".
    QString t = tasti.toString(QKeySequence::PortableText);
    t.replace("Ctrl", "CTRL").replace("Shift", "MAIUSC").replace("Alt", "ALT").replace("+", " + ");
    return " [ " + t + " ]";
}

// A shipped menu picture; none when the file is missing (the item then shows its text only).
QIcon IconaMenu(int numero) {
    const auto file = platform::FindInProgramFolder("Pictures/Menu/" + std::to_string(numero) + ".png");
    // With the error code passed in, a missing file or folder makes the test false instead of
    // throwing, so the menu is still built.
    std::error_code ec;
    // The picture is read when the menu first shows it, not at opening.
    return std::filesystem::is_regular_file(file, ec) ? comune::IconaEsterna(file) : QIcon();
}
}  // namespace

void frmPrincipale::CostruisciMenu() {
    // One entry per menu: the string number of its title, then its items in the order shown. A
    // title number of 0 takes the fixed title at the same position in titoliFissi, so the first
    // menu is "&File" and the last "&?". The item names are the keys used by the picture table,
    // the command bar and the Azione lookups below; renaming one means changing it there too.
    const std::vector<std::pair<int, std::vector<Voce>>> menu = {
        {0, {{"mnuNuovo", 319, nullptr, "Ctrl+N", CmdNuovo}, {"mnuApri", 320, nullptr, "Ctrl+A", CmdApri},
             {"mnuSalva", 321, nullptr, "Ctrl+S", CmdSalva}, {"mnuSalvaconNome", 322, nullptr, nullptr, CmdSalvaConNome},
             {"mnuStampa", 325, nullptr, "Ctrl+T", CmdStampa}, {"mnuEsportaLadder", 710, nullptr, "Ctrl+O", CmdEsportaLadder},
             {"mnuImportaSub", 717, nullptr, "Ctrl+F", CmdImportaSub, 0, true}, {"mnuEsportaSub", 709, nullptr, "Ctrl+B", CmdEsportaSub},
             {"mnuEsci", 326, nullptr, "Ctrl+E", CmdEsci}}},
        {327, {{"mnuTaglia", 478, nullptr, "Ctrl+X", CmdTaglia, 0, true}, {"mnuCopia", 479, nullptr, "Ctrl+C", CmdCopia, 0, true},
               {"mnuIncolla", 480, nullptr, "Ctrl+V", CmdIncolla, 0, true}, {"mnuAnnulla", 8800, nullptr, "Ctrl+Z", CmdAnnulla, 0, true},
               {"mnuRipeti", 427, nullptr, "Ctrl+Y", CmdRipeti, 0, true}, {"mnuCopiaNetwork", 618, nullptr, "Ctrl+P", CmdCopiaNetwork},
               {"mnuIncollaNetwork", 619, nullptr, "Ctrl+I", CmdIncollaNetwork}, {"mnuInsRow", 532, nullptr, "Shift+F1", CmdInsRighe},
               {"mnuDelRow", 533, nullptr, "Shift+F2", CmdDelRiga}, {"mnuInsCol", 654, nullptr, "Shift+F3", CmdInsCol},
               {"mnuDelCol", 655, nullptr, "Shift+F4", CmdDelCol}, {"mnuTrova", 534, nullptr, "Ctrl+W", CmdTrova},
               {"mnuCommenta_Istruzione", 639, nullptr, "Shift+F5", CmdCommenta},
               {"mnuNumeriNet", 664, nullptr, "Ctrl+R", CmdNumeriNet},
               {"mnuImpostaSimbolici", 708, nullptr, "Ctrl+M", 0},
               {"mnuTabelleMOVT", 845, nullptr, "Ctrl+Shift+F1", CmdTabelleMovt}}},
        {336, {{"mnuGoToNet", 624, nullptr, nullptr, CmdGoToNet}, {"mnuFirstNet", 625, nullptr, nullptr, CmdFirstNet},
               {"mnuPrevNet", 626, nullptr, nullptr, CmdPrevNet}, {"mnuNextNet", 627, nullptr, nullptr, CmdNextNet},
               {"mnuLastNet", 628, nullptr, nullptr, CmdLastNet}, {"mnuDebug", 0, "&Debug", "Ctrl+D", 0},
               {"mnuGriglia", 536, nullptr, "Ctrl+G", 0}, {"mnuListaIstruzioni", 317, nullptr, "Ctrl+L", CmdListaIstruzioni},
               {"mnuShowCommenti", 926, nullptr, "Ctrl+H", 0}}},
        {361, {{"mnuGestNet", 538, nullptr, "F1", CmdGestNet}, {"mnuEditSimbolico", 524, nullptr, "Ctrl+F3", CmdEditSimbolico},
               {"mnuRiferimenti", 961, nullptr, "Ctrl+U", 0, 99, true}, {"mnuCompila", 362, nullptr, "Ctrl+F6", 0},
               {"mnuCompilaTxApplicazione", 879, nullptr, "Shift+F7", 0, 0, true},
               {"mnuTxApplicazione", 363, nullptr, "Ctrl+F7", 0}, {"mnuTxPagine", 774, nullptr, "Ctrl+F8", 0, comune::CmdInviaPagine, true},
               {"mnuTxPLC", 927, nullptr, "Ctrl+F9", 0, comune::CmdInviaPlc, true}, {"mnuInsNet", 539, nullptr, "Shift+Ins", CmdInsNetwork},
               {"mnuDelNet", 540, nullptr, "Shift+Del", CmdDelNetwork}, {"mnuCheckNet", 541, nullptr, "Alt+Backspace", CmdCheckNet},
               {"mnuOnline", 0, "&Online", "F2", CmdOnline}}},
        {0, {{"mnuHelp", 0, "&Help", nullptr, 0}, {"mnuInfo", 0, "&Info", nullptr, 0}}},
    };
    const char* nomiMenu[] = {"mnuFile", "mnuModifica", "mnuVisualizza", "mnuProgetto", "mnuInformazioni"};
    const char* titoliFissi[] = {"&File", "", "", "", "&?"};
    int m = 0;
    for (const auto& [titolo, voci] : menu) {
        QMenu* menuQt = menuBar()->addMenu(titolo ? TestoUi(titolo) : QString(titoliFissi[m]));
        // The counter moves on only here, after the title above has used it. nomiMenu and
        // titoliFissi therefore run parallel to the table, and a menu added or moved there needs
        // the same change in both arrays.
        menuQt->setObjectName(nomiMenu[m++]);
        // The title is put on the menu's own action, so ChangeLangLadder finds it with the same
        // search that finds the items.
        if (titolo) menuQt->menuAction()->setProperty("testo", titolo);
        for (const Voce& voce : voci) {
            auto* a = menuQt->addAction(voce.letterale ? QString(voce.letterale)
                                                       : (voce.ampersand ? "&" : "") + TestoUi(voce.testo));
            a->setObjectName(voce.nome);
            if (!voce.letterale) {
                a->setProperty("testo", voce.testo);
                a->setProperty("ampersand", voce.ampersand);
            }
            if (voce.scorciatoia) a->setShortcut(QKeySequence(voce.scorciatoia));
            // Copied into locals because the table dies when this method returns, while the
            // handlers run long after; they must hold the values, not a reference to the row.
            const int16_t id = voce.comando;
            const int principale = voce.principale;
            if (id) connect(a, &QAction::triggered, this, [this, id] { ComandoUtenteLadder(id); });
            else if (principale) connect(a, &QAction::triggered, this, [this, principale] { ComandoPrincipale(principale); });
        }
    }
    // The send command reads whether to build first; the flag is set before it is posted.
    for (const auto& [nome, compila] : {std::pair{"mnuCompilaTxApplicazione", true}, std::pair{"mnuTxApplicazione", false}})
        connect(Azione(nome), &QAction::triggered, this, [this, compila = compila] {
            // The hook is optional; without it the command is still sent and the flag stays as it
            // was. Both items send the same command, so the flag is the only thing that tells them
            // apart.
            if (compilaPrimaDiInviare) compilaPrimaDiInviare(compila);
            ComandoPrincipale(comune::CmdInviaApplicazione);
        });
    QAction* griglia = Azione("mnuGriglia");
    griglia->setCheckable(true);
    // Connected to toggled, not triggered, so checking the item from code runs the handler as
    // well. By then griglia_ must exist, and for the item below fraCommenti_. Both options are
    // saved together, each handler reading the other item's present state: restoring them one
    // after the other writes the second as it stands at that moment.
    connect(griglia, &QAction::toggled, this, [this](bool on) {
        griglia_->griglia = on;
        SalvaOpzioniVista({on, Azione("mnuShowCommenti")->isChecked()});
        griglia_->update();
    });
    QAction* commenti = Azione("mnuShowCommenti");
    commenti->setCheckable(true);
    connect(commenti, &QAction::toggled, this, [this](bool on) {
        fraCommenti_->setVisible(on);
        SalvaOpzioniVista({Azione("mnuGriglia")->isChecked(), on});
    });
    // The recent files stand between the subroutine items and the exit, their separator hidden with them.
    QMenu* file = menuBar()->findChild<QMenu*>("mnuFile");
    QAction* esci = Azione("mnuEsci");
    QAction* s0 = file->insertSeparator(esci);
    s0->setObjectName("s0");
    s0->setVisible(false);
    // Four hidden places with no text yet, named mnuRecenti_0 to mnuRecenti_3. Each is inserted
    // just before the exit item, so they end up in rising order between s0 and s1.
    for (int i = 0; i < 4; ++i) {
        auto* a = new QAction(QString(), file);
        a->setObjectName(QString("mnuRecenti_%1").arg(i));
        a->setVisible(false);
        file->insertAction(esci, a);
    }
    // Unlike s0 this separator is left visible, so the exit stays set apart when there are no
    // recent files.
    file->insertSeparator(esci)->setObjectName("s1");
    connect(Azione("mnuHelp"), &QAction::triggered, this,
            [this] { docs::ui::ApriGuida(this, docs::ArgomentoFinestra(objectName().toStdString())); });
    connect(Azione("mnuInfo"), &QAction::triggered, this, [this] {
        comune::ui::frmAbout about(this);
        about.exec();
    });
    // The pictures beside the items: the main window's menu pictures, the same picture for the same command.
    for (const auto& [nome, immagine] : ImmaginiMenuLadder()) {
        // Each name in the picture table must belong to an item created above, since the action is
        // used without a check.
        QAction* a = Azione(nome);
        a->setIcon(IconaMenu(immagine));
        a->setProperty("immagine", immagine);
    }
    // The item has command 0 in the table so that the general connection does not run it directly.
    // The command is handed over as a callback, and ConfermaSimboliciFissi decides whether it
    // runs.
    connect(Azione("mnuImpostaSimbolici"), &QAction::triggered, this,
            [this] { ConfermaSimboliciFissi([this] { ComandoUtenteLadder(CmdImpostaSimbolici); }); });
    // The build reports its failures itself; from the editor its success is said too.
    connect(Azione("mnuCompila"), &QAction::triggered, this, [this] {
        // Without the build hook the command is only posted and no result is known here, so the
        // success message is left out.
        if (!compilazione) return ComandoPrincipale(comune::CmdCompila);
        if (compilazione()) comune::MessaggioRisorsa(249, 0, platform::Stile::Information);
    });
    // The debugger has a port of its own, which the on-line monitor holds meanwhile.
    connect(Azione("mnuDebug"), &QAction::triggered, this, [this] {
        if (!Online()) ComandoPrincipale(comune::CmdDebug);
    });
    // The MOVT tables exist only on interpreted-ladder terminals.
    Azione("mnuTabelleMOVT")->setVisible(OpzioniDi(documento_.Terminale()).interpretato);
}

namespace {

// The command bar: the item each button runs and its hint (string number, then a fixed text; no
// number: the fixed text alone; null text: the item's own caption with its keys).
struct Pulsante {
    const char* azione;  // null: a separator
    int testo = 0;
    // The default adds nothing to the string. A null has to be written out to get the keys from
    // the action's shortcut, as mnuCompila does; a fixed text such as the one of mnuDelRow does
    // not follow a changed shortcut.
    const char* dopo = "";
};
const std::vector<Pulsante>& PulsantiComandi() {
    static const std::vector<Pulsante> p = {
        {"mnuEsci", 588}, {nullptr}, {"mnuNuovo", 589}, {"mnuApri", 590}, {"mnuSalva", 591}, {"mnuTrova", 592}, {nullptr},
        {"mnuTaglia", 593}, {"mnuCopia", 594}, {"mnuIncolla", 595}, {nullptr}, {"mnuAnnulla", 8800}, {"mnuRipeti", 427},
        {nullptr}, {"mnuInsRow", 596}, {"mnuDelRow", 597, "  [ MAIUSC + F2 ]"}, {nullptr}, {"mnuInsCol", 656},
        {"mnuDelCol", 657}, {nullptr}, {"mnuInsNet", 598}, {"mnuDelNet", 599}, {"mnuCheckNet", 600}, {nullptr},
        {"mnuListaIstruzioni", 601}, {"mnuCommenta_Istruzione", 696}, {nullptr}, {"mnuCompila", 362, nullptr},
        {"mnuCompilaTxApplicazione", 879, nullptr}, {"mnuTxPagine", 774, nullptr}, {"mnuTxPLC", 0, "Tx PLC [ CTRL + F9 ]"},
        {"mnuDebug", 0, "Debug [ CTRL + D ]"}, {nullptr}, {"mnuOnline", 0, "OnLine [ F2 ]"},
    };
    return p;
}

// The tools' hints, tool 1 to 12, and the four network buttons'.
constexpr int kSuggerimentiStrumenti[] = {602, 603, 604, 605, 606, 607, 608, 609, 610, 611, 566, 557};
constexpr int kSuggerimentiReti[] = {620, 621, 622, 623};

// A tool's picture, drawn as the grid draws the element it places.
QIcon IconaStrumento(int strumento) {
    // 40 by 26 is also the icon size of the second toolbar and the size CursoreStrumento asks for,
    // so the picture is used there without scaling up.
    QPixmap pm(40, 26);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect r(0, 0, 40, 26);
    const QColor blu(0, 0, 160);
    p.setPen(QPen(blu, 2));
    auto testo = [&p, r](const QString& t) {
        QFont f = p.font();
        f.setBold(true);
        f.setPixelSize(13);
        p.setFont(f);
        p.drawText(r, Qt::AlignCenter, t);
    };
    CComponente c;
    c.Contact_Left = c.Contact_Right = true;
    switch (strumento) {
        case 1: {
            const QPolygon freccia({QPoint(14, 3), QPoint(14, 21), QPoint(18, 17), QPoint(22, 24), QPoint(25, 22),
                                    QPoint(21, 15), QPoint(27, 15)});
            p.setBrush(Qt::white);
            p.setPen(QPen(Qt::black, 1));
            p.drawPolygon(freccia);
            return QIcon(pm);
        }
        case 2: c.Strumento = StrContattoAperto; break;
        case 3: c.Strumento = StrContattoChiuso; break;
        case 4: c.Strumento = StrBobina; break;
        case 5: c.Strumento = StrBobinaNegata; break;
        case 6: p.drawLine(2, 13, 38, 13); return QIcon(pm);
        case 7: case 8: case 9:
            c.Strumento = strumento == 7 ? StrFunzione : strumento == 8 ? StrTimer : StrContatore;
            // Tools 7 to 9 are drawn with both contacts off, unlike 2 to 5, and get a letter on
            // top at the end.
            c.Contact_Left = c.Contact_Right = false;
            break;
        case 10: p.drawLine(20, 1, 20, 25); return QIcon(pm);
        case 11: p.drawLine(14, 22, 26, 4); return QIcon(pm);
        default:
            p.setPen(QPen(QColor(200, 0, 0), 3));
            p.drawLine(12, 5, 28, 21);
            p.drawLine(28, 5, 12, 21);
            return QIcon(pm);
    }
    p.save();
    // The cell is drawn at its full grid size and shrunk by the painter, width and height each by
    // its own factor. The decimal literals keep the ratios from being cut to whole numbers.
    p.scale(40.0 / draw::kLarghezzaCella, 26.0 / draw::kAltezzaCella);
    draw::DisegnaImmagineCella(p, c, QRect(0, 0, draw::kLarghezzaCella, draw::kAltezzaCella));
    p.restore();
    // Drawn after the restore, so that the 13-pixel letter is not shrunk with the cell and uses
    // the blue pen again.
    if (strumento >= 7) testo(strumento == 7 ? "F" : strumento == 8 ? "T" : "C");
    return QIcon(pm);
}

}  // namespace

QCursor frmPrincipale::CursoreStrumento(int16_t strumento) {
    // A small arrow whose tip is the hot spot, the tool's picture beside it.
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QPolygon freccia({QPoint(0, 0), QPoint(0, 11), QPoint(3, 8), QPoint(6, 13), QPoint(8, 12), QPoint(5, 7),
                            QPoint(9, 7)});
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawPolygon(freccia);
    // The picture fills x 6 to 32 and y 14 to 31, inside the 32 by 32 pixmap and below the arrow,
    // at nearly the proportions of the 40 by 26 original.
    p.drawPixmap(QRect(6, 14, 26, 17), IconaStrumento(strumento).pixmap(40, 26));
    // Painting must be finished before the pixmap is handed to the cursor.
    p.end();
    return QCursor(pm, 0, 0);
}

// Needs the actions made by CostruisciMenu, and ends by giving the buttons their hints.
void frmPrincipale::CostruisciBarre() {
    auto* barra1 = addToolBar("Toolbar1");
    barra1->setObjectName("Toolbar1");
    for (const Pulsante& b : PulsantiComandi()) {
        if (b.azione) barra1->addAction(Azione(b.azione));
        else barra1->addSeparator();
    }
    addToolBarBreak();
    auto* barra2 = addToolBar("Toolbar2");
    barra2->setObjectName("Toolbar2");
    barra2->setIconSize(QSize(40, 26));
    // An action group is exclusive by default, so choosing one tool releases the previous one.
    // Tool 1 starts checked, matching the initial value of puntatore_.
    strumenti_ = new QActionGroup(this);
    for (int i = 0; i < 12; ++i) {
        auto* a = barra2->addAction(IconaStrumento(i + 1), QString());
        a->setObjectName(QString("Toolbar2_%1").arg(i + 1));
        a->setCheckable(true);
        a->setChecked(i == 0);
        strumenti_->addAction(a);
        // triggered answers the user's click but not setChecked, so code that checks a button must
        // also set strumentoSelezionato and refresh the pointer itself.
        connect(a, &QAction::triggered, this, [this, i] {
            editor_->strumentoSelezionato = static_cast<int16_t>(i + 1);
            AggiornaPuntatore();
        });
    }
    barra2->addSeparator();
    // First, previous, next and last network, with the pictures of their menu items.
    const int16_t reti[] = {CmdFirstNet, CmdPrevNet, CmdNextNet, CmdLastNet};
    for (int i = 0; i < 4; ++i) {
        auto* a = barra2->addAction(IconaMenu(30 + i), QString());
        // Names run from Toolbar2_14 to Toolbar2_17; 13 is skipped, at the place of the separator
        // after the twelve tools. Suggerimenti counts on the same numbering.
        a->setObjectName(QString("Toolbar2_%1").arg(14 + i));
        const int16_t id = reti[i];
        connect(a, &QAction::triggered, this, [this, id] { ComandoUtenteLadder(id); });
    }
    Suggerimenti();
}

void frmPrincipale::Suggerimenti() {
    for (const Pulsante& b : PulsantiComandi()) {
        if (!b.azione) continue;
        QAction* a = Azione(b.azione);
        // The accelerator mark is taken out because a tooltip would show it as a plain character.
        if (!b.dopo) a->setToolTip(TestoUi(b.testo).remove('&') + TastiSuggerimento(a->shortcut()));
        else a->setToolTip((b.testo ? TestoUi(b.testo) : QString()) + b.dopo);
    }
    // The compile button's hint keeps its string whole, accelerator included.
    Azione("mnuCompila")->setToolTip(TestoUi(362) + TastiSuggerimento(Azione("mnuCompila")->shortcut()));
    for (int i = 0; i < 12; ++i) Azione(QString("Toolbar2_%1").arg(i + 1))->setToolTip(TestoUi(kSuggerimentiStrumenti[i]));
    for (int i = 0; i < 4; ++i) Azione(QString("Toolbar2_%1").arg(14 + i))->setToolTip(TestoUi(kSuggerimentiReti[i]));
}

void frmPrincipale::ChangeLangLadder() {
    // The menus and items whose captions come from the table; the fixed ones keep theirs.
    for (QAction* a : findChildren<QAction*>()) {
        // An action without the property yields 0 and is passed over, which leaves literal
        // captions, recent files and tool buttons alone.
        const int testo = a->property("testo").toInt();
        if (testo > 0) a->setText((a->property("ampersand").toBool() ? "&" : "") + TestoUi(testo));
    }
    cmdEndProg_->setText(TestoUi(587));
    // The title is not translated; it is set again as last stored.
    setWindowTitle(titolo_);
    Suggerimenti();
    AggiornaStato();
}

void frmPrincipale::AggiornaTrasmissioni() {
    // Read from the document at each call, so this has to run again when the project's terminal
    // changes.
    const catalogo::ConfigurazioneTerminale& c = documento_.Terminale().ConfigurazioneTerminale;
    const catalogo::TrasmissioniParziali t = catalogo::TrasmissioniDelModello(c.LineaModello, c.Can_Open, c.Domotica);
    for (const auto& [nome, si] : {std::pair{"mnuTxPagine", t.pagine}, std::pair{"mnuTxPLC", t.plc}}) {
        Azione(nome)->setVisible(si);
        // Disabling the action also stops its shortcut, Ctrl+F8 or Ctrl+F9. The toolbar buttons
        // are the same actions and follow without further code.
        Azione(nome)->setEnabled(si);
    }
}

}  // namespace parvela::ladder::ui
