// The ladder printout onto a PDF file, read back with the PDF tools: texts, pictures, sheets.
#include <QDate>
#include <QImage>
#include <QLocale>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <algorithm>
#include <cctype>
#include <cstring>

#include "BancoDialoghi.h"
#include "catalogue/ConfigurazioneTerminale.h"
#include "common/OffsetLingua.h"
#include "ladder/Reti.h"
#include "ladder/StatoLadder.h"
#include "ladder/ui/StampaLadder.h"
#include "platform/ProgramFolder.h"
#include "project/DocumentoProgetto.h"
#include "support/TempFolder.h"

namespace parvela::ladder::test {
namespace {

using namespace ladder::ui;

class LadderPrintout : public BancoDialoghi {};

// A PDF's text as pdftotext reads it back.
std::string TestoPdf(const std::string& pdf) {
    QProcess testo;
    testo.start("pdftotext", {"-layout", QString::fromStdString(pdf), "-"});
    EXPECT_TRUE(testo.waitForFinished(20000));
    return testo.readAllStandardOutput().toStdString();
}

// Prints to a PDF file and gives its text.
std::string StampaInPdf(const std::string& pdf, const DatiStampaLadder& d, const SelezioneStampaLadder& sel,
                        int& pagina, QPageSize::PageSizeId carta = QPageSize::A4) {
    {
        QPrinter stampante(QPrinter::HighResolution);
        stampante.setOutputFormat(QPrinter::PdfFormat);
        stampante.setOutputFileName(QString::fromStdString(pdf));
        stampante.setPageSize(QPageSize(carta));
        EXPECT_EQ(StampaProgettoLadder(stampante, d, sel, pagina), 0);
    }
    return TestoPdf(pdf);
}

// The first sheet of a PDF as pdftoppm renders it at 144 dpi (1000 twips are 100 pixels).
QImage PrimoFoglio(const std::string& pdf) {
    const std::string png = pdf + "-1";
    QProcess pagine;
    pagine.start("pdftoppm", {"-r", "144", "-f", "1", "-l", "1", "-png", "-singlefile", QString::fromStdString(pdf),
                              QString::fromStdString(png)});
    EXPECT_TRUE(pagine.waitForFinished(20000));
    return QImage(QString::fromStdString(png + ".png"));
}

// The editor's ink for elements (a dark blue), as the rendering leaves it.
bool Inchiostro(const QImage& img, int x, int y) {
    const QColor c = img.pixelColor(x, y);
    return c.blue() > 100 && c.red() < 90 && c.green() < 90;
}

// The box around the inked pixels of a part of the sheet.
QRect AreaInchiostro(const QImage& img, QRect dove) {
    QRect box;
    dove &= img.rect();
    for (int y = dove.top(); y <= dove.bottom(); ++y)
        for (int x = dove.left(); x <= dove.right(); ++x)
            if (Inchiostro(img, x, y)) box |= QRect(x, y, 1, 1);
    return box;
}

// The ladder window's printout is its document's: that document's program under its file's name, for
// its terminal; the open project's ladder state is neither printed nor translated.
TEST_F(LadderPrintout, TheWindowsPrintoutReadsTheDocumentItIsHanded) {
    parvela::test::TempFolder cartella;
    platform::SetProgramFolder(cartella.path());  // where the translation writes Plc.plc
    std::string& modelloAperto = catalogo::Terminale().ConfigurazioneTerminale.LineaModello;
    const std::string eraAperto = modelloAperto;
    modelloAperto = "Model=QO_711";
    struct Ripristino {
        std::string& m;
        std::string era;
        ~Ripristino() {
            m = era;
            platform::SetProgramFolder({});
            ResetLadder();
        }
    } ripristino{modelloAperto, eraAperto};
    NuovoProgettoLadder(progetto::DocumentoAperto(), "OpenProject", true);
    Ladder().ProgettoCorrente.Networks[0].Titolo = "OpenNetwork";
    progetto::ModelloProgetto modello;
    modello.Flag.PercorsoProgetto = "/work/other.prj";
    catalogo::StatoTerminale terminale = progetto::DocumentoAperto().Terminale();
    progetto::DocumentoProgetto altro(modello, terminale);
    LadderDi(altro).ProgettoCorrente = DueReti();
    LadderDi(altro).TabellaSimboli = tabella;
    const auto stampa = [&](const std::string& nome) {
        const std::string pdf = (cartella.path() / nome).string();
        {
            QPrinter stampante(QPrinter::HighResolution);
            stampante.setOutputFormat(QPrinter::PdfFormat);
            stampante.setOutputFileName(QString::fromStdString(pdf));
            int pagina = 0;
            EXPECT_EQ(StampaLadderCorrente(stampante, altro, {}, pagina), 0);
        }
        return TestoPdf(pdf);
    };
    const std::string t = stampa("altro.pdf");
    EXPECT_NE(t.find("File: /work/other.prj"), std::string::npos) << t;
    EXPECT_NE(t.find("Net_0000 - Pumps"), std::string::npos) << t;
    EXPECT_EQ(t.find("OpenNetwork"), std::string::npos) << t;
    EXPECT_FALSE(LadderDi(altro).ListaIstruzioniPLC.empty());
    EXPECT_TRUE(Ladder().ListaIstruzioniPLC.empty());
    // A terminal with no model prints nothing, whatever the open project's terminal is.
    terminale.ConfigurazioneTerminale.LineaModello.clear();
    EXPECT_EQ(stampa("senza_modello.pdf").find("File:"), std::string::npos);
}

TEST_F(LadderPrintout, PrintoutReadBackFromPdf) {
    parvela::test::TempFolder cartella;
    CProgetto p = DueReti();
    p.Networks[0].Posizione = 1;  // program order differs from the collection's
    p.Networks[1].Posizione = 0;
    p.Networks[0].CommLinea = "0000#first row note";
    // A cell in column 11 prints its whole network at half width.
    CNetwork& largo = p.Networks[0];
    largo.Dimensione_X = 12;
    largo.CreaGrigliaVuota();
    *largo.Componente(11, 0) = *p.Networks[1].Componente(1, 0);
    largo.Componente(11, 0)->Coord_X = 11;
    const std::vector<std::string> lista{";;;;;; Net_0001 - Valves", "    LD        INP.01", ";;;;;; Net_0000 - Pumps",
                                         "    END", ""};
    DatiStampaLadder d{&p, &lista, &tabella, "/work/plant.prj", {}};
    int pagina = 0;
    const std::string pdf = (cartella.path() / "ladder.pdf").string();
    const std::string t = StampaInPdf(pdf, d, {}, pagina);
    const auto dove = [&t](const std::string& s) { return t.find(s); };
    EXPECT_NE(dove("File: /work/plant.prj"), std::string::npos) << t;
    ASSERT_NE(dove("Net_0001 - Valves"), std::string::npos) << t;
    EXPECT_LT(dove("Net_0001 - Valves"), dove("Net_0000 - Pumps"));
    EXPECT_NE(dove("INP.01"), std::string::npos);
    EXPECT_NE(dove("first row note"), std::string::npos);
    const size_t lista0 = dove(std::string(comune::TestoLingua(565)));
    ASSERT_NE(lista0, std::string::npos) << t;
    EXPECT_LT(dove("Net_0000 - Pumps"), lista0);
    EXPECT_NE(t.find("LD        INP.01", lista0), std::string::npos);
    EXPECT_NE(t.find("DATA.05 = SPEED", lista0), std::string::npos);
    EXPECT_NE(t.find("FLAG.03 = MOTOR - motor on", lista0), std::string::npos);
    EXPECT_NE(dove("Pag. 1"), std::string::npos);  // the list opens a numbered sheet
    // Dated in the system's short form.
    EXPECT_NE(dove(QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat).toStdString()), std::string::npos) << t;
    EXPECT_EQ(dove(QDate::currentDate().toString(Qt::ISODate).toStdString()), std::string::npos) << t;
    EXPECT_EQ(pagina, 2);

