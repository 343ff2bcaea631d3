#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "device/Frame.h"
#include "device/Trasmissione.h"

namespace parvela::platform {
class SerialLine;
}

namespace parvela::device {

// Collects everything the port delivers until the text holds the expected one (case-insensitive;
// empty = anything) or the time-out passes; returns all that was collected. Sleeps on the line
// between polls instead of spinning.
std::string RiceviRisposta(platform::SerialLine& porta, int timeoutMs, std::string_view atteso);
// Like RiceviRisposta, but appends to a reply collected before.
void RaccogliFinoA(platform::SerialLine& porta, std::string& raccolto, int64_t scadenzaMs, std::string_view atteso);
// Collects onto `raccolto` for up to `timeoutMs` until it holds the end of a flash erase, as
// FineCancellazione judges it (NonRisposta when the time passed or the port closed first).
Conferma AttendiFineCancellazione(platform::SerialLine& porta, std::string& raccolto, int timeoutMs);
// Discards waiting input, then writes.
void InviaDati(platform::SerialLine& porta, const std::string& dati);
// One block of a download written and its answer taken: true when it is ACK. No mark ties an
// answer to its block, so a late second ACK of the block before can be taken for this one's, its
// real answer coming after; from the first block's answer on every byte met must then be an ACK,
// and anything else (a refusal) fails the block, since it answered one of them. Before the first
// block what waits is dropped, as InviaDati does.
bool InviaBloccoConAck(platform::SerialLine& porta, const std::string& blocco, bool primo, int timeoutMs = 5000);
// What waits after the last block's answer holds only repeated ACKs; read and dropped.
bool SoloAckInAttesa(platform::SerialLine& porta);
// What waits before the next record of a sequence holds no refusal (NAK); read and dropped. No mark
// ties an acknowledgement to its record: a second one of the record before can be taken for the
// next one's, its refusal coming after, so a refusal met there answered one of the records.
bool NessunRifiutoInAttesa(platform::SerialLine& porta);
// Writes only when the port is open.
void InviaComando(platform::SerialLine& porta, const std::string& dati);
// Polls once: appends what is waiting, lets the window run, sleeps briefly when nothing came.
void Sonda(platform::SerialLine& porta, std::string& raccolto, int64_t scadenzaMs);

// Opens the port with the given settings, DTR and RTS off; the box 152/153/other on failure.
bool ApriPortaSeriale(const ContestoTx& c, const ParametriPorta& p);
// Opens a port set up by the caller for a debugger or on-line session (whose exchange waits itself
// for a reply an earlier session left); on failure shows the same box as ApriPortaSeriale.
bool ApriPortaConAvviso(platform::SerialLine& porta, int numero);
// The download-menu request of running H8S terminals, port left open at 19200; false only when
// the port does not open again (after its box).
bool RichiestaMenu(const ContestoTx& c);
// RTS/DTR end-of-link sequence, disconnect prompt when asked, port closed.
void ChiudiCollegamento(const ContestoTx& c);
// Path shortened to at most 60 characters by replacing folders with "..".
std::string AccorciaPercorso(const std::string& percorso);
// File label and port panel of the transfer window.
void AggiornaInfoTrasmissione(const ContestoTx& c);
// A message box built from string ids with extra text in between.
// Boxes go to the program's message sink: text from the table (plus something appended), or a
// composed text. Both return the button pressed.
int Messaggio(int testoId, int titoloId, int stile, const std::string& aggiunta = {});
int MessaggioTesto(const std::string& testo, int titoloId, int stile);
// When the last send ended with no answer from the far end (SenzaRisposta), what its failure box
// adds on a line of its own: the port and what to check. Empty otherwise.
std::string ConsiglioSenzaRisposta(const ContestoTx& c);
// Marks the terminal's memory as erased for `file` (of `totale` bytes or lines, none acknowledged yet).
void IniziaCancellato(const std::string& file, uint64_t totale = 0, bool righe = false);
// When the send stopped after the terminal began erasing its memory (Trasmissione().Cancellato), what
// its box adds on lines of its own: that the earlier contents are gone and how much of the file the
// terminal acknowledged. Empty otherwise.
std::string TestoCancellatoInParte();
// "COM n  19200,N,8,1".
std::string TestoPorta(int com, const ParametriPorta& p);

}  // namespace parvela::device
