#include "ladder/RicercaLadder.h"

#include <algorithm>

#include "common/OffsetLingua.h"
#include "ladder/OperandiEstranei.h"
#include "ladder/Reti.h"
#include "ladder/TabellaSimboli.h"
#include "platform/MessageSink.h"

namespace parvela::ladder {

std::string& RicercaLadder::UltimaRicerca() {
    static std::string testo;
    return testo;
}

// Letter case as the ladder's texts have it: an accented letter is found whatever its case, as the
// plain letters are.
std::string RicercaLadder::Confronto() const {
    return opzioni.maiuscole ? opzioni.testo : MaiuscoloAnsi(opzioni.testo);
}

bool RicercaLadder::Corrisponde(const std::string& t) const {
    if (t.empty()) return false;
    const std::string cerca = Confronto();
    if (opzioni.interaParola) return t == cerca;
    return !cerca.empty() && t.find(cerca) != std::string::npos;
}

std::string RicercaLadder::CreaTestoSostituito(const std::string& r, const std::string& vecchio) const {
    if (vecchio.empty()) return {};
    const std::string inserito = opzioni.maiuscole ? r : MaiuscoloAnsi(r);
    if (opzioni.interaParola) return inserito;
    const std::string cerca = Confronto();
    const size_t p = vecchio.find(cerca);
    if (cerca.empty() || p == std::string::npos) return vecchio;
    return vecchio.substr(0, p) + inserito + vecchio.substr(p + cerca.size());
}

std::vector<std::string> RicercaLadder::TestiElemento(const CComponente& e) const {
    std::vector<const std::string*> operandi;
    if (e.Strumento == StrFunzione) {
        const int k = CercaIstruzione(*c_.istruzioni, e.Indirizzo);
        const std::string* dati[4] = {&e.Dato1, &e.Dato2, &e.Dato3, &e.Dato4};
        if (k < 95)
            for (int n = 0; n < (*c_.istruzioni)[static_cast<size_t>(k)].NumOperandi && n < 4; ++n)
                operandi.push_back(dati[n]);
    } else if (e.Strumento == StrTimer) {
        operandi = {&e.Dato2};
    } else if (e.Strumento == StrContatore) {
        operandi = {&e.Dato2, &e.Dato3};
    }
    std::vector<std::string> testi;
    switch (opzioni.campo) {
        case 0:
            testi.push_back(e.Indirizzo);
            for (const std::string* o : operandi) testi.push_back(*o);
            break;
        case 1:
            testi.push_back(CercaOperando(c_, e.Indirizzo).simbolo);
            for (const std::string* o : operandi) testi.push_back(CercaOperando(c_, *o).simbolo);
            break;
        default: testi.push_back(e.Commento); break;
    }
    for (std::string& t : testi) t = MaiuscoloAnsi(t);
    return testi;
}

bool RicercaLadder::ElementoCorrisponde(const CComponente& e) const {
    if (e.BitMap == 1) return false;  // empty cells never match, whatever they hold
    for (const std::string& t : TestiElemento(e))
        if (Corrisponde(t)) return true;
    return false;
}

std::vector<CNetwork*> RicercaLadder::RetiCercate() {
    std::vector<CNetwork*> reti;
    // The entry is the name, " - " and the title as the list was filled. A name read from a file
    // need not have eight characters: cut to eight it would name no network, or another one
    // ("Net_00012" would be taken for "Net_0001"), and a replace-all would change that one.
    const std::string& voce = opzioni.reteScelta;
    // The whole entry first: a name another network shares is told apart by its title.
    if (!voce.empty())
        for (CNetwork& n : p_.Networks)
            if (VoceListaNetwork(n) == voce) return {&n};
    for (CNetwork& n : p_.Networks) {
        if (voce.empty()) {
            reti.push_back(&n);
        } else if (voce.size() >= n.Nome.size() + 3 && voce.compare(0, n.Nome.size(), n.Nome) == 0 &&
                   voce.compare(n.Nome.size(), 3, " - ") == 0) {
            reti.push_back(&n);
            break;
        }
    }
    return reti;
}

bool RicercaLadder::CercaElemento(bool avvisa) {
    trovato = false;
    if (opzioni.reti) {
        for (CNetwork& n : p_.Networks) {
            const std::string& campo = opzioni.campo == 0 ? n.Nome : opzioni.campo == 1 ? n.Titolo : n.Commento;
            if (!Corrisponde(MaiuscoloAnsi(campo))) continue;
            if (daSaltare <= 0) {
                RicordaRete(n);
                x_ = y_ = -1;
                vista_.MostraRete(n);
                return trovato = true;
            }
            --daSaltare;
        }
        if (avvisa) MessaggioLadder(516, platform::Stile::Exclamation);
        return false;
    }
    for (CNetwork* n : RetiCercate()) {
        for (const auto& cella : n->Componenti()) {
            if (!ElementoCorrisponde(*cella)) continue;
            if (daSaltare >= 1) {
                --daSaltare;
                continue;
            }
            RicordaRete(*n);
            x_ = cella->Coord_X;
            y_ = cella->Coord_Y;
            vista_.MostraElemento(*n, *cella);
            return trovato = true;
        }
    }
    if (avvisa) MessaggioLadder(516, platform::Stile::Exclamation);
    // Past the last match the position goes back onto it.
    if (indice > 0) daSaltare = --indice;
    return false;
}

void RicercaLadder::TrovaPrimo() {
    if (opzioni.testo.empty()) {
        MessaggioLadder(559, platform::Stile::Critical);
        return;
    }
    indice = daSaltare = 0;
    UltimaRicerca() = opzioni.testo;
    CercaElemento(true);
}

void RicercaLadder::TrovaSuccessivo() {
    if (opzioni.testo.empty()) {
        MessaggioLadder(559, platform::Stile::Critical);
        return;
    }
    daSaltare = ++indice;
    CercaElemento(true);
}

void RicercaLadder::TrovaPrecedente() {
    if (opzioni.testo.empty()) {
        MessaggioLadder(559, platform::Stile::Critical);
        return;
    }
    if (indice <= 0) return;
    daSaltare = --indice;
    CercaElemento(true);
}

void RicercaLadder::RicordaRete(const CNetwork& rete) {
    reteCorrente_ = rete.Nome;
    reteOccorrenza_ = 0;
    for (const CNetwork& n : p_.Networks) {
        if (&n == &rete) return;
        if (n.Nome == rete.Nome) ++reteOccorrenza_;
    }
}

CNetwork* RicercaLadder::ReteCorrente() {
    size_t k = reteOccorrenza_;
    for (CNetwork& n : p_.Networks)
        if (n.Nome == reteCorrente_ && k-- == 0) return &n;
    return nullptr;
}

CComponente* RicercaLadder::Corrente() {
    CNetwork* n = ReteCorrente();
    return n ? n->Componente(x_, y_) : nullptr;
}

bool RicercaLadder::SostituisciIn(CComponente& e) {
    const CComponente prima = e;
    const std::string& r = opzioni.sostituzione;
    bool simboloNuovo = false;
    if (Corrisponde(e.Indirizzo)) {
        e.Indirizzo = CreaTestoSostituito(r, e.Indirizzo);
        if (e.Strumento != StrFunzione) {
            e.Dato1 = CercaOperando(c_, e.Indirizzo).simbolo;
            simboloNuovo = true;
        } else if (const int k = CercaIstruzione(*c_.istruzioni, e.Indirizzo); k < 95 && e.Indirizzo != prima.Indirizzo) {
            // A test passes its result on to the right, any other box does not: the picture and its
            // wires follow the new instruction as placing the box gives them.
            e.BitMap = (*c_.istruzioni)[static_cast<size_t>(k)].Condizionale ? 61 : 42;
            ImpostaContatti(e.BitMap, e);
        }
    }
    // The symbol just taken from the table is the new address's own: replacing in it too would keep
    // a symbol no operand bears.
    std::string* dati[4] = {&e.Dato1, &e.Dato2, &e.Dato3, &e.Dato4};
    for (std::string* d : dati)
        if (!(simboloNuovo && d == &e.Dato1) && Corrisponde(*d)) *d = CreaTestoSostituito(r, *d);
    // A box keeps only the operands of its instruction, as its dialog stores them: the fields past
    // them would stay in the file unseen and come back with a later instruction of more operands.
    if (e.Strumento == StrFunzione && e.Indirizzo != prima.Indirizzo)
        if (const int k = CercaIstruzione(*c_.istruzioni, e.Indirizzo); k >= 0 && k < 95)
            for (int n = std::max<int>(0, (*c_.istruzioni)[static_cast<size_t>(k)].NumOperandi); n < 4; ++n)
                dati[n]->clear();
    return !(e == prima);
}

// The first operand field the replacement changed into one the terminal does not have: an element's
// own address must be an entry of the table, a preset, reset or box operand may also be a constant
// or a symbol. Empty when the element may be stored.
RicercaLadder::Rifiuto RicercaLadder::OperandoRifiutato(const CComponente& prima, const CComponente& dopo) const {
    const auto estraneo = [&](const std::string& a, const std::string& b, bool proprio) {
        if (a == b || b.empty()) return false;
        return proprio ? !OperandoTenuto(b, *c_.tabella, *c_.basi, c_.modello)
                       : OperandoEstraneo(b, *c_.tabella, *c_.basi, c_.modello);
    };
    if (dopo.Strumento != StrFunzione && estraneo(prima.Indirizzo, dopo.Indirizzo, true))
        return {dopo.Indirizzo, dopo.Indirizzo};
    // A timer's number is a timer's, a counter's a counter's, by its prefix as written, as their dialog
    // takes it: another operand would give the line of another instruction.
    if ((dopo.Strumento == StrTimer || dopo.Strumento == StrContatore) && dopo.Indirizzo != prima.Indirizzo) {
        const char* tipo = dopo.Strumento == StrTimer ? "TIM" : "CNT";
        if (dopo.Indirizzo.compare(0, 3, tipo) != 0) return {dopo.Indirizzo, tipo};
    }
    const std::string* da[4] = {&prima.Dato1, &prima.Dato2, &prima.Dato3, &prima.Dato4};
    const std::string* a[4] = {&dopo.Dato1, &dopo.Dato2, &dopo.Dato3, &dopo.Dato4};
    int primo = 1, ultimo = 0;  // the Dato fields that hold operands, from 0
    if (dopo.Strumento == StrFunzione) {
        const int k = CercaIstruzione(*c_.istruzioni, dopo.Indirizzo);
        primo = 0;
        ultimo = k >= 0 && k < 95 ? std::min<int>(4, (*c_.istruzioni)[static_cast<size_t>(k)].NumOperandi) - 1 : -1;
    } else if (dopo.Strumento == StrTimer) {
        ultimo = 1;
    } else if (dopo.Strumento == StrContatore) {
        ultimo = 2;
    }
    for (int i = primo; i <= ultimo; ++i)
        if (estraneo(*da[i], *a[i], false)) return {*a[i], *a[i]};
    // What the timer and counter dialog refuses besides: a preset is an operand, a symbol or one "#"
    // constant its word holds (message 694); a reset is an operand or a symbol (message 766).
    const auto nome = [&](const std::string& t) {
        return OperandoTenuto(t, *c_.tabella, *c_.basi, c_.modello) || !IndirizzoDiSimbolo(c_, t).empty();
    };
    if ((dopo.Strumento == StrTimer || dopo.Strumento == StrContatore) && dopo.Dato2 != prima.Dato2) {
        const std::string& p = dopo.Dato2;
        const bool costante = !p.empty() && p[0] == '#';
        if (costante ? !CostanteValida(p, dopo.Stato == 1) : p.find('#') != std::string::npos || !nome(p))
            return {p, {}, 694};
    }
    if (dopo.Strumento == StrContatore && dopo.Dato3 != prima.Dato3 && !nome(dopo.Dato3)) return {dopo.Dato3, {}, 766};
    return {};
}

// A replacement the element cannot take is told, with `coda` after the message: a box name the
// instruction table does not hold, as the box dialog holds only its names, or an operand the
// terminal lacks. The element is named by its network and cell, as the status bar gives them: a
// replace-all may refuse an element far from the one shown. True when refused.
bool RicercaLadder::Rifiutata(const CNetwork& rete, const CComponente& prima, const CComponente& dopo,
                              const std::string& coda) const {
    const std::string dove = comune::TestoLinguaCon(kMsgDoveSostituito, rete.Nome, std::to_string(dopo.Coord_Y),
                                                    std::to_string(dopo.Coord_X));
    if (dopo.Strumento == StrFunzione && dopo.Indirizzo != prima.Indirizzo &&
        CercaIstruzione(*c_.istruzioni, dopo.Indirizzo) >= 95) {
        MessaggioLadder(kMsgIstruzioneIgnota, platform::Stile::Exclamation, dopo.Indirizzo + "\r\n" + dove + coda);
        return true;
    }
    const Rifiuto rifiutato = OperandoRifiutato(prima, dopo);
    if (rifiutato.operando.empty()) return false;
    if (rifiutato.messaggio != 526)
        MessaggioLadder(rifiutato.messaggio, platform::Stile::Exclamation, "\r\n" + dove + rifiutato.operando + coda);
    else
        OperandoInesistente(rifiutato.forme, *c_.tabella, coda, dove + rifiutato.operando + "\r\n");
    return true;
}

void RicercaLadder::Sostituisci() {
    if (!modoSostituzione) {
        modoSostituzione = true;
        return;
    }
    if (opzioni.testo.empty() || opzioni.sostituzione.empty()) {
        MessaggioLadder(760, platform::Stile::Exclamation);
        return;
    }
    // A network header found in network mode has no element to change.
    if (CComponente* e = trovato && !opzioni.reti ? Corrente() : nullptr) {
        CComponente copia = *e;
        const bool cambia = SostituisciIn(copia);
        // Refused as the element's dialog refuses it; the match stays shown.
        if (cambia && Rifiutata(*ReteCorrente(), *e, copia, {})) return;
        if (cambia)
            (void)ApplicaModifica(modifica, [&] {
                if (istantanea) istantanea(true);
                *e = copia;
                if (istantanea) istantanea(false);
            });
    }
    CercaElemento(true);
}

void RicercaLadder::SostituisciTutto() {
    const std::string domanda = "! " + std::string(comune::TestoLingua(132));
    if (MessaggioLadder(693, platform::Stile::YesNo + platform::Stile::Question, domanda) != platform::Risposta::Yes)
        return;
    if (opzioni.testo.empty() || opzioni.sostituzione.empty()) {
        MessaggioLadder(760, platform::Stile::Exclamation);
        return;
    }
    UltimaRicerca() = opzioni.testo;
    indice = daSaltare = 0;
    // The matches are taken once, then each is replaced once: searching again after every
    // replacement never ends when the replacement still holds the search text.
    // Each match by its network's place in the collection: a name may be another network's too.
    std::vector<std::pair<size_t, std::pair<int32_t, int32_t>>> posti;
    if (!opzioni.reti) {
        for (CNetwork* n : RetiCercate())
            for (const auto& cella : n->Componenti()) {
                if (ElementoCorrisponde(*cella))
                    posti.push_back({static_cast<size_t>(n - p_.Networks.data()), {cella->Coord_X, cella->Coord_Y}});
            }
    }
    // Every replacement is made on a copy first: one the element cannot take (an operand the terminal
    // lacks, a name no instruction bears) refuses them all, and the program stays as it was.
    std::vector<CComponente> copie;
    copie.reserve(posti.size());
    std::vector<bool> cambia(posti.size(), false);
    for (size_t i = 0; i < posti.size(); ++i) {
        const CNetwork& rete = p_.Networks[posti[i].first];
        const CComponente& e = *rete.Componente(posti[i].second.first, posti[i].second.second);
        copie.push_back(e);
        cambia[i] = SostituisciIn(copie.back());
        if (cambia[i] && Rifiutata(rete, e, copie.back(), "\r\n" + std::string(comune::TestoLingua(kMsgNienteSostituito))))
            return;
    }
    bool cambiato = false;
    const CNetwork* ultima = nullptr;
    const bool eseguita = ApplicaModifica(modifica, [&] {
        for (size_t i = 0; i < posti.size(); ++i) {
            const auto& [rete, xy] = posti[i];
            if (rete >= p_.Networks.size()) continue;
            CNetwork& n = p_.Networks[rete];
            CComponente* e = n.Componente(xy.first, xy.second);
            if (!e) continue;
            if (cambia[i]) {
                if (!cambiato && istantanea) istantanea(true);
                cambiato = true;
                *e = copie[i];
            }
            ultima = &n;
            x_ = xy.first;
            y_ = xy.second;
            vista_.MostraElemento(n, *e);
        }
        // The last element shown is the current one (its network looked up once, not per match).
        if (ultima) RicordaRete(*ultima);
        if (cambiato && istantanea) istantanea(false);
    });
    if (!eseguita) return;
    // The replacing ends on a search that finds nothing left: a Replace pressed next shows a match
    // before it changes one, and does not replace again in the element shown last.
    trovato = false;
    indice = daSaltare = 0;
    // "Operation Done!" whatever was replaced, nothing included.
    MessaggioLadder(249, platform::Stile::Information);
}

std::vector<std::string> VociNetwork(const CProgetto& programma) {
    std::vector<std::string> voci;
    for (const CNetwork* n : programma.InOrdine()) voci.push_back(VoceListaNetwork(*n));
    return voci;
}

const CNetwork* TrovaVoceNetwork(const CProgetto& programma, const std::string& nome, const std::string& titolo) {
    for (const CNetwork& n : programma.Networks)
        if (n.Nome == nome && n.Titolo == titolo) return &n;
    return nullptr;
}

const CNetwork* TrovaNetwork(const CProgetto& programma, const std::string& testo, bool perTitolo) {
    if (perTitolo && testo.empty()) return nullptr;
    const std::string cerca = MaiuscoloAnsi(testo);
    for (const CNetwork& n : programma.Networks)
        if (MaiuscoloAnsi(perTitolo ? n.Titolo : n.Nome) == cerca) return &n;
    return nullptr;
}

}  // namespace parvela::ladder
