// Writer of the project file.
#include "common/Testo.h"

#include "project/FileProgetto.h"
#include "project/PortaComeScritta.h"
#include "project/PuliziaImmagini.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>
#include <optional>
#include "project/StringaImmagine.h"
#include "project/Tavolozza.h"
#include "project/Testi.h"
#include "project/TipiGrafici.h"

namespace parvela::progetto {

namespace {

const char* kVero = "True";
const char* kFalso = "False";

// Builds the whole file text in out_ and reports its lines to conservate_, which works on the same
// buffer. ScriviProgetto fixes the order of the calls; most methods end their sections with Vuota,
// but SezioniPlc may leave its last one open for Fine to complete.
class Scrittore {
public:
    Scrittore(const ModelloProgetto& p, const ProfiloTerminale& t) : p_(p), t_(t), conservate_(p.Conservate, out_) {
        out_.reserve(1 << 20);
    }

    // `nomeConservate`: the name a header's kept lines are filed under, when not its own (the reader's).
    void Riga(std::string_view s, std::string_view nomeConservate = {}) {
        // A header is any line that begins with '['. Its name is taken without the brackets:
        // [Generale] has 10 characters, so 8 are kept from position 1. Without a closing bracket
        // only the first character is dropped, and a lone bracket gives an empty name.
        const bool intestazione = !s.empty() && s[0] == '[';
        if (intestazione)
            conservate_.Sezione(!nomeConservate.empty() ? nomeConservate
                                                        : s.substr(1, s.size() > 1 && s.back() == ']' ? s.size() - 2 : s.size() - 1));
        const size_t start = out_.size();
        out_.append(s);
        Pulisci(start);
        out_ += "\r\n";
        // conservate_ hears of a section before its header is appended, but of a line only after
        // it, so both calls must keep their side of the append. The key of a plain line is the
        // text before the first '='; "End_Operands" has none, so the whole line is the key.
        if (intestazione) conservate_.Chiave({});
        else if (conservate_.Aperta()) conservate_.Chiave(s.substr(0, s.find('=')));
    }
    // The line is cleaned before its own ending is added, since Pulisci would turn that ending
    // into spaces too.
    void KV(std::string_view k, std::string_view v) {
        const size_t start = out_.size();
        out_.append(k).append(1, '=').append(v);
        Pulisci(start);
        out_ += "\r\n";
        conservate_.Chiave(k);
    }
    // A value can never hold a line break: it would start a new line, perhaps a header.
    void Pulisci(size_t start) {
        // Each break character becomes one space, so a CR LF pair leaves two and the length does
        // not change. The search resumes at the same index, which now holds a space.
        for (size_t i = out_.find_first_of("\r\n", start); i != std::string::npos; i = out_.find_first_of("\r\n", i))
            out_[i] = ' ';
    }
    void KV(std::string_view k, long v) { KV(k, std::to_string(v)); }
    // FineSezione comes first, so whatever it adds to out_ lies before the blank line that ends
    // the section. A blank line inside an open section must be appended to out_ directly instead.
    void Vuota() {
        conservate_.FineSezione();
        out_ += "\r\n";
    }
    // Whatever the file held that was not written back yet, before the closing line.
    void Fine() { conservate_.Fine(); }
    std::string& Out() { return out_; }

    void Generale(const OpzioniScrittura& o);
    void ValoriDomotica(const DatiProgetto& d);
    void Seriali();
    void Pagine();
    void FunzPagine();
    void VarPagine();
    void Menu();
    void Pulsanti();
    void TPulsanti();
    void Stringhe();
    void Allarmi();
    void SezioniPlc();

private:
    // Language 1 sets the number and order of pages, records and alarms; the others add their
    // texts and, for some objects, fonts and colours. Entry 1 must exist, which ScriviProgetto
    // makes sure of before it builds a writer.
    const Lingua& L1() const { return p_.Lingue[1]; }
    int NL() const { return Ub(p_.Lingue); }
    // A picture table's entry: on a graphic terminal the picture its registry number names, on a text
    // terminal the number of one of the terminal's own pictures, as it stands.
    const std::string& Figura(const std::string& numero) const { return t_.Grafico() ? Immagine(numero) : numero; }
    const std::string& Immagine(const std::string& numero) const {
        // A picture number that names no registered picture is written empty rather than followed.
        static const std::string nessuna;
        // Only plain digits are followed, so "-1" and "3a" give the empty picture while "007"
        // means 7. Stopping above 1000000 keeps n from overflowing on a long digit string: the
        // most it can reach is 10000009. An empty string passes the loop and is caught by the test
        // after it.
        long n = 0;
        for (char c : numero) {
            if (c < '0' || c > '9') return nessuna;
            n = n * 10 + (c - '0');
            if (n > 1000000) return nessuna;
        }
        if (numero.empty() || n < 1 || n > Ub(p_.RegistroImmagini)) return nessuna;
        return p_.RegistroImmagini[static_cast<size_t>(n)];
    }
    void Oggetti(const std::vector<FunzioneGrafica>& l1, int pagina, bool allarme);
    void SezionePagina(const char* parola, std::vector<Pagina> Lingua::*lista, int i);
    // The cell lines of page `pagina` of language `l`: LLLL + CCCC = text, blank cells left out.
    void Celle(std::vector<Pagina> Lingua::*lista, int pagina, int l) {
        const auto& pag = p_.Lingue[static_cast<size_t>(l)].*lista;
        if (pagina > Ub(pag)) return;
        const std::string LL = Zeri(l, 4);
        const auto& celle = pag[static_cast<size_t>(pagina)].Celle;
        const bool pagine = lista == &Lingua::Pagine;
        // Cells count from 1, so cell 17 of language 2 has the key 00020017. Graphic alarm pages
        // write their cells as they stand, without ValoreCella.
        for (int c = 1; c <= Ub(celle); ++c) {
            const std::string_view t = celle[static_cast<size_t>(c)].Carattere;
            if (!Vuoto(t)) KV(LL + Zeri(c, 4), pagine ? ValoreCella(t) : t);
        }
    }
    // A page or text-alarm cell read from an empty value holds the character with code 0: it goes
    // back out as that empty value, so the file stays text and an unedited one is written as read.
    static std::string_view ValoreCella(std::string_view t) { return t == std::string_view("\0", 1) ? std::string_view() : t; }

