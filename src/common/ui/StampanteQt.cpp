/*
 * Reaches the printer through a table of functions, taken from code linked into the program or
 * from the print module. NuovaStampante makes the printer and reports a failed load; the small
 * wrappers then forward each use to the table. PdfAlSicuro sends a PDF job to a temporary file,
 * and Conferma checks its end before it replaces the file asked for.
 */
#include "common/ui/StampanteQt.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "common/ErroriStampa.h"
#include "common/MessaggioRisorsa.h"
#include "common/RagioneFile.h"
#include "platform/FileAtomico.h"
#include "platform/ModuloCondiviso.h"
#include "platform/ProgramFolder.h"

namespace parvela::comune::ui {

// Defined when the module's code is linked into the program; the program proper loads the module.
extern "C" const FunzioniModuloStampa* parvela_funzioni_stampa() __attribute__((weak));
namespace {

struct StampaCaricata {
    const FunzioniModuloStampa* funzioni = nullptr;
    std::string errore;
};

StampaCaricata CaricaStampa() {
    StampaCaricata c;
    // A weak symbol that nothing defines has a null address, so this test tells whether the
    // module's code is linked in.
    if (parvela_funzioni_stampa) {
        c.funzioni = parvela_funzioni_stampa();
        return c;
    }
    const auto modulo = platform::ExecutableFolder() / kModuloStampa;
    if (void* s = platform::SimboloDiModulo(modulo, "parvela_funzioni_stampa", &c.errore))
        c.funzioni = reinterpret_cast<const FunzioniModuloStampa* (*)()>(s)();
    return c;
}

const FunzioniModuloStampa& StampaPronta() {
    // Only reached with a printer in hand, which only the module makes.
    const FunzioniModuloStampa* f = FunzioniStampa();
    if (!f) std::abort();
    return *f;
}

}  // namespace

const FunzioniModuloStampa* FunzioniStampa(std::string* errore) {
    // The static runs the load once and keeps its outcome, failure included: later calls get the
    // same null and the same error text without a new attempt.
    static const StampaCaricata c = CaricaStampa();
    if (!c.funzioni && errore) *errore = c.errore;
    return c.funzioni;
}

// The module that made the printer also destroys it. unique_ptr skips its deleter for a null
// pointer, so an empty Stampante never reaches the abort in StampaPronta.
void DistruggiStampante::operator()(QPrinter* p) const { StampaPronta().distruggi(p); }

Stampante NuovaStampante() {
    std::string errore;
    const FunzioniModuloStampa* f = FunzioniStampa(&errore);
    if (!f) {
        MessaggioRisorsa(9130, 0, platform::Stile::Critical, "\n" + errore);
        return nullptr;
    }
    return Stampante(f->crea());
}

bool DialogoStampa(QPrinter& stampante, QWidget* padre) { return StampaPronta().dialogo(&stampante, padre); }
bool StampaPdf(const QPrinter& stampante) { return StampaPronta().pdf(&stampante); }
QString FileStampa(const QPrinter& stampante) { return StampaPronta().file(&stampante); }
void ImpostaFileStampa(QPrinter& stampante, const QString& file) { StampaPronta().impostaFile(&stampante, file); }
int RisoluzioneStampa(const QPrinter& stampante) { return StampaPronta().risoluzione(&stampante); }
void InterrompiStampa(QPrinter& stampante) { StampaPronta().interrompi(&stampante); }

bool PdfIntero(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly) || f.size() < 5) return false;
    // Only the last 1024 bytes are searched: a file of 5000 bytes is read from 3976, one of 300
    // from the start.
    f.seek(std::max<qint64>(0, f.size() - 1024));
    return f.readAll().contains("%%EOF");
}

PdfAlSicuro::PdfAlSicuro(QPrinter& stampante) : stampante_(stampante) {
    // On paper, or with no file name, temporaneo_ stays empty, which makes Scarta and Conferma do
    // nothing.
    if (!StampaPdf(stampante_) || FileStampa(stampante_).isEmpty()) return;
    const QString destinazione = FileStampa(stampante_);
    const std::filesystem::path tmp = platform::CreaFileTemporaneo(destinazione.toStdString());
    if (tmp.empty()) {
        errore_ = RagioneFile(destinazione.toStdString(), errno);
        return;
    }
    destinazione_ = destinazione;
    temporaneo_ = QString::fromStdString(tmp.string());
    ImpostaFileStampa(stampante_, temporaneo_);
}

PdfAlSicuro::~PdfAlSicuro() { Scarta(); }

void PdfAlSicuro::Scarta() {
    // An empty name means nothing is pending, so the destructor can call this after Conferma or an
    // earlier Scarta.
    if (temporaneo_.isEmpty()) return;
    QFile::remove(temporaneo_);
    temporaneo_.clear();
    ImpostaFileStampa(stampante_, destinazione_);
}

int PdfAlSicuro::Conferma(std::string* dettaglio) {
    // A constructor that failed also ends here with 0, so Errore() has to be checked before
    // printing.
    if (temporaneo_.isEmpty()) return 0;
    if (!PdfIntero(temporaneo_)) {
        Scarta();
        return kMsgPdfNonIntero;
    }
    const bool fatto = platform::ConfermaFileAtomico(temporaneo_.toStdString(), destinazione_.toStdString());
    // errno is copied before the calls below can change it.
    const int numero = errno;
    temporaneo_.clear();
    ImpostaFileStampa(stampante_, destinazione_);
    if (fatto) return 0;
    if (dettaglio) *dettaglio = RagioneFile(destinazione_.toStdString(), numero);
    return kMsgPdfNonScritto;
}

}  // namespace parvela::comune::ui
