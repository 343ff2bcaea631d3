#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest/QTest>

#include "common/OffsetLingua.h"
#include "device/OperandiDebug.h"
#include "device/ui/frmDebug.h"
#include "platform/MessageSink.h"
#include "platform/SettingsStore.h"
#include "project/Progetto.h"
#include "sim/SimTerminale.h"
#include "support/TempFolder.h"

using parvela::SerialLine;
using parvela::device::ui::frmDebug;
using parvela::sim::SimTerminale;

namespace {

struct DebugFinestra : ::testing::Test {
    SimTerminale sim;
    parvela::test::TempFolder conf;
    parvela::platform::RecordingMessageSink messaggi;
    parvela::progetto::TabellaDebugProgetto tabella;
    frmDebug::Ambiente amb;
    int offset = 0;
    bool hex = true;
    parvela::ConfigurazioneTerminale config;

    void SetUp() override {
        offset = parvela::OffsetLingua();
        parvela::ImpostaOffsetLingua(10000);
        hex = frmDebug::HexDecMode();
        config = parvela::Terminale().ConfigurazioneTerminale;
        parvela::Terminale().ConfigurazioneTerminale.Data = "DATA_0..DATA_255";
        parvela::platform::SetSettingsFile(conf / "settings.ini");
        parvela::platform::SaveSetting("Porte", "COM1", sim.percorso());
        parvela::platform::SaveSetting("Porte", "COM7", "/nonexistent/ttyX7");
        sim.abilitaMemoria();
        sim.impostaParola(12, 0x1A2B);
        tabella.NumeroLinee = 3;
        tabella.Linee[2] = {"DATA_300", "WORD_WIDE", 0};  // not in the model's address list
        tabella.Speed = 1;
        tabella.Linee[0] = {"DATA_12", "WORD_WIDE", 4};
        tabella.Linee[1] = {"DATA_0", "WORD_WIDE", 2};
        amb.impostazioni = "115200,N,8,1";
    }
    void TearDown() override {
        parvela::Terminale().ConfigurazioneTerminale = config;
        parvela::debug::BuildOperandList();
        parvela::platform::SetSettingsFile({});
        parvela::ImpostaOffsetLingua(offset);
        frmDebug f;
        f.ImpostaHexDec(hex);
    }
    static QString Cella(frmDebug& f, int r, int c) { return f.msgDebug->item(r, c)->text(); }
    // Types a new value into a line's new-value cell and presses Enter.
    static void Scrivi(frmDebug& f, int riga, const QString& testo, QString* rimasto = nullptr) {
        f.msgDebug->setCurrentCell(riga, 6);
        f.msgDebug->editItem(f.msgDebug->item(riga, 6));
        auto* e = f.msgDebug->findChild<QLineEdit*>("txtNewValue");
        ASSERT_NE(e, nullptr);
        e->clear();
        QTest::keyClicks(e, testo);
        if (rimasto) *rimasto = e->text();
        QTest::keyClick(e, Qt::Key_Return);
    }
    static bool PortaLibera() {
        SerialLine s;
        s.setPortNumber(1);
        return s.open() == SerialLine::Esito::Ok;
    }
};

TEST_F(DebugFinestra, PollsWritesAndSwitchesTheEntryBase) {
    frmDebug f;
    f.show();
    f.ImpostaHexDec(true);
    f.Avvia(tabella, amb);
    EXPECT_EQ(f.windowTitle(), "Debug : COM 1 - 115200,N,8,1");
    QTRY_COMPARE(Cella(f, 0, 5), QString("1A2B"));
    QTRY_COMPARE(Cella(f, 1, 5), QString("+0"));
    QTRY_COMPARE(Cella(f, 2, 5), QString("?????"));
    Scrivi(f, 1, "7fff");
    QTRY_COMPARE(int(sim.parola(0)), 0x7FFF);
    QTRY_COMPARE(Cella(f, 1, 5), QString("+32767"));
    EXPECT_EQ(Cella(f, 1, 6), "7FFF");
    QTest::mouseClick(f.cmdHEXDEC, Qt::LeftButton);
    EXPECT_FALSE(frmDebug::HexDecMode());
    EXPECT_EQ(Cella(f, 1, 6), "32767");
    EXPECT_EQ(f.msgDebug->horizontalHeaderItem(6)->text(), "New Value (DEC):");
    // Out of range for a signed word: the last digit does not get in.
    QString rimasto;
    Scrivi(f, 1, "-40000", &rimasto);
    EXPECT_EQ(rimasto, "-4000");
    QTRY_COMPARE(int(sim.parola(0)), 0x10000 - 4000);
    f.close();
    EXPECT_FALSE(f.Porta().isOpen());
    EXPECT_TRUE(PortaLibera());
    for (const std::string& fr : sim.frame()) EXPECT_EQ(fr.find("012C"), std::string::npos) << fr;
}

TEST_F(DebugFinestra, WrongChecksumShowsNoValue) {
    sim.impostaGuastiMemoria({.checksumSbagliato = true});
    frmDebug f;
    f.show();
    f.Avvia(tabella, amb);
    QTRY_VERIFY(sim.richiesteMemoria() >= 3);
    EXPECT_EQ(Cella(f, 0, 5), "?????");
    f.hide();
    EXPECT_TRUE(PortaLibera());
}

TEST_F(DebugFinestra, PortThatCannotOpenIsReportedAndNothingPolls) {
    struct Caso {
        int porta;
        std::string atteso;
    };
    SerialLine tenuta;
    tenuta.setPortNumber(1);
    for (const Caso& c : {Caso{7, "Impossible to open COM Port 7 !!"}, Caso{1, "COM 1 already in use !!"}}) {
        SCOPED_TRACE(c.porta);
        if (c.porta == 1) {
            ASSERT_EQ(tenuta.open(), SerialLine::Esito::Ok);
        }
        messaggi.messaggi.clear();
        frmDebug f;
        f.show();
        amb.porta = c.porta;
        f.Avvia(tabella, amb);
        ASSERT_EQ(messaggi.messaggi.size(), 1u);
        EXPECT_EQ(messaggi.messaggi[0].testo, c.atteso);
        EXPECT_FALSE(f.Porta().isOpen());
        QTest::qWait(50);
        EXPECT_EQ(sim.richiesteMemoria(), 0);
        EXPECT_EQ(f.windowTitle(), "Debug");
        f.close();
    }
}

TEST_F(DebugFinestra, LineLostMidPollClosesTheWindow) {
    SimTerminale::Guasti g;
    g.tagliaDopoByte = 20;
    sim.impostaGuasti(g);
    frmDebug f;
    f.show();
    f.Avvia(tabella, amb);
    QTRY_VERIFY(!f.isVisible());
    EXPECT_FALSE(f.Porta().isOpen());
}

}  // namespace
