/*
 * Builds and runs the dialog that links a range of pages through a next-page and a previous-page
 * key, or removes such links, as a flag fixed at construction decides. The combo boxes themselves
 * hold the choice: each press of the action button reads a request from them by index, has it
 * checked against the project, asks before other macros are replaced and hands it to the callback
 * that edits the project. The dialog stays open afterwards.
 */
#include "keys/ui/frmAutoLink.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "common/Codifica.h"
#include "common/MessaggioRisorsa.h"
#include "common/ui/TestoUi.h"

namespace parvela::tasti::ui {

using comune::ui::TestoUi;
namespace ps = platform::Stile;

constexpr int kMsgAltreMacro = 9828;

namespace {

QLabel* Etichetta(QWidget* padre, const char* nome, const char* colore) {
    auto* l = new QLabel(padre);
    l->setObjectName(nome);
    l->setStyleSheet(QString("color: %1;").arg(colore));
    return l;
}

QComboBox* Lista(QWidget* padre, const char* nome) {
    auto* c = new QComboBox(padre);
    c->setObjectName(nome);
    c->setEditable(false);
    return c;
}

}  // namespace

// The project is kept by reference and must outlive the dialog. The key names are copied, and
// their order must stay that of the two key lists, whose indexes lead back to them.
frmAutoLink::frmAutoLink(const progetto::ModelloProgetto& progetto, const std::vector<std::string>& tasti, bool crea,
                         Esecuzione esegui, QWidget* padre)
    : QDialog(padre), progetto_(progetto), tasti_(tasti), crea_(crea), esegui_(std::move(esegui)) {
    setObjectName("frmAutoLink");
    // Only a title bar is requested, with no close button in it, so the dialog is left through
    // cmdChiudi or the Esc key.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    auto* v = new QVBoxLayout(this);
    auto* cornice = new QFrame(this);
    cornice->setObjectName("fraAutoLink");
    // A plain frame paints its palette's Window colour only with auto-fill on; without it the
    // white and cyan labels would lie on the dialog's own background.
    cornice->setAutoFillBackground(true);
    QPalette pal = cornice->palette();
    pal.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    cornice->setPalette(pal);
    auto* g = new QGridLayout(cornice);
    lblTitolo = Etichetta(cornice, "lblTitolo", "white");
    lblTitolo->setAlignment(Qt::AlignCenter);
    g->addWidget(lblTitolo, 0, 0, 1, 3);
    // The page labels in light cyan, the key and ring labels in white.
    lblPaginaIni = Etichetta(cornice, "lblPaginaIni", "#80ffff");
    lblPaginaFin = Etichetta(cornice, "lblPaginaFin", "#80ffff");
    lblIncPage = Etichetta(cornice, "lblIncPage", "white");
    lblDecPage = Etichetta(cornice, "lblDecPage", "white");
    lblCloseLink = Etichetta(cornice, "lblCloseLink", "white");
    cmbPaginaIni = Lista(cornice, "cmbPaginaIni");
    cmbPaginaFin = Lista(cornice, "cmbPaginaFin");
    cmbIncPage = Lista(cornice, "cmbIncPage");
    cmbDecPage = Lista(cornice, "cmbDecPage");
    cmbCloseLink = Lista(cornice, "cmbCloseLink");
    const std::pair<QLabel*, QComboBox*> righe[] = {{lblPaginaIni, cmbPaginaIni}, {lblPaginaFin, cmbPaginaFin},
                                                     {lblIncPage, cmbIncPage},     {lblDecPage, cmbDecPage},
                                                     {lblCloseLink, cmbCloseLink}};
    // Row 0 belongs to the title, so the five pairs take rows 1 to 5.
    int riga = 1;
    for (const auto& [l, c] : righe) {
        g->addWidget(l, riga, 0);
        QLabel* uguale = Etichetta(cornice, "", "white");
        uguale->setText("=");
        g->addWidget(uguale, riga, 1);
        g->addWidget(c, riga, 2);
        ++riga;
    }
    g->setColumnStretch(2, 1);
    v->addWidget(cornice);

    // Pages numbered from 0, as MAC_PAGE takes them: entry p is array page p + 1.
    const int n = progetto::Ub(progetto.Lingue) < 1 ? 0 : progetto::Ub(progetto.Lingue[1].Pagine);
    // With three pages n is 3 and both lists hold 0, 1 and 2; without language 1 n is 0 and they
    // stay empty.
    for (int p = 0; p < n; ++p) {
        cmbPaginaIni->addItem(QString::number(p));
        cmbPaginaFin->addItem(QString::number(p));
    }
    // The names are converted for display only: a request carries the stored form, taken from
    // tasti_ at the same index.
    for (const std::string& t : tasti) {
        cmbIncPage->addItem(QString::fromStdString(comune::DaSingoloByte(t)));
        cmbDecPage->addItem(QString::fromStdString(comune::DaSingoloByte(t)));
    }
    // Entry 0 closes the ring and is preselected. Richiesta tests the index, not the text, so
    // these two entries must keep their order.
    cmbCloseLink->addItem(TestoUi(674));
    cmbCloseLink->addItem("No");
    // An empty list stays at index -1, which Richiesta has to allow for.
    for (QComboBox* c : {cmbPaginaIni, cmbPaginaFin, cmbIncPage, cmbDecPage, cmbCloseLink}) c->setCurrentIndex(0);

    cmdEsegui = new QPushButton(style()->standardIcon(QStyle::SP_DialogApplyButton), "", this);
    cmdEsegui->setObjectName("cmdEsegui");
    cmdEsegui->setDefault(true);
    cmdChiudi = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), "", this);
    cmdChiudi->setObjectName("cmdChiudi");
    // With no key that may carry a macro there is nothing to link.
    cmdEsegui->setEnabled(!tasti.empty() && n > 1);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(cmdEsegui);
    pulsanti->addWidget(cmdChiudi);
    pulsanti->addStretch();
    v->addLayout(pulsanti);
    connect(cmdEsegui, &QPushButton::clicked, this, &frmAutoLink::Esegui);
    connect(cmdChiudi, &QPushButton::clicked, this, &QDialog::reject);
    // The captions must be in place before the size is fixed, because minimumSizeHint measures
    // them.
    ChangeLangAutoLink();
    // The design's size, wider where the captions in the interface language need it.
    setFixedSize(QSize(351, 256).expandedTo(minimumSizeHint()));
}

