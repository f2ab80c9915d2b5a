#include "platform/framework/client_area_image.h"

#include <QFile>

#include "platform/framework/native_window.h"
#include "platform/framework/wnd.h"

BOOL AfxSaveClientArea(const CWnd* wnd, const char* pngPath) {
  if (!wnd->m_pNative || !wnd->m_pNative->surface) return FALSE;
  return wnd->m_pNative->surface->Image().save(QFile::decodeName(pngPath), "PNG") ? TRUE : FALSE;
}
