#pragma once
// The core of the two character-grid editors (text pages and text alarms): cursor and key handling,
// zones and their clipboard, the cell paste engine, alignment, the variable checks and the loaders.
// No windows here: a window shows the model through Ridisegna and feeds keys and mouse cells in.
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/Testo.h"
#include "project/DocumentoProgetto.h"
#include "project/StrutturaProgetto.h"

namespace parvela::text {

using progetto::Cella;
using progetto::ContestoModifica;

// What the two editors share: the cursor cell, the editor activated last and the zone clipboard.
struct StatoTesto {
    int CellaCorrente = 1;
    int EditorAllarmiAttivo = 0;
    bool AppuntiZonaPagina = false, AppuntiZonaAllarme = false, AppuntiPagina = false, AppuntiAllarme = false;
    std::vector<Cella> CelleZonaPagina;           // 1-based, the whole page at copy time
    std::vector<std::string> CelleZonaAllarme;    // 1-based, the alarm's cell texts at copy time
    std::vector<progetto::Pagina> PaginaAppunti;                // whole page, by language (cells only)
    std::vector<progetto::PulsantePagina> TastiAppunti;         // the copied page's key macros
    std::vector<std::vector<std::string>> AllarmeAppunti;       // whole alarm: cell texts by language
    int AngoloCopia1 = 0, AngoloCopia2 = 0;
    int ColonneCopia = 0;                         // columns of the grid the snapshot was taken on
    bool SpostamentoRifiutato = false;
    bool TastieraCirillica = false;               // the keyboard menu's Cyrillic item is checked
    bool AnnuncioAllarme = false;                 // the alarm editor is telling the program the alarm it loaded
    // The document, and its project (Sostituzioni), that CellaCorrente is of.
    const progetto::DocumentoProgetto* DocumentoCella = nullptr;
    unsigned ProgettoCella = 0;

    // Language `lingua` was deleted and the later ones moved down: the whole page and alarm snapshots
    // drop its texts, so that a paste gives every remaining language its own.
    void TogliLingua(int lingua);
};

// The one state both editors of the program share.
StatoTesto& StatoEditoriTesto();

// A rectangle of cells from two corner cells, whichever way it was dragged.
struct Zona {
    int primaRiga = 0, ultimaRiga = 0;  // from 0
    int primaColonna = 1;               // from 1
    int colonneMenoUno = 0;
};
Zona ZonaDaAngoli(int a, int b, int nCols);

// String numbers of the messages the editors show.
constexpr int kMsgLimiteVariabili = 847, kMsgSpostaVariabile = 226, kTitoloProgrammazione = 203;
constexpr int kMsgAllineaVariabile = 138, kTitoloAllineamento = 139;
constexpr int kMsgCopiaNonEntra = 9678;
constexpr int kLimiteVariabili = 32;

// What a text editor works with besides the project: the terminal, the messages and the UI language.
struct AmbienteTesto {
    const progetto::ProfiloTerminale& t;
    progetto::InterfacciaProgetto& ui;
    int offsetLingua = 10000;
};

class EditorTesto {
public:
    // The editor works on the document's project: every change it makes goes through the document,
    // so the modified flag and the change notices follow real edits.
    EditorTesto(progetto::DocumentoProgetto& documento, const AmbienteTesto& ambiente, StatoTesto& s, bool allarmi);

    bool Allarmi() const { return allarmi_; }
    // The project's character set is Cyrillic: cells show the Cyrillic glyphs.
    // The set is read as a number, as the pickers read it; only set 1 is the Cyrillic one here.
    bool Cirillico() const { return comune::Val(c_.p.Dati.setCaratteri) == 1; }
    int Colonne() const { return std::max(1, c_.t.N_cols); }
    int Righe() const { return std::max(0, c_.t.N_rows); }
    int Celle() const { return Colonne() * Righe(); }
    int Riga(int cella) const { return (cella - 1) / Colonne(); }

    // The shown text of a cell (current language of the current page or alarm); " " when missing.
    std::string Testo(int cella) const;
    // The texts of every cell in the language shown, in cell order (null where a cell has none): one
    // lookup for a whole repaint instead of one per cell.
    void TestiCelle(std::vector<std::optional<std::string_view>>& testi) const;
    // The language-1 record of a page cell; nullptr in the alarm editor or out of range.
    const Cella* Record(int cella) const;

    int AngoloZona1 = 1, AngoloZona2 = 1;

    // Called after every change the window must show.
    std::function<void()> Ridisegna;
    // Enter or double click on a page: the variable editor; false when it cannot open.
    std::function<bool()> ApriEditorVariabile;

