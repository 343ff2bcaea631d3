#pragma once
// The sheet a printout writes on, in twips from the top left corner of the printable area. One
// implementation drives the system printer or a PDF file, another records for tests.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "common/ErroriStampa.h"

namespace parvela::stampa {

// A captured window as the printout places it: its size in twips and the picture, which only the
// surface that draws it knows how to read.
struct ImmagineStampa {
    int larghezza = 0, altezza = 0;
    std::shared_ptr<const void> dati;
};

// What the ladder printout is asked for, and the sheet state it continues from and leaves.
struct SceltaLadderStampa {
    bool diagramma = false, lista = false, simboli = false, commenti = false;
    int32_t reteSola = -1;  // the Posizione of the only network, -1 for the whole program
    // Called after each network of the diagram (`rete`), each line of the lists and each new sheet:
    // the printout tells how far it is and stops there (it throws) when the user asked.
    std::function<void(bool rete)> passo{};
};

// A surface or an editor that cannot go on (the printer or the file failed) throws this from any call.
// Its text is the string table's entry `id` in the interface language, then `dettaglio` when there is
// one: the user reads it in the error box.
struct ErroreStampa : std::runtime_error {
    explicit ErroreStampa(int id, const std::string& dettaglio = {})
        : std::runtime_error(comune::DescrizioneErroreStampa(id, dettaglio)), id(id) {}
    int id;
};

class SuperficieStampa {
public:
    virtual ~SuperficieStampa() = default;
    virtual int AltezzaFoglio() const = 0;
    virtual int LarghezzaFoglio() const = 0;
    // The number of the sheet being written within the job, from 1.
    virtual int FoglioCorrente() const = 0;
    // The height of one line of the fixed-pitch font at a size in points.
    virtual int AltezzaRiga(int punti) const = 0;
    // The width of one character of that font at a size in points.
    virtual int LarghezzaCarattere(int punti) const = 0;
    // `testo` is UTF-8, as the string table is; project texts are converted before they get here.
    virtual void Testo(int x, int y, int punti, const std::string& testo) = 0;
    virtual void Immagine(int x, int y, const ImmagineStampa& immagine) = 0;
    virtual void NuovoFoglio() = 0;
    // The ladder printout from y on, onto the same document; it counts `numeroFoglio` on and returns
    // the y where it stopped.
    virtual int Ladder(const SceltaLadderStampa& scelta, int y, int& numeroFoglio) = 0;
    // Ends the job: the document goes to the printer or the file is complete.
    virtual void Chiudi() = 0;
    // Drops the job after a failure: nothing half-printed is left behind as if complete.
    virtual void Annulla() = 0;
};

}  // namespace parvela::stampa
