#pragma once

namespace dischost {

/// An OpenGL ES 3.0 context that needs no display. It is current from its making to its end.
class OffscreenContext {
public:
    /// Throws, saying what is missing, on a machine that cannot give one.
    OffscreenContext();
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

private:
    void* display_;
    void* context_;
};

} // namespace dischost
