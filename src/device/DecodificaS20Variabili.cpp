// The page-image decoder: variable records, their string and bit-string tables, and key macros.
#include "device/Decodificatore.h"

#include <algorithm>
#include <map>

#include "compile/RecordS20.h"
#include "compile/TabelleS20.h"
#include "project/CampiAdattati.h"
#include "project/RegoleMacro.h"
#include "project/TipiGrafici.h"
#include "project/VociStringa.h"

namespace parvela::device::decodifica::interno {

bool ClasseConSegno(int classe) { return classe == 16 || classe == 24; }
int Caratteri(const pg::Variabile& v, bool segno) { return v.cifreVar + v.puntoVar + (v.puntoVar > 0 ? 1 : 0) + (segno ? 1 : 0); }

pg::Variabile Decodificatore::Variabile(const Lettore& r, std::uint32_t ptr, std::size_t& lunghezza) {
    TabellaVariabile t;
    pg::Variabile v = LeggiVariabile(r, ptr, t);
    fineNota_ = std::max(fineNota_, t.fine);
    if (t.indirizzo != 0) Tabella(r, v, t.indirizzo, t.formato);
    lunghezza = t.lunghezza;
    return v;
}

void Decodificatore::VariabiliContigue() {
    std::vector<RecordVariabile> v = std::move(recordVariabili_);
    recordVariabili_.clear();
    std::stable_sort(v.begin(), v.end(), [](const RecordVariabile& a, const RecordVariabile& b) { return a.indirizzo < b.indirizzo; });
    for (std::size_t i = 1; i < v.size(); ++i) {
        if (v[i].indirizzo == v[i - 1].indirizzo) {
            v[i].lunghezza = v[i - 1].lunghezza;
            continue;
        }
        try {
            AlSuoPosto({}, "var_ptr", v[i].indirizzo, std::uint64_t(v[i - 1].indirizzo) + v[i - 1].lunghezza);
        } catch (Rotta& e) {
            throw Dove(DiOggetto(std::move(e), v[i].didascalia, v[i].numero), Msg::Pagina, v[i].pagina);
        }
    }
    // The tables start behind the last record.
    if (v.empty() || tabelle_.empty()) return;
    AlSuoPosto({}, "table", std::min_element(tabelle_.begin(), tabelle_.end())->first, std::uint64_t(v.back().indirizzo) + v.back().lunghezza);
}

pg::Variabile Decodificatore::LeggiVariabile(const Lettore& r, std::uint32_t ptr, TabellaVariabile& t) {
    std::size_t pos = r.Posizione(ptr, "variable");
    r.Serve(pos, 39, "variable");
    t.fine = pos + 39;
    pg::Variabile v;
    // Operand addresses run from 0 to 65535, as the variable editor takes them: read signed, one
    // from 32768 on came back as a negative address that no editor offers.
    v.idVariabile = std::to_string(r.U16(pos, "id"));
    const std::uint8_t formato = r.U8(pos, "format");
    const std::uint8_t tipo = r.U8(pos, "type");
    const int classe = tipo & 0xF8;
    // A type or size no constant names would compile as another (an empty name is code 0).
    v.tipoVar = NomeNoto(classe, "form", {}, "tipoVar");
    v.dimVar = NomeNoto(tipo & 7, "wide", {}, "dimVar");
    // Bars, sliders and graphs (sized by their object) and dials: the compiler moves some of their
    // fields to other places of the record; each is read back from where it was written.
    const std::string& k = v.tipoVar;
    const bool grafico = pg::TipoGrafico(k);
    const bool tachi = pg::TipoStrumento(k);
    // A graph is sized in character cells, which a model without pixel sizes cannot give: the
    // compile writes none there.
    if (grafico && (W_ <= 0 || H_ <= 0)) Danneggiato({}, "tipoVar", k, Msg::ValoreNonScritto);
    const bool curve = k == "GRAPH" || k == "GRAPH_GAUSS" || k == "GRAPH_XY";
    const std::string modello = comune::Maiuscolo(t_.LineaModello);
    const bool hor = modello == "MODEL=HOR_610" || modello == "MODEL=HOR_620";
    const bool plc = t_.PlcPresente;
    if (classe == 112 || classe == 120 || classe == 96 || classe == 104) {
        // Pictures, strings and bit strings have no decimals: strings take up to 40 characters,
        // past the five bits the decimals leave the digits of a number.
        v.cifreVar = formato;
    } else if (tachi) {
        v.Num_Ref = formato;
    } else if (hor && (k == "GRAPH" || k == "GRAPH_GAUSS")) {
        v.Num_Ref = std::int16_t(formato >> 4);
        v.cifreVar = std::int16_t(formato & 15);
    } else {
        v.puntoVar = std::int16_t(formato >> 5);
        v.cifreVar = std::int16_t(formato & 31);
    }
    const std::uint8_t area = r.U8(pos, "area");
    if (tachi) {
        // A dial keeps its axis divisions there, nothing for a text size.
        v.varDim = area == 0 ? "D11" : std::to_string(area);
        v.indVarInt = Nome(0, "area var");
    } else if (curve && stato_ == 500 && (hor || plc)) {
        if (k == "GRAPH_XY" || plc) {
            v.varDim = std::to_string(area >> 4);
            v.Div_AsseY = std::int16_t(area & 15);
        } else {
            v.varDim = std::to_string(area);
        }
        v.indVarInt = Nome(0, "area var");
    } else {
        v.varDim = NomeNoto(area & 0xF0, "dimArea", {}, "varDim");
        // Graphic pages size their objects by the text size: the plain one is D11.
        if (stato_ == 500 && v.varDim == "NORM") v.varDim = "D11";
        v.indVarInt = NomeNoto(area & 0x0F, "area var", {}, "indVarInt");
    }
    v.indPlc = r.U8(pos, "plc");
    const std::uint16_t at = r.U16(pos, "attributes");
    // The port in the low two bits, twelve flags above them; the top two the compile leaves clear.
    if (at & 0xC000) Danneggiato({}, "attributes", Codice(at, 4), Msg::ValoreNonScritto);
    if (at & 3) v.valCom = NomeNoto(at & 3, "COM_", {}, "valCom");
    else v.valCom = portaInterna_;
    std::int16_t* flag[] = {&v.ENA, &v.IMM, &v.REMM, &v.RFS, &v.BOX, &v.index, &v.PWD, &v.ENG, &v.BW, &v.RIC, &v.CAL, &v.OMR_HEX};
    for (int i = 0; i < 12; ++i) *flag[i] = (at >> (i + 2)) & 1 ? 1 : 0;
    v.minimo = std::to_string(r.S32(pos, "minimum"));
    v.massimo = std::to_string(r.S32(pos, "maximum"));
    v.sMinENG = r.S32(pos, "scale");
    v.sMaxENG = r.S32(pos, "scale");
    v.tMinENG = r.S32(pos, "scale");
    const std::int32_t y1 = r.S32(pos, "scale");
    const std::uint32_t tabella = r.U32(pos, "table");
    const std::uint16_t indice = r.U16(pos, "index");
    const std::uint8_t elementi = r.U8(pos, "elements");
    // Graphs, bars and dials count in Num_Ref (below), as the project file keeps them.
    if (!grafico && !tachi) v.nEleIndex = elementi;
    if (classe == 104 || classe == 120) {
        // Bit types hold the mask of their bit where the others hold an index; the compile writes no
        // other word there (taken as bit 0, it compiled to another mask).
        int bit = 0;
        while (bit < 16 && indice != (1u << bit)) ++bit;
        if (bit == 16) Danneggiato({}, "bitIndex", Codice(indice, 4), Msg::ValoreNonScritto);
        v.bitIndex = std::to_string(bit);
        v.indIndex = "0";
    } else if (grafico) {
        // The first reference, the second (where others point at a table), and the object's size in
        // cells; the project keeps the size in pixels.
        v.Ref0 = y1;
        v.Ref1 = std::int32_t(tabella);
        v.bitIndex = std::to_string((indice >> 8) * W_);
        v.tMaxENG = (indice & 0xFF) * H_;
    } else {
        v.indIndex = std::to_string(indice);  // an address, as the variable number is
    }
    if (!grafico) (tachi && v.CAL == 1 ? v.MaxBitScale : v.tMaxENG) = y1;
    // The element count: decimal digits written as hexadecimal ones for some graphs; a dial's and a
    // bar-model graph's byte is its Y axis divisions.
    const std::int16_t decimale = std::int16_t((elementi >> 4) * 10 + (elementi & 15));
    if (tachi || (hor && (k == "GRAPH" || k == "GRAPH_GAUSS"))) {
        v.Div_AsseY = elementi;
    } else if (k == "GRAPH_XY" || (curve && plc)) {
        v.Num_Ref = decimale;
    } else if (grafico) {
        v.Num_Ref = elementi;
    }
    // A picture variable's table follows its record, always: one without was never written.
    if (tabella == 0 && (classe == 112 || classe == 120)) Danneggiato({}, "table", Codice(0, 8), Msg::ValoreNonScritto);
    if (classe == 112 || classe == 120) {
        // Its picture list ends the record: the clear and the set picture, or one entry per value
        // from the minimum to the maximum.
        AlSuoPosto({}, "table", tabella, std::uint64_t(ptr) + 39);
        const std::int64_t voci = classe == 120 ? 2 : pg::VociListaOggetti(comune::Val(v.minimo), comune::Val(v.massimo));
        if (std::uint64_t(voci) * 4 > r.Dimensione()) Incompleta("pictures of " + v.indVarInt + v.idVariabile);
        t.lunghezza = 39 + 4 * std::size_t(voci);
    }
    if (tabella != 0 && !grafico && !tachi) t.indirizzo = tabella, t.formato = formato;
    // Only strings, bit strings and pictures have a table (graphs and dials keep other values there).
    if (tabella != 0 && !grafico && !tachi && classe != 96 && classe != 104 && classe != 112 && classe != 120)
        Danneggiato({}, "table", Codice(tabella, 8), Msg::ValoreNonScritto);
    return v;
}

void Decodificatore::Tabella(const Lettore& r, const pg::Variabile& v, std::uint32_t ptr, std::uint8_t formato) {
    const int classe = Classe(v.tipoVar);
    const std::string nome = v.indVarInt + v.idVariabile;
    const std::string plc = std::to_string(v.indPlc);
    std::size_t pos = r.Posizione(ptr, "table");
    const std::size_t L = formato;
    if (classe == 96 || classe == 104) tabelle_.emplace_back(ptr, classe == 96 ? 0 : 2 * std::size_t(L_) * L);
    if (classe == 96) {
        if (L == 0) Incompleta("strings of " + nome);
        r.Posizione(ptr, "strings");
        auto& vs1 = p_.Lingue[1].VarStringhe;
        int s = 1;
        while (s <= Ub(vs1) && !(vs1[std::size_t(s)].NomeVar == nome && vs1[std::size_t(s)].Com == v.valCom &&
                                 vs1[std::size_t(s)].IndPlc == plc))
            ++s;
        // The same texts met again: the compiler writes a copy for each record of the variable, as wide
        // as the record, which ends the table before it; the widest gives the texts (RisolviStringhe).
        const std::int64_t valori = std::int64_t(comune::Val(v.massimo)) - std::int64_t(comune::Val(v.minimo)) + 1;
        if (s <= Ub(vs1)) {
            stringheRinviate_.push_back({s, ptr, L, valori});
            return;
        }
        for (int l = 1; l <= L_; ++l) {
            auto& vs = p_.Lingue[std::size_t(l)].VarStringhe;
            if (Ub(vs) < s) pg::RedimPreserve(vs, s);
            vs[std::size_t(s)].NomeVar = nome;
            vs[std::size_t(s)].Com = v.valCom;
            vs[std::size_t(s)].IndPlc = plc;
        }
        // The compiler writes every text the variable has, whatever its limits: how many is known
        // once the table's end is, that is where the next table, alarm or picture starts.
        stringheRinviate_.push_back({s, ptr, L, valori});
    } else if (classe == 104) {
        inizi_.push_back(ptr);
        const int bit = int(comune::Val(v.bitIndex));
        for (int l = 1; l <= L_; ++l) {
            auto& vb = p_.Lingue[std::size_t(l)].VarBitStringhe;
            int s = 1;
            while (s <= Ub(vb) && !(vb[std::size_t(s)].NomeVar == nome && vb[std::size_t(s)].Com == v.valCom &&
                                    vb[std::size_t(s)].IndPlc == plc))
                ++s;
            if (s > Ub(vb)) {
                pg::RedimPreserve(vb, s);
                vb[std::size_t(s)].NomeVar = nome;
                vb[std::size_t(s)].Com = v.valCom;
                vb[std::size_t(s)].IndPlc = plc;
            }
            // The compiler writes the clear text before the set one, for each record of the variable
            // as wide as the record: the widest holds the texts whole.
            for (auto* testo : {&vb[std::size_t(s)].Falso[std::size_t(bit + 1)], &vb[std::size_t(s)].Vero[std::size_t(bit + 1)]}) {
                std::string t = TestoTabella(r.Testo(pos, L, "bit string"));
                if (t.size() >= testo->size()) *testo = std::move(t);
            }
        }
        fineNota_ = std::max(fineNota_, pos);
    } else if (classe == 112 || classe == 120) {
        // Picture tables: one entry per value from the minimum to the maximum, or the clear and the
        // set picture of the bit. Graphic terminals take a picture's address, text terminals the
        // number of one of their own pictures, written in hexadecimal digits as it stands.
        auto& l1 = p_.Lingue[1];
        const bool bit = classe == 120;
        // A minimum above the maximum: the compiler writes no entry, and the variable shows none.
        const std::int64_t n =
            bit ? 2 : std::max<std::int64_t>(0, std::int64_t(comune::Val(v.massimo)) - std::int64_t(comune::Val(v.minimo)) + 1);
        if (std::uint64_t(n) * 4 > r.Dimensione()) Incompleta("pictures of " + nome);
        std::vector<std::uint32_t> indirizzi;
        for (std::int64_t m = 0; m < n; ++m) indirizzi.push_back(r.U32(pos, "picture"));
        fineNota_ = std::max(fineNota_, pos);
        const bool testo = stato_ == 400;
        // The list the compile takes for the variable: the same number on another PLC has its own.
        auto PerLaVariabile = [&v](const auto& voce) {
            return pg::VoceImmaginiDellaVariabile(voce.NomeVar, voce.Com, voce.IndPlc, v);
        };
        auto stessa = [&](int lista, std::int64_t voce, std::uint32_t valore) {
            const auto [it, nuova] = vociFigure_.try_emplace({lista, voce}, valore);
            if (!nuova && it->second != valore) Danneggiato({}, "obj_list", Codice(valore, 8), Msg::ValoreNonScritto);
        };
        auto figura = [&](std::function<void(const std::string&)> campo, std::uint32_t valore) {
            if (testo) campo(parvela::comune::Esadecimale(std::int64_t(valore)));
            else if (valore != 0) immaginiRinviate_.push_back({std::move(campo), valore});  // 0: no picture
        };
        if (bit) {
            const std::size_t k = std::size_t(std::clamp(int(comune::Val(v.bitIndex)) + 1, 1, 16));
            int s = 1;
            while (s <= Ub(l1.ObjBitStringhe) && !(l1.ObjBitStringhe[std::size_t(s)].NomeVar == nome &&
                                                  PerLaVariabile(l1.ObjBitStringhe[std::size_t(s)])))
                ++s;
            if (s > Ub(l1.ObjBitStringhe)) {
                pg::RedimPreserve(l1.ObjBitStringhe, s);
                l1.ObjBitStringhe[std::size_t(s)].NomeVar = nome;
                l1.ObjBitStringhe[std::size_t(s)].Com = v.valCom;
                l1.ObjBitStringhe[std::size_t(s)].IndPlc = plc;
            }
            const std::size_t i = std::size_t(s);
            stessa(-s, 2 * std::int64_t(k), indirizzi[0]);
            stessa(-s, 2 * std::int64_t(k) + 1, indirizzi[1]);
            figura([&l1, i, k](const std::string& v) { l1.ObjBitStringhe[i].Falso[k] = v; }, indirizzi[0]);
            figura([&l1, i, k](const std::string& v) { l1.ObjBitStringhe[i].Vero[k] = v; }, indirizzi[1]);
            return;
        }
        int s = 1;
        while (s <= Ub(l1.ObjStringhe) &&
               !(l1.ObjStringhe[std::size_t(s)].NomeVar == nome && PerLaVariabile(l1.ObjStringhe[std::size_t(s)])))
            ++s;
        // The same variable met again, in a record of its own (other limits), has its pictures from
        // the same list: its table gives those past the ones the first table held.
        const bool nuova = s > Ub(l1.ObjStringhe);
        if (nuova) pg::RedimPreserve(l1.ObjStringhe, s);
        auto& o = l1.ObjStringhe[std::size_t(s)];
        if (nuova) {
            o.NomeVar = nome;
            o.Com = v.valCom;
            o.IndPlc = plc;
            // As the picture list's editor makes its records.
            o.Inizio = 1;
        }
        // A graphic compile counts the values from the minimum, one per picture of the list: the
        // table holds exactly the pictures written, so that it gives the same limits back. A text
        // terminal's table keeps its entries up to the maximum, the values from the minimum first.
        const std::int64_t voci = testo ? std::max(std::int64_t(comune::Val(v.massimo)) + 1, n) : n;
        if (nuova || voci > Ub(o.Stringhe)) {
            if (voci > 65536) Incompleta("pictures of " + nome);
            if (nuova) pg::Redim(o.Stringhe, int(voci));
            else pg::RedimPreserve(o.Stringhe, int(voci));
        }
        for (std::int64_t m = 1; m <= n; ++m) stessa(s, m, indirizzi[std::size_t(m - 1)]);
        for (std::int64_t m = 1; m <= n; ++m)
            figura([&l1, si = std::size_t(s), mi = std::size_t(m)](const std::string& v) { l1.ObjStringhe[si].Stringhe[mi] = v; },
                   indirizzi[std::size_t(m - 1)]);
    }
}

void Decodificatore::RisolviStringhe(const Lettore& r) {
    std::vector<std::uint32_t> inizi = inizi_;
    for (const auto& t : stringheRinviate_) inizi.push_back(t.indirizzo);
    for (const auto& i : immaginiRinviate_) inizi.push_back(i.indirizzo);
    inizi.push_back(std::uint32_t(r.Dimensione() + r.Base()));
    std::sort(inizi.begin(), inizi.end());
    // Each table is whole, up to where the next thing starts: a bit-string table its two texts in
    // every language, a string table whole texts.
    for (const auto& [inizio, byte] : tabelle_)
        if (byte > 0) AlSuoPosto({}, "table", *std::upper_bound(inizi.begin(), inizi.end(), inizio), std::uint64_t(inizio) + byte);
    for (const auto& t : stringheRinviate_)
        if (const std::uint32_t dopo = *std::upper_bound(inizi.begin(), inizi.end(), t.indirizzo); (dopo - t.indirizzo) % t.larghezza != 0)
            AlSuoPosto({}, "table", dopo, dopo - (dopo - t.indirizzo) % t.larghezza);
    // A variable's records may be of several widths, each with its copy of the texts cut to its own:
    // the widest copy (the first of them) holds them whole.
    std::map<int, const StringheRinviate*> piuLarga;
    for (const auto& t : stringheRinviate_) {
        const StringheRinviate*& l = piuLarga[t.voce];
        if (!l || t.larghezza > l->larghezza) l = &t;
    }
    for (const auto& t : stringheRinviate_) {
        if (piuLarga[t.voce] != &t) continue;
        const std::size_t byte = *std::upper_bound(inizi.begin(), inizi.end(), t.indirizzo) - t.indirizzo;
        // The table holds every language's texts one after the other, but not how many each has:
        // each language takes an equal share, the first ones any text over.
        const std::size_t testi = byte / t.larghezza, L = std::size_t(L_);
        if (testi < 1 || testi / L > 65536) Incompleta("strings @ 0x" + parvela::comune::Esadecimale(t.indirizzo));
        const std::size_t quota = (testi + L - 1) / L;
        std::size_t restanti = testi;
        std::size_t pos = r.Posizione(t.indirizzo, "strings");
        for (int l = 1; l <= L_; ++l) {
            const std::size_t z = std::min(quota, restanti);
            restanti -= z;
            auto& st = p_.Lingue[std::size_t(l)].VarStringhe[std::size_t(t.voce)].Stringhe;
            pg::Redim(st, int(z));
            for (std::size_t m = 1; m <= z; ++m) st[m] = TestoTabella(r.Testo(pos, t.larghezza, "string"));
        }
    }
}

void Decodificatore::PortePredefinite() {
    codiceMain_ = pg::CodicePortaMacro({}, p_.Dati.MainCom);
    plcTouch_ = std::int64_t(comune::Val(pg::IndPlcTouchPredefinito(p_.Dati.MainCom, p_.PorteSeriali)));
}

void Decodificatore::PortaMacroScritta(const std::string& dove, std::uint8_t porta, std::uint8_t plc) const {
    if (porta == 0 && codiceMain_ != "00") Danneggiato(dove, "Parametri(3)", Codice(porta), Msg::ValoreNonScritto);
    const std::string com = porta == 0 ? codiceMain_ : comune::Esadecimale(porta, 2);
    if (plc == 0 && pg::IndPlcMacroFisico(0, com, p_.PorteSeriali) != 0) Danneggiato(dove, "Parametri(4)", Codice(plc), Msg::ValoreNonScritto);
}

void Decodificatore::Tasti(const Lettore& r, std::size_t& pos, int pagina, bool premuto) {
    const std::uint16_t sistema = r.U16(pos, "key mask");
    const std::uint32_t funzioni = r.U32(pos, "key mask");
    const auto& prima = p_.Lingue[1].Pagine[1].Pulsanti;
    auto& tasti = p_.Lingue[1].Pagine[std::size_t(pagina)].Pulsanti;
    auto record = [&](const std::string& nome) {
        const std::uint8_t macro = r.U8(pos, "macro");
        const std::uint8_t porta = r.U8(pos, "macro port");
        const std::uint8_t plc = r.U8(pos, "macro plc");
        const std::uint16_t par1 = r.U16(pos, "macro parameter"), par2 = r.U16(pos, "macro parameter");
        int k = 1;
        while (k <= Ub(prima) && prima[std::size_t(k)].NomeTasto != nome) ++k;
        // A bit without a key of that name on this model loses its macro.
        if (nome.empty() || k > Ub(prima) || k > Ub(tasti)) return;
        auto& t = tasti[std::size_t(k)];
        const std::string& scritta = NomeNoto(macro, "macro", nome, "macro");
        // The compile gives a key with no macro neither a bit nor an entry.
        if (scritta.empty() || scritta == "MAC_NULL") Danneggiato(nome, "macro", Codice(macro), Msg::ValoreNonScritto);
        PortaMacroScritta(nome, porta, plc);
        (premuto ? t.MacroP : t.MacroR) = scritta;
        auto& par = premuto ? t.ParametriP : t.ParametriR;
        // Unsigned as the compiler writes them: it takes no negative parameter.
        par[1] = std::to_string(par1);
        par[2] = std::to_string(par2);
        // The port by its constant, as the compile writes it; 0 is the main port.
        par[3] = porta > 0 ? NomeNoto(porta, "COM_", nome, "Parametri(3)") : std::string();
        par[4] = std::to_string(plc);
    };
    for (int b = 0; b < 16; ++b)
        if ((sistema >> b) & 1) record(compile::TrovaIdPulsanteKey(double(1u << b), t_.LineaModello));
    for (int b = 0; b < 32; ++b)
        if ((funzioni >> b) & 1) record(compile::TrovaIdPulsanteKeyF(double(1u << b)));
}

}  // namespace parvela::device::decodifica::interno
