#include "project/ui/FinestraProgetto.h"

#include "common/MessaggioRisorsa.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QPointer>
#include <algorithm>
#include <climits>
#include <optional>
#include <utility>
#include <QRegularExpressionValidator>

#include "catalogue/CaricamentoModello.h"
#include "catalogue/ConfigurazioneTerminale.h"
#include "catalogue/FileConfigurazione.h"
#include "project/ui/CreazioneNuovoTerminale.h"
#include "catalogue/ui/frmNewPrj.h"
#include "common/Codifica.h"
#include "common/ui/DialoghiFile.h"
#include "project/ui/EditorEsterni.h"
#include "common/ui/TestoUi.h"
#include "common/OffsetLingua.h"
#include "common/ImpostazioniProgramma.h"
#include "common/FileEsterno.h"
#include "common/IniReader.h"
#include "common/StatoComune.h"
#include "common/Testo.h"
#include "platform/MessageSink.h"
#include "platform/ProgramFolder.h"
#include "platform/SettingsStore.h"
#include "project/FileRecenti.h"
#include "project/ModelloVuoto.h"
#include "project/FlussiProgetto.h"
#include "project/ModelloVuoto.h"
#include "project/ProfiloCatalogo.h"
#include "project/StrutturaProgetto.h"
#include "project/Testi.h"
#include "common/StatoFinestre.h"
#include "common/ui/Dialoghi.h"
#include "common/ui/FinestraPrincipale.h"
#include "common/IdComando.h"
#include "project/ui/DocumentoQt.h"
#include "project/ui/frmOpzioniPrg.h"
#include "common/VersioneProgramma.h"
#include "common/ui/SelezioneAlFuoco.h"

namespace parvela::progetto::ui {
namespace {

using comune::ui::DaByte;
using comune::ui::AByte;
using comune::ui::APercorso;
using comune::ui::DaPercorso;
QString Testo(int n) { return comune::ui::TestoUi(n); }
constexpr int kImpostazioniNonSalvate = 9290;

// "Name (*.a; *.b)|*.a; *.b|..." as the project flows write it, to Qt's "Name (*.a *.b);;...".
QString FiltroQt(const std::string& filtro) {
    const QStringList parti = QString::fromUtf8(filtro.c_str()).split('|');
    QStringList voci;
    for (int i = 0; i + 1 < parti.size(); i += 2) {
        QString nome = parti[i];
        voci << nome.replace(';', ' ');
    }
    return voci.join(";;");
}

// What the project flows ask of the windows.
class InterfacciaQt : public InterfacciaProgetto {
public:
    InterfacciaQt(comune::ui::FinestraPrincipale& m, const ServiziProgettoUi& servizi) : m_(m), servizi_(servizi) {}

