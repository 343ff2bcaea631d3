#include "common/ListaIntervalli.h"

#include "common/StatoComune.h"
#include "common/Testo.h"

#include <cctype>

namespace parvela::comune {
namespace {

// Cuts the next item off the front: the text before the first ","; the last item is trimmed. The
// rest is a view, so a long line is walked once and not shifted at every item.
std::string TagliaVoce(std::string_view& resto) {
    const auto virgola = resto.find(',');
    std::string voce;
    if (virgola == std::string_view::npos) {
        voce = TrimSpazi(resto);
        resto = {};
    } else {
        voce = std::string(resto.substr(0, virgola));
        resto.remove_prefix(virgola + 1);
    }
    return voce;
}

std::size_t PrimaCifra(const std::string& s) {
    for (std::size_t i = 0; i < s.size(); ++i)
        if (std::isdigit(static_cast<unsigned char>(s[i]))) return i;
    return s.size();
}

std::string Dopo(const std::string& s, std::size_t n) { return n < s.size() ? s.substr(n) : std::string(); }

std::int16_t NumeroDa(const std::string& s, std::size_t salta) { return AInt16(Val(Dopo(s, salta))); }

}  // namespace

void EspandiListaIntervalli(std::vector<std::string>& uscita, std::string& lista) {
    uscita.assign(1, std::string());
    // Each range is bounded by its 16-bit numbers, but a line can repeat ranges without end.
    auto piena = [&] { return uscita.size() > kMaxVociLista; };
    std::string_view resto = lista;
    while (!resto.empty() && !piena()) {
        const std::string voce = TagliaVoce(resto);
        const auto punti = voce.find("..");
        if (punti == std::string::npos) {
            uscita.push_back(voce);
            continue;
        }
        const std::string primo = voce.substr(0, punti);
        const std::string ultimo = voce.substr(punti + 2);
        const std::size_t lunghezza = PrimaCifra(primo);
        const std::string prefisso = primo.substr(0, lunghezza);
        const int da = NumeroDa(primo, lunghezza);
        const int a = NumeroDa(ultimo, lunghezza);
        for (int n = da; n <= a && !piena(); ++n) uscita.push_back(prefisso + std::to_string(n));
    }
    lista.clear();
}

std::vector<std::string> EspandiLista(std::string lista) {
    std::vector<std::string> uscita;
    EspandiListaIntervalli(uscita, lista);
    return uscita;
}

Estremi LeggiEstremi(const std::string& testo, int inizio) {
    const std::size_t salta = inizio > 1 ? std::size_t(inizio - 1) : 0;
    const auto primo = testo.find('.');
    const auto ultimo = testo.rfind('.');
    const std::string prima = primo == std::string::npos ? testo : testo.substr(0, primo);
    const std::string dopo = ultimo == std::string::npos ? testo : testo.substr(ultimo + 1);
    return {NumeroDa(prima, salta), NumeroDa(dopo, salta)};
}

void EstremiIntervallo(const std::string& testo, int inizio) {
    const Estremi e = LeggiEstremi(testo, inizio);
    Comune().EstremoInferiore = e.inferiore;
    Comune().EstremoSuperiore = e.superiore;
}

std::int16_t ContaElementi(const std::string& lista, ConteggioTasti* tasti) {
    if (lista.empty()) return 0;
    std::string_view resto = lista;
    // Wide enough for any line: a range counts up to 65536 and a line may repeat ranges.
    std::int64_t totale = 0;
    while (!resto.empty()) {
        const std::string voce = TagliaVoce(resto);
        const auto punti = voce.find("..");
        if (punti == std::string::npos) {
            ++totale;
            continue;
        }
        const std::string primo = voce.substr(0, punti);
        const std::string ultimo = voce.substr(punti + 2);
        // The prefix is measured on the last bound, looking no further than the first bound's length.
        std::size_t lunghezza = 0;
        while (lunghezza < primo.size() && lunghezza < ultimo.size() &&
               !std::isdigit(static_cast<unsigned char>(ultimo[lunghezza])))
            ++lunghezza;
        const int da = NumeroDa(primo, lunghezza);
        const int a = NumeroDa(ultimo, lunghezza);
        const int conteggio = a >= da ? a - da + 1 : 0;
        totale += conteggio;
        if (tasti != nullptr) {
            if (IniziaCon(primo.substr(0, lunghezza), "F_")) tasti->funzione = AInt16(conteggio);
            else tasti->intervallo = AInt16(conteggio);
        }
    }
    return AInt16(static_cast<double>(totale));
}

}  // namespace parvela::comune
