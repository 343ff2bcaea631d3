#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ladder/TabelleMovt.h"

namespace parvela::ladder {

// The MOVT tables window without its window: tables and values edited in place, every change at
// once. Tables are numbered from 0 here.
class GestioneMovt {
public:
    explicit GestioneMovt(std::vector<TabellaMOVT>& tabelle) : t_(tabelle) {}

    // The name prompt (835, 836) with its default; nullopt when cancelled.
    std::function<std::optional<std::string>(const std::string& predefinito)> chiediNome;
    std::function<void()> segnaModificato;

    int mostrata = -1;  // the table whose values are shown

    void Mostra(int tabella);
    void AggiungiTabella();
    void EliminaTabella(int tabella);
    void Rinomina(int tabella, const std::string& nome);  // an empty name is not stored
    void AggiungiValore();
    void InserisciValore(int riga);
    void EliminaValore(int riga);
    // A value typed into the grid: digits only, above 65535 stored as 65535; false when not stored.
    bool ImpostaValore(int riga, const std::string& testo);

private:
    bool Pieno();
    void Modificato();
    std::vector<TabellaMOVT>& t_;
};

}  // namespace parvela::ladder
