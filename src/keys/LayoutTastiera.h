#pragma once
// Keypad layouts as data: the table of every layout method (data/keys/layouts.txt), the placement
// engine that runs one, and the plan it leaves: where every key and LED image of the panel stands.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "keys/FigureTasti.h"

namespace parvela::tasti {

// The templates every new image copies (twips).
inline constexpr int K0Left = 120, K0Top = 240, K0Width = 570, K0Height = 690;
inline constexpr int L0Left = 480, L0Top = 240, LedLato = 150;

enum class Campo { Left, Top, Width, Height };

struct Termine {
    bool led = false;  // Ln rather than Kn
    int indice = 0;    // 0: the template
    Campo campo = Campo::Left;
    int segno = 1;
    bool operator==(const Termine&) const = default;
};

// A sum of whole numbers and current image values.
struct Regola {
    int costante = 0;
    std::vector<Termine> termini;
    bool operator==(const Regola&) const = default;
};

struct Passo {
    enum class Tipo { Tasto, Led, MostraSfondo, Sfondo };
    Tipo tipo = Tipo::Tasto;
    std::string variante;  // empty: always
    bool negata = false;   // runs when the variant does not hold
    int indice = 0;
    std::string tag;
    int tipoFigura = -1;
    std::string figura;  // picture key, or the background's name
    Regola left, top;
    int riga = 0;  // line in the table, for messages
};

struct Variante {
    enum class Prova { Modello, ModelloMaiuscolo, Domotica };
    std::string nome;
    Prova prova = Prova::Modello;
    std::string valore;
    std::optional<int> tasti, led;
};

// The colour index (0 black, 1 red, 2 orange, 3 green) of LED n by the tag of key image n; `altri`
// gives the colour of every tag not listed.
struct ColoreLedTag {
    std::string tag;
    bool altri = false;
    int colore = 0;
    bool operator==(const ColoreLedTag&) const = default;
};

// LEDs that switch together and show in one colour.
struct GruppoLedLayout {
    std::vector<int> led;
    int colore = 0;
    bool operator==(const GruppoLedLayout&) const = default;
};

// Where the key macro dialog shows a key's picture and LED, for some keys (all when `tasti` is empty).
// Later rules win for the keys they name.
struct RegolaDialogo {
    std::vector<std::pair<int, int>> tasti;  // ranges of key indexes
    std::optional<int> tastoLeft;            // the picture's left
    std::optional<std::pair<int, int>> led;  // the LED at the picture's left and top plus these
    std::optional<int> ledTop;               // the LED's top at the picture's top plus this
    bool senzaLed = false;                   // no LED and no LED box
    bool operator==(const RegolaDialogo&) const = default;
};

struct Layout {
    std::string nome;
    int tasti = 0, led = 0;
    int larghezza = 0, altezza = 0;  // the panel, twips
    std::vector<Variante> varianti;
    std::vector<Passo> passi;
    std::vector<ColoreLedTag> coloriLed;  // none: every LED on black
    std::vector<GruppoLedLayout> gruppiLed;
    std::vector<RegolaDialogo> dialogo;
};

struct TabellaLayout {
    std::vector<Layout> layout;
    std::vector<std::pair<std::string, std::string>> modelli;  // model name -> layout name, in order

    const Layout* Trova(std::string_view nome) const;
    // The layout of a model line ("Model=" and the name), compared whole and exactly.
    const Layout* PerLineaModello(std::string_view lineaModello) const;
};

// Reads a layout table; on a fault, nullopt and the line and reason in `errore`.
std::optional<TabellaLayout> LeggiTabellaLayout(std::string_view testo, std::string& errore);

// The shipped table (data/keys/layouts.txt, built into the program).
const TabellaLayout& LayoutSpediti();

struct TastoPiano {
    int indice = 0;
    std::string tag;
    int tipo = -1;
    std::string figura;
    int left = K0Left, top = K0Top, width = K0Width, height = K0Height;
    int volte = 0;  // how many steps placed it
    bool figuraMancante = false;
    bool operator==(const TastoPiano&) const = default;
};

struct LedPiano {
    int indice = 0;
    int left = L0Left, top = L0Top;
    int volte = 0;
    bool operator==(const LedPiano&) const = default;
};

struct SfondoPiano {
    std::string nome;
    bool visibile = false;
    int left = 0, top = 0;
    bool operator==(const SfondoPiano&) const = default;
};

// What a build leaves: the counts, the final geometry of every image and the panel's size.
struct PianoPulsanti {
    std::string layout;
    std::string chiaveVariante;  // "Domotica=YES"/"Domotica=NO" for layouts that branch on a capability
    int larghezza = 0, altezza = 0;
    std::vector<TastoPiano> tasti;  // element i is key i+1
    std::vector<LedPiano> led;      // element i is LED i+1
    std::vector<SfondoPiano> sfondi;
    std::vector<std::string> avvisi;  // what could not be placed as asked
    // The layout's LED and dialog rules, as its table gives them.
    std::vector<ColoreLedTag> coloriLed;
    std::vector<GruppoLedLayout> gruppiLed;
    std::vector<RegolaDialogo> dialogo;
};

struct ModelloPannello {
    std::string lineaModello;
    std::string domotica;
};

// Picture sizes by kind and key; nullopt when the list holds no such picture.
using MisuraDi = std::function<std::optional<MisuraFigura>(int tipo, const std::string& chiave)>;

// Runs one layout for a model: creates the images from the templates, performs the steps in order and
// sets the panel's size. A step that names a missing picture or an index beyond the counts is reported
// in `avvisi` and the rest still runs.
PianoPulsanti EseguiLayout(const Layout& layout, const ModelloPannello& modello, const MisuraDi& misura);

// The key record name a panel tag stands for ("Enter" is "E", "Up" is "U", "FU2" is "FLU" ...).
std::string NomeDelRecord(const std::string& tag);
// How the panel names a key: by its record's name, the one the page grid, the link bar, Auto Link and
// the printout use, with the face's own word after it where that is another ("F_11 (MENU)"); the tag
// alone for a key with no record.
std::string NomeMostrato(const std::string& nomeRecord, const std::string& tag);
// How many keys of a plan carry a tag that is not the name of their key record for the model.
int TagDiversiDaiRecord(const PianoPulsanti& piano, const std::string& lineaModello);

// The dispatch: the plan of the model line's layout, nullopt when no layout matches. Of the numberings a
// capability chooses between, one that puts the keys under other records than the model's gives way.
std::optional<PianoPulsanti> PianoPerModello(const TabellaLayout& tabella, const ModelloPannello& modello,
                                             const MisuraDi& misura);

// The plan of a model with the shipped table and pictures; nullopt when no layout matches.
std::optional<PianoPulsanti> PianoSpedito(const ModelloPannello& modello);

// The key macro dialog's picture of key n and its LED (twips of the dialog): the picture at the
// design's 240, 2760, the LED at the offset from its key it has on the panel, as the layout's dialog
// rules place them. `led` false: the dialog shows no LED for this key.
inline constexpr int DialogoTastoLeft = 240, DialogoTastoTop = 2760, DialogoLedLeft = 630;
struct TastoNelDialogo {
    int tastoLeft = DialogoTastoLeft, tastoTop = DialogoTastoTop;
    bool led = true;
    int ledLeft = DialogoLedLeft, ledTop = DialogoTastoTop;
    bool operator==(const TastoNelDialogo&) const = default;
};
TastoNelDialogo PostoNelDialogo(const PianoPulsanti& piano, int tasto);

// Half to even, as the placement hands computed positions on.
int ArrotondaPari(double valore);

}  // namespace parvela::tasti
