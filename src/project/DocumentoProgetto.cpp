/*
 * Keeps the open project's model, terminal, modified flag and attached parts in step, and tells
 * listeners what changed as a bit mask. An edit passes through Esegui or Allinea: refused during a
 * long operation, otherwise applied and then notified. Replacing the project takes two steps:
 * Sostituisci swaps the data silently, then Nuovo or Caricato sets the flag and sends the notice.
 * Model and terminal are held by reference, so they must outlive the document. The last functions
 * limit the refusal message to one per user action.
 */
#include "project/DocumentoProgetto.h"

#include "common/OffsetLingua.h"
#include "platform/EventPump.h"
#include "platform/MessageSink.h"

namespace parvela::progetto {

PARVELA_MEMBRI_PREDEFINITI(ContenutoProgetto);
bool ContenutoProgetto::operator==(const ContenutoProgetto&) const = default;

ContenutoProgetto ContenutoProgetto::Da(const ModelloProgetto& p) {
    ContenutoProgetto c;
    c.Lingue = p.Lingue;
    c.RegistroImmagini = p.RegistroImmagini;
    c.PorteSeriali = p.PorteSeriali;
    c.Dati = p.Dati;
    c.Plc = p.Plc;
    return c;
}

unsigned ContenutoProgetto::Differenze(const ContenutoProgetto& altro) const {
    unsigned parti = 0;
    if (Lingue != altro.Lingue) parti |= ParteLingue;
    if (RegistroImmagini != altro.RegistroImmagini) parti |= ParteImmagini;
    if (PorteSeriali != altro.PorteSeriali) parti |= PartePorte;
    if (!(Dati == altro.Dati)) parti |= ParteDati;
    if (!(Plc == altro.Plc)) parti |= PartePlc;
    return parti;
}

ModificaRoutine::ModificaRoutine(std::function<void(ModelloProgetto&)> routine) : routine_(std::move(routine)) {}
ModificaRoutine::~ModificaRoutine() = default;

// Compares full copies taken around the routine, so a routine that changes a value and puts it
// back reports 0, and changes to session state are not reported.
unsigned ModificaRoutine::Applica(ModelloProgetto& p) {
    vecchio_ = ContenutoProgetto::Da(p);
    routine_(p);
    nuovo_ = ContenutoProgetto::Da(p);
    return vecchio_.Differenze(nuovo_);
}

DocumentoProgetto::DocumentoProgetto() : p_(Progetto()), t_(catalogo::Terminale()) {}
DocumentoProgetto::DocumentoProgetto(ModelloProgetto& p) : p_(p), t_(catalogo::Terminale()) {}

namespace {
DocumentoProgetto*& Nominato() {
    static DocumentoProgetto* d = nullptr;
    return d;
}
}  // namespace

DocumentoProgetto& DocumentoAperto() {
    static DocumentoProgetto programma;
    return Nominato() ? *Nominato() : programma;
}

// The pointer is not owned: name another document or null before this one is destroyed, or
// DocumentoAperto would return a dangling reference.
void ImpostaDocumentoAperto(DocumentoProgetto* documento) { Nominato() = documento; }

bool DocumentoProgetto::Sostituisci(ModelloProgetto nuovo) {
    if (!Modificabile()) return false;
    // Taken out before the assignment below overwrites the whole model, Flag included.
    std::string lavoro = std::move(p_.Flag.FileLadderLavoro);
    p_ = std::move(nuovo);
    if (p_.Flag.FileLadderLavoro.empty()) p_.Flag.FileLadderLavoro = std::move(lavoro);
    // Another project's ladder program or build output beside this model would be taken for its own.
    for (auto& [tipo, parte] : aggiunte_) parte->Azzera();
    progetto_ = ++sostituzioni_;
    return true;
}

// A refusal returns before the terminal is touched, so model and terminal stay a pair.
bool DocumentoProgetto::Sostituisci(ModelloProgetto nuovo, catalogo::StatoTerminale terminale) {
    if (!Sostituisci(std::move(nuovo))) return false;
    t_ = std::move(terminale);
    return true;
}

bool DocumentoProgetto::SostituisciTerminale(catalogo::StatoTerminale terminale) {
    if (!Modificabile()) return false;
    t_ = std::move(terminale);
    return true;
}

DocumentoProgetto::CopiaAggiunte DocumentoProgetto::Aggiunte() const {
    CopiaAggiunte copia;
    for (const auto& [tipo, parte] : aggiunte_) copia.parti.emplace(tipo, parte->Copia());
    copia.progetto = progetto_;
    return copia;
}

// Example: project 1 is replaced by 2, then put back by Sostituisci as 3; this sets progetto_ to 1
// again while sostituzioni_ stays 3, so the next project gets 4. Parts first used after the copy
// was taken are emptied rather than erased, which keeps references into them valid.
void DocumentoProgetto::RipristinaAggiunte(const CopiaAggiunte& copia) {
    for (auto& [tipo, parte] : aggiunte_) {
        const auto c = copia.parti.find(tipo);
        if (c != copia.parti.end()) parte->Riprendi(*c->second);
        else parte->Azzera();
    }
    // The same project as before: a window left over it must not take a later notice of the whole
    // project for another one replacing it. The numbering still moves on: what was copied while the
    // other project stood is not kept for this one.
    progetto_ = copia.progetto;
}

bool DocumentoProgetto::Modificabile() { return !platform::OperazioneLunga::InCorso(); }

unsigned DocumentoProgetto::Esegui(Modifica& m) {
    if (!Modificabile()) return 0;
    unsigned parti = m.Applica(p_);
    // Done before the notice, so listeners read the new flag and get one mask: the first ParteDati
    // edit on an unmodified project gives 1 | 64 = 65, the next one 1.
    if (parti) ImpostaModificato(true, parti);
    Notifica(parti);
    return parti;
}

unsigned DocumentoProgetto::Allinea(std::function<void(ModelloProgetto&)> routine) {
    if (!Modificabile()) return 0;
    ModificaRoutine m(std::move(routine));
    const unsigned parti = m.Applica(p_);
    Notifica(parti);
    return parti;
}

void DocumentoProgetto::ImpostaModificato(bool m, unsigned& parti) {
    if (modificato_ != m) parti |= ParteModificato;
    modificato_ = m;
}

void DocumentoProgetto::Nuovo() {
    // The flag's bit is left out here so that ImpostaModificato adds it only when the flag really
    // flips.
    unsigned parti = ParteTutto & ~ParteModificato;
    ImpostaModificato(true, parti);
    Notifica(parti);
}

void DocumentoProgetto::Caricato() {
    unsigned parti = ParteTutto & ~ParteModificato;
    ImpostaModificato(false, parti);
    Notifica(parti);
}

void DocumentoProgetto::Salvato() {
    unsigned parti = ParteFile;
    ImpostaModificato(false, parti);
    Notifica(parti);
}

void DocumentoProgetto::ImpostaPagina(int pagina) {
    p_.Flag.PaginaCorrente = pagina;
    Notifica(ParteSessione);
}

void DocumentoProgetto::ImpostaAllarme(int allarme) {
    p_.Flag.AllarmeCorrente = allarme;
    Notifica(ParteSessione);
}

void DocumentoProgetto::ImpostaLingua(int lingua) {
    p_.Flag.LinguaCorrente = lingua;
    Notifica(ParteSessione);
}

int DocumentoProgetto::Ascolta(Ascoltatore a) {
    // Keys are not reused, so a key in the copy that Notifica walks cannot match a listener added
    // later.
    const int chiave = prossimaChiave_++;
    ascoltatori_[chiave] = std::move(a);
    return chiave;
}

void DocumentoProgetto::Smetti(int chiave) { ascoltatori_.erase(chiave); }

void DocumentoProgetto::Notifica(unsigned parti) {
    if (!parti) return;
    // A listener may stop listening while it is told.
    const auto copia = ascoltatori_;
    // The copy keeps a running callback alive if it removes itself, and the check skips one
    // removed by an earlier callback; one added meanwhile first hears the next notice.
    for (const auto& [chiave, a] : copia)
        if (ascoltatori_.count(chiave)) a(parti);
}

namespace {
struct RifiutoProgetto {
    bool detto = false;
    std::function<void(std::function<void()>)> rinvia;
};
RifiutoProgetto& StatoRifiuto() {
    static RifiutoProgetto r;
    return r;
}
}  // namespace

void ImpostaFineAzione(std::function<void(std::function<void()>)> rinvia) { StatoRifiuto() = {false, std::move(rinvia)}; }

void SegnalaProgettoFermo(const char* titolo) {
    RifiutoProgetto& r = StatoRifiuto();
    if (r.detto) return;
    // Set before the box opens, since its event loop may bring another refusal here, which must
    // stay silent.
    r.detto = true;
    platform::Messaggio m;
    m.testo = std::string(comune::TestoLingua(kMsgProgettoFermo));
    m.titolo = titolo;
    m.stile = platform::Stile::Exclamation;
    m.idTesto = kMsgProgettoFermo;
    (void)platform::CurrentMessageSink()->Mostra(m);
    // Handed on after the box has closed: the box's own event loop is still this action.
    if (r.rinvia) r.rinvia([] { StatoRifiuto().detto = false; });
    else r.detto = false;
}

}  // namespace parvela::progetto
