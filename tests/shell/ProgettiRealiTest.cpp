// Real projects of shipped models (tests/data/real), made as the program makes them: the new-project
// command, content put in through the project model, the save command. Each one opens through the
// program in a fresh program folder laid out from the build's own, saves back byte for byte and
// compiles. Also what the user is told when a project file is refused or cannot be saved.
//
// Regenerating the files (after a change of the file format):
//   PARVELA_REAL_FIXTURES=tests/data/real build-test/tests/test_real_projects --gtest_filter='RealProjectGenerator.*'
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QPointer>
#include <QTableWidget>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>

#include "catalogue/ConfigurazioneTerminale.h"
#include "common/IniReader.h"
#include "common/OffsetLingua.h"
#include "common/RagioneFile.h"
#include "common/StatoComune.h"
#include "compile/CompilatoreS20.h"
#include "compile/build/Compilazione.h"
#include "ladder/ReteDiProva.h"
#include "ladder/StatoLadder.h"
#include "ladder/ui/frmEditSimbolico.h"
#include "platform/EventPump.h"
#include "platform/HiResTimer.h"
#include "platform/MessageSink.h"
#include "platform/ProgramFolder.h"
#include "platform/SettingsStore.h"
#include "project/FileProgetto.h"
#include "project/ProfiloCatalogo.h"
#include "project/Progetto.h"
#include "project/StringaImmagine.h"
#include "project/ui/DocumentoQt.h"
#include "project/StrutturaProgetto.h"
#include "shell/StatoShell.h"
#include "app/ui/Composizione.h"
#include "shell/ui/MDIMain.h"
#include "support/TempFolder.h"
#include "support/Modali.h"
#include "compile/OggettoProva.h"

using namespace parvela;
using fixture::Oggetto;
namespace fs = std::filesystem;
namespace pg = parvela::progetto;

namespace {

const fs::path kCartellaReali = fs::path(PARVELA_TEST_DATA) / "real";

enum class Plc { Nessuno, Istruzioni, Ladder };

struct Reale {
    const char* file;     // in tests/data/real; an instruction-list project has its .plc beside it
    const char* modello;  // as the new-project dialog lists it
    Plc plc;
    const char* descrizione;
};

const Reale kReali[] = {
    {"text_nue780.vrl", "NUE_780", Plc::Nessuno, "text 40x8, two languages"},
    {"graphic_colour_qo721.vrl", "QO_721", Plc::Ladder, "colour graphic 240x128 with keys, ladder"},
    {"graphic_mono_ho610.vrl", "HO_610", Plc::Nessuno, "monochrome graphic 240x128 with keys"},
    {"touch_hor610.vrl", "HOR_610", Plc::Nessuno, "monochrome graphic 240x128, touch keys"},
    {"plc_il_wyl31.vrl", "WYL_31", Plc::Istruzioni, "text 16x2, instruction list"},
    {"plc_ladder_hov610.vrl", "HOV_610", Plc::Ladder, "monochrome graphic 240x128, ladder"},
};

// The embedded ladder's "Current_Date" line holds the moment of its writing.
std::string SenzaData(std::string b) {
    const size_t at = b.find("\r\nCurrent_Date=");
    if (at != std::string::npos) b.erase(at + 15, b.find('\r', at + 2) - (at + 15));
    return b;
}

fs::path FileIstruzioni(const fs::path& progetto) { return fs::path(progetto).replace_extension(".plc"); }

// The project flows' questions answered by the test (names asked for by the structure edits).
class Risposte : public pg::InterfacciaProgetto {
public:
    bool Conferma(const std::string&, int) override { return true; }
    void Messaggio(const std::string& testo, int, int) override { ADD_FAILURE() << testo; }
    std::string ChiediTesto(int, int, int) override {
        if (testi.empty()) return {};
        std::string t = testi.front();
        testi.pop_front();
        return t;
    }
    std::deque<std::string> testi;
};

using test::ScegliFile;

bool StrumentoInstallato(const char* nome) {
    return std::system((std::string("command -v ") + nome + " >/dev/null 2>&1").c_str()) == 0;
}

// A fresh program folder laid out from the build's (catalogue, settings, pictures, model folders
// unpacked at the first start) and the main window started over it.
class ProgrammaReale : public ::testing::Test {
protected:
    void SetUp() override {
        shell::ResetStatoShell();
        catalogo::ResetTerminale();
        pg::ResetProgetto();
        comune::ResetComune();
        ladder::ResetLadder();
        compile::ResetCompilazione();
        comune::ImpostaOffsetLingua(0);
        const fs::path bin = PARVELA_BIN_DIR;
        for (const char* f : {"Parvela.cfg", "Parvela.ini", "First.txt", "Sys_Trv.zip"})
            fs::copy_file(bin / f, cartella / f);
        test::LinkPictures(bin / "Pictures", cartella.path());
        fs::create_directories(cartella / "Progetti");
        platform::SetProgramFolder(cartella.path());
        platform::SetSettingsFile(cartella / "cfg/settings.ini");
        platform::InstallEventPump([] { QApplication::processEvents(); });
        platform::HiResTimer::Instance().SetScale(50);
        main = std::make_unique<shell::ui::MDIMain>();
        app::ui::Componi(*main);
        ASSERT_TRUE(main->CaricaMDIMain(cartella.path(), {}));
        compile::Compilazione().cartellaStrumenti = PARVELA_BIN_DIR;
        ASSERT_TRUE(messaggi.messaggi.empty()) << messaggi.messaggi.front().testo;
    }
    void TearDown() override {
        main.reset();
        compile::ResetCompilazione();
        ladder::ResetLadder();
        platform::HiResTimer::Instance().Reset();
        platform::InstallEventPump({});
        platform::SetSettingsFile({});
        platform::SetProgramFolder({});
        comune::ImpostaOffsetLingua(0);
    }

