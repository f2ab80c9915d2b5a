// The root of everything that handles commands or messages.
#pragma once

#include "platform/framework/message_map.h"
#include "platform/framework/runtime_class.h"

class CCmdTarget : public CObject {
  DECLARE_DYNAMIC(CCmdTarget)

 public:
  // Offers command nID to this object (and, in overrides, to the objects
  // behind it on the route). With bProbe it only asks whether someone would
  // handle it. TRUE when handled.
  virtual BOOL OnCmdMsg(UINT nID, BOOL bProbe);

  virtual const AFX_MSGMAP* GetMessageMap() const;

 protected:
  static const AFX_MSGMAP* GetThisMessageMap();

  // The first entry for a window message (nID ignored) or a command.
  const AFX_MSGMAP_ENTRY* FindEntry(UINT nMessage, UINT nID) const;
};