    bool Conferma(const std::string& testo, int titolo) override {
        return platform::MsgBox(testo, platform::Stile::YesNo | platform::Stile::Question,
                                titolo ? std::string(comune::TestoLingua(titolo)) : std::string()) == platform::Risposta::Yes;
    }
    void Messaggio(const std::string& testo, int titolo, int icona) override {
        platform::MsgBox(testo, icona, titolo ? std::string(comune::TestoLingua(titolo)) : std::string());
    }
    int DomandaSiNoAnnulla(const std::string& testo, int titolo) override {
        return platform::MsgBox(testo, platform::Stile::YesNoCancel | platform::Stile::Question,
                                titolo ? std::string(comune::TestoLingua(titolo)) : std::string());
    }
    std::string ChiediTesto(int prompt, int titolo, int lunghezzaMassima) override {
        if (!servizi_.chiediTesto) return {};
        return servizi_.chiediTesto(&m_, titolo ? std::string(comune::TestoLingua(titolo)) : std::string("Parvela"),
                                    std::string(comune::TestoLingua(prompt)),
                                    lunghezzaMassima > 0 ? lunghezzaMassima : 255);
    }
    void AggiornaListaPagine() override { AggiornaListaPagineLingua(m_); }
    void AggiornaListaAllarmi() override { AggiornaListaAllarmiLingua(m_); }
    void AggiornaListaLingue() override { progetto::ui::AggiornaListaLingue(m_); }
    // The text editors reload on request; the graphic ones follow the document's notices, and calling
    // a text editor on a graphic project would build one that corrects its pages as text.
    void RicaricaPagina() override {
        if (DisplayTesto()) comune::ui::Avvia(m_, "frmDisplayText", "Ricarica");
    }
    void RicaricaAllarme() override {
        if (DisplayTesto()) comune::ui::Avvia(m_, "frmAllarmiText", "Ricarica");
    }
    bool DisplayTesto() const { return comune::Maiuscolo(m_.Documento().Terminale().ConfigurazioneTerminale.Display) == "TEXT"; }
    std::string ScegliFileSalva(int titolo, const std::string& filtro, const std::string& cartella,
                                const std::string& nome) override {
        const auto d = comune::ui::NuovoDialogoFile(&m_, Testo(titolo), DaPercorso(cartella), FiltroQt(filtro));
        d->setAcceptMode(QFileDialog::AcceptSave);
        // A name typed without extension takes the first filter's.
        const QRegularExpression estensione(R"(\*\.(\w+))");
        const QRegularExpressionMatch m = estensione.match(QString::fromUtf8(filtro.c_str()));
        if (m.hasMatch()) d->setDefaultSuffix(m.captured(1));
        if (!nome.empty()) d->selectFile(DaPercorso(nome));
        if (d->exec() != QDialog::Accepted || d->selectedFiles().isEmpty()) return {};
        return APercorso(d->selectedFiles().front());
    }
    std::string ScegliFileApri(int titolo, const std::string& filtro, const std::string& cartella) override {
        const auto d = comune::ui::NuovoDialogoFile(&m_, Testo(titolo), DaPercorso(cartella), FiltroQt(filtro));
        d->setFileMode(QFileDialog::ExistingFile);
        if (d->exec() != QDialog::Accepted || d->selectedFiles().isEmpty()) return {};
        return APercorso(d->selectedFiles().front());
    }
    void Titolo(const std::string& testo) override { m_.setWindowTitle(QString::fromStdString(testo)); }
    void Attesa(int testo) override {
        if (!testo) {
            attesa_.reset();
            return;
        }
        if (!attesa_) attesa_ = std::make_unique<comune::ui::frmWait>(&m_);
        attesa_->show();
        attesa_->Label2->setText(Testo(testo));
        attesa_->repaint();
    }
    void AggiornaRecenti(const std::array<std::string, 4>& voci) override { MostraRecenti(m_, voci); }

private:
    comune::ui::FinestraPrincipale& m_;
    const ServiziProgettoUi& servizi_;
    std::unique_ptr<comune::ui::frmWait> attesa_;
};

// The open project's context for the flows, kept with the main window.
class Sessione : public QObject {
public:
    Sessione(comune::ui::FinestraPrincipale& m, comune::StatoFinestre& stato, ServiziProgettoUi servizi)
        : QObject(&m), m_(m), stato_(stato), servizi_(std::move(servizi)), ui_(m, servizi_), doc_(m.Documento().Documento()),
          lineaDaLeggere_(doc_.Terminale().ConfigurazioneTerminale.LineaModello) {
    }

    ContestoFile File() {
        // Where the dialogs open: the folder last used while it is there, else the project's own.
        const progetto::FlagProgetto& f = doc_.Modello().Flag;
        const std::string progetto = f.ProgettoSenzaNome ? std::string() : f.PercorsoProgetto;
        pathProgetti_ = comune::ui::CartellaIniziale("PathProgetti", platform::ProgramFolder() / "Progetti", progetto);
        pathPlc_ = comune::ui::CartellaIniziale("PathPlc", platform::ProgramFolder() / "Plc", progetto);
        ContestoFile c{doc_.ModelloDaModificare(), Profilo(), ui_, ProfiloDaCatalogo, platform::ProgramFolder(), comune::OffsetLingua(),
                       comune::kVersioneProgramma, pathProgetti_, pathPlc_, doc_.Modificato(), &doc_, servizi_.aggiornaLadder};
        // The opened project's model becomes its terminal, in the same step as the project.
        c.terminale = [this](const std::string& linea) {
            catalogo::StatoTerminale t = doc_.Terminale();
            t.ConfigurazioneTerminale.LineaModello = linea;
            catalogo::CaricaTerminale(t, linea);
            return t;
        };
        c.dopoIlSalvataggio = [this] { m_.SalvaPosizioniFinestre(); };
        return c;
    }
    void Ricorda(const ContestoFile& c) {
        if (c.pathProgetti != platform::GetSetting("Generale", "PathProgetti"))
            platform::SaveSetting("Generale", "PathProgetti", c.pathProgetti);
        pathProgetti_ = c.pathProgetti;
        pathPlc_ = c.pathPlc;
    }

