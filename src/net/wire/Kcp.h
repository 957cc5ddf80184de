#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dischost {

struct KcpSettings {
    /// The same at both ends.
    std::uint32_t conversation = 0;
    /// How a segment's time-out grows when it passes. 0: doubles; 1: by half; 2: by half of the current estimate.
    int noDelay = 0;
    /// Milliseconds between flushes, kept within 10 and 5000.
    int interval = 100;
    /// A segment is sent again at once when so many later ones have overtaken it. 0: never.
    int fastResend = 0;
    bool congestionControl = true;
    /// In segments.
    int sendWindow = 32;
    int receiveWindow = 32;
    /// The largest datagram, in bytes. A value under 50 is refused, and the default stays.
    int mtu = 1400;
    /// The shortest retransmission time-out, in milliseconds.
    int minRto = 100;
    /// The protocol starts both directions at 0. Anything else is for two ends that have agreed on it.
    std::uint32_t firstSequence = 0;
};

/// One end of a KCP conversation in message mode: whole messages, in order, over datagrams that may be lost, repeated
/// or reordered. It has no socket and no clock. Times are milliseconds from any origin, and may wrap around.
class Kcp {
public:
    using Time = std::uint32_t;
    /// Takes each datagram that is to be sent. It must not call back into this object.
    using Output = std::function<void(std::string_view)>;

    static constexpr std::size_t kHeaderSize = 24;
    static constexpr std::size_t kMaxFragments = 255;

    Kcp(const KcpSettings& settings, Output output);

    /// As they are in force.
    const KcpSettings& settings() const { return settings_; }

    /// Queues a message. False for an empty one, and for one that needs more than `kMaxFragments` datagrams.
    bool Send(std::string_view message);
    /// The next whole message. It may have more fragments than the receive window has room for.
    std::optional<std::string> Receive();

    /// Takes a datagram from the peer. False when it is malformed or of another conversation; the segments in it
    /// before the bad one still count.
    bool Input(std::string_view datagram, Time now);

    /// Once in each interval sends what is due, and then returns true.
    bool Update(Time now);
    /// The milliseconds until `Update` has something to do.
    int Check(Time now) const;

    /// Segments that are queued or not yet acknowledged.
    std::size_t unacknowledged() const { return sendQueue_.size() + inFlight_.size(); }

private:
    /// Sequence numbers are counted without wrapping. Their low 32 bits travel.
    using Sequence = std::int64_t;

    enum class Command : std::uint8_t { Push = 81, Acknowledge = 82, AskWindow = 83, TellWindow = 84 };

    struct Header;

    struct Fragment {
        /// How many more of its message follow.
        std::uint8_t following = 0;
        std::string data;
    };

    struct Segment {
        Fragment fragment;
        bool acknowledged = false;
        int transmissions = 0;
        int overtaken = 0;
        int rto = 0;
        Time sentAt = 0;
        Time resendAt = 0;
    };

    struct Acknowledgement {
        Sequence sequence;
        Time sentAt;
    };

    struct Message {
        std::string data;
        int fragments = 0;
    };

    void AcknowledgeBefore(Sequence sequence);
    void Acknowledge(Sequence sequence);
    void CountOvertaken(Acknowledgement newest);
    void MeasureRoundTrip(int milliseconds);
    void GrowCongestionWindow();

    void Accept(Sequence sequence, Time sentAt, std::uint8_t following, std::string_view data);
    void Reassemble();
    int FreeReceiveWindow() const;

    void Flush(Time now);
    void ProbeClosedWindow(Time now);
    int UsableWindow() const;
    void TransmitDue(Time now);
    int BackedOff(int rto) const;
    void ShrinkCongestionWindow(bool timedOut);
    void Emit(Command command, Sequence sequence = 0, Time time = 0, const Fragment& fragment = {0, {}});
    void EndDatagram();

    KcpSettings settings_;
    Output output_;
    std::string datagram_;
    std::optional<Time> flushAt_;

    std::deque<Fragment> sendQueue_;
    /// The segments from `oldestInFlight_` on, without gaps.
    std::deque<Segment> inFlight_;
    Sequence oldestInFlight_;
    /// What the protocol assumes of a peer that has not yet said.
    int remoteWindow_ = 128;
    double congestionWindow_ = 1;
    int slowStartThreshold_ = 2;
    std::optional<int> smoothedRtt_;
    int rttVariation_ = 0;
    int rto_;
    int probeWait_ = 0;
    Time probeAt_ = 0;

    std::map<Sequence, Fragment> outOfOrder_;
    Sequence nextExpected_;
    Message partial_;
    int partialLacks_ = 0;
    std::deque<Message> ready_;
    int readyFragments_ = 0;
    std::vector<Acknowledgement> acknowledgements_;
    bool mustTellWindow_ = false;
};

} // namespace dischost
