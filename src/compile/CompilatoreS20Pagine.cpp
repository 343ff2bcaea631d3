// The page-image compiler: text and graphic pages, with their key macros, objects and texts.
#include "compile/Compilatore.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "common/MessaggioRisorsa.h"
#include "common/TabellaCostanti.h"
#include "compile/RecordS20.h"
#include "project/RegoleMacro.h"
#include "project/StringaImmagine.h"
#include "project/Tavolozza.h"
#include "project/TipiGrafici.h"
#include "project/VociStringa.h"

namespace parvela::compile::interno {

using std::string_view_literals::operator""sv;

// ---------------------------------------------------------------------------------------------
// Pages.

int Compilatore::VerificaVariabileEsistente(const progetto::Variabile& v, bool tipiStringaGrafici) {
    // One copy for every search: assigned again, its texts keep their room.
    progetto::Variabile& candidata = candidata_;
    candidata = v;
    candidata.inizioVariabile = 0;  // where the variable sits is not part of what it is
    // Nor are the count and reference fields its type does not carry, which the project file drops:
    // a project compiles the same before and after it is saved.
    if (progetto::TipoConNumRef(candidata.tipoVar)) candidata.nEleIndex = 0;
    else candidata.Num_Ref = 0;
    if (progetto::TipoGrafico(candidata.tipoVar)) candidata.indIndex.clear();
    else candidata.Ref0 = candidata.Ref1 = 0;
    const std::hash<std::string_view> h;
    const std::size_t impronta = ((h(candidata.idVariabile) * 31 + h(candidata.tipoVar)) * 31 + h(candidata.valCom)) * 31 +
                                 std::size_t(candidata.cifreVar);
    size_t j = lista_.size();
    for (auto [it, fine] = perImpronta_.equal_range(impronta); it != fine; ++it)
        if (lista_[it->second] == candidata && it->second < j) j = it->second;
    const bool nuova = j == lista_.size();
    if (nuova) {
        perImpronta_.emplace(impronta, j);
        lista_.push_back(candidata);
        legami_.emplace_back();
        legami_.back().dove = dove_;
    }
    Legame& g = legami_[j];
    g.usata = true;
    // The links follow from what the variable is: a variable met before has them already.
    if (!nuova) return static_cast<int>(j);
    const auto& l1 = p_.Lingue[1];
    const std::string& tipo = v.tipoVar;
    const bool stringa = tipo == "STR"sv || (tipiStringaGrafici && (tipo == "TACHI"sv || tipo == "TACHI_2"sv));
    if (stringa) {
        if (const size_t s = progetto::IndiceVoce(l1.VarStringhe, v)) g.stringVar = int(s);
    } else if (tipo == "BIT_STR"sv) {
        if (const size_t s = progetto::IndiceVoce(l1.VarBitStringhe, v)) {
            g.bitStringVar = int(s);
            const std::int64_t bi = Num(v.bitIndex);
            g.bitMask = bi >= 0 && bi < 32 ? 1u << bi : 0;
        }
    }
    return static_cast<int>(j);
}

void Compilatore::MacroTasto(Byte& b, const progetto::PulsantePagina& t, bool premuto, S20Macro& m) {
    const std::string& nome = premuto ? t.MacroP : t.MacroR;
    const auto& par = premuto ? t.ParametriP : t.ParametriR;
    PutC(b, CodiceMacroTasto(nome), 1, "macro");
    m.CodiceMacro = HexCampo(CodiceMacroTasto(nome), 2);
    PortaMacroNota(par[3]);
    const std::string com = progetto::CodicePortaMacro(par[3], MainCom());
    // A key on the main port of a project whose main port names no port has no port byte to write.
    if (com.size() != 2)
        throw Errore{Msg::FuoriCampo, Qui() + "Parametri(3) = " + comune::DaSingoloByte(par[3].substr(0, 40)) +
                                          ", MainCom = " + comune::DaSingoloByte(MainCom().substr(0, 40))};
    const std::string plc = HexCampo(progetto::IndPlcMacroFisico(Adattato(progetto::kPlcMacro, par[4]), com, p_.PorteSeriali), 2);
    const std::int64_t p1 = Adattato(progetto::kParametro1Macro, par[1]), p2 = Adattato(progetto::kParametro2Macro, par[2]);
    LimitiMacro(nome, par);
    PutHex(b, com, "com", 1);
    PutHex(b, plc, "plc", 1);
    Put(b, static_cast<std::uint64_t>(p1), 2);
    Put(b, static_cast<std::uint64_t>(p2), 2);
    m.PortaMacro = com;
    m.PlcMacro = plc;
    m.Par1 = HexCampo(p1, 4);
    m.Par2 = HexCampo(p2, 4);
}

Compilatore::TabelleTasti Compilatore::Macro(int pagina, S20Pagina& sp) {
    TabelleTasti r;
    using Voce = std::pair<Byte, S20Macro>;
    std::array<std::optional<Voce>, 16> sistemaP, sistemaR;
    std::array<std::optional<Voce>, 32> funzioneP, funzioneR;
    if (display_ != "NONE") {
        const auto& pagine = p_.Lingue[1].Pagine;
        const auto& prima = pagine[1].Pulsanti;
        const auto& tasti = pagine[size_t(pagina)].Pulsanti;
        for (int k = 1; k <= Ub(prima) && k <= Ub(tasti); ++k) {
            const auto& t = tasti[size_t(k)];
            const std::string& nome = prima[size_t(k)].NomeTasto;
            const int bs = BitTastoSistema(nome, modello_);
            const int bf = BitTastoFunzione(nome);
            for (bool premuto : {true, false}) {
                const std::string& macro = premuto ? t.MacroP : t.MacroR;
                if (macro.empty() || macro == "MAC_NULL") continue;
                // One entry per mask bit, stored by the bit the key sets: alias names keep their macro,
                // and a key without a bit gets neither a bit nor an entry.
                auto& slot = bs >= 0 ? (premuto ? sistemaP : sistemaR)[size_t(bs)]
                                     : bf >= 0 ? (premuto ? funzioneP : funzioneR)[size_t(bf)]
                                               : (premuto ? sistemaP : sistemaR)[15];
                if (bs < 0 && bf < 0) {
                    // The image has no place for it: the terminal would never run it.
                    Dove(pagina, 0);
                    senzaPosto_ += "\n" + Qui() + comune::DaSingoloByte(nome) + " (" + Tr(premuto ? Msg::Premuto : Msg::Rilasciato) + ")";
                    dove_.clear();
                    continue;
                }
                if (slot) {
                    // Two names of one key (C and ESC, +- and SETUP): the page holds one macro per key,
                    // the first one's; the other would be lost without a word.
                    Dove(pagina, 0);
                    senzaPosto_ += "\n" + Qui() + comune::DaSingoloByte(nome) + " (" + Tr(premuto ? Msg::Premuto : Msg::Rilasciato) + "), " +
                                   Tr(Msg::StessoTasto) + " " + comune::DaSingoloByte(slot->second.NomeTasto);
                    dove_.clear();
                    continue;
                }
                Dove(pagina, 0);
                dove_ += ", ";
                dove_ += nome;
                Voce voce;
                voce.second.NomeTasto = nome;
                MacroTasto(voce.first, t, premuto, voce.second);
                slot = std::move(voce);
            }
            if (t.LedAct == -1) r.leds |= BitLed(k, modello_);
        }
    }
    auto tabella = [](Byte& b, const std::array<std::optional<Voce>, 16>& s, const std::array<std::optional<Voce>, 32>& f,
                      std::string& maschera, std::string& mascheraF, std::vector<S20Macro>& lista) {
        std::uint32_t ms = 0, mf = 0;
        for (size_t i = 0; i < 16; ++i) if (s[i]) ms |= 1u << i;
        for (size_t i = 0; i < 32; ++i) if (f[i]) mf |= 1u << i;
        Put(b, ms, 2);
        Put(b, mf, 4);
        maschera = HexCampo(ms, 4);
        mascheraF = HexCampo(mf, 8);
        auto voci = [&](const auto& slot) {
            for (const auto& v : slot)
                if (v) {
                    b.insert(b.end(), v->first.begin(), v->first.end());
                    lista.push_back(v->second);
                }
        };
        voci(s);
        voci(f);
    };
    tabella(r.premuti, sistemaP, funzioneP, sp.MascheraTastiP, sp.MascheraTastiFP, sp.ListaMacroP);
    tabella(r.rilasciati, sistemaR, funzioneR, sp.MascheraTastiR, sp.MascheraTastiFR, sp.ListaMacroR);
    dove_.clear();
    return r;
}

void Compilatore::PagineTesto() {
    const int cols = c_.terminale.N_cols;
    const int N = display_ == "TEXT" ? cols * c_.terminale.N_rows : 0;
    for (int pg = 1; pg <= P_; ++pg) {
        Progresso(448, " " + std::to_string(pg) + " / " + std::to_string(P_));
        Elem e{TipoElemento::Pagina, pg, {}, {}};
        Byte testo, vars;
        int nVars = 0;
        std::vector<int> indici;
        for (int l = 1; l <= L_; ++l) {
            const auto& celle = p_.Lingue[size_t(l)].Pagine[size_t(pg)].Celle;
            const auto& celle1 = p_.Lingue[1].Pagine[size_t(pg)].Celle;
            for (int c = 1; c <= N; ++c) {
                const int v = c <= Ub(celle1) ? celle1[size_t(c)].Var->inizioVariabile : 0;
                if (v > 0) {
                    if (l == 1 && v == c) {
                        Dove(pg, c, Msg::Cella);
                        ++nVars;
                        if (nVars > 255) FuoriCampo("n_vars", nVars);
                        PutC(vars, (c - 1) % cols, 1, "x");
                        PutC(vars, (c - 1) / cols, 1, "y");
                        indici.push_back(VerificaVariabileEsistente(celle1[size_t(c)].Var, false));
                        dove_.clear();
                    }
                    testo.push_back(0x20);
                    continue;
                }
                // A missing or empty cell shows as a space.
                testo.push_back(CodiceCella(c <= Ub(celle) ? std::string(celle[size_t(c)].Carattere) : std::string()));
            }
        }
        S20Pagina sp;
        TabelleTasti t = Macro(pg, sp);
        const std::int64_t oVars = 22 + std::int64_t(testo.size());
        const std::int64_t oKeyp = oVars + 1 + 6 * nVars;
        const std::int64_t oKeyr = oKeyp + std::int64_t(t.premuti.size());
        const auto& attr = p_.Lingue[1].Pagine[size_t(pg)].Attributi;
        Dove(pg, 0);
        Put(e.b, static_cast<std::uint64_t>(Adattato(progetto::kAttributiPagina, attr)), 2);
        dove_.clear();
        Put(e.b, t.leds, 4);
        Ptr(e, Se(22));
        Ptr(e, Se(oVars));
        Ptr(e, Se(oKeyp));
        Ptr(e, Se(oKeyr));
        e.b.insert(e.b.end(), testo.begin(), testo.end());
        e.b.push_back(static_cast<std::uint8_t>(nVars));
        for (int i = 0; i < nVars; ++i) {
            e.b.push_back(vars[size_t(2 * i)]);
            e.b.push_back(vars[size_t(2 * i + 1)]);
            Ptr(e, A(TipoElemento::Variabile, indici[size_t(i)]));
            sp.Variabili.push_back({Cifre(vars, size_t(2 * i), 1), Cifre(vars, size_t(2 * i + 1), 1), {}, indici[size_t(i)]});
        }
        e.b.insert(e.b.end(), t.premuti.begin(), t.premuti.end());
        e.b.insert(e.b.end(), t.rilasciati.begin(), t.rilasciati.end());
        sp.Opzioni = Cifre(e.b, 0, 2);
        sp.Led = HexCampo(t.leds, 8);
        sp.Testo = Cifre(testo);
        sp.NumeroVariabili = HexCampo(nVars, 2);
        m_.s20.Pagine.push_back(std::move(sp));
        pagine_.push_back(std::move(e));
    }
}

int Compilatore::IdImmagine(std::string_view stringa) {
    // The project does not change during a compile: an entry of its registry named by many objects
    // gets its number once. A registry entry is known by its own bytes, which the object's picture
    // then points at.
    const auto& reg = p_.RegistroImmagini;
    int* noto = nullptr;
    if (!reg.empty()) {
        if (perVoce_.empty()) {
            perVoce_.assign(reg.size(), 0);
            for (size_t i = 0; i < reg.size(); ++i) voceDaTesto_.emplace(reg[i].data(), i);
        }
        const auto voce = voceDaTesto_.find(stringa.data());
        if (voce != voceDaTesto_.end() && reg[voce->second].size() == stringa.size()) {
            noto = &perVoce_[voce->second];
            if (*noto) return *noto;
        }
    }
    // Checked before it can join the registry; a picture already checked is not read again.
    int id = registro_.Cerca(stringa);
    if (!id || !verificate_.count(id)) {
        const std::string immagine(stringa);
        if (!StringaImmagineValida(immagine, colori_)) throw Errore{Msg::ImmagineRotta, dove_};
        if (!id) id = registro_.Trova(immagine);
        verificate_.insert(id);
    }
    if (noto) *noto = id;
    return id;
}

// Text tables of a graphic page or alarm page: one per language, positions in character cells.
std::vector<int> Compilatore::TestiGrafici(Elem& e, std::vector<size_t>& posLingua, int pagina, bool allarme) {
    const auto& pg1 = (allarme ? p_.Lingue[1].PagineAllarmi : p_.Lingue[1].Pagine)[size_t(pagina)];
    std::vector<int> testi;
    for (int m = 1; m <= Ub(pg1.FunzioniGrafiche); ++m)
        if (pg1.FunzioniGrafiche[size_t(m)].Tipo == "TEXT"sv) testi.push_back(m);
    if (testi.size() > 255) FuoriCampo("texts", std::int64_t(testi.size()));
    const int idOggetto = allarme ? Msg::AllarmeGrafico : Msg::Oggetto;
    // Place, size and mode are language 1's in every table: worked out and checked once, in its table.
    std::vector<std::array<std::uint8_t, 4>> teste(testi.size());
    for (int l = 1; l <= L_; ++l) {
        posLingua.push_back(e.b.size());
        const auto& pgl = (allarme ? p_.Lingue[size_t(l)].PagineAllarmi : p_.Lingue[size_t(l)].Pagine);
        e.b.push_back(static_cast<std::uint8_t>(testi.size()));
        for (size_t t = 0; t < testi.size(); ++t) {
            const int m = testi[t];
            const auto& o = pg1.FunzioniGrafiche[size_t(m)];
            auto& testa = teste[t];
            if (l == 1) {
                Dove(pagina, m, idOggetto);
                const size_t da = e.b.size();
                PutC(e.b, Posizione("X", o.X, W_, 1), 1, "X");
                PutC(e.b, Posizione("Y", o.Y, H_, 1), 1, "Y");
                PutC(e.b, CostanteCampo("size (Attr3)", o.Attr3, 0xFF), 1, "size");
                PutC(e.b, Costante(o.Modo == "DEL"sv ? "REVE" : "DRAW", 2), 1, "mode");
                std::copy(e.b.begin() + std::ptrdiff_t(da), e.b.end(), testa.begin());
            } else {
                e.b.insert(e.b.end(), testa.begin(), testa.end());
            }
            std::string_view car = o.Car;
            if (size_t(pagina) < pgl.size() && size_t(m) < pgl[size_t(pagina)].FunzioniGrafiche.size())
                car = pgl[size_t(pagina)].FunzioniGrafiche[size_t(m)].Car;
            // A NUL would end the text early on the terminal.
            if (car.find('\0') != std::string_view::npos) {
                Dove(pagina, m, idOggetto);
                FuoriCampo("Car", 0);
            }
            e.b.insert(e.b.end(), car.begin(), car.end());
            e.b.push_back(0);
        }
    }
    dove_.clear();
    std::vector<int> lista;
    for (int l = 1; l <= L_; ++l) lista.insert(lista.end(), testi.begin(), testi.end());
    return lista;
}

namespace {

bool FunzioneDisegno(std::string_view k) {
    // By length first: every object of every page goes through here.
    switch (k.size()) {
    case 4: return k == "LINE"sv;
    case 5: return k == "RECTA"sv || k == "PIXEL"sv;
    case 6: return k == "CIRCLE"sv || k == "WINKEY"sv;
    case 10: return k == "ROUNDRECTA"sv || k == "WINKEYGRID"sv;
    default: return false;
    }
}

}  // namespace

void Compilatore::Funzioni(Byte& b, const progetto::Pagina& pg, std::vector<progetto::FunzioneGrafica>& copie) {
    // The count goes before the bodies; it is written once they are all in.
    const size_t posN = b.size();
    Put(b, 0, 2);
    std::int64_t n = 0;
    for (int m = 1; m <= Ub(pg.FunzioniGrafiche); ++m) n += FunzioneDisegno(pg.FunzioniGrafiche[size_t(m)].Tipo);
    copie.reserve(copie.size() + size_t(n));
    n = 0;
    // dove_ names the page; each object is appended to it in place and cut off again at the end.
    const size_t lunghezzaPagina = dove_.size();
    const std::string& oggetto = Tr(Msg::Oggetto);
    for (int m = 1; m <= Ub(pg.FunzioniGrafiche); ++m) {
        const auto& o = pg.FunzioniGrafiche[size_t(m)];
        const std::string& k = o.Tipo;
        if (!FunzioneDisegno(k)) continue;
        ++n;
        {
            char t[16];
            dove_.resize(lunghezzaPagina);
            dove_ += ", ";
            dove_ += oggetto;
            dove_ += ' ';
            dove_.append(t, std::to_chars(t, t + sizeof t, m).ptr);
        }
        // A pixel writes no size; a circle's Attr2 is its byte of sectors.
        const bool pixel = k == "PIXEL";
        std::int64_t x = Misura("X", o.X, 0xFFFF), y = Misura("Y", o.Y, 0xFFFF);
        std::int64_t a = pixel ? 0 : Misura("Attr", o.Attr, 0xFFFF);
        std::int64_t a2 = pixel ? 0 : Misura("Attr2", o.Attr2, k == "CIRCLE" ? 0xFF : 0xFFFF);
        copie.push_back(o);
        {
            // The page source takes the same whole numbers as the image, not its own reading of a fraction.
            auto& c = copie.back();
            for (auto [t, v] : {std::pair{&c.X, x}, std::pair{&c.Y, y}, std::pair{&c.Attr, a}, std::pair{&c.Attr2, a2}})
                // Only a fraction reads as another whole number than its text.
                if (!(pixel && (t == &c.Attr || t == &c.Attr2)) && std::string_view(*t).find('.') != std::string_view::npos &&
                    progetto::TestoInteroOggetto(*t) != *t)
                    *t = std::to_string(v);
        }
        if (k == "WINKEYGRID"sv && !colori_ && !arm_) {
            x /= W_;
            a /= W_;
            y /= H_;
            a2 /= H_;
            auto& c = copie.back();
            c.X = std::to_string(x);
            c.Y = std::to_string(y);
            c.Attr = std::to_string(a);
            c.Attr2 = std::to_string(a2);
        }
        PutC(b, Costante(k, 2), 1, "kind");
        PutC(b, Costante(o.Modo, 2), 1, "mode");
        if (k == "PIXEL"sv) {
            PutC(b, x, 2, "X");
            PutC(b, y, 2, "Y");
        } else if (k == "LINE"sv) {
            PutC(b, x, 2, "X");
            PutC(b, y, 2, "Y");
            PutC(b, a, 2, "Attr");
            PutC(b, a2, 2, "Attr2");
        } else if (k == "CIRCLE"sv) {
            const std::int64_t r = a / 2;
            PutC(b, a2, 1, "Attr2");
            PutC(b, x + r, 2, "X + Attr / 2");
            PutC(b, y + r, 2, "Y + Attr / 2");
            PutC(b, r, 2, "Attr");
        } else {
            PutC(b, x, 2, "X");
            PutC(b, y, 2, "Y");
            PutC(b, x + a, 2, "X + Attr");
            PutC(b, y + a2, 2, "Y + Attr2");
        }
    }
    dove_.resize(lunghezzaPagina);
    Byte conta;
    PutC(conta, n, 2, "functions");
    std::copy(conta.begin(), conta.end(), b.begin() + std::ptrdiff_t(posN));
}

void Compilatore::Oggetti(Byte& b, Elem& e, const progetto::Pagina& pg, int pagina, int idOggetto,
                          std::vector<VoceOggettoGrafico>& voci) {
    std::vector<int> imm;
    for (int m = 1; m <= Ub(pg.FunzioniGrafiche); ++m)
        if (pg.FunzioniGrafiche[size_t(m)].Tipo == "IMAGE"sv) imm.push_back(m);
    Dove(pagina, 0, idOggetto);
    PutC(b, std::int64_t(imm.size()), 1, "objects");
    for (int m : imm) {
        const auto& o = pg.FunzioniGrafiche[size_t(m)];
        Dove(pagina, m, idOggetto);
        const int larg = colori_ ? 2 : 1;
        const std::int64_t x = Posizione("X", o.X, colori_ ? 1 : W_, larg), y = Posizione("Y", o.Y, colori_ ? 1 : H_, larg);
        PutC(b, x, larg, "obj_x");
        PutC(b, y, larg, "obj_y");
        // The picture lives in the project, not in the registry the compile grows.
        const int id = IdImmagine(progetto::ImmagineOggetto(p_.RegistroImmagini, o));
        voci.push_back({m, HexCampo(x, size_t(2 * larg)), HexCampo(y, size_t(2 * larg)), {}, id});
        // The pointer is patched in the element that owns `b` once `b` is appended to it.
        Rif r = A(TipoElemento::Immagine, id);
        r.pos = e.b.size() + b.size();
        e.rif.push_back(r);
        Put(b, 0, 4);
    }
    dove_.clear();
}

void Compilatore::MacroTouch(Byte& b, const progetto::PulsanteGrafico& t, bool premuto, S20Macro& m) {
    const std::string& nome = premuto ? t.MacroP : t.MacroR;
    const auto& par = premuto ? t.ParametriP : t.ParametriR;
    const auto& d = p_.Dati;
    // Without its own PLC (or on a single-PLC line) the key speaks to the PLC of the main port.
    const bool multiPlc = d.MultiPlc != 0;
    std::string plc = progetto::IndPlcTouch(par[4], multiPlc, MainCom(), p_.PorteSeriali);
    if (multiPlc && !par[4].empty()) plc = std::to_string(Adattato(progetto::kPlcMacro, plc));
    PortaMacroNota(par[3]);
    const std::int64_t macro = CodiceMacroTasto(nome), com = par[3].empty() ? 0 : Costante(par[3], 2);
    PutC(b, macro, 1, "macro");
    PutC(b, com, 1, "com");
    const std::int64_t p1 = Adattato(progetto::kParametro1Macro, par[1]), p2 = Adattato(progetto::kParametro2Macro, par[2]);
    LimitiMacro(nome, par);
    PutC(b, Num(plc), 1, "plc");
    Put(b, static_cast<std::uint64_t>(p1), 2);
    Put(b, static_cast<std::uint64_t>(p2), 2);
    m = {{}, HexCampo(macro, 2), HexCampo(com, 2), HexCampo(Num(plc), 2), HexCampo(p1, 4), HexCampo(p2, 4)};
}

// The page's menus go out in its source, written from the project: each value checked here, where
// the compile can name it, rather than cut by the assembler.
void Compilatore::MenuAdattati(int pagina, const progetto::Pagina& p) {
    for (int m = 1; m <= progetto::Ub(p.MenuGrafici); ++m) {
        const progetto::MenuGrafico& menu = p.MenuGrafici[size_t(m)];
        Dove(pagina, 0);
        const std::string dove = dove_ + ", " + Tr(Msg::Menu) + " " + std::to_string(m);
        for (const progetto::ValoreMenu& v : progetto::ValoriMenu(menu)) {
            dove_ = dove;
            if (v.voce) dove_ += ", " + Tr(Msg::VoceMenu) + " " + std::to_string(v.voce);
            Adattato(*v.campo, v.testo);
        }
    }
}

// An object that starts past the display's last pixel column or row (an older or hand-edited file,
// a model with a smaller display) reaches the terminal where it cannot be shown. Its field carries
// the place, so the image stays as it was and the build goes on; the user is told each one, by its
// language 1 place, the only one the image takes.
void Compilatore::OggettiNelDisplay() {
    const auto& t = c_.terminale;
    std::string elenco;
    auto controlla = [&](const std::vector<progetto::Pagina>& pagine, int idOggetto) {
        for (int pg = 1; pg <= Ub(pagine); ++pg)
            for (int m = 1; m <= Ub(pagine[size_t(pg)].FunzioniGrafiche); ++m) {
                const auto& o = pagine[size_t(pg)].FunzioniGrafiche[size_t(m)];
                const std::string_view k = o.Tipo;
                if (!FunzioneDisegno(k) && k != "TEXT"sv && k != "VAR"sv && k != "IMAGE"sv && k != "KEYS"sv) continue;
                const auto x = static_cast<std::int64_t>(comune::ArrotondaPari(Valore(o.X)));
                const auto y = static_cast<std::int64_t>(comune::ArrotondaPari(Valore(o.Y)));
                if (x <= t.X_max && y <= t.Y_max) continue;
                Dove(pg, m, idOggetto);
                const bool inX = x > t.X_max;
                elenco += "\n" + Qui() + (inX ? "X" : "Y") + " = " + std::to_string(inX ? x : y) + " (0 .. " +
                          std::to_string(inX ? t.X_max : t.Y_max) + ")";
                dove_.clear();
            }
    };
    controlla(p_.Lingue[1].Pagine, Msg::Oggetto);
    controlla(p_.Lingue[1].PagineAllarmi, Msg::AllarmeGrafico);
    if (!elenco.empty()) comune::MessaggioRisorsa(Msg::FuoriDisplay, 0, platform::Stile::Exclamation, elenco);
}

void Compilatore::PagineGrafiche() {
    // Room for every page and, at most, one variable per variable object: grown one by one, the
    // lists would be copied over and over.
    size_t variabili = 0;
    for (int pg = 1; pg <= P_; ++pg)
        for (const auto& o : p_.Lingue[1].Pagine[size_t(pg)].FunzioniGrafiche) variabili += o.Tipo == "VAR"sv;
    lista_.reserve(lista_.size() + variabili);
    legami_.reserve(legami_.size() + variabili);
    perImpronta_.reserve(perImpronta_.size() + variabili);
    pagine_.reserve(size_t(P_));
    m_.s20.Pagine.reserve(size_t(P_));
    for (int pg = 1; pg <= P_; ++pg) {
        Progresso(448, "Pagina : " + std::to_string(pg) + " / " + std::to_string(P_));
        PaginaGrafica(pg);
    }
}

// A graphic page: its options and LEDs, seven section pointers, the text lists per language, the
// drawing objects, the pictures, the variables, the key macros and the touch keys.
void Compilatore::PaginaGrafica(int pg) {
    const auto& pagina1 = p_.Lingue[1].Pagine[size_t(pg)];
    Elem e{TipoElemento::Pagina, pg, {}, {}};
    // Room for a page of common objects at once, in place of a dozen regrowths.
    e.b.reserve(32 * pagina1.FunzioniGrafiche.size());
    Dove(pg, 0);
    Put(e.b, static_cast<std::uint64_t>(Adattato(progetto::kAttributiPagina, pagina1.Attributi)), 2);
    MenuAdattati(pg, pagina1);
    dove_.clear();
    S20Pagina sp;
    TabelleTasti tasti = Macro(pg, sp);
    Put(e.b, tasti.leds, 4);
    sp.Opzioni = Cifre(e.b, 0, 2);
    sp.Led = HexCampo(tasti.leds, 8);
    const size_t posPtr = e.b.size();
    for (int i = 0; i < 7; ++i) Put(e.b, 0, 4);
    const size_t posLang = e.b.size();
    for (int l = 1; l <= L_; ++l) Put(e.b, 0, 4);
    std::vector<size_t> posLingua;
    sp.ListaTesti = TestiGrafici(e, posLingua, pg, false);
    for (int l = 0; l < L_; ++l) e.rif.push_back(Rif{posLang + 4 * size_t(l), true, false, {}, 0, std::int64_t(posLingua[size_t(l)])});
    const std::int64_t oFunz = std::int64_t(e.b.size());
    Dove(pg, 0);
    Funzioni(e.b, pagina1, sp.Funzioni);
    const std::int64_t oObj = std::int64_t(e.b.size());
    Byte ogg;
    Oggetti(ogg, e, pagina1, pg, Msg::Oggetto, sp.Oggetti);
    e.b.insert(e.b.end(), ogg.begin(), ogg.end());
    const std::int64_t oVars = std::int64_t(e.b.size());
    VariabiliPagina(e, pagina1, pg, sp);
    const std::int64_t oKeyp = std::int64_t(e.b.size());
    e.b.insert(e.b.end(), tasti.premuti.begin(), tasti.premuti.end());
    const std::int64_t oKeyr = std::int64_t(e.b.size());
    e.b.insert(e.b.end(), tasti.rilasciati.begin(), tasti.rilasciati.end());
    const std::int64_t oKeys = std::int64_t(e.b.size());
    TastiTouch(e, pagina1, pg, sp);
    dove_.clear();
    m_.s20.Pagine.push_back(std::move(sp));
    const std::int64_t offs[7] = {34, oFunz, oObj, oVars, oKeyp, oKeyr, oKeys};
    for (int i = 0; i < 7; ++i) e.rif.push_back(Rif{posPtr + 4 * size_t(i), true, false, {}, 0, offs[i]});
    pagine_.push_back(std::move(e));
}

// The page's variables: their count, then each one's place and pointer.
void Compilatore::VariabiliPagina(Elem& e, const progetto::Pagina& pagina1, int pg, S20Pagina& sp) {
    const int c = colori_ ? 2 : 1;
    struct VocePagina {
        std::array<std::uint8_t, 4> xy;  // x then y, c bytes each
        int indice;
    };
    std::vector<VocePagina> voci;
    Byte voce;
    for (int m = 1; m <= Ub(pagina1.FunzioniGrafiche); ++m) {
        const auto& o = pagina1.FunzioniGrafiche[size_t(m)];
        if (o.Tipo != "VAR"sv) continue;
        Dove(pg, m);
        const std::int64_t cella = Misura("Map", o.Map, Ub(pagina1.Celle), 1);
        const auto& v = *pagina1.Celle[size_t(cella)].Var;
        voce.clear();
        PosizioneVariabile(voce, o, v);
        VocePagina& vp = voci.emplace_back();
        std::copy(voce.begin(), voce.end(), vp.xy.begin());
        vp.indice = VerificaVariabileEsistente(v, true);
        sp.Variabili.push_back({Cifre(voce, 0, size_t(c)), Cifre(voce, size_t(c), size_t(c)), {}, vp.indice});
    }
    if (voci.size() > 255) FuoriCampo("n_vars", std::int64_t(voci.size()));
    sp.NumeroVariabili = HexCampo(std::int64_t(voci.size()), 2);
    e.b.push_back(static_cast<std::uint8_t>(voci.size()));
    for (const VocePagina& vp : voci) {
        e.b.insert(e.b.end(), vp.xy.begin(), vp.xy.begin() + 2 * c);
        Ptr(e, A(TipoElemento::Variabile, vp.indice));
    }
}

// Where a variable is shown: its corner, a dial's centre; in pixels on a colour display, else in
// character cells.
void Compilatore::PosizioneVariabile(Byte& voce, const progetto::FunzioneGrafica& o, const progetto::Variabile& v) {
    const int c = colori_ ? 2 : 1;
    // Each field is checked as written; a dial's centre is then the sum, rounded once.
    const std::int64_t maxX = colori_ ? 0xFFFF : 256 * std::int64_t(W_) - 1, maxY = colori_ ? 0xFFFF : 256 * std::int64_t(H_) - 1;
    Misura("X", o.X, maxX);
    Misura("Y", o.Y, maxY);
    double x = Valore(o.X), y = Valore(o.Y);
    if (v.tipoVar == "TACHI"sv || v.tipoVar == "TACHI_2"sv) {
        Misura("Attr", o.Attr, maxX);
        Misura("Attr2", o.Attr2, maxY);
        const double parte = v.tipoVar == "TACHI"sv ? 2 : 1;
        x += Valore(o.Attr) / parte;
        y += Valore(o.Attr2) / parte;
    }
    std::int64_t xi = static_cast<std::int64_t>(comune::ArrotondaPari(x)), yi = static_cast<std::int64_t>(comune::ArrotondaPari(y));
    if (xi > maxX || yi > maxY) {
        const bool inX = xi > maxX;
        throw Errore{Msg::FuoriCampo, dove_ + ": " + (inX ? "X" : "Y") + " = " + std::to_string(inX ? xi : yi) + " (0 .. " +
                                          std::to_string(inX ? maxX : maxY) + ")"};
    }
    if (!colori_) {
        xi /= W_;
        yi /= H_;
    }
    PutC(voce, xi, c, "x");
    PutC(voce, yi, c, "y");
}

// The touch keys: their count and a pointer to each, then each key.
void Compilatore::TastiTouch(Elem& e, const progetto::Pagina& pagina1, int pg, S20Pagina& sp) {
    std::vector<int> chiavi;
    for (int m = 1; m <= Ub(pagina1.FunzioniGrafiche); ++m)
        if (pagina1.FunzioniGrafiche[size_t(m)].Tipo == "KEYS"sv) chiavi.push_back(m);
    Dove(pg, 0);
    PutC(e.b, std::int64_t(chiavi.size()), 1, "keys");
    const size_t posLista = e.b.size();
    for (size_t k = 0; k < chiavi.size(); ++k) Put(e.b, 0, 4);
    sp.PulsantiTouch.reserve(chiavi.size());
    int k = 0;
    for (int m : chiavi) {
        ++k;
        e.rif.push_back(Rif{posLista + 4 * size_t(k - 1), true, false, {}, 0, std::int64_t(e.b.size())});
        sp.PulsantiTouch.push_back(TastoTouch(e, pagina1, pg, m, k));
    }
}

// Touch key k, object m of the page: its code, shape, box and macros, then its picture or its face
// texts.
S20PulsanteTouch Compilatore::TastoTouch(Elem& e, const progetto::Pagina& pagina1, int pg, int m, int k) {
    const int c = colori_ ? 2 : 1;
    const auto& o = pagina1.FunzioniGrafiche[size_t(m)];
    Dove(pg, m);
    const std::int64_t idx = Misura("Map", o.Map, Ub(pagina1.PulsantiGrafici), 1);
    auto& t = pagina1.PulsantiGrafici[size_t(idx)];
    const bool figura = t.Tipo == "1"sv;
    static const char* kForme[] = {"WINKEY", "ROUNDKEY", "RECTA", "ROUNDRECTA"};
    const std::string& a3 = o.Attr3;
    const char* forma = a3 == "1"sv ? kForme[1] : a3 == "2"sv ? kForme[2] : a3 == "3"sv ? kForme[3] : kForme[0];
    const std::int64_t attr = Costante(forma, 3) + (figura ? Costante("IMAGE", 3) : 0);
    // The terminal reads bit 7 as "no face texts follow"; a text key must keep it clear.
    if (!figura && (attr & 0x80)) FuoriCampo("key_attr", attr);
    const size_t posTasto = e.b.size();
    PutC(e.b, k, 1, "key_code");
    PutC(e.b, attr, 1, "key_attr");
    PutC(e.b, Posizione("X", o.X, colori_ ? 1 : W_, c), c, "x_pos");
    PutC(e.b, Posizione("Y", o.Y, colori_ ? 1 : H_, c), c, "y_pos");
    PutC(e.b, Posizione("Attr", o.Attr, colori_ ? 1 : W_, c), c, "x_width");
    PutC(e.b, Posizione("Attr2", o.Attr2, colori_ ? 1 : H_, c), c, "y_high");
    S20PulsanteTouch tk;
    tk.Oggetto = m;
    tk.CodiceTasto = Cifre(e.b, posTasto, 1);
    tk.Attributo = Cifre(e.b, posTasto + 1, 1);
    const size_t cc = size_t(c);
    tk.X = Cifre(e.b, posTasto + 2, cc);
    tk.Y = Cifre(e.b, posTasto + 2 + cc, cc);
    tk.Larghezza = Cifre(e.b, posTasto + 2 + 2 * cc, cc);
    tk.Altezza = Cifre(e.b, posTasto + 2 + 3 * cc, cc);
    if (colori_) {
        tk.ColoreFore = IndiceTavolozzaCampo(foreLetti_, o.ForeColor);
        tk.ColoreBack = IndiceTavolozzaCampo(backLetti_, o.BackColor);
    }
    const size_t posFace = e.b.size();
    Put(e.b, 0, 4);
    S20Macro mp, mr;
    MacroTouch(e.b, t, true, mp);
    MacroTouch(e.b, t, false, mr);
    std::tie(tk.CodiceMacroP, tk.ComP, tk.PlcP, tk.Par1P, tk.Par2P) =
        std::tie(mp.CodiceMacro, mp.PortaMacro, mp.PlcMacro, mp.Par1, mp.Par2);
    std::tie(tk.CodiceMacroR, tk.ComR, tk.PlcR, tk.Par1R, tk.Par2R) =
        std::tie(mr.CodiceMacro, mr.PortaMacro, mr.PlcMacro, mr.Par1, mr.Par2);
    if (figura) {
        const std::int64_t id = Num(t.Immagine);
        if (id < 1 || id > Ub(registro_)) FuoriCampo("Immagine", id);
        Rif r = A(TipoElemento::Immagine, static_cast<int>(id));
        r.pos = posFace;
        e.rif.push_back(r);
        // Image numbers until the pointer pass puts the images' addresses in their place.
        tk.IndirizzoImmagine = std::to_string(id);
        if (colori_) tk.IndirizzoImgBack = std::to_string(Num(t.Img_Back));
        return tk;
    }
    e.rif.push_back(Rif{posFace, true, false, {}, 0, std::int64_t(e.b.size())});
    FacceTasto(e, t, pg, idx, tk);
    return tk;
}

// A text key's faces: a pointer per language, then each language's face texts, their geometry
// from language 1 and their texts and colours from the language's own key.
void Compilatore::FacceTasto(Elem& e, const progetto::PulsanteGrafico& t, int pg, std::int64_t idx,
                             S20PulsanteTouch& tk) {
    const size_t posFl = e.b.size();
    for (int l = 1; l <= L_; ++l) Put(e.b, 0, 4);
    const int F = Ub(t.Testi);
    if (F > 255) FuoriCampo("face texts", F);
    tk.PuntatoriTesti.reserve(size_t(L_));
    tk.TestiTouch.reserve(size_t(L_));
    // Where each face of language 1 begins: the later languages repeat its geometry.
    std::vector<size_t>& inizi = iniziFacce_;
    inizi.assign(size_t(F), 0);
    for (int l = 1; l <= L_; ++l) {
        e.rif.push_back(Rif{posFl + 4 * size_t(l - 1), true, false, {}, 0, std::int64_t(e.b.size())});
        // Offsets in the page until the pointer pass adds the page's address.
        tk.PuntatoriTesti.push_back(std::to_string(e.b.size()));
        const auto& pl = p_.Lingue[size_t(l)].Pagine;
        const progetto::PulsanteGrafico* tl = &t;
        if (size_t(pg) < pl.size() && size_t(idx) < pl[size_t(pg)].PulsantiGrafici.size())
            tl = &pl[size_t(pg)].PulsantiGrafici[size_t(idx)];
        e.b.push_back(static_cast<std::uint8_t>(F));
        auto& facce = tk.TestiTouch.emplace_back();
        facce.reserve(size_t(F));
        for (int i = 1; i <= F; ++i) {
            const auto& f1 = t.Testi[size_t(i)];
            const progetto::TestoPulsante& fl = size_t(i) < tl->Testi.size() ? tl->Testi[size_t(i)] : f1;
            TestoTouch& ft = facce.emplace_back();
            if (l == 1) {
                inizi[size_t(i - 1)] = e.b.size();
                TestaFaccia(e.b, f1, i, ft);
            } else {
                // Checked and worked out in language 1's table.
                const TestoTouch& prima = tk.TestiTouch[0][size_t(i - 1)];
                std::array<std::uint8_t, 4> testa;
                std::copy_n(e.b.begin() + std::ptrdiff_t(inizi[size_t(i - 1)]), 4, testa.begin());
                e.b.insert(e.b.end(), testa.begin(), testa.end());
                ft.X = prima.X;
                ft.Y = prima.Y;
                ft.ValoreDimensione = prima.ValoreDimensione;
                ft.ValoreModo = prima.ValoreModo;
            }
            TestoFaccia(e.b, fl, ft);
        }
    }
}

// The start of face text i: its offsets, size and mode as language 1 has them.
void Compilatore::TestaFaccia(Byte& b, const progetto::TestoPulsante& f1, int i, TestoTouch& ft) {
    const size_t posFaccia = b.size();
    // The offsets as written: "12x" is no 12. A refusal names the face text too.
    const auto x = progetto::ValoreCampo(progetto::kXTestoTasto, f1.X);
    const auto y = progetto::ValoreCampo(progetto::kYTestoTasto, f1.Y);
    if (!x || !y) {
        dove_ += ", ";
        dove_ += comune::TestoLingua(Msg::TestoTasto);
        dove_ += ' ';
        dove_ += std::to_string(i);
        if (!x) FuoriCampo(progetto::kXTestoTasto, f1.X);
        FuoriCampo(progetto::kYTestoTasto, f1.Y);
    }
    PutC(b, *x, 1, "face x");
    PutC(b, *y, 1, "face y");
    PutC(b, Costante(f1.Attr3, 3), 1, "face size");
    PutC(b, Costante(f1.Modo, 2), 1, "face mode");
    ft.X = Cifre(b, posFaccia, 1);
    ft.Y = Cifre(b, posFaccia + 1, 1);
    ft.ValoreDimensione = Cifre(b, posFaccia + 2, 1);
    ft.ValoreModo = Cifre(b, posFaccia + 3, 1);
}

// The rest of a face text: the language's text, ended by a zero, and its colours.
void Compilatore::TestoFaccia(Byte& b, const progetto::TestoPulsante& fl, TestoTouch& ft) {
    const size_t posTesto = b.size();
    const std::string_view testo = fl.Testo;
    if (testo.find('\0') != std::string_view::npos) FuoriCampo("Testo", 0);
    b.insert(b.end(), testo.begin(), testo.end());
    ft.Testo = Cifre(b, posTesto);
    ft.Stringa = testo;
    if (colori_) {
        // Two digits of the record, whole: cut to them, a larger number would lose its leading digits.
        Adattato(progetto::kFontTestoTasto, fl.Font);
        ft.Font = CodiceFont(fl.Font);
        ft.Fore = IndiceTavolozzaCampo(foreLetti_, fl.ForeColor);
        ft.Back = IndiceTavolozzaCampo(backLetti_, fl.BackColor);
    }
    b.push_back(0);
}

}  // namespace parvela::compile::interno
