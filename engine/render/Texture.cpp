/*
 * Keeps a texture's CPU pixels and its GL copy in step. glHandle, which Bind goes through,
 * compares the context epoch, the pixel revision and the filter and wrap settings with those of
 * the last upload, and does GL work when one differs. Pixels are fetched through Painted, so a
 * deferred paint function runs at its first upload or CPU read, whichever comes first.
 */
#include "engine/render/Texture.h"

#include "engine/core/Log.h"

namespace engine {

Texture::Texture(int width, int height, Color fill) : image_(width, height, Rgba8::From(fill)) {}
Texture::Texture(Image image) : image_(std::move(image)) {}
Texture::Texture(int width, int height, std::function<Image()> paint) : paint_(std::move(paint)), width_(width), height_(height) {}

void Texture::Paint() const {
  // The function is moved out and paint_ nulled before the call, because a moved-from
  // std::function has no guaranteed state and paint_ is what marks the pixels as not yet drawn.
  std::function<Image()> paint = std::move(paint_);
  paint_ = nullptr;
  image_ = paint();
  // A drawing of another size than promised would move every sprite region made for it.
  if (image_.width() != width_ || image_.height() != height_) {
    Log::Error("Texture " + name + ": drawn at another size than it was made with; left blank");
    image_ = Image(width_, height_);
  }
}

Texture::~Texture() {
  // A name from an earlier context is not deleted: in the present one the same number may belong
  // to another texture.
  if (handle_ && epoch_ == gl::ContextEpoch()) glDeleteTextures(1, &handle_);
}

std::shared_ptr<Texture> Texture::LoadPng(const std::filesystem::path& path, std::string* error) {
  auto img = Image::LoadPng(path, error);
  if (!img) return nullptr;
  auto t = std::make_shared<Texture>(std::move(*img));
  t->name = path.stem().string();
  return t;
}

GLuint Texture::glHandle() {
  const uint32_t epoch = gl::ContextEpoch();
  // Epoch 0 means no context. Returning here comes before Painted, so a deferred drawing stays
  // undrawn.
  if (epoch == 0) return 0;
  if (epoch_ != epoch) {
    handle_ = 0;  // made in a context that is gone
    // revision_ starts at 1 and grows, so 0 forces a full upload.
    uploaded_ = 0;
  }
  if (!handle_) {
    glGenTextures(1, &handle_);
    epoch_ = epoch;
    gl::FrameErrorChecks().NoteObjectsMade();
  }
  if (uploaded_ != revision_ || uploadedFilter_ != filterMode || uploadedWrap_ != wrapMode) {
    glBindTexture(GL_TEXTURE_2D, handle_);
    // A change of filter or wrap alone skips the pixel transfer.
    if (uploaded_ != revision_) {
      glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
      const Image& image = Painted();
      // An empty image is uploaded as one default texel, 1 x 1, so the handle still names a
      // complete texture.
      const int w = std::max(image.width(), 1), h = std::max(image.height(), 1);
      static const Rgba8 kNone{};
      const void* data = image.empty() ? &kNone : image.pixels().data();
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, data);
    }
    const GLint f = filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    const GLint wrap = wrapMode == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    uploaded_ = revision_;
    uploadedFilter_ = filterMode;
    uploadedWrap_ = wrapMode;
  }
  return handle_;
}

void Texture::Bind(int unit) {
  GLuint h = glHandle();
  glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
  glBindTexture(GL_TEXTURE_2D, h);
}

}  // namespace engine
