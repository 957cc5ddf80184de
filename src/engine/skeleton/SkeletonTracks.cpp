/*
 * Keeps a queue of entries for each track and turns their times into a pose. Update advances every
 * track, then poses the skeleton, then calls the listeners. Advance and Start only queue notices,
 * so no listener runs while the tracks are being walked, and listeners called from Update see the
 * finished pose. SetAnimation delivers its notices before it returns, but the new pose waits for
 * the next Update.
 */
#include "engine/skeleton/SkeletonTracks.h"

#include "engine/base/Error.h"
#include "engine/base/Log.h"

#include <algorithm>
#include <utility>

namespace dischost {
namespace {

/// More than this from listeners alone means that they set each other off without end.
constexpr std::size_t kMaxChainedNotices = 100;

} // namespace

// The loop test reads the member, as the parameter has been moved from by then. Refusing to loop a
// clip of no duration keeps the divisions by duration() away from zero.
TrackEntry::TrackEntry(int track, std::shared_ptr<const SkeletonClip> clip, bool loop)
    : track_(track), clip_(std::move(clip)), loop_(loop && clip_->duration > 0)
{}

double TrackEntry::EndOfPass() const
{
    // A loop of 2 seconds with one pass behind it ends at 4, wherever it is in the second pass. A
    // single playing of 2 seconds that has run on to 5 gives 5.
    return loop_ ? (passes_ + 1) * duration() : std::max<double>(time_, duration());
}

void SkeletonTracks::SetSkeleton(std::shared_ptr<Skeleton> skeleton)
{
    skeleton_ = std::move(skeleton);
    // This forgets what each track has shown as well, so the old skeleton's clips are never undone
    // on the new one.
    tracks_.clear();
}

std::shared_ptr<TrackEntry> SkeletonTracks::SetAnimation(int track, std::string_view animationName, bool loop)
{
    // Made before the track is touched: if this throws, what was playing goes on.
    const std::shared_ptr<TrackEntry> entry = MakeEntry(track, animationName, loop);
    tracks_[track].entries = {entry};
    Start(tracks_[track]);
    Notify();
    return entry;
}

std::shared_ptr<TrackEntry> SkeletonTracks::AddAnimation(int track, std::string_view animationName, bool loop,
                                                         float delay)
{
    const std::shared_ptr<TrackEntry> entry = MakeEntry(track, animationName, loop);
    auto& entries = tracks_[track].entries;
    const double wait = delay > 0 ? delay : 0;
    // With nothing to wait for, the delay is counted as negative time. A delay of 0.5 starts at
    // -0.5, and the entry starts once its time reaches 0.
    if (entries.empty())
        entry->time_ = -wait;
    else
        entry->startsAt_ = entries.back()->EndOfPass() + wait;
    entries.push_back(entry);
    return entry;
}

void SkeletonTracks::ClearTrack(int track)
{
    // The track itself stays, since it remembers the clip whose keys must be undone when another
    // one starts.
    if (const auto found = tracks_.find(track); found != tracks_.end())
        found->second.entries.clear();
}

void SkeletonTracks::ClearTracks()
{
    for (auto& [index, track] : tracks_)
        track.entries.clear();
}

std::shared_ptr<TrackEntry> SkeletonTracks::GetCurrent(int track) const
{
    const auto found = tracks_.find(track);
    return found == tracks_.end() || found->second.entries.empty() ? nullptr : found->second.entries.front();
}

bool SkeletonTracks::isFinished() const
{
    return std::ranges::all_of(tracks_, [](const auto& track) {
        const auto& entries = track.second.entries;
        return entries.empty() || (entries.size() == 1 && !entries[0]->loop() && entries[0]->isComplete());
    });
}

void SkeletonTracks::Update(float seconds)
{
    if (!skeleton_)
        return;
    // Negative, infinite and NaN steps count as 0, which still starts entries that are due and
    // poses the skeleton.
    for (auto& [index, track] : tracks_)
        if (!track.entries.empty())
            Advance(track, std::isfinite(seconds) && seconds > 0 ? seconds : 0);
    Pose();
    Notify();
}

std::shared_ptr<TrackEntry> SkeletonTracks::MakeEntry(int track, std::string_view animationName, bool loop) const
{
    if (track < 0)
        Fail("there is no track {}", track);
    auto clip = skeleton_ ? skeleton_->data()->FindAnimation(animationName) : nullptr;
    if (!clip)
        Fail("the skeleton has no animation \"{}\"", animationName);
    return std::make_shared<TrackEntry>(track, std::move(clip), loop);
}

void SkeletonTracks::Start(Track& track)
{
    track.entries.front()->started_ = true;
    notices_.push_back({&SkeletonTracks::onStart, track.entries.front()});
}

void SkeletonTracks::Advance(Track& track, double seconds)
{
    auto& entries = track.entries;
    entries[0]->time_ += seconds;
    if (entries[0]->time_ < 0)
        return;
    if (!entries[0]->started_)
        Start(track);
    // The surplus time passes to the next entry: if it starts at 2 and the current one has reached
    // 2.2, it begins at 0.2. A long step may run through several entries this way, and each still
    // gets its start notice.
    while (entries.size() > 1 && entries[0]->time_ >= entries[1]->startsAt_) {
        NotePasses(entries[0], entries[1]->startsAt_);
        entries[1]->time_ = entries[0]->time_ - entries[1]->startsAt_;
        entries.pop_front();
        Start(track);
    }
    NotePasses(entries[0], entries[0]->time_);
}

void SkeletonTracks::NotePasses(const std::shared_ptr<TrackEntry>& entry, double time)
{
    // A loop of 1 second that goes from 0.9 to 3.4 jumps from 0 passes to 3, and gives one notice.
    const double passes = entry->loop_ ? std::floor(time / entry->duration()) : time >= entry->duration() ? 1 : 0;
    if (passes > std::exchange(entry->passes_, passes))
        notices_.push_back({&SkeletonTracks::onComplete, entry});
}

void SkeletonTracks::Pose()
{
    // An entry still in its delay does not count as playing, so the pose before it stays.
    const auto playing = [](const Track& track) { return !track.entries.empty() && track.entries[0]->started_; };
    // All are undone before any is applied, or a higher track's undoing would wipe out a lower one's keys.
    for (auto& [index, track] : tracks_)
        if (playing(track) && track.shown != track.entries[0]->clip_)
            if (const auto replaced = std::exchange(track.shown, track.entries[0]->clip_))
                replaced->Undo(*skeleton_);
    // The map runs from the lowest track to the highest, so the highest writes last and wins.
    for (const auto& [index, track] : tracks_) {
        if (playing(track)) {
            const TrackEntry& entry = *track.entries[0];
            // At 5 seconds, a clip of 2 seconds is shown at 1 if it loops, and held at 2 if not.
            const double time = entry.loop_ ? std::fmod(entry.time_, entry.duration())
                                            : std::min<double>(entry.time_, entry.duration());
            entry.clip_->Apply(*skeleton_, static_cast<float>(time));
        }
    }
    skeleton_->UpdateWorldTransform();
}

void SkeletonTracks::Notify()
{
    // A listener that plays something comes back here and returns at once; the loop below, already
    // running, delivers its notices. Emptiness is tested first, or the flag would be set with
    // nobody to reset it.
    if (notices_.empty() || std::exchange(notifying_, true))
        return;
    // A listener may drop the last other owner, and the members are still used after it returns.
    const auto self = shared_from_this();
    for (std::size_t left = notices_.size() + kMaxChainedNotices; left > 0 && !notices_.empty(); --left) {
        const Notice notice = std::move(notices_.front());
        notices_.pop_front();
        Log::Failures([&] { (this->*notice.event)(notice.entry); });
    }
    if (!notices_.empty())
        Log::Error("the listeners of a skeleton keep starting \"{}\"", notices_.front().entry->animationName());
    notices_.clear();
    notifying_ = false;
}

} // namespace dischost
