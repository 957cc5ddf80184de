/*
 * Implements a reliable message stream over datagrams, driven entirely by its caller. `Send` cuts
 * messages into fragments, and `Update` moves them into flight as the windows allow and transmits
 * what is due. `Input` feeds acknowledgements back into the time-out and the congestion window,
 * and puts arriving fragments in order until `Receive` can hand out whole messages. Nothing leaves
 * outside a flush: `Input` and `Receive` just note which acknowledgements and window notices the
 * next one must carry. The segments in flight have no stored number, since a segment's place in
 * the queue gives its sequence.
 */
#include "net/wire/Kcp.h"

#include "net/wire/LittleEndian.h"

#include <algorithm>
#include <utility>

namespace dischost {
namespace {

constexpr int kMinMtu = 50;
constexpr int kMaxWindow = 65535;
constexpr int kFirstRto = 200;
constexpr int kMaxRto = 60'000;
constexpr int kFirstProbeWait = 7'000;
constexpr int kMaxProbeWait = 120'000;
constexpr int kMinSlowStartThreshold = 2;
/// After so many transmissions only its time-out sends a segment again.
constexpr int kMaxFastResends = 5;

/// How far `a` lies after `b` on a counter that wraps around.
std::int32_t Distance(std::uint32_t a, std::uint32_t b)
{
    // Unsigned subtraction wraps, and the signed reading gives the direction: from 0xFFFFFFFE to 5
    // is 7, not a huge step back. It holds while the two are less than 2^31 apart.
    return static_cast<std::int32_t>(a - b);
}

/// The number nearest to `near` that has these low bits.
std::int64_t Unwrap(std::uint32_t lowBits, std::int64_t near)
{
    // Near 4294967298, the low bits 0xFFFFFFFF lie 3 behind and give 4294967295, not a number 2^32
    // further on.
    return near + Distance(lowBits, static_cast<std::uint32_t>(near));
}

KcpSettings WithinLimits(KcpSettings settings)
{
    settings.interval = std::clamp(settings.interval, 10, 5000);
    settings.fastResend = std::clamp(settings.fastResend, 0, kMaxWindow);
    // Windows stop at 65535 because the header carries them in 16 bits.
    settings.sendWindow = std::clamp(settings.sendWindow, 1, kMaxWindow);
    settings.receiveWindow = std::clamp(settings.receiveWindow, 1, kMaxWindow);
    settings.minRto = std::clamp(settings.minRto, 0, kMaxRto);
    if (settings.mtu < kMinMtu)
        settings.mtu = KcpSettings().mtu;
    return settings;
}

} // namespace

/// As it lies on the wire, before each segment's data.
struct Kcp::Header {
    // The fields add up to 24 bytes without padding, which the constructor asserts. Reordering or
    // resizing them changes the wire format.
    std::uint32_t conversation;
    Command command;
    std::uint8_t following;
    std::uint16_t window;
    Time time;
    std::uint32_t sequence;
    std::uint32_t nextExpected;
    std::uint32_t size;
};

Kcp::Kcp(const KcpSettings& settings, Output output)
    : settings_(WithinLimits(settings)), output_(std::move(output)), oldestInFlight_(settings.firstSequence),
      rto_(std::max(kFirstRto, settings_.minRto)), nextExpected_(settings.firstSequence)
{
    static_assert(sizeof(Header) == kHeaderSize);
}

bool Kcp::Send(std::string_view message)
{
    const std::size_t room = static_cast<std::size_t>(settings_.mtu) - kHeaderSize;
    // Rounds up. At the default mtu the room is 1376 bytes, so 3000 bytes make 3 fragments of
    // 1376, 1376 and 248, whose `following` counts 2, 1, 0.
    const std::size_t count = (message.size() + room - 1) / room;
    if (count == 0 || count > kMaxFragments)
        return false;
    for (std::size_t i = 0; i < count; ++i)
        sendQueue_.push_back({static_cast<std::uint8_t>(count - 1 - i), std::string(message.substr(i * room, room))});
    return true;
}

std::optional<std::string> Kcp::Receive()
{
    if (ready_.empty())
        return std::nullopt;
    const bool wasFull = FreeReceiveWindow() == 0;
    Message message = std::move(ready_.front());
    ready_.pop_front();
    readyFragments_ -= message.fragments;
    // The freed room may let waiting fragments complete further messages and fill the window
    // again, so the window is compared only after this. A peer that was told 0 has to hear when it
    // reopens.
    Reassemble();
    mustTellWindow_ |= wasFull && FreeReceiveWindow() > 0;
    return std::move(message.data);
}

bool Kcp::Input(std::string_view datagram, Time now)
{
    const Sequence oldestBefore = oldestInFlight_;
    std::optional<Acknowledgement> newest;
    do {
        if (datagram.size() < kHeaderSize)
            return false;
        const auto header = LoadLittleEndian<Header>(datagram.data());
        datagram.remove_prefix(kHeaderSize);
        if (header.conversation != settings_.conversation || header.size > datagram.size() ||
            header.command < Command::Push || header.command > Command::TellWindow)
            return false;

        remoteWindow_ = header.window;
        // Each segment of any kind carries the peer's next expected number, which confirms
        // everything before it.
        AcknowledgeBefore(Unwrap(header.nextExpected, oldestInFlight_));
        if (header.command == Command::Acknowledge) {
            const Sequence sequence = Unwrap(header.sequence, oldestInFlight_);
            // The peer echoes our own send time, so the difference is a full round trip on one
            // clock, for resent segments too.
            MeasureRoundTrip(Distance(now, header.time));
            Acknowledge(sequence);
            if (!newest || sequence > newest->sequence)
                newest = {sequence, header.time};
        } else if (header.command == Command::Push) {
            Accept(Unwrap(header.sequence, nextExpected_), header.time, header.following,
                   datagram.substr(0, header.size));
        } else if (header.command == Command::AskWindow) {
            mustTellWindow_ = true;
        }
        datagram.remove_prefix(header.size);
    } while (datagram.size() >= kHeaderSize);

    // Done once after the whole datagram, so many acknowledgements packed together count as one
    // overtaking.
    if (newest)
        CountOvertaken(*newest);
    if (oldestInFlight_ > oldestBefore)
        GrowCongestionWindow();
    return true;
}

void Kcp::AcknowledgeBefore(Sequence sequence)
{
    // Also drops segments that were acknowledged out of order once they reach the front. With 5, 6
    // and 7 in flight and 6 acknowledged, confirming 5 moves the oldest to 7.
    while (!inFlight_.empty() && (oldestInFlight_ < sequence || inFlight_.front().acknowledged)) {
        inFlight_.pop_front();
        ++oldestInFlight_;
    }
}

void Kcp::Acknowledge(Sequence sequence)
{
    const Sequence index = sequence - oldestInFlight_;
    if (index < 0 || index >= std::ssize(inFlight_))
        return;
    // The slot stays, emptied of its data, because removing it from the middle would shift the
    // sequence of every later segment.
    inFlight_[static_cast<std::size_t>(index)] = {.acknowledged = true};
    AcknowledgeBefore(oldestInFlight_);
}

void Kcp::CountOvertaken(Acknowledgement newest)
{
    const Sequence count = newest.sequence - oldestInFlight_;
    if (count <= 0 || count >= std::ssize(inFlight_))
        return;
    // A segment that was sent again after the acknowledged one left has not been overtaken by it.
    std::for_each_n(inFlight_.begin(), count, [&](Segment& segment) {
        if (Distance(newest.sentAt, segment.sentAt) >= 0 && segment.overtaken < settings_.fastResend)
            ++segment.overtaken;
    });
}

void Kcp::MeasureRoundTrip(int milliseconds)
{
    if (milliseconds < 0)
        return;
    const int rtt = std::min(milliseconds, kMaxRto);
    // Uses the old average, so it must precede the next line. A first sample of 100 ms gives
    // variation 50 and, at interval 100, a time-out of 300; a second of 180 gives 57, average 110
    // and time-out 338.
    rttVariation_ = smoothedRtt_ ? (3 * rttVariation_ + std::abs(rtt - *smoothedRtt_)) / 4 : rtt / 2;
    smoothedRtt_ = smoothedRtt_ ? (7 * *smoothedRtt_ + rtt) / 8 : rtt;
    rto_ = std::clamp(*smoothedRtt_ + std::max(settings_.interval, 4 * rttVariation_), settings_.minRto, kMaxRto);
}

void Kcp::GrowCongestionWindow()
{
    if (congestionWindow_ >= remoteWindow_)
        return;
    // One segment per call below the threshold, then slower: at a window of 8, 1/8 + 1/16 =
    // 0.1875.
    const double growth = congestionWindow_ < slowStartThreshold_ ? 1 : 1 / congestionWindow_ + 1.0 / 16;
    congestionWindow_ = std::min<double>(congestionWindow_ + growth, remoteWindow_);
}

void Kcp::Accept(Sequence sequence, Time sentAt, std::uint8_t following, std::string_view data)
{
    // Dropped without an acknowledgement, so that the peer sends it again later.
    if (sequence >= nextExpected_ + settings_.receiveWindow)
        return;
    // A repeated segment is acknowledged again: the first answer may be the thing that was lost.
    acknowledgements_.push_back({sequence, sentAt});
    if (sequence >= nextExpected_ && !outOfOrder_.contains(sequence)) {
        outOfOrder_.emplace(sequence, Fragment{following, std::string(data)});
        Reassemble();
    }
}

void Kcp::Reassemble()
{
    // Only whole messages take up the window. Otherwise one with more fragments than the window could never arrive.
    while (FreeReceiveWindow() > 0 && !outOfOrder_.empty() && outOfOrder_.begin()->first == nextExpected_) {
        const Fragment fragment = std::move(outOfOrder_.extract(outOfOrder_.begin()).mapped());
        ++nextExpected_;
        // A peer whose fragments do not count down could grow one message without end.
        if (fragment.following + 1 != partialLacks_)
            partial_ = {};
        partial_.data += fragment.data;
        ++partial_.fragments;
        partialLacks_ = fragment.following;
        if (partialLacks_ == 0) {
            readyFragments_ += partial_.fragments;
            ready_.push_back(std::exchange(partial_, {}));
        }
    }
}

int Kcp::FreeReceiveWindow() const
{
    // A message with more fragments than the window makes the difference negative.
    return std::max(settings_.receiveWindow - readyFragments_, 0);
}

bool Kcp::Update(Time now)
{
    if (Check(now) > 0)
        return false;
    // A slightly late call keeps the rhythm: at interval 100, due at 1000 and called at 1030, the
    // next flush is at 1100. Called at 1250, it starts afresh at 1350. A clock that jumped back
    // wraps to a large difference and also starts afresh.
    const bool keepsTheBeat = flushAt_ && now - *flushAt_ < static_cast<Time>(settings_.interval);
    flushAt_ = (keepsTheBeat ? *flushAt_ : now) + static_cast<Time>(settings_.interval);
    Flush(now);
    return true;
}

int Kcp::Check(Time now) const
{
    // More than an interval is left only if the clock has jumped back.
    const int left = flushAt_ ? Distance(*flushAt_, now) : 0;
    return left > settings_.interval ? 0 : std::max(left, 0);
}

void Kcp::Flush(Time now)
{
    for (const Acknowledgement& acknowledgement : acknowledgements_)
        Emit(Command::Acknowledge, acknowledgement.sequence, acknowledgement.sentAt);
    acknowledgements_.clear();

    ProbeClosedWindow(now);
    if (std::exchange(mustTellWindow_, false))
        Emit(Command::TellWindow);

    // Entering `inFlight_` fixes a fragment's sequence number, so fragments must move in queue
    // order.
    while (!sendQueue_.empty() && std::ssize(inFlight_) < UsableWindow()) {
        inFlight_.push_back({.fragment = std::move(sendQueue_.front())});
        sendQueue_.pop_front();
    }
    TransmitDue(now);
    EndDatagram();
}

void Kcp::ProbeClosedWindow(Time now)
{
    if (remoteWindow_ > 0) {
        probeWait_ = 0;
    } else if (probeWait_ == 0 || Distance(now, probeAt_) >= 0) {
        if (probeWait_ > 0)
            Emit(Command::AskWindow);
        // The first flush that finds the window closed just starts the wait. Questions follow
        // after 7000 ms, then 10500, then 15750, up to the limit.
        probeWait_ = std::clamp(probeWait_ + probeWait_ / 2, kFirstProbeWait, kMaxProbeWait);
        probeAt_ = now + static_cast<Time>(probeWait_);
    }
}

int Kcp::UsableWindow() const
{
    const int window = std::min(settings_.sendWindow, remoteWindow_);
    return settings_.congestionControl ? std::min(window, static_cast<int>(congestionWindow_)) : window;
}

void Kcp::TransmitDue(Time now)
{
    bool timedOut = false;
    bool overtaken = false;
    for (std::size_t i = 0; i < inFlight_.size(); ++i) {
        Segment& segment = inFlight_[i];
        if (segment.acknowledged)
            continue;
        if (segment.transmissions == 0) {
            segment.rto = rto_;
        } else if (Distance(now, segment.resendAt) >= 0) {
            segment.rto = BackedOff(segment.rto);
            timedOut = true;
        } else if (settings_.fastResend > 0 && segment.overtaken >= settings_.fastResend &&
                   segment.transmissions <= kMaxFastResends) {
            overtaken = true;
        } else {
            continue;
        }
        // Without `noDelay`, a first transmission gets an eighth more time: 225 ms for a time-out
        // of 200.
        const int grace = segment.transmissions == 0 && settings_.noDelay == 0 ? rto_ / 8 : 0;
        ++segment.transmissions;
        segment.overtaken = 0;
        segment.sentAt = now;
        segment.resendAt = now + static_cast<Time>(segment.rto + grace);
        Emit(Command::Push, oldestInFlight_ + static_cast<Sequence>(i), now, segment.fragment);
    }
    if (timedOut || overtaken)
        ShrinkCongestionWindow(timedOut);
}

int Kcp::BackedOff(int rto) const
{
    // With a segment time-out of 200 and an estimate of 300, the modes 0, 1 and 2 give 500, 300
    // and 350.
    const int growth = settings_.noDelay == 0 ? std::max(rto, rto_) : (settings_.noDelay == 1 ? rto : rto_) / 2;
    return std::min(rto + growth, kMaxRto);
}

void Kcp::ShrinkCongestionWindow(bool timedOut)
{
    // Read before the window changes. With 20 in flight and `fastResend` 2, an overtaken segment
    // sets the threshold to 10 and the window to 12, while a time-out drops the window to 1.
    const int inUse = timedOut ? UsableWindow() : static_cast<int>(inFlight_.size());
    slowStartThreshold_ = std::max(inUse / 2, kMinSlowStartThreshold);
    congestionWindow_ = timedOut ? 1 : slowStartThreshold_ + settings_.fastResend;
}

void Kcp::Emit(Command command, Sequence sequence, Time time, const Fragment& fragment)
{
    // Segments share a datagram until the next would exceed the mtu. One alone fits, because
    // `Send` leaves room for the header.
    if (std::cmp_greater(datagram_.size() + kHeaderSize + fragment.data.size(), settings_.mtu))
        EndDatagram();
    AppendLittleEndian(datagram_, Header{
                                      .conversation = settings_.conversation,
                                      .command = command,
                                      .following = fragment.following,
                                      .window = static_cast<std::uint16_t>(FreeReceiveWindow()),
                                      .time = time,
                                      .sequence = static_cast<std::uint32_t>(sequence),
                                      .nextExpected = static_cast<std::uint32_t>(nextExpected_),
                                      .size = static_cast<std::uint32_t>(fragment.data.size()),
                                  });
    datagram_ += fragment.data;
}

void Kcp::EndDatagram()
{
    // A flush with nothing to say sends no datagram.
    if (!datagram_.empty())
        output_(datagram_);
    datagram_.clear();
}

} // namespace dischost