    // The new-project command, the model chosen in its dialog.
    void NuovoProgetto(const Reale& r) {
        test::AllaProssimaModale([&r](QWidget* w) {
            auto* cmb = w->findChild<QComboBox*>("cmbTerminale");
            ASSERT_NE(cmb, nullptr);
            cmb->setCurrentIndex(cmb->findText(r.modello));
            ASSERT_GE(cmb->currentIndex(), 0) << r.modello;
            if (r.plc != Plc::Nessuno)
                w->findChild<QRadioButton*>(r.plc == Plc::Ladder ? "optProgrammazione_1" : "optProgrammazione_0")
                    ->setChecked(true);
            w->findChild<QLineEdit*>("txtProgetto")->setText(QString::fromUtf8(r.descrizione));
            test::ConfermaOpzioniNuovoProgetto();
            w->findChild<QPushButton*>("cmdNuovoProgetto_0")->click();
        });
        main->Azione("mnuNuovo")->trigger();
    }

    // The new-project command given up in the project options it opens: the open project is put back.
    void NuovoLasciato() {
        test::AllaProssimaModale([](QWidget* w) {
            auto* cmb = w->findChild<QComboBox*>("cmbTerminale");
            cmb->setCurrentIndex(cmb->findText("QO_670"));
            test::AllaProssimaModale([](QWidget* o) { o->close(); });
            w->findChild<QPushButton*>("cmdNuovoProgetto_0")->click();
        });
        main->Azione("mnuNuovo")->trigger();
    }

    // The save command of an untitled project: an instruction-list project is asked for its list first.
    void SalvaConNome(const fs::path& file, bool istruzioni) {
        test::AllaProssimaModale([file, istruzioni](QWidget* w) {
            if (istruzioni) {
                test::AllaProssimaModale([file](QWidget* w2) { ScegliFile(w2, file); });
                ScegliFile(w, FileIstruzioni(file));
            } else {
                ScegliFile(w, file);
            }
        });
        main->Azione("mnuSalva")->trigger();
    }

    // The fixture copied into the program's project folder, its instruction list beside it.
    fs::path Copia(const Reale& r) {
        const fs::path file = cartella / "Progetti" / r.file;
        fs::copy_file(kCartellaReali / r.file, file);
        if (r.plc == Plc::Istruzioni) fs::copy_file(FileIstruzioni(kCartellaReali / r.file), FileIstruzioni(file));
        return file;
    }

    std::string UltimoMessaggio() const { return messaggi.messaggi.empty() ? "" : messaggi.messaggi.back().testo; }

