#pragma once
// A string-table text for a window: the table is UTF-8, as Qt takes it.
#include <QHeaderView>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTableWidget>
#include <QVariant>
#include <initializer_list>

#include "common/Codifica.h"
#include "common/OffsetLingua.h"

namespace parvela::comune::ui {

inline QString TestoUi(int numero) {
    const std::string_view t = TestoLingua(numero);
    return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
}

// Project and terminal texts are single-byte; a window shows them, and gives them back, through
// these two only.
inline QString DaByte(std::string_view bytes, CodePage pagina = CodePage::Windows1252) {
    return QString::fromStdString(DaSingoloByte(bytes, pagina));
}
inline std::string AByte(const QString& testo, CodePage pagina = CodePage::Windows1252) {
    return ASingoloByte(testo.toStdString(), pagina);
}

// A path to and from a window: the file system's bytes, never the project's single-byte text.
inline QString DaPercorso(std::string_view percorso) { return QString::fromStdString(PercorsoLeggibile(percorso)); }
inline std::string APercorso(const QString& percorso) { return percorso.toStdString(); }
// A file name as a menu item's caption, shown as it is: a menu takes "&" for its access-key mark (so
// it is doubled) and a tab for the start of the shortcut column (so it shows as the tab's own symbol).
inline QString VoceMenuDaPercorso(std::string_view nome) {
    return DaPercorso(nome).replace(u'&', QStringLiteral("&&")).replace(u'\t', QChar(0x2409));
}

// A caption that follows the interface language: text `numero` (without its accelerator mark when
// `senzaAcceleratore`) followed by `dopo`, set in `proprieta` now and again by RiDidascalie.
template <class T>
T* Didascalia(T* o, int numero, const QString& dopo = {}, const char* proprieta = "text", bool senzaAcceleratore = false) {
    o->setProperty("didascalia.numero", numero);
    o->setProperty("didascalia.dopo", dopo);
    o->setProperty("didascalia.proprieta", QByteArray(proprieta));
    o->setProperty("didascalia.senzaAcceleratore", senzaAcceleratore);
    QString t = TestoUi(numero);
    if (senzaAcceleratore) t.remove('&');
    o->setProperty(proprieta, t + dopo);
    return o;
}

// A column narrower than its heading in the language shown widens to it; a wider one keeps its width.
inline void ColonneAlmenoIntestazioni(QTableWidget* t) {
    QHeaderView* h = t->horizontalHeader();
    for (int c = 0; c < t->columnCount(); ++c)
        if (const int serve = h->sectionSizeHint(c); h->sectionSize(c) < serve) h->resizeSection(c, serve);
}

// A table's column headers from the table, kept for RiDidascalie; no column narrower than its heading.
inline void DidascalieColonne(QTableWidget* t, std::initializer_list<int> numeri) {
    QVariantList l;
    QStringList testi;
    for (int n : numeri) {
        l << n;
        testi << TestoUi(n);
    }
    t->setProperty("didascalia.colonne", l);
    t->setHorizontalHeaderLabels(testi);
    ColonneAlmenoIntestazioni(t);
}

// Sets again, in the interface language now set, every caption Didascalia and DidascalieColonne
// gave `radice` and the objects under it.
inline void RiDidascalie(QObject* radice) {
    QList<QObject*> tutti = radice->findChildren<QObject*>();
    tutti.prepend(radice);
    for (QObject* o : tutti) {
        if (const QVariant n = o->property("didascalia.numero"); n.isValid()) {
            QString t = TestoUi(n.toInt());
            if (o->property("didascalia.senzaAcceleratore").toBool()) t.remove('&');
            o->setProperty(o->property("didascalia.proprieta").toByteArray().constData(),
                           t + o->property("didascalia.dopo").toString());
        }
        if (const QVariant c = o->property("didascalia.colonne"); c.isValid())
            if (auto* t = qobject_cast<QTableWidget*>(o)) {
                QStringList testi;
                for (const QVariant& n : c.toList()) testi << TestoUi(n.toInt());
                t->setHorizontalHeaderLabels(testi);
                ColonneAlmenoIntestazioni(t);
            }
    }
}

}  // namespace parvela::comune::ui
