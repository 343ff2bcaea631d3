#pragma once
// Modal windows in offscreen tests: answered by the test, and never left to block it. An answer that
// finds no window, an answer that fails and leaves its window open, a modal window that nothing
// answers and a modal window still open when the test ends all fail the test, naming the window and
// the line that set the answer; every modal window then open is closed, so the test runs to its end.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <source_location>
#include <string>

namespace parvela::test {

namespace modali {

struct Risposta {
    std::function<void(QWidget*)> azione;
    std::source_location dove;
    QPointer<QWidget> davanti;  // in front when the answer was set: never the one answered
    QElapsedTimer orologio;     // runs from when the answer is the next to be given
    int entroMs = 0;
    QPointer<QTimer> timer;
};

struct Stato {
    std::deque<std::shared_ptr<Risposta>> attese;  // the answers not given yet, in the order set
    std::string ultima;            // the last answer given: where it was set and the window it took
    QPointer<QWidget> senzaRisposta;  // the modal window in front while no answer waits
    QElapsedTimer daQuando;
    int msSenzaRisposta = 30000;  // how long it may stand there before it is taken as stuck
    QPointer<QTimer> guardia;
};

Stato& Modali();
std::string Dove(const std::source_location& l);
// A window as a failure names it: object name, class, title and a message box's text.
std::string Nome(const QWidget* w);
// Closes every modal window open, the one in front first, and names them.
std::string ChiudiModali();
void AvviaGuardia();
void Ritira(const std::shared_ptr<Risposta>& r);
// One turn of an answer's timer: only the oldest answer may take a window.
void Turno(const std::shared_ptr<Risposta>& r);
// The guard's turn against a modal window nothing answers.
void TurnoGuardia(QTimer* self);

// At the end of every test: answers that found no window and windows left open fail that test.
class FineTest : public ::testing::EmptyTestEventListener {
public:
    void OnTestEnd(const ::testing::TestInfo&) override;
};

}  // namespace modali

// For the test executables' main, once the application exists: the guard against modal windows
// nothing answers, and the check at the end of every test.
void InstallaGuardiaModali();

// Answers the next modal window with `azione` as soon as it is open. A window that has not opened
// within `entroMs` of this answer being the next one due, or by the end of the test, fails the test
// naming this call. Answers set one after another take their windows in that order.
void AllaProssimaModale(std::function<void(QWidget*)> azione, int entroMs = 10000,
                        std::source_location dove = std::source_location::current());

// Chooses `percorso` (absolute, or relative to the dialog's folder) in a file dialog and accepts it.
// The name box is written directly: selectFile leaves it as it is while it has the focus, which on a
// loaded machine the dialog may have given it before the answer comes.
void ScegliFile(QWidget* w, const QString& percorso);
void ScegliFile(QWidget* w, const std::filesystem::path& percorso);

// The project options dialog that follows the new-project dialog's OK, confirmed as preset. Set it
// just before that OK is pressed.
void ConfermaOpzioniNuovoProgetto(std::source_location dove = std::source_location::current());

}  // namespace parvela::test
