#pragma once
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ladder/ContestoDialoghi.h"
#include "ladder/Ladder.h"

namespace parvela::ladder {

// One operand row of the ladder dialogs: operand box, symbol box, shown, hexadecimal mark.
struct RigaOperando {
    std::string dato;
    std::string simbolo;
    bool visibile = false;
    bool hex = false;
};

// The function box dialog without its window: the window shows these fields and forwards events.
class ModelloFunzione {
public:
    explicit ModelloFunzione(ContestoDialoghi& c) : c_(c) {}

    // The instruction-table rows a category offers, in list order.
    static std::vector<int> IndiciCategoria(int categoria, bool interpretato);
    // The category and list position that a function code selects; none for codes the terminal lacks.
    static std::optional<std::pair<int, int>> SelezioneDaCodice(int codice, bool interpretato);
    // String numbers of the seven categories.
    static const std::array<int, 7>& TestiCategorie();

    // Loading: `etichettaPannello` is the address the editor's component panel shows.
    void Carica(const CComponente& comp, const std::string& etichettaPannello);

    void ClickCategoria(int categoria);
    void ClickVoce(int voce);
    void CambiaCodice(const std::string& testo);  // a change of the function code box
    void ScegliBase(bool esadecimale);
    void CambiaDato(int n, const std::string& testo);
    void EsciDato(int n);  // leaving the operand box upper-cases it
    void CambiaSimbolo(int n, const std::string& testo);
    void Sfoglia(int n);        // F2..F5
    void ScriviSimbolo(int n);  // Ctrl+F2..F5
    // OK: the checks with their messages; the component is written only when they pass. Both exits
    // carry written symbols into the program.
    bool Ok(CComponente& comp);
    void Annulla();

    int categoria = -1;
    std::vector<std::string> voci;
    int voce = -1;
    std::string codice;
    std::string mnemonico;  // empty: no instruction chosen
    int istruzione = -1;    // IstruzioneCorrente
    bool condizionale = false;
    bool hex = false;
    bool hexAbilitato = true;
    bool refresh = false;
    bool refreshAbilitato = false;
    bool commentato = false;
    std::string commento;
    std::array<RigaOperando, 4> righe;
    bool simboliModificati = false;

private:
    void RegolaBase(int numOperandi);
    void AggiornaFunzione();
    ContestoDialoghi& c_;
    bool caricamento_ = false;
};

}  // namespace parvela::ladder
