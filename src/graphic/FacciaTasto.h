#pragma once
// A touch key's record being edited: its macros, its face (a picture released and pressed, or face
// texts per language), the editing of the face texts on the key, and the re-fit of a face after its
// KEYS object was resized. The dialog works on a copy, so a cancelled dialog leaves the project as it
// was; OK stores the copy through the document.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "graphic/CRect.h"
#include "graphic/EditorPagina.h"
#include "project/Progetto.h"
#include "project/StringaImmagine.h"

namespace parvela::progetto {
class DocumentoProgetto;
}

namespace parvela::grafico {

// The working colours of the KEYS object (fore, back of the released picture and of a text face,
// third, fourth: back of the pressed picture) and its font.
struct ColoriTasto {
    int32_t fore = 0, back = 0, third = 0, fourth = 0;
    int16_t font = 0;
    bool operator==(const ColoriTasto&) const = default;
};
ColoriTasto ColoriOggetto(const FunzioneGrafica& f);

// The key a KEYS object names and its size in display pixels.
struct ChiaveTasto {
    int tasto = 0;
    int larghezza = 0, altezza = 0;
};
// None when the object is not a KEYS object or its Map names no key of the page.
std::optional<ChiaveTasto> TrovaTasto(const ModelloProgetto& p, int pagina, int oggetto);

// ---- Face texts: measuring and fitting ----
// The twelve sizes of the size labels: width and height multipliers of index 0..11.
std::pair<int, int> MoltiplicatoriDimensione(int indice);
// How many sizes the dialog offers: the three tallest only with a PLC.
inline int DimensioniOfferte(bool plc) { return plc ? 12 : 9; }
// The box of a face text as the key dialog's canvas and the page draw it, display pixels: on colour
// displays the text's width in its font (0..8) and half the font's line times the height multiplier; on
// monochrome displays its cells times the width multiplier and the stored height `altezza`.
struct BoxFaccia {
    double larghezza = 0, altezza = 0;
};
BoxFaccia MisuraBoxFaccia(const std::string& testo, int font, const std::string& dimensione, bool colori, int cellaL,
                          double altezza);
// The same for a text of the dialog's face (`DisegnaOggetti`): stored into Attr (and, on colour
// displays, Attr2).
void MisuraTestoFaccia(FunzioneGrafica& o, const ContestoEditor& c);
// `RidimensionaLarghezzaTestoGrafico`: cuts `testo` at the right until X + width - 1 is within the key's
// width `K`, then stores it into Testo and Car and the width into Attr. Nothing stored when X or the
// text is empty.
void RidimensionaLarghezzaTestoGrafico(FunzioneGrafica& o, std::string& testo, int w, int K, const ContestoEditor& c);
// `RidimensionaAltezzaTestoGrafico`: moves the text up (a pixel on colour displays, a row otherwise)
// until it fits the key's height `K2`; a text that would leave the top is emptied.
void RidimensionaAltezzaTestoGrafico(FunzioneGrafica& o, std::string& testo, int h, int K2, const ContestoEditor& c);

// ---- Picture face ----
struct AdattamentoImmagine {
    int w = 0, h = 0;        // the picture's size on the key: shrunk to the key where larger
    int maxX = 0, maxY = 0;  // the largest offsets that keep it on the key
};
AdattamentoImmagine AdattaImmagine(int larghezza, int altezza, int K, int K2);
// A key-sized preview: the background colour, the picture stretched to its fitted size at (x, y).
progetto::Pixel AnteprimaImmagine(const progetto::Pixel* sorgente, int K, int K2, int x, int y, int32_t sfondo);

// ---- The edited key ----
class FacciaTasto {
public:
    // Opening (`InitPulsante`): false when the object is not a KEYS object naming a key.
    bool Apri(const ModelloProgetto& p, int pagina, int oggetto, const ContestoEditor& c, const ColoriTasto& colori);

    const ContestoEditor& Contesto() const { return c_; }
    const ChiaveTasto& Chiave() const { return chiave_; }
    int Pagina() const { return pagina_; }
    int Oggetto() const { return oggetto_; }

    // Macros and parameters, language 1 (MacroP, MacroR, ParametriP/R).
    progetto::PulsanteGrafico record;
    // The face kind chosen: the picture face when true.
    bool immagine = false;
    // Codes 160..255 from the Cyrillic set (the project's character set).
    bool cirillico = false;
    // The face texts (`OggettiFaccia`) of the current language, geometry in display pixels.
    std::vector<FunzioneGrafica> testi;
    ColoriTasto colori;

    // ---- Picture ----
    int scelta = 0;  // the preview worked on: 0 released, 1 pressed (colour displays)
    progetto::Pixel anteprime[2];
    bool PosizioneVisibile() const { return sorgente_.has_value(); }
    int OffsetX() const { return offX_; }
    int OffsetY() const { return offY_; }
    int MassimoX() const { return fit_.maxX; }
    int MassimoY() const { return fit_.maxY; }
    int32_t Sfondo(int quale) const { return quale == 1 ? colori.fourth : colori.back; }
    // A loaded bitmap: offsets 0, the maxima, the chosen preview redrawn on its background.
    void CaricaImmagine(const progetto::Pixel& img);
    // The offsets typed or stepped, each clamped to 0..its maximum; the chosen preview redrawn.
    void ImpostaOffset(int x, int y);
    // "Cancella Immagine" answered Yes: the chosen preview becomes its background.
    void CancellaImmagine();
    // The picture choice list.
    void Scegli(int quale);
    // The background button: the fourth colour for the pressed preview, else the back colour.
    void CambiaSfondo(int32_t colore);

