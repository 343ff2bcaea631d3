/*
 * Builds the list of operands that a mask allows, each address followed by its symbol when the
 * table gives one. The mask is searched for area words, and every word found appends its block, in
 * the order of the tests below rather than that of the mask. Prefixes and counts come from the
 * terminal model, so the same mask gives different lists on different models.
 */
#include "ladder/ElencoOperandi.h"

#include "common/Testo.h"

namespace parvela::ladder {

std::string SimboloOperando(const std::string& operando, const ModelloSimboli& m,
                            const std::vector<RecordSimbolo>& tabella, const BasiAree& basi) {
    EsitoRicercaOperando e;
    AnalizzaIndirizzo(operando, tabella, basi, m, e);
    // Empty stands both for an operand not found and for one without a symbol; DescriviOperando
    // then shows the bare address.
    return e.Trovato ? e.SimbolicoTrovato : std::string();
}

std::string DescriviOperando(const std::string& operando, const ModelloSimboli& m,
                             const std::vector<RecordSimbolo>& tabella, const BasiAree& basi) {
    const std::string simbolo = SimboloOperando(operando, m, tabella, basi);
    return simbolo.empty() ? operando : operando + " - " + simbolo;
}

std::vector<std::string> CaricaElencoOperandi(const std::string& maschera, int posizione, const ModelloSimboli& m,
                                              bool canOpen, const std::vector<RecordSimbolo>& tabella,
                                              const BasiAree& basi) {
    std::vector<std::string> v;
    // A mask beginning with NUM is a plain range and no area word is looked for: "NUM=4" gives 0
    // to 3. Without "=", or with a count of zero or less, the list is empty.
    if (maschera.compare(0, 3, "NUM") == 0) {
        const size_t uguale = maschera.find('=');
        if (uguale == std::string::npos) return v;
        const int32_t n = comune::AInt32(comune::Val(maschera.substr(uguale + 1)));
        for (int32_t i = 0; i < n; ++i) v.push_back(std::to_string(i));
        return v;
    }
    const catalogo::PrefissiAree& p = m.prefissi;
    const comune::DimensioniTerminale& d = m.dimensioni;
    // Words match anywhere in the mask, even inside longer ones: "INPUT" triggers INP, while
    // "ALL_IN" does not.
    auto ha = [&maschera](const char* parola) { return maschera.find(parola) != std::string::npos; };
    // Lists `conta` operands from number `da`: 32 and 8 give 32 to 39. A count of zero adds
    // nothing.
    auto descritti = [&](const std::string& prefisso, int da, int conta) {
        for (int k = 0; k < conta; ++k) v.push_back(DescriviOperando(prefisso + NumeroIndirizzo(da + k), m, tabella, basi));
    };
    if (ha("DATA")) {
        descritti(p.Data, 0, d.NumData);
        if (m.Modello("QO_735")) descritti(p.Data, 10000, 7);
    }
    if (ha("TIMER")) descritti(p.Timer, 0, d.NumTimer);
    if (ha("COUNTER")) descritti(p.Counter, 0, d.NumContatori);
    if (ha("INP")) {
        descritti(p.Inp, 0, d.NumIngressi);
        // Expansion inputs start at 32 under their own prefix, however many base inputs there are.
        descritti(p.InpEspansione, 32, d.NumIngressiEspansione);
    }
    if (ha("OUT")) {
        descritti(p.Out, 0, d.NumUscite);
        descritti(p.OutEspansione, 32, d.NumUsciteEspansione);
    }
    if (ha("STIM")) descritti(p.Tim, 0, d.NumTimer);
    if (ha("CNT")) descritti(p.Cnt, 0, d.NumContatori);
    if (ha("ALL_IN")) v.push_back("INPUT");
    if (ha("ALL_OU")) v.push_back("OUTPUT");
    if (ha("FLG_16")) {
        // This is the last group's index, hence the <= below: 64 flags give 3, so four groups, the
        // last covering 48 to 63. With no flags it is -1 and nothing is added.
        const auto gruppi = static_cast<int>(comune::ArrotondaPari(d.NumFlag / 16.0 - 1));
        for (int g = 0; g <= gruppi; ++g) v.push_back(p.Flag + NumeroIndirizzo(16 * g) + ".." + NumeroIndirizzo(16 * g + 15));
    }
    if (ha("FLAG")) {
        descritti(p.Flag, 0, d.NumFlag);
        if (canOpen) descritti(p.Rtf, 0, d.NumRtf);
    }
    if (ha("SYS")) descritti(p.Sys, 0, d.NumSys);
    // There is one FRZ operand per timer, so the timer count serves here.
    if (ha("FRZ")) descritti(p.Frz, 0, d.NumTimer);
    if (ha("KEY"))
        for (int k : NumeriTasti(m)) v.push_back(DescriviOperando(p.Key + NumeroIndirizzo(k), m, tabella, basi));
    if (ha("LED"))
        for (int k : NumeriLed(m)) v.push_back(DescriviOperando(p.Led + NumeroIndirizzo(k), m, tabella, basi));
    // BLINK operands share the LED numbers.
    if (ha("BLINK"))
        for (int k : NumeriLed(m)) v.push_back(DescriviOperando(p.Blink + NumeroIndirizzo(k), m, tabella, basi));
    if (ha("BIT")) {
        // Position 0 offers the sixteen bit numbers, "#0" to "#15" or "0" to "15"; any other
        // position offers the data area.
        if (posizione == 0) {
            // Interpreted terminals (the "." prefixes) write bit numbers as constants.
            const std::string testa = p.Data == "DATA." ? "#" : "";
            for (int b = 0; b < 16; ++b) v.push_back(testa + std::to_string(b));
        } else {
            descritti(p.Data, 0, d.NumData);
        }
    }
    return v;
}

}  // namespace parvela::ladder
