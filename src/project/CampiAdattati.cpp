#include "project/CampiAdattati.h"

#include "common/Testo.h"

namespace parvela::progetto {

namespace {

// Longer texts are cut in messages: a damaged file may hold a line of any length.
constexpr size_t kTestoMassimo = 40;

constexpr std::int64_t kByte = 0xFF, kParola = 0xFFFF;
// A word as a terminal's image is read back: signed, so that a received project compiles to the same word.
constexpr std::int64_t kParolaMin = -0x8000;

}  // namespace

const std::vector<CampoAdattato>& CampiOpzioni() {
    // The set-up block: all_scroll and com_delay are one byte, espansioni one byte offered up to
    // 32 expansions, the pipeline words two bytes. The general block: ini_page, ini_delay and
    // alarm_addr two bytes; t_cycle is the cycle-time table's entry, so its index.
    static const std::vector<CampoAdattato> campi = {
        {"allScroll", 0, kByte, [](const DatiProgetto& d) { return d.allScroll; }},
        {"ComDelay", 0, kByte, [](const DatiProgetto& d) { return d.ComDelay; }},
        {"Espansioni", 0, 31, [](const DatiProgetto& d) { return std::to_string(d.Espansioni); }},
        {"pipe_0to1_0", kParolaMin, kParola, [](const DatiProgetto& d) { return d.pipe_0to1_0; }},
        {"pipe_0to1_1", kParolaMin, kParola, [](const DatiProgetto& d) { return d.pipe_0to1_1; }},
        {"pipe_0to1_n", kParolaMin, kParola, [](const DatiProgetto& d) { return d.pipe_0to1_n; }},
        {"pipe_0to1_t", kParolaMin, kParola, [](const DatiProgetto& d) { return d.pipe_0to1_t; }},
        {"pipe_1to0_0", kParolaMin, kParola, [](const DatiProgetto& d) { return d.pipe_1to0_0; }},
        {"pipe_1to0_1", kParolaMin, kParola, [](const DatiProgetto& d) { return d.pipe_1to0_1; }},
        {"pipe_1to0_n", kParolaMin, kParola, [](const DatiProgetto& d) { return d.pipe_1to0_n; }},
        {"pipe_1to0_t", kParolaMin, kParola, [](const DatiProgetto& d) { return d.pipe_1to0_t; }},
        {"iniPage", kParolaMin, kParola, [](const DatiProgetto& d) { return d.iniPage; }},
        {"iniDelay", kParolaMin, kParola, [](const DatiProgetto& d) { return d.iniDelay; }},
        {"TCiclo", 0, 41, [](const DatiProgetto& d) { return d.TCiclo; }},
        {"LocalAlarmAddr", kParolaMin, kParola, [](const DatiProgetto& d) { return d.LocalAlarmAddr; }},
    };
    return campi;
}

const CampoAdattato* CampoOpzione(std::string_view nome) {
    for (const CampoAdattato& c : CampiOpzioni())
        if (nome == c.nome) return &c;
    return nullptr;
}

std::optional<std::int64_t> ValoreCampo(const CampoAdattato& c, std::string_view testo) {
    if (testo.find_first_not_of(' ') == std::string_view::npos) return c.minimo <= 0 && 0 <= c.massimo ? 0 : std::optional<std::int64_t>{};
    const auto v = InteroDecimale(testo);
    if (!v || *v < c.minimo || *v > c.massimo) return std::nullopt;
    return v;
}

std::string DescriviFuoriCampo(const CampoAdattato& c, std::string_view testo) {
    std::string t(testo.substr(0, kTestoMassimo));
    if (testo.size() > kTestoMassimo) t += "...";
    return std::string(c.nome) + " = " + t + " (" + std::to_string(c.minimo) + " .. " + std::to_string(c.massimo) + ")";
}

std::vector<std::string> OpzioniFuoriCampo(const DatiProgetto& d) {
    std::vector<std::string> r;
    for (const CampoAdattato& c : CampiOpzioni()) {
        const std::string t = c.testo(d);
        if (!ValoreCampo(c, t)) r.push_back(DescriviFuoriCampo(c, t));
    }
    return r;
}

namespace {

template <class T>
void ControllaTasti(const std::vector<T>& tasti, const std::string& dove, std::vector<std::string>& r) {
    for (size_t k = 1; k < tasti.size(); ++k)
        for (const auto* par : {&tasti[k].ParametriP, &tasti[k].ParametriR}) {
            const std::pair<const CampoAdattato*, const std::string*> campi[] = {
                {&kParametro1Macro, &(*par)[1]}, {&kParametro2Macro, &(*par)[2]}, {&kPlcMacro, &(*par)[4]}};
            for (const auto& [c, t] : campi)
                if (!ValoreCampo(*c, *t))
                    r.push_back(dove + ", key " + std::to_string(k) + ": " + DescriviFuoriCampo(*c, *t));
        }
}

}  // namespace

std::vector<std::string> MacroFuoriCampo(const ModelloProgetto& p) {
    std::vector<std::string> r;
    if (p.Lingue.size() < 2) return r;
    const auto& pagine = p.Lingue[1].Pagine;
    for (size_t n = 1; n < pagine.size() && r.size() < 50; ++n) {
        const std::string dove = "page " + std::to_string(n);
        ControllaTasti(pagine[n].Pulsanti, dove, r);
        ControllaTasti(pagine[n].PulsantiGrafici, dove, r);
    }
    return r;
}

}  // namespace parvela::progetto
