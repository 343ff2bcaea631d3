#include "project/ui/FinestraProgetto.h"

#include "compile/build/LadderProgetto.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QInputDialog>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "catalogue/CaricamentoModello.h"
#include "catalogue/ConfigurazioneTerminale.h"
#include "catalogue/FileConfigurazione.h"
#include "catalogue/ui/CreazioneNuovoTerminale.h"
#include "catalogue/ui/frmNewPrj.h"
#include "common/Codifica.h"
#include "common/ui/DialoghiFile.h"
#include "common/ui/EditorEsterni.h"
#include "common/ui/TestoUi.h"
#include "common/OffsetLingua.h"
#include "common/ImpostazioniProgramma.h"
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
#include "shell/StatoShell.h"
#include "shell/ui/Dialoghi.h"
#include "shell/ui/MDIMain.h"
#include "shell/ui/frmEditorAscii.h"

namespace parvela::progetto::ui {
namespace {

QString Q(const std::string& singoloByte) { return QString::fromStdString(DaSingoloByte(singoloByte)); }
std::string B(const QString& testo) { return ASingoloByte(testo.toStdString()); }
QString Testo(int n) { return comune::ui::TestoUi(n); }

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
    explicit InterfacciaQt(shell::ui::MDIMain& m) : m_(m) {}

    bool Conferma(const std::string& testo, int titolo) override {
        return platform::MsgBox(testo, platform::Stile::YesNo | platform::Stile::Question,
                                titolo ? std::string(TestoLingua(titolo)) : std::string()) == platform::Risposta::Yes;
    }
    void Messaggio(const std::string& testo, int titolo, int icona) override {
        platform::MsgBox(testo, icona, titolo ? std::string(TestoLingua(titolo)) : std::string());
    }
    int DomandaSiNoAnnulla(const std::string& testo, int titolo) override {
        return platform::MsgBox(testo, platform::Stile::YesNoCancel | platform::Stile::Question,
                                titolo ? std::string(TestoLingua(titolo)) : std::string());
    }
    std::string ChiediTesto(int prompt, int titolo, int lunghezzaMassima) override {
        QInputDialog d(&m_);
        d.setObjectName("frmInput");
        d.setWindowTitle(titolo ? Testo(titolo) : QString("Parvela"));
        d.setLabelText(Testo(prompt));
        d.setTextValue({});
        if (d.exec() != QDialog::Accepted) return {};
        return B(d.textValue().left(lunghezzaMassima > 0 ? lunghezzaMassima : 255));
    }
    void AggiornaListaPagine() override { AggiornaListaPagineLingua(m_); }
    void AggiornaListaAllarmi() override { AggiornaListaAllarmiLingua(m_); }
    void AggiornaListaLingue() override { progetto::ui::AggiornaListaLingue(m_); }
    void RicaricaPagina() override { m_.Chiama("frmDisplayText", "Ricarica"); }
    void RicaricaAllarme() override { m_.Chiama("frmAllarmiText", "Ricarica"); }
    std::string ScegliFileSalva(int titolo, const std::string& filtro, const std::string& cartella,
                                const std::string& nome) override {
        // The program folder's own project and instruction-list folders are made on first use,
        // so that each dialog opens where its files belong.
        std::error_code ec;
        if (!cartella.empty()) std::filesystem::create_directories(cartella, ec);
        QFileDialog d(&m_, Testo(titolo), Q(cartella), FiltroQt(filtro));
        d.setObjectName("dlgFile");
        d.setAcceptMode(QFileDialog::AcceptSave);
        d.setOption(QFileDialog::DontUseNativeDialog);
        // A name typed without extension takes the first filter's.
        const QRegularExpression estensione(R"(\*\.(\w+))");
        const QRegularExpressionMatch m = estensione.match(QString::fromUtf8(filtro.c_str()));
        if (m.hasMatch()) d.setDefaultSuffix(m.captured(1));
        if (!nome.empty()) d.selectFile(Q(nome));
        if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return {};
        return B(d.selectedFiles().front());
    }
    std::string ScegliFileApri(int titolo, const std::string& filtro, const std::string& cartella) override {
        QFileDialog d(&m_, Testo(titolo), Q(cartella), FiltroQt(filtro));
        d.setObjectName("dlgFile");
        d.setFileMode(QFileDialog::ExistingFile);
        d.setOption(QFileDialog::DontUseNativeDialog);
        if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return {};
        return B(d.selectedFiles().front());
    }
    void Titolo(const std::string& testo) override { m_.setWindowTitle(QString::fromStdString(testo)); }
    void Attesa(int testo) override {
        if (!testo) {
            attesa_.reset();
            return;
        }
        if (!attesa_) attesa_ = std::make_unique<shell::ui::frmWait>(&m_);
        attesa_->show();
        attesa_->Label2->setText(Testo(testo));
        attesa_->repaint();
    }
    void AggiornaRecenti(const std::array<std::string, 4>& voci) override { MostraRecenti(m_, voci); }

private:
    shell::ui::MDIMain& m_;
    std::unique_ptr<shell::ui::frmWait> attesa_;
};

// The open project's context for the flows, kept with the main window.
class Sessione : public QObject {
public:
    explicit Sessione(shell::ui::MDIMain& m) : QObject(&m), m_(m), ui_(m) {
        ProfiloDaCatalogo(Terminale().ConfigurazioneTerminale.LineaModello, profilo_);
        pathProgetti_ = platform::GetSetting("Generale", "PathProgetti", (platform::ProgramFolder() / "Progetti").string());
        pathPlc_ = platform::GetSetting("Generale", "PathPlc", (platform::ProgramFolder() / "Plc").string());
    }

