/*
 * Builds the content of the go-to and add-many dialog from the project and turns the chosen row
 * back into a request. CaricaVaiA fills a list for one mode, and OkVaiA must get that same
 * content, because the mode stored in it decides what a row means. Rows count from 0, pages and
 * alarms from 1.
 */
#include "text/VaiPagina.h"

#include <algorithm>

#include "common/Indice.h"
#include "common/OffsetLingua.h"
#include "project/ModelloVuoto.h"

namespace parvela::text {

using progetto::Ub;

namespace {
int LinguaValida(const progetto::ModelloProgetto& p) {
    // The inner max keeps the upper bound at 1 or more, since std::clamp is undefined when its
    // bounds cross.
    return std::clamp(p.Flag.LinguaCorrente, 1, std::max(1, Ub(p.Lingue)));
}
}  // namespace

ContenutoVaiA CaricaVaiA(const progetto::ModelloProgetto& p, bool grafico, int modalita) {
    ContenutoVaiA c;
    c.modalita = modalita;
    if (Ub(p.Lingue) < 1) return c;
    const auto& corrente = p.Lingue[comune::Z(LinguaValida(p))];
    const auto& prima = p.Lingue[1];
    const bool allarmi = c.Allarmi();
    const int n = !allarmi ? Ub(corrente.Pagine) : grafico ? Ub(corrente.PagineAllarmi) : Ub(corrente.AllarmiTesto);
    const int attuale = allarmi ? p.Flag.AllarmeCorrente : p.Flag.PaginaCorrente;
    auto nome = [&](int i) -> std::string {
        // The count comes from the current language, so a page language 1 lacks gets an empty
        // name.
        if (!allarmi) return i <= Ub(prima.Pagine) ? prima.Pagine[comune::Z(i)].Nome : std::string();
        // Listed as the alarm box lists them.
        return progetto::NomeAllarmeMostrato(p, i, grafico, comune::OffsetLingua());
    };
    for (int i = 1; i <= n; ++i) {
        if (!c.Aggiunta()) c.voci.push_back(nome(i));
        if (i == attuale) {
            if (!c.Aggiunta()) c.selezionata = i - 1;
            c.numeroCorrente = c.numeroScelto = i - 1;
            c.nomeCorrente = nome(i);
        }
    }
    c.totale = n;
    if (c.Aggiunta()) {
        const int ultimo = allarmi ? kUltimoAllarmeAggiungibile : n + 300;
        // Labels are zero-based numbers of the last item added: with n = 10 the first row reads
        // "10" and means one more page. Past the alarm limit the list stays empty.
        for (int k = n; k <= ultimo; ++k) c.voci.push_back(std::to_string(k));
        c.selezionata = c.voci.empty() ? -1 : 0;
    }
    return c;
}

AzioneVaiA OkVaiA(const ContenutoVaiA& c, int k) {
    AzioneVaiA a;
    // An index of -1, meaning no selection, leaves both requests at 0.
    if (k < 0 || k >= static_cast<int>(c.voci.size())) return a;
    if (c.Aggiunta()) a.aggiungi = k + 1;
    else a.vaiA = k + 1;
    return a;
}

CaptionVaiA CaptionPerModalita(int modalita) {
    switch (modalita) {
        case kAggiungiPagine: return {958, 959, 178, 179, 956};
        case kVaiAAllarme: return {176, 955, 952, 953, 957};
        case kAggiungiAllarmi: return {958, 960, 952, 953, 957};
        default: return {176, 954, 178, 179, 956};
    }
}

}  // namespace parvela::text