    // The two bars of each contact: 24 of the picture's 93 units apart, on 1000 or 500 twips.
    const QImage foglio = PrimoFoglio(pdf);
    ASSERT_FALSE(foglio.isNull());
    const QRect pieno = AreaInchiostro(foglio, QRect(0, 0, 400, foglio.height()));
    const QRect mezzo = AreaInchiostro(foglio, QRect(400, 0, foglio.width(), foglio.height()));
    EXPECT_NEAR(pieno.width(), 28, 4);
    EXPECT_NEAR(mezzo.width(), 14, 3);
    EXPECT_NEAR(pieno.height(), mezzo.height(), 2);  // both 870 twips high
}

// Row comments of rows without a drawn cell, and all of them when the diagram is not printed, go
// under their rows and onto further sheets: none is left below the sheet's end.
TEST_F(LadderPrintout, PrintoutKeepsEveryRowComment) {
    parvela::test::TempFolder cartella;
    CProgetto p = DueReti();
    for (CNetwork& n : p.Networks) {
        n.Dimensione_Y = 60;
        n.CreaGrigliaVuota();
        *n.Componente(1, 12) = *DueReti().Networks[0].Componente(1, 0);  // low on the first sheet
        n.Componente(1, 12)->Coord_Y = 12;
        std::vector<std::string> note;
        for (int r = 0; r < 60; ++r) note.push_back("note " + n.Nome + "-" + std::to_string(r));
        n.CommLinea = ComponiCommLinea(note);
    }
    const std::vector<std::string> lista{""};
    DatiStampaLadder d{&p, &lista, &tabella, "/work/plant.prj", {}};
    for (const bool diagramma : {true, false}) {
        SCOPED_TRACE(diagramma);
        SelezioneStampaLadder sel;
        sel.diagramma = diagramma;
        sel.lista = sel.simboli = false;
        int pagina = 0;
        const std::string t = StampaInPdf((cartella.path() / (diagramma ? "a.pdf" : "b.pdf")).string(), d, sel, pagina);
        int mancanti = 0;
        for (const CNetwork& n : p.Networks)
            for (int r = 0; r < 60; ++r)
                mancanti += t.find("note " + n.Nome + "-" + std::to_string(r) + "\n") == std::string::npos &&
                            t.find("note " + n.Nome + "-" + std::to_string(r) + " ") == std::string::npos;
        EXPECT_EQ(mancanti, 0) << t;
        EXPECT_GT(pagina, 2);
    }
}

// A heading or a row comment wider than the sheet goes on on the next line instead of off the sheet:
// the network's title as long as the network dialog takes it, and a long row comment, print whole.
TEST_F(LadderPrintout, PrintoutWrapsTextsWiderThanTheSheet) {
    parvela::test::TempFolder cartella;
    CProgetto p = DueReti();
    p.Networks[0].Titolo = "Pump station north: start, stop and dry-run alarm A";  // 51 characters
    std::string nota;
    for (int i = 0; i < 20; ++i) nota += "word" + std::to_string(i) + " of the row comment, ";
    p.Networks[0].CommLinea = "0000#" + nota;
    const std::vector<std::string> lista{""};
    DatiStampaLadder d{&p, &lista, &tabella, "/work/plant.prj", {}};
    SelezioneStampaLadder sel;
    sel.lista = sel.simboli = false;
    int pagina = 0;
    const std::string t = StampaInPdf((cartella.path() / "wide.pdf").string(), d, sel, pagina);
    const auto compatto = [](std::string s) {
        s.erase(std::remove_if(s.begin(), s.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); }),
                s.end());
        return s;
    };
    const std::string testo = compatto(t);
    EXPECT_NE(testo.find(compatto("**********   Net_0000 - " + p.Networks[0].Titolo + "   **********")),
              std::string::npos)
        << t;
    EXPECT_NE(testo.find(compatto(nota)), std::string::npos) << t;
}

