// Graphic objects whose fields a file holds far outside anything the editors write: the project
// opens, draws, selects, moves, saves and compiles without a fault, and what was not edited is
// written back as it was read.
#include "compile/CompilatoreS20.h"
#include "graphic/BancoFinestraGrafica.h"
#include "graphic/CRect.h"

namespace parvela::grafico::ui {

namespace {

// One object of every kind the page tools make, and where each is drawn.
const int kStrumentiOstili[] = {5, 8, 10, 12, 14, 15, 16, 17, 19, 20, 21, 22, 23, 24};

QPoint AngoloOstile(int n) { return {6 + (n % 6) * 36, 8 + (n / 6) * 36}; }

// The object section of page 1.
std::string Oggetti(const std::string& file) {
    const size_t da = file.find("[funzPagina1]");
    return da == std::string::npos ? std::string() : file.substr(da, file.find("[funzPagina2]") - da);
}

// Where two files first differ, the line of each cut short: a megabyte line says nothing more.
std::string PrimaDifferenza(const std::string& a, const std::string& b) {
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    if (i == a.size() && i == b.size()) return "";
    const size_t r = a.rfind('\n', i == 0 ? 0 : i - 1);
    const size_t da = r == std::string::npos ? 0 : r + 1;
    return a.substr(da, std::min<size_t>(a.find('\n', i) - da, 120)) + " | " + b.substr(da, std::min<size_t>(b.find('\n', i) - da, 120));
}

}  // namespace

class FileOstileTest : public FinestraGraficaTest {
protected:
    progetto::ProfiloTerminale profilo = test::ProfiloMono240();
    bool colori = false;

    void Colori(bool si) {
        colori = si;
        profilo = test::ProfiloMono240("TOUCH", si ? "Model=QO_705" : "Model=QO_670", si ? "YES" : "No");
        catalogo::Terminale().ConfigurazioneTerminale.DisplayColori = si ? "YES" : "No";
        // The page colours a colour project's reader gives every page.
        for (auto& l : p.Lingue)
            for (auto& pg : l.Pagine) {
                pg.ColoreSfondo = si ? "0" : "";
                pg.ForeScritta = si ? "16777215" : "";
            }
    }

