#pragma once
// The open project as a document: every edit a window makes goes through it as a small edit object
// that keeps the old and the new values, so the modified flag and the change notices have one path.
// The modified flag is the document's own: nothing else can set or clear it.
// Session state (current page, language, path: FlagProgetto) stays beside the data, not in the edits.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "catalogue/ConfigurazioneTerminale.h"
#include "project/Progetto.h"

namespace parvela::progetto {

// The parts of the project an edit touched, for the views that follow the document.
enum ParteProgetto : unsigned {
    ParteDati = 1u << 0,       // project-wide values (DatiProgetto)
    ParteLingue = 1u << 1,     // languages with their pages, alarms and string tables
    ParteImmagini = 1u << 2,   // the picture registry
    PartePorte = 1u << 3,      // serial ports
    PartePlc = 1u << 4,        // the PLC part
    ParteFile = 1u << 5,       // the whole project was replaced or written: path, title, model
    ParteModificato = 1u << 6, // the modified flag changed
    ParteSessione = 1u << 7,   // the current page, alarm or language (not an edit)
    ParteTutto = (1u << 8) - 1,
};

class Modifica {
public:
    virtual ~Modifica() = default;
    // Applies the edit to the model; returns the parts it really changed (0: nothing changed).
    virtual unsigned Applica(ModelloProgetto& p) = 0;
};

// One value of the project: where it lives, the value it had and the value it gets.
template <class T>
class ModificaValore : public Modifica {
public:
    using Campo = std::function<T&(ModelloProgetto&)>;
    ModificaValore(Campo campo, T nuovo, unsigned parte = ParteDati)
        : campo_(std::move(campo)), nuovo_(std::move(nuovo)), parte_(parte) {}

    unsigned Applica(ModelloProgetto& p) override {
        T& valore = campo_(p);
        vecchio_ = valore;
        if (valore == nuovo_) return 0;
        valore = nuovo_;
        return parte_;
    }
    const T& Vecchio() const { return vecchio_; }
    const T& Nuovo() const { return nuovo_; }

private:
    Campo campo_;
    T vecchio_{};
    T nuovo_;
    unsigned parte_;
};

// The data of a project without its session state: what a routine may edit.
struct ContenutoProgetto {
    std::vector<Lingua> Lingue;
    std::vector<std::string> RegistroImmagini;
    std::vector<PortaSeriale> PorteSeriali;
    DatiProgetto Dati;
    DatiPlc Plc;
    PARVELA_VALORE_FUORI_LINEA(ContenutoProgetto);

    static ContenutoProgetto Da(const ModelloProgetto& p);
    // The parts in which two contents differ.
    unsigned Differenze(const ContenutoProgetto& altro) const;
};

// An edit made by one of the project's own routines (page, alarm and language structure, which ask
// the user as they go): the data before and after are kept, and what differs is what changed.
class ModificaRoutine : public Modifica {
public:
    explicit ModificaRoutine(std::function<void(ModelloProgetto&)> routine);
    ~ModificaRoutine() override;
    unsigned Applica(ModelloProgetto& p) override;
    const ContenutoProgetto& Vecchio() const { return vecchio_; }
    const ContenutoProgetto& Nuovo() const { return nuovo_; }

private:
    std::function<void(ModelloProgetto&)> routine_;
    ContenutoProgetto vecchio_, nuovo_;
};

// A part of the open project that an area above this one keeps (the ladder program, the build output):
// the document owns it without naming its type, and empties it whenever the whole project is replaced.
class ParteAggiunta {
public:
    virtual ~ParteAggiunta() = default;
    virtual void Azzera() = 0;  // back to what a project that never had it holds
    virtual std::unique_ptr<ParteAggiunta> Copia() const = 0;
    virtual void Riprendi(const ParteAggiunta& copia) = 0;
};

template <class T>
class Aggiunta final : public ParteAggiunta {
public:
    T valore{};
    void Azzera() override { valore = T{}; }
    std::unique_ptr<ParteAggiunta> Copia() const override { return std::make_unique<Aggiunta>(*this); }
    void Riprendi(const ParteAggiunta& copia) override { valore = static_cast<const Aggiunta&>(copia).valore; }
};

class DocumentoProgetto {
public:
    // The program's one open project.
    DocumentoProgetto();
    // A project over the program's terminal (console tools, tests), or over its own.
    explicit DocumentoProgetto(ModelloProgetto& p);
    DocumentoProgetto(ModelloProgetto& p, catalogo::StatoTerminale& t) : p_(p), t_(t) {}
    DocumentoProgetto(const DocumentoProgetto&) = delete;
    DocumentoProgetto& operator=(const DocumentoProgetto&) = delete;

