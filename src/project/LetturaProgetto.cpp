// Reader of the project file. It fills a fresh model and throws Danno at the first line that cannot
// be taken as written; the caller swaps the model in only when the whole file was read.
#include "project/LettoreProgetto.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <future>
#include <memory>
#include <utility>

#include "common/Codifica.h"
#include "common/FileEsterno.h"
#include "platform/CrescitaMemoria.h"
#include "platform/Processori.h"
#include "project/CampiAdattati.h"
#include "project/ModelloVuoto.h"
#include "project/PortaComeScritta.h"
#include "project/PuliziaImmagini.h"
#include "project/Testi.h"

namespace parvela::progetto {

namespace lettura {

namespace {

std::string Mostrato(std::string_view testo, const Valori& v) {
    return comune::RiempiTesto(testo, comune::DaSingoloByte(v.primo), comune::DaSingoloByte(v.secondo),
                               comune::DaSingoloByte(v.terzo));
}

// Runs `fai(da, a)` over pages 1 to n: here alone, or with `fili` more threads beside this one, each
// taking a run of pages of its own.
template <class F>
void PerPagine(int n, int fili, const F& fai) {
    const int parti = std::clamp(fili + 1, 1, std::max(n, 1));
    std::vector<std::future<void>> altri;
    for (int k = 1; k < parti; ++k) {
        const int da = 1 + n * k / parti, a = n * (k + 1) / parti;
        altri.push_back(std::async(std::launch::async, [&fai, da, a] { fai(da, a); }));
    }
    fai(1, n / parti);
    for (std::future<void>& f : altri) f.get();
}

}  // namespace

Danno Rifiuto(int ragione, const Valori& v, int riga) {
    return Danno{kMsgNonValido, comune::RiempiTesto(comune::TestoLinguaDi(10000, ragione), v.primo, v.secondo, v.terzo),
                 riga, 0, Mostrato(comune::TestoLingua(ragione), v)};
}

Danno Rifiuto(std::string inglese, int ragione, const Valori& v, int riga) {
    const std::string_view testo = comune::TestoLingua(ragione);
    // Left empty, the box shows the log's English.
    std::string motivo = testo == comune::TestoLinguaDi(10000, ragione) ? std::string() : Mostrato(testo, v);
    return Danno{kMsgNonValido, std::move(inglese), riga, 0, std::move(motivo)};
}

void Lettore::Leggi(std::string_view bytes) {
    if (dimensione < bytes.size()) dimensione = bytes.size();
    const comune::RigheTesto righe(bytes);
    for (auto it = righe.begin(); it != righe.end(); ++it) Linea(*it, it.Terminata());
    Fine();
}

// One line of the file, in order; CR LF, LF and CR all end a line.
void Lettore::Linea(std::string_view line, bool terminata) {
    lineEnd_ = terminata;
    ++riga;
    letti_ += line.size() + 1;  // at least: a CR LF counts as one
    // A section no reader takes goes back into the file as it stood, blank lines and all.
    if (sezioneIgnota_ && (line.empty() || line[0] != '[')) m().Conservate.RigaSezione(line);
    if (line.empty()) {
        ultimaVuota_ = true;
        // The program's own blank lines: a note's spacing, which its file keeps too.
        if (lettura_ == lPlc && parola_ == "Ladde" && vuoteLadder_ < kMaxVuoteLadder) {
            ++vuoteLadder_;
            m().Plc.RigheLadder.emplace_back();
        } else if (lettura_ != lNessuna && generaleVisto_ && vuoteInSospeso_ < kMaxVuoteLadder) {
            ++vuoteInSospeso_;
        }
        return;
    }
    if (vuoteInSospeso_ != 0) ConservaVuote(line);
    if (primaNonVuota_) {
        primaNonVuota_ = false;
        // Another editor's mark of a Unicode save: the file's text is no longer the single-byte text
        // of a project, and its first header would be passed over as a line before the sections.
        if (riga == 1 && (line.rfind("\xEF\xBB\xBF", 0) == 0 || line.rfind("\xFF\xFE", 0) == 0 || line.rfind("\xFE\xFF", 0) == 0))
            throw Rifiuto(kRagioneBom);
        const std::string u = Maiuscolo(line);
        if (u == "TRV_SUITE" || u == "SCORVANE") throw Danno{kMsgAltroProgramma, "the file belongs to another program"};
    }
    // Lines before the first header belong to no section and are passed over; the first section of
    // every project file is its general section, and a file that opens with another is not ours.
    if (!intestazioneVista_) {
        // Two bytes a letter, without the mark: every line before the header, the header included,
        // holds a zero byte, which no line of a project does.
        if (line.find('\0') != std::string_view::npos)
            throw Rifiuto(kRagioneUtf16);
        if (line[0] != '[') return;
        intestazioneVista_ = true;
        if (line != "[Generale]") throw Rifiuto(kRagioneNonGenerale);
    }
    if (std::memchr(line.data(), '\0', line.size()) != nullptr && !ZeroAmmesso(line))
        throw Rifiuto(kRagioneByteZero);
    ultimaVuota_ = false;
    ultimaIntestazione_ = false;
    ultimaEnd_ = line == "End";
    if (line[0] == '[') {
        ultimaIntestazione_ = true;
        std::string nome;
        for (char c : line)
            if (c != '[' && c != ']') nome += c;
        if (blocco_ != nessuno) Errore(kRagioneBloccoAperto);
        const std::string precedente = nomeConservate_;
        Intestazione(nome);
        ultimaPresa_.clear();
        voltaPresa_ = 0;
        sezioneIgnota_ = lettura_ == lNessuna && generaleVisto_;
        if (sezioneIgnota_) m().Conservate.Sezione(precedente, nome, line);
        return;
    }
    // The '=' of a line is within its short key.
    const size_t eq = comune::PrimoInBreve(line, '=');
    std::string_view k, v;
    valoreIntero_ = {};
    if (eq != std::string_view::npos) {
        // Cut in place: a checked substr is a call of its own, twice a line.
        k = std::string_view(line.data(), eq);
        v = valoreIntero_ = std::string_view(line.data() + eq + 1, line.size() - eq - 1);
        // Values seldom end in a blank: those that do not are taken whole without a search.
        if (!v.empty() && v.back() == ' ') v = comune::SenzaSpaziFinali(v);
    }
    Riga(k, v, line);
}

// A text the terminal shows may hold any of its 256 characters, code 0 included, and older files hold
// it raw. Headers, keys, the options and the PLC's lists are words, numbers, paths and names typed in
// the dialogs, where a zero byte would cut a path or a name short wherever it is used. The lines of a
// section no reader takes are passed over whatever they hold.
bool Lettore::ZeroAmmesso(std::string_view line) const {
    if (line[0] == '[' || lettura_ == lGenerale || lettura_ == lSeriale || lettura_ == lPlc) return false;
    if (lettura_ == lNessuna) return true;
    const size_t eq = line.find('=');
    return eq != std::string_view::npos && line.find('\0') > eq;
}

void Lettore::ConservaVuote(std::string_view line) {
    size_t n = std::exchange(vuoteInSospeso_, 0);
    if (line[0] == '[') return;
    // The save writes one itself before an instruction-list project's symbol blocks.
    if (parola_ == "Debug" && line == "Operands:") --n;
    if (n == 0) return;
    if (lavoro_) throw Rinuncia{};
    for (size_t i = 0; i < n; ++i) {
        if (lettura_ == lGenerale && !modelloCaricato_) rimandate_.push_back({ultimaPresa_, std::string(), {}});
        else m().Conservate.Riga(nomeConservate_, ultimaPresa_, std::string_view(), voltaPresa_);
    }
}

// The blank line a save writes after the program before the next section is the file's, not the
// program's.
void Lettore::FineLadder() {
    std::vector<std::string>& righe = m().Plc.RigheLadder;
    if (lettura_ == lPlc && parola_ == "Ladde" && !righe.empty() && righe.back().empty()) righe.pop_back();
}

void Lettore::Intestazione(std::string_view nome) {
    FineLadder();
    ChiudiElenco();
    ChiudiOggetti();
    ChiudiMenu();
    ChiudiVoci();
    ChiudiSezioneVariabili();
    if (sezione_ == "Generale") Dimensiona();
    sezione_ = std::string(nome);
    parola_ = sezione_.substr(0, 5);
    lettura_ = LetturaDi(sezione_, parola_);
    nomeConservate_ = sezione_;
    sfondoLetto_ = scrittaLetta_ = false;
    if (o_.avanzamento) o_.avanzamento(CaptionSezione(sezione_), sezione_);
    numero_ = 0;
    auto numeroDopo = [&](size_t n) -> long {
        const std::string_view resto = Parte(sezione_, n);
        if (resto.empty() || resto.find_first_not_of("0123456789") != std::string_view::npos || resto.size() > 6)
            Errore(kRagioneSezioneSenzaNumero, sezione_);
        return ValoreCifre(resto);
    };
    if (sezione_ == "Generale") {
        if (generaleVisto_) Errore(kRagioneGeneraleDoppia);
        generaleVisto_ = true;
        return;
    }
    if (!generaleVisto_) return;
    // A section the save does not write for this model (a graphic one of a text terminal, a PLC's of
    // a terminal without one) goes back into the file as it stood, unread.
    if (dimensionato_ && lettura_ != lNessuna && !SezioneScritta(parola_, esito_.profilo, m().Dati)) {
        lettura_ = lNessuna;
        return;
    }
    struct Voce {
        const char* parola;
        size_t lunghezza;
        Sez sez;
    };
    static const Voce numerate[] = {
        {"Seria", 7, sSeriale}, {"Pagin", 6, sPagina},  {"varPa", 9, sVarPag},  {"Pulsa", 14, sPuls},
        {"TPuls", 15, sTPuls},  {"funzP", 10, sFunz},   {"varSt", 10, sVarSt},  {"varBi", 13, sVarBit},
        {"objSt", 5, sObjSt},   {"objBi", 6, sObjBit},  {"allar", 14, sAllar},  {"gAlla", 8, sGAll},
        {"alrmG", 15, sAlrmG},  {"MenuP", 10, sNumSez},
    };
    for (const Voce& x : numerate) {
        if (parola_ != x.parola) continue;
        numero_ = numeroDopo(x.lunghezza);
        // The save writes the number plainly ([Pagina1] for a [Pagina01] read): the lines kept here
        // are filed under the name it writes, or they would find no section to go back into.
        nomeConservate_ = sezione_.substr(0, x.lunghezza) + std::to_string(numero_);
        if (parola_ == "Seria") numero_ += 1;
        // A second copy of a section would be read over the first field by field, and the save would
        // keep the blend of the two. Menu sections repeat by design, one per menu.
        if (x.sez != sNumSez && !viste_[x.sez].insert(numero_).second)
            Errore(kRagioneSezioneDoppia, sezione_);
        break;
    }
    static const std::pair<const char*, Sez> plc[] = {
        {"VarEx", sVarEx}, {"CanCf", sCanCf}, {"Nodes", sNodes}, {"DomoI", sDomo},  {"Filtr", sFiltri},
        {"Timer", sTimer}, {"Count", sCount}, {"Debug", sDebug}, {"Ladde", sLadder}, {"Tabel", sTabel}};
    // A PLC section met twice would blend too: a second count line cuts the first section's list, a
    // second filter or timer line hides the first one's value, a second ladder program runs on from the first.
    for (const auto& [w, s] : plc)
        if (parola_ == w && !viste_[s].insert(0).second) Errore(kRagioneSezioneDoppia, sezione_);
    // Page-bound sections name a page, alarm or record the general section created.
    auto entro = [&](long max, const char* cosa) {
        if (numero_ < 1 || numero_ > max) {
            const std::string numero = std::to_string(numero_), massimo = std::to_string(max);
            Errore("section [" + sezione_ + "] names " + cosa + " " + numero + " beyond the project's " + massimo,
                   kRagioneOltreProgetto, sezione_, numero, massimo);
        }
    };
    if (!dimensionato_) return;
    const int np = Ub(L(1).Pagine);
    if (parola_ == "Pagin" || parola_ == "funzP" || parola_ == "varPa" || parola_ == "Pulsa" || parola_ == "TPuls" ||
        parola_ == "MenuP")
        entro(np, "page");
    else if (parola_ == "varSt") entro(Ub(L(1).VarStringhe), "string variable");
    else if (parola_ == "varBi") entro(Ub(L(1).VarBitStringhe), "bit-string variable");
    else if (parola_ == "objSt") entro(Ub(L(1).ObjStringhe), "string object");
    else if (parola_ == "objBi") entro(Ub(L(1).ObjBitStringhe), "bit-string object");
    else if (parola_ == "allar") entro(Ub(L(1).AllarmiTesto), "alarm");
    else if (parola_ == "gAlla" || parola_ == "alrmG") entro(Ub(L(1).PagineAllarmi), "alarm page");
    else if (parola_ == "Seria" && !SecondaPortaModello(m().Dati.Modello)) entro(Ub(m().PorteSeriali), "port");
    if (parola_ == "Debug") blocchiIl_ = false;
    // A page's menus are sections of one name, written in their order.
    if (parola_ == "MenuP") nomeConservate_ = NomeMenuConservato(numero_, ++menuLetti_[numero_]);
}

Lettore::Lettura Lettore::LetturaDi(const std::string& sezione, const std::string& w) {
    if (sezione.empty()) return lNessuna;
    if (sezione == "Generale") return lGenerale;
    if (w == "Seria") return lSeriale;
    if (w == "Pagin") return lPagina;
    if (w == "Image") return lImmagini;
    if (w == "funzP") return lOggetti;
    if (w == "varPa") return lVarPagina;
    if (w == "MenuP") return lMenu;
    if (w == "Pulsa") return lPulsanti;
    if (w == "TPuls") return lTPulsanti;
    if (w == "varSt" || w == "varBi" || w == "objSt" || w == "objBi") return lStringhe;
    if (w == "allar" || w == "gAlla") return lAllarmi;
    if (w == "alrmG") return lOggettiAllarme;
    if (w == "VarEx" || w == "CanCf" || w == "Nodes" || w == "DomoI" || w == "Filtr" || w == "Timer" ||
        w == "Count" || w == "Debug" || w == "Ladde" || w == "Tabel")
        return lPlc;
    return lNessuna;
}

bool Lettore::GeneraleScritta(std::string_view k) {
    // Before the kind of program is known a Ladder_Dir line is a ladder project's, whose save writes
    // its own: kept as well, it would come back twice.
    return ChiaveGeneraleScritta(k, esito_.profilo, m().Dati) || (k == "Ladder_Dir" && !programmazioneLetta_);
}

void Lettore::Riga(std::string_view k, std::string_view v, std::string_view whole) {
    chiaveRiga_ = k;
    rigaIntera_ = whole;
    if (sezione_.empty()) return;
    presa_ = true;
    voltaRiga_ = 0;
    if (lettura_ == lGenerale) {
        const bool modello = modelloCaricato_;
        Generale(k, v);
        if (presa_ && ChiaveGeneraleDelModello(k)) {
            // Written for some models only: before the model is known, decided once it is.
            if (!modello) {
                rimandate_.push_back({ultimaPresa_, std::string(whole), std::string(k)});
                presa_ = false;
            } else {
                ConservaSeNonScritta(GeneraleScritta(k));
            }
        }
        if (!modello && modelloCaricato_) {
            for (const Rimandata& r : rimandate_)
                if (r.chiave.empty() || !GeneraleScritta(r.chiave))
                    m().Conservate.Riga(nomeConservate_, r.dopo, r.riga);
            rimandate_.clear();
        }
        // The version line is written only by some saves: what followed it is kept after the line before.
        if (presa_ && k != "VersioneParvela") ultimaPresa_ = k;
        return;
    }
    if (!generaleVisto_) return;
    if (!dimensionato_) Errore(kRagionePrimaDelDimensionamento, sezione_);
    switch (lettura_) {
        case lSeriale:
            Seriale(k, v);
            break;
        case lPagina:
            PaginaSez(k, v);
            break;
        case lImmagini: return Immagini(k, v);
        case lOggetti:
            Oggetto(k, v, false);
            break;
        case lVarPagina:
            VarPagina(k, v);
            break;
        case lMenu:
            MenuSez(k, v);
            break;
        case lPulsanti:
            PulsantiSez(k, v);
            break;
        case lTPulsanti:
            TPulsantiSez(k, v);
            break;
        case lStringhe: return StringheSez(k, v);
        case lAllarmi:
            AllarmiSez(k, v);
            break;
        case lOggettiAllarme:
            Oggetto(k, v, true);
            break;
        case lPlc:
            PlcSez(k, v, whole);
            break;
        case lNessuna:
        case lGenerale: return;
    }
    if (presa_) {
        // The writer knows a line without "=" by the whole of it.
        ultimaPresa_ = k.empty() && !whole.empty() && whole[0] != '=' ? whole : k;
        voltaPresa_ = voltaRiga_;
    }
}

void Lettore::Fine() {
    if (riga == 0) throw Rifiuto(kRagioneVuoto);
    if (!generaleVisto_) throw Rifiuto(kRagioneSenzaGenerale);
    if (sezione_ == "Generale") Dimensiona();
    if (!dimensionato_) Errore(kRagioneMaiDimensionato);
    if (blocco_ != nessuno) Errore(kRagioneFineNelBlocco);
    ChiudiElenco();
    ChiudiOggetti();
    ChiudiMenu();
    ChiudiVoci();
    ChiudiSezioneVariabili();
    const ProfiloTerminale& t = esito_.profilo;
    DatiPlc& plc = m().Plc;
    // Without an interpreted ladder the closing End follows the embedded ladder lines directly. Blank
    // lines after it (an editor's last line end) leave the file whole.
    const bool fine = ultimaEnd_;
    // The closing line of a file whose last section is one kept whole is the save's to write.
    if (fine && sezioneIgnota_ && t.PlcPresente()) m().Conservate.TogliUltima("End");
    if (fine && !sezioneIgnota_ && t.PlcPresente()) m().Conservate.TogliUltimaDi(nomeConservate_, "End");
    // The blank lines after the closing line (an editor's last line end) are the file's too.
    if (parola_ == "Ladde") {
        auto& righe = plc.RigheLadder;
        size_t n = righe.size();
        while (n > 0 && righe[n - 1].empty()) --n;
        if (n > 0 && righe[n - 1] == "End") righe.resize(n - 1);
    }
    if (!lineEnd_) Errore(kRagioneSenzaFineRiga);
    if (t.PlcPresente() && !fine) Errore(kRagioneSenzaEnd);
    if (!t.PlcPresente() && !ultimaVuota_ && !(ultimaIntestazione_ && parola_ == "varBi"))
        Errore(kRagioneSezioneIncompleta);
    for (int s = 0; s < sNumSez; ++s) {
        const bool singola = s >= sVarEx;
        for (long i = 1; i <= attese_[s]; ++i) {
            const long chiave = singola ? 0 : (s == sSeriale ? i : i);
            if (!viste_[s].count(chiave))
                Errore(kRagioneSezioneMancante,
                       std::string(kNomiSezioni[s]) + (singola ? "" : std::to_string(s == sSeriale ? i - 1 : i)));
            if (singola) break;
        }
    }
    if (t.PlcPresente() && m().Dati.Programmazione != 0 && !viste_[sLadder].count(0))
        Errore(kRagioneSenzaLadder);
    if (t.PlcPresente() && m().Dati.Programmazione == 0 && !blocchiIl_)
        Errore(kRagioneSenzaSimboli);

    DatiProgetto& d = m().Dati;
    // A Ladder_Dir line in an instruction-list project names no list: the project's own, as the file
    // gave it, is the one its save writes back.
    if (plcDirLetto_ && t.PlcPresente() && d.Programmazione == 0) d.PLC_Dir = plcDir_;
    for (std::string* s : {&d.ComDelay, &d.RxDelay485, &d.EnaMotorePasso0, &d.EnaMotorePasso1, &d.EnaPWM,
                           &d.LocalAlarmAddr, &d.TCiclo})
        if (s->empty()) *s = "0";
    if (d.TimePWD.empty()) d.TimePWD = "300";
    // Kept as written, so nothing the user typed is lost; the open names them and the compile refuses them.
    esito_.fuoriCampo.clear();
    for (const std::string& f : OpzioniFuoriCampo(d)) esito_.fuoriCampo.push_back(comune::DaSingoloByte(f));
    for (std::string& f : MacroFuoriCampo(m())) esito_.fuoriCampo.push_back(std::move(f));
    // A port member the file left out reads as "0", as an empty one does; the second model port's
    // first port is kept as written. A file with that model's one section alone held no first port.
    if (SecondaPortaModello(d.Modello) && !viste_[sSeriale].empty() && !viste_[sSeriale].count(2)) {
        m().PorteSeriali[1] = PortaSeriale{};
        m().PorteSeriali[1].protocollo = "NO_PROTO";
    }
    for (int i = 1; i <= Ub(m().PorteSeriali); ++i) {
        if (PortaComeScritta(d.Modello, i)) continue;
        PortaSeriale& s = m().PorteSeriali[static_cast<size_t>(i)];
        for (std::string* x : {&s.protocollo, &s.baud, &s.parita, &s.bits, &s.stops, &s.indPlc, &s.indTerminale,
                               &s.serial, &s.plcArea, &s.nrPlc})
            if (x->empty()) *x = "0";
    }
    // Values the file left out read as a second load of the saved file would read them, so that
    // saving what was opened reaches a fixed point.
    for (int i = 1; i <= Ub(plc.Nodi); ++i)
        for (size_t k = 1; k <= 4; ++k) {
            NodoCan& nd = plc.Nodi[static_cast<size_t>(i)];
            if (nd.VarPDO[k].empty()) nd.VarPDO[k] = "0";
            if (nd.NumBytePDO[k].empty()) nd.NumBytePDO[k] = "0";
            if (nd.AddrPDO[k].empty()) nd.AddrPDO[k] = "DATA." + std::to_string(499 + k);
        }
    if (t.Colori()) {
        auto zero = [](auto& s) {
            if (s.empty()) s.assign(1, '0');
        };
        // Each page's objects and keys in every language, a page at a time: pages are apart.
        PerPagine(Ub(L(1).Pagine), filiFine, [&](int da, int a) {
            for (int pg = da; pg <= a; ++pg) {
                for (int o = 1; o <= Ub(L(1).Pagine[static_cast<size_t>(pg)].FunzioniGrafiche); ++o) {
                    FunzioneGrafica& f = L(1).Pagine[static_cast<size_t>(pg)].FunzioniGrafiche[static_cast<size_t>(o)];
                    // Compared in place: a large project has hundreds of thousands of objects.
                    if (comune::UgualiSenzaMaiuscole(f.Tipo, "TEXT")) {
                        for (int l = 1; l <= nl_; ++l) {
                            auto& ogg = L(l).Pagine[static_cast<size_t>(pg)].FunzioniGrafiche;
                            if (o > Ub(ogg)) continue;
                            FunzioneGrafica& x = ogg[static_cast<size_t>(o)];
                            zero(x.ForeColor), zero(x.BackColor), zero(x.ThirdColor);
                        }
                    } else {
                        zero(f.ForeColor), zero(f.BackColor), zero(f.ThirdColor);
                        if (comune::UgualiSenzaMaiuscole(f.Tipo, "VAR")) zero(f.FourthColor);
                    }
                }
                for (int l = 1; l <= nl_; ++l)
                    for (auto& k : L(l).Pagine[static_cast<size_t>(pg)].PulsantiGrafici)
                        for (size_t j = 1; j < k.Testi.size(); ++j) zero(k.Testi[j].ForeColor), zero(k.Testi[j].BackColor);
            }
        });
    }
    if (t.PlcPresente()) {
        // An input the file has no line for takes a new project's filter, not 0: the terminal takes a
        // 0 for no filtering at all.
        for (size_t i = 0; i < plc.Filtri.size(); ++i)
            plc.Filtri[i] = i < filtri_.size() ? std::min<int16_t>(filtri_[i], 16) : int16_t(1);
        for (size_t i = 0; i < plc.Timers.size(); ++i) plc.Timers[i] = i < timer_.size() ? timer_[i] : 0;
        for (size_t i = 0; i < plc.Counters.size(); ++i) plc.Counters[i] = i < contatori_.size() ? contatori_[i] : 0;
    }
    // A key's port as the file stored it is kept; only a free macro with no port gets the main one.
    ImpostaMacroDefault(m(), t, false, true);
    if (!t.SenzaDisplay()) CreaArrayZeroPagina(m());
    if (t.Touch()) PuliziaPulsantiGraph(m());
    // Kept as written too: the open names them and the compile refuses them. The two lists read the
    // model only, a large file's side by side.
    const auto valori = [this] {
        std::vector<std::string> v = ValoriFuoriCampo(m());
        for (std::string& f : MenuTastiFuoriCampo(m())) v.push_back(std::move(f));
        return v;
    };
    if (filiFine > 0) {
        auto altri = std::async(std::launch::async, valori);
        esito_.oggettiFuoriCampo = OggettiFuoriCampo(m());
        esito_.valoriFuoriCampo = altri.get();
    } else {
        esito_.valoriFuoriCampo = valori();
        esito_.oggettiFuoriCampo = OggettiFuoriCampo(m());
    }
    m().Flag = FlagProgetto{};
}

size_t ImprontaLunga(std::string_view s) {
    constexpr uint64_t k = 0x9E3779B97F4A7C15ull;
    auto parola = [](const char* p) {
        uint64_t w;
        std::memcpy(&w, p, sizeof w);
        return w;
    };
    auto mescola = [&](uint64_t h, uint64_t w) {
        h = (h ^ w) * k;
        return h ^ (h >> 32);
    };
    uint64_t h[4] = {s.size(), k, ~k, s.size() * k};
    const char* p = s.data();
    size_t n = s.size();
    for (; n >= 32; p += 32, n -= 32)
        for (int i = 0; i < 4; ++i) h[i] = mescola(h[i], parola(p + 8 * i));
    // The last 32 bytes once more cover what is left: every text hashed here is longer than that.
    static_assert(kTestoLungo >= 32);
    p = s.data() + s.size() - 32;
    for (int i = 0; i < 4; ++i) h[i] = mescola(h[i], parola(p + 8 * i));
    auto ruota = [](uint64_t x, int r) { return (x << r) | (x >> (64 - r)); };
    uint64_t x = h[0] ^ ruota(h[1], 17) ^ ruota(h[2], 31) ^ ruota(h[3], 47);
    x ^= x >> 33;
    x *= 0xFF51AFD7ED558CCDull;
    x ^= x >> 33;
    x *= 0xC4CEB9FE1A85EC53ull;
    return static_cast<size_t>(x ^ (x >> 33));
}

}  // namespace lettura

int CaptionSezione(const std::string& sezione) {
    static const std::pair<const char*, int> captions[] = {
        {"Gener", 291}, {"Seria", 292}, {"Pagin", 293}, {"varPa", 294}, {"Pulsa", 295}, {"TPuls", 295},
        {"funzP", 296}, {"varSt", 297}, {"varBi", 298}, {"objSt", 299}, {"objBi", 300}, {"allar", 301},
        {"gAlla", 302}, {"alrmG", 302}, {"MenuP", 293}, {"VarEx", 803}, {"Nodes", 416}, {"Filtr", 303},
        {"Timer", 304}, {"Count", 304}, {"Debug", 305}, {"Ladde", 813}, {"Tabel", 836}};
    const std::string w = sezione.substr(0, 5);
    for (const auto& [parola, id] : captions)
        if (w == parola) return id;
    return 293;
}

bool LeggiReale(std::string_view s, double& out) {
    // Files saved under a decimal comma are read too.
    std::string t(s);
    for (char& c : t)
        if (c == ',') c = '.';
    const std::optional<double> d = comune::NumeroDecimale(t);
    if (!d) return false;
    out = *d;
    return true;
}

namespace {

using lettura::Danno;
using lettura::Lettore;
using lettura::kMsgNonValido;

// Runs a read and turns its refusal into the result, with the line it stopped at.
template <class F>
EsitoLettura Esegui(Lettore& r, F&& leggi) {
    try {
        leggi();
        r.Esito().ok = true;
    } catch (const Danno& d) {
        EsitoLettura e;
        e.messaggio = d.messaggio;
        e.riga = d.riga > 0 ? d.riga : r.riga;
        e.dettaglio = d.dettaglio;
        e.numero = d.numero;
        e.motivo = d.motivo;
        return e;
    } catch (const std::bad_alloc&) {
        EsitoLettura e;
        e.messaggio = kMsgNonValido;
        e.riga = r.riga;
        const lettura::Danno d = lettura::Rifiuto(lettura::kRagioneMemoria);
        e.dettaglio = d.dettaglio;
        e.motivo = d.motivo;
        return e;
    }
    return std::move(r.Esito());
}

constexpr size_t kFileGrande = 8u << 20;
constexpr size_t kPassoHeap = 32u << 20;
// Past this size the sections are read by several threads: below it, starting them costs more than
// they save (measured whole processes: 1.5 times one thread's time at 8 MB, 1.1 at 16, 0.9 at 32).
constexpr size_t kFileParallelo = 24u << 20;

// Hands the reader each line as soon as it is whole, so the file's bytes are never all held at once.
// With `ripresa`, stops at the header that sizes the model and gives its offset, or 0 when it read
// the file to its end.
void LeggiPezzi(Lettore& r, int fd, size_t limite, platform::CrescitaGrande& heap, size_t* ripresa = nullptr) {
    size_t capacita = 1 << 20, n = 0, totale = 0;
    std::unique_ptr<char[]> buf(new char[capacita]);  // not cleared: every byte used is read first
    for (;;) {
        if (n == capacita) {  // one line longer than the buffer
            std::unique_ptr<char[]> piu(new char[capacita * 2]);
            std::memcpy(piu.get(), buf.get(), n);
            buf = std::move(piu);
            capacita *= 2;
        }
        const ssize_t letti = ::read(fd, buf.get() + n, capacita - n);
        if (letti < 0 && errno == EINTR) continue;
        if (letti < 0) {
            const int numero = errno;
            throw Danno{kMsgNonValido, std::string("the file cannot be read: ") + std::strerror(numero), 0, numero};
        }
        if (letti == 0) break;
        n += static_cast<size_t>(letti);
        // A file that grows while it is read is held to the bound as well.
        totale += static_cast<size_t>(letti);
        if (totale > limite) throw Danno{kMsgNonValido, "the file is larger than a project may be", 0, EFBIG};
        // The lines up to the last line end are whole, unless that end is a CR whose LF may follow.
        size_t fine = n;
        while (fine > 0 && buf[fine - 1] != '\n' && (buf[fine - 1] != '\r' || fine == n)) --fine;
        if (fine == 0) continue;
        for (const std::string_view line : comune::RigheTesto(std::string_view(buf.get(), fine))) {
            if (ripresa && !line.empty() && line[0] == '[' && r.PrimaDelDimensionamento()) {
                *ripresa = totale - n + static_cast<size_t>(line.data() - buf.get());
                return;
            }
            r.Linea(line, true);
        }
        std::memmove(buf.get(), buf.get() + fine, n - fine);
        n -= fine;
        heap.Consiglia();
    }
    const comune::RigheTesto resto(std::string_view(buf.get(), n));
    for (auto it = resto.begin(); it != resto.end(); ++it) r.Linea(*it, it.Terminata());
    r.Fine();
    if (ripresa) *ripresa = 0;
}

// How many threads read a file's sections beside this one: none on a machine whose processors are
// all busy already, where they would only wait for the one the main thread needs, nor where fewer
// than two can start, as a single one does not earn what handing its work over costs.
int FiliLettura(const OpzioniLettura& o, size_t dimensione) {
    if (o.fili > 0) return std::min(o.fili, 8) - (o.fili == 1 ? 1 : 0);
    if (dimensione < kFileParallelo || platform::ProcessoriLiberi() == 0) return 0;
    const int fili = std::min(4, platform::Processori() - 1);
    return fili >= 2 ? fili : 0;
}

}  // namespace

EsitoLettura LeggiFileProgetto(const std::filesystem::path& file, const CaricaProfilo& profili,
                               const OpzioniLettura& o) {
    auto rifiuto = [&](const std::string& perche, int numero) {
        EsitoLettura e;
        e.messaggio = kMsgNonValido;
        e.dettaglio = perche;
        e.numero = numero;
        return e;
    };
    // Opened without waiting, so that a pipe with no writer cannot hold the open itself.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        const int numero = errno;
        return rifiuto(std::string("the file cannot be opened: ") + std::strerror(numero), numero);
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return S_ISDIR(st.st_mode) ? rifiuto("the path is a folder, not a regular file", EISDIR)
                                   : rifiuto("the path is not a regular file (a device or a pipe)", EINVAL);
    }
    const size_t limite = comune::LimiteFileEsterno(comune::TipoFileEsterno::Progetto);
    if (static_cast<std::uintmax_t>(st.st_size) > limite) {
        ::close(fd);
        return rifiuto("the file is larger than the " + std::to_string(limite >> 20) + " MB a project may hold", EFBIG);
    }
    Lettore r(profili, o);
    r.dimensione = static_cast<size_t>(st.st_size);
    // A large project's model is tens of megabytes built in one go: let the heap grow for it in large,
    // huge-page steps. Small files keep the allocator as it is.
    platform::CrescitaGrande heap(r.dimensione >= kFileGrande ? kPassoHeap : 0, false, true);
    r.heap = &heap;
    const int fili = FiliLettura(o, r.dimensione);
    EsitoLettura e = Esegui(r, [&] {
        if (fili == 0) return LeggiPezzi(r, fd, limite, heap);
        size_t ripresa = 0;
        LeggiPezzi(r, fd, limite, heap, &ripresa);
        if (ripresa > 0) lettura::LeggiInParallelo(r, fd, ripresa, limite, fili, heap);
    });
    ::close(fd);
    return e;
}

EsitoLettura LeggiProgetto(std::string_view bytes, const CaricaProfilo& profili, const OpzioniLettura& o) {
    Lettore r(profili, o);
    return Esegui(r, [&] { r.Leggi(bytes); });
}

}  // namespace parvela::progetto
