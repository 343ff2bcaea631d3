#pragma once
// The project options that the page compiler writes into fixed-width fields of the terminal's image,
// each with the range its field (and its dialog) can carry and the one way its text is read. The
// project reader, the options dialog and the compiler all ask the same checker, so a value either
// reaches the terminal exactly as shown or is refused with its name, its text and its range.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "project/Progetto.h"

namespace parvela::progetto {

struct CampoAdattato {
    const char* nome;  // the project file's key, also the name the messages give
    std::int64_t minimo, massimo;
    // The value as the project holds it, in its text form.
    std::string (*testo)(const DatiProgetto&);
};

// Values of variables and key macros that the page compiler fits into fields of their records,
// checked by the same rule (the project's text has no accessor here: testo is null). A word takes
// its signed reading too, as a terminal's image is read back.
inline constexpr CampoAdattato kIndirizzoVariabile{"idVariabile", -0x8000, 0xFFFF, nullptr};
inline constexpr CampoAdattato kIndiceVariabile{"indIndex", -0x8000, 0xFFFF, nullptr};
inline constexpr CampoAdattato kParametro1Macro{"Parametri(1)", -0x8000, 0xFFFF, nullptr};
inline constexpr CampoAdattato kParametro2Macro{"Parametri(2)", -0x8000, 0xFFFF, nullptr};
inline constexpr CampoAdattato kPlcMacro{"Parametri(4)", 0, 0xFF, nullptr};
// A page's option bits, a word of its record (an alarm page's Attributi is a colour, not this field).
inline constexpr CampoAdattato kAttributiPagina{"Attributi", -0x8000, 0xFFFF, nullptr};
// A variable's limits: a long, read signed or unsigned (the hexadecimal types use all 32 bits).
inline constexpr CampoAdattato kMinimoVariabile{"minimo", -0x80000000LL, 0xFFFFFFFFLL, nullptr};
inline constexpr CampoAdattato kMassimoVariabile{"massimo", -0x80000000LL, 0xFFFFFFFFLL, nullptr};
// A variable's scaling values (k_n, k_d, y_0, y_1): signed longs, a fraction rounded half to even.
constexpr CampoAdattato kScalaVariabile(const char* nome) { return {nome, -0x80000000LL, 0x7FFFFFFFLL, nullptr}; }
// The port block's speed (a long), terminal address, PLC address and PLC count (one byte each) and
// read area (a word).
inline constexpr CampoAdattato kBaudPorta{"baud", 0, 0xFFFFFFFFLL, nullptr};
inline constexpr CampoAdattato kTerminalePorta{"nu_addr", 0, 0xFF, nullptr};
inline constexpr CampoAdattato kPlcPorta{"plc_addr", 0, 0xFF, nullptr};
inline constexpr CampoAdattato kNumeroPlcPorta{"n_plc", 0, 0xFF, nullptr};
inline constexpr CampoAdattato kAreaPorta{"rd_area", 0, 0xFFFF, nullptr};
// Its data and stop bits go out as their two decimal digits, written as the byte's hexadecimal ones
// ("8" is 0x08, "10" 0x10): up to 99, a byte with a digit past 9 carries none.
inline constexpr CampoAdattato kBitsPorta{"bits", 0, 99, nullptr};
inline constexpr CampoAdattato kStopPorta{"stops", 0, 99, nullptr};

// Every fitted project option, in the order of the image.
const std::vector<CampoAdattato>& CampiOpzioni();
// The entry of the table by its key; nullptr for a key that is not a fitted field.
const CampoAdattato* CampoOpzione(std::string_view nome);

// The value of a text in its field: a whole decimal number, blanks around it allowed, an empty text
// being 0 (the files leave out values that are 0). Nothing else is read as a number: "12x", "1e300",
// "0x10", "1.5" are refused, not taken by their leading digits.
std::optional<std::int64_t> ValoreCampo(const CampoAdattato& c, std::string_view testo);

// "iniPage = 70000 (0 .. 65535)": the name, the text as written (shortened when very long) and
// the range, for the messages of all three places.
std::string DescriviFuoriCampo(const CampoAdattato& c, std::string_view testo);
// The same without the name ("70000 (0 .. 65535)"), for a window that names the field by its caption.
std::string DescriviValoreFuoriCampo(const CampoAdattato& c, std::string_view testo);
// "Value not accepted:", the message that shows such a description in a window that refuses it.
inline constexpr int kMsgValoreNonAccettato = 9541;

// One description per fitted option of the project whose value its field cannot carry.
std::vector<std::string> OpzioniFuoriCampo(const DatiProgetto& d);

// The same for the key macros of every page (language 1, where they live): the first and second
// parameter and the PLC address, named by page and key in the interface language, in UTF-8 ("Page 2,
// Key 5: Parametri(2) = 70000 ...", a touch key as "Touch key 5").
// Also the limits the key dialogs set, which a field would carry but the terminal cannot use: a bit
// past 15, a flag past the terminal's last (`numeroFlag` flags; below 0 when not known, and then not
// checked). A page change to a page the project lacks is kept: deleting a page leaves the links to
// it as they are, and the user mends them in the dialog.
std::vector<std::string> MacroFuoriCampo(const ModelloProgetto& p, int numeroFlag = -1);
// The first of those limits a macro's two parameters pass, as "Parametri(2) = 16 (0 .. 15)"; empty
// when none.
std::string LimiteMacroSuperato(std::string_view macro, std::string_view parametro1, std::string_view parametro2,
                                int numeroFlag);

// A fitted value of a variable record: the field, the value as the variable holds it, and whether the
// compiler writes it for the variable's type (graphs, bars and dials fill some fields otherwise).
struct CampoVariabile {
    CampoAdattato campo;
    std::string (*testo)(const Variabile&);
    bool (*scritto)(const Variabile&);
};
// Every fitted field of a variable record, in the order of the record.
const std::vector<CampoVariabile>& CampiAdattatiVariabile();
// An object variable's picture list: one entry per value from its minimum to its maximum, each limit
// taken as the signed 32-bit word its field carries; none for a minimum above the maximum. More
// entries than the page memory could hold cannot be meant, and the compile refuses them.
inline constexpr std::int64_t kVociOggettoMassime = 0x400000;
std::int64_t VociListaOggetti(std::int64_t minimo, std::int64_t massimo);
// One description per value of the variable its record cannot carry; nothing for a cell without one.
std::vector<std::string> VariabileFuoriCampo(const Variabile& v);

// A port's terminal address as its field reads it: "NONE" (any case) and empty are 0.
std::string TestoTerminalePorta(const std::string& indTerminale);

// The fitted fields of a port block: baud (a long), nu_addr, plc_addr and n_plc (one byte each) and
// rd_area (a word).
struct CampoPorta {
    CampoAdattato campo;
    std::string (*testo)(const PortaSeriale&);
};
const std::vector<CampoPorta>& CampiPorta();
std::vector<std::string> PortaFuoriCampo(const PortaSeriale& s);

// The number fields of a graphic object of a page or an alarm page that the page compiler writes:
// positions and sizes, read as decimals with a fraction rounded half to even (the editor keeps the
// half pixels of a zoomed circle). A field is listed for the kinds that write it, with the widest range
// any terminal gives it; where the width goes by the terminal (a position in character cells on a
// monochrome display, one byte) the compiler checks the model's own range as well.
struct CampoOggetto {
    CampoAdattato campo;
    comune::StringaCompatta FunzioneGrafica::*membro;
    bool (*scritto)(std::string_view tipo);
};
const std::vector<CampoOggetto>& CampiOggetto();
// The text of a position or size as its whole number reads: a decimal fraction ("12.5") rounded half
// to even; any other text as it stands, for the check to refuse or take.
std::string TestoInteroOggetto(std::string_view testo);
// ValoreCampo of a position or size: a fraction rounded half to even, nothing else beyond it.
std::optional<std::int64_t> ValoreOggetto(const CampoAdattato& c, std::string_view testo);
// One description per field of the object whose value its field cannot carry.
std::vector<std::string> OggettoFuoriCampo(const FunzioneGrafica& o);
// The same over the objects of every page and alarm page (language 1, where positions live), each
// preceded by where it is ("Page 2, Object 5: Attr = 70000 (0 .. 65535)"), in UTF-8.
std::vector<std::string> OggettiFuoriCampo(const ModelloProgetto& p);

// Every page option word, variable (of the pages and the alarm pages) and port of the project with a
// value its field cannot carry, each description preceded by where it is ("Page 2, Cell 5: indPlc = 300 (0 .. 255)"),
// in UTF-8 for the message box (the names come from the string table).
std::vector<std::string> ValoriFuoriCampo(const ModelloProgetto& p);

// ---- Graphic menus and touch keys ----

// A graphic menu as the page source writes it: the saved-position address (the digits after the
// data prefix) and an item's address and value are words, an item's PLC address a byte. The cursor
// shape is one of the five the menu dialog offers, kept plus one (0 for none).
inline constexpr CampoAdattato kCursoreMenu{"CursorShape", 0, 5, nullptr};
inline constexpr CampoAdattato kPosizioneMenu{"AddrPos", 0, 0xFFFF, nullptr};
inline constexpr CampoAdattato kIndirizzoVoceMenu{"Address", -0x8000, 0xFFFF, nullptr};
inline constexpr CampoAdattato kValoreVoceMenu{"Value", -0x8000, 0xFFFF, nullptr};
inline constexpr CampoAdattato kPlcVoceMenu{"IndPlc", 0, 0xFF, nullptr};
// A touch key's face text: its place in the key, one byte each.
inline constexpr CampoAdattato kXTestoTasto{"X", 0, 0xFF, nullptr};
inline constexpr CampoAdattato kYTestoTasto{"Y", 0, 0xFF, nullptr};
// Its font on a colour display, per language: one byte as well (empty is font 0).
inline constexpr CampoAdattato kFontTestoTasto{"Font", 0, 0xFF, nullptr};

// The saved-position address of a menu as its field reads it: what follows the five characters of
// the data prefix ("DATA.123" is 123), empty when there is none.
std::string TestoPosizioneMenu(const std::string& addrPos);

// A fitted value of a menu: the item it belongs to, the field and the value as the menu holds it.
struct ValoreMenu {
    int voce;  // 0 for the menu's own fields
    const CampoAdattato* campo;
    std::string testo;
};
// Every fitted value of the menu and of its items in use (NumItem of them), in the order of the source.
std::vector<ValoreMenu> ValoriMenu(const MenuGrafico& m);

// One description per offset of a text-face touch key that its byte cannot carry
// ("Text 2: X = 300 (0 .. 255)"); nothing for a picture key, whose faces are not written.
std::vector<std::string> TastoTouchFuoriCampo(const PulsanteGrafico& t);

// Every menu and touch key of the project's pages with a value its field cannot carry, each preceded
// by where it is ("Page 2, Menu 1, Item 3: Value = 70000 (-32768 .. 65535)"), in UTF-8; the reader
// adds them to the values of variables and ports.
std::vector<std::string> MenuTastiFuoriCampo(const ModelloProgetto& p);

}  // namespace parvela::progetto