    ContestoFile File() {
        ContestoFile c{Progetto(), profilo_, ui_, ProfiloDaCatalogo, platform::ProgramFolder(), OffsetLingua(),
                       "1.0.0", pathProgetti_, pathPlc_};
        return c;
    }
    void Ricorda(const ContestoFile& c) {
        if (c.pathProgetti != platform::GetSetting("Generale", "PathProgetti"))
            platform::SaveSetting("Generale", "PathProgetti", c.pathProgetti);
        pathProgetti_ = c.pathProgetti;
        pathPlc_ = c.pathPlc;
    }
    ContestoModifica Modifica() { return ContestoModifica{Progetto(), profilo_, ui_, OffsetLingua()}; }

    bool Salva(bool conNome) {
        if (!compile::AggiornaLadderProgetto()) return false;
        ContestoFile c = File();
        const bool ok = conNome ? SalvaConNome(c) : SalvaProgetto(c);
        Ricorda(c);
        if (ok) m_.SalvaPosizioniFinestre();
        m_.AggiornaDaModello();
        return ok;
    }

    bool Apri(const std::string& percorso) {
        ContestoFile c = File();
        Progetto().Flag.FileLadderLavoro = m_.FileLavoro();
        const bool ok = CaricaProgettoBis(c, percorso);
        Ricorda(c);
        if (!ok) return false;
        // The model of the opened project becomes the loaded terminal, with its windows.
        Terminale().ConfigurazioneTerminale.LineaModello = Progetto().Dati.Modello;
        LeggiConfigurazioneTerminale(Progetto().Dati.Modello);
        m_.AggiornaDaModello();
        m_.CreaLayoutTerminale();
        m_.AggiornaSfondo(Comune().Impostazioni.SFONDO);
        if (Terminale().ConfigurazioneTerminale.PlcPresente) {
            m_.ImpostaBaudRateOnline(Maiuscolo(Terminale().ConfigurazioneTerminale.Can_Open) == "YES" ? 3 : 1);
            compile::CaricaLadderProgetto();
        }
        // The project decides the keyboard: Cyrillic is on offer only for its character set.
        if (Progetto().Dati.setCaratteri != "1") Comune().TipoTastiera = 0;
        m_.AggiornaTipoTastiera();
        m_.CreaBarraMenu();
        m_.PosizionaFinestre(true);
        m_.AggiornaTitoloMain();
        m_.ChangeLangMain();
        AggiornaListaLingue(m_);
        AggiornaListaPagineLingua(m_);
        AggiornaListaAllarmiLingua(m_);
        m_.AggiornaStatoModem();
        return true;
    }

