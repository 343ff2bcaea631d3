#include "ladder/FileLadder.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>
#include <iterator>
#include <system_error>
#include <unordered_map>

#include "common/ServiziProgetto.h"
#include "common/Testo.h"

namespace parvela::ladder {

namespace {

const char* Flag(bool v) { return v ? "True" : "False"; }

// A line break inside a value would end the line early and turn the rest into a line of its own,
// so values are written with blanks in its place.
void Riga(std::string& out, std::string_view chiave, std::string_view valore) {
    out.append(chiave);
    out.push_back('=');
    const size_t inizio = out.size();
    out.append(valore);
    if (valore.find_first_of("\r\n") != std::string_view::npos)
        std::replace_if(out.begin() + static_cast<std::ptrdiff_t>(inizio), out.end(),
                        [](char c) { return c == '\r' || c == '\n'; }, ' ');
    out.append("\r\n");
}

void Riga(std::string& out, std::string_view chiave, int64_t valore) {
    char b[24];
    const auto r = std::to_chars(b, b + sizeof b, valore);
    Riga(out, chiave, std::string_view(b, static_cast<size_t>(r.ptr - b)));
}

// Numbers as the files write them: the leading number, a fraction rounded half to even, held to
// the field's range.
int32_t Numero32(std::string_view v) { return AInt32(Val(v)); }
int16_t Numero16(std::string_view v) { return AInt16(Val(v)); }

bool Vero(std::string_view valore) { return IsVeroMultilingua(std::string(valore)); }

// Long keys read as their short forms.
std::string ChiaveBreve(std::string chiave) {
    if (chiave == "PROJECT_NAME") return "P_NAME";
    if (chiave.rfind("NETWORK_", 0) == 0) return "N_" + chiave.substr(8);
    if (chiave.rfind("COMPONENT_", 0) == 0) return "C_" + chiave.substr(10);
    return chiave;
}

}  // namespace

void ScriviNetwork(std::string& out, const CNetwork& n, bool dato3PrimaDi4) {
    Riga(out, "N_Name", n.Nome);
    Riga(out, "N_X", n.Dimensione_X);
    Riga(out, "N_Y", n.Dimensione_Y);
    Riga(out, "N_Title", n.Titolo);
    Riga(out, "N_Comment", n.Commento);
    Riga(out, "N_Commentato", Flag(n.Commentato));
    Riga(out, "N_CommLinea", n.CommLinea);
    Riga(out, "N_Position", n.Posizione);
    Riga(out, "C_Number", static_cast<int64_t>(n.Dimensione_X) * n.Dimensione_Y);
    for (const auto& pc : n.Componenti()) {
        const CComponente& c = *pc;
        if (c.BitMap == 1) continue;
        Riga(out, "C_Address", c.Indirizzo);
        Riga(out, "C_Comment", c.Commento);
        Riga(out, "C_X", c.Coord_X);
        Riga(out, "C_Y", c.Coord_Y);
        Riga(out, "C_Bitmap", c.BitMap);
        Riga(out, "C_Box", c.Casella);
        Riga(out, "C_Commentato", Flag(c.Commentato));
        Riga(out, "C_Flag_Top", Flag(c.Contact_Top));
        Riga(out, "C_Flag_Bottom", Flag(c.Contact_Bottom));
        Riga(out, "C_Flag_Left", Flag(c.Contact_Left));
        Riga(out, "C_Flag_Right", Flag(c.Contact_Right));
        Riga(out, "C_Object", c.Strumento);
        Riga(out, "C_State", c.Stato);
        Riga(out, "C_Refresh", Flag(c.Refresh));
        Riga(out, "C_Dato1", c.Dato1);
        Riga(out, "C_Dato2", c.Dato2);
        if (dato3PrimaDi4) {
            Riga(out, "C_Dato3", c.Dato3);
            Riga(out, "C_Dato4", c.Dato4);
        } else {
            Riga(out, "C_Dato4", c.Dato4);
            Riga(out, "C_Dato3", c.Dato3);
        }
    }
}

std::string TestoLad(const CProgetto& p, std::vector<RecordSimbolo>& simboli, const std::string& dataOra) {
    std::string out;
    Riga(out, "Project_Name", p.Nome);
    Riga(out, "Current_Date", dataOra);
    Riga(out, "Ladder_Version", "2.3.28");
    Riga(out, "N_Number", static_cast<int64_t>(p.Networks.size()));
    for (const CNetwork& n : p.Networks) ScriviNetwork(out, n, false);
    out += "Operands:\r\n";
    for (RecordSimbolo& s : simboli) {
        if (s.Simbolico.size() > kMaxSimbolo) s.Simbolico.resize(kMaxSimbolo);
        if (!s.Simbolico.empty()) Riga(out, s.Indirizzo, s.Simbolico);
    }
    out += "End_Operands\r\nCommenti:\r\n";
    for (const RecordSimbolo& s : simboli)
        if (!s.Commento.empty()) Riga(out, s.Indirizzo, s.Commento);
    out += "End_Commenti\r\n";
    return out;
}

std::string DataOraCorrente() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d %H%M%S", &tm);
    return buf;
}

