#include "text/FileTestiLingua.h"
#include "text/FileTestiComune.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <set>

#include "catalogue/FinestraAllarme.h"
#include "common/CaratteriTerminale.h"
#include "common/Codifica.h"
#include "common/Indice.h"
#include "common/OffsetLingua.h"
#include "common/Testo.h"
#include "project/CelleVariabile.h"
#include "project/DocumentoProgetto.h"
#include "project/StrutturaProgetto.h"
#include "project/Testi.h"
#include "text/CodificaFileTesti.h"
#include "text/TabellaTesti.h"

namespace parvela::text {

using progetto::Lingua;
using progetto::ModelloProgetto;
using progetto::Pagina;
using progetto::ProfiloTerminale;
using progetto::Ub;
using progetto::Variabile;

namespace {

using namespace file_testi;


bool SoloBlanchi(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

std::string_view SenzaBlanchiIniziali(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    return s.substr(i);
}

enum class TipoBlocco { PAG, ALL, VAR_STR, VAR_BIT, PULS };

// A line views the import's text, which outlives every block and refusal made of it.
struct Riga {
    std::string_view testo;
    int numero = 0;  // in the file, from 1
};

// A block keeps its lines up to its last one that is not blank: a run of blank lines is only
// counted until a text follows it, so a file of line ends costs no memory.
struct Blocco {
    TipoBlocco tipo;
    int numero = 0;
    Riga testa;
    std::vector<Riga> righe;
    std::size_t totale = 0;  // lines up to the next head, blank lines at the end included
};

// No block of a project the reader opens has this many lines.
constexpr std::size_t kMaxRigheBlocco = 65536;
// The most pages a project file can hold.
constexpr int kMassimoPagine = 9999;

// A head: its key word after leading blanks, any letter case, then the block number. Text lines
// always begin with STX, so they are never taken for a head.
bool LeggiTesta(std::string_view riga, bool grafico, TipoBlocco& tipo, std::string& numero) {
    const std::string_view s = SenzaBlanchiIniziali(riga);
    static const std::pair<const char*, TipoBlocco> chiavi[] = {{"VAR_STR", TipoBlocco::VAR_STR},
                                                               {"VAR_BIT", TipoBlocco::VAR_BIT},
                                                               {"PULS", TipoBlocco::PULS},
                                                               {"PAG", TipoBlocco::PAG},
                                                               {"ALL", TipoBlocco::ALL}};
    for (const auto& [chiave, t] : chiavi) {
        const std::string_view c = chiave;
        if (s.size() < c.size() || !comune::UgualiSenzaMaiuscole(s.substr(0, c.size()), c)) continue;
        if (t == TipoBlocco::PULS && !grafico) return false;
        tipo = t;
        numero = comune::Maiuscolo(s.substr(c.size()));
        return true;
    }
    return false;
}

struct ErroreRiga {
    MotivoImport motivo;
    Riga riga;
    int valore = 0;
};

[[noreturn]] void Rifiuta(MotivoImport m, const Riga& r, int valore = 0) { throw ErroreRiga{m, r, valore}; }

// A line framed by STX at both ends. A line that has lost either frame was cut or mistyped: taking
// its first or last byte for the frame would lose a character without a word.
void Incorniciata(const Riga& r) {
    if (r.testo.size() < 2 || r.testo.front() != kStx || r.testo.back() != kStx) Rifiuta(MotivoImport::RigaTroncata, r);
}

// A text between STX bytes of a text project's string line.
std::string TraCornici(const Riga& r) {
    Incorniciata(r);
    return std::string(r.testo.substr(1, r.testo.size() - 2));
}

// A graphic project's string line: the text up to the last STX, glyph 2 of the terminal fonts
// inside it included (a string of that glyph alone is three STX bytes); a blank line is an empty text.
std::string FinoUltimoStx(const Riga& r) {
    const std::string_view riga = r.testo;
    if (SoloBlanchi(riga)) return {};
    const std::size_t p = riga.rfind(kStx);
    if (p == std::string_view::npos || p < 1 || riga.front() != kStx) Rifiuta(MotivoImport::RigaTroncata, r);
    // A text typed after the closing frame has no place: taken for the line's end it would be lost.
    if (!SoloBlanchi(riga.substr(p + 1))) Rifiuta(MotivoImport::FuoriCornice, r);
    return std::string(riga.substr(1, p - 1));
}

// The parts view the line: a file holds a line for every text object, and copies of them were
// most of an import's allocations.
void Dividi(std::string_view s, char separatore, std::vector<std::string_view>& parti) {
    parti.clear();
    std::size_t da = 0;
    for (std::size_t a; (a = s.find(separatore, da)) != std::string_view::npos; da = a + 1)
        parti.push_back(s.substr(da, a - da));
    parti.push_back(s.substr(da));
}

// A line split at its STX bytes holds its fields and texts in parts 1 to `ultimo`: anything but
// blanks before its first frame or after the last it has a place for would be dropped without a word.
void NienteFuoriCornice(const std::vector<std::string_view>& parti, std::size_t ultimo, const Riga& r) {
    for (std::size_t i = 0; i < parti.size(); ++i)
        if ((i == 0 || i > ultimo) && !SoloBlanchi(parti[i])) Rifiuta(MotivoImport::FuoriCornice, r);
}

int NumeroCampo(std::string_view campo, const Riga& r) {
    const auto n = comune::InteroDecimale(campo);
    if (!n || *n < 0 || *n > 9999) Rifiuta(MotivoImport::Campo, r);
    return static_cast<int>(*n);
}

// A text the file gives for a place that holds `ora` (nullptr: none yet): held to what the text table
// lets a row carry there, `massimo` characters and no code 0, which would end it on the terminal.
// The text the place holds already comes back as it is, however long.
void TestoAmmesso(std::string_view nuovo, const std::string* ora, std::size_t massimo, const Riga& r) {
    if (ora && *ora == nuovo) return;
    if (nuovo.find('\0') != std::string_view::npos) Rifiuta(MotivoImport::CodiceZero, r);
    if (nuovo.size() > massimo) Rifiuta(MotivoImport::TestoLungo, r, static_cast<int>(massimo));
}

// Writes a value where it differs, and keeps count: an import of the texts a language already
// has is not an edit.
struct Cambi {
    bool fatto = false;
    template <class T>
    void operator()(T& dest, T valore) {
        if (dest == valore) return;
        dest = std::move(valore);
        fatto = true;
    }
    void operator()(comune::StringaCompatta& dest, std::string_view valore) {
        if (dest == valore) return;
        dest = valore;
        fatto = true;
    }
    template <class V>
    void Almeno(V& v, int n) {
        if (Ub(v) >= n) return;
        progetto::RedimPreserve(v, n);
        fatto = true;
    }
};

// A cell the file shows as the writer wrote it (its character; an empty alarm cell as a space) keeps
// its text whole: the reverse mark after a character is not in the file. The glyphs 0 and 2 of the
// terminal fonts are written as their byte, which the reader takes for an empty page cell and for
// a frame: such a byte in the cell's place leaves the glyph as it was.
bool CellaComeEra(const std::string& ora, const std::string& letta, bool allarme) {
    if (ora.empty()) return letta.empty() || (allarme && letta == " ");
    if (letta.empty()) return ora.front() == '\0';
    return letta.size() == 1 && letta.front() == ora.front();
}

// The text a cell read from a row takes: an STX between the frames is a blank.
std::string TestoLetto(const std::string& letta) { return letta.size() == 1 && letta.front() == kStx ? " " : letta; }

// One checked block's texts, written into the language they go to once the whole file is checked.
using Scrittura = std::function<void(Lingua&, Cambi&)>;

// Pixels from a column or row: an object that lies off the cell grid keeps its own place when it
// is still in the cell the file names. A cell that the room's first pixel `inizio` lies in (an alarm
// window's frame) takes the object at the room's edge.
std::string PixelCella(const std::string& proprio, int cella, int dimensione, int inizio) {
    const double v = comune::Val(proprio);
    if (static_cast<int>(std::floor(v / dimensione)) == cella && v >= inizio) return proprio;
    return std::to_string(std::max(cella * dimensione, inizio));
}

// Checks each block against the project and keeps what it would write: nothing of the texts is
// replaced until every block has been checked. Added pages, alarms and the new language are in
// the model already (they are what the blocks are checked against).
class Lettore {
public:
    Lettore(ModelloProgetto& p, const ProfiloTerminale& t, int d)
        : p_(p), t_(t), d_(d), cw_(Cella(t.LarghezzaPixel, t.N_cols)), ch_(Cella(t.AltezzaPixel, t.N_rows)),
          stanze_{StanzaTestoGrafico(t, false), StanzaTestoGrafico(t, true)}, linea_(CaratteriLineaTesto(t)),
          stringhe_(Usate(p, t, "STR")), bit_(Usate(p, t, "BIT_STR")) {}

    void Controlla(const Blocco& b, const StrutturaImport& s) {
        // The writer gives every block once: of a block given twice, one would lose its texts.
        if (!visti_.insert({b.tipo, b.numero}).second) Rifiuta(MotivoImport::BloccoRipetuto, b.testa, b.numero);
        if (t_.Grafico()) Grafico(b);
        else Testo(b, s);
    }

    // Writes what the checked blocks hold, in file order (the text objects' edits after the rest:
    // each block writes places of its own); true when a text changed.
    bool Scrivi() {
        Cambi c;
        for (const Scrittura& s : scritture_) s(L(), c);
        for (const ScritturaTesto& s : testi_) Scrivi(s, L(), c);
        return c.fatto;
    }

private:
    Lingua& L1() { return p_.Lingue[1]; }
    Lingua& L() { return p_.Lingue[comune::Z(d_)]; }

    // Line i of a block; a blank line at the block's end is there though not kept, and a line past
    // the block's end is missing: the block was cut.
    static Riga RigaDi(const Blocco& b, std::size_t i) {
        if (i < b.righe.size()) return b.righe[i];
        const int numero = b.testa.numero + 1 + static_cast<int>(i);
        if (i < b.totale) return {{}, numero};
        Rifiuta(MotivoImport::RigaTroncata, {{}, b.testa.numero + 1 + static_cast<int>(b.totale)});
    }

    // Line i of a block as a text: the blank lines after its last text close the block. Taken for
    // texts they would empty them, and shift the ones before, where a line was removed by hand.
    static Riga TestoDi(const Blocco& b, std::size_t i) {
        if (i >= b.righe.size()) Rifiuta(MotivoImport::RigaTroncata, {{}, b.testa.numero + 1 + static_cast<int>(i)});
        return b.righe[i];
    }

    // Every line after the ones a block's object takes must be blank: a text with no place to go
    // would be lost.
    static void NienteOltre(const Blocco& b, std::size_t usate) {
        if (b.righe.size() > usate) Rifiuta(MotivoImport::RigaInPiu, b.righe[usate]);
    }

    // A row of cells: character c + 1 of the line (after its STX) goes to column c. The cells
    // with the bytes read (an STX kept as it is, see TestoLetto); a page's variable cells keep theirs.
    std::vector<std::pair<int, std::string>> Righe(const Blocco& b, int celle, bool pagina, int righe) {
        const int cols = t_.N_cols;
        std::vector<std::pair<int, std::string>> valori;
        valori.reserve(comune::Z(std::max(0, std::min(celle, righe * cols))));
        for (int r = 1; r <= righe; ++r) {
            const Riga riga = RigaDi(b, comune::Z(r));  // line 0 is the top frame
            const std::string_view s = riga.testo;
            Incorniciata(riga);
            if (int(s.size()) > cols + 2) Rifiuta(MotivoImport::TestoLungo, riga, cols);
            // A frame as the block's last line is its bottom frame: a row line is missing, and the
            // frame read as a row would blank it.
            if (comune::Z(r) + 1 >= b.righe.size() && s == std::string(comune::Z(cols + 2), kStx))
                Rifiuta(MotivoImport::RigaTroncata, riga);
            for (int c = 1; c <= cols; ++c) {
                const int j = (r - 1) * cols + c;
                const bool oltre = comune::Z(c) >= s.size() - 1;
                const char x = oltre ? '\0' : s[comune::Z(c)];
                if (j > celle) continue;
                if (pagina) {
                    if (!oltre && x == kCellaVariabile) continue;  // the variable's cell keeps its text
                    // The writer shows an empty cell as byte 0.
                    valori.emplace_back(j, oltre || x == '\0' ? std::string() : std::string(1, x));
                } else {
                    valori.emplace_back(j, oltre ? std::string() : std::string(1, x));
                }
            }
        }
        NienteOltre(b, comune::Z(righe + 2));  // the rows between their two frames
        return valori;
    }

    void Testo(const Blocco& b, const StrutturaImport& s) {
        switch (b.tipo) {
            case TipoBlocco::PAG: {
                const int k = b.numero + 1, n = Ub(L1().Pagine);
                // One past the last page adds a page; further on the file does not fit the project.
                if (k > n + 1) Rifiuta(MotivoImport::PaginaSconosciuta, b.testa, b.numero);
                if (k == n + 1) {
                    if (k > kMassimoPagine) Rifiuta(MotivoImport::TroppePagine, b.testa, kMassimoPagine);
                    if (!(s.aggiungiPagina && s.aggiungiPagina(p_))) Rifiuta(MotivoImport::PaginaSconosciuta, b.testa, b.numero);
                }
                if (k > Ub(L().Pagine)) Rifiuta(MotivoImport::PaginaSconosciuta, b.testa, b.numero);
                auto valori = Righe(b, Ub(L().Pagine[comune::Z(k)].Celle), true, t_.N_rows);
                // A cell a variable holds keeps its text, whatever the line puts there: the compile
                // sends the terminal a space for it.
                if (k <= Ub(L1().Pagine)) {
                    const auto& c1 = L1().Pagine[comune::Z(k)].Celle;
                    std::erase_if(valori, [&c1](const auto& v) { return v.first <= Ub(c1) && c1[comune::Z(v.first)].Var->inizioVariabile > 0; });
                }
                scritture_.push_back([k, valori = std::move(valori)](Lingua& l, Cambi& c) {
                    auto& celle = l.Pagine[comune::Z(k)].Celle;
                    for (const auto& [j, v] : valori)
                        if (!CellaComeEra(celle[comune::Z(j)].Carattere, v, false)) c(celle[comune::Z(j)].Carattere, progetto::TestoCella(TestoLetto(v)));
                });
                break;
            }
            case TipoBlocco::ALL: {
                const int a = b.numero + 1, n = Ub(L1().AllarmiTesto);
                if (a > n + 1) Rifiuta(MotivoImport::AllarmeSconosciuto, b.testa, b.numero);
                if (a == n + 1) {
                    // The project's own limit, checked here so that no refusal shows mid-import.
                    if (n > progetto::kMassimoAllarmi) Rifiuta(MotivoImport::TroppiAllarmi, b.testa, progetto::kMassimoAllarmi);
                    if (!(s.aggiungiAllarme && s.aggiungiAllarme(p_))) Rifiuta(MotivoImport::AllarmeSconosciuto, b.testa, b.numero);
                }
                if (a > Ub(L().AllarmiTesto)) Rifiuta(MotivoImport::AllarmeSconosciuto, b.testa, b.numero);
                // As many rows as the writer writes: the cells of the first alarm over the row width.
                const int celle = Ub(L().AllarmiTesto[1].Stringhe);
                auto valori = Righe(b, Ub(L().AllarmiTesto[comune::Z(a)].Stringhe), false, celle / std::max(1, t_.N_cols));
                scritture_.push_back([a, valori = std::move(valori)](Lingua& l, Cambi& c) {
                    auto& stringhe = l.AllarmiTesto[comune::Z(a)].Stringhe;
                    for (const auto& [j, v] : valori)
                        if (!CellaComeEra(stringhe[comune::Z(j)], v, true)) c(stringhe[comune::Z(j)], TestoLetto(v));
                });
                break;
            }
            case TipoBlocco::VAR_STR: Stringhe(b, TraCornici); break;
            case TipoBlocco::VAR_BIT: Bit(b, TraCornici); break;
            case TipoBlocco::PULS: break;
        }
    }

    void Stringhe(const Blocco& b, std::string (*testo)(const Riga&)) {
        if (comune::Z(b.numero) >= stringhe_.size()) Rifiuta(MotivoImport::VariabileSconosciuta, b.testa, b.numero);
        const int v = stringhe_[comune::Z(b.numero)];
        const int n = Ub(L1().VarStringhe[comune::Z(v)].Stringhe);
        const std::vector<std::string>* ora = v <= Ub(L().VarStringhe) ? &L().VarStringhe[comune::Z(v)].Stringhe : nullptr;
        std::vector<std::string> nuove;
        for (int r = 0; r < n; ++r) {
            const Riga riga = TestoDi(b, comune::Z(r));
            nuove.push_back(testo(riga));
            TestoAmmesso(nuove.back(), ora && r + 1 <= Ub(*ora) ? &(*ora)[comune::Z(r + 1)] : nullptr, linea_, riga);
        }
        NienteOltre(b, comune::Z(n));
        scritture_.push_back([v, n, nuove = std::move(nuove)](Lingua& l, Cambi& c) {
            auto& dest = l.VarStringhe[comune::Z(v)].Stringhe;
            c.Almeno(dest, n);
            for (int r = 1; r <= n; ++r) c(dest[comune::Z(r)], nuove[comune::Z(r - 1)]);
        });
    }

    void Bit(const Blocco& b, std::string (*testo)(const Riga&)) {
        if (comune::Z(b.numero) >= bit_.size()) Rifiuta(MotivoImport::VariabileSconosciuta, b.testa, b.numero);
        const int indice = bit_[comune::Z(b.numero)];
        for (const auto& [riga, atteso] : {std::pair{0, "BITS=0"}, std::pair{17, "BITS=1"}}) {
            const Riga r = RigaDi(b, comune::Z(riga));
            if (comune::Maiuscolo(comune::TrimSpazi(r.testo)) != atteso) Rifiuta(MotivoImport::Bit, r);
        }
        std::array<std::string, 17> falso, vero;
        const progetto::VarBitStringa* ora = indice <= Ub(L().VarBitStringhe) ? &L().VarBitStringhe[comune::Z(indice)] : nullptr;
        for (int r = 1; r <= 16; ++r) {
            const Riga f = TestoDi(b, comune::Z(r)), v = TestoDi(b, comune::Z(r + 17));
            falso[comune::Z(r)] = testo(f);
            TestoAmmesso(falso[comune::Z(r)], ora ? &ora->Falso[comune::Z(r)] : nullptr, linea_, f);
            vero[comune::Z(r)] = testo(v);
            TestoAmmesso(vero[comune::Z(r)], ora ? &ora->Vero[comune::Z(r)] : nullptr, linea_, v);
        }
        NienteOltre(b, 34);
        scritture_.push_back([indice, falso = std::move(falso), vero = std::move(vero)](Lingua& l, Cambi& c) {
            auto& v = l.VarBitStringhe[comune::Z(indice)];
            for (int r = 1; r <= 16; ++r) c(v.Falso[comune::Z(r)], falso[comune::Z(r)]), c(v.Vero[comune::Z(r)], vero[comune::Z(r)]);
        });
    }

    // The object `o` of page or alarm page `k` of a language.
    static progetto::FunzioneGrafica& Oggetto(Lingua& l, bool allarme, int k, int o) {
        return (allarme ? l.PagineAllarmi : l.Pagine)[comune::Z(k)].FunzioniGrafiche[comune::Z(o)];
    }

    // The place the first language's object was shown at, taken as its line is checked: the edit
    // keeps that, not a copy of the whole object.
    struct CellaMostrata {
        double x;
        int col, rig;
    };
    CellaMostrata Mostrata(const progetto::FunzioneGrafica& f) const {
        const double x = comune::Val(f.X);
        return {x, static_cast<int>(std::floor(x / cw_)), static_cast<int>(std::floor(comune::Val(f.Y) / ch_))};
    }

    // A text object's edit, kept as data: nearly every line of a graphic project's file is one.
    struct ScritturaTesto {
        bool allarme, altraTaglia, altroModo;
        int k, o, col, rig;
        CellaMostrata mostrata;
        std::string attr, modo, car;
    };

    // A language after the first holds the place, size and mode of its objects as the first has them
    // in the file (the file keeps them once), and the file shows the first's: what the file gives as
    // it was shown leaves the object's own alone, so that a file of what the project holds is no edit.
    static void Geometria(progetto::FunzioneGrafica& f, const CellaMostrata& mostrata, int col, int rig, int cw, int ch,
                          const StanzaTesto& stanza, Cambi& c) {
        if (mostrata.col != col) c(f.X, PixelCella(f.X, col, cw, stanza.sinistra));
        if (mostrata.rig != rig) c(f.Y, PixelCella(f.Y, rig, ch, stanza.alto));
    }

    // The pixel column an object takes at the column the file gives: where the file leaves the cell,
    // the object keeps its own pixel in it (PixelCella). A place the file moves the object to past its
    // room's right or bottom edge (an alarm's: the alarm window's area), or to a cell wholly left of or
    // above it, is refused.
    long ColonnaNellaStanza(bool allarme, int col, int rig, const Riga& r, const CellaMostrata& mostrata) const {
        const StanzaTesto& stanza = stanze_[allarme];
        const long x = col == mostrata.col ? static_cast<long>(mostrata.x)
                                           : std::max(static_cast<long>(col) * cw_, static_cast<long>(stanza.sinistra));
        if ((col != mostrata.col || rig != mostrata.rig) && (x > stanza.destra || static_cast<long>(rig) * ch_ > stanza.basso))
            Rifiuta(MotivoImport::Campo, r);
        if ((col != mostrata.col && static_cast<long>(col + 1) * cw_ <= stanza.sinistra) ||
            (rig != mostrata.rig && static_cast<long>(rig + 1) * ch_ <= stanza.alto))
            Rifiuta(MotivoImport::Campo, r);
        return x;
    }

    // The characters a text object has room for at the place and size the file gives.
    int SpazioTesto(bool allarme, int col, int rig, const std::string& attr, const Riga& r,
                    const CellaMostrata& mostrata) const {
        return static_cast<int>(CaratteriTestoGrafico(t_, ColonnaNellaStanza(allarme, col, rig, r, mostrata), attr, allarme));
    }

    void OggettoTesto(bool allarme, int k, int o, const Riga& r, const progetto::FunzioneGrafica& mostrato) {
        // STX col,row,size,mode STX text STX. The text runs to the last STX: glyph 2 of the terminal
        // fonts is written as its byte, and one inside or at the end of a text stays in it.
        auto& parti = parti_;
        Dividi(r.testo, kStx, parti);
        // A line without its closing STX may have been cut inside its text.
        if (parti.size() < 4) Rifiuta(MotivoImport::RigaTroncata, r);
        if (!SoloBlanchi(parti.front()) || !SoloBlanchi(parti.back()))
            Rifiuta(MotivoImport::FuoriCornice, r);
        std::string testo(parti[2]);
        for (std::size_t i = 3; i + 1 < parti.size(); ++i) testo.append(1, kStx).append(parti[i]);
        auto& campi = campi_;
        Dividi(parti[1], ',', campi);
        if (campi.size() != 4) Rifiuta(MotivoImport::Campo, r);
        const int col = NumeroCampo(campi[0], r), rig = NumeroCampo(campi[1], r);
        // The text stays within its place's row, as the text table holds it: a longer one is refused,
        // never cut. The editor bounds a text by its font's pixels, so the text the object holds already
        // may be longer, and comes back as it is where it is (or further left) at its size.
        const CellaMostrata mostrata = Mostrata(mostrato);
        std::string attr(campi[2]);
        const int spazio = SpazioTesto(allarme, col, rig, attr, r, mostrata);
        const bool suo = testo == Oggetto(L(), allarme, k, o).Car && attr == mostrato.Attr3 && col <= mostrata.col;
        if (int(testo.size()) > spazio && !suo) Rifiuta(MotivoImport::TestoLungo, r, spazio);
        if (testo != Oggetto(L(), allarme, k, o).Car && testo.find('\0') != std::string::npos)
            Rifiuta(MotivoImport::CodiceZero, r);
        std::string modo(campi[3]);
        while (!modo.empty() && modo.back() == ' ') modo.pop_back();
        std::string_view modoMostrato = mostrato.Modo;
        while (!modoMostrato.empty() && modoMostrato.back() == ' ') modoMostrato.remove_suffix(1);
        const bool altraTaglia = attr != mostrato.Attr3, altroModo = modo != modoMostrato;
        testi_.push_back({allarme, altraTaglia, altroModo, k, o, col, rig, mostrata, std::move(attr), std::move(modo),
                          std::move(testo)});
    }

    void Scrivi(const ScritturaTesto& s, Lingua& l, Cambi& c) const {
        progetto::FunzioneGrafica& f = Oggetto(l, s.allarme, s.k, s.o);
        Geometria(f, s.mostrata, s.col, s.rig, cw_, ch_, stanze_[s.allarme], c);
        if (s.altraTaglia) c(f.Attr3, s.attr);
        if (s.altroModo) c(f.Modo, s.modo);
        c(f.Car, s.car);
    }

    void OggettoMenu(int k, int o, const Riga& r, const progetto::FunzioneGrafica& mostrato) {
        // STX MENU STX col,row,size,count STX item STX ...
        auto& parti = parti_;
        Dividi(r.testo, kStx, parti);
        if (parti.size() < 3 || parti[1] != "MENU") Rifiuta(MotivoImport::RigaTroncata, r);
        auto& campi = campi_;
        Dividi(parti[2], ',', campi);
        if (campi.size() != 4) Rifiuta(MotivoImport::Campo, r);
        const int col = NumeroCampo(campi[0], r), rig = NumeroCampo(campi[1], r);
        const int voci = NumeroCampo(campi[3], r);
        if (voci > 8) Rifiuta(MotivoImport::Campo, r);
        const CellaMostrata mostrata = Mostrata(mostrato);
        ColonnaNellaStanza(false, col, rig, r, mostrata);
        // Every item the count names, each closed by its STX.
        if (parti.size() < comune::Z(voci + 4)) Rifiuta(MotivoImport::RigaTroncata, r);
        // An item past the count would not be taken.
        NienteFuoriCornice(parti, comune::Z(voci + 2), r);
        std::vector<std::string> testi(parti.begin() + 3, parti.begin() + 3 + voci);
        const auto& menu = L().Pagine[comune::Z(k)].MenuGrafici;
        for (std::size_t i = 0; i < testi.size(); ++i)
            TestoAmmesso(testi[i], Ub(menu) >= 1 && i + 1 < menu[1].Voci.size() ? &menu[1].Voci[i + 1].Text : nullptr,
                         kMaxVoceMenu, r);
        // The item size and count are the menu's own, kept once in language 1 as the file shows
        // them: a language after the first takes them only where the file says otherwise.
        const auto& menu1 = L1().Pagine[comune::Z(k)].MenuGrafici;
        const std::string dimMostrata = Ub(menu1) >= 1 ? menu1[1].DimItem : std::string();
        const int vociMostrate = Ub(menu1) >= 1 ? std::clamp<int>(menu1[1].NumItem, 0, 8) : 0;
        scritture_.push_back([k, o, col, rig, cw = cw_, ch = ch_, stanza = stanze_[0], dim = std::string(campi[2]),
                              testi = std::move(testi), mostrata, dimMostrata, vociMostrate](Lingua& l, Cambi& c) {
            Pagina& pg = l.Pagine[comune::Z(k)];
            progetto::FunzioneGrafica& f = pg.FunzioniGrafiche[comune::Z(o)];
            Geometria(f, mostrata, col, rig, cw, ch, stanza, c);
            c.Almeno(pg.MenuGrafici, 1);
            auto& m = pg.MenuGrafici[1];
            if (dim != dimMostrata) c(m.DimItem, dim);
            if (int(testi.size()) != vociMostrate) c(m.NumItem, static_cast<int16_t>(testi.size()));
            for (std::size_t i = 0; i < testi.size(); ++i) c(m.Voci[i + 1].Text, testi[i]);
        });
    }

    void Oggetti(const Blocco& b, std::vector<Pagina>& pagine1, std::vector<Pagina>& pagine, bool allarme) {
        const int k = b.numero + 1;
        // Graphic pages are never added from a file.
        if (k > Ub(pagine) || k > Ub(pagine1))
            Rifiuta(allarme ? MotivoImport::AllarmeSconosciuto : MotivoImport::PaginaSconosciuta, b.testa, b.numero);
        const auto& f1 = pagine1[comune::Z(k)].FunzioniGrafiche;
        Pagina& pg = pagine[comune::Z(k)];
        std::size_t r = 0;
        for (int o = 1; o <= Ub(pg.FunzioniGrafiche) && o <= Ub(f1); ++o) {
            const bool testo = DiTipo(f1[comune::Z(o)], "TEXT"), menu = !allarme && DiTipo(f1[comune::Z(o)], "MENU");
            if (!testo && !menu) continue;
            if (r >= b.righe.size()) return;  // blank lines: the rest stays as it is
            const Riga& riga = b.righe[r++];
            // A blank line leaves its object as it is.
            if (SoloBlanchi(riga.testo)) continue;
            if (testo) OggettoTesto(allarme, k, o, riga, f1[comune::Z(o)]);
            else OggettoMenu(k, o, riga, f1[comune::Z(o)]);
        }
        NienteOltre(b, r);
    }

    void Pulsanti(const Blocco& b) {
        int numero = 0;
        for (int k = 1; k <= Ub(L1().Pagine); ++k)
            for (int q = 1; q <= Ub(L1().Pagine[comune::Z(k)].PulsantiGrafici); ++q, ++numero) {
                if (numero != b.numero) continue;
                if (k > Ub(L().Pagine) || q > Ub(L().Pagine[comune::Z(k)].PulsantiGrafici)) break;
                const int facce = Ub(L1().Pagine[comune::Z(k)].PulsantiGrafici[comune::Z(q)].Testi);
                std::vector<std::string> testi;
                for (int f = 1; f <= facce; ++f) {
                    // A blank line is an empty face text, as for the other graphic texts.
                    const Riga riga = TestoDi(b, comune::Z(f - 1));
                    if (SoloBlanchi(riga.testo)) {
                        testi.emplace_back();
                        continue;
                    }
                    Incorniciata(riga);
                    testi.emplace_back(riga.testo.substr(1, riga.testo.size() - 2));
                    // The face is drawn from its place on the key: a text wider than the rest of the
                    // key would be drawn past it.
                    // The face the key holds already comes back as it is.
                    const auto& proprie = L().Pagine[comune::Z(k)].PulsantiGrafici[comune::Z(q)].Testi;
                    if (f <= Ub(proprie) && proprie[comune::Z(f)].Testo == testi.back()) continue;
                    TestoAmmesso(testi.back(), nullptr, CaratteriLineaTesto(t_), riga);
                    const std::size_t entra = CaratteriFacciaNelTasto(p_, t_, d_, k, q, f, testi.back());
                    if (entra < testi.back().size()) Rifiuta(MotivoImport::TestoLungo, riga, static_cast<int>(entra));
                }
                NienteOltre(b, comune::Z(facce));
                scritture_.push_back([k, q, facce, testi = std::move(testi)](Lingua& l, Cambi& c) {
                    auto& dest = l.Pagine[comune::Z(k)].PulsantiGrafici[comune::Z(q)].Testi;
                    c.Almeno(dest, facce);
                    for (int f = 1; f <= facce; ++f) c(dest[comune::Z(f)].Testo, testi[comune::Z(f - 1)]);
                });
                return;
            }
        Rifiuta(MotivoImport::PulsanteSconosciuto, b.testa, b.numero);
    }

    void Grafico(const Blocco& b) {
        switch (b.tipo) {
            case TipoBlocco::PAG: Oggetti(b, L1().Pagine, L().Pagine, false); break;
            case TipoBlocco::ALL: Oggetti(b, L1().PagineAllarmi, L().PagineAllarmi, true); break;
            case TipoBlocco::VAR_STR: Stringhe(b, FinoUltimoStx); break;
            case TipoBlocco::VAR_BIT: Bit(b, FinoUltimoStx); break;
            case TipoBlocco::PULS: Pulsanti(b); break;
        }
    }

    ModelloProgetto& p_;
    const ProfiloTerminale& t_;
    int d_;
    int cw_, ch_;
    StanzaTesto stanze_[2];  // a page's, an alarm's
    std::size_t linea_;      // the characters of a string or a bit's text
    std::vector<int> stringhe_, bit_;
    std::vector<Scrittura> scritture_;
    std::vector<ScritturaTesto> testi_;
    std::vector<std::string_view> parti_, campi_;  // a line's, reused from line to line
    std::set<std::pair<TipoBlocco, int>> visti_;
};

// The lines of a text one at a time, as RigheTesto reads them, with their numbers.
class LettoreRighe {
public:
    explicit LettoreRighe(std::string_view t) : t_(t), righe_(t), it_(righe_.begin()), fine_(righe_.end()) {}
    bool Prossima(std::string_view& riga) {
        if (it_ == fine_) return false;
        riga = *it_;
        ++it_;
        ++numero_;
        return true;
    }
    // Passes the blank lines from here on; returns how many.
    std::size_t SaltaVuote() {
        std::size_t n = 0;
        for (; it_ != fine_ && it_->empty(); ++it_) ++n;
        numero_ += static_cast<int>(n);
        return n;
    }
    int Numero() const { return numero_; }
    double Parte() const {
        if (t_.empty() || it_ == fine_) return 1.0;
        return static_cast<double>(it_->data() - t_.data()) / static_cast<double>(t_.size());
    }

private:
    std::string_view t_;
    comune::RigheTesto righe_;
    comune::RigheTesto::iterator it_, fine_;
    int numero_ = 0;
};

// The model name of a model line, upper-cased: "Model=QX 20" and "QX 20" name the same model.
std::string NomeModello(std::string_view riga) {
    std::string s = comune::Maiuscolo(comune::TrimSpazi(riga));
    if (comune::IniziaCon(s, "MODEL=")) s = comune::TrimSpazi(s.substr(6));
    return s;
}

// A progress report at most every so many blocks: a large project has thousands.
constexpr std::size_t kPassoAvanzamento = 64;

}  // namespace

std::vector<std::string> RigheFileTesti(std::string_view bytes) {
    std::vector<std::string> righe;
    const TestoFile f = DecodificaFileTesti(bytes);
    if (f.senzaPosto) return righe;
    LettoreRighe lettore(f.Testo());
    std::string_view r;
    while (lettore.Prossima(r)) righe.emplace_back(r);
    return righe;
}

namespace {

RisultatoImport Esito(EsitoImport e) {
    RisultatoImport r;
    r.esito = e;
    return r;
}

// What the structure routines may add to while a file is checked (a language, text pages and
// alarms, each at the end) and the session places they move. A refused file puts it back whole.
class FormaProgetto {
public:
    explicit FormaProgetto(const ModelloProgetto& p)
        : lingue_(p.Lingue.size()), pagina_(p.Flag.PaginaCorrente), allarme_(p.Flag.AllarmeCorrente),
          lingua_(p.Flag.LinguaCorrente) {
        for (const Lingua& l : p.Lingue) misure_.push_back({l.Pagine.size(), l.AllarmiTesto.size(), l.PagineAllarmi.size()});
    }
    // The session as it was: the import's caller makes the new language current, nothing else.
    void RipristinaSessione(ModelloProgetto& p) const {
        p.Flag.PaginaCorrente = pagina_;
        p.Flag.AllarmeCorrente = allarme_;
        p.Flag.LinguaCorrente = lingua_;
    }
    void Ripristina(ModelloProgetto& p) const {
        p.Lingue.resize(lingue_);
        for (std::size_t l = 0; l < lingue_; ++l) {
            p.Lingue[l].Pagine.resize(misure_[l][0]);
            p.Lingue[l].AllarmiTesto.resize(misure_[l][1]);
            p.Lingue[l].PagineAllarmi.resize(misure_[l][2]);
        }
        RipristinaSessione(p);
    }
    bool Cambiata(const ModelloProgetto& p) const {
        if (p.Lingue.size() != lingue_) return true;
        for (std::size_t l = 0; l < lingue_; ++l) {
            const Lingua& x = p.Lingue[l];
            if (std::array{x.Pagine.size(), x.AllarmiTesto.size(), x.PagineAllarmi.size()} != misure_[l]) return true;
        }
        return false;
    }

private:
    std::size_t lingue_;
    std::vector<std::array<std::size_t, 3>> misure_;
    int pagina_, allarme_, lingua_;
};

}  // namespace

RisultatoImport ImportaTesti(std::string_view bytes, ModelloProgetto& p, const ProfiloTerminale& t,
                             const DestinazioneImport& destinazione, const StrutturaImport& struttura,
                             const std::function<void(double)>& avanzamento) {
    if (bytes.empty() || Ub(p.Lingue) < 1 || !(t.Testo() || t.Grafico())) return Esito(EsitoImport::FileVuoto);
    const auto errore = [](const ErroreRiga& e, int lingua) {
        RisultatoImport r = Esito(EsitoImport::Errore);
        r.riga = e.riga.testo, r.lingua = lingua, r.numeroRiga = e.riga.numero, r.motivo = e.motivo, r.valore = e.valore;
        return r;
    };
    const TestoFile file = DecodificaFileTesti(bytes);
    if (file.senzaPosto)
        return errore({file.rotto ? MotivoImport::CarattereRotto : MotivoImport::Carattere, {file.rigaSenzaPosto, file.numeroRiga},
                       file.rotto ? 0 : file.codice},
                      0);
    LettoreRighe righe(file.Testo());
    std::string_view r;
    // The header: the project path (a file may begin at its model line), model, name, date.
    if (!righe.Prossima(r)) return Esito(EsitoImport::FileVuoto);
    if (!comune::IniziaCon(SenzaBlanchiIniziali(r), "MODEL") && !righe.Prossima(r))
        return errore({MotivoImport::TestaIncompleta, {{}, righe.Numero() + 1}}, 0);
    const std::string modello = NomeModello(r);
    if (modello.empty() || modello != NomeModello(p.Dati.Modello)) {
        RisultatoImport e = Esito(EsitoImport::ModelloErrato);
        e.riga = std::string(r);
        e.numeroRiga = righe.Numero();
        return e;
    }
    if (!righe.Prossima(r)) return errore({MotivoImport::TestaIncompleta, {{}, righe.Numero() + 1}}, 0);
    // Stored as the project file gives it back: without the blanks that end it. A zero byte there
    // would leave a project file that does not open again.
    if (r.find('\0') != std::string_view::npos) return errore({MotivoImport::NomeCodiceZero, {r, righe.Numero()}}, 0);
    const std::string nomeProgetto = progetto::ComeRiletto(r);
    if (!righe.Prossima(r)) return errore({MotivoImport::TestaIncompleta, {{}, righe.Numero() + 1}}, 0);

    // The structure the file needs is added as the blocks ask for it and taken away again when the
    // file is refused; the texts are written only once every block has been checked.
    const FormaProgetto forma(p);
    const auto rifiuta = [&](RisultatoImport r) {
        forma.Ripristina(p);
        return r;
    };
    int d = destinazione.lingua;
    if (destinazione.sovrascrivi) {
        if (d < 1 || d > Ub(p.Lingue)) return Esito(EsitoImport::Errore);
    } else {
        // Never the last language in place of a new one.
        const int prima = Ub(p.Lingue);
        if (!struttura.aggiungiLingua || !struttura.aggiungiLingua(p) || Ub(p.Lingue) != prima + 1)
            return rifiuta(Esito(EsitoImport::LinguaNonAggiunta));
        d = Ub(p.Lingue);
    }

    // Each block is checked when the next head or the END line closes it. The file ends at its
    // END line.
    const bool grafico = t.Grafico();
    Lettore lettore(p, t, d);
    std::optional<Blocco> blocco;
    std::size_t vuote = 0, controllati = 0;
    const auto chiudi = [&] {
        if (!blocco) return;
        blocco->totale = blocco->righe.size() + vuote;
        lettore.Controlla(*blocco, struttura);
        blocco.reset();
        if (avanzamento && ++controllati % kPassoAvanzamento == 0) avanzamento(righe.Parte());
    };
    try {
        bool fine = false;
        while (righe.Prossima(r)) {
            // Blank lines first and cheaply: a file may hold millions.
            if (r.empty()) {
                const std::size_t altre = righe.SaltaVuote();
                if (blocco) vuote += 1 + altre;
                continue;
            }
            const int numero = righe.Numero();
            if (comune::UgualiSenzaMaiuscole(SenzaBlanchiIniziali(r), "END")) {
                chiudi();
                fine = true;
                break;
            }
            TipoBlocco tipo;
            std::string cifre;
            if (LeggiTesta(r, grafico, tipo, cifre)) {
                chiudi();
                const auto n = comune::InteroDecimale(cifre);
                if (!n || *n < 0 || *n > 99999) Rifiuta(MotivoImport::NumeroBlocco, {r, numero});
                blocco = Blocco{tipo, static_cast<int>(*n), {r, numero}, {}, 0};
                vuote = 0;
            } else if (!blocco) {
                // Before the first block only the language's name: a text there would go nowhere
                // (a head mistyped, say), so it is refused rather than passed over.
                if (!SoloBlanchi(r) && !comune::IniziaCon(comune::Maiuscolo(SenzaBlanchiIniziali(r)), "NOME LINGUA"))
                    Rifiuta(MotivoImport::RigaInPiu, {r, numero});
            } else {
                if (r.find_first_not_of(' ') == std::string_view::npos) {
                    ++vuote;
                    continue;
                }
                if (blocco->righe.size() + vuote >= kMaxRigheBlocco) Rifiuta(MotivoImport::RigaInPiu, {r, numero});
                for (; vuote > 0; --vuote) blocco->righe.push_back({{}, numero - static_cast<int>(vuote)});
                blocco->righe.push_back({r, numero});
            }
        }
        if (!fine) Rifiuta(MotivoImport::SenzaFine, {{}, righe.Numero()});
    } catch (const ErroreRiga& e) {
        return rifiuta(errore(e, d));
    }
    RisultatoImport esito;
    esito.lingua = d;
    esito.lingueCambiate = lettore.Scrivi() || forma.Cambiata(p);
    esito.nomeCambiato = p.Dati.NomeProgetto != nomeProgetto;
    p.Dati.NomeProgetto = nomeProgetto;
    forma.RipristinaSessione(p);
    if (avanzamento) avanzamento(1.0);
    return esito;
}

RisultatoImport ImportaNelDocumento(progetto::DocumentoProgetto& documento, std::string_view bytes,
                                    const ProfiloTerminale& t, const DestinazioneImport& destinazione,
                                    const StrutturaImport& struttura, const std::function<void(double)>& avanzamento) {
    // The edit reports the parts the import really changed, so that it needs no copy of the
    // project to tell.
    class ModificaImport : public progetto::Modifica {
    public:
        explicit ModificaImport(const std::function<RisultatoImport(ModelloProgetto&)>& importa) : importa_(importa) {}
        unsigned Applica(ModelloProgetto& p) override {
            esito = importa_(p);
            if (esito.esito != EsitoImport::Fatto) return 0;
            return (esito.lingueCambiate ? progetto::ParteLingue : 0u) | (esito.nomeCambiato ? progetto::ParteDati : 0u);
        }
        // Refused while a long operation holds the project.
        RisultatoImport esito = Esito(EsitoImport::Errore);

    private:
        const std::function<RisultatoImport(ModelloProgetto&)>& importa_;
    };
    const std::function<RisultatoImport(ModelloProgetto&)> importa = [&](ModelloProgetto& p) {
        return ImportaTesti(bytes, p, t, destinazione, struttura, avanzamento);
    };
    ModificaImport m(importa);
    documento.Esegui(m);
    return m.esito;
}

StatoTraduzione& Traduzione() {
    static StatoTraduzione s;
    return s;
}

void ResetTraduzione() { Traduzione() = StatoTraduzione{}; }

}  // namespace parvela::text
