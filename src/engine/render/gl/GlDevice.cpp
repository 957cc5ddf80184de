/*
 * Carries out draws on OpenGL ES: Begin sets the target and the view's uniforms, and the wipes and
 * passes after it rely on both. A pass finds its program, fills the uniforms, sets the fixed
 * state, binds the mesh and feeds the instances, in that order, as the earlier steps can disturb
 * state that the later ones set. Copies of meshes, textures and shaders are made on first use and
 * kept in caches by asset. Reading and presenting can leave another framebuffer bound, so drawing
 * goes on only after another Begin.
 */
#include "engine/render/gl/GlDevice.h"

#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/render/gl/GlMesh.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlTexture.h"
#include "engine/render/gl/OffscreenContext.h"

#include <algorithm>

namespace dischost {
namespace {

/// A program for each pass; null for one that did not compile.
struct GlShader {
    std::vector<std::unique_ptr<GlProgram>> passes;

    int objectCount() const
    {
        return static_cast<int>(std::ranges::count_if(passes, [](auto& p) { return !!p; }));
    }
};

void Switch(GLenum capability, bool on)
{
    (on ? glEnable : glDisable)(capability);
}

void SetBlending(Blending blending)
{
    Switch(GL_BLEND, blending != Blending::Off);
    // Alpha always builds up as coverage, so that an opaque target stays opaque.
    const auto mix = [](GLenum source, GLenum destination) {
        // Half coverage over half gives 0.5 + 0.5 * (1 - 0.5) = 0.75; over an opaque 1 any
        // coverage gives 1 again.
        glBlendFuncSeparate(source, destination, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    };
    switch (blending) {
    case Blending::Off: break;
    case Blending::Alpha: return mix(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    case Blending::Additive: return mix(GL_SRC_ALPHA, GL_ONE);
    case Blending::Premultiplied: return mix(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Source times target, plus target * (1 - alpha): at alpha 1 the plain product, while black at
    // alpha 0 leaves the target as it is.
    case Blending::Multiply: return mix(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA);
    case Blending::Screen: return mix(GL_ONE, GL_ONE_MINUS_SRC_COLOR);
    }
}

void SetFixedState(const Draw& draw, const ShaderPass& pass, const View& view)
{
    SetBlending(draw.material->blending.value_or(pass.blending));

    const Culling culling = view.flat ? Culling::Off : draw.material->culling.value_or(pass.culling);
    // A negative determinant means that the matrix mirrors, which turns the winding of every
    // triangle round. It is taken from localToWorld alone, so the instances of one draw must all
    // be mirrored as that matrix is, or not at all.
    const bool mirrored = glm::determinant(glm::mat3(draw.localToWorld)) < 0;
    Switch(GL_CULL_FACE, culling != Culling::Off);
    glCullFace(culling == Culling::Front ? GL_FRONT : GL_BACK);
    // Clockwise is the front by default. Mirroring or an inverted view swaps that, and both
    // together cancel out.
    glFrontFace(mirrored == view.invertCulling ? GL_CW : GL_CCW);

    // With the test off GL writes no depth either, whatever the depth mask says below.
    Switch(GL_DEPTH_TEST, !view.flat);
    glDepthFunc(pass.depthTest ? GL_LEQUAL : GL_ALWAYS);
    glDepthMask(pass.depthWrite);
    Switch(GL_POLYGON_OFFSET_FILL, pass.depthOffset != 0);
    glPolygonOffset(pass.depthOffset, pass.depthOffset);
}

const PropertyBlock::Property* FindProperty(const Draw& draw, std::string_view name)
{
    // What the draw itself sets wins over its material; null when neither has the name.
    const PropertyBlock::Property* own = draw.properties ? draw.properties->Find(name) : nullptr;
    return own ? own : draw.material->Find(name);
}

void SetUniform(const GlProgram::Uniform& uniform, Vec4 value)
{
    // Values are kept as four floats, of which a smaller uniform takes the first ones. Uniforms of
    // other types are left alone.
    switch (uniform.type) {
    case GL_FLOAT: return glUniform1f(uniform.location, value.x);
    case GL_FLOAT_VEC2: return glUniform2fv(uniform.location, 1, &value.x);
    case GL_FLOAT_VEC3: return glUniform3fv(uniform.location, 1, &value.x);
    case GL_FLOAT_VEC4: return glUniform4fv(uniform.location, 1, &value.x);
    case GL_INT:
    case GL_BOOL: return glUniform1i(uniform.location, ToInt(value.x));
    }
}

void FeedPerInstance(GLuint location, std::size_t stride, std::size_t offset)
{
    // GL reads from the buffer bound to GL_ARRAY_BUFFER at this call, so the instance buffer must
    // be bound before. The divisor of 1 steps the value once per instance rather than once per
    // vertex.
    glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride), BufferOffset(offset));
    glVertexAttribDivisor(location, 1);
    glEnableVertexAttribArray(location);
}

} // namespace

// The GL names that the device owns. Their destructors call GL, so the context has to outlive
// them.
struct GlDevice::Objects {
    std::optional<OffscreenContext> offscreen; ///< first, so that it goes last
    GlCache<GlMesh> meshes;
    GlCache<GlTexture> textures;
    GlCache<GlShader> shaders;
    GlBuffer viewUniforms;
    GlBuffer instances;
};

GlDevice::GlDevice(Context context) : objects_(std::make_unique<Objects>())
{
    if (context == Context::Offscreen)
        objects_->offscreen.emplace();
    GLint major = 0;
    // Starts at 0, so a query that writes nothing fails the test as an old version does.
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    if (major < 3)
        Fail("this machine has no usable OpenGL ES 3.0: the context is missing or too old");
    glDisable(GL_DITHER);
    // What a shader reads where a mesh has no such array: a normal that points up, and white.
    glVertexAttrib3f(GlAttribute::kNormal, 0, 1, 0);
    glVertexAttrib4f(GlAttribute::kColor, 1, 1, 1, 1);
    // Binds the buffer to block 0 and also to the general GL_UNIFORM_BUFFER target, to which Begin
    // uploads without binding it again.
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, objects_->viewUniforms.Name());
}

GlDevice::~GlDevice() = default;

void GlDevice::Begin(const View& view)
{
    // Holding on to the target would keep a temporary from going back to its pool.
    target_ = view.target.get();
    view_ = view;
    view_.target = nullptr;
    // Reads target_ and the viewport of view_, so both are set first. The target must be there,
    // and outlive the draws up to the next Begin.
    BindTarget();
    glBufferData(GL_UNIFORM_BUFFER, sizeof view.uniforms, &view.uniforms, GL_STREAM_DRAW);
}

void GlDevice::BindTarget()
{
    objects_->textures[*target_].BindAsTarget(*target_);
    const Rect& area = view_.uniforms.viewport;
    glViewport(ToInt(area.x), ToInt(area.y), ToInt(area.width), ToInt(area.height));
    // glClear ignores the viewport, so the scissor is what keeps a wipe inside the area. It is
    // enabled each time because making or resolving a texture turns it off.
    glScissor(ToInt(area.x), ToInt(area.y), ToInt(area.width), ToInt(area.height));
    glEnable(GL_SCISSOR_TEST);
}

void GlDevice::DrawPass(const Draw& draw, int pass)
{
    const Shader& shader = *draw.material->shader();
    const GlProgram* program = ProgramOf(shader, pass);
    // A pass that did not compile is drawn with the error shader, but with its own fixed state; if
    // that has no program either, nothing is drawn.
    if (!program && !(program = ProgramOf(*Material::Default("Hidden/Error")->shader(), 0)))
        return;
    glUseProgram(program->name());
    // Comes before the fixed state, because it may make a render texture, which turns depth writes
    // on.
    SetUniforms(draw, *program);
    SetFixedState(draw, shader.passes()[pass], view_);
    // Binds the mesh's vertex array, in which SetInstances then records its attributes.
    objects_->meshes[*draw.mesh].Bind(*draw.mesh);
    SetInstances(draw, *program);

    const std::span<const int> indices = draw.mesh->SubMesh(draw.subMesh);
    // The offset is in bytes: a submesh that starts at the seventh index begins at 6 * 4 = 24. A
    // draw without instances counts as one.
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT,
                            BufferOffset((indices.data() - draw.mesh->triangles().data()) * sizeof(int)),
                            std::max(static_cast<GLsizei>(draw.instances.size()), 1));
    // The enabled arrays stay with the mesh's vertex array. Left on, the next single draw of that
    // mesh would read old instances instead of its constant matrix. With two custom inputs these
    // are the locations 5 to 10.
    if (!draw.instances.empty())
        for (GLuint i = GlAttribute::kModel; i < GlAttribute::kFirstCustom + program->customInputs().size(); ++i)
            glDisableVertexAttribArray(i);
}