    test::TempFolder cartella;
    platform::RecordingMessageSink messaggi;
    std::unique_ptr<shell::ui::MDIMain> main;
};

// ---- What the generator puts in each project ----

pg::Variabile Intero(const std::string& id, int cifre, int inizio) {
    pg::Variabile v;
    v.idVariabile = id;
    v.tipoVar = "INT";
    v.dimVar = "WORD_WIDE";
    v.varDim = "NORM";
    v.indVarInt = "DATA";
    v.valCom = "COM_0";
    v.cifreVar = static_cast<int16_t>(cifre);
    v.minimo = "0";
    v.massimo = "9999";
    v.inizioVariabile = static_cast<int16_t>(inizio);
    return v;
}

// A text written into a page's cells from `cella` on, every language its own.
void ScriviCelle(pg::Pagina& pagina, int cella, const std::string& testo) {
    for (size_t i = 0; i < testo.size(); ++i) pagina.Celle[static_cast<size_t>(cella) + i].Carattere = testo.substr(i, 1);
}

// A 16 x 8 picture: a frame with a diagonal, red on white on a colour terminal.
std::string Figura(bool colori) {
    progetto::Pixel img{16, 8, std::vector<int32_t>(16 * 8, 16777215)};
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            if (y == 0 || y == 7 || x == 0 || x == 15 || x == 2 * y) img.rgb[static_cast<size_t>(y * 16 + x)] = 255;
    return parvela::progetto::CreaStringaImmagine(img, colori);
}

void ContenutoTesto(pg::ContestoModifica& c) {
    pg::ModelloProgetto& p = c.p;
    const int celle = c.t.N_cols * c.t.N_rows;
    pg::AggiungiPagina(c);
    pg::AggiungiAllarmeNew(c, c.t.N_cols);
    for (int l = 1; l <= pg::Ub(p.Lingue); ++l) {
        pg::Lingua& lin = p.Lingue[static_cast<size_t>(l)];
        ScriviCelle(lin.Pagine[1], 1, l == 1 ? "Temperatura forno" : "Oven temperature");
        ScriviCelle(lin.Pagine[1], c.t.N_cols + 1, l == 1 ? "Gradi:" : "Degrees:");
        ScriviCelle(lin.Pagine[2], 1, l == 1 ? "Allarmi" : "Alarms");
        ScriviCelle(lin.Pagine[2], celle - 5, "F1 <<");
        lin.AllarmiTesto[1].Stringhe.resize(static_cast<size_t>(c.t.N_cols) + 1);
        const std::string allarme = l == 1 ? "Porta aperta" : "Door open";
        for (size_t i = 0; i < allarme.size(); ++i) lin.AllarmiTesto[1].Stringhe[i + 1] = allarme.substr(i, 1);
    }
    p.Lingue[1].AllarmiTesto[1].NomeVar = "100";
    p.Lingue[1].AllarmiTesto[1].Com = "COM_0";
    // A four-digit variable on the second row; every cell it covers holds its own copy.
    const int inizio = c.t.N_cols + 10;
    for (int u = inizio; u <= inizio + 4; ++u) p.Lingue[1].Pagine[1].Celle[static_cast<size_t>(u)].Var = Intero("200", 4, inizio);
}

void ContenutoGrafico(pg::ContestoModifica& c) {
    pg::ModelloProgetto& p = c.p;
    const bool colori = c.t.Colori();
    pg::AggiungiPagina(c);
    const std::string figura = Figura(colori);
    auto colora = [colori](pg::FunzioneGrafica f, int font = 1) {
        if (colori) {
            f.Font = static_cast<int16_t>(font);
            f.ForeColor = "0";
            f.BackColor = "16777215";
            f.ThirdColor = "255";
            if (f.Tipo == "VAR") f.FourthColor = "0";
        }
        return f;
    };
    for (int l = 1; l <= pg::Ub(p.Lingue); ++l) {
        pg::Lingua& lin = p.Lingue[static_cast<size_t>(l)];
        lin.Pagine[1].FunzioniGrafiche = {
            {},
            colora(Oggetto("TEXT", 8, 4, 0, 0, "DRAW", l == 1 ? "Pressione" : "Pressure", {}, "D11")),
            colora(Oggetto("RECTA", 4, 2, 200, 40, "DRAW")),
            colora(Oggetto("IMAGE", 200, 60, 0, 0, "DRAW", {}, figura, "1")),
            colora(Oggetto("VAR", 80, 24, 0, 0, "DRAW", {}, "1")),
            colora(Oggetto("LINE", 4, 100, 230, 100, "DRAW"))};
        lin.Pagine[2].FunzioniGrafiche = {
            {}, colora(Oggetto("TEXT", 8, 4, 0, 0, "DRAW", l == 1 ? "Ricette" : "Recipes", {}, "D11"))};
    }
    // A graphic page holds as many cells as its highest variable number, in every language.
    for (int l = 1; l <= pg::Ub(p.Lingue); ++l)
        if (pg::Ub(p.Lingue[static_cast<size_t>(l)].Pagine[1].Celle) < 1) pg::RedimPreserve(p.Lingue[static_cast<size_t>(l)].Pagine[1].Celle, 1);
    pg::Cella& cella = p.Lingue[1].Pagine[1].Celle[1];
    cella.Var = Intero("300", 5, 1);
    cella.Var.Modifica().varDim = "D11";
    progetto::TrovaIdImmagine(p.RegistroImmagini, figura);
}

// Touch keys: a key of page 1 that opens page 2, placed by a KEYS object in every language.
void ContenutoTouch(pg::ContestoModifica& c) {
    ContenutoGrafico(c);
    pg::ModelloProgetto& p = c.p;
    for (int l = 1; l <= pg::Ub(p.Lingue); ++l) {
        pg::Pagina& pagina = p.Lingue[static_cast<size_t>(l)].Pagine[1];
        pagina.FunzioniGrafiche.push_back(Oggetto("KEYS", 160, 90, 60, 30, "DRAW", {}, "1", "1"));
        pg::Redim(pagina.PulsantiGrafici, 1);
        pg::PulsanteGrafico& k = pagina.PulsantiGrafici[1];
        k.Tipo = "0";
        k.MacroP = "MAC_PAGE";
        k.ParametriP[1] = "2";
        k.ParametriP[3] = "COM_0";
        pg::Redim(k.Testi, 1);
        k.Testi[1].X = "2";
        k.Testi[1].Y = "2";
        k.Testi[1].Testo = l == 1 ? "Avanti" : "Next";
        k.Testi[1].Attr3 = "D11";
        k.Testi[1].Modo = "DRAW";
    }
}

// Two networks before the new program's closing one (END and the INITIALIZE subroutine): a contact in
// series with a negated one, and a parallel pair driving a second coil. Operands are written as the
// model's ladder names them ("INP.01" interpreted, "INP_01" compiled).
void ContenutoLadder(const pg::ProfiloTerminale& t) {
    using ladder::test::Rete;
    const std::string s = t.Interpretato() ? "." : "_";
    ladder::CProgetto& programma = ladder::Ladder().ProgettoCorrente;
    ASSERT_EQ(programma.Networks.size(), 1u);
    programma.Networks[0].Posizione = 2;
    ladder::CNetwork marcia = Rete(
        3, 1, {{0, 0, 2, "INP" + s + "01", "LR"}, {1, 0, 3, "INP" + s + "02", "LR"}, {2, 0, 4, "OUT" + s + "01", "L"}},
        "Net_0001");
    marcia.Titolo = "Marcia";
    marcia.Posizione = 0;
    programma.Add(marcia);
    ladder::CNetwork lampada = Rete(2, 2, {{0, 0, 2, "INP" + s + "03", "LR"}, {0, 1, 2, "INP" + s + "04", "LR"},
                                           {1, 0, 4, "OUT" + s + "02", "LB"}, {1, 1, 0, "", "TL"}},
                                    "Net_0002");
    lampada.Posizione = 1;
    programma.Add(lampada);
}

const char* kIstruzioni =
    "; latch of the pump\r\n"
    "    ld      inp_1\r\n"
    "    or      out_1\r\n"
    "    and_not inp_2\r\n"
    "    out     out_1\r\n"
    "    end\r\n"
    "    sbr     initialize\r\n"
    "    endsbr\r\n";

}  // namespace

// Makes every project as a user would with the program, into the program's project folder; with
// PARVELA_REAL_FIXTURES set, copies them there. Without it the run checks that they can still be made.
class Generatore : public ProgrammaReale {};

using RealProjectGenerator = Generatore;

