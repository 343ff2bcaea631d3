/*
 * Holds the one project instance, built on first use and reset in place, and defines the larger
 * model structs' comparisons once. It also finds the picture an object shows.
 */
#include "project/Progetto.h"

#include "project/Testi.h"

#include <ostream>
#include <type_traits>

namespace parvela::progetto {

// The defaulted == compares every member, so a field added to a struct takes part without a change
// here.
#define PARVELA_VALORE_PREDEFINITO(T) \
    PARVELA_MEMBRI_PREDEFINITI(T);    \
    bool T::operator==(const T&) const = default

PARVELA_VALORE_PREDEFINITO(Variabile);
PARVELA_VALORE_PREDEFINITO(FunzioneGrafica);
PARVELA_VALORE_PREDEFINITO(PulsanteGrafico);
PARVELA_VALORE_PREDEFINITO(MenuGrafico);
PARVELA_VALORE_PREDEFINITO(Pagina);
PARVELA_VALORE_PREDEFINITO(AllarmeTesto);
PARVELA_VALORE_PREDEFINITO(VarBitStringa);
PARVELA_VALORE_PREDEFINITO(Lingua);
PARVELA_VALORE_PREDEFINITO(VariabileEsterna);
PARVELA_VALORE_PREDEFINITO(NodoCan);
PARVELA_VALORE_PREDEFINITO(IngressiDomotica);
PARVELA_VALORE_PREDEFINITO(TabellaDebugProgetto);
PARVELA_VALORE_PREDEFINITO(DatiProgetto);
PARVELA_VALORE_PREDEFINITO(DatiPlc);
PARVELA_MEMBRI_PREDEFINITI(FlagProgetto);
PARVELA_MEMBRI_PREDEFINITI(ModelloProgetto);
#undef PARVELA_VALORE_PREDEFINITO

// Vectors of the model grow by moving their elements only when the moves cannot throw.
template <class... T>
constexpr bool MuoveSenzaEccezioni = (... && (std::is_nothrow_move_constructible_v<T> && std::is_nothrow_move_assignable_v<T>));
static_assert(MuoveSenzaEccezioni<Variabile, VarCella, Cella, PulsantePagina, FunzioneGrafica, TestoPulsante, PulsanteGrafico,
                                  VoceMenu, MenuGrafico, Pagina, AllarmeTesto, VarStringa, VarBitStringa, Lingua, PortaSeriale,
                                  VariabileEsterna, NodoCan, IngressiDomotica, DebugLine, TabellaDebugProgetto, TabellaMOVT,
                                  RecordSimbolo, DatiProgetto, FlagProgetto, DatiPlc, ModelloProgetto>);

namespace {
ModelloProgetto& Istanza() {
    static ModelloProgetto p;
    return p;
}
}  // namespace

ModelloProgetto& Progetto() { return Istanza(); }

// Assigns over the same object: a reference from Progetto() stays valid, but one into its old
// pages or lists does not.
void ResetProgetto() { Istanza() = ModelloProgetto{}; }

std::ostream& operator<<(std::ostream& o, const TestoCella& t) { return o << t.Vista(); }

std::string_view ImmagineOggetto(const std::vector<std::string>& registro, const FunzioneGrafica& f) {
    // The result is a view, so the empty text must outlive the call.
    static const std::string nessuna;
    if (!f.Map.empty() || f.Tipo != "IMAGE") return f.Map;
    const long n = ValoreCifre(f.Attr3);
    // Entry 0 is never a picture: with three pictures, 3 gives registro[3], while 0 and 4 give the
    // empty text. The view holds only while the registry is unchanged.
    return n >= 1 && n <= Ub(registro) ? registro[static_cast<size_t>(n)] : nessuna;
}

}  // namespace parvela::progetto
