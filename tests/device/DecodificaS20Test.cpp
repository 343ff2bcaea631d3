#include <gtest/gtest.h>
#include "support/GiriFuzz.h"
#include "support/Mutazioni.h"
#include "device/ByteCambiati.h"

#include <cstdio>
#include <sched.h>
#include <functional>
#include <random>
#include <set>
#include <sys/resource.h>
#include <cctype>

#include "../compile/Fixture.h"
#include "../compile/OggettoProva.h"
#include "../compile/ProgettoBench.h"
#include "catalogue/ConfigurazioneTerminale.h"
#include "common/OffsetLingua.h"
#include "common/Testo.h"
#include "compile/RecordS20.h"
#include "compile/TabelleS20.h"
#include "device/DecodificaS20.h"
#include "graphic/EditorPagina.h"
#include "platform/MessageSink.h"
#include "catalogue/CaricamentoModello.h"
#include "compile/CompilatoreS20.h"
#include "project/CelleVariabile.h"
#include "project/FileProgetto.h"
#include "project/ProfiloCatalogo.h"
#include "project/TastiModello.h"
#include "project/VociStringa.h"
#include "project/ModelloVuoto.h"
#include "project/DocumentoProgetto.h"
#include "compile/asm/PagineGnu.h"
#include "platform/ProgramFolder.h"
#include "platform/Processori.h"
#include "project/DifferenzeModello.h"

namespace cm = parvela::compile;
namespace dc = parvela::device::decodifica;
namespace pg = parvela::progetto;

namespace {

const std::vector<std::string> kTasti = {"E", "C", "F_1", "F_2", "ALR"};

// The compile tests' constants plus the group the main port is read back through.
class Cartella {
public:
    Cartella() {
        parvela::test::WriteFileBytes(dir_ / "Parvela.cfg", fixture::CfgDecodifica(parvela::test::ReadFileBytes(
                                                                std::filesystem::path(PARVELA_TEST_DATA) / "compile" / "Parvela.cfg")));
        parvela::platform::SetProgramFolder(dir_.path());
        parvela::comune::ResetComune();
        parvela::comune::CaricaValoriCostantiVestrel();
        cm::ResetCompilato();
    }
    ~Cartella() {
        cm::ResetCompilato();
        parvela::platform::SetProgramFolder({});
    }

private:
    parvela::test::TempFolder dir_;
};

class Decodifica : public ::testing::Test {
protected:
    Cartella dir_;
    parvela::platform::RecordingMessageSink sink_;
    cm::ContestoS20 c_;

    void TearDown() override {
        cm::ResetCompilato();
        parvela::catalogo::ResetTerminale();
    }

    std::string Compila(pg::ModelloProgetto p) {
        cm::ResetCompilato();
        EXPECT_TRUE(cm::CompilaPagine(p, c_)) << (sink_.messaggi.empty() ? "" : sink_.messaggi.back().testo);
        return cm::Compilato().righe;
    }
    dc::ContestoDecodifica Contesto() {
        dc::ContestoDecodifica c;
        c.configurazione = [this](const std::string& linea) -> std::optional<parvela::catalogo::ConfigurazioneTerminale> {
            if (linea != c_.terminale.LineaModello) return std::nullopt;
            return c_.terminale;
        };
        c.tasti = [](pg::ModelloProgetto& p, const std::string&, int pagina) {
            auto& t = p.Lingue[1].Pagine[size_t(pagina)].Pulsanti;
            pg::Redim(t, int(kTasti.size()));
            for (size_t k = 0; k < kTasti.size(); ++k) t[k + 1].NomeTasto = kTasti[k];
        };
        return c;
    }
    dc::EsitoDecodifica Decodifica_(const std::string& immagine) { return dc::DecodificaS20(immagine, Contesto()); }
    // Why the compile refuses a project (its message); empty when it compiles. A decoded project must
    // compile: a value no project compiles to is the decoder's to refuse, where it was read.
    std::string RifiutoCompilazione(const pg::ModelloProgetto& p) {
        cm::ResetCompilato();
        sink_.messaggi.clear();
        if (cm::CompilaPagine(p, c_)) return {};
        return sink_.messaggi.empty() ? "?" : sink_.messaggi.back().testo;
    }
    // As the receive decodes: the model's own key lists, and the keys with no port of their own on the main one.
    dc::EsitoDecodifica DecodificaRicevuta(const std::string& immagine) {
        auto contesto = Contesto();
        contesto.tasti = [](pg::ModelloProgetto& p, const std::string& linea, int pagina) {
            pg::CreaPulsantiDisplay(p, linea, pagina);
        };
        auto e = dc::DecodificaS20(immagine, contesto);
        if (e.riuscito) pg::ImpostaMacroDefault(e.progetto, Profilo(), false, true);
        return e;
    }
    // The project file's view of the terminal compiled for.
    pg::ProfiloTerminale Profilo() const {
        pg::ProfiloTerminale t;
        fixture::ProfiloDi(c_.terminale)(c_.terminale.LineaModello, t);
        t.Plc = c_.terminale.PlcPresente ? "YES" : "NONE";
        t.Ladder_Interpretato = c_.terminale.Ladder_Interpretato;
        t.Can_Open = c_.terminale.Can_Open;
        t.CpuARM = c_.terminale.CpuARM;
        t.NumeroIngressi = c_.numeroIngressi;
        t.NumeroTimer = c_.numeroTimer;
        t.NumeroContatori = c_.numeroContatori;
        if (!c_.terminale.Keys.empty()) t.Keys = c_.terminale.Keys;
        return t;
    }
    // The project saved and opened again.
    pg::ModelloProgetto Riaperto(const pg::ModelloProgetto& p) const {
        const pg::ProfiloTerminale t = Profilo();
        const pg::EsitoLettura r = pg::LeggiProgetto(pg::ScriviProgetto(p, t), [t](const std::string& linea, pg::ProfiloTerminale& o) {
            o = t;
            o.Modello = linea;
            return true;
        });
        EXPECT_TRUE(r.ok) << "line " << r.riga << ": " << r.dettaglio;
        return r.modello;
    }
};

pg::Variabile Var(const std::string& id, const std::string& tipo, int cifre, int punto = 0) {
    pg::Variabile v;
    v.idVariabile = id;
    v.tipoVar = tipo;
    v.dimVar = "WORD_WIDE";
    v.varDim = "D11";
    v.indVarInt = "DATA";
    v.valCom = "COM_0";
    v.cifreVar = static_cast<int16_t>(cifre);
    v.puntoVar = static_cast<int16_t>(punto);
    v.minimo = "0";
    v.massimo = "0";
    v.indIndex = "0";
    return v;
}

void Metti(pg::Pagina& p, int cella, int larghezza, pg::Variabile v) {
    v.inizioVariabile = static_cast<int16_t>(cella);
    for (int c = cella; c < cella + larghezza; ++c) p.Celle[size_t(c)].Var = v;
}

void Scrivi(pg::Pagina& p, int cella, const std::string& t) {
    for (size_t i = 0; i < t.size(); ++i) p.Celle[size_t(cella) + i].Carattere = std::string(1, t[i]);
}

void Tasti(pg::Pagina& p) {
    pg::Redim(p.Pulsanti, int(kTasti.size()));
    for (size_t k = 0; k < kTasti.size(); ++k) p.Pulsanti[k + 1].NomeTasto = kTasti[k];
}

// A table entry of the variable `nome` on COM_0, PLC 0.
template <class Voce>
void Nomina(Voce& voce, const std::string& nome) {
    voce.NomeVar = nome;
    voce.Com = "COM_0";
    voce.IndPlc = "0";
}

// 20 x 4, one language, two pages, a number with decimals, text alarms.
pg::ModelloProgetto Testo20x4(cm::ContestoS20& c) {
    c = fixture::Testo(20, 4);
    c.terminale.Serial = "COM_0,COM_1";
    auto p = fixture::Progetto(1, 2);
    p.Lingue[1].Nome = "English";
    p.Dati.iniPage = "2";
    p.Dati.allScroll = "30";
    p.Dati.Beeper = 1;
    p.Dati.Clock = 1;
    p.Dati.pipe_0to1_t = "-2";
    for (int k = 1; k <= 2; ++k) {
        auto& pagina = p.Lingue[1].Pagine[size_t(k)];
        pg::Redim(pagina.Celle, 80);
        Tasti(pagina);
        Scrivi(pagina, 1, "Page " + std::to_string(k));
    }
    auto v = Var("120", "WORD", 3, 1);
    v.minimo = "-10";
    v.massimo = "500";
    v.ENA = 1;
    v.sMinENG = 1;
    v.sMaxENG = 10;
    Metti(p.Lingue[1].Pagine[1], 26, 5, v);
    auto& al = p.Lingue[1].AllarmiTesto;
    pg::Redim(al, 2);
    for (int a = 1; a <= 2; ++a) {
        pg::Redim(al[size_t(a)].Stringhe, 80);
        al[size_t(a)].Stringhe[1] = "A";
        al[size_t(a)].Stringhe[2] = std::to_string(a);
    }
    return p;
}

// Two languages, three ports on a model with COM_2, a signed number, a string and a bit string with
// their tables, macros on pressed and released keys, LEDs.
pg::ModelloProgetto DueLingue(cm::ContestoS20& c) {
    c = fixture::Testo(16, 2);
    c.terminale.Serial = "COM_0,COM_1,COM_2";
    auto p = fixture::Progetto(2, 2);
    p.PorteSeriali.push_back(fixture::Porta("PROTO_A", "9600", "NONE", "7", "2", "10", "17", "300", "2"));
    p.PorteSeriali.push_back(fixture::Porta("NO_PROTO", "38400", "EVEN", "8", "1", "3", "0", "0", "1"));
    p.Dati.MultiPort = 1;
    p.Dati.MainCom = "COM_1";
    p.Lingue[1].Nome = "IT";
    p.Lingue[2].Nome = "EN";
    for (int l = 1; l <= 2; ++l)
        for (int k = 1; k <= 2; ++k) {
            auto& pagina = p.Lingue[size_t(l)].Pagine[size_t(k)];
            pg::Redim(pagina.Celle, 32);
            Scrivi(pagina, 17, l == 1 ? "Ciao" : "Hello");
            if (l == 1) Tasti(pagina);
        }
    auto& pagina = p.Lingue[1].Pagine[1];
    auto n = Var("7", "INT", 2);
    n.minimo = "-99";
    n.massimo = "99";
    Metti(pagina, 1, 3, n);
    auto s = Var("12", "STR", 3);
    s.dimVar = "BYTE_WIDE";
    s.massimo = "1";
    Metti(pagina, 5, 3, s);
    auto b = Var("30", "BIT_STR", 4);
    b.bitIndex = "3";
    b.varDim = "D12";
    b.indVarInt = "FLAG";
    Metti(pagina, 9, 4, b);
    for (int l = 1; l <= 2; ++l) {
        auto& vs = p.Lingue[size_t(l)].VarStringhe;
        pg::Redim(vs, 1);
        Nomina(vs[1], "DATA12");
        vs[1].Stringhe = l == 1 ? std::vector<std::string>{"", "OFF", "ON "} : std::vector<std::string>{"", "NO ", "SI "};
        auto& vb = p.Lingue[size_t(l)].VarBitStringhe;
        pg::Redim(vb, 1);
        Nomina(vb[1], "FLAG30");
        vb[1].Vero[4] = l == 1 ? "APER" : "OPEN";
        vb[1].Falso[4] = l == 1 ? "CHIU" : "SHUT";
    }
    auto& t = pagina.Pulsanti;
    t[1].MacroP = "MAC_PAGE";  // E
    t[1].ParametriP[1] = "2";
    t[1].ParametriP[3] = "COM_0";
    t[1].ParametriP[4] = "1";
    t[4].MacroR = "MAC_SETFLG";  // F_2
    t[4].ParametriR[1] = "40000";
    t[4].ParametriR[2] = "1";
    t[4].ParametriR[3] = "COM_2";
    t[4].ParametriR[4] = "3";
    t[2].LedAct = -1;
    p.Lingue[1].Pagine[2].Pulsanti[5].MacroP = "MAC_PAGE";  // ALR on page 2
    p.Lingue[1].Pagine[2].Pulsanti[5].ParametriP[1] = "1";
    p.Lingue[1].Pagine[2].Pulsanti[5].ParametriP[4] = "1";
    return p;
}


// Monochrome 48 x 16 on 8 x 2 cells (6 x 8): the compile tests' page with every drawing kind, two
// languages, a picture table and a graphic alarm with a picture.
pg::ModelloProgetto GraficoMonoCompleto(cm::ContestoS20& c) {
    auto p = fixture::GraficoMono(c);
    using fixture::Oggetto;
    pg::RedimPreserve(p.Lingue, 2);
    p.Lingue[2].Nome = "IT";
    pg::Redim(p.Lingue[2].Pagine, 1);
    auto& pagina = p.Lingue[1].Pagine[1];
    pagina.Attributi = "-32767";
    for (auto o : {Oggetto("LINE", 40, 2, 2, 14), Oggetto("PIXEL", 47, 15), Oggetto("WINKEY", 0, 0, 47, 15),
                   Oggetto("ROUNDRECTA", 2, 2, 8, 6, "DEL_FILL"), Oggetto("WINKEYGRID", 6, 8, 12, 8)})
        pagina.FunzioniGrafiche.push_back(o);
    // Pictures chosen by value: values 0 to 2 of DATA 7 (the table's size sets the maximum).
    const std::string seconda = "0000600008" + std::string(12, 'F');
    p.RegistroImmagini.push_back(seconda);
    auto& obj = pagina.Celle[2].Var.Modifica();
    obj = pagina.Celle[1].Var;
    obj.idVariabile = "7";
    obj.tipoVar = "OBJ";
    obj.dimVar = "WORD_WIDE";
    obj.cifreVar = 1;
    obj.minimo = "0";
    obj.massimo = "2";
    obj.inizioVariabile = 2;
    pagina.FunzioniGrafiche.push_back(Oggetto("VAR", 0, 8, 0, 0, "DRAW", {}, "2"));
    auto& tab = p.Lingue[1].ObjStringhe;
    pg::Redim(tab, 1);
    Nomina(tab[1], "DATA7");
    tab[1].Stringhe = {"", "2", "1", "2"};
    // The second language says the texts in its own words.
    auto& seconda_ = p.Lingue[2].Pagine[1];
    pg::Redim(seconda_.Celle, 16);
    seconda_.FunzioniGrafiche = pagina.FunzioniGrafiche;
    seconda_.FunzioniGrafiche[1].Car = "Ci";
    seconda_.PulsantiGrafici = pagina.PulsantiGrafici;
    seconda_.PulsantiGrafici[2].Testi[1].Testo = "SI";
    auto& al = p.Lingue[1].PagineAllarmi[1].FunzioniGrafiche;
    al.push_back(Oggetto("IMAGE", 12, 8, 0, 0, "DRAW", {}, seconda, "2"));
    al.push_back(Oggetto("CIRCLE", 20, 2, 10, 15));
    pg::Redim(p.Lingue[2].PagineAllarmi, 1);
    p.Lingue[2].PagineAllarmi[1].FunzioniGrafiche = al;
    p.Lingue[2].PagineAllarmi[1].FunzioniGrafiche[1].Car = "AA";
    return p;
}

// The mono page with a bar, a graph, a graph of points, a dial, a dial of a quarter and a slider,
// each with the fields the compiler moves around in its record.
pg::ModelloProgetto GraficoStrumenti(cm::ContestoS20& c) {
    auto p = fixture::GraficoMono(c);
    auto& pagina = p.Lingue[1].Pagine[1];
    const pg::Variabile base = pagina.Celle[1].Var;
    struct Strumento {
        const char* tipo;
        int x, y, w, h;
    };
    const Strumento strumenti[] = {{"H_ISTO", 0, 8, 12, 8},  {"GRAPH", 12, 0, 24, 16}, {"GRAPH_XY", 0, 0, 18, 8},
                                   {"TACHI", 24, 0, 12, 16}, {"TACHI_2", 30, 0, 12, 8}, {"SLIDE", 36, 8, 12, 8}};
    int cella = 1;
    for (const auto& s : strumenti) {
        auto& v = pagina.Celle[size_t(++cella)].Var.Modifica();
        v = base;
        v.idVariabile = std::to_string(200 + cella);
        v.tipoVar = s.tipo;
        v.inizioVariabile = static_cast<int16_t>(cella);
        v.minimo = "-50";
        v.massimo = "150";
        v.cifreVar = 4;
        v.Num_Ref = static_cast<int16_t>(cella + 10);
        v.Div_AsseY = static_cast<int16_t>(cella);
        v.sMinENG = 1;
        v.tMinENG = -3;
        v.tMaxENG = 90;
        if (std::string(s.tipo).find("TACHI") == std::string::npos) {
            // Bars and graphs: size in pixels, and their references.
            v.bitIndex = std::to_string(s.w);
            v.tMaxENG = s.h;
            v.Ref0 = cella;
            v.Ref1 = 1000 + cella;
        }
        pagina.FunzioniGrafiche.push_back(fixture::Oggetto("VAR", s.x, s.y, s.w, s.h, "DRAW", {}, std::to_string(cella)));
    }
    pagina.Celle[5].Var.Modifica().CAL = 1;  // the dial's scale from data words: its top in MaxBitScale
    pagina.Celle[5].Var.Modifica().MaxBitScale = 77;
    return p;
}

// The mono page on a model that packs pictures by pixel columns.
pg::ModelloProgetto PerColonne(cm::ContestoS20& c) {
    auto p = fixture::GraficoMono(c);
    c.terminale.LineaModello = "Model=QO_721";
    // 12 x 8: a diagonal, so that rows and columns cannot be confused.
    std::string figura = "0001200008";
    for (int y = 0; y < 8; ++y) {
        const unsigned riga = (0x800u >> y) | 1u;
        char t[5];
        std::snprintf(t, sizeof t, "%03X", riga);
        figura += t;
    }
    p.RegistroImmagini[1] = figura;
    for (auto& o : p.Lingue[1].Pagine[1].FunzioniGrafiche)
        if (o.Tipo == "IMAGE") o.Map = figura;
    return p;
}

// Colour touch screen, two languages: the compile tests' page with a text-face key, a picture key
// and a menu.
pg::ModelloProgetto TouchColori(cm::ContestoS20& c) {
    auto p = fixture::GraficoColori(c);
    for (int l = 1; l <= 2; ++l) {
        auto& pagina = p.Lingue[size_t(l)].Pagine[1];
        pagina.FunzioniGrafiche.push_back(fixture::Oggetto("KEYS", 200, 100, 60, 40, "DRAW", {}, "2", "2"));
        pagina.FunzioniGrafiche.push_back(fixture::Oggetto("LINE", 0, 239, 319, 0));
        pg::RedimPreserve(pagina.PulsantiGrafici, 2);
        auto& k = pagina.PulsantiGrafici[2];
        k.Tipo = "1";
        k.Immagine = "1";
        k.MacroP = "MAC_PAGE";
        k.ParametriP[1] = "1";
        k.ParametriP[3] = "COM_1";
        k.ParametriP[4] = "2";
    }
    auto& m = p.Lingue[1].Pagine[1].MenuGrafici;
    pg::Redim(m, 1);
    m[1].NumItem = 1;
    m[1].Voci[1].Text = "Start";
    m[1].Voci[1].Macro = "MAC_PAGE";
    return p;
}

// The two-language text project whose string table holds one text more in the first language.
pg::ModelloProgetto StringheDisuguali(cm::ContestoS20& c) {
    auto p = DueLingue(c);
    p.Lingue[1].VarStringhe[1].Stringhe.push_back("AUT");
    return p;
}

// The same with the extra text in the second language.
pg::ModelloProgetto StringheDisugualiSeconda(cm::ContestoS20& c) {
    auto p = DueLingue(c);
    p.Lingue[2].VarStringhe[1].Stringhe.push_back("AUT");
    return p;
}

// Pictures on a text terminal: a picture variable whose minimum is not 0 and a bit picture variable,
// their tables holding the terminal's own picture numbers.
pg::ModelloProgetto TestoFigure(cm::ContestoS20& c) {
    auto p = DueLingue(c);
    auto& pagina = p.Lingue[1].Pagine[2];
    auto o = Var("40", "OBJ", 2);
    o.minimo = "1";
    o.massimo = "3";
    Metti(pagina, 1, 2, o);
    auto b = Var("41", "BIT_OBJ", 1);
    b.bitIndex = "2";
    b.indVarInt = "FLAG";
    Metti(pagina, 5, 1, b);
    auto& l1 = p.Lingue[1];
    pg::Redim(l1.ObjStringhe, 1);
    Nomina(l1.ObjStringhe[1], "DATA40");
    l1.ObjStringhe[1].Stringhe = {"", "3", "12", "0"};
    pg::Redim(l1.ObjBitStringhe, 1);
    Nomina(l1.ObjBitStringhe[1], "FLAG41");
    l1.ObjBitStringhe[1].Falso[3] = "7";
    l1.ObjBitStringhe[1].Vero[3] = "1A";
    return p;
}

// Text alarms kept by a graphic project (a text model's project moved to a graphic one): nothing in
// the image points at them; they lie between the variables' tables and the pictures.
void AllarmiTesto(pg::ModelloProgetto& p, int quanti, int celle) {
    for (int l = 1; l <= pg::Ub(p.Lingue); ++l) {
        auto& al = p.Lingue[size_t(l)].AllarmiTesto;
        pg::Redim(al, quanti);
        for (int a = 1; a <= quanti; ++a) {
            pg::Redim(al[size_t(a)].Stringhe, celle);
            for (int k = 1; k <= celle; ++k) al[size_t(a)].Stringhe[size_t(k)] = " ";
            al[size_t(a)].Stringhe[1] = l == 1 ? "A" : "B";
            al[size_t(a)].Stringhe[2] = std::to_string(a);
        }
    }
}

pg::ModelloProgetto GraficoAllarmiTesto(cm::ContestoS20& c) {
    auto p = GraficoMonoCompleto(c);
    AllarmiTesto(p, 2, 16);
    return p;
}

// Text alarms and no alarm page: they run to the end of the image.
pg::ModelloProgetto GraficoSoloAllarmiTesto(cm::ContestoS20& c) {
    auto p = GraficoMonoCompleto(c);
    for (int l = 1; l <= 2; ++l) pg::Redim(p.Lingue[size_t(l)].PagineAllarmi, 0);
    AllarmiTesto(p, 2, 16);
    return p;
}

// A string variable on the graphic page, its table in both languages.
void StringaGrafica(pg::ModelloProgetto& p, int cella, const std::vector<std::string>& prima,
                    const std::vector<std::string>& seconda) {
    auto& pagina = p.Lingue[1].Pagine[1];
    auto v = Var("12", "STR", 3);
    v.dimVar = "BYTE_WIDE";
    v.massimo = std::to_string(prima.size() - 2);
    Metti(pagina, cella, 1, v);
    pagina.FunzioniGrafiche.push_back(fixture::Oggetto("VAR", 24, 0, 18, 8, "DRAW", "VVV", std::to_string(cella), "D11"));
    for (int l = 1; l <= pg::Ub(p.Lingue); ++l) {
        auto& vs = p.Lingue[size_t(l)].VarStringhe;
        pg::Redim(vs, 1);
        Nomina(vs[1], "DATA12");
        vs[1].Stringhe = l == 1 ? prima : seconda;
    }
}

// The text alarms right after a string table: where the table ends is not in the image.
pg::ModelloProgetto GraficoStringheAllarmi(cm::ContestoS20& c) {
    auto p = GraficoMonoCompleto(c);
    StringaGrafica(p, 3, {"", "OFF", "ON "}, {"", "NO ", "SI "});
    AllarmiTesto(p, 3, 16);
    return p;
}

// Languages of a graphic project holding different numbers of texts, and text alarms after them.
pg::ModelloProgetto GraficoStringheDisuguali(cm::ContestoS20& c) {
    auto p = GraficoMonoCompleto(c);
    StringaGrafica(p, 3, {"", "OFF", "ON ", "AUT"}, {"", "NO ", "SI "});
    AllarmiTesto(p, 1, 16);
    return p;
}

// A picture variable whose minimum lies above its maximum: the compiler writes its table with no entry.
pg::ModelloProgetto TestoFigureVuote(cm::ContestoS20& c) {
    auto p = TestoFigure(c);
    for (size_t k = 1; k <= 2; ++k) {
        auto& v = p.Lingue[1].Pagine[2].Celle[k].Var.Modifica();
        v.minimo = "3";
        v.massimo = "1";
    }
    return p;
}
// The picture variable of TestoFigure also on the first page with fewer values: a record of its own,
// met first, whose table holds only its first picture.
pg::ModelloProgetto TestoFigureDueLimiti(cm::ContestoS20& c) {
    auto p = TestoFigure(c);
    auto o = *p.Lingue[1].Pagine[2].Celle[1].Var;
    o.massimo = "1";
    Metti(p.Lingue[1].Pagine[1], 13, 2, o);
    return p;
}
pg::ModelloProgetto GraficoFigureVuote(cm::ContestoS20& c) {
    auto p = GraficoMonoCompleto(c);
    auto& v = p.Lingue[1].Pagine[1].Celle[2].Var.Modifica();
    v.minimo = "3";
    v.massimo = "1";
    return p;
}

// Every group of variable types on two languages (numbers, times, texts, strings, bit strings,
// pictures), keys and macros on both pages, LEDs and text alarms.
pg::ModelloProgetto TestoOgniTipo(cm::ContestoS20& c) {
    auto p = TestoFigure(c);
    auto& pagina = p.Lingue[1].Pagine[2];
    struct Tipo {
        const char* tipo;
        const char* largo;
        int cella, cifre, punto;
    };
    const Tipo tipi[] = {{"WORD", "LONG_WIDE", 7, 2, 1}, {"ASCII", "WORD_WIDE", 12, 2, 0}, {"DATE", "WORD_WIDE", 15, 2, 0},
                         {"HEXA", "WORD_WIDE", 21, 4, 0}, {"INT_0", "LONG_WIDE", 25, 2, 1}, {"FLOAT", "FLOAT_WIDE", 31, 2, 0}};
    int id = 50;
    for (const auto& t : tipi) {
        auto v = Var(std::to_string(++id), t.tipo, t.cifre, t.punto);
        v.dimVar = t.largo;
        v.minimo = "-5";
        v.massimo = "70000";
        v.IMM = 1;
        v.PWD = 1;
        v.valCom = "COM_1";
        v.indPlc = 2;
        Metti(pagina, t.cella, t.cifre + t.punto + (t.punto > 0) + (std::string(t.tipo) == "INT_0"), v);
    }
    for (int l = 1; l <= 2; ++l) Scrivi(p.Lingue[size_t(l)].Pagine[2], 17, l == 1 ? "Ora" : "Now");
    auto& t = pagina.Pulsanti;
    t[3].MacroP = "MAC_SETFLG";  // F_1
    t[3].ParametriP[1] = "7";
    t[3].ParametriP[2] = "65535";
    t[3].ParametriP[3] = "COM_1";
    t[3].ParametriP[4] = "2";
    t[3].MacroR = "MAC_PAGE";
    t[3].ParametriR[1] = "1";
    t[3].ParametriR[4] = "1";
    t[5].Led = -1;
    t[5].LedAct = -1;
    for (int l = 1; l <= 2; ++l) {
        auto& al = p.Lingue[size_t(l)].AllarmiTesto;
        pg::Redim(al, 2);
        for (int a = 1; a <= 2; ++a) {
            pg::Redim(al[size_t(a)].Stringhe, 32);
            al[size_t(a)].Stringhe[1] = l == 1 ? "G" : "F";
            al[size_t(a)].Stringhe[32] = std::to_string(a);
        }
    }
    return p;
}

// A colour touch project with every drawing kind, a variable of each group (bars and graphs have
// their own fixture), text and picture keys,
// a menu, pictures, a graphic alarm and text alarms.
pg::ModelloProgetto ColoriOgniOggetto(cm::ContestoS20& c) {
    auto p = TouchColori(c);
    using fixture::Oggetto;
    const std::string figura = "00002000010000FFFFFFFF";
    const std::string blu = "00001000020000FF0000FF";  // 1 x 2
    p.RegistroImmagini.push_back(blu);
    for (int l = 1; l <= 2; ++l) {
        auto& pagina = p.Lingue[size_t(l)].Pagine[1];
        for (auto o : {Oggetto("RECTA", 5, 5, 50, 40, "DRAW_FILL"), Oggetto("ROUNDRECTA", 60, 5, 30, 30, "DEL"),
                       Oggetto("WINKEY", 100, 5, 40, 40), Oggetto("WINKEYGRID", 150, 5, 60, 40),
                       Oggetto("CIRCLE", 220, 5, 30, 15, "DEL_FILL"), Oggetto("LINE", 300, 230, 10, 200, "REVE"),
                       Oggetto("IMAGE", 0, 200, 0, 0, "DRAW", {}, blu, "2"),
                       Oggetto("TEXT", 0, 120, 0, 0, "DRAW", l == 1 ? "Menu" : "Carte", {}, "D11")})
            pagina.FunzioniGrafiche.push_back(o);
    }
    auto& pagina = p.Lingue[1].Pagine[1];
    pg::Redim(pagina.Celle, 8);
    struct Variabile {
        const char* tipo;
        int x, y, w, h;
    };
    const Variabile variabili[] = {{"INT", 0, 150, 60, 20}, {"STR", 80, 150, 60, 20}, {"BIT_STR", 160, 150, 60, 20},
                                   {"OBJ", 240, 150, 2, 1}, {"BIT_OBJ", 240, 180, 1, 2}};
    int cella = 0;
    for (const auto& x : variabili) {
        auto v = Var(std::to_string(60 + ++cella), x.tipo, 3);
        v.dimVar = "BYTE_WIDE";
        if (std::string(x.tipo) == "BIT_STR" || std::string(x.tipo) == "BIT_OBJ") v.bitIndex = "1";
        if (std::string(x.tipo) == "OBJ") {
            v.cifreVar = 1;
            v.massimo = "1";
        }
        Metti(pagina, cella, 1, v);
        pagina.FunzioniGrafiche.push_back(Oggetto("VAR", x.x, x.y, x.w, x.h, "DRAW", {}, std::to_string(cella), "D11"));
    }
    p.Lingue[2].Pagine[1].FunzioniGrafiche.resize(pagina.FunzioniGrafiche.size());
    for (int l = 1; l <= 2; ++l) {
        auto& lg = p.Lingue[size_t(l)];
        pg::Redim(lg.VarStringhe, 1);
        lg.VarStringhe[1] = {};
        Nomina(lg.VarStringhe[1], "DATA62");
        lg.VarStringhe[1].Stringhe = {"", l == 1 ? "uno" : "one", l == 1 ? "due" : "two"};
        pg::Redim(lg.VarBitStringhe, 1);
        Nomina(lg.VarBitStringhe[1], "DATA63");
        lg.VarBitStringhe[1].Falso[2] = l == 1 ? "giu" : "dwn";
        lg.VarBitStringhe[1].Vero[2] = l == 1 ? "su " : "up ";
    }
    auto& l1 = p.Lingue[1];
    pg::Redim(l1.ObjStringhe, 1);
    Nomina(l1.ObjStringhe[1], "DATA64");
    l1.ObjStringhe[1].Stringhe = {"", "2", "1"};
    pg::Redim(l1.ObjBitStringhe, 1);
    Nomina(l1.ObjBitStringhe[1], "DATA65");
    l1.ObjBitStringhe[1].Falso[2] = "1";
    l1.ObjBitStringhe[1].Vero[2] = "2";
    for (int l = 1; l <= 2; ++l) {
        auto& al = p.Lingue[size_t(l)].PagineAllarmi;
        pg::Redim(al, 2);
        al[1].FunzioniGrafiche = {{}, Oggetto("TEXT", 80, 120, 0, 0, "DRAW", l == 1 ? "Guasto" : "Fault", {}, "D12"),
                                  Oggetto("RECTA", 10, 10, 100, 50), Oggetto("IMAGE", 200, 130, 0, 0, "DRAW", {}, figura, "1")};
        al[2].FunzioniGrafiche = {{}, Oggetto("LINE", 10, 10, 300, 10)};
    }
    AllarmiTesto(p, 1, 8);
    return p;
}

// The colour project with a drawing of each kind, a picture, a key and a variable placed past 32767,
// which a colour page holds in two bytes of pixels up to 65535.
pg::ModelloProgetto ColoriLontani(cm::ContestoS20& c) {
    auto p = ColoriOgniOggetto(c);
    using fixture::Oggetto;
    for (int l = 1; l <= 2; ++l) {
        auto& f = p.Lingue[size_t(l)].Pagine[1].FunzioniGrafiche;
        for (auto o : {Oggetto("PIXEL", 40000, 65535), Oggetto("LINE", 32768, 1, 65535, 2), Oggetto("RECTA", 33000, 60000, 1000, 5000),
                       Oggetto("CIRCLE", 50000, 40000, 20, 3), Oggetto("IMAGE", 40000, 32768, 0, 0, "DRAW", {}, {}, "1"),
                       Oggetto("KEYS", 60000, 32768, 5000, 40, "DRAW", {}, "2", "2")})
            f.push_back(o);
        f.push_back(l == 1 ? Oggetto("VAR", 33000, 50000, 60, 20, "DRAW", {}, "1", "D11") : pg::FunzioneGrafica{});
    }
    return p;
}

// A monochrome picture of w x h pixels, its pixels in a pattern that neither rows nor columns repeat,
// blank past `colonne` columns and `righe` rows where they are given.
std::string FiguraMono(int w, int h, int colonne = -1, int righe = -1) {
    char testa[16];
    std::snprintf(testa, sizeof testa, "%05d%05d", w, h);
    std::string bit;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            bit += (colonne < 0 || x < colonne) && (righe < 0 || y < righe) && (x * 3 + y * 5) % 7 < 3 ? '1' : '0';
    bit.resize((bit.size() + 7) / 8 * 8, '0');
    std::string s = testa;
    for (std::size_t i = 0; i < bit.size(); i += 4)
        s += "0123456789ABCDEF"[std::stoi(bit.substr(i, 4), nullptr, 2)];
    return s;
}

// Pictures whose height is no whole number of cell rows (8 pixels): rounded down, where the bitmap
// holds rows past the header's (3, 4, 11, 20 and, the last before the alarm pages, 19), and up, where
// it is filled to whole rows (12, 13); widths of part columns; one pixel wide, where each bit that
// fills the string's last byte takes a row of its own (1, 4).
pg::ModelloProgetto FigureRigheParziali(cm::ContestoS20& c) {
    auto p = fixture::GraficoMono(c);
    auto& oggetti = p.Lingue[1].Pagine[1].FunzioniGrafiche;
    int x = 0;
    for (const auto& [w, h] : {std::pair{5, 3}, {10, 3}, {1, 1}, {7, 4}, {1, 4}, {6, 11}, {13, 12}, {5, 13}, {11, 20}, {4, 19}}) {
        const std::string figura = FiguraMono(w, h);
        p.RegistroImmagini.push_back(figura);
        oggetti.push_back(fixture::Oggetto("IMAGE", x % 42, 0, 0, 0, "DRAW", {}, figura, std::to_string(pg::Ub(p.RegistroImmagini))));
        x += 6;
    }
    return p;
}

// The same with no alarm page: the last picture runs to the image's end.
pg::ModelloProgetto FigureRigheParzialiInFondo(cm::ContestoS20& c) {
    auto p = FigureRigheParziali(c);
    pg::Redim(p.Lingue[1].PagineAllarmi, 0);
    return p;
}

// Pictures of other sizes that the compile writes alike, blank where one is larger (a 6 x 8 cell):
// the terminal is sent a record for each. The display's width and height in cells comes in as many
// sizes as give its bytes back.
pg::ModelloProgetto FigureUguali(cm::ContestoS20& c) {
    auto p = fixture::GraficoMono(c);
    auto& oggetti = p.Lingue[1].Pagine[1].FunzioniGrafiche;
    int x = 0;
    std::vector<std::string> figure = {FiguraMono(5, 8),  FiguraMono(6, 8, 5), FiguraMono(6, 7),
                                       FiguraMono(1, 1), FiguraMono(1, 2, -1, 1), FiguraMono(1, 3, -1, 1)};
    for (int w = 48; w > 42; --w)
        for (int h = 16; h > 11; --h) figure.push_back(FiguraMono(w, h, 42, 12));
    for (const std::string& figura : figure) {
        p.RegistroImmagini.push_back(figura);
        oggetti.push_back(fixture::Oggetto("IMAGE", x % 42, 0, 0, 0, "DRAW", {}, figura, std::to_string(pg::Ub(p.RegistroImmagini))));
        x += 6;
    }
    return p;
}

// The same on a colour display: pictures of other colours that take the same palette entries.
pg::ModelloProgetto FigureUgualiColori(cm::ContestoS20& c) {
    auto p = fixture::GraficoColori(c);
    for (const std::string figura : {"00002000010000FEFFFFFF", "00002000010100FFFEFFFF", "00002000010000FFFFFFFF"}) {
        p.RegistroImmagini.push_back(figura);
        for (int l = 1; l <= 2; ++l)
            p.Lingue[size_t(l)].Pagine[1].FunzioniGrafiche.push_back(
                fixture::Oggetto("IMAGE", 10 * pg::Ub(p.RegistroImmagini), 50, 0, 0, "DRAW", {}, figura, std::to_string(pg::Ub(p.RegistroImmagini))));
    }
    return p;
}

// The same on a model that packs pictures by pixel columns.
pg::ModelloProgetto FigureRigheParzialiPerColonne(cm::ContestoS20& c) {
    auto p = FigureRigheParziali(c);
    c.terminale.LineaModello = "Model=QO_721";
    return p;
}

// The mono page with a picture variable and a bit-picture variable of one number and port on two
// PLCs, each PLC with its own pictures.
pg::ModelloProgetto ImmaginiPerPlc(cm::ContestoS20& c) {
    auto p = fixture::GraficoMono(c);
    p.RegistroImmagini.push_back("0000600008" + std::string(12, 'F'));
    auto& pagina = p.Lingue[1].Pagine[1];
    int cella = 1;
    for (const char* tipo : {"OBJ", "BIT_OBJ"})
        for (std::int16_t plc = 1; plc <= 2; ++plc) {
            auto v = Var(tipo == std::string("OBJ") ? "40" : "41", tipo, 1);
            v.indPlc = plc;
            v.bitIndex = "0";
            Metti(pagina, ++cella, 1, v);
            pagina.FunzioniGrafiche.push_back(fixture::Oggetto("VAR", 6 * cella, 8, 0, 0, "DRAW", {}, std::to_string(cella)));
        }
    auto& l1 = p.Lingue[1];
    pg::Redim(l1.ObjStringhe, 2);
    pg::Redim(l1.ObjBitStringhe, 2);
    for (int i = 1; i <= 2; ++i) {
        Nomina(l1.ObjStringhe[size_t(i)], "DATA40");
        l1.ObjStringhe[size_t(i)].IndPlc = std::to_string(i);
        l1.ObjStringhe[size_t(i)].Stringhe = {"", std::to_string(i)};
        Nomina(l1.ObjBitStringhe[size_t(i)], "DATA41");
        l1.ObjBitStringhe[size_t(i)].IndPlc = std::to_string(i);
        l1.ObjBitStringhe[size_t(i)].Falso[1] = std::to_string(i);
        l1.ObjBitStringhe[size_t(i)].Vero[1] = std::to_string(3 - i);
    }
    return p;
}

// A terminal with a PLC numbers its user glyphs in its own order, in cells and in string tables.
pg::ModelloProgetto TestoPlc(cm::ContestoS20& c) {
    auto p = DueLingue(c);
    c.terminale.PlcPresente = true;
    for (int l = 1; l <= 2; ++l) Scrivi(p.Lingue[size_t(l)].Pagine[2], 25, std::string("\x01\x02\x06\x07 G"));
    p.Lingue[1].VarStringhe[1].Stringhe[1] = "\x03N ";
    p.Lingue[2].VarBitStringhe[1].Vero[4] = "\x05OP ";
    return p;
}

// The 20 x 4 project on a text terminal with an interpreted ladder on `modello`: its inputs' filters,
// timers and counters, and the settings kept in the attribute word.
pg::ModelloProgetto LadderInterpretato(cm::ContestoS20& c, const std::string& modello) {
    auto p = Testo20x4(c);
    c.terminale.LineaModello = modello;
    c.terminale.PlcPresente = true;
    c.terminale.Ladder_Interpretato = "YES";
    c.terminale.Page_Addr = modello == "Model=WYL_45" ? "140200" : "18200";
    c.terminale.Can_Open = "YES";
    c.terminale.Inputs = "INP_0..INP_11";
    c.terminale.Timers = "TMR_0..TMR_39";
    c.terminale.Counters = "CNT_0..CNT_7";
    c.tipoRecord = 1;
    c.numeroIngressi = 12;
    c.numeroTimer = 40;
    c.numeroContatori = 8;
    p.Plc.Filtri.assign(12, 1);
    p.Plc.Filtri[3] = 9;
    p.Plc.Timers.assign(40, 0);
    p.Plc.Timers[5] = p.Plc.Timers[31] = 1;
    p.Plc.Counters.assign(8, 0);
    p.Plc.Counters[2] = 1;
    p.Dati.ShowVersion = 0;
    p.Dati.BackgroundAlarm = 1;
    p.Dati.Modem_1 = 1;
    p.Dati.StoricoAllarmi = 0;
    return p;
}

std::string Riga(std::string corpo) { return corpo + cm::ChecksumRigaS20(corpo); }

std::vector<std::string> Righe(const std::string& t) { return parvela::comune::DividiRighe(t); }

std::string Unisci(const std::vector<std::string>& r) {
    std::string s;
    for (const auto& x : r) s += x + "\r\n";
    return s;
}

// Two reads of one image, however many threads made them: the same outcome, message and model.
void StessoEsito(const dc::EsitoDecodifica& a, const dc::EsitoDecodifica& b) {
    EXPECT_EQ(a.riuscito, b.riuscito);
    EXPECT_EQ(a.messaggio, b.messaggio);
    EXPECT_EQ(a.dettaglio, b.dettaglio);
    EXPECT_TRUE(a.progetto.Lingue == b.progetto.Lingue);
}

}  // namespace