    // False when nothing was written; `fallito` tells a failure (reported) from a cancelled dialog.
    bool Salva(bool conNome, bool* fallito = nullptr) {
        ContestoFile c = File();
        // Saving settles a few values in the model and writes it: not while a build reads it.
        if (!DocumentoProgetto::Modificabile()) return false;
        const bool ok = conNome ? SalvaConNome(c) : SalvaProgetto(c);
        Ricorda(c);
        if (fallito) *fallito = c.salvataggioFallito;
        if (ok) doc_.Salvato();
        return ok;
    }

    // Fills the options dialog for an opening; a new project's presets follow.
    QWidget* CaricaOpzioni(bool presetNuovo = false) {
        // The few dozen look-ups of an opening read the configuration file once while it stays the same.
        const comune::LettureConfigurazioneUniche unaLettura;
        frmOpzioniPrg& o = Opzioni();
        o.ImpostaDatiOpzioniPrg(CapacitaCorrenti(doc_.Modello(), doc_.Terminale()), LettoreCorrente(), TestoConfigurazioneCorrente());
        if (presetNuovo) o.PresetNuovoProgetto();
        return opzioni_;
    }
    void MostraOpzioni() {
        CaricaOpzioni();
        Opzioni().exec();
        // Closed, the dialog stays hidden for the next opening unless the editors are being closed.
        if (opzioni_ && stato_.ChiusuraEditor) delete opzioni_.data();
    }
    void MostraInformazioni() {
        frmInfoProgetto info(doc_, &m_);
        info.exec();
    }

    bool Apri(const std::string& percorso) {
        if (!DocumentoProgetto::Modificabile()) return false;
        ContestoFile c = File();
        doc_.Sessione().FileLadderLavoro = m_.FileLavoro();
        const bool ok = CaricaProgettoBis(c, percorso);
        Ricorda(c);
        if (!ok) {
            // The save asked for on the way was made, although the opening was not.
            if (doc_.Modificato() && !c.modificato) doc_.Salvato();
            return false;
        }
        // The opened project's terminal, which came with it, gets its windows.
        catalogo::AnnunciaTerminale(doc_.Terminale());
        m_.CreaLayoutTerminale();
        m_.AggiornaSfondo(comune::Comune().Impostazioni.SFONDO);
        if (doc_.Terminale().ConfigurazioneTerminale.PlcPresente) {
            m_.ImpostaBaudRateOnline(comune::Maiuscolo(doc_.Terminale().ConfigurazioneTerminale.Can_Open) == "YES" ? 3 : 1);
            if (servizi_.caricaLadder) servizi_.caricaLadder();
        }
        // The project decides the keyboard: Cyrillic is on offer only for its character set.
        if (comune::Val(doc_.Modello().Dati.setCaratteri) != 1) comune::Comune().TipoTastiera = 0;
        m_.AggiornaTipoTastiera();
        m_.CreaBarraMenu();
        m_.PosizionaFinestre(true);
        m_.ChangeLangMain();
        doc_.Caricato();
        m_.AggiornaStatoModem();
        return true;
    }

    void Nuovo() {
        if (!DocumentoProgetto::Modificabile()) return;
        // The answer only decides whether to save: until a new project replaces this one, it stays
        // as it is, so a cancelled new-project dialog leaves it modified.
        if (doc_.Modificato()) {
            const int r = comune::MessaggioRisorsa(289, 0, platform::Stile::YesNoCancel | platform::Stile::Question);
            if (r == platform::Risposta::Cancel) return;
            bool fallito = false;
            // A save that failed keeps the edits it was asked to keep: the new project waits.
            if (r == platform::Risposta::Yes && !Salva(false, &fallito) && fallito) return;
        }
        catalogo::ui::frmNewPrj dialogo(&m_);
        dialogo.creazione = [this](const std::string& linea, const std::string& nome, bool ladder) {
            const bool confermato = progetto::ui::CreazioneNuovoTerminale(m_, stato_, linea, nome, ladder, [this] {
                CaricaOpzioni(true);
                frmOpzioniPrg& o = Opzioni();
                o.exec();
                const bool ok = o.OpzioniConfermate();
                o.AzzeraConferma();
                return ok;
            });
            // A cancelled creation has left the open project as it was.
            if (!confermato) return;
            if (servizi_.nuovoLadder) servizi_.nuovoLadder();
            LeggiProfilo(linea);
            doc_.Nuovo();
        };
        dialogo.exec();
    }

