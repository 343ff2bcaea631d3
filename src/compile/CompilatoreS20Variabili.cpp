// The page-image compiler: variable records, their string and bit-string tables, alarms and
// pictures.
#include "compile/Compilatore.h"

#include <algorithm>

#include "common/Codifica.h"
#include "common/MessaggioRisorsa.h"
#include "common/TabellaCostanti.h"
#include "common/Testo.h"
#include "compile/RecordS20.h"
#include "project/TipiGrafici.h"
#include "project/VociStringa.h"

namespace parvela::compile {

CodiciTabella::CodiciTabella(const catalogo::ConfigurazioneTerminale& t)
    : ansi_(!t.PlcPresente || t.LineaModello == "Model=HOV_610"), ladder_(comune::Maiuscolo(t.Ladder_Interpretato) == "YES") {}

std::uint8_t CodiciTabella::operator()(char ch) const {
    const std::uint8_t v = ansi_ ? static_cast<std::uint8_t>(ch)
                                 : static_cast<std::uint8_t>(std::stoi(comune::ConvertiCarattereDisplay(ch, ladder_), nullptr, 16));
    return v == 0x83 ? 0xA0 : v;
}

}  // namespace parvela::compile

namespace parvela::compile::interno {

// ---------------------------------------------------------------------------------------------
// Variable records and their tables.

// The count of a GRAPH or GRAPH_GAUSS goes by the model: on the HOR terminals a hex digit beside the
// digits (both one nibble of the byte) with the divisions in n_ele_index, with a PLC in decimal digits,
// otherwise one byte.
void Compilatore::ControllaGrafico(const progetto::Variabile& v, bool hor) {
    const std::string n = std::to_string(v.Num_Ref);
    if (hor) {
        Adattato({"Num_Ref", 0, 0xF, nullptr}, n);
        Adattato({"cifreVar", 0, 0xF, nullptr}, std::to_string(v.cifreVar));
        Adattato({"Div_AsseY", 0, 0xFF, nullptr}, std::to_string(v.Div_AsseY));
    } else {
        Adattato({"Num_Ref", 0, plc_ ? 99 : 0xFF, nullptr}, n);
        Adattato({"digits (puntoVar * 32 + cifreVar)", 0, 0xFF, nullptr}, std::to_string(std::int64_t(v.puntoVar) * 32 + v.cifreVar));
    }
}

// A graph drawn in pixels keeps its size in size_area: one byte, or a nibble each for the size and the
// Y divisions (GRAPH_XY, and every graph with a PLC).
void Compilatore::ControllaAreaGrafico(const progetto::Variabile& v, bool nibble) {
    const progetto::CampoAdattato c{"size_area (varDim)", 0, nibble ? 0xF : 0xFF, nullptr};
    // A text that is no number ("12x") is refused, as the page source refuses it, not read by its leading digits.
    const std::string t = comune::TrimSpazi(v.varDim);
    if (!t.empty() && t[0] != 'D' && !comune::NumeroDecimale(t)) FuoriCampo(c, v.varDim);
    const std::string x = !v.varDim.empty() && v.varDim[0] == 'D' ? "0" : std::to_string(comune::AInt32(comune::Val(v.varDim)));
    Adattato(c, x);
    if (nibble) Adattato({"Div_AsseY", 0, 0xF, nullptr}, std::to_string(v.Div_AsseY));
}

void Compilatore::Variabili() {
    const std::string mod = comune::Maiuscolo(modello_);
    const bool hor = mod == "MODEL=HOR_610" || mod == "MODEL=HOR_620";
    m_.s20.Variabili.assign(lista_.size(), S20Variabile{});
    for (size_t j = 1; j < lista_.size(); ++j) {
        Progresso(161, std::to_string(j));
        if (legami_[j].usata) RecordVariabile(j, hor);
    }
    dove_.clear();
    // The list is complete: the model takes it over, and the tables read it there.
    m_.s20.VariabiliUsate = std::move(lista_);
    lista_.clear();
}

// The record of variable j: address, digits, form, size, port and flags, limits and scaling, the
// data pointer and the index; a bit type's bit, a graph's cells and an object's picture list after.
void Compilatore::RecordVariabile(size_t j, bool hor) {
    auto& v = lista_[j];
    dove_ = legami_[j].dove;
    const std::string& tipo = v.tipoVar;
    const bool grafico = progetto::TipoGrafico(tipo);
    const bool tachi = progetto::TipoStrumento(tipo);
    const bool bitTipo = tipo == "BIT_STR" || tipo == "BIT_OBJ";
    Elem e{TipoElemento::Variabile, int(j), {}, {}};
    Byte& b = e.b;
    if (v.idVariabile.empty()) v.idVariabile = "0";
    // Every fitted value of the record is checked before any is written: none is cut.
    for (const progetto::CampoVariabile& c : progetto::CampiAdattatiVariabile())
        if (c.scritto(v)) Adattato(c.campo, c.testo(v));
    const bool graficoPixel = display_ == "GRAPHIC" && (hor || plc_) && (tipo == "GRAPH" || tipo == "GRAPH_GAUSS" || tipo == "GRAPH_XY");
    if (tipo == "GRAPH" || tipo == "GRAPH_GAUSS") ControllaGrafico(v, hor);
    if (graficoPixel) ControllaAreaGrafico(v, tipo == "GRAPH_XY" || plc_);
    // Graphs, bars and dials keep their count (and graphs their references) in fields of their own.
    if (v.Num_Ref < 0) v.Num_Ref = 0;
    const std::int64_t nEle = v.Num_Ref;
    Put(b, static_cast<std::uint64_t>(Adattato(progetto::kIndirizzoVariabile, v.idVariabile)), 2);
    PutHex(b, CifreVariabile(v, hor, tachi), "digits", 1);
    const std::int64_t form = FormaVariabile(v);
    PutHex(b, Fit(comune::Esadecimale(form), 2), "form", 1);
    PutHex(b, AreaVariabile(v, tachi, graficoPixel), "size_area", 1);
    PutHex(b, Fit(comune::Esadecimale(v.indPlc), 2), "sub_index", 1);
    Put(b, ParolaAttributi(v), 2);
    // Both limits were checked above: a negative one goes out as its two's complement.
    if (v.minimo.empty()) v.minimo = "0";
    const std::string minHex = FitDx(comune::Esadecimale(Adattato(progetto::kMinimoVariabile, v.minimo)), 8);
    PutHex(b, minHex, "min_value", 4);
    if (bitTipo || v.massimo.empty()) v.massimo = "0";
    const std::string maxHex = FitDx(comune::Esadecimale(Adattato(progetto::kMassimoVariabile, v.massimo)), 8);
    PutHex(b, maxHex, "max_value", 4);
    PutHex(b, Fit(Hex32(v.sMinENG), 8), "k_n", 4);
    PutHex(b, Fit(Hex32(v.sMaxENG), 8), "k_d", 4);
    PutHex(b, Fit(Hex32(v.tMinENG), 8), "y_0", 4);
    const size_t posY1 = b.size();
    PutHex(b, Fit(Hex32((grafico || tachi) && v.CAL == 1 ? v.MaxBitScale : v.tMaxENG), 8), "y_1", 4);
    const size_t posData = b.size();
    Put(b, 0, 4);
    if (v.indIndex.empty()) v.indIndex = "0";
    const size_t posInd = b.size();
    // Bit types and graphs write their own word here (below).
    Put(b, bitTipo || grafico ? 0 : static_cast<std::uint64_t>(Adattato(progetto::kIndiceVariabile, v.indIndex)), 2);
    if (v.nEleIndex < 0) v.nEleIndex = 0;
    const std::string ne = ElementiIndice(v, hor, tachi, nEle);
    PutHex(b, Fit(ne, 2), "n_ele_index", 1);
    if (bitTipo) {
        const std::int64_t bi = Num(v.bitIndex);
        if (bi < 0 || bi > 15) FuoriCampo("bitIndex", bi);
        b.resize(posInd);
        Put(b, 1u << bi, 2);
        PutHex(b, Fit(ne, 2), "n_ele_index", 1);
    }
    if (grafico) GraficoInCelle(b, v, posY1, posData, posInd);
    if (tipo == "OBJ" || tipo == "BIT_OBJ") {
        e.rif.push_back(Rif{posData, true, false, {}, 0, 39});
        ListaOggetti(e, v, j, minHex, maxHex);
    }
    // The pointers (objects' table and images) are read back from the bytes by the pointer pass.
    S20Variabile& sv = m_.s20.Variabili[j];
    sv.IdVar = Cifre(b, 0, 2);
    sv.DimX = Cifre(b, 2, 1);
    sv.MascheraIndice = Cifre(b, 36, 2);
    sv.DimY = Cifre(b, 38, 1);
    variabili_.push_back(std::move(e));
}

// The digits byte: an object's digit count, a dial's count of elements, otherwise the decimal point
// and the digits; on the HOR terminals a graph's count and digits a nibble each.
std::string Compilatore::CifreVariabile(const progetto::Variabile& v, bool hor, bool tachi) const {
    const std::string& tipo = v.tipoVar;
    const std::int64_t nEle = v.Num_Ref;
    std::string digits;
    if (tipo == "OBJ" || tipo == "BIT_OBJ") digits = comune::Esadecimale(v.cifreVar);
    else if (tachi) digits = comune::Esadecimale(nEle);
    else digits = comune::Esadecimale(std::int64_t(v.puntoVar) * 32 + v.cifreVar);
    digits = FitDx(digits, 2);
    const std::string tu = comune::Maiuscolo(tipo);
    if (hor && (tu == "GRAPH" || tu == "GRAPH_GAUSS")) digits = Fit(comune::Esadecimale(nEle) + comune::Esadecimale(v.cifreVar), 2);
    return digits;
}

// The size byte: a dial's size, a pixel graph's size (and its Y divisions), otherwise the character
// size with the index's bits.
std::string Compilatore::AreaVariabile(progetto::Variabile& v, bool tachi, bool graficoPixel) {
    std::string area;
    if (tachi) {
        area = Fit(comune::Esadecimale(v.varDim.empty() || v.varDim[0] == 'D' ? 0 : Num(v.varDim)), 2);
    } else {
        if (v.varDim.empty()) v.varDim = "D11";
        area = Fit(comune::Esadecimale(CostanteCampo("size_area (varDim)", v.varDim, 0xFF) |
                                       CostanteCampo("size_area (indVarInt)", v.indVarInt, 0xFF)),
                   2);
    }
    if (graficoPixel) {
        if (!v.varDim.empty() && v.varDim[0] == 'D') v.varDim = "0";
        const std::string x = Fit(Hex32(comune::Val(v.varDim)), 2);
        if (v.tipoVar == "GRAPH_XY" || plc_) area = std::string(1, x.back()) + Fit(comune::Esadecimale(v.Div_AsseY), 2).back();
        else area = x;
    }
    return area;
}

// The attribute word: the port in bits 0-1, then one bit per flag from bit 2.
std::uint32_t Compilatore::ParolaAttributi(const progetto::Variabile& v) const {
    std::uint32_t at = 0;
    const std::string porta = comune::CostanteVestrel(v.valCom, 1);
    if (porta == "1") at |= 1;
    if (porta == "2") at |= 2;
    if (porta == "3") at |= 3;
    const std::int16_t flag[] = {v.ENA, v.IMM, v.REMM, v.RFS, v.BOX, v.index, v.PWD, v.ENG, v.BW, v.RIC, v.CAL, v.OMR_HEX};
    for (int i = 0; i < 12; ++i)
        if (flag[i] > 0) at |= 1u << (i + 2);
    return at;
}

// n_ele_index: the count of a bar, graph or dial, else the index's element count.
std::string Compilatore::ElementiIndice(const progetto::Variabile& v, bool hor, bool tachi, std::int64_t nEle) const {
    const std::string& tipo = v.tipoVar;
    if (tipo == "H_ISTO" || tipo == "V_ISTO" || tipo == "SLIDE") return comune::Esadecimale(nEle);
    if (tipo == "GRAPH_XY") return std::to_string(nEle);
    if (tipo == "GRAPH" || tipo == "GRAPH_GAUSS") return hor ? comune::Esadecimale(v.Div_AsseY) : plc_ ? std::to_string(nEle) : comune::Esadecimale(nEle);
    if (tachi) return comune::Esadecimale(v.Div_AsseY);
    return comune::Esadecimale(std::int64_t(v.nEleIndex));
}

// A graph keeps its references in y_1 and the data pointer, and its size in character cells in the
// index word.
void Compilatore::GraficoInCelle(Byte& b, const progetto::Variabile& v, size_t posY1, size_t posData, size_t posInd) {
    // A graph counts its size in character cells, which a model without pixel sizes cannot give.
    if (W_ <= 0 || H_ <= 0) FuoriCampo("X_max / N_cols", W_);
    // The X size in pixels as the editor stores it: any other text ("100x") is refused, not read by its leading digits.
    const std::string bit = comune::TrimSpazi(v.bitIndex);
    if (!bit.empty() && !comune::NumeroDecimale(bit)) FuoriCampo({"bitIndex", 0, 256 * std::int64_t(W_) - 1, nullptr}, v.bitIndex);
    const std::int64_t xc = Num(v.bitIndex) / W_, yc = static_cast<std::int64_t>(comune::ArrotondaPari(v.tMaxENG)) / H_;
    Byte g;
    PutHex(g, Fit(Hex32(v.Ref0), 8), "y_1", 4);
    std::copy(g.begin(), g.end(), b.begin() + long(posY1));
    g.clear();
    PutHex(g, Fit(Hex32(v.Ref1), 8), "data_pointer", 4);
    std::copy(g.begin(), g.end(), b.begin() + long(posData));
    g.clear();
    PutC(g, Adattato({"X cells (bitIndex / cell width)", 0, 0xFF, nullptr}, std::to_string(xc)), 1, "ind_index");
    PutC(g, Adattato({"Y cells (tMaxENG / cell height)", 0, 0xFF, nullptr}, std::to_string(yc)), 1, "ind_index");
    std::copy(g.begin(), g.end(), b.begin() + long(posInd));
}

// An object variable's picture list, one entry per value from the minimum to the maximum: on a
// graphic terminal a pointer to each picture, on a text terminal the picture number itself.
void Compilatore::ListaOggetti(Elem& e, const progetto::Variabile& v, size_t j, const std::string& minHex,
                               const std::string& maxHex) {
    Byte& b = e.b;
    const std::int64_t lo = static_cast<std::int32_t>(std::stoul(minHex, nullptr, 16));
    const std::int64_t hi = static_cast<std::int32_t>(std::stoul(maxHex, nullptr, 16));
    const std::int64_t n = progetto::VociListaOggetti(lo, hi);
    if (n > progetto::kVociOggettoMassime) FuoriCampo("max_value - min_value", n);
    const std::vector<std::string> voci = VociOggetto(v, n);
    const std::int64_t ni = std::int64_t(voci.size()) - 1;
    for (std::int64_t s = 1; s <= ni; ++s) {
        const std::string& t = voci[size_t(s)];
        const std::string tt = comune::TrimSpazi(t);
        const bool vuota = tt.empty() || Num(tt) == 0;
        if (!grafico_) {
            // Text terminals take the picture number as it stands.
            PutHex(b, Fit(std::string(8 - std::min<size_t>(8, tt.size()), '0') + tt.substr(0, 8), 8), "obj_list", 4);
            continue;
        }
        const std::int64_t k = vuota ? 0 : Num(tt);
        if (vuota || k > Ub(registro_) || !Numerico(tt)) {
            comune::MessaggioRisorsa(
                990, 0, platform::Stile::Critical,
                "\n\n" + Tr(998) + std::to_string(s) + " ; " + Tr(375) + std::to_string(ni) + "\n" + Tr(507) +
                    " : " + std::to_string(j) + " - " + Tr(158) + " : " + Fit(Hex32(comune::Val(v.idVariabile)), 4));
            Put(b, 0, 4);
            continue;
        }
        Rif r = A(TipoElemento::Immagine, static_cast<int>(k));
        r.pos = b.size();
        e.rif.push_back(r);
        Put(b, 0, 4);
    }
}

// The picture numbers of an object variable, 1-based: a bit object's off and on pictures, or an
// object's n pictures from its string list (a value past the list is named and takes no picture).
std::vector<std::string> Compilatore::VociOggetto(const progetto::Variabile& v, std::int64_t n) {
    std::vector<std::string> voci(size_t(n) + 1);
    const auto& l1 = p_.Lingue[1];
    if (v.tipoVar == "BIT_OBJ") {
        // Off and on, whatever the limits: without a list both places stay, empty.
        voci.assign(3, {});
        for (int s = 1; s <= Ub(l1.ObjBitStringhe); ++s) {
            const auto& o = l1.ObjBitStringhe[size_t(s)];
            if (progetto::VoceImmaginiDellaVariabile(o.NomeVar, o.Com, o.IndPlc, v)) {
                const size_t k = size_t(std::clamp<std::int64_t>(Num(v.bitIndex) + 1, 1, 16));
                voci[1] = o.Falso[k];
                voci[2] = o.Vero[k];
                break;
            }
        }
        return voci;
    }
    for (int s = 1; s <= Ub(l1.ObjStringhe); ++s) {
        const auto& o = l1.ObjStringhe[size_t(s)];
        // The list the page editor draws for the variable: the same number on another PLC has its own.
        if (!progetto::VoceImmaginiDellaVariabile(o.NomeVar, o.Com, o.IndPlc, v)) continue;
        for (std::int64_t m = 1; m <= n; ++m) {
            if (m <= Ub(o.Stringhe)) {
                voci[size_t(m)] = o.Stringhe[size_t(m)];
            } else {
                std::string nome = comune::SostituisciTutti(o.NomeVar, "None", ladder_ ? "DATA." : "DATA_");
                comune::MessaggioRisorsa(997, 0, platform::Stile::Critical,
                                         comune::DaSingoloByte(nome) + " ! \n" + Tr(998) + std::to_string(m) +
                                               " ; " + Tr(375) + std::to_string(Ub(o.Stringhe)));
                voci[size_t(m)] = "00000000";
            }
        }
        break;
    }
    return voci;
}

void Compilatore::Tabelle() {
    const CodiciTabella codice(c_.terminale);
    auto testo = [&](Byte& b, const std::string& t, int L) {
        for (int i = 0; i < L; ++i) b.push_back(i < static_cast<int>(t.size()) ? codice(t[size_t(i)]) : 0x20);
    };
    const auto& lista = m_.s20.VariabiliUsate;
    for (size_t k = 1; k < lista.size(); ++k) {
        if (!legami_[k].usata) continue;
        const auto& v = lista[k];
        const int classe = static_cast<int>(FormaVariabile(v) & 0xF8);
        const int L = std::max<int>(0, v.cifreVar);
        if (classe == 96 || classe == 216 || classe == 240) {
            const int s = legami_[k].stringVar;
            if (s == 0) {
                // The terminal would show nothing for this variable: say so, naming where it stands.
                comune::MessaggioRisorsa(Msg::SenzaTabella, 0, platform::Stile::Exclamation,
                                         "\n" + legami_[k].dove + ": " + comune::DaSingoloByte(v.tipoVar) + " " +
                                               comune::DaSingoloByte(v.idVariabile));
                continue;
            }
            Elem e{TipoElemento::Stringhe, int(k), {}, {}};
            for (int l = 1; l <= L_; ++l) {
                const auto& vs = p_.Lingue[size_t(l)].VarStringhe;
                if (size_t(s) >= vs.size()) continue;
                const auto& st = vs[size_t(s)].Stringhe;
                for (int m = 1; m <= Ub(st); ++m) {
                    if (c_.pompa && m % 64 == 0) c_.pompa();
                    testo(e.b, st[size_t(m)], L);
                    if (classe != 96) e.b.push_back(0);
                }
            }
            if (!e.b.empty()) stringhe_.push_back(std::move(e));
        } else if (classe == 104) {
            const int bs = legami_[k].bitStringVar;
            std::uint32_t maschera = legami_[k].bitMask;
            if (bs == 0) {
                // Built from the blank entry 0 as the terminal expects a table, but the texts are missing.
                comune::MessaggioRisorsa(Msg::SenzaTabella, 0, platform::Stile::Exclamation,
                                         "\n" + legami_[k].dove + ": " + comune::DaSingoloByte(v.tipoVar) + " " +
                                               comune::DaSingoloByte(v.idVariabile));
                const std::int64_t bi = Num(v.bitIndex);
                maschera = bi >= 0 && bi < 32 ? 1u << bi : 0;
            }
            int bit = -1;
            for (int i = 0; i < 16 && bit < 0; ++i)
                if (maschera & (1u << i)) bit = i;
            if (bit < 0) {
                dove_ = legami_[k].dove;
                FuoriCampo("bitIndex", Num(v.bitIndex));
            }
            Elem e{TipoElemento::BitStringhe, int(k), {}, {}};
            for (int l = 1; l <= L_; ++l) {
                const auto& vb = p_.Lingue[size_t(l)].VarBitStringhe;
                const progetto::VarBitStringa vuota{};
                const auto& x = size_t(bs) < vb.size() ? vb[size_t(bs)] : vuota;
                testo(e.b, x.Falso[size_t(bit + 1)], L);
                testo(e.b, x.Vero[size_t(bit + 1)], L);
            }
            if (!e.b.empty()) bitStringhe_.push_back(std::move(e));
        }
    }
    // Point each variable at its table.
    for (auto* lista : {&stringhe_, &bitStringhe_}) {
        const TipoElemento t = lista == &stringhe_ ? TipoElemento::Stringhe : TipoElemento::BitStringhe;
        for (const auto& tab : *lista)
            for (auto& var : variabili_)
                if (var.numero == tab.numero) {
                    Rif r = A(t, tab.numero);
                    r.pos = 32;
                    var.rif.push_back(r);
                }
    }
}

void Compilatore::AllarmiTesto() {
    const auto& l1 = p_.Lingue[1];
    const int A = Ub(l1.AllarmiTesto);
    if (A == 0) return;
    // The terminal reads a whole screen per language, as it does for a page: an alarm short of cells
    // (one the project file made for a project without alarms has none) shows blanks there, rather
    // than taking every alarm to alarm 1's length and the first screen past its bytes.
    const int C = display_ == "TEXT" ? c_.terminale.N_cols * c_.terminale.N_rows : Ub(l1.AllarmiTesto[1].Stringhe);
    for (int i = 1; i <= A; ++i) {
        Elem e{TipoElemento::Allarme, i, {}, {}};
        for (int l = 1; l <= L_; ++l) {
            // A language short of alarms or cells shows spaces there.
            const auto& al = p_.Lingue[size_t(l)].AllarmiTesto;
            static const std::vector<std::string> kNessuna;
            const auto& celle = i <= Ub(al) ? al[size_t(i)].Stringhe : kNessuna;
            for (int k = 1; k <= C; ++k) e.b.push_back(CodiceCella(k <= Ub(celle) ? celle[size_t(k)] : std::string()));
        }
        if (!grafico_) {
            S20Allarme sa;
            sa.Dimensione = HexCampo(std::int64_t(e.b.size()), 8);
            sa.Testo = Cifre(e.b);
            m_.s20.Allarmi.push_back(std::move(sa));
        }
        allarmi_.push_back(std::move(e));
    }
}

void Compilatore::Immagini() {
    FormatoImmagine f;
    f.colori = colori_;
    const std::string mod = comune::Maiuscolo(modello_);
    f.verticale = mod == "MODEL=QO_721" || mod == "MODEL=QO_721R";
    f.larghezzaCella = W_;
    f.altezzaCella = H_;
    if (!colori_ && W_ > 8) FuoriCampo("cell width", W_);
    const int I = Ub(registro_);
    for (int c = 1; c <= I; ++c) {
        Progresso(451, Tr(394) + " : " + std::to_string(c) + " / " + std::to_string(I));
        const auto letta = LeggiVistaImmagine(registro_[size_t(c)], colori_);
        if (!letta) throw Errore{Msg::ImmagineRotta, Tr(394) + " " + std::to_string(c)};
        // The header gives the size in two bytes of pixels, or in one byte each of text columns (a
        // part column counts whole) and text rows (rounded half to even): a picture past it would go
        // out with another width, and the terminal would draw its rows askew.
        {
            const std::int64_t maxW = colori_ ? 0xFFFF : 255 * std::int64_t(W_);
            const std::int64_t maxH = colori_ ? 0xFFFF : 255 * std::int64_t(H_) + (H_ + 1) / 2 - 1;
            dove_ = Tr(394) + " " + std::to_string(c);
            if (letta->larghezza > maxW) FuoriCampo({"width", 0, maxW, nullptr}, std::to_string(letta->larghezza));
            if (letta->altezza > maxH) FuoriCampo({"height", 0, maxH, nullptr}, std::to_string(letta->altezza));
            dove_.clear();
        }
        immagini_.push_back(Elem{TipoElemento::Immagine, c, CompilaImmagine(*letta, f), {}});
        const Byte& b = immagini_.back().b;
        const size_t n = colori_ ? 2 : 1;  // bytes of the width and of the height
        S20Immagine si;
        si.Larghezza = Cifre(b, 0, n);
        si.Altezza = Cifre(b, n, n);
        si.Dati = Cifre(b, 2 * n);
        si.Dimensione = HexCampo(std::int64_t(b.size()), 8);
        m_.s20.Immagini.push_back(std::move(si));
    }
}

void Compilatore::AllarmiGrafici() {
    const auto& l1 = p_.Lingue[1];
    const int G = Ub(l1.PagineAllarmi);
    FinestraAllarmi fin = c_.finestra;
    if (!c_.finestraImpostata) fin = {0, 0, c_.terminale.X_max + 1, c_.terminale.Y_max + 1};
    const double zx = W_, zy = H_;
    for (int a = 1; a <= G; ++a) {
        auto& pg = l1.PagineAllarmi[size_t(a)];
        Elem e{TipoElemento::AllarmeGrafico, a, {}, {}};
        S20Allarme sa;
        Dove(a, 0, Msg::AllarmeGrafico);
        PutC(e.b, static_cast<std::int64_t>(comune::ArrotondaPari(fin.sinistra / zx)), 1, "x_1");
        PutC(e.b, static_cast<std::int64_t>(comune::ArrotondaPari(fin.alto / zy)), 1, "y_1");
        PutC(e.b, static_cast<std::int64_t>(comune::ArrotondaPari((fin.sinistra + fin.larghezza) / zx)), 1, "x_2");
        PutC(e.b, static_cast<std::int64_t>(comune::ArrotondaPari((fin.alto + fin.altezza) / zy)), 1, "y_2");
        Ptr(e, Se(16));
        const size_t posFnz = e.b.size();
        Put(e.b, 0, 4);
        const size_t posObj = e.b.size();
        Put(e.b, 0, 4);
        const size_t posLang = e.b.size();
        for (int l = 1; l <= L_; ++l) Put(e.b, 0, 4);
        std::vector<size_t> posLingua;
        sa.Testi = TestiGrafici(e, posLingua, a, true);
        for (int l = 0; l < L_; ++l) e.rif.push_back(Rif{posLang + 4 * size_t(l), true, false, {}, 0, std::int64_t(posLingua[size_t(l)])});
        e.rif.push_back(Rif{posFnz, true, false, {}, 0, std::int64_t(e.b.size())});
        Dove(a, 0, Msg::AllarmeGrafico);
        Funzioni(e.b, pg, sa.Funzioni);
        e.rif.push_back(Rif{posObj, true, false, {}, 0, std::int64_t(e.b.size())});
        Byte ogg;
        Oggetti(ogg, e, pg, a, Msg::AllarmeGrafico, sa.Oggetti);
        e.b.insert(e.b.end(), ogg.begin(), ogg.end());
        sa.Dimensione = HexCampo(std::int64_t(e.b.size()), 8);
        m_.s20.Allarmi.push_back(std::move(sa));
        allarmiGrafici_.push_back(std::move(e));
    }
    dove_.clear();
}

}  // namespace parvela::compile::interno