using Decoding = Decodifica;

// Compile, decode, compile again: the second image is the first byte for byte.
TEST_F(Decoding, RoundTripGivesTheSameImage) {
    int n = 0;
    for (auto costruisci : {Testo20x4, DueLingue, StringheDisuguali, StringheDisugualiSeconda, TestoFigure, TestoFigureVuote,
                            TestoFigureDueLimiti, TestoOgniTipo, TestoPlc}) {
        SCOPED_TRACE("fixture " + std::to_string(++n));
        const std::string prima = Compila(costruisci(c_));
        ASSERT_FALSE(prima.empty());
        const auto e = Decodifica_(prima);
        EXPECT_TRUE(e.riuscito) << e.messaggio << " " << e.dettaglio;
        if (e.riuscito) {
            EXPECT_EQ(Compila(e.progetto), prima);
        }
    }
}

// The cells of a decoded variable hold what a copy each would hold, and a write to one of them
// changes that cell alone; a copy of the project, whose cells hold a record each, compiles to the
// same image.
TEST_F(Decoding, DecodedVariableCellsReadAsCopies) {
    auto progetto = TestoOgniTipo(c_);
    // A bit variable of two cells from cell 3, bit 5 of its word.
    auto bit = Var("30", "BIT_STR", 2);
    bit.bitIndex = "5";
    bit.varDim = "D12";
    bit.indVarInt = "FLAG";
    Metti(progetto.Lingue[1].Pagine[2], 3, 2, bit);
    for (int l = 1; l <= 2; ++l) {
        auto& vb = progetto.Lingue[size_t(l)].VarBitStringhe;
        pg::Redim(vb, 1);
        Nomina(vb[1], "FLAG30");
    }
    const std::string prima = Compila(progetto);
    ASSERT_FALSE(prima.empty());
    auto e = Decodifica_(prima);
    ASSERT_TRUE(e.riuscito) << e.dettaglio;
    const pg::ModelloProgetto copia = e.progetto;
    EXPECT_TRUE(copia.Lingue == e.progetto.Lingue);
    auto& celle = e.progetto.Lingue[1].Pagine[2].Celle;
    const auto& celleCopia = copia.Lingue[1].Pagine[2].Celle;
    ASSERT_GE(pg::Ub(celle), 10);
    // The bit variable: its first cell keeps the bit index, the others hold it without.
    EXPECT_EQ(celle[3].Var->bitIndex, "5");
    EXPECT_EQ(celle[4].Var->bitIndex, "");
    EXPECT_NE(&*celle[3].Var, &*celle[4].Var);
    // The WORD of four cells from cell 7 has no bit index: one record for all of them, where each held
    // a copy.
    for (int c = 7; c <= 10; ++c) EXPECT_EQ(celle[size_t(c)].Var->inizioVariabile, 7) << c;
    EXPECT_EQ(&*celle[7].Var, &*celle[8].Var);
    EXPECT_EQ(&*celle[8].Var, &*celle[10].Var);
    // A write to one cell changes that cell alone, the first one's too.
    celle[9].Var.Modifica().idVariabile = "99";
    celle[10].Var.Modifica().minimo = "1";
    celle[7].Var.Modifica().massimo = "2";
    celle[4].Var.Modifica().bitIndex = "1";
    for (int c : {7, 8}) EXPECT_EQ(celle[size_t(c)].Var->idVariabile, celleCopia[size_t(c)].Var->idVariabile);
    EXPECT_EQ(celle[9].Var->idVariabile, "99");
    EXPECT_EQ(celle[9].Var->minimo, celleCopia[9].Var->minimo);
    EXPECT_EQ(celle[8].Var->minimo, celleCopia[8].Var->minimo);
    EXPECT_EQ(celle[7].Var->massimo, "2");
    for (int c : {8, 9, 10}) EXPECT_EQ(celle[size_t(c)].Var->massimo, celleCopia[size_t(c)].Var->massimo) << c;
    EXPECT_EQ(celle[3].Var->bitIndex, "5");
    EXPECT_EQ(Compila(copia), prima);
}

// A date's pattern is wider than its digits. Decoded, it takes the cells the variable editor gave it,
// with the editor's placeholder, and keeps them through save and reopen; past its digits a cell that
// holds a text in some language stays text. Each decoded page compiles to the image it came from.
TEST_F(Decoding, ADateTakesTheCellsOfItsPattern) {
    struct Caso {
        int tenute;           // cells the date holds on the page compiled
        const char* secondo;  // the second language's text past its digits
        int lette;            // cells it holds decoded
    };
    const std::string schema = "VV-VV-VVVV";
    for (const Caso& k : {Caso{10, " ", 10}, Caso{8, "x", 8}, Caso{8, " ", 10}}) {
        SCOPED_TRACE(std::to_string(k.tenute) + k.secondo);
        auto p = DueLingue(c_);
        Metti(p.Lingue[1].Pagine[1], 22, k.tenute, Var("0", "DATE", 8));
        for (size_t l = 1; l <= 2; ++l)
            for (int i = 0; i < 10; ++i)
                p.Lingue[l].Pagine[1].Celle[size_t(22 + i)].Carattere =
                    i < k.tenute ? std::string(1, schema[size_t(i)]) + "R" : l == 2 ? k.secondo : " ";
        const std::string prima = Compila(p);
        const auto e = Decodifica_(prima);
        ASSERT_TRUE(e.riuscito) << e.messaggio << " " << e.dettaglio;
        EXPECT_EQ(Compila(e.progetto), prima);
        for (const pg::ModelloProgetto& m : {e.progetto, Riaperto(e.progetto)}) {
            const auto& celle = m.Lingue[1].Pagine[1].Celle;
            for (int c = 21; c <= 32; ++c) EXPECT_EQ(celle[size_t(c)].Var->inizioVariabile, c >= 22 && c < 22 + k.lette ? 22 : 0) << c;
            for (int i = 0; i < k.lette; ++i) EXPECT_EQ(std::string(celle[size_t(22 + i)].Carattere), std::string(1, schema[size_t(i)]) + "R") << i;
        }
    }
}

