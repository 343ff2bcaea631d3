#pragma once
// The variable editor's state and rules, without windows: which fields a variable's type, the
// terminal and the port allow, the lists they offer, what a change of type carries over, the
// checks before storing and the store itself into the page through the project document.
#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ladder/NumeriVariabile.h"
#include "ladder/StatoLadder.h"
#include "project/DocumentoProgetto.h"
#include "project/ProfiloTerminale.h"

namespace parvela::grafico {
struct VariabileImmagini;
}

namespace parvela::text {

// What the editor reads of the terminal and its configuration. `Corrente` fills it from the loaded
// model and the project's ports; tests fill it by hand.
struct TerminaleVariabili {
    progetto::ProfiloTerminale profilo;
    std::vector<std::string> varForm, varAttr, varDim;  // the model's lists, expanded
    std::map<std::string, std::string> varAttrTipi;     // VAR_ATTR: type word -> its list
    // Per port record (index n = COM_n): PLC_Addr and Var_Area of its protocol, and its station address.
    struct Porta {
        std::string plcAddr, varArea, indPlc;
    };
    std::vector<Porta> porte;
    ladder::ConfigurazioneNumeri numeri;
    std::string data, timers, counters, flags;  // the model's operand ranges, or NONE
    std::function<std::string(const std::string& operando)> simbolo;       // "" when none
    std::function<std::string(const std::string& simbolo)> operandoDi;     // "" when none
    // The operand chooser's lines for an area mask such as "DATA+TIMER" ("DATA_05 - SPEED"); unset
    // when the program has no ladder.
    std::function<std::vector<std::string>(const std::string& aree)> elencoOperandi;

    // Ladder_Interpretato: the SCALE frame's two rows change meaning.
    bool interpretato = false;

