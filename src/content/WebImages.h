#pragma once

#include "engine/render/Texture.h"
#include "engine/tasks/Task.h"

#include <deque>
#include <functional>
#include <map>
#include <set>

namespace dischost {

/// The pictures behind `ResourcesManager::LoadWebTexture`: `Global<WebImages>()`. Each address is downloaded once at a
/// time, and the first picture from it is kept for good. A restart ends the requests, queued ones too.
class WebImages {
public:
    using Callback = std::function<void(std::shared_ptr<Texture>, int id)>;

    static constexpr std::size_t kMaxDownloads = 10;

    int Load(std::string url, Callback action, bool cache);

private:
    struct Request {
        std::string url;
        Callback action;
        bool cache;
        int id;
    };

    Task Serve(Request request);
    Task WaitForSlot(int id);
    Task Download(std::string url, bool& arrived);
    std::shared_ptr<Texture> Cached(const std::string& url) const;

    std::map<std::string, std::shared_ptr<Texture>> cache_;
    std::set<std::string> inFlight_;
    std::deque<int> queue_;
    int nextId_ = 0;
};

} // namespace dischost