// A text terminal with an interpreted ladder: S1 records from the low 16 bits of the model's page
// address, the PLC's blocks before the header (below the origin, or above it for the models whose
// blocks lie low), the attribute word's own bits and no end record (the receive adds it). Read back
// whole; the same records as S2 are no image of that model.
TEST_F(Decoding, InterpretedLadderImageComesBackWhole) {
    for (const char* modello : {"Model=QO_660C", "Model=WYL_45"}) {
        SCOPED_TRACE(modello);
        const auto p = LadderInterpretato(c_, modello);
        const std::string prima = Compila(p);
        ASSERT_EQ(prima.substr(0, 2), "S1");
        ASSERT_EQ(prima.find("S9030000FC"), std::string::npos);
        const auto e = Decodifica_(prima + "S9030000FC\r\n");
        ASSERT_TRUE(e.riuscito) << e.messaggio << " " << e.dettaglio;
        EXPECT_EQ(e.progetto.Plc.Filtri, p.Plc.Filtri);
        EXPECT_EQ(e.progetto.Plc.Counters, p.Plc.Counters);
        EXPECT_EQ(e.progetto.Dati.BackgroundAlarm, 1);
        EXPECT_EQ(e.progetto.Dati.ShowVersion, 0);
        EXPECT_EQ(Compila(e.progetto), prima);

        auto s2 = Righe(prima);
        for (auto& r : s2) {
            if (r.size() < 10 || r[1] != '1') continue;
            char conta[3];
            std::snprintf(conta, sizeof conta, "%02X", std::stoi(r.substr(2, 2), nullptr, 16) + 1);
            r = Riga("S2" + std::string(conta) + "01" + r.substr(4, r.size() - 6));
        }
        const auto rifiutata = Decodifica_(Unisci(s2) + "S9030000FC\r\n");
        EXPECT_FALSE(rifiutata.riuscito);
        EXPECT_EQ(rifiutata.messaggio, dc::Msg::Upload);
    }
}

// A graphic terminal with an interpreted ladder has no pages in its page image: that is what it is
// told, not that the image is broken.
TEST_F(Decoding, GraphicInterpretedLadderImageHoldsNoPages) {
    auto p = GraficoMonoCompleto(c_);
    c_.terminale.PlcPresente = true;
    c_.terminale.Ladder_Interpretato = "YES";
    c_.terminale.Page_Addr = "18200";
    c_.tipoRecord = 1;
    const std::string immagine = Compila(p);
    ASSERT_FALSE(immagine.empty());
    const auto e = Decodifica_(immagine + "S9030000FC\r\n");
    EXPECT_FALSE(e.riuscito);
    EXPECT_EQ(e.messaggio, dc::Msg::SenzaPagine);
}

// Graphic projects, monochrome and colour touch: compile, decode, compile again gives the same image.
TEST_F(Decoding, GraphicRoundTripGivesTheSameImage) {
    int n = 0;
    for (auto costruisci : {GraficoMonoCompleto, TouchColori, GraficoStrumenti, PerColonne, GraficoAllarmiTesto,
                            GraficoSoloAllarmiTesto, GraficoStringheAllarmi, GraficoStringheDisuguali, ColoriOgniOggetto,
                            ColoriLontani, ImmaginiPerPlc, GraficoFigureVuote, FigureRigheParziali, FigureRigheParzialiInFondo, FigureRigheParzialiPerColonne,
                            FigureUguali, FigureUgualiColori}) {
        SCOPED_TRACE("fixture " + std::to_string(++n));
        const std::string prima = Compila(costruisci(c_));
        ASSERT_FALSE(prima.empty());
        const auto e = Decodifica_(prima);
        EXPECT_TRUE(e.riuscito) << e.messaggio << " " << e.dettaglio;
        if (e.riuscito) {
            EXPECT_EQ(Compila(e.progetto), prima);
        }
    }
}

// A touch key's macro on the terminal itself, on a project whose main port is a serial one: the image
// holds port 0, which the hand-over gave the main port, and the project compiled to another image.
TEST_F(Decoding, ATouchKeyOnTheTerminalItselfKeepsItsPort) {
    auto p = TouchColori(c_);
    c_.terminale.Keys = "TOUCH";
    ASSERT_NE(p.Dati.MainCom, "INTERNAL");
    for (int l = 1; l <= 2; ++l) p.Lingue[size_t(l)].Pagine[1].PulsantiGrafici[2].ParametriP[3] = "INTERNAL";
    const std::string prima = Compila(p);
    const auto e = DecodificaRicevuta(prima);
    ASSERT_TRUE(e.riuscito) << e.dettaglio;
    EXPECT_EQ(e.progetto.Lingue[1].Pagine[1].PulsantiGrafici[2].ParametriP[3], "INTERNAL");
    EXPECT_EQ(Compila(e.progetto), prima);
}

// Large enough that the decoder spreads pages, variable copies, key lists and alarm texts over
// several cores: every page and language different, variables of every cell form, key macros on
// every page, the alarms' texts per language.
pg::ModelloProgetto TestoGrandeIn(cm::ContestoS20& c, int L) {
    const int P = 400, A = 80, C = 320;
    c = fixture::Testo(40, 8);
    c.terminale.Memory = "&H1000000";
    auto p = fixture::Progetto(L, P);
    for (int l = 1; l <= L; ++l) {
        p.Lingue[size_t(l)].Nome = "L" + std::to_string(l);
        for (int k = 1; k <= P; ++k) {
            auto& pagina = p.Lingue[size_t(l)].Pagine[size_t(k)];
            pg::Redim(pagina.Celle, C);
            for (int i = 1; i <= C; ++i) pagina.Celle[size_t(i)].Carattere = std::string(1, char('A' + (i * 7 + k * 3 + l) % 26));
            if (l == 1) Tasti(pagina);
        }
    }
    for (int k = 1; k <= P; ++k) {
        auto& pagina = p.Lingue[1].Pagine[size_t(k)];
        auto segnato = Var(std::to_string(100 + k % 50), "INT", 3, 1);
        segnato.minimo = "-500";
        segnato.massimo = "500";
        Metti(pagina, 1 + k % 30, 6, segnato);
        Metti(pagina, 41, 4, Var(std::to_string(200 + k % 70), "WORD", 4));
        auto bit = Var("30", "BIT_STR", 4);
        bit.bitIndex = std::to_string(k % 16);
        bit.varDim = "D12";
        bit.indVarInt = "FLAG";
        Metti(pagina, 81, 4, bit);
        pagina.Pulsanti[1].MacroP = "MAC_PAGE";
        pagina.Pulsanti[1].ParametriP[1] = std::to_string(k % P + 1);
        pagina.Pulsanti[1].ParametriP[4] = "1";
    }
    auto& vb = p.Lingue[1].VarBitStringhe;
    pg::Redim(vb, 1);
    Nomina(vb[1], "FLAG30");
    for (int l = 2; l <= L; ++l) p.Lingue[size_t(l)].VarBitStringhe = vb;
    AllarmiTesto(p, A, C);
    for (int l = 1; l <= L; ++l)
        for (int a = 1; a <= A; ++a) p.Lingue[size_t(l)].AllarmiTesto[size_t(a)].Stringhe[size_t(C - a)] = std::string(1, char('a' + l));
    return p;
}

pg::ModelloProgetto TestoGrande(cm::ContestoS20& c) { return TestoGrandeIn(c, 2); }

// A large image with three records gone from its middle, or with its last records but the end one gone
// (the alarms' texts, which come last).
static std::string SenzaMezzo(std::vector<std::string> righe) {
    righe.erase(righe.begin() + long(righe.size() / 2), righe.begin() + long(righe.size() / 2) + 3);
    return Unisci(righe);
}
static std::string SenzaCoda(std::vector<std::string> righe) {
    righe.erase(righe.end() - 40, righe.end() - 1);
    return Unisci(righe);
}

// A colour graphic project large enough that its pages are read on several cores.
pg::ModelloProgetto GraficoGrande(cm::ContestoS20& c) { return fixture::ProgettoBench(80, 2, 30, c); }

// Runs f with this thread held to the processor it is on, as taskset holds a process to one.
template <class F>
static auto SuUnProcessore(F f) {
    cpu_set_t prima;
    EXPECT_EQ(::sched_getaffinity(0, sizeof prima, &prima), 0);
    cpu_set_t uno;
    CPU_ZERO(&uno);
    CPU_SET(std::max(0, ::sched_getcpu()), &uno);
    EXPECT_EQ(::sched_setaffinity(0, sizeof uno, &uno), 0);
    EXPECT_EQ(parvela::platform::Processori(), 1);
    auto esito = f();
    EXPECT_EQ(::sched_setaffinity(0, sizeof prima, &prima), 0);
    return esito;
}

// Compile, decode, compile again on projects that the decoder builds on several cores: the same
// image, and the cells, keys and alarm texts of the last page and alarm as they were; a broken image
// fails with the same message however many cores read it.
TEST_F(Decoding, OneThreadBuildsWhatSeveralBuild) {
    for (auto costruisci : {TestoGrande, GraficoGrande}) {
        const std::string buona = Compila(costruisci(c_));
        ASSERT_FALSE(buona.empty());
        const auto righe = Righe(buona);
        const struct {
            const char* nome;
            std::string immagine;
        } casi[] = {{"whole", buona}, {"records missing in the middle", SenzaMezzo(righe)}, {"alarms cut short", SenzaCoda(righe)}};
        for (const auto& caso : casi) {
            SCOPED_TRACE(caso.nome);
            auto c = Contesto();
            // As the decoder chooses: a large text model on this thread, from a heap put in place ahead.
            const auto scelto = dc::DecodificaS20(caso.immagine, c);
            c.piuFili = true;
            const auto molti = dc::DecodificaS20(caso.immagine, c);
            c.piuFili = false;
            // Held to one processor, the decoder builds a large model on this thread from a heap put
            // in place as it grows, where the system can.
            const auto unProcessore = SuUnProcessore([&] { return dc::DecodificaS20(caso.immagine, c); });
            c.unFilo = true;
            const auto uno = dc::DecodificaS20(caso.immagine, c);
            StessoEsito(uno, molti);
            StessoEsito(uno, scelto);
            StessoEsito(uno, unProcessore);
            EXPECT_EQ(uno.riuscito, caso.immagine == buona);
            if (uno.riuscito) {
                EXPECT_EQ(Compila(uno.progetto), buona);
            }
        }
    }
}

// Graphic pages are read from frames that hold no lists: every page of every language ends with what
// a new page holds where the image gives nothing (its blank object, touch key and menu, and the
// model's keys in the first language only), and the same cells; on one thread as on several, with
// the model's keys and without.
TEST_F(Decoding, GraphicPagesHoldWhatANewPageHolds) {
    const pg::Pagina nuova;
    int n = 0;
    for (auto costruisci : {GraficoGrande, GraficoMonoCompleto, TouchColori, GraficoStrumenti, PerColonne, GraficoAllarmiTesto,
                            GraficoSoloAllarmiTesto, GraficoStringheAllarmi, GraficoStringheDisuguali, ColoriOgniOggetto}) {
        SCOPED_TRACE("fixture " + std::to_string(++n));
        const std::string immagine = Compila(costruisci(c_));
        ASSERT_FALSE(immagine.empty());
        for (const bool unFilo : {false, true})
            for (const bool tasti : {true, false}) {
                SCOPED_TRACE(std::to_string(unFilo) + std::to_string(tasti));
                auto c = Contesto();
                c.unFilo = unFilo;
                if (!tasti) c.tasti = nullptr;
                const auto e = dc::DecodificaS20(immagine, c);
                ASSERT_TRUE(e.riuscito) << e.dettaglio;
                const auto& lingue = e.progetto.Lingue;
                for (int l = 1; l <= pg::Ub(lingue); ++l)
                    for (const auto* pagine : {&lingue[size_t(l)].Pagine, &lingue[size_t(l)].PagineAllarmi})
                        for (size_t k = 0; k < pagine->size(); ++k) {
                            const pg::Pagina& p = (*pagine)[k];
                            EXPECT_TRUE(p.MenuGrafici == nuova.MenuGrafici) << l << " " << k;
                            ASSERT_FALSE(p.FunzioniGrafiche.empty());
                            EXPECT_TRUE(p.FunzioniGrafiche[0] == nuova.FunzioniGrafiche[0]);
                            ASSERT_FALSE(p.PulsantiGrafici.empty());
                            EXPECT_TRUE(p.PulsantiGrafici[0] == nuova.PulsantiGrafici[0]);
                            // The template page 0 holds as many keys as page 1, as a new project's does.
                            const bool modello = tasti && l == 1 && pagine == &lingue[1].Pagine;
                            if (modello) {
                                EXPECT_EQ(p.Pulsanti.size(), kTasti.size() + 1);
                            } else {
                                EXPECT_TRUE(p.Pulsanti == nuova.Pulsanti) << l << " " << k;
                            }
                            if (k > 0) {
                                EXPECT_EQ(p.Celle.size(), (*pagine)[pagine->size() - 1].Celle.size());
                            } else {
                                EXPECT_TRUE(p.Celle == nuova.Celle);
                            }
                        }
            }
    }
}

std::uint32_t Leggi32(const std::string& immagine, std::uint32_t indirizzo);
std::string Scrivi32(const std::string& immagine, std::uint32_t indirizzo, std::uint32_t valore);

// An image large enough that other threads read its lines while this one builds the model's frame
// from the general block: whole, and broken early (in the first run of lines), late, with records
// missing, cut short or failing once its frame is built (its alarms read meanwhile on another
// thread, or not whole), it gives what one thread reading and building in turn gives.
TEST_F(Decoding, FrameBuiltWhileTheLinesAreReadChangesNothing) {
    const std::string buona = Compila(TestoGrandeIn(c_, 8));
    ASSERT_GT(buona.size(), std::size_t(2) << 20);  // past the size whose lines other threads read
    const auto righe = Righe(buona);
    auto rompi = [&](std::size_t riga) {
        auto r = righe;
        r[riga][12] = r[riga][12] == '0' ? '1' : '0';
        return Unisci(r);
    };
    // Page 300's pointer leads out of the image: the lines and the alarms are sound.
    const std::uint32_t puntatori = Leggi32(buona, 0x100 + 4);
    const std::string paginaFuori = Scrivi32(buona, puntatori + 4 * 299, 0xFFFF0300);
    const struct {
        const char* nome;
        std::string immagine;
    } casi[] = {{"whole", buona},
                {"a broken line among the first", rompi(12)},
                {"a broken line near the end", rompi(righe.size() - 20)},
                {"records missing in the middle", SenzaMezzo(righe)},
                {"cut short", buona.substr(0, buona.size() * 3 / 4)},
                {"alarms cut short, the frame already built", SenzaCoda(righe)},
                {"a page that cannot be read, the frame already built", paginaFuori}};
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        auto c = Contesto();
        const auto scelto = dc::DecodificaS20(caso.immagine, c);
        c.unFilo = true;
        const auto uno = dc::DecodificaS20(caso.immagine, c);
        EXPECT_EQ(uno.riuscito, caso.immagine == buona);
        StessoEsito(uno, scelto);
        if (scelto.riuscito) {
            EXPECT_EQ(Compila(scelto.progetto), buona);
        }
    }
}

// A large image's lines are read in runs on several cores: whatever its line ends, it gives the model
// its lines give on one thread.
TEST_F(Decoding, LineEndsDoNotChangeWhatSeveralCoresRead) {
    const std::string crlf = Compila(TestoGrandeIn(c_, 4));
    ASSERT_FALSE(crlf.empty());
    auto c = Contesto();
    c.unFilo = true;
    const auto atteso = dc::DecodificaS20(crlf, c);
    ASSERT_TRUE(atteso.riuscito) << atteso.dettaglio;
    // Lower-case digits before the checksum are taken too, as on any line the compiler did not write.
    std::string lf, cr, minuscole;
    for (const std::string& r : Righe(crlf)) {
        lf += r + "\n";
        cr += r + "\r";
        std::string m = r;
        for (std::size_t i = 2; i + 2 < m.size(); ++i) m[i] = char(std::tolower(static_cast<unsigned char>(m[i])));
        minuscole += m + "\r\n";
    }
    for (const std::string& immagine : {crlf, lf, cr, minuscole}) {
        ASSERT_GT(immagine.size(), std::size_t(1) << 20) << "large enough to be read on several cores";
        const auto e = Decodifica_(immagine);
        ASSERT_TRUE(e.riuscito) << e.dettaglio;
        EXPECT_TRUE(e.progetto.Lingue == atteso.progetto.Lingue);
        EXPECT_EQ(Compila(e.progetto), crlf);
    }
    // A line broken in the middle of the image is the one named, wherever the runs are cut.
    auto righe = Righe(crlf);
    const std::string rotta = righe[righe.size() / 2].substr(0, 20);
    righe[righe.size() / 2] = rotta;
    const auto e = Decodifica_(Unisci(righe));
    EXPECT_EQ(e.messaggio, dc::Msg::StringaCorrotta);
    EXPECT_EQ(e.dettaglio, rotta);
}

// The four bytes at an address of an S2 image, read or written in place (a written line gets its
// checksum again).
std::uint32_t Leggi32(const std::string& immagine, std::uint32_t indirizzo) {
    std::uint32_t v = 0;
    int letti = 0;
    for (const std::string& r : Righe(immagine)) {
        if (r.size() < 12 || r[1] != '2') continue;
        const std::uint32_t a = std::uint32_t(std::stoul(r.substr(4, 6), nullptr, 16));
        const std::size_t n = std::stoul(r.substr(2, 2), nullptr, 16) - 4;
        for (std::size_t i = 0; i < n; ++i)
            if (a + i >= indirizzo && a + i < indirizzo + 4) {
                v = v << 8 | std::uint32_t(std::stoul(r.substr(10 + 2 * i, 2), nullptr, 16));
                ++letti;
            }
    }
    EXPECT_EQ(letti, 4) << std::hex << indirizzo;
    return v;
}
// Where the data of an S2 image ends.
std::uint32_t FineDati(const std::string& immagine) {
    std::uint32_t fine = 0;
    for (const std::string& r : Righe(immagine))
        if (r.size() >= 12 && r[1] == '2')
            fine = std::max(fine, std::uint32_t(std::stoul(r.substr(4, 6), nullptr, 16) + std::stoul(r.substr(2, 2), nullptr, 16) - 4));
    return fine;
}
std::string Scrivi32(const std::string& immagine, std::uint32_t indirizzo, std::uint32_t valore) {
    auto righe = Righe(immagine);
    for (std::string& r : righe) {
        if (r.size() < 12 || r[1] != '2') continue;
        const std::uint32_t a = std::uint32_t(std::stoul(r.substr(4, 6), nullptr, 16));
        const std::size_t n = std::stoul(r.substr(2, 2), nullptr, 16) - 4;
        bool cambiata = false;
        for (std::size_t i = 0; i < n; ++i)
            if (a + i >= indirizzo && a + i < indirizzo + 4) {
                char b[3];
                std::snprintf(b, sizeof b, "%02X", unsigned(valore >> (8 * (3 - (a + i - indirizzo)))) & 0xFFu);
                r.replace(10 + 2 * i, 2, b);
                cambiata = true;
            }
        if (cambiata) r = Riga(r.substr(0, r.size() - 2));
    }
    return Unisci(righe);
}

// A record's count that says one record fewer than it holds (the terminal's memory damaged, its
// checksums made again as it sends): each section's own pointer, the next key's, or the next page's
// record, says where the count should have led, and the image is refused naming the page, where the
// project came back short of the objects, variables, keys or macros past the count.
TEST_F(Decoding, ACountShortOfItsRecordsIsRefused) {
    // The image with the 1- or 2-byte count at `indirizzo` less one, or (0, 4) the lowest bit of the
    // 2- or 4-byte mask there cleared.
    auto meno = [](const std::string& im, std::uint32_t indirizzo, int byte) {
        const std::uint32_t v = Leggi32(im, indirizzo);
        if (byte == 1) return Scrivi32(im, indirizzo, v - (1u << 24));
        if (byte == 2) return Scrivi32(im, indirizzo, v - (1u << 16));
        if (byte == 4) return Scrivi32(im, indirizzo, v & (v - 1));
        const std::uint32_t maschera = v >> 16;
        return Scrivi32(im, indirizzo, (maschera & (maschera - 1)) << 16 | (v & 0xFFFF));
    };
    const std::string pagina = std::string(parvela::comune::TestoLingua(dc::Msg::Pagina)) + " 1: ";
    const std::string allarme = std::string(parvela::comune::TestoLingua(dc::Msg::AllarmeGrafico)) + " 1: ";
    // Where a page's or an alarm page's section pointer `k` leads, in the latest compile.
    auto sezione = [](cm::TipoElemento t, std::uint32_t k) {
        const auto* e = fixture::Elemento(t, 1);
        EXPECT_NE(e, nullptr);
        return e ? fixture::U32(e->byte, (t == cm::TipoElemento::AllarmeGrafico ? 4 : 6) + 4 * k) : 0u;
    };
    struct Caso {
        const char* nome;
        std::string immagine;
        std::string dettaglio;  // how the refusal starts
    };
    auto rifiutati = [&](const std::string& buona, const std::vector<Caso>& casi) {
        for (const Caso& caso : casi) {
            SCOPED_TRACE(caso.nome);
            ASSERT_NE(caso.immagine, buona);
            const auto e = Decodifica_(caso.immagine);
            EXPECT_FALSE(e.riuscito);
            // A count that takes the next record's bytes for one more field may meet there a value no
            // project compiles to: the same page is named, its damaged field with it.
            const std::string luogo = caso.dettaglio.substr(0, caso.dettaglio.find(':'));
            if (e.messaggio == dc::Msg::Danneggiata) {
                EXPECT_EQ(e.dettaglio.rfind(luogo + ", ", 0), 0u) << e.dettaglio;
                continue;
            }
            EXPECT_EQ(e.messaggio, dc::Msg::Upload);
            EXPECT_EQ(e.dettaglio.rfind(caso.dettaglio, 0), 0u) << e.dettaglio;
        }
    };
    const std::string grafica = Compila(GraficoMonoCompleto(c_));
    const std::uint32_t funzioni = sezione(cm::TipoElemento::Pagina, 1), figure = sezione(cm::TipoElemento::Pagina, 2),
                        variabili = sezione(cm::TipoElemento::Pagina, 3), touch = sezione(cm::TipoElemento::Pagina, 6),
                        funzioniAllarme = sezione(cm::TipoElemento::AllarmeGrafico, 1), figureAllarme = sezione(cm::TipoElemento::AllarmeGrafico, 2);
    ASSERT_EQ(Leggi32(grafica, touch) >> 24, 2u);
    // The page's last touch key, a text key: its second language's face count, the page's last field.
    const std::uint32_t ultimoTasto = Leggi32(grafica, touch + 5), facce2 = Leggi32(grafica, ultimoTasto + 28);
    ASSERT_EQ(Leggi32(grafica, facce2) >> 24, 1u);
    rifiutati(grafica, {{"the last touch key's faces", meno(grafica, facce2, 1), pagina + "page end @ "},
                        {"the last touch key's faces, one more", Scrivi32(grafica, facce2, Leggi32(grafica, facce2) + (1u << 24)),
                         pagina + "page end @ "},
                        {"graphic functions", meno(grafica, funzioni, 2), pagina + "pictures @ "},
                        {"pictures", meno(grafica, figure, 1), pagina + "variables @ "},
                        {"variables", meno(grafica, variabili, 1), pagina + "pressed keys @ "},
                        {"touch keys", meno(grafica, touch, 1), pagina + "touch key @ "},
                        // Its two touch keys made none: no key pointer is left to say where they start.
                        {"no touch keys", meno(meno(grafica, touch, 1), touch, 1), pagina + "page end @ "},
                        {"an alarm page's functions", meno(grafica, funzioniAllarme, 2), allarme + "pictures @ "},
                        {"an alarm page's pictures", meno(grafica, figureAllarme, 1), allarme + "alarm end @ "}});
    const std::string testo = Compila(DueLingue(c_));
    const auto* prima = fixture::Elemento(cm::TipoElemento::Pagina, 1);
    ASSERT_NE(prima, nullptr);
    rifiutati(testo, {{"a text page's variables", meno(testo, fixture::U32(prima->byte, 10), 1), pagina + "pressed keys @ "},
                      {"a text page's pressed keys", meno(testo, fixture::U32(prima->byte, 14), 0), pagina + "released keys @ "},
                      {"a text page's released keys", meno(testo, fixture::U32(prima->byte, 18) + 2, 4), pagina + "page end @ "}});
    // A model whose display has other cells than the one the image was compiled for would read every
    // page's text shifted.
    c_.terminale.N_cols = 20;
    const auto altro = Decodifica_(testo);
    EXPECT_FALSE(altro.riuscito);
    EXPECT_EQ(altro.dettaglio.rfind(pagina + "variables @ ", 0), 0u) << altro.dettaglio;
}