    void Nuovo() {
        ModelloProgetto& p = Progetto();
        if (p.Flag.ProgettoModificato) {
            const int r = platform::MessaggioRisorsa(289, 0, platform::Stile::YesNoCancel | platform::Stile::Question);
            if (r == platform::Risposta::Cancel) return;
            if (r == platform::Risposta::Yes) Salva(false);
            p.Flag.ProgettoModificato = false;
        }
        catalogo::ui::frmNewPrj dialogo(&m_);
        dialogo.creazione = [this](const std::string& linea, const std::string& nome, bool ladder) {
            catalogo::ui::CreazioneNuovoTerminale(m_, linea, nome, ladder);
            compile::NuovoLadderProgetto();
            ProfiloDaCatalogo(linea, profilo_);
        };
        dialogo.exec();
        if (!Progetto().Flag.ProgettoSenzaNome) return;
        AggiornaListaLingue(m_);
        AggiornaListaPagineLingua(m_);
        AggiornaListaAllarmiLingua(m_);
    }

    int Esegui(std::string_view routine, int argomento) {
        ContestoModifica c = Modifica();
        const int celle = std::max(1, profilo_.N_cols * profilo_.N_rows);
        int esito = 0;
        if (routine == "MDIMain.SalvaProgetto") esito = Salva(false);
        else if (routine == "MDIMain.SalvaConNome") esito = Salva(true);
        else if (routine == "MDIMain.CaricaProgettoBis") esito = Apri("");
        else if (routine == "MDIMain.RichiestaNuovoProgetto") Nuovo();
        else if (routine == "MDIMain.RichiestaInserimentoPagina") RichiestaInserimentoPagina(c);
        else if (routine == "MDIMain.AggiungiPagina") progetto::AggiungiPagina(c);
        else if (routine == "MDIMain.RichiestaCancellaPagina") RichiestaCancellaPagina(c);
        else if (routine == "MDIMain.RichiestaInserimentoAllarme") RichiestaInserimentoAllarme(c);
        else if (routine == "MDIMain.AggiungiAllarmeNew") progetto::AggiungiAllarmeNew(c, celle);
        else if (routine == "MDIMain.RichiestaCancellaAllarme") RichiestaCancellaAllarme(c);
        else if (routine == "MDIMain.RinominaLingua") progetto::RinominaLingua(c);
        else if (routine == "Generale.ImpostaMacroDefault") progetto::ImpostaMacroDefault(Progetto(), profilo_, argomento != 0);
        else if (routine == "MDIMain.CambioLingua") {
            // The lists show the new language; the open editors follow it as they are built.
            AggiornaListaLingue(m_);
            AggiornaListaPagineLingua(m_);
            AggiornaListaAllarmiLingua(m_);
            m_.AggiornaDaModello();
            m_.CaptionEditor();
        }
        // The limit is program-wide, in the Parameters section, read afresh at every add.
        else if (routine == "AggiungiLingua")
            progetto::AggiungiLingua(c, LeggiValoreConfigurazione("Parameters", "MAX_LANG", ""));
        else if (routine == "CancellaLingua") progetto::CancellaLingua(c);
        else if (routine == "frmInfoProgetto.MostraModale") {
            frmInfoProgetto info(&m_);
            info.exec();
        } else if (routine == "ApriRecente") {
            ApriRecente(argomento);
        } else if (routine == "SelezionaPagina") {
            Progetto().Flag.PaginaCorrente = argomento;
        } else if (routine == "SelezionaAllarme") {
            Progetto().Flag.AllarmeCorrente = argomento;
        } else if (routine == "CambiaLingua") {
            if (argomento != Progetto().Flag.LinguaCorrente && argomento >= 1) {
                Progetto().Flag.LinguaCorrente = argomento;
                m_.Comando(93);
            }
        } else if (routine == "Generale.ApriEditorAscii") {
            comune::ui::ApriEditorAscii(argomento != 0, [this] {
                shell::ui::frmEditorAscii scelta(0, &m_);
                scelta.exec();
            });
        } else if (routine == "MDIMain.mnuEditorImmagini_Click" || routine == "mnuEditorImmagini") {
            comune::ui::AvviaEditorImmagini();
        } else if (routine == "mnuSetEditor" || routine == "mnuSetImageEditor") {
            shell::ui::frmEditorAscii editor(routine == "mnuSetEditor" ? 1 : 2, &m_);
            editor.exec();
        } else if (routine == "About") {
            shell::ui::frmAbout about(&m_);
            about.exec();
        }
        m_.AggiornaDaModello();
        m_.CreaBarraMenu();
        return esito;
    }

