#pragma once
// The main window with a program folder of its own, its printouts going to a PDF in that folder.
#include <gtest/gtest.h>

#include <QPrinter>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "ladder/StatoLadder.h"
#include "ladder/ui/DialoghiLadderQt.h"
#include "ladder/ui/frmPrincipale.h"
#include "platform/HiResTimer.h"
#include "platform/MessageSink.h"
#include "print/ui/frmPrint.h"
#include "project/ui/DocumentoQt.h"
#include "support/BancoPrincipale.h"
#include "support/Modali.h"
#include "support/TempFolder.h"

namespace parvela::stampa::ui {
namespace {

namespace fs = std::filesystem;

// What a command prints, with its output cut to the first `massimo` bytes.
std::string Uscita(const std::string& comando) {
    std::string r;
    if (FILE* f = popen(comando.c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, f)) > 0) r.append(buf, n);
        pclose(f);
    }
    return r;
}

class BancoStampa : public ::testing::Test {
protected:
    void SetUp() override {
        test::CopiaCartellaProgramma(cartella.path());
        test::PreparaStatoProgramma(cartella.path(), 10000);
        platform::HiResTimer::Instance().SetScale(50);
        test::ApriFinestraPrincipale(main, cartella.path());
        ladder::ui::ImpostaSceltaStampante([this](QPrinter& p, QWidget*) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(QString::fromStdString(pdf.string()));
            return true;
        });
    }
    void TearDown() override {
        ladder::ui::ImpostaSceltaStampante({});
        if (QWidget* l = ladder::ui::FinestraLadderAperta()) delete l;
        test::RipristinaStatoProgramma(main);
        ladder::ResetLadder();
        platform::HiResTimer::Instance().Reset();
    }
    void Apri(const char* nome) {
        const fs::path file = cartella / nome;
        fs::copy_file(fs::path(PARVELA_TEST_DATA) / "real" / nome, file);
        ASSERT_TRUE(main->caricaProgetto(file.string()));
        messaggi.messaggi.clear();
    }
    progetto::DocumentoProgetto& Documento() { return main->Documento().Documento(); }
    // Answers the print selection: `scelta` sets it, then the print button.
    void Scegli(std::function<void(frmPrint&)> scelta = {}) {
        test::AllaProssimaModale([scelta](QWidget* w) {
            auto* d = qobject_cast<frmPrint*>(w);
            ASSERT_NE(d, nullptr) << w->objectName().toStdString();
            if (scelta) scelta(*d);
            d->cmdStampa[1]->click();
        });
    }
    // The PDF's text with every run of blanks as one blank: the exact spacing is the recording
    // surface's to check, the PDF tools place words by their position.
    std::string Testo() {
        std::string r;
        for (char c : Uscita("pdftotext -layout '" + pdf.string() + "' - 2>/dev/null"))
            if (c != ' ' || r.empty() || r.back() != ' ') r += c;
        return r;
    }
    fs::path Rendi(int foglio) {
        const fs::path radice = cartella / "foglio";
        Uscita("pdftoppm -r 50 -png -f " + std::to_string(foglio) + " -l " + std::to_string(foglio) + " -singlefile '" +
               pdf.string() + "' '" + radice.string() + "'");
        return radice.string() + ".png";
    }

    test::TempFolder cartella;
    fs::path pdf = cartella / "stampa.pdf";
    platform::RecordingMessageSink messaggi;
    std::unique_ptr<shell::ui::MDIMain> main;
};

}  // namespace
}  // namespace parvela::stampa::ui
