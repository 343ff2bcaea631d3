#pragma once
// Receiving the page image from the terminal ("Read Pages"): the terminal sends its records one by
// one, each framed STX .. ETX and acknowledged with STX ACK ETX; a second without a new record after
// the first one ends the transfer.
#include <filesystem>
#include <functional>
#include <string_view>

#include "device/Trasmissione.h"

namespace parvela::device {

enum class EsitoRicezione { Completa, Annullata, Errore };

// Time without a new record that ends the transfer, once a record has come; before the first record,
// the time a line may send what is not a record before the receive gives up.
constexpr int kSilenzioFineRicezioneMs = 1000;
// Frames that are not records (an echo of our own acknowledgement, a NAK, noise) taken in a row
// before the receive gives up: a terminal sending its image sends none.
constexpr int kFrameNonRecord = 8;

namespace MsgRicezione {
constexpr int NonRecord = 8400;  // what arrives is not the terminal's records
constexpr int RecordInterrotto = 9150;  // a record did not come whole: the image would lack it
}  // namespace MsgRicezione
// The line settings of the receive: the terminal sends at the service rate.
constexpr const char* kImpostazioniRicezione = "19200,N,8,1";

// True when a frame's text is a record the receive takes: a whole S-record line with its right
// checksum, in upper-case digits, the form a terminal sends. An echo of our own acknowledgement, a
// NAK or noise that happens to be framed is none.
bool RecordRicevuto(std::string_view testo);

// Receives into `file` (rx.s20): the records as received, one a line, then an end record unless the
// terminal sent one. Only a frame holding a whole S-record line with its right checksum is a record
// and is acknowledged; anything else is counted against the line, which is given up with a message
// (MsgRicezione) after kFrameNonRecord such frames in a row, or after kSilenzioFineRicezioneMs of
// them with no record yet, or when a first frame begun goes kSilenzioFineRicezioneMs without a byte.
// A record that comes again straight after itself is acknowledged and written once. A line that
// stays silent is waited on until `annullato`, polled while waiting, says the user gave up: the user
// may take a while to reach the terminal and start Read Pages there. The file is replaced, whole,
// only by a whole receive; on cancel or error the file that was there stays as it was, and is not
// decoded (only a Completa receive is). The port is closed however the receive ends, so the next
// transfer finds it free.
EsitoRicezione RiceviProgramma(const ContestoTx& c, const std::filesystem::path& file,
                               const std::function<bool()>& annullato);

}  // namespace parvela::device