    void ApriRecente(int indice) {
        const QAction* voce = m_.Azione(QString("mnuRecenti_%1").arg(indice));
        if (!voce || voce->text().isEmpty()) return;
        const std::string percorso = B(voce->data().toString());
        // A project on the floppy drive is chosen again in the open dialog.
        if (Maiuscolo(comune::ui::EstraiPercorso(percorso).substr(0, 2)) == "A:") {
            Apri("");
            return;
        }
        // The entry stays in the list when its file has gone; the user is told why nothing opened.
        if (comune::ui::VerificaEsistenzaFile(percorso)) Apri(percorso);
    }

private:
    shell::ui::MDIMain& m_;
    InterfacciaQt ui_;
    ProfiloTerminale profilo_;
    std::string pathProgetti_;
    std::string pathPlc_;
};

}  // namespace

void AggiornaListaPagineLingua(shell::ui::MDIMain& main) {
    auto* box = main.findChild<QComboBox*>("cmbPagina");
    const ModelloProgetto& p = Progetto();
    if (!box || Terminale().ConfigurazioneTerminale.Display.empty()) return;
    const std::string d = Maiuscolo(Terminale().ConfigurazioneTerminale.Display);
    if (d == "NONE") return;
    const int ricordato = box->currentIndex();
    shell::Shell().ComboInAggiornamento = true;
    box->clear();
    const int lingua = std::clamp(p.Flag.LinguaCorrente, 1, Ub(p.Lingue));
    for (int i = 1; i <= Ub(p.Lingue[lingua].Pagine) && i <= Ub(p.Lingue[1].Pagine); ++i)
        box->addItem(Q(p.Lingue[1].Pagine[i].Nome));
    const int scelta = box->count() <= ricordato ? box->count() - 1 : ricordato;
    box->setCurrentIndex(scelta < 0 ? std::min(p.Flag.PaginaCorrente - 1, box->count() - 1) : scelta);
    shell::Shell().ComboInAggiornamento = false;
    if (auto* t = main.findChild<QLineEdit*>("txtPagina")) t->setText(QString::number(p.Flag.PaginaCorrente - 1));
}

void AggiornaListaAllarmiLingua(shell::ui::MDIMain& main) {
    auto* box = main.findChild<QComboBox*>("cmbAllarme");
    ModelloProgetto& p = Progetto();
    if (!box) return;
    const std::string d = Maiuscolo(Terminale().ConfigurazioneTerminale.Display);
    const int ricordato = box->currentIndex();
    shell::Shell().ComboInAggiornamento = true;
    box->clear();
    if (d == "TEXT") {
        for (int i = 1; i <= Ub(p.Lingue[1].AllarmiTesto); ++i) box->addItem(Q(p.Lingue[1].AllarmiTesto[i].NomeVar));
    } else if (d == "GRAPHIC") {
        for (int i = 1; i <= Ub(p.Lingue[1].PagineAllarmi); ++i) {
            std::string& nome = p.Lingue[1].PagineAllarmi[i].Nome;
            if (nome.empty()) nome = ASingoloByte(std::string(TestoLingua(155))) + std::to_string(i);
            box->addItem(Q(nome));
        }
    }
    int scelta = ricordato;
    if (box->count() <= ricordato) scelta = box->count() - 1;
    else if (ricordato == -1 && box->count() > 0) scelta = 0;
    box->setCurrentIndex(scelta);
    shell::Shell().ComboInAggiornamento = false;
}

void AggiornaListaLingue(shell::ui::MDIMain& main) {
    const ModelloProgetto& p = Progetto();
    shell::Shell().ComboInAggiornamento = true;
    for (const char* nome : {"cmbLingua", "cmbLinguaAlrm"}) {
        auto* box = main.findChild<QComboBox*>(nome);
        if (!box) continue;
        box->clear();
        for (int i = 1; i <= Ub(p.Lingue); ++i) box->addItem(Q(p.Lingue[i].Nome));
        box->setCurrentIndex(std::clamp(p.Flag.LinguaCorrente, 1, std::max(1, Ub(p.Lingue))) - 1);
    }
    shell::Shell().ComboInAggiornamento = false;
}

void MostraRecenti(shell::ui::MDIMain& main, const std::array<std::string, 4>& voci) {
    for (int i = 0; i < 4; ++i) {
        const std::string nome = "mnuRecenti_" + std::to_string(i);
        main.Menu()[nome].visibile = !voci[i].empty();
        if (QAction* a = main.Azione(QString::fromStdString(nome))) {
            a->setText(Q(TrovaNomeFileRoot(voci[i])));
            a->setData(Q(voci[i]));
        }
    }
    main.ApplicaStatoMenu();
}

