#include "docs/ui/frmGuida.h"

#include <QAction>
#include <QEvent>
#include <QPointer>
#include <QShortcut>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

#include "common/FileEsterno.h"
#include "common/OffsetLingua.h"
#include "common/ui/TestoUi.h"
#include "docs/Guida.h"
#include "platform/ProgramFolder.h"

namespace parvela::docs::ui {

namespace {

// Pages and their pictures are read by the rule for outside files, so that a page replaced by a
// pipe or a device cannot hold the viewer.
class VistaGuida : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;
    QVariant loadResource(int tipo, const QUrl& nome) override {
        if (!nome.isLocalFile()) return QTextBrowser::loadResource(tipo, nome);
        const comune::LetturaEsterna l = comune::LeggiFileEsterno(nome.toLocalFile().toStdString(), comune::TipoFileEsterno::Guida);
        if (!l.ok) return QVariant();
        return QByteArray(l.bytes.data(), static_cast<qsizetype>(l.bytes.size()));
    }
};

}  // namespace

frmGuida::frmGuida(QWidget* padre) : QWidget(padre, Qt::Window) {
    setObjectName("frmGuida");

    resize(760, 560);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    auto* barra = new QToolBar(this);
    barra->setObjectName("tbGuida");
    txtGuida = new VistaGuida(this);
    txtGuida->setObjectName("txtGuida");
    // Links between pages stay in the viewer; a web address goes to the desktop's browser.
    txtGuida->setOpenExternalLinks(true);
    QAction* indice = barra->addAction(QString(), this, [this] { MostraArgomento(Argomenti().front().nome); });
    indice->setObjectName("cmdIndice");
    QAction* indietro = barra->addAction(QString(), txtGuida, &QTextBrowser::backward);
    indietro->setObjectName("cmdIndietro");
    QAction* avanti = barra->addAction(QString(), txtGuida, &QTextBrowser::forward);
    avanti->setObjectName("cmdAvanti");
    indietro->setEnabled(false);
    avanti->setEnabled(false);
    connect(txtGuida, &QTextBrowser::backwardAvailable, indietro, &QAction::setEnabled);
    connect(txtGuida, &QTextBrowser::forwardAvailable, avanti, &QAction::setEnabled);
    connect(txtGuida, &QTextBrowser::sourceChanged, this, [this](const QUrl& url) {
        argomento_ = url.fileName().chopped(url.fileName().endsWith(".html") ? 5 : 0).toStdString();
    });
    l->addWidget(barra);
    l->addWidget(txtGuida);
    // Escape closes it, as it closes the program's dialogs.
    auto* chiudi = new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &QWidget::close);
    chiudi->setObjectName("scChiudi");
    chiudi->setContext(Qt::WindowShortcut);
    Didascalie();
}

void frmGuida::changeEvent(QEvent* e) {
    // Like the program's other windows, it follows the interface language when it comes to the front.
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) Didascalie();
    // A language chosen while it is open: the page shown is read again from that language's folder.
    if (e->type() == QEvent::LanguageChange) {
        Didascalie();
        if (!argomento_.empty() && offsetPagina_ != comune::OffsetLingua()) MostraArgomento(argomento_);
    }
    QWidget::changeEvent(e);
}

void frmGuida::Didascalie() {
    setWindowTitle("Parvela - " + comune::ui::TestoUi(9953));
    const std::pair<const char*, int> voci[] = {{"cmdIndice", 9950}, {"cmdIndietro", 9951}, {"cmdAvanti", 9952}};
    for (const auto& [nome, testo] : voci)
        if (auto* a = findChild<QAction*>(nome)) a->setText(comune::ui::TestoUi(testo));
}

void frmGuida::MostraArgomento(const std::string& argomento) {
    const auto pagina = PaginaGuida(platform::ProgramFolder(), comune::OffsetLingua(), argomento);
    offsetPagina_ = comune::OffsetLingua();
    if (pagina.empty()) {
        argomento_ = argomento;
        txtGuida->setHtml(QString("<h2>%1</h2><p>%2 <b>%3</b></p><p>%4 <tt>%5</tt></p>")
                              .arg(comune::ui::TestoUi(9953).toHtmlEscaped(), comune::ui::TestoUi(9978).toHtmlEscaped(),
                                   QString::fromStdString(argomento).toHtmlEscaped(),
                                   comune::ui::TestoUi(9979).toHtmlEscaped(),
                                   QString::fromStdString((platform::ProgramFolder() / "Help").string())
                                       .toHtmlEscaped()));
        return;
    }
    txtGuida->setSource(QUrl::fromLocalFile(QString::fromStdString(pagina.string())));
    argomento_ = argomento;
}

frmGuida* ApriGuida(QWidget* padre, const std::string& argomento) {
    static QPointer<frmGuida> guida;
    if (!guida) {
        guida = new frmGuida(padre);
        guida->setAttribute(Qt::WA_DeleteOnClose);
    } else if (guida->parentWidget() != padre) {
        // Over a modal dialog the help must belong to the dialog, or the dialog's modality blocks it.
        guida->setParent(padre, guida->windowFlags());
    }
    guida->Didascalie();  // the interface language may have changed since it opened
    guida->MostraArgomento(argomento);
    guida->show();
    guida->raise();
    guida->activateWindow();
    return guida;
}

}  // namespace parvela::docs::ui
