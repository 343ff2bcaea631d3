#include "compile/build/LadderProgetto.h"

#include <filesystem>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/MessaggioRisorsa.h"
#include "common/TabellaStringhe.h"
#include "common/Testo.h"
#include "ladder/Ladder.h"
#include "ladder/StatoLadder.h"
#include "project/DocumentoProgetto.h"
#include "project/Progetto.h"

namespace parvela::compile {

namespace {

std::string Chiave(std::string_view indirizzo) { return comune::Maiuscolo(std::string(indirizzo)); }

// The places of each address in the table, in table order.
std::unordered_map<std::string, std::vector<size_t>> PostiPerIndirizzo(const std::vector<ladder::RecordSimbolo>& tabella) {
    std::unordered_map<std::string, std::vector<size_t>> posti;
    for (size_t i = 0; i < tabella.size(); ++i) posti[Chiave(tabella[i].Indirizzo)].push_back(i);
    return posti;
}

// An instruction-list project keeps its operands' symbols and comments in its own file, beside no
// ladder: the symbol table that the symbol editor, the variable editor and the cross references use
// is made for the model and takes them from the project.
void SimboliDaProgetto(progetto::DocumentoProgetto& documento) {
    ladder::InizializzaMemoriaLadder(documento, true);
    const progetto::ModelloProgetto& p = documento.Modello();
    std::vector<ladder::RecordSimbolo>& tabella = ladder::LadderDi(documento).TabellaSimboli;
    const auto perIndirizzo = PostiPerIndirizzo(tabella);
    // By address, in whatever order the file lists them: the n-th entry of an address (one the table
    // holds twice, or listed again in another letter case) takes its n-th place; one beyond the
    // places the table has is left out.
    std::unordered_map<std::string, size_t> visti;
    for (const progetto::RecordSimbolo& r : p.Plc.TabellaSimboli) {
        const std::string k = Chiave(r.Indirizzo);
        const size_t n = visti[k]++;
        const auto t = perIndirizzo.find(k);
        if (t == perIndirizzo.end() || n >= t->second.size()) continue;
        ladder::RecordSimbolo& posto = tabella[t->second[n]];
        posto.Simbolico = r.Simbolo;
        posto.Commento = r.Commento;
    }
}

// The project's list as the symbol table leaves it: its entries in their order, each operand the
// table knows with the texts of its place (the n-th entry of an address, the n-th place), then the
// table's other places that carry one, in table order. An operand the table does not know (another
// model's), or an entry beyond the places it has, keeps what the file gave it.
std::vector<progetto::RecordSimbolo> SimboliPerProgetto(const std::vector<progetto::RecordSimbolo>& progetto,
                                                        const std::vector<ladder::RecordSimbolo>& tabella) {
    const auto perIndirizzo = PostiPerIndirizzo(tabella);
    std::vector<progetto::RecordSimbolo> lista;
    std::unordered_map<std::string, size_t> nellaLista;
    for (const progetto::RecordSimbolo& r : progetto) {
        progetto::RecordSimbolo n = r;
        const std::string k = Chiave(r.Indirizzo);
        const size_t volta = nellaLista[k]++;
        if (const auto t = perIndirizzo.find(k); t != perIndirizzo.end() && volta < t->second.size()) {
            n.Simbolo = tabella[t->second[volta]].Simbolico;
            n.Commento = tabella[t->second[volta]].Commento;
        }
        lista.push_back(std::move(n));
    }
    std::unordered_map<std::string, size_t> posti;
    for (const ladder::RecordSimbolo& r : tabella) {
        const std::string k = Chiave(r.Indirizzo);
        const size_t posto = posti[k]++;
        const auto l = nellaLista.find(k);
        if ((!r.Simbolico.empty() || !r.Commento.empty()) && (l == nellaLista.end() || posto >= l->second))
            lista.push_back({r.Indirizzo, r.Simbolico, r.Commento});
    }
    return lista;
}

// The ladder's tables in the project's 1-based form: slot 0 of the list and of each value list is
// not a table or a value; the list's own slot 0 is kept as the project had it.
std::vector<progetto::TabellaMOVT> TabellePerProgetto(const std::vector<progetto::TabellaMOVT>& progetto,
                                                      const std::vector<ladder::TabellaMOVT>& tabelle) {
    std::vector<progetto::TabellaMOVT> lista(1, progetto.empty() ? progetto::TabellaMOVT{} : progetto.front());
    for (const ladder::TabellaMOVT& t : tabelle) {
        progetto::TabellaMOVT n;
        n.Nome = t.Nome;
        n.Valori.insert(n.Valori.end(), t.Valori.begin(), t.Valori.end());
        lista.push_back(std::move(n));
    }
    return lista;
}

}  // namespace

bool CaricaLadderProgetto(progetto::DocumentoProgetto& documento) {
    ladder::StatoLadder& stato = ladder::LadderDi(documento);
    stato.ProgrammaDelProgetto = false;
    // The project replaced has emptied the state, and the ladder window, made once, is not loaded
    // again: the table is made here for the project's terminal, before its program is judged.
    ladder::CreaTabellaIstruzioni(stato, documento.Terminale());
    const auto& p = documento.Modello();
    if (p.Dati.Programmazione == 0) {
        SimboliDaProgetto(documento);
        return false;
    }
    // The tables window and the translation work on the ladder's list, the project's file on its own.
    PassaTabelleMovt(documento);
    const std::string sorgente =
        comune::Maiuscolo(p.Dati.Ladder_Dir) == "NONE" ? p.Flag.FileLadderLavoro : p.Dati.Ladder_Dir;
    if (sorgente.empty()) return false;
    // An empty work file is a ladder not drawn yet: it starts empty, as a new project's does,
    // rather than being reported as a missing file. The work file, not the project's embedded
    // lines, decides: the ladder window saves drawn networks there before the project is saved.
    std::error_code errore;
    if (comune::Maiuscolo(p.Dati.Ladder_Dir) == "NONE" && std::filesystem::is_regular_file(sorgente, errore) &&
        std::filesystem::file_size(sorgente, errore) == 0 && !errore) {
        ladder::NuovoProgettoLadder(documento, p.Dati.NomeProgetto, true);
        return stato.ProgrammaDelProgetto = true;
    }
    stato.ProgrammaDelProgetto = ladder::CaricaProgettoLadder(documento, sorgente);
    if (!stato.ProgrammaDelProgetto) stato.ProgrammaIlleggibile = sorgente;
    return stato.ProgrammaDelProgetto;
}

bool AggiornaLadderProgetto(progetto::DocumentoProgetto& documento) {
    const auto& p = documento.Modello();
    // A ladder that did not load keeps the lines the project was opened with.
    ladder::StatoLadder& stato = ladder::LadderDi(documento);
    if (p.Dati.Programmazione == 0) {
        // The symbols given in the symbol table go into the project's list, which its file carries;
        // a table never made (no PLC) leaves the list as it was read.
        if (stato.TabellaSimboli.empty() || !documento.Terminale().ConfigurazioneTerminale.PlcPresente) return true;
        std::vector<progetto::RecordSimbolo> lista = SimboliPerProgetto(p.Plc.TabellaSimboli, stato.TabellaSimboli);
        if (lista == p.Plc.TabellaSimboli) return true;
        if (!progetto::DocumentoProgetto::Modificabile()) return false;
        documento.Esegui(progetto::ModificaValore<std::vector<progetto::RecordSimbolo>>(
            [](progetto::ModelloProgetto& q) -> std::vector<progetto::RecordSimbolo>& { return q.Plc.TabellaSimboli; },
            std::move(lista), progetto::PartePlc));
        return true;
    }
    if (p.Flag.FileLadderLavoro.empty() || !stato.ProgrammaDelProgetto) return true;
    // The lines are the project's: not while a long operation holds it.
    if (!progetto::DocumentoProgetto::Modificabile()) return false;
    if (!ladder::SalvaProgettoLadder(stato, p.Flag.FileLadderLavoro)) return false;
    // The tables as the tables window left them, where the file takes them from.
    std::vector<progetto::TabellaMOVT> tabelle = TabellePerProgetto(p.Plc.TabelleMOVT, stato.TabelleMOVT);
    if (tabelle != p.Plc.TabelleMOVT)
        documento.Esegui(progetto::ModificaValore<std::vector<progetto::TabellaMOVT>>(
            [](progetto::ModelloProgetto& q) -> std::vector<progetto::TabellaMOVT>& { return q.Plc.TabelleMOVT; },
            std::move(tabelle), progetto::PartePlc));
    std::vector<std::string> righe;
    for (std::string& r : comune::LeggiRighe(p.Flag.FileLadderLavoro, comune::TipoFileEsterno::Ladder))
        if (progetto::RigaLadderNelProgetto(r)) righe.push_back(std::move(r));
    documento.Esegui(progetto::ModificaValore<std::vector<std::string>>(
        [](progetto::ModelloProgetto& q) -> std::vector<std::string>& { return q.Plc.RigheLadder; }, std::move(righe), progetto::PartePlc));
    return true;
}

void NuovoLadderProgetto(progetto::DocumentoProgetto& documento) {
    const auto& p = documento.Modello();
    ladder::StatoLadder& stato = ladder::LadderDi(documento);
    ladder::CreaTabellaIstruzioni(stato, documento.Terminale());
    stato.ProgrammaDelProgetto = p.Dati.Programmazione != 0;
    if (stato.ProgrammaDelProgetto) {
        ladder::NuovoProgettoLadder(documento, p.Dati.NomeProgetto, true);
        PassaTabelleMovt(documento);
    }
    // An instruction-list project has its symbol table too, made from what the project holds.
    else if (documento.Terminale().ConfigurazioneTerminale.PlcPresente) SimboliDaProgetto(documento);
}

void NuovoProgettoCreato(progetto::DocumentoProgetto& documento) {
    NuovoLadderProgetto(documento);
    // A new ladder program has them already.
    if (documento.Modello().Dati.Programmazione == 0 && documento.Terminale().ConfigurazioneTerminale.PlcPresente)
        ladder::ImpostaSimboliciFissi(ladder::LadderDi(documento), documento.Terminale());
}

bool ProgrammaPlcNonRiletto(const progetto::DocumentoProgetto& documento) {
    const auto& p = documento.Modello();
    // The note, in whichever language it was read back, says so once the project is opened again.
    bool nota = false;
    for (const int lingua : {0, 10000, 20000})
        nota = nota || (!p.Dati.InfoNote.empty() && p.Dati.InfoNote == comune::TestoTabella(lingua + progetto::kNotaProgrammaPlcAssente));
    if ((!p.Flag.ProgrammaPlcAssente && !nota) || p.Dati.Programmazione == 0) return false;
    // Nothing drawn: no cell holds more than the new program's END, SBR INITIALIZE and ENDSBR.
    for (const ladder::CNetwork& n : ladder::LadderDi(documento).ProgettoCorrente.Networks)
        for (const auto& c : n.Componenti()) {
            const bool minimo = c->Strumento == ladder::StrFunzione &&
                                (c->Indirizzo == "END" || c->Indirizzo == "SBR" || c->Indirizzo == "ENDSBR");
            if (c->Strumento != ladder::StrVuoto && !minimo) return false;
        }
    return true;
}

bool LadderNonCaricato(const progetto::DocumentoProgetto& documento) {
    const std::filesystem::path& file = ladder::LadderDi(documento).ProgrammaIlleggibile;
    if (documento.Modello().Dati.Programmazione == 0 || file.empty()) return false;
    comune::MessaggioRisorsa(kMsgLadderNonCaricato, 203, platform::Stile::Critical, "\n" + file.string());
    return true;
}

void PassaTabelleMovt(progetto::DocumentoProgetto& documento) {
    const auto& tabelle = documento.Modello().Plc.TabelleMOVT;
    std::vector<ladder::TabellaMOVT> l;
    for (size_t i = 1; i < tabelle.size(); ++i) {
        const auto& v = tabelle[i].Valori;
        l.push_back({tabelle[i].Nome, v.size() > 1 ? std::vector<std::string>(v.begin() + 1, v.end())
                                                   : std::vector<std::string>{}});
    }
    ladder::LadderDi(documento).TabelleMOVT = std::move(l);
}

void TabelleMovtPerLaTraduzione(progetto::DocumentoProgetto& documento) {
    if (!ladder::LadderDi(std::as_const(documento)).ProgrammaDelProgetto) PassaTabelleMovt(documento);
}

bool TraduciLadderProgetto(progetto::DocumentoProgetto& documento) {
    TabelleMovtPerLaTraduzione(documento);
    return ladder::CompilaLadderVerticale(ladder::LadderDi(documento), documento.Terminale());
}

}  // namespace parvela::compile
