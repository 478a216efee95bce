#pragma once
// Readable C++ type names (demangled), for texts that name a class.
#include <string>
#include <typeinfo>

std::string TypeNameOf(const std::type_info& type);

template <class T>
std::string TypeNameOf() {
  return TypeNameOf(typeid(T));
}
