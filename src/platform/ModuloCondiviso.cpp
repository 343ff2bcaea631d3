#include "platform/ModuloCondiviso.h"

#include <dlfcn.h>

namespace parvela::platform {

void* SimboloDiModulo(const std::filesystem::path& modulo, const char* simbolo, std::string* errore) {
    // Never unloaded: what it made (a printer, its dialogs) may outlive the caller.
    void* h = ::dlopen(modulo.c_str(), RTLD_NOW | RTLD_LOCAL);
    const char* perche = nullptr;
    void* s = nullptr;
    if (!h) perche = ::dlerror();
    else if (!(s = ::dlsym(h, simbolo))) perche = ::dlerror();
    if (!s && errore) *errore = perche ? perche : modulo.string() + ": " + simbolo;
    return s;
}

}  // namespace parvela::platform
