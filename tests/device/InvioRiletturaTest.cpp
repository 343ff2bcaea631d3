// The whole road of a page image: compiled, sent through the model's own download into the simulated
// terminal, read back from what the terminal then holds, decoded and compiled again.
#include <filesystem>
#include <sstream>

#include "Banco.h"
#include "catalogue/CaricamentoModello.h"
#include "catalogue/ConfigurazioneTerminale.h"
#include "common/OffsetLingua.h"
#include "common/StatoComune.h"
#include "common/TabellaCostanti.h"
#include "common/Testo.h"
#include "compile/CompilatoreS20.h"
#include "compile/RecordS20.h"
#include "compile/TabelleS20.h"
#include "device/BlockImage.h"
#include "device/ComandiTerminale.h"
#include "device/DecodificaS20.h"
#include "device/Download.h"
#include "device/Ricezione.h"
#include "platform/ProgramFolder.h"
#include "platform/RecordS.h"
#include "project/DocumentoProgetto.h"
#include "project/FileProgetto.h"
#include "project/ProfiloCatalogo.h"

namespace {

namespace fs = std::filesystem;
namespace pg = parvela::progetto;
namespace cm = parvela::compile;
namespace dc = parvela::device::decodifica;
using parvela::sim::SimTerminale;

// A program folder as Parvela's after its first start: the shipped catalogue and model folders.
class InvioRilettura : public parvela::test::Banco {
protected:
    InvioRilettura() {
        const fs::path dati = fs::path(PARVELA_SOURCE_DIR) / "data";
        fs::copy_file(dati / "Parvela.cfg", home / "Parvela.cfg");
        for (const auto& m : fs::directory_iterator(dati / "models")) fs::create_directory_symlink(m.path(), home / m.path().filename());
        parvela::platform::SetProgramFolder(home.path());
        parvela::comune::ResetComune();
        parvela::catalogo::ResetTerminale();
        parvela::comune::CaricaValoriCostantiVestrel();
    }
    ~InvioRilettura() override {
        cm::ResetCompilato();
        parvela::catalogo::ResetTerminale();
        parvela::platform::SetProgramFolder({});
    }
    void Carica(const std::string& modello) {
        parvela::catalogo::Terminale().ConfigurazioneTerminale.LineaModello = modello;
        parvela::catalogo::LeggiConfigurazioneTerminale(parvela::catalogo::Terminale(), modello);
    }
    std::string Compila(const pg::ModelloProgetto& p) {
        cm::ResetCompilato();
        cm::ContestoS20 c = cm::ContestoTerminale(parvela::catalogo::Terminale());
        c.fileUscita.clear();
        EXPECT_TRUE(cm::CompilaPagine(p, c)) << (avvisi.messaggi.empty() ? "" : avvisi.messaggi.back().testo);
        return cm::Compilato().righe;
    }
    // The records a terminal sends of its memory over [da, a): 16 bytes each, S1 or S2 as the image
    // it was sent, without an end record (the receive adds it).
    std::vector<std::string> Memoria(std::uint32_t da, std::uint32_t a, char tipo) const {
        const auto m = sim.memoria();
        std::vector<std::string> righe;
        for (std::uint32_t x = da; x < a; x += 16) {
            const std::uint32_t n = std::min<std::uint32_t>(16, a - x);
            const unsigned byteInd = tipo == '1' ? 2 : 3;
            std::string r = "S" + std::string(1, tipo) + parvela::comune::Esadecimale(n + byteInd + 1, 2);
            for (unsigned b = byteInd; b-- > 0;) r += parvela::comune::Esadecimale((x >> (8 * b)) & 0xFF, 2);
            for (std::uint32_t k = x; k < x + n; ++k) r += parvela::comune::Esadecimale(m.count(k) ? m.at(k) : 0xFF, 2);
            righe.push_back(r + cm::ChecksumRigaS20(r));
        }
        return righe;
    }

    // Project > Receive of the records the terminal sends on a line of its own; the receive file, or
    // empty when the receive did not complete.
    fs::path Ricevi(const std::vector<std::string>& righe) {
        SimTerminale mittente(SimTerminale::Modo::Mittente);
        parvela::platform::SaveSetting("Porte", "COM1", mittente.percorso());
        parvela::platform::HiResTimer::Instance().SetCounterSource(mittente.orologioDopoAck(righe.size()));
        mittente.inviaRecord(righe, {});
        const fs::path rx = conf / "rx.s20";
        const auto esito = parvela::device::RiceviProgramma(Ctx(), rx, {});
        OrologioReale();
        parvela::platform::SaveSetting("Porte", "COM1", sim.percorso());
        EXPECT_EQ(esito, parvela::device::EsitoRicezione::Completa) << (avvisi.messaggi.empty() ? "" : avvisi.messaggi.back().testo);
        return esito == parvela::device::EsitoRicezione::Completa ? rx : fs::path();
    }

