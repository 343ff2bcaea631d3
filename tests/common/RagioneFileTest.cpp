#include "common/RagioneFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <future>
#include <string>

#include "common/OffsetLingua.h"
#include "platform/Processo.h"
#include "support/AllaFine.h"
#include "support/TempFolder.h"

namespace parvela {
namespace {

// The numbers a user meets most with a file; each has its own text in every language of the table.
constexpr int kComuni[] = {ENOENT, ENOTDIR, EACCES, EPERM, ENOSPC, EROFS, EIO, EISDIR, EINVAL, EFBIG,
                           ENAMETOOLONG, EMFILE, ENFILE, ELOOP, EILSEQ};
constexpr int kLingue[] = {0, 10000, 20000};

std::string Ragione(int offset, int numero) {
    comune::ImpostaOffsetLingua(offset);
    return comune::RagioneErrno(numero);
}

// Italian and Polish users read no English: neither the English row nor the system's own text.
TEST(FileReasons, CommonNumbersAreToldInTheInterfaceLanguage) {
    const test::AllaFine italiano([] { comune::ImpostaOffsetLingua(0); });
    for (const int n : kComuni) {
        SCOPED_TRACE(n);
        const std::string inglese = Ragione(10000, n);
        ASSERT_FALSE(inglese.empty());
        EXPECT_NE(inglese, std::strerror(n));
        for (const int offset : {0, 20000}) {
            const std::string r = Ragione(offset, n);
            EXPECT_FALSE(r.empty()) << offset;
            EXPECT_NE(r, inglese) << offset;
            EXPECT_EQ(r.find(std::strerror(n)), std::string::npos) << offset << ": " << r;
        }
        // German has no texts in the table: it reads the English ones, as every other caption.
        EXPECT_EQ(Ragione(30000, n), inglese);
    }
    // A number without a text of its own is told by the system, in every language.
    for (const int offset : kLingue) EXPECT_EQ(Ragione(offset, EBUSY), std::strerror(EBUSY)) << offset;
}

// A program that does not start is told why in the user's language: missing, not executable, or a
// file the system cannot run. The numbers come from real starts.
TEST(FileReasons, AProgramThatDoesNotStartIsToldWhyInEachLanguage) {
    const test::AllaFine italiano([] { comune::ImpostaOffsetLingua(0); });
    test::TempFolder home;
    test::WriteFileBytes(home / "senza-permesso", "#!/bin/sh\n");
    std::filesystem::permissions(home / "senza-permesso", std::filesystem::perms::owner_read);
    test::WriteFileBytes(home / "non-programma", "neither a script nor a program\n");
    std::filesystem::permissions(home / "non-programma", std::filesystem::perms::owner_all);
    const struct {
        std::filesystem::path programma;
        int numero;
    } casi[] = {{home / "manca", ENOENT}, {home / "senza-permesso", EACCES}, {home / "non-programma", ENOEXEC}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.programma.filename().string());
        const platform::EsitoProcesso e = platform::EseguiProcesso({c.programma.string()});
        ASSERT_FALSE(e.avviato);
        EXPECT_EQ(e.numero, c.numero);
        comune::ImpostaOffsetLingua(10000);
        const std::string inglese = comune::RagioneAvvio(e.numero);
        EXPECT_NE(inglese, std::strerror(e.numero));
        for (const int offset : {0, 20000}) {
            comune::ImpostaOffsetLingua(offset);
            const std::string r = comune::RagioneAvvio(e.numero);
            EXPECT_NE(r, inglese) << offset;
            EXPECT_EQ(r.find(std::strerror(e.numero)), std::string::npos) << offset << ": " << r;
        }
    }
}

TEST(FileReasons, NameTheFileAndTheBoundOfATooLargeOne) {
    const test::AllaFine italiano([] { comune::ImpostaOffsetLingua(0); });
    comune::ImpostaOffsetLingua(10000);
    EXPECT_EQ(comune::RagioneFile("/x/p.vrl", ENOENT), "/x/p.vrl: the file does not exist");
    EXPECT_EQ(comune::RagioneFile("/x/p.vrl", EFBIG, std::size_t(16) << 20),
              "/x/p.vrl: larger than a file of this kind may be (16 MB)");
    EXPECT_EQ(comune::RagioneErrno(EFBIG, 1000), "larger than a file of this kind may be (1000 B)");
    // A file system call's code is told the same way; a code of another kind keeps its own text.
    EXPECT_EQ(comune::RagioneCodice(std::make_error_code(std::errc::no_space_on_device)), Ragione(10000, ENOSPC));
    EXPECT_EQ(comune::RagioneCodice(std::error_code(EROFS, std::system_category())), Ragione(10000, EROFS));
    const std::error_code altro = std::make_error_code(std::future_errc::no_state);
    EXPECT_EQ(comune::RagioneCodice(altro), altro.message());
    const std::error_code invalido = std::make_error_code(std::errc::invalid_argument);
    EXPECT_EQ(comune::RagioneCodice(invalido), invalido.message());
}

// A refused write says why in the user's language and leaves the error number, the target unchanged.
TEST(FileReasons, ARefusedWriteSaysWhyInEachLanguage) {
    const test::AllaFine italiano([] { comune::ImpostaOffsetLingua(0); });
    test::TempFolder home;
    std::filesystem::create_directory(home / "cartella");
    test::WriteFileBytes(home / "sola.txt", "old");
    std::filesystem::permissions(home / "sola.txt", std::filesystem::perms::owner_read);
    struct Caso {
        std::filesystem::path file;
        int numero;
    } casi[] = {{home / "manca" / "f.txt", ENOENT}, {home / "cartella", EISDIR}, {home / "sola.txt", EACCES}};
    for (const int offset : kLingue) {
        comune::ImpostaOffsetLingua(offset);
        for (const Caso& c : casi) {
            SCOPED_TRACE(std::to_string(offset) + " " + c.file.string());
            std::string ragione;
            errno = 0;
            EXPECT_FALSE(comune::ScriviFile(c.file, "new", &ragione));
            EXPECT_EQ(errno, c.numero);
            EXPECT_EQ(ragione, c.file.string() + ": " + Ragione(offset, c.numero));
        }
    }
    EXPECT_EQ(test::ReadFileBytes(home / "sola.txt"), "old");
    EXPECT_TRUE(std::filesystem::is_directory(home / "cartella"));
    EXPECT_TRUE(comune::ScriviFile(home / "nuovo.txt", "new"));
    EXPECT_EQ(test::ReadFileBytes(home / "nuovo.txt"), "new");
}

}  // namespace
}  // namespace parvela
