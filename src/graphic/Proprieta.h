#pragma once
// The property window without its window: what it shows for each kind of graphic object, the
// typed position and size kept inside the display or the alarm window, the draw-mode swap and the
// circle's sector toggle. Everything works on copies; the window stores them through the document.
#include <array>
#include <string>
#include <vector>

#include "project/Progetto.h"

namespace parvela::grafico {

enum class GruppoProprieta { Rettangoli, Celle, Linea, Altro };
GruppoProprieta GruppoDi(const std::string& tipo);

// What the window shows for an object.
struct RigaProprieta {
    bool conosciuto = false;                 // a kind of the table; otherwise the fields stay as they were
    std::array<std::string, 4> campi{};      // fields 0 to 3
    std::array<int, 4> didascalie{};         // string numbers of captions 1 to 4; 0 = the fixed text below
    std::array<std::string, 4> fisse{};      // "X1".. for a line
    bool dimensioneBloccata = false;         // size shown in the disabled fields 4 and 5
    bool campo3Nascosto = false;             // a circle: caption 4 and field 3 hidden
    int strumento = 0;                       // palette tool whose picture shows; 0 = leave the picture
    int reverse = -1;                        // -1 hidden, 0 unticked, 1 ticked, 2 shown and left as it was
    int colori = 2;                          // 0 none, 1 fore only, 2 fore and back
    bool spicchi = false;                    // the sector picker shows
    bool operando = false;                   // the touch key's operand name shows
};
// `tipoVariabile`: the page variable's type word, for a VAR object's picture.
RigaProprieta RigaPerOggetto(const progetto::FunzioneGrafica& f, const std::string& tipoVariabile = {});
// The type word of the page variable a VAR object numbers in its Map.
std::string TipoVariabilePagina(const progetto::Pagina& pagina, const progetto::FunzioneGrafica& f);

// The list entry of an object: its kind, "_", its 1-based number.
std::string VoceLista(const progetto::FunzioneGrafica& f, int indice);
// The number after the last "_" of an entry; -1 when there is none.
int IndiceDaVoce(const std::string& voce);
// The operand name of the touch key at entry `selezionata` (0-based): the key prefix and the
// two-digit count of entries down to it that contain "KEYS".
std::string NomeOperandoTasto(const std::vector<std::string>& voci, int selezionata, const std::string& prefissoTasti);

// The language whose record holds an object's colours: the current one for a TEXT, else language 1.
int LinguaColore(const std::string& tipo, int linguaCorrente);

// The draw mode after a press on the reverse box; other modes stay.
std::string ModoInvertito(const std::string& modo);
// The sector (1..8) a press at (x, y) in the 50-by-50 picker toggles; 0 for none. Presses on the
// axes through the centre and outside the circle toggle nothing.
int SpicchioDaPunto(int x, int y);
// The sector mask with the sector's bit flipped, as decimal text.
std::string CommutaSpicchio(const std::string& maschera, int spicchio);

// What the limits of a typed position or size come from.
struct ContestoProprieta {
    bool allarme = false;       // the alarm editor: keep inside the alarm window
    int zoom = 1;
    int larghezzaDisplay = 0;   // pixels
    int altezzaDisplay = 0;
    int nCols = 1, nRows = 1;
    bool colori = false;
    int cellaLarghezza = 1, cellaAltezza = 1;  // CellaDisplay
    // Alarm editor: the alarm window in canvas pixels.
    int areaLeft = 0, areaTop = 0, areaRight = 0, areaBottom = 0;
};

// Fields 0 to 5 as the window holds them.
using CampiProprieta = std::array<std::string, 6>;

struct EsitoApplica {
    bool applicato = false;            // false: the field held no number; nothing changes
    progetto::FunzioneGrafica oggetto; // the record to store (the object's own values for an unknown kind)
    CampiProprieta campi;              // the fields as rewritten
    bool adattaTasto = false;          // a touch key's size changed: its face is fitted again
    // A field whose text its field in the object cannot carry ("X = 70000 (0 .. 65535)"): nothing is
    // applied, the window names it.
    std::string fuoriCampo;
};
// Applies field k (0..3) of an object's record of language 1.
EsitoApplica ApplicaDatiPosizione(const progetto::FunzioneGrafica& f, const CampiProprieta& campi, int k,
                                  const ContestoProprieta& c);

// A number as a field shows it: its shortest decimal form.
std::string TestoNumero(double v);

}  // namespace parvela::grafico
