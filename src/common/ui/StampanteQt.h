#pragma once
// The system's printers and print dialog come from a module of the program's own
// (libparvela-stampa.so, beside the executable), loaded the first time the program prints: Qt's
// printing library is not loaded on the way to the first window. Programs that link the module's
// code (tests, tools) take it from there. Painting on a printer needs nothing of the module.
#include <QString>
#include <memory>
#include <string>

class QPrinter;
class QWidget;

namespace parvela::comune::ui {

// What the module hands over, one function per use of Qt's printing library.
struct FunzioniModuloStampa {
    QPrinter* (*crea)();  // a high-resolution printer
    void (*distruggi)(QPrinter*);
    bool (*dialogo)(QPrinter*, QWidget*);  // the print dialog: true when accepted
    bool (*pdf)(const QPrinter*);
    QString (*file)(const QPrinter*);
    void (*impostaFile)(QPrinter*, const QString&);
    int (*risoluzione)(const QPrinter*);
    void (*interrompi)(QPrinter*);
};

// The module's one entry point.
extern "C" const FunzioniModuloStampa* parvela_funzioni_stampa();

inline constexpr const char* kModuloStampa = "libparvela-stampa.so";

// The module's functions, loaded once; null when the module cannot be loaded, with why in *errore.
const FunzioniModuloStampa* FunzioniStampa(std::string* errore = nullptr);

struct DistruggiStampante {
    void operator()(QPrinter* p) const;
};
using Stampante = std::unique_ptr<QPrinter, DistruggiStampante>;

// A high-resolution printer; null, the user told why, when the module is missing.
Stampante NuovaStampante();

// These need the module loaded: every printer the program has came from it or from a program that
// links it.
bool DialogoStampa(QPrinter& stampante, QWidget* padre);
bool StampaPdf(const QPrinter& stampante);
QString FileStampa(const QPrinter& stampante);
void ImpostaFileStampa(QPrinter& stampante, const QString& file);
int RisoluzioneStampa(const QPrinter& stampante);
void InterrompiStampa(QPrinter& stampante);

// The PDF writer does not report a write that failed (a full disk): a file is whole when it ends
// with the end mark of a PDF.
bool PdfIntero(const QString& file);

// A PDF file asked of the printer is written beside it and put in its place only once whole: a job
// that fails or is cancelled leaves that file (or the file a link there leads to) as it was. Does
// nothing for a printer that prints on paper.
class PdfAlSicuro {
public:
    // Points the printer at a new file beside the one asked for; when that cannot be made,
    // Errore() says why and the printer is left as it was.
    explicit PdfAlSicuro(QPrinter& stampante);
    ~PdfAlSicuro();
    PdfAlSicuro(const PdfAlSicuro&) = delete;
    PdfAlSicuro& operator=(const PdfAlSicuro&) = delete;

    const std::string& Errore() const { return errore_; }
    // Once the document is closed: 0 when the whole PDF has replaced the file asked for, else the
    // string-table entry that says why not, with the system's reason in *dettaglio.
    int Conferma(std::string* dettaglio);
    // The new file goes and the printer names the file asked for again.
    void Scarta();

private:
    QPrinter& stampante_;
    QString destinazione_, temporaneo_;
    std::string errore_;
};

}  // namespace parvela::comune::ui
