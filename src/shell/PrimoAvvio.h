#pragma once
#include <filesystem>
#include <functional>

namespace parvela::shell {

// True when some line of the marker is exactly "PRIMO AVVIO" (a CR before the line end is not part
// of the line).
bool MarcatorePrimoAvvio(const std::filesystem::path& marcatore);

// Whether the start-up runs the first-start check: the marker exists or the reference image is missing.
bool ServeVerificaPrimoAvvio(const std::filesystem::path& cartella);

// Unpacks Sys_Trv.zip into the folder. Entries are unpacked into a staging folder inside the
// program folder first and only plain files and folders are moved in, so no entry (absolute,
// "..", or through a link) can land outside the program folder. False when nothing could be unpacked.
bool UnZip(const std::filesystem::path& cartella);

// The first-start check: when the marker asks for it or the reference image is missing, asks the
// language, unpacks the archive and writes "FATTO" into the marker (also when unpacking failed,
// so only the missing image brings the check back); an archive that is there but cannot be unpacked
// is named in a message. Returns whether it ran.
struct EsitoPrimoAvvio {
    bool eseguito = false;
    bool scompattato = false;
    bool marcatoreScritto = false;
};
EsitoPrimoAvvio VerificaPrimoAvvio(const std::filesystem::path& cartella, const std::function<void()>& sceltaLingua);

}  // namespace parvela::shell