    // Both are references: the model and the profile must outlive the writer.
    const ModelloProgetto& p_;
    const ProfiloTerminale& t_;
    // Must be declared before conservate_: members are built in this order, and conservate_ is
    // given out_.
    std::string out_;
    comune::RipristinoRighe conservate_;
};

// Whether bit-string record `n` holds anything besides its name: its port, PLC index or a text (of
// language 1 for objects, whose other languages repeat it).
bool RecordBitConTesti(const ModelloProgetto& p, const std::vector<VarBitStringa> Lingua::*lista, int n, bool oggetto) {
    // Record n must exist in language 1; other languages may hold fewer records and are then
    // skipped. Port and PLC index are read from language 1 only, and the search covers slots 1 to
    // 16, not slot 0.
    const VarBitStringa& b = (p.Lingue[1].*lista)[static_cast<size_t>(n)];
    if (!b.Com.empty() || !b.IndPlc.empty()) return true;
    const int lingue = oggetto ? 1 : Ub(p.Lingue);
    for (int l = 1; l <= lingue; ++l) {
        const auto& ll = p.Lingue[static_cast<size_t>(l)].*lista;
        if (n > Ub(ll)) continue;
        const VarBitStringa& x = ll[static_cast<size_t>(n)];
        for (int k = 1; k <= 16; ++k)
            if (!x.Vero[static_cast<size_t>(k)].empty() || !x.Falso[static_cast<size_t>(k)].empty()) return true;
    }
    return false;
}

// A colour the reader takes to the terminal palette's nearest, written as that colour: the first save
// of a colour the palette lacks (a new alarm's frame) is then the file its reopen saves. What is no
// whole number stays as it is.
std::string ColoreLetto(const std::string& c) {
    // from_chars must use up the whole string: "12a" stops at the a and is returned unchanged, as
    // are an empty string, one with a leading space or plus sign, and a number outside 32 bits. A
    // negative number goes on to ColoreTavolozza.
    int32_t n = 0;
    const char* fine = c.data() + c.size();
    const auto [fermo, errore] = std::from_chars(c.data(), fine, n);
    if (c.empty() || errore != std::errc() || fermo != fine) return c;
    return ColoreTavolozza(n, 1);
}

// The value written for a member that must not be empty in the file; the model is left as it is.
std::string_view ZeroSeVuoto(const std::string& s, std::string_view fallback = "0") {
    // The result is a view of s or of the fallback, so it lasts only as long as that text; the
    // callers pass it straight on to KV, which copies it.
    return s.empty() ? fallback : std::string_view(s);
}

// Serves both branches of Generale. Com_T_Recover is left out here because the CANopen branch has
// already written it by the time of this call.
void Scrittore::ValoriDomotica(const DatiProgetto& d) {
    KV("RxDelay485", ZeroSeVuoto(d.RxDelay485));
    KV("EnaMotorePasso0", ZeroSeVuoto(d.EnaMotorePasso0));
    KV("EnaMotorePasso1", ZeroSeVuoto(d.EnaMotorePasso1));
    KV("EnaPWM", ZeroSeVuoto(d.EnaPWM));
}

// Which keys appear depends on the terminal profile, the model name, the programming mode and the
// options. A key that comes to depend on the model here needs a matching row in kChiaviDelModello,
// from which ChiaveGeneraleScritta answers.
void Scrittore::Generale(const OpzioniScrittura& o) {
    const DatiProgetto& d = p_.Dati;
    Riga("[Generale]");
    KV("NomeProgetto", d.NomeProgetto);
    // Only this exact model is renamed, and only in the file, so the later tests on d.Modello
    // still see the stored name. The value has an equals sign of its own, as in
    // Modello=Model=WYL_41, so the line must be split at the first one.
    KV("Modello", d.Modello == "Model=WYL_41R" ? std::string("Model=WYL_41") : d.Modello);
    if (o.ScriviVersione) KV("VersioneParvela", o.Versione);
    KV("InfoAzienda", d.InfoAzienda);
    KV("InfoStabilimento", d.InfoStabilimento);
    KV("InfoProgetto", d.InfoProgetto);
    KV("InfoVersione", d.InfoVersione);
    KV("InfoAutore", d.InfoAutore);
    KV("InfoNote", d.InfoNote);
    KV("MultiPort", d.MultiPort);
    KV("MultiPlc", d.MultiPlc);
    KV("Beeper", d.Beeper);
    KV("BeepAlarm", d.BeepAlarm);
    KV("Pipeline", d.Pipeline);
    KV("LocalHandShake", d.LocalHandShake);
    KV("Clock", d.Clock);
    KV("NumKey", d.NumKey);
    KV("MainCom", d.MainCom);
    KV("iniPage", d.iniPage);
    KV("iniDelay", d.iniDelay);
    KV("allScroll", d.allScroll);
    KV("ComDelay", ZeroSeVuoto(d.ComDelay));
    KV("Espansioni", d.Espansioni);
    KV("TCiclo", ZeroSeVuoto(d.TCiclo));
    KV("Programmazione", d.Programmazione);
    KV("Dac_GSM", d.Dac_GSM);
    KV("ModBusWriteMode", d.ModBusWriteMode);
    KV("PipeHex", d.PipeHex);
    KV("DisplayRemoto", d.DisplayRemoto);
    // The CANopen branch writes all six serial timers; the other writes only timer 0, and just for
    // an interpreted terminal. ShowVersion stands in both, but a terminal takes one branch, so it
    // comes out once at most.
    if (t_.CanOpen()) {
        KV("BaudCAN", d.BaudCAN);
        KV("ProtoCAN", d.ProtoCAN);
        for (int i = 0; i < 6; ++i) KV("TimerVarExtCOM_" + std::to_string(i), d.TimerVarExtCOM[static_cast<size_t>(i)]);
        KV("TimerVarExtCAN_0", d.TimerVarExtCAN_0);
        KV("Guard_Time", d.Guard_Time);
        KV("Life_Time", d.Life_Time);
        KV("Sync_Num", d.Sync_Num);
        KV("Time_Update", d.Time_Update);
        KV("Time_Monitor", d.Time_Monitor);
        KV("Can_T_Recover", d.Can_T_Recover);
        KV("Com_T_Recover", d.Com_T_Recover);
        KV("BackgroundAlarm", d.BackgroundAlarm);
        KV("ShowVersion", d.ShowVersion);
        KV("StoricoAllarmi", d.StoricoAllarmi);
        // A model with home automation as well keeps what its set-up sends of it.
        if (t_.DomoticaSi()) ValoriDomotica(d);
    } else {
        if (t_.Interpretato()) {
            KV("ShowVersion", d.ShowVersion);
            KV("TimerVarExtCOM_0", d.TimerVarExtCOM[0]);
        }
        if (t_.DomoticaSi()) {
            KV("Com_T_Recover", d.Com_T_Recover);
            ValoriDomotica(d);
        }
    }
    if (t_.Arm()) {
        for (int i = 0; i < 4; ++i) KV("IP_Addr_" + std::to_string(i), d.IP_Addr[static_cast<size_t>(i)]);
        KV("IP_Port", d.IP_Port);
        KV("TimePWD", ZeroSeVuoto(d.TimePWD, "300"));
    }
    if (Contiene(d.Modello, "QO_660")) KV("LedAlarm", d.LedAlarm);
    if (t_.PlcPresente()) {
        // One of the two directory keys is written, never both. SezioniPlc makes the same test to
        // choose between the ladder lines and the symbol blocks, so the two places must agree.
        if (d.Programmazione == 0)
            KV("PLC_Dir", d.PLC_Dir);
        else
            Riga("Ladder_Dir=None");
        KV("Modem_0", d.Modem_0);
        KV("Modem_1", d.Modem_1);
    } else {
        KV("LocalAlarmAddr", d.LocalAlarmAddr);
    }
    if (Maiuscolo(d.Modello) == "MODEL=WYL_37") KV("AD7730_Polar", d.AD7730_Polar);
    if (t_.CanOpen()) KV("TimePID", d.TimePID);
    if (t_.CanOpen() || t_.DomoticaSi()) {
        KV("IniWrDataEnable", d.IniWrDataEnable);
        KV("FinWrDataEnable", d.FinWrDataEnable);
    }
    if (t_.Colori()) {
        KV("ForeColorSelected", d.ForeColorSelected);
        KV("BackColorSelected", d.BackColorSelected);
    }
    // The two arrays are read by the same index, so a pipe added to one needs the same place in
    // the other, and the loop limit of 8 must grow with them.
    const std::string* pipes[] = {&d.pipe_0to1_0, &d.pipe_0to1_1, &d.pipe_0to1_n, &d.pipe_0to1_t,
                            &d.pipe_1to0_0, &d.pipe_1to0_1, &d.pipe_1to0_n, &d.pipe_1to0_t};
    const char* nomiPipe[] = {"pipe_0to1_0", "pipe_0to1_1", "pipe_0to1_n", "pipe_0to1_t",
                              "pipe_1to0_0", "pipe_1to0_1", "pipe_1to0_n", "pipe_1to0_t"};
    for (int i = 0; i < 8; ++i) {
        KV(nomiPipe[i], ZeroSeVuoto(*pipes[i]));
    }
    KV("setCaratteri", d.setCaratteri);
    KV("NSeriali", Ub(p_.PorteSeriali));
    KV("NLingue", NL());
    for (int l = 1; l <= NL(); ++l) KV("Lingua" + std::to_string(l), p_.Lingue[static_cast<size_t>(l)].Nome);
    KV("NPagine", Ub(L1().Pagine));
    KV("NAllarmi", Ub(L1().AllarmiTesto));
    KV("NAllarmiGraph", Ub(L1().PagineAllarmi));
    KV("NBitStringa", Ub(L1().VarBitStringhe));
    KV("NVarStringa", Ub(L1().VarStringhe));
    KV("NVarObj", Ub(L1().ObjStringhe));
    KV("NVarBitObj", Ub(L1().ObjBitStringhe));
    // The cell and object counts are those of page 1, or 0 when there is no page to read. On a
    // graphic terminal FunzPagine writes each page's own object count as well.
    KV("NCelle", Ub(L1().Pagine) >= 1 ? Ub(L1().Pagine[1].Celle) : 0);
    KV("NfunzGraph", Ub(L1().Pagine) >= 1 ? Ub(L1().Pagine[1].FunzioniGrafiche) : 0);
    Vuota();
}

void Scrittore::Seriali() {
    for (int i = 1; i <= Ub(p_.PorteSeriali); ++i) {
        const PortaSeriale& s = p_.PorteSeriali[static_cast<size_t>(i)];
        // Ports count from 1 in the model and from 0 in the file, so the port at index 1 becomes
        // [Seriale0]. PortaComeScritta is asked with the model's index.
        Riga("[Seriale" + std::to_string(i - 1) + "]");
        // A member the options leave empty (one its protocol does not use) reads back as "0", and is
        // written so: the first save of a new project is then the file its reopen saves.
        const bool crudo = PortaComeScritta(p_.Dati.Modello, i);
        // The choice is made per port: either all ten values go out as stored, empty ones
        // included, or each empty one becomes 0.
        auto M = [crudo](const std::string& x) { return crudo ? std::string_view(x) : ZeroSeVuoto(x); };
        KV("baud", M(s.baud));
        KV("bits", M(s.bits));
        KV("indPlc", M(s.indPlc));
        KV("indTerminale", M(s.indTerminale));
        KV("parita", M(s.parita));
        KV("protocollo", M(s.protocollo));
        KV("stops", M(s.stops));
        KV("serial", M(s.serial));
        KV("plcArea", M(s.plcArea));
        KV("nrPlc", M(s.nrPlc));
        Vuota();
    }
}

void Scrittore::Pagine() {
    for (int i = 1; i <= Ub(L1().Pagine); ++i) SezionePagina("Pagina", &Lingua::Pagine, i);
}

// A page or graphic alarm page: language 1's header repeated under every language number, then that
// language's cells.
void Scrittore::SezionePagina(const char* parola, std::vector<Pagina> Lingua::*lista, int i) {
    // The pointer to member tells normal pages from graphic alarm pages, so one body serves Pagine
    // and Allarmi. A name or colour that differs in another language is not written, and a
    // language without this page still gets the header lines, only no cells.
    const bool allarme = lista == &Lingua::PagineAllarmi;
    const Pagina& h = (L1().*lista)[static_cast<size_t>(i)];
    Riga("[" + std::string(parola) + std::to_string(i) + "]");
    for (int l = 1; l <= NL(); ++l) {
        const std::string LL = Zeri(l, 4);
        KV(LL + "Nome", h.Nome);
        // On an alarm page of a colour terminal Attributi is treated as a colour and goes through
        // the palette; otherwise it is written as it stands.
        KV(LL + "Attributi", allarme && t_.Colori() ? ColoreLetto(h.Attributi) : h.Attributi);
        if (t_.Colori()) {
            KV(LL + "ColoreSfondo", ColoreLetto(h.ColoreSfondo));
            KV(LL + (allarme ? "ForeAlarm" : "ForeScritta"), ColoreLetto(h.ForeScritta));
            if (allarme) KV(LL + "BackAlarm", ColoreLetto(h.BackAlarm));
        }
        Celle(lista, i, l);
    }
    Vuota();
}

void Scrittore::Oggetti(const std::vector<FunzioneGrafica>& l1, int pagina, bool allarme) {
    // Each line of object 3 starts with 0003. What differs by language carries the language number
    // in the value, so a key such as 0003Font can occur several times in one section. The callers
    // have written the header and the count; this method closes the section.
    for (int o = 1; o <= Ub(l1); ++o) {
        const FunzioneGrafica& f = l1[static_cast<size_t>(o)];
        const std::string OO = Zeri(o, 4);
        // The reader counts objects by their Tipo line, so it is written even when blank. A grid frame
        // is stored as "WINKEY" where the reader turns that back; elsewhere (a model changed, a project
        // read back from a terminal) its own word keeps it a grid frame, which the reader takes as it is.
        KV(OO + "Tipo", f.Tipo == "WINKEYGRID" && ModelloCorniceGriglia(p_.Dati.Modello) ? std::string("WINKEY") : f.Tipo);
        KV(OO + "Modo", Vuoto(f.Modo) ? std::string("DRAW") : f.Modo);
        if (!Vuoto(f.X)) KV(OO + "X", f.X);
        if (!Vuoto(f.Y)) KV(OO + "Y", f.Y);
        if (!Vuoto(f.Attr)) KV(OO + "Attr", f.Attr);
        if (!Vuoto(f.Attr2)) KV(OO + "Attr2", f.Attr2);
        if (!Vuoto(f.Attr3)) KV(OO + "Attr3", f.Attr3);
        const std::string tipo = Maiuscolo(f.Tipo);
        // A language that lacks the page or the object falls back on language 1's. The page test
        // must stand before the object test, which indexes that page.
        auto copia = [&](int l) -> const FunzioneGrafica& {
            const Lingua& lin = p_.Lingue[static_cast<size_t>(l)];
            const auto& pag = allarme ? lin.PagineAllarmi : lin.Pagine;
            if (pagina > Ub(pag) || o > Ub(pag[static_cast<size_t>(pagina)].FunzioniGrafiche)) return f;
            return pag[static_cast<size_t>(pagina)].FunzioniGrafiche[static_cast<size_t>(o)];
        };
        // A blank colour is left out on alarm pages but still gets its line on normal ones.
        auto colore = [&](const char* k, const std::string& prefix, const std::string& v) {
            if (!allarme || !Vuoto(v)) KV(OO + k, prefix + ColoreLetto(v));
        };
        if (tipo == "TEXT") {
            // A text object may differ by language in font, colours and text, so each language
            // gets its own lines: font 5 of object 1 in language 2 gives 0001Font=0002;5. Car
            // joins the language number directly, without a semicolon.
            for (int l = 1; l <= NL(); ++l) {
                const FunzioneGrafica& fl = copia(l);
                const std::string LL = Zeri(l, 4);
                if (t_.Colori()) {
                    KV(OO + "Font", LL + ";" + std::to_string(fl.Font));
                    colore("ForeColor", LL + ";", fl.ForeColor);
                    colore("BackColor", LL + ";", fl.BackColor);
                    colore("ThirdColor", LL + ";", fl.ThirdColor);
                }
                if (!Vuoto(fl.Car)) KV(OO + "Car", LL + fl.Car);
            }
        } else if (tipo == "VAR" && !allarme) {
            // A variable has one font and one set of colours, filed under language 0001, and only
            // Car is written per language. A variable on an alarm page does not come here: it
            // falls to the last branch, which writes neither FourthColor nor Car.
            if (t_.Colori()) {
                KV(OO + "Font", "0001;" + std::to_string(f.Font));
                KV(OO + "ForeColor", "0001;" + ColoreLetto(f.ForeColor));
                KV(OO + "BackColor", "0001;" + ColoreLetto(f.BackColor));
                KV(OO + "ThirdColor", "0001;" + ColoreLetto(f.ThirdColor));
                KV(OO + "FourthColor", "0001;" + ColoreLetto(f.FourthColor));
            }
            for (int l = 1; l <= NL(); ++l) {
                const FunzioneGrafica& fl = copia(l);
                if (!Vuoto(fl.Car)) KV(OO + "Car", Zeri(l, 4) + fl.Car);
            }
        } else if (t_.Colori()) {
            KV(OO + "Font", "0001;" + std::to_string(f.Font));
            colore("ForeColor", "0001;", f.ForeColor);
            colore("BackColor", "0001;", f.BackColor);
            colore("ThirdColor", "0001;", f.ThirdColor);
        }
        const std::string_view map = ImmagineOggetto(p_.RegistroImmagini, f);
        if (!Vuoto(map)) KV(OO + "Map", map);
        if (!Vuoto(f.Testo)) KV(OO + "Testo", f.Testo);
    }
    Vuota();
}

void Scrittore::FunzPagine() {
    for (int i = 1; i <= Ub(L1().Pagine); ++i) {
        const auto& ogg = L1().Pagine[static_cast<size_t>(i)].FunzioniGrafiche;
        Riga("[funzPagina" + std::to_string(i) + "]");
        // The count goes before the objects and is language 1's, even where another language holds
        // fewer. Oggetti ends the section, so no Vuota follows here.
        KV("funzioni", Ub(ogg));
        Oggetti(ogg, i, false);
    }
}

// The cells whose variables a page's section writes, in the order written. A variable is written
// once, however many runs of cells it holds: a second block of it, after a variable lying inside it,
// would cover that one again when the file is read. One whose first cell another variable covers
// goes before that one, which then covers it again as it does now.
std::vector<int> OrdineVariabili(const std::vector<Cella>& celle) {
    const int n = Ub(celle);
    // inizio gives the first cell of the variable that cell c belongs to, and dentro tells whether
    // that number is a cell of this page. The start is stored data, so it must pass dentro before
    // it serves as an index.
    auto inizio = [&](int c) { return int(celle[size_t(c)].Var->inizioVariabile); };
    auto dentro = [n](int s) { return s > 0 && s <= n; };
    std::vector<int> blocchi;
    std::vector<bool> scritta(celle.size(), false);
    int ultimo = 0;
    // One cell is picked for each variable. With starts 1, 1, 3, 1, 1 over cells 1 to 5, cells 1
    // and 3 are picked; cell 4 belongs to variable 1 again and is skipped because scritta[1] is
    // set. blocchi is then {1, 3}.
    for (int c = 1; c <= n; ++c) {
        const int s = inizio(c);
        if (celle[size_t(c)].Var->tipoVar.empty() || s == ultimo) continue;
        if (dentro(s)) {
            if (scritta[size_t(s)]) continue;
            scritta[size_t(s)] = true;
        }
        // A start outside the page has no place in scritta, so a repeat of it is recognised only
        // against the last start taken.
        ultimo = s;
        blocchi.push_back(c);
    }
    // Leads from a variable's first cell to the index of its block in blocchi, or to -1 where no
    // block starts.
    std::vector<int> diInizio(celle.size(), -1);
    for (size_t j = 0; j < blocchi.size(); ++j)
        if (dentro(inizio(blocchi[j]))) diInizio[size_t(inizio(blocchi[j]))] = int(j);
    std::vector<std::vector<size_t>> sotto(blocchi.size());
    std::vector<bool> coperto(blocchi.size(), false);
    // Block j goes under another when its first cell is held by a different variable. With starts
    // 1, 1, 2, 2 over cells 1 to 4, blocchi is {1, 3}. Variable 2 begins at cell 2, which variable
    // 1 holds, so block 1 goes into sotto[0] and is marked covered.
    for (size_t j = 0; j < blocchi.size(); ++j) {
        const int s = inizio(blocchi[j]);
        if (!dentro(s) || celle[size_t(s)].Var->tipoVar.empty() || inizio(s) == s || !dentro(inizio(s))) continue;
        const int sopra = diInizio[size_t(inizio(s))];
        if (sopra < 0 || size_t(sopra) == j) continue;
        sotto[size_t(sopra)].push_back(j);
        coperto[j] = true;
    }
    std::vector<int> ordine;
    std::vector<bool> messo(blocchi.size(), false);
    // Puts the blocks under j before j itself: in that example cell 3 comes out before cell 1, so
    // variable 1 is laid down last and takes cell 2 back. messo is set before the recursion, which
    // stops it when variables cover each other in a ring. The lambda gets itself as self because
    // it cannot call itself by name.
    auto metti = [&](auto&& self, size_t j) -> void {
        if (messo[j]) return;
        messo[j] = true;
        for (size_t x : sotto[j]) self(self, x);
        ordine.push_back(blocchi[j]);
    };
    // Uncovered blocks are the tops of the chains, so starting from them places everything
    // beneath. The blocks of a ring are all covered and wait for the loop after this one.
    for (size_t j = 0; j < blocchi.size(); ++j)
        if (!coperto[j]) metti(metti, j);
    // Variables covering each other's first cells, in a ring: as they stand.
    for (size_t j = 0; j < blocchi.size(); ++j) metti(metti, j);
    return ordine;
}

void Scrittore::VarPagine() {
    for (int i = 1; i <= Ub(L1().Pagine); ++i) {
        const auto& celle = L1().Pagine[static_cast<size_t>(i)].Celle;
        Riga("[varPagina" + std::to_string(i) + "]");
        // Numbers the variables in the order written, not by cell. Its final value is the count
        // written after the last variable, so it must go up exactly once per pass.
        int ordinale = 0;
        // c may lie past the variable's first cell, so the position written is inizioVariabile and
        // not c.
        for (const int c : OrdineVariabili(celle)) {
            const Variabile& v = celle[static_cast<size_t>(c)].Var;
            const std::string O = Zeri(++ordinale, 4);
            const bool graf = TipoGrafico(v.tipoVar), conta = TipoConNumRef(v.tipoVar);
            // The reader takes an empty bit index for bit 0: the file says so, and saves the same once reopened.
            KV(O + "bitIndex", v.bitIndex.empty() ? std::string("0") : v.bitIndex);
            KV(O + "cifreVar", v.cifreVar);
            KV(O + "dimVar", v.dimVar);
            KV(O + "varDim", v.varDim);
            KV(O + "ENA", v.ENA);
            KV(O + "ENG", v.ENG);
            KV(O + "idVariabile", v.idVariabile);
            // The same keys carry different members by type: a graphic variable puts Ref0 and Ref1
            // under index and indIndex as real numbers, and a type that passes TipoConNumRef puts
            // Num_Ref under nEleIndex.
            if (graf) KV(O + "index", TestoReale(v.Ref0)); else KV(O + "index", v.index);
            KV(O + "indIndex", graf ? TestoReale(v.Ref1) : v.indIndex);
            KV(O + "indPlc", v.indPlc);
            KV(O + "indVarInt", v.indVarInt);
            KV(O + "inizioVariabile", v.inizioVariabile);
            KV(O + "massimo", v.massimo);
            KV(O + "minimo", v.minimo);
            KV(O + "nEleIndex", conta ? v.Num_Ref : v.nEleIndex);
            KV(O + "puntoVar", v.puntoVar);
            KV(O + "sMaxENG", TestoReale(v.sMaxENG));
            KV(O + "sMinENG", TestoReale(v.sMinENG));
            KV(O + "tipoVar", v.tipoVar);
            KV(O + "tMinENG", TestoReale(v.tMinENG));
            KV(O + "tMaxENG", TestoReale(v.tMaxENG));
            KV(O + "valCom", v.valCom);
            KV(O + "REMM", v.REMM);
            KV(O + "RFS", v.RFS);
            KV(O + "BOX", v.BOX);
            KV(O + "BW", v.BW);
            KV(O + "RIC", v.RIC);
            KV(O + "CAL", v.CAL);
            KV(O + "IMM", v.IMM);
            KV(O + "OMR_HEX", v.OMR_HEX);
            KV(O + "Div_AsseY", v.Div_AsseY);
            KV(O + "MaxBitScale", TestoReale(v.MaxBitScale));
            if (t_.Colori()) {
                KV(O + "BlinkVariable", v.BlinkVariable);
                KV(O + "DinamicColor", v.DinamicColor);
            }
            if (t_.CanOpen()) KV(O + "PASSWORD", v.PASSWORD);
            KV(O + "PWD", v.PWD);
        }
        KV("variabili", ordinale);
        Vuota();
    }
}

void Scrittore::Menu() {
    for (int pg = 1; pg <= Ub(L1().Pagine); ++pg) {
        const auto& menu = L1().Pagine[static_cast<size_t>(pg)].MenuGrafici;
        for (int c = 1; c <= Ub(menu); ++c) {
            const MenuGrafico& m = menu[static_cast<size_t>(c)];
            const std::string C = Zeri(c, 4);
            // All menus of a page share one header text, so the second menu of page 3 opens
            // another [MenuPagina3]. Its kept lines are therefore filed under a name made from the
            // page and the menu number.
            Riga("[MenuPagina" + std::to_string(pg) + "]", NomeMenuConservato(pg, c));
            KV(C + "NumItem", m.NumItem);
            KV(C + "DimItem", m.DimItem);
            KV(C + "CursorShape", m.CursorShape);
            KV(C + "AddrPos", m.AddrPos);
            // No more than eight items are written, whatever NumItem says. Item 3 of menu 2 has
            // keys that begin with 0002Item0003.
            for (int i = 1; i <= m.NumItem && i <= 8; ++i) {
                const VoceMenu& v = m.Voci[static_cast<size_t>(i)];
                const std::string P = C + "Item" + Zeri(i, 4);
                KV(P + "Address", v.Address);
                KV(P + "IndPlc", v.IndPlc);
                KV(P + "Macro", v.Macro);
                KV(P + "ValCom", v.ValCom);
                KV(P + "Value", v.Value);
                // The language has two digits here, as in Text02, not the usual four. A language
                // without this menu still gets its line, with an empty text.
                for (int l = 1; l <= NL(); ++l) {
                    const auto& pag = p_.Lingue[static_cast<size_t>(l)].Pagine;
                    std::string testo;
                    if (pg <= Ub(pag) && c <= Ub(pag[static_cast<size_t>(pg)].MenuGrafici))
                        testo = pag[static_cast<size_t>(pg)].MenuGrafici[static_cast<size_t>(c)].Voci[static_cast<size_t>(i)].Text;
                    KV(P + "Text" + Zeri(l, 2), testo);
                }
            }
            Vuota();
        }
    }
}

// An empty name and MAC_NULL both count as no macro. Pulsanti leaves out the lines of a key with
// neither macro set, while TPulsanti writes both macros in any case.
bool MacroVuota(const std::string& m) { return m.empty() || m == "MAC_NULL"; }

void Scrittore::Pulsanti() {
    // Key names come from page 1 for all pages, so entry k must be the same key on each of them;
    // NomeTasto on later pages is not read. Without pages the reference falls back on entry 0 and
    // the loop below does not run.
    const auto& primi = Ub(L1().Pagine) >= 1 ? L1().Pagine[1].Pulsanti : L1().Pagine[0].Pulsanti;
    for (int pg = 1; pg <= Ub(L1().Pagine); ++pg) {
        const auto& tasti = L1().Pagine[static_cast<size_t>(pg)].Pulsanti;
        Riga("[PulsantiPagina" + std::to_string(pg) + "]");
        for (int k = 1; k <= Ub(primi) && k <= Ub(tasti); ++k) {
            const std::string& nome = primi[static_cast<size_t>(k)].NomeTasto;
            const PulsantePagina& r = tasti[static_cast<size_t>(k)];
            if (r.LedAct) {
                KV("Led" + nome, r.Led ? kVero : kFalso);
                KV("LedAct" + nome, kVero);
            }
            // One set macro is enough for both lines, the unset one included. Parameters are
            // written only inside this test, so those of a key without macros do not reach the
            // file.
            if (!MacroVuota(r.MacroP) || !MacroVuota(r.MacroR)) {
                KV("MacroP" + nome, r.MacroP);
                KV("MacroR" + nome, r.MacroR);
                // The parameter number stands before the key name here; TPulsanti puts it after
                // the four-digit button number, as in ParametriP00032 for parameter 2 of button 3.
                for (int n = 1; n <= 5; ++n)
                    if (!Vuoto(r.ParametriP[static_cast<size_t>(n)]))
                        KV("ParametriP" + std::to_string(n) + nome, r.ParametriP[static_cast<size_t>(n)]);
                for (int n = 1; n <= 5; ++n)
                    if (!Vuoto(r.ParametriR[static_cast<size_t>(n)]))
                        KV("ParametriR" + std::to_string(n) + nome, r.ParametriR[static_cast<size_t>(n)]);
            }
        }
        Vuota();
    }
}

void Scrittore::TPulsanti() {
    for (int pg = 1; pg <= Ub(L1().Pagine); ++pg) {
        const auto& tasti = L1().Pagine[static_cast<size_t>(pg)].PulsantiGrafici;
        Riga("[TPulsantiPagina" + std::to_string(pg) + "]");
        KV("TPulsa", Ub(tasti));
        for (int t = 1; t <= Ub(tasti); ++t) {
            const PulsanteGrafico& k = tasti[static_cast<size_t>(t)];
            const std::string T = Zeri(t, 4);
            KV("MacroP" + T, k.MacroP);
            KV("MacroR" + T, k.MacroR);
            for (int n = 1; n <= 5; ++n)
                if (!Vuoto(k.ParametriP[static_cast<size_t>(n)]))
                    KV("ParametriP" + T + std::to_string(n), k.ParametriP[static_cast<size_t>(n)]);
            for (int n = 1; n <= 5; ++n)
                if (!Vuoto(k.ParametriR[static_cast<size_t>(n)]))
                    KV("ParametriR" + T + std::to_string(n), k.ParametriR[static_cast<size_t>(n)]);
            KV("Tipo" + T, k.Tipo);
            // Only type 1 is written with pictures; any other type, an empty one included, is
            // written with its texts.
            if (ValoreCifre(k.Tipo) != 1 || k.Tipo.empty()) {
                for (int l = 1; l <= NL(); ++l) {
                    const auto& pag = p_.Lingue[static_cast<size_t>(l)].Pagine;
                    const PulsanteGrafico* kl = nullptr;
                    if (pg <= Ub(pag) && t <= Ub(pag[static_cast<size_t>(pg)].PulsantiGrafici))
                        kl = &pag[static_cast<size_t>(pg)].PulsantiGrafici[static_cast<size_t>(t)];
                    for (int j = 1; j <= Ub(k.Testi); ++j) {
                        const TestoPulsante& g = k.Testi[static_cast<size_t>(j)];
                        // Position, attributes and Modo come from language 1 through g. Text,
                        // colours and font come from the language's own button through x, or from
                        // g where that language lacks the button or this text.
                        const TestoPulsante& x = kl && j <= Ub(kl->Testi) ? kl->Testi[static_cast<size_t>(j)] : g;
                        // Brings an all-digit value to a fixed width, so "7" with width 2 becomes
                        // "07". A value with any other character, such as a minus sign, stays as
                        // it is; an empty one counts as all digits and is converted too.
                        auto pad = [](const std::string& s, int w) {
                            return s.find_first_not_of("0123456789") == std::string::npos ? Zeri(ValoreCifre(s), w) : s;
                        };
                        std::string val = pad(g.X, 2) + "," + pad(g.Y, 2) + "," + pad(g.Attr, 3) + "," + pad(g.Attr2, 3) +
                                          "," + g.Attr3 + "," + g.Modo + "," + x.Testo;
                        if (t_.Colori()) val += "," + ColoreLetto(x.ForeColor) + "," + ColoreLetto(x.BackColor) + "," + x.Font;
                        // Three four-digit numbers follow the word, for button, language and text:
                        // text 1 of button 3 in language 2 is Testo000300020001.
                        KV("Testo" + T + Zeri(l, 4) + Zeri(j, 4), val);
                    }
                }
            } else {
                KV("Immagine" + T, Immagine(k.Immagine));
                if (t_.Colori()) KV("Img_Back" + T, Immagine(k.Img_Back));
            }
        }
        Vuota();
    }
}

void Scrittore::Stringhe() {
    const bool grafico = t_.Grafico();
    // Writes one family of bit-string records. With oggetto set, language 1's record is repeated
    // under every language and its empty entries are left out; for texts all 16 pairs are written
    // per language, empty or not.
    auto bitSezione = [&](const char* parola, const std::vector<VarBitStringa> Lingua::*lista, bool oggetto) {
        const auto& l1 = L1().*lista;
        for (int n = 1; n <= Ub(l1); ++n) {
            const VarBitStringa& b = l1[static_cast<size_t>(n)];
            Riga(std::string("[") + parola + std::to_string(n) + "]");
            // A record without a name still serves the variable at address 0: only one holding
            // nothing at all is left as its header.
            if (b.NomeVar.empty() && !RecordBitConTesti(p_, lista, n, oggetto)) continue;
            KV("Com", b.Com);
            KV("IndPlc", b.IndPlc);
            KV("NomeVar", b.NomeVar);
            for (int l = 1; l <= NL(); ++l) {
                const auto& ll = p_.Lingue[static_cast<size_t>(l)].*lista;
                // A language with fewer records repeats language 1's texts, unlike varStringa
                // below, which writes empty values then.
                const VarBitStringa& bl = oggetto || n > Ub(ll) ? b : ll[static_cast<size_t>(n)];
                for (int k = 1; k <= 16; ++k) {
                    const std::string K = Zeri(l, 4) + Zeri(k, 4);
                    const std::string& f = bl.Falso[static_cast<size_t>(k)];
                    const std::string& v = bl.Vero[static_cast<size_t>(k)];
                    if (!oggetto) {
                        KV(K + " Falso", f);
                        KV(K + " Vero", v);
                    } else {
                        // The test is on the stored number, not on the picture: on a graphic
                        // terminal a number that names no registered picture still gets its line,
                        // with an empty value.
                        if (!f.empty()) KV(K + " Falso", Figura(f));
                        if (!v.empty()) KV(K + " Vero", Figura(v));
                    }
                }
            }
            Vuota();
        }
    };
    bitSezione("varBitStringa", &Lingua::VarBitStringhe, false);
    for (int n = 1; n <= Ub(L1().VarStringhe); ++n) {
        const VarStringa& s = L1().VarStringhe[static_cast<size_t>(n)];
        Riga("[varStringa" + std::to_string(n) + "]");
        KV("Com", s.Com);
        KV("IndPlc", s.IndPlc);
        KV("NomeVar", s.NomeVar);
        KV("Inizio", s.Inizio);
        KV("Stringhe", Ub(s.Stringhe));
        for (int l = 1; l <= NL(); ++l) {
            const auto& ll = p_.Lingue[static_cast<size_t>(l)].VarStringhe;
            // Language 1 fixes how many strings are written per language: a shorter list is filled
            // up with empty values, and strings beyond that count are left out.
            for (int k = 1; k <= Ub(s.Stringhe); ++k) {
                std::string v;
                if (n <= Ub(ll) && k <= Ub(ll[static_cast<size_t>(n)].Stringhe))
                    v = ll[static_cast<size_t>(n)].Stringhe[static_cast<size_t>(k)];
                KV(Zeri(l, 4) + Zeri(k, 4), v);
            }
        }
        Vuota();
    }
    // A text terminal's picture tables, which only a project read back from the terminal holds, are
    // written too: without them the pictures it showed would be gone once the project is reopened.
    if (!grafico && Ub(L1().ObjBitStringhe) == 0 && Ub(L1().ObjStringhe) == 0) return;
    bitSezione("objBit", &Lingua::ObjBitStringhe, true);
    for (int n = 1; n <= Ub(L1().ObjStringhe); ++n) {
        const VarStringa& s = L1().ObjStringhe[static_cast<size_t>(n)];
        Riga("[objSt" + std::to_string(n) + "]");
        KV("Com", s.Com);
        KV("IndPlc", s.IndPlc);
        KV("NomeVar", s.NomeVar);
        KV("Inizio", s.Inizio);
        KV("Stringhe", Ub(s.Stringhe));
        // These keys hold only the string number, with no language, because the pictures are taken
        // from language 1 alone.
        for (int k = 1; k <= Ub(s.Stringhe); ++k) KV(Zeri(k, 4), Figura(s.Stringhe[static_cast<size_t>(k)]));
        Vuota();
    }
}

void Scrittore::Allarmi() {
    for (int n = 1; n <= Ub(L1().AllarmiTesto); ++n) {
        const AllarmeTesto& a = L1().AllarmiTesto[static_cast<size_t>(n)];
        Riga("[allarmeStringa" + std::to_string(n) + "]");
        KV("Com", ZeroSeVuoto(a.Com));
        KV("IndPlc", a.IndPlc);
        KV("NomeVar", a.NomeVar);
        KV("Stringhe", Ub(a.Stringhe));
        for (int l = 1; l <= NL(); ++l) {
            const auto& ll = p_.Lingue[static_cast<size_t>(l)].AllarmiTesto;
            if (n > Ub(ll)) continue;
            const auto& s = ll[static_cast<size_t>(n)].Stringhe;
            // A cell must lie within both this language's alarm and language 1's, whose length was
            // written as Stringhe. Blank cells are left out, so the cell numbers in the file can
            // have gaps.
            for (int c = 1; c <= Ub(s) && c <= Ub(a.Stringhe); ++c)
                if (!Vuoto(s[static_cast<size_t>(c)])) KV(Zeri(l, 4) + Zeri(c, 4), ValoreCella(s[static_cast<size_t>(c)]));
        }
        Vuota();
    }
    if (!t_.Grafico()) return;
    // All gAllarme sections come before the first alrmGraphPagina one, so the same pages are
    // walked twice.
    for (int n = 1; n <= Ub(L1().PagineAllarmi); ++n) SezionePagina("gAllarme", &Lingua::PagineAllarmi, n);
    for (int n = 1; n <= Ub(L1().PagineAllarmi); ++n) {
        const auto& ogg = L1().PagineAllarmi[static_cast<size_t>(n)].FunzioniGrafiche;
        Riga("[alrmGraphPagina" + std::to_string(n) + "]");
        KV("alrGraph", Ub(ogg));
        Oggetti(ogg, n, true);
    }
}

void Scrittore::SezioniPlc() {
    const DatiPlc& plc = p_.Plc;
    const bool interp = t_.Interpretato();
    // One layout serves both lists of external variables, told apart by the prefix: entry 1 of the
    // first list has the key EXT_V_001_NOME. Only NumDataRead and Read are written as 0 when
    // empty.
    auto esterne = [&](const char* sezione, const char* conteggio, const char* prefisso,
                       const std::vector<VariabileEsterna>& lista) {
        Riga(sezione);
        KV(conteggio, Ub(lista));
        for (int i = 1; i <= Ub(lista); ++i) {
            const VariabileEsterna& v = lista[static_cast<size_t>(i)];
            const std::string P = prefisso + Zeri(i, 3);
            KV(P + "_NOME", v.Nome);
            KV(P + "_ID", v.Id);
            KV(P + "_NODE", v.Node);
            KV(P + "_NUMDATAREAD", ZeroSeVuoto(v.NumDataRead));
            KV(P + "_COM", v.Com);
            KV(P + "_ATTR", v.Attr);
            KV(P + "_COEF", v.Coef);
            KV(P + "_DATA", v.Data);
            KV(P + "_DIM", v.Dim);
            KV(P + "_READ", ZeroSeVuoto(v.Read));
            KV(P + "_POS", v.Pos);
        }
        Vuota();
    };
    if (interp) {
        esterne("[VarExternal]", "NUM_EXTERNAL_VAR", "EXT_V_", plc.VariabiliEsterne);
        esterne("[CanCfgVars]", "NUM_CAN_CFG_VAR", "CFG_V_", plc.VariabiliCan);
        Riga("[Nodes]");
        KV("NUM_NODES", Ub(plc.Nodi));
        for (int i = 1; i <= Ub(plc.Nodi); ++i) {
            const NodoCan& n = plc.Nodi[static_cast<size_t>(i)];
            const std::string P = "NODE_" + Zeri(i, 3);
            KV(P + "_ID", n.Id);
            KV(P + "_NOME", n.Nome);
            KV(P + "_ABI", n.Abi ? kVero : kFalso);
            KV(P + "_ADDR", n.Addr);
            KV(P + "_TYPE", n.Type);
            for (int k = 1; k <= 4; ++k) {
                const std::string K = std::to_string(k);
                KV(P + "_PARAM" + K, n.Param[static_cast<size_t>(k)]);
                KV(P + "_VarPDO" + K, n.VarPDO[static_cast<size_t>(k)]);
                KV(P + "_NumBytePDO" + K, n.NumBytePDO[static_cast<size_t>(k)]);
                KV(P + "_AddrPDO" + K, n.AddrPDO[static_cast<size_t>(k)]);
            }
        }
        Vuota();
    }
    if (t_.DomoticaSi() || t_.CanOpen()) {
        const IngressiDomotica& d = plc.Domotica;
        Riga("[DomoInputs]");
        KV("DomoDisplay", d.Display ? kVero : kFalso);
        KV("DomoIndoor", d.Indoor ? kVero : kFalso);
        KV("DomoOutdoor", d.Outdoor ? kVero : kFalso);
        const int n = Ub(d.Tipo);
        KV("NUM_DOMO_INPUTS", n);
        // Tipo sets how many inputs are written. The other two lists may be shorter, and an input
        // past their end gets an empty analogue value and False.
        for (int i = 1; i <= n; ++i) {
            const std::string I = Zeri(i, 3);
            KV("DomoConfInp_" + I, "IN_" + d.Tipo[static_cast<size_t>(i)]);
            KV("DomoDATAAnalog_" + I, i <= Ub(d.DataAnalog) ? d.DataAnalog[static_cast<size_t>(i)] : "");
            KV("DomoAbiInp_" + I, i <= Ub(d.Disabilitato) && d.Disabilitato[static_cast<size_t>(i)] ? kVero : kFalso);
        }
        Vuota();
    }
    // Every input, timer and counter of the model has its line: one the project does not hold yet is
    // written with the default (a filter 1, others 0), and a filter of 0 as 1.
    auto lista = [&](const char* sezione, const char* prefisso, const std::vector<int16_t>& valori, int conteggio,
                     bool filtri, bool vuotaPrima) {
        // A list does not close its own section: the next one does so through vuotaPrima, and the
        // Vuota after the three calls closes the last. A count of 0 returns first, so no empty
        // header appears.
        if (conteggio <= 0) return;
        if (vuotaPrima) Vuota();
        Riga(sezione);
        for (int i = 0; i < conteggio; ++i) {
            int16_t v = i < static_cast<int>(valori.size()) ? valori[static_cast<size_t>(i)] : int16_t(filtri ? 1 : 0);
            if (filtri && v == 0) v = 1;
            KV(std::string(prefisso) + (interp ? "." : "_") + Zeri(i, 2), v);
        }
    };
    lista("[Filtri]", "INP", plc.Filtri, t_.NumeroIngressi, true, false);
    lista("[Timers]", "TIMER", plc.Timers, t_.NumeroTimer, false, true);
    lista("[Counters]", "CNT", plc.Counters, t_.NumeroContatori, false, true);
    Vuota();
    Riga("[Debug]");
    const TabellaDebugProgetto& dbg = plc.TabellaDebug;
    KV("Speed", dbg.Speed);
    // NumeroLinee may exceed what Linee holds, so both limits are checked. The numbers start at 0
    // and are not padded, as in VarD0.
    for (int i = 0; i < dbg.NumeroLinee && i < static_cast<int>(dbg.Linee.size()); ++i) {
        const DebugLine& l = dbg.Linee[static_cast<size_t>(i)];
        KV("VarD" + std::to_string(i), l.Operando);
        KV("Dimen" + std::to_string(i), l.Dimensione);
        KV("TypeD" + std::to_string(i), l.Tipo);
    }
    if (p_.Dati.Programmazione != 0) {
        Vuota();
        Riga("[Ladder_Project]");
        // Its blank lines too: the reader takes them as the program's, but for the one that follows it.
        for (const std::string& r : plc.RigheLadder) {
            // A blank line goes to out_ directly: Vuota would end the section, and Riga could
            // report it to conservate_ as a key without a name.
            if (r.empty()) out_ += "\r\n";
            else Riga(r);
        }
    } else {
        // The symbol blocks are still the debugger section's, with the lines it kept among them.
        out_ += "\r\n";
        // Names and comments are two passes over the same table, both keyed by address, so a
        // symbol with both appears once in each block and one with neither is left out.
        Riga("Operands:");
        // A symbol is written with its first twelve characters.
        for (const RecordSimbolo& s : plc.TabellaSimboli)
            if (!s.Simbolo.empty()) KV(s.Indirizzo, std::string_view(s.Simbolo).substr(0, 12));
        Riga("End_Operands");
        Riga("Commenti:");
        for (const RecordSimbolo& s : plc.TabellaSimboli)
            if (!s.Commento.empty()) KV(s.Indirizzo, s.Commento);
        Riga("End_Commenti");
    }
    if (interp) {
        Vuota();
        Riga("[Tabelle_MOVT]");
        KV("Num_Tabelle", Ub(plc.TabelleMOVT));
        for (int i = 1; i <= Ub(plc.TabelleMOVT); ++i) {
            const TabellaMOVT& tb = plc.TabelleMOVT[static_cast<size_t>(i)];
            // These keys have no number, so they repeat for each table and only their order ties a
            // name to its values.
            KV("Nome_Tab", tb.Nome);
            KV("Num_Val_Tab", Ub(tb.Valori));
            std::string v = "{";
            for (int k = 1; k <= Ub(tb.Valori); ++k) {
                if (k > 1) v += ",";
                v += tb.Valori[static_cast<size_t>(k)];
            }
            KV("Valori_Tab", v + "}");
        }
    }
}

// A generous estimate of the file size, so the output is allocated once.
size_t StimaDimensione(const ModelloProgetto& p) {
    // Starts from 64 KiB and adds a share for cells, objects, buttons, pictures and ladder lines.
    // A cell line such as 00010017=A takes 12 bytes with its ending, within the 16 allowed per
    // language. It is only a reservation: out_ still grows if the text is longer.
    size_t n = 1 << 16;
    const size_t lingue = static_cast<size_t>(Ub(p.Lingue));
    for (const Pagina& pg : p.Lingue[1].Pagine) {
        n += pg.Celle.size() * (16 * lingue + 64) + pg.PulsantiGrafici.size() * (200 + 100 * lingue);
        for (const FunzioneGrafica& f : pg.FunzioniGrafiche)
            n += 160 + 120 * lingue + ImmagineOggetto(p.RegistroImmagini, f).size();
    }
    for (const Pagina& pg : p.Lingue[1].PagineAllarmi)
        for (const FunzioneGrafica& f : pg.FunzioniGrafiche)
            n += 160 + 120 * lingue + ImmagineOggetto(p.RegistroImmagini, f).size();
    for (const std::string& r : p.RegistroImmagini) n += r.size() * 2;
    return n + p.Plc.RigheLadder.size() * 64;
}

}  // namespace

namespace {
// The general section's keys that the writer above writes only for some models, and for which.
enum class Per { Can, CanOInterpretato, CanODomotica, Domotica, Arm, Qo660, Plc, PlcIl, PlcLadder, SenzaPlc, Wyl37, Colori };
struct ChiaveDelModello {
    std::string_view chiave;
    Per per;
};
// A key that Generale writes for some models only needs a row here with the same condition:
// LocalAlarmAddr, for instance, is SenzaPlc because it stands in the else branch of the
// PlcPresente test.
constexpr ChiaveDelModello kChiaviDelModello[] = {
    {"BaudCAN", Per::Can},           {"ProtoCAN", Per::Can},           {"TimerVarExtCOM_0", Per::CanOInterpretato},
    {"TimerVarExtCOM_1", Per::Can},  {"TimerVarExtCOM_2", Per::Can},   {"TimerVarExtCOM_3", Per::Can},
    {"TimerVarExtCOM_4", Per::Can},  {"TimerVarExtCOM_5", Per::Can},   {"TimerVarExtCAN_0", Per::Can},
    {"Guard_Time", Per::Can},        {"Life_Time", Per::Can},          {"Sync_Num", Per::Can},
    {"Time_Update", Per::Can},       {"Time_Monitor", Per::Can},       {"Can_T_Recover", Per::Can},
    {"Time_Recover", Per::Can},      {"Com_T_Recover", Per::CanODomotica}, {"BackgroundAlarm", Per::Can},
    {"ShowVersion", Per::CanOInterpretato}, {"StoricoAllarmi", Per::Can}, {"RxDelay485", Per::Domotica},
    {"EnaMotorePasso0", Per::Domotica}, {"EnaMotorePasso1", Per::Domotica}, {"EnaPWM", Per::Domotica},
    {"IP_Addr_0", Per::Arm},         {"IP_Addr_1", Per::Arm},          {"IP_Addr_2", Per::Arm},
    {"IP_Addr_3", Per::Arm},         {"IP_Port", Per::Arm},            {"TimePWD", Per::Arm},
    {"LedAlarm", Per::Qo660},        {"PLC_Dir", Per::PlcIl},            {"Ladder_Dir", Per::PlcLadder},
    {"Modem_0", Per::Plc},           {"Modem_1", Per::Plc},            {"LocalAlarmAddr", Per::SenzaPlc},
    {"AD7730_Polar", Per::Wyl37},    {"TimePID", Per::Can},            {"IniWrDataEnable", Per::CanODomotica},
    {"FinWrDataEnable", Per::CanODomotica}, {"ForeColorSelected", Per::Colori}, {"BackColorSelected", Per::Colori},
};

const ChiaveDelModello* CercaChiaveDelModello(std::string_view k) {
    for (const ChiaveDelModello& c : kChiaviDelModello)
        if (c.chiave == k) return &c;
    return nullptr;
}
}  // namespace

bool ChiaveGeneraleDelModello(std::string_view chiave) { return CercaChiaveDelModello(chiave) != nullptr; }

// A key outside the table counts as written, even one the writer does not know, so true does not
// prove that the key exists.
bool ChiaveGeneraleScritta(std::string_view chiave, const ProfiloTerminale& t, const DatiProgetto& d) {
    const ChiaveDelModello* c = CercaChiaveDelModello(chiave);
    if (!c) return true;
    switch (c->per) {
        case Per::Can: return t.CanOpen();
        case Per::CanOInterpretato: return t.CanOpen() || t.Interpretato();
        case Per::CanODomotica: return t.CanOpen() || t.DomoticaSi();
        case Per::Domotica: return t.DomoticaSi();
        case Per::Arm: return t.Arm();
        case Per::Qo660: return Contiene(d.Modello, "QO_660");
        case Per::Plc: return t.PlcPresente();
        // PLC_Dir and Ladder_Dir need opposite programming modes, so a PLC terminal has one of
        // them and a terminal without a PLC neither.
        case Per::PlcIl: return t.PlcPresente() && d.Programmazione == 0;
        case Per::PlcLadder: return t.PlcPresente() && d.Programmazione != 0;
        case Per::SenzaPlc: return !t.PlcPresente();
        case Per::Wyl37: return Maiuscolo(d.Modello) == "MODEL=WYL_37";
        case Per::Colori: return t.Colori();
    }
    return true;
}

// The words compared are the first five characters of section names, case included: "Pagin" stands
// for [Pagina1] and its like. A longer or unknown word is in neither list and yields true. The
// answers follow the conditions in ScriviProgetto and the section methods, so both sides must
// change together.
bool SezioneScritta(std::string_view w, const ProfiloTerminale& t, const DatiProgetto& d) {
    auto una = [&w](std::initializer_list<std::string_view> parole) {
        return std::find(parole.begin(), parole.end(), w) != parole.end();
    };
    // objSt and objBi are not among the graphic-only words, because Stringhe can write picture
    // tables for a text terminal too.
    if (una({"Pagin", "funzP", "varPa", "MenuP", "Pulsa", "TPuls", "varSt", "varBi", "objSt", "objBi", "allar", "gAlla",
             "alrmG"}))
        return !t.SenzaDisplay() && (t.Grafico() || !una({"funzP", "TPuls", "gAlla", "alrmG"}));
    // The general and serial sections end here with true. The words listed belong to SezioniPlc,
    // which runs only for a terminal with a PLC.
    if (!una({"VarEx", "CanCf", "Nodes", "DomoI", "Filtr", "Timer", "Count", "Debug", "Ladde", "Tabel"})) return true;
    if (!t.PlcPresente()) return false;
    if (una({"VarEx", "CanCf", "Nodes", "Tabel"})) return t.Interpretato();
    if (w == "DomoI") return t.DomoticaSi() || t.CanOpen();
    // A count of 0 makes lista skip the section, hence the same test on these three counts.
    if (w == "Filtr") return t.NumeroIngressi > 0;
    if (w == "Timer") return t.NumeroTimer > 0;
    if (w == "Count") return t.NumeroContatori > 0;
    // An instruction-list project carries its symbol blocks in its place.
    if (w == "Ladde") return d.Programmazione != 0;
    return true;
}

std::string TestoReale(double v) {
    // Fifteen significant digits, exponents with at least two digits and an upper-case E, as the file
    // always had ("1E-05").
    const std::string s = Maiuscolo(comune::TestoGenerale(v, 15));
    // Negative zero loses its sign; the whole text is compared, so -0.5 is not touched.
    return s == "-0" ? "0" : s;
}

// Runs the section methods in file order and returns the text; storing it is left to the caller. A
// terminal without a display gets no page, key, string or alarm sections, and one without a PLC
// gets no PLC sections and no End line. The model passed in is not changed, since corrections are
// made on a copy.
std::string ScriviProgetto(const ModelloProgetto& modello, const ProfiloTerminale& t, const OpzioniScrittura& o) {
    // The file holds the pictures compacted (the save compacts the project first, so this copy is
    // only made for a caller that did not); a project always has its first language.
    std::optional<ModelloProgetto> copia;
    if (Ub(modello.Lingue) < 1 || (t.Grafico() && PuliziaImmaginiCambia(modello, t))) {
        copia = modello;
        // The language has to exist before the pictures are compacted and before the writer reads
        // entry 1.
        if (Ub(copia->Lingue) < 1) RedimPreserve(copia->Lingue, 1);
        if (t.Grafico()) PuliziaImmagini(*copia, t);
    }
    // p may refer to copia, and the writer keeps a reference to p, so copia must stay alive and
    // unchanged until the text is complete.
    const ModelloProgetto& p = copia ? *copia : modello;
    Scrittore w(p, t);
    w.Out().reserve(StimaDimensione(p));
    w.Generale(o);
    w.Seriali();
    if (!t.SenzaDisplay()) {
        w.Pagine();
        if (t.Grafico()) w.FunzPagine();
        w.VarPagine();
        w.Menu();
        w.Pulsanti();
        if (t.Grafico()) w.TPulsanti();
        w.Stringhe();
        w.Allarmi();
    }
    if (t.PlcPresente()) w.SezioniPlc();
    w.Fine();
    if (t.PlcPresente()) w.Riga("End");
    // Out returns a reference, so without the move the whole text would be copied. w must not be
    // used after this.
    return std::move(w.Out());
}

}  // namespace parvela::progetto
