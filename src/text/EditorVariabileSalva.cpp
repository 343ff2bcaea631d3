// The variable editor's check of what was typed and the store into the project.
#include "text/EditorVariabile.h"

#include <tuple>

#include "common/FormeOperandi.h"
#include "common/Testo.h"
#include "graphic/ListaImmagini.h"
#include "project/CampiAdattati.h"
#include "project/CelleVariabile.h"
#include "project/TipiGrafici.h"
#include "text/RegoleVariabile.h"

namespace parvela::text {

using progetto::Variabile;
using namespace regole;

EsitoEditor EditorVariabile::Verifica() const {
    auto rifiuto = [](Campo c, int numero, const std::string& nome = {}) {
        return EsitoEditor{false, c, Testo(numero) + (nome.empty() ? "" : ": " + nome)};
    };
    // The range a whole-number box takes, told beside its name.
    auto Fino = [](int massimo) { return " (0 .. " + std::to_string(massimo) + ")"; };
    const std::string tipo = comune::Maiuscolo(v_.tipo);
    const bool rem = v_.Attr(Attributo::REM) && t_.profilo.PlcPresente();
    // Limits: whole numbers within 32 bits (hexadecimal for HEXA and BIN), negative only where a sign is allowed.
    std::optional<int64_t> mn, mx;  // read only to refuse a limit that is no number
    const int64_t basso = Negativi(tipo) ? -2147483647 : 0;
    auto limite = [&](const std::string& s, bool modificabile, Campo c, std::optional<int64_t>& out) {
        if (!Visibile(c) || !modificabile || rem) return true;
        out = Esadecimali(tipo) ? Esadecimale8(s) : Intero(s, basso, 2147483647);
        return out.has_value();
    };
    if (!limite(v_.minimo, MinimoModificabile(), Campo::Minimo, mn)) return rifiuto(Campo::Minimo, kMsgValoreNonValido, NomeCampo(Campo::Minimo));
    if (!limite(v_.massimo, MassimoModificabile(), Campo::Massimo, mx)) return rifiuto(Campo::Massimo, kMsgValoreNonValido, NomeCampo(Campo::Massimo));
    // The project file numbers a string variable's texts with four digits: strings 0 to 9998 are its
    // texts 1 to 9999, and one more would make a file that no longer opens.
    if (tipo == "STR" && mx && *mx > kUltimaStringa)
        return rifiuto(Campo::Massimo, kMsgValoreNonValido, NomeCampo(Campo::Massimo) + Fino(kUltimaStringa));
    // The limits are not compared: a minimum above the maximum stays as entered (a bar or slider may
    // run the other way, and a stored variable with such limits must still be storable).
    if (Visibile(Campo::IndirizzoNumerico) && !Intero(v_.indVariabile, 0, 65535))
        return rifiuto(Campo::IndirizzoNumerico, kMsgValoreNonValido, NomeCampo(Campo::IndirizzoNumerico) + Fino(65535));
    if (Visibile(Campo::Operando) && Posizione(l_.operandi, v_.indirizzo) < 0)
        return rifiuto(Campo::Operando, kMsgFuoriArea,
                       Testo(158) + " " + v_.indirizzo + "\r\n" + comune::FormeAttese(v_.indirizzo, l_.operandi));
    if (Visibile(Campo::Eng)) {
        // Each box stores its leading number ("5-" stores 5); only its upper bound is the box's, the
        // record's own range is checked with the other fitted values below.
        for (size_t i = 0; i < 3; ++i)
            if (comune::Val(v_.eng[i]) > 65535) return rifiuto(Campo::Eng, kMsgValoreNonValido, NomeCampo(Campo::Eng, int(i)));
        if (comune::Val(v_.eng[1]) == 0) return rifiuto(Campo::Eng, kMsgValoreNonValido, NomeCampo(Campo::Eng, 1));
    }
    // The element count is one byte of the record.
    for (int i = 0; i < 2; ++i)
        if (Visibile(Campo::Index) && !Intero(v_.index[size_t(i)], 0, i == 0 ? 65535 : 255))
            return rifiuto(Campo::Index, kMsgValoreNonValido, NomeCampo(Campo::Index, i) + Fino(i == 0 ? 65535 : 255));
    if (Visibile(Campo::Strumento) && !Intero(v_.strumento, 0, 65535))
        return rifiuto(Campo::Strumento, kMsgValoreNonValido, NomeCampo(Campo::Strumento) + Fino(65535));
    if (Visibile(Campo::Scala))
        for (int i = 0; i < 4; ++i)
            if (!Intero(v_.scala[size_t(i)], 0, std::max(0, t_.numeri.D - 1))) {
                // Which box, and the data words it takes.
                const std::string& p = t_.numeri.prefissoData;
                return rifiuto(Campo::Scala, kMsgFuoriArea,
                               NomeCampo(Campo::Scala, i) + " (" + p + "00 .. " + p + (t_.numeri.D - 1 < 10 ? "0" : "") + std::to_string(std::max(0, t_.numeri.D - 1)) + ")");
            }
    for (auto [c, s] : {std::pair{Campo::Ref0, &v_.ref0}, std::pair{Campo::Ref1, &v_.ref1}})
        if (Visibile(c) && !comune::NumeroDecimale(*s)) return rifiuto(c, kMsgValoreNonValido, NomeCampo(c));

    // Every value the compiler fits into the record, refused here as the compile would refuse it.
    {
        const progetto::Variabile r = Record();
        for (const progetto::CampoVariabile& c : progetto::CampiAdattatiVariabile()) {
            if (!c.scritto(r)) continue;
            const std::string testo = c.testo(r);
            if (progetto::ValoreCampo(c.campo, testo)) continue;
            const std::string_view nome = c.campo.nome;
            const Campo campo = nome == "minimo"                                  ? Campo::Minimo
                                : nome == "massimo"                               ? Campo::Massimo
                                : nome == "indPlc"                                ? Campo::IndPlc
                                : nome == "bitIndex"                              ? Campo::Bit
                                : nome.ends_with("ENG") || nome == "MaxBitScale"  ? Campo::Eng
                                : nome == "Ref0"                                  ? Campo::Ref0
                                : nome == "Ref1"                                  ? Campo::Ref1
                                : nome == "indIndex" || nome == "nEleIndex"       ? Campo::Index
                                : nome == "idVariabile"                           ? (Visibile(Campo::Operando) ? Campo::Operando
                                                                                                               : Campo::IndirizzoNumerico)
                                : nome == "puntoVar" || (nome.starts_with("digits") && v_.punti != "0") ? Campo::Punti
                                                                                  : Campo::Cifre;
            // The field as the dialog names it, then what the compile would refuse.
            return EsitoEditor{false, campo, Testo(progetto::kMsgValoreNonAccettato) + " " + NomeCampo(campo) + ": " +
                                                 progetto::DescriviFuoriCampo(c.campo, testo)};
        }
    }

    // A stored value its list does not offer (a variable made for another model, port or protocol) shows
    // as no entry and is kept as it stands: the user chooses one before it is stored. An empty value
    // shows and stores as none. The picture kinds carry their width in the digits instead.
    {
        const bool immagini = Tra(tipo, {"OBJ", "BIT_OBJ"});
        for (const auto& [c, valore, lista] : {std::tuple{Campo::Porta, &v_.com, &l_.porte}, std::tuple{Campo::IndPlc, &v_.indPlc, &l_.indPlc},
                                               std::tuple{Campo::Dimensione, &v_.dimVar, &l_.dimensioni}, std::tuple{Campo::Cifre, &v_.cifre, &l_.cifre},
                                               std::tuple{Campo::Punti, &v_.punti, &l_.punti}, std::tuple{Campo::DimTesto, &v_.varDim, &l_.dimTesto},
                                               std::tuple{Campo::Bit, &v_.bit, &l_.bit}, std::tuple{Campo::DivX, &v_.divX, &l_.divX},
                                               std::tuple{Campo::DivY, &v_.divY, &l_.divY}})
            if (Visibile(c) && !lista->empty() && !valore->empty() && Posizione(*lista, *valore) < 0 && !(immagini && (c == Campo::Cifre || c == Campo::Punti)))
                return rifiuto(c, kMsgValoreNonValido, NomeCampo(c));
        if (Visibile(Campo::Font) && (v_.colori.Font < 0 || v_.colori.Font >= int(NomiFontVariabile().size())))
            return rifiuto(Campo::Font, kMsgValoreNonValido, NomeCampo(Campo::Font));
        // The REM limits are positions in the data words.
        for (const auto& [c, posizione] : {std::pair{Campo::MinimoREM, v_.minimoREM}, std::pair{Campo::MassimoREM, v_.massimoREM}})
            if (rem && Visibile(c) && !l_.datiREM.empty() && (posizione < 0 || posizione >= int(l_.datiREM.size())))
                return rifiuto(c, kMsgValoreNonValido, NomeCampo(c));
    }

    // Room on the page.
    const std::string segnaposto = Segnaposto();
    // On a graphic page the object shows, and the compile and the terminal size, the graphic
    // placeholder: a time or date kind takes its digits there, not its text pattern's cells.
    int richiesto = PaginaTesto()        ? progetto::CelleVariabile(Record())
                    : segnaposto.empty() ? 0
                                         : int(progetto::SegnapostoGrafico(Record()).size());
    if (DisplayGrafico()) richiesto *= std::max(1, int(comune::Val(v_.varDim.size() > 1 ? v_.varDim.substr(1, 1) : "1")));
    if (PaginaTesto() && (v_.riga < 0 || v_.riga >= t_.profilo.N_rows || v_.colonna < 0 || v_.colonna >= t_.profilo.N_cols))
        return rifiuto(Campo::RigaColonna, kMsgValoreNonValido, NomeCampo(Campo::RigaColonna, v_.riga < 0 || v_.riga >= t_.profilo.N_rows ? 0 : 1));
    const int libero = SpazioDisponibile();
    if (richiesto > libero && (PaginaTesto() || DisplayGrafico())) {
        EsitoEditor e{false, PaginaTesto() ? Campo::RigaColonna : Campo::Cifre, {}};
        e.messaggio = Testo(134) + "\r\n" + Testo(135) + std::to_string(libero) + Testo(137) + "\r\n" + Testo(136) +
                      std::to_string(richiesto) + Testo(137) + "\r\n";
        return e;
    }
    if (Tra(v_.tipo, {"OBJ", "BIT_OBJ"})) {
        const auto& l1 = p_.Lingue.at(1);
        const std::string nome = Visibile(Campo::Operando) ? v_.indirizzo : v_.indVariabile;
        // The list the picture-list editor writes and finds for these fields (by its area and number,
        // port and PLC), as the page and the compiler find it; a list named by the operand as it is
        // written counts too.
        const int lista = grafico::TrovaRecordImmagini(p_, ChiaveImmagini());
        bool immagini = false;
        if (v_.tipo == "OBJ") {
            for (size_t k = 1; k < l1.ObjStringhe.size(); ++k)
                if ((l1.ObjStringhe[k].NomeVar == nome || int(k) == lista) && l1.ObjStringhe[k].Stringhe.size() > 1)
                    immagini = true;
        } else {
            for (size_t k = 1; k < l1.ObjBitStringhe.size(); ++k)
                if (l1.ObjBitStringhe[k].NomeVar == nome || int(k) == lista)
                    for (size_t j = 1; j <= 16; ++j)
                        immagini = immagini || !l1.ObjBitStringhe[k].Falso[j].empty() || !l1.ObjBitStringhe[k].Vero[j].empty();
        }
        if (!immagini) return rifiuto(Campo::Operando, 994);
    }
    return {};
}

std::string EditorVariabile::NomeCampo(Campo c, int indice) const {
    switch (c) {
    case Campo::Area: return Testo(436);
    case Campo::Dimensione: return Testo(218);
    case Campo::Cifre: return DidascaliaCifre();
    case Campo::Punti: return Testo(442);
    case Campo::Minimo: case Campo::MinimoREM: return DidascaliaMinimo();
    case Campo::Massimo: case Campo::MassimoREM: return DidascaliaMassimo();
    case Campo::DimTesto: return Testo(435);
    case Campo::Bit: return "Bit Index";
    case Campo::Riferimenti: return "Num. Ref.";
    case Campo::Ref0: return "Ref. 0";
    case Campo::Ref1: return "Ref. 1";
    case Campo::Curve: return Testo(724);
    case Campo::DivX: return Testo(722);
    case Campo::DivY: return Testo(Tra(comune::Maiuscolo(v_.tipo), {"TACHI", "TACHI_2"}) ? 866 : 723);
    case Campo::RigaColonna: return Testo(indice == 0 ? 433 : 434);
    case Campo::Operando: case Campo::IndirizzoNumerico: return Testo(158);
    case Campo::Porta: return "COM";
    case Campo::IndPlc: return "PLC Addr";
    case Campo::Index: return Testo(indice == 0 ? 439 : 440);
    // The three terms of A = (n / d) x B + o.
    case Campo::Eng: return "ENG, " + Testo(indice == 0 ? kMsgNumeratore : indice == 1 ? kMsgDivisore : kMsgOffset);
    case Campo::Scala: {
        // The boxes run txtMinVal, txtMaxVal, txtMinBit, txtMaxBit; their meaning captions the other way round.
        const auto didascalie = DidascalieScala(t_.interpretato);
        return Testo(691) + ": " + didascalie[size_t((indice + 2) % 4)];
    }
    case Campo::Strumento: return "Ind. Strumento";
    case Campo::Font: return "Font";
    default: return {};
    }
}

grafico::VariabileImmagini EditorVariabile::ChiaveImmagini() const {
    const bool interno = comune::Maiuscolo(v_.com) == "INTERNAL" && t_.profilo.PlcPresente();
    return {.tipo = v_.tipo, .com = v_.com, .indPlc = interno ? "0" : v_.indPlc, .area = v_.varInt,
            .indirizzo = interno ? ladder::CheckIdVarFromAddress(v_.indirizzo, t_.numeri)
                                 : std::to_string(static_cast<long long>(comune::Val(v_.indVariabile))),
            .minimo = static_cast<int>(comune::Val(v_.minimo)), .massimo = static_cast<int>(comune::Val(v_.massimo)),
            .operando = interno};
}

void EditorVariabile::CorreggiSegni() {
    if (!SegnoInTesta(comune::Maiuscolo(v_.tipo))) return;
    v_.minimo = SegnoCorretto(v_.minimo);
    v_.massimo = SegnoCorretto(v_.massimo);
}

EsitoEditor EditorVariabile::Salva(progetto::DocumentoProgetto& d) {
    EsitoEditor e = Verifica();
    if (!e.ok) return e;
    Variabile r = Record();
    const std::string segnaposto = Segnaposto();
    const int pagina = p_.Flag.PaginaCorrente;
    const bool testo = PaginaTesto();
    const int cols = std::max(1, t_.profilo.N_cols), totale = cols * std::max(1, t_.profilo.N_rows);
    const int vecchia = nuova_ ? 0 : cella_;
    int inizio = testo ? v_.riga * cols + v_.colonna : cella_ - 1;  // 0-based cell before the run
    int lunghezza = testo ? progetto::CelleVariabile(r) : 1;
    if (testo) {
        if (inizio + lunghezza > totale) inizio = totale - lunghezza;
        if (inizio < cols && inizio + lunghezza >= cols) inizio = std::max(0, cols - lunghezza);
    }
    d.Esegui([&](progetto::ModelloProgetto& m) {
        auto cella = [&](size_t l, int c) -> progetto::Cella& { return m.Lingue[l].Pagine[size_t(pagina)].Celle[size_t(c)]; };
        const size_t lingue = m.Lingue.size();
        if (testo && vecchia > 0) {
            const Variabile& o = cella(1, vecchia).Var;
            const int larghezza = progetto::CelleVariabile(o);
            for (int c = vecchia; c < vecchia + larghezza && c <= totale; ++c) {
                if (cella(1, c).Var->inizioVariabile != vecchia) break;
                for (size_t l = 1; l < lingue; ++l) cella(l, c).Carattere = " ";
                auto& v = cella(1, c).Var.Modifica();
                v.inizioVariabile = 0, v.tipoVar.clear(), v.idVariabile = "0";
            }
        }
        r.inizioVariabile = int16_t(inizio + 1);
        for (int i = 1; i <= lunghezza; ++i) {
            const std::string ch = (size_t(i) <= segnaposto.size() ? std::string(1, segnaposto[size_t(i - 1)]) : "") + "R";
            for (size_t l = 1; l < lingue; ++l)
                if (size_t(inizio + i) < m.Lingue[l].Pagine[size_t(pagina)].Celle.size()) cella(l, inizio + i).Carattere = ch;
            cella(1, inizio + i).Var = r;
        }
        if (!testo && b_.oggetto >= 1) {
            auto& o = m.Lingue[1].Pagine[size_t(pagina)].FunzioniGrafiche[size_t(b_.oggetto)];
            if (!progetto::TipoConNumRef(comune::Maiuscolo(v_.tipo))) o.Attr3 = v_.varDim;
        }
        if (!testo && b_.oggetto >= 1 && t_.profilo.Colori()) {
            // Every language's copy of the object carries the same colours and font.
            for (size_t l = 1; l < lingue; ++l) {
                auto& ogg = m.Lingue[l].Pagine[size_t(pagina)].FunzioniGrafiche;
                if (size_t(b_.oggetto) >= ogg.size()) continue;
                if (l > 1 && ogg[size_t(b_.oggetto)].Tipo != m.Lingue[1].Pagine[size_t(pagina)].FunzioniGrafiche[size_t(b_.oggetto)].Tipo) continue;
                auto& o = ogg[size_t(b_.oggetto)];
                const auto& c = v_.colori;
                // A colour text that already reads as the colour ("0255") is left as the file wrote it.
                auto colore = [](comune::StringaCompatta& testo, int32_t valore) {
                    if (comune::TrimSpazi(testo).empty() || comune::AInt32(comune::Val(testo)) != valore) testo = std::to_string(valore);
                };
                colore(o.ForeColor, c.ForeColor), colore(o.BackColor, c.BackColor);
                colore(o.ThirdColor, c.ThirdColor), colore(o.FourthColor, c.FourthColor);
                o.Font = int16_t(std::clamp(c.Font, 0, 32767));
            }
        }
    });
    cella_ = inizio + 1;
    nuova_ = false;
    return e;
}

}  // namespace parvela::text
