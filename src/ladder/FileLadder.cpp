#include "ladder/FileLadder.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <system_error>
#include <unordered_map>
#include <utility>

#include "common/OffsetLingua.h"
#include "common/RagioneFile.h"
#include "common/ServiziProgetto.h"
#include "common/RigheConservate.h"
#include "common/Testo.h"
#include "ladder/Reti.h"

namespace parvela::ladder {

namespace {

const char* Flag(bool v) { return v ? "True" : "False"; }

// A line break inside a value would end the line early and turn the rest into a line of its own,
// so values are written with blanks in its place.
void Riga(std::string& out, std::string_view chiave, std::string_view valore) {
    out.append(chiave);
    out.push_back('=');
    const size_t inizio = out.size();
    out.append(valore);
    if (valore.find_first_of("\r\n") != std::string_view::npos)
        std::replace_if(out.begin() + static_cast<std::ptrdiff_t>(inizio), out.end(),
                        [](char c) { return c == '\r' || c == '\n'; }, ' ');
    out.append("\r\n");
}

void Riga(std::string& out, std::string_view chiave, int64_t valore) {
    char b[24];
    const auto r = std::to_chars(b, b + sizeof b, valore);
    Riga(out, chiave, std::string_view(b, static_cast<size_t>(r.ptr - b)));
}

// A line without the blanks and tabs around it.
std::string_view SenzaBordi(std::string_view l) {
    while (!l.empty() && (l.front() == ' ' || l.front() == '\t')) l.remove_prefix(1);
    while (!l.empty() && (l.back() == ' ' || l.back() == '\t')) l.remove_suffix(1);
    return l;
}

char Alta(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

// Inlined into the key's classification, which every line of a file costs.
[[gnu::always_inline]] inline bool UgualiAscii(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Alta(a[i]) != Alta(b[i])) return false;
    return true;
}

// Numbers as the files write them: the leading number, a fraction rounded half to even, held to
// the field's range. Plain short integers, nearly every number of a file, are read directly.
std::optional<int32_t> InteroSemplice(std::string_view v) {
    const bool meno = !v.empty() && v.front() == '-';
    const std::string_view cifre = meno ? v.substr(1) : v;
    if (cifre.empty() || cifre.size() > 9) return std::nullopt;
    int32_t n = 0;
    for (char c : cifre) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return meno ? -n : n;
}
int32_t Numero32(std::string_view v) {
    if (const auto n = InteroSemplice(v)) return *n;
    return comune::AInt32(comune::Val(v));
}
int16_t Numero16(std::string_view v) {
    if (const auto n = InteroSemplice(v); n && *n >= INT16_MIN && *n <= INT16_MAX) return static_cast<int16_t>(*n);
    return comune::AInt16(comune::Val(v));
}

bool Vero(std::string_view valore) {
    if (UgualiAscii(valore, "TRUE")) return true;
    if (UgualiAscii(valore, "FALSE")) return false;
    return comune::IsVeroMultilingua(std::string(valore));
}

// The keys of a .lad line, long forms (PROJECT_NAME, NETWORK_x, COMPONENT_x) read as their short ones.
// The keys that fill a network (NX..NPosizione) and a cell (CIndirizzo..CDato4) stay in one run each.
enum class Chiave {
    Altra,
    PNome,
    NNome, NNumero, NX, NY, NTitolo, NCommento, NCommentato, NCommLinea, NPosizione,
    CNumero, CAltra, CIndirizzo, CCommento, CCommentato, CX, CY, CBitmap, CBox, CTop, CBottom, CLeft, CRight,
    COggetto, CStato, CRefresh, CDato1, CDato2, CDato3, CDato4,
};

// Classifies a key in place: a line costs no string of its own.
Chiave Classifica(std::string_view k) {
    if (UgualiAscii(k, "P_NAME") || UgualiAscii(k, "PROJECT_NAME")) return Chiave::PNome;
    auto prefisso = [&](std::string_view p) { return k.size() >= p.size() && UgualiAscii(k.substr(0, p.size()), p); };
    std::string_view resto;
    bool rete = false;
    if (prefisso("N_")) rete = true, resto = k.substr(2);
    else if (prefisso("NETWORK_")) rete = true, resto = k.substr(8);
    else if (prefisso("C_")) resto = k.substr(2);
    else if (prefisso("COMPONENT_")) resto = k.substr(10);
    else return Chiave::Altra;
    if (resto.empty()) return Chiave::Altra;
    struct Voce {
        std::string_view nome;
        Chiave chiave;
    };
    static constexpr Voce kRete[] = {{"NAME", Chiave::NNome},         {"NUMBER", Chiave::NNumero},
                                     {"X", Chiave::NX},               {"Y", Chiave::NY},
                                     {"TITLE", Chiave::NTitolo},      {"COMMENT", Chiave::NCommento},
                                     {"COMMENTATO", Chiave::NCommentato}, {"COMMLINEA", Chiave::NCommLinea},
                                     {"POSITION", Chiave::NPosizione}};
    static constexpr Voce kCella[] = {
        {"ADDRESS", Chiave::CIndirizzo}, {"COMMENT", Chiave::CCommento}, {"COMMENTATO", Chiave::CCommentato},
        {"X", Chiave::CX},               {"Y", Chiave::CY},              {"BITMAP", Chiave::CBitmap},
        {"BOX", Chiave::CBox},           {"FLAG_TOP", Chiave::CTop},     {"FLAG_BOTTOM", Chiave::CBottom},
        {"FLAG_LEFT", Chiave::CLeft},    {"FLAG_RIGHT", Chiave::CRight}, {"OBJECT", Chiave::COggetto},
        {"STATE", Chiave::CStato},       {"REFRESH", Chiave::CRefresh},  {"DATO1", Chiave::CDato1},
        {"DATO2", Chiave::CDato2},       {"DATO3", Chiave::CDato3},      {"DATO4", Chiave::CDato4},
        {"NUMBER", Chiave::CNumero}};
    if (rete) {
        for (const Voce& v : kRete)
            if (UgualiAscii(resto, v.nome)) return v.chiave;
        return Chiave::Altra;
    }
    for (const Voce& v : kCella)
        if (UgualiAscii(resto, v.nome)) return v.chiave;
    return Chiave::CAltra;
}

// The key as the writer spells it, which its kept lines are filed after.
std::string_view Scritta(Chiave k) {
    static constexpr std::string_view kNomi[] = {
        "", "Project_Name",
        "N_Name", "N_Number", "N_X", "N_Y", "N_Title", "N_Comment", "N_Commentato", "N_CommLinea", "N_Position",
        "C_Number", "", "C_Address", "C_Comment", "C_Commentato", "C_X", "C_Y", "C_Bitmap", "C_Box", "C_Flag_Top",
        "C_Flag_Bottom", "C_Flag_Left", "C_Flag_Right", "C_Object", "C_State", "C_Refresh", "C_Dato1", "C_Dato2",
        "C_Dato3", "C_Dato4"};
    static_assert(std::size(kNomi) == static_cast<size_t>(Chiave::CDato4) + 1);
    return kNomi[static_cast<size_t>(k)];
}

// One field of a cell from its line; C_Dato3 is the caller's, which then places the cell.
void ImpostaCampoCella(Chiave chiave, std::string_view valore, CComponente& c) {
    switch (chiave) {
    case Chiave::CCommento: c.Commento.assign(valore); break;
    case Chiave::CCommentato: c.Commentato = Vero(valore); break;
    case Chiave::CX: c.Coord_X = Numero32(valore); break;
    case Chiave::CY: c.Coord_Y = Numero32(valore); break;
    case Chiave::CBitmap: c.BitMap = Numero32(valore); break;
    case Chiave::CBox: c.Casella = Numero32(valore); break;
    case Chiave::CTop: c.Contact_Top = Vero(valore); break;
    case Chiave::CBottom: c.Contact_Bottom = Vero(valore); break;
    case Chiave::CLeft: c.Contact_Left = Vero(valore); break;
    case Chiave::CRight: c.Contact_Right = Vero(valore); break;
    case Chiave::COggetto: c.Strumento = Numero32(valore); break;
    case Chiave::CStato: c.Stato = Numero16(valore); break;
    case Chiave::CRefresh: c.Refresh = Vero(valore); break;
    case Chiave::CDato1: c.Dato1.assign(valore); break;
    case Chiave::CDato2: c.Dato2.assign(valore); break;
    case Chiave::CDato3: c.Dato3.assign(valore); break;
    case Chiave::CDato4: c.Dato4.assign(valore); break;
    default: break;
    }
}

}  // namespace

bool ChiaveDiReteOCella(std::string_view chiave) {
    const Chiave k = Classifica(chiave);
    return (k >= Chiave::NX && k <= Chiave::NPosizione) || (k >= Chiave::CIndirizzo && k <= Chiave::CDato4);
}

namespace {

size_t MisuraConservate(const comune::RigheConservate& c) {
    size_t misura = 0;
    for (const auto& sezione : c.Sezioni())
        for (const auto& r : sezione.righe) misura += r.riga.size() + 2;
    return misura;
}

RigheCella::Elemento ElementoDi(const CComponente& c) {
    return {c.Strumento, c.BitMap, c.Indirizzo, c.Dato1, c.Dato2, c.Dato3, c.Dato4};
}

// A cell's kept lines while its element is the one they came with. One whose element the user has
// changed writes none: what they described is gone (a change undone brings them back).
const comune::RigheConservate* RigheValide(const CComponente& c) {
    const RigheCella* d = c.Conservate.Leggi();
    if (!d) return nullptr;
    const RigheCella::Elemento& e = d->elemento;
    if (e.Strumento != c.Strumento || e.BitMap != c.BitMap || e.Indirizzo != c.Indirizzo || e.Dato1 != c.Dato1 ||
        e.Dato2 != c.Dato2 || e.Dato3 != c.Dato3 || e.Dato4 != c.Dato4)
        return nullptr;
    return &d->righe;
}

// The sections the kept lines of each level are filed under.
constexpr std::string_view kSezioneTesta = "P", kSezioneRete = "N", kSezioneCella = "C";
// The symbol sections' lines, as written; the kept lines of a section and of the stretch after it
// are filed under its opening and its closing line.
constexpr std::string_view kSezioneOperandi = "Operands:", kFineOperandi = "End_Operands",
                           kSezioneCommenti = "Commenti:", kFineCommenti = "End_Commenti";

// Writes key lines, putting back after each the kept lines that followed it, and those left at
// Fine; with none kept it costs a test per line.
class ScritturaRighe {
public:
    ScritturaRighe(std::string& out, const comune::RigheConservate* c, std::string_view sezione) : out_(out) {
        if (c && !c->Vuote()) {
            r_.emplace(*c, out);
            r_->Sezione(sezione);
            r_->Chiave("");
        }
    }
    void Fine() {
        if (r_) r_->Fine();
    }
    template <typename V>
    void operator()(std::string_view chiave, const V& valore) {
        Riga(out_, chiave, valore);
        if (r_) r_->Chiave(chiave);
    }

private:
    std::string& out_;
    std::optional<comune::RipristinoRighe> r_;
};

}  // namespace

size_t MisuraNetwork(const CNetwork& n) {
    // Keys, "=" and line ends of the nine network lines, numbers at their widest.
    size_t misura = 154 + n.Nome.size() + n.Titolo.size() + n.Commento.size() + n.CommLinea.size();
    if (const auto* c = n.Conservate.Leggi()) misura += MisuraConservate(*c);
    for (const auto& pc : n.Componenti())
        if (pc->BitMap != 1) misura += MisuraCella(*pc);
    return misura;
}

size_t MisuraCella(const CComponente& c) {
    // The same for the eighteen lines of a cell.
    size_t misura = 292 + c.Indirizzo.size() + c.Commento.size() + c.Dato1.size() + c.Dato2.size() + c.Dato3.size() +
                    c.Dato4.size();
    if (const RigheCella* d = c.Conservate.Leggi()) misura += MisuraConservate(d->righe);
    return misura;
}

size_t MisuraMinimaNetwork(const CNetwork& n) {
    // The nine keys, each with "=" and its line end; then the eighteen of every cell written.
    size_t misura = 96 + n.Nome.size() + n.Titolo.size() + n.Commento.size() + n.CommLinea.size();
    for (const auto& pc : n.Componenti())
        if (pc->BitMap != 1)
            misura += 201 + pc->Indirizzo.size() + pc->Commento.size() + pc->Dato1.size() + pc->Dato2.size() +
                      pc->Dato3.size() + pc->Dato4.size();
    return misura;
}

void ScriviNetwork(std::string& out, const CNetwork& n, bool dato3PrimaDi4) {
    ScriviTestaNetwork(out, n);
    for (const auto& pc : n.Componenti())
        if (pc->BitMap != 1) ScriviCella(out, *pc, dato3PrimaDi4);
}

void ScriviTestaNetwork(std::string& out, const CNetwork& n) {
    ScritturaRighe riga(out, n.Conservate.Leggi(), kSezioneRete);
    riga("N_Name", n.Nome);
    riga("N_X", n.Dimensione_X);
    riga("N_Y", n.Dimensione_Y);
    riga("N_Title", n.Titolo);
    riga("N_Comment", n.Commento);
    riga("N_Commentato", Flag(n.Commentato));
    riga("N_CommLinea", n.CommLinea);
    riga("N_Position", n.Posizione);
    riga("C_Number", static_cast<int64_t>(n.Dimensione_X) * n.Dimensione_Y);
    riga.Fine();
}

void ScriviCella(std::string& out, const CComponente& c, bool dato3PrimaDi4) {
    ScritturaRighe riga(out, RigheValide(c), kSezioneCella);
    riga("C_Address", c.Indirizzo);
    riga("C_Comment", c.Commento);
    riga("C_X", c.Coord_X);
    riga("C_Y", c.Coord_Y);
    riga("C_Bitmap", c.BitMap);
    riga("C_Box", c.Casella);
    riga("C_Commentato", Flag(c.Commentato));
    riga("C_Flag_Top", Flag(c.Contact_Top));
    riga("C_Flag_Bottom", Flag(c.Contact_Bottom));
    riga("C_Flag_Left", Flag(c.Contact_Left));
    riga("C_Flag_Right", Flag(c.Contact_Right));
    riga("C_Object", c.Strumento);
    riga("C_State", c.Stato);
    riga("C_Refresh", Flag(c.Refresh));
    riga("C_Dato1", c.Dato1);
    riga("C_Dato2", c.Dato2);
    if (dato3PrimaDi4) {
        riga("C_Dato3", c.Dato3);
        riga("C_Dato4", c.Dato4);
    } else {
        riga("C_Dato4", c.Dato4);
        riga("C_Dato3", c.Dato3);
    }
    riga.Fine();
}

void ScriviTestata(std::string& out, const CProgetto& p, std::string_view dataOra) {
    ScritturaRighe riga(out, &p.Conservate, kSezioneTesta);
    riga("Project_Name", p.Nome);
    riga("Current_Date", dataOra);
    riga("Ladder_Version", "2.3.28");
    riga("N_Number", static_cast<int64_t>(p.Networks.size()));
    riga.Fine();
}

std::string TestoLad(const CProgetto& p, std::vector<RecordSimbolo>& simboli, const std::string& dataOra,
                     const comune::RigheConservate* simboliConservati) {
    std::string out;
    size_t misura = 256 + p.Nome.size() + dataOra.size() + MisuraConservate(p.Conservate);
    if (simboliConservati) misura += MisuraConservate(*simboliConservati);
    for (const CNetwork& n : p.Networks) misura += MisuraNetwork(n);
    for (const RecordSimbolo& s : simboli) misura += 2 * (s.Indirizzo.size() + 3) + s.Simbolico.size() + s.Commento.size();
    out.reserve(misura);
    ScriviTestata(out, p, dataOra);
    for (const CNetwork& n : p.Networks) ScriviNetwork(out, n, false);
    // Each section line opens the kept section of its name; a symbol line is the key its address.
    std::optional<comune::RipristinoRighe> r;
    if (simboliConservati && !simboliConservati->Vuote()) r.emplace(*simboliConservati, out);
    auto sezione = [&](std::string_view linea) {
        if (r) r->Sezione(linea);
        out.append(linea).append("\r\n");
        if (r) r->Chiave("");
    };
    auto voce = [&](const RecordSimbolo& s, const std::string& testo) {
        Riga(out, s.Indirizzo, testo);
        if (r) r->Chiave(s.Indirizzo);
    };
    sezione(kSezioneOperandi);
    for (RecordSimbolo& s : simboli) {
        if (s.Simbolico.size() > kMaxSimbolo) s.Simbolico.resize(kMaxSimbolo);
        if (!s.Simbolico.empty()) voce(s, s.Simbolico);
    }
    if (r) r->FineSezione();
    sezione(kFineOperandi);
    sezione(kSezioneCommenti);
    for (const RecordSimbolo& s : simboli)
        if (!s.Commento.empty()) voce(s, s.Commento);
    if (r) r->FineSezione();
    sezione(kFineCommenti);
    if (r) r->Fine();
    return out;
}

std::string DataOraCorrente() { return comune::DataOraLocale("%Y%m%d %H%M%S"); }

bool SalvaProgettoLadder(const CProgetto& programma, std::vector<RecordSimbolo>& simboli,
                         const std::filesystem::path& cartellaProgramma, const std::filesystem::path& destinazione,
                         std::string* errore, const comune::RigheConservate* simboliConservati) {
    std::error_code ec;
    const std::filesystem::path cartella = cartellaProgramma / "Roll-Back";
    std::filesystem::create_directories(cartella, ec);
    const std::string testo = TestoLad(programma, simboli, DataOraCorrente(), simboliConservati);
    // Empty cells are not written: a program read from a text padded with lines a save drops may
    // stand for more of them than its own file can, and that file would never open again.
    int64_t celle = 0;
    for (const CNetwork& n : programma.Networks) celle += static_cast<int64_t>(n.NumeroCelle());
    if (!LettoreLad::InProporzione(celle, static_cast<int64_t>(testo.size()))) {
        if (errore) *errore = destinazione.string() + ": " + std::string(comune::TestoLingua(kMsgNonRiapribile));
        return false;
    }
    // The copy under Roll-Back is kept for the user's recovery, as the project's is: a program folder
    // that takes nothing (an installation of the system's) does not stop the save itself.
    (void)platform::ScriviFileAtomico(cartella / "TmpLadder.lad", testo, nullptr, platform::Sincronia::Nessuna);
    return comune::ScriviFile(destinazione, testo, errore);
}

CNetwork* LettoreLad::NetworkCaricato() {
    if (!haNetwork_) return nullptr;
    if (networkInProgetto_) return progetto_ && !progetto_->Networks.empty() ? &progetto_->Networks.back() : nullptr;
    return networkSolo_ ? &*networkSolo_ : nullptr;
}

void LettoreLad::CostruisciGriglia(size_t riga) {
    CNetwork* n = NetworkCaricato();
    if (!n || grigliaCostruita_) return;
    grigliaCostruita_ = true;
    if (!DimensioniAmmesse(*n)) {
        errore = true;
        rigaErrore = riga ? riga : rigaRete_;
        return;
    }
    n->CreaGrigliaVuota();
    grigliaX_ = n->Dimensione_X;
    grigliaY_ = n->Dimensione_Y;
}

void LettoreLad::AllargaGriglia(CNetwork& n, size_t riga) {
    // Only the positions missing are added, so growing a row or a column at a time costs what it adds.
    const int32_t x = std::max(grigliaX_, n.Dimensione_X), y = std::max(grigliaY_, n.Dimensione_Y);
    if (!DimensioniAmmesse(x, y)) {
        errore = true;
        rigaErrore = riga;
        return;
    }
    for (int32_t r = 0; r < grigliaY_; ++r)
        for (int32_t c = grigliaX_; c < x; ++c) n.Add(CComponente::Vuoto(c, r), c, r);
    for (int32_t r = grigliaY_; r < y; ++r)
        for (int32_t c = 0; c < x; ++c) n.Add(CComponente::Vuoto(c, r), c, r);
    grigliaX_ = x;
    grigliaY_ = y;
}

void LettoreLad::ChiudiNetwork() {
    // A network without N_Position still gets its grid, and one whose size lines came after its grid
    // was built gets a grid of the final size, so that the full-grid rule always holds.
    if (!haNetwork_) return;
    // Its rows are known only now: a file may give them after the comments. A count past the limits
    // fails the read below; here it only bounds the rows the comments are cut for.
    if (CNetwork* n = NetworkCaricato()) (void)LimitaCommLinea(n->CommLinea, std::min(n->Dimensione_Y, kMaxRighe));
    if (!grigliaCostruita_) {
        CostruisciGriglia(0);
        return;
    }
    CNetwork* n = NetworkCaricato();
    if (!n || n->NumeroCelle() == static_cast<size_t>(std::max(0, n->Dimensione_X)) * static_cast<size_t>(std::max(0, n->Dimensione_Y)))
        return;
    if (!DimensioniAmmesse(*n)) {
        errore = true;
        rigaErrore = rigaRete_;
        return;
    }
    if (n->AdattaGriglia() > 0) avvisi_.push_back({AvvisoLettura::CellaFuoriGriglia, 0});
}

bool LettoreLad::DimensioniAmmesse(const CNetwork& n) const { return DimensioniAmmesse(n.Dimensione_X, n.Dimensione_Y); }

bool LettoreLad::DimensioniAmmesse(int32_t x, int32_t y) const {
    const int64_t celle = static_cast<int64_t>(x) * y;
    // The total is kept as networks close: summing the program again for each network would make
    // reading grow with the square of its networks.
    const int64_t totale = celleChiuse_ + celle;
    return x >= 0 && y >= 0 && x <= kMaxColonne && y <= kMaxRighe && celle <= kMaxCelle && totale <= kMaxCelle &&
           InProporzione(totale, dimensioneTesto_);
}

void LettoreLad::ContaNetworkChiuso() {
    if (haNetwork_ && networkInProgetto_ && !errore) {
        const CNetwork* n = NetworkCaricato();
        if (n) celleChiuse_ += static_cast<int64_t>(n->NumeroCelle());
    }
}

void LettoreLad::PiazzaCella(size_t riga) {
    CNetwork* n = NetworkCaricato();
    if (!cella_ || cellaPiazzata_) return;
    if (!n) {
        avvisi_.push_back({AvvisoLettura::RigaSenzaOggetto, riga});
        return;
    }
    if (!grigliaCostruita_) CostruisciGriglia(riga);
    if (errore) return;
    CComponente& c = *cella_;
    ImpostaContatti(c.BitMap, c);
    const int32_t x = c.Coord_X, y = c.Coord_Y;
    // Size lines after N_Position (no writer's order) size the grid for the cells that follow them.
    if (x >= 0 && y >= 0 && x < n->Dimensione_X && y < n->Dimensione_Y && (x >= grigliaX_ || y >= grigliaY_)) {
        AllargaGriglia(*n, riga);
        if (errore) return;
    }
    // The empty picture is the empty cell, which no writer writes: anything else it held would be
    // an element the diagram hides and a save drops.
    if (c.BitMap == 1) c = CComponente::Vuoto(x, y);
    if (x < 0 || y < 0 || x >= n->Dimensione_X || y >= n->Dimensione_Y || !n->Componente(x, y)) {
        avvisi_.push_back({AvvisoLettura::CellaFuoriGriglia, rigaCella_ ? rigaCella_ : riga});
        cella_.reset();
        return;
    }
    // The cell read takes the place of the empty one and goes to the end of the collection; when the
    // empty one is already last (a one-cell network, a file in collection order) it is overwritten.
    CComponente* vuota = n->Componente(x, y);
    if (vuota == n->Componenti().back().get()) {
        *vuota = std::move(c);
    } else {
        n->Remove(x, y);
        n->Add(std::move(c), x, y);
    }
    cellaPiazzata_ = true;
    cellaX_ = x;
    cellaY_ = y;
}

void LettoreLad::RigaNonPresa(std::string_view linea, size_t uguale, bool numeroCelle) {
    // The header's and the network's own lines, which the writer writes again; C_Number in a cell
    // is a line of its own.
    const std::string_view k = linea.substr(0, uguale);
    if (numeroCelle && haNetwork_ && !cella_) dopoRete_ = "C_Number";
    else if (numeroCelle) Conserva(linea);
    else if (!haNetwork_ && UgualiAscii(k, "Current_Date")) dopoTesta_ = "Current_Date";
    else if (!haNetwork_ && UgualiAscii(k, "Ladder_Version")) dopoTesta_ = "Ladder_Version";
    else Conserva(linea);
}

void LettoreLad::OrfaneAllaRete() {
    // A network of empty cells alone: the lines go to its own, but for those a reader would take
    // for a cell's with no cell to reach, which described a cell the program does not hold.
    CNetwork* n = NetworkCaricato();
    for (const std::string& r : orfane_) {
        const size_t uguale = r.find('=');
        if (n && (uguale == std::string::npos || Classifica(std::string_view(r).substr(0, uguale)) == Chiave::Altra))
            n->Conservate.Scrivi().Riga(kSezioneRete, dopoRete_, r);
    }
    orfane_.clear();
    precedenteX_ = precedenteY_ = -1;
}

void LettoreLad::ApriNetwork(std::string_view nome, bool inProgetto) {
    CNetwork n;
    n.Nome = std::string(nome);
    n.Posizione = NumeroNetwork[0];
    grigliaCostruita_ = false;
    cella_.reset();
    haNetwork_ = true;
    dopoRete_ = "N_Name";
    if (inProgetto) {
        ++NumeroNetwork[0];
        if (!progetto_) progetto_.emplace();
        progetto_->Add(std::move(n));
        networkInProgetto_ = true;
    } else {
        NumeroNetwork[0] = NumeroNetwork[1];
        networkSolo_ = std::move(n);
        networkInProgetto_ = false;
    }
}

void LettoreLad::Conserva(std::string_view linea) {
    if (fase_ != 0) return;
    if (cella_) righeCella_.Riga(kSezioneCella, dopoCella_, linea);
    else if (CNetwork* n = NetworkCaricato()) n->Conservate.Scrivi().Riga(kSezioneRete, dopoRete_, linea);
    else testa_.Riga(kSezioneTesta, dopoTesta_, linea);
}

void LettoreLad::FineCella() {
    if (righeCella_.Vuote() && orfane_.empty()) {
        // Its element as placed, without a look-up: most cells end here.
        if (cella_ && cellaPiazzata_ && cella_->BitMap != 1) precedenteX_ = cellaX_, precedenteY_ = cellaY_;
        return;
    }
    CNetwork* n = cella_ && cellaPiazzata_ ? NetworkCaricato() : nullptr;
    CComponente* c = n ? n->Componente(cellaX_, cellaY_) : nullptr;
    if (c && c->BitMap != 1) {
        // An empty cell's lines read before it stood before it: they go after its address line.
        if (!orfane_.empty()) {
            comune::RigheConservate tutte;
            for (const std::string& r : orfane_) tutte.Riga(kSezioneCella, "C_Address", r);
            for (const auto& s : righeCella_.Sezioni())
                for (const auto& r : s.righe) tutte.Riga(kSezioneCella, r.dopo, r.riga, r.volta);
            righeCella_ = std::move(tutte);
            orfane_.clear();
        }
        c->Conservate.Imposta({std::move(righeCella_), ElementoDi(*c)});
        precedenteX_ = cellaX_;
        precedenteY_ = cellaY_;
    } else if (c) {
        // An empty cell is not written: its lines go with the cell written before it in its network,
        // after that cell's own, where a reader meets them again; or, with none before, with the
        // next one. Those of a cell not placed go with it, as its other lines do.
        CComponente* prima = precedenteX_ >= 0 ? n->Componente(precedenteX_, precedenteY_) : nullptr;
        for (const auto& s : righeCella_.Sezioni())
            for (const auto& r : s.righe) {
                if (prima && !prima->Conservate.Leggi()) prima->Conservate.Imposta({{}, ElementoDi(*prima)});
                if (prima) prima->Conservate.Scrivi().righe.Riga(kSezioneCella, "C_Dato3", r.riga);
                else orfane_.push_back(r.riga);
            }
    }
    righeCella_ = {};
}

bool FineSubroutine(std::string_view riga) {
    while (!riga.empty() && riga.front() == ' ') riga.remove_prefix(1);
    return comune::UgualiSenzaMaiuscole(riga, "END");
}

bool LettoreLad::SenzaChiave(std::string_view linea, size_t riga) {
    if (Sezione(linea, riga)) return true;
    // A .sub import ends at its first "END" line: one kept would end the next export's import
    // there; and a project that holds its program reads a line opening with "[" as its next
    // section, the program's lines after it lost to it. A snapshot's last line is "Fine", which its
    // writer writes again; elsewhere it is a line like any other.
    if (FineSubroutine(linea) || linea.starts_with('[')) return true;
    if (linea == "Fine") sospesa_ = linea;
    else Conserva(linea);
    return true;
}

bool LettoreLad::Sezione(std::string_view linea, size_t riga) {
    linea = SenzaBordi(linea);
    // The symbol reader follows the writers' one order: each section line is taken only where it
    // stands there. The first line out of it is told; the sections after it are not judged again.
    static constexpr std::string_view kLinee[] = {kSezioneOperandi, kFineOperandi, kSezioneCommenti, kFineCommenti};
    int quale = -1;
    for (int i = 0; i < 4; ++i)
        if (UgualiAscii(linea, kLinee[i])) quale = i;
    if (quale < 0) return false;
    if (fase_ < 0) return true;
    if (quale != fase_) {
        avvisi_.push_back({AvvisoLettura::SezioneFuoriOrdine, riga});
        fase_ = -1;
        sezioneAperta_ = 0;
        return true;
    }
    fase_ = quale + 1;
    if (quale == 0 || quale == 2) sezioneAperta_ = riga;
    else sezioneAperta_ = 0;
    if (quale == 1) rigaFineOperandi_ = riga;
    return true;
}

void LettoreLad::FineSezioni() {
    if (sezioneAperta_) avvisi_.push_back({AvvisoLettura::SezioneAperta, sezioneAperta_});
    else if (fase_ == 2) avvisi_.push_back({AvvisoLettura::CommentiMancanti, rigaFineOperandi_});
}

size_t RigaTroncata(const std::vector<AvvisoLettura>& avvisi) {
    for (const AvvisoLettura& a : avvisi)
        if (a.tipo == AvvisoLettura::CellaIncompleta || a.tipo == AvvisoLettura::NetworkMancanti ||
            (a.tipo == AvvisoLettura::CellaFuoriGriglia && a.riga > 0) ||
            a.tipo == AvvisoLettura::SezioneAperta || a.tipo == AvvisoLettura::SezioneFuoriOrdine ||
            a.tipo == AvvisoLettura::CommentiMancanti)
            return a.riga;
    return 0;
}

void LettoreLad::Inizia(std::string_view testo) {
    sezioneAperta_ = 0;
    fase_ = 0;
    rigaFineOperandi_ = 0;
    errore = false;
    rigaErrore = 0;
    avvisi_.clear();
    haNetwork_ = false;
    grigliaCostruita_ = false;
    cella_.reset();
    cellaPiazzata_ = false;
    testa_ = {};
    righeCella_ = {};
    dopoTesta_ = dopoRete_ = dopoCella_ = sospesa_ = {};
    orfane_.clear();
    precedenteX_ = precedenteY_ = -1;
    dimensioneTesto_ = static_cast<int64_t>(testo.size());
    celleChiuse_ = 0;
    if (progetto_)
        for (const CNetwork& n : progetto_->Networks) celleChiuse_ += static_cast<int64_t>(n.NumeroCelle());
}

bool LettoreLad::AnalizzaFile(std::string_view testo, bool aggiungi) {
    bool risultato = false;
    // The networks the header announces, counted from its N_Number line on.
    struct Annuncio {
        int64_t valore;
        size_t riga;
        int64_t letti;
    };
    std::optional<Annuncio> annuncio;
    int64_t networkLetti = 0;
    Inizia(testo);
    size_t numeroRiga = 0;
    PerOgniRiga(testo, [&](std::string_view linea) {
        if (errore) return false;
        ++numeroRiga;
        if (!sospesa_.empty()) Conserva(std::exchange(sospesa_, {}));  // a "Fine" that another line follows
        const size_t uguale = linea.find('=');
        if (uguale == std::string_view::npos) return SenzaChiave(linea, numeroRiga);
        const Chiave chiave = Classifica(linea.substr(0, uguale));
        const std::string_view valore = linea.substr(uguale + 1);

        switch (chiave) {
        case Chiave::Altra: case Chiave::CNumero:
            RigaNonPresa(linea, uguale, chiave == Chiave::CNumero);
            return true;
        case Chiave::PNome:
            // A second program in one text: the load would keep only the last.
            if (risultato) avvisi_.push_back({AvvisoLettura::SezioneFuoriOrdine, numeroRiga});
            FineCella();
            OrfaneAllaRete();
            dopoTesta_ = "Project_Name";
            CellaNonChiusa();
            ChiudiNetwork();
            progetto_.emplace();
            celleChiuse_ = 0;
            progetto_->Nome = std::string(valore);
            haNetwork_ = false;
            cella_.reset();
            risultato = true;
            return true;
        case Chiave::NNome: {
            FineCella();
            OrfaneAllaRete();
            CellaNonChiusa();
            ++networkLetti;
            ChiudiNetwork();
            ContaNetworkChiuso();
            rigaRete_ = numeroRiga;
            ApriNetwork(valore, aggiungi || risultato);
            return true;
        }
        case Chiave::NNumero:
            if (!annuncio) annuncio = {Numero32(valore), numeroRiga, networkLetti};
            if (!haNetwork_) dopoTesta_ = "N_Number";
            // Room for the networks announced, as far as the text can hold them (a network takes
            // more than 16 bytes), so the list is not moved again and again as it grows.
            if (progetto_ && progetto_->Networks.empty()) {
                const int64_t annunciati = std::clamp<int64_t>(Numero32(valore), 0, dimensioneTesto_ / 16);
                progetto_->Networks.reserve(static_cast<size_t>(annunciati));
            }
            return true;
        case Chiave::NX: case Chiave::NY: case Chiave::NTitolo: case Chiave::NCommento: case Chiave::NCommentato:
        case Chiave::NCommLinea: case Chiave::NPosizione: {
            CNetwork* n = NetworkCaricato();
            if (!n) {
                avvisi_.push_back({AvvisoLettura::RigaSenzaOggetto, numeroRiga});
                Conserva(linea);
                return true;
            }
            dopoRete_ = Scritta(chiave);
            if (chiave == Chiave::NX) n->Dimensione_X = Numero32(valore);
            else if (chiave == Chiave::NY) n->Dimensione_Y = Numero32(valore);
            else if (chiave == Chiave::NTitolo) n->Titolo.assign(valore);
            else if (chiave == Chiave::NCommento) n->Commento.assign(valore);
            else if (chiave == Chiave::NCommentato) n->Commentato = Vero(valore);
            else if (chiave == Chiave::NCommLinea) n->CommLinea.assign(valore);
            else {
                n->Posizione = Numero32(valore);
                CostruisciGriglia(numeroRiga);
            }
            return true;
        }
        case Chiave::CIndirizzo:
            FineCella();
            dopoCella_ = "C_Address";
            CellaNonChiusa();
            cella_.emplace();
            rigaCella_ = numeroRiga;
            cella_->Indirizzo.assign(valore);
            cellaPiazzata_ = false;
            return true;
        default:
            break;
        }
        CComponente* c = nullptr;
        if (cella_ && cellaPiazzata_) {
            CNetwork* n = NetworkCaricato();
            c = n ? n->Componente(cellaX_, cellaY_) : nullptr;
        } else if (cella_) {
            c = &*cella_;
        }
        if (!c) {
            avvisi_.push_back({AvvisoLettura::RigaSenzaOggetto, numeroRiga});
            Conserva(linea);
            return true;
        }
        if (chiave == Chiave::CAltra) {
            Conserva(linea);
            return true;
        }
        dopoCella_ = Scritta(chiave);
        // A placed cell stays under its key: a later C_X or C_Y would leave its coordinates apart
        // from its place, and its save would reopen it elsewhere, over another cell or lost.
        const bool piazzata = cellaPiazzata_;
        if (piazzata && (chiave == Chiave::CX || chiave == Chiave::CY)) return true;
        ImpostaCampoCella(chiave, valore, *c);
        if (chiave == Chiave::CDato3) PiazzaCella(numeroRiga);
        // Its wires follow its picture as at its placing, or the program read would differ from the
        // one its save reopens to.
        if (piazzata && (chiave == Chiave::CBitmap || chiave == Chiave::CTop || chiave == Chiave::CBottom ||
                         chiave == Chiave::CLeft || chiave == Chiave::CRight))
            ImpostaContatti(c->BitMap, *c);
        if (piazzata && c->BitMap == 1) *c = CComponente::Vuoto(cellaX_, cellaY_);
        return true;
    });
    if (!errore) {
        FineCella();
        OrfaneAllaRete();
    }
    if (!errore) ChiudiNetwork();
    if (!errore) CellaNonChiusa();
    if (progetto_ && !testa_.Vuote() && progetto_->Conservate.Vuote()) progetto_->Conservate = std::move(testa_);
    if (annuncio && annuncio->valore > networkLetti - annuncio->letti)
        avvisi_.push_back({AvvisoLettura::NetworkMancanti, annuncio->riga});
    FineSezioni();
    return risultato && !errore;
}

EsitoCaricamento CaricaLad(std::string_view testo) {
    EsitoCaricamento e;
    if (testo.empty()) {
        e.messaggio = 512;
        return e;
    }
    LettoreLad lettore;
    const bool letto = lettore.AnalizzaFile(testo, true);
    e.avvisi = lettore.Avvisi();
    if (lettore.errore) {
        e.messaggio = 512;
        e.riga = lettore.rigaErrore;
        return e;
    }
    if (!letto || !lettore.ProgettoCaricato()) return e;
    e.programma = std::move(*lettore.ProgettoCaricato());
    // Positions must be 0..n-1 once each; a file that breaks this is renumbered in its own order.
    auto ordine = e.programma.InOrdine();
    bool valide = true;
    for (size_t i = 0; i < ordine.size(); ++i)
        if (ordine[i]->Posizione != static_cast<int32_t>(i)) valide = false;
    if (!valide) {
        for (size_t i = 0; i < ordine.size(); ++i) const_cast<CNetwork*>(ordine[i])->Posizione = static_cast<int32_t>(i);
        e.avvisi.push_back({AvvisoLettura::PosizioniRinumerate, 0});
    }
    e.riuscito = true;
    return e;
}

void CaricaSimboliLadder(std::string_view testo, std::vector<RecordSimbolo>& simboli,
                         comune::RigheConservate* conservate) {
    for (RecordSimbolo& s : simboli) {
        s.Simbolico.clear();
        s.Commento.clear();
    }
    if (conservate) *conservate = {};
    // One pass for each section; the search for an address only moves forward within a section.
    // The table's places of each address are listed once, so a line costs a lookup, not a scan of
    // the table: a file of many lines naming no address would otherwise grow with their product.
    // The addresses are kept lower-case in one buffer and found through an open-addressing table,
    // so a table of a million symbols costs no allocation per symbol.
    std::string basse;
    std::vector<size_t> inizi(simboli.size() + 1, 0);
    for (size_t i = 0; i < simboli.size(); ++i) inizi[i + 1] = inizi[i] + simboli[i].Indirizzo.size();
    basse.resize(inizi.back());
    for (size_t i = 0; i < simboli.size(); ++i)
        std::transform(simboli[i].Indirizzo.begin(), simboli[i].Indirizzo.end(), basse.begin() + static_cast<std::ptrdiff_t>(inizi[i]),
                       [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
    auto indirizzoBasso = [&](size_t i) { return std::string_view(basse).substr(inizi[i], inizi[i + 1] - inizi[i]); };
    size_t capienza = 16;
    while (capienza < 2 * simboli.size()) capienza *= 2;
    std::vector<uint32_t> caselle(capienza, 0);  // first place of an address + 1; 0 when free
    std::vector<uint32_t> gruppo(simboli.size());  // each place -> the address's first place
    auto casella = [&](std::string_view k) {
        size_t h = std::hash<std::string_view>{}(k) & (capienza - 1);
        while (caselle[h] != 0 && indirizzoBasso(caselle[h] - 1) != k) h = (h + 1) & (capienza - 1);
        return h;
    };
    for (size_t i = 0; i < simboli.size(); ++i) {
        const size_t h = casella(indirizzoBasso(i));
        if (caselle[h] == 0) caselle[h] = static_cast<uint32_t>(i + 1);
        gruppo[i] = caselle[h] - 1;
    }
    // The places of each address, ascending, side by side: [primo[g], primo[g] + quanti[g]).
    std::vector<uint32_t> quanti(simboli.size(), 0), primo(simboli.size(), 0), posti(simboli.size());
    for (size_t i = 0; i < simboli.size(); ++i) ++quanti[gruppo[i]];
    for (size_t i = 0, p = 0; i < simboli.size(); ++i) {
        primo[i] = static_cast<uint32_t>(p);
        p += quanti[i];
    }
    {
        std::vector<uint32_t> riempiti(simboli.size(), 0);
        for (size_t i = 0; i < simboli.size(); ++i) posti[primo[gruppo[i]] + riempiti[gruppo[i]]++] = static_cast<uint32_t>(i);
    }
    std::string chiave;
    enum Fase { PrimaOperandi, Operandi, PrimaCommenti, Commenti, Dopo } fase = PrimaOperandi;
    // The place taken last in the section, none at its start.
    std::optional<size_t> ultimo;
    // What a line that gives no entry its text is kept after: the section line or stretch it stands
    // in, and the address of the entry taken last there, as the writer writes it.
    std::string_view sezione, dopo;
    auto apri = [&](Fase f, std::string_view s) {
        fase = f;
        sezione = s;
        dopo = {};
        ultimo.reset();
        return true;
    };
    auto conserva = [&](std::string_view l) {
        // A key line the program reader takes is the program's, written back with it.
        const size_t uguale = l.find('=');
        if (uguale != std::string_view::npos) {
            const std::string_view k = l.substr(0, uguale);
            if (Classifica(k) == Chiave::PNome || ChiaveDiReteOCella(k)) return true;
        }
        if (conservate) conservate->Riga(sezione, dopo, l);
        return true;
    };
    PerOgniRiga(testo, [&](std::string_view l) {
        const std::string_view n = SenzaBordi(l);
        if (fase == PrimaOperandi && UgualiAscii(n, kSezioneOperandi)) return apri(Operandi, kSezioneOperandi);
        if (fase == Operandi && UgualiAscii(n, kFineOperandi)) return apri(PrimaCommenti, kFineOperandi);
        if (fase == PrimaCommenti && UgualiAscii(n, kSezioneCommenti)) return apri(Commenti, kSezioneCommenti);
        if (fase == Commenti && UgualiAscii(n, kFineCommenti)) {
            // Only the lines after the sections are left: a reader without a place for them stops.
            if (!conservate) return false;
            return apri(Dopo, kFineCommenti);
        }
        // The lines before the sections are the program's, kept by its reader.
        if (fase == PrimaOperandi) return true;
        if (fase != Operandi && fase != Commenti) return conserva(l);
        const size_t uguale = l.find('=');
        if (uguale == std::string_view::npos) return conserva(l);
        const std::string_view indirizzo = l.substr(0, uguale);
        const std::string_view valore = l.substr(uguale + 1);
        chiave.assign(indirizzo);
        for (char& c : chiave)
            if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        const size_t h = casella(chiave);
        if (caselle[h] == 0) return conserva(l);
        const uint32_t g = caselle[h] - 1;
        const auto da = posti.begin() + primo[g], a = da + quanti[g];
        // An address the table holds twice (a key that is both the last function key and the first
        // other one) has a line for each place, in table order: the next line goes to the next
        // place. A line more than the places left rewrites the place just taken, as it always did.
        const auto at = std::lower_bound(da, a, ultimo ? *ultimo + 1 : 0);
        size_t i = 0;
        if (at != a) i = *at;
        else if (ultimo && at != da && *(at - 1) == *ultimo) i = *ultimo;
        else return conserva(l);
        if (fase == Operandi)
            simboli[i].Simbolico = std::string(valore.substr(0, kMaxSimbolo));
        else
            simboli[i].Commento = std::string(valore);
        ultimo = i;
        dopo = simboli[i].Indirizzo;
        return true;
    });
}

}  // namespace parvela::ladder
