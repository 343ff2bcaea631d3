#include "ladder/Subroutine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "common/Testo.h"
#include "ladder/FileLadder.h"

namespace parvela::ladder {

namespace {

// One line of a text, read in place: the views point into the text, which outlives them.
struct Linea {
    std::string_view testo;
    std::string chiave;  // upper-cased, long network keys made short; empty without "="
    std::string_view valore;
};

Linea AnalizzaLinea(std::string_view l) {
    Linea x{l, {}, {}};
    const size_t u = l.find('=');
    if (u != std::string_view::npos) {
        x.chiave = comune::Maiuscolo(l.substr(0, u));
        if (x.chiave.rfind("NETWORK_", 0) == 0) x.chiave = "N_" + x.chiave.substr(8);
        x.valore = l.substr(u + 1);
    }
    return x;
}

// The lines up to the first "END" line.
std::vector<Linea> LineeFinoAEnd(std::string_view t) {
    std::vector<Linea> v;
    PerOgniRiga(t, [&](std::string_view l) {
        if (FineSubroutine(l)) return false;
        v.push_back(AnalizzaLinea(l));
        return true;
    });
    return v;
}

void Aggiungi(std::string& out, std::string_view l) {
    out.append(l);
    out.append("\r\n");
}

}  // namespace

std::string TestoSub(const CProgetto& programma, int32_t primo, int32_t ultimo) {
    std::string out;
    for (const CNetwork* n : programma.InOrdine())
        if (n->Posizione >= primo && n->Posizione <= ultimo) ScriviNetwork(out, *n, true);
    out += "END\r\n";
    return out;
}

int32_t CercaIndiceValido(const CProgetto& programma) {
    // The number is the last four characters of each name, whatever comes before them; one past the
    // highest, and never below 1.
    int32_t massimo = 0;
    for (const CNetwork& n : programma.Networks) {
        const std::string coda = n.Nome.size() > 4 ? n.Nome.substr(n.Nome.size() - 4) : n.Nome;
        // An exponent may make four characters a huge number: past 99999 the import is refused anyway.
        const double v = std::min(std::floor(comune::Val(coda)), 99999.0);
        if (v > massimo) massimo = static_cast<int32_t>(v);
    }
    return massimo + 1;
}

EsitoFusione FondiSubroutine(std::string_view lad, std::string_view sub, const CProgetto& programma, bool prima,
                             int32_t p) {
    EsitoFusione e;
    // Only a file without a line is refused as empty; one that holds no network imports nothing.
    if (sub.empty()) return e;
    const std::vector<Linea> righeSub = LineeFinoAEnd(sub);
    // A program file chosen in its place: its name line would start a program of its own in the
    // merged text, which would then load as that program alone.
    if (std::any_of(righeSub.begin(), righeSub.end(),
                    [](const Linea& l) { return l.chiave == "P_NAME" || l.chiave == "PROJECT_NAME"; })) {
        e.esito = EsitoFusione::SubNonValida;
        return e;
    }
    // A network or cell line before the first network belongs to none of the file's: merged, it
    // would reach the program's network in front of it.
    for (const Linea& l : righeSub) {
        if (l.chiave == "N_NAME") break;
        if (ChiaveDiReteOCella(l.chiave)) {
            e.esito = EsitoFusione::SubNonValida;
            return e;
        }
    }
    // Every network of the file must come whole, or positions would repeat or leave gaps.
    int32_t k = 0, nomi = 0, x = 0, y = 0, posizioni = 0;
    for (const Linea& l : righeSub) {
        if (l.chiave == "N_NAME") {
            if (nomi != x || nomi != y || nomi != posizioni) break;
            ++nomi;
        } else if (l.chiave == "N_X") {
            ++x;
        } else if (l.chiave == "N_Y") {
            ++y;
        } else if (l.chiave == "N_POSITION") {
            ++posizioni;
        }
    }
    k = nomi;
    if (nomi != x || nomi != y || nomi != posizioni) {
        e.esito = EsitoFusione::SubNonValida;
        return e;
    }
    int32_t nome = CercaIndiceValido(programma);
    if (nome + k - 1 > 9999) {
        e.esito = EsitoFusione::TroppiNetwork;
        return e;
    }
    const int32_t b = static_cast<int32_t>(programma.Networks.size());
    e.primaPosizione = prima ? p : b;
    e.quanti = k;

    auto scriviSub = [&](std::string& out) {
        int32_t j = 0;
        char buf[32];
        bool inRete = false;
        for (const Linea& l : righeSub) {
            // Lines before the file's first network belong to none of its networks: merged, the
            // reader would keep them with the program's network in front of them.
            if (l.chiave == "N_NAME") inRete = true;
            if (!inRete) continue;
            if (l.chiave == "N_NAME") {
                std::snprintf(buf, sizeof buf, "N_Name=Net_%04d", static_cast<int>(nome++));
                Aggiungi(out, buf);
            } else if (l.chiave == "N_POSITION") {
                Aggiungi(out, "N_Position=" + std::to_string(e.primaPosizione + j++));
            } else {
                Aggiungi(out, l.testo);
            }
        }
    };

    // The names of the networks at the place asked for, looked up once: a test of every network per
    // line of the work text would grow with the square of the program.
    std::vector<std::string> nomiAlPosto;
    if (prima)
        for (const CNetwork& n : programma.Networks)
            if (n.Posizione == p) nomiAlPosto.push_back(comune::Minuscolo(n.Nome));

    std::string out;
    out.reserve(lad.size() + sub.size() + 64);
    bool scritta = false;
    // The work text is walked line by line in place: a program of a million networks is not copied
    // into a list of lines first.
    PerOgniRiga(lad, [&](std::string_view riga) {
        const Linea l = AnalizzaLinea(riga);
        if (l.chiave == "N_NUMBER") {
            Aggiungi(out, "N_Number=" + std::to_string(comune::AInt32(comune::Val(l.valore)) + k));
            return true;
        }
        if (prima) {
            if (l.chiave == "N_POSITION") {
                const int32_t v = comune::AInt32(comune::Val(l.valore));
                if (v >= p) {
                    Aggiungi(out, "N_Position=" + std::to_string(v + k));
                    return true;
                }
            } else if (l.chiave == "N_NAME" && !scritta && !nomiAlPosto.empty()) {
                const std::string nome = comune::Minuscolo(l.valore);
                if (std::find(nomiAlPosto.begin(), nomiAlPosto.end(), nome) != nomiAlPosto.end()) {
                    scriviSub(out);
                    scritta = true;
                }
            }
        } else if (!scritta) {
            std::string_view nuda = l.testo;
            while (!nuda.empty() && nuda.front() == ' ') nuda.remove_prefix(1);
            if (comune::UgualiSenzaMaiuscole(nuda, "OPERANDS:")) {
                scriviSub(out);
                scritta = true;
                Aggiungi(out, "Operands:");
                return true;
            }
        }
        Aggiungi(out, l.testo);
        return true;
    });
    // A work text without the place asked for still gets the networks, at its end.
    if (!scritta) scriviSub(out);
    e.testo = std::move(out);
    e.esito = EsitoFusione::Fusa;
    return e;
}

}  // namespace parvela::ladder
