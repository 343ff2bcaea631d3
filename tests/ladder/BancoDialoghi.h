#pragma once
// A symbol table, instruction table and scripted chooser and input box for the ladder dialogs.
#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "ladder/ContestoDialoghi.h"
#include "platform/MessageSink.h"

namespace parvela::ladder::test {

struct InterazioneFinta : InterazioneDialoghi {
    std::deque<SceltaElenco> scelte;                // answers of the chooser; none: OK with nothing selected
    std::deque<std::optional<std::string>> testi;  // answers of the input box; none: cancelled
    std::vector<std::vector<std::string>> liste;   // the lists the chooser was given
    std::vector<int> richieste;                     // prompt numbers of the input boxes
    std::vector<std::string> predefiniti;

    SceltaElenco Scegli(const std::vector<std::string>& voci, const std::string& operando,
                        const std::string& simbolo) override {
        liste.push_back(voci);
        if (scelte.empty()) return {false, operando, simbolo};
        SceltaElenco s = scelte.front();
        scelte.pop_front();
        return s;
    }
    std::optional<std::string> ChiediTesto(int idPrompt, int, const std::string& predefinito,
                                           const std::string&) override {
        richieste.push_back(idPrompt);
        predefiniti.push_back(predefinito);
        if (testi.empty()) return std::nullopt;
        auto t = testi.front();
        testi.pop_front();
        return t;
    }
};

// Two networks of one open contact on INP.01 in column 1: Net_0000 "Pumps" and Net_0001 "Valves".
CProgetto DueReti();

class BancoDialoghi : public ::testing::Test {
protected:
    void SetUp() override;
    RecordSimbolo& Voce(const std::string& indirizzo);
    // Rebuilds the instruction table for the other mnemonic set.
    void Interpretato(bool si);

    ModelloSimboli modello;
    BasiAree basi;
    std::vector<RecordSimbolo> tabella;
    TabellaIstruzioni istruzioni{};
    std::vector<TabellaMOVT> movt;
    InterazioneFinta ui;
    ContestoDialoghi c;
    int copie = 0, propagazioni = 0, modifiche = 0;
    platform::RecordingMessageSink messaggi;
};

}  // namespace parvela::ladder::test
