/*
 * Inserts, appends and deletes the pages, alarms and languages of a project, keeping the numbered
 * lists of the languages in step. An insertion adds a place at the end and copies backwards down
 * to the current number; a deletion copies forwards over the current number and drops the last
 * place. Along with the elements move the default names, which contain their number, and the kept
 * lines filed by number. Flags left in the context tell the caller that numbers have changed, and
 * the interface object is asked to refresh lists and editors. Adding several elements repeats the
 * single add and holds those refreshes back to the end.
 */
#include "project/StrutturaProgetto.h"

#include <span>
#include <string_view>

#include <algorithm>

#include "common/Codifica.h"
#include "common/Indice.h"
#include "common/TabellaStringhe.h"
#include "project/ModelloVuoto.h"
#include "project/Testi.h"

namespace parvela::progetto {

namespace {

constexpr int kStop = 16, kEsclamativo = 48;

std::string T(const ContestoModifica& c, int id) { return std::string(comune::TestoTabella(id + c.offsetLingua)); }
// The lists are used from 1, so the highest index that Ub gives is also the number of elements in
// use. The same reading holds for the counts n, K, C and R further on.
int NL(const ContestoModifica& c) { return Ub(c.p.Lingue); }

void HeaderNuovo(Pagina& pg, const std::string& nome) {
    pg.Nome = nome;
    pg.Attributi = "2";
    pg.ColoreSfondo = "0";
    pg.ForeScritta = "16777215";
}

// Replaces just a name that is still the default for the old number. When page 3 becomes page 4,
// the default name of 3 turns into the default name of 4, while a name typed by the user stays as
// it is.
void Rinumera(std::string& nome, const std::string& vecchio, const std::string& nuovo) {
    if (nome == vecchio) nome = nuovo;
}

// Led is left out on purpose of the copy's callers: they either set it again from page 1 or rely
// on the destination keeping its own mark. Copying it here would let page 2 overwrite the marks of
// page 1 when page 1 is deleted.
void CopiaTasto(PulsantePagina& dst, const PulsantePagina& src) {
    dst.NomeTasto = src.NomeTasto;
    dst.LedAct = src.LedAct;
    dst.MacroP = src.MacroP;
    dst.MacroR = src.MacroR;
    for (size_t i = 1; i <= 5; ++i) {
        dst.ParametriP[i] = src.ParametriP[i];
        dst.ParametriR[i] = src.ParametriR[i];
    }
}

// NomeTasto and Led are kept, so an emptied key is still the same key of the terminal, only
// without action and parameters.
void SvuotaTasto(PulsantePagina& k) {
    k.LedAct = 0;
    k.MacroP.clear();
    k.MacroR.clear();
    for (size_t i = 1; i <= 5; ++i) k.ParametriP[i].clear(), k.ParametriR[i].clear();
}

void PaginaVuotaGrafica(Pagina& pg, int tasti) {
    Redim(pg.Celle, 0);
    Redim(pg.FunzioniGrafiche, 0);
    Redim(pg.MenuGrafici, 0);
    // Resizing to 0 still leaves element 0, and the next line depends on that. The ordinary keys
    // below are resized with their contents preserved, so a caller that wants them blank has to
    // empty them itself.
    Redim(pg.PulsantiGrafici, 0);
    Redim(pg.PulsantiGrafici[0].Testi, 0);
    RedimPreserve(pg.Pulsanti, tasti);
}

// True means that the deletion must not go on, and the user has already been told why. The
// question comes before the count, so whoever tries to delete the last remaining element confirms
// first and then gets the refusal.
bool DeleteRifiutato(ContestoModifica& c, int n, int domanda, int rifiuto, int titolo) {
    if (!c.ui.Conferma(T(c, domanda), titolo)) return true;
    if (n < 2) {
        c.ui.Messaggio(T(c, rifiuto), titolo, kEsclamativo);
        return true;
    }
    return false;
}

// The kept lines of the sections numbered by page (or alarm) follow their page when pages from `da`
// on move by `passo`: one inserted at `da` (+1), or `da` deleted (-1), its sections' lines with it.
// Filed by number, they would otherwise go back into the page that took the number.
void SpostaConservate(ModelloProgetto& p, std::span<const std::string_view> parole, int da, int passo) {
    if (p.Conservate.Vuote()) return;
    // The function given here returns the new name of each section, the same name to leave it
    // alone, or an empty one for the deleted number. Deleting page 3 turns "Pagina5#2" into
    // "Pagina4#2" and empties the name of "Pagina3"; inserting at 3 turns "Pagina3" into
    // "Pagina4". What follows the '#' is carried over unchanged.
    p.Conservate.RinominaSezioni([&](std::string_view nome) -> std::string {
        for (const std::string_view parola : parole) {
            if (!nome.starts_with(parola)) continue;
            const std::string_view resto = nome.substr(parola.size());
            const size_t cifre = std::min(resto.find('#'), resto.size());
            // The word must be followed by one to six digits, up to a '#' or the end of the name.
            // Anything else is not numbered by this word and the next word is tried. The limit of
            // six digits also keeps std::stol from throwing on a number out of range.
            if (cifre == 0 || cifre > 6 || resto.substr(0, cifre).find_first_not_of("0123456789") != std::string_view::npos)
                continue;
            const long n = std::stol(std::string(resto.substr(0, cifre)));
            if (n < da) return std::string(nome);
            if (passo < 0 && n == da) return {};
            return std::string(parola) + std::to_string(n + passo) + std::string(resto.substr(cifre));
        }
        return std::string(nome);
    });
}

constexpr std::string_view kSezioniPagina[] = {"Pagina", "funzPagina", "varPagina", "PulsantiPagina", "TPulsantiPagina",
                                               "MenuPagina"};
constexpr std::string_view kSezioniAllarme[] = {"allarmeStringa", "gAllarme", "alrmGraphPagina"};

// n is the number of pages before the deletion. With 5 pages, 4 remain, and a value of 4 or more
// becomes 3, which is the last page when counting from 0. Smaller values are left alone.
void AggiornaIniPage(ContestoModifica& c, int n) {
    if (ValoreCifre(c.p.Dati.iniPage) >= n - 1) c.p.Dati.iniPage = std::to_string(n - 2);
}

void InserisciPaginaTesto(ContestoModifica& c) {
    ModelloProgetto& p = c.p;
    const int n = Ub(p.Lingue[1].Pagine), cur = p.Flag.PaginaCorrente;
    SpostaConservate(p, kSezioniPagina, cur, 1);
    // Page 1 of the first language sets the measure: the pages shifted below are brought to its
    // number of keys and cells, whatever they had before.
    const int K = Ub(p.Lingue[1].Pagine[1].Pulsanti), C = Ub(p.Lingue[1].Pagine[1].Celle);
    const int celle = c.t.N_cols * c.t.N_rows;
    for (int l = 1; l <= NL(c); ++l) {
        auto& pag = p.Lingue[comune::Z(l)].Pagine;
        RedimPreserve(pag, n + 1);
        pag[comune::Z(n + 1)] = Pagina{};
        Redim(pag[comune::Z(n + 1)].Celle, celle);
        Redim(pag[comune::Z(n + 1)].Pulsanti, K);
    }
    for (int l = 1; l <= NL(c); ++l) {
        auto& pag = p.Lingue[comune::Z(l)].Pagine;
        auto& pag1 = p.Lingue[1].Pagine;
        // Runs from the end so that each page is read before it is overwritten. With 3 pages and
        // page 2 current, 4 takes 3, 3 takes 2, and then 2 becomes the blank page. Going upwards
        // would spread page 2 over all the following ones.
        for (int q = n + 1; q >= cur; --q) {
            Pagina& d = pag[comune::Z(q)];
            if (q != cur) {
                const Pagina& s = pag[comune::Z(q - 1)];
                d.Nome = s.Nome;
                d.Attributi = s.Attributi;
                d.ColoreSfondo = s.ColoreSfondo;
                d.ForeScritta = s.ForeScritta;
                Rinumera(d.Nome, NomePaginaDefault(q - 1, c.offsetLingua), NomePaginaDefault(q, c.offsetLingua));
            } else {
                HeaderNuovo(d, NomePaginaDefault(cur, c.offsetLingua));
            }
            RedimPreserve(d.Celle, C);
            for (int i = 1; i <= C; ++i) {
                if (q == cur) {
                    // Element 0 of the page that stood here supplies the pattern for the new
                    // cells, or a default cell does when the page has none. The character is set
                    // afterwards, because the pattern would overwrite it.
                    d.Celle[comune::Z(i)] = pag1[comune::Z(cur)].Celle.empty() ? Cella{} : pag1[comune::Z(cur)].Celle[0];
                    d.Celle[comune::Z(i)].Carattere = " ";
                } else {
                    const auto& sc = pag[comune::Z(q - 1)].Celle;
                    d.Celle[comune::Z(i)].Carattere = i <= Ub(sc) ? sc[comune::Z(i)].Carattere : " ";
                    // The variable of a cell is moved in the first language alone; in the other
                    // languages the cells move just their character.
                    if (l == 1) d.Celle[comune::Z(i)].Var = i <= Ub(sc) ? sc[comune::Z(i)].Var : VarCella{};
                }
            }
            if (l == 1) {
                RedimPreserve(d.Pulsanti, K);
                for (int k = 1; k <= K; ++k) {
                    if (q == cur) {
                        SvuotaTasto(d.Pulsanti[comune::Z(k)]);
                    } else {
                        const auto& sk = pag[comune::Z(q - 1)].Pulsanti;
                        if (k <= Ub(sk)) CopiaTasto(d.Pulsanti[comune::Z(k)], sk[comune::Z(k)]);
                        // CopiaTasto does not carry the LED mark, so each shifted page takes it
                        // again from page 1.
                        d.Pulsanti[comune::Z(k)].Led = pag1[1].Pulsanti[comune::Z(k)].Led;
                    }
                }
            }
        }
    }
}

void InserisciPaginaGrafica(ContestoModifica& c) {
    ModelloProgetto& p = c.p;
    const int n = Ub(p.Lingue[1].Pagine), cur = p.Flag.PaginaCorrente;
    SpostaConservate(p, kSezioniPagina, cur, 1);
    const int K = Ub(p.Lingue[1].Pagine[1].Pulsanti);
    for (int l = 1; l <= NL(c); ++l) {
        auto& pag = p.Lingue[comune::Z(l)].Pagine;
        RedimPreserve(pag, n + 1);
        pag[comune::Z(n + 1)] = Pagina{};
        PaginaVuotaGrafica(pag[comune::Z(n + 1)], K);
        for (int q = n + 1; q >= cur; --q) {
            if (q != cur) {
                // Here the whole page is copied, graphic objects and keys included, so only the
                // default name needs correcting afterwards.
                pag[comune::Z(q)] = pag[comune::Z(q - 1)];
                Rinumera(pag[comune::Z(q)].Nome, NomePaginaDefault(q - 1, c.offsetLingua), NomePaginaDefault(q, c.offsetLingua));
            } else {
                HeaderNuovo(pag[comune::Z(q)], NomePaginaDefault(cur, c.offsetLingua));
            }
            if (l == 1) {
                auto& tasti = pag[comune::Z(q)].Pulsanti;
                RedimPreserve(tasti, K);
                for (int k = 1; k <= K; ++k) {
                    if (q == cur) {
                        SvuotaTasto(tasti[comune::Z(k)]);
                        tasti[comune::Z(k)].Led = p.Lingue[1].Pagine[1].Pulsanti[comune::Z(k)].Led;
                    }
                }
            }
        }
        // The place of the new page still holds the old contents, which by now are also in the
        // page after it. Only at this point can they be cleared; doing it before the loop would
        // lose the page that was moved. The LED marks are then taken from page 1 once more, for
        // the first language.
        PaginaVuotaGrafica(pag[comune::Z(cur)], K);
        if (l == 1)
            for (int k = 1; k <= K; ++k) pag[comune::Z(cur)].Pulsanti[comune::Z(k)].Led = p.Lingue[1].Pagine[1].Pulsanti[comune::Z(k)].Led;
    }
}

void CancellaPaginaTesto(ContestoModifica& c) {
    ModelloProgetto& p = c.p;
    const int n = Ub(p.Lingue[1].Pagine), cur = p.Flag.PaginaCorrente;
    if (DeleteRifiutato(c, n, 241, 242, 243)) return;
    const int K = Ub(p.Lingue[1].Pagine[1].Pulsanti), C = Ub(p.Lingue[1].Pagine[1].Celle);
    // Runs upwards, as each page takes the one after it: with 4 pages and page 2 deleted, 2 takes
    // 3, 3 takes 4, and the old 4 is cut off below. Name, colours and keys move in the first
    // language, while the other languages move the characters of their cells.
    for (int q = cur; q < n; ++q) {
        Pagina& d = p.Lingue[1].Pagine[comune::Z(q)];
        const Pagina& s = p.Lingue[1].Pagine[comune::Z(q + 1)];
        d.Nome = s.Nome;
        d.Attributi = s.Attributi;
        d.ColoreSfondo = s.ColoreSfondo;
        d.ForeScritta = s.ForeScritta;
        Rinumera(d.Nome, NomePaginaDefault(q + 1, c.offsetLingua), NomePaginaDefault(q, c.offsetLingua));
        for (int l = 1; l <= NL(c); ++l) {
            auto& pag = p.Lingue[comune::Z(l)].Pagine;
            auto& dc = pag[comune::Z(q)].Celle;
            const auto& sc = pag[comune::Z(q + 1)].Celle;
            RedimPreserve(dc, C);
            for (int i = 1; i <= C; ++i) {
                dc[comune::Z(i)].Carattere = i <= Ub(sc) ? sc[comune::Z(i)].Carattere : " ";
                if (l == 1) dc[comune::Z(i)].Var = i <= Ub(sc) ? sc[comune::Z(i)].Var : VarCella{};
            }
        }
        RedimPreserve(d.Pulsanti, K);
        // Since Led is not copied, page 1 keeps its marks even when page 2 moves into its place.
        for (int k = 1; k <= K && k <= Ub(s.Pulsanti); ++k) CopiaTasto(d.Pulsanti[comune::Z(k)], s.Pulsanti[comune::Z(k)]);
    }
    for (int l = 1; l <= NL(c); ++l) RedimPreserve(p.Lingue[comune::Z(l)].Pagine, n - 1);
    // Comes after the refusal check, so that the kept lines move only when a page really goes.
    SpostaConservate(p, kSezioniPagina, cur, -1);
    AggiornaIniPage(c, n);
    c.pagineRinumerate = true;
}

void CancellaPaginaGrafica(ContestoModifica& c) {
    ModelloProgetto& p = c.p;
    const int n = Ub(p.Lingue[1].Pagine), cur = p.Flag.PaginaCorrente;
    if (DeleteRifiutato(c, n, 241, 242, 243)) return;
    // Whether a key has a LED is the model's, marked on page 1 alone: the page that moves up into its
    // place carries no marks, and the key dialog and the panel would lose the keys' LEDs.
    std::vector<int16_t> led;
    // Element 0 is saved too, so the index in this list is the key's own number when the marks are
    // put back.
    for (const PulsantePagina& k : p.Lingue[1].Pagine[1].Pulsanti) led.push_back(k.Led);
    for (int l = 1; l <= NL(c); ++l) {
        auto& pag = p.Lingue[comune::Z(l)].Pagine;
        for (int q = cur; q < n; ++q) pag[comune::Z(q)] = pag[comune::Z(q + 1)];
        RedimPreserve(pag, n - 1);
    }
    SpostaConservate(p, kSezioniPagina, cur, -1);
    auto& primi = p.Lingue[1].Pagine[1].Pulsanti;
    // Stops at the shorter list, because the page that has moved into first place may have a
    // different number of keys.
    for (size_t k = 1; k < primi.size() && k < led.size(); ++k) primi[k].Led = led[k];
    AggiornaIniPage(c, n);
    // Pages inserted or appended later take their number of keys from page 1, so after this they
    // are created without keys on a touch model.
    if (c.t.Touch()) Redim(p.Lingue[1].Pagine[1].Pulsanti, 0);
    c.pagineRinumerate = true;
}

void ColoriAllarme(const ContestoModifica& c, Pagina& a) {
    if (c.t.Colori()) ColoriNuovoAllarme(a);
}

// Shows the message itself, so callers have only to give up. It counts the text alarms of the
// first language; the graphic alarms do not pass through here.
bool LimiteAllarmi(ContestoModifica& c) {
    if (Ub(c.p.Lingue[1].AllarmiTesto) > kMassimoAllarmi) {
        c.ui.Messaggio(T(c, 129) + std::to_string(kMassimoAllarmi), 130, kStop);
        return true;
    }
    return false;
}

}  // namespace

// Appending changes no existing number, so no kept lines move and pagineRinumerate is not set. The
// number of keys, their names and their LED marks come from page 1 of the first language, while
// both macros start as "MAC_NULL". The page header is filled in the first language alone, and the
// new page becomes the current one.
void AggiungiPagina(ContestoModifica& c) {
    ModelloProgetto& p = c.p;
    if (c.t.SenzaDisplay()) return;
    const int n = Ub(p.Lingue[1].Pagine);
    const int K = Ub(p.Lingue[1].Pagine[1].Pulsanti);
    for (int l = 1; l <= NL(c); ++l) {
        auto& pag = p.Lingue[comune::Z(l)].Pagine;
        RedimPreserve(pag, n + 1);
        Pagina& nuova = pag[comune::Z(n + 1)];
        nuova = Pagina{};
        Redim(nuova.Celle, c.t.Testo() ? c.t.N_cols * c.t.N_rows : 0);
        Redim(nuova.Pulsanti, K);
        for (int k = 1; k <= K; ++k) {
            // The reference is taken after the list has grown, since growing it may move the pages
            // in memory and leave an older reference invalid.
            const PulsantePagina& s = p.Lingue[1].Pagine[1].Pulsanti[comune::Z(k)];
            nuova.Pulsanti[comune::Z(k)].NomeTasto = s.NomeTasto;
            nuova.Pulsanti[comune::Z(k)].Led = s.Led;
            nuova.Pulsanti[comune::Z(k)].MacroP = nuova.Pulsanti[comune::Z(k)].MacroR = "MAC_NULL";
        }
        if (c.t.Testo())
            for (int i = 1; i <= Ub(nuova.Celle); ++i) nuova.Celle[comune::Z(i)].Carattere = " ";
        if (l == 1) HeaderNuovo(nuova, NomePaginaDefault(n + 1, c.offsetLingua));
    }
    p.Flag.PaginaCorrente = n + 1;
    c.ui.AggiornaListaPagine();
    c.ui.RicaricaPagina();
}

// The new page takes the current number and the page that stood there moves up by one. A current
// page out of range falls back to 1 first, because the functions called here use it as an index
// without checking it. The flag can be set without conditions, as nothing past this point refuses
// the insertion; the deletions set it themselves, after the user has agreed.
void RichiestaInserimentoPagina(ContestoModifica& c) {
    if (c.t.SenzaDisplay()) return;
    const int n = Ub(c.p.Lingue[1].Pagine);
    if (c.p.Flag.PaginaCorrente < 1 || c.p.Flag.PaginaCorrente > n) c.p.Flag.PaginaCorrente = 1;
    if (c.t.Testo()) InserisciPaginaTesto(c);
    else InserisciPaginaGrafica(c);
    c.pagineRinumerate = true;
    c.ui.AggiornaListaPagine();
}

void RichiestaCancellaPagina(ContestoModifica& c) {
    if (c.t.SenzaDisplay()) return;
    const int n = Ub(c.p.Lingue[1].Pagine);
    // Out of range here means the last page, whereas an insertion goes to the first.
    if (c.p.Flag.PaginaCorrente < 1 || c.p.Flag.PaginaCorrente > n) c.p.Flag.PaginaCorrente = n;
    if (c.t.Testo()) CancellaPaginaTesto(c);
    else CancellaPaginaGrafica(c);
    // The page box selects the new last page when the last one went: no page past the end stays current.
    c.p.Flag.PaginaCorrente = std::min(c.p.Flag.PaginaCorrente, Ub(c.p.Lingue[1].Pagine));
    c.ui.AggiornaListaPagine();
}

namespace {
// A new text alarm starts with its reserved marks, however it is made: showing an alarm never writes
// them, and the terminal is sent the cells as stored.
void CelleNuovoAllarme(std::vector<std::string>& celle) {
    for (size_t i = 1; i < celle.size(); ++i) celle[i] = i <= 7 ? "*" : " ";
}
}  // namespace

// Appends one alarm to the list that suits the terminal: text alarms with their cells in each
// language, or graphic alarm pages with empty lists. The name is set in the first language alone.
// On a refusal, or on a model that is neither kind, the count stays the same, and that is how
// Ripeti knows that it has to stop.
void AggiungiAllarmeNew(ContestoModifica& c, int celleAllarme) {
    ModelloProgetto& p = c.p;
    if (c.t.Testo()) {
        if (LimiteAllarmi(c)) return;
        const int n = Ub(p.Lingue[1].AllarmiTesto);
        for (int l = 1; l <= NL(c); ++l) {
            auto& a = p.Lingue[comune::Z(l)].AllarmiTesto;
            RedimPreserve(a, n + 1);
            a[comune::Z(n + 1)] = AllarmeTesto{};
            Redim(a[comune::Z(n + 1)].Stringhe, celleAllarme);
            CelleNuovoAllarme(a[comune::Z(n + 1)].Stringhe);
        }
        p.Lingue[1].AllarmiTesto[comune::Z(n + 1)].NomeVar = NomeAllarmeDefault(n + 1, c.offsetLingua);
        p.Flag.AllarmeCorrente = n + 1;
        c.ui.AggiornaListaAllarmi();
        c.ui.RicaricaAllarme();
    } else if (c.t.Grafico()) {
        const int n = Ub(p.Lingue[1].PagineAllarmi);
        for (int l = 1; l <= NL(c); ++l) {
            auto& a = p.Lingue[comune::Z(l)].PagineAllarmi;
            RedimPreserve(a, n + 1);
            Redim(a[comune::Z(n + 1)].Celle, 0);
            Redim(a[comune::Z(n + 1)].FunzioniGrafiche, 0);
        }
        // Taken after the loop, because the resizing in it may move the elements.
        Pagina& nuova = p.Lingue[1].PagineAllarmi[comune::Z(n + 1)];
        nuova.Nome = NomeAllarmeDefault(n + 1, c.offsetLingua);
        ColoriAllarme(c, nuova);
        p.Flag.AllarmeCorrente = n + 1;
        c.ui.AggiornaListaAllarmi();
        c.ui.RicaricaAllarme();
    }
}

namespace {
// Hands the questions and messages on at once and the refreshes of the lists and editors at the end.
class InterfacciaAlTermine final : public InterfacciaProgetto {
public:
    explicit InterfacciaAlTermine(InterfacciaProgetto& ui) : ui_(ui) {}
    bool Conferma(const std::string& testo, int titolo) override { return ui_.Conferma(testo, titolo); }
    void Messaggio(const std::string& testo, int titolo, int icona) override { ui_.Messaggio(testo, titolo, icona); }
    std::string ChiediTesto(int prompt, int titolo, int lunghezzaMassima) override {
        return ui_.ChiediTesto(prompt, titolo, lunghezzaMassima);
    }
    int DomandaSiNoAnnulla(const std::string& testo, int titolo) override { return ui_.DomandaSiNoAnnulla(testo, titolo); }
    std::string ScegliFileSalva(int titolo, const std::string& filtro, const std::string& cartella,
                                const std::string& nome) override {
        return ui_.ScegliFileSalva(titolo, filtro, cartella, nome);
    }
    std::string ScegliFileApri(int titolo, const std::string& filtro, const std::string& cartella) override {
        return ui_.ScegliFileApri(titolo, filtro, cartella);
    }
    void Titolo(const std::string& testo) override { ui_.Titolo(testo); }
    void Attesa(int testo) override { ui_.Attesa(testo); }
    void AggiornaRecenti(const std::array<std::string, 4>& voci) override { ui_.AggiornaRecenti(voci); }
    void AggiornaListaLingue() override { ui_.AggiornaListaLingue(); }
    void AggiornaListaPagine() override { listaPagine_ = true; }
    void AggiornaListaAllarmi() override { listaAllarmi_ = true; }
    void RicaricaPagina() override { pagina_ = true; }
    void RicaricaAllarme() override { allarme_ = true; }
    // Passes on each refresh that was asked for, once however many adds asked for it, with the
    // lists before the editors. Without this call they would be lost. The marks are not cleared,
    // so a second call would repeat them.
    void Segui() {
        if (listaPagine_) ui_.AggiornaListaPagine();
        if (listaAllarmi_) ui_.AggiornaListaAllarmi();
        if (pagina_) ui_.RicaricaPagina();
        if (allarme_) ui_.RicaricaAllarme();
    }

private:
    InterfacciaProgetto& ui_;
    bool listaPagine_ = false, listaAllarmi_ = false, pagina_ = false, allarme_ = false;
};

// `conta` counts what the adds make: an add that made nothing was refused, and so would the rest be.
template <class Conta, class Aggiungi>
void Ripeti(ContestoModifica& c, int quante, Conta conta, Aggiungi aggiungi) {
    InterfacciaAlTermine alTermine(c.ui);
    // Same project and terminal, with only the interface replaced: what is added through this
    // context is seen by conta, which reads through the original one.
    ContestoModifica ripetuto{c.p, c.t, alTermine, c.offsetLingua};
    for (int i = 0; i < quante; ++i) {
        const int prima = conta();
        aggiungi(ripetuto);
        // The elements already added stay. If the limit is met at the third of ten, the message
        // appears once instead of eight times.
        if (conta() == prima) break;
    }
    // The second context has flags of its own, so they are merged back, without clearing those
    // that the caller's context already had.
    c.pagineRinumerate |= ripetuto.pagineRinumerate;
    c.allarmiRinumerati |= ripetuto.allarmiRinumerati;
    alTermine.Segui();
}
}  // namespace

void AggiungiPagine(ContestoModifica& c, int quante) {
    Ripeti(c, quante, [&c] { return Ub(c.p.Lingue[1].Pagine); }, [](ContestoModifica& r) { AggiungiPagina(r); });
}

void AggiungiAllarmiNew(ContestoModifica& c, int celleAllarme, int quante) {
    // The count has to look at the same list that the add will fill, otherwise the first add would
    // seem refused and the repetition would end.
    const auto conta = [&c] { return c.t.Testo() ? Ub(c.p.Lingue[1].AllarmiTesto) : Ub(c.p.Lingue[1].PagineAllarmi); };
    Ripeti(c, quante, conta, [celleAllarme](ContestoModifica& r) { AggiungiAllarmeNew(r, celleAllarme); });
}

// Unlike the pages, a current alarm out of range is not corrected: nothing is inserted and only
// the list is refreshed. The new alarm takes the current number, and the ones from there on move
// up by one, the last first.
void RichiestaInserimentoAllarme(ContestoModifica& c) {
    ModelloProgetto& p = c.p;
    const int cur = p.Flag.AllarmeCorrente;
    if (c.t.Testo() && !LimiteAllarmi(c)) {
        const int n = Ub(p.Lingue[1].AllarmiTesto);
        if (n >= 1 && cur >= 1 && cur <= n) {
            const int R = Ub(p.Lingue[1].AllarmiTesto[1].Stringhe);
            SpostaConservate(p, kSezioniAllarme, cur, 1);
            for (int l = 1; l <= NL(c); ++l) RedimPreserve(p.Lingue[comune::Z(l)].AllarmiTesto, n + 1);
            for (int l = 1; l <= NL(c); ++l) {
                auto& a = p.Lingue[comune::Z(l)].AllarmiTesto;
                for (int q = n + 1; q >= cur; --q) {
                    if (q != cur) {
                        a[comune::Z(q)].NomeVar = a[comune::Z(q - 1)].NomeVar;
                        Rinumera(a[comune::Z(q)].NomeVar, NomeAllarmeDefault(q - 1, c.offsetLingua),
                                 NomeAllarmeDefault(q, c.offsetLingua));
                        a[comune::Z(q)].Stringhe = a[comune::Z(q - 1)].Stringhe;
                    } else {
                        // This brings in the pattern alarm of the first language. The cells of the
                        // pattern are sized only two lines below, so the ones copied here may be
                        // too few, and they are replaced after the loop.
                        a[comune::Z(cur)] = p.Lingue[1].AllarmiTesto[0];
                        a[comune::Z(cur)].NomeVar = NomeAllarmeDefault(cur, c.offsetLingua);
                        RedimPreserve(a[0].Stringhe, R);
                    }
                }
                // Now element 0 has as many cells as alarm 1, so the new alarm gets the full
                // number before its marks are written.
                a[comune::Z(cur)].Stringhe = a[0].Stringhe;
                CelleNuovoAllarme(a[comune::Z(cur)].Stringhe);
            }
            c.allarmiRinumerati = true;
        }
    } else if (c.t.Grafico()) {
        const int n = Ub(p.Lingue[1].PagineAllarmi);
        if (cur >= 1 && cur <= n) {
            SpostaConservate(p, kSezioniAllarme, cur, 1);
            for (int l = 1; l <= NL(c); ++l) {
                auto& a = p.Lingue[comune::Z(l)].PagineAllarmi;
                RedimPreserve(a, n + 1);
                for (int q = n + 1; q >= cur; --q) {
                    if (q != cur) {
                        a[comune::Z(q)] = a[comune::Z(q - 1)];
                        Rinumera(a[comune::Z(q)].Nome, NomeAllarmeDefault(q - 1, c.offsetLingua),
                                 NomeAllarmeDefault(q, c.offsetLingua));
                    } else {
                        a[comune::Z(cur)] = p.Lingue[1].PagineAllarmi[0];
                        a[comune::Z(cur)].Nome = NomeAllarmeDefault(cur, c.offsetLingua);
                        // Follows the copy of the pattern, which would otherwise overwrite the
                        // colours.
                        ColoriAllarme(c, a[comune::Z(cur)]);
                        Redim(a[comune::Z(cur)].FunzioniGrafiche, 0);
                        Redim(a[comune::Z(cur)].Celle, 0);
                    }
                }
            }
            c.allarmiRinumerati = true;
            c.ui.RicaricaAllarme();
        }
    }
    c.ui.AggiornaListaAllarmi();
}

void RichiestaCancellaAllarme(ContestoModifica& c) {
    ModelloProgetto& p = c.p;
    const int cur = p.Flag.AllarmeCorrente;
    if (c.t.Testo()) {
        const int n = Ub(p.Lingue[1].AllarmiTesto);
        // The question and the count come first, then the range: with no valid current alarm the
        // user may confirm and still nothing is deleted.
        if (!DeleteRifiutato(c, n, 239, 244, 245) && cur >= 1 && cur <= n) {
            for (int l = 1; l <= NL(c); ++l) {
                auto& a = p.Lingue[comune::Z(l)].AllarmiTesto;
                for (int q = cur; q < n; ++q) {
                    // The variable name of a text alarm is moved in the first language alone,
                    // while the strings move in each.
                    if (l == 1) {
                        a[comune::Z(q)].NomeVar = a[comune::Z(q + 1)].NomeVar;
                        Rinumera(a[comune::Z(q)].NomeVar, NomeAllarmeDefault(q + 1, c.offsetLingua),
                                 NomeAllarmeDefault(q, c.offsetLingua));
                    }
                    a[comune::Z(q)].Stringhe = a[comune::Z(q + 1)].Stringhe;
                }
                RedimPreserve(a, n - 1);
            }
            SpostaConservate(p, kSezioniAllarme, cur, -1);
            c.allarmiRinumerati = true;
        }
    } else if (c.t.Grafico()) {
        const int n = Ub(p.Lingue[1].PagineAllarmi);
        if (c.ui.Conferma(T(c, 239), 245)) {
            if (n < 2) {
                c.ui.Messaggio(T(c, 244), 245, kEsclamativo);
            } else if (cur >= 1 && cur <= n) {
                for (int l = 1; l <= NL(c); ++l) {
                    auto& a = p.Lingue[comune::Z(l)].PagineAllarmi;
                    for (int q = cur; q < n; ++q) {
                        a[comune::Z(q)] = a[comune::Z(q + 1)];
                        if (l == 1)
                            Rinumera(a[comune::Z(q)].Nome, NomeAllarmeDefault(q + 1, c.offsetLingua),
                                     NomeAllarmeDefault(q, c.offsetLingua));
                    }
                    RedimPreserve(a, n - 1);
                }
                SpostaConservate(p, kSezioniAllarme, cur, -1);
                // Also when the last alarm goes: an alarm appended later takes its number.
                c.allarmiRinumerati = true;
            }
        }
    }
    // The alarm box selects the new last alarm when the last one went.
    const int n = c.t.Testo() ? Ub(p.Lingue[1].AllarmiTesto) : Ub(p.Lingue[1].PagineAllarmi);
    // After deleting alarm 5 of 5, n is 4 and the current alarm becomes 4; after deleting alarm 2
    // it stays 2, which is now the former 3.
    if (c.allarmiRinumerati) p.Flag.AllarmeCorrente = std::min(cur, n);
    c.ui.AggiornaListaAllarmi();
}

// The new language starts as a copy of the first one's texts, to be translated in place. A name
// that comes from an import skips the question. Up to the check for an empty name nothing has been
// changed, so giving up there leaves the project as it was.
void AggiungiLingua(ContestoModifica& c, const std::string& maxLang, const std::string& nomeDaImportazione) {
    if (c.t.SenzaDisplay()) return;
    ModelloProgetto& p = c.p;
    const int q = NL(c) + 1;
    if (q > ValoreCifre(maxLang)) {
        c.ui.Messaggio(T(c, 117) + (c.t.Grafico() ? ": " : "") + maxLang + " !", 118, kStop);
        return;
    }
    std::string nome = ComeRiletto(nomeDaImportazione);
    if (nome.empty()) nome = c.ui.ChiediTesto(237, 118, 16);
    // The cut comes before the second clean-up because it can itself leave a blank at the end, as
    // with fifteen letters, a blank and another word.
    if (nome.size() > 16) nome.resize(16);
    // The terminal pads a language name with blanks: the ones that end it are dropped as the file drops them.
    nome = ComeRiletto(nome);
    if (nome.empty()) return;
    RedimPreserve(p.Lingue, q);
    // Both references are taken after the list of languages has grown, since growing it may move
    // the languages in memory.
    const Lingua& l1 = p.Lingue[1];
    Lingua& nuova = p.Lingue[comune::Z(q)];
    if (c.t.Grafico()) {
        nuova = l1;
    } else {
        // On the other terminals just the texts are copied: alarm strings, characters of the cells
        // and strings of the variables. Keys and graphic functions get the same number of elements
        // with default contents, so that an index means the same thing in each language.
        nuova = Lingua{};
        Redim(nuova.AllarmiTesto, Ub(l1.AllarmiTesto));
        for (int a = 1; a <= Ub(l1.AllarmiTesto); ++a) nuova.AllarmiTesto[comune::Z(a)].Stringhe = l1.AllarmiTesto[comune::Z(a)].Stringhe;
        Redim(nuova.Pagine, Ub(l1.Pagine));
        for (int pg = 1; pg <= Ub(l1.Pagine); ++pg) {
            const Pagina& s = l1.Pagine[comune::Z(pg)];
            Pagina& d = nuova.Pagine[comune::Z(pg)];
            Redim(d.Celle, Ub(s.Celle));
            for (int i = 1; i <= Ub(s.Celle); ++i) d.Celle[comune::Z(i)].Carattere = s.Celle[comune::Z(i)].Carattere;
            Redim(d.Pulsanti, Ub(s.Pulsanti));
            Redim(d.FunzioniGrafiche, Ub(s.FunzioniGrafiche));
        }
        Redim(nuova.VarBitStringhe, Ub(l1.VarBitStringhe));
        for (int b = 1; b <= Ub(l1.VarBitStringhe); ++b) {
            nuova.VarBitStringhe[comune::Z(b)].Vero = l1.VarBitStringhe[comune::Z(b)].Vero;
            nuova.VarBitStringhe[comune::Z(b)].Falso = l1.VarBitStringhe[comune::Z(b)].Falso;
        }
        Redim(nuova.VarStringhe, Ub(l1.VarStringhe));
        for (int s = 1; s <= Ub(l1.VarStringhe); ++s) nuova.VarStringhe[comune::Z(s)].Stringhe = l1.VarStringhe[comune::Z(s)].Stringhe;
    }
    // Set after the copy, which on graphic terminals also brings the name of the first language.
    nuova.Nome = nome;
    p.Flag.LinguaCorrente = q;
    c.ui.AggiornaListaLingue();
    c.ui.RicaricaPagina();
    c.ui.RicaricaAllarme();
}

void RinominaLingua(ContestoModifica& c) {
    if (c.t.SenzaDisplay()) return;
    std::string nome = c.ui.ChiediTesto(237, 721, 16);
    if (nome.size() > 16) nome.resize(16);
    nome = ComeRiletto(nome);
    // An empty answer leaves the old name in place.
    if (nome.empty()) return;
    const int l = c.p.Flag.LinguaCorrente;
    if (l < 1 || l > NL(c)) return;
    c.p.Lingue[comune::Z(l)].Nome = nome;
    c.ui.AggiornaListaLingue();
}

void CancellaLingua(ContestoModifica& c) {
    if (c.t.SenzaDisplay()) return;
    ModelloProgetto& p = c.p;
    const int cur = p.Flag.LinguaCorrente, n = NL(c);
    // The first language cannot be removed: the others follow it for names, variables and keys,
    // which the functions above keep there alone on text terminals.
    if (cur <= 1 || cur > n) {
        c.ui.Messaggio(T(c, 729), 122, kEsclamativo);
        return;
    }
    if (!c.ui.Conferma(T(c, 123) + " '" + comune::DaSingoloByte(p.Lingue[comune::Z(cur)].Nome) + "' ?", 122)) return;
    for (int l = cur; l < n; ++l) {
        Lingua& d = p.Lingue[comune::Z(l)];
        const Lingua& s = p.Lingue[comune::Z(l + 1)];
        if (c.t.Grafico()) {
            d = s;
            continue;
        }
        // Moves the same texts that AggiungiLingua copies, and leaves the rest of the language as
        // it is. Each loop stops at the shorter of the two lists, so languages of unequal size are
        // not read or written past their end.
        d.Nome = s.Nome;
        for (int pg = 1; pg <= Ub(d.Pagine) && pg <= Ub(s.Pagine); ++pg)
            for (int i = 1; i <= Ub(d.Pagine[comune::Z(pg)].Celle) && i <= Ub(s.Pagine[comune::Z(pg)].Celle); ++i)
                d.Pagine[comune::Z(pg)].Celle[comune::Z(i)].Carattere = s.Pagine[comune::Z(pg)].Celle[comune::Z(i)].Carattere;
        for (int a = 1; a <= Ub(d.AllarmiTesto) && a <= Ub(s.AllarmiTesto); ++a)
            d.AllarmiTesto[comune::Z(a)].Stringhe = s.AllarmiTesto[comune::Z(a)].Stringhe;
        for (int b = 1; b <= Ub(d.VarBitStringhe) && b <= Ub(s.VarBitStringhe); ++b) {
            d.VarBitStringhe[comune::Z(b)].Vero = s.VarBitStringhe[comune::Z(b)].Vero;
            d.VarBitStringhe[comune::Z(b)].Falso = s.VarBitStringhe[comune::Z(b)].Falso;
        }
        for (int v = 1; v <= Ub(d.VarStringhe) && v <= Ub(s.VarStringhe); ++v)
            d.VarStringhe[comune::Z(v)].Stringhe = s.VarStringhe[comune::Z(v)].Stringhe;
    }
    RedimPreserve(p.Lingue, n - 1);
    // This is the number the language had before the following ones moved down by one. The first
    // language then becomes current, as it is the one sure to remain.
    c.linguaTolta = cur;
    p.Flag.LinguaCorrente = 1;
    c.ui.AggiornaListaLingue();
    c.ui.RicaricaPagina();
}

}  // namespace parvela::progetto
