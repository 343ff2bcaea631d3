#include "device/ui/ComandiRicezione.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <filesystem>

#include "catalogue/ConfigurazioneTerminale.h"
#include "common/OffsetLingua.h"
#include "common/StatoComune.h"
#include "common/Testo.h"
#include "compile/build/LadderProgetto.h"
#include "device/ComandiTerminale.h"
#include "device/DecodificaS20.h"
#include "device/Ricezione.h"
#include "device/ui/frmEEprom.h"
#include "common/MessaggioRisorsa.h"
#include "platform/MessageSink.h"
#include "platform/ProgramFolder.h"
#include "platform/SerialLine.h"
#include "project/DocumentoProgetto.h"
#include "project/ModelloVuoto.h"
#include "project/ProfiloCatalogo.h"
#include "project/Progetto.h"
#include "project/ui/DocumentoQt.h"
#include "common/StatoFinestre.h"
#include "catalogue/CaricamentoModello.h"
#include "catalogue/ui/frmNomeTerm.h"
#include "common/ui/Dialoghi.h"
#include "common/ui/FinestraPrincipale.h"

namespace parvela::device::ui {

namespace {

QString Q(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }

std::string SceltaFinestra(QWidget* parent) {
    catalogo::ui::frmNomeTerm scelta(parent);
    const bool ok = scelta.exec() == QDialog::Accepted;
    return ok ? scelta.LineaModello() : std::string();
}

SceltaModello& Scelta() {
    static SceltaModello s;
    return s;
}

// The progress window as the receive sees it: three lines and the cancel button, no bar. The window
// is built by the first receive: start-up would otherwise lay out a dialog most sessions never show.
class VistaRicezione : public VistaTrasferimento {
public:
    VistaRicezione(QWidget* padre, bool* annullato) : padre_(padre), annullato_(annullato) {}
    void Mostra(bool visibile) override {
        if (visibile) {
            comune::ui::frmProgress& f = Finestra();
            f.pBar1->hide();
            f.cmdAnnulla->show();
            f.setWindowModality(Qt::ApplicationModal);
            f.show();
        } else if (f_) {
            f_->hide();
        }
        QApplication::processEvents();
    }
    void Info(int i, const std::string& t) override {
        if (i >= 0 && i < 3) Finestra().lblInfo1[i]->setText(Q(t));
        // From the first record on the receive is busy: the hourglass, until the caller ends it.
        if (i == 1 && t == Testo(236) && !occupato_) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            occupato_ = true;
        }
    }
    // Ends the hourglass of the records, when they brought it.
    void FineOccupato() {
        if (occupato_) QApplication::restoreOverrideCursor();
        occupato_ = false;
    }

private:
    comune::ui::frmProgress& Finestra() {
        if (!f_) f_ = new comune::ui::frmProgress(padre_, annullato_);
        return *f_;
    }
    QWidget* padre_;
    bool* annullato_;
    QPointer<comune::ui::frmProgress> f_;
    bool occupato_ = false;
};

class Ricezione : public QObject {
public:
    Ricezione(comune::ui::FinestraPrincipale& main, comune::StatoFinestre& stato)
        : QObject(&main), main_(main), stato_(stato), vista_(&main, &stato.ProgressoAnnullato) {
        setObjectName("CollegamentoRicezione");
    }

    std::filesystem::path File() const { return platform::ProgramFolder() / "rx.s20"; }

    // The read project takes the place of the open one, its PLC program included: edits that are not
    // in its file are saved first, or dropped, only on the user's word. Asked before the receive, so
    // the answer comes before the walk to the terminal.
    bool LasciaProgetto() {
        const progetto::DocumentoProgetto& doc = main_.Documento().Documento();
        if (!doc.Modificato()) return true;
        const int r = comune::MessaggioRisorsa(289, 0, platform::Stile::YesNoCancel | platform::Stile::Question);
        if (r == platform::Risposta::Cancel) return false;
        if (r != platform::Risposta::Yes) return true;
        const std::optional<bool> salvato = comune::EseguiOperazione(
            main_.Operazioni().progetto.salva, "salva", [this](std::string_view voce) { main_.ComandoMancante(voce); });
        return salvato.value_or(false) && !doc.Modificato();
    }

    int Ricevi() {
        comune::StatoFinestre& st = stato_;
        st.ProgressoAnnullato = false;
        if (!LasciaProgetto()) {
            st.ProgressoAnnullato = true;
            return 0;
        }
        const TerminaleTx terminale = TerminaleDa(main_.Documento().Terminale());
        const OpzioniTx opzioni = OpzioniCorrenti();
        const ContestoTx c{porta_, vista_, terminale, opzioni};
        EsitoRicezione esito = EsitoRicezione::Errore;
        const bool eseguito = Esclusivo([&] {
            esito = RiceviProgramma(c, File(), [&st] { return st.ProgressoAnnullato; });
        });
        vista_.FineOccupato();
        // Only a whole receive is decoded: a cancelled or failed one leaves the earlier file, which is not this receive's, and
        // the dispatcher then skips the decoding.
        if (!eseguito || esito != EsitoRicezione::Completa) st.ProgressoAnnullato = true;
        return esito == EsitoRicezione::Completa ? 1 : 0;
    }

