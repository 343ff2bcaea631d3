/*
 * Backs the dialog that edits a menu object on a terminal page. A TerminaleMenu snapshot of the
 * terminal and project feeds the choice lists (macros, ports, PLC addresses, sizes), while a
 * StatoMenu holds the values being edited. CaricaMenu and ColoriDaOggetto fill that state from the
 * model, the filters and checks work on it, and SalvaMenu writes it back. The checks only report,
 * and SalvaMenu does not call them, so a caller has to run them first. Language 1 carries the
 * settings shared by all languages; only the entry texts belong to the edited language.
 */
#include "graphic/EditorMenu.h"

#include <algorithm>
#include <cmath>

#include "catalogue/ConfigurazioneTerminale.h"
#include "catalogue/FileConfigurazione.h"
#include "catalogue/VocabolarioMacro.h"
#include "common/CaratteriTerminale.h"
#include "common/Codifica.h"
#include "common/ListaIntervalli.h"
#include "common/MultiIni.h"
#include "common/OffsetLingua.h"
#include "common/StatoComune.h"
#include "common/Testo.h"
#include "graphic/InputTesto.h"
#include "project/CampiAdattati.h"
#include "project/DimensioniProgetto.h"
#include "project/ProfiloCatalogo.h"

namespace parvela::grafico {

using progetto::MenuGrafico;
using progetto::ModelloProgetto;
using progetto::Ub;

namespace {

bool Si(const std::string& v) { return comune::Maiuscolo(v) == "YES"; }

// Drops the element at index 0 of an expanded list, so that what remains counts from 0 like the
// choice lists. An empty list comes back unchanged.
std::vector<std::string> SenzaVoceZero(std::vector<std::string> l) {
    if (!l.empty()) l.erase(l.begin());
    return l;
}

// The clamp comes before the cast because converting a double outside int's range is undefined:
// "3000000000" gives 2147483647.
int Numero(const std::string& s) { return static_cast<int>(std::clamp(comune::Val(s), -2147483648.0, 2147483647.0)); }

}  // namespace

// Takes everything the menu functions need from the project and terminal state in one go, so they
// can work on the snapshot alone. It is a copy: after a change of model, ports or protocol it must
// be built again.
TerminaleMenu TerminaleMenu::Corrente(const ModelloProgetto& p, const catalogo::StatoTerminale& s) {
    const auto& c = s.ConfigurazioneTerminale;
    TerminaleMenu t;
    t.modello = c.LineaModello;
    t.ricette = c.Ricette;
    t.canOpen = c.Can_Open;
    t.cpuArm = c.CpuARM;
    t.micro36109 = c.Micro36109;
    t.plc = progetto::ProfiloDaTerminale(s).PlcPresente();
    t.colori = Si(c.DisplayColori);
    t.varAttr = SenzaVoceZero(comune::EspandiLista(catalogo::TrovaChiaveModello(s, "Var_Attr")));
    t.varDim = SenzaVoceZero(comune::EspandiLista(catalogo::TrovaChiaveModello(s, "Var_Dim")));
    t.prefissoData = s.PrefissiAree.Data;
    t.ultimoData = progetto::DimensioniDi(p, s).NumData - 1;  // the document's own model
    t.setCaratteri = comune::AInt32(std::trunc(comune::Val(p.Dati.setCaratteri)));
    t.italiano = comune::OffsetLingua() == 0;
    // X_max and Y_max are the last pixel coordinates, hence the + 1: 239 means 240 pixels. The
    // lower bounds of 1 here and on the cell sizes keep later divisions and products away from
    // zero.
    t.larghezza = std::max(1, c.X_max + 1);
    t.altezza = std::max(1, c.Y_max + 1);
    // Halves round to the even number: 100 pixels over 40 columns is 2.5 and gives a cell of 2.
    t.pixelColonna = std::max(1, static_cast<int>(comune::ArrotondaPari(double(t.larghezza) / std::max(1, c.N_cols))));
    t.pixelRiga = std::max(1, static_cast<int>(comune::ArrotondaPari(double(t.altezza) / std::max(1, c.N_rows))));
    comune::multiINI ini;
    ini.INIFile(comune::PercorsoFileConfigurazione().string());
    // The project's ports are used from index 1, but they are appended here from 0.
    // PorteSeriali[1] therefore becomes porte[0], the entry IndirizziPlcMenu reads for COM_0.
    for (size_t n = 1; n < p.PorteSeriali.size(); ++n) {
        Porta porta;
        porta.indPlc = p.PorteSeriali[n].indPlc;
        ini.ReadINI("Proto=" + p.PorteSeriali[n].protocollo, "PLC_Addr", porta.plcAddr);
        t.porte.push_back(porta);
    }
    return t;
}

catalogo::TerminaleMacro TerminaleMenu::Macro() const {
    catalogo::TerminaleMacro m;
    m.modello = modello;
    m.ricette = ricette;
    m.canOpen = canOpen;
    m.cpuArm = cpuArm;
    m.micro36109 = micro36109;
    m.plc = plc;
    return m;
}

std::vector<MacroMenu> CaricaMacroDisponibili(std::string_view testoCfg, const TerminaleMenu& t) {
    std::vector<MacroMenu> r;
    for (const catalogo::DefinizioneMacro& d : LeggiVocabolarioMacro(testoCfg, t.Macro(), catalogo::ProfiloMacro::Menu).macro)
        r.push_back({d.nome, d.definizione});
    return r;
}

// Parses one definition without its macro name: the added "=" stands where a name would end,
// leaving the name empty. The result gives the parameters and the two labels in the wanted
// language.
CampiMacro CampiParametri(const std::string& definizione, bool italiano) {
    const catalogo::DefinizioneMacro d = catalogo::AnalizzaDefinizione("=" + definizione, catalogo::ProfiloMacro::Menu);
    CampiMacro c;
    c.parametri = d.parametri;
    c.etichettaA = d.Etichetta(0, italiano, catalogo::ProfiloMacro::Menu);
    c.etichettaB = d.Etichetta(1, italiano, catalogo::ProfiloMacro::Menu);
    return c;
}

// Keeps the order of the terminal's own list. With COM_0 then INTERNAL, a PLC terminal preselects
// index 1 and one without a PLC index 0.
ListaScelta PorteMenu(const TerminaleMenu& t) {
    ListaScelta l;
    for (const std::string& v : t.varAttr)
        if (v == "INTERNAL" || v == "COM_0" || v == "COM_1" || v == "COM_2" || v == "COM_3") l.voci.push_back(v);
    if (l.voci.empty()) return l;
    // A PLC terminal whose list lacks INTERNAL takes the first port, as one without a PLC does.
    const auto interno = std::find(l.voci.begin(), l.voci.end(), "INTERNAL");
    l.scelta = t.plc && interno != l.voci.end() ? static_cast<int>(interno - l.voci.begin()) : 0;
    return l;
}

// Builds the address choices for a port: 0 to 31 for INTERNAL, otherwise the protocol's list read
// by TerminaleMenu::Corrente. The list can come back empty when the protocol gives only defaults
// in brackets.
ListaScelta IndirizziPlcMenu(const std::string& porta, const TerminaleMenu& t) {
    ListaScelta l;
    if (porta == "INTERNAL") {
        for (int i = 0; i < 32; ++i) l.voci.push_back(std::to_string(i));
        l.scelta = 0;
        return l;
    }
    // The digit of COM_n indexes porte directly. A name of another form gets porte.size(), which
    // fails the range test below and selects the blank port; a character below '0' wraps to a huge
    // index and ends there too.
    const size_t n = porta.size() == 5 && comune::IniziaCon(porta, "COM_") ? size_t(porta[4] - '0') : t.porte.size();
    const TerminaleMenu::Porta vuota;
    const TerminaleMenu::Porta& p = n < t.porte.size() ? t.porte[n] : vuota;
    const std::vector<std::string> voci = SenzaVoceZero(comune::EspandiLista(p.plcAddr));
    // With no list from the protocol, the address stored in the project for this port is the only
    // choice, or "0" if it is blank.
    if (voci.empty()) {
        l.voci.push_back(p.indPlc.empty() ? "0" : p.indPlc);
        l.scelta = 0;
        return l;
    }
    std::vector<std::string> predefiniti;
    for (const std::string& v : voci) {
        // An entry in brackets marks a default and is not itself offered; a missing closing
        // bracket is tolerated. From 1, 2, (2) the choices are 1 and 2, with index 1 selected.
        if (!v.empty() && v.front() == '(') predefiniti.push_back(v.substr(1, v.size() >= 2 && v.back() == ')' ? v.size() - 2 : v.size() - 1));
        else l.voci.push_back(v);
    }
    if (l.voci.empty()) return l;
    l.scelta = 0;
    // A default counts only if it is also listed without brackets; when several match, the last
    // one wins.
    for (const std::string& d : predefiniti) {
        const auto i = std::find(l.voci.begin(), l.voci.end(), d);
        if (i != l.voci.end()) l.scelta = static_cast<int>(i - l.voci.begin());
    }
    return l;
}

std::vector<std::string> DimensioniMenu(const TerminaleMenu& t, int font) {
    if (!t.colori) return {"D11", "D12", "D13"};
    return DimensioniOfferte(t.varDim, font, true);
}

// Selects a stored value even when the terminal does not offer it, by adding it at the end, so
// opening a menu does not silently change it. An empty value leaves the selection alone.
void SelezionaOAggiungi(ListaScelta& l, const std::string& valore) {
    if (valore.empty()) return;
    auto i = std::find(l.voci.begin(), l.voci.end(), valore);
    if (i == l.voci.end()) {
        l.voci.push_back(valore);
        // push_back may reallocate the vector, so the iterator is taken afresh before the index is
        // computed.
        i = l.voci.end() - 1;
    }
    l.scelta = static_cast<int>(i - l.voci.begin());
}

// Fields that are blank or zero in the model leave the state's present values standing, so the
// caller sets the defaults beforehand. Settings come from language 1 and texts from the current
// language. Model entries count from 1 and the state's from 0; entries past numItem are not
// touched.
void CaricaMenu(StatoMenu& s, const MenuGrafico& l1, const MenuGrafico& corrente) {
    if (l1.NumItem > 0) s.numItem = std::clamp<int>(l1.NumItem, 1, 8);
    if (!l1.DimItem.empty()) s.dimensione = l1.DimItem;
    // The model stores the cursor from 1, with 0 for unset, and the state from 0: a stored 3
    // becomes 2. SalvaMenu adds the 1 back.
    if (l1.CursorShape > 0) s.cursore = std::clamp(l1.CursorShape - 1, 0, 4);
    // The first five characters are the area prefix, which the editor does not show; a value of
    // seven characters keeps its last two.
    if (!l1.AddrPos.empty()) s.addrPos = l1.AddrPos.size() > 5 ? l1.AddrPos.substr(5) : std::string();
    for (int i = 1; i <= s.numItem; ++i) {
        VoceEditorMenu& v = s.voci[size_t(i - 1)];
        const progetto::VoceMenu& m = l1.Voci[size_t(i)];
        v.testo = corrente.Voci[size_t(i)].Text;
        v.macro = m.Macro;
        v.indirizzo = m.Address;
        v.com = m.ValCom;
        v.indPlc = m.IndPlc;
        v.valore = std::to_string(m.Value);
    }
}

// Non-digits are dropped before the limit is applied: "7a0000" becomes "70000" and then "65535".
// Empty input stays empty, and leading zeros are kept.
std::string FiltraParametro(const std::string& testo) {
    std::string r;
    for (char c : testo)
        if (c >= '0' && c <= '9') r += c;
    if (!r.empty() && comune::Val(r) > 65535) r = "65535";
    return r;
}

// Same filtering, limited to the last data index of the model: with 99, "1x20" becomes "120" and
// then "99". A negative limit gives "0".
std::string FiltraIndirizzoPosizione(const std::string& testo, int ultimoData) {
    std::string r;
    for (char c : testo)
        if (c >= '0' && c <= '9') r += c;
    if (!r.empty() && comune::Val(r) > ultimoData) r = std::to_string(std::max(0, ultimoData));
    return r;
}

std::string CompletaIndirizzoPosizione(const std::string& testo) {
    if (testo.empty()) return "00";
    if (testo.size() == 1) return "0" + testo;
    return testo;
}

// Measures the room from the menu's corner to the display's edges against the room the menu needs,
// both in character cells; comparing the two is left to the caller. Available cells are rounded,
// so 17.5 columns count as 18.
SpazioMenu ControllaSpazioMenu(double x, double y, const TerminaleMenu& t, const StatoMenu& s) {
    SpazioMenu sp;
    sp.colonneDisponibili = static_cast<int>(comune::ArrotondaPari((t.larghezza - x) / std::max(1, t.pixelColonna)));
    sp.righeDisponibili = static_cast<int>(comune::ArrotondaPari((t.altezza - y) / std::max(1, t.pixelRiga)));
    const int xf = s.dimensione.size() >= 2 ? s.dimensione[1] - '0' : 0;
    const int yf = s.dimensione.size() >= 3 ? s.dimensione[2] - '0' : 0;
    size_t lunga = 0;
    for (const VoceEditorMenu& v : s.voci) lunga = std::max(lunga, v.testo.size());
    // The digits of the size code are width and height multipliers, and two columns are added to
    // the longest text. D12 with 8 characters and 4 entries needs 1 * (8 + 2) = 10 columns and 2 *
    // 4 = 8 rows.
    sp.colonneNecessarie = xf * (static_cast<int>(lunga) + 2);
    sp.righeNecessarie = yf * s.numItem;
    return sp;
}

// Accepts D11 to D44. ControllaSpazioMenu reads the same two digits without checking them, so a
// code should pass here first.
bool DimensioneMenuValida(const std::string& codice) {
    auto cifra = [](char c) { return c >= '1' && c <= '4'; };
    return codice.size() == 3 && codice[0] == 'D' && cifra(codice[1]) && cifra(codice[2]);
}

std::string MessaggioDimensioneMenu(const std::string& codice) {
    constexpr int kDimensioneNonValida = 9650;
    return std::string(comune::TestoLingua(kDimensioneNonValida)) + " \"" + comune::DaSingoloByte(codice) + "\"";
}

// Returns the first empty entry counted from 1, as the message shows it; 0 means that all entries
// in use have a text.
int VoceSenzaTesto(const StatoMenu& s) {
    for (int i = 1; i <= s.numItem; ++i)
        if (s.voci[size_t(i - 1)].testo.empty()) return i;
    return 0;
}

std::string MessaggioVoceSenzaTesto(int voce) {
    return std::string(comune::TestoLingua(121)) + "\r\n" + std::string(comune::TestoLingua(433)) + " : " + std::to_string(voce);
}

std::string MessaggioSpazio(const SpazioMenu& sp) {
    // Pads to at least three digits and adds the sign last, so 7 reads "007" and -5 reads "-005".
    auto tre = [](int n) {
        std::string s = std::to_string(std::abs(n));
        if (s.size() < 3) s.insert(0, 3 - s.size(), '0');
        return n < 0 ? "-" + s : s;
    };
    const std::string caratteri(comune::TestoLingua(137));
    return std::string(comune::TestoLingua(134)) + "\r\n" + std::string(comune::TestoLingua(135)) + "X= " + tre(sp.colonneDisponibili) +
           " Y= " + tre(sp.righeDisponibili) + " " + caratteri + "\r\n" + std::string(comune::TestoLingua(136)) + "X= " +
           tre(sp.colonneNecessarie) + " Y= " + tre(sp.righeNecessarie) + " " + caratteri + "\r\n";
}

// Returns the message for the first value that does not fit its model field, or an empty string
// when all fit. It belongs before SalvaMenu, whose number conversion would clamp an oversized
// value without a word.
std::string ValoreMenuFuoriCampo(const StatoMenu& s) {
    constexpr int kNonEntra = 9874, kVoce = 9871;
    auto descrivi = [](int voce, const progetto::CampoAdattato& c, const std::string& t) {
        return std::string(comune::TestoLingua(kNonEntra)) + "\r\n" +
               (voce ? std::string(comune::TestoLingua(kVoce)) + " " + std::to_string(voce) + ": " : std::string()) +
               comune::DaSingoloByte(progetto::DescriviFuoriCampo(c, t));
    };
    // Tested in its stored form, counted from 1, not as the state holds it.
    const std::string cursore = std::to_string(s.cursore + 1);
    if (!progetto::ValoreCampo(progetto::kCursoreMenu, cursore)) return descrivi(0, progetto::kCursoreMenu, cursore);
    if (!progetto::ValoreCampo(progetto::kPosizioneMenu, s.addrPos)) return descrivi(0, progetto::kPosizioneMenu, s.addrPos);
    for (int i = 1; i <= s.numItem && i <= int(s.voci.size()); ++i) {
        const VoceEditorMenu& v = s.voci[size_t(i - 1)];
        const std::pair<const progetto::CampoAdattato*, const std::string*> campi[] = {
            {&progetto::kPlcVoceMenu, &v.indPlc}, {&progetto::kIndirizzoVoceMenu, &v.indirizzo}, {&progetto::kValoreVoceMenu, &v.valore}};
        for (const auto& [c, t] : campi)
            if (!progetto::ValoreCampo(*c, *t)) return descrivi(i, *c, *t);
    }
    return {};
}

// Pages, menus, objects and languages are indexed without checks, so the caller must pass existing
// ones. The space figures should come from ControllaSpazioMenu on this same state, since the
// object's size is derived from them.
void SalvaMenu(ModelloProgetto& p, int pagina, int menu, int oggetto, int lingua, const StatoMenu& s,
               const TerminaleMenu& t, const SpazioMenu& sp) {
    const size_t pg = size_t(pagina), m = size_t(menu), o = size_t(oggetto);
    MenuGrafico& l1 = p.Lingue[1].Pagine[pg].MenuGrafici[m];
    MenuGrafico& cor = p.Lingue[size_t(lingua)].Pagine[pg].MenuGrafici[m];
    l1.DimItem = s.dimensione;
    l1.NumItem = static_cast<int16_t>(s.numItem);
    l1.CursorShape = static_cast<int16_t>(s.cursore + 1);
    l1.AddrPos = t.prefissoData + s.addrPos;
    // All eight entries are visited so that those beyond numItem are reset in language 1 and a
    // shortened menu keeps no old macros there. When the edited language is 1, cor and l1 are the
    // same menu; setting the fields one by one preserves the text just written.
    for (int i = 1; i <= 8; ++i) {
        progetto::VoceMenu& v = l1.Voci[size_t(i)];
        if (i <= s.numItem) {
            const VoceEditorMenu& e = s.voci[size_t(i - 1)];
            cor.Voci[size_t(i)].Text = e.testo;
            v.Macro = e.macro;
            v.Address = e.indirizzo;
            v.ValCom = e.com;
            v.IndPlc = e.indPlc;
            v.Value = Numero(e.valore);
        } else {
            v = progetto::VoceMenu{};
        }
    }
    // Cells become pixels: 10 columns of 8 pixels give a width of 80. Both sizes go to the object
    // in every language, keeping its rectangle the same in each.
    const std::string larghezza = std::to_string(t.pixelColonna * sp.colonneNecessarie);
    const std::string altezza = std::to_string(t.pixelRiga * sp.righeNecessarie);
    for (int l = 1; l <= Ub(p.Lingue); ++l) {
        progetto::FunzioneGrafica& f = p.Lingue[size_t(l)].Pagine[pg].FunzioniGrafiche[o];
        f.Attr = larghezza;
        f.Attr2 = altezza;
    }
    // On monochrome displays the object's colours and font stay as they were.
    if (t.colori) {
        progetto::FunzioneGrafica& f = p.Lingue[1].Pagine[pg].FunzioniGrafiche[o];
        f.ForeColor = std::to_string(s.fore);
        f.BackColor = std::to_string(s.back);
        f.ThirdColor = std::to_string(s.third);
        f.Font = static_cast<int16_t>(s.font);
    }
}

// The reading counterpart of the colour block in SalvaMenu; CaricaMenu does not load these four
// values, so it has to be called as well.
void ColoriDaOggetto(StatoMenu& s, const progetto::FunzioneGrafica& f) {
    s.fore = Numero(f.ForeColor);
    s.back = Numero(f.BackColor);
    s.third = Numero(f.ThirdColor);
    s.font = f.Font;
}

}  // namespace parvela::grafico