    // ---- Face editing (canvas pixels: face pixels times the zoom) ----
    enum class Strumento { Seleziona = 1, Cancella = 2, Testo = 3 };
    Strumento strumento = Strumento::Seleziona;
    int corrente = -1;    // `TestoCorrente`
    int daCopiare = -1;   // `TestoDaCopiare`
    int moltL = 1, moltA = 1;  // `CarattereAttuale`
    bool maniglie = false;     // the eight marks around the current text are shown

    // The face text under the point, the last drawn first; -1 for none.
    int Colpito(double x, double y) const;
    CRect Rettangolo(int i) const;
    // A press; true when it deleted a text (tool Delete).
    bool Premi(bool sinistro, double x, double y);
    void Muovi(double x, double y);
    // The left release: a move is written back; with the Text tool the caller asks for the text and
    // calls NuovoTesto with the line drawn. True when the face changed.
    bool Rilascia(double x, double y);
    bool Trascinando() const { return trascina_; }
    // The texts changed under a move (a paste, a deletion by key): the text it held may be another
    // now, so the move ends here and its release writes nothing.
    void InterrompiTrascinamento() { trascina_ = false; }
    bool Disegnando() const { return disegna_; }
    const CRect& Contorno() const { return r_; }
    // The line of a new text while the Text tool is dragged (canvas pixels, normalised).
    CRect Linea() const;
    // A typed text on the line drawn: fitted into the key; false when nothing was kept.
    bool NuovoTesto(const std::string& testo, const std::string& dimensione, int font, int32_t fore, int32_t back);
    // A double click's answer on the current text; true when it changed.
    bool CambiaTesto(const std::string& testo, const std::string& dimensione, int font, int32_t fore, int32_t back);
    bool Cancella();  // the current text; false when there is none
    bool Copia();     // true when a shown text was remembered
    bool Incolla();   // true when a copy was appended
    bool PuoIncollare() const { return daCopiare >= 0 && daCopiare < int(testi.size()); }
    // Top-left corners of the eight marks, canvas pixels.
    std::vector<std::pair<double, double>> Maniglie() const;

    // Stores the copy into the project (`cmdMacro`): macros, face and, on colour displays, the
    // working colours into the KEYS object.
    void Salva(ModelloProgetto& p) const;
    // The first face-text offset that the key's record, once saved, could not carry
    // ("Text 2: X = 300 (0 .. 255)"); empty when all fit or the face is a picture.
    std::string FacciaFuoriCampo() const;

private:
    ContestoEditor c_;
    int pagina_ = 0, oggetto_ = 0, lingua_ = 1;
    ChiaveTasto chiave_;
    std::optional<progetto::Pixel> sorgente_;  // `picTmpImage`: the bitmap loaded last
    AdattamentoImmagine fit_{0, 0, 0, 0};
    int offX_ = 0, offY_ = 0;
    bool trascina_ = false, disegna_ = false;
    int presaX_ = 0, presaY_ = 0;
    double pressX_ = -1, pressY_ = -1, fineX_ = -1, fineY_ = -1;
    double premutoX_ = -1, premutoY_ = -1;  // the press as the mouse gave it, before any snap
    bool mosso_ = false;                   // the Text tool's line was dragged since its press
    CRect r_;
    void RidisegnaAnteprima();
    void Snap(int& x, int& y) const;
};

// `ControllaVariazioneDimensioneTasto` on KEYS object `oggetto` of the page: a picture face is cut or
// extended to the new size (the project untouched when the size did not change), a text face is
// measured again in every language and each text that no longer fits is removed. Gives the removed
// texts (their Car in the language where they failed), in order, for the warnings.
struct EsitoRidimensionaTasto {
    bool cambiato = false;
    std::vector<std::string> rimossi;
};
EsitoRidimensionaTasto ControllaVariazioneDimensioneTasto(ModelloProgetto& p, int pagina, int oggetto,
                                                          const ContestoEditor& c);
constexpr int kMsgTestoRimosso = 1025, kMsgCancellaImmagine = 395;
// A face text cut at the key's right edge (with what is left); one the key cannot hold: a new one is
// not placed, a changed one stays as it was (named).
constexpr int kMsgTestoTagliatoTasto = 8105, kMsgTestoNonEntraTasto = 8103, kMsgTestoModificatoResta = 8104;
// The same as one edit of the document, with a warning for each text removed.
void AdattaTastoRidimensionato(progetto::DocumentoProgetto& doc, int pagina, int oggetto, const ContestoEditor& c);
// The warnings of a re-fit.
void AvvisaTestiRimossi(const EsitoRidimensionaTasto& e);

}  // namespace parvela::grafico
