#pragma once
// Automatic page links: over a range of pages, a next-page key and a previous-page key of every page
// get MAC_PAGE to the neighbouring page (or MAC_NULL back when links are removed).
#include <string>
#include <vector>

#include "project/Progetto.h"

namespace parvela::tasti {

struct RichiestaCollegamento {
    int paginaIniziale = 0;  // 0-based: page p is array page p + 1 of language 1
    int paginaFinale = 0;
    std::string tastoIncremento;
    std::string tastoDecremento;
    bool chiudiAnello = true;  // the last page's next key leads to the first page, and back
    bool crea = true;          // false writes MAC_NULL into the same keys, where they hold no other macro
};

enum class EsitoCollegamento {
    Fatto,
    TastiUguali,       // the two keys differ only in letter case, or not at all
    IntervalloErrato,  // first page not before the last
    PaginaAssente,     // a page of the range the project does not have
    TastoAssente,      // a key the pages do not hold
};

struct VerificaCollegamento {
    EsitoCollegamento esito = EsitoCollegamento::Fatto;
    std::string dettaglio;  // the key or page refused, for the message
};

// The keys the model lets carry macros (its Keys_Macro list), in list order.
std::vector<std::string> TastiCollegabili(const std::string& keysMacro);

// Checks the request against the project; nothing is written.
VerificaCollegamento VerificaRichiesta(const progetto::ModelloProgetto& p, const RichiestaCollegamento& r);

// The pages (0-based) where a link would replace a macro of the user's own: a chosen key whose press
// macro is neither empty, MAC_NULL nor MAC_PAGE. Empty for a removal, which leaves such keys alone.
std::vector<int> PagineConAltreMacro(const progetto::ModelloProgetto& p, const RichiestaCollegamento& r);

// Writes the keys of a request that VerificaRichiesta accepted; returns false (and writes nothing)
// for one it refuses.
bool CollegaPagine(progetto::ModelloProgetto& p, const RichiestaCollegamento& r);

// The string-table number of a refusal (0 for Fatto).
int MessaggioEsito(EsitoCollegamento e);

}  // namespace parvela::tasti
