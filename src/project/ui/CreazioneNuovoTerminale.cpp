#include "project/ui/CreazioneNuovoTerminale.h"

#include <QApplication>
#include <QLabel>
#include <algorithm>

#include "catalogue/CaricamentoModello.h"
#include "catalogue/ConfigurazioneTerminale.h"
#include "common/OffsetLingua.h"
#include "common/StatoComune.h"
#include "platform/HiResTimer.h"
#include "platform/MessageSink.h"
#include "platform/ProgramFolder.h"
#include "project/DocumentoProgetto.h"
#include "project/ModelloVuoto.h"
#include "project/ui/DocumentoQt.h"
#include "project/Progetto.h"
#include "project/ProfiloCatalogo.h"
#include "common/StatoFinestre.h"
#include "common/ui/Dialoghi.h"
#include "common/ui/FinestraPrincipale.h"
#include "common/Testo.h"

namespace parvela::progetto::ui {
namespace {
constexpr int kNuovoConModelloDifettoso = 9523;
}

bool CreazioneNuovoTerminale(comune::ui::FinestraPrincipale& main, comune::StatoFinestre& st, const std::string& lineaModello,
                             const std::string& nome, bool ladder, const std::function<bool()>& opzioni) {
    progetto::DocumentoProgetto& doc = main.Documento().Documento();
    if (!progetto::DocumentoProgetto::Modificabile()) return false;
    {
        // A model the catalogue gives without its sizes or its page address makes no sound project:
        // told before anything of the open one is undone.
        catalogo::StatoTerminale prova;
        catalogo::CaricaTerminale(prova, lineaModello);
        const std::string difetti = catalogo::MessaggioChiaviDifettose(prova, lineaModello, comune::OffsetLingua());
        if (!difetti.empty()) {
            platform::MsgBox(difetti + "\n" + std::string(comune::TestoLingua(kNuovoConModelloDifettoso)), platform::Stile::Critical);
            return false;
        }
    }
    st.FlgCaricamento = true;
    // Where the user left them, for a creation given up.
    const auto posti = main.PostiEditori();
    // The previous project's windows go; the ladder window has nothing to ask.
    st.ChiusuraEditor = st.ChiusuraEditorGrafici = true;
    main.ScaricaFinestre();
    st.ChiusuraEditor = st.ChiusuraEditorGrafici = false;

    // The reset keeps a few values of the previous project, as the options preset them.
    progetto::ModelloProgetto p = doc.Modello();
    // Nothing of the previous project's session carries over to an untitled one.
    p.Flag.PercorsoProgetto.clear();
    p.Flag.PaginaCorrente = p.Flag.AllarmeCorrente = p.Flag.LinguaCorrente = 1;
    p.Flag.ProgettoSenzaNome = true;
    p.Flag.ProgrammaPlcAssente = false;
    progetto::ProfiloTerminale scelto;
    progetto::ProfiloDaCatalogo(lineaModello, scelto);

    // The new project's terminal, handed to the document with the project. A cancelled options dialog
    // puts the previous project and its terminal back.
    catalogo::StatoTerminale terminalePrima = doc.Terminale();
    catalogo::StatoTerminale terminale = terminalePrima;
    terminale.ConfigurazioneTerminale.LineaModello = lineaModello;
    catalogo::CaricaTerminale(terminale, lineaModello);
    const catalogo::ConfigurazioneTerminale c = terminale.ConfigurazioneTerminale;
    progetto::PreparaNuovoProgetto(p, scelto, c, lineaModello, nome, ladder, platform::ProgramFolder(), comune::OffsetLingua());
    // The options dialog edits the new project through the document.
    progetto::ModelloProgetto vecchio = doc.Modello();
    const progetto::DocumentoProgetto::CopiaAggiunte aggiuntePrima = doc.Aggiunte();
    const bool sostituito = doc.Sostituisci(std::move(p), std::move(terminale));
    if (sostituito) catalogo::AnnunciaTerminale(doc.Terminale());
    if (!sostituito || (opzioni && !opzioni())) {
        const std::string linea = terminalePrima.ConfigurazioneTerminale.LineaModello;
        (void)doc.Sostituisci(std::move(vecchio), std::move(terminalePrima));
        doc.RipristinaAggiunte(aggiuntePrima);
        if (!linea.empty()) {
            catalogo::AnnunciaTerminale(doc.Terminale());
            main.CreaLayoutTerminale();
            main.PosizionaFinestre(true);
            main.RipristinaPostiEditori(posti);
        }
        st.FlgCaricamento = false;
        main.CreaBarraMenu();
        return false;
    }
    main.TitoloSenzaNome();
    // The on-line speed follows the model: 115200 for CANopen terminals, else 19200.
    if (c.PlcPresente) main.ImpostaBaudRateOnline(comune::Maiuscolo(c.Can_Open) == "YES" ? 3 : 1);

    comune::ui::frmWait attesa(&main);
    attesa.show();
    attesa.Label2->setText(QString::fromUtf8(comune::TestoLingua(187).data(), comune::TestoLingua(187).size()));
    attesa.repaint();
    platform::Wait(100);
    doc.Esegui([&c](progetto::ModelloProgetto& q) { progetto::ColoriNuovoProgetto(q, c); });
    main.CreaLayoutTerminale();
    // The text alarm editor gives the project its first alarm, as the file will hold it.
    if (comune::Maiuscolo(c.Display) == "TEXT") comune::ui::Avvia(main, "frmAllarmiText", "CaricaAllarme");
    main.AggiornaSfondo(comune::Comune().Impostazioni.SFONDO);
    const bool display = comune::Maiuscolo(c.Display) != "NONE";
    doc.Esegui([display](progetto::ModelloProgetto& q) {
        if (display) progetto::CreaArrayZeroPagina(q);
        progetto::AzzeraInfoProgetto(q.Dati);
    });
    st.FlgCaricamento = false;
    platform::Wait(300);
    main.CreaBarraMenu();
    main.PosizionaFinestre(true);
    attesa.hide();

    main.Pannello(8)->setText(QString::fromStdString(lineaModello));
    main.Pannello(8)->setVisible(true);
    main.ChangeLangMain();
    main.AggiornaStatoModem();
    return true;
}

}  // namespace parvela::progetto::ui
