/*
 * Finds handlers by walking the message maps from the object's own class towards its bases, so a
 * derived class's entry wins over a base's.
 */
#include "platform/framework/cmd_target.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
  // The entry with message 0 ends the table, and the null base ends the chain FindEntry walks.
  static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, nullptr}};
  static const AFX_MSGMAP messageMap = {nullptr, entries};
  return &messageMap;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

const AFX_MSGMAP_ENTRY* CCmdTarget::FindEntry(UINT nMessage, UINT nID) const {
  for (const AFX_MSGMAP* map = GetMessageMap(); map != nullptr;
       map = map->pfnGetBaseMap != nullptr ? map->pfnGetBaseMap() : nullptr) {
    for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->nMessage != 0; ++e) {
      if (e->nMessage != nMessage) continue;
      // A command entry covers nID to nLastID, both included.
      if (nMessage != WM_COMMAND || (nID >= e->nID && nID <= e->nLastID)) return e;
    }
  }
  return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, BOOL bProbe) {
  const AFX_MSGMAP_ENTRY* entry = FindEntry(WM_COMMAND, nID);
  if (entry == nullptr) return FALSE;
  if (!bProbe) entry->pfn(this, nID, 0, 0);
  return TRUE;
}