    // The project's operations, as the dispatcher and the main window call them.
    void Registra(comune::OperazioniProgetto& o) {
        auto fatto = [this](std::function<void()> f) {
            return [this, f] {
                f();
                m_.CreaBarraMenu();
            };
        };
        // An edit of the project: through the document, refused while a build or a transfer runs.
        auto modifica = [this, fatto](std::function<void(ContestoModifica&)> f) {
            return fatto([this, f] {
                doc_.Esegui([this, f](ModelloProgetto& p) {
                    ContestoModifica c{p, Profilo(), ui_, comune::OffsetLingua()};
                    f(c);
                    if (c.pagineRinumerate) doc_.Rinumerato(DocumentoProgetto::Elenco::Pagine);
                    if (c.allarmiRinumerati) doc_.Rinumerato(DocumentoProgetto::Elenco::Allarmi);
                    if (c.linguaTolta && servizi_.linguaTolta) servizi_.linguaTolta(c.linguaTolta);
                });
            });
        };
        o.salva = [this] { return Salva(false); };
        o.salvaConNome = [this] { return Salva(true); };
        o.apri = [this] { return Apri(""); };
        o.nuovo = fatto([this] { Nuovo(); });
        o.inserisciPagina = modifica(RichiestaInserimentoPagina);
        o.aggiungiPagina = modifica(progetto::AggiungiPagina);
        o.cancellaPagina = modifica(RichiestaCancellaPagina);
        o.inserisciAllarme = modifica(RichiestaInserimentoAllarme);
        o.aggiungiAllarme = modifica([this](ContestoModifica& c) {
            progetto::AggiungiAllarmeNew(c, std::max(1, Profilo().N_cols * Profilo().N_rows));
        });
        o.cancellaAllarme = modifica(RichiestaCancellaAllarme);
        o.aggiungiPagine = [modifica](int quante) {
            modifica([quante](ContestoModifica& c) { progetto::AggiungiPagine(c, quante); })();
        };
        o.aggiungiAllarmi = [this, modifica](int quante) {
            modifica([this, quante](ContestoModifica& c) {
                progetto::AggiungiAllarmiNew(c, std::max(1, Profilo().N_cols * Profilo().N_rows), quante);
            })();
        };
        o.rinominaLingua = modifica(progetto::RinominaLingua);
        // The limit is program-wide, in the Parameters section, read afresh at every add.
        o.aggiungiLingua = modifica([](ContestoModifica& c) {
            progetto::AggiungiLingua(c, comune::LeggiValoreConfigurazione("Parameters", "MAX_LANG", ""));
        });
        o.cancellaLingua = modifica(progetto::CancellaLingua);
        o.macroDefault = [this](bool tutte) {
            doc_.Esegui([this, tutte](ModelloProgetto& p) { progetto::ImpostaMacroDefault(p, Profilo(), tutte); });
        };
        // The lists and the open editors show the new language (the document tells them).
        o.mostraLingua = fatto([this] { doc_.Rinfresca(); });
        o.apriRecente = [this](int indice) {
            ApriRecente(indice);
            m_.CreaBarraMenu();
        };
        // A number that names no page (alarm) of the open project (a list shown for another project, or
        // before pages were deleted) selects nothing: an edit there would make the pages up to it.
        o.selezionaPagina = [this](int n) {
            const ModelloProgetto& p = doc_.Modello();
            if (n >= 1 && Ub(p.Lingue) >= 1 && n <= Ub(p.Lingue[1].Pagine)) doc_.ImpostaPagina(n);
        };
        o.selezionaAllarme = [this](int n) {
            const ModelloProgetto& p = doc_.Modello();
            if (Ub(p.Lingue) < 1 || n < 1) return;
            const bool grafico = comune::Maiuscolo(doc_.Terminale().ConfigurazioneTerminale.Display) == "GRAPHIC";
            if (n <= (grafico ? Ub(p.Lingue[1].PagineAllarmi) : Ub(p.Lingue[1].AllarmiTesto))) doc_.ImpostaAllarme(n);
        };
        o.cambiaLingua = [this](int lingua) {
            if (lingua != doc_.Sessione().LinguaCorrente && lingua >= 1) {
                doc_.ImpostaLingua(lingua);
                m_.Comando(comune::CmdCambioLingua);
            }
        };
        // The instruction list's path may be corrected on the way (an edit of the project).
        o.editorAscii = [this](bool apri) {
            doc_.Esegui([this, apri](ModelloProgetto& p) {
                progetto::ui::ApriEditorAscii(p, apri, [this] {
                    static_cast<void>(comune::EseguiOperazione(m_.Operazioni().finestre.sceltaEditor, "sceltaEditor",
                                                               [this](std::string_view v) { m_.ComandoMancante(v); }));
                });
            });
        };
        o.editorImmagini = fatto([] { progetto::ui::AvviaEditorImmagini(); });
        // The main window's boxes and recent-files menu, filled from the project.
        o.aggiornaListe = [this] {
            AggiornaListaLingue(m_);
            AggiornaListaPagineLingua(m_);
            AggiornaListaAllarmiLingua(m_);
        };
        o.mostraRecenti = [this] { MostraRecenti(m_, CaricaMenuRecentFiles("")); };
    }