TEST_F(RealProjectGenerator, MakesEveryRealProject) {
    const char* destinazione = std::getenv("PARVELA_REAL_FIXTURES");
    for (const Reale& r : kReali) {
        SCOPED_TRACE(r.file);
        NuovoProgetto(r);
        ASSERT_EQ(catalogo::Terminale().ConfigurazioneTerminale.LineaModello, std::string("Model=") + r.modello);
        pg::ProfiloTerminale t;
        ASSERT_TRUE(pg::ProfiloDaCatalogo(catalogo::Terminale().ConfigurazioneTerminale.LineaModello, t));
        Risposte ui;
        ui.testi = {"English"};
        pg::ContestoModifica c{pg::Progetto(), t, ui, comune::OffsetLingua()};
        // The language limit is the catalogue's [Parameters] MAX_LANG.
        comune::LettoreIni().INIFileName((cartella / "Parvela.cfg").string());
        pg::AggiungiLingua(c, comune::LettoreIni().GetValue("Parameters", "MAX_LANG", ""));
        ASSERT_EQ(pg::Ub(pg::Progetto().Lingue), 2);
        if (t.Grafico()) {
            if (t.Touch()) ContenutoTouch(c);
            else ContenutoGrafico(c);
        } else {
            ContenutoTesto(c);
        }
        if (r.plc == Plc::Ladder) ContenutoLadder(t);
        if (r.plc == Plc::Istruzioni) test::WriteFileBytes(pg::Progetto().Dati.PLC_Dir, kIstruzioni);
        const fs::path file = cartella / "Progetti" / r.file;
        SalvaConNome(file, r.plc == Plc::Istruzioni);
        ASSERT_TRUE(fs::exists(file));
        // Opened and saved once more: the form every later save keeps.
        ASSERT_TRUE(main->caricaProgetto(file.string())) << UltimoMessaggio();
        main->Azione("mnuSalva")->trigger();
        ASSERT_TRUE(messaggi.messaggi.empty()) << UltimoMessaggio();
        if (destinazione) {
            fs::copy_file(file, fs::path(destinazione) / r.file, fs::copy_options::overwrite_existing);
            if (r.plc == Plc::Istruzioni)
                fs::copy_file(FileIstruzioni(file), FileIstruzioni(fs::path(destinazione) / r.file),
                              fs::copy_options::overwrite_existing);
        }
    }
}

class Reali : public ProgrammaReale, public ::testing::WithParamInterface<Reale> {};

using RealProjects = Reali;

TEST_P(RealProjects, OpensSavesBackAndCompiles) {
    const Reale& r = GetParam();
    const fs::path file = Copia(r);
    const std::string originale = test::ReadFileBytes(file);
    ASSERT_FALSE(originale.empty());
    ASSERT_TRUE(main->caricaProgetto(file.string())) << UltimoMessaggio();
    EXPECT_TRUE(messaggi.messaggi.empty()) << UltimoMessaggio();
    const pg::ModelloProgetto& p = pg::Progetto();
    EXPECT_EQ(catalogo::Terminale().ConfigurazioneTerminale.LineaModello, std::string("Model=") + r.modello);
    EXPECT_EQ(p.Flag.PercorsoProgetto, file.string());
    EXPECT_EQ(pg::Ub(p.Lingue), 2);
    EXPECT_EQ(pg::Ub(p.Lingue[1].Pagine), 2);
    EXPECT_EQ(p.Dati.Programmazione, r.plc == Plc::Ladder ? 1 : 0);
    if (r.plc == Plc::Ladder) {
        EXPECT_EQ(ladder::Ladder().ProgettoCorrente.Networks.size(), 3u);
    }

    // Saving what was opened gives the same bytes, but for the moment of writing of the ladder.
    main->Azione("mnuSalva")->trigger();
    EXPECT_TRUE(messaggi.messaggi.empty()) << UltimoMessaggio();
    EXPECT_EQ(SenzaData(test::ReadFileBytes(file)), SenzaData(originale));

    // The list is taken from beside the project, as when the user opens it in the outside editor.
    if (r.plc == Plc::Istruzioni) {
        main->Operazioni().progetto.editorAscii(false);
        ASSERT_EQ(pg::Progetto().Dati.PLC_Dir, FileIstruzioni(file).string());
    }
    const bool conPlc = r.plc != Plc::Nessuno;
    const bool strumenti = StrumentoInstallato("h8300-hms-as") &&
                           compile::StrumentiMancanti(catalogo::Terminale().ConfigurazioneTerminale.LineaModello,
                                                      cartella.path()).empty();
    if (!conPlc || strumenti) {
        EXPECT_EQ(compile::GestioneCompilazione(parvela::progetto::DocumentoAperto()), -1) << UltimoMessaggio();
    } else {
        EXPECT_TRUE(compile::Compila(parvela::progetto::DocumentoAperto())) << UltimoMessaggio();
    }
    EXPECT_TRUE(fs::exists(cartella / "pages.s20"));
    if (conPlc && strumenti) {
        const fs::path modello = compile::Compilazione().CartellaModello;
        EXPECT_TRUE(fs::exists(modello / "plc.s20")) << test::ReadFileBytes(modello / "go.log");
    }
    // An edit marks the title after the project's name, before the instruction list's.
    main->show();
    main->PulsanteBarra("Toolbar1", 2)->trigger();  // append a page
    ASSERT_TRUE(main->Documento().Documento().Modificato());
    const std::string plc = r.plc == Plc::Istruzioni ? " ; [PLC] - " + pg::Progetto().Dati.PLC_Dir : std::string();
    EXPECT_EQ(main->windowHandle()->title().toStdString(), std::string(comune::TestoLingua(165)) + file.string() + "*" + plc);
}

INSTANTIATE_TEST_SUITE_P(Projects, RealProjects, ::testing::ValuesIn(kReali), [](const auto& info) {
    std::string nome = fs::path(info.param.file).stem().string();
    return nome;
});

