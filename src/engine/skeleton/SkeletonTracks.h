#pragma once

#include "engine/base/Event.h"
#include "engine/skeleton/Skeleton.h"

#include <deque>

namespace dischost {

/// One playing of an animation on a track.
class TrackEntry {
public:
    TrackEntry(int track, std::shared_ptr<const SkeletonClip> clip, bool loop);

    int trackIndex() const { return track_; }
    const std::string& animationName() const { return clip_->name; }
    float duration() const { return clip_->duration; }
    /// Never of an animation without duration.
    bool loop() const { return loop_; }
    /// Seconds since it started. It runs on past the duration.
    double time() const { return time_; }
    /// Whether it has reached its end at least once.
    bool isComplete() const { return passes_ > 0; }

private:
    friend class SkeletonTracks;

    /// When the pass that it is in ends; now, if it has no more.
    double EndOfPass() const;

    int track_;
    std::shared_ptr<const SkeletonClip> clip_;
    bool loop_;
    bool started_ = false;
    double time_ = 0;
    double passes_ = 0;
    double startsAt_ = 0; ///< in the time of the entry before it
};

/// Plays animations on a skeleton. Where several tracks key one property, the highest has it.
class SkeletonTracks final : public Object {
public:
    using EntryEvent = Event<const std::shared_ptr<TrackEntry>&>;

    /// A listener may play other animations and destroy anything; what it throws is logged.
    EntryEvent onStart;
    /// At the end of each pass, but at most once an update.
    EntryEvent onComplete;

    /// Null for none. Clears the tracks and keeps the listeners.
    void SetSkeleton(std::shared_ptr<Skeleton> skeleton);

    /// Plays at once, in the place of all that the track holds. These two throw for a negative track or an unknown
    /// animation.
    std::shared_ptr<TrackEntry> SetAnimation(int track, std::string_view animationName, bool loop);
    /// Plays `delay` seconds after the track's last entry ends; one that loops ends with the pass that it is in.
    std::shared_ptr<TrackEntry> AddAnimation(int track, std::string_view animationName, bool loop, float delay);

    /// These two leave the pose as it is.
    void ClearTrack(int track);
    void ClearTracks();

    /// Null for an empty track.
    std::shared_ptr<TrackEntry> GetCurrent(int track) const;
    /// Whether nothing loops, is short of its end or is queued.
    bool isFinished() const;

    /// Moves on by `seconds`, poses the skeleton and then tells the listeners.
    void Update(float seconds);

private:
    struct Track {
        std::deque<std::shared_ptr<TrackEntry>> entries; ///< the current one, then the queue
        std::shared_ptr<const SkeletonClip> shown;       ///< whose keys the pose still bears
    };

    struct Notice {
        EntryEvent SkeletonTracks::*event;
        std::shared_ptr<TrackEntry> entry;
    };

    std::shared_ptr<TrackEntry> MakeEntry(int track, std::string_view animationName, bool loop) const;
    void Start(Track& track);
    void Advance(Track& track, double seconds);
    void NotePasses(const std::shared_ptr<TrackEntry>& entry, double time);
    void Pose();
    void Notify();

    std::shared_ptr<Skeleton> skeleton_;
    std::map<int, Track> tracks_;
    std::deque<Notice> notices_;
    bool notifying_ = false;
};

} // namespace dischost