    void ApriRecente(int indice) {
        const QAction* voce = m_.Azione(QString("mnuRecenti_%1").arg(indice));
        if (!voce || voce->text().isEmpty()) return;
        const std::string percorso = voce->data().toByteArray().toStdString();
        // A project on the floppy drive is chosen again in the open dialog.
        if (comune::Maiuscolo(comune::ui::EstraiPercorso(percorso).substr(0, 2)) == "A:") {
            Apri("");
            return;
        }
        // The entry stays in the list when its file has gone; the user is told why nothing opened.
        if (comune::ui::VerificaEsistenzaFile(percorso)) Apri(percorso);
    }

    // The options dialog, made once; OK's follow-up in the main window.
    frmOpzioniPrg& Opzioni() {
        if (!opzioni_) {
            opzioni_ = new frmOpzioniPrg(doc_, &m_);
            opzioni_->dopoOk = [this](const DimensioniEspansione& d, const std::vector<std::string>& protocolliPrima,
                                      const std::string& mainComPrima) { DopoOpzioni(d, protocolliPrima, mainComPrima); };
        }
        return *opzioni_;
    }

    void DopoOpzioni(const DimensioniEspansione& d, const std::vector<std::string>& protocolliPrima,
                     const std::string& mainComPrima) {
        const ModelloProgetto& p = doc_.Modello();
        if (Profilo().Modello != doc_.Terminale().ConfigurazioneTerminale.LineaModello)
            LeggiProfilo(doc_.Terminale().ConfigurazioneTerminale.LineaModello);
        if (Profilo().PlcPresente()) {
            comune::DimensioniTerminale& dim = comune::Comune().Dimensioni;
            dim.NumIngressi = d.ingressi;
            dim.NumUscite = d.uscite;
            dim.NumIngressiEspansione = d.ingressiEspansione;
            dim.NumUsciteEspansione = d.usciteEspansione;
            // The symbols typed since the last save are kept.
            if (servizi_.simboliDopoOpzioni) servizi_.simboliDopoOpzioni();
        }
        if (comune::Val(p.Dati.setCaratteri) != 1) comune::Comune().TipoTastiera = 0;
        m_.AggiornaTipoTastiera();
        // A saved project's page variables follow their ports' new protocols (a port whose protocol
        // stayed keeps the areas the user chose); the editors and the page-variable window redraw
        // from the document's change.
        if (!p.Flag.ProgettoSenzaNome)
            doc_.Esegui([&](ModelloProgetto& q) { AggiornaAreeVariabiliProtocollo(q, Profilo().Testo(), protocolliPrima); });
        m_.AggiornaStatoModem();
        // The keys that follow the main port follow a new one; a port chosen for a key stays, so an OK that
        // touched nothing leaves the keys as they were.
        doc_.Esegui([&](ModelloProgetto& q) { progetto::MacroSeguonoMainCom(q, Profilo(), mainComPrima); });
    }

private:
    // The terminal's profile is read from the catalogue when first used, for the model the program
    // started with: start-up does not pay for a read most sessions redo on their first open or new.
    ProfiloTerminale& Profilo() {
        if (lineaDaLeggere_) LeggiProfilo(*lineaDaLeggere_);
        return profilo_;
    }
    void LeggiProfilo(const std::string& linea) {
        lineaDaLeggere_.reset();
        ProfiloDaCatalogo(linea, profilo_);
    }
    QPointer<frmOpzioniPrg> opzioni_;