// ---- What the user is told when a file is refused or cannot be saved ----

class MessaggiFile : public ProgrammaReale {
protected:
    std::string T(int id) { return std::string(comune::TestoLingua(id)); }
    // The text fixture with one line changed; `riga` gets that line's number.
    std::string Danneggiato(const std::string& prima, const std::string& dopo, int& riga) {
        std::string b = test::ReadFileBytes(kCartellaReali / kReali[0].file);
        const size_t at = b.find("\r\n" + prima);
        if (at == std::string::npos) {
            ADD_FAILURE() << prima;
            return b;
        }
        riga = 2;
        for (size_t i = 0; i < at; ++i) riga += b[i] == '\n';
        b.replace(at + 2, prima.size(), dopo);
        return b;
    }
};

using FileMessages = MessaggiFile;

TEST_F(FileMessages, ARefusedFileNamesItsReasonOnceWithTheLineOfTheKey) {
    const struct {
        const char* prima;
        const char* dopo;
    } casi[] = {
        {"Beeper=", "Beeper=70000\r\nX="},  // a key read where it stands
        {"0001REMM=", "0001REMM=x"},        // a page variable's field, taken when its last key is read
        {"0001cifreVar=", "0001cifreVar=99999"},
        {"NPagine=", "NPagine=due\r\nX="},  // a count, used when the general section ends
    };
    const fs::path file = cartella / "Progetti/rotto.vrl";
    for (const auto& c : casi) {
        SCOPED_TRACE(c.prima);
        messaggi.messaggi.clear();
        int riga = 0;
        test::WriteFileBytes(file, Danneggiato(c.prima, c.dopo, riga));
        EXPECT_FALSE(main->caricaProgetto(file.string()));
        ASSERT_EQ(messaggi.messaggi.size(), 1u);
        const std::string& testo = messaggi.messaggi[0].testo;
        const std::string testa = T(9311) + " " + file.string() + "\n";
        EXPECT_EQ(testo.rfind(testa, 0), 0u) << testo;
        const std::string coda = " (" + T(9313) + " " + std::to_string(riga) + ")";
        EXPECT_TRUE(testo.size() > coda.size() && testo.compare(testo.size() - coda.size(), coda.size(), coda) == 0)
            << testo;
        EXPECT_EQ(testo.find('\n', testa.size()), std::string::npos) << testo;  // the reason once, on one line
        EXPECT_EQ(messaggi.messaggi[0].titolo, T(146));
    }
    EXPECT_TRUE(pg::Progetto().Flag.PercorsoProgetto.empty());
}

// An object whose Tipo line is lost is kept without a kind, and the user is told which and where.
TEST_F(FileMessages, AnObjectWithoutItsTipoLineIsKeptAndNamed) {
    std::string b = test::ReadFileBytes(kCartellaReali / "graphic_mono_ho610.vrl");
    const size_t at = b.find("\r\n0003Tipo=IMAGE\r\n", b.find("[funzPagina1]"));
    ASSERT_NE(at, std::string::npos);
    b.erase(at + 2, 16);
    const int riga = 2 + static_cast<int>(std::count(b.begin(), b.begin() + static_cast<long>(at), '\n'));
    ASSERT_EQ(b.compare(at + 2, 14, "0003Modo=DRAW\r"), 0);
    const fs::path file = cartella / "Progetti/senza_tipo.vrl";
    test::WriteFileBytes(file, b);
    ASSERT_TRUE(main->caricaProgetto(file.string()));
    ASSERT_EQ(messaggi.messaggi.size(), 1u);
    EXPECT_EQ(messaggi.messaggi[0].testo, T(9862) + "\n" + T(9107) + " 1, " + T(9108) + " 3 (" + T(9313) + " " +
                                              std::to_string(riga) + ")");
    const pg::FunzioneGrafica& f = pg::Progetto().Lingue[1].Pagine[1].FunzioniGrafiche[3];
    EXPECT_EQ(f.Tipo, "");
    EXPECT_EQ(f.X, "200");
}

