// The main window's menus, toolbars and boxes over the shipped program folder: what the model's display
// kind offers, the pictures of the two second-row toolbars, what a choice in a box opens, and which
// window a key belongs to.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QTest>
#include <QTextDocumentFragment>
#include <QToolBar>
#include <tuple>

#include "common/TabellaStringhe.h"
#include "graphic/ui/FinestraGrafica.h"
#include "graphic/ui/frmAllarmiGraph.h"
#include "graphic/ui/frmCaratteriSpeciali.h"
#include "platform/SettingsStore.h"
#include "project/Progetto.h"
#include "shell/MenuPrincipale.h"
#include "shell/StatoShell.h"
#include "shell/ui/FinestraEditor.h"
#include "support/BancoPrincipale.h"

using namespace parvela;
namespace fs = std::filesystem;

namespace {

class MenuEBarre : public ::testing::Test {
protected:
    void SetUp() override {
        test::PreparaStatoProgramma(cartella.path(), 0);
        test::CopiaCartellaProgramma(cartella.path());
        ASSERT_NO_FATAL_FAILURE(test::ApriFinestraPrincipale(main, cartella.path()));
    }
    void TearDown() override { test::RipristinaStatoProgramma(main); }

    QAction* A(const char* nome) { return main->Azione(nome); }
    void Nuovo(const char* modello) {
        main->Documento().Documento().Salvato();  // nothing to ask before the next project
        test::NuovoProgettoDelModello(*main, modello, "x");
        ASSERT_EQ(catalogo::Terminale().ConfigurazioneTerminale.LineaModello, std::string("Model=") + modello);
    }
    template <typename T>
    T* Corpo(const char* editor) {
        FinestraEditor* f = main->Editor(editor);
        if (!f) return nullptr;
        for (QWidget* w : f->findChildren<QWidget*>())
            if (auto* t = dynamic_cast<T*>(w)) return t;
        return nullptr;
    }
    // The window in front, as the application has it: the main window counts as active while a tool
    // window of its own is.
    static bool Attiva(QWidget* w) {
        w->activateWindow();
        for (int i = 0; i < 200 && QApplication::activeWindow() != w; ++i) QTest::qWait(10);
        return QApplication::activeWindow() == w;
    }
    // A choice in a box as the user makes it: the arrow keys on the box with the focus.
    static void Scegli(QComboBox* box, int indice) {
        box->setFocus();
        while (box->currentIndex() < indice) QTest::keyClick(box, Qt::Key_Down);
        while (box->currentIndex() > indice) QTest::keyClick(box, Qt::Key_Up);
    }

