#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace parvela::catalogo {
struct ConfigurazioneTerminale;
struct StatoTerminale;
}

namespace parvela::compile {

// The image files the memory-use check reads for a model, in order; the second may be empty.
struct FileDimensioni {
    std::string primo;
    std::string secondo;
};
FileDimensioni FileImmaginiModello(const std::string& lineaModello);

// The record addresses (hexadecimal text) that open the program run and the page run.
struct MarcheDimensioni {
    std::string programma;
    std::string pagine;
};
MarcheDimensioni Marche(const catalogo::ConfigurazioneTerminale& ct);

// Where the program and the pages end in an image: the address text of the last data record of
// each run, as it stands in the record, and the last byte the run's records write (-1 when no record
// of the run could be read). The figures measure to that byte: a last record that reaches past the
// area's limit is an overflow, though it starts within it.
struct AnalisiDimensioni {
    bool inProgramma = false;
    bool inPagine = false;
    std::string UltimoIndirizzoProgramma;
    std::string UltimoIndirizzoPagine;
    std::int64_t FineProgramma = -1;
    std::int64_t FinePagine = -1;
    // Reads the lines of one image (CR LF, CR or LF).
    void Analizza(const std::string& immagine, const MarcheDimensioni& marche);
};

struct LimitiMemoria {
    std::int64_t baseProgramma = 0;
    std::int64_t limiteProgramma = 0;
    std::int64_t limitePagine = 0;
    std::int64_t basePagine = 0;
};
LimitiMemoria LimitiModello(const std::string& lineaModello, const std::string& pageAddr);

// What the window shows for each area.
struct FiguraArea {
    std::int64_t usato = 0;
    std::int64_t limite = 0;
    std::int64_t percentuale = 0;
    int barra = 0;  // the used figure held within 0 and the bar's maximum
    bool avviso = false;
    std::string testoDimensione;   // "used / limit"
    std::string testoPercentuale;  // "n %"
    // Past its limit: the area named and by how many bytes, as one line; empty otherwise. One byte
    // over shows 100 % as an area exactly full does, so the figure alone does not tell them apart.
    std::string testoOltre;
};
struct FigureDimensioni {
    FiguraArea programma;
    FiguraArea pagine;
    bool mostraPagine = true;
};
FigureDimensioni CalcolaDimensioni(const catalogo::ConfigurazioneTerminale& ct, const AnalisiDimensioni& analisi);

// Bytes that two data records of one image both write: the program ran into the pages (or into a
// block laid before them) and the terminal would keep only the later record's bytes. The program run
// opens at its marker's record and, unlike the memory figures, goes on over the page marker up to the
// first record that is no data; the page run opens at the page marker's record outside it.
struct Sovrapposizione {
    bool trovata = false;
    // First and last byte of each run; -1 when the image has no such run.
    std::int64_t programmaDa = -1, programmaA = -1;
    std::int64_t pagineDa = -1, pagineA = -1;
    // The lowest and the highest byte written twice.
    std::int64_t da = -1, a = -1;
};
Sovrapposizione TrovaSovrapposizione(const std::string& immagine, const MarcheDimensioni& marche);

// The build's check of the images the memory check reads in a model folder: empty when no two records
// of one image write the same bytes, else the text naming the image, both runs and the bytes in common.
std::string SovrapposizioneImmagini(const std::filesystem::path& cartellaModello,
                                    const catalogo::ConfigurazioneTerminale& ct);

// The whole check over the model folder of `terminale`: waits up to 6 s for the first image, reads
// both, and gives the figures to `mostra` (the window). False when a box ended it.
bool ControllaDimensioneFile(const catalogo::StatoTerminale& terminale,
                             const std::function<void(const FigureDimensioni&)>& mostra);

}  // namespace parvela::compile
