/*
 * Reads, writes and lists files under one root, refusing any path that leaves it. Methods that
 * take a folder name join it to the root and normalise it; those that take a path test it again
 * through Inside, so a path not made by SafeChild is checked too. These tests compare path text
 * and do not touch the disk. Failures come back as false, an empty result or a reason in why.
 */
#include "engine/platform/Files.h"

#include <fstream>
#include <system_error>

#include "engine/platform/StorageSync.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Compares whole path elements, so /data/app2 is not within /data/app although the text begins the
// same. The base counts as within itself.
bool IsWithin(const fs::path& base, const fs::path& path) {
  const fs::path b = base.lexically_normal(), p = path.lexically_normal();
  auto bi = b.begin(), pi = p.begin();
  for (; bi != b.end(); ++bi, ++pi) {
    // "data/" ends in an empty element that "data/x" lacks, so it must not be compared.
    if (bi->empty() && std::next(bi) == b.end()) break;  // a trailing separator
    if (pi == p.end() || *bi != *pi) return false;
  }
  return true;
}

}  // namespace

bool Files::ValidName(const std::string& name) {
  if (name.empty() || name.size() > kMaxName) return false;
  auto alnum = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); };
  if (!alnum(name[0])) return false;
  for (char c : name)
    if (!alnum(c) && c != '.' && c != '_' && c != '-') return false;
  // Single dots pass, as in "a.b", but "a..b" does not.
  return name.find("..") == std::string::npos;
}

bool Files::Inside(const fs::path& path) const { return IsWithin(root_, path); }

std::optional<fs::path> Files::SafeChild(const std::string& folder, const std::string& name) const {
  if (!ValidName(name)) return std::nullopt;
  const fs::path dir = (root_ / folder).lexically_normal();
  // Joining an absolute folder would replace the root, so it is refused even if it points inside.
  if (fs::path(folder).is_absolute() || !Inside(dir)) return std::nullopt;
  const fs::path child = (dir / name).lexically_normal();
  if (!IsWithin(dir, child) || child == dir) return std::nullopt;
  return child;
}

bool Files::Exists(const fs::path& path) const {
  std::error_code ec;
  return Inside(path) && fs::is_regular_file(path, ec);
}

bool Files::Delete(const fs::path& path) const {
  std::error_code ec;
  // Also false when there was nothing to delete.
  return Inside(path) && fs::remove(path, ec);
}

bool Files::CreateDirectory(const std::string& folder) const {
  const fs::path dir = (root_ / folder).lexically_normal();
  if (fs::path(folder).is_absolute() || !Inside(dir)) return false;
  std::error_code ec;
  fs::create_directories(dir, ec);
  // create_directories answers false for a folder that already exists, so the result is read from
  // the disk.
  return fs::is_directory(dir, ec);
}

std::vector<std::string> Files::List(const std::string& folder) const {
  std::vector<std::string> out;
  const fs::path dir = (root_ / folder).lexically_normal();
  if (fs::path(folder).is_absolute() || !Inside(dir)) return out;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec)) out.push_back(it->path().filename().string());
  return out;
}

bool Files::ReadAllBytes(const fs::path& path, size_t maxBytes, std::string& out, std::string& why) const {
  if (!Inside(path)) return why = "outside the data folder", false;
  std::error_code ec;
  const auto size = fs::file_size(path, ec);
  if (ec) return why = ec.message(), false;
  // Checked before the buffer is allocated, so the cap also bounds memory.
  if (size > maxBytes) return why = "file over " + std::to_string(maxBytes) + " bytes", false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return why = "cannot open", false;
  out.assign(static_cast<size_t>(size), '\0');
  in.read(out.data(), static_cast<std::streamsize>(size));
  // Catches a file that shrank after its size was taken; out has already been overwritten by then.
  if (static_cast<size_t>(in.gcount()) != size) return why = "short read", false;
  return true;
}

bool Files::WriteAllBytes(const fs::path& path, const std::string& data, std::string& why) const {
  if (!Inside(path)) return why = "outside the data folder", false;
  // Beside the target, so the rename stays within one folder.
  const fs::path temp = path.string() + ".part";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return why = "cannot create " + temp.filename().string(), false;
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    // Brings buffered write errors out before the test below; the closing brace then closes the
    // file ahead of the rename.
    out.flush();
    if (!out) {
      std::error_code ec;
      fs::remove(temp, ec);
      return why = "write failed", false;
    }
  }
  std::error_code ec;
  fs::rename(temp, path, ec);
  if (ec) {
    fs::remove(temp, ec);
    return why = "rename failed", false;
  }
  // Reached only once the new file is in place.
  StorageSync::Changed();
  return true;
}

}  // namespace engine
