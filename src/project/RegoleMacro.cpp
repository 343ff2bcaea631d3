#include "project/RegoleMacro.h"

#include <algorithm>

#include "catalogue/ConfigurazioneTerminale.h"
#include "catalogue/FileConfigurazione.h"
#include "common/ListaIntervalli.h"
#include "common/OffsetLingua.h"
#include "common/StatoComune.h"
#include "common/TabellaCostanti.h"
#include "common/Testo.h"
#include "project/DimensioniProgetto.h"

namespace parvela::progetto {

namespace {

constexpr std::int64_t kParola = 65535;
constexpr size_t kCifreIndirizzo = 9, kCifreValore = 13;

bool Tra(std::string_view macro, std::initializer_list<const char*> nomi) {
    const std::string m = comune::Maiuscolo(macro);
    return std::any_of(nomi.begin(), nomi.end(), [&](const char* n) { return m == n; });
}

// The number the leading digits form; saturates far above any limit so that a long text stays above it.
std::int64_t Cifre(std::string_view testo) {
    std::int64_t v = 0;
    for (char c : testo) {
        if (c < '0' || c > '9') break;
        v = std::min<std::int64_t>(v * 10 + (c - '0'), std::int64_t(1) << 40);
    }
    return v;
}

bool InLista(const std::vector<std::string>& l, std::string_view s) { return std::find(l.begin(), l.end(), s) != l.end(); }

}  // namespace

std::int64_t MassimoIndirizzoMacro(std::string_view macro, int numeroFlag) {
    if (Tra(macro, {"MAC_SETFLG", "MAC_RESFLG", "MAC_TOGFLG"})) return std::max(0, numeroFlag - 1);
    return kParola;
}

std::int64_t MassimoValoreMacro(std::string_view macro) {
    return Tra(macro, {"MAC_BSET", "MAC_BCLR", "MAC_TOGGLE", "MAC_PULSE"}) ? 15 : kParola;
}

std::int64_t LimiteIndirizzoDialogo(std::string_view macro, const ContestoMacro& c) {
    if (Tra(macro, {"MAC_PAGE"})) return std::max(0, c.numeroPagine - 1);
    return MassimoIndirizzoMacro(macro, c.numeroFlag);
}

std::int64_t NumeroCampoMacro(std::string_view testo) { return Cifre(testo); }

std::string CorreggiCampoMacro(const std::string& testo, std::int64_t massimo) {
    return Cifre(testo) > massimo ? std::to_string(massimo) : testo;
}

std::string SoloCifre(std::string_view testo) {
    std::string r;
    for (char c : testo)
        if (c >= '0' && c <= '9') r += c;
    return r;
}

int NumeroPorta(std::string_view porta) {
    if (porta.size() <= 4) return 0;
    return static_cast<int>(std::clamp(comune::Val(porta.substr(4)), 0.0, 32767.0));
}

std::vector<std::string> PorteMacroModello(const std::vector<std::string>& lista, bool conInterno) {
    std::vector<std::string> r;
    for (const std::string& v : lista) {
        const bool com = v == "COM_0" || v == "COM_1" || v == "COM_2" || v == "COM_3";
        if (com || (conInterno && v == "INTERNAL")) r.push_back(v);
    }
    return r;
}

std::string IndPlcPorta(std::string_view porta, const std::vector<PortaSeriale>& porte) {
    const size_t n = size_t(NumeroPorta(porta)) + 1;
    // A port the project has no record of has no PLC of its own to name.
    return n < porte.size() ? porte[n].indPlc : std::string("0");
}

std::string IndPlcTouchPredefinito(std::string_view mainCom, const std::vector<PortaSeriale>& porte) {
    const size_t r = mainCom == "COM_0" || mainCom == "0" ? 1 : 2;  // "0": the main port of old projects
    std::string plc = r < porte.size() ? porte[r].indPlc : porte.size() > 1 ? porte[1].indPlc : std::string();
    return plc.empty() ? std::string("0") : plc;
}

std::string IndPlcTouch(std::string_view plc, bool multiPlc, std::string_view mainCom, const std::vector<PortaSeriale>& porte) {
    return !plc.empty() && multiPlc ? std::string(plc) : IndPlcTouchPredefinito(mainCom, porte);
}

std::string CodicePortaMacro(std::string_view porta, std::string_view mainCom) {
    std::string com = comune::CostanteVestrel(std::string(porta), 2);
    if (com.empty() || com == "00") com = comune::CostanteVestrel(std::string(mainCom), 2);
    return com;
}

std::int64_t IndPlcMacroFisico(std::int64_t proprio, std::string_view codicePorta, const std::vector<PortaSeriale>& porte) {
    if (proprio != 0) return proprio;
    const size_t r = codicePorta == "01" ? 1 : codicePorta == "02" ? 2 : codicePorta == "03" ? 3 : 0;
    if (r == 0) return 1;
    if (r >= porte.size()) return 0;
    // The record's address as the variable rules write a number in hexadecimal, its first two digits.
    const std::string h = comune::Esadecimale(comune::AInt32(comune::Val(porte[r].indPlc))).substr(0, 2);
    std::int64_t v = 0;
    for (char c : h) v = v * 16 + comune::CifraEsadecimale(c);
    return v;
}

std::string TestoPlcMacroFisico(std::string_view plc, std::string_view porta, std::string_view mainCom,
                                const std::vector<PortaSeriale>& porte) {
    if (Cifre(plc) != 0) return std::string(plc);
    return std::to_string(IndPlcMacroFisico(0, CodicePortaMacro(porta, mainCom), porte));
}

std::string ParametroStampante(std::string_view porta) { return std::to_string(NumeroPorta(porta) + 1); }

std::string PortaStampante(std::string_view parametro, const std::vector<std::string>& stampanti) {
    if (stampanti.empty()) return {};
    const std::int64_t v = Cifre(parametro);
    if (v >= 1) {
        const std::string porta = "COM_" + std::to_string(v - 1);
        if (InLista(stampanti, porta)) return porta;
    }
    return stampanti.front();
}

std::string ParametroPlc(std::string_view casella) {
    if (casella.empty() || casella == "None") return "0";
    return std::string(casella);
}

// ---- GruppiMacro ----

GruppiMacro::GruppiMacro(ContestoMacro contesto, catalogo::VocabolarioMacro vocabolario, const MacroTasto& record)
    : c_(std::move(contesto)), v_(std::move(vocabolario)), r_(record), originale_(record) {
    for (int g = 0; g < 2; ++g) {
        int pos = -1;
        for (size_t i = 0; i < v_.macro.size() && pos < 0; ++i) {
            const std::string& nome = v_.macro[i].nome;
            // The touch keys match the stored name without regard to case; the physical keys exactly.
            const bool uguale = c_.profilo == catalogo::ProfiloMacro::Tattile ? comune::Maiuscolo(nome) == comune::Maiuscolo(r_.macro[size_t(g)])
                                                                     : nome == r_.macro[size_t(g)];
            if (uguale) pos = int(i);
        }
        // The touch-key dialog shows a stored name it does not offer as it stands: the key keeps it
        // until that group's macro is chosen.
        tenuto_[size_t(g)] = pos < 0 && c_.profilo == catalogo::ProfiloMacro::Tattile && !r_.macro[size_t(g)].empty();
        if (pos < 0 && !v_.macro.empty()) pos = 0;
        vista_[size_t(g)].macro = pos;
        Disponi(g);
    }
}

std::string GruppiMacro::Macro(int g) const {
    const int pos = vista_[size_t(g)].macro;
    return pos >= 0 ? v_.macro[size_t(pos)].nome : std::string();
}

void GruppiMacro::Disponi(int g) {
    VistaGruppo& w = vista_[size_t(g)];
    const int pos = w.macro;
    w = VistaGruppo{};
    w.macro = pos;
    const auto& p = r_.parametri[size_t(g)];
    if (pos >= 0) {
        const catalogo::DefinizioneMacro& d = v_.macro[size_t(pos)];
        const std::string nome = d.nome;
        for (int j = 0; j < (d.nessuno ? 0 : d.parametri); ++j) {
            w.etichetta[size_t(j)] = true;
            w.testoEtichetta[size_t(j)] = d.Etichetta(j, c_.italiano, c_.profilo);
            if (j == 0 && nome != "MAC_PRINT") {
                w.indirizzo = true;
                w.testoIndirizzo = CorreggiCampoMacro(p[1], MassimoIndirizzoMacro(nome, c_.numeroFlag));
            } else if (j == 0 && c_.plc) {
                w.stampante = true;
                w.testoStampante = PortaStampante(p[1], c_.stampanti);
            } else if (j == 0) {
                w.etichetta[0] = false;  // a print macro without a PLC has no first field at all
            } else {
                w.valore = true;
                w.testoValore = CorreggiCampoMacro(p[2], MassimoValoreMacro(nome));
            }
        }
        if (c_.profilo != catalogo::ProfiloMacro::Tattile && comune::Maiuscolo(nome) == "MAC_SEGMENT") {
            w.impostazioni = true;
            w.indirizzo = w.valore = false;
            w.etichetta = {false, false};
        }
    }
    // A stored port the lists do not offer is shown as it stands, so that what the dialog shows is the
    // key's and an edit of the group's other fields does not move the key to the main port.
    w.porta = InLista(c_.porte, p[3]) || PortaTenuta(g, p[3]) ? p[3] : std::string();
    if (w.porta.empty() && InLista(c_.porte, c_.mainCom)) w.porta = c_.mainCom;
    // A touch key without a PLC address of its own, or any touch key on a single-PLC line, is
    // compiled with the main port's, not its port's: the box shows that one, so an edit of the group
    // stores what the terminal already got.
    const bool tattile = c_.profilo == catalogo::ProfiloMacro::Tattile;
    w.plcFisso = tattile && !c_.multiPlc;
    // A physical key without an address of its own shows the one the compile gives its port.
    w.plc = tattile ? PlcTattile(g) : PlcFisico(g);
}

std::string GruppiMacro::PlcTattile(int g) const {
    const auto& p = r_.parametri[size_t(g)];
    // A touch key on the terminal's own memory speaks to no PLC: without an address of its own it
    // shows 0, and an edit stores the 0 it shows.
    if (c_.multiPlc && p[4].empty() && vista_[size_t(g)].porta == "INTERNAL") return "0";
    return IndPlcTouch(p[4], c_.multiPlc, c_.mainCom, c_.porteProgetto);
}

std::string GruppiMacro::PlcFisico(int g) const {
    const auto& p = r_.parametri[size_t(g)];
    return TestoPlcMacroFisico(p[4], vista_[size_t(g)].porta, c_.mainCom, c_.porteProgetto);
}

void GruppiMacro::ScegliMacro(int g, int posizione) {
    if (posizione < 0 || posizione >= int(v_.macro.size())) return;
    vista_[size_t(g)].macro = posizione;
    toccato_[size_t(g)] = true;
    tenuto_[size_t(g)] = false;
    for (int k = 0; k < 2; ++k)
        if (!tenuto_[size_t(k)]) r_.macro[size_t(k)] = Macro(k);
    Disponi(g);
    ImpostaIndirizzo(g, "0");
    ImpostaValore(g, "0");
}

std::string GruppiMacro::ImpostaIndirizzo(int g, const std::string& testo) {
    std::string t = SoloCifre(testo).substr(0, kCifreIndirizzo);
    t = CorreggiCampoMacro(t, MassimoIndirizzoMacro(Macro(g), c_.numeroFlag));
    vista_[size_t(g)].testoIndirizzo = t;
    toccato_[size_t(g)] = true;
    r_.parametri[size_t(g)][1] = t;
    return t;
}

std::string GruppiMacro::ImpostaValore(int g, const std::string& testo) {
    std::string t = SoloCifre(testo).substr(0, kCifreValore);
    t = CorreggiCampoMacro(t, MassimoValoreMacro(Macro(g)));
    vista_[size_t(g)].testoValore = t;
    toccato_[size_t(g)] = true;
    r_.parametri[size_t(g)][2] = t;
    return t;
}

std::string GruppiMacro::LasciaIndirizzo(int g) {
    const std::string& t = vista_[size_t(g)].testoIndirizzo;
    return t.empty() ? ImpostaIndirizzo(g, "00") : t;
}

std::string GruppiMacro::LasciaValore(int g) {
    const std::string& t = vista_[size_t(g)].testoValore;
    return t.empty() ? ImpostaValore(g, "0") : t;
}

bool GruppiMacro::PortaTenuta(int g, const std::string& porta) const {
    return !porta.empty() && !InLista(c_.porte, porta) && porta == originale_.parametri[size_t(g)][3];
}

void GruppiMacro::ImpostaPorta(int g, const std::string& porta) {
    if (!InLista(c_.porte, porta) && !PortaTenuta(g, porta)) return;
    vista_[size_t(g)].porta = porta;
    toccato_[size_t(g)] = true;
    r_.parametri[size_t(g)][3] = porta;
    // The address shown without one of the key's own follows the port it is compiled for.
    if (c_.profilo != catalogo::ProfiloMacro::Tattile && !plcBattuto_[size_t(g)]) vista_[size_t(g)].plc = PlcFisico(g);
}

void GruppiMacro::ImpostaStampante(int g, const std::string& porta) {
    if (!InLista(c_.stampanti, porta)) return;
    vista_[size_t(g)].testoStampante = porta;
    toccato_[size_t(g)] = true;
    r_.parametri[size_t(g)][1] = ParametroStampante(porta);
}

void GruppiMacro::ImpostaPlc(int g, const std::string& testo) {
    if (vista_[size_t(g)].plcFisso) return;
    const std::string t = testo == "None" ? testo : SoloCifre(testo);
    vista_[size_t(g)].plc = t.empty() ? std::string("0") : t;
    toccato_[size_t(g)] = true;
    plcBattuto_[size_t(g)] = true;
    r_.parametri[size_t(g)][4] = ParametroPlc(t);
}

std::string GruppiMacro::LasciaPlc(int g) {
    VistaGruppo& w = vista_[size_t(g)];
    // A physical key's 0 compiles as no address: the box shows the one its port gives, and follows
    // the port again, as for a key that stores none.
    if (c_.profilo != catalogo::ProfiloMacro::Tattile && plcBattuto_[size_t(g)] && Cifre(r_.parametri[size_t(g)][4]) == 0) {
        plcBattuto_[size_t(g)] = false;
        w.plc = PlcFisico(g);
    }
    return w.plc;
}

void GruppiMacro::Conferma() {
    for (size_t g = 0; g < 2; ++g) {
        if (!toccato_[g]) continue;
        VistaGruppo& w = vista_[g];
        r_.parametri[g][3] = w.porta;
        // A single-PLC line sends every touch key to the main port's PLC whatever it holds: an address
        // of the key's own stays for the day the line takes several PLCs again.
        // A physical key's address shown for its port, not typed, is the compile's: the key keeps
        // what it stores (nothing, or 0), so that it follows its port's record; a typed one is in.
        const bool fisico = c_.profilo != catalogo::ProfiloMacro::Tattile;
        if (!fisico && (!w.plcFisso || r_.parametri[g][4].empty())) r_.parametri[g][4] = ParametroPlc(w.plc);
        // The printer port shown is the one the terminal gets, also when the user left the list as it opened.
        if (w.stampante && !w.testoStampante.empty()) r_.parametri[g][1] = ParametroStampante(w.testoStampante);
    }
}

void GruppiMacro::ImpostaParametri(int g, const std::string& p1, const std::string& p2) {
    r_.parametri[size_t(g)][1] = p1;
    r_.parametri[size_t(g)][2] = p2;
    toccato_[size_t(g)] = true;
}

ContestoMacro ContestoMacroTerminale(const ModelloProgetto& p, const catalogo::StatoTerminale& t, catalogo::ProfiloMacro profilo) {
    const auto& c = t.ConfigurazioneTerminale;
    ContestoMacro x;
    x.profilo = profilo;
    x.plc = c.PlcPresente;
    x.italiano = comune::OffsetLingua() == 0;
    x.numeroFlag = DimensioniDi(p, t).NumFlag;  // the document's own model
    x.mainCom = p.Dati.MainCom;
    x.porteProgetto = p.PorteSeriali;
    x.multiPlc = p.Dati.MultiPlc != 0;
    x.numeroPagine = p.Lingue.size() > 1 ? std::max(0, int(p.Lingue[1].Pagine.size()) - 1) : 0;
    if (profilo == catalogo::ProfiloMacro::Tattile) {
        // A port with no record of its own reads the PLC address 0 (IndPlcPorta).
        x.porte = PorteMacroModello(comune::EspandiLista(catalogo::TrovaChiaveModello(t, "Var_Attr")), true);
        x.stampanti = PorteMacroModello(comune::EspandiLista(catalogo::TrovaChiaveModello(t, "Serial")), false);
        return x;
    }
    std::vector<std::string> lista =
        comune::EspandiLista(catalogo::TrovaChiaveModello(t, comune::Maiuscolo(c.Can_Open) == "YES" ? "Serial" : "Var_Attr"));
    if (!lista.empty()) lista.erase(lista.begin());
    // Both dialogs offer the ports the model lists; a port the project has no record of reads the PLC
    // address 0 (IndPlcPorta).
    x.porte = PorteMacroModello(lista, true);
    x.stampanti = PorteMacroModello(lista, false);
    return x;
}

}  // namespace parvela::progetto
