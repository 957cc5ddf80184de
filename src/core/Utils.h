#pragma once

#include "engine/base/Enum.h"
#include "engine/math/Color.h"
#include "script/LuaRef.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace dischost {

struct AndroidValue;
class KeyframeAnimation;
class Renderer;
class SceneObject;

/// "Unicode" is UTF-16. Unless the name says otherwise, the low byte comes first.
enum class TextEncoding { UTF8, ASCII, Unicode, BigEndianUnicode, UTF32 };
DISCHOST_ENUM(TextEncoding, UTF8, ASCII, Unicode, BigEndianUnicode, UTF32)

/// Odds and ends for the scripts and the host. What fails throws, unless it says otherwise.
class Utils {
public:
    using Texts = std::vector<std::string>;
    using TextCallback = std::function<void(const std::string&)>;

    struct TimeFormat {
        int day = 0;
        int hour = 0;
        int min = 0;
        int sec = 0;
    };

    // Restarting

    /// These two queue a restart, from any thread. The second also throws the downloaded content away.
    static void ForceHotUpdate();
    static void ForceCleanCache();
    /// Destroys the children of the scene object "SoundManager", which silences them.
    static void DestroyAllSound();

    // Files by path

    static std::string GenerateMD5File(const std::string& filePath);
    /// Adds the lines "name:digest". A line without a colon or a name that is there already ends that with an error.
    static void ParseFileList(std::string_view content, std::map<std::string, std::string>& dic);

    /// Appends the paths of the files directly in `path`, except those with one of the extensions, such as ".meta".
    static void GetCurAllFiles(const std::string& path, Texts& fileList, const Texts& filterExts = {});
    /// The same at any depth: a folder's own files come before those of its sub-folders.
    static void GetAllFiles(const std::string& path, Texts& fileList, const Texts& filterExts = {});

    /// No copy overwrites: a file that is in the way ends it with an error. This one puts the files of every depth
    /// directly into `destPath`, which must exist.
    static void CopyAllFiles(const std::string& sourcePath, const std::string& destPath);
    /// Copies the tree, and returns `index` plus the number of its files.
    static int CopyFolder(const std::string& sourcePath, const std::string& destPath, int index);
    static void CopyFullFolder(const std::string& sPath, const std::string& dPath) { CopyFolder(sPath, dPath, 0); }
    /// The same without the empty folders, and nothing at all when `sPath` is no folder.
    static void CopyFullFolder1(const std::string& sPath, const std::string& dPath);

    /// Hands the text of the file at `url` to `callBack`.
    static void DownloadLocalData(const std::string& url, const TextCallback& callBack);
    /// Replaces the file by the one line `info`.
    static void CreateOrOpenFile(const std::string& path, std::string_view info);
    /// Deletes the files "log<number>" in `path` whose number is below `time`. False at the first that will not go.
    static bool DeleteRecordFile(int time, const std::string& path);

    // Files in the writable data folder. These do nothing for an empty name or content, and never throw.

    /// Calls `callBack` once and at once, with "" for a file that cannot be read. What it throws is dropped.
    static void ReadTextFile(const std::string& fileName, const TextCallback& callBack);
    static void ReadTextFileInDirectory(const std::string& fileName, const std::string& dirName,
                                        const TextCallback& callBack);
    /// A write that fails leaves the old file whole.
    static void WriteTextFile(const std::string& fileName, std::string_view content);
    static void WriteTextFileInDirectory(const std::string& fileName, const std::string& dirName,
                                         std::string_view content);

    // Time, text and numbers, on any thread

    /// Since 1970 in UTC, rounded to seconds, or with false to milliseconds.
    static std::int64_t GetTimeStamp(bool bflag = true);
    /// Milliseconds since the start of the year 1, in local time.
    static std::int64_t GetCurrentMillisSecond();
    /// The same in 100 ns units.
    static std::int64_t GetCurrentTicks();
    /// Nothing for a negative count.
    static std::optional<TimeFormat> GetTimeFormat(int totalSec);

    /// `source` is UTF-8.
    static std::string Base64Encode(TextEncoding encodeType, std::string_view source);

    /// Reads "#RRGGBB" as one hexadecimal number, with or without the "#". An empty text gives transparent black, and
    /// one that is no such number opaque black.
    static Color StringToColor(std::string_view colorStr);
    /// The top byte is ignored.
    static Color IntToColor(std::uint32_t colorInt);

    /// The list as compact JSON, with a byte array as an array of numbers. With a nil in the list, it logs the elements
    /// and gives "[]". Main thread only.
    static std::string ConvertMsg2JsonStr(const std::vector<LuaValue>& list);

    /// -1 for NaN, -2 for an infinity, else 0.
    static int CheckNumberValid(double num);

    /// 2 on every platform, unlike `SystemInfoHelper::getPlatform`. The scripts keep 0 for an editor, and there is
    /// none.
    static int GetPlatform() { return 2; }

    // The phone

    /// The screen pixels that the on-screen keyboard covers.
    static float GetKeyboardHeight();
    static int GetAndroidKeyboardHeight();
    static float GetIOSKeyboardHeight();
    /// Of the display itself, whatever resolution the game is drawn in.
    static int GetAndroidPixelScreenHeight();

    static void updateAndroidAutoExitConfig(bool autoExit, bool autoHigher, int duration);

    // Effects on an object and its descendants: the active ones among them, depth first. No object does nothing.

    static void PlayParticleSystemsInChildren(SceneObject* obj);
    /// Each loses its live particles first.
    static void StopParticleSystemsInChildren(SceneObject* obj);
    static void ClearTrail(SceneObject* obj);
    /// Nothing for no object.
    static std::optional<std::vector<Renderer*>> GetRenderersInChildren(SceneObject* obj);
    /// The speed of each of its states.
    static void SetAnimationSpeed(KeyframeAnimation* ani, float speed);
    /// A hash map on the Android side; null for none.
    static AndroidValue dic2Map(const std::map<std::string, std::string>* dictionary);
};

} // namespace dischost
