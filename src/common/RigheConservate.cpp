#include "common/RigheConservate.h"

#include <algorithm>

namespace parvela::comune {

void RigheConservate::Riga(std::string_view sezione, std::string_view dopo, std::string_view riga, std::size_t volta) {
    // A reader meets each section once, its lines together.
    if (sezioni_.empty() || sezioni_.back().nome != sezione) sezioni_.push_back({std::string(sezione), {}});
    sezioni_.back().righe.push_back({std::string(dopo), std::string(riga), volta});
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

void RigheConservate::TogliUltimaDi(std::string_view sezione, std::string_view riga) {
    if (sezioni_.empty() || sezioni_.back().nome != sezione) return;
    auto& r = sezioni_.back().righe;
    if (!r.empty() && r.back().riga == riga) r.pop_back();
    if (r.empty()) sezioni_.pop_back();
}

RipristinoRighe::RipristinoRighe(const RigheConservate& c, std::string& out, std::string_view fineRiga)
    : c_(c), out_(out), fineRiga_(fineRiga), ignoteEmesse_(c.Ignote().size(), false) {
    for (const auto& s : c.Sezioni()) sezioni_.emplace(s.nome, &s);
    for (std::size_t i = 0; i < c.Ignote().size(); ++i) ignoteDopo_[c.Ignote()[i].dopo].voci.push_back(i);
}

void RipristinoRighe::Scrivi(std::string_view riga) { out_.append(riga).append(fineRiga_); }

void RipristinoRighe::Emetti(std::string_view chiave) {
    const auto it = perChiave_.find(chiave);
    if (it == perChiave_.end()) return;
    Coda& q = it->second;
    const std::size_t volta = q.scritte++;
    // A key's lines follow its lines in the reader's order: those that followed an earlier one
    // still go now.
    for (; q.prossima < q.voci.size() && corrente_->righe[q.voci[q.prossima]].volta <= volta; ++q.prossima) {
        const std::size_t i = q.voci[q.prossima];
        if (emesse_[i]) continue;
        emesse_[i] = true;
        Scrivi(corrente_->righe[i].riga);
    }
}

void RipristinoRighe::FineSezione() {
    if (corrente_ == nullptr) return;
    // A blank line whose key is not written any more would stand before the section's own blank
    // line, and read back as the file's: it goes.
    for (std::size_t i = 0; i < emesse_.size(); ++i)
        if (!emesse_[i] && !corrente_->righe[i].riga.empty()) Scrivi(corrente_->righe[i].riga);
    corrente_ = nullptr;
    perChiave_.clear();
}

void RipristinoRighe::IgnoteDopo(std::string_view nome) {
    const auto& ignote = c_.Ignote();
    // An unknown section read after another one follows it again.
    for (;;) {
        const auto it = ignoteDopo_.find(nome);
        if (it == ignoteDopo_.end()) return;
        Coda& q = it->second;
        while (q.prossima < q.voci.size() && ignoteEmesse_[q.voci[q.prossima]]) ++q.prossima;
        if (q.prossima == q.voci.size()) return;
        const std::size_t i = q.voci[q.prossima++];
        ignoteEmesse_[i] = true;
        for (const std::string& r : ignote[i].righe) Scrivi(r);
        nome = ignote[i].nome;
    }
}

void RipristinoRighe::Sezione(std::string_view nome) {
    if (c_.Vuote()) return;
    FineSezione();
    if (!ultima_.empty()) IgnoteDopo(ultima_);
    ultima_ = std::string(nome);
    const auto s = sezioni_.find(nome);
    if (s == sezioni_.end()) return;
    corrente_ = s->second;
    emesse_.assign(corrente_->righe.size(), false);
    for (std::size_t i = 0; i < corrente_->righe.size(); ++i) perChiave_[corrente_->righe[i].dopo].voci.push_back(i);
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
