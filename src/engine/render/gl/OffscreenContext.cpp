/*
 * Starts EGL without a window and keeps one OpenGL ES 3 context current on the thread that
 * constructs it. The constructor goes from display to config to context, and a step that fails
 * ends in FailNoGl, so an object that exists has a current context.
 */
#include "engine/render/gl/OffscreenContext.h"

#include "engine/base/Error.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

namespace dischost {
namespace {

[[noreturn]] void FailNoGl(std::string_view reason)
{
    Fail("this machine has no usable OpenGL ES 3.0: {} (EGL error {:#x}). Without a graphics card, the packages "
         "libegl-mesa0 and libgl1-mesa-dri provide it",
         reason, eglGetError());
}

EGLDisplay OpenDisplay()
{
    // This platform needs no display server. Where it is not supported, the display is null,
    // eglInitialize refuses it, and the default display gets its turn.
    EGLDisplay display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (eglInitialize(display, nullptr, nullptr))
        return display;
    display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (!eglInitialize(display, nullptr, nullptr))
        FailNoGl("no driver could be started");
    return display;
}

} // namespace

OffscreenContext::OffscreenContext() : display_(OpenDisplay())
{
    const EGLint wanted[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // eglChooseConfig also succeeds when nothing matches, so the count has to be checked as well.
    if (!eglBindAPI(EGL_OPENGL_ES_API) || !eglChooseConfig(display_, wanted, &config, 1, &count) || count == 0)
        FailNoGl("the driver does not offer it");

    const EGLint version[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
    context_ = eglCreateContext(display_, config, EGL_NO_CONTEXT, version);
    if (!context_)
        FailNoGl("the driver gives no context");
    // With no surface there is no default framebuffer, and whatever is drawn needs a framebuffer
    // object.
    if (!eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_)) {
        // A constructor that throws gets no destructor call, so the context is given back here.
        eglDestroyContext(display_, context_);
        FailNoGl("the driver cannot draw without a window");
    }
}

// The display is the whole process's, and stays open: closing it would unload the driver under any other user.
OffscreenContext::~OffscreenContext()
{
    // A context that is still current would only be marked for destruction, so it is released
    // first.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display_, context_);
}

} // namespace dischost