    // `ladder`: the project's ladder state, whose symbols name the operands.
    static TerminaleVariabili Corrente(const progetto::ModelloProgetto& p, const catalogo::StatoTerminale& terminale,
                                       const ladder::StatoLadder& ladder);
};

// The meaning captions above the SCALE boxes, lblValore1 to lblValore4 (over txtMinBit, txtMaxBit,
// txtMinVal and txtMaxVal): the same stored field names another coefficient on an interpreted ladder.
std::array<std::string, 4> DidascalieScala(bool interpretato);  // UTF-8, as the string table

// Fields of the dialog whose visibility the rules decide (each with its label).
enum class Campo {
    Area, Dimensione, Byte, Cifre, Punti, Minimo, Massimo, MinimoREM, MassimoREM, DimTesto, Bit,
    Riferimenti, Ref0, Ref1, Curve, DivX, DivY, RigaColonna, Operando, IndirizzoNumerico, Porta,
    IndPlc, TempoGrafico, Aiuto, Index, Eng, Scala, Strumento,
    Colori,       // value, background and BOX colours (colour displays)
    Curva2,       // the second curve's colour
    Font,         // the font list
    Lampeggio,    // blink and dynamic colour
    Esterna,      // the external-variable command and its separator
    Pixel,        // the unit after the Y divisions: a gauge's text row on colour displays
    Numero_  // count
};

// Attribute words, their check boxes and the record fields that hold them.
enum class Attributo { ENA, IMM, REM, RFS, BOX, IND, INIBIT, PWD, RIC, ENG, CAL, OMR_HEX, Numero_ };
const char* ParolaAttributo(Attributo a);

// The colours (RGB, red in the low byte) and the font of a graphic page's variable object.
struct ColoriVariabileGrafica {
    int32_t ForeColor = 0;    // value; first curve of a graph
    int32_t BackColor = 0;    // background
    int32_t ThirdColor = 0;   // BOX
    int32_t FourthColor = 0;  // second curve of GRAPH and GRAPH_XY
    int32_t Font = 0;         // terminal font 0..8
};

// The entries of the font list, by terminal font number.
const std::vector<std::string>& NomiFontVariabile();

// What the dialog shows, as the controls' texts and choices.
struct ValoriEditor {
    std::string tipo, dimVar, com, indPlc, varInt;
    std::string indirizzo, simbolico;  // operand of the terminal's PLC (port INTERNAL)
    std::string indVariabile = "0";    // address on an outside device
    std::string cifre, punti, varDim, bit;
    std::string minimo = "0", massimo = "0";
    int minimoREM = 0, massimoREM = 0;  // positions in the data-word list
    int numRef = 0, numCurve = 0;       // positions
    std::string divX, divY;
    std::string ref0 = "0", ref1 = "0";
    int opzioneByte = 0;  // 0 LSB / NORM, 1 MSB / INV
    int riga = 0, colonna = 0;
    std::array<bool, size_t(Attributo::Numero_)> attributi{};
    std::array<std::string, 3> eng{"0", "0", "0"};
    std::string strumento = "0";
    std::array<std::string, 2> index{"0", "0"};
    std::array<std::string, 4> scala{"00", "00", "00", "00"};  // txtMinVal, txtMaxVal, txtMinBit, txtMaxBit
    bool blink = false, coloreDinamico = false;
    ColoriVariabileGrafica colori;
    bool& Attr(Attributo a) { return attributi[size_t(a)]; }
    bool Attr(Attributo a) const { return attributi[size_t(a)]; }
};

struct ListeEditor {
    std::vector<std::string> tipi, porte, dimensioni, cifre, punti, dimTesto, indPlc, aree, bit;
    std::vector<std::string> operandi, datiREM, numRef{"0", "1", "2"}, curve, divX, divY;
};

// Where the variable lives on the current page.
struct BersaglioEditor {
    BersaglioEditor(int cella = 0, int oggetto = 0, std::string tipoOggetto = {}, bool nuovo = false,
                    std::string dimensioneTesto = {})
        : cella(cella), oggetto(oggetto), tipoOggetto(std::move(tipoOggetto)), nuovo(nuovo),
          dimensioneTesto(std::move(dimensioneTesto)) {}
    int cella;    // text page: any cell of the variable; graphic page: its record number
    int oggetto;  // graphic page: its object
    std::string tipoOggetto;  // graphic object kind (H_ISTO, GRAPH ...), empty for a numeric field
    bool nuovo;
    // Graphic page: the text size the object's band was drawn at ("D21"); a new variable takes it
    // when the size list offers it.
    std::string dimensioneTesto;
};

// A refusal: the field to put the focus on and the message to show (UTF-8, UI language).
struct EsitoEditor {
    bool ok = true;
    Campo campo = Campo::Numero_;
    std::string messaggio;
};

// New texts of the table the checks use.
constexpr int kMsgValoreNonValido = 9651;
constexpr int kMsgFuoriArea = 9653;
// The last string a string variable can have: the project file holds its texts 1 to 9999.
constexpr int kUltimaStringa = 9998;
// The terms of the engineering formula, as a refusal names them.
constexpr int kMsgNumeratore = 9781;
constexpr int kMsgDivisore = 9785;
constexpr int kMsgOffset = 9786;

class EditorVariabile {
public:
    EditorVariabile(const TerminaleVariabili& t, const progetto::ModelloProgetto& p, BersaglioEditor b);
    // Kept by reference: never from a temporary.
    EditorVariabile(TerminaleVariabili&&, const progetto::ModelloProgetto&, BersaglioEditor) = delete;

    ValoriEditor& Valori() { return v_; }
    const ValoriEditor& Valori() const { return v_; }
    const ListeEditor& Liste() const { return l_; }
    bool Nuova() const { return nuova_; }
    int CellaVariabile() const { return cella_; }

    bool Visibile(Campo c) const { return vis_[size_t(c)]; }
    bool Abilitato(Attributo a) const { return abil_[size_t(a)]; }
    bool TipoModificabile() const { return tipoModificabile_; }
    bool MinimoModificabile() const;
    bool MassimoModificabile() const;
    // Toolbar mask: bit i-1 enables button i (1 close, 2 save, 4 strings, 5 images).
    // The toolbar's enabled buttons; a variable being created offers the string editor as soon as
    // its type has texts.
    int MascheraPulsanti() const;
    // Caption numbers and suffixes of the limits, and the caption of the digit count.
    std::string DidascaliaMinimo() const;
    std::string DidascaliaMassimo() const;
    std::string DidascaliaCifre() const;
    bool LimitiEsadecimali() const;

