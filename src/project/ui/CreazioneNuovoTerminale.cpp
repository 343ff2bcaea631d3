#include "project/ui/CreazioneNuovoTerminale.h"

#include <QApplication>
#include <QLabel>
#include <algorithm>

#include "catalogue/CaricamentoModello.h"
#include "catalogue/ConfigurazioneTerminale.h"
#include "common/OffsetLingua.h"
#include "common/StatoComune.h"
#include "platform/HiResTimer.h"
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

bool InGruppo(const std::string& linea, std::initializer_list<const char*> modelli) {
    const std::string l = comune::Maiuscolo(linea);
    for (const char* m : modelli)
        if (l == std::string("MODEL=") + m) return true;
    return false;
}

}  // namespace

int VoceTCicloModello(const std::string& linea) {
    if (InGruppo(linea, {"WYL_35D", "WYL_41DR", "WYL_41DS", "CIL_31D", "QO_716", "HOR_610D", "HOR_620D", "QO_650D",
                         "QO_674D", "QO_721", "BRE_610D", "NUA_681D", "WYL_43D", "WYL_31D", "QO_705", "QO_683D",
                         "QO_683M", "QO_683P", "QO_692P", "QO_692A", "QO_683AD", "QO_734", "QO_735", "QO_745", "DUX",
                         "QO_721R"}))
        return 16;
    if (InGruppo(linea, {"HOV_58", "QO_671", "QO_671M", "BRE_620", "BRE_640", "QO_685", "QO_686C", "QO_660S", "QO_660M",
                         "QO_660C", "QO_670", "QO_670M", "QO_671I", "QO_686", "QO_722", "QO_690B", "QO_690R", "BRE_760",
                         "QO_691", "QO_660N", "QO_670N", "QO_670O", "QO_711R", "QO_711S", "QO_711Q", "WYL_45",
                         "QO_719"}))
        return 26;
    return 10;
}

bool CreazioneNuovoTerminale(comune::ui::FinestraPrincipale& main, comune::StatoFinestre& st, const std::string& lineaModello,
                             const std::string& nome, bool ladder, const std::function<bool()>& opzioni) {
    progetto::DocumentoProgetto& doc = main.Documento().Documento();
    if (!progetto::DocumentoProgetto::Modificabile()) return false;
    st.FlgCaricamento = true;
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
    progetto::SvuotaArrayDati(p, scelto, lineaModello, comune::OffsetLingua());
    p.Dati.NomeProgetto = nome;

    // The new project's terminal, handed to the document with the project. A cancelled options dialog
    // puts the previous project and its terminal back.
    catalogo::StatoTerminale terminalePrima = doc.Terminale();
    catalogo::StatoTerminale terminale = terminalePrima;
    terminale.ConfigurazioneTerminale.LineaModello = lineaModello;
    catalogo::CaricaTerminale(terminale, lineaModello);
    const catalogo::ConfigurazioneTerminale c = terminale.ConfigurazioneTerminale;
    progetto::CreaArrayDisplay(p, scelto, comune::OffsetLingua());

    // The options a new project of this model starts with (the project options confirm them).
    const std::string cirillico = comune::Maiuscolo(c.CpuARM);
    p.Dati.setCaratteri = (comune::Maiuscolo(c.DisplayColori) == "YES" || cirillico.find("YES") != std::string::npos) ? "1" : "0";
    p.Dati.Programmazione = 0;
    if (c.PlcPresente) {
        p.Dati.MultiPort = 1;
        p.Dati.TCiclo = std::to_string(VoceTCicloModello(lineaModello));
        if (ladder) p.Dati.Programmazione = 1;
        p.Flag.PercorsoProgetto.clear();
        p.Dati.Ladder_Dir = "None";
        p.Dati.PLC_Dir = (platform::ProgramFolder() / "Plc.plc").string();
    }
    // Timer modes, counter directions and input filters of the model, at their defaults.
    p.Plc.Filtri.assign(size_t(std::max(0, scelto.NumeroIngressi)), 1);
    p.Plc.Timers.assign(size_t(std::max(0, scelto.NumeroTimer)), 0);
    p.Plc.Counters.assign(size_t(std::max(0, scelto.NumeroContatori)), 0);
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
    const bool grafico = comune::Maiuscolo(c.Display) == "GRAPHIC", colori = comune::Maiuscolo(c.DisplayColori) == "YES";
    doc.Esegui([grafico, colori](progetto::ModelloProgetto& q) {
        if (Ub(q.Lingue) >= 1 && Ub(q.Lingue[1].Pagine) >= 1) {
            progetto::Pagina& prima = q.Lingue[1].Pagine[1];
            prima.Attributi = "2";
            prima.ColoreSfondo = "0";
            prima.ForeScritta = "16777215";
        }
        if (grafico) progetto::DefaultPrimoAllarmeGrafico(q, colori);
        q.Dati.ForeColorSelected = 16777215;
        q.Dati.BackColorSelected = 0;
    });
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
