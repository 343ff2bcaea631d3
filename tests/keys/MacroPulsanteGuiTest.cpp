// The physical-key macro dialog inside the program: opened from the keypad panel, driven by keys and
// mouse, and what OK leaves in the project, on the grid, in the saved file and in the compiled image.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <fstream>

#include "common/IdComando.h"
#include "common/OffsetLingua.h"
#include "common/TabellaCostanti.h"
#include "common/Testo.h"
#include "compile/CompilatoreS20.h"
#include "compile/LettoreImmagine.h"
#include "compile/build/Compilazione.h"
#include "keys/LedPagina.h"
#include "keys/ui/frmMacroPagina.h"
#include "keys/ui/frmMacroPulsante.h"
#include "keys/ui/frmMacroSegment.h"
#include "keys/ui/frmPulsanti.h"
#include "platform/EventPump.h"
#include "platform/HiResTimer.h"
#include "platform/MessageSink.h"
#include "project/ui/DocumentoQt.h"
#include "shell/ui/BarraLinkPagina.h"
#include "shell/ui/FinestraEditor.h"
#include "support/AllaFine.h"
#include "support/BancoPrincipale.h"
#include "support/Didascalie.h"
#include "support/Modali.h"
#include "support/TempFolder.h"

namespace parvela::tasti::ui {
namespace {

namespace fs = std::filesystem;
namespace pg = parvela::progetto;

class MacroNelProgramma : public ::testing::Test {
protected:
    void SetUp() override {
        compile::ResetCompilazione();
        test::CopiaCartellaProgramma(cartella.path());
        fs::create_directories(cartella / "Progetti");
        test::PreparaStatoProgramma(cartella.path(), 10000);
        platform::HiResTimer::Instance().SetScale(50);
        test::ApriFinestraPrincipale(main, cartella.path());
        compile::Compilazione().cartellaStrumenti = PARVELA_BIN_DIR;
        test::NuovoProgettoDelModello(*main, "NUE_780", "macro");
        ASSERT_EQ(catalogo::Terminale().ConfigurazioneTerminale.LineaModello, "Model=NUE_780");
        test::AllaProssimaModale([&](QWidget* w) { test::ScegliFile(w, file); });
        main->Azione("mnuSalva")->trigger();
        ASSERT_FALSE(Modificato());
    }
    void TearDown() override {
        test::RipristinaStatoProgramma(main);
        platform::HiResTimer::Instance().Reset();
        compile::ResetCompilazione();
    }
    frmPulsanti* Pannello() {
        auto* f = main->Editor("frmPulsanti");
        return f ? dynamic_cast<frmPulsanti*>(f->widget()) : nullptr;
    }
    bool Modificato() { return main->Documento().Documento().Modificato(); }
    const pg::PulsantePagina& Tasto(int n) { return pg::Progetto().Lingue[1].Pagine[1].Pulsanti[size_t(n)]; }

    // Enter on the panel with key n current opens the dialog; `azione` drives it.
    void Apri(int n, std::function<void(frmMacroPulsante&)> azione) {
        frmPulsanti* p = Pannello();
        ASSERT_NE(p, nullptr);
        TastoCorrente() = n;
        test::AllaProssimaModale([azione](QWidget* w) {
            auto* d = qobject_cast<frmMacroPulsante*>(w);
            ASSERT_NE(d, nullptr);
            azione(*d);
        });
        QTest::keyClick(p, Qt::Key_Return);
    }
    static void Scegli(QComboBox* c, const QString& voce) {
        ASSERT_NE(c, nullptr);
        c->setFocus();
        QTest::keyClick(c, Qt::Key_Home);
        for (int i = 0; i < c->count() && c->currentText() != voce; ++i) QTest::keyClick(c, Qt::Key_Down);
        ASSERT_EQ(c->currentText(), voce);
    }
    static void Scrivi(QLineEdit* e, const char* testo) {
        ASSERT_NE(e, nullptr);
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, testo);
    }
    // The saved file's section of page 1's keys (the file also holds the time of the save).
    std::string Tasti() {
        const std::string t = test::ReadFileBytes(file);
        const size_t i = t.find("[PulsantiPagina1]");
        return i == std::string::npos ? std::string() : t.substr(i, t.find("\r\n\r\n", i) - i);
    }
    // The bytes of a compiled page as pages.s20 holds them.
    std::vector<std::uint8_t> Pagina(int numero) {
        const lettore::Memoria m = lettore::CaricaS20(test::ReadFileBytes(cartella / "pages.s20"));
        EXPECT_TRUE(m.errori.empty());
        for (const auto& e : compile::Compilato().elementi)
            if (e.tipo == compile::TipoElemento::Pagina && e.numero == numero) {
                std::vector<std::uint8_t> b;
                for (std::uint32_t a = e.indirizzo; a < e.indirizzo + e.byte.size(); ++a) {
                    const auto it = m.byte.find(a);
                    b.push_back(it == m.byte.end() ? 0 : it->second);
                }
                return b;
            }
        ADD_FAILURE() << "no page " << numero;
        return {};
    }

