#include "engine/core/Object.h"

#include <typeinfo>
#include <vector>

namespace engine {
namespace {

using Slot = detail::ObjectSlot;

// Process-wide, like the heap: an object's slot is freed when it dies and its generation bumps,
// so every handle issued before reads as none.
struct ObjectTable {
  std::vector<Slot> slots{Slot{}};
  std::vector<uint32_t> freeList;
  uint64_t nextInstanceId = 1;
  uint64_t created = 0;
  size_t live = 0;
  ObjectTable() { Publish(); }
  ~ObjectTable() { detail::g_objectSlotCount = 0; }  // handles read as none from here on
  void Publish() const {
    detail::g_objectSlots = slots.data();
    detail::g_objectSlotCount = static_cast<uint32_t>(slots.size());
  }
};

ObjectTable& Table() {
  static ObjectTable table;
  return table;
}

}  // namespace

Object::Object() {
  ObjectTable& t = Table();
  uint32_t index;
  if (!t.freeList.empty()) {
    index = t.freeList.back();
    t.freeList.pop_back();
  } else {
    index = static_cast<uint32_t>(t.slots.size());
    t.slots.push_back(Slot{});
    // Every slot may be free at once: the objects dying in play never grow the free list.
    if (t.freeList.capacity() < t.slots.capacity()) t.freeList.reserve(t.slots.capacity());
    t.Publish();
  }
  Slot& s = t.slots[index];
  s.object = this;
  s.generation += 1;
  handle_ = {index, s.generation};
  instanceId_ = t.nextInstanceId++;
  ++t.created;
  ++t.live;
}

Object::~Object() {
  if (!handleReleased_) ReleaseHandle();
}

void Object::ReleaseHandle() {
  handleReleased_ = true;
  ObjectTable& t = Table();
  Slot& s = t.slots[handle_.index];
  s.object = nullptr;
  s.generation += 1;
  t.freeList.push_back(handle_.index);
  --t.live;
}

void Object::RenewInstanceID() { instanceId_ = Table().nextInstanceId++; }

std::string Object::ToString() const {
  if (!name_.empty()) return name_;
  return typeid(*this).name();
}

namespace detail {
size_t LiveObjectCount() { return Table().live; }
uint64_t CreatedObjectCount() { return Table().created; }
}  // namespace detail

}  // namespace engine
