#pragma once
#include <string>

#include "catalogue/GrigliaDisplay.h"
#include "project/TitoloMain.h"

namespace parvela::shell {

using parvela::catalogo::TestoGriglia;

}  // namespace parvela::shell
