#include "project/ModelloVuoto.h"

#include <algorithm>

#include "common/Codifica.h"
#include "common/TabellaStringhe.h"
#include "project/TastiModello.h"
#include "project/Testi.h"

namespace parvela::progetto {
namespace {

// A default name from the string table, as the project keeps its texts (single-byte). One the code
// page cannot hold whole (the Polish "Włoski") would show as its UTF-8 bytes read one by one: the
// table's base text stands in for it.
std::string NomeDaTabella(int id, int offsetLingua) {
    const std::string_view utf8 = comune::TestoTabella(id + offsetLingua);
    if (offsetLingua != 0 && !comune::CaratteriNonTenuti(utf8).empty()) return comune::ASingoloByte(comune::TestoTabella(id));
    return comune::ASingoloByte(utf8);
}

}  // namespace

std::string NomePaginaDefault(int numero, int offsetLingua) {
    return NomeDaTabella(154, offsetLingua) + std::to_string(numero - 1);
}

std::string NomeAllarmeDefault(int numero, int offsetLingua) {
    return NomeDaTabella(155, offsetLingua) + std::to_string(numero - 1);
}

std::string NomeAllarmeMostrato(const ModelloProgetto& p, int numero, bool grafico, int offsetLingua) {
    if (Ub(p.Lingue) < 1 || numero < 1) return {};
    const Lingua& l = p.Lingue[1];
    if (grafico ? numero > Ub(l.PagineAllarmi) : numero > Ub(l.AllarmiTesto)) return {};
    const std::string& nome = grafico ? l.PagineAllarmi[size_t(numero)].Nome : l.AllarmiTesto[size_t(numero)].NomeVar;
    if (!nome.empty()) return nome;
    return NomeDaTabella(155, offsetLingua) + (grafico ? std::to_string(numero) : std::string("0"));
}

void InizializzazioneArray(ModelloProgetto& p) {
    Redim(p.RegistroImmagini, 0);
    p.Plc.TabellaDebug = TabellaDebugProgetto{};
    Redim(p.Lingue, 1);
    Lingua& l = p.Lingue[1];
    Redim(l.Pagine, 1);
    Redim(l.PagineAllarmi, 1);
    Redim(l.AllarmiTesto, 0);
    Redim(l.ObjBitStringhe, 0);
    Redim(l.ObjStringhe, 0);
    Redim(l.VarBitStringhe, 0);
    Redim(l.VarStringhe, 0);
    p.Plc.TabellaSimboli.clear();
    Redim(p.Plc.TabelleMOVT, 0);
}

void CreaArrayDisplay(ModelloProgetto& p, const ProfiloTerminale& t, int offsetLingua) {
    p.Flag.CostruzioneInCorso = true;
    RedimPreserve(p.Lingue, 1);
    Lingua& l = p.Lingue[1];
    l.Nome = NomeDaTabella(523, offsetLingua);
    const int celle = t.Testo() ? t.N_cols * t.N_rows : 0;
    Redim(l.Pagine, 1);
    Redim(l.VarBitStringhe, 0);
    Redim(l.VarStringhe, 0);
    Redim(l.AllarmiTesto, 0);
    Redim(l.ObjBitStringhe, 0);
    Redim(l.ObjStringhe, 0);
    Redim(p.RegistroImmagini, 0);
    Redim(l.Pagine[1].Celle, celle);
    CreaPulsantiDisplay(p, t.Modello, 1);
    l.Pagine[1].Nome = NomePaginaDefault(1, offsetLingua);
    p.Flag.CostruzioneInCorso = false;
}

void CreaArrayZeroPagina(ModelloProgetto& p) {
    if (Ub(p.Lingue) < 1 || Ub(p.Lingue[1].Pagine) < 1) return;
    auto& pagine = p.Lingue[1].Pagine;
    RedimPreserve(pagine[0].Celle, 0);
    RedimPreserve(pagine[0].FunzioniGrafiche, 0);
    RedimPreserve(pagine[0].MenuGrafici, 0);
    RedimPreserve(pagine[0].Pulsanti, Ub(pagine[1].Pulsanti));
}

void ColoriNuovoAllarme(Pagina& a) {
    a.ForeScritta = "65535";
    a.BackAlarm = "255";
    a.ColoreSfondo = "16711680";
    a.Attributi = "16777088";
}

void DefaultPrimoAllarmeGrafico(ModelloProgetto& p, bool colori) {
    if (Ub(p.Lingue) < 1) return;
    auto& allarmi = p.Lingue[1].PagineAllarmi;
    if (Ub(allarmi) < 1) RedimPreserve(allarmi, 1);
    Pagina& a = allarmi[1];
    if (colori) ColoriNuovoAllarme(a);
    else a.Attributi = "2";
}

void AzzeraInfoProgetto(DatiProgetto& d) {
    for (std::string* testo : {&d.InfoAzienda, &d.InfoStabilimento, &d.InfoProgetto, &d.InfoVersione, &d.InfoAutore,
                               &d.InfoNote})
        testo->clear();
}

void SvuotaArrayDati(ModelloProgetto& p, const ProfiloTerminale& t, const std::string& modelLine, int offsetLingua) {
    DatiProgetto& d = p.Dati;
    // Values the reset leaves alone survive it.
    DatiProgetto nuovo;
    nuovo.InfoAzienda = d.InfoAzienda;
    nuovo.InfoStabilimento = d.InfoStabilimento;
    nuovo.InfoProgetto = d.InfoProgetto;
    nuovo.InfoVersione = d.InfoVersione;
    nuovo.InfoAutore = d.InfoAutore;
    nuovo.InfoNote = d.InfoNote;
    nuovo.Programmazione = d.Programmazione;
    nuovo.ForeColorSelected = d.ForeColorSelected;
    nuovo.BackColorSelected = d.BackColorSelected;
    nuovo.pipe_0to1_0 = d.pipe_0to1_0;
    nuovo.pipe_0to1_1 = d.pipe_0to1_1;
    nuovo.pipe_0to1_n = d.pipe_0to1_n;
    nuovo.pipe_0to1_t = d.pipe_0to1_t;
    nuovo.pipe_1to0_0 = d.pipe_1to0_0;
    nuovo.pipe_1to0_1 = d.pipe_1to0_1;
    nuovo.pipe_1to0_n = d.pipe_1to0_n;
    nuovo.pipe_1to0_t = d.pipe_1to0_t;
    nuovo.setCaratteri = d.setCaratteri;
    nuovo.PLC_Dir = d.PLC_Dir;
    nuovo.Ladder_Dir = d.Ladder_Dir;
    // The model the reset is for, set by the caller before it: not the previous project's.
    nuovo.DisplayRemoto = DisplayRemotoModello(modelLine);
    nuovo.BackgroundAlarm = t.Arm() ? 1 : 0;
    d = nuovo;

    Redim(p.PorteSeriali, 0);
    Redim(p.Lingue, 1);
    Lingua& l = p.Lingue[1];
    Redim(l.AllarmiTesto, 0);
    Redim(l.Pagine, 1);
    l.Pagine[1].Nome = NomePaginaDefault(1, offsetLingua);
    Redim(p.RegistroImmagini, 0);
    Redim(l.PagineAllarmi, 1);
    l.PagineAllarmi[1].Nome = NomeAllarmeDefault(1, offsetLingua);
    Redim(l.VarBitStringhe, 0);
    Redim(l.VarStringhe, 0);
    Redim(l.ObjStringhe, 0);
    Redim(l.ObjBitStringhe, 0);
    RedimPreserve(p.Plc.VariabiliEsterne, 0);
    RedimPreserve(p.Plc.VariabiliCan, 0);
    RedimPreserve(p.Plc.Nodi, 0);
    p.Plc.Domotica = IngressiDomotica{};
    d.Modello = modelLine;
    // As many key records as the model has keys (HOV_58's nineteen too): a record past them would be
    // a key with no name, which no page could give a macro.
    if (const TastiModello* row = TrovaTastiModello(modelLine))
        Redim(l.Pagine[1].Pulsanti, static_cast<int>(row->Nomi.size()));
    l.Nome = "Italiano";
    p.Flag.LinguaCorrente = 1;
}

namespace {

bool InGruppo(const std::string& linea, std::initializer_list<const char*> modelli) {
    const std::string l = Maiuscolo(linea);
    for (const char* m : modelli)
        if (l == std::string("MODEL=") + m) return true;
    return false;
}

}  // namespace

int VoceTCicloModello(const std::string& linea) {
    if (InGruppo(linea, {"WYL_35D", "WYL_41DR", "WYL_41DS", "CIL_31D", "QO_716", "HOR_610D", "HOR_620D", "QO_650D",
                         "QO_674D", "QO_721", "BRE_610D", "NUA_681D", "WYL_43D", "WYL_31D", "QO_705", "QO_683D",
                         "QO_683M", "QO_683P", "QO_692P", "QO_692A", "QO_683AD", "QO_734", "QO_735", "QO_745", "DUX",
                         "QO_721R"}))
        return 16;
    if (InGruppo(linea, {"HOV_58", "QO_671", "QO_671M", "BRE_620", "BRE_640", "QO_685", "QO_686C", "QO_660S", "QO_660M",
                         "QO_660C", "QO_670", "QO_670M", "QO_671I", "QO_686", "QO_722", "QO_690B", "QO_690R", "BRE_760",
                         "QO_691", "QO_660N", "QO_670N", "QO_670O", "QO_711R", "QO_711S", "QO_711Q", "WYL_45",
                         "QO_719"}))
        return 26;
    return 10;
}

int16_t DisplayRemotoModello(const std::string& linea) { return InGruppo(linea, {"QO_716"}) ? 1 : 0; }

std::string SetCaratteriModello(const catalogo::ConfigurazioneTerminale& c) {
    return Maiuscolo(c.DisplayColori) == "YES" || Maiuscolo(c.CpuARM).find("YES") != std::string::npos ? "1" : "0";
}

void PreparaNuovoProgetto(ModelloProgetto& p, const ProfiloTerminale& t, const catalogo::ConfigurazioneTerminale& c,
                          const std::string& lineaModello, const std::string& nome, bool ladder,
                          const std::filesystem::path& cartellaProgramma, int offsetLingua) {
    SvuotaArrayDati(p, t, lineaModello, offsetLingua);
    p.Dati.NomeProgetto = ComeRiletto(nome);
    // The display's editor builds its arrays and names the language in the interface language; a
    // model without a display has no such editor and keeps the reset's shape and name.
    if (!t.SenzaDisplay()) CreaArrayDisplay(p, t, offsetLingua);
    // The options a new project of this model starts with (the project options confirm them).
    p.Dati.setCaratteri = SetCaratteriModello(c);
    p.Dati.Programmazione = 0;
    if (c.PlcPresente) {
        p.Dati.MultiPort = 1;
        p.Dati.TCiclo = std::to_string(VoceTCicloModello(lineaModello));
        if (ladder) p.Dati.Programmazione = 1;
        p.Flag.PercorsoProgetto.clear();
        p.Dati.Ladder_Dir = "None";
        p.Dati.PLC_Dir = (cartellaProgramma / "Plc.plc").string();
    }
    // The PLC tables the file keeps are the project's own: the symbols and comments of its operands,
    // its debugger lines and speed, its tables and ladder lines. Those of the project before would be
    // saved into the new one's file.
    p.Plc.TabellaSimboli.clear();
    p.Plc.TabellaDebug = TabellaDebugProgetto{};
    Redim(p.Plc.TabelleMOVT, 0);
    p.Plc.RigheLadder.clear();
    // Timer modes, counter directions and input filters of the model, at their defaults.
    p.Plc.Filtri.assign(size_t(std::max(0, t.NumeroIngressi)), 1);
    p.Plc.Timers.assign(size_t(std::max(0, t.NumeroTimer)), 0);
    p.Plc.Counters.assign(size_t(std::max(0, t.NumeroContatori)), 0);
}

void ColoriNuovoProgetto(ModelloProgetto& p, const catalogo::ConfigurazioneTerminale& c) {
    // Without a display the file keeps no page, whose colours a reopened project then lacks: the
    // compile would send the terminal another page record before the first save than after.
    const bool display = Maiuscolo(c.Display) != "NONE";
    if (display && Ub(p.Lingue) >= 1 && Ub(p.Lingue[1].Pagine) >= 1) {
        Pagina& prima = p.Lingue[1].Pagine[1];
        prima.Attributi = "2";
        prima.ColoreSfondo = "0";
        prima.ForeScritta = "16777215";
    }
    if (Maiuscolo(c.Display) == "GRAPHIC") DefaultPrimoAllarmeGrafico(p, Maiuscolo(c.DisplayColori) == "YES");
    p.Dati.ForeColorSelected = 16777215;
    p.Dati.BackColorSelected = 0;
}

void AzzeraMacroTasti(ModelloProgetto& p, int pagina) {
    if (Ub(p.Lingue) < 1 || pagina < 0 || pagina > Ub(p.Lingue[1].Pagine)) return;
    auto& tasti = p.Lingue[1].Pagine[pagina].Pulsanti;
    for (int k = 1; k <= Ub(tasti); ++k) {
        tasti[k].LedAct = 0;
        tasti[k].MacroP = "MAC_NULL";
        tasti[k].MacroR = "MAC_NULL";
        tasti[k].ParametriP.fill("");
        tasti[k].ParametriR.fill("");
    }
}

namespace {

// The name a key answers to: page 1's, by which the project file and the page image name every
// page's keys; the page's own where page 1 has none.
const std::string& NomeTastoModello(const ModelloProgetto& p, int pagina, int k) {
    const auto& pagine = p.Lingue[1].Pagine;
    if (Ub(pagine) >= 1 && k <= Ub(pagine[1].Pulsanti) && !pagine[1].Pulsanti[k].NomeTasto.empty())
        return pagine[1].Pulsanti[k].NomeTasto;
    return pagine[pagina].Pulsanti[k].NomeTasto;
}

}  // namespace

std::vector<PulsantePagina> SalvaMacroTasti(const ModelloProgetto& p, int pagina) {
    if (Ub(p.Lingue) < 1 || pagina < 0 || pagina > Ub(p.Lingue[1].Pagine)) return {PulsantePagina{}};
    std::vector<PulsantePagina> copia = p.Lingue[1].Pagine[pagina].Pulsanti;
    // Each key of the copy says which key it is, also where the page keeps no names of its own.
    for (int k = 1; k <= Ub(copia); ++k)
        if (copia[k].NomeTasto.empty()) copia[k].NomeTasto = NomeTastoModello(p, pagina, k);
    return copia;
}

void RipristinaMacroTasti(ModelloProgetto& p, int pagina, const std::vector<PulsantePagina>& appunti) {
    if (Ub(p.Lingue) < 1 || pagina < 0 || pagina > Ub(p.Lingue[1].Pagine)) return;
    auto& tasti = p.Lingue[1].Pagine[pagina].Pulsanti;
    std::vector<std::string> nomi(tasti.size());
    for (int k = 1; k <= Ub(tasti); ++k) nomi[k] = NomeTastoModello(p, pagina, k);
    // A copy taken on another model names other keys, or the same keys in another order: each key
    // then takes the macros of the key of its own name, and a key the copy lacks keeps its own. A
    // name taken over with them would leave page 1 naming keys the terminal does not have, which the
    // project file could not be read back with and the page image would give to no key.
    bool perPosto = true;
    for (int k = 1; k <= Ub(tasti) && k <= Ub(appunti); ++k)
        if (!appunti[k].NomeTasto.empty() && !nomi[k].empty() && appunti[k].NomeTasto != nomi[k]) perPosto = false;
    for (int k = 1; k <= Ub(tasti); ++k) {
        int da = 0;
        if (perPosto) {
            da = k <= Ub(appunti) ? k : 0;
        } else {
            for (int j = 1; j <= Ub(appunti) && da == 0; ++j)
                if (!nomi[k].empty() && appunti[j].NomeTasto == nomi[k]) da = j;
        }
        if (da == 0) continue;
        // Whether a key has a LED is the model's, marked on page 1 for every page: a page pasted over
        // page 1 would take the marks away (and the key dialog's LED switch with them).
        const int16_t led = tasti[k].Led;
        tasti[k] = appunti[da];
        tasti[k].Led = led;
        // A key lit on the copy's model that has no LED on this one keeps none: the page image would
        // light a LED the panel does not show, and the file, which reads states only for the model's
        // LEDs, would not give it back.
        if (!(k <= Ub(p.Lingue[1].Pagine[1].Pulsanti) && p.Lingue[1].Pagine[1].Pulsanti[k].Led)) tasti[k].LedAct = 0;
        if (!nomi[k].empty()) tasti[k].NomeTasto = nomi[k];
    }
}

namespace {

// Every key of the pages that the model's keys name: touch keys, or the physical keys of page 1's list.
template <class F>
void PerOgniTastoPagine(ModelloProgetto& p, const ProfiloTerminale& t, F applica) {
    const std::string keys = Maiuscolo(t.Keys);
    if (keys == "NONE" || Ub(p.Lingue) < 1) return;
    auto& pagine = p.Lingue[1].Pagine;
    for (int pg = 1; pg <= Ub(pagine); ++pg) {
        if (keys == "TOUCH") {
            for (int k = 1; k <= Ub(pagine[pg].PulsantiGrafici); ++k) applica(pagine[pg].PulsantiGrafici[k]);
        } else {
            const int n = Ub(pagine[1].Pulsanti);
            for (int k = 1; k <= n && k <= Ub(pagine[pg].Pulsanti); ++k) applica(pagine[pg].Pulsanti[k]);
        }
    }
}

}  // namespace

void ImpostaMacroDefault(ModelloProgetto& p, const ProfiloTerminale& t, bool tutte, bool soloVuote) {
    const std::string porta = p.Dati.MainCom;
    PerOgniTastoPagine(p, t, [&](auto& tasto) { PortaMacroDefault(tasto, porta, tutte, soloVuote); });
}

void MacroSeguonoMainCom(ModelloProgetto& p, const ProfiloTerminale& t, const std::string& mainComPrima) {
    const std::string porta = p.Dati.MainCom;
    auto libera = [](const std::string& m) { return m.empty() || m == "MAC_NULL" || m == "MAC_PAGE"; };
    auto segui = [&](const std::string& macro, std::string& parametro) {
        if (libera(macro) && (parametro.empty() || parametro == mainComPrima)) parametro = porta;
    };
    PerOgniTastoPagine(p, t, [&](auto& tasto) {
        segui(tasto.MacroP, tasto.ParametriP[3]);
        segui(tasto.MacroR, tasto.ParametriR[3]);
    });
}

void SpostaRecordCella(ModelloProgetto& p, AppuntiCelle& a, int pagina, int P, int codice, int Q, int R, int S) {
    if (codice < 0 || codice > 7 || Ub(p.Lingue) < 1) return;
    auto valida = [&](int l) { return l >= 1 && l <= Ub(p.Lingue) && pagina >= 0 && pagina <= Ub(p.Lingue[l].Pagine); };
    auto cella = [&](int l, int n) -> Cella* {
        if (!valida(l)) return nullptr;
        auto& c = p.Lingue[l].Pagine[pagina].Celle;
        return n >= 0 && n <= Ub(c) ? &c[n] : nullptr;
    };
    switch (codice) {
        case 0: {
            Cella *src = cella(1, 0), *dst = cella(R, P);
            if (!src || !dst) return;
            *dst = *src;
            dst->Carattere = " ";
            break;
        }
        case 2: {
            Cella* dst = cella(R, P);
            if (!dst || Q < 0 || Q > Ub(a.CelleAppoggio)) return;
            *dst = a.CelleAppoggio[Q];
            break;
        }
        case 3: {
            Cella *src = cella(1, P), *car = cella(S, P);
            if (!src || !car) return;
            if (P > Ub(a.CelleAppoggio)) RedimPreserve(a.CelleAppoggio, P);
            a.CelleAppoggio[P] = *src;
            a.CelleAppoggio[P].Carattere = car->Carattere;
            break;
        }
        case 4: {
            Cella *src = cella(S, Q), *dst = cella(R, P);
            if (!src || !dst) return;
            const int inizio = src->Var->inizioVariabile;
            *dst = *src;
            dst->Var.Modifica().inizioVariabile = static_cast<int16_t>(inizio > 0 ? inizio - (Q - P) : 0);
            break;
        }
        case 5: {
            Cella *src = cella(R, 0), *dst = cella(R, P);
            if (!src || !dst) return;
            *dst = *src;
            break;
        }
        case 6: {
            Cella *src = cella(1, P), *car = cella(S, P);
            if (!src || !car) return;
            if (S > Ub(a.PagineAppunti)) RedimPreserve(a.PagineAppunti, S);
            auto& celle = a.PagineAppunti[S].Celle;
            if (P > Ub(celle)) RedimPreserve(celle, P);
            celle[P] = *src;
            celle[P].Carattere = car->Carattere;
            break;
        }
        case 7: {
            Cella* dst = cella(R, P);
            if (!dst || S < 0 || S > Ub(a.PagineAppunti)) return;
            const auto& celle = a.PagineAppunti[S].Celle;
            if (Q < 0 || Q > Ub(celle)) return;
            *dst = celle[Q];
            break;
        }
        default:
            break;
    }
}

}  // namespace parvela::progetto
