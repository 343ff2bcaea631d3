#include "text/OpzioniPagina.h"

#include <algorithm>

#include "common/Indice.h"
#include "common/Testo.h"
#include "project/ModelloVuoto.h"
#include "project/Testi.h"

namespace parvela::text {

using progetto::Ub;

namespace {
// Colours and option bits are decimal text; a colour is 32-bit RGB with red in the low byte.
// A negative number is its two's complement, as the terminal's 16-bit word takes it: -1 has every bit.
uint32_t NumeroOpzione(const std::string& testo) {
    const double v = comune::Val(testo);
    if (!(v > -4294967296.0 && v < 4294967296.0)) return 0u;
    return static_cast<uint32_t>(static_cast<int64_t>(v));
}
std::string Testo(uint32_t v) { return std::to_string(v); }
// A field the dialog leaves at its value keeps its text, so that an OK that changes nothing leaves the
// file as it was (an empty text is 0, as the files leave zeros out).
void Scrivi(std::string& campo, uint32_t v) {
    if (NumeroOpzione(campo) != v) campo = Testo(v);
}

// The record of the mode in language 1; nullptr when the current page or alarm does not exist.
template <class Modello>
auto PaginaDi(Modello& p, const ModelloOpzioni& m, bool allarmi) -> decltype(&p.Lingue[1].Pagine[1]) {
    if (Ub(p.Lingue) < 1) return nullptr;
    auto& l = p.Lingue[1];
    if (!allarmi) {
        const int n = p.Flag.PaginaCorrente;
        return n >= 1 && n <= Ub(l.Pagine) ? &l.Pagine[::parvela::comune::Z(n)] : nullptr;
    }
    const int n = p.Flag.AllarmeCorrente;
    return m.grafico && n >= 1 && n <= Ub(l.PagineAllarmi) ? &l.PagineAllarmi[::parvela::comune::Z(n)] : nullptr;
}
template <class Modello>
auto AllarmeDi(Modello& p, const ModelloOpzioni& m, bool allarmi) -> decltype(&p.Lingue[1].AllarmiTesto[1]) {
    if (!allarmi || m.grafico || Ub(p.Lingue) < 1) return nullptr;
    auto& al = p.Lingue[1].AllarmiTesto;
    const int n = p.Flag.AllarmeCorrente;
    return n >= 1 && n <= Ub(al) ? &al[::parvela::comune::Z(n)] : nullptr;
}
}  // namespace

bool ModelloTouch(const std::string& lineaModello) {
    static const char* const touch[] = {"BRE_610", "BRE_610D", "BRE_620", "BRE_640",  "BRE_760", "HOR_610",
                                        "HOR_610D", "HOR_620D", "QO_650D", "QO_685", "QO_686", "QO_686C"};
    const std::string linea = comune::Maiuscolo(lineaModello);
    return std::any_of(std::begin(touch), std::end(touch),
                       [&](const char* nome) { return linea == std::string("MODEL=") + nome; });
}

StatoOpzioni CaricaAttributiPagina(const progetto::ModelloProgetto& p, const ModelloOpzioni& m, bool allarmi) {
    StatoOpzioni s;
    s.allarmi = allarmi;
    s.visibili = {true, m.led, true, true};
    s.abilitate = {!allarmi, !allarmi, !allarmi, !allarmi && m.grafico};
    s.campanellaVisibile = m.touch && !allarmi;
    const progetto::Pagina* pagina = PaginaDi(p, m, allarmi);
    if (const progetto::AllarmeTesto* a = AllarmeDi(p, m, allarmi)) s.nome = a->NomeVar;
    if (pagina) s.nome = pagina->Nome;
    if (!allarmi && pagina) {
        const uint32_t a = NumeroOpzione(pagina->Attributi);
        for (int n = 0; n < 4; ++n) s.opzioni[comune::Z(n)] = (a & (1u << n)) != 0;
        if (m.grafico) s.posizioneCampanella = static_cast<int>((a & 48u) / 16u);
    }
    // The colour part belongs to graphic pages and graphic alarms on colour displays.
    if (m.colori && m.grafico && pagina) {
        s.coloriVisibili = true;
        s.ColoreSfondoScelto = NumeroOpzione(pagina->ColoreSfondo);
        s.ColoreScrittaScelto = NumeroOpzione(pagina->ForeScritta);
        if (allarmi) {
            s.ColoreCorniceScelto = NumeroOpzione(pagina->Attributi);
            s.SfondoScrittaScelto = NumeroOpzione(pagina->BackAlarm);
            s.copiaVisibile = Ub(p.Lingue[1].PagineAllarmi) > 1;
            s.visibili = {};
        } else {
            s.copiaVisibile = Ub(p.Lingue[1].Pagine) > 1;
        }
    }
    return s;
}

void SalvaAttributiPagina(progetto::ModelloProgetto& p, const ModelloOpzioni& m, const StatoOpzioni& s,
                          int offsetLingua) {
    // A name is stored as the file gives it back; one of blanks only is no name.
    std::string nome = progetto::ComeRiletto(s.nome);
    if (nome.empty())
        nome = s.allarmi ? progetto::NomeAllarmeDefault(p.Flag.AllarmeCorrente, offsetLingua)
                         : progetto::NomePaginaDefault(p.Flag.PaginaCorrente, offsetLingua);
    if (progetto::AllarmeTesto* a = AllarmeDi(p, m, s.allarmi)) {
        a->NomeVar = nome;
        return;
    }
    progetto::Pagina* pagina = PaginaDi(p, m, s.allarmi);
    if (!pagina) return;
    pagina->Nome = nome;
    const bool colori = m.colori && m.grafico;
    if (s.allarmi) {
        if (!colori) return;
        Scrivi(pagina->Attributi, s.ColoreCorniceScelto);
        Scrivi(pagina->ColoreSfondo, s.ColoreSfondoScelto);
        Scrivi(pagina->ForeScritta, s.ColoreScrittaScelto);
        Scrivi(pagina->BackAlarm, s.SfondoScrittaScelto);
        return;
    }
    // Bits the dialog does not set are dropped; a text page keeps no bell position.
    uint32_t a = 0;
    for (int n = 0; n < 4; ++n)
        if (s.opzioni[comune::Z(n)]) a |= 1u << n;
    if (m.grafico) a += 16u * static_cast<uint32_t>(std::clamp(s.posizioneCampanella, 0, 3));
    Scrivi(pagina->Attributi, a);
    if (colori) {
        Scrivi(pagina->ColoreSfondo, s.ColoreSfondoScelto);
        Scrivi(pagina->ForeScritta, s.ColoreScrittaScelto);
    }
}

void CopiaColori(progetto::ModelloProgetto& p, const StatoOpzioni& s) {
    if (Ub(p.Lingue) < 1) return;
    auto& l = p.Lingue[1];
    if (s.allarmi) {
        for (int i = 1; i <= Ub(l.PagineAllarmi); ++i) {
            auto& a = l.PagineAllarmi[comune::Z(i)];
            a.Attributi = Testo(s.ColoreCorniceScelto);
            a.ColoreSfondo = Testo(s.ColoreSfondoScelto);
            a.ForeScritta = Testo(s.ColoreScrittaScelto);
            a.BackAlarm = Testo(s.SfondoScrittaScelto);
        }
        return;
    }
    for (int i = 1; i <= Ub(l.Pagine); ++i) {
        l.Pagine[comune::Z(i)].ColoreSfondo = Testo(s.ColoreSfondoScelto);
        l.Pagine[comune::Z(i)].ForeScritta = Testo(s.ColoreScrittaScelto);
    }
}

}  // namespace parvela::text
