// Keys stay with the window in front: with the ladder window open over a graphic project, the ladder's
// own keys pressed on the page editor's canvas run none of its commands, and the page editor's keys
// pressed in the ladder window neither turn pages nor delete the selected object.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSignalSpy>
#include <QTest>
#include <filesystem>
#include <memory>

#include "catalogue/ConfigurazioneTerminale.h"
#include "common/IdComando.h"
#include "ladder/ui/GrigliaLadder.h"
#include "ladder/ui/frmPrincipale.h"
#include "platform/MessageSink.h"
#include "project/DocumentoProgetto.h"
#include "project/Progetto.h"
#include "project/ui/DocumentoQt.h"
#include "support/BancoProgettoColore.h"
#include "support/Mouse.h"
#include "support/TempFolder.h"

namespace parvela::shell::ui {
namespace {

using TastiFinestre = test::ProgettoColoreAperto;

TEST_F(TastiFinestre, TheLadderAndThePageEditorKeepTheirKeys) {
    if (!catalogo::Terminale().ConfigurazioneTerminale.PlcPresente) GTEST_SKIP() << "the project has no ladder window";
    main->MostraFinestra("frmDisplayGraph", true);
    QMdiSubWindow* pagine = main->Editor("frmDisplayGraph");
    ASSERT_NE(pagine, nullptr);
    main->Area()->setActiveSubWindow(pagine);
    auto* tela = pagine->widget()->findChild<QWidget*>("picDisplay");
    QWidget* palette = main->Editor("frmToolWindow")->widget();
    // A filled rectangle drawn, then selected with the select tool.
    QTest::mouseClick(palette->findChild<QWidget*>("Toolbar1_9"), Qt::LeftButton);
    const auto& oggetti = Documento().Modello().Lingue[1].Pagine[1].FunzioniGrafiche;
    const int prima = progetto::Ub(oggetti);
    test::Trascina(tela, {10, 10}, {50, 30});
    ASSERT_EQ(progetto::Ub(oggetti), prima + 1);
    QTest::mouseClick(palette->findChild<QWidget*>("Toolbar1_1"), Qt::LeftButton);
    QTest::mouseClick(tela, Qt::LeftButton, {}, QPoint(30, 20));

    main->Comando(comune::CmdLadder);
    ladder::ui::frmPrincipale* ladder = ladder::ui::FinestraLadderAperta();
    ASSERT_NE(ladder, nullptr);
    std::vector<std::unique_ptr<QSignalSpy>> spie;
    for (QAction* a : ladder->findChildren<QAction*>())
        if (!a->shortcut().isEmpty()) spie.push_back(std::make_unique<QSignalSpy>(a, &QAction::triggered));
    ASSERT_FALSE(spie.empty());
    main->activateWindow();
    QApplication::setActiveWindow(main.get());
    tela->setFocus();
    // Keys of the ladder window alone (the main window's own keys run its commands here, by design).
    // Shift+Delete is the page editor's own Delete, which asks first: answered No.
    messaggi.risposte = {platform::Risposta::No};
    const std::pair<Qt::Key, Qt::KeyboardModifiers> tastiLadder[] = {
        {Qt::Key_Delete, Qt::ShiftModifier}, {Qt::Key_Insert, Qt::ShiftModifier}, {Qt::Key_Backspace, Qt::AltModifier},
        {Qt::Key_F6, Qt::ControlModifier},   {Qt::Key_F9, Qt::ControlModifier}};
    for (const auto& [k, m] : tastiLadder) QTest::keyClick(tela, k, m);
    for (const auto& spia : spie) EXPECT_EQ(spia->count(), 0) << spia->signal().toStdString();
    EXPECT_EQ(progetto::Ub(oggetti), prima + 1);

    const int pagina = Documento().Modello().Flag.PaginaCorrente;
    const size_t domande = messaggi.messaggi.size();
    ladder->activateWindow();
    QApplication::setActiveWindow(ladder);
    ladder->Griglia()->setFocus();
    for (Qt::Key k : {Qt::Key_Delete, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_End, Qt::Key_Home})
        QTest::keyClick(ladder->Griglia(), k);
    EXPECT_EQ(progetto::Ub(oggetti), prima + 1);
    EXPECT_EQ(Documento().Modello().Flag.PaginaCorrente, pagina);
    for (size_t i = domande; i < messaggi.messaggi.size(); ++i) EXPECT_NE(messaggi.messaggi[i].idTesto, 145);
    ladder->close();
}

}  // namespace
}  // namespace parvela::shell::ui