// A network too wide for the sheet at half width (columns inserted up to 40) is drawn narrower
// still: its last column's contact is on the sheet, in its right half, and its address printed.
// A network too wide for the sheet is drawn narrower, never past the right edge: one of forty columns
// on A4, and one of eleven (scale 1 by its columns) on an A5 sheet, narrower than its eleven cells.
TEST_F(LadderPrintout, PrintoutOfAWideNetworkKeepsItsLastColumnOnTheSheet) {
    parvela::test::TempFolder cartella;
    const struct {
        int32_t colonne;
        QPageSize::PageSizeId carta;
    } casi[] = {{40, QPageSize::A4}, {11, QPageSize::A5}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.colonne);
        CProgetto p = DueReti();
        p.Networks.resize(1);
        CNetwork& largo = p.Networks[0];
        const CComponente contatto = *largo.Componente(1, 0);
        largo.Dimensione_X = c.colonne;
        largo.CreaGrigliaVuota();
        const int32_t ultima = c.colonne - 1;
        for (int32_t x : {0, ultima}) {
            *largo.Componente(x, 0) = contatto;
            largo.Componente(x, 0)->Coord_X = x;
            largo.Componente(x, 0)->Indirizzo = "INP." + std::to_string(x);
        }
        const std::vector<std::string> lista{""};
        DatiStampaLadder d{&p, &lista, &tabella, "/work/plant.prj", {}};
        SelezioneStampaLadder sel;
        sel.lista = sel.simboli = sel.commenti = false;
        int pagina = 0;
        const std::string pdf = (cartella.path() / ("largo" + std::to_string(c.colonne) + ".pdf")).string();
        const std::string t = StampaInPdf(pdf, d, sel, pagina, c.carta);
        EXPECT_NE(t.find("INP." + std::to_string(ultima)), std::string::npos) << t;
        const QImage foglio = PrimoFoglio(pdf);
        ASSERT_FALSE(foglio.isNull());
        // The last cell's picture is on the sheet's right half, and ends before the sheet's edge.
        const QRect destra = AreaInchiostro(foglio, QRect(foglio.width() / 2, 0, foglio.width() / 2, foglio.height()));
        EXPECT_FALSE(destra.isNull());
        EXPECT_LT(destra.right(), foglio.width() - 5);
    }
}