    test::TempFolder cartella;
    fs::path file = cartella / "Progetti/macro.vrl";
    platform::RecordingMessageSink messaggi;
    std::unique_ptr<shell::ui::MDIMain> main;
};

TEST_F(MacroNelProgramma, AKeyGetsItsMacroFromThePanelCheckedSavedAndCompiled) {
    main->Azione("mnuMacroPage")->trigger();
    EXPECT_TRUE(main->FinestraVisibile("frmMacroPagina"));
    auto* griglia = main->Editor("frmMacroPagina") ? dynamic_cast<frmMacroPagina*>(main->Editor("frmMacroPagina")->widget())
                                                   : nullptr;
    ASSERT_NE(griglia, nullptr);
    ASSERT_GE(griglia->Modello().Righe().size(), 3u);
    EXPECT_EQ(griglia->Modello().Righe()[2][2], "MAC_NULL");

    Apri(3, [](frmMacroPulsante& d) {
        EXPECT_EQ(d.windowTitle(), "Macro & Link");
        Scegli(d.findChild<QComboBox*>("cmbMacro_0"), "MAC_BSET");
        EXPECT_TRUE(d.findChild<QLineEdit*>("txtValore_0")->isVisibleTo(&d));
        EXPECT_FALSE(d.findChild<QPushButton*>("cmdImpostazioni_0")->isVisibleTo(&d));
        // The letter is dropped; the digit that takes the number past a word is refused, and so is the
        // one past the last bit, each with the limit named.
        Scrivi(d.findChild<QLineEdit*>("txtIndirizzo_0"), "7x0000");
        Scrivi(d.findChild<QLineEdit*>("txtValore_0"), "16");
        EXPECT_EQ(d.findChild<QLineEdit*>("txtIndirizzo_0")->text(), "7000");
        EXPECT_EQ(d.findChild<QLineEdit*>("txtValore_0")->text(), "1");
        Scegli(d.findChild<QComboBox*>("cmbCom_0"), "COM_1");
        QTest::mouseClick(d.findChild<QPushButton*>("cmdMacro"), Qt::LeftButton);
    });
    ASSERT_EQ(messaggi.messaggi.size(), 2u);
    // Each refusal names its field by the caption the dialog shows it under.
    EXPECT_EQ(messaggi.Numeri(), (std::vector<int>{9827, 9827}));
    EXPECT_EQ(messaggi.messaggi[0].testo, "Field \"Address\": number not taken, the highest is 65535");
    EXPECT_EQ(messaggi.messaggi[1].testo, "Field \"Bit\": number not taken, the highest is 15");
    messaggi.messaggi.clear();
    EXPECT_EQ(Tasto(3).MacroP, "MAC_BSET");
    // The PLC address was not edited: the key keeps none, and is compiled with COM_1's.
    EXPECT_EQ(Tasto(3).ParametriP, (std::array<std::string, 6>{"", "7000", "1", "COM_1", "", ""}));
    EXPECT_TRUE(Modificato());
    // The grid followed the edit; this project keeps one port per key off, so the main port shows.
    EXPECT_EQ(griglia->Modello().Righe()[2][2], "MAC_BSET");
    EXPECT_EQ(griglia->Modello().Righe()[2][3], "7000");
    EXPECT_EQ(griglia->Modello().Righe()[2][4], "1");

    // A page the project does not have is refused the same way, and so is a PLC address past its byte.
    const int pagine = int(pg::Progetto().Lingue[1].Pagine.size()) - 1;
    ASSERT_LT(pagine, 10);
    Apri(4, [&](frmMacroPulsante& d) {
        Scegli(d.findChild<QComboBox*>("cmbMacro_0"), "MAC_PAGE");
        Scrivi(d.findChild<QLineEdit*>("txtIndirizzo_0"), std::to_string(pagine).c_str());  // pages count from 0
        EXPECT_EQ(d.findChild<QLineEdit*>("txtIndirizzo_0")->text(), "0");
        Scrivi(d.findChild<QComboBox*>("cmbIndPlc_0")->lineEdit(), "256");
        EXPECT_EQ(d.findChild<QComboBox*>("cmbIndPlc_0")->currentText(), "25");
        QTest::mouseClick(d.findChild<QPushButton*>("cmdAnnulla"), Qt::LeftButton);
    });
    ASSERT_EQ(messaggi.messaggi.size(), 2u);
    EXPECT_EQ(messaggi.messaggi[0].testo, "Field \"Page\": number not taken, the highest is " + std::to_string(pagine - 1));
    EXPECT_EQ(messaggi.messaggi[1].testo, "Field \"PLC Ad.\": number not taken, the highest is 255");
    messaggi.messaggi.clear();

    main->Azione("mnuSalva")->trigger();
    ASSERT_FALSE(Modificato());
    // OK with nothing changed is no edit; Annulla after changes leaves the key as it was.
    Apri(3, [](frmMacroPulsante& d) { QTest::mouseClick(d.findChild<QPushButton*>("cmdMacro"), Qt::LeftButton); });
    EXPECT_FALSE(Modificato());
    Apri(3, [](frmMacroPulsante& d) {
        Scegli(d.findChild<QComboBox*>("cmbMacro_0"), "MAC_WRITE");
        Scrivi(d.findChild<QLineEdit*>("txtValore_0"), "7");
        QTest::mouseClick(d.findChild<QPushButton*>("cmdAnnulla"), Qt::LeftButton);
    });
    EXPECT_FALSE(Modificato());
    EXPECT_EQ(Tasto(3).MacroP, "MAC_BSET");

    pg::Progetto().Lingue[1].Pagine[1].Pulsanti[3].MacroP.clear();  // nothing of this survives the reopening
    ASSERT_TRUE(main->caricaProgetto(file.string()));
    EXPECT_EQ(Tasto(3).MacroP, "MAC_BSET");
    EXPECT_EQ(Tasto(3).ParametriP[2], "1");

    ASSERT_EQ(compile::GestioneCompilazione(parvela::progetto::DocumentoAperto()), -1) << (messaggi.messaggi.empty() ? "" : messaggi.messaggi.back().testo);
    // Page 1's press table: no system key, function key bit 2 (F_3), then F_3's record: MAC_BSET (9),
    // port COM_1 (2), PLC 0, 7000 and 1; the release table stays empty.
    const std::vector<std::uint8_t> b = Pagina(1);
    const std::vector<std::uint8_t> tabella = {0x00, 0x00, 0x00, 0x00, 0x00, 0x04, 0x09, 0x02, 0x00, 0x1B,
                                               0x58, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    const bool trovata = std::search(b.begin(), b.end(), tabella.begin(), tabella.end()) != b.end();
    EXPECT_TRUE(trovata) << [&] {
        std::string h;
        for (std::uint8_t x : b) h += comune::Esadecimale(x) + " ";
        return h;
    }();
}

// While a build holds the project OK would close the dialog with the key unwritten: it says so and
// stays open with what was chosen, for an OK once the build is over.
TEST_F(MacroNelProgramma, OkUnderABuildIsRefusedAndTheDialogStaysOpen) {
    const std::string prima = Tasto(3).MacroP;
    ASSERT_NE(prima, "MAC_BSET");
    Apri(3, [&](frmMacroPulsante& d) {
        Scegli(d.findChild<QComboBox*>("cmbMacro_0"), "MAC_BSET");
        {
            platform::OperazioneLunga build;
            QTest::mouseClick(d.findChild<QPushButton*>("cmdMacro"), Qt::LeftButton);
        }
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(Tasto(3).MacroP, prima);
        EXPECT_EQ(d.findChild<QComboBox*>("cmbMacro_0")->currentText(), "MAC_BSET");
        QTest::mouseClick(d.findChild<QPushButton*>("cmdMacro"), Qt::LeftButton);
    });
    ASSERT_FALSE(messaggi.messaggi.empty());
    EXPECT_EQ(messaggi.messaggi[0].idTesto, pg::kMsgProgettoFermo);
    EXPECT_EQ(Tasto(3).MacroP, "MAC_BSET");
}

TEST_F(MacroNelProgramma, LedSwitchAndSegmentOptionsGoThroughOk) {
    ASSERT_EQ(Tasto(2).Led, -1);
    Apri(2, [](frmMacroPulsante& d) {
        auto* led = d.findChild<QCheckBox*>("chkLed");
        ASSERT_TRUE(led->isVisibleTo(&d));
        QTest::mouseClick(d.findChild<QLabel*>("imgLed"), Qt::LeftButton);
        EXPECT_TRUE(led->isChecked());
        QTest::mouseClick(d.findChild<QPushButton*>("cmdAnnulla"), Qt::LeftButton);
    });
    EXPECT_EQ(Tasto(2).LedAct, 0);
    EXPECT_FALSE(Modificato());
    Apri(2, [](frmMacroPulsante& d) {
        QTest::mouseClick(d.findChild<QLabel*>("imgLed"), Qt::LeftButton);
        QTest::mouseClick(d.findChild<QPushButton*>("cmdMacro"), Qt::LeftButton);
    });
    EXPECT_EQ(Tasto(2).LedAct, -1);
    EXPECT_TRUE(Modificato());
    EXPECT_TRUE(Pannello()->Led()[1].acceso);

    // The grid follows a LED switched on the panel at once, and the page shown.
    main->Azione("mnuMacroPage")->trigger();
    auto* griglia = dynamic_cast<frmMacroPagina*>(main->Editor("frmMacroPagina")->widget());
    ASSERT_NE(griglia, nullptr);
    EXPECT_EQ(griglia->Modello().Righe()[4][1], "False");
    QTest::mouseClick(Pannello()->findChild<QLabel*>("imgLed_5"), Qt::LeftButton);
    EXPECT_EQ(griglia->Modello().Righe()[4][1], "True");
    main->Editor("frmMacroPagina")->close();
    EXPECT_FALSE(main->FinestraVisibile("frmMacroPagina"));
    main->Azione("mnuMacroPage")->trigger();
    EXPECT_TRUE(main->FinestraVisibile("frmMacroPagina"));
}

// In the Polish interface the page's key grid opens with every column whole, its heading too.
TEST_F(MacroNelProgramma, TheGridOpensWithEveryColumnWhole) {
    const int prima = comune::OffsetLingua();
    main->Azione("mnuLingua_2")->trigger();
    main->Azione("mnuMacroPage")->trigger();
    auto* griglia = main->Editor("frmMacroPagina") ? main->Editor("frmMacroPagina")->findChild<QTableView*>("MSHF1") : nullptr;
    ASSERT_NE(griglia, nullptr);
    ASSERT_EQ(griglia->model()->headerData(0, Qt::Horizontal).toString(), "Przycisk");
    const QStringList tagliate = test::ColonneTagliate(*griglia);
    EXPECT_TRUE(tagliate.isEmpty()) << tagliate.join("; ").toStdString();
    main->Azione(QString("mnuLingua_%1").arg(prima / 10000))->trigger();
}

// A LED switched in the dialog shows on the panel and in the page grid at once; Annulla puts both
// back and leaves the project as it was.
TEST_F(MacroNelProgramma, ALedSwitchedInTheDialogShowsAtOnceAndAnnullaPutsItBack) {
    main->Azione("mnuMacroPage")->trigger();
    auto* griglia = dynamic_cast<frmMacroPagina*>(main->Editor("frmMacroPagina")->widget());
    ASSERT_NE(griglia, nullptr);
    ASSERT_EQ(griglia->Modello().Righe()[1][1], "False");
    auto* ledPannello = Pannello()->findChild<QLabel*>("imgLed_2");
    ASSERT_NE(ledPannello, nullptr);
    const QImage spento = ledPannello->pixmap().toImage();
    Apri(2, [&](frmMacroPulsante& d) {
        QTest::mouseClick(d.findChild<QLabel*>("imgLed"), Qt::LeftButton);
        EXPECT_TRUE(Pannello()->Led()[1].acceso);
        EXPECT_NE(ledPannello->pixmap().toImage(), spento);
        EXPECT_EQ(griglia->Modello().Righe()[1][1], "True");
        EXPECT_EQ(Tasto(2).LedAct, 0);  // the record waits for OK
        QTest::mouseClick(d.findChild<QPushButton*>("cmdAnnulla"), Qt::LeftButton);
    });
    EXPECT_FALSE(Pannello()->Led()[1].acceso);
    EXPECT_EQ(ledPannello->pixmap().toImage(), spento);
    EXPECT_EQ(griglia->Modello().Righe()[1][1], "False");
    EXPECT_EQ(Tasto(2).LedAct, 0);
    EXPECT_FALSE(Modificato());
    // Twice: the LED as it was, on the panel too.
    Apri(2, [&](frmMacroPulsante& d) {
        QTest::mouseClick(d.findChild<QLabel*>("imgLed"), Qt::LeftButton);
        QTest::mouseClick(d.findChild<QLabel*>("imgLed"), Qt::LeftButton);
        EXPECT_FALSE(Pannello()->Led()[1].acceso);
        EXPECT_EQ(griglia->Modello().Righe()[1][1], "False");
        QTest::mouseClick(d.findChild<QPushButton*>("cmdMacro"), Qt::LeftButton);
    });
    EXPECT_EQ(Tasto(2).LedAct, 0);
    EXPECT_FALSE(Modificato());
}

// Where the dialog shows the key and its LED, by model and key (twips of the dialog): HOZ_620's own
// places, and the LED above or below the key on QO_683M and QO_671M.
TEST_F(MacroNelProgramma, TheDialogPlacesTheKeyAndItsLedAsTheModelWants) {
    struct Caso {
        const char* modello;
        int tasto, tastoLeft, ledLeft, ledTop;  // ledLeft < 0: no LED shown
    };
    const Caso casi[] = {
        {"HOZ_620", 12, 100, 100 + 850, 2760 + 180}, {"HOZ_620", 11, 100, 100 + 850, 2760 + 180},
        {"HOZ_620", 13, 100, 100 + 230, 2760 + 90},  {"HOZ_620", 14, 100, 100 + 20, 2760 + 10},
        {"HOZ_620", 3, 100, 100 + 530, 2760 + 10},   {"HOZ_620", 15, 440, -1, 0},
        {"HOZ_620", 22, 440, -1, 0},                  {"QO_683M", 1, 240, -2, 2760 - 160},
        {"QO_671M", 1, 240, -2, 2760 + 180},          {"QO_683D", 1, 240, -1, 0},
    };
    auto px = [](int twip) { return ArrotondaPari(twip / 15.0); };
    std::string modello;
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.modello) + " key " + std::to_string(c.tasto));
        if (modello != c.modello) {
            modello = c.modello;
            if (Modificato()) messaggi.risposte = {platform::Risposta::No};
            test::NuovoProgettoDelModello(*main, c.modello, "posti");
            ASSERT_EQ(catalogo::Terminale().ConfigurazioneTerminale.LineaModello, std::string("Model=") + c.modello);
        }
        ASSERT_NE(Tasto(c.tasto).Led, 0);
        Apri(c.tasto, [&](frmMacroPulsante& d) {
            auto* tasto = d.findChild<QLabel*>("imgPulsante");
            auto* led = d.findChild<QLabel*>("imgLed");
            EXPECT_EQ(tasto->pos(), QPoint(px(c.tastoLeft), px(2760)));
            EXPECT_EQ(led->isVisibleTo(&d), c.ledLeft != -1);
            EXPECT_EQ(d.findChild<QCheckBox*>("chkLed")->isVisibleTo(&d), c.ledLeft != -1);
            if (c.ledLeft >= 0) {
                EXPECT_EQ(led->pos(), QPoint(px(c.ledLeft), px(c.ledTop)));
            } else if (c.ledLeft == -2) {
                EXPECT_EQ(led->y(), px(c.ledTop));
            }
            QTest::mouseClick(d.findChild<QPushButton*>("cmdAnnulla"), Qt::LeftButton);
        });
    }
}

