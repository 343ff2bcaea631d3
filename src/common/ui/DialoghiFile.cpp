#include "common/ui/DialoghiFile.h"

#include <QComboBox>
#include <QFileDialog>
#include <QSignalBlocker>
#include <filesystem>

#include "common/Codifica.h"
#include "common/OffsetLingua.h"
#include "common/Testo.h"
#include "platform/MessageSink.h"
#include "platform/ProgramFolder.h"
#include "platform/SettingsStore.h"

namespace parvela::comune::ui {
namespace fs = std::filesystem;

std::string EstraiPercorso(const std::string& percorso) {
    const size_t i = percorso.find_last_of("\\:/");
    return i == std::string::npos ? std::string() : percorso.substr(0, i + 1);
}

std::string EstraiNomeFile(const std::string& percorso) {
    const size_t i = percorso.find_last_of("\\:/");
    return i == std::string::npos ? percorso : percorso.substr(i + 1);
}

std::string NomeFileBreve(const std::string& percorso) {
    const size_t i = percorso.find_last_of('\\');
    return i == std::string::npos ? percorso : percorso.substr(i + 1);
}

int GetNameFile(QWidget* padre, std::string& cartella, std::string& nome, const std::string& filtro,
                const std::string& chiave) {
    std::error_code ec;
    bool conFile = false;
    if (!cartella.empty() && fs::is_directory(cartella, ec))
        for (const auto& e : fs::directory_iterator(cartella, ec))
            if (e.is_regular_file(ec)) {
                conFile = true;
                break;
            }
    const std::string inizio = conFile ? cartella : platform::ProgramFolder().string();
    const std::string proposto = conFile ? nome : EstraiNomeFile(nome);
    // "Description|pattern|..." as the callers write it, to Qt's "Description (pattern);;...".
    QStringList voci;
    const QStringList parti = QString::fromStdString(filtro).split('|');
    for (int i = 0; i + 1 < parti.size(); i += 2) {
        QString modelli = parti[i + 1];
        modelli.replace(';', ' ');
        voci << parti[i] + " (" + modelli.simplified() + ")";
    }
    QFileDialog d(padre, QString::fromUtf8(TestoLingua(214).data(), TestoLingua(214).size()),
                  QString::fromStdString(DaSingoloByte(inizio)), voci.join(";;"));
    d.setObjectName("dlgFile");
    d.setFileMode(QFileDialog::ExistingFile);
    d.setOption(QFileDialog::DontUseNativeDialog);
    if (!proposto.empty()) d.selectFile(QString::fromStdString(DaSingoloByte(proposto)));
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return 0;
    const std::string scelto = ASingoloByte(d.selectedFiles().front().toStdString());
    if (!fs::is_regular_file(scelto, ec)) {
        platform::MessaggioRisorsa(211, 203, platform::Stile::Critical | platform::Stile::OkCancel);
        return 7;
    }
    nome = scelto;
    cartella = EstraiPercorso(scelto);
    platform::SaveSetting("Inizializzazione", chiave, cartella);
    return 1;
}

bool VerificaEsistenzaFile(const std::string& percorso) {
    std::error_code ec;
    if (fs::is_regular_file(percorso, ec)) return true;
    platform::MsgBox(std::string(TestoLingua(156)) + DaSingoloByte(percorso) + std::string(TestoLingua(157)),
                     platform::Stile::Critical, std::string(TestoLingua(203)));
    return false;
}

void SelezionaVoceCombo(QComboBox* box, const std::string& testo) {
    const QSignalBlocker blocco(box);
    box->setCurrentIndex(-1);
    const int n = box->count();
    for (int k = 1; k <= n; ++k) {
        const int i = k % n;
        if (UgualiSenzaMaiuscole(box->itemText(i).toStdString(), testo)) {
            box->setCurrentIndex(i);
            return;
        }
    }
}

}  // namespace parvela::comune::ui
