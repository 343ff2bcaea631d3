#pragma once
// Why a printout could not go on, as the user reads it: the project printout and the ladder window's
// own printout say it in one form, in the interface language.
#include <string>

#include "common/OffsetLingua.h"

namespace parvela::comune {

inline constexpr int kMsgErrore = 9592;  // the word before the number
inline constexpr int kNumeroErroreStampa = 482;
// Cancel in the printer dialog is told as the error the dialog reports it as.
inline constexpr int kNumeroStampanteAnnullata = 32755;
inline constexpr int kMsgStampanteAnnullata = 9617;

inline constexpr int kMsgStampanteNonApre = 9593;
inline constexpr int kMsgFoglioRifiutato = 9601;
inline constexpr int kMsgDocumentoNonChiuso = 9602;
inline constexpr int kMsgPdfNonIntero = 9603;
inline constexpr int kMsgPdfNonScritto = 9604;  // followed by the system's reason
inline constexpr int kMsgLadderNonTradotto = 9605;
inline constexpr int kMsgEditorPagine = 9606;
inline constexpr int kMsgEditorAllarmi = 9607;
inline constexpr int kMsgFinestraOpzioni = 9608;
inline constexpr int kMsgPaginaSpostata = 9609;
inline constexpr int kMsgAllarmeSpostato = 9613;
inline constexpr int kMsgEditorNonCarica = 9614;
inline constexpr int kMsgGuastoInterno = 9615;

// A description: entry `id` of the string table, then `dettaglio` when there is one.
inline std::string DescrizioneErroreStampa(int id, const std::string& dettaglio = {}) {
    std::string t(TestoLingua(id));
    if (!dettaglio.empty()) t += " " + dettaglio;
    return t;
}

// The box text: "Error 482 : " (or the number given) and the description.
inline std::string TestoErroreStampa(const std::string& descrizione, int numero = kNumeroErroreStampa) {
    std::string t(TestoLingua(kMsgErrore));
    t += " " + std::to_string(numero) + " : " + descrizione;
    return t;
}

}  // namespace parvela::comune
