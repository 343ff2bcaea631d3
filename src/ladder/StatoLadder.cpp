#include "ladder/StatoLadder.h"

#include <algorithm>
#include <deque>
#include <optional>

#include "catalogue/DimensioniTerminale.h"
#include "common/Codifica.h"
#include "common/ListaIntervalli.h"
#include "common/MessaggioRisorsa.h"
#include "common/OffsetLingua.h"
#include "common/RagioneFile.h"
#include "common/ServiziProgetto.h"
#include "common/Testo.h"
#include "ladder/ContestoDialoghi.h"
#include "ladder/ElencoOperandi.h"
#include "ladder/NumeriVariabile.h"
#include "ladder/OperandiEstranei.h"
#include "ladder/PropagaSimboli.h"
#include "ladder/SimboliFissi.h"
#include "ladder/Subroutine.h"
#include "platform/FileAtomico.h"
#include "platform/MessageSink.h"
#include "platform/ProgramFolder.h"
#include "platform/SettingsStore.h"
#include "project/DocumentoProgetto.h"
#include "project/Progetto.h"

namespace parvela::ladder {

namespace {

constexpr const char* kTitolo = "Ladder";
// "The file holds no ladder program (no Project_Name line): nothing was loaded."
constexpr int kMsgSenzaNomeProgetto = 9460;

void Errore(int idTesto, const std::string& aggiunta = {}) {
    platform::MsgBox(std::string(comune::TestoLingua(idTesto)) + aggiunta, platform::Stile::Critical, kTitolo);
}

// No text of the table fits a failed write; the path tells the user which file it was.
void ErroreScrittura(const std::filesystem::path& file, const std::string& perche = {}) {
    platform::MsgBox("Error : " + file.string() + " !" + (perche.empty() ? "" : "\n" + perche),
                     platform::Stile::Critical, kTitolo);
}

}  // namespace

StatoLadder& LadderDi(progetto::DocumentoProgetto& documento) { return documento.Aggiunto<StatoLadder>(); }
const StatoLadder& LadderDi(const progetto::DocumentoProgetto& documento) { return documento.Aggiunto<StatoLadder>(); }

StatoLadder& Ladder() { return LadderDi(progetto::DocumentoAperto()); }

void ResetLadder() { Ladder() = StatoLadder{}; }

namespace {
bool CanOpenODomotica(const catalogo::ConfigurazioneTerminale& c) {
    return comune::Maiuscolo(c.Can_Open) == "YES" || comune::Maiuscolo(c.Domotica) == "YES";
}
}  // namespace

// The timer count is the terminal's own: another document's translation takes its model's, not the
// open project's.
OpzioniTraduzione OpzioniDi(const catalogo::StatoTerminale& t) {
    return OpzioniTraduzione::Da(catalogo::LadderInterpretato(t), CanOpenODomotica(t.ConfigurazioneTerminale),
                                 catalogo::DimensioniDi(t, {}).NumTimer, comune::OffsetLingua());
}

namespace {

// With `sorgenteSimboli` the symbols and comments are then read from the Operands:/Commenti:
// sections of that text.
void InizializzaMemoria(StatoLadder& s, const ModelloSimboli& m, bool azzera, const std::string* sorgenteSimboli = nullptr) {
    RicostruisciTabella(s.TabellaSimboli, m, azzera, s.Basi);
    // The kept lines go with the symbols: a table started empty keeps none of the last file's.
    if (sorgenteSimboli) CaricaSimboliLadder(*sorgenteSimboli, s.TabellaSimboli, &s.SimboliConservati);
    else if (azzera) s.SimboliConservati = {};
}

void ImpostaFissi(StatoLadder& s, const catalogo::StatoTerminale& terminale) {
    const auto& data = terminale.ConfigurazioneTerminale.Data;
    const int ultimo = comune::Maiuscolo(data) == "NONE" ? 0 : comune::LeggiEstremi(data, 6).superiore;
    ladder::ImpostaSimboliciFissi(s.TabellaSimboli, ContestoFissi::Di(terminale), ultimo);
}

}  // namespace

void InizializzaMemoriaLadder(progetto::DocumentoProgetto& documento, bool azzera) {
    InizializzaMemoria(LadderDi(documento), ModelloSimboli::Di(documento), azzera);
}

void CreaTabellaIstruzioni(StatoLadder& s, const catalogo::StatoTerminale& terminale) {
    const catalogo::ConfigurazioneTerminale& c = terminale.ConfigurazioneTerminale;
    // The timer count is the model's own, whatever expansion modules the project has.
    s.Istruzioni = ladder::CreaTabellaIstruzioni(catalogo::LadderInterpretato(terminale), CanOpenODomotica(c),
                                                 catalogo::CalcolaDimensioni(c, {}).NumTimer);
}

void ImpostaSimboliciFissi(StatoLadder& s, const catalogo::StatoTerminale& terminale) { ImpostaFissi(s, terminale); }

namespace {
void NuovoProgrammaIn(StatoLadder& s, const ModelloSimboli& m, const catalogo::StatoTerminale& terminale,
                      const std::string& nomeProgetto, bool azzera) {
    s.ProgettoCorrente = NuovoProgramma(nomeProgetto);
    s.ListaIstruzioniPLC.clear();
    InizializzaMemoria(s, m, azzera);
    ImpostaFissi(s, terminale);
}
}  // namespace

void NuovoProgettoLadder(progetto::DocumentoProgetto& documento, const std::string& nomeProgetto, bool azzera) {
    NuovoProgrammaIn(LadderDi(documento), ModelloSimboli::Di(documento), documento.Terminale(), nomeProgetto, azzera);
}

namespace {

std::string DoveTroncato(const std::filesystem::path& file, size_t riga);

// A .lad file read and parsed as a load does; none, after its message, when it does not load.
std::optional<EsitoCaricamento> LeggiLad(const std::filesystem::path& file, std::string& testo) {
    // A folder, a device or a pipe is named with the rule's reason; only a missing file is a wrong path.
    comune::LetturaEsterna letto = file.empty() ? comune::LetturaEsterna{} : comune::LeggiFileEsterno(file, comune::TipoFileEsterno::Ladder);
    if (!letto.esiste) {
        Errore(546);
        return std::nullopt;
    }
    if (!letto.ok || letto.bytes.empty()) {
        // A character in front, not a literal: GCC 12 at -O3 takes the literal's copy for an overlap.
        Errore(512, '\n' + file.string() + (letto.ok ? std::string() : "\n" + letto.errore));
        return std::nullopt;
    }
    testo = std::move(letto.bytes);
    EsitoCaricamento e = CaricaLad(testo);
    if (!e.riuscito) {
        // A text with no program header loads nothing: the user is told so, where the chosen file or
        // the project's program would otherwise just not be there.
        // A grid beyond the limits is named by its line, as a text cut short is.
        if (e.messaggio) Errore(e.messaggio, e.riga ? DoveTroncato(file, e.riga) : std::string());
        else Errore(512, '\n' + file.string() + "\n" + std::string(comune::TestoLingua(kMsgSenzaNomeProgetto)));
        return std::nullopt;
    }
    return e;
}

// Where a text read is cut short, for a message: the file, the line and what it means.
std::string DoveTroncato(const std::filesystem::path& file, size_t riga) {
    return "\n" + file.string() + "\n" + std::string(comune::TestoLingua(kMsgLadderTroncato)) + std::to_string(riga);
}

void Installa(StatoLadder& s, const ModelloSimboli& m, EsitoCaricamento& e, const std::string& testo) {
    s.ProgettoCorrente = std::move(e.programma);
    InizializzaMemoria(s, m, false, &testo);
}

// The refusal of a program written for another terminal (or, with `id`, the warning on a project
// that already holds one): the project's model (`lineaModello`) and the operands it lacks.
void ErroreOperandiEstranei(const std::vector<std::string>& estranei, std::string modello,
                            int id = kMsgOperandiEstranei, int stile = platform::Stile::Critical) {
    constexpr size_t kNominati = 20;
    if (comune::Maiuscolo(modello).rfind("MODEL=", 0) == 0) modello.erase(0, 6);
    std::string elenco;
    for (size_t i = 0; i < estranei.size() && i < kNominati; ++i) elenco += (i ? ", " : "") + estranei[i];
    if (estranei.size() > kNominati) elenco += ", ... (" + std::to_string(estranei.size()) + ")";
    platform::MsgBox(std::string(comune::TestoLingua(id)) + "\n" + modello + ": " + elenco, stile, kTitolo);
}

}  // namespace

bool CaricaProgettoLadder(progetto::DocumentoProgetto& documento, const std::filesystem::path& file) {
    std::string testo;
    std::optional<EsitoCaricamento> e = LeggiLad(file, testo);
    if (!e) return false;
    // Never refused either: the user learns that the program ends short and what a save would do.
    if (const size_t riga = RigaTroncata(e->avvisi))
        platform::MsgBox(std::string(comune::TestoLingua(512)) + DoveTroncato(file, riga) + "\n" +
                             std::string(comune::TestoLingua(kMsgLadderTroncatoCaricato)),
                         platform::Stile::Exclamation, kTitolo);
    StatoLadder& s = LadderDi(documento);
    const ModelloSimboli m = ModelloSimboli::Di(documento);
    Installa(s, m, *e, testo);
    // The project's own program is never refused, or the project could not be opened again: the
    // user is told which operands the build will stop at.
    if (const auto estranei = OperandiEstranei(s.ProgettoCorrente, testo, s.Istruzioni, s.TabellaSimboli, s.Basi, m);
        !estranei.empty())
        ErroreOperandiEstranei(estranei, m.lineaModello, kMsgOperandiEstraneiProgetto, platform::Stile::Exclamation);
    return true;
}

bool ApriLadder(progetto::DocumentoProgetto& documento, const std::filesystem::path& scelto,
                const std::filesystem::path& lavoro) {
    platform::SaveSetting("Generale", "PathPlc", scelto.parent_path().string());
    std::string testo;
    std::optional<EsitoCaricamento> e = LeggiLad(scelto, testo);
    if (!e) return false;
    // A file cut short would replace the project's program with the part that survived.
    if (const size_t riga = RigaTroncata(e->avvisi)) {
        Errore(512, DoveTroncato(scelto, riga));
        return false;
    }
    // A program of another terminal would load operands this one has not: their dialogs would show
    // nothing, the compile would stop at them, and the save would drop every symbol of the table.
    StatoLadder& s = LadderDi(documento);
    const ModelloSimboli m = ModelloSimboli::Di(documento);
    const std::vector<std::string> estranei = OperandiEstranei(e->programma, testo, s.Istruzioni, s.TabellaSimboli, s.Basi, m);
    if (!estranei.empty()) {
        ErroreOperandiEstranei(estranei, m.lineaModello);
        return false;
    }
    Installa(s, m, *e, testo);
    // The project keeps its ladder in the work file: the file chosen is copied there only once it
    // has loaded whole, so a file that does not load leaves the project's ladder as it was.
    if (lavoro.empty()) return true;
    std::string perche;
    // The program did load: a copy that fails is reported, and the next save of the program writes
    // the work file again.
    if (!comune::ScriviFile(lavoro, testo, &perche)) ErroreScrittura(lavoro, perche);
    return true;
}

bool SalvaProgettoLadder(StatoLadder& s, const std::filesystem::path& destinazione) {
    std::string perche;
    if (ladder::SalvaProgettoLadder(s.ProgettoCorrente, s.TabellaSimboli, platform::ProgramFolder(), destinazione,
                                    &perche, &s.SimboliConservati))
        return true;
    ErroreScrittura(destinazione, perche);
    return false;
}

void SegnalaProgrammaIlleggibile(const std::filesystem::path& file) {
    comune::MessaggioRisorsa(kMsgProgrammaIlleggibile, 0, platform::Stile::Exclamation, "\n" + file.string());
}

std::filesystem::path NomeFileSub(const std::filesystem::path& file) {
    const std::string nome = file.string();
    if (nome.size() >= 4 && nome.compare(nome.size() - 4, 4, ".sub") == 0) return file;
    return nome + ".sub";
}

std::string FileSubScelto(const std::string& scelto) {
    if (scelto.size() < 4) return scelto;
    const std::string coda = scelto.substr(scelto.size() - 4);
    if (comune::UgualiSenzaMaiuscole(coda, ".sub")) return scelto;
    return scelto.substr(0, scelto.size() - 4) + ".sub";
}

bool EsportaSubroutine(const CProgetto& programma, std::filesystem::path file, int32_t primo, int32_t ultimo) {
    if (ultimo < primo) {
        comune::MessaggioRisorsa(716, 712, platform::Stile::Critical);
        return false;
    }
    file = NomeFileSub(file);
    std::string perche;
    if (!comune::ScriviFile(file, TestoSub(programma, primo, ultimo), &perche)) {
        ErroreScrittura(file, perche);
        return false;
    }
    return true;
}

bool ImportaSubroutine(progetto::DocumentoProgetto& documento, const std::filesystem::path& file, bool prima,
                       int32_t p) {
    const comune::LetturaEsterna letta = comune::LeggiFileEsterno(file, comune::TipoFileEsterno::Ladder);
    if (!letta.ok && letta.esiste) {
        Errore(512, '\n' + file.string() + "\n" + letta.errore);
        return false;
    }
    const bool esiste = letta.ok;
    const std::string& sub = letta.bytes;
    // A subroutine cut short would bring its networks without the cells past the cut.
    if (esiste) {
        LettoreLad lettore;
        lettore.AnalizzaFile(sub, true);
        if (const size_t riga = RigaTroncata(lettore.Avvisi())) {
            Errore(512, DoveTroncato(file, riga));
            return false;
        }
    }
    StatoLadder& s = LadderDi(documento);
    const std::string lad = TestoLad(s.ProgettoCorrente, s.TabellaSimboli, DataOraCorrente());
    const EsitoFusione f = FondiSubroutine(lad, sub, s.ProgettoCorrente, prima, p);
    if (!esiste || f.esito == EsitoFusione::SubVuota || f.esito == EsitoFusione::SubNonValida ||
        f.esito == EsitoFusione::TroppiNetwork) {
        Errore(512);
        return false;
    }
    EsitoCaricamento e = CaricaLad(f.testo);
    if (!e.riuscito) {
        Errore(512);
        return false;
    }
    const ModelloSimboli m = ModelloSimboli::Di(documento);
    // A subroutine written for another terminal is refused as its program would be at Open; only the
    // networks it brings are judged, so a project already holding such operands still imports.
    CProgetto importati;
    for (const CNetwork& n : e.programma.Networks)
        if (n.Posizione >= f.primaPosizione && n.Posizione < f.primaPosizione + f.quanti) importati.Networks.push_back(n);
    if (const auto estranei = OperandiEstranei(importati, {}, s.Istruzioni, s.TabellaSimboli, s.Basi, m); !estranei.empty()) {
        ErroreOperandiEstranei(estranei, m.lineaModello);
        return false;
    }
    s.ProgettoCorrente = std::move(e.programma);
    for (CNetwork& n : s.ProgettoCorrente.Networks) {
        if (n.Posizione < f.primaPosizione || n.Posizione >= f.primaPosizione + f.quanti) continue;
        for (const auto& pc : n.Componenti()) {
            if (pc->Strumento < StrContattoAperto || pc->Strumento > StrBobinaNegata) continue;
            EsitoRicercaOperando r;
            AnalizzaIndirizzo(pc->Indirizzo, s.TabellaSimboli, s.Basi, m, r);
            pc->Dato1 = r.SimbolicoTrovato;
        }
    }
    return true;
}

void SalvaSimboliPrecedenti(StatoLadder& s) {
    s.SimboliPrecedenti.clear();
    for (const RecordSimbolo& r : s.TabellaSimboli) s.SimboliPrecedenti.push_back(r.Simbolico);
    s.SimboliDaPropagare = false;
}

void RipristinaSimboliPrecedenti(StatoLadder& s, const std::vector<std::string>& precedenti) {
    if (precedenti.size() == s.TabellaSimboli.size()) s.SimboliPrecedenti = precedenti;
}

namespace {
VisteSimboli& Viste() {
    static VisteSimboli v;
    return v;
}
}  // namespace

void ImpostaVisteSimboli(VisteSimboli viste) { Viste() = std::move(viste); }

namespace {
// What an edit compares: the ladder state the project file takes in, the whole program or the one
// network the edit names with the number of networks, and the symbol and MOVT tables.
struct FotoLadder {
    CProgetto programma;
    std::optional<CNetwork> rete;
    size_t reti = 0;
    bool operator==(const FotoLadder&) const = default;
    static FotoLadder Di(const StatoLadder& s, const CNetwork* rete) {
        FotoLadder f{{}, {}, s.ProgettoCorrente.Networks.size()};
        if (rete) f.rete = *rete;
        else f.programma = s.ProgettoCorrente;
        return f;
    }
};

// The tables as an edit found them, one pair for each edit running inside another. Kept from one edit
// to the next: most edits leave them as they are, and comparing them costs less than copying them.
struct TabellePrima {
    std::vector<RecordSimbolo> simboli;
    std::vector<TabellaMOVT> movt;
    void Da(const StatoLadder& s) {
        if (simboli != s.TabellaSimboli) simboli = s.TabellaSimboli;
        if (movt != s.TabelleMOVT) movt = s.TabelleMOVT;
    }
    bool Uguali(const StatoLadder& s) const { return simboli == s.TabellaSimboli && movt == s.TabelleMOVT; }
};

TabellePrima& TabelleAlLivello(size_t livello) {
    static std::deque<TabellePrima> livelli;  // a deque: a deeper level leaves the outer ones in place
    while (livelli.size() <= livello) livelli.emplace_back();
    return livelli[livello];
}

// The ladder states an edit is running on, innermost last: an edit of another document's started
// inside one is that document's own.
std::vector<const StatoLadder*>& ModificheInCorso() {
    static std::vector<const StatoLadder*> v;
    return v;
}

bool InModifica(const StatoLadder& s) {
    const auto& v = ModificheInCorso();
    return std::find(v.begin(), v.end(), &s) != v.end();
}
}  // namespace

unsigned ModificaLadder::Applica(progetto::ModelloProgetto&) {
    ModificheInCorso().push_back(&stato_);
    struct Fine {
        ~Fine() { ModificheInCorso().pop_back(); }
    } fine;
    if (dichiarata_) return dichiarata_() ? unsigned(progetto::PartePlc) : 0u;
    TabellePrima& tabelle = TabelleAlLivello(ModificheInCorso().size() - 1);
    tabelle.Da(stato_);
    const FotoLadder prima = FotoLadder::Di(stato_, rete_);
    modifica_();
    return prima == FotoLadder::Di(stato_, rete_) && tabelle.Uguali(stato_) ? 0u : unsigned(progetto::PartePlc);
}

namespace {
bool Esegui(progetto::DocumentoProgetto& documento, ModificaLadder&& modifica) {
    if (!progetto::DocumentoProgetto::Modificabile()) {
        SegnalaModificaRifiutata();
        return false;
    }
    documento.Esegui(modifica);
    return true;
}
}  // namespace

bool EseguiModificaLadder(progetto::DocumentoProgetto& documento, const std::function<void()>& modifica,
                          const CNetwork* rete) {
    if (InModifica(LadderDi(std::as_const(documento)))) {
        modifica();
        return true;
    }
    return Esegui(documento, ModificaLadder(LadderDi(std::as_const(documento)), modifica, rete));
}

bool EseguiModificaLadderDichiarata(progetto::DocumentoProgetto& documento, const std::function<bool()>& dichiarata) {
    return Esegui(documento, ModificaLadder(LadderDi(std::as_const(documento)), dichiarata));
}

namespace {
// The views hooked in, when `documento` is the open project whose windows they are; none otherwise.
VisteSimboli VisteDi(const progetto::DocumentoProgetto& documento) {
    return &documento == &progetto::DocumentoAperto() ? Viste() : VisteSimboli{};
}

void Propaga(progetto::DocumentoProgetto& documento) {
    const VisteSimboli viste = VisteDi(documento);
    StatoLadder& s = LadderDi(documento);
    const ModelloSimboli m = ModelloSimboli::Di(documento);
    const ConfigurazioneNumeri numeri = ConfigurazioneNumeri::Di(documento.Terminale());
    const auto pagine = [&s, &m, &numeri](progetto::ModelloProgetto& p) {
        if (p.Lingue.size() > 1)
            PropagaSimboliPagine(p.Lingue[1], s.TabellaSimboli, s.SimboliPrecedenti, s.Basi, m, numeri);
    };
    const bool ladder = documento.Modello().Dati.Programmazione != 0;
    if (viste.attesa) viste.attesa(true);
    if (viste.modificaProgetto) viste.modificaProgetto(pagine);
    else documento.Esegui(pagine);
    // Inside an edit of the ladder window the window's own snapshots hold what changed. Outside one
    // (the symbol editor closing) the cells are still the project's: their change is an edit of the
    // document, or a project saved meanwhile would not ask to be saved again and lose them.
    if (ladder) {
        const auto celle = [&s, &m] {
            return PropagaSimboliLadder(s.ProgettoCorrente, s.TabellaSimboli, s.SimboliPrecedenti, s.Basi, m);
        };
        if (InModifica(s)) {
            (void)celle();
        } else {
            bool cambiato = false;
            (void)EseguiModificaLadderDichiarata(documento, [&] { return cambiato = celle(); });
            if (cambiato && viste.programmaCambiato) viste.programmaCambiato();
        }
    }
    if (viste.attesa) viste.attesa(false);
    s.SimboliDaPropagare = false;
    if (!ladder) return;
    if (viste.ridisegnaLadder && viste.ridisegnaLadder()) return;
    // With no window to show it, the program lives in the work file: it must hold the new addresses.
    const std::string& lavoro = documento.Modello().Flag.FileLadderLavoro;
    // A program that did not load is empty here: its file keeps what it holds.
    if (!lavoro.empty() && s.ProgrammaIlleggibile.empty()) SalvaProgettoLadder(s, lavoro);
}
}  // namespace

void PropagaSimboli(progetto::DocumentoProgetto& documento) { Propaga(documento); }

namespace {
std::function<void(const StatoLadder&)>& AvvisoLista() {
    static std::function<void(const StatoLadder&)> a;
    return a;
}
}  // namespace

void ImpostaAvvisoListaIstruzioni(std::function<void(const StatoLadder&)> avviso) {
    AvvisoLista() = std::move(avviso);
}

bool CompilaLadderVerticale(StatoLadder& s, const catalogo::StatoTerminale& terminale, std::string* reteErrata,
                            int32_t* posizioneErrata) {
    if (reteErrata) reteErrata->clear();
    if (posizioneErrata) *posizioneErrata = -1;
    EsitoTraduzione e;
    const EsitoPlc esito = ladder::CompilaLadderVerticale(s.ProgettoCorrente, OpzioniDi(terminale), s.TabelleMOVT,
                                                          platform::ProgramFolder(), e);
    s.ListaIstruzioniPLC = std::move(e.righe);
    s.FrontiIgnorati = std::move(e.frontiIgnorati);
    switch (esito) {
        case EsitoPlc::Scritto:
            if (AvvisoLista()) AvvisoLista()(s);
            // The program is written, but without these edges: the user must know where they are.
            if (!s.FrontiIgnorati.empty()) {
                std::string m(comune::TestoLingua(9662));
                for (const FronteIgnorato& f : s.FrontiIgnorati)
                    m += "\nNetwork : " + comune::DaSingoloByte(f.network) + " - " + std::string(comune::TestoLingua(433)) + " : " +
                         std::to_string(f.riga) + " - " + std::string(comune::TestoLingua(434)) + " : " +
                         std::to_string(f.colonna);
                platform::MsgBox(m, platform::Stile::Exclamation, kTitolo);
            }
            return true;
        case EsitoPlc::ReteNonValida: {
            for (const CNetwork& n : s.ProgettoCorrente.Networks) {
                // By position: another network may have the same name.
                if (n.Posizione == e.posizioneErrata) {
                    if (reteErrata) *reteErrata = comune::DaSingoloByte(n.Nome);
                    if (posizioneErrata) *posizioneErrata = n.Posizione;
                    const int lingua = comune::OffsetLingua();
                    platform::MsgBox(e.operandoSpezzato        ? MessaggioOperandoSpezzato(n, *e.operandoSpezzato, lingua)
                                     : e.elementoScollegato   ? MessaggioElementoScollegato(n, *e.elementoScollegato, lingua)
                                     : e.uscitaErrata.empty() ? MessaggioControllo(n, e.controllo, lingua)
                                                              : MessaggioTraduzioneErrata(n, e.uscitaErrata, lingua),
                                     platform::Stile::Critical, kTitolo);
                    break;
                }
            }
            return false;
        }
        case EsitoPlc::ErroreScrittura:
            ErroreScrittura(platform::ProgramFolder() / "Plc.plc");
            return false;
    }
    return false;
}

}  // namespace parvela::ladder
