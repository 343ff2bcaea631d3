/*
 * Reads a compiled S-record file back into bytes by address and checks that the image is well
 * formed. CaricaS20 verifies the records and fills a Memoria; Percorri then walks that memory from
 * the general data through the page, alarm and language lists to the items they point at. Pointers
 * are compared with the place where the preceding item ends, and finally the items found must
 * cover the stream without gaps. Problems are collected as texts while reading goes on. Record
 * errors stay in the Memoria and layout errors go into the Esito, so a caller has to look at both.
 */
#include "LettoreImmagine.h"

#include <algorithm>
#include <set>
#include <sstream>

namespace lettore {

namespace {

// Lower-case letters give -1 too, which is how the loader enforces upper-case records.
int H(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string X(std::uint32_t v) {
    std::ostringstream o;
    o << "0x" << std::hex << std::uppercase << v;
    return o.str();
}

}  // namespace

// A line that cannot be parsed is noted and skipped, but a wrong count or checksum is only noted
// and its bytes are still stored, so one run can report several faults.
Memoria CaricaS20(const std::string& testo) {
    Memoria m;
    size_t i = 0;
    while (i < testo.size()) {
        const size_t e = testo.find("\r\n", i);
        if (e == std::string::npos) {
            m.errori.push_back("line without CR LF at end of file");
            break;
        }
        const std::string r = testo.substr(i, e - i);
        i = e + 2;
        if (m.fine) m.errori.push_back("line after the end record");
        // The end record has a fixed form: count 03, address 0000, and checksum FC, the complement
        // of 03. It is not counted in righe.
        if (r == "S9030000FC") {
            m.fine = true;
            continue;
        }
        // Ten characters are the shortest S1 record: type, count, two address bytes and checksum.
        // For S2 this still leaves four bytes, enough for the address loop below to stay inside b.
        if (r.size() < 10 || r[0] != 'S' || (r[1] != '1' && r[1] != '2')) {
            m.errori.push_back("bad line " + r);
            continue;
        }
        std::vector<int> b;
        for (size_t k = 2; k + 1 < r.size(); k += 2) {
            const int a = H(r[k]), c = H(r[k + 1]);
            if (a < 0 || c < 0) {
                m.errori.push_back("not upper-case hex: " + r);
                b.clear();
                break;
            }
            b.push_back(a * 16 + c);
        }
        if (b.empty() || r.size() % 2) continue;
        const int aw = r[1] == '1' ? 2 : 3;
        if (m.larghezzaIndirizzo && m.larghezzaIndirizzo != aw) m.errori.push_back("mixed record types");
        m.larghezzaIndirizzo = aw;
        // The count covers what follows it: address, data and checksum, hence the size less one.
        if (b[0] != static_cast<int>(b.size()) - 1) m.errori.push_back("count field wrong: " + r);
        int s = 0;
        // The checksum is the complement of the low byte of the sum of all bytes before it. For
        // S104000041BA: 04 + 00 + 00 + 41 = 45, whose complement is BA.
        for (size_t k = 0; k + 1 < b.size(); ++k) s += b[k];
        if (((~s) & 0xFF) != b.back()) m.errori.push_back("checksum wrong: " + r);
        // Takes off the count, the checksum and the address. A short S2 record can come out at -1,
        // which is reported and stores nothing.
        const int dati = static_cast<int>(b.size()) - 2 - aw;
        if (dati < 0 || dati > 16) m.errori.push_back("record length: " + r);
        std::uint32_t a = 0;
        for (int k = 0; k < aw; ++k) a = a * 256 + std::uint32_t(b[size_t(1 + k)]);
        for (int k = 0; k < dati; ++k) {
            // On a repeated address the later byte replaces the earlier one.
            if (m.byte.count(a + std::uint32_t(k))) m.errori.push_back("address written twice: " + X(a + std::uint32_t(k)));
            m.byte[a + std::uint32_t(k)] = static_cast<std::uint8_t>(b[size_t(1 + aw + k)]);
        }
        ++m.righe;
    }
    return m;
}

namespace {

// Walks the image; every item found is recorded with its range and kind.
class Cammino {
public:
    Cammino(const Memoria& m, const Forma& f) : m_(m), f_(f) {}
    Esito Via();

private:
    // Held by reference, so the memory and the form must outlive the walk.
    const Memoria& m_;
    const Forma& f_;
    Esito e_;
    // An end equal to the start marks an open item, whose length only becomes known from the item
    // after it. The ordering by address is what lets Via check the tiling in one pass.
    std::map<std::uint32_t, std::pair<std::uint32_t, std::string>> voci_;  // start -> (end, kind)
    std::set<std::uint32_t> variabili_, tabelle_, immagini_;
    // Number of languages, read from the image at the start of Via. The table sizes in pages, keys
    // and alarms depend on it, so it must be set before any of them is walked.
    std::uint32_t L_ = 0;

