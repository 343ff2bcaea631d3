#pragma once
// What the list editors of the option windows share: their message boxes by string number, the
// input box that names an entry (replaceable, so that tests answer it), and the text conversions
// at the window edge.
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "common/ui/TestoUi.h"
#include "project/DocumentoProgetto.h"
#include "project/VariabiliEsterne.h"

class QBoxLayout;
class QListView;
class QPushButton;
class QStringListModel;
class QWidget;

namespace parvela::progetto::ui {

using comune::ui::AByte;
using comune::ui::DaByte;

// The object name of the i-th control of a row of like controls ("txtParam_3").
inline QString NomeIndice(const char* nome, int i) { return QString(nome) + "_" + QString::number(i); }

// A box whose text is message `id` between `prima` and `dopo` (single-byte project texts), titled
// with message `titolo` and, when given, a blank and message `titolo2` (0: the program's title).
int MessaggioEditore(int id, int titolo, int titolo2, int stile, const std::string& prima = {},
                     const std::string& dopo = {});

// The reason a typed name is asked again: it holds characters the project file cannot keep (they are
// named after it), which would be stored as '?'.
inline constexpr int kMsgNomeEditoreNonTenuto = 9674;

// The input box: prompt, title and default text in; the typed text out, nullopt on cancel.
using CasellaInput = std::function<std::optional<std::string>(const QString& prompt, const QString& titolo,
                                                              const std::string& predefinito)>;
// Installs the box the editors use; an empty function restores the program's own.
void ImpostaCasellaInput(CasellaInput c);
std::optional<std::string> ChiediTestoEditore(QWidget* padre, int prompt, int titolo, int titolo2,
                                              const std::string& predefinito);

// The caption the user reads beside a box: the label to its left in its grid, without the colon
// it may end in; empty when it has none.
QString DidascaliaAccanto(const QWidget* casella);
// "Value not accepted:" and the field named by its caption (in the interface language), the value
// and its range; the box takes the focus.
void RifiutaValore(QWidget* casella, const QString& campo, const std::string& valore);

// What an empty list of an editor shows, before the caption of its add button.
inline constexpr int kMsgListaVuota = 9580;

// The list of a list editor: a view of its lines with the selection as a 1-based position, and the
// add, delete, rename and store buttons under it. The column -- its title label `titolo`, the list
// `nome` and the buttons -- is added to `radice`, every control kept in `registro` by object name.
// The store button stores the line selected (`salva` with its position) and on none does nothing;
// `scelta` runs when the user picks a line.
struct ListaEditore {
    ListaEditore(QWidget* padre, QBoxLayout* radice, const QString& titolo, const QString& nome,
                 const std::array<QString, 4>& nomiBottoni, const std::array<std::function<void()>, 3>& azioni,
                 std::function<void(int)> salva, std::function<void(int)> scelta,
                 std::map<QString, QWidget*>& registro);
    int Selezionata() const;  // 0 for none
    void Seleziona(int riga);  // -1 none; the pick handling does not run
    void Imposta(const QStringList& righe);  // the lines, none selected; an empty list shows how to add

    QListView* vista = nullptr;
    QStringListModel* righe = nullptr;
    std::array<QPushButton*, 4> bottoni{};
};

// Where the editors write the names of external variables: the symbol table of the document they
// edit, by DATA number. The symbol table lives above the project: the composition root installs it;
// without one nothing is written.
using FonteSimboli = std::function<SimboliData(DocumentoProgetto& documento, int ultimoIndiceData)>;
void ImpostaFonteSimboli(FonteSimboli fonte);
SimboliData SimboliDi(DocumentoProgetto& documento, int ultimoIndiceData);

}  // namespace parvela::progetto::ui