    test::TempFolder cartella;
    std::unique_ptr<shell::ui::MDIMain> main;
};

using MainMenus = MenuEBarre;

// The image editor belongs to graphic displays: on a text one its menu item and separator and the grid
// menu go, while choosing the image editor and the toolbar's button that starts it stay in view, greyed.
// A graphic model offers them all, and the next text model takes them back.
TEST_F(MainMenus, ImageEditorAndGridFollowTheDisplayKind) {
    struct Caso { const char* modello; bool grafico; };
    for (const Caso& c : {Caso{"QO_670", false}, Caso{"QO_671", true}, Caso{"NUE_630", false}}) {
        SCOPED_TRACE(c.modello);
        ASSERT_NO_FATAL_FAILURE(Nuovo(c.modello));
        for (const char* n : {"s9", "mnuEditorImmagini", "mnuGriglia"}) EXPECT_EQ(A(n)->isVisible(), c.grafico) << n;
        QAction* bottone = main->PulsanteBarra("Toolbar3", 7);
        for (QAction* a : {A("mnuSetImageEditor"), bottone}) {
            EXPECT_TRUE(a->isVisible()) << a->objectName().toStdString();
            EXPECT_EQ(a->isEnabled(), c.grafico) << a->objectName().toStdString();
        }
        EXPECT_EQ(main->Barra("Toolbar3")->widgetForAction(bottone)->isEnabled(), c.grafico);
    }
    // Enabled, the item opens the outside-editor settings for the image editor.
    ASSERT_NO_FATAL_FAILURE(Nuovo("QO_671"));
    QString aperta;
    test::AllaProssimaModale([&](QWidget* w) {
        aperta = w->objectName();
        static_cast<QDialog*>(w)->reject();
    });
    A("mnuSetImageEditor")->trigger();
    EXPECT_EQ(aperta, "frmEditorAscii");
}

// A terminal without a display has no editor for the buttons and boxes of the pages, the alarms and the
// clipboard: they are greyed, as the menu items that do the same, and come back with the next model that
// has one. The build and send buttons stay.
TEST_F(MainMenus, EditorButtonsAreGreyedWithoutADisplay) {
    for (const auto& [modello, display] :
         {std::pair{"JA_39", false}, std::pair{"QO_670", true}, std::pair{"JA_39", false}, std::pair{"WYL_31", true}}) {
        SCOPED_TRACE(modello);
        ASSERT_NO_FATAL_FAILURE(Nuovo(modello));
        EXPECT_EQ(A("mnuModifica")->isEnabled(), display);
        EXPECT_EQ(A("mnuPrimaPagina")->isEnabled(), display);
        for (int i : {1, 2, 3, 4, 5, 11, 12, 13})
            EXPECT_EQ(main->PulsanteBarra("Toolbar3", i)->isEnabled(), display) << i;
        for (const char* barra : {"Toolbar1", "Toolbar4"})
            for (int i : {1, 2, 3, 5, 6, 7, 8}) EXPECT_EQ(main->PulsanteBarra(barra, i)->isEnabled(), display) << barra << i;
        for (int i : {1, 2, 3, 5, 6, 7, 8}) EXPECT_TRUE(main->PulsanteBarra("Toolbar1", i)->isVisible()) << i;
        for (const char* n : {"cmbLingua", "txtPagina", "cmbPagina", "cmbAllarme", "txtAlrm", "cmbLinguaAlrm"})
            EXPECT_EQ(main->findChild<QWidget*>(n)->isEnabled(), display) << n;
        // What stays for a PLC: its options, compile and send.
        for (const auto& [barra, i] : {std::pair{"Toolbar3", 6}, std::pair{"Toolbar3", 9}, std::pair{"Toolbar1", 10},
                                       std::pair{"Toolbar1", 11}})
            EXPECT_TRUE(main->PulsanteBarra(barra, i)->isEnabled()) << barra << i;
    }
}

// The alarm toolbar's insert, add, delete and go-to buttons show pictures of their own, the shipped
// ones; the buttons that act alike on both toolbars show the same picture.
TEST_F(MainMenus, AlarmToolbarShowsItsOwnPicturesWhereItsButtonsDiffer) {
    ASSERT_NO_FATAL_FAILURE(Nuovo("QO_670"));
    const auto figura = [this](const char* barra, int i) {
        return main->PulsanteBarra(barra, i)->icon().pixmap(20, 20).toImage().convertToFormat(QImage::Format_ARGB32);
    };
    const auto spedita = [this](const std::string& nome) {
        return QImage(QString::fromStdString((cartella / "Pictures/Toolbar" / (nome + ".png")).string()))
            .convertToFormat(QImage::Format_ARGB32);
    };
    int proprie = 0;
    for (const shell::PulsanteBarra& p : shell::PulsantiBarre()) {
        if (std::string_view(p.barra) != "Toolbar4" || !*p.chiave) continue;
        SCOPED_TRACE(p.chiave);
        const QImage allarme = figura("Toolbar4", p.indice);
        ASSERT_FALSE(allarme.isNull());
        EXPECT_EQ(allarme, spedita(shell::FiguraPulsante(p)));
        const bool propria = p.indice <= 8;
        EXPECT_EQ(allarme != figura("Toolbar1", p.indice), propria);
        proprie += propria;
    }
    EXPECT_EQ(proprie, 7);
}

// On a graphic project the page box lists the pages and the alarm box the alarm pages; a choice in one
// opens that page or alarm in its editor, and a language chosen in either box is the language the
// editors show.
TEST_F(MainMenus, GraphicBoxesOpenWhatIsChosen) {
    ASSERT_NO_FATAL_FAILURE(Nuovo("QO_671"));
    auto* pagina = Corpo<grafico::ui::FinestraGrafica>("frmDisplayGraph");
    auto* allarme = Corpo<grafico::ui::frmAllarmiGraph>("frmAllarmiGraph");
    ASSERT_NE(pagina, nullptr);
    ASSERT_NE(allarme, nullptr);
    const auto mostrata = [pagina] { return static_cast<const grafico::OspiteInterazione*>(pagina)->PaginaCorrente(); };
    for (int i = 0; i < 2; ++i) main->PulsanteBarra("Toolbar1", 2)->trigger();  // three pages
    main->Area()->setActiveSubWindow(main->Editor("frmAllarmiGraph"));
    for (int i = 0; i < 2; ++i) main->PulsanteBarra("Toolbar4", 2)->trigger();  // three alarms
    const progetto::ModelloProgetto& p = progetto::Progetto();
    auto* cmbAllarme = main->findChild<QComboBox*>("cmbAllarme");
    ASSERT_EQ(cmbAllarme->count(), 3);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(cmbAllarme->itemText(i - 1).toStdString(), p.Lingue[1].PagineAllarmi[size_t(i)].Nome);
    Scegli(cmbAllarme, 0);
    EXPECT_EQ(p.Flag.AllarmeCorrente, 1);
    EXPECT_EQ(allarme->Allarme(), 1);
    Scegli(cmbAllarme, 1);
    EXPECT_EQ(allarme->Allarme(), 2);

    main->Area()->setActiveSubWindow(main->Editor("frmDisplayGraph"));
    auto* cmbPagina = main->findChild<QComboBox*>("cmbPagina");
    ASSERT_EQ(cmbPagina->count(), 3);
    Scegli(cmbPagina, 0);
    EXPECT_EQ(p.Flag.PaginaCorrente, 1);
    EXPECT_EQ(mostrata(), 1);
    Scegli(cmbPagina, 2);
    EXPECT_EQ(mostrata(), 3);
    EXPECT_EQ(allarme->Allarme(), 2);  // the alarm editor stays where it was

    test::AllaProssimaModale([](QWidget* w) {
        ASSERT_EQ(w->objectName(), "frmInput");
        w->findChild<QLineEdit*>("txtInput")->setText("Deutsch");
        static_cast<QDialog*>(w)->accept();
    });
    A("mnuInsLingua")->trigger();
    ASSERT_EQ(progetto::Ub(p.Lingue), 2);
    auto* cmbLingua = main->findChild<QComboBox*>("cmbLingua");
    ASSERT_EQ(cmbLingua->count(), 2);
    EXPECT_EQ(cmbLingua->itemText(1), "Deutsch");
    Scegli(cmbLingua, 1);
    EXPECT_EQ(p.Flag.LinguaCorrente, 2);
    EXPECT_TRUE(main->Editor("frmDisplayGraph")->windowTitle().endsWith("Deutsch"));
    EXPECT_EQ(mostrata(), 3);
    main->Area()->setActiveSubWindow(main->Editor("frmAllarmiGraph"));
    auto* cmbLinguaAlrm = main->findChild<QComboBox*>("cmbLinguaAlrm");
    EXPECT_EQ(cmbLinguaAlrm->currentIndex(), 1);
    Scegli(cmbLinguaAlrm, 0);
    EXPECT_EQ(p.Flag.LinguaCorrente, 1);
    EXPECT_FALSE(main->Editor("frmAllarmiGraph")->windowTitle().endsWith("Deutsch"));
    EXPECT_EQ(cmbLingua->currentIndex(), 0);
}

// A recent project kept on drive A:, in either letter case, is chosen again in the open dialog rather
// than opened (or refused) from the path the list holds.
TEST_F(MainMenus, RecentEntryOnDriveAOpensTheOpenDialog) {
    platform::SaveSettings("FileRecentiParvela", {{"File0", "a:\\impianto.vrl"}, {"File1", "A:\\linee\\due.vrl"},
                                                  {"File2", ""}, {"File3", ""}});
    main->Operazioni().progetto.mostraRecenti();
    for (const char* voce : {"mnuRecenti_0", "mnuRecenti_1"}) {
        SCOPED_TRACE(voce);
        ASSERT_TRUE(A(voce)->isVisible());
        QString aperta;
        test::AllaProssimaModale([&](QWidget* w) {
            aperta = w->metaObject()->className();
            static_cast<QDialog*>(w)->reject();
        });
        A(voce)->trigger();
        EXPECT_EQ(aperta, "QFileDialog");
        EXPECT_FALSE(main->DatiProgetto().Aperto());
    }
}

// A key typed in a window the main window owns but that is not the main window (the special-character
// picker, a tool window) runs none of the main menu's commands; in the main window it does.
TEST_F(MainMenus, KeysOfAToolWindowRunNoMainCommand) {
    ASSERT_NO_FATAL_FAILURE(Nuovo("QO_670"));
    main->Area()->setActiveSubWindow(main->Editor("frmDisplayText"));
    A("mnuCarattere")->trigger();
    grafico::ui::frmCaratteriSpeciali* picker = grafico::ui::PickerAperto();
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(Attiva(picker));
    for (const Qt::Key tasto : {Qt::Key_F2, Qt::Key_F4}) QTest::keyClick(picker, tasto);
    EXPECT_FALSE(main->Editor("frmDisplayText")->isHidden());
    EXPECT_FALSE(main->Editor("frmAllarmiText")->isHidden());
    EXPECT_TRUE(picker->isVisible());
    ASSERT_TRUE(Attiva(main.get()));
    QTest::keyClick(main.get(), Qt::Key_F2);
    EXPECT_TRUE(main->Editor("frmDisplayText")->isHidden());
    picker->close();
}

// What the help says of the main window's menus, read against the menus themselves in each interface
// language: the caption shown, with no "&" and no closing " ...".
class MenusInTheHelp : public MenuEBarre {
protected:
    QString Voce(const char* nome) {
        QString t = A(nome)->text().remove('&').trimmed();
        if (t.endsWith(" ...")) t.chop(4);
        return t;
    }
    // The menu of the bar an item is under.
    static const char* Menu(const char* nome) {
        for (const shell::VoceMenu& v : shell::VociMenu())
            if (std::string_view(v.nome) == nome) return v.padre ? Menu(v.padre) : v.nome;
        return "";
    }
    static QString Pagina(const char* lingua, const char* argomento) {
        return QString::fromStdString(
            test::ReadFileBytes(fs::path(PARVELA_SHIPPED_DATA) / "Help" / lingua / (std::string(argomento) + ".html")));
    }
    static QString Testo(const QString& html) { return QTextDocumentFragment::fromHtml(html).toPlainText().simplified(); }
    static const shell::VoceMenu* ConTasto(const QString& tasto) {
        for (const shell::VoceMenu& v : shell::VociMenu())
            if (tasto == v.scorciatoia) return &v;
        return nullptr;
    }
    struct Lingua { const char* voce; const char* cartella; };
    static constexpr Lingua lingue[] = {{"mnuLingua_1", "eng"}, {"mnuLingua_0", "ita"}, {"mnuLingua_2", "pol"}};
};

// Each row of the shortcut page is under the menu its key's item is in, and names that item: its caption,
// alone or followed by a word in brackets.
TEST_F(MenusInTheHelp, ShortcutRowsNameTheItemOfTheirKeyUnderItsMenu) {
    for (const auto& [voce, cartella] : lingue) {
        SCOPED_TRACE(cartella);
        A(voce)->trigger();
        QApplication::processEvents();
        const QString pagina = Pagina(cartella, "shortcuts");
        const QStringList sezioni = pagina.split("<h2>");
        ASSERT_GT(sezioni.size(), 1);
        int righe = 0;
        for (const QString& sezione : sezioni.mid(1)) {
            const QString menu = Testo(sezione.left(sezione.indexOf("</h2>")));
            static const QRegularExpression riga("<tr><td><tt>([^<]*)</tt></td><td>([^<]*)</td></tr>");
            for (auto m = riga.globalMatch(sezione); m.hasNext();) {
                const auto r = m.next();
                ++righe;
                const QString tasto = r.captured(1), nome = Testo(r.captured(2));
                const shell::VoceMenu* v = ConTasto(tasto);
                ASSERT_NE(v, nullptr) << tasto.toStdString() << " is bound to no item";
                EXPECT_EQ(Voce(Menu(v->nome)), menu) << tasto.toStdString();
                const QString c = A(v->nome)->text().remove('&').trimmed();
                EXPECT_TRUE(nome.compare(c, Qt::CaseInsensitive) == 0 ||
                            nome.startsWith(c + " (", Qt::CaseInsensitive))
                    << tasto.toStdString() << ": \"" << nome.toStdString() << "\", the item reads \"" << c.toStdString() << "\"";
            }
        }
        EXPECT_GT(righe, 0);
    }
}

// Where a page names a path of the main menus ("Options > PC COM Port") each step is an item of the
// step before; where it gives a main-menu key in brackets, the words before it are that key's item. The
// pages of the ladder editor, the cross references and the text table speak of those windows' own menus
// and keys.
TEST_F(MenusInTheHelp, PagesNameMenuPathsAndKeysAsTheMenusHaveThem) {
    const char* pagine[] = {"index", "main-window", "projects", "new-project", "pages-and-alarms", "editor-windows",
                            "keys-and-macros", "project-options", "translation-files", "options", "outside-editors",
                            "printing", "build", "transfers", "online", "program-folder", "console-tools"};
    for (const auto& [voce, cartella] : lingue) {
        A(voce)->trigger();
        QApplication::processEvents();
        for (const char* argomento : pagine) {
            SCOPED_TRACE(std::string(cartella) + "/" + argomento);
            const QString testo = Testo(Pagina(cartella, argomento));
            ASSERT_FALSE(testo.isEmpty());
            for (const shell::VoceMenu& radice : shell::VociMenu()) {
                if (radice.padre || std::string_view(radice.nome) == "mnuP") continue;
                const QString inizio = Voce(radice.nome) + " > ";
                for (qsizetype i = testo.indexOf(inizio); i >= 0; i = testo.indexOf(inizio, i + 1)) {
                    if (i > 0 && testo[i - 1] != ' ' && testo[i - 1] != '(') continue;
                    QString resto = testo.mid(i + inizio.size());
                    const char* padre = radice.nome;
                    for (;;) {
                        const shell::VoceMenu* passo = nullptr;
                        for (const shell::VoceMenu& v : shell::VociMenu())
                            if (v.padre && std::string_view(v.padre) == padre && *v.caption != '-' &&
                                resto.startsWith(Voce(v.nome), Qt::CaseInsensitive) &&
                                (!passo || Voce(v.nome).size() > Voce(passo->nome).size()))
                                passo = &v;
                        if (!passo) {
                            ADD_FAILURE() << "no such item: " << testo.mid(i, 70).toStdString();
                            break;
                        }
                        resto = resto.mid(Voce(passo->nome).size());
                        if (!resto.startsWith(" > ")) break;
                        resto = resto.mid(3);
                        padre = passo->nome;
                    }
                }
            }
            for (const shell::VoceMenu& v : shell::VociMenu()) {
                if (!*v.scorciatoia) continue;
                const QString tasto = v.scorciatoia;
                for (qsizetype i = testo.indexOf(tasto); i >= 0; i = testo.indexOf(tasto, i + 1)) {
                    const bool dopoParentesi = i > 0 && testo[i - 1] == '(';
                    const bool dopoVirgola = i > 1 && testo.mid(i - 2, 2) == ", ";
                    const QChar dopo = i + tasto.size() < testo.size() ? testo[i + tasto.size()] : QChar(' ');
                    if (!(dopoParentesi || dopoVirgola) || (dopo != ')' && dopo != ',')) continue;
                    const QString prima = testo.left(i - (dopoParentesi ? 1 : 2)).trimmed();
                    EXPECT_TRUE(prima.endsWith(Voce(v.nome), Qt::CaseInsensitive))
                        << "\"" << testo.mid(std::max<qsizetype>(0, i - 50), 50 + tasto.size()).toStdString()
                        << "\": " << tasto.toStdString() << " is \"" << Voce(v.nome).toStdString() << "\"";
                }
            }
        }
    }
}

}  // namespace
