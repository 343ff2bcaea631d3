// Project file reader: the sections of pages and alarms, with their objects, variables, menus, keys,
// pictures and text tables.
#include "project/LettoreProgetto.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "project/CelleVariabile.h"
#include "project/ModelloVuoto.h"
#include "project/Testi.h"
#include "project/TipiGrafici.h"

namespace parvela::progetto::lettura {

namespace {

// The shortest line every object of an object section has: "0001Modo=" and a line end.
constexpr size_t kMinRigaOggetto = 10;
// A menu with its nine items weighs about as much as this many cells; a line of a few bytes makes
// one in every language.
constexpr long kPesoMenu = 50;
// The shortest lines every touch key has: its MacroP, MacroR and Tipo lines, each with a line end.
constexpr size_t kMinRigheTasto = 34;
// A picture as text begins with five digits of width and five of height.
constexpr size_t kCifreDimensioneImmagine = 10;

// The fields of an object line, after its object number. The writers put nothing else there.
enum class Campo { Nessuno, Tipo, Modo, X, Y, Attr, Attr2, Attr3, Font, ForeColor, BackColor, ThirdColor, FourthColor,
                   Car, Map, Testo };

// Told by length first: every object line passes here, and most fields differ in length.
Campo CampoOggetto(std::string_view c) {
    auto e = [&](const char* nome) { return std::memcmp(c.data(), nome, c.size()) == 0; };
    switch (c.size()) {
        case 1: return c[0] == 'X' ? Campo::X : c[0] == 'Y' ? Campo::Y : Campo::Nessuno;
        case 3: return e("Car") ? Campo::Car : e("Map") ? Campo::Map : Campo::Nessuno;
        case 4:
            return e("Tipo")   ? Campo::Tipo
                   : e("Modo") ? Campo::Modo
                   : e("Attr") ? Campo::Attr
                   : e("Font") ? Campo::Font
                               : Campo::Nessuno;
        case 5: return e("Attr2") ? Campo::Attr2 : e("Attr3") ? Campo::Attr3 : e("Testo") ? Campo::Testo : Campo::Nessuno;
        case 9: return e("ForeColor") ? Campo::ForeColor : e("BackColor") ? Campo::BackColor : Campo::Nessuno;
        case 10: return e("ThirdColor") ? Campo::ThirdColor : Campo::Nessuno;
        case 11: return e("FourthColor") ? Campo::FourthColor : Campo::Nessuno;
        default: return Campo::Nessuno;
    }
}

// The keys of a page variable's lines (after their four digits), and PWD, which closes the variable.
constexpr std::string_view kChiaviVariabile[] = {
    "BOX", "BW", "BlinkVariable", "CAL", "DinamicColor", "Div_AsseY", "ENA", "ENG", "IMM", "MaxBitScale", "OMR_HEX",
    "PASSWORD", "PWD", "REMM", "RFS", "RIC", "bitIndex", "cifreVar", "dimVar", "idVariabile", "indIndex", "indPlc",
    "indVarInt", "index", "inizioVariabile", "massimo", "minimo", "nEleIndex", "puntoVar", "sMaxENG", "sMinENG",
    "tMaxENG", "tMinENG", "tipoVar", "valCom", "varDim"};

// A variable key found by one probe: its first two, middle and last characters and its length,
// multiplied into a slot of 64 that no other key takes (checked as the table is built).
constexpr uint64_t ImprontaChiave(std::string_view s) {
    const auto c = [&](size_t i) { return static_cast<uint64_t>(static_cast<unsigned char>(s[i])); };
    const uint64_t w = c(0) | c(1) << 8 | c(s.size() / 2) << 16 | c(s.size() - 1) << 24 | uint64_t{s.size()} << 32;
    return (w * 0x6d8a263c1d683826ull) >> 58;
}
struct PostiChiavi {
    uint8_t voce[64];  // 1 + the key's place in kChiaviVariabile, 0 for none
};
consteval PostiChiavi CreaPostiChiavi() {
    PostiChiavi p{};
    for (size_t i = 0; i < std::size(kChiaviVariabile); ++i) {
        uint8_t& x = p.voce[ImprontaChiave(kChiaviVariabile[i])];
        if (x != 0) throw "two variable keys share a slot";
        x = static_cast<uint8_t>(i + 1);
    }
    return p;
}
constexpr PostiChiavi kPostiChiavi = CreaPostiChiavi();
// The key's place in kChiaviVariabile, or -1.
int PostoChiave(std::string_view nome) {
    if (nome.size() < 2) return -1;
    const int i = kPostiChiavi.voce[ImprontaChiave(nome)] - 1;
    return i >= 0 && kChiaviVariabile[static_cast<size_t>(i)] == nome ? i : -1;
}

consteval size_t ChiaveVariabile(std::string_view nome) {
    for (size_t i = 0; i < std::size(kChiaviVariabile); ++i)
        if (kChiaviVariabile[i] == nome) return i;
    throw "not a variable key";
}

bool SoloCifre(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

void Lettore::PaginaSez(std::string_view k, std::string_view v) {
    const int n = static_cast<int>(numero_);
    Pagina& h = L(1).Pagine[static_cast<size_t>(n)];
    if (Contiene(k, "Nome")) {
        // The colours of a file without colour lines; those the section gave already are kept.
        h.Nome = std::string(v);
        if (!sfondoLetto_) h.ColoreSfondo = "0";
        if (!scrittaLetta_) h.ForeScritta = "16777215";
    } else if (Contiene(k, "Attributi")) {
        h.Attributi = std::string(v);
    } else if (Contiene(k, "ColoreSfondo")) {
        h.ColoreSfondo = Colore(v.empty() ? "0" : v);
        sfondoLetto_ = true;
        ConservaSeNonScritta(esito_.profilo.Colori());
    } else if (Contiene(k, "ForeScritta")) {
        h.ForeScritta = Colore(v.empty() ? "16777215" : v);
        scrittaLetta_ = true;
        ConservaSeNonScritta(esito_.profilo.Colori());
    } else {
        const int l = Lingua(ValoreCifre(Parte(k, 0, 4)));
        const long c = ValoreCifre(Parte(k, 4, 4));
        if (c < 1) NumeroNonValido("cell number", c);
        if (c > Ub(L(l).Pagine[static_cast<size_t>(n)].Celle))
            for (int x = 1; x <= nl_; ++x) Cresci(L(x).Pagine[static_cast<size_t>(n)].Celle, c);
        L(l).Pagine[static_cast<size_t>(n)].Celle[static_cast<size_t>(c)].Carattere =
            v.empty() ? std::string(1, '\0') : std::string(v);
    }
}

void Lettore::Immagini(std::string_view k, std::string_view v) {
    auto& reg = m().RegistroImmagini;
    ++indiceRivisto_;
    if (Contiene(k, "NUM_IMAGES")) {
        const int n = Conteggio(v, INT16_MAX, "NUM_IMAGES");
        Budget(n);
        Redim(reg, n);
        indice_.clear();
        if (n >= 1) indice_.emplace(std::string(), 1);
        contatoreImmagini_ = 1;
    }
    if (Contiene(k, "IMAGE_")) {
        const int c = contatoreImmagini_;
        if (!v.empty()) MisuraImmagine(v);
        Elem(reg, c < 1 ? -1 : c, "image") = std::string(v);
        // The entries are filled in order and the rest are still empty, so the index (first equal
        // entry of each picture) changes only for this picture and for the empty text.
        if (indice_.find(v) == indice_.end()) indice_.emplace(v, c);
        auto vuota = indice_.find(std::string_view());
        if (vuota != indice_.end() && vuota->second == c && !v.empty()) {
            int j = c + 1;
            while (j <= Ub(reg) && !reg[static_cast<size_t>(j)].empty()) ++j;
            if (j <= Ub(reg)) vuota->second = j;
            else indice_.erase(vuota);
        }
        ++contatoreImmagini_;
    }
}

void Lettore::Oggetto(std::string_view k, std::string_view v, bool allarme) {
    const int n = static_cast<int>(numero_);
    auto pagina = [&](int l) -> Pagina& {
        auto& lista = allarme ? L(l).PagineAllarmi : L(l).Pagine;
        return lista[static_cast<size_t>(n)];
    };
    const Campo campo = CampoOggetto(Parte(k, 4));
    // A key of a known field is four characters and the field's name, which holds no count key.
    if (campo == Campo::Nessuno && Contiene(k, allarme ? "alrGraph" : "funzioni")) {
        // A worker reads a section opened by its count line once; what follows a second one depends
        // on the objects before it.
        if (lavoro_ && lavoro_->funzioni) throw Rinuncia{};
        const int cnt = Conteggio(v, 9999, NellaRiga("object count"));
        // Every object has at least its Modo line, so the rest of the file must be able to hold them.
        if (static_cast<size_t>(cnt) * kMinRigaOggetto > dimensione - std::min(dimensione, letti_))
            Errore("the section declares more objects than the rest of the file can hold", kRagioneOltreFile, sezione_);
        for (int l = 1; l <= nl_; ++l) {
            Budget(cnt);
            if (lavoro_) lavoro_->Lista(pagina(l).FunzioniGrafiche, cnt);
            RedimPreserve(pagina(l).FunzioniGrafiche, cnt);
        }
        contatoreOggetti_ = 0;
        rigaConteggioOggetti_ = riga;
        if (lavoro_) lavoro_->funzioni = true;
        return;
    }
    // Before its count line a section goes on with the objects of the one read before it.
    if (lavoro_ && !lavoro_->funzioni) throw Rinuncia{};
    if (k.size() < 4 && !k.empty()) Errore(kRagioneChiaveCorta, k);
    // The writers put nothing else in an object section: an unknown key is a damaged one (a damaged
    // Tipo key would otherwise leave its object without a kind).
    if (campo == Campo::Nessuno) Errore(kRagioneNonOggetto, k);
    // Every object line carries its object's number, and the objects come in order, each opened by
    // its Tipo line or, for a blank kind that older writers left out, by its Modo line. A line naming
    // any other object is a lost or repeated line, whose fields would land on a neighbour.
    const std::string_view numero = Parte(k, 0, 4);
    if (!SoloCifre(numero)) Errore(kRagioneSenzaNumeroOggetto, k);
    const long num = ValoreCifre(numero);
    if (num == contatoreOggetti_ + 1L && (campo == Campo::Tipo || campo == Campo::Modo)) {
        ++contatoreOggetti_;
        oggettoSenzaTipo_ = campo == Campo::Modo;
        rigaModo_ = riga;
        if (oggettoSenzaTipo_) esito_.oggettiSenzaTipo.push_back({allarme, n, contatoreOggetti_, riga});
    } else if (campo == Campo::Tipo || num != contatoreOggetti_ || num < 1)
        Errore(kRagioneFuoriPosto, k, std::to_string(contatoreOggetti_ + 1));
    auto oggetto = [&](int l) -> FunzioneGrafica& {
        return Elem(pagina(l).FunzioniGrafiche, contatoreOggetti_, "object");
    };
    const bool coloreOFont = campo == Campo::Font || campo == Campo::ForeColor || campo == Campo::BackColor ||
                             campo == Campo::ThirdColor;
    if (oggettoSenzaTipo_) {
        // Only text and variable objects have Car, FourthColor or other languages' font and colour
        // lines, so an object opened by its Modo line that has one of them lost its Tipo line.
        const bool linguaAltra = v.find(';') != std::string_view::npos && v.size() >= 5 && Parte(v, 0, 4) != "0001";
        if (campo == Campo::Car || campo == Campo::FourthColor || (linguaAltra && coloreOFont)) {
            rigaChiave_ = rigaModo_;
            Errore(kRagioneSenzaTipoRiga, std::to_string(contatoreOggetti_), std::to_string(riga));
        }
        // A blank kind's Map is taken for a picture, which is never shorter than its size digits: a
        // shorter one is a variable's cell or a picture's registry number whose object lost its Tipo line.
        if (campo == Campo::Map && v.size() < kCifreDimensioneImmagine) {
            rigaChiave_ = rigaModo_;
            Errore(kRagioneSenzaTipoMap, std::to_string(contatoreOggetti_), std::to_string(riga));
        }
    }
    if (campo == Campo::Tipo) {
        oggetto(1).Tipo = v == "WINKEY" && ModelloCorniceGriglia(m().Dati.Modello) ? std::string_view("WINKEYGRID") : v;
    } else if (campo == Campo::Modo) oggetto(1).Modo = v;
    else if (campo == Campo::X) oggetto(1).X = v;
    else if (campo == Campo::Y) oggetto(1).Y = v;
    else if (campo == Campo::Attr) oggetto(1).Attr = v;
    else if (campo == Campo::Attr2) oggetto(1).Attr2 = v;
    else if (campo == Campo::Attr3) {
        oggetto(1).Attr3 = v;
        if (lavoro_)
            for (auto i = lavoro_->immagini.rbegin(); i != lavoro_->immagini.rend() && i->oggetto == contatoreOggetti_; ++i)
                i->assegna = false;
    }
    else if (coloreOFont || campo == Campo::FourthColor) {
        int lingua = 1;
        std::string_view x = v;
        if (v.find(';') != std::string_view::npos) {
            if (v.size() < 5) Errore(kRagioneColoreCorto);
            lingua = Lingua(ValoreCifre(Parte(v, 0, 4)));
            x = Parte(v, 5);
        }
        // A text object's lines come once for each language.
        voltaRiga_ = static_cast<size_t>(lingua - 1);
        // The save writes a font or colour only on a colour display, another language's only for a
        // text, the fourth colour only for a page's variable: the others come back as they stood.
        const bool scritta =
            esito_.profilo.Colori() &&
            (campo == Campo::FourthColor ? !allarme && lingua == 1 && comune::UgualiSenzaMaiuscole(oggetto(1).Tipo, "VAR")
                                         : lingua == 1 || comune::UgualiSenzaMaiuscole(oggetto(1).Tipo, "TEXT"));
        if (!scritta) ConservaOggetto();
        if (campo == Campo::FourthColor && allarme) return;
        FunzioneGrafica& f = oggetto(lingua);
        if (campo == Campo::Font) f.Font = I16(x, NellaRiga("font"));
        else if (campo == Campo::ForeColor) {
            f.ForeColor = Colore(x);
            f.BackColor = f.ThirdColor = f.FourthColor = "0";
        } else if (campo == Campo::BackColor) f.BackColor = Colore(x);
        else if (campo == Campo::ThirdColor) f.ThirdColor = Colore(x);
        else f.FourthColor = Colore(x);
    } else if (campo == Campo::Car) {
        if (v.size() < 4) Errore(kRagioneTestoSenzaLingua);
        const int lingua = Lingua(ValoreCifre(Parte(v, 0, 4)));
        voltaRiga_ = static_cast<size_t>(lingua - 1);
        // Only a text's and a page variable's are written.
        const std::string& tipo = oggetto(1).Tipo;
        if (!comune::UgualiSenzaMaiuscole(tipo, "TEXT") && (allarme || !comune::UgualiSenzaMaiuscole(tipo, "VAR")))
            ConservaOggetto();
        // The blanks that end a text are drawn on the terminal over what stood there: they stay.
        oggetto(lingua).Car = std::string(Parte(valoreIntero_, 4));
    } else if (campo == Campo::Map) {
        FunzioneGrafica& f = oggetto(1);
        // Viewed in place: nothing below writes the kind.
        const std::string_view tipo = f.Tipo;
        if (tipo == "VAR") {
            const long c = Conteggio(v, 9999, NellaRiga("variable number"));
            // Every language keeps the same cells.
            if (lavoro_) lavoro_->celle = std::max(lavoro_->celle, c);
            else
                for (int l = 1; l <= nl_; ++l) Cresci(pagina(l).Celle, c);
            f.Map = v;
        } else if (tipo == "KEYS" || tipo == "MENU" || TipoOggettoConVariabile(tipo)) {
            // A dial or slider object's Map is its variable's cell, no picture: its Attr3 stays its size code.
            f.Map = v;
        } else if (tipo != "IMAGE") {
            f.Map = v;
            f.Attr3 = std::to_string(Registra(v));
        } else if (v.size() > 5) {
            // The picture is held once, in the registry; the object keeps its number.
            f.Map.clear();
            f.Attr3 = std::to_string(Registra(v));
        } else {
            const long num = Conteggio(v, INT16_MAX, NellaRiga("picture number"));
            // Whether the number is in the registry depends on the pictures before it in the file.
            if (lavoro_) throw Rinuncia{};
            Elem(m().RegistroImmagini, num, "picture");
            f.Map.clear();
            f.Attr3 = v;
        }
    }
}

// Objects are opened in order, so a section whose last object is short of its count lost the lines
// of the rest: they would come back as blank objects the file never held.
void Lettore::ChiudiOggetti() {
    const int rigaConteggio = rigaConteggioOggetti_;
    rigaConteggioOggetti_ = 0;
    if (rigaConteggio == 0 || (lettura_ != lOggetti && lettura_ != lOggettiAllarme)) return;
    const auto& pagine = lettura_ == lOggetti ? L(1).Pagine : L(1).PagineAllarmi;
    const int attesi = Ub(pagine[static_cast<size_t>(numero_)].FunzioniGrafiche);
    if (contatoreOggetti_ >= attesi) return;
    rigaChiave_ = rigaConteggio;
    Troncata("the file is cut short: [" + sezione_ + "] announces " + std::to_string(attesi) + " objects and holds " +
                 std::to_string(contatoreOggetti_),
             attesi, contatoreOggetti_);
}

void Lettore::VarPagina(std::string_view k, std::string_view v) {
    auto tieni = [&](size_t i) {
        if (rigaVariabileAperta_ == 0) rigaVariabileAperta_ = riga;
        ValoreVariabile& x = variabile_[i];
        x.testo.assign(v);
        x.riga = riga;
        x.presente = true;
    };
    if (Contiene(k, "PWD")) {
        tieni(ChiaveVariabile("PWD"));
        CommitVariabile();
        return;
    }
    // A line of no known kind changes nothing, and goes back into the file as it stood; the count the
    // save writes itself is not kept.
    if (k.size() < 4) return Conserva();
    std::string_view nome = Parte(k, 4);
    if (nome == "Num_Ref") nome = "nEleIndex";
    const int posto = PostoChiave(nome);
    if (posto >= 0) {
        tieni(static_cast<size_t>(posto));
        // Lines the save writes for some models only.
        const auto i = static_cast<size_t>(posto);
        if (i == ChiaveVariabile("BlinkVariable") || i == ChiaveVariabile("DinamicColor"))
            ConservaSeNonScritta(esito_.profilo.Colori());
        else if (i == ChiaveVariabile("PASSWORD"))
            ConservaSeNonScritta(esito_.profilo.CanOpen());
    } else if (k != "variabili") {
        Conserva();
    }
}

// A variable is stored at its PWD line, its last: a section that ends before it lost that line, and
// the variable with it.
void Lettore::ChiudiSezioneVariabili() {
    if (lettura_ != lVarPagina || rigaVariabileAperta_ == 0) return;
    rigaChiave_ = rigaVariabileAperta_;
    Errore(kRagioneSenzaPwd, sezione_);
}

void Lettore::CommitVariabile() {
    static_assert(std::size(kChiaviVariabile) == kNumChiaviVariabile);
    rigaVariabileAperta_ = 0;
    // A key the variable's lines left out keeps the value an earlier variable gave it.
    auto get = [&](size_t i) -> const std::string& {
        static const std::string vuota;
        const ValoreVariabile& x = variabile_[i];
        rigaChiave_ = x.presente ? x.riga : 0;
        return x.presente ? x.testo : vuota;
    };
    auto predefinito = [&](size_t i, const char* valore) {
        if (!variabile_[i].presente || variabile_[i].testo.empty()) {
            variabile_[i].testo = valore;
            variabile_[i].presente = true;
        }
    };
    const ProfiloTerminale& t = esito_.profilo;
    const int n = static_cast<int>(numero_);
    Variabile x;
    x.tipoVar = get(ChiaveVariabile("tipoVar"));
    x.idVariabile = get(ChiaveVariabile("idVariabile"));
    x.dimVar = get(ChiaveVariabile("dimVar"));
    predefinito(ChiaveVariabile("varDim"), "NORM");
    predefinito(ChiaveVariabile("indVarInt"), "DATA");
    x.varDim = get(ChiaveVariabile("varDim"));
    x.indVarInt = get(ChiaveVariabile("indVarInt"));
    {
        const double b = comune::Val(get(ChiaveVariabile("bitIndex")));
        // Its whole part, held at the 64-bit limits: a plain conversion of an absurd value is undefined.
        x.bitIndex = std::to_string(comune::ParteIntera(b));
        const double c = comune::Val(get(ChiaveVariabile("cifreVar")));
        if (c < INT16_MIN || c > INT16_MAX) Errore(kRagioneFuoriIntervallo, "cifreVar");
        x.cifreVar = static_cast<int16_t>(c < 0 ? c - 0.5 : c + 0.5);
    }
    x.puntoVar = I16(get(ChiaveVariabile("puntoVar")), "puntoVar");
    x.ENG = I16(get(ChiaveVariabile("ENG")), "ENG");
    x.ENA = I16(get(ChiaveVariabile("ENA")), "ENA");
    x.sMinENG = Reale(get(ChiaveVariabile("sMinENG")), "sMinENG");
    x.sMaxENG = Reale(get(ChiaveVariabile("sMaxENG")), "sMaxENG");
    x.tMinENG = Reale(get(ChiaveVariabile("tMinENG")), "tMinENG");
    x.tMaxENG = Reale(get(ChiaveVariabile("tMaxENG")), "tMaxENG");
    x.valCom = get(ChiaveVariabile("valCom"));
    x.indPlc = I16(get(ChiaveVariabile("indPlc")), "indPlc");
    x.minimo = get(ChiaveVariabile("minimo"));
    x.massimo = get(ChiaveVariabile("massimo"));
    x.IMM = I16(get(ChiaveVariabile("IMM")), "IMM");
    x.REMM = I16(get(ChiaveVariabile("REMM")), "REMM");
    x.BOX = I16(get(ChiaveVariabile("BOX")), "BOX");
    x.PWD = I16(get(ChiaveVariabile("PWD")), "PWD");
    x.PASSWORD = I16(get(ChiaveVariabile("PASSWORD")), "PASSWORD");
    x.RFS = t.CanOpen() ? 0 : I16(get(ChiaveVariabile("RFS")), "RFS");
    x.BW = I16(get(ChiaveVariabile("BW")), "BW");
    x.RIC = I16(get(ChiaveVariabile("RIC")), "RIC");
    x.CAL = I16(get(ChiaveVariabile("CAL")), "CAL");
    x.OMR_HEX = I16(get(ChiaveVariabile("OMR_HEX")), "OMR_HEX");
    x.Div_AsseY = I16(get(ChiaveVariabile("Div_AsseY")), "Div_AsseY");
    x.MaxBitScale = Reale(get(ChiaveVariabile("MaxBitScale")), "MaxBitScale");
    x.BlinkVariable = I16(get(ChiaveVariabile("BlinkVariable")), "BlinkVariable");
    x.DinamicColor = I16(get(ChiaveVariabile("DinamicColor")), "DinamicColor");
    if (TipoGrafico(x.tipoVar)) {
        x.Ref0 = Reale(get(ChiaveVariabile("index")), "index");
        x.Ref1 = Reale(get(ChiaveVariabile("indIndex")), "indIndex");
    } else {
        x.index = I16(get(ChiaveVariabile("index")), "index");
        x.indIndex = get(ChiaveVariabile("indIndex"));
    }
    if (TipoConNumRef(x.tipoVar)) x.Num_Ref = I16(get(ChiaveVariabile("nEleIndex")), "nEleIndex");
    else x.nEleIndex = I16(get(ChiaveVariabile("nEleIndex")), "nEleIndex");
    x.inizioVariabile = I16(get(ChiaveVariabile("inizioVariabile")), "inizioVariabile");

    const long first = x.inizioVariabile;
    long last = first + CelleCifre(x) - 1;
    auto& celle = L(1).Pagine[static_cast<size_t>(n)].Celle;
    if (t.Grafico()) {
        last = first;
        if (first < 1) NumeroNonValido("variable number", first);
        if (first > Ub(celle))
            for (int l = 1; l <= nl_; ++l) Cresci(L(l).Pagine[static_cast<size_t>(n)].Celle, first);
    }
    // A text page never grows: a run leaving it is reported and the rest of the run dropped.
    for (long u = first; u <= last; ++u) {
        if (u < 1 || u > Ub(celle)) {
            esito_.pagineConErrore.push_back(n - 1);
            break;
        }
        celle[static_cast<size_t>(u)].Var = x;
    }
    // The cells of a time or date kind's pattern past its digits, as the variable editor writes them
    // (a date's ten cells where its digits say eight), are its too where they still show its
    // placeholder and no variable holds them, so that they compile as the variable's and not as
    // text. Any other text there stays text.
    if (!t.Grafico() && first >= 1 && CelleVariabile(x) > last - first + 1) {
        const std::string schema = SegnapostoTesto(x.tipoVar, x.cifreVar, x.puntoVar);
        for (long u = std::max(last + 1, first); u - first < long(schema.size()) && u <= Ub(celle); ++u) {
            auto& cella = celle[static_cast<size_t>(u)];
            const std::string segnaposto = std::string(1, schema[static_cast<size_t>(u - first)]) + "R";
            if (cella.Var->inizioVariabile >= 1 || std::string_view(cella.Carattere) != segnaposto) break;
            cella.Var = x;
        }
    }
    rigaChiave_ = 0;
}

void Lettore::MenuSez(std::string_view k, std::string_view v) {
    const int p = static_cast<int>(numero_);
    // A line of no known kind changes nothing, and goes back into the file as it stood.
    static constexpr std::string_view kParole[] = {"NumItem", "DimItem", "CursorShape", "AddrPos", "Address",
                                                   "IndPlc",  "Macro",   "ValCom",      "Value",   "Text"};
    if (std::none_of(std::begin(kParole), std::end(kParole), [&](std::string_view w) { return Contiene(k, w); }))
        return Conserva();
    if (Contiene(k, "NumItem")) {
        ChiudiMenu();
        const int ni = Conteggio(v, 8, "NumItem");
        rigaMenu_ = riga;
        for (int l = 1; l <= nl_; ++l) {
            auto& menu = L(l).Pagine[static_cast<size_t>(p)].MenuGrafici;
            Budget(kPesoMenu);
            RedimPreserve(menu, Ub(L(1).Pagine[static_cast<size_t>(p)].MenuGrafici) + (l == 1 ? 1 : 0));
        }
        menuPagina_ = p;
        menuCorrente_ = Ub(L(1).Pagine[static_cast<size_t>(p)].MenuGrafici);
        L(1).Pagine[static_cast<size_t>(p)].MenuGrafici[static_cast<size_t>(menuCorrente_)].NumItem =
            static_cast<int16_t>(ni);
        return;
    }
    if (menuPagina_ != p) Errore(kRagioneMenuSenzaNumItem);
    MenuGrafico& mn = L(1).Pagine[static_cast<size_t>(p)].MenuGrafici[static_cast<size_t>(menuCorrente_)];
    // Only the items up to the menu's count are shown, compiled and saved: one past it would be
    // dropped by the next save.
    auto numeroVoce = [&]() {
        const long i = ValoreCifre(Parte(k, 8, 4));
        if (i < 1 || i > mn.NumItem)
            Errore(kRagioneVoceMenu, std::to_string(i), std::to_string(mn.NumItem));
        vociMenu_ |= 1u << i;
        return i;
    };
    auto voce = [&]() -> VoceMenu& { return mn.Voci[static_cast<size_t>(numeroVoce())]; };
    const std::string val(v);
    if (Contiene(k, "DimItem")) mn.DimItem = val;
    else if (Contiene(k, "CursorShape")) mn.CursorShape = I16(v, "CursorShape");
    else if (Contiene(k, "AddrPos")) mn.AddrPos = val;
    else if (Contiene(k, "Address")) voce().Address = val;
    else if (Contiene(k, "IndPlc")) voce().IndPlc = val;
    else if (Contiene(k, "Macro")) voce().Macro = val;
    else if (Contiene(k, "ValCom")) voce().ValCom = val;
    else if (Contiene(k, "Value")) voce().Value = I32(v, "Value");
    else if (Contiene(k, "Text")) {
        const long i = numeroVoce();
        const int l = Lingua(ValoreCifre(Parte(k, 16, 2)));
        auto& menu = L(l).Pagine[static_cast<size_t>(p)].MenuGrafici;
        // The blanks that end an item's text are drawn on the terminal: they stay.
        Elem(menu, menuCorrente_, "menu").Voci[static_cast<size_t>(i)].Text = std::string(valoreIntero_);
    }
}

// Every item of a menu is written with its lines: an item none names lost them, and would come back
// blank in the menu the terminal shows.
void Lettore::ChiudiMenu() {
    const int rigaMenu = rigaMenu_;
    rigaMenu_ = 0;
    const unsigned viste = vociMenu_;
    vociMenu_ = 0;
    if (rigaMenu == 0) return;
    const MenuGrafico& mn = L(1).Pagine[static_cast<size_t>(menuPagina_)].MenuGrafici[static_cast<size_t>(menuCorrente_)];
    int lette = 0;
    for (int i = 1; i <= mn.NumItem; ++i) lette += (viste >> i) & 1u;
    if (lette == mn.NumItem) return;
    rigaChiave_ = rigaMenu;
    Troncata("the file is cut short: a menu of [" + sezione_ + "] announces " + std::to_string(mn.NumItem) +
                 " items and holds " + std::to_string(lette),
             mn.NumItem, lette);
}

void Lettore::PulsantiSez(std::string_view k, std::string_view v) {
    const int p = static_cast<int>(numero_);
    auto& primi = L(1).Pagine[1].Pulsanti;
    auto& tasti = L(1).Pagine[static_cast<size_t>(p)].Pulsanti;
    // Every line names its key at its end and acts on that key alone: a key whose MacroP or Led line
    // is missing must not hand its other lines to the key read before it.
    size_t lungPrefisso = 0;
    if (IniziaCon(k, "LedAct")) lungPrefisso = 6;
    else if (IniziaCon(k, "Led")) lungPrefisso = 3;
    else if (IniziaCon(k, "MacroP") || IniziaCon(k, "MacroR")) lungPrefisso = 6;
    else if (IniziaCon(k, "ParametriP") || IniziaCon(k, "ParametriR")) lungPrefisso = 11;
    else return Conserva();  // lines of no known kind change nothing, and go back into the file as they stood
    const std::string_view nome = Parte(k, lungPrefisso);
    int t = 0;
    for (int i = 1; i <= Ub(primi) && t == 0; ++i)
        if (primi[static_cast<size_t>(i)].NomeTasto == nome) t = i;
    if (t == 0 || t > Ub(tasti)) Errore(kRagioneTastoIgnoto, k);
    PulsantePagina& r = tasti[static_cast<size_t>(t)];
    const std::string val(v);
    if (lungPrefisso == 11) {
        const char c = k.size() > 10 ? k[10] : '?';
        if (c < '0' || c > '5') Errore(kRagioneParametroNonValido, k);
        (k[9] == 'P' ? r.ParametriP : r.ParametriR)[static_cast<size_t>(c - '0')] = val;
    } else if (IniziaCon(k, "LedAct")) {
        r.LedAct = primi[static_cast<size_t>(t)].Led && VeroMultilingua(v) ? -1 : 0;
    } else if (IniziaCon(k, "MacroP")) {
        r.MacroP = val;
    } else if (IniziaCon(k, "MacroR")) {
        r.MacroR = val;
    } else if (p > 1) {
        // Whether a key has an LED is the model's, on page 1. A later page's own flag is what the
        // page carried when it was made (an added page takes page 1's) and is written back beside
        // its lit LED: read it as written, or the next save turns a "True" into "False".
        r.Led = VeroMultilingua(v) ? -1 : 0;
    }
}

std::vector<std::string_view> Dividi(std::string_view s, char sep) {
    std::vector<std::string_view> r;
    size_t a = 0;
    for (;;) {
        const size_t b = s.find(sep, a);
        if (b == std::string_view::npos) {
            r.push_back(s.substr(a));
            return r;
        }
        r.push_back(s.substr(a, b - a));
        a = b + 1;
    }
}

void Lettore::TPulsantiSez(std::string_view k, std::string_view v) {
    const int p = static_cast<int>(numero_);
    auto lista = [&](int l) -> std::vector<PulsanteGrafico>& { return L(l).Pagine[static_cast<size_t>(p)].PulsantiGrafici; };
    // Key and face number 0 are the placeholders no save writes: a line naming one (or a number with
    // no digits, which reads as 0) would be dropped by the next save.
    auto numero = [&](size_t from, const char* cosa) {
        const long n = ValoreCifre(Parte(k, from, 4));
        if (n < 1) Errore("\"" + std::string(k) + "\" names no " + cosa, kRagioneNessunNumero, k);
        return n;
    };
    auto tasto = [&](int l, size_t from) -> PulsanteGrafico& { return Elem(lista(l), numero(from, "touch key"), "touch key"); };
    const std::string val(v);
    if (IniziaCon(k, "TPulsa")) {
        const int n = Conteggio(v, 9999, "TPulsa");
        // A touch key is large and made in every language: the rest of the file must hold the keys.
        if (static_cast<size_t>(n) * kMinRigheTasto > dimensione - std::min(dimensione, letti_))
            Errore("the section declares more touch keys than the rest of the file can hold", kRagioneOltreFile,
                   sezione_);
        for (int l = 1; l <= nl_; ++l) {
            Budget(n);
            RedimPreserve(lista(l), n);
            for (auto& t : lista(l)) Redim(t.Testi, 0);
        }
        ContaVoci(n, 1, "touch keys");
    }
    if (IniziaCon(k, "MacroP")) tasto(1, 6).MacroP = val;
    if (IniziaCon(k, "MacroR")) tasto(1, 6).MacroR = val;
    if (IniziaCon(k, "ParametriP") || IniziaCon(k, "ParametriR")) {
        PulsanteGrafico& t = tasto(1, 10);
        const char c = k.size() > 14 ? k[14] : '?';
        if (c < '0' || c > '5') Errore(kRagioneParametroNonValido, k);
        (k[9] == 'P' ? t.ParametriP : t.ParametriR)[static_cast<size_t>(c - '0')] = val;
    }
    // A key whose kind was read is written with its pictures or with its texts, not both: the others
    // come back as they stood.
    auto diFigure = [&](long t) {
        const std::string& tipo = Elem(lista(1), t, "touch key").Tipo;
        return tipo.empty() ? -1 : ValoreCifre(tipo) == 1 ? 1 : 0;
    };
    if (IniziaCon(k, "Testo")) {
        const long tn = numero(5, "touch key");
        const int l = Lingua(ValoreCifre(Parte(k, 9, 4)));
        const long j = numero(13, "face text");
        Elem(lista(1), tn, "touch key");
        if (diFigure(tn) == 1) Conserva();
        // Language 1's lines add the face texts one by one; a line repeated names one already there.
        if (l == 1 && j > Ub(lista(1)[static_cast<size_t>(tn)].Testi)) {
            const int nuovo = Ub(lista(1)[static_cast<size_t>(tn)].Testi) + 1;
            for (int x = 1; x <= nl_; ++x) {
                Budget(1);
                RedimPreserve(Elem(lista(x), tn, "touch key").Testi, nuovo);
            }
        }
        TestoPulsante& g = Elem(lista(1)[static_cast<size_t>(tn)].Testi, j, "face text");
        TestoPulsante& x = Elem(Elem(lista(l), tn, "touch key").Testi, j, "face text");
        if (Contiene(v, ",")) {
            const bool col = esito_.profilo.Colori();
            // A monochrome key's text ends the line, with the blanks the terminal draws.
            const auto f = Dividi(col ? v : valoreIntero_, ',');
            // The text may hold commas: the fields after it are counted from the end.
            if (f.size() < (col ? 10u : 7u)) Errore(kRagioneFacciaCorta);
            g.X = std::string(f[0]);
            g.Y = std::string(f[1]);
            g.Attr = std::string(f[2]);
            g.Attr2 = std::string(f[3]);
            g.Attr3 = std::string(f[4]);
            g.Modo = std::string(f[5]);
            const size_t fineTesto = col ? f.size() - 3 : f.size();
            std::string testo;
            for (size_t i = 6; i < fineTesto; ++i) {
                if (i > 6) testo += ',';
                testo += f[i];
            }
            x.Testo = x.Car = testo;
            if (col) {
                x.ForeColor = Colore(f[f.size() - 3]);
                x.BackColor = Colore(f[f.size() - 2]);
                x.Font = std::string(f[f.size() - 1]);
            }
        } else {
            g.X = "1";
            g.Y = std::string(Parte(k, 13, 4));
            g.Attr2 = "8";
            g.Attr3 = "D11";
            g.Modo = "DRAW";
            x.Testo = x.Car = val;
            g.Attr = std::to_string(8 * val.size());
        }
    }
    auto immagine = [&](std::string& dst) { dst = val.size() > 5 ? std::to_string(Registra(val)) : val; };
    if (IniziaCon(k, "Immagine")) {
        immagine(tasto(1, 8).Immagine);
        ConservaSeNonScritta(diFigure(numero(8, "touch key")) != 0);
    }
    if (IniziaCon(k, "Img_Back")) {
        immagine(tasto(1, 8).Img_Back);
        ConservaSeNonScritta(esito_.profilo.Colori() && diFigure(numero(8, "touch key")) != 0);
    }
    if (IniziaCon(k, "Tipo")) {
        tasto(1, 4).Tipo = val;
        SegnaVoce(1, ValoreCifre(Parte(k, 4, 4)));
    }
    // Lines of no known kind change nothing, and go back into the file as they stood.
    static constexpr std::string_view kParole[] = {"TPulsa", "MacroP",   "MacroR",   "ParametriP", "ParametriR",
                                                   "Testo",  "Immagine", "Img_Back", "Tipo"};
    if (std::none_of(std::begin(kParole), std::end(kParole), [&](std::string_view w) { return IniziaCon(k, w); }))
        Conserva();
}


void Lettore::StringheSez(std::string_view k, std::string_view v) {
    const int n = static_cast<int>(numero_);
    const std::string val(v);
    // A text terminal's tables hold the numbers of its own pictures, kept as they stand.
    const bool grafico = esito_.profilo.Grafico();
    auto immagine = [&]() { return grafico && val.size() > 5 ? std::to_string(Registra(val)) : val; };
    auto bit = [&](ListaBit lista, bool oggetto) {
        VarBitStringa& r1 = (L(1).*lista)[static_cast<size_t>(n)];
        if (Contiene(k, "Com")) r1.Com = val;
        else if (Contiene(k, "IndPlc")) r1.IndPlc = oggetto && val == "None" ? "" : val;
        else if (Contiene(k, "NomeVar")) r1.NomeVar = val;
        else {
            const int l = Lingua(ValoreCifre(Parte(k, 0, 4)));
            const long b = ValoreCifre(Parte(k, 4, 4));
            if (b < 1 || b > 16) NumeroNonValido("bit", b);
            VarBitStringa& r = (L(l).*lista)[static_cast<size_t>(n)];
            const std::string testo = oggetto ? immagine() : val;
            (VeroMultilingua(Parte(k, 9)) ? r.Vero : r.Falso)[static_cast<size_t>(b)] = testo;
        }
    };
    if (parola_ == "varBi") return bit(&::parvela::progetto::Lingua::VarBitStringhe, false);
    if (parola_ == "objBi") return bit(&::parvela::progetto::Lingua::ObjBitStringhe, true);
    if (parola_ == "varSt") {
        VarStringa& r1 = L(1).VarStringhe[static_cast<size_t>(n)];
        if (Contiene(k, "Com")) r1.Com = val;
        else if (Contiene(k, "IndPlc")) r1.IndPlc = val;
        else if (Contiene(k, "NomeVar")) r1.NomeVar = val;
        else if (Contiene(k, "Inizio")) r1.Inizio = I16(v, "Inizio");
        else if (Contiene(k, "Stringhe")) {
            const int cnt = Conteggio(v, INT16_MAX, "Stringhe");
            for (int l = 1; l <= nl_; ++l) Ridimensiona(L(l).VarStringhe[static_cast<size_t>(n)].Stringhe, cnt);
            ContaVoci(cnt, nl_, "texts");
        } else {
            const int l = Lingua(ValoreCifre(Parte(k, 0, 4)));
            const long s = ValoreCifre(k.size() >= 4 ? k.substr(k.size() - 4) : k);
            if (s < 1) NumeroNonValido("string number", s);
            Elem(L(l).VarStringhe[static_cast<size_t>(n)].Stringhe, s, "string") = val;
            SegnaVoce(l, s);
        }
        return;
    }
    VarStringa& r1 = L(1).ObjStringhe[static_cast<size_t>(n)];
    if (k == "Com") r1.Com = val;
    else if (k == "IndPlc") r1.IndPlc = val == "None" ? "" : val;
    else if (k == "NomeVar") r1.NomeVar = val;
    else if (k == "Inizio") r1.Inizio = I16(v, "Inizio");
    else if (k == "Stringhe") {
        const int cnt = Conteggio(v, INT16_MAX, "Stringhe");
        Ridimensiona(r1.Stringhe, cnt);
        ContaVoci(cnt, 1, "entries");
    } else {
        const long s = Intero(k, 1, INT16_MAX, NellaRiga("entry number"));
        Elem(r1.Stringhe, s, "entry") = immagine();
        SegnaVoce(1, s);
    }
}

// A string list is saved with every text of its count, empty ones too, in every language it is kept
// in, and a touch key with its Tipo line: one its section does not name lost its lines, and would
// come back empty to the terminal, and to the next save.
void Lettore::ContaVoci(long n, int lingue, const char* cosa) {
    // A second count line keeps the texts read before it, within the new count.
    std::vector<bool> visti(static_cast<size_t>(lingue) * static_cast<size_t>(n + 1), false);
    long letti = 0;
    for (int l = 1; rigaVoci_ != 0 && l <= lingue && l <= lingueVoci_; ++l)
        for (long s = 1; s <= n && s <= vociAttese_; ++s)
            if (vociViste_[static_cast<size_t>((l - 1) * (vociAttese_ + 1) + s)])
                visti[static_cast<size_t>((l - 1) * (n + 1) + s)] = true, ++letti;
    vociViste_ = std::move(visti);
    vociAttese_ = n, lingueVoci_ = lingue, vociLette_ = letti, rigaVoci_ = riga, cosaVoci_ = cosa;
}

void Lettore::SegnaVoce(int lingua, long n) {
    if (rigaVoci_ == 0 || lingua > lingueVoci_ || n < 1 || n > vociAttese_) return;
    auto bit = vociViste_[static_cast<size_t>((lingua - 1) * (vociAttese_ + 1) + n)];
    if (!bit) bit = true, ++vociLette_;
}

void Lettore::ChiudiVoci() {
    const int rigaConteggio = rigaVoci_;
    rigaVoci_ = 0;
    if (rigaConteggio == 0 || vociLette_ == vociAttese_ * lingueVoci_) return;
    rigaChiave_ = rigaConteggio;
    // The interface's text counts them in all languages together.
    Troncata("the file is cut short: [" + sezione_ + "] announces " + std::to_string(vociAttese_) + " " + cosaVoci_ +
                 (lingueVoci_ > 1 ? " in each of " + std::to_string(lingueVoci_) + " languages" : std::string()) +
                 " and holds " + std::to_string(vociLette_),
             vociAttese_ * lingueVoci_, vociLette_);
}

void Lettore::AllarmiSez(std::string_view k, std::string_view v) {
    const int n = static_cast<int>(numero_);
    const std::string val(v);
    if (parola_ == "allar") {
        AllarmeTesto& a1 = L(1).AllarmiTesto[static_cast<size_t>(n)];
        if (Contiene(k, "Com")) a1.Com = val;
        else if (Contiene(k, "IndPlc")) a1.IndPlc = val;
        else if (Contiene(k, "NomeVar")) a1.NomeVar = val;
        else if (Contiene(k, "Stringhe")) {
            const int cnt = Conteggio(v, INT16_MAX, "Stringhe");
            for (int l = 1; l <= nl_; ++l) {
                auto& s = L(l).AllarmiTesto[static_cast<size_t>(n)].Stringhe;
                Ridimensiona(s, cnt);
                for (int c = 1; c <= cnt; ++c) s[static_cast<size_t>(c)] = " ";
            }
        } else {
            const int l = Lingua(ValoreCifre(Parte(k, 0, 4)));
            const long c = ValoreCifre(k.size() >= 4 ? k.substr(k.size() - 4) : k);
            if (c < 1) NumeroNonValido("alarm cell", c);
            Elem(L(l).AllarmiTesto[static_cast<size_t>(n)].Stringhe, c, "alarm cell") =
                v.empty() ? std::string(1, '\0') : val;
        }
        return;
    }
    Pagina& h = L(1).PagineAllarmi[static_cast<size_t>(n)];
    if (Contiene(k, "Nome")) {
        h.Nome = val.empty() ? NomeAllarmeDefault(n, o_.offsetLingua) : val;
    } else if (Contiene(k, "Attributi")) {
        h.Attributi = esito_.profilo.Colori() ? Colore(v) : val;
    } else if (Contiene(k, "ColoreSfondo") || Contiene(k, "ForeAlarm") || Contiene(k, "BackAlarm")) {
        (Contiene(k, "ColoreSfondo") ? h.ColoreSfondo : Contiene(k, "ForeAlarm") ? h.ForeScritta : h.BackAlarm) = Colore(v);
        ConservaSeNonScritta(esito_.profilo.Colori());
    } else {
        const int l = Lingua(ValoreCifre(Parte(k, 0, 4)));
        const long c = ValoreCifre(Parte(k, 4, 4));
        if (c < 1) NumeroNonValido("alarm page cell", c);
        // The cells of an alarm page are read before its objects size them: grow on demand, in every language.
        for (int x = 1; x <= nl_; ++x) Cresci(L(x).PagineAllarmi[static_cast<size_t>(n)].Celle, c);
        L(l).PagineAllarmi[static_cast<size_t>(n)].Celle[static_cast<size_t>(c)].Carattere = val;
    }
}

}  // namespace parvela::progetto::lettura
