// Run-time class records: classes the framework creates by name.
#pragma once

#include <string_view>
#include <type_traits>

class CObject;

struct CRuntimeClass {
  const char* m_lpszClassName;
  // Null for a class that cannot be created by name; CreateObject then returns nullptr.
  CObject* (*m_pfnCreateObject)();

  CObject* CreateObject() const { return m_pfnCreateObject != nullptr ? m_pfnCreateObject() : nullptr; }

  // The registered class of that name, or nullptr.
  static const CRuntimeClass* FromName(std::string_view name);
};

class CObject {
 public:
  // Virtual, so that an object made through a class record can be deleted as a CObject.
  virtual ~CObject() = default;
  // A derived class without the macros below reports its nearest ancestor's record.
  virtual const CRuntimeClass* GetRuntimeClass() const { return &classCObject; }
  static const CRuntimeClass classCObject;
};

// Registers a class record at static initialisation.
struct AfxClassInit {
  explicit AfxClassInit(const CRuntimeClass* record);
};

// Pastes the name into the member's: RUNTIME_CLASS(CFoo) becomes &CFoo::classCFoo, so the name
// must be unqualified.
#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

// Leaves the access at public for whatever follows it in the class.
#define DECLARE_DYNAMIC(class_name)              \
 public:                                         \
  static const CRuntimeClass class##class_name;  \
  const CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name) \
  DECLARE_DYNAMIC(class_name)         \
  static CObject* CreateObject();

// The base class is only checked: nothing walks from a class to its base.
#define IMPLEMENT_DYNAMIC(class_name, base_class_name)                                           \
  static_assert(std::is_base_of_v<base_class_name, class_name>);                                 \
  const CRuntimeClass class_name::class##class_name = {#class_name, nullptr};                    \
  const CRuntimeClass* class_name::GetRuntimeClass() const { return &class_name::class##class_name; }

// The class needs a default constructor, since CreateObject calls new without arguments. The
// file-level AfxClassInit registers the record, so FromName finds the class only once that file's
// static initialisation has run. IMPLEMENT_DYNAMIC has no such object, and its classes are not
// found by name.
#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                                         \
  static_assert(std::is_base_of_v<base_class_name, class_name>);                                 \
  CObject* class_name::CreateObject() { return new class_name; }                                \
  const CRuntimeClass class_name::class##class_name = {#class_name, &class_name::CreateObject};  \
  static const AfxClassInit afxInit##class_name(&class_name::class##class_name);                 \
  const CRuntimeClass* class_name::GetRuntimeClass() const { return &class_name::class##class_name; }
