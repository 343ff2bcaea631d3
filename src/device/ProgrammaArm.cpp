#include "device/ProgrammaArm.h"

#include <chrono>
#include <string_view>
#include <thread>
#include <vector>

#include "common/OffsetLingua.h"
#include "common/Testo.h"
#include "device/BlockImage.h"
#include "device/Frame.h"
#include "device/ModTx.h"
#include "device/PortaTerminale.h"
#include "device/Tempo.h"
#include "platform/RecordS.h"
#include "platform/SerialLine.h"

namespace parvela::device {

namespace {

StatoArm g_arm;
constexpr char AckArm = 0x79;
constexpr char NackArm = 0x1F;

// The line-settling waits of the boot entry process no events.
void AttendiBloccante(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(Tempo::MsReali(ms))); }

void ScriviProgrammaArm(platform::SerialLine& p, uint8_t b, int pausaMs) {
    p.write(std::string(1, static_cast<char>(b)));
    if (pausaMs > 0) Tempo::Attendi(pausaMs);
}

bool Ha(const std::string& s, char b) { return s.find(b) != std::string::npos; }

// The error step of the data frame last taken as written, 0 before the first of a file.
int g_passoScritto = 0;

// The record last counted as written was refused after all: the chip does not hold it.
void RecordRifiutato() {
    uint64_t& fatti = Trasmissione().Cancellato.fatti;
    if (fatti) --fatti;
}

// The records of a file that write to the flash.
uint64_t RecordDaScrivere(const std::vector<std::string>& righe) {
    uint64_t n = 0;
    for (const std::string& r : righe) {
        const std::string testa = comune::Maiuscolo(r.substr(0, 2));
        uint32_t byte = 0, tipo = 0;
        if (testa == "S1" || testa == "S2" || testa == "S3") ++n;
        else if (!testa.empty() && testa[0] == ':' && Esadecimale(r, 1, 2, byte) && Esadecimale(r, 7, 2, tipo) && tipo == 0 && byte > 0)
            ++n;
    }
    return n;
}

// A data frame's answer taken from a repeated acknowledgement leaves the frame's own refusal on
// the line, read by nothing unless looked for before the next record and after the last.
bool RifiutoDelloScritto(platform::SerialLine& p) {
    if (!g_passoScritto || !p.isOpen() || p.bytesWaiting() == 0 || !Ha(p.readAll(), NackArm)) return false;
    g_arm.ErroreARM = g_passoScritto;
    RecordRifiutato();
    return true;
}

// The reset wires put the chip into its boot loader. False after the flow's box when the port
// does not open.
bool EntraInBoot(const ContestoTx& c) {
    platform::SerialLine& p = c.porta;
    c.vista.Barra(0, 100, 0);
    if (p.isOpen()) p.close();
    const ParametriPorta& tx = Trasmissione().ImpostazioniPortaTx;
    p.setSettings(tx.Testo());
    c.vista.Porta("COM " + std::to_string(c.opzioni.com) + "  " + comune::Maiuscolo(tx.Testo()));
    p.setPortNumber(c.opzioni.com);
    platform::SerialLine::Esito e = p.open();
    for (int ripeti = 0; e == platform::SerialLine::Esito::PortaOccupata && ripeti < 3; ++ripeti) {
        if (c.opzioni.mnuCavo) Messaggio(260, 261, 64);
        p.close();
        Tempo::Attendi(500);
        e = p.open();
    }
    if (e != platform::SerialLine::Esito::Ok) {
        AvvisoApertura(FlussoPorta::Boot, e, p);
        return false;
    }
    p.setRts(true);
    Tempo::Attendi(277);
    p.setDtr(false);
    Tempo::Attendi(1111);
    p.setRts(false);
    Tempo::Attendi(166);
    p.setDtr(true);
    p.setRts(false);
    if (!ApriConAvviso(p, FlussoPorta::Boot)) return false;
    p.setDtr(true);
    AttendiBloccante(100);
    p.setRts(true);
    AttendiBloccante(100);
    p.setRts(false);
    AttendiBloccante(100);
    return true;
}

bool Sincronizza(const ContestoTx& c) {
    try {
        g_arm.RispostaARM.clear();
        for (int n = 1; n <= 6; ++n) {
            if (!EntraInBoot(c)) return false;
            ScriviProgrammaArm(c.porta, 0x7F, 30);
            c.vista.Stato(Testo(275) + " " + std::to_string(n) + " sec.");
            const int64_t scadenza = Tempo::AdessoMs() + 2000;
            while (Tempo::AdessoMs() < scadenza) {
                g_arm.RispostaARM += RiceviRisposta(c.porta, 2000, "y");
                if (Ha(g_arm.RispostaARM, AckArm)) return true;
                if (!c.porta.isOpen()) break;
            }
            Tempo::Attendi(110);
        }
        // Nothing answered the six attempts: the update's failure box says what to check.
        Trasmissione().SenzaRisposta = NienteRisposto(g_arm.RispostaARM, "\x7F") && c.porta.isOpen();
    } catch (const platform::ErroreSeriale& e) {
        c.porta.close();
        AvvisoLineaPersa(c.porta, e);
    }
    return false;
}

// `inviata`, when given, takes the moment the pair went out.
bool ComandoAck(platform::SerialLine& p, uint8_t a, uint8_t b, int64_t* inviata = nullptr) {
    g_arm.RispostaARM.clear();
    ScriviProgrammaArm(p, a, 30);
    ScriviProgrammaArm(p, b, 30);
    if (inviata) *inviata = Tempo::AdessoMs();
    const int64_t scadenza = Tempo::AdessoMs() + 1000;
    do {
        if (!p.isOpen()) return false;
        g_arm.RispostaARM += RiceviRisposta(p, 500, "y");
        if (Ha(g_arm.RispostaARM, AckArm)) return true;
    } while (Tempo::AdessoMs() < scadenza);
    return false;
}

bool ComandoRisposta(platform::SerialLine& p, uint8_t a, uint8_t b) {
    g_arm.RispostaARM.clear();
    ScriviProgrammaArm(p, a, 30);
    ScriviProgrammaArm(p, b, 30);
    const int64_t scadenza = Tempo::AdessoMs() + 8000;
    do {
        if (!p.isOpen()) return false;
        g_arm.RispostaARM += RiceviRisposta(p, 1000, "y");
        const std::string& r = g_arm.RispostaARM;
        std::size_t ack = 0;
        for (char ch : r) ack += ch == AckArm;
        if (ack >= 2 || (ack >= 1 && r.size() >= 6)) return true;
        if (Ha(r, NackArm)) return false;
    } while (Tempo::AdessoMs() < scadenza);
    return false;
}

// The chip accepted the erase command: the code sent next erases its flash, and from here a stop
// leaves it without its earlier program.
void EraseAccettato() { IniziaCancellato(Trasmissione().FileDaTrasmettere, 0, true); }

bool CancellaMemoriaEstesa(const ContestoTx& c) {
    if (!ComandoAck(c.porta, 0x44, 0xBB)) return false;
    EraseAccettato();
    g_arm.RispostaARM.clear();
    int64_t secondo = Tempo::AdessoMs() / 1000;
    ScriviProgrammaArm(c.porta, 0xFF, 30);
    ScriviProgrammaArm(c.porta, 0xFF, 30);
    ScriviProgrammaArm(c.porta, 0x00, 30);
    for (int s = 0; s < 50;) {
        g_arm.RispostaARM = RiceviRisposta(c.porta, 1000, "y");
        c.vista.Stato(Testo(148) + " " + std::to_string(s) + " sec.");
        if (Tempo::AdessoMs() / 1000 != secondo) {
            secondo = Tempo::AdessoMs() / 1000;
            ++s;
        }
        if (Ha(g_arm.RispostaARM, AckArm)) return true;
        if (Ha(g_arm.RispostaARM, NackArm)) return false;
        if (!c.porta.isOpen()) return false;
    }
    return false;
}

// A step's answer bears no mark of its step: one that missed its wait would be taken by the retry's
// Write Memory for its own, and each later step would then read the one before's, the last record's
// own answer left unread. So the retry goes only once that answer came (an ACK or a NACK, dropped:
// the try stays failed) or can no longer come.
void LasciaPassareRispostaTardiva(platform::SerialLine& p, int64_t inviata) {
    auto intera = [](std::string_view r) { return r.find(AckArm) != r.npos || r.find(NackArm) != r.npos; };
    if (!p.isOpen() || intera(g_arm.RispostaARM)) return;
    std::string venuto;
    AttendiRispostaIntera(p, venuto, inviata + kRispostaTardivaMs, intera);
    // What may follow it in the same read is no answer to the retry either.
    if (p.isOpen()) p.readAll();
}

// One record: Write Memory, address frame, data frame; up to 11 attempts (S-records) or one (HEX).
bool ScriviMemoria(const ContestoTx& c, uint32_t indirizzo, const std::vector<uint8_t>& dati, int passoBase,
                   int attesaIndirizzo, int tentativi, int pausaComando) {
    platform::SerialLine& p = c.porta;
    if (RifiutoDelloScritto(p)) return false;
    int64_t inviata = 0;
    for (int t = 0; t < tentativi; ++t) {
        if (t > 0) LasciaPassareRispostaTardiva(p, inviata);
        bool ok = false;
        for (int k = 0; k < 6 && !ok; ++k) {
            if (k > 0) LasciaPassareRispostaTardiva(p, inviata);
            ok = ComandoAck(p, 0x31, 0xCE, &inviata);
            // Write Memory is answered once: a refusal ahead of its acknowledgement answered the
            // data frame before, come after this record's check of the line.
            const std::string& r = g_arm.RispostaARM;
            if (ok && t == 0 && k == 0 && g_passoScritto && r.find(NackArm) < r.find(AckArm)) {
                g_arm.ErroreARM = g_passoScritto;
                RecordRifiutato();
                return false;
            }
            if (!ok && pausaComando) Tempo::Attendi(pausaComando);
        }
        if (!ok) {
            g_arm.ErroreARM = passoBase;
            return false;
        }
        uint8_t x = 0;
        for (int i = 3; i >= 0; --i) {
            uint8_t b = static_cast<uint8_t>(indirizzo >> (8 * i));
            x ^= b;
            ScriviProgrammaArm(p, b, 5);
        }
        ScriviProgrammaArm(p, x, 5);
        inviata = Tempo::AdessoMs();
        g_arm.RispostaARM = RiceviRisposta(p, attesaIndirizzo, "y");
        if (!Ha(g_arm.RispostaARM, AckArm)) {
            g_arm.ErroreARM = passoBase + 1;
            continue;
        }
        x = static_cast<uint8_t>(dati.size() - 1);
        ScriviProgrammaArm(p, x, 5);
        for (uint8_t d : dati) {
            x ^= d;
            ScriviProgrammaArm(p, d, 5);
        }
        ScriviProgrammaArm(p, x, 5);
        inviata = Tempo::AdessoMs();
        g_arm.RispostaARM = RiceviRisposta(p, 2000, "y");
        // A refusal beside an acknowledgement answered this frame; the acknowledgement was a repeat.
        if (Ha(g_arm.RispostaARM, AckArm) && !Ha(g_arm.RispostaARM, NackArm)) {
            g_passoScritto = passoBase + 2;
            ++Trasmissione().Cancellato.fatti;
            return true;
        }
        g_arm.ErroreARM = passoBase + 2;
    }
    return false;
}

// Hex pairs of a line into bytes; false on a malformed line.
bool Coppie(const std::string& r, std::size_t da, std::size_t n, std::vector<uint8_t>& out) {
    out.clear();
    for (std::size_t i = 0; i < n; ++i) {
        uint32_t v = 0;
        if (!Esadecimale(r, da + 2 * i, 2, v)) return false;
        out.push_back(static_cast<uint8_t>(v));
    }
    return true;
}

enum class Esito { Ok, Fallito, Malformato };

Esito ScriviRecordS(const ContestoTx& c, const std::string& r) {
    const char tipo = r[1];
    // Every type but S1 and S2 is read with a 32-bit address.
    platform::RecordS rec;
    if (platform::LeggiRecordS(r, rec, {.byteIndirizzo = tipo == '1' ? 2u : tipo == '2' ? 3u : 4u, .intera = false}) !=
            platform::DifettoS::Nessuno ||
        rec.n == 0)
        return Esito::Malformato;
    uint32_t indirizzo = rec.indirizzo;
    const std::vector<uint8_t> dati(rec.begin(), rec.end());
    if (tipo == '1') indirizzo += 0x08000000;
    const int base = tipo == '1' ? 1 : tipo == '2' ? 4 : 7;
    return ScriviMemoria(c, indirizzo, dati, base, tipo == '3' ? 3000 : 2000, 11, 10) ? Esito::Ok : Esito::Fallito;
}

Esito ScriviRecordHex(const ContestoTx& c, const std::string& r) {
    uint32_t n = 0, offset = 0, tipo = 0;
    if (!Esadecimale(r, 1, 2, n) || !Esadecimale(r, 3, 4, offset) || !Esadecimale(r, 7, 2, tipo)) return Esito::Malformato;
    std::vector<uint8_t> dati;
    if (!Coppie(r, 9, n, dati)) return Esito::Malformato;
    if (tipo == 0x04 && n == 2) {
        g_arm.IndirizzoAltoHex = ((uint32_t(dati[0]) << 8) | dati[1]) << 16;
        return Esito::Ok;
    }
    // Only data records reach the memory; end-of-file, segment and start records carry none.
    if (tipo != 0x00 || n == 0) return Esito::Ok;
    return ScriviMemoria(c, g_arm.IndirizzoAltoHex + offset, dati, 10, 2000, 1, 0) ? Esito::Ok : Esito::Fallito;
}

bool InviaFileBoot(const ContestoTx& c) {
    VistaTrasferimento& v = c.vista;
    std::vector<std::string> righe;
    if (!LeggiRighe(Trasmissione().FileDaTrasmettere, righe)) return false;
    const int totale = static_cast<int>(righe.size());
    Trasmissione().Cancellato.totale = RecordDaScrivere(righe);
    v.Info(3, std::to_string(totale));
    v.Info(4, "0");
    v.Barra(0, totale, 0);
    v.Percentuale("0%");
    Tempo::Attendi(100);
    // An Intel HEX file's upper address is 0 until it names one: the image sent before this one
    // must not move its records.
    g_arm.IndirizzoAltoHex = 0;
    g_passoScritto = 0;
    for (int k = 1; k <= totale; ++k) {
        const std::string& r = righe[static_cast<std::size_t>(k - 1)];
        v.Barra(0, totale, k);
        v.Percentuale(std::to_string(k * 100 / totale) + "%");
        v.Info(4, std::to_string(k));
        const std::string testa = comune::Maiuscolo(r.substr(0, 2));
        Esito e = Esito::Ok;
        if (testa == "S0" || testa == "S7" || testa == "S8" || testa == "S9") {
        } else if (testa == "S1" || testa == "S2" || testa == "S3") {
            e = ScriviRecordS(c, r);
        } else if (!testa.empty() && testa[0] == 'S') {
            Messaggio(108, 203, 16, " " + Testo(202));
            return false;
        } else if (!testa.empty() && testa[0] == ':') {
            e = ScriviRecordHex(c, r);
        }
        if (e == Esito::Malformato) {
            MessaggioTesto(comune::TestoLinguaCon(kRecordNonValidoRiga, std::to_string(k), r), 203, 16);
            return false;
        }
        if (e == Esito::Fallito) return false;
        Tempo::Pompa();
    }
    v.Barra(0, totale, totale);
    v.Percentuale("100%");
    Tempo::Attendi(125);
    return !RifiutoDelloScritto(c.porta);
}

}  // namespace