bool SalvaProgettoLadder(const CProgetto& programma, std::vector<RecordSimbolo>& simboli,
                         const std::filesystem::path& cartellaProgramma, const std::filesystem::path& destinazione,
                         std::string* errore) {
    std::error_code ec;
    const std::filesystem::path cartella = cartellaProgramma / "Roll-Back";
    std::filesystem::create_directories(cartella, ec);
    const std::string testo = TestoLad(programma, simboli, DataOraCorrente());
    return ScriviFileAtomico(cartella / "TmpLadder.lad", testo, errore, Sincronia::Nessuna) &&
           ScriviFileAtomico(destinazione, testo, errore);
}

CNetwork* LettoreLad::NetworkCaricato() {
    if (!haNetwork_) return nullptr;
    if (networkInProgetto_) return progetto_ && !progetto_->Networks.empty() ? &progetto_->Networks.back() : nullptr;
    return networkSolo_ ? &*networkSolo_ : nullptr;
}

void LettoreLad::CostruisciGriglia(size_t riga) {
    CNetwork* n = NetworkCaricato();
    if (!n || grigliaCostruita_) return;
    grigliaCostruita_ = true;
    (void)riga;
    if (!DimensioniAmmesse(*n)) {
        errore = true;
        return;
    }
    n->CreaGrigliaVuota();
}

void LettoreLad::ChiudiNetwork() {
    // A network without N_Position still gets its grid, and one whose size lines came after its grid
    // was built gets a grid of the final size, so that the full-grid rule always holds.
    if (!haNetwork_) return;
    if (!grigliaCostruita_) {
        CostruisciGriglia(0);
        return;
    }
    CNetwork* n = NetworkCaricato();
    if (!n || n->NumeroCelle() == static_cast<size_t>(std::max(0, n->Dimensione_X)) * static_cast<size_t>(std::max(0, n->Dimensione_Y)))
        return;
    if (!DimensioniAmmesse(*n)) {
        errore = true;
        return;
    }
    if (n->AdattaGriglia() > 0) avvisi_.push_back({AvvisoLettura::CellaFuoriGriglia, 0});
}

bool LettoreLad::DimensioniAmmesse(const CNetwork& n) const {
    const int64_t celle = static_cast<int64_t>(n.Dimensione_X) * n.Dimensione_Y;
    // The total is kept as networks close: summing the program again for each network would make
    // reading grow with the square of its networks.
    const int64_t totale = celleChiuse_ + celle;
    const int64_t inProporzione = std::max(kCelleSenzaTesto, dimensioneTesto_ * kCellePerByte);
    return n.Dimensione_X >= 0 && n.Dimensione_Y >= 0 && n.Dimensione_X <= kMaxColonne && n.Dimensione_Y <= kMaxRighe &&
           celle <= kMaxCelle && totale <= kMaxCelle && totale <= inProporzione;
}

