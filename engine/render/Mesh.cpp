/*
 * Keeps a mesh's bounds and its GL buffers in step with its vertices and indices. After editing
 * those arrays, call MarkChanged: it raises the revision, and the next Bind uploads when the
 * revision differs from the uploaded one.
 */
#include "engine/render/Mesh.h"

#include <cstddef>

namespace engine {

Mesh::~Mesh() {
  // GL names count only in the epoch that made them; in a later context the same numbers could
  // belong to other objects.
  if (epoch_ != 0 && epoch_ == gl::ContextEpoch()) {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ebo_);
  }
}

void Mesh::MarkChanged() {
  ++revision_;
  // Without vertices there is no first position to start the bounds from.
  if (vertices.empty()) {
    bounds_ = {};
    return;
  }
  Vector3 mn = vertices[0].position, mx = mn;
  for (const Vertex& v : vertices) {
    mn = glm::min(mn, v.position);
    mx = glm::max(mx, v.position);
  }
  bounds_ = Bounds::FromMinMax(mn, mx);
}

bool Mesh::Bind() {
  const uint32_t epoch = gl::ContextEpoch();
  // On false nothing was bound, so the caller must not draw.
  if (epoch == 0 || indices.empty()) return false;
  if (epoch_ != epoch) {
    // Names from an earlier epoch are dropped, not deleted.
    vao_ = vbo_ = ebo_ = 0;
    uploaded_ = 0;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ebo_);
    epoch_ = epoch;
    gl::FrameErrorChecks().NoteObjectsMade();
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));
  } else {
    glBindVertexArray(vao_);
  }
  if (uploaded_ != revision_) {
    // The vertex array remembers its element buffer but not the GL_ARRAY_BUFFER binding, so only
    // the latter is bound again.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(), GL_STATIC_DRAW);
    uploaded_ = revision_;
  }
  return true;
}

}  // namespace engine
