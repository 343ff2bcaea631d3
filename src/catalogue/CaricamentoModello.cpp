#include "catalogue/CaricamentoModello.h"

#include "catalogue/ConfigurazioneTerminale.h"
#include "catalogue/DimensioniTerminale.h"
#include "catalogue/FileConfigurazione.h"
#include "common/ListaIntervalli.h"
#include "common/Codifica.h"
#include "common/OffsetLingua.h"
#include "common/Testo.h"

#include <cctype>
#include <cstdint>
#include <optional>

namespace parvela::catalogo {
namespace {

EffettiModelloUi*& Effetti() {
    static EffettiModelloUi* effetti = nullptr;
    return effetti;
}

// Sizes an array for the model's last index and resets the model's entries to their default.
std::int16_t PreparaArray(const std::string& lista, std::vector<std::int16_t>& array, std::int16_t predefinito) {
    const int ultimo = comune::LeggiEstremi(lista, 5).superiore;
    const std::int16_t dimensione = comune::AInt16(ultimo + 1.0);
    if (dimensione <= 0) return 0;
    if (array.size() < std::size_t(dimensione)) array.resize(std::size_t(dimensione));
    std::fill(array.begin(), array.begin() + dimensione, predefinito);
    return dimensione;
}

// Whether the value begins (after blanks) with "0x".
bool IniziaConEsadecimale(const std::string& valore) {
    const auto x = valore.find_first_not_of(" \t");
    return x != std::string::npos && valore.compare(x, 2, "0x") == 0;
}

// The number of a value written 0x.. with text after it (a comment): the table holds a 0x value as
// decimal only when it reads whole, so such a value still begins with its "0x", and reads by the
// hexadecimal digits after it, as a decimal value reads by its leading digits. Read as a decimal it
// would give the 0 before its "x" (the pages placed at address 0, the timers and counters counted
// from 0). None for a value that does not begin so, or without such digits, or with more than 32
// bits of them.
std::optional<std::uint32_t> EsadecimaleConCoda(const std::string& valore) {
    if (!IniziaConEsadecimale(valore)) return std::nullopt;
    const std::size_t x = valore.find("0x");
    std::size_t fine = x + 2;
    std::uint64_t v = 0;
    while (fine < valore.size() && comune::CifraEsadecimale(valore[fine]) >= 0 && fine - x - 2 <= 8)
        v = v * 16 + std::uint64_t(comune::CifraEsadecimale(valore[fine++]));
    const std::size_t cifre = fine - x - 2;
    if (cifre == 0 || cifre > 8) return std::nullopt;
    return static_cast<std::uint32_t>(v);
}

// Whether a decimal value begins (after blanks) with its number: a digit, or a "&H" or "&O" one.
bool IniziaConNumero(const std::string& valore) {
    const auto x = valore.find_first_not_of(" \t");
    return x != std::string::npos && (std::isdigit(static_cast<unsigned char>(valore[x])) || valore[x] == '&');
}

// The page address in hexadecimal; a value that reads as no number, as a negative one or as one of
// more than 32 bits is kept as written, for the build to refuse by name: read as 0 it would place
// the pages at address 0 of the terminal, and a negative one at the top of its memory, wrapped.
std::string IndirizzoPagine(const std::string& valore) {
    if (!IniziaConEsadecimale(valore)) {
        if (valore.empty()) return "0";
        const double numero = comune::Val(valore);
        const bool indirizzo = IniziaConNumero(valore) && numero >= 0 && numero <= double(UINT32_MAX);
        return indirizzo ? comune::Esadecimale(static_cast<std::int64_t>(numero)) : valore;
    }
    const auto v = EsadecimaleConCoda(valore);
    return v ? comune::Esadecimale(std::int64_t(*v)) : valore;
}

// The timer and counter bases as the table holds them: decimal text.
std::string IndirizzoDecimale(const std::string& valore) {
    const auto v = EsadecimaleConCoda(valore);
    return v ? std::to_string(*v) : valore;
}

// A page's cells are numbered in 16 bits (a variable's first cell): a display of more cells, or of
// a negative size, cannot be a terminal's, and its pages would be sized past any memory. Such sizes
// read as a missing one does.
void LimitaCelle(std::int32_t& colonne, std::int32_t& righe) {
    constexpr std::int64_t kMassimo = INT16_MAX;
    if (colonne < 0 || righe < 0 || std::int64_t(colonne) * righe > kMassimo || colonne > kMassimo || righe > kMassimo)
        colonne = righe = 0;
}

// The largest pixel column or row of a display of `valore` pixels. The page image places objects at
// 16-bit coordinates: a size past them, or none at all, reads as a missing size does (-1), and the
// canvases, sized from it times the zoom, stay within the integers.
std::int32_t UltimoPixel(const std::string& valore) {
    const double pixel = comune::Val(valore);
    return pixel >= 1 && pixel <= 65536 ? comune::AInt32(pixel - 1) : -1;
}

}  // namespace

void InstallEffettiModelloUi(EffettiModelloUi* effetti) { Effetti() = effetti; }
EffettiModelloUi* EffettiModelloUiInstallati() { return Effetti(); }

void CaricaTerminale(StatoTerminale& t, const std::string& lineaModello) {
    LeggiSezioneModello(t, lineaModello);
    ConfigurazioneTerminale& c = t.ConfigurazioneTerminale;
    const auto TrovaChiaveModello = [&t](const std::string& chiave) { return catalogo::TrovaChiaveModello(t, chiave); };

    c.Adc = TrovaChiaveModello("Adc");
    c.Dac = TrovaChiaveModello("Dac");
    c.Data = TrovaChiaveModello("Data");
    c.UltimoIndiceData = comune::LeggiEstremi(c.Data, 6).superiore;

    c.Display = TrovaChiaveModello("Display");

    c.Flags = TrovaChiaveModello("Flags");
    c.Sys = TrovaChiaveModello("Sys");
    c.Inputs = TrovaChiaveModello("Inputs");
    c.Leds = TrovaChiaveModello("Leds");
    c.Keys = TrovaChiaveModello("Keys");
    c.Keys_Macro = TrovaChiaveModello("Keys_Macro");
    // A missing or non-numeric size reads as 0; the users guard their divisions.
    c.N_cols = comune::AInt32(comune::Val(TrovaChiaveModello("N_cols")));
    c.N_rows = comune::AInt32(comune::Val(TrovaChiaveModello("N_rows")));
    LimitaCelle(c.N_cols, c.N_rows);
    c.Outputs = TrovaChiaveModello("Outputs");
    c.Ricette = TrovaChiaveModello("Ricette");
    c.PlcPresente = comune::Maiuscolo(TrovaChiaveModello("Plc")) != "NONE";

    c.Proto_0 = TrovaChiaveModello("Proto_0");
    c.Proto_1 = TrovaChiaveModello("Proto_1");
    c.Proto_2 = TrovaChiaveModello("Proto_2");
    c.Proto_3 = TrovaChiaveModello("Proto_3");
    c.Serial = TrovaChiaveModello("Serial");
    // Counted afresh for every model: a model that names no port has none, whatever the
    // previous model had.
    c.NumeroPorte = 0;
    for (int k = 0; k <= 5; ++k)
        if (c.Serial.find("COM_" + std::to_string(k)) != std::string::npos) c.NumeroPorte = std::int16_t(k + 1);

    c.Timers = TrovaChiaveModello("Timers");
    c.Counters = TrovaChiaveModello("Counters");
    c.X_max = UltimoPixel(TrovaChiaveModello("X_max"));
    c.Y_max = UltimoPixel(TrovaChiaveModello("Y_max"));

    c.Memory = TrovaChiaveModello("Memory");
    c.EEprom = TrovaChiaveModello("EEprom");
    c.Can_Open = TrovaChiaveModello("Can_Open");
    c.CpuARM = TrovaChiaveModello("CpuARM");
    c.Ladder_Interpretato = TrovaChiaveModello("Ladder_Interpretato");
    c.Domotica = TrovaChiaveModello("Domotica");
    c.Micro36109 = TrovaChiaveModello("Micro36109");
    c.DisplayColori = TrovaChiaveModello("DisplayColori");
    if (c.DisplayColori.empty()) c.DisplayColori = "No";

    if (c.PlcPresente) {
        c.Page_Addr = IndirizzoPagine(TrovaChiaveModello("Page_Addr"));
        c.TMR_Addr = IndirizzoDecimale(TrovaChiaveModello("TMR_Addr"));
        c.CNT_Addr = IndirizzoDecimale(TrovaChiaveModello("CNT_Addr"));
    } else {
        c.Page_Addr = c.TMR_Addr = c.CNT_Addr = "0";
    }

    t.DimFiltroIngressi = 0;
    if (comune::Maiuscolo(c.Inputs) != "NONE") t.DimFiltroIngressi = PreparaArray(c.Inputs, t.FiltroIngressi, 1);
    else t.FiltroIngressi.assign(1, 0);
    t.DimModoTimer = 0;
    if (comune::Maiuscolo(c.Timers) != "NONE") t.DimModoTimer = PreparaArray(c.Timers, t.ModoTimer, 0);
    t.DimModoContatori = 0;
    if (comune::Maiuscolo(c.Counters) != "NONE") t.DimModoContatori = PreparaArray(c.Counters, t.ModoContatori, 0);

    ImpostaPrefissiAree(t);
    t.AreeMemoria = CalcolaAreeMemoria(LadderInterpretato(t));
}

std::vector<ChiaveDifettosa> ChiaviDifettose(const StatoTerminale& t) {
    std::vector<ChiaveDifettosa> difetti;
    if (t.TabellaSezioneModello.size() <= 1) return difetti;
    const ConfigurazioneTerminale& c = t.ConfigurazioneTerminale;
    auto voce = [&t](const char* chiave) { return TrovaVoce(t.TabellaSezioneModello, chiave); };
    auto presente = [&t](const char* chiave) {
        for (const VoceSezione& v : t.TabellaSezioneModello)
            if (v.Chiave == chiave) return true;
        return false;
    };
    auto difetto = [&](const char* chiave) { difetti.push_back({chiave, voce(chiave), presente(chiave)}); };
    // A plain whole number from 1 to `massimo`, as the table holds it (a 0x value already in decimal).
    auto intero = [&](const char* chiave, std::uint64_t massimo) {
        const std::string v = voce(chiave);
        if (v.empty() || v.size() > 20 || v.find_first_not_of("0123456789") != std::string::npos) return false;
        const std::uint64_t n = std::stoull(v);
        return n >= 1 && n <= massimo;
    };
    const std::string display = comune::Maiuscolo(c.Display);
    if (display != "TEXT" && display != "GRAPHIC" && display != "NONE") difetto("Display");
    if (display == "TEXT" || display == "GRAPHIC") {
        // The cells of a page are numbered in 16 bits: a size each key allows can still be too many.
        const bool colonne = intero("N_cols", INT16_MAX), righe = intero("N_rows", INT16_MAX);
        const bool troppe = colonne && righe && (c.N_cols <= 0 || c.N_rows <= 0);
        if (!colonne || troppe) difetto("N_cols");
        if (!righe || troppe) difetto("N_rows");
        if (!intero("X_max", 65536)) difetto("X_max");
        if (!intero("Y_max", 65536)) difetto("Y_max");
    }
    // Pages placed at a missing address would go to address 0 of the terminal.
    if (c.PlcPresente && !(voce("Page_Addr") == "0" || intero("Page_Addr", UINT32_MAX))) difetto("Page_Addr");
    // As many filter, timer and counter lines as a project file can give back.
    if (t.DimFiltroIngressi > 1025 || comune::LeggiEstremi(c.Inputs, 5).superiore > 1024) difetto("Inputs");
    if (t.DimModoTimer > 257 || comune::LeggiEstremi(c.Timers, 5).superiore > 256) difetto("Timers");
    if (t.DimModoContatori > 257 || comune::LeggiEstremi(c.Counters, 5).superiore > 256) difetto("Counters");
    return difetti;
}

std::string MessaggioChiaviDifettose(const StatoTerminale& t, const std::string& lineaModello, int offsetLingua) {
    const std::vector<ChiaveDifettosa> difetti = ChiaviDifettose(t);
    if (difetti.empty()) return {};
    std::string elenco;
    for (const ChiaveDifettosa& d : difetti) {
        if (!elenco.empty()) elenco += ", ";
        elenco += d.presente ? comune::DaSingoloByte(d.chiave + "=" + d.valore)
                             : comune::RiempiTesto(comune::TestoLinguaDi(offsetLingua, kMsgChiaveMancante), d.chiave);
    }
    std::string modello = lineaModello;
    if (modello.rfind("Model=", 0) == 0) modello.erase(0, 6);
    return comune::RiempiTesto(comune::TestoLinguaDi(offsetLingua, kMsgChiaviDifettose), comune::DaSingoloByte(modello), elenco);
}

void AnnunciaTerminale(const StatoTerminale& t) {
    const ConfigurazioneTerminale& c = t.ConfigurazioneTerminale;
    EffettiModelloUi* ui = Effetti();
    const std::string display = comune::Maiuscolo(c.Display);
    if (ui != nullptr && (display == "TEXT" || display == "NONE")) ui->ComandiGrafici(false);
    if (ui != nullptr && display == "GRAPHIC") ui->ComandiGrafici(true);
    CalcolaDimensioniTerminale(t);
    // Built from the terminal whole: its prefixes are the new model's too.
    if (ui != nullptr) ui->BuildOperandList();

    if (ui != nullptr) {
        const std::string linea = comune::Maiuscolo(c.LineaModello);
        StatoMenuModello menu;
        menu.mnuBaudRateHOR620 = linea == "MODEL=HOR_620";
        menu.mnuSetVersHov58 = linea == "MODEL=HOV_58";
        menu.mnuSetProtocollo = comune::Maiuscolo(c.Domotica) == "YES";
        menu.mnuSetBaudOnline = c.PlcPresente;
        menu.mnuSfondo = display != "NONE" && comune::Maiuscolo(c.DisplayColori) == "NO";
        menu.mnuBarraLink = display != "NONE";
        ui->MenuModello(menu);
        ui->PrefissoDataEtichette(PrefissoData(t));
    }
}

void LeggiConfigurazioneTerminale(StatoTerminale& t, const std::string& lineaModello) {
    CaricaTerminale(t, lineaModello);
    AnnunciaTerminale(t);
}

}  // namespace parvela::catalogo
