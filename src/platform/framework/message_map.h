// Message maps: a static table per class binding a message or command id to
// a member. Lookups walk from the class to its bases; the first entry wins.
#pragma once

#include "platform/win_types.h"

class CCmdTarget;
struct CREATESTRUCT;

// One row of a table. The handler is a plain function pointer, which the macros below fill with
// lambdas that capture nothing.
struct AFX_MSGMAP_ENTRY {
  UINT nMessage;  // WM_COMMAND for commands, 0 ends the table
  UINT nID;       // first command id (commands only)
  UINT nLastID;   // last command id of a range
  LRESULT (*pfn)(CCmdTarget* target, UINT id, WPARAM wParam, LPARAM lParam);
};

// The base is named by a function rather than by a pointer to its map, so each map is built when
// first asked for and the order in which source files are initialized does not matter.
struct AFX_MSGMAP {
  const AFX_MSGMAP* (*pfnGetBaseMap)();
  const AFX_MSGMAP_ENTRY* lpEntries;
};

// The virtual GetMessageMap finds the map of the object's real class, while the static
// GetThisMessageMap names one class's map without an object. Members declared after this macro are
// public until another access label.
#define DECLARE_MESSAGE_MAP()                      \
 protected:                                        \
  static const AFX_MSGMAP* GetThisMessageMap();    \
                                                   \
 public:                                           \
  const AFX_MSGMAP* GetMessageMap() const override;

// Opens a function body and an array that only END_MESSAGE_MAP closes, so nothing but entries may
// stand between the two. The entries' lambdas sit inside a member function and may therefore call
// protected and private handlers, and they find their class through ThisClass.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                       \
  const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); }  \
  const AFX_MSGMAP* theClass::GetThisMessageMap() {                                  \
    using ThisClass [[maybe_unused]] = theClass;                                     \
    using TheBaseClass = baseClass;                                                  \
    static const AFX_MSGMAP_ENTRY entries[] = {

// The zero row ends the table, and is there even when the map has no entries.
#define END_MESSAGE_MAP()                                                             \
  { 0, 0, 0, nullptr }                                                                \
  }                                                                                   \
  ;                                                                                   \
  static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, entries};   \
  return &messageMap;                                                                 \
  }

// A single command is a range whose first and last ids are equal.
#define ON_COMMAND(id, memberFxn)                                                  \
  {WM_COMMAND, id, id, [](CCmdTarget* t, UINT, WPARAM, LPARAM) -> LRESULT {        \
     static_cast<ThisClass*>(t)->memberFxn();                                      \
     return 0;                                                                     \
   }},

// The member is given the id that was chosen, so one handler can tell the commands apart: with a
// range of 100 to 109, choosing 103 calls it with 103.
#define ON_COMMAND_RANGE(firstId, lastId, memberFxn)                               \
  {WM_COMMAND, firstId, lastId, [](CCmdTarget* t, UINT id, WPARAM, LPARAM) -> LRESULT { \
     static_cast<ThisClass*>(t)->memberFxn(id);                                    \
     return 0;                                                                     \
   }},

// The member takes both parameters and its return value becomes the message's result.
#define ON_MESSAGE(message, memberFxn)                                             \
  {message, 0, 0, [](CCmdTarget* t, UINT, WPARAM w, LPARAM l) -> LRESULT {         \
     return static_cast<ThisClass*>(t)->memberFxn(w, l);                           \
   }},

#define ON_WM_PAINT()                                                              \
  {WM_PAINT, 0, 0, [](CCmdTarget* t, UINT, WPARAM, LPARAM) -> LRESULT {            \
     static_cast<ThisClass*>(t)->OnPaint();                                        \
     return 0;                                                                     \
   }},

// lParam must hold a pointer to a CREATESTRUCT, since it is cast back without a check. What
// OnCreate returns is passed on as the result.
#define ON_WM_CREATE()                                                             \
  {WM_CREATE, 0, 0, [](CCmdTarget* t, UINT, WPARAM, LPARAM l) -> LRESULT {         \
     return static_cast<ThisClass*>(t)->OnCreate(reinterpret_cast<CREATESTRUCT*>(l)); \
   }},

#define ON_WM_CLOSE()                                                              \
  {WM_CLOSE, 0, 0, [](CCmdTarget* t, UINT, WPARAM, LPARAM) -> LRESULT {            \
     static_cast<ThisClass*>(t)->OnClose();                                        \
     return 0;                                                                     \
   }},