const GlProgram* GlDevice::ProgramOf(const Shader& shader, int pass)
{
    if (shader.IsDestroyed())
        return nullptr;
    auto& programs = objects_->shaders[shader].passes;
    // Goes on from the passes already tried. A failed one leaves a null in its place, which keeps
    // the indices in step and means that it is logged once and not compiled again at each draw.
    for (std::size_t i = programs.size(); i < shader.passes().size(); ++i) {
        try {
            programs.push_back(std::make_unique<GlProgram>(shader.passes()[i]));
        } catch (const std::exception& e) {
            Log::Error("shader \"{}\", pass {}: {}", shader.name(), i, e.what());
            programs.emplace_back();
        }
    }
    return programs[pass].get();
}

const Texture& GlDevice::TextureOf(const Draw& draw, std::string_view name) const
{
    // The draw's own texture stands in for _MainTex only, and comes before the properties of that
    // name.
    const Texture* texture = name == "_MainTex" ? draw.texture : nullptr;
    if (const auto* property = texture ? nullptr : FindProperty(draw, name))
        texture = property->texture.get();
    if (!texture || texture->IsDestroyed())
        return *Texture::White();
    // Reading the texture that is being drawn into is undefined.
    return texture == target_ ? *Texture::Black() : *texture;
}

void GlDevice::BindTexture(const Texture& texture, bool clamp)
{
    GlTexture& copy = objects_->textures[texture];
    // Multisampled drawing has to be copied into the texture before it can be sampled. That binds
    // other framebuffers, so the target is bound again.
    if (const auto* drawn = dynamic_cast<const RenderTexture*>(&texture); drawn && !copy.isResolved()) {
        copy.Resolve(*drawn);
        BindTarget();
    }
    copy.Bind(texture, clamp);
}