// HOZ_620's START key carries four LEDs of one group: switching the LED of a key of the group shows
// the whole group at once, OK writes it into the group's records, Annulla leaves them as they were;
// a key of the group whose record disagrees brings the group to its own state from the opening.
TEST_F(MacroNelProgramma, AKeyOfALedGroupSwitchesItsGroup) {
    test::NuovoProgettoDelModello(*main, "HOZ_620", "gruppi");
    ASSERT_EQ(catalogo::Terminale().ConfigurazioneTerminale.LineaModello, "Model=HOZ_620");
    auto gruppo = [this] {
        std::vector<int> r;
        for (int n : {11, 15, 16, 17}) r.push_back(Tasto(n).LedAct);
        return r;
    };
    auto mostrati = [this] {
        std::vector<bool> r;
        for (int n : {11, 15, 16, 17}) r.push_back(Pannello()->Led()[size_t(n - 1)].acceso);
        return r;
    };
    const bool modificato = Modificato();
    Apri(11, [&](frmMacroPulsante& d) {
        QTest::mouseClick(d.findChild<QCheckBox*>("chkLed"), Qt::LeftButton);
        EXPECT_EQ(mostrati(), std::vector<bool>(4, true));
        EXPECT_EQ(Pannello()->Led()[11].acceso, false);  // STOP's group stays
        QTest::mouseClick(d.findChild<QPushButton*>("cmdAnnulla"), Qt::LeftButton);
    });
    EXPECT_EQ(gruppo(), std::vector<int>(4, 0));
    EXPECT_EQ(mostrati(), std::vector<bool>(4, false));
    EXPECT_EQ(Modificato(), modificato);
    Apri(11, [&](frmMacroPulsante& d) {
        QTest::mouseClick(d.findChild<QCheckBox*>("chkLed"), Qt::LeftButton);
        QTest::mouseClick(d.findChild<QPushButton*>("cmdMacro"), Qt::LeftButton);
    });
    EXPECT_EQ(gruppo(), std::vector<int>(4, -1));
    EXPECT_EQ(mostrati(), std::vector<bool>(4, true));
    // Key 16 shows no LED of its own in the dialog, yet brings the group to its state.
    pg::Progetto().Lingue[1].Pagine[1].Pulsanti[16].LedAct = 0;  // as a file can hold it
    Apri(16, [&](frmMacroPulsante& d) {
        EXPECT_FALSE(d.findChild<QCheckBox*>("chkLed")->isVisibleTo(&d));
        EXPECT_EQ(mostrati(), std::vector<bool>(4, false));
        QTest::mouseClick(d.findChild<QPushButton*>("cmdMacro"), Qt::LeftButton);
    });
    EXPECT_EQ(gruppo(), std::vector<int>(4, 0));
}

