#include "platform/framework/dialog.h"

#include <QPointer>

#include "platform/framework/afx_ids.h"
#include "platform/framework/dialog_builder.h"
#include "platform/framework/native_window.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

int CDialog::DoModal() {
  const AfxDialogTemplate* dialogTemplate = FindDialogResource(m_nIDTemplate);
  if (dialogTemplate == nullptr) return -1;
  // The owner may go while the dialog runs, and take the dialog with it.
  const QPointer<QDialog> dialog = BuildDialog(*dialogTemplate, AfxOwnerWidget(m_pParentWnd)).release();
  const int result = dialog->exec();
  delete dialog.data();
  return result == QDialog::Rejected ? IDCANCEL : result;
}
