// A cut taken in one project and pasted into a project of another model: what the paste leaves must
// be saved, read back and compiled as the other model's own.
#include <gtest/gtest.h>

#include <QMdiSubWindow>

#include "catalogue/ConfigurazioneTerminale.h"
#include "common/OffsetLingua.h"
#include "common/Testo.h"
#include "compile/CompilatoreS20.h"
#include "graphic/Bitmap.h"
#include "graphic/EditorPagina.h"
#include "graphic/SessioneGrafica.h"
#include "graphic/SessioneBanco.h"
#include "project/Progetto.h"
#include "project/StringaImmagine.h"
#include "support/BancoProgettoColore.h"
#include "support/TempFolder.h"

namespace parvela::grafico::ui {
namespace {

namespace fs = std::filesystem;

class AppuntiTraModelli : public test::ProgettoColoreAperto {
protected:
    void Attiva() {
        main->MostraFinestra("frmDisplayGraph", true);
        QMdiSubWindow* w = main->Editor("frmDisplayGraph");
        ASSERT_TRUE(w);
        main->Area()->setActiveSubWindow(w);
    }
    // The project of `nome` in the test data, copied beside the colour one and opened.
    void Apri(const char* nome, const fs::path& dove) {
        fs::copy_file(fs::path(PARVELA_TEST_DATA) / "real" / nome, dove, fs::copy_options::overwrite_existing);
        ASSERT_TRUE(main->caricaProgetto(dove.string()));
        ASSERT_NO_FATAL_FAILURE(Attiva());
    }
    const progetto::ModelloProgetto& M() { return Documento().Modello(); }
    // Every picture the project registers is one of its display family.
    void FigureDellaFamiglia() {
        const bool colori = comune::Maiuscolo(catalogo::Terminale().ConfigurazioneTerminale.DisplayColori) == "YES";
        for (int i = 1; i <= progetto::Ub(M().RegistroImmagini); ++i)
            EXPECT_TRUE(progetto::StringaDellaSuaMisura(M().RegistroImmagini[size_t(i)], colori)) << "picture " << i;
    }
};


// A page cut whole and pasted over a page of a project of the other display family: its pictures come
// in in this display's form, the user is told which objects' pictures were made again, and the
// project is saved, read back and compiled. A picture of the other form made the saved project one
// that no longer opens.
TEST_F(AppuntiTraModelli, APagePastedIntoAProjectOfTheOtherDisplayFamilyTakesItsPictures) {
    struct Caso {
        const char* da;
        const char* a;
    };
    for (const Caso caso : {Caso{"graphic_colour_qo721.vrl", "graphic_mono_ho610.vrl"},
                            Caso{"graphic_mono_ho610.vrl", "graphic_colour_qo721.vrl"}}) {
        SCOPED_TRACE(caso.da);
        ASSERT_NO_FATAL_FAILURE(Apri(caso.da, cartella / "da.vrl"));
        const int oggetti = progetto::Ub(M().Lingue[1].Pagine[1].FunzioniGrafiche);
        int immagine = 0;
        for (int i = 1; i <= oggetti; ++i)
            if (M().Lingue[1].Pagine[1].FunzioniGrafiche[size_t(i)].Tipo == "IMAGE") immagine = i;
        ASSERT_GT(immagine, 0);
        const progetto::Pixel figura =
            PixelDaStringa(std::string(progetto::ImmagineOggetto(M().RegistroImmagini, M().Lingue[1].Pagine[1].FunzioniGrafiche[size_t(immagine)])),
                           comune::Maiuscolo(catalogo::Terminale().ConfigurazioneTerminale.DisplayColori) == "YES");
        main->Azione("mnuTagliaPagina")->trigger();
        ASSERT_EQ(progetto::Ub(M().Lingue[1].Pagine[1].FunzioniGrafiche), 0);

        const fs::path altro = cartella / "a.vrl";
        ASSERT_NO_FATAL_FAILURE(Apri(caso.a, altro));
        const bool colori = comune::Maiuscolo(catalogo::Terminale().ConfigurazioneTerminale.DisplayColori) == "YES";
        messaggi.messaggi.clear();
        main->Azione("mnuIncollaPagina")->trigger();
        ASSERT_EQ(progetto::Ub(M().Lingue[1].Pagine[1].FunzioniGrafiche), oggetti);
        FigureDellaFamiglia();
        const auto& incollata = M().Lingue[1].Pagine[1].FunzioniGrafiche[size_t(immagine)];
        // Dark stays dark and light stays light.
        const progetto::Pixel ora = PixelDaStringa(std::string(progetto::ImmagineOggetto(M().RegistroImmagini, incollata)), colori);
        ASSERT_EQ(ora.larghezza, figura.larghezza);
        ASSERT_EQ(ora.altezza, figura.altezza);
        for (size_t i = 0; i < ora.rgb.size(); ++i)
            ASSERT_EQ(progetto::PixelScuro(ora.rgb[i]), progetto::PixelScuro(figura.rgb[i])) << "pixel " << i;
        bool detto = false;
        for (const auto& m : messaggi.messaggi)
            detto = detto || (m.testo.find(comune::TestoLingua(kMsgFigureConvertite)) != std::string::npos &&
                              m.testo.find("\n" + std::to_string(immagine) + ": IMAGE ") != std::string::npos);
        EXPECT_TRUE(detto) << "the converted picture is not named";

        main->Azione("mnuSalva")->trigger();
        ASSERT_FALSE(Documento().Modificato());
        ASSERT_TRUE(main->caricaProgetto(altro.string()));
        ASSERT_EQ(progetto::Ub(M().Lingue[1].Pagine[1].FunzioniGrafiche), oggetti);
        FigureDellaFamiglia();
        compile::ContestoS20 c = compile::ContestoTerminale(catalogo::Terminale());
        c.fileUscita = cartella / "pages.s20";
        EXPECT_TRUE(compile::CompilaPagine(M(), c));
        EXPECT_FALSE(test::ReadFileBytes(c.fileUscita).empty());
    }
}

}  // namespace
}  // namespace parvela::grafico::ui
