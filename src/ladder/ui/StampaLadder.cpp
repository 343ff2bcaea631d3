#include "ladder/ui/StampaLadder.h"

#include <algorithm>
#include <map>

#include <QDate>
#include <QLocale>
#include <QPainter>
#include <QPrinter>

#include "common/ErroriStampa.h"
#include "common/ui/StampanteQt.h"

#include "common/ui/TestoUi.h"
#include "catalogue/ConfigurazioneTerminale.h"
#include "ladder/Reti.h"
#include "ladder/StatoLadder.h"
#include "project/DocumentoProgetto.h"
#include "project/Progetto.h"
#include "ladder/draw/DisegnoCella.h"
#include "ladder/ui/SupportoDialoghi.h"
#include "common/RigaFile.h"

namespace parvela::ladder::ui {

namespace {

// The printer as the printout walks it: a current position and font size in twips. The painter may
// be the caller's, already on the printer (a project printout that goes on onto the same document).
class Foglio {
public:
    Foglio(QPrinter& stampante, QPainter& pittore, int& numeroPagina, std::function<void(int, bool)> passo,
           bool scritto)
        : s_(stampante), p_(pittore), pagina_(numeroPagina), passo_(std::move(passo)), scritto_(scritto) {
        p_.save();
        p_.resetTransform();
        const int risoluzione = comune::ui::RisoluzioneStampa(s_);
        const double scala = risoluzione / 1440.0;
        p_.scale(scala, scala);
        altezza = static_cast<int>(Carta().pageLayout().paintRectPixels(risoluzione).height() / scala);
        larghezza = static_cast<int>(Carta().pageLayout().paintRectPixels(risoluzione).width() / scala);
        Dimensione(8);
    }
    ~Foglio() { p_.restore(); }
    Foglio(const Foglio&) = delete;
    Foglio& operator=(const Foglio&) = delete;
    void Dimensione(int punti) {
        punti_ = punti;
        QFont f("Courier New");
        f.setStyleHint(QFont::Monospace);
        f.setPixelSize(punti * 20);
        p_.setFont(f);
        riga_ = QFontMetrics(f).height();
        carattere_ = QFontMetrics(f).horizontalAdvance(u'M');
    }
    // The step between a box's operand lines: the layout's `passo`, or more where the font in use
    // (not the one the layout was drawn for, which the system lacks) hangs its underscore so low, or
    // its letters so high, that one line's underscore would run into the letters of the next.
    int PassoRighe(int passo) {
        auto it = passi_.find(punti_);
        if (it == passi_.end()) {
            const QFontMetrics m(p_.font());
            const int sotto = m.tightBoundingRect(QStringLiteral("_")).bottom();
            const int sopra = -m.tightBoundingRect(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789")).top();
            it = passi_.emplace(punti_, sotto + sopra + 5).first;  // and a quarter point between
        }
        return std::max(passo, it->second);
    }
    // The characters of the current size that fit between x and the sheet's right edge.
    int Colonne() const { return carattere_ > 0 ? (larghezza - x) / carattere_ : 0; }
    // A text wider than the sheet goes on at the same x on the next lines: past the edge it is not
    // printed. The pieces are cut by characters, never inside one. A line that would pass the
    // sheet's end goes on at the top of a new numbered sheet, at the same x and size: below the end
    // it would not be on paper.
    void Scrivi(const QString& t) {
        const int colonne = Colonne();
        const qsizetype n = colonne > 0 ? colonne : -1;
        const int x0 = x;
        qsizetype da = 0;
        do {
            const QString pezzo = t.mid(da, n);
            // An empty line only moves down: it begins no sheet of its own.
            if (!pezzo.isEmpty() && y + riga_ > altezza && y > 200) {
                const int punti = punti_;
                NuovaPagina(5000, true);
                x = x0;
                Dimensione(punti);
            }
            if (!pezzo.isEmpty()) {
                p_.drawText(QRect(x, y, 40000, riga_), Qt::AlignLeft | Qt::AlignTop, pezzo);
                if (!pezzo.trimmed().isEmpty()) scritto_ = true;
            }
            da += pezzo.size();
            y += riga_;
        } while (da < t.size());
        x = 0;
    }
    // A cell's text, at x up to `destra`: one that does not fit is cut at the last character that
    // does and ends in an ellipsis, and nothing of it is inked past `destra`, so that it is never
    // read together with the next cell's. What was drawn is returned.
    QString InCella(const QString& t, int destra) {
        const QFontMetrics m(p_.font());
        const int spazio = std::max(0, destra - x);
        const QString visto = m.horizontalAdvance(t) <= spazio ? t : m.elidedText(t, Qt::ElideRight, spazio);
        if (!visto.isEmpty()) {
            p_.save();
            p_.setClipRect(QRect(x, y, spazio, riga_), Qt::IntersectClip);
            p_.drawText(QRect(x, y, spazio, riga_), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, visto);
            p_.restore();
            if (!visto.trimmed().isEmpty()) scritto_ = true;
        }
        y += riga_;
        x = 0;
        return visto;
    }
    // The program's texts (names, operands, comments, the instruction list) are single-byte; the
    // path and the captions are not, and go through Scrivi as they are.
    void Testo(const std::string& t) { Scrivi(DaByte(t)); }
    QString Numero() {
        // The date as the user's system writes it short.
        return "Pag. " + QString::number(pagina_++) + "     " +
               QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
    }
    // A sheet that holds nothing yet is the new sheet: no blank sheet is ejected.
    void NuovaPagina(int x0, bool numerata) {
        if (scritto_) {
            if (!Carta().newPage()) rifiutato_ = true;
            ++fogli_;
            scritto_ = false;
        }
        Passo(false);
        y = 0;
        x = x0;
        Dimensione(8);
        if (numerata) Scrivi(Numero());
        y = 200;
    }
    void Controlla(int limite) {
        if (y > altezza - limite) NuovaPagina(5000, true);
    }
    QPainter& Pittore() { return p_; }
    // Something was drawn on the sheet besides its texts (a cell's picture).
    void Segna() { scritto_ = true; }
    int Fogli() const { return fogli_; }
    // The printer refused a new sheet: what followed is not on paper.
    bool Rifiutato() const { return rifiutato_; }
    void Passo(bool rete) {
        if (passo_) passo_(fogli_, rete);
    }

    int x = 0, y = 0, altezza = 0, larghezza = 0;

private:
    QPrinter& s_;
    // The printer as the paint device it is: sheets and the page layout need nothing of the printing module.
    QPagedPaintDevice& Carta() { return s_; }
    QPainter& p_;
    int& pagina_;
    std::function<void(int, bool)> passo_;
    int riga_ = 0, fogli_ = 0, carattere_ = 0, punti_ = 8;
    std::map<int, int> passi_;  // PassoRighe's need, by font size
    bool scritto_ = false;  // the current sheet holds something
    bool rifiutato_ = false;
};

// The cell's picture as the editor shows it, `l` twips wide and 870 high.
void DisegnaElemento(QPainter& p, const CComponente& c, int x0, int y0, int l) {
    p.save();
    p.translate(x0, y0);
    p.scale(static_cast<double>(l) / draw::kLarghezzaCella, 870.0 / draw::kAltezzaCella);
    draw::DisegnaImmagineCella(p, c, QRect(0, 0, draw::kLarghezzaCella, draw::kAltezzaCella));
    p.restore();
}

// One network: its heading, its cells and its row comments. `base` is where the next row comment
// goes, below the last drawn cell, from one network to the next.
void StampaRete(Foglio& f, const CNetwork& n, const SelezioneStampaLadder& sel, int& base) {
    const std::string stelle10(10, '*');
    int ultimaColonna = -1;
    for (const auto& c : n.Componenti())
        if (c->BitMap != 1) ultimaColonna = std::max(ultimaColonna, c->Coord_X);
    int s = ultimaColonna >= 11 ? 2 : 1;
    // A network too wide for the sheet at its scale (columns inserted, a narrow sheet or wide margins)
    // is drawn narrower, with the half-width texts, rather than past the sheet's right edge.
    while (s < 1000 && 300 + (ultimaColonna + 1) * 1000 / s > f.larghezza) ++s;
    f.Controlla(1500);
    f.Dimensione(12);
    f.Testo("");
    f.Testo("");
    f.Testo("*");
    f.Testo(stelle10 + "   " + n.Nome + " - " + n.Titolo + "   " + stelle10);
    f.Testo("*" + n.Commento);
    f.Controlla(1500);
    int g = f.y, scarto = 0;
    bool interruzione = false;
    const std::vector<std::string> commenti = ScomponiCommLinea(n.CommLinea, n.Dimensione_Y);
    for (int32_t r = 0; r < n.Dimensione_Y; ++r) {
        bool disegnata = false;
        for (int32_t k = 0; sel.diagramma && k < n.Dimensione_X; ++k) {
            const CComponente* c = n.Componente(k, r);
            if (!c || c->BitMap == 1) continue;
            const int x0 = 300 + c->Coord_X * 1000 / s;
            // After a break inside the network, rows are counted from the sheet's top.
            if (!interruzione) scarto = c->Coord_Y;
            int y0 = g + scarto * 870;
            if (y0 > f.altezza - 1500) {
                f.NuovaPagina(5000, true);
                g = f.y;
                scarto = 0;
                interruzione = true;
                y0 = g;
            }
            DisegnaElemento(f.Pittore(), *c, x0, y0, 1000 / s);
            f.Segna();
            base = y0;
            disegnata = true;
            f.Dimensione(s == 1 ? 8 : 6);
            f.x = x0 + (s == 1 ? 100 : 10);
            f.y = y0;
            // A cell's texts may run on over the empty cells to its right (past the network's last
            // column, to the sheet's edge), never into a cell that shows something.
            int destra = x0 + 1000 / s;
            int32_t dopo = c->Coord_X + 1;
            for (; dopo < n.Dimensione_X; ++dopo, destra += 1000 / s) {
                const CComponente* v = n.Componente(dopo, c->Coord_Y);
                if (v && v->BitMap != 1) break;
            }
            if (dopo >= n.Dimensione_X) destra = f.larghezza;
            destra = std::min(destra, f.larghezza);
            if (c->BitMap < 30 || c->BitMap > 36) f.InCella(DaByte((c->Refresh ? "# " : "") + c->Indirizzo), destra);
            f.Dimensione(s == 1 ? 6 : 4);
            const bool scatola =
                c->Strumento == StrFunzione || c->Strumento == StrTimer || c->Strumento == StrContatore;
            const std::string* dati[4] = {&c->Dato1, &c->Dato2, &c->Dato3, &c->Dato4};
            const int passo = scatola ? f.PassoRighe(100) : 0;
            for (int i = 0; i < (scatola ? 4 : 1); ++i) {
                if (dati[i]->empty()) continue;
                f.x = x0 + (s == 1 ? 120 : 30);
                f.y = y0 + (scatola ? 225 + passo * i : 625);
                f.InCella(DaByte(*dati[i]), destra);
            }
            f.x = x0;
            f.y = y0;
        }
        if (sel.commenti) {
            const std::string& testo = commenti[static_cast<size_t>(r)];
            // A row without a drawn cell (every row, without the diagram) places its comment
            // itself, where its cells would be, onto a new sheet as they would: from the last
            // drawn cell down the comments ran off the sheet's end, with no sheet after them.
            if (!disegnata && !testo.empty()) {
                base = g + scarto * 870;
                if (base > f.altezza - 1500) {
                    f.NuovaPagina(5000, true);
                    g = base = f.y;
                    scarto = 0;
                    interruzione = true;
                }
            }
            f.Dimensione(6);
            f.x = 0;
            f.y = base + 750;
            const int foglio = f.Fogli();
            // A comment that runs on over more lines moves the next one down by as many.
            if (testo.size() < 300) {
                const int da = f.y;
                f.Testo(testo);
                base += std::max(150, f.y - da);
            } else {
                f.Dimensione(4);
                for (size_t o = 0; o < testo.size(); o += 300) {
                    const int da = f.y;
                    f.Testo(testo.substr(o, 300));
                    base += std::max(120, f.y - da);
                }
                f.Dimensione(6);
            }
            // A comment that went on onto a new sheet: the rows after it go on there, below it.
            if (f.Fogli() != foglio) {
                g = base = f.y;
                scarto = -1;
                interruzione = true;
            }
        }
        ++scarto;
    }
    // The next network starts below this one's last row.
    f.y = std::max(f.y, g + (interruzione ? scarto : n.Dimensione_Y) * 870);
    f.Testo("");
    f.Passo(true);
}

// The entries of the instruction list to print: all of them, or those of network `sola`. One
// network's lines begin at its own heading, as the translation writes it: a line that only holds
// its name (another network's comment, a longer name read from a file) is not its start. They end
// at a later line that names another network, though not at its own comment, which follows the
// heading: a comment naming another network would leave no instruction printed.
std::pair<size_t, size_t> RigheDellaLista(const std::vector<std::string>& lista, const CNetwork* sola) {
    if (!sola) return {0, lista.size()};
    const std::string testa = ";;;;;; " + sola->Nome + " - ";
    size_t da = 0;
    while (da < lista.size() && lista[da].rfind(testa, 0) != 0) ++da;
    if (da == lista.size()) return {da, da};
    size_t a = da + 1;
    if (a < lista.size() && lista[a].rfind(";;;  ", 0) == 0) ++a;
    for (; a < lista.size(); ++a)
        if (lista[a].find("Net_") != std::string::npos && lista[a].find(sola->Nome) == std::string::npos) break;
    return {da, a};
}

void StampaLista(Foglio& f, const DatiStampaLadder& d, const SelezioneStampaLadder& sel) {
    const std::string stelle20(20, '*');
    f.NuovaPagina(5000, true);
    f.x = 2000;
    f.y = 50;
    f.Dimensione(12);
    f.Testo("");
    f.x = 2000;
    f.Scrivi(QString::fromStdString(stelle20) + "   " + comune::ui::TestoUi(565) + "   " + QString::fromStdString(stelle20));
    f.Testo("");
    f.Dimensione(8);
    const CNetwork* sola = nullptr;
    if (sel.reteSola >= 0)
        for (const CNetwork& n : d.programma->Networks)
            if (n.Posizione == sel.reteSola) sola = &n;
    if (sel.reteSola >= 0 && !sola) return;
    const auto [da, a] = RigheDellaLista(*d.lista, sola);
    for (size_t i = da; i < a; ++i) {
        const std::string& riga = (*d.lista)[i];
        f.x = 2000;
        f.Testo(riga);
        f.Controlla(1000);
        f.Passo(false);
    }
}

void StampaSimboli(Foglio& f, const DatiStampaLadder& d) {
    const std::string stelle20(20, '*');
    f.x = 2000;
    f.Dimensione(12);
    f.Testo("");
    f.Testo("");
    f.x = 2000;
    f.Scrivi(QString::fromStdString(stelle20) + "   " + comune::ui::TestoUi(578) + "   " + QString::fromStdString(stelle20));
    f.Testo("");
    f.Dimensione(8);
    for (const RecordSimbolo& r : *d.simboli) {
        if (!r.Simbolico.empty()) {
            f.x = 2000;
            f.Testo(r.Indirizzo + " = " + r.Simbolico + (r.Commento.empty() ? "" : " - " + r.Commento));
        }
        f.Controlla(1000);
        f.Passo(false);
    }
}

}  // namespace

namespace {

// A document of its own on the printer: opened, printed by `stampa`, closed and, for a PDF file,
// found whole and only then put in the place of the file asked for. 0 when it is, else the
// string-table entry that says why not (with the system's reason in *dettaglio).
int DocumentoProprio(QPrinter& stampante, const std::function<int(QPainter&)>& stampa, std::string* dettaglio) {
    comune::ui::PdfAlSicuro pdf(stampante);
    if (!pdf.Errore().empty()) {
        if (dettaglio) *dettaglio = pdf.Errore();
        return comune::kMsgPdfNonScritto;
    }
    QPainter pittore;
    if (!pittore.begin(&stampante)) return comune::kMsgStampanteNonApre;
    const int errore = stampa(pittore);
    if (!pittore.end() && !errore) return comune::kMsgDocumentoNonChiuso;
    return errore ? errore : pdf.Conferma(dettaglio);
}

}  // namespace

int StampaProgettoLadder(QPrinter& stampante, const DatiStampaLadder& d, const SelezioneStampaLadder& sel,
                         int& numeroPagina, std::string* dettaglio) {
    if (!sel.diagramma && !sel.lista && !sel.simboli && !sel.commenti) return 0;
    return DocumentoProprio(stampante, [&](QPainter& pittore) {
        int y = 0;
        return StampaProgettoLadder(stampante, pittore, d, sel, numeroPagina, y);
    }, dettaglio);
}

int StampaProgettoLadder(QPrinter& stampante, QPainter& pittore, const DatiStampaLadder& d,
                         const SelezioneStampaLadder& sel, int& numeroPagina, int& y) {
    if (!sel.diagramma && !sel.lista && !sel.simboli && !sel.commenti) return 0;
    Foglio f(stampante, pittore, numeroPagina, d.passo, d.foglioIniziato);
    f.y = y;
    struct Fine {
        Foglio& f;
        int& y;
        ~Fine() { y = f.y; }
    } fine{f, y};
    int base = 0;  // where the next row comment goes: below the last drawn cell
    if (sel.diagramma || sel.commenti) {
        const std::string numero = f.Numero().toStdString();
        f.Scrivi(QString::fromStdString(comune::RigaFile(d.fileProgetto, 20, numero, f.Colonne())));
        f.Controlla(1500);
        for (const CNetwork* n : d.programma->InOrdine()) {
            if (sel.reteSola >= 0 && n->Posizione != sel.reteSola) continue;
            StampaRete(f, *n, sel, base);
        }
    }
    if (sel.lista && d.lista) StampaLista(f, d, sel);
    if (sel.simboli && d.simboli) StampaSimboli(f, d);
    return f.Rifiutato() ? comune::kMsgFoglioRifiutato : 0;
}

int StampaLadderCorrente(QPrinter& stampante, progetto::DocumentoProgetto& documento, const SelezioneStampaLadder& sel,
                         int& numeroPagina, std::string* dettaglio) {
    // No terminal model: nothing to print, and no document opened for it.
    if (documento.Terminale().ConfigurazioneTerminale.LineaModello.empty()) return 0;
    return DocumentoProprio(stampante, [&](QPainter& pittore) {
        int y = 0;
        return StampaLadderCorrente(stampante, pittore, documento, sel, numeroPagina, y);
    }, dettaglio);
}

int StampaLadderCorrente(QPrinter& stampante, QPainter& pittore, progetto::DocumentoProgetto& documento,
                         const SelezioneStampaLadder& sel, int& numeroPagina, int& y) {
    if (documento.Terminale().ConfigurazioneTerminale.LineaModello.empty()) return 0;
    StatoLadder& s = LadderDi(documento);
    if (sel.diagramma || sel.commenti) CompilaLadderVerticale(s, documento.Terminale());
    DatiStampaLadder d;
    d.programma = &s.ProgettoCorrente;
    d.lista = &s.ListaIstruzioniPLC;
    d.simboli = &s.TabellaSimboli;
    // A project without a name (read back from a terminal) is no file's, whatever path the session kept.
    const progetto::FlagProgetto& flag = documento.Sessione();
    d.fileProgetto = flag.ProgettoSenzaNome ? std::string() : flag.PercorsoProgetto;
    return StampaProgettoLadder(stampante, pittore, d, sel, numeroPagina, y);
}

}  // namespace parvela::ladder::ui