    // Keys: a character code (-1 = nothing picked) and a key code (33..40, 46). `codiceTerminale`: the
    // code is already the terminal's (a Cyrillic letter typed as such), so the Cyrillic keyboard map,
    // which serves the Latin keys, leaves it alone.
    void KeyPress(int codice, bool codiceTerminale = false);
    void KeyDown(int tasto);
    // Puts the cursor on the first cell of a variable it landed in and sets the zone corners.
    void AggiornaPosizioneCursore();
    // Mouse: a click and a drag report cells; a drag onto a variable collapses onto it.
    void Click(int cella);
    void Trascina(int inizio, int cella);
    // First and last cell of the variable covering `cella` (the cells carrying its first-cell number).
    std::pair<int, int> EstensioneVariabile(int cella) const;

    void CopiaZonaSelezionata();
    void TagliaZonaSelezionata();
    void IncollaZonaSelezionata();
    // Clears a rectangle of the page in language `lingua`; removes the variables wholly inside it.
    void Elimina(int primaRiga, int ultimaRiga, int colonna, int colonneMenoUno, int lingua);
    // Lays the copied rectangle at `destinazione`; page cells go to `lingua`, variables to language 1.
    void CopiaTxt(const Zona& z, int destinazione, int lingua);

    void AllineaSinistra() { Allinea(-1); }
    void AllineaDestra() { Allinea(1); }
    void AllineaCentro() { Allinea(0); }

    // Whole page (every language, variables and key macros) or whole alarm (cell texts).
    void CopiaIntera();
    void TagliaIntera();
    void IncollaIntera();
    void CancellaTutto();

    bool ControllaNumeroVariabili(int limite);
    void VerificaCongruenzaVariabili();

    // Loaders and navigation; `n` is the caller's variable, corrected as the load decides.
    void CaricaPagina(int& n);
    // The page or alarm loaded last (0 before any load).
    int Caricato() const { return caricato_; }
    void CaricaAllarme(int& n);
    void Avanti();
    void Indietro();
    void Prima();
    void Ultima();

    std::string StatoPannello1() const;

private:
    progetto::DocumentoProgetto& documento_;
    ContestoModifica c_;
    StatoTesto& s_;
    bool allarmi_;

    int Lingua() const { return c_.p.Flag.LinguaCorrente; }
    // A page cell's text or an alarm cell's, where it is stored: read and written as a text, through
    // it as through a pointer (`*t = " "`, `t->size()`); false where there is none.
    class RifTesto {
    public:
        RifTesto() = default;
        explicit RifTesto(std::string* s) : s_(s) {}
        explicit RifTesto(progetto::TestoCella* c) : c_(c) {}
        RifTesto(const RifTesto&) = default;
        RifTesto& operator=(const RifTesto&) = delete;  // `*t = *u` writes a text, never the reference
        explicit operator bool() const { return s_ != nullptr || c_ != nullptr; }
        RifTesto& operator*() { return *this; }
        RifTesto* operator->() { return this; }
        RifTesto& operator=(std::string_view t) {
            if (s_) *s_ = t;
            else *c_ = t;
            return *this;
        }
        std::string_view Vista() const { return s_ ? std::string_view(*s_) : c_->Vista(); }
        std::size_t size() const { return Vista().size(); }
        void clear() {
            if (s_) s_->clear();
            else c_->clear();
        }

    private:
        std::string* s_ = nullptr;
        progetto::TestoCella* c_ = nullptr;
    };
    RifTesto TestoRif(int lingua, int cella);
    std::optional<std::string_view> TestoLetto(int lingua, int cella) const;
    std::vector<Cella>* CellePagina(int lingua);
    int NumeroVariabileIn(int cella) const;
    // Runs `f` as one edit of the document (nested calls join the outer edit); `vicinoAlCursore`:
    // it changes only cells in the cursor's row.
    void Modifica(const std::function<void()>& f, bool vicinoAlCursore = false);
    int profondita_ = 0;
    int caricato_ = 0;
    void Aggiorna() { if (Ridisegna) Ridisegna(); }
    void Ricarica();
    void Avanza();
    void CancellaCarattereCella();
    void TogliVariabile(int lingua, int cella);
    void SegnaAppunti(bool zonaPagina, bool zonaAllarme, bool pagina, bool allarme);
    // Source and destination cells of a rectangle laid at `d`, clipped to this grid and the snapshot.
    struct Coppia { int s, t, riga; };
    std::vector<Coppia> Coppie(const Zona& z, int d, int colonneSorgente, int ubSorgente) const;
    bool PerdeTesto(const std::vector<Coppia>& coppie, int lingue, int ubSorgente) const;
    void Allinea(int verso);
    void SpostaRiga(int o, int verso);
    std::string T(int id) const;
};

}  // namespace parvela::text
