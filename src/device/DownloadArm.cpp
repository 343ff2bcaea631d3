#include "device/DownloadArm.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <vector>

#include "common/OffsetLingua.h"
#include "common/RagioneFile.h"
#include "common/Testo.h"
#include "device/BlockImage.h"
#include "device/ComandoTesto.h"
#include "device/Frame.h"
#include "device/ModTx.h"
#include "device/PortaTerminale.h"
#include "device/ProgrammaArm.h"
#include "device/Tempo.h"
#include "platform/RecordS.h"
#include "platform/SerialLine.h"

namespace parvela::device {

namespace {

// Bare texts go framed as service commands; ready frames go as they are. Input is emptied first so
// that only the answer is judged; one second for the answer, like the other ARM replies.
bool InviaEAttendi(const ContestoTx& c, const std::string& testo, const std::string& atteso,
                   std::string* risposta = nullptr) {
    device::InviaDati(c.porta, !testo.empty() && testo[0] == STX ? testo : FrameTerminale(testo));
    const std::string r = RiceviRisposta(c.porta, 1000, atteso);
    if (risposta) *risposta = r;
    return Contiene(r, atteso);
}

const std::string Ack(1, ACK);

// A try of a data line or a section check whose answer missed its wait: the text goes again only once
// that answer came, and was no acknowledgement, or can no longer come. Sent again at once, the
// terminal would take the text twice (its count of the section's bytes then off), and each try after
// would read the one before's answer. True when the late answer acknowledged the text.
bool AckTardivo(const ContestoTx& c, int64_t inviata, std::string& risposta) {
    const auto intera = [](std::string_view r) { return r.find(ACK) != r.npos || r.find(NAK) != r.npos; };
    if (!c.porta.isOpen() || intera(risposta)) return false;
    std::string venuto;
    AttendiRispostaIntera(c.porta, venuto, inviata + kRispostaTardivaMs, intera);
    risposta += venuto;
    return Contiene(venuto, Ack);
}

// A reply that holds the acknowledgement where a reply can begin counts, behind our request come
// back too (ConfermaAck): a line that babbles holds every byte value, so an ACK behind other bytes
// is no answer, and a refusal beside an ACK stays a refusal. A frame is collected to its end before
// it is judged.
bool Riconosciuto(const std::string& r, const std::string& richiesta) {
    return ConfermaAck(r, richiesta) == Conferma::Ack;
}

std::string AttendiAck(platform::SerialLine& porta, int timeoutMs) {
    const int64_t scadenza = Tempo::AdessoMs() + timeoutMs;
    std::string r;
    RaccogliFinoA(porta, r, scadenza, Ack);
    const std::size_t ack = r.find(ACK);
    if (ack != std::string::npos && ack > 0 && r[ack - 1] == STX) RaccogliFinoA(porta, r, scadenza, std::string(1, ETX));
    return r;
}

std::string FrameParola(const std::string& valore) {
    return Frame("00D0001" + valore + EOT);
}

bool ScambioParolaComando(const ContestoTx& c, const std::string& valore) {
    int polls = 0;
    for (int t = 0; t < 3; ++t) {
        c.vista.Stato(Testo(236) + " " + std::to_string(t) + " - " + std::to_string(polls));
        // The write is accepted by the service acknowledgement (ACK), as every other command.
        if (InviaEAttendi(c, FrameParola(valore), Ack)) {
            for (polls = 0; polls < 50; ++polls) {
                c.vista.Stato(Testo(236) + " " + std::to_string(t) + " - " + std::to_string(polls));
                if (InviaEAttendi(c, Frame("00d000101"), std::string(1, STX) + "0000C0" + ETX)) return true;
                Tempo::Attendi(100);
            }
        }
        Tempo::Attendi(1000);
    }
    return false;
}

std::string Esa8(uint32_t v) {
    char b[16];
    std::snprintf(b, sizeof b, "%08X", v);
    return b;
}

// The send empties the input first: a refusal met there, or in the reply beside an acknowledgement,
// answered the line or the check before, which took a repeated acknowledgement for its own. A try
// again would not send that one anew.
bool InviaControlloSezione(const ContestoTx& c, char lettera, uint32_t valore) {
    const std::string testo = std::string("S") + lettera + Esa8(valore);
    for (int t = 1; t <= 10; ++t) {
        if (!NessunRifiutoInAttesa(c.porta)) return false;
        std::string risposta;
        const int64_t inviata = Tempo::AdessoMs();
        if (InviaEAttendi(c, testo, Ack, &risposta) || AckTardivo(c, inviata, risposta))
            return risposta.find(NAK) == std::string::npos;
        c.vista.Stato(Testo(195) + " " + std::to_string(t) + " sec.");
    }
    return false;
}

uint32_t IndirizzoRecord(const std::string& r) {
    platform::RecordS rec;
    if (platform::LeggiRecordS(r, rec, {.intera = false}) != platform::DifettoS::Nessuno)
        throw platform::ErroreSeriale(13, comune::TestoLinguaCon(kRecordNonValido, r));
    return rec.indirizzo;
}

// The system form sends only what lies above the boot area.
bool SopraAreaBoot(uint32_t a) { return a > 0x08003FFF && a <= 0x7FFFFFFF; }

char TipoRecord(const std::string& r) {
    return r.size() > 1 ? static_cast<char>(comune::Maiuscolo(r.substr(1, 1))[0]) : ' ';
}

bool InviaFileS20ARM(const ContestoTx& c, bool remoto) {
    VistaTrasferimento& v = c.vista;
    std::vector<std::string> righe;
    if (!LeggiRighe(Trasmissione().FileDaTrasmettere, righe))
        throw platform::ErroreSeriale(53, comune::RagioneFile(Trasmissione().FileDaTrasmettere, ENOENT));
    const int n = static_cast<int>(righe.size());
    v.Info(3, std::to_string(n));
    v.Info(4, "0");
    v.Barra(0, n, 0);
    v.Percentuale("0%");
    TotaliSezione tot;
    bool sistemaInviato = false, remotoInviato = false;  // a record went out
    bool controllo = false;  // the last text sent in the remote form was a section check
    auto fallisci = [](int id) {
        Messaggio(id, 203, 16, " " + Testo(110));
        return false;
    };
    // A system record refused behind a repeated acknowledgement is not in the terminal after all.
    auto rifiutoTardivo = [&] {
        uint64_t& fatti = Trasmissione().Cancellato.fatti;
        if (fatti) --fatti;
        return fallisci(108);
    };
    for (int j = 1; j <= n; ++j) {
        const std::string& r = righe[static_cast<std::size_t>(j - 1)];
        v.Barra(0, n, j);
        v.Percentuale(std::to_string(j * 100 / n) + "%");
        v.Info(4, std::to_string(j));
        const char tipo = TipoRecord(r);
        if (remoto) {
            // From the second record on, a refusal met answered one of the records; a refusal and
            // an acknowledgement in one reply are two answers, and a retry of this record would
            // leave the refused one unsent.
            if (remotoInviato && !NessunRifiutoInAttesa(c.porta)) return fallisci(147);
            remotoInviato = true;
            bool ok = false;
            for (int t = 1; t <= 3 && !ok; ++t) {
                std::string risposta;
                const int64_t inviata = Tempo::AdessoMs();
                ok = InviaEAttendi(c, r, Ack, &risposta) || AckTardivo(c, inviata, risposta);
                if (ok && risposta.find(NAK) != std::string::npos) return fallisci(147);
                if (!ok) v.Stato(Testo(120) + " " + std::to_string(j) + " sec.");
            }
            if (!ok) return fallisci(147);
            tot.Accumula(r);
            controllo = tipo == '7';
            if (controllo) {
                bool b = InviaControlloSezione(c, 'B', tot.basso);
                bool e = InviaControlloSezione(c, 'E', tot.fine);
                bool s = InviaControlloSezione(c, 'C', tot.somma);
                if (!(b && e && s)) return fallisci(121);
                tot = TotaliSezione{};
            }
        } else if (tipo == '1' || tipo == '2' || tipo == '3') {
            const uint32_t a = IndirizzoRecord(r);
            if (SopraAreaBoot(a)) {
                // From the second record on, a refusal met answered one of the records.
                if (sistemaInviato && !NessunRifiutoInAttesa(c.porta)) return rifiutoTardivo();
                sistemaInviato = true;
                const std::string frame = Frame("00" + r);
                device::InviaDati(c.porta, frame);
                Arm().RispostaARM = AttendiAck(c.porta, 1000);
                if (!Riconosciuto(Arm().RispostaARM, frame)) return fallisci(108);
                ++Trasmissione().Cancellato.fatti;
            }
        } else if (tipo == '7' || tipo == '8' || tipo == '9') {
            // A refusal come by now answered the last record, which took a repeated acknowledgement.
            if (sistemaInviato && !NessunRifiutoInAttesa(c.porta)) return rifiutoTardivo();
            c.porta.write(std::string(1, STX) + r + ETX);
            break;
        }
        Tempo::Pompa();
    }
    v.Barra(0, n, n);
    v.Percentuale("100%");
    Tempo::Attendi(125);
    // The closing request empties the input: a refusal come by now answered the last line or check.
    if (remoto && remotoInviato && !NessunRifiutoInAttesa(c.porta)) return fallisci(controllo ? 121 : 147);
    // The end record is not answered: a refusal in the pause after it answered the last record.
    if (!remoto && sistemaInviato && !NessunRifiutoInAttesa(c.porta)) return rifiutoTardivo();
    return true;
}

void Conclusione(const ContestoTx& c) {
    const ParametriPorta& p = Trasmissione().ImpostazioniPortaTx;
    c.porta.setSettings(p.Testo());
    c.vista.Porta(TestoPorta(c.opzioni.com, p));
    c.vista.Barra(0, 100, 0);
    c.vista.Percentuale("0%");
    c.vista.Stato("");
    c.vista.Info(3, "");
    c.vista.Info(4, "");
}

// `udito` is set when anything answered.
bool CancellaSistema(const ContestoTx& c, bool& udito) {
    const std::string frame = std::string(1, STX) + "00CLS42" + ETX;
    for (int t = 0; t <= 10; ++t) {
        Arm().RispostaARM.clear();
        c.vista.Stato("Clear System Command... " + std::to_string(t) + " sec.");
        device::InviaDati(c.porta, frame);
        const int64_t scadenza = Tempo::AdessoMs() + 1000;
        while (Tempo::AdessoMs() < scadenza && c.porta.isOpen()) {
            Arm().RispostaARM += RiceviRisposta(c.porta, 1000, std::string(1, SYN));
            udito |= !NienteRisposto(Arm().RispostaARM, frame);
            // The answer is the SYN itself, first on a line emptied before the request, or first
            // behind our request come back (an adapter that echoes).
            const std::size_t inizio = InizioRisposta(Arm().RispostaARM, frame);
            if (inizio < Arm().RispostaARM.size() && Arm().RispostaARM[inizio] == SYN) return true;
            if (Arm().RispostaARM.find(SYN) != std::string::npos) break;
        }
        Tempo::Attendi(1000);
    }
    return false;
}

bool AttendiCancellazione(const ContestoTx& c) {
    Tempo::Attendi(110);
    // What arrived with the SYN may already hold the end of the erase.
    std::string r = Arm().RispostaARM.substr(Arm().RispostaARM.find(SYN) + 1);
    int64_t secondo = Tempo::AdessoMs() / 1000;
    for (int s = 0; s < 50;) {
        // Ended at a refusal as at the ACK, never by other bytes of the read.
        const Conferma fine = AttendiFineCancellazione(c.porta, r, 1000);
        c.vista.Stato(Testo(148) + " " + std::to_string(s) + " sec.");
        if (Tempo::AdessoMs() / 1000 != secondo) {
            secondo = Tempo::AdessoMs() / 1000;
            ++s;
        }
        if (fine != Conferma::NonRisposta) return fine == Conferma::Ack;
        if (!c.porta.isOpen()) return false;
        r.clear();
    }
    return false;
}

}  // namespace

void TotaliSezione::Accumula(const std::string& r) {
    if (r.size() < 4 || (r[1] != '1' && r[1] != '2' && r[1] != '3')) return;
    RecordDati rec;
    if (!DecodificaRecord(r, rec)) throw platform::ErroreSeriale(13, comune::TestoLinguaCon(kRecordNonValido, r));
    const uint32_t a = rec.indirizzo, dati = static_cast<uint32_t>(rec.dati.size());
    if (a < basso) basso = a;
    if (a + dati > fine) fine = a + dati;
    for (uint8_t b : rec.dati) somma += b;
}

bool ScriveSistemaArm(const std::vector<std::string>& righe) {
    for (const std::string& r : righe) {
        const char tipo = TipoRecord(r);
        if (tipo == '7' || tipo == '8' || tipo == '9') return false;
        if ((tipo == '1' || tipo == '2' || tipo == '3') && SopraAreaBoot(IndirizzoRecord(r))) return true;
    }
    return false;
}

bool VerificaFileDaInviare(const ContestoTx& c) {
    const std::string& f = Trasmissione().FileDaTrasmettere;
    std::error_code ec;
    // A file, as the search for it finds one: a folder of that name is no image to send.
    if (!f.empty() && std::filesystem::is_regular_file(f, ec)) return true;
    if (!f.empty()) c.vista.Stato(Testo(156) + f + Testo(157));
    else c.vista.Stato(Testo(115) + " Er12: " + f);
    Tempo::Attendi(200);
    return false;
}

void InviaRemotoARM(const ContestoTx& c, int modo) {
    StatoTrasmissione& st = Trasmissione();
    Arm().ErroreARM = 0;
    auto fallisci = [&](int id, const std::string& aggiunta) {
        SegnalaErrore(c, id, aggiunta);
        st.EsitoTrasmissione = false;
        Conclusione(c);
    };
    if (!VerificaFileDaInviare(c)) return fallisci(115, " Er13: " + st.FileDaTrasmettere);
    bool ok = false, udito = false;
    for (int t = 1; t <= 3 && !ok; ++t) {
        std::string risposta;
        ok = InviaEAttendi(c, "MENU", Ack, &risposta);
        udito |= !NienteRisposto(risposta, FrameTerminale("MENU"));
        if (!ok) c.vista.Stato(Testo(195) + " " + std::to_string(t) + " sec.");
    }
    // Nothing answered the first request: the box says what to check.
    st.SenzaRisposta = !ok && !udito;
    if (!ok) return fallisci(108, " Er16: " + Testo(110) + ConsiglioSenzaRisposta(c));
    ok = false;
    for (int t = 1; t <= 3 && !ok; ++t) {
        ok = InviaEAttendi(c, FrameTerminale("menu"), "OK");
        if (!ok) c.vista.Stato(Testo(195) + " " + std::to_string(t) + " sec.");
    }
    if (!ok) return fallisci(108, " Er17: " + Testo(110));
    if (!ScambioParolaComando(c, modo == 3 ? "5B00" : "5A00")) return fallisci(114, {});
    Tempo::Attendi(110);
    c.vista.Stato(Testo(modo == 3 ? 276 : 258));
    if (!InviaFileS20ARM(c, true)) return fallisci(108, {});
    Tempo::Attendi(110);
    if (!ScambioParolaComando(c, modo == 3 ? "B500" : "A500")) return fallisci(104, {});
    if (c.opzioni.mnuCavo) Messaggio(260, 261, 64);
    if (c.porta.isOpen()) c.porta.close();
    c.vista.Stato(Testo(272));
    AggiornaInfoTrasmissione(c);
    if (!st.AggiornamentoInCorso) Messaggio(105, 203, 64);
    st.EsitoTrasmissione = true;
    Conclusione(c);
}

void InviaBootARM(const ContestoTx& c) {
    StatoTrasmissione& st = Trasmissione();
    auto fallisci = [&](int id, const std::string& aggiunta = {}) {
        ChiudiCollegamento(c);
        Messaggio(id, 203, 48, aggiunta + TestoCancellatoInParte());
        AggiornaInfoTrasmissione(c);
        st.EsitoTrasmissione = false;
        Conclusione(c);
    };
    if (!VerificaFileDaInviare(c)) return fallisci(115, " Er14: " + st.FileDaTrasmettere);
    bool udito = false;
    if (!CancellaSistema(c, udito)) {
        c.vista.Stato("Reset CPU...");
        for (int t = 1; t <= 3; ++t) {
            if (InviaComandoTesto("MENU", c.porta)) break;
            udito |= !NienteRisposto(st.UltimaRisposta, FrameTerminale("MENU"));
            c.vista.Stato(Testo(195) + " " + std::to_string(t) + " sec.");
        }
        for (int t = 0; t < 7; ++t) {
            device::InviaDati(c.porta, FrameTerminale("menu"));
            Arm().RispostaARM = RiceviRisposta(c.porta, 1000, "OK");
            udito |= !NienteRisposto(Arm().RispostaARM, FrameTerminale("menu"));
            c.vista.Stato(Testo(236) + " " + std::to_string(t) + " sec.");
            if (Contiene(Arm().RispostaARM, "OK")) break;
            Tempo::Attendi(1000);
        }
        if (!CancellaSistema(c, udito)) {
            // Nothing answered any of these requests at all: the box says what to check.
            st.SenzaRisposta = !udito;
            return fallisci(104, ConsiglioSenzaRisposta(c));
        }
    }
    // The system clears on its SYN: from here a stop leaves the terminal without one.
    IniziaCancellato(st.FileDaTrasmettere, 0, true);
    c.vista.Stato(Testo(148));
    if (!AttendiCancellazione(c)) return fallisci(114);
    Tempo::Attendi(1000);
    Arm().RispostaARM.clear();
    c.vista.Stato(Testo(273));
    bool abilitato = false;
    const std::string boot = std::string(1, STX) + "00boot14" + ETX;
    for (int t = 0; t < 5 && !abilitato; ++t) {
        device::InviaDati(c.porta, boot);
        const std::string r = AttendiAck(c.porta, 2000);
        Arm().RispostaARM += r;
        // A frame split over two attempts is judged joined, where no refusal came with it.
        abilitato = Riconosciuto(r, boot) ||
                    (Contiene(Arm().RispostaARM, Frame(Ack)) && Arm().RispostaARM.find(NAK) == std::string::npos);
        if (!abilitato) c.vista.Stato(Testo(273) + " " + std::to_string(t) + " sec.");
    }
    if (!abilitato) return fallisci(103);
    Tempo::Attendi(110);
    c.vista.Stato(Testo(276));
    if (!InviaFileS20ARM(c, false)) return fallisci(109);
    st.Cancellato = {};
    c.vista.Stato(Testo(272));
    ChiudiCollegamento(c);
    AggiornaInfoTrasmissione(c);
    if (!st.AggiornamentoInCorso) Messaggio(105, 203, 64);
    st.EsitoTrasmissione = true;
    Conclusione(c);
}

}  // namespace parvela::device
