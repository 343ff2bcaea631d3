// The printing module the program loads against the same code linked into this test: the module is
// the one built beside the program, and hands over the same printer operations.
#include <gtest/gtest.h>

#include <QPrinter>
#include <filesystem>
#include <string>

#include "common/ui/StampanteQt.h"
#include "platform/ModuloCondiviso.h"
#include "support/TempFolder.h"

namespace parvela::comune::ui {
namespace {

namespace fs = std::filesystem;

// Asks the module for its exported entry by name and calls it to get the table of printer
// functions. Null means the lookup failed, with the reason left in errore for the caller to show.
const FunzioniModuloStampa* DalModulo(std::string* errore) {
    const fs::path modulo = fs::path(PARVELA_BIN_DIR) / kModuloStampa;
    using Entrata = const FunzioniModuloStampa* (*)();
    void* s = platform::SimboloDiModulo(modulo, "parvela_funzioni_stampa", errore);
    // The symbol arrives untyped, so nothing checks this cast: Entrata must match the entry's real
    // signature.
    return s ? reinterpret_cast<Entrata>(s)() : nullptr;
}

TEST(PrintingModule, TheModuleBesideTheProgramDoesWhatTheLinkedCodeDoes) {
    std::string errore;
    const FunzioniModuloStampa* modulo = DalModulo(&errore);
    ASSERT_NE(modulo, nullptr) << errore;
    const FunzioniModuloStampa* collegato = FunzioniStampa();
    ASSERT_NE(collegato, nullptr);
    // One shared address would mean the loop below compares the linked code with itself.
    ASSERT_NE(modulo, collegato) << "the module's own code, not this test's";

    test::TempFolder cartella;
    const QString pdf = QString::fromStdString((cartella / "uscita.pdf").string());
    QPrinter* daModulo = modulo->crea();
    QPrinter diretta(QPrinter::HighResolution);
    // Each side's operations on the other's printer read and set what QPrinter itself does.
    for (const auto& [f, p] : {std::pair{modulo, &diretta}, std::pair{collegato, daModulo}}) {
        // Both passes expect the resolution of diretta, so the second also checks how the module's
        // crea set up its printer.
        EXPECT_EQ(f->risoluzione(p), diretta.resolution());
        EXPECT_EQ(f->pdf(p), p->outputFormat() == QPrinter::PdfFormat);
        f->impostaFile(p, pdf);
        EXPECT_EQ(p->outputFileName(), pdf);
        EXPECT_EQ(f->file(p), pdf);
        EXPECT_TRUE(f->pdf(p));
        f->impostaFile(p, {});
        EXPECT_EQ(f->pdf(p), p->outputFormat() == QPrinter::PdfFormat);
        EXPECT_EQ(f->file(p), QString());
    }
    EXPECT_EQ(daModulo->resolution(), diretta.resolution());
    // The printer goes back to the module that created it. The checks since crea are EXPECTs, so a
    // failed one still reaches this release.
    modulo->distruggi(daModulo);
}

TEST(PrintingModule, AModuleThatCannotBeLoadedSaysWhy) {
    test::TempFolder cartella;
    // This file exists but is no library, a different failure from missing.so, which is never
    // created.
    test::WriteFileBytes(cartella / kModuloStampa, "not a module");
    for (const fs::path& modulo : {cartella / "missing.so", cartella / kModuloStampa}) {
        std::string errore;
        EXPECT_EQ(platform::SimboloDiModulo(modulo, "parvela_funzioni_stampa", &errore), nullptr);
        EXPECT_NE(errore.find(modulo.string()), std::string::npos) << errore;
    }
    std::string errore;
    // Here the module itself is the real one and only the entry is absent, so the message must
    // name the entry.
    EXPECT_EQ(platform::SimboloDiModulo(fs::path(PARVELA_BIN_DIR) / kModuloStampa, "no_such_entry", &errore), nullptr);
    EXPECT_NE(errore.find("no_such_entry"), std::string::npos) << errore;
}

}  // namespace
}  // namespace parvela::comune::ui