// Enter in a number box goes to the typed page or alarm, counted from 0 as the boxes show them.
void NumeroDigitato(shell::ui::MDIMain& main, QLineEdit* box, bool pagine) {
    ModelloProgetto& p = Progetto();
    bool numero = false;
    const long long n = box->text().toLongLong(&numero);
    if (p.Flag.CostruzioneInCorso || p.Flag.CaricamentoInCorso || shell::Shell().FlgCaricamento || !numero) return;
    long long obiettivo = n + 1;
    if (obiettivo <= 0) {
        box->setText("0");
        obiettivo = 1;
    }
    const int lingua = std::clamp(p.Flag.LinguaCorrente, 1, std::max(1, Ub(p.Lingue)));
    const std::string d = Maiuscolo(Terminale().ConfigurazioneTerminale.Display);
    int massimo = -1;
    if (pagine) massimo = Ub(p.Lingue[lingua].Pagine);
    else if (d == "TEXT") massimo = Ub(p.Lingue[lingua].AllarmiTesto);
    else if (d == "GRAPHIC") massimo = Ub(p.Lingue[lingua].PagineAllarmi);
    if (massimo >= 0 && massimo < obiettivo) {
        box->setText(QString::number(massimo - 1));
        obiettivo = massimo;
    }
    if (pagine) p.Flag.PaginaCorrente = static_cast<int32_t>(obiettivo);
    else p.Flag.AllarmeCorrente = static_cast<int32_t>(obiettivo);
    shell::Shell().ComboInAggiornamento = true;
    if (auto* lista = main.findChild<QComboBox*>(pagine ? "cmbPagina" : "cmbAllarme"))
        lista->setCurrentIndex(static_cast<int>(std::min<long long>(obiettivo, lista->count()) - 1));
    shell::Shell().ComboInAggiornamento = false;
}

void CollegaProgetto(shell::ui::MDIMain& main) {
    for (const char* nome : {"txtPagina", "txtAlrm"}) {
        auto* box = main.findChild<QLineEdit*>(nome);
        if (!box) continue;
        box->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), box));
        const bool pagine = std::string(nome) == "txtPagina";
        QObject::connect(box, &QLineEdit::returnPressed, &main, [&main, box, pagine] { NumeroDigitato(main, box, pagine); });
    }
    auto* sessione = new Sessione(main);
    main.routineProgetto = [sessione](std::string_view routine, int argomento) {
        return sessione->Esegui(routine, argomento);
    };
    main.caricaProgetto = [sessione](const std::string& percorso) { return sessione->Apri(percorso); };
}

frmInfoProgetto::frmInfoProgetto(QWidget* parent) : QDialog(parent) {
    setObjectName("frmInfoProgetto");
    setWindowTitle(Testo(685));
    auto* g = new QGridLayout(this);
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
    const DatiProgetto& d = Progetto().Dati;
    const std::string* testi[] = {&d.InfoAzienda, &d.InfoStabilimento, &d.InfoProgetto,
                                  &d.InfoVersione, &d.InfoAutore, &d.InfoNote};
    for (int i = 0; i < 6; ++i) txt[i]->setText(Q(*testi[i]));
    txtAttesaComp->setText(QString::number(Comune().Impostazioni.WAITCOMPILA));
}

void frmInfoProgetto::accept() {
    DatiProgetto& d = Progetto().Dati;
    std::string* testi[] = {&d.InfoAzienda, &d.InfoStabilimento, &d.InfoProgetto,
                            &d.InfoVersione, &d.InfoAutore, &d.InfoNote};
    // Changed texts make the project modified, so that closing it offers to save them.
    for (int i = 0; i < 6; ++i) {
        const std::string nuovo = B(txt[i]->text());
        if (nuovo != *testi[i]) Progetto().Flag.ProgettoModificato = true;
        *testi[i] = nuovo;
    }
    if (txtAttesaComp->text().toLongLong() < 500) txtAttesaComp->setText("500");
    Comune().Impostazioni.WAITCOMPILA = txtAttesaComp->text().toInt();
    SalvaSettaggiProgramma();
    QDialog::accept();
}

}  // namespace parvela::progetto::ui
