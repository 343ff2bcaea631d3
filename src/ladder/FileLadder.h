#pragma once
#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/RigheConservate.h"
#include "common/Testo.h"
#include "ladder/Ladder.h"

namespace parvela::ladder {

// One operand of the symbol table as the files carry it.
struct RecordSimbolo {
    std::string Indirizzo;
    std::string Simbolico;  // at most 12 characters
    std::string Commento;
    bool operator==(const RecordSimbolo&) const = default;
};

inline constexpr size_t kMaxSimbolo = 12;

// Large programs are read line by line in place (common/Testo.h), where splitting into owned
// strings would dominate the load time.
using parvela::comune::PerOgniRiga;

// At least the bytes ScriviNetwork writes for the network, so a text is built in one buffer.
size_t MisuraNetwork(const CNetwork& network);
// The same for the lines of one cell.
size_t MisuraCella(const CComponente& cella);
// At most the bytes of the network's lines: their keys and texts, with no number or flag counted.
size_t MisuraMinimaNetwork(const CNetwork& network);

// The lines of one network and its placed cells; `dato3PrimaDi4` gives the .sub order.
void ScriviNetwork(std::string& out, const CNetwork& network, bool dato3PrimaDi4);
// Its two parts: the network's own lines (from its fields, not its cells), and one cell's lines,
// which ScriviNetwork writes for every cell whose picture is not the empty one (1).
void ScriviTestaNetwork(std::string& out, const CNetwork& network);
void ScriviCella(std::string& out, const CComponente& cella, bool dato3PrimaDi4);

// The four lines before a program's networks, with the header's kept lines where they stood.
void ScriviTestata(std::string& out, const CProgetto& programma, std::string_view dataOra);

// The whole .lad text. Symbols longer than 12 characters are cut in the table first, as the file
// carries them. `dataOra` is the "yyyymmdd hhmmss" moment of writing. `simboliConservati`: the lines
// of the symbol sections and after them that CaricaSimboliLadder kept, put back where they stood.
std::string TestoLad(const CProgetto& programma, std::vector<RecordSimbolo>& simboli, const std::string& dataOra,
                     const comune::RigheConservate* simboliConservati = nullptr);

// The moment now as "yyyymmdd hhmmss" in local time.
std::string DataOraCorrente();

// Writes the .lad text to <cartellaProgramma>/Roll-Back/TmpLadder.lad (creating the folder), the
// recovery copy, and then over `destinazione`, each through the atomic writer. False when the target
// cannot be written, with `errore` (when given) saying why; the target is then left as it was. A
// recovery copy that cannot be made does not stop the save. A text the reader would refuse for its
// empty cells (LettoreLad::InProporzione) is not written: its reason is string kMsgNonRiapribile.
constexpr int kMsgNonRiapribile = 9750;
bool SalvaProgettoLadder(const CProgetto& programma, std::vector<RecordSimbolo>& simboli,
                         const std::filesystem::path& cartellaProgramma, const std::filesystem::path& destinazione,
                         std::string* errore = nullptr, const comune::RigheConservate* simboliConservati = nullptr);

// What went wrong with a .lad text that was still read.
struct AvvisoLettura {
    enum Tipo {
        // A cell whose place its network's grid does not hold (riga: its C_Address line), which is
        // dropped; 0 when the grid's size lines came after its cells and cut it smaller.
        CellaFuoriGriglia,
        RigaSenzaOggetto,
        PosizioniRinumerate,
        CellaIncompleta,   // a cell opened and never closed by its C_Dato3 line (riga: its C_Address)
        NetworkMancanti,   // fewer networks than the header announces (riga: the N_Number line)
        SezioneAperta,     // a symbol or comment section never closed (riga: its first line)
        // A section line out of the writers' one order (Operands:, End_Operands, Commenti:,
        // End_Commenti, once each), or a second Project_Name line: the line itself. The symbol
        // reader would take comments for symbols, or drop a section, and the next save lose it.
        SezioneFuoriOrdine,
        CommentiMancanti,  // the symbols closed and no comment section after them (riga: End_Operands)
    } tipo;
    size_t riga;  // 1-based line number of the file (0 when it concerns the whole program)
};

// The line at which a text read is seen to be cut short or broken off: a cell never closed, fewer
// networks than announced, a section never closed, missing or out of order, a second program
// header, a cell outside its network's grid (which would be lost); 0 when none. No writer gives any of them, so only a file cut or damaged since does.
size_t RigaTroncata(const std::vector<AvvisoLettura>& avvisi);

// Whether a line is the one a .sub file ends with ("END", leading blanks removed, case ignored), as
// its import finds it.
bool FineSubroutine(std::string_view riga);

// Whether the reader applies a line of this key to the network or the cell it is filling (letter
// case and the long forms as it reads them).
bool ChiaveDiReteOCella(std::string_view chiave);

// Reader of .lad and .sub text. It keeps the program, network and cell it is filling between reads,
// as the undo of a single network needs. Limits keep a hostile file from exhausting memory.
class LettoreLad {
public:
    static constexpr int32_t kMaxColonne = 1024;
    static constexpr int32_t kMaxRighe = 65535;
    static constexpr int64_t kMaxCelle = 1 << 20;
    // Empty cells are not written, so a small file may declare a large grid; beyond this many cells
    // the grids must stay in proportion to the text that declares them.
    static constexpr int64_t kCelleSenzaTesto = 1 << 16;
    static constexpr int64_t kCellePerByte = 16;
    // Whether a program of `celle` cells in all reads from a text of `byte` bytes.
    static bool InProporzione(int64_t celle, int64_t byte) {
        return celle <= std::max(kCelleSenzaTesto, byte * kCellePerByte);
    }