    comune::ui::FinestraPrincipale& m_;
    comune::StatoFinestre& stato_;
    ServiziProgettoUi servizi_;
    InterfacciaQt ui_;
    DocumentoProgetto& doc_;
    std::optional<std::string> lineaDaLeggere_;
    ProfiloTerminale profilo_;
    std::string pathProgetti_;
    std::string pathPlc_;
};

}  // namespace

void AggiornaListaPagineLingua(comune::ui::FinestraPrincipale& main) {
    auto* box = main.findChild<QComboBox*>("cmbPagina");
    const ModelloProgetto& p = main.Documento().Modello();
    if (!box || main.Documento().Terminale().ConfigurazioneTerminale.Display.empty()) return;
    const std::string d = comune::Maiuscolo(main.Documento().Terminale().ConfigurazioneTerminale.Display);
    if (d == "NONE") return;
    const int ricordato = box->currentIndex();
    const QSignalBlocker blocco(box);
    box->clear();
    const int lingua = std::clamp(p.Flag.LinguaCorrente, 1, Ub(p.Lingue));
    for (int i = 1; i <= Ub(p.Lingue[lingua].Pagine) && i <= Ub(p.Lingue[1].Pagine); ++i)
        box->addItem(DaByte(p.Lingue[1].Pagine[i].Nome));
    const int scelta = box->count() <= ricordato ? box->count() - 1 : ricordato;
    box->setCurrentIndex(scelta < 0 ? std::min(p.Flag.PaginaCorrente - 1, box->count() - 1) : scelta);
    if (auto* t = main.findChild<QLineEdit*>("txtPagina")) t->setText(QString::number(p.Flag.PaginaCorrente - 1));
}

void AggiornaListaAllarmiLingua(comune::ui::FinestraPrincipale& main) {
    auto* box = main.findChild<QComboBox*>("cmbAllarme");
    const ModelloProgetto& p = main.Documento().Modello();
    if (!box) return;
    const std::string d = comune::Maiuscolo(main.Documento().Terminale().ConfigurazioneTerminale.Display);
    const int ricordato = box->currentIndex();
    const QSignalBlocker blocco(box);
    box->clear();
    if (d == "TEXT" || d == "GRAPHIC") {
        const bool grafico = d == "GRAPHIC";
        const int n = grafico ? Ub(p.Lingue[1].PagineAllarmi) : Ub(p.Lingue[1].AllarmiTesto);
        for (int i = 1; i <= n; ++i) box->addItem(DaByte(NomeAllarmeMostrato(p, i, grafico, comune::OffsetLingua())));
    }
    int scelta = ricordato;
    if (box->count() <= ricordato) scelta = box->count() - 1;
    else if (ricordato == -1 && box->count() > 0) scelta = 0;
    box->setCurrentIndex(scelta);
}

void AggiornaListaLingue(comune::ui::FinestraPrincipale& main) {
    const ModelloProgetto& p = main.Documento().Modello();
    for (const char* nome : {"cmbLingua", "cmbLinguaAlrm"}) {
        auto* box = main.findChild<QComboBox*>(nome);
        if (!box) continue;
        const QSignalBlocker blocco(box);
        box->clear();
        for (int i = 1; i <= Ub(p.Lingue); ++i) box->addItem(DaByte(p.Lingue[i].Nome));
        box->setCurrentIndex(std::clamp(p.Flag.LinguaCorrente, 1, std::max(1, Ub(p.Lingue))) - 1);
    }
}

void MostraRecenti(comune::ui::BarrePrincipali& barre, const std::array<std::string, 4>& voci) {
    for (int i = 0; i < 4; ++i) {
        const std::string nome = "mnuRecenti_" + std::to_string(i);
        barre.Menu()[nome].visibile = !voci[i].empty();
        if (QAction* a = barre.Azione(QString::fromStdString(nome))) {
            a->setText(comune::ui::VoceMenuDaPercorso(TrovaNomeFileRoot(voci[i])));
            // The entry's own bytes: the name shown may have been made readable.
            a->setData(QByteArray::fromStdString(voci[i]));
        }
    }
    barre.ApplicaStatoMenu();
}

// A number box selects its whole text when it takes the focus (SelezionaAlFuoco).
class SelezioneAlFuoco : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::FocusIn)
            if (auto* box = qobject_cast<QLineEdit*>(o)) comune::ui::SelezionaAlFuoco(box);
        return false;
    }
};

