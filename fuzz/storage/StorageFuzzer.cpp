// Whatever a disk holds in the files that the host reads at launch: the first byte chooses the preferences, the
// settings or the package's package.json, and the rest is the file.
#include "engine/base/Application.h"
#include "engine/base/Global.h"
#include "engine/storage/Files.h"
#include "engine/storage/PackageInfo.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Settings.h"

#include <cstdlib>
#include <filesystem>

using namespace dischost;

namespace {

const std::string& Folder()
{
    static const std::string folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "storage-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        return pattern;
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const GlobalScope globals;
    const std::string_view text(data + 1, size - 1);
    try {
        switch (data[0] % 3) {
        case 0: {
            Global<Application>().privateFolder = Folder();
            Files::Write(Folder() + "/preferences", text);
            Preferences& preferences = Global<Preferences>();
            preferences.SetString("after", preferences.GetString("before"));
            break;
        }
        case 1:
            Files::Write(Folder() + "/settings.json", text);
            Settings::Read(Folder() + "/settings.json").Xor("text");
            break;
        default:
            Files::Write(Folder() + "/" + std::string(PackageInfo::kFileName), text);
            PackageInfo::Read(Folder());
            break;
        }
    } catch (const std::exception&) {
    }
    return 0;
}