// The "File: " line holds the file system's path (UTF-8), the networks the program's single-byte
// texts: a folder beyond ASCII and a title with an accent both print as written.
TEST_F(LadderPrintout, PrintoutPrintsThePathAndTheProgramsTextsAsWritten) {
    parvela::test::TempFolder cartella;
    CProgetto p = DueReti();
    p.Networks[0].Titolo = "Pompe di riserva \xE0 valle";  // "à", single-byte
    const std::vector<std::string> lista{""};
    DatiStampaLadder d{&p, &lista, &tabella, "/work/Zak\xC5\x82" "ad \xC5\x81\xC3\xB3" "d\xC5\xBA/linia.vrl", {}};
    SelezioneStampaLadder sel;
    sel.lista = sel.simboli = false;
    int pagina = 0;
    const std::string t = StampaInPdf((cartella.path() / "nomi.pdf").string(), d, sel, pagina);
    EXPECT_NE(t.find("File: /work/Zak\xC5\x82" "ad \xC5\x81\xC3\xB3" "d\xC5\xBA/linia.vrl"), std::string::npos) << t;
    EXPECT_NE(t.find("Pompe di riserva \xC3\xA0 valle"), std::string::npos) << t;
}

TEST_F(LadderPrintout, PrintoutOfOneNetworkDrawsTheEditorsPicture) {
    parvela::test::TempFolder cartella;
    CProgetto p = DueReti();
    CComponente& contatto = *p.Networks[1].Componente(1, 0);
    contatto.Contact_Left = contatto.Contact_Right = true;
    const std::vector<std::string> lista{";;;;;; Net_0000 - Pumps", "    LD        INP.01",
                                         ";;;;;; Net_0001 - Valves", "    LD        INP.02",
                                         "    ; Net_Spare",  // the chosen network's line naming another: the end
                                         "    OUT       OUT.01", ""};
    DatiStampaLadder d{&p, &lista, &tabella, "/work/plant.prj", {}};
    SelezioneStampaLadder sel;
    sel.simboli = false;
    sel.reteSola = 1;
    int pagina = 0;
    const std::string pdf = (cartella.path() / "one.pdf").string();
    const std::string t = StampaInPdf(pdf, d, sel, pagina);
    EXPECT_NE(t.find("Net_0001 - Valves"), std::string::npos) << t;
    EXPECT_EQ(t.find("Pumps"), std::string::npos) << t;
    EXPECT_NE(t.find("LD        INP.02"), std::string::npos) << t;
    EXPECT_EQ(t.find("OUT.01"), std::string::npos) << t;
    EXPECT_EQ(t.find(std::string(comune::TestoLingua(578))), std::string::npos) << t;

    // The contact as the editor draws it, in its ink, its wires across the cell's 1000 twips.
    const QImage img = PrimoFoglio(pdf);
    ASSERT_FALSE(img.isNull());
    const QRect box = AreaInchiostro(img, img.rect());
    ASSERT_FALSE(box.isNull());
    EXPECT_NEAR(box.width(), 100, 5);
    EXPECT_NEAR(box.height(), 33, 5);
    auto colonna = [&](int x) {
        int n = 0;
        for (int y = box.top(); y <= box.bottom(); ++y) n += Inchiostro(img, x, y);
        return n;
    };
    int barra = 0;  // the left bar of the contact, 12 units left of the middle
    for (int x = box.left() + 30; x <= box.left() + 42; ++x) barra = std::max(barra, colonna(x));
    EXPECT_GE(barra, 28);
    EXPECT_EQ(colonna(box.left() + 50), 0);  // nothing between the bars
}

