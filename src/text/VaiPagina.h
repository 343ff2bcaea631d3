#pragma once
// What the go-to and add-many dialog (frmGoPage) shows and does, in its four modes, without windows.
#include <string>
#include <vector>

#include "project/Progetto.h"

namespace parvela::text {

// The modes are the command ids that open the dialog.
constexpr int kVaiAPagina = 2, kVaiAAllarme = 62, kAggiungiPagine = 97, kAggiungiAllarmi = 98;
constexpr int kUltimoAllarmeAggiungibile = 255;

struct ContenutoVaiA {
    int modalita = kVaiAPagina;
    std::vector<std::string> voci;  // names (go-to modes) or numbers (add modes)
    int selezionata = -1;           // index of the selected item; -1 with an empty list
    int numeroCorrente = 0;         // lblPagina(0): the current page or alarm, counted from 0
    int totale = 0;                 // lblPagina(1)
    std::string nomeCorrente;       // lblPagina(2)
    int numeroScelto = 0;           // lblPagina(3)

    bool Allarmi() const { return modalita == kVaiAAllarme || modalita == kAggiungiAllarmi; }
    bool Aggiunta() const { return modalita == kAggiungiPagine || modalita == kAggiungiAllarmi; }
};

// Fills the list and the labels for `modalita`: counts from the current language, names from language 1.
// Alarms are the graphic alarm pages on a graphic display, the text alarms otherwise.
ContenutoVaiA CaricaVaiA(const progetto::ModelloProgetto& p, bool grafico, int modalita);

// What OK asks for with item `k` chosen: the page or alarm to show (go-to modes, 0 when none) or how
// many to add (add modes; 0 with an empty list).
struct AzioneVaiA {
    int vaiA = 0;
    int aggiungi = 0;
};
AzioneVaiA OkVaiA(const ContenutoVaiA& c, int k);

// The string numbers of the captions: window, lblInsegna(0), (1), (2), (3).
struct CaptionVaiA {
    int finestra, lista, corrente, totale, nome;
};
CaptionVaiA CaptionPerModalita(int modalita);

}  // namespace parvela::text