TEST_F(FileMessages, MissingEmptyAndForeignFiles) {
    // Each refusal leaves the open project where it is.
    const fs::path aperto = Copia(kReali[0]);
    ASSERT_TRUE(main->caricaProgetto(aperto.string())) << UltimoMessaggio();
    const fs::path file = cartella / "Progetti/altro.vrl";
    const struct {
        const char* nome;
        const char* contenuto;  // nullptr: no file
        std::string testo;
    } casi[] = {
        {"missing", nullptr, T(512) + "\n" + file.string()},
        {"empty", "", T(512)},
        {"another program's", "Scorvane\r\n[Generale]\r\n", T(892)},
        // The reader's reasons in the interface language.
        {"not a project", "hello\r\n", T(9311) + " " + file.string() + "\n" + T(9743) + " (" + T(9313) + " 1)"},
        {"another section first", "hello\r\n[Pagina1]\r\n",
         T(9311) + " " + file.string() + "\n" + T(9742) + " (" + T(9313) + " 2)"},
        // Saved again by an editor that marks Unicode: the mark hides the first header.
        {"with a byte-order mark", "\xEF\xBB\xBF[Generale]\r\nNomeProgetto=x\r\n[Seriale0]\r\n",
         T(9311) + " " + file.string() + "\n" + T(9740) + " (" + T(9313) + " 1)"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        messaggi.messaggi.clear();
        fs::remove(file);
        if (c.contenuto) test::WriteFileBytes(file, c.contenuto);
        EXPECT_FALSE(main->caricaProgetto(file.string()));
        ASSERT_EQ(messaggi.messaggi.size(), 1u);
        EXPECT_EQ(messaggi.messaggi[0].testo, c.testo);
        EXPECT_EQ(pg::Progetto().Flag.PercorsoProgetto, aperto.string());
    }
}

TEST_F(FileMessages, AFailedSaveSaysWhyAndKeepsTheProjectModified) {
    const fs::path file = Copia(kReali[0]);
    ASSERT_TRUE(main->caricaProgetto(file.string())) << UltimoMessaggio();
    main->Documento().Documento().Esegui([](pg::ModelloProgetto& p) { p.Dati.InfoAzienda += "x"; });
    ASSERT_TRUE(main->Documento().Documento().Modificato());
    // The project file's place taken by a folder: nothing can replace it.
    fs::remove(file);
    fs::create_directory(file);
    main->Azione("mnuSalva")->trigger();
    ASSERT_EQ(messaggi.messaggi.size(), 1u);
    const std::string& testo = messaggi.messaggi[0].testo;
    EXPECT_EQ(testo, T(9312) + " " + file.string() + "\n" + comune::RagioneFile(file, EISDIR));
    EXPECT_TRUE(main->Documento().Documento().Modificato());

    // Named beyond ASCII, the project is named by its own letters in both lines of the box.
    const fs::path altro = cartella / "Progetti" / fs::path("Prova \u00e8 \u0142.vrl");
    fs::copy_file(kCartellaReali / kReali[0].file, altro);
    main->Documento().Documento().Salvato();  // the edit above dropped, not asked about
    ASSERT_TRUE(main->caricaProgetto(altro.string())) << UltimoMessaggio();
    main->Documento().Documento().Esegui([](pg::ModelloProgetto& p) { p.Dati.InfoAzienda += "x"; });
    fs::remove(altro);
    fs::create_directory(altro);
    messaggi.messaggi.clear();
    main->Azione("mnuSalva")->trigger();
    ASSERT_EQ(messaggi.messaggi.size(), 1u);
    EXPECT_EQ(messaggi.messaggi[0].testo, T(9312) + " " + altro.string() + "\n" + comune::RagioneFile(altro, EISDIR));
}

// The status bar names the opened project's model however the user opens it, from a fresh start and
// over another project.
using OpenPaths = ProgrammaReale;

TEST_F(OpenPaths, StatusBarNamesTheModelOfTheOpenedProject) {
    const fs::path testo = Copia(kReali[0]);  // text_nue780.vrl
    const fs::path grafico = cartella / "Progetti/graphic_colour_qo721.vrl";
    fs::copy_file(kCartellaReali / "graphic_colour_qo721.vrl", grafico);
    main->show();
    // What the user sees: the panel shown, with its text.
    auto pannello = [&] { return main->Pannello(8)->isVisible() ? main->Pannello(8)->text().toStdString() : "(hidden)"; };
    ASSERT_EQ(pannello(), "(hidden)");

    // File > Open, the file chosen in its dialog.
    test::AllaProssimaModale([&](QWidget* w) { ScegliFile(w, testo); });
    main->Azione("mnuApri")->trigger();
    ASSERT_EQ(pg::Progetto().Flag.PercorsoProgetto, testo.string());
    EXPECT_EQ(pannello(), "Model=NUE_780");
    main->Azione("mnuSalva")->trigger();  // a saved project joins the recent files

    // Another project by the same item, then the first from the recent files list.
    test::AllaProssimaModale([&](QWidget* w) { ScegliFile(w, grafico); });
    main->Azione("mnuApri")->trigger();
    EXPECT_EQ(pannello(), "Model=QO_721");
    QAction* recente = nullptr;
    for (int i = 0; i < 4; ++i)
        if (QAction* a = main->Azione(("mnuRecenti_" + std::to_string(i)).c_str()); a->data().toString() == testo.c_str())
            recente = a;
    ASSERT_NE(recente, nullptr);
    recente->trigger();
    ASSERT_EQ(pg::Progetto().Flag.PercorsoProgetto, testo.string());
    EXPECT_EQ(pannello(), "Model=NUE_780");

    // A new project of another model, then Open (its save declined).
    NuovoProgetto({"", "QO_670", Plc::Nessuno, "nuovo"});
    EXPECT_EQ(pannello(), "Model=QO_670");
    messaggi.risposte = {platform::Risposta::No};
    test::AllaProssimaModale([&](QWidget* w) { ScegliFile(w, grafico); });
    main->Azione("mnuApri")->trigger();
    ASSERT_EQ(pg::Progetto().Flag.PercorsoProgetto, grafico.string());
    EXPECT_EQ(pannello(), "Model=QO_721");
}

// The command line opens through the same path as the menu, on a window just started.
TEST_F(OpenPaths, StatusBarNamesTheModelOfAProjectGivenOnTheCommandLine) {
    const fs::path testo = Copia(kReali[0]);
    main->show();
    ASSERT_TRUE(main->caricaProgetto(testo.string())) << UltimoMessaggio();
    EXPECT_EQ(main->Pannello(8)->text().toStdString(), "Model=NUE_780");
    EXPECT_TRUE(main->Pannello(8)->isVisible());
}

// A ladder project whose embedded program has no lines yet opens quietly on an empty program, and
// printing it reports only the printout.
TEST_F(OpenPaths, ALadderProjectWithNoProgramYetOpensWithoutAMissingFileMessage) {
    const fs::path file = cartella / "Progetti/senza_ladder.vrl";
    std::string b = test::ReadFileBytes(kCartellaReali / "graphic_colour_qo721.vrl");
    const size_t inizio = b.find("[Ladder_Project]\r\n");
    ASSERT_NE(inizio, std::string::npos);
    const size_t fine = b.rfind("End\r\n");  // the program runs to the file's last line
    ASSERT_GT(fine, inizio);
    b.erase(inizio + 18, fine - (inizio + 18));
    test::WriteFileBytes(file, b);
    ASSERT_TRUE(main->caricaProgetto(file.string())) << UltimoMessaggio();
    EXPECT_TRUE(messaggi.messaggi.empty()) << UltimoMessaggio();
    EXPECT_FALSE(ladder::Ladder().ProgettoCorrente.Networks.empty());
}

// A ladder project whose program lost its header line opens with its pages, and the user is told
// that its program did not load, where the ladder window would show none.
TEST_F(OpenPaths, ALadderProgramWithoutItsHeaderLineIsNamedAtTheOpen) {
    const fs::path file = cartella / "Progetti/senza_intestazione.vrl";
    std::string b = test::ReadFileBytes(kCartellaReali / "graphic_colour_qo721.vrl");
    const size_t at = b.find("\r\nProject_Name=", b.find("[Ladder_Project]"));
    ASSERT_NE(at, std::string::npos);
    b.replace(at + 2, 13, "Project_Nome=");
    test::WriteFileBytes(file, b);
    ASSERT_TRUE(main->caricaProgetto(file.string()));
    ASSERT_EQ(messaggi.messaggi.size(), 1u);
    const std::string& testo = messaggi.messaggi[0].testo;
    EXPECT_EQ(testo.rfind(std::string(comune::TestoLingua(512)) + "\n", 0), 0u) << testo;
    const std::string coda = "\n" + std::string(comune::TestoLingua(9460));
    EXPECT_TRUE(testo.size() > coda.size() && testo.compare(testo.size() - coda.size(), coda.size(), coda) == 0) << testo;
    EXPECT_EQ(pg::Progetto().Flag.PercorsoProgetto, file.string());
}

namespace {

// The symbol editor the Symbols command showed.
ladder::ui::frmEditSimbolico* EditorSimboliAperto() {
    for (auto* w : QApplication::topLevelWidgets())
        if (auto* e = qobject_cast<ladder::ui::frmEditSimbolico*>(w); e && e->isVisible()) return e;
    return nullptr;
}

// The row of an operand in the symbol editor's grid; -1 for none.
int RigaOperando(const QTableWidget& griglia, const QString& operando) {
    for (int r = 0; r < griglia.rowCount(); ++r)
        if (griglia.item(r, 0) && griglia.item(r, 0)->text() == operando) return r;
    return -1;
}

// The symbol editor is a window of its own beside the project's: it edits a working copy of the
// project's symbol table. Another project taking the place of the open one (open, new, receive) ends
// it, so that a copy of one project's symbols is never saved into another's table.
TEST_F(OpenPaths, AnotherProjectClosesTheSymbolEditorOfTheFirst) {
    const Reale& ladder = kReali[5];  // plc_ladder_hov610.vrl
    const fs::path primo = Copia(ladder);
    const fs::path secondo = cartella / "Progetti/secondo.vrl";
    fs::copy_file(kCartellaReali / ladder.file, secondo);
    for (const fs::path& altro : {secondo, Copia(kReali[0])}) {  // the same model; a text project without a PLC
        SCOPED_TRACE(altro.filename().string());
        messaggi.risposte = {platform::Risposta::No};
        ASSERT_TRUE(main->caricaProgetto(primo.string())) << UltimoMessaggio();
        main->Operazioni().finestre.simboli();
        QPointer<ladder::ui::frmEditSimbolico> editor = EditorSimboliAperto();
        ASSERT_TRUE(editor);
        auto* griglia = editor->findChild<QTableWidget*>("MSHElenco");
        ASSERT_GT(griglia->rowCount(), 1);
        griglia->item(1, 1)->setText("DEL_PRIMO");  // an unsaved edit in the window

        // A new project given up in its options puts this one back: the window stays on it.
        messaggi.risposte = {platform::Risposta::No};
        NuovoLasciato();
        ASSERT_EQ(pg::Progetto().Flag.PercorsoProgetto, primo.string());
        EXPECT_TRUE(editor && editor->isVisible());

        messaggi.risposte = {platform::Risposta::No};
        ASSERT_TRUE(main->caricaProgetto(altro.string())) << UltimoMessaggio();
        const std::vector<ladder::RecordSimbolo> tabella = ladder::Ladder().TabellaSimboli;
        if (editor && editor->isVisible()) {
            // Still there: what it saves must be the open project's.
            editor->findChild<QPushButton*>("cmdSalva")->click();
            editor->close();
            ADD_FAILURE() << "the symbol editor of the first project stayed open";
        }
        for (const ladder::RecordSimbolo& r : ladder::Ladder().TabellaSimboli) EXPECT_NE(r.Simbolico, "DEL_PRIMO") << r.Indirizzo;
        EXPECT_EQ(ladder::Ladder().TabellaSimboli.size(), tabella.size());
        if (editor) delete editor.data();
    }
}

}  // namespace

namespace {

// An instruction-list project keeps its operands' symbols in its own file: opened, they are in the
// symbol table the symbol editor shows; given there, they reach the file with the next save and are
// there when the project is opened again.
TEST_F(OpenPaths, AnInstructionListProjectsSymbolsGoFromItsFileToTheSymbolEditorAndBack) {
    const fs::path file = Copia(kReali[4]);  // plc_il_wyl31.vrl
    std::string b = test::ReadFileBytes(file);
    const size_t operandi = b.find("Operands:\r\n");
    ASSERT_NE(operandi, std::string::npos);
    // Out of the table's order, and an operand this model does not have: kept as they are.
    b.insert(operandi + 11, "INP_03=Terzo\r\nINP_01=Pompa\r\nZZZ_01=Estraneo\r\n");
    b.insert(b.find("Commenti:\r\n") + 11, "INP_01=avvio pompa\r\n");
    test::WriteFileBytes(file, b);
    auto simbolo = [](const std::string& indirizzo) {
        for (const ladder::RecordSimbolo& r : ladder::Ladder().TabellaSimboli)
            if (r.Indirizzo == indirizzo) return r.Simbolico + "|" + r.Commento;
        return std::string("(none)");
    };
    ASSERT_TRUE(main->caricaProgetto(file.string())) << UltimoMessaggio();
    EXPECT_EQ(simbolo("INP_01"), "Pompa|avvio pompa");
    EXPECT_EQ(simbolo("INP_03"), "Terzo|");
    // Saved untouched, the file stays as it was.
    main->Azione("mnuSalva")->trigger();
    EXPECT_EQ(test::ReadFileBytes(file), b);

    main->Operazioni().finestre.simboli();
    ladder::ui::frmEditSimbolico* editor = EditorSimboliAperto();
    ASSERT_TRUE(editor);
    editor->findChild<QRadioButton*>("optSimbolico_5")->click();  // the inputs
    auto* griglia = editor->findChild<QTableWidget*>("MSHElenco");
    const int riga = RigaOperando(*griglia, "INP_02");
    ASSERT_GE(riga, 0);
    EXPECT_EQ(griglia->item(riga - 1, 1)->text(), "Pompa");
    griglia->item(riga, 1)->setText("Valvola");
    messaggi.messaggi.clear();
    editor->findChild<QPushButton*>("cmdSalva")->click();
    editor->close();
    EXPECT_TRUE(main->Documento().Documento().Modificato());
    main->Azione("mnuSalva")->trigger();
    EXPECT_FALSE(main->Documento().Documento().Modificato());
    const std::string salvato = test::ReadFileBytes(file);
    EXPECT_NE(salvato.find("Operands:\r\nINP_03=Terzo\r\nINP_01=Pompa\r\nZZZ_01=Estraneo\r\nINP_02=Valvola\r\nEnd_Operands\r\n"),
              std::string::npos)
        << salvato.substr(salvato.find("Operands:"), 200);

    messaggi.risposte = {platform::Risposta::No};
    ASSERT_TRUE(main->caricaProgetto(file.string())) << UltimoMessaggio();
    EXPECT_EQ(simbolo("INP_02"), "Valvola|");
    EXPECT_EQ(simbolo("INP_01"), "Pompa|avvio pompa");
}

// A symbol saved in the symbol editor reaches the ladder cells that name its operand when the editor
// closes. The cells are the project's: their change is an edit of the document like any other, so a
// project saved while the editor stood open asks to be saved again, and what it saves holds the cell
// as the editor left it.
TEST_F(OpenPaths, ASymbolReachingTheLadderCellsAfterASaveMarksTheProject) {
    const fs::path file = Copia(kReali[5]);  // plc_ladder_hov610.vrl: a contact on INP_01
    ASSERT_TRUE(main->caricaProgetto(file.string())) << UltimoMessaggio();
    auto& documento = main->Documento().Documento();
    auto contatto = [] {
        for (const ladder::CNetwork& n : ladder::Ladder().ProgettoCorrente.Networks)
            for (const auto& c : n.Componenti())
                if (c->Indirizzo == "INP_01") return c->Dato1;
        return std::string("(none)");
    };
    ASSERT_EQ(contatto(), "");
    main->Operazioni().finestre.simboli();
    ladder::ui::frmEditSimbolico* editor = EditorSimboliAperto();
    ASSERT_TRUE(editor);
    editor->findChild<QRadioButton*>("optSimbolico_5")->click();  // the inputs
    auto* griglia = editor->findChild<QTableWidget*>("MSHElenco");
    const int riga = RigaOperando(*griglia, "INP_01");
    ASSERT_GE(riga, 0);
    griglia->item(riga, 1)->setText("POMPA");
    editor->findChild<QPushButton*>("cmdSalva")->click();
    ASSERT_TRUE(documento.Modificato());
    main->Azione("mnuSalva")->trigger();
    ASSERT_FALSE(documento.Modificato());

    editor->close();
    ASSERT_EQ(contatto(), "POMPA");
    EXPECT_TRUE(documento.Modificato());
    main->Azione("mnuSalva")->trigger();
    messaggi.risposte = {platform::Risposta::No};
    ASSERT_TRUE(main->caricaProgetto(file.string())) << UltimoMessaggio();
    EXPECT_EQ(contatto(), "POMPA");
}

// A new project given up in its options puts the open one back: the windows over it stay its own
// afterwards too, when a later notice tells the whole project again (another language shown).
TEST_F(OpenPaths, AGivenUpNewProjectLeavesTheSymbolEditorToTheProjectPutBack) {
    const fs::path file = Copia(kReali[5]);  // plc_ladder_hov610.vrl, two languages
    ASSERT_TRUE(main->caricaProgetto(file.string())) << UltimoMessaggio();
    main->show();
    main->Operazioni().finestre.simboli();
    QPointer<ladder::ui::frmEditSimbolico> editor = EditorSimboliAperto();
    ASSERT_TRUE(editor);
    auto* griglia = editor->findChild<QTableWidget*>("MSHElenco");
    griglia->item(1, 1)->setText("NON_SALVATO");
    NuovoLasciato();
    ASSERT_EQ(pg::Progetto().Flag.PercorsoProgetto, file.string());
    ASSERT_TRUE(editor && editor->isVisible());

    main->Operazioni().progetto.cambiaLingua(2);
    ASSERT_EQ(pg::Progetto().Flag.LinguaCorrente, 2);
    ASSERT_TRUE(editor && editor->isVisible());
    ASSERT_TRUE(griglia->item(1, 1)) << griglia->rowCount();
    EXPECT_EQ(griglia->item(1, 1)->text(), "NON_SALVATO");
    editor->close();
    delete editor.data();
}

}  // namespace
