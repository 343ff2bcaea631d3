#include "text/TabellaCsv.h"

#include "common/CaratteriTerminale.h"
#include "common/FileEsterno.h"
#include "common/Testo.h"

namespace parvela::text {

namespace {

constexpr std::int16_t kVerso1251 = 1, kDa1251 = 0;

char Mappa(char c, std::int16_t verso) {
    return static_cast<char>(comune::ConvertiSimileCirillico(static_cast<unsigned char>(c), verso));
}

std::string Mappato(std::string_view s, std::int16_t verso) {
    std::string r(s);
    for (char& c : r) c = Mappa(c, verso);
    return r;
}

struct Lettura {
    bool cambia = true;  // false: the row keeps its text
    std::string testo;
};

// One line as a row text. The first and the last character of a quoted line are its quotes,
// whatever the last one is: nothing inside a text is escaped.
Lettura LeggiLinea(std::string_view l, bool cirillico) {
    Lettura r;
    if (l == "\"\"") return r;
    if (l.size() >= 3 && l.front() == '"') {
        const std::string_view dentro = l.substr(1, l.size() - 2);
        r.testo = cirillico ? Mappato(dentro, kDa1251) : std::string(dentro);
        return r;
    }
    if (!cirillico) return r.testo = std::string(l), r;
    if (l == ";") return r.cambia = false, r;
    if (l.size() <= 2) return r.testo = std::string(l), r;
    r.testo = Mappato(l.front() == ';' ? l.substr(1) : l, kDa1251);
    return r;
}

}  // namespace

bool LinguaCirillica(std::string_view nome) {
    const std::string m = comune::Maiuscolo(nome);
    return m.find("CIRILLICO") != std::string::npos || m.find("RUSS") != std::string::npos;
}

EsitoCsv EsportaCsv(const std::vector<std::string>& righe, bool cirillico, std::string& bytes) {
    EsitoCsv e;
    std::string out;
    for (std::size_t i = 0; i < righe.size(); ++i) {
        const std::string& t = righe[i];
        // A line end inside a text would read back as two rows, every row after it one further on.
        if (t.find_first_of("\r\n") != std::string::npos) {
            e.ok = false;
            e.riga = i + 1;
            e.motivo = "the text holds a line end";
            return e;
        }
        const std::string scritto = cirillico ? Mappato(t, kVerso1251) : t;
        if (cirillico && Mappato(scritto, kDa1251) != t) e.righePerse.push_back(i + 1);
        out += '"';
        out += scritto;
        out += "\"\r\n";
    }
    bytes = std::move(out);
    return e;
}

EsitoCsv ImportaCsv(std::string_view bytes, bool cirillico, std::vector<std::string>& righe) {
    EsitoCsv e;
    // A file that opens with a byte-order mark holds its characters in two or more bytes each: read
    // byte by byte, every row would take the mark or the extra bytes as characters of its text.
    for (const std::string_view segno : {std::string_view("\xEF\xBB\xBF"), std::string_view("\xFF\xFE"),
                                         std::string_view("\xFE\xFF")})
        if (bytes.substr(0, segno.size()) == segno) {
            e.ok = false;
            e.altraCodifica = true;
            e.motivo = "the file is written in Unicode (it begins with a byte-order mark), not one byte per character";
            return e;
        }
    // The rows change only once the whole file has read: a refused line leaves none half imported.
    // Rows and lines are counted in full, so a table past 32767 rows goes out and comes back whole.
    std::vector<std::string> nuove = righe;
    // Lines beyond the rows are never looked at, so a file of endless line ends costs nothing.
    std::size_t k = 0;
    for (const std::string_view linea : comune::RigheTesto(bytes)) {
        if (k >= nuove.size()) break;
        ++k;
        if (linea.empty()) continue;
        // Nothing is escaped, so the last character of a quoted line is taken as its quote: a line cut
        // short or edited by hand would lose a character of its text without a word.
        if (linea.size() >= 3 && linea.front() == '"' && linea.back() != '"') {
            e.ok = false;
            e.riga = k;
            e.motivo = "the line opens with a double quote and does not close with one";
            return e;
        }
        // A line as the export writes the row's text leaves the row alone: code page 1251 does not give
        // every terminal code back (the Cyrillic keyboard's digits among them).
        if (cirillico && linea.size() >= 2 && linea.front() == '"' && linea.back() == '"' &&
            linea.substr(1, linea.size() - 2) == Mappato(nuove[k - 1], kVerso1251))
            continue;
        Lettura r = LeggiLinea(linea, cirillico);
        if (r.cambia) nuove[k - 1] = std::move(r.testo);
    }
    righe = std::move(nuove);
    return e;
}

EsitoCsv ImportaCsvDaFile(const std::filesystem::path& file, bool cirillico, std::vector<std::string>& righe) {
    const comune::LetturaEsterna l = comune::LeggiFileEsterno(file, comune::TipoFileEsterno::TabellaCsv);
    if (!l.ok) {
        EsitoCsv e;
        e.ok = false;
        e.motivo = l.errore;
        e.numero = l.numero;
        return e;
    }
    return ImportaCsv(l.bytes, cirillico, righe);
}

}  // namespace parvela::text