void LettoreLad::ContaNetworkChiuso() {
    if (haNetwork_ && networkInProgetto_ && !errore) {
        const CNetwork* n = NetworkCaricato();
        if (n) celleChiuse_ += static_cast<int64_t>(n->NumeroCelle());
    }
}

void LettoreLad::PiazzaCella(size_t riga) {
    CNetwork* n = NetworkCaricato();
    if (!cella_ || cellaPiazzata_) return;
    if (!n) {
        avvisi_.push_back({AvvisoLettura::RigaSenzaOggetto, riga});
        return;
    }
    if (!grigliaCostruita_) CostruisciGriglia(riga);
    if (errore) return;
    CComponente& c = *cella_;
    ImpostaContatti(c.BitMap, c);
    const int32_t x = c.Coord_X, y = c.Coord_Y;
    if (x < 0 || y < 0 || x >= n->Dimensione_X || y >= n->Dimensione_Y || !n->Componente(x, y)) {
        avvisi_.push_back({AvvisoLettura::CellaFuoriGriglia, riga});
        cella_.reset();
        return;
    }
    // The cell read takes the place of the empty one and goes to the end of the collection; when the
    // empty one is already last (a one-cell network, a file in collection order) it is overwritten.
    CComponente* vuota = n->Componente(x, y);
    if (vuota == n->Componenti().back().get()) {
        *vuota = c;
    } else {
        n->Remove(x, y);
        n->Add(c, x, y);
    }
    cellaPiazzata_ = true;
    cellaX_ = x;
    cellaY_ = y;
}

