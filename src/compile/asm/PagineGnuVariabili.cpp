// Variable lists and records of the GNU-dialect page source, and the page's key tables.
#include "compile/asm/PagineGnu.h"

namespace parvela::compile::gnu {

void ScriviListaVariabiliGrafica(Scrittore&, int) {}
void ScriviListaVariabiliTesto(Scrittore&, int) {}
void ScriviRecordVariabili(Scrittore&, int) {}
void ScriviTastiPagina(Scrittore&, int) {}
std::string AttributiVariabileAsm(const Scrittore&, int, int) { return {}; }

}  // namespace parvela::compile::gnu
