#pragma once
#include <cctype>
#include <map>
#include <optional>
#include <set>
#include <functional>
#include <string_view>
#include <type_traits>
#include <string>
#include <vector>

#include "shell/ServiziComando.h"

namespace parvela::test {

// Records every call the dispatcher makes, as lines: "window.routine(arg)" for an editor's routine,
// the entry's name for an area's operation; and answers from scripts.
class FakeServizi : public shell::ServiziComando {
public:
    shell::ProgettoPerComandi progetto;
    std::vector<std::string> log;
    std::set<std::string> visibili;
    std::set<int> premuti;
    std::string attiva = "MDIMain";
    std::vector<int> risposte;             // message answers, in order
    std::map<std::string, int> esiti;      // results of operations by entry name, of routines by "window.routine"
    std::set<std::string> senzaRisposta;   // "window.routine" of an editor that nothing answers
    std::string percorsoDopoSalva = "x";   // project path after a save
    bool terminato = false;
    bool fermo = false;                    // a long operation holds the project
    // The areas' dialogs log the window and routine that open them.
    shell::DialoghiComando dialoghi = [this] {
        shell::DialoghiComando d;
        const auto voce = [this](std::string riga) { return [this, riga] { log.push_back(riga); }; };
        d.vaiAPagina = voce("mostra frmGoPage");
        d.esporta = voce("frmEsporta.MostraModale");
        d.importa = voce("frmImporta.MostraModale");
        d.infoProgetto = voce("frmInfoProgetto.MostraModale");
        d.tabellaStringhe = voce("frmTabellaStringhe.MostraModale");
        d.riferimenti = voce("mostra frmRiferimenti");
        d.opzioniProgetto = voce("frmOpzioniPrg.MostraModale");
        d.controllaDimensioni = voce("frmDimensioni.ControllaDimensioneFile");
        d.eeprom = voce("frmEEprom.MostraModale");
        d.posizionaFinestre = [this](bool fuoco) { log.push_back(std::string("frmNewPrj.PosizionaFinestre") + (fuoco ? "(1)" : "")); };
        return d;
    }();

    // Every area operation logs its entry's name, with its argument when not 0, and answers from
    // `esiti` by that name (0, false, when none is given).
    virtual int Voce(const std::string& nome, int a) {
        log.push_back(nome + (a ? "(" + std::to_string(a) + ")" : ""));
        if (nome == "salva") progetto.percorso = percorsoDopoSalva;
        const auto it = esiti.find(nome);
        return it == esiti.end() ? 0 : it->second;
    }
    // An entry that logs and answers through Voce: its argument as the number (a flag as 1 or 0), its
    // result the answer (a yes when not 0).
    template <class R, class... A>
    void Finto(std::function<R(A...)>& voce, std::string nome) {
        voce = [this, nome](A... a) -> R {
            const int esito = Voce(nome, (0 + ... + static_cast<int>(a)));
            if constexpr (std::is_same_v<R, bool>) return esito != 0;
            else if constexpr (!std::is_void_v<R>) return esito;
        };
    }
    // Every entry but the key dialogs, which no command of the dispatcher opens.
    comune::OperazioniAree operazioni = [this] {
        comune::OperazioniAree o;
        comune::OperazioniAree::OgniVoce(o, [this](auto& voce, std::string_view nome) {
            if (nome != "macroTasto" && nome != "macroTastoTouch") Finto(voce, std::string(nome));
        });
        return o;
    }();

    shell::ProgettoPerComandi Progetto() const override { return progetto; }
    comune::EsitoRoutine Chiama(std::string_view f, std::string_view r, int a) override {
        const std::string nome = std::string(f) + "." + std::string(r);
        log.push_back(nome + (a ? "(" + std::to_string(a) + ")" : ""));
        if (senzaRisposta.count(nome)) return std::nullopt;
        const auto it = esiti.find(nome);
        return it == esiti.end() ? 0 : it->second;
    }
    const comune::OperazioniAree& Operazioni() const override { return operazioni; }
    const shell::DialoghiComando& Dialoghi() const override { return dialoghi; }
    void ComandoMancante(std::string_view voce) override { log.push_back("manca " + std::string(voce)); }
    void PuntatoreNormale() override { log.push_back("PuntatoreNormale"); }
    void AggiornaBarraLink() override { log.push_back("AggiornaBarraLink"); }
    void AggiornaStatoModem() override { log.push_back("AggiornaStatoModem"); }
    // The program's windows by role: the page and alarm editors follow the display kind.
    std::string Finestra(comune::RuoloFinestra r) const override {
        using R = comune::RuoloFinestra;
        std::string display = progetto.display;
        for (char& c : display) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        const bool testo = display == "TEXT", grafico = display == "GRAPHIC";
        switch (r) {
            case R::Pagine: return testo ? "frmDisplayText" : grafico ? "frmDisplayGraph" : "";
            case R::Allarmi: return testo ? "frmAllarmiText" : grafico ? "frmAllarmiGraph" : "";
            case R::Pulsanti: return "frmPulsanti";
            case R::VariabiliPagina: return "frmVariabiliPagina";
            case R::MacroPagina: return "frmMacroPagina";
            case R::Strumenti: return "frmToolWindow";
            case R::Proprieta: return "frmProprieta";
            case R::Debugger: return "frmDebug";
        }
        return "";
    }
    std::optional<comune::RuoloFinestra> RuoloAttivo() const override {
        using R = comune::RuoloFinestra;
        for (R r : {R::Pagine, R::Allarmi, R::Pulsanti, R::VariabiliPagina, R::MacroPagina, R::Strumenti, R::Proprieta,
                    R::Debugger})
            if (attiva == Finestra(r)) return r;
        if (attiva == "frmDisplayText" || attiva == "frmDisplayGraph") return R::Pagine;
        if (attiva == "frmAllarmiText" || attiva == "frmAllarmiGraph") return R::Allarmi;
        return std::nullopt;
    }
    bool FinestraVisibile(std::string_view f) const override { return visibili.count(std::string(f)) > 0; }
    void MostraFinestra(std::string_view f, bool v) override {
        log.push_back((v ? "mostra " : "nascondi ") + std::string(f));
        if (v) visibili.insert(std::string(f));
        else visibili.erase(std::string(f));
    }
    void TitoloFinestra(std::string_view f, const std::string& t) override {
        log.push_back("titolo " + std::string(f) + "=" + t);
    }
    bool PulsanteFinestraPremuto(int i) const override { return premuti.count(i) > 0; }
    bool ProgettoFermo() override {
        if (fermo) log.push_back("fermo");
        return fermo;
    }
    int Messaggio(int testo, int, int, const std::string& = {}) override {
        log.push_back("msg " + std::to_string(testo));
        if (risposte.empty()) return shell::RispOk;
        const int r = risposte.front();
        risposte.erase(risposte.begin());
        return r;
    }
    void CreaBarraMenu() override { log.push_back("CreaBarraMenu"); }
    void AggiornaMenuFinestre() override { log.push_back("AggiornaMenuFinestre"); }
    void ScaricaFinestre() override { log.push_back("ScaricaFinestre"); }
    void RilasciaConfigurazione() override { log.push_back("RilasciaConfigurazione"); }
    std::string FileLavoro() const override { return fileLavoro; }
    void TerminaProgramma() override {
        log.push_back("TerminaProgramma");
        terminato = true;
    }
    std::string fileLavoro;
};

}  // namespace parvela::test
