#pragma once

#include "engine/render/Shader.h"
#include "engine/render/gl/GlObject.h"

namespace dischost {

/// One pass of a shader, compiled behind the preamble.
class GlProgram {
public:
    struct Uniform {
        std::string name; ///< of a texel size, that of its texture
        GLint location;
        GLenum type;
        bool isTexelSize = false;
    };

    /// Throws with the compiler's message.
    explicit GlProgram(const ShaderPass& pass);

    GLuint name() const { return program_.name; }
    /// Those that properties fill.
    const std::vector<Uniform>& uniforms() const { return uniforms_; }
    GLint clipLocation() const { return clipLocation_; }
    /// The inputs with a value for each instance, at the locations from GlAttribute::kFirstCustom on.
    const std::vector<std::string>& customInputs() const { return customInputs_; }

private:
    struct Owned {
        Owned() = default;
        Owned(const Owned&) = delete;
        ~Owned() { glDeleteProgram(name); }

        const GLuint name = glCreateProgram();
    };

    void Attach(GLenum stage, const std::string& code);
    void Link();
    void PlaceCustomInputs();
    void FindUniforms();

    Owned program_;
    std::vector<Uniform> uniforms_;
    std::vector<std::string> customInputs_;
    GLint clipLocation_ = -1;
};

} // namespace dischost
