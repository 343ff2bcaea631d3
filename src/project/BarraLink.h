#pragma once
// What the page-link bar shows for a page: which keys change page, where their pictures and labels
// stand (in twips) and which page each names. The main window draws it.
#include <string>
#include <vector>

#include "project/Progetto.h"

namespace parvela::progetto {

struct VoceLink {
    bool etichetta = false;    // a key label (function or touch key) rather than a key picture
    int slot = 0;              // 0..13: imgLink (pictures, 0..5) or lblLinkFunz, and lblLink
    int left = 0;              // twips, of the picture or the label
    int immagine = 0;          // ilsLinkPagina picture 1..8; 0 keeps the slot's design picture
    std::string didascalia;    // the label's caption ("F3", "K1")
    std::string pagina;        // the page number shown beside the key (lblLink); empty hides it
    int leftPagina = 0;        // twips, of lblLink
};

// Physical keys of page `pagina` (language 1) on the model of `modelLine`.
std::vector<VoceLink> LinkPagina(const ModelloProgetto& p, const std::string& modelLine, int pagina);
// Touch keys of page `pagina`.
std::vector<VoceLink> LinkPaginaGrafica(const ModelloProgetto& p, int pagina);

}  // namespace parvela::progetto