    progetto::EsitoLettura Leggi(const std::string& file) {
        return progetto::LeggiProgetto(file, [&](const std::string&, progetto::ProfiloTerminale& t) {
            t = profilo;
            return true;
        });
    }
    // The page compiled: the S-record text, or the message of a refusal, which must say something.
    std::string Compila(const progetto::ModelloProgetto& m) {
        fixture::Cartella dir;
        compile::ContestoS20 c = fixture::Grafico(colori, 40, 16, 240, 128);
        c.fileUscita = dir / "pages.s20";
        const size_t prima = messaggi.messaggi.size();
        if (compile::CompilaPagine(m, c)) return compile::Compilato().righe;
        EXPECT_GT(messaggi.messaggi.size(), prima);
        return messaggi.messaggi.empty() ? std::string("refused") : "refused: " + messaggi.messaggi.back().testo;
    }
    void OggettiDiOgniTipo() {
        RispostePredefinite(sessione);
        FinestraGrafica f(*doc, sessione);
        f.show();
        int n = 0;
        for (int s : kStrumentiOstili) {
            Strumento(s);
            Trascina(f.Tela(), AngoloOstile(n), AngoloOstile(n) + QPoint(30, 24));
            ++n;
        }
        ASSERT_EQ(Numero(), n);
    }
};

using HostileFileTest = FileOstileTest;

// A dial or slider object the file names by its own kind word keeps its size code and its cell through
// an open and a save: its Map is no picture.
TEST_F(HostileFileTest, AGaugeKindKeepsItsFieldsThroughAReopen) {
    OggettiDiOgniTipo();
    for (auto& o : p.Lingue[1].Pagine[1].FunzioniGrafiche)
        if (o.Tipo == "VAR" && o.Attr3.empty()) o.Attr3 = "D11";
    int gauge = 0;
    for (const char* tipo : {"TACHI", "TACHI_2", "SLIDE"}) {
        auto& oggetti = p.Lingue[1].Pagine[1].FunzioniGrafiche;
        for (int i = gauge + 1; i <= Ub(oggetti); ++i)
            if (oggetti[size_t(i)].Tipo == "VAR") {
                oggetti[size_t(i)].Tipo = tipo;
                gauge = i;
                break;
            }
    }
    ASSERT_GT(gauge, 0);
    const std::string file = progetto::ScriviProgetto(p, profilo);
    const progetto::EsitoLettura r = Leggi(file);
    ASSERT_TRUE(r.ok) << r.riga << ": " << r.dettaglio;
    const FunzioneGrafica& letto = r.modello.Lingue[1].Pagine[1].FunzioniGrafiche[size_t(gauge)];
    EXPECT_EQ(letto.Attr3, Ogg(gauge).Attr3);
    EXPECT_EQ(letto.Map, Ogg(gauge).Map);
    const std::string risalvato = progetto::ScriviProgetto(r.modello, profilo);
    EXPECT_EQ(PrimaDifferenza(risalvato, file), "");
    const progetto::EsitoLettura r2 = Leggi(risalvato);
    ASSERT_TRUE(r2.ok);
    EXPECT_EQ(Compila(r2.modello), Compila(r.modello));
}

// Loads of a number far beyond 32 bits stop at the farthest coordinate, on the side of its sign.
TEST_F(HostileFileTest, AFarPositionLoadsOnItsOwnSide) {
    FunzioneGrafica o;
    o.Tipo = "RECTA";
    for (const auto& [x, atteso] : {std::pair{"1e20", int32_t(kCoordinataMassima)}, std::pair{"-1e20", -int32_t(kCoordinataMassima)},
                                    std::pair{"1e308", int32_t(kCoordinataMassima)}, std::pair{"12", 12}}) {
        o.X = o.Y = x;
        o.Attr = o.Attr2 = "4";
        for (int zoom : {1, 4}) {
            CRect r;
            r.Carica(o, zoom);
            EXPECT_EQ(r.Left, atteso * zoom) << x;
            EXPECT_EQ(r.Top, atteso * zoom) << x;
        }
    }
}

// Every field of every kind set to an absurd value: the file opens (or is refused with a reason), is
// drawn, every object is clicked and dragged, the untouched project saves back byte for byte, and the
// page compiles or is refused with a message.
TEST_F(HostileFileTest, AbsurdFieldsOpenDrawMoveSaveAndCompile) {
    const progetto::ModelloProgetto vuoto = p;
    // Far longer than any number or buffer; a megabyte runs the same, only slower.
    const std::string lungo(1 << 16, '9');
    const char* campi[] = {"X", "Y", "Attr", "Attr2", "Attr3", "Map", "Modo", "Colori"};
    const std::string valori[] = {"1e20", "-1e20", "99999999999", "-5", "NaN", "", "2147483648", lungo};
    for (bool conColori : {false, true}) {
        // The objects made on the display they are read back for: a picture is either kind's own.
        p = vuoto;
        doc = std::make_unique<progetto::DocumentoProgetto>(p);
        Colori(conColori);
        OggettiDiOgniTipo();
        const progetto::ModelloProgetto base = p;
        for (const char* campo : campi)
            for (const std::string& valore : valori) {
                const std::string caso = std::string(conColori ? "colour " : "mono ") + campo + "=" + valore.substr(0, 20);
                p = base;
                for (auto& o : p.Lingue[1].Pagine[1].FunzioniGrafiche) {
                    const std::string c = campo;
                    // A picture's own fields are the reader's and the compiler's picture checks; here the
                    // kinds whose Map or Attr3 is a number.
                    const bool riferimento = o.Tipo == "VAR" || o.Tipo == "KEYS" || o.Tipo == "MENU";
                    if ((c == "Map" && !riferimento) || (c == "Attr3" && o.Tipo == "IMAGE")) continue;
                    if (c == "X") o.X = valore;
                    else if (c == "Y") o.Y = valore;
                    else if (c == "Attr") o.Attr = valore;
                    else if (c == "Attr2") o.Attr2 = valore;
                    else if (c == "Attr3") o.Attr3 = valore;
                    else if (c == "Map") o.Map = valore;
                    else if (c == "Modo") o.Modo = valore;
                    else o.ForeColor = o.BackColor = o.ThirdColor = o.FourthColor = valore;
                }
                const std::string scritto = progetto::ScriviProgetto(p, profilo);
                progetto::EsitoLettura r = Leggi(scritto);
                if (!r.ok) {
                    EXPECT_FALSE(r.dettaglio.empty()) << caso;
                    continue;
                }
                // The objects come back as written (a colour is read as the nearest of the terminal's
                // palette); a touch key no object names is dropped by the open, so the whole file is
                // compared from the first save of what was opened on.
                const std::string file = progetto::ScriviProgetto(r.modello, profilo);
                if (std::string(campo) != "Colori") { EXPECT_EQ(PrimaDifferenza(Oggetti(file), Oggetti(scritto)), "") << caso; }
                r = Leggi(file);
                ASSERT_TRUE(r.ok) << caso;
                EXPECT_EQ(PrimaDifferenza(progetto::ScriviProgetto(r.modello, profilo), file), "") << caso;
                p = r.modello;
                doc = std::make_unique<progetto::DocumentoProgetto>(p);
                {
                    FinestraGrafica f(*doc, sessione);
                    f.show();
                    f.Ridisegna();
                    Strumento(1);
                    EXPECT_EQ(PrimaDifferenza(progetto::ScriviProgetto(p, profilo), file), "") << caso;
                    Compila(p);
                    for (int n = 0; n < Numero(); ++n) {
                        // The press selects, the drag moves.
                        const QPoint dentro = AngoloOstile(n) + QPoint(4, 4);
                        Trascina(f.Tela(), dentro, dentro + QPoint(6, 8));
                    }
                    f.Ridisegna();
                }
                const progetto::EsitoLettura mosso = Leggi(progetto::ScriviProgetto(p, profilo));
                EXPECT_TRUE(mosso.ok) << caso << ": " << mosso.dettaglio;
                if (mosso.ok) Compila(mosso.modello);
                messaggi.messaggi.clear();
            }
    }
}

}  // namespace parvela::grafico::ui