// Text pages are read on several cores and their variables' tables after: a broken image names the
// failure met first reading page by page, as on one thread, whichever page a core reaches first.
TEST_F(Decoding, TheFirstBrokenTextPageIsTheOneNamed) {
    const std::string buona = Compila(TestoGrande(c_));
    ASSERT_FALSE(buona.empty());
    const std::uint32_t flusso = 0x100, pagine = Leggi32(buona, flusso + 4);
    auto pagina = [&](int k) { return pagine + 4 * std::uint32_t(k - 1); };
    // A page's header: options (2), LEDs (4), then its text and its variable list; each variable
    // entry is its column, its row and its record.
    auto variabile = [&](int k) { return Leggi32(buona, Leggi32(buona, pagina(k)) + 10) + 3; };
    auto testo = [&](int k) { return Leggi32(buona, pagina(k)) + 6; };
    const auto dueRotte = Scrivi32(Scrivi32(buona, pagina(300), 0xFFFF0300), pagina(40), 0xFFFF0040);
    const auto variabilePrima = Scrivi32(Scrivi32(buona, pagina(300), 0xFFFF0300), variabile(40), 0xFFFF0041);
    const auto paginaPrima = Scrivi32(Scrivi32(buona, pagina(40), 0xFFFF0040), variabile(300), 0xFFFF0301);
    // The first language's text ends just inside the image, the second's runs out of it: that comes
    // before the page's variables, though other cores read the other languages' texts.
    const std::uint32_t fine = FineDati(buona);
    auto secondaLingua = Scrivi32(Scrivi32(buona, testo(40), fine - 320 - 5), variabile(40), 0xFFFF0041);
    secondaLingua = Scrivi32(secondaLingua, pagina(300), 0xFFFF0300);
    // The refusal names the page as the editor numbers it.
    const std::string p40 = std::string(parvela::comune::TestoLingua(dc::Msg::Pagina)) + " 40: ";
    const struct {
        const char* nome;
        std::string immagine;
        std::string dettaglio;
    } casi[] = {
        {"two pages that cannot be read", dueRotte, p40 + "page -> 0xFFFF0040"},
        {"a variable record before a page", variabilePrima, p40 + "variable -> 0xFFFF0041"},
        {"a page before a variable record", paginaPrima, p40 + "page -> 0xFFFF0040"},
        {"another language's text before the page's variables", secondaLingua,
         p40 + "page text @ 0x" + parvela::comune::Esadecimale(std::int64_t(fine))},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        for (const bool unFilo : {false, true}) {
            auto c = Contesto();
            c.unFilo = unFilo;
            c.piuFili = !unFilo;
            const auto e = dc::DecodificaS20(caso.immagine, c);
            EXPECT_FALSE(e.riuscito);
            EXPECT_EQ(e.messaggio, dc::Msg::Upload);
            EXPECT_EQ(e.dettaglio, caso.dettaglio) << (unFilo ? "one thread" : "several");
        }
    }
}

// Every line is checked in place: the same verdict as comparing its last two characters with the
// checksum the compiler writes for the rest.
TEST(RecordCheck, SameVerdictAsTheCompilersChecksum) {
    const std::string buona = Riga("S2140001000102030405060708090A0B0C0D0E0F10");
    std::string minuscola = Riga("S2080001000A0B0C");
    for (size_t i = 1; i < minuscola.size(); ++i) minuscola[i] = char(std::tolower(static_cast<unsigned char>(minuscola[i])));
    const std::string righe[] = {
        buona,
        "S9030000FC",
        minuscola,
        "S208000100" + std::string("0G0C") + cm::ChecksumRigaS20("S2080001000G0C"),  // a pair that is not two digits
        Riga("S20800010"),                                                          // an odd count of digits
        buona.substr(0, buona.size() - 1) + "G",                                    // not a digit in the checksum
        "S2030000FF",
        "X2030000FC",
        "S203000FC",
        "",
    };
    for (const std::string& riga : righe) {
        SCOPED_TRACE(riga);
        const bool regola = riga.size() < 10 || riga[0] != 'S' ||
                            riga.substr(riga.size() - 2) != cm::ChecksumRigaS20(std::string_view(riga).substr(0, riga.size() - 2));
        EXPECT_EQ(dc::ControllaStringaCorrotta(riga), regola);
    }
    EXPECT_FALSE(dc::ControllaStringaCorrotta(buona));
}

// The compiler writes a variable's whole table whatever its limits: texts past the maximum, and the
// pictures of a table whose minimum is not 0, come back.
TEST_F(Decoding, TablesComeBackWhole) {
    auto testi = [](cm::ContestoS20& c) {
        auto p = DueLingue(c);
        for (size_t k = 5; k <= 7; ++k) p.Lingue[1].Pagine[1].Celle[k].Var.Modifica().massimo = "0";
        return p;
    };
    auto figure = [](cm::ContestoS20& c) {
        auto p = GraficoMonoCompleto(c);
        auto& v = p.Lingue[1].Pagine[1].Celle[2].Var.Modifica();
        v.minimo = "1";
        v.massimo = "3";
        return p;
    };
    for (const auto& costruisci : std::vector<std::function<pg::ModelloProgetto(cm::ContestoS20&)>>{testi, figure}) {
        const std::string prima = Compila(costruisci(c_));
        const auto e = Decodifica_(prima);
        ASSERT_TRUE(e.riuscito) << e.messaggio << " " << e.dettaglio;
        EXPECT_EQ(Compila(e.progetto), prima);
    }
    const auto e = Decodifica_(Compila(testi(c_)));
    ASSERT_TRUE(e.riuscito);
    EXPECT_EQ(e.progetto.Lingue[2].VarStringhe[1].Stringhe, (std::vector<std::string>{"", "NO", "SI"}));
}

// Type words spelt like the constants of a group before their own: the compile writes their own
// group's codes, and the decode reads each variable's class (its size, its table) by the same.
TEST_F(Decoding, TypeWordsSpeltLikeAnotherGroupsComeBack) {
    const auto cfg = parvela::platform::ProgramFolder() / "Parvela.cfg";
    std::string testo = parvela::test::ReadFileBytes(cfg);
    const std::string sezione = "[Constants]\n";
    ASSERT_NE(testo.find(sezione), std::string::npos);
    testo.insert(testo.find(sezione) + sezione.size(), ";proto=\nINT=0x05\nSTR=0x04\nBIT_STR=0x03\nOBJ=0x02\n");
    parvela::test::WriteFileBytes(cfg, testo);
    parvela::comune::CaricaValoriCostantiVestrel();
    ASSERT_EQ(parvela::comune::CostanteVestrel("STR", 3), "004");
    for (auto costruisci : {TestoOgniTipo, DueLingue, TestoFigure}) {
        const std::string prima = Compila(costruisci(c_));
        ASSERT_FALSE(prima.empty());
        const auto e = Decodifica_(prima);
        ASSERT_TRUE(e.riuscito) << e.messaggio << " " << e.dettaglio;
        EXPECT_EQ(Compila(e.progetto), prima);
    }
}

// A picture table shown from value 1 (its maximum stored one short, as an older editor left it):
// the compile takes every picture, the last one included, and the decode gives the whole table back.
TEST_F(Decoding, PictureTableFromOneKeepsItsLastPicture) {
    auto p = GraficoMonoCompleto(c_);
    const std::string ultima = "0000600008" + std::string(10, '0') + "3F";  // only the bottom row lit
    p.RegistroImmagini.push_back(ultima);
    auto& v = p.Lingue[1].Pagine[1].Celle[2].Var.Modifica();
    v.minimo = "1";
    v.massimo = "2";
    p.Lingue[1].ObjStringhe[1].Stringhe = {"", "2", "1", std::to_string(pg::Ub(p.RegistroImmagini))};
    const auto e = Decodifica_(Compila(p));
    ASSERT_TRUE(e.riuscito) << e.dettaglio;
    EXPECT_TRUE(sink_.messaggi.empty()) << sink_.messaggi.front().testo;
    const auto& l1 = e.progetto.Lingue[1];
    const pg::Variabile* obj = nullptr;
    for (const auto& c : l1.Pagine[1].Celle)
        if (c.Var->tipoVar == "OBJ") obj = &*c.Var;
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ(obj->minimo, "1");
    EXPECT_EQ(obj->massimo, "3");
    const pg::VarStringa* lista = nullptr;
    for (int k = 1; k <= pg::Ub(l1.ObjStringhe); ++k)
        if (pg::VoceImmaginiDellaVariabile(l1.ObjStringhe[size_t(k)].NomeVar, l1.ObjStringhe[size_t(k)].Com, l1.ObjStringhe[size_t(k)].IndPlc, *obj))
            lista = &l1.ObjStringhe[size_t(k)];
    ASSERT_NE(lista, nullptr);
    ASSERT_EQ(pg::Ub(lista->Stringhe), 3);
    const int n = int(parvela::comune::Val(lista->Stringhe[3]));
    ASSERT_TRUE(n >= 1 && n <= pg::Ub(e.progetto.RegistroImmagini)) << lista->Stringhe[3];
    EXPECT_EQ(e.progetto.RegistroImmagini[size_t(n)], ultima);
}

// A string table holds every language's texts one after the other, not how many each has: the
// languages share them evenly, the first taking any text over. The image is the same either way.
TEST_F(Decoding, UnevenStringTablesComeBackWithTheFirstLanguageFullest) {
    struct Caso {
        pg::ModelloProgetto (*costruisci)(cm::ContestoS20&);
        std::vector<std::string> prima, seconda;
    };
    const Caso casi[] = {
        {StringheDisuguali, {"", "OFF", "ON", "AUT"}, {"", "NO", "SI"}},
        // The second language's extra text: the one difference from the project compiled.
        {StringheDisugualiSeconda, {"", "OFF", "ON", "NO"}, {"", "SI", "AUT"}},
        {GraficoStringheDisuguali, {"", "OFF", "ON", "AUT"}, {"", "NO", "SI"}},
    };
    for (const auto& caso : casi) {
        const auto e = Decodifica_(Compila(caso.costruisci(c_)));
        ASSERT_TRUE(e.riuscito) << e.dettaglio;
        EXPECT_EQ(e.progetto.Lingue[1].VarStringhe[1].Stringhe, caso.prima);
        EXPECT_EQ(e.progetto.Lingue[2].VarStringhe[1].Stringhe, caso.seconda);
    }
}

// Text terminals show their own pictures: the tables come back with the numbers as they were written.
TEST_F(Decoding, TextTerminalPictureTablesHoldTheirNumbers) {
    const auto e = Decodifica_(Compila(TestoFigure(c_)));
    ASSERT_TRUE(e.riuscito) << e.dettaglio;
    const auto& l1 = e.progetto.Lingue[1];
    ASSERT_EQ(pg::Ub(l1.ObjStringhe), 1);
    EXPECT_EQ(l1.ObjStringhe[1].NomeVar, "DATA40");
    EXPECT_EQ(pg::Ub(l1.ObjStringhe[1].Stringhe), 4);  // up to the maximum, the values from the minimum first
    EXPECT_EQ(l1.ObjStringhe[1].Stringhe[1], "3");
    EXPECT_EQ(l1.ObjStringhe[1].Stringhe[2], "12");
    EXPECT_EQ(l1.ObjStringhe[1].Stringhe[3], "0");
    ASSERT_EQ(pg::Ub(l1.ObjBitStringhe), 1);
    EXPECT_EQ(l1.ObjBitStringhe[1].Falso[3], "7");
    EXPECT_EQ(l1.ObjBitStringhe[1].Vero[3], "1A");
    EXPECT_EQ(l1.Pagine[2].Celle[2].Var->tipoVar, "OBJ");
}

// The picture a user puts into a decoded picture object is the one the next compile sends: the
// object holds no copy of the old one to win over the new number.
TEST_F(Decoding, APictureReplacedAfterTheDecodeIsTheOneCompiled) {
    auto e = Decodifica_(Compila(GraficoMonoCompleto(c_)));
    ASSERT_TRUE(e.riuscito) << e.dettaglio;
    auto& oggetti = e.progetto.Lingue[1].Pagine[1].FunzioniGrafiche;
    const auto figura = std::find_if(oggetti.begin(), oggetti.end(), [](const auto& o) { return o.Tipo == "IMAGE"; });
    ASSERT_NE(figura, oggetti.end());
    const std::string prima = std::string(pg::ImmagineOggetto(e.progetto.RegistroImmagini, *figura));
    // 12 x 8 pixels, the left half lit.
    pg::Pixel nuova{12, 8, std::vector<int32_t>(96, 16777215)};
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 6; ++x) nuova.rgb[size_t(y * 12 + x)] = 0;
    parvela::grafico::ContestoEditor ce;
    ce.display = {239, 127, 40, 16, false};
    parvela::grafico::SostituisciImmagine(e.progetto, 1, int(figura - oggetti.begin()), nuova, ce);
    const std::string dopo = std::string(pg::ImmagineOggetto(e.progetto.RegistroImmagini, *figura));
    ASSERT_NE(dopo, prima);

    const auto di_nuovo = Decodifica_(Compila(e.progetto));
    ASSERT_TRUE(di_nuovo.riuscito) << di_nuovo.dettaglio;
    for (const auto& o : di_nuovo.progetto.Lingue[1].Pagine[1].FunzioniGrafiche)
        if (o.Tipo == "IMAGE") {
            EXPECT_EQ(pg::ImmagineOggetto(di_nuovo.progetto.RegistroImmagini, o), dopo);
        }
}

// A graphic project's text alarms come back as alarms of the display's cells, and the string table
// before them keeps its variable's values.
TEST_F(Decoding, GraphicProjectKeepsItsTextAlarms) {
    const auto e = Decodifica_(Compila(GraficoStringheAllarmi(c_)));
    ASSERT_TRUE(e.riuscito) << e.dettaglio;
    for (int l = 1; l <= 2; ++l) {
        const auto& al = e.progetto.Lingue[size_t(l)].AllarmiTesto;
        ASSERT_EQ(pg::Ub(al), 3);
        ASSERT_EQ(pg::Ub(al[3].Stringhe), 16);
        EXPECT_EQ(al[3].Stringhe[1], l == 1 ? "A" : "B");
        EXPECT_EQ(al[3].Stringhe[2], "3");
    }
    EXPECT_EQ(e.progetto.Lingue[2].VarStringhe[1].Stringhe, (std::vector<std::string>{"", "NO", "SI"}));
    EXPECT_EQ(pg::Ub(e.progetto.Lingue[1].PagineAllarmi), 1);
}

TEST_F(Decoding, DecodedGraphicPageHoldsItsObjects) {
    const auto e = Decodifica_(Compila(GraficoMonoCompleto(c_)));
    ASSERT_TRUE(e.riuscito) << e.dettaglio;
    const auto& p = e.progetto;
    EXPECT_EQ(p.Lingue[2].Nome, "IT");
    const auto& f = p.Lingue[1].Pagine[1].FunzioniGrafiche;
    auto primo = [&](const std::string& tipo) -> const pg::FunzioneGrafica& {
        for (const auto& o : f)
            if (o.Tipo == tipo) return o;
        static const pg::FunzioneGrafica nessuno;
        ADD_FAILURE() << tipo;
        return nessuno;
    };
    // Texts in pixels from their cells, sized by their characters.
    EXPECT_EQ(primo("TEXT").X, "12");
    EXPECT_EQ(primo("TEXT").Attr, "12");
    EXPECT_EQ(primo("TEXT").Modo, "DEL");
    EXPECT_EQ(p.Lingue[2].Pagine[1].FunzioniGrafiche[1].Car, "Ci");
    EXPECT_EQ(primo("RECTA").Attr, "10");
    EXPECT_EQ(primo("CIRCLE").X, "10");
    EXPECT_EQ(primo("CIRCLE").Attr, "6");  // the radius is whole: 7 comes back even
    EXPECT_EQ(primo("WINKEYGRID").Attr, "12");
    // The picture is held once, in the registry, as a project read from its file holds it.
    EXPECT_EQ(primo("IMAGE").Map, "");
    EXPECT_EQ(primo("IMAGE").Attr3, "1");
    EXPECT_EQ(pg::ImmagineOggetto(p.RegistroImmagini, primo("IMAGE")), p.RegistroImmagini[1]);
    EXPECT_EQ(primo("KEYS").Attr3, "1");
    ASSERT_EQ(pg::Ub(p.RegistroImmagini), 2);
    EXPECT_EQ(p.RegistroImmagini[1], "0000600008FC0000000000");
    EXPECT_EQ(p.Lingue[1].ObjStringhe[1].Stringhe, (std::vector<std::string>{"", "2", "1", "2"}));
    EXPECT_EQ(p.Lingue[1].ObjStringhe[1].Inizio, 1);  // as the picture list's editor makes its records
    EXPECT_EQ(p.Lingue[1].Pagine[1].Celle[2].Var->tipoVar, "OBJ");
    // The picture variable's object takes its last picture's size.
    int trovati = 0;
    for (const auto& o : f)
        if (o.Tipo == "VAR" && o.Map == "2") {
            ++trovati;
            EXPECT_EQ(o.Attr, "6");
            EXPECT_EQ(o.Attr2, "8");
            EXPECT_EQ(o.Car, "V");
        }
    EXPECT_EQ(trovati, 1);
    // Each variable's object stands at its index in every language, with its placeholder text; its
    // kind, place and number are the first language's, as the project file gives them back, and the
    // first language's keeps no record address.
    const auto& f2 = p.Lingue[2].Pagine[1].FunzioniGrafiche;
    int variabili = 0;
    for (std::size_t m = 1; m < f.size(); ++m) {
        if (f[m].Tipo != "VAR") continue;
        ++variabili;
        SCOPED_TRACE(m);
        EXPECT_EQ(f[m].Testo, "");
        ASSERT_LT(m, f2.size());
        EXPECT_EQ((std::vector<std::string>{f2[m].Tipo, f2[m].Map, f2[m].X, f2[m].Y, f2[m].Testo}),
                  (std::vector<std::string>{"", "", "", "", ""}));
        if (f[m].Map != "2") {
            EXPECT_EQ(f2[m].Car, f[m].Car);
        }
        EXPECT_FALSE(f[m].Car.empty());
    }
    EXPECT_GE(variabili, 2);
    EXPECT_EQ(p.Lingue[2].Pagine[1].PulsantiGrafici[2].Testi[1].Testo, "SI");
    // A face text in the widths of the file's fields, sized by its size code: "OK" at D11, 6 x 8 cells.
    const auto& faccia = p.Lingue[1].Pagine[1].PulsantiGrafici[2].Testi[1];
    EXPECT_EQ((std::vector<std::string>{faccia.X, faccia.Y, faccia.Attr, faccia.Attr2, faccia.ForeColor}),
              (std::vector<std::string>{"01", "00", "012", "008", ""}));
    EXPECT_EQ(p.Lingue[1].Pagine[1].PulsantiGrafici[1].Immagine, "1");
    // Every language holds as many objects as the first.
    EXPECT_EQ(p.Lingue[2].Pagine[1].FunzioniGrafiche.size(), f.size());
    EXPECT_EQ(p.Lingue[2].PagineAllarmi[1].FunzioniGrafiche.size(), p.Lingue[1].PagineAllarmi[1].FunzioniGrafiche.size());
}

// A variable's object comes back showing the placeholder the page editor gave it: the sign of the
// signed kinds, the digits, the point and the decimals.
TEST_F(Decoding, VariablePlaceholdersComeBackAsTheEditorShowsThem) {
    const struct {
        const char* tipo;
        int cifre, punti;
        const char* segnaposto;
    } casi[] = {{"INT", 3, 1, "+VVV.V"}, {"INT_0", 2, 0, "+VV"}, {"WORD", 4, 2, "VVVV.VV"}, {"HEXA", 2, 0, "VV"}};
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.tipo);
        auto p = fixture::GraficoMono(c_);
        auto& v = p.Lingue[1].Pagine[1].Celle[1].Var.Modifica();
        v.tipoVar = caso.tipo, v.cifreVar = int16_t(caso.cifre), v.puntoVar = int16_t(caso.punti);
        EXPECT_EQ(pg::SegnapostoGrafico(v), caso.segnaposto);
        const auto e = Decodifica_(Compila(p));
        ASSERT_TRUE(e.riuscito) << e.dettaglio;
        int trovati = 0;
        for (const auto& o : e.progetto.Lingue[1].Pagine[1].FunzioniGrafiche)
            if (o.Tipo == "VAR" && o.Map == "1") {
                ++trovati;
                EXPECT_EQ(o.Car, caso.segnaposto);
            }
        EXPECT_EQ(trovati, 1);
    }
}

// A picture variable's placeholder is not in the image: it comes back as the editor builds it from
// the variable's digits (its pictures' width in cells, rounded as the editor rounds it), not from the
// whole cells a picture is compiled in, nor as a bit picture's pair, so the project saves as compiled.
TEST_F(Decoding, PictureVariablePlaceholdersComeBackAsTheEditorShowsThem) {
    auto p = ImmaginiPerPlc(c_);
    p.RegistroImmagini[2] = "0000800008" + std::string(16, 'F');  // 8 pixels: one cell to the editor, two compiled
    const auto e = Decodifica_(Compila(p));
    ASSERT_TRUE(e.riuscito) << e.dettaglio;
    const auto& pagina = e.progetto.Lingue[1].Pagine[1];
    int trovati = 0;
    for (const auto& o : pagina.FunzioniGrafiche) {
        if (o.Tipo != "VAR") continue;
        const auto& v = *pagina.Celle[size_t(parvela::comune::Val(o.Map))].Var;
        if (v.tipoVar != "OBJ" && v.tipoVar != "BIT_OBJ") continue;
        ++trovati;
        EXPECT_EQ(v.cifreVar, 1) << v.tipoVar << " " << v.indPlc;
        EXPECT_EQ(o.Car, "V") << v.tipoVar << " " << v.indPlc;
    }
    EXPECT_EQ(trovati, 4);
}

// Bars and graphs come back with their size in pixels; a dial, whose size the image does not hold,
// gets a square around its centre that stays on the display.
TEST_F(Decoding, InstrumentsComeBackWithTheirObjects) {
    const auto e = Decodifica_(Compila(GraficoStrumenti(c_)));
    ASSERT_TRUE(e.riuscito) << e.dettaglio;
    const auto& pagina = e.progetto.Lingue[1].Pagine[1];
    auto oggetto = [&](int cella) -> const pg::FunzioneGrafica& {
        for (const auto& o : pagina.FunzioniGrafiche)
            if (o.Tipo == "VAR" && o.Map == std::to_string(cella)) return o;
        static const pg::FunzioneGrafica nessuno;
        ADD_FAILURE() << cella;
        return nessuno;
    };
    const auto& grafico = *pagina.Celle[3].Var;
    EXPECT_EQ(grafico.tipoVar, "GRAPH");
    EXPECT_EQ(grafico.bitIndex, "24");
    EXPECT_EQ(grafico.tMaxENG, 16);
    // References and counts come back where the project file keeps them; the IND flag stays a flag.
    EXPECT_EQ(grafico.Ref0, 3);
    EXPECT_EQ(grafico.Ref1, 1003);
    EXPECT_EQ(grafico.Num_Ref, 13);
    EXPECT_EQ(grafico.nEleIndex, 0);
    EXPECT_EQ(grafico.index, 0);
    EXPECT_EQ(oggetto(3).Attr, "24");
    EXPECT_EQ(oggetto(3).Attr2, "16");
    // Bars, graphs and dials show their placeholder too, drawn.
    EXPECT_EQ(oggetto(3).Car, std::string(std::size_t(grafico.cifreVar), 'V'));
    EXPECT_FALSE(oggetto(3).Car.empty());
    EXPECT_EQ(oggetto(3).Modo, "DRAW");
    EXPECT_EQ(oggetto(5).Car.size(), std::size_t(pagina.Celle[5].Var->cifreVar));
    EXPECT_EQ(pagina.Celle[4].Var->Num_Ref, 14);  // written as decimal digits
    const auto& tachi = *pagina.Celle[5].Var;
    EXPECT_EQ(tachi.tipoVar, "TACHI");
    EXPECT_EQ(tachi.Num_Ref, 15);
    EXPECT_EQ(tachi.Div_AsseY, 5);
    EXPECT_EQ(tachi.MaxBitScale, 77);
    const auto& o = oggetto(5);
    EXPECT_EQ(parvela::comune::Val(o.X) + parvela::comune::Val(o.Attr) / 2, 30);  // the centre
    EXPECT_EQ(parvela::comune::Val(o.Y) + parvela::comune::Val(o.Attr2) / 2, 8);
    EXPECT_GE(parvela::comune::Val(o.Y), 0);
    EXPECT_EQ(pagina.Celle[7].Var->tipoVar, "SLIDE");
    EXPECT_EQ(oggetto(7).Attr, "12");
}

