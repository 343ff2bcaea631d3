/*
 * Serves the option editors with message boxes, the box that asks for a name, the list with its
 * four buttons and the refusal of a value. Texts are looked up by number and joined with project
 * texts, which are held one byte a character and converted at this edge. The input box and the
 * symbol source are functions kept in static holders; an empty holder means the Qt dialog, or
 * empty symbol data. A ListaEditore builds its controls once; Imposta then fills the lines and
 * Seleziona moves the selection, both without running the pick handler.
 */
#include "project/ui/SupportoEditori.h"

#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStringListModel>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "common/Codifica.h"
#include "common/MessaggioRisorsa.h"
#include "common/OffsetLingua.h"
#include "common/Testo.h"
#include "common/ui/SuggerimentoVuoto.h"
#include "platform/MessageSink.h"
#include "project/CampiAdattati.h"
#include "project/Testi.h"
#include "project/VariabiliEsterne.h"

namespace parvela::progetto::ui {
namespace {

// The static is built on first use, so installing a box does not depend on the order in which
// statics of other files are built.
CasellaInput& Installata() {
    static CasellaInput c;
    return c;
}

// The second number counts only beside a first one: with titolo 0 the program's title stands
// alone, whatever titolo2 is.
std::string Titolo(int titolo, int titolo2) {
    if (titolo == 0) return "Parvela";
    std::string t(comune::TestoLingua(titolo));
    if (titolo2 != 0) t += " " + std::string(comune::TestoLingua(titolo2));
    return t;
}

// A name as the project file gives it back: a line break (pasted) is a blank there, and blanks at
// its end are not read back. Taken in that form, the list, the symbol and the set-up's comments show
// what reopening shows, and a pasted break cannot start a line of its own in the set-up source.
std::optional<std::string> NomeComeSalvato(std::optional<std::string> nome) {
    if (!nome) return nome;
    // Breaks turn into blanks before ComeRiletto runs, so a break at the end is already a trailing
    // blank by then. A pasted "\r\n" gives two blanks, one for each character.
    std::replace_if(nome->begin(), nome->end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return ComeRiletto(*nome);
}

}  // namespace

int MessaggioEditore(int id, int titolo, int titolo2, int stile, const std::string& prima, const std::string& dopo) {
    platform::Messaggio m;
    // Only the two project texts are converted: the looked-up text is UTF-8 already, and
    // converting it again would garble its accented letters.
    m.testo = comune::DaSingoloByte(prima) + std::string(comune::TestoLingua(id)) + comune::DaSingoloByte(dopo);
    m.titolo = Titolo(titolo, titolo2);
    m.stile = stile;
    m.idTesto = id;
    m.idTitolo = titolo;
    return platform::CurrentMessageSink()->Mostra(m);
}

void ImpostaCasellaInput(CasellaInput c) { Installata() = std::move(c); }

std::optional<std::string> ChiediTestoEditore(QWidget* padre, int prompt, int titolo, int titolo2,
                                              const std::string& predefinito) {
    const QString p = QString::fromStdString(std::string(comune::TestoLingua(prompt)));
    const QString t = QString::fromStdString(Titolo(titolo, titolo2));
    if (Installata()) return NomeComeSalvato(Installata()(p, t, predefinito));
    QInputDialog d(padre);
    d.setObjectName("InputBox");
    d.setWindowTitle(t);
    d.setLabelText(p);
    d.setTextValue(DaByte(predefinito));
    d.setCancelButtonText(QString::fromStdString(std::string(comune::TestoLingua(318))));  // Qt's own stays English
    // The same dialog object runs again on each pass, which keeps the typed name in the box.
    // Cancel or a name that can be kept ends the loop.
    for (;;) {
        if (d.exec() != QDialog::Accepted) return std::nullopt;
        // A character the file's code page lacks would be stored as '?': the user is told which, and
        // the box comes back with the name as typed.
        const std::string fuori = comune::CaratteriNonTenuti(d.textValue().toStdString());
        if (fuori.empty()) return NomeComeSalvato(AByte(d.textValue()));
        platform::Messaggio m;
        m.testo = std::string(comune::TestoLingua(kMsgNomeEditoreNonTenuto)) + " " + fuori;
        m.titolo = Titolo(titolo, titolo2);
        m.stile = platform::Stile::Exclamation;
        m.idTesto = kMsgNomeEditoreNonTenuto;
        m.idTitolo = titolo;
        platform::CurrentMessageSink()->Mostra(m);
    }
}

ListaEditore::ListaEditore(QWidget* padre, QBoxLayout* radice, const QString& titolo, const QString& nome,
                           const std::array<QString, 4>& nomi, const std::array<std::function<void()>, 3>& azioni,
                           std::function<void(int)> salva, std::function<void(int)> scelta,
                           std::map<QString, QWidget*>& registro) {
    auto* colonna = new QVBoxLayout;
    radice->addLayout(colonna);
    auto* etichetta = new QLabel(padre);
    etichetta->setObjectName(titolo);
    registro[titolo] = etichetta;
    colonna->addWidget(etichetta);
    vista = new QListView(padre);
    vista->setObjectName(nome);
    registro[nome] = vista;
    righe = new QStringListModel(vista);
    vista->setModel(righe);
    vista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vista->setUniformItemSizes(true);  // up to 255 lines
    // setModel gives the view its selection model, so this connection has to come after it. Row 0
    // is reported as 1, which leaves 0 free for no row.
    QObject::connect(vista->selectionModel(), &QItemSelectionModel::currentRowChanged, vista,
                     [scelta](const QModelIndex& i) { scelta(i.isValid() ? i.row() + 1 : 0); });
    colonna->addWidget(vista);
    auto* g = new QGridLayout;
    colonna->addLayout(g);
    for (size_t k = 0; k < 4; ++k) {
        auto* b = new QPushButton(padre);
        b->setObjectName(nomi[k]);
        registro[nomi[k]] = b;
        g->addWidget(b, int(k) / 2, int(k) % 2);
        // The fourth button's handler holds `this`, so the ListaEditore must stay at its address
        // while the buttons live: it cannot be copied or moved elsewhere once built.
        if (k < 3) QObject::connect(b, &QPushButton::clicked, b, azioni[k]);
        else
            QObject::connect(b, &QPushButton::clicked, b, [this, salva] {
                if (const int id = Selezionata()) salva(id);
            });
        bottoni[k] = b;
    }
}

int ListaEditore::Selezionata() const {
    const QModelIndex i = vista->selectionModel()->currentIndex();
    // Both tests are needed, since a row can stay current after it has been deselected.
    return i.isValid() && vista->selectionModel()->isSelected(i) ? i.row() + 1 : 0;
}

// The row counts from 0 here, while Selezionata counts from 1: after Seleziona(0), Selezionata
// gives 1.
void ListaEditore::Seleziona(int riga) {
    const QSignalBlocker blocco(vista->selectionModel());
    if (riga < 0) vista->selectionModel()->clear();
    else vista->selectionModel()->setCurrentIndex(righe->index(riga), QItemSelectionModel::ClearAndSelect);
}

void ListaEditore::Imposta(const QStringList& r) {
    // Covers the new lines as well as the clearing, so that refilling the list is not taken for
    // the user picking nothing.
    const QSignalBlocker blocco(vista->selectionModel());
    righe->setStringList(r);
    vista->selectionModel()->clear();
    // An empty list names the button that adds to it, in the language its caption was last set in.
    comune::ui::SuggerimentoVuoto(vista)->setText(QString::fromStdString(std::string(comune::TestoLingua(kMsgListaVuota))) +
                                                  " \"" + QString(bottoni[0]->text()).remove(QLatin1Char('&')) + "\".");
}

namespace {
FonteSimboli& Fonte() {
    static FonteSimboli fonte;
    return fonte;
}
}  // namespace

void ImpostaFonteSimboli(FonteSimboli fonte) { Fonte() = std::move(fonte); }

SimboliData SimboliDi(DocumentoProgetto& documento, int ultimoIndiceData) {
    return Fonte() ? Fonte()(documento, ultimoIndiceData) : SimboliData{};
}

QString DidascaliaAccanto(const QWidget* casella) {
    const QWidget* padre = casella ? casella->parentWidget() : nullptr;
    if (!padre) return {};
    // The box may sit in one of several grids under its parent; indexOf gives -1 for a grid that
    // does not hold it directly.
    for (const QGridLayout* g : padre->findChildren<QGridLayout*>()) {
        const int i = g->indexOf(const_cast<QWidget*>(casella));
        if (i < 0) continue;
        int r = 0, c = 0, rs = 0, cs = 0;
        g->getItemPosition(i, &r, &c, &rs, &cs);
        const QLayoutItem* sinistra = c > 0 ? g->itemAtPosition(r, c - 1) : nullptr;
        const auto* l = sinistra ? qobject_cast<const QLabel*>(sinistra->widget()) : nullptr;
        if (!l) return {};
        // "Baud :" becomes "Baud": the colon is cut between two trims, as a blank may stand before
        // it.
        QString t = l->text().trimmed();
        while (t.endsWith(':')) t.chop(1);
        return t.trimmed();
    }
    return {};
}

void RifiutaValore(QWidget* casella, const QString& campo, const std::string& valore) {
    // The message's texts are UTF-8; the value is as the project holds it, one byte a character.
    comune::MessaggioRisorsa(kMsgValoreNonAccettato, 0, platform::Stile::Exclamation,
                             "\n\"" + campo.toStdString() + "\" = " + comune::DaSingoloByte(valore));
    // The focus moves after the message has been shown, so the user comes back to the box to mend.
    if (casella) casella->setFocus();
}

}  // namespace parvela::progetto::ui
