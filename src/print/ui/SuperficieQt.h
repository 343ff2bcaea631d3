#pragma once
// The print surface on a QPrinter: the system printer through CUPS or a PDF file, in twips.
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QString>
#include <map>
#include <memory>

#include "common/ui/StampanteQt.h"
#include "ladder/StatoLadder.h"
#include "print/SuperficieStampa.h"

namespace parvela::stampa::ui {

// A captured picture as the surface draws it.
ImmagineStampa ImmagineDa(const QImage& immagine);

class SuperficieQt : public SuperficieStampa {
public:
    // The printer must be set up; the print document opens here. Throws ErroreStampa when it cannot.
    // The ladder sections translate and print the ladder program of `documento`'s project, for its
    // terminal and under its file name; the project document outlives the surface.
    SuperficieQt(QPrinter& stampante, progetto::DocumentoProgetto& documento);
    ~SuperficieQt() override;

    int AltezzaFoglio() const override { return altezza_; }
    int LarghezzaFoglio() const override { return larghezza_; }
    int FoglioCorrente() const override { return foglio_; }
    int AltezzaRiga(int punti) const override;
    int LarghezzaCarattere(int punti) const override;
    void Testo(int x, int y, int punti, const std::string& testo) override;
    void Immagine(int x, int y, const ImmagineStampa& immagine) override;
    void NuovoFoglio() override;
    int Ladder(const SceltaLadderStampa& scelta, int y, int& numeroFoglio) override;
    void Chiudi() override;
    void Annulla() override;
    // The ladder network whose translation failed while the job printed the diagram, if any.
    const std::string& ReteNonTradotta() const { return reteNonTradotta_; }

private:
    struct Misure {
        int altezza, ascesa, larghezza;
    };
    void Carattere(int punti);
    const Misure& MisureDi(int punti) const;
    // The printer as the paint device it is: sheets and the page layout need nothing of the printing module.
    QPagedPaintDevice& Carta() { return stampante_; }

    QPrinter& stampante_;
    comune::ui::PdfAlSicuro pdf_;
    const progetto::DocumentoProgetto& documento_;
    ladder::StatoLadder& ladder_;
    QPainter pittore_;
    int altezza_ = 0, larghezza_ = 0, foglio_ = 1, punti_ = 0;
    bool scritto_ = false;  // the current sheet holds a text or a picture
    mutable std::map<int, Misure> misure_;
    std::string reteNonTradotta_;
};

}  // namespace parvela::stampa::ui