StatoArm& Arm() { return g_arm; }

bool ScriveProgrammaArm(const std::vector<std::string>& righe) { return RecordDaScrivere(righe) > 0; }

void SegnalaErrore(const ContestoTx& c, int testoId, const std::string& extra) {
    ChiudiCollegamento(c);
    std::string aggiunta = extra;
    if (g_arm.ErroreARM > 0) aggiunta += "\rError Number : " + std::to_string(g_arm.ErroreARM);
    Messaggio(testoId, 203, 16, aggiunta + " " + Testo(110) + TestoCancellatoInParte());
    AggiornaInfoTrasmissione(c);
}

bool InviaProgrammaARM(const ContestoTx& c) {
    VistaTrasferimento& v = c.vista;
    g_arm.ErroreARM = 0;
    Trasmissione().Cancellato = {};
    v.Stato(Testo(275));
    bool accordo = false;
    try {
        for (int t = 0; t < 6 && !accordo; ++t) {
            if (!Sincronizza(c)) {
                SegnalaErrore(c, 101);
                return false;
            }
            v.Stato(Testo(195));
            accordo = ComandoRisposta(c.porta, 0x02, 0xFD);
            if (!accordo) Tempo::Attendi(100);
        }
        if (!accordo) {
            SegnalaErrore(c, 265);
            return false;
        }
        v.Stato(Testo(252));
        if (!ComandoRisposta(c.porta, 0x01, 0xFE)) {
            SegnalaErrore(c, 110);
            return false;
        }
        v.Stato(Testo(148));
        const bool cancellata = comune::Maiuscolo(c.terminale.cpuArm) == "YES,SERIES_290"
                                    ? ComandoAck(c.porta, 0x43, 0xBC) && (EraseAccettato(), ComandoAck(c.porta, 0xFF, 0x00))
                                    : CancellaMemoriaEstesa(c);
        if (!cancellata) {
            SegnalaErrore(c, 114);
            return false;
        }
        v.Stato(Testo(235));
        if (!InviaFileBoot(c)) {
            SegnalaErrore(c, 110);
            return false;
        }
    } catch (const platform::ErroreSeriale& e) {
        // A port fault after the synchronisation: ends with a report, not with a stuck program.
        c.porta.close();
        AvvisoLineaPersa(c.porta, e);
        SegnalaErrore(c, 110);
        return false;
    }
    Trasmissione().Cancellato = {};
    return true;
}

}  // namespace parvela::device