// A project read back from the terminal and saved keeps its graphs, bars and dials: reopened, it
// compiles to the image it came from.
TEST_F(Decoding, DecodedInstrumentsSurviveSaveAndReopen) {
    const std::string prima = Compila(GraficoStrumenti(c_));
    auto e = Decodifica_(prima);
    ASSERT_TRUE(e.riuscito) << e.dettaglio;
    const pg::CaricaProfilo profilo = fixture::ProfiloDi(c_.terminale);
    pg::ProfiloTerminale t;
    profilo(c_.terminale.LineaModello, t);
    const pg::EsitoLettura r = pg::LeggiProgetto(pg::ScriviProgetto(e.progetto, t), profilo);
    ASSERT_TRUE(r.ok) << "line " << r.riga << ": " << r.dettaglio;
    EXPECT_EQ(Compila(r.modello), prima);
}

namespace {

// What the reader gives in place of a value left empty, which it reads back so from its own file: an
// alarm's port, and a blank alarm page's name and colours.
void RilettoDi(pg::ModelloProgetto& p, const pg::ProfiloTerminale& t) {
    auto& testi = p.Lingue[1].AllarmiTesto;
    for (std::size_t k = 1; k < testi.size(); ++k)
        if (testi[k].Com.empty()) testi[k].Com = "0";
    if (!t.Grafico()) return;
    auto& allarmi = p.Lingue[1].PagineAllarmi;
    for (std::size_t k = 1; k < allarmi.size(); ++k) {
        if (allarmi[k].Nome.empty()) allarmi[k].Nome = pg::NomeAllarmeDefault(int(k), pg::OpzioniLettura{}.offsetLingua);
        if (t.Colori())
            for (auto* c : {&allarmi[k].ForeScritta, &allarmi[k].BackAlarm, &allarmi[k].ColoreSfondo, &allarmi[k].Attributi})
                if (c->empty()) *c = "0";
    }
}

// The decoded project as the reader holds the same project once saved: the ways in which the two
// differ that no editor, compile, drawing or later save meets. What each one is:
void ComeLetto(pg::ModelloProgetto& p, const pg::ProfiloTerminale& t) {
    const int L = pg::Ub(p.Lingue);
    auto& pagine1 = p.Lingue[1].Pagine;
    RilettoDi(p, t);
    for (int l = 1; l <= L; ++l) {
        auto& lingua = p.Lingue[size_t(l)];
        for (auto* lista : {&lingua.Pagine, &lingua.PagineAllarmi})
            for (std::size_t k = 1; k < lista->size(); ++k) {
                auto& pagina = (*lista)[k];
                // A blank cell is " " or empty alike.
                for (std::size_t c = 1; c < pagina.Celle.size(); ++c)
                    if (pagina.Celle[c].Carattere.empty()) pagina.Celle[c].Carattere = " ";
            }
    }
    for (std::size_t k = 1; k < pagine1.size(); ++k) {
        auto& pagina = pagine1[k];
        // Whether a key has an LED is page 1's; a later page keeps its own mark beside a lit LED alone.
        if (k > 1)
            for (auto& tasto : pagina.Pulsanti)
                if (!tasto.LedAct) tasto.Led = 0;
        // A variable is held once, under its first cell, whose record the editor and the compiler read;
        // no bit reads as "0".
        for (std::size_t c = 1; c < pagina.Celle.size(); ++c) {
            const pg::Variabile& v = *pagina.Celle[c].Var;
            if (v.tipoVar.empty()) continue;
            pg::Variabile primo = *pagina.Celle[std::size_t(v.inizioVariabile)].Var;
            primo.bitIndex = std::to_string(long(parvela::comune::Val(primo.bitIndex)));
            for (std::size_t d = c; d < pagina.Celle.size() && pagina.Celle[d].Var->inizioVariabile == v.inizioVariabile; ++d) {
                pagina.Celle[d].Var = primo;
                c = d;
            }
        }
    }
}

}  // namespace

// A project read back from the terminal is the one its saved file opens to: the editors, the compiler
// and the writer meet the same model after a decode as after an open, but for the ways ComeLetto
// names. The reader against itself too: each project saved, opened, saved and opened again.
TEST_F(Decoding, DecodedProjectIsTheOneItsSavedFileOpens) {
    struct Caso {
        const char* nome;
        std::function<pg::ModelloProgetto(cm::ContestoS20&)> costruisci;
        std::string coda = {};  // what the receive adds to the image
        bool tastiDelModello = true;  // the compile's keys are the model's, which the decoder gives
    };
    const Caso casi[] = {
        {"text", fixture::TestoMinimo},
        {"text 20 x 4", Testo20x4},
        {"two languages", DueLingue},
        {"every type", TestoOgniTipo},
        {"text PLC glyphs", TestoPlc},
        {"mono", fixture::GraficoMono},
        {"mono complete", GraficoMonoCompleto},
        {"mono by columns", PerColonne},
        {"pictures of part rows", FigureRigheParziali},
        {"pictures of part rows by columns", FigureRigheParzialiPerColonne},
        {"pictures of part rows at the image's end", FigureRigheParzialiInFondo},
        {"instruments", GraficoStrumenti},
        {"alarms text and graphic", GraficoStringheAllarmi},
        {"text alarms only", GraficoSoloAllarmiTesto},
        {"colour", fixture::GraficoColori},
        {"colour touch", TouchColori},
        {"colour touch, touch keys only",
         [](cm::ContestoS20& c) {
             auto p = TouchColori(c);
             c.terminale.Keys = "TOUCH";
             return p;
         },
         "", false},
        {"colour every object", ColoriOgniOggetto},
        {"interpreted ladder", [](cm::ContestoS20& c) { return LadderInterpretato(c, "Model=QO_660C"); }, "S9030000FC\r\n"},
    };
    auto uguali = [](const char* strada, const pg::ModelloProgetto& a, const pg::ModelloProgetto& b) {
        const auto d = parvela::test::DifferenzeModello(a, b);
        std::string elenco;
        for (std::size_t k = 0; k < d.size() && k < 12; ++k) elenco += "\n  " + d[k];
        EXPECT_TRUE(d.empty()) << strada << ": " << d.size() << " fields differ:" << elenco;
        // The model's own comparison, which a field the list above lacks cannot pass.
        EXPECT_EQ(pg::ContenutoProgetto::Da(a) == pg::ContenutoProgetto::Da(b), d.empty()) << strada;
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        pg::ModelloProgetto fatto = caso.costruisci(c_);
        fatto.Dati.Modello = c_.terminale.LineaModello;
        const std::string immagine = Compila(fatto);
        ASSERT_FALSE(immagine.empty());
        const auto e = DecodificaRicevuta(immagine + caso.coda);
        ASSERT_TRUE(e.riuscito) << e.messaggio << " " << e.dettaglio;
        const pg::ProfiloTerminale t = Profilo();
        const pg::ModelloProgetto aperto = Riaperto(e.progetto);
        pg::ModelloProgetto decodificato = e.progetto;
        ComeLetto(decodificato, t);
        uguali("decoded, saved and opened", decodificato, aperto);
        EXPECT_EQ(Compila(aperto), Compila(decodificato));
        // Saved once, the decoded project writes its variables' bits, its text alarms and their count,
        // its string tables, its objects' kinds, colours and Testo, its touch keys' face texts and its
        // count of alarm pages (a text one its blank one), as its reopening saves them.
        auto righe = [](const std::string& file) {
            std::vector<std::string> r;
            bool tabella = false;
            for (std::size_t a = 0, b; a < file.size(); a = b + 1) {
                b = std::min(file.find('\n', a), file.size());
                const std::string riga = file.substr(a, b - a);
                if (riga.rfind('[', 0) == 0)
                    tabella = riga.rfind("[varStringa", 0) == 0 || riga.rfind("[varBitStringa", 0) == 0 ||
                              riga.rfind("[allarmeStringa", 0) == 0;
                const bool oggetto = riga.find_first_not_of("0123456789") == 4 &&
                                     (riga.compare(4, 6, "Testo=") == 0 || riga.compare(4, 5, "Tipo=") == 0 ||
                                      riga.find("Color=") != std::string::npos);
                // A touch key's face texts, by key, language and text.
                const bool faccia = riga.rfind("Testo", 0) == 0;
                if (tabella || oggetto || faccia || riga.rfind("NAllarmiGraph=", 0) == 0 ||
                    riga.rfind("NAllarmi=", 0) == 0 || riga.find("bitIndex=") != std::string::npos)
                    r.push_back(riga);
            }
            return r;
        };
        EXPECT_EQ(righe(pg::ScriviProgetto(aperto, t)), righe(pg::ScriviProgetto(e.progetto, t)));
        // What the terminal holds, sent again, also once saved and reopened (a context whose keys are
        // not its model's is not).
        if (caso.tastiDelModello) {
            EXPECT_EQ(Compila(e.progetto), immagine);
            EXPECT_EQ(Compila(aperto), immagine);
        }
        pg::ModelloProgetto primo = Riaperto(fatto);
        const pg::ModelloProgetto secondo = Riaperto(primo);
        RilettoDi(primo, t);
        uguali("opened, saved and opened", primo, secondo);
    }
}

// A graphic terminal that holds no alarm page gives a project without one: its file counts none, its
// reopening holds none, saves the same bytes and sends the terminal the image it came from.
TEST_F(Decoding, AGraphicImageWithoutAlarmPagesSavesAndCompilesAsItCame) {
    struct Caso {
        const char* nome;
        std::function<pg::ModelloProgetto(cm::ContestoS20&)> costruisci;
    };
    const Caso casi[] = {{"mono", fixture::GraficoMono}, {"mono, two languages", GraficoSoloAllarmiTesto},
                         {"colour", fixture::GraficoColori}, {"colour touch", TouchColori}};
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        pg::ModelloProgetto fatto = caso.costruisci(c_);
        fatto.Dati.Modello = c_.terminale.LineaModello;
        for (auto& lingua : fatto.Lingue) pg::Redim(lingua.PagineAllarmi, 0);
        const std::string immagine = Compila(fatto);
        const auto e = DecodificaRicevuta(immagine);
        ASSERT_TRUE(e.riuscito) << e.messaggio << " " << e.dettaglio;
        ASSERT_EQ(pg::Ub(e.progetto.Lingue[1].PagineAllarmi), 0);
        const pg::ProfiloTerminale t = Profilo();
        const std::string salvato = pg::ScriviProgetto(e.progetto, t);
        EXPECT_NE(salvato.find("\r\nNAllarmiGraph=0\r\n"), std::string::npos);
        const pg::ModelloProgetto aperto = Riaperto(e.progetto);
        for (int l = 1; l <= pg::Ub(aperto.Lingue); ++l) EXPECT_EQ(pg::Ub(aperto.Lingue[std::size_t(l)].PagineAllarmi), 0);
        EXPECT_EQ(pg::ScriviProgetto(aperto, t), salvato);
        EXPECT_EQ(Compila(aperto), immagine);
    }
}

// A text terminal's picture tables, which only a project read back from the terminal holds, are
// saved with it: reopened, it compiles as it did before the save. The entries are the terminal's own
// picture numbers, kept as they stand however many digits they have.
TEST_F(Decoding, TextTerminalPictureTablesSurviveSaveAndReopen) {
    auto p = TestoFigure(c_);
    p.Lingue[1].ObjStringhe[1].Stringhe[2] = "1A2B3C";
    AllarmiTesto(p, 1, 32);  // the reader holds one alarm at least
    p.Dati.Modello = c_.terminale.LineaModello;
    const std::string prima = Compila(p);
    const auto e = DecodificaRicevuta(prima);
    ASSERT_TRUE(e.riuscito) << e.dettaglio;
    ASSERT_EQ(e.progetto.Lingue[1].ObjStringhe[1].Stringhe[2], "1A2B3C");
    const pg::ModelloProgetto aperto = Riaperto(e.progetto);
    ASSERT_EQ(pg::Ub(aperto.Lingue[1].ObjStringhe), 1);
    EXPECT_EQ(aperto.Lingue[1].ObjStringhe[1].Stringhe, e.progetto.Lingue[1].ObjStringhe[1].Stringhe);
    EXPECT_EQ(aperto.Lingue[1].ObjBitStringhe[1].Vero[3], "1A");
    EXPECT_EQ(pg::Ub(aperto.RegistroImmagini), 0);
    EXPECT_EQ(Compila(aperto), Compila(e.progetto));
}

// The image holds no page colours: a decoded page has a new page's, as the same project has once
// saved and opened, so the page source of the other toolchain's build does not change with the save.
TEST_F(Decoding, DecodedPagesHaveANewPagesColours) {
    const auto e = DecodificaRicevuta(Compila(ColoriOgniOggetto(c_)));
    ASSERT_TRUE(e.riuscito) << e.dettaglio;
    const pg::ModelloProgetto aperto = Riaperto(e.progetto);
    Compila(e.progetto);
    const std::string decodificato = parvela::compile::gnu::TestoPagesAsm(e.progetto, cm::Compilato().s20, c_.terminale);
    Compila(aperto);
    EXPECT_EQ(parvela::compile::gnu::TestoPagesAsm(aperto, cm::Compilato().s20, c_.terminale), decodificato);
}

// A project read back from a terminal with a PLC is a ladder one, and names the instruction list the
// ladder's translation writes, as a new project of the model and the same project reopened do: the
// list's editor shows that file, not an empty path.
TEST_F(Decoding, DecodedPlcProjectNamesTheTranslationsList) {
    auto e = Decodifica_(Compila(TestoPlc(c_)));
    ASSERT_TRUE(e.riuscito) << e.dettaglio;
    ASSERT_EQ(e.progetto.Dati.Programmazione, 1);
    EXPECT_EQ(e.progetto.Dati.PLC_Dir, (parvela::platform::ProgramFolder() / "Plc.plc").string());
    EXPECT_EQ(Riaperto(e.progetto).Dati.PLC_Dir, e.progetto.Dati.PLC_Dir);
}

// Menus are not part of the page image: the image comes back whole, the menu does not.
TEST_F(Decoding, TouchMenuIsTheOneGraphicDifference) {
    const auto p = TouchColori(c_);
    const auto e = Decodifica_(Compila(p));
    ASSERT_TRUE(e.riuscito) << e.dettaglio;
    EXPECT_EQ(pg::Ub(p.Lingue[1].Pagine[1].MenuGrafici), 1);
    EXPECT_EQ(pg::Ub(e.progetto.Lingue[1].Pagine[1].MenuGrafici), 0);
}

TEST_F(Decoding, DecodedProjectHoldsWhatTheEditorsShow) {
    const auto e = Decodifica_(Compila(DueLingue(c_)));
    ASSERT_TRUE(e.riuscito) << e.dettaglio;
    const auto& p = e.progetto;
    EXPECT_EQ(p.Dati.NomeProgetto, "Read Pages");
    EXPECT_TRUE(p.Flag.ProgettoSenzaNome);
    EXPECT_EQ(p.Dati.MainCom, "COM_1");
    ASSERT_EQ(pg::Ub(p.PorteSeriali), 3);
    EXPECT_EQ(p.PorteSeriali[2].serial, "INTERNAL,COM_1");
    EXPECT_EQ(p.PorteSeriali[2].baud, "9600");
    EXPECT_EQ(p.PorteSeriali[3].parita, "EVEN");
    // Names come back as the project stores them, without the blanks that fill their field.
    EXPECT_EQ(p.Lingue[2].Nome, "EN");
    const auto& celle = p.Lingue[1].Pagine[1].Celle;
    EXPECT_EQ(celle[1].Carattere, "+R");
    EXPECT_EQ(celle[2].Carattere, "VR");
    EXPECT_EQ(celle[1].Var->minimo, "-99");
    EXPECT_EQ(celle[3].Var->inizioVariabile, 1);
    EXPECT_EQ(celle[9].Var->bitIndex, "3");
    EXPECT_EQ(celle[10].Var->bitIndex, "");
    EXPECT_EQ(p.Lingue[2].Pagine[1].Celle[17].Carattere, "H");
    // The bit string's texts come back in the order the compiler wrote them.
    ASSERT_EQ(pg::Ub(p.Lingue[2].VarBitStringhe), 1);
    EXPECT_EQ(p.Lingue[2].VarBitStringhe[1].Vero[4], "OPEN");
    EXPECT_EQ(p.Lingue[2].VarBitStringhe[1].Falso[4], "SHUT");
    EXPECT_EQ(p.Lingue[1].VarStringhe[1].NomeVar, "DATA12");
    EXPECT_EQ(p.Lingue[1].VarStringhe[1].Stringhe[2], "ON");
    // A parameter above 32767 stays the number the compiler takes.
    EXPECT_EQ(p.Lingue[1].Pagine[1].Pulsanti[4].ParametriR[1], "40000");
    EXPECT_EQ(p.Lingue[1].Pagine[1].Pulsanti[4].ParametriR[3], "COM_2");
    EXPECT_EQ(p.Lingue[1].Pagine[1].Pulsanti[2].LedAct, -1);
}

namespace {
// The image with the data digits `dopo` written `scarto` digits from the first run of `cerca` (at a
// byte's start; before it when negative), across record lines, the checksums made again.
std::string Ritocca(const std::string& immagine, const std::string& cerca, std::ptrdiff_t scarto, const std::string& dopo) {
    auto righe = Righe(immagine);
    std::string dati;
    std::vector<std::pair<size_t, size_t>> dove;  // line and character of each data digit
    for (size_t i = 0; i < righe.size(); ++i)
        if (righe[i].rfind("S2", 0) == 0)
            for (size_t c = 10; c + 2 < righe[i].size(); ++c) {
                dati += righe[i][c];
                dove.push_back({i, c});
            }
    size_t at = dati.find(cerca);
    while (at != std::string::npos && at % 2) at = dati.find(cerca, at + 1);
    if (at == std::string::npos || std::ptrdiff_t(at) + scarto < 0 || at + scarto + dopo.size() > dati.size()) return {};
    for (size_t k = 0; k < dopo.size(); ++k) {
        const auto& [riga, carattere] = dove[size_t(std::ptrdiff_t(at) + scarto) + k];
        righe[riga][carattere] = dopo[k];
    }
    for (auto& r : righe)
        if (r.rfind("S2", 0) == 0) r = Riga(r.substr(0, r.size() - 2));
    return Unisci(righe);
}
// A pointer as the image writes it: eight upper-case digits.
std::string Esa32(std::uint32_t v) {
    return fixture::Hex({std::uint8_t(v >> 24), std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v)}, 0, 4);
}
}  // namespace

// A bit string's record names its bit by the bit's mask; a word that is no single bit's mask, which
// the compile never writes, is refused naming the cell (it once came back as bit 0).
TEST_F(Decoding, BitStringMaskNamesItsBit) {
    const std::string buona = Compila(DueLingue(c_));
    const struct {
        const char* maschera;
        const char* bit;  // null: refused
    } casi[] = {{"0008", "3"}, {"8000", "15"}, {"0001", "0"}, {"0000", nullptr}, {"0006", nullptr}, {"FFFF", nullptr}};
    for (const auto& x : casi) {
        SCOPED_TRACE(x.maschera);
        // Variable 30, 4 digits, BIT_STR on a word: its index word lies 36 bytes into the record.
        const std::string immagine = Ritocca(buona, "001E0469", 72, x.maschera);
        ASSERT_FALSE(immagine.empty());
        const auto e = Decodifica_(immagine);
        if (!x.bit) {
            EXPECT_EQ(e.messaggio, dc::Msg::Danneggiata);
            EXPECT_NE(e.dettaglio.find(std::string(parvela::comune::TestoLingua(dc::Msg::Cella)) + " 9: bitIndex = 0x" + x.maschera),
                      std::string::npos)
                << e.dettaglio;
            continue;
        }
        ASSERT_TRUE(e.riuscito) << e.dettaglio;
        const auto& p = e.progetto;
        EXPECT_EQ(p.Lingue[1].Pagine[1].Celle[9].Var->bitIndex, x.bit);
        const size_t k = size_t(std::stoi(x.bit)) + 1;
        for (int l = 1; l <= 2; ++l) EXPECT_FALSE(p.Lingue[size_t(l)].VarBitStringhe[1].Vero[k].empty()) << l;
    }
}

// A graphic page's variable whose text size is named NORM takes D11, the plain size its object is
// measured by.
TEST_F(Decoding, GraphicVariableOfTheNormSizeTakesD11) {
    const std::filesystem::path file = parvela::platform::ProgramFolder() / "Parvela.cfg";
    std::string cfg = parvela::test::ReadFileBytes(file);
    const std::string gruppo = ";dimArea=\n";
    ASSERT_NE(cfg.find(gruppo), std::string::npos);
    cfg.insert(cfg.find(gruppo) + gruppo.size(), "NORM=0x00\n");  // named first for the value of D11
    parvela::test::WriteFileBytes(file, cfg);
    parvela::comune::ResetComune();
    parvela::comune::CaricaValoriCostantiVestrel();
    ASSERT_EQ(parvela::comune::CostanteVestrelDaValore("0", "dimArea"), "NORM");
    const auto e = Decodifica_(Compila(fixture::GraficoMono(c_)));
    ASSERT_TRUE(e.riuscito) << e.dettaglio;
    const auto& pagina = e.progetto.Lingue[1].Pagine[1];
    EXPECT_EQ(pagina.Celle[1].Var->varDim, "D11");
    int variabili = 0;
    for (const auto& o : pagina.FunzioniGrafiche)
        if (o.Tipo == "VAR") {
            ++variabili;
            EXPECT_EQ(o.Attr3, "D11");
            EXPECT_NE(o.Attr, "0");
        }
    EXPECT_EQ(variabili, 1);
}

// Known losses: a key that is an alias of another comes back under the bit's own name, and is lost
// when the model's key list does not hold that name; an OBJ-free text project otherwise closes.
TEST_F(Decoding, AliasKeyNameIsTheOneDifference) {
    auto p = DueLingue(c_);
    for (int k = 1; k <= 2; ++k) p.Lingue[1].Pagine[size_t(k)].Pulsanti[2].NomeTasto = "ESC";  // alias of C
    p.Lingue[1].Pagine[1].Pulsanti[2].MacroP = "MAC_PAGE";
    p.Lingue[1].Pagine[1].Pulsanti[2].ParametriP[1] = "1";
    p.Lingue[1].Pagine[1].Pulsanti[2].ParametriP[4] = "1";
    const auto e = Decodifica_(Compila(p));
    ASSERT_TRUE(e.riuscito);
    const auto& c = e.progetto.Lingue[1].Pagine[1].Pulsanti[2];
    EXPECT_EQ(c.NomeTasto, "C");
    EXPECT_EQ(c.MacroP, "MAC_PAGE");
}