// Enter in a number box goes to the typed page or alarm, counted from 0 as the boxes show them.
void NumeroDigitato(comune::ui::FinestraPrincipale& main, const comune::StatoFinestre& stato, QLineEdit* box, bool pagine) {
    const ModelloProgetto& p = main.Documento().Modello();
    bool numero = false;
    const QString testo = box->text();
    long long n = testo.toLongLong(&numero);
    // Digits too many for any number still name a page past the last one.
    if (!numero && !testo.isEmpty() && std::all_of(testo.begin(), testo.end(), [](QChar c) { return c >= '0' && c <= '9'; })) {
        numero = true;
        n = LLONG_MAX;
    }
    if (p.Flag.CostruzioneInCorso || p.Flag.CaricamentoInCorso || stato.FlgCaricamento || !numero) return;
    long long obiettivo = n < LLONG_MAX ? n + 1 : n;
    if (obiettivo <= 0) {
        box->setText("0");
        obiettivo = 1;
    }
    const int lingua = std::clamp(p.Flag.LinguaCorrente, 1, std::max(1, Ub(p.Lingue)));
    const std::string d = comune::Maiuscolo(main.Documento().Terminale().ConfigurazioneTerminale.Display);
    int massimo = -1;
    if (pagine) massimo = Ub(p.Lingue[lingua].Pagine);
    else if (d == "TEXT") massimo = Ub(p.Lingue[lingua].AllarmiTesto);
    else if (d == "GRAPHIC") massimo = Ub(p.Lingue[lingua].PagineAllarmi);
    if (massimo >= 0 && massimo < obiettivo) {
        box->setText(QString::number(massimo - 1));
        obiettivo = massimo;
    }
    // The boxes follow the document without running their click.
    DocumentoProgetto& doc = main.Documento().Documento();
    if (pagine) {
        doc.ImpostaPagina(static_cast<int>(obiettivo));
        // The text page editor starts again at the page's first cell.
        if (d == "TEXT") comune::ui::Avvia(main, "frmDisplayText", "AggiornaPosizioneVisualizzatoreCella", 1);
    } else {
        doc.ImpostaAllarme(static_cast<int>(obiettivo));
    }
}

DialoghiProgetto CollegaProgetto(comune::ui::FinestraPrincipale& main, comune::StatoFinestre& stato,
                                 ServiziProgettoUi servizi) {
    for (const char* nome : {"txtPagina", "txtAlrm"}) {
        auto* box = main.findChild<QLineEdit*>(nome);
        if (!box) continue;
        box->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), box));
        box->installEventFilter(new SelezioneAlFuoco(box));
        const bool pagine = std::string(nome) == "txtPagina";
        QObject::connect(box, &QLineEdit::returnPressed, &main, [&main, &stato, box, pagine] { NumeroDigitato(main, stato, box, pagine); });
    }
    auto* sessione = new Sessione(main, stato, std::move(servizi));
    sessione->Registra(main.Operazioni().progetto);
    main.caricaProgetto = [sessione](const std::string& percorso) { return sessione->Apri(percorso); };
    QPointer<Sessione> viva(sessione);
    return {.opzioni = [viva] { if (viva) viva->MostraOpzioni(); },
            .informazioni = [viva] { if (viva) viva->MostraInformazioni(); },
            .opzioniCaricate = [viva]() -> QWidget* { return viva ? viva->CaricaOpzioni() : nullptr; }};
}