// The one network's instruction list begins at its own heading line, not at a line of another
// network that names it (an earlier comment, a name that begins with it), and its own comment
// naming another network does not end it before its first instruction.
TEST_F(LadderPrintout, PrintoutOfOneNetworksListStartsAtItsOwnHeading) {
    parvela::test::TempFolder cartella;
    CProgetto p = DueReti();
    p.Networks[1].Commento = "interlocked with Net_0000";
    const std::vector<std::string> lista{";;;", ";;;;;; Net_00010 - Spare", ";;;  ", "    LD        INP.09",
                                         ";;;", ";;;;;; Net_0000 - Pumps", ";;;  feeds Net_0001", "    LD        INP.01",
                                         ";;;", ";;;;;; Net_0001 - Valves", ";;;  interlocked with Net_0000",
                                         "    LD        INP.02", "    OUT       OUT.02", ";;;", ";;;;;; Net_0002 - Fans",
                                         "    LD        INP.03", ""};
    DatiStampaLadder d{&p, &lista, &tabella, "/work/plant.prj", {}};
    SelezioneStampaLadder sel;
    sel.diagramma = sel.commenti = sel.simboli = false;
    sel.reteSola = 1;
    int pagina = 0;
    const std::string t = StampaInPdf((cartella.path() / "lista.pdf").string(), d, sel, pagina);
    for (const char* altra : {"INP.09", "INP.01", "feeds", "INP.03"}) EXPECT_EQ(t.find(altra), std::string::npos) << altra << "\n" << t;
    for (const char* sua : {"Net_0001 - Valves", "interlocked with Net_0000", "LD        INP.02", "OUT       OUT.02"})
        EXPECT_NE(t.find(sua), std::string::npos) << sua << "\n" << t;
}

// The words of a PDF as pdftotext places them: the sheet (from 1), the word and its box, in points from
// the sheet's top left corner.
struct ParolaPdf {
    int foglio = 0;
    std::string testo;
    double basso = 0, alto = 0, sinistra = 0, destra = 0;
};
std::vector<ParolaPdf> ParolePdf(const std::string& pdf) {
    QProcess p;
    p.start("pdftotext", {"-bbox", QString::fromStdString(pdf), "-"});
    EXPECT_TRUE(p.waitForFinished(20000));
    const std::string t = p.readAllStandardOutput().toStdString();
    std::vector<ParolaPdf> parole;
    int foglio = 0;
    for (size_t i = 0; (i = t.find('<', i)) != std::string::npos; ++i) {
        if (t.compare(i, 6, "<page ") == 0) ++foglio;
        if (t.compare(i, 6, "<word ") != 0) continue;
        const size_t fine = t.find('>', i), chiude = t.find("</word>", i);
        if (fine == std::string::npos || chiude == std::string::npos) break;
        const auto valore = [&](const char* nome) {
            const size_t v = t.find(std::string(nome) + "=\"", i);
            return v < fine ? std::stod(t.substr(v + std::strlen(nome) + 2)) : 0.0;
        };
        parole.push_back({foglio, t.substr(fine + 1, chiude - fine - 1), valore("yMax"), valore("yMin"), valore("xMin"),
                          valore("xMax")});
    }
    return parole;
}

// The instruction list alone begins on the job's first sheet, which holds nothing before it: no
// blank sheet comes out ahead of it. After the diagram it begins on a sheet of its own.
TEST_F(LadderPrintout, PrintoutOfTheListAloneLeavesNoBlankSheetBeforeIt) {
    parvela::test::TempFolder cartella;
    CProgetto p = DueReti();
    const std::vector<std::string> lista{";;;;;; Net_0000 - Pumps", "    LD        INP.01", ""};
    DatiStampaLadder d{&p, &lista, &tabella, "/work/plant.prj", {}};
    for (const bool diagramma : {false, true}) {
        SCOPED_TRACE(diagramma);
        SelezioneStampaLadder sel;
        sel.diagramma = sel.commenti = diagramma;
        sel.simboli = false;
        int pagina = 0;
        const std::string pdf = (cartella.path() / (diagramma ? "con.pdf" : "sola.pdf")).string();
        StampaInPdf(pdf, d, sel, pagina);
        int foglioLista = 0, ultimo = 0;
        for (const ParolaPdf& w : ParolePdf(pdf)) {
            if (w.testo == "INP.01") foglioLista = w.foglio;
            ultimo = std::max(ultimo, w.foglio);
        }
        EXPECT_EQ(foglioLista, diagramma ? 2 : 1);
        EXPECT_EQ(ultimo, foglioLista);
        EXPECT_EQ(pagina, diagramma ? 2 : 1);
    }
}

