#pragma once
// Receiving the page image from the terminal ("Read Pages"): the terminal sends its records one by
// one, each framed STX .. ETX and acknowledged with STX ACK ETX; a second without a new record after
// the first one ends the transfer.
#include <filesystem>
#include <functional>

#include "device/Trasmissione.h"

namespace parvela::tx {

enum class EsitoRicezione { Completa, Annullata, Errore };

// Time without a new record that ends the transfer, once a record has come.
constexpr int kSilenzioFineRicezioneMs = 1000;
// The line settings of the receive: the terminal sends at the service rate.
constexpr const char* kImpostazioniRicezione = "19200,N,8,1";

// Receives into `file` (rx.s20): the records as received, one a line, then an end record unless the
// terminal sent one. The file is written whole at the end; on cancel or error no file is left, so a
// later decode never takes an old or half image. `annullato` is polled while waiting. The port is
// closed however the receive ends, so the next transfer finds it free.
EsitoRicezione RiceviProgramma(const ContestoTx& c, const std::filesystem::path& file,
                               const std::function<bool()>& annullato);

}  // namespace parvela::tx
