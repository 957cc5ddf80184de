#pragma once

#include "engine/assets/Bundle.h"
#include "engine/tasks/TaskGroup.h"

namespace dischost {

/// Work that a task can await, done in a later frame at the earliest. Dropping it calls it off.
template <class T>
class PendingLoad {
public:
    bool IsDone() const { return task_.IsDone(); }

    /// Null until it is done, and after an error.
    const std::shared_ptr<T>& result() const { return result_; }
    /// Once done: why it failed, or empty.
    const std::string& error() const { return error_; }

protected:
    void Start(Task task) { task_ = tasks_.Start(std::move(task)); }

    template <class Make>
    void Finish(Make make)
    {
        try {
            result_ = make();
        } catch (const std::exception& e) {
            error_ = e.what();
        }
    }

private:
    std::shared_ptr<T> result_;
    std::string error_;
    TaskHandle task_;
    TaskGroup tasks_;
};

/// Opens a bundle over frames: its file and its index are read on another thread.
class BundleLoad : public PendingLoad<Bundle> {
public:
    explicit BundleLoad(std::string path) { Start(Run(std::move(path))); }

private:
    Task Run(std::string path);
};

/// Loads an asset of a bundle in the next frame. One that the bundle lacks by then gives null, and no error.
class AssetLoad : public PendingLoad<Asset> {
public:
    AssetLoad(Bundle& bundle, std::string assetName) { Start(Run(Share(bundle), std::move(assetName))); }

private:
    Task Run(std::shared_ptr<Bundle> bundle, std::string assetName);
};

} // namespace dischost