TEST_F(Decoding, RefusedImagesSayWhy) {
    const std::string buona = Compila(Testo20x4(c_));
    auto righe = Righe(buona);
    struct Caso {
        const char* nome;
        std::string immagine;
        int messaggio;
    };
    auto conRiga = [&](size_t i, std::string r) {
        auto x = righe;
        x[i] = std::move(r);
        return Unisci(x);
    };
    std::string minuscola = righe[3];
    for (size_t i = minuscola.size() - 2; i < minuscola.size(); ++i) minuscola[i] = char(std::tolower(minuscola[i]));
    auto troncata = righe;
    troncata.erase(troncata.end() - 3, troncata.end() - 1);
    auto s1 = righe;
    for (auto& r : s1) {
        if (r[1] != '2') continue;
        char conta[3];
        std::snprintf(conta, sizeof conta, "%02X", std::stoi(r.substr(2, 2), nullptr, 16) - 1);
        r = Riga("S1" + std::string(conta) + r.substr(6, 4) + r.substr(10, r.size() - 12));
    }
    const Caso casi[] = {
        {"empty", "", dc::Msg::FileNonValido},
        {"lower-case checksum", conRiga(3, minuscola), dc::Msg::StringaCorrotta},
        {"bad digit", conRiga(3, righe[3].substr(0, 12) + "G" + righe[3].substr(13)), dc::Msg::StringaCorrotta},
        {"short line", conRiga(2, "S2"), dc::Msg::StringaCorrotta},
        {"no end record", Unisci({righe.begin(), righe.end() - 1}), dc::Msg::Upload},
        {"stream cut short", Unisci(troncata), dc::Msg::Upload},
        {"S1 records", Unisci(s1), dc::Msg::Upload},
        {"unknown type", conRiga(0, Riga("S2140000000099" + righe[0].substr(14, righe[0].size() - 16))), dc::Msg::Upload},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        const auto e = Decodifica_(caso.immagine);
        EXPECT_FALSE(e.riuscito);
        EXPECT_EQ(e.messaggio, caso.messaggio) << e.dettaglio;
        EXPECT_EQ(e.titolo, caso.messaggio == dc::Msg::StringaCorrotta ? dc::Msg::TitoloCorrotta : 0);
        EXPECT_EQ(pg::Ub(e.progetto.Lingue), 1);  // nothing half-built comes back
    }
}

// Where a record did not come, the refusal names the block it belongs to and its address; the
// decode never stops at a bare state number.
TEST_F(Decoding, RefusalsNameTheMissingBlockAndRecord) {
    auto mancante = [](int blocco, const char* indirizzo) {
        return std::string(parvela::comune::TestoLingua(blocco)) + ": " +
               std::string(parvela::comune::TestoLingua(dc::Msg::RecordMancante)) + " 0x" + indirizzo;
    };
    for (auto costruisci : {Testo20x4, DueLingue}) {
        const auto righe = Righe(Compila(costruisci(c_)));
        const bool com2 = c_.terminale.Serial.find("COM_2") != std::string::npos;
        auto senza = [&](const std::string& indirizzo) {
            auto x = righe;
            for (size_t i = 0; i < x.size(); ++i)
                if (x[i].size() > 10 && x[i].substr(4, 6) == indirizzo) {
                    x.erase(x.begin() + long(i));
                    return Unisci(x);
                }
            ADD_FAILURE() << "no record " << indirizzo;
            return Unisci(x);
        };
        struct Caso {
            std::string immagine;
            std::string dettaglio;
        };
        std::vector<Caso> casi = {
            {senza("000010"), mancante(dc::Msg::BloccoSetup, "10")},
            {senza("000020"), mancante(dc::Msg::BloccoPorta, "20")},
            {senza("000060"), mancante(dc::Msg::BloccoPorta, "60")},
            {senza("000080"), mancante(dc::Msg::BloccoGenerali, "80")},
            {senza("000120"), mancante(dc::Msg::BloccoPagine, "120")},
            {Unisci({righe.begin(), righe.end() - 1}), std::string(parvela::comune::TestoLingua(dc::Msg::RecordFineMancante))},
        };
        if (com2) casi.push_back({senza("000030"), mancante(dc::Msg::BloccoPorta, "30")});
        for (const Caso& caso : casi) {
            SCOPED_TRACE(caso.dettaglio);
            const auto e = Decodifica_(caso.immagine);
            EXPECT_FALSE(e.riuscito);
            EXPECT_EQ(e.messaggio, dc::Msg::Upload);
            EXPECT_EQ(e.dettaglio, caso.dettaglio);
        }
    }
}

// A terminal's own end record (S8 after 24-bit records) ends the image as the one the receive adds.
TEST_F(Decoding, TheTerminalsOwnEndRecordEndsTheImage) {
    const std::string buona = Compila(DueLingue(c_));
    auto righe = Righe(buona);
    ASSERT_EQ(righe.back(), "S9030000FC");
    for (const std::string& fine : {std::string("S804000000FB"), Riga("S8040183FF")}) {
        SCOPED_TRACE(fine);
        righe.back() = fine;
        for (const bool poiS9 : {false, true}) {
            const auto e = Decodifica_(Unisci(righe) + (poiS9 ? "S9030000FC\r\n" : ""));
            ASSERT_TRUE(e.riuscito) << e.dettaglio;
            EXPECT_EQ(Compila(e.progetto), buona);
        }
    }
}

// A key macro on the main port of a project whose main port names no port has no port byte: the
// compile stops naming the key rather than writing a record a byte short.
TEST_F(Decoding, AKeyMacroWithNoPortToWriteStopsTheCompile) {
    auto p = Testo20x4(c_);
    p.Dati.MainCom.clear();
    p.Lingue[1].Pagine[2].Pulsanti[4].MacroP = "MAC_PAGE";  // F_2
    p.Lingue[1].Pagine[2].Pulsanti[4].ParametriP[1] = "1";
    cm::ResetCompilato();
    EXPECT_FALSE(cm::CompilaPagine(p, c_));
    ASSERT_FALSE(sink_.messaggi.empty());
    EXPECT_NE(sink_.messaggi.back().testo.find(std::string(parvela::comune::TestoLingua(9107)) + " 2, F_2: "), std::string::npos)
        << sink_.messaggi.back().testo;
    // Its own port is written whatever the main port.
    p.Lingue[1].Pagine[2].Pulsanti[4].ParametriP[3] = "COM_1";
    cm::ResetCompilato();
    EXPECT_TRUE(cm::CompilaPagine(p, c_)) << sink_.messaggi.back().testo;
}

// The pages' records as the line may have brought them: one lost, two swapped, one moved. None is
// the terminal's image, and none may decode into a project. A record that came again holds what is
// already in its place, so the image stays the terminal's.
TEST_F(Decoding, PageRecordsOutOfPlaceAreRefused) {
    for (auto costruisci : {DueLingue, GraficoMonoCompleto}) {
        const std::string buona = Compila(costruisci(c_));
        const auto righe = Righe(buona);
        std::vector<size_t> pagine;
        for (size_t i = 0; i < righe.size(); ++i)
            if (righe[i][1] == '2' && std::stoul(righe[i].substr(4, 6), nullptr, 16) >= 0x100) pagine.push_back(i);
        ASSERT_GT(pagine.size(), 4u);
        const size_t m = pagine[pagine.size() / 2];
        ASSERT_NE(righe[m].substr(10), righe[m + 1].substr(10));
        auto senza = righe;
        senza.erase(senza.begin() + long(m));
        auto scambiate = righe;
        std::swap(scambiate[m], scambiate[m + 1]);
        auto spostata = righe;
        spostata.insert(spostata.begin() + long(m + 3), spostata[m]);
        spostata.erase(spostata.begin() + long(m));
        auto due = righe;
        due.insert(due.begin() + long(m + 1), righe[m]);
        auto piuTardi = righe;
        piuTardi.insert(piuTardi.begin() + long(m + 3), righe[m]);
        struct Caso {
            const char* nome;
            std::vector<std::string> righe;
            bool riuscito;
        };
        const Caso casi[] = {{"a record lost", senza, false},
                             {"two records swapped", scambiate, false},
                             {"a record moved on", spostata, false},
                             {"a record twice", due, true},
                             {"a record again later", piuTardi, true}};
        for (const Caso& caso : casi) {
            SCOPED_TRACE(caso.nome);
            const auto e = Decodifica_(Unisci(caso.righe));
            EXPECT_EQ(e.riuscito, caso.riuscito) << e.dettaglio;
            if (!caso.riuscito) {
                EXPECT_EQ(e.messaggio, dc::Msg::Upload);
            } else if (e.riuscito) {
                EXPECT_EQ(Compila(e.progetto), buona);
            }
        }
    }
}

TEST_F(Decoding, UnknownTypeCodeAsksForTheModel) {
    const std::string buona = Compila(Testo20x4(c_));
    auto righe = Righe(buona);
    righe[0] = Riga("S2140000000026" + righe[0].substr(14, righe[0].size() - 16));  // WYL_33's code
    auto c = Contesto();
    int chiesto = 0;
    c.sceltaModello = [&] { ++chiesto; return c_.terminale.LineaModello; };
    const auto e = dc::DecodificaS20(Unisci(righe), c);
    EXPECT_EQ(chiesto, 1);
    EXPECT_TRUE(e.riuscito);
    EXPECT_EQ(e.progetto.Dati.Modello, "Model=NUE_780");
}

// So is the model of an image placed at a PLC terminal's page address whose code names none (the
// compiler writes 0026 for WYL_33): the answer, asked once, also places the image, which comes back
// whole; given up, the image is refused.
TEST_F(Decoding, UnknownTypeCodeOfAPlcImageAsksForTheModelOnce) {
    auto p = Testo20x4(c_);
    c_.terminale.LineaModello = "Model=WYL_33";
    c_.terminale.PlcPresente = true;
    c_.terminale.Page_Addr = "18200";
    const std::string immagine = Compila(p) + "S9030000FC\r\n";
    ASSERT_EQ(immagine.substr(0, 14), "S2140182000026");
    for (const std::string risposta : {"Model=WYL_33", ""}) {
        SCOPED_TRACE(risposta);
        auto c = Contesto();
        int chiesto = 0;
        c.sceltaModello = [&] { ++chiesto; return risposta; };
        const auto e = dc::DecodificaS20(immagine, c);
        EXPECT_EQ(chiesto, 1);
        if (risposta.empty()) {
            EXPECT_FALSE(e.riuscito);
            EXPECT_EQ(e.messaggio, dc::Msg::Upload);
            continue;
        }
        ASSERT_TRUE(e.riuscito) << e.messaggio << " " << e.dettaglio;
        EXPECT_EQ(e.progetto.Dati.Modello, "Model=WYL_33");
        EXPECT_EQ(Compila(e.progetto) + "S9030000FC\r\n", immagine);
    }
}

// The image holds no page or alarm names: pages, text alarms and graphic alarm pages of the first
// language come back numbered from 0 after the UI language's word, with the blank the word carries
// and no other.
TEST_F(Decoding, PagesAndTextAlarmsAreNumberedInTheUiLanguage) {
    const int prima = parvela::comune::OffsetLingua();
    const struct {
        int offset;
        const char* pagina;
        const char* allarme;
    } casi[] = {{0, "Pagina 0", "Allarme 1"}, {10000, "Page0", "Alarm1"}};
    for (const auto& x : casi) {
        SCOPED_TRACE(x.offset);
        parvela::comune::ImpostaOffsetLingua(x.offset);
        const auto e = Decodifica_(Compila(Testo20x4(c_)));
        ASSERT_TRUE(e.riuscito) << e.dettaglio;
        const auto& l1 = e.progetto.Lingue[1];
        EXPECT_EQ(l1.Pagine[1].Nome, x.pagina);
        ASSERT_EQ(pg::Ub(l1.AllarmiTesto), 2);
        EXPECT_EQ(l1.AllarmiTesto[2].NomeVar, x.allarme);
        EXPECT_EQ(l1.AllarmiTesto[2].Stringhe[2], "2");
        // A graphic project's alarm pages likewise.
        const auto g = Decodifica_(Compila(GraficoMonoCompleto(c_)));
        ASSERT_TRUE(g.riuscito) << g.dettaglio;
        const auto& g1 = g.progetto.Lingue[1];
        EXPECT_EQ(g1.Pagine[1].Nome, std::string(x.pagina).replace(std::string(x.pagina).size() - 1, 1, "0"));
        ASSERT_GE(pg::Ub(g1.PagineAllarmi), 1);
        EXPECT_EQ(g1.PagineAllarmi[1].Nome, std::string(x.allarme).replace(std::string(x.allarme).size() - 1, 1, "0"));
    }
    parvela::comune::ImpostaOffsetLingua(prima);
}

// Type codes go back to their model line; a code that names no model (WYL_33's, the compiler's
// code for a model it does not know, a code of no model) leaves the choice to the user.
TEST(TypeCodes, CodesGoBackToTheirModel) {
    const struct {
        const char* codice;
        const char* linea;
    } casi[] = {{"0025", "Model=WYL_41R"}, {"0090", "Model=QO_670O"}, {"0001", "Model=NUE_780"},
                {"0026", ""},              {"0000", ""},              {"0089", ""}};
    for (const auto& x : casi) EXPECT_EQ(cm::LineaModelloDaCodice(x.codice), x.linea) << x.codice;
}

// The attribute word sets the thirteen flags of its bits and clears the others; its top three bits
// and the remote display are never set.
TEST_F(Decoding, AttributeWordSetsItsFlags) {
    const std::string buona = Compila(Testo20x4(c_));
    auto righe = Righe(buona);
    ASSERT_EQ(righe[0].substr(0, 10), "S214000000");
    const struct {
        const char* parola;
        std::vector<int> accesi;  // bits of the table set
    } casi[] = {{"0000", {}}, {"1FFF", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}}, {"E000", {}}, {"0005", {0, 2}}};
    for (const auto& x : casi) {
        SCOPED_TRACE(x.parola);
        auto r = righe;
        r[0] = Riga(r[0].substr(0, 18) + x.parola + r[0].substr(22, r[0].size() - 24));
        const auto e = Decodifica_(Unisci(r));
        ASSERT_TRUE(e.riuscito) << e.dettaglio;
        const auto& d = e.progetto.Dati;
        const std::int16_t flag[] = {d.MultiPort, d.MultiPlc, d.Pipeline, d.Beeper, d.LocalHandShake, d.Clock, d.NumKey,
                                     d.BeepAlarm, d.Dac_GSM, d.Modem_0, d.Modem_1, d.ModBusWriteMode, d.PipeHex};
        for (int b = 0; b < 13; ++b) {
            const bool acceso = std::find(x.accesi.begin(), x.accesi.end(), b) != x.accesi.end();
            EXPECT_EQ(flag[b], acceso ? 1 : 0) << "bit " << b;
        }
        EXPECT_EQ(d.DisplayRemoto, 0);
    }
}

// Mutated images of text and graphic projects (digits changed under a fresh checksum, so the damage
// reaches the structure; lines cut; pointers sent past the end; negative counts): no crash under the
// sanitizers, and every refusal is one of the decoder's messages.
TEST_F(Decoding, FuzzedImagesNeverCrash) {
    for (auto costruisci : {DueLingue, GraficoMonoCompleto, TouchColori, GraficoStrumenti, PerColonne, TestoOgniTipo,
                            GraficoStringheAllarmi}) {
        const std::string buona = Compila(costruisci(c_));
        const auto righe = Righe(buona);
        std::mt19937 rng(20261217);
        static const char kCifre[] = "0123456789ABCDEF";
        int rifiutate = 0;
        const ::parvela::test::GiriFuzz giri(1500, std::chrono::seconds(20), 100);
        for (int giro = 0; giri.Ancora(giro); ++giro) {
            auto x = righe;
            const int mosse = 1 + int(rng() % 4);
            for (int m = 0; m < mosse; ++m) {
                const size_t i = rng() % (x.size() - 1);
                std::string& r = x[i];
                switch (rng() % 5) {
                case 0:
                case 1: {  // a data digit, checksum kept right
                    if (r.size() <= 12) break;
                    std::string corpo = r.substr(0, r.size() - 2);
                    corpo[10 + rng() % (corpo.size() - 10)] = kCifre[rng() % 16];
                    r = Riga(corpo);
                    break;
                }
                case 2: {  // a pointer-sized run of FF (also negative counts)
                    if (r.size() <= 20) break;
                    std::string corpo = r.substr(0, r.size() - 2);
                    const size_t at = 10 + rng() % (corpo.size() - 18);
                    corpo.replace(at, 8, rng() % 2 ? "FFFFFFFF" : "80000000");
                    r = Riga(corpo);
                    break;
                }
                case 3:  // a line dropped
                    x.erase(x.begin() + long(i));
                    break;
                default:  // a line cut short
                    if (!r.empty()) r = r.substr(0, rng() % r.size());
                    break;
                }
            }
            const auto e = Decodifica_(Unisci(x));
            if (!e.riuscito) {
                ++rifiutate;
                EXPECT_TRUE(e.messaggio == dc::Msg::StringaCorrotta || e.messaggio == dc::Msg::Upload ||
                            e.messaggio == dc::Msg::FileNonValido || e.messaggio == dc::Msg::Danneggiata)
                    << e.messaggio;
            } else {
                EXPECT_EQ(RifiutoCompilazione(e.progetto), "") << giro;
            }
        }
        EXPECT_GT(rifiutate, 0);
    }
}

// The received file's own damage (cut, repeated, very long or NUL-filled lines, CR or LF alone):
// no crash, and a refusal is one of the decoder's messages; an image whose records all survived
// with CR or LF alone as line ends decodes as the sound one does.
TEST_F(Decoding, DamagedReceivedTextIsRefusedOrDecoded) {
    for (auto costruisci : {DueLingue, GraficoMonoCompleto}) {
        const std::string buona = Compila(costruisci(c_));
        const auto attesa = Decodifica_(buona);
        ASSERT_TRUE(attesa.riuscito) << attesa.dettaglio;
        for (const char* fine : {"\n", "\r"}) {
            std::string altra = buona;
            for (size_t p; (p = altra.find("\r\n")) != std::string::npos;) altra.replace(p, 2, fine);
            const auto e = Decodifica_(altra);
            ASSERT_TRUE(e.riuscito) << e.dettaglio;
            EXPECT_TRUE(e.progetto.Lingue == attesa.progetto.Lingue);
        }
        parvela::test::Mutatore m(2026);
        const ::parvela::test::GiriFuzz giri(40, std::chrono::seconds(20), 20);
        for (int giro = 0; giri.Ancora(giro); ++giro) {
            const auto e = Decodifica_(m.Muta(buona));
            if (!e.riuscito) {
                ASSERT_TRUE(e.messaggio == dc::Msg::StringaCorrotta || e.messaggio == dc::Msg::Upload ||
                            e.messaggio == dc::Msg::FileNonValido || e.messaggio == dc::Msg::Danneggiata)
                    << giro << " " << e.messaggio;
            }
        }
    }
}

// A graphic page's objects are built in lists the thread keeps from page to page: a page that fails
// part way leaves none of its objects to the pages, or the images, read after it on that thread.
TEST_F(Decoding, APageThatFailsPartWayLeavesNothingBehind) {
    const std::string pagina = std::string(parvela::comune::TestoLingua(dc::Msg::Pagina)) + " ";
    for (auto costruisci : {TouchColori, GraficoMonoCompleto, ColoriOgniOggetto}) {
        const std::string buona = Compila(costruisci(c_));
        ASSERT_FALSE(buona.empty());
        auto c = Contesto();
        c.unFilo = true;
        const auto atteso = dc::DecodificaS20(buona, c);
        ASSERT_TRUE(atteso.riuscito) << atteso.dettaglio;
        // Each data digit of the page records in turn, its checksum kept right, until one makes a page
        // fail once it is under way.
        const auto righe = Righe(buona);
        int rotte = 0;
        for (std::size_t i = 6; i + 1 < righe.size() && rotte < 8; ++i)
            for (std::size_t d = 10; d + 2 < righe[i].size() && rotte < 8; d += 7) {
                auto x = righe;
                std::string corpo = x[i].substr(0, x[i].size() - 2);
                corpo[d] = corpo[d] == 'F' ? '0' : 'F';
                x[i] = Riga(corpo);
                const auto e = dc::DecodificaS20(Unisci(x), c);
                if (e.riuscito || e.dettaglio.rfind(pagina, 0) != 0) continue;
                ++rotte;
                SCOPED_TRACE(e.dettaglio);
                const auto dopo = dc::DecodificaS20(buona, c);
                ASSERT_TRUE(dopo.riuscito);
                EXPECT_TRUE(dopo.progetto.Lingue == atteso.progetto.Lingue);
            }
        EXPECT_GT(rotte, 0) << "no page failed part way";
    }
}

// The open project is replaced only by an image that decodes whole.
TEST_F(Decoding, OpenProjectChangesOnlyOnSuccess) {
    const std::string buona = Compila(DueLingue(c_));
    parvela::test::TempFolder dir;
    const auto rx = dir / "rx.s20";
    pg::ModelloProgetto aperto = Testo20x4(c_);
    c_ = fixture::Testo(16, 2);
    c_.terminale.Serial = "COM_0,COM_1,COM_2";
    const pg::ModelloProgetto copia = aperto;
    pg::DocumentoProgetto documento(aperto);
    auto righe = Righe(buona);
    righe.erase(righe.begin() + 5);  // the general block
    parvela::test::WriteFileBytes(rx, Unisci(righe));
    EXPECT_FALSE(dc::DecompilaS20(rx, Contesto(), documento));
    ASSERT_EQ(sink_.messaggi.size(), 1u);
    EXPECT_EQ(sink_.messaggi[0].testo.rfind(std::string(parvela::comune::TestoLingua(dc::Msg::Upload)), 0), 0u);
    EXPECT_TRUE(aperto.Lingue == copia.Lingue);
    EXPECT_EQ(aperto.Dati.NomeProgetto, copia.Dati.NomeProgetto);
    EXPECT_FALSE(dc::DecompilaS20(dir / "none.s20", Contesto(), documento));
    EXPECT_EQ(sink_.messaggi.size(), 1u);
    parvela::test::WriteFileBytes(rx, buona);
    EXPECT_TRUE(dc::DecompilaS20(rx, Contesto(), documento));
    EXPECT_EQ(aperto.Dati.NomeProgetto, "Read Pages");
    EXPECT_EQ(pg::Ub(aperto.Lingue), 2);
}

// Images of the shipped projects compiled with the shipped catalogue, in a program folder of their own.
class RealImages : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::copy_file(std::filesystem::path(PARVELA_SHIPPED_DATA) / "Parvela.cfg", dir / "Parvela.cfg");
        parvela::platform::SetProgramFolder(dir.path());
        parvela::comune::ResetComune();
        parvela::catalogo::ResetTerminale();
        parvela::comune::CaricaValoriCostantiVestrel();
    }
    void TearDown() override {
        cm::ResetCompilato();
        parvela::catalogo::ResetTerminale();
        parvela::platform::SetProgramFolder({});
    }
    std::string compila(const pg::ModelloProgetto& p) {
        cm::ResetCompilato();
        cm::ContestoS20 c = cm::ContestoTerminale(parvela::catalogo::Terminale());
        c.fileUscita.clear();
        EXPECT_TRUE(cm::CompilaPagine(p, c)) << (sink.messaggi.empty() ? "" : sink.messaggi.back().testo);
        return cm::Compilato().righe;
    }
    // Why the compile refuses a project for the loaded terminal; empty when it compiles.
    std::string RifiutoCompilazione(const pg::ModelloProgetto& p) {
        cm::ResetCompilato();
        sink.messaggi.clear();
        cm::ContestoS20 c = cm::ContestoTerminale(parvela::catalogo::Terminale());
        c.fileUscita.clear();
        if (cm::CompilaPagine(p, c)) return {};
        return sink.messaggi.empty() ? "?" : sink.messaggi.back().testo;
    }

    parvela::test::TempFolder dir;
    parvela::platform::RecordingMessageSink sink;
};