    int Decodifica() {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(File(), ec)) return 0;
        if (!progetto::DocumentoProgetto::Modificabile()) return 0;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        decodifica::ContestoDecodifica contesto = decodifica::ContestoProgramma();
        QPointer<comune::ui::FinestraPrincipale> finestra(&main_);
        contesto.sceltaModello = [finestra]() -> std::string {
            // The image's type code names no model: the user says which terminal sent it.
            QApplication::restoreOverrideCursor();
            std::string linea = Scelta() ? Scelta()(finestra) : SceltaFinestra(finestra);
            QApplication::setOverrideCursor(Qt::WaitCursor);
            return linea;
        };
        decodifica::EsitoDecodifica e = decodifica::DecodificaS20(comune::LeggiFile(File(), comune::TipoFileEsterno::ImmagineS20), contesto);
        QApplication::restoreOverrideCursor();
        if (!e.riuscito) {
            decodifica::MostraErrore(e);
            return 0;
        }
        return Sostituisci(std::move(e)) ? 1 : 0;
    }

    // The decoded project takes the place of the open one, with its model's windows.
    bool Sostituisci(decodifica::EsitoDecodifica&& e) {
        comune::StatoFinestre& st = stato_;
        progetto::DocumentoProgetto& doc = main_.Documento().Documento();
        if (!progetto::DocumentoProgetto::Modificabile()) return false;
        st.FlgCaricamento = true;
        st.ChiusuraEditor = st.ChiusuraEditorGrafici = true;
        main_.ScaricaFinestre();
        st.ChiusuraEditor = st.ChiusuraEditorGrafici = false;
        progetto::FlagProgetto flag = doc.Sessione();
        flag.PaginaCorrente = flag.AllarmeCorrente = flag.LinguaCorrente = 1;
        flag.ProgettoSenzaNome = true;
        flag.ProgrammaPlcAssente = e.progetto.Flag.ProgrammaPlcAssente;
        e.progetto.Flag = flag;
        // The decoded project comes with its model's terminal, in one step.
        const std::string linea = e.terminale.LineaModello;
        catalogo::StatoTerminale terminale = decodifica::TerminaleDecodificato(e, doc.Terminale());
        // As after a read file: a key that does nothing or links a page keeps the port its image gives
        // (the next compile then sends the terminal the same bytes), and only one with none takes the
        // main port. Set before the project is handed over: it is part of what the receive makes.
        progetto::ImpostaMacroDefault(e.progetto, progetto::ProfiloDaTerminale(terminale), false, true);
        if (!doc.Sostituisci(std::move(e.progetto), std::move(terminale))) {
            st.FlgCaricamento = false;
            return false;
        }
        const progetto::ModelloProgetto& p = doc.Modello();
        catalogo::AnnunciaTerminale(doc.Terminale());
        compile::NuovoLadderProgetto(doc);
        // A read project starts on the standard keyboard; its character set still offers the Cyrillic one.
        comune::Comune().TipoTastiera = 0;
        main_.CreaLayoutTerminale();
        main_.AggiornaSfondo(comune::Comune().Impostazioni.SFONDO);
        st.FlgCaricamento = false;
        main_.AggiornaTipoTastiera();
        main_.CreaBarraMenu();
        main_.PosizionaFinestre(true);
        main_.Documento().Documento().Nuovo();
        main_.Pannello(8)->setText(QString::fromStdString(linea));
        main_.Pannello(8)->setVisible(true);
        main_.ChangeLangMain();
        // Untitled: the mark of unsaved changes right after the title's text.
        main_.TitoloSenzaNome();
        main_.AggiornaStatoModem();
        // What the image could not give back is said once the project is there.
        if (p.Flag.ProgrammaPlcAssente) comune::MessaggioRisorsa(decodifica::Msg::SenzaProgrammaPlc, 0, platform::Stile::Information);
        return true;
    }

    int EEprom() {
        auto* f = new frmEEprom(main_.Documento().Documento(), stato_.ScritturaEEprom, &main_);
        f->setAttribute(Qt::WA_DeleteOnClose);
        f->show();
        return 0;
    }

private:
    comune::ui::FinestraPrincipale& main_;
    comune::StatoFinestre& stato_;
    platform::SerialLine porta_;
    VistaRicezione vista_;
};

}  // namespace

void ImpostaSceltaModello(SceltaModello scelta) { Scelta() = std::move(scelta); }

std::function<void()> CollegaRicezione(comune::ui::FinestraPrincipale& main, comune::StatoFinestre& stato) {
    auto* r = new Ricezione(main, stato);
    QPointer<Ricezione> ricezione(r);
    main.Operazioni().terminale.ricevi = [ricezione] { return ricezione && ricezione->Ricevi() != 0; };
    main.Operazioni().terminale.decodifica = [ricezione] { return ricezione && ricezione->Decodifica() != 0; };
    return [ricezione] {
        if (ricezione) ricezione->EEprom();
    };
}

}  // namespace parvela::device::ui
