#include "project/ui/SupportoEditori.h"

#include <QInputDialog>
#include <algorithm>

#include "common/Codifica.h"
#include "common/OffsetLingua.h"
#include "ladder/StatoLadder.h"
#include "platform/MessageSink.h"
#include "project/VariabiliEsterne.h"

namespace parvela::progetto::ui {
namespace {

CasellaInput& Installata() {
    static CasellaInput c;
    return c;
}

std::string Titolo(int titolo, int titolo2) {
    if (titolo == 0) return "Parvela";
    std::string t(TestoLingua(titolo));
    if (titolo2 != 0) t += " " + std::string(TestoLingua(titolo2));
    return t;
}

}  // namespace

QString QTesto(const std::string& singoloByte) { return QString::fromStdString(DaSingoloByte(singoloByte)); }
std::string BTesto(const QString& testo) { return ASingoloByte(testo.toStdString()); }

int MessaggioEditore(int id, int titolo, int titolo2, int stile, const std::string& prima, const std::string& dopo) {
    platform::Messaggio m;
    m.testo = DaSingoloByte(prima) + std::string(TestoLingua(id)) + DaSingoloByte(dopo);
    m.titolo = Titolo(titolo, titolo2);
    m.stile = stile;
    m.idTesto = id;
    m.idTitolo = titolo;
    return platform::CurrentMessageSink()->Mostra(m);
}

void ImpostaCasellaInput(CasellaInput c) { Installata() = std::move(c); }

std::optional<std::string> ChiediTestoEditore(QWidget* padre, int prompt, int titolo, int titolo2,
                                              const std::string& predefinito) {
    const QString p = QString::fromStdString(std::string(TestoLingua(prompt)));
    const QString t = QString::fromStdString(Titolo(titolo, titolo2));
    if (Installata()) return Installata()(p, t, predefinito);
    QInputDialog d(padre);
    d.setObjectName("InputBox");
    d.setWindowTitle(t);
    d.setLabelText(p);
    d.setTextValue(QTesto(predefinito));
    if (d.exec() != QDialog::Accepted) return std::nullopt;
    return BTesto(d.textValue());
}

SimboliData SimboliCorrenti(int ultimoIndiceData) {
    auto& tabella = ladder::Ladder().TabellaSimboli;
    // The table begins with the DATA words, one entry per DATA number.
    const int ultimo = std::min(ultimoIndiceData, int(tabella.size()) - 1);
    return {ultimo, [](int n, const std::string& s) {
                auto& t = ladder::Ladder().TabellaSimboli;
                if (n >= 0 && size_t(n) < t.size()) t[size_t(n)].Simbolico = s;
            }};
}

}  // namespace parvela::progetto::ui
