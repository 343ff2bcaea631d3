#pragma once
#include <string>
#include <string_view>

namespace parvela::comune {

// The UI language as the base added to every string-table number: 0 Italian, 10000 English,
// 20000 Polish, 30000 German (which the table has no texts for).
int OffsetLingua();
void ImpostaOffsetLingua(int offset);

// The text at string number `numero` in the current language, falling back to English and then
// to Italian when the language has no text there (so a German UI still shows words).
std::string_view TestoLingua(int numero);
// The text at `numero` with %1, %2 and %3 filled in, in one pass: what is filled in (a file's own
// text) is never read for marks.
std::string TestoLinguaCon(int numero, const std::string& primo, const std::string& secondo = {},
                           const std::string& terzo = {});
// The same filling of a text already taken from the table.
std::string RiempiTesto(std::string_view t, std::string_view primo, std::string_view secondo = {},
                        std::string_view terzo = {});
// The same for the language whose base is `offset`.
std::string_view TestoLinguaDi(int offset, int numero);

}  // namespace parvela::comune
