#pragma once
// Every byte of a sound page image changed in turn, as a terminal's memory or the line may change it:
// the decode must refuse the image, or give a project that compiles to the changed image, or, where
// the byte is one the compile derives and no project holds otherwise, to the image as it was.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/ConfigurazioneTerminale.h"
#include "common/Testo.h"
#include "compile/CompilatoreS20.h"
#include "compile/RecordS20.h"

namespace parvela::test {

// Whether the bits changed at an address are ones the compile derives and no project holds otherwise:
// the sign word, the top three bits of the attribute word, the ports' write areas, a third port's
// block on a model without one, the cycle time of a model without a PLC, a page's LED word (bits of
// keys the model lacks among them), a graphic alarm page's window, the maximum of a bit variable, a
// dial's table pointer where the model keeps no table for it, a monochrome picture's bytes (bits
// past its width). A type code that names no model is asked for, and the answer gives it back.
inline bool Derivato(const compile::ModelloCompilato& m, const catalogo::ConfigurazioneTerminale& t, std::uint32_t a, unsigned bit) {
    auto in = [a](const compile::BloccoFisso& b, std::uint32_t da, std::uint32_t fino) {
        return a >= b.indirizzo + da && a < b.indirizzo + std::min<std::uint32_t>(fino, std::uint32_t(b.byte.size()));
    };
    if (in(m.setup, 0, 4) || (in(m.setup, 4, 5) && (bit & 0xE0) == bit)) return true;
    for (int k = 0; k < 3; ++k)
        if (in(m.porta[k], 13, 15) || (k == 2 && t.Serial.find("COM_2") == std::string::npos && in(m.porta[k], 0, 15))) return true;
    if (!t.PlcPresente && in(m.generali, 10, 12)) return true;
    for (const auto& e : m.elementi) {
        if (a < e.indirizzo || a >= e.indirizzo + e.byte.size()) continue;
        const std::uint32_t o = a - e.indirizzo;
        switch (e.tipo) {
            case compile::TipoElemento::Pagina: return o >= 2 && o < 6;
            case compile::TipoElemento::AllarmeGrafico: return o < 4;
            case compile::TipoElemento::Immagine: return comune::Maiuscolo(t.DisplayColori) != "YES" && o >= 2;
            case compile::TipoElemento::Variabile: {
                const std::string& tipo = m.s20.VariabiliUsate[std::size_t(e.numero)].tipoVar;
                if (tipo == "TACHI" || tipo == "TACHI_2") return o >= 32 && o < 36;
                return (tipo == "BIT_STR" || tipo == "BIT_OBJ") && o >= 12 && o < 16;
            }
            default: return false;
        }
    }
    return false;
}

struct CambiOgniByte {
    int rifiutate = 0;
    int tornate = 0;  // changes decoded into a project that compiled back as expected
    std::vector<std::string> diverse;  // "0x1A3: 00 -> 01", one per change that came back as other bytes
    std::string Elenco() const {
        std::string s = std::to_string(diverse.size()) + " changes came back as other bytes:";
        for (std::size_t k = 0; k < diverse.size() && k < 12; ++k) s += "\n  " + diverse[k];
        return s;
    }
};

// Each byte of `buona` (the compile's image, `m` its compiled model) with bit 0 and then bit 7
// changed, given to `ricompila`: the image its decoded project compiles to, nothing when the decode
// refused it.
inline CambiOgniByte CambiaOgniByte(const std::string& buona, const compile::ModelloCompilato& m, const catalogo::ConfigurazioneTerminale& t,
                                    const std::function<std::optional<std::string>(const std::string&)>& ricompila) {
    const std::vector<std::string> righe = comune::DividiRighe(buona);
    auto unisci = [](const std::vector<std::string>& r) {
        std::string s;
        for (const auto& x : r) s += x + "\r\n";
        return s;
    };
    CambiOgniByte esito;
    for (std::size_t i = 0; i < righe.size(); ++i) {
        const std::string& r = righe[i];
        if (r.size() < 12 || (r[1] != '2' && r[1] != '1')) continue;
        const std::size_t cifre = r[1] == '2' ? 6 : 4;
        const std::uint32_t inizio = std::uint32_t(std::stoul(r.substr(4, cifre), nullptr, 16));
        const std::size_t n = std::stoul(r.substr(2, 2), nullptr, 16) - 1 - cifre / 2;
        for (std::size_t k = 0; k < n; ++k) {
            const std::size_t dove = 4 + cifre + 2 * k;
            const unsigned prima = unsigned(std::stoul(r.substr(dove, 2), nullptr, 16));
            for (unsigned bit : {0x01u, 0x80u}) {
                auto copia = righe;
                char h[3];
                std::snprintf(h, sizeof h, "%02X", prima ^ bit);
                copia[i].replace(dove, 2, h);
                const std::string corpo = copia[i].substr(0, copia[i].size() - 2);
                copia[i] = corpo + compile::ChecksumRigaS20(corpo);
                const std::string cambiata = unisci(copia);
                const std::optional<std::string> dopo = ricompila(cambiata);
                if (!dopo) {
                    ++esito.rifiutate;
                    continue;
                }
                const std::uint32_t a = inizio + std::uint32_t(k);
                if (*dopo == cambiata || (*dopo == buona && Derivato(m, t, a, bit))) {
                    ++esito.tornate;
                    continue;
                }
                char d[64];
                std::snprintf(d, sizeof d, "0x%X: %02X -> %02X", a, prima, prima ^ bit);
                esito.diverse.push_back(d);
            }
        }
    }
    return esito;
}

}  // namespace parvela::test
