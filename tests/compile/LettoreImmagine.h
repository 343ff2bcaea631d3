#pragma once
// A reader of compiled page images written for the tests alone: it shares no code with the
// compiler. It loads the S-record text into a memory map (checking every line) and walks the image
// from the list block through every pointer, checking that each lands on an item of the right kind
// and that the items found tile the stream with no gap and no overlap.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace lettore {

struct Memoria {
    std::map<std::uint32_t, std::uint8_t> byte;
    std::vector<std::string> errori;
    int righe = 0;
    bool fine = false;  // S9 end record present
    int larghezzaIndirizzo = 0;
};

// Parses the lines (CR LF) of an S1/S2 file; every problem goes to `errori`.
Memoria CaricaS20(const std::string& testo);

struct Forma {
    bool grafico = false;
    bool colori = false;
    bool plc = false;          // general data is 12 bytes, no alarm address
    int celle = 0;             // text pages: cells per language
    bool senzaDisplay = false; // NONE display: the general data counts pages as alarms, the list does not
    std::uint32_t origine = 0;
    // Firmware codes the walker needs to size drawing functions and tell picture keys.
    int pixel = 3, circle = 2, image = 9;
    std::vector<int> formeTasto{5, 8, 1, 6};
};

struct Esito {
    std::vector<std::string> errori;
    std::uint32_t fine = 0;  // end of the stream as walked
    int pagine = 0, variabili = 0, stringhe = 0, allarmi = 0, immagini = 0, tasti = 0;
};

Esito Percorri(const Memoria& m, const Forma& f);

}  // namespace lettore
