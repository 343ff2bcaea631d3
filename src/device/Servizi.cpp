#include "device/Servizi.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <optional>
#include <vector>

#include "common/RagioneFile.h"
#include "common/Testo.h"
#include "device/BlockImage.h"
#include "device/ComandoTesto.h"
#include "device/Frame.h"
#include "device/ModTx.h"
#include "device/PortaTerminale.h"
#include "device/Tempo.h"
#include "platform/SerialLine.h"

namespace parvela::device {

namespace {

// The service commands' line: 115200 for CANopen terminals, else 19200; the flow's box on failure.
bool PortaServizio(const ContestoTx& c, PortaTerminale& proprietario) {
    return proprietario.Apri(c.opzioni.com, c.terminale.canOpen ? "115200,N,8,1" : "19200,N,8,1");
}

// A version text the image does not hold whole: `riga` the 1-based line it was to come from (past the
// last line when the text goes on beyond the image), `motivo` the string number of why.
struct VersioneNonIntera {
    std::size_t riga;
    int motivo;
};
constexpr int kVersioneDanneggiata = 9500, kOltreRecord = 9501, kOltreImmagine = 9502, kNonEsadecimale = 9503;

// Characters k = da..a taken at a 1-based column of line `i` of the image: each is the byte of two hex
// digits. They must lie inside the record's own bytes: a record cut short would otherwise lend its
// checksum, and a line past the image's end nothing at all, to the text.
std::string Caratteri(const std::vector<std::string>& righe, std::size_t i, int colonna, int da, int a) {
    if (i >= righe.size()) throw VersioneNonIntera{righe.size() + 1, kOltreImmagine};
    const std::string& riga = righe[i];
    uint32_t conteggio = 0;
    std::size_t fine = riga.size();
    // Count, address and data come before the checksum, the record's last byte.
    if (riga.size() >= 4 && Esadecimale(riga, 2, 2, conteggio)) fine = std::min<std::size_t>(fine, 2 + 2 * std::size_t(conteggio));
    std::string out;
    for (int k = da; k <= a; ++k) {
        uint32_t v = 0;
        const std::size_t pos = static_cast<std::size_t>(colonna - 1 + 2 * k);
        if (pos + 2 > fine) throw VersioneNonIntera{i + 1, kOltreRecord};
        if (!Esadecimale(riga, pos, 2, v)) throw VersioneNonIntera{i + 1, kNonEsadecimale};
        out += static_cast<char>(v);
    }
    return out;
}

bool Corrisponde(const std::string& riga, const std::string& indirizzo) {
    return riga.size() > 2 && riga.substr(2, 9).find(indirizzo) != std::string::npos;
}

struct Indirizzi {
    std::string compagno, versione, compagno2, versione2;
};

Indirizzi IndirizziVersione(const std::string& lineaModello) {
    const std::string m = comune::Maiuscolo(lineaModello);
    auto in = [&](std::initializer_list<const char*> nomi) {
        for (const char* n : nomi)
            if (m == std::string("MODEL=") + n) return true;
        return false;
    };
    if (in({"NUA_630", "NUA_680", "NUA_780", "HOV_52", "JA_39", "JA_47"})) return {"30C00", "30C10", {}, {}};
    if (in({"HOV_58", "QO_671", "QO_671M", "QO_671I", "BRE_620", "BRE_640", "QO_685", "QO_686", "QO_686C",
            "QO_690B", "QO_690R", "BRE_760", "WYL_45"}))
        return {"FF030", "FF020", {}, {}};
    if (in({"QO_660S", "QO_660M", "QO_660N", "QO_660C", "QO_670", "QO_670M", "QO_691", "QO_711R", "QO_711S",
            "QO_711Q", "QO_670N", "QO_670O"}))
        return {"1140", "1130", "10D0", "10C0"};
    if (in({"QO_719", "QO_722"})) return {"1170", "1160", "10D0", "10C0"};
    if (in({"WYL_35D", "WYL_41DR", "WYL_41DS", "CIL_31D", "NUA_681D", "QO_705", "HOR_610D", "HOR_620D", "QO_650D",
            "QO_674D", "BRE_610D", "QO_692A", "WYL_43D", "WYL_31D", "QO_683D", "QO_683M", "QO_683P", "QO_692P",
            "QO_716", "QO_721", "QO_721R", "QO_683AD", "QO_734", "QO_735", "QO_745"}))
        return {"31020", "31030", {}, {}};
    if (in({"DUX"})) return {"080041C", "080041A", {}, {}};
    return {"31000", "31010", {}, {}};
}

}  // namespace

std::string DatiOrologio(const std::tm& t) {
    char b[80];  // room for seven whole ints, whatever the fields hold
    const int giorno = t.tm_wday == 0 ? 6 : t.tm_wday - 1;
    std::snprintf(b, sizeof b, "%d%02d%02d%04d%02d%02d%02d", giorno, t.tm_mday, t.tm_mon + 1, t.tm_year + 1900,
                  t.tm_hour, t.tm_min, t.tm_sec);
    return b;
}

void InviaDataOra(const ContestoTx& c, const std::tm* ora) {
    if (Messaggio(705, 702, 32 + 4) != 6) return;
    platform::SerialLine& p = c.porta;
    PortaTerminale proprietario(p);
    if (!PortaServizio(c, proprietario)) return;
    try {
        c.vista.Dettaglio("");
        std::tm t{};
        if (ora) t = *ora;
        else {
            std::time_t adesso = std::time(nullptr);
            localtime_r(&adesso, &t);
        }
        const std::string frame = FrameTerminale("O" + DatiOrologio(t));
        device::InviaDati(p, frame);
        const int64_t inviata = Tempo::AdessoMs(), scadenza = inviata + 5000;
        std::string r;
        // The reply is judged once it is complete: only the acknowledgement frame sets the clock.
        bool completa = false;
        std::size_t inizio = 0;
        while (!completa && Tempo::AdessoMs() <= scadenza) {
            device::Sonda(p, r, scadenza);
            c.vista.Dettaglio(Testo(151) + std::to_string((scadenza - Tempo::AdessoMs()) / 1000));
            inizio = InizioRisposta(r, frame);
            completa = r.find_first_of("\r\x03", inizio) != std::string::npos;
        }
        const bool ok = completa && GiudicaConferma(std::string_view(r).substr(inizio)) == Conferma::Ack;
        // Its wait is shorter than a late reply can take: an acknowledgement still on its way would
        // answer the next exchange on the line, a debugger write among them.
        if (!completa) LasciaRisposta(p.lastDevice(), inviata + kRispostaTardivaMs - Tempo::AdessoMs());
        proprietario.Chiudi();
        // The countdown is over: the result must not stand beside a wait still counting.
        c.vista.Dettaglio("");
        if (ok) Messaggio(703, 0, 64);
        else Messaggio(704, 0, 16);
    } catch (const platform::ErroreSeriale& e) {
        proprietario.Chiudi();
        AvvisoLineaPersa(p, e);
    }
    c.vista.Dettaglio("");
}

namespace {

// The version text by the model's rules; VersioneNonIntera when the image does not hold it whole.
std::string VersioneImmagine(const TerminaleTx& t, const std::vector<std::string>& righe) {
    const Indirizzi ind = IndirizziVersione(t.lineaModello);
    const std::string m = comune::Maiuscolo(t.lineaModello);
    const std::string nome = m.size() > 6 ? m.substr(6) : std::string();
    std::string versione, compagno;
    const int ultimo = t.domotica ? 15 : 14;
    if (!t.micro36109) {
        for (std::size_t i = 0; i < righe.size(); ++i) {
            const std::string& r = righe[i];
            if (Corrisponde(r, ind.compagno)) {
                if (t.canOpen) {
                    compagno = Caratteri(righe, i, 11, 0, 14);
                    break;
                }
                compagno = Caratteri(righe, i, 9, 0, ultimo);
            }
            if (Corrisponde(r, ind.versione)) {
                if (t.Arm()) {
                    versione = Caratteri(righe, i, 11, 31, 32);
                    versione += Caratteri(righe, i + 1, 13, 0, 12);
                    compagno = Caratteri(righe, i + 1, 11, 15, 29);
                    break;
                }
                if (t.canOpen) {
                    versione = Caratteri(righe, i, 11, 0, 14);
                } else {
                    versione = Caratteri(righe, i, 9, 0, ultimo);
                    break;
                }
            }
        }
    } else {
        auto passo = [&](const std::string& indirizzo, bool secondo) {
            for (std::size_t i = 0; i < righe.size(); ++i) {
                if (!Corrisponde(righe[i], indirizzo)) continue;
                versione.clear();
                compagno.clear();
                const std::size_t l1 = i, l2 = i + 1, l3 = i + 2;
                if (!secondo) {
                    const int s = (nome == "QO_719" || nome == "QO_722") ? 4 : 0;
                    const int e = nome == "QO_719" ? 11 : nome == "QO_722" ? 15 : 14;
                    versione = Caratteri(righe, l1, 9, s, e);
                    if (nome == "QO_722") {
                        versione += Caratteri(righe, l2, 9, 0, 2);
                        compagno = Caratteri(righe, l2, 9, 4, 15) + Caratteri(righe, l3, 9, 0, 2);
                    } else {
                        compagno = Caratteri(righe, l2, 9, s, e);
                    }
                } else {
                    const int e2 = (nome == "QO_691" || nome == "QO_719") ? 15 : 14;
                    versione = Caratteri(righe, l1, 9, 8, e2);
                    if (nome == "QO_711R" || nome == "QO_711S" || nome == "QO_711Q") versione += " ";
                    else if (nome != "QO_719" && nome != "QO_691") versione += "-";
                    if (nome == "QO_719") {
                        compagno = Caratteri(righe, l2, 9, 8, 15);
                    } else {
                        versione += Caratteri(righe, l2, 9, 0, 6);
                        compagno = Caratteri(righe, l2, 9, 8, 15) + Caratteri(righe, l3, 9, 0, 6);
                    }
                }
                return true;
            }
            return false;
        };
        passo(ind.versione, false);
        const std::string t3 = versione.substr(0, 3);
        if (t3 != "QO_" && t3 != "Ver" && t3 != "PLA") {
            const std::string v1 = versione, c1 = compagno;
            if (!passo(ind.versione2, true)) versione = v1, compagno = c1;
        }
    }
    if (versione.empty() || compagno.empty()) return {};
    if (t.domotica) return compagno + " " + versione;
    if (t.canOpen || t.micro36109) return versione + " " + compagno;
    const std::string a = versione.size() > 8 ? versione.substr(8, 7) : std::string();
    return a + " " + versione.substr(0, 7) + " " + compagno;
}

}  // namespace

std::string FindVersion(const TerminaleTx& t) {
    std::vector<std::string> righe;
    if (t.fileSistema.empty() || !LeggiRighe(t.fileSistema, righe))
        throw platform::ErroreSeriale(53, comune::RagioneFile(t.fileSistema, ENOENT));
    if (righe.empty()) {
        Messaggio(512, 0, 16);
        return {};
    }
    try {
        return VersioneImmagine(t, righe);
    } catch (const VersioneNonIntera& e) {
        // The terminal's text is compared with none: said here, with the line to look at.
        MessaggioTesto(comune::TestoLinguaCon(kVersioneDanneggiata, t.fileSistema, std::to_string(e.riga),
                                              std::string(comune::TestoLingua(e.motivo))),
                       0, 16);
        return {};
    }
}

namespace {

// The terminal's version text as it compares with the image's. None when it gave none in six tries:
// then the failure is told, the port closed and EsitoTrasmissione cleared.
std::optional<std::string> VersioneTerminale(const ContestoTx& c) {
    platform::SerialLine& p = c.porta;
    StatoTrasmissione& st = Trasmissione();
    std::string r;
    {
        PortaTerminale proprietario(p);
        // Nothing goes out after a failed first exchange: neither the operating system nor the
        // application, and nothing of it is left for the next attempt.
        auto fallita = [&] {
            st.EsitoTrasmissione = false;
            c.vista.Dettaglio("");
            return std::nullopt;
        };
        if (!PortaServizio(c, proprietario)) return fallita();
        try {
            p.discardInput();
            const std::string frame = FrameTerminale("v");
            c.vista.Dettaglio(Testo(1001));
            const std::string interpretato = comune::Maiuscolo(c.terminale.ladderInterpretato);
            const bool parole = interpretato == "NO";
            // A catalogue entry that names neither kind: the reply may be either. A try still ends at an
            // end mark, and one without it answers when it holds what a word model's reply does.
            const bool ignoto = !parole && interpretato != "YES";
            const bool conCornice = c.terminale.domotica || c.terminale.canOpen || c.terminale.micro36109;
            bool risposto = false;
            std::string restoEco;  // the rest of our request, whose echo the try before's end cut
            for (int t = 0; t < 6 && !risposto; ++t) {
                p.write(frame);
                r.clear();
                const int64_t scadenza = Tempo::AdessoMs() + 1500;
                // Our own request coming back (a line that echoes) is no part of the version text,
                // nor an earlier try's, come late behind it, nor the rest of one cut by its try's end.
                auto senzaEco = [&] {
                    if (!restoEco.empty()) {
                        if (r.size() < restoEco.size() && restoEco.compare(0, r.size(), r) == 0) return;  // more to come
                        if (r.compare(0, restoEco.size(), restoEco) == 0) r.erase(0, restoEco.size());
                        restoEco.clear();
                    }
                    while (!r.empty() && r.compare(0, frame.size(), frame) == 0) r.erase(0, frame.size());
                };
                if (parole) {
                    // This reply has no end mark: the whole try is listened to.
                    while (Tempo::AdessoMs() <= scadenza) device::Sonda(p, r, scadenza);
                    senzaEco();
                    risposto = r.size() >= 28;
                } else {
                    while (Tempo::AdessoMs() <= scadenza && !risposto) {
                        device::Sonda(p, r, scadenza);
                        // A framed reply begins at its frame; the others are taken as they come.
                        if (conCornice) r.erase(0, InizioRisposta(r, frame));
                        else senzaEco();
                        const std::size_t fine = r.find(ETX);
                        risposto = fine != std::string::npos;
                        // The reply ends at its end mark: what shares its read is no part of the text.
                        if (risposto) r.erase(fine + 1);
                    }
                    if (ignoto && !risposto) risposto = r.size() >= 28;
                }
                if (GiudicaConferma(r) == Conferma::Nak) risposto = false;
                const bool ecoTagliato = !r.empty() && r.size() < frame.size() && frame.compare(0, r.size(), r) == 0;
                restoEco = !risposto && ecoTagliato ? frame.substr(r.size()) : std::string();
            }
            // Six tries that never answered give no version: a part of a word-model reply, a refusal
            // or our own request is no text to decide an operating-system update on. A terminal of
            // the other kind may answer its text without an end mark: its last reply is compared as
            // it came, as long as it holds text and is not our request or a refusal. A framed
            // reply is at least STX, a character, the checksum pair and ETX.
            const bool eco = frame.compare(0, r.size(), r) == 0;  // our request, cut by the try's end
            const bool testo = !eco && std::any_of(r.begin(), r.end(), [](char ch) { return ch > ' ' && ch < 0x7F; });
            if (!risposto && !parole && testo && GiudicaConferma(r) != Conferma::Nak) risposto = true;
            if (!risposto || r.empty() || (conCornice && r.size() < 4)) {
                proprietario.Chiudi();
                // The wait is over once the failure is told: its window does not count on behind the box.
                c.vista.Dettaglio("");
                AvvisoNessunaRisposta(c.opzioni.com);
                return fallita();
            }
        } catch (const platform::ErroreSeriale& e) {
            proprietario.Chiudi();
            c.vista.Dettaglio("");
            AvvisoLineaPersa(p, e);
            return fallita();
        }
        c.vista.Dettaglio("");
    }
    if (c.terminale.domotica || c.terminale.canOpen || c.terminale.micro36109) return r.substr(1, r.size() - 4);
    return r;
}

}  // namespace

int Aggiornamento_Automatico(const ContestoTx& c) {
    if (c.opzioni.protoTx != 1) return 7;
    const auto terminale = VersioneTerminale(c);
    if (!terminale) return 7;
    try {
        const std::string immagine = FindVersion(c.terminale);
        if (immagine.empty()) {
            Messaggio(1018, 0, 16);
            return 7;
        }
        if (*terminale == immagine) return 7;
        // The reply has no checksum: one byte changed on the line would send the operating system for
        // nothing. It goes only when a second reply differs too.
        const auto ancora = VersioneTerminale(c);
        return ancora && *ancora != immagine ? 6 : 7;
    } catch (const platform::ErroreSeriale&) {
        // No image to compare with: the application goes as it is.
        return 7;
    }
}

namespace {

// A word's reply that missed its try's wait may still come, and would be taken for the next try's or
// the next word's: the line carries nothing more until it came whole (and is dropped, the try still
// unanswered) or can no longer come. The last try hands that wait on to the line's next exchange.
void AttendiConfermaTardiva(platform::SerialLine& p, const std::string& comando, int64_t inviata, bool ultimo) {
    const std::string frame = FrameTerminale(comando);
    std::string r = Trasmissione().UltimaRisposta;
    // The acknowledgement may be a bare OK, with no checksum and maybe no end mark: the reply is whole
    // at its end mark, or once it reads OK. `prima`: what came of it before.
    const auto intera = [frame](std::string prima) {
        return [frame, prima = std::move(prima)](std::string_view v) {
            const std::string venuto = prima + std::string(v);
            std::size_t inizio = 0;
            if (FineRisposta(venuto, frame, false, inizio) != std::string::npos) return true;
            return GiudicaConferma(std::string_view(venuto).substr(std::min(inizio, venuto.size())), true) == Conferma::Ack;
        };
    };
    // Refused, or answered in some other way, within the wait: that was the try's answer.
    if (!p.isOpen() || intera({})(r)) return;
    const int64_t fine = inviata + kRispostaTardivaMs;
    if (ultimo) LasciaRisposta(p.lastDevice(), fine - Tempo::AdessoMs(), intera(r));
    else AttendiRispostaIntera(p, r, fine, intera({}));
}

}  // namespace

void SetDefaultRemoto(const ContestoTx& c) {
    if (Messaggio(1026, 1027, 32 + 4) != 6) return;
    PortaTerminale proprietario(c.porta);
    if (!proprietario.Apri(c.opzioni.com, (c.terminale.canOpen || c.terminale.Arm()) ? "115200,N,8,1" : "19200,N,8,1")) {
        Messaggio(202, 1027, 16);
        return;
    }
    bool ok = true;
    try {
        c.vista.Dettaglio("");
        int tentativi = 0;
        int64_t piuLenta = 0;
        for (int parola = 0; parola < 16 && ok;) {
            static const char* cifre = "0123456789ABCDEF";
            const std::string comando = std::string("E000") + cifre[parola] + "FFFF" + EOT;
            // A reply no word awaits (one come twice, or late), met before a request or behind a
            // reply's end mark, would be taken for the next word's answer, a refusal among them: the
            // replies no longer say which words were written.
            if ((parola > 0 || tentativi > 0) && c.porta.bytesWaiting() > 0 && AltraRisposta(c.porta.readAll())) {
                ok = false;
                break;
            }
            const int64_t inviata = Tempo::AdessoMs();
            const bool confermata = InviaComandoTesto(comando, c.porta);
            const std::string& r = Trasmissione().UltimaRisposta;
            const std::size_t fine = r.find_first_of("\r\x03", InizioRisposta(r, FrameTerminale(comando), 0, false, nullptr, true));
            if (fine != std::string::npos && AltraRisposta(std::string_view(r).substr(fine + 1))) {
                ok = false;
                break;
            }
            if (confermata) {
                piuLenta = std::max(piuLenta, Tempo::AdessoMs() - inviata);
                c.vista.Dettaglio("Addr. " + std::to_string(parola) + " - OK");
                Tempo::Attendi(100);
                tentativi = 0;
                ++parola;
            } else {
                ++tentativi;
                AttendiConfermaTardiva(c.porta, comando, inviata, tentativi >= 3);
                c.vista.Dettaglio(Testo(110) + " Addr. " + std::to_string(parola) + " - n^ " + std::to_string(tentativi));
                if (tentativi >= 3) ok = false;
            }
        }
        if (ok && RispostaInPiu(c.porta, piuLenta)) ok = false;
        if (ok) Messaggio(249, 1027, 64);
        else Messaggio(202, 1027, 16);
    } catch (const platform::ErroreSeriale& e) {
        proprietario.Chiudi();
        AvvisoLineaPersa(c.porta, e);
        Messaggio(202, 1027, 16);
    }
    ChiudiCollegamento(c);
}

}  // namespace parvela::device
