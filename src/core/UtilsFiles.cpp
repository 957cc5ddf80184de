/*
 * Lists, copies, reads, writes and deletes files, either by a path as given or by a name under the
 * writable data folder. Folder copies go through Tree, which records the whole source in its
 * constructor before CopyTo or CopyFiles writes anything. The functions that take a full path
 * mostly let errors out to the caller. Those for the data folder do their work inside Quietly,
 * which logs an exception and turns it into false.
 */
#include "core/DebugHelper.h"
#include "core/Utils.h"
#include "engine/base/Application.h"
#include "engine/base/Error.h"
#include "engine/base/Global.h"
#include "engine/base/Text.h"
#include "engine/math/Scalar.h"
#include "engine/storage/Files.h"
#include "engine/storage/Md5.h"

#include <algorithm>

namespace dischost {
namespace {

std::string Join(const std::string& folder, std::string_view name)
{
    return folder + (folder.ends_with('/') ? "" : "/") + std::string(name);
}

std::string InDataFolder(const std::string& name)
{
    return Join(Global<Application>().dataFolder, name);
}

void RequireFolder(const std::string& path)
{
    if (!Files::IsFolder(path))
        Fail("there is no folder {}", path);
}

std::string_view ExtensionOf(std::string_view name)
{
    // Without a dot, rfind gives npos, which min caps at the size, so substr returns an empty text
    // instead of throwing. "a.png.meta" gives ".meta", and "README" gives "".
    return name.substr(std::min(name.rfind('.'), name.size()));
}

/// A folder and its descendants, depth first. Copies list them beforehand, so that one into its own source ends.
struct Tree {
    struct Folder {
        std::string path; ///< from the root, with a slash at the end unless it is empty
        std::vector<std::string> files;
    };

    explicit Tree(std::string rootFolder) : root(std::move(rootFolder))
    {
        RequireFolder(root);
        Add("");
    }

    // Records the folder before its sub-folders. A root that holds b, which holds c, gives the
    // paths "", "b/" and "b/c/".
    void Add(const std::string& path)
    {
        folders.push_back({path, Files::List(Join(root, path))});
        for (const std::string& name : Files::ListFolders(Join(root, path)))
            Add(path + name + "/");
    }

    void CopyFiles(const Folder& folder, const std::string& destination) const
    {
        for (const std::string& name : folder.files) {
            const std::string copy = Join(destination, name);
            // Checked file by file as the copy goes on, so files copied before the clash stay in
            // the destination.
            if (Files::IsFile(copy))
                Fail("cannot copy to {}: the file exists", copy);
            Files::Write(copy, Files::Read(Join(root, folder.path + name)));
        }
    }

    /// Returns the number of files.
    double CopyTo(const std::string& destination, bool withEmptyFolders) const
    {
        // Join would turn an empty destination into "/", and the copy would land at the root of
        // the file system.
        if (destination.empty())
            Fail("cannot copy {} to an empty path", root);
        // A double, so that CopyFolder adds its index without overflowing an int, and ToInt
        // converts only the final sum.
        double count = 0;
        for (const Folder& folder : folders) {
            // A folder that holds nothing but sub-folders counts as empty here. It comes into
            // being only as the parent of a deeper folder that has files.
            if (withEmptyFolders || !folder.files.empty())
                Files::MakeFolders(Join(destination, folder.path));
            CopyFiles(folder, Join(destination, folder.path));
            count += static_cast<double>(folder.files.size());
        }
        return count;
    }

