// The modal-answer helper of the window tests: answers take their windows in order, and a window
// that no answer takes never blocks the test.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "support/AllaFine.h"
#include "support/Attesa.h"
#include "support/Modali.h"
#include "support/TempFolder.h"

namespace parvela::test {
namespace {

// A question run modally, as the program asks them; its answer.
int Domanda(const char* nome) {
    QMessageBox m(QMessageBox::Question, "Parvela", nome, QMessageBox::Yes | QMessageBox::No);
    m.setObjectName(nome);
    return m.exec();
}

std::function<void(QWidget*)> Premi(std::vector<std::string>& visti, QMessageBox::StandardButton b) {
    return [&visti, b](QWidget* w) {
        visti.push_back(w->objectName().toStdString());
        qobject_cast<QMessageBox*>(w)->button(b)->click();
    };
}

// The failures `f` records, kept out of this test's result; joined, one a line.
std::string Fallimenti(const std::function<void()>& f, int& quanti) {
    ::testing::TestPartResultArray r;
    {
        const ::testing::ScopedFakeTestPartResultReporter finto(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &r);
        f();
    }
    std::string testi;
    for (int i = 0; i < r.size(); ++i) testi += std::string(r.GetTestPartResult(i).message()) + "\n";
    quanti = r.size();
    return testi;
}

TEST(ModalAnswers, TakeTheirWindowsInTheOrderSetAndNeverTheOneInFront) {
    std::vector<std::string> visti;
    AllaProssimaModale(Premi(visti, QMessageBox::Yes));
    AllaProssimaModale(Premi(visti, QMessageBox::No));
    EXPECT_EQ(Domanda("prima"), QMessageBox::Yes);
    EXPECT_EQ(Domanda("seconda"), QMessageBox::No);
    // Set while the outer question is in front, the answer waits for the one asked over it.
    AllaProssimaModale([&](QWidget* esterna) {
        AllaProssimaModale(Premi(visti, QMessageBox::Yes));
        EXPECT_EQ(Domanda("interna"), QMessageBox::Yes);
        Premi(visti, QMessageBox::No)(esterna);
    });
    EXPECT_EQ(Domanda("esterna"), QMessageBox::No);
    EXPECT_EQ(visti, (std::vector<std::string>{"prima", "seconda", "interna", "esterna"}));
}

TEST(ModalAnswers, AnAnswerThatFindsNoWindowClosesWhatWasOpenAndFails) {
    int quanti = 0;
    const std::string detto = Fallimenti(
        [] {
            // Set only once the question is already up: it is not the answer's to take.
            QTimer::singleShot(0, [] { AllaProssimaModale([](QWidget*) { ADD_FAILURE() << "answered"; }, 100); });
            Domanda("aperta");
        },
        quanti);
    EXPECT_EQ(quanti, 1) << detto;
    EXPECT_NE(detto.find("no modal window opened within 100 ms"), std::string::npos) << detto;
    EXPECT_NE(detto.find("aperta"), std::string::npos) << detto;
}

TEST(ModalAnswers, AWindowNothingAnswersIsClosedByTheGuard) {
    int& attesa = modali::Modali().msSenzaRisposta;
    const int prima = attesa;
    const AllaFine ripristina([&] { attesa = prima; });
    attesa = 200;
    std::vector<std::string> visti;
    int quanti = 0;
    const std::string detto = Fallimenti(
        [&] {
            AllaProssimaModale(Premi(visti, QMessageBox::Yes));
            Domanda("risposta");
            Domanda("dimenticata");
        },
        quanti);
    EXPECT_EQ(quanti, 1) << detto;
    EXPECT_NE(detto.find("dimenticata"), std::string::npos) << detto;
    EXPECT_NE(detto.find("the last answer, set at ModaliTest.cpp"), std::string::npos) << detto;
}

TEST(ModalAnswers, WhatIsLeftAtTheEndOfATestFailsIt) {
    QDialog rimasta;
    rimasta.setObjectName("rimasta");
    rimasta.setModal(true);
    rimasta.show();
    AllaProssimaModale([](QWidget*) { ADD_FAILURE() << "answered"; });
    int quanti = 0;
    const std::string detto = Fallimenti(
        [] { modali::FineTest().OnTestEnd(*::testing::UnitTest::GetInstance()->current_test_info()); }, quanti);
    EXPECT_EQ(quanti, 2) << detto;
    EXPECT_NE(detto.find("no modal window opened before the end of the test"), std::string::npos) << detto;
    EXPECT_NE(detto.find("left open at the end of the test, closed: rimasta"), std::string::npos) << detto;
    EXPECT_FALSE(rimasta.isVisible());
    EXPECT_TRUE(modali::Modali().attese.empty());
}

// Once the dialog is active its name box has the focus, and selectFile alone leaves the box empty.
TEST(ModalAnswers, AFileDialogTakesTheChosenNameWhenItHasTheFocus) {
    TempFolder cartella;
    const std::filesystem::path file = cartella / "scelto.vrl";
    QFileDialog d(nullptr, "Parvela", QString::fromStdString(cartella.path().string()));
    d.setOption(QFileDialog::DontUseNativeDialog);
    d.setAcceptMode(QFileDialog::AcceptSave);
    AllaProssimaModale([&](QWidget* w) {
        ASSERT_TRUE(Attendi([w] { return w->isActiveWindow(); }));
        ScegliFile(w, file);
    });
    ASSERT_EQ(d.exec(), QDialog::Accepted);
    EXPECT_EQ(d.selectedFiles(), QStringList{QString::fromStdString(file.string())});
}

}  // namespace
}  // namespace parvela::test
