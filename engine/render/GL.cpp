/*
 * Tracks which GL context is current and its shader dialect, and drains GL's error queue into the
 * log.
 */
#include "engine/render/GL.h"

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace engine::gl {
namespace {
// The current GL context is process-wide state in GL itself; this mirrors it.
uint32_t g_epoch = 0;
uint32_t g_lastEpoch = 0;
bool g_es = false;
ErrorCheckPolicy g_checks;
}  // namespace

uint32_t ContextEpoch() { return g_epoch; }
bool ContextIsES() { return g_es; }

void BeginContext(bool es) {
  // Counts on from g_lastEpoch because EndContext zeroes g_epoch; restarting from that would give
  // a new context an old number, and stale objects would pass as current.
  g_epoch = ++g_lastEpoch;
  g_es = es;
}

void EndContext() { g_epoch = 0; }

std::string ShaderHeader() {
  if (g_es) return "#version 300 es\nprecision highp float;\nprecision highp int;\n";
  return "#version 330 core\n";
}

ErrorCheckPolicy& FrameErrorChecks() { return g_checks; }

bool CheckError(const char* where) {
  bool ok = true;
  for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
    Log::Error(fmt::format("GL error {:#x} at {}", e, where));
    ok = false;
  }
  return ok;
}

}  // namespace engine::gl
