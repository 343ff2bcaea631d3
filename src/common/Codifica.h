#pragma once
#include <string>
#include <string_view>

namespace parvela::comune {

// The program keeps project files, configuration and terminal texts as single-byte text in
// std::string; windows and the string table speak UTF-8. These are the only conversions between
// the two, used where text crosses into or out of a window.
// `TerminaleCirillico` is a Cyrillic project's own: its texts are the terminal's codes, whose
// Cyrillic letters sit where the terminal's Cyrillic set draws them (the rest as Windows-1252).
enum class CodePage { Windows1252, Windows1251, TerminaleCirillico };

// The code page of a project's texts from its character set (1 Cyrillic).
CodePage PaginaDelSet(int setCaratteri);

// Every byte maps to one character: the few codes the code page leaves undefined become the
// control character of the same number, so that bytes survive a round trip through a window.
std::string DaSingoloByte(std::string_view bytes, CodePage pagina = CodePage::Windows1252);

// Characters the code page cannot hold become `sostituto`; malformed UTF-8 sequences too.
std::string ASingoloByte(std::string_view utf8, CodePage pagina = CodePage::Windows1252,
                         char sostituto = '?');

// The characters of a UTF-8 text that the code page has no byte for, each once, in their order: kept
// as single-byte text, each would become '?'.
std::string CaratteriNonTenuti(std::string_view utf8, CodePage pagina = CodePage::Windows1252);
// "The project name holds characters the project file cannot keep:", followed by them.
inline constexpr int kMsgNomeNonTenuto = 9677;

// A path is the file system's own bytes: UTF-8 names here, kept as they stand from the dialog to the
// open or write and into the settings and the project file. Shown in a window it is its UTF-8 as it
// stands; a name an older version kept as single-byte text (not UTF-8) shows by that code page.
std::string PercorsoLeggibile(std::string_view percorso);
bool Utf8Valido(std::string_view testo);

// One byte <-> one Unicode code point, for callers working a character at a time.
char32_t CodicePunto(unsigned char byte, CodePage pagina = CodePage::Windows1252);
// -1 when the code page has no byte for the code point.
int ByteDaCodicePunto(char32_t cp, CodePage pagina = CodePage::Windows1252);

// Appends the UTF-8 form of one code point; decodes one code point from UTF-8 (advancing pos;
// U+FFFD for a malformed sequence, consuming one byte).
void AggiungiUtf8(std::string& out, char32_t cp);
char32_t LeggiUtf8(std::string_view text, std::size_t& pos);

}  // namespace parvela::comune
