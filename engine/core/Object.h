#pragma once
// Identity of every engine object, and the weak handles that outlive it.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// A slot in the process-wide object table plus the generation it was issued for.
// Zero is none. A handle whose slot has moved on to another generation reads as none.
struct ObjectHandle {
  uint32_t index = 0;
  uint32_t generation = 0;
  friend bool operator==(const ObjectHandle&, const ObjectHandle&) = default;
};

class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  const std::string& name() const { return name_; }
  void SetName(std::string_view n) { name_ = n; }
  ObjectHandle handle() const { return handle_; }
  // Unique for the life of the process (never reused, unlike the table slot).
  uint64_t GetInstanceID() const { return instanceId_; }
  // Takes the next instance id, as an object made now would: whatever is ordered by the id
  // (trigger pairs) then puts it after everything made before.
  void RenewInstanceID();
  // Text form for log messages: the name, or the type's name when unnamed.
  virtual std::string ToString() const;

 protected:
  Object();

 private:
  friend class Engine;
  // Frees the handle ahead of the memory: from here on every handle to this reads as none.
  void ReleaseHandle();
  bool handleReleased() const { return handleReleased_; }

  std::string name_;
  ObjectHandle handle_;
  uint64_t instanceId_;
  bool handleReleased_ = false;
};

namespace detail {
struct ObjectSlot {
  Object* object = nullptr;
  uint32_t generation = 0;
};
// The object table's slots as handles read them; Object keeps these current as the table grows.
// Inline, because every Ref resolves through here.
inline const ObjectSlot* g_objectSlots = nullptr;
inline uint32_t g_objectSlotCount = 0;

// The live object behind a handle, or null once it was destroyed.
inline Object* Resolve(ObjectHandle h) {
  if (h.index >= g_objectSlotCount) return nullptr;  // slot 0 (no handle) is always empty
  const ObjectSlot& s = g_objectSlots[h.index];
  return s.generation == h.generation ? s.object : nullptr;
}
size_t LiveObjectCount();
// Objects made since the process started (components count: each is an object).
uint64_t CreatedObjectCount();
}  // namespace detail

}  // namespace engine
