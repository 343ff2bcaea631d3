#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "shell/ServiziComando.h"

namespace parvela::test {

// Records every call the dispatcher makes, as "window.routine(arg)" lines, and answers from scripts.
class FakeServizi : public shell::ServiziComando {
public:
    shell::ProgettoPerComandi progetto;
    std::vector<std::string> log;
    std::set<std::string> visibili;
    std::set<int> premuti;
    std::string attiva = "MDIMain";
    std::vector<int> risposte;             // message answers, in order
    std::map<std::string, int> esiti;      // results of routines by "window.routine"
    std::string percorsoDopoSalva = "x";   // project path after a save
    bool terminato = false;

    shell::ProgettoPerComandi Progetto() const override { return progetto; }
    int Chiama(std::string_view f, std::string_view r, int a) override {
        const std::string nome = std::string(f) + "." + std::string(r);
        log.push_back(nome + (a ? "(" + std::to_string(a) + ")" : ""));
        if (nome == "MDIMain.SalvaProgetto") progetto.percorso = percorsoDopoSalva;
        const auto it = esiti.find(nome);
        return it == esiti.end() ? 0 : it->second;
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
    std::string FinestraAttiva() const override { return attiva; }
    int Messaggio(int testo, int, int) override {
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