    // The user's choices; each refills what depends on it.
    void CambiaTipo(const std::string& tipo);
    void CambiaPorta(const std::string& porta);
    void CambiaDimensione(const std::string& dimensione);
    void ImpostaAttributo(Attributo a, bool valore);
    // Leaving the operand box: a typed operand becomes its list entry (letter case ignored), any other
    // text the first operand; the symbol follows.
    void ConfermaOperando();
    void ImpostaOperando(const std::string& testo);
    void ImpostaSimbolico(const std::string& simbolo);
    // The font list's choice: keeps the size list and BOX consistent with it.
    void CambiaFont(int font);

    // External variables (terminals with an interpreted ladder). The command is enabled when the
    // project has at least one; its list shows "DATA address - name".
    bool EsternaAbilitata() const;
    std::vector<std::string> VociEsterne() const;
    // A chosen entry of the external list or of the operand chooser: the address before " - "; the
    // operand chooser's symbol after it then selects the operand that carries it.
    void ScegliEsterna(const std::string& voce);
    void ScegliOperando(const std::string& voce);
    // REM limits: a chooser's entry selects its data word in the list, else the list's first entry.
    void ScegliDatoREM(bool massimo, const std::string& voce);
    // The external variable whose DATA address the address equals, when the terminal has them.
    const progetto::VariabileEsterna* EsternaCollegata() const;

    // Leaving a limit box, and before a close or a store: the limits of the types that take a sign
    // in front lose every minus but a leading one.
    void CorreggiSegni();

    // The placeholder shown on the page and its length in cells.
    std::string Segnaposto() const;
    // Free cells from the chosen place to the end of its row (text page), or to the right edge.
    int SpazioDisponibile() const;
    // The record as it would be stored.
    progetto::Variabile Record() const;
    // What the picture-list editor finds an OBJ or BIT_OBJ variable's list by, from these fields: an
    // operand of the terminal's own PLC by its variable number, any other by the address box.
    grafico::VariabileImmagini ChiaveImmagini() const;
    // Checks without storing.
    EsitoEditor Verifica() const;
    // Checks, then stores through the document. On a refusal nothing changes.
    EsitoEditor Salva(progetto::DocumentoProgetto& d);

private:
    void Carica();
    void ListeOperandi();
    void ListaTipi();
    void ListePorta();
    void ListeDimensione();
    void ListaBit();
    void Visibilita();
    void VisibilitaColori();
    void FiltraDimensioni(bool conserva = false);  // conserva: a value the list lacks stays
    void LimitiPerTipo(const progetto::Variabile* r);
    std::vector<std::string> VoceTipo() const;
    bool Grafico() const;
    bool PaginaTesto() const;
    bool DisplayGrafico() const;
    bool ConDivisioni() const;
    const progetto::Pagina& Pagina1() const;
    int SpazioTesto(int b) const;
    // The field as the dialog captions it, in the interface language (`indice`: which box of a group).
    std::string NomeCampo(Campo c, int indice = 0) const;

    const TerminaleVariabili& t_;
    const progetto::ModelloProgetto& p_;
    BersaglioEditor b_;
    ValoriEditor v_;
    ListeEditor l_;
    std::bitset<size_t(Campo::Numero_)> vis_;
    std::array<bool, size_t(Attributo::Numero_)> abil_{};
    // The ticks of the stored record and the type it was stored with: kept while the type stays.
    std::array<bool, size_t(Attributo::Numero_)> spunteSalvate_{};
    std::string tipoSalvato_;
    ValoriEditor caricati_;  // the fields as the stored variable was loaded into them
    bool numRefFuori_ = false;  // the stored graph's curves and references code names counts the lists lack
    bool nuova_ = true;
    bool tipoModificabile_ = true;
    bool byteSelezionabile_ = false;
    int maschera_ = 3;
    int cella_ = 0;  // first cell (text page) or record number (graphic page)
};

// The first external variable (list from 1) whose DATA address is the operand, case counting.
const progetto::VariabileEsterna* EsternaDiIndirizzo(const std::vector<progetto::VariabileEsterna>& esterne,
                                                     const std::string& operando);

// The symbol the ladder table of project `p` gives an operand, laid out by `terminale` (empty when none).
std::function<std::string(const std::string& operando)> SimboloOperandoDi(const progetto::ModelloProgetto& p,
                                                                         const catalogo::StatoTerminale& terminale,
                                                                         const ladder::StatoLadder& ladder);

}  // namespace parvela::text
