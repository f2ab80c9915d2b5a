#include "platform/framework/tool_bar.h"

#include <QMouseEvent>
#include <QPixmap>
#include <QToolButton>

#include "platform/framework/control_bar_widget.h"
#include "platform/framework/frame_wnd.h"
#include "platform/framework/native_window.h"
#include "platform/framework/resources.h"
#include "platform/framework/toolbar_images.h"

namespace {

// Holding the button down shows its prompt. Letting go shows "Ready"
// again, and only then, over the button, does its command run.
class CommandButton final : public QToolButton {
 public:
  CommandButton(HWND frame, UINT id, QWidget* parent) : QToolButton(parent), frame_(frame), id_(id) {
    setFixedSize(kButtonSize);
    setIconSize(kButtonImageSize);
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QToolButton::clicked, this, [frame, id] {
      if (CWnd* wnd = CWnd::FromHandle(frame)) AfxCallWndProc(wnd, WM_COMMAND, id, 0);
    });
  }

  UINT Id() const { return id_; }

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    QToolButton::mousePressEvent(event);
    if (isDown()) ShowMessage(id_);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) ShowMessage(AFX_IDS_IDLEMESSAGE);
    QToolButton::mouseReleaseEvent(event);
  }

 private:
  void ShowMessage(UINT id) const {
    if (auto* wnd = dynamic_cast<CFrameWnd*>(CWnd::FromHandle(frame_))) wnd->SetMessageText(id);
  }

  HWND frame_;
  UINT id_;
};

}  // namespace

IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

struct CToolBar::ButtonImageList {
  std::vector<QImage> images;
  // Children of the bar's widget, alive while it is: the message loop
  // brings them up to date each time it goes idle, so they are not searched for.
  std::vector<CommandButton*> buttons;
};

CToolBar::CToolBar() = default;

CToolBar::~CToolBar() = default;

BOOL CToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
  if (!CreateBar(pParentWnd, dwStyle, nID)) return FALSE;
  auto* bar = static_cast<ControlBarWidget*>(m_pNative->widget.data());
  bar->Row()->setContentsMargins(4, 2, 4, bar->Row()->contentsMargins().bottom() + 1);
  return TRUE;
}

BOOL CToolBar::LoadBitmap(UINT nIDResource) {
  const AfxBitmap* bitmap = FindBitmapResource(nIDResource);
  if (bitmap == nullptr) return FALSE;
  std::vector<QImage> images = ButtonImages(bitmap->bmp, CurrentButtonColours());
  if (images.empty()) return FALSE;
  std::vector<CommandButton*> buttons;
  if (m_pImages) buttons = std::move(m_pImages->buttons);
  m_pImages = std::make_unique<ButtonImageList>(ButtonImageList{std::move(images), std::move(buttons)});
  return TRUE;
}

BOOL CToolBar::SetButtons(const UINT* lpIDArray, int nIDCount) {
  if (!m_pImages || !m_pNative) return FALSE;
  const std::vector<QImage>& images = m_pImages->images;
  auto* bar = static_cast<ControlBarWidget*>(m_pNative->widget.data());
  const HWND frame = m_pFrame->m_hWnd;
  std::size_t nextImage = 0;
  for (int slot = 0; slot < nIDCount; ++slot) {
    const UINT id = lpIDArray[slot];
    if (id == ID_SEPARATOR) {
      bar->Row()->addSpacing(kSeparatorWidth);
      continue;
    }
    if (nextImage >= images.size()) return FALSE;
    auto* button = new CommandButton(frame, id, bar);
    // The command's short text, after its prompt.
    button->setToolTip(QString::fromStdString(ExtractSubString(LoadString(id), 1)));
    button->setIcon(ButtonIcon(images[nextImage++]));
    bar->Row()->addWidget(button);
    m_pImages->buttons.push_back(button);
  }
  bar->Row()->addStretch(1);
  return TRUE;
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* pTarget) {
  if (!m_pNative || !m_pNative->widget || !m_pImages) return;
  for (CommandButton* button : m_pImages->buttons) {
    // Set only on a change: this runs each time the loop goes idle.
    const bool enabled = pTarget->OnCmdMsg(button->Id(), TRUE) != FALSE;
    if (button->testAttribute(Qt::WA_ForceDisabled) == enabled) button->setEnabled(enabled);
  }
}
