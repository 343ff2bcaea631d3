#include "text/EditorVariabile.h"
#include "text/RegoleVariabile.h"

#include <algorithm>
#include <cmath>

#include "catalogue/ConfigurazioneTerminale.h"
#include "catalogue/FileConfigurazione.h"
#include "common/ListaIntervalli.h"
#include "common/MultiIni.h"
#include "common/OffsetLingua.h"
#include "common/Testo.h"
#include "ladder/ElencoOperandi.h"
#include "ladder/StatoLadder.h"
#include "project/CampiAdattati.h"
#include "project/CelleVariabile.h"
#include "project/DimensioniProgetto.h"
#include "project/ProfiloCatalogo.h"
#include "project/TipiGrafici.h"

namespace parvela::text {

using progetto::Variabile;
using namespace regole;

namespace {

constexpr std::array<const char*, size_t(Attributo::Numero_)> kParole{
    "ENA", "IMM", "REM", "RFS", "BOX", "IND", "INIBIT", "PWD", "RIC", "ENG", "CAL", "OMR_HEX"};

// The record field of each attribute: REM is kept as REMM, IND as index, INIBIT as PWD, PWD as PASSWORD.
constexpr std::array<int16_t Variabile::*, size_t(Attributo::Numero_)> kCampiAttributo{
    &Variabile::ENA, &Variabile::IMM, &Variabile::REMM, &Variabile::RFS, &Variabile::BOX, &Variabile::index,
    &Variabile::PWD, &Variabile::PASSWORD, &Variabile::RIC, &Variabile::ENG, &Variabile::CAL, &Variabile::OMR_HEX};

bool Contiene(const std::string& s, const char* parte) { return s.find(parte) != std::string::npos; }
bool GruppoGrafico(const std::string& t) { return Tra(t, {"GRAPH", "GRAPH_XY", "GRAPH_GAUSS", "TACHI", "TACHI_2"}); }
bool BarreEGrafici(const std::string& t) { return Tra(t, {"H_ISTO", "V_ISTO", "GRAPH", "GRAPH_GAUSS", "GRAPH_XY"}); }
bool Numeri(int da, int a, std::vector<std::string>& l) {
    l.clear();
    for (int i = da; i <= a; ++i) l.push_back(std::to_string(i));
    return true;
}
std::string Due(int n) { return n < 10 ? "0" + std::to_string(n) : std::to_string(n); }
std::string Decimale(double v) { return comune::TestoGenerale(v, 15); }
// The entry equal to the text (case ignored), else the first entry, else empty.
std::string Scegli(const std::vector<std::string>& l, const std::string& s) {
    const int i = Posizione(l, s);
    return i >= 0 ? l[size_t(i)] : l.empty() ? std::string() : l.front();
}
// A stored value: its entry (case ignored), else the value as it stands, for the checks to refuse,
// never the first entry in its place; an empty text names nothing and takes the first entry.
std::string Conserva(const std::vector<std::string>& l, const std::string& s) {
    const int i = Posizione(l, s);
    return i >= 0 ? l[size_t(i)] : s.empty() ? Scegli(l, s) : s;
}
// A list with one entry in parentheses naming the default: the entries without the parentheses,
// and the one chosen first.
std::vector<std::string> ConPredefinito(const std::string& lista, std::string& predefinito) {
    std::vector<std::string> voci, nomi;
    for (auto& v : comune::EspandiLista(lista)) {
        if (v.empty()) continue;
        if (v.front() == '(' && v.back() == ')') nomi.push_back(v.substr(1, v.size() - 2));
        else voci.push_back(v);
    }
    predefinito = voci.empty() ? "" : voci.front();
    for (auto& n : nomi)
        if (Posizione(voci, n) >= 0) predefinito = n;
    return voci;
}

// The field groups by kind of type. Columns of the table below.
enum class Gruppo { Numero, Schema, Str, BitStr, Barra, Slide, Graph, GraphXY, GraphGauss, Tachi, Tachi2 };
enum Regola : uint8_t {
    N,  // hidden
    S,  // shown
    G,  // shown except on graphic displays
    D,  // shown on graphic displays
    X,  // graph axis divisions: graphic displays of HOR_610, HOR_620 and PLC terminals
    T,  // TIMER on Can_Open or home-automation terminals
};
constexpr std::array<Campo, 12> kColonne{Campo::Dimensione, Campo::Cifre, Campo::Punti, Campo::Minimo, Campo::Massimo,
                                         Campo::DimTesto, Campo::Bit, Campo::Riferimenti, Campo::Curve, Campo::DivX,
                                         Campo::DivY, Campo::RigaColonna};
struct RigaTabella {
    Gruppo gruppo;
    std::array<Regola, 12> regole;
};
// Which fields each kind of type shows:   Dim Cif Pun Min Max DTx Bit Ref Crv DvX DvY R/C
constexpr std::array<RigaTabella, 11> kTabella{{
    {Gruppo::Numero, {S, S, S, S, S, S, N, N, N, N, N, G}},
    {Gruppo::Schema, {N, S, N, T, T, S, N, N, N, N, N, G}},
    {Gruppo::Str, {S, S, S, N, S, S, N, N, N, N, N, G}},
    {Gruppo::BitStr, {S, S, S, N, S, S, S, N, N, N, N, G}},
    {Gruppo::Barra, {S, N, N, S, S, N, N, N, N, N, N, N}},
    {Gruppo::Slide, {S, N, N, S, S, N, N, N, N, N, N, N}},
    {Gruppo::Graph, {S, S, G, S, S, G, N, S, D, X, X, N}},
    {Gruppo::GraphXY, {S, S, G, S, S, G, N, S, D, X, X, N}},
    {Gruppo::GraphGauss, {S, N, G, S, S, G, N, N, D, X, X, N}},
    {Gruppo::Tachi, {S, S, G, S, S, G, N, N, N, X, X, G}},
    {Gruppo::Tachi2, {S, N, G, S, S, G, N, N, N, X, N, G}},
}};

Gruppo GruppoDi(const std::string& tipo, bool schema) {
    if (schema) return Gruppo::Schema;
    if (Tra(tipo, {"STR", "OBJ"})) return Gruppo::Str;
    if (Tra(tipo, {"BIT_STR", "BIT_OBJ"})) return Gruppo::BitStr;
    if (Tra(tipo, {"H_ISTO", "V_ISTO"})) return Gruppo::Barra;
    if (tipo == "SLIDE") return Gruppo::Slide;
    if (tipo == "GRAPH") return Gruppo::Graph;
    if (tipo == "GRAPH_XY") return Gruppo::GraphXY;
    if (tipo == "GRAPH_GAUSS") return Gruppo::GraphGauss;
    if (tipo == "TACHI") return Gruppo::Tachi;
    if (tipo == "TACHI_2") return Gruppo::Tachi2;
    return Gruppo::Numero;
}


}  // namespace

const char* ParolaAttributo(Attributo a) { return kParole[size_t(a)]; }

const std::vector<std::string>& NomiFontVariabile() {
    static const std::vector<std::string> nomi{"Standard",        "Arial", "Arial Bold", "Comic Sans",
                                               "Comic Sans Bold", "Ocra",  "Ocra Bold",  "Wes",
                                               "Impact!"};
    return nomi;
}

const progetto::VariabileEsterna* EsternaDiIndirizzo(const std::vector<progetto::VariabileEsterna>& esterne,
                                                     const std::string& operando) {
    for (size_t i = 1; i < esterne.size(); ++i)
        if (esterne[i].Data == operando) return &esterne[i];
    return nullptr;
}

std::function<std::string(const std::string& operando)> SimboloOperandoDi(const progetto::ModelloProgetto& p,
                                                                         const catalogo::StatoTerminale& terminale,
                                                                         const ladder::StatoLadder& l) {
    return [&p, &terminale, &l](const std::string& operando) {
        const ladder::ModelloSimboli m = ladder::ModelloSimboli::Di(terminale, progetto::DimensioniDi(p, terminale));
        return ladder::SimboloOperando(operando, m, l.TabellaSimboli, l.Basi);
    };
}

int EditorVariabile::MascheraPulsanti() const {
    if (nuova_ && Tra(v_.tipo, {"STR", "BIT_STR"})) return 11;
    return maschera_;
}

std::array<std::string, 4> DidascalieScala(bool interpretato) {
    const std::string riferimento(comune::TestoLingua(695));
    if (interpretato) return {"BIT ZERO", "BIT REF.", "ZERO", riferimento};
    return {"BIT REF.", "BIT ZERO", riferimento, "ZERO"};
}

TerminaleVariabili TerminaleVariabili::Corrente(const progetto::ModelloProgetto& p, const catalogo::StatoTerminale& s,
                                                const ladder::StatoLadder& l) {
    TerminaleVariabili t;
    const auto& c = s.ConfigurazioneTerminale;
    t.profilo = progetto::ProfiloDaTerminale(s);
    t.interpretato = catalogo::LadderInterpretato(s);
    t.varForm = comune::EspandiLista(catalogo::TrovaChiaveModello(s, "Var_Form"));
    t.varAttr = comune::EspandiLista(catalogo::TrovaChiaveModello(s, "Var_Attr"));
    t.varDim = comune::EspandiLista(catalogo::TrovaChiaveModello(s, "Var_Dim"));
    for (auto* l : {&t.varForm, &t.varAttr, &t.varDim}) l->erase(l->begin());
    for (size_t i = 1; i < s.TabellaVarAttr.size(); ++i)
        t.varAttrTipi.emplace(s.TabellaVarAttr[i].Chiave, s.TabellaVarAttr[i].Valore);
    comune::multiINI ini;
    ini.INIFile(comune::PercorsoFileConfigurazione().string());
    for (size_t n = 1; n < p.PorteSeriali.size(); ++n) {
        Porta porta;
        porta.indPlc = p.PorteSeriali[n].indPlc;
        const std::string sezione = "Proto=" + p.PorteSeriali[n].protocollo;
        ini.ReadINI(sezione, "PLC_Addr", porta.plcAddr);
        ini.ReadINI(sezione, "Var_Area", porta.varArea);
        t.porte.push_back(porta);
    }
    t.numeri = ladder::ConfigurazioneNumeri::Di(s);
    t.data = c.Data;
    t.timers = c.Timers;
    t.counters = c.Counters;
    t.flags = c.Flags;
    t.simbolo = SimboloOperandoDi(p, s, l);
    t.operandoDi = [&l](const std::string& simbolo) {
        ladder::EsitoRicercaOperando e;
        return ladder::CercaIndirizzoSimbolico(simbolo, 0, false, l.TabellaSimboli, e);
    };
    const bool can = t.profilo.CanOpen();
    t.elencoOperandi = [can, &l, &p, &s](const std::string& aree) {
        const ladder::ModelloSimboli m = ladder::ModelloSimboli::Di(s, progetto::DimensioniDi(p, s));
        return ladder::CaricaElencoOperandi(aree, 0, m, can, l.TabellaSimboli, l.Basi);
    };
    return t;
}

EditorVariabile::EditorVariabile(const TerminaleVariabili& t, const progetto::ModelloProgetto& p, BersaglioEditor b)
    : t_(t), p_(p), b_(std::move(b)) {
    Carica();
}

bool EditorVariabile::DisplayGrafico() const { return comune::Maiuscolo(t_.profilo.Display) == "GRAPHIC"; }
bool EditorVariabile::PaginaTesto() const { return comune::Maiuscolo(t_.profilo.Display) == "TEXT"; }
bool EditorVariabile::Grafico() const { return !PaginaTesto(); }
bool EditorVariabile::ConDivisioni() const {
    const std::string m = comune::Maiuscolo(t_.profilo.Modello);
    return DisplayGrafico() && (m == "MODEL=HOR_610" || m == "MODEL=HOR_620" || t_.profilo.PlcPresente());
}
const progetto::Pagina& EditorVariabile::Pagina1() const {
    return p_.Lingue.at(1).Pagine.at(size_t(p_.Flag.PaginaCorrente));
}

std::vector<std::string> EditorVariabile::VoceTipo() const {
    auto it = t_.varAttrTipi.find(v_.tipo);
    if (it == t_.varAttrTipi.end() || it->second.empty()) return {};
    auto voci = comune::EspandiLista(it->second);
    voci.erase(voci.begin());
    return voci;
}

void EditorVariabile::ListaTipi() {
    l_.tipi.clear();
    const std::string& k = b_.tipoOggetto;
    for (const auto& w : t_.varForm) {
        bool si;
        if (k.empty()) si = !progetto::TipoConNumRef(w) && !(t_.profilo.Modello == "Model=QO_719" && Tra(w, {"TIME", "DATE", "DOW"}));
        else if (Tra(k, {"H_ISTO", "V_ISTO"}) || (k == "SLIDE" && !b_.nuovo)) si = true;
        else if (k == "SLIDE") si = w == "SLIDE";
        else if (Contiene(k, "GRAPH")) si = Contiene(w, "GRAPH");
        else if (b_.nuovo) si = w == k;
        else si = Tra(w, {"TACHI", "TACHI_2"});
        if (si) l_.tipi.push_back(w);
    }
    tipoModificabile_ = k.empty() || Contiene(k, "GRAPH");
}

void EditorVariabile::ListePorta() {
    l_.porte.clear();
    byteSelezionabile_ = false;
    for (const auto& w : t_.varAttr) {
        if (Tra(w, {"INTERNAL", "COM_0", "COM_1", "COM_2", "COM_3"})) l_.porte.push_back(w);
        if (w == "BW") byteSelezionabile_ = true;
    }
}

void EditorVariabile::ListeDimensione() {
    l_.dimensioni.clear(), l_.cifre.clear(), l_.punti.clear();
    const auto voci = VoceTipo();
    for (const auto& w : voci) {
        if (Contiene(w, "WIDE") && (w != "BYTE_WIDE" || byteSelezionabile_)) l_.dimensioni.push_back(w);
        else if (Contiene(w, "DIG")) l_.cifre.push_back(w.substr(3));
        else if (Contiene(w, "DOT")) l_.punti.push_back(w.substr(3));
    }
    if (!voci.empty() && !comune::UgualiSenzaMaiuscole(voci.front(), "NONE")) l_.cifre = {std::to_string(voci.front().size())};
    if (Tra(v_.tipo, {"GRAPH", "GRAPH_XY"})) Numeri(0, 255, l_.cifre);
    if (v_.tipo == "GRAPH_GAUSS") l_.cifre = {"0"};
    l_.curve.clear();
    if (DisplayGrafico() && Contiene(v_.tipo, "GRAPH")) {
        l_.curve = {"1"};
        if (v_.tipo == "GRAPH_XY" || (v_.tipo == "GRAPH" && t_.profilo.Colori())) l_.curve.push_back("2");
    }
    if (ConDivisioni()) Numeri(0, 255, l_.divX), Numeri(0, 255, l_.divY);
    else l_.divX.clear(), l_.divY.clear();
}

void EditorVariabile::ListaBit() {
    l_.bit.clear();
    if (!Tra(v_.tipo, {"BIT_STR", "BIT_OBJ"})) return;
    const int ultimo = v_.dimVar == "BYTE_WIDE" ? 7 : v_.dimVar == "WORD_WIDE" ? 15 : v_.dimVar == "LONG_WIDE" ? 31 : -1;
    if (ultimo >= 0) Numeri(0, ultimo, l_.bit);
}

// The station-address and area lists of the chosen port.
void EditorVariabile::CambiaPorta(const std::string& porta) {
    v_.com = Conserva(l_.porte, porta);
    std::string pred;
    if (comune::Maiuscolo(v_.com) == "INTERNAL") {
        Numeri(0, 31, l_.indPlc);
        pred = "0";
        l_.aree = {"None"};
    } else {
        const int n = comune::IniziaCon(v_.com, "COM_") ? int(comune::Val(v_.com.substr(4))) : -1;
        const TerminaleVariabili::Porta vuota;
        const auto& rec = n >= 0 && size_t(n) < t_.porte.size() ? t_.porte[size_t(n)] : vuota;
        l_.indPlc = ConPredefinito(rec.plcAddr, pred);
        if (comune::TrimSpazi(rec.plcAddr).empty()) l_.indPlc = {rec.indPlc.empty() ? "0" : rec.indPlc}, pred = l_.indPlc[0];
        std::string area;
        l_.aree = ConPredefinito(rec.varArea, area);
        if (comune::TrimSpazi(rec.varArea).empty()) l_.aree = {"None"}, area = "None";
        v_.varInt = area;
    }
    v_.indPlc = pred;
    if (comune::Maiuscolo(v_.com) == "INTERNAL") v_.varInt = "None";
    ListaBit();
    Visibilita();
}

void EditorVariabile::CambiaDimensione(const std::string& dimensione) {
    v_.dimVar = Scegli(l_.dimensioni, dimensione);
    ListaBit();
    v_.bit = l_.bit.empty() ? "" : l_.bit.front();
    Visibilita();
}

void EditorVariabile::ImpostaAttributo(Attributo a, bool valore) {
    // A disabled box is not changed: it may hold a tick the model's list leaves out.
    if (!abil_[size_t(a)]) return;
    v_.Attr(a) = valore;
    // SCALE and the engineering units share their four values: ticking SCALE clears ENG.
    if (a == Attributo::CAL && valore) v_.Attr(Attributo::ENG) = false;
    if (a == Attributo::REM && valore && t_.profilo.PlcPresente()) {
        v_.minimoREM = std::clamp(v_.minimoREM, 0, std::max(0, int(l_.datiREM.size()) - 1));
        v_.massimoREM = std::clamp(v_.massimoREM, 0, std::max(0, int(l_.datiREM.size()) - 1));
    }
    if (a == Attributo::ENG && valore && comune::Val(v_.eng[1]) == 0) v_.eng[1] = "1";
    Visibilita();
}

void EditorVariabile::ImpostaOperando(const std::string& testo) {
    v_.indirizzo = testo;
    v_.simbolico = testo.empty() || !t_.simbolo ? "" : t_.simbolo(testo);
}

void EditorVariabile::ConfermaOperando() {
    const int i = Posizione(l_.operandi, comune::Maiuscolo(v_.indirizzo));
    ImpostaOperando(i >= 0 ? l_.operandi[size_t(i)] : l_.operandi.empty() ? "" : l_.operandi.front());
}

void EditorVariabile::ImpostaSimbolico(const std::string& simbolo) {
    v_.simbolico = simbolo;
    if (simbolo.empty()) return;
    const std::string op = t_.operandoDi ? t_.operandoDi(simbolo) : "";
    if (op.empty()) {
        v_.indirizzo.clear();
        return;
    }
    const auto it = std::find(l_.operandi.begin(), l_.operandi.end(), op);
    v_.indirizzo = it != l_.operandi.end() ? *it : l_.operandi.empty() ? "" : l_.operandi.front();
    if (t_.simbolo) v_.simbolico = t_.simbolo(v_.indirizzo);
}

// The colour area of colour displays: the colours always, the font list and blink for the kinds
// drawn with text.
void EditorVariabile::VisibilitaColori() {
    const std::string tipo = comune::Maiuscolo(v_.tipo);
    const bool colori = t_.profilo.Colori();
    vis_.set(size_t(Campo::Colori), colori);
    vis_.set(size_t(Campo::Curva2), colori && Tra(tipo, {"GRAPH", "GRAPH_XY"}));
    const bool testo = colori && !Tra(tipo, {"V_ISTO", "H_ISTO", "GRAPH", "GRAPH_GAUSS", "GRAPH_XY", "SLIDE", "TACHI_2"});
    vis_.set(size_t(Campo::Font), testo);
    vis_.set(size_t(Campo::Lampeggio), testo && tipo != "TACHI");
    vis_.set(size_t(Campo::Esterna), t_.profilo.Interpretato());
}

// On colour displays the sizes with a "1" are drawn with the standard font only.
void EditorVariabile::FiltraDimensioni(bool conserva) {
    l_.dimTesto.clear();
    const bool filtro = t_.profilo.Colori() && v_.colori.Font > 0;
    for (const auto& d : t_.varDim)
        if (!filtro || !Contiene(d, "1")) l_.dimTesto.push_back(d);
    if (conserva) v_.varDim = Conserva(l_.dimTesto, v_.varDim);
    else if (std::find(l_.dimTesto.begin(), l_.dimTesto.end(), v_.varDim) == l_.dimTesto.end())
        v_.varDim = l_.dimTesto.empty() ? "" : l_.dimTesto.front();
}

void EditorVariabile::CambiaFont(int font) {
    v_.colori.Font = std::max(0, font);
    const std::string tipo = comune::Maiuscolo(v_.tipo);
    if (Tra(tipo, {"TACHI", "TACHI_2"})) return;
    FiltraDimensioni();
    Visibilita();
}

bool EditorVariabile::EsternaAbilitata() const { return t_.profilo.Interpretato() && p_.Plc.VariabiliEsterne.size() > 1; }

std::vector<std::string> EditorVariabile::VociEsterne() const {
    std::vector<std::string> voci;
    const auto& e = p_.Plc.VariabiliEsterne;
    for (size_t i = 1; i < e.size(); ++i) voci.push_back(e[i].Data + " - " + e[i].Nome);
    return voci;
}

namespace {
std::pair<std::string, std::string> DividiVoce(const std::string& voce) {
    const auto at = voce.find(" - ");
    if (at == std::string::npos) return {voce, ""};
    return {voce.substr(0, at), voce.substr(at + 3)};
}
}  // namespace

// Only the address changes: type, size and limits stay.
void EditorVariabile::ScegliEsterna(const std::string& voce) { ImpostaOperando(DividiVoce(voce).first); }

void EditorVariabile::ScegliOperando(const std::string& voce) {
    const auto [operando, simbolo] = DividiVoce(voce);
    ImpostaOperando(operando);
    if (!simbolo.empty()) ImpostaSimbolico(simbolo);
}

void EditorVariabile::ScegliDatoREM(bool massimo, const std::string& voce) {
    const int i = Posizione(l_.datiREM, DividiVoce(voce).first);
    (massimo ? v_.massimoREM : v_.minimoREM) = std::max(0, i);
}

const progetto::VariabileEsterna* EditorVariabile::EsternaCollegata() const {
    if (!t_.profilo.Interpretato()) return nullptr;
    return EsternaDiIndirizzo(p_.Plc.VariabiliEsterne, v_.indirizzo);
}

void EditorVariabile::Visibilita() {
    vis_.reset();
    abil_.fill(false);
    VisibilitaColori();
    const auto voci = VoceTipo();
    const bool plc = t_.profilo.PlcPresente();
    const bool interno = comune::Maiuscolo(v_.com) == "INTERNAL";
    const std::string tipo = comune::Maiuscolo(v_.tipo);
    if (Tra(tipo, {"DATE", "TIME", "DOW"})) {
    } else if (interno && plc) {
        vis_.set(size_t(Campo::Operando));
    } else {
        vis_.set(size_t(Campo::IndirizzoNumerico));
    }
    // Terminals whose PLC runs an interpreted ladder reach their variables through it alone.
    const bool portaVisibile = comune::Maiuscolo(t_.profilo.Ladder_Interpretato) == "NO" || !plc;
    vis_.set(size_t(Campo::Porta), portaVisibile);
    vis_.set(size_t(Campo::IndPlc), portaVisibile);
    if (voci.empty()) return;
    vis_.set(size_t(Campo::Area));
    const bool schema = !comune::UgualiSenzaMaiuscole(voci.front(), "NONE");
    const Gruppo g = GruppoDi(tipo, schema);
    const auto& riga = *std::find_if(kTabella.begin(), kTabella.end(), [g](const RigaTabella& r) { return r.gruppo == g; });
    const bool timerCan = tipo == "TIMER" && (t_.profilo.CanOpen() || t_.profilo.DomoticaSi());
    for (size_t i = 0; i < kColonne.size(); ++i) {
        bool si = false;
        switch (riga.regole[i]) {
            case N: break;
            case S: si = true; break;
            case G: si = !DisplayGrafico(); break;
            case D: si = DisplayGrafico(); break;
            case X: si = ConDivisioni(); break;
            case T: si = timerCan; break;
        }
        vis_.set(size_t(kColonne[i]), si);
    }
    // REM: the limits are chosen among the data words.
    if (v_.Attr(Attributo::REM) && plc) {
        for (auto [c, r] : {std::pair{Campo::Minimo, Campo::MinimoREM}, std::pair{Campo::Massimo, Campo::MassimoREM}}) {
            vis_.set(size_t(r), vis_[size_t(c)]);
            vis_.reset(size_t(c));
        }
    }
    vis_.set(size_t(Campo::Ref0), vis_[size_t(Campo::Riferimenti)] && v_.numRef >= 1);
    vis_.set(size_t(Campo::Ref1), vis_[size_t(Campo::Riferimenti)] && v_.numRef >= 2);
    vis_.set(size_t(Campo::TempoGrafico), tipo == "GRAPH");
    vis_.set(size_t(Campo::Pixel), tipo == "TACHI" && t_.profilo.Colori());
    vis_.set(size_t(Campo::Aiuto), g == Gruppo::Str || g == Gruppo::BitStr);
    const bool barra = Tra(tipo, {"H_ISTO", "V_ISTO"});
    vis_.set(size_t(Campo::Byte), barra || (v_.dimVar == "BYTE_WIDE" && byteSelezionabile_));

    // Attributes: allowed by the type's entry and its rules, and offered when the model's list names
    // them too. A flag the type rules out is cleared; one only the model's list leaves out keeps its
    // tick (a variable made for another model keeps what it was given), shown disabled. So does a
    // stored tick the type's entry (or PWD off Can_Open) leaves out, until the type is changed: an
    // untouched OK compiles the attribute word it had.
    std::array<bool, size_t(Attributo::Numero_)> perTipo{};
    for (size_t a = 0; a < size_t(Attributo::Numero_); ++a) perTipo[a] = std::find(voci.begin(), voci.end(), kParole[a]) != voci.end();
    perTipo[size_t(Attributo::PWD)] = perTipo[size_t(Attributo::PWD)] && t_.profilo.CanOpen();
    std::array<bool, size_t(Attributo::Numero_)> salvata{};
    if (!nuova_ && v_.tipo == tipoSalvato_)
        for (size_t a = 0; a < salvata.size(); ++a) salvata[a] = spunteSalvate_[a] && !perTipo[a];
    // The rules clear a flag whatever the record holds.
    auto regola = [&](Attributo a) { perTipo[size_t(a)] = salvata[size_t(a)] = false; };
    if (BarreEGrafici(tipo))
        for (auto a : {Attributo::ENA, Attributo::INIBIT, Attributo::PWD, Attributo::RIC, Attributo::IMM}) regola(a);
    if (t_.profilo.CanOpen()) regola(Attributo::RFS);
    // Bars, sliders and graphs keep their references and size where the index would go, in the record
    // and in the project file: an index there would not survive a save, and the compiled record would
    // index by the size.
    if (progetto::TipoGrafico(tipo)) regola(Attributo::IND);
    // Fonts other than the standard one are drawn without a box.
    if (Tra(tipo, {"STR", "BIT_STR"}) && t_.profilo.Colori() && v_.colori.Font > 0) regola(Attributo::BOX);
    for (size_t a = 0; a < size_t(Attributo::Numero_); ++a) {
        abil_[a] = perTipo[a] && std::find(t_.varAttr.begin(), t_.varAttr.end(), kParole[a]) != t_.varAttr.end();
        if (!perTipo[a] && !salvata[a]) v_.attributi[a] = false;
    }
    vis_.set(size_t(Campo::Index), v_.Attr(Attributo::IND));
    vis_.set(size_t(Campo::Scala), v_.Attr(Attributo::CAL));
    vis_.set(size_t(Campo::Eng), v_.Attr(Attributo::ENG) && !v_.Attr(Attributo::CAL));
    vis_.set(size_t(Campo::Strumento), v_.Attr(Attributo::RIC));
}

bool EditorVariabile::MinimoModificabile() const {
    return !Tra(v_.tipo, {"WORD_64", "STR", "BIT_STR", "OBJ", "BIT_OBJ"});
}
bool EditorVariabile::MassimoModificabile() const { return !Tra(v_.tipo, {"WORD_64", "BIT_STR", "OBJ", "BIT_OBJ"}); }
bool EditorVariabile::LimitiEsadecimali() const { return Esadecimali(v_.tipo); }

std::string EditorVariabile::DidascaliaMinimo() const {
    if (Esadecimali(v_.tipo)) return Testo(642) + " (HEX)";
    if (v_.tipo == "GRAPH_GAUSS") return Testo(688);
    return Testo(642) + " (DEC)";
}
std::string EditorVariabile::DidascaliaMassimo() const {
    if (Esadecimali(v_.tipo)) return Testo(643) + " (HEX)";
    if (Tra(v_.tipo, {"STR", "BIT_STR"})) return Testo(582);
    if (Tra(v_.tipo, {"OBJ", "BIT_OBJ"})) return Testo(584);
    if (v_.tipo == "GRAPH_GAUSS") return Testo(689);
    return Testo(643) + " (DEC)";
}
std::string EditorVariabile::DidascaliaCifre() const {
    if (v_.tipo == "GRAPH") return "Update Time";
    if (v_.tipo == "GRAPH_XY") return "Data Number";
    if (v_.tipo == "TACHI") return "Len.Text";
    return Testo(441);
}

// Limits for the type: fixed for the text and picture kinds, the stored ones (or the REM positions)
// otherwise, in hexadecimal for HEXA and BIN. `r` is the stored record, or none for a new variable.
void EditorVariabile::LimitiPerTipo(const Variabile* r) {
    const std::string mn = r && !r->minimo.empty() ? r->minimo : "0";
    const std::string mx = r && !r->massimo.empty() ? r->massimo : "0";
    const std::string& t = v_.tipo;
    if (t == "WORD_64") v_.minimo = v_.massimo = "0";
    else if (t == "STR") v_.minimo = "0", v_.massimo = comune::Val(mx) > 65535 ? "0" : mx;
    else if (Tra(t, {"BIT_STR", "BIT_OBJ"})) v_.minimo = "0", v_.massimo = "15";
    else if (t == "OBJ") v_.minimo = "0", v_.massimo = comune::Val(mx) < 0 ? "0" : Decimale(comune::Val(mx) + (r ? 1 : 0));
    else if (v_.Attr(Attributo::REM) && t_.profilo.PlcPresente()) {
        // A position beyond the data words stays as stored, shown as no entry, for the checks to refuse.
        // So does a text that is no whole number ("abc", "3.7"), never read as a position.
        auto posizione = [](const std::string& s) {
            const auto n = comune::InteroDecimale(s);
            return n && *n >= INT32_MIN && *n <= INT32_MAX ? int(*n) : -1;
        };
        v_.minimoREM = posizione(mn);
        v_.massimoREM = posizione(mx);
    } else if (Esadecimali(t)) {
        // The 32 bits of a limit stored signed or unsigned (the project file reads both), never clamped;
        // a text no 32 bits hold, or no whole number, shows as it stands, for the checks to refuse.
        auto esadecimale = [](const std::string& s) {
            const auto n = comune::InteroDecimale(s);
            if (!n || *n < -2147483648LL || *n > 4294967295LL) return s;
            return comune::Esadecimale(int32_t(uint32_t(uint64_t(*n))));
        };
        v_.minimo = esadecimale(mn);
        v_.massimo = esadecimale(mx);
    } else {
        v_.minimo = mn, v_.massimo = mx;
    }
}

void EditorVariabile::CambiaTipo(const std::string& tipo) {
    const std::string cifre = v_.cifre, punti = v_.punti;
    const bool prima = Esadecimali(v_.tipo);
    v_.tipo = Scegli(l_.tipi, tipo);
    ListeDimensione();
    v_.dimVar = l_.dimensioni.empty() ? "" : l_.dimensioni.front();
    v_.cifre = std::find(l_.cifre.begin(), l_.cifre.end(), cifre) != l_.cifre.end() ? cifre : l_.cifre.empty() ? "" : l_.cifre.front();
    v_.punti = std::find(l_.punti.begin(), l_.punti.end(), punti) != l_.punti.end() ? punti : l_.punti.empty() ? "" : l_.punti.front();
    ListaBit();
    v_.bit = l_.bit.empty() ? "" : l_.bit.front();
    // The limits typed so far carry over, except to the kinds whose limits are fixed.
    std::string mn = v_.minimo, mx = v_.massimo;
    if (prima != Esadecimali(v_.tipo)) {
        auto conv = [prima](const std::string& s) {
            return prima ? Decimale(double(Esadecimale8(s).value_or(0))) : comune::Esadecimale(comune::AInt32(comune::Val(s)));
        };
        mn = conv(mn), mx = conv(mx);
    }
    // The REM data words chosen carry over as well, never the list's first word in their place.
    const int minimoREM = v_.minimoREM, massimoREM = v_.massimoREM;
    LimitiPerTipo(nullptr);
    v_.minimoREM = minimoREM, v_.massimoREM = massimoREM;
    if (!Tra(v_.tipo, {"STR", "OBJ", "BIT_STR", "BIT_OBJ", "WORD_64"}) && !v_.Attr(Attributo::REM)) {
        if (!ConSegno(v_.tipo) && !Esadecimali(v_.tipo)) {
            if (comune::Val(mn) < 0) mn = "0";
            if (comune::Val(mx) < 0) mx = "0";
        }
        v_.minimo = mn, v_.massimo = mx;
    }
    v_.numRef = v_.numRef < int(l_.numRef.size()) ? v_.numRef : 0;
    v_.numCurve = v_.numCurve < int(l_.curve.size()) ? v_.numCurve : 0;
    v_.divX = Scegli(l_.divX, v_.divX), v_.divY = Scegli(l_.divY, v_.divY);
    if (v_.tipo != "H_ISTO" && v_.tipo != "V_ISTO" && v_.dimVar != "BYTE_WIDE") v_.opzioneByte = 0;
    Visibilita();
}

// The PLC's operands: data words, QO_735's special words, timers, counters, inputs, outputs, flag words.
void EditorVariabile::ListeOperandi() {
    l_.operandi.clear(), l_.datiREM.clear();
    if (t_.profilo.PlcPresente()) {
        const auto& n = t_.numeri;
        if (comune::Maiuscolo(t_.data) != "NONE") {
            const auto e = comune::LeggiEstremi(t_.data, 6);
            for (int i = e.inferiore; i <= e.superiore; ++i) l_.datiREM.push_back(n.prefissoData + Due(i));
            l_.operandi = l_.datiREM;
        }
        if (n.qo735)
            for (int i = 10000; i <= 10006; ++i) l_.operandi.push_back(n.prefissoData + std::to_string(i));
        if (comune::Maiuscolo(t_.timers) != "NONE") {
            const auto e = comune::LeggiEstremi(t_.timers, 5);
            for (int i = e.inferiore; i <= e.superiore; ++i) l_.operandi.push_back(n.prefissoTimer + Due(i));
        }
        if (comune::Maiuscolo(t_.counters) != "NONE") {
            const auto e = comune::LeggiEstremi(t_.counters, 5);
            for (int i = e.inferiore; i <= e.superiore; ++i) l_.operandi.push_back(n.prefissoCounter + Due(i));
        }
        l_.operandi.push_back("INPUT");
        l_.operandi.push_back("OUTPUT");
        if (comune::Maiuscolo(t_.flags) != "NONE") {
            const auto e = comune::LeggiEstremi(t_.flags, 6);
            const std::string pf = n.prefissoData.back() == '.' ? "FLAG." : "FLAG_";
            if (e.inferiore == 0)
                for (int g = 0; g <= e.superiore / 16; ++g) l_.operandi.push_back(pf + Due(16 * g) + ".." + Due(16 * g + 15));
        }
    }
}

void EditorVariabile::Carica() {
    const auto& pagina = Pagina1();
    const int nCelle = int(pagina.Celle.size()) - 1;
    if (b_.cella < 1 || b_.cella > nCelle) b_.cella = std::clamp(b_.cella, 1, std::max(1, nCelle));
    const Variabile* sorgente = nCelle >= 1 ? &*pagina.Celle[size_t(b_.cella)].Var : nullptr;
    cella_ = PaginaTesto() && sorgente && sorgente->inizioVariabile > 0 ? sorgente->inizioVariabile : b_.cella;
    const Variabile* r = nCelle >= 1 && cella_ <= nCelle ? &*pagina.Celle[size_t(cella_)].Var : nullptr;
    nuova_ = !r || r->inizioVariabile < 1;
    if (nuova_) r = nullptr;

    ListaTipi();
    ListePorta();
    l_.dimTesto = t_.varDim;
    // The object's colours and font. On an object just drawn a field never set takes the graphic
    // editors' last colours; on an existing one it is colour 0, as the page draws it and the object's
    // other dialogs read it, so storing the variable leaves it as it was.
    {
        const auto& ogg = pagina.FunzioniGrafiche;
        const progetto::FunzioneGrafica* o = b_.oggetto >= 1 && b_.oggetto < int(ogg.size()) ? &ogg[size_t(b_.oggetto)] : nullptr;
        const int32_t fore = b_.nuovo ? p_.Dati.ForeColorSelected : 0, back = b_.nuovo ? p_.Dati.BackColorSelected : 0;
        auto colore = [o](comune::StringaCompatta progetto::FunzioneGrafica::*campo, int32_t predefinito) {
            return o && !comune::TrimSpazi(o->*campo).empty() ? comune::AInt32(comune::Val(o->*campo)) : predefinito;
        };
        auto& c = v_.colori;
        c.ForeColor = colore(&progetto::FunzioneGrafica::ForeColor, fore);
        c.BackColor = colore(&progetto::FunzioneGrafica::BackColor, back);
        c.ThirdColor = colore(&progetto::FunzioneGrafica::ThirdColor, fore);
        c.FourthColor = colore(&progetto::FunzioneGrafica::FourthColor, fore);
        c.Font = o ? o->Font : 0;
    }
    ListeOperandi();

    if (!r) {
        v_.tipo = !b_.tipoOggetto.empty() && Posizione(l_.tipi, b_.tipoOggetto) >= 0 ? b_.tipoOggetto
                  : l_.tipi.empty()                                                 ? ""
                                                                                    : l_.tipi.front();
        ListeDimensione();
        v_.dimVar = l_.dimensioni.empty() ? "" : l_.dimensioni.front();
        v_.cifre = l_.cifre.empty() ? "" : l_.cifre.front();
        v_.punti = l_.punti.empty() ? "" : l_.punti.front();
        FiltraDimensioni();
        v_.varDim = Posizione(l_.dimTesto, b_.dimensioneTesto) >= 0 ? b_.dimensioneTesto
                    : l_.dimTesto.empty()                         ? ""
                                                                  : l_.dimTesto.front();
        CambiaPorta(t_.profilo.PlcPresente() && Posizione(l_.porte, "INTERNAL") >= 0 ? "INTERNAL"
                    : l_.porte.empty()                                                ? ""
                                                                                      : l_.porte.front());
        ImpostaOperando(l_.operandi.empty() ? "" : l_.operandi.front());
        v_.Attr(Attributo::RFS) = true;
        // All three coefficients 0: the divisor becomes 1 only when ENG is ticked or a formula box left.
        v_.eng = {"0", "0", "0"};
        ListaBit();
        v_.bit = l_.bit.empty() ? "" : l_.bit.front();
        v_.divX = l_.divX.empty() ? "" : l_.divX.front();
        v_.divY = l_.divY.empty() ? "" : l_.divY.front();
        LimitiPerTipo(nullptr);
        maschera_ = 3;
    } else {
        v_.tipo = comune::TrimSpazi(r->tipoVar);
        // A stored type the list lacks (a variable made for another model) is kept, and the list shows it.
        if (!v_.tipo.empty() && Posizione(l_.tipi, v_.tipo) < 0) l_.tipi.push_back(v_.tipo);
        ListeDimensione();
        v_.dimVar = r->dimVar;
        // The size code NORM is the plain size D11: graphic terminals read it so, and so does a text one
        // whose list lacks it; the record changes only when stored.
        v_.varDim = r->varDim == "NORM" && (!PaginaTesto() || Posizione(t_.varDim, "NORM") < 0) ? "D11" : r->varDim;
        // The record's size, shown as no entry when the list lacks it (graphs keep other data there).
        if (!progetto::TipoConNumRef(comune::Maiuscolo(v_.tipo))) FiltraDimensioni(true);
        v_.opzioneByte = v_.dimVar == "BYTE_WIDE" ? (r->BW != 0) : Tra(v_.tipo, {"H_ISTO", "V_ISTO"}) ? (r->cifreVar != 0) : 0;
        v_.punti = std::to_string(r->puntoVar);
        // A picture variable of a graphic page takes its width from its picture when stored; one of a
        // text page keeps the cells it has.
        v_.cifre = Tra(v_.tipo, {"OBJ", "BIT_OBJ"}) && !PaginaTesto() ? "0" : std::to_string(r->cifreVar);
        // A tick shows what the page compiler reads: a flag above 0.
        for (size_t a = 0; a < kCampiAttributo.size(); ++a) v_.attributi[a] = r->*kCampiAttributo[a] > 0;
        spunteSalvate_ = v_.attributi, tipoSalvato_ = v_.tipo;
        if (v_.Attr(Attributo::CAL)) {
            const double quarto = progetto::TipoConNumRef(v_.tipo) ? r->MaxBitScale : r->tMaxENG;
            int i = 0;
            for (double x : {r->sMinENG, r->sMaxENG, r->tMinENG, quarto}) {
                std::string s = Decimale(x);
                v_.scala[size_t(i++)] = s.size() == 1 ? "0" + s : s;
            }
        } else {
            v_.eng = {Decimale(r->sMinENG), Decimale(r->sMaxENG), Decimale(r->tMinENG)};
            v_.strumento = Decimale(r->tMaxENG);
        }
        if (!r->indIndex.empty()) v_.index[0] = r->indIndex;
        v_.index[1] = std::to_string(r->nEleIndex);
        CambiaPorta(r->valCom);
        // An area the port's protocol does not list (a variable made for another protocol) is kept, and
        // the list shows it; the terminal's own PLC has no areas.
        if (comune::Maiuscolo(v_.com) != "INTERNAL" && !r->indVarInt.empty() && Posizione(l_.aree, r->indVarInt) < 0)
            l_.aree.push_back(r->indVarInt);
        v_.varInt = Scegli(l_.aree, r->indVarInt);
        v_.indPlc = Conserva(l_.indPlc, std::to_string(r->indPlc));
        // As the page compiler reads them: set only at 1.
        v_.blink = r->BlinkVariable == 1, v_.coloreDinamico = r->DinamicColor == 1;
        LimitiPerTipo(r);
        ListaBit();
        // A type without bit positions keeps the stored bit index as it stands (the project file reads
        // it as "0"): only a change of type or size clears it.
        v_.bit = l_.bit.empty() ? r->bitIndex : Conserva(l_.bit, r->bitIndex);
        if (t_.profilo.PlcPresente() && comune::Maiuscolo(v_.com) == "INTERNAL") {
            const auto op = ladder::CheckAddressFromIdVar(r->idVariabile, t_.numeri);
            const int pos = op.posizione;
            std::string voce = pos >= 0 && pos < int(l_.operandi.size()) ? l_.operandi[size_t(pos)] : "";
            // A number that names no operand of this model (a variable made for a larger one) gives
            // position 0: it shows as no operand and is kept until one is chosen, never taken for the
            // first data word.
            const bool numero = r->idVariabile.empty() || comune::NumeroDecimale(r->idVariabile);
            if (!numero || (!voce.empty() && comune::Val(ladder::CheckIdVarFromAddress(voce, t_.numeri)) !=
                                                 comune::ArrotondaPari(comune::Val(r->idVariabile))))
                voce.clear();
            ImpostaOperando(voce);
        } else {
            v_.indVariabile = r->idVariabile.empty() ? "0" : r->idVariabile;
        }
        if (GruppoGrafico(v_.tipo)) {
            const int c = r->Num_Ref;
            // Divisions the lists do not offer are kept, shown as no entry, for the checks to refuse.
            v_.divX = Conserva(l_.divX, r->varDim);
            v_.divY = Conserva(l_.divY, std::to_string(r->Div_AsseY));
            if (t_.profilo.PlcPresente() || ConDivisioni()) {
                if (c < 10) v_.numRef = c, v_.numCurve = v_.tipo == "GRAPH_XY" && c < int(l_.curve.size()) ? c : 0;
                else v_.numRef = c % 10, v_.numCurve = c / 10 - 1;
            } else {
                v_.numRef = c;
            }
            // A code whose counts the lists lack shows their first entries; left so, it is stored as it was.
            numRefFuori_ = v_.numRef < 0 || v_.numRef > 2 || v_.numCurve < 0 || v_.numCurve >= int(l_.curve.size());
            if (v_.numRef < 0 || v_.numRef > 2) v_.numRef = 0;
            if (v_.numCurve < 0 || v_.numCurve >= int(l_.curve.size())) v_.numCurve = 0;
            // Both references, the unused ones too: a graph stores them back whatever its count, and
            // an untouched OK must not turn them into 0.
            v_.ref0 = Decimale(r->Ref0);
            v_.ref1 = Decimale(r->Ref1);
        }
        maschera_ = Tra(v_.tipo, {"STR", "BIT_STR", "TACHI"}) ? 11 : Tra(v_.tipo, {"OBJ", "BIT_OBJ"}) ? 19 : 3;
    }
    if (PaginaTesto()) {
        const int cols = std::max(1, t_.profilo.N_cols);
        v_.riga = (cella_ - 1) / cols;
        v_.colonna = (cella_ - 1) % cols;
    }
    Visibilita();
    caricati_ = v_;
}

std::string EditorVariabile::Segnaposto() const {
    if (DisplayGrafico() && GruppoGrafico(comune::Maiuscolo(v_.tipo))) return "";
    return progetto::SegnapostoTesto(v_.tipo, comune::AInt32(comune::ArrotondaPari(comune::Val(v_.cifre))), comune::AInt32(comune::ArrotondaPari(comune::Val(v_.punti))));
}

int EditorVariabile::SpazioTesto(int b) const {
    const auto& celle = Pagina1().Celle;
    const int cols = std::max(1, t_.profilo.N_cols);
    const int fine = std::min(((b - 1) / cols + 1) * cols, int(celle.size()) - 1);
    const int proprio = nuova_ ? -1 : cella_;
    int libero = b - 1;
    auto vuota = [](const std::string& ch) { return ch == " " || ch.empty(); };
    // The run is written in every language: a text another language holds there ends the room as
    // one of the first language does, rather than being written over unseen.
    auto altreVuote = [&](int c) {
        for (size_t l = 2; l < p_.Lingue.size(); ++l) {
            const auto& pg = p_.Lingue[l].Pagine;
            const int n = p_.Flag.PaginaCorrente;
            if (n < 1 || size_t(n) >= pg.size() || size_t(c) >= pg[size_t(n)].Celle.size()) continue;
            if (!vuota(pg[size_t(n)].Celle[size_t(c)].Carattere)) return false;
        }
        return true;
    };
    for (int c = b; c <= fine; ++c) {
        const auto& cl = celle[size_t(c)];
        if (proprio > 0 && cl.Var->inizioVariabile == proprio) {
            libero = c;
            continue;
        }
        // Another variable's cell is never room, whatever it shows.
        if (cl.Var->inizioVariabile > 0 || !vuota(cl.Carattere) || !altreVuote(c)) break;
        libero = c;
    }
    return libero - b + 1;
}

int EditorVariabile::SpazioDisponibile() const {
    if (PaginaTesto()) return SpazioTesto(v_.colonna + v_.riga * std::max(1, t_.profilo.N_cols) + 1);
    if (!DisplayGrafico()) return 0;
    const auto& ogg = Pagina1().FunzioniGrafiche;
    const double x = b_.oggetto >= 1 && b_.oggetto < int(ogg.size()) ? comune::Val(ogg[size_t(b_.oggetto)].X) : 0;
    const double cella = comune::ArrotondaPari(double(t_.profilo.LarghezzaPixel) / std::max(1, t_.profilo.N_cols));
    return comune::AInt32(comune::ArrotondaPari((t_.profilo.LarghezzaPixel - x) / std::max(1.0, cella)));
}

Variabile EditorVariabile::Record() const {
    const auto& pagina = Pagina1();
    Variabile r = cella_ >= 1 && cella_ < int(pagina.Celle.size()) ? *pagina.Celle[size_t(cella_)].Var : Variabile{};
    const std::string tipo = comune::Maiuscolo(v_.tipo);
    const bool plc = t_.profilo.PlcPresente();
    r.tipoVar = v_.tipo;
    r.dimVar = v_.dimVar;
    r.varDim = v_.varDim;
    r.indVarInt = v_.varInt;
    r.cifreVar = Tra(tipo, {"H_ISTO", "V_ISTO"}) ? int16_t(v_.opzioneByte) : comune::AInt16(comune::ArrotondaPari(comune::Val(v_.cifre)));
    r.puntoVar = comune::AInt16(comune::ArrotondaPari(comune::Val(v_.punti)));
    // What the dialog shows as it was loaded is stored as the record holds it: a flag of 5 stays 5, a
    // number written "0012" stays so, and the saved file comes back as it was read.
    const bool salvato = !nuova_;
    for (size_t a = 0; a < kCampiAttributo.size(); ++a)
        if (!salvato || (r.*kCampiAttributo[a] > 0) != v_.attributi[a]) r.*kCampiAttributo[a] = v_.attributi[a] ? 1 : 0;
    // (a text that is no number at all is written as its number, as the compile reads it).
    auto tenuto = [&](const std::string& ora, const std::string& caricato, const std::string& registrato) {
        return salvato && ora == caricato && ora == registrato && comune::InteroDecimale(registrato).has_value();
    };
    if (!tenuto(v_.index[0], caricati_.index[0], r.indIndex)) r.indIndex = Decimale(comune::Val(v_.index[0]));
    r.nEleIndex = comune::AInt16(comune::ArrotondaPari(comune::Val(v_.index[1])));
    r.valCom = v_.com;
    r.indPlc = comune::AInt16(comune::ArrotondaPari(comune::Val(v_.indPlc)));
    r.bitIndex = v_.bit;
    r.BW = v_.dimVar == "BYTE_WIDE" && v_.opzioneByte == 0 ? 0 : 1;
    if (t_.profilo.Colori()) {
        if (!salvato || (r.BlinkVariable == 1) != v_.blink) r.BlinkVariable = v_.blink;
        if (!salvato || (r.DinamicColor == 1) != v_.coloreDinamico) r.DinamicColor = v_.coloreDinamico;
    }

    // Address: an operand of the terminal's PLC as its variable number, or a number on an outside device.
    if (plc && comune::Maiuscolo(v_.com) == "INTERNAL") {
        if (Tra(tipo, {"DATE", "TIME", "DOW"})) r.idVariabile = "0";
        else if (const std::string id = ladder::CheckIdVarFromAddress(v_.indirizzo, t_.numeri); !id.empty()) r.idVariabile = id;
    } else if (!tenuto(v_.indVariabile, caricati_.indVariabile, r.idVariabile)) {
        r.idVariabile = Decimale(comune::Val(v_.indVariabile));
    }

    // Limits.
    r.minimo = r.massimo = "0";
    if (v_.Attr(Attributo::REM) && plc) {
        // A position left as loaded keeps its stored text ("0005" stays so).
        const Variabile& o = *pagina.Celle[size_t(std::clamp(cella_, 0, int(pagina.Celle.size()) - 1))].Var;
        const bool come = salvato && caricati_.Attr(Attributo::REM);
        r.minimo = come && v_.minimoREM == caricati_.minimoREM ? o.minimo : std::to_string(v_.minimoREM);
        r.massimo = come && v_.massimoREM == caricati_.massimoREM ? o.massimo : std::to_string(v_.massimoREM);
    } else if (Esadecimali(tipo)) {
        // A limit left as it was shown keeps its stored text (4294967295 stays so, not -1).
        const Variabile& o = *pagina.Celle[size_t(std::clamp(cella_, 0, int(pagina.Celle.size()) - 1))].Var;
        const bool come = salvato && Esadecimali(comune::Maiuscolo(caricati_.tipo)) && !caricati_.Attr(Attributo::REM);
        r.minimo = come && v_.minimo == caricati_.minimo ? o.minimo : std::to_string(Esadecimale8(v_.minimo).value_or(0));
        r.massimo = come && v_.massimo == caricati_.massimo ? o.massimo : std::to_string(Esadecimale8(v_.massimo).value_or(0));
    } else if (Tra(tipo, {"OBJ", "BIT_OBJ"})) {
        r.massimo = Decimale(comune::Val(v_.massimo) - 1);
        r.minimo = v_.minimo;
    } else if (Tra(tipo, {"STR", "BIT_STR"})) {
        r.minimo = "0";
        r.massimo = tipo == "BIT_STR" && comune::Val(v_.massimo) > 15 ? "15" : v_.massimo;
    } else {
        r.minimo = v_.minimo, r.massimo = v_.massimo;
    }

    // Scale addresses (data-word numbers) or the engineering terms.
    if (v_.Attr(Attributo::CAL)) {
        const std::string pref = t_.numeri.prefissoData;
        // A one-digit word reads with a 0 in front, as the box shows it once left (5 is DATA_05).
        auto dato = [&](const std::string& s) {
            const std::string t = pref + (s.size() == 1 ? "0" + s : s);
            if (t.size() < 7) return 0.0;
            const double i = comune::Val(t.substr(5));
            return i > t_.numeri.D - 1 ? 0.0 : i;
        };
        r.sMinENG = dato(v_.scala[0]);
        r.sMaxENG = dato(v_.scala[1]);
        r.tMinENG = dato(v_.scala[2]);
        (progetto::TipoConNumRef(v_.tipo) ? r.MaxBitScale : r.tMaxENG) = dato(v_.scala[3]);
    } else {
        r.sMinENG = comune::Val(v_.eng[0]);
        r.sMaxENG = comune::Val(v_.eng[1]);
        r.tMinENG = comune::Val(v_.eng[2]);
        r.tMaxENG = comune::Val(v_.strumento);
    }

    // Graph and gauge values come from the object on graphic pages.
    const bool divisioni = ConDivisioni() || (DisplayGrafico() && plc);
    if (GruppoGrafico(tipo) && divisioni) {
        r.varDim = v_.divX;
        r.Div_AsseY = comune::AInt16(comune::Val(v_.divY));
    }
    if (!PaginaTesto()) {
        const auto& ogg = pagina.FunzioniGrafiche;
        const progetto::FunzioneGrafica vuoto;
        const auto& o = b_.oggetto >= 1 && b_.oggetto < int(ogg.size()) ? ogg[size_t(b_.oggetto)] : vuoto;
        if (progetto::TipoConNumRef(tipo)) {
            r.bitIndex = o.Attr;
            r.tMaxENG = comune::Val(o.Attr2);
            r.Ref0 = r.Ref1 = 0;
            r.Num_Ref = 0;
        }
        const double w = comune::Val(o.Attr), h = comune::Val(o.Attr2);
        const double cw = comune::ArrotondaPari(double(t_.profilo.LarghezzaPixel) / std::max(1, t_.profilo.N_cols));
        const double ch = comune::ArrotondaPari(double(t_.profilo.AltezzaPixel) / std::max(1, t_.profilo.N_rows));
        if (Tra(tipo, {"GRAPH", "GRAPH_GAUSS", "GRAPH_XY"})) {
            r.Ref0 = comune::Val(v_.ref0), r.Ref1 = comune::Val(v_.ref1);
            const int c = std::min(v_.numCurve, 15) + 1, rr = std::min(v_.numRef, 16);
            const std::string m = comune::Maiuscolo(t_.profilo.Modello);
            const auto& stored = *pagina.Celle[size_t(std::clamp(cella_, 0, int(pagina.Celle.size()) - 1))].Var;
            if (salvato && numRefFuori_ && v_.numRef == caricati_.numRef && v_.numCurve == caricati_.numCurve && v_.tipo == caricati_.tipo)
                r.Num_Ref = stored.Num_Ref;
            else if (plc || (tipo == "GRAPH_XY" && (m == "MODEL=HOR_620" || m == "MODEL=HOR_610")))
                r.Num_Ref = comune::AInt16(comune::Val(comune::Esadecimale(c) + comune::Esadecimale(rr)));
            else r.Num_Ref = int16_t(rr);
        } else if (Tra(tipo, {"TACHI", "TACHI_2"})) {
            const bool altezza = h < w;
            const double d = altezza ? h : w, passo = std::max(1.0, altezza ? ch : cw);
            double raggio;
            if (tipo == "TACHI") {
                const bool dispari = int64_t(comune::ArrotondaPari(d / passo)) % 2 != 0;
                raggio = dispari ? (d - passo) / 2 - 2 : d / 2 - 2;
            } else {
                raggio = d - 2;
            }
            r.Num_Ref = comune::AInt16(std::max(1.0, comune::ArrotondaPari(raggio)));
        }
        // A picture variable carries its picture's size in character cells (the image list keeps it in
        // pixels on the object) and its last picture number as the upper scale term.
        if (Tra(v_.tipo, {"OBJ", "BIT_OBJ"}) && b_.oggetto >= 1 && b_.oggetto < int(ogg.size())) {
            r.cifreVar = comune::AInt16(comune::ArrotondaPari(w / std::max(1.0, cw)));
            r.nEleIndex = comune::AInt16(comune::ArrotondaPari(h / std::max(1.0, ch)));
            r.sMinENG = 0, r.sMaxENG = comune::Val(r.massimo), r.tMinENG = 0, r.tMaxENG = 0;
        }
    }
    return r;
}

}  // namespace parvela::text
