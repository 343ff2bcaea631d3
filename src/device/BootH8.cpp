/*
 * Replaces a terminal's boot program over the serial line. AggiornaBoot is the entry: from the
 * model line it works out the port settings, the image path and the chip, asks for consent, checks
 * the files and only then talks to the device. An ARM terminal takes a single transfer; for the
 * others SincronizzaBoot, AttendiAbilitazioneBoot, InviaBootLoader and InviaProgrammaBoot must run
 * in that order, since each relies on the state the one before left the chip in. A step returns
 * false on failure, and AggiornaBoot turns that into the message number of the step. The steps
 * share the global state behind Trasmissione(): port settings, file to send, and how much of an
 * erased chip has been written again.
 */
#include "device/BootH8.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <string_view>
#include <utility>

#include "common/OffsetLingua.h"
#include "device/BlockImage.h"
#include "device/DownloadH8S.h"
#include "device/Frame.h"
#include "device/ModTx.h"
#include "device/PortaTerminale.h"
#include "device/ProgrammaArm.h"
#include "device/Tempo.h"
#include "device/VerificaImmagine.h"
#include "platform/ProgramFolder.h"
#include "platform/SerialLine.h"

namespace parvela::device {

namespace {

// Commas go in from the right, so the positions still to come are not shifted by those already
// inserted. 1234567 gets one at index 4, then one at index 1, and reads 1,234,567; a number of
// three digits starts at index 0 and stays as it is.
std::string Gruppi(std::size_t n) {
    std::string s = std::to_string(n);
    for (int i = static_cast<int>(s.size()) - 3; i > 0; i -= 3) s.insert(static_cast<std::size_t>(i), ",");
    return s;
}

}  // namespace

// The name after "Model=" must match a table entry exactly, case included. A line without that
// prefix and a model found in no table both fall back to "2134", so a new model with another chip
// has to be entered here or it is driven as a 2134.
std::string ChipBoot(const std::string& linea) {
    static const std::array<std::string_view, 36> c2145 = {
        "WYL_31", "WYL_33", "WYL_35", "WYL_37", "WYL_41", "NUA_681D", "QO_683M", "WYL_41R", "WYL_41S",
        "WYL_43", "HOV_610", "BRE_610", "WYL_31D", "QO_683P", "NUA_681", "WYL_41DR", "WYL_41DS", "WYL_35D",
        "CIL_31D", "QO_683D", "QO_692P", "HOR_610D", "HOR_620D", "QO_650D", "QO_674D", "BRE_610D", "WYL_43D",
        "QO_692A", "QO_705", "QO_716", "QO_721", "QO_721R", "QO_683AD", "QO_734", "QO_735", "QO_745"};
    static const std::array<std::string_view, 14> c36109 = {
        "QO_660S", "QO_660M", "QO_660C", "QO_670", "QO_670M", "QO_691", "QO_660N",
        "QO_711R", "QO_711S", "QO_719", "QO_722", "QO_711Q", "QO_670N", "QO_670O"};
    if (linea.rfind("Model=", 0) != 0) return "2134";
    const std::string_view m = std::string_view(linea).substr(6);
    if (std::find(c2145.begin(), c2145.end(), m) != c2145.end()) return "2145B";
    if (m == "HOV_52") return "2148A";
    if (std::find(c36109.begin(), c36109.end(), m) != c36109.end()) return "36109";
    if (m == "DUX") return "ARM";
    return "2134";
}

// Unlike ChipBoot this has no default: a missing prefix or an unknown model gives an empty path,
// on which AggiornaBoot stops before it touches the port. A model therefore needs an entry here,
// and one in ChipBoot too unless its chip is the 2134.
std::string PercorsoBoot(const std::string& linea) {
    static const std::pair<std::string_view, std::string_view> t[] = {
        {"NUA_630", "Nua_630/Boot_630.s20"}, {"NUA_680", "Nua_680/Boot_680.s20"}, {"NUA_681", "Nua_681/Boot_681.s20"},
        {"NUA_681D", "Nua_681d/Boo_681d.s20"}, {"NUA_780", "Nua_780/Boot_780.s20"}, {"HOV_52", "Hov_52/Boot_52.s20"},
        {"HOV_610", "Hov_610/Boot_610.s20"}, {"BRE_610", "Bre_610/Boot_610.s20"}, {"BRE_610D", "Bre_610D/Boot_610.s20"},
        {"WYL_31", "Wyl_31/Boot_31.s20"}, {"WYL_31D", "Wyl_31D/Boot_31d.s20"}, {"WYL_33", "Wyl_33/Boot_33.s20"},
        {"WYL_35", "Wyl_35/Boot_35.s20"}, {"WYL_35D", "Wyl_35d/Boot_35d.s20"}, {"WYL_37", "Wyl_37/Boot_37.s20"},
        {"WYL_41", "Wyl_41r/Boot_41r.s20"}, {"WYL_41R", "Wyl_41r/Boot_41r.s20"}, {"WYL_41DR", "Wyl_41dr/Boot41dr.s20"},
        {"WYL_41S", "Wyl_41s/Boot_41s.s20"}, {"WYL_41DS", "Wyl_41ds/Boot41ds.s20"}, {"WYL_43", "Wyl_43/Boot_43.s20"},
        {"WYL_43D", "Wyl_43d/Boot_43d.s20"}, {"JA_39", "Ja_39/Boot_39.s20"}, {"JA_47", "Ja_47/Boot_47.s20"},
        {"QO_650D", "QO_650D/Boot_650.s20"}, {"QO_660S", "QO_660S/Boot_660.s20"}, {"QO_660M", "QO_660M/Boot_660.s20"},
        {"QO_660N", "QO_660N/Boot_660.s20"}, {"QO_670", "QO_670/Boot_670.s20"}, {"QO_670M", "QO_670M/Boo_670m.s20"},
        {"QO_670N", "QO_670N/Boo_670n.s20"}, {"QO_670O", "QO_670O/Boo_670o.s20"}, {"CIL_31D", "Cil_31d/Boot_31d.s20"},
        {"HOR_610D", "Hor_610d/Boot_610.s20"}, {"QO_660C", "QO_660C/Boot_660.s20"}, {"HOR_620D", "Hor_620d/Boot_620.s20"},
        {"QO_674D", "QO_674D/Boot_674.s20"}, {"QO_683D", "QO_683D/Boo_683d.s20"}, {"QO_683AD", "QO_683AD/Bo_683ad.s20"},
        {"QO_683M", "QO_683M/Boo_683m.s20"}, {"QO_683P", "QO_683P/Boo_683P.s20"}, {"QO_692P", "QO_692P/Boo_692P.s20"},
        {"QO_691", "QO_691/Boot_691.s20"}, {"QO_692A", "QO_692A/Boo_692A.s20"}, {"QO_705", "QO_705/Boot_705.s20"},
        {"QO_711R", "QO_711R/Boo_711R.s20"}, {"QO_711S", "QO_711S/Boo_711S.s20"}, {"QO_711Q", "QO_711Q/Boo_711Q.s20"},
        {"QO_719", "QO_719/Boot_719.s20"}, {"QO_716", "QO_716/Boot_716.s20"}, {"QO_721", "QO_721/Boot_721.s20"},
        {"QO_721R", "QO_721R/Boo_721R.s20"}, {"QO_722", "QO_722/Boot_722.s20"}, {"QO_734", "QO_734/Boot_734.s20"},
        {"QO_735", "QO_735/Boot_735.s20"}, {"QO_745", "QO_745/Boot_745.s20"}, {"DUX", "DUX/BOOT_DUX.s20"}};
    if (linea.rfind("Model=", 0) != 0) return {};
    const std::string_view m = std::string_view(linea).substr(6);
    for (auto& [nome, percorso] : t)
        if (nome == m) return std::string(percorso);
    return {};
}

// Both control lines are low before the port opens, then RTS and DTR are raised and RTS is dropped
// again at fixed intervals before the first byte goes out. After that zero bytes are sent until
// the chip answers with a zero or about five seconds have passed. The settings come from the
// shared state, so the caller must have filled ImpostazioniPortaTx first.
bool SincronizzaBoot(const ContestoTx& c, const std::string& chip) {
    platform::SerialLine& p = c.porta;
    c.vista.Barra(0, 100, 0);
    p.setDtr(false);
    p.setRts(false);
    p.setSettings(Trasmissione().ImpostazioniPortaTx.Testo());
    p.setPortNumber(c.opzioni.com);
    if (!ApriConAvviso(p, FlussoPorta::Boot, c.opzioni.mnuCavo)) return false;
    if (c.opzioni.mnuCavo) Messaggio(256, 257, 64);
    Tempo::Attendi(500);
    p.setRts(true);
    Tempo::Attendi(277);
    p.setDtr(true);
    Tempo::Attendi(277);
    p.setRts(false);
    Tempo::Attendi(111);
    // These three chips are in step after one zero in reply; for another chip, such as the 36109,
    // the loop goes on until a second one has come.
    const bool unaVolta = chip == "2134" || chip == "2145B" || chip == "2148A";
    int riuscite = 0;
    bool udito = false;
    // The deadline is looked at only after a full round of sending and listening, so at least one
    // zero goes out, and the last round may run past the five seconds.
    const int64_t scadenza = Tempo::AdessoMs() + 5000;
    do {
        // The string is built with an explicit length because the literal "\0" would convert to an
        // empty string and nothing would be sent.
        if (p.isOpen()) p.write(std::string(1, '\0'));
        Tempo::Attendi(2);
        std::string r = RiceviRisposta(p, 500, std::string(1, '\0'));
        // Wrong bytes count as heard too: only a line that stayed silent through the whole wait is
        // marked as without reply.
        udito |= !r.empty();
        if (r == std::string(1, '\0')) {
            ++riuscite;
            if (unaVolta || riuscite >= 2) break;
        }
    } while (Tempo::AdessoMs() < scadenza);
    // Nothing at all came in the five seconds: the update's failure box says what to check.
    Trasmissione().SenzaRisposta = !udito && p.isOpen();
    return riuscite > 0;
}

// The request goes out once, with no retry, and the whole reply must be the single byte 0xAA; a
// stray byte beside it makes the step fail.
bool AttendiAbilitazioneBoot(const ContestoTx& c) {
    if (c.porta.isOpen()) c.porta.write("\x55");
    return RiceviRisposta(c.porta, 5000, "\xAA") == "\xAA";
}

// Gathers the data of the S1 and S2 records into one run of bytes, announces its length, sends it
// byte by byte against the echo, and finally waits for the chip's ACK. Record addresses are not
// used here, so the records must already stand in loading order.
bool InviaBootLoader(const ContestoTx& c, const std::vector<std::string>& righe) {
    VistaTrasferimento& v = c.vista;
    platform::SerialLine& p = c.porta;
    v.Info(3, "0");
    v.Info(4, "0");
    std::string loader;
    // The last line is left out of the loop. Written as i + 1 the bound also holds for an empty
    // list, where size() - 1 would wrap round to a huge number.
    for (std::size_t i = 0; i + 1 < righe.size(); ++i) {
        const std::string& r = righe[i];
        if (r.size() < 2) continue;
        if (r[1] == '9') break;
        if (r[1] != '1' && r[1] != '2') continue;
        RecordDati rec;
        // A record that cannot be decoded throws instead of being skipped, since a skipped one
        // would shift all the bytes behind it. AggiornaBoot catches this as a failure of the
        // loader step.
        if (!DecodificaRecord(r, rec)) throw platform::ErroreSeriale(13, comune::TestoLinguaCon(kRecordNonValido, r));
        loader.append(rec.dati.begin(), rec.dati.end());
    }
    const std::size_t n = loader.size();
    v.Info(3, Gruppi(n));
    v.Barra(0, static_cast<int>(n), 0);
    // The length goes out high byte first: 1000 bytes are sent as 3 and 232. Two bytes can express
    // at most 65535.
    if (p.isOpen()) p.write(std::string(1, static_cast<char>(n / 256)));
    if (p.isOpen()) p.write(std::string(1, static_cast<char>(n % 256)));
    Tempo::Attendi(500);
    // Whatever the chip sent back for the two length bytes is dropped here, so it cannot be taken
    // for the echo of the first loader byte.
    if (p.isOpen()) p.discardInput();
    bool fallito = false;
    // What came behind the last echo in the same read is the chip's answer to the whole loader: a
    // line that delivers in bursts hands it over with the echo.
    std::string dopo;
    for (std::size_t i = 1; i <= n && !fallito; ++i) {
        v.Barra(0, static_cast<int>(n), static_cast<int>(i));
        v.Info(4, Gruppi(i));
        // Rounded to the nearest whole number over n - 1 steps, so the first byte shows 0 and the
        // last 100: with four bytes the figures are 0, 33, 67 and 100. A loader of one byte is
        // handled apart because n - 1 would be a division by zero.
        v.Percentuale(std::to_string(n > 1 ? (100 * (i - 1) + (n - 1) / 2) / (n - 1) : 100) + " %");
        const char b = loader[i - 1];
        if (p.isOpen()) p.discardInput();
        if (p.isOpen()) p.write(std::string(1, b));
        std::string r = RiceviRisposta(p, 5000, std::string(1, b));
        // No echo within the wait, or a different first byte, ends the sending at once: the chip
        // counts bytes, so a wrong one cannot be taken back.
        fallito = r.empty() || r[0] != b;
        if (i == n && !fallito) dopo = r.substr(1);
    }
    // The chip has the whole loader and erases its flash: from here a stop leaves it without its
    // earlier boot program.
    if (!fallito && n > 0) IniziaCancellato(Trasmissione().FileDaTrasmettere);
    // Read, not counted: a device gone meanwhile is a lost line, told with its port, where a count of
    // the input only stays at nought until the wait runs out.
    const int64_t scadenza = Tempo::AdessoMs() + 4000;
    while (dopo.empty() && (dopo = p.readAll()).empty()) {
        if (Tempo::AdessoMs() > scadenza) {
            Messaggio(109, 203, 48);
            fallito = true;
            break;
        }
        Tempo::Pompa();
        // Waiting in slices of at most 10 ms keeps Pompa running, and the lower bound of 1 covers
        // a deadline that passes between the check and this line.
        p.waitReadable(std::clamp(Tempo::MsReali(scadenza - Tempo::AdessoMs()), 1, 10));
    }
    if (fallito) {
        Messaggio(110, 203, 48);
        return false;
    }
    Tempo::Attendi(50);
    // The answer may arrive in pieces, so the bytes already in dopo are passed on for collecting,
    // and an ACK anywhere among them counts as success.
    RaccogliFinoA(p, dopo, Tempo::AdessoMs() + 5000, std::string(1, ACK));
    const bool ok = dopo.find(ACK) != std::string::npos;
    if (!ok) Messaggio(110, 203, 48);
    v.Barra(0, static_cast<int>(n), 0);
    v.Percentuale("0%");
    return ok;
}

// Sends the boot image in blocks once the loader is running in the chip. By now the old boot
// program is gone, so progress is recorded in the shared state as it goes and a failure can be
// reported with its extent.
bool InviaProgrammaBoot(const ContestoTx& c, const std::string& chip) {
    VistaTrasferimento& v = c.vista;
    v.Info(3, "0");
    v.Info(4, "0");
    std::vector<std::string> righe;
    LeggiRighe(Trasmissione().FileDaTrasmettere, righe);
    BlockImage img;
    std::string errore;
    // The figure passed to Crea depends on the chip: 32 for the 2134 and 128 for the others. An
    // image that cannot be built ends the step before a block is sent.
    switch (BlockImage::Crea(righe, chip == "2134" ? 32 : 128, img, errore)) {
    case BlockImage::Esito::Ok:
        break;
    case BlockImage::Esito::FileVuoto:
        Messaggio(512, 0, 16);
        return false;
    default:
        Messaggio(146, 0, 16, " " + errore);
        return false;
    }
    const uint32_t dim = img.Dimensione();
    v.Info(3, std::to_string(dim));
    v.Barra(0, static_cast<int>(dim), 0);
    v.Percentuale("0%");
    const auto rifiutato = [] {
        Messaggio(108, 203, 48);
        Messaggio(146, 0, 16);
        return false;
    };
    // A reference into the shared state, not a local count: InviaBlocchi gets the address of
    // fatti, so the figure is still there for AggiornaBoot if the transfer throws.
    StatoTrasmissione::InParte& cancellato = Trasmissione().Cancellato;
    cancellato.totale = dim;
    if (!InviaBlocchi(c, img, 0, false, &cancellato.fatti)) return rifiutato();
    v.Barra(0, static_cast<int>(dim), static_cast<int>(dim));
    v.Percentuale("100 %");
    Tempo::Attendi(1250);
    // A refusal come by now answered the last block, which took a repeated acknowledgement for its own.
    if (!SoloAckInAttesa(c.porta)) return rifiutato();
    // Set to the full size only after the late check, so a refusal found there leaves the count as
    // the block transfer recorded it.
    cancellato.fatti = dim;
    return true;
}

// The outcome reaches the user through message boxes, as nothing is returned. Once the consent
// question has been put, each way out passes through chiusura; before it no port has been opened
// and no window shown.
void AggiornaBoot(const ContestoTx& c) {
    StatoTrasmissione& st = Trasmissione();
    VistaTrasferimento& v = c.vista;
    const TerminaleTx& t = c.terminale;
    PortaTerminale proprietario(c.porta, FlussoPorta::Boot, c.opzioni.mnuCavo);
    // The state outlives a single transfer, so the marks of an earlier one are cleared before they
    // can colour this one's messages.
    st.SenzaRisposta = false;
    st.Cancellato = {};
    st.ImpostazioniPortaTx = t.Arm() ? ParametriPorta{"115200", "E", "8", "1"} : ParametriPorta{"9600", "N", "8", "1"};
    const std::string relativo = PercorsoBoot(t.lineaModello);
    if (relativo.empty()) {
        st.FileDaTrasmettere.clear();
        Messaggio(308, 203, 16);
        return;
    }
    const std::filesystem::path base = c.opzioni.cartellaProgramma.empty() ? platform::ProgramFolder()
                                                                             : std::filesystem::path(c.opzioni.cartellaProgramma);
    st.FileDaTrasmettere = platform::FindIgnoringCase(base, relativo).string();
    v.Titolo(Testo(235));

    // Puts port, window and shared state back. Setting the port again matters after the 36109
    // branch, which moves the line to 19200. The port is closed only if open, because several
    // exits come before it is opened.
    auto chiusura = [&] {
        c.porta.setSettings(st.ImpostazioniPortaTx.Testo());
        v.Stato("");
        v.Info(3, "0");
        v.Info(4, "0");
        v.Barra(0, 100, 0);
        v.Percentuale("0%");
        c.porta.setDtr(false);
        c.porta.setRts(false);
        if (c.porta.isOpen()) c.porta.close();
        v.Mostra(false);
        st.Cancellato = {};
    };
    // An answer other than 6 ends the update here, before the files are looked at or the device is
    // disturbed.
    if (Messaggio(306, 307, 64 + 4) != 6) return chiusura();
    // A path the system cannot look at is missing too: the look must not throw out of the update.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(st.FileDaTrasmettere, ec)) {
        Messaggio(156, 0, 48, st.FileDaTrasmettere + Testo(157));
        Messaggio(308, 203, 48);
        return chiusura();
    }
    const std::string chip = ChipBoot(t.lineaModello);
    // The loader is read before the port is opened, so a missing or unusable one stops the update
    // while the device still has its boot program.
    std::vector<std::string> loader;
    if (!t.Arm()) {
        // The chip's loader ships as data in the model folder; without it nothing can be sent.
        const std::filesystem::path f = platform::FindIgnoringCase(t.cartellaModello, FileLoaderBoot);
        if (t.cartellaModello.empty() || !LeggiRighe(f.string(), loader) || loader.empty()) {
            Messaggio(115, 203, 16, " " + f.string());
            return chiusura();
        }
        if (!ImmagineInviabile(f.string())) return chiusura();
    }
    // The ARM chip's loader takes Intel HEX lines as well.
    if (!ImmagineInviabile(st.FileDaTrasmettere, t.Arm() ? FormatoImmagine::S20ConIntelHex : FormatoImmagine::S20))
        return chiusura();
    // The ARM chip's whole flash is erased before the first record is written.
    if (t.Arm() && !ImmagineConDati(st.FileDaTrasmettere, ScriveProgrammaArm)) return chiusura();
    v.Mostra(true);
    v.Info(0, t.Modello());
    v.Info(1, st.FileDaTrasmettere);
    v.Porta(TestoPorta(c.opzioni.com, st.ImpostazioniPortaTx));
    v.Stato(Testo(275));

