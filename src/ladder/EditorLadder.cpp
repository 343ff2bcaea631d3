#include "ladder/EditorLadder.h"

#include <algorithm>
#include <utility>

#include "common/OffsetLingua.h"
#include "ladder/ControlloNetwork.h"
#include "ladder/PropagaSimboli.h"
#include "ladder/Reti.h"
#include "ladder/StatoLadder.h"
#include "platform/MessageSink.h"

namespace parvela::ladder {

namespace {
// Named one by one: a directive here would reach whatever shares this file's compile unit.
using platform::CurrentMessageSink;
using platform::Messaggio;
namespace Risposta = platform::Risposta;
namespace Stile = platform::Stile;
}  // namespace

EditorLadder::EditorLadder(CProgetto& programma, const TabellaIstruzioni& istruzioni, ServiziEditor& servizi,
                           std::filesystem::path cartellaUndo)
    : undo(std::move(cartellaUndo)), p_(programma), tab_(istruzioni), s_(servizi) {
    RiallineaRete();
}

void EditorLadder::RiallineaRete() {
    if (p_.Networks.empty()) {
        CNetwork n;
        n.Nome = "Net_0000";
        n.Dimensione_X = 12;
        ProgrammaMinimo(n);
        p_.Add(std::move(n));
    }
    const int i = IndicePosizione(p_, 0);
    rete_ = i >= 0 ? i : 0;
    origineX = origineY = 0;
    casellaAttiva = 1;
    selezione.Nascondi();
}

void EditorLadder::Ricomincia() {
    undo.Ricomincia();
    // The clipboard is the window's, which another project closes: what it held came from a program
    // whose terminal may lack its operands, and a paste would bring them in unchecked.
    appunti = {};
    const int i = IndicePosizione(p_, 0);
    rete_ = i >= 0 ? i : 0;
    origineX = origineY = 0;
    casellaAttiva = 1;
    selezione.Nascondi();
    strumentoSelezionato = ToolSelezione;
}

CNetwork& EditorLadder::Network() {
    if (rete_ < 0 || rete_ >= static_cast<int>(p_.Networks.size())) RiallineaRete();
    return p_.Networks[static_cast<size_t>(rete_)];
}

std::pair<int32_t, int32_t> EditorLadder::Cella(int casella) const {
    if (colonneVisibili <= 0) return {0, 0};
    const int n = static_cast<int16_t>(casella) - 1;
    return {origineX + n % colonneVisibili, origineY + n / colonneVisibili};
}

CComponente* EditorLadder::ComponenteAttivo() {
    const auto [x, y] = Cursore();
    return Network().Componente(x, y);
}

int32_t EditorLadder::Casella(int32_t x, int32_t y) const {
    return FinestraCelle{colonneVisibili, righeVisibili, origineX, origineY}.Casella(x, y);
}

int32_t EditorLadder::MaxScrollX() const {
    return std::max(0, const_cast<EditorLadder*>(this)->Network().Dimensione_X - colonneVisibili);
}

int32_t EditorLadder::MaxScrollY() const {
    return std::max(0, const_cast<EditorLadder*>(this)->Network().Dimensione_Y - righeVisibili);
}

void EditorLadder::Scorri(int32_t x, int32_t y) {
    origineX = std::clamp(x, 0, MaxScrollX());
    origineY = std::clamp(y, 0, MaxScrollY());
}

void EditorLadder::PortaCursore(int32_t x, int32_t y) {
    CNetwork& n = Network();
    x = std::clamp(x, 0, std::max(0, n.Dimensione_X - 1));
    y = std::clamp(y, 0, std::max(0, n.Dimensione_Y - 1));
    int32_t ox = origineX, oy = origineY;
    if (x < ox || x >= ox + colonneVisibili) ox = x;
    if (y < oy || y >= oy + righeVisibili) oy = y;
    Scorri(ox, oy);
    const int32_t c = Casella(x, y);
    casellaAttiva = static_cast<int16_t>(c > 0 ? c : 1);
}

void EditorLadder::DopoScroll() {
    // The cursor keeps its window cell unless that cell now lies outside the network.
    CNetwork& n = Network();
    auto [x, y] = Cursore();
    if (x >= n.Dimensione_X || y >= n.Dimensione_Y)
        PortaCursore(std::min(x, n.Dimensione_X - 1), std::min(y, n.Dimensione_Y - 1));
}

bool EditorLadder::ApriNetwork(int32_t posizione) {
    const int i = IndicePosizione(p_, posizione);
    if (i < 0) return false;
    selezione.Nascondi();
    rete_ = i;
    origineX = origineY = 0;
    casellaAttiva = 1;
    s_.Ridisegna();
    return true;
}

int EditorLadder::Chiedi(int id, int stile, const char* titolo) {
    Messaggio m;
    m.testo = std::string(comune::TestoLingua(id));
    m.idTesto = id;
    if (titolo) m.titolo = titolo;
    else {
        m.titolo = std::string(comune::TestoLingua(146));
        m.idTitolo = 146;
    }
    m.stile = stile;
    return CurrentMessageSink()->Mostra(m);
}

namespace {

// What a cell's Stato means: a contact's edge (1), or the radix of a function box, timer or counter (2).
int SensoStato(int32_t strumento) {
    if (strumento >= StrContattoAperto && strumento <= StrBobinaNegata) return 1;
    return strumento == StrFunzione || strumento == StrTimer || strumento == StrContatore ? 2 : 0;
}

// The cell as the dialog that puts `strumento` into it sees it: the dialogs are told the kind to place
// in the cell's kind. An edge is no radix, nor a radix an edge; another element's symbol, preset or
// reset is no operand of a function box; and the timer and counter dialogs load only an element of
// their own kind: another element's operand, symbol, preset, reset, comment and mask are none of a
// new timer's or counter's.
CComponente CellaPerDialogo(const CComponente& c, int16_t strumento) {
    CComponente prova = c;
    prova.Strumento = strumento;
    if (SensoStato(c.Strumento) != SensoStato(strumento)) prova.Stato = 0;
    if (strumento == ToolFunzione && c.Strumento != StrFunzione) {
        prova.Dato1.clear();
        prova.Dato2.clear();
        prova.Dato3.clear();
        prova.Dato4.clear();
    }
    if ((strumento == ToolTimer || strumento == ToolContatore) && c.Strumento != strumento) {
        prova.Indirizzo.clear();
        prova.Dato1.clear();
        prova.Dato2.clear();
        if (strumento == ToolContatore) prova.Dato3.clear();  // a timer leaves it as it was
        prova.Commento.clear();
        prova.Commentato = false;
        prova.Stato = 0;
    }
    return prova;
}

}  // namespace

ModificaCelle EditorLadder::Modifica() {
    return ModificaCelle(Network(), tab_, FinestraCelle{colonneVisibili, righeVisibili, origineX, origineY});
}

CComponente* EditorLadder::ApplicaStrumento(int32_t x, int32_t y, int16_t strumento, bool conDialogo) {
    CNetwork& n = Network();
    CComponente* c = n.Componente(x, y);
    if (!c || strumento == 0) return nullptr;
    const int32_t k = Casella(x, y);
    if (k > 0) casellaAttiva = static_cast<int16_t>(k);
    if (conDialogo && ((strumento >= ToolContattoAperto && strumento <= ToolBobinaNegata) ||
                       strumento == ToolFunzione || strumento == ToolTimer || strumento == ToolContatore)) {
        // The dialog fills a copy that carries the new kind; the cell takes it only on OK.
        CComponente prova = CellaPerDialogo(*c, strumento);
        bool condizionale = false;
        if (!DialogoElemento(n, prova, strumento, condizionale)) return c;
        prova.Strumento = c->Strumento;
        *c = prova;
    }
    ModificaCelle m = Modifica();
    CComponente* r = m.ApplicaStrumento(x, y, strumento);
    return r;
}

bool EditorLadder::AmmessoOnline(int16_t id) {
    using namespace ComandiLadder;
    switch (id) {
        case CmdStampa: case CmdListaIstruzioni: case CmdTrova: case CmdEsci: case CmdSalva: case CmdSalvaConNome: case CmdFirstNet:
        case CmdPrevNet: case CmdNextNet: case CmdLastNet: case CmdOnline: case CmdNumeriNet: case CmdCommenta:
            return true;
        default:
            return false;
    }
}

bool EditorLadder::CambiaProgramma(int16_t id) {
    using namespace ComandiLadder;
    switch (id) {
        case CmdInsRighe: case CmdInsCol: case CmdDelRiga: case CmdDelCol: case CmdInsNetwork: case CmdDelNetwork: case CmdGestNet:
        case CmdApri: case CmdNuovo: case CmdIncollaNetwork: case CmdNumeriNet: case CmdIncolla: case CmdTaglia: case CmdCommenta:
        case CmdInsCella: case CmdImpostaSimbolici: case CmdImportaSub: case CmdTabelleMovt:
            return true;
        default:
            return false;
    }
}

bool EditorLadder::CambiaRete(int16_t id) {
    using namespace ComandiLadder;
    switch (id) {
        case CmdInsRighe: case CmdInsCol: case CmdDelRiga: case CmdDelCol: case CmdIncolla: case CmdTaglia: case CmdCommenta:
        case CmdInsCella: case CmdIncollaNetwork:
            return true;
        default:
            return false;
    }
}

bool EditorLadder::ComandoUtenteLadder(int16_t id) {
    if (modoOnline && !AmmessoOnline(id)) return true;
    pollingOnline = false;
    struct Ripristino {
        bool& f;
        ~Ripristino() { f = true; }
    } ripristino{pollingOnline};
    // An undo step says itself whether it restored one: comparing a large program would cost more.
    if (id == ComandiLadder::CmdAnnulla || id == ComandiLadder::CmdRipeti) {
        (void)s_.ModificaDichiarata([&] { return CaricaUndo(id == ComandiLadder::CmdRipeti); });
        return true;
    }
    if (!CambiaProgramma(id)) return Comando(id);
    // Refused under a long operation: the command is known, it does nothing.
    bool comando = true;
    (void)s_.Modifica([&] { comando = Comando(id); }, CambiaRete(id) ? &Network() : nullptr);
    return comando;
}

bool EditorLadder::Comando(int16_t id) {
    // Read before any command runs: a network index left stale is realigned first.
    const int32_t pos = Network().Posizione;
    const int32_t numero = static_cast<int32_t>(p_.Networks.size());
    return ComandoStruttura(id) || ComandoDialogo(id) || ComandoProgramma(id) || ComandoNavigazione(id, pos, numero) ||
           ComandoAppunti(id) || ComandoCelle(id);
}

void EditorLadder::ConDialogo(const std::function<void()>& f) {
    dialogoInCorso = true;
    f();
    dialogoInCorso = false;
}

bool EditorLadder::ComandoStruttura(int16_t id) {
    using namespace ComandiLadder;
    switch (id) {
        case CmdInsRighe: InsRigheColonne(false); break;
        case CmdInsCol: InsRigheColonne(true); break;
        case CmdDelRiga: DelRiga(); break;
        case CmdDelCol: DelColonna(); break;
        case CmdInsNetwork: InsNetwork(); break;
        case CmdDelNetwork: DelNetwork(); break;
        default: return false;
    }
    return true;
}

bool EditorLadder::ComandoDialogo(int16_t id) {
    using namespace ComandiLadder;
    switch (id) {
        case CmdListaIstruzioni:
            if (s_.TraduciProgramma()) ConDialogo([&] { s_.Dialogo(id); });
            break;
        case CmdTrova: case CmdEditSimbolico: case CmdGoToNet: case CmdEsportaLadder: case CmdEsportaSub: case CmdTabelleMovt:
            ConDialogo([&] { s_.Dialogo(id); });
            break;
        case CmdGestNet: {
            // The manager's inserts, deletes, moves, titles and renumbering are one whole-program step:
            // a network snapshot taken before them would otherwise put its network back at a place or
            // under a name another network holds now, and take back a title given since.
            const CProgetto prima = p_;
            ConDialogo([&] { (void)s_.Dialogo(id); });
            if (IndicePosizione(p_, Network().Posizione) < 0) RiallineaRete();
            if (!(p_ == prima)) {
                undo.Salva(prima, nullptr, true);
                SnapshotProgramma(false);
            }
            s_.Ridisegna();
            break;
        }
        case CmdCheckNet:
            ConDialogo([&] {
                const EsitoControllo e = ControllaNetwork(Network());
                if (!e.valido) {
                    Messaggio m;
                    m.testo = MessaggioControllo(Network(), e, comune::OffsetLingua());
                    m.titolo = "Ladder";
                    m.stile = Stile::Critical;
                    CurrentMessageSink()->Mostra(m);
                }
            });
            break;
        default: return false;
    }
    return true;
}

bool EditorLadder::ComandoProgramma(int16_t id) {
    using namespace ComandiLadder;
    switch (id) {
        case CmdStampa: s_.ComandoPrincipale(94); break;
        case CmdEsci:
            if (Chiedi(kMsgChiudiLadder, Stile::Information | Stile::YesNo, "Parvela") != Risposta::Yes) break;
            s_.SalvaLavoro();
            s_.Chiudi();
            break;
        case CmdApri: {
            if (Chiedi(653, Stile::Information | Stile::YesNo, "Parvela") != Risposta::Yes) break;
            s_.SalvaLavoro();
            // One undo step for the program opened; a cancelled or refused open is no step.
            const CProgetto prima = p_;
            bool aperto = false;
            ConDialogo([&] { aperto = s_.ApriProgramma(); });
            RiallineaRete();
            if (aperto) {
                undo.Salva(prima, nullptr, true);
                SnapshotProgramma(false);
            }
            s_.Ridisegna();
            break;
        }
        case CmdNuovo: {
            if (Chiedi(652, Stile::Information | Stile::YesNo, "Parvela") != Risposta::Yes) break;
            s_.SalvaLavoro();
            // One undo step for the new program, as for one opened: undoing an edit of the last
            // program would otherwise put that network into the new program under its name.
            const CProgetto prima = p_;
            s_.NuovoProgramma();
            RiallineaRete();
            if (!(p_ == prima)) {
                undo.Salva(prima, nullptr, true);
                SnapshotProgramma(false);
            }
            s_.Ridisegna();
            break;
        }
        case CmdSalva: s_.ComandoPrincipale(33); break;
        case CmdSalvaConNome: s_.ComandoPrincipale(34); break;
        case CmdImportaSub:
            if (Chiedi(692, Stile::Information | Stile::YesNo, "Parvela") != Risposta::Yes) break;
            SnapshotProgramma(true);
            s_.SalvaLavoro();
            ConDialogo([&] { (void)s_.Dialogo(id); });
            RiallineaRete();
            SnapshotProgramma(false);
            s_.Ridisegna();
            break;
        default: return false;
    }
    return true;
}

bool EditorLadder::ComandoNavigazione(int16_t id, int32_t pos, int32_t numero) {
    using namespace ComandiLadder;
    switch (id) {
        case CmdFirstNet:
            if (pos != 0) ApriNetwork(0);
            break;
        case CmdPrevNet:
            if (pos > 0) ApriNetwork(pos - 1);
            break;
        case CmdNextNet:
            if (pos < numero - 1) ApriNetwork(pos + 1);
            break;
        case CmdLastNet:
            if (pos + 1 != numero) ApriNetwork(numero - 1);
            break;
        case CmdNumeriNet:
            if (Chiedi(663, Stile::Question | Stile::YesNo, "Parvela") == Risposta::Yes) {
                // New names are one whole-program step (the network manager takes its own around it):
                // undoing an earlier edit of one network must find that network by its name.
                const bool passo = !dialogoInCorso;
                if (passo) SnapshotProgramma(true);
                RinumeraNetwork(p_);
                if (passo) SnapshotProgramma(false);
                s_.Ridisegna();
                Chiedi(249, Stile::Information, "Parvela");
            }
            break;
        default: return false;
    }
    return true;
}

bool EditorLadder::ComandoAppunti(int16_t id) {
    using namespace ComandiLadder;
    switch (id) {
        case CmdCopiaNetwork:
            appunti.CopiaRete(Network());
            RaccogliSimboliCopiati(true);
            break;
        case CmdIncollaNetwork: {
            if (!appunti.network) break;
            // Pasted onto a copy first: a program its own file could not give back is refused whole.
            CNetwork incollata = Network();
            appunti.IncollaRete(incollata);
            if (!IncollaReteAmmessa(p_, Network(), incollata)) {
                Chiedi(kMsgReteTroppoGrande, Stile::Critical);
                break;
            }
            SnapshotProgramma(true);
            Network() = std::move(incollata);
            {
                std::vector<std::pair<int32_t, int32_t>> celle;
                for (const auto& c : Network().Componenti()) celle.emplace_back(c->Coord_X, c->Coord_Y);
                UnisciSimboliIncollati(appunti.simboliCelle, celle);
            }
            ApriNetwork(Network().Posizione);
            // Only the shown network changed since the snapshot before.
            undo.SalvaDopo(p_, Network());
            break;
        }
        case CmdCopia:
            if (selezione.visibile) {
                appunti.CopiaSelezione(Network(), selezione);
                RaccogliSimboliCopiati(true);
            } else if (CComponente* c = ComponenteAttivo(); c && appunti.CopiaComponente(*c)) {
                RaccogliSimboliCopiati(false);
            }
            selezione.Nascondi();
            break;
        case CmdIncolla: IncollaCelle(); break;
        case CmdTaglia: TagliaCelle(); break;
        default: return false;
    }
    return true;
}

bool EditorLadder::ComandoCelle(int16_t id) {
    using namespace ComandiLadder;
    switch (id) {
        case CmdCommenta: {
            CComponente* c = ComponenteAttivo();
            if (!c || c->BitMap == 1) break;
            SnapshotRete(true);
            c->Commentato = !c->Commentato;
            s_.Ridisegna();
            SnapshotRete(false);
            break;
        }
        case CmdInsCella: {
            CComponente* c = ComponenteAttivo();
            if (!c) break;
            SnapshotRete(true);
            InserisciCellaVuota(Network(), c->Coord_X, c->Coord_Y);
            s_.Ridisegna();
            SnapshotRete(false);
            break;
        }
        case CmdImpostaSimbolici: {
            // No step of its own: the names it carries into the cells are newer than every snapshot,
            // which an undo or redo would put back; as after the symbol editor, the ring starts afresh.
            const CProgetto prima = p_;
            s_.SimboliciFissi();
            if (!(p_ == prima)) undo.Ricomincia();
            s_.Ridisegna();
            break;
        }
        default: return false;
    }
    return true;
}

bool EditorLadder::CaricaUndo(bool avanti) {
    int32_t posizione = 0;
    const std::string nome = Network().Nome;
    const bool fatto = avanti ? undo.Ripeti(p_, posizione) : undo.Annulla(p_, posizione);
    if (!fatto) return false;
    const int i = IndicePosizione(p_, posizione);
    rete_ = i >= 0 ? i : 0;
    if (origineX > MaxScrollX()) origineX = 0;
    if (origineY > MaxScrollY()) origineY = 0;
    DopoScroll();
    selezione.Nascondi();
    s_.RicostruisciSimboli();
    s_.Ridisegna();
    return true;
}

bool EditorLadder::Ammessa(bool colonna) {
    const bool ok = colonna ? ColonnaAmmessa(p_, Network()) : RigaAmmessa(p_, Network());
    if (!ok) Chiedi(9661, Stile::Critical);
    return ok;
}

void EditorLadder::InserimentoRigaColonna(bool colonna, bool inFondo) {
    CNetwork& n = Network();
    const auto [x, y] = Cursore();
    const CComponente* c = n.Componente(x, y);
    if (colonna) InserisciColonna(n, c ? c->Coord_X : std::min(x, n.Dimensione_X - 1), inFondo);
    else InserisciRiga(n, c ? c->Coord_Y : std::min(y, n.Dimensione_Y - 1), inFondo);
    s_.Ridisegna();
}

void EditorLadder::InsRigheColonne(bool colonna) {
    const int scelta = s_.ChiediInserimento(colonna ? 1 : 0);
    if (scelta < 0) return;
    InserisciDaTasto(colonna, scelta == 1);
}

void EditorLadder::InserisciDaTasto(bool colonna, bool inFondo) {
    // On line nothing is inserted; a refused insert (beyond the limits) takes no snapshot.
    if (modoOnline || !Ammessa(colonna)) return;
    (void)s_.Modifica([&] {
        SnapshotRete(true);
        InserimentoRigaColonna(colonna, inFondo);
        SnapshotRete(false);
    }, &Network());
}

void EditorLadder::DelRiga() {
    CNetwork& n = Network();
    const auto [x, y] = Cursore();
    const CComponente* c = n.Componente(x, y);
    if (n.Dimensione_Y <= 1) {
        Chiedi(514, Stile::Critical);
        return;
    }
    if (!c) return;
    if (Chiedi(510, Stile::Exclamation | Stile::YesNo) != Risposta::Yes) return;
    const int32_t riga = c->Coord_Y;
    selezione.Nascondi();
    SnapshotRete(true);
    EliminaRiga(n, riga);
    Scorri(origineX, origineY);
    DopoScroll();
    s_.Ridisegna();
    SnapshotRete(false);
}

void EditorLadder::DelColonna() {
    CNetwork& n = Network();
    const auto [x, y] = Cursore();
    const CComponente* c = n.Componente(x, y);
    if (n.Dimensione_X <= colonneVisibili) {
        Chiedi(659, Stile::Critical);
        return;
    }
    if (!c) return;
    if (Chiedi(658, Stile::Exclamation | Stile::YesNo) != Risposta::Yes) return;
    const int32_t colonna = c->Coord_X;
    selezione.Nascondi();
    SnapshotRete(true);
    EliminaColonna(n, colonna);
    Scorri(origineX, origineY);
    DopoScroll();
    s_.Ridisegna();
    SnapshotRete(false);
}

CNetwork* EditorLadder::CreaNuovoNetwork(int32_t p) {
    const auto nome = PrimoNomeLibero(p_);
    if (!nome) {
        Chiedi(517, Stile::Critical, nullptr);
        return nullptr;
    }
    CNetwork n;
    n.Nome = *nome;
    n.Dimensione_X = 12;
    n.Posizione = p;
    CreaRigaVuotaComponenti(n, 0);
    n.Dimensione_Y = 1;
    p_.Add(std::move(n));
    ApriNetwork(p);
    return &Network();
}

bool EditorLadder::EliminaNetwork(int32_t p) {
    if (p_.Networks.size() <= 1) {
        Chiedi(518, Stile::Critical, nullptr);
        return false;
    }
    const int i = IndicePosizione(p_, p);
    if (i < 0) return false;
    SpostaNetworkIndietro(p_, p);
    p_.Networks.erase(p_.Networks.begin() + i);
    rete_ = 0;
    ApriNetwork(0);
    return true;
}

void EditorLadder::InsNetwork() {
    const int scelta = s_.ChiediInserimento(2);
    if (scelta < 0) return;
    SnapshotProgramma(true);
    const int32_t pos = scelta == 1 ? static_cast<int32_t>(p_.Networks.size()) : Network().Posizione;
    // The later networks make room only when a name is free, so a refusal leaves no gap.
    if (PrimoNomeLibero(p_) && scelta != 1) SpostaNetworkAvanti(p_, pos);
    CreaNuovoNetwork(pos);
    SnapshotProgramma(false);
}

void EditorLadder::DelNetwork() {
    if (Chiedi(521, Stile::Exclamation | Stile::YesNo) != Risposta::Yes) return;
    SnapshotProgramma(true);
    EliminaNetwork(Network().Posizione);
    SnapshotProgramma(false);
}

void EditorLadder::RaccogliSimboliCopiati(bool rettangolo) {
    if (rettangolo) appunti.simboliCelle = RaccogliSimboli(appunti.celle, s_.Tabelle());
    else if (appunti.cella) appunti.simboliCella = RaccogliSimboli({&*appunti.cella}, s_.Tabelle());
}

void EditorLadder::UnisciSimboliIncollati(const SimboliCopiati& s, const std::vector<std::pair<int32_t, int32_t>>& celle) {
    const TabelleProgramma t = s_.Tabelle();
    const std::vector<std::string> tenuti = UnisciSimboli(s, t);
    CNetwork& n = Network();
    for (const auto& [x, y] : celle)
        if (CComponente* c = n.Componente(x, y)) AllineaSimboliCella(*c, t);
    if (tenuti.empty()) return;
    Messaggio m;
    m.testo = MessaggioSimboliTenuti(tenuti, comune::OffsetLingua());
    m.idTesto = kMsgSimboliTenuti;
    m.titolo = "Ladder";
    m.stile = Stile::Exclamation;
    CurrentMessageSink()->Mostra(m);
}

void EditorLadder::IncollaCelle() {
    SnapshotRete(true);
    const auto [x, y] = Cursore();
    bool incollato = false;
    if (appunti.rettangolo) {
        if (const CComponente* c = ComponenteAttivo()) {
            const int32_t ox = c->Coord_X, oy = c->Coord_Y;
            incollato = appunti.IncollaLista(Network(), ox, oy);
            if (incollato) {
                // The cells the list landed on, as IncollaLista places them.
                std::vector<std::pair<int32_t, int32_t>> celle;
                const CComponente& a = appunti.celle.front();
                for (const CComponente& e : appunti.celle) celle.emplace_back(ox + e.Coord_X - a.Coord_X, oy + e.Coord_Y - a.Coord_Y);
                UnisciSimboliIncollati(appunti.simboliCelle, celle);
            }
        }
    } else if (appunti.cella && appunti.cella->Strumento == StrFiloVerticale) {
        // A link down carries no operand: pasted it is the wire tool, which keeps the element it
        // links (its operand, symbol and edge) and leaves a cell where the tool is refused alone.
        incollato = Modifica().ApplicaStrumento(x, y, ToolFiloVerticale) != nullptr;
    } else if (appunti.cella && appunti.cella->Strumento != 0) {
        ModificaCelle m = Modifica();
        if (CComponente* c = Network().Componente(x, y)) {
            const CComponente& a = *appunti.cella;
            c->Stato = a.Stato;
            if (m.ApplicaStrumento(x, y, static_cast<int16_t>(a.Strumento))) {
                c->Indirizzo = a.Indirizzo;
                c->Commento = a.Commento;
                c->Dato1 = a.Dato1;
                c->Dato2 = a.Dato2;
                c->Dato3 = a.Dato3;
                c->Dato4 = a.Dato4;
                c->Stato = a.Stato;
                c->Refresh = a.Refresh;
                if (c->Strumento == StrFunzione) c->BitMap = a.BitMap;
                m.ApplicaStrumento(x, y, static_cast<int16_t>(a.Strumento));
                UnisciSimboliIncollati(appunti.simboliCella, {{x, y}});
                incollato = true;
            }
        }
    }
    // The after-snapshot is written even when nothing was pasted, so the pairs stay whole.
    SnapshotRete(false);
    if (incollato) {
        s_.Ridisegna();
    }
}

void EditorLadder::TagliaCelle() {
    SnapshotRete(true);
    CNetwork& n = Network();
    if (selezione.visibile) {
        appunti.CopiaSelezione(n, selezione);
        RaccogliSimboliCopiati(true);
        ModificaCelle m = Modifica();
        for (int32_t cx = selezione.daX; cx <= selezione.aX; ++cx)
            for (int32_t cy = selezione.daY; cy <= selezione.aY; ++cy) {
                CComponente* c = n.Componente(cx, cy);
                if (!c) continue;
                if (Casella(cx, cy) > 0) {
                    m.ApplicaStrumento(cx, cy, ToolCancella);
                    casellaAttiva = static_cast<int16_t>(Casella(cx, cy));
                } else {
                    SvuotaCella(*c);
                }
            }
        selezione.Nascondi();
    } else {
        const auto [x, y] = Cursore();
        if (CComponente* c = n.Componente(x, y)) {
            if (appunti.CopiaComponente(*c)) RaccogliSimboliCopiati(false);
            Modifica().ApplicaStrumento(x, y, ToolCancella);
        }
        selezione.Nascondi();
    }
    SnapshotRete(false);
    s_.Ridisegna();
}

void EditorLadder::ClicCella(int32_t x, int32_t y, int16_t strumento) {
    selezione.Nascondi();
    const int32_t k = Casella(x, y);
    if (k > 0) casellaAttiva = static_cast<int16_t>(k);
    if (strumento == ToolSelezione || modoOnline) {
        s_.Ridisegna();
        return;
    }
    (void)s_.Modifica([&] {
        SnapshotRete(true);
        ApplicaStrumento(x, y, strumento, true);
        SnapshotDopoDialogo();
    }, &Network());
    s_.Ridisegna();
}

void EditorLadder::InserisciStrumentoDaTastiera(int16_t strumento) {
    if (modoOnline) return;
    const auto [x, y] = Cursore();
    (void)s_.Modifica([&] {
        SnapshotRete(true);
        ApplicaStrumento(x, y, strumento, true);
        SnapshotDopoDialogo();
    }, &Network());
    s_.Ridisegna();
}

void EditorLadder::DoppioClic(bool daTastiera) {
    if (modoOnline || (strumentoSelezionato != ToolSelezione && !daTastiera)) return;
    CComponente* c = ComponenteAttivo();
    if (!c || c->Indirizzo.empty() || c->BitMap == 1) return;
    (void)s_.Modifica([&] {
        SnapshotRete(true);
        selezione.Nascondi();
        CNetwork& n = Network();
        CComponente prova = *c;
        bool condizionale = false;
        const int16_t tipo = static_cast<int16_t>(c->Strumento);
        if (DialogoElemento(n, prova, tipo, condizionale)) {
            const int16_t s0 = c->Stato;
            *c = prova;
            if (tipo == StrFunzione) {
                c->BitMap = condizionale ? 61 : 42;
                ImpostaContatti(c->BitMap, *c);
            } else if (tipo != StrTimer && tipo != StrContatore && c->Stato != s0) {
                // From the picture, not by the old state's distance: a file may hold a contact whose
                // state and picture disagree, which that distance would take out of the pictures.
                c->BitMap = ModificaCelle::ImmagineFronte(c->BitMap, c->Stato);
            }
        }
        s_.Ridisegna();
        SnapshotDopoDialogo();
    }, &Network());
}

bool EditorLadder::DialogoElemento(CNetwork& n, CComponente& c, int16_t strumento, bool& condizionale) {
    RetiPrimaDellaPropagazione raccolta(p_);
    const bool ok = s_.DialogoElemento(n, c, strumento, condizionale);
    const auto altra = [this](const auto& r) { return r.first != static_cast<size_t>(rete_); };
    if (std::none_of(raccolta.reti.begin(), raccolta.reti.end(), altra)) return ok;
    // A symbol the dialog wrote went into other networks too, which a snapshot of this one would not
    // bring back: the step is one of the whole program, and its before-snapshot, just taken, is
    // written again (at the same index) with the networks as they were before the dialog.
    for (auto& [i, rete] : raccolta.reti) std::swap(p_.Networks[i], rete);
    SnapshotProgramma(true);
    for (auto& [i, rete] : raccolta.reti) std::swap(p_.Networks[i], rete);
    passoProgramma_ = true;
    return ok;
}

void EditorLadder::SnapshotDopoDialogo() {
    if (std::exchange(passoProgramma_, false)) SnapshotProgramma(false);
    else SnapshotRete(false);
}

bool EditorLadder::ImpostazioniNetwork(const std::function<bool(CNetwork&)>& dialogo) {
    // Title, comment and mask are part of the network's snapshots: a change of them is a step of
    // its own, or undoing an earlier edit would take it back and a redo would not bring it again.
    CNetwork& n = Network();
    const CNetwork prima = n;
    const bool confermato = dialogo(n);
    if (n.Titolo != prima.Titolo || n.Commento != prima.Commento || n.Commentato != prima.Commentato) {
        undo.Salva(p_, &prima, true);
        SnapshotRete(false);
    }
    return confermato;
}

void EditorLadder::ClicDestro(int32_t x, int32_t y) {
    if (modoOnline) return;
    if (!Network().Componente(x, y)) return;
    selezione.Clic(x, y);
    s_.Ridisegna();
}

void EditorLadder::ClicAltroTasto(int32_t x, int32_t y) {
    const int32_t k = Casella(x, y);
    if (k <= 0) return;
    casellaAttiva = static_cast<int16_t>(k);
    // The status bar and the component panel follow the cursor as after any other move.
    s_.Ridisegna();
}

void EditorLadder::MuoviCursore(int direzione) {
    pollingOnline = false;
    const CNetwork& n = Network();
    const int32_t C = colonneVisibili;
    const int r = C > 0 ? (casellaAttiva - 1) / C : 0;
    const int c = C > 0 ? (casellaAttiva - 1) % C : 0;
    switch (direzione) {
        case 0:
            if (r > 0) casellaAttiva = static_cast<int16_t>(casellaAttiva - C);
            else if (origineY > 0) --origineY;
            break;
        case 1:
            if (r + 1 > n.Dimensione_Y - 1) break;
            if (n.Dimensione_Y > righeVisibili && r + 1 == righeVisibili) {
                if (origineY < MaxScrollY()) ++origineY;
            } else {
                casellaAttiva = static_cast<int16_t>(casellaAttiva + C);
            }
            break;
        case 2:
            if (c > 0) --casellaAttiva;
            else if (origineX > 0) --origineX;
            break;
        case 3: {
            const int32_t L = C > n.Dimensione_X ? n.Dimensione_X : C;
            if (c + 1 <= L - 1) ++casellaAttiva;
            else if (c + 1 == C && origineX < MaxScrollX()) ++origineX;
            break;
        }
        default: break;
    }
    pollingOnline = true;
    s_.Ridisegna();
}

}  // namespace parvela::ladder
