/*
 * Prepares a small terminal model, its symbol and instruction tables, and a dialog context
 * pointing at them, so a dialog test starts from known operands. The context's callbacks count
 * their calls, and modifica also runs the change it is given. DueReti separately builds a program
 * to search and navigate.
 */
#include "BancoDialoghi.h"

namespace parvela::ladder::test {

void BancoDialoghi::SetUp() {
    modello.lineaModello = "Model=QO_711";
    modello.prefissi = catalogo::CalcolaPrefissiAree(true);
    comune::DimensioniTerminale& d = modello.dimensioni;
    d.NumData = 20;
    d.NumIngressi = 4;
    d.NumUscite = 3;
    d.NumTimer = 2;
    d.NumContatori = 2;
    d.NumFlag = 16;
    d.NumSys = 8;
    d.NumLed = 2;
    RicostruisciTabella(tabella, modello, true, basi);
    // Voce looks operands up by address, so the table must already be rebuilt.
    Voce("DATA.05").Simbolico = "SPEED";
    Voce("FLAG.03") = {"FLAG.03", "MOTOR", "motor on"};
    Voce("TIM.00") = {"TIM.00", "T_START", "start delay"};
    Voce("INP.00").Simbolico = "START";
    movt = {{"RAMP", {"1"}}, {"CURVE", {"2"}}};
    Interpretato(true);
    c.tabella = &tabella;
    c.basi = &basi;
    c.modello = modello;
    c.istruzioni = &istruzioni;
    c.movt = &movt;
    c.interazione = &ui;
    c.modifica = [this](const std::function<void()>& m) {
        m();
        ++modifiche;
        return true;
    };
    c.salvaPrecedenti = [this] { ++copie; };
    c.propagaSimboli = [this] { ++propagazioni; };
}

void BancoDialoghi::Interpretato(bool si) {
    // Assigned in place, so the context's pointer to istruzioni stays valid when a test switches
    // sets.
    istruzioni = CreaTabellaIstruzioni(si, false, 2);
    c.interpretato = si;
}

RecordSimbolo& BancoDialoghi::Voce(const std::string& indirizzo) {
    for (RecordSimbolo& r : tabella)
        if (r.Indirizzo == indirizzo) return r;
    // A miss fails the test yet still returns a writable record, static so the reference outlives
    // the call.
    ADD_FAILURE() << "no operand " << indirizzo;
    static RecordSimbolo nessuno;
    return nessuno;
}

CProgetto DueReti() {
    CProgetto p;
    CNetwork a;
    a.Nome = "Net_0000";
    a.Titolo = "Pumps";
    a.Dimensione_X = 2;
    a.Dimensione_Y = 1;
    a.CreaGrigliaVuota();
    a.Componente(1, 0)->Indirizzo = "INP.01";
    a.Componente(1, 0)->Strumento = StrContattoAperto;
    a.Componente(1, 0)->BitMap = 2;
    CNetwork b = a;
    b.Nome = "Net_0001";
    b.Titolo = "Valves";
    b.Posizione = 1;
    p.Add(a);
    p.Add(b);
    return p;
}

}  // namespace parvela::ladder::test
