#pragma once
// Files written under the data folder are on the disk once written, on a desktop. In a browser
// the folder lives in the page's memory and the page copies it to IndexedDB: Changed asks for
// that copy (the page makes at most one every couple of seconds, and one at once when it is
// hidden or closed). Whoever finishes a write the player must not lose calls it.
namespace engine::StorageSync {

void Changed();

}  // namespace engine::StorageSync
