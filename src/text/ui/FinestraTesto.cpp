#include "text/ui/FinestraTesto.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "catalogue/ConfigurazioneTerminale.h"
#include "common/OffsetLingua.h"
#include "project/DocumentoProgetto.h"
#include "project/ui/DocumentoQt.h"
#include "common/TabellaStringhe.h"
#include "common/Testo.h"
#include "common/ui/TestoUi.h"
#include "platform/MessageSink.h"
#include "text/ui/frmCaratteriSpeciali.h"

namespace parvela::text::ui {

FinestraTesto::FinestraTesto(progetto::DocumentoProgetto& documento, const AmbienteTesto& ambiente, StatoTesto& stato,
                             bool allarmi, QWidget* genitore)
    : QWidget(genitore),
      documento_(documento),
      profilo_(ambiente.t),
      stato_(stato),
      editor_(documento, ambiente, stato, allarmi) {
    setObjectName(allarmi ? "frmAllarmiText_superficie" : "frmDisplayText_superficie");
    griglia_ = new GrigliaTesto(editor_, this);
    auto* barra = new QWidget(this);
    barra->setObjectName("StBar1");
    auto* righe = new QHBoxLayout(barra);
    righe->setContentsMargins(2, 0, 2, 0);
    for (int i = 0; i < 3; ++i) {
        pannelli_[i] = new QLabel(barra);
        pannelli_[i]->setFrameShape(QFrame::Panel);
        pannelli_[i]->setFrameShadow(QFrame::Sunken);
        righe->addWidget(pannelli_[i], i == 2 ? 1 : 0);
    }
    auto* colonna = new QVBoxLayout(this);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->setSpacing(0);
    colonna->addWidget(griglia_);
    colonna->addWidget(barra);
    editor_.Ridisegna = [this] { Aggiorna(); };
    // Enter and the double click ask the variable editor for the current cell, by name.
    editor_.ApriEditorVariabile = [this] {
        return ChiamaRoutine && ChiamaRoutine("frmVariabile", "ModificaVariabile", stato_.CellaCorrente).has_value();
    };
    // The right button opens the picker; its picks arrive later, as typed characters.
    griglia_->ScegliCarattere = [this] {
        ApriCaratteriSpeciali(editor_.Allarmi() ? 171 : 154);
        return -1;
    };
    editor_.AggiornaPosizioneCursore();
    Aggiorna();
}

QString FinestraTesto::Pannello(int n) const {
    return n >= 1 && n <= 3 ? pannelli_[n - 1]->text() : QString();
}

void FinestraTesto::Aggiorna() {
    const int cc = std::clamp(stato_.CellaCorrente, 1, std::max(1, editor_.Celle()));
    const std::string modello = Maiuscolo(profilo_.Modello);
    const bool corto = modello == "MODEL=CIL_31D" || modello == "MODEL=QO_719";
    pannelli_[0]->setText(QString::fromStdString(editor_.StatoPannello1()));
    pannelli_[1]->setText(QString(corto ? "R: %1 C: %2" : "Row: %1 Col: %2")
                              .arg(editor_.Riga(cc))
                              .arg((cc - 1) % std::max(1, editor_.Colonne())));
    pannelli_[2]->setText(QString("%1x%2").arg(editor_.Colonne()).arg(editor_.Righe()));
    if (griglia_->size() != griglia_->sizeHint()) griglia_->setFixedSize(griglia_->sizeHint());
    griglia_->update();
}

void FinestraTesto::ApriCaratteriSpeciali(int testo) {
    Picker().CarSpeciale = -1;
    Picker().FormCarSpeciali = editor_.Allarmi() ? "frmAllarmiText" : "frmDisplayText";
    const bool colori = Maiuscolo(profilo_.DisplayColori) == "YES";
    QPointer<FinestraTesto> io(this);
    ui::ApriCaratteriSpeciali(window(), documento_.Modello().Dati.setCaratteri, colori, comune::ui::TestoUi(testo), [io](int codice) {
        if (!io) return;
        io->editor_.KeyPress(codice);
        io->Aggiorna();
    });
}

bool FinestraTesto::Chiama(std::string_view r, int argomento) {
    EditorTesto& e = editor_;
    const bool allarmi = e.Allarmi();
    const std::string_view avanti = allarmi ? "AllarmeAvanti" : "PaginaAvanti",
                           indietro = allarmi ? "AllarmeIndietro" : "PaginaIndietro",
                           prima = allarmi ? "AllarmePrima" : "PaginaPrima", ultima = allarmi ? "AllarmeUltima" : "PaginaUltima",
                           intera = allarmi ? "AllarmeText" : "PaginaText";
    const bool naviga = r == avanti || r == indietro || r == prima || r == ultima || r == "CaricaPagina" ||
                        r == "CaricaAllarme";
    if (r == avanti) e.Avanti();
    else if (r == indietro) e.Indietro();
    else if (r == prima) e.Prima();
    else if (r == ultima) e.Ultima();
    else if (r == "CopiaZonaSelezionata") e.CopiaZonaSelezionata();
    else if (r == "TagliaZonaSelezionata") e.TagliaZonaSelezionata();
    else if (r == "IncollaZonaSelezionata") e.IncollaZonaSelezionata();
    else if (r == "AllineaSinistra") e.AllineaSinistra();
    else if (r == "AllineaCentro") e.AllineaCentro();
    else if (r == "AllineaDestra") e.AllineaDestra();
    else if (r.size() > intera.size() && r.substr(r.size() - intera.size()) == intera) {
        const std::string_view azione = r.substr(0, r.size() - intera.size());
        if (azione == "Copia") e.CopiaIntera();
        else if (azione == "Taglia") e.TagliaIntera();
        else if (azione == "Incolla") e.IncollaIntera();
        else return false;
    } else if (r == "CaratteriSpeciali") {
        ApriCaratteriSpeciali(argomento > 0 ? argomento : 255);
        return true;
    } else if (r == "CaricaPagina" || r == "CaricaAllarme" || r == "Ricarica") {
        const progetto::FlagProgetto& flag = documento_.Sessione();
        int n = allarmi ? flag.AllarmeCorrente : flag.PaginaCorrente;
        if (r != "Ricarica" && argomento > 0) n = argomento;
        allarmi ? e.CaricaAllarme(n) : e.CaricaPagina(n);
    } else {
        return false;
    }
    Aggiorna();
    if (naviga && DopoCaricamento) DopoCaricamento();
    return true;
}

namespace {

// Messages of the editors as message boxes, titles from the string table in the UI language.
class UiMessaggi : public progetto::InterfacciaProgetto {
public:
    bool Conferma(const std::string& testo, int titolo) override {
        return platform::MsgBox(testo, platform::Stile::YesNo | platform::Stile::Question, Titolo(titolo)) ==
               platform::Risposta::Yes;
    }
    void Messaggio(const std::string& testo, int titolo, int icona) override {
        platform::MsgBox(testo, icona, Titolo(titolo));
    }
    std::string ChiediTesto(int, int, int) override { return {}; }

private:
    static std::string Titolo(int n) { return n ? std::string(TestoTabella(n + OffsetLingua())) : std::string(); }
};

// What a window made by CreaEditorTesto keeps alive for its editor.
struct AmbienteProprio : QObject {
    explicit AmbienteProprio(const progetto::ProfiloTerminale& profilo) : t(profilo) {}
    progetto::ProfiloTerminale t;
    UiMessaggi ui;
    AmbienteTesto a{t, ui, OffsetLingua()};
};

}  // namespace

FinestraTesto* CreaEditorTesto(progetto::DocumentoProgetto& documento, bool allarmi,
                               const progetto::ProfiloTerminale& profilo) {
    auto* proprio = new AmbienteProprio(profilo);
    auto* f = new FinestraTesto(documento, proprio->a, StatoEditoriTesto(), allarmi);
    proprio->setParent(f);
    return f;
}

std::function<QWidget*(progetto::ui::DocumentoQt&, QSize)> CorpoEditorTesto(bool allarmi, ChiamataDaCorpo chiama) {
    return [allarmi, chiama](progetto::ui::DocumentoQt& documento, QSize) -> QWidget* {
        const auto& c = Terminale().ConfigurazioneTerminale;
        progetto::ProfiloTerminale profilo;
        profilo.Modello = c.LineaModello;
        profilo.Display = c.Display;
        profilo.N_cols = c.N_cols;
        profilo.N_rows = c.N_rows;
        profilo.DisplayColori = c.DisplayColori;
        FinestraTesto* f = CreaEditorTesto(documento.Documento(), allarmi, profilo);
        if (chiama)
            f->ChiamaRoutine = [f, chiama](std::string_view finestra, std::string_view routine, int argomento) {
                return chiama(*f, finestra, routine, argomento);
            };
        // Edits made elsewhere (page options, structure, another language) and a page or alarm chosen
        // elsewhere show at once; a newly chosen page is loaded, which checks its variables.
        QObject::connect(&documento, &progetto::ui::DocumentoQt::cambiato, f, [f, allarmi, &documento](unsigned parti) {
            const auto& flag = documento.Documento().Sessione();
            // A project just opened is shown as it was read: loading would touch what a save writes back.
            if ((parti & progetto::ParteSessione) && !(parti & progetto::ParteFile) && !flag.CaricamentoInCorso) {
                int n = allarmi ? flag.AllarmeCorrente : flag.PaginaCorrente;
                if (n != f->Editor().Caricato()) allarmi ? f->Editor().CaricaAllarme(n) : f->Editor().CaricaPagina(n);
                f->Editor().AggiornaPosizioneCursore();
            }
            f->Aggiorna();
        });
        f->DopoCaricamento = [&documento, allarmi] {
            auto& d = documento.Documento();
            const auto& flag = d.Sessione();
            allarmi ? d.ImpostaAllarme(flag.AllarmeCorrente) : d.ImpostaPagina(flag.PaginaCorrente);
        };
        return f;
    };
}

std::map<std::string, std::function<int(QWidget&, int)>, std::less<>> RoutineEditorTesto(bool allarmi) {
    const std::string p = allarmi ? "Allarme" : "Pagina", intera = allarmi ? "AllarmeText" : "PaginaText";
    std::map<std::string, std::function<int(QWidget&, int)>, std::less<>> r;
    for (const std::string& nome :
         {p + "Avanti", p + "Indietro", p + "Prima", p + "Ultima", std::string(allarmi ? "CaricaAllarme" : "CaricaPagina"),
          std::string("Ricarica"), std::string("CaratteriSpeciali"), std::string("CopiaZonaSelezionata"), std::string("TagliaZonaSelezionata"),
          std::string("IncollaZonaSelezionata"), std::string("AllineaSinistra"), std::string("AllineaCentro"),
          std::string("AllineaDestra"), "Copia" + intera, "Taglia" + intera, "Incolla" + intera})
        r[nome] = [nome](QWidget& corpo, int argomento) {
            if (auto* f = dynamic_cast<FinestraTesto*>(&corpo)) f->Chiama(nome, argomento);
            return 0;
        };
    return r;
}

}  // namespace parvela::text::ui