    const ModelloProgetto& Modello() const { return p_; }
    // The terminal the project is made for: its model as the catalogue describes it. It changes with
    // the whole project (Sostituisci), or alone only through SostituisciTerminale.
    const catalogo::StatoTerminale& Terminale() const { return t_; }
    // For an editing engine that reads the model between its edits and changes it only inside Esegui.
    ModelloProgetto& ModelloDaModificare() { return p_; }
    // Session state: current page, alarm and language, the file path. Not project data.
    FlagProgetto& Sessione() { return p_.Flag; }
    const FlagProgetto& Sessione() const { return p_.Flag; }

    // False while a long operation (a build, a transfer) runs: it holds references into the model.
    static bool Modificabile();

    // Applies an edit. Returns the parts changed; 0 when refused or when nothing changed.
    unsigned Esegui(Modifica& m);
    unsigned Esegui(Modifica&& m) { return Esegui(m); }
    // A routine of the project that edits it in place (see ModificaRoutine).
    unsigned Esegui(std::function<void(ModelloProgetto&)> routine) { return Esegui(ModificaRoutine(std::move(routine))); }

    // A change the program makes so that the data agree with what a view shows of them (a LED group read
    // in mixed states is drawn in one): applied and told like an edit, but the user made none, so the
    // project's modified flag stays as it was and a file only looked at does not ask to be saved.
    unsigned Allinea(std::function<void(ModelloProgetto&)> routine);

    // The project has edits that are not in its file.
    bool Modificato() const { return modificato_; }

    // The page, alarm and language shown (1-based). Session state: the project is not modified.
    void ImpostaPagina(int pagina);
    void ImpostaAllarme(int allarme);
    void ImpostaLingua(int lingua);

    // The one way the whole project is replaced (New, Open, Receive, the first start). The program
    // instance's ladder work file stays unless the new project names one. Refused (false) while a long operation holds the
    // project. The views hear of it when the flow tells the document it is done (Nuovo, Caricato).
    // Every part the areas above keep (Aggiunto) is emptied in the same step.
    bool Sostituisci(ModelloProgetto nuovo);
    // The same with the new project's terminal, in one step: no reader sees the model of one project
    // with the terminal of another.
    bool Sostituisci(ModelloProgetto nuovo, catalogo::StatoTerminale terminale);
    // The terminal alone, the project staying (the catalogue's sections read at start-up). Refused
    // (false) while a long operation holds the project.
    bool SostituisciTerminale(catalogo::StatoTerminale terminale);
    // Pages or alarms were inserted or deleted, so that the later ones took new numbers: told by the
    // structure edit as it runs, before its notice.
    enum class Elenco { Pagine, Allarmi };
    void Rinumerato(Elenco e) { ++rinumerazioni_[static_cast<size_t>(e)]; }
    // Changes whenever a page (or alarm) number may have come to name another one: another project, or
    // pages (alarms) inserted or deleted. What names them by number compares it with the value it saw.
    unsigned Numerazione(Elenco e) const { return sostituzioni_ + rinumerazioni_[static_cast<size_t>(e)]; }
    // Names the project held: changes with every replacement of the whole project (Sostituisci), and
    // only then. A project put back in place of the one that replaced it (RipristinaAggiunte) takes
    // back the value it had, so the windows left over it still take it for their own; a value once
    // left is never given to another project.
    unsigned Sostituzioni() const { return progetto_; }

