#include "platform/framework/status_bar.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include "platform/framework/control_bar_widget.h"
#include "platform/framework/native_window.h"
#include "platform/framework/resources.h"
#include "platform/system/key_state.h"

namespace {

constexpr int kPaneMargin = 3;  // between a pane's border and its text

int LockKeyOf(UINT id) {
  switch (id) {
    case ID_INDICATOR_CAPS: return VK_CAPITAL;
    case ID_INDICATOR_NUM: return VK_NUMLOCK;
    case ID_INDICATOR_SCRL: return VK_SCROLL;
    default: return 0;
  }
}

}  // namespace

IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

struct CStatusBar::Pane {
  UINT id;
  QLabel* label;  // a child of the bar's widget: valid while that lives
};

CStatusBar::CStatusBar() = default;

CStatusBar::~CStatusBar() = default;

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
  if (!CreateBar(pParentWnd, dwStyle, nID)) return FALSE;
  auto* bar = static_cast<ControlBarWidget*>(m_pNative->widget.data());
  bar->Row()->setContentsMargins(2, bar->Row()->contentsMargins().top() + 2, 2, 2);
  bar->Row()->setSpacing(2);
  return TRUE;
}

BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount) {
  if (!m_pNative || !m_pNative->widget) return FALSE;
  auto* bar = static_cast<ControlBarWidget*>(m_pNative->widget.data());
  for (int i = 0; i < nIDCount; ++i) {
    const UINT id = lpIDArray[i];
    auto* pane = new QLabel(bar);
    pane->setMargin(0);
    pane->setIndent(0);
    pane->setTextFormat(Qt::PlainText);
    if (id == ID_SEPARATOR) {
      pane->setText(QString::fromStdString(LoadString(AFX_IDS_IDLEMESSAGE)));
      const QScreen* screen = QGuiApplication::primaryScreen();
      pane->setMinimumWidth(screen != nullptr ? screen->geometry().width() / 4 : 0);
      bar->Row()->addWidget(pane, 1);
    } else {
      const std::string text = LoadString(id);
      if (text.empty()) return FALSE;
      pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
      pane->setLineWidth(1);
      pane->setAlignment(Qt::AlignCenter);
      const int textWidth = QFontMetrics(pane->font()).horizontalAdvance(QString::fromStdString(text));
      // Lit or dark, the pane keeps the size it has lit: with some fonts a
      // line of text is taller than an empty pane, and the bar would grow
      // into the view at the first lock key.
      pane->setText(QString::fromStdString(text));
      pane->setFixedSize(textWidth + 2 * (pane->frameWidth() + kPaneMargin), pane->sizeHint().height());
      pane->clear();
      bar->Row()->addWidget(pane);
    }
    m_panes.push_back({id, pane});
  }
  return TRUE;
}

const CStatusBar::Pane* CStatusBar::PaneAt(int nIndex) const {
  if (!m_pNative || !m_pNative->widget || nIndex < 0 || static_cast<std::size_t>(nIndex) >= m_panes.size())
    return nullptr;
  return &m_panes[static_cast<std::size_t>(nIndex)];
}

int CStatusBar::CommandToIndex(UINT nIDFind) const {
  for (std::size_t i = 0; i < m_panes.size(); ++i) {
    if (m_panes[i].id == nIDFind) return static_cast<int>(i);
  }
  return -1;
}

BOOL CStatusBar::SetPaneText(int nIndex, const char* text) {
  const Pane* pane = PaneAt(nIndex);
  if (pane == nullptr) return FALSE;
  pane->label->setText(QString::fromUtf8(text));
  return TRUE;
}

std::string CStatusBar::GetPaneText(int nIndex) const {
  const Pane* pane = PaneAt(nIndex);
  return pane != nullptr ? pane->label->text().toStdString() : std::string();
}

void CStatusBar::OnUpdateCmdUI(CFrameWnd* /*pTarget*/) {
  for (std::size_t i = 0; i < m_panes.size(); ++i) {
    const int key = LockKeyOf(m_panes[i].id);
    if (key == 0) continue;
    // A lock key's pane holds its name or nothing; the name is looked up
    // only when that changes, since this runs each time the loop goes idle.
    const bool on = (GetKeyState(key) & 1) != 0;
    if (on == m_panes[i].label->text().isEmpty())
      SetPaneText(static_cast<int>(i), on ? LoadString(m_panes[i].id).c_str() : "");
  }
}