    std::string root;
    std::vector<Folder> folders;
};

// Runs the step and tells whether it reached its end. An exception cuts the step short, so the
// rest of it is skipped.
template <class Step>
bool Quietly(Step step)
{
    try {
        step();
        return true;
    } catch (const std::exception& e) {
        DebugHelper::LogError(e.what());
        return false;
    }
}

} // namespace

std::string Utils::GenerateMD5File(const std::string& filePath)
{
    try {
        return Md5::Of(Files::Read(filePath));
    } catch (const std::exception& e) {
        Fail("GenerateMD5File() fail, error:{}", e.what());
    }
}

void Utils::ParseFileList(std::string_view content, std::map<std::string, std::string>& dic)
{
    for (const std::string_view line : SplitNonEmpty(content, "\r\n")) {
        const std::vector<std::string_view> parts = Split(line, ":");
        // Only the first two parts are used: "a.png:9f:120" stores "9f" under "a.png".
        if (parts.size() < 2)
            Fail("the file list has a line without a colon: {}", line);
        // emplace leaves an existing entry as it is and reports false. Names that the caller had
        // in `dic` beforehand count as well, and lines parsed before the error stay in it.
        if (!dic.emplace(parts[0], parts[1]).second)
            Fail("the file list names {} twice", parts[0]);
    }
}

void Utils::GetCurAllFiles(const std::string& path, Texts& fileList, const Texts& filterExts)
{
    RequireFolder(path);
    // The extension is compared whole, with its dot and its case: ".meta" leaves out "a.png.meta",
    // but "meta" or ".META" does not.
    for (const std::string& name : Files::List(path))
        if (std::find(filterExts.begin(), filterExts.end(), ExtensionOf(name)) == filterExts.end())
            fileList.push_back(Join(path, name));
}

void Utils::GetAllFiles(const std::string& path, Texts& fileList, const Texts& filterExts)
{
    GetCurAllFiles(path, fileList, filterExts);
    for (const std::string& name : Files::ListFolders(path))
        GetAllFiles(Join(path, name), fileList, filterExts);
}

void Utils::CopyAllFiles(const std::string& sourcePath, const std::string& destPath)
{
    const Tree tree(sourcePath);
    RequireFolder(destPath);
    // All folders share one destination, so two source files of the same name in different folders
    // clash just as with a file that was there before.
    for (const Tree::Folder& folder : tree.folders)
        tree.CopyFiles(folder, destPath);
}

int Utils::CopyFolder(const std::string& sourcePath, const std::string& destPath, int index)
{
    return ToInt(index + Tree(sourcePath).CopyTo(destPath, true));
}

void Utils::CopyFullFolder1(const std::string& sPath, const std::string& dPath)
{
    // Join knows only "/" as a separator, so one trailing backslash is dropped first: "res\"
    // becomes "res".
    const std::string source = sPath.ends_with('\\') ? sPath.substr(0, sPath.size() - 1) : sPath;
    if (Files::IsFolder(source))
        Tree(source).CopyTo(dPath, false);
}

void Utils::DownloadLocalData(const std::string& url, const TextCallback& callBack)
{
    // The read comes before the test of the callback, so an unreadable file is an error even when
    // nobody wants the text.
    const std::string text = Files::Read(url);
    if (callBack)
        callBack(text);
}

void Utils::CreateOrOpenFile(const std::string& path, std::string_view info)
{
    Files::Write(path, std::string(info) + "\n");
    DebugHelper::Log("CreateOrOpenFile, file = ", path);
}

bool Utils::DeleteRecordFile(int time, const std::string& path)
{
    RequireFolder(path);
    // Paths are collected first and deleted afterwards, so a log file without a number throws
    // before anything is gone.
    Texts old;
    for (const std::string& name : Files::List(path)) {
        if (!name.starts_with("log"))
            continue;
        // "log12.txt" is cut to "log12" and then to "12", which a `time` of 15 deletes and a
        // `time` of 12 keeps. The name starts with "log", so at least three characters are left
        // before the last dot and substr(3) stays in range.
        const std::optional<int> number = ParseInt(name.substr(0, name.rfind('.')).substr(3));
        if (!number)
            Fail("the log file {} has no number", Join(path, name));
        if (*number < time)
            old.push_back(Join(path, name));
    }
    // The first file that cannot be removed ends the loop, and those after it stay.
    return Quietly([&] { std::for_each(old.begin(), old.end(), Files::Remove); });
}

void Utils::ReadTextFile(const std::string& fileName, const TextCallback& callBack)
{
    // The callback runs inside Quietly too, which is why its exceptions end in the log. It cannot
    // tell a missing file from an empty one.
    if (!fileName.empty() && callBack)
        Quietly([&] { callBack(Files::TryRead(InDataFolder(fileName)).value_or("")); });
}

void Utils::ReadTextFileInDirectory(const std::string& fileName, const std::string& dirName,
                                    const TextCallback& callBack)
{
    // The name has to be tested before the join: "save" joined with "" gives "save/", which
    // ReadTextFile would no longer see as empty.
    if (!fileName.empty())
        ReadTextFile(Join(dirName, fileName), callBack);
}

void Utils::WriteTextFile(const std::string& fileName, std::string_view content)
{
    if (!fileName.empty() && !content.empty())
        Quietly([&] { Files::Write(InDataFolder(fileName), content); });
}

void Utils::WriteTextFileInDirectory(const std::string& fileName, const std::string& dirName, std::string_view content)
{
    if (fileName.empty() || dirName.empty() || content.empty())
        return;
    // When the folder cannot be made, the error is already logged and the write is not tried.
    if (Quietly([&] { Files::MakeFolders(InDataFolder(dirName)); }))
        WriteTextFile(Join(dirName, fileName), content);
}

} // namespace dischost
