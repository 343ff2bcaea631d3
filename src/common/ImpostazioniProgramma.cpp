/*
 * Carries the program settings between the KEY=value text of Parvela.ini, the shared record and
 * the option menus. A load resets the record, reads the file over the defaults, ticks the menus
 * through the installed interface, then takes the per-user values and the language from the
 * settings store. Lines it does not know are set aside with the known key they follow, so that a
 * save can write them back. The menu interface has to be installed before the load, or the ticks
 * are skipped.
 */
#include "common/ImpostazioniProgramma.h"

#include "common/FileEsterno.h"
#include "common/MessaggioRisorsa.h"
#include "common/OffsetLingua.h"
#include "common/RagioneFile.h"
#include "common/Testo.h"
#include "platform/MessageSink.h"
#include "platform/ProgramFolder.h"
#include "platform/SettingsStore.h"

#include <cstdint>
#include <filesystem>
#include <optional>

namespace parvela::comune {
namespace {

// Returns a reference to the pointer itself, so the installer can assign through it; it is null
// until then, and the load tests for that.
MenuImpostazioniUi*& Ui() {
    static MenuImpostazioniUi* ui = nullptr;
    return ui;
}

std::filesystem::path FileSettaggi() { return platform::FindInProgramFolder("Parvela.ini"); }

// A whole decimal number, blanks around it allowed, within the field's range.
std::optional<std::int64_t> Intero(const std::string& testo, std::int64_t minimo, std::int64_t massimo) {
    const auto v = InteroDecimale(testo);
    if (!v || *v < minimo || *v > massimo) return std::nullopt;
    return v;
}

// A refused value leaves the field as it was: after "COM=3", a line "COM=40000" is out of range
// and COM stays 3. The range is checked before the cast, so a large number does not wrap.
void Imposta16(std::int16_t& campo, const std::string& valore) {
    if (auto v = Intero(valore, INT16_MIN, INT16_MAX)) campo = static_cast<std::int16_t>(*v);
}

// Ticks item value - 1 of a menu of `voci` items; a value outside the menu ticks none.
void SpuntaMenu(MenuImpostazioniUi* ui, const char* menu, int valore, int voci) {
    // Settings count from 1 and menu items from 0: COM=3 ticks item 2, while 0 or 17 in the
    // 16-item menu gives -1.
    ui->SpuntaVoce(menu, valore >= 1 && valore <= voci ? valore - 1 : -1);
}

// Only these four offsets are accepted; any other stored number, 15000 for example, becomes 0.
int LinguaValida(double valore) {
    const int v = AInt32(valore);
    return (v == 0 || v == 10000 || v == 20000 || v == 30000) ? v : 0;
}

}  // namespace

// Keeps the bare pointer without owning it, so the object must outlive every load that uses it;
// nullptr turns the menu updates off.
void InstallMenuImpostazioniUi(MenuImpostazioniUi* ui) { Ui() = ui; }

std::string TestoSettaggi(const ImpostazioniProgramma& s) {
    std::string t;
    RipristinoRighe conservate(s.Conservate, t);
    conservate.Sezione({});
    // The empty key stands for the lines met before the first known key, which LeggiSettaggi files
    // under an empty `ultima`.
    conservate.Chiave({});
    // The key is announced only after its line has been appended, because the kept lines belong
    // behind the key they followed. Keys come out in the fixed order below, whatever order the
    // file had.
    auto riga = [&](const char* chiave, long valore) {
        t += std::string(chiave) + "=" + std::to_string(valore) + "\r\n";
        conservate.Chiave(chiave);
    };
    riga("COM", s.COM);
    riga("LINGUA", s.LINGUA);
    riga("NLINGUE", s.NLINGUE);
    riga("SFONDO", s.SFONDO);
    riga("VERSHOV58", s.VERSHOV58);
    riga("BAUDRATE_HOR620", s.BAUDRATE_HOR620);
    riga("BAUDRATE_ONLINE", s.BAUDRATE_ONLINE);
    riga("WAITCOMPILA", s.WAITCOMPILA);
    riga("PROTO_TX", s.PROTO_TX);
    conservate.Fine();
    return t;
}

// Starts from a default record, not from `base`: only NLINGUE is carried over. When a key is
// repeated, the last value in range wins.
ImpostazioniProgramma LeggiSettaggi(const std::string& testo, ImpostazioniProgramma base) {
    ImpostazioniProgramma s;
    s.NLINGUE = base.NLINGUE;
    std::string ultima;
    for (const auto& riga : DividiRighe(testo)) {
        const auto uguale = riga.find('=');
        // The first "=" splits the line, so a value may hold others. A line without one gets an
        // empty key and is set aside below.
        const std::string chiave = uguale == std::string::npos ? std::string() : Maiuscolo(riga.substr(0, uguale));
        const std::string valore = uguale == std::string::npos ? std::string() : riga.substr(uguale + 1);
        if (chiave == "COM" || chiave == "LINGUA" || chiave == "NLINGUE" || chiave == "SFONDO" || chiave == "VERSHOV58" ||
            chiave == "BAUDRATE_HOR620" || chiave == "BAUDRATE_ONLINE" || chiave == "PROTO_TX" || chiave == "WAITCOMPILA") {
            // Moves on even if the value is then refused, as the save writes this key anyway and
            // the lines after it still need their place.
            ultima = chiave;
        } else {
            s.Conservate.Riga({}, ultima, riga);
            continue;
        }
        if (chiave == "COM") Imposta16(s.COM, valore);
        else if (chiave == "LINGUA") Imposta16(s.LINGUA, valore);
        else if (chiave == "NLINGUE") Imposta16(s.NLINGUE, valore);
        else if (chiave == "SFONDO") Imposta16(s.SFONDO, valore);
        else if (chiave == "VERSHOV58") Imposta16(s.VERSHOV58, valore);
        else if (chiave == "BAUDRATE_HOR620") Imposta16(s.BAUDRATE_HOR620, valore);
        else if (chiave == "BAUDRATE_ONLINE") Imposta16(s.BAUDRATE_ONLINE, valore);
        else if (chiave == "PROTO_TX") Imposta16(s.PROTO_TX, valore);
        else if (chiave == "WAITCOMPILA") {
            // This field is 32 bits wide, so 70000 is accepted here though Imposta16 would refuse
            // it.
            if (auto v = Intero(valore, INT32_MIN, INT32_MAX)) s.WAITCOMPILA = static_cast<std::int32_t>(*v);
        }
    }
    return s;
}

void CaricaSettaggiProgramma() {
    auto& c = Comune();
    // Done before the file is read, so both early returns leave the defaults rather than values of
    // an earlier load.
    c.Impostazioni = LeggiSettaggi({}, c.Impostazioni);
    const std::filesystem::path file = FileSettaggi();
    const LetturaEsterna letta = LeggiFileEsterno(file, TipoFileEsterno::Configurazione);
    MenuImpostazioniUi* ui = Ui();
    if (!letta.ok && letta.esiste) {
        // A file refused (a folder, a device, past the bound) is named with the reason, and is
        // taken as an empty one.
        comune::MessaggioRisorsa(512, 0, platform::Stile::Critical, "\r\n" + letta.errore);
        return;
    }
    if (letta.bytes.empty()) {
        comune::MessaggioRisorsa(512, 0, platform::Stile::Critical);
        // An empty settings file ends the loading there: the defaults stay, no menu is ticked and
        // nothing is read from the per-user store. A file that is not there at all is taken as no
        // settings of the program's own, and the per-user settings are still read.
        if (letta.esiste) return;
    } else {
        // The record passed as base is the one just reset, so a file without a valid NLINGUE still
        // keeps the earlier value.
        c.Impostazioni = LeggiSettaggi(letta.bytes, c.Impostazioni);
    }

    const ImpostazioniProgramma& s = c.Impostazioni;
    if (ui != nullptr) {
        SpuntaMenu(ui, "mnuCOM", s.COM, 16);
        SpuntaMenu(ui, "mnuChiaroScuro", s.SFONDO, 2);
        SpuntaMenu(ui, "mnuVersHov58", s.VERSHOV58, 2);
        SpuntaMenu(ui, "mnuValBaudHOR", s.BAUDRATE_HOR620, 2);
        SpuntaMenu(ui, "mnuBaudOnline", s.BAUDRATE_ONLINE, 4);
        SpuntaMenu(ui, "mnuProtoTX", s.PROTO_TX, 2);
    }

    auto& u = c.Utente;
    const std::string init = "Inizializzazione";
    u.LdDirEditor = platform::GetSetting(init, "LdDirEditor");
    u.AsciiEditorName = platform::GetSetting(init, "AsciiEditorName");
    // An empty stored name counts as unset, so clearing it brings the default editor back; the
    // image editor below follows the same rule.
    if (u.AsciiEditorName.empty()) u.AsciiEditorName = "NotePad";
    u.LdDirEditImage = platform::GetSetting(init, "LdDirEditImage");
    u.ImageEditorName = platform::GetSetting(init, "ImageEditorName");
    if (u.ImageEditorName.empty()) u.ImageEditorName = "MSPaint.exe";
    u.LdDirEditNomeFileAscii = platform::GetSetting(init, "LdDirEditNomeFileAscii");
    ImpostaOffsetLingua(LinguaValida(Val(platform::GetSetting(init, "PcLang"))));
    // Must follow the setting of the offset, since it applies the language that offset selects.
    // Message 512 above is shown before this point, in the language in force until now.
    if (ui != nullptr) ui->ImpostaLinguaPc();

    u.Griglia = AInt32(Val(platform::GetSetting("Startup", "Griglia")));
    // Only the exact text "1" means on. With nothing stored, Cavo starts off while Link and
    // AutoUpdate start on.
    u.Cavo = platform::GetSetting("Startup", "Cavo", "0") == "1";
    u.Link = platform::GetSetting("Startup", "Link", "1") == "1";
    u.AutoUpdate = platform::GetSetting("Startup", "AutoUpdate", "1") == "1";
    if (ui != nullptr) {
        // Griglia already counts from 0, so it is passed without the shift SpuntaMenu makes. A
        // value outside 0 to 2 ticks nothing but stays in the record.
        ui->SpuntaVoce("mnuTipoGriglia", u.Griglia >= 0 && u.Griglia <= 2 ? u.Griglia : -1);
        ui->Spunta("mnuCavo", u.Cavo);
        ui->Spunta("mnuBarraLink", u.Link);
        ui->Spunta("mnuAutoUpdate", u.AutoUpdate);
    }
}

// The file is rewritten whole from the record, so a load must come first for the lines kept from
// the old file to be in it.
bool SalvaSettaggiProgramma(std::string* errore) {
    return ScriviFile(FileSettaggi(), TestoSettaggi(Comune().Impostazioni), errore);
}

}  // namespace parvela::comune
