/*
 * Compiles both stages of a pass behind the shared preamble, links them, and asks GL which inputs
 * and uniforms are in use. Inputs that are not the preamble's get locations of their own, which
 * takes a second link. Uniforms are looked up last, because linking again may move them. Any
 * failure throws with GL's log.
 */
#include "engine/render/gl/GlProgram.h"

#include "engine/assets/BuiltinFiles.h"
#include "engine/base/Error.h"
#include "engine/base/ScopeExit.h"
#include "engine/base/Text.h"

#include <algorithm>

namespace dischost {
namespace {

std::string_view Preamble()
{
    return std::ranges::find(BuiltinFiles(), "Shaders/Preamble.glsl", &BuiltinFile::path)->bytes;
}

[[noreturn]] void FailWithLog(GLuint object, decltype(&glGetShaderInfoLog) getLog)
{
    char text[2048] = "";
    getLog(object, sizeof text, nullptr, text);
    Fail("{}", Trim(text));
}

GLint Query(GLuint program, GLenum what)
{
    // Stays 0 if GL writes nothing, which reads as a failed link or an empty list.
    GLint value = 0;
    glGetProgramiv(program, what, &value);
    return value;
}

/// Calls `visit(name, type)` for each active attribute or uniform.
template <class Visit>
void ForEachActive(GLuint program, GLenum kind, Visit visit)
{
    const auto describe = kind == GL_ACTIVE_UNIFORMS ? glGetActiveUniform : glGetActiveAttrib;
    for (GLint i = 0, count = Query(program, kind); i < count; ++i) {
        char name[256] = "";
        GLint size = 0;
        GLenum type = 0;
        describe(program, i, sizeof name, nullptr, &size, &type, name);
        visit(std::string(name), type);
    }
}

} // namespace

// When a step throws, the program is still deleted, since program_ is complete by then.
GlProgram::GlProgram(const ShaderPass& pass)
{
    // GLSL wants #version before all else, and the stage's macro has to come before the preamble
    // for the preamble to see it.
    Attach(GL_VERTEX_SHADER, fmt::format("#version 300 es\n#define VERTEX\n{}{}", Preamble(), pass.vertex));
    Attach(GL_FRAGMENT_SHADER, fmt::format("#version 300 es\n#define FRAGMENT\n{}{}", Preamble(), pass.fragment));
    Link();
    PlaceCustomInputs();
    FindUniforms();
}

void GlProgram::Attach(GLenum stage, const std::string& code)
{
    const GLuint shader = glCreateShader(stage);
    // Once attached, it lasts as long as the program.
    const ScopeExit release([&] { glDeleteShader(shader); });
    const char* text = code.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled)
        FailWithLog(shader, glGetShaderInfoLog);
    glAttachShader(name(), shader);
}

void GlProgram::Link()
{
    glLinkProgram(name());
    if (!Query(name(), GL_LINK_STATUS))
        FailWithLog(name(), glGetProgramInfoLog);
}

void GlProgram::PlaceCustomInputs()
{
    // The preamble's inputs start with a_ and GL's own with gl_; the rest are taken to be custom.
    ForEachActive(name(), GL_ACTIVE_ATTRIBUTES, [&](const std::string& input, GLenum) {
        if (input.starts_with("a_") || input.starts_with("gl_"))
            return;
        // Takes effect at the next link only. Two inputs get the locations 9 and 10, in the order
        // in which customInputs() lists them.
        glBindAttribLocation(name(), GlAttribute::kFirstCustom + customInputs_.size(), input.c_str());
        customInputs_.push_back(input);
    });
    // Left to itself, the linker may put them where a mesh has attributes that this shader does not use.
    if (!customInputs_.empty())
        Link();
}

void GlProgram::FindUniforms()
{
    // "_MainTex_TexelSize" is kept under the name "_MainTex", so that the device can look up the
    // texture whose size it wants.
    constexpr std::string_view kTexelSize = "_TexelSize";
    ForEachActive(name(), GL_ACTIVE_UNIFORMS, [&](std::string uniform, GLenum type) {
        // -1 for a member of a uniform block; those are filled through the buffer and left out of
        // the list.
        const GLint location = glGetUniformLocation(name(), uniform.c_str());
        if (uniform == "u_Clip")
            clipLocation_ = location;
        else if (uniform.ends_with(kTexelSize))
            uniforms_.push_back({uniform.substr(0, uniform.size() - kTexelSize.size()), location, type, true});
        else if (location >= 0)
            uniforms_.push_back({std::move(uniform), location, type});
    });
}

} // namespace dischost