frmInfoProgetto::frmInfoProgetto(DocumentoProgetto& documento, QWidget* parent) : QDialog(parent), documento_(documento) {
    setObjectName("frmInfoProgetto");
    setWindowTitle(Testo(685));
    auto* g = new QGridLayout(this);
    g->setSizeConstraint(QLayout::SetFixedSize);
    auto* titolo = new QLabel(Testo(685), this);
    titolo->setObjectName("lblTitolo");
    QFont f = titolo->font();
    f.setBold(true);
    titolo->setFont(f);
    g->addWidget(titolo, 0, 0, 1, 3, Qt::AlignCenter);
    const char* nomi[] = {"Azienda", "Stabilimento", "Progetto", "Versione", "Autore", "Note"};
    const int stringhe[] = {679, 680, 681, 682, 683, 684};
    for (int i = 0; i < 6; ++i) {
        auto* l = new QLabel(Testo(stringhe[i]) + (i == 3 ? " : " : ""), this);
        l->setObjectName(QString("lbl") + nomi[i]);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        txt[i] = new QLineEdit(this);
        txt[i]->setObjectName(QString("txt") + nomi[i]);
        txt[i]->setMaxLength(64);
        txt[i]->setAlignment(Qt::AlignCenter);
        g->addWidget(l, i + 1, 0);
        g->addWidget(txt[i], i + 1, 1, 1, 2);
    }
    auto* lAttesa = new QLabel(Testo(895) + " : ", this);
    lAttesa->setObjectName("lblAttesaComp_0");
    txtAttesaComp = new QLineEdit(this);
    txtAttesaComp->setObjectName("txtAttesaComp");
    txtAttesaComp->setMaxLength(5);
    txtAttesaComp->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), txtAttesaComp));
    connect(txtAttesaComp, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (t.isEmpty()) txtAttesaComp->setText("0");
        else if (t.toLongLong() > 99999) txtAttesaComp->setText("99999");
    });
    auto* lMs = new QLabel("msec. (Min=500 ; Max=99999)", this);
    lMs->setObjectName("lblAttesaComp_1");
    g->addWidget(lAttesa, 7, 0);
    g->addWidget(txtAttesaComp, 7, 1);
    g->addWidget(lMs, 7, 2);
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("cmdOK");
    ok->setDefault(true);
    auto* annulla = new QPushButton(Testo(318), this);
    annulla->setObjectName("cmdAnnulla");
    connect(ok, &QPushButton::clicked, this, &frmInfoProgetto::accept);
    connect(annulla, &QPushButton::clicked, this, &QDialog::reject);
    g->addWidget(annulla, 8, 1);
    g->addWidget(ok, 8, 2);
    CaricaInformazioniProgetto();
}

void frmInfoProgetto::CaricaInformazioniProgetto() {
    const DatiProgetto& d = documento_.Modello().Dati;
    const std::string* testi[] = {&d.InfoAzienda, &d.InfoStabilimento, &d.InfoProgetto,
                                  &d.InfoVersione, &d.InfoAutore, &d.InfoNote};
    for (int i = 0; i < 6; ++i) {
        txt[i]->setText(DaByte(*testi[i]));
        mostrati_[i] = txt[i]->text();
    }
    // The box takes five digits: a longer wait would be cut to its first five before the box's own
    // rule could bring it to the highest.
    txtAttesaComp->setText(QString::number(std::min<std::int64_t>(comune::Comune().Impostazioni.WAITCOMPILA, 99999)));
}

void frmInfoProgetto::accept() {
    using Campo = std::string& (*)(ModelloProgetto&);
    const Campo campi[] = {
        [](ModelloProgetto& p) -> std::string& { return p.Dati.InfoAzienda; },
        [](ModelloProgetto& p) -> std::string& { return p.Dati.InfoStabilimento; },
        [](ModelloProgetto& p) -> std::string& { return p.Dati.InfoProgetto; },
        [](ModelloProgetto& p) -> std::string& { return p.Dati.InfoVersione; },
        [](ModelloProgetto& p) -> std::string& { return p.Dati.InfoAutore; },
        [](ModelloProgetto& p) -> std::string& { return p.Dati.InfoNote; },
    };
    for (int i = 0; i < 6; ++i)
        if (txt[i]->text() != mostrati_[i]) documento_.Esegui(ModificaValore<std::string>(campi[i], ComeRiletto(AByte(txt[i]->text()))));
    if (txtAttesaComp->text().toLongLong() < 500) txtAttesaComp->setText("500");
    comune::Comune().Impostazioni.WAITCOMPILA = txtAttesaComp->text().toInt();
    // The wait holds for this run all the same; the user learns it will not outlive it.
    std::string perche;
    if (!comune::SalvaSettaggiProgramma(&perche))
        platform::MsgBox(std::string(comune::TestoLingua(kImpostazioniNonSalvate)) + "\n" + perche, platform::Stile::Exclamation);
    QDialog::accept();
}

}  // namespace parvela::progetto::ui