// The shipped projects of terminals with a PLC, compiled with the shipped catalogue: their image lies
// at the model's page address after the PLC's blocks, and comes back as it was written.
TEST_F(RealImages, PlcProjectsComeBackWhole) {
    struct Caso {
        const char* file;
        const char* modello;  // the model the project is compiled for; empty: its own
    };
    // NUA_780 has the text display of NUE_780 and a PLC.
    for (const Caso& caso : {Caso{"graphic_colour_qo721.vrl", ""}, Caso{"plc_ladder_hov610.vrl", ""},
                             Caso{"plc_il_wyl31.vrl", ""}, Caso{"text_nue780.vrl", "Model=NUA_780"}}) {
        SCOPED_TRACE(caso.file);
        auto letto = pg::LeggiProgetto(parvela::test::ReadFileBytes(std::filesystem::path(PARVELA_TEST_DATA) / "real" / caso.file),
                                       pg::ProfiloDaCatalogo);
        ASSERT_TRUE(letto.ok);
        if (*caso.modello) letto.modello.Dati.Modello = caso.modello;
        parvela::catalogo::Terminale().ConfigurazioneTerminale.LineaModello = letto.modello.Dati.Modello;
        parvela::catalogo::LeggiConfigurazioneTerminale(parvela::catalogo::Terminale(), letto.modello.Dati.Modello);
        ASSERT_TRUE(parvela::catalogo::Terminale().ConfigurazioneTerminale.PlcPresente);
        const std::string prima = compila(letto.modello);
        ASSERT_FALSE(prima.empty());
        // The header is not at 0: the image is the one the terminal is sent.
        ASSERT_NE(prima.substr(0, 10), "S214000000");
        const auto e = dc::DecodificaS20(prima, dc::ContestoProgramma());
        ASSERT_TRUE(e.riuscito) << e.messaggio << " " << e.dettaglio;
        EXPECT_EQ(e.terminale.LineaModello, letto.modello.Dati.Modello);
        if (!*caso.modello) {
            EXPECT_EQ(e.progetto.Plc.Filtri, letto.modello.Plc.Filtri);
        }
        EXPECT_EQ(compila(e.progetto), prima);
    }
}

// A terminal with a PLC on its own main port: the main port and the input filters, timer and counter
// modes come back as they were sent. Each record of those blocks lost is refused, naming the block
// and the address, where the project would come back with the block at its defaults.
TEST_F(RealImages, PlcBlocksComeBackOrTheImageIsRefused) {
    auto letto = pg::LeggiProgetto(parvela::test::ReadFileBytes(std::filesystem::path(PARVELA_TEST_DATA) / "real" / "text_nue780.vrl"),
                                   pg::ProfiloDaCatalogo);
    ASSERT_TRUE(letto.ok);
    auto& p = letto.modello;
    p.Dati.Modello = "Model=NUA_780";
    p.Dati.MainCom = "INTERNAL";
    parvela::catalogo::Terminale().ConfigurazioneTerminale.LineaModello = p.Dati.Modello;
    parvela::catalogo::LeggiConfigurazioneTerminale(parvela::catalogo::Terminale(), p.Dati.Modello);
    ASSERT_TRUE(parvela::catalogo::Terminale().ConfigurazioneTerminale.PlcPresente);
    // The project had no PLC: its blocks take the model's sizes.
    const cm::ContestoS20 modello = cm::ContestoTerminale(parvela::catalogo::Terminale());
    ASSERT_GT(modello.numeroTimer, 2);
    ASSERT_GT(modello.numeroContatori, 1);
    p.Plc.Filtri.assign(std::size_t(modello.numeroIngressi), 7);
    p.Plc.Timers.assign(std::size_t(modello.numeroTimer), 0);
    p.Plc.Counters.assign(std::size_t(modello.numeroContatori), 0);
    p.Plc.Timers[2] = 1;
    p.Plc.Counters[1] = 1;
    const std::string prima = compila(p);
    const auto e = dc::DecodificaS20(prima, dc::ContestoProgramma());
    ASSERT_TRUE(e.riuscito) << e.dettaglio;
    EXPECT_EQ(e.progetto.Dati.MainCom, "INTERNAL");
    EXPECT_EQ(e.progetto.Plc.Filtri, p.Plc.Filtri);
    EXPECT_EQ(e.progetto.Plc.Timers, p.Plc.Timers);
    EXPECT_EQ(e.progetto.Plc.Counters, p.Plc.Counters);
    EXPECT_EQ(compila(e.progetto), prima);

    const auto ind = cm::IndirizziBlocchiIngressi(p.Dati.Modello);
    const auto righe = Righe(prima);
    int provati = 0;
    for (size_t i = 0; i < righe.size(); ++i) {
        const std::uint32_t a = std::uint32_t(std::stoul(righe[i].substr(4, 6), nullptr, 16));
        const int blocco = a == ind.timer ? dc::Msg::BloccoTimer
                           : a == ind.contatori ? dc::Msg::BloccoContatori
                           : a >= ind.filtri && a < ind.timer ? dc::Msg::BloccoFiltri
                                                              : 0;
        if (blocco == 0) continue;
        SCOPED_TRACE(righe[i]);
        ++provati;
        auto senza = righe;
        senza.erase(senza.begin() + long(i));
        const auto rifiutata = dc::DecodificaS20(Unisci(senza), dc::ContestoProgramma());
        EXPECT_FALSE(rifiutata.riuscito);
        EXPECT_EQ(rifiutata.messaggio, dc::Msg::Upload);
        EXPECT_EQ(rifiutata.dettaglio, std::string(parvela::comune::TestoLingua(blocco)) + ": " +
                                           std::string(parvela::comune::TestoLingua(dc::Msg::RecordMancante)) + " 0x" +
                                           parvela::comune::Esadecimale(std::int64_t(a)));
    }
    EXPECT_GE(provati, 3);
}

// The model whose keys 11 to 22 light LEDs of other bits than their number: the compiler's bits come
// back on the keys that set them, the others' by their number, and the image compiles back the same.
TEST_F(Decoding, LedsComeBackOnTheKeysOfTheirBits) {
    c_ = fixture::Testo(40, 8);
    c_.terminale.LineaModello = "Model=HOZ_620";
    const std::vector<std::string> nomi = {"F_1", "F_2", "F_3", "F_4", "F_5", "F_6", "F_7", "F_8", "F_9", "F_10",
                                           "START", "STOP", "ALR", "SHIFT", "E", "C", "U", "D", "L", "R",
                                           "EDIT", "SAVE", "SETUP", "MAN", "MODE"};
    auto tasti = [nomi](pg::Pagina& pagina) {
        pg::Redim(pagina.Pulsanti, int(nomi.size()));
        for (size_t k = 0; k < nomi.size(); ++k) pagina.Pulsanti[k + 1].NomeTasto = nomi[k];
    };
    auto p = fixture::Progetto(1, 1);
    auto& pagina = p.Lingue[1].Pagine[1];
    pg::Redim(pagina.Celle, 320);
    tasti(pagina);
    // F_1 and SETUP by their number, START, STOP, ALR (two bits), SHIFT and SAVE by the model's own.
    const std::vector<int> accesi = {1, 11, 12, 13, 14, 22, 23};
    for (int k : accesi) pagina.Pulsanti[size_t(k)].Led = pagina.Pulsanti[size_t(k)].LedAct = -1;
    const std::string prima = Compila(p);
    ASSERT_FALSE(prima.empty());
    auto contesto = Contesto();
    contesto.tasti = [tasti](pg::ModelloProgetto& m, const std::string&, int k) { tasti(m.Lingue[1].Pagine[size_t(k)]); };
    const auto e = dc::DecodificaS20(prima, contesto);
    ASSERT_TRUE(e.riuscito) << e.messaggio << " " << e.dettaglio;
    const auto& letti = e.progetto.Lingue[1].Pagine[1].Pulsanti;
    ASSERT_EQ(pg::Ub(letti), int(nomi.size()));
    // The LEDs that share the bit of START, STOP and ALR (their keys' other LED images) come back in
    // their group's state: a group read back half lit was brought to its unlit half when its page was drawn.
    const std::vector<int> delGruppo = {15, 16, 17, 18, 19, 20, 21};
    for (int k = 1; k <= pg::Ub(letti); ++k) {
        const bool acceso = std::find(accesi.begin(), accesi.end(), k) != accesi.end() ||
                            std::find(delGruppo.begin(), delGruppo.end(), k) != delGruppo.end();
        EXPECT_EQ(letti[size_t(k)].LedAct, acceso ? -1 : 0) << nomi[size_t(k - 1)];
    }
    EXPECT_EQ(Compila(e.progetto), prima);
}

// One string variable shown in two sizes: two records, each with its copy of the one table (on a
// graphic page, the copy right before the text alarms).
TEST_F(Decoding, AStringTableWrittenTwiceComesBackOnce) {
    auto testo = [](cm::ContestoS20& c) {
        auto p = DueLingue(c);
        auto s = *p.Lingue[1].Pagine[1].Celle[5].Var;
        s.varDim = "D12";
        Metti(p.Lingue[1].Pagine[2], 1, 3, s);
        return p;
    };
    auto grafico = [](cm::ContestoS20& c) {
        auto p = GraficoStringheAllarmi(c);
        auto& pagina = p.Lingue[1].Pagine[1];
        auto s = *pagina.Celle[3].Var;
        s.varDim = "D12";
        Metti(pagina, 4, 1, s);
        pagina.FunzioniGrafiche.push_back(fixture::Oggetto("VAR", 24, 8, 18, 16, "DRAW", "VVV", "4", "D12"));
        return p;
    };
    for (const auto& costruisci : std::vector<std::function<pg::ModelloProgetto(cm::ContestoS20&)>>{testo, grafico}) {
        const std::string prima = Compila(costruisci(c_));
        const auto e = Decodifica_(prima);
        ASSERT_TRUE(e.riuscito) << e.messaggio << " " << e.dettaglio;
        EXPECT_EQ(e.progetto.Lingue[1].VarStringhe[1].Stringhe, (std::vector<std::string>{"", "OFF", "ON"}));
        EXPECT_EQ(e.progetto.Lingue[2].VarStringhe[1].Stringhe, (std::vector<std::string>{"", "NO", "SI"}));
        EXPECT_EQ(Compila(e.progetto), prima);
    }
}

// String and bit-string variables take up to 40 characters and no decimals: their digit byte is the
// count alone, which is also the width of their texts.
TEST_F(Decoding, LongTextVariablesKeepTheirWidth) {
    c_ = fixture::Testo(40, 2);
    auto p = fixture::Progetto(1, 1);
    auto& pagina = p.Lingue[1].Pagine[1];
    pg::Redim(pagina.Celle, 80);
    Tasti(pagina);
    auto s = Var("12", "STR", 36);
    s.dimVar = "BYTE_WIDE";
    s.massimo = "1";
    Metti(pagina, 1, 36, s);
    auto b = Var("30", "BIT_STR", 33);
    b.bitIndex = "3";
    b.indVarInt = "FLAG";
    Metti(pagina, 41, 33, b);
    const std::string lungo(36, 'L'), vero(33, 'V'), falso(33, 'F');
    auto& vs = p.Lingue[1].VarStringhe;
    pg::Redim(vs, 1);
    Nomina(vs[1], "DATA12");
    vs[1].Stringhe = {"", lungo, "ON" + std::string(34, ' ')};
    auto& vb = p.Lingue[1].VarBitStringhe;
    pg::Redim(vb, 1);
    Nomina(vb[1], "FLAG30");
    vb[1].Vero[4] = vero;
    vb[1].Falso[4] = falso;
    const std::string prima = Compila(p);
    ASSERT_FALSE(prima.empty());
    const auto e = Decodifica_(prima);
    ASSERT_TRUE(e.riuscito) << e.messaggio << " " << e.dettaglio;
    const auto& celle = e.progetto.Lingue[1].Pagine[1].Celle;
    EXPECT_EQ(celle[1].Var->cifreVar, 36);
    EXPECT_EQ(celle[1].Var->puntoVar, 0);
    EXPECT_EQ(celle[36].Var->inizioVariabile, 1);
    EXPECT_EQ(celle[41].Var->cifreVar, 33);
    EXPECT_EQ(celle[73].Var->inizioVariabile, 41);
    EXPECT_EQ(e.progetto.Lingue[1].VarStringhe[1].Stringhe[1], lungo);
    EXPECT_EQ(e.progetto.Lingue[1].VarBitStringhe[1].Vero[4], vero);
    EXPECT_EQ(e.progetto.Lingue[1].VarBitStringhe[1].Falso[4], falso);
    EXPECT_EQ(Compila(e.progetto), prima);
}

// The compiler lays every picture after the one before: a pointer into another picture's pixels names
// no picture of the image, and such pointers, each read as a picture up to the image's end, would
// take memory without bound.
TEST_F(Decoding, APictureInsideAnotherIsRefused) {
    const std::string buona = Compila(GraficoMonoCompleto(c_));
    const auto* prima = fixture::Elemento(cm::TipoElemento::Immagine, 1);
    const auto* seconda = fixture::Elemento(cm::TipoElemento::Immagine, 2);
    ASSERT_TRUE(prima && seconda);
    // The first pointer at the second picture moved two bytes into the first one.
    const std::string immagine = Ritocca(buona, Esa32(seconda->indirizzo), 0, Esa32(prima->indirizzo + 2));
    ASSERT_FALSE(immagine.empty());
    const auto e = Decodifica_(immagine);
    EXPECT_FALSE(e.riuscito);
    EXPECT_EQ(e.messaggio, dc::Msg::Upload);
    EXPECT_NE(e.dettaglio.find("picture"), std::string::npos) << e.dettaglio;
    EXPECT_EQ(pg::Ub(e.progetto.Lingue), 1);
}

// Every graphic page is a record of its own: a page list that names one record for two pages, or a
// page that reaches into the next one, is refused; such pages, many of them over one large record,
// would read it again for each.
TEST_F(Decoding, GraphicPagesThatShareTheirRecordAreRefused) {
    const std::string buona = Compila(fixture::ProgettoBench(3, 1, 2, c_));
    const auto* prima = fixture::Elemento(cm::TipoElemento::Pagina, 1);
    const auto* seconda = fixture::Elemento(cm::TipoElemento::Pagina, 2);
    ASSERT_TRUE(prima && seconda);
    const struct {
        const char* nome;
        std::uint32_t seconda;
    } casi[] = {{"the first page's record", prima->indirizzo}, {"past the first page's start", prima->indirizzo + 1}};
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        // The list block comes first: the first run of the second page's address is its entry there.
        const std::string immagine = Ritocca(buona, Esa32(seconda->indirizzo), 0, Esa32(caso.seconda));
        ASSERT_FALSE(immagine.empty());
        const auto e = Decodifica_(immagine);
        EXPECT_FALSE(e.riuscito);
        EXPECT_EQ(e.messaggio, dc::Msg::Upload);
        EXPECT_EQ(e.dettaglio.rfind(std::string(parvela::comune::TestoLingua(dc::Msg::Pagina)) + " ", 0), 0u) << e.dettaglio;
        EXPECT_EQ(pg::Ub(e.progetto.Lingue), 1);
    }
}

// The copy of a string or bit-string table for the widest record of its variable holds the texts
// whole, whichever comes first: they come back from it, and each table compiles back as it was.
TEST_F(Decoding, TextTablesComeBackFromTheirWidestCopy) {
    auto p = DueLingue(c_);
    auto s = *p.Lingue[1].Pagine[1].Celle[5].Var;
    s.cifreVar = 6;
    Metti(p.Lingue[1].Pagine[2], 1, 6, s);
    p.Lingue[1].VarStringhe[1].Stringhe = {"", "OFFSET", "ONWARD"};
    auto b = *p.Lingue[1].Pagine[1].Celle[9].Var;
    b.cifreVar = 2;
    Metti(p.Lingue[1].Pagine[2], 9, 2, b);
    const std::string prima = Compila(p);
    const auto e = Decodifica_(prima);
    ASSERT_TRUE(e.riuscito) << e.messaggio << " " << e.dettaglio;
    EXPECT_EQ(e.progetto.Lingue[1].VarStringhe[1].Stringhe, (std::vector<std::string>{"", "OFFSET", "ONWARD"}));
    EXPECT_EQ(e.progetto.Lingue[1].VarBitStringhe[1].Vero[4], "APER");
    EXPECT_EQ(e.progetto.Lingue[2].VarBitStringhe[1].Falso[4], "SHUT");
    EXPECT_EQ(Compila(e.progetto), prima);
}

// A receive ended early by a pause writes its own end record behind the records that came: an image
// whose last records are missing is refused, never decoded into a project a record short.
TEST_F(Decoding, AnImageCutBeforeItsEndRecordIsRefused) {
    int n = 0;
    for (auto costruisci : {Testo20x4, DueLingue, GraficoMonoCompleto, TouchColori, GraficoStrumenti, GraficoAllarmiTesto,
                            ImmaginiPerPlc}) {
        SCOPED_TRACE("fixture " + std::to_string(++n));
        const std::string prima = Compila(costruisci(c_));
        const auto righe = Righe(prima);
        ASSERT_GT(righe.size(), 2u);
        for (std::size_t via = 1; via + 1 < righe.size(); ++via) {
            SCOPED_TRACE("records cut " + std::to_string(via));
            std::vector<std::string> corte(righe.begin(), righe.end() - 1 - long(via));
            corte.push_back("S9030000FC");
            const auto e = Decodifica_(Unisci(corte));
            EXPECT_FALSE(e.riuscito);
            if (e.riuscito) {
                EXPECT_EQ(Righe(Compila(e.progetto)), corte);
            }
        }
    }
}

namespace {

// The records of an image as lines hold them, written back with a checksum made again, so that the
// damage done to them reaches the decoder's reading of the structure.
struct RecordS {
    char tipo;  // '1' or '2'
    std::uint32_t indirizzo = 0;
    std::vector<std::uint8_t> dati = {};

    static std::optional<RecordS> Da(const std::string& riga) {
        if (riga.size() < 10 || riga[0] != 'S' || (riga[1] != '1' && riga[1] != '2')) return std::nullopt;
        const std::size_t cifre = riga[1] == '1' ? 4 : 6;
        RecordS r{riga[1]};
        r.indirizzo = std::uint32_t(std::stoul(riga.substr(4, cifre), nullptr, 16));
        for (std::size_t i = 4 + cifre; i + 2 < riga.size(); i += 2) r.dati.push_back(std::uint8_t(std::stoul(riga.substr(i, 2), nullptr, 16)));
        return r;
    }
    std::string Riga() const {
        const int cifre = tipo == '1' ? 4 : 6;
        char t[16];
        std::snprintf(t, sizeof t, "S%c%02X%0*X", tipo, unsigned(dati.size() + std::size_t(cifre / 2) + 1) & 0xFFu, cifre, indirizzo);
        std::string corpo = t;
        for (std::uint8_t b : dati) {
            std::snprintf(t, sizeof t, "%02X", b);
            corpo += t;
        }
        return ::Riga(corpo);
    }
};

// One kind of hostile damage to a sound image: inside the records (a size of 0xFFFF, a pointer past the
// end or at itself, a count one off, a string's end taken away), or to the records themselves (a bad
// checksum, a count that is not the line's length, records out of order, moved, repeated, or the image
// cut short).
std::vector<std::string> Ostile(std::vector<std::string> righe, std::mt19937& rng) {
    std::vector<std::size_t> dati;
    std::uint32_t fine = 0;
    for (std::size_t i = 0; i < righe.size(); ++i)
        if (const auto r = RecordS::Da(righe[i])) {
            dati.push_back(i);
            fine = std::max(fine, r->indirizzo + std::uint32_t(r->dati.size()));
        }
    if (dati.size() < 2) return righe;
    // Mostly the stream past the fixed blocks, where the pointers and counts lie.
    const std::size_t da = rng() % 4 == 0 || dati.size() < 8 ? 0 : 6;
    const std::size_t i = dati[da + rng() % (dati.size() - da)];
    RecordS r = *RecordS::Da(righe[i]);
    if (r.dati.empty()) return righe;
    const std::size_t at = rng() % r.dati.size();
    auto scrivi = [&](std::uint32_t v, int n) {
        for (int k = 0; k < n && at + std::size_t(k) < r.dati.size(); ++k) r.dati[at + std::size_t(k)] = std::uint8_t(v >> (8 * (n - 1 - k)));
        righe[i] = r.Riga();
    };
    switch (rng() % 14) {
    case 0: scrivi(0xFFFF, 2); break;
    case 1: scrivi(rng() % 2 ? 0xFF : 0x00, 1); break;
    case 2: scrivi(r.dati[at] + (rng() % 2 ? 1 : 0xFF), 1); break;  // a count one off
    case 3: {  // a pointer past the end, at the end, at itself, at the image's start, or at the top
        const std::uint32_t qui = r.indirizzo + std::uint32_t(at);
        const std::uint32_t verso[] = {fine, fine + 1, qui, qui - 4, 0x100, 0xFFFFFFFFu, 0x7FFFFFFFu, fine - 1};
        scrivi(verso[rng() % std::size(verso)], 4);
        break;
    }
    case 4: {  // the next string end, or a terminator, taken away
        for (std::size_t j = at; j < r.dati.size(); ++j)
            if (r.dati[j] == 0) {
                r.dati[j] = 'A';
                break;
            }
        righe[i] = r.Riga();
        break;
    }
    case 5: righe[i].back() = righe[i].back() == '0' ? '1' : '0'; break;  // checksum
    case 6: {                                                            // count and length disagree
        std::string corpo = righe[i].substr(0, righe[i].size() - 2);
        const int conta = std::stoi(corpo.substr(2, 2), nullptr, 16) + (rng() % 2 ? 1 : -1);
        char t[3];
        std::snprintf(t, sizeof t, "%02X", unsigned(conta) & 0xFFu);
        corpo.replace(2, 2, t);
        righe[i] = ::Riga(corpo);
        break;
    }
    case 7: {  // two records out of order
        const std::size_t j = dati[rng() % dati.size()];
        std::swap(righe[i], righe[j]);
        break;
    }
    case 8:  // a record moved onto its neighbour's addresses, or into a gap
        r.indirizzo += rng() % 2 ? 0x10 : std::uint32_t(-0x10);
        righe[i] = r.Riga();
        break;
    case 9: righe.insert(righe.begin() + long(i), righe[i]); break;  // a record twice
    case 10: righe.erase(righe.begin() + long(i), righe.end() - (rng() % 2 ? 1 : 0)); break;  // cut short
    case 11: r.dati.resize(at); righe[i] = r.Riga(); break;  // a record short of its bytes
    case 12: for (char& c : righe[i]) c = char(std::tolower(static_cast<unsigned char>(c))); break;
    default: righe[i] = righe[i].substr(0, 10 + rng() % (righe[i].size() - 9)); break;  // a line cut
    }
    return righe;
}

std::int64_t PiccoMemoriaKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return std::int64_t(u.ru_maxrss);
}

}  // namespace

using HostileImages = RealImages;

// Shipped projects of every family, compiled, then damaged a few hundred times each with a fixed seed:
// every image is decoded or refused with one of the decoder's messages, in bounded time and memory,
// and a refused image leaves the open project as it was.
TEST_F(HostileImages, EveryFamilyIsDecodedOrRefusedCleanly) {
    const std::set<int> messaggi = {dc::Msg::FileNonValido, dc::Msg::StringaCorrotta, dc::Msg::Upload, dc::Msg::SenzaPagine,
                                    dc::Msg::SenzaDisplay, dc::Msg::SenzaProgrammaPlc, dc::Msg::Danneggiata};
    const std::int64_t picco = PiccoMemoriaKb();
    for (const char* file : {"text_nue780.vrl", "graphic_mono_ho610.vrl", "graphic_colour_qo721.vrl", "touch_hor610.vrl",
                             "plc_ladder_hov610.vrl", "plc_il_wyl31.vrl"}) {
        SCOPED_TRACE(file);
        auto letto = pg::LeggiProgetto(parvela::test::ReadFileBytes(std::filesystem::path(PARVELA_TEST_DATA) / "real" / file),
                                       pg::ProfiloDaCatalogo);
        ASSERT_TRUE(letto.ok);
        parvela::catalogo::Terminale().ConfigurazioneTerminale.LineaModello = letto.modello.Dati.Modello;
        parvela::catalogo::LeggiConfigurazioneTerminale(parvela::catalogo::Terminale(), letto.modello.Dati.Modello);
        const std::string buona = compila(letto.modello);
        ASSERT_FALSE(buona.empty());
        ASSERT_TRUE(dc::DecodificaS20(buona, dc::ContestoProgramma()).riuscito);
        const auto righe = Righe(buona);
        pg::ModelloProgetto aperto = letto.modello;
        pg::DocumentoProgetto documento(aperto);
        const auto rx = dir / "rx.s20";
        std::mt19937 rng(20261221);
        int rifiutate = 0;
        const ::parvela::test::GiriFuzz giri(300, std::chrono::seconds(30), 100);
        for (int giro = 0; giri.Ancora(giro); ++giro) {
            auto x = righe;
            for (int m = 1 + int(rng() % 3); m > 0; --m) x = Ostile(std::move(x), rng);
            const std::string immagine = Unisci(x);
            const auto inizio = std::chrono::steady_clock::now();
            const auto e = dc::DecodificaS20(immagine, dc::ContestoProgramma());
            EXPECT_LT(std::chrono::steady_clock::now() - inizio, std::chrono::seconds(10)) << giro;
            if (e.riuscito) {
                EXPECT_EQ(RifiutoCompilazione(e.progetto), "") << giro;
                continue;
            }
            ++rifiutate;
            EXPECT_TRUE(messaggi.count(e.messaggio)) << giro << " " << e.messaggio << " " << e.dettaglio;
            EXPECT_FALSE(std::string(parvela::comune::TestoLingua(e.messaggio)).empty()) << e.messaggio;
            if (rifiutate % 10 != 1) continue;
            // As the receive hands it over: shown, and the open project kept.
            parvela::test::WriteFileBytes(rx, immagine);
            sink.messaggi.clear();
            EXPECT_FALSE(dc::DecompilaS20(rx, dc::ContestoProgramma(), documento)) << giro;
            EXPECT_EQ(sink.messaggi.size(), 1u) << giro;
            EXPECT_TRUE(aperto.Lingue == letto.modello.Lingue) << giro;
            EXPECT_EQ(aperto.Dati.NomeProgetto, letto.modello.Dati.NomeProgetto) << giro;
        }
        EXPECT_GT(rifiutate, 0);
    }
    // No round made the decoder take hundreds of megabytes for a size or a count.
    EXPECT_LT(PiccoMemoriaKb() - picco, 512 * 1024);
}

