#include "compile/asm/OriginiGnu.h"

#include "common/Testo.h"

#include <cstdio>
#include <cstdlib>

namespace parvela::compile::gnu {

namespace {

// The operand count of a data directive: one more than its commas, none when it is empty.
long long ContaOperandi(std::string_view operandi) {
    if (comune::TrimSpazi(operandi).empty()) return 0;
    long long n = 1;
    for (char c : operandi)
        if (c == ',') ++n;
    return n;
}

// The bytes of a quoted text, escapes counting once.
long long LunghezzaTesto(std::string_view operandi) {
    const size_t a = operandi.find('"');
    if (a == std::string_view::npos) return 0;
    long long n = 0;
    for (size_t i = a + 1; i < operandi.size() && operandi[i] != '"'; ++i, ++n)
        if (operandi[i] == '\\') ++i;
    return n;
}

// A number the assembler reads: 0x hexadecimal or decimal; false for anything else (a symbol).
bool Numero(std::string_view t, long long& v) {
    const std::string s = comune::TrimSpazi(t);
    if (s.empty()) return false;
    char* fine = nullptr;
    const bool hex = s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X');
    v = std::strtoll(s.c_str() + (hex ? 2 : 0), &fine, hex ? 16 : 10);
    return fine && *fine == '\0';
}

std::string Hex6(long long v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "0x%06llX", v);
    return buf;
}

}  // namespace

std::vector<OrigineSovrapposta> OriginiSovrapposte(std::string_view testo) {
    std::vector<OrigineSovrapposta> esito;
    long long posto = 0;
    bool noto = true;           // false after an origin that is no number
    std::string blocco;         // the label of the block being placed
    bool etichettaAttesa = false;  // an origin was met and no label after it yet
    bool nomeAttesa = false;       // the last overlap found still waits for that label
    for (size_t da = 0; da <= testo.size();) {
        size_t a = testo.find('\n', da);
        if (a == std::string_view::npos) a = testo.size();
        std::string_view riga = testo.substr(da, a - da);
        da = a + 1;
        if (!riga.empty() && riga.back() == '\r') riga.remove_suffix(1);
        // The comment goes: a quoted text holds no semicolon in these sources but may in others.
        bool virgolette = false;
        for (size_t i = 0; i < riga.size(); ++i) {
            if (riga[i] == '"') virgolette = !virgolette;
            if (riga[i] == ';' && !virgolette) {
                riga = riga.substr(0, i);
                break;
            }
        }
        if (!riga.empty() && riga[0] != ' ' && riga[0] != '\t') {
            const size_t dp = riga.find(':');
            if (dp == std::string_view::npos) continue;
            if (etichettaAttesa) {
                blocco = std::string(riga.substr(0, dp));
                if (nomeAttesa) esito.back().blocco = blocco;
                etichettaAttesa = nomeAttesa = false;
            }
            riga = riga.substr(dp + 1);
        }
        const std::string r = comune::TrimSpazi(riga);
        if (r.empty() || r[0] != '.') continue;
        const size_t spazio = r.find_first_of(" \t");
        const std::string direttiva = comune::Maiuscolo(r.substr(0, spazio));
        const std::string_view operandi = spazio == std::string::npos ? std::string_view() : std::string_view(r).substr(spazio);
        if (direttiva == ".ORG") {
            long long v = 0;
            if (!Numero(operandi, v)) {
                noto = false;
                continue;
            }
            nomeAttesa = noto && v < posto;
            if (nomeAttesa) esito.push_back({"", v, blocco, posto});
            posto = v;
            noto = true;
            etichettaAttesa = true;
        } else if (direttiva == ".BYTE") {
            posto += ContaOperandi(operandi);
        } else if (direttiva == ".WORD") {
            posto += 2 * ContaOperandi(operandi);
        } else if (direttiva == ".LONG") {
            posto += 4 * ContaOperandi(operandi);
        } else if (direttiva == ".ASCII") {
            posto += LunghezzaTesto(operandi);
        } else if (direttiva == ".ALIGN") {
            long long n = 0;
            if (Numero(operandi, n) && n >= 0 && n < 31) posto = (posto + (1LL << n) - 1) / (1LL << n) * (1LL << n);
        }
    }
    return esito;
}

std::string DescriviSovrapposizione(const OrigineSovrapposta& o) {
    return (o.blocco.empty() ? std::string("the block") : o.blocco) + " at " + Hex6(o.origine) + " is below the end of " +
           (o.precedente.empty() ? std::string("the block before it") : o.precedente) + ", which runs to " + Hex6(o.fine - 1);
}

}  // namespace parvela::compile::gnu
