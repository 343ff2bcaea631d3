/*
 * Turns a window into its help topic and a topic into a page file on disk. One static table drives
 * the lookup: ArgomentoFinestra searches it by object name and falls back to its first entry.
 * PaginaGuida takes the topic from there, picks the folder through CartellaLingua and looks on
 * disk at each call, so nothing about found pages is cached.
 */
#include "docs/Guida.h"

#include <system_error>

#include "platform/ProgramFolder.h"

namespace parvela::docs {
namespace fs = std::filesystem;

const std::vector<Argomento>& Argomenti() {
    // Built on the first call and kept until the program ends, so references to it stay valid.
    // "index" must stay first, since callers take front() as the contents page. A topic with an
    // empty list is never the result of a window search.
    static const std::vector<Argomento> argomenti = {
        {"index", {"frmAbout", "frmPresentazione"}},
        {"main-window", {"MDIMain"}},
        {"projects", {"frmInfoProgetto"}},
        {"new-project", {"frmNewPrj", "frmNomeTerm", "frmSceltaLingua"}},
        {"pages-and-alarms", {"frmGoPage", "frmOpzioniPagina"}},
        {"editor-windows",
         {"frmDisplayText", "frmAllarmiText", "frmDisplayGraph", "frmAllarmiGraph", "frmVariabiliPagina",
          "frmToolWindow", "frmProprieta", "frmColori", "frmEditObj", "frmZoom", "frmMenuGraph", "frmInput",
          "frmSpeciali", "frmCirillico"}},
        {"keys-and-macros",
         {"frmPulsanti", "frmMacroPagina", "frmMacroPulsante", "frmMacroPulsanteGraph", "frmMacroSegment",
          "frmAutoLink"}},
        {"ladder-editor",
         {"frmPrincipale", "frmGestioneNetwork", "frmTrova", "frmVaiaNet", "frmInsRowNet", "frmInsertComp",
          "frmInsertNet", "frmTimCnt", "frmFunzione", "frmElenco", "frmEditSimbolico", "frmIstruzioni",
          "frmTabelleMOVT", "frmEsportaSub", "frmImportaSub", "InputBox"}},
        {"project-options", {"frmOpzioniPrg", "frmConfigInputs", "frmVarExternal"}},
        {"texts-and-variables", {"frmTabellaStringhe", "frmVariabile", "frmEditStringhe", "frmVariabiliPaginaCorpo"}},
        {"translation-files", {"frmEsporta", "frmImporta"}},
        {"cross-references", {"frmRiferimenti"}},
        {"options", {}},
        {"outside-editors", {"frmEditorAscii"}},
        {"printing", {"frmPrint", "frmProgressStampa"}},
        {"build", {"frmDimensioni", "frmWait"}},
        {"transfers", {"frmTrasmetti", "frmProgress", "frmModem"}},
        {"online", {"frmDebug", "frmEEprom"}},
        {"shortcuts", {}},
        {"program-folder", {}},
        {"console-tools", {}},
    };
    return argomenti;
}

// The match is exact, case included, and the first entry that lists the name wins: "frmTrova"
// gives "ladder-editor", an unlisted name gives "index".
std::string ArgomentoFinestra(std::string_view finestra) {
    for (const Argomento& a : Argomenti())
        for (const char* f : a.finestre)
            if (finestra == f) return a.nome;
    return Argomenti().front().nome;
}

// Offsets are compared as exact values, so one that is neither 0 nor 20000 gets the English
// folder.
std::string CartellaLingua(int offsetLingua) {
    if (offsetLingua == 0) return "ita";
    if (offsetLingua == 20000) return "pol";
    return "eng";
}

fs::path PaginaGuida(const fs::path& cartellaProgramma, int offsetLingua, std::string_view argomento) {
    const std::string file = std::string(argomento) + ".html";
    // With an error code, a page that is missing or cannot be examined counts as not found instead
    // of throwing.
    std::error_code ec;
    // Offset 20000 with topic "build" tries Help/pol/build.html, then Help/eng/build.html. For an
    // English offset both rounds look for the same path.
    for (const std::string& lingua : {CartellaLingua(offsetLingua), std::string("eng")}) {
        const fs::path p = platform::FindIgnoringCase(cartellaProgramma, "Help/" + lingua + "/" + file);
        if (fs::is_regular_file(p, ec)) return p;
    }
    return {};
}

}  // namespace parvela::docs