    // NumeroNetwork: [0] networks read so far (the Posizione an appended network takes), [1] the
    // value kept while a single network is read back.
    std::array<int32_t, 2> NumeroNetwork{0, 0};

    // Reads the text to its end. Returns true when it held a Project_Name line. With `aggiungi` false
    // only networks after a Project_Name line are appended. On a fatal error (a grid beyond the
    // limits) returns false and sets `errore`; the program read so far must then be discarded.
    bool AnalizzaFile(std::string_view testo, bool aggiungi);

    std::optional<CProgetto>& ProgettoCaricato() { return progetto_; }
    CNetwork* NetworkCaricato();
    const std::vector<AvvisoLettura>& Avvisi() const { return avvisi_; }
    bool errore = false;
    size_t rigaErrore = 0;  // the line of the grid that set `errore`: its N_Position, else its N_Name

private:
    void ChiudiNetwork();
    void PiazzaCella(size_t riga);
    void CostruisciGriglia(size_t riga);
    bool DimensioniAmmesse(const CNetwork& n) const;
    bool DimensioniAmmesse(int32_t x, int32_t y) const;
    // Adds empty cells up to the network's size where the grid built is smaller.
    void AllargaGriglia(CNetwork& n, size_t riga);
    int32_t grigliaX_ = 0, grigliaY_ = 0;  // the full rectangle of cells the grid holds
    void ContaNetworkChiuso();
    // Follows the section lines: a section opened and not yet closed. False for any other line.
    bool Sezione(std::string_view linea, size_t riga);
    void FineSezioni();
    size_t sezioneAperta_ = 0;  // the line that opened it
    // How far the section lines have come: 0 none, 1 in the symbols, 2 past them, 3 in the
    // comments, 4 past them.
    int fase_ = 0;
    size_t rigaFineOperandi_ = 0;

    std::optional<CProgetto> progetto_;
    std::optional<CNetwork> networkSolo_;  // a network read without being appended
    bool networkInProgetto_ = false;
    bool grigliaCostruita_ = false;
    bool haNetwork_ = false;
    std::optional<CComponente> cella_;
    bool cellaPiazzata_ = false;
    int64_t celleChiuse_ = 0;     // cells of the program's networks other than the one being read
    int64_t dimensioneTesto_ = 0;
    int32_t cellaX_ = 0, cellaY_ = 0;  // where the committed cell sits
    size_t rigaRete_ = 0;              // the N_Name line of the network being read
    size_t rigaCella_ = 0;             // the C_Address line of the cell being read
    void CellaNonChiusa() {
        if (cella_ && !cellaPiazzata_) avvisi_.push_back({AvvisoLettura::CellaIncompleta, rigaCella_});
    }
    std::vector<AvvisoLettura> avvisi_;
    // Lines with a key the reader does not take, and lines without one, kept with the header, the
    // network or the cell they stand in, after the last key taken there. Those of the symbol
    // sections are not kept.
    void Conserva(std::string_view linea);
    // A line whose key is none of a network's or a cell's (`numeroCelle`: C_Number): the header's
    // own, the network's, or kept.
    void RigaNonPresa(std::string_view linea, size_t uguale, bool numeroCelle);
    // A line without "=": a section line, or kept but for the lines the writers end a text with
    // themselves. True, for the line reader to go on.
    bool SenzaChiave(std::string_view linea, size_t riga);
    std::string_view sospesa_;  // a "Fine" line, kept only once another line follows it
    // Starts the network named `nome`, appended to the program or read alone.
    void ApriNetwork(std::string_view nome, bool inProgetto);
    // An empty cell's kept lines while no cell of its network was written before it, for the next.
    std::vector<std::string> orfane_;
    int32_t precedenteX_ = -1, precedenteY_ = -1;  // the cell of the network written last
    // The network ends with lines of empty cells no cell took.
    void OrfaneAllaRete();
    // The reader's state for a new text, the networks of the program read so far counted.
    void Inizia(std::string_view testo);
    // Gives the cell read last the lines kept for it, with its element as it stands at its end.
    void FineCella();
    comune::RigheConservate testa_, righeCella_;
    std::string_view dopoTesta_, dopoRete_, dopoCella_;
};

// Outcome of loading a .lad file into a program.
struct EsitoCaricamento {
    bool riuscito = false;
    int messaggio = 0;  // string number of the message to show when not loaded (512), 0 when silent
    size_t riga = 0;    // with it, the line of a grid beyond the limits (0 for none)
    CProgetto programma;
    std::vector<AvvisoLettura> avvisi;
};

// Reads a whole .lad text as a load does (add flag true). Not loaded: an empty or unreadable text
// (message 512), a grid beyond the limits (512), or no Project_Name line (silent).
EsitoCaricamento CaricaLad(std::string_view testo);

// Reads the Operands:/Commenti: sections into the table: every symbol and comment is emptied, then
// filled by a forward-only search on the address (case ignored): a line takes the first place of its
// address after the place taken last, so an address the table holds twice keeps a line for each, and
// a line more rewrites the place just taken. Symbols are cut to 12 characters.
// Section lines are matched as whole lines (blanks around and letter case ignored). With
// `conservate`, the lines of the sections that give no entry its text (an address the table lacks or
// met out of order, a line without "="), the lines between the sections and those after them that
// the program reader does not take either are put there, for TestoLad to write back.
void CaricaSimboliLadder(std::string_view testo, std::vector<RecordSimbolo>& simboli,
                         comune::RigheConservate* conservate = nullptr);

}  // namespace parvela::ladder