// While the cross-reference window is open the key it chose stays the current key under the mouse;
// over the panel itself the pointer is the plain one again.
TEST_F(MacroNelProgramma, TheMouseLeavesTheKeyTheCrossReferencesChose) {
    test::NuovoProgettoDelModello(*main, "NUA_780", "riferimenti");  // a PLC: cross references
    ASSERT_TRUE(catalogo::Terminale().ConfigurazioneTerminale.PlcPresente);
    frmPulsanti* p = Pannello();
    ASSERT_NE(p, nullptr);
    auto* tre = p->findChild<QLabel*>("imgPulsante_3");
    QEvent entra(QEvent::Enter);
    TastoCorrente() = 5;
    main->Dialoghi().riferimenti();
    QWidget* riferimenti = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "frmRiferimenti" && w->isVisible()) riferimenti = w;
    ASSERT_NE(riferimenti, nullptr);
    QApplication::sendEvent(tre, &entra);
    QTest::mouseMove(tre, QPoint(5, 5));
    EXPECT_EQ(TastoCorrente(), 5);
    // A double click opens the key the cross references chose.
    int aperto = 0;
    test::AllaProssimaModale([&](QWidget* w) {
        auto* d = qobject_cast<frmMacroPulsante*>(w);
        ASSERT_NE(d, nullptr);
        aperto = d->Tasto().tasto;
        QTest::mouseClick(d->findChild<QPushButton*>("cmdAnnulla"), Qt::LeftButton);
    });
    QTest::mouseDClick(tre, Qt::LeftButton);
    EXPECT_EQ(aperto, 5);
    riferimenti->close();
    QApplication::processEvents();
    QApplication::sendEvent(tre, &entra);
    EXPECT_EQ(TastoCorrente(), 3);

    QApplication::setOverrideCursor(Qt::WaitCursor);
    QMouseEvent muovi(QEvent::MouseMove, QPointF(2, 2), QPointF(2, 2), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(p->findChild<QWidget*>("Frame1"), &muovi);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QApplication::sendEvent(p, &muovi);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(MacroNelProgramma, SegmentOptionsWriteTheirGroup) {
    frmMacroSegment f(false, "0", "", {"DATA_00", "DATA_01", "DATA_02", "DATA_03", "DATA_04", "DATA_05"});
    f.show();
    EXPECT_TRUE(f.windowTitle().endsWith("Released Button"));
    EXPECT_FALSE(f.findChild<QComboBox*>("cmbAddressLed")->isEnabled());
    for (int n : {0, 2, 7}) QTest::mouseClick(f.findChild<QCheckBox*>(QString("chkSegment_%1").arg(n)), Qt::LeftButton);
    // On the option's mark: a short caption leaves the middle of the button outside its click area.
    for (const char* o : {"optOnOff_1", "optConsecutivi_1", "optShowLedPeriodi_1"}) {
        QWidget* w = f.findChild<QWidget*>(o);
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(6, w->height() / 2));
    }
    auto* indirizzo = f.findChild<QComboBox*>("cmbAddressLed");
    EXPECT_TRUE(indirizzo->isEnabled());
    indirizzo->lineEdit()->selectAll();
    QTest::keyClicks(indirizzo->lineEdit(), "data_05");
    QTest::mouseClick(f.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    EXPECT_EQ(f.Parametro1(), "1925");
    EXPECT_EQ(f.Parametro2(), "5");
}

// The seven-segment options closed with OK untouched, then the key's OK: the key and the saved file stay
// as they were, for a key that stores no parameters as for one whose options the dialog would write
// otherwise; a change still reaches the key.
TEST_F(MacroNelProgramma, UntouchedSegmentOptionsKeepTheKey) {
    // The seven-segment macro is offered on this model only.
    test::NuovoProgettoDelModello(*main, "HOV_58", "segmenti");
    file = cartella / "Progetti/segmenti.vrl";
    test::AllaProssimaModale([&](QWidget* w) { test::ScegliFile(w, file); });
    main->Azione("mnuSalva")->trigger();
    ASSERT_FALSE(Modificato());
    for (const auto& [p1, p2] : {std::pair{"", ""}, std::pair{"3000", "7"}}) {
        SCOPED_TRACE(std::string("stored \"") + p1 + "\", \"" + p2 + "\"");
        pg::Progetto().Lingue[1].Pagine[1].Pulsanti[3].MacroP = "MAC_SEGMENT";
        pg::Progetto().Lingue[1].Pagine[1].Pulsanti[3].ParametriP = {"", p1, p2, "", "", ""};
        main->Azione("mnuSalva")->trigger();
        const std::string salvato = Tasti();
        ASSERT_NE(salvato.find("MacroPF_3=MAC_SEGMENT"), std::string::npos);
        const pg::PulsantePagina prima = Tasto(3);
        Apri(3, [](frmMacroPulsante& d) {
            auto* impostazioni = d.findChild<QPushButton*>("cmdImpostazioni_0");
            ASSERT_TRUE(impostazioni->isVisibleTo(&d));
            test::AllaProssimaModale([](QWidget* w) {
                auto* s = qobject_cast<frmMacroSegment*>(w);
                ASSERT_NE(s, nullptr);
                QTest::mouseClick(s->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
            });
            QTest::mouseClick(impostazioni, Qt::LeftButton);
            QTest::mouseClick(d.findChild<QPushButton*>("cmdMacro"), Qt::LeftButton);
        });
        EXPECT_EQ(Tasto(3).ParametriP, prima.ParametriP);
        EXPECT_FALSE(Modificato());
        main->Azione("mnuSalva")->trigger();
        EXPECT_EQ(Tasti(), salvato);
    }
    Apri(3, [](frmMacroPulsante& d) {
        test::AllaProssimaModale([](QWidget* w) {
            auto* s = qobject_cast<frmMacroSegment*>(w);
            ASSERT_NE(s, nullptr);
            QTest::mouseClick(s->findChild<QCheckBox*>("chkSegment_1"), Qt::LeftButton);
            QTest::mouseClick(s->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
        });
        QTest::mouseClick(d.findChild<QPushButton*>("cmdImpostazioni_0"), Qt::LeftButton);
        QTest::mouseClick(d.findChild<QPushButton*>("cmdMacro"), Qt::LeftButton);
    });
    // Segment 2 on, the bits above the options dropped; without the period LEDs the address is 0.
    EXPECT_EQ(Tasto(3).ParametriP[1], "954");
    EXPECT_EQ(Tasto(3).ParametriP[2], "0");
    EXPECT_TRUE(Modificato());
}

// A number at its field's limit is taken without a word; one past it is refused with a message in the
// interface language that names the field by the caption it shows there, and the key keeps the last one taken.
TEST_F(MacroNelProgramma, ANumberPastItsLimitIsRefusedNamingTheFieldInTheInterfaceLanguage) {
    const test::AllaFine inglese([] { comune::ImpostaOffsetLingua(10000); });
    struct Caso {
        int lingua;
        const char *indirizzo, *valore;
    } casi[] = {
        {0, "Campo \"Indirizzo\": numero non accettato, il massimo è 65535",
         "Campo \"Bit\": numero non accettato, il massimo è 15"},
        {20000, "Pole \"Address\": liczba nie została przyjęta, największa to 65535",
         "Pole \"Bit\": liczba nie została przyjęta, największa to 15"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.lingua);
        comune::ImpostaOffsetLingua(c.lingua);
        messaggi.messaggi.clear();
        Apri(3, [](frmMacroPulsante& d) {
            Scegli(d.findChild<QComboBox*>("cmbMacro_0"), "MAC_BSET");
            Scrivi(d.findChild<QLineEdit*>("txtIndirizzo_0"), "65535");
            Scrivi(d.findChild<QLineEdit*>("txtValore_0"), "15");
            Scrivi(d.findChild<QLineEdit*>("txtIndirizzo_0"), "65536");
            Scrivi(d.findChild<QLineEdit*>("txtValore_0"), "16");
            EXPECT_EQ(d.findChild<QLineEdit*>("txtIndirizzo_0")->text(), "6553");
            EXPECT_EQ(d.findChild<QLineEdit*>("txtValore_0")->text(), "1");
            QTest::mouseClick(d.findChild<QPushButton*>("cmdMacro"), Qt::LeftButton);
        });
        ASSERT_EQ(messaggi.Numeri(), (std::vector<int>{9827, 9827}));
        EXPECT_EQ(messaggi.messaggi[0].testo, c.indirizzo);
        EXPECT_EQ(messaggi.messaggi[1].testo, c.valore);
        EXPECT_EQ(Tasto(3).ParametriP[1], "6553");
        EXPECT_EQ(Tasto(3).ParametriP[2], "1");
    }
}

// OK on a key given MAC_PAGE: the page-link bar shows the link at once; Annulla on another leaves the bar as it was.
TEST_F(MacroNelProgramma, AKeyGivenAPageLinkShowsOnTheLinkBarAtOnce) {
    shell::ui::BarraLinkPagina* bar = main->BarraLink();
    ASSERT_NE(bar, nullptr);
    auto mostrati = [bar] {
        QStringList r;
        for (QLabel* l : bar->lblLink)
            if (l && l->isVisibleTo(bar)) r << l->text();
        return r;
    };
    ASSERT_TRUE(mostrati().isEmpty());
    Apri(3, [](frmMacroPulsante& d) {
        Scegli(d.findChild<QComboBox*>("cmbMacro_0"), "MAC_PAGE");
        QTest::mouseClick(d.findChild<QPushButton*>("cmdMacro"), Qt::LeftButton);
    });
    EXPECT_EQ(Tasto(3).MacroP, "MAC_PAGE");
    EXPECT_EQ(mostrati(), QStringList{"0"});
    Apri(4, [](frmMacroPulsante& d) {
        Scegli(d.findChild<QComboBox*>("cmbMacro_0"), "MAC_PAGE");
        QTest::mouseClick(d.findChild<QPushButton*>("cmdAnnulla"), Qt::LeftButton);
    });
    EXPECT_EQ(mostrati(), QStringList{"0"});
}

// The dialog's caption is the same in every interface language.
TEST_F(MacroNelProgramma, TheCaptionIsTheSameInEveryLanguage) {
    for (int lingua : {0, 20000, 10000}) {
        comune::ImpostaOffsetLingua(lingua);
        Apri(3, [](frmMacroPulsante& d) {
            EXPECT_EQ(d.windowTitle(), "Macro & Link");
            EXPECT_EQ(d.findChild<QLabel*>("lblMacro_0")->text(), "Macro");
            EXPECT_EQ(d.findChild<QCheckBox*>("chkLed")->text(), "Led");
            EXPECT_EQ(d.findChild<QPushButton*>("cmdMacro")->text(), "OK");
            QTest::mouseClick(d.findChild<QPushButton*>("cmdAnnulla"), Qt::LeftButton);
        });
    }
}

// The port lists are the model's (NUE_780 names COM_0 and COM_1), whatever port records the project
// holds: a project with COM_0's record only still offers COM_1, for the port and the printer port.
TEST_F(MacroNelProgramma, PortListsComeFromTheModelAlone) {
    pg::Progetto().PorteSeriali.resize(2);
    pg::Progetto().PorteSeriali[1].indPlc = "3";
    auto voci = [](QComboBox* c) {
        QStringList r;
        for (int i = 0; c && i < c->count(); ++i) r << c->itemText(i);
        return r;
    };
    Apri(3, [&](frmMacroPulsante& d) {
        EXPECT_EQ(voci(d.findChild<QComboBox*>("cmbCom_0")), (QStringList{"COM_0", "COM_1"}));
        EXPECT_EQ(voci(d.findChild<QComboBox*>("cmbCom_1")), (QStringList{"COM_0", "COM_1"}));
        EXPECT_EQ(voci(d.findChild<QComboBox*>("cmbCom_2")), (QStringList{"COM_0", "COM_1"}));
        Scegli(d.findChild<QComboBox*>("cmbMacro_0"), "MAC_BSET");
        Scegli(d.findChild<QComboBox*>("cmbCom_0"), "COM_1");
        QTest::mouseClick(d.findChild<QPushButton*>("cmdMacro"), Qt::LeftButton);
    });
    EXPECT_EQ(Tasto(3).ParametriP[3], "COM_1");
}

// A stored port the model does not offer (NUE_780 offers COM_0 and COM_1) is the key's: shown as one
// more entry, kept by an untouched OK (the saved file stays the same bytes) and by an edit of the
// group's other fields, where it once became the main port.
TEST_F(MacroNelProgramma, AStoredPortTheListDoesNotOfferIsShownAndKept) {
    pg::Progetto().Lingue[1].Pagine[1].Pulsanti[3].MacroP = "MAC_WRITE";
    pg::Progetto().Lingue[1].Pagine[1].Pulsanti[3].ParametriP = {"", "5", "3", "COM_2", "4", ""};
    main->Azione("mnuSalva")->trigger();
    const std::string salvato = test::ReadFileBytes(file);
    ASSERT_NE(salvato.find("COM_2"), std::string::npos);
    Apri(3, [](frmMacroPulsante& d) {
        EXPECT_EQ(d.findChild<QComboBox*>("cmbCom_0")->currentText(), "COM_2");
        QTest::mouseClick(d.findChild<QPushButton*>("cmdMacro"), Qt::LeftButton);
    });
    EXPECT_FALSE(Modificato());
    main->Azione("mnuSalva")->trigger();
    EXPECT_EQ(test::ReadFileBytes(file), salvato);
    Apri(3, [](frmMacroPulsante& d) {
        Scrivi(d.findChild<QLineEdit*>("txtIndirizzo_0"), "6");
        QTest::mouseClick(d.findChild<QPushButton*>("cmdMacro"), Qt::LeftButton);
    });
    EXPECT_EQ(Tasto(3).ParametriP, (std::array<std::string, 6>{"", "6", "3", "COM_2", "4", ""}));
    // Chosen from the list, a port replaces it.
    Apri(3, [](frmMacroPulsante& d) {
        Scegli(d.findChild<QComboBox*>("cmbCom_0"), "COM_1");
        QTest::mouseClick(d.findChild<QPushButton*>("cmdMacro"), Qt::LeftButton);
    });
    EXPECT_EQ(Tasto(3).ParametriP[3], "COM_1");
}

// A key without a PLC address of its own (0, or nothing) is compiled with its port's: COM_1's
// record, or 1 for COM_3. The dialog shows that one, an edit of another field leaves the stored
// address as it was, and the image carries the address shown.
TEST_F(MacroNelProgramma, ThePlcAddressShownIsTheOneCompiled) {
    pg::Progetto().PorteSeriali.resize(3);
    pg::Progetto().PorteSeriali[2].indPlc = "6";
    struct Caso {
        const char* porta;
        const char* plc;
        const char* mostrato;
        std::uint8_t com, byte;
    } casi[] = {{"COM_1", "0", "6", 0x02, 0x06}, {"COM_3", "", "1", 0x04, 0x01}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.porta);
        pg::Progetto().Lingue[1].Pagine[1].Pulsanti[3].MacroP = "MAC_WRITE";
        pg::Progetto().Lingue[1].Pagine[1].Pulsanti[3].ParametriP = {"", "5", "3", c.porta, c.plc, ""};
        Apri(3, [&](frmMacroPulsante& d) {
            EXPECT_EQ(d.findChild<QComboBox*>("cmbIndPlc_0")->currentText(), c.mostrato);
            Scrivi(d.findChild<QLineEdit*>("txtValore_0"), "4");
            QTest::mouseClick(d.findChild<QPushButton*>("cmdMacro"), Qt::LeftButton);
        });
        EXPECT_EQ(Tasto(3).ParametriP, (std::array<std::string, 6>{"", "5", "4", c.porta, c.plc, ""}));
        ASSERT_EQ(compile::GestioneCompilazione(parvela::progetto::DocumentoAperto()), -1)
            << (messaggi.messaggi.empty() ? "" : messaggi.messaggi.back().testo);
        // Key 3's record in the press table: the macro, the port, the PLC address, 5 and 4.
        const auto codice = static_cast<std::uint8_t>(std::stoi(comune::CostanteVestrel("MAC_WRITE", 2)));
        const std::vector<std::uint8_t> voce = {codice, c.com, c.byte, 0x00, 0x05, 0x00, 0x04};
        const std::vector<std::uint8_t> b = Pagina(1);
        EXPECT_NE(std::search(b.begin(), b.end(), voce.begin(), voce.end()), b.end());
    }
}

// A typed 0 compiles as no address: once the box is left it shows the port's address, the one the
// image carries, not the 0 typed.
TEST_F(MacroNelProgramma, ATypedZeroPlcAddressShowsTheOneCompiled) {
    pg::Progetto().PorteSeriali.resize(3);
    pg::Progetto().PorteSeriali[2].indPlc = "6";
    pg::Progetto().Lingue[1].Pagine[1].Pulsanti[3].MacroP = "MAC_WRITE";
    pg::Progetto().Lingue[1].Pagine[1].Pulsanti[3].ParametriP = {"", "5", "3", "COM_1", "9", ""};
    Apri(3, [&](frmMacroPulsante& d) {
        auto* plc = d.findChild<QComboBox*>("cmbIndPlc_0");
        EXPECT_EQ(plc->currentText(), "9");
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));  // leaving a box needs the focus to move
        Scrivi(plc->lineEdit(), "0");
        EXPECT_EQ(plc->currentText(), "0");
        d.findChild<QLineEdit*>("txtValore_0")->setFocus();
        EXPECT_EQ(plc->currentText(), "6");
        QTest::mouseClick(d.findChild<QPushButton*>("cmdMacro"), Qt::LeftButton);
    });
    EXPECT_EQ(Tasto(3).ParametriP[4], "0");
    ASSERT_EQ(compile::GestioneCompilazione(parvela::progetto::DocumentoAperto()), -1)
        << (messaggi.messaggi.empty() ? "" : messaggi.messaggi.back().testo);
    const auto codice = static_cast<std::uint8_t>(std::stoi(comune::CostanteVestrel("MAC_WRITE", 2)));
    const std::vector<std::uint8_t> voce = {codice, 0x02, 0x06, 0x00, 0x05, 0x00, 0x03};
    const std::vector<std::uint8_t> b = Pagina(1);
    EXPECT_NE(std::search(b.begin(), b.end(), voce.begin(), voce.end()), b.end());
}

