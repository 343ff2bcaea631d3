/*
 * Joins the use builders to an open project: it takes the terminal, model, ladder state and symbol
 * table from the document and hands them over as plain arguments. Page uses go through a context
 * made afresh for each call; program uses come from the ladder in memory or from the
 * instruction-list file, as the project's programming kind decides.
 */
#include "xref/RiferimentiProgetto.h"

#include "catalogue/ConfigurazioneTerminale.h"
#include "common/OffsetLingua.h"
#include "ladder/StatoLadder.h"
#include "platform/ProgramFolder.h"
#include "project/DocumentoProgetto.h"
#include "project/Progetto.h"

namespace parvela::xref {

bool ProgrammaLadder(const progetto::DocumentoProgetto& d) { return d.Modello().Dati.Programmazione != 0; }

bool Interpretato(const progetto::DocumentoProgetto& d) { return catalogo::LadderInterpretato(d.Terminale()); }

std::filesystem::path FileListaIstruzioni(const progetto::DocumentoProgetto& d) {
    namespace fs = std::filesystem;
    // An empty PLC_Dir is returned as it is, and UsiListaIstruzioni then reports the list as
    // missing.
    fs::path f = d.Modello().Dati.PLC_Dir;
    if (f.empty()) return f;
    if (!f.is_absolute()) f = platform::ProgramFolder() / f;
    // A list that moved with its project is found beside it, as the outside editor finds it.
    std::error_code ec;
    const fs::path progetto = d.Modello().Flag.PercorsoProgetto;
    if (!fs::exists(f, ec) && progetto.has_parent_path()) {
        const fs::path accanto = progetto.parent_path() / f.filename();
        if (fs::exists(accanto, ec)) return accanto;
    }
    // When neither place has the file, the path from PLC_Dir is returned, so a message about it
    // names the configured place.
    return f;
}

// The look-up holds a reference to the document, so it must not be called after the document is
// gone. An address that is not found gives two empty strings.
CercaSimbolo SimboloCorrente(const progetto::DocumentoProgetto& d) {
    // One snapshot of the model for the whole build; the table and bases are read where they live.
    return [m = ladder::ModelloSimboli::Di(d), &d](const std::string& indirizzo) {
        const ladder::StatoLadder& l = ladder::LadderDi(d);
        ladder::EsitoRicercaOperando e;
        ladder::AnalizzaIndirizzo(indirizzo, l.TabellaSimboli, l.Basi, m, e);
        return e.Trovato ? std::make_pair(e.SimbolicoTrovato, e.CommentoTrovato)
                         : std::make_pair(std::string(), std::string());
    };
}

ContestoPagine ContestoPagineCorrente(const progetto::DocumentoProgetto& d) {
    const catalogo::StatoTerminale& t = d.Terminale();
    ContestoPagine c;
    c.display = t.ConfigurazioneTerminale.Display;
    c.keys = t.ConfigurazioneTerminale.Keys;
    c.nCols = t.ConfigurazioneTerminale.N_cols;
    c.numeri = ladder::ConfigurazioneNumeri::Di(t);
    c.prefissoData = t.PrefissiAree.Data;
    c.prefissoFlag = t.PrefissiAree.Flag;
    c.prefissoOut = t.PrefissiAree.Out;
    c.testoVariabile = std::string(comune::TestoLingua(507));
    c.testoTasto = std::string(comune::TestoLingua(1011));
    c.simbolo = SimboloCorrente(d);
    return c;
}

Liste UsiPagineCorrenti(const progetto::DocumentoProgetto& d) { return UsiPagine(d.Modello(), ContestoPagineCorrente(d)); }

Liste UsiProgrammaCorrenti(const progetto::DocumentoProgetto& d, EsitoLista& esito) {
    if (ProgrammaLadder(d)) {
        // A ladder in memory counts as read even when it has no networks; the other results come
        // from the file branch.
        esito = EsitoLista::Letto;
        const ladder::OpzioniTraduzione o = ladder::OpzioniDi(d.Terminale());
        const auto tabella = ladder::CreaTabellaIstruzioni(o.interpretato, o.canOpenODomotica, o.numTimer);
        return UsiLadder(ladder::LadderDi(d).ProgettoCorrente, tabella, SimboloCorrente(d));
    }
    Liste liste;
    esito = UsiListaIstruzioni(FileListaIstruzioni(d), Interpretato(d), SimboloCorrente(d), liste);
    return liste;
}

}  // namespace parvela::xref
