#include "device/ui/ComandiTrasmissione.h"
#include "project/DocumentoProgetto.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "catalogue/ConfigurazioneTerminale.h"
#include "compile/build/Compilazione.h"
#include "device/ComandiTerminale.h"
#include "device/ui/frmModem.h"
#include "device/ui/frmTrasmetti.h"
#include "platform/ProgramFolder.h"
#include "platform/SerialLine.h"
#include "common/ui/Dialoghi.h"
#include "common/StatoFinestre.h"
#include "common/ui/FinestraPrincipale.h"
#include "project/ui/DocumentoQt.h"

namespace parvela::device::ui {

namespace {

// The transfer window, built by the first transfer that speaks to it: start-up would otherwise lay out
// a dialog most sessions never show. It is the main window's child, so tests and captions find it
// there once it exists.
class TrasmettiSuRichiesta : public VistaTrasferimento {
public:
    explicit TrasmettiSuRichiesta(QWidget* padre) : padre_(padre) {}
    void Titolo(const std::string& t) override { Finestra().Titolo(t); }
    void Mostra(bool visibile) override { Finestra().Mostra(visibile); }
    void Stato(const std::string& s) override { Finestra().Stato(s); }
    void Porta(const std::string& s) override { Finestra().Porta(s); }
    void Info(int indice, const std::string& testo) override { Finestra().Info(indice, testo); }
    void Barra(int minimo, int massimo, int valore) override { Finestra().Barra(minimo, massimo, valore); }
    void Percentuale(const std::string& p) override { Finestra().Percentuale(p); }
    void Dettaglio(const std::string& d) override { Finestra().Dettaglio(d); }
    void Attesa(const std::string& t) override { Finestra().Attesa(t); }
    void Nota(const std::string& t) override { Finestra().Nota(t); }

private:
    frmTrasmetti& Finestra() {
        if (!finestra_) finestra_ = new frmTrasmetti(padre_);
        return *finestra_;
    }
    QWidget* padre_;
    QPointer<frmTrasmetti> finestra_;
};

// A wait or progress window of the main window and its view, built by the first transfer step that
// speaks to it: most sessions never show them, and start-up would lay both out.
template <class Finestra>
class AttesaSuRichiesta : public VistaTrasferimento {
public:
    AttesaSuRichiesta(QWidget* padre, bool* annullato) : padre_(padre), annullato_(annullato) {}
    void Mostra(bool visibile) override {
        if (visibile || finestra_) {
            Vista().Mostra(visibile);
            return;
        }
        QApplication::processEvents();
    }
    void Stato(const std::string& s) override { Vista().Stato(s); }
    void Dettaglio(const std::string& d) override { Vista().Dettaglio(d); }
    void Barra(int minimo, int massimo, int valore) override { Vista().Barra(minimo, massimo, valore); }

private:
    VistaAttesa& Vista() {
        if (!finestra_) {
            finestra_ = new Finestra(padre_, annullato_);
            if constexpr (std::is_same_v<Finestra, comune::ui::frmProgress>)
                vista_.emplace(finestra_.data(), finestra_->lblInfo1[1], finestra_->lblInfo1[2], finestra_->pBar1);
            else
                vista_.emplace(finestra_.data(), finestra_->Label1, finestra_->Label2);
        }
        return *vista_;
    }
    QWidget* padre_;
    bool* annullato_;
    QPointer<Finestra> finestra_;
    std::optional<VistaAttesa> vista_;
};

// The windows and the port the transfers borrow; it lives as long as the main window and takes its
// loan back when it goes.
class Collegamento : public QObject {
public:
    Collegamento(comune::ui::FinestraPrincipale& main, comune::StatoFinestre& stato)
        : QObject(&main), trasmetti(&main), vistaAttesa(&main, &stato.AttesaAnnullata),
          vistaProgresso(&main, &stato.ProgressoAnnullato) {
        setObjectName("CollegamentoTrasmissione");
        QPointer<comune::ui::FinestraPrincipale> finestra(&main);
        ImpostaFinestreTrasmissione(
            {&porta, &trasmetti, &vistaAttesa, &vistaProgresso,
             {[finestra] { frmModem::Chiedi(finestra); },
              [finestra](platform::SerialLine& linea) {
                  if (finestra) finestra->DebuggerSuChiamata(linea);
              }},
             [&documento = main.Documento().Documento()] { return FilePagine(documento); }});
        OsservaStatoModem([finestra] {
            if (finestra) finestra->AggiornaStatoModem();
        });
    }
    ~Collegamento() override {
        ImpostaFinestreTrasmissione({});
        OsservaStatoModem({});
    }

    // The page image of a PLC project is the one the build copied into the model folder of the
    // project's terminal, beside the application image sent before it: the last build may have been
    // of another project for another model, whose pages are not this terminal's. Without a PLC the
    // transfers take the program folder's.
    static std::string FilePagine(const progetto::DocumentoProgetto& documento) {
        if (!documento.Terminale().ConfigurazioneTerminale.PlcPresente) return {};
        std::string cartella = TerminaleDa(documento.Terminale()).cartellaModello;
        if (cartella.empty()) cartella = compile::Compilazione().CartellaUltimaCompilazione;
        if (cartella.empty()) return {};
        return platform::FindIgnoringCase(cartella, "pages.s20").string();
    }

    platform::SerialLine porta;
    TrasmettiSuRichiesta trasmetti;
    AttesaSuRichiesta<comune::ui::frmWait> vistaAttesa;
    AttesaSuRichiesta<comune::ui::frmProgress> vistaProgresso;
};

}  // namespace

void CollegaTrasmissione(comune::ui::FinestraPrincipale& main, comune::StatoFinestre& stato) {
    new Collegamento(main, stato);
    FornisciTrasmissione(main.Operazioni().terminale, main.Documento().Documento());
}

}  // namespace parvela::device::ui