// However far down a sheet a text goes on, every line is on paper, never below the sheet's printable
// end: the symbol list's heading and first symbols after an instruction list that ends low on a sheet
// (the first entry of a terminal's table carries a fixed symbol), and a long row comment under a row
// low on a sheet, which goes on onto the next one with the rows after it.
TEST_F(LadderPrintout, PrintoutKeepsEveryLineWithinTheSheet) {
    parvela::test::TempFolder cartella;
    QPrinter misura(QPrinter::HighResolution);
    misura.setOutputFormat(QPrinter::PdfFormat);
    const double fondo = misura.pageLayout().paintRect(QPageLayout::Point).bottom();
    const auto nelFoglio = [&](const std::string& pdf, const std::string& caso) {
        const std::vector<ParolaPdf> parole = ParolePdf(pdf);
        for (const ParolaPdf& w : parole)
            EXPECT_LE(w.basso, fondo + 0.5) << caso << ": \"" << w.testo << "\" on sheet " << w.foglio;
        return parole;
    };
    const std::vector<RecordSimbolo> simboli = {{"DATA.00", "PAGE", ""}, {"DATA.01", "SPEED", "rpm"}};
    CProgetto p = DueReti();
    SelezioneStampaLadder liste;
    liste.diagramma = liste.commenti = false;
    // One sheet's worth of list lengths: the list's last line falls at every height of the sheet.
    for (int n = 60; n < 100; ++n) {
        std::vector<std::string> lista;
        for (int i = 0; i < n; ++i) lista.push_back("    LD        INP." + std::to_string(i));
        lista.push_back("");
        DatiStampaLadder d{&p, &lista, &simboli, "/work/plant.prj", {}};
        int pagina = 0;
        const std::string pdf = (cartella.path() / ("lista" + std::to_string(n) + ".pdf")).string();
        StampaInPdf(pdf, d, liste, pagina);
        EXPECT_GT(nelFoglio(pdf, std::to_string(n) + " list lines").size(), size_t(2 * n));
    }

    CProgetto alta = DueReti();
    alta.Networks.resize(1);
    CNetwork& rete = alta.Networks[0];
    rete.Dimensione_Y = 20;
    rete.CreaGrigliaVuota();
    std::vector<std::string> note(20);
    for (int r = 0; r < 20; ++r) {
        *rete.Componente(1, r) = *DueReti().Networks[0].Componente(1, 0);
        rete.Componente(1, r)->Coord_Y = r;
        rete.Componente(1, r)->Indirizzo = "INP." + std::to_string(100 + r);
    }
    for (int i = 0; i < 400; ++i) note[15] += "word" + std::to_string(i) + " ";
    rete.CommLinea = ComponiCommLinea(note);
    const std::vector<std::string> vuota{""};
    DatiStampaLadder d{&alta, &vuota, &simboli, "/work/plant.prj", {}};
    SelezioneStampaLadder diagramma;
    diagramma.lista = diagramma.simboli = false;
    int pagina = 0;
    const std::string pdf = (cartella.path() / "nota.pdf").string();
    const std::string t = StampaInPdf(pdf, d, diagramma, pagina);
    const std::vector<ParolaPdf> parole = nelFoglio(pdf, "a long row comment");
    // The comment whole, the number line of the sheet it goes on onto taken out.
    const auto compatto = [](std::string s) {
        s.erase(std::remove_if(s.begin(), s.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); }),
                s.end());
        return s;
    };
    std::string letto = compatto(t);
    const std::string numero = "Pag.1" + compatto(QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat).toStdString());
    if (const size_t n = letto.find(numero); n != std::string::npos) letto.erase(n, numero.size());
    EXPECT_NE(letto.find(compatto(note[15])), std::string::npos) << t;
    // The rows after it go on below it on its last sheet.
    int fineNota = 0, riga16 = 0;
    for (const ParolaPdf& w : parole) {
        if (w.testo.find("word") != std::string::npos) fineNota = std::max(fineNota, w.foglio);
        if (w.testo == "INP.116") riga16 = w.foglio;
    }
    EXPECT_EQ(riga16, fineNota);
    EXPECT_EQ(pagina, 2);
}

// One empty network as wide as a sheet shows at the scale (3 cells at full width, 12 at half) and
// `righe` rows high; `contatto` is handed a contact to copy cells from.
CProgetto UnaReteVuota(int scala, int righe, CComponente& contatto) {
    CProgetto p = DueReti();
    p.Networks.resize(1);
    CNetwork& n = p.Networks[0];
    contatto = *n.Componente(1, 0);
    n.Dimensione_X = scala == 1 ? 3 : 12;
    n.Dimensione_Y = righe;
    n.CreaGrigliaVuota();
    return p;
}

