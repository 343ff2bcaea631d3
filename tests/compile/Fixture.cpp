/*
 * Builds sample projects in memory, each paired with the terminal context it is to be compiled
 * for. A builder first overwrites the caller's context as a whole, so settings made there
 * beforehand are lost, and then returns the project by value. Languages, pages, cells, keys and
 * texts are addressed from 1, which leaves slot 0 of those lists as a placeholder. Where a project
 * has two languages, their texts differ, so a mix-up between them shows in the compiled image.
 */
#include "Fixture.h"

namespace fixture {

using parvela::compile::ContestoS20;

namespace {

// Makes indexes 1 to n usable. Callers pass columns times rows of their context: 8 for Testo(4,
// 2), 16 for the 8 x 2 mono display.
void Celle(pg::Pagina& p, int n) { pg::Redim(p.Celle, n); }

// The start cell, inizioVariabile, is left to the caller, because it depends on where the variable
// is placed.
pg::Variabile Stringa(const std::string& id, int cifre) {
    pg::Variabile v;
    v.idVariabile = id;
    v.tipoVar = "STR";
    v.dimVar = "BYTE_WIDE";
    v.varDim = "D11";
    v.indVarInt = "DATA";
    v.valCom = "COM_0";
    v.cifreVar = static_cast<int16_t>(cifre);
    return v;
}

}  // namespace

// Only cells 1 and 2 carry a character; 3 to 8 stay as Redim leaves them.
pg::ModelloProgetto TestoMinimo(ContestoS20& c) {
    c = Testo(4, 2);
    auto p = Progetto(1, 1);
    p.Lingue[1].Nome = "English";
    auto& pagina = p.Lingue[1].Pagine[1];
    Celle(pagina, 8);
    pagina.Celle[1].Carattere = "A";
    pagina.Celle[2].Carattere = "B";
    return p;
}

pg::ModelloProgetto TestoCompleto(ContestoS20& c) {
    c = Testo(4, 2);
    auto p = Progetto(2, 1);
    // Goes in behind the port that Progetto already added, so this is the second one. Its protocol
    // and area are empty on purpose of the data: the first port has both filled.
    p.PorteSeriali.push_back(Porta("", "9600", "NONE", "7", "2", "10", "17", "", "18"));
    p.Lingue[1].Nome = "IT";
    p.Lingue[2].Nome = "EN";
    for (int l = 1; l <= 2; ++l) {
        auto& pagina = p.Lingue[size_t(l)].Pagine[1];
        Celle(pagina, 8);
        pagina.Celle[1].Carattere = l == 1 ? "H" : "C";
        pagina.Celle[2].Carattere = l == 1 ? "I" : "Y";
        pg::Redim(pagina.Pulsanti, 3);
        pagina.Pulsanti[1].NomeTasto = "F_2";
        pagina.Pulsanti[2].NomeTasto = "E";
        pagina.Pulsanti[3].NomeTasto = "ESC";
        auto& vs = p.Lingue[size_t(l)].VarStringhe;
        pg::Redim(vs, 1);
        vs[1].NomeVar = "STR12";
        vs[1].Com = "COM_0";
        vs[1].IndPlc = "0";
        // The leading empty string fills slot 0, so the first real text, ON or SI, has index 1.
        vs[1].Stringhe = l == 1 ? std::vector<std::string>{"", "ON", "OFF"} : std::vector<std::string>{"", "SI", "NO"};
        auto& al = p.Lingue[size_t(l)].AllarmiTesto;
        pg::Redim(al, 1);
        pg::Redim(al[1].Stringhe, 8);
        al[1].Stringhe[1] = l == 1 ? "A" : "B";
        // Only the first language gets a second character, so the alarm texts differ in content
        // and in filled length.
        if (l == 1) al[1].Stringhe[2] = "L";
    }
    // From here on only the first language's page changes: the second keeps its characters and key
    // names but gets no variable and no macros.
    auto& pagina = p.Lingue[1].Pagine[1];
    const auto v = Stringa("12", 2);
    // A two-digit variable covers two cells. Both hold the same variable and both name 5 as its
    // start, so cell 6 reads as a continuation and not as a second variable.
    for (int c5 : {5, 6}) {
        pagina.Celle[size_t(c5)].Var = v;
        pagina.Celle[size_t(c5)].Var.Modifica().inizioVariabile = 5;
    }
    pagina.Pulsanti[1].MacroP = "MAC_PAGE";
    pagina.Pulsanti[1].ParametriP[1] = "1";
    pagina.Pulsanti[2].MacroP = "MAC_SETFLG";
    pagina.Pulsanti[2].ParametriP[1] = "1000";
    pagina.Pulsanti[2].LedAct = -1;
    // Key 3 fills only the R side, while keys 1 and 2 fill only the P side. Parameter 2 is skipped
    // here, leaving a hole between two filled ones.
    pagina.Pulsanti[3].MacroR = "MAC_SETFLG";
    pagina.Pulsanti[3].ParametriR[1] = "5";
    pagina.Pulsanti[3].ParametriR[3] = "COM_1";
    return p;
}

pg::ModelloProgetto ConPlc(ContestoS20& c) {
    // Must come before the terminal settings below: Testo sets PlcPresente to false and the ladder
    // to NO, and would undo them if called later.
    c = Testo(0, 0);
    c.terminale.LineaModello = "Model=HOV_58";
    c.terminale.Display = "NONE";
    c.terminale.PlcPresente = true;
    c.terminale.Ladder_Interpretato = "YES";
    c.terminale.Can_Open = "NO";
    c.terminale.Page_Addr = "4000";
    c.terminale.Memory = "32768";
    c.tipoRecord = 1;
    c.numeroIngressi = 4;
    c.numeroTimer = 8;
    c.numeroContatori = 2;
    auto p = Progetto(1, 2);
    p.Lingue[1].Nome = "Italiano";
    p.Lingue[1].Pagine[2].Attributi = "3";
    // Replaces the COM_0 that Progetto stored, so the main port is given here as a plain number.
    p.Dati.MainCom = "0";
    p.Dati.Beeper = 1;
    p.Dati.allScroll = "18";  // 0x12; a value past the byte is refused (see CampiAdattatiTest)
    p.Dati.ComDelay = "";
    p.Dati.Espansioni = 2;
    p.Dati.pipe_0to1_0 = "256";
    p.Dati.iniPage = "1";
    p.Dati.iniDelay = "5";
    p.Dati.TCiclo = "26";
    // These lists start at index 0, without a placeholder, and their lengths match the counts in
    // the context: 4 inputs, 8 timers, 2 counters.
    p.Plc.Filtri = {1, 2, 16, 1};
    p.Plc.Timers = {1, 0, 0, 1, 0, 0, 0, 0};
    p.Plc.Counters = {0, 1};
    return p;
}

// Changes only the fields named here; the start cell keeps its value, and a caller that saves the
// project has to set it.
void VariabileD11(pg::Variabile& v) {
    v.idVariabile = "100";
    v.tipoVar = "INT";
    v.dimVar = "WORD_WIDE";
    v.varDim = "D11";
    v.indVarInt = "DATA";
    v.valCom = "COM_0";
    v.cifreVar = 3;
}

pg::ModelloProgetto GraficoMono(ContestoS20& c) {
    c = Grafico(false, 8, 2, 48, 16);
    auto p = Progetto(1, 1);
    p.Lingue[1].Nome = "EN";
    p.Dati.MultiPlc = 0;
    auto& pagina = p.Lingue[1].Pagine[1];
    Celle(pagina, 16);
    VariabileD11(pagina.Celle[1].Var.Modifica());
    // Five digits of width, five of height, then the pixels as bits: 48 pixels take 12 digits.
    // Rows are not padded, so FC holds the six dark pixels of the top row and the first two of the
    // next.
    const std::string figura = "0000600008FC0000000000";  // 6 x 8, top row dark
    pagina.FunzioniGrafiche = {{},
                               Oggetto("TEXT", 13, 8, 0, 0, "DEL", "Hi", {}, "D11"),
                               Oggetto("RECTA", 1, 2, 10, 5),
                               Oggetto("CIRCLE", 10, 4, 7, 255, "DRAW_FILL"),
                               Oggetto("IMAGE", 12, 8, 0, 0, "DRAW", {}, figura, "1"),
                               Oggetto("VAR", 6, 0, 0, 0, "DRAW", {}, "1"),
                               Oggetto("KEYS", 24, 8, 12, 8, "DRAW", {}, "1", "1"),
                               Oggetto("KEYS", 36, 0, 12, 16, "DRAW", {}, "2", "0")};
    // Slot 0 is empty, so the picture is entry 1, the number k1.Immagine refers to.
    p.RegistroImmagini = {"", figura};
    pg::Redim(pagina.PulsantiGrafici, 2);
    auto& k1 = pagina.PulsantiGrafici[1];
    k1.Tipo = "1";
    k1.Immagine = "1";
    k1.MacroP = "MAC_PAGE";
    k1.ParametriP[1] = "2";
    k1.ParametriP[3] = "COM_0";
    auto& k2 = pagina.PulsantiGrafici[2];
    // The second key shows a text where the first shows a picture, so both kinds of key face occur
    // on one page.
    k2.Tipo = "0";
    pg::Redim(k2.Testi, 1);
    k2.Testi[1].X = "1";
    k2.Testi[1].Y = "0";
    k2.Testi[1].Testo = "OK";
    k2.Testi[1].Attr3 = "D11";
    k2.Testi[1].Modo = "DRAW";
    auto& al = p.Lingue[1].PagineAllarmi;
    pg::Redim(al, 1);
    al[1].FunzioniGrafiche = {{}, Oggetto("TEXT", 0, 0, 0, 0, "DRAW", "AL", {}, "D11"), Oggetto("PIXEL", 3, 4)};
    return p;
}

pg::ModelloProgetto GraficoColori(ContestoS20& c) {
    c = Grafico(true, 4, 2, 320, 240);
    auto p = Progetto(2, 1);
    p.Lingue[1].Nome = "Deutsch";
    p.Lingue[2].Nome = "Francais";
    p.Dati.MultiPlc = 1;
    // Colour pictures spend six digits on a pixel, with red in the last two: 0000FF is red.
    const std::string figura = "00002000010000FFFFFFFF";  // 2 x 1: red, white
    for (int l = 1; l <= 2; ++l) {
        auto& pagina = p.Lingue[size_t(l)].Pagine[1];
        // The x of 300 is more than one byte can hold, a case the 48-pixel mono display cannot
        // give. The texts also differ in length, so the second language's table does not have the
        // size of the first.
        pagina.FunzioniGrafiche = {{},
                                   Oggetto("TEXT", 170, 100, 0, 0, "DEL_FILL", l == 1 ? "AB" : "CDE", {}, "D12"),
                                   Oggetto("PIXEL", 300, 20),
                                   Oggetto("IMAGE", 300, 20, 0, 0, "DRAW", {}, figura, "1"),
                                   Oggetto("KEYS", 10, 20, 100, 30, "DRAW", {}, "1", "3")};
        pg::Redim(pagina.PulsantiGrafici, 1);
        auto& k = pagina.PulsantiGrafici[1];
        k.Tipo = "0";
        k.MacroR = "MAC_SETFLG";
        k.ParametriR[1] = "7";
        k.ParametriR[4] = "9";
        pg::Redim(k.Testi, 1);
        k.Testi[1].X = "2";
        k.Testi[1].Y = "3";
        k.Testi[1].Testo = l == 1 ? "Ja" : "Oui";
        k.Testi[1].Attr3 = "D11";
        k.Testi[1].Modo = "REVE";
    }
    p.RegistroImmagini = {"", figura};
    return p;
}

}  // namespace fixture
