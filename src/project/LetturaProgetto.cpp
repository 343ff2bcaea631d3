// Reader of the project file. It fills a fresh model and throws Danno at the first line that cannot
// be taken as written; the caller swaps the model in only when the whole file was read.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <set>
#include <unordered_map>

#include "common/ServiziProgetto.h"
#include "common/TabellaStringhe.h"
#include "common/Testo.h"
#include "graphic/StringaImmagine.h"
#include "graphic/Tavolozza.h"
#include "project/FileProgetto.h"
#include "project/ModelloVuoto.h"
#include "project/PuliziaImmagini.h"
#include "project/TastiModello.h"
#include "project/Testi.h"
#include "project/TipiGrafici.h"

namespace parvela::progetto {

namespace {

using ListaBit = std::vector<VarBitStringa> Lingua::*;

struct Danno {
    int messaggio;
    std::string dettaglio;
    int riga = 0;  // the line of the key at fault when it is not the line being read
};

constexpr int kMsgNonValido = 512;
constexpr int kMsgAltroProgramma = 892;
// A file is refused before it can ask for more records than any real terminal project holds.
constexpr long kMaxRecord = 3000000;

bool VeroMultilingua(std::string_view s) { return IsVeroMultilingua(std::string(s)); }

bool ModelloWinkeyGrid(const std::string& m) {
    static const std::set<std::string> modelli = {
        "Model=HOR_610", "Model=HOR_610D", "Model=HOR_620", "Model=BRE_620",  "Model=QO_686",
        "Model=HOR_620D", "Model=HOV_58",  "Model=QO_671",  "Model=QO_650D",  "Model=QO_671I",
        "Model=BRE_610D", "Model=QO_671M", "Model=BRE_640", "Model=QO_685",   "Model=QO_686C",
        "Model=QO_690B",  "Model=QO_690R", "Model=BRE_760", "Model=QO_735",   "Model=DUX"};
    return modelli.count(m) > 0;
}

// Numbered sections the file promises by its counts, checked when the file ends.
enum Sez : int {
    sSeriale, sPagina, sFunz, sVarPag, sPuls, sTPuls, sVarBit, sVarSt, sObjBit, sObjSt, sAllar, sGAll, sAlrmG,
    sVarEx, sCanCf, sNodes, sDomo, sFiltri, sTimer, sCount, sDebug, sLadder, sTabel, sNumSez
};

const char* const kNomiSezioni[sNumSez] = {
    "Seriale",        "Pagina",      "funzPagina", "varPagina",  "PulsantiPagina", "TPulsantiPagina",
    "varBitStringa",  "varStringa",  "objBit",     "objSt",      "allarmeStringa", "gAllarme",
    "alrmGraphPagina", "VarExternal", "CanCfgVars", "Nodes",     "DomoInputs",     "Filtri",
    "Timers",         "Counters",    "Debug",      "Ladder_Project", "Tabelle_MOVT"};

// Bytes of the shortest header lines of `n` numbered sections ("[" + name + number + "]" and a line
// end), numbered from `primo`.
size_t BytesIntestazioni(const char* nome, long primo, long n) {
    size_t b = 0;
    for (long i = primo; i < primo + n; ++i) b += std::char_traits<char>::length(nome) + 3 + std::to_string(i).size();
    return b;
}

// A page with its template elements weighs about as much as this many cells.
constexpr long kPesoPagina = 10;
// The shortest line every object of an object section has: "0001Modo=" and a line end.
constexpr size_t kMinRigaOggetto = 10;

class Lettore {
public:
    Lettore(const CaricaProfilo& profili, const OpzioniLettura& o) : profili_(profili), o_(o) {}

    // The whole file at once, or its lines one by one and then Fine.
    void Leggi(std::string_view bytes);
    void Linea(std::string_view line, bool terminata);
    void Fine();
    size_t dimensione = 0;  // of the whole file
    EsitoLettura& Esito() { return esito_; }

    int riga = 0;

private:
    [[noreturn]] void Errore(const std::string& d) const { throw Danno{kMsgNonValido, d, rigaChiave_}; }

    // Conversions. An empty text reads as 0: a value the file leaves empty is a 0.
    long Intero(std::string_view v, long min, long max, const char* cosa) const {
        if (v.find_first_not_of(' ') == std::string_view::npos) return 0;
        const auto r = InteroDecimale(v);
        if (!r) Errore(std::string(cosa) + " is not a whole number");
        if (*r < min || *r > max) Errore(std::string(cosa) + " is out of range");
        return static_cast<long>(*r);
    }
    int16_t I16(std::string_view v, const char* cosa) const {
        return static_cast<int16_t>(Intero(v, INT16_MIN, INT16_MAX, cosa));
    }
    int32_t I32(std::string_view v, const char* cosa) const {
        return static_cast<int32_t>(Intero(v, INT32_MIN, INT32_MAX, cosa));
    }
    int Conteggio(std::string_view v, long max, const char* cosa) const {
        return static_cast<int>(Intero(v, 0, max, cosa));
    }
    double Reale(std::string_view v, const char* cosa) const {
        if (v.empty()) return 0;
        double d = 0;
        if (!LeggiReale(v, d)) Errore(std::string(cosa) + " is not a number");
        return d;
    }
    std::string Colore(std::string_view v) {
        // A project repeats few colours many times: each is looked up in the palette once.
        const int32_t c = I32(v, "colour");
        auto it = colori_.find(c);
        if (it == colori_.end()) it = colori_.emplace(c, grafico::ColoreTavolozza(c, 1)).first;
        return it->second;
    }
    void Budget(long n) {
        record_ += n;
        if (record_ > kMaxRecord) Errore("the file asks for more records than a project can hold");
    }
    int Lingua(long l) const {
        if (l < 1 || l > nl_) Errore("language number " + std::to_string(l) + " is not in the project");
        return static_cast<int>(l);
    }
    template <class V>
    void Cresci(V& v, long ub) {
        if (ub > Ub(v)) {
            Budget(ub - Ub(v));
            RedimPreserve(v, static_cast<int>(ub));
        }
    }
    template <class V>
    void Ridimensiona(V& v, long ub) {
        Cresci(v, ub);
        RedimPreserve(v, static_cast<int>(ub));
    }
    template <class V>
    auto& Elem(V& v, long i, const char* cosa) {
        if (i < 0 || i > Ub(v)) Errore(std::string(cosa) + " " + std::to_string(i) + " is beyond its list");
        return v[static_cast<size_t>(i)];
    }
    int Registra(std::string_view immagine) {
        auto it = indice_.find(immagine);
        if (it != indice_.end()) return it->second;
        // The index holds every registered picture, so a miss is a new one.
        auto& reg = m().RegistroImmagini;
        if (reg.empty()) reg.emplace_back();
        if (Ub(reg) >= INT16_MAX) Errore("more pictures than a project can hold");
        Budget(1);
        reg.emplace_back(immagine);
        const int n = Ub(reg);
        indice_.emplace(immagine, n);
        return n;
    }

    ModelloProgetto& m() { return esito_.modello; }
    ::parvela::progetto::Lingua& L(int l) { return m().Lingue[static_cast<size_t>(l)]; }

    void Intestazione(std::string_view nome);
    void Riga(std::string_view key, std::string_view value, std::string_view whole);
    void Generale(std::string_view k, std::string_view v);
    void Dimensiona();
    void Seriale(std::string_view k, std::string_view v);
    void PaginaSez(std::string_view k, std::string_view v);
    void Immagini(std::string_view k, std::string_view v);
    void Oggetto(std::string_view k, std::string_view v, bool allarme);
    void VarPagina(std::string_view k, std::string_view v);
    void CommitVariabile();
    void MenuSez(std::string_view k, std::string_view v);
    void PulsantiSez(std::string_view k, std::string_view v);
    void TPulsantiSez(std::string_view k, std::string_view v);
    void StringheSez(std::string_view k, std::string_view v);
    void AllarmiSez(std::string_view k, std::string_view v);
    void PlcSez(std::string_view k, std::string_view v, std::string_view whole);

    const CaricaProfilo& profili_;
    const OpzioniLettura& o_;
    EsitoLettura esito_;
    long record_ = 0;
    // Pictures are looked up by the line's own bytes, without a copy.
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, int, Hash, std::equal_to<>> indice_;
    std::unordered_map<int32_t, std::string> colori_;

