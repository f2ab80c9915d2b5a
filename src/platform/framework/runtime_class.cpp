/*
 * Keeps the list of creatable classes and searches it by name.
 */
#include "platform/framework/runtime_class.h"

#include <vector>

namespace {

// A local static, built on first use, because registrations run during static initialisation, in
// no fixed order across source files.
std::vector<const CRuntimeClass*>& Registry() {
  static std::vector<const CRuntimeClass*> classes;
  return classes;
}

}  // namespace

const CRuntimeClass CObject::classCObject = {"CObject", nullptr};

const CRuntimeClass* CRuntimeClass::FromName(std::string_view name) {
  for (const CRuntimeClass* c : Registry())
    if (name == c->m_lpszClassName) return c;
  return nullptr;
}

AfxClassInit::AfxClassInit(const CRuntimeClass* record) { Registry().push_back(record); }
