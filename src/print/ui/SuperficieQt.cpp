#include "print/ui/SuperficieQt.h"

#include <QFile>
#include <algorithm>
#include <QFontMetrics>

#include "catalogue/ConfigurazioneTerminale.h"
#include "common/RagioneFile.h"
#include "common/ui/StampanteQt.h"
#include "ladder/StatoLadder.h"
#include "project/DocumentoProgetto.h"
#include "project/Progetto.h"
#include "ladder/ui/StampaLadder.h"
#include "print/StampaProgetto.h"
#include "platform/FileAtomico.h"

namespace parvela::stampa::ui {

namespace {

QFont Carattere(int punti) {
    QFont f(kCarattereStampa);
    f.setStyleHint(QFont::Monospace);
    f.setFixedPitch(true);
    f.setPixelSize(punti * 20);  // the painter works in twips
    return f;
}

}  // namespace

ImmagineStampa ImmagineDa(const QImage& immagine) {
    // A screen pixel is 15 twips; a screen of more pixels to a point gives a picture of as many more,
    // which goes on paper at the window's size.
    const qreal scala = immagine.devicePixelRatio() > 0 ? immagine.devicePixelRatio() : 1;
    return {qRound(immagine.width() / scala) * 15, qRound(immagine.height() / scala) * 15,
            std::make_shared<const QImage>(immagine)};
}

SuperficieQt::SuperficieQt(QPrinter& stampante, progetto::DocumentoProgetto& documento)
    : stampante_(stampante), documento_(documento), ladder_(ladder::LadderDi(documento)) {
    // A PDF is written beside the file asked for and put in its place once whole: a job that is
    // cancelled or fails leaves that file (or the file a link there leads to) as it was.
    if (comune::ui::StampaPdf(stampante_) && !comune::ui::FileStampa(stampante_).isEmpty()) {
        destinazione_ = comune::ui::FileStampa(stampante_);
        const std::filesystem::path tmp = platform::CreaFileTemporaneo(destinazione_.toStdString());
        if (tmp.empty()) throw ErroreStampa(comune::kMsgPdfNonScritto, comune::RagioneFile(destinazione_.toStdString(), errno));
        temporaneo_ = QString::fromStdString(tmp.string());
        comune::ui::ImpostaFileStampa(stampante_, temporaneo_);
    }
    if (!pittore_.begin(&stampante_)) {
        Scarta();
        throw ErroreStampa(comune::kMsgStampanteNonApre);
    }
    const int risoluzione = comune::ui::RisoluzioneStampa(stampante_);
    const double scala = risoluzione / 1440.0;
    pittore_.scale(scala, scala);
    const QRect area = Carta().pageLayout().paintRectPixels(risoluzione);
    altezza_ = static_cast<int>(area.height() / scala);
    larghezza_ = static_cast<int>(area.width() / scala);
    Carattere(kPuntiBase);
}

SuperficieQt::~SuperficieQt() {
    if (pittore_.isActive()) pittore_.end();
    Scarta();
}

// The PDF of a job that did not end whole goes; only the file this job made.
void SuperficieQt::Scarta() {
    if (temporaneo_.isEmpty()) return;
    QFile::remove(temporaneo_);
    temporaneo_.clear();
    comune::ui::ImpostaFileStampa(stampante_, destinazione_);
}

void SuperficieQt::Carattere(int punti) {
    if (punti == punti_) return;
    pittore_.setFont(ui::Carattere(punti));
    punti_ = punti;
}

const SuperficieQt::Misure& SuperficieQt::MisureDi(int punti) const {
    auto m = misure_.find(punti);
    if (m == misure_.end()) {
        const QFontMetrics f(ui::Carattere(punti));
        m = misure_.emplace(punti, Misure{f.height(), f.ascent(), f.horizontalAdvance(u'M')}).first;
    }
    return m->second;
}

int SuperficieQt::AltezzaRiga(int punti) const { return MisureDi(punti).altezza; }
int SuperficieQt::LarghezzaCarattere(int punti) const { return MisureDi(punti).larghezza; }

void SuperficieQt::Testo(int x, int y, int punti, const std::string& testo) {
    Carattere(punti);
    const QString t = QString::fromStdString(testo);
    // Its top at y, from the left: at its baseline, with no layout box to fit (thousands of lines),
    // unless a tab has to reach its stop.
    if (!t.trimmed().isEmpty()) scritto_ = true;
    if (!t.contains(u'\t')) pittore_.drawText(QPoint(x, y + MisureDi(punti).ascesa), t);
    else pittore_.drawText(QRect(x, y, 60000, AltezzaRiga(punti)), Qt::AlignLeft | Qt::AlignTop | Qt::TextExpandTabs, t);
}

void SuperficieQt::Immagine(int x, int y, const ImmagineStampa& immagine) {
    const auto* q = static_cast<const QImage*>(immagine.dati.get());
    if (!q) return;
    pittore_.drawImage(QRect(x, y, immagine.larghezza, immagine.altezza), *q);
    scritto_ = true;
}

void SuperficieQt::NuovoFoglio() {
    if (!Carta().newPage()) throw ErroreStampa(comune::kMsgFoglioRifiutato);
    ++foglio_;
    scritto_ = false;
}

int SuperficieQt::Ladder(const SceltaLadderStampa& s, int y, int& numeroFoglio) {
    if (documento_.Terminale().ConfigurazioneTerminale.LineaModello.empty()) return y;
    // The diagram and the comments print the program as translated now. A network that does not
    // translate (its message has been shown) leaves the list ending at it: the diagram is printed
    // whole all the same and the completion message names that network. A translation that could
    // not be written ends the job as a failure, never as printed.
    if ((s.diagramma || s.commenti) && !ladder::CompilaLadderVerticale(ladder_, documento_.Terminale(), &reteNonTradotta_) && reteNonTradotta_.empty())
        throw ErroreStampa(comune::kMsgLadderNonTradotto);
    const ladder::StatoLadder& l = ladder_;
    ladder::ui::DatiStampaLadder d;
    d.programma = &l.ProgettoCorrente;
    d.lista = &l.ListaIstruzioniPLC;
    d.simboli = &l.TabellaSimboli;
    const progetto::FlagProgetto& flag = documento_.Sessione();
    d.fileProgetto = flag.ProgettoSenzaNome ? std::string() : flag.PercorsoProgetto;
    // The ladder printout begins its sheets on the printer itself: the count follows them.
    const int primo = foglio_;
    d.foglioIniziato = scritto_;
    d.passo = [this, primo, &s](int fogliNuovi, bool rete) {
        foglio_ = primo + fogliNuovi;
        if (s.passo) s.passo(rete);
    };
    ladder::ui::SelezioneStampaLadder sel{s.diagramma, s.lista, s.simboli, s.commenti, s.reteSola};
    if (const int errore = ladder::ui::StampaProgettoLadder(stampante_, pittore_, d, sel, numeroFoglio, y))
        throw ErroreStampa(errore);
    punti_ = 0;  // the ladder printout left its own font
    return y;
}

void SuperficieQt::Chiudi() {
    if (!pittore_.end()) throw ErroreStampa(comune::kMsgDocumentoNonChiuso);
    if (temporaneo_.isEmpty()) return;
    if (!comune::ui::PdfIntero(temporaneo_)) throw ErroreStampa(comune::kMsgPdfNonIntero);
    const bool fatto = platform::ConfermaFileAtomico(temporaneo_.toStdString(), destinazione_.toStdString());
    const int numero = errno;
    temporaneo_.clear();
    comune::ui::ImpostaFileStampa(stampante_, destinazione_);
    if (!fatto) throw ErroreStampa(comune::kMsgPdfNonScritto, comune::RagioneFile(destinazione_.toStdString(), numero));
}

void SuperficieQt::Annulla() {
    comune::ui::InterrompiStampa(stampante_);
    if (pittore_.isActive()) pittore_.end();
    // A PDF cut short is not left behind as if it were the printout.
    Scarta();
}

}  // namespace parvela::stampa::ui
