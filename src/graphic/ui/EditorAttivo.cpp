#include "graphic/ui/EditorAttivo.h"

#include <map>

#include "graphic/EditorPagina.h"
#include "graphic/StrumentiGrafici.h"
#include "shell/StatoShell.h"

namespace parvela::grafico::ui {

namespace {

struct Ascoltatori {
    std::map<int, std::function<void()>> mappa;
    int prossima = 1;
};

Ascoltatori& Elenco() {
    static Ascoltatori a;
    return a;
}

}  // namespace

int EditoreGraficoAttivo() { return shell::Shell().EditorAllarmiAttivo; }

bool AttivaEditoreGrafico(int editore) {
    shell::StatoShell& st = shell::Shell();
    if (st.EditorAllarmiAttivo == editore) return false;
    st.EditorAllarmiAttivo = editore;
    // The listeners see the new editor before the palette redraws its buttons.
    const auto copia = Elenco().mappa;
    for (const auto& [k, a] : copia)
        if (a) a();
    Strumenti().StrumentoGrafico = Strumento::Seleziona;
    Strumenti().Notifica();
    return true;
}

int AscoltaEditoreAttivo(std::function<void()> a) {
    Ascoltatori& e = Elenco();
    e.mappa[e.prossima] = std::move(a);
    return e.prossima++;
}

void SmettiEditoreAttivo(int chiave) { Elenco().mappa.erase(chiave); }

namespace {

AzioniEditore azioniRegistrate[2];

}  // namespace

void RegistraAzioniEditore(int editore, AzioniEditore a) {
    if (editore == 0 || editore == 1) azioniRegistrate[editore] = std::move(a);
}

void TogliAzioniEditore(int editore, const void* di) {
    if ((editore == 0 || editore == 1) && azioniRegistrate[editore].di == di) azioniRegistrate[editore] = {};
}

const AzioniEditore& AzioniDi(int editore) {
    static const AzioniEditore nessuna;
    return editore == 0 || editore == 1 ? azioniRegistrate[editore] : nessuna;
}

}  // namespace parvela::grafico::ui
