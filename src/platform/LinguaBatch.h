#pragma once
// The build batch's language: words, "if errorlevel", tool names and the files a tool line names.
// Text in, text out: nothing here touches a file.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace parvela::platform::batch {

std::string Rifila(const std::string& s);
bool Blank(char c);
// Batch words and tool names are ASCII: other bytes stay as they are, whatever the locale.
std::string Minuscolo(std::string_view s);
std::string Barre(std::string s);

// The next word of a batch line, moving `resto` past it: blanks separate words except inside
// double quotes, which group and are dropped ("a b"c is the one word a bc). Empty at the end.
std::optional<std::string> ProssimaParola(std::string_view& resto);
std::vector<std::string> Parole(std::string_view riga);
std::string SenzaVirgolette(std::string_view s);
bool PrimaParolaE(std::string_view riga, const char* comando);

// "if errorlevel N <command>": the threshold and the command it guards, a view into the line.
// Nested forms are taken apart one level at a time by the callers' loops, never by recursion:
// a line of thousands of levels costs neither stack nor copies.
struct Condizione {
    int soglia = 0;
    std::string_view comando;
};
std::optional<Condizione> LeggiSe(std::string_view riga);

// Case-insensitive wildcard match of * and ?.
bool Corrisponde(const std::string& modello, const std::string& nome);

// A tool line names its tool by a path in the batch's own spelling: "..\tarnac", "\bin\m91\bin\f2ms".
struct Strumento {
    std::string nome;       // lower case, without folder
    bool relativo = false;  // "..\": looked for in the program folder
};
Strumento NomeStrumento(const std::string& parola);

// A batch command rather than a tool.
bool Comando(const std::string& parola);

// The tools of the tool lines of a batch text, in order, without repeats.
std::vector<Strumento> ParoleStrumenti(const std::string& testoBatch);

// The file a tool step is to write: "-o <file>" for the assembler, linker and converter, the
// third file for mellis, the source's name up to the first dot of its file name with ".asm" for
// the PLC compilers; empty when the step names none.
std::string UscitaAttesa(const Strumento& s, const std::vector<std::string>& parole);

// The option file ("-f <file>") of a tool line that names no output of its own ("-o"): the
// output is named inside it, as the outside tool chain's linker and converter do. Empty otherwise.
std::string FileOpzioniSenzaUscita(const std::vector<std::string>& parole);

// The files of a mellis line (its words after the tool that are no option, in order), and whether
// an option asks for its plain mode ("-n", or "-", which matches every option).
std::vector<std::string> FileMellis(const std::vector<std::string>& parole);
bool MellisPiano(const std::vector<std::string>& parole);

// The file the assembler reads: its first word that is neither an option nor an option's value.
std::string SorgenteAssembler(const std::vector<std::string>& parole);

// "[n] ", the log's mark of a batch line.
std::string Passo(int numero);

}  // namespace parvela::platform::batch