    // Zero means success, any other value is the number of the message to show. passo moves on
    // ahead of each step, so an exception thrown inside one is still reported under the right
    // number.
    int esito = 0;
    // The message of the step under way: a line lost in it fails that step.
    int passo = t.Arm() ? 103 : 101;
    try {
        if (t.Arm()) {
            if (!InviaProgrammaARM(c)) esito = 103;
        } else if (!SincronizzaBoot(c, chip)) {
            esito = 101;
        } else {
            v.Stato(Testo(273));
            passo = 102;
            if (!AttendiAbilitazioneBoot(c)) esito = 102;
            else {
                v.Stato(Testo(274));
                passo = 103;
                if (!InviaBootLoader(c, loader)) esito = 103;
                else {
                    v.Stato(Testo(309));
                    passo = 104;
                    Tempo::Attendi(500);
                    if (chip == "2134" || chip == "2148A" || chip == "2145B" || chip == "36109") {
                        if (chip == "36109") {
                            // The speed is changed in a copy: the shared settings stay at 9600,
                            // which is what chiusura sets again at the end.
                            ParametriPorta p = st.ImpostazioniPortaTx;
                            p.velocita = "19200";
                            c.porta.setSettings(p.Testo());
                            v.Porta(TestoPorta(c.opzioni.com, p));
                        }
                        if (!InviaProgrammaBoot(c, chip)) esito = 104;
                        else v.Stato(Testo(310));
                    } else {
                        // No boot image goes out for this chip: say so rather than report success.
                        esito = 103;
                    }
                }
            }
        }
    } catch (const platform::ErroreSeriale& e) {
        proprietario.Chiudi();
        AvvisoLineaPersa(c.porta, e);
        // A failure already noted by a step keeps its number; otherwise the interrupted step gives
        // it.
        esito = esito ? esito : passo;
    }
    if (esito) {
        ChiudiCollegamento(c);
        // The ARM transfer told what the chip holds in its own report.
        Messaggio(esito, 203, 48, ConsiglioSenzaRisposta(c) + (t.Arm() ? std::string() : TestoCancellatoInParte()));
        AggiornaInfoTrasmissione(c);
    } else {
        ChiudiCollegamento(c);
        AggiornaInfoTrasmissione(c);
        Tempo::Attendi(1000);
        Messaggio(105, 203, 64);
    }
    // Comes after the boxes because it clears Cancellato and hides the transfer window.
    chiusura();
}

}  // namespace parvela::device
