#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace parvela::docs {

// The help pages ship in the program folder as Help/<language>/<topic>.html; each window opens the
// help at its own topic.

struct Argomento {
    const char* nome;                  // the page's file name without ".html"
    std::vector<const char*> finestre;  // the windows (object names) whose help it is
};

// Every topic, the contents page first.
const std::vector<Argomento>& Argomenti();

// The topic of a window by its object name; the contents page for a window with no page of its own.
std::string ArgomentoFinestra(std::string_view finestra);

// A window that serves several commands under one name (the plain text box) may carry its topic in
// this property; it goes before the name.
inline constexpr const char* kProprietaArgomento = "argomentoGuida";

// The folder of a UI language's pages: "ita" (0), "pol" (20000), "eng" for the others.
std::string CartellaLingua(int offsetLingua);

// The page of a topic in the UI language, else the English one; empty when neither exists.
std::filesystem::path PaginaGuida(const std::filesystem::path& cartellaProgramma, int offsetLingua,
                                  std::string_view argomento);

}  // namespace parvela::docs
