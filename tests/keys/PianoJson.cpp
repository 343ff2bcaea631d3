/*
 * Computes a key plan for each model of the layout table and prints them all as hand-built JSON.
 * PianiJson first gathers the plans in a std::map, so the output order comes from the sorted names
 * and not from the table, then passes each one to Scrivi, which emits a single object with fixed
 * line breaks and indentation. MisureSpedite supplies a picture-size function of the type
 * PianiJson takes.
 */
#include "keys/PianoJson.h"

#include <map>
#include <memory>
#include <sstream>

namespace parvela::tasti::prova {

namespace {

// Puts a backslash before each quote or backslash, so a\b is written as "a\\b".
std::string Citato(const std::string& s) {
    std::string r = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') r += '\\';
        r += c;
    }
    return r + "\"";
}

void Scrivi(std::ostringstream& o, const PianoPulsanti& p) {
    // Keys in sorted order: "K", "L", "keys", "layout", "leds", "panel".
    o << "{\n  \"K\": [";
    for (size_t i = 0; i < p.tasti.size(); ++i) {
        const auto& k = p.tasti[i];
        o << (i ? "," : "") << "\n   [\n    " << k.indice << ",\n    " << Citato(k.tag) << ",\n    " << k.tipo
          << ",\n    " << Citato(k.figura) << ",\n    " << k.left << ",\n    " << k.top << ",\n    " << k.width
          << ",\n    " << k.height << "\n   ]";
    }
    // An empty list closes at once as [], a filled one puts its bracket on a line of its own.
    o << (p.tasti.empty() ? "]" : "\n  ]") << ",\n  \"L\": [";
    for (size_t i = 0; i < p.led.size(); ++i) {
        const auto& l = p.led[i];
        o << (i ? "," : "") << "\n   [\n    " << l.indice << ",\n    " << l.left << ",\n    " << l.top << "\n   ]";
    }
    o << (p.led.empty() ? "]" : "\n  ]") << ",\n  \"keys\": " << p.tasti.size() << ",\n  \"layout\": "
      << Citato(p.layout) << ",\n  \"leds\": " << p.led.size() << ",\n  \"panel\": [\n   " << p.larghezza
      << ",\n   " << p.altezza << "\n  ]\n }";
}

}  // namespace

std::string PianiJson(const TabellaLayout& tabella, const MisuraDi& misura) {
    std::map<std::string, PianoPulsanti> piani;
    for (const auto& [modello, nome] : tabella.modelli) {
        const Layout* l = tabella.Trova(nome);
        bool capacita = false;
        // One variant that tests Domotica is enough to split the model into two entries.
        for (const auto& v : l->varianti) capacita = capacita || v.prova == Variante::Prova::Domotica;
        const std::string linea = "Model=" + modello;
        if (!capacita) {
            piani[modello] = EseguiLayout(*l, {linea, ""}, misura);
            continue;
        }
        // YES is computed first, but the map prints NO before YES.
        for (const char* d : {"YES", "NO"}) piani[modello + "|Domotica=" + d] = EseguiLayout(*l, {linea, d}, misura);
    }
    std::ostringstream o;
    o << "{";
    bool primo = true;
    for (const auto& [chiave, piano] : piani) {
        o << (primo ? "\n " : ",\n ") << Citato(chiave) << ": ";
        Scrivi(o, piano);
        primo = false;
    }
    o << "\n}";
    return o.str();
}

MisuraDi MisureSpedite() {
    auto figure = std::make_shared<FigureTasti>(std::filesystem::path(PARVELA_SHIPPED_DATA) / "Pictures" / "Tasti");
    // The lambda captures the shared_ptr by value, which keeps the picture store alive after this
    // function returns.
    return [figure](int tipo, const std::string& chiave) { return figure->Misura(tipo, chiave); };
}

}  // namespace parvela::tasti::prova