    std::string sezione_;
    std::string parola_;  // first five characters of the section name
    long numero_ = 0;
    bool generaleVisto_ = false, dimensionato_ = false, modelloCaricato_ = false;
    int nl_ = 0;
    // Counts of the general section, as read.
    std::string cLingue_, cPagine_, cAllarmi_, cAllarmiGraph_, cBit_, cStr_, cObj_, cBitObj_, cCelle_, cSeriali_;
    std::vector<std::string> nomiLingue_;
    std::set<long> viste_[sNumSez];
    long attese_[sNumSez] = {};
    // Section state.
    int contatoreOggetti_ = 0;
    int contatoreImmagini_ = 0;
    std::unordered_map<std::string, std::string> pendenti_;
    // Values taken after their line (a variable's fields, the general counts) keep the line they
    // came from, so that a refusal names it and not the line that made them be used.
    std::unordered_map<std::string, int> righeChiavi_;
    int rigaChiave_ = 0;
    int menuPagina_ = -1, menuCorrente_ = 0;
    int tastoCorrente_ = 0;
    bool tastoValido_ = false;
    long voceEst_ = 0, voceCan_ = 0, voceNodo_ = 0, voceDomo_ = 0;
    bool marcaPdo_ = false;
    std::vector<int16_t> filtri_, timer_, contatori_;
    int lineaDebug_ = 0;
    int tabella_ = 0;
    enum { nessuno, operandi, commenti } blocco_ = nessuno;
    bool blocchiIl_ = false;
    bool primaNonVuota_ = true, lineEnd_ = false, ultimaEnd_ = false;
    size_t letti_ = 0;  // bytes up to the current line's end
    bool ultimaVuota_ = false, ultimaIntestazione_ = false;
};

void Lettore::Leggi(std::string_view bytes) {
    if (dimensione < bytes.size()) dimensione = bytes.size();
    const RigheTesto righe(bytes);
    for (auto it = righe.begin(); it != righe.end(); ++it) Linea(*it, it.Terminata());
    Fine();
}

// One line of the file, in order; CR LF, LF and CR all end a line.
void Lettore::Linea(std::string_view line, bool terminata) {
    lineEnd_ = terminata;
    ++riga;
    letti_ += line.size() + 1;  // at least: a CR LF counts as one
    if (line.empty()) {
        ultimaVuota_ = true;
        return;
    }
    if (primaNonVuota_) {
        primaNonVuota_ = false;
        const std::string u = Maiuscolo(line);
        if (u == "TRV_SUITE" || u == "SCORVANE") throw Danno{kMsgAltroProgramma, "the file belongs to another program"};
        // Every project file starts with its general section; anything else is not ours.
        if (line != "[Generale]") throw Danno{kMsgNonValido, "the file does not start with [Generale]"};
    }
    ultimaVuota_ = false;
    ultimaIntestazione_ = false;
    ultimaEnd_ = line == "End";
    if (line[0] == '[') {
        ultimaIntestazione_ = true;
        std::string nome;
        for (char c : line)
            if (c != '[' && c != ']') nome += c;
        if (blocco_ != nessuno) Errore("a symbol block is not closed");
        Intestazione(nome);
        return;
    }
    const size_t eq = line.find('=');
    std::string_view k, v;
    if (eq != std::string_view::npos) {
        k = line.substr(0, eq);
        v = line.substr(eq + 1);
        while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
    }
    Riga(k, v, line);
}

void Lettore::Intestazione(std::string_view nome) {
    if (sezione_ == "Generale") Dimensiona();
    sezione_ = std::string(nome);
    parola_ = sezione_.substr(0, 5);
    if (o_.avanzamento) o_.avanzamento(CaptionSezione(sezione_), sezione_);
    numero_ = 0;
    auto numeroDopo = [&](size_t n) -> long {
        const std::string_view resto = Parte(sezione_, n);
        if (resto.empty() || resto.find_first_not_of("0123456789") != std::string_view::npos || resto.size() > 6)
            Errore("section [" + sezione_ + "] has no valid number");
        return ValoreCifre(resto);
    };
    if (sezione_ == "Generale") {
        if (generaleVisto_) Errore("a second [Generale] section");
        generaleVisto_ = true;
        return;
    }
    if (!generaleVisto_) return;
    struct Voce {
        const char* parola;
        size_t lunghezza;
        Sez sez;
    };
    static const Voce numerate[] = {
        {"Seria", 7, sSeriale}, {"Pagin", 6, sPagina},  {"varPa", 9, sVarPag},  {"Pulsa", 14, sPuls},
        {"TPuls", 15, sTPuls},  {"funzP", 10, sFunz},   {"varSt", 10, sVarSt},  {"varBi", 13, sVarBit},
        {"objSt", 5, sObjSt},   {"objBi", 6, sObjBit},  {"allar", 14, sAllar},  {"gAlla", 8, sGAll},
        {"alrmG", 15, sAlrmG},  {"MenuP", 10, sNumSez},
    };
    for (const Voce& x : numerate) {
        if (parola_ != x.parola) continue;
        numero_ = numeroDopo(x.lunghezza);
        if (parola_ == "Seria") numero_ += 1;
        if (x.sez != sNumSez) viste_[x.sez].insert(numero_);
        break;
    }
    static const std::pair<const char*, Sez> plc[] = {
        {"VarEx", sVarEx}, {"CanCf", sCanCf}, {"Nodes", sNodes}, {"DomoI", sDomo},  {"Filtr", sFiltri},
        {"Timer", sTimer}, {"Count", sCount}, {"Debug", sDebug}, {"Ladde", sLadder}, {"Tabel", sTabel}};
    for (const auto& [w, s] : plc)
        if (parola_ == w) viste_[s].insert(0);
    // Page-bound sections name a page, alarm or record the general section created.
    auto entro = [&](long max, const char* cosa) {
        if (numero_ < 1 || numero_ > max)
            Errore(std::string("section [") + sezione_ + "] names " + cosa + " " + std::to_string(numero_) +
                   " beyond the project's " + std::to_string(max));
    };
    if (!dimensionato_) return;
    const int np = Ub(L(1).Pagine);
    if (parola_ == "Pagin" || parola_ == "funzP" || parola_ == "varPa" || parola_ == "Pulsa" || parola_ == "TPuls" ||
        parola_ == "MenuP")
        entro(np, "page");
    else if (parola_ == "varSt") entro(Ub(L(1).VarStringhe), "string variable");
    else if (parola_ == "varBi") entro(Ub(L(1).VarBitStringhe), "bit-string variable");
    else if (parola_ == "objSt") entro(Ub(L(1).ObjStringhe), "string object");
    else if (parola_ == "objBi") entro(Ub(L(1).ObjBitStringhe), "bit-string object");
    else if (parola_ == "allar") entro(Ub(L(1).AllarmiTesto), "alarm");
    else if (parola_ == "gAlla" || parola_ == "alrmG") entro(Ub(L(1).PagineAllarmi), "alarm page");
    else if (parola_ == "Seria" && !Contiene(m().Dati.Modello, "QO_711")) entro(Ub(m().PorteSeriali), "port");
    if (parola_ == "Debug") blocchiIl_ = false;
}

void Lettore::Riga(std::string_view k, std::string_view v, std::string_view whole) {
    if (sezione_.empty()) return;
    if (sezione_ == "Generale") return Generale(k, v);
    if (!generaleVisto_) return;
    if (!dimensionato_) Errore("section [" + sezione_ + "] before the project was sized");
    const std::string& w = parola_;
    if (w == "Seria") Seriale(k, v);
    else if (w == "Pagin") PaginaSez(k, v);
    else if (w == "Image") Immagini(k, v);
    else if (w == "funzP") Oggetto(k, v, false);
    else if (w == "varPa") VarPagina(k, v);
    else if (w == "MenuP") MenuSez(k, v);
    else if (w == "Pulsa") PulsantiSez(k, v);
    else if (w == "TPuls") TPulsantiSez(k, v);
    else if (w == "varSt" || w == "varBi" || w == "objSt" || w == "objBi") StringheSez(k, v);
    else if (w == "allar" || w == "gAlla") AllarmiSez(k, v);
    else if (w == "alrmG") Oggetto(k, v, true);
    else if (w == "VarEx" || w == "CanCf" || w == "Nodes" || w == "DomoI" || w == "Filtr" || w == "Timer" ||
             w == "Count" || w == "Debug" || w == "Ladde" || w == "Tabel")
        PlcSez(k, v, whole);
}

void Lettore::Generale(std::string_view k, std::string_view v) {
    DatiProgetto& d = m().Dati;
    const std::string val(v);
    auto testo = [&](const char* key, std::string& dst) {
        if (k == key) {
            dst = val;
            return true;
        }
        return false;
    };
    auto zero = [&](const char* key, std::string& dst) {
        if (k == key) {
            dst = val.empty() ? "0" : val;
            return true;
        }
        return false;
    };
    auto intero = [&](const char* key, int16_t& dst) {
        if (k == key) {
            dst = I16(v, key);
            return true;
        }
        return false;
    };
    if (testo("NomeProgetto", d.NomeProgetto) || testo("MainCom", d.MainCom) || testo("iniPage", d.iniPage) ||
        testo("iniDelay", d.iniDelay) || testo("allScroll", d.allScroll) ||
        testo("IniWrDataEnable", d.IniWrDataEnable) || testo("FinWrDataEnable", d.FinWrDataEnable) ||
        testo("BaudCAN", d.BaudCAN) || testo("ProtoCAN", d.ProtoCAN) ||
        testo("TimerVarExtCAN_0", d.TimerVarExtCAN_0) || testo("Guard_Time", d.Guard_Time) ||
        testo("Life_Time", d.Life_Time) || testo("Sync_Num", d.Sync_Num) || testo("Time_Update", d.Time_Update) ||
        testo("Time_Monitor", d.Time_Monitor) || testo("Com_T_Recover", d.Com_T_Recover) ||
        testo("IP_Port", d.IP_Port) || testo("TimePWD", d.TimePWD) || testo("pipe_0to1_0", d.pipe_0to1_0) ||
        testo("pipe_0to1_1", d.pipe_0to1_1) || testo("pipe_0to1_n", d.pipe_0to1_n) ||
        testo("pipe_0to1_t", d.pipe_0to1_t) || testo("pipe_1to0_0", d.pipe_1to0_0) ||
        testo("pipe_1to0_1", d.pipe_1to0_1) || testo("pipe_1to0_n", d.pipe_1to0_n) ||
        testo("pipe_1to0_t", d.pipe_1to0_t) || testo("setCaratteri", d.setCaratteri) ||
        testo("Can_T_Recover", d.Can_T_Recover) || testo("Time_Recover", d.Can_T_Recover))
        return;
    for (int i = 0; i < 6; ++i)
        if (testo(("TimerVarExtCOM_" + std::to_string(i)).c_str(), d.TimerVarExtCOM[static_cast<size_t>(i)])) return;
    for (int i = 0; i < 4; ++i)
        if (testo(("IP_Addr_" + std::to_string(i)).c_str(), d.IP_Addr[static_cast<size_t>(i)])) return;
    if (zero("ComDelay", d.ComDelay) || zero("RxDelay485", d.RxDelay485) ||
        zero("EnaMotorePasso0", d.EnaMotorePasso0) || zero("EnaMotorePasso1", d.EnaMotorePasso1) ||
        zero("EnaPWM", d.EnaPWM) || zero("LocalAlarmAddr", d.LocalAlarmAddr) || zero("TCiclo", d.TCiclo))
        return;
    if (intero("AD7730_Polar", d.AD7730_Polar) || intero("TimePID", d.TimePID) || intero("MultiPort", d.MultiPort) ||
        intero("MultiPlc", d.MultiPlc) || intero("Beeper", d.Beeper) || intero("BeepAlarm", d.BeepAlarm) ||
        intero("Pipeline", d.Pipeline) || intero("LocalHandShake", d.LocalHandShake) || intero("Clock", d.Clock) ||
        intero("NumKey", d.NumKey) || intero("Espansioni", d.Espansioni) || intero("Modem_0", d.Modem_0) ||
        intero("Modem_1", d.Modem_1) || intero("ModBusWriteMode", d.ModBusWriteMode) ||
        intero("PipeHex", d.PipeHex) || intero("DisplayRemoto", d.DisplayRemoto) ||
        intero("ShowVersion", d.ShowVersion) || intero("StoricoAllarmi", d.StoricoAllarmi) ||
        intero("LedAlarm", d.LedAlarm) || intero("Programmazione", d.Programmazione) ||
        intero("Dac_GSM", d.Dac_GSM) || intero("Dac", d.Dac_GSM))
        return;
    if (k == "BackgroundAlarm") {
        const int16_t x = I16(v, "BackgroundAlarm");
        d.BackgroundAlarm = modelloCaricato_ && esito_.profilo.Arm() ? 1 : x;
        return;
    }
    if (k == "ForeColorSelected" || k == "BackColorSelected") {
        const int32_t c = static_cast<int32_t>(std::stol(Colore(v)));
        (k == "ForeColorSelected" ? d.ForeColorSelected : d.BackColorSelected) = c;
        return;
    }
    if (k == "VersioneParvela") return;
    if (k == "InfoAzienda") {
        d.InfoStabilimento.clear();
        d.InfoProgetto.clear();
        d.InfoVersione.clear();
        d.InfoAutore.clear();
        d.InfoNote.clear();
        d.InfoAzienda = val;
        return;
    }
    if (testo("InfoStabilimento", d.InfoStabilimento) || testo("InfoProgetto", d.InfoProgetto) ||
        testo("InfoVersione", d.InfoVersione) || testo("InfoAutore", d.InfoAutore) || testo("InfoNote", d.InfoNote) ||
        testo("PLC_Dir", d.PLC_Dir))
        return;
    if (k == "Ladder_Dir") {
        d.Ladder_Dir = val;
        d.PLC_Dir = "Plc.plc";
        return;
    }
    if (k == "Modello") {
        if (modelloCaricato_) Errore("a second Modello line");
        std::string linea = val;
        if (linea == "Model=WYL_41") linea = "Model=WYL_41R";
        if (linea == "Model=QO_660") linea = "Model=QO_660S";
        d.Modello = linea;
        ProfiloTerminale t;
        if (!profili_ || !profili_(linea, t)) Errore("the terminal model \"" + linea + "\" is not in the catalogue");
        t.Modello = linea;
        esito_.profilo = t;
        modelloCaricato_ = true;
        if (Contiene(linea, "QO_660")) d.LedAlarm = 1;
        return;
    }
    if (testo("NLingue", cLingue_)) {
        righeChiavi_["NLingue"] = riga;
        const int n = Conteggio(v, 99, "NLingue");
        nomiLingue_.assign(static_cast<size_t>(n) + 1, "");
        return;
    }
    if (testo("NPagine", cPagine_) || testo("NAllarmi", cAllarmi_) || testo("NAllarmiGraph", cAllarmiGraph_) ||
        testo("NBitStringa", cBit_) || testo("NVarStringa", cStr_) || testo("NVarObj", cObj_) ||
        testo("NVarBitObj", cBitObj_) || testo("NCelle", cCelle_) || testo("NSeriali", cSeriali_)) {
        righeChiavi_[std::string(k)] = riga;
        return;
    }
    if (k == "NfunzGraph") return;
    if (Contiene(k, "Lingua")) {
        const std::string_view resto = Parte(k, 6);
        if (resto.empty() || resto.find_first_not_of("0123456789") != std::string_view::npos)
            Errore("language name key \"" + std::string(k) + "\" has no number");
        const long n = ValoreCifre(resto);
        if (n < 1 || n >= static_cast<long>(nomiLingue_.size()))
            Errore("language " + std::to_string(n) + " is beyond NLingue");
        nomiLingue_[static_cast<size_t>(n)] = val;
    }
}

void Lettore::Dimensiona() {
    if (dimensionato_) return;
    if (!modelloCaricato_) Errore("the general section names no terminal model");
    const ProfiloTerminale& t = esito_.profilo;
    auto conta = [&](const std::string& v, long max, const char* chiave) {
        rigaChiave_ = righeChiavi_[chiave];
        return Conteggio(v, max, chiave);
    };
    const int nl = conta(cLingue_, 99, "NLingue");
    if (nl < 1) Errore("the project has no language");
    const int np = conta(cPagine_, 9999, "NPagine");
    const int na = conta(cAllarmi_, 9999, "NAllarmi");
    const int nag = conta(cAllarmiGraph_, 9999, "NAllarmiGraph");
    const int nb = conta(cBit_, 9999, "NBitStringa");
    const int ns = conta(cStr_, 9999, "NVarStringa");
    const int no = conta(cObj_, 9999, "NVarObj");
    const int nbo = conta(cBitObj_, 9999, "NVarBitObj");
    const int nc = conta(cCelle_, 9999, "NCelle");
    int nser = conta(cSeriali_, 99, "NSeriali");
    rigaChiave_ = 0;
    attese_[sSeriale] = nser;
    if (!t.SenzaDisplay()) {
        attese_[sPagina] = attese_[sVarPag] = attese_[sPuls] = np;
        attese_[sVarBit] = nb;
        attese_[sVarSt] = ns;
        attese_[sAllar] = na;
        if (t.Grafico()) {
            attese_[sFunz] = attese_[sTPuls] = np;
            attese_[sObjBit] = nbo;
            attese_[sObjSt] = no;
            attese_[sGAll] = attese_[sAlrmG] = nag;
        }
    }
    if (t.PlcPresente()) {
        attese_[sDebug] = 1;
        if (t.Interpretato()) attese_[sVarEx] = attese_[sCanCf] = attese_[sNodes] = attese_[sTabel] = 1;
        if (t.DomoticaSi() || t.CanOpen()) attese_[sDomo] = 1;
        if (t.NumeroIngressi > 0) attese_[sFiltri] = 1;
        if (t.NumeroTimer > 0) attese_[sTimer] = 1;
        if (t.NumeroContatori > 0) attese_[sCount] = 1;
    }
    // Every section the counts promise must be in the file, so a file too short to hold their
    // headers is refused now rather than after the model was built for them.
    size_t minimo = 0;
    for (int s = 0; s < sNumSez; ++s)
        minimo += s >= sVarEx ? (attese_[s] > 0 ? std::char_traits<char>::length(kNomiSezioni[s]) + 3 : 0)
                              : BytesIntestazioni(kNomiSezioni[s], s == sSeriale ? 0 : 1, attese_[s]);
    if (minimo > dimensione)
        Errore("the counts of the general section ask for more sections than the file's " +
               std::to_string(dimensione) + " bytes can hold");
    const int npX = np == 0 ? 1 : np, naX = na == 0 ? 1 : na, nagX = nag == 0 ? 1 : nag;
    if (Contiene(m().Dati.Modello, "QO_711")) nser = 2;
    Budget(static_cast<long>(nl) *
           (static_cast<long>(npX) * (nc + kPesoPagina) + naX + static_cast<long>(nagX) * kPesoPagina + nb + ns + no + nbo));
    nl_ = nl;
    if (t.Arm()) m().Dati.BackgroundAlarm = 1;
    Redim(m().Lingue, nl);
    for (int l = 1; l <= nl; ++l) {
        auto& lin = L(l);
        lin.Nome = l < static_cast<int>(nomiLingue_.size()) ? nomiLingue_[static_cast<size_t>(l)] : "";
        Redim(lin.AllarmiTesto, naX);
        Redim(lin.VarBitStringhe, nb);
        Redim(lin.VarStringhe, ns);
        Redim(lin.ObjStringhe, no);
        Redim(lin.ObjBitStringhe, nbo);
        Redim(lin.Pagine, npX);
        Redim(lin.PagineAllarmi, nagX);
        for (int pg = 1; pg <= npX; ++pg) {
            if (l == 1) CreaPulsantiDisplay(m(), m().Dati.Modello, pg);
            auto& pag = lin.Pagine[static_cast<size_t>(pg)];
            Redim(pag.Celle, nc);
            for (int c = 1; c <= nc; ++c) pag.Celle[static_cast<size_t>(c)].Carattere = " ";
        }
    }
    Redim(m().PorteSeriali, nser);
    Redim(m().RegistroImmagini, 0);
    indice_.clear();
    DatiPlc& plc = m().Plc;
    plc.Filtri.assign(static_cast<size_t>(std::max(0, t.NumeroIngressi)), 1);
    plc.Timers.assign(static_cast<size_t>(std::max(0, t.NumeroTimer)), 0);
    plc.Counters.assign(static_cast<size_t>(std::max(0, t.NumeroContatori)), 0);
    dimensionato_ = true;
}

void Lettore::Seriale(std::string_view k, std::string_view v) {
    int porta = static_cast<int>(numero_);
    if (Contiene(m().Dati.Modello, "QO_711")) {
        porta = 2;
        Elem(m().PorteSeriali, 1, "port").protocollo = "NO_PROTO";
    }
    PortaSeriale& s = Elem(m().PorteSeriali, porta, "port");
    const std::string val = v.empty() ? "0" : std::string(v);
    if (k == "baud") s.baud = val;
    else if (k == "bits") s.bits = val;
    else if (k == "indPlc") s.indPlc = val;
    else if (k == "indTerminale") s.indTerminale = val;
    else if (k == "parita") s.parita = val;
    else if (k == "protocollo") s.protocollo = val;
    else if (k == "stops") s.stops = val;
    else if (k == "serial") s.serial = val;
    else if (k == "plcArea") s.plcArea = val;
    else if (k == "nrPlc") s.nrPlc = val;
}

void Lettore::PaginaSez(std::string_view k, std::string_view v) {
    const int n = static_cast<int>(numero_);
    Pagina& h = L(1).Pagine[static_cast<size_t>(n)];
    if (Contiene(k, "Nome")) {
        h.Nome = std::string(v);
        h.ColoreSfondo = "0";
        h.ForeScritta = "16777215";
    } else if (Contiene(k, "Attributi")) {
        h.Attributi = std::string(v);
    } else if (Contiene(k, "ColoreSfondo")) {
        h.ColoreSfondo = Colore(v.empty() ? "0" : v);
    } else if (Contiene(k, "ForeScritta")) {
        h.ForeScritta = Colore(v.empty() ? "16777215" : v);
    } else {
        const int l = Lingua(ValoreCifre(Parte(k, 0, 4)));
        const long c = ValoreCifre(Parte(k, 4, 4));
        if (c < 1) Errore("cell number " + std::to_string(c) + " is not valid");
        if (c > Ub(L(l).Pagine[static_cast<size_t>(n)].Celle))
            for (int x = 1; x <= nl_; ++x) Cresci(L(x).Pagine[static_cast<size_t>(n)].Celle, c);
        L(l).Pagine[static_cast<size_t>(n)].Celle[static_cast<size_t>(c)].Carattere =
            v.empty() ? std::string(1, '\0') : std::string(v);
    }
}

void Lettore::Immagini(std::string_view k, std::string_view v) {
    auto& reg = m().RegistroImmagini;
    if (Contiene(k, "NUM_IMAGES")) {
        const int n = Conteggio(v, INT16_MAX, "NUM_IMAGES");
        Budget(n);
        Redim(reg, n);
        indice_.clear();
        if (n >= 1) indice_.emplace(std::string(), 1);
        contatoreImmagini_ = 1;
    }
    if (Contiene(k, "IMAGE_")) {
        const int c = contatoreImmagini_;
        Elem(reg, c < 1 ? -1 : c, "image") = std::string(v);
        // The entries are filled in order and the rest are still empty, so the index (first equal
        // entry of each picture) changes only for this picture and for the empty text.
        if (indice_.find(v) == indice_.end()) indice_.emplace(v, c);
        auto vuota = indice_.find(std::string_view());
        if (vuota != indice_.end() && vuota->second == c && !v.empty()) {
            int j = c + 1;
            while (j <= Ub(reg) && !reg[static_cast<size_t>(j)].empty()) ++j;
            if (j <= Ub(reg)) vuota->second = j;
            else indice_.erase(vuota);
        }
        ++contatoreImmagini_;
    }
}

void Lettore::Oggetto(std::string_view k, std::string_view v, bool allarme) {
    const int n = static_cast<int>(numero_);
    auto pagina = [&](int l) -> Pagina& {
        auto& lista = allarme ? L(l).PagineAllarmi : L(l).Pagine;
        return lista[static_cast<size_t>(n)];
    };
    if (Contiene(k, allarme ? "alrGraph" : "funzioni")) {
        const int cnt = Conteggio(v, 9999, "object count");
        // Every object has at least its Modo line, so the rest of the file must be able to hold them.
        if (static_cast<size_t>(cnt) * kMinRigaOggetto > dimensione - std::min(dimensione, letti_))
            Errore("the section declares more objects than the rest of the file can hold");
        for (int l = 1; l <= nl_; ++l) {
            Budget(cnt);
            RedimPreserve(pagina(l).FunzioniGrafiche, cnt);
        }
        contatoreOggetti_ = 0;
        return;
    }
    const std::string_view campo = Parte(k, 4);
    if (k.size() < 4 && !k.empty()) Errore("object key \"" + std::string(k) + "\" is too short");
    static const std::set<std::string_view> campi = {"Tipo", "Modo", "X", "Y", "Attr", "Attr2", "Attr3", "Font",
                                                     "ForeColor", "BackColor", "ThirdColor", "FourthColor",
                                                     "Car", "Map", "Testo"};
    if (!campi.count(campo)) return;
    // Every object line carries its object's number, and the objects come in order, each opened by
    // its Tipo line or, for a blank kind that older writers left out, by its Modo line. A line naming
    // any other object is a lost or repeated line, whose fields would land on a neighbour.
    const std::string_view numero = k.substr(0, 4);
    if (numero.find_first_not_of("0123456789") != std::string_view::npos)
        Errore("object key \"" + std::string(k) + "\" has no object number");
    const long num = ValoreCifre(numero);
    if (num == contatoreOggetti_ + 1L && (campo == "Tipo" || campo == "Modo")) ++contatoreOggetti_;
    else if (campo == "Tipo" || num != contatoreOggetti_ || num < 1)
        Errore("object line \"" + std::string(k) + "\" is out of place: object " +
               std::to_string(contatoreOggetti_ + 1) + " was expected");
    auto oggetto = [&](int l) -> FunzioneGrafica& {
        return Elem(pagina(l).FunzioniGrafiche, contatoreOggetti_, "object");
    };
    if (campo == "Tipo") {
        std::string tipo(v);
        if (tipo == "WINKEY" && ModelloWinkeyGrid(m().Dati.Modello)) tipo = "WINKEYGRID";
        oggetto(1).Tipo = tipo;
    } else if (campo == "Modo") oggetto(1).Modo = v;
    else if (campo == "X") oggetto(1).X = v;
    else if (campo == "Y") oggetto(1).Y = v;
    else if (campo == "Attr") oggetto(1).Attr = v;
    else if (campo == "Attr2") oggetto(1).Attr2 = v;
    else if (campo == "Attr3") oggetto(1).Attr3 = v;
    else if (campo == "Font" || campo == "ForeColor" || campo == "BackColor" || campo == "ThirdColor" ||
             (campo == "FourthColor" && !allarme)) {
        int lingua = 1;
        std::string_view x = v;
        if (Contiene(v, ";")) {
            if (v.size() < 5) Errore("a colour or font value is too short");
            lingua = Lingua(ValoreCifre(Parte(v, 0, 4)));
            x = v.substr(5);
        }
        FunzioneGrafica& f = oggetto(lingua);
        if (campo == "Font") f.Font = I16(x, "font");
        else if (campo == "ForeColor") {
            f.ForeColor = Colore(x);
            f.BackColor = f.ThirdColor = f.FourthColor = "0";
        } else if (campo == "BackColor") f.BackColor = Colore(x);
        else if (campo == "ThirdColor") f.ThirdColor = Colore(x);
        else f.FourthColor = Colore(x);
    } else if (campo == "Car") {
        if (v.size() < 4) Errore("a text value has no language number");
        oggetto(Lingua(ValoreCifre(Parte(v, 0, 4)))).Car = std::string(v.substr(4));
    } else if (campo == "Map") {
        FunzioneGrafica& f = oggetto(1);
        const std::string tipo = f.Tipo;
        if (tipo == "VAR") {
            const long c = Conteggio(v, 9999, "variable number");
            // Every language keeps the same cells.
            for (int l = 1; l <= nl_; ++l) Cresci(pagina(l).Celle, c);
            f.Map = v;
        } else if (tipo == "KEYS" || tipo == "MENU") {
            f.Map = v;
        } else if (tipo != "IMAGE") {
            f.Map = v;
            f.Attr3 = std::to_string(Registra(f.Map));
        } else if (v.size() > 5) {
            // The picture is held once, in the registry; the object keeps its number.
            f.Map.clear();
            f.Attr3 = std::to_string(Registra(v));
        } else {
            const long num = Conteggio(v, INT16_MAX, "picture number");
            Elem(m().RegistroImmagini, num, "picture");
            f.Map.clear();
            f.Attr3 = v;
        }
    }
}

void Lettore::VarPagina(std::string_view k, std::string_view v) {
    if (Contiene(k, "PWD")) {
        pendenti_["PWD"] = std::string(v);
        righeChiavi_["PWD"] = riga;
        CommitVariabile();
        return;
    }
    if (k.size() < 4) return;
    std::string nome(Parte(k, 4));
    if (nome == "Num_Ref") nome = "nEleIndex";
    static const std::set<std::string> chiavi = {
        "bitIndex", "cifreVar", "dimVar", "varDim", "ENA", "ENG", "idVariabile", "index", "indIndex", "indPlc",
        "indVarInt", "inizioVariabile", "massimo", "minimo", "nEleIndex", "puntoVar", "sMaxENG", "sMinENG",
        "tipoVar", "tMinENG", "tMaxENG", "valCom", "REMM", "RFS", "BOX", "BW", "RIC", "CAL", "IMM", "OMR_HEX",
        "Div_AsseY", "MaxBitScale", "BlinkVariable", "DinamicColor", "PASSWORD"};
    if (!chiavi.count(nome)) return;
    pendenti_[nome] = std::string(v);
    righeChiavi_[nome] = riga;
}

void Lettore::CommitVariabile() {
    auto get = [&](const char* key) -> std::string {
        auto it = pendenti_.find(key);
        rigaChiave_ = it == pendenti_.end() ? 0 : righeChiavi_[key];
        return it == pendenti_.end() ? std::string() : it->second;
    };
    const ProfiloTerminale& t = esito_.profilo;
    const int n = static_cast<int>(numero_);
    Variabile x;
    x.tipoVar = get("tipoVar");
    x.idVariabile = get("idVariabile");
    x.dimVar = get("dimVar");
    if (get("varDim").empty()) pendenti_["varDim"] = "NORM";
    if (get("indVarInt").empty()) pendenti_["indVarInt"] = "DATA";
    x.varDim = get("varDim");
    x.indVarInt = get("indVarInt");
    {
        const double b = Val(get("bitIndex"));
        x.bitIndex = std::to_string(static_cast<long>(b));
        const double c = Val(get("cifreVar"));
        if (c < INT16_MIN || c > INT16_MAX) Errore("cifreVar is out of range");
        x.cifreVar = static_cast<int16_t>(c < 0 ? c - 0.5 : c + 0.5);
    }
    x.puntoVar = I16(get("puntoVar"), "puntoVar");
    x.ENG = I16(get("ENG"), "ENG");
    x.ENA = I16(get("ENA"), "ENA");
    x.sMinENG = Reale(get("sMinENG"), "sMinENG");
    x.sMaxENG = Reale(get("sMaxENG"), "sMaxENG");
    x.tMinENG = Reale(get("tMinENG"), "tMinENG");
    x.tMaxENG = Reale(get("tMaxENG"), "tMaxENG");
    x.valCom = get("valCom");
    x.indPlc = I16(get("indPlc"), "indPlc");
    x.minimo = get("minimo");
    x.massimo = get("massimo");
    x.IMM = I16(get("IMM"), "IMM");
    x.REMM = I16(get("REMM"), "REMM");
    x.BOX = I16(get("BOX"), "BOX");
    x.PWD = I16(get("PWD"), "PWD");
    x.PASSWORD = I16(get("PASSWORD"), "PASSWORD");
    x.RFS = t.CanOpen() ? 0 : I16(get("RFS"), "RFS");
    x.BW = I16(get("BW"), "BW");
    x.RIC = I16(get("RIC"), "RIC");
    x.CAL = I16(get("CAL"), "CAL");
    x.OMR_HEX = I16(get("OMR_HEX"), "OMR_HEX");
    x.Div_AsseY = I16(get("Div_AsseY"), "Div_AsseY");
    x.MaxBitScale = Reale(get("MaxBitScale"), "MaxBitScale");
    x.BlinkVariable = I16(get("BlinkVariable"), "BlinkVariable");
    x.DinamicColor = I16(get("DinamicColor"), "DinamicColor");
    if (TipoGrafico(x.tipoVar)) {
        x.Ref0 = Reale(get("index"), "index");
        x.Ref1 = Reale(get("indIndex"), "indIndex");
    } else {
        x.index = I16(get("index"), "index");
        x.indIndex = get("indIndex");
    }
    if (TipoConNumRef(x.tipoVar)) x.Num_Ref = I16(get("nEleIndex"), "nEleIndex");
    else x.nEleIndex = I16(get("nEleIndex"), "nEleIndex");
    x.inizioVariabile = I16(get("inizioVariabile"), "inizioVariabile");

    const long first = x.inizioVariabile;
    long last = first + x.cifreVar - 1;
    if (x.puntoVar > 0) last += x.puntoVar + 1;
    if (IniziaCon(x.tipoVar, "INT")) last += 1;
    auto& celle = L(1).Pagine[static_cast<size_t>(n)].Celle;
    if (t.Grafico()) {
        last = first;
        if (first < 1) Errore("variable number " + std::to_string(first) + " is not valid");
        if (first > Ub(celle))
            for (int l = 1; l <= nl_; ++l) Cresci(L(l).Pagine[static_cast<size_t>(n)].Celle, first);
    }
    // A text page never grows: a run leaving it is reported and the rest of the run dropped.
    for (long u = first; u <= last; ++u) {
        if (u < 1 || u > Ub(celle)) {
            esito_.pagineConErrore.push_back(n - 1);
            break;
        }
        celle[static_cast<size_t>(u)].Var = x;
    }
    rigaChiave_ = 0;
}

void Lettore::MenuSez(std::string_view k, std::string_view v) {
    const int p = static_cast<int>(numero_);
    if (Contiene(k, "NumItem")) {
        const int ni = Conteggio(v, 8, "NumItem");
        for (int l = 1; l <= nl_; ++l) {
            auto& menu = L(l).Pagine[static_cast<size_t>(p)].MenuGrafici;
            Budget(1);
            RedimPreserve(menu, Ub(L(1).Pagine[static_cast<size_t>(p)].MenuGrafici) + (l == 1 ? 1 : 0));
        }
        menuPagina_ = p;
        menuCorrente_ = Ub(L(1).Pagine[static_cast<size_t>(p)].MenuGrafici);
        L(1).Pagine[static_cast<size_t>(p)].MenuGrafici[static_cast<size_t>(menuCorrente_)].NumItem =
            static_cast<int16_t>(ni);
        return;
    }
    if (menuPagina_ != p) Errore("a menu line comes before its NumItem line");
    MenuGrafico& mn = L(1).Pagine[static_cast<size_t>(p)].MenuGrafici[static_cast<size_t>(menuCorrente_)];
    auto voce = [&]() -> VoceMenu& {
        const long i = ValoreCifre(Parte(k, 8, 4));
        if (i < 1 || i > 8) Errore("menu item " + std::to_string(i) + " is not valid");
        return mn.Voci[static_cast<size_t>(i)];
    };
    const std::string val(v);
    if (Contiene(k, "DimItem")) mn.DimItem = val;
    else if (Contiene(k, "CursorShape")) mn.CursorShape = I16(v, "CursorShape");
    else if (Contiene(k, "AddrPos")) mn.AddrPos = val;
    else if (Contiene(k, "Address")) voce().Address = val;
    else if (Contiene(k, "IndPlc")) voce().IndPlc = val;
    else if (Contiene(k, "Macro")) voce().Macro = val;
    else if (Contiene(k, "ValCom")) voce().ValCom = val;
    else if (Contiene(k, "Value")) voce().Value = I32(v, "Value");
    else if (Contiene(k, "Text")) {
        const long i = ValoreCifre(Parte(k, 8, 4));
        if (i < 1 || i > 8) Errore("menu item " + std::to_string(i) + " is not valid");
        const int l = Lingua(ValoreCifre(Parte(k, 16, 2)));
        auto& menu = L(l).Pagine[static_cast<size_t>(p)].MenuGrafici;
        Elem(menu, menuCorrente_, "menu").Voci[static_cast<size_t>(i)].Text = val;
    }
}

void Lettore::PulsantiSez(std::string_view k, std::string_view v) {
    const int p = static_cast<int>(numero_);
    auto& primi = L(1).Pagine[1].Pulsanti;
    auto& tasti = L(1).Pagine[static_cast<size_t>(p)].Pulsanti;
    if (Contiene(k, "LedAct")) {
        if (!tastoValido_ || tastoCorrente_ > Ub(tasti)) return;
        tasti[static_cast<size_t>(tastoCorrente_)].LedAct =
            primi[static_cast<size_t>(tastoCorrente_)].Led && VeroMultilingua(v) ? -1 : 0;
        return;
    }
    std::string_view nome;
    bool seleziona = false;
    if (Contiene(k, "MacroP")) {
        nome = Parte(k, 6);
        seleziona = true;
    } else if (Contiene(k, "Led")) {
        nome = Parte(k, 3);
        seleziona = true;
    }
    if (seleziona) {
        // Lines of a key the model does not have are skipped up to the next known key.
        tastoValido_ = false;
        for (int i = 1; i <= Ub(primi); ++i)
            if (primi[static_cast<size_t>(i)].NomeTasto == nome) {
                tastoCorrente_ = i;
                tastoValido_ = true;
                break;
            }
    }
    if (!tastoValido_ || tastoCorrente_ > Ub(tasti)) return;
    PulsantePagina& r = tasti[static_cast<size_t>(tastoCorrente_)];
    const std::string val(v);
    if (Contiene(k, "MacroP")) r.MacroP = val;
    if (Contiene(k, "MacroR")) r.MacroR = val;
    auto slot = [&]() -> size_t {
        const char c = k.size() > 10 ? k[10] : '?';
        if (c < '0' || c > '5') Errore("parameter slot in \"" + std::string(k) + "\" is not valid");
        return static_cast<size_t>(c - '0');
    };
    if (Contiene(k, "ParametriP")) r.ParametriP[slot()] = val;
    if (Contiene(k, "ParametriR")) r.ParametriR[slot()] = val;
}

std::vector<std::string_view> Dividi(std::string_view s, char sep) {
    std::vector<std::string_view> r;
    size_t a = 0;
    for (;;) {
        const size_t b = s.find(sep, a);
        if (b == std::string_view::npos) {
            r.push_back(s.substr(a));
            return r;
        }
        r.push_back(s.substr(a, b - a));
        a = b + 1;
    }
}

void Lettore::TPulsantiSez(std::string_view k, std::string_view v) {
    const int p = static_cast<int>(numero_);
    auto lista = [&](int l) -> std::vector<PulsanteGrafico>& { return L(l).Pagine[static_cast<size_t>(p)].PulsantiGrafici; };
    auto tasto = [&](int l, size_t from) -> PulsanteGrafico& {
        return Elem(lista(l), ValoreCifre(Parte(k, from, 4)), "touch key");
    };
    const std::string val(v);
    if (IniziaCon(k, "TPulsa")) {
        const int n = Conteggio(v, 9999, "TPulsa");
        for (int l = 1; l <= nl_; ++l) {
            Budget(n);
            RedimPreserve(lista(l), n);
            for (auto& t : lista(l)) Redim(t.Testi, 0);
        }
    }
    if (IniziaCon(k, "MacroP")) tasto(1, 6).MacroP = val;
    if (IniziaCon(k, "MacroR")) tasto(1, 6).MacroR = val;
    if (IniziaCon(k, "ParametriP") || IniziaCon(k, "ParametriR")) {
        PulsanteGrafico& t = tasto(1, 10);
        const char c = k.size() > 14 ? k[14] : '?';
        if (c < '0' || c > '5') Errore("parameter slot in \"" + std::string(k) + "\" is not valid");
        (k[9] == 'P' ? t.ParametriP : t.ParametriR)[static_cast<size_t>(c - '0')] = val;
    }
    if (IniziaCon(k, "Testo")) {
        const long tn = ValoreCifre(Parte(k, 5, 4));
        const int l = Lingua(ValoreCifre(Parte(k, 9, 4)));
        const long j = ValoreCifre(Parte(k, 13, 4));
        Elem(lista(1), tn, "touch key");
        if (l == 1) {
            const int nuovo = Ub(lista(1)[static_cast<size_t>(tn)].Testi) + 1;
            for (int x = 1; x <= nl_; ++x) {
                Budget(1);
                RedimPreserve(Elem(lista(x), tn, "touch key").Testi, nuovo);
            }
        }
        TestoPulsante& g = Elem(lista(1)[static_cast<size_t>(tn)].Testi, j, "face text");
        TestoPulsante& x = Elem(Elem(lista(l), tn, "touch key").Testi, j, "face text");
        if (Contiene(v, ",")) {
            const auto f = Dividi(v, ',');
            const bool col = esito_.profilo.Colori();
            // The text may hold commas: the fields after it are counted from the end.
            if (f.size() < (col ? 10u : 7u)) Errore("touch-key face text has too few fields");
            g.X = std::string(f[0]);
            g.Y = std::string(f[1]);
            g.Attr = std::string(f[2]);
            g.Attr2 = std::string(f[3]);
            g.Attr3 = std::string(f[4]);
            g.Modo = std::string(f[5]);
            const size_t fineTesto = col ? f.size() - 3 : f.size();
            std::string testo;
            for (size_t i = 6; i < fineTesto; ++i) {
                if (i > 6) testo += ',';
                testo += f[i];
            }
            x.Testo = x.Car = testo;
            if (col) {
                x.ForeColor = Colore(f[f.size() - 3]);
                x.BackColor = Colore(f[f.size() - 2]);
                x.Font = std::string(f[f.size() - 1]);
            }
        } else {
            g.X = "1";
            g.Y = std::string(Parte(k, 13, 4));
            g.Attr2 = "8";
            g.Attr3 = "D11";
            g.Modo = "DRAW";
            x.Testo = x.Car = val;
            g.Attr = std::to_string(8 * val.size());
        }
    }
    auto immagine = [&](std::string& dst) { dst = val.size() > 5 ? std::to_string(Registra(val)) : val; };
    if (IniziaCon(k, "Immagine")) immagine(tasto(1, 8).Immagine);
    if (IniziaCon(k, "Img_Back")) immagine(tasto(1, 8).Img_Back);
    if (IniziaCon(k, "Tipo")) tasto(1, 4).Tipo = val;
}

void Lettore::StringheSez(std::string_view k, std::string_view v) {
    const int n = static_cast<int>(numero_);
    const std::string val(v);
    auto immagine = [&]() { return val.size() > 5 ? std::to_string(Registra(val)) : val; };
    auto bit = [&](ListaBit lista, bool oggetto) {
        VarBitStringa& r1 = (L(1).*lista)[static_cast<size_t>(n)];
        if (Contiene(k, "Com")) r1.Com = val;
        else if (Contiene(k, "IndPlc")) r1.IndPlc = oggetto && val == "None" ? "" : val;
        else if (Contiene(k, "NomeVar")) r1.NomeVar = val;
        else {
            const int l = Lingua(ValoreCifre(Parte(k, 0, 4)));
            const long b = ValoreCifre(Parte(k, 4, 4));
            if (b < 1 || b > 16) Errore("bit " + std::to_string(b) + " is not valid");
            VarBitStringa& r = (L(l).*lista)[static_cast<size_t>(n)];
            const std::string testo = oggetto ? immagine() : val;
            (VeroMultilingua(Parte(k, 9)) ? r.Vero : r.Falso)[static_cast<size_t>(b)] = testo;
        }
    };
    if (parola_ == "varBi") return bit(&::parvela::progetto::Lingua::VarBitStringhe, false);
    if (parola_ == "objBi") return bit(&::parvela::progetto::Lingua::ObjBitStringhe, true);
    if (parola_ == "varSt") {
        VarStringa& r1 = L(1).VarStringhe[static_cast<size_t>(n)];
        if (Contiene(k, "Com")) r1.Com = val;
        else if (Contiene(k, "IndPlc")) r1.IndPlc = val;
        else if (Contiene(k, "NomeVar")) r1.NomeVar = val;
        else if (Contiene(k, "Inizio")) r1.Inizio = I16(v, "Inizio");
        else if (Contiene(k, "Stringhe")) {
            const int cnt = Conteggio(v, INT16_MAX, "Stringhe");
            for (int l = 1; l <= nl_; ++l) Ridimensiona(L(l).VarStringhe[static_cast<size_t>(n)].Stringhe, cnt);
        } else {
            const int l = Lingua(ValoreCifre(Parte(k, 0, 4)));
            const long s = ValoreCifre(k.size() >= 4 ? k.substr(k.size() - 4) : k);
            if (s < 1) Errore("string number " + std::to_string(s) + " is not valid");
            Elem(L(l).VarStringhe[static_cast<size_t>(n)].Stringhe, s, "string") = val;
        }
        return;
    }
    VarStringa& r1 = L(1).ObjStringhe[static_cast<size_t>(n)];
    if (k == "Com") r1.Com = val;
    else if (k == "IndPlc") r1.IndPlc = val == "None" ? "" : val;
    else if (k == "NomeVar") r1.NomeVar = val;
    else if (k == "Inizio") r1.Inizio = I16(v, "Inizio");
    else if (k == "Stringhe") Ridimensiona(r1.Stringhe, Conteggio(v, INT16_MAX, "Stringhe"));
    else {
        const long s = Intero(k, 1, INT16_MAX, "entry number");
        Elem(r1.Stringhe, s, "entry") = immagine();
    }
}

void Lettore::AllarmiSez(std::string_view k, std::string_view v) {
    const int n = static_cast<int>(numero_);
    const std::string val(v);
    if (parola_ == "allar") {
        AllarmeTesto& a1 = L(1).AllarmiTesto[static_cast<size_t>(n)];
        if (Contiene(k, "Com")) a1.Com = val;
        else if (Contiene(k, "IndPlc")) a1.IndPlc = val;
        else if (Contiene(k, "NomeVar")) a1.NomeVar = val;
        else if (Contiene(k, "Stringhe")) {
            const int cnt = Conteggio(v, INT16_MAX, "Stringhe");
            for (int l = 1; l <= nl_; ++l) {
                auto& s = L(l).AllarmiTesto[static_cast<size_t>(n)].Stringhe;
                Ridimensiona(s, cnt);
                for (int c = 1; c <= cnt; ++c) s[static_cast<size_t>(c)] = " ";
            }
        } else {
            const int l = Lingua(ValoreCifre(Parte(k, 0, 4)));
            const long c = ValoreCifre(k.size() >= 4 ? k.substr(k.size() - 4) : k);
            if (c < 1) Errore("alarm cell " + std::to_string(c) + " is not valid");
            Elem(L(l).AllarmiTesto[static_cast<size_t>(n)].Stringhe, c, "alarm cell") =
                v.empty() ? std::string(1, '\0') : val;
        }
        return;
    }
    Pagina& h = L(1).PagineAllarmi[static_cast<size_t>(n)];
    if (Contiene(k, "Nome")) {
        h.Nome = val.empty() ? NomeAllarmeDefault(n, o_.offsetLingua) : val;
    } else if (Contiene(k, "Attributi")) {
        h.Attributi = esito_.profilo.Colori() ? Colore(v) : val;
    } else if (Contiene(k, "ColoreSfondo")) h.ColoreSfondo = Colore(v);
    else if (Contiene(k, "ForeAlarm")) h.ForeScritta = Colore(v);
    else if (Contiene(k, "BackAlarm")) h.BackAlarm = Colore(v);
    else {
        const int l = Lingua(ValoreCifre(Parte(k, 0, 4)));
        const long c = ValoreCifre(Parte(k, 4, 4));
        if (c < 1) Errore("alarm page cell " + std::to_string(c) + " is not valid");
        // The cells of an alarm page are read before its objects size them: grow on demand, in every language.
        for (int x = 1; x <= nl_; ++x) Cresci(L(x).PagineAllarmi[static_cast<size_t>(n)].Celle, c);
        L(l).PagineAllarmi[static_cast<size_t>(n)].Celle[static_cast<size_t>(c)].Carattere = val;
    }
}

void Lettore::PlcSez(std::string_view k, std::string_view v, std::string_view whole) {
    DatiPlc& plc = m().Plc;
    const std::string val(v);
    const std::string& w = parola_;
    if (w == "Ladde") {
        plc.RigheLadder.emplace_back(whole);
        return;
    }
    if (w == "VarEx" || w == "CanCf") {
        const bool est = w == "VarEx";
        auto& lista = est ? plc.VariabiliEsterne : plc.VariabiliCan;
        long& voce = est ? voceEst_ : voceCan_;
        if (Contiene(k, est ? "NUM_EXTERNAL_VAR" : "NUM_CAN_CFG_VAR")) {
            const int n = Conteggio(v, 255, "variable count");
            Budget(n);
            RedimPreserve(lista, n);
            voce = 1;
            return;
        }
        if (!Contiene(k, est ? "EXT_V_" : "CFG_V_")) return;
        VariabileEsterna& e = Elem(lista, voce < 1 ? -1 : voce, "external variable");
        if (Contiene(k, "_NOME")) e.Nome = val;
        else if (Contiene(k, "_ID")) e.Id = I16(v, "_ID");
        else if (Contiene(k, "_NODE")) e.Node = val;
        else if (Contiene(k, "_NUMDATAREAD")) {
            e.NumDataRead = val.empty() ? "0" : val;
            if (est) {
                const long n = Intero(e.NumDataRead, INT32_MIN, INT32_MAX, "_NUMDATAREAD");
                if (n > 0 && n % 2 == 1) e.NumDataRead = std::to_string(n - 1);
            }
        } else if (Contiene(k, "_COM")) e.Com = val;
        else if (Contiene(k, "_ATTR")) e.Attr = val;
        else if (Contiene(k, "_COEF")) e.Coef = I32(v, "_COEF");
        else if (Contiene(k, "_DATA")) e.Data = val;
        else if (Contiene(k, "_DIM")) e.Dim = val;
        else if (Contiene(k, "_READ")) e.Read = val;
        else if (Contiene(k, "_POS")) {
            e.Pos = I32(v, "_POS");
            ++voce;
        }
        return;
    }
    if (w == "Nodes") {
        if (Contiene(k, "NUM_NODES")) {
            const int n = Conteggio(v, 128, "NUM_NODES");
            Budget(n);
            RedimPreserve(plc.Nodi, n);
            voceNodo_ = 1;
            return;
        }
        if (!Contiene(k, "NODE_")) return;
        NodoCan& nd = Elem(plc.Nodi, voceNodo_ < 1 ? -1 : voceNodo_, "node");
        auto indice = [&](const char* parola) -> size_t {
            const size_t at = k.find(parola);
            const long i = ValoreCifre(Parte(k, at + std::char_traits<char>::length(parola)));
            if (i < 1 || i > 4) Errore("node field \"" + std::string(k) + "\" is not valid");
            return static_cast<size_t>(i);
        };
        if (Contiene(k, "_ID")) {
            nd.Id = I16(v, "_ID");
            marcaPdo_ = false;
        } else if (Contiene(k, "_NOME")) nd.Nome = val;
        else if (Contiene(k, "_ABI")) nd.Abi = VeroMultilingua(v);
        else if (Contiene(k, "_ADDR")) nd.Addr = val;
        else if (Contiene(k, "_TYPE")) nd.Type = val;
        else if (Contiene(k, "_PARAM")) {
            const size_t i = indice("_PARAM");
            nd.Param[i] = val;
            if (i == 4 && !marcaPdo_) ++voceNodo_;
        } else if (Contiene(k, "_VarPDO")) {
            nd.VarPDO[indice("_VarPDO")] = val.empty() ? "0" : val;
            marcaPdo_ = true;
        } else if (Contiene(k, "_NumBytePDO")) nd.NumBytePDO[indice("_NumBytePDO")] = val.empty() ? "0" : val;
        else if (Contiene(k, "_AddrPDO")) {
            const size_t i = indice("_AddrPDO");
            nd.AddrPDO[i] = val.empty() ? "DATA." + std::to_string(499 + i) : val;
            if (i == 4 && marcaPdo_) ++voceNodo_;
        }
        return;
    }
    if (w == "DomoI") {
        IngressiDomotica& d = plc.Domotica;
        if (Contiene(k, "DomoDis")) d.Display = VeroMultilingua(v);
        else if (Contiene(k, "DomoInd")) d.Indoor = VeroMultilingua(v);
        else if (Contiene(k, "DomoOut")) d.Outdoor = VeroMultilingua(v);
        else if (Contiene(k, "NUM_DOMO_INPUTS")) {
            const int n = Conteggio(v, 9999, "NUM_DOMO_INPUTS");
            Budget(3L * n);
            RedimPreserve(d.Tipo, n);
            RedimPreserve(d.DataAnalog, n);
            d.Disabilitato.resize(static_cast<size_t>(n) + 1, false);
            voceDomo_ = 1;
        } else if (Contiene(k, "DomoConfInp")) {
            std::string codice;
            if (val.size() > 2) codice = val.substr(3);
            else if (val == "7") codice = "4";
            else if (val == "8") codice = "5";
            else if (val == "9") codice = "6";
            else if (val == "11") codice = "7";
            else if (val == "6") codice = "8";
            else if (val == "10") codice = "9";
            else if (val == "12") codice = "11";
            else codice = "2";
            Elem(d.Tipo, voceDomo_ < 1 ? -1 : voceDomo_, "input") = codice;
        } else if (Contiene(k, "DomoDATAAnalog")) {
            Elem(d.DataAnalog, voceDomo_ < 1 ? -1 : voceDomo_, "input") = val;
        } else if (Contiene(k, "DomoAbiInp")) {
            if (voceDomo_ < 1 || voceDomo_ > Ub(d.Tipo)) Errore("input beyond NUM_DOMO_INPUTS");
            d.Disabilitato[static_cast<size_t>(voceDomo_)] = VeroMultilingua(v);
            ++voceDomo_;
        }
        return;
    }
    auto aggiungi = [&](std::vector<int16_t>& lista, size_t max, const char* cosa) {
        if (lista.size() >= max) Errore(std::string("more ") + cosa + " lines than the reader holds");
        lista.push_back(I16(v, cosa));
    };
    if (w == "Filtr") {
        if (Contiene(k, "INP")) aggiungi(filtri_, 1025, "filter");
        return;
    }
    if (w == "Timer") {
        if (Contiene(k, "TIM")) aggiungi(timer_, 257, "timer");
        return;
    }
    if (w == "Count") {
        if (Contiene(k, "CNT")) aggiungi(contatori_, 257, "counter");
        return;
    }
    if (w == "Debug") {
        // The symbol blocks of an instruction-list project follow [Debug] without a header.
        if (whole == "Operands:" && blocco_ == nessuno) {
            blocco_ = operandi;
            blocchiIl_ = true;
            return;
        }
        if (whole == "Commenti:" && blocco_ == nessuno) {
            blocco_ = commenti;
            return;
        }
        if (whole == "End_Operands" && blocco_ == operandi) {
            blocco_ = nessuno;
            return;
        }
        if (whole == "End_Commenti" && blocco_ == commenti) {
            blocco_ = nessuno;
            return;
        }
        if (blocco_ != nessuno) {
            if (k.empty() && v.empty()) return;
            const std::string ind(k);
            RecordSimbolo* r = nullptr;
            for (auto& s : plc.TabellaSimboli)
                if (s.Indirizzo == ind) r = &s;
            if (!r) {
                Budget(1);
                plc.TabellaSimboli.push_back({ind, "", ""});
                r = &plc.TabellaSimboli.back();
            }
            (blocco_ == operandi ? r->Simbolo : r->Commento) = val;
            return;
        }
        TabellaDebugProgetto& t = plc.TabellaDebug;
        if (Contiene(k, "Speed")) {
            t = TabellaDebugProgetto{};
            t.Speed = I16(v, "Speed");
            lineaDebug_ = 0;
        } else if (Contiene(k, "VarD")) {
            if (lineaDebug_ >= 100) Errore("more debugger lines than the table holds");
            DebugLine& d = t.Linee[static_cast<size_t>(lineaDebug_)];
            d.Operando = val;
            d.Dimensione = IniziaCon(val, "L") ? "LONG_WIDE" : "WORD_WIDE";
        } else if (Contiene(k, "Dimen")) {
            if (lineaDebug_ >= 100) Errore("more debugger lines than the table holds");
            t.Linee[static_cast<size_t>(lineaDebug_)].Dimensione = val;
        } else if (Contiene(k, "TypeD")) {
            if (lineaDebug_ >= 100) Errore("more debugger lines than the table holds");
            t.Linee[static_cast<size_t>(lineaDebug_)].Tipo = I16(v, "TypeD");
            ++lineaDebug_;
            t.NumeroLinee = lineaDebug_;
        }
        return;
    }
    if (w == "Tabel") {
        auto& tab = plc.TabelleMOVT;
        if (Contiene(k, "Num_Tab") && !Contiene(k, "Num_Val_Tab")) {
            const int n = Conteggio(v, 9999, "Num_Tabelle");
            Budget(n);
            Redim(tab, n);
            tabella_ = 0;
        } else if (Contiene(k, "Nome_Tab")) {
            ++tabella_;
            Elem(tab, tabella_, "table").Nome = val;
        } else if (Contiene(k, "Num_Val_Tab")) {
            const double mv = Val(v);
            if (mv < 0 || mv > 65535) Errore("Num_Val_Tab is out of range");
            const int mm = static_cast<int>(mv + 0.5);
            Budget(mm);
            Redim(Elem(tab, tabella_, "table").Valori, mm);
        } else if (Contiene(k, "Valori_Tab")) {
            TabellaMOVT& t = Elem(tab, tabella_, "table");
            const int mm = Ub(t.Valori);
            if (mm == 0) return;
            if (val.size() < 2 || val.front() != '{' || val.back() != '}') Errore("Valori_Tab is not in braces");
            const auto parti = Dividi(std::string_view(val).substr(1, val.size() - 2), ',');
            if (static_cast<int>(parti.size()) < mm) Errore("Valori_Tab holds fewer values than Num_Val_Tab");
            for (int i = 1; i <= mm; ++i) t.Valori[static_cast<size_t>(i)] = std::string(parti[static_cast<size_t>(i - 1)]);
        }
    }
}

void Lettore::Fine() {
    if (riga == 0) throw Danno{kMsgNonValido, "the file is empty"};
    if (!generaleVisto_) throw Danno{kMsgNonValido, "the file has no [Generale] section"};
    if (sezione_ == "Generale") Dimensiona();
    if (!dimensionato_) Errore("the project was never sized");
    if (blocco_ != nessuno) Errore("the file ends inside a symbol block");
    const ProfiloTerminale& t = esito_.profilo;
    DatiPlc& plc = m().Plc;
    // Without an interpreted ladder the closing End follows the embedded ladder lines directly.
    bool fine = ultimaEnd_ && !ultimaVuota_;
    if (parola_ == "Ladde" && !plc.RigheLadder.empty() && plc.RigheLadder.back() == "End")
        plc.RigheLadder.pop_back();
    if (!lineEnd_) Errore("the file is cut short: its last line has no line end");
    if (t.PlcPresente() && !fine) Errore("the file is cut short: the closing End line is missing");
    if (!t.PlcPresente() && !ultimaVuota_ && !(ultimaIntestazione_ && parola_ == "varBi"))
        Errore("the file is cut short: its last section is not complete");
    for (int s = 0; s < sNumSez; ++s) {
        const bool singola = s >= sVarEx;
        for (long i = 1; i <= attese_[s]; ++i) {
            const long chiave = singola ? 0 : (s == sSeriale ? i : i);
            if (!viste_[s].count(chiave))
                Errore(std::string("the file is cut short: section [") + kNomiSezioni[s] +
                       (singola ? "" : std::to_string(s == sSeriale ? i - 1 : i)) + "] is missing");
            if (singola) break;
        }
    }
    if (t.PlcPresente() && m().Dati.Programmazione != 0 && !viste_[sLadder].count(0))
        Errore("the file is cut short: the ladder program is missing");
    if (t.PlcPresente() && m().Dati.Programmazione == 0 && !blocchiIl_)
        Errore("the file is cut short: the operand symbols are missing");

    DatiProgetto& d = m().Dati;
    for (std::string* s : {&d.ComDelay, &d.RxDelay485, &d.EnaMotorePasso0, &d.EnaMotorePasso1, &d.EnaPWM,
                           &d.LocalAlarmAddr, &d.TCiclo})
        if (s->empty()) *s = "0";
    if (d.TimePWD.empty()) d.TimePWD = "300";
    // A port member the file left out reads as "0", as an empty one does; the second model port
    // keeps its first port empty apart from its protocol.
    if (!Contiene(d.Modello, "QO_711"))
        for (int i = 1; i <= Ub(m().PorteSeriali); ++i) {
            PortaSeriale& s = m().PorteSeriali[static_cast<size_t>(i)];
            for (std::string* x : {&s.protocollo, &s.baud, &s.parita, &s.bits, &s.stops, &s.indPlc, &s.indTerminale,
                                   &s.serial, &s.plcArea, &s.nrPlc})
                if (x->empty()) *x = "0";
        }
    // Values the file left out read as a second load of the saved file would read them, so that
    // saving what was opened reaches a fixed point.
    for (int i = 1; i <= Ub(plc.Nodi); ++i)
        for (size_t k = 1; k <= 4; ++k) {
            NodoCan& nd = plc.Nodi[static_cast<size_t>(i)];
            if (nd.VarPDO[k].empty()) nd.VarPDO[k] = "0";
            if (nd.NumBytePDO[k].empty()) nd.NumBytePDO[k] = "0";
            if (nd.AddrPDO[k].empty()) nd.AddrPDO[k] = "DATA." + std::to_string(499 + k);
        }
    if (t.Colori()) {
        auto zero = [](std::string& s) {
            if (s.empty()) s = "0";
        };
        for (int pg = 1; pg <= Ub(L(1).Pagine); ++pg) {
            for (int o = 1; o <= Ub(L(1).Pagine[static_cast<size_t>(pg)].FunzioniGrafiche); ++o) {
                FunzioneGrafica& f = L(1).Pagine[static_cast<size_t>(pg)].FunzioniGrafiche[static_cast<size_t>(o)];
                if (Maiuscolo(f.Tipo) == "TEXT") {
                    for (int l = 1; l <= nl_; ++l) {
                        auto& ogg = L(l).Pagine[static_cast<size_t>(pg)].FunzioniGrafiche;
                        if (o > Ub(ogg)) continue;
                        FunzioneGrafica& x = ogg[static_cast<size_t>(o)];
                        zero(x.ForeColor), zero(x.BackColor), zero(x.ThirdColor);
                    }
                } else {
                    zero(f.ForeColor), zero(f.BackColor), zero(f.ThirdColor);
                    if (Maiuscolo(f.Tipo) == "VAR") zero(f.FourthColor);
                }
            }
            for (int l = 1; l <= nl_; ++l)
                for (auto& k : L(l).Pagine[static_cast<size_t>(pg)].PulsantiGrafici)
                    for (size_t j = 1; j < k.Testi.size(); ++j) zero(k.Testi[j].ForeColor), zero(k.Testi[j].BackColor);
        }
    }
    if (t.PlcPresente()) {
        for (size_t i = 0; i < plc.Filtri.size(); ++i)
            plc.Filtri[i] = i < filtri_.size() ? std::min<int16_t>(filtri_[i], 16) : 0;
        for (size_t i = 0; i < plc.Timers.size(); ++i) plc.Timers[i] = i < timer_.size() ? timer_[i] : 0;
        for (size_t i = 0; i < plc.Counters.size(); ++i) plc.Counters[i] = i < contatori_.size() ? contatori_[i] : 0;
    }
    ImpostaMacroDefault(m(), t, false);
    if (!t.SenzaDisplay()) CreaArrayZeroPagina(m());
    if (t.Touch()) PuliziaPulsantiGraph(m());
    m().Flag = FlagProgetto{};
}

}  // namespace

int CaptionSezione(const std::string& sezione) {
    static const std::pair<const char*, int> captions[] = {
        {"Gener", 291}, {"Seria", 292}, {"Pagin", 293}, {"varPa", 294}, {"Pulsa", 295}, {"TPuls", 295},
        {"funzP", 296}, {"varSt", 297}, {"varBi", 298}, {"objSt", 299}, {"objBi", 300}, {"allar", 301},
        {"gAlla", 302}, {"alrmG", 302}, {"MenuP", 293}, {"VarEx", 803}, {"Nodes", 416}, {"Filtr", 303},
        {"Timer", 304}, {"Count", 304}, {"Debug", 305}, {"Ladde", 813}, {"Tabel", 836}};
    const std::string w = sezione.substr(0, 5);
    for (const auto& [parola, id] : captions)
        if (w == parola) return id;
    return 293;
}

bool LeggiReale(std::string_view s, double& out) {
    // Files saved under a decimal comma are read too.
    std::string t(s);
    for (char& c : t)
        if (c == ',') c = '.';
    const std::optional<double> d = NumeroDecimale(t);
    if (!d) return false;
    out = *d;
    return true;
}

namespace {

// Runs a read and turns its refusal into the result, with the line it stopped at.
template <class F>
EsitoLettura Esegui(Lettore& r, F&& leggi) {
    try {
        leggi();
        r.Esito().ok = true;
    } catch (const Danno& d) {
        EsitoLettura e;
        e.messaggio = d.messaggio;
        e.riga = d.riga > 0 ? d.riga : r.riga;
        e.dettaglio = d.dettaglio;
        return e;
    } catch (const std::bad_alloc&) {
        EsitoLettura e;
        e.messaggio = kMsgNonValido;
        e.riga = r.riga;
        e.dettaglio = "the file asks for more memory than is available";
        return e;
    }
    return std::move(r.Esito());
}

// Hands the reader each line as soon as it is whole, so the file's bytes are never all held at once.
void LeggiPezzi(Lettore& r, int fd) {
    size_t capacita = 1 << 20, n = 0;
    std::unique_ptr<char[]> buf(new char[capacita]);  // not cleared: every byte used is read first
    for (;;) {
        if (n == capacita) {  // one line longer than the buffer
            std::unique_ptr<char[]> piu(new char[capacita * 2]);
            std::memcpy(piu.get(), buf.get(), n);
            buf = std::move(piu);
            capacita *= 2;
        }
        const ssize_t letti = ::read(fd, buf.get() + n, capacita - n);
        if (letti < 0 && errno == EINTR) continue;
        if (letti < 0) throw Danno{kMsgNonValido, std::string("the file cannot be read: ") + std::strerror(errno)};
        if (letti == 0) break;
        n += static_cast<size_t>(letti);
        // The lines up to the last line end are whole, unless that end is a CR whose LF may follow.
        size_t fine = n;
        while (fine > 0 && buf[fine - 1] != '\n' && (buf[fine - 1] != '\r' || fine == n)) --fine;
        if (fine == 0) continue;
        for (const std::string_view line : RigheTesto(std::string_view(buf.get(), fine))) r.Linea(line, true);
        std::memmove(buf.get(), buf.get() + fine, n - fine);
        n -= fine;
    }
    const RigheTesto resto(std::string_view(buf.get(), n));
    for (auto it = resto.begin(); it != resto.end(); ++it) r.Linea(*it, it.Terminata());
    r.Fine();
}

}  // namespace

EsitoLettura LeggiFileProgetto(const std::filesystem::path& file, const CaricaProfilo& profili,
                               const OpzioniLettura& o) {
    auto rifiuto = [&](const std::string& perche) {
        EsitoLettura e;
        e.messaggio = kMsgNonValido;
        e.dettaglio = perche;
        return e;
    };
    // Opened without waiting, so that a pipe with no writer cannot hold the open itself.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return rifiuto(std::string("the file cannot be opened: ") + std::strerror(errno));
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return rifiuto("the path is not a regular file");
    }
    Lettore r(profili, o);
    r.dimensione = static_cast<size_t>(st.st_size);
    EsitoLettura e = Esegui(r, [&] { LeggiPezzi(r, fd); });
    ::close(fd);
    return e;
}

EsitoLettura LeggiProgetto(std::string_view bytes, const CaricaProfilo& profili, const OpzioniLettura& o) {
    Lettore r(profili, o);
    return Esegui(r, [&] { r.Leggi(bytes); });
}

}  // namespace parvela::progetto