void GlDevice::SetUniforms(const Draw& draw, const GlProgram& program)
{
    GLint unit = 0;
    for (const GlProgram::Uniform& uniform : program.uniforms()) {
        if (uniform.type == GL_SAMPLER_2D) {
            // The unit must be active first, as BindTexture binds, uploads and sets the sampling
            // on whichever unit is.
            glActiveTexture(GL_TEXTURE0 + unit);
            BindTexture(TextureOf(draw, uniform.name), draw.clampTexture && uniform.name == "_MainTex");
            glUniform1i(uniform.location, unit++);
        } else if (uniform.isTexelSize) {
            const Vec2 size = TextureOf(draw, uniform.name).size();
            // For 256 by 128 pixels: (1/256, 1/128, 256, 128).
            SetUniform(uniform, Vec4(1.0f / size, size));
        } else {
            const PropertyBlock::Property* property = FindProperty(draw, uniform.name);
            // A program keeps its uniforms from draw to draw, so one without a property is set to
            // zero rather than left with the last draw's value.
            SetUniform(uniform, property ? property->value : Vec4(0));
        }
    }
    constexpr float kFar = 1e30f;
    const Vec4 clip = draw.clip ? Vec4(draw.clip->min(), draw.clip->max()) : Vec4(-kFar, -kFar, kFar, kFar);
    glUniform4fv(program.clipLocation(), 1, &clip.x);
}