// Linking and removing share the page and button captions; the title, key and ring captions come
// in two sets chosen by crea_.
void frmAutoLink::ChangeLangAutoLink() {
    setWindowTitle(crea_ ? QString("Auto Link") : TestoUi(329));
    lblTitolo->setText(TestoUi(crea_ ? 632 : 330));
    lblIncPage->setText(TestoUi(crea_ ? 670 : 735));
    lblDecPage->setText(TestoUi(crea_ ? 671 : 736));
    lblCloseLink->setText(TestoUi(crea_ ? 676 : 737));
    lblPaginaIni->setText(TestoUi(668));
    lblPaginaFin->setText(TestoUi(669));
    cmdEsegui->setText(TestoUi(328));
    cmdChiudi->setText(TestoUi(401));
}

RichiestaCollegamento frmAutoLink::Richiesta() const {
    RichiestaCollegamento r;
    // The list index is the page number itself, counted from 0: choosing "2" gives 2, which is
    // array page 3. An empty list gives -1.
    r.paginaIniziale = cmbPaginaIni->currentIndex();
    r.paginaFinale = cmbPaginaFin->currentIndex();
    // An index of -1, from an empty list, becomes an empty key name instead of a read outside
    // tasti_.
    auto tasto = [this](const QComboBox* c) {
        const int i = c->currentIndex();
        return i >= 0 && size_t(i) < tasti_.size() ? tasti_[size_t(i)] : std::string();
    };
    r.tastoIncremento = tasto(cmbIncPage);
    r.tastoDecremento = tasto(cmbDecPage);
    r.chiudiAnello = cmbCloseLink->currentIndex() == 0;
    r.crea = crea_;
    return r;
}

void frmAutoLink::Esegui() {
    // Read once, so that the check, the question and the edit all work on the same choice.
    const RichiestaCollegamento r = Richiesta();
    const VerificaCollegamento v = VerificaRichiesta(progetto_, r);
    if (v.esito != EsitoCollegamento::Fatto) {
        const int id = MessaggioEsito(v.esito);
        // The detail, when there is one, follows the message text after a space.
        if (v.dettaglio.empty()) comune::MessaggioRisorsa(id, 0, ps::Critical);
        else comune::MessaggioRisorsa(id, 0, ps::Critical, " " + comune::DaSingoloByte(v.dettaglio));
        return;
    }
    // The project keeps no undo: a link that would replace a macro of the user's own is asked first.
    if (const std::vector<int> pagine = PagineConAltreMacro(progetto_, r); !pagine.empty()) {
        std::string elenco;
        // The separator goes before each page but the first: pages 2 and 5 give "2, 5".
        for (int pagina : pagine) elenco += (elenco.empty() ? "" : ", ") + std::to_string(pagina);
        if (comune::MessaggioRisorsaCon(kMsgAltreMacro, 0, ps::Question | ps::YesNo, elenco) != platform::Risposta::Yes)
            return;
    }
    // A callback that returns false has already told the user why, so the dialog adds no message
    // and does not report success.
    if (!esegui_(r)) return;
    comune::MessaggioRisorsa(249, 0, ps::Information);
}

}  // namespace parvela::tasti::ui
