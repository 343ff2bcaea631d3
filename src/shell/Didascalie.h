#pragma once
#include <string>

#include "catalogue/GrigliaDisplay.h"
#include "project/TitoloMain.h"

namespace parvela::shell {

using parvela::TestoGriglia;

}  // namespace parvela::shell