    // The flows that replace or write the whole project tell the document when they are done.
    void Nuovo();     // an untitled project was created: modified until saved
    void Caricato();  // a project was read from its file
    void Salvato();   // the project was written to its file
    // The open project changed outside an edit (model or path): the views refresh everything.
    void Rinfresca() { Notifica(ParteTutto & ~ParteModificato); }
    void Notifica(unsigned parti);

    // Change notices: the parts that changed. Returns a key for Smetti.
    using Ascoltatore = std::function<void(unsigned parti)>;
    int Ascolta(Ascoltatore a);
    void Smetti(int chiave);

    // The part of type T that an area above keeps of this project (see ParteAggiunta), made empty on
    // first use. It stays the same object while the document lives (a window may hold a reference
    // into it); Sostituisci empties every part with the model, before any view hears of the new project.
    template <class T>
    T& Aggiunto() { return Posto<T>().valore; }
    template <class T>
    const T& Aggiunto() const { return Posto<T>().valore; }
    // What the parts hold now, for a flow that gives up the project replacing this one and puts this
    // one back (a cancelled new project): RipristinaAggiunte after the Sostituisci that restores it,
    // which gives that project back its Sostituzioni() too.
    struct CopiaAggiunte {
        std::map<std::type_index, std::unique_ptr<ParteAggiunta>> parti;
        unsigned progetto = 0;  // Sostituzioni() of the project they belong to
    };
    CopiaAggiunte Aggiunte() const;
    void RipristinaAggiunte(const CopiaAggiunte& copia);

private:
    void ImpostaModificato(bool m, unsigned& parti);
    // Made on first use, a reader's too: an empty part is what a project that never had it holds.
    template <class T>
    Aggiunta<T>& Posto() const {
        std::unique_ptr<ParteAggiunta>& p = aggiunte_[std::type_index(typeid(T))];
        if (!p) p = std::make_unique<Aggiunta<T>>();
        return static_cast<Aggiunta<T>&>(*p);
    }

    ModelloProgetto& p_;
    catalogo::StatoTerminale& t_;
    bool modificato_ = false;
    unsigned sostituzioni_ = 0;  // every replacement, a put-back one too
    unsigned progetto_ = 0;      // the value of sostituzioni_ the project held came in with
    std::array<unsigned, 2> rinumerazioni_{};
    std::map<int, Ascoltatore> ascoltatori_;
    int prossimaChiave_ = 1;
    mutable std::map<std::type_index, std::unique_ptr<ParteAggiunta>> aggiunte_;
};

// The program's open project, for the logic that runs on it with no window to hand it over (builds,
// translations, the ladder state's symbol work): the document the composition root names, else one
// over the program's model (console tools, tests). Its readers take the model as const.
DocumentoProgetto& DocumentoAperto();
void ImpostaDocumentoAperto(DocumentoProgetto* documento);  // null: none named

// The message of an edit refused while a build, a transfer or a printout holds the project.
constexpr int kMsgProgettoFermo = 8204;
// A command that would move the editors (another page, alarm or language, the exit) refused while a
// printout captures them; a printout asked for while a build or a transfer runs.
constexpr int kMsgStampaInCorso = 8722;
constexpr int kMsgStampaNonAvviata = 8723;

// Tells the user that a long operation refused an edit of theirs, once per user action: an action (a paste,
// a dialog's several changes) may try more than one edit. The action is over when the step handed
// to the installed `rinvia` runs; the program hands it to its event loop's next turn. With none
// installed, every refusal is told.
void SegnalaProgettoFermo(const char* titolo = "Parvela");
void ImpostaFineAzione(std::function<void(std::function<void()>)> rinvia);

}  // namespace parvela::progetto
