#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "ladder/Ladder.h"

namespace parvela::ladder {

// The undo ring: ten snapshot files TmpUndo0..9.lad in <program folder>/Roll-Back. Even indices
// hold the state before an edit, odd ones the state after it; the ring keeps the last five edits.
// A snapshot's text is taken at once and its file written behind the user by the ring's own thread,
// in the order taken, so an edit never waits on the disk; undo and redo wait for what is pending.
// A whole-program snapshot takes a copy only of the networks changed since the last one, and the
// ring's thread writes their text from those copies.
class AnelloUndo {
public:
    static constexpr int16_t kFile = 10;

    explicit AnelloUndo(std::filesystem::path cartella);
    ~AnelloUndo();  // writes what is still pending first
    AnelloUndo(const AnelloUndo&) = delete;
    AnelloUndo& operator=(const AnelloUndo&) = delete;

    // One snapshot: of the whole program (`rete` null) or of that network. False when the folder
    // is missing and cannot be made (message 775, once until a snapshot finds it again); the indices
    // then stay. A file that cannot be written later is left missing, so its undo is refused; the
    // failure is told at the next snapshot, undo or redo, and the refused undo says why.
    bool Salva(const CProgetto& programma, const CNetwork* rete, bool prima);
    // The after-snapshot of the whole program for an edit that changed no network but `cambiata`
    // since this ring's last snapshot, its before-snapshot: the other networks are not looked at.
    bool SalvaDopo(const CProgetto& programma, const CNetwork& cambiata);

    // Undo and redo: move the index and load that snapshot into `programma`. A missing,
    // unreadable or incomplete snapshot puts the index back and returns false. `posizione`
    // receives the position of the network to show.
    bool Annulla(CProgetto& programma, int32_t& posizione);
    bool Ripeti(CProgetto& programma, int32_t& posizione);

    // A step whose after-snapshot is taken when it ends: the typing of a row comment is one step,
    // not one per key. ApriPasso writes the before-snapshot of `rete`, unchanged yet, unless a step
    // of that network is open; ChiudiPasso writes the after-snapshot of it as `programma` holds it
    // now. Every other snapshot, undo or redo ends an open step first.
    bool ApriPasso(const CProgetto& programma, const CNetwork& rete);
    void ChiudiPasso(const CProgetto& programma);
    bool PassoAperto() const { return !passoAperto_.empty(); }

    bool PuoAnnullare() const { return PassoAperto() || (ultimo_ >= indice_ && ultimo_ >= 0 && indice_ > 0); }
    bool PuoRipetere() const { return indice_ < ultimo_ && ultimo_ > 0; }

    int16_t Indice() const { return indice_; }
    int16_t Ultimo() const { return ultimo_; }
    std::filesystem::path File(int n) const;
    // The ring started afresh for another program: no step of the last one is undone or redone, the
    // next snapshot is written at index 0, and a folder that cannot be made is told again.
    void Ricomincia();
    // Returns once every snapshot taken so far is on file (or has failed).
    void Attendi() const;

    // Text of a snapshot (exposed for tests and the benchmark).
    static std::string TestoProgramma(const CProgetto& p, const std::string& dataOra);
    static std::string TestoNetwork(const CNetwork& n);

private:
    class Scrittore;
    class TestiReti;

    bool Scatta(const CProgetto& programma, const CNetwork* rete, bool prima, const CNetwork* cambiata);
    bool Carica(int16_t n, CProgetto& programma, int32_t& posizione) const;
    // Tells the snapshots the disk refused since the last time (once each); and, for an undo or redo
    // refused at file n, that its snapshot was never written.
    void DiFallimenti();
    void Rifiutato(int16_t n);

    std::filesystem::path cartella_;
    int16_t indice_ = 0;
    int16_t ultimo_ = 0;
    bool primo_ = true;
    bool rollBackAssente_ = false;
    bool testiCorrenti_ = false;  // the last step was a whole-program snapshot and its texts are kept
    std::string passoAperto_;     // the network whose step awaits its after-snapshot
    int32_t posizionePasso_ = 0;  // and its position: a file may give two networks one name
    std::unique_ptr<TestiReti> testi_;      // made by the first whole-program snapshot
    std::unique_ptr<Scrittore> scrittore_;  // started by the first snapshot
};

}  // namespace parvela::ladder