TEST_F(MacroNelProgramma, KeysThePanelCannotGiveMacrosAreRefusedWithAMessage) {
    // A key record beyond the model's keys: refused with the panel's message, nothing opens.
    messaggi.messaggi.clear();
    main->Operazioni().finestre.macroTasto(99);
    ASSERT_FALSE(messaggi.messaggi.empty());
    EXPECT_NE(messaggi.messaggi.back().testo.find("Button not enabled for Macro!"), std::string::npos);
    // A page that lost its key records: the key is named, nothing changes.
    pg::Progetto().Lingue[1].Pagine[1].Pulsanti.resize(3);
    pg::Progetto().Lingue[1].Pagine.resize(3);
    pg::Progetto().Lingue[1].Pagine[2] = pg::Progetto().Lingue[1].Pagine[1];
    pg::Progetto().Lingue[1].Pagine[2].Pulsanti.resize(2);
    main->Documento().Documento().ImpostaPagina(2);
    main->Operazioni().finestre.macroTasto(2);
    EXPECT_NE(messaggi.messaggi.back().testo.find("does not exist"), std::string::npos);
    EXPECT_FALSE(Modificato());
}

TEST_F(MacroNelProgramma, MissingOrCutMacroSectionLosesNothing) {
    auto& k = pg::Progetto().Lingue[1].Pagine[1].Pulsanti[3];
    k.MacroP = "MAC_BSET";
    k.ParametriP = {"", "5", "3", "COM_0", "0", ""};
    const fs::path cfg = cartella / "Parvela.cfg";
    const std::string testo = test::ReadFileBytes(cfg);
    const size_t sezione = testo.find("[Macro]");
    ASSERT_NE(sezione, std::string::npos);
    // Cut right after the section's header: the lists are empty, OK keeps the key's macros.
    std::ofstream(cfg, std::ios::binary | std::ios::trunc) << testo.substr(0, sezione + 9);
    Apri(3, [](frmMacroPulsante& d) {
        EXPECT_EQ(d.findChild<QComboBox*>("cmbMacro_0")->count(), 0);
        QTest::mouseClick(d.findChild<QPushButton*>("cmdMacro"), Qt::LeftButton);
    });
    EXPECT_EQ(Tasto(3).MacroP, "MAC_BSET");
    EXPECT_EQ(Tasto(3).ParametriP[1], "5");
    EXPECT_FALSE(Modificato());
    // No configuration file at all: said with 512, then the dialog opens with empty lists, as the touch-key
    // one, and its OK keeps the key's macros.
    fs::remove(cfg);
    messaggi.messaggi.clear();
    bool aperta = false;
    Apri(3, [&](frmMacroPulsante& d) {
        aperta = true;
        EXPECT_EQ(messaggi.Numeri(), std::vector<int>{512});
        EXPECT_EQ(d.findChild<QComboBox*>("cmbMacro_0")->count(), 0);
        QTest::mouseClick(d.findChild<QPushButton*>("cmdMacro"), Qt::LeftButton);
    });
    EXPECT_TRUE(aperta);
    EXPECT_EQ(Tasto(3).MacroP, "MAC_BSET");
    EXPECT_EQ(Tasto(3).ParametriP[1], "5");
    EXPECT_FALSE(Modificato());
    std::ofstream(cfg, std::ios::binary) << testo;
}

}  // namespace
}  // namespace parvela::tasti::ui
