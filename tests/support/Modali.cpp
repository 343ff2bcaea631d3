// The modal-answer guard of the offscreen tests (Modali.h), compiled once for every test executable
// with windows instead of in each of their units.
#include "support/Modali.h"

namespace parvela::test {

namespace modali {

Stato& Modali() {
    static Stato s;
    return s;
}

std::string Dove(const std::source_location& l) {
    return std::filesystem::path(l.file_name()).filename().string() + ":" + std::to_string(l.line());
}

std::string Nome(const QWidget* w) {
    std::string n = w->objectName().isEmpty() ? std::string("(unnamed)") : w->objectName().toStdString();
    n += std::string(" [") + w->metaObject()->className();
    if (!w->windowTitle().isEmpty()) n += " \"" + w->windowTitle().toStdString() + "\"";
    if (auto* m = qobject_cast<const QMessageBox*>(w)) n += ": " + m->text().toStdString();
    return n + "]";
}

// Closes every modal window open, the one in front first, and names them. Rejecting a dialog ends
// its modal loop; a window that refuses to go is hidden, which ends it all the same.
std::string ChiudiModali() {
    std::string chiuse;
    for (int giro = 0; giro < 32; ++giro) {
        const QPointer<QWidget> w = QApplication::activeModalWidget();
        if (!w) break;
        chiuse += (chiuse.empty() ? "" : ", ") + Nome(w);
        if (auto* d = qobject_cast<QDialog*>(w.data())) d->reject();
        else w->close();
        if (w && QApplication::activeModalWidget() == w.data()) w->hide();
        if (w && QApplication::activeModalWidget() == w.data()) break;
    }
    return chiuse;
}

void Ritira(const std::shared_ptr<Risposta>& r) {
    auto& attese = Modali().attese;
    std::erase(attese, r);
    if (r->timer) {
        r->timer->stop();
        r->timer->deleteLater();
    }
    if (!attese.empty()) attese.front()->orologio.start();
}

// One turn of an answer's timer: only the oldest answer may take a window, so that answers set one
// after another take their windows in the order they open.
void Turno(const std::shared_ptr<Risposta>& r) {
    Stato& s = Modali();
    if (s.attese.empty() || s.attese.front() != r) return;
    const QPointer<QWidget> w = QApplication::activeModalWidget();
    if (w && w != r->davanti) {
        Ritira(r);
        s.ultima = Dove(r->dove) + " answered " + Nome(w);
        const bool giaFallito = ::testing::Test::HasFailure();
        r->azione(w);
        // An answer that failed part-way leaves its window waiting for what never comes.
        if (!giaFallito && ::testing::Test::HasFailure() && w && w->isVisible() &&
            QApplication::activeModalWidget() == w.data()) {
            const std::string nome = Nome(w);
            if (auto* d = qobject_cast<QDialog*>(w.data())) d->reject();
            else w->close();
            if (w && w->isVisible()) w->hide();
            ADD_FAILURE_AT(r->dove.file_name(), static_cast<int>(r->dove.line()))
                << "the answer set here failed and left " << nome << " open: closed";
        }
        return;
    }
    if (!r->orologio.hasExpired(r->entroMs)) return;
    Ritira(r);
    const std::string chiuse = ChiudiModali();
    ADD_FAILURE_AT(r->dove.file_name(), static_cast<int>(r->dove.line()))
        << "no modal window opened within " << r->entroMs << " ms for the answer set here"
        << (chiuse.empty() ? std::string() : "; closed what was open: " + chiuse);
}

// The guard's turn: a modal window in front while no answer waits is closed once it has stood there
// for msSenzaRisposta, and the test fails naming it and the last answer given.
void TurnoGuardia(QTimer* self) {
    Stato& s = Modali();
    QWidget* w = QApplication::activeModalWidget();
    if (!w || !s.attese.empty()) {
        s.senzaRisposta = nullptr;
        return;
    }
    if (w != s.senzaRisposta.data()) {
        s.senzaRisposta = w;
        s.daQuando.start();
        return;
    }
    if (!s.daQuando.hasExpired(s.msSenzaRisposta)) return;
    s.senzaRisposta = nullptr;
    // Closing may ask something modally in turn: a fresh guard watches that while this one waits.
    self->stop();
    self->deleteLater();
    AvviaGuardia();
    const std::string chiuse = ChiudiModali();
    ADD_FAILURE() << "a modal window stood " << s.msSenzaRisposta << " ms with no answer set for it, closed: "
                  << chiuse << (s.ultima.empty() ? std::string() : "; the last answer, set at " + s.ultima);
}

void AvviaGuardia() {
    auto* guardia = new QTimer(qApp);
    guardia->setInterval(50);
    QObject::connect(guardia, &QTimer::timeout, guardia, [guardia] { TurnoGuardia(guardia); });
    guardia->start();
    Modali().guardia = guardia;
}

void FineTest::OnTestEnd(const ::testing::TestInfo&) {
    Stato& s = Modali();
    while (!s.attese.empty()) {
        const std::shared_ptr<Risposta> r = s.attese.front();
        Ritira(r);
        delete r->timer.data();
        ADD_FAILURE_AT(r->dove.file_name(), static_cast<int>(r->dove.line()))
            << "no modal window opened before the end of the test for the answer set here";
    }
    if (const std::string chiuse = ChiudiModali(); !chiuse.empty())
        ADD_FAILURE() << "modal windows left open at the end of the test, closed: " << chiuse
                      << (s.ultima.empty() ? std::string() : "; the last answer, set at " + s.ultima);
    s.ultima.clear();
    s.senzaRisposta = nullptr;
}

}  // namespace modali

void InstallaGuardiaModali() {
    modali::AvviaGuardia();
    ::testing::UnitTest::GetInstance()->listeners().Append(new modali::FineTest);
}

void AllaProssimaModale(std::function<void(QWidget*)> azione, int entroMs, std::source_location dove) {
    auto r = std::make_shared<modali::Risposta>();
    r->azione = std::move(azione);
    r->dove = dove;
    // On a loaded machine the previous dialog can still be closing when the next answer is set.
    r->davanti = QApplication::activeModalWidget();
    r->entroMs = entroMs;
    r->orologio.start();
    auto* timer = new QTimer(qApp);
    timer->setInterval(10);
    r->timer = timer;
    std::weak_ptr<modali::Risposta> debole = r;
    QObject::connect(timer, &QTimer::timeout, timer, [debole] {
        if (const std::shared_ptr<modali::Risposta> r = debole.lock()) modali::Turno(r);
    });
    modali::Modali().attese.push_back(r);
    timer->start();
}

// The name box is written directly: selectFile leaves it as it is while it has the focus, which on a
// loaded machine the dialog may have given it before the answer comes.
void ScegliFile(QWidget* w, const QString& percorso) {
    auto* d = qobject_cast<QFileDialog*>(w);
    ASSERT_NE(d, nullptr) << modali::Nome(w);
    d->selectFile(percorso);
    auto* nome = d->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(nome, nullptr);
    nome->setText(percorso);
    static_cast<QDialog*>(d)->accept();
    EXPECT_FALSE(d->isVisible()) << "the file dialog refused " << percorso.toStdString();
}

void ScegliFile(QWidget* w, const std::filesystem::path& percorso) {
    ScegliFile(w, QString::fromStdString(percorso.string()));
}

void ConfermaOpzioniNuovoProgetto(std::source_location dove) {
    AllaProssimaModale(
        [](QWidget* o) {
            ASSERT_EQ(o->objectName().toStdString(), "frmOpzioniPrg");
            o->findChild<QPushButton*>("cmdNuovoProgetto_0")->click();
        },
        10000, dove);
}

}  // namespace parvela::test