bool LettoreLad::AnalizzaFile(std::string_view testo, bool aggiungi) {
    bool risultato = false;
    errore = false;
    avvisi_.clear();
    haNetwork_ = false;
    grigliaCostruita_ = false;
    cella_.reset();
    cellaPiazzata_ = false;
    dimensioneTesto_ = static_cast<int64_t>(testo.size());
    celleChiuse_ = 0;
    if (progetto_)
        for (const CNetwork& n : progetto_->Networks) celleChiuse_ += static_cast<int64_t>(n.NumeroCelle());
    size_t numeroRiga = 0;
    PerOgniRiga(testo, [&](std::string_view linea) {
        if (errore) return false;
        ++numeroRiga;
        const size_t uguale = linea.find('=');
        if (uguale == std::string_view::npos) return true;
        const std::string chiave = ChiaveBreve(Maiuscolo(linea.substr(0, uguale)));
        const std::string_view valore = linea.substr(uguale + 1);

        if (chiave == "P_NAME") {
            ChiudiNetwork();
            progetto_.emplace();
            celleChiuse_ = 0;
            progetto_->Nome = std::string(valore);
            haNetwork_ = false;
            cella_.reset();
            risultato = true;
            return true;
        }
        if (chiave == "N_NAME") {
            ChiudiNetwork();
            ContaNetworkChiuso();
            CNetwork n;
            n.Nome = std::string(valore);
            n.Posizione = NumeroNetwork[0];
            grigliaCostruita_ = false;
            cella_.reset();
            haNetwork_ = true;
            if (aggiungi || risultato) {
                ++NumeroNetwork[0];
                if (!progetto_) progetto_.emplace();
                progetto_->Add(std::move(n));
                networkInProgetto_ = true;
            } else {
                NumeroNetwork[0] = NumeroNetwork[1];
                networkSolo_ = std::move(n);
                networkInProgetto_ = false;
            }
            return true;
        }
        if (chiave == "N_NUMBER") {
            // Room for the networks announced, as far as the text can hold them (a network takes
            // more than 16 bytes), so the list is not moved again and again as it grows.
            if (progetto_ && progetto_->Networks.empty()) {
                const int64_t annunciati = std::clamp<int64_t>(Numero32(valore), 0, dimensioneTesto_ / 16);
                progetto_->Networks.reserve(static_cast<size_t>(annunciati));
            }
            return true;
        }
        if (chiave.size() > 2 && chiave[0] == 'N' && chiave[1] == '_') {
            CNetwork* n = NetworkCaricato();
            const bool nota = chiave == "N_X" || chiave == "N_Y" || chiave == "N_TITLE" || chiave == "N_COMMENT" ||
                              chiave == "N_COMMENTATO" || chiave == "N_COMMLINEA" || chiave == "N_POSITION";
            if (!nota) return true;
            if (!n) {
                avvisi_.push_back({AvvisoLettura::RigaSenzaOggetto, numeroRiga});
                return true;
            }
            if (chiave == "N_X") n->Dimensione_X = Numero32(valore);
            else if (chiave == "N_Y") n->Dimensione_Y = Numero32(valore);
            else if (chiave == "N_TITLE") n->Titolo = std::string(valore);
            else if (chiave == "N_COMMENT") n->Commento = std::string(valore);
            else if (chiave == "N_COMMENTATO") n->Commentato = Vero(valore);
            else if (chiave == "N_COMMLINEA") n->CommLinea = std::string(valore);
            else {
                n->Posizione = Numero32(valore);
                CostruisciGriglia(numeroRiga);
            }
            return true;
        }
        if (chiave.size() > 2 && chiave[0] == 'C' && chiave[1] == '_' && chiave != "C_NUMBER") {
            if (chiave == "C_ADDRESS") {
                if (cella_ && !cellaPiazzata_) avvisi_.push_back({AvvisoLettura::CellaIncompleta, numeroRiga});
                cella_ = CComponente{};
                cella_->Indirizzo = std::string(valore);
                cellaPiazzata_ = false;
                return true;
            }
            CComponente* c = nullptr;
            if (cella_ && cellaPiazzata_) {
                CNetwork* n = NetworkCaricato();
                c = n ? n->Componente(cellaX_, cellaY_) : nullptr;
            } else if (cella_) {
                c = &*cella_;
            }
            if (!c) {
                avvisi_.push_back({AvvisoLettura::RigaSenzaOggetto, numeroRiga});
                return true;
            }
            const std::string v(valore);
            if (chiave == "C_COMMENT") c->Commento = v;
            else if (chiave == "C_COMMENTATO") c->Commentato = Vero(valore);
            else if (chiave == "C_X") c->Coord_X = Numero32(valore);
            else if (chiave == "C_Y") c->Coord_Y = Numero32(valore);
            else if (chiave == "C_BITMAP") c->BitMap = Numero32(valore);
            else if (chiave == "C_BOX") c->Casella = Numero32(valore);
            else if (chiave == "C_FLAG_TOP") c->Contact_Top = Vero(valore);
            else if (chiave == "C_FLAG_BOTTOM") c->Contact_Bottom = Vero(valore);
            else if (chiave == "C_FLAG_LEFT") c->Contact_Left = Vero(valore);
            else if (chiave == "C_FLAG_RIGHT") c->Contact_Right = Vero(valore);
            else if (chiave == "C_OBJECT") c->Strumento = Numero32(valore);
            else if (chiave == "C_STATE") c->Stato = Numero16(valore);
            else if (chiave == "C_REFRESH") c->Refresh = Vero(valore);
            else if (chiave == "C_DATO1") c->Dato1 = v;
            else if (chiave == "C_DATO2") c->Dato2 = v;
            else if (chiave == "C_DATO4") c->Dato4 = v;
            else if (chiave == "C_DATO3") {
                c->Dato3 = v;
                PiazzaCella(numeroRiga);
            }
            return true;
        }
        return true;
    });
    if (!errore) ChiudiNetwork();
    if (cella_ && !cellaPiazzata_ && !errore) avvisi_.push_back({AvvisoLettura::CellaIncompleta, numeroRiga});
    return risultato && !errore;
}

