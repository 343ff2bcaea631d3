/*
 * Runs the export and import of a language's texts, from the first dialog to the closing message.
 * Both ask for a language and a file, then leave the conversion to EsportaTesti or
 * ImportaNelDocumento and report the outcome. They share the state behind Traduzione(), so the
 * path chosen for an export is what the import dialog offers next. The export reads the project
 * and writes one file; the import reads one file and changes the document.
 */
#include "text/ui/EsportaImporta.h"

#include <QApplication>
#include <QDate>
#include <QFileDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <filesystem>

#include "common/Codifica.h"
#include "common/FileEsterno.h"
#include "common/MessaggioRisorsa.h"
#include "common/OffsetLingua.h"
#include "common/RagioneFile.h"
#include "common/Testo.h"
#include "common/ui/Dialoghi.h"
#include "common/ui/DialoghiFile.h"
#include "common/ui/TestoUi.h"
#include "platform/MessageSink.h"
#include "platform/ProgramFolder.h"
#include "platform/SettingsStore.h"
#include "text/FileTestiLingua.h"
#include "text/ui/frmEsporta.h"
#include "text/ui/frmImporta.h"

namespace parvela::text::ui {

namespace ps = platform::Stile;
using comune::ui::TestoUi;

namespace {

constexpr int kMsgNonScritto = 9795, kMsgErroreImport = 8700, kMsgImportNonFatto = 8701, kMsgACapo = 9618;

std::string T(int n) { return std::string(comune::TestoLingua(n)); }

// Held in a function so that it is constructed on first use; while it is empty, ScegliFile shows
// the real dialog.
RispostaFileTesti& Risposta() {
    static RispostaFileTesti r;
    return r;
}

// Returns an empty string when the user cancels, which the export takes as the end of the
// operation.
std::string ScegliFile(QWidget* padre, bool salva) {
    if (Risposta()) return Risposta()(salva);
    const QString filtro = TestoUi(777).trimmed() + " (*.txt)";
    const auto d = comune::ui::NuovoDialogoFile(padre, TestoUi(salva ? 288 : 225),
                                                QString::fromStdString(CartellaFileTesti()), filtro);
    if (salva) {
        d->setAcceptMode(QFileDialog::AcceptSave);
        // The dialog's own overwrite question is off because EsportaTestiLingua asks for
        // confirmation, naming the file, before it writes.
        d->setOption(QFileDialog::DontConfirmOverwrite);
        d->setDefaultSuffix("txt");
    } else {
        d->setFileMode(QFileDialog::ExistingFile);
    }
    if (d->exec() != QDialog::Accepted || d->selectedFiles().isEmpty()) return {};
    // Paths stay in the file system's own encoding: they name files, they are not project texts.
    const std::string scelto = d->selectedFiles().front().toStdString();
    // The import remembers its folder; the export only reads it.
    if (!salva) platform::SaveSetting("Generale", "PathImpExp", std::filesystem::path(scelto).parent_path().string());
    return scelto;
}

std::vector<std::string> NomiLingue(const progetto::ModelloProgetto& p) {
    std::vector<std::string> nomi;
    // Languages count from 1 but the resulting list from 0, so language 1 is the first entry.
    for (int l = 1; l <= progetto::Ub(p.Lingue); ++l) nomi.push_back(p.Lingue[std::size_t(l)].Nome);
    return nomi;
}

// What the project's structure routines tell while the import builds its copy.
class UiImport : public progetto::InterfacciaProgetto {
public:
    bool Conferma(const std::string& testo, int titolo) override {
        // A title number of 0 means no title text rather than a lookup of text 0.
        return platform::MsgBox(testo, ps::YesNo | ps::Question, titolo ? T(titolo) : std::string()) == platform::Risposta::Yes;
    }
    void Messaggio(const std::string& testo, int titolo, int icona) override {
        platform::MsgBox(testo, icona, titolo ? T(titolo) : std::string());
    }
    // Answers with an empty text without asking: the name of a new language was already taken from
    // frmImporta and is passed to StrutturaDiProgetto.
    std::string ChiediTesto(int, int, int) override { return {}; }
};

}  // namespace

std::string CartellaFileTesti() {
    // The translation files have a folder of their own: the project's folder is not offered.
    return comune::ui::CartellaIniziale("PathImpExp", platform::ProgramFolder() / "ImpExp", "");
}

void ImpostaRispostaFileTesti(RispostaFileTesti risposta) { Risposta() = std::move(risposta); }

void EsportaTestiLingua(QWidget* padre, const progetto::DocumentoProgetto& documento, const progetto::ProfiloTerminale& t) {
    const progetto::ModelloProgetto& p = documento.Modello();
    if (t.SenzaDisplay() || progetto::Ub(p.Lingue) < 1) return;
    StatoTraduzione& stato = Traduzione();
    {
        // The inner block destroys this dialog before the file dialog opens; the chosen language
        // outlives it in the shared state.
        frmEsporta dialogo(NomiLingue(p), padre);
        if (dialogo.exec() != QDialog::Accepted) return;
        stato.LinguaEsportata = dialogo.Lingua();
    }
    const std::string scelto = ScegliFile(padre, true);
    // Cleared before the cancel test, so a cancelled export leaves no earlier path for the import
    // to offer.
    stato.PercorsoFileTesti.clear();
    if (scelto.empty()) return;
    // The project path goes into the file's heading, so a project without a path or still unnamed
    // is refused.
    if (p.Flag.PercorsoProgetto.empty() || p.Flag.ProgettoSenzaNome) {
        comune::MessaggioRisorsa(649, 0, ps::Critical);
        return;
    }
    const std::string file = NomeFileTesti(scelto);
    stato.PercorsoFileTesti = file;
    // The upper bound is at least 1 here, because a project without languages returned at the top.
    const int lingua = std::clamp(stato.LinguaEsportata, 1, progetto::Ub(p.Lingue));
    const TestaFileTesti testa{p.Flag.PercorsoProgetto, p.Dati.Modello, p.Dati.NomeProgetto,
                               QDate::currentDate().toString("dd.MM.yyyy").toStdString()};
    RifiutoEsportazione rifiuto;
    const std::string bytes = EsportaTesti(p, t, lingua, testa, &rifiuto);
    // A file that would not read back is not written, nor is the user asked to write it.
    if (rifiuto.riga) {
        platform::MsgBox(T(kMsgACapo) + "\n" + (rifiuto.blocco.empty() ? "" : rifiuto.blocco + " - ") + T(433) + " " +
                             std::to_string(rifiuto.riga),
                         ps::Critical, T(247));
        return;
    }
    // The name is converted from its single-byte form before it is joined to the other texts of
    // the question.
    const std::string domanda = comune::DaSingoloByte(comune::Maiuscolo(p.Lingue[std::size_t(lingua)].Nome)) + "- " + T(246) + " : " +
                                file + " ! " + T(132);
    // Declining writes nothing, but the path stays in the shared state for the next import.
    if (platform::MsgBox(domanda, ps::YesNo | ps::Question, T(247)) != platform::Risposta::Yes) return;
    std::string errore;
    if (!comune::ScriviFile(file, bytes, &errore)) {
        platform::MsgBox(T(kMsgNonScritto) + "\n" + file + "\n" + errore, ps::Critical, T(247));
        return;
    }
    comune::MessaggioRisorsa(249, 247, ps::Information);
}

void ImportaTestiLingua(QWidget* padre, progetto::DocumentoProgetto& documento, const progetto::ProfiloTerminale& t,
                        const std::string& maxLang) {
    if (t.SenzaDisplay() || progetto::Ub(documento.Modello().Lingue) < 1) return;
    // Refused, and told so, like every edit while a build, a transfer or a printout holds the project.
    if (!progetto::DocumentoProgetto::Modificabile()) {
        progetto::SegnalaProgettoFermo();
        return;
    }
    StatoTraduzione& stato = Traduzione();
    DestinazioneImport destinazione;
    std::string nome;
    {
        // The dialog gets ScegliFile as a callback, so browsing for a file uses the same folder
        // memory and the same test answer as the export.
        frmImporta dialogo(NomiLingue(documento.Modello()), stato.PercorsoFileTesti,
                           [padre] { return ScegliFile(padre, false); }, padre);
        const int esito = dialogo.exec();
        // The file chosen stays for the next opening, whatever the answer.
        stato.PercorsoFileTesti = dialogo.Percorso();
        if (esito != QDialog::Accepted) return;
        destinazione = {dialogo.Sovrascrivi(), dialogo.Lingua()};
        nome = dialogo.NomeNuova();
    }
    const comune::LetturaEsterna lettura = comune::LeggiFileEsterno(stato.PercorsoFileTesti, comune::TipoFileEsterno::Traduzione);
    if (!lettura.ok) {
        // A file that does not exist gets the fixed message; one that exists but cannot be read
        // shows the reader's own error text.
        if (!lettura.esiste) comune::MessaggioRisorsa(512, 0, ps::Critical);
        else platform::MsgBox(lettura.errore, ps::Critical, T(250));
        return;
    }
    // An empty file is reported just like a missing one, before the progress window appears.
    if (lettura.bytes.empty()) {
        comune::MessaggioRisorsa(512, 0, ps::Critical);
        return;
    }

    comune::ui::frmProgress progresso(padre);
    progresso.setObjectName("frmProgress");
    progresso.lblInfo1[0]->setText(TestoUi(248));
    progresso.lblInfo1[1]->setText(TestoUi(236));
    progresso.lblInfo1[2]->clear();
    progresso.pBar1->setRange(0, 100);
    progresso.pBar1->setValue(1);
    progresso.cmdAnnulla->hide();
    progresso.show();
    // The import runs without returning to the event loop, so the window must be painted
    // explicitly here and at each progress step.
    progresso.repaint();
    // The whole file is checked before any text is written: a file that does not fit leaves the
    // project as it was.
    UiImport ui;
    const RisultatoImport esito = ImportaNelDocumento(
        documento, lettura.bytes, t, destinazione, StrutturaDiProgetto(t, ui, maxLang, nome, comune::OffsetLingua()),
        [&progresso](double parte) {
            // `parte` is a fraction: 0.5 shows 50, while 0.004 truncates to 0 and is raised to 1,
            // so the bar does not fall back below its starting value.
            progresso.pBar1->setValue(std::clamp(static_cast<int>(parte * 100), 1, 100));
            progresso.pBar1->repaint();
        });
    // Just a newly added language becomes the current one; overwriting an existing language leaves
    // the user's current language alone.
    if (esito.esito == EsitoImport::Fatto && !destinazione.sovrascrivi) documento.ImpostaLingua(esito.lingua);
    // Hidden before the result is reported, so that the message does not appear beside a progress
    // bar for finished work.
    progresso.hide();
    switch (esito.esito) {
        case EsitoImport::Fatto: comune::MessaggioRisorsa(249, 250, ps::Information); break;
        case EsitoImport::FileVuoto: comune::MessaggioRisorsa(512, 0, ps::Critical); break;
        case EsitoImport::ModelloErrato: comune::MessaggioRisorsa(251, 250, ps::Critical); break;
        case EsitoImport::LinguaNonAggiunta: break;  // the limit has been shown
        case EsitoImport::Errore:
            // The description of what was refused is followed by the notice that the import was
            // not done.
            platform::MsgBox(DescriviRifiuto(esito) + "\n" + T(kMsgImportNonFatto), ps::Critical, T(kMsgErroreImport));
            break;
    }
}

}  // namespace parvela::text::ui