    // Stops at 50 messages, since one wrong pointer can set off a long run of them; a full list
    // may therefore be incomplete.
    void Errore(const std::string& s) { if (e_.errori.size() < 50) e_.errori.push_back(s); }
    // A missing byte is reported and reads as 0, so the walk can go on.
    int B(std::uint32_t a) {
        auto it = m_.byte.find(a);
        if (it == m_.byte.end()) {
            Errore("read outside the image at " + X(a));
            return 0;
        }
        return it->second;
    }
    std::uint32_t N(std::uint32_t a, int n) {
        std::uint32_t v = 0;
        for (int i = 0; i < n; ++i) v = v * 256 + std::uint32_t(B(a + std::uint32_t(i)));
        return v;
    }
    // Shared items may be recorded again with the same range and kind. A differing second reading
    // is an error, and the first one is kept.
    void Voce(std::uint32_t da, std::uint32_t a, const std::string& tipo) {
        auto it = voci_.find(da);
        if (it != voci_.end()) {
            if (it->second.second != tipo || it->second.first != a)
                Errore("item at " + X(da) + " read as " + tipo + " and as " + it->second.second);
            return;
        }
        voci_[da] = {a, tipo};
    }
    void Atteso(std::uint32_t trovato, std::uint32_t atteso, const std::string& cosa) {
        if (trovato != atteso) Errore(cosa + ": " + X(trovato) + " where " + X(atteso) + " was expected");
    }
    std::uint32_t Testi(std::uint32_t a, int lingue);  // per-language text tables, returns end
    std::uint32_t Funzioni(std::uint32_t a);
    std::uint32_t Oggetti(std::uint32_t a);
    std::uint32_t TabellaTasti(std::uint32_t a);
    std::uint32_t Tasti(std::uint32_t a, std::uint32_t keys);
    std::uint32_t TestiFunzioniOggetti(std::uint32_t testata, std::uint32_t lingue, std::uint32_t ptrFunzioni,
                                       std::uint32_t ptrOggetti);
    void Pagina(std::uint32_t a);
    void Variabile(std::uint32_t a);
    void Immagine(std::uint32_t a);
    void AllarmeGrafico(std::uint32_t a);
};

// Layout: a count byte, then per text four bytes that are skipped and the characters up to a zero.
// One text "Hi" takes 1 + 4 + 2 + 1 = 8 bytes; an empty table is the single count byte.
std::uint32_t Cammino::Testi(std::uint32_t a, int lingue) {
    (void)lingue;
    const int n = B(a);
    std::uint32_t p = a + 1;
    for (int i = 0; i < n; ++i) {
        p += 4;
        // A text runs to its zero, however long: reading past the image ends it with an error.
        size_t guard = 0;
        while (B(p) != 0 && guard++ <= m_.byte.size()) ++p;
        ++p;
    }
    return p;
}

// The size of a record follows from its first byte, so they can only be stepped through in order.
// A pixel and a circle give 2 + 6 + 9 = 17 bytes.
std::uint32_t Cammino::Funzioni(std::uint32_t a) {
    const std::uint32_t n = N(a, 2);
    std::uint32_t p = a + 2;
    for (std::uint32_t i = 0; i < n; ++i) {
        const int k = B(p);
        p += k == f_.pixel ? 6 : k == f_.circle ? 9 : 10;
    }
    return p;
}

// In both entry widths the last four bytes point to an image. The images lie outside the table, so
// the end depends on the count alone: two mono entries end at a + 13.
std::uint32_t Cammino::Oggetti(std::uint32_t a) {
    const int n = B(a);
    const std::uint32_t w = f_.colori ? 8 : 6;
    for (int i = 0; i < n; ++i) Immagine(N(a + 1 + w * std::uint32_t(i) + w - 4, 4));
    return a + 1 + w * std::uint32_t(n);
}

// Two bit masks, of 16 and 32 bits, say which keys have an entry; each set bit adds seven bytes.
// Three set bits give 6 + 21 = 27 bytes, none gives 6.
std::uint32_t Cammino::TabellaTasti(std::uint32_t a) {
    const std::uint32_t ms = N(a, 2), mf = N(a + 2, 4);
    const int bit = __builtin_popcount(ms) + __builtin_popcount(mf);
    return a + 6 + 7 * std::uint32_t(bit);
}

std::uint32_t Cammino::Tasti(std::uint32_t a, std::uint32_t) {
    const int k = B(a);
    const std::uint32_t c = f_.colori ? 2 : 1;
    // Size of a key record with its four coordinates, which are one byte wide in mono and two in
    // colour: 24 or 28 bytes.
    const std::uint32_t r = 2 + 4 * c + 4 + 14;
    std::uint32_t x = a + 1 + 4 * std::uint32_t(k);
    for (int i = 0; i < k; ++i) {
        ++e_.tasti;
        Atteso(N(a + 1 + 4 * std::uint32_t(i), 4), x, "key_list");
        const int attr = B(x + 1);
        const bool figura =
            std::find(f_.formeTasto.begin(), f_.formeTasto.end(), attr - f_.image) != f_.formeTasto.end();
        const std::uint32_t face = N(x + 2 + 4 * c, 4);
        // A picture key points to an image stored elsewhere, so the next record follows at once. A
        // text key has its face right behind the record: one pointer per language, then the
        // tables, and the next key starts after the last of them.
        if (figura) {
            Immagine(face);
            x += r;
            continue;
        }
        if (attr & 0x80) Errore("text key with bit 7 set");
        Atteso(face, x + r, "face_ptr");
        std::uint32_t p = face + 4 * L_;
        for (std::uint32_t l = 0; l < L_; ++l) {
            Atteso(N(face + 4 * l, 4), p, "face_lang");
            p = Testi(p, 1);
        }
        x = p;
    }
    return x;
}

// Text tables of every language (pointers at `lingue`), then the function and object tables, each
// where its pointer says; returns the end of the object table.
std::uint32_t Cammino::TestiFunzioniOggetti(std::uint32_t testata, std::uint32_t lingue, std::uint32_t ptrFunzioni,
                                            std::uint32_t ptrOggetti) {
    // Goes on from the computed position and not from the pointer read, so a wrong pointer gives
    // its own error without misplacing the tables after it.
    std::uint32_t p = testata;
    for (std::uint32_t l = 0; l < L_; ++l) {
        Atteso(N(lingue + 4 * l, 4), p, "text table of a language");
        p = Testi(p, 1);
    }
    Atteso(N(ptrFunzioni, 4), p, "function table pointer");
    p = Funzioni(p);
    Atteso(N(ptrOggetti, 4), p, "object table pointer");
    return Oggetti(p);
}

void Cammino::Pagina(std::uint32_t t) {
    ++e_.pagine;
    std::uint32_t fine;
    if (!f_.grafico) {
        Atteso(N(t + 6, 4), t + 22, "text_ptr");
        // Text pages store one byte per cell and language: with 8 cells and 2 languages the
        // variable list starts at t + 38.
        const std::uint32_t vars = t + 22 + std::uint32_t(f_.celle) * L_;
        Atteso(N(t + 10, 4), vars, "vars_ptr");
        const int nv = B(vars);
        for (int i = 0; i < nv; ++i) Variabile(N(vars + 1 + 6 * std::uint32_t(i) + 2, 4));
        const std::uint32_t kp = vars + 1 + 6 * std::uint32_t(nv);
        Atteso(N(t + 14, 4), kp, "keyp_ptr");
        const std::uint32_t kr = TabellaTasti(kp);
        Atteso(N(t + 18, 4), kr, "keyr_ptr");
        fine = TabellaTasti(kr);
    } else {
        Atteso(N(t + 6, 4), t + 34, "text_ptr");
        // The header is 34 bytes: six, then seven pointers of four. The language pointers follow
        // it, and the first text table comes after those.
        std::uint32_t p = TestiFunzioniOggetti(t + 34 + 4 * L_, t + 34, t + 10, t + 14);
        Atteso(N(t + 18, 4), p, "vars_ptr");
        const int nv = B(p);
        const std::uint32_t w = f_.colori ? 8 : 6;
        for (int i = 0; i < nv; ++i) Variabile(N(p + 1 + w * std::uint32_t(i) + w - 4, 4));
        p += 1 + w * std::uint32_t(nv);
        Atteso(N(t + 22, 4), p, "keyp_ptr");
        p = TabellaTasti(p);
        Atteso(N(t + 26, 4), p, "keyr_ptr");
        p = TabellaTasti(p);
        Atteso(N(t + 30, 4), p, "keys_ptr");
        fine = Tasti(p, p);
    }
    Voce(t, fine, "page");
}

// Several cells or pages may point to the same record; it is counted and followed once.
void Cammino::Variabile(std::uint32_t a) {
    if (!variabili_.insert(a).second) return;
    ++e_.variabili;
    // The low three bits are masked off, so 0x79 is treated as form 0x78.
    const int form = B(a + 3) & 0xF8;
    std::uint32_t fine = a + 39;
    const std::uint32_t dp = N(a + 32, 4);
    if (form == 0x70 || form == 0x78) {
        Atteso(dp, a + 39, "object list pointer");
        const std::int32_t lo = static_cast<std::int32_t>(N(a + 8, 4)), hi = static_cast<std::int32_t>(N(a + 12, 4));
        // Form 0x78 has two image pointers; 0x70 has one for each value from lo to hi, so -1 to 2
        // gives four. The 64-bit sum keeps the widest range from overflowing, and a reversed range
        // gives none. A zero pointer means no image.
        std::int64_t n = form == 0x78 ? 2 : std::int64_t(hi) - lo + 1;
        if (n < 0) n = 0;
        for (std::int64_t i = 0; i < n; ++i) {
            const std::uint32_t img = N(a + 39 + 4 * std::uint32_t(i), 4);
            if (img != 0) Immagine(img);
        }
        fine += 4 * std::uint32_t(n);
    } else if (form == 0x60 || form == 0x68 || form == 0xD8 || form == 0xF0) {
        // The table's length is not stated in the record, so it is entered as an open item.
        // Variables may share one, provided they agree on its kind.
        if (dp != 0) {
            tabelle_.insert(dp);
            Voce(dp, dp, form == 0x68 ? "bit-string table" : "string table");
        }
    }
    Voce(a, fine, "variable");
}

void Cammino::Immagine(std::uint32_t a) {
    if (!immagini_.insert(a).second) return;
    ++e_.immagini;
    // The bitmap can be longer than its header says: its end is where the next item starts.
    Voce(a, a, "image");
}

// A 16-byte header with three pointers from offset 4, then the same language, function and object
// layout as a graphic page.
void Cammino::AllarmeGrafico(std::uint32_t a) {
    ++e_.allarmi;
    Atteso(N(a + 4, 4), a + 16, "a_txt");
    const std::uint32_t p = TestiFunzioniOggetti(a + 16 + 4 * L_, a + 16, a + 8, a + 12);
    Voce(a, p, "graphic alarm");
}

Esito Cammino::Via() {
    const std::uint32_t o = f_.origine;
    // General data.
    L_ = N(o + 0x84, 2);
    const std::uint32_t P = N(o + 0x86, 2);
    const std::uint32_t A = f_.senzaDisplay ? 0 : N(o + 0x88, 2);
    const std::uint32_t base = o + 0x100;
    const std::uint32_t lang = N(base, 4), pagine = N(base + 4, 4), all = N(base + 8, 4);
    Atteso(pagine, base + 12, "page_list");
    Atteso(all, base + 12 + 4 * P, "all_list");
    // The alarm list has one entry even when there are no alarms. With 2 pages and no alarms the
    // lists start at base + 12, base + 20 and base + 24.
    const std::uint32_t A1 = std::max<std::uint32_t>(A, 1);
    Atteso(lang, all + 4 * A1, "lang_list");
    const std::uint32_t fineListe = lang + 10 * L_;
    Voce(base, fineListe, "list block");
    std::uint32_t atteso = fineListe;
    for (std::uint32_t n = 0; n < P; ++n) {
        // The first page must follow the lists directly, and each later one must start where the
        // page before it ended.
        const std::uint32_t t = N(pagine + 4 * n, 4);
        Atteso(t, atteso, "page entry");
        Pagina(t);
        atteso = voci_.count(t) ? voci_[t].first : t;
    }
    // The stream ends where the last item ends; everything between must be accounted for.
    std::uint32_t fineFlusso = base;
    while (m_.byte.count(fineFlusso)) ++fineFlusso;
    if (A == 0 || !f_.grafico) {
        for (std::uint32_t n = 0; n < A1; ++n) {
            const std::uint32_t al = N(all + 4 * n, 4);
            if (A == 0) Atteso(al, fineFlusso, "empty alarm list entry");
            else if (!f_.grafico) Voce(al, al + std::uint32_t(f_.celle) * L_, "text alarm"), ++e_.allarmi;
        }
    } else {
        // Has to run before the tiling below, which would otherwise see the alarms' bytes as gaps.
        for (std::uint32_t n = 0; n < A; ++n) AllarmeGrafico(N(all + 4 * n, 4));
    }
    // Text alarms of a graphic project and tables are found by tiling: an open item (image, table)
    // runs to the next item found.
    std::uint32_t p = base;
    for (auto it = voci_.begin(); it != voci_.end(); ++it) {
        auto& [da, v] = *it;
        if (da != p && p != 0) Errore("gap or overlap before " + v.second + " at " + X(da) + " (previous end " + X(p) + ")");
        std::uint32_t fine = v.first;
        if (fine == da) {  // open item: runs to the next one
            auto nx = std::next(it);
            fine = nx == voci_.end() ? fineFlusso : nx->first;
            if (fine <= da) Errore("empty " + v.second + " at " + X(da));
            if (v.second == "image") {
                // A colour image is exactly a 4-byte header and one byte per pixel, 6 bytes for 2
                // x 1. A mono bitmap may differ from its header, so only room for the two header
                // bytes is required.
                const std::uint32_t w = f_.colori ? N(da, 2) : std::uint32_t(B(da));
                const std::uint32_t h = f_.colori ? N(da + 2, 2) : std::uint32_t(B(da + 1));
                if (f_.colori && fine - da != 4 + w * h) Errore("colour image size at " + X(da));
                if (!f_.colori && fine - da < 2) Errore("mono image size at " + X(da));
            }
            // Counted here and not in Variabile, so a table shared by several variables counts
            // once.
            if (v.second == "string table") ++e_.stringhe;
        }
        p = fine;
    }
    if (p != fineFlusso) Errore("stream ends at " + X(fineFlusso) + " but the items end at " + X(p));
    e_.fine = fineFlusso;
    return e_;
}

}  // namespace

Esito Percorri(const Memoria& m, const Forma& f) {
    // S1 records carry the low 16 bits of the origin: put the blocks placed from it back at their
    // full addresses, as the pointers name them.
    const std::uint32_t basso = f.origine & 0xFFFF;
    // Three-byte addresses, or an origin that fits in 16 bits, need no shift.
    if (m.larghezzaIndirizzo != 2 || f.origine == basso) return Cammino(m, f).Via();
    Memoria t = m;
    t.byte.clear();
    // With origin 0x18000, address 0x8010 becomes 0x18010, while 0x4000 lies below the origin's
    // low part and stays where it is.
    for (const auto& [a, v] : m.byte) t.byte[a >= basso ? a - basso + f.origine : a] = v;
    return Cammino(t, f).Via();
}

}  // namespace lettore
