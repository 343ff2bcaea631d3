#include "device/WatchDebug.h"

#include <algorithm>

#include "common/Testo.h"
#include "device/OperandiDebug.h"
#include "project/Progetto.h"

namespace parvela::device::debug {

LineaDebug LineaVuota() {
    LineaDebug l;
    l.width = DebugWidth::Nessuna;
    l.tipo = -1;
    return l;
}

int LineeCompilate(const std::vector<LineaDebug>& linee) {
    return static_cast<int>(std::count_if(linee.begin(), linee.end(), [](const LineaDebug& l) { return !IsLineVoid(l); }));
}

bool InAreaBit(std::string_view operando, const catalogo::PrefissiAree& p) {
    const std::string_view quattro = operando.substr(0, 4);
    if (quattro.size() == 4 && quattro == std::string_view(p.Flag).substr(0, 4)) return true;
    for (const std::string* prefisso : {&p.Inp, &p.Out, &p.Sys, &p.Rtf})
        if (quattro == *prefisso) return true;
    return false;
}

DebugWidth WidthDefault(std::string_view operando) {
    return !operando.empty() && operando.front() == 'L' ? DebugWidth::Long : DebugWidth::Word;
}

void ImpostaWidth(LineaDebug& l, DebugWidth w) {
    // What was read or typed at the other width is not this word's value: a value typed for a word
    // and written as a long would clear that word and go to the one after it.
    if (l.width != w) {
        l.valore = ValoreNessuno;
        l.nuovo = ValoreNessuno;
    }
    l.width = w;
}

std::optional<std::string> CheckCboAddr(std::string_view testo, const std::vector<std::string>& lista,
                                        const catalogo::PrefissiAree& p) {
    // The list writes every index with two digits at least: DATA_3 is DATA_03, never another word.
    const std::string t = NormalizzaOperando(comune::Maiuscolo(comune::TrimSpazi(testo)), p);
    if (t.empty() || std::find(lista.begin(), lista.end(), t) == lista.end()) return std::nullopt;
    return t;
}

std::string CopySimbToAddr(std::string_view testo) {
    const size_t due = testo.find(':');
    if (due == std::string_view::npos) return comune::Maiuscolo(std::string(testo));
    // The blank of " : " before the colon goes too.
    return due < 2 ? std::string() : comune::Maiuscolo(std::string(testo.substr(0, due - 1)));
}

std::vector<std::string> VociSimboli(const std::vector<std::string>& lista,
                                     const std::function<std::string(const std::string&)>& simbolo) {
    std::vector<std::string> v;
    v.reserve(lista.size());
    for (const std::string& op : lista) {
        const std::string s = simbolo ? simbolo(op) : std::string();
        v.push_back(s.empty() ? op : op + " : " + s);
    }
    return v;
}

bool ApplyCboAddr(LineaDebug& l, std::string_view testo, const std::vector<std::string>& lista, const catalogo::PrefissiAree& p,
                  const std::function<std::string(const std::string&)>& simbolo) {
    const auto operando = CheckCboAddr(testo, lista, p);
    if (!operando) return false;
    // The value read for another word is not this one's: it waits for its own read. A value typed
    // for it is not this one's either: "write all" would write it here.
    if (l.operando != *operando) {
        l.valore = ValoreNessuno;
        l.nuovo = ValoreNessuno;
    }
    l.operando = *operando;
    l.simbolo = simbolo ? simbolo(l.operando) : std::string();
    // First fill of the line.
    if (l.width == DebugWidth::Nessuna) ImpostaWidth(l, DebugWidth::Word);
    if (!LarghezzaScegliibile(l.operando) && l.width != DebugWidth::Word) ImpostaWidth(l, DebugWidth::Word);
    if (l.tipo == -1) l.tipo = Tipo::WORD;
    ImpostaWidth(l, WidthDefault(l.operando));
    if (InAreaBit(l.operando, p)) l.tipo = Tipo::WORD;
    return true;
}

EsitoWatch AppendLine(std::vector<LineaDebug>& linee) {
    if (static_cast<int>(linee.size()) >= MaxLineeDebug) return EsitoWatch::Massimo;
    if (!linee.empty() && IsLineVoid(linee.back())) return EsitoWatch::Incompleta;
    linee.push_back(LineaVuota());
    return EsitoWatch::Ok;
}

EsitoWatch RemoveLine(std::vector<LineaDebug>& linee, int indice) {
    if (linee.size() <= 1) return EsitoWatch::Unica;
    if (indice < 0 || indice >= static_cast<int>(linee.size())) return EsitoWatch::Ok;
    // An empty line is the last one appended, or one a project file left without operand: either
    // way the line asked for goes, never another.
    linee.erase(linee.begin() + indice);
    return EsitoWatch::Ok;
}

void ScriviTabella(const std::vector<LineaDebug>& linee, progetto::TabellaDebugProgetto& t) {
    const int16_t speed = t.Speed;
    t = progetto::TabellaDebugProgetto{};
    t.Speed = speed;
    int n = 0;
    for (std::size_t i = 0; i < linee.size() && n < MaxLineeDebug; ++i) {
        const LineaDebug& l = linee[i];
        // Only the line appended and not filled yet stays out; a line the file held without an
        // operand keeps its place, so that the lines after it keep theirs.
        if (i + 1 == linee.size() && IsLineVoid(l) && l.tipo == -1) continue;
        progetto::DebugLine& d = t.Linee[std::size_t(n++)];
        d.Operando = l.operando;
        d.Dimensione = LeggiWidth(l.dimensione) == l.width ? l.dimensione : NomeWidth(l.width);
        d.Tipo = static_cast<int16_t>(l.tipo);
    }
    t.NumeroLinee = n;
}

std::vector<LineaDebug> LeggiTabella(const progetto::TabellaDebugProgetto& t) {
    std::vector<LineaDebug> v;
    const int n = std::clamp(t.NumeroLinee, 0, std::min(MaxLineeDebug, static_cast<int>(t.Linee.size())));
    for (int i = 0; i < n; ++i) {
        const progetto::DebugLine& d = t.Linee[std::size_t(i)];
        LineaDebug l;
        l.operando = d.Operando;
        l.width = LeggiWidth(d.Dimensione);
        l.dimensione = d.Dimensione;
        l.tipo = d.Tipo;
        v.push_back(l);
    }
    return v;
}

}  // namespace parvela::device::debug
