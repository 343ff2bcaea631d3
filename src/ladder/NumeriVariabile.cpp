/*
 * Converts between the number a page variable carries and the terminal operand behind it, in both
 * directions. The terminal's state is first condensed into operand counts and base numbers, and
 * both conversions work from that structure alone. Going from number to operand also yields a list
 * position, counted through data words, timers, counters, input, output and flag words in that
 * order. The directions are not mirror images: input, output and flag words turn into numbers, but
 * coming back they give only a position.
 */
#include "ladder/NumeriVariabile.h"
#include "catalogue/DimensioniTerminale.h"

#include <cmath>

#include "catalogue/ConfigurazioneTerminale.h"
#include "common/ListaIntervalli.h"
#include "common/StatoComune.h"
#include "common/Testo.h"
#include "ladder/TabellaSimboli.h"

namespace parvela::ladder {

namespace {

int32_t Conta(const std::string& lista, int inizio) {
    if (lista.empty() || comune::Maiuscolo(lista) == "NONE") return 0;
    const comune::Estremi e = comune::LeggiEstremi(lista, inizio);
    // Both ends count, so 0 to 99 makes 100; reversed ends give 0 instead of a negative count.
    return std::max(0, e.superiore - e.inferiore + 1);
}

// A whole decimal number (rounded half to even when it has a fraction); false when the text is not one.
bool Numero(const std::string& s, int64_t& n) {
    const std::string t = comune::TrimSpazi(s);
    if (t.empty()) return false;
    size_t i = (t[0] == '-' || t[0] == '+') ? 1 : 0;
    bool cifre = false, punto = false;
    for (; i < t.size(); ++i) {
        if (t[i] >= '0' && t[i] <= '9') cifre = true;
        else if (t[i] == '.' && !punto) punto = true;
        else return false;
    }
    // A lone sign or point passes the loop, so at least one digit is required here.
    if (!cifre) return false;
    const double v = comune::ArrotondaPari(comune::Val(t));
    // The range is checked while the value is still a double, so the cast cannot overflow; on
    // failure n keeps its old value.
    if (v < INT32_MIN || v > INT32_MAX) return false;
    n = static_cast<int64_t>(v);
    return true;
}

}  // namespace

ConfigurazioneNumeri ConfigurazioneNumeri::Di(const catalogo::StatoTerminale& t) {
    ConfigurazioneNumeri c;
    const auto& m = t.ConfigurazioneTerminale;
    c.D = Conta(m.Data, 6);
    c.T = Conta(m.Timers, 5);
    c.C = Conta(m.Counters, 5);
    c.Tb = comune::AInt32(comune::Val(m.TMR_Addr));
    c.Cb = comune::AInt32(comune::Val(m.CNT_Addr));
    c.I = t.AreeMemoria.Ingressi;
    c.O = t.AreeMemoria.Uscite;
    c.F = t.AreeMemoria.Flag;
    // The flag count does not depend on the expansion modules.
    c.NF = catalogo::DimensioniDi(t, {}).NumFlag;
    c.qo735 = comune::Maiuscolo(m.LineaModello) == "MODEL=QO_735";
    c.prefissoData = t.PrefissiAree.Data;
    c.prefissoTimer = t.PrefissiAree.Timer;
    c.prefissoCounter = t.PrefissiAree.Counter;
    return c;
}

OperandoVariabile CheckAddressFromIdVar(const std::string& indexVar, const ConfigurazioneNumeri& c) {
    OperandoVariabile r;
    int64_t n = 0;
    if (!Numero(indexVar, n)) return r;
    const int32_t s = c.qo735 ? 7 : 0;
    // These seven numbers follow the data words in the list: with D = 1000, 10003 gets position
    // 1003. They are tested first, so they win over an input base of 10000.
    if (c.qo735 && n >= 10000 && n <= 10006) {
        r.indirizzo = c.prefissoData + std::to_string(n);
        r.posizione = static_cast<int32_t>(c.D + (n - 10000));
        return r;
    }
    struct Area {
        int32_t base, conta, primaPosizione;
        const std::string* prefisso;
    };
    const Area timer{c.Tb, c.T, c.D + s, &c.prefissoTimer};
    const Area contatori{c.Cb, c.C, c.D + s + c.T, &c.prefissoCounter};
    // Where the two ranges overlap, the area with the higher base wins. With Tb = 1000, T = 600
    // and Cb = 1500, C = 100, number 1500 is counter 0, not timer 500.
    const Area& alta = c.Tb >= c.Cb ? timer : contatori;
    const Area& bassa = c.Tb >= c.Cb ? contatori : timer;
    for (const Area* a : {&alta, &bassa}) {
        if (a->conta > 0 && n >= a->base && n <= int64_t{a->base} + a->conta - 1) {
            r.indirizzo = *a->prefisso + ladder::NumeroIndirizzo(n - a->base);
            r.posizione = static_cast<int32_t>(a->primaPosizione + (n - a->base));
            return r;
        }
    }
    // Data words come after timers and counters, so a number lying in both ranges is taken as a
    // timer or counter.
    if (n >= 0 && n <= c.D - 1) {
        r.indirizzo = c.prefissoData + ladder::NumeroIndirizzo(n);
        r.posizione = static_cast<int32_t>(n);
        return r;
    }
    const int32_t dopo = c.D + s + c.T + c.C;
    // F = 12000 with 1024 flags ends at 12063; with no flags the end falls below F and nothing
    // matches.
    const auto ultimaFlag = static_cast<int64_t>(comune::ArrotondaPari(c.F + c.NF / 16.0 - 1));
    if (n == c.I) r.posizione = dopo;
    else if (n == c.O) r.posizione = dopo + 1;
    else if (n >= c.F && n <= ultimaFlag) r.posizione = static_cast<int32_t>(dopo + 2 + (n - c.F));
    return r;
}

std::string CheckIdVarFromAddress(const std::string& indirizzo, const ConfigurazioneNumeri& c) {
    const std::string u = comune::Maiuscolo(indirizzo);
    // Reads the number from offset `da`, past the area word and one separator, whose character is
    // not checked. At most nine digits are accepted, which keeps the value within 32 bits.
    auto numeroDa = [&u](size_t da, int64_t& n) {
        if (u.size() <= da) return false;
        for (size_t i = da; i < u.size(); ++i)
            if (u[i] < '0' || u[i] > '9') return false;
        if (u.size() - da > 9) return false;
        n = std::stoll(u.substr(da));
        return true;
    };
    int64_t n = 0;
    if (comune::IniziaCon(u, "DATA") && numeroDa(5, n)) return std::to_string(n);
    if (comune::IniziaCon(u, "TIMER") && numeroDa(6, n)) return std::to_string(c.Tb + n);
    if (comune::IniziaCon(u, "COUNTER") && numeroDa(8, n)) return std::to_string(c.Cb + n);
    if (u == "INPUT") return std::to_string(c.I);
    if (u == "OUTPUT") return std::to_string(c.O);
    if (comune::IniziaCon(u, "FLAG_") || comune::IniziaCon(u, "FLAG.")) {
        const size_t punti = u.find("..");
        if (punti != std::string::npos) {
            const std::string primo = u.substr(5, punti - 5);
            // The first flag selects the word: "FLAG.16..FLAG.31" gives 16 / 16 = 1, hence F + 1.
            // A single flag, having no "..", falls through to the empty result.
            if (!primo.empty() && primo.find_first_not_of("0123456789") == std::string::npos)
                return std::to_string(c.F + std::stoll(primo) / 16);
        }
    }
    return {};
}

}  // namespace parvela::ladder
