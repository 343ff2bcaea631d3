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
#include "project/ModelloVuoto.h"
#include "project/Progetto.h"
#include "project/ProfiloCatalogo.h"
#include "common/StatoFinestre.h"
#include "common/ui/Dialoghi.h"
#include "common/ui/FinestraPrincipale.h"
#include "common/Testo.h"

namespace parvela::catalogo::ui {
namespace {

bool InGruppo(const std::string& linea, std::initializer_list<const char*> modelli) {
    const std::string l = Maiuscolo(linea);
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
    progetto::ModelloProgetto& p = progetto::Progetto();
    st.FlgCaricamento = true;
    p.Flag.ProgettoSenzaNome = true;
    // The defaults still see the model loaded before this one, as the options preset them.
    progetto::ProfiloTerminale precedente;
    progetto::ProfiloDaCatalogo(Terminale().ConfigurazioneTerminale.LineaModello, precedente);
    progetto::SvuotaArrayDati(p, precedente, lineaModello, OffsetLingua());
    // The previous project's windows go; the ladder window has nothing to ask.
    st.ChiusuraEditor = st.ChiusuraEditorGrafici = true;
    main.ScaricaFinestre();
    st.ChiusuraEditor = st.ChiusuraEditorGrafici = false;
    main.setWindowTitle(QString::fromUtf8(TestoLingua(165).data(), TestoLingua(165).size()));
    p.Dati.NomeProgetto = nome;

    Terminale().ConfigurazioneTerminale.LineaModello = lineaModello;
    LeggiConfigurazioneTerminale(lineaModello);
    const ConfigurazioneTerminale& c = Terminale().ConfigurazioneTerminale;
    progetto::ProfiloTerminale profilo;
    progetto::ProfiloDaCatalogo(lineaModello, profilo);
    progetto::CreaArrayDisplay(p, profilo, OffsetLingua());

    // The options a new project of this model starts with (the project options confirm them).
    const std::string cirillico = Maiuscolo(c.CpuARM);
    p.Dati.setCaratteri = (Maiuscolo(c.DisplayColori) == "YES" || cirillico.find("YES") != std::string::npos) ? "1" : "0";
    p.Dati.Programmazione = 0;
    if (c.PlcPresente) {
        // The on-line speed follows the model: 115200 for CANopen terminals, else 19200.
        main.ImpostaBaudRateOnline(Maiuscolo(c.Can_Open) == "YES" ? 3 : 1);
        p.Dati.MultiPort = 1;
        p.Dati.TCiclo = std::to_string(VoceTCicloModello(lineaModello));
        if (ladder) p.Dati.Programmazione = 1;
        p.Flag.PercorsoProgetto.clear();
        p.Dati.Ladder_Dir = "None";
        p.Dati.PLC_Dir = (platform::ProgramFolder() / "Plc.plc").string();
    }
    // Timer modes, counter directions and input filters of the model, at their defaults.
    p.Plc.Filtri.assign(size_t(std::max(0, profilo.NumeroIngressi)), 1);
    p.Plc.Timers.assign(size_t(std::max(0, profilo.NumeroTimer)), 0);
    p.Plc.Counters.assign(size_t(std::max(0, profilo.NumeroContatori)), 0);
    if (opzioni && !opzioni()) {
        st.FlgCaricamento = false;
        return false;
    }

    comune::ui::frmWait attesa(&main);
    attesa.show();
    attesa.Label2->setText(QString::fromUtf8(TestoLingua(187).data(), TestoLingua(187).size()));
    attesa.repaint();
    platform::Wait(100);
    if (Ub(p.Lingue) >= 1 && Ub(p.Lingue[1].Pagine) >= 1) {
        progetto::Pagina& prima = p.Lingue[1].Pagine[1];
        prima.Attributi = "2";
        prima.ColoreSfondo = "0";
        prima.ForeScritta = "16777215";
    }
    if (Maiuscolo(c.Display) == "GRAPHIC") progetto::DefaultPrimoAllarmeGrafico(p, Maiuscolo(c.DisplayColori) == "YES");
    p.Dati.ForeColorSelected = 16777215;
    p.Dati.BackColorSelected = 0;
    main.CreaLayoutTerminale();
    // The text alarm editor gives the project its first alarm, as the file will hold it.
    if (Maiuscolo(c.Display) == "TEXT") (void)main.Chiama("frmAllarmiText", "CaricaAllarme", 0);
    main.AggiornaSfondo(Comune().Impostazioni.SFONDO);
    if (Maiuscolo(c.Display) != "NONE") progetto::CreaArrayZeroPagina(p);
    st.FlgCaricamento = false;
    platform::Wait(300);
    main.CreaBarraMenu();
    main.PosizionaFinestre(true);
    progetto::AzzeraInfoProgetto(p.Dati);
    attesa.hide();

    main.Pannello(8)->setText(QString::fromStdString(lineaModello));
    main.Pannello(8)->setVisible(true);
    main.ChangeLangMain();
    main.AggiornaStatoModem();
    return true;
}

}  // namespace parvela::catalogo::ui
