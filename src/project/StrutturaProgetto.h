#pragma once
// Structure edits of the project: pages, alarms and languages are added, inserted and deleted in
// every language at once, so all languages keep the same pages and alarms at the same places.
#include <string>

#include "project/InterfacciaProgetto.h"
#include "project/ProfiloTerminale.h"
#include "project/Progetto.h"

namespace parvela::progetto {

struct ContestoModifica {
    ModelloProgetto& p;
    const ProfiloTerminale& t;
    InterfacciaProgetto& ui;
    int offsetLingua = 10000;  // UI language base: default names follow the UI language
    // Set when pages or alarms were inserted or deleted, for the caller to tell the document: what
    // names them by number (the graphic editors' copies and selections) no longer names the same.
    bool pagineRinumerate = false, allarmiRinumerati = false;
    // The language a delete took out (the later ones moved down one), for what keeps texts by language.
    int linguaTolta = 0;
};

// Pages. The current page is p.Flag.PaginaCorrente.
void AggiungiPagina(ContestoModifica& c);
void RichiestaInserimentoPagina(ContestoModifica& c);
void RichiestaCancellaPagina(ContestoModifica& c);

// Alarms: text alarms on text projects, graphic alarm pages on graphic ones. The current alarm is
// p.Flag.AllarmeCorrente; `celleAllarme` is the text alarm editor's cell count.
constexpr int kMassimoAllarmi = 255;
void AggiungiAllarmeNew(ContestoModifica& c, int celleAllarme);
void RichiestaInserimentoAllarme(ContestoModifica& c);
void RichiestaCancellaAllarme(ContestoModifica& c);

// The add-many dialog: `quante` adds one after the other, as that many single adds would make them, in
// one edit; the lists and the editors follow once, at the end. The adds stop at the first one refused
// (the alarm limit): every later one would be refused with the same message.
void AggiungiPagine(ContestoModifica& c, int quante);
void AggiungiAllarmiNew(ContestoModifica& c, int celleAllarme, int quante);

// Languages. `maxLang` is the MAX_LANG text of the configuration file (empty when missing).
void AggiungiLingua(ContestoModifica& c, const std::string& maxLang, const std::string& nomeDaImportazione = "");
void RinominaLingua(ContestoModifica& c);
void CancellaLingua(ContestoModifica& c);

}  // namespace parvela::progetto
