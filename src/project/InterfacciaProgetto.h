#pragma once
// What the project's structure edits and its open and save flows need from the windows. The main
// window fills it; tests record the calls and script the answers.
//
// Texts handed to the windows are UTF-8, as the string table gives them: project texts and paths
// placed in them are converted first (DaSingoloByte; paths PercorsoLeggibile). Typed text coming back
// is the project's single-byte text; a path coming back is the file system's own bytes.
#include <array>
#include <string>

namespace parvela::progetto {

class InterfacciaProgetto {
public:
    virtual ~InterfacciaProgetto() = default;
    // A Yes/No question: the text as shown and the title's string number; true for Yes.
    virtual bool Conferma(const std::string& testo, int titolo) = 0;
    // A message box: the text as shown, the title's string number (0: the program title), icon 16 stop,
    // 48 exclamation, 64 information.
    virtual void Messaggio(const std::string& testo, int titolo, int icona) = 0;
    // The text input dialog; an empty result is a cancel.
    virtual std::string ChiediTesto(int prompt, int titolo, int lunghezzaMassima) = 0;
    // The main window's boxes and editors follow the model.
    virtual void AggiornaListaPagine() {}
    virtual void AggiornaListaAllarmi() {}
    virtual void AggiornaListaLingue() {}
    virtual void RicaricaPagina() {}
    virtual void RicaricaAllarme() {}
    // A Yes/No/Cancel question: 6 Yes, 7 No, 2 Cancel.
    virtual int DomandaSiNoAnnulla(const std::string& testo, int titolo) { (void)testo, (void)titolo; return 2; }
    // File dialogs: the chosen path, or empty on cancel.
    virtual std::string ScegliFileSalva(int titolo, const std::string& filtro, const std::string& cartella,
                                        const std::string& nome) {
        (void)titolo, (void)filtro, (void)cartella, (void)nome;
        return {};
    }
    virtual std::string ScegliFileApri(int titolo, const std::string& filtro, const std::string& cartella) {
        (void)titolo, (void)filtro, (void)cartella;
        return {};
    }
    virtual void Titolo(const std::string& testo) { (void)testo; }
    virtual void Attesa(int testo) { (void)testo; }  // the wait window's second line; 0 closes it
    // The recent-projects menu: the four entries, most recent first (empty entries hidden).
    virtual void AggiornaRecenti(const std::array<std::string, 4>& voci) { (void)voci; }
};

}  // namespace parvela::progetto
