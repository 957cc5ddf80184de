#pragma once

#include "engine/base/Log.h"

#include <mutex>
#include <string>
#include <utility>

namespace dischost {

/// Collects the engine's log while it exists.
class LogCapture {
public:
    LogCapture()
        : previous_(Log::Redirect([this](Log::Level level, std::string_view line) {
              const std::lock_guard lock(mutex_);
              text_.append(line) += '\n';
              if (level == Log::Level::Error)
                  errors_.append(line) += '\n';
          }))
    {}
    ~LogCapture() { Log::Redirect(std::move(previous_)); }

    /// Every line so far.
    std::string text() const
    {
        const std::lock_guard lock(mutex_);
        return text_;
    }

    /// The error lines since the last call.
    std::string TakeErrors()
    {
        const std::lock_guard lock(mutex_);
        return std::exchange(errors_, {});
    }

private:
    mutable std::mutex mutex_;
    std::string text_;
    std::string errors_;
    Log::Sink previous_;
};

} // namespace dischost
