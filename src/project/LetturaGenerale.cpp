// Project file reader: the general section, the sizing of the model it asks for, and the serial
// ports.
#include "project/LettoreProgetto.h"
#include "project/PortaComeScritta.h"

#include <algorithm>

#include "platform/CrescitaMemoria.h"
#include "platform/ProgramFolder.h"
#include "project/TastiModello.h"
#include "project/Testi.h"

namespace parvela::progetto::lettura {

namespace {

// A page with its template elements weighs about as much as this many cells.
constexpr long kPesoPagina = 10;

// Bytes of the shortest header lines of `n` numbered sections ("[" + name + number + "]" and a line
// end), numbered from `primo`.
size_t BytesIntestazioni(const char* nome, long primo, long n) {
    size_t b = 0;
    for (long i = primo; i < primo + n; ++i) b += std::char_traits<char>::length(nome) + 3 + std::to_string(i).size();
    return b;
}

}  // namespace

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
    if (k == "LedAlarm") ledAlarmLetto_ = true;
    if (k == "Programmazione") programmazioneLetta_ = true;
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
    // The model is read fresh, so no earlier project's texts are left to clear: the company line
    // clears none, and a text written before it keeps its value.
    if (testo("InfoAzienda", d.InfoAzienda) || testo("InfoStabilimento", d.InfoStabilimento) || testo("InfoProgetto", d.InfoProgetto) ||
        testo("InfoVersione", d.InfoVersione) || testo("InfoAutore", d.InfoAutore) || testo("InfoNote", d.InfoNote))
        return;
    if (testo("PLC_Dir", d.PLC_Dir)) {
        plcDirLetto_ = true;
        plcDir_ = val;
        return;
    }
    if (k == "Ladder_Dir") {
        d.Ladder_Dir = val;
        // The list the ladder's translation writes, in the program folder, wherever the program
        // was started from. An instruction-list project's own list is put back at the end.
        d.PLC_Dir = platform::ProgramFolder().append("Plc.plc").string();
        return;
    }
    if (k == "Modello") {
        if (modelloCaricato_) Errore(kRagioneModelloDoppio);
        std::string linea = val;
        if (linea == "Model=WYL_41") linea = "Model=WYL_41R";
        if (linea == "Model=QO_660") linea = "Model=QO_660S";
        d.Modello = linea;
        ProfiloTerminale t;
        if (!profili_ || !profili_(linea, t)) Errore(kRagioneModelloIgnoto, linea);
        t.Modello = linea;
        esito_.profilo = t;
        modelloCaricato_ = true;
        // The model's own default: a LedAlarm line met before this one keeps its value.
        if (Contiene(linea, "QO_660") && !ledAlarmLetto_) d.LedAlarm = 1;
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
            Errore(kRagioneNomeLinguaSenzaNumero, k);
        const long n = ValoreCifre(resto);
        if (n < 1 || n >= static_cast<long>(nomiLingue_.size()))
            Errore(kRagioneLinguaOltre, std::to_string(n));
        nomiLingue_[static_cast<size_t>(n)] = val;
        return;
    }
    // Ignored for the program's own use, and written back by the save as it stood.
    Conserva();
}

void Lettore::Dimensiona() {
    if (dimensionato_) return;
    if (!modelloCaricato_) Errore(kRagioneSenzaModello);
    const ProfiloTerminale& t = esito_.profilo;
    auto conta = [&](const std::string& v, long max, const char* chiave) {
        rigaChiave_ = righeChiavi_[chiave];
        return Conteggio(v, max, chiave);
    };
    const int nl = conta(cLingue_, 99, "NLingue");
    if (nl < 1) Errore(kRagioneSenzaLingue);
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
        Errore(kRagioneConteggiOltreFile, std::to_string(dimensione));
    // A project holds one page at least. Text alarms, and a graphic display's alarm pages, are as many
    // as the file counts: an image with none, read back from a terminal, saves none, and one made here
    // would be saved and sent to the terminal where neither held one. The alarm editors make their
    // first alarm when the user asks for one. A file that gives no count of alarm pages has the one a
    // new project holds, as every other display has (its file counts that page but never writes it).
    const bool senzaConteggioAllarmiGraph = cAllarmiGraph_.find_first_not_of(' ') == std::string::npos;
    const int npX = np == 0 ? 1 : np, naX = na;
    const int nagX = nag == 0 && (!t.Grafico() || senzaConteggioAllarmiGraph) ? 1 : nag;
    if (SecondaPortaModello(m().Dati.Modello)) nser = 2;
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
            // Megabytes of pages are made here before the file's next line.
            if (heap && pg % 64 == 0) heap->Consiglia();
        }
        if (heap) heap->Consiglia();
    }
    Redim(m().PorteSeriali, nser);
    Redim(m().RegistroImmagini, 0);
    indice_.clear();
    ++indiceRivisto_;
    DatiPlc& plc = m().Plc;
    plc.Filtri.assign(static_cast<size_t>(std::max(0, t.NumeroIngressi)), 1);
    plc.Timers.assign(static_cast<size_t>(std::max(0, t.NumeroTimer)), 0);
    plc.Counters.assign(static_cast<size_t>(std::max(0, t.NumeroContatori)), 0);
    dimensionato_ = true;
}

namespace {

std::string* MembroPorta(PortaSeriale& s, std::string_view k) {
    if (k == "baud") return &s.baud;
    if (k == "bits") return &s.bits;
    if (k == "indPlc") return &s.indPlc;
    if (k == "indTerminale") return &s.indTerminale;
    if (k == "parita") return &s.parita;
    if (k == "protocollo") return &s.protocollo;
    if (k == "stops") return &s.stops;
    if (k == "serial") return &s.serial;
    if (k == "plcArea") return &s.plcArea;
    if (k == "nrPlc") return &s.nrPlc;
    return nullptr;
}

bool ChiavePorta(std::string_view k) {
    PortaSeriale prova;
    return MembroPorta(prova, k) != nullptr;
}

}  // namespace

void Lettore::Seriale(std::string_view k, std::string_view v) {
    if (!ChiavePorta(k)) return Conserva();
    const std::string& modello = m().Dati.Modello;
    auto membro = [&](int porta) {
        if (std::string* x = MembroPorta(Elem(m().PorteSeriali, porta, "port"), k))
            *x = v.empty() && !PortaComeScritta(modello, porta) ? "0" : std::string(v);
    };
    int porta = static_cast<int>(numero_);
    if (SecondaPortaModello(modello)) {
        porta = 2;
        // Every section fills the second model port, the last winning. The first port is kept as
        // its own section writes it, which is how the options leave it: read as "NO_PROTO" alone,
        // the next save wrote its settings away and the compile sent the terminal another first
        // port. A file with no second section holds no first port (see Fine).
        PortaSeriale& prima = Elem(m().PorteSeriali, 1, "port");
        if (numero_ == 1) membro(1);
        else if (prima.protocollo.empty()) prima.protocollo = "NO_PROTO";
    }
    membro(porta);
}

}  // namespace parvela::progetto::lettura
