#include "xref/GriglieRiferimenti.h"

#include <algorithm>

namespace parvela::xref {

void Raccolta::Aggiungi(int area, Riga riga) {
    if (area < 0 || area >= NumeroAree || riga.empty()) return;
    Lista& l = liste_[static_cast<size_t>(area)];
    if (riga.size() < static_cast<size_t>(colonna_ + 2)) riga.resize(static_cast<size_t>(colonna_ + 2));
    const size_t s = static_cast<size_t>(colonna_);
    if (!l.empty() && l.back()[0] == riga[0]) {
        riga[s] = l.back()[s];
        riga[s + 1] = l.back()[s + 1];
    } else if (simbolo_) {
        auto it = noti_.find(riga[0]);
        if (it == noti_.end()) it = noti_.emplace(riga[0], simbolo_(riga[0])).first;
        riga[s] = it->second.first;
        riga[s + 1] = it->second.second;
    }
    l.push_back(std::move(riga));
}

Liste Raccolta::Fine() {
    noti_.clear();
    for (Lista& l : liste_) OrdinaLista(l);
    return std::move(liste_);
}

namespace {

bool Numero(const std::string& s, double& v) {
    size_t i = 0, n = s.size();
    while (i < n && s[i] == ' ') ++i;
    while (n > i && s[n - 1] == ' ') --n;
    if (i == n) return false;
    size_t j = i;
    if (s[j] == '+' || s[j] == '-') ++j;
    bool cifre = false, punto = false;
    for (; j < n; ++j) {
        if (s[j] >= '0' && s[j] <= '9') cifre = true;
        else if (s[j] == '.' && !punto) punto = true;
        else return false;
    }
    if (!cifre) return false;
    // Summed by hand: strtod would follow the user's LC_NUMERIC once the windows are up.
    double intero = 0, frazione = 0, scala = 1;
    bool dopo = false;
    for (size_t k = i; k < n; ++k) {
        const char c = s[k];
        if (c == '.') dopo = true;
        else if (c >= '0' && c <= '9') {
            if (dopo) frazione += (c - '0') * (scala /= 10);
            else intero = intero * 10 + (c - '0');
        }
    }
    v = intero + frazione;
    if (s[i] == '-') v = -v;
    return true;
}

}  // namespace

int ConfrontaCelle(const std::string& a, const std::string& b) {
    double x, y;
    if (Numero(a, x) && Numero(b, y)) return x < y ? -1 : (y < x ? 1 : 0);
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

void OrdinaLista(Lista& lista) {
    std::stable_sort(lista.begin(), lista.end(), [](const Riga& a, const Riga& b) {
        const size_t n = std::min(a.size(), b.size());
        // Equal texts are equal either way: most neighbours share their address and network, and
        // reading them as numbers at every comparison cost most of a large list's sort.
        for (size_t i = 0; i < n; ++i)
            if (a[i] != b[i])
                if (const int c = ConfrontaCelle(a[i], b[i])) return c < 0;
        return a.size() < b.size();
    });
}

}  // namespace parvela::xref