EsitoCaricamento CaricaLad(std::string_view testo) {
    EsitoCaricamento e;
    if (testo.empty()) {
        e.messaggio = 512;
        return e;
    }
    LettoreLad lettore;
    const bool letto = lettore.AnalizzaFile(testo, true);
    e.avvisi = lettore.Avvisi();
    if (lettore.errore) {
        e.messaggio = 512;
        return e;
    }
    if (!letto || !lettore.ProgettoCaricato()) return e;
    e.programma = std::move(*lettore.ProgettoCaricato());
    // Positions must be 0..n-1 once each; a file that breaks this is renumbered in its own order.
    auto ordine = e.programma.InOrdine();
    bool valide = true;
    for (size_t i = 0; i < ordine.size(); ++i)
        if (ordine[i]->Posizione != static_cast<int32_t>(i)) valide = false;
    if (!valide) {
        for (size_t i = 0; i < ordine.size(); ++i) const_cast<CNetwork*>(ordine[i])->Posizione = static_cast<int32_t>(i);
        e.avvisi.push_back({AvvisoLettura::PosizioniRinumerate, 0});
    }
    e.riuscito = true;
    return e;
}

void CaricaSimboliLadder(std::string_view testo, std::vector<RecordSimbolo>& simboli) {
    for (RecordSimbolo& s : simboli) {
        s.Simbolico.clear();
        s.Commento.clear();
    }
    auto nuda = [](std::string_view l) {
        while (!l.empty() && (l.front() == ' ' || l.front() == '\t')) l.remove_prefix(1);
        while (!l.empty() && (l.back() == ' ' || l.back() == '\t')) l.remove_suffix(1);
        return l;
    };
    // One pass for each section; the search for an address only moves forward within a section.
    // The table's places of each address are listed once, so a line costs a lookup, not a scan of
    // the table: a file of many lines naming no address would otherwise grow with their product.
    std::unordered_map<std::string, std::vector<size_t>> posti;
    posti.reserve(simboli.size());
    for (size_t i = 0; i < simboli.size(); ++i) posti[Minuscolo(simboli[i].Indirizzo)].push_back(i);
    enum Fase { PrimaOperandi, Operandi, PrimaCommenti, Commenti } fase = PrimaOperandi;
    size_t cerca = 0;
    PerOgniRiga(testo, [&](std::string_view l) {
        const std::string_view n = nuda(l);
        if (fase == PrimaOperandi && UgualiSenzaMaiuscole(n, "Operands:")) {
            fase = Operandi;
            cerca = 0;
            return true;
        }
        if (fase == Operandi && UgualiSenzaMaiuscole(n, "End_Operands")) {
            fase = PrimaCommenti;
            return true;
        }
        if (fase == PrimaCommenti && UgualiSenzaMaiuscole(n, "Commenti:")) {
            fase = Commenti;
            cerca = 0;
            return true;
        }
        if (fase == Commenti && UgualiSenzaMaiuscole(n, "End_Commenti")) return false;
        if (fase != Operandi && fase != Commenti) return true;
        const size_t uguale = l.find('=');
        if (uguale == std::string_view::npos) return true;
        const std::string_view indirizzo = l.substr(0, uguale);
        const std::string_view valore = l.substr(uguale + 1);
        const auto trovati = posti.find(Minuscolo(indirizzo));
        if (trovati == posti.end()) return true;
        const auto at = std::lower_bound(trovati->second.begin(), trovati->second.end(), cerca);
        if (at == trovati->second.end()) return true;
        const size_t i = *at;
        if (fase == Operandi)
            simboli[i].Simbolico = std::string(valore.substr(0, kMaxSimbolo));
        else
            simboli[i].Commento = std::string(valore);
        cerca = i;
        return true;
    });
}

}  // namespace parvela::ladder