    parvela::test::TempFolder home;
};

using SendAndReadBack = InvioRilettura;

// Text, monochrome graphic with keys and with touch keys, colour, and a PLC terminal's pages with
// its ladder: sent through the H8S family's block download of the model's block size, the pages the
// terminal holds come back, decode and compile to the image sent, byte for byte.
TEST_F(SendAndReadBack, TheTerminalsPagesCompileToTheImageSent) {
    for (const char* file : {"text_nue780.vrl", "graphic_mono_ho610.vrl", "touch_hor610.vrl", "graphic_colour_qo721.vrl",
                             "plc_ladder_hov610.vrl", "plc_il_wyl31.vrl"}) {
        SCOPED_TRACE(file);
        auto letto = pg::LeggiProgetto(parvela::test::ReadFileBytes(fs::path(PARVELA_TEST_DATA) / "real" / file), pg::ProfiloDaCatalogo);
        ASSERT_TRUE(letto.ok);
        const std::string modello = letto.modello.Dati.Modello;
        Carica(modello);
        const parvela::device::TerminaleTx t = parvela::device::TerminaleDa(parvela::catalogo::Terminale());
        ASSERT_FALSE(t.Arm() || t.canOpen || t.micro36109 || t.domotica) << "no model of the H8S block download";
        const std::string inviata = Compila(letto.modello);
        ASSERT_FALSE(inviata.empty());

        // The range the image fills, and its record type.
        std::uint32_t basso = UINT32_MAX, alto = 0;
        char tipo = 0;
        std::istringstream righe(inviata);
        for (std::string riga; std::getline(righe, riga);) {
            if (!riga.empty() && riga.back() == '\r') riga.pop_back();
            parvela::platform::RecordS r;
            ASSERT_EQ(parvela::platform::LeggiRecordS(riga, r), parvela::platform::DifettoS::Nessuno) << riga;
            if (r.tipo < '1' || r.tipo > '3' || r.n == 0) continue;
            tipo = r.tipo;
            basso = std::min(basso, r.indirizzo);
            alto = std::max<std::uint32_t>(alto, r.indirizzo + std::uint32_t(r.n));
        }
        ASSERT_LT(basso, alto);

        // The model folder holds the image as the application the dispatcher sends.
        const fs::path cartella = conf / "modello";
        fs::create_directories(cartella);
        for (const char* nome : {"plc.s20", "user.s20"}) parvela::test::WriteFileBytes(cartella / nome, inviata);
        sim.impostaDimBlocco(parvela::device::DimensioneBlocco(modello));
        term = t;
        term.cartellaModello = cartella.string();
        opz.protoTx = 1;
        parvela::device::AzzeraTrasmissione();
        FermaOrologio();
        parvela::device::Tx_Applicazione_SYS(Ctx(), 0);
        OrologioReale();
        ASSERT_TRUE(parvela::device::Trasmissione().EsitoTrasmissione) << modello;
        ASSERT_FALSE(porta.isOpen());

        // Read Pages: the terminal sends what it holds.
        const fs::path rx = Ricevi(Memoria(basso, alto, tipo));
        ASSERT_FALSE(rx.empty());
        const auto e = dc::DecodificaS20(parvela::test::ReadFileBytes(rx), dc::ContestoProgramma());
        ASSERT_TRUE(e.riuscito) << e.messaggio << " " << e.dettaglio;
        Carica(modello);
        EXPECT_EQ(Compila(e.progetto), inviata);
    }
}

// The terminals with an interpreted ladder: the H8/36109 family and the CANopen and ARM terminals of the
// line-by-line download. Their build sends the page source assembled (its own layout, behind its section
// markers), not the page image, so the road starts at Read Pages, where the terminal sends its model's
// page image: a text terminal's comes back and compiles to itself, byte for byte; a graphic terminal
// builds its pages with its ladder, and the receive says its image holds none and leaves the open
// project as it was. Fixture projects put on each family's models.
TEST_F(SendAndReadBack, InterpretedLadderTerminalsGiveBackTheirPageImageOrSayItHoldsNone) {
    const struct {
        const char* file;
        const char* modello;
        bool pagine;
    } casi[] = {
        {"text_nue780.vrl", "Model=QO_670", true},           {"plc_il_wyl31.vrl", "Model=QO_660S", true},
        {"text_nue780.vrl", "Model=WYL_45", true},           {"plc_ladder_hov610.vrl", "Model=HOV_58", false},
        {"touch_hor610.vrl", "Model=BRE_620", false},        {"graphic_colour_qo721.vrl", "Model=QO_686C", false},
        {"graphic_colour_qo721.vrl", "Model=DUX", false},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.file) + " on " + c.modello);
        auto letto = pg::LeggiProgetto(parvela::test::ReadFileBytes(fs::path(PARVELA_TEST_DATA) / "real" / c.file), pg::ProfiloDaCatalogo);
        ASSERT_TRUE(letto.ok);
        letto.modello.Dati.Modello = c.modello;
        Carica(c.modello);
        const parvela::device::TerminaleTx t = parvela::device::TerminaleDa(parvela::catalogo::Terminale());
        ASSERT_TRUE(t.Arm() || t.canOpen || t.micro36109) << "a model of the 36109 or line-by-line download";
        const std::string immagine = Compila(letto.modello);
        ASSERT_FALSE(immagine.empty());
        std::vector<std::string> righe;
        for (const std::string& r : parvela::comune::DividiRighe(immagine))
            if (!r.empty()) righe.push_back(r);

        const fs::path rx = Ricevi(righe);
        ASSERT_FALSE(rx.empty());
        if (c.pagine) {
            const auto e = dc::DecodificaS20(parvela::test::ReadFileBytes(rx), dc::ContestoProgramma());
            ASSERT_TRUE(e.riuscito) << e.messaggio << " " << e.dettaglio;
            Carica(c.modello);
            EXPECT_EQ(Compila(e.progetto), immagine);
            continue;
        }
        pg::ModelloProgetto aperto = letto.modello;
        pg::DocumentoProgetto documento(aperto);
        avvisi.messaggi.clear();
        EXPECT_FALSE(dc::DecompilaS20(rx, dc::ContestoProgramma(), documento));
        ASSERT_EQ(avvisi.messaggi.size(), 1u);
        EXPECT_EQ(avvisi.messaggi[0].testo, std::string(parvela::comune::TestoLingua(dc::Msg::SenzaPagine)));
        EXPECT_EQ(documento.Modello().Dati.Modello, c.modello);
        EXPECT_EQ(documento.Modello().Dati.NomeProgetto, letto.modello.Dati.NomeProgetto);
    }
}

}  // namespace