// A cell's texts stay within the cell: an address, a symbol or a timer's operand longer than the cell is
// cut at the edge of the next cell that shows something and ends in an ellipsis, and no ink of it lies
// in that cell, at full and at half width. Over empty cells, and past the network's last column, a
// text runs on whole.
TEST_F(LadderPrintout, ACellsTextsStayWithinTheirCell) {
    parvela::test::TempFolder cartella;
    const std::string ellissi = "\xE2\x80\xA6";
    for (const int scala : {1, 2}) {
        SCOPED_TRACE(scala);
        CComponente contatto;
        CProgetto p = UnaReteVuota(scala, 2, contatto);
        CNetwork& n = p.Networks[0];
        const auto metti = [&](int32_t x, int32_t y, const std::string& indirizzo, const std::string& dato1) {
            CComponente& c = *n.Componente(x, y);
            c = contatto;
            c.Coord_X = x;
            c.Coord_Y = y;
            c.Indirizzo = indirizzo;
            c.Dato1 = dato1;
            return &c;
        };
        metti(0, 0, "FLAG.1234567890", "MOTOR_PUMP_NORTH_DRYRUN");
        metti(1, 0, "INP.02", "VALVE_OPEN_1");  // twelve characters, as the symbol table keeps them
        CComponente* timer = metti(0, 1, "TIM.01", "T_DELAY");
        timer->Strumento = StrTimer;
        timer->BitMap = 43;
        timer->Dato2 = "DATA.9876543210WX";
        metti(1, 1, "INP.03", "LAST");
        // The last cell of a row: its symbol runs on past the network's end, where nothing is.
        metti(n.Dimensione_X - 1, 1, "INP.04", "SPARE_MOTOR_NORTH");
        const std::vector<std::string> lista{""};
        DatiStampaLadder d{&p, &lista, &tabella, "/work/plant.prj", {}};
        SelezioneStampaLadder sel;
        sel.lista = sel.simboli = sel.commenti = false;
        int pagina = 0;
        const std::string pdf = (cartella.path() / ("celle" + std::to_string(scala) + ".pdf")).string();
        StampaInPdf(pdf, d, sel, pagina);
        const std::vector<ParolaPdf> parole = ParolePdf(pdf);
        const auto parola = [&](const std::string& inizio) -> const ParolaPdf* {
            for (const ParolaPdf& w : parole)
                if (w.testo.rfind(inizio, 0) == 0) return &w;
            ADD_FAILURE() << "no word begins with " << inizio;
            return nullptr;
        };
        const QImage foglio = PrimoFoglio(pdf);
        ASSERT_FALSE(foglio.isNull());
        // The cut text, the next cell's text on its line, and how far (in points) that text lies
        // from its cell's left edge.
        const double operando = scala == 1 ? 6 : 1.5, indirizzo = scala == 1 ? 5 : 0.5;
        const struct {
            const char* tagliato;
            const char* vicino;
            double scarto;
        } casi[] = {{"FLAG.", "INP.02", indirizzo}, {"MOTOR_", "VALVE_", operando}, {"DATA.9", "LAST", operando}};
        for (const auto& c : casi) {
            SCOPED_TRACE(c.tagliato);
            const ParolaPdf* a = parola(c.tagliato);
            const ParolaPdf* b = parola(c.vicino);
            if (!a || !b) continue;
            EXPECT_GE(a->testo.size(), ellissi.size());
            EXPECT_EQ(a->testo.substr(a->testo.size() - ellissi.size()), ellissi) << a->testo;
            EXPECT_LE(a->destra, b->sinistra - c.scarto + 0.3) << a->testo << " runs into " << b->testo;
            // No black ink of the cut text from the next cell's left edge to its own text (144 dpi:
            // two pixels a point); the pictures are in the editor's blue.
            int macchie = 0;
            for (int y = int(a->alto * 2); y <= int(a->basso * 2); ++y)
                for (int x = int((b->sinistra - c.scarto) * 2) + 1; x < int(b->sinistra * 2); ++x) {
                    const QColor k = foglio.pixelColor(x, y);
                    macchie += std::max({k.red(), k.green(), k.blue()}) < 110;
                }
            EXPECT_EQ(macchie, 0);
        }
        const ParolaPdf* simbolo = parola("VALVE_");
        if (simbolo) { EXPECT_EQ(simbolo->testo, "VALVE_OPEN_1"); }
        for (const char* intero : {"INP.02", "TIM.01", "T_DELAY", "LAST", "SPARE_MOTOR_NORTH"})
            if (const ParolaPdf* w = parola(intero)) { EXPECT_EQ(w->testo, intero); }
    }
}