/// A single draw has its matrix as a constant attribute, so one program serves with and without instances.
void GlDevice::SetInstances(const Draw& draw, const GlProgram& program)
{
    const std::size_t count = draw.instances.size();
    // The buffer holds all matrices, then one array for each custom input. With 100 instances and
    // two inputs the matrices take 6,400 bytes, the inputs start at 6,400 and 8,000, and the whole
    // is 9,600.
    std::size_t offset = draw.instances.size_bytes();
    if (count) {
        glBindBuffer(GL_ARRAY_BUFFER, objects_->instances.Name());
        const std::size_t size = offset + program.customInputs().size() * count * sizeof(Vec4);
        glBufferData(GL_ARRAY_BUFFER, size, nullptr, GL_STREAM_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, offset, draw.instances.data());
    }
    for (int column = 0; column < 4; ++column) {
        if (count)
            FeedPerInstance(GlAttribute::kModel + column, sizeof(Mat4), column * sizeof(Vec4));
        else
            glVertexAttrib4fv(GlAttribute::kModel + column, &draw.localToWorld[column].x);
    }

    GLuint location = GlAttribute::kFirstCustom;
    for (const std::string& input : program.customInputs()) {
        const PropertyBlock::Property* property = FindProperty(draw, input);
        // An array shorter than the instances is not used, as GL would read past its end; all of
        // them then share the property's single value.
        if (count && property && property->array.size() >= count) {
            glBufferSubData(GL_ARRAY_BUFFER, offset, count * sizeof(Vec4), property->array.data());
            FeedPerInstance(location++, sizeof(Vec4), offset);
            offset += count * sizeof(Vec4);
        } else {
            const Vec4 value = property ? property->value : Vec4(0);
            glVertexAttrib4fv(location++, &value.x);
        }
    }
}

void GlDevice::Wipe(std::optional<Color> color, bool depth)
{
    if (color)
        glClearColor(color->r, color->g, color->b, color->a);
    // glClear obeys the depth mask, which the last pass may have turned off.
    glDepthMask(GL_TRUE);
    glClear((color ? GL_COLOR_BUFFER_BIT : 0) | (depth ? GL_DEPTH_BUFFER_BIT : 0));
}

Bitmap GlDevice::Read(const RenderTexture& texture)
{
    Bitmap bitmap(texture.width(), texture.height());
    // Leaves the framebuffer with the resolved pixels bound for reading, which glReadPixels relies
    // on.
    objects_->textures[texture].Resolve(texture);
    glReadPixels(0, 0, bitmap.width(), bitmap.height(), GL_RGBA, GL_UNSIGNED_BYTE, bitmap.pixels().data());
    return bitmap;
}

void GlDevice::Present(const RenderTexture& image, const Rect& area)
{
    objects_->textures[image].Resolve(image);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The scissor would clip both the black around the picture and the blit to the last view's
    // area.
    glDisable(GL_SCISSOR_TEST);
    Wipe(Color{0, 0, 0, 1}, false);
    glBlitFramebuffer(0, 0, image.width(), image.height(), ToInt(area.x), ToInt(area.y), ToInt(area.max().x),
                      ToInt(area.max().y), GL_COLOR_BUFFER_BIT, GL_LINEAR);
}

void GlDevice::FreeUnused()
{
    objects_->meshes.FreeUnused();
    objects_->textures.FreeUnused();
    objects_->shaders.FreeUnused();
}

int GlDevice::objectCount() const
{
    return objects_->viewUniforms.exists() + objects_->instances.exists() + objects_->meshes.objectCount() +
           objects_->textures.objectCount() + objects_->shaders.objectCount();
}

} // namespace dischost
