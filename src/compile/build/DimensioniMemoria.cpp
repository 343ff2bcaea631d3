/*
 * Measures how much of a terminal's program and page memory its S-record images fill, and
 * separately looks for addresses that more than one record writes. Both checks pick image names
 * and start addresses from the model line and terminal settings, then walk the image line by line
 * through PerRiga. A record that begins exactly at a start address opens a run for that area, and
 * the run's highest address becomes the used figure. AnalisiDimensioni keeps its runs and last
 * addresses between calls, so a second image adds to what the first one left. CalcolaDimensioni
 * must therefore come after the last Analizza.
 */
#include "compile/build/DimensioniMemoria.h"

#include "catalogue/CartelleFirmware.h"
#include "catalogue/ConfigurazioneTerminale.h"
#include "common/FileEsterno.h"
#include "common/MessaggioRisorsa.h"
#include "common/Testo.h"
#include "platform/EventPump.h"
#include "platform/HiResTimer.h"
#include "platform/MessageSink.h"
#include "platform/ProgramFolder.h"
#include "platform/RecordS.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;
namespace pf = parvela::platform;

namespace parvela::compile {

namespace {

// The whole line must match, not just its beginning: "model=NUA_681" matches NUA_681 but not
// NUA_681D. Only the line is upper-cased, so names in the lists must be written in capitals.
bool Tra(const std::string& linea, std::initializer_list<const char*> modelli) {
    const std::string m = comune::Maiuscolo(linea);
    for (const char* nome : modelli)
        if (m == std::string("MODEL=") + nome) return true;
    return false;
}

// A hexadecimal text as a number; -1 when it holds no hexadecimal digit or anything else.
std::int64_t Esadecimale(std::string testo) {
    if (testo.size() > 2 && testo[0] == '0' && (testo[1] == 'x' || testo[1] == 'X')) testo = testo.substr(2);
    // Fifteen digits take 60 bits, so the sum below cannot overflow a signed 64-bit number or turn
    // negative and be mistaken for the failure value.
    if (testo.empty() || testo.size() > 15) return -1;
    std::int64_t v = 0;
    for (char c : testo) {
        const int d = comune::CifraEsadecimale(c);
        if (d < 0) return -1;
        v = v * 16 + d;
    }
    return v;
}

std::string Esa(std::int64_t v) {
    std::ostringstream o;
    o << std::uppercase << std::hex << v;
    return o.str();
}

// The page area starts 0x200 below the configured address: "30200" gives 0x30000. Text that is not
// a number gives 0. Marche and LimitiModello both use this result, so the address that opens the
// page run and the base subtracted from it stay the same.
std::int64_t BasePagine(const std::string& pageAddr) {
    std::int64_t v = Esadecimale(pageAddr);
    return v < 0 ? 0 : v - 0x200;
}

// The used figure is the offset of the area's last byte written, as the limit is the last offset the
// area holds: an area exactly full shows its limit.
FiguraArea Figura(const std::string& ultimo, std::int64_t fine, std::int64_t base, std::int64_t limite,
                  bool sempreZero, int idArea) {
    FiguraArea f;
    f.limite = limite;
    std::int64_t v = ultimo.empty() ? -1 : Esadecimale(ultimo);
    // The text holds where the last record starts, while fine holds the highest byte reached. With
    // text "2FFF0" and 16 data bytes, fine is 0x2FFFF; less a base of 0x20000 that is 65535,
    // exactly the limit 0xFFFF, so 100 %.
    if (!ultimo.empty() && fine > v) v = fine;
    // No run found, or an address below the base, counts as nothing used, so the figure is never
    // negative.
    f.usato = (sempreZero || v < 0 || v < base) ? 0 : v - base;
    // The percentage rounds half to even, as the size report states it.
    f.percentuale = static_cast<std::int64_t>(std::nearbyint(static_cast<double>(f.usato) * 100.0 / limite));
    // Only the bar is held within the limit; the texts and the percentage still show the real
    // excess.
    f.barra = static_cast<int>(std::clamp<std::int64_t>(f.usato, 0, limite));
    // The test uses the rounded percentage: of 65535, 59000 used gives 90 % and no warning, 60000
    // gives 92 % and a warning.
    f.avviso = f.percentuale > 90;
    f.testoDimensione = std::to_string(f.usato) + " / " + std::to_string(f.limite);
    f.testoPercentuale = std::to_string(f.percentuale) + " %";
    if (f.usato > f.limite)
        f.testoOltre = std::string(comune::TestoLingua(idArea)) + ": " + std::to_string(f.usato - f.limite);
    return f;
}

// An image read by the rule for outside files; a refused or empty image ends the check with a message.
bool Leggi(const fs::path& file, std::string& testo) {
    comune::LetturaEsterna l = comune::LeggiFileEsterno(file, comune::TipoFileEsterno::ImmagineS20);
    if (!l.ok || l.bytes.empty()) {
        comune::MessaggioRisorsa(512, 0, pf::Stile::Critical, l.ok ? std::string() : " " + l.errore);
        return false;
    }
    // The caller's text is replaced only on success; after a failure it still holds what it had
    // before.
    testo = std::move(l.bytes);
    return true;
}

// One line of an image as both checks read it.
struct RigaImmagine {
    // A view into the image being walked, valid only while that image is alive and unchanged. Text
    // to be kept has to be copied, as Analizza does into its strings.
    std::string_view testo;
    unsigned byteIndirizzo = 0;  // of an S1, S2 or S3 record; 0 for a blank line or any other
    bool letta = false;          // its count and address read
    pf::RecordS record;
    // The address as it stands in the line, as much of it as there is.
    std::string_view Indirizzo() const {
        return testo.size() > 4 ? testo.substr(4, 2 * byteIndirizzo) : std::string_view{};
    }
};

// Walks the lines of an image (CR LF, CR or LF), blank ones included, reading each S1, S2 and S3 record.
template <class F>
void PerRiga(std::string_view immagine, F&& f) {
    // Images the build's own tools wrote and checked: a lower-case "s", the data and the checksum go unjudged.
    static constexpr pf::RegoleS regole{.intera = false, .sMinuscola = true, .soloIntestazione = true};
    // One object serves all lines, so record means something only when letta is true.
    RigaImmagine r;
    std::size_t pos = 0;
    while (pos < immagine.size()) {
        std::size_t fine = immagine.find_first_of("\r\n", pos);
        if (fine == std::string_view::npos) fine = immagine.size();
        r.testo = immagine.substr(pos, fine - pos);
        pos = fine + 1;
        // CR LF is taken as one line end. Without this step each such pair would yield an extra
        // blank line, and a blank line ends the runs in Analizza.
        if (fine < immagine.size() && immagine[fine] == '\r' && pos < immagine.size() && immagine[pos] == '\n') ++pos;
        const bool dati = r.testo.size() >= 2 && (r.testo[0] == 'S' || r.testo[0] == 's') && r.testo[1] >= '1' &&
                          r.testo[1] <= '3';
        r.byteIndirizzo = dati ? pf::ByteIndirizzoS(r.testo[1]) : 0;
        r.letta = dati && pf::LeggiRecordS(r.testo, r.record, regole) == pf::DifettoS::Nessuno;
        f(r);
    }
}

// A negative bound means the range is still empty. Each end moves on its own, so the result is the
// span from lowest to highest, gaps included.
void Estendi(std::int64_t& da, std::int64_t& a, std::int64_t inizio, std::int64_t fine) {
    if (da < 0 || inizio < da) da = inizio;
    if (a < 0 || fine > a) a = fine;
}

// Addresses are padded to six digits but never cut: 0x20000 shows as 020000, 0x8080000 as 8080000.
std::string Intervallo(std::int64_t da, std::int64_t a) {
    auto esa = [](std::int64_t v) {
        std::string t = Esa(v);
        return std::string(t.size() < 6 ? 6 - t.size() : 0, '0') + t;
    };
    return esa(da) + "-" + esa(a);
}

}  // namespace

// Collects the byte range of each readable record with data, whether or not it belongs to a run,
// then sorts the ranges and compares them. The runs only supply the program and page ranges
// reported next to the overlap.
Sovrapposizione TrovaSovrapposizione(const std::string& immagine, const MarcheDimensioni& marche) {
    const std::int64_t marcaProgramma = Esadecimale(marche.programma);
    const std::int64_t marcaPagine = Esadecimale(marche.pagine);
    Sovrapposizione s;
    std::vector<std::pair<std::int64_t, std::int64_t>> record;
    bool inProgramma = false, inPagine = false;
    PerRiga(immagine, [&](const RigaImmagine& r) {
        if (r.testo.empty()) return;  // a blank line ends no run
        if (!r.letta || r.record.n == 0) {
            inProgramma = inPagine = false;
            return;
        }
        const std::int64_t da = r.record.indirizzo, a = da + std::int64_t(r.record.n) - 1;
        // While a program run is open, the page start address does not end it. A program that
        // grows past that address is thus reported at its full extent, unlike in Analizza, where
        // the page start takes over.
        if (da == marcaProgramma) {
            inProgramma = true;
            inPagine = false;
        } else if (da == marcaPagine && !inProgramma) {
            inPagine = true;
        }
        if (inProgramma) Estendi(s.programmaDa, s.programmaA, da, a);
        if (inPagine) Estendi(s.pagineDa, s.pagineA, da, a);
        record.emplace_back(da, a);
    });
    std::sort(record.begin(), record.end());
    std::int64_t finora = -1, da2 = -1, a2 = -1;
    for (const auto& [da, a] : record) {
        // finora is the highest end among earlier records, not just the previous one, so a short
        // record inside a long one does not hide a later clash. Records 20000-200FF and
        // 20080-2017F give 20080-200FF. Several clashes merge into one span that may include clean
        // addresses between them.
        if (finora >= da) Estendi(da2, a2, da, std::min(a, finora));
        finora = std::max(finora, a);
    }
    s.trovata = da2 >= 0;
    s.da = da2;
    s.a = a2;
    return s;
}

std::string SovrapposizioneImmagini(const fs::path& cartellaModello, const catalogo::ConfigurazioneTerminale& ct) {
    const FileDimensioni file = FileImmaginiModello(ct.LineaModello);
    const MarcheDimensioni marche = Marche(ct);
    // Each image is checked against itself only, and the first one with an overlap supplies the
    // message. An empty result means none was found.
    for (const std::string& nome : {file.primo, file.secondo}) {
        if (nome.empty()) continue;
        const fs::path percorso = pf::FindIgnoringCase(cartellaModello, nome);
        comune::LetturaEsterna l = comune::LeggiFileEsterno(percorso, comune::TipoFileEsterno::ImmagineS20);
        if (!l.ok) continue;  // a missing or unreadable image is the memory check's to report
        const Sovrapposizione s = TrovaSovrapposizione(l.bytes, marche);
        if (!s.trovata) continue;
        std::string testo = std::string(comune::TestoLingua(9863)) + " " + percorso.string();
        if (s.programmaDa >= 0)
            testo += "\r" + std::string(comune::TestoLingua(9864)) + " " + Intervallo(s.programmaDa, s.programmaA);
        if (s.pagineDa >= 0)
            testo += "\r" + std::string(comune::TestoLingua(9865)) + " " + Intervallo(s.pagineDa, s.pagineA);
        testo += "\r" + std::string(comune::TestoLingua(9866)) + " " + Intervallo(s.da, s.a);
        return testo;
    }
    return {};
}

// Two names mean that the page figure is taken from the second image; one name means that both
// areas are measured in the same image. An empty first name marks an unknown model, which
// ControllaDimensioneFile refuses.
FileDimensioni FileImmaginiModello(const std::string& linea) {
    if (Tra(linea, {"NUA_681D", "HOV_52",  "HOV_610", "BRE_610", "BRE_610D", "WYL_31D", "WYL_35D",
                    "WYL_41DR", "WYL_41DS", "WYL_43D", "QO_650D", "CIL_31D", "HOR_610D", "HOR_620D",
                    "QO_674D",  "QO_683D", "QO_683AD", "QO_683M", "QO_683P", "QO_692P", "QO_692A",
                    "QO_705",   "QO_716",  "QO_721",  "QO_721R", "QO_734",  "QO_735",  "QO_745"}))
        return {"plc.s20", "pages.s20"};
    if (Tra(linea, {"NUA_630", "NUA_680", "NUA_681", "NUA_780", "WYL_31", "WYL_33", "WYL_35", "WYL_37", "WYL_41",
                    "WYL_41R", "WYL_41S", "WYL_43", "JA_39", "JA_47"}))
        return {"plc.s20", ""};
    if (Tra(linea, {"HOV_58",  "QO_660C", "QO_660M", "QO_660N", "QO_660S", "QO_670",  "QO_670M",
                    "QO_670N", "QO_670O", "QO_671",  "QO_671I", "QO_671M", "BRE_620", "BRE_640",
                    "QO_685",  "QO_686",  "QO_686C", "QO_690B", "QO_690R", "BRE_760", "QO_691",
                    "QO_711R", "QO_711S", "QO_711Q", "WYL_45",  "QO_719",  "QO_722",  "DUX"}))
        return {"user.s20", ""};
    return {};
}

// The order of the tests decides when several settings apply: the ARM setting wins over Can_Open,
// which wins over Micro36109 and the model list. Only the ARM case ignores Page_Addr.
MarcheDimensioni Marche(const catalogo::ConfigurazioneTerminale& ct) {
    const std::string pagine = Esa(BasePagine(ct.Page_Addr));
    if (comune::Maiuscolo(ct.CpuARM).find("YES") != std::string::npos) return {"08080000", "080C0000"};
    if (comune::Maiuscolo(ct.Can_Open) == "YES") return {"100000", pagine};
    if (comune::Maiuscolo(ct.Micro36109) == "YES" ||
        Tra(ct.LineaModello, {"HOV_52", "NUA_630", "NUA_680", "NUA_780", "JA_39", "JA_47"}))
        return {"10000", pagine};
    return {"20000", pagine};
}

void AnalisiDimensioni::Analizza(const std::string& immagine, const MarcheDimensioni& marche) {
    const std::int64_t marcaProgramma = Esadecimale(marche.programma);
    const std::int64_t marcaPagine = Esadecimale(marche.pagine);
    PerRiga(immagine, [&](const RigaImmagine& r) {
        if (r.byteIndirizzo == 0) {
            // Any line that is not an S1, S2 or S3 record ends both runs, blank lines included,
            // whereas TrovaSovrapposizione skips blank lines.
            inProgramma = inPagine = false;
            return;
        }
        // A line whose count or address cannot be read keeps the run, and its address text stands as the last.
        const std::int64_t valore = r.letta ? std::int64_t(r.record.indirizzo) : -1;
        // An unreadable line has the value -1, and so does a start address that is not a number;
        // without the test for zero or more, the two would match and open a run.
        if (valore >= 0 && valore == marcaProgramma) {
            inProgramma = true;
            inPagine = false;
            // A repeated start address begins the measure again, so the last run counts.
            FineProgramma = -1;
        } else if (valore >= 0 && valore == marcaPagine) {
            inPagine = true;
            inProgramma = false;
            FinePagine = -1;
        }
        // A record without data counts as one byte at its own address. An unreadable one gives -1,
        // which leaves the highest end as it was.
        const std::int64_t fine = r.letta ? valore + std::max<std::int64_t>(r.record.n, 1) - 1 : -1;
        if (inProgramma) {
            UltimoIndirizzoProgramma = r.Indirizzo();
            FineProgramma = std::max(FineProgramma, fine);
        }
        if (inPagine) {
            UltimoIndirizzoPagine = r.Indirizzo();
            FinePagine = std::max(FinePagine, fine);
        }
    });
}

// Gives program base, program limit, page limit and page base, in that order. Limits are last
// offsets, not sizes: 0xFFFF stands for a 64 KB area. Bases must agree with the start addresses
// from Marche, or the used figure is off by the difference.
LimitiMemoria LimitiModello(const std::string& linea, const std::string& pageAddr) {
    const std::int64_t pagine = BasePagine(pageAddr);
    if (Tra(linea, {"HOV_52"})) return {0x10000, 0x7FFF, 0x1FFFF, pagine};
    if (Tra(linea, {"HOV_610", "BRE_610", "BRE_610D", "HOR_610D", "HOR_620D"})) return {0x20000, 0xFFFF, 0xFFFFF, pagine};
    if (Tra(linea, {"WYL_31",  "WYL_33",  "WYL_35",  "WYL_37",  "WYL_41",   "WYL_41R", "WYL_41S", "WYL_43",
                    "WYL_31D", "WYL_35D", "WYL_41DR", "WYL_41DS", "WYL_43D", "NUA_681", "NUA_681D", "CIL_31D",
                    "QO_650D", "QO_674D", "QO_683D", "QO_683AD", "QO_683M", "QO_683P", "QO_692A", "QO_692P",
                    "QO_705",  "QO_716",  "QO_721",  "QO_721R", "QO_734",  "QO_735",  "QO_745"}))
        return {0x20000, 0xFFFF, 0xFFFF, pagine};
    // These models always show zero pages used; the limit of 1 keeps the percentage from dividing
    // by zero.
    if (Tra(linea, {"JA_39", "JA_47"})) return {0x10000, 0x7FFF, 1, 1};
    if (Tra(linea, {"BRE_640", "BRE_760", "QO_686C", "QO_686"})) return {0x100000, 0x3FFFF, 0x3FFFFF, pagine};
    if (Tra(linea, {"HOV_58", "BRE_620"})) return {0x100000, 0x3FFFF, 0x3FFFF, pagine};
    if (Tra(linea, {"WYL_45", "QO_671", "QO_671I", "QO_671M", "QO_685", "QO_690B", "QO_690R"}))
        return {0x100000, 0x3FFFF, 0x1FFFF, pagine};
    if (Tra(linea, {"DUX"})) return {0x8080000, 0x3FFFF, 0x3FFFF, 0x80C0000};
    return {0x10000, 0x7FFF, 0x7FFF, pagine};
}

FigureDimensioni CalcolaDimensioni(const catalogo::ConfigurazioneTerminale& ct, const AnalisiDimensioni& analisi) {
    const LimitiMemoria l = LimitiModello(ct.LineaModello, ct.Page_Addr);
    FigureDimensioni f;
    f.programma = Figura(analisi.UltimoIndirizzoProgramma, analisi.FineProgramma, l.baseProgramma,
                         l.limiteProgramma, false, 9505);
    f.pagine = Figura(analisi.UltimoIndirizzoPagine, analisi.FinePagine, l.basePagine, l.limitePagine,
                      Tra(ct.LineaModello, {"JA_39", "JA_47"}), 9506);
    f.mostraPagine = comune::Maiuscolo(ct.Display) != "NONE";
    return f;
}

// True means that the images were found and read, not that they fit: an area over its limit is
// reported only through the figures passed to mostra.
bool ControllaDimensioneFile(const catalogo::StatoTerminale& terminale,
                             const std::function<void(const FigureDimensioni&)>& mostra) {
    const catalogo::ConfigurazioneTerminale& ct = terminale.ConfigurazioneTerminale;
    const std::string cartella = catalogo::TrovaCartellaFirmware(terminale);
    const FileDimensioni file = FileImmaginiModello(ct.LineaModello);
    if (file.primo.empty() || cartella.empty()) {
        // A model the table does not know has no image to measure.
        comune::MessaggioRisorsa(115, 0, pf::Stile::Critical, " Er08: " + cartella + file.primo);
        return false;
    }
    const MarcheDimensioni marche = Marche(ct);
    fs::path primo = pf::FindIgnoringCase(cartella, file.primo);
    std::error_code ec;
    if (!fs::exists(primo, ec)) {
        const double inizio = pf::NowMs();
        // The first image gets about six seconds to appear, and the name is looked up again on
        // each turn because its letter case on disk is not known beforehand. Events are handled
        // meanwhile. The second image is not waited for.
        while (!fs::exists(primo = pf::FindIgnoringCase(cartella, file.primo), ec)) {
            if (pf::NowMs() - inizio > 6000) {
                comune::MessaggioRisorsa(115, 0, pf::Stile::Critical, " Er08: " + primo.string());
                return false;
            }
            pf::PumpEvents();
            pf::Wait(1);
        }
    }
    std::string testo;
    if (!Leggi(primo, testo)) return false;
    AnalisiDimensioni analisi;
    analisi.Analizza(testo, marche);
    if (!file.secondo.empty()) {
        fs::path secondo = pf::FindIgnoringCase(cartella, file.secondo);
        if (!fs::exists(secondo, ec)) {
            comune::MessaggioRisorsa(115, 0, pf::Stile::Critical, " Er09: " + secondo.string());
            return false;
        }
        if (!Leggi(secondo, testo)) return false;
        // Page results from the first image are dropped so that the page figure comes from the
        // second one alone; the program figure is kept.
        analisi.inPagine = false;
        analisi.UltimoIndirizzoPagine.clear();
        analisi.FinePagine = -1;
        analisi.Analizza(testo, marche);
    }
    if (mostra) mostra(CalcolaDimensioni(ct, analisi));
    return true;
}

}  // namespace parvela::compile
