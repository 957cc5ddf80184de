/*
 * Keeps a mesh's attributes in one vertex buffer, each array whole after the last, and its
 * triangles in an index buffer. Both are sent again only when the mesh's revision differs from the
 * one last sent.
 */
#include "engine/render/gl/GlMesh.h"

namespace dischost {

void GlMesh::Bind(const Mesh& mesh)
{
    // Comes first, since the attribute pointers and the index buffer are recorded in whichever
    // vertex array is bound.
    glBindVertexArray(array_.Name());
    if (revision_ == mesh.revision())
        return;
    // The old revision is 0 on the first upload, which is taken as static; a mesh that changes
    // after that is taken as dynamic.
    const GLenum usage = std::exchange(revision_, mesh.revision()) ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;

    const struct {
        GLuint location;
        GLint components;
        GLenum type;
        std::span<const std::byte> bytes;
    } attributes[] = {
        {GlAttribute::kPosition, 3, GL_FLOAT, std::as_bytes(std::span(mesh.vertices()))},
        {GlAttribute::kNormal, 3, GL_FLOAT, std::as_bytes(std::span(mesh.normals()))},
        {GlAttribute::kUv, 2, GL_FLOAT, std::as_bytes(std::span(mesh.uv()))},
        {GlAttribute::kLightMapUv, 2, GL_FLOAT, std::as_bytes(std::span(mesh.lightMapUv()))},
        {GlAttribute::kColor, 4, GL_UNSIGNED_BYTE, std::as_bytes(std::span(mesh.colors()))},
    };
    std::size_t size = 0;
    for (const auto& attribute : attributes)
        size += attribute.bytes.size();
    // Fresh storage, so that the driver need not wait for draws that still read the old.
    glBindBuffer(GL_ARRAY_BUFFER, vertices_.Name());
    glBufferData(GL_ARRAY_BUFFER, size, nullptr, usage);

    std::size_t offset = 0;
    // Four vertices have positions at 0 and normals at 48; without normals the next array starts
    // at 48 instead.
    for (const auto& [location, components, type, bytes] : attributes) {
        if (bytes.empty()) {
            glDisableVertexAttribArray(location);
            continue;
        }
        glBufferSubData(GL_ARRAY_BUFFER, offset, bytes.size(), bytes.data());
        // Colour bytes are normalized, so 255 reads as 1.0.
        glVertexAttribPointer(location, components, type, type != GL_FLOAT, 0, BufferOffset(offset));
        glEnableVertexAttribArray(location);
        offset += bytes.size();
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.Name());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, std::span(mesh.triangles()).size_bytes(), mesh.triangles().data(), usage);
}

} // namespace dischost
