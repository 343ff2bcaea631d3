#include "common/RigheConservate.h"

#include <algorithm>

namespace parvela::comune {

void RigheConservate::Riga(std::string_view sezione, std::string_view dopo, std::string_view riga) {
    if (sezioni_.empty() || sezioni_.back().nome != sezione) {
        auto s = std::find_if(sezioni_.begin(), sezioni_.end(), [&](const SezioneNota& x) { return x.nome == sezione; });
        if (s == sezioni_.end()) {
            sezioni_.push_back({std::string(sezione), {}});
        } else {
            // The section's lines stay together at the back, where the next line of it looks.
            std::rotate(s, s + 1, sezioni_.end());
        }
    }
    sezioni_.back().righe.push_back({std::string(dopo), std::string(riga)});
}

void RigheConservate::Sezione(std::string_view dopo, std::string_view nome, std::string_view intestazione) {
    ignote_.push_back({std::string(dopo), std::string(nome), {std::string(intestazione)}});
}

void RigheConservate::RigaSezione(std::string_view riga) {
    if (!ignote_.empty()) ignote_.back().righe.emplace_back(riga);
}

void RigheConservate::TogliUltima(std::string_view riga) {
    if (ignote_.empty()) return;
    auto& r = ignote_.back().righe;
    std::size_t n = r.size();
    while (n > 1 && r[n - 1].empty()) --n;
    if (n > 1 && r[n - 1] == riga) r.resize(n - 1);
}

RipristinoRighe::RipristinoRighe(const RigheConservate& c, std::string& out, std::string_view fineRiga)
    : c_(c), out_(out), fineRiga_(fineRiga), ignoteEmesse_(c.Ignote().size(), false) {}

void RipristinoRighe::Scrivi(std::string_view riga) { out_.append(riga).append(fineRiga_); }

void RipristinoRighe::Emetti(std::string_view chiave, bool tutte) {
    const auto& righe = corrente_->righe;
    for (std::size_t i = 0; i < righe.size(); ++i)
        if (!emesse_[i] && (tutte || righe[i].dopo == chiave)) {
            emesse_[i] = true;
            Scrivi(righe[i].riga);
        }
}

void RipristinoRighe::FineSezione() {
    if (corrente_ == nullptr) return;
    Emetti({}, true);
    corrente_ = nullptr;
}

void RipristinoRighe::IgnoteDopo(std::string nome) {
    const auto& ignote = c_.Ignote();
    for (std::size_t i = 0; i < ignote.size(); ++i) {
        if (ignoteEmesse_[i] || ignote[i].dopo != nome) continue;
        ignoteEmesse_[i] = true;
        for (const std::string& r : ignote[i].righe) Scrivi(r);
        // An unknown section read after another one follows it again.
        nome = ignote[i].nome;
        i = static_cast<std::size_t>(-1);
    }
}

void RipristinoRighe::Sezione(std::string_view nome) {
    if (c_.Vuote()) return;
    FineSezione();
    if (!ultima_.empty()) IgnoteDopo(ultima_);
    ultima_ = std::string(nome);
    const auto& sezioni = c_.Sezioni();
    const auto s = std::find_if(sezioni.begin(), sezioni.end(), [&](const auto& x) { return x.nome == nome; });
    if (s == sezioni.end()) return;
    corrente_ = &*s;
    emesse_.assign(s->righe.size(), false);
}

void RipristinoRighe::Fine() {
    if (c_.Vuote()) return;
    FineSezione();
    if (!ultima_.empty()) IgnoteDopo(ultima_);
    // Those whose section was not written this time: nothing of them is lost.
    const auto& ignote = c_.Ignote();
    for (std::size_t i = 0; i < ignote.size(); ++i)
        if (!ignoteEmesse_[i]) IgnoteDopo(ignote[i].dopo);
}

}  // namespace parvela::comune