// The same damage to images that hold every kind of record (variables of each type with their tables,
// pictures, touch keys, instruments, alarms, a PLC's blocks): decoded or refused, with no crash.
TEST_F(Decoding, HostileRecordsOfEveryKindAreRefusedCleanly) {
    const std::set<int> messaggi = {dc::Msg::FileNonValido, dc::Msg::StringaCorrotta, dc::Msg::Upload, dc::Msg::Danneggiata};
    auto ladder = [](cm::ContestoS20& c) { return LadderInterpretato(c, "Model=WYL_45"); };
    int n = 0;
    for (const std::function<pg::ModelloProgetto(cm::ContestoS20&)>& costruisci :
         std::vector<std::function<pg::ModelloProgetto(cm::ContestoS20&)>>{TestoOgniTipo, GraficoMonoCompleto, ColoriOgniOggetto, GraficoStrumenti,
                                                                          GraficoStringheAllarmi, ImmaginiPerPlc, TestoPlc, ladder}) {
        SCOPED_TRACE("fixture " + std::to_string(++n));
        auto righe = Righe(Compila(costruisci(c_)));
        // An interpreted ladder's image comes without the end record the receive adds.
        if (righe.back().rfind("S9", 0) != 0) righe.push_back("S9030000FC");
        ASSERT_TRUE(Decodifica_(Unisci(righe)).riuscito);
        std::mt19937 rng(20261222);
        const ::parvela::test::GiriFuzz giri(300, std::chrono::seconds(20), 100);
        for (int giro = 0; giri.Ancora(giro); ++giro) {
            auto x = righe;
            for (int m = 1 + int(rng() % 3); m > 0; --m) x = Ostile(std::move(x), rng);
            const auto e = Decodifica_(Unisci(x));
            if (!e.riuscito) { EXPECT_TRUE(messaggi.count(e.messaggio)) << giro << " " << e.messaggio << " " << e.dettaglio; }
            else { EXPECT_EQ(RifiutoCompilazione(e.progetto), "") << giro; }
        }
    }
}

namespace {

// Valid content at the edges of its fields: three languages (one with a ten-character name, one with
// none), text in the last cell of every page and alarm, a signed number of the widest range at the
// last operand address, a string table with an empty text and one of the full width, a bit string on
// bit 15 with empty texts, macro parameters at both ends, delays and addresses above 32767.
pg::ModelloProgetto TestoAiLimiti(cm::ContestoS20& c) {
    c = fixture::Testo(16, 2);
    c.terminale.Serial = "COM_0,COM_1,COM_2";
    auto p = fixture::Progetto(3, 3);
    p.Dati.iniDelay = "65535";
    p.Dati.LocalAlarmAddr = "40000";
    p.Dati.pipe_1to0_n = "32768";
    const char* nomi[] = {"", "ABCDEFGHIJ", "", "Z"};
    for (int l = 1; l <= 3; ++l) {
        p.Lingue[size_t(l)].Nome = nomi[l];
        for (int k = 1; k <= 3; ++k) {
            auto& pagina = p.Lingue[size_t(l)].Pagine[size_t(k)];
            pg::Redim(pagina.Celle, 32);
            if (l == 1) Tasti(pagina);
            if (k == 3) Scrivi(pagina, 32, std::string(1, char(0xFF)));
        }
    }
    Scrivi(p.Lingue[2].Pagine[1], 1, std::string("\x01\x7F\x80", 3));
    auto& pagina = p.Lingue[1].Pagine[1];
    auto n = Var("65535", "WORD", 10);
    n.dimVar = "LONG_WIDE";
    n.minimo = "-2147483648";
    n.massimo = "2147483647";
    n.indIndex = "65535";
    n.nEleIndex = 255;
    n.index = 1;
    n.ENG = 1;
    n.sMinENG = -2147483648.0;
    n.sMaxENG = 2147483647.0;
    n.tMinENG = -1;
    n.tMaxENG = 1;
    Metti(pagina, 1, 11, n);
    auto s = Var("12", "STR", 5);
    s.massimo = "2";
    Metti(pagina, 28, 5, s);
    auto b = Var("30", "BIT_STR", 4);
    b.bitIndex = "15";
    b.indVarInt = "FLAG";
    Metti(p.Lingue[1].Pagine[2], 29, 4, b);
    for (int l = 1; l <= 3; ++l) {
        auto& vs = p.Lingue[size_t(l)].VarStringhe;
        pg::Redim(vs, 1);
        Nomina(vs[1], "DATA12");
        vs[1].Stringhe = {"", "", "WXYZV", std::string(1, char(0xFE))};
        auto& vb = p.Lingue[size_t(l)].VarBitStringhe;
        pg::Redim(vb, 1);
        Nomina(vb[1], "FLAG30");
        vb[1].Vero[16] = l == 2 ? "" : "ABCD";
        vb[1].Falso[16] = l == 3 ? "" : "EFGH";
    }
    auto& t = pagina.Pulsanti;
    t[1].MacroP = "MAC_SETFLG";
    t[1].ParametriP[1] = "-32768";
    t[1].ParametriP[2] = "65535";
    t[1].ParametriP[3] = "COM_2";
    t[1].ParametriP[4] = "255";
    for (int l = 1; l <= 3; ++l) {
        auto& al = p.Lingue[size_t(l)].AllarmiTesto;
        pg::Redim(al, 3);
        for (int a = 1; a <= 3; ++a) pg::Redim(al[size_t(a)].Stringhe, 32);
        al[3].Stringhe[32] = "9";
    }
    return p;
}

// The complete mono page with a picture table whose values start above 0, a text and a picture key
// in the last cell, a picture inked in its last row only, and a second alarm page that holds the
// alarm objects.
pg::ModelloProgetto GraficoAiLimiti(cm::ContestoS20& c) {
    auto p = GraficoMonoCompleto(c);
    using fixture::Oggetto;
    const std::string fondo = "000060000800000000003F";
    p.RegistroImmagini.push_back(fondo);
    for (int l = 1; l <= 2; ++l) {
        auto& pagina = p.Lingue[size_t(l)].Pagine[1];
        pagina.FunzioniGrafiche.push_back(Oggetto("TEXT", 42, 8, 0, 0, "DRAW", "Z", {}, "D11"));
    }
    auto& pagina = p.Lingue[1].Pagine[1];
    auto& obj = pagina.Celle[2].Var.Modifica();
    obj.minimo = "1";
    obj.massimo = "3";
    p.Lingue[1].ObjStringhe[1].Stringhe = {"", "3", "1", "2"};
    pagina.FunzioniGrafiche.push_back(Oggetto("IMAGE", 42, 0, 0, 0, "DRAW", {}, fondo, "3"));
    for (int l = 1; l <= 2; ++l) {
        auto& al = p.Lingue[size_t(l)].PagineAllarmi;
        pg::RedimPreserve(al, 2);
        al[2] = al[1];
        al[1].FunzioniGrafiche.resize(1);
    }
    return p;
}

}  // namespace

// Content at the edges of its fields comes back as it was compiled, byte for byte.
TEST_F(Decoding, ContentAtItsLimitsComesBackByteForByte) {
    int n = 0;
    for (auto costruisci : {TestoAiLimiti, GraficoAiLimiti}) {
        SCOPED_TRACE("fixture " + std::to_string(++n));
        const std::string prima = Compila(costruisci(c_));
        ASSERT_FALSE(prima.empty());
        const auto e = Decodifica_(prima);
        ASSERT_TRUE(e.riuscito) << e.messaggio << " " << e.dettaglio;
        EXPECT_EQ(Compila(e.progetto), prima);
    }
    // Addresses and delays from 32768 on come back as the editors took them, not negative.
    const auto e = Decodifica_(Compila(TestoAiLimiti(c_)));
    ASSERT_TRUE(e.riuscito);
    EXPECT_EQ(e.progetto.Dati.iniDelay, "65535");
    EXPECT_EQ(e.progetto.Dati.LocalAlarmAddr, "40000");
    EXPECT_EQ(e.progetto.Dati.pipe_1to0_n, "32768");
    const pg::Variabile& v = *e.progetto.Lingue[1].Pagine[1].Celle[1].Var;
    EXPECT_EQ(v.idVariabile, "65535");
    EXPECT_EQ(v.indIndex, "65535");
    EXPECT_EQ(v.minimo, "-2147483648");
    EXPECT_EQ(v.massimo, "2147483647");
    EXPECT_EQ(v.nEleIndex, 255);
}

// Every four bytes of the stream in turn made the most or the least a signed field holds, or a
// 16-bit count's top: a size, a count or a pointer past reason is refused, never a crash (a picture
// of no columns once divided by its width), in bounded time.
TEST_F(Decoding, EveryFieldAtItsExtremesIsDecodedOrRefused) {
    for (auto costruisci : {TestoOgniTipo, GraficoMonoCompleto, ColoriOgniOggetto, ImmaginiPerPlc}) {
        const std::string buona = Compila(costruisci(c_));
        const std::uint32_t fine = FineDati(buona);
        int rifiutate = 0;
        for (std::uint32_t a = 0x100; a + 4 <= fine; ++a)
            for (std::uint32_t v : {0x7FFFFFFFu, 0x80000000u, 0x0000FFFFu}) {
                const auto inizio = std::chrono::steady_clock::now();
                const auto e = Decodifica_(Scrivi32(buona, a, v));
                EXPECT_LT(std::chrono::steady_clock::now() - inizio, std::chrono::seconds(5)) << std::hex << a << " " << v;
                if (e.riuscito) {
                    EXPECT_EQ(RifiutoCompilazione(e.progetto), "") << std::hex << a << " " << v;
                    continue;
                }
                ++rifiutate;
                EXPECT_TRUE(e.messaggio == dc::Msg::Upload || e.messaggio == dc::Msg::StringaCorrotta || e.messaggio == dc::Msg::Danneggiata)
                    << e.messaggio;
            }
        EXPECT_GT(rifiutate, 0);
    }
}

namespace {

// The byte at an address of an S2 image written in place, or the word there.
std::string Scrivi8(const std::string& immagine, std::uint32_t indirizzo, std::uint8_t valore) {
    return Scrivi32(immagine, indirizzo, (Leggi32(immagine, indirizzo) & 0x00FFFFFFu) | std::uint32_t(valore) << 24);
}
// The word that ends a block (read with the two bytes before it).
std::string Scrivi16(const std::string& immagine, std::uint32_t indirizzo, std::uint16_t valore) {
    return Scrivi32(immagine, indirizzo - 2, (Leggi32(immagine, indirizzo - 2) & 0xFFFF0000u) | valore);
}

}  // namespace

// A sound image with one field changed per row to a value no project compiles to (a code its
// constant group lacks, a rectangle's corners the wrong way round, stop bits of 255): the image is
// refused whole, naming where the value is, the field and the value, where it once decoded into a
// project that compiled to other bytes or not at all.
TEST_F(Decoding, DamagedValuesAreRefusedNamingTheirPlace) {
    const std::string pagina = std::string(parvela::comune::TestoLingua(dc::Msg::Pagina)) + " ";
    const std::string oggetto = std::string(parvela::comune::TestoLingua(dc::Msg::Oggetto)) + " ";
    const std::string cella = std::string(parvela::comune::TestoLingua(dc::Msg::Cella)) + " ";
    const std::string tasto = std::string(parvela::comune::TestoLingua(dc::Msg::TastoTouch)) + " ";
    const std::string porta = std::string(parvela::comune::TestoLingua(dc::Msg::Porta)) + " COM_0: ";
    const std::string allarme = std::string(parvela::comune::TestoLingua(dc::Msg::AllarmeGrafico)) + " 1, ";
    const std::string ignoto = std::string(" (") + std::string(parvela::comune::TestoLingua(dc::Msg::CodiceIgnoto)) + ")";
    const std::string mai = std::string(" (") + std::string(parvela::comune::TestoLingua(dc::Msg::ValoreNonScritto)) + ")";
    struct Caso {
        const char* nome;
        std::string immagine;
        std::string atteso;  // part of the refusal's detail
    };
    std::vector<Caso> casi;
    // Each fixture's rows are decoded with its terminal, before the next fixture is compiled.
    auto controlla = [&] {
        for (const Caso& caso : casi) {
            SCOPED_TRACE(caso.nome);
            ASSERT_FALSE(caso.immagine.empty());
            const auto e = Decodifica_(caso.immagine);
            EXPECT_FALSE(e.riuscito);
            EXPECT_EQ(e.messaggio, dc::Msg::Danneggiata) << e.dettaglio;
            EXPECT_NE(e.dettaglio.find(caso.atteso), std::string::npos) << e.dettaglio;
        }
        casi.clear();
    };
    const std::string testo = Compila(DueLingue(c_));
    const std::uint32_t blocco = cm::Compilato().porta[0].indirizzo, setup = cm::Compilato().setup.indirizzo;
    casi.push_back({"stop bits of 255", Scrivi8(testo, blocco + 7, 0xFF), porta + "stops = 0xFF (0 .. 99)"});
    casi.push_back({"data bits with a digit past 9", Scrivi8(testo, blocco + 5, 0x1A), porta + "bits = 0x1A (0 .. 99)"});
    casi.push_back({"an unknown parity", Scrivi8(testo, blocco + 6, 0x09), porta + "parita = 0x09" + ignoto});
    casi.push_back({"an unknown protocol", Scrivi8(testo, blocco, 0x7E), porta + "protocollo = 0x7E" + ignoto});
    casi.push_back({"an unknown main port", Scrivi8(testo, setup + 6, 0x09), "MainCom = 0x09" + ignoto});
    casi.push_back({"expansions past the options' last", Scrivi8(testo, setup + 9, 200), "Espansioni = 200 (0 .. 31)"});
    // A pointer elsewhere than the layout puts what it names: the language names' table one byte on,
    // the second variable's record (cell 5) inside the first's; the first key macro of no macro.
    const std::string altrove = " (" + std::string(parvela::comune::TestoLingua(dc::Msg::FuoriPosto)) + " 0x";
    const auto* pagina1 = fixture::Elemento(cm::TipoElemento::Pagina, 1);
    ASSERT_NE(pagina1, nullptr);
    const std::uint32_t voci = pagina1->indirizzo + 23 + 2 * 32;
    casi.push_back({"a list pointer one byte on", Scrivi8(testo, 0x103, std::uint8_t(Leggi32(testo, 0x100) + 1)),
                    "lang_list = 0x" + parvela::comune::Esadecimale(Leggi32(testo, 0x100) + 1, 8) + altrove});
    casi.push_back({"a variable record inside another", Scrivi8(testo, voci + 6 + 5, std::uint8_t(Leggi32(testo, voci + 6 + 2) - 16)),
                    pagina + "1, " + cella + "5: var_ptr = 0x" + parvela::comune::Esadecimale(Leggi32(testo, voci + 6 + 2) - 16, 8) + altrove});
    casi.push_back({"a key macro of no macro", Scrivi8(testo, voci + 3 * 6 + 6, 0), pagina + "1, E: macro = 0x00" + mai});
    const Caso ricevuto = casi[0];
    controlla();
    // Digits past 9 are the compile's own: a byte of 0x12 is "12", and compiles back to itself.
    {
        const std::string doppie = Scrivi8(testo, blocco + 7, 0x12);
        const auto e = Decodifica_(doppie);
        ASSERT_TRUE(e.riuscito) << e.dettaglio;
        EXPECT_EQ(e.progetto.PorteSeriali[1].stops, "12");
        EXPECT_EQ(Compila(e.progetto), doppie);
    }
    // Variable 51, WORD on a long, two digits and a decimal, in cell 7 of page 2.
    const std::string tipi = Compila(TestoOgniTipo(c_));
    const std::string var = pagina + "2, " + cella + "7: ";
    casi.push_back({"a type the constants lack", Ritocca(tipi, "0033220200", 6, "C9"), var + "tipoVar = 0xC8" + ignoto});
    casi.push_back({"a size the constants lack", Ritocca(tipi, "0033220200", 6, "05"), var + "dimVar = 0x05" + ignoto});
    casi.push_back({"an area the constants lack", Ritocca(tipi, "0033220200", 8, "0F"), var + "indVarInt = 0x0F" + ignoto});
    casi.push_back({"a text size the constants lack", Ritocca(tipi, "0033220200", 8, "B0"), var + "varDim = 0xB0" + ignoto});
    // Its cells, which the compile writes blank in every language, the second language's too.
    {
        const auto* pagina2 = fixture::Elemento(cm::TipoElemento::Pagina, 2);
        ASSERT_NE(pagina2, nullptr);
        const std::uint32_t cella7 = pagina2->indirizzo + 22 + 6 + std::uint32_t(c_.terminale.N_cols * c_.terminale.N_rows);
        casi.push_back({"a character where a variable shows", Scrivi8(tipi, cella7, 'X'), var + "Carattere = 0x58" + mai});
    }
    // F_1's macro: MAC_SETFLG of flag 7 to 65535.
    casi.push_back({"a key macro the constants lack", Ritocca(tipi, "0007FFFF", -6, "55"), pagina + "2, F_1: macro = 0x55" + ignoto});
    controlla();
    // A graphic page: its round rectangle (2, 2) to (10, 8), drawn DEL_FILL; its text "Hi", "Ci" in
    // the second language; its key 2; its picture variable DATA 7; the alarm page's circle of centre
    // (25, 7) and radius 5.
    const std::string grafica = Compila(GraficoMonoCompleto(c_));
    casi.push_back({"a rectangle's corners reversed", Ritocca(grafica, "060300020002000A0008", 12, "0001"),
                    pagina + "1, " + oggetto + "7: Attr = -1 (0 .. 65535)"});
    casi.push_back({"a drawing mode the constants lack", Ritocca(grafica, "060300020002000A0008", 2, "7E"),
                    pagina + "1, " + oggetto + "7: Modo = 0x7E" + ignoto});
    casi.push_back({"a circle reaching past the display's corner", Ritocca(grafica, "02000F001900070005", 14, "0030"),
                    allarme + oggetto + "3: X = -23 (0 .. 65535)"});
    casi.push_back({"a text size the constants lack", Ritocca(grafica, "486900", -4, "77"), pagina + "1, " + oggetto + "1: Attr3 = 0x77" + ignoto});
    casi.push_back({"a text mode the compile never writes", Ritocca(grafica, "486900", -2, "01"), pagina + "1, " + oggetto + "1: Modo = 0x01" + mai});
    casi.push_back({"a second language's text placed apart from the first's", Ritocca(grafica, "436900", -8, "FE"),
                    pagina + "1, " + oggetto + "1: X = 0xFE" + mai});
    casi.push_back({"a touch key shape no constant gives", Ritocca(grafica, "0506000202", 0, "7F"),
                    pagina + "1, " + tasto + "2: key_attr = 0x7F" + mai});
    casi.push_back({"a touch key numbered other than its place", Ritocca(grafica, "0506000202", -2, "03"),
                    pagina + "1, " + tasto + "2: key_code = 0x03" + mai});
    casi.push_back({"a touch key macro the constants lack", Ritocca(grafica, "0506000202", 18, "55"),
                    pagina + "1, " + tasto + "2: macro = 0x55" + ignoto});
    casi.push_back({"a touch key port the constants lack", Ritocca(grafica, "0506000202", 20, "20"),
                    pagina + "1, " + tasto + "2: Parametri(3) = 0x20" + ignoto});
    casi.push_back({"a second language's key face placed apart from the first's", Ritocca(grafica, "534900", -8, "FE"),
                    pagina + "1, " + tasto + "2, " + std::string(parvela::comune::TestoLingua(dc::Msg::TestoTasto)) + " 1: X = 0xFE" + mai});
    casi.push_back({"a picture variable of a type the constants lack", Ritocca(grafica, "00070171", 6, "C9"), "tipoVar = 0xC8" + ignoto});
    controlla();
    // A PLC terminal's cycle time, which the compile takes from its table.
    const std::string plc = Compila(TestoPlc(c_));
    casi.push_back({"a cycle time no entry of the table gives", Scrivi16(plc, cm::Compilato().generali.indirizzo + 10, 7),
                    "TCiclo = 7 ms" + mai});
    controlla();
    // As the receive hands it over: the message and the damage shown, the open project kept.
    pg::ModelloProgetto aperto = DueLingue(c_);
    const pg::ModelloProgetto prima = aperto;
    pg::DocumentoProgetto documento(aperto);
    const auto rx = parvela::platform::ProgramFolder() / "rx.s20";
    parvela::test::WriteFileBytes(rx, ricevuto.immagine);
    sink_.messaggi.clear();
    EXPECT_FALSE(dc::DecompilaS20(rx, Contesto(), documento));
    ASSERT_EQ(sink_.messaggi.size(), 1u);
    EXPECT_NE(sink_.messaggi[0].testo.find(std::string(parvela::comune::TestoLingua(dc::Msg::Danneggiata))), std::string::npos);
    EXPECT_NE(sink_.messaggi[0].testo.find(ricevuto.atteso), std::string::npos) << sink_.messaggi[0].testo;
    EXPECT_TRUE(aperto.Lingue == prima.Lingue);
}

// Every byte of sound images of each kind changed in turn, one bit low and the top bit: the image is
// refused whole, or it decodes into a project that compiles to the changed image, or, where the byte
// is one the compile derives, to the image as it was. A pointer that named another place than the
// layout gives what it points at, a key macro of no macro, a variable listed out of its page's order
// once decoded into projects that compiled to other bytes.
TEST_F(Decoding, EveryByteChangedIsRefusedOrComesBack) {
    for (auto costruisci : {DueLingue, TestoOgniTipo, TestoPlc, GraficoMonoCompleto, ColoriOgniOggetto, ImmaginiPerPlc, TouchColori}) {
        const std::string buona = Compila(costruisci(c_));
        const auto esito = parvela::test::CambiaOgniByte(buona, cm::Compilato(), c_.terminale, [&](const std::string& cambiata) {
            const auto e = Decodifica_(cambiata);
            if (!e.riuscito) {
                EXPECT_TRUE(e.messaggio == dc::Msg::Upload || e.messaggio == dc::Msg::Danneggiata) << e.messaggio;
                return std::optional<std::string>();
            }
            return std::optional<std::string>(RifiutoCompilazione(e.progetto).empty() ? cm::Compilato().righe : "refused");
        });
        EXPECT_GT(esito.rifiutate, 0);
        EXPECT_GT(esito.tornate, 0);  // a decode that refused every change would check nothing
        EXPECT_TRUE(esito.diverse.empty()) << c_.terminale.LineaModello << ": " << esito.Elenco();
    }
}