// A box's operand lines stand 100 twips apart in a font taller than that: an underscore of each line is
// on paper (not cut at its own line's edge) and apart from the ink of the tall letters of the line
// below it, at full and at half width. Rendered at 720 dpi: ten pixels a point.
TEST_F(LadderPrintout, ABoxsOperandLinesKeepTheirUnderscores) {
    parvela::test::TempFolder cartella;
    const char* righe[4] = {"_l_l_l", "l_l_l_", "_l_l_l", "l_l_l_"};
    for (const int scala : {1, 2}) {
        SCOPED_TRACE(scala);
        CComponente contatto;
        CProgetto p = UnaReteVuota(scala, 1, contatto);
        CNetwork& n = p.Networks[0];
        CComponente& box = *n.Componente(0, 0);
        box = contatto;
        box.Coord_X = box.Coord_Y = 0;
        box.Strumento = StrFunzione;
        box.BitMap = 42;
        box.Indirizzo = "MOV";
        box.Dato1 = righe[0];
        box.Dato2 = righe[1];
        box.Dato3 = righe[2];
        box.Dato4 = righe[3];
        if (scala == 2) {
            *n.Componente(11, 0) = contatto;
            n.Componente(11, 0)->Coord_X = 11;
        }
        const std::vector<std::string> lista{""};
        DatiStampaLadder d{&p, &lista, &tabella, "/work/plant.prj", {}};
        SelezioneStampaLadder sel;
        sel.lista = sel.simboli = sel.commenti = false;
        int pagina = 0;
        const std::string pdf = (cartella.path() / ("box" + std::to_string(scala) + ".pdf")).string();
        StampaInPdf(pdf, d, sel, pagina);
        std::vector<ParolaPdf> linee;
        for (const ParolaPdf& w : ParolePdf(pdf))
            if (w.testo == righe[0] || w.testo == righe[1]) linee.push_back(w);
        ASSERT_EQ(linee.size(), 4u);
        std::sort(linee.begin(), linee.end(), [](const ParolaPdf& a, const ParolaPdf& b) { return a.alto < b.alto; });
        QRectF zona;
        for (const ParolaPdf& w : linee) zona |= QRectF(w.sinistra, w.alto, w.destra - w.sinistra, w.basso - w.alto);
        zona.adjust(-2, -2, 2, 2);
        QProcess rendi;
        const std::string png = pdf + "-box";
        rendi.start("pdftoppm", {"-r", "720", "-f", "1", "-l", "1", "-x", QString::number(int(zona.left() * 10)), "-y",
                                 QString::number(int(zona.top() * 10)), "-W", QString::number(int(zona.width() * 10)), "-H",
                                 QString::number(int(zona.height() * 10)), "-png", "-singlefile",
                                 QString::fromStdString(pdf), QString::fromStdString(png)});
        ASSERT_TRUE(rendi.waitForFinished(20000));
        const QImage img(QString::fromStdString(png + ".png"));
        ASSERT_FALSE(img.isNull());
        const auto px = [&](double punti, double origine) { return int((punti - origine) * 10); };
        const double em = scala == 1 ? 6 : 4;  // the operands' font size in points
        for (size_t i = 0; i < linee.size(); ++i) {
            const ParolaPdf& w = linee[i];
            EXPECT_EQ(w.testo, righe[i]);
            const double passo = (w.destra - w.sinistra) / 6;
            const int da = px((w.alto + w.basso) / 2, zona.top());
            const int a = px(i + 1 < linee.size() ? linee[i + 1].basso : w.basso + em, zona.top());
            for (int k = w.testo[0] == '_' ? 0 : 1; k < 6; k += 2) {
                SCOPED_TRACE(testing::Message() << "line " << i << ", underscore " << k);
                const int x = px(w.sinistra + (k + 0.5) * passo, zona.left());
                // The dark runs down the underscore's middle: the underscore itself, thin, then a gap,
                // then the tall letter of the next line.
                std::vector<std::pair<int, int>> tratti;
                for (int y = std::max(0, da); y < std::min(a, img.height()); ++y) {
                    const QColor c = img.pixelColor(x, y);
                    if (std::max({c.red(), c.green(), c.blue()}) >= 128) continue;
                    if (!tratti.empty() && tratti.back().second == y - 1) tratti.back().second = y;
                    else tratti.push_back({y, y});
                }
                ASSERT_FALSE(tratti.empty());
                EXPECT_LE(tratti[0].second - tratti[0].first + 1, int(em * 10 * 0.15));
                if (i + 1 < linee.size()) { EXPECT_GE(tratti.size(), 2u); }
            }
        }
    }
}

}  // namespace
}  // namespace parvela::ladder::test
