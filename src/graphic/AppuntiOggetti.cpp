#include "graphic/EditorPagina.h"
#include "project/PuliziaImmagini.h"
#include "graphic/EditorPaginaInterno.h"
#include "graphic/Bitmap.h"
#include "graphic/CRect.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "catalogue/FinestraAllarme.h"
#include "common/MessaggioRisorsa.h"
#include "common/ServiziProgetto.h"
#include "common/Testo.h"
#include "graphic/FontTerminale.h"
#include "graphic/ListaImmagini.h"
#include "project/ModelloVuoto.h"

namespace parvela::grafico {

using progetto::Cella;
using progetto::Lingua;
using progetto::MenuGrafico;
using progetto::PulsanteGrafico;
using progetto::Redim;
using progetto::RedimPreserve;
using progetto::Ub;

using namespace interno;

namespace {

// A pasted variable on a port the terminal lacks (a page from a project of another model) takes the
// port the variable editor offers first here, INTERNAL on a terminal with a PLC, and on a serial port
// that port protocol's first memory area; what changed goes to the paste's outcome for the message.
void AdattaPorta(Cella& cella, const ModelloProgetto& p, const ContestoEditor& c, EsitoIncolla& e) {
    const progetto::Variabile& v = *cella.Var;
    if (c.porte.empty() || v.valCom.empty()) return;
    const std::string porta = comune::Maiuscolo(comune::TrimSpazi(v.valCom));
    auto offerta = [&](const std::string& x) { return std::find(c.porte.begin(), c.porte.end(), x) != c.porte.end(); };
    if (offerta(porta)) return;
    std::string nuova;
    if (c.plc && offerta("INTERNAL")) nuova = "INTERNAL";
    for (const std::string& x : c.porte)
        if (nuova.empty() && x != "INTERNAL") nuova = x;
    if (nuova.empty()) return;
    progetto::Variabile& m = cella.Var.Modifica();
    e.porteCambiate.push_back(m.valCom + " -> " + nuova);
    m.valCom = nuova;
    if (nuova != "INTERNAL") {
        std::vector<std::string> protocolli;
        for (size_t i = 1; i < p.PorteSeriali.size(); ++i) protocolli.push_back(p.PorteSeriali[i].protocollo);
        // A protocol that names no area leaves the one the variable had.
        if (std::string area = comune::PrimaAreaProtocollo(nuova, protocolli, false); !area.empty()) m.indVarInt = area;
    }
}

// An object larger than the area: moved in to the left or top edge, it still passes the far one.
// Says its place and size, or "".
std::string OltreRecinto(const FunzioneGrafica& f, const Recinto& d) {
    CRect r;
    r.Carica(f, 1);
    const bool linea = comune::Maiuscolo(f.Tipo) == "LINE";
    const auto [finoX, finoY] = Fino(f, d);
    if (std::max(r.Left, r.Right) <= finoX && std::max(r.Top, r.Bottom) <= finoY) return {};
    const bool cerchio = comune::Maiuscolo(f.Tipo) == "CIRCLE";  // its Attr2 is its sectors
    return f.Tipo + " " + f.X + "," + f.Y +
           (linea ? " - " + f.Attr + "," + f.Attr2 : cerchio ? " " + f.Attr : " " + f.Attr + "x" + f.Attr2);
}

// The pasted objects u + 1 .. u + n of every language brought onto the display or into the alarm's
// area; language 1 tells, also of those too large to fit.
void IncollatiNelDisplay(ModelloProgetto& p, int pagina, int u, int n, const ContestoEditor& c, EsitoIncolla& e) {
    const Recinto d = RecintoDi(c);
    OgniLingua(p, pagina, c.pagine, [&](int l, Pagina& pg) {
        for (int i = u + 1; i <= u + n && i <= Ub(pg.FunzioniGrafiche); ++i) {
            FunzioneGrafica& f = pg.FunzioniGrafiche[static_cast<size_t>(i)];
            const std::string spostato = NelRecinto(f, d);
            if (l != 1) continue;
            if (!spostato.empty()) e.spostati.push_back(Num(i) + ": " + spostato);
            if (const std::string oltre = OltreRecinto(f, d); !oltre.empty()) e.troppoGrandi.push_back(Num(i) + ": " + oltre);
        }
    });
}

// The physical-key macros belong to display pages: the page routines run for an alarm (an alarm's
// number is no page's) neither save, clear nor restore them.
bool MacroTastiDiPagina(const ContestoEditor& c) { return !c.touch && c.pagine == &progetto::Lingua::Pagine; }

// The picture a reference names in the registry, empty for none.
std::string FiguraDi(const ModelloProgetto& p, const std::string& riferimento) {
    if (riferimento.empty() || riferimento.find_first_not_of("0123456789") != std::string::npos || riferimento.size() > 6)
        return {};
    const long n = Intero(riferimento);
    return n >= 1 && n <= Ub(p.RegistroImmagini) ? p.RegistroImmagini[static_cast<size_t>(n)] : std::string();
}

// The reference of a cut picture in the project it is pasted into; one the cut did not resolve stays.
// A picture of the other display family (cut in a colour project, pasted into a monochrome one, or
// the other way) is made again in this display's form from its pixels, as a bitmap loaded here is:
// a project holding the other form cannot be read back. `convertita` is set when that happened.
std::string RiferimentoDi(ModelloProgetto& p, const std::string& figura, const std::string& riferimento, bool colori,
                          bool* convertita = nullptr) {
    if (figura.empty()) return riferimento;
    if (progetto::StringaDellaSuaMisura(figura, colori) || !progetto::StringaDellaSuaMisura(figura, !colori))
        return std::to_string(progetto::TrovaIdImmagine(p.RegistroImmagini, figura));
    if (convertita) *convertita = true;
    return std::to_string(
        progetto::TrovaIdImmagine(p.RegistroImmagini, progetto::CreaStringaImmagine(PixelDaStringa(figura, !colori), colori)));
}

}  // namespace

// ---- Clipboard ----

void CopiaSelezione(Appunti& a, const std::vector<std::pair<int, int>>& selezione) {
    a.Stato = 1;
    a.Lista = selezione;
    // The list is no longer a whole page's: its paste keeps the page's own colours and attributes, and
    // a page paste does not clear a page for it.
    a.PaginaCopiata = false;
}

void DimenticaCopia(Appunti& a) {
    a.Lista.clear();
    a.PaginaCopiata = false;
}

namespace {

// Takes object `i` of the page into cut entry `e` (texts, variable, key, menu).
void Taglia(ModelloProgetto& p, int pagina, int i, bool coloriOggetto, const ContestoEditor& c, Appunti& a) {
    const ListaPagine lp = c.pagine;
    const auto& pg1 = Pagine(p.Lingue[1], lp)[static_cast<size_t>(pagina)];
    FunzioneGrafica f = pg1.FunzioniGrafiche[static_cast<size_t>(i)];
    if (!coloriOggetto) f.ForeColor = f.BackColor = f.ThirdColor = f.FourthColor = "";
    std::vector<TestoTagliato> testi(p.Lingue.size());
    std::vector<PulsanteGrafico> tasti;
    std::vector<MenuGrafico> menu;
    const long k = comune::ParteIntera(comune::Val(f.Map));
    for (int l = 1; l <= Ub(p.Lingue); ++l) {
        const auto& pg = PaginaDi(p.Lingue[static_cast<size_t>(l)], pagina, lp);
        const auto& fl = pg.FunzioniGrafiche[static_cast<size_t>(i)];
        auto& t = testi[static_cast<size_t>(l)];
        t.Car = fl.Car;
        if (c.Colori()) {
            t.colori = true;
            t.Font = fl.Font;
            t.ForeColor = fl.ForeColor, t.BackColor = fl.BackColor;
            t.ThirdColor = fl.ThirdColor, t.FourthColor = fl.FourthColor;
        }
        if (f.Tipo == "KEYS" && k >= 1 && k <= Ub(pg.PulsantiGrafici)) {
            if (tasti.empty()) tasti.resize(p.Lingue.size());
            tasti[static_cast<size_t>(l)] = pg.PulsantiGrafici[static_cast<size_t>(k)];
        }
        if (f.Tipo == "MENU") {
            if (menu.empty()) menu.resize(p.Lingue.size());
            if (Ub(pg.MenuGrafici) >= 1) menu[static_cast<size_t>(l)] = pg.MenuGrafici[1];
        }
    }
    Cella cella;
    if (TipoConVariabile(f.Tipo)) {
        const long m = Intero(f.Map);
        if (m >= 1 && m <= Ub(pg1.Celle)) cella = pg1.Celle[static_cast<size_t>(m)];
    }
    Appunti::FigureTaglio figure;
    if (f.Tipo == "IMAGE" && f.Map.empty()) figure.oggetto = FiguraDi(p, f.Attr3);
    for (size_t l = 1; l < tasti.size(); ++l) {
        if (figure.tasti.empty()) figure.tasti.resize(tasti.size());
        figure.tasti[l] = {FiguraDi(p, tasti[l].Immagine), FiguraDi(p, tasti[l].Img_Back)};
    }
    if (f.Tipo == "VAR") {
        const int m = comune::AInt32(comune::Val(f.Map));
        const std::string tipo = comune::Maiuscolo(cella.Var->tipoVar);
        if (tipo == "OBJ") {
            if (const int s = TrovaIdArrayObj(p, pagina, m, lp)) {
                figure.stringhe = p.Lingue[1].ObjStringhe[static_cast<size_t>(s)];
                for (size_t i = 1; i < figure.stringhe->Stringhe.size(); ++i)
                    figure.stringhe->Stringhe[i] = FiguraDi(p, figure.stringhe->Stringhe[i]);
            }
        } else if (tipo == "BIT_OBJ") {
            if (const int s = TrovaIdArrayBitObj(p, pagina, m, lp)) {
                figure.bitStringhe = p.Lingue[1].ObjBitStringhe[static_cast<size_t>(s)];
                for (auto* stati : {&figure.bitStringhe->Falso, &figure.bitStringhe->Vero})
                    for (size_t i = 1; i < stati->size(); ++i) (*stati)[i] = FiguraDi(p, (*stati)[i]);
            }
        }
    }
    a.Figure.push_back(std::move(figure));
    a.Misure = {c.PixelPerColonna, c.PixelPerRiga, c.Colori()};
    a.Oggetti.push_back(f);
    a.Testi.push_back(std::move(testi));
    a.Variabili.push_back(cella);
    a.Pulsanti.push_back(std::move(tasti));
    if (f.Tipo == "MENU") {
        a.Menu = std::move(menu);
        OgniLingua(p, pagina, lp, [&](int, Pagina& pg) { Redim(pg.MenuGrafici, 0); });
    }
}

void SvuotaTagli(Appunti& a) {
    a.Oggetti.clear();
    a.Testi.clear();
    a.Variabili.clear();
    a.Pulsanti.clear();
    a.Menu.clear();
    a.Figure.clear();
}

// The common checks of a zone paste: the message number that refuses it, 0 when it may go on.
int Controlla(const Pagina& pg, const std::vector<std::string>& tipi) {
    if (tipi.empty()) return kMsgNienteDaIncollare;
    int var = ContaVar(pg);
    for (const auto& t : tipi) {
        if (t == "MENU" && Ub(pg.MenuGrafici) >= 1) return kMsgMenuPresente;
        if (t == "VAR" && ++var > kMaxVariabiliPagina) return kMsgTroppeVariabili;
    }
    return 0;
}

// The page-variable numbers of the pasted entries (0 for kinds that name no variable; a gauge or
// slider a file holds under its own kind word gets one as a VAR object does): each the smallest
// above the previous one that none of the page's objects 1..u uses; and the array length they need.
struct NumeriPasta {
    std::vector<long> numeri;
    long ultimo = 0, massimo = 0;
};
NumeriPasta NumeriVariabili(const Pagina& pg, int u, const std::vector<std::string>& tipi) {
    const std::set<long> usati = NumeriUsati(pg, u);
    NumeriPasta r;
    for (const auto& t : tipi)
        r.numeri.push_back(TipoConVariabile(t) ? (r.ultimo = NumeroLibero(usati, r.ultimo)) : 0);
    // A number past the page's variables (a hand-edited file's) names none: the array does not grow
    // to it, where a huge one took all memory.
    for (const long u : usati)
        if (u <= Ub(pg.Celle)) r.massimo = std::max(r.massimo, u);
    r.massimo = std::max(r.massimo, r.ultimo);
    return r;
}

// A copy pair that still names an object of the project.
const FunzioneGrafica* Sorgente(const ModelloProgetto& p, int lingua, std::pair<int, int> coppia, ListaPagine lp) {
    if (lingua < 1 || lingua > Ub(p.Lingue)) return nullptr;
    const auto& pagine = Pagine(p.Lingue[static_cast<size_t>(lingua)], lp);
    if (coppia.first < 1 || coppia.first > Ub(pagine)) return nullptr;
    const auto& o = pagine[static_cast<size_t>(coppia.first)].FunzioniGrafiche;
    if (coppia.second < 1 || coppia.second > Ub(o)) return nullptr;
    return &o[static_cast<size_t>(coppia.second)];
}

// A pasted OBJ or BIT_OBJ variable `v` gets a string object of its own, with the identity and the
// pictures of the one its source uses (the same key finds the source's, which is copied). Slot `v`
// still holds the source's port; the copy takes `porta`, the one the pasted variable is given, so
// that the variable finds it.
void CopiaOggettoStringa(ModelloProgetto& p, int pagina, int v, ListaPagine lp, const std::string& porta) {
    auto& l1 = p.Lingue[1];
    const std::string tipo = comune::Maiuscolo(Pagine(l1, lp)[static_cast<size_t>(pagina)].Celle[static_cast<size_t>(v)].Var->tipoVar);
    if (tipo == "OBJ") {
        if (const int i = TrovaIdArrayObj(p, pagina, v, lp)) {
            progetto::VarStringa s = l1.ObjStringhe[static_cast<size_t>(i)];
            s.Inizio = 1;
            s.Com = porta;
            l1.ObjStringhe.push_back(std::move(s));
        }
    } else if (tipo == "BIT_OBJ") {
        if (const int i = TrovaIdArrayBitObj(p, pagina, v, lp)) {
            progetto::VarBitStringa s = l1.ObjBitStringhe[static_cast<size_t>(i)];
            s.Com = porta;
            l1.ObjBitStringhe.push_back(std::move(s));
        }
    }
}

// The string object of a pasted cut variable, when the project no longer holds one for it (a save
// has dropped it, another project is open): put back with its pictures, on the port the pasted
// variable has here (another model's paste may have moved it).
void RipristinaOggettoStringa(ModelloProgetto& p, int pagina, int v, ListaPagine lp, const Appunti::FigureTaglio& figure,
                              bool colori, bool& convertita) {
    auto& l1 = p.Lingue[1];
    const std::string& porta = Pagine(l1, lp)[static_cast<size_t>(pagina)].Celle[static_cast<size_t>(v)].Var->valCom;
    if (figure.stringhe && !TrovaIdArrayObj(p, pagina, v, lp)) {
        progetto::VarStringa s = *figure.stringhe;
        s.Com = porta;
        for (size_t i = 1; i < s.Stringhe.size(); ++i)
            if (!s.Stringhe[i].empty()) s.Stringhe[i] = RiferimentoDi(p, s.Stringhe[i], {}, colori, &convertita);
        l1.ObjStringhe.push_back(std::move(s));
    } else if (figure.bitStringhe && !TrovaIdArrayBitObj(p, pagina, v, lp)) {
        progetto::VarBitStringa s = *figure.bitStringhe;
        s.Com = porta;
        for (auto* stati : {&s.Falso, &s.Vero})
            for (size_t i = 1; i < stati->size(); ++i)
                if (!(*stati)[i].empty()) (*stati)[i] = RiferimentoDi(p, (*stati)[i], {}, colori, &convertita);
        l1.ObjBitStringhe.push_back(std::move(s));
    }
}

}  // namespace

void TogliLinguaAppunti(Appunti& a, int lingua) {
    if (lingua < 1) return;
    const auto togli = [lingua](auto& perLingua) {
        if (static_cast<size_t>(lingua) < perLingua.size()) perLingua.erase(perLingua.begin() + lingua);
    };
    for (auto& testi : a.Testi) togli(testi);
    for (auto& tasti : a.Pulsanti) togli(tasti);
    for (auto& figure : a.Figure) togli(figure.tasti);
    togli(a.Menu);
}

void TagliaZonaSelezionata(ModelloProgetto& p, int pagina, int indice, const ContestoEditor& c, Appunti& a) {
    const ListaPagine lp = c.pagine;
    const int n = NumeroOggetti(p, pagina, lp);
    if (n == 0 || indice < 1 || indice > n) return;
    a.PaginaCopiata = a.PaginaTagliata = false;
    a.Stato = 2;
    if (!TipoEliminabile(Pagine(p.Lingue[1], lp)[static_cast<size_t>(pagina)].FunzioniGrafiche[static_cast<size_t>(indice)].Tipo))
        return;
    SvuotaTagli(a);
    Taglia(p, pagina, indice, true, c, a);
    RimuoviOggetto(p, pagina, indice, lp);
    a.Lista.clear();  // a removal empties the copied pairs
    if (c.touch) progetto::PuliziaPulsantiGraph(p);
}

void CopiaPaginaGraph(const ModelloProgetto& p, int pagina, const ContestoEditor& c, Appunti& a) {
    const ListaPagine lp = c.pagine;
    a.Lista.clear();
    for (int i = 1; i <= NumeroOggetti(p, pagina, lp); ++i) a.Lista.emplace_back(pagina, i);
    if (MacroTastiDiPagina(c)) a.MacroTasti = progetto::SalvaMacroTasti(p, pagina);
    a.PaginaCopiata = true;
    a.PaginaTagliata = false;
    a.Stato = 1;
}

void TagliaPaginaGraph(ModelloProgetto& p, int pagina, const ContestoEditor& c, Appunti& a) {
    const ListaPagine lp = c.pagine;
    CopiaPaginaGraph(p, pagina, c, a);
    a.PaginaCopiata = false;
    a.PaginaTagliata = true;
    a.Stato = 2;
    SvuotaTagli(a);
    // Objects of kinds the editor does not know stay in the page: nothing of theirs is dropped.
    for (int i = 1; i <= NumeroOggetti(p, pagina, lp);) {
        if (!TipoEliminabile(Pagine(p.Lingue[1], lp)[static_cast<size_t>(pagina)].FunzioniGrafiche[static_cast<size_t>(i)].Tipo)) {
            ++i;
            continue;
        }
        Taglia(p, pagina, i, c.Colori(), c, a);
        RimuoviOggetto(p, pagina, i, lp);
    }
    // A key object of a kind word written otherwise ("Keys", from a hand-edited file) stays and still
    // names its key: the keys then stay, and on touch terminals the clean-up drops those no object names.
    bool restaTasto = false;
    for (const FunzioneGrafica& f : Pagine(p.Lingue[1], lp)[static_cast<size_t>(pagina)].FunzioniGrafiche)
        restaTasto = restaTasto || comune::Maiuscolo(f.Tipo) == "KEYS";
    if (!restaTasto) OgniLingua(p, pagina, lp, [&](int, Pagina& pg) { Redim(pg.PulsantiGrafici, 0); });
    else if (c.touch && lp == &progetto::Lingua::Pagine) progetto::PuliziaPulsantiGraph(p);
    if (MacroTastiDiPagina(c)) progetto::AzzeraMacroTasti(p, pagina);
}

void AvvisaElencoIncolla(const EsitoIncolla& e, int messaggio, const std::vector<std::string>& righe) {
    if (e.messaggio || righe.empty()) return;
    std::string elenco;
    for (const std::string& r : righe) elenco += "\n" + r;
    comune::MessaggioRisorsa(messaggio, 0, platform::Stile::Exclamation, elenco);
}

EsitoIncolla IncollaZonaCopiata(ModelloProgetto& p, int pagina, const ContestoEditor& c, const Appunti& a) {
    const ListaPagine lp = c.pagine;
    // Pairs that no longer name an object are skipped: such an object is never read.
    std::vector<std::pair<int, int>> coppie;
    std::vector<std::string> tipi;
    for (auto cp : a.Lista)
        if (const FunzioneGrafica* f = Sorgente(p, 1, cp, lp)) {
            coppie.push_back(cp);
            tipi.push_back(f->Tipo);
        }
    EsitoIncolla e;
    const Pagina& dest1 = PaginaDi(p.Lingue[1], pagina, lp);
    if ((e.messaggio = Controlla(dest1, tipi))) return e;
    const int u = Ub(dest1.FunzioniGrafiche);
    const int n = static_cast<int>(coppie.size());
    // A copy is read before anything is written, so pasting into the page it came from reads the
    // objects as they were.
    const ModelloProgetto sorgente = p;
    const NumeriPasta nv = NumeriVariabili(dest1, u, tipi);
    const std::vector<long>& numeriVar = nv.numeri;
    const long ultimoVar = nv.ultimo, massimo = nv.massimo;

    for (int l = 1; l <= Ub(p.Lingue); ++l) {
        Pagina& dest = PaginaDi(p.Lingue[static_cast<size_t>(l)], pagina, lp);
        if (a.PaginaCopiata && !coppie.empty()) {
            const auto& srcPg = Pagine(sorgente.Lingue[static_cast<size_t>(l)], lp);
            if (coppie[0].first <= Ub(srcPg)) {
                const Pagina& sp = srcPg[static_cast<size_t>(coppie[0].first)];
                dest.Attributi = sp.Attributi;
                if (c.Colori()) {
                    dest.ColoreSfondo = sp.ColoreSfondo;
                    dest.ForeScritta = sp.ForeScritta;
                }
            }
        }
        RedimPreserve(dest.FunzioniGrafiche, u + n);
        if (ultimoVar > 0) RedimPreserve(dest.Celle, static_cast<int>(massimo));
        for (int t = 0; t < n; ++t) {
            const auto [sp, so] = coppie[static_cast<size_t>(t)];
            const FunzioneGrafica* fl = Sorgente(sorgente, l, {sp, so}, lp);
            const FunzioneGrafica& f1 = *Sorgente(sorgente, 1, {sp, so}, lp);
            FunzioneGrafica& nuovo = dest.FunzioniGrafiche[static_cast<size_t>(u + t + 1)];
            nuovo = fl ? *fl : FunzioneGrafica{};
            const Pagina& src = Pagine(sorgente.Lingue[static_cast<size_t>(l)], lp)[static_cast<size_t>(sp)];
            const long k = comune::ParteIntera(comune::Val(f1.Map));
            if (f1.Tipo == "KEYS") {
                PulsanteGrafico tasto = k >= 1 && k <= Ub(src.PulsantiGrafici) ? src.PulsantiGrafici[static_cast<size_t>(k)]
                                                                               : PulsanteGrafico{};
                dest.PulsantiGrafici.push_back(tasto);
                nuovo.Map = Num(Ub(dest.PulsantiGrafici));
            } else if (f1.Tipo == "MENU") {
                MenuGrafico menu = k >= 1 && k <= Ub(src.MenuGrafici) ? src.MenuGrafici[static_cast<size_t>(k)] : MenuGrafico{};
                dest.MenuGrafici.push_back(menu);
                nuovo.Map = Num(Ub(dest.MenuGrafici));
            } else if (TipoConVariabile(f1.Tipo)) {
                const long v = numeriVar[static_cast<size_t>(t)];
                if (l == 1) {
                    const Pagina& src1 = Pagine(sorgente.Lingue[1], lp)[static_cast<size_t>(sp)];
                    const long m = Intero(f1.Map);
                    Cella cella = m >= 1 && m <= Ub(src1.Celle) ? src1.Celle[static_cast<size_t>(m)] : Cella{};
                    cella.Var.Modifica().inizioVariabile = static_cast<int16_t>(v);
                    // The source's port finds the source's pictures; the copy goes on the port taken here.
                    dest.Celle[static_cast<size_t>(v)] = cella;
                    AdattaPorta(cella, p, c, e);
                    CopiaOggettoStringa(p, pagina, static_cast<int>(v), lp, cella.Var->valCom);
                    dest.Celle[static_cast<size_t>(v)] = cella;
                }
                nuovo.Map = Num(v);
            }
        }
    }
    IncollatiNelDisplay(p, pagina, u, n, c, e);
    e.ultimo = u + n;
    return e;
}

EsitoIncolla IncollaZonaTagliata(ModelloProgetto& p, int pagina, const ContestoEditor& c, const Appunti& a) {
    const ListaPagine lp = c.pagine;
    std::vector<std::string> tipi;
    for (const auto& f : a.Oggetti) tipi.push_back(f.Tipo);
    EsitoIncolla e;
    const Pagina& dest1 = PaginaDi(p.Lingue[1], pagina, lp);
    if ((e.messaggio = Controlla(dest1, tipi))) return e;
    const int u = Ub(dest1.FunzioniGrafiche);
    const int n = static_cast<int>(a.Oggetti.size());
    const NumeriPasta nv = NumeriVariabili(dest1, u, tipi);
    const std::vector<long>& numeriVar = nv.numeri;
    const long ultimoVar = nv.ultimo, massimo = nv.massimo;
    const bool colori = c.Colori();
    std::vector<bool> convertiti(static_cast<size_t>(n), false);

    for (int l = 1; l <= Ub(p.Lingue); ++l) {
        Pagina& dest = PaginaDi(p.Lingue[static_cast<size_t>(l)], pagina, lp);
        RedimPreserve(dest.FunzioniGrafiche, u + n);
        // The variable array never shrinks here.
        if (ultimoVar > 0) RedimPreserve(dest.Celle, std::max<int>(static_cast<int>(massimo), Ub(dest.Celle)));
        for (int i = 0; i < n; ++i) {
            FunzioneGrafica& nuovo = dest.FunzioniGrafiche[static_cast<size_t>(u + i + 1)];
            nuovo = a.Oggetti[static_cast<size_t>(i)];
            const Appunti::FigureTaglio* figure = static_cast<size_t>(i) < a.Figure.size() ? &a.Figure[static_cast<size_t>(i)] : nullptr;
            bool convertita = false;
            if (figure && tipi[static_cast<size_t>(i)] == "IMAGE")
                nuovo.Attr3 = RiferimentoDi(p, figure->oggetto, nuovo.Attr3, colori, &convertita);
            const auto& testi = a.Testi[static_cast<size_t>(i)];
            if (l < static_cast<int>(testi.size())) {
                const TestoTagliato& t = testi[static_cast<size_t>(l)];
                nuovo.Car = t.Car;
                if (c.Colori() && t.colori) {
                    nuovo.Font = t.Font;
                    nuovo.ForeColor = t.ForeColor, nuovo.BackColor = t.BackColor;
                    nuovo.ThirdColor = t.ThirdColor, nuovo.FourthColor = t.FourthColor;
                }
            }
            const std::string& tipo = tipi[static_cast<size_t>(i)];
            if (tipo == "TEXT" && !(a.Misure == Appunti::MisureTaglio{c.PixelPerColonna, c.PixelPerRiga, colori}))
                MisuraTestoIncollato(nuovo, a.Oggetti[static_cast<size_t>(i)].Attr3, c);
            if (TipoConVariabile(tipo)) {
                const long v = numeriVar[static_cast<size_t>(i)];
                Cella cella = a.Variabili[static_cast<size_t>(i)];
                cella.Var.Modifica().inizioVariabile = static_cast<int16_t>(v);
                // Every language gets the same record; the change is told once.
                EsitoIncolla altraLingua;
                AdattaPorta(cella, p, c, l == 1 ? e : altraLingua);
                dest.Celle[static_cast<size_t>(v)] = cella;
                if (l == 1 && figure) RipristinaOggettoStringa(p, pagina, static_cast<int>(v), lp, *figure, colori, convertita);
                nuovo.Map = Num(v);
            } else if (tipo == "KEYS") {
                // A language the cut did not have (more languages here) takes language 1's key, as
                // it takes language 1's text.
                const auto& tasti = a.Pulsanti[static_cast<size_t>(i)];
                const size_t lt = static_cast<size_t>(l) < tasti.size() ? static_cast<size_t>(l) : 1;
                dest.PulsantiGrafici.push_back(lt < tasti.size() ? tasti[lt] : PulsanteGrafico{});
                if (figure && lt < figure->tasti.size()) {
                    PulsanteGrafico& k = dest.PulsantiGrafici.back();
                    k.Immagine = RiferimentoDi(p, figure->tasti[lt].first, k.Immagine, colori, &convertita);
                    k.Img_Back = RiferimentoDi(p, figure->tasti[lt].second, k.Img_Back, colori, &convertita);
                }
                nuovo.Map = Num(Ub(dest.PulsantiGrafici));
            } else if (tipo == "MENU") {
                MenuGrafico m = a.Menu.size() > 1 ? a.Menu[1] : MenuGrafico{};
                if (l < static_cast<int>(a.Menu.size()))
                    for (size_t j = 0; j < m.Voci.size(); ++j) m.Voci[j].Text = a.Menu[static_cast<size_t>(l)].Voci[j].Text;
                dest.MenuGrafici.push_back(m);
                nuovo.Map = Num(Ub(dest.MenuGrafici));
            }
            if (convertita) convertiti[static_cast<size_t>(i)] = true;
        }
    }
    IncollatiNelDisplay(p, pagina, u, n, c, e);
    for (int i = 0; i < n; ++i)
        if (convertiti[static_cast<size_t>(i)]) {
            const FunzioneGrafica& f = PaginaDi(p.Lingue[1], pagina, lp).FunzioniGrafiche[static_cast<size_t>(u + i + 1)];
            e.figureConvertite.push_back(Num(u + i + 1) + ": " + f.Tipo + " " + f.X + "," + f.Y);
        }
    e.ultimo = u + n;
    return e;
}

EsitoIncolla IncollaPaginaGraph(ModelloProgetto& p, int pagina, const ContestoEditor& c, const Appunti& a) {
    const ListaPagine lp = c.pagine;
    // More variables than a page holds (a page of a hand-edited file) are refused before the page is
    // cleared: the refusal leaves the page as it was, not emptied.
    if (a.PaginaCopiata || a.PaginaTagliata) {
        std::vector<std::string> tipi;
        if (a.PaginaCopiata) {
            for (auto cp : a.Lista)
                if (const FunzioneGrafica* f = Sorgente(p, 1, cp, lp)) tipi.push_back(f->Tipo);
        } else {
            for (const auto& f : a.Oggetti) tipi.push_back(f.Tipo);
        }
        if (Controlla(Pagina{}, tipi) == kMsgTroppeVariabili) {
            EsitoIncolla e;
            e.messaggio = kMsgTroppeVariabili;
            return e;
        }
    }
    if (a.PaginaCopiata) {
        // The copy's pairs are read before the page is cleared, so a page pasted over itself comes back.
        ModelloProgetto copia = p;
        CancellaTutto(p, pagina, lp);
        if (MacroTastiDiPagina(c)) progetto::RipristinaMacroTasti(p, pagina, a.MacroTasti);
        EsitoIncolla e;
        std::vector<std::string> tipi;
        for (auto cp : a.Lista)
            if (const FunzioneGrafica* f = Sorgente(copia, 1, cp, lp)) tipi.push_back(f->Tipo);
        if ((e.messaggio = Controlla(Pagine(p.Lingue[1], lp)[static_cast<size_t>(pagina)], tipi))) return e;
        // Put the cleared page into the copy and paste there, then take the page back.
        for (int l = 1; l <= Ub(copia.Lingue); ++l) {
            auto& pagine = Pagine(copia.Lingue[static_cast<size_t>(l)], lp);
            RedimPreserve(pagine, Ub(pagine) + 1);
            pagine.back() = Pagine(p.Lingue[static_cast<size_t>(l)], lp)[static_cast<size_t>(pagina)];
        }
        const int scratch = Ub(Pagine(copia.Lingue[1], lp));
        e = IncollaZonaCopiata(copia, scratch, c, a);
        for (int l = 1; l <= Ub(p.Lingue); ++l)
            Pagine(p.Lingue[static_cast<size_t>(l)], lp)[static_cast<size_t>(pagina)] =
                Pagine(copia.Lingue[static_cast<size_t>(l)], lp)[static_cast<size_t>(scratch)];
        p.RegistroImmagini = copia.RegistroImmagini;
        p.Lingue[1].ObjStringhe = copia.Lingue[1].ObjStringhe;
        p.Lingue[1].ObjBitStringhe = copia.Lingue[1].ObjBitStringhe;
        return e;
    }
    if (a.PaginaTagliata) {
        CancellaTutto(p, pagina, lp);
        if (MacroTastiDiPagina(c)) progetto::RipristinaMacroTasti(p, pagina, a.MacroTasti);
        return IncollaZonaTagliata(p, pagina, c, a);
    }
    return {};
}

}  // namespace parvela::grafico
